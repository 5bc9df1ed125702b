/*
 * Compares the camera's view with recorded views to decide when to raise the two area events.
 * Update enlarges the current view by expandedAreaFactor and tests it against each recorded view
 * enlarged by triggerAreaFactor; the gap between the factors is the slack that lets small moves
 * pass without an event. ForceUpdate skips the tests.
 */
#include "map/model/MapSectionAreaController.h"

#include <limits>

namespace vyk::quillon::map {

namespace {

// Stands for "no previous frame".
constexpr float NO_POSITION = std::numeric_limits<float>::lowest();

bool Contains(const engine::Rect& pRect, float pX, float pY) {
  return pX >= pRect.x && pX < pRect.x + pRect.width && pY >= pRect.y && pY < pRect.y + pRect.height;
}

}  // namespace

MapSectionAreaController::MapSectionAreaController(const IMapGridMapper* pMapper,
                                                   const IMapCameraController* pCameraController,
                                                   float pTriggerAreaFactor, float pExpandedAreaFactor)
    : triggerAreaFactor(pTriggerAreaFactor),
      expandedAreaFactor(pExpandedAreaFactor),
      gridMapper(pMapper),
      cameraController(pCameraController),
      lastRecordedPosition{NO_POSITION, NO_POSITION} {}

// Scales about the centre: x 0 and width 100 at factor 1.6 give x -30 and width 160.
engine::Rect MapSectionAreaController::GetExpandedViewArea(const engine::Rect& pRect, float pFactor) {
  const float width = pRect.width * pFactor;
  const float height = pRect.height * pFactor;
  return {pRect.x - (width - pRect.width) * 0.5F, pRect.y - (height - pRect.height) * 0.5F, width, height};
}

bool MapSectionAreaController::RectContainsRect(const engine::Rect& pOuter, const engine::Rect& pInner) {
  return Contains(pOuter, pInner.x, pInner.y) && Contains(pOuter, pInner.x + pInner.width, pInner.y + pInner.height);
}

library::Rectangle MapSectionAreaController::AreaOf(const engine::Rect& pView) const {
  return gridMapper->GetGridArea(GetExpandedViewArea(pView, triggerAreaFactor));
}

library::Rectangle MapSectionAreaController::CurrentArea() const {
  return AreaOf(cameraController->GetViewArea());
}

void MapSectionAreaController::Update() {
  const engine::Rect view = cameraController->GetViewArea();
  const engine::Rect expanded = GetExpandedViewArea(view, expandedAreaFactor);
  // With the default factors, a recorded width of 100 from x 0 covers -30 to 130 and the same view
  // tests as -10 to 110, so a move of 20 to the right raises the event.
  if (!RectContainsRect(GetExpandedViewArea(lastCameraViewArea, triggerAreaFactor), expanded)) {
    lastCameraViewArea = view;
    ViewAreaChanged.Invoke(AreaOf(view));
  }
  const engine::Vector2 centre = view.center();
  const engine::Vector2 previous = lastRecordedPosition.x == NO_POSITION ? centre : lastRecordedPosition;
  const float dx = previous.x - centre.x;
  const float dy = previous.y - centre.y;
  const float moved = dx * dx + dy * dy;
  // Compares squared distances, so no root is needed. During fast motion the recorded download
  // view stays as it was, so a view that has left it is still caught on the first slow frame.
  if (moved < CAMERA_MOVING_THRESHOLD_SPEED &&
      !RectContainsRect(GetExpandedViewArea(lastDownloadCaneraViewArea, triggerAreaFactor), expanded)) {
    lastDownloadCaneraViewArea = view;
    DownloadAreaChanged.Invoke(AreaOf(view));
  }
  // Stored on every call, otherwise the next distance would span several frames.
  lastRecordedPosition = centre;
}

void MapSectionAreaController::ForceUpdate() {
  lastCameraViewArea = cameraController->GetViewArea();
  const library::Rectangle area = AreaOf(lastCameraViewArea);
  ViewAreaChanged.Invoke(area);
  DownloadAreaChanged.Invoke(area);
}

}  // namespace vyk::quillon::map
