// The sequence driver's routines on the main-loop utility: runs that go on while the driver is
// hidden or disabled, the handles it keeps and drops, the stops of every routine (clear, reset
// action, destruction), the container found after the driver, skips with execution, loops that
// keep their skips, and the list editing of scene building.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SequenceTestSupport.h"
#include "platform/engine/SceneManager.h"
#include "ui/game/animation/SequenceDelay.h"

namespace vyk::quillon::testing {
namespace {

using ::testing::ElementsAre;

class SequenceDriverRoutinesTest : public SequenceFixture {
 protected:
  void SetUp() override {
    SequenceFixture::SetUp();
    driver = MakeDriver("Sequence");
    driver->OnSequenceComplete.Add(library::ActionSet<>::Action::From(this, &SequenceDriverRoutinesTest::Completed));
  }
  void Completed() { ++completions; }

  SequenceDriver* driver = nullptr;
  int completions = 0;
};

TEST_F(SequenceDriverRoutinesTest, ARunOnTheMainLoopGoesOnWhileTheDriverIsHiddenOrDisabled) {
  Frames();
  AddFrames(driver, "First", 2);
  AddFrames(driver, "Second", 2);
  driver->Play();
  driver->gameObject()->SetActive(false);
  Frames(2);
  EXPECT_THAT(log, ElementsAre("First start", "First end")) << "hidden, the run goes on";
  driver->gameObject()->SetActive(true);
  driver->SetEnabled(false);
  Frames(4);
  EXPECT_EQ(completions, 1) << "disabled, the run goes on";
  EXPECT_THAT(log, ElementsAre("First start", "First end", "Second start", "Second end"));

  // Without a container the run belongs to the driver: hiding it stops the run.
  library::GameContainer::SetDiContainer(nullptr);
  driver->SetEnabled(true);
  log.clear();
  driver->Play();
  driver->gameObject()->SetActive(false);
  driver->gameObject()->SetActive(true);
  Frames(6);
  EXPECT_THAT(log, ElementsAre("First start"));
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceDriverRoutinesTest, DisablingStopsOnlyTheRoutinesOnTheDriverItself) {
  Frames();
  AddFrames(driver, "Step", 3);
  driver->PlayWhenEnabled = true;
  driver->gameObject()->SetActive(false);
  driver->gameObject()->SetActive(true);
  driver->SetEnabled(false);
  Frames(2);
  EXPECT_TRUE(log.empty()) << "the play-on-enable routine runs on the driver and was stopped";

  driver->SetEnabled(true);
  Frames();
  EXPECT_THAT(log, ElementsAre("Step start")) << "one frame after enabling";
  driver->SetEnabled(false);
  Frames(4);
  EXPECT_THAT(log, ElementsAre("Step start", "Step end"));
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceDriverRoutinesTest, EnablingAPlayWhenEnabledDriverStopsItsRunsAndStartsAgain) {
  Frames();
  AddFrames(driver, "Long", 8);
  driver->Play();
  Frames(2);
  driver->PlayWhenEnabled = true;
  driver->gameObject()->SetActive(false);
  driver->gameObject()->SetActive(true);
  Frames();
  EXPECT_THAT(log, ElementsAre("Long start", "Long start")) << "the kept runs were stopped, the sequence restarted";
  Frames(9);
  EXPECT_THAT(log, ElementsAre("Long start", "Long start", "Long end"));
  EXPECT_EQ(completions, 1) << "the first run never completed";
}

TEST_F(SequenceDriverRoutinesTest, TheHandlesOfEndedRoutinesAreDroppedAtEachCompletion) {
  Frames();
  SequenceDelay* side = AddAction<SequenceDelay>(driver, "Side");
  side->Seconds = 2;
  side->BlockingAction = false;
  SequenceDelay* block = AddAction<SequenceDelay>(driver, "Block");
  block->Seconds = 1;
  driver->Play();
  EXPECT_EQ(driver->Routines().size(), 3u) << "the run, the side step and the blocking step";
  Frames(5);
  EXPECT_EQ(completions, 1) << "after a second, the side wait still running";
  EXPECT_TRUE(side->IsRunning());
  // The awaited step's handle is gone; the side step's stays, and the run's own until the next
  // completion drops it.
  ASSERT_EQ(driver->Routines().size(), 2u);
  EXPECT_TRUE(driver->Routines()[0].IsRunning());
  EXPECT_TRUE(driver->Routines()[1].IsDone());

  // A looping driver: its list stays short however many runs it makes.
  SequenceDriver* looping = MakeDriver("Looping");
  AddFrames(looping, "Tick", 1, false);
  AddFrames(looping, "Tock", 1);
  looping->Loop = true;
  looping->Play();
  Frames(60);
  EXPECT_LE(looping->Routines().size(), 4u);
  EXPECT_GE(log.size(), 100u);
}

TEST_F(SequenceDriverRoutinesTest, ClearingTheRoutinesStopsRunsAndActionsWherEverTheyRun) {
  Frames();
  AddFrames(driver, "Side", 6, false);
  AddFrames(driver, "Block", 6);
  int oneShot = 0;
  driver->AddCompletionCallback([&] { ++oneShot; });
  driver->Play();
  Frames(2);
  driver->ResetToBeginningAction();
  EXPECT_FALSE(driver->IsRunning());
  EXPECT_EQ(driver->GetCurrentActionIndex(), 0);
  EXPECT_EQ(oneShot, 1) << "the reset runs the one-shot callbacks";
  EXPECT_TRUE(driver->Routines().empty());
  Frames(8);
  EXPECT_THAT(log, ElementsAre("Side start", "Block start")) << "no step ended, the run never completed";
  EXPECT_EQ(completions, 0);
}

TEST_F(SequenceDriverRoutinesTest, DestroyingTheDriverStopsItsRoutinesOnTheMainLoop) {
  Frames();
  AddFrames(driver, "Side", 4, false);
  AddFrames(driver, "Block", 4);
  driver->Play();
  Frames();
  engine::DestroyImmediate(driver->gameObject());
  Frames(6);
  EXPECT_THAT(log, ElementsAre("Side start", "Block start"));

  // A driver never woken (inactive from the start) that played on the main loop.
  engine::GameObject* hidden = engine::GameObject::Create("Hidden");
  hidden->SetActive(false);
  auto* sleeper = hidden->AddComponent<SequenceDriver>();
  AddFrames(sleeper, "Dream", 3);
  sleeper->Play();
  EXPECT_TRUE(sleeper->IsRunning());
  engine::DestroyImmediate(hidden);
  Frames(5);
  EXPECT_THAT(log, ElementsAre("Side start", "Block start", "Dream start"));
}

TEST_F(SequenceDriverRoutinesTest, AnActionDestroyedDuringItsStepStopsStepping) {
  Frames();
  FramesAction* doomed = AddFrames(driver, "Doomed", 3, false);
  AddFrames(driver, "After", 5);
  driver->Play();
  engine::DestroyImmediate(doomed->gameObject());
  Frames(7);
  EXPECT_THAT(log, ElementsAre("Doomed start", "After start", "After end"));
  EXPECT_EQ(completions, 1);
  driver->RemoveInvalidEntries();
  EXPECT_EQ(driver->Sequence.size(), 1u);
}

TEST_F(SequenceDriverRoutinesTest, TheMainLoopIsFoundOnceTheContainerExists) {
  library::GameContainer::SetDiContainer(nullptr);
  EXPECT_EQ(SequenceDriver::MainLoopUtil(), nullptr);
  Frames();
  AddFrames(driver, "Step", 2);
  driver->Play();
  driver->gameObject()->SetActive(false);
  driver->gameObject()->SetActive(true);
  Frames(3);
  EXPECT_THAT(log, ElementsAre("Step start")) << "on the driver: hiding it stopped the run";

  library::GameContainer::SetDiContainer(&container);
  EXPECT_EQ(SequenceDriver::MainLoopUtil(), mainLoop);
  driver->ResetToBeginning();
  driver->Play();
  driver->gameObject()->SetActive(false);
  Frames(3);
  EXPECT_THAT(log, ElementsAre("Step start", "Step start", "Step end"));

  // Another container with a utility of its own is asked again.
  di::Container other;
  auto* otherBeat = engine::GameObject::Create("_OtherHeartbeat")->AddComponent<library::EngineHeartbeat>();
  auto otherLoop = std::make_shared<library::MainLoopUtility>(otherBeat, otherBeat, 1000);
  other.BindInstance<library::IMainLoopUtility>(otherLoop);
  library::GameContainer::SetDiContainer(&other);
  EXPECT_EQ(SequenceDriver::MainLoopUtil(), otherLoop);
  library::GameContainer::SetDiContainer(&container);
}

TEST_F(SequenceDriverRoutinesTest, SkippingWithExecutionAndSkipsThatLastAcrossLoops) {
  Frames();
  AddFrames(driver, "A", 2);
  AddFrames(driver, "B", 2);
  driver->Play();
  Frames(3);
  driver->SkipAllActionsWithExecution();
  EXPECT_THAT(log, ElementsAre("A start", "A end", "B start", "B skip with execution"))
      << "from the current step to the end";
  EXPECT_FALSE(driver->IsRunning());
  EXPECT_EQ(driver->GetCurrentActionIndex(), 2);
  Frames();
  EXPECT_EQ(completions, 1) << "the run passes the skipped step at its next step";

  log.clear();
  SequenceDriver* looping = MakeDriver("Looping");
  FramesAction* skipped = AddFrames(looping, "Skipped", 1);
  AddFrames(looping, "Kept", 1);
  looping->Loop = true;
  looping->Play();
  looping->SkipCurrentAction();
  Frames(6);
  EXPECT_TRUE(skipped->IsSkipped()) << "looping runs do not reset their steps";
  EXPECT_EQ(std::count(log.begin(), log.end(), "Skipped start"), 1);
  EXPECT_GE(std::count(log.begin(), log.end(), "Kept end"), 2);
}

TEST_F(SequenceDriverRoutinesTest, SkippingTheRunningBlockingStepLeavesItsObjectShownAndItsEndUnrun) {
  Frames();
  FramesAction* first = AddFrames(driver, "First", 4);
  AddFrames(driver, "Second", 0);
  driver->Play();
  driver->SkipCurrentAction();
  EXPECT_THAT(log, ElementsAre("First start"));
  Frames();
  EXPECT_THAT(log, ElementsAre("First start", "Second start", "Second end")) << "the run moved on in the next frame";
  Frames(5);
  EXPECT_EQ(std::count(log.begin(), log.end(), "First end"), 0) << "its end step never runs";
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceDriverRoutinesTest, PausingDuringABlockingStepHoldsTheNextOneUntilResumed) {
  Frames();
  AddFrames(driver, "First", 2);
  AddFrames(driver, "Second", 0);
  driver->Play();
  driver->TogglePaused();
  EXPECT_TRUE(driver->IsPaused());
  Frames(4);
  EXPECT_THAT(log, ElementsAre("First start", "First end")) << "the step runs to its end; the next waits";
  driver->TogglePaused();
  EXPECT_THAT(log, ElementsAre("First start", "First end"));
  Frames();
  EXPECT_THAT(log, ElementsAre("First start", "First end", "Second start", "Second end"));
}

TEST_F(SequenceDriverRoutinesTest, TheListIsEditedWhileBuildingScenes) {
  AddFrames(driver, "One", 0);
  AddFrames(driver, "Two", 0);
  AddFrames(driver, "Three", 0);
  engine::GameObject* two = driver->Sequence[1]->gameObject();
  driver->RemoveAction(7);
  driver->RemoveAction(-1);
  EXPECT_EQ(driver->GetSequence().size(), 3u) << "an index outside the list does nothing";
  driver->RemoveAction(1);
  ASSERT_EQ(driver->GetSequence().size(), 2u);
  EXPECT_TRUE(two->IsDestroyed()) << "at the end of the frame while playing";
  EXPECT_EQ(driver->GetSequence()[1]->name(), "Three");
  driver->Sequence.emplace_back();
  driver->RemoveInvalidEntries();
  EXPECT_EQ(driver->Sequence.size(), 2u);

  // A step whose driver went away is an orphan; an inactive one is left alone.
  engine::GameObject* stray = engine::GameObject::Create("Stray");
  stray->AddComponent<FramesAction>();
  engine::GameObject* sleeping = engine::GameObject::Create("Sleeping");
  sleeping->AddComponent<FramesAction>();
  sleeping->SetActive(false);
  SequenceDriver::RemoveOrphaned();
  EXPECT_TRUE(stray->IsDestroyed());
  EXPECT_FALSE(sleeping->IsDestroyed());
  EXPECT_FALSE(driver->Sequence[0]->gameObject()->IsDestroyed()) << "a step under its driver stays";

  std::vector<engine::GameObject*> objects{driver->Sequence[0]->gameObject(), driver->Sequence[1]->gameObject()};
  driver->Purge();
  EXPECT_TRUE(driver->Sequence.empty());
  EXPECT_TRUE(objects[0]->IsDestroyed() && objects[1]->IsDestroyed());
}

}  // namespace
}  // namespace vyk::quillon::testing
