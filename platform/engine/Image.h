#pragma once
// Image: a UI picture: the name of its sprite and a tint. Headless: held for
// inspection; nothing is drawn.
//
// Main thread only.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::engine {

class Image final : public Cloneable<Image> {
 public:
  // The sprite's asset name; empty for none.
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string pValue) { sprite_ = std::move(pValue); }
  // Red, green, blue, alpha, each 0..1.
  Vector4 color() const { return color_; }
  void SetColor(Vector4 pValue) { color_ = pValue; }
  // Whether the image catches touches.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool pValue) { raycastTarget_ = pValue; }

 private:
  std::string sprite_;
  Vector4 color_ = Vector4::one();
  bool raycastTarget_ = true;
};

}  // namespace vyk::engine
