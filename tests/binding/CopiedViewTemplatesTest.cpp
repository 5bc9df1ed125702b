// The activity, state, progress, slider, position, layout, tween, duration and assigned-order views,
// the context fillers and the context transfers on a row template copied as a window copies its
// rows (Instantiate): each copy drives the copy's own parts from the copy's own context, and the
// template's parts stay as they were.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/ModelContextTransfer.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextFillers.h"
#include "binding/context/UIModelContextKeepUpdated.h"
#include "binding/lists/AssignedOrderChild.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelAssignedOrderChildView.h"
#include "binding/views/UIModelPositionViews.h"
#include "binding/views/UIModelProgressViews.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTimeViews.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/tween/TweenTransform.h"
#include "records/BoostableNumber.h"
#include "tests/binding/BindingFixture.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon {
namespace {

using library::Value;

// One view of the template: its holder under the row, how it is built there, the values the
// copy's context gets, and what its part shows afterwards (in the copy, or in the template).
struct ViewCase {
  // Doubles as the name of the holder object under the row, so the tests find a case's holder
  // again with Part(row, name) or Part(copy, name). Names have to differ between cases, since the
  // lookup has nothing else to tell two holders apart.
  const char* name;
  // Runs once per test from SetUp, on the template. It has to hang its part under pHolder, because
  // the copy's part is later looked up by the same path below the copied holder.
  std::function<void(engine::GameObject* pHolder, engine::GameObject* pRow)> build;
  // All cases fill one and the same context, so a new case needs keys that no other case uses; a
  // shared key would let one case overwrite the value another case expects.
  std::function<void(UIModelContextBase& pContext)> fill;
  // Reads one part and turns its state into text, so that cases of different types can be compared
  // alike. It runs on the template twice and on the copy once, so it must only read.
  std::function<std::string(engine::GameObject* pHolder)> shown;
  // Holds for the copy alone. The template is compared with its own reading from before the
  // copying, whatever that was.
  std::string expected;
};

// Each test gets a fresh list with one inactive row, and that row has a context and one holder per
// case. The tests copy the row themselves and activate only copies, so a change in the template's
// parts means a copied view still points back at it.
class CopiedViewTemplatesTest : public testing::BindingFixture {
 protected:
  // Returns null when nothing lies at pName. The name may be a path, as in "Scroll/Items", which
  // reaches a child of a child. pHolder itself must not be null.
  static engine::GameObject* Part(engine::GameObject* pHolder, const char* pName) {
    engine::Transform* found = pHolder->transform()->Find(pName);
    return found != nullptr ? found->gameObject() : nullptr;
  }
  // Null when the child is missing and also when it has no such component; callers that
  // dereference the result rely on build having made both. T may be a base class: asking for
  // UIModelContextBase finds the SceneModelContext added to the target.
  template <class T>
  static T* PartOf(engine::GameObject* pHolder, const char* pName) {
    engine::GameObject* part = Part(pHolder, pName);
    return part != nullptr ? part->GetComponent<T>() : nullptr;
  }
  // Null when the object's transform is not a RectTransform, so it suits only objects that have
  // one, as the UI objects made for these cases do.
  static engine::RectTransform* Rect(engine::GameObject* pObject) {
    return dynamic_cast<engine::RectTransform*>(pObject->transform());
  }
  // std::to_string writes a float with six decimals, so 0.25f becomes "0.250000". Expected and
  // shown values both pass through here, which keeps the format equal on both sides and drops
  // differences too small for the sixth decimal.
  static std::string Number(float pValue) { return std::to_string(pValue); }
  static std::string Vector(const engine::Vector3& pValue) {
    return Number(pValue.x) + "," + Number(pValue.y) + "," + Number(pValue.z);
  }

