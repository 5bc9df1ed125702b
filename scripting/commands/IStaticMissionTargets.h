#pragma once
// IStaticMissionTargets: the static missions of the player base as the base commands of the game
// scripts see them: a mission's scene info (its scene object, its reference and a tap through its
// input handler) and whether it is completed. The missions implement it and the installer binds
// it; while nothing is bound the mission commands do nothing (logged once).
//
// Main thread only.

#include <optional>
#include <string>

#include "scripting/commands/IBaseCommandTargets.h"

namespace vyk::quillon {

struct StaticMissionSceneInfo {
  std::string missionRef;
  BaseTapTarget target;
};

class IStaticMissionTargets {
 public:
  virtual ~IStaticMissionTargets() = default;
  // None when the mission has no scene object.
  virtual std::optional<StaticMissionSceneInfo> GetSceneInfo(const std::string& pMissionReference) const = 0;
  virtual bool IsCompleted(const std::string& pMissionReference) const = 0;
};

}  // namespace vyk::quillon
