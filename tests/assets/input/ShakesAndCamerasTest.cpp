// Shakes (sine-wave jolt on real time, animation trigger, the manager's classes and bindings),
// facing helpers and the cinematic camera switch, on the hand-stepped engine.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "assets/input/CinematicsUtil.h"
#include "assets/input/FaceTransform.h"
#include "assets/input/ShakeManager.h"
#include "assets/input/Shakes.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handheld.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

// --- listener and gatherer classes of the tests, with their declarations ----------------------

class FiredListener;
class TestOnlyListener;
class ExampleGatherer;
class UndeclaredGatherer;
class FirstGatherer;
class SecondGatherer;

// An explicit specialisation has to be declared before anything instantiates the general template
// for the same type. The forward declarations above make that possible: the specialisation can
// name the class while the class itself, whose base may ask for the declaration, is defined later.
template <>
struct ShakeTriggerDeclaration<FiredListener> {
  // Both flags are false, so this listener is made under all four flag combinations of the manager
  // test.
  static std::optional<ShakeTriggerGuiAttribute> Get() { return ShakeTriggerGuiAttribute{{"explosion", false, false}}; }
};
template <>
struct ShakeTriggerDeclaration<TestOnlyListener> {
  // Shares the trigger name "explosion" with FiredListener but has the first flag set, so the
  // manager makes it only when isShowingTestOptions is on.
  static std::optional<ShakeTriggerGuiAttribute> Get() { return ShakeTriggerGuiAttribute{{"explosion", true, false}}; }
};
template <>
struct ShakeTargetDeclaration<ExampleGatherer> {
  // The last flag marks an example class, which the manager makes only when
  // isShowingExampleOptions is on.
  static std::optional<ShakeTargetGuiAttribute> Get() { return ShakeTargetGuiAttribute{{"crates", false, true}}; }
};
template <>
struct ShakeTargetDeclaration<FirstGatherer> {
  // FirstGatherer and SecondGatherer share the name "crates" on purpose: the duplicate forces the
  // lookup by name to choose, and the one registered last wins.
  static std::optional<ShakeTargetGuiAttribute> Get() { return ShakeTargetGuiAttribute{{"crates", false, false}}; }
};
template <>
struct ShakeTargetDeclaration<SecondGatherer> {
  static std::optional<ShakeTargetGuiAttribute> Get() { return ShakeTargetGuiAttribute{{"crates", false, false}}; }
};

// Counts its Dispose calls, so a test can tell one disposal from two after calling the manager's
// Dispose twice.
class FiredListener final : public ShakeTriggerListenerBase<FiredListener> {
 public:
  explicit FiredListener(OnShakeTriggerDelegate pCallback) : ShakeTriggerListenerBase(std::move(pCallback)) {}
  void Dispose() override { ++disposed; }
  int disposed = 0;
};

class TestOnlyListener final : public ShakeTriggerListenerBase<TestOnlyListener> {
 public:
  explicit TestOnlyListener(OnShakeTriggerDelegate pCallback) : ShakeTriggerListenerBase(std::move(pCallback)) {}
  void Dispose() override {}
};

// Gatherers answer the objects the test gave them.
std::vector<engine::GameObject*> gFirstTargets;
// These are globals because the manager constructs the gatherers itself from the class table, so a
// test has no instance to hand its targets to. TearDown empties both, so no pointer into one
// test's engine reaches the next test.
std::vector<engine::GameObject*> gSecondTargets;

class ExampleGatherer final : public ShakeTargetGathererBase<ExampleGatherer> {
 public:
  std::vector<engine::GameObject*> GetShakeTargets() override { return {}; }
  void Dispose() override {}
};

// Has no declaration specialisation, so it falls back to the general template. It is still
// registered in the class table, which is how the tests see that registration alone does not get a
// class made.
class UndeclaredGatherer final : public ShakeTargetGathererBase<UndeclaredGatherer> {
 public:
  std::vector<engine::GameObject*> GetShakeTargets() override { return {}; }
  void Dispose() override {}
};

