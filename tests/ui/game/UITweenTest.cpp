// The program's UI tweens: progress by mode, delay and time at a time position, what each
// operation kind sets, the visiting order and length of a tween, and the driver that advances
// its tweens by the frame's scaled time without ever clamping.

#include "ui/game/animation/UITween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/game/animation/UITweenDriverBase.h"

namespace vyk::quillon {
namespace {

using ::testing::ElementsAre;

// A custom tweenable that records every progress it is given.
class Recorder final : public engine::Cloneable<Recorder, TweenableComponentBase> {
 public:
  // Values are kept per recorder, while the log may be shared by several, which makes the order of
  // calls across targets visible. Without a log only the value is kept.
  void SetTransition(float pValue) override {
    values.push_back(pValue);
    if (log) log->push_back(tag);
  }
  // With extraTime at 0 this is the plain sum of delay and time; any other value shows that an
  // operation asks its target for the duration instead of adding up its own fields.
  float GetDuration(float pTransitionDelay, float pTransitionTime) const override {
    return extraTime + pTransitionDelay + pTransitionTime;
  }
  std::vector<float> values;
  // Not owned; the vector must outlive every SetTransition call on this recorder.
  std::vector<std::string>* log = nullptr;
  std::string tag;
  float extraTime = 0;
};

class UITweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = engine::GameObject::CreateUI("Panel");
    recorder = object->AddComponent<Recorder>();
  }
  // The operation targets the fixture's recorder, so the progress computed by UpdateTween can be
  // read from recorder->values.
  SetTweenableComponentOperation Operation(TransitionMode pMode, float pDelay, float pTime) const {
    SetTweenableComponentOperation operation;
    operation.TransitionMode = pMode;
    operation.TransitionDelay = pDelay;
    operation.TransitionTime = pTime;
    operation.Target = engine::Ref<TweenableComponentBase>(recorder);
    return operation;
  }

  engine::Engine engine;
  engine::GameObject* object = nullptr;
  Recorder* recorder = nullptr;
};

TEST_F(UITweenTest, ProgressFollowsTheModeDelayAndTimeLinearly) {
  struct Row {
    TransitionMode mode;
    float delay;
    float time;
    float t;
    float progress;
  };
  using M = TransitionMode;
  // Progress is (t - delay) / time, shaped by the mode. Repeat at t 3.25 gives 2.75, of which 0.75
  // is kept. PingPong at t 2.25 gives 1.75, which is on the way back, so 2 - 1.75 = 0.25. With a
  // time of 0 there is no division: the progress jumps from 0 to 1 when t reaches the delay, and
  // it stays 1 in the repeating modes too.
  const std::vector<Row> rows = {
      {M::PlayThenStop, 0.5f, 1, 0.25f, 0},  {M::PlayThenStop, 0.5f, 1, 1.0f, 0.5f},
      {M::PlayThenStop, 0.5f, 1, 1.5f, 1},   {M::PlayThenStop, 0.5f, 1, 9.0f, 1},
      {M::PlayThenStop, 0.5f, 1, -1.0f, 0},  {M::PlayThenStop, 0.5f, 1, 0.5f, 0},
      {M::Repeat, 0.5f, 1, 2.0f, 0.5f},      {M::Repeat, 0.5f, 1, 1.5f, 0},
      {M::Repeat, 0.5f, 1, 3.25f, 0.75f},    {M::PingPong, 0.5f, 1, 2.0f, 0.5f},
      {M::PingPong, 0.5f, 1, 2.25f, 0.25f},  {M::PingPong, 0.5f, 1, 1.75f, 0.75f},
      {M::PingPong, 0.5f, 1, 2.5f, 0},       {M::PingPong, 0.5f, 1, 3.0f, 0.5f},
      {M::PlayThenStop, 1, 0, 0.99f, 0},     {M::PlayThenStop, 1, 0, 1.0f, 1},
      {M::PlayThenStop, 1, 0, 5.0f, 1},      {M::Repeat, 1, 0, 5.0f, 1},
      {M::PingPong, 1, 0, 5.0f, 1},          {M::PlayThenStop, 0, 2, 0.5f, 0.25f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(row.mode) << " delay " << row.delay << " time "
                                      << row.time << " t " << row.t);
    // One recorder serves all rows, so it is emptied to check that each update sets the target
    // exactly once.
    recorder->values.clear();
    SetTweenableComponentOperation operation = Operation(row.mode, row.delay, row.time);
    operation.UpdateTween(row.t);
    ASSERT_EQ(recorder->values.size(), 1u);
    EXPECT_FLOAT_EQ(recorder->values[0], row.progress);
  }
  // Negative input wraps upward instead of keeping its sign: -0.25 is 0.75 into the previous
  // period for Repeat, while PingPong mirrors it to 0.25.
  EXPECT_FLOAT_EQ(TweenOperationBase::Repeat(-0.25f, 1), 0.75f);
  EXPECT_FLOAT_EQ(TweenOperationBase::PingPong(-0.25f, 1), 0.25f);
}

