/*
 * Builds the bar of navigation buttons and runs it: the bar switches between base and map, opens
 * windows on the current stack and slides in and out. BuildInto makes the objects and their
 * wiring; Awake resolves the services, then subscribes, then records where the player is.
 * Notifications and record changes afterwards fold or unfold the bar and refresh the values in its
 * model context that its badges and views are bound to. NavBarIsExpanded tells how the bar stands,
 * and NavBarHasBeenExplicitlyClosed keeps a bar folded by the player from unfolding when a
 * selection menu closes.
 */
#include "screens/hud/NavigationBar.h"

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/flow/TransitionNotifications.h"
#include "screens/hud/NoticeableCollection.h"
#include "ui/game/NoticeableSharedData.h"
#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "binding/context/SceneModelContext.h"
#include "binding/views/UIModelStateViews.h"
#include "data/core/BoostableUtil.h"
#include "data/core/BuildingGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/ManufacturingGameData.h"
#include "data/text/GameText.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/GameFunctionMap.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/ITechManager.h"
#include "logic/actions/ProfileUIData.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "map/model/MapNotifications.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "screens/economy/store/GachaItemListDataProvider.h"
#include "scripting/commands/AshveldCommandLibrary.h"
#include "social/alliance/AllianceSharedData.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/SettingUI.h"
#include "ui/windows/stack/WindowUIAssetProvider.h"
#include "ui/windows/stack/WindowUIStackHelper.h"
#include "ui/windows/stack/WindowUITypes.h"

