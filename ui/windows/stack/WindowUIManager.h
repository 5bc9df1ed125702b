#pragma once
// WindowUIManager: the owner of the game's four window stacks: the player-base, map and battle
// stacks (one of which is active and receives the windows features open) and the system stack
// (never deactivated). It makes the window asset provider the four share, switches the game stacks
// (ViewBase / ViewMap / ViewBattle, also on the transition notifications), sets the engine's frame
// rate from the window on top of the frame-rate layers of the active base or map stack, answers the
// device back key for the windows on screen, offers the HUD operations and opens the reward list
// once the HUD is shown.
//
// The stacks and the scene values live in the scene "WindowStacks" (WindowStacksRoot, below), which
// WindowUIManagerInitializer loads and moves into the holder scene "GameUI"; the manager holds weak
// references to them: once its scene is gone every operation does nothing (CurrentGameStack is null).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/device/IDeviceBackKeyConsumer.h"
#include "app/services/IWindowUIManager.h"
#include "core/Delegate.h"
#include "core/INotificationCenter.h"
#include "records/Obtainable.h"
#include "platform/engine/Component.h"
#include "platform/engine/InputEventSystem.h"
#include "platform/engine/Routine.h"
#include "ui/windows/stack/WindowUIAssetProvider.h"
#include "ui/windows/stack/WindowUIRewardNotifications.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon {

class ExternalInputManager;
class IFingerGesturesController;
class IInputBlockerManager;

// The scene values of the window system's scene: its four stacks (child objects of these names),
// the frame-rate layers and the back-key priority.
class WindowStacksRoot final : public engine::Cloneable<WindowStacksRoot> {
 public:
  static constexpr const char* PLAYER_BASE_STACK = "PlayerBaseStack";
  static constexpr const char* MAP_STACK = "MapStack";
  static constexpr const char* SYSTEM_STACK = "SystemStack";
  static constexpr const char* BATTLE_STACK = "BattleStack";

  std::vector<std::string> LayersToEffectFrameRate;
  int32_t ExternalBackButtonPriority = 0;

  // The stack on the child object of that name; null when there is none.
  WindowUIStack* Stack(const std::string& pChildName) const;
};

class WindowUIManager final : public IWindowUIManager, public IDeviceBackKeyConsumer {
 public:
  static constexpr const char* HudLayerString = "HUD";
  static constexpr const char* CONTEXT_COVER_LAYER = "ContextCover";
  static constexpr const char* MAIN_HUD = "MainHud";
  static constexpr const char* MAP_HUD = "MapHud";
  static constexpr const char* DEBUG_FILTER = "WindowUI";
  // The ids the gesture sets of the base view and of the map view are bound under.
  static constexpr const char* BASE_GESTURES_ID = "base_gesture_controller";
  static constexpr const char* MAP_GESTURES_ID = "map_gesture_controller";
  static constexpr const char* IMPORTANT_REWARDS_LAYER = "StackablePopup";
  static constexpr const char* BUNDLE_SCENE = "BundleUI";
  static constexpr const char* BUNDLE_RECEIPT_CONTENT = "BundlePurchaseReciept";
  static constexpr const char* CENTERED_REWARDS_CONTENT = "RewardsCenteredPopup";
  static constexpr const char* ACHIEVEMENT_LAYER = "TopMost";
  static constexpr const char* ACHIEVEMENT_CONTENT = "CustomRewardsListPopup";
  static constexpr const char* ACHIEVEMENT_TITLE = "AchievementCompleteTitle";

  explicit WindowUIManager(WindowStacksRoot* pRoot);
  ~WindowUIManager() override;
  WindowUIManager(const WindowUIManager&) = delete;
  WindowUIManager& operator=(const WindowUIManager&) = delete;

  // IWindowUIManager.
  void Init() override;
  void SetToInitialState() override;
  void Reset() override;
  // The world-space UI manager of the stacks' scene; null when the scene has none (or is gone).
  IWorldUIManager* WorldUIManager() override;
  IWindowUIStack* CurrentGameStack() override { return CurrentStack(); }
  IWindowUIStack* PlayerBaseGameStack() override { return PlayerBaseStack(); }
  void PreloadUIAsset(const std::string& pName, UIPreloadType pType) override;
  void CloseTopOfAllBattleStacks() override;
  void ViewBase() override;
  void ViewMap() override;
  void ViewBattle();

  // IDeviceBackKeyConsumer.
  bool CanConsumeBackKeyPress() override;
  void InvokeBackKey() override;

