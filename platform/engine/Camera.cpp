#include "platform/engine/Camera.h"

#include "platform/engine/EngineImpl.h"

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

void VirtualCamera::OnEnable() { activationOrder_ = NextActivation(); }

VirtualCamera* VirtualCameraBrain::ActiveVirtualCamera() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : LiveEnabled<VirtualCamera>()) {
    if (!best || camera->ActivationOrder() > best->ActivationOrder()) best = camera;
  }
  return best;
}

}  // namespace vyk::engine
