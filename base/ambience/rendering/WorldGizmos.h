#pragma once
// WorldGizmos: an editor overlay for a point of the scene. In the overlay pass it draws
// unhighlighted unless OnSelectionOnly, and highlighted when its object is selected: a solid
// sphere of DebugRadius at the object's position in DebugColor (alpha halved unless highlighted)
// and, with a LineTarget, a line from the object to the target. The running client draws no
// overlay, so it does nothing there.
//
// Main thread only.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class WorldGizmos final : public engine::Cloneable<WorldGizmos> {
 public:
  bool OnSelectionOnly = false;
  engine::Color DebugColor = engine::Color::white();
  float DebugRadius = 0.5f;
  engine::Ref<engine::Transform> LineTarget;

  WorldGizmos() = default;
  // A copy's line goes to the copy of its target when the target was copied with it.
  WorldGizmos(const WorldGizmos& pOther);

 protected:
  void OnDrawGizmos() override;
  void OnDrawGizmosSelected() override;

 private:
  void Draw(bool pHighlighted) const;
};

}  // namespace vyk::quillon
