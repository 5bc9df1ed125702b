#pragma once
// DisableGesturesOnDrag: disables the gesture sets of the game stack current at its start from the
// moment a finger goes down on its element until it is lifted or the drag ends, under its reason
// (empty: the object's name followed by " has disabled dragging.").
//
// A press that turns into a drag disables twice (pointer down and begin drag) and enables twice
// (end drag and pointer up); the sets work again only after both enables. The component counts its
// own disables per set (disableCount sums them): an enable only gives back a disable it made, and
// disabling the component gives back every one it still holds.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/input/IFingerGesturesController.h"
#include "platform/engine/Component.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class DisableGesturesOnDrag final : public engine::Cloneable<DisableGesturesOnDrag>,
                                    public engine::IBeginDragHandler,
                                    public engine::IDragHandler,
                                    public engine::IEndDragHandler,
                                    public engine::IPointerDownHandler,
                                    public engine::IPointerUpHandler {
 public:
  static constexpr const char* REASON_SUFFIX = " has disabled dragging.";

  DisableGesturesOnDrag() = default;
  DisableGesturesOnDrag(const DisableGesturesOnDrag& pOther);

  std::string reason;
  engine::UIEvent<> OnBeginDragExtraAction;
  engine::UIEvent<> OnEndDragExtraAction;

  int32_t disableCount() const { return count; }
  const std::vector<std::shared_ptr<IFingerGesturesController>>& gestures() const { return sets; }

  void SetDragsEnabledState(bool pEnabled);
  void DisableOtherDrags() { SetDragsEnabledState(false); }
  void EnableOtherDrags() { SetDragsEnabledState(true); }

  void OnPointerDown(const engine::PointerEventData& /*pEventData*/) override { DisableOtherDrags(); }
  void OnPointerUp(const engine::PointerEventData& /*pEventData*/) override { EnableOtherDrags(); }
  void OnBeginDrag(const engine::PointerEventData& pEventData) override;
  void OnDrag(const engine::PointerEventData& /*pEventData*/) override {}
  void OnEndDrag(const engine::PointerEventData& pEventData) override;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  std::vector<std::shared_ptr<IFingerGesturesController>> sets;
  // The disables this component holds, per set.
  std::vector<int32_t> held;
  int32_t count = 0;
};

}  // namespace vyk::quillon
