/*
 * Passes the game's achievement rows on to a device platform service whose answers arrive through
 * callbacks. SetupConnection starts the sign-in, OnSignedIn takes the answer and hands the
 * published record to the inherited Update, and UpdateAchievement turns complete rows into unlock
 * calls. Both callbacks check a weak lifetime token before they touch the object.
 */
#include "social/quests/tasks/PlatformAchievements.h"

#include <utility>

#include <fmt/format.h>

#include "core/IDataCenter.h"
#include "log/Debug.h"
#include "social/quests/tasks/AchievementManager.h"

namespace vyk::quillon {

namespace {
constexpr std::string_view kFilter = "Quests";
}  // namespace

PlatformAchievements::PlatformAchievements(std::shared_ptr<library::IDataCenter> pDataCenter,
                                           std::shared_ptr<IGameData> pGameData,
                                           std::shared_ptr<sdk::IAchievementSdk> pPlatform)
    : SocialAchievements(std::move(pDataCenter), std::move(pGameData)), platform(std::move(pPlatform)) {}

void PlatformAchievements::SetupConnection() {
  if (!platform) return;
  IsConnecting = true;
  IsConnected = false;
  // Watches the token without owning it, so destruction or the token swap in Dispose makes the
  // pointer expire before the captured this is used.
  std::weak_ptr<bool> weak = alive;
  platform->Authenticate([this, weak](bool pSuccess, const std::string& pReason) {
    if (weak.expired()) return;
    OnSignedIn(pSuccess, pReason);
  });
}

void PlatformAchievements::OnSignedIn(bool pSuccess, const std::string& pReason) {
  IsConnecting = false;
  IsConnected = pSuccess;
  if (!pSuccess) {
    Debug::LogWarning(kFilter, fmt::format("The game platform refused the achievement sign-in: {}",
                                           pReason.empty() ? std::string("no reason given") : pReason));
    return;
  }
  if (dataCenter) {
    // A failure to read the record is only logged, and the handler stays connected.
    try {
      Update(dataCenter->GetData<achievement::AchievementSharedData>(achievement::AchievementSharedData::KEY));
    } catch (const std::exception& error) {
      Debug::LogWarning(kFilter, fmt::format("The achievement record cannot be read after the sign-in: {}", error.what()));
    }
  }
}

void PlatformAchievements::OnRevealAchievement(const data::AchievementData& pAchievement) {
  const std::string id = pAchievement.SocialRef.value_or(std::string());
  if (!platform || id.empty()) return;
  platform->RevealAchievement(id, nullptr);
}

void PlatformAchievements::UpdateAchievement(const data::AchievementData& pAchievement,
                                             const std::shared_ptr<objectives::IObjective>& /*pObjective*/, bool pIsComplete) {
  const std::string id = pAchievement.SocialRef.value_or(std::string());
  // The insert has to be the last test because it also records the id: run earlier, it would mark
  // an incomplete row as requested and block its later unlock.
  if (!platform || !pIsComplete || id.empty() || !unlockRequested.insert(id).second) return;
  std::weak_ptr<bool> weak = alive;
  platform->UnlockAchievement(id, [this, weak, id](bool pSuccess) {
    if (weak.expired() || pSuccess) return;
    Debug::LogWarning(kFilter, fmt::format("The game platform refused to unlock the achievement \"{}\".", id));
    unlockRequested.erase(id);
  });
}

void PlatformAchievements::Dispose() {
  alive = std::make_shared<bool>(true);  // answers still owed find their token gone
  SocialAchievements::Dispose();
}

}  // namespace vyk::quillon
