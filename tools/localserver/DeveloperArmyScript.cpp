/*
 * Turns developer requests into changes on a table of armies and commanders, and answers each with
 * a single reply. The handlers hold the table through a shared pointer instead of the script
 * object, so they can outlive it, while Find and Commander let a test read the same table from
 * another thread. Fields that are missing or of the wrong type don't throw: small readers turn
 * them into an empty optional, an empty list or zero, and each handler decides whether that is an
 * error.
 */
#include "tools/localserver/DeveloperArmyScript.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;

std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

// An empty optional stands for a body that is no object, an absent key and a value that is no
// integer, such as "5" or 5.0. The contains test must come before the index, because a const json
// may not be indexed by a key it lacks.
std::optional<int64_t> Integer(const Json& pRequest, const char* pKey) {
  if (!pRequest.is_object() || !pRequest.contains(pKey) || !pRequest[pKey].is_number_integer()) return std::nullopt;
  return pRequest[pKey].get<int64_t>();
}

// Only object entries are kept: [{"quantity": 5}, 3, null] becomes a list of one platoon. A
// missing or malformed list is no error but an empty army, so a platoons request without "units"
// clears the army it names.
Json Units(const Json& pRequest) {
  if (!pRequest.is_object() || !pRequest.contains("units") || !pRequest["units"].is_array()) return Json::array();
  Json units = Json::array();
  for (const Json& platoon : pRequest["units"]) {
    if (platoon.is_object()) units.push_back(platoon);
  }
  return units;
}

// A platoon without an integer "quantity" counts as zero, so quantities 10, "5" and 7 add up to
// 17, and an empty army has 0 troops.
int64_t Troops(const Json& pUnits) {
  int64_t total = 0;
  for (const Json& platoon : pUnits) {
    if (platoon.contains("quantity") && platoon["quantity"].is_number_integer()) total += platoon["quantity"].get<int64_t>();
  }
  return total;
}

std::vector<ScriptedAction> Reply(Json pBody) { return {ScriptedAction::Reply(std::move(pBody))}; }

// pClass is the class of the refused request, sent back in "clazz"; "$type" names the error's own
// class.
std::vector<ScriptedAction> UnknownArmy(const char* pClass) {
  return Reply({{"$type", Tag("ErrorNetResponse")},
                {"errorCode", DeveloperArmyScript::UNKNOWN_ARMY_CODE},
                {"errorMsg", "UNKNOWN_ARMY"},
                {"clazz", pClass}});
}

std::vector<ScriptedAction> BadRequest(const char* pClass) {
  return Reply({{"$type", Tag("ErrorNetResponse")},
                {"errorCode", DeveloperArmyScript::BAD_REQUEST_CODE},
                {"errorMsg", "BAD_REQUEST"},
                {"clazz", pClass}});
}

Json Unit(int32_t pId, int32_t pX, int32_t pTeam) {
  return {{"id", pId}, {"unitType", "Infantry"}, {"position", {{"x", pX}, {"y", 0}}}, {"team", pTeam},
          {"containedUnitIds", Json::array()}};
}

// The id doubles as "shipType" and has to equal the "unitType" that Unit writes, which is how a
// unit's row is found by name.
Json Stats(const char* pId, int32_t pHp, int32_t pDamage) {
  return {{"id", pId},
          {"stats",
           {{"shipType", pId}, {"hp", pHp}, {"speed", 1.0}, {"attackDamage", pDamage}, {"attackType", 0},
            {"attackProjectileSpeed", 4.0}, {"attackRange", 1.5}, {"attackCooldown", 1.0}, {"attackPriority", 0},
            {"blockDamageType", 0}, {"blockRange", 0.0}, {"direction", 0}}}};
}

}  // namespace

