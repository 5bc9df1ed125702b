#pragma once
// ISocialAchievementManager: the bridge to the game platform's achievements as the named actions
// reach it. SetupSocialConnection asks every platform handler that is neither connected nor
// connecting to connect. Main thread only.

namespace vyk::quillon {

class ISocialAchievementManager {
 public:
  virtual ~ISocialAchievementManager() = default;
  virtual void SetupSocialConnection() = 0;
};

}  // namespace vyk::quillon
