#pragma once
// The scene parts the squad windows share (the squad management and the deployment window): the
// formation viewer over a walkable field with the player's and the enemy's lanes (front, middle,
// rear and full), the lane spots whose press selects a member's slot, the entry templates of the
// lane members, the squad's combat-category radar chart, and the drag that takes a roster portrait onto a lane, back onto the grid or
// onto the enemy side's full lane. W is the window whose handlers the controls reach (the first
// such window above the pressed control).
//
// Main thread only.

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelScriptingTagView.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "heroes/deployment/MercPositionLanes.h"
#include "heroes/deployment/QuickMessagePrompt.h"
#include "heroes/deployment/MercenaryGridSelectionPanel.h"
#include "heroes/deployment/RadarGraph.h"
#include "heroes/deployment/SquadPositionViewerPanel.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "ui/windows/input/DisableGesturesOnDrag.h"
#include "ui/windows/input/UIDraggableObjectController.h"
#include "ui/windows/views/UIModelSpriteViews.h"
#include "ui/windows/widgets/UICanvasWidgets.h"
#include "ui/windows/input/AshButton.h"
#include "ui/game/TitleBar.h"
#include "ui/game/animation/SequenceDelay.h"
#include "ui/game/animation/SequenceDriver.h"
#include "ui/game/animation/SequenceExecuteFunction.h"
#include "ui/game/animation/SequencePlayOtherDriver.h"

namespace vyk::quillon::squadscene {

inline engine::GameObject* Child(engine::GameObject* pParent, const std::string& pName) {
  engine::GameObject* made = engine::GameObject::CreateUI(pName);
  made->transform()->SetParent(pParent->transform(), false);
  return made;
}

// Puts an element's rectangle at pCentre (from its parent's centre) with the size pSize. The
// windows lay their controls out apart, so that a finger on one reaches that one.
inline engine::GameObject* Lay(engine::GameObject* pObject, engine::Vector2 pCentre, engine::Vector2 pSize) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(pObject->transform())) {
    rect->SetSizeDelta(pSize);
    rect->SetAnchoredPosition(pCentre);
  }
  return pObject;
}

// Lines up an element's shown children (list rows) from its left edge (pHorizontal) or its top
// edge, each at its own size, pSpacing apart, so that one row never covers another.
inline void LineUp(engine::GameObject* pObject, bool pHorizontal, float pSpacing) {
  engine::HorizontalOrVerticalLayoutGroup* group = nullptr;
  if (pHorizontal) {
    group = pObject->AddComponent<engine::HorizontalLayoutGroup>();
    group->childAlignment = engine::TextAnchor::MiddleLeft;
  } else {
    group = pObject->AddComponent<engine::VerticalLayoutGroup>();
    group->childAlignment = engine::TextAnchor::UpperCenter;
  }
  group->spacing = pSpacing;
  group->childControlWidth = false;
  group->childControlHeight = false;
  group->childForceExpandWidth = false;
  group->childForceExpandHeight = false;
}

// Keeps a child out of its parent's line-up (a lane's graphic and buttons beside its members).
inline void OutOfLineUp(engine::GameObject* pObject) { pObject->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true); }

// The window of type W above a control of its scene.
template <class W>
W* WindowOf(const engine::Component& pControl) {
  for (engine::Transform* at = pControl.transform(); at != nullptr; at = at->parent()) {
    if (auto* window = at->gameObject()->GetComponent<W>()) return window;
  }
  return nullptr;
}

// A control tapped through its image (the window's raycaster finds it under the finger).
template <class W, class F>
void OnClick(engine::GameObject* pControl, UIModelContextBase* pContext, F pAction) {
  if (pControl->GetComponent<engine::Image>() == nullptr) pControl->AddComponent<engine::Image>();
  pControl->AddComponent<AshButton>()->onClick.AddPersistentListener(pContext, [pAction](UIModelContextBase& pTarget) {
    if (W* window = WindowOf<W>(pTarget)) pAction(*window, &pTarget);
  });
}

// --- what the squad windows' rows, lanes and slots show ------------------------------------
// Each part shows a value of the nearest model context above it and takes no touch.

// pName under pParent whose child pShownName is shown only while pKey holds a value (a non-empty
// one for a text; with pTextOnly only a non-empty text, not a null), so that a value written only
// in some states leaves nothing empty behind.
inline engine::GameObject* WhileHeld(engine::GameObject* pParent, const std::string& pName, const std::string& pKey,
                                     const std::string& pShownName, bool pTextOnly = false) {
  engine::GameObject* holder = Child(pParent, pName);
  engine::GameObject* shown = Child(holder, pShownName);
  auto* view = holder->AddComponent<UIModelActiveView>();
  view->Key = pKey;
  view->KeyExistent = !pTextOnly;
  view->CheckValue = true;
  view->Target = engine::Ref<engine::GameObject>(shown);
  shown->SetActive(false);
  return shown;
}

