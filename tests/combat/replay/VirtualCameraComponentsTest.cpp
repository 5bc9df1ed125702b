// The replay's small virtual-camera components: camera groups around a target group (spread,
// easing, editing, weighted focus, tags), the tag registry, the blender, the shake, the facing
// billboard, the follow target and the tag reference asset.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/replay/FaceVirtualCamera.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/RendererVisibility.h"
#include "combat/replay/FollowTarget.h"
#include "combat/replay/TagReference.h"
#include "combat/replay/VirtualCameraBlender.h"
#include "combat/replay/VirtualCameraGroup.h"
#include "combat/replay/VirtualCameraShake.h"
#include "combat/replay/VirtualCameraTag.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CameraTargetGroup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

using engine::GameObject;
using engine::Vector3;
using engine::VirtualCamera;

// Each test builds a small scene, steps a real engine one frame at a time and reads back what the
// camera components left on transforms, entries, the brain and the static tag registry. Targets
// makes the target group, Group hangs a camera group on it and Shot appends one camera entry, so
// entry order is the order of the Shot calls. Objects are created through static calls that take
// no engine, so the fixture makes a new engine before each body and destroys it afterwards. The
// tag reference test at the end stands outside the fixture because it only reads and compares
// data.
class VirtualCameras : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<engine::Engine>();
    // The tag registry and the active type are static and would otherwise carry over from one test
    // to the next.
    VirtualCameraTag::ResetStatics();
  }
  void TearDown() override {
    engine.reset();
    // Reset comes after the engine is gone, so whatever the dying tags still do to the registry is
    // cleared too. The lists hold plain pointers, which must not outlive their tags.
    VirtualCameraTag::ResetStatics();
  }
  void Frame(float pSeconds = 0.1f) { engine->Step(pSeconds); }
  engine::Transform* Node(const char* pName, Vector3 pAt) {
    engine::Transform* node = GameObject::Create(pName)->transform();
    node->SetPosition(pAt);
    return node;
  }
  // A target group whose targets stand at the given places.
  engine::CameraTargetGroup* Targets(std::vector<Vector3> pPlaces) {
    auto* group = GameObject::Create("Targets")->AddComponent<engine::CameraTargetGroup>();
    for (Vector3 place : pPlaces) group->m_Targets.push_back({Node("Target", place), 1.0f, 0.0f});
    // Updates the group at once, so its centre already reflects the targets when a camera group
    // first reads it in Frame.
    group->DoUpdate();
    return group;
  }
  // Null is a valid argument: the tests for focus, draws, tags and collecting need no targets.
  VirtualCameraGroup* Group(engine::CameraTargetGroup* pTargets) {
    auto* group = GameObject::Create("Group")->AddComponent<VirtualCameraGroup>();
    group->targetGroup = pTargets;
    return group;
  }
  // The camera's object is not parented to the group. The entry is what ties them together, so a
  // test that collects from children has to set the parent itself.
  VirtualCamera* Shot(VirtualCameraGroup* pGroup, const char* pName, Vector3 pAt, float pWeight = 1.0f) {
    GameObject* object = GameObject::Create(pName);
    object->transform()->SetPosition(pAt);
    auto* camera = object->AddComponent<VirtualCamera>();
    VirtualCameraGroup::CameraEntry entry;
    entry.camera = camera;
    entry.randomWeighting = pWeight;
    pGroup->entries.push_back(entry);
    return camera;
  }
  std::unique_ptr<engine::Engine> engine;
};

TEST_F(VirtualCameras, TheCloudRadiusIsHalfTheFarthestTargetDistanceAndNeverBelowAHalf) {
  struct Case {
    std::vector<Vector3> places;
    float radius;
  };
  // With one target there is no pair, and with two targets 0.5 apart half the distance is 0.25, so
  // both end at the floor of 0.5. The three targets lie 6, 8 and 10 apart, and half of the longest
  // side gives 5.
  for (const Case& c : {Case{{{3, 0, 0}}, 0.5f}, Case{{{0, 0, 0}, {10, 0, 0}}, 5.0f}, Case{{{0, 0, 0}, {0.5f, 0, 0}}, 0.5f},
                        Case{{{0, 0, 0}, {6, 0, 0}, {0, 8, 0}}, 5.0f}}) {
    VirtualCameraGroup* group = Group(Targets(c.places));
    Frame();
    EXPECT_FLOAT_EQ(group->cloudRadius, c.radius) << c.places.size() << " targets";
    engine::Destroy(group->gameObject());
  }
  VirtualCameraGroup* none = Group(nullptr);
  // A group without targets answers 1 instead of failing on the null, and half of that is again
  // the 0.5 floor.
  EXPECT_FLOAT_EQ(none->FarthestDistanceBetweenTargets(), 1.0f);
}

