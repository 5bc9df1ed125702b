#pragma once
// LocateTrackWidget: a HUD pointer that shows where a fixed target of the map lies (the player's
// base, or the realm's centre (384, 384)): while the map camera looks elsewhere it slides along
// the border of its own rectangle (the track: the border itself, or its inscribed ellipse)
// toward the target, turns to point at it, shows the distance and fades in with it; a tap moves
// the map camera to the target.
//
// What holds:
//   - The update runs on a 0.025 s main-loop timer and does nothing while the widget is not
//     active in the hierarchy (or has no map camera, or its canvas no camera).
//   - Map points under viewport points are cast from the map camera onto the ground; a ray that
//     misses the ground keeps the last map point that query found (the plane's distance would be
//     no point).
//   - The edge and ellipse rules place the moving root exactly at the border for 0, 90, -90 and
//     +-180 degrees; other angles by the rectangle's diagonals.
//   - Alpha: off screen clamp01((dEdge - AlphaFadeStart) / AlphaFadeDistance) (1 without a fade
//     distance); on screen 0 unless AlphaFadeStart < 0 (then the mirrored rule). At 0 the group is hidden,
//     takes no input and blocks nothing; otherwise its alpha is MinimumAlpha + (1 - MinimumAlpha) x alpha.
//   - The label shows the distance as DistanceNumberFormat ("N1"), wrapped by DistanceFormatTextID
//     when set.
//
// Main thread only.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime/Timer.h"
#include "core/MapPlayerSharedData.h"
#include "core/Point2D.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"

namespace vyk::library {
class IDataCenter;
class INotificationCenter;
}  // namespace vyk::library

namespace vyk::engine {
class Camera;
}

namespace vyk::quillon {

class CameraSharedData;

class LocateTrackWidget final : public engine::Cloneable<LocateTrackWidget> {
 public:
  enum class LocateModeType : int32_t { PlayerBase = 0, MapCenter = 1 };
  enum class TrackModeType : int32_t { Edge = 0, Elipse = 1 };
  enum class DistanceModeType : int32_t { ScreenCenter = 0, TrackCenter = 1 };
  static constexpr library::Point2D MAP_SIZE{768, 768};
  static constexpr float UPDATE_INTERVAL = 0.025F;

  LocateTrackWidget() = default;
  LocateTrackWidget(const LocateTrackWidget& pOther);
  ~LocateTrackWidget() override;

  // Template settings.
  LocateModeType LocateMode = LocateModeType::PlayerBase;
  engine::Vector2 LocateOffset;
  TrackModeType TrackMode = TrackModeType::Edge;
  engine::Ref<engine::RectTransform> OnTrackRoot;
  std::vector<engine::Ref<engine::Transform>> LocationRotatedRoots;
  bool IsReversedIfInsideTrack = true;
  engine::Ref<engine::CanvasGroup> TrackCanvasGroup;
  float AlphaFadeStart = 0.0F;
  float AlphaFadeDistance = 0.0F;
  float MinimumAlpha = 0.5F;
  DistanceModeType DistanceMode = DistanceModeType::ScreenCenter;
  engine::Ref<engine::Text> DistanceLabel;
  std::string DistanceNumberFormat = "N1";
  std::string DistanceFormatTextID;

  // Injected at start when not set.
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<library::INotificationCenter> notificationCenter;

  void OnMoveToLocation();
  // One update (the timer's tick).
  void UpdateTrack();

  void OnCameraDataChanged(const std::shared_ptr<CameraSharedData>& pData);
  void OnMapPlayerDataChanged(const std::shared_ptr<MapPlayerSharedData>& pData);

  library::Point2D LocatePoint() const { return locatePoint; }
  engine::Camera* MapCamera() const { return mapCamera.Get(); }
  void SetTrackWorldCamera(engine::Camera* pCamera) { trackWorldCamera = pCamera; }

  static engine::Vector2 GetNormalPositionOnEdge(float pHalfWidth, float pHalfHeight, float pAngle);
  static engine::Vector2 GetNormalPositionOnEllipse(float pHalfWidth, float pHalfHeight, float pAngle);
  void SetToTrack(engine::RectTransform* pRoot, float pAngle) const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // The map point under a viewport point; pSlot names the query (screen centre, track centre,
  // screen edge), each of which keeps its own last point.
  engine::Vector2 MapPointUnder(engine::Vector2 pViewportPoint, size_t pSlot);
  engine::Vector2 ViewportOf(engine::Vector2 pMapPoint) const;
  std::optional<engine::Rect> TrackViewportRect() const;
  void Unsubscribe();

  engine::Ref<engine::Camera> mapCamera;
  engine::Ref<engine::Camera> trackWorldCamera;
  engine::Ref<engine::RectTransform> trackRect;
  library::Point2D locatePoint;
  engine::Vector2 screenCenterView{0.5F, 0.5F};
  std::array<engine::Vector2, 3> lastMapPoints{};
  std::unique_ptr<library::Timer> updateTimer;
  bool subscribed = false;
};

}  // namespace vyk::quillon
