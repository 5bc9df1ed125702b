/*
 * Gives the camera modifiers one place to poll the engine's input and clock.
 */
#include "map/camera/CameraInput.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

namespace vyk::quillon::map::camera_input {

bool IsUserInput() {
  if (engine::Input::mousePresent() && engine::Input::GetMouseButton(0)) return true;
  return engine::Input::multiTouchEnabled() && engine::Input::touchCount() > 0;
}

// Unlike IsUserInput, this ignores the multi-touch setting and the mouse, so the two can disagree.
int TouchCount() { return engine::Input::touchCount(); }

float GameTime() {
  // Looked up on each call, so no engine pointer is kept.
  const engine::Engine* current = engine::Engine::Current();
  return current != nullptr ? current->time().time() : 0.0F;
}

float FrameTime() {
  const engine::Engine* current = engine::Engine::Current();
  return current != nullptr ? current->time().deltaTime() : 0.0F;
}

}  // namespace vyk::quillon::map::camera_input
