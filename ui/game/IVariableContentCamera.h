#pragma once
// IVariableContentCamera: the camera template a generic content window may render its content
// with: the camera that draws the content and the model context its override values go to.
// The map's content camera component implements it.
//
// Main thread only.

#include "core/Value.h"

namespace vyk::engine {
class Camera;
}

namespace vyk::quillon {

class IVariableContentCamera {
 public:
  virtual ~IVariableContentCamera() = default;
  // The camera that draws the content; none when the template has none.
  virtual engine::Camera* GetContentCamera() const = 0;
  // Copies the pairs into the template's model context, clearing it first when asked; nothing
  // without a model context.
  virtual void SetModelContext(const library::ValueDictionary& pContext, bool pClear) = 0;
};

}  // namespace vyk::quillon
