#pragma once
// BountySharedData: the published state of the bounty missions, key
// "VYK.Quillon.BountySharedData" in the data centre: the missions generated from the marchless
// generators the player holds (GetAllMissions, in generation order). The bounty service writes it
// through BountySharedDataInternal and announces each change; the mission manager and the
// mission window read it.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "combat/missions/MarchlessSim.h"
#include "core/TypeName.h"
#include "records/BountySaveData.h"

namespace vyk::quillon {

class BountySharedData {
 public:
  static constexpr const char* KEY = "VYK.Quillon.BountySharedData";
  virtual ~BountySharedData() = default;
  const std::vector<MarchlessSim::Mission>& GetAllMissions() const { return missions; }

 protected:
  std::vector<MarchlessSim::Mission> missions;
};
VYK_TYPE_NAME(BountySharedData, "VYK.Quillon.BountySharedData")

class BountySharedDataInternal final : public BountySharedData {
 public:
  // The saved entries: generator id -> its missions' levels and seeds, in creation order.
  std::map<int32_t, std::vector<data::BountySaveData>> missionSaveData;
  void SetMissions(std::vector<MarchlessSim::Mission> pMissions) { missions = std::move(pMissions); }
};

}  // namespace vyk::quillon
