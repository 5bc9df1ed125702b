#pragma once
// MapSectionAreaController: decides once per frame when the map must fetch new data. It watches
// the ground rectangle the map camera sees and raises
//   - ViewAreaChanged when the current view enlarged by ExpandedAreaFactor has left the view
//     recorded at the last such event enlarged by TriggerAreaFactor (the client-side scenery is
//     refreshed), and
//   - DownloadAreaChanged under the same test against the last downloaded view, but only while
//     the camera nearly stands still: its view centre moved less than sqrt(0.025) map units
//     since the previous frame (the first frame counts as still).
// Both carry the cell rectangle of the current view enlarged by TriggerAreaFactor. Containment
// excludes the upper edges, so a zero-sized recorded view contains nothing and the first frame
// always raises ViewAreaChanged.
//
// Main thread only; subscribers run inside Update. Update allocates nothing.

#include "assets/loaders/IMapGridMapper.h"
#include "assets/loaders/MapSceneParts.h"
#include "core/LightweightAction.h"
#include "core/Rectangle.h"
#include "platform/engine/RectTransform.h"

namespace vyk::quillon::map {

class MapSectionAreaController {
 public:
  static constexpr float CAMERA_MOVING_THRESHOLD_SPEED = 0.025F;
  static constexpr float DEFAULT_TRIGGER_AREA_FACTOR = 1.6F;
  static constexpr float DEFAULT_EXPANDED_AREA_FACTOR = 1.2F;

  MapSectionAreaController(const IMapGridMapper* pMapper, const IMapCameraController* pCameraController,
                           float pTriggerAreaFactor = DEFAULT_TRIGGER_AREA_FACTOR,
                           float pExpandedAreaFactor = DEFAULT_EXPANDED_AREA_FACTOR);

  library::LightweightAction<const library::Rectangle&> ViewAreaChanged{4};
  library::LightweightAction<const library::Rectangle&> DownloadAreaChanged{4};

  float TriggerAreaFactor() const { return triggerAreaFactor; }
  float ExpandedAreaFactor() const { return expandedAreaFactor; }

  void Update();
  // Records the current view as the scenery view and raises both events with its area.
  void ForceUpdate();
  library::Rectangle CurrentArea() const;

  static engine::Rect GetExpandedViewArea(const engine::Rect& pRect, float pFactor);
  // Both corners of the inner rectangle inside the outer one, upper edges excluded.
  static bool RectContainsRect(const engine::Rect& pOuter, const engine::Rect& pInner);

 private:
  library::Rectangle AreaOf(const engine::Rect& pView) const;

  engine::Rect lastCameraViewArea{};
  engine::Rect lastDownloadCaneraViewArea{};
  float triggerAreaFactor;
  float expandedAreaFactor;
  const IMapGridMapper* gridMapper;
  const IMapCameraController* cameraController;
  engine::Vector2 lastRecordedPosition;
};

}  // namespace vyk::quillon::map
