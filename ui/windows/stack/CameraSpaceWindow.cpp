#include "ui/windows/stack/CameraSpaceWindow.h"

#include <algorithm>
#include <array>

#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectMask2D.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {
// The border ring of the 5 x 5 grid, walked from the bottom-right corner.
constexpr std::array<int32_t, 16> RING_X = {4, 4, 4, 4, 4, 3, 2, 1, 0, 0, 0, 0, 0, 1, 2, 3};
constexpr std::array<int32_t, 16> RING_Y = {0, 1, 2, 3, 4, 4, 4, 4, 4, 3, 2, 1, 0, 0, 0, 0};
constexpr int32_t INNER_WINDOWS = 36;

// A root screen canvas takes the screen's shape and place whenever it is switched on and again at
// each late update (Canvas::Refresh). Left on in a hidden window it would carry the window (a
// canvas on the window's own object) or its contents (a canvas below it) from the hide location
// back over the screen at the next frame. A hidden window draws nothing: its root screen canvases
// are off while it is hidden, so they stay where the window is; shown again, they are switched on
// and span the screen once more. World-space canvases keep their own place and are left alone.
void EnableScreenCanvases(engine::GameObject* pWindow, bool pEnabled) {
  for (engine::Canvas* canvas : pWindow->GetComponentsInChildren<engine::Canvas>(true)) {
    if (canvas->renderMode() == engine::RenderMode::WorldSpace || !canvas->isRootCanvas()) continue;
    canvas->SetEnabled(pEnabled);
  }
}
}  // namespace

CameraSpacePlacement::Cell CameraSpacePlacement::GridCell(int32_t pWindowIndex) {
  const int32_t i = std::max(pWindowIndex, 0);
  if (i < INNER_WINDOWS) return {(i + 1) % 3 + 1, (i / 3 + 1) % 3 + 1, (i / 9 + 1) % 4};
  const auto k = static_cast<size_t>((i - INNER_WINDOWS) % 16);
  return {RING_X[k], RING_Y[k], (i / 15 + 1) % 4};
}

engine::Vector3 CameraSpacePlacement::CellPosition(Cell pCell) {
  return {static_cast<float>(pCell.x) * WINDOW_OFFSET + WINDOW_START_OFFSET,
          static_cast<float>(pCell.y) * WINDOW_OFFSET + WINDOW_START_OFFSET,
          static_cast<float>(pCell.z) * WINDOW_OFFSET + WINDOW_START_OFFSETZ};
}

void CameraSpacePlacement::FindCameraInChildren(engine::GameObject* pWindow) {
  UICameras.clear();
  if (pWindow == nullptr) return;
  for (engine::Camera* camera : pWindow->GetComponentsInChildren<engine::Camera>(true)) UICameras.emplace_back(camera);
}

void CameraSpacePlacement::FindCamerasIfNone(engine::GameObject* pWindow) {
  if (UICameras.empty()) FindCameraInChildren(pWindow);
}

int32_t CameraSpacePlacement::SetWindowOrder(engine::GameObject* pWindow, int32_t pStartOrder, int32_t pWindowIndex,
                                             int32_t pOrderMax) {
  FindCamerasIfNone(pWindow);
  int32_t order = pStartOrder;
  for (const auto& ref : UICameras) {
    engine::Camera* camera = ref.Get();
    if (camera == nullptr) continue;
    order = std::min(order, pOrderMax);
    camera->depth = static_cast<float>(order);
    ++order;
  }
  if (pWindow != nullptr) {
    previousLocationCache = CellPosition(GridCell(pWindowIndex));
    pWindow->transform()->SetLocalPosition(previousLocationCache);
  }
  return order;
}

float* CameraSpacePlacement::CachedDepth(const engine::Camera* pCamera) {
  for (auto& [camera, depth] : DepthCache) {
    if (camera.Get() == pCamera) return &depth;
  }
  return nullptr;
}

void CameraSpacePlacement::EnableUIInput(engine::GameObject* pWindow, bool pEnabled) {
  for (engine::GraphicRaycaster* caster : pWindow->GetComponentsInChildren<engine::GraphicRaycaster>(true)) {
    caster->SetEnabled(pEnabled);
  }
  for (engine::RectMask2D* mask : pWindow->GetComponentsInChildren<engine::RectMask2D>(true)) mask->SetEnabled(pEnabled);
}

void CameraSpacePlacement::Hide(engine::GameObject* pWindow) {
  if (pWindow == nullptr) return;
  FindCamerasIfNone(pWindow);
  engine::Transform* transform = pWindow->transform();
  if (!(transform->localPosition() == hideLocation)) previousLocationCache = transform->localPosition();
  transform->SetLocalPosition(hideLocation);
  HideInPlace(pWindow);
}

void CameraSpacePlacement::HideInPlace(engine::GameObject* pWindow) {
  if (pWindow == nullptr) return;
  FindCamerasIfNone(pWindow);
  // Entries of cameras that are gone are dropped, so the cache stays as small as the camera list.
  std::erase_if(DepthCache, [](const auto& pEntry) { return pEntry.first.Get() == nullptr; });
  for (const auto& ref : UICameras) {
    engine::Camera* camera = ref.Get();
    if (camera == nullptr) continue;
    float* cached = CachedDepth(camera);
    if (cached == nullptr) {
      DepthCache.emplace_back(camera, 0.0f);
      cached = &DepthCache.back().second;
    }
    if (camera->depth != CAMERA_HIDE_DEPTH) *cached = camera->depth;
    camera->depth = CAMERA_HIDE_DEPTH;
    camera->SetEnabled(false);
  }
  EnableUIInput(pWindow, false);
  EnableScreenCanvases(pWindow, false);
}

void CameraSpacePlacement::Show(engine::GameObject* pWindow) {
  if (pWindow == nullptr) return;
  FindCamerasIfNone(pWindow);
  pWindow->transform()->SetLocalPosition(previousLocationCache);
  for (const auto& ref : UICameras) {
    engine::Camera* camera = ref.Get();
    if (camera == nullptr) continue;
    const float* cached = CachedDepth(camera);
    if (cached != nullptr && camera->depth == CAMERA_HIDE_DEPTH) camera->depth = *cached;
    camera->SetEnabled(true);
  }
  EnableUIInput(pWindow, true);
  EnableScreenCanvases(pWindow, true);
}

}  // namespace vyk::quillon
