#pragma once
// BaseBuilderCursor: the placement cursor of the layout editor. It holds the one selected object of
// the editor (a building, a slot or a prop), makes it follow the finger FingerDragOffset canvas
// pixels above it, snaps it to the placement graph under it with its footprint, says whether the
// spot is Valid, CollisionDetected or OffGrid, paints the grid overlay every frame, finds a first
// spot for a new object, turns, saves or discards the selection. It is a world-space panel that
// stays on the selected object; while the finger drags the object the camera gestures of the
// current game stack are disabled under the reason "BaseBuilderUICursor".
//
// Guarantees:
//   - One selection for the whole program (SelectedObject); a destroyed object counts as none.
//     Only an IMoveableObject selection is ever moved.
//   - Following starts when a drag on the input target is more than 1 pixel from where it began
//     (squared distance above 1) and stops in the first frame without a held button or touch;
//     the window's current state then hears OnCursorDragRelease. Destroying the cursor while it
//     follows gives the gestures back.
//   - A jump (no gliding) to a point that does not snap, or whose ray is blocked or hits
//     nothing, leaves the object and marks OffGrid; a glide sweeps back towards the grid (at most
//     4 probes, down to 1 degree) and otherwise keeps the object and the mark. A hit whose normal
//     is steeper than 0.75 against up is ignored.
//   - Selecting a slot without a building keeps it selected with no footprint (the previous
//     object's footprint is forgotten), moves nothing and tells the window nothing.
//   - The first-spot search samples a wrapped 10 x 10 raster of the view from its middle; with
//     no valid sample it takes the first colliding one, then the first child-less position of
//     the spots tagged "BuildingTutorialPresetSpots"; without such a spot the object stays at
//     its last sample, OffGrid.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "assets/input/IFingerGesturesController.h"
#include "base/editor/BaseBuilderCollider.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Ray.h"

namespace vyk::engine {
class Camera;
class GameObject;
class Image;
struct RaycastHit;
}  // namespace vyk::engine

namespace vyk::quillon {

class BaseBuilderUI;
class IBaseCameraController;
class IBuildingAssetManager;
class IMoveableObject;
class IPlayerBaseManager;
class SceneObjectInputHandler;

class BaseBuilderCursor final : public engine::Cloneable<BaseBuilderCursor>,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler {
 public:
  enum class ValidPlacementLevel : int32_t { Valid = 0, CollisionDetected = 1, OffGrid = 2 };

  static constexpr const char* GESTURE_REASON = "BaseBuilderUICursor";
  static constexpr const char* PRESET_SPOTS_TAG = "BuildingTutorialPresetSpots";
  static constexpr const char* PROP_TEMPLATE_KEY = "Display/BasePropTemplate";
  static constexpr float RAY_LENGTH = 100.0F;
  static constexpr float MIN_GROUND_DOT = 0.75F;
  static constexpr float FOCUS_DISTANCE = 10.0F;
  static constexpr int SWEEP_PROBES = 4;
  static constexpr float SWEEP_MIN_ANGLE = 1.0F;
  static constexpr int SPIRAL_SAMPLES = 10;
  static constexpr float GRID_SNAP_LERP_SPEED = 0.1F;

  BaseBuilderCursor() = default;
  // A copy takes the settings (its touch area and markers are the copy's own); it finds its
  // services, camera and window when it starts.
  BaseBuilderCursor(const BaseBuilderCursor& pOther);

  // --- settings (scene data) ---
  engine::Ref<engine::Image> InputTarget;
  std::vector<engine::Ref<engine::GameObject>> DisplayRoots;
  int32_t TargetLayer = 0;
  int32_t BlockingMask = 0;
  engine::Color GridPositionOccupiedColor{0, 0, 0, 0};
  engine::Color ValidPlacementColour{0, 0.3F, 0, 0.1F};
  engine::Color InvalidPlacementColour{0.3F, 0, 0, 0.1F};
  engine::Vector3 snapOffset{0, 0.05F, 0};
  engine::Vector3 FingerDragOffset{0, 150, 0};

