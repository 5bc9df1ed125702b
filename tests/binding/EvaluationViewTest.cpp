// Multi-value evaluation views and the dynamic label.
#include <gtest/gtest.h>

#include "app/services/IGameColorDefinition.h"
#include "records/BoostableNumber.h"
#include "records/ItemGameDataStorage.h"
#include "records/MercenariesData.h"
#include "platform/engine/Text.h"
#include "tests/binding/BindingFixture.h"
#include "binding/views/UIModelDynamicLabelView.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelMultiEvalView.h"

namespace vyk::quillon {
namespace {

using library::Value;

// Each test starts with a new context component on its own panel. Most tests hang a view under
// that panel, write keys into the context, run Frame() and then look at the text or at which
// objects are active; the first two call Eval on the checks directly.
class EvaluationViewTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    context = MakeUI("Panel")->AddComponent<UIModelContextBase>();
  }
  // Builds one check in a single expression so it can sit in a table row. The default passes when
  // the key is missing, so a test that wants a missing key to fail has to hand in
  // DefaultType::False.
  static KeyValueEval Check(const std::string& pKey, KeyValueEval::CheckType pType, std::vector<std::string> pValues,
                            KeyValueEval::DefaultType pDefault = KeyValueEval::DefaultType::True) {
    KeyValueEval check;
    check.Key = pKey;
    check.HasValueThat = pType;
    check.Values = std::move(pValues);
    check.IfKeyDoesntExistThen = pDefault;
    return check;
  }
  // A dynamic label of the key under the panel; its text component.
  engine::Text* DynamicLabel(const std::string& pKey) {
    engine::GameObject* object = MakeUI("Label", context->gameObject());
    // The object stays inactive while the components are added and the fields filled, so the view
    // first becomes active with Key and TextComponent already set.
    object->SetActive(false);
    auto* label = object->AddComponent<engine::Text>();
    auto* view = object->AddComponent<UIModelDynamicLabelView>();
    view->Key = pKey;
    view->TextComponent = label;
    object->SetActive(true);
    return label;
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
  // With several entries, Is needs one match and IsNot needs every entry to differ: 3 passes
  // against {"1", "3.0"} because it equals the second as a number, while "b" fails IsNot against
  // {"a", "b"}. IsGreaterThan is strict, so 4 against "4" fails.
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
    // The rows share one context and one key, so a null row has to remove what the row before it
    // left. Without this, the row that expects a missing key would still find the 1 stored just
    // before, and its existence check would pass.
    if (c.value.IsNull()) {
      context->ClearValue("k");
    } else {
      context->SetValue("k", c.value);
    }
    EXPECT_EQ(c.check.Eval(context), c.result) << c.value.ToDisplayString() << " " << static_cast<int>(c.check.HasValueThat);
  }
}

TEST_F(EvaluationViewTest, GroupsAndMatchChecks) {
  KeyValueEvalGroup group;
  group.EvaluateType = KeyValueEvalGroup::GroupType::Or;
  group.Evaluations.push_back(KeyValueEval{});  // an empty key: not evaluated
  // The only entry is skipped, so the group has no results to combine: Or finds nothing that
  // passes and gives false, And finds nothing that fails and gives true.
  EXPECT_FALSE(group.Eval(context));
  group.EvaluateType = KeyValueEvalGroup::GroupType::And;
  EXPECT_TRUE(group.Eval(context));

  context->SetValue("a", 3);
  context->SetValue("b", 5);
  KeyValueMatch match;
  match.Key = "a";
  match.TheOtherKey = "b";
  // The modifier is added to the value of Key before the comparison, so 3 + 2 = 5 matches the 5
  // under "b".
  match.intKeyModifier = 2;
  EXPECT_TRUE(match.Eval(context));
  // The modifier counts here too: 5 is not less than 5, whereas the bare 3 would have passed.
  match.HasValueThat = KeyValueMatch::CheckType::IsLessThan;
  EXPECT_FALSE(match.Eval(context));
  // A second key with no value counts as not matching, so DoesNotMatch is true.
  match.TheOtherKey = "missing";
  match.HasValueThat = KeyValueMatch::CheckType::DoesNotMatch;
  EXPECT_TRUE(match.Eval(context));
}