// pName/Label showing pKey (placed into pFormat with pMore as {1}, {2}, ... when given) while
// pKey holds a value.
inline UIModelLabelView* ShownLabel(engine::GameObject* pParent, const std::string& pName, const std::string& pKey,
                                    const std::string& pFormat = "", std::vector<std::string> pMore = {}) {
  engine::GameObject* shown = WhileHeld(pParent, pName, pKey, "Label");
  auto* view = shown->AddComponent<UIModelLabelView>();
  view->Key = pKey;
  view->TextFormat = pFormat;
  view->AdditionalKeys = std::move(pMore);
  auto* text = shown->AddComponent<engine::Text>();
  text->SetRaycastTarget(false);
  view->TextComponent = text;
  return view;
}

// pName/Image showing the sprite pKey names while pKey holds a name (an emblem without an icon
// holds a null).
inline UIModelSpriteView* ShownIcon(engine::GameObject* pParent, const std::string& pName, const std::string& pKey) {
  engine::GameObject* shown = WhileHeld(pParent, pName, pKey, "Image", true);
  auto* view = shown->AddComponent<UIModelSpriteView>();
  view->Key = pKey;
  view->ImageComponent = shown->AddComponent<engine::Image>();
  view->ImageComponent->SetRaycastTarget(false);
  return view;
}

// pName/Mark, shown while pKey is one of pValues (a truth reads "True" or "False").
inline engine::GameObject* StateMark(engine::GameObject* pParent, const std::string& pName, const std::string& pKey,
                                     std::vector<std::string> pValues) {
  engine::GameObject* holder = Child(pParent, pName);
  engine::GameObject* mark = Child(holder, "Mark");
  auto* view = holder->AddComponent<UIModelActiveValueView>();
  view->Key = pKey;
  view->Values = std::move(pValues);
  view->Target = engine::Ref<engine::GameObject>(mark);
  mark->SetActive(false);
  return mark;
}

// pName/Mark, shown while the truth pKey holds.
inline engine::GameObject* TruthMark(engine::GameObject* pParent, const std::string& pName, const std::string& pKey) {
  engine::GameObject* holder = Child(pParent, pName);
  engine::GameObject* mark = Child(holder, "Mark");
  auto* view = holder->AddComponent<UIModelActiveView>();
  view->Key = pKey;
  view->Target = engine::Ref<engine::GameObject>(mark);
  mark->SetActive(false);
  return mark;
}

// What a member slot of a squad window's info panel shows of its member: the head shot, the mark
// of a filled slot ("AssignmentState" "Assigned"), the troops' capacity at the member's level and
// the mark of a member without troops ("TroopAssignmentState" "Unavailable"). With pNamed also the
// member's name, level, troops and lane (a window that lays those out itself leaves it off).
inline void MemberSlotFace(engine::GameObject* pSlot, bool pNamed) {
  Lay(ShownIcon(pSlot, "HeadShot", "Display/Icon")->gameObject()->transform()->parent()->gameObject(), {0, 30}, {60, 60});
  // The unit of the member's troops, beside the face.
  Lay(ShownIcon(pSlot, "TroopIcon", "TroopDisplay/Icon")->gameObject()->transform()->parent()->gameObject(), {-60, 30}, {36, 36});
  StateMark(pSlot, "Assigned", "AssignmentState", {"Assigned"});
  StateMark(pSlot, "NoTroops", "TroopAssignmentState", {"Unavailable"});
  ShownLabel(pSlot, "TroopCapacity", "TroopCapacity");
  if (!pNamed) return;
  ShownLabel(pSlot, "Name", "MercDisplay/LocNameReference");
  ShownLabel(pSlot, "Level", "Level");
  ShownLabel(pSlot, "Troops", "TroopAmount");
  ShownLabel(pSlot, "Position", "position/LocNameReference");
}

// The colours of a radar chart's wedges and of the masks that cut them to their angles.
inline const engine::Vector4 RADAR_WEDGE_COLOUR{0.95F, 0.6F, 0.2F, 0.85F};
inline const engine::Vector4 RADAR_MASK_COLOUR{1, 1, 1, 0.25F};

// A radar chart (named pName under pParent) of the slices listed under pKey of the window's
// context: one slice template with its fill, mask and upright icon.
inline RadarGraph* RadarChart(engine::GameObject* pParent, const std::string& pName, const std::string& pKey) {
  engine::GameObject* chartObject = Child(pParent, pName);
  auto* chart = chartObject->AddComponent<RadarGraph>();
  chart->Key = pKey;
  engine::GameObject* sliceObject = Child(chartObject, "Slice");
  auto* slice = sliceObject->AddComponent<RadarGraphSlice>();
  slice->contextBase = sliceObject->AddComponent<SceneModelContext>();
  // The chart only shows: its images take no touches from the lanes and portraits below.
  // The wedge: its fill, scaled to the category's strength, in the chart's colour; the mask that
  // cuts it to its angle, paler.
  engine::GameObject* fill = Child(sliceObject, "Fill");
  auto* fillImage = fill->AddComponent<engine::Image>();
  fillImage->SetRaycastTarget(false);
  fillImage->SetColor(RADAR_WEDGE_COLOUR);
  fill->transform()->SetLocalScale(engine::Vector3(0, 0, 1));
  slice->FillArea = fill->transform();
  slice->RealFillRectTransform = fill->GetComponent<engine::RectTransform>();
  slice->maskImage = Child(sliceObject, "Mask")->AddComponent<engine::Image>();
  slice->maskImage->SetRaycastTarget(false);
  slice->maskImage->SetColor(RADAR_MASK_COLOUR);
  engine::GameObject* info = Child(sliceObject, "Info");
  slice->InfoHolderTransform = info->transform();
  // The category's icon, from the slice's display package.
  engine::GameObject* icon = Child(info, "Icon");
  auto* iconImage = icon->AddComponent<engine::Image>();
  iconImage->SetRaycastTarget(false);
  auto* iconView = icon->AddComponent<UIModelSpriteView>();
  iconView->Key = "Display/Icon";
  iconView->ImageComponent = iconImage;
  slice->IconTransform = icon->transform();
  chart->SliceTemplate = slice;
  return chart;
}

