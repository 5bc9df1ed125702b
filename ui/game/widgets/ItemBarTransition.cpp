/*
 * One number, progress, places the elements of the bar. Move turns frame time into an amount,
 * IncrementProgress adds or subtracts it and clamps the result, and SetElements reads a curve per
 * element at that progress and writes the position. Awake has to take screenWidth first, because
 * the banner and strip offsets are multiples of it.
 */
#include "ui/game/widgets/ItemBarTransition.h"

#include <algorithm>

#include "app/runtime/Time.h"
#include "platform/engine/Screen.h"
#include "ui/game/widgets/WidgetCopies.h"

namespace vyk::quillon {

void ItemBarTransitionBase::IncrementProgress(float pAmount) {
  const float next = goal == 1 ? progress + pAmount : progress - pAmount;
  // The clamp lands exactly on 0 or 1, which the exact comparisons of progress with goal depend
  // on: 0.98 plus a step of 0.05 gives 1, not 1.03.
  progress = std::clamp(next, 0.0f, 1.0f);
  SetElements(progress);
}

BasicItemBarTransition::BasicItemBarTransition(const BasicItemBarTransition& pOther)
    : Cloneable(pOther),
      TransitionSpeed(pOther.TransitionSpeed),
      BannerRoot(pOther.BannerRoot),
      ItemPanel(pOther.ItemPanel),
      FocusRoot(pOther.FocusRoot),
      FocusInfoRoot(pOther.FocusInfoRoot),
      BannerTween(pOther.BannerTween),
      ItemTween(pOther.ItemTween),
      FocusTween(pOther.FocusTween),
      FocusInfoTween(pOther.FocusInfoTween),
      screenWidth(pOther.screenWidth) {
  RemapOnCopy(this, [](BasicItemBarTransition& pCopy, const engine::CloneRemap& pMap) {
    pCopy.BannerRoot = CopyOf(pCopy.BannerRoot, pMap);
    pCopy.ItemPanel = CopyOf(pCopy.ItemPanel, pMap);
    pCopy.FocusRoot = CopyOf(pCopy.FocusRoot, pMap);
    pCopy.FocusInfoRoot = CopyOf(pCopy.FocusInfoRoot, pMap);
  });
}

void BasicItemBarTransition::Awake() {
  const int height = engine::Screen::height();
  if (height == 0) return;
  // A 1080 by 1920 screen gives 1080, and so does a 1440 by 2560 one: only the aspect ratio
  // counts.
  screenWidth = static_cast<float>(engine::Screen::width()) * 1920.0f / static_cast<float>(height);
}

void BasicItemBarTransition::Move() { IncrementProgress(TransitionSpeed * library::Time::Default().DeltaTime()); }

float BasicItemBarTransition::EvaluateCurve(const std::vector<engine::Vector2>& pCurve, float pProgress) {
  if (pCurve.empty()) return 0;
  if (pProgress <= pCurve.front().y) return pCurve.front().x;
  if (pProgress >= pCurve.back().y) return pCurve.back().x;
  for (size_t i = 1; i < pCurve.size(); ++i) {
    if (pProgress <= pCurve[i].y) {
      const engine::Vector2 from = pCurve[i - 1];
      const engine::Vector2 to = pCurve[i];
      const float span = to.y - from.y;
      // The points (0, 0.2) and (1, 0.6) at progress 0.3 give t = 0.1 / 0.4 = 0.25, so the value
      // is 0.25.
      const float t = span != 0 ? (pProgress - from.y) / span : 1.0f;
      return from.x + (to.x - from.x) * t;
    }
  }
  return pCurve.back().x;
}

void BasicItemBarTransition::SetElements(float pProgress) {
  if (engine::RectTransform* banner = BannerRoot.Get()) {
    const engine::Vector2 at = banner->anchoredPosition();
    // A curve value of 1 puts the banner one full canvas width to the left; its height is kept.
    banner->SetAnchoredPosition({-screenWidth * EvaluateCurve(BannerTween, pProgress), at.y});
  }
  if (engine::RectTransform* panel = ItemPanel.Get()) {
    const engine::Vector2 at = panel->anchoredPosition();
    panel->SetAnchoredPosition({-screenWidth * EvaluateCurve(ItemTween, pProgress), at.y});
  }
  engine::RectTransform* focus = FocusRoot.Get();
  if (focus != nullptr) {
    const float anchor = EvaluateCurve(FocusTween, pProgress);
    // Both anchors take the same x, so the curve value is a fraction of the parent's width, and
    // the zero offset below puts the panel right on it.
    focus->SetAnchorMin({anchor, focus->anchorMin().y});
    focus->SetAnchorMax({anchor, focus->anchorMax().y});
    focus->SetAnchoredPosition({0, focus->anchoredPosition().y});
  }
  if (engine::RectTransform* info = FocusInfoRoot.Get()) {
    // The info panel follows the height of the focus panel and keeps its own when there is none.
    const float y = focus != nullptr ? focus->anchoredPosition().y : info->anchoredPosition().y;
    info->SetAnchoredPosition({EvaluateCurve(FocusInfoTween, pProgress), y});
  }
}

}  // namespace vyk::quillon
