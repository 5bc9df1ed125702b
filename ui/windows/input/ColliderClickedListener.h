#pragma once
// ColliderClickedListener: every pointer click on its scene object (a UI element or a collider
// the pointer events reach) runs OnClicked.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class ColliderClickedListener final : public engine::Cloneable<ColliderClickedListener>, public engine::IPointerClickHandler {
 public:
  ColliderClickedListener() = default;
  ColliderClickedListener(const ColliderClickedListener& pOther)
      : Cloneable(pOther), IPointerClickHandler(pOther), OnClicked(pOther.OnClicked) {}

  engine::UIEvent<> OnClicked;

  void OnPointerClick(const engine::PointerEventData& /*pEventData*/) override { OnClicked.Invoke(); }
};

}  // namespace vyk::quillon
