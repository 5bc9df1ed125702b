/*
 * Keeps timed notifications in two maps that share their records: one of plain data that is saved,
 * one of live objects that talk to the device. Adding only updates the maps and saves; the device
 * receives notifications in ScheduleNotifications, which runs at the end of the handler's
 * Initialize and when the application pauses. The manager's start-up coroutine reads the saved
 * records, installs a handler and connects its saver, type rule and pause events before passing
 * the records in. Cancelling changes memory and the device at once, but the stored copy only at
 * the next save.
 */
#include "social/notifications/DeviceNotificationManager.h"

#include <algorithm>
#include <iterator>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <utility>

#include "log/Debug.h"
#include "platform/notifications/LocalNotifications.h"

namespace vyk::quillon {

namespace {

constexpr std::string_view kLogFilter = "DeviceNotifications";

// A notification handed to the device's local notifications.
class AndroidNotification final : public BaseDeviceNotificationHandler::BaseLocalNotification {
 public:
  AndroidNotification(std::shared_ptr<NotificationData> pData, std::string pIcon, std::function<DeviceDateTime()> pNow)
      : BaseLocalNotification(std::move(pData)), icon(std::move(pIcon)), now(std::move(pNow)) {}

  void Schedule() override {
    // Withdraws the earlier sending first, so scheduling the same notification at every pause
    // replaces it instead of adding a second one.
    CancelNotification();
    device::LocalNotificationRequest request;
    request.Title.clear();
    request.Message = data->AlertBody;
    request.Ticker = data->AlertBody;
    request.SmallIcon = icon;
    std::copy(std::begin(AndroidNotificationHandler::NOTIFICATION_COLOR), std::end(AndroidNotificationHandler::NOTIFICATION_COLOR),
              std::begin(request.Color));
    request.Sound = true;
    request.Vibrate = true;
    request.Lights = true;
    request.LargeIcon = "app_icon";
    // The device takes a delay, not an instant, so the remaining time is measured by the handler's
    // clock at hand-over: a fire date 90.5 seconds ahead gives 90500 ms. The caller has already
    // checked that the date is after now.
    request.Delay = std::chrono::duration_cast<std::chrono::milliseconds>(data->FireDate - now());
    androidId = device::LocalNotifications::Schedule(std::move(request));
    // The record is shared with the handler's map, so the number goes out with the next save. A
    // later session has no live object for it and can withdraw by this number alone.
    data->AndroidIndexNumber = androidId;
  }

  void CancelNotification() override {
    // -1 means nothing is handed over, which makes a second cancel do nothing.
    if (androidId == -1) return;
    device::LocalNotifications::Withdraw(androidId);
    androidId = -1;
  }

 private:
  std::string icon;
  std::function<DeviceDateTime()> now;
  int32_t androidId = -1;
};

}  // namespace

// --- the saved form ------------------------------------------------------------------------------

void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const NotificationData& pValue) {
  pContext.WriteMember(pOut, "Id", pValue.Id);
  pContext.WriteMember(pOut, "NotificationType", pValue.NotificationType);
  // The cast drops anything finer than a millisecond, so a date read back can differ from the one
  // in memory by less than 1 ms.
  const int64_t fireDate =
      std::chrono::duration_cast<std::chrono::milliseconds>(pValue.FireDate.time_since_epoch()).count();
  pContext.WriteMember(pOut, "FireDate", fireDate);
  pContext.WriteMember(pOut, "AlertBody", pValue.AlertBody);
  pContext.WriteMember(pOut, "AndroidIndexNumber", pValue.AndroidIndexNumber);
}

void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, NotificationData& pValue) {
  pContext.ReadMember(pIn, "Id", pValue.Id);
  pContext.ReadMember(pIn, "NotificationType", pValue.NotificationType);
  int64_t fireDate = 0;
  pContext.ReadMember(pIn, "FireDate", fireDate);
  pValue.FireDate = DeviceDateTime(std::chrono::duration_cast<DeviceDateTime::duration>(std::chrono::milliseconds(fireDate)));
  pContext.ReadMember(pIn, "AlertBody", pValue.AlertBody);
  pContext.ReadMember(pIn, "AndroidIndexNumber", pValue.AndroidIndexNumber);
}

// --- the handler ---------------------------------------------------------------------------------

void BaseDeviceNotificationHandler::SaveData() {
  if (saver) saver(notificationDataMap);
}

