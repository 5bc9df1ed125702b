// The tween stand-in: the delay before it moves, the three styles in both directions, a one-shot
// play that disables itself and raises its finished callbacks, and what a copy keeps.

#include "platform/tween/Tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/engine/Animator.h"

namespace vyk::engine::testing {
namespace {

using ::testing::ElementsAre;
using tween::Direction;
using tween::Style;

// A play's end is counted in the fixture rather than per tween, so a test that makes several
// tweens reads their sum.
class TweenTest : public EngineTest {
 protected:
  // The tween is returned unplayed on an object of its own. Its counting callback is added first,
  // so it precedes callbacks that a test adds later. The callback captures the fixture, which has
  // to outlive the tween's last frame.
  tween::Tween* Make(float pDuration, Style pStyle = Style::Once, float pDelay = 0) {
    auto* made = GameObject::Create("Fade")->AddComponent<tween::Tween>();
    made->duration = pDuration;
    made->style = pStyle;
    made->delay = pDelay;
    made->AddOnFinished([this] { ++finished; });
    return made;
  }
  int finished = 0;
};

TEST_F(TweenTest, AOneShotPlayWaitsItsDelayMovesAndDisablesItselfAtTheEnd) {
  tween::Tween* fade = Make(1, Style::Once, 0.5f);
  // Half a second passes before any play. If this time ran the 0.5 s delay down, the tween would
  // already move in the first frames after PlayForward.
  Frames(2, 0.25f);
  EXPECT_EQ(fade->progress(), 0) << "not playing yet";

  fade->PlayForward();
  EXPECT_TRUE(fade->enabled());
  EXPECT_TRUE(fade->isPlaying());
  Frames(2, 0.25f);
  EXPECT_EQ(fade->progress(), 0) << "the delay: the frame that uses it up moves nothing";
  // The third frame of the play is the first that moves: 0.25 s over a duration of 1 gives 0.25.
  // The whole play takes two frames of delay and four of movement.
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(fade->progress(), 0.25f);
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(fade->progress(), 0.75f);
  EXPECT_TRUE(fade->enabled());
  EXPECT_EQ(finished, 0);
  Frames(1, 0.25f);
  // Steps of 0.25 add up without rounding error, so the end can be compared exactly.
  EXPECT_EQ(fade->progress(), 1);
  EXPECT_FALSE(fade->enabled()) << "a one-shot play that reached its end disables itself";
  EXPECT_FALSE(fade->isPlaying());
  EXPECT_EQ(finished, 1);
  Frames(3, 0.25f);
  EXPECT_EQ(finished, 1) << "raised once";

  // The tween is disabled by now, and a disabled tween does not move, so playing it has to enable
  // it again.
  fade->PlayReverse();
  EXPECT_FALSE(fade->isForward());
  Frames(2, 0.25f);
  EXPECT_EQ(fade->progress(), 1) << "the delay runs again for each play";
  Frames(4, 0.25f);
  EXPECT_EQ(fade->progress(), 0);
  EXPECT_FALSE(fade->enabled());
  EXPECT_EQ(finished, 2);
}

TEST_F(TweenTest, EachStyleAndDirectionEndsWhereItsRuleSays) {
  struct Case {
    const char* name;
    Style style;
    Direction direction;
    // Set through SetProgress before the play; playing continues from here and does not jump to an
    // end first.
    float start;
    int frames;  // of 0.25 s, duration 1
    float progress;
    // A ping-pong play flips this at each turn, so it can differ from the direction the play
    // started in.
    bool forwardAfter;
    bool enabledAfter;
    int finished;
  };
  // Unclamped progress explains the rows. Loop forward: 5 frames give 1.25, wrapped to 0.25, while
  // exactly 1 stays 1. Loop backward: 0.5 - 0.75 = -0.25, wrapped to 0.75. Ping-pong: 1.5 is
  // reflected to 0.5 going backward, and 2.25 turns at 1 and again at 0, ending at 0.25 going
  // forward. Only a one-shot play that reaches its end raises the callbacks.
  const std::vector<Case> cases = {
      {"once forward past its end", Style::Once, Direction::Forward, 0, 6, 1, true, false, 1},
      {"once backward", Style::Once, Direction::Reverse, 1, 3, 0.25f, false, true, 0},
      {"once backward to its end", Style::Once, Direction::Reverse, 1, 4, 0, false, false, 1},
      {"loop lands on its end", Style::Loop, Direction::Forward, 0, 4, 1, true, true, 0},
      {"loop wraps round", Style::Loop, Direction::Forward, 0, 5, 0.25f, true, true, 0},
      {"loop backward wraps round", Style::Loop, Direction::Reverse, 0.5f, 3, 0.75f, false, true, 0},
      {"ping-pong turns at the end", Style::PingPong, Direction::Forward, 0, 6, 0.5f, false, true, 0},
      {"ping-pong turns at both ends", Style::PingPong, Direction::Forward, 0, 9, 0.25f, true, true, 0},
      {"ping-pong backward turns at 0", Style::PingPong, Direction::Reverse, 0.5f, 3, 0.25f, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    finished = 0;
    tween::Tween* fade = Make(1, c.style);
    fade->SetProgress(c.start);
    if (c.direction == Direction::Forward) {
      fade->PlayForward();
    } else {
      fade->PlayReverse();
    }
    Frames(c.frames, 0.25f);
    EXPECT_FLOAT_EQ(fade->progress(), c.progress);
    EXPECT_EQ(fade->isForward(), c.forwardAfter);
    EXPECT_EQ(fade->enabled(), c.enabledAfter);
    EXPECT_EQ(finished, c.finished);
    // A tween left alive would run on in the next row. "once backward" stops at 0.25, still
    // enabled, so one more frame would end it and add its finish to the next row's count.
    DestroyImmediate(fade->gameObject());
  }
}

TEST_F(TweenTest, AZeroDurationEndsAfterTheDelayAndARepeatingOneHoldsStill) {
  // The first 0.25 s frame exceeds the delay by 0.05 s, but the excess is not spent on moving, so
  // even a zero duration ends one frame later.
  tween::Tween* once = Make(0, Style::Once, 0.2f);
  tween::Tween* loop = Make(0, Style::Loop);
  once->PlayForward();
  // With no duration there is no step to compute, so the loop has to keep a progress that differs
  // from both ends.
  loop->SetProgress(0.5f);
  loop->PlayForward();
  Frames(1, 0.25f);
  EXPECT_EQ(once->progress(), 0) << "the delay's frame";
  EXPECT_TRUE(once->enabled());
  Frames(1, 0.25f);
  EXPECT_EQ(once->progress(), 1);
  EXPECT_FALSE(once->enabled());
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(loop->progress(), 0.5f);
  EXPECT_TRUE(loop->enabled());
}

TEST_F(TweenTest, ADisabledTweenKeepsItsDelayAndProgress) {
  tween::Tween* fade = Make(1, Style::Once, 0.5f);
  fade->PlayForward();
  fade->SetEnabled(false);
  // One second passes, twice the delay, so a delay that still ran while disabled would be used up
  // here.
  Frames(4, 0.25f);
  EXPECT_EQ(fade->progress(), 0);
  fade->SetEnabled(true);
  Frames(2, 0.25f);
  EXPECT_EQ(fade->progress(), 0) << "the delay had not run down while disabled";
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(fade->progress(), 0.25f);

  // The component's own enabled flag is left alone; the inactive object is enough to stop a play
  // that is under way.
  fade->gameObject()->SetActive(false);
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(fade->progress(), 0.25f) << "nor on an inactive object";
}

TEST_F(TweenTest, ResetSetToEndAndDirectionChangeNoCallbacks) {
  tween::Tween* fade = Make(1);
  fade->SetProgress(0.5f);
  fade->SetDirection(Direction::Reverse);
  EXPECT_FALSE(fade->isForward());
  EXPECT_EQ(fade->progress(), 0.5f) << "only the direction changes";
  fade->ResetToBeginning();
  EXPECT_EQ(fade->progress(), 1) << "backwards, the beginning is 1";
  fade->SetDirection(Direction::Forward);
  fade->ResetToBeginning();
  EXPECT_EQ(fade->progress(), 0);
  fade->PlayForward();
  fade->SetToEnd();
  EXPECT_EQ(fade->progress(), 1);
  EXPECT_FALSE(fade->isPlaying());
  EXPECT_TRUE(fade->enabled()) << "set to its end by hand, it stays enabled";
  // The tween is still enabled during these frames, yet an end set by hand must not be taken for
  // one reached by playing.
  Frames(2, 0.25f);
  EXPECT_EQ(finished, 0);
}

TEST_F(TweenTest, FinishedCallbacksRunInOrderMayReplayAndAreNotCopied) {
  tween::Tween* fade = Make(0.5f);
  std::vector<std::string> calls;
  const int replay = fade->AddOnFinished([&] {
    calls.push_back("replay");
    // The limit ends the replays. At the first finish calls holds one entry, so the tween plays
    // back; at the second it holds three ("replay", "after", "replay"), so it stays finished.
    if (calls.size() < 3) fade->PlayReverse();
  });
  fade->AddOnFinished([&] { calls.push_back("after"); });
  // An empty function is not registered, and 0 is returned in place of an id.
  EXPECT_EQ(fade->AddOnFinished({}), 0);
  fade->PlayForward();
  Frames(2, 0.25f);
  EXPECT_THAT(calls, ElementsAre("replay", "after"));
  // Disabling at the end of a play must not undo a play started from its callbacks.
  EXPECT_TRUE(fade->enabled()) << "played again from its callback";
  Frames(2, 0.25f);
  EXPECT_EQ(fade->progress(), 0);
  EXPECT_THAT(calls, ElementsAre("replay", "after", "replay", "after"));
  EXPECT_FALSE(fade->enabled());
  EXPECT_EQ(finished, 2);

  fade->RemoveOnFinished(replay);
  // Differs from the default that Make passed, so the copy's delay can only come from the
  // original.
  fade->delay = 0.75f;
  GameObject* copy = Instantiate(fade->gameObject());
  auto* copied = copy->GetComponent<tween::Tween>();
  EXPECT_EQ(copied->duration, 0.5f);
  EXPECT_EQ(copied->delay, 0.75f);
  copied->PlayForward();
  // Three frames of delay and two of movement end the copy's play; the sixth frame is spare.
  Frames(6, 0.25f);
  EXPECT_FALSE(copied->enabled());
  EXPECT_EQ(finished, 2) << "the copy has no callbacks of its own";
  EXPECT_EQ(calls.size(), 4u);
}

TEST_F(TweenTest, AnAnimatorRecordsItsParametersAndPlaysKnownStates) {
  auto* animator = GameObject::Create("Hero")->AddComponent<Animator>();
  animator->AddState("Idle");
  animator->Play("Idle");
  // An unknown state name is ignored and leaves the current state in place.
  animator->Play("Missing");
  EXPECT_EQ(animator->currentState(), "Idle");
  animator->SetInteger("Level", 3);
  animator->SetFloat("Speed", 1.5f);
  // A name holds one value of one kind, so this bool displaces the integer set above.
  animator->SetBool("Level", true);
  EXPECT_EQ(animator->GetInteger("Level"), std::nullopt) << "replaced by a value of another kind";
  EXPECT_EQ(animator->GetBool("Level"), true);
  EXPECT_EQ(animator->GetFloat("Speed"), 1.5f);
  // parameterSets is a log of the calls, not the current values: entry 0 still holds the integer 3
  // that the bool has replaced.
  ASSERT_EQ(animator->parameterSets().size(), 3u);
  EXPECT_EQ(animator->parameterSets()[0].name, "Level");
  EXPECT_EQ(animator->parameterSets()[0].intValue, 3);
  EXPECT_EQ(animator->parameterSets()[2].type, Animator::ParameterType::Bool);
}

}  // namespace
}  // namespace vyk::engine::testing
