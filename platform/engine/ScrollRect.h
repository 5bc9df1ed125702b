#pragma once
// ScrollRect: a UI element that scrolls its content rectangle inside its own rectangle (the
// viewport). Headless: nothing is dragged or drawn; the normalised positions are what scroll
// code sets and reads.
//
// What holds:
// - verticalNormalizedPosition and horizontalNormalizedPosition are clamped to [0, 1]; 1 is the
//   top (vertical) or the right end (horizontal), 0 the bottom or the left end.
// - content is held by reference: a destroyed content reads as none.
//
// Main thread only.

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"

namespace vyk::engine {

class ScrollRect final : public Cloneable<ScrollRect> {
 public:
  bool vertical = true;
  bool horizontal = true;

  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* pContent) { content_ = pContent; }

  float verticalNormalizedPosition() const { return verticalNormalizedPosition_; }
  void SetVerticalNormalizedPosition(float pValue) { verticalNormalizedPosition_ = std::clamp(pValue, 0.0f, 1.0f); }
  float horizontalNormalizedPosition() const { return horizontalNormalizedPosition_; }
  void SetHorizontalNormalizedPosition(float pValue) { horizontalNormalizedPosition_ = std::clamp(pValue, 0.0f, 1.0f); }

 private:
  Ref<RectTransform> content_;
  float verticalNormalizedPosition_ = 1.0f;
  float horizontalNormalizedPosition_ = 0.0f;
};

}  // namespace vyk::engine
