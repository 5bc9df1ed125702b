/*
 * Runs a sliding panel that lists resource tiles, raider camps, other players' bases and
 * bookmarks, nearest or most useful first, and writes them as row dictionaries to a model context
 * that the views read. Awake finds the services and starts the bookmark load; its callback runs
 * Init, which subscribes to server and army messages and sets the level filters. Opening the
 * panel, a map answer while it is open, an army change or a filter change rebuilds lists from the
 * shared map data. The slide is a clock that Update moves between 0 and the tween's length, with
 * listHidden giving the direction and listMoving saying whether it runs. Map gestures stay
 * disabled from the first slide until the menu is fully out again. BuildInto makes the object tree
 * and wires its controls to the public methods.
 */
#include "screens/armies/SearchTracker.h"

#include "platform/engine/CloneRemap.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/views/StatefulObject.h"
#include "binding/context/SceneModelContext.h"
#include "binding/views/UIModelStateViews.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Toggle.h"
#include "screens/armies/SceneRows.h"
#include "screens/radar/RadarLocationRows.h"
#include "ui/game/ButtonWiring.h"
#include "core/MapPlayerSharedData.h"
#include "core/UserSharedData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/MapTileGameData.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "map/model/IMapEntity.h"
#include "map/model/MapNotifications.h"
#include "map/model/MapSharedData.h"
#include "platform/di/Container.h"
#include "social/alliance/AllianceSharedData.h"
#include "ui/windows/stack/WindowUITypes.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

using library::Value;
using map::IMapBaseEntity;
using map::IMapNeutralArmyCampEntity;
using map::IMapResourceEntity;
using map::MapEntityType;

namespace {

using PlainDelegate = library::NotifyDelegate<>;

// Keeps a service that was set beforehand, so a caller can supply its own. Without a container the
// pointer stays null, which is why the methods here test each service before using it.
template <class T>
void ResolveIfMissing(std::shared_ptr<T>& pService) {
  if (pService || library::GameContainer::Container() == nullptr) return;
  pService = library::GameContainer::Container()->TryResolve<T>();
}

// In the tween's time unit; the slide's float clock counts as having reached an end when it is
// this close to it.
constexpr float SLIDE_TOLERANCE = 1e-4F;

// Accepts a whole decimal int32 and nothing around it: "-5" gives -5, while "12a", " 5", "+5", an
// empty text or a number beyond int32 gives nullopt. The test of end against last is what rejects
// trailing characters, since from_chars by itself stops at them without an error.
std::optional<int32_t> ParseInt(const std::string& pText) {
  int32_t value = 0;
  const char* first = pText.data();
  const char* last = pText.data() + pText.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || pText.empty()) return std::nullopt;
  return value;
}

// Enough for ordering by distance without a square root, as the root keeps the order. The products
// are taken in double, so far cells do not overflow an int. Cells (3,4) and (0,0) give 25.
double SquaredDistance(library::Point2D a, library::Point2D b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

// Copies the five scene references and nothing else: services, listener flags, slide state and the
// back stack start from their defaults, so the copy registers its own listeners instead of
// believing it already has the source's.
SearchTracker::SearchTracker(const SearchTracker& pOther)
    : Cloneable(pOther),
      modelContextBase(pOther.modelContextBase),
      ListStateObject(pOther.ListStateObject),
      MenuTween(pOther.MenuTween),
      XLocationInput(pOther.XLocationInput),
      YLocationInput(pOther.YLocationInput) {
  // After the member copy the references still point at the source's objects. The fixup swaps each
  // for its counterpart in the copied tree; without it a copied panel would slide and fill the one
  // it was copied from. The token is tested first because the captured this dangles once the copy
  // is destroyed.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    modelContextBase = pMap.CopyOfAs(modelContextBase.Get());
    ListStateObject = pMap.CopyOfAs(ListStateObject.Get());
    MenuTween = pMap.CopyOfAs(MenuTween.Get());
    XLocationInput = pMap.CopyOfAs(XLocationInput.Get());
    YLocationInput = pMap.CopyOfAs(YLocationInput.Get());
  });
}

// Prepares the closed panel and starts the bookmark load. Init waits for the load's callback,
// because it writes into the loaded search record; until then Update does nothing and the three
// map lists come out empty.
void SearchTracker::Awake() {
  // Slid out until the panel is opened.
  if (UITween* menu = MenuTween.Get()) menu->SetValue(0.0F);
  ShowMenuObject(false);
  ResolveIfMissing(notificationCenter);
  ResolveIfMissing(dataCenter);
  ResolveIfMissing(gameData);
  ResolveIfMissing(windowManager);
  ResolveIfMissing(bookmarkManager);
  ResolveIfMissing(serverConnection);
  // Resolved by id, unlike the other services, to get the controller registered for the map's
  // gestures.
  if (!gestures && library::GameContainer::Container() != nullptr) {
    gestures = library::GameContainer::Container()->TryResolve<IFingerGesturesController>(WindowUIManager::MAP_GESTURES_ID);
  }
  // Which HUD is showing decides the panel's buttons.
  std::string shown = "Base";
  // Each link may be missing: no manager, no stack, no HUD window or no window data. In these
  // cases the state stays "Base"; it becomes "Map" when the top HUD window's scene is one of
  // ScenesToShowMapButtonsIn.
  IWindowUIStack* stack = windowManager ? windowManager->CurrentGameStack() : nullptr;
  const auto* top = stack ? dynamic_cast<const IWindowUI*>(stack->GetTopWindow("HUD")) : nullptr;
  const auto data = top ? top->WindowData() : nullptr;
  if (data && std::find(ScenesToShowMapButtonsIn.begin(), ScenesToShowMapButtonsIn.end(), data->WindowSceneName()) !=
                  ScenesToShowMapButtonsIn.end()) {
    shown = "Map";
  }
  if (UIModelContextBase* context = modelContextBase.Get()) context->SetValue(SHOWN_BUTTONS_STATE_KEY, Value(shown));
  // Falls back to level 1, the lowest level LowerSearchLevel allows, and becomes the starting
  // search level of the player filter in Init.
  playerLevel = PlayerVariable("PlayerLevel", 1);
  if (!bookmarkManager) return;
  // The callback may outlive the panel, so it holds a weak token and an object reference in place
  // of this, and gives up when either is gone.
  std::weak_ptr<bool> living = alive;
  engine::Ref<SearchTracker> self(this);
  bookmarkManager->LoadFromBlob([living, self] {
    SearchTracker* tracker = self.Get();
    if (living.expired() || tracker == nullptr) return;
    // Init comes first: it creates the filter entries that WriteSearchInfoToModelContext then
    // walks and publishes.
    tracker->Init();
    tracker->WriteSearchInfoToModelContext();
  });
}

