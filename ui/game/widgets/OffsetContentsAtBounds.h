#pragma once
// OffsetContentsAtBounds: keeps contents inside fixed bounds while their scrolling parent moves.
// UpdatePosition (bound in the scenes, for example to a scroll event) takes its own anchored
// position plus the scrolling root's; the contents stay at their first position while that lies
// inside the bounds and are pushed back by exactly the overshoot beyond each bound that is set.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"

namespace vyk::quillon {

class OffsetContentsAtBounds final : public engine::Cloneable<OffsetContentsAtBounds> {
 public:
  engine::Ref<engine::RectTransform> ScrollingRoot;
  engine::Ref<engine::RectTransform> ContentsRoot;
  engine::Vector2 HighBounds;
  engine::Vector2 LowBounds;
  bool isBoundByHighX = false;
  bool isBoundByLowX = false;
  bool isBoundByHighY = false;
  bool isBoundByLowY = false;

  OffsetContentsAtBounds() = default;
  // A copy keeps its settings (references inside the copied subtree become their copies) and
  // records its own first position.
  OffsetContentsAtBounds(const OffsetContentsAtBounds& pOther);

  void UpdatePosition();
  void Set(engine::Vector2 pPosition);

 private:
  engine::Ref<engine::RectTransform> selfRectTransform;
  engine::Vector2 initialPosition;
  bool initialised = false;
};

}  // namespace vyk::quillon
