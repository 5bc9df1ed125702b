// The radar window's scene, built by code: the orthographic radar camera over the entity root,
// one template per marker kind, the wonder, the selected-entity panel, the off-screen arrow roots
// and the side menu with its tween, state objects, three deployment lists and drill-downs.

#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICollectionModelView.h"
#include "heroes/cards/UIMercenaryModelContext.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "screens/armies/SceneRows.h"
#include "screens/radar/RadarLocationRows.h"
#include "screens/radar/RadarSceneParts.h"
#include "screens/radar/RadarUIMap.h"
#include "screens/radar/RadarUI.h"
#include "ui/windows/input/OnDeviceBackKey.h"
#include "ui/windows/stack/ScreenCanvasCamera.h"
#include "ui/windows/views/UIModelSpriteViews.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon {

namespace {

using radarscene::Child;
using radarscene::ChildWith;

constexpr int32_t RING_COUNT = 6;
constexpr int32_t RING_WIDTH = 64;
// A marker's square, in cells at the reference zoom: a finger-sized spot on the radar's picture,
// small enough that the markers of two neighbouring places keep their centres apart.
constexpr float MARKER_SIZE = 3;

engine::Text* Label(engine::GameObject* pParent, const char* pName) { return ChildWith<engine::Text>(pParent, pName); }

// A control of the window: the game's button on a child of the name.
engine::Button* GameButton(engine::GameObject* pParent, std::string_view pName) { return buttonwiring::AddButton(Child(pParent, pName)); }

engine::RectTransform* Rect(engine::GameObject* pObject) { return dynamic_cast<engine::RectTransform*>(pObject->transform()); }

// A marker's shared parts: the tinted body (tap target, renderer seen by the radar camera), its
// dark rim and the bookmark flag.
template <class T>
T* MakeMarker(engine::GameObject* pParent, const char* pName, bool pWithArrow, float pShowThreshold) {
  engine::GameObject* object = Child(pParent, pName);
  Rect(object)->SetSizeDelta({MARKER_SIZE, MARKER_SIZE});
  buttonwiring::AddButton(object);
  auto* marker = object->AddComponent<T>();
  engine::GameObject* body = Child(object, "Body");
  auto* sprite = body->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = std::string(pName) + "_body";
  sprite->localBounds = engine::Bounds({0, 0, 0}, {1, 1, 0});
  marker->ColoredSprites.emplace_back(sprite);
  auto* rim = Child(object, "Rim")->AddComponent<engine::SpriteRenderer>();
  marker->ColoredSpritesDark.emplace_back(rim);
  engine::GameObject* bookmark = Child(object, "Bookmark");
  bookmark->SetActive(false);
  marker->BookMarkRoot = bookmark;
  marker->ZoomShowThreshold = pShowThreshold;
  // Selected, the view keeps the zoom it had between half the reference zoom and the reference
  // zoom (60 cells), so that the marker's neighbours stay in sight around it.
  marker->SelectedZoomMin = 60.0F;
  marker->SelectedZoomMax = 30.0F;
  if (pWithArrow) {
    auto* arrow = body->AddComponent<RadarOffScreenArrowObject>();
    arrow->RadarEntity = marker;
    marker->offScreenArrowObject = arrow;
  }
  object->SetActive(false);
  return marker;
}

// The travel line of an army marker, drawn only: a tap on it reaches what lies below (the marker's
// body takes the taps).
void ArmyLine(RadarArmyBaseEntity* pMarker) {
  engine::GameObject* root = Child(pMarker->gameObject(), "ArmyRoot");
  pMarker->ArmyRoot = Rect(root);
  Rect(root)->SetSizeDelta({0, 0});
  engine::GameObject* slider = Child(root, "ArmySlider");
  pMarker->ArmySlider = slider->AddComponent<engine::Slider>();
  pMarker->ArmySliderRect = Rect(slider);
  // From the marker along the line root's x axis, one cell thick; Set gives it its length.
  Rect(slider)->SetPivot({0, 0.5F});
  Rect(slider)->SetSizeDelta({0, 1});
  slider->AddComponent<engine::Image>()->SetRaycastTarget(false);
  for (const char* part : {"Fill", "Back"}) {
    auto* image = ChildWith<engine::Image>(slider, part);
    image->SetRaycastTarget(false);
    Rect(image->gameObject())->SetAnchorMin({0, 0});
    Rect(image->gameObject())->SetAnchorMax({1, 1});
    Rect(image->gameObject())->SetSizeDelta({0, 0});
    (std::string_view(part) == "Fill" ? pMarker->ColoredUISprites : pMarker->ColoredUISpritesDark).emplace_back(image);
  }
}

StatefulObject* States(engine::GameObject* pObject, const std::vector<std::pair<std::string, engine::GameObject*>>& pStates);

// A list of deployment rows: per row a name label, a time label, the owner's portrait, the side's
// tint, the march or rally mark, a rally's member portraits, and the details and go-to controls.
UIArray* DeploymentList(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* list = Child(pParent, pName);
  // The row's model context is added to each copy when it is first mapped (RadarRow).
  engine::GameObject* row = Child(list, "DeploymentRow");
  Label(row, "Name");
  Label(row, "Time");
  // The portrait and the side's tint are drawn only: a tap on them goes on to the row's controls.
  ChildWith<engine::Image>(row, "Owner")->SetRaycastTarget(false);
  ChildWith<engine::Image>(row, "Allegiance")->SetRaycastTarget(false);
  engine::GameObject* kind = Child(row, "Kind");
  States(kind, {{UIDeploymentStateView::ARMY_STATE, Child(kind, UIDeploymentStateView::ARMY_STATE)},
                {UIDeploymentStateView::RALLY_STATE, Child(kind, UIDeploymentStateView::RALLY_STATE)}});
  // The armies of a rally, one portrait each.
  engine::GameObject* members = Child(row, "Members");
  engine::GameObject* member = Child(members, "Member");
  member->AddComponent<SceneModelContext>();
  // The member's portrait: the head-shot of its owner's appearance ("Avatar").
  engine::Image* avatar = ChildWith<engine::Image>(member, "Avatar");
  avatar->SetRaycastTarget(false);
  auto* avatarView = avatar->gameObject()->AddComponent<UIModelSpriteView>();
  avatarView->Key = "Avatar";
  avatarView->ImageComponent = avatar;
  member->SetActive(false);
  members->AddComponent<UIArray>()->Template = member;
  GameButton(row, "DetailsButton");
  GameButton(row, "GoToButton");
  row->SetActive(false);
  return list->AddComponent<UIArray>();
}

StatefulObject* States(engine::GameObject* pObject, const std::vector<std::pair<std::string, engine::GameObject*>>& pStates) {
  auto* states = pObject->AddComponent<StatefulObject>();
  for (const auto& [name, target] : pStates) states->stateEntries.push_back({name, engine::Ref<engine::GameObject>(target)});
  if (!pStates.empty()) states->defaultStateName = pStates.front().first;
  return states;
}

void RadarTimerBarParts(engine::GameObject* pParent, RadarEntitySelected::RadarTimerBar& pBar) {
  pBar.TimeBar = pParent->AddComponent<engine::Slider>();
  pBar.YouBacking = Child(pParent, "YouBacking");
  pBar.AllyBacking = Child(pParent, "AllyBacking");
  pBar.EnemyBacking = Child(pParent, "EnemyBacking");
  pBar.YouFill = Child(pParent, "YouFill");
  pBar.AllyFill = Child(pParent, "AllyFill");
  pBar.EnemyFill = Child(pParent, "EnemyFill");
}

void BuildPanel(engine::GameObject* pRoot) {
  engine::GameObject* panelObject = Child(pRoot, "SelectedPanel");
  auto* panel = panelObject->AddComponent<RadarEntitySelected>();
  engine::GameObject* select = Child(panelObject, "SelectRoot");
  panel->SelectRoot = select;
  panel->TitleLabel = Label(select, "Title");
  panel->StateRoot = Child(select, "StateRoot");
  panel->StateLabel = Label(panel->StateRoot.Get(), "StateLabel");
  panel->NextLabel = Label(panel->StateRoot.Get(), "NextLabel");
  panel->InfoRoot = Child(select, "InfoRoot");
  for (const bool compact : {false, true}) {
    engine::GameObject* info = Child(panel->InfoRoot.Get(), compact ? "CompactInfoRoot" : "RegularInfoRoot");
    // The icon and its background are drawn only: the icon button takes the taps there, and the
    // markers below the panel stay selectable while it is open.
    auto* icon = ChildWith<engine::Image>(info, "Icon");
    auto* iconBg = ChildWith<engine::Image>(info, "IconBG");
    icon->SetRaycastTarget(false);
    iconBg->SetRaycastTarget(false);
    engine::Text* labels[6];
    const char* names[6] = {"Allegiance", "Header", "Power", "PowerAmount", "Level", "Amount"};
    for (int i = 0; i < 6; ++i) labels[i] = Label(info, names[i]);
    if (compact) {
      panel->CompactInfoRoot = info;
      panel->CompactIcon = icon;
      panel->CompactIconBG = iconBg;
      panel->CompactAllegianceLabel = labels[0];
      panel->CompactHeaderLabel = labels[1];
      panel->CompactPowerLabel = labels[2];
      panel->CompactPowerAmountLabel = labels[3];
      panel->CompactLevelLabel = labels[4];
      panel->CompactAmountLabel = labels[5];
    } else {
      panel->RegularInfoRoot = info;
      panel->RegularIcon = icon;
      panel->RegularIconBG = iconBg;
      panel->RegularAllegianceLabel = labels[0];
      panel->RegularHeaderLabel = labels[1];
      panel->RegularPowerLabel = labels[2];
      panel->RegularPowerAmountLabel = labels[3];
      panel->RegularLevelLabel = labels[4];
      panel->RegularAmountLabel = labels[5];
    }
  }
  panel->Slider1Root = Child(panel->InfoRoot.Get(), "Slider1Root");
  RadarTimerBarParts(Child(panel->Slider1Root.Get(), "Slider1"), panel->Slider1);
  panel->Slider1Label = Label(panel->Slider1Root.Get(), "Slider1Label");
  panel->Slider2Root = Child(panel->InfoRoot.Get(), "Slider2Root");
  RadarTimerBarParts(Child(panel->Slider2Root.Get(), "Slider2"), panel->Slider2);
  panel->Slider2Label = Label(panel->Slider2Root.Get(), "Slider2Label");
  panel->RescueMercInfoRoot = Child(select, "RescueMercInfoRoot");
  // The rescue blocks' mercenary items: one for a single mercenary, a template for several.
  panel->MercContext = ChildWith<UIMercenaryModelContext>(panel->RescueMercInfoRoot.Get(), "MercContext");
  panel->RescueMultiMercInfoRoot = Child(select, "RescueMultiMercInfoRoot");
  panel->RescueMercItemRoot = Child(panel->RescueMultiMercInfoRoot.Get(), "RescueMercItemRoot")->transform();
  engine::GameObject* mercenaryTemplate = Child(panel->RescueMultiMercInfoRoot.Get(), "MercContextTemplate");
  mercenaryTemplate->AddComponent<UIMercenaryModelContext>();
  mercenaryTemplate->SetActive(false);
  panel->MercContextTemplate = mercenaryTemplate;
  panel->ButtonsRoot = Child(select, "ButtonsRoot");
  const struct {
    const char* name;
    engine::Ref<engine::GameObject>* root;
    engine::Ref<engine::Text>* label;
  } buttons[] = {{"CenterButton", &panel->CenterButtonRoot, &panel->CenterButtonLabel},
                 {"LeftButton", &panel->LeftButtonRoot, &panel->LeftButtonLabel},
                 {"RightButton", &panel->RightButtonRoot, &panel->RightButtonLabel}};
  for (const auto& button : buttons) {
    engine::GameObject* object = Child(panel->ButtonsRoot.Get(), button.name);
    buttonwiring::AddButton(object);
    *button.root = object;
    *button.label = Label(object, "Label");
  }
  GameButton(select, "CloseButton");
  GameButton(select, "IconButton");
}

void BuildSideMenu(engine::GameObject* pRoot) {
  engine::GameObject* menu = Child(pRoot, "SideMenu");
  auto* tween = menu->AddComponent<UITween>();
  engine::GameObject* panel = Child(menu, RadarUI::MENU_PANEL);
  MoveRectTransform slide;
  slide.Target = Rect(panel);
  slide.StartValue = {-600, 0};
  slide.EndValue = {0, 0};
  slide.TransitionTime = 0.3F;
  tween->MoveRectTransformOperations.push_back(slide);
  engine::GameObject* dark = Child(pRoot, "DarkScreen");
  dark->SetActive(false);
  GameButton(menu, "SlideToggle");
  GameButton(menu, "MapButton");
  GameButton(menu, "ServerButton");
  GameButton(menu, "DeploymentsTab");
  GameButton(menu, "LocationsTab");
  engine::GameObject* slideTabs = Child(panel, "SlideTabs");
  States(slideTabs, {{"DeploySelected", Child(slideTabs, "DeploySelected")}, {"LocationsSelected", Child(slideTabs, "LocationsSelected")}});
  engine::GameObject* tabs = Child(panel, "Tabs");
  States(tabs, {{"DeployOffTabs", Child(tabs, "DeployOffTabs")}, {"LocationsOffTabs", Child(tabs, "LocationsOffTabs")}});
  for (const char* tab : {RadarUI::YOUR_DEPLOYMENT_LIST, RadarUI::ALLY_DEPLOYMENT_LIST, RadarUI::ENEMY_DEPLOYMENT_LIST,
                          RadarUI::RESOURCE_LIST, RadarUI::RAIDER_LIST}) {
    GameButton(Child(tabs, "ListTabs"), (std::string(tab) + "Tab").c_str());
  }
  engine::GameObject* lists = Child(panel, "Lists");
  std::vector<std::pair<std::string, engine::GameObject*>> listStates;
  for (const char* name : {RadarUI::YOUR_DEPLOYMENT_LIST, RadarUI::ALLY_DEPLOYMENT_LIST, RadarUI::ENEMY_DEPLOYMENT_LIST}) {
    listStates.emplace_back(name, DeploymentList(lists, name)->gameObject());
  }
  // The locations: the resource tiles and raider camps the radar map lists, each row's go-to
  // running its marker's.
  engine::GameObject* resources = Child(lists, RadarUI::RESOURCE_LIST);
  RadarLocationRows::Build(resources, RadarUIMap::RESOURCE_LIST_KEY, {"resourceTitle", "resourceAmount", "distance"}, false, "icon");
  listStates.emplace_back(RadarUI::RESOURCE_LIST, resources);
  engine::GameObject* raiders = Child(lists, RadarUI::RAIDER_LIST);
  RadarLocationRows::Build(raiders, RadarUIMap::RAIDER_LIST_KEY, {"raiderTitle", "levelLabel", "distance"}, false, "icon");
  listStates.emplace_back(RadarUI::RAIDER_LIST, raiders);
  // The army details drill-down: one item per mercenary, the selected one's context beside them.
  engine::GameObject* details = Child(lists, RadarUI::ARMY_DETAILS_LIST);
  engine::GameObject* groupObject = Child(details, "ArmyDetailsGroup");
  auto* group = groupObject->AddComponent<RadarUIArmyDetailsGroup>();
  engine::GameObject* mercenaries = Child(groupObject, "Mercenaries");
  // A tap on a mercenary selects it, a second tap on it deselects it.
  engine::GameObject* mercenaryItem = Child(mercenaries, "MercenaryItem");
  scenerows::AddRowControl(mercenaryItem, mercenaryItem->AddComponent<SceneModelContext>(), &RadarUIArmyDetailsGroup::SetSelected);
  mercenaryItem->SetActive(false);
  group->MercenaryArray = mercenaries->AddComponent<UIArray>();
  group->Context = ChildWith<SceneModelContext>(groupObject, "SelectedMercenary");
  // A mercenary of a march is busy with it: the item and the selected mercenary show it
  // ("occupiedState" "Occupied"); the selection's mark shows while a mercenary is selected.
  for (engine::GameObject* holder : {mercenaryItem, group->Context->gameObject()}) {
    engine::GameObject* occupied = Child(holder, "OccupiedState");
    auto* occupiedView = occupied->AddComponent<UIModelActiveValueView>();
    occupiedView->Key = "occupiedState";
    occupiedView->Values = {"Occupied"};
    occupiedView->Target = engine::Ref<engine::GameObject>(Child(occupied, "Occupied"));
  }
  scenerows::AddMark(group->Context->gameObject(), "ShowSelected", "ShowSelected");
  // What an item shows of its mercenary: its head shot, name and level (a march's), its skills,
  // each with its icon and level, and its gear slots, each with its state and the worn piece's
  // icon and level.
  // (An image pName/Image shown only while its context holds pKey: an item of a mercenary the
  // tables lack, or an empty gear slot, shows no empty picture.)
  const auto icon = [](engine::GameObject* pParent, const char* pName, const char* pKey) {
    engine::GameObject* holder = Child(pParent, pName);
    auto* shown = holder->AddComponent<UIModelActiveView>();
    shown->Key = pKey;
    shown->KeyExistent = true;
    engine::Image* image = ChildWith<engine::Image>(holder, "Image");
    image->SetRaycastTarget(false);
    image->gameObject()->SetActive(false);
    shown->Target = image->gameObject();
    auto* view = image->gameObject()->AddComponent<UIModelSpriteView>();
    view->Key = pKey;
    view->ImageComponent = image;
  };
  icon(mercenaryItem, RadarUI::MERCENARY_HEAD_SHOT, "Display/Icon");
  scenerows::AddLabelWhenSet(mercenaryItem, RadarUI::MERCENARY_NAME, "Display/LocNameReference");
  scenerows::AddLabelWhenSet(mercenaryItem, RadarUI::MERCENARY_LEVEL, "Level");
  const auto nested = [](engine::GameObject* pItem, const char* pList, const char* pRow, const char* pKey) {
    engine::GameObject* list = Child(pItem, pList);
    engine::GameObject* row = Child(list, pRow);
    row->SetActive(false);
    auto* rowContext = row->AddComponent<SceneModelContext>();
    auto* rows = list->AddComponent<UICollectionModelView>();
    rows->Key = pKey;
    rows->ItemTemplate = rowContext;
    return row;
  };
  engine::GameObject* skill = nested(mercenaryItem, RadarUI::MERCENARY_SKILLS, "Skill", "SkillDataList");
  icon(skill, "Icon", "Display/Icon");
  scenerows::AddLabelWhenSet(skill, "Level", "level");
  engine::GameObject* slot = nested(mercenaryItem, RadarUI::MERCENARY_GEAR, "Slot", "GearDataList");
  scenerows::AddStateLook(slot, "State", "State", {"EmptyState", "DefaultState", "RequirementNotMetState"});
  icon(slot, "Icon", "Display/Icon");
  scenerows::AddLabelWhenSet(slot, "Level", "level");
  GameButton(groupObject, "LocateButton");
  GameButton(groupObject, "DefenseButton");
  listStates.emplace_back(RadarUI::ARMY_DETAILS_LIST, details);
  // The rally members drill-down.
  engine::GameObject* membersObject = Child(lists, RadarUI::RALLY_MEMBERS_LIST);
  auto* members = membersObject->AddComponent<RadarUIRallyMembersList>();
  members->TitleLabel = Label(membersObject, "Title");
  members->rallyMemberItemCollection = DeploymentList(membersObject, "Members");
  engine::GameObject* join = Child(members->rallyMemberItemCollection->gameObject(), "JoinRow");
  GameButton(join, "JoinButton");
  members->JoinRoot = join;
  engine::GameObject* buttonStates = Child(membersObject, "ButtonStates");
  std::vector<std::pair<std::string, engine::GameObject*>> buttonEntries;
  for (const char* state : {RadarUIRallyMembersList::LEADER_BUTTONS, RadarUIRallyMembersList::ALLY_RALLY_BUTTONS,
                            RadarUIRallyMembersList::JOIN_BUTTONS, RadarUIRallyMembersList::ENEMY_RALLY_BUTTONS,
                            RadarUIRallyMembersList::NO_BUTTONS}) {
    buttonEntries.emplace_back(state, Child(buttonStates, state));
  }
  GameButton(buttonEntries[0].second, "DisbandButton");
  GameButton(buttonEntries[1].second, "WithdrawButton");
  members->ButtonStateObject = States(buttonStates, buttonEntries);
  listStates.emplace_back(RadarUI::RALLY_MEMBERS_LIST, membersObject);
  listStates.emplace_back(RadarUI::RALLY_SUMMARY_LIST, Child(lists, RadarUI::RALLY_SUMMARY_LIST));
  States(lists, listStates);
}

}  // namespace

