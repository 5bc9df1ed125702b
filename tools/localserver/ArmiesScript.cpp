#include "tools/localserver/ArmiesScript.h"

#include <vector>

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;

std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

Json Member(const Json& pRequest, const char* pName) {
  return pRequest.is_object() && pRequest.contains(pName) ? pRequest[pName] : Json();
}

int64_t Integer(const Json& pRequest, const char* pName) {
  const Json value = Member(pRequest, pName);
  return value.is_number_integer() ? value.get<int64_t>() : 0;
}

std::vector<ScriptedAction> One(Json pMessage) { return {ScriptedAction::Reply(std::move(pMessage))}; }

}  // namespace

ArmiesScript::ArmiesScript(ArmiesOptions pOptions)
    : options(std::make_shared<const ArmiesOptions>(std::move(pOptions))),
      nextArmyId(std::make_shared<std::atomic<int64_t>>(options->firstArmyId)) {}

Json ArmiesScript::March(int64_t pArmyId, int64_t pOwnerId, int32_t pIntent, int32_t pFromX, int32_t pFromY,
                         int32_t pToX, int32_t pToY, int64_t pTotalMs, int64_t pRemainingMs, int32_t pStatus) {
  return {{"armyId", pArmyId},
          {"owner", {{"id", pOwnerId}, {"name", "Player " + std::to_string(pOwnerId)}, {"avatar", 1}, {"vipRank", 0}}},
          {"startLocation", {{"x", pFromX}, {"y", pFromY}}},
          {"endLocation", {{"x", pToX}, {"y", pToY}}},
          {"status", pStatus},
          {"timeToArrive", {{"total", pTotalMs}, {"remaining", pRemainingMs}}},
          {"intent", pIntent},
          {"march", {{"id", pArmyId}, {"intent", pIntent}, {"state", pStatus}}}};
}

void ArmiesScript::Install(GameProtocol& pProtocol) const {
  auto o = options;
  auto counter = nextArmyId;
  // Wraps a handler with the error and stall switches of its class.
  const auto handle = [&pProtocol, o](const std::string& pClass, GameProtocol::Handler pHandler) {
    pProtocol.SetHandler(pClass, [o, pClass, pHandler](const Json& pRequest) {
      if (o->stalled.count(pClass) > 0) return std::vector<ScriptedAction>{};
      if (o->failing.count(pClass) > 0) {
        return One({{"$type", Tag("ErrorNetResponse")},
                    {"errorCode", ERROR_CODE},
                    {"errorMsg", "SCRIPTED_FAILURE"},
                    {"clazz", pClass}});
      }
      return pHandler(pRequest);
    });
  };
  const auto success = [](const Json&) { return One({{"$type", Tag("SuccessNetResponse")}}); };
  handle("MarchesNetRequest", [o](const Json&) {
    return One({{"$type", Tag("MarchesNetResponse")}, {"inbound", o->inbound}, {"outbound", o->outbound}});
  });
  handle("AllianceMarchesNetRequest", [o](const Json&) {
    return One({{"$type", Tag("AllianceMarchesNetResponse")},
                {"allianceID", 1},
                {"inboundMarches", o->allianceInbound},
                {"outboundMarches", o->allianceOutbound}});
  });
  handle("PlayerSendArmyNetRequest", [o, counter](const Json& pRequest) {
    const int64_t id = counter->fetch_add(1);
    const Json destination = Member(pRequest, "destination");
    const int32_t toX = destination.is_object() ? destination.value("x", 0) : 0;
    const int32_t toY = destination.is_object() ? destination.value("y", 0) : 0;
    const auto intent = static_cast<int32_t>(Integer(pRequest, "intent"));
    Json march = March(id, o->ownerId, intent, o->baseX, o->baseY, toX, toY, o->marchMs, o->marchMs);
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("PlayerSendArmyNetResponse")}, {"armyId", id}}),
        ScriptedAction::Push({{"$type", Tag("OutgoingArmyListNetResponse")}, {"armyData", Json::array({march})}})};
  });
  handle("ReturnArmyNetRequest", [](const Json& pRequest) {
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("SuccessNetResponse")}}),
        ScriptedAction::Push({{"$type", Tag("ArmyRemovedNetResponse")},
                              {"removedArmies", Json::array({Integer(pRequest, "armyId"), 99})}})};
  });
  for (const char* name : {"ReturnReinforcementsNetRequest", "InstantReturnArmyNetRequest",
                           "SpeedUpArmyNetRequest", "UseMercXpItemsNetRequest", "InstantHireMercNetRequest",
                           "SetMercGearNetRequest"}) {
    handle(name, success);
  }
  handle("KickReinforcementNetRequest", [](const Json& pRequest) {
    return One({{"$type", Tag("KickReinforcementNetResponse")}, {"armyId", Integer(pRequest, "marchId")}});
  });
  handle("UpgradeMercSkillNetRequest", [o](const Json& pRequest) {
    const int64_t merc = Integer(pRequest, "mercId");
    Json skills = Json::object();
    skills[std::to_string(Integer(pRequest, "skill"))] = Integer(pRequest, "targetLevel");
    Json record = {{"mercId", merc},
                   {"progress", {{"level", o->mercenaryLevel}, {"xp", o->mercenaryXp}}},
                   {"state", 0},
                   {"gear", Json::object()},
                   {"skillLevels", skills}};
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("SuccessNetResponse")}}),
        ScriptedAction::Push({{"$type", Tag("MercsUpdatedNetMessage")}, {"mercs", Json::array({record})}})};
  });
}

}  // namespace vyk::localserver
