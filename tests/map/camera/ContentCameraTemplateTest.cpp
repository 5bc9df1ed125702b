// The content camera template in the generic content window, opened on the real window stack: the
// window draws its content through the copy's camera and fills the copy's context; the copy's
// model camera keeps to its content camera's depth and to its viewport's screen rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "assets/input/CameraShake.h"
#include "assets/input/RelativeCameraDepth.h"
#include "binding/context/SceneModelContext.h"
#include "map/camera/CameraViewportMatchToUI.h"
#include "map/camera/ContentCameraTemplate.h"
#include "map/camera/RuntimeCameraSettings.h"
#include "map/camera/VariableContentCamera.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/VariableContentAsset.h"
#include "ui/game/VariableContentUI.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;
using library::ValueDictionary;
using map::ContentCameraTemplate;

constexpr const char* CONTENT = "ModelCard";

class ContentCameraTemplateTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    ContentCameraTemplate::Register();
    auto* root = engine::GameObject::CreateUI(CONTENT);
    root->SetActive(false);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<SceneModelContext>();
    root->AddComponent<VariableContentAsset>();
    engine::Resources::RegisterTemplate(CONTENT, root);
  }
  void TearDown() override {
    engine::Resources::ClearTemplates();
    GameWindowFixture::TearDown();
  }
  // Opens the content with the camera template as the game's data names it.
  VariableContentUI* Open() {
    auto cameraContext = std::make_shared<ValueDictionary>();
    cameraContext->insert_or_assign("Model", Value(std::string("tank")));
    Stack()->OpenWindow(std::make_shared<VariableContentUIData>("Popup", true, ContentCameraTemplate::TEMPLATE_NAME,
                                                                cameraContext, CONTENT, std::make_shared<ValueDictionary>()));
    Settle();
    return Top<VariableContentUI>("Popup");
  }
  static engine::GameObject* Part(engine::Component* pRoot, const char* pName) {
    engine::Transform* found = pRoot->transform()->Find(pName);
    return found != nullptr ? found->gameObject() : nullptr;
  }
  static engine::GameObject* Stored() { return engine::Resources::LoadTemplate(ContentCameraTemplate::TEMPLATE_NAME); }
};

TEST_F(ContentCameraTemplateTest, TheWindowDrawsThroughTheCopysCameraAndFillsTheCopysContext) {
  VariableContentUI* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->Contents(), nullptr) << "the content was placed";
  auto* lender = dynamic_cast<map::VariableContentCamera*>(window->CameraOverride());
  ASSERT_NE(lender, nullptr) << "the camera template's content camera";
  ASSERT_NE(lender->gameObject(), Stored()) << "a copy, not the stored template";
  EXPECT_TRUE(lender->transform()->IsChildOf(window->transform()));
  engine::GameObject* contentCamera = Part(lender, ContentCameraTemplate::CONTENT_CAMERA_NAME);
  ASSERT_NE(contentCamera, nullptr);
  EXPECT_EQ(lender->GetUICamera(), contentCamera->GetComponent<engine::Camera>()) << "the copy's own camera";
  auto* contentCanvas = window->Contents()->GetComponent<engine::Canvas>();
  EXPECT_EQ(contentCanvas->worldCamera(), lender->GetUICamera()) << "the content draws through it";

  std::string model;
  ASSERT_NE(lender->ModelContext, nullptr);
  EXPECT_EQ(lender->ModelContext->gameObject(), lender->gameObject()) << "the copy's own context";
  EXPECT_TRUE(lender->ModelContext->SearchWithKey("Model", model, false));
  EXPECT_EQ(model, "tank");
  EXPECT_FALSE(Stored()->GetComponent<UIModelContextBase>()->SearchWithKey("Model", model, false));

  // The canvas authored as an overlay is drawn through a camera once the copy is switched on.
  auto* canvas = Part(lender, ContentCameraTemplate::CANVAS_NAME)->GetComponent<engine::Canvas>();
  EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(Part(Stored()->GetComponent<map::VariableContentCamera>(), ContentCameraTemplate::CANVAS_NAME)
                ->GetComponent<engine::Canvas>()
                ->renderMode(),
            engine::RenderMode::ScreenSpaceOverlay);
}