class FirstGatherer final : public ShakeTargetGathererBase<FirstGatherer> {
 public:
  std::vector<engine::GameObject*> GetShakeTargets() override { return gFirstTargets; }
  void Dispose() override {}
};

class SecondGatherer final : public ShakeTargetGathererBase<SecondGatherer> {
 public:
  std::vector<engine::GameObject*> GetShakeTargets() override { return gSecondTargets; }
  void Dispose() override {}
};

// A shake that records what it was applied to.
class RecordingShake final : public AbstractShake {
 public:
  // Appends in call order and keeps repeats, so comparing the list with the expected targets
  // checks the order and the number of calls as well as the objects.
  void Shake(engine::GameObject* pTarget) override { targets.push_back(pTarget); }
  std::vector<engine::GameObject*> targets;
};

namespace {

// Gives each test a fresh engine and main loop. The order matters: the heartbeat is a component on
// a game object, so the engine must exist first, and the main loop utility is built on that
// heartbeat. TearDown goes the other way and destroys the utility while the engine and its
// heartbeat are still there.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<engine::Engine>();
    auto* heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    library::MainLoopUtility::Create(heartbeat, heartbeat);
  }
  void TearDown() override {
    library::MainLoopUtility::Destroy();
    engine.reset();
    gFirstTargets.clear();
    gSecondTargets.clear();
  }
  // Time passes only through these calls. The default is one frame of 1/30 s; tests that depend on
  // the exact wave position pass their own frame length.
  void Step(int pFrames = 1, float pDt = 1.0f / 30) {
    for (int i = 0; i < pFrames; ++i) engine->Step(pDt);
  }
  std::unique_ptr<engine::Engine> engine;
};

// --- sine-wave jolt -------------------------------------------------------------------------

using SineWaveShakeTest = EngineFixture;

// One shake is half a period, so 4 shakes in 1 s make 2 full periods. The object starts at x = 10
// with a magnitude on y alone, which shows that the wave is added to the current position and
// leaves the other axes as they were.
TEST_F(SineWaveShakeTest, FourShakesOverOneSecondSwingTwoPeriodsAndLeaveNoOffset) {
  auto* crate = engine::GameObject::Create("Crate");
  crate->transform()->SetLocalPosition({10, 0, 0});
  SineWaveShake shake;
  shake.magnitude = {0, 2, 0};
  shake.shakes = 4;
  shake.durationInSeconds = 1.0f;
  shake.Shake(crate);
  // Real time advances by each frame's length; rate 2 periods a second: sin(2 pi t 2).
  std::vector<float> heights;
  // Eight frames of 0.0625 s cover 0.5 s, exactly one period at 2 periods a second. 0.0625 is a
  // power of two, so the summed time carries no rounding error.
  for (int i = 0; i < 8; ++i) {
    Step(1, 0.0625f);
    heights.push_back(crate->transform()->localPosition().y);
  }
  // t = 1/16 .. 8/16: sin(pi/4), sin(pi/2), sin(3pi/4), 0, -sin(pi/4), -1, -sin(pi/4), 0.
  const float r = std::sqrt(0.5f);
  const std::vector<float> expected = {2 * r, 2, 2 * r, 0, -2 * r, -2, -2 * r, 0};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(heights[i], expected[i], 1e-4) << "frame " << i;
  // 8 + 12 = 20 frames make 1.25 s, which is past the end of the 1 s jolt, so the final offset
  // must be gone.
  Step(12, 0.0625f);
  EXPECT_NEAR(crate->transform()->localPosition().y, 0.0f, 1e-6);
  EXPECT_FLOAT_EQ(crate->transform()->localPosition().x, 10.0f);
  // isDeviceVibrating was not set here, so this also pins its default to off. The check is on an
  // absolute count and relies on the counter starting at zero for the test.
  EXPECT_EQ(engine::Handheld::vibrationCount(), 0);
}

