#pragma once
// RadarViewHandler: the radar's camera over the mini-map of the realm. The view centre is in
// cells (the markers' units under the map's entity root), the zoom value is the camera's
// orthographic size in cells (larger shows more).
//
//   view->Init();                                      // material copies, selection listeners
//   view->SetRadarView(x, y, zoom, true, nullptr);     // jump
//   view->SetRadarView(x, y, zoom, false, onArrived);  // tween there from the next frames on
//   view->UpdatePosition(dx, dy); view->UpdateZoom(d); // touch pan and pinch
//
// Guarantees:
//   - A zoom is limited to [MaxZoomValue, MinZoomValue]; the centre to the bounds of that zoom:
//     the tiled area widened by the margins scaled with zoom / ReferenceZoomValue, drawn from the
//     reference zoom on linearly towards the centre of the tiled area, which it is at MinZoomValue.
//   - A tween never ends zoomed out beyond ReferenceZoomValue; one that starts beyond it first
//     zooms in in place. Its callback runs once on arrival; a later request replaces it.
//   - ZoomCallback is raised with zoom / ReferenceZoomValue only when the zoom really changes.
//   - Pan and pinch do nothing while a tween runs or a live marker is selected; a selected marker
//     is followed every frame (the pending tween waits until the selection ends).
//   - Fades run either way (the alpha-0 bound above or below the alpha-1 bound); server buttons
//     take input only while their alpha is not 0; the zone and grid tints go through "_TintColor"
//     of the view's own copies of their materials.
//   - Init refuses a ReferenceZoomValue of 0 or less with a logged error (the view then leaves
//     every request alone), so no scale is ever divided by it; MinZoomValue equal to it is fine.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/runtime/ITime.h"
#include "app/runtime/Time.h"
#include "core/INotificationCenter.h"
#include "core/Point2D.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class RadarBaseEntity;

// The view's zoom event: subscribers by owner, called in subscription order with the new scale.
class RadarZoomEvent {
 public:
  void Subscribe(const void* pOwner, std::function<void(float)> pCallback) {
    subscribers.emplace_back(pOwner, std::move(pCallback));
  }
  void Unsubscribe(const void* pOwner);
  bool HasSubscribers() const { return !subscribers.empty(); }
  size_t Count() const { return subscribers.size(); }
  void Invoke(float pScale) const;

 private:
  std::vector<std::pair<const void*, std::function<void(float)>>> subscribers;
};

class RadarViewHandler final : public engine::Cloneable<RadarViewHandler> {
 public:
  static constexpr const char* TINT_COLOR = "_TintColor";

  RadarViewHandler() = default;
  RadarViewHandler(const RadarViewHandler& pOther);
  RadarViewHandler& operator=(const RadarViewHandler&) = delete;
  ~RadarViewHandler() override;

  // Set in the scene.
  engine::Ref<engine::Camera> MapCamera;
  engine::Ref<engine::Transform> OffsetRoot;
  float BaseOffset = 0;
  std::vector<engine::Ref<engine::Transform>> ServerButtonCanvasRoots;
  std::vector<engine::Ref<engine::Transform>> RegionLabelCanvasRoots;
  engine::Ref<engine::Renderer> ZoneTexture;
  float ZoneBaseAlpha = 1;
  engine::Ref<engine::Renderer> GridTexture;
  float GridBaseAlpha = 1;
  float MapGraphicsAlpha1Zoom = 0;
  float MapGraphicsAlpha0Zoom = 0;
  std::vector<engine::Ref<engine::CanvasGroup>> ServerButtonGroups;
  float ServerButtonAlpha1Zoom = 0;
  float ServerButtonAlpha0Zoom = 0;
  std::vector<engine::Ref<engine::CanvasGroup>> RegionLabelGroups;
  float RegionLabelAlpha1Zoom = 0;
  float RegionLabelAlpha0Zoom = 0;
  std::vector<engine::Ref<engine::SpriteRenderer>> LineRenderers;
  float LineBaseAlpha = 1;
  float LineAlpha1Zoom = 0;
  float LineAlpha0Zoom = 0;
  float ReferenceZoomValue = 1;
  float MinZoomValue = 1;
  float BaseZoomValue = 1;
  float MaxZoomValue = 1;
  engine::Vector2 TiledArea{0, 768};
  engine::Vector4 PaddingLTRB{0, 0, 0, 0};
  float MoveInputWeight = 1;
  float ZoomInputWeight = 1;
  float TweenSpeed = 1;
  library::Point2D Coord;
  float ZoomValue = 1;
  bool isImmediate = false;

