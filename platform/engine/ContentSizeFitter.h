#pragma once
// ContentSizeFitter: sizes a UI element to its content along each axis.
//
// Headless: the fit modes are held for inspection and the enabled flag is
// honoured by whoever switches fitters on and off; no content is measured.
//
// Main thread only.

#include <cstdint>

#include "platform/engine/Component.h"

namespace vyk::engine {

class ContentSizeFitter final : public Cloneable<ContentSizeFitter> {
 public:
  enum class FitMode : int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace vyk::engine
