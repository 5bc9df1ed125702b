/*
 * Builds and runs the realm overview window: a zoomable picture with markers for the player's
 * base, the central wonder, relic cities and allies. BuildTemplate lays out the object tree and
 * ties its views to model keys; SelfInject then resolves the services, and Setup writes the values
 * those keys name. Setup also subscribes to pinches, taps and alliance changes, and Unsubscribe
 * undoes this for Setup, TearDown and the destructor alike. A tap leaves its cell in
 * markedLocation, which GoToMarkedMapPosition later sends on. The realm id has to be read before
 * the relic city lists are built from it.
 */
#include "screens/map/TerritoryMapUI.h"

#include "platform/engine/Button.h"

#include <string_view>
#include <utility>

#include "binding/lists/UICollectionModelView.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelPositionViews.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "screens/map/UIModelRelicCitiesView.h"
#include "screens/armies/RealmBackpack.h"
#include "screens/armies/RelicCityBackpack.h"
#include "screens/armies/SceneRows.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/input/GestureSafeClicker.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "assets/input/IFingerGesturesController.h"
#include "assets/input/PinchGesture.h"
#include "binding/context/SceneModelContext.h"
#include "core/MapPlayerSharedData.h"
#include "core/TextMarkup.h"
#include "core/UserSharedData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/RelicCityGameData.h"
#include "data/text/GameText.h"
#include "map/armies/IRelicCityManager.h"
#include "map/model/IMapManager.h"
#include "map/model/MapNotifications.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedData.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/input/AshButton.h"

namespace vyk::quillon {

namespace {
using AllianceCallback = library::DataContainer<AllianceSharedData>::Callback;

// pParent is dereferenced without a test, so it must not be null. The new object is already in the
// tree when it is returned; components are added afterwards.
engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

library::Value PositionValue(engine::Vector3 pPosition) { return library::Value::Box(pPosition); }
}  // namespace

// Takes over the template settings alone. Services, subscriptions, the realm, the scale and the
// marked cell start at their defaults, because a copy resolves and subscribes for itself in
// SelfInject and Setup.
TerritoryMapUI::TerritoryMapUI(const TerritoryMapUI& pOther)
    : Cloneable(pOther),
      context(pOther.context),
      myBaseContext(pOther.myBaseContext),
      centralWonderContext(pOther.centralWonderContext),
      TerritoryCoordMap(pOther.TerritoryCoordMap),
      MapRoot(pOther.MapRoot),
      num_knife_variants(pOther.num_knife_variants),
      ZoomFactor(pOther.ZoomFactor),
      ZoomMax(pOther.ZoomMax) {
  // Until the fix-up registered here has run, the copied references still point at the source's
  // objects.
  RemapTemplateReferences();
}

// Covers a window destroyed while still subscribed: the delegates are bound to this object and
// would otherwise outlive it.
TerritoryMapUI::~TerritoryMapUI() { Unsubscribe(); }

void TerritoryMapUI::RemapTemplateReferences() {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // The copy may be gone by the time the fix-up runs; the token shows that before any member is
    // touched.
    if (self.expired()) return;
    // A new reference among the template settings needs a line here as well as in the copy
    // constructor, or the copy would go on using the source's object. Plain numbers such as
    // ZoomMax need only the constructor.
    context = pMap.CopyOfAs(context.Get());
    myBaseContext = pMap.CopyOfAs(myBaseContext.Get());
    centralWonderContext = pMap.CopyOfAs(centralWonderContext.Get());
    TerritoryCoordMap = pMap.CopyOfAs(TerritoryCoordMap.Get());
    MapRoot = pMap.CopyOfAs(MapRoot.Get());
  });
}

