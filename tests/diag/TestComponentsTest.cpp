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
