// The obtainable views: the package, amount and level an obtainable view writes into its
// target, and the growing amount a volatile view shows every frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "data/core/DisplayPackageGameData.h"
#include "economy/inventory/UIModelObtainableView.h"
#include "economy/inventory/UIModelVolatileObtainableView.h"
#include "tests/app/FakeTime.h"
#include "tests/app/NullGameData.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon {
namespace {

using library::Value;
using Entries = std::vector<std::pair<std::string, Value>>;

// Game data with a single display package, filed under type 1 and sub type 2. Another pair, such
// as (8, 8), therefore has no package to show.
class PackageGameData final : public testing::NullGameData {
 public:
  PackageGameData() {
    data::DisplayPackageDataStorage storage;
    data::DisplayPackageDataStorage::Packages resources;
    data::DisplayPackageData food;
    food.contents.insert_or_assign("Icon", std::string("food.png"));
    food.contents.insert_or_assign("LocNameReference", std::string("FOOD_NAME"));
    resources.insert_or_assign(2, food);
    storage.obtainablePackages.insert_or_assign(1, resources);
    // The storage is moved from here, so every package has to be in it before this point.
    packages = std::make_shared<DisplayPackageGameData>(std::move(storage));
  }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const DisplayPackageGameData> packages;
};

class ObtainableViewTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    // The game data is bound first, so it is already in the container when the base set-up runs.
    container.BindInstance<IGameData>(std::make_shared<PackageGameData>());
    BindingFixture::SetUp();
    // The only text defined. A format name other than OWNED_FORMAT has no text behind it, which
    // the volatile view's cases rely on.
    UseTexts({{"OWNED_FORMAT", "Owned: {0}"}});
    panel = MakeUI("Panel");
    context = panel->AddComponent<UIModelContextBase>();
  }
  // The target's entries, in order.
  static Entries EntriesOf(const UIModelContextBase& pTarget) {
    Entries entries;
    // Copying into a vector makes a comparison cover the order of the entries as well as their
    // keys and values.
    for (const auto& [key, value] : pTarget.Blackboard()) entries.emplace_back(key, value);
    return entries;
  }

  engine::GameObject* panel = nullptr;
  // Sits on the panel, so views placed below it find its values through their parents.
  UIModelContextBase* context = nullptr;
};

