#pragma once
// RenderTexture: a texture a camera renders into. Headless: it holds its size and settings and
// counts the renders it received; Release destroys it (a released texture keeps its settings and
// takes no more renders).
//
// Main thread only.

#include <cstdint>

namespace vyk::engine {

enum class RenderTextureFormat : int32_t { Default = 0, ARGB32 = 1, ARGBHalf = 2, Depth = 3 };

class RenderTexture {
 public:
  RenderTexture(int32_t pWidth, int32_t pHeight, int32_t pDepth, RenderTextureFormat pFormat = RenderTextureFormat::Default)
      : width(pWidth), height(pHeight), depth(pDepth), format(pFormat) {}

  int32_t width;
  int32_t height;
  int32_t depth;
  RenderTextureFormat format;
  int32_t antiAliasing = 1;
  int32_t anisoLevel = 1;

  void Release() { released_ = true; }
  bool IsReleased() const { return released_; }
  // Renders received (Camera::Render with this texture as its target).
  int32_t renders() const { return renders_; }
  void CountRender() {
    if (!released_) ++renders_;
  }

 private:
  bool released_ = false;
  int32_t renders_ = 0;
};

}  // namespace vyk::engine
