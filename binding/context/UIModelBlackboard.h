#pragma once
// UIModelBlackboard: the value store of a model context: an insertion-ordered string -> Value
// dictionary with one extra flag, dirty, that code holding the store may set to ask the
// context for a delivery at its next late update (the delivery clears it).
//
// Main thread only.

#include <memory>

#include "core/Value.h"

namespace vyk::quillon {

class UIModelBlackboard : public library::ValueDictionary {
 public:
  bool dirty = false;
};

using UIModelBlackboardPtr = std::shared_ptr<UIModelBlackboard>;

}  // namespace vyk::quillon
