#pragma once
// NotificationOverlayUI: the window of the top-most notification overlay (scene "NotificationUI",
// layer "TopMost"). It owns the overlay's model (NotificationUI) and gives it what it reads of the
// window system (INotificationOverlay): the panel's model context "NotificationsContext", whether
// the window's stack is the current game stack, and the layers of the current game stack.
//
// Life of a window:
//   - Setup: the window's stack is the current game stack at that moment (myStack); the window
//     becomes the Instance; it listens to the feed service's received events, to the change of
//     "VYK.Quillon.ArmySharedData", to its own stack's changes and to the active-game-stack changes
//     (both re-evaluate queueing 0.5 s after the last change).
//   - WindowAwake: every active-game-stack change makes the window the Instance when its stack is
//     the current game stack; so does every enable.
//   - First enable: clears the panel and adds the bus listeners of NOTIFICATION_UI_NOTIFY and
//     NOTIFICATION_UI_NOTIFY_RAW (class-wide, acting on the Instance). A disable removes them;
//     the window counts on staying enabled while its stack is hidden (hidden camera-space windows
//     move out of view instead).
//   - TearDown: undoes every subscription; the window stops being the Instance.
//   - Each frame after the base's step the model takes its step (delayed requests, the queue's
//     drain, the pending evaluation).
//
// Incoming attacks: each change of the army record announces "FEED_ITEM_INCOMING_ATTACK" once when
// the player's personal incoming marches hold a march of a non-ally this window has not announced
// yet. Feed events reach OnFeedEvent only while this window is the Instance on the current game
// stack and feed events are shown; a category whose display package says "DisplayNotification"
// (anything but "FALSE") becomes a notification three frames later, a battle report with
// "LocalPlayerIsVictor". A battle report of the player's own attack pushed less than 30 s after the
// battle (by the feed service's server clock; a negative age counts as less) asks the battle report
// service for the report and, once it arrives, scans the attacked tile again when that costs
// nothing (RescanAfterAttack); a failed report request, a report without "tileCoord"/"coords" or
// a player without a base cell scans nothing.
//
// Reward fly-outs: a grant (the inventory's DID_GET_DELTAS, on the Instance only, or
// FakeGrantObtainables) waits one frame, then for every obtainable of a watched type with a live
// collector adds GetIconCountForAmount(amount) icons flying from the giver's spawn point to the
// collector (a type with one collector takes every sub type to it) and shows the amount on the
// collector; icons of a running burst stay and the new ones are appended. Without a giver a grant
// shows nothing and opens no reward window; the positive non-resource rewards open the reward
// window (shuffle-open on the current game stack). The giver serves one grant. An arriving icon
// (TryAnimateTweenTargetOnArrival) completes the collector's running tweens and shakes its scale.
//
// Power: while collectors exist, a rise of the user's power (data-centre key
// "VYK.Quillon.UserSharedData.Power") is announced on the power panel once the player is on the
// HUD (looked for once per second of game time); a drop or an equal value is taken silently. The
// panel's animation (PowerIncreasePanel) calls GrantPowerGraphics: eleven power icons fly to the
// power counter; it then hides the panel, ready for the next announcement.
//
// OpenOn(stack) opens an overlay on a stack that holds none yet (the contexts' step when they
// start); the client's start-up does so on the current game stack once the HUD stacks are set up
// (NotificationOverlayOpener).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/startup/StartupDeclarations.h"
#include "core/DataContainer.h"
#include "core/Point2D.h"
#include "core/Value.h"
#include "core/TypeName.h"
#include "core/UserSharedData.h"
#include "records/Obtainable.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "map/armies/ArmySharedData.h"
#include "platform/di/Container.h"
#include "platform/engine/Object.h"
#include "social/feed/FeedManager.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "binding/context/UIModelContextBase.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class IScanManager;
class LogisticsGameData;
class UIArray;

