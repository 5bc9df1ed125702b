// The level-of-detail switcher's forced level and the Euler angles read back from a rotation.
#include <gtest/gtest.h>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EulerAngles.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LODGroup.h"
#include "platform/engine/Math.h"

namespace vyk::engine {
namespace {

TEST(LODGroupTest, TheForcedLevelIsClampedToTheLevelsAndMinusOneGoesBackToZero) {
  Engine loop;
  auto* lod = GameObject::Create("model")->AddComponent<LODGroup>();
  // Four levels are numbered 0 to 3, so forcing 9 ends up at 3.
  lod->lodCount = 4;
  EXPECT_EQ(lod->currentLOD(), 0);
  lod->ForceLOD(3);
  EXPECT_EQ(lod->currentLOD(), 3);
  lod->ForceLOD(9);
  EXPECT_EQ(lod->currentLOD(), 3);
  // A value of -1 lifts the forced level, and the current level goes back to 0 instead of staying
  // at 3.
  lod->ForceLOD(-1);
  EXPECT_EQ(lod->currentLOD(), 0);
}

TEST(EulerAnglesTest, EulerAnglesTurnBackIntoTheSameRotation) {
  struct Case {
    Vector3 angles;
    Vector3 expected;
  };
  // The angles read back lie between 0 and 360, so -90 returns as 270, -30 as 330 and 370 as 10.
  // Code that compares angles must expect the wrapped value and not the one it set.
  for (const Case& c : {Case{{0, 0, 0}, {0, 0, 0}}, Case{{10, 20, 30}, {10, 20, 30}}, Case{{0, -90, 0}, {0, 270, 0}},
                        Case{{-30, 45, 200}, {330, 45, 200}}, Case{{0, 370, 0}, {0, 10, 0}}}) {
    const Vector3 got = EulerAngles(Quaternion::Euler(c.angles));
    EXPECT_NEAR(got.x, c.expected.x, 1e-2f) << c.angles.x << " " << c.angles.y << " " << c.angles.z;
    EXPECT_NEAR(got.y, c.expected.y, 1e-2f);
    EXPECT_NEAR(got.z, c.expected.z, 1e-2f);
  }
  // At the pole the whole vertical turn lands in y.
  const Quaternion pole = Quaternion::Euler(90, 30, 20);
  const Vector3 angles = EulerAngles(pole);
  EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
  // Compares the rotations and not the angles, because at the pole many pairs of y and z describe
  // the same turn and the angles read back need not be 90, 30, 20.
  EXPECT_LT(Quaternion::Angle(Quaternion::Euler(angles), pole), 0.1f);
}


TEST(AnimatorTransitionTest, ATransitionNamesItsTargetUntilItEntersItAndHashedParametersAreTheNamedOnes) {
  Engine loop;
  auto* animator = GameObject::Create("story")->AddComponent<Animator>();
  // Play lasts 1 second and then blends into Finish for 0.5 seconds, so the state changes at about
  // 1.5 seconds.
  animator->AddState("Play", 1.0f, "Finish", 0.5f);
  animator->AddState("Finish");
  animator->AddState("Layer.Deep");
  animator->Play("Play");
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).shortNameHash, 0) << "no transition: an empty info";
  // Eleven steps reach 1.1 seconds, past the end of Play but well within the blend. The extra step
  // keeps the check clear of rounding in the summed 0.1 steps.
  for (int i = 0; i < 11; ++i) loop.Step(0.1f);
  ASSERT_TRUE(animator->IsInTransition(0)) << "the state ended into its transition";
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Finish"));
  EXPECT_EQ(animator->currentState(), "Play") << "still playing while the transition runs";
  // Six more steps make 1.7 seconds, beyond the 1.5 at which the transition completes and Finish
  // becomes the current state.
  for (int i = 0; i < 6; ++i) loop.Step(0.1f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_EQ(animator->currentState(), "Finish");
  // The transition can be read right after the call, with no Step in between.
  animator->CrossFade("Layer.Deep", 1.0f, 0);
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Deep")) << "the name after its last dot";
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).fullPathHash, Animator::StringToHash("Layer.Deep"));
  // The request for an unknown state is ignored, and the transition to Layer.Deep that is already
  // running is not cancelled either.
  animator->CrossFade("Missing", 1.0f, 0);
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "Layer.Deep") << "an unknown state begins nothing";

  animator->SetInteger("State", 2);
  // The hash leads to the parameter already set by name, so 5 replaces 2, and the record of this
  // call can still give the name "State".
  animator->SetInteger(Animator::StringToHash("State"), 5);
  EXPECT_EQ(animator->GetInteger("State"), 5) << "one parameter by name or hash";
  EXPECT_EQ(animator->parameterSets().back().name, "State");
  // No parameter of this name was set before. The value is stored under the hash and found by name
  // later, but a hash cannot be turned back into text, so the recorded name stays empty.
  animator->SetInteger(Animator::StringToHash("Never"), 1);
  EXPECT_EQ(animator->GetInteger("Never"), 1);
  EXPECT_EQ(animator->parameterSets().back().name, "");

  auto* entry = GameObject::Create("entry")->AddComponent<Animator>();
  entry->AddState("Intro", 2.0f);
  // The component was already enabled when it was added, before this default was set, so nothing
  // is playing yet. Switching it off and on makes it enter the state.
  entry->defaultState = "Intro";
  entry->SetEnabled(false);
  EXPECT_EQ(entry->currentState(), "");
  entry->SetEnabled(true);
  EXPECT_EQ(entry->currentState(), "Intro") << "enabled: layer 0 enters its default state";
}

}  // namespace
}  // namespace vyk::engine

#include "platform/engine/Animator.h"

namespace vyk::engine {
namespace {

TEST(AnimatorHashTest, StateHashIsFnv1aAndPlayByHashStartsAtTheNormalisedTime) {
  // Independent 32-bit FNV-1a vectors: "" -> 0x811c9dc5, "a" -> 0xe40c292c.
  EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash("")), 0x811c9dc5u);
  // The hash is cast to unsigned because this value does not fit into a positive 32-bit int, so
  // the signed result is negative.
  EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash("a")), 0xe40c292cu);
  Engine loop;
  auto* animator = GameObject::Create("bird")->AddComponent<Animator>();
  animator->AddState("Idle", 1.0f);
  animator->AddState("Flap", 4.0f);
  animator->Play("Idle", 0);
  animator->Play("Idle", 1);
  // Layer -1 moves both layers that were playing Idle over to Flap. The 0.25 is a fraction of the
  // state's length, so in a state of 4 seconds it means starting at 1 second.
  animator->Play(Animator::StringToHash("Flap"), -1, 0.25f);
  for (int layer : {0, 1}) {
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(layer);
    EXPECT_EQ(info.name, "Flap");
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Flap"));
  }
  // No state has this hash, so the call changes neither the state nor the time.
  animator->Play(12345, 0, 0.5f);  // unknown: nothing
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Flap");
  // An animator without any states answers with an empty info, whose hash is 0.
  EXPECT_EQ(GameObject::Create("none")->AddComponent<Animator>()->GetCurrentAnimatorStateInfo(0).fullPathHash, 0);
}


}  // namespace
}  // namespace vyk::engine
