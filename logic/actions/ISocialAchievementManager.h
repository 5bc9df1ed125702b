#pragma once
// ISocialAchievementManager: the bridge to the game platform's achievements as the named actions
// and the game reach it.
//
//   SetupSocialConnection  asks every platform handler that is neither connected nor connecting
//                          to connect
//   RevealAchievement(id)  every connected handler reveals the achievement of that table id on its
//                          platform (nothing for an id the achievement table lacks)
//   TriggerUpdate          every connected handler hands the current achievement record to its
//                          platform, as it does at each change of that record
//
// Main thread only.

#include <cstdint>

namespace vyk::quillon {

class ISocialAchievementManager {
 public:
  virtual ~ISocialAchievementManager() = default;
  virtual void SetupSocialConnection() = 0;
  virtual void RevealAchievement(int32_t pId) = 0;
  virtual void TriggerUpdate() = 0;
};

}  // namespace vyk::quillon
