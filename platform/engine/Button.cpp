#include "platform/engine/Button.h"

#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace vyk::engine {

void Button::OnSubmit(const BaseEventData& /*pEventData*/) {
  if (!IsInteractable()) return;
  Press();
  // The listeners may have switched the button off or destroyed it.
  if (!IsInteractable()) return;
  DoStateTransition(SelectionState::Pressed, false);
  StartCoroutine(FinishSubmit(colors().fadeDuration));
}

Routine Button::FinishSubmit(float pDuration) {
  co_await WaitForSecondsRealtime{pDuration};
  DoStateTransition(currentSelectionState(), false);
}

}  // namespace vyk::engine
