/*
 * Builds small object trees, copies them with Instantiate and compares copy and original: names,
 * placement, component values and references. A component deriving from Cloneable is copied with
 * the field values it has at that moment, so every original is set up completely before the copy
 * is made. A component without Cloneable makes the whole copy fail. References inside the copied
 * tree still point at the original's parts unless the component redirects them in
 * RemapCopiedParts, and the toggle row at the end depends on the group references following their
 * copies.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/engine/Toggle.h"

namespace vyk::engine::testing {
namespace {

using ::testing::HasSubstr;

// Has no default constructor, and weight can be changed after construction, so a copy with the
// right weight must come from the live component. The awakes counter is copied like any other
// field and then counts the copy's own Awake on top.
class Crate : public Cloneable<Crate> {
 public:
  explicit Crate(int pWeight) : weight(pWeight) {}
  void Awake() override { ++awakes; }
  int weight;
  int awakes = 0;
};

// Derives from Component directly, without Cloneable, which is what makes it impossible to copy.
class Unique : public Component {};

// A panel that points at a label of its own subtree and at one outside it; the first names its
// references for a copy, the second does not.
class Label : public Cloneable<Label> {};
class OwnPanel : public Cloneable<OwnPanel> {
 public:
  // Works on the copy's fields, which at first still hold the original's references. CopyOfAs
  // returns the counterpart of a part that was copied along and hands back the same object for one
  // outside the subtree, so every reference can be passed through it without asking where it
  // points.
  void RemapCopiedParts(const CloneRemap& pMap) {
    Own = pMap.CopyOfAs(Own.Get());
    Outside = pMap.CopyOfAs(Outside.Get());
  }
  Ref<Label> Own;
  Ref<Label> Outside;
};
// Has no RemapCopiedParts, so its reference is carried over unchanged and the copy ends up
// pointing into the original's tree.
class PlainPanel : public Cloneable<PlainPanel> {
 public:
  Ref<Label> Own;
};

using InstantiateTest = EngineTest;

TEST_F(InstantiateTest, CopiesTheSubtreeWithComponentsAndPlacement) {
  auto* original = GameObject::Create("Crate");
  original->SetLayer(5);
  original->SetTag("Loot");
  // The weight is built as 7 and then set to 9, so finding 9 in the copy shows that the current
  // value was taken and not the constructor argument.
  original->AddComponent<Crate>(7)->weight = 9;
  original->transform()->SetLocalPosition({1, 2, 3});
  auto* lid = GameObject::Create("Lid");
  lid->transform()->SetParent(original->transform());
  lid->transform()->SetLocalPosition({0, 1, 0});
  // An inactive child has to be copied as well and stay inactive. Find on the copy's transform
  // still reaches it.
  lid->SetActive(false);

  GameObject* copy = Instantiate(original);
  // Only the root of the copy gets the suffix: the child further down is still called "Lid", so
  // lookups by name inside the tree keep working.
  EXPECT_EQ(copy->name(), "Crate(Clone)");
  EXPECT_EQ(copy->layer(), 5);
  EXPECT_TRUE(copy->CompareTag("Loot"));
  ASSERT_NE(copy->GetComponent<Crate>(), nullptr);
  EXPECT_NE(copy->GetComponent<Crate>(), original->GetComponent<Crate>());
  EXPECT_EQ(copy->GetComponent<Crate>()->weight, 9);
  // The copied counter (1, from the original's Awake) plus the copy's own Awake, once.
  EXPECT_EQ(original->GetComponent<Crate>()->awakes, 1);
  EXPECT_EQ(copy->GetComponent<Crate>()->awakes, 2);
  EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
  Transform* copiedLid = copy->transform()->Find("Lid");
  ASSERT_NE(copiedLid, nullptr);
  EXPECT_EQ(copiedLid->gameObject()->name(), "Lid");
  EXPECT_FALSE(copiedLid->gameObject()->activeSelf());
  // The lid's local offset was copied: (1, 2, 3) + (0, 1, 0) = (1, 3, 3).
  EXPECT_EQ(copiedLid->position(), Vector3(1, 3, 3));

  // Under a parent without keeping world placement: local values are reused.
  auto* shelf = GameObject::Create("Shelf");
  shelf->transform()->SetLocalPosition({100, 0, 0});
  // By default the local position (1, 2, 3) is applied under the shelf at x = 100, which gives a
  // world x of 101.
  GameObject* placed = Instantiate(original, shelf->transform());
  EXPECT_EQ(placed->transform()->parent(), shelf->transform());
  EXPECT_EQ(placed->transform()->position(), Vector3(101, 2, 3));
  // With true the world position is kept instead, so the local x has to become 1 - 100 = -99.
  GameObject* kept = Instantiate(original, shelf->transform(), true);
  EXPECT_EQ(kept->transform()->position(), Vector3(1, 2, 3));

  // The component form returns the copy's matching component.
  Crate* copiedCrate = Instantiate(original->GetComponent<Crate>());
  ASSERT_NE(copiedCrate, nullptr);
  EXPECT_EQ(copiedCrate->weight, 9);
  EXPECT_NE(copiedCrate->gameObject(), original);
}

TEST_F(InstantiateTest, ObjectWithAnUncopyableComponentIsNotCopied) {
  auto* original = GameObject::Create("Special");
  auto* child = GameObject::Create("Child");
  child->transform()->SetParent(original->transform());
  // The offending component sits on the child and not on the root, so the refusal has to cover the
  // whole subtree.
  child->AddComponent<Unique>();
  // Counted before the attempt, to show that a refused copy leaves no half-built objects in the
  // engine. The search by name after one more frame confirms it.
  const int before = engine->ObjectCount();
  try {
    Instantiate(original);
    FAIL() << "expected a logic_error";
  } catch (const std::logic_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("Unique"));
  }
  EXPECT_EQ(engine->ObjectCount(), before);
  Frames(1);
  EXPECT_EQ(GameObject::Find("Special(Clone)"), nullptr);
}

TEST_F(InstantiateTest, ACopyPointsTheReferencesItNamesAtItsOwnPartsAndKeepsTheOthers) {
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  Label* outside = elsewhere->AddComponent<Label>();
  GameObject* original = GameObject::Create("Panel");
  GameObject* child = GameObject::Create("Label");
  child->transform()->SetParent(original->transform(), false);
  Label* label = child->AddComponent<Label>();
  auto* named = original->AddComponent<OwnPanel>();
  named->Own = label;
  named->Outside = outside;
  auto* plain = original->AddComponent<PlainPanel>();
  plain->Own = label;

  GameObject* copy = Instantiate(original);
  ASSERT_NE(copy, nullptr);
  // Reached through the copy's own tree, independently of the panels' references, so that it can
  // serve as the expected value for them.
  Label* copiedLabel = copy->transform()->GetChild(0)->gameObject()->GetComponent<Label>();
  ASSERT_NE(copiedLabel, nullptr);
  ASSERT_NE(copiedLabel, label);
  EXPECT_EQ(copy->GetComponent<OwnPanel>()->Own.Get(), copiedLabel) << "a named part is the copy's own";
  EXPECT_EQ(copy->GetComponent<OwnPanel>()->Outside.Get(), outside) << "a part outside the copied subtree stays";
  EXPECT_EQ(copy->GetComponent<PlainPanel>()->Own.Get(), label) << "without the names, the copy keeps the original's";
  EXPECT_EQ(named->Own.Get(), label) << "the original keeps its own";
}

// A tab row copied with its group switches among its own copies: turning one copy on turns the
// other copies off and leaves the original row as it was; a toggle copied alone joins the
// original's group.
TEST_F(InstantiateTest, ACopiedToggleRowSwitchesAmongItsOwnCopies) {
  GameObject* row = GameObject::Create("Tabs");
  auto* group = row->AddComponent<ToggleGroup>();
  std::vector<Toggle*> originals;
  for (const char* name : {"First", "Second"}) {
    GameObject* tab = GameObject::Create(name);
    tab->transform()->SetParent(row->transform(), false);
    originals.push_back(tab->AddComponent<Toggle>());
    // Joining in this order fixes the order of the group's toggles, which the copied group must
    // repeat.
    originals.back()->SetGroup(group);
  }
  // Switched on before the copy is made, so the copied row starts with its first tab on as well.
  originals[0]->SetIsOn(true);

  GameObject* copy = Instantiate(row);
  ASSERT_NE(copy, nullptr);
  auto* copiedGroup = copy->GetComponent<ToggleGroup>();
  Toggle* first = copy->transform()->GetChild(0)->gameObject()->GetComponent<Toggle>();
  Toggle* second = copy->transform()->GetChild(1)->gameObject()->GetComponent<Toggle>();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->group(), copiedGroup);
  EXPECT_EQ(copiedGroup->toggles(), (std::vector<Toggle*>{first, second})) << "in the original's order";
  EXPECT_TRUE(first->isOn());
  int changes = 0;
  // Counts only changes to off, and only from here on, since the listener is added after the copy
  // was made.
  first->onValueChanged.AddListener([&changes](bool pOn) { changes += pOn ? 0 : 1; });
  // The group reacts by turning first off, which calls the listener once. Had the copies still
  // belonged to the original group, originals[0] would have gone off too.
  second->SetIsOn(true);
  EXPECT_FALSE(first->isOn()) << "the copy's other tab goes off";
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(originals[0]->isOn()) << "the original row is untouched";
  EXPECT_FALSE(originals[1]->isOn());
  first->SetIsOn(true);
  EXPECT_TRUE(first->isOn()) << "and can be chosen again";
  EXPECT_FALSE(second->isOn());

  // The group sits on the row, outside the subtree copied here, so the toggle's reference to it
  // stays as it is.
  GameObject* single = Instantiate(originals[1]->gameObject());
  ASSERT_NE(single, nullptr);
  Toggle* alone = single->GetComponent<Toggle>();
  EXPECT_EQ(alone->group(), group);
  // originals[0] was still on up to here, so its going off shows that the lone copy really takes
  // part in the original group.
  alone->SetIsOn(true);
  EXPECT_FALSE(originals[0]->isOn()) << "a toggle copied alone is one of the original's group";
}

}  // namespace
}  // namespace vyk::engine::testing
