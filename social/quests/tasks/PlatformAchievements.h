#pragma once
// PlatformAchievements: the achievement bridge's handler that reaches the device game platform's
// achievement service (platform/sdk/AchievementSdk.h). Achievements are named on the platform by
// their row's SocialRef.
//
//   SetupConnection      marks the handler connecting and asks the platform to sign the player
//                        in; the answer ends the connecting state and, on success, connects the
//                        handler and hands the current achievement record over at once (so
//                        achievements completed before the sign-in are unlocked); a refused
//                        sign-in is logged with the platform's reason and may be asked again
//   OnRevealAchievement  reveals the row's platform achievement
//   UpdateAchievement    unlocks the platform achievement of a complete row, once per run: an
//                        unlock asked for or confirmed is not asked again; a refused one is asked
//                        again at the next update
//
// Guarantees: answers that come after Dispose or destruction do nothing. Without a platform
// service the handler never connects.
//
// Main thread only.

#include <memory>
#include <set>
#include <string>

#include "platform/sdk/AchievementSdk.h"
#include "social/quests/tasks/SocialAchievements.h"

namespace vyk::quillon {

class PlatformAchievements final : public SocialAchievements {
 public:
  PlatformAchievements(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                       std::shared_ptr<sdk::IAchievementSdk> pPlatform);

  void SetupConnection() override;
  void OnRevealAchievement(const data::AchievementData& pAchievement) override;
  void UpdateAchievement(const data::AchievementData& pAchievement, const std::shared_ptr<objectives::IObjective>& pObjective,
                         bool pIsComplete) override;
  void Dispose() override;

  // The platform ids whose unlock was asked for or confirmed this run.
  const std::set<std::string>& UnlockRequested() const { return unlockRequested; }

 private:
  void OnSignedIn(bool pSuccess, const std::string& pReason);

  std::shared_ptr<sdk::IAchievementSdk> platform;
  std::set<std::string> unlockRequested;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace vyk::quillon
