/*
 * Moves one selected object over the placement graphs by pointer and keeps a mark telling whether
 * its present spot can be used. A drag switches following on; from then on Step casts the pointer
 * through the camera each frame, snaps the hit to a graph node and moves the object, or sweeps
 * back towards the panel when the ray finds no ground. The snap sets the mark first and the
 * collision check that follows may replace it. Selection and footprint are static and shared by
 * all cursors, while camera, gestures and the unsaved prop belong to the instance.
 */
#include "screens/base/editor/BaseBuilderCursor.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/runtime/GameContainer.h"
#include "app/services/ScriptingTag.h"
#include "assets/input/CameraFacing.h"
#include "base/IPlayerBaseManager.h"
#include "base/SceneObjectInputHandler.h"
#include "base/scene/IBuildingAssetManager.h"
#include "base/scene/IMoveableObject.h"
#include "base/scene/PlayerBaseSceneRoot.h"
#include "base/scene/PlayerBaseSlotHandler.h"
#include "binding/context/UIModelContextBase.h"
#include "log/Debug.h"
#include "platform/di/Container.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/NavMeshObstacle.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "screens/base/editor/BaseBuilderItemUI.h"
#include "screens/base/editor/BaseBuilderUI.h"
#include "screens/base/editor/BaseBuilderUIState.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {
namespace {

constexpr const char* LOG_FILTER = "BaseBuilder";
constexpr float RAD_TO_DEG = 57.29577951308232F;

// Angle in degrees; a zero-length vector gives 0 instead of a division by zero. The clamp matters
// because rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
float AngleBetween(engine::Vector3 pA, engine::Vector3 pB) {
  const float lengths = pA.magnitude() * pB.magnitude();
  if (lengths <= 0.0F) return 0.0F;
  const float cosine = std::clamp(engine::Vector3::Dot(pA, pB) / lengths, -1.0F, 1.0F);
  return std::acos(cosine) * RAD_TO_DEG;
}

// pFrom turned towards pTo by pDegrees about their common normal (pFrom when they are parallel).
engine::Vector3 RotateTowards(engine::Vector3 pFrom, engine::Vector3 pTo, float pDegrees) {
  const engine::Vector3 axis = engine::Vector3::Cross(pFrom, pTo);
  if (axis.sqrMagnitude() < 1e-12F) return pFrom;
  return (engine::Quaternion::AngleAxis(pDegrees, axis) * pFrom).normalized();
}

// A hit carries either a collider or a sphere. When neither leads to a game object the layer is 0,
// so IsBlocking then tests bit 0 of the mask.
int HitLayer(const engine::RaycastHit& pHit) {
  const engine::Component* shape = pHit.collider != nullptr ? static_cast<const engine::Component*>(pHit.collider)
                                                            : static_cast<const engine::Component*>(pHit.sphere);
  return shape != nullptr && shape->gameObject() != nullptr ? shape->gameObject()->layer() : 0;
}

// Wraps a value into the range from 0 up to 1: 1.25 gives 0.25, and -0.25 gives 0.75.
float Fraction(float pValue) { return pValue - std::floor(pValue); }

}  // namespace

BaseBuilderCursor::BaseBuilderCursor(const BaseBuilderCursor& pOther)
    : engine::Cloneable<BaseBuilderCursor>(pOther),
      engine::IBeginDragHandler(pOther),
      engine::IDragHandler(pOther),
      engine::IEndDragHandler(pOther),
      InputTarget(pOther.InputTarget),
      DisplayRoots(pOther.DisplayRoots),
      TargetLayer(pOther.TargetLayer),
      BlockingMask(pOther.BlockingMask),
      GridPositionOccupiedColor(pOther.GridPositionOccupiedColor),
      ValidPlacementColour(pOther.ValidPlacementColour),
      InvalidPlacementColour(pOther.InvalidPlacementColour),
      snapOffset(pOther.snapOffset),
      FingerDragOffset(pOther.FingerDragOffset) {
  // A copy of the window's template drives its own touch area and markers, not the template's.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // The fixup holds a raw this and may run after the copy is gone, so the life token is checked
    // before any member is touched.
    if (self.expired()) return;
    InputTarget = pMap.CopyOfAs(InputTarget.Get());
    for (auto& root : DisplayRoots) root = pMap.CopyOf(root.Get());
  });
}