  WindowUIStack* CurrentStack() const;
  WindowUIStack* PlayerBaseStack() const { return playerBaseStack.Get(); }
  WindowUIStack* MapStack() const override { return mapStack.Get(); }
  WindowUIStack* SystemStack() const override { return systemStack.Get(); }
  WindowUIStack* BattleStack() const { return battleStack.Get(); }
  WindowUIAssetProvider* Provider() const { return provider.get(); }
  WindowStacksRoot* Root() const { return root.Get(); }
  // The UI's event system of the stacks' scene (scripts switch UI input off and on through it);
  // null when the scene has none or is gone.
  engine::InputEventSystem* UIEventSystem() const;

  bool HasWindow(const IWindowUIStack* pStack, const std::string& pWindowName) const override;

  void SubscribeOnActiveGameStackChanged(const library::Delegate<void()>& pCallback);
  void UnsubscribeOnActiveGameStackChanged(const library::Delegate<void()>& pCallback);

  // HUD operations, on the current game stack.
  bool HudWindowIsOpen() const;
  IWindowUI* GetCurrentHUD() const;
  void CloseCurrentToHUD() override;
  void CloseHudWindow();
  void CloseNonHUDs();
  void CloseAllPopups() override;

  // Opens the reward list once the HUD is shown and nothing on the excluded layers is on top.
  void OnRewardsReceived(std::vector<data::Obtainable> pList);
  // Opens the important-rewards popup for the reason on the current game stack: the bundle receipt
  // while a bundle window is open there, else the centred rewards.
  void OnImportantRewardsReceived(std::string pReason, std::vector<data::Obtainable> pList);
  // Opens the achievement's rewards popup on the current game stack: its title, objective
  // reference, localised objective text, display package and rewards.
  void OnAchievementComplete(data::AchievementData pAchievementData);
  // Listened to, with no effect in this system.
  void OnRecommendedRewards(data::RecommendedNextAction /*pAction*/, std::string /*pText*/) {}
  void OnPlayerTaskComplete(std::vector<data::Obtainable> /*pRewards*/,
                            std::vector<std::shared_ptr<objectives::IObjective>> /*pObjectives*/) {}

  // The gesture sets a window on that stack covers: the base set for the player-base stack, the map
  // set for the map stack, both (base first) for the system stack, none for any other. Sets that are
  // not bound are left out.
  std::vector<std::shared_ptr<IFingerGesturesController>> GetFingerGesturesControllerForStack(
      const IWindowUIStack* pStack) const;
  const std::shared_ptr<IFingerGesturesController>& MainBaseGestureController() const { return mainBaseGestures; }
  const std::shared_ptr<IFingerGesturesController>& MapGestureController() const { return mapGestures; }

 private:
  std::string CurrentHudName() const;
  void ActivateGameStack(WindowUIStack* pActive);
  void OnStackChanged(std::string pLayer, CommandType pCommandType, std::string pWindowName);
  void OnTransitionToBase() { ViewBase(); }
  // Renews the temporary sprite system from the manager's holder.
  void OnTempSpritesUpdated();
  void UnsubscribeTempHolder();
  void OnTransitionToMap() { ViewMap(); }
  engine::Routine OpenWhenHudShown(std::vector<std::string> pWaitFor, std::vector<std::string> pNotOnTopOf,
                                   bool pShowWhileBlocked, std::shared_ptr<WindowUIData> pData);
  bool HudConditionHolds(const std::vector<std::string>& pWaitFor, const std::vector<std::string>& pNotOnTopOf,
                         bool pShowWhileBlocked) const;
  class IDeviceBackKeyConsumer* FindBackKeyConsumer();
  void RemoveListeners();

  engine::Ref<WindowStacksRoot> root;
  engine::Ref<WindowUIStack> playerBaseStack;
  engine::Ref<WindowUIStack> mapStack;
  engine::Ref<WindowUIStack> systemStack;
  engine::Ref<WindowUIStack> battleStack;
  std::unique_ptr<WindowUIAssetProvider> provider;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<IInputBlockerManager> inputBlockerManager;
  std::shared_ptr<ExternalInputManager> externalInputManager;
  std::shared_ptr<IFingerGesturesController> mainBaseGestures;
  std::shared_ptr<IFingerGesturesController> mapGestures;
  std::vector<library::Delegate<void()>> onActiveGameStackChanged;
  WindowUIStack::StackChangedEvent::SimpleDelegate stackChangedDelegate;
  bool isInitialized = false;
  bool tempHolderSubscribed = false;
  bool isBackKeyRegistered = false;
  int32_t canConsumeFrame = -1;
  IDeviceBackKeyConsumer* canConsumeCache = nullptr;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace vyk::quillon
