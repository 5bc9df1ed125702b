/*
 * Holds the static input calls and the step that turns fed input into what one frame reads.
 * Touches, keys and mouse releases pass through two stages: setters write the fed fields, and
 * BeginFrame moves or copies them into the frame fields that getters read, so a value set in
 * mid-frame shows up only after the next BeginFrame. Mouse buttons, mouse position, axes and the
 * two switches have a single stage and read back at once. Each static call first finds the current
 * engine's state; without one, setters do nothing and getters return a default.
 */
#include "platform/engine/Input.h"

#include <utility>

#include "platform/engine/EngineImpl.h"
#include "platform/engine/InputState.h"

namespace vyk::engine {

namespace {

// Looked up afresh on each call, so a change of current engine takes effect at once. Null without
// an engine, which every caller checks.
detail::InputState* State() {
  Engine* engine = Engine::Current();
  return engine ? &detail::EngineImpl::Of(*engine).input : nullptr;
}

}  // namespace

void detail::InputState::BeginFrame() {
  // Built apart from touches, because the loop still reads the previous frame's touches to derive
  // phase and movement.
  std::vector<Touch> next;
  next.reserve(fed.size());
  for (const TouchPoint& finger : fed) {
    Touch touch;
    touch.fingerId = finger.fingerId;
    touch.position = {finger.x, finger.y};
    touch.phase = TouchPhase::Began;
    // Matches by finger id, not by index, so lifting one finger does not disturb the others.
    // Finger 3 going from (10, 20) to (13, 20) gets delta (3, 0) and Moved; an id with no match
    // keeps Began.
    for (const Touch& before : touches) {
      if (before.fingerId != finger.fingerId) continue;
      touch.deltaPosition = touch.position - before.position;
      const bool moved = touch.deltaPosition.x != 0.0f || touch.deltaPosition.y != 0.0f;
      touch.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
      break;
    }
    next.push_back(touch);
  }
  touches = std::move(next);
  keysDown = std::move(fedKeysDown);
  // A moved-from set has unspecified contents, so it is cleared; a leftover key would go down
  // again in the next frame.
  fedKeysDown.clear();
  keysUp = std::move(fedKeysUp);
  fedKeysUp.clear();
  // Copied, not moved: a held key stays held over later frames until SetKeyHeld erases it.
  keysHeld = fedKeysHeld;
  mouseUp = std::move(fedMouseUp);
  fedMouseUp.clear();
}

bool Input::GetKey(KeyCode pKey) {
  const auto* state = State();
  return state && state->keysHeld.contains(pKey);
}

void Input::SetKeyHeld(KeyCode pKey, bool pHeld) {
  auto* state = State();
  if (state == nullptr) return;
  if (pHeld) {
    state->fedKeysHeld.insert(pKey);
  } else {
    state->fedKeysHeld.erase(pKey);
  }
}

bool Input::GetKeyDown(KeyCode pKey) {
  const auto* state = State();
  return state && state->keysDown.contains(pKey);
}

bool Input::GetKeyUp(KeyCode pKey) {
  const auto* state = State();
  return state && state->keysUp.contains(pKey);
}

void Input::SetKeyUp(KeyCode pKey) {
  if (auto* state = State()) state->fedKeysUp.insert(pKey);
}

void Input::SetKeyDown(KeyCode pKey) {
  if (auto* state = State()) state->fedKeysDown.insert(pKey);
}

int Input::touchCount() {
  const auto* state = State();
  return state ? static_cast<int>(state->touches.size()) : 0;
}

Touch Input::GetTouch(int pIndex) {
  const auto* state = State();
  // The negative test comes before the cast to size_t, where -1 would become a huge index.
  if (!state || pIndex < 0 || pIndex >= static_cast<int>(state->touches.size())) return {};
  return state->touches[static_cast<size_t>(pIndex)];
}

bool Input::multiTouchEnabled() {
  const auto* state = State();
  return state ? state->multiTouchEnabled : true;
}

void Input::SetMultiTouchEnabled(bool pValue) {
  if (auto* state = State()) state->multiTouchEnabled = pValue;
}

bool Input::mousePresent() {
  const auto* state = State();
  return state && state->mousePresent;
}

void Input::SetMousePresent(bool pValue) {
  if (auto* state = State()) state->mousePresent = pValue;
}

bool Input::GetMouseButton(int pButton) {
  const auto* state = State();
  if (!state || pButton < 0 || pButton >= static_cast<int>(state->mouseButtons.size())) return false;
  return state->mouseButtons[static_cast<size_t>(pButton)];
}

void Input::SetMouseButton(int pButton, bool pHeld) {
  auto* state = State();
  if (!state || pButton < 0 || pButton >= static_cast<int>(state->mouseButtons.size())) return;
  state->mouseButtons[static_cast<size_t>(pButton)] = pHeld;
}

bool Input::GetMouseButtonUp(int pButton) {
  const auto* state = State();
  // Needs no range check: SetMouseButtonUp admits only indexes within mouseButtons, so other
  // buttons are never found.
  return state && state->mouseUp.contains(pButton);
}

void Input::SetMouseButtonUp(int pButton) {
  auto* state = State();
  if (!state || pButton < 0 || pButton >= static_cast<int>(state->mouseButtons.size())) return;
  state->fedMouseUp.insert(pButton);
}

Vector3 Input::mousePosition() {
  const auto* state = State();
  return state ? state->mousePosition : Vector3{};
}

void Input::SetMousePosition(Vector3 pPosition) {
  if (auto* state = State()) state->mousePosition = {pPosition.x, pPosition.y, 0.0f};
}

float Input::GetAxis(std::string_view pAxisName) {
  const auto* state = State();
  if (!state) return 0.0f;
  // The map's transparent comparison (std::less<>) lets find take the string_view without building
  // a string. Reading an unknown axis adds no entry.
  auto it = state->axes.find(pAxisName);
  return it == state->axes.end() ? 0.0f : it->second;
}

void Input::SetAxis(std::string_view pAxisName, float pValue) {
  if (auto* state = State()) state->axes[std::string(pAxisName)] = pValue;
}

void Input::SetTouches(std::vector<TouchPoint> pFingers) {
  if (auto* state = State()) state->fed = std::move(pFingers);
}

void Input::ResetInputState() {
  // Also drops input fed for the next frame but not yet taken over.
  if (auto* state = State()) *state = detail::InputState{};
}

}  // namespace vyk::engine
