#pragma once
// ICurrentMission: the marchless mission the player picked, as the deployment for it needs it:
// the troop spots the mission grants the player and the mercenaries of its enemy party. The live
// mission manager of the scene registers itself as the one instance while it exists (one at a
// time); without one there is no current mission.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "records/MarchlessPvEData.h"
#include "data/core/SimMercenary.h"

namespace vyk::quillon {

// One troop spot a mission grants: its troop configuration (none when the mission lists none
// there) and its troop count.
struct MissionTroopSpot {
  std::optional<data::MarchlessTroopConfiguration> data;
  int64_t number = 0;
};

class ICurrentMission {
 public:
  virtual ~ICurrentMission() = default;
  virtual bool HasCurrentMission() const = 0;
  // The current mission's spots in mission order; empty without a mission.
  virtual std::vector<MissionTroopSpot> CurrentMissionPlayerTroops() const = 0;
  // The mercenaries of the current mission's enemy party (its groups in ascending order, each in
  // spawning order); empty without a mission or before its party is set up.
  virtual std::vector<SimMercenary> CurrentMissionEnemies() const = 0;

  // The live manager, or null.
  static ICurrentMission* Instance() { return instance; }
  static void SetInstance(ICurrentMission* pInstance) { instance = pInstance; }

 private:
  static inline ICurrentMission* instance = nullptr;
};

}  // namespace vyk::quillon
