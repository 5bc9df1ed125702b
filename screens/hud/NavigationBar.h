#pragma once
// NavigationBar: the collapsible row of buttons shown with the HUD, in the player base and on
// the map. It switches between the base and the map through the transition screen, opens the
// main screens, slides out of the way while a selection menu is shown, and tells its model
// context which context the player is in ("CurrentContext": "Map" or "PlayerBase") and, on the
// map, whether something at home is idle ("BaseIsIdle").
//
// What holds:
//   - Wake-up resolves the services, makes the base/map button's throttle (0.1 s of real time),
//     subscribes to the selection menus, the transitions, the base, research and manufacturing
//     records and the tutorial's request to open the bar, and writes "CurrentContext". Enabling
//     recomputes "BaseIsIdle"; destruction removes every subscription.
//   - ToggleNavigationBar(expand, force): without force and with DoAnimate off nothing changes;
//     expanding restarts the position tween forward and mirrors the arrow to a negative
//     horizontal scale, collapsing jumps the tween to its end and plays it back with a positive
//     scale. A selection menu collapses an expanded bar; its closing expands it again unless the
//     player collapsed it with the arrow. Context changes expand it; the tutorial forces it open.
//   - The bar's buttons are its children named after their operations ("MapBaseButton",
//     "MercButton", ..., "AllianceFeedButton", "AllianceButton", "InfoButton"); each
//     click runs the operation of its name on the bar it belongs to.
//   - "BaseIsIdle" is false unless the map is the current stack; there it is true when the
//     construction queue is free, a manufacturing building is idle (fewer running entries than
//     buildings whose level names a shop with merchandise of a positive time cost), or no
//     research runs.
//   - The base/map button: refused within the throttle; closes a window open above the HUD on
//     the "HUD" layer instead of switching; opens no second transition while a transition screen
//     is on the system stack; otherwise, when contexts may switch, closes every independent menu
//     and opens the transition to the other context on the system stack. On any other stack it
//     closes back to the HUD.
//   - The bar's scene holds one button per button operation, named after it ("MyFeedButton" runs
//     OnMyFeedButtonClicked), wired in the scene so that a copy of the bar runs its own.
//   - BuildInto lays the bar along the top of the screen, the arrow's button last; collapsing
//     slides it left off the screen but for the arrow's button, which stays where a player taps.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "data/core/TechSharedData.h"
#include "economy/production/ManufacturingSharedData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/tween/TweenTransform.h"
#include "ui/windows/input/InteractionThrottle.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

class IGameData;
class ITechManager;

class NavigationBar final : public engine::Cloneable<NavigationBar> {
 public:
  static constexpr const char* CURRENT_CONTEXT = "CurrentContext";
  static constexpr const char* BASE_IS_IDLE_CONTEXT_KEY = "BaseIsIdle";
  static constexpr const char* ARROW = "Arrow";
  // Below the base/map button: shown while "BaseIsIdle" is true.
  static constexpr const char* IDLE_BADGE = "IdleBadge";
  // The bar's buttons below its object (one per button operation, named after it).
  static constexpr const char* MAP_BASE_BUTTON = "MapBaseButton";
  static constexpr const char* MY_FEED_BUTTON = "MyFeedButton";
  // Below the chat and feed buttons: the unread badges (a NoticeableAmountWidget each): the
  // private conversations with unread lines on the chat button, the player's alliance's unread
  // streams on the alliance chat button, the unread personal notifications on the feed button.
  static constexpr const char* UNREAD_BADGE = "UnreadBadge";
  static constexpr float THROTTLE_DELAY = 0.1F;
  // The bar's place on the screen: the first button's centre BAR_INSET from the screen's left and
  // top edges, each next one BUTTON_SPACING to the right; the slide in or out takes SLIDE_SECONDS.
  static constexpr float BAR_INSET = 60.0F;
  static constexpr float BUTTON_SPACING = 100.0F;
  static constexpr float SLIDE_SECONDS = 0.25F;
  // The bar's buttons (children of the bar) and the operation each runs.
  static constexpr const char* GLOBAL_BUTTON = "GlobalButton";
  static constexpr const char* ALLIANCE_FEED_BUTTON = "AllianceFeedButton";
  static constexpr const char* ALLIANCE_BUTTON = "AllianceButton";

  NavigationBar() = default;
  // A copy takes the scene values only.
  NavigationBar(const NavigationBar& pOther) : Cloneable(pOther), DoAnimate(pOther.DoAnimate) {}
  ~NavigationBar() override;

  // Set in the scene: when false the bar moves only when forced.
  bool DoAnimate = true;
  bool NavBarIsExpanded = true;
  bool NavBarHasBeenExplicitlyClosed = false;

  // The model context (on the bar's object), the position tween (on the bar's object) and the
  // arrow image (the child "Arrow"); none when the scene lacks them.
  UIModelContextBase* modelContext() const;
  tween::TweenPosition* tweenPosition() const;
  engine::Image* arrow() const;

  void ToggleNavigationBar(bool pExpand, bool pForce);
  void ForceOpenNavBar() { ToggleNavigationBar(true, true); }
  void OnSelectionMenuShown(engine::Canvas* pCanvas);
  void OnSelectionMenuClosed();
  void OnMoreArrowClicked();
  void OnContextChangedToMap();
  void OnContextChangedToBase();
  void SendCloseNotifications() {}
  // Recomputes "BaseIsIdle".
  void UpdateBaseIsIdle();

  // The buttons.
  void OnMapBaseButtonClicked();
  void OnMercButtonClicked();
  void OnSquadButtonClicked();
  void OnEventsButtonClicked();
  void OnLeaederboardButtonClicked();
  void OnResearchButtonClicked();
  void OnSettingsButtonClicked();
  void OnGearOrItemsButtonClicked();
  void OnGearButtonClicked() { OnGearOrItemsButtonClicked(); }
  void OnItemsButtonClicked() { OnGearOrItemsButtonClicked(); }
  void OnGlobalButtonClicked();
  void OnAllianceFeedButtonClicked();
  void OnAllianceButtonClicked();
  void OnAllianceSearchButtonClicked();
  void OnPVEButtonClicked();
  void OnMyFeedButtonClicked();
  void OnGachaButtonClicked();
  void OnInfoButtonClicked();

  // The record handlers (public for their delegates).
  void OnPlayerBaseChanged(const std::shared_ptr<PlayerBaseSharedData>&) { UpdateBaseIsIdle(); }
  void OnTechChanged(const std::shared_ptr<TechSharedData>&) { UpdateBaseIsIdle(); }
  void OnManufacturingChanged(const std::shared_ptr<manufacturing::ManufacturingSharedData>&) { UpdateBaseIsIdle(); }

  // The bar with its tween and arrow under pParent.
  static NavigationBar* BuildInto(engine::GameObject* pParent);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool IsManufacturingBuildingIdle() const;
  bool IsOnMap() const;
  WindowUIStack* CurrentStack() const;
  void OpenExclusive(std::shared_ptr<WindowUIData> pData);
  void OpenPlain(std::shared_ptr<WindowUIData> pData);
  void Subscribe(bool pOn);
  void SetContext(const char* pContext);

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<WindowUIManager> windowUIManager;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<ITechManager> techManager;
  std::optional<InteractionThrottle> throttle;
  bool subscribed = false;
};

}  // namespace vyk::quillon
