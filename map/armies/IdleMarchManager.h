#pragma once
// IdleMarchManager: the player's idle march: the chosen reward and the start and end requests.
//
// Guarantees:
//   - A reward choice that differs from the current one is saved first, under "choice" in the
//     blob "IdleMarch"; a failed save (or no blob store) fails the task and sends nothing.
//   - The start and end tasks fail on an error reply, a connection failure and a time-out.
//   - Given a data centre, it publishes IdleMarchSharedData (IdleMarchSharedDataInternal) at
//     construction and notifies it on each change: the display package of the chosen option (by
//     its name in the game data's display packages; none when the game data lacks it) once the
//     choice is applied, the start time (server clock) when the start request is answered, and a
//     start time of 0 when the end request is answered. A failed request leaves the record as it was.
//
// Main thread only.

#include <memory>
#include <string>

#include "app/runtime/ITaskRunner.h"
#include "app/services/IBlobManager.h"
#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "map/armies/IdleMarchSharedDataInternal.h"
#include "net/startup/IServerTimeManager.h"
#include "logic/actions/IIdleMarchCommands.h"
#include "net/IQuillonServerConnection.h"
#include "binding/context/IModelContextServices.h"

namespace vyk::quillon::army {

class IdleMarchManager final : public IIdleMarchCommands, public IIdleMarchManager {
 public:
  static constexpr const char* BLOB_KEY = "IdleMarch";
  static constexpr const char* CHOICE_KEY = "choice";

  IdleMarchManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
                   std::shared_ptr<library::ITaskRunner> pTaskRunner, std::shared_ptr<IBlobManager> pBlobs,
                   std::shared_ptr<library::IDataCenter> pDataCenter = nullptr, std::shared_ptr<IGameData> pGameData = nullptr,
                   std::shared_ptr<servertime::IServerTimeManager> pServerTime = nullptr);

  std::shared_ptr<library::ITask<void>> SetIdleMarchRewardId(const std::string& pReference) override;
  std::shared_ptr<library::ITask<void>> EndIdleMarch() override;
  // The reward the idle march gives (empty before a choice).
  const std::string& CurrentRewardId() const override { return *currentRewardId; }
  // The published record (null without a data centre).
  std::shared_ptr<IdleMarchSharedDataInternal> SharedData() const { return state ? state->record : nullptr; }

 private:
  // What the request continuations change; they hold it, not the manager.
  struct State {
    std::shared_ptr<IdleMarchSharedDataInternal> record;
    std::shared_ptr<library::DataContainer<IdleMarchSharedData>> container;
    std::shared_ptr<IGameData> gameData;
    void ApplyChoice(const std::string& pReference);
    void SetTimestamp(int64_t pTimestamp);
  };

  std::shared_ptr<network::IQuillonServerConnection> connection;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<IBlobManager> blobs;
  std::shared_ptr<std::string> currentRewardId = std::make_shared<std::string>();
  std::shared_ptr<State> state;
};

}  // namespace vyk::quillon::army
