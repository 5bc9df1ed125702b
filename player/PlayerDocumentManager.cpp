/*
 * Drives a document request from sending to publication. UpdateDocument sends the section names,
 * checks the reply's type, merges it through internalData, completes a hand-made result task and
 * then raises the container's notification. FetchDocument waits on that same task during start-up.
 * The reply handler captures shared pointers instead of the manager, so it does not depend on the
 * manager still being there.
 */
#include "player/PlayerDocumentManager.h"

#include <fmt/format.h>

#include "log/Debug.h"
#include "net/MessageUtil.h"
#include "net/messages/PlayerDocumentMessages.h"

namespace vyk::quillon {

using network::servermessages::PlayerDocumentNetRequest;
using network::servermessages::PlayerDocumentNetResponse;

const std::vector<std::string>& PlayerDocumentManager::DEFAULT_SECTIONS() {
  static const std::vector<std::string> sections = {"tech",          "mercenaries",  "alliance",  "inventory",
                                                    "giftcooldowns", "manufacturing", "achievements", "buildings",
                                                    "objectives",    "tasks"};
  return sections;
}

// The container receives the same object as internalData, so a merge made through the writable
// form shows through the published one without copying.
PlayerDocumentManager::PlayerDocumentManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                                             std::shared_ptr<library::ITaskRunner> pTaskRunner,
                                             library::IDataCenter& pDataCenter)
    : serverConnection(std::move(pServerConnection)),
      taskRunner(std::move(pTaskRunner)),
      internalData(std::make_shared<PlayerDocumentSharedDataInternal>()) {
  sharedData = pDataCenter.CreateDataContainer<PlayerDocumentSharedData>(PlayerDocumentSharedData::KEY, internalData);
}

const std::vector<MethodDeclaration<PlayerDocumentManager>>& PlayerDocumentManager::StartupMethods() {
  static const std::vector<MethodDeclaration<PlayerDocumentManager>> table = {
      {"FetchDocument", &PlayerDocumentManager::FetchDocument,
       InitializingMethodAttribute("PLAYER_DOCUMENT_FETCH", InitializingFlag::ForceIgnoreLiveUpdate, 0,
                                   {"LOGIN_DONE", "APP_AND_MAINTENANCE_UP_TO_DATE"}),
       std::nullopt},
      {"ResetManager", &PlayerDocumentManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

engine::Routine PlayerDocumentManager::FetchDocument() {
  // A refused preparation ends the routine here, before a request goes out.
  if (!PrepareForInitialization(false, false)) co_return;
  auto task = UpdateDocument(DEFAULT_SECTIONS());
  while (!task->IsFinished()) co_await engine::WaitForNextFrame{};
  // Also reached when the request failed, because IsFinished covers both outcomes; playerDoc() can
  // therefore still be null after start-up.
  FinishInitialization();
}

std::shared_ptr<library::ITask<std::shared_ptr<PlayerBaseDocumentDTOProto>>> PlayerDocumentManager::UpdateDocument(
    std::optional<std::vector<std::string>> pSections) {
  // The list is shared because the reply handler runs after this function has returned and must
  // merge exactly the names that were requested. With nullopt while a document is held, no section
  // is copied, yet the task still completes with that document and the notification is raised.
  auto sections = std::make_shared<const std::vector<std::string>>(pSections ? std::move(*pSections)
                                                                             : std::vector<std::string>{});
  auto request = std::make_shared<PlayerDocumentNetRequest>(*sections);
  auto result = taskRunner->CreateDummyTask<std::shared_ptr<PlayerBaseDocumentDTOProto>>();
  // The merge runs on the main thread, where every reader of the document is.
  serverConnection->SendMessageTask(request, true)
      ->ThenRunInMainThread([internal = internalData, shared = sharedData, sections, result](const std::shared_ptr<network::servermessages::BaseResponseMessage>& pReply) {
        auto reply = network::MessageUtil::ThrowExceptionIfNot<PlayerDocumentNetResponse>(pReply);
        // If the merge throws, including a section callback's rethrown failure, both the
        // completion and the notification below are skipped and the recovery handler fails the
        // task; sections already copied stay merged.
        auto held = internal->UpdatePlayerDocument(*sections, reply->doc);
        Debug::Log("PlayerDocument", fmt::format("player document: merged sections {}", fmt::join(*sections, ", ")));
        // By now the section callbacks have run inside the merge; container listeners come last,
        // after the task has its value.
        result->Set(held);
        if (shared) shared->NotifyChange();
      })
      ->RecoverInMainThreadWith([result](std::exception_ptr pError) { result->SetException(pError); });
  return result;
}

}  // namespace vyk::quillon
