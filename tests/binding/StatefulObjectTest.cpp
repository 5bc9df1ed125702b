// The stateful object: which entries a request shows and which becomes current, the fallback to
// the default state and its one-step limit, searches that run from the last entry, the next and
// random states (also on an empty list) and the entries built from a target's children.

#include "binding/views/StatefulObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

using ::testing::ElementsAre;

// Each test builds its named entries with Make while the owner is inactive, sets the fields that
// enabling reads, and then activates the owner, which selects a first state. After a request,
// Shown reads back the active flags of the entries' objects, and the checks compare them with what
// the component reports as current, because the two can differ. Make replaces owner and states but
// appends to objects, so a test that calls it again clears objects first to keep that list
// parallel to the entries.
class StatefulObjectTest : public ::testing::Test {
 protected:
  // Entries of these names, each with an object of its own under the states' object (inactive
  // until the test enables it).
  void Make(const std::vector<std::string>& pNames) {
    owner = engine::GameObject::Create("States");
    // Inactive before the component is added, so that enabling waits for the test's own
    // SetActive(true), when the entries and the default are in place.
    owner->SetActive(false);
    states = owner->AddComponent<StatefulObject>();
    for (const std::string& name : pNames) {
      engine::GameObject* object = engine::GameObject::Create(name);
      object->transform()->SetParent(owner->transform(), false);
      objects.push_back(object);
      states->stateEntries.push_back({name, engine::Ref<engine::GameObject>(object)});
    }
  }
  // Which entries' objects are shown, in entry order.
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (const engine::GameObject* object : objects) shown.push_back(object->activeSelf());
    return shown;
  }

  engine::Engine engine;
  engine::GameObject* owner = nullptr;
  StatefulObject* states = nullptr;
  std::vector<engine::GameObject*> objects;
};

TEST_F(StatefulObjectTest, ARequestShowsItsStateAndForceSwitchesAgain) {
  Make({"A", "B", "C"});
  states->defaultStateName = "A";
  owner->SetActive(true);
  EXPECT_TRUE(states->SetState("B", false));
  EXPECT_THAT(Shown(), ElementsAre(false, true, false));
  EXPECT_EQ(states->CurrentStateName(), "B");
  EXPECT_EQ(states->GetCurrentStateIndex(), 1);

  objects[0]->SetActive(true);  // another component shows A
  EXPECT_TRUE(states->SetState("B", false));
  EXPECT_THAT(Shown(), ElementsAre(true, true, false)) << "not forced: nothing changes";
  // B is current already, so only the forced request applies the state again and hides the A that
  // was switched on from outside.
  EXPECT_TRUE(states->SetState("B", true));
  EXPECT_THAT(Shown(), ElementsAre(false, true, false));
  EXPECT_FALSE(states->SetState("b", true)) << "ordinal names";
}

