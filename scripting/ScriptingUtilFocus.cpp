// ScriptingUtil's button-futures watcher: the focus commands' way to reach buttons that appear
// after the command ran.
#include "app/runtime/GameContainer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "scripting/ScriptingUtil.h"

namespace vyk::quillon {

namespace {

// The settings of one watch, as FocusOnButtonFutures was given them. There is at most one watch at
// a time, and OnRegistration reads it at each registration.
struct ButtonFutures {
  std::string tagId;
  float padding = 0;
  bool focus = false;
  std::shared_ptr<IInputBlockerManager> blocker;  // null: the container's, at each registration
  ScriptingTag::RegistrationListener listener;
};

// Null means that no watch is on. The static is created on first use and shared by the functions
// here.
std::unique_ptr<ButtonFutures>& CurrentFutures() {
  static std::unique_ptr<ButtonFutures> current;
  return current;
}

void OnRegistration(bool pRegistered, ScriptingTag* pTag) {
  const auto& futures = CurrentFutures();
  if (!pRegistered || pTag == nullptr || !futures) return;
  // tagId works as a prefix: "Shop" also takes "Shop/Buy" and "Shopkeeper". The watch stays on
  // after a match, so several objects can be handled in turn.
  if (!pTag->ScriptingTagId().starts_with(futures->tagId)) return;
  const std::shared_ptr<IInputBlockerManager> blocker =
      futures->blocker ? futures->blocker : library::GameContainer::Resolve<IInputBlockerManager>();
  if (!blocker) return;
  engine::GameObject* object = pTag->gameObject();
  if (object == nullptr) return;
  // The forward needs a control; the focus is on the tagged object whether it has one or not.
  if (auto* control = object->GetComponent<engine::Selectable>()) blocker->AddButtonForward(control, 1);
  if (futures->focus) {
    const float pad = futures->padding;
    blocker->SetFocus(object->GetComponent<engine::RectTransform>(), pad, pad, pad, pad);
  }
}

}  // namespace

void ScriptingUtil::FocusOnButtonFutures(const std::string& pScriptingTagId, float pPadding, bool pFocus,
                                         std::shared_ptr<IInputBlockerManager> pBlocker) {
  // The earlier watch has to end first: once CurrentFutures is overwritten, its listener could no
  // longer be removed from here.
  UnfocusOnButtonFutures();
  auto futures = std::make_unique<ButtonFutures>();
  futures->tagId = pScriptingTagId;
  futures->padding = pPadding;
  futures->focus = pFocus;
  futures->blocker = std::move(pBlocker);
  futures->listener = ScriptingTag::RegistrationListener(&OnRegistration);
  ScriptingTag::AddRegistrationListener(futures->listener);
  CurrentFutures() = std::move(futures);
}

// Gives a default-constructed listener when no watch is on.
ScriptingTag::RegistrationListener ScriptingUtil::currentFocusFutures() {
  const auto& futures = CurrentFutures();
  return futures ? futures->listener : ScriptingTag::RegistrationListener();
}

void ScriptingUtil::UnfocusOnButtonFutures() {
  auto& futures = CurrentFutures();
  if (!futures) return;
  // The listener is stored inside the futures, so it is removed before reset destroys it.
  ScriptingTag::RemoveRegistrationListener(futures->listener);
  futures.reset();
}

}  // namespace vyk::quillon
