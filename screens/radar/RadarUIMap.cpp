/*
 * Keeps a radar screen's markers, its two lists and its view in step with shared game data. Init
 * resolves the services, prepares a marker factory for each group of markers, fills the screen
 * once from the data at hand and then registers listeners. A later data change goes through its
 * handler to the Update methods that depend on it, and these refill a whole marker group between a
 * factory's Reset and End rather than patching single markers. Update drives the gestures that
 * move the view, and LateUpdate then places the marker root to match it. The initialized flag
 * gates the group refills and the frame work, and TearDown clears it before undoing the
 * subscriptions.
 */
#include "screens/radar/RadarUIMap.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "app/runtime/GameContainer.h"
#include "app/services/GenericPlayerData.h"
#include "app/services/IGameColorDefinition.h"
#include "assets/input/IFingerGesturesController.h"
#include "assets/input/PinchGesture.h"
#include "assets/input/SwipeGesture.h"
#include "binding/context/UIModelContextBase.h"
#include "core/UserSharedData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/MapTileGameData.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/text/GameText.h"
#include "data/core/PlayerHoldings.h"
#include "map/armies/ArmyData.h"
#include "map/model/IMapEntity.h"
#include "net/messages/GenericAllianceData.h"
#include "platform/di/Container.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Random.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/RendererVisibility.h"
#include "platform/engine/Screen.h"
#include "screens/radar/RadarSceneParts.h"
#include "screens/radar/RadarViewHandler.h"
#include "scripting/shared/ISharedScriptingManager.h"
#include "social/alliance/AllianceInfo.h"
#include "social/radar/RadarManager.h"

namespace vyk::quillon {

namespace {

using army::ArmyDataStatus;
using army::ArmyJourneyStatus;

// Gives a cell an ordering that std::set can use, so that UpdateResources and UpdateRaiders can
// spot two entries on the same cell.
std::pair<int32_t, int32_t> CellKey(library::Point2D pCell) { return {pCell.x, pCell.y}; }

// Shared filter for the army queries below; an army whose data status is Invalid gets no marker.
bool IsValid(const army::IArmyData& pMarch) { return pMarch.DataStatus() != ArmyDataStatus::Invalid; }

// Wraps the marker as a Ref to its RadarLocationTarget base inside a list value, so a list row can
// lead back to the marker it describes.
library::Value MarkerValue(RadarBaseEntity* pMarker) {
  return library::Value::Record(std::make_shared<const engine::Ref<RadarLocationTarget>>(pMarker));
}

}  // namespace

const std::array<std::string, 6> RadarUIMap::raiderIcons{"icon_character_face_01_01", "icon_character_face_01_02",
                                                          "icon_character_face_01_03", "icon_character_face_01_04",
                                                          "icon_character_face_01_06", "icon_character_face_01_09"};

// Copies the references to labels, templates and view along with the clock, but takes no running
// state from pOther: services, factories, gestures, listeners and the initialized flag are absent
// from the list. A clone therefore needs its own Init before it shows anything.
RadarUIMap::RadarUIMap(const RadarUIMap& pOther)
    : Cloneable(pOther),
      ServerNameLabel(pOther.ServerNameLabel),
      ServerButtonLabelTL(pOther.ServerButtonLabelTL),
      ServerButtonLabelTR(pOther.ServerButtonLabelTR),
      ServerButtonLabelBL(pOther.ServerButtonLabelBL),
      ServerButtonLabelBR(pOther.ServerButtonLabelBR),
      Ring1Label(pOther.Ring1Label),
      Ring2Label(pOther.Ring2Label),
      Ring3Label(pOther.Ring3Label),
      Ring4Label(pOther.Ring4Label),
      Ring5Label(pOther.Ring5Label),
      Ring6Label(pOther.Ring6Label),
      RadarView(pOther.RadarView),
      EntityRoot(pOther.EntityRoot),
      wonderEntity(pOther.wonderEntity),
      PlayerBaseEntityTemplate(pOther.PlayerBaseEntityTemplate),
      EmptyBookmarkEntityTemplate(pOther.EmptyBookmarkEntityTemplate),
      ResourceEntityTemplate(pOther.ResourceEntityTemplate),
      RaiderEntityTemplate(pOther.RaiderEntityTemplate),
      StationaryArmyEntityTemplate(pOther.StationaryArmyEntityTemplate),
      MarchEntityTemplate(pOther.MarchEntityTemplate),
      RallyEntityTemplate(pOther.RallyEntityTemplate),
      BlobEntityTemplate(pOther.BlobEntityTemplate),
      RescueEntityTemplate(pOther.RescueEntityTemplate),
      playerLevelVariableName(pOther.playerLevelVariableName),
      modelContextBase(pOther.modelContextBase),
      time(pOther.time) {
  // The copied references still point at the source's objects, so they are remapped once the
  // clone's counterparts are known. The fixup may run after this object has died, hence the check
  // of the life token before any member is touched.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    // A new reference member that points into the cloned hierarchy has to be added here as well as
    // to the copy list; otherwise the clone goes on using the source's object.
    radarscene::RemapAll(pMap, ServerNameLabel, ServerButtonLabelTL, ServerButtonLabelTR, ServerButtonLabelBL,
                         ServerButtonLabelBR, Ring1Label, Ring2Label, Ring3Label, Ring4Label, Ring5Label,
                         Ring6Label, RadarView, EntityRoot, wonderEntity, PlayerBaseEntityTemplate,
                         EmptyBookmarkEntityTemplate, ResourceEntityTemplate, RaiderEntityTemplate,
                         StationaryArmyEntityTemplate, MarchEntityTemplate, RallyEntityTemplate, BlobEntityTemplate,
                         RescueEntityTemplate, modelContextBase);
  });
}

// The gesture delegates and data listeners hold a bare this, so they must be gone before the
// members are destroyed. If Init never ran, TearDown returns at once.
RadarUIMap::~RadarUIMap() { TearDown(); }

