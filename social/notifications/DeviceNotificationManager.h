#pragma once
// DeviceNotificationManager: the game's device notifications, the local notifications the
// phone shows while the game is in the background to say that a timer has run out. It keeps
// one record per notification id; the platform work is done by a handler
// (BaseDeviceNotificationHandler), which the start-up job "DEVICE_NOTIFICATION_MANAGER"
// installs: AndroidNotificationHandler, over the device's local notifications
// (platform/notifications). EmptyDeviceNotificationHandler keeps the records and hands nothing
// to a device.
//
// Records and live notifications:
//   - AddNotification(id, type, fire date, body) creates the record and the live notification
//     of the id, or updates the fire date and body of an existing one (its type stays). A fire
//     date not after now cancels the id instead.
//   - CancelNotification(id) withdraws the live notification from the device (when it was
//     handed over) and forgets the record; an unknown id does nothing.
//   - CancelNotificationOfType(type) cancels every notification of that exact type.
//   - ScheduleNotifications() hands every due notification of an enabled type to the device
//     and cancels those whose time has passed; a type is enabled only when the handler's
//     enabled-type rule says so (no rule: none is).
//   - Clear() forgets everything and withdraws nothing.
// Fire dates are absolute instants (system clock); "now" comes from the handler's clock.
//
// The manager's ScheduleNotification, CancelNotification and CancelNotificationOfType forward
// to its handler and do nothing while there is none (before the start-up job). A reset empties
// the handler; the next start-up installs a new one.
//
// With its services set (SetServices), the start-up job gives the handler the player's
// notification settings as its enabled-type rule (IUserProfileManager::IsNotificationEnabled;
// without a profile service no type is enabled) and hands the handler the application's pause
// events: the Android handler hands every due, enabled notification to the device when the game
// goes into the background and withdraws the game's pending ones when it comes back. The pause
// subscription ends with the manager's Dispose (or destruction), which also forgets the blob
// store. With a blob store, the job first reads the saved records ("DEVICE_NOTIFICATION_DATA"; a
// missing or unreadable blob is no records), hands them to the handler and saves them back; every
// AddNotification saves them again, a cancellation reaches the blob with the next save.
// Every schedule and cancel through the manager is logged (filter "DeviceNotifications").
//
// Main thread only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup/BaseGameManager.h"
#include "app/services/IBlobManager.h"
#include "core/IMainLoopUtility.h"
#include "core/JsonSettings.h"
#include "core/OrderedMap.h"
#include "core/TypeName.h"
#include "platform/di/IDisposable.h"
#include "player/IUserProfileManager.h"

namespace vyk::quillon {

using DeviceDateTime = std::chrono::system_clock::time_point;

struct NotificationData {
  std::string Id;
  std::string NotificationType;
  DeviceDateTime FireDate;
  std::string AlertBody;
  // The device's id of the last sending; -1 when never sent.
  int32_t AndroidIndexNumber = -1;
};

// The saved form (the blob "DEVICE_NOTIFICATION_DATA" holds id -> record); the fire date is
// kept as Unix milliseconds (UTC).
void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const NotificationData& pValue);
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, NotificationData& pValue);

using NotificationDataMap = library::OrderedMap<std::string, std::shared_ptr<NotificationData>>;
// The saved dictionary of records.
using SavedNotificationData = std::map<std::string, std::shared_ptr<NotificationData>>;

class ILocalNotification {
 public:
  virtual ~ILocalNotification() = default;
  virtual const std::string& Id() const = 0;
  virtual const std::string& NotificationType() const = 0;
  virtual DeviceDateTime FireDate() const = 0;
  virtual void SetFireDate(DeviceDateTime pValue) = 0;
  virtual const std::string& AlertBody() const = 0;
  virtual void SetAlertBody(std::string pValue) = 0;
  virtual void Schedule() = 0;
  virtual const NotificationData& ToData() const = 0;
  virtual void CancelNotification() = 0;
};

class BaseDeviceNotificationHandler {
 public:
  using Clock = std::function<DeviceDateTime()>;
  using TypeRule = std::function<bool(const std::string&)>;

  // One live notification over its record, which it shares with the handler's record map.
  class BaseLocalNotification : public ILocalNotification {
   public:
    explicit BaseLocalNotification(std::shared_ptr<NotificationData> pData) : data(std::move(pData)) {}
    const std::string& Id() const override { return data->Id; }
    const std::string& NotificationType() const override { return data->NotificationType; }
    DeviceDateTime FireDate() const override { return data->FireDate; }
    void SetFireDate(DeviceDateTime pValue) override { data->FireDate = pValue; }
    const std::string& AlertBody() const override { return data->AlertBody; }
    void SetAlertBody(std::string pValue) override { data->AlertBody = std::move(pValue); }
    void Schedule() override {}
    const NotificationData& ToData() const override { return *data; }
    void CancelNotification() override {}

   protected:
    std::shared_ptr<NotificationData> data;
  };

  virtual ~BaseDeviceNotificationHandler() = default;

  // Takes the saved records (empty entries dropped), withdraws whatever the device still holds,
  // keeps the records still due (re-added from the last to the first), cancels the rest and
  // hands the due ones over.
  virtual void Initialize(NotificationDataMap pRecords);

