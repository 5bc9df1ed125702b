/*
 * Turns one draw request into a task that yields the won obtainables. RunGacha returns the task at
 * once; the reply is later checked and converted on the main thread, reported to the objectives
 * and only then handed to the task. The continuations hold shared copies of the services instead
 * of the manager.
 */
#include "economy/store/GachaManager.h"

#include <stdexcept>

#include "data/core/GachaGameData.h"
#include "economy/inventory/ObtainableExtensions.h"
#include "net/MessageUtil.h"
#include "net/messages/StoreMessages.h"

namespace vyk::quillon {

namespace sm = network::servermessages;

GachaManager::GachaManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
                           std::shared_ptr<IObjectiveManager> pObjectiveManager, std::shared_ptr<IGameData> pGameData,
                           std::shared_ptr<library::ITaskRunner> pTaskRunner)
    : connection(std::move(pConnection)),
      objectiveManager(std::move(pObjectiveManager)),
      gameData(std::move(pGameData)),
      taskRunner(std::move(pTaskRunner)) {}

std::shared_ptr<IGachaManager::DrawTask> GachaManager::RunGacha(const std::string& pGachaNameId) {
  auto task = taskRunner->CreateDummyTask<std::shared_ptr<const std::vector<data::Obtainable>>>();
  // The connection is empty after Dispose, so this check has to come before the send. The caller
  // gets a failed task here, not an exception.
  if (!connection) {
    task->SetException(std::make_exception_ptr(std::runtime_error("The gacha service has no server connection.")));
    return task;
  }
  // The reply may outlive a disposed service: it keeps what the report needs.
  connection->SendMessageTask(std::make_shared<sm::GachaNetRequest>(pGachaNameId), false)
      ->ThenRunInMainThread([objectives = objectiveManager, data = gameData, task, pGachaNameId](const std::shared_ptr<sm::BaseResponseMessage>& pReply) {
        // An exception must not leave the continuation, or the task would never settle. The catch
        // covers validation, conversion and the report alike.
        try {
          const auto reply = network::MessageUtil::ValidateResponse<sm::GachaNetResponse>(pReply);
          // The list is created before Items is looked at, so a successful draw never delivers a
          // null pointer.
          auto rewards = std::make_shared<std::vector<data::Obtainable>>();
          if (reply->Items) *rewards = data::GetEnumerable(*reply->Items);
          Report(objectives.get(), data.get(), pGachaNameId, *rewards);
          task->Set(std::shared_ptr<const std::vector<data::Obtainable>>(std::move(rewards)));
        } catch (...) {
          task->SetException(std::current_exception());
        }
      })
      ->RecoverInMainThreadWith([task](std::exception_ptr pError) { task->SetException(pError); });
  return task;
}

// Static, so it can run from the reply without a living manager. Without an objective manager
// there is nothing to report and the draw still succeeds.
void GachaManager::Report(IObjectiveManager* pObjectives, const IGameData* pGameData, const std::string& pGachaNameId,
                          const std::vector<data::Obtainable>& pRewards) {
  if (pObjectives == nullptr) return;
  auto& context = pObjectives->FluidContext();
  // This guard must stay in scope until EvaluateEvent has run, because the values set below belong
  // to the stepped-up level.
  auto step = context.StepUp();
  context.Set(SimFluidContext::Key::Name, library::Value(pGachaNameId));
  context.Set(SimFluidContext::Key::Reward, ObtainableExtensions::ToValueList(pRewards));
  const auto table = pGameData != nullptr ? pGameData->GachaGameData() : nullptr;
  // An unknown gacha or a missing table only leaves out Cost; the event is still evaluated with
  // Name and Reward.
  if (const data::Gacha* gacha = table ? table->GetGacha(pGachaNameId) : nullptr) {
    context.Set(SimFluidContext::Key::Cost, ObtainableExtensions::ToValueList(GachaGameData::GetCosts(*gacha)));
  }
  pObjectives->EvaluateEvent(GACHA_EVENT, 1);
}

}  // namespace vyk::quillon