TEST_F(VirtualCameras, CamerasEaseAShareOfTheRemainingWayEachFrameAndTurnToTheTargets) {
  VirtualCameraGroup* group = Group(Targets({{0, 0, 0}}));
  VirtualCamera* camera = Shot(group, "Shot", {10, 0, 0});
  // A zero direction cancels the distance and radius part of the goal, so the way left is simply
  // the camera's distance from the origin and the easing can be read off x alone.
  group->entries[0].direction = Vector3();  // the goal is the group's centre itself
  Frame();
  EXPECT_NEAR(camera->transform()->position().x, 9.0f, 1e-4f) << "0.1 of 10 units";
  Frame();
  EXPECT_NEAR(camera->transform()->position().x, 8.1f, 1e-4f) << "then 0.1 of the 9 left";
  EXPECT_EQ(camera->LookAt.Get(), group->targetGroup->transform());
  // Turning the forward axis by the rotation gives the direction the camera looks in. From a place
  // on the positive x axis, the target at the origin lies towards -x.
  const Vector3 forward = camera->transform()->rotation() * Vector3::forward();
  EXPECT_TRUE(forward == Vector3(-1, 0, 0));
}

TEST_F(VirtualCameras, EditingAimsWithoutMovingAndSaveStateRecordsThePlaceAgainstTheCloudRadius) {
  // The targets are 6 apart with their centre at the origin, which gives the radius of 3 that the
  // saved distance is measured in.
  VirtualCameraGroup* group = Group(Targets({{-3, 0, 0}, {3, 0, 0}}));
  VirtualCamera* camera = Shot(group, "Shot", {0, 0, 6});
  group->EnableEditing(true);
  Frame();
  Frame();
  EXPECT_TRUE(camera->transform()->position() == Vector3(0, 0, 6)) << "editing never moves a camera";
  EXPECT_TRUE(camera->transform()->rotation() * Vector3::forward() == Vector3(0, 0, -1)) << "but aims it";
  // Asserted first because the next numbers divide by it: the camera stands 6 from the centre, and
  // 6 / 3 = 2 is stored as the distance.
  ASSERT_FLOAT_EQ(group->cloudRadius, 3.0f);
  group->SaveState();
  EXPECT_FLOAT_EQ(group->entries[0].distanceFromCenter, 2.0f);
  EXPECT_TRUE(group->entries[0].direction == Vector3(0, 0, 1));

  // Out of editing, the camera keeps that place relative to the moving targets.
  group->EnableEditing(false);
  // A dampening of 1 covers the whole remaining way in one frame, so the goal can be compared
  // exactly.
  group->positionDampening = 1.0f;
  // Both targets move by the same amount, so the centre goes to z = 10 while the radius stays 3.
  // The goal is then 10 + 1 * 2 * 3 = 16.
  for (auto& target : group->targetGroup->m_Targets) target.target->SetPosition(target.target->position() + Vector3(0, 0, 10));
  // The centre has to move before the camera group is stepped, or the result would depend on which
  // component updates first.
  group->targetGroup->DoUpdate();
  Frame();
  EXPECT_TRUE(camera->transform()->position() == Vector3(0, 0, 16));
}

