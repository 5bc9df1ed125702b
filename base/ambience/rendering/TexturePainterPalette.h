#pragma once
// TexturePainterPalette: the stored palette of a terrain painting shader: the shader and its splat
// maps (texture, tiling, offset). Validate drops every entry without a texture.
// TextureImportSettingsEnforcer: the editor's texture import rules; nothing at run time.

#include <memory>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Math.h"

namespace vyk::engine {
class Shader;
}

namespace vyk::quillon {

struct SplatMapData {
  std::shared_ptr<engine::Texture2D> texture;
  engine::Vector2 tiling{1, 1};
  engine::Vector2 offset{0, 0};
};

class TexturePainterPalette {
 public:
  const engine::Shader* Shader = nullptr;
  std::vector<SplatMapData> SplatMaps;

  void Validate() {
    std::erase_if(SplatMaps, [](const SplatMapData& pEntry) { return pEntry.texture == nullptr; });
  }
};

class TextureImportSettingsEnforcer {};

}  // namespace vyk::quillon
