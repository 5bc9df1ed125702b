/*
 * Derives one uniform scale per target from the ratio of this element's size to the target's own
 * on one axis, then sets the target's other dimension to match, with nothing kept between runs.
 */
#include "ui/game/widgets/UniformScaleToFitThenRefit.h"

#include <algorithm>

#include "core/RectTransformExtensions.h"

namespace vyk::quillon {

engine::Vector2 UniformScaleToFitThenRefit::GetMySize() const {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(transform());
  return rect != nullptr ? rect->rect().size() : engine::Vector2{0, 0};
}

void UniformScaleToFitThenRefit::UpdateAllRects() {
  for (const engine::Ref<engine::RectTransform>& target : fitTargets) {
    if (engine::RectTransform* rect = target.Get()) UpdateRect(rect);
  }
}

void UniformScaleToFitThenRefit::UpdateRect(engine::RectTransform* pTarget) {
  if (pTarget == nullptr) return;
  const engine::Vector2 mine = GetMySize();
  const engine::Rect own = pTarget->rect();
  float scale = maxScale;
  switch (fitType) {
    case FitType::HorizontalThenVertical:
    case FitType::HorizontalScaleOnly:
      if (own.width == 0) return;
      scale = mine.x / own.width;
      break;
    case FitType::VerticalThenHorizontal:
    case FitType::VerticalScaleOnly:
      if (own.height == 0) return;
      scale = mine.y / own.height;
      break;
    case FitType::None:
      break;
  }
  // The clamp needs minScale no greater than maxScale. With the default limits, an element of 300
  // by 200 and a target of 400 by 100 under HorizontalThenVertical give 300 / 400 = 0.75, and the
  // target's height becomes 200 / 0.75, about 267.
  scale = std::clamp(scale, minScale, maxScale);
  pTarget->SetLocalScale({scale, scale, scale});
  // Guards the divisions below.
  if (scale == 0) return;
  if (fitType == FitType::HorizontalThenVertical) {
    library::RectTransformExtensions::SetSize(pTarget, {own.width, mine.y / scale});
  } else if (fitType == FitType::VerticalThenHorizontal) {
    library::RectTransformExtensions::SetSize(pTarget, {mine.x / scale, own.height});
  }
}

}  // namespace vyk::quillon