TEST_F(VirtualCameras, FocusEnablesExactlyTheChosenCameraByObjectOrByEveryCameraOfTheName) {
  VirtualCameraGroup* group = Group(nullptr);
  VirtualCamera* a = Shot(group, "Wide", {});
  VirtualCamera* b = Shot(group, "Close", {});
  VirtualCamera* c = Shot(group, "Wide", {});
  group->FocusCamera(b);
  EXPECT_FALSE(a->enabled());
  EXPECT_TRUE(b->enabled());
  EXPECT_FALSE(c->enabled());
  EXPECT_EQ(group->GetActiveCamera(), b);
  // Both cameras named "Wide" come on together, and GetActiveCamera then returns the one whose
  // entry comes first.
  group->FocusCamera(std::string("Wide"));
  EXPECT_TRUE(a->enabled());
  EXPECT_FALSE(b->enabled());
  EXPECT_TRUE(c->enabled());
  EXPECT_EQ(group->GetActiveCamera(), a);
  group->DisableCameras();
  EXPECT_EQ(group->GetActiveCamera(), nullptr);
}

TEST_F(VirtualCameras, TheDefaultCameraIsFocusedAtStartAndTheBlendSettingsGoToTheBrain) {
  GameObject* main = GameObject::Create("Main");
  main->AddComponent<engine::Camera>();
  auto* brain = main->AddComponent<engine::VirtualCameraBrain>();
  engine::CameraTargetGroup* targets = Targets({{0, 0, 0}});
  VirtualCameraGroup* group = Group(targets);
  VirtualCamera* a = Shot(group, "A", {});
  VirtualCamera* b = Shot(group, "B", {});
  // The second entry is the default, so a group that merely enabled its first camera would fail.
  // It is set before the first Frame because the group's start work runs there.
  group->defaultCamera = b;
  auto settings = std::make_shared<engine::CameraBlenderSettings>();
  group->blenderSettings = settings;
  Frame();
  EXPECT_FALSE(a->enabled());
  EXPECT_TRUE(b->enabled());
  // The look-at target is given to every entry, including the camera that focusing has switched
  // off.
  EXPECT_EQ(a->LookAt.Get(), targets->transform());
  // Shared pointers compare by address, so the brain must hold this very settings object and not
  // an equal one.
  EXPECT_EQ(brain->CustomBlends, settings);
  // The brain was never handed to the group; the static accessor finds it in the scene.
  EXPECT_EQ(VirtualCameraGroup::brain(), brain);
}

TEST_F(VirtualCameras, AWeightedDrawWalksTheEntriesAndAboutHalfOfTheDrawsPickTheDoubleWeight) {
  VirtualCameraGroup* group = Group(nullptr);
  VirtualCamera* first = Shot(group, "First", {}, 1.0f);
  Shot(group, "Second", {}, 1.0f);
  VirtualCamera* third = Shot(group, "Third", {}, 2.0f);
  // The walk amounts to taking each weight off the draw in turn and focusing the entry that brings
  // it to 0 or below. A draw of 4 gives 4 - 1 - 1 - 2 = 0 at the third entry, while 4.5 still has
  // 0.5 left after the last one and picks none.
  EXPECT_EQ(group->FocusCameraForDraw(0.0f), first) << "a draw of exactly 0";
  EXPECT_EQ(group->FocusCameraForDraw(2.0f), group->entries[1].camera.Get()) << "1 - 1 - 1 = 0: the second";
  EXPECT_EQ(group->FocusCameraForDraw(4.0f), third);
  EXPECT_TRUE(third->enabled());
  EXPECT_EQ(group->FocusCameraForDraw(4.5f), nullptr) << "past the sum nothing changes";
  EXPECT_TRUE(third->enabled());

  // The fixed seed makes the count the same on each run.
  engine::Random::InitState(17);
  int thirds = 0;
  constexpr int DRAWS = 4000;
  for (int i = 0; i < DRAWS; ++i) thirds += group->RandomFocusCamera() == third ? 1 : 0;
  // The third entry holds 2 of the total weight of 4, hence 0.5. Over 4000 draws the standard
  // deviation of that share is about 0.008, so a margin of 0.05 leaves ample room for chance.
  EXPECT_NEAR(static_cast<double>(thirds) / DRAWS, 0.5, 0.05);
}

