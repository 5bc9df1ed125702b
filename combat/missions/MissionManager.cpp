#include "combat/missions/MissionManager.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "logic/simulation/SimParty.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

void MissionManager::Awake() {
  ICurrentMission* live = ICurrentMission::Instance();
  if (live != nullptr && live != this) {
    engine::Destroy(gameObject());
    return;
  }
  ICurrentMission::SetInstance(this);
  if (!gameData) gameData = library::GameContainer::Resolve<IGameData>();
}

void MissionManager::OnDestroy() {
  if (ICurrentMission::Instance() == this) ICurrentMission::SetInstance(nullptr);
}

std::vector<MissionTroopSpot> MissionManager::CurrentMissionPlayerTroops() const {
  std::vector<MissionTroopSpot> spots;
  if (!currentMission) return spots;
  for (const MarchlessSim::PlayerTroop& troop : currentMission->playerTroops) spots.push_back({troop.data, troop.number});
  return spots;
}

std::vector<SimMercenary> MissionManager::CurrentMissionEnemies() const {
  if (!currentMission || !currentMission->enemyParty || !gameData) return {};
  return SimParty(*currentMission->enemyParty, *gameData).Mercenaries();
}

}  // namespace vyk::quillon
