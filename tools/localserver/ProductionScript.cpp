/*
 * Builds the replies and pushes for the boost and manufacturing requests from two shared objects:
 * options that no longer change after construction, and a locked state that collects granted
 * boosts, the training hook and the time of the first boost reply. Install gives the handlers
 * their own shared pointers to both, so they keep working after the script object is destroyed. A
 * boost request sets the anchor time that Grant later uses to place the scripted boosts, and Grant
 * adds entries that later boost replies list. Both kinds of order, timed and instant, end in
 * Trained, which asks the hook for the pushes to send.
 */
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

Json TimedJson(int32_t pItemId, const ScriptedBoost& pBoost, int64_t pStartMs, int64_t pEndMs) {
  return {{"itemId", pItemId}, {"startTime", pStartMs}, {"endTime", pEndMs}, {"boostData", BoostJson(pBoost)}};
}

// Reads an integer member and gives 0 when the request is no object or the member is absent, a
// fraction or text. An order without an amount therefore makes 0 pieces in 0 ms instead of
// throwing.
int64_t Integer(const Json& pRequest, const char* pName) {
  return pRequest.is_object() && pRequest.contains(pName) && pRequest[pName].is_number_integer()
             ? pRequest[pName].get<int64_t>()
             : 0;
}

}  // namespace