TEST_F(VirtualCameras, GroupsByTagsAreTheEnabledOnesWithTheHighestMatchCountInInstanceOrder) {
  auto tagged = [&](std::vector<std::string> pTags) {
    VirtualCameraGroup* group = Group(nullptr);
    group->tags = std::make_shared<TagReference>(std::move(pTags));
    return group;
  };
  VirtualCameraGroup* one = tagged({"Left"});
  VirtualCameraGroup* threeA = tagged({"Left", "Close", "Low"});
  VirtualCameraGroup* threeB = tagged({"Low", "Close", "Left", "Extra"});
  VirtualCameraGroup* off = tagged({"Left", "Close", "Low"});
  // This group would tie for the highest count, so its absence from the result can only come from
  // being disabled.
  off->SetEnabled(false);
  Group(nullptr);  // no tags: never matches
  const auto* found = VirtualCameraGroup::GetGroupsByTags({"Left", "Close", "Low"});
  ASSERT_NE(found, nullptr);
  // The counts are 1, 3 and 3. A tag that was not asked for, such as "Extra", neither adds to the
  // count nor lowers it, and the tie keeps the order of creation.
  EXPECT_EQ(*found, (std::vector<VirtualCameraGroup*>{threeA, threeB}));
  // With a single tag asked for, the three enabled groups that carry it all count 1, so the one
  // that lost before is now part of the tie.
  found = VirtualCameraGroup::GetGroupsByTags({"Left"});
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->size(), 3u);
  EXPECT_EQ(found->front(), one);
  EXPECT_EQ(VirtualCameraGroup::GetGroupsByTags({"High"}), nullptr);
  // Five groups were made and one was disabled. The group without tags still counts as an
  // instance.
  EXPECT_EQ(VirtualCameraGroup::Instances().size(), 4u) << "the disabled group left the list";
}

TEST_F(VirtualCameras, CollectingKeepsHeldCamerasDropsEmptyEntriesAndAddsTheActiveOnesBelow) {
  VirtualCameraGroup* group = Group(nullptr);
  VirtualCamera* held = Shot(group, "Held", {});
  // The held camera is also below the group, so collecting meets it twice, as an entry and as a
  // child, and must not list it again.
  held->transform()->SetParent(group->transform());
  // An unusual weight marks the entry: if collecting rebuilt it instead of keeping it, the 3 would
  // be lost.
  group->entries[0].randomWeighting = 3.0f;
  group->entries.push_back({});
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(group->transform());
  auto* found = child->AddComponent<VirtualCamera>();
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->transform()->SetParent(group->transform());
  hidden->AddComponent<VirtualCamera>();
  // Only the inactive object keeps this camera out; otherwise it is placed just like the one that
  // is found.
  hidden->SetActive(false);
  group->CollectCamerasFromChildren();
  ASSERT_EQ(group->entries.size(), 2u);
  EXPECT_EQ(group->entries[0].camera.Get(), held);
  EXPECT_EQ(group->entries[0].randomWeighting, 3.0f);
  EXPECT_EQ(group->entries[1].camera.Get(), found);
  EXPECT_EQ(group->entries[1].distanceFromCenter, 1.0f);
}

TEST_F(VirtualCameras, AnActiveDebugGroupIsSwitchedOffInPlayAndTheRealGroupSteers) {
  engine::CameraTargetGroup* targets = Targets({{0, 0, 0}});
  VirtualCameraGroup* group = Group(targets);
  engine::Transform* debugRoot = Node("DebugRoot", {});
  auto* debug = GameObject::Create("Debug")->AddComponent<engine::CameraTargetGroup>();
  debug->transform()->SetParent(debugRoot);
  group->debugRoot = debugRoot;
  group->debugGroup = debug;
  // The call itself switches the debug root off as well as returning the real group. No frame has
  // run, so the next check relies on this line coming first.
  EXPECT_EQ(group->activeTargetGroup(), targets);
  EXPECT_FALSE(debugRoot->gameObject()->activeSelf());
}

// --- tags --------------------------------------------------------------------------------------

