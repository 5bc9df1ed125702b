// Rendering a camera by hand (headless: counted, with the clearing and the target of the render).
#include "platform/engine/Camera.h"

namespace vyk::engine {

void Camera::Render() {
  ++renderCount_;
  lastRenderClearFlags_ = clearFlags;
  lastRenderBackground_ = backgroundColor;
  if (targetTexture) targetTexture->CountRender();
}

}  // namespace vyk::engine
