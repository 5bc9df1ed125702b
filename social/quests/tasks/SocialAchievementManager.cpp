#include "social/quests/tasks/SocialAchievementManager.h"

#include <utility>

#include "core/IDataCenter.h"

namespace vyk::quillon {

SocialAchievementManager::SocialAchievementManager(std::shared_ptr<IGameData> pGameData,
                                                   std::shared_ptr<library::IDataCenter> pDataCenter)
    : gamedata(std::move(pGameData)), dataCenter(std::move(pDataCenter)) {}

SocialAchievementManager::~SocialAchievementManager() = default;

const std::vector<MethodDeclaration<SocialAchievementManager>>& SocialAchievementManager::StartupMethods() {
  static const std::vector<MethodDeclaration<SocialAchievementManager>> table = {
      {"InitializeManager", &SocialAchievementManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5, {"LOGIN_DONE", "UI_SYSTEM", "PLAYER_DOCUMENT_FETCH"}),
       std::nullopt},
      {"ResetManager", &SocialAchievementManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void SocialAchievementManager::InitializeManager() {
  if (!PrepareForInitialization()) return;
  Dispose();
  AddHandler(std::make_shared<SocialAchievements>(dataCenter, gamedata));
  SetupSocialConnection();
  FinishInitialization();
}

void SocialAchievementManager::ResetManager() {
  Dispose();
  ResetInitialization();
}

void SocialAchievementManager::SetupSocialConnection() {
  // A copy: a handler's hook may add or drop handlers.
  const auto handlers = socialAchievementHandles;
  for (const auto& handler : handlers) {
    if (!handler->IsConnected && !handler->IsConnecting) handler->SetupConnection();
  }
}

void SocialAchievementManager::Dispose() {
  const auto handlers = std::move(socialAchievementHandles);
  socialAchievementHandles.clear();
  for (const auto& handler : handlers) handler->Dispose();
}

}  // namespace vyk::quillon