// Builds from the outside in: the main context and the picture first, then the markers and lists,
// and the window component once the parts it refers to exist. Controls that call the window come
// after it, since their listeners need it as target. The listeners capture nothing and receive
// their target as an argument.
void TerritoryMapUI::BuildTemplate(engine::GameObject* pRoot) {
  // The controls stand around the picture (1024 x 768 about the window's middle), never on it:
  // the picture takes every tap that lands on it.
  const auto beside = [](engine::GameObject* pObject, float pX, float pY) {
    pObject->transform()->SetLocalPosition({pX, pY, 0.0F});
    return pObject;
  };
  TitleBar::BuildInto(beside(Child(pRoot, "Title"), 0.0F, 460.0F));
  auto* main = pRoot->AddComponent<SceneModelContext>();
  engine::GameObject* mapRoot = Child(pRoot, "MapRoot");
  auto* coordMap = mapRoot->AddComponent<CoordMap>();
  // Size is the extent in map cells, while the hit box below is measured in picture units, so the
  // two need not agree. Setup takes the wonder's cell from Size: 768 x 0.5 gives 384 on both axes.
  coordMap->Size = {768.0F, 768.0F};
  engine::GameObject* hitbox = Child(mapRoot, "Hitbox");
  hitbox->GetComponent<engine::RectTransform>()->SetSizeDelta({1024.0F, 768.0F});
  coordMap->Hitbox = hitbox->GetComponent<engine::RectTransform>();
  // The picture is drawn flat by default: its corners at the hit box's corners.
  const struct {
    const char* name;
    engine::Vector2 at;
    // The values are half the hit box's size, 1024 / 2 = 512 and 768 / 2 = 384, so they have to
    // change together with its size delta.
    engine::Ref<engine::RectTransform>* slot;
  } corners[] = {{"Point00", {-512.0F, -384.0F}, &coordMap->Point00},
                 {"Point10", {512.0F, -384.0F}, &coordMap->Point10},
                 {"Point01", {-512.0F, 384.0F}, &coordMap->Point01},
                 {"Point11", {512.0F, 384.0F}, &coordMap->Point11}};
  for (const auto& corner : corners) {
    // The slot is a pointer to the coordinate map's own corner field, so this one loop both places
    // a corner and hands it over.
    auto* rect = Child(mapRoot, corner.name)->GetComponent<engine::RectTransform>();
    rect->SetLocalPosition({corner.at.x, corner.at.y, 0.0F});
    *corner.slot = rect;
  }
  // A tap on the picture (not one that ends a pinch) gives its map coordinates to the window.
  pRoot->AddComponent<engine::GraphicRaycaster>();
  // The image gives the raycaster something to hit over the whole picture; without a raycast
  // target here a tap would not reach the clicker.
  hitbox->AddComponent<engine::Image>()->SetRaycastTarget(true);
  hitbox->AddComponent<GestureSafeClicker>()->OnClick.AddPersistentListener(
      coordMap, [](CoordMap& pMap, const engine::PointerEventData& pData) { pMap.OnClicked(pData); });
  engine::GameObject* crosshair = Child(hitbox, CROSSHAIR_NAME);
  coordMap->CrosshairRect = crosshair->GetComponent<engine::RectTransform>();
  // The markers stand on the picture at their "ModelLocation" (a point of the hit box's plane),
  // read from the marker's own context by a view below it.
  const auto placed = [](engine::GameObject* pObject) {
    // The view sits on a child but its target is the marker itself, so writing the key moves the
    // marker with all that hangs below it.
    auto* view = Child(pObject, "Place")->AddComponent<UIModelPositionView>();
    view->Key = "ModelLocation";
    view->Target = pObject->transform();
  };
  engine::GameObject* baseMarker = Child(hitbox, MY_BASE_NAME);
  auto* base = baseMarker->AddComponent<SceneModelContext>();
  placed(baseMarker);
  engine::GameObject* wonderMarker = Child(hitbox, CENTRAL_WONDER_NAME);
  auto* wonder = wonderMarker->AddComponent<SceneModelContext>();
  placed(wonderMarker);
  // One marker per relic city of each list and per ally, the allies with their names.
  for (const char* key : {"ActiveRelicCities", "InactiveRelicCities", "Allies"}) {
    engine::GameObject* list = Child(hitbox, key);
    engine::GameObject* row = Child(list, "Marker");
    // The row is only the pattern the list copies for its items. Left active, it would show as an
    // extra marker with no city or ally behind it.
    row->SetActive(false);
    auto* rowContext = row->AddComponent<SceneModelContext>();
    placed(row);
    // The keys are plain character pointers, and comparing those directly would compare addresses;
    // the string_view compares the text.
    if (std::string_view(key) != "Allies") {
      // A relic city's marker: the city's name (when its display package has one) and its look
      // as active or inactive.
      scenerows::AddLabelWhenSet(row, CITY_NAME_NAME, "Display/LocNameReference");
      engine::GameObject* look = Child(row, RELIC_STATE_NAME);
      auto* lookView = look->AddComponent<UIModelStateView>();
      lookView->Key = "RelicActiveState";
      auto* looks = look->AddComponent<StatefulObject>();
      // These names have to match the state strings BuildRelicCities passes for its two lists, as
      // the look is chosen by name.
      for (const char* state : {"Inactive", "Active"}) looks->stateEntries.push_back({state, engine::Ref<engine::GameObject>(Child(look, state))});
      looks->defaultStateName = "Inactive";
      lookView->StateComponent = looks;
    }
    if (std::string_view(key) == "Allies") {
      engine::GameObject* name = Child(row, "Name");
      auto* label = name->AddComponent<UIModelLabelView>();
      label->Key = "Name";
      label->TextComponent = name->AddComponent<engine::Text>();
    }
    auto* rows = list->AddComponent<UICollectionModelView>();
    // The same text names the list object and the key, and it is the key under which
    // BuildRelicCities or BuildAllies writes the list into the main context.
    rows->Key = key;
    rows->ItemTemplate = rowContext;
  }
  auto* window = pRoot->AddComponent<TerritoryMapUI>();
  // Setup and the methods it calls test these references before use, so a template lacking one of
  // them loses that part of the window and not the rest.
  window->context = main;
  window->myBaseContext = base;
  window->centralWonderContext = wonder;
  window->TerritoryCoordMap = coordMap;
  window->MapRoot = mapRoot->GetComponent<engine::RectTransform>();
  beside(Child(pRoot, GO_TO_BUTTON_NAME), 640.0F, -300.0F)->AddComponent<AshButton>()->onClick.AddPersistentListener(window, [](TerritoryMapUI& pWindow) {
    pWindow.GoToMarkedMapPosition();
  });
  // The knife art: a press draws another variant.
  beside(Child(pRoot, KNIFE_BUTTON_NAME), 640.0F, 0.0F)->AddComponent<AshButton>()->onClick.AddPersistentListener(window, [](TerritoryMapUI& pWindow) {
    pWindow.SetRandomKnife();
  });
  // The relic cities of the realm, the alliance's first, a page at a time.
  engine::GameObject* relics = beside(Child(pRoot, RELIC_CITIES_PANEL_NAME), -700.0F, 0.0F);
  engine::GameObject* more = Child(relics, RELIC_CITIES_MORE_NAME);
  engine::GameObject* cityList = Child(relics, "Cities");
  engine::GameObject* cityRow = Child(cityList, "City");
  cityRow->SetActive(false);
  auto* cityContext = cityRow->AddComponent<SceneModelContext>();
  // A city: its name (when its display package has one), how far it is and where, whether the alliance owns it, whether its calendar is on and
  // whether its protection still holds.
  const auto cityLabel = [cityRow](const char* pName, const char* pKey) {
    // Labels take no part in raycasts, so their text does not catch a tap meant for something
    // beneath it.
    engine::GameObject* holder = Child(cityRow, pName);
    auto* label = holder->AddComponent<UIModelLabelView>();
    label->Key = pKey;
    label->TextComponent = holder->AddComponent<engine::Text>();
    label->TextComponent->SetRaycastTarget(false);
    return label;
  };
  cityLabel(CITY_DISTANCE_NAME, "distance");
  scenerows::AddLabelWhenSet(cityRow, CITY_NAME_NAME, "display/LocNameReference");
  UIModelLabelView* cell = cityLabel(CITY_LOCATION_NAME, "Location/x");
  // The first key fills {0} and the additional one {1}, so a city at cell (12, 34) reads "X:12
  // Y:34".
  cell->AdditionalKeys = {"Location/y"};
  cell->TextFormat = CITY_LOCATION_FORMAT;
  for (const auto& [name, key] : {std::pair{CITY_OWNED_NAME, "allianceOwned"}, std::pair{CITY_ACTIVE_NAME, "IsActive"},
                                  std::pair{CITY_PROTECTED_NAME, "isProtected"}}) {
    engine::GameObject* holder = Child(cityRow, name);
    auto* mark = holder->AddComponent<UIModelActiveView>();
    mark->Key = key;
    // The view switches a child and not its own holder, so the object carrying the view stays
    // active while the mark is off and can turn it on again.
    mark->Target = engine::Ref<engine::GameObject>(Child(holder, "Mark"));
  }
  // What the city gives: its gifts and its boosts.
  RelicCityBackpack::BuildGiftList(cityRow);
  RelicCityBackpack::BuildBoostList(cityRow);
  auto* cities = relics->AddComponent<UIModelRelicCitiesView>();
  // The view publishes its dictionary in the main context under this key, and the list of rows
  // further down reads from there; both must use the same key.
  cities->Target = main;
  cities->TargetKey = RELIC_CITIES_KEY;
  cities->MoreButton = more;
  buttonwiring::AddButton(more)->onClick.AddPersistentListener(cities, [](UIModelRelicCitiesView& pView) { pView.ShowMore(); });
  buttonwiring::AddButton(Child(relics, RELIC_CITIES_REFRESH_NAME))
      ->onClick.AddPersistentListener(cities, [](UIModelRelicCitiesView& pView) { pView.OnRePopulate(); });
  auto* cityRows = cityList->AddComponent<UICollectionModelView>();
  // The path goes through the published dictionary to its "cities" entry, which
  // UIModelRelicCitiesView fills while it loads.
  cityRows->Key = std::string(RELIC_CITIES_KEY) + "/cities";
  cityRows->ItemTemplate = cityContext;
  // The realm's relic city list with each city's live state and gifts.
  RelicCityBackpack::BuildInto(pRoot);
  // The realms of the world, each with its age and population, and the move to an open one.
  RealmBackpack::BuildInto(pRoot);
}

