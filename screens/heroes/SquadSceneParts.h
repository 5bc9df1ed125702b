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
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelScriptingTagView.h"
#include "binding/views/UIModelStateViews.h"
#include "heroes/deployment/MercPositionLanes.h"
#include "heroes/deployment/MercenaryGridSelectionPanel.h"
#include "heroes/deployment/RadarGraph.h"
#include "heroes/deployment/SquadPositionViewerPanel.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/RectTransform.h"
#include "ui/windows/input/DisableGesturesOnDrag.h"
#include "ui/windows/input/UIDraggableObjectController.h"
#include "ui/windows/widgets/UICanvasWidgets.h"
#include "ui/windows/input/AshButton.h"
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
  engine::GameObject* fill = Child(sliceObject, "Fill");
  fill->AddComponent<engine::Image>()->SetRaycastTarget(false);
  fill->transform()->SetLocalScale(engine::Vector3(0, 0, 1));
  slice->FillArea = fill->transform();
  slice->RealFillRectTransform = fill->GetComponent<engine::RectTransform>();
  slice->maskImage = Child(sliceObject, "Mask")->AddComponent<engine::Image>();
  slice->maskImage->SetRaycastTarget(false);
  engine::GameObject* info = Child(sliceObject, "Info");
  slice->InfoHolderTransform = info->transform();
  engine::GameObject* icon = Child(info, "Icon");
  icon->AddComponent<engine::Image>()->SetRaycastTarget(false);
  slice->IconTransform = icon->transform();
  chart->SliceTemplate = slice;
  return chart;
}

// The details button of a roster row.
inline constexpr const char* FULL_DETAILS_BUTTON = "FullDetailsButton";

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

// A roster list whose inactive row carries a model context (its press adds the mercenary), a
// draggable portrait and a details button.
template <class W>
UIArray* PortraitList(engine::GameObject* pParent, const std::string& pName) {
  engine::GameObject* list = Child(pParent, pName);
  engine::GameObject* row = Child(list, "Row");
  UIModelContextBase* context = row->AddComponent<SceneModelContext>();
  OnClick<W>(row, context, [](W& pWindow, UIModelContextBase* pRow) { pWindow.OnAssignSquadMemberClicked(pRow); });
  engine::GameObject* portrait = Child(row, "Portrait");
  portrait->AddComponent<engine::Image>();
  portrait->AddComponent<UIDraggableObject>();
  portrait->AddComponent<UIDraggableObjectController>();
  // The base behind the window holds still from the moment a finger lands on the portrait until
  // it is lifted.
  portrait->AddComponent<DisableGesturesOnDrag>();
  // The row's details button (a small one in its top right corner, clear of the portrait's
  // centre) opens the mercenary's detail window.
  engine::GameObject* details = Child(row, FULL_DETAILS_BUTTON);
  if (auto* rect = dynamic_cast<engine::RectTransform*>(details->transform())) {
    rect->SetSizeDelta(engine::Vector2(20, 20));
    rect->SetAnchoredPosition(engine::Vector2(40, 40));
  }
  OnClick<W>(details, context, [](W& pWindow, UIModelContextBase* pRow) { pWindow.OnFullDetailsClicked(pRow); });
  // The row's scripting tags, one per assignment state, each shown only in its state, so that a
  // script finds the entry of a given mercenary in the state it waits for.
  for (const auto& state : ROSTER_ROW_STATES) {
    engine::GameObject* view = Child(row, std::string(state.name) + "View");
    auto* shown = view->AddComponent<UIModelActiveValueView>();
    shown->Key = MERC_ASSIGNMENT_STATE_KEY;
    shown->Values = {state.value};
    engine::GameObject* tagged = Child(view, state.name);
    tagged->AddComponent<ScriptingTag>();
    auto* tagView = tagged->AddComponent<UIModelScriptingTagView>();
    tagView->Key = state.tagKey;
    tagView->QuickSetup();
    shown->Target = tagged;
    tagged->SetActive(false);
  }
  row->SetActive(false);
  return list->AddComponent<UIArray>();
}

// The button over a lane that shows who targets it.
inline constexpr const char* LANE_TARGETS_BUTTON = "TargetsButton";

