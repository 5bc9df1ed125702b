// The window system's prompts for the rules below it: what GamePrompts opens, and where.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "platform/di/Container.h"
#include "ui/game/GamePrompts.h"
#include "ui/game/PromptUI.h"

namespace vyk::quillon {
namespace {

// Checks what GamePrompts hands to a window stack and what it returns when there is none.
// RecordingStack stands in for the stack and keeps the data it is given, building no window.
// OneStackWindows leads to it through a plain pointer that the test sets. One test passes the
// manager to the constructor, the other lets GamePrompts find it in the game's container.
class RecordingStack final : public IWindowUIStack {
 public:
  void OpenWindow(std::shared_ptr<WindowUIData> pWindowData) override { opened.push_back(std::move(pWindowData)); }
  std::vector<std::shared_ptr<WindowUIData>> opened;
};

class OneStackWindows final : public IWindowUIManager {
 public:
  void Reset() override {}
  IWorldUIManager* WorldUIManager() override { return nullptr; }
  IWindowUIStack* CurrentGameStack() override { return current; }
  // Not owned: it points at a stack local to the test, and null stands for a game without a
  // current stack.
  IWindowUIStack* current = nullptr;
};

TEST(GamePromptsTest, ANormalPromptWithItsCloseButtonAndTheButtonsInOrderOnTheCurrentStack) {
  RecordingStack stack;
  auto windows = std::make_shared<OneStackWindows>();
  windows->current = &stack;
  GamePrompts prompts(windows);
  int ran = 0;
  ASSERT_TRUE(prompts.OpenPrompt("Title", "Text",
                                 {GamePromptButton(GamePromptButtonType::Negative, "No", [&ran] { ++ran; }),
                                  GamePromptButton(GamePromptButtonType::Positive, "Yes"),
                                  GamePromptButton(GamePromptButtonType::Neutral, "Store")}));
  ASSERT_EQ(stack.opened.size(), 1u);
  auto data = std::dynamic_pointer_cast<PromptUIData>(stack.opened[0]);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->WindowSceneName(), "PromptUI");
  EXPECT_EQ(data->WindowStackLayer(), "Popup");
  const PromptConfig& config = *data->config;
  EXPECT_EQ(config.promptType, PromptType::Normal);
  EXPECT_EQ(config.title, "Title");
  EXPECT_EQ(config.content, "Text");
  EXPECT_TRUE(config.showCloseButton);
  EXPECT_FALSE(config.closeCallback);
  EXPECT_FALSE(config.openCallback);
  ASSERT_EQ(config.buttons.size(), 3u);
  struct Expected {
    PromptButtonType type;
    const char* text;
    bool hasAction;
  };
  // The last two buttons were made without an action, so theirs must convert to false rather than
  // hold a do-nothing function.
  const Expected expected[] = {{PromptButtonType::Negative, "No", true},
                               {PromptButtonType::Positive, "Yes", false},
                               {PromptButtonType::Neutral, "Store", false}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(config.buttons[i].type, expected[i].type) << i;
    EXPECT_EQ(config.buttons[i].text, expected[i].text) << i;
    EXPECT_EQ(static_cast<bool>(config.buttons[i].action), expected[i].hasAction) << i;
  }
  // The count is still 0 here, so reaching 1 shows both that the caller's own function was stored
  // and that opening the prompt did not run it.
  config.buttons[0].action();
  EXPECT_EQ(ran, 1);
}

TEST(GamePromptsTest, TheContainersWindowManagerAtTheTimeOfTheCallAndNoStackNoPrompt) {
  di::Container container;
  library::GameContainer::SetDiContainer(&container);
  // Made before a manager is bound and used for all three calls, so the later success proves the
  // look-up happens per call and is not kept from construction.
  GamePrompts prompts;
  EXPECT_FALSE(prompts.OpenPrompt("T", "C", {})) << "no window manager bound yet";
  auto windows = std::make_shared<OneStackWindows>();
  container.BindInstance<IWindowUIManager>(windows);
  EXPECT_FALSE(prompts.OpenPrompt("T", "C", {})) << "no current game stack";
  RecordingStack stack;
  windows->current = &stack;
  EXPECT_TRUE(prompts.OpenPrompt("T", "C", {}));
  EXPECT_EQ(stack.opened.size(), 1u);
  // The container is a local of this test; the global pointer has to be cleared before it is
  // destroyed, or later tests would reach a dead object.
  library::GameContainer::SetDiContainer(nullptr);
}

}  // namespace
}  // namespace vyk::quillon