void TerritoryMapUI::RegisterScene() {
  // Registration builds nothing by itself: the tree is made when the scene manager calls the
  // function for this scene name, the same name TerritoryMapUIData asks for.
  engine::SceneManager::RegisterScene(TerritoryMapUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(TerritoryMapUIData::SCENE_NAME));
  });
}

void TerritoryMapUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  // Without a container the three services stay null. Setup copes with that: the base marker stays
  // empty, both relic city lists are empty and no pinch is subscribed.
  if (container == nullptr) return;
  mapManager = container->TryResolve<map::IMapManager>();
  relicManager = container->TryResolve<IRelicCityManager>();
  // The controller is resolved by the map gestures' id and not by type alone.
  gestureController = container->TryResolve<IFingerGesturesController>(WindowUIManager::MAP_GESTURES_ID);
}

// Fills the models first and subscribes afterwards, so a change arriving later rebuilds lists that
// already exist. The base location is the one part that comes in later, through its task.
void TerritoryMapUI::Setup(TerritoryMapUIData& pData) {
  if (TitleBar* title = GetComponentInChildren<TitleBar>(true)) {
    title->SetData(GameText::Get(TITLE_TEXT_ID), [this] { CloseWindow(); });
  }
  // Reset first, so that a window set up again without a player record does not keep the realm of
  // its last opening.
  realmId = 0;
  if (dataCenter()) {
    if (const auto player = dataCenter()->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY)) {
      realmId = player->GetPlayerCurrentRealm();
    }
  }
  // The player's base.
  if (myBaseContext) {
    myBaseContext->ClearValues();
    if (mapManager) {
      if (auto task = mapManager->RetrievePlayerBaseLocation(true)) {
        task->ThenRunInMainThread([self = LifeToken(), this](const library::Point2D& pCell) {
          // The task can finish after the window is gone, so the token is tested before any
          // member. The map is tested again too, since time has passed since Setup looked.
          if (self.expired() || !myBaseContext) return;
          myBaseContext->SetValue("Location", library::Value::Box(pCell));
          if (TerritoryCoordMap) {
            myBaseContext->SetValue("ModelLocation", PositionValue(TerritoryCoordMap->GetPositionFor(pCell, true)));
          }
        });
      }
    }
  }
  // The wonder in the middle of the realm.
  if (centralWonderContext && TerritoryCoordMap) {
    // nearbyint follows the current rounding mode, by default half to even: a size of 5 gives 2.5
    // and so cell 2, a size of 7 gives 3.5 and so cell 4.
    const library::Point2D centre{static_cast<int32_t>(std::nearbyint(TerritoryCoordMap->Size.x * 0.5F)),
                                  static_cast<int32_t>(std::nearbyint(TerritoryCoordMap->Size.y * 0.5F))};
    centralWonderContext->SetValue("Location", library::Value::Box(centre));
    // The marker uses the normalized middle and not the rounded cell, so an odd size does not push
    // it off the centre of the picture.
    centralWonderContext->SetValue("ModelLocation", PositionValue(TerritoryCoordMap->GetPositionForNormalized(0.5F, 0.5F, true)));
  }
  BuildRelicCities();
  BuildAllies();
  // Drops what an earlier Setup may have joined; otherwise a second opening would handle a pinch
  // or a tap twice.
  Unsubscribe();
  if (gestureController) {
    pinch = gestureController->GetGesture<PinchGesture>();
    if (pinch) pinch->OnGestureOccurring.Subscribe(library::Delegate<void(float)>::From(this, &TerritoryMapUI::OnPinch));
  }
  if (TerritoryCoordMap) {
    TerritoryCoordMap->OnClick.Subscribe(
        library::LightweightAction<float, float>::SimpleDelegate::From(this, &TerritoryMapUI::MarkMapLocation));
    // Remembers the map that was really subscribed. TerritoryCoordMap is a public setting, and
    // Unsubscribe must reach this one even if the setting has changed since.
    subscribedMap = TerritoryCoordMap;
  }
  // Pinches add to this value, so starting from the picture's present scale avoids a jump at the
  // first one. With no MapRoot the scale is still tracked, from 1.
  currentScale = MapRoot ? MapRoot->localScale().x : 1.0F;
  // Holding the pointer keeps this data centre alive until Unsubscribe and makes sure the listener
  // is removed from the same one it was added to.
  subscribedCenter = dataCenter();
  if (subscribedCenter) {
    subscribedCenter->RegisterOnDataChanged<AllianceSharedData>(
        AllianceSharedData::KEY, AllianceCallback::From(this, &TerritoryMapUI::OnAllianceDataChanged));
  }
  AshveldUI::Setup(pData);
}

