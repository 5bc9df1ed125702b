// The developer test controls: the growing breadcrumb line of GUIDs, the SDK's test crashes, the
// endless spawning at each physics step, and the test scene.

#include <gtest/gtest.h>

#if defined(VYK_DEBUG)

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "diag/log/DebugLogTestComponent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/sdk/CrashSdk.h"

namespace vyk::library {
namespace {

class DebugLogTestComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    crash->SetReportAddress("http://127.0.0.1/crash");
    // Each body is parsed as it arrives; a body that is not JSON throws here, inside the call that
    // posted it.
    crash->SetPoster([this](const std::string&, const std::string& pBody) {
      reports.push_back(nlohmann::json::parse(pBody));
      return true;
    });
    component = engine::GameObject::Create("DebugLogTest")->AddComponent<DebugLogTestComponent>();
    component->SetCrashSdk(crash);
  }
  engine::Engine engineInstance;
  std::shared_ptr<sdk::CrashSdk> crash = std::make_shared<sdk::CrashSdk>();
  std::vector<nlohmann::json> reports;
  DebugLogTestComponent* component = nullptr;
};

TEST_F(DebugLogTestComponentTest, EachRandomLineGrowsByOneGuid) {
  // The pattern of a random version 4 GUID in lower case: the third group starts with 4, and the
  // fourth with 8, 9, a or b.
  const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  component->LogRandom();
  component->LogRandom();
  const auto& lines = crash->Breadcrumbs();
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[0].size(), 36u);
  EXPECT_TRUE(std::regex_match(lines[0], guid)) << lines[0];
  // One GUID has 36 characters, 32 digits and 4 hyphens, and the second line is two of them with
  // nothing between: 2 x 36 = 72.
  ASSERT_EQ(lines[1].size(), 72u);
  EXPECT_EQ(lines[1].substr(0, 36), lines[0]) << "the text keeps what it had";
  EXPECT_TRUE(std::regex_match(lines[1].substr(36), guid)) << lines[1];
  EXPECT_NE(lines[1].substr(36), lines[0]) << "a new GUID each call";
  EXPECT_EQ(component->s, lines[1]);
}

TEST_F(DebugLogTestComponentTest, TestCrashesGoToTheCrashSdk) {
  // Even with true the call returns and the test goes on; the argument picks the kind of report,
  // crash or nonfatal.
  component->ForceCrash(true);
  component->ForceCrash(false);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0]["kind"], "crash");
  EXPECT_EQ(reports[1]["kind"], "nonfatal");
}

TEST_F(DebugLogTestComponentTest, SpawningCopiesTheTemplateUnderItselfAtEachPhysicsStep) {
  auto* prototype = engine::GameObject::Create("Crate");
  component->toSpawn = prototype;
  engineInstance.Step(0.1f);
  EXPECT_EQ(prototype->transform()->childCount(), 0) << "nothing before the call";
  component->InfiniteWhileCrash();
  // A step of exactly fixedDeltaTime gives the physics clock one step's worth of time, so three of
  // them must give at least three copies.
  const float step = engineInstance.time().fixedDeltaTime();
  for (int i = 0; i < 3; ++i) engineInstance.Step(step);
  const int spawned = prototype->transform()->childCount();
  EXPECT_GE(spawned, 3) << "one copy per physics step";
  for (int i = 0; i < spawned; ++i) {
    const auto position = prototype->transform()->GetChild(i)->localPosition();
    // Both limits count as inside the range, on x and on y alike.
    EXPECT_GE(position.x, DebugLogTestComponent::SPAWN_MIN);
    EXPECT_LE(position.x, DebugLogTestComponent::SPAWN_MAX);
    EXPECT_GE(position.y, DebugLogTestComponent::SPAWN_MIN);
    EXPECT_LE(position.y, DebugLogTestComponent::SPAWN_MAX);
    EXPECT_EQ(position.z, 0.0f);
    // The cast drops a fraction, so 3.0 comes back equal and 3.5 would come back as 3.
    EXPECT_EQ(position.x, static_cast<float>(static_cast<int>(position.x))) << "whole numbers";
  }
  engineInstance.Step(step);
  EXPECT_GT(prototype->transform()->childCount(), spawned) << "it goes on";
  engine::Destroy(component->gameObject());
  engineInstance.Step(step);
  // Read one step after the destroy, so a copy made during that step is not taken for one made
  // after the component has gone.
  const int atEnd = prototype->transform()->childCount();
  engineInstance.Step(step);
  EXPECT_EQ(prototype->transform()->childCount(), atEnd) << "it stops with the component";
}

TEST_F(DebugLogTestComponentTest, TheTestSceneReplacesTheOpenScenes) {
  int built = 0;
  engine::SceneManager::RegisterScene(DebugLogTestComponent::TEST_SCENE, [&](engine::Scene) {
    ++built;
    engine::GameObject::Create("StartupRoot");
  });
  component->GotoTestScene();
  // The builder has run by the time GotoTestScene returns, with no frame stepped.
  EXPECT_EQ(built, 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), DebugLogTestComponent::TEST_SCENE);
  // One scene is open: what was there before has been closed rather than kept beside the new one.
  EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
}

}  // namespace
}  // namespace vyk::library

#endif  // VYK_DEBUG
