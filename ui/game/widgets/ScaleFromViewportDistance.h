#pragma once
// ScaleFromViewportDistance: shrinks and fades an item as it moves away from the middle of its
// scroll view (a carousel look). At each value change of the scroll view and each time it is
// enabled: t = 1 - d / threshold clamped to [0, 1], with d the item's distance from the view's
// middle along the axes the view scrolls and the threshold half the view's width plus half the
// item's; the scale is MinScale + (1 - MinScale) x ScaleValueRamp(t) and, with fading, the alpha
// MinOpacity + (1 - MinOpacity) x OpacityValueRamp(t), the curves' values clamped to [0, 1].
// A threshold of 0 (a view and an item of no width) gives t = 1 for an item at the middle, else 0.
//
// Main thread only.

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class ScaleFromViewportDistance final : public engine::Cloneable<ScaleFromViewportDistance> {
 public:
  engine::Ref<engine::ScrollRect> ParentScrollView;
  bool DoScale = true;
  bool DoFade = false;
  engine::AnimationCurve OpacityValueRamp = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::AnimationCurve ScaleValueRamp = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float MinOpacity = 0;
  float MinScale = 0.8f;

  ScaleFromViewportDistance() = default;
  ScaleFromViewportDistance(const ScaleFromViewportDistance& pOther);
  ~ScaleFromViewportDistance() override;

  void UpdateCanvasGroup(engine::Vector2 pScrollPosition);
  float DistanceThreshold() const { return distanceThreshold; }
  // The closeness t of an item at distance pDistance for a threshold.
  static float Closeness(float pDistance, float pThreshold);

 protected:
  void Awake() override;
  void OnEnable() override { UpdateCanvasGroup({}); }
  void OnDestroy() override { Unsubscribe(); }

 private:
  void Unsubscribe();

  engine::Ref<engine::CanvasGroup> TargetGroup;
  float distanceThreshold = 0;
  engine::Ref<engine::ScrollRect> subscribed;
  engine::UIEvent<engine::Vector2>::ListenerId listener = 0;
};

}  // namespace vyk::quillon
