#pragma once
// RendererShaderSwitcher: swaps the shader of a set of renderers and puts their own materials
// back. At creation it saves each renderer's shared materials (a renderer listed twice keeps the
// later set). SwitchToAlternate (only while the saved materials are in use) draws every renderer
// with its own copies of its materials, set to the alternate shader; SwitchToOriginal (only after
// a switch) gives each renderer its saved materials back and destroys the copies it drew with.
// The saved materials are never modified. A renderer destroyed meanwhile is skipped.
//
// Main thread only.

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Shader.h"

namespace vyk::quillon {

class RendererShaderSwitcher {
 public:
  RendererShaderSwitcher(const std::vector<engine::Renderer*>& pRenderers, const engine::Shader* pShader);

  void SwitchToAlternate();
  void SwitchToOriginal();
  static void SwitchMaterialsShader(const std::vector<engine::Material*>& pMaterials, const engine::Shader* pShader);
  static void DestroyMaterials(const std::vector<std::shared_ptr<engine::Material>>& pMaterials);

  bool IsSwitched() const { return !isUsingOriginals; }
  size_t RendererCount() const { return originalRendererMaterials.size(); }

 private:
  // In the order the renderers were first given.
  std::vector<std::pair<engine::Ref<engine::Renderer>, std::vector<std::shared_ptr<engine::Material>>>>
      originalRendererMaterials;
  bool isUsingOriginals = true;
  const engine::Shader* alternateShader;
};

}  // namespace vyk::quillon
