/*
 * Fans each call out to a list of platform handlers, in the order they were added. The start-up
 * job fills the list and asks it to connect, and the reset job empties it, so the two can
 * alternate. Calls that visit the handlers loop over a local copy and teardown moves the list out
 * first, so a hook that changes the member cannot invalidate a running loop.
 */
#include "social/quests/tasks/SocialAchievementManager.h"

#include <utility>

#include "core/IDataCenter.h"
#include "social/quests/tasks/AchievementManager.h"
#include "social/quests/tasks/PlatformAchievements.h"

namespace vyk::quillon {

SocialAchievementManager::SocialAchievementManager(std::shared_ptr<IGameData> pGameData,
                                                   std::shared_ptr<library::IDataCenter> pDataCenter,
                                                   std::shared_ptr<sdk::IAchievementSdk> pPlatform)
    : gamedata(std::move(pGameData)), dataCenter(std::move(pDataCenter)), platform(std::move(pPlatform)) {}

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

// A null handler is ignored. Attaching comes before the push, so a user hook that runs during
// Attach does not yet find its handler in the list.
void SocialAchievementManager::AddHandler(std::shared_ptr<SocialAchievements> pHandler) {
  if (!pHandler) return;
  pHandler->Attach();
  socialAchievementHandles.push_back(std::move(pHandler));
}

void SocialAchievementManager::InitializeManager() {
  if (!PrepareForInitialization()) return;
  // Clears what an earlier run left; without it a second run would double the handlers and their
  // subscriptions.
  Dispose();
  AddHandler(std::make_shared<SocialAchievements>(dataCenter, gamedata));
  if (platform) AddHandler(std::make_shared<PlatformAchievements>(dataCenter, gamedata, platform));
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

void SocialAchievementManager::RevealAchievement(int32_t pId) {
  const auto handlers = socialAchievementHandles;
  for (const auto& handler : handlers) handler->RevealAchievement(pId);
}

void SocialAchievementManager::TriggerUpdate() {
  const auto handlers = socialAchievementHandles;
  if (handlers.empty() || !dataCenter) return;
  // The record is passed on unchecked, since each handler's Update returns on a null one.
  const auto record = dataCenter->GetData<achievement::AchievementSharedData>(achievement::AchievementSharedData::KEY);
  for (const auto& handler : handlers) handler->Update(record);
}

// The member is empty before the first handler is disposed, so a call back into the manager finds
// none, while the local list keeps the handlers alive until the loop ends.
void SocialAchievementManager::Dispose() {
  const auto handlers = std::move(socialAchievementHandles);
  socialAchievementHandles.clear();
  for (const auto& handler : handlers) handler->Dispose();
}

}  // namespace vyk::quillon
