// The items carousel's model viewer: the dolly goes to the model's named camera when a model is
// made, and leaves the model before it is replaced.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/bundles/UIIndirectTemplate.h"
#include "assets/input/CameraDolly.h"
#include "binding/context/SceneModelContext.h"
#include "core/ResourceManager.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "screens/economy/production/ItemsCarouselModelViewer.h"
#include "tests/assets/bundles/IndirectAssetFixture.h"
#include "tests/support/BundleFixtures.h"

namespace vyk::quillon {
namespace {

class ItemsCarouselModelViewerTest : public testing::IndirectAssetFixture {
 protected:
  void SetUp() override {
    IndirectAssetFixture::SetUp();
    ::vyk::testing::WriteBytes(folder / "resources" / "Models" / "tank.prefab", "tank");
    ::vyk::testing::WriteBytes(folder / "resources" / "Models" / "jeep.prefab", "jeep");
    pools = std::make_shared<library::ResourceManager>(*library::MainLoopUtility::Instance());
    container.BindInstance<library::IResourceManager>(pools);
    library::GameContainer::SetDiContainer(&container);
  }
  void TearDown() override {
    pools->Dispose();
    IndirectAssetFixture::TearDown();
  }
  // A camera object of that name under the parent.
  static engine::Camera* CameraNamed(const std::string& pName, engine::GameObject* pParent) {
    engine::GameObject* object = engine::GameObject::Create(pName);
    if (pParent != nullptr) object->transform()->SetParent(pParent->transform(), false);
    return object->AddComponent<engine::Camera>();
  }

  di::Container container;
  std::shared_ptr<library::ResourceManager> pools;
};

TEST_F(ItemsCarouselModelViewerTest, AModelMadeAfterEnablingGetsTheDollyWhichLeavesBeforeTheModelIsReplaced) {
  engine::GameObject* window = engine::GameObject::Create("Window");
  window->SetActive(false);
  auto* context = window->AddComponent<SceneModelContext>();
  context->SetValue("CameraName", library::Value(std::string("Front")));
  engine::GameObject* rigParent = engine::GameObject::Create("RigHome");
  rigParent->transform()->SetParent(window->transform(), false);
  engine::GameObject* rig = engine::GameObject::Create("Rig");
  rig->transform()->SetParent(rigParent->transform(), false);
  auto* dolly = rig->AddComponent<CameraDolly>();
  dolly->DefaultCamera = CameraNamed("Home", rigParent);
  engine::GameObject* holder = engine::GameObject::Create("ModelRoot");
  holder->transform()->SetParent(window->transform(), false);
  auto* root = holder->AddComponent<UIIndirectTemplate>();
  engine::GameObject* view = engine::GameObject::Create("Viewer");
  view->transform()->SetParent(window->transform(), false);
  auto* viewer = view->AddComponent<ItemsCarouselModelViewer>();
  viewer->Key = "CameraName";
  viewer->cameraDolly = dolly;
  viewer->ModelRoot = root;
  window->SetActive(true);
  Step();
  EXPECT_EQ(viewer->CameraParent(), rigParent->transform());
  EXPECT_EQ(dolly->GetCurrentCameraReference(), dolly->DefaultCamera.Get()) << "no model yet";

  // The model arrives with its reference cameras.
  root->SetTemplateReferencePath("Assets/Resources/Models/tank.prefab");
  engine::GameObject* tank = root->ResourceInstance();
  ASSERT_NE(tank, nullptr);
  auto* cameras = tank->AddComponent<CameraCollection>();
  cameras->Collection = {CameraNamed("Side", tank), CameraNamed("Front", tank)};
  ASSERT_NE(viewer->GetModelBase(), nullptr);
  std::string named;
  ASSERT_TRUE(viewer->GetModelBase()->SearchWithKey("CameraName", named, true));
  ASSERT_NE(tank->GetComponentInChildren<CameraCollection>(true), nullptr);
  root->OnInstanceInstantiated.Invoke();
  EXPECT_EQ(dolly->GetCurrentCameraReference()->gameObject()->name(), "Front");
  EXPECT_EQ(rig->transform()->parent(), cameras->Collection[1]->transform()) << "the rig rides with the model's camera";
  EXPECT_EQ(dolly->GetCameraReferenceCount(), 3) << "the default and the model's two";

  // Another model: the rig leaves the old one before it goes back to the pools.
  root->SetTemplateReferencePath("Assets/Resources/Models/jeep.prefab");
  EXPECT_NE(rig->transform()->parent(), cameras->Collection[1]->transform()) << "out of the old model";
  EXPECT_EQ(dolly->GetCurrentCameraReference(), dolly->DefaultCamera.Get()) << "back at the default camera";
  EXPECT_EQ(rig->transform()->parent(), dolly->DefaultCamera->transform());
  engine::DestroyImmediate(window);
}

}  // namespace
}  // namespace vyk::quillon
