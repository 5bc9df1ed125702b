/*
 * Answers whether the building type carried by a carousel item can be built on one slot, what it
 * costs and how long it takes, and starts the construction. Work on a target begins with
 * BuildingOf; ConstructionRequirementOf then supplies the duration, condition and costs that
 * checks and displays share. PassesGates holds the checks common to ordinary and instant building,
 * and DoesMeetRequirements adds the cost test. Services are looked up when needed and not stored,
 * so the object keeps just its slot id and the last remaining time. TryBuild starts an
 * asynchronous task whose main-thread continuation opens the information window.
 */
#include "screens/base/ResourceBuildingUIControl.h"

#include <cmath>
#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "base/IPlayerBaseManager.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/lists/UIArray.h"
#include "core/CollectionErrors.h"
#include "core/SaturatingCast.h"
#include "data/core/BuildingGameData.h"
#include "data/core/ConditionGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/PlayerHoldings.h"
#include "data/text/GameText.h"
#include "economy/inventory/TransactionUtil.h"
#include "log/Debug.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/conditions/PlayerBaseSlotSharedData.h"
#include "records/BuildingDataStorage.h"
#include "records/ConditionDataStorage.h"
#include "screens/base/RequirementsUI.h"

namespace vyk::quillon {

using library::Value;

namespace {

constexpr const char* LOG_FILTER = "PlayerBase";
// The level PassesGates evaluates the condition for, and the fallback of ConstructionLevelId when
// a row has no construction data.
constexpr int32_t CONSTRUCTION_LEVEL = 1;

template <typename T>
std::shared_ptr<T> Service() {
  // Null when no container exists, so code that uses a service has to cope with a null pointer.
  di::Container* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<T>() : nullptr;
}

std::shared_ptr<const PlayerBaseSharedData> BaseRecord(library::IDataCenter* pDataCenter) {
  return pDataCenter != nullptr ? pDataCenter->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::KEY) : nullptr;
}

std::vector<data::Obtainable> Times(const std::vector<data::Obtainable>& pCosts, int32_t pQuantity) {
  // Multiply changes the amounts in place, and the originals belong to the shared building table,
  // so the scaling is done on a copy. The quantity passes through float, which holds every whole
  // number exactly up to 16,777,216.
  std::vector<data::Obtainable> copies = pCosts;
  data::ObtainableExtensions::Multiply(copies, static_cast<float>(pQuantity));
  return copies;
}

int32_t ConstructionLevelId(const data::BuildingData& pBuilding) {
  const data::BuildingLevelData* level = pBuilding.GetConstructionData();
  return level != nullptr ? level->LevelID : CONSTRUCTION_LEVEL;
}

}  // namespace

ResourceBuildingUIControl::ResourceBuildingUIControl(int32_t pSlotId) : slotId(pSlotId) {}

int64_t ResourceBuildingUIControl::BuildingID() const {
  throw library::NotSupportedError(
      fmt::format("The resource construction controls of slot {} build on the slot and name no building.", slotId));
}

std::shared_ptr<data::BuildingData> ResourceBuildingUIControl::BuildingOf(UIModelContextBase* pTarget) {
  // A null target gives a null building. Callers rely on this: once the building is known to be
  // non-null, they use pTarget without testing it again.
  return pTarget != nullptr ? pTarget->GetContextData().AsRecord<data::BuildingData>() : nullptr;
}

const data::BuildingUpgradeRequirement* ResourceBuildingUIControl::ConstructionRequirementOf(
    const data::BuildingData& pBuilding) {
  const data::BuildingLevelData* level = pBuilding.GetConstructionData();
  // The pointer leads into pBuilding itself, so it is valid only while the caller keeps the row
  // alive. Callers do so by holding the shared pointer from BuildingOf.
  return level != nullptr && level->RequirementToUpgrade ? &*level->RequirementToUpgrade : nullptr;
}

std::shared_ptr<const InventorySharedData> ResourceBuildingUIControl::Inventory() const {
  const auto center = Service<library::IDataCenter>();
  return center ? center->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
}

bool ResourceBuildingUIControl::IsConstructionInProgress() const {
  // The temporary service pointer lives until the end of this statement, long enough for the raw
  // pointer inside BaseRecord. The record comes back as a shared pointer and outlasts it.
  const auto record = BaseRecord(Service<library::IDataCenter>().get());
  return record && record->GetNextCompletedBuilding() != nullptr;
}

// The instance is a plain boolean; no building can be read from it.
library::Value ResourceBuildingUIControl::GetConstructionInstance() const { return Value(IsConstructionInProgress()); }

