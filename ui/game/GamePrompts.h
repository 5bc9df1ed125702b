#pragma once
// GamePrompts: IGamePrompts over the prompt window. Each prompt is a PromptConfig of type Normal
// with its close button, the buttons in the given order, wrapped in a PromptUIData and opened on
// the current game stack of the window manager: the one given, else the container's at the
// time of the call (the manager is bound once the window stacks scene has loaded).
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/services/IGamePrompts.h"
#include "app/services/IWindowUIManager.h"

namespace vyk::quillon {

class GamePrompts final : public IGamePrompts {
 public:
  GamePrompts() = default;
  explicit GamePrompts(std::shared_ptr<IWindowUIManager> pWindows) : windows(std::move(pWindows)) {}

  bool OpenPrompt(const std::string& pTitle, const std::string& pContent,
                  std::vector<GamePromptButton> pButtons) override;

 private:
  std::shared_ptr<IWindowUIManager> windows;
};

}  // namespace vyk::quillon
