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

// Each key is set just before the frame that is meant to read it. Key 3 comes first, so the check
// that nothing plays is made before key 1 starts the particle.
TEST(TestComponentsTest, KeysPlayTheParticlesThatAreSetAndTheCraneLogsItsStart) {
  engine::Engine loop;
  std::vector<std::string> logged;
  // The callback appends to a local vector, so it is unsubscribed at the end of the test, before
  // the vector goes away.
  const auto token = engine::EngineLog::SubscribeLogMessageReceivedThreaded(
      [&](std::string_view pText, std::string_view, engine::LogType) { logged.emplace_back(pText); });
  auto* start = engine::GameObject::Create("Start")->AddComponent<engine::ParticleSystem>();
  auto* test = engine::GameObject::Create("Test")->AddComponent<AnimationTest>();
  engine::GameObject::Create("Crane")->AddComponent<AnimationCraneTest>();
  // Only this slot is filled. Pressing key 3 therefore also shows that an empty particle slot is
  // tolerated.
  test->theStartParticle = start;
  loop.Step(0.1F);
  engine::Input::SetKeyDown(engine::KeyCode::Alpha3);
  loop.Step(0.1F);
  EXPECT_FALSE(start->isPlaying()) << "key 3 plays the end particle, which is not set";
  engine::Input::SetKeyDown(engine::KeyCode::Alpha1);
  loop.Step(0.1F);
  EXPECT_TRUE(start->isPlaying());
  // Three frames have run by now, so a count of exactly 1 shows the line is written on start and
  // not once per frame.
  EXPECT_EQ(std::count(logged.begin(), logged.end(), std::string("1: Start")), 1);
  engine::EngineLog::Unsubscribe(token);
  // Key state is static and outlives the engine object; without the reset a pressed key could
  // reach a later test.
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
  // The test never writes to the label, so this text comes from the component and is in place
  // after its first frame.
  EXPECT_EQ(label->text(), "one two <color=red>three</color> four");

  struct Expected {
    float centreX, width;
  };
  // Worked by hand: centre = midpoint of the first and last characters' centres.
  const Expected words[] = {{-485, 30}, {-445, 30}, {-285, 50}, {-150, 40}, {-485, 30}};
  // Character i has its centre at -500 + 10i + 5. The word three follows an 11 character tag and
  // covers characters 19 to 23, so its centres run from -305 to -265, with midpoint -285 and width
  // 50. The fifth entry repeats the first because the highlight wraps round after the last word.
  for (const auto& w : words) {
    tester->check();
    EXPECT_FLOAT_EQ(boxRect->anchoredPosition().x, w.centreX);
    // The text starts at 50 and a line is 20 high, so the middle of the first line is 50 - 10 =
    // 40.
    EXPECT_FLOAT_EQ(boxRect->anchoredPosition().y, 40);
    EXPECT_FLOAT_EQ(boxRect->sizeDelta().x, w.width);
    EXPECT_FLOAT_EQ(boxRect->sizeDelta().y, 20);
  }
  // The fifth check went back to the first word and the counter reads 2, which fits a number
  // counted from one that already points to the next word.
  EXPECT_EQ(tester->Word(), 2);
}

}  // namespace
}  // namespace vyk::quillon::debug
#endif  // VYK_DEBUG

#if defined(VYK_DEBUG)
#include "combat/replay/VirtualCameraTag.h"
#include "platform/engine/Camera.h"