// The details button of a roster row.
inline constexpr const char* FULL_DETAILS_BUTTON = "FullDetailsButton";
// A roster row's size and the room between rows.
inline constexpr float PORTRAIT_SIZE = 90;
inline constexpr float PORTRAIT_SPACING = 8;

// A roster row's assignment state (its entry's "AssignmentState"), the row's child shown in that
// state, and the entry's key of that child's scripting tag id.
inline constexpr const char* MERC_ASSIGNMENT_STATE_KEY = "AssignmentState";
struct RosterRowState {
  const char* value;
  const char* name;
  const char* tagKey;
};
inline constexpr RosterRowState ROSTER_ROW_STATES[] = {
    {"Unavailable", "Unavailable", "UnavailableScriptingTagID"},
    {"Assigned", "Assigned", "AssignedScriptingTagID"},
    {"NotAssigned", "Unassigned", "UnassignedScriptingTagID"},
};

// The movement that carries a roster portrait out of its list: more than twice as far sideways
// (towards the lanes) as up or down; a movement along the list scrolls it.
inline constexpr engine::Vector2 ROSTER_DRAG_THRESHOLD{1, 0.5F};
// The highlight over a roster portrait while a finger rests on it.
inline constexpr const char* PORTRAIT_HIGHLIGHT = "Held";
// The head shot on a roster portrait.
inline constexpr const char* PORTRAIT_HEAD_SHOT = "HeadShot";

// A roster list (under the grid's scrolling content pParent) whose inactive row carries a model
// context (its press adds the mercenary), a draggable portrait and a details button. The
// portrait's drag controller (TController, a scrollable one) tells a sideways drag out of the
// list from a scroll of it.
template <class W, class TController>
UIArray* PortraitList(engine::GameObject* pParent, const std::string& pName) {
  engine::GameObject* list = Child(pParent, pName);
  // The rows stand side by side, each a portrait with its details button in the corner.
  LineUp(list, true, PORTRAIT_SPACING);
  engine::GameObject* row = Lay(Child(list, "Row"), {0, 0}, {PORTRAIT_SIZE, PORTRAIT_SIZE});
  UIModelContextBase* context = row->AddComponent<SceneModelContext>();
  OnClick<W>(row, context, [](W& pWindow, UIModelContextBase* pRow) { pWindow.OnAssignSquadMemberClicked(pRow); });
  engine::GameObject* portrait = Lay(Child(row, "Portrait"), {0, 0}, {PORTRAIT_SIZE, PORTRAIT_SIZE});
  // The portrait takes the finger (a clear area) and shows the mercenary's head shot, the icon
  // its display package names, above it.
  portrait->AddComponent<engine::Image>()->SetColor(engine::Vector4(1, 1, 1, 0));
  engine::GameObject* headShot = Lay(Child(portrait, PORTRAIT_HEAD_SHOT), {0, 0}, {PORTRAIT_SIZE, PORTRAIT_SIZE});
  auto* headShotImage = headShot->AddComponent<engine::Image>();
  headShotImage->SetRaycastTarget(false);
  auto* headShotView = headShot->AddComponent<UIModelSpriteView>();
  headShotView->Key = "Display/Icon";
  headShotView->ImageComponent = headShotImage;
  portrait->AddComponent<UIDraggableObject>();
  static_assert(std::is_same_v<TController, UIDragScrollHoldButtonController> ||
                    std::is_same_v<TController, UIDraggableScrollableButtonController>,
                "a roster portrait lies in a scrolling list");
  TController* controller = nullptr;
  if constexpr (std::is_same_v<TController, UIDragScrollHoldButtonController>) {
    controller = portrait->AddComponent<UIDragScrollHoldButtonController>();
  } else {
    controller = portrait->AddComponent<UIDraggableScrollableButtonController>();
  }
  controller->DragThreshold = ROSTER_DRAG_THRESHOLD;
  controller->ScrollableContainer = pParent->GetComponentInParent<engine::ScrollRect>(true);
  if constexpr (std::is_same_v<TController, UIDragScrollHoldButtonController>) {
    engine::GameObject* held = Lay(Child(row, PORTRAIT_HIGHLIGHT), {0, 0}, {PORTRAIT_SIZE, PORTRAIT_SIZE});
    held->AddComponent<engine::Image>()->SetRaycastTarget(false);
    held->SetActive(false);
    controller->LongPressVisualsObject = held;
  }
  // The base behind the window holds still from the moment a finger lands on the portrait until
  // it is lifted.
  portrait->AddComponent<DisableGesturesOnDrag>();
  // The row's details button (a small one in its top right corner, clear of the portrait's
  // centre) opens the mercenary's detail window.
  engine::GameObject* details = Lay(Child(row, FULL_DETAILS_BUTTON), {PORTRAIT_SIZE / 2 - 12, PORTRAIT_SIZE / 2 - 12}, {20, 20});
  OnClick<W>(details, context, [](W& pWindow, UIModelContextBase* pRow) { pWindow.OnFullDetailsClicked(pRow); });
  // A finger resting on the portrait past the long press opens the same details.
  if constexpr (std::is_same_v<TController, UIDragScrollHoldButtonController>) {
    controller->LongPressButton = details->GetComponent<AshButton>();
  }
  // The row's scripting tags, one per assignment state, each shown only in its state, so that a
  // script finds the entry of a given mercenary in the state it waits for.
  for (const auto& state : ROSTER_ROW_STATES) {
    engine::GameObject* view = Child(row, std::string(state.name) + "View");
    auto* shown = view->AddComponent<UIModelActiveValueView>();
    shown->Key = MERC_ASSIGNMENT_STATE_KEY;
    shown->Values = {state.value};
    // Each state's mark covers the whole row (the unavailable one takes the row's press).
    engine::GameObject* tagged = Lay(Child(view, state.name), {0, 0}, {PORTRAIT_SIZE, PORTRAIT_SIZE});
    tagged->AddComponent<ScriptingTag>();
    auto* tagView = tagged->AddComponent<UIModelScriptingTagView>();
    tagView->Key = state.tagKey;
    tagView->QuickSetup();
    shown->Target = tagged;
    tagged->SetActive(false);
  }
  // The mercenary's level, and the saved squads that already hold it: their emblems, a mark while
  // any does and, while several do, how many.
  ShownLabel(row, "Level", "Level");
  engine::GameObject* squadIcons = Child(row, "Squads");
  engine::GameObject* squadIcon = Child(squadIcons, "Squad");
  UIModelContextBase* squadIconContext = squadIcon->AddComponent<SceneModelContext>();
  ShownIcon(squadIcon, "Icon", "Icon");
  squadIcon->SetActive(false);
  auto* squadIconList = squadIcons->AddComponent<UICollectionModelView>();
  squadIconList->Key = "SquadIcons";
  squadIconList->ItemTemplate = engine::Ref<UIModelContextBase>(squadIconContext);
  TruthMark(row, "InSquad", "BelongsToASquad");
  ShownLabel(TruthMark(row, "InSeveralSquads", "BelongsToMultipleSquads"), "SquadCount", "BelongsToSquadsAmount");
  row->SetActive(false);
  return list->AddComponent<UIArray>();
}

