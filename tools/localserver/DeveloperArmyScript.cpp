#include "tools/localserver/DeveloperArmyScript.h"

#include <string>
#include <vector>

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;

std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

std::optional<int64_t> Integer(const Json& pRequest, const char* pKey) {
  if (!pRequest.is_object() || !pRequest.contains(pKey) || !pRequest[pKey].is_number_integer()) return std::nullopt;
  return pRequest[pKey].get<int64_t>();
}

Json Units(const Json& pRequest) {
  if (!pRequest.is_object() || !pRequest.contains("units") || !pRequest["units"].is_array()) return Json::array();
  Json units = Json::array();
  for (const Json& platoon : pRequest["units"]) {
    if (platoon.is_object()) units.push_back(platoon);
  }
  return units;
}

int64_t Troops(const Json& pUnits) {
  int64_t total = 0;
  for (const Json& platoon : pUnits) {
    if (platoon.contains("quantity") && platoon["quantity"].is_number_integer()) total += platoon["quantity"].get<int64_t>();
  }
  return total;
}

std::vector<ScriptedAction> Reply(Json pBody) { return {ScriptedAction::Reply(std::move(pBody))}; }

std::vector<ScriptedAction> UnknownArmy(const char* pClass) {
  return Reply({{"$type", Tag("ErrorNetResponse")},
                {"errorCode", DeveloperArmyScript::UNKNOWN_ARMY_CODE},
                {"errorMsg", "UNKNOWN_ARMY"},
                {"clazz", pClass}});
}

}  // namespace

std::optional<DeveloperArmyScript::Army> DeveloperArmyScript::Find(int64_t pArmyId) const {
  std::lock_guard<std::mutex> guard(table->lock);
  auto found = table->armies.find(pArmyId);
  if (found == table->armies.end()) return std::nullopt;
  return found->second;
}

void DeveloperArmyScript::Install(GameProtocol& pProtocol) {
  auto shared = table;
  pProtocol.SetHandler("DebugCreateArmyRequest", [shared](const Json& pRequest) {
    Army army;
    army.userId = Integer(pRequest, "userId").value_or(0);
    army.heroType = static_cast<int32_t>(Integer(pRequest, "heroType").value_or(0));
    army.units = Units(pRequest);
    std::lock_guard<std::mutex> guard(shared->lock);
    const int64_t id = shared->nextId++;
    shared->armies[id] = army;
    return Reply({{"$type", Tag("DebugCreateArmyResponse")}, {"armyId", id}});
  });
  pProtocol.SetHandler("DebugDeleteArmyRequest", [shared](const Json& pRequest) {
    const std::optional<int64_t> id = Integer(pRequest, "armyId");
    std::lock_guard<std::mutex> guard(shared->lock);
    if (!id || shared->armies.erase(*id) == 0) return UnknownArmy("DebugDeleteArmyRequest");
    return Reply({{"$type", Tag("DebugDeleteArmyResponse")}, {"armyId", *id}});
  });
  pProtocol.SetHandler("DebugSetArmyPlatoonsRequest", [shared](const Json& pRequest) {
    const std::optional<int64_t> id = Integer(pRequest, "armyId");
    std::lock_guard<std::mutex> guard(shared->lock);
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
    found->second.heroId = *id * 100;
    return Reply({{"$type", Tag("DebugSetArmyHeroResponse")},
                  {"armyId", *id},
                  {"heroId", found->second.heroId},
                  {"heroType", found->second.heroType}});
  });
  pProtocol.SetHandler("DebugBattleRequest", [shared](const Json& pRequest) {
    const std::optional<int64_t> attackerId = Integer(pRequest, "attackerArmyId");
    const std::optional<int64_t> defenderId = Integer(pRequest, "defenderArmyId");
    std::lock_guard<std::mutex> guard(shared->lock);
    auto attacker = attackerId ? shared->armies.find(*attackerId) : shared->armies.end();
    auto defender = defenderId ? shared->armies.find(*defenderId) : shared->armies.end();
    if (attacker == shared->armies.end() || defender == shared->armies.end()) return UnknownArmy("DebugBattleRequest");
    const int64_t battle = ++shared->battles;
    const bool attackerWins = Troops(attacker->second.units) >= Troops(defender->second.units);
    const Army& victor = attackerWins ? attacker->second : defender->second;
    const Army& loser = attackerWins ? defender->second : attacker->second;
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
