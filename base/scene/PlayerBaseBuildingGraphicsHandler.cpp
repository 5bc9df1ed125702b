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
  if (shaderSwitcher || graphics == nullptr) return;
  if (SelectionShader() == nullptr) InitializeDefaultShader();
  static std::vector<engine::Renderer*> auxiliarRendererList;
  auxiliarRendererList.clear();
  library::TransformExtensions::GetRenderersInChildren(graphics, auxiliarRendererList,
                                                       library::RendererType::ParticleSystemRenderer, false);
  for (size_t i = auxiliarRendererList.size(); i-- > 0;) {
    const auto& material = auxiliarRendererList[i]->sharedMaterialObject();
    const engine::Shader* shader = material ? material->shader() : nullptr;
    if (shader == nullptr || shader->name() != BLINKABLE_SHADER) {
      auxiliarRendererList.erase(auxiliarRendererList.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  shaderSwitcher = std::make_unique<RendererShaderSwitcher>(auxiliarRendererList, SelectionShader());
  auxiliarRendererList.clear();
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
