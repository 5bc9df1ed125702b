/*
 * Puts a confirmation popup between a button press and the actions wired to that button. The
 * requester turns the button's persistent listeners off and adds three of its own, which wire the
 * popup, set its message and show it. Confirming turns the persistent listeners on, invokes the
 * click again so that they run, then hides the popup and turns them off. ShowConfirmationPopup is
 * a separate way in for callers that bring their own callback. The click handlers hold references
 * that they check first, since their target may be gone by then.
 */
#include "ui/windows/widgets/ConfirmationPopup.h"

#include "data/text/GameText.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

ConfirmationPopup::ConfirmationPopup(const ConfirmationPopup& pOther)
    : Cloneable(pOther),
      ConfirmButton(pOther.ConfirmButton),
      CancelButton(pOther.CancelButton),
      ConfirmationText(pOther.ConfirmationText) {
  // The references copied above still point at the original's widgets; the fixup redirects them
  // once the map of copied objects is available.
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    ConfirmButton = pMap.CopyOfAs(ConfirmButton.Get());
    CancelButton = pMap.CopyOfAs(CancelButton.Get());
    ConfirmationText = pMap.CopyOfAs(ConfirmationText.Get());
  });
}

std::string ConfirmationPopup::CurrentConfirmationString() const {
  const engine::Text* text = ConfirmationText.Get();
  return text != nullptr ? text->text() : std::string();
}

void ConfirmationPopup::SetCurrentConfirmationString(const std::string& pText) {
  if (engine::Text* text = ConfirmationText.Get()) text->SetText(pText);
}

void ConfirmationPopup::ShowConfirmationPopup(const std::string& pDisplayText, std::function<void()> pConfirmCallback) {
  gameObject()->SetActive(true);
  SetCurrentConfirmationString(pDisplayText);
  engine::Button* confirm = ConfirmButton.Get();
  if (confirm == nullptr) return;
  // Without this, confirming would also run the callbacks of earlier requests.
  confirm->onClick.RemoveAllListeners();
  const engine::Ref<ConfirmationPopup> self(this);
  confirm->onClick.AddListener([self, callback = std::move(pConfirmCallback)] {
    // Hiding comes first; done after the callback, it would close a popup that the callback had
    // opened again.
    if (ConfirmationPopup* panel = self.Get()) panel->HidePopup();
    if (callback) callback();
  });
}

ConfirmationPopupRequester::ConfirmationPopupRequester(const ConfirmationPopupRequester& pOther)
    : Cloneable(pOther),
      ConfirmPopupUI(pOther.ConfirmPopupUI),
      ConfirmationMessageStaticTextIdentifier(pOther.ConfirmationMessageStaticTextIdentifier),
      ConfirmationMessageOverride(pOther.ConfirmationMessageOverride) {
  engine::CloneRemap::AddFixup(
      [this](const engine::CloneRemap& pMap) { ConfirmPopupUI = pMap.CopyOfAs(ConfirmPopupUI.Get()); });
}

void ConfirmationPopupRequester::OnEnable() {
  // Enabling can happen repeatedly. Without this removal a second enable would leave six
  // listeners, and one click would run the three steps twice. Removing by id spares listeners
  // added by others.
  if (engine::Button* previous = requesterButton.Get()) {
    for (const auto id : ownListeners) previous->onClick.RemoveListener(id);
  }
  ownListeners.clear();
  requesterButton = GetComponent<engine::Button>();
  engine::Button* button = requesterButton.Get();
  if (button == nullptr) return;
  // Needs requesterButton to be set already. From here on a plain click asks for confirmation and
  // does not run the button's wired actions.
  SetPersistentListenersOn(false);
  const engine::Ref<ConfirmationPopupRequester> self(this);
  // The order matters: the popup gets its handlers and message before it is shown.
  for (void (ConfirmationPopupRequester::*step)() :
       {&ConfirmationPopupRequester::AttachCallbacks, &ConfirmationPopupRequester::SetMessage,
        &ConfirmationPopupRequester::ShowPanel}) {
    ownListeners.push_back(button->onClick.AddListener([self, step] {
      if (ConfirmationPopupRequester* requester = self.Get()) (requester->*step)();
    }));
  }
}

void ConfirmationPopupRequester::SetPersistentListenersOn(bool pOn) {
  engine::Button* button = requesterButton.Get();
  if (button == nullptr) return;
  for (int i = 0; i < button->onClick.GetPersistentEventCount(); ++i) button->onClick.SetPersistentListenerState(i, pOn);
}

void ConfirmationPopupRequester::AttachCallbacks() {
  ConfirmationPopup* panel = ConfirmPopupUI.Get();
  if (panel == nullptr) return;
  const engine::Ref<ConfirmationPopup> shown(panel);
  const engine::Ref<ConfirmationPopupRequester> self(this);
  if (engine::Button* cancel = panel->CancelButton.Get()) {
    // The wiring is redone at each request, so handlers do not pile up and the confirm button
    // answers to the requester that asked last.
    cancel->onClick.RemoveAllListeners();
    cancel->onClick.AddListener([shown] {
      if (ConfirmationPopup* popup = shown.Get()) popup->HidePopup();
    });
  }
  if (engine::Button* confirm = panel->ConfirmButton.Get()) {
    confirm->onClick.RemoveAllListeners();
    confirm->onClick.AddListener([self] {
      if (ConfirmationPopupRequester* requester = self.Get()) requester->OnConfirmed();
    });
  }
}

void ConfirmationPopupRequester::SetMessage() {
  ConfirmationPopup* panel = ConfirmPopupUI.Get();
  if (panel == nullptr) return;
  // The override wins over the text identifier; with neither set, the popup keeps the text it
  // already has.
  if (!ConfirmationMessageOverride.empty()) {
    panel->SetCurrentConfirmationString(ConfirmationMessageOverride);
  } else if (!ConfirmationMessageStaticTextIdentifier.empty()) {
    panel->SetCurrentConfirmationString(GameText::Get(ConfirmationMessageStaticTextIdentifier, true));
  }
}

void ConfirmationPopupRequester::ShowPanel() {
  if (ConfirmationPopup* panel = ConfirmPopupUI.Get()) panel->gameObject()->SetActive(true);
}

void ConfirmationPopupRequester::OnConfirmed() {
  const engine::Ref<ConfirmationPopupRequester> self(this);
  SetPersistentListenersOn(true);
  // This runs the requester's own three listeners as well, which show the popup again, so
  // HidePopup has to come after it.
  if (engine::Button* button = requesterButton.Get()) button->onClick.Invoke();
  // The invoked actions may destroy this requester; its members must not be touched then.
  if (self.Get() == nullptr) return;
  if (ConfirmationPopup* panel = ConfirmPopupUI.Get()) panel->HidePopup();
  SetPersistentListenersOn(false);
}

}  // namespace vyk::quillon