// Fills just the services that are still empty, so one that is already set is kept. Without a
// container nothing changes, and a service that can't be resolved stays null, which is why the
// rest of the class tests each before use.
void RadarUIMap::ResolveServices() {
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  if (!gameData) gameData = container->TryResolve<IGameData>();
  if (!dataCenter) dataCenter = container->TryResolve<library::IDataCenter>();
  if (!notificationCenter) notificationCenter = container->TryResolve<library::INotificationCenter>();
  if (!mapManager) mapManager = container->TryResolve<map::IMapManager>();
  if (!sharedScriptingManager) sharedScriptingManager = container->TryResolve<ISharedScriptingManager>();
  if (!windowUIManager) windowUIManager = container->TryResolve<IWindowUIManager>();
  if (!gestureController) gestureController = container->TryResolve<IFingerGesturesController>(IFingerGesturesController::RADAR_ID);
}

// The order matters: the view is initialised before markers are given a pointer to it, the
// factories are filled before the first Update pass draws from them, and listeners come last so
// that no change arrives halfway through. A repeated call does nothing until TearDown has run.
void RadarUIMap::Init() {
  if (initialized) return;
  ResolveServices();
  RadarViewHandler* view = RadarView.Get();
  if (view != nullptr) view->Init();
  const int height = engine::Screen::height();
  // Converts swipe pixels to a screen of REFERENCE_HEIGHT, so a drag across the same share of the
  // screen counts the same on any device. A screen half that height gives 2.0; a height of zero
  // falls back to 1 instead of dividing by it.
  constantHeightPixelScaler = height > 0 ? static_cast<float>(REFERENCE_HEIGHT) / static_cast<float>(height) : 1.0F;
  if (gestureController) {
    pinch = gestureController->GetGesture<PinchGesture>();
    swipe = gestureController->GetGesture<SwipeGesture>();
    // TearDown unsubscribes by building an equal delegate from the same object and method, so the
    // two places must stay paired.
    if (PinchGesture* p = pinch.Get()) p->OnGestureOccurring.Subscribe(library::Delegate<void(float)>::From(this, &RadarUIMap::OnPinchChange));
    if (SwipeGesture* s = swipe.Get()) {
      s->OnGestureOccurring.Subscribe(library::Delegate<void(engine::Vector3)>::From(this, &RadarUIMap::OnSwipeChange));
    }
  }
  for (const auto* label : {&ServerNameLabel, &ServerButtonLabelTL, &ServerButtonLabelTR, &ServerButtonLabelBL, &ServerButtonLabelBR,
                            &Ring1Label, &Ring2Label, &Ring3Label, &Ring4Label, &Ring5Label, &Ring6Label}) {
    if (engine::Text* text = label->Get()) text->SetText("???");
  }
  if (RadarWonderEntity* wonder = wonderEntity.Get()) wonder->SetUp(view, notificationCenter, windowUIManager, mapManager);
  engine::Transform* root = EntityRoot.Get();
  // The player's own base is created apart from the factories. Refilling playerBaseEntityFactory
  // thus leaves it alone, and GetEntityAt doesn't look at it.
  ownBaseEntity = RadarBaseEntity::Create<RadarPlayerBaseEntity>(PlayerBaseEntityTemplate.Get(), root, view, notificationCenter,
                                                                 windowUIManager, mapManager);
  // Marches, encampments and rallies go under the ARMY_LAYER child when the root has one, and
  // directly under the root otherwise. The other markers sit under the root itself.
  engine::Transform* armyLayer = root != nullptr ? root->Find(ARMY_LAYER) : nullptr;
  engine::Transform* armyRoot = armyLayer != nullptr ? armyLayer : root;
  marchEntityFactory = {MarchEntityTemplate.Get(), armyRoot, view, notificationCenter, windowUIManager, mapManager};
  encampEntityFactory = {StationaryArmyEntityTemplate.Get(), armyRoot, view, notificationCenter, windowUIManager, mapManager};
  rallyEntityFactory = {RallyEntityTemplate.Get(), armyRoot, view, notificationCenter, windowUIManager, mapManager};
  playerBaseEntityFactory = {PlayerBaseEntityTemplate.Get(), root, view, notificationCenter, windowUIManager, mapManager};
  resourceEntityFactory = {ResourceEntityTemplate.Get(), root, view, notificationCenter, windowUIManager, mapManager};
  raiderEntityFactory = {RaiderEntityTemplate.Get(), root, view, notificationCenter, windowUIManager, mapManager};
  rescueEntityFactory = {RescueEntityTemplate.Get(), root, view, notificationCenter, windowUIManager, mapManager};
  std::shared_ptr<MapPlayerSharedData> mapPlayer =
      dataCenter ? dataCenter->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY) : nullptr;
  // DistanceText measures from baseLocation, so this has to come before the first UpdateResources
  // and UpdateRaiders, whose lists hold distance texts.
  if (mapPlayer) {
    if (const auto cell = mapPlayer->GetPlayerBaseCell()) baseLocation = *cell;
  }
  // Read once and handed to several updates, so the first fill of the screen works from one set of
  // data objects.
  const auto mapData = CurrentMap();
  const auto alliance = CurrentAlliance();
  const auto armies = CurrentArmies();
  const auto rallies = CurrentRallies();
  // Must be set before the updates below: apart from UpdatePlayerBase they return at once while it
  // is false, and the first fill would leave the radar without markers.
  initialized = true;
  UpdatePlayerBase(mapPlayer);
  UpdateArmies(armies);
  UpdateRallies(rallies);
  UpdateAdditionalPlayerBases(alliance, armies, rallies);
  UpdateResources(armies, mapData);
  UpdateRaiders(armies, mapData);
  if (!dataCenter) return;
  // Remembers the centre that took the registrations, so TearDown unregisters from that same one.
  // It stays unset when there is no data centre, and TearDown then skips the step.
  subscribedCenter = dataCenter;
  // The listeners are members rather than temporaries because the same objects are needed again to
  // unregister them.
  mapPlayerListener = decltype(mapPlayerListener)([this](const std::shared_ptr<MapPlayerSharedData>& pData) { MapPlayerDataChanged(pData); });
  allianceListener = decltype(allianceListener)([this](const std::shared_ptr<AllianceSharedData>& pData) { AllianceDataChanged(pData); });
  mapListener = decltype(mapListener)([this](const std::shared_ptr<map::MapSharedData>& pData) { OnMapDataChanged(pData); });
  armyListener = decltype(armyListener)([this](const std::shared_ptr<army::ArmySharedData>& pData) { OnArmyDataChanged(pData); });
  rallyListener = decltype(rallyListener)([this](const std::shared_ptr<RallySharedData>& pData) { OnRallyDataChanged(pData); });
  mercenaryListener = decltype(mercenaryListener)([this](const std::shared_ptr<MercenarySharedData>& pData) { OnMercenaryDataChanged(pData); });
  dataCenter->RegisterOnDataChanged<MapPlayerSharedData>(MapPlayerSharedData::KEY, mapPlayerListener);
  dataCenter->RegisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, allianceListener);
  dataCenter->RegisterOnDataChanged<map::MapSharedData>(map::MapSharedData::KEY, mapListener);
  dataCenter->RegisterOnDataChanged<army::ArmySharedData>(army::ArmySharedData::KEY, armyListener);
  dataCenter->RegisterOnDataChanged<RallySharedData>(RallySharedData::KEY, rallyListener);
  dataCenter->RegisterOnDataChanged<MercenarySharedData>(MercenarySharedData::KEY, mercenaryListener);
}

