#pragma once
// PromptButtonData and PromptButton: one button of a prompt dialog. The data names the kind, the
// label (empty: the localised "CONFIRM_TEXT") and the action; the component shows the label on
// its text label (the first one on its object or below), keeps the kind and the action and runs
// the action when its button (the engine button on its object) is pressed. A button without an
// action does nothing when pressed.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace vyk::quillon {

enum class PromptButtonType : int32_t { Positive = 0, Negative = 1, Neutral = 2 };

struct PromptButtonData {
  PromptButtonData(PromptButtonType pType, std::string pText, std::function<void()> pAction)
      : text(std::move(pText)), action(std::move(pAction)), type(pType) {}
  std::string text;
  std::function<void()> action;
  PromptButtonType type = PromptButtonType::Positive;
};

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
