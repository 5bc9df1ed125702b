#pragma once
// UIModelContextFunctions: the scene component whose operations the scenes bind to buttons and
// list items; each opens a window or asks a service for the pressed element.
//
//   - OpenWarUI(): opens the war window on the current game stack (nothing without one).
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class UIModelContextFunctions final : public engine::Cloneable<UIModelContextFunctions> {
 public:
  void OpenWarUI();
};

}  // namespace vyk::quillon
