// What an environment looks like: its lighting rig (global shader values, the post-effect setting
// it carries, replaced on a second set-up, bad rigs failing the set-up naming them), the camera
// states a tile names, and the sequence a tile plays when the main follower reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "combat/battlefield/BasicPath.h"
#include "combat/battlefield/BattlefieldEnvironmentController.h"
#include "combat/battlefield/BattlefieldEnvironmentTile.h"
#include "combat/battlefield/BattlefieldTileTemplate.h"
#include "combat/battlefield/EnvironmentFXSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Transform.h"
#include "ui/game/animation/SequenceDriver.h"

namespace vyk::quillon::testing {
namespace {

using engine::Color;
using engine::Shader;

// Every test writes its data as JSON into a folder of its own and lets a real controller load it
// from there. The resource folder and the global shader values are shared by the whole process, so
// both are reset after each test.
class EnvironmentLook : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's files. Within
    // one process the folder is deleted after each test.
    folder = std::filesystem::temp_directory_path() / ("vyk-look-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Tiles");
    Write("Tiles/Start", R"({"paths": [{"tags": ["Main"], "waypoints": [[0,0,0],[0,0,10]]}],
                             "cameraStates": ["Front", "Side"]})");
    Write("Tiles/Plain", R"({"paths": [{"tags": ["Main"], "waypoints": [[0,0,0],[0,0,10]]}]})");
    // The first roll gives Start and Plain, later rolls give Plain alone because Start may be used
    // once. With three tiles prespawned the road is Start, Plain, Plain, which the tests rely on
    // when they pick tiles by index.
    Write("Order", R"({"nodes": [{"tilePath": "Tiles/Start", "invokeLimit": 1, "tags": ["start"]}, {"tilePath": "Tiles/Plain"}]})");
    // Sky has three numbers and ambient four, which covers both accepted colour forms. The postFX
    // part sets a few members and leaves the others to their defaults.
    Write("Night", R"({"sky": [0.1, 0.1, 0.2], "ambient": [0.2, 0.2, 0.3, 0.5],
                       "sun": {"direction": [0, -1, 1], "color": [0.5, 0.5, 1], "intensity": 0.25},
                       "fog": {"enabled": true, "color": [0.1, 0.2, 0.3], "density": 0.5},
                       "postFX": {"day": false, "rain_brightness": 0.75, "dustLevel": 0.125}})");
    // The density is given although fog is off, so a set-up that ignored the flag would publish
    // 0.5 instead of 0.
    Write("Clear", R"({"fog": {"enabled": false, "density": 0.5}})");
    engine::Resources::SetFolder(folder.string());
    // Values left by an earlier test could otherwise satisfy a check that this set-up failed to
    // fulfil.
    Shader::ClearGlobals();
    controller = engine::GameObject::Create("Environment")->AddComponent<BattlefieldEnvironmentController>();
    controller->PrespawnCount = 3;
  }
  void TearDown() override {
    engine::Resources::SetFolder("");
    std::filesystem::remove_all(folder);
    Shader::ClearGlobals();
  }
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before anything loads it.
  void Write(const std::string& pName, const std::string& pText) { std::ofstream(folder / (pName + ".json")) << pText; }
  // Writes an environment that names the given rig, runs the set-up and returns the text of the
  // exception, or an empty string if none was thrown. The name is put into the JSON as it stands,
  // so it must need no escaping.
  std::string RunSetup(const std::string& pRig) {
    Write("Env", R"({"TileOrderSpawningData": "Order", "EnvironmentFX": ")" + pRig + "\"}");
    std::string failure;
    try {
      engine::Routine routine = controller->Setup(nullptr, BattlefieldEnvironmentSettings::Load("Env"));
      // Setup is a routine that advances one step at a time. The bound of 100 steps keeps a set-up
      // that does not finish from hanging the test.
      for (int i = 0; i < 100 && !routine.IsDone(); ++i) routine.Step();
    } catch (const std::exception& error) {
      failure = error.what();
    }
    return failure;
  }

  engine::Engine engine;
  std::filesystem::path folder;
  BattlefieldEnvironmentController* controller = nullptr;
};