// Turns a missing service or a variable that cannot be read into pDefault, so callers need no
// handling of their own. The level limits pass 0, which marks levels from 1 up as not attackable
// when the limit is unknown.
int32_t SearchTracker::PlayerVariable(std::string_view pName, int32_t pDefault) const {
  if (!gameData || !dataCenter) return pDefault;
  try {
    return static_cast<int32_t>(PlayerVariableUtil::GetValue(pName, *gameData, *dataCenter));
  } catch (const std::exception&) {
    return pDefault;
  }
}

// The first call subscribes, reads the limits and sets the filters; a later call just puts the
// panel back to closed, so listeners are not registered twice and the player's filter choices are
// kept.
void SearchTracker::Init() {
  if (isInitialized) {
    ResetSlide();
    return;
  }
  if (serverConnection && !serverListening) {
    serverListening = true;
    serverConnection->RegisterMessageListener<network::servermessages::MapForViewNetResponse>(
        network::IQuillonServerConnection::ListenerCallback<network::servermessages::MapForViewNetResponse>::From(
            this, &SearchTracker::OnMapForView));
  }
  // armyCenter remembers the data centre that took the registration, so OnDestroy unregisters from
  // that same one; a non-null value also means that the registration was made.
  if (dataCenter && !armyCenter) {
    armyCenter = dataCenter;
    armyCenter->RegisterOnDataChanged<army::ArmySharedData>(
        army::ArmySharedData::KEY,
        library::DataContainer<army::ArmySharedData>::Callback::From(this, &SearchTracker::OnArmiesChanged));
  }
  // Read once and used as the upper bound of the slide clock in Update. Without a tween it is 0,
  // so a slide ends on the next update.
  menuSlideTimeLength = MenuTween ? MenuTween->GetLength() : 0.0F;
  menuStateStack.clear();
  maxRaiderLevel = PlayerVariable("RaiderCampLevelLimit", 0);
  maxResourceLevel = PlayerVariable("ResourceNodeLevelLimit", 0);
  // Replaces the filter settings that came with the loaded record: the three filters start off,
  // each at the highest level that suits the player. Indexing creates an entry that the record
  // lacks. The bookmarks in the record are left alone.
  if (auto* record = bookmarkManager ? bookmarkManager->SearchTrackerData() : nullptr) {
    for (const char* key : {BookmarkManager::RESOURCE_SEARCH_KEY, BookmarkManager::RAIDER_SEARCH_KEY, BookmarkManager::PLAYER_SEARCH_KEY}) {
      record->searchFilters[key].filterOn = false;
    }
    record->searchFilters[BookmarkManager::RESOURCE_SEARCH_KEY].searchLevel = maxResourceLevel;
    record->searchFilters[BookmarkManager::RAIDER_SEARCH_KEY].searchLevel = maxRaiderLevel;
    record->searchFilters[BookmarkManager::PLAYER_SEARCH_KEY].searchLevel = playerLevel;
  }
  isInitialized = true;
  ResetSlide();
}

// Jumps to the closed state without a slide. Clock, tween value, flags and gestures are set
// together because Update relies on them agreeing: a clock left at the open end, for instance,
// would make the next opening appear without a slide.
void SearchTracker::ResetSlide() {
  if (UITween* menu = MenuTween.Get()) menu->SetValue(0.0F);
  ShowMenuObject(false);
  menuSlideTime = 0;
  listHidden = true;
  listMoving = false;
  SetGestures(false);
}

// Slid out and still, the menu is switched off: its controls take no tap and no press while
// they are off the screen.
void SearchTracker::ShowMenuObject(bool pShown) {
  UITween* menu = MenuTween.Get();
  // The comparison avoids switching an object to the state it already has.
  if (menu != nullptr && menu->gameObject()->activeSelf() != pShown) menu->gameObject()->SetActive(pShown);
}

// Acts on a change alone, so that each Disable is matched by one Enable. Opening and then closing
// the panel both ask for disabled, which makes one Disable; the end of the closing slide makes the
// one Enable.
void SearchTracker::SetGestures(bool pDisabled) {
  if (gestureIsDisabled == pDisabled) return;
  gestureIsDisabled = pDisabled;
  if (!gestures) return;
  if (pDisabled) {
    gestures->Disable(DISABLE_REASON);
  } else {
    gestures->Enable(DISABLE_REASON);
  }
}