SceneObjectInputHandler* BaseBuilderCursor::SelectedObject() { return selectedObjectInputHandler.Get(); }
BaseBuilderCollider* BaseBuilderCursor::SelectedFootprint() { return selectedBaseBuilderObject.Get(); }

void BaseBuilderCursor::SetServices(std::shared_ptr<IPlayerBaseManager> pPlayerBaseManager, std::shared_ptr<IBuildingAssetManager> pAssets) {
  playerBaseManager = std::move(pPlayerBaseManager);
  buildingAssetManager = std::move(pAssets);
}

void BaseBuilderCursor::SetWindow(BaseBuilderUI* pWindow) { baseBuilderUI = pWindow; }

// A null controller also clears the camera, which turns placing, sweeping and the first-spot
// search into no-ops. The facing components keep their old camera in that case, because the method
// returns before reaching them.
void BaseBuilderCursor::SetCameraController(IBaseCameraController* pController) {
  playerBaseCameraController = pController;
  playerBaseCamera = pController != nullptr ? pController->MainCamera() : nullptr;
  if (canvas.Get() != nullptr) canvas->SetWorldCamera(playerBaseCamera);
  if (playerBaseCamera == nullptr) return;
  if (auto* facing = GetComponent<CameraFacing>()) facing->SetCameraReference(playerBaseCamera);
  // Only direct children are visited; a CameraFacing deeper in the hierarchy does not get the
  // camera from here.
  for (int i = 0; i < transform()->childCount(); ++i) {
    if (auto* facing = transform()->GetChild(i)->gameObject()->GetComponent<CameraFacing>()) facing->SetCameraReference(playerBaseCamera);
  }
}

// Fills in only what has not been set by hand, so services, gestures, camera controller and window
// given before this call win over the resolved ones.
void BaseBuilderCursor::Start() {
  if (di::Container* container = library::GameContainer::Container()) {
    if (!playerBaseManager) playerBaseManager = container->TryResolve<IPlayerBaseManager>();
    if (!buildingAssetManager) buildingAssetManager = container->TryResolve<IBuildingAssetManager>();
    if (gestures.empty()) {
      const auto manager = std::dynamic_pointer_cast<WindowUIManager>(container->TryResolve<IWindowUIManager>());
      if (manager) gestures = manager->GetFingerGesturesControllerForStack(manager->CurrentGameStack());
    }
  }
  // The canvas must be known before SetCameraController runs, since that call hands the canvas its
  // world camera.
  if (canvas.Get() == nullptr) canvas = gameObject()->GetComponentInParent<engine::Canvas>(true);
  if (playerBaseCameraController == nullptr && buildingAssetManager) {
    PlayerBaseSceneSpecifier* root = buildingAssetManager->SceneSpecifier();
    SetCameraController(root != nullptr ? root->CameraController() : nullptr);
  } else {
    // Applied again although it is already stored: an earlier call may have come before the canvas
    // was found and so could not give it the camera.
    SetCameraController(playerBaseCameraController);
  }
  if (baseBuilderUI.Get() == nullptr) baseBuilderUI = gameObject()->GetComponentInParent<BaseBuilderUI>(true);
}

void BaseBuilderCursor::OnDestroy() {
  if (enableCursorUpdate) EnableCursor(false);
}

// Null both for no selection and for a selected object that cannot be moved; callers treat the two
// alike.
IMoveableObject* BaseBuilderCursor::SelectedMoveable() const { return dynamic_cast<IMoveableObject*>(SelectedObject()); }

engine::GameObject* BaseBuilderCursor::InstantiatedObject() const { return instantiatedObject.Get(); }

// Used in pairs by SetSelectedObject: the obstacle goes off while an object is being edited and on
// again when it loses the selection.
void BaseBuilderCursor::SetObstacle(SceneObjectInputHandler* pHandler, bool pEnabled) {
  if (pHandler == nullptr) return;
  if (auto* obstacle = pHandler->gameObject()->GetComponent<engine::NavMeshObstacle>()) obstacle->SetEnabled(pEnabled);
}