  // The lambdas capture nothing and reach objects only through their arguments. That is what lets
  // one case be built on the template and then read on both the template and the copy; a captured
  // pointer would tie the reading to one of them.
  static std::vector<ViewCase> Cases() {
    std::vector<ViewCase> cases;
    // The value is a boxed Vector3, but only x and y are compared, since anchoredPosition has two
    // components.
    cases.push_back({"Position",
                     [](engine::GameObject* pHolder, engine::GameObject*) {
                       auto* view = pHolder->AddComponent<UIModelPositionView>();
                       view->Key = "place";
                       // This reference is what the case is about: it is set on the template, and
                       // after Instantiate it must lead to the copied "Target", or the copy's
                       // value would move the template's part.
                       view->Target = MakeUI("Target", pHolder)->transform();
                     },
                     [](UIModelContextBase& pContext) { pContext.SetValue("place", Value::Box(engine::Vector3(5, 6, 0))); },
                     [](engine::GameObject* pHolder) {
                       const engine::Vector2 at = Rect(Part(pHolder, "Target"))->anchoredPosition();
                       return Number(at.x) + "," + Number(at.y);
                     },
                     Number(5) + "," + Number(6)});
    // Only the x of the value is expected in the anchors: 0.25 becomes anchorMin.x, while the two
    // y anchors come from the view's own 0.1 and 0.9. The y of 7 matches neither, so it would
    // stand out if it were used.
    cases.push_back({"Anchor",
                     [](engine::GameObject* pHolder, engine::GameObject*) {
                       auto* view = pHolder->AddComponent<UIModelAnchorPositionView>();
                       view->Key = "share";
                       view->anchorMinY = 0.1f;
                       view->anchorMaxY = 0.9f;
                       view->Target = Rect(MakeUI("Target", pHolder));
                     },
                     [](UIModelContextBase& pContext) { pContext.SetValue("share", Value::Box(engine::Vector3(0.25f, 7, 0))); },
                     [](engine::GameObject* pHolder) {
                       const engine::RectTransform* rect = Rect(Part(pHolder, "Target"));
                       return Number(rect->anchorMin().x) + "," + Number(rect->anchorMin().y) + "," +
                              Number(rect->anchorMax().y);
                     },
                     Number(0.25f) + "," + Number(0.1f) + "," + Number(0.9f)});
    // Two keys drive two different sizes of one element. Their values differ, so mixing them up
    // would give 30 as the flexible width and fail.
    cases.push_back({"Layout",
                     [](engine::GameObject* pHolder, engine::GameObject*) {
                       auto* view = pHolder->AddComponent<UIModelLayoutElementView>();
                       view->FlexWidthKey = "flex";
                       view->PrefHeightKey = "tall";
                       view->Target = MakeUI("Target", pHolder)->AddComponent<engine::LayoutElement>();
                     },
                     [](UIModelContextBase& pContext) {
                       pContext.SetValue("flex", 0.4f);
                       pContext.SetValue("tall", 30.0f);
                     },
                     [](engine::GameObject* pHolder) {
                       auto* element = PartOf<engine::LayoutElement>(pHolder, "Target");
                       return Number(element->flexibleWidth()) + "," + Number(element->preferredHeight());
                     },
                     Number(0.4f) + "," + Number(30)});
    // The start is given as a Vector2 and the end as a Vector3. The expected start is (4, 5, 0),
    // so the two-component value has to be widened with a z of 0.
    cases.push_back({"Tween",
                     [](engine::GameObject* pHolder, engine::GameObject*) {
                       auto* view = pHolder->AddComponent<UIModelTweenView>();
                       view->Key = "to";
                       view->NewFromKey = "from";
                       view->TargetTween = MakeUI("Target", pHolder)->AddComponent<tween::TweenPosition>();
                     },
                     [](UIModelContextBase& pContext) {
                       pContext.SetValue("to", Value::Box(engine::Vector3(1, 2, 3)));
                       pContext.SetValue("from", Value::Box(engine::Vector2(4, 5)));
                     },
                     [](engine::GameObject* pHolder) {
                       auto* tween = PartOf<tween::TweenPosition>(pHolder, "Target");
                       return Vector(tween->to) + "|" + Vector(tween->from);
                     },
                     Vector(engine::Vector3(1, 2, 3)) + "|" + Vector(engine::Vector3(4, 5, 0))});
    // "On" is in Values, and with HideOnMatch a match hides the target instead of showing it. The
    // reading uses activeSelf, the part's own flag, so the template's part does not count as
    // hidden merely because its row is inactive.
    cases.push_back({"ActiveValue",
                     [](engine::GameObject* pHolder, engine::GameObject*) {
                       auto* view = pHolder->AddComponent<UIModelActiveValueView>();
                       view->Key = "mode";
                       view->Values = {"On"};
                       view->HideOnMatch = true;
                       view->Target = MakeUI("Target", pHolder);
                     },
                     [](UIModelContextBase& pContext) { pContext.SetValue("mode", Value("On")); },
                     [](engine::GameObject* pHolder) { return std::string(Part(pHolder, "Target")->activeSelf() ? "shown" : "hidden"); },
                     "hidden"});
    // The count equals the limit exactly, 10 against "10", so the case holds only if the
    // comparison includes equality and the limit's text is read as a number. "Big" is the second
    // entry, so a component resting on its first state would not pass.
    cases.push_back({"StateValue",
                     [](engine::GameObject* pHolder, engine::GameObject*) {
                       engine::GameObject* target = MakeUI("Target", pHolder);
                       auto* states = target->AddComponent<StatefulObject>();
                       // Each state is paired with an object of the same name below the target.
                       // These objects lie inside the row as well, so the entries are further
                       // references that the copy has to carry over to its own objects.
                       for (const char* state : {"Small", "Big"}) states->stateEntries.push_back({state, MakeUI(state, target)});
                       auto* view = pHolder->AddComponent<UIModelStateValueView>();
                       view->Key = "count";
                       view->StateName = "Big";
                       view->Value = "10";
                       view->ComparisonOperation = UIModelStateValueView::ComparisonOperators::MoreThanOrEqualTo;
                       view->StateComponent = states;
                     },
                     [](UIModelContextBase& pContext) { pContext.SetValue("count", int32_t{10}); },
                     [](engine::GameObject* pHolder) { return PartOf<StatefulObject>(pHolder, "Target")->CurrentStateName(); },
                     "Big"});
    // The state is chosen by the stored type and not by the number: an int32_t gives "Int32", and
    // the 3 plays no part in the expected text. The fill therefore has to keep this exact integer
    // width.
    cases.push_back({"StateFromType",
                     [](engine::GameObject* pHolder, engine::GameObject*) {
                       engine::GameObject* target = MakeUI("Target", pHolder);
                       auto* states = target->AddComponent<StatefulObject>();
                       for (const char* state : {"Other", "Int32"}) states->stateEntries.push_back({state, MakeUI(state, target)});
                       auto* view = pHolder->AddComponent<UIModelStateFromTypeView>();
                       view->Key = "typed";
                       view->StateComponent = states;
                     },
                     [](UIModelContextBase& pContext) { pContext.SetValue("typed", int32_t{3}); },
                     [](engine::GameObject* pHolder) { return PartOf<StatefulObject>(pHolder, "Target")->CurrentStateName(); },
                     "Int32"});
    // The context holds "YES" and the view expects "yes", so the toggle goes on only if letter
    // case is ignored in the match.
    cases.push_back({"Toggle",
                     [](engine::GameObject* pHolder, engine::GameObject*) {
                       auto* view = pHolder->AddComponent<UIModelToggleButtonView>();
                       view->Key = "pick";
                       view->ExpectedValue = "yes";
                       view->TargetToggle = MakeUI("Target", pHolder)->AddComponent<engine::Toggle>();
                     },
                     [](UIModelContextBase& pContext) { pContext.SetValue("pick", Value("YES")); },
                     [](engine::GameObject* pHolder) { return std::string(PartOf<engine::Toggle>(pHolder, "Target")->isOn() ? "on" : "off"); },
                     "on"});
    cases.push_back({"Interactive",
                     [](engine::GameObject* pHolder, engine::GameObject*) {
                       auto* view = pHolder->AddComponent<UIModelInteractiveView>();
                       view->Key = "allowed";
                       view->Target = MakeUI("Target", pHolder)->AddComponent<engine::Button>();
                     },
                     [](UIModelContextBase& pContext) { pContext.SetValue("allowed", false); },
                     [](engine::GameObject* pHolder) {
                       return std::string(PartOf<engine::Button>(pHolder, "Target")->interactable() ? "interactable" : "locked");
                     },
                     "locked"});
    // The expected 3 follows from climbing the ladder: 50 + 300 = 350 at level 1, less 100 leaves
    // 250 at level 2, less 200 leaves 50 at level 3, which is short of 300, so the climb ends
    // there.
    cases.push_back({"Progress",
                     [](engine::GameObject* pHolder, engine::GameObject*) {
                       auto* view = pHolder->AddComponent<UIModelProgressValuesView>();
                       view->BaseNumberKey = "level";
                       view->OriginalAmountKey = "xp";
                       view->GainAmountKey = "gain";
                       view->MaxAmountsListKey = "ladder";
                       // The target here is a second context and not a visible part: the view
                       // writes its results into it, and the case reads one of them back by key.
                       view->Target = MakeUI("Target", pHolder)->AddComponent<SceneModelContext>();
                     },
                     [](UIModelContextBase& pContext) {
                       auto ladder = std::make_shared<library::ValueList>();
                       // The loop variable is int64_t so that the list stores its limits in the
                       // same width as the two amounts below; a plain int from the braces would
                       // store another kind.
                       for (int64_t m : {100, 200, 300}) ladder->push_back(Value(m));
                       pContext.SetValue("level", int32_t{1});
                       pContext.SetValue("xp", int64_t{50});
                       pContext.SetValue("gain", int64_t{300});
                       pContext.SetValue("ladder", Value(ladder));
                     },
                     [](engine::GameObject* pHolder) {
                       // Starts at 0 so the reading is defined even if the search writes nothing,
                       // as can happen on the template, whose own context gets no values.
                       int32_t number = 0;
                       PartOf<UIModelContextBase>(pHolder, "Target")->SearchWithKey("Final/Number", number, false);
                       return std::to_string(number);
                     },
                     "3"});
    cases.push_back({"Slider",
                     [](engine::GameObject* pHolder, engine::GameObject*) {
                       auto* view = pHolder->AddComponent<UIModelSliderView>();
                       view->Key = "fill";
                       view->SliderComponent = MakeUI("Target", pHolder)->AddComponent<engine::Slider>();
                     },
                     [](UIModelContextBase& pContext) { pContext.SetValue("fill", 0.3f); },
                     [](engine::GameObject* pHolder) { return Number(PartOf<engine::Slider>(pHolder, "Target")->value()); },
                     Number(0.3f)});
    // Reads maxValue and not value, because this view sets the upper end of the range and leaves
    // the position to others.
    cases.push_back({"SliderMaximum",
                     [](engine::GameObject* pHolder, engine::GameObject*) {
                       auto* view = pHolder->AddComponent<UIModelSliderMaximumView>();
                       view->Key = "top";
                       view->SliderComponent = MakeUI("Target", pHolder)->AddComponent<engine::Slider>();
                     },
                     [](UIModelContextBase& pContext) { pContext.SetValue("top", 5.0f); },
                     [](engine::GameObject* pHolder) { return Number(PartOf<engine::Slider>(pHolder, "Target")->maxValue()); },
                     Number(5)});
    // Both numbers are 64-bit integers and the slider shows their quotient, 25 / 100 = 0.25. The
    // division has to be done in floating point, as whole-number division would give 0.
    cases.push_back({"FlexibleSlider",
                     [](engine::GameObject* pHolder, engine::GameObject*) {
                       auto* view = pHolder->AddComponent<UIModelFlexibleSliderView>();
                       view->Key = "part";
                       view->MaxValueKey = "whole";
                       view->SliderComponent = MakeUI("Target", pHolder)->AddComponent<engine::Slider>();
                     },
                     [](UIModelContextBase& pContext) {
                       pContext.SetValue("part", int64_t{25});
                       pContext.SetValue("whole", int64_t{100});
                     },
                     [](engine::GameObject* pHolder) { return Number(PartOf<engine::Slider>(pHolder, "Target")->value()); },
                     Number(0.25f)});
    // 90 seconds are one full minute with 30 left over, hence "1m 30s".
    cases.push_back({"Duration",
                     [](engine::GameObject* pHolder, engine::GameObject*) {
                       auto* view = pHolder->AddComponent<UIModelNumberAsTimeView>();
                       view->Key = "seconds";
                       view->Label = MakeUI("Target", pHolder)->AddComponent<engine::Text>();
                     },
                     [](UIModelContextBase& pContext) { pContext.SetValue("seconds", int32_t{90}); },
                     [](engine::GameObject* pHolder) { return PartOf<engine::Text>(pHolder, "Target")->text(); },
                     "1m 30s"});
    // The order is given as text here and must be parsed to the number 7.
    // TwoCopiesKeepTheirPartsApart stores an int32_t under the same key, so the view has to take
    // both forms.
    cases.push_back({"AssignedOrder",
                     [](engine::GameObject* pHolder, engine::GameObject*) {
                       auto* view = pHolder->AddComponent<UIModelAssignedOrderChildView>();
                       view->Key = "order";
                       view->AssignedOrderComponent = MakeUI("Target", pHolder)->AddComponent<AssignedOrderChild>();
                     },
                     [](UIModelContextBase& pContext) { pContext.SetValue("order", Value("7")); },
                     [](engine::GameObject* pHolder) { return std::to_string(PartOf<AssignedOrderChild>(pHolder, "Target")->ListIndex()); },
                     "7"});
    // The id 12 equals the first argument of the Boost record set as the context's data, and the
    // 40 expected under "additive" is its second. The target is again a context, filled from the
    // record that the id picks.
    cases.push_back({"FromKey",
                     [](engine::GameObject* pHolder, engine::GameObject*) {
                       auto* view = pHolder->AddComponent<UIModelContextFromKey>();
                       view->Key = "boostId";
                       view->DataTransformType = UIModelContextFromKey::DataType::Boost;
                       view->TargetContext = MakeUI("Target", pHolder)->AddComponent<SceneModelContext>();
                     },
                     [](UIModelContextBase& pContext) {
                       pContext.SetContextData(Value::Record(std::make_shared<data::Boost>(12, 40, 0.5f)));
                       pContext.SetValue("boostId", int32_t{12});
                     },
                     [](engine::GameObject* pHolder) {
                       int64_t additive = 0;
                       PartOf<UIModelContextBase>(pHolder, "Target")->SearchWithKey("additive", additive, false);
                       return std::to_string(additive);
                     },
                     "40"});
    // A transfer of the row's own values into the row's detail panel, run by the row's control.
    cases.push_back({"Transfer",
                     [](engine::GameObject* pHolder, engine::GameObject* pRow) {
                       auto* transfer = pHolder->AddComponent<ModelContextTransferValue>();
                       // Points out of the holder to the row's own context, which must exist by
                       // now. In the copy it has to lead to the copy's context: only that one
                       // receives "name", so a link left on the template would find no "Ann".
                       transfer->Origin = pRow->GetComponent<UIModelContextBase>();
                       transfer->OriginKey = "name";
                       transfer->Destination = MakeUI("Target", pHolder)->AddComponent<SceneModelContext>();
                       transfer->DestinationKey = "shownName";
                       // The listener is registered with the transfer as its target and receives
                       // it as an argument, so copying can put the copy's transfer in its place. A
                       // lambda that captured the pointer would go on running the template's
                       // transfer.
                       MakeUI("Show", pHolder)->AddComponent<engine::Button>()->onClick.AddPersistentListener(
                           transfer, [](ModelContextTransferValue& pTransfer) { pTransfer.ExecuteTransfer(); });
                     },
                     [](UIModelContextBase& pContext) { pContext.SetValue("name", Value("Ann")); },
                     [](engine::GameObject* pHolder) {
                       std::string name;
                       PartOf<UIModelContextBase>(pHolder, "Target")->SearchWithKey("shownName", name, false);
                       return name;
                     },
                     "Ann"});
    return cases;
  }