void SearchTracker::OnEnable() { ListenNotifications(true); }
void SearchTracker::OnDisable() {
  ListenNotifications(false);
  // A panel hidden while open (the HUD switches its object off) slides back and gives the map its
  // gestures back: nothing would run the closing slide while it is off.
  if (isInitialized) ResetSlide();
}

// Removes any earlier registration before adding, so enabling twice does not deliver a
// notification twice. The delegates are built from the same object and method each time, which
// lets the removal match the earlier addition.
void SearchTracker::ListenNotifications(bool pOn) {
  const auto add = library::NotifyDelegate<library::Point2D, std::string>::From(this, &SearchTracker::AddBookmark);
  const auto remove = library::NotifyDelegate<library::Point2D>::From(this, &SearchTracker::DeleteBookmark);
  const auto hide = PlainDelegate::From(this, &SearchTracker::HideMenu);
  // Removal goes to the bus that took the listeners, even if notificationCenter has been set to
  // another one since.
  if (listenedBus) {
    listenedBus->RemoveListener(map::MapNotifications::ADD_BOOKMARK, add);
    listenedBus->RemoveListener(map::MapNotifications::DELETE_BOOKMARK, remove);
    listenedBus->RemoveListener(PlayerTaskNotifications::ON_QUESTTRACKER_OPENED, hide);
    listenedBus->RemoveListener(TrackerNotifications::ON_WARTRACKER_OPENED, hide);
    listenedBus.reset();
  }
  if (!pOn || !notificationCenter) return;
  listenedBus = notificationCenter;
  listenedBus->AddListener(map::MapNotifications::ADD_BOOKMARK, add);
  listenedBus->AddListener(map::MapNotifications::DELETE_BOOKMARK, remove);
  listenedBus->AddListener(PlayerTaskNotifications::ON_QUESTTRACKER_OPENED, hide);
  listenedBus->AddListener(TrackerNotifications::ON_WARTRACKER_OPENED, hide);
}

void SearchTracker::OnDestroy() {
  *alive = false;
  // A panel destroyed while open would otherwise leave the map without its gestures, since no
  // closing slide runs any more.
  SetGestures(false);
  // Mirrors the registration in Init with the same method pair; the listeners hold a plain pointer
  // to this object and must not outlast it.
  if (serverConnection && serverListening) {
    serverConnection->UnregisterMessageListener<network::servermessages::MapForViewNetResponse>(
        network::IQuillonServerConnection::ListenerCallback<network::servermessages::MapForViewNetResponse>::From(
            this, &SearchTracker::OnMapForView));
    serverListening = false;
  }
  if (armyCenter) {
    try {
      armyCenter->UnregisterOnDataChanged<army::ArmySharedData>(
          army::ArmySharedData::KEY,
          library::DataContainer<army::ArmySharedData>::Callback::From(this, &SearchTracker::OnArmiesChanged));
    } catch (const std::logic_error&) {
      // The data centre went first.
    }
    armyCenter.reset();
  }
}

// Advances the slide by the frame's time, up when opening and down when closing. With a length of
// 0.3 and frames of 0.1, closing goes 0.3, 0.2, 0.1, 0 and stops. A slide reversed halfway goes on
// from where it stands, because both directions share one clock.
void SearchTracker::Update() {
  if (!isInitialized || !listMoving) return;
  const float delta = library::Time::Default().DeltaTime();
  menuSlideTime += listHidden ? -delta : delta;
  // Clamping first means a long frame lands exactly on an end instead of overshooting it, so the
  // end tests below hold.
  menuSlideTime = std::clamp(menuSlideTime, 0.0F, menuSlideTimeLength);
  if (UITween* menu = MenuTween.Get()) menu->SetValue(menuSlideTime);
  // Just the closed end hides the menu and gives the gestures back. At the open end the menu stays
  // active and the gestures stay disabled, as the player is now using the panel.
  if (listHidden && std::abs(menuSlideTime) <= SLIDE_TOLERANCE) {
    listMoving = false;
    ShowMenuObject(false);
    SetGestures(false);
  } else if (!listHidden && std::abs(menuSlideTime - menuSlideTimeLength) <= SLIDE_TOLERANCE) {
    listMoving = false;
  }
}

// Reverses the panel's direction, also in mid-slide. The slide itself is done by Update.
void SearchTracker::TriggerMenuSlideTween() {
  if (listHidden) {
    // The menu is switched off while closed, so it has to be active before the slide for the
    // player to see it move.
    ShowMenuObject(true);
    if (notificationCenter) notificationCenter->Notify(TrackerNotifications::ON_SEARCHTRACKER_OPENED);
    // Fills the lists before the first frame of the slide. They may be stale, because map answers
    // are ignored while the panel is hidden.
    PopulateSearchLists();
    listHidden = false;
    listMoving = true;
  } else {
    listHidden = true;
    listMoving = true;
  }
  // Applies to closing too: the gestures stay disabled while the menu is still moving, and Update
  // enables them when it is out.
  SetGestures(true);
}

// Closed, the panel opens on either toggle value. Open, it closes on true and ignores false.
void SearchTracker::TriggerMenuSlideTweenIfToggleIsOff(bool pToggle) {
  if (listHidden || !pToggle) TriggerMenuSlideTween();
}