void BaseBuilderCursor::NotifySelection() {
  BaseBuilderUI* window = baseBuilderUI.Get();
  if (BaseBuilderUIState* state = window != nullptr ? window->CurrentState() : nullptr) state->OnCursorSelectObject();
}

void BaseBuilderCursor::NotifyDragRelease() {
  BaseBuilderUI* window = baseBuilderUI.Get();
  if (BaseBuilderUIState* state = window != nullptr ? window->CurrentState() : nullptr) state->OnCursorDragRelease();
}

// The static selection changes first, then the footprint, and the window's state is told last, so
// its handler sees both new values. Selecting the object that is already selected neither calls
// OnEdit again nor notifies.
void BaseBuilderCursor::SetSelectedObject(SceneObjectInputHandler* pObject) {
  SceneObjectInputHandler* previous = SelectedObject();
  SetObstacle(previous, true);
  selectedObjectInputHandler = pObject;
  if (pObject == previous) return;
  if (pObject == nullptr) {
    selectedBaseBuilderObject = nullptr;
    NotifySelection();
    return;
  }
  // This is still the previous object's footprint; its graph positions are brought up to date
  // before the reference is replaced.
  if (BaseBuilderCollider* footprint = SelectedFootprint()) footprint->UpdateGraphPositionDisplay();
  if (auto* slot = dynamic_cast<PlayerBaseSlotHandler*>(pObject); slot != nullptr) {
    // Without a base manager no building can be looked up, so the slot counts as empty.
    const bool empty = !playerBaseManager || playerBaseManager->GetBuildingAttachedToSlot(slot->SlotId()) == nullptr;
    if (empty) {
      // An empty slot has no footprint of its own: the previous object's is not painted for it.
      selectedBaseBuilderObject = nullptr;
      return;
    }
  }
  pObject->OnEdit();
  SetObstacle(pObject, false);
  BaseBuilderCollider* footprint = pObject->gameObject()->GetComponentInChildren<BaseBuilderCollider>(true);
  selectedBaseBuilderObject = footprint;
  if (footprint != nullptr) {
    // The graph is assigned before the display update, which would otherwise work with the graph
    // the footprint had earlier. With no active graph nearby the footprint keeps the one it has.
    if (GraphMap* graph = GraphMap::GetClosestActiveInstance(pObject->transform()->position())) footprint->SetGraph(graph);
    footprint->UpdateGraphPositionDisplay();
  }
  NotifySelection();
}

// Makes a prop from the template named by the selected list item and selects it. Without an item
// or its context nothing changes, and an earlier unsaved prop stays.
void BaseBuilderCursor::SetupCursor() {
  BaseBuilderItemUI* item = BaseBuilderItemUI::SelectedItem();
  UIModelContextBase* context = item != nullptr ? item->ModelContext() : nullptr;
  if (context == nullptr) return;
  std::string templateName;
  context->SearchWithKey(PROP_TEMPLATE_KEY, templateName, true);
  // The earlier unsaved prop goes before the new one is made, so the cursor owns at most one. If
  // the new one fails, the earlier one is already gone and the reference is null.
  if (engine::GameObject* earlier = instantiatedObject.Get()) engine::Destroy(earlier);
  instantiatedObject = nullptr;
  SceneObjectInputHandler* prop = playerBaseManager ? playerBaseManager->InstantiateProp(templateName) : nullptr;
  if (prop == nullptr) {
    Debug::LogWarning(LOG_FILTER, "No prop could be made of the template '" + templateName + "'.");
    return;
  }
  instantiatedObject = prop->gameObject();
  SetSelectedObject(prop);
  MoveCanvas(prop->transform()->position());
  BaseBuilderUI* window = baseBuilderUI.Get();
  const bool creating = window != nullptr && dynamic_cast<BaseBuilderUIState_Create*>(window->CurrentState()) != nullptr;
  // In the create state the camera is left where it is; SpiralOutFromMiddleOfScreen samples the
  // current view and centres the camera itself once it finds a valid spot.
  if (!creating) FocusSelection();
}

