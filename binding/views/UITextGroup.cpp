/*
 * Spreads one text over a fixed row of labels, one line each, hiding labels left without a line
 * and joining surplus lines onto the last label.
 */
#include "binding/views/UITextGroup.h"

#include "platform/engine/GameObject.h"

namespace vyk::quillon {

std::vector<std::string> UITextGroup::SplitLines(const std::string& pText) {
  std::vector<std::string> parts;
  std::string current;
  for (size_t i = 0; i < pText.size(); ++i) {
    if (pText[i] == '\n') {
      parts.push_back(std::move(current));
      // A moved-from string has unspecified content, so it is cleared before reuse.
      current.clear();
    } else if (pText[i] == '\\' && i + 1 < pText.size() && pText[i + 1] == 'n') {
      parts.push_back(std::move(current));
      current.clear();
      ++i;
    } else {
      current.push_back(pText[i]);
    }
  }
  // Added even when empty, so an empty text gives one empty part and the first label stays active.
  parts.push_back(std::move(current));
  return parts;
}

void UITextGroup::Set(const std::string& pText) {
  const std::vector<std::string> parts = SplitLines(pText);
  for (size_t i = 0; i < Labels.size(); ++i) {
    engine::Text* label = Labels[i].Get();
    // An unset label still uses up its line.
    if (label == nullptr) continue;
    if (i < parts.size()) {
      label->SetText(parts[i]);
      label->gameObject()->SetActive(true);
    } else {
      label->gameObject()->SetActive(false);
    }
  }
  if (Labels.empty()) return;
  engine::Text* last = Labels.back().Get();
  if (last == nullptr) return;
  std::string text = last->text();
  // With two labels, lines a, b and c give "a" and "bc", with no separator.
  for (size_t i = Labels.size(); i < parts.size(); ++i) text += parts[i];
  last->SetText(text);
}

}  // namespace vyk::quillon