namespace vyk::quillon {

namespace {
constexpr int64_t kPveBuildingId = 305;

// A transition screen on the stack, or one queued to open there.
bool TransitionUnderWay(const WindowUIStack& pStack) {
  if (WindowUIStackHelper::HasWindow(TransitionUIData::SCENE_NAME, pStack.GetStackLayers())) return true;
  for (const LayerData& layer : pStack.GetStackLayers()) {
    for (const Command* command : layer.commands) {
      // The type is tested before the cast because static_cast checks nothing at run time, and
      // another kind of command read as an AddCommand would be undefined behaviour.
      if (command == nullptr || command->type() != CommandType::Add) continue;
      const auto& data = static_cast<const AddCommand*>(command)->WindowData();
      if (data && data->WindowSceneName() == TransitionUIData::SCENE_NAME) return true;
    }
  }
  return false;
}
using CanvasDelegate = library::NotifyDelegate<engine::Canvas*>;
using PlainDelegate = library::NotifyDelegate<>;
}  // namespace

// OnDestroy unsubscribes too; the subscribed flag turns the second call into a no-op. Having it
// here as well means no delegate to this bar is left behind when OnDestroy did not run.
NavigationBar::~NavigationBar() { Subscribe(false); }

// Builds the bar under pParent and returns its component, which the bar's object owns. The order
// matters: the buttons must exist before the badges look them up by name, and the slide is set
// last because it needs the bar's place and the length of the row.
NavigationBar* NavigationBar::BuildInto(engine::GameObject* pParent) {
  engine::GameObject* bar = engine::GameObject::CreateUI("NavigationBar");
  bar->transform()->SetParent(pParent->transform(), false);
  // The bar runs along the top of the screen, one button after another from its left edge, the
  // more/less arrow's button last; the HUD's other controls stand below it.
  const engine::Vector3 shownAt = WindowUICache::ShownPlace(*pParent);
  const engine::Vector3 parentAt = pParent->transform()->position();
  const float top = static_cast<float>(engine::Screen::height()) - BAR_INSET;
  // The first button stands one BUTTON_SPACING to the right of the bar's origin, so the origin is
  // moved left by as much. With an inset of 40 and a spacing of 100 the origin would be at -60 and
  // the first button at 40; on a screen 1080 high the bar would stand at 1040.
  bar->transform()->SetPosition({parentAt.x + BAR_INSET - BUTTON_SPACING - shownAt.x, parentAt.y + top - shownAt.y, parentAt.z});
  // Added before the NavigationBar component, so modelContext() finds it from the bar's first call
  // on.
  bar->AddComponent<SceneModelContext>();
  auto* slide = bar->AddComponent<tween::TweenPosition>();
  engine::GameObject* arrowObject = engine::GameObject::CreateUI(ARROW);
  arrowObject->transform()->SetParent(bar->transform(), false);
  // Drawn over the arrow's button; the button takes the taps.
  arrowObject->AddComponent<engine::Image>()->SetRaycastTarget(false);
  // The bar opens expanded: the arrow points in.
  arrowObject->transform()->SetLocalScale({-1, 1, 1});
  auto* navigation = bar->AddComponent<NavigationBar>();
  // The bar's buttons, each wired in the scene to its operation (a copy of the bar keeps them).
  using Operation = void (NavigationBar::*)();
  // The order of the rows is the order on screen. The arrow's button has to stay last, because the
  // arrow's place and the length of the slide are taken from where the loop ends.
  static const std::pair<const char*, Operation> BUTTONS[] = {
      {MAP_BASE_BUTTON, &NavigationBar::OnMapBaseButtonClicked},
      {"MercButton", &NavigationBar::OnMercButtonClicked},
      {"SquadButton", &NavigationBar::OnSquadButtonClicked},
      {"EventsButton", &NavigationBar::OnEventsButtonClicked},
      {"LeaderboardButton", &NavigationBar::OnLeaederboardButtonClicked},
      {"ResearchButton", &NavigationBar::OnResearchButtonClicked},
      {"SettingsButton", &NavigationBar::OnSettingsButtonClicked},
      {"GearOrItemsButton", &NavigationBar::OnGearOrItemsButtonClicked},
      {"GearButton", &NavigationBar::OnGearButtonClicked},
      {"ItemsButton", &NavigationBar::OnItemsButtonClicked},
      {GLOBAL_BUTTON, &NavigationBar::OnGlobalButtonClicked},
      {ALLIANCE_FEED_BUTTON, &NavigationBar::OnAllianceFeedButtonClicked},
      {"AllianceButton", &NavigationBar::OnAllianceButtonClicked},
      {"AllianceSearchButton", &NavigationBar::OnAllianceSearchButtonClicked},
      {"PVEButton", &NavigationBar::OnPVEButtonClicked},
      {MY_FEED_BUTTON, &NavigationBar::OnMyFeedButtonClicked},
      {"GachaButton", &NavigationBar::OnGachaButtonClicked},
      {"InfoButton", &NavigationBar::OnInfoButtonClicked},
      {"MoreArrowButton", &NavigationBar::OnMoreArrowClicked},
  };
  float along = 0;
  for (const auto& [name, operation] : BUTTONS) {
    engine::GameObject* buttonObject = engine::GameObject::CreateUI(name);
    buttonObject->transform()->SetParent(bar->transform(), false);
    // Advanced before use, so the first button stands at one spacing and the nineteenth, the
    // arrow's, at nineteen.
    along += BUTTON_SPACING;
    buttonObject->transform()->SetLocalPosition({along, 0, 0});
    buttonObject->AddComponent<engine::Image>();
    // The lambda captures just the member pointer and is handed the bar when it runs, so it holds
    // no pointer to the bar it was built for.
    buttonwiring::AddButton(buttonObject)->onClick.AddPersistentListener(
        navigation, [operation = operation](NavigationBar& pBar) { (pBar.*operation)(); });
  }
  // After the loop, along is the place of the last button, which puts the arrow on it.
  arrowObject->transform()->SetLocalPosition({along, 0, 0});
  // The base button draws attention while something at home is idle ("BaseIsIdle", on the map).
  engine::Transform* baseButton = bar->transform()->Find(MAP_BASE_BUTTON);
  engine::GameObject* badge = engine::GameObject::CreateUI(IDLE_BADGE);
  badge->transform()->SetParent(baseButton, false);
  badge->AddComponent<engine::Image>()->SetRaycastTarget(false);
  // The view sits on the button and not on the badge it switches, so hiding the badge does not
  // switch off the view that has to show it again.
  auto* idleView = baseButton->gameObject()->AddComponent<UIModelActiveView>();
  idleView->Key = BASE_IS_IDLE_CONTEXT_KEY;
  idleView->Target = engine::Ref<engine::GameObject>(badge);
  // Hidden until UpdateBaseIsIdle has written a true value under the view's key.
  badge->SetActive(false);
  // Each button is paired with the unread count its badge shows; a button that is not found gets
  // no badge.
  for (const auto& [button, count] : {std::pair{GLOBAL_BUTTON, NoticeableSharedData::UNREAD_PRIVATE_KEY},
                                      std::pair{ALLIANCE_FEED_BUTTON, NoticeableSharedData::UNREAD_ALLIANCE_KEY},
                                      std::pair{MY_FEED_BUTTON, NoticeableSharedData::UNREAD_PERSONAL_KEY}}) {
    if (engine::Transform* holder = bar->transform()->Find(button)) {
      NoticeableAmountWidget::BuildBadge(holder->gameObject(), UNREAD_BADGE, {count});
    }
  }
  // Collapsed, the bar slides left off the screen but for the arrow's button, which takes the
  // first button's place; expanding plays the slide forward, back to where the bar stands.
  slide->to = bar->transform()->localPosition();
  // The from place is the collapsed one and the to place the expanded one. With nineteen buttons
  // along is 19 spacings and the slide 18, so the arrow's button moves from place 19 to place 1
  // and stays within reach while the others leave the screen.
  slide->from = slide->to - engine::Vector3{along - BUTTON_SPACING, 0, 0};
  slide->duration = SLIDE_SECONDS;
  return navigation;
}

UIModelContextBase* NavigationBar::modelContext() const { return gameObject()->GetComponent<UIModelContextBase>(); }

tween::TweenPosition* NavigationBar::tweenPosition() const { return gameObject()->GetComponent<tween::TweenPosition>(); }

// The arrow is found by its child name at each call; null when the child or its image is missing,
// which ToggleNavigationBar allows for.
engine::Image* NavigationBar::arrow() const {
  engine::Transform* child = transform()->Find(ARROW);
  return child != nullptr ? child->gameObject()->GetComponent<engine::Image>() : nullptr;
}

void NavigationBar::Awake() {
  if (di::Container* container = library::GameContainer::Container()) {
    dataCenter = container->TryResolve<library::IDataCenter>();
    notificationCenter = container->TryResolve<library::INotificationCenter>();
    // The stack accessors used below are called on the concrete manager. Another implementation of
    // the interface gives null here, and then there is no current stack and the window buttons do
    // nothing.
    windowUIManager = std::dynamic_pointer_cast<WindowUIManager>(container->TryResolve<IWindowUIManager>());
    gameData = container->TryResolve<IGameData>();
    techManager = container->TryResolve<ITechManager>();
  }
  throttle.emplace(THROTTLE_DELAY);
  // Has to follow the look-ups above: Subscribe skips a centre that is null, and its flag would
  // keep a later call from making up for it.
  Subscribe(true);
  // The transition notifications tell of changes alone, so the starting context is read from the
  // stack. Whatever is not the map, no stack included, counts as the base.
  SetContext(IsOnMap() ? "Map" : "PlayerBase");
}

void NavigationBar::OnEnable() { UpdateBaseIsIdle(); }

void NavigationBar::OnDestroy() { Subscribe(false); }

void NavigationBar::Subscribe(bool pOn) {
  // Makes repeated calls harmless: a second Subscribe(true) would register the handlers twice, and
  // a second Subscribe(false) would remove what is already gone.
  if (subscribed == pOn) return;
  subscribed = pOn;
  // The delegates are made afresh on every call from the same object and methods, so the removal
  // below names the same handlers as the registration did. A handler added to one half must be
  // added to the other.
  const auto shown = CanvasDelegate::From(this, &NavigationBar::OnSelectionMenuShown);
  const auto closed = PlainDelegate::From(this, &NavigationBar::OnSelectionMenuClosed);
  const auto toBase = PlainDelegate::From(this, &NavigationBar::OnContextChangedToBase);
  const auto toMap = PlainDelegate::From(this, &NavigationBar::OnContextChangedToMap);
  const auto baseChanged = library::DataContainer<PlayerBaseSharedData>::Callback::From(this, &NavigationBar::OnPlayerBaseChanged);
  const auto techChanged = library::DataContainer<TechSharedData>::Callback::From(this, &NavigationBar::OnTechChanged);
  const auto manufacturingChanged = library::DataContainer<manufacturing::ManufacturingSharedData>::Callback::From(
      this, &NavigationBar::OnManufacturingChanged);
  const auto tutorial = library::LightweightAction<>::SimpleDelegate::From(this, &NavigationBar::ForceOpenNavBar);
  if (pOn) {
    if (notificationCenter) {
      // The base and the map each have their own menu notifications; both lead to the same two
      // handlers, so the bar gives way to either menu.
      notificationCenter->AddListener(PlayerBaseNotifications::SELECTION_MENU_SHOWN, shown);
      notificationCenter->AddListener(map::MapNotifications::SELECTION_MENU_SHOWN, shown);
      notificationCenter->AddListener(map::MapNotifications::SELECTION_MENU_CLOSED, closed);
      notificationCenter->AddListener(PlayerBaseNotifications::SELECTION_MENU_CLOSED, closed);
      notificationCenter->AddListener(TransitionNotifications::TRANSITION_TO_BASE, toBase);
      notificationCenter->AddListener(TransitionNotifications::TRANSITION_TO_MAP, toMap);
    }
    if (dataCenter) {
      dataCenter->RegisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, baseChanged);
      dataCenter->RegisterOnDataChanged<TechSharedData>(TechSharedData::KEY, techChanged);
      dataCenter->RegisterOnDataChanged<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY,
                                                                               manufacturingChanged);
    }
    AshveldCommandLibrary::OnTutorialWantsNavBar().Subscribe(tutorial);
    return;
  }
  // This action is reached through a static function and not through a service of the container,
  // so it can outlive the bar and must let go of it. It is done ahead of the steps that may throw.
  AshveldCommandLibrary::OnTutorialWantsNavBar().Unsubscribe(tutorial);
  // The two centres have separate try blocks, so a disposed bus does not keep the data centre from
  // being unregistered. The destructor comes through here as well, and an exception leaving a
  // destructor would end the program.
  try {
    if (notificationCenter) {
      notificationCenter->RemoveListener(PlayerBaseNotifications::SELECTION_MENU_SHOWN, shown);
      notificationCenter->RemoveListener(map::MapNotifications::SELECTION_MENU_SHOWN, shown);
      notificationCenter->RemoveListener(map::MapNotifications::SELECTION_MENU_CLOSED, closed);
      notificationCenter->RemoveListener(PlayerBaseNotifications::SELECTION_MENU_CLOSED, closed);
      notificationCenter->RemoveListener(TransitionNotifications::TRANSITION_TO_BASE, toBase);
      notificationCenter->RemoveListener(TransitionNotifications::TRANSITION_TO_MAP, toMap);
    }
  } catch (const std::logic_error&) {
    // The bus was disposed first (the container's teardown): its listeners went with it.
  }
  try {
    if (dataCenter) {
      dataCenter->UnregisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, baseChanged);
      dataCenter->UnregisterOnDataChanged<TechSharedData>(TechSharedData::KEY, techChanged);
      dataCenter->UnregisterOnDataChanged<manufacturing::ManufacturingSharedData>(
          manufacturing::ManufacturingSharedData::KEY, manufacturingChanged);
    }
  } catch (const std::logic_error&) {
    // The data centre was disposed first: its listeners went with it.
  }
}