void TerritoryMapUI::TearDown() {
  Unsubscribe();
  AshveldUI::TearDown();
}

// May be called at any time and more than once: a finished subscription has its reference emptied,
// so a second call finds nothing to do. Removal builds the delegates afresh from the same object
// and method as Setup, so the two places have to change together.
void TerritoryMapUI::Unsubscribe() {
  if (PinchGesture* gesture = pinch.Get()) {
    gesture->OnGestureOccurring.Unsubscribe(library::Delegate<void(float)>::From(this, &TerritoryMapUI::OnPinch));
  }
  pinch = nullptr;
  if (CoordMap* coordMap = subscribedMap.Get()) {
    coordMap->OnClick.Unsubscribe(
        library::LightweightAction<float, float>::SimpleDelegate::From(this, &TerritoryMapUI::MarkMapLocation));
  }
  subscribedMap = nullptr;
  // Moved to a local before the call, so the member is already empty if unregistering throws.
  const auto center = std::move(subscribedCenter);
  subscribedCenter.reset();
  if (!center) return;
  try {
    center->UnregisterOnDataChanged<AllianceSharedData>(
        AllianceSharedData::KEY, AllianceCallback::From(this, &TerritoryMapUI::OnAllianceDataChanged));
  } catch (const std::logic_error&) {
    // The data centre was disposed first (the container's teardown): its listeners went with it.
  }
}