// Undoes the subscriptions made by Init and may be called more than once: the flag is cleared
// first, so a second call, such as the destructor's after an explicit one, returns immediately.
// That also stops Update and LateUpdate from doing further work.
void RadarUIMap::TearDown() {
  if (!initialized) return;
  initialized = false;
  if (RadarViewHandler* view = RadarView.Get()) view->TearDown();
  if (PinchGesture* p = pinch.Get()) p->OnGestureOccurring.Unsubscribe(library::Delegate<void(float)>::From(this, &RadarUIMap::OnPinchChange));
  if (SwipeGesture* s = swipe.Get()) {
    s->OnGestureOccurring.Unsubscribe(library::Delegate<void(engine::Vector3)>::From(this, &RadarUIMap::OnSwipeChange));
  }
  pinch = nullptr;
  swipe = nullptr;
  if (subscribedCenter) {
    try {
      subscribedCenter->UnregisterOnDataChanged<MapPlayerSharedData>(MapPlayerSharedData::KEY, mapPlayerListener);
      subscribedCenter->UnregisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, allianceListener);
      subscribedCenter->UnregisterOnDataChanged<map::MapSharedData>(map::MapSharedData::KEY, mapListener);
      subscribedCenter->UnregisterOnDataChanged<army::ArmySharedData>(army::ArmySharedData::KEY, armyListener);
      subscribedCenter->UnregisterOnDataChanged<RallySharedData>(RallySharedData::KEY, rallyListener);
      subscribedCenter->UnregisterOnDataChanged<MercenarySharedData>(MercenarySharedData::KEY, mercenaryListener);
    } catch (const std::logic_error&) {
      // The data centre was disposed first: its listeners went with it.
    }
    subscribedCenter.reset();
  }
}

// Drives gesture recognition; the pinch and swipe callbacks subscribed in Init move the view, and
// LateUpdate then draws the result.
void RadarUIMap::Update() {
  if (initialized && gestureController) gestureController->Update();
}

// Scales and shifts the entity root so that the cell at the view's centre lands in the middle of
// the screen. It returns without touching the root when the view, the root, a positive screen
// height or a positive zoom is missing, so the last placement stays.
void RadarUIMap::ShowCameraView() {
  const RadarViewHandler* view = RadarView.Get();
  engine::Transform* root = EntityRoot.Get();
  const float height = static_cast<float>(engine::Screen::height());
  if (view == nullptr || root == nullptr || !(height > 0)) return;
  // The view's current zoom wins when it is positive; otherwise the base zoom is used. Zoom counts
  // as half the visible height in cells: with a height of 1080 and a zoom of 10 the scale is 1080
  // / 20 = 54 pixels per cell.
  const float zoom = view->ViewZoomValue() > 0 ? view->ViewZoomValue() : view->BaseZoomValue;
  // Written as a negated test so that a NaN zoom is turned away too, before it can reach the
  // division and the root's transform.
  if (!(zoom > 0)) return;
  // Pixels per cell, and the view centre's offset from the entity root on the screen.
  const float scale = height / (2.0F * zoom);
  // The constant is pi / 180, turning degrees into the radians that std::cos and std::sin expect.
  const float angle = CELL_AXES_ANGLE * 0.017453292F;
  const engine::Vector2 centre = view->GetViewCoord();
  // Rotates the centre by the cell axes' angle and scales it to pixels. With an angle of 45
  // degrees, a centre of (10, 0) and a scale of 54, both x and y come to about 382; on a 1920 by
  // 1080 screen the root then goes to (578, 158).
  const float x = (centre.x * std::cos(angle) - centre.y * std::sin(angle)) * scale;
  const float y = (centre.x * std::sin(angle) + centre.y * std::cos(angle)) * scale;
  root->SetLocalScale({scale, scale, 1});
  // The position is read just for its z, which is kept so that the shift doesn't change the root's
  // depth.
  const engine::Vector3 at = root->position();
  root->SetPosition({static_cast<float>(engine::Screen::width()) * 0.5F - x, height * 0.5F - y, at.z});
}