VirtualCameraTag* Tagged(const char* pName, std::vector<VirtualCameraTag::TagType> pTypes, bool pWithAnimator = false) {
  GameObject* object = GameObject::Create(pName);
  // The object stays inactive while it is put together. A tag registers when it is enabled, so its
  // type list and the camera below it must be in place before the object is switched on.
  object->SetActive(false);
  GameObject* rig = GameObject::Create(std::string(pName) + " rig");
  rig->transform()->SetParent(object->transform());
  rig->AddComponent<VirtualCamera>();
  if (pWithAnimator) rig->AddComponent<engine::Animator>();
  auto* tag = object->AddComponent<VirtualCameraTag>();
  tag->tagList = std::move(pTypes);
  object->SetActive(true);
  return tag;
}

TEST_F(VirtualCameras, TagsRegisterByTypeWhileEnabledAndTheirCameraStartsOnOnlyForTheActiveType) {
  using Type = VirtualCameraTag::TagType;
  VirtualCameraTag* idle = Tagged("Idle", {Type::Idle}, true);
  VirtualCameraTag* death = Tagged("Death", {Type::Death, Type::Explosion});
  ASSERT_NE(idle->myVC.Get(), nullptr) << "the camera below the tag's object";
  EXPECT_TRUE(idle->myVC->enabled());
  EXPECT_FALSE(death->myVC->enabled());
  EXPECT_NE(idle->myAC.Get(), nullptr);
  EXPECT_EQ(death->myAC.Get(), nullptr);

  // This is a reference to the live registry, so the later checks see tags leave and return
  // without fetching it again.
  auto& registry = VirtualCameraTag::GetCameraTagDict();
  // A tag with two types appears in the list of each.
  EXPECT_EQ(registry[Type::Death], (std::vector<VirtualCameraTag*>{death}));
  EXPECT_EQ(registry[Type::Explosion], (std::vector<VirtualCameraTag*>{death}));
  EXPECT_EQ(*VirtualCameraTag::GetActiveTagVCList(), (std::vector<VirtualCameraTag*>{idle}));

  death->SetEnabled(false);
  EXPECT_TRUE(registry[Type::Death].empty());
  // The switch only asks whether the type has a list, not whether a tag is in it. Disabling the
  // last tag empties the list but leaves it there, unlike a type that never had a tag.
  EXPECT_TRUE(VirtualCameraTag::SwitchActiveType(Type::Death)) << "an emptied type keeps its list";
  EXPECT_EQ(VirtualCameraTag::ActiveType(), Type::Death);
  // Registers the tag again, so that destroying it has something to remove.
  death->SetEnabled(true);
  engine::Destroy(death->gameObject());
  // The check waits for a frame, which gives destruction that is put off to the end of the step
  // time to happen.
  Frame();
  EXPECT_TRUE(registry[Type::Death].empty()) << "destroyed: gone from the registry";
}

TEST_F(VirtualCameras, SwitchingToANeverRegisteredTypeIsRefusedAndTurningOffKeepsTheActiveTag) {
  using Type = VirtualCameraTag::TagType;
  VirtualCameraTag* idle = Tagged("Idle", {Type::Idle}, true);
  EXPECT_FALSE(VirtualCameraTag::SwitchActiveType(Type::Death));
  EXPECT_EQ(VirtualCameraTag::ActiveType(), Type::Idle);
  // Being registered under the active type does not make a tag the active one; that takes
  // TurnOnOff(true).
  EXPECT_EQ(VirtualCameraTag::GetActiveCam(), nullptr);

  idle->TurnOnOff(true);
  EXPECT_EQ(VirtualCameraTag::GetActiveCam(), idle);
  // The fallback is the opposite of the expected value, here and in the check after turning off,
  // so a missing animator parameter fails instead of passing by luck.
  EXPECT_TRUE(idle->myAC->GetBool(VirtualCameraTag::PLAY_ANIMATION_PARAMETER).value_or(false));
  idle->TurnOnOff(false);
  EXPECT_FALSE(idle->myVC->enabled());
  EXPECT_FALSE(idle->myAC->GetBool(VirtualCameraTag::PLAY_ANIMATION_PARAMETER).value_or(true));
  EXPECT_EQ(VirtualCameraTag::GetActiveCam(), idle) << "turning off leaves it the active tag";
}

// --- blender, shake, facing --------------------------------------------------------------------

