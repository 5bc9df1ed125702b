#pragma once
// UserProfileManager: answers requests for other players' profiles from a 60-second cache,
// gathers the requests of three frames into one server request, completes each caller's task
// when the replies bring its profiles and gives up after 20 seconds with what came. It also
// keeps the player's push notification subscriptions.
//
// Guarantees:
//   - Ids asked for within one gathering window go out once: one id as a
//     GetPlayerProfileNetRequest, several as one GetPlayerProfilesNetRequest.
//   - Every reply refreshes the cache (also for ids nobody waits for) and drops entries older
//     than 60 s; a change of the local user record or of the map player record drops the local
//     user's own entry (InvalidateLocalPlayerProfile, which the installer also calls on changes
//     of the own alliance record, a record of a layer above this one).
//   - A job that has not all its profiles 20 s after it was made completes with what it has
//     (checked every 0.25 s); a reset or Dispose completes every pending job the same way, so
//     no caller's task is left pending.
//   - Subscribing registers the device with the account platform first; the list follows the
//     replies before callers' own main-thread continuations run.
//
// Start-up job "VYK.Quillon.UserProfileManager::InitializeManager" (RegularManager, level 1);
// reset callback for every reset, priority 0. Main thread only. Times are real-time seconds of
// the given time source.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/startup/BaseGameManager.h"
#include "app/runtime/ITaskRunner.h"
#include "app/runtime/ITime.h"
#include "app/runtime/Timer.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/MapPlayerSharedData.h"
#include "core/UserSharedData.h"
#include "net/IQuillonServerConnection.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"
#include "net/startup/ITolvManager.h"
#include "player/IUserProfileManager.h"

namespace vyk::quillon {

class UserProfileManager final : public BaseGameManager, public IUserProfileManager, public di::IDisposable {
 public:
  static constexpr float MARKED_OLD_TIME = 60.0f;
  static constexpr float TIMEOUT_TIME = 20.0f;
  static constexpr float JOB_CHECK_INTERVAL = 0.25f;
  static constexpr int GATHER_FRAMES = 3;

  UserProfileManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                     std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                     std::shared_ptr<library::ITaskRunner> pTaskRunner, std::shared_ptr<library::IDataCenter> pDataCenter,
                     std::shared_ptr<ITolvManager> pTolvManager, library::ITime& pTime);
  ~UserProfileManager() override;

  static const std::vector<MethodDeclaration<UserProfileManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void InitializeManager();
  void ResetManager();
  void Dispose() override;

  std::shared_ptr<ProfileTask> GetPlayerProfile(int64_t pPlayerId, bool pForceRefresh) override;
  std::shared_ptr<ProfilesTask> GetPlayerProfiles(const std::vector<int64_t>& pPlayerIds) override;
  std::shared_ptr<network::ResponseTask> SubscribePushNotifications(const std::vector<int32_t>& pNotificationIds) override;
  std::shared_ptr<network::ResponseTask> UnsubscribePushNotifications(const std::vector<int32_t>& pNotificationIds) override;
  std::shared_ptr<std::vector<std::string>> GetNotifications() const override { return notifications; }
  bool IsNotificationEnabled(const std::string& pNotificationId) const override;

  // Drops the local user's own cached profile, so the next request for it goes to the server.
  void InvalidateLocalPlayerProfile();

  size_t PendingJobs() const { return JobList.size(); }
  bool IsCached(int64_t pPlayerId) const { return ProfileDataCache.contains(pPlayerId); }

 private:
  class GetJobBase;
  class GetProfileJob;
  class GetMultiProfileJob;

  bool IsRecent(int64_t pPlayerId) const;
  void Enqueue(std::shared_ptr<GetJobBase> pJob, const std::vector<int64_t>& pIds);
  engine::Routine Gather();
  void OnProfile(const std::shared_ptr<network::servermessages::GetPlayerProfileNetResponse>& pReply);
  void OnProfiles(const std::shared_ptr<network::servermessages::GetPlayerProfilesNetResponse>& pReply);
  void HandleProfiles(const std::vector<PlayerProfileData>& pProfiles);
  void CheckJobs(library::Timer& pTimer);
  void OnUserChanged(std::shared_ptr<UserSharedData> pUser);
  void OnMapPlayerChanged(const std::shared_ptr<MapPlayerSharedData>&) { InvalidateLocalPlayerProfile(); }
  void FinishAllJobs();
  void StopListening();

  std::vector<std::shared_ptr<GetJobBase>> JobList;
  std::shared_ptr<std::vector<std::string>> notifications = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<ITolvManager> tolvManager;
  library::ITime* time;
  std::unique_ptr<library::Timer> jobCheckTimer;
  bool IsGathering = false;
  std::set<int64_t> GatherHash;
  std::vector<int64_t> sendList;
  std::map<int64_t, PlayerProfileData> ProfileDataCache;
  std::map<int64_t, float> TimeStampCache;
  bool listening = false;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::GetPlayerProfileNetResponse> profileListener;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::GetPlayerProfilesNetResponse> profilesListener;
  library::DataContainer<UserSharedData>::Callback userChanged;
  library::DataContainer<MapPlayerSharedData>::Callback mapPlayerChanged;
};
VYK_TYPE_NAME(UserProfileManager, "VYK.Quillon.UserProfileManager")

}  // namespace vyk::quillon