  void SetUp() override {
    BindingFixture::SetUp();
    list = MakeUI("List");
    row = MakeUI("Row", list);
    // Comes before any component is added, and no test activates the row again, so the views are
    // built on an inactive object and only active copies are put to work.
    row->SetActive(false);
    // Must precede the loop below, because the Transfer case asks the row for its context while it
    // is being built.
    row->AddComponent<SceneModelContext>();
    for (const ViewCase& c : cases) c.build(MakeUI(c.name, row), row);
  }

  // Filled when the fixture is constructed, which is before SetUp runs, so SetUp can already loop
  // over it. The tests use the same vector for filling and reading, which keeps build, fill and
  // expected value in step.
  std::vector<ViewCase> cases = Cases();
  // Parent of the template and of the copies made from it. Both pointers are null until SetUp has
  // run.
  engine::GameObject* list = nullptr;
  engine::GameObject* row = nullptr;
};

TEST_F(CopiedViewTemplatesTest, EachCopiedViewDrivesTheCopysOwnPartsFromTheCopysContext) {
  // Taken before the row is copied, in the order of cases, so that before[i] belongs to cases[i]
  // in the final loop.
  std::vector<std::string> before;
  for (const ViewCase& c : cases) before.push_back(c.shown(Part(row, c.name)));
  engine::GameObject* copy = engine::Instantiate(row, list->transform(), false);
  ASSERT_NE(copy, nullptr) << "every view of the template has a copy of its own";
  // The copy takes over the inactive state of the row, so it has to be switched on before its
  // views can work.
  copy->SetActive(true);
  // Gives the copied components a frame to start before the first value arrives, so the fill below
  // reaches views that are already running.
  Frame();
  auto* context = copy->GetComponent<UIModelContextBase>();
  // Must go to the copy's context and not to the row's: the template's parts can stay unchanged
  // only if its own context gets none of these values.
  for (const ViewCase& c : cases) c.fill(*context);
  // The views have two frames to act on the values before the parts are read; one that needed
  // longer would show its old state and fail.
  Frame();
  Frame();
  // The transfer runs when the copy's control is pressed.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*copy, "Transfer/Show"));
  // An index is used because cases and before are read in parallel. The checks are EXPECT and the
  // trace names the case, so one failing view is reported without hiding those after it.
  for (size_t i = 0; i < cases.size(); ++i) {
    const ViewCase& c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.shown(Part(copy, c.name)), c.expected) << "the copy's part";
    EXPECT_EQ(c.shown(Part(row, c.name)), before[i]) << "the template's part is left alone";
  }
}

