#pragma once
// InfiniteItemPanelAxisInfo: the measures of an infinite item panel along one axis (horizontal
// 0, vertical 1): the viewport's size, the item step (at least MIN_SIZE_ALLOWED), the number of
// instances that cover the viewport with one spare step before and after it, and the range the
// content position may take for the last number of steps.
//
// Main thread only.

#include <cstdint>

#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "ui/game/widgets/InfiniteItem.h"

namespace vyk::quillon {

class InfiniteItemPanelAxisInfo {
 public:
  static constexpr float MIN_SIZE_ALLOWED = 10.0f;

  int Axis = 0;
  engine::Ref<engine::RectTransform> ViewPort;
  float ViewportSize = 0;
  float MinItemSize = MIN_SIZE_ALLOWED;
  int32_t InstanceCount = 0;
  float TopLimit = 0;
  float BottomLimit = 0;

  engine::Ref<InfiniteItem> template_;
  engine::Ref<engine::LayoutGroup> layoutGroup;
  engine::Ref<engine::HorizontalOrVerticalLayoutGroup> hvLayoutGroup;
  engine::Ref<engine::GridLayoutGroup> gridLayoutGroup;
  int32_t lastDataCount = 0;

  InfiniteItemPanelAxisInfo(int pAxis, engine::LayoutGroup* pLayoutGroup, engine::RectTransform* pViewport,
                            InfiniteItem* pTemplate);

  engine::RectOffset Padding() const;
  float Spacing() const { return GetAxisSpacing(); }
  float AxisUpperPad() const { return GetAxisUpperPad(); }
  float AxisLowerPad() const { return GetAxisUpperLower(); }
  bool IsVertical() const { return Axis == 1; }

  void Recalulate();
  void UpdateLimits(int32_t pStepCount);
  float GetAxisSpacing() const;
  float GetAxisUpperPad() const;
  float GetAxisUpperLower() const;
};

}  // namespace vyk::quillon
