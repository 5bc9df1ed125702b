#include "logic/cheats/CheatManager.h"
#include <climits>
#include <stdexcept>
#include "platform/di/Container.h"
#include "net/messages/DeveloperMessages.h"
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
  library::OrderedMap<int32_t, library::OrderedMap<int32_t, int64_t>> items;
  for (const data::Obtainable& obtainable : pObtainables) {
    auto& byType = items[obtainable.Type];
    int64_t& amount = byType[obtainable.SubType];
    if (__builtin_add_overflow(amount, obtainable.Amount, &amount)) amount = obtainable.Amount > 0 ? INT64_MAX : INT64_MIN;
  }
  connection->SendMessageTask(std::make_shared<network::servermessages::DebugGiveItemsNetRequest>(std::move(items)), true)
      ->ThenRunInMainThread([task](const std::shared_ptr<network::servermessages::BaseResponseMessage>&) { task->Done(); })
      ->RecoverInMainThreadWith([task](std::exception_ptr pError) { task->Done(pError); });
  return task;
}

}  // namespace vyk::quillon
