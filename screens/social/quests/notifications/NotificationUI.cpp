#include "screens/social/quests/notifications/NotificationUI.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "app/services/IWindowUIManager.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "logic/actions/IRewardCollectorTargets.h"
#include "platform/di/Container.h"

namespace vyk::quillon {

namespace {
constexpr std::string_view kFilter = "Notification";

bool EqualsIgnoreCase(const std::string& pA, const std::string& pB) {
  return pA.size() == pB.size() && std::equal(pA.begin(), pA.end(), pB.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

std::optional<std::string> TitleOf(const std::string& pTitle) {
  return pTitle.empty() ? std::nullopt : std::optional<std::string>(pTitle);
}

void OnNotify(std::string pMessage, std::string pTitle, bool pForce) {
  NotificationUI::PlayNotification(pMessage, TitleOf(pTitle), pForce);
}

void OnNotifyRaw(std::string pBody, std::string pTitle, bool pForce) {
  NotificationUI::PlayNotificationRaw(pBody, TitleOf(pTitle), pForce);
}

const library::NotifyDelegate<std::string, std::string, bool>& NotifyListener() {
  static const library::NotifyDelegate<std::string, std::string, bool> listener(&OnNotify);
  return listener;
}

const library::NotifyDelegate<std::string, std::string, bool>& NotifyRawListener() {
  static const library::NotifyDelegate<std::string, std::string, bool> listener(&OnNotifyRaw);
  return listener;
}
}  // namespace

const library::NotificationKey<std::string, std::string, bool> NotificationUI::NOTIFICATION_UI_NOTIFY{"NOTIFICATION_UI_NOTIFY"};
const library::NotificationKey<std::string, std::string, bool> NotificationUI::NOTIFICATION_UI_NOTIFY_RAW{
    "NOTIFICATION_UI_NOTIFY_RAW"};

std::weak_ptr<NotificationUI> NotificationUI::instance;
std::deque<std::shared_ptr<NotificationUI::NotificationData>> NotificationUI::notificationQueue;
std::vector<NotificationUI::Delayed> NotificationUI::delayed;
std::optional<float> NotificationUI::catchUpEnds;
bool NotificationUI::shouldQueueNotifications = false;
bool NotificationUI::isShowingQueuedNotification = false;

NotificationUI::NotificationUI(INotificationOverlay& pOverlay, library::ITime* pTime) : overlay(pOverlay), time(pTime) {}

NotificationUI::~NotificationUI() = default;

library::ITime& NotificationUI::Clock() const { return time ? *time : library::Time::Default(); }

void NotificationUI::ResetClassState() {
  instance.reset();
  notificationQueue.clear();
  delayed.clear();
  catchUpEnds.reset();
  shouldQueueNotifications = false;
  isShowingQueuedNotification = false;
}

void NotificationUI::AddKeyListeners(library::INotificationCenter& pCenter) {
  pCenter.AddListener(NOTIFICATION_UI_NOTIFY, NotifyListener());
  pCenter.AddListener(NOTIFICATION_UI_NOTIFY_RAW, NotifyRawListener());
}

void NotificationUI::RemoveKeyListeners(library::INotificationCenter& pCenter) {
  pCenter.RemoveListener(NOTIFICATION_UI_NOTIFY, NotifyListener());
  pCenter.RemoveListener(NOTIFICATION_UI_NOTIFY_RAW, NotifyRawListener());
}

void NotificationUI::PlayNotification(const std::string& pMessageLocID, const std::optional<std::string>& pTitleLocID,
                                      bool pDoForcePlayInstant) {
  if (instance.expired()) return;
  PlayNotificationRaw(GameText::Get(pMessageLocID, true),
                      pTitleLocID ? std::optional<std::string>(GameText::Get(*pTitleLocID, true)) : std::nullopt,
                      pDoForcePlayInstant);
}

void NotificationUI::PlayNotificationRaw(const std::string& pBodyText, const std::optional<std::string>& pTitleText,
                                         bool pDoForcePlayInstant) {
  if (instance.expired()) return;
  auto record = std::make_shared<NotificationData>();
  record->DisplayData[INSTANT_NOTIFICATION_BODY_KEY] = library::Value(pBodyText);
  if (pTitleText) record->DisplayData[INSTANT_NOTIFICATION_TITLE_KEY] = library::Value(*pTitleText);
  record->DisplayData[NOTIFICATION_TYPE_KEY] = library::Value(std::string(NOTIFICATION_TYPE_SIMPLE));
  delayed.push_back(Delayed{std::move(record), pDoForcePlayInstant, PROCESS_DELAY_FRAMES});
}

void NotificationUI::ProcessNotificationLater(std::shared_ptr<NotificationData> pNotificationData, bool pDoForcePlayInstant) {
  if (instance.expired() || !pNotificationData) return;
  delayed.push_back(Delayed{std::move(pNotificationData), pDoForcePlayInstant, PROCESS_DELAY_FRAMES});
}

void NotificationUI::ProcessNotification(const std::shared_ptr<NotificationData>& pNotificationData, bool pDoForcePlayInstant) {
  if (!pNotificationData) return;
  if (!pDoForcePlayInstant && (shouldQueueNotifications || !notificationQueue.empty())) {
    Enqueue(pNotificationData, pDoForcePlayInstant);
    return;
  }
  if (auto current = instance.lock()) current->PlayNotification(pNotificationData);
}

void NotificationUI::Enqueue(std::shared_ptr<NotificationData> pRecord, bool) {
  if (std::find(notificationQueue.begin(), notificationQueue.end(), pRecord) != notificationQueue.end()) return;
  notificationQueue.push_back(std::move(pRecord));
  const auto current = instance.lock();
  const int32_t bound = current ? current->NotificationQueueMaxItems : -1;
  if (bound >= 0 && notificationQueue.size() > static_cast<size_t>(bound)) {
    notificationQueue.pop_front();
    Debug::LogWarning(kFilter, fmt::format("The notification queue is full ({}); the oldest notification was dropped.", bound));
  }
}

void NotificationUI::PlayNotification(const std::shared_ptr<NotificationData>& pNotificationData) {
  overlay.SetNotificationValues(pNotificationData ? &pNotificationData->DisplayData : nullptr);
}

void NotificationUI::Setup() {
  hasTornDown = false;
  instance = weak_from_this();
}

void NotificationUI::TearDown() {
  hasTornDown = true;
  evaluationDue.reset();
  feedEventsReenableDue.reset();
  if (instance.lock().get() == this) instance.reset();
}

void NotificationUI::RegisterInstance() {
  if (!hasTornDown && overlay.IsOnCurrentGameStack()) instance = weak_from_this();
}

void NotificationUI::OnActiveGameStackChanged() {
  if (instance.lock().get() != this) return;
  evaluationDue = Clock().Time() + EVALUATION_DELAY_SECONDS;
}

void NotificationUI::Step() {
  auto& clock = Clock();
  if (feedEventsReenableDue && clock.Time() >= *feedEventsReenableDue) {
    feedEventsReenableDue.reset();
    isShowingFeedEvents = true;
  }
  if (instance.lock().get() != this) return;
  // Requests made three frames ago.
  std::vector<Delayed> due;
  for (auto it = delayed.begin(); it != delayed.end();) {
    if (--it->framesLeft <= 0) {
      due.push_back(std::move(*it));
      it = delayed.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& entry : due) ProcessNotification(entry.record, entry.force);
  if (evaluationDue && clock.Time() >= *evaluationDue) EvaluateWindowStackForNotificationQueueing();
  if (isShowingQueuedNotification && catchUpEnds && clock.RealTime() >= *catchUpEnds) {
    isShowingQueuedNotification = false;
    catchUpEnds.reset();
  }
  if (shouldQueueNotifications || notificationQueue.empty() || isShowingQueuedNotification) return;
  isShowingQueuedNotification = true;
  auto record = notificationQueue.front();
  notificationQueue.pop_front();
  PlayNotification(record);
  catchUpEnds = clock.RealTime() + std::max(MIN_CATCH_UP_SECONDS, NotificationQueueCatchUpTime);
}

void NotificationUI::EvaluateWindowStackForNotificationQueueing() {
  if (instance.lock().get() != this) return;
  evaluationDue.reset();
  if (overlay.IsCurrentStackBattleOrSystem()) {
    shouldQueueNotifications = true;
    return;
  }
  const auto layers = overlay.CurrentGameStackLayers();
  if (!cachedWindowLayersNotIgnoredByNotificationQueue) {
    std::vector<std::string> kept;
    for (const auto& layer : layers) {
      if (std::find(WindowLayersIgnoredByNotificationQueue.begin(), WindowLayersIgnoredByNotificationQueue.end(),
                    layer.layerName) == WindowLayersIgnoredByNotificationQueue.end()) {
        kept.push_back(layer.layerName);
      }
    }
    cachedWindowLayersNotIgnoredByNotificationQueue = std::move(kept);
  }
  const auto& included = *cachedWindowLayersNotIgnoredByNotificationQueue;
  std::optional<std::string> top;
  for (auto layer = layers.rbegin(); layer != layers.rend() && !top; ++layer) {
    if (std::find(included.begin(), included.end(), layer->layerName) == included.end()) continue;
    if (!layer->windowSceneNames.empty()) top = layer->windowSceneNames.back();
  }
  shouldQueueNotifications = top && std::any_of(ScenesWhereNotificationsAreQueued.begin(), ScenesWhereNotificationsAreQueued.end(),
                                                [&](const std::string& pScene) { return EqualsIgnoreCase(pScene, *top); });
}

void NotificationUI::FakeGrantObtainables(const std::vector<data::Obtainable>& pObtainables, bool pDoShowRewardsListPopup) {
  if (!instance.lock()) return;
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  if (const auto targets = container->TryResolve<IRewardCollectorTargets>()) {
    constexpr int32_t RESOURCE_TYPE = 1;
    for (const data::Obtainable& obtainable : pObtainables) {
      const int32_t subType = obtainable.Type == RESOURCE_TYPE ? obtainable.SubType : 0;
      if (IRewardCollectorTarget* target = targets->FindTarget(obtainable.Type, subType)) target->DisplayDelta(obtainable.Amount);
    }
  }
  if (!pDoShowRewardsListPopup) return;
  const auto windows = container->TryResolve<IWindowUIManager>();
  if (IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr) {
    stack->OpenWindow(std::make_shared<RewardListUIData>(pObtainables));
  }
}

void NotificationUI::ToggleShowFeedEvents(bool pShow, float pTimeout) {
  isShowingFeedEvents = pShow;
  feedEventsReenableDue = Clock().Time() + pTimeout;
}

bool NotificationUI::IsShowingFeedEvents() const { return isShowingFeedEvents; }

}  // namespace vyk::quillon