// The button over a lane that shows who targets it.
inline constexpr const char* LANE_TARGETS_BUTTON = "TargetsButton";

// A lane's rectangle and the room between lanes; within a lane, left of its centre its members'
// cards, then its targets button, right of its centre its spots, so that the lane's own centre
// stays free for a press on the lane.
inline constexpr float LANE_WIDTH = 480;
inline constexpr float LANE_HEIGHT = 90;
inline constexpr float LANE_PITCH = 100;
inline constexpr float LANE_MEMBER_X = -170;
inline constexpr float LANE_MEMBER_SIZE = 70;
inline constexpr float LANE_TARGETS_X = -80;
inline constexpr float LANE_SPOTS_X = 140;
inline constexpr float LANE_SPOTS_WIDTH = 200;
inline constexpr float LANE_SPOT_SIZE = 36;

// One lane, pY above the centre of its side's lanes, which stand pSideX right of the viewer's
// centre. The lane's spots lie on the screen where its lane is, while their world anchors (where
// the vehicles drive) lie on the walkable field around the viewer's centre, as close together as
// the spots of one lane stand.
template <class W>
MercPositionLane* BuildLane(engine::GameObject* pLanes, const std::string& pName, float pOffset, float pY, float pSideX) {
  engine::GameObject* object = Lay(Child(pLanes, pName), {0, pY}, {LANE_WIDTH, LANE_HEIGHT});
  auto* lane = object->AddComponent<MercPositionLane>();
  engine::GameObject* rect = Lay(Child(object, "LaneRect"), {0, 0}, {LANE_WIDTH, LANE_HEIGHT});
  rect->AddComponent<SceneModelContext>();
  lane->LaneRect = rect->GetComponent<engine::RectTransform>();
  lane->DragTarget = rect->AddComponent<UIDraggableObjectTarget>();
  engine::GameObject* graphic = Lay(Child(rect, "LaneGraphic"), {0, 0}, {LANE_WIDTH, LANE_HEIGHT});
  lane->LaneGraphic = graphic->AddComponent<engine::Image>();
  Lay(Child(graphic, "Border"), {0, 0}, {LANE_WIDTH, LANE_HEIGHT})->AddComponent<engine::Image>();
  engine::GameObject* spots = Lay(Child(object, "Spots"), {LANE_SPOTS_X, 0}, {LANE_SPOTS_WIDTH, LANE_HEIGHT});
  // Centred: a lane's one spot stays where its world anchor was made, so a vehicle sent to it
  // before the line-up runs arrives where the spot stands.
  LineUp(spots, true, 4);
  spots->GetComponent<engine::HorizontalLayoutGroup>()->childAlignment = engine::TextAnchor::MiddleCenter;
  lane->SpotsParent = spots->GetComponent<engine::RectTransform>();
  engine::GameObject* spotTemplate = Lay(Child(object, "SpotTemplate"), {0, 0}, {LANE_SPOT_SIZE, LANE_SPOT_SIZE});
  auto* spot = spotTemplate->AddComponent<PositionedMercSpot>();
  lane->SpotTemplate = spot;
  spot->Context = spotTemplate->AddComponent<SceneModelContext>();
  engine::GameObject* anchor = engine::GameObject::Create("Anchor");
  anchor->transform()->SetParent(spotTemplate->transform(), false);
  anchor->transform()->SetLocalPosition(engine::Vector3(-(pSideX + LANE_SPOTS_X), -pY, 0));
  spot->WorldAnchor = anchor->transform();
  OnClick<W>(spotTemplate, spot->Context.Get(), [](W& pWindow, UIModelContextBase* pSpot) { pWindow.OnSelectMercSlot(pSpot); });
  // The spot's content mark: "HasContent" while its mercenary's troop slot is the one picked.
  engine::GameObject* content = Child(spotTemplate, "Content");
  Child(content, "HasNoContent");
  Child(content, "HasContent");
  spotTemplate->AddComponent<StatefulObject>()->SetupValuesFromTarget(content);
  // The spot's selection mark: shown while the spot is the one picked for the next member
  // ("Selected").
  engine::GameObject* selection = Child(spotTemplate, "Selection");
  engine::GameObject* selectedMark = Lay(Child(selection, "Mark"), {0, -LANE_SPOT_SIZE / 2 - 3}, {LANE_SPOT_SIZE, 4});
  selectedMark->AddComponent<engine::Image>()->SetRaycastTarget(false);
  auto* selectedShown = selection->AddComponent<UIModelActiveView>();
  selectedShown->Key = "Selected";
  selectedShown->Target = engine::Ref<engine::GameObject>(selectedMark);
  selectedMark->SetActive(false);
  // The spot's mercenary: its head shot while the spot holds one ("ContentState" "HasContent").
  engine::GameObject* occupant = StateMark(spotTemplate, "Occupant", "ContentState", {"HasContent"});
  Lay(ShownIcon(occupant, "HeadShot", "Display/Icon")->gameObject()->transform()->parent()->gameObject(), {0, 0},
      {LANE_SPOT_SIZE, LANE_SPOT_SIZE});
  spotTemplate->SetActive(false);
  lane->HorizontalOffsetAmount = pOffset;
  // The lane's count of the mercenaries that target it ("LaneTargettedByCount"), shown while any
  // does ("IsLaneTargettedByAny"): a press shows each of them aiming at it.
  engine::GameObject* targets = Lay(Child(rect, LANE_TARGETS_BUTTON), {LANE_TARGETS_X, 0}, {30, 30});
  targets->AddComponent<engine::Image>();
  targets->AddComponent<AshButton>()->onClick.AddPersistentListener(rect->GetComponent<SceneModelContext>(), [](UIModelContextBase& pLane) {
    if (auto* viewer = WindowOf<SquadPositionViewerPanel>(pLane)) viewer->BeginDisplayingTargettingForLane(&pLane);
  });
  engine::GameObject* count = Lay(Child(targets, "Count"), {0, 0}, {30, 30});
  auto* countText = count->AddComponent<engine::Text>();
  countText->SetRaycastTarget(false);
  auto* countLabel = count->AddComponent<UIModelLabelView>();
  countLabel->Key = "LaneTargettedByCount";
  countLabel->TextComponent = countText;
  // (A view reads the context above its own object: the lane's, from a child of its rectangle.)
  auto* targeted = Child(rect, "TargetsShown")->AddComponent<UIModelActiveView>();
  targeted->Key = "IsLaneTargettedByAny";
  targeted->Target = engine::Ref<engine::GameObject>(targets);
  targets->SetActive(false);
  return lane;
}

