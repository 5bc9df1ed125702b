#pragma once
// NotificationUI: the model of the top-most notification overlay ("NotificationUI" on the layer
// "TopMost"): short messages with an optional title, shown one at a time above every window of
// the overlay's stack. Each game stack's overlay window owns one NotificationUI and implements
// INotificationOverlay (the panel's model context and the stack it reads); the overlay of the
// current game stack is the class-wide Instance, and every request goes to it.
//
//   NotificationUI::PlayNotification("SHARED_REPORT", std::nullopt, true);   // by text ids
//   NotificationUI::PlayNotificationRaw("Built!", "Base", false);             // ready texts
//
// Guarantees:
//   - Without an Instance the class-wide operations do nothing. A record is processed 3 frames
//     after the request (ProcessNotification): forced, it is shown at once; otherwise, while
//     notifications are being queued or the queue is not empty, it waits at the back of the
//     queue (a record already queued is not queued twice), else it is shown at once.
//   - NotificationQueueMaxItems bounds the queue: above it the oldest record is dropped and
//     logged; a negative bound means no bound.
//   - The Instance's per-frame step shows the oldest queued record when nothing queued is on
//     display and queueing is off, then waits max(0.5, NotificationQueueCatchUpTime) seconds of
//     real time before the next.
//   - A stack change (the active game stack, or the overlay's own stack) re-evaluates queueing
//     0.5 s of game time after the last change: queueing is on for the battle and system stacks,
//     and while the top window (layers WindowLayersIgnoredByNotificationQueue left out) has a
//     scene named in ScenesWhereNotificationsAreQueued (case-insensitive).
//   - A torn-down overlay stops being the Instance; nothing calls into it afterwards.
//
// Reward fly-outs (class-wide, shared by every overlay):
//   - Collectors (ResourceCollectorTarget, MightCollectorTarget) register the screen point of their
//     counter per obtainable type and sub type (RegisterTarget; by names with
//     RegisterObtainableTarget, which also marks the type watched). The tables hold collectors
//     weakly: a destroyed collector counts as absent (its entries go at the next look-up) and gets
//     no icons, amounts or shakes. A collector registered again replaces its entry, except that a
//     new (0, 0) point never overwrites a known one.
//   - A giver (RegisterProvider) sets where the icons of the next grant start, on the Instance.
//   - FakeGrantObtainables plays a grant on the Instance's window (NotificationOverlayUI).
//
// Main thread only (the class-wide state is shared by the overlays without locks).

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime/ITime.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "app/services/IWindowUIStack.h"
#include "core/INotificationCenter.h"
#include "core/Value.h"
#include "logic/actions/IQuestActions.h"

namespace vyk::engine {
class Transform;
}

namespace vyk::quillon {

class NotificationOverlayUI;
class ResourceCollectorTarget;

struct NotificationUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "NotificationUI";
  static constexpr const char* LAYER_NAME = "TopMost";
  NotificationUIData() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
};

// What the overlay window gives its model.
class INotificationOverlay {
 public:
  struct Layer {
    std::string layerName;
    std::vector<std::string> windowSceneNames;  // in opening order
  };
  virtual ~INotificationOverlay() = default;
  // Clears the panel's model context, then sets the values (none for null).
  virtual void SetNotificationValues(const library::ValueDictionary* pDisplayData) = 0;
  // The window's stack is the current game stack.
  virtual bool IsOnCurrentGameStack() const = 0;
  // The current game stack is the battle or the system stack.
  virtual bool IsCurrentStackBattleOrSystem() const = 0;
  // The layers of the current game stack, bottom to top.
  virtual std::vector<Layer> CurrentGameStackLayers() const = 0;
  // The overlay window that plays fly-outs; none for a model without one.
  virtual NotificationOverlayUI* OverlayWindow() { return nullptr; }
};

class NotificationUI : public std::enable_shared_from_this<NotificationUI> {
 public:
  struct NotificationData {
    library::ValueDictionary DisplayData;
    std::function<void()> NotificationHandler;  // neither set nor called by the overlay
  };

