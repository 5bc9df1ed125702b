/*
 * Builds the war window in code and runs it. The loader's category definitions decide which lists
 * exist, and the keys given to lists and labels are names the loader publishes or fields of its
 * rows. Setup hands the window's context to the loader, which fills it, so no list is filled here.
 * The filter controls go straight to the loader, while a row's go-to control comes back to the
 * window with that row's context.
 */
#include "screens/armies/WarUI.h"

#include <string>

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICollectionModelView.h"
#include "data/core/GameUtil.h"
#include "data/text/GameText.h"
#include "map/model/IMapManager.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "screens/armies/SceneRows.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon {

namespace {

// Matches by substring: "MyOutgoingRallies" gives true, "AllianceMarches" false. A rally category
// whose name lacks "Rallies" would get the march labels.
bool IsRallyCategory(const std::string& pCategory) { return pCategory.find("Rallies") != std::string::npos; }

// A filter control: shows the entries of one filter tag ("All": every entry).
void AddFilterControl(engine::GameObject* pRoot, WarContentLoader* pLoader, const char* pName, const char* pFilter) {
  // The handler receives the loader as an argument and captures only its own copy of the filter
  // text, so the lambda itself holds no pointer to the template's loader or to pFilter.
  buttonwiring::AddButton(scenerows::Child(pRoot, pName))
      ->onClick.AddPersistentListener(pLoader, [filter = std::string(pFilter)](WarContentLoader& pOwner) {
        pOwner.FilterWarListAndSetContext(filter);
      });
}

}  // namespace

WarUI::WarUI(const WarUI& pOther)
    : Cloneable(pOther),
      Context(pOther.Context),
      Title(pOther.Title),
      ContentLoader(pOther.ContentLoader),
      BattleReportFeed(pOther.BattleReportFeed),
      RallyPopup(pOther.RallyPopup),
      mapManager(pOther.mapManager) {
  // Outside a cloning pass there is no map to translate with, so the copy keeps pointing at the
  // source's parts.
  if (!engine::CloneRemap::IsCopying()) return;
  // The swap to the copied parts is deferred to a fixup, and the life token stops it from writing
  // into a window destroyed before it runs. mapManager is left out because it is a shared service,
  // not part of the hierarchy.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    Context = pMap.CopyOfAs(Context.Get());
    Title = pMap.CopyOfAs(Title.Get());
    ContentLoader = pMap.CopyOfAs(ContentLoader.Get());
    BattleReportFeed = pMap.CopyOf(BattleReportFeed.Get());
    RallyPopup = pMap.CopyOfAs(RallyPopup.Get());
  });
}

