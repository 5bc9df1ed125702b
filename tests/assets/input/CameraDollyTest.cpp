// The camera dolly on the hand-stepped engine: its table of references (names taken once, lists
// and collections registered last first, removals and clearing), jumps to unknown names, and the
// timed move: the pose and field-of-view blend, the hand-over at the end, a move replacing a
// running one, a first move without a reference, unknown names and a jump in the middle of a move.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "assets/input/CameraDolly.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

// Time moves only when a test calls Step, so a timed move can be stopped at a chosen point and its
// pose compared with a value worked out by hand.
class CameraDollyTest : public ::testing::Test {
 protected:
  // The engine must exist before the heartbeat object is created in it, and the main loop utility
  // is built on that heartbeat. The tear-down undoes this in reverse order.
  void SetUp() override {
    engine = std::make_unique<engine::Engine>();
    auto* heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    library::MainLoopUtility::Create(heartbeat, heartbeat);
  }
  void TearDown() override {
    library::MainLoopUtility::Destroy();
    engine.reset();
  }
  // Thirty frames make one second. A one-second move is therefore half done after Step(15) and
  // over after Step(35).
  void Step(int pFrames = 1) {
    for (int i = 0; i < pFrames; ++i) engine->Step(1.0f / 30);
  }
  // Makes a camera on an object of its own. The object's name is the key under which the dolly
  // registers the camera, so two calls with the same name create rivals for one entry.
  static engine::Camera* Reference(const std::string& pName, engine::Vector3 pPosition, float pFieldOfView,
                                   engine::Quaternion pRotation = engine::Quaternion::identity()) {
    engine::GameObject* object = engine::GameObject::Create(pName);
    object->transform()->SetPosition(pPosition);
    object->transform()->SetRotation(pRotation);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->fieldOfView = pFieldOfView;
    return camera;
  }
  // A rig carrying its viewer camera; with a default camera it starts there.
  CameraDolly* Rig(engine::Camera* pDefault) {
    // The viewer's 70 degrees is a value that no reference camera here uses, so a field of view
    // the dolly left alone can be recognised. The default camera is set after the dolly is added,
    // and tests that need the rig to stand there step one frame first.
    engine::GameObject* object = engine::GameObject::Create("Rig");
    viewer = object->AddComponent<engine::Camera>();
    viewer->fieldOfView = 70;
    auto* dolly = object->AddComponent<CameraDolly>();
    dolly->Viewer = viewer;
    dolly->DefaultCamera = pDefault;
    return dolly;
  }

  std::unique_ptr<engine::Engine> engine;
  // The viewer of the rig built last; each call of Rig replaces it.
  engine::Camera* viewer = nullptr;
};

// "Collect in Children" gathers every camera of the object and below it, switched-off and
// inactive ones too, in hierarchy order; the authoring reset gathers only into an empty collection.
TEST_F(CameraDollyTest, CollectingInChildrenTakesEveryCameraBelowAndTheResetOnlyFillsAnEmptyCollection) {
  engine::GameObject* root = engine::GameObject::Create("Model");
  auto* collection = root->AddComponent<CameraCollection>();
  engine::Camera* front = Reference("Front", {0, 0, -5}, 40);
  // The true keeps the camera's world position when it is given a parent.
  front->transform()->SetParent(root->transform(), true);
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->transform()->SetParent(root->transform(), false);
  // The side camera is hidden twice over: its parent object is inactive and the camera itself is
  // disabled. Neither may keep it out of the gathered list.
  holder->SetActive(false);
  engine::Camera* hidden = Reference("Side", {5, 0, 0}, 50);
  hidden->transform()->SetParent(holder->transform(), true);
  hidden->SetEnabled(false);
  EXPECT_STREQ(CameraCollection::COLLECT_IN_CHILDREN, "Collect in Children");
  collection->CollectInChildren();
  EXPECT_EQ(collection->GetCameraReferences(), (std::vector<engine::Camera*>{front, hidden}));
  // The reset keeps a collection that holds cameras, and fills an empty one.
  collection->Collection = {front};
  // The collection holds one camera while two lie below the object, so a reset that gathered
  // regardless would be seen as a second entry.
  collection->Reset();
  EXPECT_EQ(collection->GetCameraReferences(), std::vector<engine::Camera*>{front});
  collection->Collection.clear();
  collection->Reset();
  EXPECT_EQ(collection->GetCameraReferences(), (std::vector<engine::Camera*>{front, hidden}));
}

