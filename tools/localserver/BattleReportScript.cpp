/*
 * Serves battle reports from a fixed set of sample battles, looked up by the report id in the
 * request. The handler asks SampleContext for the battle and wraps it in a reply, or answers an
 * error when there is none. The small builders above it keep the JSON shape of armies and
 * mercenaries the same in all samples. Nothing is stored between requests, so the same id gives
 * the same report each time.
 */
#include "tools/localserver/BattleReportScript.h"

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;

std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

// pSkills maps a skill id, as a string key, to its level; the default is an empty object, so the
// member is present even without skills.
Json Mercenary(int32_t pId, int32_t pLevel, int32_t pTroopType, int64_t pTroops, int32_t pSlot,
               Json pSkills = Json::object()) {
  return {{"mercenary", {{"id", pId}, {"level", pLevel}, {"xp", 0}, {"assignment", 0}, {"skills", std::move(pSkills)}}},
          {"troopType", pTroopType},
          {"troopCount", pTroops},
          {"slot", pSlot}};
}

Json Army(int64_t pPlayerId, Json pMercenaries) {
  return {{"playerId", pPlayerId}, {"mercenaries", std::move(pMercenaries)}, {"boosts", Json::array()}};
}

// The sample world's ranged unit "Lancer" (its id is the reference's hash): the raid's defenders
// fire projectiles in its replay.
constexpr int32_t SAMPLE_RANGED_UNIT = -1734702929;
// The sample world's skill "Firestorm" (the id is the reference's hash), which the raid's
// attacker (the sample world's mercenary 5) owns: it casts it at level 1, so its replay shows the
// skill's effect flying to the defender and plays the skill's own attack sound.
constexpr const char* SAMPLE_SKILL_ID = "-1130868098";

}  // namespace

// Keep this list in step with the branches of SampleContext: an id listed here without a branch
// there would be answered with the error.
std::vector<std::string> BattleReportScript::SampleIds() { return {"sample-raid", "sample-defense", "sample-outpost"}; }

std::optional<Json> BattleReportScript::SampleContext(const std::string& pReportId) {
  if (pReportId == "sample-raid") {
    // The explicit Json::array calls matter, since nlohmann turns a braced list of string-first
    // pairs into an object. The skills argument relies on just that to become an object with one
    // key.
    return Json{{"seed", 7},
                {"battleStart", 1767225600000},
                {"attackerLeaderId", 1001},
                {"defenseLeaderId", 2002},
                {"attacker", Json::array({Army(1001, Json::array({Mercenary(5, 3, 1, 120, 0, Json{{SAMPLE_SKILL_ID, 1}})}))})},
                {"defender", Json::array({Army(2002, Json::array({Mercenary(6, 2, SAMPLE_RANGED_UNIT, 80, 0)}))})}};
  }
  if (pReportId == "sample-outpost") {
    // The one sample with a tileCoord. Its attacker is the raid's without the skill, and its
    // defender stands in slot 2.
    return Json{{"seed", 5},
                {"battleStart", 1767232800000},
                {"attackerLeaderId", 1001},
                {"defenseLeaderId", 2002},
                {"tileCoord", {{"x", 12}, {"y", 34}}},
                {"attacker", Json::array({Army(1001, Json::array({Mercenary(5, 3, 1, 120, 0)}))})},
                {"defender", Json::array({Army(2002, Json::array({Mercenary(6, 2, 1, 60, 2)}))})}};
  }
  if (pReportId == "sample-defense") {
    // Here player 1001 defends, with two mercenaries in slots 0 and 1, against an attacker whose
    // id is 0. Mercenary 6 fights on both sides, at level 4 and level 1.
    return Json{{"seed", 11},
                {"battleStart", 1767229200000},
                {"attackerLeaderId", 0},
                {"defenseLeaderId", 1001},
                {"attacker", Json::array({Army(0, Json::array({Mercenary(6, 4, 1, 150, 0)}))})},
                {"defender", Json::array({Army(1001, Json::array({Mercenary(5, 3, 1, 90, 0), Mercenary(6, 1, 1, 40, 1)}))})}};
  }
  return std::nullopt;
}

void BattleReportScript::Install(GameProtocol& pProtocol) const {
  pProtocol.SetHandler("BattleReportNetRequest", [](const Json& pRequest) {
    // The type is checked before get, which would throw on a reportId that is not a string.
    const std::string id =
        pRequest.is_object() && pRequest.contains("reportId") && pRequest["reportId"].is_string() ? pRequest["reportId"].get<std::string>() : "";
    if (auto context = SampleContext(id)) {
      // Moving the context out is fine because SampleContext builds a new one on each call.
      return std::vector<ScriptedAction>{
          ScriptedAction::Reply({{"$type", Tag("BattleReportNetResponse")}, {"report", std::move(*context)}})};
    }
    // `clazz` names the request class that failed, not the class of this reply.
    return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("ErrorNetResponse")},
                                                              {"errorCode", UNKNOWN_REPORT_CODE},
                                                              {"errorMsg", "UNKNOWN_BATTLE_REPORT"},
                                                              {"clazz", "BattleReportNetRequest"}})};
  });
}

}  // namespace vyk::localserver
