/*
 * Turns many separate requests for player profiles into few server messages and hands the results
 * back through tasks. A request becomes a job; fresh cache entries may finish it at once,
 * otherwise its ids join a shared set that a short frame-delayed routine sends. Replies of both
 * kinds meet in one handler, which refreshes the cache first and then offers the profiles to the
 * pending jobs, while a timer ends jobs that wait too long. Cache data and time stamps sit in two
 * maps that must change together. Initialization has to run before replies, record changes and
 * timeouts are noticed, and disposal undoes it and completes what is pending.
 */
#include "player/UserProfileManager.h"

#include <algorithm>

#include "net/messages/AccountMessages.h"

namespace vyk::quillon {

using namespace network::servermessages;

// One caller's request: it owns the task handed to the caller.
class UserProfileManager::GetJobBase {
 public:
  explicit GetJobBase(float pNow) : createTimestamp(pNow) {}
  virtual ~GetJobBase() = default;
  // The limit is exclusive and a finished job never times out: with a 20 s limit, a job made at
  // 100.0 is still waiting at 120.0 and expires at the first check after that.
  bool HasTimedOut(float pNow) const { return !IsFinished && pNow - createTimestamp > TIMEOUT_TIME; }
  virtual void Update(const std::vector<PlayerProfileData>& pData) = 0;
  virtual bool HasAllData() const = 0;
  virtual void FinishJob() = 0;

  // Set before the task is completed, so code that runs from the completion and walks the jobs
  // again finds this one done and does not complete its task twice.
  bool IsFinished = false;
  float createTimestamp;
};

// Waits for one id. If no profile for it arrives before the job is finished, the task completes
// with an empty optional.
class UserProfileManager::GetProfileJob final : public GetJobBase {
 public:
  GetProfileJob(float pNow, int64_t pMatch, std::shared_ptr<library::IDummyTask<std::optional<PlayerProfileData>>> pTask)
      : GetJobBase(pNow), match(pMatch), task(std::move(pTask)) {}
  void Update(const std::vector<PlayerProfileData>& pData) override {
    for (const auto& profile : pData) {
      if (profile.UserId == match) {
        data = profile;
        return;
      }
    }
  }
  bool HasAllData() const override { return data.has_value(); }
  void FinishJob() override {
    IsFinished = true;
    task->Set(data);
  }

  int64_t match;
  std::optional<PlayerProfileData> data;
  std::shared_ptr<library::IDummyTask<std::optional<PlayerProfileData>>> task;
};

// Waits for a list of ids and collects profiles across several updates, so part of them may come
// from the cache and the rest from one or more replies. Finished early, it delivers the partial
// map.
class UserProfileManager::GetMultiProfileJob final : public GetJobBase {
 public:
  GetMultiProfileJob(float pNow, std::vector<int64_t> pMatch,
                     std::shared_ptr<library::IDummyTask<std::map<int64_t, PlayerProfileData>>> pTask)
      : GetJobBase(pNow), match(std::move(pMatch)), task(std::move(pTask)) {}
  void Update(const std::vector<PlayerProfileData>& pData) override {
    for (const auto& profile : pData) {
      // The first profile taken for an id stays: a copy from the cache is not replaced by the one
      // in a later reply.
      if (data.contains(profile.UserId)) continue;
      if (std::find(match.begin(), match.end(), profile.UserId) != match.end()) data[profile.UserId] = profile;
    }
  }
  bool HasAllData() const override {
    // An empty list counts as complete, and a repeated id needs just one entry: {5, 5, 7} is
    // complete with profiles for 5 and 7.
    return std::all_of(match.begin(), match.end(), [&](int64_t pId) { return data.contains(pId); });
  }
  void FinishJob() override {
    IsFinished = true;
    task->Set(data);
  }

  std::vector<int64_t> match;
  std::map<int64_t, PlayerProfileData> data;
  std::shared_ptr<library::IDummyTask<std::map<int64_t, PlayerProfileData>>> task;
};

// The time source is kept as a plain pointer, so it must outlive this object. The four callbacks
// are members because registering and unregistering have to pass the same ones.
UserProfileManager::UserProfileManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                                       std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                                       std::shared_ptr<library::ITaskRunner> pTaskRunner,
                                       std::shared_ptr<library::IDataCenter> pDataCenter,
                                       std::shared_ptr<ITolvManager> pTolvManager, library::ITime& pTime)
    : serverConnection(std::move(pServerConnection)),
      mainLoopUtility(std::move(pMainLoopUtility)),
      taskRunner(std::move(pTaskRunner)),
      dataCenter(std::move(pDataCenter)),
      tolvManager(std::move(pTolvManager)),
      time(&pTime),
      profileListener(decltype(profileListener)::From(this, &UserProfileManager::OnProfile)),
      profilesListener(decltype(profilesListener)::From(this, &UserProfileManager::OnProfiles)),
      userChanged(library::DataContainer<UserSharedData>::Callback::From(this, &UserProfileManager::OnUserChanged)),
      mapPlayerChanged(
          library::DataContainer<MapPlayerSharedData>::Callback::From(this, &UserProfileManager::OnMapPlayerChanged)) {}

