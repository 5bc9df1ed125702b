#pragma once
// BaseScript: the local server's answers to the player base's building commands (test
// scaffolding), installed as handlers on a GameProtocol:
//   - "UpgradeBuildingNetRequest" / "InstantUpgradeBuildingNetRequest": an
//     UpgradeBuildingNetResponse for the building, one level up from `level`, on `slotId` of
//     type `buildingType`, with `upgradeMs` still to run (0 for the instant upgrade);
//   - "SpeedupBuildingNetRequest": a SpeedupBuildingNetResponse with the building its `slot`
//     field names (the low 32 bits of the building's id, `buildingId` when the request names
//     none) finished;
//   - "ConstructBuildingNetRequest" / "InstantConstructBuildingNetRequest": an
//     UpgradeBuildingNetResponse for a new building (ids from `firstConstructedId` on) of the
//     requested type on the requested slot, level 0 with `upgradeMs` to run (level 1, none left,
//     for the instant one);
//   - "DemolishBuildingNetRequest": a DemolishBuildingNetResponse with `demolitionMs` to run;
//     "InstantDemolishBuildingNetRequest" and "DebugFinishTimerNetRequest": a SuccessNetResponse;
//   - "RelocateBuildingNetRequest": a RelocateBuildingNetResponse moving the building to the
//     requested slot;
//   - "RetrievePlayerBaseSetupNetRequest": a RetrievePlayerBaseSetupNetResponse listing the
//     buildings of the sample player document (GameProtocol::SamplePlayerDocument) as it is
//     served, each under its slot as its id, with its level and the remaining times of its
//     upgrade and demolition as the document's timers have them from the sample's clock (a
//     timer the building does not run is left out);
//   - a building named in `known` is answered as itself: its slot (its id), type and level (the
//     level it holds, one more after a speed-up or an instant upgrade, which it keeps);
//   - every class named in `failing` is answered with an ErrorNetResponse of code 500 instead.
//
// Thread safety: the handlers run on the server's TCP thread; the options are fixed at
// construction.

#include <cstdint>
#include <memory>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "tools/localserver/GameProtocol.h"

namespace vyk::localserver {

// A building of the player document the script knows: its type and level (its id is its slot).
struct ScriptedBaseBuilding {
  int32_t type = 0;
  int32_t level = 0;
};

struct BaseOptions {
  int64_t buildingId = 1;
  int32_t slotId = 1;
  int32_t buildingType = 1;
  int32_t level = 1;
  int64_t upgradeMs = 60000;
  int64_t firstConstructedId = 1000;
  int64_t demolitionMs = 30000;
  std::set<std::string> failing;
  // The buildings the answers know by id: an upgrade of one of them is answered with its own
  // slot, type and level, its speed-up with the next level (which it keeps from then on).
  std::map<int64_t, ScriptedBaseBuilding> known;
};

class BaseScript {
 public:
  static constexpr int32_t ERROR_CODE = 500;

  explicit BaseScript(BaseOptions pOptions = {});
  void Install(GameProtocol& pProtocol) const;

 private:
  std::shared_ptr<const BaseOptions> options;
  struct Known {
    std::mutex lock;
    std::map<int64_t, ScriptedBaseBuilding> buildings;
  };
  std::shared_ptr<Known> known;
};

}  // namespace vyk::localserver
