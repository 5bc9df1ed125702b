#pragma once
// The standalone leaderboards: leaderboards of the game data that run on repeating calendars.
//
// StandaloneLeaderboard: one open instance (the server's unique id, the row's reference, the
// calendar repetition and its device-clock start and finish). Active strictly between start and
// finish on the device's UTC clock. ObjectivesId is "leaderboard:" + the unique id.
//
// StandaloneLeaderboardSharedData (data centre key "StandaloneLeaderboardSharedData", without
// namespace): per reference the instances, newest repetition first.
//   GetActiveLeaderboard(reference)    the first instance when it is active, else none
//   GetLatestStandaloneLeaderboards()  the first instance of every reference, active or not
//
// StandaloneLeaderboardManager (IStandaloneLeaderboardManager):
//   - RetrieveStandaloneLeaderboards asks the server which instances are open, rebuilds the
//     record from the "Open" list (an id belongs to the first row, in table order, whose
//     reference it begins with; ids of no row are skipped; of one reference and repetition only
//     the first id is kept), notifies, and claims "ReadyForPayout" without a callback. An error
//     or unexpected reply fails its task and leaves the record as it was.
//   - Each claim reply raises GameNotifications::SHOW_REWARDS once per entry, in order.
//   - A tick of a calendar some standalone row uses asks again.
// Start-up job "VYK.Quillon.Standalone.StandaloneLeaderboardManager::InitializeManager"
// (routine, RegularManager, level 5, after CALENDAR_MANAGER_READY); reset callback for every
// reset, priority 0. Main thread only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime/ElapsedTime.h"
#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/NotificationKey.h"
#include "core/OrderedMap.h"
#include "records/Obtainable.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/TasksMessages.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"
#include "player/ICalendarManager.h"

namespace vyk::quillon {

struct GameNotifications {
  // Opens the rewards display with the obtainables.
  static const library::NotificationKey<std::vector<data::Obtainable>> SHOW_REWARDS;
  // Opens the important-rewards popup with the reason ("UseItem", "Bundle", "RelicCityGift",
  // "IdleMarch") and the obtainables.
  static inline const library::NotificationKey<std::string, std::vector<data::Obtainable>> SHOW_IMPORTANT_REWARDS{
      "VYK.Quillon.GameNotifications.SHOW_IMPORTANT_REWARDS"};
};

}  // namespace vyk::quillon

namespace vyk::quillon::standalone {

class StandaloneLeaderboard {
 public:
  using Clock = std::chrono::system_clock;
  StandaloneLeaderboard(std::string pReference, std::string pLeaderboardUniqueId, int64_t pCalendarTick,
                        Clock::time_point pStart, Clock::time_point pFinish, std::string pObjectivesReference,
                        Clock::time_point pNow);

  bool IsActive(Clock::time_point pNow) const { return StartTime < pNow && pNow < FinishTime; }
  // The countdown of an active instance (total: start to finish, remaining: now to finish, in
  // seconds, on the default time source); none when it is not active.
  std::optional<library::ElapsedTime> ElapsedTime(Clock::time_point pNow) const {
    if (!IsActive(pNow)) return std::nullopt;
    const auto seconds = [](Clock::duration pSpan) { return std::chrono::duration<float>(pSpan).count(); };
    return library::ElapsedTime(seconds(FinishTime - StartTime), seconds(FinishTime - pNow));
  }

