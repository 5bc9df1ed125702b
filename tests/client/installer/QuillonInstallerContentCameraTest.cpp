// The client's generic content window with the client's camera template, on the installed
// client's own window stacks: the content draws through the template copy's camera, and the
// copy's model camera keeps drawing just after it.
#include "tests/client/installer/QuillonInstallerFixture.h"

#include "binding/context/SceneModelContext.h"
#include "map/camera/ContentCameraTemplate.h"
#include "map/camera/VariableContentCamera.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "ui/game/VariableContentAsset.h"
#include "ui/game/VariableContentUI.h"
#include "ui/windows/stack/WindowUIStack.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {
namespace {

// Opens a generic content window with a small card as its content and checks which camera draws
// it, in what order and over which part of the screen. The card is registered as a template by
// name, the window is opened with that name and the camera template's, and frames run until the
// content is placed. This helper finds the window by scanning the whole layer and keeping the last
// VariableContentUI, so other window types above it are passed over; an unknown layer or one
// without such a window gives null.
VariableContentUI* TopContentWindow(WindowUIStack* pStack, const std::string& pLayer) {
  const LayerData* layer = WindowUIStackHelper::FindLayer(pLayer, pStack->GetStackLayerIndexMap(), pStack->GetStackLayers());
  if (layer == nullptr) return nullptr;
  VariableContentUI* top = nullptr;
  for (const auto& window : layer->windows) {
    if (auto* typed = dynamic_cast<VariableContentUI*>(window.Get())) top = typed;
  }
  return top;
}

TEST_F(QuillonInstallerTest, TheContentWindowDrawsThroughTheClientsCameraTemplate) {
  std::shared_ptr<WindowUIManager> windows = StartWithTheWindowSystem();
  ASSERT_NE(windows, nullptr);
  ASSERT_NE(engine::Resources::LoadTemplate(map::ContentCameraTemplate::TEMPLATE_NAME), nullptr)
      << "the window services store the camera template";
  // The card is switched off before its components are added. It needs the Canvas because the test
  // later reads the world camera from the placed content's Canvas.
  auto* card = engine::GameObject::CreateUI("CameraCard");
  card->SetActive(false);
  card->AddComponent<engine::Canvas>();
  card->AddComponent<SceneModelContext>();
  card->AddComponent<VariableContentAsset>();
  engine::Resources::RegisterTemplate("CameraCard", card);

  WindowUIStack* stack = windows->CurrentStack();
  ASSERT_NE(stack, nullptr);
  // "CameraCard" has to match the name registered above, and "Popup" the layer searched in the
  // wait below.
  stack->OpenWindow(std::make_shared<VariableContentUIData>("Popup", true, map::ContentCameraTemplate::TEMPLATE_NAME,
                                                            "CameraCard", std::make_shared<library::ValueDictionary>()));
  VariableContentUI* window = nullptr;
  ASSERT_TRUE(testing::RunFramesUntil(
      *engine,
      [&] {
        // Looked up afresh in each poll. The window can be on the stack before its content is
        // there, so both are required, and the code below may then use both.
        window = TopContentWindow(stack, "Popup");
        return window != nullptr && window->Contents() != nullptr;
      },
      600, std::chrono::seconds(20)))
      << "the content was placed";
  auto* lender = dynamic_cast<map::VariableContentCamera*>(window->CameraOverride());
  ASSERT_NE(lender, nullptr);
  EXPECT_TRUE(lender->transform()->IsChildOf(window->transform()));
  // Compares pointers: the canvas must use the very camera the lender hands out, not one set up
  // alike.
  EXPECT_EQ(window->Contents()->GetComponent<engine::Canvas>()->worldCamera(), lender->GetUICamera());
  engine::Transform* model = lender->transform()->Find(map::ContentCameraTemplate::MODEL_CAMERA_NAME);
  ASSERT_NE(model, nullptr);
  // A frame runs before the depths are compared, so the check covers the value the model camera
  // holds after a frame.
  Step(1);
  EXPECT_FLOAT_EQ(model->gameObject()->GetComponent<engine::Camera>()->depth,
                  lender->GetUICamera()->depth + map::ContentCameraTemplate::MODEL_CAMERA_DEPTH_OFFSET);

  // The viewport element lies on its anchors, a share of the screen (points below a root screen
  // canvas are screen points), and the model camera draws exactly there.
  auto* viewport = dynamic_cast<engine::RectTransform*>(lender->transform()->Find(
      std::string(map::ContentCameraTemplate::CANVAS_NAME) + "/" + map::ContentCameraTemplate::VIEWPORT_NAME));
  ASSERT_NE(viewport, nullptr);
  engine::Vector3 corners[4];
  // Corner 0 is matched with the minimum anchors and corner 2, diagonally opposite, with the
  // maximum. On a screen 1000 wide with anchors 0.25 and 0.75, their x values must be 250 and 750,
  // each within half a pixel.
  viewport->GetWorldCorners(corners);
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  EXPECT_NEAR(corners[0].x, viewport->anchorMin().x * width, 0.5F);
  EXPECT_NEAR(corners[0].y, viewport->anchorMin().y * height, 0.5F);
  EXPECT_NEAR(corners[2].x, viewport->anchorMax().x * width, 0.5F);
  EXPECT_NEAR(corners[2].y, viewport->anchorMax().y * height, 0.5F);
  // The camera's rectangle is an origin and a size, not two corners, so the size is checked
  // against the anchor difference: in the same example x is 250 and the width (0.75 - 0.25) * 1000
  // = 500.
  const engine::Rect drawn = model->gameObject()->GetComponent<engine::Camera>()->pixelRect();
  EXPECT_NEAR(drawn.x, viewport->anchorMin().x * width, 0.5F);
  EXPECT_NEAR(drawn.y, viewport->anchorMin().y * height, 0.5F);
  EXPECT_NEAR(drawn.width, (viewport->anchorMax().x - viewport->anchorMin().x) * width, 0.5F);
  EXPECT_NEAR(drawn.height, (viewport->anchorMax().y - viewport->anchorMin().y) * height, 0.5F);
  // Templates are registered through static calls and are not tied to the fixture's objects, so
  // they are cleared explicitly.
  engine::Resources::ClearTemplates();
}

}  // namespace
}  // namespace vyk::quillon
