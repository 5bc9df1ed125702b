/*
 * Configures one prompt button from its data and runs the stored action on a press. Set fills the
 * label, remembers action and kind, adds the look and connects the engine button to OnClicked,
 * which reads the action at the time of the press. Until Set has run there is no action, and a
 * press does nothing.
 */
#include "ui/windows/widgets/PromptButton.h"

#include "data/text/GameText.h"
#include "platform/engine/Button.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

// The action is not copied, so a copy needs its own Set before a press does anything.
PromptButton::PromptButton(const PromptButton& pOther)
    : engine::Cloneable<PromptButton>(pOther),
      TextLabel(pOther.TextLabel),
      MainActionTemplate(pOther.MainActionTemplate),
      SubActionTemplate(pOther.SubActionTemplate),
      NegativeActionTemplate(pOther.NegativeActionTemplate),
      promptType(pOther.promptType) {
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    TextLabel = pMap.CopyOfAs(TextLabel.Get());
    for (auto* look : {&MainActionTemplate, &SubActionTemplate, &NegativeActionTemplate}) {
      if (engine::GameObject* original = look->Get()) *look = pMap.CopyOf(original);
    }
  });
}

engine::GameObject* PromptButton::GetButtonTemplate(PromptButtonType pType) const {
  switch (pType) {
    case PromptButtonType::Neutral: return SubActionTemplate.Get();
    case PromptButtonType::Negative: return NegativeActionTemplate.Get();
    case PromptButtonType::Positive: break;
  }
  // Positive leaves the switch and lands here together with values outside the enumeration. The
  // result is null when the chosen template is unset.
  return MainActionTemplate.Get();
}

engine::Text* PromptButton::Label_() const {
  if (engine::Text* label = TextLabel.Get()) return label;
  return GetComponentInChildren<engine::Text>(true);
}

void PromptButton::Set(const PromptButtonData& pData) {
  // The label is filled before the look is added: without TextLabel the search goes through the
  // children, and a text inside the look could be found instead.
  if (engine::Text* label = Label_()) {
    label->SetText(pData.text.empty() ? GameText::Get("CONFIRM_TEXT", true) : pData.text);
  }
  callback = pData.action;
  promptType = pData.type;
  if (const engine::GameObject* look = GetButtonTemplate(promptType)) {
    engine::GameObject* made = engine::Instantiate(look, transform(), false);
    made->transform()->SetSiblingIndex(0);
    made->transform()->SetLocalPosition(engine::Vector3{});
    UIUtils::FillParent(dynamic_cast<engine::RectTransform*>(made->transform()));
    made->transform()->SetLocalScale(engine::Vector3::one());
    made->SetActive(true);
  }
  // A copied button comes without run-time listeners: the press is wired to this button here.
  if (auto* button = GetComponent<engine::Button>()) {
    // Clearing first keeps a repeated Set from adding a second listener, which would run the
    // action twice per press.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { OnClicked(); });
  }
}

void PromptButton::OnClicked() {
  if (callback) {
    // The action may close the prompt and destroy this button: it runs from a copy.
    const auto action = callback;
    // Nothing of this object is used after the call, since the action may have destroyed it.
    action();
  }
}

void PromptButton::Show() { gameObject()->SetActive(true); }
void PromptButton::Hide() { gameObject()->SetActive(false); }
// This is the button's own active flag; it says nothing about an inactive parent.
bool PromptButton::IsShowing() const { return gameObject()->activeSelf(); }

std::string PromptButton::Label() const {
  const engine::Text* label = Label_();
  return label != nullptr ? label->text() : std::string();
}

}  // namespace vyk::quillon