// The numbers agree with each other: both units fit the 2 x 2 grid one cell apart, within the
// range of 1.5, and the hit's damage of 100 equals the 100 hp, so the destroy event shares tick 20
// with the hit. Projectile 1 links the shot to its hit. Keep the ticks in ascending order and
// change hp and damage together.
Json DeveloperArmyScript::BattleLog() {
  return {{"$type", Tag("BattleLogResponse")},
          {"units", Json::array({Unit(1, 0, 0), Unit(2, 1, 1)})},
          {"gridSize", {{"x", 2}, {"y", 2}}},
          {"tiles", Json::array({Json::array({0.0, 0.0}), Json::array({0.0, 0.0})})},
          {"unitStats", Json::array({Stats("Infantry", 100, 100)})},
          {"events", Json::array({{{"$type", Tag("BattleAcquire")}, {"tick", 1}, {"source", 1}, {"target", 2}},
                                  {{"$type", Tag("BattleProjectileFired")}, {"tick", 10}, {"source", 1}, {"target", 2},
                                   {"projectile", 1}},
                                  {{"$type", Tag("BattleProjectileHit")}, {"tick", 20}, {"source", 1}, {"target", 2},
                                   {"projectile", 1}, {"damage", 100}},
                                  {{"$type", Tag("BattleDestroy")}, {"tick", 20}, {"source", 1}, {"target", 2}},
                                  {{"$type", Tag("BattleComplete")}, {"tick", 30}, {"winner", 0}}})}};
}

std::optional<int32_t> DeveloperArmyScript::Commander(int64_t pUserId) const {
  std::lock_guard<std::mutex> guard(table->lock);
  auto found = table->commanders.find(pUserId);
  if (found == table->commanders.end()) return std::nullopt;
  return found->second;
}

// The copy is made before the guard is released, so the caller's army doesn't change when a later
// request edits or deletes the entry.
std::optional<DeveloperArmyScript::Army> DeveloperArmyScript::Find(int64_t pArmyId) const {
  std::lock_guard<std::mutex> guard(table->lock);
  auto found = table->armies.find(pArmyId);
  if (found == table->armies.end()) return std::nullopt;
  return found->second;
}

