// The activation and selection helpers (child index, own state, build platform, selectable
// sprites) and the numbers-as-items view (copies per key, filler, clamp, rebuilds, the values
// every copy receives).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/widgets/WidgetFixture.h"
#include "ui/game/widgets/SetActiveFromChildIndex.h"
#include "ui/game/widgets/UIModelNumbersAsItemsView.h"
#include "ui/game/widgets/UISelectableItem.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon::testing {
namespace {

using library::Value;

// The tests here share two raw pointers, first and second, which Targets() fills. On() and Off()
// read them, so a test has to call Targets() before it asks for either state; until then both are
// null.
class ActivationTest : public WidgetFixture {
 protected:
  void TearDown() override {
    // The sprite swap is set through a static call and outlives a single test. One test installs a
    // lambda that captures a local vector by reference, so clearing it here keeps a later test
    // from calling into a dead stack frame, even when an ASSERT ends that test early.
    UIUtils::SetSpriteSwap(nullptr);
    WidgetFixture::TearDown();
  }
  // Two targets around a missing one, all active.
  std::vector<engine::Ref<engine::GameObject>> Targets() {
    // Each call makes new objects and overwrites first and second, so On() and Off() describe the
    // latest call. A loop that builds a rule per case therefore checks that case's own targets.
    first = engine::GameObject::Create("First");
    second = engine::GameObject::Create("Second");
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    std::vector<engine::Ref<engine::GameObject>> targets{first, gone, second};
    // The reference is taken while the object still lives and destroyed afterwards, so the list
    // keeps three entries with a dead one in the middle. A rule that stopped at it, in either
    // direction, would leave first or second unchanged.
    engine::DestroyImmediate(gone);
    return targets;
  }
  bool On() const { return first->activeSelf() && second->activeSelf(); }
  // Not the negation of On(): with one target on and one off, both return false. That is why the
  // tests check the two together, so a half-applied change fails.
  bool Off() const { return !first->activeSelf() && !second->activeSelf(); }
  engine::GameObject* first = nullptr;
  engine::GameObject* second = nullptr;
};

TEST_F(ActivationTest, TheChildIndexDecidesAgainstTheIndexByTheEvaluation) {
  struct Case {
    EvaluationType evaluation;
    int index;
    int sibling;
    bool invert;
    bool on;
  };
  // The sibling index stands on the left of the comparison: GT with index 1 and sibling 2 asks
  // whether 2 > 1 and is true, while LT with index 3 and sibling 2 asks whether 2 < 3. Equal
  // positions fail both GT and LT. Invert is applied last, so it also turns the unknown
  // evaluation's false into true.
  const std::vector<Case> cases = {
      {EvaluationType::Equal, 2, 2, false, true},  {EvaluationType::Equal, 2, 1, false, false},
      {EvaluationType::Equal, 2, 2, true, false},  {EvaluationType::Equal, 2, 1, true, true},
      {EvaluationType::GT, 1, 2, false, true},     {EvaluationType::GT, 2, 2, false, false},
      {EvaluationType::LT, 3, 2, false, true},     {EvaluationType::LT, 2, 2, false, false},
      {static_cast<EvaluationType>(7), 2, 2, false, false},  // an unknown evaluation is false
      {static_cast<EvaluationType>(7), 2, 2, true, true},
  };
  for (const Case& c : cases) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* subject = nullptr;
    // Children are appended in order, so Child i has sibling index i, and the subject is the child
    // whose position the case names.
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* child = engine::GameObject::Create("Child" + std::to_string(i));
      child->transform()->SetParent(parent->transform(), false);
      if (i == c.sibling) subject = child;
    }
    // Switched off before the component is added, so that enabling does not run the rule until its
    // fields and targets are filled in.
    subject->SetActive(false);
    auto* rule = subject->AddComponent<SetActiveFromChildIndex>();
    rule->Index = c.index;
    rule->Evaluation = c.evaluation;
    rule->Invert = c.invert;
    rule->Targets = Targets();
    if (c.on) {  // start from the other state, so that the rule has something to do
      first->SetActive(false);
      second->SetActive(false);
    }
    subject->SetActive(true);  // runs when enabled
    EXPECT_EQ(On(), c.on) << c.index << " " << c.sibling << " " << c.invert;
    EXPECT_EQ(Off(), !c.on);
  }
}

