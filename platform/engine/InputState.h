#pragma once
// Internal to platform/engine: the input of one engine (Input.h), advanced once per frame.

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Input.h"

namespace vyk::engine::detail {

struct InputState {
  std::vector<TouchPoint> fed;
  std::vector<Touch> touches;
  bool multiTouchEnabled = true;
  bool mousePresent = false;
  std::array<bool, 3> mouseButtons{};
  Vector3 mousePosition;
  std::map<std::string, float, std::less<>> axes;
  std::set<KeyCode> fedKeysDown;
  std::set<KeyCode> keysDown;
  std::set<KeyCode> fedKeysUp;
  std::set<KeyCode> keysUp;
  std::set<KeyCode> fedKeysHeld;
  std::set<KeyCode> keysHeld;
  std::set<int> fedMouseUp;
  std::set<int> mouseUp;

  // Makes the fed fingers the touches of the frame that begins.
  void BeginFrame();
};

}  // namespace vyk::engine::detail
