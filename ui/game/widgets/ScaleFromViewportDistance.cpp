/*
 * Derives an item's scale and alpha from how far its centre lies from the origin of its scroll
 * view's space. Awake finds the canvas group, adds the listener and fixes the threshold;
 * UpdateCanvasGroup then measures the distance, turns it into a closeness and runs that through
 * the curves. The subscribed view is remembered apart from the public ParentScrollView, so the
 * listener is removed from the view it was added to even if that field has changed.
 */
#include "ui/game/widgets/ScaleFromViewportDistance.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/RectTransform.h"
#include "ui/game/widgets/WidgetCopies.h"

namespace vyk::quillon {

ScaleFromViewportDistance::ScaleFromViewportDistance(const ScaleFromViewportDistance& pOther)
    : Cloneable(pOther),
      ParentScrollView(pOther.ParentScrollView),
      DoScale(pOther.DoScale),
      DoFade(pOther.DoFade),
      OpacityValueRamp(pOther.OpacityValueRamp),
      ScaleValueRamp(pOther.ScaleValueRamp),
      MinOpacity(pOther.MinOpacity),
      MinScale(pOther.MinScale) {
  RemapOnCopy(this, [](ScaleFromViewportDistance& pCopy, const engine::CloneRemap& pMap) {
    pCopy.ParentScrollView = CopyOf(pCopy.ParentScrollView, pMap);
  });
}

// The listener captures this and must not outlive the object. After OnDestroy has already
// unsubscribed, subscribed is empty and this call does nothing.
ScaleFromViewportDistance::~ScaleFromViewportDistance() { Unsubscribe(); }

void ScaleFromViewportDistance::Unsubscribe() {
  if (engine::ScrollRect* scroll = subscribed.Get()) scroll->onValueChanged.RemoveListener(listener);
  subscribed = nullptr;
}

void ScaleFromViewportDistance::Awake() {
  TargetGroup = GetComponent<engine::CanvasGroup>();
  engine::ScrollRect* scroll = ParentScrollView.Get();
  if (scroll != nullptr) {
    subscribed = scroll;
    listener = scroll->onValueChanged.AddListener([this](engine::Vector2 pPosition) { UpdateCanvasGroup(pPosition); });
  }
  const engine::RectTransform* view = scroll != nullptr ? scroll->viewRect() : nullptr;
  const auto* item = dynamic_cast<const engine::RectTransform*>(transform());
  // Measured once, so later changes of width do not alter it. A view 600 wide and an item 200 wide
  // give 300 + 100 = 400.
  distanceThreshold = (view != nullptr ? view->rect().width * 0.5f : 0.0f) + (item != nullptr ? item->rect().width * 0.5f : 0.0f);
}

float ScaleFromViewportDistance::Closeness(float pDistance, float pThreshold) {
  // The negated test also catches a NaN threshold and keeps the division below away from zero.
  if (!(pThreshold > 0)) return pDistance == 0 ? 1.0f : 0.0f;
  // For a threshold of 400, a distance of 100 gives 0.75, while 500 gives -0.25 and is clamped to
  // 0.
  return std::clamp(1.0f - pDistance / pThreshold, 0.0f, 1.0f);
}

void ScaleFromViewportDistance::UpdateCanvasGroup(engine::Vector2 /*pScrollPosition*/) {
  const engine::ScrollRect* scroll = ParentScrollView.Get();
  const auto* item = dynamic_cast<const engine::RectTransform*>(transform());
  if (scroll == nullptr || item == nullptr) return;
  // The centre of the item's bounds in the scroll view's own space.
  engine::Vector3 corners[4];
  item->GetWorldCorners(corners);
  // Both extremes start from a real corner; starting from zero would stretch the bounds to the
  // origin for an item lying wholly to one side.
  engine::Vector3 low = scroll->transform()->InverseTransformPoint(corners[0]);
  engine::Vector3 high = low;
  for (int i = 1; i < 4; ++i) {
    const engine::Vector3 local = scroll->transform()->InverseTransformPoint(corners[i]);
    low = {std::min(low.x, local.x), std::min(low.y, local.y), std::min(low.z, local.z)};
    high = {std::max(high.x, local.x), std::max(high.y, local.y), std::max(high.z, local.z)};
  }
  const engine::Vector2 centre{(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f};
  float distance = scroll->horizontal ? std::fabs(centre.x) : 0.0f;
  if (scroll->vertical) distance += std::fabs(centre.y);
  const float t = Closeness(distance, distanceThreshold);
  if (DoFade) {
    if (engine::CanvasGroup* group = TargetGroup.Get()) {
      group->SetAlpha(MinOpacity + (1 - MinOpacity) * std::clamp(OpacityValueRamp.Evaluate(t), 0.0f, 1.0f));
    }
  }
  if (DoScale) {
    // With MinScale 0.8 and a ramp value of 0.75 the scale is 0.8 + 0.2 x 0.75 = 0.95.
    const float s = MinScale + (1 - MinScale) * std::clamp(ScaleValueRamp.Evaluate(t), 0.0f, 1.0f);
    transform()->SetLocalScale({s, s, 1});
  }
}

}  // namespace vyk::quillon