// Edits an object that already exists. instantiatedObject is not set to it, so Clean will deselect
// this target but not destroy it. A null target just clears the selection.
void BaseBuilderCursor::SetupCursor(SceneObjectInputHandler* pTarget) {
  SetSelectedObject(pTarget);
  if (pTarget != nullptr) MoveCanvas(pTarget->transform()->position());
  FocusSelection();
}

void BaseBuilderCursor::FocusSelection() {
  SceneObjectInputHandler* selected = SelectedObject();
  if (selected == nullptr || playerBaseCameraController == nullptr) return;
  playerBaseCameraController->CenterOnWorldPosition(selected->transform()->position(), FOCUS_DISTANCE);
}

void BaseBuilderCursor::EnableCursor(bool pEnable) {
  // Repeated calls with the same value stop here, so each Disable under the reason is matched by
  // one Enable. Both must run over the same list, so the gestures should not be replaced while
  // following.
  if (pEnable == enableCursorUpdate) return;
  enableCursorUpdate = pEnable;
  for (const auto& set : gestures) {
    if (!set) continue;
    if (pEnable) {
      set->Disable(GESTURE_REASON);
    } else {
      set->Enable(GESTURE_REASON);
    }
  }
}

void BaseBuilderCursor::OnBeginDrag(const engine::PointerEventData& pEventData) {
  // z is 0 here and in OnDrag, so the distance compared there is purely in screen pixels.
  cachedBeginPosition = engine::Vector3(pEventData.position.x, pEventData.position.y, 0);
}

void BaseBuilderCursor::OnDrag(const engine::PointerEventData& pEventData) {
  if (enableCursorUpdate) return;
  const engine::Vector3 now(pEventData.position.x, pEventData.position.y, 0);
  // From (100, 100), a move to (101, 100) gives a squared distance of 1 and does not start
  // following; (101, 101) gives 2 and does.
  if ((now - cachedBeginPosition).sqrMagnitude() > 1.0F) EnableCursor(true);
}

// Nothing happens here because Step polls the button and the touches itself and ends the following
// when both are gone.
void BaseBuilderCursor::OnEndDrag(const engine::PointerEventData& /*pEventData*/) {}

engine::Vector3 BaseBuilderCursor::GetTouchPosition() {
  if (engine::Input::multiTouchEnabled() && engine::Input::touchCount() > 0) {
    const engine::Vector2 touch = engine::Input::GetTouch(0).position;
    return {touch.x, touch.y, 0};
  }
  return engine::Input::mousePosition();
}

float BaseBuilderCursor::FingerOffsetScale() const {
  const engine::Canvas* owner = canvas.Get();
  const auto* scaler = owner != nullptr ? owner->gameObject()->GetComponent<engine::CanvasScaler>() : nullptr;
  // The reference height is a divisor below, so zero or a negative value falls back to a scale of
  // 1.
  if (scaler == nullptr || scaler->referenceResolution.y <= 0.0F) return 1.0F;
  return static_cast<float>(engine::Screen::height()) / scaler->referenceResolution.y;
}

void BaseBuilderCursor::HandleInput() {
  // The offset is in canvas units and must be scaled to screen pixels. With a reference height of
  // 1080 on a screen 2160 pixels high the scale is 2, so the default 150 becomes 300 pixels.
  const engine::Vector3 point = GetTouchPosition() + FingerDragOffset * FingerOffsetScale();
  PlaceAtScreenPoint(point, true);
}

bool BaseBuilderCursor::CastFromCamera(const engine::Ray& pRay, engine::RaycastHit& pHit) const {
  // Blocking layers are part of the cast so that an obstacle in front of the ground is reported as
  // the hit. Casting on TargetLayer alone would pass through it.
  return engine::Physics::Raycast(pRay, pHit, RAY_LENGTH, TargetLayer | BlockingMask);
}

// Turns the layer index into a mask bit: layer 3 becomes 1 << 3 = 8 and blocks when bit 8 is set
// in BlockingMask.
bool BaseBuilderCursor::IsBlocking(const engine::RaycastHit& pHit) const { return ((1 << HitLayer(pHit)) & BlockingMask) != 0; }

