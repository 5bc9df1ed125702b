// The camera targets view: the children of a parent as targets (inactive ones only when asked
// for), or a copy of the group a key holds; copies of a template that carries the camera views
// work on their own parts.
#include <gtest/gtest.h>

#include <string>

#include "assets/input/CameraFacing.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/views/UIModelCameraFacingView.h"
#include "binding/views/UIModelCameraTargetView.h"
#include "binding/views/UIModelCameraTargetsView.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CameraTargetGroup.h"
#include "platform/engine/GameObject.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon {
namespace {

class CameraTargetsViewTest : public testing::BindingFixture {
 protected:
  UIModelCameraTargetsView* Make(UIModelCameraTargetsView::DataType pType, bool pIncludeInactive) {
    item = MakeUI("Item");
    context = item->AddComponent<UIModelContextBase>();
    engine::GameObject* object = MakeUI("Targets", item);
    for (int i = 0; i < 4; ++i) MakeUI("child" + std::to_string(i), object)->SetActive(i != 2);
    object->SetActive(false);
    group = engine::GameObject::Create("group")->AddComponent<engine::CameraTargetGroup>();
    auto* view = object->AddComponent<UIModelCameraTargetsView>();
    view->Key = "Group";
    view->dataType = pType;
    view->TargetGroup = group;
    view->IncludeInactive = pIncludeInactive;
    view->QuickSetup();
    object->SetActive(true);
    context->SetValue("Anything", 1);
    Frame();
    return view;
  }
  engine::GameObject* item = nullptr;
  UIModelContextBase* context = nullptr;
  engine::CameraTargetGroup* group = nullptr;
};

// Four children, the third inactive: with the flag clear every child is a target, last first;
// with it set the inactive one is left out.
TEST_F(CameraTargetsViewTest, ChildrenBecomeTargetsLastFirstAndTheFlagLeavesOutInactiveOnes) {
  Make(UIModelCameraTargetsView::DataType::TargetParent, false);
  ASSERT_EQ(group->m_Targets.size(), 4U);
  EXPECT_EQ(group->m_Targets[0].target->gameObject()->name(), "child3");
  EXPECT_EQ(group->m_Targets[1].target->gameObject()->name(), "child2");
  EXPECT_EQ(group->m_Targets[3].target->gameObject()->name(), "child0");
  EXPECT_EQ(group->m_Targets[0].weight, 1.0F);
  EXPECT_EQ(group->m_Targets[0].radius, 0.0F);
  Make(UIModelCameraTargetsView::DataType::TargetParent, true);
  ASSERT_EQ(group->m_Targets.size(), 3U);
  EXPECT_EQ(group->m_Targets[0].target->gameObject()->name(), "child3");
  EXPECT_EQ(group->m_Targets[1].target->gameObject()->name(), "child1");
  EXPECT_EQ(group->m_Targets[2].target->gameObject()->name(), "child0");
}

TEST_F(CameraTargetsViewTest, AKeyCopiesTheGroupItHoldsAndAnythingElseEmptiesIt) {
  Make(UIModelCameraTargetsView::DataType::Key, false);
  auto* source = engine::GameObject::Create("source")->AddComponent<engine::CameraTargetGroup>();
  source->m_Targets.push_back({item->transform(), 2.0F, 1.0F});
  context->SetValue("Group", library::Value::Box(engine::Ref<engine::CameraTargetGroup>(source)));
  Frame();
  ASSERT_EQ(group->m_Targets.size(), 1U);
  EXPECT_EQ(group->m_Targets[0].weight, 2.0F);
  context->SetValue("Group", library::Value(3));
  Frame();
  EXPECT_TRUE(group->m_Targets.empty());
}

// A copy of a template (as a window stack makes one) with the three camera views: the targets
// view fills the copy's own group from the copy's own children, the target view points the copy's
// virtual camera and the facing view turns the copy's billboard; the template's parts are left.
TEST_F(CameraTargetsViewTest, ACopyOfATemplateFeedsItsOwnGroupVirtualCameraAndBillboard) {
  engine::GameObject* source = MakeUI("Template");
  source->SetActive(false);
  source->AddComponent<SceneModelContext>();
  engine::GameObject* targets = MakeUI("Targets", source);
  for (int i = 0; i < 2; ++i) MakeUI("child" + std::to_string(i), targets);
  auto* templateGroup = targets->AddComponent<engine::CameraTargetGroup>();
  auto* targetsView = targets->AddComponent<UIModelCameraTargetsView>();
  targetsView->Key = "Group";
  targetsView->TargetGroup = templateGroup;
  targetsView->QuickSetup();
  engine::GameObject* shot = MakeUI("Shot", source);
  auto* templateShot = shot->AddComponent<engine::VirtualCamera>();
  auto* targetView = shot->AddComponent<UIModelCameraTargetView>();
  targetView->Key = "Focus";
  targetView->QuickSetup();
  engine::GameObject* board = MakeUI("Board", source);
  auto* templateBoard = board->AddComponent<CameraFacing>();
  auto* facingView = board->AddComponent<UIModelCameraFacingView>();
  facingView->Key = "Camera";
  facingView->QuickSetup();
  ASSERT_EQ(targetsView->TargetParent.Get(), targets->transform());
  ASSERT_EQ(targetView->Camera.Get(), templateShot);
  ASSERT_EQ(facingView->CameraFacingComponent.Get(), templateBoard);

  engine::GameObject* copy = engine::Instantiate(source);
  ASSERT_NE(copy, nullptr) << "the template copies";
  copy->SetActive(true);
  engine::GameObject* focus = MakeUI("Focus");
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  auto* copyContext = copy->GetComponent<UIModelContextBase>();
  copyContext->SetValue("Focus", library::Value::Box(engine::Ref<engine::Transform>(focus->transform())));
  copyContext->SetValue("Camera", library::Value::Box(engine::Ref<engine::Camera>(camera)));
  Frame();

  engine::Transform* copyTargets = copy->transform()->Find("Targets");
  auto* group = copyTargets->gameObject()->GetComponent<engine::CameraTargetGroup>();
  ASSERT_EQ(group->m_Targets.size(), 2U);
  for (const auto& target : group->m_Targets) EXPECT_EQ(target.target->parent(), copyTargets) << "the copy's own children";
  auto* virtualCamera = copy->transform()->Find("Shot")->gameObject()->GetComponent<engine::VirtualCamera>();
  EXPECT_EQ(virtualCamera->LookAt.Get(), focus->transform());
  auto* billboard = copy->transform()->Find("Board")->gameObject()->GetComponent<CameraFacing>();
  EXPECT_EQ(billboard->referenceCamera.Get(), camera);
  EXPECT_TRUE(templateGroup->m_Targets.empty()) << "the template's group is left";
  EXPECT_EQ(templateShot->LookAt.Get(), nullptr) << "the template's virtual camera is left";
  EXPECT_EQ(templateBoard->referenceCamera.Get(), nullptr) << "the template's billboard is left";
  engine::DestroyImmediate(copy);
  engine::DestroyImmediate(source);
}

}  // namespace
}  // namespace vyk::quillon
