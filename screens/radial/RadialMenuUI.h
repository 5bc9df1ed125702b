#pragma once
// RadialMenuUI: the radial selection menu (scene "RadialMenu", layer "RadialMenu", pooled), the
// ring of action buttons that opens around a building or slot of the player base, or around an
// entity or an empty cell of the world map. It implements RadialMenu, so its buttons run through a
// RadialMenuFunctionMap made at every set-up.
//
// What holds:
//   - Setup makes the action table, makes the content interactable and sets its tween to the
//     start, makes the progress item collection, reads the user and alliance records, subscribes
//     (stack changes, alliance, army, gifting, manufacturing, map and research records, the
//     calendar ticks, construction start/finish, selection resets and context switches), announces
//     SELECTION_MENU_SHOWN of its context and asks for a delayed start-up 0.05 s later, which plays
//     the tween, applies the "HUD" layer rule and fills the panel, the ring and the bars.
//   - The "HUD" layer rule: the content is interactable and its UI cameras on exactly while the
//     "HUD" layer of the menu's own stack holds one window; a covered menu ignores presses.
//   - The ring: a state's button references fill the button contexts in ring order; an empty
//     reference hides its button and the fill goes on, a reference without a display package
//     hides its button and ends the fill.
//   - A press runs at most once per 0.5 s of real time, prompts a failed button condition
//     instead of running, does nothing for a "DisabledState" button (any letter case) and
//     otherwise runs the button's "Display/Function" through the action table with the menu.
//   - CloseWindow announces SELECTION_MENU_CLOSED of the menu's context; closing the layer
//     (CloseAll: context switch, construction start, the shown building finishing) does not.
//   - TearDown removes every subscription, stops the free-finish trigger, clears the panel, the
//     ring and the bars, and lets replies of asynchronous look-ups made for this set-up fall on
//     the floor: a pooled menu shown for another selection never takes them.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/flow/TransitionNotifications.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UICollection.h"
#include "binding/views/TweenGroup.h"
#include "core/NotificationKey.h"
#include "logic/actions/RadialMenu.h"
#include "logic/actions/MapWindowUIData.h"
#include "logic/actions/RadialMenuFunctionMap.h"
#include "map/model/IMapEntity.h"
#include "platform/di/Container.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "player/IUserProfileManager.h"
#include "core/IMainLoopUtility.h"
#include "screens/map/RadialMenuProgressItem.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/AshveldWorldRules.h"
#include "ui/windows/input/InteractionThrottle.h"

namespace vyk::quillon {

class AllianceInfo;
class AllianceSharedData;
class GiftingSharedData;
class ICalendarManager;
class IPlayerBaseBuilding;
class TechSharedData;
class TriggerTime;
class UserSharedData;
class PlayerBaseSelectionSharedData;
namespace manufacturing {
class ManufacturingSharedData;
}
namespace map {
class MapSharedData;
class MapSelectionSharedData;
class IMapEntity;
}  // namespace map
namespace army {
class ArmySharedData;
class IArmyData;
}  // namespace army

namespace radial {

// The alliance look-up of the map forms (the alliance manager's): the callback gets the alliance's
// info, or none for a failed look-up; it may never come.
class IAllianceDataLookup {
 public:
  using Callback = std::function<void(std::shared_ptr<AllianceInfo>)>;
  virtual ~IAllianceDataLookup() = default;
  virtual void GetAllianceData(int64_t pAllianceId, Callback pCallback) = 0;
  // The bound look-up; none without one.
  static std::shared_ptr<IAllianceDataLookup> Resolve(di::Container* pContainer);
};

// The look-up over the alliance manager the service container holds at the time of the call.
class AllianceManagerLookup final : public IAllianceDataLookup {
 public:
  void GetAllianceData(int64_t pAllianceId, Callback pCallback) override;
};

class RadialMenuUI final : public engine::Cloneable<RadialMenuUI, AshveldUI<RadialMenuData>>, public RadialMenu {
 public:
  static constexpr const char* SCENE_NAME = "RadialMenu";
  static constexpr const char* HUD_LAYER = "HUD";
  static constexpr float DELAYED_STARTUP_SECONDS = 0.05F;
  static constexpr float PRESS_THROTTLE_SECONDS = 0.5F;
  static constexpr int BUTTON_COUNT = 8;
  // The ring's radial layout: the shown buttons one after the other clockwise from the top.
  static constexpr float RING_RADIUS = 180;
  static constexpr float RING_START_ANGLE = -90;
  static constexpr float RING_SPACING_DEGREES = 360.0F / BUTTON_COUNT;
  static constexpr float RING_ITEM_SIZE = 96;
  static constexpr const char* DISABLED_STATE = "DisabledState";
  // The info panel's label of the shown thing's name.
  static constexpr const char* DISPLAY_NAME = "Name";
  // The relic city panel of the info panel, and its parts.
  static constexpr const char* RELIC_PANEL = "RelicCity";
  static constexpr const char* RELIC_CITY_NAME = "CityName";
  static constexpr const char* RELIC_DISTANCE = "Distance";
  static constexpr const char* RELIC_GIFTS = "Gifts";
  static constexpr const char* RELIC_BOOSTS = "Boosts";
  static constexpr const char* RELIC_PROTECTION = "Protection";
  static constexpr const char* RELIC_SAFE_TIME = "SafeTime";
  // A ring button's parts: its name and its icon, from the button's display package.
  static constexpr const char* BUTTON_LABEL = "Label";
  static constexpr const char* BUTTON_ICON = "Icon";
  // An action's price on its button ("Cost": its icon and amount) and the mark shown while the
  // player cannot pay it.
  static constexpr const char* BUTTON_COST = "Cost";
  static constexpr const char* BUTTON_COST_ICON = "Icon";
  static constexpr const char* BUTTON_COST_AMOUNT = "Amount";
  static constexpr const char* BUTTON_CANNOT_AFFORD = "CannotAfford";
  // The list of the reasons a building's gift cannot be collected.
  static constexpr const char* GIFT_CONDITIONS = "GiftConditions";