template <class W>
MercPositionLane* BuildLane(engine::GameObject* pLanes, const std::string& pName, float pOffset) {
  engine::GameObject* object = Child(pLanes, pName);
  auto* lane = object->AddComponent<MercPositionLane>();
  engine::GameObject* rect = Child(object, "LaneRect");
  rect->AddComponent<SceneModelContext>();
  lane->LaneRect = rect->GetComponent<engine::RectTransform>();
  lane->DragTarget = rect->AddComponent<UIDraggableObjectTarget>();
  engine::GameObject* graphic = Child(rect, "LaneGraphic");
  lane->LaneGraphic = graphic->AddComponent<engine::Image>();
  Child(graphic, "Border")->AddComponent<engine::Image>();
  engine::GameObject* spots = Child(object, "Spots");
  lane->SpotsParent = spots->GetComponent<engine::RectTransform>();
  engine::GameObject* spotTemplate = Child(object, "SpotTemplate");
  auto* spot = spotTemplate->AddComponent<PositionedMercSpot>();
  lane->SpotTemplate = spot;
  spot->Context = spotTemplate->AddComponent<SceneModelContext>();
  engine::GameObject* anchor = engine::GameObject::Create("Anchor");
  anchor->transform()->SetParent(spotTemplate->transform(), false);
  spot->WorldAnchor = anchor->transform();
  OnClick<W>(spotTemplate, spot->Context.Get(), [](W& pWindow, UIModelContextBase* pSpot) { pWindow.OnSelectMercSlot(pSpot); });
  // The spot's content mark: "HasContent" while its mercenary's troop slot is the one picked.
  engine::GameObject* content = Child(spotTemplate, "Content");
  Child(content, "HasNoContent");
  Child(content, "HasContent");
  spotTemplate->AddComponent<StatefulObject>()->SetupValuesFromTarget(content);
  spotTemplate->SetActive(false);
  lane->HorizontalOffsetAmount = pOffset;
  // The lane's count of the mercenaries that target it: a press shows each of them aiming at it.
  engine::GameObject* targets = Child(rect, LANE_TARGETS_BUTTON);
  if (auto* badge = dynamic_cast<engine::RectTransform*>(targets->transform())) {
    badge->SetSizeDelta(engine::Vector2(20, 20));
    badge->SetAnchoredPosition(engine::Vector2(-40, 40));
  }
  targets->AddComponent<engine::Image>();
  targets->AddComponent<AshButton>()->onClick.AddPersistentListener(rect->GetComponent<SceneModelContext>(), [](UIModelContextBase& pLane) {
    if (auto* viewer = WindowOf<SquadPositionViewerPanel>(pLane)) viewer->BeginDisplayingTargettingForLane(&pLane);
  });
  return lane;
}

template <class W>
MercPositionLanesContainer* BuildLanes(engine::GameObject* pParent, const std::string& pName, float pDepth) {
  engine::GameObject* object = Child(pParent, pName);
  auto* lanes = object->AddComponent<MercPositionLanesContainer>();
  lanes->Context = object->AddComponent<SceneModelContext>();
  lanes->AllegianceColor = pName == "PlayerLanes" ? "Self" : "Enemy";
  lanes->FrontLane = BuildLane<W>(object, "Front", 1);
  lanes->MiddleLane = BuildLane<W>(object, "Middle", 1);
  lanes->RearLane = BuildLane<W>(object, "Rear", 1);
  lanes->FullLane = BuildLane<W>(object, "Full", 0);
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* point = engine::GameObject::Create("Spawn" + std::to_string(i));
    point->transform()->SetParent(object->transform(), false);
    point->transform()->SetPosition(engine::Vector3(static_cast<float>(i * 4 - 2), 0, pDepth));
    lanes->SpawnPoints.emplace_back(point->transform());
    lanes->DespawnPonts.emplace_back(point->transform());
  }
  return lanes;
}

// The details button of a lane member's card.
inline constexpr const char* CARD_DETAILS_BUTTON = "DetailsButton";

// How long a card's targeting animation keeps its target lane lit.
inline constexpr float TARGET_LANE_HOLD = 1.0F;