// One side's lanes, pX right of the viewer's centre: front, middle, rear and full from the top.
template <class W>
MercPositionLanesContainer* BuildLanes(engine::GameObject* pParent, const std::string& pName, float pDepth, float pX) {
  engine::GameObject* object = Lay(Child(pParent, pName), {pX, 0}, {LANE_WIDTH, 4 * LANE_PITCH});
  auto* lanes = object->AddComponent<MercPositionLanesContainer>();
  lanes->Context = object->AddComponent<SceneModelContext>();
  lanes->AllegianceColor = pName == "PlayerLanes" ? "Self" : "Enemy";
  lanes->FrontLane = BuildLane<W>(object, "Front", 1, 1.5F * LANE_PITCH, pX);
  lanes->MiddleLane = BuildLane<W>(object, "Middle", 1, 0.5F * LANE_PITCH, pX);
  lanes->RearLane = BuildLane<W>(object, "Rear", 1, -0.5F * LANE_PITCH, pX);
  lanes->FullLane = BuildLane<W>(object, "Full", 0, -1.5F * LANE_PITCH, pX);
  // The spawn points lie on the walkable field beside the viewer's centre.
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* point = engine::GameObject::Create("Spawn" + std::to_string(i));
    point->transform()->SetParent(object->transform(), false);
    point->transform()->SetLocalPosition(engine::Vector3(static_cast<float>(i * 4 - 2) - pX, 0, pDepth));
    lanes->SpawnPoints.emplace_back(point->transform());
    lanes->DespawnPonts.emplace_back(point->transform());
  }
  return lanes;
}

