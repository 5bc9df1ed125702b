/*
 * Fills the model context of an upgrade panel with lists of value rows plus flags, most of them
 * stored as text. Both main Setup paths start with the base class's Setup and a fresh list, to
 * which the busy rows of the construction queue are added first. The level path adds the condition
 * rows to that same list, builds the two cost lists apart from it, and derives the overall flag
 * from the finished list. The context is touched only after the lists exist, so a missing context
 * costs nothing but the writes.
 */
#include "screens/base/BuildingUpgradeRequirementsUI.h"

#include <string>
#include <vector>

#include "app/runtime/Time.h"
#include "app/services/IGameData.h"
#include "binding/context/UIModelContextBase.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/SlotZoneGameData.h"
#include "data/text/GameText.h"
#include "economy/inventory/TransactionUtil.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/conditions/SlotZoneRubbleSharedData.h"
#include "records/ConditionDataStorage.h"

namespace vyk::quillon {

using library::Value;

namespace {

std::string TrueFalse(bool pValue) { return pValue ? "True" : "False"; }

// Reads the met flag in either form, since the queue rows store a real bool while a row may also
// carry the text "True". A value that is no dictionary, lacks the key or holds another type counts
// as unmet, so a malformed row blocks the upgrade instead of letting it through.
bool RowMet(const Value& pRow) {
  const auto row = pRow.AsDictionary();
  if (!row) return false;
  const auto found = row->find(RequirementsUI::MODEL_CONTEXT_KEY_REQUIREMENT_MET);
  if (found == row->end()) return false;
  if (const bool* flag = found->second.GetIf<bool>()) return *flag;
  const std::string* text = found->second.GetIf<std::string>();
  return text != nullptr && *text == "True";
}

}  // namespace

// Appends to the caller's list and never clears it. With the queue busy but no upgrade, demolition
// or unlocking found, the list stays as it was.
void BuildingUpgradeRequirementsUI::SetConstructionQueueContextData(library::ValueList& pContextList) const {
  if (GameUtil::IsConstructionQueueFree(GameData.get(), DataCenter.get())) return;
  const auto packages = GameData ? GameData->DisplayPackages() : nullptr;
  const auto buildings = GameData ? GameData->Building() : nullptr;
  // Read once, so that all rows measure their remaining time from the same moment: with now at
  // 100, end times of 130 and 160 give 30 and 60.
  const float now = library::Time::Default().RealTime();
  // An unknown building type or one without a display package gives an empty name, so the row is
  // still added and only the name in its text is blank.
  const auto buildingName = [&](const IPlayerBaseBuilding& pBuilding) {
    const data::BuildingData* row = buildings ? buildings->GetBuildingByType(pBuilding.BuildingType()) : nullptr;
    return row != nullptr && row->DisplayPackage ? GameText::Get(row->DisplayPackage->Get("LocNameReference")) : std::string();
  };
  const auto busyRow = [&](Value pContext, float pEnd, const char* pPackage, const char* pPlaceholder, const std::string& pName) {
    auto row = std::make_shared<library::ValueDictionary>();
    row->insert_or_assign(std::string(UIModelContextBase::CONTEXT_ID), std::move(pContext));
    row->insert_or_assign(MODEL_CONTEXT_KEY_REQUIREMENT_MET, Value(false));
    row->insert_or_assign(MODEL_CONTEXT_KEY_TIME_REMAINING, Value(pEnd - now));
    const data::DisplayPackageData* package = packages ? &packages->GetFromName(pPackage) : nullptr;
    // An empty package is treated like a missing one. The row then goes in without display and
    // text but still with its false flag, so it keeps counting against the overall result.
    if (package != nullptr && !package->GetContents().empty()) {
      row->insert_or_assign(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY), Value(UIModelContextBase::ToDisplayableType(*package)));
      row->insert_or_assign(MODEL_CONTEXT_KEY_REQUIREMENT_TEXT,
                            Value(GameText::GetSubstitution(package->Get("LocNameReference"), {pPlaceholder}, {pName})));
    }
    pContextList.emplace_back(Value(row));
  };
  const auto base = DataCenter ? DataCenter->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY) : nullptr;
  if (base) {
    if (const auto upgrading = base->GetNextCompletedBuilding()) {
      busyRow(Value::Record(upgrading), upgrading->UpgradeTimestamp(), QUEUE_BUSY_UPGRADING_DISPLAY_PACKAGE_NAME, "{buildingName}",
              buildingName(*upgrading));
    }
    if (const auto demolishing = base->GetNextDemolishedBuilding()) {
      busyRow(Value::Record(demolishing), demolishing->DemolitionTimestamp(), QUEUE_BUSY_DEMOLISHING_DISPLAY_PACKAGE_NAME,
              "{buildingName}", buildingName(*demolishing));
    }
  }
  const auto zones = DataCenter ? DataCenter->GetData<SlotZoneRubbleSharedData>(SlotZoneRubbleSharedData::KEY) : nullptr;
  if (const auto zone = zones ? zones->GetNextUnlockedZone() : nullptr) {
    const auto table = GameData ? GameData->SlotZone() : nullptr;
    const data::SlotZoneData* row = table ? table->GetZoneData(zone->ZoneId()) : nullptr;
    busyRow(Value::Record(zone), zone->UnlockingTimestamp(), QUEUE_BUSY_UNLOCKING_DISPLAY_PACKAGE_NAME, "{zoneName}",
            row != nullptr ? GameText::Get(row->NameTextID.value_or("")) : std::string());
  }
}