TEST_F(EnvironmentLook, TheRigLightsTheSceneAndCarriesThePostEffectSetting) {
  ASSERT_EQ(RunSetup("Night"), "");
  EnvironmentFXSettings* rig = controller->GetEnvironmentFX();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->transform()->parent(), controller->transform()) << "the rig is the controller's child";
  // A colour with three numbers gets an alpha of 1; ambient below brings its own 0.5.
  EXPECT_EQ(Shader::GetGlobalColor("_SkyColor"), (Color{0.1f, 0.1f, 0.2f, 1}));
  EXPECT_EQ(Shader::GetGlobalColor("_AmbientColor"), (Color{0.2f, 0.2f, 0.3f, 0.5f}));
  EXPECT_EQ(Shader::GetGlobalColor("_SunColor"), (Color{0.5f, 0.5f, 1, 1}));
  // The direction is passed on without being normalised, and the sun's intensity of 0.25 travels
  // as the fourth component.
  EXPECT_EQ(Shader::GetGlobalVector("_SunDirection"), engine::Vector4(0, -1, 1, 0.25f));
  EXPECT_EQ(Shader::GetGlobalColor("_FogColor"), (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(Shader::GetGlobalFloat("_FogDensity"), 0.5f);
  auto* setting = rig->GetComponent<BattleReplayPostFXSetting>();
  ASSERT_NE(setting, nullptr);
  EXPECT_FALSE(setting->day);
  EXPECT_EQ(setting->rain_brightness, 0.75f);
  EXPECT_EQ(setting->dustLevel, 0.125f);
  EXPECT_EQ(setting->contrast, 1.0f) << "members the rig leaves out keep their defaults";
  EXPECT_EQ(setting->dustCloudColor, (Color{0.42f, 0.38f, 0.28f, 0.09f}));

  // A second set-up on the same controller replaces the rig; a rig without "postFX" has no setting.
  engine::Ref<engine::GameObject> first(rig->gameObject());
  ASSERT_EQ(RunSetup("Clear"), "");
  engine.Step(0.02f);
  // The check goes through a reference that turns null once its object is destroyed. The raw rig
  // pointer from the first set-up must not be used any more.
  EXPECT_EQ(first.Get(), nullptr) << "the earlier rig is gone";
  ASSERT_NE(controller->GetEnvironmentFX(), nullptr);
  EXPECT_EQ(controller->GetEnvironmentFX()->GetComponent<BattleReplayPostFXSetting>(), nullptr);
  // The first rig published 0.5 and this one also names 0.5, so the zero can come from nothing but
  // the disabled flag.
  EXPECT_EQ(Shader::GetGlobalFloat("_FogDensity"), 0.0f) << "fog switched off";
  controller->Purge();
  EXPECT_EQ(controller->GetEnvironmentFX(), nullptr);
}

// All six rigs go through the same controller, one after another, so a failed set-up must also
// leave it able to start the next.
TEST_F(EnvironmentLook, BadRigsFailTheSetUpNamingThem) {
  Write("NotAnObject", "[1, 2]");
  Write("BadColour", R"({"sky": [1, "red", 0]})");
  // Two numbers are too few for a colour, which takes three or four.
  Write("ShortColour", R"({"fog": {"color": [1, 0]}})");
  Write("BadFlag", R"({"postFX": {"day": "yes"}})");
  Write("BadSun", R"({"sun": {"direction": [0, 1]}})");
  struct Case {
    const char* rig;
    const char* named;
  };
  for (const Case c : {Case{"Missing", "no lighting rig Missing"}, Case{"NotAnObject", "NotAnObject: not a JSON object"},
                       Case{"BadColour", "sky is not a colour"}, Case{"ShortColour", "color is not a colour"},
                       Case{"BadFlag", "day is not a flag"}, Case{"BadSun", "direction is not three numbers"}}) {
    const std::string failure = RunSetup(c.rig);
    // A part of the message is enough to match; the full text is printed if it is not found.
    EXPECT_NE(failure.find(c.named), std::string::npos) << c.rig << ": " << failure;
  }
}

TEST_F(EnvironmentLook, TilesCarryTheirCameraStatesAndPlayTheirFocusSequence) {
  ASSERT_EQ(RunSetup("Clear"), "");
  BattlefieldEnvironmentTile* first = controller->GetFirstInstance();
  ASSERT_NE(first, nullptr);
  StatefulObject* states = first->CameraStates.Get();
  ASSERT_NE(states, nullptr);
  ASSERT_EQ(states->StateCount(), 2u);
  EXPECT_EQ(states->CurrentStateName(), "Front") << "the first named state is the default";
  EXPECT_TRUE(states->SetState("Side", true));
  // Changing state switches the object of the old state off and that of the new one on, so one of
  // the two is active at a time.
  EXPECT_FALSE(states->StateEntries()[0].StateObject->activeSelf());
  EXPECT_TRUE(states->StateEntries()[1].StateObject->activeSelf());
  // Index 1 is the first Plain tile, as the order puts Start in front.
  BattlefieldEnvironmentTile* plain = controller->GetTileInstances()[1];
  EXPECT_EQ(plain->CameraStates.Get(), nullptr) << "a tile naming no state has none";

  // The focus sequence plays only for a listened focus.
  auto* sequence = engine::GameObject::Create("Focus")->AddComponent<SequenceDriver>();
  int completed = 0;
  // The callback counts completions. As long as OnFocusTile has no listener, the attach below must
  // not start the sequence.
  sequence->AddCompletionCallback([&] { ++completed; });
  plain->PlayOnTileFocus = sequence;
  controller->HandleMainPathFollowerAttachToTile(plain);
  EXPECT_EQ(completed, 0) << "nobody listens to the focus: no sequence";
  int focused = 0;
  controller->OnFocusTile += library::Delegate<void(BattlefieldEnvironmentTile*, int)>([&](BattlefieldEnvironmentTile*, int) { ++focused; });
  // The callback is added a second time, so one play may count once or twice depending on whether
  // the first is still held. That is why the check asks for at least one.
  sequence->AddCompletionCallback([&] { ++completed; });
  controller->HandleMainPathFollowerAttachToTile(plain);
  EXPECT_EQ(focused, 1);
  EXPECT_GE(completed, 1) << "an empty sequence completes inside the play that started it";

  // An empty name, a number in place of a name and a plain string in place of a list are refused
  // while the template is parsed, before a tile is built.
  EXPECT_THROW(BattlefieldTileTemplate::FromJson(R"({"cameraStates": [""]})", "T"), BattlefieldEnvironmentError);
  EXPECT_THROW(BattlefieldTileTemplate::FromJson(R"({"cameraStates": [3]})", "T"), BattlefieldEnvironmentError);
  EXPECT_THROW(BattlefieldTileTemplate::FromJson(R"({"cameraStates": "Front"})", "T"), BattlefieldEnvironmentError);
}

TEST_F(EnvironmentLook, EditingAidsRealignTheChainAndTakeInChildTiles) {
  ASSERT_EQ(RunSetup("Clear"), "");
  // Checks neighbours in two ways: the main path of one tile must end where the next begins,
  // within 0.001, and both must link to each other. A chain of one tile or none counts as joined.
  auto joined = [&] {
    const auto& chain = controller->GetTileInstances();
    for (size_t i = 1; i < chain.size(); ++i) {
      const engine::Vector3 end = chain[i - 1]->GetMainPath()->GetEndWaypoint()->position();
      const engine::Vector3 start = chain[i]->GetMainPath()->GetStartWaypoint()->position();
      if (engine::Vector3::Distance(end, start) > 1e-3f) return false;
      if (chain[i]->GetPrevious() != chain[i - 1] || chain[i - 1]->GetNext() != chain[i]) return false;
    }
    return true;
  };
  ASSERT_TRUE(joined());
  // Moving the middle tile breaks the joints on both of its sides while the links stay intact, so
  // the next check fails on distance alone.
  controller->GetTileInstances()[1]->transform()->SetPosition(engine::Vector3(40, 0, -7));
  EXPECT_FALSE(joined());
  controller->RealignTileInstances();
  EXPECT_TRUE(joined()) << "laid out again from the first tile";
  EXPECT_EQ(controller->GetTileInstances().size(), 3u);

  const std::optional<BattlefieldTileTemplate> plain = BattlefieldTileTemplate::Load("Tiles/Plain");
  ASSERT_TRUE(plain);
  BattlefieldEnvironmentTile* extra = plain->Instantiate(controller->transform(), true);
  // The extra tile is a child of the controller but not yet in the chain. Placed far from the
  // road, it can pass the later check only if it is moved into line.
  extra->transform()->SetPosition(engine::Vector3(-50, 0, 3));
  const size_t before = controller->GetTileInstances().size();
  controller->PrecacheInstancesWithChildren();
  const auto& chain = controller->GetTileInstances();
  EXPECT_GT(chain.size(), before);
  EXPECT_NE(std::find(chain.begin(), chain.end(), extra), chain.end()) << "the child tile joined the chain";
  EXPECT_TRUE(joined());
  // The size is copied because chain refers to the controller's live list and would change along
  // with it.
  const size_t after = chain.size();
  controller->PrecacheInstancesWithChildren();
  EXPECT_EQ(controller->GetTileInstances().size(), after) << "tiles already in the chain are not added twice";
}

}  // namespace
}  // namespace vyk::quillon::testing