// The details button of a lane member's card.
inline constexpr const char* CARD_DETAILS_BUTTON = "DetailsButton";

// The mark a lane member's card shows while its targeting animation keeps its target lane lit.
inline constexpr const char* CARD_AIM_MARK = "Aim";

// How long a card's targeting animation keeps its target lane lit.
inline constexpr float TARGET_LANE_HOLD = 1.0F;

// A lane member's entry; its copies stand in their lane left of the lane's centre.
inline engine::GameObject* BuildEntryTemplate(engine::GameObject* pParent, const std::string& pName) {
  engine::GameObject* entry = Lay(Child(pParent, pName), {LANE_MEMBER_X, 0}, {LANE_MEMBER_SIZE, LANE_MEMBER_SIZE});
  entry->AddComponent<SceneModelContext>();
  engine::GameObject* vehicleObject = engine::GameObject::Create("Vehicle");
  vehicleObject->transform()->SetParent(entry->transform(), false);
  auto* vehicle = vehicleObject->AddComponent<PositionedMercContainer>();
  vehicle->NavAgent = vehicleObject->AddComponent<engine::NavMeshAgent>();
  engine::GameObject* model = engine::GameObject::Create("Model");
  model->transform()->SetParent(vehicleObject->transform(), false);
  vehicle->ModelContext = model->AddComponent<SceneModelContext>();
  vehicle->ModelObject = model->AddComponent<UIIndirectTemplate>();
  engine::GameObject* cardObject = Lay(Child(entry, "Card"), {0, 0}, {LANE_MEMBER_SIZE, LANE_MEMBER_SIZE});
  auto* card = cardObject->AddComponent<PositionedMercUI>();
  card->Context = cardObject->AddComponent<SceneModelContext>();
  cardObject->AddComponent<UIFollowWorldTransform>();
  card->Rect = cardObject->GetComponent<engine::RectTransform>();
  engine::GameObject* drag = Lay(Child(cardObject, "Drag"), {0, 0}, {LANE_MEMBER_SIZE, LANE_MEMBER_SIZE});
  card->DraggableImage = drag->AddComponent<engine::Image>();
  drag->AddComponent<UIDraggableObject>();
  drag->AddComponent<UIDraggableObjectController>();
  // The card shows its mercenary: the head shot, the level and the troops it leads of the most it
  // may lead at that level.
  Lay(ShownIcon(cardObject, "HeadShot", "Display/Icon")->gameObject()->transform()->parent()->gameObject(), {0, 0},
      {LANE_MEMBER_SIZE, LANE_MEMBER_SIZE});
  Lay(ShownLabel(cardObject, "Level", "Level")->gameObject()->transform()->parent()->gameObject(), {0, -LANE_MEMBER_SIZE / 2 + 8},
      {LANE_MEMBER_SIZE, 16});
  Lay(ShownLabel(cardObject, "Troops", "AssignedTroopAmount", "{0}/{1}", {"MaxTroopAmount"})->gameObject()->transform()->parent()->gameObject(),
      {0, -LANE_MEMBER_SIZE / 2 - 8}, {LANE_MEMBER_SIZE, 16});
  // The card's details button: a press fills its context with the whole of its vehicle's.
  engine::GameObject* details =
      Lay(Child(cardObject, CARD_DETAILS_BUTTON), {LANE_MEMBER_SIZE / 2 - 10, LANE_MEMBER_SIZE / 2 - 10}, {16, 16});
  card->buttonContext = details->AddComponent<SceneModelContext>();
  details->AddComponent<engine::Image>();
  details->AddComponent<AshButton>()->onClick.AddPersistentListener(card, [](PositionedMercUI& pCard) { pCard.FetchFullContext(); });
  // What the button took shows on it: the tier of its vehicle's troops.
  engine::GameObject* tier = Lay(Child(details, "Tier"), {0, 0}, {16, 16});
  auto* tierText = tier->AddComponent<engine::Text>();
  tierText->SetRaycastTarget(false);
  auto* tierLabel = tier->AddComponent<UIModelLabelView>();
  tierLabel->Key = "Tier";
  tierLabel->TextComponent = tierText;
  // The targeting animation: the target lane lights up at once and goes dark TARGET_LANE_HOLD
  // seconds later, on a sequence of its own that the card's sequence starts without waiting.
  engine::GameObject* sequence = Child(cardObject, "Targetting");
  auto* targetting = sequence->AddComponent<SequenceDriver>();
  card->TargettingSequenceDriver = targetting;
  engine::GameObject* later = Child(cardObject, "TargettingHold");
  auto* hold = later->AddComponent<SequenceDriver>();
  // While the lane is lit the card shows its aim mark, so that one sees which vehicle aims at it.
  engine::GameObject* aim = Lay(Child(cardObject, CARD_AIM_MARK), {0, LANE_MEMBER_SIZE / 2 + 8}, {LANE_MEMBER_SIZE, 12});
  aim->AddComponent<engine::Image>()->SetRaycastTarget(false);
  aim->SetActive(false);
  const auto showAim = [](PositionedMercUI& pCard, bool pShown) {
    if (engine::Transform* mark = pCard.transform()->Find(CARD_AIM_MARK)) mark->gameObject()->SetActive(pShown);
  };
  auto* showLane = targetting->AddStep<SequenceExecuteFunction>("ShowLane");
  showLane->function.AddPersistentListener(card, [showAim](PositionedMercUI& pCard) {
    pCard.ShowTargetLane();
    showAim(pCard, true);
  });
  auto* startHold = targetting->AddStep<SequencePlayOtherDriver>("HoldLane");
  startHold->TargetObject = hold;
  startHold->BlockingAction = false;
  hold->AddStep<SequenceDelay>("Wait")->Seconds = TARGET_LANE_HOLD;
  auto* hideLane = hold->AddStep<SequenceExecuteFunction>("HideLane");
  hideLane->function.AddPersistentListener(card, [showAim](PositionedMercUI& pCard) {
    pCard.HideTargetLane();
    showAim(pCard, false);
  });
  cardObject->SetActive(false);
  vehicle->UIContainerTemplate = card;
  vehicleObject->SetActive(false);
  entry->SetActive(false);
  return entry;
}


