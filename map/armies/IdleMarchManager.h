#pragma once
// IdleMarchManager: the player's idle march: the chosen reward and the start and end requests.
//
// Guarantees:
//   - A reward choice that differs from the current one is saved first, under "choice" in the
//     blob "IdleMarch"; a failed save (or no blob store) fails the task and sends nothing.
//   - The start and end tasks fail on an error reply, a connection failure and a time-out.
//
// Main thread only.

#include <memory>
#include <string>

#include "app/runtime/ITaskRunner.h"
#include "app/services/IBlobManager.h"
#include "logic/actions/IIdleMarchCommands.h"
#include "net/IQuillonServerConnection.h"
#include "binding/context/IModelContextServices.h"

namespace vyk::quillon::army {

class IdleMarchManager final : public IIdleMarchCommands, public IIdleMarchManager {
 public:
  static constexpr const char* BLOB_KEY = "IdleMarch";
  static constexpr const char* CHOICE_KEY = "choice";

  IdleMarchManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
                   std::shared_ptr<library::ITaskRunner> pTaskRunner, std::shared_ptr<IBlobManager> pBlobs);

  std::shared_ptr<library::ITask<void>> SetIdleMarchRewardId(const std::string& pReference) override;
  std::shared_ptr<library::ITask<void>> EndIdleMarch() override;
  // The reward the idle march gives (empty before a choice).
  const std::string& CurrentRewardId() const override { return *currentRewardId; }

 private:
  std::shared_ptr<network::IQuillonServerConnection> connection;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<IBlobManager> blobs;
  std::shared_ptr<std::string> currentRewardId = std::make_shared<std::string>();
};

}  // namespace vyk::quillon::army
