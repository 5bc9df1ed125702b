// Scene objects that follow a replay: a component made before the director exists follows its
// events once it comes to life and stops following when destroyed during play; scene events run
// at the set-up's completion and at the combat start, also for one enabled after the start.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/replay/BattleReplayComponent.h"
#include "combat/replay/BattleReplayController.h"
#include "core/VykRandom.h"
#include "ui/game/animation/SequenceDriverCollection.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Resources.h"
#include "platform/tween/TweenScale.h"
#include "ui/game/animation/SequenceDriver.h"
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
  // At the combat start every fighter's world entity plays its "OnStart": its flare goes up.
  const auto flaresUp = [director] {
    int up = 0;
    for (const BattlefieldEntity* entity : director->Battlefield()->GetEntities()) {
      engine::Transform* flare = entity != nullptr ? entity->transform()->Find(BattlefieldEntity::START_FLARE) : nullptr;
      if (flare != nullptr && flare->gameObject()->activeSelf()) ++up;
    }
    return up;
  };
  bool flared = false;
  ASSERT_TRUE(RunUntil([&] {
    flared = flared || flaresUp() > 0;
    return director->HasCombatStarted();
  }, 400));
  EXPECT_TRUE(flared || RunUntil([&] { return flaresUp() > 0; }, 5)) << "the fighters' start flares";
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
  // The end of the battle moved the result banner's animator; the fight banner has gone.
  engine::Transform* result = director->transform()->Find(BattleReplayController::RESULT_BANNER);
  ASSERT_NE(result, nullptr);
  auto* animator = result->gameObject()->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->currentState(), BattleReplayController::RESULT_SHOWN);
  EXPECT_EQ(animator->GetBool(BattleReplayController::RESULT_FLAG), std::optional<bool>(true));
  EXPECT_FALSE(director->transform()->Find(BattleReplayController::FIGHT_BANNER)->gameObject()->activeSelf());
  EXPECT_EQ(flaresUp(), 0) << "the start flares are down again";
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

// The replay scene's named sequences, played as the director plays them: the introduction shows
// the fight banner, grows it in, holds it and hides it; the round's sequence plays the round
// banner's own sequence (shown while its slide clip plays) and ends with it; a dialogue starts its
// bubble's sequence and ends at once, the bubble staying up for its hold.
TEST_F(ReplayFollowers, TheNamedSequencesShowAndHideTheirBannersStepByStep) {
  BattleReplayController* director = LoadReplay();
  ASSERT_NE(director, nullptr);
  SequenceDriverCollection* sequences = director->Sequences();
  ASSERT_NE(sequences, nullptr);
  const auto part = [director](const char* pName) {
    engine::Transform* found = director->transform()->Find(pName);
    return found != nullptr ? found->gameObject() : nullptr;
  };
  const auto run = [this](float pSeconds) {
    for (float t = 0; t < pSeconds; t += 0.05f) harness.Frame(0.05f);
  };
  engine::GameObject* fight = part(BattleReplayController::FIGHT_BANNER);
  ASSERT_NE(fight, nullptr);
  EXPECT_FALSE(fight->activeSelf()) << "hidden until the combat starts";
  SequenceDriver* introduction = sequences->PlaySequence("Introduction", false);
  ASSERT_NE(introduction, nullptr);
  EXPECT_TRUE(fight->activeSelf()) << "shown at once";
  auto* grow = fight->GetComponent<tween::TweenScale>();
  ASSERT_NE(grow, nullptr);
  EXPECT_TRUE(grow->isPlaying()) << "the banner grows in";
  run(BattleReplayController::FIGHT_BANNER_GROW + 0.1f);
  EXPECT_FLOAT_EQ(grow->progress(), 1.0f);
  EXPECT_TRUE(fight->activeSelf()) << "held";
  EXPECT_TRUE(introduction->IsRunning());
  run(BattleReplayController::BANNER_HOLD + 0.1f);
  EXPECT_FALSE(fight->activeSelf()) << "hidden after its hold";
  EXPECT_FALSE(introduction->IsRunning());

  engine::GameObject* round = part(BattleReplayController::ROUND_BANNER);
  ASSERT_NE(round, nullptr);
  SequenceDriver* message = sequences->PlaySequence("NewRoundMessage", false);
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(round->activeSelf());
  auto* slide = round->GetComponent<engine::Animation>();
  ASSERT_NE(slide, nullptr);
  EXPECT_TRUE(slide->IsPlaying(BattleReplayController::ROUND_BANNER_SLIDE));
  run(BattleReplayController::ROUND_BANNER_SLIDE_LENGTH * 0.5f);
  EXPECT_TRUE(message->IsRunning()) << "the round's sequence waits for the banner's";
  run(BattleReplayController::ROUND_BANNER_SLIDE_LENGTH);
  EXPECT_FALSE(round->activeSelf());
  EXPECT_FALSE(message->IsRunning());

  engine::GameObject* bubble = part(BattleReplayController::RIGHT_BUBBLE);
  ASSERT_NE(bubble, nullptr);
  SequenceDriver* dialogue = sequences->PlaySequence("RightDialogue", false);
  ASSERT_NE(dialogue, nullptr);
  EXPECT_FALSE(dialogue->IsRunning()) << "the dialogue does not wait for its bubble";
  EXPECT_TRUE(bubble->activeSelf());
  run(BattleReplayController::BUBBLE_HOLD + 0.1f);
  EXPECT_FALSE(bubble->activeSelf());
}

}  // namespace
}  // namespace vyk::quillon::testing
