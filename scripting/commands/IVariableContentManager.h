#pragma once
// IVariableContentManager: the contents the generic content windows show, by content reference.
// UpdateContentContext hands values to the content registered under the reference (clearing its
// model context first only when asked); nothing when none is registered. The game windows
// implement it and the installer binds it.
//
// Main thread only.

#include <string>

#include "core/Value.h"

namespace vyk::quillon {

class IVariableContentManager {
 public:
  virtual ~IVariableContentManager() = default;
  virtual void UpdateContentContext(const std::string& pContentReference, const library::ValueDictionary& pValues,
                                    bool pClear = false) = 0;
};

}  // namespace vyk::quillon
