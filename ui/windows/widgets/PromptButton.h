#pragma once
// PromptButton: one button of a prompt dialog (its data, PromptButtonData, is in
// app/services/IWindowUIStack.h). The data names the kind, the label (empty: the localised
// "CONFIRM_TEXT") and the action; the component shows the label on TextLabel (unset: the first
// text label on its object or below), keeps the kind and the action and runs the action when its
// button (the engine button on its object) is pressed. A button without an action does nothing
// when pressed.
//
// Each Set puts a copy of the look of the kind (MainActionTemplate for Positive and any kind
// outside the three, SubActionTemplate for Neutral, NegativeActionTemplate for Negative) under the
// button as its first child, stretched over it, active; a kind without a look gets none. A copy of
// the button keeps its looks and label (those inside the copied subtree become their copies).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "app/services/IWindowUIStack.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"

namespace vyk::quillon {

class PromptButton final : public engine::Cloneable<PromptButton> {
 public:
  PromptButton() = default;
  PromptButton(const PromptButton& pOther);

  // Editor fields.
  engine::Ref<engine::Text> TextLabel;
  engine::Ref<engine::GameObject> MainActionTemplate;
  engine::Ref<engine::GameObject> SubActionTemplate;
  engine::Ref<engine::GameObject> NegativeActionTemplate;

  void Set(const PromptButtonData& pData);
  engine::GameObject* GetButtonTemplate(PromptButtonType pType) const;
  void OnClicked();
  void Show();
  void Hide();
  bool IsShowing() const;
  PromptButtonType Type() const { return promptType; }
  // The label shown.
  std::string Label() const;

 private:
  engine::Text* Label_() const;

  PromptButtonType promptType = PromptButtonType::Positive;
  std::function<void()> callback;
};

}  // namespace vyk::quillon