const library::ElapsedTime* ResourceBuildingUIControl::GetConstructionTimeRemaining(UIModelContextBase*) const {
  // The result is owned by lastRemaining, so each call invalidates the pointer returned by the one
  // before, even when it then returns null. Callers must not keep it.
  lastRemaining.reset();
  const auto record = BaseRecord(Service<library::IDataCenter>().get());
  const auto building = record ? record->GetNextCompletedBuilding() : nullptr;
  if (!building) return nullptr;
  // Stays 0 when the game data, the building's row, its next level or that level's requirement is
  // missing; the remaining time is still reported.
  float total = 0.0F;
  if (const auto gameData = Service<IGameData>()) {
    const auto buildings = gameData->Building();
    const data::BuildingData* row = buildings ? buildings->GetBuildingByType(building->BuildingType()) : nullptr;
    // The duration belongs to the level being reached: a building at level 2 takes it from level
    // 3, one at level 0 from level 1.
    const data::BuildingLevelData* next = row != nullptr ? row->GetLevelData(building->BuildingLevel() + 1) : nullptr;
    if (next != nullptr && next->RequirementToUpgrade) total = static_cast<float>(next->RequirementToUpgrade->Duration);
  }
  library::ITime& time = library::Time::Default();
  // The second argument is the time left on the clock: a timestamp of 1000 read at 940 gives 60.
  lastRemaining = std::make_shared<library::ElapsedTime>(total, building->UpgradeTimestamp() - time.RealTime(), time);
  return lastRemaining.get();
}

bool ResourceBuildingUIControl::PassesGates(const data::BuildingData& pBuilding) const {
  const auto gameData = Service<IGameData>();
  const auto center = Service<library::IDataCenter>();
  // The queue is tested first, so a full one refuses the building whatever its condition says.
  // Both services are held in locals to keep the raw pointers valid.
  if (!GameUtil::IsConstructionQueueFree(gameData.get(), center.get())) return false;
  const data::BuildingUpgradeRequirement* requirement = ConstructionRequirementOf(pBuilding);
  // A row without a requirement and a requirement without a condition both end as an empty string,
  // which passes.
  const std::string condition = requirement != nullptr ? requirement->Condition.value_or("") : std::string();
  if (condition.empty()) return true;
  const auto evaluator = Service<IConditionEvaluator>();
  // A condition that cannot be evaluated for want of an evaluator counts as unmet.
  return evaluator && evaluator->EvaluateUpgrade(pBuilding.Type, CONSTRUCTION_LEVEL, nullptr);
}

bool ResourceBuildingUIControl::DoesMeetRequirements(UIModelContextBase* pTarget, int32_t pQuantity) const {
  const auto building = BuildingOf(pTarget);
  if (!building || !PassesGates(*building)) return false;
  const auto costs = GetCosts(pTarget, false, pQuantity);
  TransactionUtil::Services services;
  const auto center = Service<library::IDataCenter>();
  const auto gameData = Service<IGameData>();
  // services carries raw pointers, so center and gameData must stay in scope until TestTransaction
  // returns.
  services.dataCenter = center.get();
  services.gameData = gameData.get();
  // GetCosts gives no value only without a building row, which was ruled out above; a row without
  // a requirement is tested with an empty cost list.
  return TransactionUtil::TestTransaction(costs.value_or(std::vector<data::Obtainable>{}), false, services);
}

bool ResourceBuildingUIControl::CanConstructInstant(UIModelContextBase* pTarget, int32_t) const {
  const auto building = BuildingOf(pTarget);
  // The quantity plays no part here, as the queue and the condition do not depend on it.
  return building && PassesGates(*building);
}

std::optional<std::vector<data::Obtainable>> ResourceBuildingUIControl::GetCosts(UIModelContextBase* pTarget, bool pInstant,
                                                                                 int32_t pQuantity) const {
  const auto building = BuildingOf(pTarget);
  // No value means that there is no building row; an empty list means a row that asks for no
  // costs. Callers should keep the two apart.
  if (!building) return std::nullopt;
  const data::BuildingUpgradeRequirement* requirement = ConstructionRequirementOf(*building);
  if (requirement == nullptr) return std::vector<data::Obtainable>{};
  return Times(pInstant ? requirement->GetPremiumCosts() : requirement->GetCosts(), pQuantity);
}

