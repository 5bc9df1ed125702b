#pragma once
// MainHud: the heads-up display of the player base (scene "MainHud", layer "HUD" of the
// player-base stack), the window under every other window while the player is in the base. It
// fills its model context with the player's id ("PlayerID", 64-bit), the constructions the player
// can still start ("BuildingSupplyAvailable", 32-bit) and the featured live event
// ("calendarEvent"), and offers the buttons into the main screens. Its scene holds the resource
// bar (the player's food, energy, metal, oil and gold, growing between inventory updates) and the
// player's power label.
//
// What holds:
//   - Setup subscribes, in order, to the user record (called at once: "PlayerID" is written when a
//     user is known), the gift-bar record, the standalone-leaderboard record (called at once: the
//     featured event is written when the calendar service is initialised) and the player-base
//     record ("BuildingSupplyAvailable" is first written at the first change after set-up); then
//     IsClosing is false. TearDown removes the four subscriptions.
//   - CloseWindow asks the stack to close the HUD at most once per set-up (IsClosing); EditBase
//     opens nothing while the HUD is closing.
//   - Activation switches the base camera's object (the CameraSharedData under BASE_KEY) on and
//     deactivation switches it off, so the base's camera follows the HUD when the map is shown or
//     a window covers the HUD; without a camera record only the window is shown or hidden.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "base/MainHUDData.h"
#include "core/UserSharedData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "player/GiftbarSharedData.h"
#include "player/StandaloneLeaderboardManager.h"
#include "binding/context/UIModelContextBase.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class ICalendarManager;
class IConditionEvaluator;
class ILeaderboardManager;

class MainHud final : public engine::Cloneable<MainHud, AshveldUI<MainHUDData>> {
 public:
  static constexpr const char* PLAYER_ID_KEY = "PlayerID";
  static constexpr const char* BUILDING_SUPPLY_AVAILABLE_KEY = "BuildingSupplyAvailable";
  static constexpr const char* RADIAL_PROXY_CAMERA = "RadialProxyCamera";
  // The resource bar (one child per resource type name, each a PlayerResourceUI with its model
  // context) and the power label (a PlayerPropertyUI).
  static constexpr const char* RESOURCE_BAR = "ResourceBar";
  // Each resource entry's icon, below the entry.
  static constexpr const char* RESOURCE_ICON = "Icon";
  // Each entry's protected amount (shown while the resource has one) and its gauges, whose widths
  // are the held share of the protected amount and the overflow above it.
  static constexpr const char* PROTECTED_LABEL = "Protected";
  static constexpr const char* PROTECTED_GAUGE = "ProtectedGauge";
  static constexpr const char* OVERFLOW_GAUGE = "OverflowGauge";
  static constexpr const char* RESOURCE_BAR_ENTRIES[] = {"Food", "Energy", "Metal", "Oil", "Gold"};
  static constexpr const char* POWER_LABEL = "PowerLabel";
  // Under the quest tracker: the badge of the tasks waiting to be claimed (a NoticeableAmountWidget
  // over "Noticeable.CompletedPlayerTasks" with its own model context) and the button that opens
  // the things-to-do window (the window-navigation action "OpenThingsToDoUI").
  static constexpr const char* TASKS_BADGE = "QuestTracker/TasksBadge";
  // The badge's count of the tasks waiting to be claimed, shown while there is one.
  static constexpr const char* TASKS_BADGE_COUNT = "Count/Text";
  // The number of constructions the player can still start, beside the base editing button.
  static constexpr const char* BUILDING_SUPPLY_LABEL = "BuildingSupply";
  static constexpr const char* THINGS_TO_DO_BUTTON = "QuestTracker/ThingsToDoButton";
  // The HUD's own controls, each a game button bound to the operation of the same line below.
  static constexpr const char* PROFILE_BUTTON = "ProfileButton";
  static constexpr const char* STORE_BUTTON = "StoreButton";
  static constexpr const char* VIP_BUTTON = "VIPButton";
  static constexpr const char* DRAWS_BUTTON = "DrawsButton";
  static constexpr const char* EDIT_BASE_BUTTON = "EditBaseButton";
  static constexpr const char* RESEARCH_BUTTON = "ResearchButton";
  static constexpr const char* SQUADS_BUTTON = "SquadsButton";
  static constexpr const char* EVENTS_BUTTON = "EventsButton";
  static constexpr const char* BUILD_WITH_MERCENARIES_BUTTON = "BuildWithMercenariesButton";
  static constexpr const char* BUILD_WITH_DRAWS_BUTTON = "BuildWithDrawsButton";
  static constexpr const char* BUILD_WITH_JUNK_BUTTON = "BuildWithJunkButton";
  // The promoted bundle widget (a PromotedBundleUI with its model context) and its control
  // ("PromotedBundle/GetButton"), which opens the bundle store focused on the bundle on sale; the
  // top bar (a TopUI with its "Gold", "Profile" and "Quit" controls); the mini chat bar.
  static constexpr const char* PROMOTED_BUNDLE = "PromotedBundle";
  static constexpr const char* PROMOTED_BUNDLE_BUTTON = "GetButton";
  static constexpr const char* PROMOTED_BUNDLE_SHOWN = "Shown";
  static constexpr const char* TOP_BAR = "TopBar";
  // The device status: the network, the battery and the clock, each on a label of its key, and the
  // battery's drain per hour ("BatteryDrain", "{0:F} BAT").
  static constexpr const char* DEVICE_STATUS = "DeviceStatus";
  static constexpr const char* DEVICE_BATTERY_DRAIN = "BatteryDrain";
  // The menu control: a press opens the game data's independent menu "MainMenu" (its title
  // "HUD_MENU_TITLE") on the "TopMost" layer of the HUD's stack, above the HUD, and the next press
  // (0.1 s later at the earliest) closes it.
  static constexpr const char* MENU_BUTTON = "MenuButton";
  static constexpr const char* HUD_MENU_ID = "MainMenu";
  static constexpr const char* HUD_MENU_LAYER = "TopMost";
  static constexpr const char* HUD_MENU_TITLE = "HUD_MENU_TITLE";
  // The input transitions: while a gesture of the base or the map goes on, the resource bar's
  // canvas group fades to RESOURCE_BAR_FADED_ALPHA (after 0.2 s, over 0.3 s) and back once it ends
  // (after 0.5 s).
  static constexpr const char* INPUT_TRANSITIONS = "InputTransitions";
  static constexpr float RESOURCE_BAR_FADED_ALPHA = 0.25F;

