// Scene objects that follow a replay: a component made before the director exists follows its
// events once it comes to life and stops following when destroyed during play; scene events run
// at the set-up's completion and at the combat start, also for one enabled after the start.

#include <gtest/gtest.h>

#include <string>

#include "combat/replay/BattleReplayComponent.h"
#include "combat/replay/BattleReplayController.h"
#include "core/VykRandom.h"
#include "ui/game/animation/SequenceDriverCollection.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "tests/combat/BattleReportFixture.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon::testing {
namespace {

class Counting final : public BattleReplayComponent {
 public:
  int starts = 0;
  int completes = 0;
  int executed = 0;
  void OnCombatStart() override { ++starts; }
  void OnCombatComplete() override { ++completes; }
  void OnExecuteLog(const BattleReplayCombatHandler::EventHandlerWrapper*) override { ++executed; }
};

class ReplayFollowers : public ReplaySceneFixture {
 protected:
  // Starts the set-up of the sample report once the director exists.
  void AskForTheDirector() {
    report = std::dynamic_pointer_cast<const CombatReport>(Simulated("sample-raid"));
    ASSERT_TRUE(report);
    BattleReplayController::RegisterOnInstanceCreation([this] {
      BattleReplaySettings settings;
      settings.Environments = {{"Debug/Battlefield/Environments/Dunes", 1}};
      settings.TimelineKey = {CombatLogType::Death, CombatLogType::Round};
      BattleReplayController::Instance()->SetSettingsOverride(settings);
      BattleReplayController::Instance()->Setup(report, std::make_shared<library::VykRandom>(5), {}, {});
    });
  }
  bool RunUntil(const std::function<bool()>& pDone, int pFrames) {
    for (int i = 0; i < pFrames && !pDone(); ++i) harness.Frame(0.05f);
    return pDone();
  }
  std::shared_ptr<const CombatReport> report;
};

TEST_F(ReplayFollowers, AComponentFollowsTheDirectorOnceItExistsAndStopsWhenDestroyed) {
  auto* follower = engine::GameObject::Create("Follower")->AddComponent<Counting>();
  auto* leaver = engine::GameObject::Create("Leaver")->AddComponent<Counting>();
  harness.Frame(0.05f);  // both start before any director exists
  AskForTheDirector();
  ASSERT_TRUE(RunUntil([] { return BattleReplayController::Instance() && BattleReplayController::Instance()->IsSetUp(); }, 200));
  BattleReplayController* director = BattleReplayController::Instance();
  director->RequestCombatPlayExecutionStart();
  ASSERT_TRUE(RunUntil([&] { return director->HasCombatStarted(); }, 400));
  ASSERT_NE(director->Sequences()->Current(), nullptr);
  EXPECT_EQ(director->Sequences()->Current()->gameObject()->name(), "Introduction") << "played at the combat start";
  ASSERT_TRUE(RunUntil([&] { return follower->executed > 0; }, 400));
  EXPECT_EQ(follower->starts, 1);
  // The combat opens with its first round: the replay scene's key moments show its banner.
  library::Value round;
  ASSERT_TRUE(director->GetUIContext()->SearchWithKey("RoundNumber", round, false));
  EXPECT_EQ(*round.GetIf<double>(), 1.0);
  EXPECT_EQ(director->Sequences()->Current()->gameObject()->name(), "NewRoundMessage");
  const int leaverSaw = leaver->executed;
  EXPECT_GT(leaverSaw, 0);
  engine::Destroy(leaver->gameObject());
  ASSERT_TRUE(RunUntil([&] { return follower->completes > 0; }, 4000));
  EXPECT_EQ(follower->completes, 1);
  EXPECT_EQ(director->Sequences()->Current()->gameObject()->name(), "BattleComplete") << "played at the end";
  EXPECT_GT(follower->executed, leaverSaw) << "the follower saw the rest of the play";
  engine::Destroy(director->gameObject());
  harness.Frame(0.05f);
  engine::Destroy(follower->gameObject());
  harness.Frame(0.05f);  // destroyed after the director: nothing to leave, no crash
}

TEST_F(ReplayFollowers, SceneEventsRunAtTheLoadAndTheCombatStartAlsoWhenEnabledLate) {
  std::vector<std::string> early;
  auto* before = engine::GameObject::Create("Early")->AddComponent<BattleReplayEvent>();
  before->OnLoadComplete.push_back([&] { early.push_back("loaded"); });
  before->OnCombatStart.push_back([&] { early.push_back("started"); });
  AskForTheDirector();
  ASSERT_TRUE(RunUntil([&] { return !early.empty(); }, 200));
  EXPECT_EQ(early, (std::vector<std::string>{"loaded"})) << "the combat has not started";
  before->RequestCombatToPlay();
  ASSERT_TRUE(RunUntil([&] { return early.size() == 2; }, 200));
  EXPECT_EQ(early.back(), "started");

  std::vector<std::string> late;
  engine::GameObject* lateObject = engine::GameObject::Create("Late");
  lateObject->SetActive(false);  // wired in the scene before it is enabled
  auto* after = lateObject->AddComponent<BattleReplayEvent>();
  after->OnLoadComplete.push_back([&] { late.push_back("loaded"); });
  after->OnCombatStart.push_back([&] { late.push_back("started"); });
  lateObject->SetActive(true);
  EXPECT_EQ(late, (std::vector<std::string>{"loaded", "started"})) << "both at once after the start";

  // The HUD's camera is its canvas's world camera.
  BattleReplayController* director = BattleReplayController::Instance();
  EXPECT_EQ(director->GetUICamera(), nullptr) << "no canvas on the HUD";
  auto* canvas = director->GetUIContext()->gameObject()->AddComponent<engine::Canvas>();
  auto* camera = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
  canvas->SetWorldCamera(camera);
  EXPECT_EQ(director->GetUICamera(), camera);
  engine::Destroy(before->gameObject());
  engine::Destroy(BattleReplayController::Instance()->gameObject());
  harness.Frame(0.05f);
}

}  // namespace
}  // namespace vyk::quillon::testing
