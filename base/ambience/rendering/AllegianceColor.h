#pragma once
// AllegianceColor: a team tint shared between renderers, bound to one model-context key whose
// value is a colour id. When the value changes (a renderer and its material present):
//   1. the shared material takes the ShaderOverride shader (when one is named);
//   2. with "_TintColor" on the material, a Modified event and a string id: the instance id is the
//      material's name without " (Instance)", ":" and the colour id;
//   3. a view already on that id changes nothing; one on another releases it first;
//   4. the shared copy under that id is taken, or made: a copy of the shared material named with
//      the cleaned name, "_TintColor" = (tint of the id, alpha MaskWeight), "_MaskWeight" =
//      MaskWeight, the override shader; the tint comes from the game colour definition (white
//      for an id it does not hold) and becomes TeamColor;
//   5. the copy is counted and becomes the renderer's material.
// Releasing (another id, or the view's destruction) counts down; at 0 the copy is forgotten and
// destroyed. A renderer destroyed since is skipped.
//
// Main thread only; the shared copies are not locked.

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "binding/views/UIModelView.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"

namespace vyk::quillon {

class AllegianceColor final : public engine::Cloneable<AllegianceColor, UIModelKeySearchView> {
 public:
  struct MaterialInstance {
    std::string Id;
    int requestCount = 0;
    std::shared_ptr<engine::Material> material;
  };
  static constexpr const char* INSTANCE_SUFFIX = " (Instance)";

  AllegianceColor() = default;
  // A copy takes the authored fields; it holds no copy until its own key delivers a colour.
  AllegianceColor(const AllegianceColor& pOther);

  engine::Ref<engine::Renderer> RendererTarget;
  float MaskWeight = 0.5f;
  std::string ShaderOverride = "Custom/VFXShader";
  engine::Color TeamColor;

  void QuickSetup() override;
  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;

  const MaterialInstance* Instance() const { return materialInstance.get(); }
  // The shared copies alive (tests, diagnostics).
  static size_t SharedInstanceCount() { return s_materialInstancesById().size(); }
  static const MaterialInstance* FindSharedInstance(const std::string& pId);

 protected:
  void OnDestroy() override;

 private:
  void Release();
  static std::map<std::string, std::shared_ptr<MaterialInstance>, std::less<>>& s_materialInstancesById();

  std::shared_ptr<MaterialInstance> materialInstance;
};

}  // namespace vyk::quillon
