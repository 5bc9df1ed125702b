// The sequence driver: runs that end at once, blocking and side-by-side steps, the pause between
// steps, play requests during a run, one-shot completion callbacks and copies of a driver.
#include "ui/game/animation/SequenceDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::testing {
namespace {

// A step that lasts a number of frames (0: ends at once) and notes its start and end.
class FramesAction final : public engine::Cloneable<FramesAction, SequenceAction> {
 public:
  int frames = 0;
  std::vector<std::string>* log = nullptr;

  engine::Routine Execution() override {
    for (int i = 0; i < frames; ++i) co_await engine::WaitForNextFrame{};
    if (log) log->push_back(name() + " end");
    OnEnd();
  }
  void OnStart() override {
    SequenceAction::OnStart();
    if (log) log->push_back(name() + " start");
  }
};

class SequenceDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = engine::GameObject::Create("Sequence");
    driver = object->AddComponent<SequenceDriver>();
  }
  FramesAction* Add(const std::string& pName, int pFrames, bool pBlocking = true) {
    engine::GameObject* step = engine::GameObject::Create(pName);
    step->transform()->SetParent(object->transform(), false);
    auto* action = step->AddComponent<FramesAction>();
    action->frames = pFrames;
    action->BlockingAction = pBlocking;
    action->log = &log;
    driver->AddAction(action);
    return action;
  }
  int completions = 0;
  void Completed() { ++completions; }
  void Subscribe() {
    driver->OnSequenceComplete.Add(library::ActionSet<>::Action::From(this, &SequenceDriverTest::Completed));
  }

  engine::Engine engine;
  engine::GameObject* object = nullptr;
  SequenceDriver* driver = nullptr;
  std::vector<std::string> log;
};

TEST_F(SequenceDriverTest, StepsThatEndAtOnceCompleteInsidePlay) {
  Add("A", 0);
  Add("B", 0);
  Add("C", 0);
  Subscribe();
  int oneShot = 0;
  driver->AddCompletionCallback([&] { ++oneShot; });
  driver->Play();
  EXPECT_FALSE(driver->IsRunning());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(oneShot, 1);
  EXPECT_EQ(driver->GetCurrentActionIndex(), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"A start", "A end", "B start", "B end", "C start", "C end"}));
  driver->Play();
  EXPECT_EQ(completions, 2) << "the set's listeners stay";
  EXPECT_EQ(oneShot, 1) << "the one-shot callback was dropped";
}

TEST_F(SequenceDriverTest, ABlockingStepIsWaitedForAndASideStepRunsAlongside) {
  engine.Step(0.1f);
  Add("Side", 4, false);
  Add("Block", 2);
  Add("Last", 0);
  Subscribe();
  driver->Play();
  EXPECT_TRUE(driver->IsRunning());
  EXPECT_EQ(log, (std::vector<std::string>{"Side start", "Block start"}));
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(completions, 0) << "the blocking step ended this frame; the run moves on at its next step";
  engine.Step(0.1f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(driver->IsRunning());
  EXPECT_EQ(log, (std::vector<std::string>{"Side start", "Block start", "Block end", "Last start", "Last end"}))
      << "the side step still runs";
  engine.Step(0.1f);
  EXPECT_EQ(log.back(), "Side end");
}

TEST_F(SequenceDriverTest, PlayDuringARunAndThePauseBetweenSteps) {
  engine.Step(0.1f);
  FramesAction* first = Add("First", 1);
  Add("Second", 0);
  Subscribe();
  driver->Play();
  driver->Play();
  EXPECT_EQ(log, (std::vector<std::string>{"First start"})) << "no override: the second play does nothing";
  driver->SetPaused(true);
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_FALSE(first->IsRunning());
  EXPECT_EQ(log, (std::vector<std::string>{"First start", "First end"})) << "held after the step";
  driver->SetPaused(false);
  engine.Step(0.1f);
  EXPECT_EQ(log.back(), "Second end");
  EXPECT_EQ(completions, 1);

  log.clear();
  driver->AllowOverride = true;
  driver->Play();
  driver->Play();
  EXPECT_EQ(log, (std::vector<std::string>{"First start", "First start"})) << "with override two runs proceed";
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(completions, 3) << "each run completes";
}

TEST_F(SequenceDriverTest, ResetAndSkipRunPendingCallbacksOnce) {
  engine.Step(0.1f);
  Add("Wait", 5);
  Subscribe();
  int oneShot = 0;
  driver->AddCompletionCallback([&] { ++oneShot; });
  driver->ResetToBeginning();
  EXPECT_EQ(oneShot, 1) << "runs at the reset";
  driver->Play();
  for (int i = 0; i < 7; ++i) engine.Step(0.1f);
  EXPECT_EQ(oneShot, 1) << "and not again at the completion";
  EXPECT_EQ(completions, 1);

  driver->AddCompletionCallback([&] { ++oneShot; });
  driver->Play();
  driver->SkipAllActions();
  EXPECT_EQ(oneShot, 2) << "a skip of all runs the one-shot callbacks at once";
  EXPECT_FALSE(driver->IsRunning());
  EXPECT_EQ(completions, 1) << "the run itself completes at its next step";
  engine.Step(0.1f);
  EXPECT_EQ(completions, 2);
}

TEST_F(SequenceDriverTest, ACopyDrivesItsOwnStepsAndALoopNeverSpinsInOneStep) {
  Add("One", 0);
  Add("Two", 0);
  object->SetActive(false);
  engine::GameObject* copy = engine::Instantiate(object);
  copy->SetActive(true);
  auto* copied = copy->GetComponent<SequenceDriver>();
  ASSERT_EQ(copied->Sequence.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(copied->Sequence[i]->gameObject()->transform()->parent(), copy->transform()) << "its own child";
  }

  copied->Loop = true;
  int runs = 0;
  copied->AddCompletionCallback([&] { ++runs; });
  copied->Play();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(copied->IsRunning());
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_GE(log.size(), 8u) << "looped again in later frames";
}

}  // namespace
}  // namespace vyk::quillon::testing
