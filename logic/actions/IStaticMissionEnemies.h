#pragma once
// IStaticMissionEnemies: the enemies a static mission currently fields, as the deployment window's
// data takes them when it is opened for that mission. The static mission service's adapter
// (combat/missions/StaticMissionEnemies.h) implements it.
//
// Main thread only.

#include <string>
#include <vector>

#include "data/core/SimMercenary.h"

namespace vyk::quillon {

class IStaticMissionEnemies {
 public:
  virtual ~IStaticMissionEnemies() = default;
  virtual std::vector<SimMercenary> GetStaticMissionEnemies(const std::string& pMissionRef) = 0;
};

}  // namespace vyk::quillon
