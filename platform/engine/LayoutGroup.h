#pragma once
// LayoutGroup and its kinds: components that arrange a UI element's children
// in a row, a column or a grid.
//
// Headless: the settings are held for inspection and the enabled flag is
// honoured by whoever switches layouts on and off; no arrangement is
// computed here (positions of children are theirs to set).
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::engine {

// Padding inside the element's rectangle, in units.
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

enum class TextAnchor : int32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// The common base; only its kinds below are made.
class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Lays the children out again at once (so text set this frame is measured this frame).
  // Headless there is nothing to measure: the rebuilds are counted.
  void RebuildLayoutImmediate() { ++rebuildCount_; }
  int rebuildCount() const { return rebuildCount_; }

  // The first layout group on the object or its parents, looking at most pLevels parents up;
  // null when there is none.
  static LayoutGroup* FindOnSelfOrParents(GameObject* pObject, int pLevels);

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup&) = default;

 private:
  int rebuildCount_ = 0;
};

// Row and column: the space between neighbours and whether children are
// stretched across the group.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

 protected:
  HorizontalOrVerticalLayoutGroup() = default;
  HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
};

class HorizontalLayoutGroup final : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {};

class VerticalLayoutGroup final : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {};

class GridLayoutGroup final : public Cloneable<GridLayoutGroup, LayoutGroup> {
 public:
  enum class Constraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
};

}  // namespace vyk::engine