class NotificationOverlayUI final : public engine::Cloneable<NotificationOverlayUI, AshveldUI<NotificationUIData>>,
                                    public INotificationOverlay {
 public:
  static constexpr const char* INCOMING_ATTACK_NOTIFICATION_LOCID = "FEED_ITEM_INCOMING_ATTACK";
  static constexpr const char* NOTIFICATIONS_CONTEXT_NAME = "NotificationsContext";
  // The notification panel's control that opens a shown battle report's battle log; it shows only
  // while the notification on display is a battle report ("NotificationType" "BattleReport").
  static constexpr const char* BATTLE_REPORT_BUTTON_NAME = "BattleReportButton";
  // The notification panel's control that opens the chat of a shown feed event's group; it shows
  // only while the notification on display is a feed event ("NotificationType" "FeedEvent").
  static constexpr const char* OPEN_FEED_BUTTON_NAME = "OpenFeedButton";
  static constexpr const char* RESOURCES_COLLECTOR_CONTEXT_NAME = "ResourcesCollectorContext";
  static constexpr const char* MIGHT_INCREASE_CONTEXT_NAME = "MightIncreaseContext";
  static constexpr const char* OBTAINABLES_ARRAY_NAME = "ObtainablesArray";
  static constexpr const char* OVERLAY_CAMERA_NAME = "OverlayCamera";
  static constexpr const char* PLAYER_POWER_KEY = "PlayerPower";
  static constexpr const char* PLAYER_POWER_DELTA_KEY = "PlayerPowerDelta";
  static constexpr int32_t POWER_ICON_COUNT = 11;
  static constexpr float ICON_DELAY = 0.4f;
  static constexpr float ICON_DELAY_STEP = 0.005f;
  static constexpr float BURST_DISTANCE_MIN = 172.5f;
  static constexpr float BURST_DISTANCE_MAX = 287.5f;
  static constexpr float FAN_SPREAD_MIN = 0.2f;
  static constexpr float FAN_SPREAD_MAX = 0.8f;
  static constexpr float ICON_START_SCALE = 0.01f;
  static constexpr float HUD_LOOK_SECONDS = 1.0f;

  // One icon of a grant.
  struct ObtainableGraphic {
    data::Obtainable data;
    engine::Vector2 sourcePosition;
    engine::Vector2 targetPosition;
  };

  NotificationOverlayUI() = default;
  // A copy (a window made from its template) takes the scene values only.
  NotificationOverlayUI(const NotificationOverlayUI& pOther);
  ~NotificationOverlayUI() override;

  // Scene values, handed to the model when the window is set up.
  std::vector<std::string> ScenesWhereNotificationsAreQueued;
  std::vector<std::string> WindowLayersIgnoredByNotificationQueue;
  float NotificationQueueCatchUpTime = 1.2F;
  int32_t NotificationQueueMaxItems = -1;
  // Fly-out settings.
  int32_t MaxNumberOfIconsPerObtainable = 10;
  int64_t ObtainableAmountThatSpawnsMaxNumber = 1000;
  engine::AnimationCurve AmountToNumberOfIconsRelation = engine::AnimationCurve::Linear(0, 0, 1, 1);
  int32_t ObtainableGraphicsCountToRadialDispersion = 10;

  // The model; none before the first set-up.
  const std::shared_ptr<NotificationUI>& Model() const { return model; }
  UIModelContextBase* NotificationsContext() const;
  UIModelContextBase* ScreenContext() const;
  const std::vector<int64_t>& CachedIncomingMarchIDs() const { return cachedIncomingMarchIDs; }

  // INotificationOverlay.
  void SetNotificationValues(const library::ValueDictionary* pDisplayData) override;
  bool IsOnCurrentGameStack() const override;
  bool IsCurrentStackBattleOrSystem() const override;
  std::vector<Layer> CurrentGameStackLayers() const override;
  NotificationOverlayUI* OverlayWindow() override { return this; }

  // --- fly-outs ---
  // The overlay's canvas (on the window or above it), the icon list and the two panels.
  engine::Canvas* OverlayCanvas() const;
  UIArray* ObtainablesArray() const;
  UIModelContextBase* ResourcesCollectorContext() const;
  UIModelContextBase* MightIncreaseContext() const;
  // The giver of the next grant and its spawn point (viewport point times the canvas size, z 0).
  void SetProvider(engine::Transform* pGiver, engine::Vector3 pViewportPoint);
  engine::Transform* CachedObtainablesProvider() const { return cachedObtainablesProvider.Get(); }
  engine::Vector3 CachedObtainablesSpawnPoint() const { return cachedObtainablesSpawnPoint; }
  bool WillSpreadRadial() const { return willSpreadRadial; }
  int32_t LatestObtainableCount() const { return latestObtainableCount; }
  void OnGrantObtainables(const std::vector<data::Obtainable>& pData);
  void GrantObtainables(const std::vector<data::Obtainable>& pObtainables, bool pDoShowRewardsListPopup = true);
  int32_t GetIconCountForAmount(int64_t pAmount) const;
  void MapObtainable(UIModelContextBase* pItemContext, const ObtainableGraphic& pGraphic, int32_t pIndex);
  void MapGenericGraphic(UIModelContextBase* pItemContext, const library::ValueDictionary& pDisplayData, int32_t pIndex);
  // Bound to an icon's arrival: shakes the collector of the icon's type and sub type.
  void TryAnimateTweenTargetOnArrival(UIModelContextBase* pContext);
  void DEBUG_GiveObt(engine::Transform* pSource);
  void DEBUG_FakeBundlePurchase() {}

  // --- power ---
  int64_t CachedMight() const { return cachedMight; }
  int64_t CachedNewMight() const { return cachedNewMight; }
  bool IsMightIncreasePending() const {
    return ShowMightIncreaseOnNextHUDRoutine.has_value() && ShowMightIncreaseOnNextHUDRoutine->IsRunning();
  }
  void OnPowerChange(const std::shared_ptr<UserSharedData>& pData);
  // Bound to the power panel's animation.
  void GrantPowerGraphics();
  void DEBUG_SetPower(int64_t pPow);
  void PopulateDebugContext();
  // Developer hook target of PopulateDebugContext (scene setting).
  engine::Ref<UIModelContextBase> testContext;

  void OnFeedEvent(const std::shared_ptr<feed::FeedEvent>& pEvent);
  void OnArmyDataChanged(const std::shared_ptr<army::ArmySharedData>& pData);
  // Opens the battle log of the feed event the shown notification holds.
  void OnOpenBattleReport();
  // Scans the report's tile ("tileCoord" / "coords" / "x", "y") again when that costs nothing.
  void RescanAfterAttack(const library::ValueDictionaryPtr& pReport);
  // The report's target cell; none without the entries.
  static std::optional<library::Point2D> ReportTileCoord(const library::ValueDictionaryPtr& pReport);
  // Whether the player is among the winners of a battle-report body (false for any other body).
  static bool isVictor(int64_t id, const std::shared_ptr<network::servermessages::FeedItemContent>& pFeedContent);
  // Whether the pushed event is a battle report of the player's own attack younger than 30 s
  // at pNow (the feed service's server time).
  static bool IsRecentOwnAttack(const feed::FeedEvent& pEvent, int64_t pLocalPlayerId,
                                std::chrono::system_clock::time_point pNow);
  // Scans the report's tile from the base cell when the scan of that distance costs nothing;
  // true when it asked for the scan.
  static bool RescanTile(const library::ValueDictionaryPtr& pReport, std::optional<library::Point2D> pBaseCell,
                         const LogisticsGameData* pLogistics, library::IDataCenter& pDataCenter,
                         IScanManager& pScanManager);
  static constexpr int64_t RESCAN_WINDOW_MS = 30'000;

  // The notification of a pushed feed event, or none when its category's display package does
  // not announce it ("DisplayNotification" missing or "FALSE" in any letter case).
  static std::shared_ptr<NotificationUI::NotificationData> MakeFeedNotification(
      const std::shared_ptr<feed::FeedEvent>& pEvent, const data::DisplayPackageData* pPackage, int64_t pLocalPlayerId);

  // The window's template under pRoot (the scene's first root), and its scene.
  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();
  // Opens an overlay on the stack unless it holds one already; true when one was asked for.
  static bool OpenOn(WindowUIStack& pStack);

 protected:
  void WindowAwake() override;
  void WindowWhenEnabled() override;
  void WindowWhenDisabled() override;
  void Setup(NotificationUIData& pData) override;
  void TearDown() override;
  void Update() override;

 private:
  void SelfInject() override;
  void OnActiveGameStackChanged();
  void OnWindowStackChanged(std::string pLayer, CommandType pCommand, std::string pWindowName);
  void RegisterInstance();
  void Unsubscribe();
  void RemoveKeyListeners();
  WindowUIStack* CurrentGameStack() const;
  engine::Routine Burst(std::vector<data::Obtainable> pObtainables);
  engine::Routine ShowMightIncrease();
  void RestartMightAnnouncement();
  bool IsOnHUD() const;
  void ShowIcons(const std::vector<ObtainableGraphic>& pGraphics);
  library::ValueDictionary PowerIconValues() const;
  void RegisterPowerListener();
  void RemovePowerListener();
  void RemoveRewardListener();

  engine::Ref<engine::Transform> cachedObtainablesProvider;
  engine::Vector3 cachedObtainablesSpawnPoint;
  bool willSpreadRadial = false;
  int32_t latestObtainableCount = 0;
  int64_t cachedMight = 0;
  int64_t cachedNewMight = 0;
  std::optional<engine::Coroutine> ShowMightIncreaseOnNextHUDRoutine;
  std::shared_ptr<library::DataContainer<UserSharedData>> powerContainer;
  std::shared_ptr<library::INotificationCenter> rewardListenerCenter;

  std::shared_ptr<NotificationUI> model;
  engine::Ref<WindowUIStack> myStack;
  std::shared_ptr<WindowUIManager> subscribedManager;
  std::shared_ptr<feed::FeedManager> feedManager;
  std::shared_ptr<library::DataContainer<army::ArmySharedData>> armyContainer;
  std::shared_ptr<library::INotificationCenter> keyListenerCenter;
  std::vector<int64_t> cachedIncomingMarchIDs;
  bool hasInitialized = false;
  bool awakeSubscribed = false;
  bool setupSubscribed = false;
};

// Opens the overlay on the current game stack once the HUD stacks are set up (job
// "NOTIFICATION_OVERLAY", after "GAME_HUDS"); without a window manager it logs and ends.
class NotificationOverlayOpener final : public IDeclaresStartupMethods {
 public:
  static constexpr std::string_view JOB_NAME = "NOTIFICATION_OVERLAY";
  explicit NotificationOverlayOpener(di::Container& pContainer) : container(&pContainer) {}
  static const std::vector<MethodDeclaration<NotificationOverlayOpener>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void OpenOverlay();

 private:
  di::Container* container;
};
VYK_TYPE_NAME(NotificationOverlayOpener, "VYK.Quillon.NotificationOverlayOpener")

}  // namespace vyk::quillon
