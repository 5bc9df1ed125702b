#pragma once
// RectTransform: the Transform of a UI element, placing a rectangle inside
// its parent's rectangle.
//
// The rectangle is described as the engine describes it:
// - anchorMin, anchorMax (each 0..1 of the parent rectangle's size) mark the
//   anchor rectangle inside the parent; equal anchors make a point.
// - offsetMin is the lower-left corner's distance from the lower-left anchor,
//   offsetMax the upper-right corner's distance from the upper-right anchor.
// - pivot (0..1 of the element's own size) is the point the element is
//   placed, rotated and scaled about; the local origin.
// - sizeDelta = offsetMax - offsetMin: the size beyond the anchor rectangle.
// - anchoredPosition: the pivot's place relative to the anchor reference
//   point, the point between the anchors weighted by the pivot.
// - rect: the element's rectangle in its own local space (from the pivot,
//   y up): x = -pivot.x * width, y = -pivot.y * height, where
//   size = parent size * (anchorMax - anchorMin) + sizeDelta.
//
// The parent rectangle is the parent's RectTransform rect; an element whose
// parent is not a UI element (or that has none) sits in an empty rectangle at
// its parent's origin, so its size is sizeDelta and its anchoredPosition is
// its local position. A root canvas (Canvas.h) sizes its own rectangle to the
// screen.
//
// What holds:
// - The local position is the truth of the element's place, as for every
//   Transform; anchoredPosition and the offsets are read from it and from the
//   parent's rectangle on every call, so nothing goes stale.
// - Setting the anchors, the pivot or sizeDelta keeps anchoredPosition.
//   Setting offsetMin keeps the upper-right corner; setting offsetMax keeps
//   the lower-left corner.
// - When an element's rectangle changes (size or pivot), the UI elements
//   below it keep their anchoredPosition, so they follow their anchors, as
//   the engine's layout does.
//
// Defaults (a new UI object): anchors and pivot (0.5, 0.5), sizeDelta
// (100, 100), at its parent's origin.
//
// - Changing the rectangle's size or pivot (or a parent's, for stretched children) calls
//   OnRectTransformDimensionsChange on the enabled components of the changed elements, once
//   the whole subtree is back in place. Moving an element does not.
//
// Main thread only.

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {

// A float rectangle: (x, y) is its lower-left corner, y up.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
};

class RectTransform final : public Transform {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 pValue);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 pValue);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 pValue);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 pValue);

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 pValue);

  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 pValue);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 pValue);

  // The element's rectangle in its local space, measured from the pivot.
  Rect rect() const;
  // The parent's rectangle (in the parent's local space); empty at the
  // parent's origin when the parent is not a UI element.
  Rect parentRect() const;

  // The four corners of the rectangle in world space: lower-left, upper-left,
  // upper-right, lower-right.
  void GetWorldCorners(Vector3 pCorners[4]) const;

  enum class Edge : int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };
  // Anchors the element to one edge of its parent on that edge's axis and places it pInset
  // from the edge with size pSize on that axis (what layout groups do to their children).
  void SetInsetAndSizeFromParentEdge(Edge pEdge, float pInset, float pSize);
  // Sizes the element on an axis (0 x, 1 y) to pSize, keeping its anchors.
  void SetSizeWithCurrentAnchors(int pAxis, float pSize);

 private:
  friend class GameObject;
  friend struct detail::EngineImpl;
  RectTransform() = default;

  // The anchor reference point in the parent's local space.
  Vector2 AnchorReference() const;
  // Runs pChange, then puts every UI element below back at its anchoredPosition.
  template <class F>
  void ChangeRect(F&& pChange);
  void CopyRectFrom(const RectTransform& pOther);
  // OnRectTransformDimensionsChange on the object's enabled components.
  void NotifyDimensionsChanged();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
};

}  // namespace vyk::engine
