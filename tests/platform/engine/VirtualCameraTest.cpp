// The virtual-camera kit stand-in: a virtual camera's follow and aim, the brain's blends between
// cameras (default, custom by name, cut), blend weights and a transform's vector conversions.

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {
namespace {

// Each test gets its own Engine, created before any object and advanced by hand through Frame.
class VirtualCameraTest : public ::testing::Test {
 protected:
  void SetUp() override { engine = std::make_unique<Engine>(); }
  // Creates a named object at the given position and puts a camera on it. The name is what custom
  // blends match, and the position is where a camera without a follow target stays.
  VirtualCamera* Shot(const char* pName, Vector3 pAt) {
    GameObject* object = GameObject::Create(pName);
    object->transform()->SetPosition(pAt);
    return object->AddComponent<VirtualCamera>();
  }
  void Frame(float pSeconds = 0.5f) { engine->Step(pSeconds); }
  std::unique_ptr<Engine> engine;
};

TEST_F(VirtualCameraTest, AVirtualCameraStandsOnItsFollowTargetPlusOffsetAndAimsAtItsLookAt) {
  Transform* carrier = GameObject::Create("Carrier")->transform();
  Transform* aim = GameObject::Create("Aim")->transform();
  carrier->SetPosition({10, 0, 0});
  aim->SetPosition({10, 0, 20});
  VirtualCamera* shot = Shot("Shot", {0, 0, 0});
  shot->Follow = carrier;
  shot->FollowOffset = {0, 5, 0};
  shot->LookAt = aim;
  Frame();
  // The carrier at (10, 0, 0) plus the offset (0, 5, 0).
  EXPECT_TRUE(shot->transform()->position() == Vector3(10, 5, 0));
  const Vector3 forward = shot->transform()->rotation() * Vector3::forward();
  // The aim is taken from the camera's new place: (10, 0, 20) minus (10, 5, 0) is (0, -5, 20).
  // Aiming before moving would give the direction from the old position instead.
  EXPECT_TRUE(forward == (Vector3(0, -5, 20)).normalized());

  carrier->SetPosition({-4, 0, 0});
  shot->LookAt = nullptr;
  const Quaternion kept = shot->transform()->rotation();
  Frame();
  EXPECT_TRUE(shot->transform()->position() == Vector3(-4, 5, 0));
  EXPECT_TRUE(shot->transform()->rotation() == kept) << "without a look-at target the camera keeps its aim";
}

TEST_F(VirtualCameraTest, TheNoiseComponentIsTheOneOnTheCamerasObject) {
  VirtualCamera* shot = Shot("Shot", {});
  EXPECT_EQ(shot->Noise(), nullptr);
  auto* noise = shot->gameObject()->AddComponent<CameraNoise>();
  // The component was added after the first query, so a null answer must not be remembered.
  EXPECT_EQ(shot->Noise(), noise);
  EXPECT_EQ(noise->AmplitudeGain, 1.0f);
  EXPECT_EQ(noise->FrequencyGain, 1.0f);
}

// The two cameras stand 10 apart on x, so the brain's x position shows the blend weight directly:
// 0, then 5, then 10.
TEST_F(VirtualCameraTest, TheBrainCutsToItsFirstCameraAndBlendsToTheNextOverTheDefaultBlend) {
  auto* brain = GameObject::Create("Main")->AddComponent<VirtualCameraBrain>();
  brain->DefaultBlend = {CameraBlendStyle::Linear, 2.0f};
  VirtualCamera* first = Shot("First", {0, 0, 0});
  Frame();
  EXPECT_EQ(brain->CurrentCamera(), first);
  EXPECT_FALSE(brain->IsBlending()) << "nothing to blend from: a cut";
  EXPECT_TRUE(brain->transform()->position() == Vector3(0, 0, 0));

  // No priority is set; the camera added later takes over while both are live.
  VirtualCamera* second = Shot("Second", {10, 0, 0});
  Frame(0.5f);  // the switch is noticed; the blend starts where the brain stands
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_EQ(brain->CurrentCamera(), second);
  EXPECT_TRUE(brain->transform()->position() == Vector3(0, 0, 0));
  // The frame that noticed the switch counts as time zero, so its 0.5 s is not part of the blend.
  // Now 1 s of 2 s has passed, and the weight 0.5 gives x = 5.
  Frame(1.0f);
  EXPECT_TRUE(brain->transform()->position() == Vector3(5, 0, 0)) << "halfway through a linear 2 s blend";
  Frame(1.0f);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_TRUE(brain->transform()->position() == Vector3(10, 0, 0));

  // Switching the current camera off hands control back to the first. The blend is changed before
  // the frame because it is looked up when the switch is noticed, and a cut ignores its 2 s.
  second->SetLive(false);
  brain->DefaultBlend = {CameraBlendStyle::Cut, 2.0f};
  Frame();
  EXPECT_EQ(brain->CurrentCamera(), first);
  EXPECT_FALSE(brain->IsBlending()) << "a cut places the brain at once";
  EXPECT_TRUE(brain->transform()->position() == Vector3(0, 0, 0));
}

TEST_F(VirtualCameraTest, CustomBlendsByNamePreferAnExactPairThenOneWildcardSideThenBoth) {
  auto settings = std::make_shared<CameraBlenderSettings>();
  const char* any = CameraBlenderSettings::ANY_CAMERA;
  // The entries run from the most general to the most exact, so a search that took the first match
  // would always answer 9. The distinct times tell which entry was chosen.
  settings->customBlends = {{any, any, {CameraBlendStyle::Linear, 9}},
                            {any, "B", {CameraBlendStyle::EaseIn, 3}},
                            {"A", any, {CameraBlendStyle::EaseOut, 4}},
                            {"A", "B", {CameraBlendStyle::HardIn, 1}}};
  EXPECT_EQ(settings->Find("A", "B")->time, 1);
  EXPECT_EQ(settings->Find("C", "B")->time, 3);
  EXPECT_EQ(settings->Find("A", "C")->time, 4);
  EXPECT_EQ(settings->Find("C", "D")->time, 9);
  // Without the double wildcard a pair that fits no entry has no answer, and the brain then has to
  // fall back on its default.
  settings->customBlends.erase(settings->customBlends.begin());
  EXPECT_FALSE(settings->Find("C", "D").has_value());

  auto* brain = GameObject::Create("Main")->AddComponent<VirtualCameraBrain>();
  brain->DefaultBlend = {CameraBlendStyle::Linear, 7};
  VirtualCamera* a = Shot("A", {});
  VirtualCamera* b = Shot("B", {});
  VirtualCamera* c = Shot("C", {});
  EXPECT_EQ(brain->BlendFor(a, b).time, 7) << "no custom blends: the default";
  brain->CustomBlends = settings;
  EXPECT_EQ(brain->BlendFor(a, b).time, 1);
  // The entries left need "B" as the target or "A" as the source; going from C to A meets neither.
  EXPECT_EQ(brain->BlendFor(c, a).time, 7) << "no entry names this pair";
  // With no camera to come from, even the entry for any source to "B" is not used.
  EXPECT_EQ(brain->BlendFor(nullptr, b).time, 7);
}

TEST(CameraBlendWeights, EachStyleRunsFromZeroToOneAndACutIsWholeAtOnce) {
  struct Case {
    CameraBlendStyle style;
    // The expected weight at the midpoint: 0.25 is 0.5 squared, 0.125 is 0.5 cubed, and the
    // matching out styles are 1 minus these.
    float half;
  };
  for (const Case& c : {Case{CameraBlendStyle::Linear, 0.5f}, Case{CameraBlendStyle::EaseInOut, 0.5f},
                        Case{CameraBlendStyle::EaseIn, 0.25f}, Case{CameraBlendStyle::EaseOut, 0.75f},
                        Case{CameraBlendStyle::HardIn, 0.125f}, Case{CameraBlendStyle::HardOut, 0.875f}}) {
    const CameraBlendDefinition blend{c.style, 2.0f};
    // Weight takes the fraction of the blend that has passed, not seconds: with a time of 2, the
    // argument 1.0 already means finished.
    EXPECT_FLOAT_EQ(blend.Weight(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(blend.Weight(0.5f), c.half);
    EXPECT_FLOAT_EQ(blend.Weight(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(blend.Weight(3.0f), 1.0f) << "clamped";
  }
  EXPECT_FLOAT_EQ((CameraBlendDefinition{CameraBlendStyle::Cut, 2.0f}.Weight(0.0f)), 1.0f);
  // A blend of zero length counts as finished from the start, whatever its style.
  EXPECT_FLOAT_EQ((CameraBlendDefinition{CameraBlendStyle::Linear, 0.0f}.Weight(0.0f)), 1.0f);
}

TEST_F(VirtualCameraTest, VectorsGoToAndFromLocalSpaceWithRotationAndScaleButNoTranslation) {
  Transform* parent = GameObject::Create("Parent")->transform();
  parent->SetLocalScale({2, 2, 2});
  // The large offset would show in every result below if translation leaked into a vector
  // conversion.
  parent->SetPosition({100, 0, 0});
  Transform* child = GameObject::Create("Child")->transform();
  child->SetParent(parent, false);
  child->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  // A local +x turned 90 degrees about y points along -z, twice as long.
  EXPECT_TRUE(child->TransformVector({1, 0, 0}) == Vector3(0, 0, -2));
  EXPECT_TRUE(child->InverseTransformVector({0, 0, -2}) == Vector3(1, 0, 0));
  // Undoing a scale means dividing by it; a flattened axis must give 0 and not an infinite or
  // undefined number.
  parent->SetLocalScale({0, 1, 1});
  EXPECT_TRUE(child->InverseTransformVector({4, 0, 0}) == Vector3(0, 0, 0)) << "a zero scale axis maps to 0";
}

}  // namespace
}  // namespace vyk::engine