// Rebuilds both maps from the given records. The saver and the enabled-type rule must be set
// beforehand, because the calls below already use them.
void BaseDeviceNotificationHandler::Initialize(NotificationDataMap pRecords) {
  notificationMap.clear();
  notificationDataMap.clear();
  for (auto& [id, record] : pRecords) {
    // Null entries are dropped here, which lets the loops below dereference each record without a
    // check.
    if (record) notificationDataMap.insert_or_assign(id, std::move(record));
  }
  // Notifications sent by an earlier session have no live object here, so they are withdrawn as a
  // whole before the hand-over below sends the due ones again.
  CancelAllScheduledNotifications();
  notificationMap.clear();
  // The loop below adds to and erases from notificationDataMap, so it walks a separate list. The
  // shared pointers in it also keep a record alive while its fields are passed by reference.
  std::vector<std::shared_ptr<NotificationData>> records;
  for (const auto& [id, record] : notificationDataMap) records.push_back(record);
  const DeviceDateTime now = Now();
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    const NotificationData& record = **it;
    if (record.FireDate > now) {
      // The check uses the record's own Id, not its map key. If two due entries carry the same Id,
      // the one reached first, which is the later in the map, supplies the values.
      if (!notificationMap.contains(record.Id)) {
        // A record stored under its own Id is found again there, so it keeps its type and device
        // number and only the live object is new. Each call also saves, so three due records mean
        // three saves.
        AddNotification(record.Id, record.NotificationType, record.FireDate, record.AlertBody);
      }
    } else {
      // Usually no live object exists for the id at this point, so the withdrawal goes by the
      // device number in the record.
      CancelNotificationFromData(record);
    }
  }
  ScheduleNotifications();
}

void BaseDeviceNotificationHandler::AddNotification(const std::string& pId, const std::string& pNotificationType,
                                                    DeviceDateTime pFireDate, const std::string& pBody) {
  // A date equal to now counts as passed, as in Initialize and ScheduleNotifications. This path
  // returns before SaveData.
  if (pFireDate <= Now()) {
    CancelNotification(pId);
    return;
  }
  auto found = notificationDataMap.find(pId);
  std::shared_ptr<NotificationData> record;
  if (found == notificationDataMap.end() || !found->second) {
    record = std::make_shared<NotificationData>(NotificationData{pId, pNotificationType, pFireDate, pBody, -1});
    notificationDataMap.insert_or_assign(pId, record);
  } else {
    record = found->second;
    record->FireDate = pFireDate;
    // When Initialize calls in, pBody may be this very string; std::string allows the
    // self-assignment.
    record->AlertBody = pBody;
  }
  auto live = notificationMap.find(pId);
  if (live == notificationMap.end()) {
    notificationMap.insert_or_assign(pId, CreateNewNotification(record));
  } else {
    // The live object reads the shared record and so already has the new date and body. The
    // handlers here do nothing more, and the device gets the new values at the next
    // ScheduleNotifications.
    OnNotificationUpdated(*live->second);
  }
  SaveData();
}

void BaseDeviceNotificationHandler::CancelNotification(const std::string& pId) {
  if (!notificationDataMap.contains(pId)) return;
  const std::string id = pId;  // the text may belong to the record about to go
  // The live object holds the device number, so it must withdraw before the maps let go of it.
  if (auto live = notificationMap.find(id); live != notificationMap.end()) live->second->CancelNotification();
  notificationDataMap.erase(id);
  notificationMap.erase(id);
}

// Takes the live route when the id has a live object, which knows its current device number;
// otherwise falls back on the number kept in the record.
void BaseDeviceNotificationHandler::CancelNotificationFromData(const NotificationData& pData) {
  if (notificationMap.contains(pData.Id)) {
    CancelNotification(pData.Id);
    return;
  }
  const std::string id = pData.Id;  // the record may be the map's own
  // Must come before the erase, which may destroy the record that pData refers to.
  CancelNotificationDataInternal(pData);
  notificationDataMap.erase(id);
}

void BaseDeviceNotificationHandler::CancelNotificationOfType(const std::string& pType) {
  // CancelNotification erases from the map being walked, so the ids are collected first and
  // cancelled afterwards. ScheduleNotifications does the same with its passed ids.
  std::vector<std::string> ids;
  for (const auto& [id, notification] : notificationMap) {
    if (notification->NotificationType() == pType) ids.push_back(id);
  }
  for (const auto& id : ids) CancelNotification(id);
}