inline engine::GameObject* BuildEntryTemplate(engine::GameObject* pParent, const std::string& pName) {
  engine::GameObject* entry = Child(pParent, pName);
  entry->AddComponent<SceneModelContext>();
  engine::GameObject* vehicleObject = engine::GameObject::Create("Vehicle");
  vehicleObject->transform()->SetParent(entry->transform(), false);
  auto* vehicle = vehicleObject->AddComponent<PositionedMercContainer>();
  vehicle->NavAgent = vehicleObject->AddComponent<engine::NavMeshAgent>();
  engine::GameObject* model = engine::GameObject::Create("Model");
  model->transform()->SetParent(vehicleObject->transform(), false);
  vehicle->ModelContext = model->AddComponent<SceneModelContext>();
  vehicle->ModelObject = model->AddComponent<UIIndirectTemplate>();
  engine::GameObject* cardObject = Child(entry, "Card");
  auto* card = cardObject->AddComponent<PositionedMercUI>();
  card->Context = cardObject->AddComponent<SceneModelContext>();
  cardObject->AddComponent<UIFollowWorldTransform>();
  card->Rect = cardObject->GetComponent<engine::RectTransform>();
  engine::GameObject* drag = Child(cardObject, "Drag");
  card->DraggableImage = drag->AddComponent<engine::Image>();
  drag->AddComponent<UIDraggableObject>();
  drag->AddComponent<UIDraggableObjectController>();
  // The card's details button: a press fills its context with the whole of its vehicle's.
  engine::GameObject* details = Child(cardObject, CARD_DETAILS_BUTTON);
  if (auto* rect = dynamic_cast<engine::RectTransform*>(details->transform())) {
    rect->SetSizeDelta(engine::Vector2(20, 20));
    rect->SetAnchoredPosition(engine::Vector2(40, 40));
  }
  card->buttonContext = details->AddComponent<SceneModelContext>();
  details->AddComponent<engine::Image>();
  details->AddComponent<AshButton>()->onClick.AddPersistentListener(card, [](PositionedMercUI& pCard) { pCard.FetchFullContext(); });
  // The targeting animation: the target lane lights up at once and goes dark TARGET_LANE_HOLD
  // seconds later, on a sequence of its own that the card's sequence starts without waiting.
  engine::GameObject* sequence = Child(cardObject, "Targetting");
  auto* targetting = sequence->AddComponent<SequenceDriver>();
  card->TargettingSequenceDriver = targetting;
  engine::GameObject* later = Child(cardObject, "TargettingHold");
  auto* hold = later->AddComponent<SequenceDriver>();
  auto* showLane = targetting->AddStep<SequenceExecuteFunction>("ShowLane");
  showLane->function.AddPersistentListener(card, [](PositionedMercUI& pCard) { pCard.ShowTargetLane(); });
  auto* startHold = targetting->AddStep<SequencePlayOtherDriver>("HoldLane");
  startHold->TargetObject = hold;
  startHold->BlockingAction = false;
  hold->AddStep<SequenceDelay>("Wait")->Seconds = TARGET_LANE_HOLD;
  auto* hideLane = hold->AddStep<SequenceExecuteFunction>("HideLane");
  hideLane->function.AddPersistentListener(card, [](PositionedMercUI& pCard) { pCard.HideTargetLane(); });
  cardObject->SetActive(false);
  vehicle->UIContainerTemplate = card;
  vehicleObject->SetActive(false);
  entry->SetActive(false);
  return entry;
}


// The formation viewer with its lanes under pParent ("Viewer"); the roster portraits of pGrid
// drop onto the player's lanes, back onto the grid, or onto the enemy side's full lane.
template <class W>
SquadPositionViewerPanel* BuildViewer(engine::GameObject* pParent, MercenaryGridSelectionPanel* pGrid) {
  engine::GameObject* viewerObject = Child(pParent, "Viewer");
  auto* viewer = viewerObject->AddComponent<SquadPositionViewerPanel>();
  engine::GameObject* field = engine::GameObject::Create("Field");
  field->transform()->SetParent(viewerObject->transform(), false);
  field->AddComponent<engine::NavMeshSurface>()->size = engine::Vector2(200, 200);
  engine::GameObject* camHome = engine::GameObject::Create("CamHome");
  camHome->transform()->SetParent(viewerObject->transform(), false);
  engine::GameObject* camPivot = engine::GameObject::Create("CamPivot");
  camPivot->transform()->SetParent(camHome->transform(), false);
  viewer->CamPivot = camPivot->transform();
  viewer->PlayerPositionLanesContainer = BuildLanes<W>(viewerObject, "PlayerLanes", -20);
  viewer->EnemyPositionLanesContainer = BuildLanes<W>(viewerObject, "EnemyLanes", 20);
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
  for (UIArray* list : {pGrid->SupportMercsArray.Get(), pGrid->DefenseMercsArray.Get(), pGrid->SaboteurMercsArray.Get(),
                        pGrid->OffenseMercsArray.Get()}) {
    if (auto* portrait = list->GetComponentInChildren<UIDraggableObject>(true)) portrait->Setup(portraitTargets, dragLook, nullptr);
  }
  return viewer;
}

}  // namespace vyk::quillon::squadscene
