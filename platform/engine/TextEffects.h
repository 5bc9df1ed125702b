#pragma once
// Shadow and Outline: the effects of a UI label (or any graphic) on the same scene object: a
// copy of the graphic drawn in the effect colour, displaced by the effect distance (a shadow) or
// around it (an outline, which is a kind of shadow). Headless: the settings are held for
// inspection.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::engine {

class Shadow : public Cloneable<Shadow> {
 public:
  Vector4 effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{1, -1};
  bool useGraphicAlpha = true;
};

class Outline final : public Cloneable<Outline, Shadow> {};

}  // namespace vyk::engine
