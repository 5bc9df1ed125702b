#pragma once
// UIScrollRayCatcher: a surface above a scroll rect that forwards its drags to that scroll rect
// (when unset: the nearest one on its own object or above; without one the catcher removes
// itself) and keeps the gesture sets of the game stack behind the window switched off while a
// drag lasts, under the reason of the window's scene name (the nearest window on its object or
// above).
//
// What holds: the sets are disabled once per drag, at its begin, and enabled once, at its end or
// when the catcher is disabled mid-drag; an end (or a disable) without a begin enables nothing.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "assets/input/IFingerGesturesController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/ScrollRect.h"

namespace vyk::quillon {

class IWindowUI;

class UIScrollRayCatcher final : public engine::Cloneable<UIScrollRayCatcher>,
                                 public engine::IBeginDragHandler,
                                 public engine::IDragHandler,
                                 public engine::IEndDragHandler {
 public:
  UIScrollRayCatcher() = default;
  // A copy takes its scroll rect and window (the copy's own when they lie in the copied window);
  // it finds its gesture sets itself and intercepts nothing yet.
  UIScrollRayCatcher(const UIScrollRayCatcher& pOther)
      : engine::Cloneable<UIScrollRayCatcher>(pOther),
        IBeginDragHandler(pOther),
        IDragHandler(pOther),
        IEndDragHandler(pOther),
        scrollRect(pOther.scrollRect),
        windowUI(pOther.windowUI) {}
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  engine::Ref<engine::ScrollRect> scrollRect;
  IWindowUI* windowUI = nullptr;

  bool isIntercepting() const { return intercepting; }
  const std::vector<std::shared_ptr<IFingerGesturesController>>& gestures() const { return gestureSets; }

  void OnBeginDrag(const engine::PointerEventData& pEventData) override;
  void OnDrag(const engine::PointerEventData& pEventData) override;
  void OnEndDrag(const engine::PointerEventData& pEventData) override;

 protected:
  void Awake() override;
  void OnDisable() override { StopIntercepting(); }

 private:
  void StopIntercepting();

  std::vector<std::shared_ptr<IFingerGesturesController>> gestureSets;
  bool intercepting = false;
  std::string reason;
};

}  // namespace vyk::quillon
