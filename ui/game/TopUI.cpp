/*
 * Turns clicks on three named child buttons into windows opened on the current game stack. Awake
 * connects each button it finds to its handler, and the handler looks the stack up again at click
 * time, so no window manager or stack is held between clicks. Quitting takes a second step: the
 * prompt's positive button resolves the start-up manager itself when pressed.
 */
#include "ui/game/TopUI.h"

#include <string_view>

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "app/startup/IInitializationManager.h"
#include "data/text/GameText.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/ProfileUIData.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {
// A missing container, manager or stack all end as null, the one case the handlers test. They use
// the pointer at once and do not store it.
IWindowUIStack* CurrentGameStack() {
  di::Container* container = library::GameContainer::Container();
  auto windows = container != nullptr ? container->TryResolve<IWindowUIManager>() : nullptr;
  return windows ? windows->CurrentGameStack() : nullptr;
}
}  // namespace

void TopUI::Awake() {
  const auto wire = [this](std::string_view pName, void (TopUI::*pHandler)()) {
    engine::Transform* found = transform()->Find(pName);
    auto* button = found != nullptr ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) return;
    // The listener holds a Ref and asks it again on each click, so a click that comes after the
    // bar is gone does nothing.
    engine::Ref<TopUI> self(this);
    button->onClick.AddListener([self, pHandler] {
      if (TopUI* bar = self.Get()) (bar->*pHandler)();
    });
  };
  wire("Gold", &TopUI::GoldButtonPressed);
  wire("Profile", &TopUI::ProfileButtonPressed);
  wire("Quit", &TopUI::QuitButtonPressed);
}

void TopUI::GoldButtonPressed() {
  if (IWindowUIStack* stack = CurrentGameStack()) stack->OpenWindow(std::make_shared<BundleUIData>());
}

void TopUI::ProfileButtonPressed() {
  if (IWindowUIStack* stack = CurrentGameStack()) stack->OpenWindow(std::make_shared<CommanderProfileUIData>());
}

void TopUI::QuitButtonPressed() {
  IWindowUIStack* stack = CurrentGameStack();
  if (stack == nullptr) return;
  auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get("QUIT_GAME_TEXT"),
                                               GameText::Get("QUIT_APPLICATION_CONFIRM_TEXT"), true);
  config->AddButton(PromptButtonData(PromptButtonType::Negative, GameText::Get("CANCEL_TEXT"), nullptr));
  // This lambda captures nothing, so it does not depend on the bar still existing when the player
  // confirms.
  config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"), [] {
    di::Container* container = library::GameContainer::Container();
    if (auto initialization = container != nullptr ? container->TryResolve<IInitializationManager>() : nullptr) {
      initialization->ShutdownGame();
    }
  }));
  // The buttons go in before this line because config is given away here and must not be used
  // afterwards.
  stack->OpenWindow(std::make_shared<PromptUIData>(std::move(config)));
}

}  // namespace vyk::quillon