// Notes the order in which objects are switched on.
class EnableNote final : public engine::Cloneable<EnableNote> {
 public:
  std::vector<std::string>* log = nullptr;

 protected:
  void OnEnable() override {
    if (log != nullptr) log->push_back(name());
  }
};

TEST_F(ActivationTest, TargetsAreSetFromTheLastToTheFirst) {
  std::vector<std::string> log;
  std::vector<engine::Ref<engine::GameObject>> targets;
  for (const char* name : {"A", "B", "C"}) {
    engine::GameObject* target = engine::GameObject::Create(name);
    // The target must start inactive: OnEnable marks a change from off to on, so an object already
    // on would leave no entry in the log.
    target->SetActive(false);
    target->AddComponent<EnableNote>()->log = &log;
    targets.emplace_back(target);
  }
  SetTargetsActiveFromLast(targets, true);
  EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(ActivationTest, TheChildIndexRuleReadsItsSourceAndCanWaitForTheScene) {
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  engine::GameObject* a = engine::GameObject::Create("A");
  engine::GameObject* b = engine::GameObject::Create("B");
  a->transform()->SetParent(parent->transform(), false);
  b->transform()->SetParent(parent->transform(), false);
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  auto* rule = holder->AddComponent<SetActiveFromChildIndex>();
  rule->ExecuteWhenEnabled = false;
  // The holder has no parent here, so the position has to come from the source: b was attached
  // second, has sibling index 1 and matches Index 1.
  rule->Source = b->transform();
  rule->Index = 1;
  rule->Targets = Targets();
  // One target is turned off so that both outcomes show: it stays off when the holder is enabled,
  // and On() becomes true after Execute().
  first->SetActive(false);
  holder->SetActive(true);
  EXPECT_FALSE(first->activeSelf()) << "not run when enabled";
  rule->Execute();
  EXPECT_TRUE(On()) << "the source is the second child";

  engine::GameObject* fresh = engine::GameObject::Create("Fresh");
  fresh->transform()->SetParent(parent->transform(), false);
  auto* configured = fresh->AddComponent<SetActiveFromChildIndex>();
  // Fresh is the third child of the parent, at sibling index 2. Reset() takes that position as
  // Index and makes the component's own object its single target.
  configured->Reset();
  EXPECT_EQ(configured->Index, 2);
  ASSERT_EQ(configured->Targets.size(), 1u);
  EXPECT_EQ(configured->Targets[0].Get(), fresh);
}

TEST_F(ActivationTest, TheObjectRuleMirrorsItsOwnEnabledStateAndThePlatformRuleTheBuild) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  auto* mirror = holder->AddComponent<SetActiveFromObject>();
  // With Invert, enabling turns the targets off and disabling turns them on. The targets start
  // active, so each of the two checks needs a real change.
  mirror->Invert = true;
  mirror->Targets = Targets();
  holder->SetActive(true);
  EXPECT_TRUE(Off()) << "inverted: off while enabled";
  mirror->SetEnabled(false);
  EXPECT_TRUE(On()) << "on after it is disabled";

  struct Case {
    Platform platform;
    bool invert;
    bool on;
  };
  // The expected values hold for a build whose platform counts as Android. None and IPhonePlayer
  // both fail to match, so they are on just when inverted.
  const std::vector<Case> cases = {{Platform::None, false, false},        {Platform::None, true, true},
                                   {Platform::Android, false, true},      {Platform::Android, true, false},
                                   {Platform::IPhonePlayer, false, false}, {Platform::IPhonePlayer, true, true}};
  for (const Case& c : cases) {
    engine::GameObject* object = engine::GameObject::Create("Platform");
    object->SetActive(false);
    auto* rule = object->AddComponent<SetActiveFromPlatform>();
    rule->TargetPlatform = c.platform;
    rule->Invert = c.invert;
    rule->Targets = Targets();
    // GetState() gives the plain match before Invert is applied, and it can be asked while the
    // object is still inactive.
    EXPECT_EQ(rule->GetState(), c.platform == Platform::Android);
    object->SetActive(true);
    EXPECT_EQ(On(), c.on) << static_cast<int>(c.platform) << " " << c.invert;
    EXPECT_EQ(Off(), !c.on);
    // Unlike the object rule above, which reacts to being disabled, this rule leaves its targets
    // as they were.
    const bool before = first->activeSelf();
    rule->SetEnabled(false);
    EXPECT_EQ(first->activeSelf(), before) << "nothing happens when it is disabled";
  }
}