  // The keys of the panel and of the buttons.
  static constexpr const char* CONTEXT_KEY = "Context";
  static constexpr const char* TARGET_KEY = "Target";
  static constexpr const char* DISPLAY_KEY = "Display";
  static constexpr const char* LEVEL_KEY = "level";
  static constexpr const char* CONDITIONS_KEY = "conditions";
  static constexpr const char* COST_DISPLAY_KEY = "CostDisplay";
  static constexpr const char* COST_AMOUNT_KEY = "CostAmount";
  static constexpr const char* CAN_AFFORD_KEY = "CanAfford";
  static constexpr const char* FUNCTION_PATH = "Display/Function";
  static constexpr const char* STATE_PATH = "Display/State";

  // The building states and the slot states of the button tables.
  static constexpr const char* STATE_FREE_FINISH = "IsFreeConstructionFinish";
  static constexpr const char* STATE_UPGRADING = "IsUpgrading";
  static constexpr const char* STATE_MAX_LEVEL = "MaxLevel";
  static constexpr const char* STATE_DEFAULT = "Default";
  static constexpr const char* STATE_DAMAGED = "Damaged";

  // Process-wide, fixed.
  static const std::vector<std::string> relicScanKeys;
  static const std::vector<std::string> terrainToShowTimersOn;
  // One alliance look-up for every menu at a time.
  static bool isRequesting;

  RadialMenuUI() = default;
  // A copy (a window made from its template) takes the scene references only.
  RadialMenuUI(const RadialMenuUI& pOther);
  ~RadialMenuUI() override;

  // Set in the scene.
  engine::Ref<TweenGroup> ContentTween;
  engine::Ref<engine::CanvasGroup> ContentCanvasGroup;
  engine::Ref<engine::Canvas> ScreenSpaceCanvas;
  engine::Ref<engine::Transform> ItemRoot;
  engine::Ref<RadialMenuProgressItem> ItemTemplate;
  std::vector<engine::Ref<UIModelContextBase>> ButtonContexts;
  engine::Ref<UIModelContextBase> MainContext;

  // RadialMenu.
  std::shared_ptr<WindowUIData> WindowData() const override { return AshveldUI::WindowData(); }
  bool IsDestroyed() const override { return HasBeenDestroyed(); }
  void CloseWindow() override;

  bool isBuilding() const;
  bool isSlot() const;
  bool isMapEntity() const;
  bool isEmptyTile() const;

  void RefreshUI();
  void EvaluateWindowStack();
  void ClearOptionalInfoPanelParts();
  void ClearButtons();
  void SetupButtonsFromData();
  void SetButtonFromReferenceList(const std::vector<std::string>& pReferences, const std::string& pEntityName,
                                  int32_t pLevel);
  void OnRadialMenuButtonPressed(UIModelContextBase* pContext);
  void OnShareLocationPressed();
  void OnBookmarkLocationClicked();
  void OnBaseSelectionChanged(const std::shared_ptr<PlayerBaseSelectionSharedData>& pSelection);
  void OnMapSelectionChanged(const std::shared_ptr<map::MapSelectionSharedData>& pSelection);
  void OnSelectionChanged(const PlayerBaseSelectionSharedData* pBase, const map::MapSelectionSharedData* pMap);