TEST_F(SineWaveShakeTest, OtherMovementsDuringTheJoltAreKept) {
  auto* crate = engine::GameObject::Create("Crate");
  SineWaveShake shake;
  shake.magnitude = {1, 0, 0};
  shake.shakes = 4;
  shake.durationInSeconds = 1.0f;
  shake.Shake(crate);
  // Frames of 0.07 s: the last step lands at 1.05 s, off the wave's zero, so the sum of the
  // offsets must be taken back for the object to end where it was.
  Step(2, 0.07f);
  // After 0.14 s the position read here still contains the wave's offset, x = sin(2 pi * 0.28),
  // about 0.98. A jolt that restored a remembered start position would wipe out the 5 added on z;
  // taking back just its own offsets keeps it.
  crate->transform()->SetLocalPosition(crate->transform()->localPosition() + engine::Vector3{0, 0, 5});
  Step(20, 0.07f);
  EXPECT_NEAR(crate->transform()->localPosition().x, 0.0f, 1e-5);
  EXPECT_FLOAT_EQ(crate->transform()->localPosition().z, 5.0f);
}

// The object goes away after 0.15 s of a 1 s jolt, and the 30 further frames (1.5 s) run beyond
// the point where the jolt would have ended, so a step that still touched the object would show
// up. The count of 1 also shows that the device vibrates once per Shake call, not once per swing.
TEST_F(SineWaveShakeTest, AnObjectDestroyedMidJoltEndsItQuietly) {
  auto* crate = engine::GameObject::Create("Crate");
  SineWaveShake shake;
  shake.magnitude = {1, 1, 1};
  shake.shakes = 4;
  shake.durationInSeconds = 1.0f;
  shake.isDeviceVibrating = true;
  shake.Shake(crate);
  Step(3, 0.05f);
  engine::Destroy(crate);
  Step(30, 0.05f);
  EXPECT_EQ(engine::Handheld::vibrationCount(), 1);
}

TEST_F(SineWaveShakeTest, ADegenerateJoltMovesNothing) {
  struct Case {
    const char* name;
    int32_t shakes;
    float duration;
  };
  // The wave's rate is shakes divided by duration, so a zero duration makes it infinite and a NaN
  // one spreads into any position it is added to. A negative duration is over before it starts,
  // and an infinite one would never end.
  const Case cases[] = {
      {"zero duration", 4, 0.0f},
      {"negative duration", 4, -1.0f},
      {"NaN duration", 4, std::nanf("")},
      {"infinite duration", 4, INFINITY},
  };
  for (const auto& c : cases) {
    auto* crate = engine::GameObject::Create(c.name);
    crate->transform()->SetLocalPosition({1, 2, 3});
    SineWaveShake shake;
    shake.magnitude = {1, 1, 1};
    shake.shakes = c.shakes;
    shake.durationInSeconds = c.duration;
    shake.isDeviceVibrating = true;
    // The cases share one engine and the counter keeps growing from case to case, so the check is
    // on the difference rather than the total.
    const int before = engine::Handheld::vibrationCount();
    shake.Shake(crate);
    Step(5);
    const engine::Vector3 p = crate->transform()->localPosition();
    // Exact comparison is intended: a degenerate jolt must not write an offset at all, so there is
    // no rounding to allow for. A NaN coordinate fails too, since NaN equals nothing.
    EXPECT_TRUE(p.x == 1 && p.y == 2 && p.z == 3) << c.name << ": " << engine::ToString(p);
    EXPECT_EQ(engine::Handheld::vibrationCount(), before + 1) << c.name << ": vibration is independent";
  }
}

// --- animation shake ------------------------------------------------------------------------

using AnimationShakeTest = EngineFixture;