void NavigationBar::SetContext(const char* pContext) {
  if (UIModelContextBase* context = modelContext()) context->SetValue(CURRENT_CONTEXT, library::Value(std::string(pContext)));
}

WindowUIStack* NavigationBar::CurrentStack() const { return windowUIManager ? windowUIManager->CurrentStack() : nullptr; }

bool NavigationBar::IsOnMap() const {
  WindowUIStack* current = CurrentStack();
  // The null test comes first: without a manager CurrentStack() is null and the manager is not
  // dereferenced. It also keeps a missing current stack from counting as equal to a missing map
  // stack.
  return current != nullptr && current == windowUIManager->MapStack();
}

void NavigationBar::ToggleNavigationBar(bool pExpand, bool pForce) {
  // A refused toggle changes nothing, NavBarIsExpanded included, so the flag goes on matching
  // where the bar stands. pForce passes over DoAnimate.
  if (!pForce && !DoAnimate) return;
  tween::TweenPosition* position = tweenPosition();
  engine::Image* arrowImage = arrow();
  if (pExpand) {
    if (position != nullptr) {
      // Expanding starts the slide over from its beginning. The context handlers call this without
      // looking at NavBarIsExpanded, so a bar that is already out slides in anew.
      position->SetDirection(tween::Direction::Forward);
      position->ResetToBeginning();
      position->PlayForward();
    }
    if (arrowImage != nullptr) {
      engine::Vector3 scale = arrowImage->transform()->localScale();
      // The sign is set from the absolute value and not flipped: a scale of 0.8 or -0.8 both give
      // -0.8, so expanding twice leaves the arrow right and its size is kept.
      scale.x = -std::fabs(scale.x);
      arrowImage->transform()->SetLocalScale(scale);
    }
  } else {
    if (position != nullptr) {
      // Collapsing starts at the expanded place and plays the same slide backwards.
      position->SetToEnd();
      position->PlayReverse();
    }
    if (arrowImage != nullptr) {
      engine::Vector3 scale = arrowImage->transform()->localScale();
      scale.x = std::fabs(scale.x);
      arrowImage->transform()->SetLocalScale(scale);
    }
  }
  // Set even when the tween or the arrow is missing, since the handlers decide by this flag and
  // not by the bar's position.
  NavBarIsExpanded = pExpand;
}

