#pragma once
// The bound views that move and size UI elements from context values:
//   UIModelPositionView      a 3D vector as the target's anchored position (a rectangle, unless
//                            SkipRectTransform), else its local (DoLocal) or world position
//   UIModelAnchorPositionView a 3D vector's x as both horizontal anchors of a rectangle, with
//                            the configured vertical anchors and a zero anchored position
//   UIModelLayoutElementView the six sizes of a layout element, each from its key when found as
//                            a 32-bit float (whole-context changes)
//   UIModelScrollFocusView   scrolls the n-th active item of a list into view: a routine that
//                            waits two frame ends (the list's layout has settled by then), reads
//                            Key as n and places the item at TargetPositionInScroll of the
//                            viewport by GameUtil's scroll-item rules, on each axis the scroll
//                            rect scrolls (whole-context changes; each starts a new routine)
//   UIModelTweenView         a tween's end (Key), start (NewFromKey, optionally jumping to it)
//                            and delay (NewDelayKey, not negative); never starts or stops it
//
// 2D vectors given to the tween view become (x, y, 0).
//
// Main thread only.

#include <string>

#include "binding/views/UIModelView.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenTransform.h"

namespace vyk::quillon {

class UIModelPositionView : public UIModelKeySearchView {
 public:
  engine::Ref<engine::Transform> Target;
  bool DoLocal = false;
  bool SkipRectTransform = false;

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void QuickSetup() override;
};

class UIModelAnchorPositionView : public UIModelKeySearchView {
 public:
  engine::Ref<engine::RectTransform> Target;
  float anchorMinY = 0.5f;
  float anchorMaxY = 0.5f;
  engine::Vector3 cachedAnchorMin;
  engine::Vector3 cachedAnchorMax;
  engine::Vector3 cachedNewPosition;
  engine::Vector3 cachedAnchoredPosition;

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
};

class UIModelLayoutElementView : public UIModelView<UIModelContextBase> {
 public:
  std::string MinWidthKey;
  std::string MinHeightKey;
  std::string PrefWidthKey;
  std::string PrefHeightKey;
  std::string FlexWidthKey;
  std::string FlexHeightKey;
  engine::Ref<engine::LayoutElement> Target;

  void HandleContextChanged() override;
  void QuickSetup() override;
};

class UIModelScrollFocusView : public UIModelKeySearchView {
 public:
  engine::Ref<engine::ScrollRect> ScrollComponent;
  engine::Ref<engine::RectTransform> ItemRootComponent;
  float TargetPositionInScroll = 0.5f;
  float TargetItemAnchor = 0.5f;

  void HandleContextChanged() override;
  void QuickSetup() override;

 private:
  engine::Routine FocusRoutine();
};

class UIModelTweenView : public UIModelKeySearchView {
 public:
  engine::Ref<tween::TweenVector3> TargetTween;
  std::string NewDelayKey;
  std::string NewFromKey;
  bool DoSnapToStartPositionOnNewFromKey = false;

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void HandleNewFromKeyUpdated(const BlackboardValueEventData& pEventData);
  void HandleNewDelayKeyUpdated(const BlackboardValueEventData& pEventData);
  void EndView(bool pInvokedFromDestroy) override;
  void QuickSetup() override;

 protected:
  void Awake() override;
  void RegisterFurtherKeys(bool pInvokedFromStart) override;

 private:
  ContextKeyChangedCallback cachedHandleNewFromKeyUpdated;
  ContextKeyChangedCallback cachedHandleNewDelayKeyUpdated;
};

}  // namespace vyk::quillon