// The three vibrations come from the animated object, the one without an Animator and the null
// target, so neither a missing component nor a missing object stops the vibration.
TEST_F(AnimationShakeTest, SetsTheTriggerWhenThereIsAStateMachineAndVibratesEitherWay) {
  AnimationShake shake;
  shake.animationTrigger = "Hit";
  shake.isDeviceVibrating = true;
  auto* animated = engine::GameObject::Create("Animated");
  auto* animator = animated->AddComponent<engine::Animator>();
  shake.Shake(animated);
  EXPECT_EQ(animator->triggers(), (std::vector<std::string>{"Hit"}));
  shake.Shake(engine::GameObject::Create("Plain"));
  shake.Shake(nullptr);
  EXPECT_EQ(engine::Handheld::vibrationCount(), 3);
  // The reverse case: with vibration off the trigger is still set. The trigger list grows from 1
  // to 2 because it records the same name again instead of merging it.
  shake.isDeviceVibrating = false;
  shake.Shake(animated);
  EXPECT_EQ(engine::Handheld::vibrationCount(), 3);
  EXPECT_EQ(animator->triggers().size(), 2u);
}

// --- the manager ----------------------------------------------------------------------------

using ShakeManagerTest = EngineFixture;

// Registration order matters here. Among gatherers of the same name the last one made is used, so
// SecondGatherer must stay after FirstGatherer, or the expected targets in the trigger test
// change.
ShakeClassTable TestClasses() {
  ShakeClassTable table;
  table.AddListener<FiredListener>("FiredListener")
      .AddListener<TestOnlyListener>("TestOnlyListener")
      .AddGatherer<ExampleGatherer>("ExampleGatherer")
      .AddGatherer<UndeclaredGatherer>("UndeclaredGatherer")
      .AddGatherer<FirstGatherer>("FirstGatherer")
      .AddGatherer<SecondGatherer>("SecondGatherer");
  return table;
}

// With both flags off, FiredListener is the 1 listener and FirstGatherer and SecondGatherer are
// the 2 gatherers. The test flag adds TestOnlyListener, and the example flag adds ExampleGatherer.
// If UndeclaredGatherer were made, each gatherer count would be one higher.
TEST_F(ShakeManagerTest, TheFlagsFilterTestAndExampleClassesAndUndeclaredOnesAreNeverMade) {
  struct Case {
    bool tests;
    bool examples;
    size_t listeners;
    size_t gatherers;
  };
  for (const Case c : {Case{false, false, 1, 2}, Case{true, false, 2, 2}, Case{false, true, 1, 3},
                       Case{true, true, 2, 3}}) {
    auto bindings = std::make_shared<ShakeBindings>();
    bindings->isShowingTestOptions = c.tests;
    bindings->isShowingExampleOptions = c.examples;
    ShakeManager manager(bindings, TestClasses());
    EXPECT_EQ(manager.ShakeListeners().size(), c.listeners) << c.tests << c.examples;
    EXPECT_EQ(manager.ShakeTargetGatherers().size(), c.gatherers) << c.tests << c.examples;
  }
  // An undeclared class made by hand has the empty name.
  UndeclaredGatherer undeclared;
  EXPECT_EQ(undeclared.Name(), "");
  // The program defines no classes yet.
  ShakeManager program(std::make_shared<ShakeBindings>());
  EXPECT_TRUE(program.ShakeListeners().empty());
  EXPECT_TRUE(program.ShakeTargetGatherers().empty());
}

