/*
 * Answers the zone requests of a player base from a table of unlock end times. Install registers
 * handlers that share one State through a shared_ptr, so they keep working after the ZoneScript is
 * gone, and copies of a script act on the same zones. No timer changes the table: each handler
 * takes the lock, reads the clock and compares. Install must run after the script whose debug
 * timer handler it is to wrap.
 */
#include "tools/localserver/ZoneScript.h"

#include <mutex>
#include <utility>
#include <vector>

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

// Falls back to the default when the request is not an object, lacks the field or holds another
// type, so "3" and 3.0 both count as absent. The contains check must come first, as operator[] on
// a const object requires the key.
int64_t Integer(const Json& pRequest, const char* pName, int64_t pDefault) {
  return pRequest.is_object() && pRequest.contains(pName) && pRequest[pName].is_number_integer()
             ? pRequest[pName].get<int64_t>()
             : pDefault;
}

ScriptedAction Error(const std::string& pClass, const std::string& pMessage) {
  return ScriptedAction::Reply({{"$type", Tag("ErrorNetResponse")},
                                {"errorCode", ZoneScript::ERROR_CODE},
                                {"errorMsg", pMessage},
                                {"clazz", pClass}});
}

Json Unlocked(int64_t pZoneId) { return Json{{"$type", Tag("ZoneUnlockedNetResponse")}, {"zoneId", pZoneId}}; }

}  // namespace

// When each zone's unlock ends: a past time point for a cleared zone.
struct ZoneScript::State {
  std::mutex lock;
  // A zone without an entry has never been unlocked; one with a later time point is still being
  // cleared.
  std::map<int32_t, Clock::time_point> completions;

  int64_t RemainingMs(Clock::time_point pCompletion, Clock::time_point pNow) const {
    // Rounds up so that 0 means cleared and nothing else: 0.2 ms left is reported as 1.
    return pCompletion > pNow ? std::chrono::ceil<std::chrono::milliseconds>(pCompletion - pNow).count() : 0;
  }
};

ZoneScript::ZoneScript(ZoneOptions pOptions)
    : options(std::make_shared<const ZoneOptions>(std::move(pOptions))), state(std::make_shared<State>()) {
  const Clock::time_point now = Clock::now();
  for (const auto& [zone, remaining] : options->unlocked) {
    // A remaining time of 0 or less ends at the start moment, so the zone counts as cleared from
    // the first request.
    state->completions[zone] = now + std::chrono::milliseconds(remaining > 0 ? remaining : 0);
  }
}

void ZoneScript::Install(GameProtocol& pProtocol) const {
  auto o = options;
  auto s = state;
  // Points at the failing set but shares ownership of the whole options object, so the set stays
  // alive without being copied.
  const std::shared_ptr<const std::set<std::string>> failing(o, &o->failing);
  const auto handle = [&pProtocol, failing](const std::string& pClass, GameProtocol::Handler pHandler) {
    pProtocol.SetFailableHandler(pClass, failing, ERROR_CODE, std::move(pHandler));
  };
  handle("GetUnlockedZonesNetRequest", [s](const Json&) {
    std::lock_guard guard(s->lock);
    // One reading of the clock serves the whole list, so all zones are measured at the same
    // moment.
    const Clock::time_point now = Clock::now();
    Json zones = Json::array();
    for (const auto& [zone, completion] : s->completions) {
      zones.push_back({{"zoneId", zone}, {"timeToUnlockCompletion", s->RemainingMs(completion, now)}});
    }
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("GetUnlockedZonesNetResponse")}, {"unlockedZoneList", std::move(zones)}})};
  });
  handle("UnlockZoneNetRequest", [o, s](const Json& pRequest) {
    const auto zone = static_cast<int32_t>(Integer(pRequest, "zoneId", -1));
    std::lock_guard guard(s->lock);
    // Any entry is refused, whether its unlock is running or over.
    if (s->completions.contains(zone)) return std::vector<ScriptedAction>{Error("UnlockZoneNetRequest", "ZONE_ALREADY_UNLOCKED")};
    const int64_t duration = o->unlockMs > 0 ? o->unlockMs : 0;
    s->completions[zone] = Clock::now() + std::chrono::milliseconds(duration);
    // completionTime is a duration, not a time of day: with unlockMs 60000 the reply says 60000
    // and the push follows after as many milliseconds. The push only informs the client; the entry
    // expires by the clock.
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("ZoneUnlockStartedNetResponse")}, {"completionTime", duration}}),
        ScriptedAction::PushAfter(Unlocked(zone), std::chrono::milliseconds(duration))};
  });
  handle("InstantUnlockZoneNetRequest", [s](const Json& pRequest) {
    const auto zone = static_cast<int32_t>(Integer(pRequest, "zoneId", -1));
    std::lock_guard guard(s->lock);
    const Clock::time_point now = Clock::now();
    auto it = s->completions.find(zone);
    // Only a finished unlock is an error. A running one is cut short and an unknown zone is
    // cleared directly, both by the assignment below.
    if (it != s->completions.end() && it->second <= now) {
      return std::vector<ScriptedAction>{Error("InstantUnlockZoneNetRequest", "ZONE_ALREADY_UNLOCKED")};
    }
    s->completions[zone] = now;
    return std::vector<ScriptedAction>{ScriptedAction::Reply(Unlocked(zone))};
  });
  // The developer finish of a zone's unlock; the other timers keep the handler they had.
  GameProtocol::Handler other = pProtocol.FindHandler("DebugFinishTimerNetRequest");
  handle("DebugFinishTimerNetRequest", [s, other](const Json& pRequest) {
    if (Integer(pRequest, "timerType", 0) != UNLOCK_ZONE_TIMER) {
      // Delegated before the lock is taken, so the other handler never runs while the zones are
      // locked.
      if (other) return other(pRequest);
      return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("SuccessNetResponse")}})};
    }
    const auto zone = static_cast<int32_t>(Integer(pRequest, "timerId", -1));
    std::lock_guard guard(s->lock);
    const Clock::time_point now = Clock::now();
    auto it = s->completions.find(zone);
    // Unlike the instant unlock, this needs a running entry, so a zone that was never started is
    // refused too.
    if (it == s->completions.end() || it->second <= now) {
      return std::vector<ScriptedAction>{Error("DebugFinishTimerNetRequest", "ZONE_NOT_UNLOCKING")};
    }
    // An end equal to the current time already counts as cleared, since the comparisons treat only
    // later ends as running.
    it->second = now;
    return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("SuccessNetResponse")}})};
  });
}

}  // namespace vyk::localserver