TEST_F(ActivationTest, ASelectableItemSwapsBetweenItsNormalAndHighlightedSprites) {
  std::vector<std::string> swaps;
  UIUtils::SetSpriteSwap([&](engine::Image* pImage, const std::string& pName) {
    swaps.push_back(pName);
    pImage->SetSprite(pName);
    return true;
  });
  engine::GameObject* object = MakeUI("Selectable");
  auto* image = object->AddComponent<engine::Image>();
  auto* selectable = object->AddComponent<UISelectableItem>();
  selectable->ImageSource = image;
  // The item's own button, bound to the item as a scene binds it; the item is pressed as a player does.
  object->AddComponent<engine::Button>()->onClick.AddPersistentListener(
      selectable, std::mem_fn(&UISelectableItem::OnButtonClicked));
  // Pressed before SetImage, so that the unselected state checked below is the result of SetImage
  // and not of an untouched item.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*object, ""));
  // The highlighted name is the normal name with the suffix appended, "Tab" + "_hl". The last
  // argument decides whether the object is active, and the names and sprite are set even when it
  // is hidden.
  selectable->SetImage("Tab", "_hl", false);
  EXPECT_FALSE(object->activeSelf()) << "hidden by the enable flag";
  EXPECT_EQ(selectable->NormalImageName(), "Tab");
  EXPECT_EQ(selectable->HighlightImageName(), "Tab_hl");
  EXPECT_FALSE(selectable->IsSelected());
  EXPECT_EQ(image->sprite(), "Tab");
  selectable->SetImage("Tab", "_hl", true);
  EXPECT_TRUE(object->activeSelf());
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*object, ""));
  EXPECT_TRUE(selectable->IsSelected());
  EXPECT_EQ(image->sprite(), "Tab_hl");
  selectable->Reset();
  EXPECT_FALSE(selectable->IsSelected());
  EXPECT_EQ(image->sprite(), "Tab");

  // Without a swap the names still change, while the image keeps the "Tab" left by Reset().
  UIUtils::SetSpriteSwap(nullptr);
  selectable->SetImage("Other", "-on", true);
  EXPECT_EQ(image->sprite(), "Tab") << "no sprite look-up: the image is unchanged";
  EXPECT_EQ(selectable->HighlightImageName(), "Other-on");
}

