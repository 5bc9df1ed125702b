#include "map/armies/IdleMarchManager.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "net/messages/MarchesMessages.h"

namespace vyk::quillon::army {

using namespace network::servermessages;

namespace {
std::shared_ptr<library::ITask<void>> SendStart(network::IQuillonServerConnection& pConnection) {
  return pConnection.SendMessageTask(std::make_shared<StartIdleMarchNetRequest>(), true);
}
}  // namespace

IdleMarchManager::IdleMarchManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
                                   std::shared_ptr<library::ITaskRunner> pTaskRunner,
                                   std::shared_ptr<IBlobManager> pBlobs)
    : connection(std::move(pConnection)), taskRunner(std::move(pTaskRunner)), blobs(std::move(pBlobs)) {
  if (!connection || !taskRunner) throw std::invalid_argument("The idle march service needs the connection and task runner.");
}

std::shared_ptr<library::ITask<void>> IdleMarchManager::SetIdleMarchRewardId(const std::string& pReference) {
  if (pReference == *currentRewardId) return SendStart(*connection);
  auto result = taskRunner->CreateDummyTask();
  if (!blobs) {
    result->Done(std::make_exception_ptr(std::runtime_error("The idle march reward cannot be saved: no blob store.")));
    return result;
  }
  std::map<std::string, std::string> record;
  record.insert_or_assign(CHOICE_KEY, pReference);
  auto saved = blobs->SaveData(BLOB_KEY, std::move(record));
  saved->ThenRunInMainThread([result, current = currentRewardId, pReference, connection = connection] {
    *current = pReference;
    auto started = SendStart(*connection);
    started->ThenRunInMainThread([result] { result->Done(); });
    started->RecoverInMainThreadWith([result](std::exception_ptr pError) { result->Done(pError); });
  });
  saved->RecoverInMainThreadWith([result](std::exception_ptr pError) { result->Done(pError); });
  return result;
}

std::shared_ptr<library::ITask<void>> IdleMarchManager::EndIdleMarch() {
  return connection->SendMessageTask(std::make_shared<EndIdleMarchNetRequest>(), true);
}

}  // namespace vyk::quillon::army