  MainHud() = default;
  // A copy (a window made from its template) takes the scene values only.
  MainHud(const MainHud& pOther) : Cloneable(pOther) {}
  ~MainHud() override;

  // True from the first close request until the next set-up.
  bool IsClosing = false;
  // The promoted bundle widget of the scene; the HUD's own code does not use it.
  engine::Ref<engine::GameObject> PromotedBundle;

  // The HUD's model context (on the window's object) and the camera whose depth the radial
  // menu's canvas camera takes (the child "RadialProxyCamera"); none when the scene lacks them.
  UIModelContextBase* modelContext() const;
  engine::Camera* RadialProxyCamera() const;

  void CloseWindow() override;
  void OnRadialMenuOpened(engine::Canvas* pCanvas);

  // The buttons.
  void OnProfileButtonClicked();
  void OnStoreClicked();
  void OnVIPClicked();
  void OnGachaUIClicked();
  void EditBase();
  void GotoResearch();
  void OpenBaseBuilderUsingMercenaries();
  void OpenBaseBuilderUsingGacha();
  void OpenBaseBuilderUsingJunk();
  void GoToSquadManagement();
  void GoToCalendarEvents();

  // The record handlers (public for their delegates).
  void OnUserDataChanged(const std::shared_ptr<UserSharedData>& pData);
  void OnPlayerBaseDataChanged(const std::shared_ptr<PlayerBaseSharedData>& pData);
  void OnGiftbarDataChanged(const std::shared_ptr<GiftbarSharedData>& pData);
  void OnStandaloneLeaderboardDataChanged(const std::shared_ptr<standalone::StandaloneLeaderboardSharedData>& pData);

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

 protected:
  void SelfInject() override;
  void Setup(MainHUDData& pData) override;
  void TearDown() override;
  void WindowActivate() override;
  void WindowDeactivate() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void UnsubscribeFrom(library::IDataCenter& pCenter);
  void PopulateCalendarEvent();
  void SetBaseCameraActive(bool pActive);
  void OpenBaseBuilderUsing(const char* pProvider);

  std::shared_ptr<ILeaderboardManager> leaderboardManager;
  std::shared_ptr<ICalendarManager> calendarManager;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::shared_ptr<library::IDataCenter> subscribedCenter;
};

}  // namespace vyk::quillon