void WarUI::BuildTemplate(engine::GameObject* pRoot) {
  using namespace scenerows;
  auto* window = pRoot->AddComponent<WarUI>();
  window->Context = pRoot->AddComponent<SceneModelContext>();
  window->Title = TitleBar::BuildInto(Child(pRoot, "TitleBar"));
  auto* loader = pRoot->AddComponent<WarContentLoader>();
  // Must be set before the loop below, which creates the lists from these definitions.
  loader->ItemFilterDefinitions = WarContentLoader::DefaultDefinitions();
  window->ContentLoader = loader;
  window->BattleReportFeed = Child(pRoot, "BattleReportFeed");
  engine::GameObject* rallyPopup = Child(pRoot, RALLY_POPUP);
  rallyPopup->SetActive(false);
  RallyDetailsPopup::BuildTemplate(rallyPopup);
  window->RallyPopup = rallyPopup->GetComponent<RallyDetailsPopup>();

  AddFilterControl(pRoot, loader, FILTER_ALL_CONTROL, WarContentLoader::FILTER_KEY_ALL);
  AddFilterControl(pRoot, loader, FILTER_SELF_CONTROL, WarContentLoader::FILTER_KEY_SELF);
  AddFilterControl(pRoot, loader, FILTER_ALLIANCE_CONTROL, WarContentLoader::FILTER_KEY_ALLIANCE);
  for (const char* count : {WarContentLoader::ALL_MARCHES_COUNT, WarContentLoader::PERSONAL_MARCHES_COUNT,
                            WarContentLoader::PERSONAL_INCOMING_COUNT, WarContentLoader::PERSONAL_OUTGOING_MARCHES_COUNT,
                            WarContentLoader::ALLIANCE_OUTGOING_MARCHES_COUNT}) {
    AddLabel(pRoot, count, count);
  }
  // One list per category the loader publishes; every entry has its go-to control.
  for (const WarTrackerFilter& definition : loader->ItemFilterDefinitions) {
    engine::GameObject* list = Child(pRoot, definition.FilterCategory.c_str());
    engine::GameObject* entry = Child(list, ENTRY);
    // The entry is only the pattern for the list's rows, so it stays inactive itself.
    entry->SetActive(false);
    auto* entryContext = entry->AddComponent<SceneModelContext>();
    if (IsRallyCategory(definition.FilterCategory)) {
      // A rally: where it strikes, who leads it and its strength.
      AddLabel(entry, LOCATION, "TargetCoord");
      AddLabel(entry, LEADER, "Leader/FullName")->TextComponent->SetRaycastTarget(false);
      AddLabel(entry, POWER, "RallyPower")->TextComponent->SetRaycastTarget(false);
    } else {
      // A march: where it is, whose it is and where it is going.
      AddLabel(entry, LOCATION, "CurrentLocation");
      AddLabel(entry, OWNER, "Owner/Name")->TextComponent->SetRaycastTarget(false);
      AddLabel(entry, DESTINATION, "EndLocation")->TextComponent->SetRaycastTarget(false);
    }
    AddRowControl(Child(entry, GO_TO_CONTROL), entryContext, &WarUI::OnGoToClicked);
    auto* entries = list->AddComponent<UICollectionModelView>();
    // The key must equal the category name, since the loader publishes each list under it.
    entries->Key = definition.FilterCategory;
    entries->ItemTemplate = entryContext;
  }
}

void WarUI::RegisterScene() {
  engine::SceneManager::RegisterScene(WarUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(WarUIData::SCENE_NAME));
  });
}

bool WarUI::OpenWindow() {
  di::Container* container = library::GameContainer::Container();
  const auto windows = container != nullptr ? container->TryResolve<IWindowUIManager>() : nullptr;
  IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
  if (stack == nullptr) return false;
  stack->OpenWindow(std::make_shared<WarUIData>());
  return true;
}

void WarUI::Setup(WarUIData& pData) {
  AshveldUI::Setup(pData);
  // A manager set beforehand is kept. Without a container it stays null, and the go-to control
  // then selects nothing on the map but still closes the windows.
  if (!mapManager && library::GameContainer::Container() != nullptr) {
    mapManager = library::GameContainer::Container()->TryResolve<map::IMapManager>();
  }
  if (!Title) Title = GetComponentInChildren<TitleBar>(true);
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get(WINDOW_TITLE_ID), [this] { CloseWindow(); });
  if (!ContentLoader) ContentLoader = GetComponent<WarContentLoader>();
  if (WarContentLoader* loader = ContentLoader.Get()) loader->Setup(Context.Get(), dataCenter(), gameData());
}

void WarUI::TearDown() {
  // The loader stops first so that it no longer publishes lists while the base window is being
  // torn down.
  if (WarContentLoader* loader = ContentLoader.Get()) loader->TearDown();
  AshveldUI::TearDown();
}

void WarUI::OnGoToClicked(UIModelContextBase* pDeploymentContext) {
  if (pDeploymentContext == nullptr) return;
  int64_t id = 0;
  // Every check comes before the first action, so a row that lacks either value, or whose cell
  // text does not parse, leaves the window open.
  if (!pDeploymentContext->SearchWithKey("ID", id, true)) return;
  std::string text;
  if (!pDeploymentContext->SearchWithKey("CurrentLocation", text, true)) return;
  const auto cell = library::Point2D::TryParseFromString(text);
  if (!cell) return;
  const auto& manager = windowUIManager();
  if (GameUtil::IsMapContext()) {
    if (mapManager) mapManager->SelectByArmyID(id, *cell);
  } else if (manager && manager->SystemStack()) {
    manager->SystemStack()->OpenWindow(std::make_shared<TransitionUIData>(id, TransitionTarget::MarchingArmy, *cell));
  }
  // Reached from both branches, even when no map manager or system stack was there to act on the
  // march.
  if (manager) manager->CloseCurrentToHUD();
}

}  // namespace vyk::quillon