void BaseDeviceNotificationHandler::ScheduleNotifications() {
  const DeviceDateTime now = Now();
  std::vector<std::string> passed;
  for (const auto& [id, notification] : notificationMap) {
    // The rule is asked before the date, so a notification whose type is not enabled is neither
    // sent nor dropped, whatever its date.
    if (!enabledTypeRule || !enabledTypeRule(notification->NotificationType())) continue;
    if (notification->FireDate() > now) {
      notification->Schedule();
    } else {
      passed.push_back(id);
    }
  }
  for (const auto& id : passed) CancelNotification(id);
}

void BaseDeviceNotificationHandler::Clear() {
  notificationMap.clear();
  notificationDataMap.clear();
}

// The pointer belongs to the map and is valid only until the id is cancelled or the maps are
// cleared.
const ILocalNotification* BaseDeviceNotificationHandler::Find(const std::string& pId) const {
  const auto found = notificationMap.find(pId);
  return found == notificationMap.end() ? nullptr : found->second.get();
}

std::unique_ptr<ILocalNotification> EmptyDeviceNotificationHandler::CreateNewNotification(
    std::shared_ptr<NotificationData> pData) {
  return std::make_unique<BaseLocalNotification>(std::move(pData));
}

std::unique_ptr<ILocalNotification> AndroidNotificationHandler::CreateNewNotification(
    std::shared_ptr<NotificationData> pData) {
  // The lambda holds a bare pointer to the handler. The handler owns the notification through its
  // map, so the notification must not be moved to an owner that outlives it.
  return std::make_unique<AndroidNotification>(std::move(pData), std::string(DEFAULT_NOTIFICATION_ICON),
                                               [this] { return Now(); });
}

void AndroidNotificationHandler::CancelNotificationDataInternal(const NotificationData& pData) {
  if (pData.AndroidIndexNumber != -1) device::LocalNotifications::Withdraw(pData.AndroidIndexNumber);
}

void AndroidNotificationHandler::CancelAllScheduledNotifications() { device::LocalNotifications::WithdrawAll(); }

void AndroidNotificationHandler::OnApplicationPaused(bool pIsPaused) {
  if (pIsPaused) {
    ScheduleNotifications();
  } else {
    // The maps stay untouched, so the next pause can send the same notifications again. The live
    // objects also keep their old numbers, which Schedule withdraws once more before sending.
    CancelAllScheduledNotifications();
  }
}

// --- the manager ---------------------------------------------------------------------------------

DeviceNotificationManager::DeviceNotificationManager(HandlerFactory pHandlerFactory)
    : handlerFactory(std::move(pHandlerFactory)) {}

DeviceNotificationManager::~DeviceNotificationManager() { Dispose(); }

// Initialize reads the services while it runs, so set them before the start-up job. Dispose
// unsubscribes from whichever main loop is held at that moment.
void DeviceNotificationManager::SetServices(std::shared_ptr<IUserProfileManager> pProfileManager,
                                            std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                                            std::shared_ptr<IBlobManager> pBlobManager) {
  _profileManager = std::move(pProfileManager);
  _mainLoopUtility = std::move(pMainLoopUtility);
  _blobManager = std::move(pBlobManager);
}

void DeviceNotificationManager::Dispose() {
  // The flag makes a repeated Dispose, such as an explicit call followed by the destructor,
  // unsubscribe only once.
  if (pauseSubscribed && _mainLoopUtility) {
    _mainLoopUtility->UnsubscribeOnApplicationPaused(
        library::IHeartbeat::PauseDelegate::From(this, &DeviceNotificationManager::OnApplicationPaused));
  }
  pauseSubscribed = false;
  _blobManager = nullptr;
}

void DeviceNotificationManager::OnApplicationPaused(bool pPaused) {
  if (deviceNotificationHandler) deviceNotificationHandler->OnApplicationPaused(pPaused);
}

