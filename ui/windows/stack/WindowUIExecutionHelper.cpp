/*
 * Hooks the window up to its helper before raising EarlyAwake, since a later subscriber would miss
 * that call.
 */
#include "ui/windows/stack/WindowUIExecutionHelper.h"

#include "ui/windows/stack/WindowUI.h"

namespace vyk::quillon {

void WindowUIExecutionHelper::Awake() {
  engine::GameObject* object = WindowObject();
  // With no WindowUIBase on the object, setup is skipped and EarlyAwake is still raised.
  if (auto* served = object != nullptr ? object->GetComponent<WindowUIBase>() : nullptr) served->SetupExecutionHelper(this);
  EarlyAwake.Invoke();
}

}  // namespace vyk::quillon