// Places the root first, so that the visibility test below judges markers where this frame puts
// them, then reports visibility to the renderers, and last derives from those reports which
// markers can be tapped. Swapping these steps would leave taps a frame behind the picture.
void RadarUIMap::LateUpdate() {
  if (!initialized) return;
  ShowCameraView();
  const RadarViewHandler* view = RadarView.Get();
  const engine::Camera* camera = view != nullptr ? view->MapCamera.Get() : nullptr;
  engine::Transform* root = EntityRoot.Get();
  if (camera == nullptr || root == nullptr) return;
  // While the map camera is off, the active renderers are reported as not visible, whatever their
  // bounds.
  const bool looking = camera->isActiveAndEnabled();
  // The renderers are collected as Refs and looked up again at their turn, so one that has gone in
  // the meantime, for instance through a reaction to SetVisible, is skipped instead of being used
  // through a stale pointer.
  std::vector<engine::Ref<engine::Renderer>> renderers;
  for (engine::Renderer* renderer : root->gameObject()->GetComponentsInChildren<engine::Renderer>(false)) {
    renderers.emplace_back(renderer);
  }
  for (const auto& each : renderers) {
    engine::Renderer* renderer = each.Get();
    // A hidden marker keeps its last report: its arrow object heard nothing while it was away.
    if (renderer == nullptr || !renderer->isActiveAndEnabled()) continue;
    engine::RendererVisibility::SetVisible(
        renderer, looking && engine::RendererVisibility::IsInOrthographicView(*camera, renderer->bounds()));
  }
  // A marker out of the camera's view lies off the screen: it takes no tap until the view shows it.
  for (RadarBaseEntity* marker : root->gameObject()->GetComponentsInChildren<RadarBaseEntity>(false)) {
    engine::Button* body = marker->GetComponent<engine::Button>();
    if (body == nullptr) continue;
    bool seen = false;
    // One visible sprite is enough to make the marker tappable. A marker with no coloured sprites
    // counts as unseen, so its button is switched off.
    for (const auto& sprite : marker->ColoredSprites) seen = seen || engine::RendererVisibility::IsVisible(sprite.Get());
    // Writes only on a change, which spares the button a needless state update in each frame.
    if (body->interactable() != seen) body->SetInteractable(seen);
  }
}

// This and the three getters after it return null when there is no data centre. Callers treat null
// as no data: the matching lists stay empty and nobody counts as an ally.
std::shared_ptr<army::ArmySharedData> RadarUIMap::CurrentArmies() const {
  return dataCenter ? dataCenter->GetData<army::ArmySharedData>(army::ArmySharedData::KEY) : nullptr;
}
std::shared_ptr<RallySharedData> RadarUIMap::CurrentRallies() const {
  return dataCenter ? dataCenter->GetData<RallySharedData>(RallySharedData::KEY) : nullptr;
}
std::shared_ptr<AllianceSharedData> RadarUIMap::CurrentAlliance() const {
  return dataCenter ? dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr;
}
std::shared_ptr<map::MapSharedData> RadarUIMap::CurrentMap() const {
  return dataCenter ? dataCenter->GetData<map::MapSharedData>(map::MapSharedData::KEY) : nullptr;
}

// Returns 0 when the user is not known. UpdateRallies then compares leaders with 0, and
// UpdateAdditionalPlayerBases reserves 0 in place of a real player id.
int64_t RadarUIMap::CurrentUserId() const {
  const auto user = dataCenter ? dataCenter->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
  const auto info = user ? user->CurrentUserInfo() : nullptr;
  return info ? info->Id() : 0;
}

// Centres the view on a cell at the base zoom. Unlike SelectEntityAt it needs no marker there and
// announces no selection.
void RadarUIMap::OpenRadarTo(int32_t pX, int32_t pY) {
  if (RadarViewHandler* view = RadarView.Get()) {
    view->SetRadarView(static_cast<float>(pX), static_cast<float>(pY), view->BaseZoomValue, true, nullptr);
  }
}

// Does nothing on a cell without a marker. With pSetTo the view is sent to the marker before the
// selection is announced; without it, listeners still get the notification but the view stays put.
void RadarUIMap::SelectEntityAt(library::Point2D pLocation, bool pSetTo) {
  RadarBaseEntity* marker = GetEntityAt(pLocation);
  if (marker == nullptr) return;
  if (pSetTo) {
    if (RadarViewHandler* view = RadarView.Get()) {
      const engine::Vector2 at = marker->GetPos();
      // The marker's position is rounded to whole cells. Under the default rounding mode a half
      // goes to the even neighbour, so 12.5 becomes 12 and 13.5 becomes 14.
      view->SetRadarView(std::nearbyint(at.x), std::nearbyint(at.y), marker->GetZoomGoal(std::numeric_limits<float>::max()), true, nullptr);
    }
  }
  if (notificationCenter) notificationCenter->Notify(RadarNotifications::RADAR_ENTITY_SELECTED, marker);
}

// Gathers the factories' markers in a fixed order and returns the first one on the cell, so the
// order below decides which marker wins where several overlap: a player base beats a march, and a
// march beats a resource. The factories keep the markers; the caller gets a plain pointer, or null
// when nothing matches.
RadarBaseEntity* RadarUIMap::GetEntityAt(library::Point2D pLocation) const {
  std::vector<RadarBaseEntity*> markers;
  playerBaseEntityFactory.GetEntities(markers);
  marchEntityFactory.GetEntities(markers);
  encampEntityFactory.GetEntities(markers);
  rallyEntityFactory.GetEntities(markers);
  resourceEntityFactory.GetEntities(markers);
  raiderEntityFactory.GetEntities(markers);
  rescueEntityFactory.GetEntities(markers);
  for (RadarBaseEntity* marker : markers) {
    if (marker->IsAt(pLocation)) return marker;
  }
  return nullptr;
}

// Answers for the player's own base alone; markers from the factories are not consulted. Before
// that base has been created the answer is false.
bool RadarUIMap::IsMarked(int32_t pX, int32_t pY) const {
  const RadarPlayerBaseEntity* own = ownBaseEntity.Get();
  return own != nullptr && own->IsAt(static_cast<float>(pX), static_cast<float>(pY));
}

void RadarUIMap::MapPlayerDataChanged(const std::shared_ptr<MapPlayerSharedData>& pData) { UpdatePlayerBase(pData); }

// Base markers come from alliance, army and rally data together and are refilled in one pass, so
// the two sources that didn't change have to be fetched and passed along.
void RadarUIMap::AllianceDataChanged(const std::shared_ptr<AllianceSharedData>& pData) {
  UpdateAdditionalPlayerBases(pData, CurrentArmies(), CurrentRallies());
}