  // The forms (base: buildings and slots).
  void SetForBuilding(int64_t pUniqueId, int32_t pType);
  void SetForSlot(int64_t pSlotId, int32_t pSlotType);
  void SetTimerBarsForBuildings(const IPlayerBaseBuilding& pBuilding, const std::shared_ptr<GiftingSharedData>& pGifting,
                                const std::shared_ptr<manufacturing::ManufacturingSharedData>& pManufacturing);
  void SetGiftConditionFailed(const std::string& pDescription, bool pIncludeCollectFailed);
  // The skip button of a gift bar: completes the tree's cooldown for its cost.
  void CompleteGiftCooldown(int64_t pUniqueId, const std::vector<data::Obtainable>& pCosts);

  // The forms (map: entities and empty cells).
  void SetForMapEntity(const std::shared_ptr<IRadialMenuTarget>& pEntity);
  void SetForEmptyTile(library::Point2D pCell);
  void SetTimerBarsForStaticTerrain(const std::string& pGroup);
  void SetForPlayerBase(const map::IMapBaseEntity& pBase);
  void SetForMarchingArmy(const map::IMapMarchingArmyEntity& pMarch);
  void SetForStationaryArmy(const map::IMapStationaryArmyEntity& pArmy);
  // The occupation bar's label follows the tile: the looted amounts as they change, empty once
  // the tile has no occupying army.
  void SetForResource(const std::shared_ptr<const map::IMapResourceEntity>& pResource, bool pSelf, bool pAlly);
  void SetForNeutralArmyCamp(const map::IMapNeutralArmyCampEntity& pCamp);
  // The package: the group of the piece's kind, at the piece's unique number in the terrain grid.
  void SetForStaticTerrain(const map::IMapEntity& pTerrain);
  void SetForTeleportPlacement(const std::shared_ptr<IRadialMenuTarget>& pPlacement);
  void SetForRelicCities(const std::shared_ptr<map::IMapRelicCityEntity>& pCity);
  void UpdateTeleportPos(const IRadialMenuTarget& pPlacement);
  void GetRelicAllianceInfo(const map::IMapRelicCityEntity& pCity, IAllianceDataLookup::Callback pDone);
  // Steps once a frame until the city's tile scan has its "BasicInfo"; writes only while the
  // set-up it was started for is the menu's current one.
  engine::Routine LoadRelicCityBoosts(std::shared_ptr<map::IMapRelicCityEntity> pCity, uint64_t pShownFor, bool pHeld,
                                      bool pHeldByAlly);
  bool IsRelicRoutineRunning() const { return relicRoutine.IsRunning(); }
  void SetOwnerDetails(int64_t pPlayerId);
  void SetAllianceDetails(const map::IAllianceDisplayData* pAlliance);
  void RequestData(int64_t pAllianceId);
  void SetData(const std::shared_ptr<AllianceInfo>& pInfo);
  std::string MapEntityState(const IRadialMenuTarget& pEntity, std::string& pEntityName, int32_t& pLevel);
  // The cell as the localised "COORD_TEXT" with x and y as at least three digits.
  static std::string CellText(library::Point2D pCell);
  std::string getFakeRaiderNameUntilThisIsDrivenProperly(int32_t pLevel, library::Point2D pCell) const;
  static size_t RaiderNameIndex(library::Point2D pCell, int32_t pCount);
  std::string GetAllegianceText(bool pIsSelf, bool pIsAlly, bool pNoAllegiance) const;
  static std::string GetAllegianceColor(bool pIsSelf, bool pIsAlly, bool pNoAllegiance);

  // Ownership rules of the map forms: the world windows' shared rules (AshveldWorldRules) over
  // the menu's user and alliance records.
  int64_t GetOwnerID(const IRadialMenuTarget* pEntity) const;
  bool IsSelf(const IRadialMenuTarget* pEntity) const;
  bool IsAlly(const IRadialMenuTarget* pEntity) const;
  bool IsOwnerless(const IRadialMenuTarget* pEntity) const;
  bool DoesLocationHaveReinforcements(library::Point2D pCell, bool MovingOnly) const;
  // The player's outgoing reinforcement marches in the army record's order.
  std::vector<OutgoingReinforcement> OutgoingReinforcements() const;
  std::optional<int64_t> CurrentUserId() const;
  bool isMyBaseArmyDestination(const IRadialMenuTarget* pEntity) const;
  static bool isEntityAttackingRally(const IRadialMenuTarget* pEntity);
  static bool isEntityUnoccupiedResource(const IRadialMenuTarget* pEntity);
  // The deployment a tap on the entity most likely means (Encamp for none).
  DeployReason MostLikelyDeployReason(const IRadialMenuTarget* pEntity) const;
  // The head-shot icon of the raider name at the same index.
  std::string getFakeRaiderIconUntilThisIsDrivenProperly(int32_t pLevel, library::Point2D pCell) const;
  bool IsRelicCityActive(const IRadialMenuTarget& pEntity) const;
  void TickRelicCityCalendar(const std::string& pCalendarReference, int32_t pTickCount);

