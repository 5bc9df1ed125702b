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
// "LocalPlayerIsVictor". The free re-scan after an own attack is not part of this client yet.
//
// OpenOn(stack) opens an overlay on a stack that holds none yet (the contexts' step when they
// start); the client's start-up does so on the current game stack once the HUD stacks are set up
// (NotificationOverlayOpener).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/StartupDeclarations.h"
#include "core/DataContainer.h"
#include "core/TypeName.h"
#include "map/armies/ArmySharedData.h"
#include "platform/di/Container.h"
#include "platform/engine/Object.h"
#include "social/feed/FeedManager.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "binding/context/UIModelContextBase.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class NotificationOverlayUI final : public engine::Cloneable<NotificationOverlayUI, AshveldUI<NotificationUIData>>,
                                    public INotificationOverlay {
 public:
  static constexpr const char* INCOMING_ATTACK_NOTIFICATION_LOCID = "FEED_ITEM_INCOMING_ATTACK";
  static constexpr const char* NOTIFICATIONS_CONTEXT_NAME = "NotificationsContext";

  NotificationOverlayUI() = default;
  // A copy (a window made from its template) takes the scene values only.
  NotificationOverlayUI(const NotificationOverlayUI& pOther);
  ~NotificationOverlayUI() override;

  // Scene values, handed to the model when the window is set up.
  std::vector<std::string> ScenesWhereNotificationsAreQueued;
  std::vector<std::string> WindowLayersIgnoredByNotificationQueue;
  float NotificationQueueCatchUpTime = 1.2F;
  int32_t NotificationQueueMaxItems = -1;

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

  void OnFeedEvent(const std::shared_ptr<feed::FeedEvent>& pEvent);
  void OnArmyDataChanged(const std::shared_ptr<army::ArmySharedData>& pData);
  // Opens the battle log of the feed event the shown notification holds.
  void OnOpenBattleReport();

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