void ResourceBuildingUIControl::SetupRequirementUI(UIModelContextBase* pTarget, UIArray* pRequirementsArrayUI,
                                                   int32_t pQuantity) {
  const auto building = BuildingOf(pTarget);
  if (!building || pRequirementsArrayUI == nullptr) return;
  const data::BuildingUpgradeRequirement* requirement = ConstructionRequirementOf(*building);
  const auto inventory = Inventory();
  const auto gameData = Service<IGameData>();
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;

  std::vector<library::ValueDictionaryPtr> rows;
  if (requirement != nullptr) {
    // Costs come first, already multiplied by the quantity. The loop keeps the temporary vector
    // from Times alive until it ends.
    for (const data::Obtainable& cost : Times(requirement->GetCosts(), pQuantity)) {
      // The cost is copied into a shared object of its own, because the loop's copy is gone once
      // the rows are mapped.
      auto row = UIModelViewUtils::ToModelViewContent(std::make_shared<data::Obtainable>(cost), packages.get());
      if (!row) row = std::make_shared<library::ValueDictionary>();
      const int64_t owned = inventory ? inventory->GetObtainableQuantity(cost.Type, cost.SubType) : 0;
      // A boolean here, where RequirementsUI::CostAmountValues writes text under the same key.
      row->insert_or_assign(MODEL_CONTEXT_KEY_REQUIREMENT_MET, Value(inventory != nullptr && inventory->DoesPlayerHaveAtleast(cost)));
      row->insert_or_assign(MODEL_CONTEXT_KEY_AMOUNT_OWNED_AND_NEEDED,
                            Value(std::to_string(owned) + " / " + std::to_string(cost.Amount)));
      // The separate amounts are text from GameText, while the combined entry above uses plain
      // decimals: 5 owned of 60 reads "5 / 60".
      row->insert_or_assign(MODEL_CONTEXT_KEY_AMOUNT_OWNED, Value(GameText::GetAmountStringOf(owned)));
      row->insert_or_assign(MODEL_CONTEXT_KEY_AMOUNT_NEEDED, Value(GameText::GetAmountStringOf(cost.Amount)));
      rows.push_back(std::move(row));
    }
    const std::string reference = requirement->Condition.value_or("");
    const auto conditions = gameData ? gameData->Conditions() : nullptr;
    // The condition gets a single row. References to other conditions are not followed here,
    // unlike in RequirementsUI::AppendConditionRows.
    const auto condition = !reference.empty() && conditions ? conditions->GetConditionData(reference) : nullptr;
    if (condition) {
      auto row = std::make_shared<library::ValueDictionary>();
      // A condition without a package gets an empty one; none is looked up by its name.
      const data::DisplayPackageData package = condition->DisplayPackage.value_or(data::DisplayPackageData{});
      row->insert_or_assign(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY), Value(UIModelContextBase::ToDisplayableType(package)));
      row->insert_or_assign(std::string(UIModelContextBase::CONTEXT_ID), Value::Record(condition));
      const auto evaluator = Service<IConditionEvaluator>();
      row->insert_or_assign(MODEL_CONTEXT_KEY_REQUIREMENT_MET,
                            Value(evaluator != nullptr && evaluator->EvaluateUpgrade(building->Type, ConstructionLevelId(*building), nullptr)));
      row->insert_or_assign("DescriptionText", Value(ConditionGameData::GetLocalizedDescription(*condition)));
      bool showGoto = false;
      if (const auto display = UIModelContextBase::ToDisplayableType(package)) {
        const auto found = display->find("ShowGoto");
        if (found != display->end()) {
          // Only a stored boolean counts; a missing key or a value of another type leaves the flag
          // false.
          if (const bool* flag = found->second.GetIf<bool>()) showGoto = *flag;
        }
      }
      row->insert_or_assign("ShowGoto", Value(showGoto));
      rows.push_back(std::move(row));
    }
  }
  // Also reached with no rows, when the type has neither costs nor a condition, so the array is
  // mapped in that case too. Each pair of a row is copied into that row's own context.
  pRequirementsArrayUI->MapData<library::ValueDictionaryPtr, UIModelContextBase>(
      rows, [](UIModelContextBase* pRow, const library::ValueDictionaryPtr& pValues, int32_t) {
        if (pRow == nullptr || !pValues) return;
        for (const auto& [key, value] : *pValues) pRow->SetValue(key, value);
      });
}

