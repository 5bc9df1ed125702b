#pragma once
// IVariableContentManager: the contents the generic content windows show, by content reference.
// UpdateCameraContext hands values to the camera template of the window registered under the
// reference, UpdateContentContext to its content (clearing the content's model context first only
// when asked); nothing happens when no open window registered the reference. The generic content
// window registers itself; the scripts' command that updates a shown template goes through it.
//
// Main thread only.

#include <string>

#include "core/Value.h"

namespace vyk::quillon {

class IVariableContentManager {
 public:
  virtual ~IVariableContentManager() = default;
  virtual void UpdateCameraContext(const std::string& pContentReference, const library::ValueDictionary& pValues,
                                   bool pClear = false) = 0;
  virtual void UpdateContentContext(const std::string& pContentReference, const library::ValueDictionary& pValues,
                                    bool pClear = false) = 0;
};

}  // namespace vyk::quillon
