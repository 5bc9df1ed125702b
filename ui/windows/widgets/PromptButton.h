#pragma once
// PromptButton: one button of a prompt dialog (its data, PromptButtonData, is in
// app/services/IWindowUIStack.h). The data names the kind, the
// label (empty: the localised "CONFIRM_TEXT") and the action; the component shows the label on
// its text label (the first one on its object or below), keeps the kind and the action and runs
// the action when its button (the engine button on its object) is pressed. A button without an
// action does nothing when pressed.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "app/services/IWindowUIStack.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class PromptButton final : public engine::Cloneable<PromptButton> {
 public:
  void Set(const PromptButtonData& pData);
  void OnClicked();
  void Show();
  void Hide();
  bool IsShowing() const;
  PromptButtonType Type() const { return promptType; }
  // The label shown.
  std::string Label() const;

 private:
  PromptButtonType promptType = PromptButtonType::Positive;
  std::function<void()> callback;
};

}  // namespace vyk::quillon
