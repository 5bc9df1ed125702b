#pragma once
// RectMask2D: clips the UI graphics below it to its rectangle. The headless engine draws
// nothing; what it keeps is the cull state: at each late update of the mask, every graphic below
// it (active in the hierarchy) whose nearest mask it is gets culled when its rectangle, in
// world space, does not overlap the mask's (rectangles that only touch do not overlap), and
// unculled otherwise (Graphic::SetCulled, which reports changes). PerformClipping does the same
// at once.
//
// Main thread only.

#include "platform/engine/Component.h"

namespace vyk::engine {

class RectMask2D final : public Cloneable<RectMask2D> {
 public:
  void PerformClipping();

 protected:
  void LateUpdate() override { PerformClipping(); }
};

}  // namespace vyk::engine