// Ignores a press while the closing slide still runs, so the panel has to be fully out before this
// opens it again.
void SearchTracker::TriggerMenuSlideTweenIfHidden() {
  if (listHidden && !listMoving) TriggerMenuSlideTween();
}

// Starts the closing slide if the panel is open or opening. Gestures are not touched here; Update
// enables them at the end of the slide.
void SearchTracker::HideMenu() {
  if (listHidden) return;
  listHidden = true;
  listMoving = true;
}

// A tab starts a fresh path, so the back button does not return to a list shown before the tab was
// chosen.
void SearchTracker::OnTabSelected(const std::string& pListState) {
  menuStateStack.clear();
  ShowMenuList(pListState);
}

// Sets the look directly and also writes the name to the context, so that views bound to
// LIST_STATE_KEY follow the same list.
void SearchTracker::ShowMenuList(const std::string& pListState) {
  if (StatefulObject* states = ListStateObject.Get()) states->SetState(pListState, false);
  if (UIModelContextBase* context = modelContextBase.Get()) context->SetValue(LIST_STATE_KEY, Value(pListState));
}

void SearchTracker::PushMenuState() {
  if (StatefulObject* states = ListStateObject.Get()) menuStateStack.push_back(states->CurrentStateName());
}

// Returns to the list that was showing at the last push; with nothing pushed the current list
// stays. From the resource list, the bookmarks button and then back shows the resource list again.
void SearchTracker::PopMenuState() {
  if (menuStateStack.empty()) return;
  const std::string top = menuStateStack.back();
  ShowMenuList(top);
  menuStateStack.pop_back();
}

// Publishes each filter as a dictionary under its category key, which the labels read by path,
// such as the category followed by "/searchLevel". Call it after a change to a filter, since the
// context holds copies of the values.
void SearchTracker::WriteSearchInfoToModelContext() {
  UIModelContextBase* context = modelContextBase.Get();
  auto* record = bookmarkManager ? bookmarkManager->SearchTrackerData() : nullptr;
  if (context == nullptr || record == nullptr) return;
  for (const auto& [key, filter] : record->searchFilters) {
    // Raider camps and resources are bound by the player's own limits, other categories by the
    // content's maximum level. With a limit of 6, a search level of 6 is attackable and 7 is not.
    int32_t limit = maxLevel;
    if (key == BookmarkManager::RAIDER_SEARCH_KEY) limit = PlayerVariable("RaiderCampLevelLimit", 0);
    if (key == BookmarkManager::RESOURCE_SEARCH_KEY) limit = PlayerVariable("ResourceNodeLevelLimit", 0);
    auto state = std::make_shared<library::ValueDictionary>();
    state->insert_or_assign("searchLevel", Value(filter.searchLevel));
    state->insert_or_assign("filterOn", Value(filter.filterOn));
    state->insert_or_assign("searchLevelIsAttackable", Value(limit >= filter.searchLevel));
    context->SetValue(key, Value(state));
  }
}

// Straight-line distance in cells from the player's base: a base at (0,0) and a cell at (3,4) give
// 5 before formatting. It uses baseLocation as PopulateSearchLists last set it.
std::string SearchTracker::DistanceText(library::Point2D pCell) const {
  return GameText::GetAmountStringOf(static_cast<double>(static_cast<float>(std::sqrt(SquaredDistance(pCell, baseLocation)))));
}

void SearchTracker::WriteList(const std::string& pKey, const library::ValueListPtr& pList) {
  if (UIModelContextBase* context = modelContextBase.Get()) context->SetValue(pKey, Value(pList));
}

// Refreshes the shared inputs and then the four lists. The base location has to come first,
// because both the sorting and the distance texts use it; without a known base it is (0,0).
void SearchTracker::PopulateSearchLists() {
  baseLocation = {0, 0};
  const auto player = dataCenter ? dataCenter->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY) : nullptr;
  if (player && player->GetPlayerBaseLocation()) baseLocation = player->GetPlayerBaseLocation()->Cell();
  const auto variables = gameData ? gameData->GameVariables() : nullptr;
  if (variables) {
    try {
      maxLevel = variables->GetContentMaximumLevel();
      // Cleared on success, so a run of failures is logged once and a failure after a good read is
      // logged again.
      maxLevelMissingLogged = false;
    } catch (const std::exception& failure) {
      // Without a readable "contentMaximumLevel" the search levels keep the last limit known (none
      // before the first); the lists are still rebuilt.
      if (!maxLevelMissingLogged) Debug::LogError("UI", fmt::format("Search tracker: {}", failure.what()));
      maxLevelMissingLogged = true;
    }
  }
  UpdateResources();
  UpdateRaiders();
  UpdateBookmarks();
  UpdatePlayers();
}

