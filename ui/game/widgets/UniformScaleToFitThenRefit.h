#pragma once
// UniformScaleToFitThenRefit: scales its targets uniformly so that they fill this element along
// one axis (within minScale and maxScale), then resizes them about their pivot along the other
// axis so that, scaled, they fill it there too. A layout self-controller: it runs at the canvas's
// layout steps and whenever its own rectangle changes size. A target of no width (or height) on
// the axis it is scaled by keeps its scale.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "ui/game/widgets/WidgetCopies.h"

namespace vyk::quillon {

enum class FitType : int32_t {
  None = 0,
  HorizontalThenVertical = 1,
  VerticalThenHorizontal = 2,
  HorizontalScaleOnly = 3,
  VerticalScaleOnly = 4,
};

class UniformScaleToFitThenRefit final : public engine::Cloneable<UniformScaleToFitThenRefit>,
                                         public engine::ILayoutSelfController {
 public:
  FitType fitType = FitType::None;
  std::vector<engine::Ref<engine::RectTransform>> fitTargets;
  float maxScale = 1;
  float minScale = 0.5f;

  UniformScaleToFitThenRefit() = default;
  UniformScaleToFitThenRefit(const UniformScaleToFitThenRefit& pOther)
      : Cloneable(pOther), fitType(pOther.fitType), fitTargets(pOther.fitTargets), maxScale(pOther.maxScale), minScale(pOther.minScale) {
    RemapOnCopy(this, [](UniformScaleToFitThenRefit& pCopy, const engine::CloneRemap& pMap) {
      for (engine::Ref<engine::RectTransform>& target : pCopy.fitTargets) target = CopyOf(target, pMap);
    });
  }

  void UpdateAllRects();
  void UpdateRect(engine::RectTransform* pTarget);
  engine::Vector2 GetMySize() const;

  void SetLayoutHorizontal() override { UpdateAllRects(); }
  void SetLayoutVertical() override { UpdateAllRects(); }

 protected:
  void OnRectTransformDimensionsChange() override { UpdateAllRects(); }
};

}  // namespace vyk::quillon
