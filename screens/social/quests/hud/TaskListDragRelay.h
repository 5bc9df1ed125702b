#pragma once
// TaskListDragRelay: on the quest tracker's daily task list, tells the tracker above it when the
// player drags the list: SetIsDragging(true) as a drag begins and SetIsDragging(false) as it ends,
// so that the list is not folded in (HideDailies) under the player's finger.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/PointerEvents.h"

namespace vyk::quillon::recommended {

class TaskListDragRelay final : public engine::Cloneable<TaskListDragRelay>,
                                public engine::IBeginDragHandler,
                                public engine::IEndDragHandler {
 public:
  void OnBeginDrag(const engine::PointerEventData& pEventData) override;
  void OnEndDrag(const engine::PointerEventData& pEventData) override;

 private:
  void Tell(bool pDragging);
};

}  // namespace vyk::quillon::recommended
