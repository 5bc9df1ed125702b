#pragma once
// RectTransformExtensions: geometry of UI rectangles (see
// platform/engine/RectTransform.h for anchors, offsets, pivot and rect).
//
// Positions returned here are in the element's anchored coordinates: the
// anchored position plus a point of its local rectangle. The screen-point
// conversions are those of an overlay canvas (no camera,
// RectTransformUtility.h).
//
// A null rectangle is an ArgumentNullError for AnchorToCorners and
// StretchToParent (named "transform"), and a no-op (or a zero point) for the
// others. Holds no state. Main thread only.

#include <stdexcept>
#include <string>

#include "core/CollectionErrors.h"
#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"

namespace vyk::library {

// A required argument was null; ParamName() names it.
class ArgumentNullError : public ArgumentError {
 public:
  explicit ArgumentNullError(std::string pParamName)
      : ArgumentError("Value cannot be null. (Parameter '" + pParamName + "')"), paramName_(std::move(pParamName)) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

struct RectTransformExtensions {
  using RectTransform = engine::RectTransform;
  using Vector2 = engine::Vector2;

  // Turns the offsets into anchors: the element keeps its place and size and
  // from now on stretches with its parent. Nothing without a UI parent, or
  // when the parent's rectangle has no width or no height (the offsets cannot
  // be expressed as fractions of it).
  static void AnchorToCorners(RectTransform* pTransform);
  // Anchors (0, 0)-(1, 1), offsetMin (0, 0), offsetMax (1, 1): the element
  // covers its parent and reaches one unit beyond its upper-right corner.
  // Nothing without a UI parent.
  static void StretchToParent(RectTransform* pTransform);

  // Resizes the local rectangle to pSize, keeping the pivot where it is.
  static void SetSize(RectTransform* pTransform, Vector2 pSize);
  static void SetWidth(RectTransform* pTransform, float pWidth);
  static void SetHeight(RectTransform* pTransform, float pHeight);

  static Vector2 GetTopLeftPosition(const RectTransform* pTransform);
  static Vector2 GetBottomRightPosition(const RectTransform* pTransform);
  static Vector2 GetLeftBorderPosition(const RectTransform* pTransform);
  static Vector2 GetRightBorderPosition(const RectTransform* pTransform);
  static Vector2 GetTopBorderPosition(const RectTransform* pTransform);
  static Vector2 GetBottomBorderPosition(const RectTransform* pTransform);

  // Where pFrom is, in pTo's anchored coordinates: pFrom's world position as
  // a screen point, as a local point of pTo's rectangle ((0, 0) when it cannot
  // be converted), plus pTo's anchored position.
  static Vector2 GetRelativeAnchorPosition(const RectTransform* pFrom, const RectTransform* pTo);
  // A position given in pFrom's anchored coordinates, expressed in pTo's.
  static Vector2 Transform(const RectTransform* pFrom, Vector2 pPosition, const RectTransform* pTo);
};

}  // namespace vyk::library