// Disposing here completes the tasks still open while the members they were built from exist, also
// when no reset came before.
UserProfileManager::~UserProfileManager() {
  *alive = false;
  Dispose();
}

const std::vector<MethodDeclaration<UserProfileManager>>& UserProfileManager::StartupMethods() {
  static const std::vector<MethodDeclaration<UserProfileManager>> table = {
      {"InitializeManager", &UserProfileManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 1, {}), std::nullopt},
      {"ResetManager", &UserProfileManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void UserProfileManager::InitializeManager() {
  if (!PrepareForInitialization(false, false)) return;
  // The timer drives the timeouts; without it a job whose reply never comes would stay pending
  // until a reset.
  jobCheckTimer = std::make_unique<library::Timer>(JOB_CHECK_INTERVAL, *time, mainLoopUtility);
  jobCheckTimer->SubscribeElapsed(library::Timer::TimerElapsed::From(this, &UserProfileManager::CheckJobs));
  jobCheckTimer->Start();
  // The user and map player records; the own alliance record lives above this layer, so its
  // owner's installer calls InvalidateLocalPlayerProfile on its changes.
  if (dataCenter) {
    dataCenter->RegisterOnDataChanged<UserSharedData>(UserSharedData::KEY, userChanged);
    dataCenter->RegisterOnDataChanged<MapPlayerSharedData>(MapPlayerSharedData::KEY, mapPlayerChanged);
  }
  // Tells StopListening that there is something to unregister. It covers the two record callbacks
  // and also the two message listeners registered further down.
  listening = true;

  auto user = dataCenter ? dataCenter->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
  auto info = user ? user->CurrentUserInfo() : nullptr;
  // The reply may come after this object is gone. The weak reference expires with the member it
  // points to, so the continuation returns before it touches any state.
  std::weak_ptr<bool> weak = alive;
  // Without a current user the check is sent with id 0.
  serverConnection->SendMessageTask(std::make_shared<PushNotificationCheckNetRequest>(info ? info->Id() : 0), false)
      ->ThenRunInMainThread([this, weak](const std::shared_ptr<BaseResponseMessage>& pReply) {
        if (weak.expired()) return;
        auto check = std::dynamic_pointer_cast<PushNotificationCheckNetResponse>(pReply);
        // A new list replaces the old one, so a caller that kept the pointer from GetNotifications
        // still sees the earlier list. A reply without a list gives an empty one; a reply of
        // another type changes nothing.
        if (check) notifications = std::make_shared<std::vector<std::string>>(check->notifications.value_or(std::vector<std::string>{}));
      });
  FinishInitialization();
  serverConnection->RegisterMessageListener<GetPlayerProfileNetResponse>(profileListener);
  serverConnection->RegisterMessageListener<GetPlayerProfilesNetResponse>(profilesListener);
}

// Can be called repeatedly: the flag and the timer pointer are cleared, so a second call, such as
// the destructor's after a reset, does nothing.
void UserProfileManager::StopListening() {
  if (dataCenter && listening) {
    try {
      dataCenter->UnregisterOnDataChanged<UserSharedData>(UserSharedData::KEY, userChanged);
      dataCenter->UnregisterOnDataChanged<MapPlayerSharedData>(MapPlayerSharedData::KEY, mapPlayerChanged);
    } catch (const std::logic_error&) {
      // The centre was disposed first (teardown order): it dropped its subscribers with it.
    }
  }
  if (listening && serverConnection) {
    serverConnection->UnregisterMessageListener<GetPlayerProfileNetResponse>(profileListener);
    serverConnection->UnregisterMessageListener<GetPlayerProfilesNetResponse>(profilesListener);
  }
  listening = false;
  if (jobCheckTimer) jobCheckTimer->Dispose();
  jobCheckTimer.reset();
}

void UserProfileManager::FinishAllJobs() {
  // The list is moved out first, so a request made from a completed task's continuation goes into
  // the new list and does not disturb this loop.
  auto jobs = std::move(JobList);
  JobList.clear();
  for (auto& job : jobs) {
    if (!job->IsFinished) job->FinishJob();
  }
}

// Clearing the initialization state last lets InitializeManager run again after the reset.
void UserProfileManager::ResetManager() {
  Dispose();
  ResetInitialization();
}

void UserProfileManager::Dispose() {
  StopListening();
  ProfileDataCache.clear();
  TimeStampCache.clear();
  // A gathering routine that is still waiting finds no ids afterwards and sends nothing, unless
  // new ones are asked for in the meantime.
  GatherHash.clear();
  IsGathering = false;
  // Callers are not left waiting: their tasks complete with what came.
  FinishAllJobs();
}

// True also promises that ProfileDataCache holds the id, since both maps are filled and erased
// together; callers rely on this when they use at(). The limit is inclusive: a stamp of 100 is
// still recent at 160.
bool UserProfileManager::IsRecent(int64_t pPlayerId) const {
  auto stamp = TimeStampCache.find(pPlayerId);
  return stamp != TimeStampCache.end() && stamp->second >= time->RealTime() - MARKED_OLD_TIME;
}

// Requests for {5} and {5, 7} in the same window leave {5, 7} in the set and produce one message.
// Only the first request starts the routine; later ones just add their ids.
void UserProfileManager::Enqueue(std::shared_ptr<GetJobBase> pJob, const std::vector<int64_t>& pIds) {
  GatherHash.insert(pIds.begin(), pIds.end());
  JobList.push_back(std::move(pJob));
  if (!IsGathering) mainLoopUtility->StartRoutine(Gather());
}

std::shared_ptr<IUserProfileManager::ProfileTask> UserProfileManager::GetPlayerProfile(int64_t pPlayerId, bool pForceRefresh) {
  auto task = taskRunner->CreateDummyTask<std::optional<PlayerProfileData>>();
  auto job = std::make_shared<GetProfileJob>(time->RealTime(), pPlayerId, task);
  // A cache hit finishes the job before the task is returned, so it never enters JobList. A forced
  // refresh skips this and waits for a reply.
  if (!pForceRefresh && IsRecent(pPlayerId)) {
    job->Update({ProfileDataCache.at(pPlayerId)});
    job->FinishJob();
  }
  if (!job->IsFinished) Enqueue(job, {pPlayerId});
  return task;
}

std::shared_ptr<IUserProfileManager::ProfilesTask> UserProfileManager::GetPlayerProfiles(const std::vector<int64_t>& pPlayerIds) {
  auto task = taskRunner->CreateDummyTask<std::map<int64_t, PlayerProfileData>>();
  auto job = std::make_shared<GetMultiProfileJob>(time->RealTime(), pPlayerIds, task);
  std::vector<PlayerProfileData> cachedResults;
  for (int64_t id : pPlayerIds) {
    if (IsRecent(id)) cachedResults.push_back(ProfileDataCache.at(id));
  }
  // Cached profiles are handed over first; if they cover the list, nothing is sent. With one id
  // missing, the whole list is queued, which also refreshes the cache for the others.
  job->Update(cachedResults);
  if (job->HasAllData()) job->FinishJob();
  if (!job->IsFinished) Enqueue(job, pPlayerIds);
  return task;
}

engine::Routine UserProfileManager::Gather() {
  IsGathering = true;
  std::weak_ptr<bool> weak = alive;
  for (int i = 0; i < GATHER_FRAMES; ++i) co_await engine::WaitForNextFrame{};
  // The object may have been destroyed during the frames waited, so no member may be used before
  // this check.
  if (weak.expired()) co_return;
  std::vector<int64_t> ids(GatherHash.begin(), GatherHash.end());
  GatherHash.clear();
  if (ids.size() == 1) {
    serverConnection->SendMessage(std::make_shared<GetPlayerProfileNetRequest>(ids.front()));
  } else if (ids.size() > 1) {
    sendList = ids;
    serverConnection->SendMessage(std::make_shared<GetPlayerProfilesNetRequest>(ids));
  }
  IsGathering = false;
}

// A reply without a profile still runs the handler, which drops old cache entries. The job waiting
// for that id stays pending until another reply or its timeout.
void UserProfileManager::OnProfile(const std::shared_ptr<GetPlayerProfileNetResponse>& pReply) {
  std::vector<PlayerProfileData> profiles;
  if (pReply && pReply->Profile) profiles.push_back(*pReply->Profile);
  HandleProfiles(profiles);
}

void UserProfileManager::OnProfiles(const std::shared_ptr<GetPlayerProfilesNetResponse>& pReply) {
  HandleProfiles(pReply && pReply->Profiles ? *pReply->Profiles : std::vector<PlayerProfileData>{});
}

void UserProfileManager::HandleProfiles(const std::vector<PlayerProfileData>& pProfiles) {
  // One time value serves both stamping and expiry, so entries written by this reply cannot be
  // dropped in the same pass.
  const float now = time->RealTime();
  for (const auto& profile : pProfiles) {
    ProfileDataCache[profile.UserId] = profile;
    TimeStampCache[profile.UserId] = now;
  }
  for (auto it = TimeStampCache.begin(); it != TimeStampCache.end();) {
    if (it->second < now - MARKED_OLD_TIME) {
      // The profile goes first because its key is read through the iterator that the next line
      // invalidates.
      ProfileDataCache.erase(it->first);
      it = TimeStampCache.erase(it);
    } else {
      ++it;
    }
  }
  // A copy: finishing a job runs its callers' continuations, which may ask again.
  const auto jobs = JobList;
  for (const auto& job : jobs) {
    job->Update(pProfiles);
    if (!job->IsFinished && job->HasAllData()) job->FinishJob();
  }
  // Jobs added by continuations during the loop are not finished and therefore stay in the list.
  std::erase_if(JobList, [](const auto& pJob) { return pJob->IsFinished; });
}

void UserProfileManager::CheckJobs(library::Timer&) {
  const float now = time->RealTime();
  // Copied for the same reason as in HandleProfiles: a timed-out job's continuation may add to
  // JobList.
  const auto jobs = JobList;
  for (const auto& job : jobs) {
    if (job->HasTimedOut(now)) job->FinishJob();
  }
  std::erase_if(JobList, [](const auto& pJob) { return pJob->IsFinished; });
}

// Only the cached entry goes; jobs already waiting for this id are untouched. Without a current
// user there is nothing to drop.
void UserProfileManager::OnUserChanged(std::shared_ptr<UserSharedData> pUser) {
  auto info = pUser ? pUser->CurrentUserInfo() : nullptr;
  if (!info) return;
  ProfileDataCache.erase(info->Id());
  TimeStampCache.erase(info->Id());
}

// Meant for changes that do not carry the user record: it looks the record up and takes the same
// path, which ignores a missing one.
void UserProfileManager::InvalidateLocalPlayerProfile() {
  if (!dataCenter) return;
  auto stored = std::dynamic_pointer_cast<library::DataContainer<UserSharedData>>(dataCenter->FindContainer(UserSharedData::KEY));
  OnUserChanged(stored ? stored->Data() : nullptr);
}

std::shared_ptr<network::ResponseTask> UserProfileManager::SubscribePushNotifications(const std::vector<int32_t>& pNotificationIds) {
  if (tolvManager) tolvManager->SubscribeToPushNotifications();
  auto task = serverConnection->SendMessageTask(std::make_shared<BulkSubscribePushNotificationsNetRequest>(pNotificationIds), false);
  std::weak_ptr<bool> weak = alive;
  // The list follows the ids in the reply, not the ones requested, and is edited in place, so
  // holders of the pointer see the change. Known ids are skipped: {"a"} with a reply of {"a", "b"}
  // becomes {"a", "b"}.
  task->ThenRunInMainThread([this, weak](const std::shared_ptr<BaseResponseMessage>& pReply) {
    if (weak.expired()) return;
    auto reply = std::dynamic_pointer_cast<BulkSubscribePushNotificationsNetResponse>(pReply);
    if (!reply || !reply->notificationIds) return;
    for (const auto& id : *reply->notificationIds) {
      if (std::find(notifications->begin(), notifications->end(), id) == notifications->end()) notifications->push_back(id);
    }
  });
  return task;
}

std::shared_ptr<network::ResponseTask> UserProfileManager::UnsubscribePushNotifications(const std::vector<int32_t>& pNotificationIds) {
  auto task =
      serverConnection->SendMessageTask(std::make_shared<BulkUnSubscribePushNotificationsNetRequest>(pNotificationIds), false);
  std::weak_ptr<bool> weak = alive;
  task->ThenRunInMainThread([this, weak](const std::shared_ptr<BaseResponseMessage>& pReply) {
    if (weak.expired()) return;
    auto reply = std::dynamic_pointer_cast<BulkUnSubscribePushNotificationsNetResponse>(pReply);
    if (!reply || !reply->notificationIds) return;
    // Ids that are not in the list are ignored.
    for (const auto& id : *reply->notificationIds) std::erase(*notifications, id);
  });
  return task;
}

// Answers from the local list, so it is false for every id until a reply has filled it.
bool UserProfileManager::IsNotificationEnabled(const std::string& pNotificationId) const {
  return std::find(notifications->begin(), notifications->end(), pNotificationId) != notifications->end();
}

}  // namespace vyk::quillon
