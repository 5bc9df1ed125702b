// Rendering a camera by hand (headless: counted, with the clearing and the target of the render),
// then the post-processing pass (Graphics.h).
#include "platform/engine/Camera.h"

#include "platform/engine/EngineImpl.h"
#include "platform/engine/GameObject.h"

namespace vyk::engine {

void Camera::Render() {
  ++renderCount_;
  lastRenderClearFlags_ = clearFlags;
  lastRenderBackground_ = backgroundColor;
  if (targetTexture) targetTexture->CountRender();
  if (gameObject() == nullptr) return;
  RenderTexture drawn(pixelWidth(), pixelHeight(), 24);
  const Ref<Camera> self(this);
  for (Component* component : gameObject()->GetAllComponents()) {
    if (self.Get() == nullptr) return;
    if (component == this || !component->isActiveAndEnabled()) continue;
    detail::EngineImpl::Current().Guard(component, "OnRenderImage",
                                        [&] { component->OnRenderImage(&drawn, targetTexture.get()); });
  }
}

}  // namespace vyk::engine
