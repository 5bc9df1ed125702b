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
// Each view has a copy of its own: a copy made with its window or row acts on the
// copied target, layout element, scroll rect, item root and tween, and listens to the copied
// context; the anchor view's copy starts without the original's remembered vectors.
//
// Main thread only.

#include <string>

#include "binding/views/UIModelView.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenTransform.h"

namespace vyk::quillon {

class UIModelPositionView : public engine::Cloneable<UIModelPositionView, UIModelKeySearchView> {
 public:
  engine::Ref<engine::Transform> Target;
  bool DoLocal = false;
  bool SkipRectTransform = false;

  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(Target, pMap); }

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void QuickSetup() override;
};

class UIModelAnchorPositionView : public engine::Cloneable<UIModelAnchorPositionView, UIModelKeySearchView> {
 public:
  engine::Ref<engine::RectTransform> Target;
  float anchorMinY = 0.5f;
  float anchorMaxY = 0.5f;
  engine::Vector3 cachedAnchorMin;
  engine::Vector3 cachedAnchorMax;
  engine::Vector3 cachedNewPosition;
  engine::Vector3 cachedAnchoredPosition;

  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(Target, pMap);
    cachedAnchorMin = cachedAnchorMax = cachedNewPosition = cachedAnchoredPosition = engine::Vector3::zero();
  }

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
};

class UIModelLayoutElementView : public engine::Cloneable<UIModelLayoutElementView, UIModelView<UIModelContextBase>> {
 public:
  std::string MinWidthKey;
  std::string MinHeightKey;
  std::string PrefWidthKey;
  std::string PrefHeightKey;
  std::string FlexWidthKey;
  std::string FlexHeightKey;
  engine::Ref<engine::LayoutElement> Target;

  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(Target, pMap); }
  void HandleContextChanged() override;
  void QuickSetup() override;
};

class UIModelScrollFocusView : public engine::Cloneable<UIModelScrollFocusView, UIModelKeySearchView> {
 public:
  engine::Ref<engine::ScrollRect> ScrollComponent;
  engine::Ref<engine::RectTransform> ItemRootComponent;
  float TargetPositionInScroll = 0.5f;
  float TargetItemAnchor = 0.5f;

  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(ScrollComponent, pMap);
    engine::RemapToCopy(ItemRootComponent, pMap);
  }

  void HandleContextChanged() override;
  void QuickSetup() override;

 private:
  engine::Routine FocusRoutine();
};

class UIModelTweenView : public engine::Cloneable<UIModelTweenView, UIModelKeySearchView> {
 public:
  engine::Ref<tween::TweenVector3> TargetTween;
  std::string NewDelayKey;
  std::string NewFromKey;
  bool DoSnapToStartPositionOnNewFromKey = false;

  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(TargetTween, pMap); }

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
