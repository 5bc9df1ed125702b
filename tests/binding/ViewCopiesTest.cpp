// A row or window made by copying its template (Instantiate): each copied label, activity and
// state view drives the copy's own label, target, tweens and state object, never the
// template's nor another copy's.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "binding/context/SceneModelContext.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/TweenGroup.h"
#include "binding/views/UIModelNumberLabelView.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "platform/engine/Text.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon {
namespace {

using library::Value;

// A label view that adds behaviour but declares no copy of its own.
class ShoutingLabelView final : public UIModelLabelView {
 public:
  std::string GetText(const BlackboardValueEventData& pEventData) override {
    return UIModelLabelView::GetText(pEventData) + "!";
  }
};

class ViewCopiesTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    list = MakeUI("List");
    row = MakeUI("Row", list);
    row->SetActive(false);
    row->AddComponent<SceneModelContext>();

    engine::GameObject* name = MakeUI("Name", row);
    auto* label = name->AddComponent<UIModelLabelView>();
    label->Key = "Name";
    label->TextComponent = name->AddComponent<engine::Text>();

    engine::GameObject* power = MakeUI("Power", row);
    auto* number = power->AddComponent<UIModelNumberLabelView>();
    number->Key = "Power";
    number->Shorten = false;
    number->TextComponent = power->AddComponent<engine::Text>();

    engine::GameObject* flag = MakeUI("Flag", row);
    engine::GameObject* badge = MakeUI("Badge", flag);
    auto* active = flag->AddComponent<UIModelActiveView>();
    active->Key = "Shown";
    active->Target = badge;
    active->exitTweens = flag->AddComponent<TweenGroup>();

    engine::GameObject* status = MakeUI("Status", row);
    auto* states = status->AddComponent<StatefulObject>();
    for (const char* state : {"Idle", "Busy"}) {
      states->stateEntries.push_back({state, engine::Ref<engine::GameObject>(MakeUI(state, status))});
    }
    auto* stateView = status->AddComponent<UIModelStateView>();
    stateView->Key = "State";
    stateView->StateComponent = states;
  }

  engine::GameObject* Copy() {
    engine::GameObject* copy = engine::Instantiate(row, list->transform(), false);
    copy->SetActive(true);
    return copy;
  }
  static engine::GameObject* Part(engine::GameObject* pRow, const char* pPath) {
    engine::Transform* found = pRow->transform()->Find(pPath);
    return found != nullptr ? found->gameObject() : nullptr;
  }
  static std::string Text(engine::GameObject* pRow, const char* pPath) {
    return Part(pRow, pPath)->GetComponent<engine::Text>()->text();
  }
  static void Fill(engine::GameObject* pRow, const char* pName, int32_t pPower, bool pShown, const char* pState) {
    auto* context = pRow->GetComponent<UIModelContextBase>();
    context->SetValue("Name", Value(std::string(pName)));
    context->SetValue("Power", Value(pPower));
    context->SetValue("Shown", Value(pShown));
    context->SetValue("State", Value(std::string(pState)));
  }

  engine::GameObject* list = nullptr;
  engine::GameObject* row = nullptr;
};

TEST_F(ViewCopiesTest, EachCopiedRowDrivesItsOwnParts) {
  engine::GameObject* first = Copy();
  engine::GameObject* second = Copy();
  Fill(first, "Ann", 120, true, "Busy");
  Fill(second, "Bob", 7, false, "Idle");
  Frame();
  Frame();

  EXPECT_EQ(Text(first, "Name"), "Ann");
  EXPECT_EQ(Text(second, "Name"), "Bob");
  EXPECT_EQ(Text(first, "Power"), "120");
  EXPECT_EQ(Text(second, "Power"), "7");
  EXPECT_TRUE(Part(first, "Flag/Badge")->activeSelf());
  EXPECT_FALSE(Part(second, "Flag/Badge")->activeSelf());
  EXPECT_EQ(Part(first, "Status")->GetComponent<StatefulObject>()->CurrentStateName(), "Busy");
  EXPECT_EQ(Part(second, "Status")->GetComponent<StatefulObject>()->CurrentStateName(), "Idle");

  // The copies point at their own parts, and the template's parts stay as they were.
  EXPECT_EQ(Part(first, "Flag")->GetComponent<UIModelActiveView>()->exitTweens.Get(),
            Part(first, "Flag")->GetComponent<TweenGroup>());
  EXPECT_EQ(Text(row, "Name"), "");
  EXPECT_EQ(Text(row, "Power"), "");
  EXPECT_TRUE(Part(row, "Flag/Badge")->activeSelf());
}

// A copy refreshes with its own context after its first values: the adapter around the label is
// the copy's own, so a later text lands in the copy's label only.
TEST_F(ViewCopiesTest, ALaterValueOfACopyChangesOnlyThatCopy) {
  engine::GameObject* first = Copy();
  engine::GameObject* second = Copy();
  Fill(first, "Ann", 1, true, "Busy");
  Fill(second, "Bob", 2, true, "Busy");
  Frame();
  first->GetComponent<UIModelContextBase>()->SetValue("Name", Value(std::string("Cat")));
  first->GetComponent<UIModelContextBase>()->SetValue("State", Value(std::string("Idle")));
  Frame();
  EXPECT_EQ(Text(first, "Name"), "Cat");
  EXPECT_EQ(Text(second, "Name"), "Bob");
  EXPECT_EQ(Part(first, "Status")->GetComponent<StatefulObject>()->CurrentStateName(), "Idle");
  EXPECT_EQ(Part(second, "Status")->GetComponent<StatefulObject>()->CurrentStateName(), "Busy");
}

// A derived label view without a copy of its own is not copied as a plain label (which would
// drop what it adds): the copy fails.
TEST_F(ViewCopiesTest, ADerivedLabelWithoutItsOwnCopyIsNotCopiedAsAPlainLabel) {
  engine::GameObject* loud = MakeUI("Loud", row);
  loud->AddComponent<ShoutingLabelView>()->TextComponent = loud->AddComponent<engine::Text>();
  EXPECT_THROW(engine::Instantiate(row), std::logic_error);
}

}  // namespace
}  // namespace vyk::quillon
