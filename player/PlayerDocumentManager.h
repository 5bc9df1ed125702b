#pragma once
// PlayerDocumentManager: the one service that asks the server for sections of the player
// document, keeps the single merged copy for the life of the process and publishes it as
// PlayerDocumentSharedData under its KEY.
//
// Guarantees:
//   - The start-up job PLAYER_DOCUMENT_FETCH (routine, ForceIgnoreLiveUpdate, level 0, after
//     LOGIN_DONE and APP_AND_MAINTENANCE_UP_TO_DATE) asks for DEFAULT_SECTIONS and finishes
//     once that request has finished, successfully or not.
//   - Each reply is merged on the main thread (PlayerDocumentSharedDataInternal); then the
//     task completes with the held document and the container's change notification is
//     raised. A failed request merges nothing and raises no notification.
//   - A reset (every kind, priority 0) only returns the manager to not initialised: the held
//     document and the section callbacks stay. Dispose drops both.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/startup/BaseGameManager.h"
#include "app/runtime/ITaskRunner.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "net/IQuillonServerConnection.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"
#include "player/IPlayerDocumentManager.h"

namespace vyk::quillon {

class PlayerDocumentManager final : public BaseGameManager, public IPlayerDocumentManager, public di::IDisposable {
 public:
  static const std::vector<std::string>& DEFAULT_SECTIONS();

  PlayerDocumentManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                        std::shared_ptr<library::ITaskRunner> pTaskRunner, library::IDataCenter& pDataCenter);

  static const std::vector<MethodDeclaration<PlayerDocumentManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  std::shared_ptr<PlayerBaseDocumentDTOProto> playerDoc() const override { return internalData->GetPlayerDocument(); }
  std::shared_ptr<library::ITask<std::shared_ptr<PlayerBaseDocumentDTOProto>>> UpdateDocument(
      std::optional<std::vector<std::string>> pSections) override;

  const std::shared_ptr<library::DataContainer<PlayerDocumentSharedData>>& SharedData() const { return sharedData; }

  engine::Routine FetchDocument();
  void ResetManager() { ResetInitialization(); }
  void Dispose() override { internalData->Clear(); }

 private:
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<library::DataContainer<PlayerDocumentSharedData>> sharedData;
  std::shared_ptr<PlayerDocumentSharedDataInternal> internalData;
};
VYK_TYPE_NAME(PlayerDocumentManager, "VYK.Quillon.PlayerDocumentManager")

}  // namespace vyk::quillon
