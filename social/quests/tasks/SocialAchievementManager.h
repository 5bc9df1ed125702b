#pragma once
// SocialAchievementManager: the bridge between the game's achievements and the achievement
// service of the device's game platform, through a list of platform handlers
// (social/quests/tasks/SocialAchievements.h).
//
//   InitializeManager      start-up job "VYK.Quillon.SocialAchievementManager::InitializeManager"
//                          (plain, regular manager, level 5, after LOGIN_DONE, UI_SYSTEM and
//                          PLAYER_DOCUMENT_FETCH): disposes the handlers, creates the general
//                          handler (whose hooks do nothing and which never connects) and, when
//                          the manager was given a platform achievement service, a handler that
//                          reaches it; then asks them to connect
//   SetupSocialConnection  asks every handler that is neither connected nor connecting to connect
//   RevealAchievement(id)  every connected handler reveals the row of that id (none for an id the
//                          table lacks)
//   TriggerUpdate          every handler runs its update with the current achievement record
//   ResetManager           (any reset) disposes the handlers; the next job creates them again
//
// Handlers added are attached to the data centre's user and achievement records at once; a
// disposed handler is detached from them.
//
// Main thread only.

#include <memory>
#include <vector>

#include "app/startup/BaseGameManager.h"
#include "core/TypeName.h"
#include "logic/actions/ISocialAchievementManager.h"
#include "platform/di/IDisposable.h"
#include "platform/sdk/AchievementSdk.h"
#include "social/quests/tasks/SocialAchievements.h"

namespace vyk::library {
class IDataCenter;
}

namespace vyk::quillon {

class IGameData;

class SocialAchievementManager final : public BaseGameManager, public ISocialAchievementManager, public di::IDisposable {
 public:
  SocialAchievementManager(std::shared_ptr<IGameData> pGameData, std::shared_ptr<library::IDataCenter> pDataCenter,
                           std::shared_ptr<sdk::IAchievementSdk> pPlatform = nullptr);
  ~SocialAchievementManager() override;

  static const std::vector<MethodDeclaration<SocialAchievementManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void InitializeManager();
  void ResetManager();

  void SetupSocialConnection() override;
  void RevealAchievement(int32_t pId) override;
  void TriggerUpdate() override;
  void Dispose() override;

  // The handlers, in the order they were added.
  const std::vector<std::shared_ptr<SocialAchievements>>& Handlers() const { return socialAchievementHandles; }
  void AddHandler(std::shared_ptr<SocialAchievements> pHandler);

 private:
  std::shared_ptr<IGameData> gamedata;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<sdk::IAchievementSdk> platform;
  std::vector<std::shared_ptr<SocialAchievements>> socialAchievementHandles;
};
VYK_TYPE_NAME(SocialAchievementManager, "VYK.Quillon.SocialAchievementManager")

}  // namespace vyk::quillon