// Where the squad windows put their parts (from the window's centre, on a 1920 by 1080 screen):
// the title bar along the top, the roster grid in the left column, the formation viewer beside it
// (the player's lanes, then the enemy's), the window's own lists and buttons in the right column
// and the squad's panels along the bottom.
inline constexpr engine::Vector2 TITLE_BAR_CENTRE{0, 500};
inline constexpr engine::Vector2 GRID_CENTRE{-755, 215};
inline constexpr engine::Vector2 GRID_SIZE{390, 470};
inline constexpr engine::Vector2 VIEWER_CENTRE{0, 220};
inline constexpr float RIGHT_COLUMN_X = 735;
inline constexpr float RIGHT_COLUMN_WIDTH = 400;

// The title bar along the top: back on the left, gold and close on the right, each tappable.
inline void LayTitleBar(engine::GameObject* pBar) {
  Lay(pBar, TITLE_BAR_CENTRE, {1920, 80});
  const std::pair<const char*, float> areas[] = {{"Back", -890}, {"Gold", 760}, {"Close", 890}};
  for (const auto& [name, x] : areas) {
    engine::Transform* area = pBar->transform()->Find(name);
    if (area == nullptr) continue;
    Lay(area->gameObject(), {x, 0}, {110, 70});
    if (area->gameObject()->GetComponent<engine::Image>() == nullptr) area->gameObject()->AddComponent<engine::Image>();
  }
  if (engine::Transform* title = pBar->transform()->Find(TitleBar::TITLE_LABEL)) Lay(title->gameObject(), {0, 0}, {900, 70});
}

// The roster grid in the left column: its four lists one above the other, its drop target over
// all of it.
inline void LayGrid(MercenaryGridSelectionPanel* pGrid) {
  Lay(pGrid->gameObject(), GRID_CENTRE, GRID_SIZE);
  // Over the grid: the squad's members counted against its most ("AssignedMercCount/MaxMercCount").
  Lay(ShownLabel(pGrid->gameObject(), "MemberCount", "AssignedMercCount", "{0}/{1}", {"MaxMercCount"})
          ->gameObject()->transform()->parent()->gameObject(),
      {0, GRID_SIZE.y / 2 + 15}, {GRID_SIZE.x, 30});
  const float rowPitch = GRID_SIZE.y / 4;
  float y = 1.5F * rowPitch;
  for (UIArray* list : {pGrid->SupportMercsArray.Get(), pGrid->DefenseMercsArray.Get(), pGrid->SaboteurMercsArray.Get(),
                        pGrid->OffenseMercsArray.Get()}) {
    if (list != nullptr) Lay(list->gameObject(), {0, y}, {GRID_SIZE.x, PORTRAIT_SIZE + 10});
    y -= rowPitch;
  }
  if (UIDraggableObjectTarget* target = pGrid->DragTarget()) Lay(target->gameObject(), {0, 0}, GRID_SIZE);
}

// The roster's scrolling list: a vertical scroll area on the grid whose content ("Lists", the
// grid's size, centred on it) holds the role lists. The lists go under the returned content.
inline constexpr const char* ROSTER_LISTS = "Lists";
inline engine::GameObject* ScrollingRoster(engine::GameObject* pGrid) {
  auto* scroll = pGrid->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  engine::GameObject* content = Lay(Child(pGrid, ROSTER_LISTS), {0, 0}, GRID_SIZE);
  scroll->SetContent(dynamic_cast<engine::RectTransform*>(content->transform()));
  return content;
}