// Armies affect more than their own markers: they flag raided camps, mark gathering spots and
// decide which player bases appear. The null map argument makes the resource and raider updates
// read the current map themselves.
void RadarUIMap::OnArmyDataChanged(const std::shared_ptr<army::ArmySharedData>& pData) {
  UpdateArmies(pData);
  UpdateResources(pData, nullptr);
  UpdateRaiders(pData, nullptr);
  UpdateAdditionalPlayerBases(CurrentAlliance(), pData, CurrentRallies());
}

// The leaders and targets of rallies get base markers as well, so those are refilled along with
// the rally lines.
void RadarUIMap::OnRallyDataChanged(const std::shared_ptr<RallySharedData>& pData) {
  UpdateRallies(pData);
  UpdateAdditionalPlayerBases(CurrentAlliance(), CurrentArmies(), pData);
}

void RadarUIMap::OnMapDataChanged(const std::shared_ptr<map::MapSharedData>& pData) {
  UpdateRaiders(nullptr, pData);
  UpdateResources(nullptr, pData);
}

// Leaves the marker as it was when the data or the base cell is missing. The other values are
// optional: without user, alliance or services the marker gets an empty name or tag and a level or
// power of 0.
void RadarUIMap::UpdatePlayerBase(const std::shared_ptr<MapPlayerSharedData>& pData) {
  RadarPlayerBaseEntity* own = ownBaseEntity.Get();
  if (own == nullptr || !pData) return;
  const auto cell = pData->GetPlayerBaseCell();
  if (!cell) return;  // no base location received yet
  const auto user = dataCenter ? dataCenter->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
  const auto info = user ? user->CurrentUserInfo() : nullptr;
  const std::string name = info ? info->Name() : std::string();
  int32_t level = 0;
  if (gameData && dataCenter) {
    level = static_cast<int32_t>(PlayerVariableUtil::GetValue(playerLevelVariableName, *gameData, *dataCenter));
  }
  const auto alliance = CurrentAlliance();
  const auto allianceInfo = alliance ? alliance->MyAllianceInfo() : nullptr;
  const std::string tag = allianceInfo ? allianceInfo->Tag : std::string();
  int64_t power = 0;
  if (sharedScriptingManager) {
    if (const auto computed = sharedScriptingManager->CalculatePlayerPower()) {
      const double value = *computed;
      // Casting a double outside the int64_t range is undefined behaviour, so the value is clamped
      // first: 1e19 becomes 9.2e18, just below the type's limit of about 9.22e18. Infinity and NaN
      // fail the isfinite test and leave the power at 0.
      if (std::isfinite(value)) power = static_cast<int64_t>(std::clamp(value, -9.2e18, 9.2e18));
    }
  }
  own->SetSelf(static_cast<float>(cell->x), static_cast<float>(cell->y), name, level, tag, 0, power, gameData);
}

// Sorts the player's armies into three lists and refills two factories from them: moving and
// incoming armies become march markers, staying ones become encampments. With null data the lists
// stay empty, yet both passes still run from Reset to End, so markers of armies that are gone
// aren't handed out again.
void RadarUIMap::UpdateArmies(const std::shared_ptr<army::ArmySharedData>& pData) {
  if (!initialized) return;
  std::vector<std::shared_ptr<army::IStationaryArmyData>> stationary;
  std::vector<std::shared_ptr<army::IArmyData>> outgoing;
  std::vector<std::shared_ptr<army::IArmyData>> incoming;
  if (pData) {
    pData->GetPersonalOutgoing<army::IStationaryArmyData>(stationary, [](const std::shared_ptr<army::IStationaryArmyData>& p) {
      return IsValid(*p) && p->JourneyStatus() == ArmyJourneyStatus::Staying;
    });
    // The exact opposite of the status test above, so an outgoing army lands in one of the two
    // lists and can't get both a march and an encampment marker.
    pData->GetPersonalOutgoing<army::IArmyData>(outgoing, [](const std::shared_ptr<army::IArmyData>& p) {
      return IsValid(*p) && p->JourneyStatus() != ArmyJourneyStatus::Staying;
    });
    pData->GetPersonalIncoming<army::IArmyData>(incoming, [](const std::shared_ptr<army::IArmyData>& p) { return IsValid(*p); });
  }
  const auto alliance = CurrentAlliance();
  // Armies report the time they have left, while markers are given an arrival on the RealTime
  // clock. With now at 100, 30 remaining and a total of 50, the marker gets 130 and 50, meaning 20
  // of the journey has passed.
  const float now = time != nullptr ? time->RealTime() : 0.0F;
  marchEntityFactory.Reset();
  for (const auto& march : outgoing) {
    // GetNext can come back empty, for which the march is simply left without a marker. The same
    // check guards the other factories.
    if (RadarMarchEntity* marker = marchEntityFactory.GetNext()) {
      marker->SetSelf(march->FromLocation(), march->ToLocation(), now + march->ElapsedTime().Remaining(),
                      march->ElapsedTime().Total());
      marker->army = march;
    }
  }
  for (const auto& march : incoming) {
    if (RadarMarchEntity* marker = marchEntityFactory.GetNext()) {
      // The owner is tested before its id is read; a march without a known owner, or a player
      // without alliance data, counts as not allied.
      const bool ally = alliance && march->Owner() && alliance->IsUserAnAlly(march->Owner()->Id);
      marker->SetOther(march->FromLocation(), march->ToLocation(), now + march->ElapsedTime().Remaining(),
                       march->ElapsedTime().Total(), ally);
      marker->army = march;
    }
  }
  marchEntityFactory.End();
  encampEntityFactory.Reset();
  for (const auto& army : stationary) {
    if (RadarStationaryArmyEntity* marker = encampEntityFactory.GetNext()) marker->Set(army);
  }
  encampEntityFactory.End();
}

