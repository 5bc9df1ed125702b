/*
 * Builds the map screen's HUD as a template object tree and then runs the opened copy of it.
 * BuildTemplate wires the parts and buttons, and RemapTemplateReferences points a copy's fields at
 * its own parts. SelfInject fetches the services, Setup finds the map camera and subscribes, and
 * TearDown or the destructor unsubscribes. While the window is set up, Update polls the camera's
 * centre cell and passes it to the coordinate label and the radar, whereas player and calendar
 * data arrive through data centre callbacks that write into ModelContext. Button handlers hold no
 * state: they open windows, send notifications or switch the search panel.
 */
#include "screens/map/MapHud.h"

#include <fmt/format.h>

#include <stdexcept>

#include "assets/loaders/CameraSharedData.h"
#include "binding/context/SceneModelContext.h"
#include "data/core/GameUtil.h"
#include "data/text/CellText.h"
#include "data/text/GameText.h"
#include "economy/bundles/BundleUIData.h"
#include "log/Debug.h"
#include "logic/actions/CalendarEventUtility.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/ProfileUIData.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "map/model/MapNotifications.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "player/ICalendarManager.h"
#include "screens/map/LocateTrackWidget.h"
#include "platform/engine/InputField.h"
#include "screens/armies/SearchTracker.h"
#include "platform/engine/Button.h"
#include "screens/map/RadarWidget.h"
#include "screens/radar/RadarLocationRows.h"
#include "screens/radar/WarTracker.h"
#include "screens/hud/HudIdentityAndEvent.h"
#include "screens/hud/NavigationBar.h"
#include "screens/hud/UIModelContextFunctions.h"
#include "screens/map/TerritoryMapUIData.h"
#include "screens/social/quests/hud/RecommendedQuestWidget.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/stack/ScreenCanvasCamera.h"

namespace vyk::quillon {

namespace {
using UserCallback = library::DataContainer<UserSharedData>::Callback;
using GiftbarCallback = library::DataContainer<GiftbarSharedData>::Callback;
using LeaderboardCallback = library::DataContainer<standalone::StandaloneLeaderboardSharedData>::Callback;

// Returns the object already parented, so callers can chain AddComponent onto it.
engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}
}  // namespace

// Covers a HUD destroyed without TearDown, since the listeners are bound to this object. After a
// TearDown it finds nothing left to remove.
MapHud::~MapHud() { Unsubscribe(); }

// The fields of a fresh copy still refer to the template's parts, so the fix-up swaps each one for
// its counterpart in the copy. The lambda holds a plain this and may outlive the HUD, so the life
// token has to be tested before any member is touched.
void MapHud::RemapTemplateReferences() {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    ModelContext = pMap.CopyOfAs(ModelContext.Get());
    PosXYLabel = pMap.CopyOfAs(PosXYLabel.Get());
    ObjectSearch = pMap.CopyOf(ObjectSearch.Get());
    RadarButton = pMap.CopyOfAs(RadarButton.Get());
    RadialProxyCamera = pMap.CopyOfAs(RadialProxyCamera.Get());
  });
}

