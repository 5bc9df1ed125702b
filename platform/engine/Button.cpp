#include "platform/engine/Button.h"

#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace vyk::engine {

namespace {
Routine FinishSubmit(Button* pButton, float pDuration, void (*pRestore)(Button*)) {
  co_await WaitForSecondsRealtime{pDuration};
  pRestore(pButton);
}
}  // namespace

void Button::OnSubmit(const BaseEventData& /*pEventData*/) {
  if (!IsInteractable()) return;
  Press();
  // The listeners may have switched the button off or destroyed it.
  if (!IsInteractable()) return;
  DoStateTransition(SelectionState::Pressed, false);
  StartCoroutine(FinishSubmit(this, colors().fadeDuration, [](Button* pButton) {
    pButton->DoStateTransition(pButton->currentSelectionState(), false);
  }));
}

}  // namespace vyk::engine