// Works in a fixed order: queue rows, costs, condition rows, overall flag, then the writes. The
// flag has to come after both kinds of requirement rows are in the list, or a late unmet row would
// be missed.
void BuildingUpgradeRequirementsUI::Setup(const data::BuildingData& pBuildingData, const data::BuildingLevelData& pBuildingLevelData) {
  (void)pBuildingData;
  RequirementsUI::Setup();
  auto requirements = std::make_shared<library::ValueList>();
  SetConstructionQueueContextData(*requirements);
  // Stands in when the level has no upgrade requirement. It must live as long as the function,
  // because upgrade, costs and premiumCosts are references that may point into it.
  const data::BuildingUpgradeRequirement none;
  const data::BuildingUpgradeRequirement& upgrade = pBuildingLevelData.RequirementToUpgrade ? *pBuildingLevelData.RequirementToUpgrade : none;
  const std::vector<data::Obtainable>& costs = upgrade.GetCosts();
  const std::vector<data::Obtainable>& premiumCosts = upgrade.GetPremiumCosts();
  auto costRows = std::make_shared<library::ValueList>();
  BuildCostsContext(*costRows, costs);
  auto premiumRows = std::make_shared<library::ValueList>();
  BuildCostsContext(*premiumRows, premiumCosts);
  const std::string condition = upgrade.Condition.value_or("");
  // The condition rows join the list that already holds the queue rows. A level with no condition,
  // or a panel with no game data, adds none.
  if (!condition.empty() && GameData) BuildRequirementsContext(*requirements, {GameData->GetConditionData(condition)});
  // One unmet row is enough to turn this false, so any queue-busy row makes "AllRequirementsMet"
  // read "False" even when the level's own conditions hold.
  bool allMet = true;
  for (const Value& row : *requirements) allMet = allMet && RowMet(row);
  if (Context == nullptr) return;
  // Looks at all three lists: a level with no conditions but one cost still gives "False".
  Context->SetValue("RequirementsAreEmpty", Value(TrueFalse(requirements->empty() && costRows->empty() && premiumRows->empty())));
  Context->SetValue(COSTS_LIST_KEY, Value(costRows));
  Context->SetValue(PREMIUM_COSTS_LIST_KEY, Value(premiumRows));
  Context->SetValue(REQUIREMENTS_LIST_KEY, Value(requirements));
  Context->SetValue("AllRequirementsMet", Value(TrueFalse(allMet)));
  const TransactionServices services{DataCenter.get(), GameData.get(), nullptr};
  Context->SetValue("CanAfford", Value(TrueFalse(TransactionUtil::TestTransaction(costs, false, services))));
  const auto types = GameData ? GameData->GlobalTypeGameData() : nullptr;
  const int32_t gold = types ? types->GetResourceIdFromTypeName("Gold") : -1;
  // Writes the amount of the first gold entry and stops. Premium costs of 50 in another resource,
  // 20 gold and 5 gold give 20; with no gold entry the loop leaves "Cost" unwritten.
  for (const data::Obtainable& cost : premiumCosts) {
    if (cost.SubType != gold) continue;
    Context->SetValue("Cost", Value(cost.Amount));
    break;
  }
  // Tests the whole premium list, not just the gold entry whose amount was written above.
  Context->SetValue("CanAffordGold", Value(TrueFalse(TransactionUtil::TestTransaction(premiumCosts, false, services))));
}

// Runs the level set-up first and then attaches the building instance to the context, so the
// panel's views can reach the building itself.
void BuildingUpgradeRequirementsUI::Setup(const data::BuildingData& pBuildingData, const data::BuildingLevelData& pBuildingLevelData,
                                          const std::shared_ptr<IPlayerBaseBuilding>& pBuildingInstance) {
  Setup(pBuildingData, pBuildingLevelData);
  if (Context != nullptr) Context->SetContextInstanceData(Value::Record(pBuildingInstance));
}

// The prop itself is not read: its panel depends only on whether the construction queue is busy.
// No cost or affordability values are written on this path.
void BuildingUpgradeRequirementsUI::Setup(const data::Obtainable& pProp) {
  (void)pProp;
  RequirementsUI::Setup();
  auto requirements = std::make_shared<library::ValueList>();
  SetConstructionQueueContextData(*requirements);
  if (Context != nullptr) Context->SetValue(REQUIREMENTS_LIST_KEY, Value(requirements));
}

}  // namespace vyk::quillon