// Collects the resource tiles, sorts them, then filters them and drops duplicates while building
// rows. Without map data, or before Init has run, it writes an empty list.
void SearchTracker::UpdateResources() {
  maxResourceLevel = PlayerVariable("ResourceNodeLevelLimit", 0);
  auto list = std::make_shared<library::ValueList>();
  const auto mapData = dataCenter ? dataCenter->GetData<map::MapSharedData>(map::MapSharedData::KEY) : nullptr;
  auto* record = isInitialized && bookmarkManager ? bookmarkManager->SearchTrackerData() : nullptr;
  if (mapData && record != nullptr) {
    std::vector<map::MapEntityPtr> entities;
    mapData->GetEntities(entities, MapEntityType::Resource);
    std::vector<std::shared_ptr<IMapResourceEntity>> tiles;
    for (const auto& entity : entities) {
      if (auto tile = std::dynamic_pointer_cast<IMapResourceEntity>(entity)) tiles.push_back(tile);
    }
    const int32_t limit = maxResourceLevel;
    const library::Point2D base = baseLocation;
    // Attackable tiles come first, then higher levels, then nearer ones. With a limit of 5, levels
    // 3, 5, 6 and 7 are listed as 5, 3, 7, 6. Tiles equal in all three respects keep the order in
    // which the map gave them.
    std::stable_sort(tiles.begin(), tiles.end(), [limit, base](const auto& a, const auto& b) {
      const bool aOk = a->Level() <= limit;
      const bool bOk = b->Level() <= limit;
      if (aOk != bOk) return aOk;
      if (a->Level() != b->Level()) return a->Level() > b->Level();
      return SquaredDistance(a->Location(), base) < SquaredDistance(b->Location(), base);
    });
    const auto& filter = record->searchFilters[BookmarkManager::RESOURCE_SEARCH_KEY];
    const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
    const auto tileData = gameData ? gameData->MapTiles() : nullptr;
    std::vector<library::Point2D> taken;
    for (const auto& tile : tiles) {
      // The filter asks for exactly the search level, not that level and below.
      if (filter.filterOn && tile->Level() != filter.searchLevel) continue;
      // One row per cell. As the tiles are already sorted, the best-ranked one of a shared cell is
      // kept.
      if (std::find(taken.begin(), taken.end(), tile->Location()) != taken.end()) continue;
      taken.push_back(tile->Location());
      // The display package supplies the row's icon, so a resource without one gets no row.
      if (!packages) continue;
      const auto& package = packages->GetFromObtainable(1, tile->ResourceType());
      if (package.contents.empty()) continue;
      auto row = std::make_shared<library::ValueDictionary>();
      row->insert_or_assign("icon", Value(package.Get("Icon")));
      row->insert_or_assign("distance", Value(DistanceText(tile->Location())));
      const auto name = tileData ? tileData->GetResourceTileData(tile->ResourceType(), tile->Level()) : nullptr;
      row->insert_or_assign("resourceTitle", Value(GameText::Get(name && name->NameTextID ? *name->NameTextID : std::string())));
      row->insert_or_assign("playerCanAttack", Value(tile->Level() <= maxResourceLevel));
      row->insert_or_assign("level", Value(tile->Level()));
      row->insert_or_assign("resourceAmount", Value(tile->CurrentResourceAmount()));
      row->insert_or_assign("location", Value::Box(tile->Location()));
      list->push_back(Value(row));
    }
  }
  // Written even when empty, so that rows of an earlier map view do not linger.
  WriteList("resourceList", list);
}

// Works like UpdateResources, with the camp's level and the player's raider limit. It differs in
// that a camp without display data still gets a row.
void SearchTracker::UpdateRaiders() {
  maxRaiderLevel = PlayerVariable("RaiderCampLevelLimit", 0);
  auto list = std::make_shared<library::ValueList>();
  const auto mapData = dataCenter ? dataCenter->GetData<map::MapSharedData>(map::MapSharedData::KEY) : nullptr;
  auto* record = isInitialized && bookmarkManager ? bookmarkManager->SearchTrackerData() : nullptr;
  if (mapData && record != nullptr) {
    std::vector<map::MapEntityPtr> entities;
    mapData->GetEntities(entities, MapEntityType::NeutralArmyCamp);
    std::vector<std::shared_ptr<IMapNeutralArmyCampEntity>> camps;
    for (const auto& entity : entities) {
      if (auto camp = std::dynamic_pointer_cast<IMapNeutralArmyCampEntity>(entity)) camps.push_back(camp);
    }
    const int32_t limit = maxRaiderLevel;
    const library::Point2D base = baseLocation;
    // The same order as for resources: attackable, then higher level, then nearer. With a limit of
    // 4, levels 2, 4 and 5 are listed as 4, 2, 5.
    std::stable_sort(camps.begin(), camps.end(), [limit, base](const auto& a, const auto& b) {
      const bool aOk = a->NpcLevel() <= limit;
      const bool bOk = b->NpcLevel() <= limit;
      if (aOk != bOk) return aOk;
      if (a->NpcLevel() != b->NpcLevel()) return a->NpcLevel() > b->NpcLevel();
      return SquaredDistance(a->Location(), base) < SquaredDistance(b->Location(), base);
    });
    const auto& filter = record->searchFilters[BookmarkManager::RAIDER_SEARCH_KEY];
    const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
    std::vector<library::Point2D> taken;
    for (const auto& camp : camps) {
      if (filter.filterOn && camp->NpcLevel() != filter.searchLevel) continue;
      if (std::find(taken.begin(), taken.end(), camp->Location()) != taken.end()) continue;
      taken.push_back(camp->Location());
      auto row = std::make_shared<library::ValueDictionary>();
      row->insert_or_assign("distance", Value(DistanceText(camp->Location())));
      row->insert_or_assign("level", Value(camp->NpcLevel()));
      row->insert_or_assign("playerCanAttack", Value(camp->NpcLevel() <= maxRaiderLevel));
      row->insert_or_assign("location", Value::Box(camp->Location()));
      // Scales a health given in hundredths to a fraction: 75 becomes 0.75.
      row->insert_or_assign("healthFullness", Value(camp->Health() * 0.01F));
      row->insert_or_assign("locationString", Value(camp->Location().ToString()));
      if (packages) {
        // Camp packages are looked up by the army type's number as text, so type 12 is looked up
        // as "12".
        const auto& package = packages->GetFromName(std::to_string(camp->ArmyTypeId()));
        row->insert_or_assign("displayPackage", package.ContentsView());
        std::string text;
        // Title and icon are written just when the package names them; otherwise the row lacks the
        // key, which a view can tell apart from an empty value.
        if (package.TryGet("LocCampName", text)) row->insert_or_assign("raiderTitle", Value(GameText::Get(text)));
        if (package.TryGet("Headshot", text)) row->insert_or_assign("icon", Value(text));
      }
      list->push_back(Value(row));
    }
  }
  WriteList("raiderList", list);
}