bool ResourceBuildingUIControl::TryBuild(UIModelContextBase* pTarget, bool pInstant, int32_t) {
  const auto building = BuildingOf(pTarget);
  if (!building) return false;
  const auto manager = Service<IPlayerBaseManager>();
  // The request carries the type, the slot and the instant flag; the quantity is not part of it.
  const auto task = manager ? manager->ConstructBuilding(building->Type, slotId, pInstant) : nullptr;
  if (task) {
    // Once the server has accepted the construction the new building stands on the slot: its
    // information window opens (the carousel has closed by then, or closes when the timer ends).
    const int32_t slot = slotId;
    // Both continuations capture a copy of the slot id and not this, so the control may be
    // destroyed before the answer arrives. OpenInformationOnSlot is static for the same reason and
    // must not come to need members.
    task->ThenRunInMainThread([slot](const std::shared_ptr<network::servermessages::BaseResponseMessage>&) {
          OpenInformationOnSlot(slot);
        })
        ->RecoverInMainThreadWith([slot](std::exception_ptr) {
          // A refusal: the service's notifications tell of it; no window opens.
          Debug::Log(LOG_FILTER, fmt::format("The construction on slot {} was refused; no window opens.", slot));
        });
  }
  // True says that the target carried a building row, not that the construction was accepted.
  return true;
}

void ResourceBuildingUIControl::SetupMainDisplay(UIModelContextBase* pTarget, int32_t pQuantity) {
  const auto building = BuildingOf(pTarget);
  if (!building) return;
  const data::BuildingUpgradeRequirement* requirement = ConstructionRequirementOf(*building);
  const int64_t duration = requirement != nullptr ? requirement->Duration : 0;
  pTarget->SetValue(MODEL_VIEW_KEY_SELECTED_QUANTITY, Value(pQuantity));
  // The product is formed in double because a 64-bit integer product could overflow. A quantity of
  // 3 and a duration of 90 give 270.
  const double seconds = std::nearbyint(static_cast<double>(pQuantity) * static_cast<double>(duration));
  pTarget->SetValue(MODEL_VIEW_KEY_SELECTED_TIME, Value(GameText::GetTimeAmountStringFrom(library::SaturatingCast<int64_t>(seconds))));
  std::vector<std::shared_ptr<data::Obtainable>> premium;
  if (requirement != nullptr) {
    for (const auto& cost : requirement->GetPremiumCosts()) premium.push_back(std::make_shared<data::Obtainable>(cost));
  }
  const auto center = Service<library::IDataCenter>();
  pTarget->SetValue(MODEL_VIEW_KEY_SELECTED_BUILD_NOW_COST,
                    Value(UIModelViewUtils::ToDisplayableType(premium, false, center.get(), nullptr)));
  const auto inventory = Inventory();
  const std::vector<data::Obtainable> costs = requirement != nullptr ? requirement->GetCosts() : std::vector<data::Obtainable>{};
  // Compares the unscaled costs, so a larger quantity does not change this flag.
  pTarget->SetValue(MODEL_VIEW_KEY_AFFORDABLE, Value(inventory != nullptr && inventory->DoesPlayerHaveAtleast(costs)));
  // Follows PassesGates alone: a free queue and a met condition set it, without comparing the
  // premium costs with the inventory.
  pTarget->SetValue(MODEL_VIEW_KEY_AFFORDABLE_PREMIUM, Value(CanConstructInstant(pTarget, pQuantity)));
}

UIModelContextBase* ResourceBuildingUIControl::GetHandleRequirementContext(UIModelContextBase* pTarget) const {
  const auto building = BuildingOf(pTarget);
  if (!building) return nullptr;
  // The keys go onto the target's own context and stay there after the call; no new context is
  // made, so the result lives only as long as the target.
  pTarget->SetValue(TARGET_BUILDING_DEFINITION_KEY, Value::Record(building));
  pTarget->SetValue(TARGET_BUILDING_LEVEL_KEY, Value(ConstructionLevelId(*building)));
  return pTarget;
}

void ResourceBuildingUIControl::HandleBuildSuccess() { OpenInformationOnSlot(slotId); }

void ResourceBuildingUIControl::OpenInformationOnSlot(int32_t pSlotId) {
  // Everything is looked up anew, since this may run well after the request was sent and the
  // slot's contents may have changed.
  const auto center = Service<library::IDataCenter>();
  const auto slots = center ? center->GetData<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY) : nullptr;
  const auto slot = slots ? slots->GetSlot(pSlotId) : nullptr;
  // A missing data centre, record or slot passes down as null, so the one test below covers them
  // all.
  const auto building = slot ? slot->AttachedBuilding() : nullptr;
  if (!building) {
    // Its model not in the scene (no template for its type), or the slot held a building already.
    Debug::LogWarning(LOG_FILTER, fmt::format("No building stands on slot {} after its construction; no window opens.", pSlotId));
    return;
  }
  const auto windows = Service<IWindowUIManager>();
  // The stack is a raw pointer, so windows is held until the window has been opened. Without a
  // current stack nothing opens and nothing is logged.
  IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  stack->OpenWindow(std::make_shared<InfoUIData>(building->UniqueId(), building->BuildingType(), true));
}

}  // namespace vyk::quillon