TEST_F(VirtualCameras, TheBlenderWritesItsBlendOnEnableOrDisableAndSwitchesItselfOffAfterItsTime) {
  GameObject* main = GameObject::Create("Main");
  main->AddComponent<engine::Camera>();
  auto* brain = main->AddComponent<engine::VirtualCameraBrain>();

  GameObject* onEnable = GameObject::Create("OnEnable");
  // Enabling writes the blend at once, so the definition and the time must be set while the object
  // is still inactive.
  onEnable->SetActive(false);
  auto* first = onEnable->AddComponent<VirtualCameraBlender>();
  first->blendDefinition = {engine::CameraBlendStyle::Linear, 0.75f};
  first->DisableAfterTime = 0.3f;
  onEnable->SetActive(true);
  EXPECT_EQ(brain->DefaultBlend, first->blendDefinition);
  // Steps of 0.125 are exact in binary, so the timer reads 0.125, 0.25 and 0.375 without rounding,
  // and only the third exceeds 0.3.
  Frame(0.125f);
  Frame(0.125f);
  EXPECT_TRUE(onEnable->activeSelf()) << "0.25 does not exceed 0.3";
  Frame(0.125f);
  EXPECT_FALSE(onEnable->activeSelf());
  EXPECT_EQ(first->disableTimer, 0.0f) << "reset on disabling";

  GameObject* onDisable = GameObject::Create("OnDisable");
  onDisable->SetActive(false);
  auto* second = onDisable->AddComponent<VirtualCameraBlender>();
  second->applyOn = VirtualCameraBlender::ApplyOn::Disable;
  second->blendDefinition = {engine::CameraBlendStyle::Cut, 0.0f};
  second->DisableAfterTime = 0.0f;
  onDisable->SetActive(true);
  // The two definitions differ in style and time, so a write at the wrong moment would show here.
  EXPECT_EQ(brain->DefaultBlend, first->blendDefinition) << "enabling an apply-on-disable blender writes nothing";
  for (int i = 0; i < 5; ++i) Frame(1.0f);
  EXPECT_TRUE(onDisable->activeSelf()) << "DisableAfterTime 0 never switches off";
  // Disabling the component alone is enough to trigger the write; the object stays active.
  second->SetEnabled(false);
  EXPECT_EQ(brain->DefaultBlend, second->blendDefinition);
}

TEST_F(VirtualCameras, AShakeHoldsItsGainsForItsTimeThenRestoresTheGainsFoundOnItsFirstFrame) {
  GameObject* rig = GameObject::Create("Rig");
  rig->AddComponent<VirtualCamera>();
  auto* noise = rig->AddComponent<engine::CameraNoise>();
  // The two gains differ from each other and from the shaking value, so swapped or unrestored
  // gains would be noticed.
  noise->AmplitudeGain = 0.5f;
  noise->FrequencyGain = 2.0f;
  auto* shake = rig->AddComponent<VirtualCameraShake>();
  shake->SetShakeTime(0.5f);
  // Four frames of 0.125 use up the 0.5 seconds exactly. The gains are still raised when the
  // fourth ends, and it is the fifth frame that puts the old ones back.
  for (int i = 0; i < 4; ++i) {
    Frame(0.125f);
    EXPECT_EQ(noise->AmplitudeGain, 5.0f) << "frame " << i;
    EXPECT_EQ(noise->FrequencyGain, 5.0f);
  }
  Frame(0.125f);
  EXPECT_EQ(shake->ShakeTime, 0.0f);
  EXPECT_EQ(noise->AmplitudeGain, 0.5f);
  EXPECT_EQ(noise->FrequencyGain, 2.0f);
  EXPECT_EQ(shake->originalAmplitudeGain(), 0.5f);

  auto* bare = GameObject::Create("Bare")->AddComponent<VirtualCameraShake>();
  bare->SetShakeTime(1.0f);
  Frame();
  EXPECT_EQ(bare->ShakeTime, 1.0f) << "without a noise component nothing runs";
}