TEST_F(UITweenTest, EachKindSetsItsTargetAndNothingWithoutOne) {
  // The group must exist before fade.Setup(object), which looks the target up on the object. The
  // rect transform comes with CreateUI.
  auto* group = object->AddComponent<engine::CanvasGroup>();
  auto* rect = object->GetComponent<engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  engine::GameObject* badge = engine::GameObject::CreateUI("Badge");

  FadeCanvasGroup fade;
  fade.Setup(object);
  fade.StartValue = 0.2f;
  fade.EndValue = 1.0f;
  fade.SetTransition(0.5f);
  // 0.2 + 0.5 × (1.0 - 0.2) = 0.6. The group keeps this alpha until SetStartValueFromCurrent reads
  // it near the end of the test.
  EXPECT_FLOAT_EQ(group->alpha(), 0.6f);
  EXPECT_EQ(fade.GetTargetName(), "[Panel]");

  MoveRectTransform move;
  move.Setup(object);
  move.StartValue = {0, 0};
  move.EndValue = {100, -50};
  move.SetTransition(0.25f);
  EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{25, -12.5f}));

  ResizeRectTransform resize;
  resize.Setup(object);
  resize.StartValue = {10, 10};
  resize.EndValue = {30, 50};
  resize.SetTransition(0.5f);
  EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{20, 30}));

  // The starting z of 5 is replaced by the tween's 45, halfway from 0 to 90, while x and y must
  // survive the write.
  rect->SetLocalRotation(engine::Quaternion::Euler(10, 20, 5));
  Rotate2DRectTransform turn;
  turn.Setup(object);
  turn.StartValue = 0;
  turn.EndValue = 90;
  turn.SetTransition(0.5f);
  const engine::Vector3 angles = Rotate2DRectTransform::LocalEulerAngles(rect->localRotation());
  EXPECT_NEAR(angles.x, 10, 1e-3);
  EXPECT_NEAR(angles.y, 20, 1e-3);
  EXPECT_NEAR(angles.z, 45, 1e-3);
  EXPECT_EQ(rect->localRotation(), engine::Quaternion::Euler(10, 20, 45)) << "x and y kept";

  ToggleSceneObject toggle;
  toggle.Target = engine::Ref<engine::GameObject>(badge);
  toggle.StartValue = false;
  toggle.EndValue = true;
  // A bool cannot be interpolated, so the value switches from start to end at progress 0.5, with
  // 0.5 itself already on the end side.
  toggle.SetTransition(0.49f);
  EXPECT_FALSE(badge->activeSelf());
  toggle.SetTransition(0.5f);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(toggle.GetTargetName(), "[Badge]");

  // Without targets: invalid, nothing set, and the names say so.
  FadeCanvasGroup lost;
  // The badge has no canvas group, so Setup finds nothing to fade.
  lost.Setup(badge);
  EXPECT_FALSE(lost.IsValid());
  EXPECT_EQ(lost.GetTargetName(), "<No Target!>");
  ToggleSceneObject untargeted;
  EXPECT_FALSE(untargeted.IsValid());
  EXPECT_EQ(untargeted.GetTargetName(), "<No Target!>");
  // Updating an operation without a target has to be harmless, since a tween may hold an entry
  // that was left unassigned.
  untargeted.UpdateTween(1);
  SetTweenableComponentOperation custom;
  EXPECT_TRUE(custom.IsValid()) << "the custom kind keeps the base answer";
  EXPECT_EQ(custom.GetTargetName(), "");
  custom.UpdateTween(2);
  EXPECT_EQ(custom.GetDuration(), 1) << "the base sum without a target";

  fade.SetStartValueFromCurrent();
  EXPECT_FLOAT_EQ(fade.StartValue, 0.6f);
  fade.AssumEndValue();
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  // The rect still has the rotation set by the turn above, so the end value read back is its 45
  // degrees.
  turn.SetEndValueFromCurrent();
  EXPECT_NEAR(turn.EndValue, 45, 1e-3);
}

