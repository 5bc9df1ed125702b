#include "ui/windows/widgets/PromptButton.h"

#include "data/text/GameText.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"

namespace vyk::quillon {

void PromptButton::Set(const PromptButtonData& pData) {
  if (auto* label = GetComponentInChildren<engine::Text>(true)) {
    label->SetText(pData.text.empty() ? GameText::Get("CONFIRM_TEXT", true) : pData.text);
  }
  callback = pData.action;
  promptType = pData.type;
  // A copied button comes without listeners: the press is wired to this button here.
  if (auto* button = GetComponent<engine::Button>()) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { OnClicked(); });
  }
}

void PromptButton::OnClicked() {
  if (callback) {
    // The action may close the prompt and destroy this button: it runs from a copy.
    const auto action = callback;
    action();
  }
}

void PromptButton::Show() { gameObject()->SetActive(true); }
void PromptButton::Hide() { gameObject()->SetActive(false); }
bool PromptButton::IsShowing() const { return gameObject()->activeSelf(); }

std::string PromptButton::Label() const {
  const auto* label = GetComponentInChildren<engine::Text>(true);
  return label != nullptr ? label->text() : std::string();
}

}  // namespace vyk::quillon