// A copy of a copy still acts on its own parts, and two copies do not share a part.
TEST_F(CopiedViewTemplatesTest, TwoCopiesKeepTheirPartsApart) {
  // Only the first copy is activated by hand; the second is made from it and takes over its active
  // state.
  engine::GameObject* first = engine::Instantiate(row, list->transform(), false);
  first->SetActive(true);
  // Made before any value is set, so the second copy cannot inherit a duration or an order from
  // the first, and what it shows later comes from its own context.
  engine::GameObject* second = engine::Instantiate(first, list->transform(), false);
  Frame();
  // The two contexts get different values for the same keys. If the copies shared a label or an
  // order component, both readings would come out the same and one of the expectations would fail.
  first->GetComponent<UIModelContextBase>()->SetValue("seconds", int32_t{59});
  second->GetComponent<UIModelContextBase>()->SetValue("seconds", int32_t{3600});
  first->GetComponent<UIModelContextBase>()->SetValue("order", int32_t{2});
  second->GetComponent<UIModelContextBase>()->SetValue("order", int32_t{5});
  Frame();
  Frame();
  // 59 lies just below a full minute, so no minutes are written.
  EXPECT_EQ(PartOf<engine::Text>(Part(first, "Duration"), "Target")->text(), "59s");
  // 3600 seconds are exactly one hour: the minutes are still written when they are zero, while the
  // seconds are left out.
  EXPECT_EQ(PartOf<engine::Text>(Part(second, "Duration"), "Target")->text(), "1h 0m");
  EXPECT_EQ(PartOf<AssignedOrderChild>(Part(first, "AssignedOrder"), "Target")->ListIndex(), 2);
  EXPECT_EQ(PartOf<AssignedOrderChild>(Part(second, "AssignedOrder"), "Target")->ListIndex(), 5);
}