TEST_F(UITweenTest, ATweenVisitsItsArraysInOrderAndIsAsLongAsItsLongestOperation) {
  std::vector<std::string> log;
  auto* tween = object->AddComponent<UITween>();
  engine::GameObject* badge = engine::GameObject::CreateUI("Badge");
  badge->SetActive(false);
  // Each recorder sits on its own object and both write to one log, so the log shows the order in
  // which the tween visits the entries of its array.
  for (const char* tag : {"first", "second"}) {
    auto* custom = engine::GameObject::CreateUI(tag)->AddComponent<Recorder>();
    custom->tag = tag;
    custom->log = &log;
    SetTweenableComponentOperation operation;
    operation.Target = engine::Ref<TweenableComponentBase>(custom);
    operation.TransitionDelay = 0.5f;
    operation.TransitionTime = 1.0f;
    tween->SetTweenableComponentOperations.push_back(operation);
  }
  ToggleSceneObject toggle;
  toggle.Target = engine::Ref<engine::GameObject>(badge);
  toggle.StartValue = false;
  toggle.EndValue = true;
  // This operation lasts 2 s and the two custom ones 0.5 + 1.0 = 1.5 s, so the tween's length is
  // 2: operations run side by side and are not summed. At 0.75 s the toggle is at 0.375, below its
  // switch at 0.5; at 1.0 s it is exactly at 0.5.
  toggle.TransitionTime = 2;
  tween->ToggleSceneObjectOperations.push_back(toggle);
  tween->SetValue(0.75f);
  EXPECT_THAT(log, ElementsAre("first", "second"));
  EXPECT_FALSE(badge->activeSelf()) << "0.75 s into its 2 s";
  EXPECT_EQ(tween->GetLength(), 2);
  tween->SetValue(1.0f);
  EXPECT_TRUE(badge->activeSelf());

  // The new operation's own sum is 0 + 1, and the recorder adds 5, so the length becomes 6.
  // Repeating does not make it endless.
  recorder->extraTime = 5;
  tween->SetTweenableComponentOperations.push_back(Operation(TransitionMode::Repeat, 0, 1));
  EXPECT_EQ(tween->GetLength(), 6) << "a custom tweenable answers its own duration";
  EXPECT_EQ(object->AddComponent<UITween>()->GetLength(), 0);
}

// A driver whose creation step does more, as input transitions do.
class ExtendedDriver final : public engine::Cloneable<ExtendedDriver, UITweenDriverBase> {
 public:
  // No tween has a length of -1, so this value means that Awake has not run.
  float lengthSeenAtCreation = -1;

 protected:
  void Awake() override {
    // The base step has to come first, because it works out tweenLength; read before it, the
    // length would not yet be that of the tweens.
    UITweenDriverBase::Awake();
    lengthSeenAtCreation = tweenLength;
  }
};

TEST_F(UITweenTest, TheDriverSetsItsTweensAndAdvancesThemByScaledTimeWithoutClamping) {
  // The object stays inactive until the tween list is filled, as the driver measures and sets its
  // tweens at creation.
  object->SetActive(false);
  auto* tween = object->AddComponent<UITween>();
  tween->SetTweenableComponentOperations.push_back(Operation(TransitionMode::PlayThenStop, 0, 1));
  auto* driver = object->AddComponent<ExtendedDriver>();
  driver->UITweens.emplace_back(tween);
  // The same tween is already in the list, so registering it again must not add an entry;
  // otherwise each frame would set it twice.
  driver->RegisterTween(tween);
  driver->UITweens.emplace_back();
  EXPECT_EQ(driver->UITweens.size(), 2u) << "registered once, the empty entry kept";
  object->SetActive(true);
  EXPECT_EQ(driver->lengthSeenAtCreation, 1);
  EXPECT_THAT(recorder->values, ElementsAre(0)) << "set to 0 at creation; not auto-playing";

  // SetTweens moves to an absolute point and UpdateTweens adds to it: 0.3 + 0.1 = 0.4.
  driver->SetTweens(0.3f);
  driver->UpdateTweens(0.1f);
  EXPECT_FLOAT_EQ(driver->TweenPoint(), 0.4f);
  EXPECT_FLOAT_EQ(recorder->values.back(), 0.4f);
  engine.Step(0.5f);
  EXPECT_FLOAT_EQ(driver->TweenPoint(), 0.4f) << "without AutoPlay frames change nothing";

  driver->AutoPlay = true;
  // AutoPlay takes effect when the driver is enabled, so the object is switched off and on to
  // start from 0 instead of the 0.4 left above.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(driver->TweenPoint(), 0) << "enabling an auto-playing driver starts it again";
  engine.time().SetTimeScale(2);
  // Two steps of 0.25 s at time scale 2 are 1.0 s of game time.
  engine.Step(0.25f);
  engine.Step(0.25f);
  engine.time().SetTimeScale(1);
  EXPECT_FLOAT_EQ(driver->TweenPoint(), 1.0f) << "scaled game time";
  // Ten more steps at scale 1 add 2.5 s, taking the point to 3.5 although the tween is only 1 s
  // long. Holding the end is left to each operation's mode, so repeating ones can run on.
  for (int i = 0; i < 10; ++i) engine.Step(0.25f);
  EXPECT_FLOAT_EQ(driver->TweenPoint(), 3.5f) << "never clamped";
  EXPECT_FLOAT_EQ(recorder->values.back(), 1) << "a one-shot operation holds its end";

  // A driver without tweens has length 0 and needs no special set-up.
  auto* empty = engine::GameObject::Create("Empty")->AddComponent<UITweenDriverBase>();
  EXPECT_EQ(empty->TweenLength(), 0);
}

}  // namespace
}  // namespace vyk::quillon