class NumbersAsItemsTest : public WidgetFixture {
 protected:
  // A panel with a context, a row below it with the view, and three templates under the panel.
  void SetUp() override {
    WidgetFixture::SetUp();
    panelObject = MakeUI("Panel");
    context = panelObject->AddComponent<SceneModelContext>();
    row = MakeUI("Row", panelObject);
    // The row stays inactive until a test turns it on, so the view is first enabled with its
    // templates, keys and total in place.
    row->SetActive(false);
    view = row->AddComponent<UIModelNumbersAsItemsView>();
    for (const char* name : {"Star", "Medal", "Empty"}) {
      // The templates hang under the panel and not under the row, so Row() and the row's child
      // count see copies alone.
      engine::GameObject* made = MakeUI(name, panelObject);
      templates.push_back(made->AddComponent<SceneModelContext>());
    }
    view->Items.resize(2);
    view->Items[0].ItemTemplate = templates[0];
    view->Items[0].AmountKey = "Stars";
    view->Items[1].ItemTemplate = templates[1];
    view->Items[1].AmountKey = "Medals";
    view->FillerItem.ItemTemplate = templates[2];
    view->FillerItem.SpawnUntilTotalAmount = 5;
    // A change to any key triggers a rebuild, including keys that no pair counts, such as "Title"
    // or "Case".
    view->UpdateOn = UIModelViewBase::UpdateType::OnAnyChange;
  }
  // The names of the row's active children, in order, without "(Clone)".
  std::vector<std::string> Row() const {
    std::vector<std::string> names;
    for (int i = 0; i < row->transform()->childCount(); ++i) {
      engine::GameObject* child = row->transform()->GetChild(i)->gameObject();
      std::string name = child->name();
      const size_t clone = name.find("(Clone)");
      if (clone != std::string::npos) name = name.substr(0, clone);
      // Inactive children are left out, so a hidden copy would not be reported as part of the row.
      if (child->activeSelf()) names.push_back(name);
    }
    return names;
  }
  // The counts must not be negative: the cast to size_t would turn -1 into a huge length.
  static std::vector<std::string> Names(int pStars, int pMedals, int pEmpty) {
    std::vector<std::string> names(static_cast<size_t>(pStars), "Star");
    names.insert(names.end(), static_cast<size_t>(pMedals), "Medal");
    names.insert(names.end(), static_cast<size_t>(pEmpty), "Empty");
    return names;
  }

  engine::GameObject* panelObject = nullptr;
  engine::GameObject* row = nullptr;
  SceneModelContext* context = nullptr;
  UIModelNumbersAsItemsView* view = nullptr;
  std::vector<SceneModelContext*> templates;
};

TEST_F(NumbersAsItemsTest, EachKeyMakesItsCopiesInOrderAndTheFillerTopsUp) {
  struct Case {
    std::optional<int> stars;
    std::optional<int> medals;
    bool clamp;
    int total;
    std::vector<std::string> row;
  };
  // Pairs are served in order and the filler takes what is left of the total: 3 stars and 1 medal
  // out of 5 leave 1. For -3 stars and 2 medals the filler is 5 - 2 = 3, which shows that the
  // negative number is not subtracted. The total of -1 with the clamp on leaves no room for either
  // pair.
  const std::vector<Case> cases = {
      {3, 1, false, 5, Names(3, 1, 1)},
      {4, 3, true, 5, Names(4, 1, 0)},    // capped at 5 - 4, no filler
      {4, 3, false, 5, Names(4, 3, 0)},   // uncapped: the filler's negative amount makes none
      {std::nullopt, 2, false, 5, Names(0, 2, 3)},  // a missing key: no copies for its pair
      {std::nullopt, std::nullopt, false, 5, Names(0, 0, 5)},
      {-3, 2, false, 5, Names(0, 2, 3)},  // a negative number counts 0
      {2, 2, true, -1, Names(0, 0, 0)},   // a negative total caps at 0, never uncapped
  };
  row->SetActive(true);
  for (const Case& c : cases) {
    view->ClampTotalToFillerAmount = c.clamp;
    view->FillerItem.SpawnUntilTotalAmount = c.total;
    // Drops the previous case's numbers, so that a nullopt in this case really means a missing
    // key.
    context->ClearValues();
    if (c.stars) context->SetValue("Stars", Value(*c.stars));
    if (c.medals) context->SetValue("Medals", Value(*c.medals));
    // The position in the table differs for each case, so there is a changed value to trigger the
    // rebuild even when neither amount is set. It comes after the clamp and total, which are plain
    // fields.
    context->SetValue("Case", Value(static_cast<int>(&c - cases.data())));
    Frames(2);  // the rebuild, then the end of the frame for removed copies
    EXPECT_EQ(Row(), c.row) << "case " << (&c - cases.data());
  }
  for (SceneModelContext* made : templates) EXPECT_FALSE(made->gameObject()->activeSelf()) << "templates stay inactive";
}

