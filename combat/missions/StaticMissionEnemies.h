#pragma once
// StaticMissionEnemies: the static mission service as the deployment window's data reads it
// (IStaticMissionEnemies): the mission's current enemies.
//
// Main thread only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/missions/IStaticMissionManager.h"
#include "logic/actions/IStaticMissionEnemies.h"

namespace vyk::quillon {

class StaticMissionEnemies final : public IStaticMissionEnemies {
 public:
  explicit StaticMissionEnemies(std::shared_ptr<IStaticMissionManager> pMissions) : missions(std::move(pMissions)) {}
  std::vector<SimMercenary> GetStaticMissionEnemies(const std::string& pMissionRef) override {
    return missions ? missions->GetEnemies(pMissionRef) : std::vector<SimMercenary>{};
  }

 private:
  std::shared_ptr<IStaticMissionManager> missions;
};

}  // namespace vyk::quillon