  // --- the program-wide selection ---
  static SceneObjectInputHandler* SelectedObject();
  static BaseBuilderCollider* SelectedFootprint();

  // Services the cursor would otherwise resolve when it starts (tests and hand-built scenes).
  void SetServices(std::shared_ptr<IPlayerBaseManager> pPlayerBaseManager, std::shared_ptr<IBuildingAssetManager> pAssets);
  void SetCameraController(IBaseCameraController* pController);
  void SetGestures(std::vector<std::shared_ptr<IFingerGesturesController>> pGestures) { gestures = std::move(pGestures); }
  void SetWindow(BaseBuilderUI* pWindow);

  void SetSelectedObject(SceneObjectInputHandler* pObject);
  void SetupCursor();
  void SetupCursor(SceneObjectInputHandler* pTarget);
  void FocusSelection();
  void EnableCursor(bool pEnable);
  bool IsCursorEnabled() const { return enableCursorUpdate; }

  void PlaceAtScreenPoint(engine::Vector3 pScreenPosition, bool pDoLerpMovement);
  void PlaceAtWorldPoint(engine::Vector3 pWorldPosition, bool pDoLerpMovement);
  void PlaceAt(engine::Vector3 pWorldPos, bool pDoLerpMovement);
  void SpiralOutFromMiddleOfScreen();
  bool SnapScreenPositionToGrid(engine::Vector3 pInPosition, engine::Vector3& pOutPosition);
  void CheckForCollide();
  void RotateObject(float pDegrees);
  void FreeSelectionAndSave();
  void Clean();

  ValidPlacementLevel IsValidPlacement() const { return isValidPlacement; }
  void SetIsValidPlacement(ValidPlacementLevel pLevel) { isValidPlacement = pLevel; }
  engine::GameObject* InstantiatedObject() const;
  engine::Camera* PlayerBaseCamera() const { return playerBaseCamera; }

  // The pointer: the first touch with multi-touch on and a finger down, else the mouse.
  static engine::Vector3 GetTouchPosition();
  // Screen height over the canvas scaler's reference height (1 without a scaler).
  float FingerOffsetScale() const;
  // Once per frame (see the class comment); Update runs it.
  void Step();

  void OnBeginDrag(const engine::PointerEventData& pEventData) override;
  void OnDrag(const engine::PointerEventData& pEventData) override;
  void OnEndDrag(const engine::PointerEventData& pEventData) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // The authoring view: the pointer's ray onto the ground, the camera and the hit.
  void OnDrawGizmos() override;

 private:
  IMoveableObject* SelectedMoveable() const;
  void HandleInput();
  bool TrySweepCursorTowardsScreenPosition(engine::Vector3 pOffGridScreenPos);
  bool CastFromCamera(const engine::Ray& pRay, engine::RaycastHit& pHit) const;
  bool IsBlocking(const engine::RaycastHit& pHit) const;
  void MoveCanvas(engine::Vector3 pPosition);
  void NotifySelection();
  void NotifyDragRelease();
  static void SetObstacle(SceneObjectInputHandler* pHandler, bool pEnabled);
  static void ResetAndDrawGraphs();

  static inline engine::Ref<SceneObjectInputHandler> selectedObjectInputHandler;
  static inline engine::Ref<BaseBuilderCollider> selectedBaseBuilderObject;

  engine::Ref<engine::GameObject> instantiatedObject;
  bool enableCursorUpdate = false;
  ValidPlacementLevel isValidPlacement = ValidPlacementLevel::OffGrid;
  engine::Camera* playerBaseCamera = nullptr;
  IBaseCameraController* playerBaseCameraController = nullptr;
  std::vector<std::shared_ptr<IFingerGesturesController>> gestures;
  engine::Ref<engine::Canvas> canvas;
  std::shared_ptr<IBuildingAssetManager> buildingAssetManager;
  std::shared_ptr<IPlayerBaseManager> playerBaseManager;
  engine::Ref<BaseBuilderUI> baseBuilderUI;
  engine::Vector3 cachedBeginPosition;
};

}  // namespace vyk::quillon