void MapHud::BuildTemplate(engine::GameObject* pRoot) {
  // A screen canvas, as the base's HUD: its controls keep their screen places wherever the window
  // stack puts the window.
  ScreenCanvasCamera::AddTo(pRoot);
  auto* context = pRoot->AddComponent<SceneModelContext>();
  engine::GameObject* proxy = Child(pRoot, RADIAL_PROXY_CAMERA);
  // Supplies the depth that OnRadialMenuOpened copies to the radial menu's camera.
  auto* proxyCamera = proxy->AddComponent<engine::Camera>();
  auto* label = Child(pRoot, POS_LABEL_NAME)->AddComponent<engine::Text>();
  engine::GameObject* search = Child(pRoot, SEARCH_PANEL_NAME);
  // Starts hidden; OnSearchButtonClicked toggles it.
  search->SetActive(false);
  engine::GameObject* radarButton = Child(pRoot, RADAR_BUTTON_NAME);
  auto* radar = radarButton->AddComponent<RadarWidget>();
  buttonwiring::AddButton(radarButton)->onClick.AddPersistentListener(radar, [](RadarWidget& pWidget) {
    pWidget.OnRadarClicked();
  });
  // The pointer toward the player's base while it is out of view.
  engine::GameObject* locate = Child(pRoot, LOCATE_WIDGET_NAME);
  locate->GetComponent<engine::RectTransform>()->SetSizeDelta({600.0F, 300.0F});
  // Inactive while the widget is added and its fields are filled, then switched on below, so the
  // widget is not active half configured.
  locate->SetActive(false);
  auto* widget = locate->AddComponent<LocateTrackWidget>();
  widget->LocateMode = LocateTrackWidget::LocateModeType::PlayerBase;
  widget->LocateOffset = {0.5F, 0.5F};
  widget->AlphaFadeDistance = 10.0F;
  // Has to be set before the lines that use it: the arrow and the distance label are created under
  // this object, and the tap button is added to it.
  widget->OnTrackRoot = Child(locate, "OnTrack")->GetComponent<engine::RectTransform>();
  widget->LocationRotatedRoots.emplace_back(Child(widget->OnTrackRoot->gameObject(), "Arrow")->transform());
  widget->TrackCanvasGroup = locate->AddComponent<engine::CanvasGroup>();
  widget->DistanceLabel = Child(widget->OnTrackRoot->gameObject(), "Distance")->AddComponent<engine::Text>();
  locate->SetActive(true);
  // The navigation bar, as on the base's HUD: on the map its base button draws attention while
  // something at home is idle.
  NavigationBar::BuildInto(pRoot);
  // The player's id and the featured live event, as on the base's HUD.
  hudparts::BuildInto(pRoot, PLAYER_ID_KEY, CalendarEventUtility::CALENDAR_EVENT_KEY);
  // The quest tracker.
  recommended::RecommendedQuestWidget::BuildInto(pRoot);
  WarTracker::BuildInto(pRoot);
  auto* hud = pRoot->AddComponent<MapHud>();
  // These five references point into the template. RemapTemplateReferences must list each of them,
  // or a copy would go on using the template's part; a new reference set here needs a line there
  // too.
  hud->ModelContext = context;
  hud->PosXYLabel = label;
  hud->ObjectSearch = search;
  hud->RadarButton = radar;
  hud->RadialProxyCamera = proxyCamera;
  // The HUD's buttons.
  const auto control = [hud](engine::GameObject* pParent, const char* pName, void (MapHud::*pAction)()) {
    // The inner lambda captures just the member pointer and receives its MapHud as an argument, so
    // nothing in it ties the click to the template's instance.
    Child(pParent, pName)->AddComponent<AshButton>()->onClick.AddPersistentListener(hud, [pAction](MapHud& pHud) {
      (pHud.*pAction)();
    });
  };
  control(pRoot, PROFILE_BUTTON_NAME, &MapHud::OnProfileButtonClicked);
  control(pRoot, STORE_BUTTON_NAME, &MapHud::OnStoreClicked);
  control(pRoot, VIP_BUTTON_NAME, &MapHud::OnVIPClicked);
  control(pRoot, TERRITORY_MAP_BUTTON_NAME, &MapHud::OnTerritoryMapButtonClicked);
  control(pRoot, GO_HOME_BUTTON_NAME, &MapHud::OnGoHomeClicked);
  control(pRoot, SEARCH_BUTTON_NAME, &MapHud::OnSearchButtonClicked);
  engine::GameObject* war = Child(pRoot, WAR_BUTTON_NAME);
  buttonwiring::AddButton(war)->onClick.AddPersistentListener(
      war->AddComponent<UIModelContextFunctions>(), [](UIModelContextFunctions& pFunctions) { pFunctions.OpenWarUI(); });
  // The idle march popup, and the reinforcements popup (its control's own context is the popup's
  // content context).
  engine::GameObject* idleMarch = Child(pRoot, IDLE_MARCH_BUTTON_NAME);
  auto* openIdleMarch = idleMarch->AddComponent<ExecuteWindowNavigationFunctionMap>();
  openIdleMarch->FunctionName = "OpenIdleMarch";
  buttonwiring::AddButton(idleMarch)->onClick.AddPersistentListener(
      openIdleMarch, [](ExecuteWindowNavigationFunctionMap& pOpen) { pOpen.Execute(); });
  engine::GameObject* reinforcements = Child(pRoot, REINFORCEMENTS_BUTTON_NAME);
  auto* openReinforcements = reinforcements->AddComponent<ExecuteModelContextFunctionMap>();
  openReinforcements->FunctionName = "OpenMyReinforcements";
  openReinforcements->Context = reinforcements->AddComponent<SceneModelContext>();
  buttonwiring::AddButton(reinforcements)->onClick.AddPersistentListener(
      openReinforcements, [](ExecuteModelContextFunctionMap& pOpen) { pOpen.Execute(); });
  // A tap on the pointer toward the base flies the camera there.
  AshButton* track = buttonwiring::AddButton(widget->OnTrackRoot->gameObject());
  track->onClick.AddPersistentListener(widget, [](LocateTrackWidget& pWidget) { pWidget.OnMoveToLocation(); });
  // A second listener on the same button, because the tap concerns two targets: the widget above
  // and the HUD itself.
  track->onClick.AddPersistentListener(hud, [](MapHud& pHud) { pHud.OnLocationTrackClicked(); });
  // The search panel: the search tracker with its menu and lists, its go-to inputs, and the close button.
  control(search, CLOSE_SEARCH_BUTTON_NAME, &MapHud::CloseSearchPanelButtonGetClick);
  // The search panel gets a context of its own, separate from the root's context that holds the
  // player id and the calendar event.
  auto* tracker = SearchTracker::BuildInto(search, search->AddComponent<SceneModelContext>());
  tracker->XLocationInput = Child(search, SEARCH_X_INPUT_NAME)->AddComponent<engine::InputField>();
  tracker->YLocationInput = Child(search, SEARCH_Y_INPUT_NAME)->AddComponent<engine::InputField>();
  // Wired by hand because the click goes to the tracker, while the control helper binds MapHud
  // methods.
  Child(search, SEARCH_GO_TO_BUTTON_NAME)->AddComponent<AshButton>()->onClick.AddPersistentListener(tracker, [](SearchTracker& pTracker) {
    pTracker.OnGoToLocationClicked();
  });
}

