// Multi-value evaluation views and the dynamic label.
#include <gtest/gtest.h>

#include "data/BoostableNumber.h"
#include "platform/engine/Text.h"
#include "tests/ui/binding/BindingFixture.h"
#include "ui/binding/views/UIModelDynamicLabelView.h"
#include "ui/binding/views/UIModelMultiEvalView.h"

namespace vyk::quillon {
namespace {

using library::Value;

// Values are put into a model context, and evaluations, key matches and two views are checked for
// what they make of them. The first tests call Eval on the context directly and need no frame. The
// view tests build a view on a child object of the context, change a key, run a frame and then
// look at the objects or the label. The fixture's context is shared by all steps of one test, so a
// value stays set until a later step replaces or clears it.
class EvaluationViewTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    context = MakeUI("Panel")->AddComponent<UIModelContextBase>();
  }
  // A missing key passes by default here, so a row that expects false for a missing key has to ask
  // for DefaultType::False.
  static KeyValueEval Check(const std::string& pKey, KeyValueEval::CheckType pType, std::vector<std::string> pValues,
                            KeyValueEval::DefaultType pDefault = KeyValueEval::DefaultType::True) {
    KeyValueEval check;
    check.Key = pKey;
    check.HasValueThat = pType;
    check.Values = std::move(pValues);
    check.IfKeyDoesntExistThen = pDefault;
    return check;
  }
  UIModelContextBase* context = nullptr;
};

TEST_F(EvaluationViewTest, ValueChecks) {
  using T = KeyValueEval::CheckType;
  using D = KeyValueEval::DefaultType;
  struct Case {
    Value value;  // null: the key is missing
    KeyValueEval check;
    bool result;
  };
  // Is passes when one entry matches, and numbers compare by value: 3 equals "3.0". IsNot fails as
  // soon as one entry matches, so "b" fails against "a", "b". The last row keeps the default True
  // and still expects false, which shows that the default stands in for a missing key and not for
  // an entry that cannot be read as a number.
  const std::vector<Case> cases = {
      {Value(5), Check("k", T::IsGreaterThan, {"4"}, D::False), true},
      {Value(4), Check("k", T::IsGreaterThan, {"4"}, D::False), false},
      {Value(), Check("k", T::IsGreaterThan, {"4"}, D::False), false},
      {Value("b"), Check("k", T::IsNot, {"a", "b"}), false},
      {Value("c"), Check("k", T::IsNot, {"a", "b"}), true},
      {Value(int64_t{3}), Check("k", T::Is, {"1", "3.0"}), true},
      {Value(true), Check("k", T::Is, {"True"}), true},  // a boolean compares its text form
      {Value(1), Check("k", T::Is, {}, D::False), true},  // no entries: whether the key exists
      {Value(), Check("k", T::Is, {}, D::False), false},
      {Value(1), Check("k", T::Is, {"one"}), false},      // not a number: the check fails
  };
  for (const Case& c : cases) {
    // The rows share the key "k", so a missing key has to be cleared. Otherwise the row with no
    // entries and no key would find the 1 of the row before it and pass.
    if (c.value.IsNull()) {
      context->ClearValue("k");
    } else {
      context->SetValue("k", c.value);
    }
    EXPECT_EQ(c.check.Eval(context), c.result) << c.value.ToDisplayString() << " " << static_cast<int>(c.check.HasValueThat);
  }
}