// The three bindings separate the conditions. The first matches on trigger and gatherer; the
// second has the right trigger but an unknown gatherer, which is skipped without an error; the
// third has a known gatherer but another trigger. The last two share one recorder, so a single
// emptiness check covers both.
TEST_F(ShakeManagerTest, AFiredTriggerShakesTheTargetsOfTheLastGathererOfItsName) {
  auto* a = engine::GameObject::Create("A");
  auto* b = engine::GameObject::Create("B");
  auto* c = engine::GameObject::Create("C");
  gFirstTargets = {a};
  gSecondTargets = {b, c};
  auto shake = std::make_shared<RecordingShake>();
  auto other = std::make_shared<RecordingShake>();
  auto bindings = std::make_shared<ShakeBindings>();
  bindings->shakeEffects = {
      {"explosion", shake, "crates"},
      {"explosion", other, "no such gatherer"},
      {"footstep", other, "crates"},
  };
  ShakeManager manager(bindings, TestClasses());
  // Stops the test here on a mismatch, because the list is indexed and cast to FiredListener
  // below.
  ASSERT_EQ(manager.ShakeListeners().size(), 1u);
  EXPECT_EQ(manager.GetTargetGatherer("crates"), manager.ShakeTargetGatherers().back().get());
  EXPECT_EQ(manager.GetTargetGatherer("nothing"), nullptr);

  // No Step follows: the trigger runs through the manager to the shake within this call.
  manager.ShakeListeners()[0]->ShakeTriggered();
  EXPECT_EQ(shake->targets, (std::vector<engine::GameObject*>{b, c}));
  EXPECT_TRUE(other->targets.empty());

  // This raw pointer is read after Dispose, so the listener object has to outlive its own
  // disposal. A manager that dropped its listeners in Dispose would leave the pointer dangling.
  auto* listener = static_cast<FiredListener*>(manager.ShakeListeners()[0].get());
  manager.Dispose();
  manager.Dispose();
  EXPECT_EQ(listener->disposed, 1);
}

// --- facing ---------------------------------------------------------------------------------

using FaceTransformTest = EngineFixture;

// The window sits at (5, 0, 5), away from the camera, to show that it copies the camera's
// orientation instead of aiming at its position. The first Step lets the component start and
// subscribe to its target.
TEST_F(FaceTransformTest, AWindowTurnsWithItsCameraInTheSameLateUpdate) {
  auto* camera = engine::GameObject::Create("Camera");
  auto* target = camera->AddComponent<FaceTransformTarget>();
  auto* window = engine::GameObject::Create("Window");
  window->transform()->SetPosition({5, 0, 5});
  auto* face = window->AddComponent<FaceTransform>();
  face->SetTarget(target);
  Step();
  EXPECT_TRUE(face->HasAssignedListener());

  const auto turned = engine::Quaternion::Euler(0, 90, 0);
  camera->transform()->SetRotation(turned);
  Step();
  EXPECT_TRUE(window->transform()->rotation() == turned) << engine::ToString(window->transform()->rotation());
  // Turning the forward direction (0, 0, 1) by 90 degrees about y gives (1, 0, 0).
  EXPECT_TRUE(target->LookAt == engine::Vector3(1, 0, 0)) << engine::ToString(target->LookAt);

  // Moving only the window re-applies the same orientation.
  window->transform()->SetRotation(engine::Quaternion::identity());
  // The camera stays still in this part, so the correction has to come from the window noticing
  // its own change. The rotation was reset just before to make that correction visible.
  window->transform()->SetPosition({7, 0, 1});
  Step();
  EXPECT_TRUE(window->transform()->rotation() == turned);
}

TEST_F(FaceTransformTest, ChangingTheTargetLeavesTheOldOneAndADestroyedTargetChangesNothing) {
  auto* first = engine::GameObject::Create("First")->AddComponent<FaceTransformTarget>();
  auto* second = engine::GameObject::Create("Second")->AddComponent<FaceTransformTarget>();
  auto* window = engine::GameObject::Create("Window");
  auto* face = window->AddComponent<FaceTransform>();
  face->SetTarget(first);
  Step();
  second->transform()->SetRotation(engine::Quaternion::Euler(0, 45, 0));
  Step();
  // The window must face the new target within this call; the check that follows runs without a
  // Step.
  face->ChangeTarget(second);
  EXPECT_TRUE(window->transform()->rotation() == engine::Quaternion::Euler(0, 45, 0)) << "faces the new one at once";
  // If the window were still subscribed to the old target, this turn would swing it to -90 degrees
  // instead of leaving it at 45.
  first->transform()->SetRotation(engine::Quaternion::Euler(0, -90, 0));
  Step();
  EXPECT_TRUE(window->transform()->rotation() == engine::Quaternion::Euler(0, 45, 0)) << "the old one is not followed";

  engine::Destroy(second->gameObject());
  Step();
  // Moving the window normally re-applies the target's orientation. With the target destroyed,
  // that path and the direct FaceTarget call must both leave the last rotation of 45 degrees in
  // place.
  window->transform()->SetPosition({1, 1, 1});
  Step();
  face->FaceTarget();
  EXPECT_TRUE(window->transform()->rotation() == engine::Quaternion::Euler(0, 45, 0));
  EXPECT_FALSE(face->HasAssignedListener());
}

