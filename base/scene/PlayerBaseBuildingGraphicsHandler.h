#pragma once
// PlayerBaseBuildingGraphicsHandler: names the parts of a building model (main graphics, ground
// plane) and makes the selected building blink by switching the shader of its main renderers.
//
// Guarantees:
//   - When it starts it collects the mesh and skinned mesh renderers under the main graphics that are
//     active, not tagged "IgnoreSelectionShaders" and drawn with the shader BLINKABLE_SHADER; a
//     model without main graphics, or whose renderers use other shaders, never blinks.
//   - The selection shader (SELECTION_SHADER) is looked up once per run.
//
// Main thread only.

#include <memory>

#include "base/ambience/RendererShaderSwitcher.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class Transform;
class Shader;
}  // namespace vyk::engine

namespace vyk::quillon {

class PlayerBaseBuildingGraphicsHandler final : public engine::Cloneable<PlayerBaseBuildingGraphicsHandler> {
 public:
  static constexpr const char* SELECTION_SHADER = "Shaders/Lightmap + Lerp+Multiply+Overlay_Blinking";
  static constexpr const char* BLINKABLE_SHADER = "Custom/LightmapShadowLerpMultiplyOverlay";
  static constexpr const char* IGNORE_TAG = "IgnoreSelectionShaders";

  PlayerBaseBuildingGraphicsHandler() = default;
  PlayerBaseBuildingGraphicsHandler(const PlayerBaseBuildingGraphicsHandler& pOther);

  static void InitializeDefaultShader();
  static const engine::Shader* DefaultSelectionShader();

  engine::Transform* Graphics() const { return graphicsParent.Get(); }
  engine::Transform* GroundPlane() const { return groundPlaneParent.Get(); }
  void InitShaderSwitcher();
  void UpdateSelectionEffect(bool pIsSelected);
  const RendererShaderSwitcher* ShaderSwitcher() const { return shaderSwitcher.get(); }

  engine::Ref<engine::Transform> graphicsParent;
  engine::Ref<engine::Transform> groundPlaneParent;

 protected:
  // At start, not when created: an object being switched on is woken before its children count
  // as active, so the renderers under the graphics are only found once the model is up.
  void Start() override { InitShaderSwitcher(); }

 private:
  std::unique_ptr<RendererShaderSwitcher> shaderSwitcher;
};

}  // namespace vyk::quillon