TEST_F(EvaluationViewTest, GroupsAndMatchChecks) {
  // With its only evaluation skipped the group counts as empty: Or finds nothing that passes and
  // is false, And finds nothing that fails and is true.
  KeyValueEvalGroup group;
  group.EvaluateType = KeyValueEvalGroup::GroupType::Or;
  group.Evaluations.push_back(KeyValueEval{});  // an empty key: not evaluated
  EXPECT_FALSE(group.Eval(context));
  group.EvaluateType = KeyValueEvalGroup::GroupType::And;
  EXPECT_TRUE(group.Eval(context));

  context->SetValue("a", 3);
  context->SetValue("b", 5);
  KeyValueMatch match;
  match.Key = "a";
  match.TheOtherKey = "b";
  // The modifier closes the gap between the two keys: 3 + 2 matches 5. For the same reason
  // IsLessThan fails below, though the bare 3 is less than 5.
  match.intKeyModifier = 2;
  EXPECT_TRUE(match.Eval(context));
  match.HasValueThat = KeyValueMatch::CheckType::IsLessThan;
  EXPECT_FALSE(match.Eval(context));
  match.TheOtherKey = "missing";
  match.HasValueThat = KeyValueMatch::CheckType::DoesNotMatch;
  EXPECT_TRUE(match.Eval(context));
}

TEST_F(EvaluationViewTest, TheActiveViewShowsOneOfTwoObjectsAtEveryChange) {
  engine::GameObject* onPass = MakeUI("Pass");
  engine::GameObject* onFail = MakeUI("Fail");
  engine::GameObject* object = MakeUI("View", context->gameObject());
  // The object stays inactive until the view has its targets and its check, so that whatever the
  // view does on becoming active finds them set.
  object->SetActive(false);
  auto* view = object->AddComponent<UIModelActiveMultiValueView>();
  view->Target = onPass;
  view->TargetOnFail = onFail;
  view->EvalGroup.Evaluations.push_back(Check("ready", KeyValueEval::CheckType::Is, {"True"}, KeyValueEval::DefaultType::False));
  object->SetActive(true);
  context->SetValue("ready", true);
  Frame();
  EXPECT_TRUE(onPass->activeSelf());
  EXPECT_FALSE(onFail->activeSelf());
  context->SetValue("ready", false);
  Frame();
  EXPECT_FALSE(onPass->activeSelf());
  EXPECT_TRUE(onFail->activeSelf());
}

TEST_F(EvaluationViewTest, TheDynamicLabelFillsBoostPlaceholders) {
  UseTexts({{"BOOST_TEXT", "{Value}|{Boost:Additive}|{Boost:Percentage}|{Boost:AdditiveShowOperation}|{Boost:PercentShowOperation}"}});
  engine::GameObject* object = MakeUI("Label", context->gameObject());
  object->SetActive(false);
  auto* label = object->AddComponent<engine::Text>();
  auto* view = object->AddComponent<UIModelDynamicLabelView>();
  view->Key = "text";
  view->TextComponent = label;
  object->SetActive(true);
  struct Case {
    data::Boost boost;
    std::string shown;
  };
  // In the first row 50 raised by 10 percent gives 55. With nothing to add, as in the second row,
  // the value shown is the bare fraction 0.25. The two ShowOperation forms print "+" for a
  // positive part, but "0" for zero and the number itself, "-5", for a negative one.
  const std::vector<Case> cases = {
      {{1, 50, 0.1f}, "55|50|10|+|+"},
      {{1, 0, 0.25f}, "0.25|0|25|0|+"},
      {{1, -5, 0}, "-5|-5|0|-5|0"},
  };
  for (const Case& c : cases) {
    context->SetContextData(Value::Record(std::make_shared<data::Boost>(c.boost)));
    context->SetValue("text", "BOOST_TEXT");
    Frame();
    EXPECT_EQ(label->text(), c.shown);
    // Every row sets the same text key, so it is emptied in between and given a frame; the next
    // row's SetValue is then a real change.
    context->SetValue("text", "");
    Frame();
  }
  context->SetContextData(Value());  // no object: the plain text
  context->SetValue("text", "BOOST_TEXT");
  Frame();
  EXPECT_EQ(label->text(), "{Value}|{Boost:Additive}|{Boost:Percentage}|{Boost:AdditiveShowOperation}|{Boost:PercentShowOperation}");
}

}  // namespace
}  // namespace vyk::quillon
