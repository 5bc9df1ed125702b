// The members of the sequence action family on hand-driven frames: waits, functions, shown and
// hidden objects, animations and animator values, other drivers (also one that leads back to
// its own), tweens and tween groups with their skips and resets, display names and debug lines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SequenceTestSupport.h"
#include "log/Debug.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "ui/game/animation/SequenceAnimatorState.h"
#include "ui/game/animation/SequenceAnimatorVariables.h"
#include "ui/game/animation/SequenceDelay.h"
#include "ui/game/animation/SequenceExecuteFunction.h"
#include "ui/game/animation/SequencePlayAnimation.h"
#include "ui/game/animation/SequencePlayOtherDriver.h"
#include "ui/game/animation/SequencePlayTween.h"
#include "ui/game/animation/SequenceSceneObjectActive.h"

namespace vyk::quillon::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Plays sequence actions through a driver and counts the frames until it is idle. Time moves only
// when a test calls Frames, with 0.25 s per frame, so durations turn into exact counts. Play runs
// steps at once as far as it can, and steps that need no time end inside that call. A waiting step
// is noticed by the run one frame after it ends, which is why many expected counts are one higher
// than the wait itself. Tests of skips and resets call the action directly or go through the
// driver, and the tween tests extend the fixture with a group and a single tween.
class SequenceActionsTest : public SequenceFixture {
 protected:
  void SetUp() override {
    SequenceFixture::SetUp();
    driver = MakeDriver("Sequence");
    Frames();
  }
  // Frames until the driver stops running (at most pLimit); the number of frames stepped.
  int FramesUntilIdle(int pLimit = 40) {
    // An idle driver gives 0 without stepping a frame. A driver that never ends gives pLimit, 40
    // frames or 10 s by default, so a stuck action fails a comparison instead of hanging the test.
    int frames = 0;
    while (driver->IsRunning() && frames < pLimit) {
      Frames();
      ++frames;
    }
    return frames;
  }

  SequenceDriver* driver = nullptr;
};

