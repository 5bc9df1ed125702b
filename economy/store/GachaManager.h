#pragma once
// GachaManager: paid random draws. The server draws from the gacha's reward tree and owns every
// amount; this sends the gacha's reference, reports the objective event "Gacha" (name, reward
// and, when the table has the gacha, its costs) and hands back the obtainables won.
//
//   - RunGacha: an error reply, a reply of another type, a time-out or a lost connection fail
//     the task; a reply without "Items" yields an empty list (and still reports the event).
//   - The objective context is stepped up for the report and down again, also when the report
//     throws (the failure then fails the task).
//   - Dispose forgets the connection: later draws fail at once.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ITask.h"
#include "app/runtime/ITaskRunner.h"
#include "app/services/IGameData.h"
#include "core/TypeName.h"
#include "logic/conditions/IObjectiveManager.h"
#include "net/IQuillonServerConnection.h"
#include "platform/di/IDisposable.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

class IGachaManager {
 public:
  using DrawTask = library::ITask<std::shared_ptr<const std::vector<data::Obtainable>>>;
  virtual ~IGachaManager() = default;
  virtual std::shared_ptr<DrawTask> RunGacha(const std::string& pGachaNameId) = 0;
};

class GachaManager final : public IGachaManager, public di::IDisposable {
 public:
  static constexpr const char* GACHA_EVENT = "Gacha";

  GachaManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
               std::shared_ptr<IObjectiveManager> pObjectiveManager, std::shared_ptr<IGameData> pGameData,
               std::shared_ptr<library::ITaskRunner> pTaskRunner);

  std::shared_ptr<DrawTask> RunGacha(const std::string& pGachaNameId) override;
  void Dispose() override { connection.reset(); }

 private:
  static void Report(IObjectiveManager* pObjectives, const IGameData* pGameData, const std::string& pGachaNameId,
                     const std::vector<data::Obtainable>& pRewards);

  std::shared_ptr<network::IQuillonServerConnection> connection;
  std::shared_ptr<IObjectiveManager> objectiveManager;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::ITaskRunner> taskRunner;
};
VYK_TYPE_NAME(GachaManager, "VYK.Quillon.GachaManager")

}  // namespace vyk::quillon