TEST_F(EvaluationViewTest, TheActiveViewShowsOneOfTwoObjectsAtEveryChange) {
  engine::GameObject* onPass = MakeUI("Pass");
  engine::GameObject* onFail = MakeUI("Fail");
  engine::GameObject* object = MakeUI("View", context->gameObject());
  object->SetActive(false);
  auto* view = object->AddComponent<UIModelActiveMultiValueView>();
  view->Target = onPass;
  view->TargetOnFail = onFail;
  // DefaultType::False makes the check fail for as long as "ready" has no value.
  view->EvalGroup.Evaluations.push_back(Check("ready", KeyValueEval::CheckType::Is, {"True"}, KeyValueEval::DefaultType::False));
  object->SetActive(true);
  context->SetValue("ready", true);
  Frame();
  EXPECT_TRUE(onPass->activeSelf());
  EXPECT_FALSE(onFail->activeSelf());
  // The same key flips, and one frame later the two objects have swapped, so the view must hide
  // the old one as well as show the new one.
  context->SetValue("ready", false);
  Frame();
  EXPECT_FALSE(onPass->activeSelf());
  EXPECT_TRUE(onFail->activeSelf());
}

TEST_F(EvaluationViewTest, TheDynamicLabelFillsBoostPlaceholders) {
  UseTexts({{"BOOST_TEXT", "{Value}|{Boost:Additive}|{Boost:Percentage}|{Boost:AdditiveShowOperation}|{Boost:PercentShowOperation}"}});
  engine::Text* label = DynamicLabel("text");
  struct Case {
    data::Boost boost;
    std::string shown;
  };
  // The last two Boost fields are the additive part and the fraction. {Value} joins them: 50
  // raised by 0.1 gives 55, and with no additive part the fraction itself is shown, 0.25.
  // {Boost:Percentage} is the fraction times 100, so 0.1 gives 10. The two ShowOperation forms
  // give a lone "+" for a positive part and otherwise the number, as in -5 or 0.
  const std::vector<Case> cases = {
      {{1, 50, 0.1f}, "55|50|10|+|+"},
      {{1, 0, 0.25f}, "0.25|0|25|0|+"},
      {{1, -5, 0}, "-5|-5|0|-5|0"},
  };
  for (const Case& c : cases) {
    // The boost goes in before the text id, so it is already there when the label reacts to the
    // id.
    context->SetContextData(Value::Record(std::make_shared<data::Boost>(c.boost)));
    context->SetValue("text", "BOOST_TEXT");
    Frame();
    EXPECT_EQ(label->text(), c.shown);
    // Every row uses the same text id, so it is emptied in between; the next row's write is then a
    // real change of value.
    context->SetValue("text", "");
    Frame();
  }
  context->SetContextData(Value());  // no object: the plain text
  context->SetValue("text", "BOOST_TEXT");
  Frame();
  EXPECT_EQ(label->text(), "{Value}|{Boost:Additive}|{Boost:Percentage}|{Boost:AdditiveShowOperation}|{Boost:PercentShowOperation}");
}