TEST_F(FaceTransformTest, ADestroyedWindowLeavesItsTargetWithoutSubscribers) {
  auto* target = engine::GameObject::Create("Camera")->AddComponent<FaceTransformTarget>();
  auto* window = engine::GameObject::Create("Window");
  window->AddComponent<FaceTransform>()->SetTarget(target);
  Step();
  // Without this the final check could pass merely because the window had never subscribed.
  ASSERT_TRUE(target->OnChange.HasSubscribers());
  engine::Destroy(window);
  Step();
  EXPECT_FALSE(target->OnChange.HasSubscribers());
  // Turning the target would notify its subscribers; one left behind would be called on a
  // destroyed component.
  target->transform()->SetRotation(engine::Quaternion::Euler(10, 0, 0));
  Step();  // nothing left to call
}

// Copies of a window template follow the camera their template names; a model that carries its
// own target follows its own copy of it, not the template's.
TEST_F(FaceTransformTest, CopiesFollowTheCameraOutsideAndTheirOwnTargetInside) {
  auto* camera = engine::GameObject::Create("Camera");
  auto* cameraTarget = camera->AddComponent<FaceTransformTarget>();
  auto* window = engine::GameObject::Create("WindowTemplate");
  // An inactive object does not start its components, so the template never subscribes. Its copy
  // begins inactive as well, which is why the copies are switched on explicitly further down.
  window->SetActive(false);
  window->AddComponent<FaceTransform>()->SetTarget(cameraTarget);
  auto* model = engine::GameObject::Create("ModelTemplate");
  model->SetActive(false);
  auto* pivot = engine::GameObject::Create("Pivot");
  pivot->transform()->SetParent(model->transform(), false);
  auto* ownTarget = pivot->AddComponent<FaceTransformTarget>();
  model->AddComponent<FaceTransform>()->SetTarget(ownTarget);

  // Copying treats references by where they point. One to an object outside the copied hierarchy,
  // such as the camera, is kept; one to an object inside it, such as the pivot, is redirected to
  // the copied counterpart.
  auto* windowCopy = engine::Instantiate(window);
  auto* modelCopy = engine::Instantiate(model);
  windowCopy->SetActive(true);
  modelCopy->SetActive(true);
  auto* copiedFace = modelCopy->GetComponent<FaceTransform>();
  ASSERT_NE(copiedFace->Target(), nullptr);
  EXPECT_NE(copiedFace->Target(), ownTarget) << "the copy's own pivot";
  // Being different from the template's target is not enough; the parent shows that the target
  // belongs to this very copy.
  EXPECT_EQ(copiedFace->Target()->gameObject()->transform()->parent(), modelCopy->transform());
  EXPECT_EQ(windowCopy->GetComponent<FaceTransform>()->Target(), cameraTarget);
  Step();
  EXPECT_TRUE(windowCopy->GetComponent<FaceTransform>()->HasAssignedListener());
  EXPECT_FALSE(window->GetComponent<FaceTransform>()->HasAssignedListener()) << "the template never started";

  const auto turned = engine::Quaternion::Euler(0, 90, 0);
  camera->transform()->SetRotation(turned);
  Step();
  EXPECT_TRUE(windowCopy->transform()->rotation() == turned);
  EXPECT_FALSE(ownTarget->OnChange.HasSubscribers()) << "the copy listens to its own pivot only";
  EXPECT_TRUE(copiedFace->Target()->OnChange.HasSubscribers());
}

