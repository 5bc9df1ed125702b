/*
 * Edits the field's text one whole UTF-8 character at a time and sends each change through
 * Announce, so listeners run in the middle of an edit and may alter the text, disable the field or
 * destroy it.
 */
#include "platform/engine/InputField.h"

#include "platform/engine/EventSystem.h"

namespace vyk::engine {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the UTF-8 sequence starting at pText[pPos] (1 for a stray byte).
size_t SequenceLength(std::string_view pText, size_t pPos) {
  size_t end = pPos + 1;
  while (end < pText.size() && IsContinuation(pText[end])) ++end;
  return end - pPos;
}

size_t CharacterCount(std::string_view pText) {
  size_t count = 0;
  for (char c : pText) count += IsContinuation(c) ? 0 : 1;
  return count;
}

}  // namespace

void InputField::SetText(std::string pValue) {
  // Also ends the recursion when a listener sets the text it was just given.
  if (pValue == text_) return;
  text_ = std::move(pValue);
  Announce();
}

void InputField::Announce() {
  // A copy, since a listener may rewrite text_ while others still read the value.
  const std::string value = text_;
  onValueChanged.Invoke(value);
}

bool InputField::Type(std::string_view pText) {
  if (!CanEdit()) return false;
  const Ref<Component> keep(this);
  for (size_t pos = 0; pos < pText.size();) {
    const size_t length = SequenceLength(pText, pos);
    // Recounted for each character, because a listener may have changed the text. Stopping here
    // still returns true.
    if (characterLimit_ > 0 && CharacterCount(text_) >= static_cast<size_t>(characterLimit_)) break;
    text_.append(pText.substr(pos, length));
    Announce();
    // A listener may have disabled or destroyed the field.
    if (!keep.Get() || !CanEdit()) break;
    pos += length;
  }
  return true;
}

bool InputField::Backspace() {
  if (!CanEdit()) return false;
  if (text_.empty()) return true;
  // For the bytes 61 C3 A9, start steps back from 2 to 1, leaving 61.
  size_t start = text_.size() - 1;
  while (start > 0 && IsContinuation(text_[start])) --start;
  text_.erase(start);
  Announce();
  return true;
}

void InputField::Select() { EventSystem::SetSelectedGameObject(gameObject()); }

}  // namespace vyk::engine
