#pragma once
// ScrollToTopOnEnable: returns the scroll view on its own object to its start (the content's
// anchored position (0, 0)) each time the component is enabled.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ScrollRect.h"

namespace vyk::quillon {

class ScrollToTopOnEnable final : public engine::Cloneable<ScrollToTopOnEnable> {
 public:
  ScrollToTopOnEnable() = default;
  // A copy finds its own scroll view.
  ScrollToTopOnEnable(const ScrollToTopOnEnable& pOther) : Cloneable(pOther) {}

 protected:
  void OnEnable() override;

 private:
  engine::Ref<engine::ScrollRect> cachedScrollContainer;
};

}  // namespace vyk::quillon