  static constexpr const char* INSTANT_NOTIFICATION_BODY_KEY = "MessageText";
  static constexpr const char* INSTANT_NOTIFICATION_TITLE_KEY = "TitleText";
  static constexpr const char* NOTIFICATION_TYPE_KEY = "NotificationType";
  static constexpr const char* NOTIFICATION_TYPE_SIMPLE = "Notification";
  static constexpr const char* NOTIFICATION_TYPE_FEEDEVENT = "FeedEvent";
  static constexpr const char* NOTIFICATION_TYPE_BATTLEREPORT = "BattleReport";
  static constexpr int32_t PROCESS_DELAY_FRAMES = 3;
  static constexpr float MIN_CATCH_UP_SECONDS = 0.5F;
  static constexpr float EVALUATION_DELAY_SECONDS = 0.5F;
  // The title argument: the empty text stands for no title.
  static const library::NotificationKey<std::string, std::string, bool> NOTIFICATION_UI_NOTIFY;
  static const library::NotificationKey<std::string, std::string, bool> NOTIFICATION_UI_NOTIFY_RAW;

  // Fly-outs: the pseudo type of power, and the model keys of an icon item.
  static constexpr int32_t MIGHT_ID = -5;
  static constexpr int32_t RESOURCE_TYPE_ID = 1;
  static constexpr const char* RESOURCE_TYPE_KEY = "ResourceType";
  static constexpr const char* RESOURCE_SUBTYPE_KEY = "ResourceSubType";
  static constexpr const char* RESOURCE_TWEEN_TARGET_KEY = "TweenToTarget_To";
  static constexpr const char* RESOURCE_TWEEN_DELAY_KEY = "TweenToTarget_Delay";
  static constexpr const char* RESOURCE_TWEEN_SOURCE_KEY = "SpawnPoint";
  static constexpr const char* RESOURCE_TWEEN_RANDOM_RADIAL_KEY = "TweenToRandomRadial_To";
  static constexpr const char* RESOURCE_TWEEN_DO_RADIAL_KEY = "DoRadialSpread";

  explicit NotificationUI(INotificationOverlay& pOverlay, library::ITime* pTime = nullptr);
  virtual ~NotificationUI();

  // Settings.
  std::vector<std::string> ScenesWhereNotificationsAreQueued;
  std::vector<std::string> WindowLayersIgnoredByNotificationQueue;
  float NotificationQueueCatchUpTime = 1.2F;
  int32_t NotificationQueueMaxItems = -1;

  // Class-wide entry points.
  static void PlayNotification(const std::string& pMessageLocID, const std::optional<std::string>& pTitleLocID,
                               bool pDoForcePlayInstant = false);
  static void PlayNotificationRaw(const std::string& pBodyText, const std::optional<std::string>& pTitleText,
                                  bool pDoForcePlayInstant = false);
  static void ProcessNotification(const std::shared_ptr<NotificationData>& pNotificationData, bool pDoForcePlayInstant = false);
  // The resource-gain effects of a grant that the server already counted: each obtainable with a
  // registered landing point (a resource by its id, other types by sub type 0) shows its amount
  // there; with pDoShowRewardsListPopup the reward list opens on the current game stack. Nothing
  // without an Instance; no amount changes.
  static void FakeGrantObtainables(const std::vector<data::Obtainable>& pObtainables, bool pDoShowRewardsListPopup = true);
  // Collectors and givers (see the top of this file).
  static void RegisterTarget(ResourceCollectorTarget* pTarget, int32_t pType, int32_t pSubType);
  static void RegisterObtainableTarget(ResourceCollectorTarget* pTarget, const std::string& pObtainableType,
                                       const std::string& pObtainableSubType = "");
  static void RegisterProvider(engine::Transform* pGiver);
  // Recomputes and caches the collector's point; (0, 0) when there is no such live collector or
  // it has no suitable canvas.
  static engine::Vector2 GetTargetPositionOfCollector(int32_t pType, int32_t pSubType);
  // The screen point of a collector in its canvas's units; none without a root canvas that
  // renders in screen space with a camera. pFromRoot starts at the root of the collector's canvas.
  static std::optional<engine::Vector2> CollectorPoint(const ResourceCollectorTarget& pTarget, bool pFromRoot);
  // Whether any collector was ever registered (the tables exist).
  static bool HasCollectorTables() { return collectorTablesCreated; }
  // The live collector of a pair; null when none or destroyed (whose entries then go).
  static ResourceCollectorTarget* FindCollector(int32_t pType, int32_t pSubType);
  // The cached point of a pair; none when the pair has no live collector.
  static std::optional<engine::Vector2> CachedTweenTarget(int32_t pType, int32_t pSubType);
  // The number of live collectors of a type.
  static size_t CollectorCount(int32_t pType);
  static bool IsWatched(int32_t pType);
  static int64_t DebugGrantObtainablesAmount;