TEST_F(VirtualCameras, ABillboardTakesTheBrainsOrientationOnlyWhileTheBrainHasALiveCamera) {
  GameObject* main = GameObject::Create("Main");
  main->AddComponent<engine::Camera>();
  auto* brain = main->AddComponent<engine::VirtualCameraBrain>();
  // The brain gets an orientation of its own, so a board that copied it too early would no longer
  // be at identity.
  main->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  // Created after the brain, because the board looks for it when it is enabled.
  auto* board = GameObject::Create("Board")->AddComponent<FaceVirtualCamera>();
  EXPECT_EQ(board->MainCamera.Get(), brain) << "taken when enabled";
  board->Face();
  EXPECT_TRUE(board->transform()->rotation() == engine::Quaternion::identity()) << "no live virtual camera";

  GameObject* shot = GameObject::Create("Shot");
  shot->transform()->SetRotation(engine::Quaternion::Euler(30, 45, 0));
  shot->AddComponent<VirtualCamera>();
  Frame();  // the brain cuts to the shot, then the board faces it
  Frame();
  EXPECT_TRUE(board->transform()->rotation() == engine::Quaternion::Euler(30, 45, 0));
  board->UpdateEveryFrame = false;
  shot->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 0));
  // The brain follows the shot to its new orientation in these frames, while the board keeps the
  // old one.
  Frame();
  Frame();
  EXPECT_TRUE(board->transform()->rotation() == engine::Quaternion::Euler(30, 45, 0));

  // Without the per-frame update the board turns when its object comes into view.
  auto* renderer = board->gameObject()->AddComponent<engine::MeshRenderer>();
  engine::RendererVisibility::SetVisible(renderer, true);
  EXPECT_TRUE(board->transform()->rotation() == engine::Quaternion::identity()) << "seen: the shot's new orientation";
  shot->transform()->SetRotation(engine::Quaternion::Euler(0, 60, 0));
  Frame();
  EXPECT_TRUE(board->transform()->rotation() == engine::Quaternion::identity()) << "still in view: no turn";
  // The change from hidden to visible is what turns the board, not the state of being visible, so
  // it has to leave view before it can react again.
  engine::RendererVisibility::SetVisible(renderer, false);
  engine::RendererVisibility::SetVisible(renderer, true);
  EXPECT_TRUE(board->transform()->rotation() == engine::Quaternion::Euler(0, 60, 0)) << "back in view";
}

// --- follow target -----------------------------------------------------------------------------

TEST_F(VirtualCameras, AFollowerWithoutSmoothingSitsOnTheTargetPlusOffsetsAndCopiesItsRotation) {
  engine::Transform* target = Node("Target", {5, 2, 0});
  target->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  auto* follower = GameObject::Create("Follower")->AddComponent<FollowTarget>();
  EXPECT_TRUE(follower->CopyRotation) << "on at creation";
  follower->SetTarget(target);
  follower->SetWorldOffset({0, 1, 0});
  // The local offset is carried into the target's local space: world -z is local +x there.
  follower->SetLocalOffset({0, 0, -1});
  Frame();
  // The target's yaw of 90 degrees carries the local offset to (1, 0, 0), so (5, 2, 0) + (0, 1, 0)
  // + (1, 0, 0) = (6, 3, 0).
  EXPECT_TRUE(follower->transform()->position() == Vector3(6, 3, 0));
  EXPECT_TRUE(follower->transform()->rotation() == target->rotation());
  target->SetPosition({-5, 0, 0});
  Frame();
  EXPECT_TRUE(follower->transform()->position() == Vector3(-4, 1, 0));
  follower->ClearOffsets();
  // Switched off before the target turns, so the follower keeps the yaw it copied earlier and the
  // two rotations differ.
  follower->CopyRotation = false;
  target->SetRotation(engine::Quaternion::identity());
  Frame();
  EXPECT_TRUE(follower->transform()->position() == Vector3(-5, 0, 0));
  EXPECT_FALSE(follower->transform()->rotation() == target->rotation());
  EXPECT_EQ(follower->GetTarget(), target);
}