const std::vector<MethodDeclaration<DeviceNotificationManager>>& DeviceNotificationManager::StartupMethods() {
  // Built at the first call and shared by all managers, which is why it holds member pointers and
  // no instance.
  static const std::vector<MethodDeclaration<DeviceNotificationManager>> table = {
      {"Initialize", &DeviceNotificationManager::Initialize,
       InitializingMethodAttribute(std::string(JOB_NAME), InitializingFlag::Nothing, 5, {"BLOB_MANAGER_READY"}),
       std::nullopt},
      {"ResetManager", &DeviceNotificationManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

engine::Routine DeviceNotificationManager::Initialize() {
  if (!PrepareForInitialization()) co_return;
  // The saved records; a missing or unreadable blob starts with none.
  NotificationDataMap saved;
  if (_blobManager) {
    auto task = _blobManager->GetData<SavedNotificationData>(std::string(NOTIFICATION_DATA_KEY));
    while (!task->IsFinished()) co_await engine::WaitForNextFrame{};
    if (!task->Exception()) {
      for (auto& [id, record] : task->Result()) {
        if (record) saved.insert_or_assign(id, std::move(record));
      }
    } else {
      Debug::LogWarning(kLogFilter, "The saved device notifications could not be read; starting with none.");
    }
  }
  deviceNotificationHandler = handlerFactory ? handlerFactory() : std::make_unique<AndroidNotificationHandler>();
  if (_blobManager) {
    // The saver holds the store weakly, so the handler does not keep it alive; once the store is
    // gone, saving does nothing.
    std::weak_ptr<IBlobManager> blobs = _blobManager;
    deviceNotificationHandler->SetSaver([blobs](const NotificationDataMap& pRecords) {
      auto store = blobs.lock();
      if (!store) return;
      SavedNotificationData copy;
      // Only the pointers are copied; the saved dictionary shares its records with the handler.
      for (const auto& [id, record] : pRecords) copy.emplace(id, record);
      // A failed save is ignored: the records stay in memory and the next save writes them all.
      store->SaveData(std::string(NOTIFICATION_DATA_KEY), std::move(copy))->RecoverWith([](std::exception_ptr) {});
    });
  }
  // Only the types the player has enabled reach the device (none while the settings are unknown).
  if (_profileManager) {
    std::weak_ptr<IUserProfileManager> profiles = _profileManager;
    // The setting is looked up at every question, so a change by the player counts from the next
    // ScheduleNotifications. If the profile manager is gone, the answer is no.
    deviceNotificationHandler->SetEnabledTypeRule([profiles](const std::string& pType) {
      auto manager = profiles.lock();
      return manager && manager->IsNotificationEnabled(pType);
    });
  }
  // The subscription targets the manager, not the handler, so it survives a reset and serves the
  // next handler too. The flag prevents a second subscription.
  if (_mainLoopUtility && !pauseSubscribed) {
    _mainLoopUtility->SubscribeOnApplicationPaused(
        library::IHeartbeat::PauseDelegate::From(this, &DeviceNotificationManager::OnApplicationPaused));
    pauseSubscribed = true;
  }
  deviceNotificationHandler->Initialize(std::move(saved));
  // Saves again because the saves inside Initialize miss its later steps: dropping passed records
  // and storing the new device numbers.
  deviceNotificationHandler->SaveData();
  FinishInitialization();
}

void DeviceNotificationManager::ResetManager() {
  if (!IsInitialized()) return;
  // Clear does not save, so the stored records survive the reset and the next start-up reads them
  // back. The emptied handler stays installed until then.
  if (deviceNotificationHandler) deviceNotificationHandler->Clear();
  ResetInitialization();
}

void DeviceNotificationManager::ScheduleNotification(const std::string& pId, const std::string& pNotificationType,
                                                     DeviceDateTime pFireDate, const std::string& pBody) {
  if (!deviceNotificationHandler) return;
  deviceNotificationHandler->AddNotification(pId, pNotificationType, pFireDate, pBody);
  // AddNotification returns nothing, so the lookup tells the outcome: no live object means the
  // date had passed. "Scheduled" in the log means recorded; the device gets it at the next
  // hand-over.
  if (deviceNotificationHandler->Find(pId) != nullptr) {
    Debug::Log(kLogFilter, fmt::format("Notification \"{}\" scheduled for {:%Y-%m-%d %H:%M:%S} UTC: {}", pId,
                                       std::chrono::floor<std::chrono::seconds>(pFireDate), pBody));
  } else {
    Debug::Log(kLogFilter, fmt::format("Notification \"{}\" cancelled (its time has passed)", pId));
  }
}

void DeviceNotificationManager::CancelNotification(const std::string& pId) {
  if (!deviceNotificationHandler) return;
  // Must be read before the cancel, which erases the record.
  const bool known = deviceNotificationHandler->Records().contains(pId);
  deviceNotificationHandler->CancelNotification(pId);
  if (known) Debug::Log(kLogFilter, fmt::format("Notification \"{}\" cancelled", pId));
}

void DeviceNotificationManager::CancelNotificationOfType(const std::string& pType) {
  if (!deviceNotificationHandler) return;
  deviceNotificationHandler->CancelNotificationOfType(pType);
}

void DeviceNotificationManager::SaveData() {
  if (deviceNotificationHandler) deviceNotificationHandler->SaveData();
}

}  // namespace vyk::quillon
