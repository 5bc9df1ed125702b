#pragma once
// SceneModelContext: the model context that window and list-item templates carry. A copy of a
// template (Instantiate) gets a new, empty context of its own: values, listeners and marks are
// never shared with the context it was copied from; the events wired in the template (raised when
// a key is marked and after each delivery) stay wired, to the copies of their targets.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {

class SceneModelContext final : public engine::Cloneable<SceneModelContext, UIModelContextBase> {
 public:
  SceneModelContext() = default;
  SceneModelContext(const SceneModelContext& pOther) : Cloneable(pOther) {}
  SceneModelContext& operator=(const SceneModelContext&) = delete;
};

}  // namespace vyk::quillon