TEST_F(EvaluationViewTest, StatefulObjectShowsOneStateAndFallsBackOnlyWhenAsked) {
  engine::GameObject* owner = MakeUI("States");
  owner->SetActive(false);
  auto* states = owner->AddComponent<StatefulObject>();
  engine::GameObject* on = MakeUI("On", owner);
  engine::GameObject* off = MakeUI("Off", owner);
  states->stateEntries = {{"On", on}, {"Off", off}};
  states->defaultStateName = "Off";
  owner->SetActive(true);  // no current state: the default one
  EXPECT_EQ(states->CurrentStateName(), "Off");
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());

  // The result tells whether a state was applied. The second argument is the force flag, which
  // matters only when the named state is already the current one.
  EXPECT_TRUE(states->SetState("On", false));
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  on->SetActive(false);  // not forced: a current state is left as it is
  states->SetState("On");
  EXPECT_FALSE(on->activeSelf());
  // Forcing applies the current state again, which brings back the object that was hidden by hand
  // above.
  states->SetState("On", true);
  EXPECT_TRUE(on->activeSelf());

  EXPECT_FALSE(states->SetState("on", false));  // ordinal names; an unknown one hides every state
  EXPECT_EQ(states->CurrentStateName(), "");
  EXPECT_FALSE(on->activeSelf());
  // With this flag an unknown name leads to the default state. The call then returns true although
  // "Missing" itself was not found, because "Off" was applied in its place.
  states->SetDefaultStateOnBadStateRequest = true;
  EXPECT_TRUE(states->SetState("Missing", false));
  EXPECT_EQ(states->CurrentStateName(), "Off");
  states->defaultStateName = "Nowhere";  // a default no state has: every state hidden, no loop
  EXPECT_FALSE(states->SetState("Missing", false));
  EXPECT_EQ(states->CurrentStateName(), "");
  EXPECT_FALSE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
}

TEST_F(EvaluationViewTest, TheStateViewSwitchesItsStateObjectAtEveryChange) {
  engine::GameObject* object = MakeUI("View", context->gameObject());
  object->SetActive(false);
  auto* states = object->AddComponent<StatefulObject>();
  engine::GameObject* ready = MakeUI("Ready", object);
  engine::GameObject* waiting = MakeUI("Waiting", object);
  states->stateEntries = {{"Ready", ready}, {"Waiting", waiting}};
  auto* view = object->AddComponent<UIModelStateMultiValueView>();
  // QuickSetup links the view to the StatefulObject on the same object, so that component is added
  // before it is called. The assertion ends the test here if the link is absent, since the state
  // checks below depend on it.
  view->QuickSetup();
  ASSERT_EQ(view->StateTarget.Get(), states);
  view->StateOnPass = "Ready";
  view->StateOnFail = "Waiting";
  view->EvalGroup.Evaluations.push_back(Check("count", KeyValueEval::CheckType::IsGreaterThan, {"0"}, KeyValueEval::DefaultType::False));
  object->SetActive(true);
  context->SetValue("count", 2);
  Frame();
  EXPECT_EQ(states->CurrentStateName(), "Ready");
  EXPECT_TRUE(ready->activeSelf());
  EXPECT_FALSE(waiting->activeSelf());
  // The key is removed, not set to 0, so the check's own default decides the outcome. It is False
  // here, which moves the view to StateOnFail; a default of True would count as a pass.
  context->ClearValue("count");
  Frame();
  EXPECT_EQ(states->CurrentStateName(), "Waiting");
  EXPECT_FALSE(ready->activeSelf());
  EXPECT_TRUE(waiting->activeSelf());
}

// Only "Epic" has a colour of its own. Finding A335EE in the label therefore shows that the rarity
// from the display package reached this lookup, as any other id would give FFFFFF.
class HexColours final : public IGameColorDefinition {
 public:
  engine::Vector4 GetTintForColorID(std::string_view) const override { return engine::Vector4::one(); }
  std::string ColorCodeText(std::string_view pText, std::string_view) override { return std::string(pText); }
  std::string GetHexColorOfColorID(std::string_view pColorID) override { return pColorID == "Epic" ? "A335EE" : "FFFFFF"; }
};

