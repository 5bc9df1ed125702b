#pragma once
// InputField: a UI text input with a value-changed event.
//
// - SetText replaces the text and raises onValueChanged with the new text
//   when it differs; SetTextWithoutNotify replaces it silently.
// - Type(text) is the player typing: one character (one UTF-8 sequence) at a
//   time, each appended and announced through onValueChanged, as a keyboard
//   does. It types nothing, and returns false, when the field is disabled, on
//   an inactive object, or not interactable. A positive characterLimit stops
//   typing at that many characters (code points).
// - Backspace() removes the last character and announces it, under the same
//   conditions; nothing for an empty field.
// - Listeners receive the text as it was when the change was made; a listener
//   may change the field (a sanitiser rewriting what was typed).
// - placeholder: the label shown while the field is empty (a scene reference; none when unset).
// - ActivateInputField gives the field the keyboard focus (headless: isFocused)
//   when it can be edited; Select makes it the event system's selected object.
//
// Main thread only.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "platform/engine/UIEvent.h"

namespace vyk::engine {

class InputField final : public Cloneable<InputField> {
 public:
  UIEvent<const std::string&> onValueChanged;
  // Raised when an edit ends (the device keyboard closes), with the text.
  UIEvent<const std::string&> onEndEdit;
  Ref<Text> placeholder;

  const std::string& text() const { return text_; }
  void SetText(std::string pValue);
  void SetTextWithoutNotify(std::string pValue) { text_ = std::move(pValue); }

  bool interactable() const { return interactable_; }
  void SetInteractable(bool pValue) { interactable_ = pValue; }
  // 0: no limit.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int pValue) { characterLimit_ = pValue < 0 ? 0 : pValue; }

  bool Type(std::string_view pText);
  bool Backspace();

  void ActivateInputField() {
    if (CanEdit()) focused_ = true;
  }
  bool isFocused() const { return focused_; }
  void Select();

 private:
  bool CanEdit() const { return isActiveAndEnabled() && interactable_; }
  void Announce();

  std::string text_;
  bool interactable_ = true;
  int characterLimit_ = 0;
  bool focused_ = false;
};

}  // namespace vyk::engine