void NavigationBar::OnSelectionMenuShown(engine::Canvas*) {
  // NavBarHasBeenExplicitlyClosed is left alone here: a fold caused by a menu is undone when the
  // menu closes.
  if (NavBarIsExpanded) ToggleNavigationBar(false, false);
}

void NavigationBar::OnSelectionMenuClosed() {
  // Unfolds the bar unless the player folded it with the arrow.
  if (!NavBarIsExpanded && !NavBarHasBeenExplicitlyClosed) ToggleNavigationBar(true, false);
}

void NavigationBar::OnMoreArrowClicked() {
  // Read before the toggle changes it: pressing while expanded records true and folds the bar,
  // pressing while collapsed records false and unfolds it.
  NavBarHasBeenExplicitlyClosed = NavBarIsExpanded;
  ToggleNavigationBar(!NavBarIsExpanded, false);
}

void NavigationBar::OnContextChangedToMap() {
  SetContext("Map");
  ToggleNavigationBar(true, false);
  // Comes with the switch to the map because the idle flag can be true there alone.
  UpdateBaseIsIdle();
}

void NavigationBar::OnContextChangedToBase() {
  SetContext("PlayerBase");
  ToggleNavigationBar(true, false);
}

// Compares the number of buildings able to produce with the number of productions running. With
// three such buildings, two running give true and three give false. Without the player's base or
// the game tables the answer is false, so no badge is shown on missing data.
bool NavigationBar::IsManufacturingBuildingIdle() const {
  if (!dataCenter || !gameData) return false;
  const auto manufacturing =
      dataCenter->GetData<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY);
  const auto base = dataCenter->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY);
  const auto buildingTable = gameData->Building();
  const auto shops = gameData->Manufacturing();
  if (!base || !buildingTable || !shops) return false;
  size_t buildings = 0;
  for (const auto& building : base->GetAllBuildings()) {
    if (!building) continue;
    const data::BuildingData* row = buildingTable->GetBuildingByType(building->BuildingType());
    const data::BuildingLevelData* level = row != nullptr ? row->GetLevelData(building->BuildingLevel()) : nullptr;
    // A building counts by what its present level offers; a level without a shop reference is
    // passed over.
    if (level == nullptr || !level->ManufacturingReference) continue;
    const data::ManufacturingData* shop = shops->GetShop(*level->ManufacturingReference);
    if (shop == nullptr) continue;
    for (const data::ManufacturingMerchandise* merchandise : shop->GetMerchandise()) {
      if (merchandise == nullptr || !merchandise->CostInSecondsPerOrder) continue;
      if (BoostableUtil::GetValue(*merchandise->CostInSecondsPerOrder, *dataCenter) > 0) {
        ++buildings;
        // Leaves the loop over the goods, so a building counts once however many timed goods its
        // shop has. Goods whose time comes out at zero do not make it count.
        break;
      }
    }
  }
  // A missing production record means nothing is running, so a single able building is then enough
  // to be idle.
  const size_t running = manufacturing ? manufacturing->GetAllManufacturing().size() : 0;
  return running < buildings;
}