// The quick message strip ("QuickMessage" under pRoot, hidden until a message shows): the
// message's text and, while the message names where to go ("ShowGoTo"), a go-to button at its
// right end. The strip lies between the lanes and the squad's panel and has no image of its own,
// so it never takes a finger meant for what lies around it.
inline QuickMessagePrompt* BuildQuickMessage(engine::GameObject* pRoot) {
  engine::GameObject* object = Lay(Child(pRoot, "QuickMessage"), {0, -5}, {900, 40});
  object->AddComponent<SceneModelContext>();
  auto* prompt = object->AddComponent<QuickMessagePrompt>();
  engine::GameObject* message = Lay(Child(object, "Message"), {-50, 0}, {780, 40});
  auto* label = message->AddComponent<UIModelLabelView>();
  label->Key = QuickMessagePrompt::QUICK_MESSAGE_CONTEXT_KEY;
  auto* text = message->AddComponent<engine::Text>();
  text->SetRaycastTarget(false);
  label->TextComponent = text;
  engine::GameObject* goToHolder = Child(object, "GoTo");
  engine::GameObject* goTo = Lay(Child(goToHolder, "GoToButton"), {400, 0}, {90, 36});
  goTo->AddComponent<engine::Image>();
  goTo->AddComponent<AshButton>()->onClick.AddPersistentListener(prompt, [](QuickMessagePrompt& pPrompt) { pPrompt.GoTo(); });
  auto* shown = goToHolder->AddComponent<UIModelActiveView>();
  shown->Key = "ShowGoTo";
  shown->Target = engine::Ref<engine::GameObject>(goTo);
  goTo->SetActive(false);
  object->SetActive(false);
  return prompt;
}

// The formation viewer with its lanes under pParent ("Viewer"); the roster portraits of pGrid
// drop onto the player's lanes, back onto the grid, or onto the enemy side's full lane.
template <class W>
SquadPositionViewerPanel* BuildViewer(engine::GameObject* pParent, MercenaryGridSelectionPanel* pGrid) {
  engine::GameObject* viewerObject = Child(pParent, "Viewer");
  Lay(viewerObject, VIEWER_CENTRE, {2 * LANE_WIDTH + 20, 4 * LANE_PITCH});
  auto* viewer = viewerObject->AddComponent<SquadPositionViewerPanel>();
  engine::GameObject* field = engine::GameObject::Create("Field");
  field->transform()->SetParent(viewerObject->transform(), false);
  field->AddComponent<engine::NavMeshSurface>()->size = engine::Vector2(200, 200);
  engine::GameObject* camHome = engine::GameObject::Create("CamHome");
  camHome->transform()->SetParent(viewerObject->transform(), false);
  engine::GameObject* camPivot = engine::GameObject::Create("CamPivot");
  camPivot->transform()->SetParent(camHome->transform(), false);
  viewer->CamPivot = camPivot->transform();
  // The player's lanes left, the enemy's right.
  viewer->PlayerPositionLanesContainer = BuildLanes<W>(viewerObject, "PlayerLanes", -20, -(LANE_WIDTH / 2 + 10));
  viewer->EnemyPositionLanesContainer = BuildLanes<W>(viewerObject, "EnemyLanes", 20, LANE_WIDTH / 2 + 10);
  viewer->PlayerMercTemplate = BuildEntryTemplate(viewerObject, "PlayerMerc");
  viewer->EnemyMercTemplate = BuildEntryTemplate(viewerObject, "EnemyMerc");
  engine::GameObject* dragLook = Child(viewerObject, "DragTemplate");
  dragLook->AddComponent<engine::Image>();
  viewer->DraggableObjectTemplate = dragLook->AddComponent<UIDraggableObject>();
  dragLook->SetActive(false);
  std::vector<engine::Ref<UIDraggableObjectTarget>> portraitTargets;
  MercPositionLanesContainer* playerLanes = viewer->PlayerPositionLanesContainer.Get();
  for (MercPositionLane* lane : {playerLanes->FrontLane.Get(), playerLanes->MiddleLane.Get(), playerLanes->RearLane.Get()}) {
    portraitTargets.push_back(lane->DragTarget);
  }
  portraitTargets.emplace_back(pGrid->DragTarget());
  portraitTargets.push_back(viewer->EnemyPositionLanesContainer->FullLane->DragTarget);
  // A lane member's card is carried as a roster portrait is, onto the same targets.
  viewer->DraggableObjectTemplate->Setup(portraitTargets, dragLook, nullptr);
  for (UIArray* list : {pGrid->SupportMercsArray.Get(), pGrid->DefenseMercsArray.Get(), pGrid->SaboteurMercsArray.Get(),
                        pGrid->OffenseMercsArray.Get()}) {
    if (auto* portrait = list->GetComponentInChildren<UIDraggableObject>(true)) portrait->Setup(portraitTargets, dragLook, nullptr);
  }
  return viewer;
}

}  // namespace vyk::quillon::squadscene
