#pragma once
// RendererShaderSwitcher: swaps the shader of a set of renderers and puts their own materials
// back. At creation it records each renderer's shared material. SwitchToAlternate (only while the
// recorded materials are in use) draws every renderer with its own copy of its material set to the
// alternate shader; SwitchToOriginal (only after a switch) puts the recorded shared materials back
// and drops the copies. A renderer destroyed meanwhile is skipped.
//
// Main thread only.

#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Shader.h"

namespace vyk::quillon {

class RendererShaderSwitcher {
 public:
  RendererShaderSwitcher(const std::vector<engine::Renderer*>& pRenderers, const engine::Shader* pShader);

  void SwitchToAlternate();
  void SwitchToOriginal();
  bool IsSwitched() const { return switched; }
  size_t RendererCount() const { return entries.size(); }

 private:
  struct Entry {
    engine::Ref<engine::Renderer> renderer;
    std::shared_ptr<engine::Material> sharedMaterial;
  };
  std::vector<Entry> entries;
  const engine::Shader* shader;
  bool switched = false;
};

}  // namespace vyk::quillon