void NavigationBar::UpdateBaseIsIdle() {
  UIModelContextBase* context = modelContext();
  if (context == nullptr) return;
  // Stays false away from the map, so an update made there takes the badge off.
  bool idle = false;
  if (IsOnMap()) {
    // One idle queue is enough, and the tests stop at the first that is true. Without a tech
    // manager, research does not count as idle.
    idle = GameUtil::IsConstructionQueueFree(gameData.get(), dataCenter.get()) || IsManufacturingBuildingIdle() ||
           (techManager && !techManager->IsTechQueueBusy());
  }
  context->SetValue(BASE_IS_IDLE_CONTEXT_KEY, library::Value(idle));
}

// A press does one thing, the first that applies: close an open HUD window, leave a stack that is
// neither base nor map, or start the transition to the other side. From deep inside a window it
// can therefore take several presses to change sides.
void NavigationBar::OnMapBaseButtonClicked() {
  // Also covers presses before Awake has made the throttle, and presses that follow too soon on
  // one another.
  if (!throttle || !throttle->CanRun() || !windowUIManager) return;
  if (windowUIManager->HudWindowIsOpen()) {
    windowUIManager->CloseHudWindow();
    return;
  }
  WindowUIStack* current = CurrentStack();
  const bool onBase = current != nullptr && current == windowUIManager->PlayerBaseStack();
  const bool onMap = current != nullptr && current == windowUIManager->MapStack();
  if (!onBase && !onMap) {
    windowUIManager->CloseCurrentToHUD();
    return;
  }
  // A transition already under way replaces the context itself: a second one would switch twice.
  WindowUIStack* system = windowUIManager->SystemStack();
  if (system == nullptr || TransitionUnderWay(*system)) return;
  if (!GameUtil::CanSwitchContexts()) return;
  // Done after the last test that can refuse the switch, so a refused press leaves the menus open.
  if (notificationCenter) notificationCenter->Notify(GameFunctionMap::CLOSE_INDEPENDENT_MENUS, std::vector<std::string>());
  // One of onBase and onMap holds here, so not being on the base means being on the map, and the
  // target is the opposite side.
  system->OpenWindow(std::make_shared<TransitionUIData>(onBase ? TransitionContext::Map : TransitionContext::PlayerBase));
}

