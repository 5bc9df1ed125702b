// The camera dolly's timed move on the hand-stepped engine: the pose and field-of-view blend, the
// hand-over at the end, a move replacing a running one, a first move without a reference, unknown
// names and a jump in the middle of a move.

#include <gtest/gtest.h>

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

class CameraDollyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<engine::Engine>();
    auto* heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    library::MainLoopUtility::Create(heartbeat, heartbeat);
  }
  void TearDown() override {
    library::MainLoopUtility::Destroy();
    engine.reset();
  }
  void Step(int pFrames = 1) {
    for (int i = 0; i < pFrames; ++i) engine->Step(1.0f / 30);
  }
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
    engine::GameObject* object = engine::GameObject::Create("Rig");
    viewer = object->AddComponent<engine::Camera>();
    viewer->fieldOfView = 70;
    auto* dolly = object->AddComponent<CameraDolly>();
    dolly->Viewer = viewer;
    dolly->DefaultCamera = pDefault;
    return dolly;
  }

  std::unique_ptr<engine::Engine> engine;
  engine::Camera* viewer = nullptr;
};

// "Collect in Children" gathers every camera of the object and below it, switched-off and
// inactive ones too, in hierarchy order; the authoring reset gathers only into an empty collection.
TEST_F(CameraDollyTest, CollectingInChildrenTakesEveryCameraBelowAndTheResetOnlyFillsAnEmptyCollection) {
  engine::GameObject* root = engine::GameObject::Create("Model");
  auto* collection = root->AddComponent<CameraCollection>();
  engine::Camera* front = Reference("Front", {0, 0, -5}, 40);
  front->transform()->SetParent(root->transform(), true);
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->transform()->SetParent(root->transform(), false);
  holder->SetActive(false);
  engine::Camera* hidden = Reference("Side", {5, 0, 0}, 50);
  hidden->transform()->SetParent(holder->transform(), true);
  hidden->SetEnabled(false);
  EXPECT_STREQ(CameraCollection::COLLECT_IN_CHILDREN, "Collect in Children");
  collection->CollectInChildren();
  EXPECT_EQ(collection->GetCameraReferences(), (std::vector<engine::Camera*>{front, hidden}));
  // The reset keeps a collection that holds cameras, and fills an empty one.
  collection->Collection = {front};
  collection->Reset();
  EXPECT_EQ(collection->GetCameraReferences(), std::vector<engine::Camera*>{front});
  collection->Collection.clear();
  collection->Reset();
  EXPECT_EQ(collection->GetCameraReferences(), (std::vector<engine::Camera*>{front, hidden}));
}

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
  Step(15);
  const engine::Vector3 halfway = dolly->transform()->position();
  EXPECT_NEAR(halfway.x, 5.0f, 0.7f);
  EXPECT_NEAR(viewer->fieldOfView, 45.0f, 2.5f) << "from the current reference's 60 to the target's 30";
  EXPECT_NEAR(engine::Quaternion::Angle(dolly->transform()->rotation(), engine::Quaternion::identity()), 45.0f, 5.0f);
  EXPECT_EQ(dolly->GetCurrentCameraReference(), home) << "still the old one while moving";
  EXPECT_TRUE(dolly->IsTransitioning());

  Step(20);
  EXPECT_FALSE(dolly->IsTransitioning());
  EXPECT_EQ(dolly->GetCurrentCameraReference(), side);
  EXPECT_EQ(dolly->GetNextCameraReference(), nullptr);
  EXPECT_EQ(dolly->transform()->parent(), side->transform());
  EXPECT_NEAR(dolly->transform()->position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(viewer->fieldOfView, 30.0f, 1e-4f);
  EXPECT_NEAR(engine::Quaternion::Angle(dolly->transform()->rotation(), side->transform()->rotation()), 0.0f, 0.1f);
}

TEST_F(CameraDollyTest, ANewMoveStopsTheRunningOneAndStartsFromTheCurrentReference) {
  engine::Camera* home = Reference("Home", {0, 0, 0}, 60);
  engine::Camera* side = Reference("Side", {10, 0, 0}, 60);
  engine::Camera* top = Reference("Top", {0, 30, 0}, 60);
  CameraDolly* dolly = Rig(home);
  Step();
  dolly->AddReference(side);
  dolly->AddReference(top);

  dolly->DollyTo("Side", 1.0f);
  Step(10);
  ASSERT_GT(dolly->transform()->position().x, 2.0f);
  dolly->DollyTo("Top", 1.0f);
  EXPECT_EQ(dolly->GetCurrentCameraReference(), home);
  EXPECT_EQ(dolly->GetNextCameraReference(), top);
  Step();
  const engine::Vector3 first = dolly->transform()->position();
  EXPECT_NEAR(first.x, 0.0f, 1e-4f) << "the new move starts from Home, not from where the old one stood";
  EXPECT_NEAR(first.y, 1.0f, 0.2f);

  Step(40);
  EXPECT_EQ(dolly->GetCurrentCameraReference(), top);
  EXPECT_EQ(dolly->transform()->parent(), top->transform()) << "the stopped move never hands the rig to Side";
  EXPECT_NEAR(dolly->transform()->position().y, 30.0f, 1e-3f);
  EXPECT_FALSE(dolly->IsTransitioning());
}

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
  EXPECT_NEAR(dolly->transform()->position().z, -5.0f, 1e-4f) << "from the parent's pose";
  Step(15);
  EXPECT_NEAR(dolly->transform()->position().z, 0.0f, 0.7f);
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
  const float fieldOfView = viewer->fieldOfView;
  Step(40);
  EXPECT_NEAR(dolly->transform()->position().x, 0.0f, 1e-5f) << "the old move's tweens no longer pull the rig";
  EXPECT_FLOAT_EQ(viewer->fieldOfView, fieldOfView);
  EXPECT_EQ(dolly->GetCurrentCameraReference(), home);
  EXPECT_EQ(dolly->transform()->parent(), home->transform());
}

}  // namespace
}  // namespace vyk::quillon