  // ProcessNotification PROCESS_DELAY_FRAMES frames from now (nothing without an Instance).
  static void ProcessNotificationLater(std::shared_ptr<NotificationData> pNotificationData, bool pDoForcePlayInstant = false);
  static std::shared_ptr<NotificationUI> Instance() { return instance.lock(); }
  static const std::deque<std::shared_ptr<NotificationData>>& Queue() { return notificationQueue; }
  static bool ShouldQueueNotifications() { return shouldQueueNotifications; }
  static bool IsShowingQueuedNotification() { return isShowingQueuedNotification; }
  // Forgets the class-wide state (tests; a new session).
  static void ResetClassState();
  // The bus keys' listeners (shared by every overlay; they act on the Instance).
  static void AddKeyListeners(library::INotificationCenter& pCenter);
  static void RemoveKeyListeners(library::INotificationCenter& pCenter);

  // Window life.
  void Setup();
  void TearDown();
  void RegisterInstance();
  void OnActiveGameStackChanged();
  void OnWindowStackChanged() { OnActiveGameStackChanged(); }
  // The per-frame step (after the window base's own).
  void Step();

  void PlayNotification(const std::shared_ptr<NotificationData>& pNotificationData);
  void ToggleShowFeedEvents(bool pShow, float pTimeout = 5.0F);
  bool IsShowingFeedEvents() const;
  void DEBUG_Notify(const std::string& pLocID) { PlayNotification(pLocID, std::nullopt, false); }
  void DEBUG_NotifyRaw(const std::string& pTextToShow) { PlayNotificationRaw(pTextToShow, std::nullopt, false); }
  void EvaluateWindowStackForNotificationQueueing();
  bool HasPendingEvaluation() const { return evaluationDue.has_value(); }
  bool HasTornDown() const { return hasTornDown; }
  INotificationOverlay& Overlay() const { return overlay; }

 private:
  struct Delayed {
    std::shared_ptr<NotificationData> record;
    bool force;
    int32_t framesLeft;
  };
  static void Enqueue(std::shared_ptr<NotificationData> pRecord, bool pForce);
  library::ITime& Clock() const;

  INotificationOverlay& overlay;
  library::ITime* time;
  std::optional<std::vector<std::string>> cachedWindowLayersNotIgnoredByNotificationQueue;
  std::optional<float> evaluationDue;        // game time
  std::optional<float> feedEventsReenableDue;  // game time
  bool isShowingFeedEvents = true;
  bool hasTornDown = false;

  static void PruneDestroyed(int32_t pType);
  static bool collectorTablesCreated;
  static std::map<int32_t, std::map<int32_t, engine::Ref<ResourceCollectorTarget>>> cachedResourceCollectors;
  static std::map<int32_t, std::map<int32_t, engine::Vector2>> cachedTweenTargets;
  static std::set<int32_t> CachedWatchedInventoryByType;
  // The resource names of counters already told they take no icons (each is logged once).
  static std::set<std::string> unknownResourceCounters;

  static std::weak_ptr<NotificationUI> instance;
  static std::deque<std::shared_ptr<NotificationData>> notificationQueue;
  static std::vector<Delayed> delayed;
  static std::optional<float> catchUpEnds;  // real time
  static bool shouldQueueNotifications;
  static bool isShowingQueuedNotification;
};

// The way to the overlay from below (named actions, windows): every call goes to the class-wide
// entry point or the Instance.
class NotificationPlayer final : public INotificationPlayer {
 public:
  void PlayNotification(const std::string& pMessageLocID, const std::optional<std::string>& pTitleLocID,
                        bool pDoForcePlayInstant) override {
    NotificationUI::PlayNotification(pMessageLocID, pTitleLocID, pDoForcePlayInstant);
  }
  void PlayNotificationRaw(const std::string& pBodyText, const std::optional<std::string>& pTitleText,
                           bool pDoForcePlayInstant) override {
    NotificationUI::PlayNotificationRaw(pBodyText, pTitleText, pDoForcePlayInstant);
  }
  void ToggleShowFeedEvents(bool pShow, float pTimeout) override {
    if (const auto overlay = NotificationUI::Instance()) overlay->ToggleShowFeedEvents(pShow, pTimeout);
  }
  void FakeGrantObtainables(const std::vector<data::Obtainable>& pObtainables, bool pDoShowRewardsListPopup) override {
    NotificationUI::FakeGrantObtainables(pObtainables, pDoShowRewardsListPopup);
  }
};

}  // namespace vyk::quillon