void DeveloperArmyScript::Install(GameProtocol& pProtocol) {
  // A local copy of the pointer is captured so that the handlers don't depend on this.
  auto shared = table;
  pProtocol.SetHandler("DebugCreateArmyRequest", [shared](const Json& pRequest) {
    // Filled before the lock is taken, which leaves only the table access under it. The heroId
    // stays 0 even if a heroType is given; only the hero request sets it.
    Army army;
    army.userId = Integer(pRequest, "userId").value_or(0);
    army.heroType = static_cast<int32_t>(Integer(pRequest, "heroType").value_or(0));
    army.units = Units(pRequest);
    std::lock_guard<std::mutex> guard(shared->lock);
    // The counter only grows, so a deleted id is not handed out again: after creating 1 and 2 and
    // deleting 2, the next army is 3.
    const int64_t id = shared->nextId++;
    shared->armies[id] = army;
    return Reply({{"$type", Tag("DebugCreateArmyResponse")}, {"armyId", id}});
  });
  pProtocol.SetHandler("DebugDeleteArmyRequest", [shared](const Json& pRequest) {
    const std::optional<int64_t> id = Integer(pRequest, "armyId");
    std::lock_guard<std::mutex> guard(shared->lock);
    // The id is tested first, since an empty optional can't be dereferenced. Erase returns the
    // number of entries removed, so deleting the same army twice gives the error the second time.
    if (!id || shared->armies.erase(*id) == 0) return UnknownArmy("DebugDeleteArmyRequest");
    return Reply({{"$type", Tag("DebugDeleteArmyResponse")}, {"armyId", *id}});
  });
  pProtocol.SetHandler("DebugSetArmyPlatoonsRequest", [shared](const Json& pRequest) {
    const std::optional<int64_t> id = Integer(pRequest, "armyId");
    std::lock_guard<std::mutex> guard(shared->lock);
    // A missing id and an unknown id both end up as end(), so one check covers them, and past it
    // the id holds a value.
    auto found = id ? shared->armies.find(*id) : shared->armies.end();
    if (found == shared->armies.end()) return UnknownArmy("DebugSetArmyPlatoonsRequest");
    found->second.units = Units(pRequest);
    return Reply({{"$type", Tag("DebugSetArmyPlatoonsResponse")}, {"armyId", *id}});
  });
  pProtocol.SetHandler("DebugSetArmyHeroRequest", [shared](const Json& pRequest) {
    const std::optional<int64_t> id = Integer(pRequest, "armyId");
    std::lock_guard<std::mutex> guard(shared->lock);
    auto found = id ? shared->armies.find(*id) : shared->armies.end();
    if (found == shared->armies.end()) return UnknownArmy("DebugSetArmyHeroRequest");
    found->second.heroType = static_cast<int32_t>(Integer(pRequest, "heroType").value_or(0));
    // Derived from the army id alone: army 3 has hero 300 however often its hero type is changed.
    found->second.heroId = *id * 100;
    return Reply({{"$type", Tag("DebugSetArmyHeroResponse")},
                  {"armyId", *id},
                  {"heroId", found->second.heroId},
                  {"heroType", found->second.heroType}});
  });
  pProtocol.SetHandler("DebugSetArmyCommanderRequest", [shared](const Json& pRequest) {
    const std::optional<int64_t> user = Integer(pRequest, "userId");
    const std::optional<int64_t> type = Integer(pRequest, "commanderType");
    // The range is checked on the 64-bit value, before the cast below could alter it. No army has
    // to exist for the user.
    if (!user || !type || *type < INT32_MIN || *type > INT32_MAX) return BadRequest("DebugSetArmyCommanderRequest");
    std::lock_guard<std::mutex> guard(shared->lock);
    shared->commanders[*user] = static_cast<int32_t>(*type);
    return Reply({{"$type", Tag("DebugSetArmyCommanderResponse")}, {"userId", *user}, {"commanderType", *type}});
  });
  pProtocol.SetHandler("StartBattleRequest", [](const Json&) { return Reply(BattleLog()); });
  pProtocol.SetHandler("DebugBattleRequest", [shared](const Json& pRequest) {
    const std::optional<int64_t> attackerId = Integer(pRequest, "attackerArmyId");
    const std::optional<int64_t> defenderId = Integer(pRequest, "defenderArmyId");
    std::lock_guard<std::mutex> guard(shared->lock);
    auto attacker = attackerId ? shared->armies.find(*attackerId) : shared->armies.end();
    auto defender = defenderId ? shared->armies.find(*defenderId) : shared->armies.end();
    if (attacker == shared->armies.end() || defender == shared->armies.end()) return UnknownArmy("DebugBattleRequest");
    // Counted only once both armies are found, so a refused request uses up no report number; the
    // first report is "debug-battle-1".
    const int64_t battle = ++shared->battles;
    const bool attackerWins = Troops(attacker->second.units) >= Troops(defender->second.units);
    // These references point into the map and hold only while the lock is held, which lasts until
    // the reply is built. The battle changes neither army.
    const Army& victor = attackerWins ? attacker->second : defender->second;
    const Army& loser = attackerWins ? defender->second : attacker->second;
    // The timestamp comes from the battle count, not a clock, so runs repeat: each report is 1000
    // later than the one before. The loser's powerDelta is its whole troop count, so 30 troops
    // give -30.
    return Reply({{"$type", Tag("DebugBattleResponse")},
                  {"battleReport",
                   {{"reportId", "debug-battle-" + std::to_string(battle)},
                    {"timestamp", 1767225600000 + battle * 1000},
                    {"ownerId", attacker->second.userId},
                    {"attackerId", attacker->second.userId},
                    {"victor", {{"playerData", {{"id", victor.userId}}}, {"powerDelta", 0}}},
                    {"loser", {{"playerData", {{"id", loser.userId}}}, {"powerDelta", -Troops(loser.units)}}}}}});
  });
}

}  // namespace vyk::localserver
