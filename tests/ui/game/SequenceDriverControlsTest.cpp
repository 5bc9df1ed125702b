// The controls over a screen's root sequences: which drivers stay watched after the dependency
// clean-up (trees, cycles, derived kinds), the all-sequences pass, the closing sequence after a
// skip (at once, next frame, after a delay, never twice), and the events it raises.

#include "ui/game/animation/SequenceDriverControls.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SequenceTestSupport.h"
#include "ui/game/animation/SequencePlayOtherDriver.h"

namespace vyk::quillon::testing {
namespace {

using ::testing::ElementsAre;

// A kind derived from the play-other-driver step: the clean-up does not follow it.
class PlayOtherDriverVariant final : public engine::Cloneable<PlayOtherDriverVariant, SequencePlayOtherDriver> {};

class SequenceDriverControlsTest : public SequenceFixture {
 protected:
  void SetUp() override {
    SequenceFixture::SetUp();
    screen = engine::GameObject::Create("Screen");
    screen->SetActive(false);
    controls = screen->AddComponent<SequenceDriverControls>();
    finish = MakeDriver("Finish", screen);
    closing = AddFrames(finish, "Closing", 1);
    controls->FinishSequence = engine::Ref<SequenceDriver>(finish);
    for (const char* event : {"setup", "reset", "finished", "skipped", "ready"}) {
      engine::UIEvent<>* target = nullptr;
      const std::string name = event;
      if (name == "setup") target = &controls->OnSetup;
      if (name == "reset") target = &controls->OnReset;
      if (name == "finished") target = &controls->OnFinishedAllSequences;
      if (name == "skipped") target = &controls->OnSkippedToEndState;
      if (name == "ready") target = &controls->OnIsReadyToFinish;
      target->AddListener([this, name] { events.push_back(name); });
    }
  }
  SequenceDriver* Root(const std::string& pName, int pFrames) {
    SequenceDriver* driver = MakeDriver(pName, screen);
    AddFrames(driver, pName + "Step", pFrames);
    return driver;
  }
  template <class T = SequencePlayOtherDriver>
  void Plays(SequenceDriver* pDriver, SequenceDriver* pTarget) {
    auto* step = AddAction<T>(pDriver, "Play" + pTarget->name());
    step->TargetObject = engine::Ref<SequenceDriver>(pTarget);
  }
  std::vector<std::string> Watched() const {
    std::vector<std::string> names;
    for (const auto& entry : controls->WatchedRootSequences) names.push_back(entry.Get() ? entry->name() : "-");
    return names;
  }
  void Watch(std::vector<SequenceDriver*> pDrivers) {
    for (SequenceDriver* driver : pDrivers) controls->WatchedRootSequences.emplace_back(driver);
  }