ProductionScript::ProductionScript(ProductionOptions pOptions) {
  // Fills in the clock before the options become const, so every later nowMs() call can go without
  // a check; calling an empty std::function would throw.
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
  // The set pointer shares ownership of the whole options object while pointing at its failing
  // member, so the set cannot disappear while a handler still refers to it.
  const auto handle = [&pProtocol, failing](const std::string& pClass, GameProtocol::Handler pHandler) {
    pProtocol.SetFailableHandler(pClass, failing, ERROR_CODE, std::move(pHandler));
  };
  const auto success = [](const Json&) {
    return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("SuccessNetResponse")}})};
  };
  handle("GetBoostsNetRequest", [o, s = state](const Json&) {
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
    {
      // The boosts granted since (an item's use) while they run: their effect and their time.
      std::lock_guard guard(s->lock);
      // Only the first boost reply sets the anchor. Grant counts the scripted boosts' remaining
      // time from it, so a later reply must not move it.
      if (!s->anchorMs) s->anchorMs = now;
      for (const auto& granted : s->granted) {
        // Entries that have ended are skipped, not erased, and an end equal to now counts as
        // ended.
        if (granted.endMs <= now) continue;
        boosts.push_back(BoostJson(granted.boost));
        timed.push_back(TimedJson(granted.itemId, granted.boost, granted.startMs, granted.endMs));
      }
    }
    return std::vector<ScriptedAction>{ScriptedAction::Reply(
        {{"$type", Tag("GetBoostsNetResponse")}, {"boosts", boosts}, {"temporaryBoosts", timed}})};
  });
  handle("StartManufacturingForBuildingNetRequest", [o, s = state](const Json& pRequest) {
    const int64_t building = Integer(pRequest, "buildingUniqueId");
    const int64_t amount = Integer(pRequest, "amount");
    Json made = o->pieceObtainable;
    // Works on a copy, so the scripted piece stays as it was for the next order. A piece of amount
    // 3 ordered 5 times gives 15; a piece without an amount counts as 1.
    made["amount"] = made.value("amount", int64_t{1}) * amount;
    // With the default 2 seconds per piece, an amount of 5 takes 5 * 2 * 1000 = 10000 ms.
    const int64_t totalMs = amount * o->secondsPerPiece * 1000;
    // Building 14 with an amount of 5 gives the id "building_slot_14", timer 1401 and a premium
    // cost amount of 50. The ids depend on the building alone, so a second order for the same
    // building carries the same ones.
    Json queue = {{"manufacturingId", "building_slot_" + std::to_string(building)},
                  {"totalTimeInMs", totalMs},
                  {"remainingTimeInMs", totalMs},
                  {"timerId", building * 100 + 1},
                  {"manufacturingObtainable", made},
                  {"premiumCost", Json::array({{{"type", 1}, {"subType", 0}, {"amount", amount * 10}}})}};
    std::vector<ScriptedAction> actions{
        ScriptedAction::Reply({{"$type", Tag("SuccessNetResponse")}}),
        ScriptedAction::Push({{"$type", Tag("ManufacturingsUpdatedNetResponse")}, {"manufacturings", Json::array({queue})}})};
    // What the made units bring, once the order's time is over.
    actions.push_back(ScriptedAction::PushMadeAfter([s, made] { return ProductionScript::Trained(*s, made); }, std::chrono::milliseconds(totalMs)));
    return actions;
  });
  handle("StartInstantManufacturingForBuildingNetRequest", [o, s = state](const Json& pRequest) {
    Json made = o->pieceObtainable;
    made["amount"] = made.value("amount", int64_t{1}) * Integer(pRequest, "amount");
    std::vector<ScriptedAction> actions{ScriptedAction::Reply({{"$type", Tag("SuccessNetResponse")}})};
    // The hook runs while the request is being handled, and its pushes come after the success
    // reply.
    for (auto& push : ProductionScript::Trained(*s, made)) actions.push_back(ScriptedAction::Push(std::move(push)));
    return actions;
  });
  handle("SpeedUpManufacturingsWithPremiumNetRequest", success);
  handle("SpeedUpManufacturingWithItemsNetRequest", [o](const Json& pRequest) {
    // The id is echoed as it came, whatever its JSON type, and is an empty string when the request
    // has none.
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

Json ProductionScript::GrantTimedBoost(int32_t pItemId, const ScriptedBoost& pBoost, int64_t pLengthMs) const {
  return Grant(*options, *state, pItemId, pBoost, pLengthMs);
}

ProductionScript::Granter ProductionScript::TimedBoostGranter() const {
  // The weak pointer breaks a cycle: the state owns the training hook, which may own another
  // script that owns this granter. Installed handlers also hold the state, so grants go on working
  // while one of them exists.
  return [o = options, weak = std::weak_ptr<State>(state)](int32_t pItemId, const ScriptedBoost& pBoost, int64_t pLengthMs) {
    const auto held = weak.lock();
    return held ? Grant(*o, *held, pItemId, pBoost, pLengthMs) : Json();
  };
}

// Records the boost first and builds the list afterwards, under one lock, so the new boost appears
// in its own push. Granting the same item twice keeps two entries, each with its own end.
Json ProductionScript::Grant(const ProductionOptions& pOptions, State& pState, int32_t pItemId, const ScriptedBoost& pBoost,
                             int64_t pLengthMs) {
  const int64_t now = pOptions.nowMs();
  std::lock_guard guard(pState.lock);
  pState.granted.push_back({pItemId, pBoost, now, now + pLengthMs});
  // The timed list replaces the client's: the scripted boosts as they run since the first reply,
  // those that ended left out, then the granted ones still running.
  const int64_t anchor = pState.anchorMs.value_or(now);
  Json timed = Json::array();
  for (const auto& entry : pOptions.timedBoosts) {
    // With the anchor at 100000, a length of 60000 and 20000 remaining, the boost ends at 120000
    // and started at 60000; from 120000 on it is left out.
    const int64_t end = anchor + entry.remainingMs;
    if (end > now) timed.push_back(TimedJson(entry.itemId, entry.boost, end - entry.lengthMs, end));
  }
  for (const auto& granted : pState.granted) {
    if (granted.endMs > now) timed.push_back(TimedJson(granted.itemId, granted.boost, granted.startMs, granted.endMs));
  }
  // The deltas carry only the boost just granted, while temporaryBoosts is the complete list.
  return {{"$type", Tag("BoostsUpdatedNetResponse")}, {"deltas", Json::array({BoostJson(pBoost)})}, {"temporaryBoosts", timed}};
}

// Replaces the earlier hook; an empty function removes it, and orders then bring no pushes.
void ProductionScript::SetOnTrained(TrainedHook pMake) const {
  std::lock_guard guard(state->lock);
  state->onTrained = std::move(pMake);
}

// Copies the hook under the lock and calls it after the lock is released. A hook may itself grant
// a boost or set a new hook, and both take this same non-recursive mutex, so calling it under the
// lock would deadlock.
std::vector<Json> ProductionScript::Trained(State& pState, const Json& pMade) {
  TrainedHook make;
  {
    std::lock_guard guard(pState.lock);
    make = pState.onTrained;
  }
  return make ? make(pMade) : std::vector<Json>{};
}

}  // namespace vyk::localserver
