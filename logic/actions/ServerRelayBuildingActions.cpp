// The building upgrade actions: the regular upgrade, and the instant one after the gold
// confirmation. Both check the construction queue, the next level's condition and the costs on the
// client before they send.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/ITaskRunner.h"
#include "app/services/IGameData.h"
#include "core/CollectionErrors.h"
#include "core/IDataCenter.h"
#include "data/core/BuildingGameData.h"
#include "data/core/GameUtil.h"
#include "log/Debug.h"
#include "logic/actions/IBuildingCommands.h"
#include "logic/actions/ITransactionTester.h"
#include "logic/actions/ServerRelayFunctionMap.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "logic/conditions/IPlayerBaseBuilding.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

namespace {

using TaskPtr = ServerRelayFunctionMap::TaskPtr;

// What the upgrade body reads besides the panel; copied into a confirmation so that it keeps no
// pointer to the table.
struct UpgradeServices {
  // Needed whenever an upgrade is refused, because Done builds its finished task from it.
  std::shared_ptr<library::ITaskRunner> runner;
  std::shared_ptr<IBuildingCommands> buildings;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IDataCenter> dataCenter;
  // Asked only when the next level has a non-empty condition, so it may be null for upgrades
  // without one.
  std::shared_ptr<IConditionEvaluator> conditions;
  std::shared_ptr<ITransactionTester> transactions;
};

// The answer for each upgrade that is not sent: a task that has already finished without an error,
// so a caller waiting on it goes on as usual and cannot tell it from a sent upgrade.
TaskPtr Done(const UpgradeServices& pServices) {
  if (!pServices.runner) throw library::InvalidOperationError("The server actions need the task runner.");
  auto task = pServices.runner->CreateDummyTask();
  task->Done();
  return task;
}

// Runs the checks in a fixed order and stops at the first refusal: construction queue, condition
// of the next level, then costs. The instant upgrade takes the same path, so a busy queue holds it
// back as well.
bool CheckRequirements(const UpgradeServices& pServices, const std::vector<data::Obtainable>& pCosts,
                       const IPlayerBaseBuilding& pBuilding) {
  if (!GameUtil::IsConstructionQueueFree(pServices.gameData.get(), pServices.dataCenter.get())) return false;
  const auto table = pServices.gameData ? pServices.gameData->Building() : nullptr;
  const data::BuildingData* row = table ? table->GetBuildingByType(pBuilding.BuildingType()) : nullptr;
  // The condition is stored with the level to be reached: a building at level 4 is checked against
  // the data of level 5. At the last level in the table next is null, the condition step is
  // skipped and the cost test alone decides.
  const data::BuildingLevelData* next = row != nullptr ? row->GetLevelData(pBuilding.BuildingLevel() + 1) : nullptr;
  if (next != nullptr && next->RequirementToUpgrade && !next->RequirementToUpgrade->Condition.value_or("").empty()) {
    if (!pServices.conditions) throw library::InvalidOperationError("The building upgrade needs the condition evaluator.");
    if (!pServices.conditions->EvaluateUpgrade(pBuilding.BuildingType(), pBuilding.BuildingLevel() + 1, nullptr)) return false;
  }
  if (!pServices.transactions) throw library::InvalidOperationError("The building upgrade needs the transaction test.");
  return pServices.transactions->TestTransaction(pCosts, true);
}

// Shared body of both upgrades. It is a free function over copied services because the instant
// upgrade may run it from a prompt button, after the table is gone. A null panel, a missing cost
// list or an instance that is not a building ends in Done.
TaskPtr UpgradeBuildingWith(const UpgradeServices& pServices, UIModelContextBase* pContext, bool pInstant) {
  if (!pServices.buildings) throw library::InvalidOperationError("The building upgrade needs the player base service.");
  library::ValueListPtr list;
  if (pContext == nullptr || !pContext->SearchWithKey(pInstant ? "PremiumCostsList" : "CostsList", list, true) || !list) {
    return Done(pServices);
  }
  const auto building = pContext->GetContextInstanceData().AsRecordOfKind<IPlayerBaseBuilding>();
  if (!building) return Done(pServices);
  std::vector<data::Obtainable> costs;
  if (!ServerRelayFunctionMap::GetCostsFromRequirementsContexts(*list, costs)) {
    // An entry whose cost cannot be read: the client cannot check what the upgrade costs.
    Debug::LogWarning(ServerRelayFunctionMap::LOG_FILTER, "A building upgrade cost list has an entry without a cost; nothing is sent.");
    return Done(pServices);
  }
  if (!CheckRequirements(pServices, costs, *building)) return Done(pServices);
  // The service is given only the building's id and the instant flag; the costs read above serve
  // the client's check and are not sent.
  const auto sent = pServices.buildings->UpgradeBuilding(building->UniqueId(), pInstant);
  // The empty continuation drops the response message and turns the reply into the plain task that
  // the actions return.
  return sent->ThenRunInMainThread([](const std::shared_ptr<network::servermessages::BaseResponseMessage>&) {});
}

}  // namespace

// On false pCosts may hold the costs read before the bad entry: if the second of three entries has
// no context, one cost is left in it. Callers must not use the list then. An empty pList gives
// true and no costs.
bool ServerRelayFunctionMap::GetCostsFromRequirementsContexts(const library::ValueList& pList,
                                                               std::vector<data::Obtainable>& pCosts) {
  pCosts.clear();
  for (const library::Value& entry : pList) {
    const auto& item = entry.AsDictionary();
    if (!item) return false;
    const auto found = item->find(std::string(UIModelContextBase::CONTEXT_ID));
    if (found == item->end()) return false;
    // A cost may sit in the entry as a shared record or as a boxed value, so both forms are tried
    // before the whole list is rejected.
    if (const auto cost = found->second.AsRecord<data::Obtainable>()) {
      pCosts.push_back(*cost);
    } else if (const auto* boxed = found->second.Unbox<data::Obtainable>()) {
      pCosts.push_back(*boxed);
    } else {
      return false;
    }
  }
  return true;
}

TaskPtr ServerRelayFunctionMap::UpgradeBuildingRegular(UIModelContextBase* pContext) { return UpgradeBuilding(pContext, false); }

TaskPtr ServerRelayFunctionMap::UpgradeBuildingPremium(UIModelContextBase* pContext) {
  int64_t cost = 0;
  std::optional<int64_t> read;
  // Kept apart from a cost of 0: when the panel has no "Cost", read stays empty and ConfirmPremium
  // treats the price as unknown.
  if (pContext != nullptr && pContext->SearchWithKey("Cost", cost, true)) read = cost;
  // The confirmation asks this reference for the panel only when the player agrees. The list and
  // building are thus read at that time, and a null panel sends nothing.
  engine::Ref<UIModelContextBase> panel(pContext);
  UpgradeServices services{TaskRunner, PlayerBaseManager, gameData, dataCenter, conditionEvaluator, transactionTester};
  return ConfirmPremium(
      read, [panel, services]() -> TaskPtr { return UpgradeBuildingWith(services, panel.Get(), true); }, CANCELLED_PURCHASE);
}

TaskPtr ServerRelayFunctionMap::UpgradeBuilding(UIModelContextBase* pContext, bool pInstant) {
  // Filled by position, so the order here has to match the fields of UpgradeServices.
  UpgradeServices services{TaskRunner, PlayerBaseManager, gameData, dataCenter, conditionEvaluator, transactionTester};
  return UpgradeBuildingWith(services, pContext, pInstant);
}

}  // namespace vyk::quillon