// Draws a line from leader to target for rallies that have set out. Like the army update, it runs
// a full pass even with null data, so finished rallies drop out of the refill.
void RadarUIMap::UpdateRallies(const std::shared_ptr<RallySharedData>& pData) {
  if (!initialized) return;
  const int64_t me = CurrentUserId();
  std::vector<std::shared_ptr<IRallyData>> rallies;
  if (pData) pData->GetRallies(rallies);
  const auto alliance = CurrentAlliance();
  const float now = time != nullptr ? time->RealTime() : 0.0F;
  rallyEntityFactory.Reset();
  for (const auto& rally : rallies) {
    // Skips a rally whose start still lies ahead, and one without an attack time, since AttackTime
    // is dereferenced further down for arrival and travel.
    if (!rally || rally->StartTime().Remaining() > 0 || !rally->AttackTime()) continue;
    const auto& leader = rally->Leader();
    // A player target takes precedence over a raider. With neither, or with no leader, the rally
    // is dropped before GetNext, so no marker is taken and then left unset.
    const auto& target = rally->TargetPlayer() ? rally->TargetPlayer() : rally->TargetRaider();
    if (!leader || !target) continue;
    RadarRallyEntity* marker = rallyEntityFactory.GetNext();
    if (marker == nullptr) continue;
    const float arrival = now + rally->AttackTime()->Remaining();
    const float travel = rally->AttackTime()->Total();
    // A rally counts as the player's own by its leader, not by participation; one led by somebody
    // else is drawn as other, with the ally flag telling friend from stranger.
    if (leader->Id() == me) {
      marker->SetSelf(leader->MapLocation(), target->MapLocation(), arrival, travel);
    } else {
      marker->SetOther(leader->MapLocation(), target->MapLocation(), arrival, travel, alliance && alliance->IsUserAnAlly(leader->Id()));
    }
  }
  rallyEntityFactory.End();
}

// Places the base of a player at one end of an army's path. The location is a separate argument
// because the caller knows which end it is: the destination for a target, the origin for an
// incoming owner. The two zeros sit where SetIdleAlly receives level and power, which aren't taken
// from the player data here.
void RadarUIMap::SetArmyEndPointBase(RadarPlayerBaseEntity* pEntity, const AllianceSharedData* pSharedData,
                                     const GenericPlayerData& pPlayerData, library::Point2D pLoc, bool pIsMyArmyAndStay) {
  const bool ally = pSharedData != nullptr && pSharedData->IsUserAnAlly(pPlayerData.Id);
  const std::string tag = pPlayerData.Alliance ? pPlayerData.Alliance->Tag : std::string();
  pEntity->SetArmyEndPointPlayer(static_cast<float>(pLoc.x), static_cast<float>(pLoc.y), pPlayerData.Name, 0, tag,
                                 pPlayerData.VipRank, 0, ally, gameData, pIsMyArmyAndStay);
}

// Counterpart of SetArmyEndPointBase for rally players. Their data carries its own map location,
// so no end of a path needs to be chosen.
void RadarUIMap::SetRallyEndPointBase(RadarPlayerBaseEntity* pEntity, const AllianceSharedData* pSharedData,
                                      const IRallyPlayerData& pPlayerData, bool pIsMyAllianceAndStay) {
  const bool ally = pSharedData != nullptr && pSharedData->IsUserAnAlly(pPlayerData.Id());
  const std::string tag = pPlayerData.Alliance() ? pPlayerData.Alliance()->Tag() : std::string();
  const library::Point2D at = pPlayerData.MapLocation();
  pEntity->SetArmyEndPointPlayer(static_cast<float>(at.x), static_cast<float>(at.y), pPlayerData.Name(), 0, tag,
                                 pPlayerData.VipRank(), 0, ally, gameData, pIsMyAllianceAndStay);
}