// The entry for pointer input, first-spot samples and the end of a sweep. It needs a moveable
// selection and a camera; without them it returns and the mark keeps its old value.
void BaseBuilderCursor::PlaceAtScreenPoint(engine::Vector3 pScreenPosition, bool pDoLerpMovement) {
  if (SelectedMoveable() == nullptr || playerBaseCamera == nullptr) return;
  engine::RaycastHit hit;
  const bool hitSomething = CastFromCamera(playerBaseCamera->ScreenPointToRay(pScreenPosition), hit);
  if (hitSomething && !IsBlocking(hit)) {
    // A dot of 0.75 is a slope of about 41 degrees. A steeper hit returns without touching the
    // mark, so callers that read the mark afterwards see the value from before.
    if (engine::Vector3::Dot(hit.normal, engine::Vector3::up()) < MIN_GROUND_DOT) return;
    PlaceAt(hit.point, pDoLerpMovement);
    return;
  }
  if (!pDoLerpMovement) {
    isValidPlacement = ValidPlacementLevel::OffGrid;
    return;
  }
  TrySweepCursorTowardsScreenPosition(pScreenPosition);
}

// Goes back through the screen, so the camera's ray decides again: something standing between the
// camera and the point is hit instead of the point.
void BaseBuilderCursor::PlaceAtWorldPoint(engine::Vector3 pWorldPosition, bool pDoLerpMovement) {
  if (playerBaseCamera == nullptr) return;
  PlaceAtScreenPoint(playerBaseCamera->WorldToScreenPoint(pWorldPosition), pDoLerpMovement);
}

// Valid is written before the collision check, because that check never writes Valid itself; run
// the other way round, a collision found would be overwritten. A glide that does not snap leaves
// the mark as it was.
void BaseBuilderCursor::PlaceAt(engine::Vector3 pWorldPos, bool pDoLerpMovement) {
  engine::Vector3 snapped;
  if (SnapScreenPositionToGrid(pWorldPos, snapped)) {
    isValidPlacement = ValidPlacementLevel::Valid;
    const engine::Vector3 target = snapped + snapOffset;
    if (IMoveableObject* moveable = SelectedMoveable()) {
      if (pDoLerpMovement) {
        moveable->Move(target);
      } else {
        moveable->SetPosition(target);
        // A jump takes the panel along at once. After a glide Step brings it back onto the
        // moveable's root, which follows the object's actual position rather than the target.
        MoveCanvas(target);
      }
    }
  } else if (!pDoLerpMovement) {
    isValidPlacement = ValidPlacementLevel::OffGrid;
  }
  if (BaseBuilderCollider* footprint = SelectedFootprint()) footprint->UpdateGraphPositionDisplay();
  CheckForCollide();
}

