/*
 * Turns a title, a text and a list of buttons into one prompt window on the current game stack,
 * and returns false when no manager or stack is found.
 */
#include "ui/game/GamePrompts.h"

#include "app/runtime/GameContainer.h"
#include "ui/game/PromptUI.h"

namespace vyk::quillon {

bool GamePrompts::OpenPrompt(const std::string& pTitle, const std::string& pContent,
                             std::vector<GamePromptButton> pButtons) {
  std::shared_ptr<IWindowUIManager> manager = windows;
  if (!manager) {
    if (auto* container = library::GameContainer::Container()) manager = container->TryResolve<IWindowUIManager>();
  }
  IWindowUIStack* stack = manager ? manager->CurrentGameStack() : nullptr;
  if (stack == nullptr) return false;
  auto config = std::make_shared<PromptConfig>(PromptType::Normal, pTitle, pContent, true);
  for (GamePromptButton& button : pButtons) {
    // The cast carries the number over unchecked, so both button enums must keep equal values for
    // equal meanings.
    config->AddButton(PromptButtonData(static_cast<PromptButtonType>(button.type), std::move(button.text),
                                       std::move(button.action)));
  }
  stack->OpenWindow(std::make_shared<PromptUIData>(config));
  return true;
}

}  // namespace vyk::quillon
