#pragma once
// SharedScriptingManager: loads the shared script "Ashveld/shared" into a script process of its
// own (with no host commands at all), keeps the module table it returns, and offers the typed
// calls of ISharedScriptingManager.
//
//   InitializeManager     job SHARED_SCRIPTING_READY, routine, flags 0, level 1, after
//                         ASHVELD_ASSET_MANAGER and GAME_DATA_LOADED
//   ResetScriptingManager reset callback, both resets, priority 0
//
// Guarantees:
//   - The job loads the script bundle, starts the shared script and builds the host objects;
//     a shared script that hands back no module table (missing, a runtime error, a non-table
//     return) fails the job with the reason instead of waiting; the module table stays empty.
//   - Every call starts from the default context: the four host objects "GameData",
//     "PlayerData", "Random" and "Probability" (CreateCombatJSON's table holds plain data only).
//   - Every successful combat run stores its report as the latest one in the data centre's
//     CombatSimSharedData and notifies the change; a failed run changes nothing.
//   - Nothing is cached between calls; host objects are rebuilt by every reload.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/bundles/AshveldScriptAssetManager.h"
#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "net/startup/IServerTimeManager.h"
#include "scripting/ScriptingManager.h"
#include "scripting/shared/ISharedPlayerState.h"
#include "scripting/shared/ISharedScriptingManager.h"
#include "scripting/shared/SharedHostObjects.h"

namespace vyk::quillon {

class SharedScriptingManager final : public ScriptingManager, public ISharedScriptingManager, public BaseGameManager {
 public:
  static constexpr const char* JOB_NAME = "SHARED_SCRIPTING_READY";
  static constexpr const char* SHARED_SCRIPT = "Ashveld/shared";

  // The shared process has no commands, not even the common ones.
  class SharedCommandLibrary final : public CommonCommandLibrary {
   public:
    std::vector<std::unique_ptr<CommandBase>> CreateCommandInstances() override { return {}; }
  };

  struct Services {
    std::shared_ptr<library::IDataCenter> dataCenter;
    std::shared_ptr<IGameData> gameData;
    std::shared_ptr<ISharedPlayerState> playerState;
    std::shared_ptr<servertime::IServerTimeManager> serverTimeManager;
    std::function<int64_t()> nowMilliseconds;  // the device clock as Unix milliseconds
  };

  SharedScriptingManager() = default;
  explicit SharedScriptingManager(Services pServices);

  static const std::vector<MethodDeclaration<SharedScriptingManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  // Takes the bound services and registers the declarations.
  void Inject(di::Container& pContainer);

  // The script text source that the game scripting manager uses too.
  using ScriptingManager::Init;
  void Init(std::shared_ptr<AshveldScriptAssetManager> pAssetManager);
  engine::Routine InitializeManager();
  void ResetScriptingManager();

  // ISharedScriptingManager
  bool EvaluateCondition(const std::string& pCondition, const lua::LuaRef& pContext = {}) override;
  bool EvaluateCondition(const std::string& pCondition, ILuaContextInjector& pContext) override;
  std::optional<std::vector<SimMercenary>> RequestUnitAssignment(
      const std::optional<std::vector<SimMercenary>>& pChosenMercenaries = std::nullopt,
      const std::optional<UnitCounts>& pAvailableUnits = std::nullopt) override;
  void RunTests() override;
  engine::Routine ReloadScripts(bool pForceReload = false) override;
  std::shared_ptr<SimCombatReport> RunRandomCombat(const library::ValueDictionaryPtr& pCombatContext = nullptr) override;
  std::shared_ptr<SimCombatReport> RunCombat(const std::vector<SimPlayerArmy>& pAttackers,
                                             const std::vector<SimPlayerArmy>& pDefenders, int32_t pRandomSeed) override;
  std::shared_ptr<SimCombatReport> RunCombat(const library::ValueDictionary& pContext) override;
  std::shared_ptr<SimCombatReport> RunCombat(const std::string& pJsonContext) override;
  std::shared_ptr<SimCombatReport> ResimulateCombat(const library::ValueDictionary& pContext) override;
  std::shared_ptr<SimCombatReport> RunPresetCombat(const std::string& pAttackerRef, const std::string& pDefenderRef,
                                                   double pRandomSeed) override;
  std::optional<std::string> CreateCombatJSON(const std::vector<SimPlayerArmy>& pAttackers,
                                              const std::vector<SimPlayerArmy>& pDefenders, int32_t pRandomSeed,
                                              const library::ValueDictionaryPtr& pOptionalParams = nullptr) override;
  std::optional<double> CalculatePower(const std::vector<SimPlayerArmy>& pPlayerArmies) override;
  std::optional<double> CalculatePlayerPower() override;
  std::shared_ptr<lua::LuaInterpreter> GetActiveScript() override { return script; }
  std::optional<std::vector<data::Obtainable>> GetIdleMarchRewards(int64_t pTime) override;

  std::optional<std::string> RunCombatAndGetJson(const library::ValueDictionary& pBattleParams);
  lua::LuaRef CreateCombatContext(const std::vector<SimPlayerArmy>& pAttackers, const std::vector<SimPlayerArmy>& pDefenders,
                                  int32_t pRandomSeed, bool pAddDefaults = true);
  lua::LuaRef CreateDefaultContext(const lua::LuaRef& pTable = {});
  lua::LuaRef FromJSON(const std::string& pText);
  std::optional<std::string> ToJson(const lua::LuaRef& pValue);

  // The module names of the loaded module table, in load order.
  std::vector<std::string> ModuleNames() const;
  bool IsLoaded() const { return isInitialized; }
  const std::shared_ptr<library::DataContainer<CombatSimSharedData>>& CombatSharedData() const { return combatSharedData; }

 private:
  const lua::LuaRef& Module(const std::string& pName) const;
  // Evaluates the condition set in a default context that pFill completes.
  bool EvaluateConditionIn(const std::string& pCondition, const std::function<void(lua::LuaRef&)>& pFill);
  lua::LuaRef Function(const std::string& pModule, const std::string& pFunction) const;
  std::shared_ptr<SimCombatReport> BuildReport(const lua::LuaRef& pLuaReport, bool pWithTelemetry, bool pRandomCombat,
                                               bool pResimulation = false);
  std::shared_ptr<SimCombatReport> RunCombatOn(const library::ValueDictionary& pContext, bool pResimulation);
  int64_t NowMilliseconds() const;

  Services services;
  di::Container* container = nullptr;
  std::shared_ptr<AshveldScriptAssetManager> assetManager;
  std::shared_ptr<lua::LuaInterpreter> script;
  library::OrderedMap<std::string, lua::LuaRef> sharedLogicByName;
  SharedHostObjects hostObjects;
  std::shared_ptr<library::DataContainer<CombatSimSharedData>> combatSharedData;
  bool dataInitialized = false;
  bool isLoadingScripts = false;
  bool isInitialized = false;
  std::string loadFailure;
};

VYK_TYPE_NAME(SharedScriptingManager, "VYK.Quillon.SharedScriptingManager")

}  // namespace vyk::quillon
