// The camera targets view: the children of a parent as targets (inactive ones only when asked
// for), or a copy of the group a key holds.
#include <gtest/gtest.h>

#include "binding/context/UIModelContextBase.h"
#include "binding/views/UIModelCameraTargetsView.h"
#include "platform/engine/CameraTargetGroup.h"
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

}  // namespace
}  // namespace vyk::quillon
