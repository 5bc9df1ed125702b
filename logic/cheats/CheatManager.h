#pragma once
// CheatManager: the developer service. At its start-up job it builds the probability tree
// executor the chance views and the developer screens draw with (the game data's trees, the
// condition evaluator, the default generator); a reset drops it until the job runs again. The
// job also makes the simulated inventory once (through the factory the installer gives); it is
// kept across resets, for the process.
//
//   Start-up job CHEAT_MANAGER_READY: InitializeManager, flags 0, level 2, after
//     BLOB_MANAGER_READY, OBJECTIVES_MANAGER_READY and SHARED_SCRIPTING_READY.
//   Reset callback Reset: both resets, priority 0.
//
// The skill cheat pays one level's cost and buys that level per pass; after each upgrade reply it
// waits (up to 10 s) for the mercenary's push to show the new level, and fails when it does not.
//
// The developer requests exist only in developer builds (VYK_DEBUG): elsewhere every cheat
// fails its task at once.
//
// Main thread only.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "app/runtime/ITask.h"
#include "app/runtime/MulticastDelegate.h"
#include "app/services/IGameData.h"
#include "app/services/IRequiresBlobManager.h"
#include "app/startup/BaseGameManager.h"
#include "core/TypeName.h"
#include "logic/cheats/ICheatManager.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "platform/di/IDisposable.h"

namespace vyk::library {
class IDataCenter;
class IMainLoopUtility;
class ITaskRunner;
}  // namespace vyk::library
namespace vyk::quillon::network {
class IQuillonServerConnection;
}

namespace vyk::quillon {

class IMercenarySkillUpgrades;

class CheatManager final : public BaseGameManager,
                           public ICheatManager,
                           public IRequiresBlobManager,
                           public di::IDisposable {
 public:
  static constexpr const char* JOB_NAME = "CHEAT_MANAGER_READY";

  // The mercenary manager is reached through its skill upgrades; any service may be null (the
  // cheats that need it then fail their task).
  CheatManager(std::shared_ptr<IGameData> pGameData, std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
               std::shared_ptr<library::ITaskRunner> pTaskRunner,
               std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
               std::shared_ptr<IConditionEvaluator> pConditionEvaluator,
               std::shared_ptr<IMercenarySkillUpgrades> pMercenaryManager,
               std::shared_ptr<library::IDataCenter> pDataCenter);

  static const std::vector<MethodDeclaration<CheatManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  void InitializeManager();
  void Reset();
  // True exactly while the start-up job has run (and no reset since).
  bool BlobReady() const override { return IsInitialized(); }
  // Drops the executor (the service ends with the installer).
  void Dispose() override { probabilityTreeExecutor.reset(); }

  void SubscribeOnGrantObtainables(const GrantObtainablesDelegate& pHandler) override { OnGrantObtainables.Subscribe(pHandler); }
  void UnsubscribeOnGrantObtainables(const GrantObtainablesDelegate& pHandler) override {
    OnGrantObtainables.Unsubscribe(pHandler);
  }

  // Through the server connection and the task runner it was made with.
  std::shared_ptr<library::ITask<void>> GrantObtainables(const std::vector<data::Obtainable>& pObtainables) override;
  std::shared_ptr<library::ITask<void>> GrantMercenaryExperience(const std::shared_ptr<SimMercenary>& pSimMerc, int64_t pExp,
                                                                 std::shared_ptr<library::IDummyTask<void>> pDummyTask = nullptr) override;
  std::shared_ptr<library::ITask<void>> UpgradeMercenarySkill(int32_t pMercenaryId, int32_t pSkillId, int32_t pTargetLevel) override;
  // The reference id of the item through which experience is given.
  static int32_t ExperienceItemId();
  static constexpr size_t MAX_QUEUED_EXPERIENCE = 100;

  std::shared_ptr<::vyk::quillon::ProbabilityTreeExecutor> ProbabilityTreeExecutor() const override {
    return probabilityTreeExecutor;
  }

  // Makes the simulated inventory (over the game data) at the first start-up; the mission
  // simulation above this layer supplies it.
  using SimventoryFactory = std::function<std::shared_ptr<ISimventory>()>;
  void SetSimventoryFactory(SimventoryFactory pFactory) { simventoryFactory = std::move(pFactory); }
  // Made at the start-up job; when the game data's types were not there yet, at the first request
  // after it.
  std::shared_ptr<ISimventory> GetSimventory() const override;

 private:
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::shared_ptr<IMercenarySkillUpgrades> mercenaryManager;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<::vyk::quillon::ProbabilityTreeExecutor> probabilityTreeExecutor;
  SimventoryFactory simventoryFactory;
  mutable std::shared_ptr<ISimventory> simventory;
  void MakeSimventory() const;

  struct QueuedExperience {
    std::shared_ptr<SimMercenary> merc;
    int64_t exp = 0;
    std::shared_ptr<library::IDummyTask<void>> dummyTask;
  };
  std::deque<QueuedExperience> experienceQueue;
  library::MulticastDelegate<const std::vector<data::Obtainable>&> OnGrantObtainables;
  // Every cheat's continuations hold the service weakly: a reset or shutdown ends them.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  void UpgradeSkillPass(int32_t pMercenaryId, int32_t pSkillId, int32_t pTargetLevel, int64_t pLevelBefore,
                        const std::shared_ptr<library::IDummyTask<void>>& pResult);
};

VYK_TYPE_NAME(CheatManager, "VYK.Quillon.CheatManager")

}  // namespace vyk::quillon
