#pragma once
// Image: a UI picture: the name of its sprite and a tint. Headless: held for
// inspection; nothing is drawn.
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
  // Whether the image catches touches.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool pValue) { raycastTarget_ = pValue; }

 private:
  std::string sprite_;
  bool raycastTarget_ = true;
};

}  // namespace vyk::engine