  void AddNotification(const std::string& pId, const std::string& pNotificationType, DeviceDateTime pFireDate,
                       const std::string& pBody);
  void CancelNotification(const std::string& pId);
  void CancelNotificationFromData(const NotificationData& pData);
  void CancelNotificationOfType(const std::string& pType);
  void ScheduleNotifications();
  void Clear();

  void SetClock(Clock pClock) { clock = std::move(pClock); }
  void SetEnabledTypeRule(TypeRule pRule) { enabledTypeRule = std::move(pRule); }
  // Where SaveData writes the records (the blob store through the manager); none: nowhere.
  using Saver = std::function<void(const NotificationDataMap&)>;
  void SetSaver(Saver pSaver) { saver = std::move(pSaver); }
  // Writes every record (each AddNotification does; cancellations reach the next save).
  void SaveData();

  const NotificationDataMap& Records() const { return notificationDataMap; }
  const ILocalNotification* Find(const std::string& pId) const;

  // The application went into the background (true) or came back (false); nothing here.
  virtual void OnApplicationPaused(bool pIsPaused) { (void)pIsPaused; }

 protected:
  virtual std::unique_ptr<ILocalNotification> CreateNewNotification(std::shared_ptr<NotificationData> pData) = 0;
  virtual void CancelNotificationDataInternal(const NotificationData& pData) = 0;
  virtual void CancelAllScheduledNotifications() = 0;
  virtual void OnNotificationUpdated(ILocalNotification& pNotification) = 0;

  DeviceDateTime Now() const { return clock ? clock() : std::chrono::system_clock::now(); }

 private:
  library::OrderedMap<std::string, std::unique_ptr<ILocalNotification>> notificationMap;
  NotificationDataMap notificationDataMap;
  Clock clock;
  TypeRule enabledTypeRule;
  Saver saver;
};

class EmptyDeviceNotificationHandler final : public BaseDeviceNotificationHandler {
 protected:
  std::unique_ptr<ILocalNotification> CreateNewNotification(std::shared_ptr<NotificationData> pData) override;
  void CancelNotificationDataInternal(const NotificationData&) override {}
  void CancelAllScheduledNotifications() override {}
  void OnNotificationUpdated(ILocalNotification&) override {}
};

class AndroidNotificationHandler final : public BaseDeviceNotificationHandler {
 public:
  static constexpr std::string_view DEFAULT_NOTIFICATION_ICON = "icon_biohazard";
  // The small icon's accent colour (red, green, blue, alpha): red.
  static constexpr float NOTIFICATION_COLOR[4] = {1.0f, 0.0f, 0.0f, 1.0f};

 protected:
  std::unique_ptr<ILocalNotification> CreateNewNotification(std::shared_ptr<NotificationData> pData) override;
  void CancelNotificationDataInternal(const NotificationData& pData) override;
  void CancelAllScheduledNotifications() override;
  void OnNotificationUpdated(ILocalNotification&) override {}

 public:
  // Into the background: every due, enabled notification goes to the device; back: the game's
  // pending notifications are withdrawn.
  void OnApplicationPaused(bool pIsPaused) override;
};

class DeviceNotificationManager final : public BaseGameManager, public di::IDisposable {
 public:
  static constexpr std::string_view JOB_NAME = "DEVICE_NOTIFICATION_MANAGER";
  static constexpr std::string_view NOTIFICATION_DATA_KEY = "DEVICE_NOTIFICATION_DATA";
  using HandlerFactory = std::function<std::unique_ptr<BaseDeviceNotificationHandler>()>;

  // The handler the start-up job installs; the Android handler when none is given.
  explicit DeviceNotificationManager(HandlerFactory pHandlerFactory = nullptr);
  ~DeviceNotificationManager() override;

  // The player's notification settings, the source of the pause events and the blob store that
  // keeps the records across sessions (any may be null).
  void SetServices(std::shared_ptr<IUserProfileManager> pProfileManager,
                   std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                   std::shared_ptr<IBlobManager> pBlobManager = nullptr);

  static const std::vector<MethodDeclaration<DeviceNotificationManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  engine::Routine Initialize();
  void ResetManager();

  void ScheduleNotification(const std::string& pId, const std::string& pNotificationType, DeviceDateTime pFireDate,
                            const std::string& pBody);
  void CancelNotification(const std::string& pId);
  void CancelNotificationOfType(const std::string& pType);
  // Writes the handler's records to the blob store (cancellations reach it this way).
  void SaveData();

  BaseDeviceNotificationHandler* Handler() const { return deviceNotificationHandler.get(); }
  void Dispose() override;

 private:
  void OnApplicationPaused(bool pPaused);

  HandlerFactory handlerFactory;
  std::shared_ptr<IUserProfileManager> _profileManager;
  std::shared_ptr<library::IMainLoopUtility> _mainLoopUtility;
  std::shared_ptr<IBlobManager> _blobManager;
  bool pauseSubscribed = false;
  std::unique_ptr<BaseDeviceNotificationHandler> deviceNotificationHandler;
};
VYK_TYPE_NAME(DeviceNotificationManager, "VYK.Quillon.Device.DeviceNotificationManager")

}  // namespace vyk::quillon