void TerritoryMapUI::Update() {
  // Gestures are advanced only between Setup and TearDown, while the window counts as set up.
  if (IsSetup() && gestureController) gestureController->Update();
  AshveldUI::Update();
}

void TerritoryMapUI::OnAllianceDataChanged(const std::shared_ptr<AllianceSharedData>&) { BuildAllies(); }

// Builds a new list from the current records and replaces the old one as a whole, so a member who
// left or moved needs no handling of its own. A missing data centre, alliance or user is
// tolerated.
void TerritoryMapUI::BuildAllies() {
  library::Value allies = library::Value::NewList();
  const auto center = dataCenter();
  const auto alliance = center ? center->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr;
  const auto user = center ? center->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
  const auto me = user ? user->CurrentUserInfo() : nullptr;
  if (alliance && alliance->MyAllianceInfo()) {
    const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr;
    for (const auto& [id, member] : alliance->MyAllianceMemberInfo()) {
      if (!member) continue;
      // With no user record me is null and nobody is left out as the local player.
      if (me && member->UserId == me->Id()) continue;
      const library::Point2D cell = member->UserLocation;
      // A negative coordinate puts the member off the map: (-1, 5) is passed over, while (0, 0) is
      // a valid cell and gets a marker.
      if (cell.x < 0 || cell.y < 0) continue;
      library::Value entry = library::Value::NewDictionary();
      library::ValueDictionary& fields = *entry.AsDictionary();
      fields["Location"] = library::Value::Box(cell);
      fields["ModelLocation"] = TerritoryCoordMap ? PositionValue(TerritoryCoordMap->GetPositionFor(cell, true))
                                                  : PositionValue(engine::Vector3::zero());
      fields["Id"] = library::Value(member->UserId);
      // The member wrote it: literal, its tags escaped, so it reads as written and nothing in it is live.
      fields["Name"] = library::Value::Literal(library::TextMarkup::EscapeTags(member->UserName));
      if (packages) {
        // The rank number is appended to the prefix, so rank 3 looks up "AllianceRank_3".
        fields["Display"] = packages->GetFromName(std::string(ALLIANCE_RANK_PREFIX) + std::to_string(member->Rank)).ContentsView();
      }
      fields["State"] = library::Value("???");
      allies.AsList()->push_back(entry);
    }
  }
  // Stands outside the alliance test, so leaving an alliance replaces the old markers with an
  // empty list.
  if (context) context->SetValue("Allies", allies);
}