// The views whose parts need more than a context to show (a clip player, an animator, a scroll
// rect's items, display packages, a published record) point at the copy's parts too; the copied
// broadcast and recipient come along.
TEST_F(CopiedViewTemplatesTest, TheReferencesOfTheOtherViewsAndFillersPointIntoTheCopy) {
  // An extra holder beside those from SetUp. The fixture is built anew for each test, so the other
  // tests do not see it.
  engine::GameObject* other = MakeUI("Other", row);
  auto* clip = MakeUI("Clip", other)->AddComponent<engine::Animation>();
  auto* looping = other->AddComponent<UIModelActiveAnimationView>();
  looping->AnimationObject = clip;
  auto* animator = MakeUI("Animator", other)->AddComponent<engine::Animator>();
  other->AddComponent<UIModelAnimationView>()->animator = animator;
  engine::GameObject* viewport = MakeUI("Scroll", other);
  auto* scroll = viewport->AddComponent<engine::ScrollRect>();
  // Lies inside the scroll object and not directly under the holder, so the reference goes two
  // levels down and is checked by the path "Scroll/Items".
  auto* items = Rect(MakeUI("Items", viewport));
  auto* focus = other->AddComponent<UIModelScrollFocusView>();
  focus->ScrollComponent = scroll;
  focus->ItemRootComponent = items;
  // One context serves as target for both fillers and also carries the recipient, so several
  // references have to agree on the same copied object.
  auto* target = MakeUI("Target", other)->AddComponent<SceneModelContext>();
  other->AddComponent<UIModelContextFromDisplayPackage>()->TargetContext = target;
  auto* kept = other->AddComponent<UIModelContextKeepUpdated>();
  kept->updateType = UIModelContextKeepUpdated::UpdateType::Gear;
  kept->targetContext = target;
  kept->alternateContextKey = "Gear";
  auto* transfer = other->AddComponent<ModelContextTransferValue>();
  other->AddComponent<ModelContextTransferBroadcast>()->TriggerKey = "Show";
  // This link runs the other way, from a child up to a component on its parent. Copying has to
  // resolve it although the transfer lies outside the recipient's own object.
  target->gameObject()->AddComponent<ModelContextTransferRecipient>()->SetDonor(transfer);

  // The copy is not activated and no frame is run, so what is checked below is the state
  // Instantiate leaves behind, before any component has had a chance to look up its references
  // itself.
  engine::GameObject* copy = engine::Instantiate(row, list->transform(), false);
  ASSERT_NE(copy, nullptr);
  engine::GameObject* copied = Part(copy, "Other");
  EXPECT_EQ(copied->GetComponent<UIModelActiveAnimationView>()->AnimationObject.Get(), PartOf<engine::Animation>(copied, "Clip"));
  EXPECT_EQ(copied->GetComponent<UIModelAnimationView>()->animator.Get(), PartOf<engine::Animator>(copied, "Animator"));
  EXPECT_EQ(copied->GetComponent<UIModelScrollFocusView>()->ScrollComponent.Get(), PartOf<engine::ScrollRect>(copied, "Scroll"));
  EXPECT_EQ(copied->GetComponent<UIModelScrollFocusView>()->ItemRootComponent.Get(), Rect(Part(copied, "Scroll/Items")));
  auto* copiedTarget = PartOf<UIModelContextBase>(copied, "Target");
  EXPECT_EQ(copied->GetComponent<UIModelContextFromDisplayPackage>()->TargetContext.Get(), copiedTarget);
  auto* copiedKept = copied->GetComponent<UIModelContextKeepUpdated>();
  EXPECT_EQ(copiedKept->targetContext.Get(), copiedTarget);
  // Plain settings have to come along as well as the references; both were set on the template
  // before copying.
  EXPECT_EQ(copiedKept->updateType, UIModelContextKeepUpdated::UpdateType::Gear);
  EXPECT_EQ(copiedKept->alternateContextKey, "Gear");
  // The copied component has not started yet, so it holds no id to watch; -1 stands for that.
  EXPECT_EQ(copiedKept->WatchedUniqueId(), -1) << "it reads what to watch at its own start";
  EXPECT_EQ(copied->GetComponent<ModelContextTransferBroadcast>()->TriggerKey, "Show");
  // The recipient's donor must be the transfer on the copied holder. Had it stayed with the
  // template's, the copy's recipient would be served by the wrong row.
  EXPECT_EQ(PartOf<ModelContextTransferRecipient>(copied, "Target")->Donor(), copied->GetComponent<ModelContextTransferValue>());
  // Confirms that the target compared above is a different object from the template's, so those
  // equalities speak of the copy.
  EXPECT_NE(target, copiedTarget);
}

}  // namespace
}  // namespace vyk::quillon