  // The record and event handlers (public for their delegates).
  void OnWindowStackChanged(std::string pLayer, CommandType pCommand, std::string pWindowName);
  void OnAllianceDataChanged(const std::shared_ptr<AllianceSharedData>& pData);
  void OnArmyChanged(const std::shared_ptr<army::ArmySharedData>& pData);
  void OnGiftChanged(const std::shared_ptr<GiftingSharedData>& pData);
  void OnManufacturingChanged(const std::shared_ptr<manufacturing::ManufacturingSharedData>& pData);
  void OnMapChanged(const std::shared_ptr<map::MapSharedData>& pData);
  void OnTechDataChanged(const std::shared_ptr<TechSharedData>& pData);
  void OnPlayerConstructionStarted(std::shared_ptr<const IPlayerBaseBuilding> pBuilding);
  void OnPlayerConstructionFinished(std::shared_ptr<const IPlayerBaseBuilding> pBuilding);
  void OnSwitchMapBaseContext();
  void OnResetSelection();
  void OnBecameFree();
  TriggerTime& becameFreeTrigger();

  // For the scene and the tests.
  const RadialMenuFunctionMap* FunctionMap() const { return functionMap.get(); }
  UICollection<RadialMenuProgressItem>* Items() const { return itemCollection.get(); }
  const std::string& ShareLocationName() const { return shareLocationName; }
  // The set-up count: replies of look-ups carry the one they were made for.
  uint64_t Generation() const { return generation; }
  // The model context on the menu's own object ("DescriptionCollection").
  UIModelContextBase* OwnContext() const;

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

 protected:
  void SelfInject() override;
  void Setup(RadialMenuData& pData) override;
  void TearDown() override;
  void Update() override;
  void DelayedStartup() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void CloseLayer();
  WindowUIStack* MenuStack() const;
  void ShowItem(RadialMenuProgressItem* pItem);
  RadialMenuProgressItem* Item(int32_t pIndex);
  void OpenPrompt(std::shared_ptr<PromptConfig> pConfig);
  void StopRelicRoutine();
  void RequestInstantCompletion(int64_t pUniqueId);

  std::shared_ptr<RadialMenuFunctionMap> functionMap;
  std::unique_ptr<UICollection<RadialMenuProgressItem>> itemCollection;
  std::shared_ptr<UserSharedData> userSharedData;
  std::shared_ptr<AllianceSharedData> allianceSharedData;
  std::function<void(const std::shared_ptr<GiftingSharedData>&)> giftChangedCallback;
  std::function<void(const std::shared_ptr<manufacturing::ManufacturingSharedData>&)> manufacturingChangedCallback;
  std::string shareLocationName;
  std::vector<IWindowUI*> shownWindowsInLayer;
  std::shared_ptr<IRadialMenuTarget> teleportEntity;
  std::optional<std::string> relicCityCalendar;
  std::unique_ptr<TriggerTime> becameFreeTriggerValue;
  std::vector<std::shared_ptr<army::IArmyData>> relevantArmies;
  std::unique_ptr<InteractionThrottle> throttle;
  engine::Coroutine relicRoutine;
  std::shared_ptr<library::IMainLoopUtility> relicLoop;

  std::shared_ptr<ICalendarManager> calendarManager;
  std::shared_ptr<library::IDataCenter> subscribedCenter;
  std::shared_ptr<library::INotificationCenter> subscribedBus;
  WindowUIStack* subscribedStack = nullptr;
  int stackListener = -1;
  bool calendarSubscribed = false;
  uint64_t generation = 0;
  // Whether this set-up holds the process-wide alliance look-up.
  bool ownsRequest = false;
  // The owner's profile this set-up asked for: a refresh of the menu (a data change under it)
  // shows it again instead of asking the server once more.
  std::shared_ptr<IUserProfileManager::ProfileTask> ownerProfile;
  int64_t ownerProfileFor = 0;
  uint64_t ownerProfileAskedIn = 0;
};

}  // namespace radial
}  // namespace vyk::quillon
