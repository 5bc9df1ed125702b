#pragma once
// StartupPrompt: a prompt dialog the session start-up opens, as an inspectable object: its
// title, its message, its buttons (label and whether it is the positive one) and what closing
// it does. Opened on the current game window stack when one is bound (as the window data of
// the prompt window), always kept by its opener for inspection and written to the log.
//
// Main thread only.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/services/IWindowUIStack.h"

namespace vyk::quillon {

struct StartupPromptButton {
  std::string label;
  bool positive = false;
};

struct StartupPrompt final : WindowUIData {
  static constexpr const char* SCENE_NAME = "PromptUI";
  static constexpr const char* LAYER_NAME = "Popup";

  StartupPrompt() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }

  std::string title;
  std::string message;
  std::vector<StartupPromptButton> buttons;
  // Run when the prompt closes (by any button).
  std::function<void()> onClose;

  // Closes the prompt: runs onClose once.
  void Close() {
    if (closed) return;
    closed = true;
    if (onClose) onClose();
  }
  bool IsClosed() const { return closed; }

  // "title | message | [label+] [label]" for the log.
  std::string Describe() const {
    std::string text = title + " | " + message + " |";
    for (const StartupPromptButton& button : buttons) text += " [" + button.label + (button.positive ? "+]" : "]");
    return text;
  }

 private:
  bool closed = false;
};

}  // namespace vyk::quillon
