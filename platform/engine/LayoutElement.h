#pragma once
// LayoutElement and AspectRatioFitter: the sizing settings of one UI element.
//
// LayoutElement holds the sizes a layout group would read (minimum, preferred, flexible; -1
// means unset), for inspection.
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

class LayoutElement final : public Cloneable<LayoutElement> {
 public:
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;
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
