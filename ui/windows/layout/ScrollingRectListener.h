#pragma once
// ScrollingRectListener and its kinds: a scroll rect's position, within a configured range, mapped
// to a pair of values between 0 and 1 (x from the horizontal position and the content's width,
// y from the vertical one and its height) and turned into a height, a position or a colour.
//
// The mapping: a = N(ListenFrom), b = N(ListenTo), value = clamp((position - a) / (b - a), 0, 1),
// 0 when a = b, where N reads a range bound by ListenMetric: NormalizedPosition as it is,
// NormalizedPositionInverted as 1 - it, Pixel as it / size (0 for a size of 0), PixelInverted as
// 1 - it / size (1 for a size of 0); any other metric is an invalid-argument error. It runs on
// every value change of TargetScroll while the listener is enabled.
//
// - ScrollingRectListenerHeight: the height of TargetTransform's size delta follows
//   FromHeight + (ToHeight - FromHeight) x y smoothly (the engine's smooth-damp with smooth time
//   TransitionTime, no speed limit), once per frame; the width is never written.
// - ScrollingRectListenerPosition: its anchored position follows the lerp of FromPosition and
//   ToPosition by (x, y) the same way.
// - ScrollRectListenerColor: the graphic's colour becomes the lerp of FromColor and ToColor by y
//   when the scroll rect scrolls vertically, else by x when it scrolls horizontally, at once.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

enum class ScrollRangeType : int32_t { NormalizedPosition = 0, NormalizedPositionInverted = 1, Pixel = 2, PixelInverted = 3 };

class ScrollingRectListener : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> TargetTransform;
  engine::Ref<engine::ScrollRect> TargetScroll;
  ScrollRangeType ListenMetric = ScrollRangeType::NormalizedPosition;
  float ListenFrom = 0;
  float ListenTo = 1;

  // The editor's reset hook: an unset target becomes the own rectangle.
  virtual void Reset();
  // A copy watches and changes the copied window's own parts.
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(TargetTransform, pMap);
    engine::RemapToCopy(TargetScroll, pMap);
  }
  void OnScrollingValueChanged(engine::Vector2 pDelta);
  float GetLerpValue(float pFrom, float pTo, float pNormalizedPosition, float pContentSize) const;
  float GetNormalizedListenValue(float pListenValue, float pSizeDelta) const;

 protected:
  ScrollingRectListener() = default;
  ScrollingRectListener(const ScrollingRectListener& pOther);

  virtual void OnSetValues(engine::Vector2 pDelta) = 0;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::ScrollRect> subscribedTo;
  engine::UIEvent<engine::Vector2>::ListenerId subscription = 0;
};

class ScrollingRectListenerHeight final : public engine::Cloneable<ScrollingRectListenerHeight, ScrollingRectListener> {
 public:
  ScrollingRectListenerHeight() = default;
  // A copy takes the settings; it follows no target until its own scroll rect moves.
  ScrollingRectListenerHeight(const ScrollingRectListenerHeight& pOther)
      : engine::Cloneable<ScrollingRectListenerHeight, ScrollingRectListener>(pOther),
        FromHeight(pOther.FromHeight),
        ToHeight(pOther.ToHeight),
        TransitionTime(pOther.TransitionTime) {}

  float FromHeight = 0;
  float ToHeight = 0;
  float TransitionTime = 1;
  std::optional<engine::Vector2> target;
  engine::Vector2 velocity;

  void AssumeFromHeight() { SetHeight(FromHeight); }
  void AssumeToHeight() { SetHeight(ToHeight); }
  void SetFromAsCurrent();
  void SetToAsCurrent();

 protected:
  void OnSetValues(engine::Vector2 pDelta) override;
  void Update() override;

 private:
  void SetHeight(float pHeight);
};

class ScrollingRectListenerPosition final
    : public engine::Cloneable<ScrollingRectListenerPosition, ScrollingRectListener> {
 public:
  ScrollingRectListenerPosition() = default;
  // A copy takes the settings; it follows no target until its own scroll rect moves.
  ScrollingRectListenerPosition(const ScrollingRectListenerPosition& pOther)
      : engine::Cloneable<ScrollingRectListenerPosition, ScrollingRectListener>(pOther),
        FromPosition(pOther.FromPosition),
        ToPosition(pOther.ToPosition),
        TransitionTime(pOther.TransitionTime) {}

  engine::Vector2 FromPosition;
  engine::Vector2 ToPosition;
  float TransitionTime = 1;
  std::optional<engine::Vector2> target;
  engine::Vector2 velocity;

  void AssumeFromPosition();
  void AssumeToPosition();
  void SetFromAsCurrent();
  void SetToAsCurrent();

 protected:
  void OnSetValues(engine::Vector2 pDelta) override;
  void Update() override;
};

class ScrollRectListenerColor final : public engine::Cloneable<ScrollRectListenerColor, ScrollingRectListener> {
 public:
  engine::Ref<engine::Graphic> graphic;
  engine::Vector4 FromColor = engine::Vector4::one();
  engine::Vector4 ToColor = engine::Vector4::one();

  void Reset() override;
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    ScrollingRectListener::RemapCopiedParts(pMap);
    engine::RemapToCopy(graphic, pMap);
  }
  // So named: they set the colour.
  void AssumeFromHeight();
  void AssumeToHeight();
  void SetFromAsCurrent();
  void SetToAsCurrent();

 protected:
  void OnSetValues(engine::Vector2 pDelta) override;
};

}  // namespace vyk::quillon
