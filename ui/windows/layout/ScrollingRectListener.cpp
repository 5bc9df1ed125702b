/*
 * Listens to a scroll rect and drives a height, a position or a colour from where it stands. A
 * value change goes through OnScrollingValueChanged, which maps each axis to a share of the
 * listened range and hands the pair to OnSetValues of the concrete kind. Height and position store
 * a target there and approach it in Update; colour is written at once. The Assume methods jump to
 * one end of the output range, and the SetAsCurrent methods record the present state as an end.
 */
#include "ui/windows/layout/ScrollingRectListener.h"

#include <algorithm>
#include <limits>

#include "app/runtime/Time.h"
#include "core/MathEx.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Interpolation.h"

namespace vyk::quillon {

namespace {
// One smooth-damp step of a 2D value toward pTarget.
engine::Vector2 Smooth(engine::Vector2 pCurrent, engine::Vector2 pTarget, engine::Vector2& pVelocity, float pTime) {
  // The engine's step works on three components, so z stays 0 throughout. The velocity is written
  // back for the next frame; each caller must pass the same variable every time, or the motion
  // loses its momentum.
  engine::Vector3 velocity{pVelocity.x, pVelocity.y, 0};
  const engine::Vector3 next =
      engine::SmoothDamp(engine::Vector3{pCurrent.x, pCurrent.y, 0}, engine::Vector3{pTarget.x, pTarget.y, 0}, velocity,
                         pTime, library::Time::Default().DeltaTime(), std::numeric_limits<float>::max());
  pVelocity = {velocity.x, velocity.y};
  return {next.x, next.y};
}
}  // namespace

// The subscription is left out: the copy makes its own in OnEnable. With the original's scroll
// rect and id, disabling the copy would remove the original's listener.
ScrollingRectListener::ScrollingRectListener(const ScrollingRectListener& pOther)
    : engine::Component(pOther),
      TargetTransform(pOther.TargetTransform),
      TargetScroll(pOther.TargetScroll),
      ListenMetric(pOther.ListenMetric),
      ListenFrom(pOther.ListenFrom),
      ListenTo(pOther.ListenTo) {}

void ScrollingRectListener::Reset() {
  if (TargetTransform.Get() == nullptr) TargetTransform = dynamic_cast<engine::RectTransform*>(transform());
}

void ScrollingRectListener::OnEnable() {
  engine::ScrollRect* scroll = TargetScroll.Get();
  if (scroll == nullptr) return;
  // Remembered apart from TargetScroll, which is public and can change while enabled. OnDisable
  // must remove the id from the scroll rect that issued it; a new TargetScroll is subscribed to at
  // the next enable.
  subscribedTo = scroll;
  subscription = scroll->onValueChanged.AddListener([this](engine::Vector2 pDelta) { OnScrollingValueChanged(pDelta); });
}

void ScrollingRectListener::OnDisable() {
  if (engine::ScrollRect* scroll = subscribedTo.Get()) scroll->onValueChanged.RemoveListener(subscription);
  subscribedTo = nullptr;
  subscription = 0;
}

// Despite its name, pDelta is used as the normalized scroll position, not as a change since the
// last call.
void ScrollingRectListener::OnScrollingValueChanged(engine::Vector2 pDelta) {
  engine::Vector2 contentSize;
  if (const engine::ScrollRect* scroll = TargetScroll.Get()) {
    if (const engine::RectTransform* content = scroll->content()) contentSize = content->sizeDelta();
  }
  OnSetValues({GetLerpValue(ListenFrom, ListenTo, pDelta.x, contentSize.x),
               GetLerpValue(ListenFrom, ListenTo, pDelta.y, contentSize.y)});
}

float ScrollingRectListener::GetLerpValue(float pFrom, float pTo, float pNormalizedPosition, float pContentSize) const {
  const float a = GetNormalizedListenValue(pFrom, pContentSize);
  const float b = GetNormalizedListenValue(pTo, pContentSize);
  // Equal bounds would divide by zero below.
  if (a == b) return 0;
  // A range of 0.2 to 0.6 at position 0.5 gives 0.3 / 0.4 = 0.75. A reversed range works too, as
  // both differences turn negative: 0.6 to 0.2 gives 0.25 at the same position.
  return std::clamp((pNormalizedPosition - a) / (b - a), 0.0f, 1.0f);
}

float ScrollingRectListener::GetNormalizedListenValue(float pListenValue, float pSizeDelta) const {
  switch (ListenMetric) {
    case ScrollRangeType::NormalizedPosition: return pListenValue;
    case ScrollRangeType::NormalizedPositionInverted: return 1 - pListenValue;
    // A bound of 150 in content of 600 reads as 0.25, and as 0.75 when inverted. For a size of 0
    // both bounds come out the same, so GetLerpValue returns 0.
    case ScrollRangeType::Pixel: return pSizeDelta == 0 ? 0 : pListenValue / pSizeDelta;
    case ScrollRangeType::PixelInverted: return pSizeDelta == 0 ? 1 : 1 - pListenValue / pSizeDelta;
  }
  // Reached when the field holds a number outside the enum, which a cast can produce.
  throw std::out_of_range("ScrollingRectListener: unknown listen metric");
}

// --- height

void ScrollingRectListenerHeight::OnSetValues(engine::Vector2 pDelta) {
  // Replaces the target without touching the velocity, so a new scroll step bends a running motion
  // instead of restarting it. Heights 100 and 300 with a y of 0.5 give 200.
  target = engine::Vector2{library::MathEx::Lerp(FromHeight, ToHeight, pDelta.x),
                           library::MathEx::Lerp(FromHeight, ToHeight, pDelta.y)};
}

void ScrollingRectListenerHeight::Update() {
  engine::RectTransform* rect = TargetTransform.Get();
  // Before the first value change there is no target, and the height stays as it was laid out.
  if (!target || rect == nullptr) return;
  const engine::Vector2 size = rect->sizeDelta();
  const engine::Vector2 next = Smooth(size, *target, velocity, TransitionTime);
  rect->SetSizeDelta({size.x, next.y});
}

// Jumps without changing the target or the velocity: once a target is set, the next Update moves
// on from this height toward it.
void ScrollingRectListenerHeight::SetHeight(float pHeight) {
  if (engine::RectTransform* rect = TargetTransform.Get()) rect->SetSizeDelta({rect->sizeDelta().x, pHeight});
}

// Changes the range alone; a target already computed stays until the scroll rect reports its next
// value.
void ScrollingRectListenerHeight::SetFromAsCurrent() {
  if (const engine::RectTransform* rect = TargetTransform.Get()) FromHeight = rect->sizeDelta().y;
}

void ScrollingRectListenerHeight::SetToAsCurrent() {
  if (const engine::RectTransform* rect = TargetTransform.Get()) ToHeight = rect->sizeDelta().y;
}

// --- position

void ScrollingRectListenerPosition::OnSetValues(engine::Vector2 pDelta) {
  // Each axis has its own share, so with a scroll at (0, 1) x stays at FromPosition and y reaches
  // ToPosition.
  target = engine::Vector2{library::MathEx::Lerp(FromPosition.x, ToPosition.x, pDelta.x),
                           library::MathEx::Lerp(FromPosition.y, ToPosition.y, pDelta.y)};
}

void ScrollingRectListenerPosition::Update() {
  engine::RectTransform* rect = TargetTransform.Get();
  if (!target || rect == nullptr) return;
  rect->SetAnchoredPosition(Smooth(rect->anchoredPosition(), *target, velocity, TransitionTime));
}

void ScrollingRectListenerPosition::AssumeFromPosition() {
  // As with the height, an existing target takes over again in the next Update.
  if (engine::RectTransform* rect = TargetTransform.Get()) rect->SetAnchoredPosition(FromPosition);
}

void ScrollingRectListenerPosition::AssumeToPosition() {
  if (engine::RectTransform* rect = TargetTransform.Get()) rect->SetAnchoredPosition(ToPosition);
}

void ScrollingRectListenerPosition::SetFromAsCurrent() {
  if (const engine::RectTransform* rect = TargetTransform.Get()) FromPosition = rect->anchoredPosition();
}

void ScrollingRectListenerPosition::SetToAsCurrent() {
  if (const engine::RectTransform* rect = TargetTransform.Get()) ToPosition = rect->anchoredPosition();
}

// --- colour

void ScrollRectListenerColor::Reset() {
  // The base fills its own target first; a graphic that is already set is kept.
  ScrollingRectListener::Reset();
  if (graphic.Get() == nullptr) graphic = GetComponent<engine::Graphic>();
}

void ScrollRectListenerColor::OnSetValues(engine::Vector2 pDelta) {
  engine::Graphic* shown = graphic.Get();
  const engine::ScrollRect* scroll = TargetScroll.Get();
  if (shown == nullptr || scroll == nullptr) return;
  // A scroll rect that moves both ways follows its vertical position; one that moves neither way
  // leaves the colour alone.
  if (scroll->vertical) {
    shown->SetColor(engine::Graphic::Lerp(FromColor, ToColor, pDelta.y));
  } else if (scroll->horizontal) {
    shown->SetColor(engine::Graphic::Lerp(FromColor, ToColor, pDelta.x));
  }
}

void ScrollRectListenerColor::AssumeFromHeight() {
  // No target is kept for colours, so this one is not pulled back by an Update; the next value
  // change replaces it.
  if (engine::Graphic* shown = graphic.Get()) shown->SetColor(FromColor);
}

void ScrollRectListenerColor::AssumeToHeight() {
  if (engine::Graphic* shown = graphic.Get()) shown->SetColor(ToColor);
}

void ScrollRectListenerColor::SetFromAsCurrent() {
  if (const engine::Graphic* shown = graphic.Get()) FromColor = shown->color();
}

void ScrollRectListenerColor::SetToAsCurrent() {
  if (const engine::Graphic* shown = graphic.Get()) ToColor = shown->color();
}

}  // namespace vyk::quillon
