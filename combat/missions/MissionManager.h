#pragma once
// MissionManager: the scene component through which the mission and deployment windows reach the
// marchless mission the player picked (currentMission). One lives at a time: at wake it becomes
// the instance (ICurrentMission::Instance) unless another live manager already is, in which case
// its own scene object is destroyed; it stops being the instance when it is destroyed.
//
// The enemies it hands out are built from the current mission's enemy party with the game data
// (the one given, else the service container's at wake); without game data or a set-up party
// there are none.
//
// Main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "combat/missions/MarchlessSim.h"
#include "logic/actions/ICurrentMission.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class IGameData;

class MissionManager final : public engine::Component, public ICurrentMission {
 public:
  // The live manager, or null.
  static MissionManager* instance() { return dynamic_cast<MissionManager*>(ICurrentMission::Instance()); }

  void Awake() override;
  void OnDestroy() override;

  void SetGameData(std::shared_ptr<IGameData> pGameData) { gameData = std::move(pGameData); }
  void UpdateCurrentMission(std::optional<MarchlessSim::Mission> pMission) { currentMission = std::move(pMission); }
  const std::optional<MarchlessSim::Mission>& CurrentMission() const { return currentMission; }

  bool HasCurrentMission() const override { return currentMission.has_value(); }
  std::vector<MissionTroopSpot> CurrentMissionPlayerTroops() const override;
  std::vector<SimMercenary> CurrentMissionEnemies() const override;

 private:
  std::shared_ptr<IGameData> gameData;
  std::optional<MarchlessSim::Mission> currentMission;
};

}  // namespace vyk::quillon
