#pragma once
// SocialAchievements: one platform handler of the achievement bridge (SocialAchievementManager).
// It follows the local user record ("VYK.Quillon.UserSharedData") and the achievement record
// ("VYK.Quillon.AchievementSharedData") of the data centre and, while connected, hands every
// achievement row that names a platform achievement (a non-empty SocialRef) to its hooks. The
// general handler's hooks do nothing and nothing marks it connected; a handler that reaches a
// platform overrides the hooks and sets the two flags as its connection goes.
//
// Guarantees:
//   - Attach (made once; further calls do nothing) subscribes OnUserChanged to the user record,
//     calling it at once with the current record when one is published, and the update to each
//     change announcement of the achievement record. Without a data centre nothing is followed.
//   - Dispose, and the destructor, remove both subscriptions: a disposed or destroyed handler is
//     never called by the records again.
//   - Update(record) does nothing while not connected or without a record; otherwise it calls
//     UpdateAchievement for every row of the achievement table, in table order, whose SocialRef is
//     set, with the record's objective of the row's id and whether the record counts it complete.
//   - RevealAchievement(id) does nothing while not connected or for an id the table lacks.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "core/DataContainer.h"
#include "core/UserSharedData.h"
#include "records/AchievementGameDataStorage.h"

namespace vyk::library {
class IDataCenter;
}

namespace vyk::quillon {

class IGameData;

namespace objectives {
class IObjective;
}
namespace achievement {
class AchievementSharedData;
}

class SocialAchievements {
 public:
  SocialAchievements(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData);
  virtual ~SocialAchievements();
  SocialAchievements(const SocialAchievements&) = delete;
  SocialAchievements& operator=(const SocialAchievements&) = delete;

  void Attach();
  void Update(const std::shared_ptr<achievement::AchievementSharedData>& pRecord);
  void RevealAchievement(int32_t pId);

  virtual void SetupConnection() {}
  virtual void OnUserChanged(const std::shared_ptr<UserSharedData>& /*pUser*/) {}
  virtual void OnRevealAchievement(const data::AchievementData& /*pAchievement*/) {}
  virtual void UpdateAchievement(const data::AchievementData& /*pAchievement*/,
                                 const std::shared_ptr<objectives::IObjective>& /*pObjective*/, bool /*pIsComplete*/) {}
  virtual void Dispose();

  bool IsConnecting = false;
  bool IsConnected = false;

 protected:
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;

 private:
  void OnUserRecord(std::shared_ptr<UserSharedData> pUser) { OnUserChanged(pUser); }
  void OnAchievementRecord(std::shared_ptr<achievement::AchievementSharedData> pRecord) { Update(pRecord); }
  void Detach() noexcept;

  bool attached = false;
  std::shared_ptr<library::DataContainer<UserSharedData>> userRecord;
  std::shared_ptr<library::DataContainer<achievement::AchievementSharedData>> achievementRecord;
};

// The variant for the device's game services as the bridge declares it: asked to connect, it marks
// itself connecting (and not connected); its hooks and its two platform callbacks do nothing. The
// bridge does not create it.
class GooglePlayAchievements final : public SocialAchievements {
 public:
  using SocialAchievements::SocialAchievements;
  void SetupConnection() override {
    IsConnecting = true;
    IsConnected = false;
  }
  void GooglePlayAchievementAuth(bool /*pSuccess*/, const std::string& /*pReason*/) {}
  void GooglePlayAchievementUpdateCallback(bool /*pSuccess*/) {}
};

}  // namespace vyk::quillon