// Gives other players' bases one marker each, gathered from three sources in order of precedence:
// the player's attacks, reinforcements, incoming marches, rallies, and last the alliance's
// members. The first source to name a player decides how the base looks, so moving a block changes
// the display.
void RadarUIMap::UpdateAdditionalPlayerBases(const std::shared_ptr<AllianceSharedData>& pAllianceData,
                                             const std::shared_ptr<army::ArmySharedData>& pArmyData,
                                             const std::shared_ptr<RallySharedData>& pRallyData) {
  if (!initialized) return;
  // Starting with the player's own id keeps a second marker off the own base, which ownBaseEntity
  // already shows.
  std::set<int64_t> marked{CurrentUserId()};
  const AllianceSharedData* alliance = pAllianceData.get();
  playerBaseEntityFactory.Reset();
  // Claims a player id and hands out a marker, or null if the id was claimed before. If ally 7 is
  // being reinforced, place(7) succeeds in that block and returns null in the member loop, so the
  // base keeps its end-point look.
  auto place = [&](int64_t pId) -> RadarPlayerBaseEntity* {
    if (!marked.insert(pId).second) return nullptr;
    return playerBaseEntityFactory.GetNext();
  };
  if (pArmyData) {
    std::vector<std::shared_ptr<army::IAttackPlayerArmyData>> attacks;
    pArmyData->GetPersonalOutgoing<army::IAttackPlayerArmyData>(
        attacks, [](const std::shared_ptr<army::IAttackPlayerArmyData>& p) { return IsValid(*p); });
    for (const auto& attack : attacks) {
      if (!attack->Target()) continue;
      if (RadarPlayerBaseEntity* marker = place(attack->Target()->Id)) {
        SetArmyEndPointBase(marker, alliance, *attack->Target(), attack->ToLocation(),
                            attack->JourneyStatus() == ArmyJourneyStatus::ArrivedAndHandled);
      }
    }
    std::vector<std::shared_ptr<army::IReinforcementArmyData>> reinforcements;
    pArmyData->GetPersonalOutgoing<army::IReinforcementArmyData>(
        reinforcements, [](const std::shared_ptr<army::IReinforcementArmyData>& p) { return IsValid(*p); });
    for (const auto& reinforcement : reinforcements) {
      if (!reinforcement->Target()) continue;
      if (RadarPlayerBaseEntity* marker = place(reinforcement->Target()->Id)) {
        SetArmyEndPointBase(marker, alliance, *reinforcement->Target(), reinforcement->ToLocation(),
                            reinforcement->JourneyStatus() == ArmyJourneyStatus::Staying);
      }
    }
    std::vector<std::shared_ptr<army::IArmyData>> incoming;
    pArmyData->GetPersonalIncoming<army::IArmyData>(incoming, [](const std::shared_ptr<army::IArmyData>& p) { return IsValid(*p); });
    for (const auto& march : incoming) {
      if (!march->Owner()) continue;
      if (RadarPlayerBaseEntity* marker = place(march->Owner()->Id)) {
        // For an incoming march the base of interest is the sender's, so its origin is marked and
        // the flag for an army staying there is false.
        SetArmyEndPointBase(marker, alliance, *march->Owner(), march->FromLocation(), false);
      }
    }
  }
  if (pRallyData) {
    std::vector<std::shared_ptr<IRallyData>> rallies;
    pRallyData->GetRallies(rallies);
    for (const auto& rally : rallies) {
      if (!rally) continue;
      if (const auto& leader = rally->Leader()) {
        if (RadarPlayerBaseEntity* marker = place(leader->Id())) SetRallyEndPointBase(marker, alliance, *leader, false);
      }
      // Just player targets get a base here; a rally against a raider contributes its leader
      // alone.
      if (const auto& target = rally->TargetPlayer()) {
        if (RadarPlayerBaseEntity* marker = place(target->Id())) SetRallyEndPointBase(marker, alliance, *target, false);
      }
    }
  }
  if (alliance != nullptr) {
    // The tag comes from the alliance's own record, so without it no idle members are marked, even
    // if a member list is present.
    if (const auto info = alliance->MyAllianceInfo()) {
      for (const auto& [id, member] : alliance->MyAllianceMemberInfo()) {
        if (!member) continue;
        if (RadarPlayerBaseEntity* marker = place(member->UserId)) {
          marker->SetIdleAlly(static_cast<float>(member->UserLocation.x), static_cast<float>(member->UserLocation.y),
                              member->UserName, member->UserLevel, info->Tag, member->UserVip, member->UserPower, gameData);
        }
        (void)id;
      }
    }
  }
  playerBaseEntityFactory.End();
}

// Distance from the base in cells, as display text. From a base at (10, 10), the cell (13, 14)
// differs by (3, 4), which makes 5.
std::string RadarUIMap::DistanceText(library::Point2D pCell) const {
  return GameText::GetAmountStringOf(static_cast<double>((pCell - baseLocation).Magnitude()));
}

// Replaces the whole list under the key in the screen's model context. Without a context the list
// is dropped, while the markers are still updated.
void RadarUIMap::StoreList(const char* pKey, const library::ValueListPtr& pList) {
  if (UIModelContextBase* context = modelContextBase.Get()) context->SetValue(pKey, library::Value(pList));
}

// Fills the resource markers and the list that goes with them. Tiles known to the map come first,
// with full details; then gathering armies add plain markers for destinations no tile has covered.
// A null pMapData means the current map.
void RadarUIMap::UpdateResources(const std::shared_ptr<army::ArmySharedData>& pArmyData,
                                 const std::shared_ptr<map::MapSharedData>& pMapData) {
  if (!initialized) return;
  std::vector<std::shared_ptr<army::IResourceGatheringArmyData>> gathering;
  if (pArmyData) {
    pArmyData->GetPersonalOutgoing<army::IResourceGatheringArmyData>(
        gathering, [](const std::shared_ptr<army::IResourceGatheringArmyData>& p) { return IsValid(*p); });
  }
  auto list = std::make_shared<library::ValueList>();
  const auto mapData = pMapData ? pMapData : CurrentMap();
  std::vector<map::MapEntityPtr> tiles;
  if (mapData) mapData->GetEntities(tiles, map::MapEntityType::Resource);
  std::set<std::pair<int32_t, int32_t>> marked;
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  const auto tileData = gameData ? gameData->MapTiles() : nullptr;
  di::Container* container = library::GameContainer::Container();
  const auto colours = container != nullptr ? container->TryResolve<IGameColorDefinition>() : nullptr;
  resourceEntityFactory.Reset();
  for (const auto& entity : tiles) {
    const auto tile = std::dynamic_pointer_cast<map::IMapResourceEntity>(entity);
    // Entities of another type are skipped, and so is a second tile on a cell already taken. The
    // insert also records the cell for the gathering loop further down.
    if (!tile || !marked.insert(CellKey(tile->Location())).second) continue;
    RadarResourceEntity* marker = resourceEntityFactory.GetNext();
    // Without a marker the tile gets no list row either, since the row has to carry a reference to
    // its marker.
    if (marker == nullptr) continue;
    marker->gameData = gameData;
    // White is the default tint; it stays when the colour service or the package's colour key is
    // missing. The icon value likewise stays empty without an Icon key.
    RadarColor colour{1, 1, 1, 1};
    library::Value icon;
    if (packages) {
      const data::DisplayPackageData& package = packages->GetFromObtainable(1, tile->ResourceType());
      if (colours && package.HasKey("BackgroundColor")) colour = colours->GetTintForColorID(package.Get("BackgroundColor"));
      if (package.HasKey("Icon")) icon = library::Value(package.Get("Icon"));
    }
    std::string title;
    if (tileData) {
      if (const auto row = tileData->GetResourceTileData(tile->ResourceType(), tile->Level())) {
        title = GameText::Get(row->NameTextID.value_or(""));
      }
    }
    const std::string amount = GameText::GetSubstitution(
        "AmountAvailable", std::map<std::string, std::string>{{"{Amount}", GameText::GetAmountStringOf(tile->CurrentResourceAmount())}});
    auto entry = std::make_shared<library::ValueDictionary>();
    entry->insert_or_assign("icon", icon);
    entry->insert_or_assign("distance", library::Value(DistanceText(tile->Location())));
    entry->insert_or_assign("resourceTitle", library::Value(title));
    entry->insert_or_assign("resourceAmount", library::Value(amount));
    entry->insert_or_assign("RadarEntity", MarkerValue(marker));
    list->push_back(library::Value(entry));
    marker->SetNeutral(tile, colour);
  }
  for (const auto& march : gathering) {
    // If a tile at (5, 8) was marked above, an army gathering at (5, 8) adds nothing. Otherwise
    // the cell gets a marker without resource type, and no list row, as there is no tile to take a
    // title or amount from.
    if (!marked.insert(CellKey(march->ToLocation())).second) continue;
    if (RadarResourceEntity* marker = resourceEntityFactory.GetNext()) {
      marker->gameData = gameData;
      marker->SetNeutralNoResourceType(march->ToLocation());
    }
  }
  StoreList(RESOURCE_LIST_KEY, list);
  resourceEntityFactory.End();
}