// Opens the window through ShuffleOpen, where OpenPlain uses OpenWindow. In both, the press has no
// effect when there is no current stack.
void NavigationBar::OpenExclusive(std::shared_ptr<WindowUIData> pData) {
  if (WindowUIStack* stack = CurrentStack()) stack->ShuffleOpen(std::move(pData));
}

void NavigationBar::OpenPlain(std::shared_ptr<WindowUIData> pData) {
  if (WindowUIStack* stack = CurrentStack()) stack->OpenWindow(std::move(pData));
}

void NavigationBar::OnMercButtonClicked() { OpenExclusive(std::make_shared<MercenaryCenterUIData>()); }
void NavigationBar::OnSquadButtonClicked() { OpenExclusive(std::make_shared<SquadManagementUIData>()); }
void NavigationBar::OnEventsButtonClicked() { OpenExclusive(std::make_shared<CalendarEventListUIData>()); }
void NavigationBar::OnLeaederboardButtonClicked() {
  OpenExclusive(std::make_shared<CalendarEventListUIData>(
      std::vector<std::string>{CalendarEventListUIData::PERMANENT_LEADERBOARDS}));
}
void NavigationBar::OnResearchButtonClicked() { OpenExclusive(std::make_shared<TechUIData>()); }
void NavigationBar::OnSettingsButtonClicked() { OpenExclusive(std::make_shared<SettingUIData>()); }
void NavigationBar::OnGearOrItemsButtonClicked() { OpenExclusive(std::make_shared<GearInventoryUIData>()); }
void NavigationBar::OnGlobalButtonClicked() { OpenExclusive(std::make_shared<ChatUIData>(ChatUIData::GLOBAL_CHAT)); }
void NavigationBar::OnAllianceFeedButtonClicked() { OpenExclusive(std::make_shared<ChatUIData>(ChatUIData::ALLIANCE_CHAT)); }