TEST_F(EvaluationViewTest, TheDynamicLabelFillsItemAndMercenaryPlaceholdersByExactType) {
  container.BindInstance<IGameColorDefinition>(std::make_shared<HexColours>());
  // The game systems are reset and initialised again after the binding is made, so that their
  // set-up runs with the colour definition already in the container.
  UIModelContextBase::ResetGameSystems();
  UIModelContextBase::InitializeGameSystems();
  // Some names hold placeholders themselves. "{Amount} Gold" has to be filled before or after it
  // replaces {ItemName}, or the label would show the braces.
  UseTexts({{"ITEM_TEXT", "{ItemName}|{Amount}|{TimeAmount}|{Value}|{Additive}|{Percentage}"},
            {"NAME_ITEM", "Crate"},
            {"NAME_AMOUNT", "{Amount} Gold"},
            {"NAME_BOOST", "Boost {Value} {Percentage}%"},
            {"MERC_TEXT", "{mercenaryName} #{mercenaryRarityColor}"},
            {"NAME_MERC", "Vera"}});
  engine::Text* label = DynamicLabel("text");
  auto package = [](const std::string& pName) {
    data::DisplayPackageData display;
    display.contents.insert_or_assign("LocNameReference", pName);
    display.contents.insert_or_assign("Rarity", std::string("Epic"));
    return display;
  };
  auto plain = std::make_shared<data::PlayerItemData>();
  plain->DisplayPackage = package("NAME_ITEM");
  auto amount = std::make_shared<data::PlayerAmountItemData>();
  amount->DisplayPackage = package("NAME_AMOUNT");
  amount->Amount = 7200;
  auto boost = std::make_shared<data::PlayerBoostItemData>();
  boost->DisplayPackage = package("NAME_BOOST");
  // The 90 beside the boost is the duration that {TimeAmount} prints.
  boost->TemporaryBoost = data::TempBoostData{data::Boost{3, 50, 0.1f}, 90};
  auto derived = std::make_shared<data::ProbabilityTreeItemData>();  // derived, not in the table
  derived->DisplayPackage = package("NAME_ITEM");
  auto mercenary = std::make_shared<data::MercenaryData>();
  mercenary->DisplayPackage = package("NAME_MERC");
  // The derived item has the same display package as the plain one, yet even {ItemName} stays as
  // written: a type without its own entry is not treated as its base.
  const std::string untouched = "{ItemName}|{Amount}|{TimeAmount}|{Value}|{Additive}|{Percentage}";
  struct Case {
    Value object;
    std::string textId;
    std::string shown;
  };
  // Each type fills only the placeholders it knows and leaves the others in braces. The amount
  // item prints 7200 as "7,200" and also passes it to the time text; the boost item gives 55, 50
  // and 10 but leaves {Amount} alone.
  const std::vector<Case> cases = {
      {Value::Record(plain), "ITEM_TEXT", "Crate|{Amount}|{TimeAmount}|{Value}|{Additive}|{Percentage}"},
      // stored under the base type, generated by the exact one
      {Value::Record(std::shared_ptr<data::PlayerItemData>(amount)), "ITEM_TEXT",
       "7,200 Gold|7,200|" + GameText::GetTimeAmountStringFrom(7200) + "|{Value}|{Additive}|{Percentage}"},
      {Value::Record(boost), "ITEM_TEXT",
       "Boost 55 10%|{Amount}|" + GameText::GetTimeAmountStringFrom(90) + "|55|50|10"},
      {Value::Record(std::shared_ptr<data::PlayerItemData>(derived)), "ITEM_TEXT", untouched},
      {Value::Record(mercenary), "MERC_TEXT", "Vera #A335EE"},
  };
  for (const Case& c : cases) {
    context->SetContextData(c.object);
    context->SetValue("text", c.textId);
    Frame();
    EXPECT_EQ(label->text(), c.shown) << c.textId;
    // Four rows in a row use ITEM_TEXT, so the id is emptied to make the next write a change and
    // not a repeat.
    context->SetValue("text", "");
    Frame();
  }
}

}  // namespace
}  // namespace vyk::quillon
