/*
 * Turns pointer and drag events into paired Disable and Enable calls on a list of gesture sets
 * fetched once in Start. Both directions pass through SetDragsEnabledState, which keeps held and
 * count in step so that OnDisable can unwind whatever is left.
 */
#include "ui/windows/input/DisableGesturesOnDrag.h"

#include "app/runtime/GameContainer.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

// The sets, held and count are left out, so a copy starts with no disables to give back and
// fetches its own sets in Start.
DisableGesturesOnDrag::DisableGesturesOnDrag(const DisableGesturesOnDrag& pOther)
    : Cloneable(pOther),
      IBeginDragHandler(pOther),
      IDragHandler(pOther),
      IEndDragHandler(pOther),
      IPointerDownHandler(pOther),
      IPointerUpHandler(pOther),
      reason(pOther.reason),
      OnBeginDragExtraAction(pOther.OnBeginDragExtraAction),
      OnEndDragExtraAction(pOther.OnEndDragExtraAction) {}

void DisableGesturesOnDrag::Start() {
  di::Container* container = library::GameContainer::Container();
  const auto manager = container != nullptr ? std::dynamic_pointer_cast<WindowUIManager>(container->TryResolve<IWindowUIManager>())
                                            : nullptr;
  sets = manager ? manager->GetFingerGesturesControllerForStack(manager->CurrentGameStack())
                 : std::vector<std::shared_ptr<IFingerGesturesController>>{};
  // Runs parallel to sets by index, so both must be filled together.
  held.assign(sets.size(), 0);
  if (reason.empty()) reason = name() + REASON_SUFFIX;
  count = 0;
}

void DisableGesturesOnDrag::SetDragsEnabledState(bool pEnabled) {
  for (size_t i = 0; i < sets.size(); ++i) {
    if (!sets[i]) continue;
    if (pEnabled) {
      if (held[i] == 0) continue;
      --held[i];
      --count;
      sets[i]->Enable(reason);
    } else {
      ++held[i];
      ++count;
      sets[i]->Disable(reason);
    }
  }
}

void DisableGesturesOnDrag::OnBeginDrag(const engine::PointerEventData& /*pEventData*/) {
  OnBeginDragExtraAction.Invoke();
  DisableOtherDrags();
}

void DisableGesturesOnDrag::OnEndDrag(const engine::PointerEventData& /*pEventData*/) {
  OnEndDragExtraAction.Invoke();
  EnableOtherDrags();
}

// Each pass gives back at most one disable per set: held {2, 1} has count 3, then 1, then 0. The
// loop ends because count is the sum of held.
void DisableGesturesOnDrag::OnDisable() {
  while (count > 0) SetDragsEnabledState(true);
}

}  // namespace vyk::quillon