TEST_F(StatefulObjectTest, AnUnknownNameHidesEveryStateUnlessTheDefaultIsShownInstead) {
  struct Case {
    const char* name;
    const char* request;
    bool fallback;
    std::string defaultName;
    bool answer;
    std::vector<bool> shown;
    std::string current;
  };
  // Each row requests a name that no entry has. X with the default A ends at A and answers true; X
  // with Nowhere tries that one name, finds nothing and ends with everything hidden. The request a
  // differs from the default A only in case, and for it the fallback is not taken.
  const std::vector<Case> cases = {
      {"fallback off", "X", false, "A", false, {false, false, false}, ""},
      {"fallback on", "X", true, "A", true, {true, false, false}, "A"},
      {"the default's own name in another case", "a", true, "A", false, {false, false, false}, ""},
      {"a default no entry has", "X", true, "Nowhere", false, {false, false, false}, ""},
      {"an empty default", "X", true, "", false, {false, false, false}, ""},
      {"an empty name matches no entry", "", true, "C", true, {false, false, true}, "C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    objects.clear();
    Make({"A", "B", "C"});
    // B is shown at enabling and no row expects it afterwards, so a request that left the old
    // state on would fail in every row. The row's own default is set only after that.
    states->defaultStateName = "B";
    owner->SetActive(true);
    states->SetDefaultStateOnBadStateRequest = c.fallback;
    states->defaultStateName = c.defaultName;
    EXPECT_EQ(states->SetState(c.request, false), c.answer);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(states->CurrentStateName(), c.current);
    EXPECT_EQ(states->CurrentState() != nullptr, !c.current.empty());
    engine::DestroyImmediate(owner);
  }
}

TEST_F(StatefulObjectTest, EnablingWithoutAStateShowsTheFirstAndStoresItAsTheDefault) {
  Make({"B", "C"});
  owner->SetActive(true);
  EXPECT_EQ(states->defaultStateName, "B");
  EXPECT_THAT(Shown(), ElementsAre(true, false));
  states->SetState("Missing");
  owner->SetActive(false);
  owner->SetActive(true);
  EXPECT_EQ(states->CurrentStateName(), "B") << "after a failed request the default comes back";

  objects.clear();
  Make({});
  owner->SetActive(true);
  EXPECT_EQ(states->CurrentState(), nullptr);
  EXPECT_TRUE(states->defaultStateName.empty());
}

TEST_F(StatefulObjectTest, DuplicateNamesAreAllShownTheLowestIsCurrentAndSearchesRunFromTheLast) {
  Make({"A", "B", "C", "B"});
  owner->SetActive(true);
  EXPECT_TRUE(states->SetState("B", false));
  EXPECT_THAT(Shown(), ElementsAre(false, true, false, true));
  // B stands at 1 and 3. CurrentState gives the entry at 1, while the index and the lookup by name
  // search from the end and give 3, so the two ways cannot be mixed when names repeat.
  EXPECT_EQ(states->CurrentState()->StateObject.Get(), objects[1]);
  EXPECT_EQ(states->GetCurrentStateIndex(), 3);
  EXPECT_EQ(states->GetCurrentState()->StateObject.Get(), objects[3]);
  EXPECT_EQ(states->GetStateFromName("B")->StateObject.Get(), objects[3]);
  EXPECT_EQ(states->GetStateFromName("Z"), nullptr);
  EXPECT_EQ(states->GetStateFromIndex(2)->StateName, "C");
  EXPECT_EQ(states->GetStateFromIndex(4), nullptr);
  EXPECT_EQ(states->GetStateFromIndex(-1), nullptr);
  EXPECT_TRUE(states->HasState("C"));
  EXPECT_FALSE(states->HasState("c"));
  EXPECT_TRUE(states->IsEntry(objects[2]));
  EXPECT_FALSE(states->IsEntry(owner));
  EXPECT_FALSE(states->IsEntry(nullptr));
  EXPECT_THAT(states->GetStateNames(), ElementsAre("A", "B", "C", "B"));

  // The step counts from the searched index: 3 + 1 passes the last of four entries and wraps to 0,
  // which is A. Counting from the entry at 1 would give C.
  EXPECT_TRUE(states->SetToNextState()) << "after index 3 comes the first";
  EXPECT_EQ(states->CurrentStateName(), "A");
}

TEST_F(StatefulObjectTest, AnEntryWithoutAnObjectCanBeCurrentAndIsNotSwitched) {
  Make({"A", "B"});
  states->stateEntries.push_back({"Hollow", {}});
  owner->SetActive(true);
  EXPECT_TRUE(states->SetState("Hollow", false));
  EXPECT_THAT(Shown(), ElementsAre(false, false));
  EXPECT_EQ(states->GetCurrentStateIndex(), 2);
  EXPECT_FALSE(states->CurrentState()->IsValid());
  // Enabling again does not keep a current state that lacks an object; it goes to the default,
  // which the first enabling set to A.
  owner->SetActive(false);
  owner->SetActive(true);
  EXPECT_EQ(states->CurrentStateName(), "A") << "a current state without an object is not valid";
}

TEST_F(StatefulObjectTest, NextAndRandomStatesWrapAndAnEmptyListAnswersFalse) {
  Make({"A", "B", "C"});
  owner->SetActive(true);
  states->SetState("C", false);
  EXPECT_TRUE(states->SetToNextState());
  EXPECT_EQ(states->CurrentStateName(), "A");
  states->SetState("Gone", false);
  EXPECT_TRUE(states->SetToNextState()) << "without a current state: the first";
  EXPECT_EQ(states->CurrentStateName(), "A");

  // The fixed seed gives the same sixty draws in every run, so the check that all three indices
  // turn up cannot fail by chance.
  engine::Random::InitState(7);
  std::vector<bool> seen(3, false);
  for (int i = 0; i < 60; ++i) {
    ASSERT_TRUE(states->SetToRandomState());
    const int index = states->GetCurrentStateIndex();
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 3);
    seen[static_cast<size_t>(index)] = true;
    EXPECT_EQ(Shown()[static_cast<size_t>(index)], true);
  }
  EXPECT_THAT(seen, ElementsAre(true, true, true));

  objects.clear();
  Make({});
  owner->SetActive(true);
  // An empty list has no index to step to or draw, so both calls answer false and select nothing.
  EXPECT_FALSE(states->SetToNextState());
  EXPECT_FALSE(states->SetToRandomState());
  EXPECT_EQ(states->CurrentState(), nullptr);
}

TEST_F(StatefulObjectTest, TheEntriesCanBeBuiltFromATargetsChildren) {
  Make({"Old"});
  engine::GameObject* target = engine::GameObject::Create("Looks");
  target->SetActive(false);
  for (const char* name : {"Day", "Night"}) {
    engine::GameObject::Create(name)->transform()->SetParent(target->transform(), false);
  }
  // Replaces the list: Old is gone, the children's names become the state names in child order,
  // the first becomes the default, and the inactive target is switched on.
  states->SetupValuesFromTarget(target);
  EXPECT_TRUE(target->activeSelf());
  EXPECT_THAT(states->GetStateNames(), ElementsAre("Day", "Night"));
  EXPECT_EQ(states->defaultStateName, "Day");
  EXPECT_EQ(states->StateEntries()[1].StateObject.Get(), target->transform()->GetChild(1)->gameObject());

  engine::GameObject* bare = engine::GameObject::Create("Bare");
  // A target without children empties the list and also clears the default, so Day does not stay
  // behind as a name that no entry has.
  states->SetupValuesFromTarget(bare);
  EXPECT_EQ(states->StateCount(), 0u);
  EXPECT_TRUE(states->defaultStateName.empty());
}

}  // namespace
}  // namespace vyk::quillon
