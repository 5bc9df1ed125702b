/*
 * Loads one shared Lua script, keeps the modules it returns by name, and turns typed C++ calls
 * into calls on those modules. Inject fills the services, Init hands them to the base manager and
 * sets up the shared report record, and InitializeManager then loads the script; the later calls
 * depend on what ReloadScripts stored: the interpreter, the module map and the host objects. A
 * typical call looks up its function, builds a context table with the four host objects, adds its
 * own inputs and converts the Lua result. Calls that yield a combat report pass through
 * BuildReport, which also publishes it as the latest one. A Lua error mostly becomes an empty
 * answer, while an unknown module name usually throws.
 */
#include "scripting/shared/SharedScriptingManager.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <string_view>

#include "core/SaturatingCast.h"
#include "log/Debug.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "scripting/ScriptingUtil.h"
#include "scripting/shared/LuaDataExtensions.h"

namespace vyk::quillon {

namespace {

using lua::LuaRef;

// The platform's default date-and-time text (invariant).
std::string DateTimeText(std::chrono::system_clock::time_point pTime) {
  // Cut to whole seconds first, so the text has no fractional part: 1,500 ms after the epoch gives
  // "01/01/1970 00:00:01".
  const auto seconds = std::chrono::time_point_cast<std::chrono::seconds>(pTime);
  return fmt::format("{:%m/%d/%Y %H:%M:%S}", seconds);
}

// Readers of a call's result on the stack.
bool ReadsTrueAt(lua_State* L, int pIndex) {
  // Stricter than Lua's own truth test: the number 0 reads as false here, and so does a string or
  // a table, which Lua itself would count as true.
  if (lua_type(L, pIndex) == LUA_TBOOLEAN) return lua_toboolean(L, pIndex) != 0;
  return lua_type(L, pIndex) == LUA_TNUMBER && lua_tonumber(L, pIndex) != 0;
}
std::optional<double> NumberAt(lua_State* L, int pIndex) {
  // The type is checked first because lua_tonumber would also convert a numeric string and would
  // answer 0 for other values. Here the string "12" gives no number, so a real 0 stays distinct
  // from a missing result.
  if (lua_type(L, pIndex) != LUA_TNUMBER) return std::nullopt;
  return lua_tonumber(L, pIndex);
}

constexpr std::string_view CONDITION_LOG_FILTER = "Scripting";
// The most problems of one evaluation written to the log.
constexpr int64_t MAX_LOGGED_CONDITION_PROBLEMS = 32;

// Writes the problems the condition module listed for its last evaluation (conditions it could
// not read, which it counted as failed) to the error log.
void LogConditionProblems(const LuaRef& pModule) {
  const LuaRef problems = pModule.RawGet("lastProblems");
  // Caps the output so that one bad evaluation cannot flood the log: with 40 listed problems, the
  // first 32 are written. Lua lists start at 1, hence the loop bounds below, and an entry that
  // gives no text is skipped.
  const int64_t count = std::min(problems.ListLength(), MAX_LOGGED_CONDITION_PROBLEMS);
  for (int64_t i = 1; i <= count; ++i) {
    if (const auto text = problems.RawGet(static_cast<double>(i)).AsString()) Debug::LogError(CONDITION_LOG_FILTER, *text);
  }
}


}  // namespace

void SimCombatReport::SetFactory(Factory pFactory) { FactorySlot() = std::move(pFactory); }

SimCombatReport::Factory& SimCombatReport::FactorySlot() {
  // A function-local static is built on first use, so a factory can be registered during static
  // initialization of another source file without depending on initialization order.
  static Factory factory;
  return factory;
}

std::shared_ptr<SimCombatReport> SimCombatReport::Create(const LuaRef& pLuaReport, const Inputs& pInputs) {
  // A registered factory has the last word: even a null answer from it is returned, with no
  // fallback to the minimal report. BuildReport therefore checks for null before publishing.
  if (const Factory& factory = FactorySlot()) return factory(pLuaReport, pInputs);
  return std::make_shared<SimCombatReport>(ScriptingUtil::ToModelViewFormat(pLuaReport), pInputs);
}

SharedScriptingManager::SharedScriptingManager(Services pServices) : services(std::move(pServices)) {}

const std::vector<MethodDeclaration<SharedScriptingManager>>& SharedScriptingManager::StartupMethods() {
  // Built once and shared by all instances. Each row fills either the initializing or the
  // resetting attribute and leaves the other one empty.
  static const std::vector<MethodDeclaration<SharedScriptingManager>> table = {
      {"InitializeManager", &SharedScriptingManager::InitializeManager,
       InitializingMethodAttribute(JOB_NAME, InitializingFlag::Nothing, 1, {"ASHVELD_ASSET_MANAGER", "GAME_DATA_LOADED"}),
       std::nullopt},
      {"ResetScriptingManager", &SharedScriptingManager::ResetScriptingManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void SharedScriptingManager::Inject(di::Container& pContainer) {
  // Services given to the constructor win; the container only fills the ones still empty. A
  // service that cannot be resolved stays null, and the calls below test for that or take a
  // fallback.
  if (!services.dataCenter) services.dataCenter = pContainer.TryResolve<library::IDataCenter>();
  if (!services.gameData) services.gameData = pContainer.TryResolve<IGameData>();
  if (!services.playerState) services.playerState = pContainer.TryResolve<ISharedPlayerState>();
  if (!services.serverTimeManager) services.serverTimeManager = pContainer.TryResolve<servertime::IServerTimeManager>();
  // Kept as a plain pointer, not owned. Init passes it on and the condition look-up of the
  // probability draws uses it later, so the container must outlive those uses.
  container = &pContainer;
  BaseGameManager::Inject(pContainer);
}

void SharedScriptingManager::Init(std::shared_ptr<AshveldScriptAssetManager> pAssetManager) {
  // Copied before the parameter is moved into the base call on the next line; InitializeManager
  // needs its own reference.
  assetManager = pAssetManager;
  ScriptingManager::Init(std::make_shared<SharedCommandLibrary>(), std::move(pAssetManager), container);
  const std::string key(library::TypeNameOf<CombatSimSharedData>());
  if (services.dataCenter) {
    combatSharedData = services.dataCenter->CreateDataContainer<CombatSimSharedData>(key, std::make_shared<CombatSimSharedData>());
  }
  // Without a data centre, or when it gives no container, a private one takes its place, so the
  // latest report is still recorded.
  if (!combatSharedData) {
    combatSharedData = std::make_shared<library::DataContainer<CombatSimSharedData>>(std::make_shared<CombatSimSharedData>(), key);
  }
}

int64_t SharedScriptingManager::NowMilliseconds() const {
  // An injected clock replaces the system clock for the battleStart values, which lets a caller
  // fix them. The start-time text of a random combat does not use it.
  if (services.nowMilliseconds) return services.nowMilliseconds();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// --- loading ------------------------------------------------------------------------------------

engine::Routine SharedScriptingManager::InitializeManager() {
  if (isInitialized) co_return;
  if (assetManager) co_await assetManager->Initialize();
  // The flag below is set only once this has finished. If the load throws, the manager stays
  // uninitialized and a later call tries again.
  co_await ReloadScripts(false);
  isInitialized = true;
  FinishInitialization();
}

void SharedScriptingManager::ResetScriptingManager() {
  StopAllScriptProcesses();
  // Both flags have to drop: isInitialized would make InitializeManager return at once, and
  // dataInitialized would make ReloadScripts(false) skip the load.
  isInitialized = false;
  dataInitialized = false;
  ResetInitialization();
}

engine::Routine SharedScriptingManager::ReloadScripts(bool pForceReload) {
  if (!dataInitialized || pForceReload) {
    dataInitialized = true;
    // Stays true until the callback below has stored the modules. Finding it still true after
    // StartScriptProcess returns is how a failed load is recognized.
    isLoadingScripts = true;
    loadFailure.clear();
    // The old process and its modules go before the new one starts, so a failed reload leaves no
    // stale module to be called by mistake.
    StopScriptProcess(SHARED_SCRIPT);
    sharedLogicByName.clear();
    auto process = StartScriptProcess(SHARED_SCRIPT, nullptr, [this](const LuaRef& pModules) {
      // Leaves isLoadingScripts true on purpose: the check after the start then throws with this
      // more exact message instead of the general one.
      if (!pModules.IsTable()) {
        loadFailure = "the shared script \"" + std::string(SHARED_SCRIPT) + "\" returned no module table";
        return;
      }
      pModules.ForEach([&](const LuaRef& pKey, const LuaRef& pModule) {
        if (auto name = pKey.AsString()) sharedLogicByName.insert_or_assign(*name, pModule);
      });
      isLoadingScripts = false;
    });
    script = process ? process->ScriptInstance() : nullptr;
    if (isLoadingScripts) {
      // The shared process has no asynchronous commands: a chunk that has not handed back its
      // modules by now failed (a runtime error, a non-table return, no script) and never will.
      isLoadingScripts = false;
      // Cleared again so that the next call retries the load even without pForceReload.
      dataInitialized = false;
      if (loadFailure.empty()) {
        loadFailure = "the shared script \"" + std::string(SHARED_SCRIPT) + "\" did not hand back its module table";
      }
      throw SharedLogicError(loadFailure);
    }
  }
  while (isLoadingScripts) co_await engine::WaitForNextFrame{};
  if (script) {
    // The evaluator holds this manager: looked up at each draw, never kept.
    di::Container* owner = container;
    hostObjects = SharedHostObjects::Build(*script, services.gameData, services.playerState,
                                           [owner]() -> std::shared_ptr<IConditionEvaluator> {
                                             return owner != nullptr ? owner->TryResolve<IConditionEvaluator>()
                                                                         : nullptr;
                                           });
  }
}

std::vector<std::string> SharedScriptingManager::ModuleNames() const {
  std::vector<std::string> names;
  for (const auto& [name, module] : sharedLogicByName) names.push_back(name);
  return names;
}

// The reference points into the module map and ends with the next reload, which clears that map.
// Hold it only for the length of one call.
const LuaRef& SharedScriptingManager::Module(const std::string& pName) const {
  auto found = sharedLogicByName.find(pName);
  if (found == sharedLogicByName.end()) throw SharedLogicError("The shared logic has no module \"" + pName + "\".");
  return found->second;
}

LuaRef SharedScriptingManager::Function(const std::string& pModule, const std::string& pFunction) const {
  // Only the module name is checked here. A function the module lacks is not reported at this
  // point but shows up when the result is called.
  return Module(pModule).RawGet(pFunction);
}

// --- contexts -----------------------------------------------------------------------------------

LuaRef SharedScriptingManager::CreateDefaultContext(const LuaRef& pTable) {
  if (!script) throw SharedLogicError("The shared logic is not loaded.");
  // A table passed in is filled in place and returned, not copied, and entries under the four host
  // names are overwritten. Anything else, such as a default LuaRef, gives a new table.
  LuaRef context = pTable.IsTable() ? pTable : script->NewTable();
  context.RawSet("GameData", hostObjects.gameDataLua);
  context.RawSet("PlayerData", hostObjects.playerDataLua);
  context.RawSet("Random", hostObjects.randomLua);
  context.RawSet("Probability", hostObjects.probabilityLua);
  return context;
}

LuaRef SharedScriptingManager::CreateCombatContext(const std::vector<SimPlayerArmy>& pAttackers,
                                                   const std::vector<SimPlayerArmy>& pDefenders, int32_t pRandomSeed,
                                                   bool pAddDefaults) {
  if (!script) throw SharedLogicError("The shared logic is not loaded.");
  // Guards the front() calls below, which are undefined on an empty vector. The exception is not a
  // Lua error, so the handlers of the calling methods let it through to their caller instead of
  // answering null.
  if (pAttackers.empty() || pDefenders.empty()) {
    throw std::invalid_argument("A combat needs at least one attacking and one defending army.");
  }
  // CreateCombatJSON asks for no defaults: its context is turned into text, so it should hold
  // plain data and not the host user data.
  LuaRef context = pAddDefaults ? CreateDefaultContext() : script->NewTable();
  context.RawSet("attacker", LuaDataExtensions::ToLua(pAttackers, *script));
  context.RawSet("defender", LuaDataExtensions::ToLua(pDefenders, *script));
  context.RawSet("seed", pRandomSeed);
  // Lua numbers here are doubles, which hold whole numbers exactly up to 2^53; a present-day time
  // of about 1.7 trillion milliseconds is far below that.
  context.RawSet("battleStart", static_cast<double>(NowMilliseconds()));
  // The first army of each list is taken as its leader, so the order of the vectors matters.
  context.RawSet("attackerLeaderId", static_cast<double>(pAttackers.front().playerId));
  context.RawSet("defenseLeaderId", static_cast<double>(pDefenders.front().playerId));
  return context;
}

// --- combat -------------------------------------------------------------------------------------

std::shared_ptr<SimCombatReport> SharedScriptingManager::BuildReport(const LuaRef& pLuaReport, bool pWithTelemetry,
                                                                     bool pRandomCombat, bool pResimulation) {
  if (!pLuaReport.IsTable()) throw SharedLogicError("The combat module returned no report table.");
  SimCombatReport::Inputs inputs;
  inputs.withTelemetry = pWithTelemetry;
  inputs.resimulation = pResimulation;
  if (pRandomCombat) {
    LuaRef tile = script->NewTable();
    tile.RawSet("x", 0);
    tile.RawSet("y", 0);
    // Written into the Lua table itself and before Create, so the factory sees the coordinate when
    // it reads the report.
    pLuaReport.RawSet("tileCoord", tile);
    inputs.startTimeText = DateTimeText(std::chrono::system_clock::now());
  } else {
    // A missing or non-numeric battleStart counts as 0, which without a time manager reads as
    // "01/01/1970 00:00:00". The cast saturates because converting an out-of-range double to an
    // integer directly is undefined.
    const int64_t serverMs = library::SaturatingCast<int64_t>(pLuaReport.RawGet("battleStart").AsNumber().value_or(0));
    const auto clientTime = services.serverTimeManager
                                ? services.serverTimeManager->GetClientTimeFromServerEpoch(serverMs)
                                : std::chrono::system_clock::time_point(std::chrono::milliseconds(serverMs));
    inputs.startTimeText = DateTimeText(clientTime);
  }
  auto report = SimCombatReport::Create(pLuaReport, inputs);
  // A factory may answer null; the previous report then stays in place and nobody is notified.
  if (report && combatSharedData && combatSharedData->Data()) {
    // The record is updated before the notification, so listeners that read it in response find
    // the new report.
    combatSharedData->Data()->RefreshCombatReport(report);
    combatSharedData->NotifyChange();
  }
  return report;
}

std::shared_ptr<SimCombatReport> SharedScriptingManager::RunCombat(const library::ValueDictionary& pContext) {
  return RunCombatOn(pContext, false);
}

std::shared_ptr<SimCombatReport> SharedScriptingManager::ResimulateCombat(const library::ValueDictionary& pContext) {
  return RunCombatOn(pContext, true);
}

std::shared_ptr<SimCombatReport> SharedScriptingManager::RunCombatOn(const library::ValueDictionary& pContext,
                                                                     bool pResimulation) {
  // Looked up outside the try, so an unknown module reaches the caller, while a Lua error during
  // the run gives null. Before the first load the module map is empty, so this also throws ahead
  // of the uses of script below. The other combat calls follow the same pattern.
  const LuaRef simulate = Function("Combat", "Simulate");
  try {
    LuaRef context = CreateDefaultContext(LuaDataExtensions::ToLua(pContext, *script));
    // Set after the caller's values are in, so it replaces a generateCombatLog entry of theirs.
    context.RawSet("generateCombatLog", true);
    return BuildReport(script->Call(simulate, context), true, false, pResimulation);
  } catch (const lua::LuaScriptError&) {
    return nullptr;
  }
}

std::shared_ptr<SimCombatReport> SharedScriptingManager::RunCombat(const std::string& pJsonContext) {
  const LuaRef simulate = Function("Combat", "SimulateFromJson");
  try {
    LuaRef context = CreateDefaultContext();
    // The text is not parsed on this side; it travels as one string and SimulateFromJson receives
    // it unchanged.
    context.RawSet("json", pJsonContext);
    context.RawSet("generateCombatLog", true);
    return BuildReport(script->Call(simulate, context), true, false);
  } catch (const lua::LuaScriptError&) {
    return nullptr;
  }
}

std::shared_ptr<SimCombatReport> SharedScriptingManager::RunCombat(const std::vector<SimPlayerArmy>& pAttackers,
                                                                   const std::vector<SimPlayerArmy>& pDefenders,
                                                                   int32_t pRandomSeed) {
  const LuaRef simulate = Function("Combat", "Simulate");
  try {
    LuaRef context = CreateCombatContext(pAttackers, pDefenders, pRandomSeed, true);
    context.RawSet("generateCombatLog", true);
    // The combat log is requested from the script, yet the report is marked as being without
    // telemetry; the two settings are independent.
    return BuildReport(script->Call(simulate, context), false, false);
  } catch (const lua::LuaScriptError&) {
    return nullptr;
  }
}

std::shared_ptr<SimCombatReport> SharedScriptingManager::RunPresetCombat(const std::string& pAttackerRef,
                                                                         const std::string& pDefenderRef, double pRandomSeed) {
  const LuaRef simulate = Function("CombatPreset", "SimulatePreset");
  try {
    LuaRef context = CreateDefaultContext();
    context.RawSet("attackerReference", pAttackerRef);
    context.RawSet("defenderReference", pDefenderRef);
    context.RawSet("seed", pRandomSeed);
    context.RawSet("generateCombatLog", true);
    // CreateDefaultContext adds no start time, unlike CreateCombatContext, so it is set here.
    // BuildReport later reads battleStart from the result table, not from this context.
    context.RawSet("battleStart", static_cast<double>(NowMilliseconds()));
    return BuildReport(script->Call(simulate, context), false, false);
  } catch (const lua::LuaScriptError&) {
    return nullptr;
  }
}

std::shared_ptr<SimCombatReport> SharedScriptingManager::RunRandomCombat(const library::ValueDictionaryPtr& pCombatContext) {
  const LuaRef random = Function("SharedLogicTests", "RandomCombat");
  try {
    LuaRef given;
    if (pCombatContext) {
      given = LuaDataExtensions::ToLua(*pCombatContext, *script);
      given.RawSet("GameData", hostObjects.gameDataLua);
    }
    // With no combat context given is still an empty LuaRef, and CreateDefaultContext then starts
    // from a new table.
    LuaRef context = CreateDefaultContext(given);
    context.RawSet("generateCombatLog", true);
    context.RawSet("battleStart", static_cast<double>(NowMilliseconds()));
    // The last argument selects the random branch of BuildReport: the report gets the tile (0, 0)
    // and its start text comes from the system clock, not from battleStart.
    return BuildReport(script->Call(random, context), false, true);
  } catch (const lua::LuaScriptError&) {
    return nullptr;
  }
}

std::optional<std::string> SharedScriptingManager::CreateCombatJSON(const std::vector<SimPlayerArmy>& pAttackers,
                                                                    const std::vector<SimPlayerArmy>& pDefenders,
                                                                    int32_t pRandomSeed,
                                                                    const library::ValueDictionaryPtr& pOptionalParams) {
  const LuaRef stringify = Function("json", "stringify");
  try {
    LuaRef context = CreateCombatContext(pAttackers, pDefenders, pRandomSeed, false);
    // Nested under a key of its own, so a parameter named "seed" or "attacker" cannot overwrite
    // the combat's own entries.
    if (pOptionalParams) context.RawSet("optional", LuaDataExtensions::ToLua(*pOptionalParams, *script));
    return script->Call(stringify, context).AsString();
  } catch (const lua::LuaScriptError&) {
    return std::nullopt;
  }
}

std::optional<std::string> SharedScriptingManager::RunCombatAndGetJson(const library::ValueDictionary& pBattleParams) {
  const LuaRef simulate = Function("Combat", "Simulate");
  try {
    LuaRef context = CreateDefaultContext(LuaDataExtensions::ToLua(pBattleParams, *script));
    context.RawSet("generateCombatLog", true);
    // Goes around BuildReport: no report object is made, and the shared record of the latest
    // combat stays as it was.
    return ToJson(script->Call(simulate, context));
  } catch (const lua::LuaScriptError&) {
    return std::nullopt;
  }
}

std::optional<std::string> SharedScriptingManager::ToJson(const LuaRef& pValue) {
  const LuaRef result = script->Call(Function("json", "stringify"), pValue);
  // A text result is put between double quotes as it stands, whereas CreateCombatJSON returns the
  // module's text bare. Results that are not text fall back to their display form.
  if (auto text = result.AsString()) return "\"" + *text + "\"";
  return result.ToDisplayText();
}

// Nothing is caught here, so a Lua error raised by the parser reaches the caller.
LuaRef SharedScriptingManager::FromJSON(const std::string& pText) { return script->Call(Function("json", "parse"), pText); }

// --- power, conditions, assignment, rewards -----------------------------------------------------

std::optional<double> SharedScriptingManager::CalculatePower(const std::vector<SimPlayerArmy>& pPlayerArmies) {
  const LuaRef& module = Module("PowerCalculator");
  try {
    LuaRef context = CreateDefaultContext();
    context.RawSet("PlayerArmies", LuaDataExtensions::ToLua(pPlayerArmies, *script));
    // NumberAt reads the result directly from the Lua stack. A result that is not a number gives
    // an empty answer, just as a Lua error does.
    return script->CallField(module, "GetPlayerArmiesPower", &NumberAt, context);
  } catch (const lua::LuaScriptError&) {
    return std::nullopt;
  }
}

std::optional<double> SharedScriptingManager::CalculatePlayerPower() {
  const LuaRef function = Function("PowerCalculator", "GetPlayerLuaPower");
  try {
    LuaRef context = CreateDefaultContext();
    constexpr int32_t UNIT_TYPE = 7;
    UnitCounts units;
    if (services.playerState) {
      units = services.playerState->GetAssignedObtainablesForType(UNIT_TYPE);
      // Adds held units to the assigned ones by subtype: 10 assigned and 5 held give 15. A subtype
      // that is only held starts from the zero that operator[] inserts. Without a player state the
      // script still receives an empty table.
      for (const auto& held : services.playerState->GetObtainablesForType(UNIT_TYPE)) units[held.SubType] += held.Amount;
    }
    context.RawSet("availableUnits", LuaDataExtensions::ToLua(units, *script));
    return script->Call(function, context).AsNumber();
  } catch (const lua::LuaScriptError&) {
    return std::nullopt;
  }
}

bool SharedScriptingManager::EvaluateConditionIn(const std::string& pCondition,
                                                 const std::function<void(LuaRef&)>& pFill) {
  // An absent condition holds, and this is decided before the scripts are looked at, so it is true
  // even while nothing is loaded.
  if (pCondition.empty()) return true;
  // Tested up front because Module would throw; a condition that cannot be checked simply fails.
  if (!sharedLogicByName.contains("ConditionSystem") || !script) return false;
  try {
    LuaRef context = CreateDefaultContext();
    // Runs after the defaults are set, so the caller's entries can replace a host object of the
    // same name.
    pFill(context);
    const LuaRef& module = Module("ConditionSystem");
    const bool holds = script->CallField(module, "evaluate", &ReadsTrueAt, pCondition, context);
    // Must directly follow the call, since the list describes only the module's last evaluation.
    // If the call itself throws, this is skipped and the handler logs the failure instead.
    LogConditionProblems(module);
    return holds;
  } catch (const lua::LuaScriptError& failure) {
    Debug::LogError(CONDITION_LOG_FILTER,
                    fmt::format("The condition \"{}\" could not be evaluated and fails: {}", pCondition, failure.what()));
    return false;
  }
}

bool SharedScriptingManager::EvaluateCondition(const std::string& pCondition, const LuaRef& pContext) {
  return EvaluateConditionIn(pCondition, [&](LuaRef& pInto) {
    if (pContext.IsTable()) {
      // The entries are copied into a fresh context, so the caller's own table does not gain the
      // host objects.
      pContext.ForEach([&](const LuaRef& pKey, const LuaRef& pValue) { pInto.RawSet(pKey, pValue); });
    }
  });
}

bool SharedScriptingManager::EvaluateCondition(const std::string& pCondition, ILuaContextInjector& pContext) {
  return EvaluateConditionIn(pCondition, [&](LuaRef& pInto) { pContext.InjectCurrentContext(pInto, *script); });
}

std::optional<std::vector<SimMercenary>> SharedScriptingManager::RequestUnitAssignment(
    const std::optional<std::vector<SimMercenary>>& pChosenMercenaries, const std::optional<UnitCounts>& pAvailableUnits) {
  // Unlike the combat calls, a missing module gives an empty answer here and does not throw.
  if (!sharedLogicByName.contains("requestUnitAssignment") || !script) return std::nullopt;
  try {
    LuaRef context = CreateDefaultContext();
    // An absent list leaves the key unset, while an empty one is passed as an empty table, so the
    // script can tell "not given" from "none". The same holds for availableUnits.
    if (pChosenMercenaries) context.RawSet("chosenMercenaries", LuaDataExtensions::ToLua(*pChosenMercenaries, *script));
    if (pAvailableUnits) context.RawSet("availableUnits", LuaDataExtensions::ToLua(*pAvailableUnits, *script));
    context.RawSet("ignoreTurret", true);
    return LuaDataUtil::ToSimMercenaries(script->Call(Function("requestUnitAssignment", "request"), context));
  } catch (const lua::LuaScriptError&) {
    return std::nullopt;
  }
}

std::optional<std::vector<data::Obtainable>> SharedScriptingManager::GetIdleMarchRewards(int64_t pTime) {
  const LuaRef function = Function("IdleMarch", "GetRewards");
  try {
    LuaRef context = CreateDefaultContext();
    // pTime goes to the script under this key as it is, so it has to be a number of seconds, not
    // milliseconds.
    context.RawSet("totalSecondsIdleMarch", static_cast<double>(pTime));
    return ScriptingUtil::ConvertToObtainables(script->Call(function, context));
  } catch (const lua::LuaScriptError&) {
    return std::nullopt;
  }
}

void SharedScriptingManager::RunTests() {
  // Outside the try, so a script set without the test module is reported to the caller, although
  // errors of the tests themselves are swallowed.
  const LuaRef function = Function("SharedLogicTests", "Run");
  try {
    script->Call(function, CreateDefaultContext());
  } catch (const lua::LuaScriptError&) {
    // Ignored: the tests report through their own results.
  }
}

}  // namespace vyk::quillon