void TerritoryMapUI::BuildRelicCities() {
  if (!context) return;
  const auto& tables = gameData();
  const auto cities = tables ? tables->RelicCity() : nullptr;
  const auto packages = tables ? tables->DisplayPackages() : nullptr;
  // One builder serves both lists; pState is the only thing that sets their entries apart.
  const auto build = [&](const std::vector<RelicCityId>& pIds, const char* pState) {
    library::Value list = library::Value::NewList();
    for (const RelicCityId& id : pIds) {
      // The id refers to a row of the static map table, which holds the cell. With no table loaded
      // the lookup gives null for each id and both lists come out empty.
      const data::RelicCityMapData* record = cities ? cities->GetCityMapData(id.ReferenceId) : nullptr;
      if (record == nullptr) continue;
      const library::Point2D cell{record->Location.x, record->Location.y};
      library::Value entry = library::Value::NewDictionary();
      library::ValueDictionary& fields = *entry.AsDictionary();
      fields["Location"] = library::Value::Box(cell);
      fields["ModelLocation"] = TerritoryCoordMap ? PositionValue(TerritoryCoordMap->GetPositionFor(cell, true))
                                                  : PositionValue(engine::Vector3::zero());
      fields["RelicActiveState"] = library::Value(std::string(pState));
      if (packages) fields["Display"] = packages->GetFromRelicCityId(record->RelicCityGdId).ContentsView();
      list.AsList()->push_back(entry);
    }
    return list;
  };
  const std::vector<RelicCityId> active = relicManager ? relicManager->GetAllActiveCities(realmId) : std::vector<RelicCityId>{};
  const std::vector<RelicCityId> inactive =
      relicManager ? relicManager->GetAllInactiveCities(realmId) : std::vector<RelicCityId>{};
  context->SetValue("InactiveRelicCities", build(inactive, "Inactive"));
  context->SetValue("ActiveRelicCities", build(active, "Active"));
}