// Lists other players' bases, nearest first. Levels do not affect the order here, and the player's
// own base and those of the same alliance are left out.
void SearchTracker::UpdatePlayers() {
  auto list = std::make_shared<library::ValueList>();
  const auto mapData = dataCenter ? dataCenter->GetData<map::MapSharedData>(map::MapSharedData::KEY) : nullptr;
  auto* record = isInitialized && bookmarkManager ? bookmarkManager->SearchTrackerData() : nullptr;
  if (mapData && record != nullptr) {
    std::vector<map::MapEntityPtr> entities;
    mapData->GetEntities(entities, MapEntityType::PlayerBase);
    std::vector<std::shared_ptr<IMapBaseEntity>> bases;
    for (const auto& entity : entities) {
      if (auto base = std::dynamic_pointer_cast<IMapBaseEntity>(entity)) bases.push_back(base);
    }
    const library::Point2D home = baseLocation;
    std::stable_sort(bases.begin(), bases.end(), [home](const auto& a, const auto& b) {
      return SquaredDistance(a->Location(), home) < SquaredDistance(b->Location(), home);
    });
    // dataCenter needs no test here, because mapData could not have been obtained without it.
    const auto users = dataCenter->GetData<UserSharedData>(UserSharedData::KEY);
    const auto user = users ? users->CurrentUserInfo() : nullptr;
    const int64_t self = user ? user->Id() : 0;
    const auto alliance = dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY);
    const int64_t myAlliance = alliance ? alliance->MyAllianceId() : 0;
    const auto& filter = record->searchFilters[BookmarkManager::PLAYER_SEARCH_KEY];
    std::vector<library::Point2D> taken;
    for (const auto& base : bases) {
      if (filter.filterOn && base->BaseLevel() != filter.searchLevel) continue;
      const auto theirs = base->AllianceDisplayData();
      // An alliance id of 0 stands for none on both sides. Without the test for a positive id, a
      // player outside an alliance would lose the bases of others who have none either.
      if (theirs && theirs->Id() > 0 && theirs->Id() == myAlliance) continue;
      if (base->PlayerId() == self) continue;
      if (std::find(taken.begin(), taken.end(), base->Location()) != taken.end()) continue;
      taken.push_back(base->Location());
      auto row = std::make_shared<library::ValueDictionary>();
      row->insert_or_assign("distance", Value(DistanceText(base->Location())));
      row->insert_or_assign("level", Value(base->BaseLevel()));
      row->insert_or_assign("location", Value::Box(base->Location()));
      row->insert_or_assign("playerId", Value(base->PlayerId()));
      list->push_back(Value(row));
    }
  }
  WriteList("playerList", list);
}

// Keeps the record's own order and applies no level filter. The distances are measured from the
// last known base location.
void SearchTracker::UpdateBookmarks() {
  auto list = std::make_shared<library::ValueList>();
  auto* record = bookmarkManager ? bookmarkManager->SearchTrackerData() : nullptr;
  if (record != nullptr) {
    for (const auto& bookmark : record->bookmarks) {
      auto row = std::make_shared<library::ValueDictionary>();
      row->insert_or_assign("distance", Value(DistanceText(bookmark.location)));
      row->insert_or_assign("title", Value(bookmark.title));
      row->insert_or_assign("type", Value(bookmark.type));
      row->insert_or_assign("level", Value(bookmark.level));
      row->insert_or_assign("location", Value::Box(bookmark.location));
      row->insert_or_assign("locationString", Value(bookmark.location.ToString()));
      list->push_back(Value(row));
    }
  }
  WriteList("bookmarkList", list);
  // This list gets no rows here; writing it empty gives its key a defined value.
  WriteList("rescueMercList", std::make_shared<library::ValueList>());
}

// Rebuilds the one list a filter acts on; a category with no list of its own changes nothing.
void SearchTracker::RebuildCategory(const std::string& pCategory) {
  if (pCategory == BookmarkManager::RAIDER_SEARCH_KEY) UpdateRaiders();
  if (pCategory == BookmarkManager::RESOURCE_SEARCH_KEY) UpdateResources();
  if (pCategory == BookmarkManager::PLAYER_SEARCH_KEY) UpdatePlayers();
}

// Raises the level up to the content's maximum, not the player's own limit, so a player can search
// for targets that are still too strong; the published state then says the level is not
// attackable.
void SearchTracker::RaiseSearchLevel(const std::string& pCategory) {
  auto* record = bookmarkManager ? bookmarkManager->SearchTrackerData() : nullptr;
  if (record == nullptr) return;
  auto& filter = record->searchFilters[pCategory];
  // Widened to 64 bits so that adding 1 cannot overflow. At a maximum of 30, level 29 goes to 30
  // and level 30 stays.
  if (static_cast<int64_t>(filter.searchLevel) + 1 > maxLevel) return;
  ++filter.searchLevel;
  // With the filter off the rows do not depend on the search level, so just the shown level and
  // the saved record change.
  if (filter.filterOn) RebuildCategory(pCategory);
  WriteSearchInfoToModelContext();
  bookmarkManager->SaveToBlob();
}

