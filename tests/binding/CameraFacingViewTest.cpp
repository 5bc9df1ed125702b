// The camera facing view: a camera value of its key becomes the billboard's reference; other
// values and removals leave it.
#include <gtest/gtest.h>

#include "assets/input/CameraFacing.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/views/UIModelCameraFacingView.h"
#include "platform/engine/Camera.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon {
namespace {

class CameraFacingViewTest : public testing::BindingFixture {};

// Each step is one write or removal followed by one frame, and the reference is read only after
// that frame.
TEST_F(CameraFacingViewTest, ACameraValueBecomesTheBillboardsReference) {
  engine::GameObject* item = MakeUI("Item");
  auto* context = item->AddComponent<UIModelContextBase>();
  engine::GameObject* object = MakeUI("Board", item);
  // The object is inactive while it is put together, so the view's key and its billboard are set
  // before it is enabled.
  object->SetActive(false);
  auto* facing = object->AddComponent<CameraFacing>();
  auto* view = object->AddComponent<UIModelCameraFacingView>();
  view->Key = "Camera";
  // QuickSetup fills CameraFacingComponent from the view's own object, so the CameraFacing has to
  // be added before this call.
  view->QuickSetup();
  object->SetActive(true);
  ASSERT_EQ(view->CameraFacingComponent.Get(), facing);
  auto* first = engine::GameObject::Create("first")->AddComponent<engine::Camera>();
  auto* second = engine::GameObject::Create("second")->AddComponent<engine::Camera>();
  context->SetValue("Camera", library::Value::Box(engine::Ref<engine::Camera>(first)));
  Frame();
  EXPECT_EQ(facing->referenceCamera.Get(), first);
  context->SetValue("Camera", library::Value("not a camera"));
  Frame();
  EXPECT_EQ(facing->referenceCamera.Get(), first);
  context->ClearValue("Camera");
  Frame();
  EXPECT_EQ(facing->referenceCamera.Get(), first);
  // The second camera shows that the view is still listening. Without this step, the two unchanged
  // results above would also pass for a view that had stopped reacting.
  context->SetValue("Camera", library::Value::Box(engine::Ref<engine::Camera>(second)));
  Frame();
  EXPECT_EQ(facing->referenceCamera.Get(), second);
}

}  // namespace
}  // namespace vyk::quillon
