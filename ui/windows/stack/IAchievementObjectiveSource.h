#pragma once
// IAchievementObjectiveSource: the localised objective text of an achievement, as the achievement
// service's published record gives it. The window manager asks it for the description of the
// achievement window; the quest services implement it.
//
// Main thread only.

#include <cstdint>
#include <string>

namespace vyk::quillon {

class IAchievementObjectiveSource {
 public:
  virtual ~IAchievementObjectiveSource() = default;
  // The empty string for an achievement whose objective is unknown.
  virtual std::string GetLocalizedObjective(int32_t pAchievementId) const = 0;
};

}  // namespace vyk::quillon