  engine::GameObject* screen = nullptr;
  SequenceDriverControls* controls = nullptr;
  SequenceDriver* finish = nullptr;
  FramesAction* closing = nullptr;
  std::vector<std::string> events;
};

TEST_F(SequenceDriverControlsTest, OnlyRootSequencesStayWatchedAfterTheCleanUp) {
  SequenceDriver* a = Root("A", 1);
  SequenceDriver* b = Root("B", 1);
  SequenceDriver* c = Root("C", 1);
  SequenceDriver* d = Root("D", 1);
  Plays(a, c);
  Plays(b, d);
  Watch({a, b, c, d});
  screen->SetActive(true);
  EXPECT_EQ(controls->MainLoopUtil, mainLoop) << "resolved at creation";
  EXPECT_THAT(Watched(), ElementsAre("A", "B", "Finish")) << "set-up registered the closing sequence";
  EXPECT_THAT(events, ElementsAre("setup"));

  // A deeper tree, a cycle and a derived kind.
  SequenceDriver* e = Root("E", 1);
  SequenceDriver* f = Root("F", 1);
  SequenceDriver* g = Root("G", 1);
  Plays(e, f);
  Plays(f, g);
  Plays(g, e);
  SequenceDriver* h = Root("H", 1);
  SequenceDriver* i = Root("I", 1);
  Plays<PlayOtherDriverVariant>(h, i);
  controls->WatchedRootSequences.clear();
  Watch({e, g, h, i});
  screen->SetActive(false);
  screen->SetActive(true);
  EXPECT_THAT(Watched(), ElementsAre("H", "I")) << "a cycle ends; a derived step is not followed";

  controls->RegisterSequence(c);
  EXPECT_THAT(Watched(), ElementsAre("H", "I", "C"));
  controls->RegisterSequence(a);
  EXPECT_THAT(Watched(), ElementsAre("H", "I", "A")) << "each registration cleans up again";
  controls->RegisterSequence(f);
  EXPECT_THAT(Watched(), ElementsAre("H", "I", "A")) << "a driver on a cycle is played by another";
}

TEST_F(SequenceDriverControlsTest, SkippingToTheFinishSkipsTheRootsWhichSkipWhatTheyPlay) {
  SequenceDriver* a = Root("A", 4);
  SequenceDriver* b = Root("B", 4);
  Plays(a, b);
  // A plays B after its own step.
  Watch({a, b});
  screen->SetActive(true);
  EXPECT_THAT(Watched(), ElementsAre("A", "Finish"));
  a->Play();
  Frames(5);
  EXPECT_TRUE(b->IsRunning()) << "A reached its play-other step";
  controls->SkipToFinish();
  EXPECT_FALSE(a->IsRunning());
  EXPECT_FALSE(b->IsRunning()) << "A's skip of its play-other step skipped B";
  EXPECT_TRUE(finish->IsRunning()) << "no delay: the closing sequence plays at once";
  Frames(3);
  EXPECT_THAT(events, ElementsAre("setup", "finished"));
}

TEST_F(SequenceDriverControlsTest, TheDelayBeforeTheFinishWaitsOnceAndZeroMeansTheNextFrame) {
  SequenceDriver* a = Root("A", 20);
  Watch({a});
  controls->DelayBeforeFinishOnSkip = 0.5f;
  screen->SetActive(true);
  a->Play();
  controls->SkipToFinish();
  EXPECT_TRUE(controls->IsFinishDelayRunning());
  EXPECT_FALSE(finish->IsRunning());
  Frames();
  controls->SkipToFinish();  // during the wait: no second wait
  Frames();
  EXPECT_TRUE(finish->IsRunning()) << "after 0.5 s";
  EXPECT_FALSE(controls->IsFinishDelayRunning());
  Frames(4);
  EXPECT_THAT(events, ElementsAre("setup", "finished"));
  EXPECT_FALSE(finish->IsRunning());

  controls->DelayBeforeFinishOnSkip = 0;
  controls->SkipToFinish();
  EXPECT_FALSE(finish->IsRunning());
  Frames();
  EXPECT_TRUE(finish->IsRunning()) << "a delay of 0 finishes in the next frame";

  // The wait goes on while the screen is hidden: it runs on the main loop.
  Frames(3);
  controls->DelayBeforeFinishOnSkip = 0.5f;
  controls->SkipToFinish();
  screen->SetActive(false);
  Frames(2);
  EXPECT_FALSE(controls->IsFinishDelayRunning());
  EXPECT_EQ(std::count(log.begin(), log.end(), "Closing start"), 3);
}

TEST_F(SequenceDriverControlsTest, ThePassSkipsInactiveEntriesAndDropsEmptyOnes) {
  SequenceDriver* a = Root("A", 4);
  SequenceDriver* hidden = Root("Hidden", 4);
  Watch({a, hidden});
  screen->SetActive(true);
  a->Play();
  hidden->Play();
  hidden->gameObject()->SetActive(false);
  controls->WatchedRootSequences.emplace_back();
  controls->ResetAllToBeginning();
  EXPECT_FALSE(a->IsRunning());
  EXPECT_TRUE(hidden->IsRunning()) << "inactive entries are left alone";
  EXPECT_THAT(Watched(), ElementsAre("A", "Hidden", "Finish")) << "the empty entry was dropped";

  controls->ForceReset();
  EXPECT_THAT(events, ElementsAre("setup", "reset"));
  controls->StopSequence(a);
  EXPECT_TRUE(a->IsPaused());
  controls->SkipAllWithExecution();
  EXPECT_THAT(log, ::testing::Contains("Closing skip with execution")) << "the closing sequence included";
  log.clear();
  controls->ForceFinish();
  EXPECT_THAT(log, ::testing::Not(::testing::Contains("Closing skip with execution")));
  EXPECT_TRUE(finish->IsRunning());
}

TEST_F(SequenceDriverControlsTest, SkippingWithExecutionNeedsARunAndTellsTheEndState) {
  SequenceDriver* a = Root("A", 4);
  Watch({a});
  screen->SetActive(true);
  controls->SkipToFinishWithExecution();
  EXPECT_THAT(events, ElementsAre("setup")) << "nothing runs: nothing happens";
  a->Play();
  controls->SkipToFinishWithExecution();
  EXPECT_THAT(events, ElementsAre("setup", "skipped"));
  EXPECT_THAT(log, ElementsAre("AStep start", "AStep skip with execution"));
  Frames(3);
  EXPECT_FALSE(finish->IsRunning()) << "with no delay the closing sequence is not played";

  controls->DelayBeforeFinishOnSkip = 0.25f;
  a->Play();
  controls->SkipToFinishWithExecution();
  Frames();
  EXPECT_TRUE(finish->IsRunning());
}

TEST_F(SequenceDriverControlsTest, ReadyToFinishIsRaisedOnlyForTheDriverRegisteredLast) {
  SequenceDriver* a = Root("A", 0);
  SequenceDriver* b = Root("B", 0);
  screen->SetActive(true);
  EXPECT_EQ(controls->LastSequenceBeforeFinish(), finish);
  finish->Play();
  Frames(3);
  EXPECT_THAT(events, ElementsAre("setup", "finished")) << "the closing sequence is never ready to finish";
  controls->RegisterSequence(a);
  controls->RegisterSequence(b);
  a->Play();
  EXPECT_THAT(events, ElementsAre("setup", "finished"));
  b->Play();
  EXPECT_THAT(events, ElementsAre("setup", "finished", "ready"));
  controls->RegisterSequence(b);
  b->Play();
  EXPECT_THAT(events, ElementsAre("setup", "finished", "ready", "ready", "ready"))
      << "each registration adds one more watcher";
  controls->UnregisterSequence(b);
  EXPECT_FALSE(controls->IsRunning());
  b->Play();
  EXPECT_EQ(events.size(), 5u) << "an unwatched driver is not ready to finish";

  engine::DestroyImmediate(screen);
  Frames();
}

}  // namespace
}  // namespace vyk::quillon::testing