// Registers a builder and builds nothing yet: the root is created when the scene manager runs the
// callback. The scene and its root share one name.
void MapHud::RegisterScene() {
  engine::SceneManager::RegisterScene(map::MapHUDData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(map::MapHUDData::SCENE_NAME));
  });
}

// Both services are optional. Without a container they are null, so later code has to cope with a
// missing manager or evaluator.
void MapHud::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  calendarManager = container != nullptr ? container->TryResolve<ICalendarManager>() : nullptr;
  conditionEvaluator = container != nullptr ? container->TryResolve<IConditionEvaluator>() : nullptr;
}

// Clears what an earlier opening left before looking anything up, so a failed camera lookup leaves
// no stale camera behind. Without a camera the HUD still opens and the label keeps its dashes,
// because Update then compares a default cell with the default centerCell and returns.
void MapHud::Setup(map::MapHUDData& pData) {
  mapCamera = nullptr;
  if (dataCenter()) {
    if (const auto camera = dataCenter()->GetData<CameraSharedData>(CameraSharedData::MAP_KEY)) mapCamera = camera->MainCamera();
  }
  centerCell = {};
  loggedCoordinates = false;
  SetLabel("---", "---");
  Subscribe();
  AshveldUI::Setup(pData);
}

// Listeners go first, so no data change reaches the HUD while the base is tearing down.
void MapHud::TearDown() {
  Unsubscribe();
  AshveldUI::TearDown();
}

// Takes texts instead of numbers so that Setup can show dashes before a cell is known.
void MapHud::SetLabel(const std::string& pX, const std::string& pY) {
  if (!PosXYLabel) return;
  PosXYLabel->SetText(GameText::FormatGet(COORD_TEXT, pX, pY));
}

// Polls each frame but does its work only when the centre cell changes. If the centre moves from
// (120, 45) to (121, 45), the label and the radar are updated once, and the following frames
// return at the comparison until the cell changes again.
void MapHud::Update() {
  AshveldUI::Update();
  if (!IsSetup()) return;
  const library::Point2D cell = mapCamera ? GameUtil::GetCenterGridCell(mapCamera.Get()) : library::Point2D{};
  if (cell == centerCell) return;
  centerCell = cell;
  const std::string x = cells::CoordinateText(cell.x);
  const std::string y = cells::CoordinateText(cell.y);
  SetLabel(x, y);
  // The first coordinates of each opening go to the log (later ones follow the camera each frame).
  if (!loggedCoordinates) {
    loggedCoordinates = true;
    Debug::Log(LOG_FILTER, fmt::format("{} \"{}\",\"{}\": {}", COORD_TEXT, x, y, PosXYLabel ? PosXYLabel->text() : ""));
  }
  if (RadarButton) RadarButton->SetRadarLocation(cell.x, cell.y);
}