TEST_F(VirtualCameras, GroundAnchoringCastsFromAboveTheFollowerAndKeepsTheHeightWithoutAHit) {
  engine::LayerMask::SetLayerName(8, "Ground");
  GameObject* ground = GameObject::Create("Ground");
  ground->SetLayer(8);
  ground->transform()->SetPosition({0, -3, 0});
  auto* box = ground->AddComponent<engine::BoxShapeCollider>();
  box->size = {20, 1, 20};  // top at -2.5, under x in [-10, 10]
  engine::Transform* target = Node("Target", {0, 4, 0});
  auto* follower = GameObject::Create("Follower")->AddComponent<FollowTarget>();
  follower->AnchorToGround = true;
  follower->SetTarget(target);
  follower->SetPosition();
  // Only the height comes from the hit: x and z are the target's, and its height of 4 gives way to
  // the top of the box.
  EXPECT_TRUE(follower->transform()->position() == Vector3(0, -2.5f, 0));

  // The ray starts above the follower, not the target: a follower off the ground keeps the
  // target's height even though the target stands over the ground.
  follower->transform()->SetPosition({50, 0, 0});
  // At x = 50 the ray passes well outside the box, whose edge is at 10.
  follower->SetPosition();
  EXPECT_TRUE(follower->transform()->position() == Vector3(0, 4, 0));
}

TEST_F(VirtualCameras, SetPositionEasesWithSmoothingAndNeverTurnsTheFollower) {
  engine::Transform* target = Node("Target", {10, 0, 0});
  target->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  auto* follower = GameObject::Create("Follower")->AddComponent<FollowTarget>();
  follower->SetTarget(target);
  follower->SetSmoothDampTime(0.5f);
  EXPECT_EQ(follower->GetSmoothDampTime(), 0.5f);
  Frame(0.1f);
  const float first = follower->transform()->position().x;
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 10.0f) << "eased, not placed";
  follower->CopyRotation = false;
  // The frame above ran with rotation copying on, so the rotation is put back to identity to leave
  // only the effect of SetPosition to be seen.
  follower->transform()->SetRotation(engine::Quaternion::identity());
  follower->SetPosition();
  EXPECT_GT(follower->transform()->position().x, first) << "SetPosition eases on with the kept velocity";
  EXPECT_TRUE(follower->transform()->rotation() == engine::Quaternion::identity());
}

// --- tag reference -----------------------------------------------------------------------------

TEST(TagReferenceAsset, MatchCountsCountGivenTagsAndTheTextFormReadsTagsAndColour) {
  TagReference twice({"Main", "Main"});
  EXPECT_EQ(twice.GetMatchCount({"Main", "Main"}), 2);
  // The count goes over the tags passed in, not over those in the asset: "Main" is asked for once
  // and counts once, although the asset holds it twice.
  EXPECT_EQ(twice.GetMatchCount({"Main", "Side"}), 1);
  EXPECT_EQ(twice.GetMatchCount({}), 0);

  auto read = TagReference::FromJson(R"({"Tags": ["Left", "Close"], "DebugColor": [1, 0, 0.5]})");
  EXPECT_EQ(read->Tags, (std::vector<std::string>{"Left", "Close"}));
  EXPECT_EQ(read->DebugColor.b, 0.5f);
  // Three numbers are enough for a colour; alpha then defaults to 1.
  EXPECT_EQ(read->DebugColor.a, 1.0f);
  // Both keys are optional, so an empty object is a valid reference without tags.
  EXPECT_EQ(TagReference::FromJson("{}")->Count(), 0);
  // The refusals cover a root that is not an object, text that does not parse, a tag list that is
  // not a list, a tag that is not a string, a colour that is too short and a colour part that is
  // not a number.
  for (const char* bad : {"[]", "not json", R"({"Tags": "Left"})", R"({"Tags": [1]})", R"({"DebugColor": [1, 2]})",
                          R"({"DebugColor": [1, "x", 0]})"}) {
    EXPECT_THROW(TagReference::FromJson(bad), TagReferenceError) << bad;
  }
  // A document nested past any sane depth is refused as a whole, before its tags are read.
  const std::string deep = R"({"Tags": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // The message matters as well as the type. A wrong value under "Tags" raises the same exception
  // type, so only the text shows that the whole document was refused.
  try {
    TagReference::FromJson(deep);
    ADD_FAILURE() << "accepted";
  } catch (const TagReferenceError& error) {
    EXPECT_NE(std::string(error.what()).find("not a JSON object"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace vyk::quillon
