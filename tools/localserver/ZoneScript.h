#pragma once
// ZoneScript: the local server's rubble zones of the player base (test scaffolding), installed
// as handlers on a GameProtocol:
//   - "GetUnlockedZonesNetRequest": a GetUnlockedZonesNetResponse listing every zone cleared or
//     being cleared, each with the milliseconds its unlock still runs (0 once cleared);
//   - "UnlockZoneNetRequest": for a zone neither cleared nor being cleared, a
//     ZoneUnlockStartedNetResponse with `unlockMs` to run, and the pushed
//     ZoneUnlockedNetResponse once they have passed; a zone already cleared or being cleared
//     gets an ErrorNetResponse of code 500;
//   - "InstantUnlockZoneNetRequest": the zone is cleared at once and answered with a
//     ZoneUnlockedNetResponse (an error for a zone already cleared);
//   - "DebugFinishTimerNetRequest" of timer type 4 (a zone's unlock, the timer id is the zone):
//     the running unlock ends at once, answered with a SuccessNetResponse (an error for a zone
//     that is not being cleared); the other timer types go to the handler installed before
//     this script, if any (the timed push of that unlock, already queued, still arrives);
//   - every class named in `failing` is answered with an ErrorNetResponse of code 500 instead.
//
// Thread safety: the handlers run on the server's TCP thread; the zone states are guarded by
// their own lock, and a state read derives a finished unlock from the clock.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "tools/localserver/GameProtocol.h"

namespace vyk::localserver {

struct ZoneOptions {
  // Zones cleared (0) or being cleared (milliseconds still to run) when the server starts.
  std::map<int32_t, int64_t> unlocked;
  int64_t unlockMs = 60000;
  std::set<std::string> failing;
};

class ZoneScript {
 public:
  static constexpr int32_t ERROR_CODE = 500;
  static constexpr int32_t UNLOCK_ZONE_TIMER = 4;

  explicit ZoneScript(ZoneOptions pOptions = {});
  void Install(GameProtocol& pProtocol) const;

 private:
  struct State;
  std::shared_ptr<const ZoneOptions> options;
  std::shared_ptr<State> state;
};

}  // namespace vyk::localserver