// The input is a world position. It finds the closest graph and its closest node, shifts that node
// by the footprint's snap offset and accepts the result only if the whole footprint fits on the
// graph. pOutPosition is written only on success.
bool BaseBuilderCursor::SnapScreenPositionToGrid(engine::Vector3 pInPosition, engine::Vector3& pOutPosition) {
  GraphMap* graph = GraphMap::GetClosestActiveInstance(pInPosition);
  if (graph == nullptr) return false;
  const GraphMap::Node* node = nullptr;
  if (!graph->GetClosestNodeFromPoint(pInPosition, node, true) || node == nullptr) return false;
  engine::Vector3 point = graph->NodeWorldPosition(*node);
  BaseBuilderCollider* footprint = SelectedFootprint();
  if (footprint == nullptr) {
    pOutPosition = point;
    return true;
  }
  // The footprint is bound to this graph before its snap offset and corners are read. It stays
  // bound even when the fit below fails, so failed sweep probes also leave their graph behind.
  footprint->SetGraph(graph);
  footprint->UpdateGraphPositionDisplay();
  point = point - footprint->GetSnapOffset();
  const engine::Vector2 area{footprint->Dimensions.x, footprint->Dimensions.z};
  const auto& corners = footprint->GetLocalCornerPositions();
  // Entry i points from corner i into the footprint, so the order must match
  // GetLocalCornerPositions: corner 0 lies at +x +z, corner 3 at -x -z. More than four corners
  // would read past the end.
  static constexpr engine::Vector3 INWARD[4] = {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
  for (size_t i = 0; i < corners.size(); ++i) {
    const std::vector<int32_t>* ids = graph->GetPositionIds(point + corners[i], area, INWARD[i], 3.4028235e38F);
    const double count = ids != nullptr ? static_cast<double>(ids->size()) : 0.0;
    // Each corner must find every cell of the area. A 2 x 3 footprint needs 6 positions from each
    // corner; one that overhangs an edge and finds 4 rejects the spot. The comparison is exact, so
    // dimensions whose product is not whole never fit.
    if (count != static_cast<double>(area.x) * static_cast<double>(area.y)) return false;
  }
  pOutPosition = point;
  return true;
}

// Bisects between the direction to the panel, taken as good, and the direction to the pointer,
// taken as off the grid. The caller has already checked the camera, which is used here without a
// test.
bool BaseBuilderCursor::TrySweepCursorTowardsScreenPosition(engine::Vector3 pOffGridScreenPos) {
  engine::Transform* canvasTransform = canvas.Get() != nullptr ? canvas->transform() : transform();
  const engine::Vector3 origin = playerBaseCamera->transform()->position();
  engine::Vector3 good = (canvasTransform->position() - origin).normalized();
  engine::Vector3 off = playerBaseCamera->ScreenPointToRay(pOffGridScreenPos).direction.normalized();
  float angle = AngleBetween(good, off);
  // Directions 1 degree apart or less are not searched. Written this way, the test also stops on a
  // NaN angle.
  if (!(angle > SWEEP_MIN_ANGLE)) return false;
  bool lastSucceeded = true;
  std::optional<engine::Vector3> remembered;
  for (int probe = 0; probe < SWEEP_PROBES; ++probe) {
    angle *= 0.5F;
    // Before halving, angle equals the gap between good and off, so each probe lands in the
    // middle. Starting 16 degrees apart, the first probe is 8 degrees from the panel; if it
    // succeeds the next is at 12, if that fails the next is at 10, and if that succeeds the last
    // is at 11.
    const engine::Vector3 direction = lastSucceeded ? RotateTowards(good, off, angle) : RotateTowards(off, good, angle);
    engine::RaycastHit hit;
    engine::Vector3 snapped;
    // The order counts: the hit is filled in before its normal and layer are read, and the snap
    // comes last because it rebinds the footprint's graph.
    const bool succeeded = CastFromCamera(engine::Ray(origin, direction), hit) &&
                           engine::Vector3::Dot(hit.normal, engine::Vector3::up()) > MIN_GROUND_DOT && !IsBlocking(hit) &&
                           SnapScreenPositionToGrid(hit.point, snapped);
    if (succeeded) {
      good = direction;
      remembered = hit.point;
    } else {
      off = direction;
    }
    lastSucceeded = succeeded;
    if (!(angle > SWEEP_MIN_ANGLE)) break;
  }
  if (!remembered) return false;
  // Only the last successful hit is used, and it passes through the normal placing path, which
  // casts and snaps once more and then glides the object.
  PlaceAtWorldPoint(*remembered, true);
  return true;
}

// Only ever sets CollisionDetected. When the overlap ends the mark stays until a placement snaps
// again or it is set from outside. The footprint's present position is tested, not the target of a
// glide.
void BaseBuilderCursor::CheckForCollide() {
  BaseBuilderCollider* footprint = SelectedFootprint();
  if (footprint == nullptr) return;
  const engine::Vector3 position = footprint->transform()->position();
  // Footprints that move with the selection (a building's slot, which carries it, and the
  // building's own parts) belong to the object being placed, not to another one.
  const IMoveableObject* moveable = SelectedMoveable();
  const engine::Transform* root = moveable != nullptr ? moveable->MoveableRoot() : nullptr;
  for (BaseBuilderCollider* other : BaseBuilderCollider::GetInstances()) {
    // Footprints on different graph targets cannot collide with each other, even where they
    // overlap in space.
    if (other == footprint || other->GraphTarget() != footprint->GraphTarget()) continue;
    if (root != nullptr && (other->transform() == root || other->transform()->IsChildOf(root))) continue;
    if (footprint->Intersects(*other, position)) {
      isValidPlacement = ValidPlacementLevel::CollisionDetected;
      return;
    }
  }
}

void BaseBuilderCursor::SpiralOutFromMiddleOfScreen() {
  // A sample that hits a steep surface leaves the mark alone, so a Valid left from an earlier
  // placement would end the search at the first such sample.
  isValidPlacement = ValidPlacementLevel::OffGrid;
  if (playerBaseCamera == nullptr) return;
  std::optional<engine::Vector3> colliding;
  const auto width = static_cast<float>(playerBaseCamera->pixelWidth());
  const auto height = static_cast<float>(playerBaseCamera->pixelHeight());
  for (int a = 0; a < SPIRAL_SAMPLES; ++a) {
    for (int b = 0; b < SPIRAL_SAMPLES; ++b) {
      // The steps run 0.5, 0.6 up to 0.9, then wrap to 0.0 and end at 0.4. On a view 1000 pixels
      // wide that is x = 500 to 900, then 0 to 400, with all ten heights tried for each x.
      const float u = Fraction(0.5F + 0.1F * static_cast<float>(a));
      const float v = Fraction(0.5F + 0.1F * static_cast<float>(b));
      const engine::Vector3 screen(u * width, v * height, 0);
      PlaceAtScreenPoint(screen, false);
      if (isValidPlacement == ValidPlacementLevel::CollisionDetected && !colliding) colliding = screen;
      if (isValidPlacement == ValidPlacementLevel::Valid) {
        SceneObjectInputHandler* selected = SelectedObject();
        if (playerBaseCameraController != nullptr && selected != nullptr) {
          playerBaseCameraController->CenterOnGroundPosition(selected->transform()->position());
        }
        return;
      }
    }
  }
  if (colliding) {
    // Later samples may have moved the object on, so the first colliding one is placed again.
    PlaceAtScreenPoint(*colliding, false);
    return;
  }
  std::vector<ScriptingTag*> spots;
  ScriptingTag::TryGet(PRESET_SPOTS_TAG, spots);
  if (spots.empty() || spots.front() == nullptr) {
    // No grid in view and no preset spot: the object stays at its last sample.
    Debug::LogWarning(LOG_FILTER, std::string("No free spot in view and no spot tagged ") + PRESET_SPOTS_TAG + ".");
    isValidPlacement = ValidPlacementLevel::OffGrid;
    return;
  }
  PlaceAt(spots.front()->transform()->position(), false);
  // Replaces whatever PlaceAt decided: a preset spot is reported as colliding whether or not
  // anything overlaps there.
  isValidPlacement = ValidPlacementLevel::CollisionDetected;
}

void BaseBuilderCursor::MoveCanvas(engine::Vector3 pPosition) {
  // The sweep starts from this same transform, so the panel has to stay on the object for the
  // sweep to begin in a good direction.
  engine::Transform* target = canvas.Get() != nullptr ? canvas->transform() : transform();
  target->SetPosition(pPosition);
}

// Clears the overlay at once after the selection is gone, instead of leaving it until the next
// Step.
void BaseBuilderCursor::ResetAndDrawGraphs() {
  GraphMap::RunActionOnGraphs([](GraphMap* pGraph) { pGraph->ResetColours(); });
  GraphMap::RunActionOnGraphs([](GraphMap* pGraph) { pGraph->DrawColours(); });
}

void BaseBuilderCursor::Update() { Step(); }

// Colours are reset first and drawn last, with all painting in between. Input is handled before
// painting, so the overlay shows this frame's mark.
void BaseBuilderCursor::Step() {
  GraphMap::RunActionOnGraphs([](GraphMap* pGraph) { pGraph->ResetColours(); });
  SceneObjectInputHandler* selected = SelectedObject();
  if (selected != nullptr) {
    CheckForCollide();
    if (enableCursorUpdate) {
      if (engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0) {
        HandleInput();
      } else {
        // Following ends before the window's state is told, so its handler already finds the
        // cursor disabled and the gestures given back.
        EnableCursor(false);
        NotifyDragRelease();
      }
    }
    // All footprints are painted as occupied first, the selected one among them; it then gets its
    // own colour for valid or invalid.
    BaseBuilderCollider::RunActionOnInstance([this](BaseBuilderCollider* pCollider) { pCollider->ColourToGraph(GridPositionOccupiedColor); });
    if (BaseBuilderCollider* footprint = SelectedFootprint()) {
      footprint->UpdateGraphPositionDisplay();
      footprint->ColourToGraph(isValidPlacement == ValidPlacementLevel::Valid ? ValidPlacementColour : InvalidPlacementColour);
    }
    // Read again because the drag release handler may have saved, cleared or changed the selection
    // in the meantime.
    selected = SelectedObject();
    if (IMoveableObject* moveable = dynamic_cast<IMoveableObject*>(selected); moveable != nullptr && moveable->MoveableRoot() != nullptr) {
      MoveCanvas(moveable->MoveableRoot()->position());
    }
  }
  // Outside the selection branch, so that with nothing selected the cleared colours are still
  // drawn and the old overlay disappears.
  GraphMap::RunActionOnGraphs([](GraphMap* pGraph) { pGraph->DrawColours(); });
  const bool hasSelection = SelectedObject() != nullptr;
  if (engine::Image* target = InputTarget.Get()) target->SetEnabled(hasSelection);
  for (const auto& root : DisplayRoots) {
    if (engine::GameObject* object = root.Get()) object->SetActive(hasSelection);
  }
}

void BaseBuilderCursor::OnDrawGizmos() {
#if defined(VYK_DEBUG)
  if (playerBaseCamera == nullptr) return;
  const engine::Ray ray = playerBaseCamera->ScreenPointToRay(GetTouchPosition());
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit, RAY_LENGTH, engine::LayerMask::GetMask({GraphMap::GROUND_LAYER}))) return;
  // The gizmo colour is shared state, so it is kept here and put back after drawing.
  const engine::Color before = engine::Gizmos::color();
  engine::Gizmos::SetColor(engine::Color{1, 0, 0, 1});
  engine::Gizmos::DrawLine(ray.origin, hit.point);
  engine::Gizmos::DrawWireSphere(playerBaseCamera->transform()->position(), 0.5F);
  engine::Gizmos::DrawWireCube(hit.point, {1, 0, 1});
  engine::Gizmos::SetColor(before);
