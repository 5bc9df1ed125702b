/*
 * Trades a group of renderers between their saved shared materials and per-renderer copies that
 * carry another shader. One flag makes the two switches alternate, so a repeated call in the same
 * direction does nothing. Renderers are looked up again at each switch, and one that is gone is
 * passed over.
 */
#include "base/ambience/RendererShaderSwitcher.h"

#include <algorithm>

namespace vyk::quillon {

RendererShaderSwitcher::RendererShaderSwitcher(const std::vector<engine::Renderer*>& pRenderers,
                                               const engine::Shader* pShader)
    : alternateShader(pShader) {
  for (engine::Renderer* renderer : pRenderers) {
    if (renderer == nullptr) continue;
    // Searching before adding keeps one entry per renderer, so a switch handles each renderer
    // once.
    auto it = std::find_if(originalRendererMaterials.begin(), originalRendererMaterials.end(),
                           [&](const auto& pEntry) { return pEntry.first.Get() == renderer; });
    if (it != originalRendererMaterials.end()) {
      it->second = renderer->sharedMaterials();
    } else {
      originalRendererMaterials.emplace_back(renderer, renderer->sharedMaterials());
    }
  }
}

void RendererShaderSwitcher::SwitchMaterialsShader(const std::vector<engine::Material*>& pMaterials,
                                                   const engine::Shader* pShader) {
  for (engine::Material* material : pMaterials) {
    if (material != nullptr) material->SetShader(pShader);
  }
}

void RendererShaderSwitcher::DestroyMaterials(const std::vector<std::shared_ptr<engine::Material>>& pMaterials) {
  for (const auto& material : pMaterials) {
    if (material != nullptr) material->DestroyAsset();
  }
}

void RendererShaderSwitcher::SwitchToAlternate() {
  if (!isUsingOriginals) return;
  for (auto& entry : originalRendererMaterials) {
    // The copies come from materials(); setting the shader on the sharedMaterials() set would
    // change the saved materials themselves.
    if (engine::Renderer* target = entry.first.Get()) SwitchMaterialsShader(target->materials(), alternateShader);
  }
  isUsingOriginals = false;
}

void RendererShaderSwitcher::SwitchToOriginal() {
  if (isUsingOriginals) return;
  for (auto& entry : originalRendererMaterials) {
    engine::Renderer* target = entry.first.Get();
    if (target == nullptr) continue;
    const std::vector<std::shared_ptr<engine::Material>>& saved = entry.second;
    // Taken before the saved set goes back: afterwards sharedMaterials() would return the saved
    // set, and the copies could no longer be found to destroy them.
    std::vector<std::shared_ptr<engine::Material>> copies = target->sharedMaterials();
    target->SetSharedMaterials(saved);
    // Only the renderer's copies go; a saved material put back meanwhile by someone else stays.
    std::erase_if(copies, [&](const auto& pCopy) { return std::find(saved.begin(), saved.end(), pCopy) != saved.end(); });
    DestroyMaterials(copies);
  }
  isUsingOriginals = true;
}

}  // namespace vyk::quillon
