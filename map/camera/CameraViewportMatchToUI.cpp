/*
 * Places a camera's pixel rectangle over a UI element by taking world corners through root canvas
 * space into pixels. Start hands this component to the target's watcher and makes the first fit,
 * and later fits come in through UpdateToTargetTransform. A cloned component exchanges its target
 * once the copies are known.
 */
#include "map/camera/CameraViewportMatchToUI.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon::map {

CameraViewportMatchToUI::CameraViewportMatchToUI(const CameraViewportMatchToUI& pOther)
    : Cloneable(pOther), ICameraViewportMatch(pOther), targetTransform(pOther.targetTransform) {
  if (!engine::CloneRemap::IsCopying()) return;
  // The target's own copy may not exist while this constructor runs, so the lookup waits. The life
  // token covers a component destroyed before the fixup is called.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) targetTransform = pMap.CopyOfAs(targetTransform.Get());
  });
}

void CameraViewportMatchToUI::Start() {
  engine::RectTransform* target = targetTransform.Get();
  if (target == nullptr) return;
  auto* watcher = target->gameObject()->GetComponent<UINotifyOnDimensionChange>();
  if (watcher == nullptr) watcher = target->gameObject()->AddComponent<UINotifyOnDimensionChange>();
  watcher->SetCameraMatch(this);
  UpdateToTargetTransform();
}

void CameraViewportMatchToUI::UpdateToTargetTransform() {
  auto* camera = GetComponent<engine::Camera>();
  engine::RectTransform* target = targetTransform.Get();
  if (camera == nullptr || target == nullptr) return;
  auto* canvas = target->gameObject()->GetComponentInParent<engine::Canvas>(true);
  engine::Canvas* root = canvas != nullptr ? canvas->rootCanvas() : nullptr;
  if (root == nullptr) return;
  engine::RectTransform* canvasRect = root->rectTransform();
  if (canvasRect == nullptr) return;

  engine::Vector3 corners[4];
  target->GetWorldCorners(corners);
  // Corners 0 and 2 are diagonal opposites, so they are enough for position and size.
  const engine::Vector3 p0 = canvasRect->InverseTransformPoint(corners[0]);
  const engine::Vector3 p2 = canvasRect->InverseTransformPoint(corners[2]);
  const engine::Rect canvasArea = canvasRect->rect();
  const engine::Vector2 pivot = canvasRect->pivot();
  const float scale = root->scaleFactor();
  // Local coordinates start at the pivot, so its offset is added. With a width of 1000, pivot 0.5
  // and p0.x = -300, x is 200; a scale of 2 makes it pixel 400.
  const float x = p0.x + canvasArea.width * pivot.x;
  const float y = p0.y + canvasArea.height * pivot.y;
  camera->SetPixelRect(engine::Rect{x * scale, y * scale, (p2.x - p0.x) * scale, (p2.y - p0.y) * scale});
}

}  // namespace vyk::quillon::map