// The view needs a type, a sub type and at least one of amount and level; otherwise the target
// stays empty. It writes the package first, then the amount and the level, each under its key and
// again under the capitalized name.
TEST_F(ObtainableViewTest, TheTargetGetsThePackageWithTheAmountOrTheLevelAndNothingWithoutThem) {
  const Entries food = {{"Icon", Value("food.png")}, {"LocNameReference", Value("FOOD_NAME")}};
  // Appends the extra entries after the package, matching the order in which the view writes.
  auto with = [&](Entries pMore) {
    Entries all = food;
    all.insert(all.end(), pMore.begin(), pMore.end());
    return all;
  };
  struct Case {
    const char* name;
    Entries values;
    std::string amountKey;
    Entries expected;
  };
  // The amount of 5,000,000,000 does not fit in 32 bits, so a narrowing step on the way would show
  // here. A 32-bit 7 or level 3 must come out as a 64-bit value. An empty amount key gives nothing
  // even though the context holds an amount, while an unknown pair still gets its amount, just
  // without package entries.
  const std::vector<Case> cases = {
      {"amount", {{"type", Value(1)}, {"subType", Value(2)}, {"amount", Value(int64_t{5'000'000'000})}}, "amount",
       with({{"amount", Value(int64_t{5'000'000'000})}, {"Amount", Value(int64_t{5'000'000'000})}})},
      {"a 32-bit amount is written as 64 bits", {{"type", Value(1)}, {"subType", Value(2)}, {"amount", Value(7)}},
       "amount", with({{"amount", Value(int64_t{7})}, {"Amount", Value(int64_t{7})}})},
      {"level only", {{"type", Value(1)}, {"subType", Value(2)}, {"level", Value(3)}}, "amount",
       with({{"level", Value(int64_t{3})}, {"Level", Value(int64_t{3})}})},
      {"both", {{"type", Value(1)}, {"subType", Value(2)}, {"amount", Value(int64_t{4})}, {"level", Value(9)}}, "amount",
       with({{"amount", Value(int64_t{4})}, {"Amount", Value(int64_t{4})}, {"level", Value(int64_t{9})},
             {"Level", Value(int64_t{9})}})},
      {"no amount, no level", {{"type", Value(1)}, {"subType", Value(2)}}, "amount", {}},
      {"no sub type", {{"type", Value(1)}, {"amount", Value(int64_t{4})}}, "amount", {}},
      {"empty amount key", {{"type", Value(1)}, {"subType", Value(2)}, {"amount", Value(int64_t{4})}}, "", {}},
      {"unknown obtainable: an empty package", {{"type", Value(8)}, {"subType", Value(8)}, {"amount", Value(int64_t{4})}},
       "amount", {{"amount", Value(int64_t{4})}, {"Amount", Value(int64_t{4})}}},
  };
  for (const Case& c : cases) {
    engine::GameObject* row = MakeUI("Row", panel);
    engine::GameObject* object = MakeUI("View", row);
    // Kept inactive while the components are added and the keys set, so the view first runs with
    // its final settings.
    object->SetActive(false);
    auto* target = object->AddComponent<UIModelContextBase>();
    auto* view = object->AddComponent<UIModelObtainableView>();
    view->ObtainableAmountKey = c.amountKey;
    view->QuickSetup();
    EXPECT_EQ(view->TargetContext.Get(), target) << "QuickSetup takes the view's own context";
    // The inputs go into the row's context, one level above the target. They therefore do not mix
    // with the results, and the expected lists hold no type or subType.
    auto* rowContext = row->AddComponent<UIModelContextBase>();
    object->SetActive(true);
    for (const auto& [key, value] : c.values) rowContext->SetValue(key, value);
    Frame();
    EXPECT_EQ(EntriesOf(*target), c.expected) << c.name;
    // Removes the row with its view and contexts, so the next case starts without leftovers.
    engine::DestroyImmediate(row);
  }
}

TEST_F(ObtainableViewTest, KeysAreSearchedInParentContextsUnderTheNamesTheSceneGives) {
  engine::GameObject* object = MakeUI("View", panel);
  object->SetActive(false);
  // The target stands outside the panel, which shows that reading and writing use separate
  // contexts: values come from the view's parents and results go wherever TargetContext points.
  auto* target = MakeUI("Target")->AddComponent<UIModelContextBase>();
  auto* view = object->AddComponent<UIModelObtainableView>();
  view->ObtainableTypeKey = "t";
  view->ObtainableSubTypeKey = "s";
  view->ObtainableAmountKey = "n";
  view->TargetContext = target;
  object->SetActive(true);
  context->SetValue("t", 1);
  context->SetValue("s", 2);
  // A decoy under the default key. The view was told to read "n", so the 99 must have no effect.
  context->SetValue("amount", int64_t{99});
  Frame();
  EXPECT_TRUE(EntriesOf(*target).empty()) << "the default amount key is not read";
  context->SetValue("n", int64_t{12});
  Frame();
  // The renamed key affects only the reading side; the result still lands under "Amount". A
  // missing entry turns into an empty Value, so the check fails cleanly instead of dereferencing
  // null.
  EXPECT_EQ(target->Blackboard().TryGet("Amount") ? *target->Blackboard().TryGet("Amount") : Value(), Value(int64_t{12}));
  EXPECT_EQ(target->Blackboard().TryGet("Icon") ? *target->Blackboard().TryGet("Icon") : Value(), Value("food.png"));
}

class VolatileViewTest : public ObtainableViewTest {
 protected:
  // Builds an amount label below the panel, reading its handle from the panel's context. The Text
  // has to be there before QuickSetup, which links it as the view's LabelComponent, and the object
  // becomes active only once everything is set.
  UIModelVolatileObtainableView* AddView(bool pShorten, const std::string& pFormat) {
    engine::GameObject* object = MakeUI("Amount", panel);
    object->SetActive(false);
    object->AddComponent<engine::Text>();
    auto* view = object->AddComponent<UIModelVolatileObtainableView>();
    view->Key = "VolatileObtainable";
    view->Shorten = pShorten;
    view->TextFormat = pFormat;
    view->QuickSetup();
    object->SetActive(true);
    return view;
  }
  // Needs a linked LabelComponent, as the pointer is used without a check.
  static std::string Shown(UIModelVolatileObtainableView* pView) { return pView->LabelComponent.Get()->text(); }

  // Declared before the entry, whose initializer takes this clock's address.
  library::testing::FakeTime time;
  // 24000 held, 100 more per second of real time.
  std::shared_ptr<ObtainableProductionData> entry = std::make_shared<ObtainableProductionData>(24'000, 100.0F, 0.0F, &time);
};

// Ten seconds at 100 per second turn 24000 into 25000, or 24k into 25k when shortened. The format
// wraps whichever form was chosen, and a format name without a text leaves the bare number.
TEST_F(VolatileViewTest, TheLabelFollowsTheGrowingAmountEveryFrameInTheAskedForm) {
  struct Case {
    bool shorten;
    std::string format;
    const char* before;
    const char* after;
  } cases[] = {
      {false, "", "24000", "25000"},
      {true, "", "24k", "25k"},
      {false, "OWNED_FORMAT", "Owned: 24000", "Owned: 25000"},
      {true, "OWNED_FORMAT", "Owned: 24k", "Owned: 25k"},
      {false, "NOT_A_TEXT", "24000", "25000"},
  };
  for (const auto& c : cases) {
    // The cases share one entry and one clock, and the previous case left the clock at 10, where
    // the first check would read 25000.
    time.realTime = 0.0F;
    auto* view = AddView(c.shorten, c.format);
    context->SetValue("VolatileObtainable", Value::Record(std::make_shared<VolatileObtainable>(1, 2, entry)));
    // The first reading comes two frames after the handle was set. Once the view holds the handle,
    // one frame is enough to show a new amount.
    Frame();
    Frame();
    EXPECT_EQ(Shown(view), c.before) << c.format << c.shorten;
    time.realTime = 10.0F;
    Frame();
    EXPECT_EQ(Shown(view), c.after) << "no context change, the amount grew: " << c.format << c.shorten;
    // Takes the handle out of the shared context, so the next case's view does not find it before
    // its own is set.
    context->ClearValue("VolatileObtainable");
    Frame();
    engine::DestroyImmediate(view->gameObject());
  }
}

TEST_F(VolatileViewTest, AKeyWithoutAHandleLeavesTheLabelAndAnEmptyKeyKeepsTheHandle) {
  auto* view = AddView(false, "");
  // A marker text: if the view wrote anything without a handle, even an empty string, the label
  // would differ.
  view->LabelComponent.Get()->SetText("before");
  context->SetValue("VolatileObtainable", Value("not a handle"));
  Frame();
  Frame();
  EXPECT_FALSE(view->Obtainable().has_value());
  EXPECT_EQ(Shown(view), "before");
  // The record now points to a const handle, unlike the other tests, and must be recognized as
  // well.
  context->SetValue("VolatileObtainable", Value::Record(std::make_shared<const VolatileObtainable>(1, 2, entry)));
  Frame();
  Frame();
  ASSERT_TRUE(view->Obtainable().has_value()) << "a const handle reads too";
  EXPECT_EQ(Shown(view), "24000");
  view->Key.clear();
  // Called directly so that the view looks at its key again right away. With an empty key it
  // returns to the handle it had instead of dropping it.
  view->HandleContextChanged();
  EXPECT_TRUE(view->Obtainable().has_value()) << "an empty key keeps the handle";
}

// A row template holding both views, copied into a list as list rows are: each copy writes
// into its own target and its own label, never the template's.
TEST_F(VolatileViewTest, ACopiedRowWritesIntoItsOwnTargetAndLabel) {
  engine::GameObject* row = MakeUI("Row");
  row->SetActive(false);
  row->AddComponent<SceneModelContext>();
  engine::GameObject* shown = MakeUI("Shown", row);
  auto* target = shown->AddComponent<SceneModelContext>();
  auto* label = MakeUI("Label", row)->AddComponent<engine::Text>();
  engine::GameObject* views = MakeUI("Views", row);
  auto* obtainableView = views->AddComponent<UIModelObtainableView>();
  // Target and label both lie inside the row but on other objects than the views, so copying the
  // row has to redirect these references to the copy's own children.
  obtainableView->TargetContext = target;
  auto* amountView = views->AddComponent<UIModelVolatileObtainableView>();
  amountView->Key = "VolatileObtainable";
  amountView->LabelComponent = label;
  amountView->Shorten = true;

  // The list writes its entry's values into the copy's own context.
  engine::GameObject* copy = engine::Instantiate(row, panel->transform(), false);
  auto* copyContext = copy->GetComponent<UIModelContextBase>();
  // The values are written while the copy is still inactive, so they are in place when its views
  // start. The amount of 40 feeds the obtainable view, and the handle with 24000 feeds the label,
  // which keeps the two results distinct.
  copyContext->SetValue("type", 1);
  copyContext->SetValue("subType", 2);
  copyContext->SetValue("amount", int64_t{40});
  copyContext->SetValue("VolatileObtainable", Value::Record(std::make_shared<VolatileObtainable>(1, 2, entry)));
  copy->SetActive(true);
  Frame();
  Frame();
  auto* copiedTarget = copy->transform()->Find("Shown")->gameObject()->GetComponent<UIModelContextBase>();
  // Stops the test here if the copy still points at the template's target, since the checks below
  // would then examine the wrong object.
  ASSERT_NE(copiedTarget, target);
  EXPECT_EQ(copiedTarget->Blackboard().TryGet("Amount") ? *copiedTarget->Blackboard().TryGet("Amount") : Value(), Value(int64_t{40}));
  EXPECT_EQ(copiedTarget->Blackboard().TryGet("Icon") ? *copiedTarget->Blackboard().TryGet("Icon") : Value(), Value("food.png"));
  EXPECT_TRUE(EntriesOf(*target).empty()) << "the template's target is left";
  // The clock is still at 0, so the amount is 24000; the short form shows that the Shorten setting
  // was copied too.
  EXPECT_EQ(copy->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>()->text(), "24k");
  EXPECT_EQ(label->text(), "") << "the template's label is left";
}

}  // namespace
}  // namespace vyk::quillon
