#include "logic/cheats/CheatManager.h"
#include <climits>
#include <stdexcept>
#include "platform/di/Container.h"
#include "data/core/MercenariesGameData.h"
#include "net/messages/DeveloperMessages.h"
#include "net/messages/MercenariesMessages.h"
#include "net/IQuillonServerConnection.h"
#include "app/runtime/ITaskRunner.h"
#include "app/runtime/GameContainer.h"

#include "log/Debug.h"
#include "logic/probability/ProbabilityTreeExecutor.h"

namespace vyk::quillon {

CheatManager::CheatManager(std::shared_ptr<IGameData> pGameData, std::shared_ptr<IConditionEvaluator> pConditionEvaluator)
    : gameData(std::move(pGameData)), conditionEvaluator(std::move(pConditionEvaluator)) {}

const std::vector<MethodDeclaration<CheatManager>>& CheatManager::StartupMethods() {
  static const std::vector<MethodDeclaration<CheatManager>> table = {
      {"InitializeManager", &CheatManager::InitializeManager,
       InitializingMethodAttribute(JOB_NAME, InitializingFlag::Nothing, 2,
                                   {"BLOB_MANAGER_READY", "OBJECTIVES_MANAGER_READY", "SHARED_SCRIPTING_READY"}),
       std::nullopt},
      {"Reset", &CheatManager::Reset, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void CheatManager::InitializeManager() {
  if (!PrepareForInitialization(false, false)) return;
  if (gameData) {
    probabilityTreeExecutor = std::make_shared<::vyk::quillon::ProbabilityTreeExecutor>(*gameData, conditionEvaluator);
  } else {
    Debug::LogError("Cheats", "No game data is bound: the probability tree executor is not made.");
  }
  FinishInitialization();
}

void CheatManager::Reset() {
  probabilityTreeExecutor.reset();
  ResetInitialization();
}

namespace {

using network::servermessages::BaseResponseMessage;
using RequestTask = library::ITask<std::shared_ptr<BaseResponseMessage>>;

constexpr int32_t MERCENARY_TYPE = 2;
constexpr int32_t MERCENARY_INTEL_TYPE = 3;
constexpr int32_t GEAR_TYPE = 4;

void AddSaturating(int64_t& pTotal, int64_t pAmount) {
  if (__builtin_add_overflow(pTotal, pAmount, &pTotal)) pTotal = pAmount > 0 ? INT64_MAX : INT64_MIN;
}

// Waits for the sent requests in sending order, then hires the mercenaries one after the other;
// the first failure ends the grant with it (nobody is hired after a failed request).
struct GrantTracker : std::enable_shared_from_this<GrantTracker> {
  std::shared_ptr<network::IQuillonServerConnection> connection;
  std::shared_ptr<library::IDummyTask<void>> result;
  std::vector<std::shared_ptr<RequestTask>> requests;
  std::vector<int32_t> hires;
  size_t next = 0;

  void Step() {
    std::shared_ptr<RequestTask> waiting;
    if (next < requests.size()) {
      waiting = requests[next++];
    } else if (next < requests.size() + hires.size()) {
      const int32_t mercenary = hires[next++ - requests.size()];
      waiting = connection->SendMessageTask(std::make_shared<network::servermessages::InstantHireMercNetRequest>(mercenary), true);
    } else {
      result->Done();
      return;
    }
    if (!waiting) {
      result->Done(std::make_exception_ptr(std::runtime_error("A developer grant request could not be sent.")));
      return;
    }
    const auto self = shared_from_this();
    waiting->ThenRunInMainThread([self](const std::shared_ptr<BaseResponseMessage>&) { self->Step(); })
        ->RecoverInMainThreadWith([self](std::exception_ptr pError) { self->result->Done(pError); });
  }
};

}  // namespace

std::shared_ptr<library::ITask<void>> CheatManager::GrantObtainables(const std::vector<data::Obtainable>& pObtainables) {
  di::Container* container = library::GameContainer::Container();
  const auto connection = container != nullptr ? container->TryResolve<network::IQuillonServerConnection>() : nullptr;
  const auto runner = container != nullptr ? container->TryResolve<library::ITaskRunner>() : nullptr;
  if (!runner) return nullptr;
  auto task = runner->CreateDummyTask<void>();
  if (pObtainables.empty()) {
    task->Done();
    return task;
  }
  if (!connection) {
    task->Done(std::make_exception_ptr(std::runtime_error("The developer grants have no server connection.")));
    return task;
  }
  const auto mercenaries = gameData ? gameData->Mercenaries() : nullptr;
  library::OrderedMap<int32_t, library::OrderedMap<int32_t, int64_t>> items;
  std::vector<int32_t> gear;
  std::vector<int32_t> hires;
  for (const data::Obtainable& obtainable : pObtainables) {
    if (obtainable.Type == MERCENARY_TYPE) {
      // A mercenary comes as the intel its rescue needs, then an instant hire.
      const data::MercenaryData* mercenary = mercenaries ? mercenaries->GetMercenaryFromId(obtainable.SubType) : nullptr;
      if (mercenary == nullptr) {
        task->Done(std::make_exception_ptr(std::runtime_error("Unknown mercenary " + std::to_string(obtainable.SubType))));
        return task;
      }
      hires.push_back(mercenary->Id);
      AddSaturating(items[MERCENARY_INTEL_TYPE][mercenary->Id], mercenary->Acquisition ? mercenary->Acquisition->requiredIntel : 0);
    } else if (obtainable.Type == GEAR_TYPE) {
      gear.push_back(obtainable.SubType);
    } else {
      AddSaturating(items[obtainable.Type][obtainable.SubType], obtainable.Amount);
    }
  }
  auto tracker = std::make_shared<GrantTracker>();
  tracker->connection = connection;
  tracker->result = task;
  tracker->hires = std::move(hires);
  if (!items.empty()) {
    tracker->requests.push_back(
        connection->SendMessageTask(std::make_shared<network::servermessages::DebugGiveItemsNetRequest>(std::move(items)), true));
  }
  for (int32_t gearId : gear) {
    tracker->requests.push_back(
        connection->SendMessageTask(std::make_shared<network::servermessages::DebugAddGearNetRequest>(gearId), true));
  }
  tracker->Step();
  return task;
}

}  // namespace vyk::quillon