void SearchTracker::LowerSearchLevel(const std::string& pCategory) {
  auto* record = bookmarkManager ? bookmarkManager->SearchTrackerData() : nullptr;
  if (record == nullptr) return;
  auto& filter = record->searchFilters[pCategory];
  // Level 1 is the floor: 2 goes to 1, and 1 stays.
  if (filter.searchLevel - 1 < 1) return;
  --filter.searchLevel;
  if (filter.filterOn) RebuildCategory(pCategory);
  WriteSearchInfoToModelContext();
  bookmarkManager->SaveToBlob();
}

void SearchTracker::ToggleSearchByLevel(const std::string& pCategory) {
  auto* record = bookmarkManager ? bookmarkManager->SearchTrackerData() : nullptr;
  if (record == nullptr) return;
  auto& filter = record->searchFilters[pCategory];
  filter.filterOn = !filter.filterOn;
  // Rebuilds in both cases, unlike the level buttons: switching on removes rows and switching off
  // brings them back.
  RebuildCategory(pCategory);
  WriteSearchInfoToModelContext();
  bookmarkManager->SaveToBlob();
}

// Needs two readable numbers; otherwise the fields keep their text and the camera stays. Numbers
// off the map are pulled to its edge and written back, so the fields show the cell the camera goes
// to: -5 becomes 0, and MAP_SIZE becomes MAP_SIZE - 1.
void SearchTracker::OnGoToLocationClicked() {
  engine::InputField* xInput = XLocationInput.Get();
  engine::InputField* yInput = YLocationInput.Get();
  if (xInput == nullptr || yInput == nullptr) return;
  const auto x = ParseInt(xInput->text());
  const auto y = ParseInt(yInput->text());
  if (!x || !y) return;
  const int32_t cx = std::clamp(*x, 0, MAP_SIZE - 1);
  const int32_t cy = std::clamp(*y, 0, MAP_SIZE - 1);
  xInput->SetText(std::to_string(cx));
  yInput->SetText(std::to_string(cy));
  if (notificationCenter) notificationCenter->Notify(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL, library::Point2D{cx, cy});
}

void SearchTracker::AddBookmark(library::Point2D pCell, std::string pTitle) {
  // The list is rebuilt only when the manager reports that it added the bookmark.
  if (bookmarkManager && bookmarkManager->AddBookmark(pCell, pTitle)) UpdateBookmarks();
}

void SearchTracker::DeleteBookmark(library::Point2D pCell) {
  if (bookmarkManager && bookmarkManager->DeleteBookmark(pCell)) UpdateBookmarks();
}

void SearchTracker::OnMapForView(const std::shared_ptr<network::servermessages::MapForViewNetResponse>&) {
  // A closed panel skips the work, because opening it fills the lists anyway.
  if (!listHidden) PopulateSearchLists();
}

// The level limits are read again during this rebuild, while the base location stays as
// PopulateSearchLists last set it.
void SearchTracker::OnArmiesChanged(const std::shared_ptr<army::ArmySharedData>&) {
  UpdateResources();
  UpdateRaiders();
  UpdatePlayers();
  UpdateBookmarks();
}

// --- the panel's scene ------------------------------------------------------------------------

namespace {

// Adds a named child button. The action gets the panel as an argument and should not capture
// pTracker, so that in a copied panel it can act on the copy.
template <class F>
void Control(engine::GameObject* pParent, const char* pName, SearchTracker* pTracker, F pAction) {
  buttonwiring::AddButton(scenerows::Child(pParent, pName))->onClick.AddPersistentListener(pTracker, std::move(pAction));
}

// The first pair is the default state, so the order in which callers list their states decides
// what shows before a state is set.
StatefulObject* States(engine::GameObject* pObject, const std::vector<std::pair<std::string, engine::GameObject*>>& pStates) {
  auto* states = pObject->AddComponent<StatefulObject>();
  for (const auto& [name, target] : pStates) states->stateEntries.push_back({name, engine::Ref<engine::GameObject>(target)});
  if (!pStates.empty()) states->defaultStateName = pStates.front().first;
  return states;
}

// One list state: its rows (each with the icon named under pIconKey, when given) and, with a
// category, the category's level filter.
engine::GameObject* ListState(engine::GameObject* pLists, const char* pName, const char* pKey,
                              std::initializer_list<const char*> pLines, const std::string& pCategory,
                              SearchTracker* pTracker, const char* pIconKey = nullptr) {
  engine::GameObject* state = scenerows::Child(pLists, pName);
  RadarLocationRows::Build(scenerows::Child(state, SearchTracker::ROWS), pKey, pLines, pCategory.empty(), pIconKey);
  // A list without a category, such as the bookmarks, has no level filter and so gets none of the
  // controls below.
  if (pCategory.empty()) return state;
  // The category is captured by value, since the button outlives this call and its parameters.
  Control(state, SearchTracker::LEVEL_UP_BUTTON, pTracker, [pCategory](SearchTracker& pPanel) { pPanel.RaiseSearchLevel(pCategory); });
  Control(state, SearchTracker::LEVEL_DOWN_BUTTON, pTracker, [pCategory](SearchTracker& pPanel) { pPanel.LowerSearchLevel(pCategory); });
  Control(state, SearchTracker::FILTER_TOGGLE, pTracker, [pCategory](SearchTracker& pPanel) { pPanel.ToggleSearchByLevel(pCategory); });
  static const std::string levelSuffix = "/searchLevel";
  static const std::string filterSuffix = "/filterOn";
  // The key is composed at run time, so it is set after AddLabel; it has to match the path that
  // WriteSearchInfoToModelContext publishes.
  scenerows::AddLabel(state, SearchTracker::SEARCH_LEVEL_LABEL, "")->Key = pCategory + levelSuffix;
  scenerows::AddMark(state, SearchTracker::FILTER_ON_MARK, "")->Key = pCategory + filterSuffix;
  return state;
}

}  // namespace

