#pragma once
// CombatReport: the client's record of one fought battle, built in one pass from the combat
// module's result table (the scripting bridge's report factory makes one for every run).
//
// Guarantees:
//   - "Inherited" keys of the result follow "__index" tables (ScriptingUtil::GetIncludeMeta),
//     "own" keys do not; numbers become integers by truncation toward zero; an absent number reads
//     as 0.
//   - The display dictionary (ModelContext) gets its keys in this order: the four powers,
//     "battleStart", "LocationCoord", "attackerLeaderId" and "defenseLeaderId" when given,
//     "attacker" (and "localPlayer" from the army step), "defender", the two team colours,
//     "ReportIsShared", "Difficulty", "Victory", "localRewards" (when the rewards name the local
//     player) and "objectives" (when "bounties" is a table).
//   - The local player's experience grants are held to what each owned mercenary can absorb under
//     its level conditions (SimMercenary::AddExp with the conditions, on a copy built from the
//     roster's mercenary); a grant not stopped, or for a mercenary the player does not own, stays.
//   - Without "tileCoord" the "LocationCoord" is the player base's cell (MapPlayerSharedData),
//     the zero point without a published base.
//   - An army table whose own "playerId" is 0 or less gets the npc id written there (the result
//     table is changed) and the army takes it as its player id.
//   - Objective events for the local player ("MatchEndResult" first, with progress 1 and the local
//     victory type in the context's Value key, then the listed events) are raised only once the
//     whole report is built, and only when the options ask for it (a re-simulation of a battle
//     whose events were counted already raises none); each in a step of the objective manager's
//     fluid context, closed also when raising throws.
//   - The report keeps none of its services after it is built.
//   - Result() is null: what the result holds is read into the fields and ModelContext.
//   - A malformed log entry (CombatLogError) or any other error ends the construction: no report
//     exists, nothing was raised, and the bridge keeps the previous report.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/report/CombatLog.h"
#include "combat/report/IObjectiveManager.h"
#include "combat/report/SimCombatPlayerRewards.h"
#include "core/IDataCenter.h"
#include "core/Value.h"
#include "scripting/shared/SharedLogicRecords.h"

namespace vyk::quillon {

class IGameData;
class ITelemetryManager;
class IConditionEvaluator;
class IMercenaryLevelConditions;

class CombatReport final : public SimCombatReport {
 public:
  struct Services {
    std::shared_ptr<const IGameData> gameData;
    std::shared_ptr<library::IDataCenter> dataCenter;
    std::shared_ptr<IObjectiveManager> objectiveManager;  // none: no objective events
    // The level conditions of the experience holding and the armies' level state; none: levels
    // are judged by the progression alone and grants are not held.
    std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  };
  struct Options {
    // False for a re-simulation of a battle whose events were counted already.
    bool raiseObjectiveEvents = true;
    // The telemetry service for the suspect-combat check; none sends nothing.
    std::shared_ptr<ITelemetryManager> telemetry;
  };
  struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
  };

  CombatReport(const lua::LuaRef& pLuaReport, const Inputs& pInputs, const Services& pServices, Options pOptions);

  // The bridge's factory building this report with the services (raising objective events); a
  // run the bridge asks telemetry for gets the telemetry service.
  static Factory MakeFactory(Services pServices, std::shared_ptr<ITelemetryManager> pTelemetry);

  std::vector<SimPlayerArmy> finalAttacker;
  std::vector<SimPlayerArmy> finalDefender;
  std::optional<SimPlayerArmy> localArmy;
  std::optional<Point> tileCoord;
  library::ValueDictionaryPtr modelContext = std::make_shared<library::ValueDictionary>();
  std::map<int64_t, SimCombatPlayerRewards> rewardsByPlayerId;
  std::vector<CombatLog> logs;

  library::ValueDictionaryPtr ModelContext() const override { return modelContext; }
  bool LocalPlayerIsVictor() const { return localPlayerIsVictor; }
  double InitialAttackerPower() const { return initialAttackerPower; }
  double InitialDefenderPower() const { return initialDefenderPower; }
  double FinalAttackerPower() const { return finalAttackerPower; }
  double FinalDefenderPower() const { return finalDefenderPower; }
  int32_t Victor() const { return victor; }
  int32_t VictoryType() const { return victoryType; }
  int64_t BattleStart() const { return battleStart; }
  int32_t RealmId() const { return realmId; }
  int64_t Seed() const { return seed; }
  int32_t LocationType() const { return locationType; }
  int32_t LocationLevel() const { return locationLevel; }

  // Removes every key containing "isplay", "escript" or "Loc", then recurses into dictionaries and
  // lists of dictionaries (bounded in depth).
  static void RecursivelyRemoveDisplayPackages(library::ValueDictionary& pDictionary);
  // Drops, from the last to the first, the entries whose "Display" holds
  // "ExcludeFromCombatRewards" = "TRUE" exactly.
  static void ExcludeFromCombatRewards(library::ValueList& pObtainables);

 private:
  struct PendingEvent {
    std::string name;
    int64_t amount = 0;
    std::optional<std::string> json;
  };
  enum class Side { Attacker, Defender };

  void ReadPowersAndRewards(const lua::LuaRef& pLua);
  void HoldExperience(SimCombatPlayerRewards& pRewards);
  void ReadPlace(const lua::LuaRef& pLua);
  void ReadLeaders(const lua::LuaRef& pLua);
  void ReadArmies(const lua::LuaRef& pLua, Side pSide, library::ValueListPtr pDictionaries);
  void ReadOutcome(const lua::LuaRef& pLua);
  void ReadLocalRewards();
  void ReadObjectiveEvents(const lua::LuaRef& pLua);
  void ReadBounties(const lua::LuaRef& pLua);
  void CheckSuspectCombat();
  void RaiseObjectiveEvents();
  void SetDifficulty(const std::string& pKey, const lua::LuaRef& pTable);

  Services services;
  Options options;
  std::unique_ptr<IMercenaryLevelConditions> levelConditions;  // while the report is built
  int64_t localPlayerId = 0;
  int32_t npcId = 0;
  int64_t attackerLeaderId = 0;
  int64_t defenderLeaderId = 0;
  bool localAmongAttackers = false;
  bool localAmongDefenders = false;
  int32_t localVictoryType = 0;
  std::vector<PendingEvent> pendingEvents;
  bool hasPendingEvents = false;

  bool localPlayerIsVictor = false;
  double initialAttackerPower = 0;
  double initialDefenderPower = 0;
  double finalAttackerPower = 0;
  double finalDefenderPower = 0;
  int32_t victor = 0;
  int32_t victoryType = 0;
  int64_t battleStart = 0;
  int32_t realmId = 0;
  int64_t seed = 0;
  int32_t locationType = 0;
  int32_t locationLevel = 0;
};

}  // namespace vyk::quillon