// --- cinematic cameras ----------------------------------------------------------------------

using CinematicsTest = EngineFixture;

// The camera without a brain is created first, so the search has to pass over it. Both shots start
// disabled, which means that an enabled one can only have been switched on by GoToCamera. The
// second argument ends up as the brain's default blend time.
TEST_F(CinematicsTest, GoToCameraSwitchesOneShotOnAtATimeAndResetSwitchesItOff) {
  auto* plain = engine::GameObject::Create("Plain camera");
  plain->AddComponent<engine::Camera>();
  auto* main = engine::GameObject::Create("Main camera");
  main->AddComponent<engine::Camera>();
  auto* brain = main->AddComponent<engine::VirtualCameraBrain>();
  auto* shotA = engine::GameObject::Create("A")->AddComponent<engine::VirtualCamera>();
  auto* shotB = engine::GameObject::Create("B")->AddComponent<engine::VirtualCamera>();
  shotA->SetEnabled(false);
  shotB->SetEnabled(false);

  EXPECT_EQ(CinematicsUtil::mainCamera(), brain) << "the first camera that carries a brain";
  CinematicsUtil::GoToCamera(shotA, 1.5f);
  EXPECT_TRUE(shotA->enabled());
  EXPECT_FLOAT_EQ(brain->DefaultBlend.time, 1.5f);
  // Switching on the next shot also switches off the one that was current, so the brain has a
  // single candidate left.
  CinematicsUtil::GoToCamera(shotB, 0.25f);
  EXPECT_FALSE(shotA->enabled());
  EXPECT_TRUE(shotB->enabled());
  EXPECT_EQ(brain->ActiveVirtualCamera(), shotB);
  CinematicsUtil::ResetCamera();
  EXPECT_FALSE(shotB->enabled());
  EXPECT_EQ(CinematicsUtil::currentVirtualCamera(), nullptr);
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
}

TEST_F(CinematicsTest, WithoutABrainGoToDoesNothingButResetStillSwitchesOff) {
  engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  auto* shot = engine::GameObject::Create("Shot")->AddComponent<engine::VirtualCamera>();
  // Sets the current shot directly, because without a brain GoToCamera would not record one. The
  // call below must then leave this shot current, while ResetCamera needs only the current shot
  // and no brain.
  CinematicsUtil::SetCurrentVirtualCamera(shot);
  CinematicsUtil::GoToCamera(engine::GameObject::Create("Other")->AddComponent<engine::VirtualCamera>(), 3);
  EXPECT_EQ(CinematicsUtil::currentVirtualCamera(), shot);
  CinematicsUtil::ResetCamera();
  EXPECT_FALSE(shot->enabled());
}

TEST_F(CinematicsTest, ADestroyedBrainIsSearchedForAgain) {
  auto* first = engine::GameObject::Create("First");
  first->AddComponent<engine::Camera>();
  first->AddComponent<engine::VirtualCameraBrain>();
  // This first lookup finds the brain, so the next one has to notice that the brain found earlier
  // is gone.
  ASSERT_NE(CinematicsUtil::mainCamera(), nullptr);
  // Destroys at once, without waiting for a Step, so the very next lookup already meets the
  // missing brain.
  engine::DestroyImmediate(first);
  EXPECT_EQ(CinematicsUtil::mainCamera(), nullptr);
  auto* second = engine::GameObject::Create("Second");
  second->AddComponent<engine::Camera>();
  auto* brain = second->AddComponent<engine::VirtualCameraBrain>();
  // The empty result in between must not stick either: a brain added later has to be found.
  EXPECT_EQ(CinematicsUtil::mainCamera(), brain);
}

}  // namespace
}  // namespace vyk::quillon