// A name is taken by the first camera registered under it; a list and a collection register
// from their last camera to their first, so of two cameras of one name there the last stays.
TEST_F(CameraDollyTest, ANameKeepsTheFirstCameraRegisteredAndListsAndCollectionsRegisterLastFirst) {
  // The twins stand at x = 1 and x = 2, so after a jump the rig's position also tells which of
  // them the name led to.
  engine::Camera* first = Reference("Twin", {1, 0, 0}, 40);
  engine::Camera* second = Reference("Twin", {2, 0, 0}, 40);
  engine::Camera* other = Reference("Other", {3, 0, 0}, 40);
  engine::GameObject* model = engine::GameObject::Create("Model");
  auto* collection = model->AddComponent<CameraCollection>();
  collection->Collection = {first, second, other};
  // One way of registering the three cameras, and the twin that must hold the name afterwards.
  struct Case {
    const char* how;
    std::function<void(CameraDolly&)> add;
    engine::Camera* twin;
  };
  // The list {first, second, other} is walked from its end: other is registered, second takes
  // Twin, and first finds the name taken. In {second, nullptr, first, other} first is reached
  // before second and so wins, and the null entry is passed over. Single calls follow the order in
  // which they are made.
  const Case cases[] = {
      {"one by one", [&](CameraDolly& pRig) { pRig.AddReference(first); pRig.AddReference(second); pRig.AddReference(other); }, first},
      {"one by one, the other way", [&](CameraDolly& pRig) { pRig.AddReference(second); pRig.AddReference(first); pRig.AddReference(other); }, second},
      {"a list", [&](CameraDolly& pRig) { pRig.AddReference(std::vector<engine::Camera*>{first, second, other}); }, second},
      {"a list with a gap", [&](CameraDolly& pRig) { pRig.AddReference(std::vector<engine::Camera*>{second, nullptr, first, other}); }, first},
      {"a collection", [&](CameraDolly& pRig) { pRig.AddReference(*collection); }, second},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // A rig without a default camera starts with an empty table, so the count of 2 is exactly Twin
    // and Other.
    CameraDolly* dolly = Rig(nullptr);
    c.add(*dolly);
    EXPECT_EQ(dolly->GetCameraReferenceCount(), 2);
    EXPECT_EQ(dolly->GetCameraByName("Twin"), c.twin);
    EXPECT_EQ(dolly->GetCameraByName("Other"), other);
    dolly->SetAs("Twin");
    EXPECT_EQ(dolly->GetCurrentCameraReference(), c.twin);
    EXPECT_NEAR((dolly->transform()->position() - c.twin->transform()->position()).magnitude(), 0.0f, 1e-5f);
    engine::DestroyImmediate(dolly->gameObject());
  }
}

