#pragma once
// LightmapSettings: the engine's baked lightmaps, headless: the array of lightmap entries the
// renderers index (Renderer::lightmapIndex), each a colour texture and a direction texture, and
// the engine's own decoding vector of lightmap colours (its built-in lightmap HDR decode value:
// (x, y) scale and exponent of the encoding the bake used). Nothing is drawn; the values are kept
// for whoever reads them. Reset puts the defaults back (no lightmaps, a decode vector of
// (1, 1, 0, 0)).
//
// Main thread only.

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Math.h"

namespace vyk::engine {

struct LightmapData {
  std::shared_ptr<Texture2D> lightmapColor;
  std::shared_ptr<Texture2D> lightmapDir;
};

class LightmapSettings {
 public:
  static const std::vector<LightmapData>& lightmaps() { return State().lightmaps; }
  static void SetLightmaps(std::vector<LightmapData> pLightmaps) { State().lightmaps = std::move(pLightmaps); }
  static Vector4 decodeInstructions() { return State().decode; }
  static void SetDecodeInstructions(Vector4 pValue) { State().decode = pValue; }
  static void Reset() { State() = Values{}; }

 private:
  struct Values {
    std::vector<LightmapData> lightmaps;
    Vector4 decode{1, 1, 0, 0};
  };
  static Values& State() {
    static Values values;
    return values;
  }
};

}  // namespace vyk::engine