void TerritoryMapUI::OnPinch(float pDelta) {
  // With the default settings a delta of 0.5 takes 1.0 to 1.5, and 2.8 to 3.3, cut to 3. The inner
  // max keeps the upper bound from falling below the lower one, for which std::clamp is undefined,
  // should ZoomMax be set under 1.
  currentScale = std::clamp(currentScale + ZoomFactor * pDelta, 1.0F, std::max(ZoomMax, 1.0F));
  if (MapRoot) MapRoot->SetLocalScale({currentScale, currentScale, currentScale});
}

void TerritoryMapUI::MarkMapLocation(float pX, float pY) {
  // Dropping the fraction keeps a tap inside the cell it fell on: (12.9, 7.2) marks (12, 7). The
  // mark stays until the next tap.
  markedLocation = {static_cast<int32_t>(std::trunc(pX)), static_cast<int32_t>(std::trunc(pY))};
}

void TerritoryMapUI::GoToMarkedMapPosition() {
  CloseWindow();
  // Away from the map there is no map camera to move, so the cell travels with the transition and
  // the method ends there.
  if (!GameUtil::IsMapContext()) {
    if (const auto& manager = windowUIManager(); manager && manager->SystemStack()) {
      manager->SystemStack()->OpenWindow(std::make_shared<TransitionUIData>(TransitionContext::Map, false, markedLocation));
    }
    return;
  }
  if (notificationCenter()) notificationCenter()->Notify(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL, markedLocation);
}

// The draw is kept apart from its use, so a given draw can be turned into a variant without
// chance.
void TerritoryMapUI::SetRandomKnife() { SetKnifeFromDraw(engine::Random::value()); }

// With two variants a draw of 0.49 gives index 0, 0.5 gives 1, and 1.0 gives 2, cut to 1. A count
// of zero or less is treated as one, which leaves index 0 and a valid range for the clamp. The
// index is written as text.
void TerritoryMapUI::SetKnifeFromDraw(float pDraw) {
  // A draw of exactly 1 would name a variant past the last: the index stays below the count.
  const int32_t variants = std::max(num_knife_variants, 1);
  const auto index = std::clamp(static_cast<int32_t>(std::trunc(pDraw * static_cast<float>(variants))), 0, variants - 1);
  if (context) context->SetValue("KnifeVariant", library::Value(std::to_string(index)));
}

}  // namespace vyk::quillon
