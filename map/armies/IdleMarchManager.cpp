#include "map/armies/IdleMarchManager.h"

#include <chrono>
#include <map>
#include <stdexcept>
#include <utility>

#include "data/core/DisplayPackageGameData.h"
#include "net/messages/MarchesMessages.h"

namespace vyk::quillon::army {

using namespace network::servermessages;

namespace {
int64_t DeviceNowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
}  // namespace

int64_t IdleMarchSharedDataInternal::ServerNowMilliseconds() const {
  return serverNow ? serverNow() : DeviceNowMilliseconds();
}

int64_t IdleMarchSharedDataInternal::GetIdleMarchElapsedTime() const {
  if (IdleMarchServerTimestamp <= 0) return 0;
  return (ServerNowMilliseconds() - IdleMarchServerTimestamp) / 1000;
}

void IdleMarchManager::State::ApplyChoice(const std::string& pReference) {
  if (!record || pReference.empty()) return;
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  const data::DisplayPackageData* package = packages ? &packages->GetFromName(pReference) : nullptr;
  record->CurrentDisplayPackage =
      (package != nullptr && !package->contents.empty()) ? std::make_shared<const data::DisplayPackageData>(*package) : nullptr;
  if (container) container->NotifyChange();
}

void IdleMarchManager::State::SetTimestamp(int64_t pTimestamp) {
  if (!record) return;
  record->IdleMarchServerTimestamp = pTimestamp;
  if (container) container->NotifyChange();
}

IdleMarchManager::IdleMarchManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
                                   std::shared_ptr<library::ITaskRunner> pTaskRunner,
                                   std::shared_ptr<IBlobManager> pBlobs, std::shared_ptr<library::IDataCenter> pDataCenter,
                                   std::shared_ptr<IGameData> pGameData,
                                   std::shared_ptr<servertime::IServerTimeManager> pServerTime)
    : connection(std::move(pConnection)), taskRunner(std::move(pTaskRunner)), blobs(std::move(pBlobs)),
      state(std::make_shared<State>()) {
  if (!connection || !taskRunner) throw std::invalid_argument("The idle march service needs the connection and task runner.");
  state->gameData = std::move(pGameData);
  if (pDataCenter) {
    IdleMarchSharedDataInternal::ServerNow serverNow;
    if (pServerTime) {
      serverNow = [time = std::weak_ptr<servertime::IServerTimeManager>(pServerTime)] {
        auto locked = time.lock();
        return locked ? locked->GetCurrentServerEpochTime() : DeviceNowMilliseconds();
      };
    }
    state->record = std::make_shared<IdleMarchSharedDataInternal>(std::move(serverNow));
    state->container = pDataCenter->CreateDataContainer<IdleMarchSharedData>(IdleMarchSharedData::KEY, state->record);
  }
}

std::shared_ptr<library::ITask<void>> IdleMarchManager::SetIdleMarchRewardId(const std::string& pReference) {
  // Sends the start request; its answer starts the march on the record before the returned task
  // finishes. A failed request changes nothing here and fails the returned task.
  const auto start = [](network::IQuillonServerConnection& pConnection, const std::shared_ptr<State>& pState) {
    return pConnection.SendMessageTask(std::make_shared<StartIdleMarchNetRequest>(), true)->ThenRunInMainThread([pState] {
      if (pState->record) pState->SetTimestamp(pState->record->ServerNowMilliseconds());
    });
  };
  if (pReference == *currentRewardId) {
    state->ApplyChoice(pReference);
    return start(*connection, state);
  }
  auto result = taskRunner->CreateDummyTask();
  if (!blobs) {
    result->Done(std::make_exception_ptr(std::runtime_error("The idle march reward cannot be saved: no blob store.")));
    return result;
  }
  std::map<std::string, std::string> record;
  record.insert_or_assign(CHOICE_KEY, pReference);
  auto saved = blobs->SaveData(BLOB_KEY, std::move(record));
  saved->ThenRunInMainThread([result, current = currentRewardId, pReference, connection = connection, shared = state, start] {
    *current = pReference;
    shared->ApplyChoice(pReference);
    auto started = start(*connection, shared);
    started->ThenRunInMainThread([result] { result->Done(); })
        ->RecoverInMainThreadWith([result](std::exception_ptr pError) { result->Done(pError); });
  })
      // A failed save skips the step above and lands here with the save's failure.
      ->RecoverInMainThreadWith([result](std::exception_ptr pError) { result->Done(pError); });
  return result;
}

std::shared_ptr<library::ITask<void>> IdleMarchManager::EndIdleMarch() {
  // The answer ends the march on the record before the returned task finishes.
  return connection->SendMessageTask(std::make_shared<EndIdleMarchNetRequest>(), true)->ThenRunInMainThread([shared = state] {
    shared->SetTimestamp(0);
  });
}

}  // namespace vyk::quillon::army
