#pragma once
// InputEventSystem: the UI's event system object, the switch of UI input. Scripts and developer
// tools switch UI input off by disabling it and on by enabling it again.
//
// What holds:
// - While the loaded scenes hold event system objects and none is enabled on an object active in
//   the hierarchy, UI input is off: EventSystem::Tap reaches nothing (and presses nothing).
// - With no event system object at all UI input is on (scenes that never made one keep their taps).
//
// Main thread only.

#include "platform/engine/Component.h"

namespace vyk::engine {

class InputEventSystem final : public Cloneable<InputEventSystem> {
 public:
  // Whether taps reach the UI now (see above).
  static bool IsUIInputEnabled();
};

}  // namespace vyk::engine
