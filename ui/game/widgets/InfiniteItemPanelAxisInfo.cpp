/*
 * Derives the step size, instance count and position limits for one axis from the viewport, the
 * layout group and the template. Recalulate reads these sources afresh and ends in UpdateLimits,
 * which can also be called alone when only the number of steps changes. The remembered step count
 * lets a viewport change rebuild the limits without the data.
 */
#include "ui/game/widgets/InfiniteItemPanelAxisInfo.h"

#include <algorithm>
#include <cmath>

#include "ui/game/widgets/InfiniteItemPanelUtil.h"

namespace vyk::quillon {

InfiniteItemPanelAxisInfo::InfiniteItemPanelAxisInfo(int pAxis, engine::LayoutGroup* pLayoutGroup,
                                                     engine::RectTransform* pViewport, InfiniteItem* pTemplate)
    : Axis(pAxis), ViewPort(pViewport), template_(pTemplate), layoutGroup(pLayoutGroup) {
  // A cast that does not fit leaves its reference null, and GetAxisSpacing uses that to tell the
  // layout kinds apart.
  hvLayoutGroup = dynamic_cast<engine::HorizontalOrVerticalLayoutGroup*>(pLayoutGroup);
  gridLayoutGroup = dynamic_cast<engine::GridLayoutGroup*>(pLayoutGroup);
  TopLimit = 0;
  BottomLimit = 0;
  Recalulate();
}

engine::RectOffset InfiniteItemPanelAxisInfo::Padding() const {
  const engine::LayoutGroup* group = layoutGroup.Get();
  return group != nullptr ? group->padding : engine::RectOffset{};
}

float InfiniteItemPanelAxisInfo::GetAxisSpacing() const {
  if (const engine::HorizontalOrVerticalLayoutGroup* group = hvLayoutGroup.Get()) return group->spacing;
  if (const engine::GridLayoutGroup* grid = gridLayoutGroup.Get()) return IsVertical() ? grid->spacing.y : grid->spacing.x;
  return 0;
}

float InfiniteItemPanelAxisInfo::GetAxisUpperPad() const {
  const engine::RectOffset padding = Padding();
  return static_cast<float>(IsVertical() ? padding.top : padding.left);
}

// The padding on the trailing side: bottom or right.
float InfiniteItemPanelAxisInfo::GetAxisUpperLower() const {
  const engine::RectOffset padding = Padding();
  return static_cast<float>(IsVertical() ? padding.bottom : padding.right);
}

void InfiniteItemPanelAxisInfo::Recalulate() {
  ViewportSize = InfiniteItemPanelUtil::GetViewportSize(ViewPort.Get(), Axis);
  const InfiniteItem* item = template_.Get();
  const float reference = item != nullptr ? item->MinSizeReference : 0.0f;
  // The floor keeps the step positive, so divisions and remainders by it are defined even without
  // a template.
  MinItemSize = std::max(MIN_SIZE_ALLOWED, reference + GetAxisSpacing());
  // Example: reference 90 and spacing 10 give step 100; a viewport of 350 needs ceil(3.5) = 4
  // steps, and with the two spares InstanceCount is 6.
  const double needed = std::ceil(static_cast<double>(ViewportSize) / static_cast<double>(MinItemSize));
  // A viewport beyond any screen still gets a bounded number of instances.
  InstanceCount = static_cast<int32_t>(std::clamp(needed, 0.0, 100000.0)) + 2;
  UpdateLimits(lastDataCount);
}

// Takes steps, not entries: for a grid the caller has already divided by the constraint count.
void InfiniteItemPanelAxisInfo::UpdateLimits(int32_t pStepCount) {
  lastDataCount = pStepCount;
  float lower = 0;
  float upper = 0;
  InfiniteItemPanelUtil::CalculateListEdges(pStepCount, MinItemSize, lower, upper, *this);
  BottomLimit = lower;
  TopLimit = upper;
}

}  // namespace vyk::quillon
