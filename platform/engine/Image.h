#pragma once
// Image: a UI picture: the name of its sprite and a tint. Headless: held for
// inspection; nothing is drawn. The sprite's size in its texture and the name of
// that texture (its atlas) are kept beside the name by whoever sets a sprite that
// has them; (0, 0) and empty when unknown.
//
// Main thread only.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Math.h"

namespace vyk::engine {

class Image final : public Cloneable<Image, Graphic> {
 public:
  // The sprite's asset name; empty for none.
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string pValue) { sprite_ = std::move(pValue); }
  Vector2 spriteSize() const { return spriteSize_; }
  void SetSpriteSize(Vector2 pValue) { spriteSize_ = pValue; }
  const std::string& spriteTexture() const { return spriteTexture_; }
  void SetSpriteTexture(std::string pValue) { spriteTexture_ = std::move(pValue); }
  // Whether the image catches touches.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool pValue) { raycastTarget_ = pValue; }

 private:
  std::string sprite_;
  Vector2 spriteSize_;
  std::string spriteTexture_;
  bool raycastTarget_ = true;
};

}  // namespace vyk::engine
