#pragma once
// SocialAchievementManager: the bridge between the game's achievements and the achievement
// service of the device's game platform, through a list of platform handlers. The handler the
// start-up job creates is the general SocialAchievements, whose hooks do nothing and which never
// becomes connected: nothing here reaches the device's game services.
//
//   InitializeManager      start-up job "VYK.Quillon.SocialAchievementManager::InitializeManager"
//                          (plain, regular manager, level 5, after LOGIN_DONE, UI_SYSTEM and
//                          PLAYER_DOCUMENT_FETCH): disposes the handlers, creates one general
//                          handler and asks it to connect
//   SetupSocialConnection  asks every handler that is neither connected nor connecting to connect
//   ResetManager           (any reset) disposes the handlers; the next job creates them again
//
// Main thread only.

#include <memory>
#include <vector>

#include "app/startup/BaseGameManager.h"
#include "core/TypeName.h"
#include "logic/actions/ISocialAchievementManager.h"
#include "platform/di/IDisposable.h"

namespace vyk::library {
class IDataCenter;
}

namespace vyk::quillon {

class IGameData;

// One platform handler. A handler that reaches a platform sets the two flags as its connection
// goes; the general one keeps both false.
class SocialAchievements {
 public:
  SocialAchievements(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData)
      : dataCenter(std::move(pDataCenter)), gameData(std::move(pGameData)) {}
  virtual ~SocialAchievements() = default;
  virtual void SetupConnection() {}
  virtual void Dispose() {}

  bool IsConnecting = false;
  bool IsConnected = false;

 protected:
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
};

class SocialAchievementManager final : public BaseGameManager, public ISocialAchievementManager, public di::IDisposable {
 public:
  SocialAchievementManager(std::shared_ptr<IGameData> pGameData, std::shared_ptr<library::IDataCenter> pDataCenter);
  ~SocialAchievementManager() override;

  static const std::vector<MethodDeclaration<SocialAchievementManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void InitializeManager();
  void ResetManager();

  void SetupSocialConnection() override;
  void Dispose() override;

  // The handlers, in the order they were added.
  const std::vector<std::shared_ptr<SocialAchievements>>& Handlers() const { return socialAchievementHandles; }
  void AddHandler(std::shared_ptr<SocialAchievements> pHandler) { socialAchievementHandles.push_back(std::move(pHandler)); }

 private:
  std::shared_ptr<IGameData> gamedata;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::vector<std::shared_ptr<SocialAchievements>> socialAchievementHandles;
};
VYK_TYPE_NAME(SocialAchievementManager, "VYK.Quillon.SocialAchievementManager")

}  // namespace vyk::quillon