void RadarUI::BuildTemplate(engine::GameObject* pRoot) {
  // A screen canvas: the window's panels, menu and rows keep their screen places wherever the
  // window stack puts the window.
  ScreenCanvasCamera::AddTo(pRoot);
  pRoot->AddComponent<RadarUI>();
  auto* context = pRoot->AddComponent<SceneModelContext>();
  // The title bar with its back, close and gold areas; the device back key does what its back does.
  TitleBar::BuildInto(Child(pRoot, "TitleBar"));
  pRoot->AddComponent<OnDeviceBackKey>();
  auto* map = pRoot->AddComponent<RadarUIMap>();
  map->modelContextBase = context;
  // The view: the radar camera looks at the entity root's cells from in front of them. It stands
  // among the cells (its place and size are in cells), upright on the screen while the cells lie
  // diagonally on it; the map lays the cells out so that what the camera sees fills the window.
  engine::GameObject* viewObject = Child(pRoot, "RadarView");
  auto* view = viewObject->AddComponent<RadarViewHandler>();
  engine::GameObject* entities = engine::GameObject::Create("EntityRoot");
  entities->transform()->SetParent(viewObject->transform(), false);
  entities->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, RadarUIMap::CELL_AXES_ANGLE));
  engine::GameObject* cameraObject = engine::GameObject::Create("RadarCamera");
  cameraObject->transform()->SetParent(entities->transform(), false);
  cameraObject->transform()->SetLocalPosition({384, 384, -10});
  cameraObject->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, -RadarUIMap::CELL_AXES_ANGLE));
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 60;
  view->MapCamera = camera;
  view->OffsetRoot = Child(viewObject, "OffsetRoot")->transform();
  view->BaseOffset = 2;
  auto* zone = ChildWith<engine::SpriteRenderer>(viewObject, "ZoneTexture");
  zone->SetSharedMaterialObject(std::make_shared<engine::Material>("RadarZone"));
  view->ZoneTexture = zone;
  view->ZoneBaseAlpha = 0.6F;
  auto* grid = ChildWith<engine::SpriteRenderer>(viewObject, "GridTexture");
  grid->SetSharedMaterialObject(std::make_shared<engine::Material>("RadarGrid"));
  view->GridTexture = grid;
  view->GridBaseAlpha = 0.4F;
  view->MapGraphicsAlpha1Zoom = 4.0F;
  view->MapGraphicsAlpha0Zoom = 8.0F;
  engine::GameObject* servers = Child(viewObject, "ServerButtons");
  view->ServerButtonCanvasRoots.emplace_back(servers->transform());
  view->ServerButtonGroups.emplace_back(servers->AddComponent<engine::CanvasGroup>());
  view->ServerButtonAlpha1Zoom = 10.0F;
  view->ServerButtonAlpha0Zoom = 6.0F;
  engine::GameObject* regions = Child(viewObject, "RegionLabels");
  view->RegionLabelCanvasRoots.emplace_back(regions->transform());
  view->RegionLabelGroups.emplace_back(regions->AddComponent<engine::CanvasGroup>());
  view->RegionLabelAlpha1Zoom = 2.0F;
  view->RegionLabelAlpha0Zoom = 6.0F;
  view->LineRenderers.emplace_back(ChildWith<engine::SpriteRenderer>(viewObject, "GridLineX"));
  view->LineRenderers.emplace_back(ChildWith<engine::SpriteRenderer>(viewObject, "GridLineY"));
  view->LineBaseAlpha = 0.5F;
  view->LineAlpha1Zoom = 2.0F;
  view->LineAlpha0Zoom = 5.0F;
  view->ReferenceZoomValue = 60;
  view->MinZoomValue = 540;
  view->BaseZoomValue = 60;
  view->MaxZoomValue = 15;
  view->TiledArea = {0, 768};
  view->PaddingLTRB = {20, 20, 20, 20};
  view->MoveInputWeight = 0.05F;
  view->ZoomInputWeight = 200;
  view->TweenSpeed = 600;
  map->RadarView = view;
  map->ServerNameLabel = Label(servers, "ServerName");
  map->ServerButtonLabelTL = Label(servers, "ServerTL");
  map->ServerButtonLabelTR = Label(servers, "ServerTR");
  map->ServerButtonLabelBL = Label(servers, "ServerBL");
  map->ServerButtonLabelBR = Label(servers, "ServerBR");
  // The four server quadrants around the realm.
  using MapAction = void (RadarUIMap::*)();
  const std::pair<const char*, MapAction> quadrants[] = {{RadarUIMap::TOP_LEFT_SERVER_BUTTON, &RadarUIMap::OnTopLeftServerClicked},
                                                         {RadarUIMap::TOP_RIGHT_SERVER_BUTTON, &RadarUIMap::OnTopRightServerClicked},
                                                         {RadarUIMap::BOTTOM_LEFT_SERVER_BUTTON, &RadarUIMap::OnBottomLeftServerClicked},
                                                         {RadarUIMap::BOTTOM_RIGHT_SERVER_BUTTON, &RadarUIMap::OnBottomRightServerClicked}};
  for (const auto& [name, action] : quadrants) {
    buttonwiring::AddButton(Child(servers, name))->onClick.AddPersistentListener(map, [action = action](RadarUIMap& pMap) { (pMap.*action)(); });
  }
  engine::Ref<engine::Text>* rings[] = {&map->Ring1Label, &map->Ring2Label, &map->Ring3Label,
                                         &map->Ring4Label, &map->Ring5Label, &map->Ring6Label};
  for (int ring = 1; ring <= 6; ++ring) *rings[ring - 1] = Label(regions, ("Ring" + std::to_string(ring)).c_str());
  // The cells: the entity root holds every marker. The armies come first, so that they are drawn
  // below the places they leave and reach (a march arriving on a base leaves the base to the
  // tap); then the wonder.
  map->EntityRoot = entities->transform();
  engine::GameObject* armies = engine::GameObject::Create(RadarUIMap::ARMY_LAYER);
  armies->transform()->SetParent(entities->transform(), false);
  RadarWonderEntity* wonder = MakeMarker<RadarWonderEntity>(entities, "Wonder", false, 100.0F);
  wonder->gameObject()->SetActive(true);
  map->wonderEntity = wonder;
  // The ring outlines around the wonder, the outermost first: six rings of 64 cells each.
  for (int ring = 1; ring <= RING_COUNT; ++ring) {
    engine::GameObject* outline = engine::GameObject::Create("Ring" + std::to_string(ring) + "Outline");
    outline->transform()->SetParent(entities->transform(), false);
    outline->transform()->SetLocalPosition({384, 384, 0});
    auto* lines = outline->AddComponent<RadarMapRing>();
    lines->Line1 = ChildWith<engine::SpriteRenderer>(outline, "Line1");
    lines->Line2 = ChildWith<engine::SpriteRenderer>(outline, "Line2");
    lines->Line3 = ChildWith<engine::SpriteRenderer>(outline, "Line3");
    lines->Line4 = ChildWith<engine::SpriteRenderer>(outline, "Line4");
    engine::GameObject* canvas = Child(outline, "LabelCanvas");
    lines->LabelCanvas = Rect(canvas);
    lines->LabelRoot = Rect(Child(canvas, "LabelRoot"));
    lines->RingWidth = RING_WIDTH;
    lines->RingOuterBound = RING_WIDTH * (RING_COUNT + 1 - ring);
    lines->LineWidth = 2;
    lines->LabelPosition = 0.5F;
    lines->SetLines();
  }
  engine::GameObject* templates = Child(pRoot, "MarkerTemplates");
  map->PlayerBaseEntityTemplate = MakeMarker<RadarPlayerBaseEntity>(templates, "PlayerBase", true, 100.0F);
  map->EmptyBookmarkEntityTemplate = MakeMarker<RadarEmptyBookmarkEntity>(templates, "EmptyBookmark", false, 100.0F);
  RadarResourceEntity* resource = MakeMarker<RadarResourceEntity>(templates, "Resource", true, 4.0F);
  resource->FoodIcon = Child(resource->gameObject(), "Food");
  resource->MetalIcon = Child(resource->gameObject(), "Metal");
  resource->OilIcon = Child(resource->gameObject(), "Oil");
  resource->EnergyIcon = Child(resource->gameObject(), "Energy");
  resource->MoneyIcon = Child(resource->gameObject(), "Money");
  map->ResourceEntityTemplate = resource;
  map->RaiderEntityTemplate = MakeMarker<RadarRaiderEntity>(templates, "Raider", true, 4.0F);
  map->StationaryArmyEntityTemplate = MakeMarker<RadarStationaryArmyEntity>(templates, "StationaryArmy", false, 100.0F);
  RadarMarchEntity* march = MakeMarker<RadarMarchEntity>(templates, "March", false, 100.0F);
  ArmyLine(march);
  map->MarchEntityTemplate = march;
  RadarRallyEntity* rally = MakeMarker<RadarRallyEntity>(templates, "Rally", false, 100.0F);
  ArmyLine(rally);
  map->RallyEntityTemplate = rally;
  RadarBlobEntity* blob = MakeMarker<RadarBlobEntity>(templates, "Blob", false, 100.0F);
  blob->AmountLabel = Label(blob->gameObject(), "Amount");
  map->BlobEntityTemplate = blob;
  map->RescueEntityTemplate = MakeMarker<RadarRescueEntity>(templates, "Rescue", true, 100.0F);
  // The panel over the map, the arrows on its border, the side menu.
  BuildPanel(pRoot);
  engine::GameObject* arrowsObject = Child(pRoot, "OffscreenArrows");
  auto* arrows = arrowsObject->AddComponent<RadarOffscreenArrowHandler>();
  arrows->viewHandler = view;
  // The halves of the view above and below its centre, which lies in the middle of the window.
  engine::GameObject* top = Child(arrowsObject, "TopRoot");
  Rect(top)->SetPivot({0.5F, 0});
  Rect(top)->SetSizeDelta({1600, 400});
  arrows->TopRoot = Rect(top);
  engine::GameObject* bottom = Child(arrowsObject, "BottomRoot");
  Rect(bottom)->SetPivot({0.5F, 1});
  Rect(bottom)->SetSizeDelta({1600, 400});
  arrows->BottomRoot = Rect(bottom);
  engine::GameObject* iconObject = Child(arrowsObject, "ArrowTemplate");
  auto* icon = iconObject->AddComponent<RadarOffscreenArrowIcon>();
  icon->ArrowRect = Rect(iconObject);
  // The arrows take no input: a tap there reaches what lies below.
  icon->ArrowIcon = ChildWith<engine::Image>(iconObject, "Icon");
  icon->ArrowGlowIcon = ChildWith<engine::Image>(iconObject, "Glow");
  icon->ArrowIcon->SetRaycastTarget(false);
  icon->ArrowGlowIcon->SetRaycastTarget(false);
  iconObject->SetActive(false);
  arrows->ArrowTemplate = icon;
  BuildSideMenu(pRoot);
}

void RadarUI::RegisterScene() {
  engine::SceneManager::RegisterScene(RadarUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(RadarUIData::SCENE_NAME));
  });
}

}  // namespace vyk::quillon