TEST_F(SequenceActionsTest, ADelayWaitsItsSecondsThenItsFramesAndARandomOneOnlyWithDifferentBounds) {
  // An expectedFrames of -1 marks the random case, which is checked against a range instead of one
  // number.
  struct Case {
    const char* name;
    float seconds;
    int frames;
    bool random;
    float min;
    float max;
    int expectedFrames;  // until the driver is idle, in frames of 0.25 s
  };
  // Half a second takes 2 frames; with 2 more to wait and 1 for the run to notice, the count is 5.
  // Equal bounds of 2 are ignored in favour of Seconds: 2 frames and 1 more give 3. With nothing
  // to wait, the driver is idle again when Play returns.
  const std::vector<Case> cases = {
      {"nothing to wait", 0, 0, false, 1, 1, 0},
      {"half a second, then two frames", 0.5f, 2, false, 1, 1, 5},
      {"equal random bounds wait Seconds", 0.5f, 0, true, 2, 2, 3},
      {"random between 1 and 1.5", 0.25f, 0, true, 1, 1.5f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Actions stay in the driver after a run, so without the purge the delays of earlier cases
    // would add to the count.
    driver->Purge();
    Frames();
    auto* delay = AddAction<SequenceDelay>(driver, "Delay");
    delay->Seconds = c.seconds;
    delay->Frames = c.frames;
    delay->UseRandom = c.random;
    delay->MinRandomSeconds = c.min;
    delay->MaxRandomSeconds = c.max;
    driver->Play();
    const int frames = FramesUntilIdle();
    if (c.expectedFrames >= 0) {
      EXPECT_EQ(frames, c.expectedFrames);
    } else {
      // 1 to 1.5 s: resumed in frame 4 to 6, the run seeing it one frame later.
      EXPECT_GE(frames, 5);
      EXPECT_LE(frames, 7);
    }
    // The estimate depends on UseRandom alone and leaves out the frames to wait. The case with
    // equal bounds reports 2 although it waits 0.5 s.
    EXPECT_EQ(delay->GetTimeNeeded(), c.random ? c.max : c.seconds);
  }
  auto* named = AddAction<SequenceDelay>(driver, "Named");
  named->Seconds = 1.5f;
  // The name is built from the current Seconds as long as DisplayName is empty; a name that is set
  // replaces it completely.
  EXPECT_EQ(named->GetDisplayName(), "Wait 1.5s");
  named->DisplayName = "Pause";
  EXPECT_EQ(named->GetDisplayName(), "Pause");
}

TEST_F(SequenceActionsTest, AFunctionIsRaisedByARunOrASkipWithExecutionButNotByASkip) {
  auto* function = AddAction<SequenceExecuteFunction>(driver, "Function");
  int raised = 0;
  function->function.AddListener([&] { ++raised; });
  driver->Play();
  // The listener has already run when Play returns; no frame is needed.
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(driver->IsRunning());

  // The run above has completed the action, so it is reset before it is skipped.
  function->OnReset();
  function->Skip();
  driver->Loop = true;  // a looping run keeps the skip
  driver->Play();
  EXPECT_EQ(raised, 1) << "skipped before it ran: never raised";
  driver->Loop = false;
  function->OnReset();
  // No play follows: this call raises the function itself, and the action still counts as skipped
  // afterwards.
  function->SkipWithExecution();
  EXPECT_EQ(raised, 2);
  EXPECT_TRUE(function->IsSkipped());
}

TEST_F(SequenceActionsTest, ASceneObjectStepShowsOnARunHidesOnAResetAndTheSkipsFollowTheirRules) {
  engine::GameObject* panel = engine::GameObject::Create("Panel");
  auto* show = AddAction<SequenceSceneObjectActive>(driver, "Show");
  show->TargetObject = engine::Ref<engine::GameObject>(panel);
  EXPECT_EQ(show->GetDisplayName(), "Set [Panel] [Active]");
  // The opposite state is the starting point of the step. For a step that shows its target, a
  // reset hides it, so that the next run has something to reveal.
  show->OnReset();
  EXPECT_FALSE(panel->activeSelf()) << "a reset sets the opposite state";
  driver->Play();
  EXPECT_TRUE(panel->activeSelf());
  show->OnReset();
  show->Skip();
  EXPECT_FALSE(panel->activeSelf()) << "a skip leaves it as it is";
  // The action is already skipped at this point, and the end state is applied all the same.
  show->SkipWithExecution();
  EXPECT_TRUE(panel->activeSelf()) << "a skip with execution applies the end state";

  show->Active = false;
  EXPECT_EQ(show->GetDisplayName(), "Set [Panel] [Inactive]");
  // An empty target has to be accepted by both the name, which leaves its brackets empty, and the
  // run.
  show->TargetObject = {};
  EXPECT_EQ(show->GetDisplayName(), "Set [] [Inactive]");
  driver->Play();
  EXPECT_FALSE(driver->IsRunning()) << "without a target it ends at once";
}

TEST_F(SequenceActionsTest, AnAnimationWaitsItsClipAndAnUnknownClipEndsAtOnce) {
  engine::GameObject* hero = engine::GameObject::Create("Hero");
  auto* player = hero->AddComponent<engine::Animation>();
  // The clip lasts 0.75 s, which is three frames of waiting. The name passed to AddClip is the one
  // that animationName has to match.
  player->AddClip(std::make_shared<engine::AnimationClip>(engine::AnimationClip{"Wave", 0.75f, false}), "Wave");
  auto* wave = AddAction<SequencePlayAnimation>(driver, "Wave");
  wave->animationComponent = engine::Ref<engine::Animation>(player);
  wave->animationName = "Wave";
  EXPECT_EQ(wave->GetTimeNeeded(), 0.75f);
  EXPECT_EQ(wave->GetDisplayName(), "Play [Wave] on [Hero]");
  driver->Play();
  EXPECT_EQ(player->playingClip(), "Wave");
  EXPECT_EQ(FramesUntilIdle(), 4) << "three frames of waiting, then the run moves on";

  // An unknown clip needs no time, so the estimate agrees with the step that ends inside Play.
  wave->animationName = "Dance";
  EXPECT_EQ(wave->GetTimeNeeded(), 0);
  driver->Play();
  EXPECT_FALSE(driver->IsRunning()) << "a clip the player lacks ends at once";
  wave->animationComponent = {};
  EXPECT_EQ(wave->GetDisplayName(), "Play [Dance] on []");
  driver->Play();
  EXPECT_FALSE(driver->IsRunning());
}

TEST_F(SequenceActionsTest, AnimatorStepsPlayAStateAndSetTheirParameterKind) {
  auto* animator = engine::GameObject::Create("Rig")->AddComponent<engine::Animator>();
  animator->AddState("Attack");
  auto* state = AddAction<SequenceAnimatorState>(driver, "State");
  state->animator = engine::Ref<engine::Animator>(animator);
  state->stateName = "Attack";
  using Type = SequenceAnimatorVariables::VariableType;
  // The cast makes a value outside the three kinds. Values of all kinds are filled in on every
  // action, so the checks below prove that variableType alone picks the one that is sent.
  for (Type type : {Type::Int, Type::Float, Type::Bool, static_cast<Type>(7)}) {
    auto* variable = AddAction<SequenceAnimatorVariables>(driver, "Variable");
    variable->animator = engine::Ref<engine::Animator>(animator);
    variable->variableName = "Power";
    variable->variableType = type;
    variable->intValue = 3;
    variable->floatValue = 0.5f;
    variable->boolValue = true;
  }
  driver->Play();
  EXPECT_FALSE(driver->IsRunning());
  EXPECT_EQ(animator->currentState(), "Attack");
  // The sets are recorded in the order in which the actions were added: integer, float, boolean. A
  // fatal check guards the indexes that follow.
  ASSERT_EQ(animator->parameterSets().size(), 3u) << "an unknown type sets nothing";
  EXPECT_EQ(animator->parameterSets()[0].type, engine::Animator::ParameterType::Int);
  EXPECT_EQ(animator->parameterSets()[0].intValue, 3);
  EXPECT_EQ(animator->parameterSets()[1].floatValue, 0.5f);
  EXPECT_TRUE(animator->parameterSets()[2].boolValue);

  state->animator = {};
  driver->Play();
  EXPECT_FALSE(driver->IsRunning()) << "without an animator the steps end at once";
}

TEST_F(SequenceActionsTest, PlayingAnotherDriverEndsWithItAndItsSkipsAndResetReachIt) {
  SequenceDriver* other = MakeDriver("Other");
  // An inner action of two frames keeps the other driver running after Play returns, so the outer
  // step really has to wait for it.
  FramesAction* inner = AddFrames(other, "Inner", 2);
  auto* play = AddAction<SequencePlayOtherDriver>(driver, "Play");
  play->TargetObject = engine::Ref<SequenceDriver>(other);
  EXPECT_EQ(play->GetTargetSequence(), other);
  driver->Play();
  EXPECT_TRUE(other->IsRunning());
  EXPECT_EQ(FramesUntilIdle(), 5) << "the other's two frames and its completion, this step's end, this run's";
  EXPECT_THAT(log, ElementsAre("Inner start", "Inner end"));

  inner->frames = 0;
  driver->Play();
  EXPECT_FALSE(driver->IsRunning()) << "a target that ends inside its play ends this step in the same step";

  // Five frames leave the inner action unfinished when the skip arrives, so there is still
  // something to stop in both drivers.
  inner->frames = 5;
  driver->Play();
  driver->SkipAllActions();
  EXPECT_TRUE(inner->IsSkipped()) << "the skip reaches the other driver";
  EXPECT_FALSE(other->IsRunning());
  play->OnReset();
  EXPECT_FALSE(inner->IsSkipped()) << "the reset resets the other driver";
  // Earlier plays and skips have written to the shared log, and only the entry of the next call is
  // compared.
  log.clear();
  play->SkipWithExecution();
  EXPECT_THAT(log, ElementsAre("Inner skip with execution"));
}

TEST_F(SequenceActionsTest, ADriverThatPlaysItselfAgainLogsOnceAndPlaysNothing) {
  std::vector<std::string> errors;
  // The sink is shared by the program and this one refers to a local vector, so the old sink must
  // be put back before the vector goes out of scope.
  const Debug::Sink old = Debug::SetSink([&](LogLevel pLevel, std::string_view, std::string_view pText) {
    if (pLevel == LogLevel::Error) errors.emplace_back(pText);
  });
  FramesAction* before = AddFrames(driver, "Before", 0);
  auto* self = AddAction<SequencePlayOtherDriver>(driver, "Self");
  self->TargetObject = engine::Ref<SequenceDriver>(driver);
  EXPECT_TRUE(self->LeadsBackToItself());
  // The loop is refused within the step, so the driver still finishes. Two plays, a skip and a
  // reset meet the same loop, yet one error is logged, because a step reports it only once.
  driver->Play();
  EXPECT_FALSE(driver->IsRunning());
  driver->Play();
  driver->SkipAllActions();
  self->OnReset();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Before start"), 2) << "one run per play, no replay from inside";
  EXPECT_EQ(errors.size(), 1u);

  // A chain back: Third plays Second, Second plays Third.
  SequenceDriver* second = MakeDriver("Second");
  SequenceDriver* third = MakeDriver("Third");
  auto* back = AddAction<SequencePlayOtherDriver>(second, "Back");
  back->TargetObject = engine::Ref<SequenceDriver>(third);
  auto* forth = AddAction<SequencePlayOtherDriver>(third, "Forth");
  forth->TargetObject = engine::Ref<SequenceDriver>(second);
  // Neither driver targets itself here: the check has to follow the steps of the target driver,
  // and it finds the loop from either end.
  EXPECT_TRUE(back->LeadsBackToItself());
  EXPECT_TRUE(forth->LeadsBackToItself());
  third->Play();
  EXPECT_FALSE(third->IsRunning());
  EXPECT_FALSE(second->IsRunning());
  EXPECT_EQ(errors.size(), 2u) << "the step that found the loop logs it once";
  EXPECT_THAT(errors.back(), HasSubstr("plays it again"));
  before->frames = 0;
  Debug::SetSink(old);
}

// Adds a hidden panel with a group of two tweens, 0.5 s and 1 s long, and a single tween on a
// hidden object outside the panel. Both start hidden so that a test can tell when the action shows
// them. The group is filled by a search that runs after the children exist and takes those whose
// tweenGroup equals its TweenGroupId, here 1.
class PlayTweenTest : public SequenceActionsTest {
 protected:
  void SetUp() override {
    SequenceActionsTest::SetUp();
    panel = engine::GameObject::Create("Panel");
    panel->SetActive(false);
    group = panel->AddComponent<TweenGroup>();
    group->TweenGroupId = 1;
    for (float duration : {0.5f, 1.0f}) {
      engine::GameObject* item = engine::GameObject::Create("Item");
      item->transform()->SetParent(panel->transform(), false);
      auto* made = item->AddComponent<tween::Tween>();
      made->duration = duration;
      made->tweenGroup = 1;
    }
    group->FindTweensInChildren();
    engine::GameObject* glow = engine::GameObject::Create("Glow");
    glow->SetActive(false);
    single = glow->AddComponent<tween::Tween>();
    action = AddAction<SequencePlayTween>(driver, "Tween");
  }
  // The index follows the group's own list, which is filled by its search in SetUp.
  tween::Tween* GroupTween(size_t pIndex) const { return group->Tweens[pIndex].Get(); }

  engine::GameObject* panel = nullptr;
  TweenGroup* group = nullptr;
  tween::Tween* single = nullptr;
  SequencePlayTween* action = nullptr;
};

TEST_F(PlayTweenTest, TheTweenPlaysFirstAndTheGroupAfterItsDelayAndDuration) {
  // A delay of 0.25 s and a duration of 0.75 s make 1 s, or four frames, before the group may
  // start. The estimate covers only the 0.75.
  single->delay = 0.25f;
  single->duration = 0.75f;
  action->tween = engine::Ref<tween::Tween>(single);
  action->tweenGroup = engine::Ref<TweenGroup>(group);
  EXPECT_EQ(action->GetTimeNeeded(), 0.75f) << "the tween's duration, its delay not counted";
  EXPECT_EQ(action->GetDisplayName(), "Play Tween Panels");
  driver->Play();
  EXPECT_TRUE(single->gameObject()->activeSelf());
  EXPECT_TRUE(single->enabled());
  EXPECT_FALSE(panel->activeSelf()) << "the group waits for the tween";
  Frames(4);
  EXPECT_TRUE(panel->activeSelf()) << "after 1 second the group starts";
  EXPECT_TRUE(GroupTween(1)->enabled());
  // The two group tweens run side by side, so the longer one decides: 1 s is four frames, and the
  // run notices the end in the fifth.
  const int frames = FramesUntilIdle();
  EXPECT_EQ(frames, 5) << "the group's longest second, then the run's next step";
  EXPECT_EQ(GroupTween(1)->progress(), 1);
}

TEST_F(PlayTweenTest, AMaximumDurationAddsAWaitAndLeavesTheTweenDisabledAtItsStart) {
  single->delay = 0.5f;
  single->duration = 1;
  action->tween = engine::Ref<tween::Tween>(single);
  // This value is a wait added after the tween and not a cap on it: 0.5 + 1 + 2 = 3.5 s, or 14
  // frames. After 13 frames the action is therefore still running.
  action->maxDuration = 2;
  driver->Play();
  Frames(13);
  EXPECT_TRUE(action->IsRunning()) << "3.25 s of 3.5";
  Frames();
  EXPECT_FALSE(action->IsRunning()) << "3.5 s: the tween's 1.5, then 2 more";
  // The tween has played to its end in the meantime, but the end of the added wait switches it off
  // and puts it back to its start.
  EXPECT_FALSE(single->enabled());
  EXPECT_EQ(single->progress(), 0);
  EXPECT_EQ(FramesUntilIdle(), 1) << "the run sees the end in its next step";

  action->tween = {};
  // Half a second is two frames, and the run needs one more to see the end, which gives 3. A
  // negative value below means no added wait at all.
  action->maxDuration = 0.5f;
  driver->Play();
  EXPECT_TRUE(driver->IsRunning()) << "without tween or group, the maximum still waits";
  EXPECT_EQ(FramesUntilIdle(), 3);
  action->maxDuration = -1;
  driver->Play();
  EXPECT_FALSE(driver->IsRunning()) << "without either it ends at once";
  EXPECT_EQ(action->GetDisplayName(), "");
  EXPECT_EQ(action->GetTimeNeeded(), 0);
}

TEST_F(PlayTweenTest, AReversedGroupEndsAtItsBeginningAndASkipPutsItThereAtOnce) {
  action->tweenGroup = engine::Ref<TweenGroup>(group);
  action->playForward = false;
  EXPECT_EQ(action->GetTimeNeeded(), 1) << "the group's longest";
  driver->Play();
  // Progress is measured from the tween's beginning whatever the direction, so a reversed play
  // starts at 1 and ends at 0.
  EXPECT_EQ(GroupTween(0)->progress(), 1) << "reset to the end for a reversed play";
  EXPECT_FALSE(GroupTween(0)->isForward());
  FramesUntilIdle();
  EXPECT_EQ(GroupTween(0)->progress(), 0);
  EXPECT_EQ(GroupTween(1)->progress(), 0);

  driver->Play();
  Frames();
  // A skip has to leave the tweens where a full play would have ended, here at 0, and disabled so
  // that later frames do not move them on.
  driver->SkipAllActions();
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(GroupTween(i)->progress(), 0);
    EXPECT_FALSE(GroupTween(i)->enabled());
  }
  EXPECT_FALSE(group->IsPlaying() && GroupTween(1)->enabled());

  // The action is now called directly, without the driver. The end of a forward play is 1, and the
  // single tween is moved there together with the group.
  action->playForward = true;
  action->tween = engine::Ref<tween::Tween>(single);
  action->Skip();
  EXPECT_EQ(GroupTween(0)->progress(), 1) << "forward, a skip sets the group to its end";
  EXPECT_EQ(single->progress(), 1);
  EXPECT_FALSE(single->enabled());
  action->OnReset();
  EXPECT_EQ(single->progress(), 0);
  EXPECT_TRUE(single->isForward());
  EXPECT_EQ(GroupTween(1)->progress(), 0);
  // A reset uses the direction set at that moment: forward it goes to 0, reversed to 1, and it
  // sets the tween's own direction to match. It also clears the skip made above.
  action->playForward = false;
  action->OnReset();
  EXPECT_EQ(single->progress(), 1);
  EXPECT_FALSE(single->isForward());
  EXPECT_FALSE(action->IsSkipped());
}

// The lines of an action's Debug flag are ordinary log lines, written in developer builds only.
#if defined(VYK_DEBUG)
TEST_F(SequenceActionsTest, DebugLinesTellTheExpectedAndTheElapsedTime) {
  std::vector<std::string> lines;
  const Debug::Sink old = Debug::SetSink([&](LogLevel, std::string_view, std::string_view pText) {
    lines.emplace_back(pText);
  });
  auto* delay = AddAction<SequenceDelay>(driver, "Delay");
  delay->Seconds = 0.5f;
  delay->Debug = true;
  driver->Play();
  FramesUntilIdle();
  // The old sink returns before the fatal check, because a failure there leaves the test at once
  // and would keep a sink that refers to a dead vector.
  Debug::SetSink(old);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Started Sequence Action Wait 0.5s. Expected time is 0.5");
  // The wait of 0.5 s takes two frames and the run sees its end in the third, so 3 * 0.25 = 0.75 s
  // have passed.
  EXPECT_EQ(lines[1], "Ended Sequence Action: Wait 0.5s. Elapsed time is 0.75");
}
#endif

}  // namespace
}  // namespace vyk::quillon::testing
