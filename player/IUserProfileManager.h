#pragma once
// IUserProfileManager: other players' profiles as tasks, and the player's push notification
// subscriptions.
//
//   GetPlayerProfile(id, force)   the profile, or none; a recent (60 s) cached one at once
//                                 unless forced.
//   GetPlayerProfiles(ids)        a map of the profiles that came, by id.
//   Subscribe/UnsubscribePushNotifications(ids)
//                                 the server request's task (an error reply is its value).
//   GetNotifications()            the subscribed ids as texts: the live list, replaced as a
//                                 whole by the check reply, changed in place by the others.
//   IsNotificationEnabled(id)     whether the list holds the id.
//
// The profile tasks never fail: a request that gets no answer completes after 20 s with what
// came. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime/ITask.h"
#include "net/NetCallbacks.h"
#include "net/messages/ProfilesMessages.h"

namespace vyk::quillon {

using PlayerProfileData = network::servermessages::PlayerProfileData;

class IUserProfileManager {
 public:
  using ProfileTask = library::ITask<std::optional<PlayerProfileData>>;
  using ProfilesTask = library::ITask<std::map<int64_t, PlayerProfileData>>;

  virtual ~IUserProfileManager() = default;
  virtual std::shared_ptr<ProfileTask> GetPlayerProfile(int64_t pPlayerId, bool pForceRefresh) = 0;
  virtual std::shared_ptr<ProfilesTask> GetPlayerProfiles(const std::vector<int64_t>& pPlayerIds) = 0;
  virtual std::shared_ptr<network::ResponseTask> SubscribePushNotifications(const std::vector<int32_t>& pNotificationIds) = 0;
  virtual std::shared_ptr<network::ResponseTask> UnsubscribePushNotifications(const std::vector<int32_t>& pNotificationIds) = 0;
  virtual std::shared_ptr<std::vector<std::string>> GetNotifications() const = 0;
  virtual bool IsNotificationEnabled(const std::string& pNotificationId) const = 0;
};

}  // namespace vyk::quillon
