/*
 * Ties the life of the function set to the component's: made in Awake, released in OnDestroy.
 */
#include "core/SceneComponentHelper.h"

#include "log/Debug.h"

namespace vyk::library {

void SceneComponentHelper::Awake() {
  // A set assigned before Awake is kept, along with its own target.
  if (!functions) functions = std::make_unique<SceneComponentHelperFunctions>(this);
}

void SceneComponentHelper::OnEnable() { Debug::Log({}, "WhenEnabled"); }

void SceneComponentHelper::OnDisable() { Debug::Log({}, "WhenDisabled"); }

void SceneComponentHelper::OnDestroy() { functions.reset(); }

}  // namespace vyk::library