TEST_F(ContentCameraTemplateTest, TheModelCameraDrawsJustAfterTheContentCameraInsideItsViewport) {
  VariableContentUI* window = Open();
  ASSERT_NE(window, nullptr);
  auto* lender = dynamic_cast<map::VariableContentCamera*>(window->CameraOverride());
  ASSERT_NE(lender, nullptr);
  engine::Camera* contentCamera = lender->GetUICamera();
  engine::GameObject* modelObject = Part(lender, ContentCameraTemplate::MODEL_CAMERA_NAME);
  ASSERT_NE(modelObject, nullptr);
  auto* modelCamera = modelObject->GetComponent<engine::Camera>();

  // Depth: the window's ordering moves the content camera; the model camera follows it.
  EXPECT_FLOAT_EQ(modelCamera->depth, contentCamera->depth + ContentCameraTemplate::MODEL_CAMERA_DEPTH_OFFSET);
  contentCamera->depth = 7.0F;
  Settle(1);
  EXPECT_FLOAT_EQ(modelCamera->depth, 8.0F) << "the copy follows the copy's camera, not the stored one's";

  // Viewport: the screen rectangle of the viewport element (world points below the root canvas are
  // screen points), a share of the screen; again after the rectangle changes.
  auto* viewport = dynamic_cast<engine::RectTransform*>(
      Part(lender, ContentCameraTemplate::CANVAS_NAME)->transform()->Find(ContentCameraTemplate::VIEWPORT_NAME));
  ASSERT_NE(viewport, nullptr);
  const auto expectShown = [&](const char* pWhen) {
    engine::Vector3 corners[4];
    viewport->GetWorldCorners(corners);
    const engine::Rect shown = modelCamera->pixelRect();
    EXPECT_NEAR(shown.x, corners[0].x, 1.0F) << pWhen;
    EXPECT_NEAR(shown.y, corners[0].y, 1.0F) << pWhen;
    EXPECT_NEAR(shown.width, corners[2].x - corners[0].x, 1.0F) << pWhen;
    EXPECT_NEAR(shown.height, corners[2].y - corners[0].y, 1.0F) << pWhen;
    return shown;
  };
  const engine::Rect first = expectShown("as opened");
  EXPECT_NEAR(first.width, 0.6F * static_cast<float>(engine::Screen::width()), 1.0F);
  EXPECT_NEAR(first.height, 0.6F * static_cast<float>(engine::Screen::height()), 1.0F);
  viewport->SetAnchorMin({0.0F, 0.1F});
  viewport->SetAnchorMax({0.5F, 0.6F});
  Settle(2);
  const engine::Rect moved = expectShown("after the viewport changed");
  EXPECT_NEAR(moved.width, 0.5F * static_cast<float>(engine::Screen::width()), 1.0F);

  // The shake, off until switched on, moves the model camera only, within its radius.
  auto* shake = modelObject->GetComponent<CameraShake>();
  ASSERT_NE(shake, nullptr);
  EXPECT_FALSE(shake->isShaking);
  shake->Enable();
  Settle(3);
  const engine::Vector3 shaken = modelObject->transform()->localPosition();
  EXPECT_LE(std::hypot(shaken.x, shaken.y), shake->linearIntensity + 1e-4F);
  EXPECT_FLOAT_EQ(shaken.z, 0.0F);
  EXPECT_EQ(contentCamera->transform()->localPosition(), engine::Vector3::zero());
  shake->Disable();
  Settle(1);
  EXPECT_EQ(modelObject->transform()->localPosition(), engine::Vector3::zero());
}

}  // namespace
}  // namespace vyk::quillon::gametest
