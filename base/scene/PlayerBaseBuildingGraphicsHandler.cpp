/*
 * Makes a selected model blink by swapping its main renderers between their own shader and one
 * selection shader that all handlers share. Start gathers the renderers and builds the switcher;
 * UpdateSelectionEffect then only picks a side. Until the switcher exists, selection calls do
 * nothing and are not remembered.
 */
#include "base/scene/PlayerBaseBuildingGraphicsHandler.h"

#include <vector>

#include "core/SceneObjectExtensions.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {
const engine::Shader*& SelectionShader() {
  static const engine::Shader* shader = nullptr;
  return shader;
}
}  // namespace

PlayerBaseBuildingGraphicsHandler::PlayerBaseBuildingGraphicsHandler(const PlayerBaseBuildingGraphicsHandler& pOther)
    : engine::Cloneable<PlayerBaseBuildingGraphicsHandler>(pOther),
      graphicsParent(pOther.graphicsParent),
      groundPlaneParent(pOther.groundPlaneParent) {
  // The copied references still name the template's parts; without this fixup a copy would collect
  // and blink the template's renderers.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    graphicsParent = pMap.CopyOfAs(graphicsParent.Get());
    groundPlaneParent = pMap.CopyOfAs(groundPlaneParent.Get());
  });
}

void PlayerBaseBuildingGraphicsHandler::InitializeDefaultShader() {
  SelectionShader() = engine::Shader::Find(SELECTION_SHADER);
}

const engine::Shader* PlayerBaseBuildingGraphicsHandler::DefaultSelectionShader() { return SelectionShader(); }

void PlayerBaseBuildingGraphicsHandler::InitShaderSwitcher() {
  engine::Transform* graphics = graphicsParent.Get();
  // A second call returns here: collecting again while the model is selected could miss renderers
  // already switched away from BLINKABLE_SHADER.
  if (shaderSwitcher || graphics == nullptr) return;
  // A lookup that found nothing leaves null, so the next handler to start tries again.
  if (SelectionShader() == nullptr) InitializeDefaultShader();
  std::vector<engine::Renderer*> auxiliarRendererList;
  library::TransformExtensions::GetRenderersInChildren(graphics, auxiliarRendererList,
                                                       library::RendererType::ParticleSystemRenderer, false);
  // Only the renderers drawn with the blinkable shader switch.
  std::erase_if(auxiliarRendererList, [](const engine::Renderer* pRenderer) {
    // A renderer without a material or shader is dropped too, before its shader's name would be
    // read.
    const auto& material = pRenderer->sharedMaterialObject();
    const engine::Shader* shader = material ? material->shader() : nullptr;
    return shader == nullptr || shader->name() != BLINKABLE_SHADER;
  });
  shaderSwitcher = std::make_unique<RendererShaderSwitcher>(auxiliarRendererList, SelectionShader());
}

void PlayerBaseBuildingGraphicsHandler::UpdateSelectionEffect(bool pIsSelected) {
  if (!shaderSwitcher) return;
  if (pIsSelected) {
    shaderSwitcher->SwitchToAlternate();
  } else {
    shaderSwitcher->SwitchToOriginal();
  }
}

}  // namespace vyk::quillon
