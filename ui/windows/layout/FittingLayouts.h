#pragma once
// Small layout groups over the engine's:
//   - SingleFitLayout sizes itself to its children without moving or sizing them: its height
//     becomes max(MinimumHeight, vertical padding + the children's preferred heights) in the
//     horizontal placement step, its width likewise in the vertical one.
//   - ReverseVerticalLayout stacks from the last child to the first (the last child on top),
//     always sizing the children's heights.
//   - LimitedVerticalLayoutGroup reports at most preferredMaxHeight as its minimum and
//     preferred height.
//
// Main thread only.

#include "platform/engine/LayoutGroup.h"

namespace vyk::quillon {

class SingleFitLayout : public engine::Cloneable<SingleFitLayout, engine::LayoutGroup> {
 public:
  float MinimumWidth = 0;
  float MinimumHeight = 0;

  void CalculateLayoutInputVertical() override {}
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class ReverseVerticalLayout : public engine::Cloneable<ReverseVerticalLayout, engine::VerticalLayoutGroup> {
 public:
  void SetLayoutVertical() override;
};

class LimitedVerticalLayoutGroup : public engine::Cloneable<LimitedVerticalLayoutGroup, engine::VerticalLayoutGroup> {
 public:
  float preferredMaxHeight = 0;

  float minHeight() const override;
  float preferredHeight() const override;
};

}  // namespace vyk::quillon
