/*
 * Registers a canned reply for each building command, filling gaps in a request from the options.
 * Most replies are computed afresh from the request and the options. Two things outlive a request:
 * the levels of the known buildings, which instant upgrades and speed-ups raise, and the id
 * counter that both kinds of construction draw from. The handlers hold shared pointers to this
 * state, so they keep working after the script object is gone.
 */
#include "tools/localserver/BaseScript.h"

#include <atomic>
#include <utility>
#include <vector>

#include "codec/documents/SamplePlayerDocument.h"

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;

std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

// Reads an integer member and never throws: a request that is no object, a missing member or one
// of another type (a string, or 3.0) gives the default.
int64_t Integer(const Json& pRequest, const char* pName, int64_t pDefault) {
  return pRequest.is_object() && pRequest.contains(pName) && pRequest[pName].is_number_integer()
             ? pRequest[pName].get<int64_t>()
             : pDefault;
}

}  // namespace

BaseScript::BaseScript(BaseOptions pOptions)
    : options(std::make_shared<const BaseOptions>(std::move(pOptions))), known(std::make_shared<Known>()) {
  // The options stay const, so the levels that change are kept in this copy, which every handler
  // of this script shares.
  known->buildings = options->known;
}

void BaseScript::Install(GameProtocol& pProtocol) const {
  // Shares ownership of the options while pointing at their `failing` set, so the set lives as
  // long as a handler needs it.
  auto o = options;
  // Each handler with the error switch of its class.
  const std::shared_ptr<const std::set<std::string>> failing(o, &o->failing);
  // Captures the protocol by reference, which is fine only because this lambda is used during
  // Install and is not stored in a handler.
  const auto handle = [&pProtocol, failing](const std::string& pClass, GameProtocol::Handler pHandler) {
    pProtocol.SetFailableHandler(pClass, failing, ERROR_CODE, std::move(pHandler));
  };
  // The timer is in milliseconds, and 0 means that no upgrade is running.
  const auto building = [o](int64_t pId, int32_t pLevel, int64_t pUpgradeMs) {
    return Json{{"playerBuildingId", pId},
                {"slotId", o->slotId},
                {"buildingId", o->buildingType},
                {"level", pLevel},
                {"timeSinceLastCollect", 0},
                {"timeToUpgradeCompletion", pUpgradeMs}};
  };
  // A known building answers as itself (its id is its slot).
  const auto as = [k = known](int64_t pId, Json pBuilding, int32_t pLevelStep) {
    // Lookup and increment happen under one lock, so two speed-ups arriving together each raise
    // the level. A building held at level 4 answers 5, then 6, while a timed upgrade passes step 0
    // and still answers 4. The timer in pBuilding is left as the caller set it.
    std::lock_guard guard(k->lock);
    auto found = k->buildings.find(pId);
    if (found == k->buildings.end()) return pBuilding;
    found->second.level += pLevelStep;
    pBuilding["slotId"] = pId;
    pBuilding["buildingId"] = found->second.type;
    pBuilding["level"] = found->second.level;
    return pBuilding;
  };
  const auto upgrade = [o, building, as](bool pInstant) {
    // For an id that is not known, the level comes from the options every time, so repeated
    // instant upgrades keep answering `level` + 1.
    return [o, building, as, pInstant](const Json& pRequest) {
      const int64_t id = Integer(pRequest, "playerBuildingId", o->buildingId);
      return std::vector<ScriptedAction>{ScriptedAction::Reply(
          {{"$type", Tag("UpgradeBuildingNetResponse")},
           {"building", as(id, building(id, o->level + (pInstant ? 1 : 0), pInstant ? 0 : o->upgradeMs), pInstant ? 1 : 0)}})};
    };
  };
  handle("UpgradeBuildingNetRequest", upgrade(false));
  handle("InstantUpgradeBuildingNetRequest", upgrade(true));
  // A construction: a new building of level 0 on the requested slot, with its own id.
  const auto nextId = std::make_shared<std::atomic<int64_t>>(o->firstConstructedId);
  const auto construct = [o, nextId](bool pInstant) {
    return [o, nextId, pInstant](const Json& pRequest) {
      // fetch_add returns the value before the increment, so the first building gets
      // firstConstructedId itself. The new building is not added to the known ones, so later
      // commands on its id are answered from the options.
      const int64_t id = nextId->fetch_add(1);
      return std::vector<ScriptedAction>{ScriptedAction::Reply(
          {{"$type", Tag("UpgradeBuildingNetResponse")},
           {"building",
            {{"playerBuildingId", id},
             {"slotId", Integer(pRequest, "destinationSlotId", o->slotId)},
             {"buildingId", Integer(pRequest, "buildingId", o->buildingType)},
             {"level", pInstant ? 1 : 0},
             {"timeSinceLastCollect", 0},
             {"timeToUpgradeCompletion", pInstant ? 0 : o->upgradeMs}}}})};
    };
  };
  handle("ConstructBuildingNetRequest", construct(false));
  handle("InstantConstructBuildingNetRequest", construct(true));
  // Only the timer is answered; a known building keeps its entry and level.
  handle("DemolishBuildingNetRequest", [o](const Json&) {
    return std::vector<ScriptedAction>{ScriptedAction::Reply(
        {{"$type", Tag("DemolishBuildingNetResponse")}, {"remainingDemolitionTime", o->demolitionMs}})};
  });
  const auto success = [](const Json&) {
    return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("SuccessNetResponse")}})};
  };
  handle("InstantDemolishBuildingNetRequest", success);
  handle("DebugFinishTimerNetRequest", success);
  handle("RelocateBuildingNetRequest", [o](const Json& pRequest) {
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("RelocateBuildingNetResponse")},
                               {"playerBuildingId", Integer(pRequest, "playerBuildingId", o->buildingId)},
                               {"afterSlotId", Integer(pRequest, "destinationSlotId", o->slotId)}})};
  });
  handle("RetrievePlayerBaseSetupNetRequest", [](const Json&) {
    Json buildings = Json::array();
    // Built anew for each request from the sample document, so levels gained through speed-ups do
    // not show up here.
    const auto document = GameProtocol::SamplePlayerDocument();
    for (const auto& held : document.buildings ? document.buildings->buildings
                                               : std::vector<quillon::network::playerdocument::protobuf::BuildingInstanceDTOProto>{}) {
      // Times are taken against the sample's fixed clock, not the wall clock, so the reply does
      // not drift between runs. A collect timestamp of 0 means none and answers 0.
      Json entry = {{"playerBuildingId", held.slot},
                    {"slotId", held.slot},
                    {"buildingId", held.buildingType},
                    {"level", held.currentLevel},
                    {"timeSinceLastCollect", held.lastCollectTimestamp != 0 ? codec::kSampleNowMs - held.lastCollectTimestamp : 0}};
      // A completion time of 0 means no timer; subtracting the clock from it would give a large
      // negative time.
      if (held.upgradeCompletionTime != 0) entry["timeToUpgradeCompletion"] = held.upgradeCompletionTime - codec::kSampleNowMs;
      if (held.destroyCompletionTime != 0) entry["timeToDemolitionCompletion"] = held.destroyCompletionTime - codec::kSampleNowMs;
      buildings.push_back(std::move(entry));
    }
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("RetrievePlayerBaseSetupNetResponse")}, {"buildings", std::move(buildings)}})};
  });
  // The request's "slot" field carries the low 32 bits of the building's id.
  handle("SpeedupBuildingNetRequest", [o, building, as](const Json& pRequest) {
    const int64_t id = Integer(pRequest, "slot", o->buildingId);
    // Both paths add one level: the options' level + 1 serves an unknown building, and for a known
    // one `as` overwrites it with the held level + 1.
    return std::vector<ScriptedAction>{ScriptedAction::Reply(
        {{"$type", Tag("SpeedupBuildingNetResponse")}, {"building", as(id, building(id, o->level + 1, 0), 1)}})};
  });
}

}  // namespace vyk::localserver
