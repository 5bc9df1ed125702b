/*
 * Turns notification requests into texts on the current overlay's panel, and keeps the tables that
 * say where reward icons land. A request becomes a record in the delayed list; Step counts it down
 * and hands it to ProcessNotification, which shows it or puts it in the queue that Step later
 * empties one record at a time. The Instance, both lists, the queueing flags and the collector
 * tables are static, so they outlive a single overlay and carry over to the next Instance. Setup
 * or RegisterInstance has to run before requests are accepted, and Step has to run on the Instance
 * for them to advance.
 */
#include "screens/social/quests/notifications/NotificationUI.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "app/services/IWindowUIManager.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "app/services/IGameData.h"
#include "assets/loaders/CameraSharedData.h"
#include "core/IDataCenter.h"
#include "data/core/GameUtil.h"
#include "data/core/GlobalTypeGameData.h"
#include "platform/di/Container.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RectTransformUtility.h"
#include "platform/engine/Transform.h"
#include "screens/economy/inventory/ResourceCollectorTarget.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"

namespace vyk::quillon {

namespace {
constexpr std::string_view kFilter = "Notification";

// The size test comes first because std::equal takes no end for pB and would read past a shorter
// one. The casts matter too: std::tolower is undefined for negative char values, which bytes of
// non-ASCII text can be.
bool EqualsIgnoreCase(const std::string& pA, const std::string& pB) {
  return pA.size() == pB.size() && std::equal(pA.begin(), pA.end(), pB.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// The bus carries a plain string, so empty is mapped to nullopt here; the record then gets no
// title key at all instead of an empty title.
std::optional<std::string> TitleOf(const std::string& pTitle) {
  return pTitle.empty() ? std::nullopt : std::optional<std::string>(pTitle);
}

void OnNotify(std::string pMessage, std::string pTitle, bool pForce) {
  NotificationUI::PlayNotification(pMessage, TitleOf(pTitle), pForce);
}

void OnNotifyRaw(std::string pBody, std::string pTitle, bool pForce) {
  NotificationUI::PlayNotificationRaw(pBody, TitleOf(pTitle), pForce);
}

// Adding and removing both pass this one delegate object, so the listener handed to RemoveListener
// is the one that was registered.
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

// Weak, so the class never keeps an overlay's model alive: once its owner lets go, expired() is
// true and requests are ignored, even if TearDown was not called.
std::weak_ptr<NotificationUI> NotificationUI::instance;
std::deque<std::shared_ptr<NotificationUI::NotificationData>> NotificationUI::notificationQueue;
std::vector<NotificationUI::Delayed> NotificationUI::delayed;
std::optional<float> NotificationUI::catchUpEnds;
bool NotificationUI::shouldQueueNotifications = false;
bool NotificationUI::isShowingQueuedNotification = false;
bool NotificationUI::collectorTablesCreated = false;
// This table and cachedTweenTargets are both keyed by type, then sub type, and change together: a
// pair with a collector also has a point. CachedTweenTarget relies on that.
std::map<int32_t, std::map<int32_t, engine::Ref<ResourceCollectorTarget>>> NotificationUI::cachedResourceCollectors;
std::map<int32_t, std::map<int32_t, engine::Vector2>> NotificationUI::cachedTweenTargets;
std::set<int32_t> NotificationUI::CachedWatchedInventoryByType;
std::set<std::string> NotificationUI::unknownResourceCounters;
int64_t NotificationUI::DebugGrantObtainablesAmount = 20;

// Neither the overlay nor the clock is owned, so both must outlive this object. A null clock
// selects the default one in Clock().
NotificationUI::NotificationUI(INotificationOverlay& pOverlay, library::ITime* pTime) : overlay(pOverlay), time(pTime) {}

NotificationUI::~NotificationUI() = default;

library::ITime& NotificationUI::Clock() const { return time ? *time : library::Time::Default(); }

// Clears static state only. The timers and flags of an existing overlay stay as they are, and it
// must go through Setup or RegisterInstance again before requests reach it.
void NotificationUI::ResetClassState() {
  instance.reset();
  notificationQueue.clear();
  delayed.clear();
  catchUpEnds.reset();
  shouldQueueNotifications = false;
  isShowingQueuedNotification = false;
  collectorTablesCreated = false;
  cachedResourceCollectors.clear();
  cachedTweenTargets.clear();
  CachedWatchedInventoryByType.clear();
  unknownResourceCounters.clear();
  DebugGrantObtainablesAmount = 20;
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
  // Checked before the text look-ups, which would be wasted without an Instance; the raw version
  // checks again for its direct callers.
  if (instance.expired()) return;
  PlayNotificationRaw(GameText::Get(pMessageLocID, true),
                      pTitleLocID ? std::optional<std::string>(GameText::Get(*pTitleLocID, true)) : std::nullopt,
                      pDoForcePlayInstant);
}

void NotificationUI::PlayNotificationRaw(const std::string& pBodyText, const std::optional<std::string>& pTitleText,
                                         bool pDoForcePlayInstant) {
  if (instance.expired()) return;
  // A new record is made per request, so two requests with the same text are separate records and
  // the queue's duplicate test does not merge them.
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
  // The test for a non-empty queue keeps the order: if queueing has just ended with two records
  // still waiting, a new unforced one becomes the third instead of overtaking them. A forced
  // record skips both tests.
  if (!pDoForcePlayInstant && (shouldQueueNotifications || !notificationQueue.empty())) {
    Enqueue(pNotificationData, pDoForcePlayInstant);
    return;
  }
  // If the Instance has gone since the request, the record is dropped here.
  if (auto current = instance.lock()) current->PlayNotification(pNotificationData);
}

void NotificationUI::Enqueue(std::shared_ptr<NotificationData> pRecord, bool) {
  // Compares pointers, not texts: it stops the same record object from waiting twice.
  if (std::find(notificationQueue.begin(), notificationQueue.end(), pRecord) != notificationQueue.end()) return;
  notificationQueue.push_back(std::move(pRecord));
  const auto current = instance.lock();
  // The bound is a setting of the Instance, so without one the queue is treated as unbounded.
  const int32_t bound = current ? current->NotificationQueueMaxItems : -1;
  // The sign is tested before the cast, since -1 as size_t would be a huge number. With a bound of
  // 3, a fourth record pushes out the first; with a bound of 0, the record just added is the one
  // dropped.
  if (bound >= 0 && notificationQueue.size() > static_cast<size_t>(bound)) {
    notificationQueue.pop_front();
    Debug::LogWarning(kFilter, fmt::format("The notification queue is full ({}); the oldest notification was dropped.", bound));
  }
}

// A null record passes null values, which empties the panel. The dictionary still belongs to the
// record, so the overlay gets a pointer into it, not ownership.
void NotificationUI::PlayNotification(const std::shared_ptr<NotificationData>& pNotificationData) {
  overlay.SetNotificationValues(pNotificationData ? &pNotificationData->DisplayData : nullptr);
}

void NotificationUI::Setup() {
  hasTornDown = false;
  // The latest overlay set up wins, whichever was the Instance before. weak_from_this needs an
  // owning shared_ptr, so this cannot be done in the constructor.
  instance = weak_from_this();
}

void NotificationUI::TearDown() {
  // Set so that a later RegisterInstance cannot make this overlay the Instance again; Setup lifts
  // it.
  hasTornDown = true;
  evaluationDue.reset();
  feedEventsReenableDue.reset();
  // Compared with this because a newer overlay may already have taken over, and the old one's late
  // teardown must not remove it.
  if (instance.lock().get() == this) instance.reset();
}

void NotificationUI::RegisterInstance() {
  if (!hasTornDown && overlay.IsOnCurrentGameStack()) instance = weak_from_this();
}

void NotificationUI::OnActiveGameStackChanged() {
  if (instance.lock().get() != this) return;
  // Overwrites a pending time, so a burst of changes leads to one evaluation: changes at 10.0 s
  // and 10.3 s give a single one at 10.8 s.
  evaluationDue = Clock().Time() + EVALUATION_DELAY_SECONDS;
}

void NotificationUI::Step() {
  auto& clock = Clock();
  // Placed before the Instance check, so an overlay that is not the Instance still gets its feed
  // events back on time.
  if (feedEventsReenableDue && clock.Time() >= *feedEventsReenableDue) {
    feedEventsReenableDue.reset();
    isShowingFeedEvents = true;
  }
  // The lists below are shared; if several overlays ran this part in one frame, the frame counts
  // would fall too fast.
  if (instance.lock().get() != this) return;
  // Requests made three frames ago.
  std::vector<Delayed> due;
  // Due records are moved out before they are processed. Showing one calls into the overlay, and a
  // request made from there would append to delayed and invalidate the iterators of this loop.
  for (auto it = delayed.begin(); it != delayed.end();) {
    // Starting from 3, the count goes 2, 1, 0, so the record is taken in the third step after the
    // request. Erasing in place keeps the request order.
    if (--it->framesLeft <= 0) {
      due.push_back(std::move(*it));
      it = delayed.erase(it);
    } else {
      ++it;
    }
  }
  // Runs before the evaluation, so a record due in the same step is judged by the queueing flag as
  // it was before.
  for (const auto& entry : due) ProcessNotification(entry.record, entry.force);
  if (evaluationDue && clock.Time() >= *evaluationDue) EvaluateWindowStackForNotificationQueueing();
  // Real time, unlike the other two timers, so the wait for the next queued record does not depend
  // on game time.
  if (isShowingQueuedNotification && catchUpEnds && clock.RealTime() >= *catchUpEnds) {
    isShowingQueuedNotification = false;
    catchUpEnds.reset();
  }
  if (shouldQueueNotifications || notificationQueue.empty() || isShowingQueuedNotification) return;
  // Raised before the record is shown, and held until the catch-up time has passed; meanwhile the
  // gate above keeps the next record waiting.
  isShowingQueuedNotification = true;
  auto record = notificationQueue.front();
  notificationQueue.pop_front();
  PlayNotification(record);
  // The default setting of 1.2 gives 1.2 s, while a setting of 0.1 is raised to 0.5 s. Records
  // shown without passing through the queue do not start this wait.
  catchUpEnds = clock.RealTime() + std::max(MIN_CATCH_UP_SECONDS, NotificationQueueCatchUpTime);
}

void NotificationUI::EvaluateWindowStackForNotificationQueueing() {
  if (instance.lock().get() != this) return;
  evaluationDue.reset();
  // Decided without looking at windows, and before the layer cache is filled.
  if (overlay.IsCurrentStackBattleOrSystem()) {
    shouldQueueNotifications = true;
    return;
  }
  const auto layers = overlay.CurrentGameStackLayers();
  // Filled at the first evaluation that gets here and kept for the life of this object, so
  // changing WindowLayersIgnoredByNotificationQueue afterwards has no effect.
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
  // Walks from the top layer down and stops at the first kept layer with a window, taking the one
  // opened last. With a lower layer holding A then B, an empty layer above it and an ignored layer
  // on top, the result is B.
  for (auto layer = layers.rbegin(); layer != layers.rend() && !top; ++layer) {
    if (std::find(included.begin(), included.end(), layer->layerName) == included.end()) continue;
    if (!layer->windowSceneNames.empty()) top = layer->windowSceneNames.back();
  }
  // With no window found, top is empty and queueing is switched off.
  shouldQueueNotifications = top && std::any_of(ScenesWhereNotificationsAreQueued.begin(), ScenesWhereNotificationsAreQueued.end(),
                                                [&](const std::string& pScene) { return EqualsIgnoreCase(pScene, *top); });
}

void NotificationUI::FakeGrantObtainables(const std::vector<data::Obtainable>& pObtainables, bool pDoShowRewardsListPopup) {
  // The shared_ptr keeps the model alive for the length of the grant call.
  const auto current = instance.lock();
  NotificationOverlayUI* window = current ? current->overlay.OverlayWindow() : nullptr;
  if (window != nullptr) window->GrantObtainables(pObtainables, pDoShowRewardsListPopup);
}

// --- collectors and givers ------------------------------------------------------------------

void NotificationUI::PruneDestroyed(int32_t pType) {
  // Called before look-ups so that they see live collectors only. The point is erased with its
  // collector; left behind, it would break the pairing of the two tables.
  const auto collectors = cachedResourceCollectors.find(pType);
  if (collectors == cachedResourceCollectors.end()) return;
  auto& points = cachedTweenTargets[pType];
  for (auto it = collectors->second.begin(); it != collectors->second.end();) {
    if (it->second.Get() == nullptr) {
      points.erase(it->first);
      it = collectors->second.erase(it);
    } else {
      ++it;
    }
  }
}

std::optional<engine::Vector2> NotificationUI::CollectorPoint(const ResourceCollectorTarget& pTarget, bool pFromRoot) {
  engine::Canvas* canvas = pTarget.gameObject()->GetComponentInParent<engine::Canvas>(true);
  // Registration starts at the root canvas, while GetTargetPositionOfCollector starts at the
  // collector's nearest one.
  if (canvas != nullptr && pFromRoot && !canvas->isRootCanvas()) canvas = canvas->rootCanvas();
  // Up through the canvases above (a hierarchy is finite and acyclic: the walk ends at its root).
  while (canvas != nullptr) {
    if (canvas->isRootCanvas() && canvas->renderMode() == engine::RenderMode::ScreenSpaceCamera &&
        canvas->worldCamera() != nullptr) {
      break;
    }
    // The search continues from the parent, because starting at the canvas's own object could find
    // the same canvas again and never end.
    engine::Transform* parent = canvas->transform()->parent();
    canvas = parent != nullptr ? parent->gameObject()->GetComponentInParent<engine::Canvas>(true) : nullptr;
  }
  if (canvas == nullptr) return std::nullopt;
  engine::Transform* collecting = pTarget.GetCollectingTransform();
  if (collecting == nullptr) return std::nullopt;
  // The viewport position is a fraction of the camera's view, scaled below to canvas units: (0.5,
  // 0.25) on a 1920 by 1080 canvas becomes (960, 270).
  const engine::Vector3 viewport = canvas->worldCamera()->WorldToViewportPoint(collecting->position());
  const engine::RectTransform* rect = canvas->rectTransform();
  const engine::Rect area = rect != nullptr ? rect->rect() : engine::Rect{};
  return engine::RectTransformUtility::PixelAdjustPoint({viewport.x * area.width, viewport.y * area.height}, collecting,
                                                        canvas);
}

void NotificationUI::RegisterTarget(ResourceCollectorTarget* pTarget, int32_t pType, int32_t pSubType) {
  if (pTarget == nullptr) return;
  // Set even when no point can be found below, so it tells that a registration was tried, not that
  // an entry exists.
  collectorTablesCreated = true;
  // Worked out before the tables are touched: a collector without a suitable canvas leaves an
  // earlier entry as it was.
  const auto point = CollectorPoint(*pTarget, true);
  if (!point) return;
  // Must precede the test for a known pair; otherwise the point of a destroyed collector would
  // count as known and could block its successor's.
  PruneDestroyed(pType);
  auto& collectors = cachedResourceCollectors[pType];
  auto& points = cachedTweenTargets[pType];
  const bool known = collectors.contains(pSubType);
  // Leaves before the collector is replaced, so the earlier collector stays together with its
  // point.
  if (known && *point == engine::Vector2::zero()) return;
  collectors[pSubType] = engine::Ref<ResourceCollectorTarget>(pTarget);
  // A window that is hidden sits at its hide location with its screen canvases off: what it
  // gives is no place on the screen, so a known point stays until it is shown again.
  const engine::Canvas* own = pTarget->gameObject()->GetComponentInParent<engine::Canvas>(true);
  const engine::Canvas* root = own != nullptr ? own->rootCanvas() : nullptr;
  if (known && root != nullptr && !root->enabled()) return;
  points[pSubType] = *point;
}

void NotificationUI::RegisterObtainableTarget(ResourceCollectorTarget* pTarget, const std::string& pObtainableType,
                                              const std::string& pObtainableSubType) {
  di::Container* container = library::GameContainer::Container();
  const auto gameData = container != nullptr ? container->TryResolve<IGameData>() : nullptr;
  const auto types = gameData ? gameData->GlobalTypeGameData() : nullptr;
  // Without the game data the names cannot be turned into ids, so nothing is registered or marked
  // as watched.
  if (!types || pTarget == nullptr) return;
  int32_t type = 0;
  int32_t subType = 0;
  try {
    type = types->GetIdFromTypeName(pObtainableType);
    // Sub types are resolved for resources alone; other types are registered under sub type 0,
    // whatever pObtainableSubType says.
    if (type == RESOURCE_TYPE_ID) {
      // A resource the game data does not list would take the place of the resource numbered 0.
      const auto& resources = types->Storage().resourceIdByType;
      if (resources.find(pObtainableSubType) == resources.end()) {
        // insert reports true the first time a name is added, which limits the message to once per
        // name until ResetClassState.
        if (unknownResourceCounters.insert(pObtainableSubType).second) {
          Debug::Log(kFilter, fmt::format("A reward counter names the resource '{}', which the game data does not list: "
                                          "it takes no reward icons.", pObtainableSubType));
        }
        return;
      }
      subType = types->GetResourceIdFromTypeName(pObtainableSubType);
    }
  } catch (const std::exception& pError) {
    Debug::LogError(kFilter, fmt::format("A reward counter names an unknown obtainable '{}' / '{}': {}", pObtainableType,
                                         pObtainableSubType, pError.what()));
    return;
  }
  RegisterTarget(pTarget, type, subType);
  // Marked even if RegisterTarget stored nothing for lack of a point.
  CachedWatchedInventoryByType.insert(type);
}

void NotificationUI::RegisterProvider(engine::Transform* pGiver) {
  const auto current = instance.lock();
  if (!current || pGiver == nullptr || !pGiver->gameObject()->activeInHierarchy()) return;
  engine::Canvas* canvas = pGiver->gameObject()->GetComponentInParent<engine::Canvas>(true);
  engine::Canvas* root = canvas != nullptr ? canvas->rootCanvas() : nullptr;
  if (root == nullptr) return;
  engine::Camera* camera = root->worldCamera();
  // For a canvas in world space the main camera of the base or the map is used instead of the
  // canvas's own. It is set to null first, so a failed look-up ends at the check below rather than
  // using the wrong camera.
  if (root->renderMode() == engine::RenderMode::WorldSpace) {
    camera = nullptr;
    di::Container* container = library::GameContainer::Container();
    const auto centre = container != nullptr ? container->TryResolve<library::IDataCenter>() : nullptr;
    const char* key = GameUtil::IsPlayerBaseContext() ? CameraSharedData::BASE_KEY : CameraSharedData::MAP_KEY;
    if (centre && centre->FindContainer(key)) {
      if (const auto cameras = centre->GetData<CameraSharedData>(key)) camera = cameras->MainCamera();
    }
  }
  if (camera == nullptr) return;
  if (NotificationOverlayUI* window = current->overlay.OverlayWindow()) {
    // Passed on as a viewport fraction, not scaled to canvas units as CollectorPoint does.
    window->SetProvider(pGiver, camera->WorldToViewportPoint(pGiver->position()));
  }
}

ResourceCollectorTarget* NotificationUI::FindCollector(int32_t pType, int32_t pSubType) {
  // Pruning first means a found entry is alive on return. The pointer is not owned, so look it up
  // again later instead of storing it.
  PruneDestroyed(pType);
  const auto collectors = cachedResourceCollectors.find(pType);
  if (collectors == cachedResourceCollectors.end()) return nullptr;
  const auto found = collectors->second.find(pSubType);
  return found != collectors->second.end() ? found->second.Get() : nullptr;
}

std::optional<engine::Vector2> NotificationUI::CachedTweenTarget(int32_t pType, int32_t pSubType) {
  if (FindCollector(pType, pSubType) == nullptr) return std::nullopt;
  // The indexing creates no entry here: a live collector has a point, because RegisterTarget skips
  // writing one only when the pair already has it.
  return cachedTweenTargets[pType][pSubType];
}

size_t NotificationUI::CollectorCount(int32_t pType) {
  PruneDestroyed(pType);
  const auto collectors = cachedResourceCollectors.find(pType);
  return collectors != cachedResourceCollectors.end() ? collectors->second.size() : 0;
}

// Types get here through RegisterObtainableTarget; RegisterTarget alone does not mark one.
bool NotificationUI::IsWatched(int32_t pType) { return CachedWatchedInventoryByType.contains(pType); }

engine::Vector2 NotificationUI::GetTargetPositionOfCollector(int32_t pType, int32_t pSubType) {
  ResourceCollectorTarget* collector = FindCollector(pType, pSubType);
  if (collector == nullptr) return engine::Vector2::zero();
  const auto point = CollectorPoint(*collector, false);
  if (!point) return engine::Vector2::zero();
  // Refreshes what CachedTweenTarget returns. The failure exits above leave the cached point
  // unchanged.
  cachedTweenTargets[pType][pSubType] = *point;
  return *point;
}

void NotificationUI::ToggleShowFeedEvents(bool pShow, float pTimeout) {
  isShowingFeedEvents = pShow;
  // A new call replaces the earlier deadline: hiding at 20 s with a timeout of 5 brings feed
  // events back in the first step at or after 25 s. It is also set when pShow is true, where its
  // expiry changes nothing.
  feedEventsReenableDue = Clock().Time() + pTimeout;
}

bool NotificationUI::IsShowingFeedEvents() const { return isShowingFeedEvents; }

}  // namespace vyk::quillon
