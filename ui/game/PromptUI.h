#pragma once
// Prompt dialogs: a popup with a title, a text, an optional close button and a row of buttons,
// each running an action of the caller. A caller describes the prompt in a PromptConfig, wraps it
// in a PromptUIData (scene "PromptUI", layer "Popup", not pooled) and opens it on a window stack;
// the prompt window PromptUI shows it (the configuration and the window data live in
// app/services/IWindowUIStack.h, where the layers below the windows build them).
//
// The window's template: child "Title" and "Contents" (text labels), "CloseButton" and "Toggle"
// (objects; the toggle carries its model context and a button), "Buttons" (the row; its first
// child, carrying a PromptButton, is the button template).
//
// Guarantees:
//   - Buttons show Neutral first, then Negative, then Positive, in the order of addition among
//     equal kinds; a press runs the button's action, if any, then closes the prompt (unless the
//     action already did): every button of every prompt closes it.
//   - The close button (only while shown) runs the first Negative button's action, if any, then
//     closes the prompt unless that action already did.
//   - A prompt closes at most once: its close callback runs exactly once.
//   - The open callback runs once, at the first activation, with the prompt window.
//   - The gold toggle (shown for PremiumCurrency prompts only) flips the store service's
//     DontShowGoldConfirmPopup and writes the new value as a bool under "toggle" of its context,
//     which its check mark (child "Check/Mark") shows; without a store service it changes nothing.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "ui/game/AshveldUI.h"
#include "ui/windows/widgets/PromptButton.h"

namespace vyk::quillon {

class PromptUI final : public engine::Cloneable<PromptUI, AshveldUI<PromptUIData>> {
 public:
  // The toggle's check mark: the holder of its view, and the mark it shows.
  static constexpr const char* TOGGLE_CHECK = "Check";
  static constexpr const char* TOGGLE_MARK = "Check/Mark";

  void CloseWindow() override;
  void CloseButtonClicked();
  void OnCloseButton() { CloseWindow(); }
  void ClickedToggle();

  const std::shared_ptr<PromptConfig>& Config() const { return config; }
  // The buttons made for this prompt, in display order.
  std::vector<PromptButton*> Buttons() const;
  std::string TitleText() const;
  std::string ContentText() const;
  bool IsCloseButtonShown() const;
  engine::GameObject* ToggleObject() const;

  // Builds the prompt window's template under pRoot (the scene's first root).
  static void BuildTemplate(engine::GameObject* pRoot);

 protected:
  void Setup(PromptUIData& pData) override;
  void WindowActivate() override;

 private:
  void BuildButtons();

  std::shared_ptr<PromptConfig> config;
  std::vector<engine::Ref<PromptButton>> promptButtons;
  bool isClosing = false;
};

}  // namespace vyk::quillon