// Same scheme as UpdateResources, for neutral army camps: one marker and one list row per cell,
// with a null pMapData replaced by the current map. Raids don't add markers of their own; they
// just decide the arrow on a camp's marker.
void RadarUIMap::UpdateRaiders(const std::shared_ptr<army::ArmySharedData>& pArmyData,
                               const std::shared_ptr<map::MapSharedData>& pMapData) {
  if (!initialized) return;
  std::vector<std::shared_ptr<army::IAttackRaiderArmyData>> raids;
  if (pArmyData) {
    pArmyData->GetPersonalOutgoing<army::IAttackRaiderArmyData>(
        raids, [](const std::shared_ptr<army::IAttackRaiderArmyData>& p) { return IsValid(*p); });
  }
  auto list = std::make_shared<library::ValueList>();
  const auto mapData = pMapData ? pMapData : CurrentMap();
  std::vector<map::MapEntityPtr> camps;
  if (mapData) mapData->GetEntities(camps, map::MapEntityType::NeutralArmyCamp);
  std::set<std::pair<int32_t, int32_t>> marked;
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  const auto tileData = gameData ? gameData->MapTiles() : nullptr;
  std::string campNameId;
  if (tileData) {
    // Read once before the loop, as the name for camps whose display package has none. Without
    // tile data it stays empty.
    if (const auto row = tileData->GetArmyCampTileData(1)) campNameId = row->NameTextID.value_or("");
  }
  const auto& icons = raiderIcons;
  raiderEntityFactory.Reset();
  for (const auto& entity : camps) {
    const auto camp = std::dynamic_pointer_cast<map::IMapNeutralArmyCampEntity>(entity);
    if (!camp || !marked.insert(CellKey(camp->Location())).second) continue;
    RadarRaiderEntity* marker = raiderEntityFactory.GetNext();
    if (marker == nullptr) continue;
    marker->gameData = gameData;
    bool arrow = false;
    for (const auto& raid : raids) {
      // Raids are matched to camps by destination cell. The first match settles the arrow, which
      // is set just when that raid is ArrivedAndHandled; a camp with no raid keeps it off.
      if (raid->ToLocation() == camp->Location()) {
        arrow = raid->JourneyStatus() == ArmyJourneyStatus::ArrivedAndHandled;
        break;
      }
    }
    marker->Set(entity, camp->NpcLevel(), arrow);
    std::string nameId = campNameId;
    // Indexing relies on Range leaving out its upper bound: with 6 icons the result has to lie
    // between 0 and 5. The draw is repeated on each refill, so a camp without its own portrait can
    // change face.
    std::string portrait = icons[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(icons.size())))];
    auto package = std::make_shared<library::ValueDictionary>();
    if (packages) {
      // Packages are looked up by the army type id written as decimal text, so type 42 is searched
      // as "42".
      const data::DisplayPackageData& found = packages->GetFromName(std::to_string(camp->ArmyTypeId()));
      // Name and portrait switch together on the one key, so a camp shows either its package's
      // pair or the fallback pair, not a mix.
      if (found.HasKey("LocCampName")) {
        nameId = found.Get("LocCampName");
        portrait = found.Get("Headshot");
      }
      // The complete package goes along with the row, so the list can use further keys without
      // changes here. A missing value becomes an empty string, and without packages the row
      // carries an empty dictionary.
      for (const auto& [key, value] : found.GetContents()) package->insert_or_assign(key, library::Value(value.value_or("")));
    }
    auto entry = std::make_shared<library::ValueDictionary>();
    entry->insert_or_assign("icon", library::Value(portrait));
    entry->insert_or_assign("distance", library::Value(DistanceText(camp->Location())));
    entry->insert_or_assign("raiderTitle", library::Value(GameText::Get(nameId)));
    entry->insert_or_assign("levelLabel", library::Value(GameText::GetSubstitution(
                                              "LEVEL_TEXT", std::map<std::string, std::string>{{"{0}", std::to_string(camp->NpcLevel())}})));
    entry->insert_or_assign("RadarEntity", MarkerValue(marker));
    entry->insert_or_assign("displayPackage", library::Value(package));
    list->push_back(library::Value(entry));
  }
  StoreList(RAIDER_LIST_KEY, list);
  raiderEntityFactory.End();
}

// The pinch delta goes to the view unscaled; constantHeightPixelScaler is applied to swipes alone.
void RadarUIMap::OnPinchChange(float pDelta) {
  if (RadarViewHandler* view = RadarView.Get()) view->UpdateZoom(pDelta);
}

// Scales the drag to the reference height before moving the view: 10 pixels on a screen 540 high
// move it as far as 20 on one 1080 high. Both axes use the height's factor, so the drag keeps its
// direction, and z is ignored.
void RadarUIMap::OnSwipeChange(engine::Vector3 pDelta) {
  if (RadarViewHandler* view = RadarView.Get()) {
    view->UpdatePosition(pDelta.x * constantHeightPixelScaler, pDelta.y * constantHeightPixelScaler);
  }
}

void RadarUIMap::UnderConstruction() const { GameUtil::OpenUnderConstructionPopup(); }

}  // namespace vyk::quillon
