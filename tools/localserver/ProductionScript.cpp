#include "tools/localserver/ProductionScript.h"

#include <chrono>

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;

std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

Json BoostJson(const ScriptedBoost& pBoost) {
  return {{"id", pBoost.id}, {"additive", pBoost.additive}, {"percent", pBoost.percent}};
}

int64_t Integer(const Json& pRequest, const char* pName) {
  return pRequest.is_object() && pRequest.contains(pName) && pRequest[pName].is_number_integer()
             ? pRequest[pName].get<int64_t>()
             : 0;
}

}  // namespace

ProductionScript::ProductionScript(ProductionOptions pOptions) {
  if (!pOptions.nowMs) {
    pOptions.nowMs = [] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
    };
  }
  options = std::make_shared<const ProductionOptions>(std::move(pOptions));
}

void ProductionScript::Install(GameProtocol& pProtocol) const {
  auto o = options;
  // Each handler with the error switch of its class.
  const std::shared_ptr<const std::set<std::string>> failing(o, &o->failing);
  const auto handle = [&pProtocol, failing](const std::string& pClass, GameProtocol::Handler pHandler) {
    pProtocol.SetFailableHandler(pClass, failing, ERROR_CODE, std::move(pHandler));
  };
  const auto success = [](const Json&) {
    return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("SuccessNetResponse")}})};
  };
  handle("GetBoostsNetRequest", [o](const Json&) {
    Json boosts = Json::array();
    for (const auto& boost : o->boosts) boosts.push_back(BoostJson(boost));
    Json timed = Json::array();
    const int64_t now = o->nowMs();
    for (const auto& entry : o->timedBoosts) {
      timed.push_back({{"itemId", entry.itemId},
                       {"startTime", now - (entry.lengthMs - entry.remainingMs)},
                       {"endTime", now + entry.remainingMs},
                       {"boostData", BoostJson(entry.boost)}});
    }
    return std::vector<ScriptedAction>{ScriptedAction::Reply(
        {{"$type", Tag("GetBoostsNetResponse")}, {"boosts", boosts}, {"temporaryBoosts", timed}})};
  });
  handle("StartManufacturingForBuildingNetRequest", [o](const Json& pRequest) {
    const int64_t building = Integer(pRequest, "buildingUniqueId");
    const int64_t amount = Integer(pRequest, "amount");
    Json made = o->pieceObtainable;
    made["amount"] = made.value("amount", int64_t{1}) * amount;
    const int64_t totalMs = amount * o->secondsPerPiece * 1000;
    Json queue = {{"manufacturingId", "building_slot_" + std::to_string(building)},
                  {"totalTimeInMs", totalMs},
                  {"remainingTimeInMs", totalMs},
                  {"timerId", building * 100 + 1},
                  {"manufacturingObtainable", made},
                  {"premiumCost", Json::array({{{"type", 1}, {"subType", 0}, {"amount", amount * 10}}})}};
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("SuccessNetResponse")}}),
        ScriptedAction::Push({{"$type", Tag("ManufacturingsUpdatedNetResponse")}, {"manufacturings", Json::array({queue})}})};
  });
  handle("StartInstantManufacturingForBuildingNetRequest", success);
  handle("SpeedUpManufacturingsWithPremiumNetRequest", success);
  handle("SpeedUpManufacturingWithItemsNetRequest", [o](const Json& pRequest) {
    const Json id = pRequest.is_object() && pRequest.contains("manufacturingId") ? pRequest["manufacturingId"] : Json("");
    return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("SpeedUpManufacturingWithItemsNetResponse")},
                                                              {"manufacturingId", id},
                                                              {"remainingTimeInMs", o->speedUpRemainingMs}})};
  });
  handle("FinishManufacturingsNetRequest", [](const Json&) {
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("ManufacturingsFinishedNetResponse")}, {"manufacturingIds", Json::array()}})};
  });
}

}  // namespace vyk::localserver