namespace vyk::quillon::debug {
namespace {

class VirtualCameraSwitching : public ::testing::Test {
 protected:
  // The active type, the active camera and the known types are static, so they are cleared on both
  // sides of each test. TearDown runs while the engine member still exists.
  void SetUp() override { VirtualCameraTag::ResetStatics(); }
  void TearDown() override { VirtualCameraTag::ResetStatics(); }
  VirtualCameraTag* Tagged(const char* pName, VirtualCameraTag::TagType pType) {
    engine::GameObject* object = engine::GameObject::Create(pName);
    // Kept inactive while it is put together, so that whatever the tag does on activation already
    // finds its camera and its type list.
    object->SetActive(false);
    object->AddComponent<engine::VirtualCamera>();
    auto* tag = object->AddComponent<VirtualCameraTag>();
    tag->tagList = {pType};
    object->SetActive(true);
    return tag;
  }
  engine::Engine loop;
};

TEST_F(VirtualCameraSwitching, ARefusedTypeIsPutBackAndATypeWithoutCamerasSwitchesNone) {
  using Type = VirtualCameraTag::TagType;
  VirtualCameraTag* idle = Tagged("Idle", Type::Idle);
  // Makes this the active camera before the controller exists; the controller then has to pick it
  // up as its current one.
  idle->TurnOnOff(true);
  auto* controller = engine::GameObject::Create("Controller")->AddComponent<VCTestController>();
  loop.Step(0.1F);
  EXPECT_EQ(controller->CurrentActiveCam(), idle);
  controller->activeType = Type::Death;
  loop.Step(0.1F);
  // The controller's own field is put back as well as the static type left alone, so the two do
  // not drift apart.
  EXPECT_EQ(controller->activeType, Type::Idle) << "no Death camera was ever registered";
  EXPECT_EQ(VirtualCameraTag::ActiveType(), Type::Idle);

  // A Death camera that has left again: the type is known but holds no camera.
  VirtualCameraTag* death = Tagged("Death", Type::Death);
  death->SetEnabled(false);
  controller->activeType = Type::Death;
  loop.Step(0.1F);
  // Unlike the first attempt the type is accepted, because a Death camera was registered once.
  // With no camera left to pick, the idle one stays active and enabled.
  EXPECT_EQ(VirtualCameraTag::ActiveType(), Type::Death);
  EXPECT_EQ(VirtualCameraTag::GetActiveCam(), idle) << "no camera switched";
  EXPECT_TRUE(idle->myVC->enabled());
}

TEST_F(VirtualCameraSwitching, AnAcceptedTypeSwitchesOnOneOfItsCamerasAndOffThePreviousOne) {
  using Type = VirtualCameraTag::TagType;
  VirtualCameraTag* idle = Tagged("Idle", Type::Idle);
  VirtualCameraTag* blast = Tagged("Blast", Type::Explosion);
  idle->TurnOnOff(true);
  auto* controller = engine::GameObject::Create("Controller")->AddComponent<VCTestController>();
  loop.Step(0.1F);
  controller->activeType = Type::Explosion;
  loop.Step(0.1F);
  EXPECT_EQ(VirtualCameraTag::GetActiveCam(), blast);
  EXPECT_TRUE(blast->myVC->enabled());
  EXPECT_FALSE(idle->myVC->enabled());
  // After the switch the controller still names the camera it came from as current and the one it
  // went to as next.
  EXPECT_EQ(controller->CurrentActiveCam(), idle);
  EXPECT_EQ(controller->NextActiveCam(), blast);

  // Back to Idle, whose only camera is picked while another is active; then a switch whose pick is
  // the active camera itself ends with it switched off.
  controller->activeType = Type::Idle;
  loop.Step(0.1F);
  EXPECT_TRUE(idle->myVC->enabled());
  EXPECT_FALSE(blast->myVC->enabled());
  VirtualCameraTag* both = Tagged("Both", Type::Death);
  // Makes this camera active while the type is still Idle. It is the only Death camera, so the
  // switch that follows can pick nothing else.
  both->TurnOnOff(true);
  controller->activeType = Type::Death;
  loop.Step(0.1F);
  EXPECT_EQ(VirtualCameraTag::GetActiveCam(), both);
  EXPECT_FALSE(both->myVC->enabled()) << "switched on, then off as the previous active camera";
}

}  // namespace
}  // namespace vyk::quillon::debug
#endif
