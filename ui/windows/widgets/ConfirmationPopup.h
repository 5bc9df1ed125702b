#pragma once
// ConfirmationPopup and ConfirmationPopupRequester: an in-scene confirmation panel (a text, a
// confirm and a cancel button) and the component that puts it in front of an existing button, so
// that the button's scene-wired actions run only once the player confirms.
//
// ShowConfirmationPopup shows the panel with a text and makes its confirm button (its run-time
// listeners replaced) hide the panel and run the given action; the cancel button is left alone.
//
// The requester, when enabled, switches off the scene-wired listeners of the button on its object
// and adds its own: a click wires the panel (cancel hides it; confirm runs the confirmed action),
// sets the panel's text (ConfirmationMessageOverride when not empty, else the localised
// ConfirmationMessageStaticTextIdentifier when not empty, else the text it had) and shows it. The
// confirmed action switches the scene-wired listeners on, raises the click event once (they run,
// exactly once), hides the panel and switches them off again. Enabling the requester again
// replaces its listeners (a click still shows one panel).
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class ConfirmationPopup final : public engine::Cloneable<ConfirmationPopup> {
 public:
  ConfirmationPopup() = default;
  ConfirmationPopup(const ConfirmationPopup& pOther);

  engine::Ref<engine::Button> ConfirmButton;
  engine::Ref<engine::Button> CancelButton;
  engine::Ref<engine::Text> ConfirmationText;

  std::string CurrentConfirmationString() const;
  void SetCurrentConfirmationString(const std::string& pText);
  void HidePopup() { gameObject()->SetActive(false); }
  void ShowConfirmationPopup(const std::string& pDisplayText, std::function<void()> pConfirmCallback);
};

class ConfirmationPopupRequester final : public engine::Cloneable<ConfirmationPopupRequester> {
 public:
  ConfirmationPopupRequester() = default;
  ConfirmationPopupRequester(const ConfirmationPopupRequester& pOther);

  engine::Ref<ConfirmationPopup> ConfirmPopupUI;
  std::string ConfirmationMessageStaticTextIdentifier;
  std::string ConfirmationMessageOverride;

  engine::Button* RequesterButton() const { return requesterButton.Get(); }

 protected:
  void OnEnable() override;

 private:
  void SetPersistentListenersOn(bool pOn);
  void AttachCallbacks();
  void SetMessage();
  void ShowPanel();
  void OnConfirmed();

  engine::Ref<engine::Button> requesterButton;
  std::vector<engine::UIEvent<>::ListenerId> ownListeners;
};

}  // namespace vyk::quillon
