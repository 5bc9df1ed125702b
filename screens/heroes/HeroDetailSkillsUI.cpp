/*
 * Turns the skill records of one mercenary into the values a bound row shows, and sends learn and
 * upgrade requests from the row's buttons. A Setup call stores the mercenary record and the
 * player's own mercenary, and the row mapping derives level, costs and states from those two. A
 * null player mercenary means "not owned" throughout. The button handlers read back the skill and
 * instance that the mapping left on the row, test the cost, send the request and map the rows
 * again. The popup reuses that mapping for a single skill, once its content is loaded and its
 * context names a mercenary and a skill.
 */
#include "screens/heroes/HeroDetailSkillsUI.h"

#include <functional>

#include <exception>
#include <random>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "core/IDataCenter.h"
#include "core/StringFormat.h"
#include "data/core/GameUtil.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SkillGameData.h"
#include "economy/inventory/ObtainableExtensions.h"
#include "economy/inventory/TransactionUtil.h"
#include "heroes/IMercenaryManager.h"
#include "log/Debug.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "ui/game/VariableContentAsset.h"
#include "screens/heroes/SkillViews.h"

namespace vyk::quillon {

using library::Value;

// The generator is seeded once, on the first call, and shared by the later ones.
SkillInstance SkillInstance::CreateDummyData(int32_t pSkillDefinitionID) {
  static std::mt19937 random{std::random_device{}()};
  return SkillInstance(pSkillDefinitionID, std::uniform_int_distribution<int64_t>(1, 5)(random));
}

namespace {

// A record without a display package gives an empty dictionary rather than an empty value, so
// "Display" is still a dictionary for whatever reads below it.
Value PackageOf(const std::optional<data::DisplayPackageData>& pPackage) {
  return pPackage ? UIModelContextBase::RawContents(*pPackage) : Value(std::make_shared<library::ValueDictionary>());
}

}  // namespace

// Each Setup overload comes through here, so the body must run only once. A manager that was not
// resolved stays null; Ask tests for that and then sends nothing.
void HeroDetailSkillsUI::Init() {
  if (isInit) return;
  if (UIArray* array = SkillArray.Get()) array->Initialize();
  InjectSelf();
  if (di::Container* container = library::GameContainer::Container()) {
    mercenaryManager = container->TryResolve<mercenary::IMercenaryManager>();
    windowUIManager = container->TryResolve<IWindowUIManager>();
  }
  isInit = true;
}

void HeroDetailSkillsUI::Setup() { Init(); }

// Looks the mercenary up by id without mapping a row; the caller does that. An unknown id or
// absent game data leaves mercenaryData null, which stops the later mapping, while a mercenary
// missing from the roster leaves only playerHero null and is shown as not owned.
void HeroDetailSkillsUI::Setup(int32_t mercID, int32_t skillID) {
  (void)skillID;
  Init();
  const auto mercenaries = GameData() ? GameData()->Mercenaries() : nullptr;
  mercenaryData = mercenaries ? mercenaries->GetMercenaryFromId(mercID) : nullptr;
  const auto roster = DataCenter() ? DataCenter()->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
  playerHero = roster ? roster->GetMercenaryInstance(mercID) : nullptr;
}

void HeroDetailSkillsUI::Setup(const data::MercenaryData* pMercenaryData, std::shared_ptr<const IPlayerMercenary> pPlayerHero) {
  Init();
  // Both members are stored before the array is tested, so a panel without a skill array still
  // knows its mercenary when a button is pressed. The record is a plain pointer that this class
  // does not own, so it must outlive its use here.
  mercenaryData = pMercenaryData;
  playerHero = std::move(pPlayerHero);
  UIArray* array = SkillArray.Get();
  if (array == nullptr || mercenaryData == nullptr) return;
  const std::vector<data::MercenarySkillData> skills = mercenaryData->GetSkillData();
  array->MapData<data::MercenarySkillData, UIModelContextBase>(
      skills, [this](UIModelContextBase* pRow, const data::MercenarySkillData& pEntry, int32_t pIndex) {
        if (pRow != nullptr) MapSkillData(pRow, pEntry, pIndex);
      });
}

// Level 0 stands for "not learned", and also for a mercenary the player does not own.
int32_t HeroDetailSkillsUI::SkillLevelOf(int32_t pSkillId) const {
  return playerHero ? static_cast<int32_t>(playerHero->GetSkillLevel(pSkillId)) : 0;
}

// A failed lookup is logged and answered with 0 instead of being thrown into the row mapping. With
// a maximum of 0, an upgrade press sends nothing, because no learned level is below it.
int32_t HeroDetailSkillsUI::MaximumLevelOf(int32_t pSkillId) const {
  const auto skills = GameData() ? GameData()->Skills() : nullptr;
  if (!skills) return 0;
  try {
    return skills->GetSkillMaximumLevel(pSkillId);
  } catch (const std::exception& error) {
    ::vyk::Debug::LogWarning("Heroes", std::string("Skill maximum level: ") + error.what());
    return 0;
  }
}

// The order of the tests decides the state. With an unlock level of 10 and a mercenary at level 8,
// the answer is "RequirementNotMetState" whether or not the skill is learned; from level 10 on, a
// null instance gives "LearnState".
std::string HeroDetailSkillsUI::GetSkillModelState(const SkillInstance* pSkillInstance,
                                                   const data::MercenarySkillData& pMercenarySkill) const {
  if (!playerHero) return "MercenaryNotOwnedState";
  if (playerHero->Level() < pMercenarySkill.LevelUnlocked) return "RequirementNotMetState";
  if (pSkillInstance == nullptr) return "LearnState";
  return "DefaultState";
}

// An unlearned skill is paid for by the unlock cost in the mercenary's own record, a learned one
// by the skill's progression table.
std::vector<data::Obtainable> HeroDetailSkillsUI::GetCosts(const SkillInstance* pSkillInstance,
                                                           const data::MercenarySkillData& pMercenarySkill) const {
  if (pSkillInstance == nullptr) return pMercenarySkill.GetUnlockCost();
  const auto skills = GameData() ? GameData()->Skills() : nullptr;
  const data::SkillData* skill = skills ? skills->GetSkillFromId(pMercenarySkill.SkillId) : nullptr;
  if (skill == nullptr) return {};
  const int32_t maximum = MaximumLevelOf(pMercenarySkill.SkillId);
  // The table is read at the level to be reached, but not beyond the maximum. With a maximum of 5,
  // level 3 reads the cost of level 4, and level 5 reads its own row again, so a finished skill
  // asks for no level past the table's end.
  const int32_t level = pSkillInstance->level >= maximum ? pSkillInstance->level : pSkillInstance->level + 1;
  const std::vector<data::Obtainable>* costs = skills->GetSkillUpgradeCost(skill->ProgressionReference, level);
  return costs ? *costs : std::vector<data::Obtainable>{};
}

// True only if the player holds enough of each cost entry. An empty list also gives true, so a
// skill without a cost row counts as affordable here.
bool HeroDetailSkillsUI::UpgradeCostsMet(const SkillInstance* pSkillInstance, const data::MercenarySkillData& pMercenarySkill) const {
  const std::vector<data::Obtainable> costs = GetCosts(pSkillInstance, pMercenarySkill);
  for (auto cost = costs.rbegin(); cost != costs.rend(); ++cost) {
    if (ObtainableExtensions::GetObtainableAmount(*cost, DataCenter().get()) < cost->Amount) return false;
  }
  return true;
}

std::string HeroDetailSkillsUI::GetRequirementNotMetState(const SkillInstance* pSkillInstance,
                                                          const data::MercenarySkillData& pMercenarySkill) const {
  const int32_t skillLevel = pSkillInstance ? pSkillInstance->level : 0;
  const int32_t maximum = MaximumLevelOf(pMercenarySkill.SkillId);
  // A learned skill below its maximum must be under the mercenary's level. Skill level 4 on a
  // level 4 mercenary with a maximum of 10 gives "CostsNotMetState" even when the costs are
  // covered.
  const bool byHeroLevel = pSkillInstance == nullptr || skillLevel == maximum || skillLevel < MercenaryLevel();
  return UpgradeCostsMet(pSkillInstance, pMercenarySkill) && byHeroLevel ? "CostsMetState" : "CostsNotMetState";
}

// Fills one row from scratch, and is used for the panel's rows as well as for the popup's single
// context. It can run on the same target many times, so whatever an earlier mapping left there has
// to be overwritten or cleared.
void HeroDetailSkillsUI::MapSkillData(UIModelContextBase* target, const data::MercenarySkillData& mercenarySkillData, int32_t index) {
  if (target == nullptr || mercenaryData == nullptr) return;
  const auto skills = GameData() ? GameData()->Skills() : nullptr;
  const data::SkillData* skill = skills ? skills->GetSkillFromId(mercenarySkillData.SkillId) : nullptr;
  if (skill == nullptr) {
    ::vyk::Debug::LogWarning("Heroes", library::StringFormat::Format("Skill {0} of mercenary {1} has no skill row.",
                                                             mercenarySkillData.SkillId, mercenaryData->Id));
    // Without a skill row there is nothing to show, so the row is hidden instead of keeping the
    // values of an earlier mapping.
    target->gameObject()->SetActive(false);
    return;
  }
  const int32_t skillLevel = SkillLevelOf(skill->Id);
  const int32_t mercLevel = MercenaryLevel();
  std::optional<SkillInstance> instance;
  // An instance exists only from level 1 up. The helpers below take a null pointer as "not
  // learned", so a level 0 instance would make them read upgrade costs instead of the unlock cost.
  if (skillLevel > 0) instance.emplace(skill->Id, skillLevel);
  const SkillInstance* instanceOrNull = instance ? &*instance : nullptr;
  const int32_t maximum = MaximumLevelOf(skill->Id);
  const std::vector<data::Obtainable> costs = GetCosts(instanceOrNull, mercenarySkillData);
  auto prerequisites = std::make_shared<library::ValueList>();
  for (const data::Obtainable& cost : costs) {
    auto row = std::make_shared<library::ValueDictionary>();
    const int64_t owned = ObtainableExtensions::GetObtainableAmount(cost, DataCenter().get());
    // The value gets its own copy of the cost, since the list it comes from ends with this call.
    row->insert_or_assign("Context", Value::Record(std::make_shared<data::Obtainable>(cost)));
    row->insert_or_assign("CurrentAmount", Value(owned));
    row->insert_or_assign("RequiredAmount", Value(cost.Amount));
    // Holding exactly the required amount is enough: 50 of 50 gives "DefaultState", 49 of 50
    // "PrerequisiteNotMetState".
    row->insert_or_assign("State", Value(std::string(owned < cost.Amount ? "PrerequisiteNotMetState" : "DefaultState")));
    row->insert_or_assign("Display", UIModelContextBase::RawContents(ObtainableExtensions::GetDisplayPackage(cost, GameData().get())));
    prerequisites->push_back(Value(row));
  }
  // Undoes the hiding above when the same row is mapped again to a skill that does have a row.
  target->gameObject()->SetActive(true);
  const bool breadCrumb = playerHero && GameUtil::GetSkillBreadCrumbState(skill->Id, skillLevel, *mercenaryData, mercLevel,
                                                                         GameData().get(), DataCenter().get());
  const bool canUpgrade = instanceOrNull == nullptr || skillLevel == maximum || skillLevel < mercLevel;

  // A row is re-mapped in place: the values written only in some states go first, so a skill
  // that lost its level or reached its maximum never shows the last state's.
  for (const char* key : {"SkillDefinitionID", "level", "DescriptionTextNextLevel"}) target->ClearValue(key);
  // The context keeps a shared copy because the local instance ends with this call. The upgrade
  // press reads this copy back to learn the current level; for an unlearned skill an empty value
  // replaces the last one.
  const auto shared = instance ? std::make_shared<SkillInstance>(*instance) : nullptr;
  target->SetContextInstanceData(shared ? Value::Record(shared) : Value());
  if (auto* row = dynamic_cast<UISkillModelContext*>(target)) {
    // The pointer addresses the skill but shares ownership of the whole skill table, so the table
    // stays alive as long as the row holds the skill.
    row->Setup(std::shared_ptr<const data::SkillData>(skills, skill), shared);  // the row's views read its skill
  } else {
    target->SetContextData(Value::Record(std::shared_ptr<const data::SkillData>(skills, skill)));
  }
  auto owner = std::make_shared<library::ValueDictionary>();
  owner->insert_or_assign("Display", PackageOf(mercenaryData->DisplayPackage));
  owner->insert_or_assign("ID", Value(mercenaryData->Id));
  target->SetValue("Owner", Value(owner));
  target->SetValue("CanUpgradeBasedOnHeroLevel", Value(canUpgrade));
  target->SetValue("State", Value(GetSkillModelState(instanceOrNull, mercenarySkillData)));
  target->SetValue("MissingRequirementState", Value(GetRequirementNotMetState(instanceOrNull, mercenarySkillData)));
  target->SetValue("SkillId", Value(mercenarySkillData.SkillId));
  target->SetValue("LevelUnlocked", Value(mercenarySkillData.LevelUnlocked));
  target->SetValue("NPCUnlockCondition", mercenarySkillData.NPCUnlockCondition ? Value(*mercenarySkillData.NPCUnlockCondition) : Value());
  target->SetValue("DescriptionText", Value(skills->GetSkillLocalizedDescriptionOrEmpty(skill->Id, skillLevel)));
  target->SetValue("Display", PackageOf(skill->DisplayPackage));
  target->SetValue("Categories", Value(UIModelContextBase::ToDisplayableType(skill->Id, GameData().get())));
  if (instance) {
    target->SetValue("SkillDefinitionID", Value(instance->SkillDefinitionID));
    target->SetValue("level", Value(instance->level));
  }
  target->SetValue("MeetsRequirements", Value(breadCrumb));
  // With a maximum of 5, no instance gives "NotLearned", level 3 "Default" and level 5 "MaxLevel".
  target->SetValue("ProgressState", Value(std::string(instance == std::nullopt ? "NotLearned"
                                                      : skillLevel < maximum      ? "Default"
                                                                                  : "MaxLevel")));
  target->SetValue("SkillLevel", Value(skillLevel));
  // This is not capped: level 5 of 5 still writes 6, so "IsMaxLevel" is the value that tells
  // whether a next level exists.
  target->SetValue("NextLevel", Value(instance ? skillLevel + 1 : 1));
  target->SetValue("IsMaxLevel", Value(skillLevel == maximum));
  target->SetValue("MaxLevel", Value(maximum));
  target->SetValue("PrereqItemList", Value(prerequisites));
  target->SetValue("ScriptingTagByIndex", Value(library::StringFormat::Format("SkillSlot_{0}", index)));
  // An owned mercenary's row describes the next level, or level 1 if the skill is unlearned. For a
  // mercenary not owned, the text is that of the maximum level. An owned skill at its maximum gets
  // no text, and the key stays cleared from above.
  if (playerHero && skillLevel < maximum) {
    target->SetValue("DescriptionTextNextLevel", Value(skills->GetSkillLocalizedDescriptionOrEmpty(skill->Id, instance ? skillLevel + 1 : 1)));
  } else if (!playerHero) {
    target->SetValue("DescriptionTextNextLevel", Value(skills->GetSkillLocalizedDescriptionOrEmpty(skill->Id, maximum)));
  }
  target->SetValue("BreadCrumbState", Value(breadCrumb));
}

// Sends one request for the given target level; pLearning only chooses which success callback
// runs. A missing manager, mercenary or task ends it silently.
void HeroDetailSkillsUI::Ask(int32_t pSkillId, int32_t pLevel, bool pLearning) {
  auto task = mercenaryManager && mercenaryData ? mercenaryManager->UpgradeMercenarySkill(mercenaryData->Id, pSkillId, pLevel) : nullptr;
  if (task) {
    std::weak_ptr<bool> weak = alive;
    task->ThenRunInMainThread([this, weak, pLearning](const std::shared_ptr<network::servermessages::BaseResponseMessage>&) {
      // The answer can arrive after the panel is destroyed. The weak pointer has expired by then,
      // and it must be tested before any member is touched through the captured this.
      if (weak.expired()) return;
      const auto& callback = pLearning ? OnLearnedSuccessfully : OnUpgradedSuccessfully;
      if (callback) callback();
    });
  }
}

void HeroDetailSkillsUI::OnLearnButtonPressed(UIModelContextBase* pContext) {
  if (pContext == nullptr || mercenaryData == nullptr) return;
  const auto skill = pContext->GetContextData<std::shared_ptr<const data::SkillData>>();
  if (!skill) return;
  // The unlock cost belongs to the mercenary's entry, not to the skill row, so the entry is looked
  // up by skill id. If an id occurs twice, the first entry counts.
  const data::MercenarySkillData* entry = nullptr;
  for (const data::MercenarySkillData& candidate : mercenaryData->skillData) {
    if (candidate.SkillId == skill->Id) {
      entry = &candidate;
      break;
    }
  }
  // A learned skill is not learned again (that would ask the server to put it back to level 1).
  if (entry != nullptr && SkillLevelOf(skill->Id) <= 0) {
    const std::vector<data::Obtainable> costs = entry->GetUnlockCost();
    TransactionServices services;
    services.dataCenter = DataCenter().get();
    services.gameData = GameData().get();
    if (TransactionUtil::TestTransaction(costs, true, services)) Ask(skill->Id, 1, true);
  }
  // This runs without waiting for the server's answer, so the rows show the level held at this
  // moment. Work that needs the new level belongs in the success callback.
  Setup(mercenaryData, playerHero);
}

void HeroDetailSkillsUI::OnUpgradeButtonPressed(UIModelContextBase* pContext) {
  if (pContext == nullptr || mercenaryData == nullptr) return;
  // The row mapping left this instance on the context. It is null for an unlearned skill, and then
  // no upgrade is sent.
  const auto instance = pContext->GetContextInstanceData<std::shared_ptr<SkillInstance>>();
  const auto skill = pContext->GetContextData<std::shared_ptr<const data::SkillData>>();
  const auto skills = GameData() ? GameData()->Skills() : nullptr;
  if (instance && skill && skills) {
    // At the maximum there is no cost row for the next level: nothing to test, nothing to ask.
    const std::vector<data::Obtainable>* costs =
        instance->level < MaximumLevelOf(skill->Id) ? skills->GetSkillUpgradeCost(skill->ProgressionReference, instance->level + 1) : nullptr;
    if (costs != nullptr) {
      TransactionServices services;
      services.dataCenter = DataCenter().get();
      services.gameData = GameData().get();
      // The level tested and the level requested must be the same: from level 3, the cost row of
      // level 4 is tested and level 4 is asked for.
      if (TransactionUtil::TestTransaction(*costs, true, services)) Ask(skill->Id, instance->level + 1, false);
    }
  }
  Setup(mercenaryData, playerHero);
}

// ---- the popup ----

SkillDetailsPopup::~SkillDetailsPopup() { OnDisable(); }

VariableContentAsset* SkillDetailsPopup::ContentAsset() { return GetComponent<VariableContentAsset>(); }

// The context is added first because the content asset and the popup must both point to the same
// one: the popup reads its ids from it and writes the mapped skill into it.
void SkillDetailsPopup::BuildContent(engine::GameObject* pRoot) {
  auto* context = pRoot->AddComponent<SceneModelContext>();
  pRoot->AddComponent<VariableContentAsset>()->ModelContext = context;
  pRoot->AddComponent<SkillDetailsPopup>()->Context = context;
}

namespace {

// The popup's content-loaded subscriber: it runs the subscriber it was installed over first, so
// the popup never drops another component's, and it is recognised when the popup leaves.
struct ContentLoadedSubscriber {
  engine::Ref<SkillDetailsPopup> popup;
  std::function<void()> previous;
  void operator()() const {
    if (previous) previous();
    if (SkillDetailsPopup* live = popup.Get()) live->Setup();
  }
};

}  // namespace

void SkillDetailsPopup::OnEnable() {
  VariableContentAsset* asset = ContentAsset();
  // Without an asset, or with its content already loaded, no load callback needs to be awaited, so
  // the popup is set up at once.
  if (asset == nullptr || asset->ContentIsLoaded) {
    Setup();
    return;
  }
  if (!hasSubscribedToVariableContentAssetDidLoad) {
    hasSubscribedToVariableContentAssetDidLoad = true;
    subscribedNow = true;
    // The new subscriber takes its copy of the present callback before the assignment replaces it,
    // which keeps the earlier one in the chain.
    asset->OnContentDidLoad = ContentLoadedSubscriber{engine::Ref<SkillDetailsPopup>(this), asset->OnContentDidLoad};
  }
}

void SkillDetailsPopup::OnDisable() {
  if (!subscribedNow) return;
  subscribedNow = false;
  VariableContentAsset* asset = ContentAsset();
  if (asset == nullptr) return;
  // Only its own subscriber goes: the one it was installed over comes back. A subscriber
  // installed over it since keeps it (its popup reference then finds nothing once it is gone).
  if (const auto* own = asset->OnContentDidLoad.target<ContentLoadedSubscriber>(); own != nullptr && own->popup.Get() == this) {
    // The source lies inside the function being replaced. std::function copies it before letting
    // go of the old target, so the assignment does not read a destroyed object.
    asset->OnContentDidLoad = own->previous;
  }
}

// Both ids must be found in the context; with only one of them nothing is mapped. The mapping
// writes "Owner" and "SkillId" back with the same ids, so a later call on this context can find
// them again.
void SkillDetailsPopup::Setup() {
  Init();
  UIModelContextBase* context = Context.Get();
  if (context == nullptr) return;
  const bool hasMercenary = context->SearchWithKey("Owner/ID", mercID, true);
  const bool hasSkill = context->SearchWithKey("SkillId", skillID, true);
  if (hasMercenary && hasSkill) {
    HeroDetailSkillsUI::Setup(mercID, skillID);
    Refresh();
  }
}

// Fetches the mercenary anew by the ids of the last search, so the values follow the roster as it
// is now. If the mercenary has no entry for the skill, the context is left as it was.
void SkillDetailsPopup::Refresh() {
  HeroDetailSkillsUI::Setup(mercID, skillID);
  if (mercenaryData == nullptr) return;
  for (const data::MercenarySkillData& entry : mercenaryData->skillData) {
    if (entry.SkillId == skillID) {
      // The popup shows a single skill, so its index is fixed and its tag is "SkillSlot_0"
      // whatever the skill's place in the panel.
      MapSkillData(Context.Get(), entry, 0);
      return;
    }
  }
}

}  // namespace vyk::quillon
