#include "platform/engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/EngineImpl.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {

namespace {

unsigned long long NextActivation() {
  static unsigned long long counter = 0;
  return ++counter;
}

template <class T>
std::vector<T*> LiveEnabled() {
  std::vector<T*> found;
  Engine* engine = Engine::Current();
  if (!engine) return found;
  for (Component* c : detail::EngineImpl::Of(*engine).components) {
    auto* typed = dynamic_cast<T*>(c);
    if (typed && typed->isActiveAndEnabled()) found.push_back(typed);
  }
  return found;
}

}  // namespace

std::vector<Camera*> Camera::allCameras() { return LiveEnabled<Camera>(); }

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const {
  const int height = pixelHeight();
  return height > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(height) : 1.0f;
}

namespace {
float TanHalfFieldOfView(float pFieldOfView) {
  constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
  return std::tan(pFieldOfView * 0.5f * kDegreesToRadians);
}
}  // namespace

Ray Camera::ViewportPointToRay(Vector3 pViewportPoint) const {
  const float tanHalf = TanHalfFieldOfView(fieldOfView);
  const Vector3 local{(pViewportPoint.x * 2.0f - 1.0f) * tanHalf * aspect(), (pViewportPoint.y * 2.0f - 1.0f) * tanHalf,
                      1.0f};
  const Vector3 direction = transform()->TransformDirection(local);
  return Ray(transform()->position() + direction * nearClipPlane, direction);
}

Ray Camera::ScreenPointToRay(Vector3 pScreenPoint) const {
  const float width = static_cast<float>(std::max(1, pixelWidth()));
  const float height = static_cast<float>(std::max(1, pixelHeight()));
  return ViewportPointToRay({pScreenPoint.x / width, pScreenPoint.y / height, pScreenPoint.z});
}

Vector3 Camera::WorldToViewportPoint(Vector3 pWorldPosition) const {
  const Vector3 local = transform()->InverseTransformDirection(pWorldPosition - transform()->position());
  const float tanHalf = TanHalfFieldOfView(fieldOfView);
  if (local.z == 0.0f) return {0.5f, 0.5f, 0.0f};
  return {(local.x / (local.z * tanHalf * aspect()) + 1.0f) * 0.5f, (local.y / (local.z * tanHalf) + 1.0f) * 0.5f,
          local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 pWorldPosition) const {
  const Vector3 viewport = WorldToViewportPoint(pWorldPosition);
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

void VirtualCamera::OnEnable() { activationOrder_ = NextActivation(); }

VirtualCamera* VirtualCameraBrain::ActiveVirtualCamera() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : LiveEnabled<VirtualCamera>()) {
    if (!best || camera->ActivationOrder() > best->ActivationOrder()) best = camera;
  }
  return best;
}

}  // namespace vyk::engine
