#pragma once
// SceneComponentHelper: a component that runs named batch operations
// (SceneComponentHelperFunctions) on everything below its scene object, from
// controls bound in the scene.
//
// It makes its functions when it is created (unless it already has them) with
// itself as the target and drops them when it is destroyed; it logs
// "WhenEnabled" on being enabled and "WhenDisabled" on being disabled. A copy
// (Instantiate) makes functions of its own that target the copy.
//
// Main thread only.

#include <memory>
#include <string>

#include "core/SceneComponentHelperFunctions.h"
#include "platform/engine/Component.h"

namespace vyk::library {

class SceneComponentHelper : public engine::Cloneable<SceneComponentHelper> {
 public:
  SceneComponentHelper() = default;
  SceneComponentHelper(const SceneComponentHelper& pOther) : Cloneable(pOther), script(pOther.script) {}

  std::unique_ptr<SceneComponentHelperFunctions> functions;
  // The text asset set in the scene beside the helper, by name; kept as an
  // opaque reference since nothing reads it.
  std::string script;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace vyk::library
