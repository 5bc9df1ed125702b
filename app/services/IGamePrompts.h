#pragma once
// IGamePrompts: how the rules below the window system tell the player why not. A prompt here is
// always of the Normal kind, shows its close button, has no close or open callback and opens on
// the window manager's current game stack; the window system implements it with its prompt
// window and the installer binds it.
//
// A button without an action closes the prompt; a button with one runs it (closing is the
// action's business).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vyk::quillon {

enum class GamePromptButtonType : int32_t { Positive = 0, Negative = 1, Neutral = 2 };

struct GamePromptButton {
  GamePromptButton(GamePromptButtonType pType, std::string pText, std::function<void()> pAction = nullptr)
      : type(pType), text(std::move(pText)), action(std::move(pAction)) {}
  GamePromptButtonType type;
  std::string text;
  std::function<void()> action;
};

class IGamePrompts {
 public:
  virtual ~IGamePrompts() = default;
  // False when there is no current game stack to open it on.
  virtual bool OpenPrompt(const std::string& pTitle, const std::string& pContent,
                          std::vector<GamePromptButton> pButtons) = 0;
};

}  // namespace vyk::quillon
