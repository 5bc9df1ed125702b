/*
 * Makes the list rows for feed events by copying stored templates and filling the copies. The
 * manager's start-up job loads the definition component and passes it to the creator; the creator
 * then reads a template name from a display package and has the definition copy the matching row.
 * A row comes back unfilled, and SetData later binds an event to it. Until the job has handed over
 * a definition, the creator answers null, so callers must allow for that.
 */
#include "social/feed/entries/FeedEventTemplates.h"

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "binding/context/UIModelContextBase.h"
#include "log/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "data/core/MercenariesGameData.h"
#include "records/DisplayPackageData.h"
#include "social/feed/entries/FeedEntryContext.h"

namespace vyk::quillon::feed {

// --- definition --------------------------------------------------------------------------

FeedEventItem<>* FeedEventTemplateDefinition::CreateFeedEventItem(const std::string& pTemplateName,
                                                                  engine::Transform* pRoot) {
  // The default is the starting choice, so an empty name or a name that matches no stored template
  // ends with it.
  engine::GameObject* chosen = DefaultItem.Get();
  if (!pTemplateName.empty()) {
    for (auto it = FeedItemTemplates.rbegin(); it != FeedItemTemplates.rend(); ++it) {
      engine::GameObject* candidate = it->Get();
      if (candidate != nullptr && candidate->name() == pTemplateName) {
        chosen = candidate;
        break;
      }
    }
  }
  if (chosen == nullptr) return nullptr;
  // The plain copy made without a container gets no injection here; GenericFeedItem::SetData calls
  // ResolveServices before it uses gameData.
  engine::GameObject* copy = library::GameContainer::IsAvailable() ? library::GameContainer::InstantiateTemplate(chosen)
                                                                   : engine::Instantiate(chosen);
  if (copy == nullptr) return nullptr;
  copy->SetActive(true);
  if (pRoot != nullptr) copy->transform()->SetParent(pRoot, false);
  return copy->GetComponent<FeedEventItem<>>();
}

int32_t FeedEventTemplateDefinition::TemplateCount() const {
  // Counts references that resolve, not list slots: a default plus three entries, one of them
  // empty, gives 1 + 2 = 3.
  int32_t count = DefaultItem.Get() != nullptr ? 1 : 0;
  for (const auto& entry : FeedItemTemplates) count += entry.Get() != nullptr ? 1 : 0;
  return count;
}

// --- creator -----------------------------------------------------------------------------

FeedEventItem<>* FeedEventTemplateCreatorInternal::CreateItem(const data::DisplayPackageData* pDisplayPackage,
                                                              engine::Transform* pRoot) {
  if (feedEventTemplateDefinition == nullptr) return nullptr;
  std::string name;
  // A null package leaves the name empty, which picks the default row without a warning. A package
  // lacking "Template" is logged, but a row is still requested.
  if (pDisplayPackage != nullptr) {
    if (!pDisplayPackage->TryGet("Template", name)) Debug::LogWarning("Feed", "A feed display package names no \"Template\".");
  }
  return feedEventTemplateDefinition->CreateFeedEventItem(name, pRoot);
}

// --- manager -----------------------------------------------------------------------------

const std::vector<MethodDeclaration<FeedEventTemplateManager>>& FeedEventTemplateManager::StartupMethods() {
  static const std::vector<MethodDeclaration<FeedEventTemplateManager>> table = {
      {"InitializeFeedTemplates", &FeedEventTemplateManager::InitializeFeedTemplates,
       InitializingMethodAttribute("UI_FEED_TEMPLATES", InitializingFlag::Nothing, 5, {}), std::nullopt},
      {"Reset", &FeedEventTemplateManager::Reset, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

engine::Routine FeedEventTemplateManager::InitializeFeedTemplates() {
  // A refused start ends the job here, leaving the definition and the creator's pointer as they
  // were.
  if (!PrepareForInitialization(false, false)) co_return;
  engine::GameObject* resource = engine::Resources::LoadTemplate(FeedEventTemplateDefinition::RESOURCE_PATH);
  feedEventTemplateDefinition = resource != nullptr ? resource->GetComponent<FeedEventTemplateDefinition>() : nullptr;
  // The creator holds a raw pointer, so it must be set again whenever the reference above changes.
  // A failed load passes null, and CreateItem then returns null.
  ItemCreator->Set(feedEventTemplateDefinition.Get());
  if (const FeedEventTemplateDefinition* definition = feedEventTemplateDefinition.Get()) {
    Debug::Log("Feed", fmt::format("UI_FEED_TEMPLATES: {} feed row templates", definition->TemplateCount()));
  } else {
    Debug::LogWarning("Feed", fmt::format("UI_FEED_TEMPLATES: no definition at {}", FeedEventTemplateDefinition::RESOURCE_PATH));
  }
  co_await engine::WaitForNextFrame{};
  // Reached after a failed load too: a missing definition costs the feed its rows but does not
  // hold the job open.
  FinishInitialization();
}

// The definition and the creator's pointer are not cleared here.
void FeedEventTemplateManager::Reset() { ResetInitialization(); }

// --- generic row -------------------------------------------------------------------------

void GenericFeedItem::RemapCopiedParts(const engine::CloneRemap& pMap) {
  engine::RemapToCopy(ModelContext, pMap);
  engine::RemapToCopy(MercenaryContext, pMap);
}

void GenericFeedItem::SetData(const std::shared_ptr<FeedEvent>& pFeedEventData) {
  if (!pFeedEventData) return;
  FeedEventItem<FeedItemContent>::SetData(pFeedEventData);
  // Search order: the stored reference, a context on the row's own object, then a newly added one.
  // The result is stored, so the next event reuses it.
  UIModelContextBase* context = ModelContext.Get();
  if (context == nullptr) context = gameObject()->GetComponent<UIModelContextBase>();
  if (context == nullptr) context = gameObject()->AddComponent<UIModelContextBase>();
  ModelContext = context;
  ResolveServices();
  // Must run before the hero part below, which reads the mercenary id back out of the filled
  // context.
  FeedEntryContext::Fill(context, pFeedEventData, gameData.get());
  if (UIModelContextBase* hero = MercenaryContext.Get()) {
    // Stays null when no mercenary is found and is still set below, so a reused row does not keep
    // the previous event's hero.
    library::Value mercenary;
    const auto table = gameData ? gameData->Mercenaries() : nullptr;
    if (const std::optional<int32_t> id = FeedEntryContext::MercenaryIdOf(*context, gameData.get()); id && table) {
      mercenary = library::Value::Record(std::make_shared<data::MercenaryData>(*table->GetMercenaryFromId(*id)));
    }
    hero->SetContextData(mercenary);
  }
}

}  // namespace vyk::quillon::feed
