/*
 * Follows two data-centre records for one handler and turns their changes into hook calls. Attach
 * keeps both containers and subscribes, Update walks the achievement table for a record, and
 * Detach ends the subscriptions. IsConnected gates Update and RevealAchievement, but not the user
 * hook.
 */
#include "social/quests/tasks/SocialAchievements.h"

#include <exception>
#include <utility>

#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "data/core/AchievementGameData.h"
#include "social/quests/tasks/AchievementManager.h"

namespace vyk::quillon {

using achievement::AchievementSharedData;

SocialAchievements::SocialAchievements(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData)
    : dataCenter(std::move(pDataCenter)), gameData(std::move(pGameData)) {}

// Detach is neither virtual nor throwing, so it can run here, when the derived part is already
// gone.
SocialAchievements::~SocialAchievements() { Detach(); }

void SocialAchievements::Attach() {
  if (attached || !dataCenter) return;
  // Nothing sets this back, not even Detach, so a disposed handler cannot be attached again; the
  // manager creates new ones instead.
  attached = true;
  // The containers are kept: the subscriptions are removed from them even after the data centre
  // itself has been disposed.
  userRecord = dataCenter->GetDataContainer<UserSharedData>(UserSharedData::KEY);
  achievementRecord = dataCenter->GetDataContainer<AchievementSharedData>(AchievementSharedData::KEY);
  userRecord->SubscribeOnDataChanged(library::DataContainer<UserSharedData>::Callback::From(this, &SocialAchievements::OnUserRecord));
  achievementRecord->SubscribeOnDataChanged(
      library::DataContainer<AchievementSharedData>::Callback::From(this, &SocialAchievements::OnAchievementRecord));
  if (userRecord->Data()) OnUserChanged(userRecord->Data());
}

// The callbacks must name the same object and methods as in Attach to match the subscriptions.
// Dropping the pointers at the end makes a second call, such as the destructor's after Dispose, do
// nothing.
void SocialAchievements::Detach() noexcept {
  try {
    if (userRecord) {
      userRecord->UnsubscribeOnDataChanged(
          library::DataContainer<UserSharedData>::Callback::From(this, &SocialAchievements::OnUserRecord));
    }
    if (achievementRecord) {
      achievementRecord->UnsubscribeOnDataChanged(
          library::DataContainer<AchievementSharedData>::Callback::From(this, &SocialAchievements::OnAchievementRecord));
    }
  } catch (const std::exception&) {
    // A container torn down with its centre has no subscribers left to remove.
  }
  userRecord = nullptr;
  achievementRecord = nullptr;
}

void SocialAchievements::Dispose() { Detach(); }

void SocialAchievements::Update(const std::shared_ptr<AchievementSharedData>& pRecord) {
  if (!IsConnected || !pRecord || !gameData) return;
  const auto table = gameData->Achievement();
  if (!table) return;
  for (const data::AchievementData& row : table->GetAll()) {
    // A missing SocialRef becomes an empty text, so both cases are skipped by one test.
    if (row.SocialRef.value_or(std::string()).empty()) continue;
    UpdateAchievement(row, pRecord->GetObjectiveOfAchievement(row.Id), pRecord->IsComplete(row.Id));
  }
}

void SocialAchievements::RevealAchievement(int32_t pId) {
  if (!IsConnected || !gameData) return;
  const auto table = gameData->Achievement();
  // A missing table and an unknown id both end as a null row, and no hook is called.
  const data::AchievementData* row = table ? table->GetFromId(pId) : nullptr;
  if (row != nullptr) OnRevealAchievement(*row);
}

}  // namespace vyk::quillon
