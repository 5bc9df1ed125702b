// The test-scene components: the keys that play particles and the crane's log line.

#if defined(VYK_DEBUG)

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "diag/testing/TestComponents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Particles.h"

namespace vyk::quillon::debug {
namespace {

TEST(TestComponentsTest, KeysPlayTheParticlesThatAreSetAndTheCraneLogsItsStart) {
  engine::Engine loop;
  std::vector<std::string> logged;
  const auto token = engine::EngineLog::SubscribeLogMessageReceivedThreaded(
      [&](std::string_view pText, std::string_view, engine::LogType) { logged.emplace_back(pText); });
  auto* start = engine::GameObject::Create("Start")->AddComponent<engine::ParticleSystem>();
  auto* test = engine::GameObject::Create("Test")->AddComponent<AnimationTest>();
  engine::GameObject::Create("Crane")->AddComponent<AnimationCraneTest>();
  test->theStartParticle = start;
  loop.Step(0.1F);
  engine::Input::SetKeyDown(engine::KeyCode::Alpha3);
  loop.Step(0.1F);
  EXPECT_FALSE(start->isPlaying()) << "key 3 plays the end particle, which is not set";
  engine::Input::SetKeyDown(engine::KeyCode::Alpha1);
  loop.Step(0.1F);
  EXPECT_TRUE(start->isPlaying());
  EXPECT_EQ(std::count(logged.begin(), logged.end(), std::string("1: Start")), 1);
  engine::EngineLog::Unsubscribe(token);
  engine::Input::ResetInputState();
}

}  // namespace
}  // namespace vyk::quillon::debug

#endif

#if defined(VYK_DEBUG)
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"

namespace vyk::quillon::debug {
namespace {

TEST(TestComponentsTest, TheClickTextHighlightMovesOverEachWordInTurnCountingTheMarkUp) {
  engine::Engine loop;
  // A 1000 x 100 label, pivot in the middle, font 20: characters 10 wide, lines 20 high, text
  // from (-500, 50).
  engine::GameObject* labelObject = engine::GameObject::CreateUI("Label");
  static_cast<engine::RectTransform*>(labelObject->transform())->SetSizeDelta({1000, 100});
  auto* label = labelObject->AddComponent<engine::Text>();
  label->SetFontSize(20);
  engine::GameObject* boxObject = engine::GameObject::CreateUI("Box");
  auto* box = boxObject->AddComponent<engine::Image>();
  auto* boxRect = static_cast<engine::RectTransform*>(boxObject->transform());

  auto* tester = engine::GameObject::Create("Tester")->AddComponent<clicktextTest>();
  tester->testText = label;
  tester->container = box;
  loop.Step(0.1f);
  EXPECT_EQ(label->text(), "one two <color=red>three</color> four");

  struct Expected {
    float centreX, width;
  };
  // Worked by hand: centre = midpoint of the first and last characters' centres.
  const Expected words[] = {{-485, 30}, {-445, 30}, {-285, 50}, {-150, 40}, {-485, 30}};
  for (const auto& w : words) {
    tester->check();
    EXPECT_FLOAT_EQ(boxRect->anchoredPosition().x, w.centreX);
    EXPECT_FLOAT_EQ(boxRect->anchoredPosition().y, 40);
    EXPECT_FLOAT_EQ(boxRect->sizeDelta().x, w.width);
    EXPECT_FLOAT_EQ(boxRect->sizeDelta().y, 20);
  }
  EXPECT_EQ(tester->Word(), 2);
}

}  // namespace
}  // namespace vyk::quillon::debug
#endif  // VYK_DEBUG