  RadarZoomEvent ZoomCallback;

  // The clock of the tweens (the process-wide one unless a test gives another).
  library::ITime* time = &library::Time::Default();
  std::shared_ptr<library::INotificationCenter> notificationCenter;

  void Init();
  void TearDown();
  bool IsInitialized() const { return initialized; }

  void SetRadarView(float pX, float pY, float pZoomValue, bool pIsImmediate, std::function<void()> pTweenEndCallback);
  void SetView(int32_t pX, int32_t pY) { SetRadarView(static_cast<float>(pX), static_cast<float>(pY), BaseZoomValue, true, nullptr); }
  void SetView(int32_t pX, int32_t pY, float pZoomValue, bool pIsImmediate, std::function<void()> pTweenEndCallback) {
    SetRadarView(static_cast<float>(pX), static_cast<float>(pY), pZoomValue, pIsImmediate, std::move(pTweenEndCallback));
  }
  void SetViewFromEditor() { SetRadarView(static_cast<float>(Coord.x), static_cast<float>(Coord.y), ZoomValue, true, nullptr); }
  void UpdateZoom(float pZoomInput);
  void UpdatePosition(float pXInput, float pYInput);
  void OnRadarEntitySelected(RadarBaseEntity* pEntity);
  void OnRadarEntityUnselected();
  void Stop();
  // One frame's step: follow the selected marker, else advance the tween.
  void Step();
  // Moves the view one step towards the goal (x, y, zoom); true once there.
  bool Tween(engine::Vector3 pGoal);

  engine::Vector2 GetViewCoord() const { return viewCoord; }
  float ViewZoomValue() const { return viewZoomValue; }
  float GetZoom() const;
  engine::Vector2 GetNormalizedPositionOnRadar(library::Point2D pPos) const {
    return GetNormalizedPositionOnRadar(engine::Vector2{static_cast<float>(pPos.x), static_cast<float>(pPos.y)});
  }
  engine::Vector2 GetNormalizedPositionOnRadar(engine::Vector2 pPos) const;
  engine::Vector2 GetNormalizedViewCoord() const { return GetNormalizedPositionOnRadar(viewCoord); }
  float GetNormalizedDistanceAlongAxis(float pTile) const;
  library::Point2D GetMapCenterCoord() const;
  float GetLeftBound(float pZoom) const;
  float GetRightBound(float pZoom) const;
  float GetBottomBound(float pZoom) const;
  float GetTopBound(float pZoom) const;
  float PullToCenterPastReference(float pZoom, float pValue) const;
  static float GetAlphaValueFromBounds(float pValue, float p0Bound, float p1Bound);
  void SetAlphaValues(float pZoomValue);
  void SetCanvasScales(float pScale);

  bool IsTweening() const { return isTweening; }
  engine::Vector3 Goal() const { return goal; }
  RadarBaseEntity* SelectedEntity() const { return selectedEntity.Get(); }
  engine::Material* ZoneMaterial() const { return zoneMat.get(); }
  engine::Material* GridMaterial() const { return gridMat.get(); }

 protected:
  void Update() override { Step(); }
  void OnDestroy() override { TearDown(); }

 private:
  std::shared_ptr<engine::Material> CopyMaterial(engine::Renderer* pSurface);
  bool Usable() const { return ReferenceZoomValue > 0; }

  std::shared_ptr<engine::Material> zoneMat;
  std::shared_ptr<engine::Material> gridMat;
  engine::Vector2 viewCoord;
  float viewZoomValue = 0;
  engine::Vector3 goal;
  std::function<void()> tweenEndCallback;
  bool isTweening = false;
  engine::Ref<RadarBaseEntity> selectedEntity;
  bool initialized = false;
  bool refused = false;
};

}  // namespace vyk::quillon