// A jump to a name nobody registered leaves the rig where it is, under the same parent, at the same
// reference, and not moving; a move it interrupts stops where it stood.
TEST_F(CameraDollyTest, AJumpToAnUnregisteredNameLeavesTheRigWhereItIs) {
  // Home and Side differ in position, rotation and field of view, so a rig that moved to the wrong
  // one would show it.
  engine::Camera* home = Reference("Home", {0, 0, 0}, 60);
  engine::Camera* side = Reference("Side", {10, 0, 0}, 30, engine::Quaternion::Euler(0, 90, 0));
  CameraDolly* dolly = Rig(home);
  Step();
  ASSERT_EQ(dolly->GetCurrentCameraReference(), home);
  dolly->AddReference(side);
  dolly->SetAs("Side");
  ASSERT_EQ(dolly->transform()->parent(), side->transform());

  // The last name differs from a registered one only in the case of its first letter, so names are
  // compared case-sensitively. The empty name counts as unknown like the first.
  for (const char* name : {"Nowhere", "", "side"}) {
    SCOPED_TRACE(name);
    dolly->SetAs(name);
    EXPECT_FALSE(dolly->IsTransitioning());
    EXPECT_EQ(dolly->GetCurrentCameraReference(), side);
    EXPECT_EQ(dolly->GetNextCameraReference(), nullptr);
    EXPECT_EQ(dolly->transform()->parent(), side->transform());
    EXPECT_NEAR(dolly->transform()->position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(engine::Quaternion::Angle(dolly->transform()->rotation(), side->transform()->rotation()), 0.0f, 0.1f);
  }

  // A third of the way from x = 10 to x = 0 the rig stands near 6.7, clear of both ends, so a stop
  // in mid-move can be told from a return to Side or an arrival at Home.
  dolly->DollyTo("Home", 1.0f);
  Step(10);
  const engine::Vector3 stopped = dolly->transform()->position();
  ASSERT_LT(stopped.x, 9.0f);
  dolly->SetAs("Nowhere");
  EXPECT_FALSE(dolly->IsTransitioning());
  // Forty frames are more than the whole one-second move, so a tween that was still alive would
  // have carried the rig on to Home.
  Step(40);
  EXPECT_NEAR((dolly->transform()->position() - stopped).magnitude(), 0.0f, 1e-4f) << "the move stopped where it stood";
  // The current reference changes only when a move completes, so an interrupted one leaves Side in
  // place.
  EXPECT_EQ(dolly->GetCurrentCameraReference(), side);
}

// Removing by name or by a collection's names, and clearing, which registers the default camera
// again (a rig without one is left empty).
TEST_F(CameraDollyTest, RemovingAndClearingReferencesKeepsOrBringsBackTheDefaultCamera) {
  // Home, Front and Side serve every case below, while each case builds a rig of its own and
  // starts again from all the names it needs.
  engine::Camera* home = Reference("Home", {0, 0, 0}, 60);
  engine::Camera* front = Reference("Front", {0, 0, -5}, 40);
  engine::Camera* side = Reference("Side", {5, 0, 0}, 40);
  // Another camera of the name "Side": a collection holding it removes the name, whichever camera
  // holds it.
  engine::Camera* sideElsewhere = Reference("Side", {9, 9, 9}, 40);
  engine::GameObject* model = engine::GameObject::Create("Model");
  auto* collection = model->AddComponent<CameraCollection>();
  // The null entry checks that removal by collection passes over gaps.
  collection->Collection = {sideElsewhere, nullptr};
  // The names left, in alphabetical order.
  const auto names = [](const CameraDolly& pRig) {
    std::vector<std::string> sorted = pRig.GetCameraReferenceNames();
    std::sort(sorted.begin(), sorted.end());
    std::string joined;
    for (const std::string& name : sorted) joined += (joined.empty() ? "" : " ") + name;
    return joined;
  };
  // One change to the table and the names that must be left after it, joined by spaces. The
  // default camera varies because clearing brings it back.
  struct Case {
    const char* how;
    engine::Camera* defaultCamera;
    std::function<void(CameraDolly&)> change;
    const char* left;
  };
  // Removing and clearing treat the default differently: removing Home leaves it out, while
  // clearing registers it again. The collection holds a different camera named Side, and still the
  // registered Side goes.
  const Case cases[] = {
      {"a name", home, [](CameraDolly& pRig) { pRig.RemoveReference("Front"); }, "Home Side"},
      {"an unknown name", home, [](CameraDolly& pRig) { pRig.RemoveReference("Back"); }, "Front Home Side"},
      {"a collection's names", home, [&](CameraDolly& pRig) { pRig.RemoveReference(*collection); }, "Front Home"},
      {"the default's name", home, [](CameraDolly& pRig) { pRig.RemoveReference("Home"); }, "Front Side"},
      {"clearing", home, [](CameraDolly& pRig) { pRig.ClearReferences(); }, "Home"},
      {"clearing without a default", nullptr, [](CameraDolly& pRig) { pRig.ClearReferences(); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    CameraDolly* dolly = Rig(c.defaultCamera);
    // This frame registers the default camera, so Home is in the table before Front and Side are
    // added.
    Step();
    dolly->AddReference(front);
    dolly->AddReference(side);
    c.change(*dolly);
    EXPECT_EQ(names(*dolly), c.left);
    EXPECT_EQ(dolly->GetCameraReferenceCount(), static_cast<int32_t>(dolly->GetCameraReferences().size()));
    for (const std::string& name : dolly->GetCameraReferenceNames()) EXPECT_NE(dolly->GetCameraByName(name), nullptr) << name;
    // Applies to the cases whose remaining names lack Front. The lookup must then give null, and a
    // jump to the name must leave the rig exactly where it was.
    if (std::string(c.left).find("Front") == std::string::npos) {
      EXPECT_EQ(dolly->GetCameraByName("Front"), nullptr);
      const engine::Vector3 before = dolly->transform()->position();
      dolly->SetAs("Front");
      EXPECT_EQ(dolly->transform()->position(), before) << "a removed name is no longer a place to go";
    }
    // The rig may be sitting under a reference camera. It is detached and destroyed alone, because
    // the cameras are needed by the next case.
    dolly->transform()->SetParent(nullptr, true);
    engine::DestroyImmediate(dolly->gameObject());
  }
}

// Checks the blend at its middle and the state after its end. Until the end the old reference
// stays current and the target is only the next one.
TEST_F(CameraDollyTest, AMoveBlendsPoseAndFieldOfViewThenRidesWithTheTarget) {
  engine::Camera* home = Reference("Home", {0, 0, 0}, 60);
  engine::Camera* side = Reference("Side", {10, 0, 0}, 30, engine::Quaternion::Euler(0, 90, 0));
  CameraDolly* dolly = Rig(home);
  Step();
  ASSERT_EQ(dolly->GetCurrentCameraReference(), home);
  dolly->AddReference(side);

  dolly->DollyTo("Side", 1.0f);
  EXPECT_TRUE(dolly->IsTransitioning());
  EXPECT_EQ(dolly->GetNextCameraReference(), side);
  // Fifteen frames are half of the one-second move: x is 0 + 10 * 0.5 = 5, the field of view 60 -
  // 30 * 0.5 = 45, and the turn half of 90 degrees. One frame shifts x by a third of a unit, so
  // the tolerance of 0.7 allows about two frames either way.
  Step(15);
  const engine::Vector3 halfway = dolly->transform()->position();
  EXPECT_NEAR(halfway.x, 5.0f, 0.7f);
  EXPECT_NEAR(viewer->fieldOfView, 45.0f, 2.5f) << "from the current reference's 60 to the target's 30";
  EXPECT_NEAR(engine::Quaternion::Angle(dolly->transform()->rotation(), engine::Quaternion::identity()), 45.0f, 5.0f);
  EXPECT_EQ(dolly->GetCurrentCameraReference(), home) << "still the old one while moving";
  EXPECT_TRUE(dolly->IsTransitioning());

  // This brings the total to 35 frames, five more than the move needs.
  Step(20);
  EXPECT_FALSE(dolly->IsTransitioning());
  EXPECT_EQ(dolly->GetCurrentCameraReference(), side);
  EXPECT_EQ(dolly->GetNextCameraReference(), nullptr);
  // At the end the rig becomes a child of the target camera, which is what makes it follow that
  // camera from then on.
  EXPECT_EQ(dolly->transform()->parent(), side->transform());
  EXPECT_NEAR(dolly->transform()->position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(viewer->fieldOfView, 30.0f, 1e-4f);
  EXPECT_NEAR(engine::Quaternion::Angle(dolly->transform()->rotation(), side->transform()->rotation()), 0.0f, 0.1f);
}

// All three cameras share one field of view, so only positions matter. Side lies along x and Top
// along y, which keeps the two moves apart.
TEST_F(CameraDollyTest, ANewMoveStopsTheRunningOneAndStartsFromTheCurrentReference) {
  engine::Camera* home = Reference("Home", {0, 0, 0}, 60);
  engine::Camera* side = Reference("Side", {10, 0, 0}, 60);
  engine::Camera* top = Reference("Top", {0, 30, 0}, 60);
  CameraDolly* dolly = Rig(home);
  Step();
  dolly->AddReference(side);
  dolly->AddReference(top);

  dolly->DollyTo("Side", 1.0f);
  // Ten of thirty frames put the rig near x = 3.3, well away from Home, so a second move that
  // began from this spot would show an x other than 0.
  Step(10);
  ASSERT_GT(dolly->transform()->position().x, 2.0f);
  dolly->DollyTo("Top", 1.0f);
  EXPECT_EQ(dolly->GetCurrentCameraReference(), home);
  EXPECT_EQ(dolly->GetNextCameraReference(), top);
  Step();
  const engine::Vector3 first = dolly->transform()->position();
  EXPECT_NEAR(first.x, 0.0f, 1e-4f) << "the new move starts from Home, not from where the old one stood";
  // The way to Top is 30 units in 30 frames, so the first frame covers about one unit.
  EXPECT_NEAR(first.y, 1.0f, 0.2f);

  // Long enough for the new move to end, and also for the stopped one to have ended had it gone
  // on.
  Step(40);
  EXPECT_EQ(dolly->GetCurrentCameraReference(), top);
  EXPECT_EQ(dolly->transform()->parent(), top->transform()) << "the stopped move never hands the rig to Side";
  EXPECT_NEAR(dolly->transform()->position().y, 30.0f, 1e-3f);
  EXPECT_FALSE(dolly->IsTransitioning());
}

// The rig starts away from its parent, at (3, 3, 3), so the test can see the move put it at the
// parent's position first.
TEST_F(CameraDollyTest, AFirstMoveWithoutAReferenceStartsAtTheParentAndLeavesTheFieldOfView) {
  engine::GameObject* mount = engine::GameObject::Create("Mount");
  mount->transform()->SetPosition({0, 0, -5});
  CameraDolly* dolly = Rig(nullptr);
  dolly->transform()->SetParent(mount->transform(), false);
  dolly->transform()->SetPosition({3, 3, 3});
  engine::Camera* front = Reference("Front", {0, 0, 5}, 20);
  Step();
  ASSERT_EQ(dolly->GetCurrentCameraReference(), nullptr);
  dolly->AddReference(front);

  dolly->DollyTo("Front", 1.0f);
  // No frame has passed since DollyTo, so the starting pose is applied within the call.
  EXPECT_NEAR(dolly->transform()->position().z, -5.0f, 1e-4f) << "from the parent's pose";
  Step(15);
  // From z = -5 to z = 5, half the time gives 0.
  EXPECT_NEAR(dolly->transform()->position().z, 0.0f, 0.7f);
  // Without a current reference there is no starting value to blend from, so the viewer keeps its
  // 70. It does so even after arriving at Front, whose own value is 20.
  EXPECT_FLOAT_EQ(viewer->fieldOfView, 70.0f);
  Step(20);
  EXPECT_EQ(dolly->GetCurrentCameraReference(), front);
  EXPECT_FLOAT_EQ(viewer->fieldOfView, 70.0f);
}

TEST_F(CameraDollyTest, AnUnknownNameEndsAtOnceAndAJumpStopsARunningMove) {
  engine::Camera* home = Reference("Home", {0, 0, 0}, 60);
  engine::Camera* side = Reference("Side", {10, 0, 0}, 30);
  CameraDolly* dolly = Rig(home);
  Step();
  dolly->AddReference(side);

  // An unknown target ends the move inside the call: nothing is running, no next reference is set,
  // and the frames that follow leave the rig at Home.
  dolly->DollyTo("Nowhere", 1.0f);
  EXPECT_FALSE(dolly->IsTransitioning());
  EXPECT_EQ(dolly->GetCurrentCameraReference(), home);
  EXPECT_EQ(dolly->GetNextCameraReference(), nullptr);
  Step(3);
  EXPECT_NEAR(dolly->transform()->position().x, 0.0f, 1e-5f);

  dolly->DollyTo("Side", 1.0f);
  Step(10);
  dolly->SetAs("Home");
  EXPECT_FALSE(dolly->IsTransitioning());
  // The value is taken after the jump, because the test asks only that it stays the same from here
  // on. A leftover tween would go on pulling it towards Side's 30.
  const float fieldOfView = viewer->fieldOfView;
  // Twenty frames of the old move were still to run; forty give it ample time to show itself.
  Step(40);
  EXPECT_NEAR(dolly->transform()->position().x, 0.0f, 1e-5f) << "the old move's tweens no longer pull the rig";
  EXPECT_FLOAT_EQ(viewer->fieldOfView, fieldOfView);
  EXPECT_EQ(dolly->GetCurrentCameraReference(), home);
  EXPECT_EQ(dolly->transform()->parent(), home->transform());
}

}  // namespace
}  // namespace vyk::quillon