TEST_F(NumbersAsItemsTest, EveryCopyReceivesAllTheValuesAndRebuildsReuseCopies) {
  row->SetActive(true);
  context->SetValue("Stars", Value(2));
  context->SetValue("Title", Value(std::string("Veteran")));
  Frames(2);
  ASSERT_EQ(Row(), Names(2, 0, 3));
  // Kept to compare identity after the next rebuild: the same pointer at the front means that the
  // copy was reused and not made again.
  UIModelContextBase* firstStar = view->Items[0].itemCollection->Items().front();
  // "Title" is no pair's amount key, yet it reaches the copy: the whole set of values is handed
  // on, not just the number counted.
  EXPECT_EQ(firstStar->Blackboard().at("Title"), Value(std::string("Veteran")));
  EXPECT_EQ(firstStar->Blackboard().at("Stars"), Value(2));

  context->SetValue("Stars", Value(4));
  context->SetValue("Title", Value(std::string("Elite")));
  Frames(2);
  EXPECT_EQ(Row(), Names(4, 0, 1));
  // The row holds five copies here, 4 stars and 1 filler, so the filler's copy is not part of
  // ItemCount().
  EXPECT_EQ(view->ItemCount(), 4);
  EXPECT_EQ(view->Items[0].itemCollection->Items().front(), firstStar) << "a copy that remains is reused";
  EXPECT_EQ(firstStar->Blackboard().at("Title"), Value(std::string("Elite"))) << "and refilled";

  // Removing the key while one star remains tests the reused copy: it held "Elite" from the last
  // rebuild and would still show it if values were merely written over.
  context->ClearValue("Title");
  context->SetValue("Stars", Value(1));
  Frames(2);
  EXPECT_EQ(Row(), Names(1, 0, 4));
  EXPECT_FALSE(view->Items[0].itemCollection->Items().front()->Blackboard().contains("Title"))
      << "each copy is cleared before it is filled";
  EXPECT_EQ(view->Items[0].itemCollection->Count(), 1u) << "surplus copies are destroyed";
  // Counts inactive children too, unlike Row(). One star and 4 fillers make 5, so the three
  // surplus stars have left the row and are not just hidden.
  EXPECT_EQ(row->transform()->childCount(), 5);
}

TEST_F(NumbersAsItemsTest, APairMissingItsTemplateOrKeyKeepsWhatItHad) {
  row->SetActive(true);
  context->SetValue("Stars", Value(2));
  Frames(2);
  ASSERT_EQ(Row(), Names(2, 0, 3));
  // The change to 4 stars still triggers a rebuild, but the pair without a key is passed over and
  // stays at 2 copies.
  view->Items[0].AmountKey.clear();
  context->SetValue("Stars", Value(4));
  Frames(2);
  EXPECT_EQ(view->Items[0].itemCollection->Count(), 2u) << "a pair without a key leaves its copies";
  view->ItemRootOverride = panelObject->transform();
  // With its key back, the pair follows the number again on the next change and goes from 2 copies
  // to 1, although the item root was switched in between.
  view->Items[0].AmountKey = "Stars";
  context->SetValue("Stars", Value(1));
  Frames(2);
  EXPECT_EQ(view->Items[0].itemCollection->Count(), 1u);
}

}  // namespace
}  // namespace vyk::quillon::testing