void NavigationBar::OnAllianceButtonClicked() {
  const auto alliance = dataCenter ? dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr;
  // The record can be there while the player has no alliance, so the info is tested before the id
  // is used. A record that has not arrived leads to the join window as well.
  if (alliance && alliance->MyAllianceInfo()) {
    OpenExclusive(std::make_shared<AllianceProfileUIData>(alliance->MyAllianceId()));
  } else {
    OpenExclusive(std::make_shared<JoinCreateAllianceUIData>());
  }
}

void NavigationBar::OnAllianceSearchButtonClicked() { OpenExclusive(std::make_shared<AllianceUIData>()); }
void NavigationBar::OnPVEButtonClicked() { OpenPlain(std::make_shared<MissionUIData>(kPveBuildingId)); }

void NavigationBar::OnMyFeedButtonClicked() {
  const auto alliance = dataCenter ? dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr;
  if (alliance && alliance->MyAllianceInfo()) {
    OpenExclusive(std::make_shared<FeedUIData>(FeedUIData::FeedUIDataType::Alliance, alliance->MyAllianceId()));
  } else {
    // The system feed belongs to no alliance, so -1 is passed where the other case gives the
    // alliance id.
    OpenExclusive(std::make_shared<FeedUIData>(FeedUIData::FeedUIDataType::System, -1));
  }
}

void NavigationBar::OnGachaButtonClicked() {
  // The title is looked up and the provider made at each press, so nothing is kept from an earlier
  // opening.
  OpenPlain(std::make_shared<ItemsCarouselUIData>(GameText::Get("GACHA"), std::make_shared<GachaItemListDataProvider>()));
}

void NavigationBar::OnInfoButtonClicked() { OpenPlain(std::make_shared<CodexUIData>()); }

}  // namespace vyk::quillon