// Drops earlier subscriptions first, so a repeated Setup does not register the same callbacks
// twice. The bus and the data centre are remembered so that removal addresses the very objects
// used here, whatever the getters return later. The menu listener does not depend on the data
// centre: without one, it is still in place.
void MapHud::Subscribe() {
  Unsubscribe();
  // The HUD's hook on the map's selection menu: the radial menu announces its canvas when it opens.
  subscribedBus = notificationCenter();
  if (subscribedBus) {
    subscribedBus->AddListener(map::MapNotifications::SELECTION_MENU_SHOWN,
                               library::NotifyDelegate<engine::Canvas*>::From(this, &MapHud::OnRadialMenuOpened));
  }
  subscribedCenter = dataCenter();
  library::IDataCenter* center = subscribedCenter.get();
  if (center == nullptr) return;
  // Each registration here needs its counterpart in UnsubscribeFrom with the same key and method,
  // or a callback would stay bound to a HUD that is gone.
  GameUtil::RegisterOnDataChanged<UserSharedData>(UserSharedData::KEY, UserCallback::From(this, &MapHud::OnUserDataChanged),
                                                  true, center);
  GameUtil::RegisterOnDataChanged<GiftbarSharedData>(GiftbarSharedData::KEY,
                                                     GiftbarCallback::From(this, &MapHud::OnGiftbarDataChanged), false, center);
  GameUtil::RegisterOnDataChanged<standalone::StandaloneLeaderboardSharedData>(
      standalone::StandaloneLeaderboardSharedData::KEY,
      LeaderboardCallback::From(this, &MapHud::OnStandaloneLeaderboardDataChanged), true, center);
}

// Can be called repeatedly. Moving the pointers out empties the members before anything is
// removed, so a second call, such as the destructor's after TearDown, does nothing. Removal builds
// a new delegate from the same object and method that Subscribe used.
void MapHud::Unsubscribe() {
  if (const auto bus = std::move(subscribedBus)) {
    bus->RemoveListener(map::MapNotifications::SELECTION_MENU_SHOWN,
                        library::NotifyDelegate<engine::Canvas*>::From(this, &MapHud::OnRadialMenuOpened));
  }
  subscribedBus.reset();
  // The local pointer keeps the data centre alive until the removals are done.
  const auto center = std::move(subscribedCenter);
  subscribedCenter.reset();
  if (!center) return;
  // This also runs from the destructor, where an escaping exception would terminate the program.
  try {
    UnsubscribeFrom(*center);
  } catch (const std::logic_error&) {
    // The data centre was disposed first (the container's teardown): its listeners went with it.
  }
}

// Takes the centre as a parameter because subscribedCenter is already empty when this runs.
void MapHud::UnsubscribeFrom(library::IDataCenter& pCenter) {
  library::IDataCenter* center = &pCenter;
  GameUtil::UnregisterOnDataChanged<UserSharedData>(UserSharedData::KEY, UserCallback::From(this, &MapHud::OnUserDataChanged),
                                                    center);
  GameUtil::UnregisterOnDataChanged<GiftbarSharedData>(
      GiftbarSharedData::KEY, GiftbarCallback::From(this, &MapHud::OnGiftbarDataChanged), center);
  GameUtil::UnregisterOnDataChanged<standalone::StandaloneLeaderboardSharedData>(
      standalone::StandaloneLeaderboardSharedData::KEY,
      LeaderboardCallback::From(this, &MapHud::OnStandaloneLeaderboardDataChanged), center);
}

// With no record or no current user, the id written last stays in the context.
void MapHud::OnUserDataChanged(const std::shared_ptr<UserSharedData>& pData) {
  if (!pData) return;
  const auto user = pData->CurrentUserInfo();
  if (!user) return;
  // The same key is handed to hudparts::BuildInto in BuildTemplate, so the two have to stay in
  // step.
  if (ModelContext) ModelContext->SetValue(PLAYER_ID_KEY, library::Value(user->Id()));
}

