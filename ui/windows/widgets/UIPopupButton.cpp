/*
 * Answers a click by finding the window stack first, then building the prompt's config with its
 * button, and handing both to the stack as window data.
 */
#include "ui/windows/widgets/UIPopupButton.h"

#include <memory>

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "data/text/GameText.h"
#include "platform/di/Container.h"

namespace vyk::quillon {

void UIPopupButton::OnClick() {
  di::Container* container = library::GameContainer::Container();
  // The container can be null here, so the lookup is guarded before the manager and the stack are
  // tested in turn.
  const auto manager = container != nullptr ? container->TryResolve<IWindowUIManager>() : nullptr;
  IWindowUIStack* stack = manager ? manager->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get(TitleLocID, true),
                                               GameText::Get(MessageLocID, true), true);
  config->AddButton(PromptButtonData(PromptButtonType::Positive, std::string(), nullptr));
  stack->OpenWindow(std::make_shared<PromptUIData>(config));
}

}  // namespace vyk::quillon