// Builds the whole panel under pPanel and returns its tracker. The tracker is added first because
// the controls below are bound to it.
SearchTracker* SearchTracker::BuildInto(engine::GameObject* pPanel, UIModelContextBase* pContext) {
  auto* tracker = pPanel->AddComponent<SearchTracker>();
  tracker->modelContextBase = pContext;
  // The open buttons: the map's or the base's, by the HUD the panel sits on.
  engine::GameObject* buttons = scenerows::Child(pPanel, OPEN_BUTTONS);
  std::vector<std::pair<std::string, engine::GameObject*>> buttonStates;
  // These names double as the states that Awake writes under SHOWN_BUTTONS_STATE_KEY, so the two
  // places have to agree.
  for (const char* state : {"Base", "Map"}) {
    engine::GameObject* group = scenerows::Child(buttons, (std::string(state) + "Buttons").c_str());
    Control(group, OPEN_BUTTON, tracker, [](SearchTracker& pPanel) { pPanel.TriggerMenuSlideTweenIfHidden(); });
    scenerows::Child(group, OPEN_SWITCH)->AddComponent<engine::Toggle>()->onValueChanged.AddPersistentListener(
        tracker, [](SearchTracker& pPanel, bool pOn) { pPanel.TriggerMenuSlideTweenIfToggleIsOff(pOn); });
    buttonStates.emplace_back(state, group);
  }
  auto* shown = buttons->AddComponent<UIModelStateView>();
  shown->Key = SHOWN_BUTTONS_STATE_KEY;
  shown->StateComponent = States(buttons, buttonStates);
  // Toggles unconditionally and can therefore reverse a slide in progress, unlike the open button,
  // which waits for the panel to be closed and still.
  Control(pPanel, SLIDE_TOGGLE, tracker, [](SearchTracker& pPanel) { pPanel.TriggerMenuSlideTween(); });
  // The menu the tween slides in.
  engine::GameObject* menu = scenerows::Child(pPanel, MENU);
  auto* tween = menu->AddComponent<UITween>();
  // The tween's value 0 is the closed place, 700 to the side, and its end is the open place at 0.
  // ResetSlide and Update rely on this direction.
  MoveRectTransform slide;
  slide.Target = dynamic_cast<engine::RectTransform*>(menu->transform());
  slide.StartValue = {700, 0};
  slide.EndValue = {0, 0};
  slide.TransitionTime = 0.3F;
  tween->MoveRectTransformOperations.push_back(slide);
  // The template keeps the menu where it shows, so that the window cache lays the menu's controls
  // out where a player sees them slid in; a panel slides it out when it wakes.
  if (slide.Target != nullptr) slide.Target->SetAnchoredPosition(slide.EndValue);
  tracker->MenuTween = tween;
  engine::GameObject* lists = scenerows::Child(menu, LISTS);
  // The order matters: the first entry, the resource list, is the default list, and the tabs are
  // made in the same order.
  const std::vector<std::pair<std::string, engine::GameObject*>> states = {
      // A resource's row shows the resource's icon, a camp's row its package's head shot (when it names one).
      {RESOURCE_LIST, ListState(lists, RESOURCE_LIST, "resourceList", {"resourceTitle", "level", "resourceAmount", "distance"},
                                BookmarkManager::RESOURCE_SEARCH_KEY, tracker, "icon")},
      {RAIDER_LIST, ListState(lists, RAIDER_LIST, "raiderList", {"raiderTitle", "level", "locationString", "distance"},
                              BookmarkManager::RAIDER_SEARCH_KEY, tracker, "icon")},
      {PLAYER_LIST, ListState(lists, PLAYER_LIST, "playerList", {"level", "distance"}, BookmarkManager::PLAYER_SEARCH_KEY, tracker)},
      {BOOKMARK_LIST, ListState(lists, BOOKMARK_LIST, "bookmarkList", {"title", "locationString", "distance"}, "", tracker)},
  };
  tracker->ListStateObject = States(lists, states);
  engine::GameObject* tabs = scenerows::Child(menu, TABS);
  for (const auto& [name, object] : states) {
    // The name is copied into the action because the vector of states is gone when this function
    // returns.
    Control(tabs, (name + "Tab").c_str(), tracker, [state = name](SearchTracker& pPanel) { pPanel.OnTabSelected(state); });
  }
  Control(menu, BACK_BUTTON, tracker, [](SearchTracker& pPanel) { pPanel.PopMenuState(); });
  Control(menu, BOOKMARKS_BUTTON, tracker, [](SearchTracker& pPanel) {
    // The push has to come before the switch, as it records the list showing at that moment;
    // afterwards it would record the bookmark list itself.
    pPanel.PushMenuState();
    pPanel.ShowMenuList(BOOKMARK_LIST);
  });
  return tracker;
}

}  // namespace vyk::quillon
