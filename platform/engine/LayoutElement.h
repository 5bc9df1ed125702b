#pragma once
// The engine's layout vocabulary: what an element reports to the layout groups above it, and
// what a layout controller does when the layout is rebuilt (LayoutRebuilder).
//
// - ILayoutElement: minimum, preferred and flexible sizes per axis (negative: no opinion),
//   computed in the input steps (CalculateLayoutInputHorizontal, then ...Vertical).
// - ILayoutController: places or sizes (SetLayoutHorizontal, then ...Vertical).
// - ILayoutGroup: a controller of its children; ILayoutSelfController: of its own rectangle.
// - ILayoutIgnorer: an element that asks to be left out of its parent's layout.
//
// LayoutElement is the component that states sizes by hand; LayoutUtility reads what an
// element's components report together: the highest layoutPriority among enabled components
// with a value of their own wins, the largest value among equals; the preferred size is never
// below the minimum; with no opinion the sizes are 0.
//
// AspectRatioFitter keeps one side of its rectangle in aspectRatio (width / height) to the
// other: with WidthControlsHeight the height becomes width / ratio, with HeightControlsWidth the
// width becomes height x ratio (other modes change nothing here). It applies the ratio when it
// is enabled, when the ratio or mode is set while it is enabled, and at each late update.
//
// Main thread only.

#include <cstdint>

#include "platform/engine/Component.h"

namespace vyk::engine {

class RectTransform;

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() = 0;
  virtual void CalculateLayoutInputVertical() = 0;
  virtual float minWidth() const = 0;
  virtual float preferredWidth() const = 0;
  virtual float flexibleWidth() const = 0;
  virtual float minHeight() const = 0;
  virtual float preferredHeight() const = 0;
  virtual float flexibleHeight() const = 0;
  virtual int layoutPriority() const = 0;
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

class LayoutElement : public Cloneable<LayoutElement>, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool ignoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool pValue);
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return minWidth_; }
  float preferredWidth() const override { return preferredWidth_; }
  float flexibleWidth() const override { return flexibleWidth_; }
  float minHeight() const override { return minHeight_; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleHeight() const override { return flexibleHeight_; }
  int layoutPriority() const override { return layoutPriority_; }
  // Each setter marks the layout above the element for rebuild.
  void SetMinWidth(float pValue);
  void SetPreferredWidth(float pValue);
  void SetFlexibleWidth(float pValue);
  void SetMinHeight(float pValue);
  void SetPreferredHeight(float pValue);
  void SetFlexibleHeight(float pValue);
  void SetLayoutPriority(int pValue);

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void SetDirty();

 private:
  bool ignoreLayout_ = false;
  float minWidth_ = -1;
  float minHeight_ = -1;
  float preferredWidth_ = -1;
  float preferredHeight_ = -1;
  float flexibleWidth_ = -1;
  float flexibleHeight_ = -1;
  int layoutPriority_ = 1;
};

class LayoutUtility {
 public:
  LayoutUtility() = delete;
  // pAxis 0: width, 1: height. A null rectangle reports 0.
  static float GetMinSize(const RectTransform* pRect, int pAxis);
  static float GetPreferredSize(const RectTransform* pRect, int pAxis);
  static float GetFlexibleSize(const RectTransform* pRect, int pAxis);
  static float GetMinWidth(const RectTransform* pRect) { return GetMinSize(pRect, 0); }
  static float GetPreferredWidth(const RectTransform* pRect) { return GetPreferredSize(pRect, 0); }
  static float GetFlexibleWidth(const RectTransform* pRect) { return GetFlexibleSize(pRect, 0); }
  static float GetMinHeight(const RectTransform* pRect) { return GetMinSize(pRect, 1); }
  static float GetPreferredHeight(const RectTransform* pRect) { return GetPreferredSize(pRect, 1); }
  static float GetFlexibleHeight(const RectTransform* pRect) { return GetFlexibleSize(pRect, 1); }
  // The winning value of one property among the element's enabled layout elements.
  static float GetLayoutProperty(const RectTransform* pRect, float (*pProperty)(const ILayoutElement&),
                                 float pDefaultValue);
};

class AspectRatioFitter final : public Cloneable<AspectRatioFitter> {
 public:
  enum class AspectMode : int32_t { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2, FitInParent = 3, EnvelopeParent = 4 };

  float aspectRatio() const { return aspectRatio_; }
  void SetAspectRatio(float pValue);
  AspectMode aspectMode() const { return aspectMode_; }
  void SetAspectMode(AspectMode pValue);
  // Times the ratio was applied to the rectangle (for inspection).
  int32_t applyCount() const { return applies_; }

 protected:
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
  float aspectRatio_ = 1;
  AspectMode aspectMode_ = AspectMode::None;
  int32_t applies_ = 0;
};

}  // namespace vyk::engine
