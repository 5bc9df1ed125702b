// Copies of templates that carry camera rigs and reference cameras (a carousel's model with its
// stored viewpoints, a rig with its viewer and default camera): the copy works on its own cameras.

#include <gtest/gtest.h>

#include <memory>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "assets/input/CameraDolly.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

// Checks that a copy made with Instantiate points at its own cameras and not at those of the
// template it came from. Each test builds an inactive template, copies it, moves the copy,
// switches it on and runs one engine step before looking at any component. Moving the copy away
// from the origin makes a wrong reference visible, because a camera of the stored template would
// give a different world position. The fixture supplies the engine and the main loop that the
// components run on.
class CameraRigCopiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<engine::Engine>();
    auto* heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    library::MainLoopUtility::Create(heartbeat, heartbeat);
  }
  void TearDown() override {
    // The main loop was given a heartbeat that lives on an engine object, so it goes before the
    // engine does.
    library::MainLoopUtility::Destroy();
    engine.reset();
  }
  static engine::Camera* Viewpoint(engine::GameObject* pParent, const char* pName, engine::Vector3 pPosition) {
    engine::GameObject* object = engine::GameObject::Create(pName);
    // With false the local values are kept, so pPosition is an offset from the parent and moves
    // along with it.
    object->transform()->SetParent(pParent->transform(), false);
    object->transform()->SetLocalPosition(pPosition);
    return object->AddComponent<engine::Camera>();
  }

  std::unique_ptr<engine::Engine> engine;
};

TEST_F(CameraRigCopiesTest, AModelsCopyLendsItsOwnViewpointsToTheDolly) {
  engine::GameObject* model = engine::GameObject::Create("tank");
  model->SetActive(false);
  auto* stored = model->AddComponent<CameraCollection>();
  // The order matters below: Front is index 0 and Side is index 1.
  stored->Collection = {Viewpoint(model, "Front", {0, 1, -5}), Viewpoint(model, "Side", {5, 1, 0})};

  engine::GameObject* shown = engine::Instantiate(model);
  // The copy is still inactive here, so it is already in place when its components first run.
  shown->transform()->SetPosition({100, 0, 0});
  shown->SetActive(true);
  engine->Step(1.0F / 30);
  const auto* collection = shown->GetComponent<CameraCollection>();
  ASSERT_NE(collection, nullptr);
  ASSERT_EQ(collection->Collection.size(), 2U);
  for (const auto& camera : collection->Collection) {
    ASSERT_NE(camera.Get(), nullptr);
    EXPECT_TRUE(camera->transform()->IsChildOf(shown->transform())) << camera->gameObject()->name();
  }

  auto* dolly = engine::GameObject::Create("Rig")->AddComponent<CameraDolly>();
  dolly->AddReference(*collection);
  dolly->SetAs("Side");
  EXPECT_EQ(dolly->GetCurrentCameraReference(), collection->Collection[1].Get());
  EXPECT_EQ(dolly->transform()->parent(), shown->transform()->Find("Side")) << "rides with the shown model";
  // The copy stands at x = 100 and Side is 5 to its right, so the dolly ends at 105; the
  // template's own Side would give 5.
  EXPECT_NEAR(dolly->transform()->position().x, 105.0F, 1e-4F);
  // The copy switched off its own viewpoints; the stored model's stay as authored.
  EXPECT_FALSE(collection->Collection[0]->gameObject()->activeSelf());
  for (const auto& camera : stored->Collection) {
    EXPECT_TRUE(camera->gameObject()->activeSelf()) << camera->gameObject()->name();
    EXPECT_TRUE(camera->enabled()) << camera->gameObject()->name();
  }
}

TEST_F(CameraRigCopiesTest, ARigsCopyCarriesItsOwnViewerAndStartsAtItsOwnDefaultCamera) {
  engine::GameObject* window = engine::GameObject::Create("Window");
  window->SetActive(false);
  engine::GameObject* rig = engine::GameObject::Create("Rig");
  rig->transform()->SetParent(window->transform(), false);
  auto* dolly = rig->AddComponent<CameraDolly>();
  dolly->Viewer = rig->AddComponent<engine::Camera>();
  // Home is a child of the window and not of the rig, so the reference crosses between two
  // branches of the copied tree.
  dolly->DefaultCamera = Viewpoint(window, "Home", {0, 2, -3});

  engine::GameObject* copy = engine::Instantiate(window);
  copy->transform()->SetPosition({0, 0, 50});
  copy->SetActive(true);
  engine->Step(1.0F / 30);
  auto* copied = copy->GetComponentInChildren<CameraDolly>(true);
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Viewer.Get(), copied->GetComponent<engine::Camera>());
  ASSERT_NE(copied->DefaultCamera.Get(), nullptr);
  EXPECT_TRUE(copied->DefaultCamera->transform()->IsChildOf(copy->transform()));
  EXPECT_EQ(copied->GetCurrentCameraReference(), copied->DefaultCamera.Get()) << "started at its own default";
  // The copy's z of 50 plus Home's local -3 gives 47.
  EXPECT_NEAR(copied->transform()->position().z, 47.0F, 1e-4F);
  // The template was never activated, so it has registered no references.
  EXPECT_EQ(dolly->GetCameraReferenceCount(), 0) << "the stored rig never ran";
}

}  // namespace
}  // namespace vyk::quillon
