/*
 * Ties a canvas to a camera found by name, creating it if needed, and re-aims that camera to fit
 * the current screen. Enabling and each late update run the same pass, which writes only what
 * differs, so a changed screen size or a lost camera is picked up by the next one.
 */
#include "ui/windows/stack/ScreenCanvasCamera.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

ScreenCanvasCamera* ScreenCanvasCamera::AddTo(engine::GameObject* pRoot) {
  auto* canvas = pRoot->GetComponent<engine::Canvas>();
  if (canvas == nullptr) canvas = pRoot->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  return pRoot->AddComponent<ScreenCanvasCamera>();
}

engine::Camera* ScreenCanvasCamera::CanvasCamera() {
  if (camera.Get() != nullptr) return camera.Get();
  // Searching by name before creating lets several canvases share one camera. An object of that
  // name without a camera component does not count, and a new one is made.
  engine::GameObject* object = engine::GameObject::Find(CAMERA_NAME);
  auto* found = object != nullptr ? object->GetComponent<engine::Camera>() : nullptr;
  if (found == nullptr) {
    object = engine::GameObject::Create(CAMERA_NAME);
    found = object->AddComponent<engine::Camera>();
    found->SetEnabled(false);
  }
  camera = found;
  return found;
}

void ScreenCanvasCamera::Frame() {
  auto* canvas = GetComponent<engine::Canvas>();
  if (canvas == nullptr) return;
  engine::Camera* view = CanvasCamera();
  if (canvas->worldCamera() != view) canvas->SetWorldCamera(view);
  // A root screen canvas spans the screen around its centre (Canvas::Refresh): the camera looks
  // at that centre along the forward axis from where the screen's height fills its view.
  constexpr float kDegreesToRadians = 3.14159265358979F / 180.0F;
  const float tanHalf = std::tan(view->fieldOfView * 0.5F * kDegreesToRadians);
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  // Written as negated comparisons so that NaN is turned away along with zero, before the division
  // below.
  if (!(height > 0.0F) || !(tanHalf > 0.0F)) return;
  // With a 1920 by 1080 screen and a 60 degree field of view, tanHalf is about 0.577 and the
  // camera stands at (960, 540, -935.3).
  const engine::Vector3 place(width * 0.5F, height * 0.5F, -(height * 0.5F) / tanHalf);
  const engine::Vector3 at = view->transform()->position();
  if (at.x != place.x || at.y != place.y || at.z != place.z) view->transform()->SetPosition(place);
}

}  // namespace vyk::quillon
