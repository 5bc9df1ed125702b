// Engine messages (a text to a method of a named scene object, delivered at the next frame), the
// recorded browser addresses and the full-screen resolution.
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineMessages.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace vyk::engine {
namespace {

// Posts texts to methods of scene objects and checks when, in which order and whether they arrive.
// A post only queues the object name, method name and text; the next engine step finds the
// object's TextMessageReceiver and calls the registered handler. The queue and its counters are
// reached through static calls, so the fixture resets them on both sides of each test, while the
// engine member is new each time. The last test needs no engine and covers application and screen
// settings.
class EngineMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override { EngineMessages::Reset(); }
  void TearDown() override { EngineMessages::Reset(); }
  Engine engine;
};

TEST_F(EngineMessagesTest, AMessageIsDeliveredAtTheNextFrameInOrderToItsObjectsMethod) {
  std::vector<std::string> received;
  auto* receiver = GameObject::Create("Target")->AddComponent<TextMessageReceiver>();
  receiver->Register("First", [&](const std::string& pText) { received.push_back("first " + pText); });
  receiver->Register("Second", [&](const std::string& pText) {
    received.push_back("second " + pText);
    // Posted while a batch is delivered: waits for the next frame.
    EngineMessages::Post("Target", "First", "later");
  });
  // Posted in the opposite order to the registrations, so the result shows that posting order
  // decides.
  EngineMessages::Post("Target", "Second", "b");
  EngineMessages::Post("Target", "First", "a");
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(EngineMessages::PendingCount(), 2u);
  // "Second" posts another message while this step delivers. It is not added to the running batch,
  // or three entries would be found here instead of two.
  engine.Step(0.1f);
  EXPECT_EQ(received, (std::vector<std::string>{"second b", "first a"}));
  engine.Step(0.1f);
  EXPECT_EQ(received.back(), "first later");
}

TEST_F(EngineMessagesTest, MessagesToNoObjectOrNoMethodAreDroppedAndAThrowingHandlerStopsNothing) {
  std::vector<std::string> received;
  auto* receiver = GameObject::Create("Target")->AddComponent<TextMessageReceiver>();
  // The exception has to be contained within the step, so that "Works", posted after it, is still
  // delivered.
  receiver->Register("Fails", [](const std::string&) { throw std::runtime_error("handler failed"); });
  receiver->Register("Works", [&](const std::string& pText) { received.push_back(pText); });
  EngineMessages::Post("Nobody", "Works", "x");
  EngineMessages::Post("Target", "Unknown", "x");
  EngineMessages::Post("Target", "Fails", "x");
  EngineMessages::Post("Target", "Works", "y");
  // From another thread too.
  std::thread([] { EngineMessages::Post("Target", "Works", "z"); }).join();
  // The posting thread was joined before this step, so "z" is in the same batch, behind "y".
  engine.Step(0.1f);
  EXPECT_EQ(received, (std::vector<std::string>{"y", "z"}));
  // The unknown object and the unknown method count as dropped. The throwing handler was found and
  // called, so it doesn't make a third.
  EXPECT_EQ(EngineMessages::DroppedCount(), 2u);
}

TEST(ApplicationAddressesTest, OpenedAddressesAreRecordedAndTheResolutionKeepsItsMode) {
  Application::ResetToDefaults();
  Screen::ResetToDefaults();
  Application::OpenURL("https://a.example");
  Application::OpenURL("https://b.example");
  EXPECT_EQ(Application::OpenedURLs(), (std::vector<std::string>{"https://a.example", "https://b.example"}));
  // Full screen is the default, so the false read below comes from SetResolution's third argument.
  EXPECT_TRUE(Screen::fullScreen());
  Screen::SetResolution(1280, 720, false);
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_FALSE(Screen::fullScreen());
  // The recorded addresses and the screen mode are static state; resetting them also empties the
  // address list.
  Application::ResetToDefaults();
  Screen::ResetToDefaults();
  EXPECT_TRUE(Application::OpenedURLs().empty());
}

}  // namespace
}  // namespace vyk::engine