// The record serves as a trigger; its content is not read.
void MapHud::OnGiftbarDataChanged(const std::shared_ptr<GiftbarSharedData>&) { PopulateCalendarEvent(); }

// A change arriving while the manager check fails is dropped, not queued; the next change tries
// again.
void MapHud::OnStandaloneLeaderboardDataChanged(const std::shared_ptr<standalone::StandaloneLeaderboardSharedData>&) {
  if (!GameUtil::CheckIfManagerIsInitialized(calendarManager.get())) return;
  PopulateCalendarEvent();
}

// The manager is dereferenced here and so is tested first. The context, data centre, game data and
// evaluator are passed on as raw pointers that may be null.
void MapHud::PopulateCalendarEvent() {
  if (!calendarManager) return;
  CalendarEventUtility::PopulateMostRelevantModelContext(ModelContext.Get(), dataCenter().get(), gameData().get(),
                                                         calendarManager->CalendarUtility(), conditionEvaluator.get());
}

// Looks the camera up afresh instead of using mapCamera, so it does not depend on Setup having run
// or having found one. It switches the camera's whole object, which also affects the other
// components on it.
void MapHud::SetMapCameraActive(bool pActive) {
  if (!dataCenter()) return;
  const auto camera = dataCenter()->GetData<CameraSharedData>(CameraSharedData::MAP_KEY);
  engine::Camera* main = camera ? camera->MainCamera() : nullptr;
  if (main != nullptr) main->gameObject()->SetActive(pActive);
}

void MapHud::WindowActivate() {
  AshveldUI::WindowActivate();
  SetMapCameraActive(true);
}

// Counterpart of WindowActivate: the camera object switched off here is switched on again there,
// so the two must stay paired.
void MapHud::WindowDeactivate() {
  AshveldUI::WindowDeactivate();
  SetMapCameraActive(false);
}

// Gives the menu's camera the proxy's depth, which decides its place in the drawing order among
// cameras. With a proxy depth of 5, the menu's camera gets 5 as well. A canvas without a world
// camera is left as it is.
void MapHud::OnRadialMenuOpened(engine::Canvas* pCanvas) {
  if (pCanvas == nullptr || !RadialProxyCamera || pCanvas->worldCamera() == nullptr) return;
  pCanvas->worldCamera()->depth = RadialProxyCamera->depth;
}

// Opens on the map's own window stack; without a manager or that stack the click does nothing. The
// store and VIP buttons follow the same pattern.
void MapHud::OnProfileButtonClicked() {
  if (const auto& manager = windowUIManager(); manager && manager->MapStack()) {
    manager->MapStack()->ShuffleOpen(std::make_shared<CommanderProfileUIData>());
  }
}

void MapHud::OnStoreClicked() {
  if (const auto& manager = windowUIManager(); manager && manager->MapStack()) {
    manager->MapStack()->ShuffleOpen(std::make_shared<BundleUIData>());
  }
}

void MapHud::OnVIPClicked() {
  if (const auto& manager = windowUIManager(); manager && manager->MapStack()) {
    manager->MapStack()->ShuffleOpen(std::make_shared<VipUIData>());
  }
}

// Unlike the handlers above, this uses whichever game stack is current and OpenWindow in place of
// ShuffleOpen.
void MapHud::OnTerritoryMapButtonClicked() {
  if (const auto& manager = windowUIManager()) {
    if (IWindowUIStack* stack = manager->CurrentGameStack()) stack->OpenWindow(std::make_shared<TerritoryMapUIData>());
  }
}

// Just sends the request; moving the camera is left to whoever listens on the bus.
void MapHud::OnGoHomeClicked() {
  if (notificationCenter()) notificationCenter()->Notify(map::MapNotifications::MAP_CAMERA_MOVE_TO_HOME);
}

// The selection reset goes out on each press, whether the press opens or closes the panel. The
// toggle reads the panel's own active flag.
void MapHud::OnSearchButtonClicked() {
  if (notificationCenter()) notificationCenter()->Notify(PlayerBaseNotifications::RESET_SELECTION);
  if (ObjectSearch) ObjectSearch->SetActive(!ObjectSearch->activeSelf());
}

// Sets the state outright instead of toggling, so a repeated call leaves the panel closed. No
// selection reset is sent here.
void MapHud::CloseSearchPanelButtonGetClick() {
  if (ObjectSearch) ObjectSearch->SetActive(false);
}

}  // namespace vyk::quillon