  Clock::time_point StartTime;
  Clock::time_point FinishTime;
  std::string LeaderboardUniqueId;
  std::string Reference;
  int64_t CalendarTick;
  bool WasActiveLastUpdate;
  std::string ObjectivesId;
};

class StandaloneLeaderboardSharedData {
 public:
  static constexpr const char* KEY = "StandaloneLeaderboardSharedData";
  virtual ~StandaloneLeaderboardSharedData() = default;
  virtual std::shared_ptr<const StandaloneLeaderboard> GetActiveLeaderboard(const std::string& pReference) const = 0;
  virtual std::vector<std::shared_ptr<const StandaloneLeaderboard>> GetLatestStandaloneLeaderboards() const = 0;
};

class StandaloneLeaderboardInternalSharedData final : public StandaloneLeaderboardSharedData {
 public:
  using DeviceClock = std::function<StandaloneLeaderboard::Clock::time_point()>;
  explicit StandaloneLeaderboardInternalSharedData(DeviceClock pNow) : now(std::move(pNow)) {}

  std::shared_ptr<const StandaloneLeaderboard> GetActiveLeaderboard(const std::string& pReference) const override;
  std::vector<std::shared_ptr<const StandaloneLeaderboard>> GetLatestStandaloneLeaderboards() const override;

  // Into its reference's list, newest repetition first; an instance of a repetition already
  // there is not added.
  void AddLeaderboard(std::shared_ptr<const StandaloneLeaderboard> pLeaderboard);
  std::vector<std::shared_ptr<const StandaloneLeaderboard>>& GetInstanceList(const std::string& pReference);
  void ClearData() { standaloneLeaderboards.clear(); }

 private:
  library::OrderedMap<std::string, std::vector<std::shared_ptr<const StandaloneLeaderboard>>> standaloneLeaderboards;
  DeviceClock now;
};

class IStandaloneLeaderboardManager {
 public:
  virtual ~IStandaloneLeaderboardManager() = default;
  virtual const std::shared_ptr<library::DataContainer<StandaloneLeaderboardSharedData>>& SharedData() const = 0;
  virtual std::shared_ptr<library::ITask<std::vector<std::string>>> RetrieveStandaloneLeaderboards() = 0;
};

class StandaloneLeaderboardManager final : public BaseGameManager,
                                           public IStandaloneLeaderboardManager,
                                           public di::IDisposable {
 public:
  // Absent game data or calendars: no standalone rows, no ticks.
  StandaloneLeaderboardManager(std::shared_ptr<IStandaloneLeaderboardGameData> pGameData,
                               std::shared_ptr<library::IDataCenter> pDataCenter,
                               std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                               std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                               std::shared_ptr<ICalendarManager> pCalendarManager);
  ~StandaloneLeaderboardManager() override;

  static const std::vector<MethodDeclaration<StandaloneLeaderboardManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  engine::Routine InitializeManager();
  void ResetManager();
  void Dispose() override {}

  const std::shared_ptr<library::DataContainer<StandaloneLeaderboardSharedData>>& SharedData() const override {
    return sharedDataContainer;
  }
  std::shared_ptr<library::ITask<std::vector<std::string>>> RetrieveStandaloneLeaderboards() override;

  // For the record: the instance of one open id, or none.
  std::shared_ptr<const StandaloneLeaderboard> MakeInstance(const std::string& pUniqueId) const;

 private:
  void Rebuild(const std::vector<std::string>& pOpen);
  void OnClaim(const std::shared_ptr<network::servermessages::ClaimLeaderBoardRewardNetResponse>& pReply);
  void OnCalendarTicked(const std::string& pCalendar, int32_t pTick);
  StandaloneLeaderboard::Clock::time_point Now() const;

  std::shared_ptr<StandaloneLeaderboardInternalSharedData> internalData;
  std::shared_ptr<IStandaloneLeaderboardGameData> gameData;
  std::shared_ptr<library::DataContainer<StandaloneLeaderboardSharedData>> sharedDataContainer;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<ICalendarManager> calendarManager;
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  bool listening = false;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::ClaimLeaderBoardRewardNetResponse> claimListener;
  ICalendarManager::CalendarTickedEvent::SimpleDelegate tickHandler;
};
VYK_TYPE_NAME(StandaloneLeaderboardManager, "VYK.Quillon.Standalone.StandaloneLeaderboardManager")

}  // namespace vyk::quillon::standalone