#endif
}

void BaseBuilderCursor::RotateObject(float pDegrees) {
  SceneObjectInputHandler* selected = SelectedObject();
  if (selected == nullptr) return;
  engine::Transform* target = selected->transform();
  // Multiplying on the right turns the object about its own up axis. Position and mark are not
  // touched here; Step refreshes the footprint and checks for collisions in the next frame.
  target->SetRotation(target->rotation() * engine::Quaternion::AngleAxis(pDegrees, engine::Vector3::up()));
}

// The graph id is read and the object saved while it is still selected, since deselecting drops
// the footprint. A selection that cannot be moved is neither saved nor released; only the overlay
// is redrawn.
void BaseBuilderCursor::FreeSelectionAndSave() {
  if (IMoveableObject* moveable = SelectedMoveable()) {
    std::string graphId;
    BaseBuilderCollider::TryGetPositionInformation(SelectedObject()->gameObject(), graphId);
    moveable->Save(graphId);
    SetSelectedObject(nullptr);
    // Gives up ownership: a reference kept here would let the next Clean or SetupCursor destroy
    // the prop that was just saved.
    instantiatedObject = nullptr;
  }
  ResetAndDrawGraphs();
}

// The discarding counterpart of FreeSelectionAndSave. Only a prop made by this cursor and not yet
// saved is destroyed; an object that existed before is merely deselected, without a call to Save.
void BaseBuilderCursor::Clean() {
  if (engine::GameObject* made = instantiatedObject.Get()) engine::Destroy(made);
  instantiatedObject = nullptr;
  SetSelectedObject(nullptr);
  SceneObjectInputHandler::ClearSelection();
  ResetAndDrawGraphs();
}

}  // namespace vyk::quillon
