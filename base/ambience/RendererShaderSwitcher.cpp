#include "base/ambience/RendererShaderSwitcher.h"

namespace vyk::quillon {

RendererShaderSwitcher::RendererShaderSwitcher(const std::vector<engine::Renderer*>& pRenderers,
                                               const engine::Shader* pShader)
    : shader(pShader) {
  for (engine::Renderer* renderer : pRenderers) {
    if (renderer != nullptr) entries.push_back({renderer, renderer->sharedMaterialObject()});
  }
}

void RendererShaderSwitcher::SwitchToAlternate() {
  if (switched) return;
  for (Entry& entry : entries) {
    if (engine::Renderer* renderer = entry.renderer.Get()) renderer->material()->SetShader(shader);
  }
  switched = true;
}

void RendererShaderSwitcher::SwitchToOriginal() {
  if (!switched) return;
  for (Entry& entry : entries) {
    if (engine::Renderer* renderer = entry.renderer.Get()) renderer->SetSharedMaterialObject(entry.sharedMaterial);
  }
  switched = false;
}

}  // namespace vyk::quillon
