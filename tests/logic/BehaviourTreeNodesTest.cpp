// The behaviour tree's action nodes, blackboard conditions and scriptable event node.

#include <algorithm>
#include <optional>

#include "core/ScriptableVariable.h"
#include "logic/behaviour/ActionNodes.h"
#include "logic/behaviour/BlackboardConditions.h"
#include "logic/behaviour/CompositeNodes.h"
#include "logic/behaviour/OnScriptableEvent.h"
#include "logic/behaviour/Wait.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "tests/logic/BehaviourTreeFixture.h"

namespace vyk::quillon {
namespace {

using namespace behaviourtree;
using testing::Scripted;
using testing::TestBlackboard;

// Runs behaviour tree nodes in small scenes and checks the state each ends in and what it did to
// the objects it drives. A test adds and configures nodes while the tree object is inactive;
// enabling it starts the run, and stepping frames of 1/30 s moves on the nodes that need time. The
// fakes here replace locks, sequences, stateful objects and executants, and only record what
// reached them. A blackboard on the tree's own object carries values between test and nodes. The
// last test copies a running tree and checks that both go on separately.
class FakeLock final : public engine::Cloneable<FakeLock>, public IAshButtonLock {
 public:
  void AddTaskToLock(int32_t) override { ++count; }
  // A release at zero leaves the count at zero.
  void ReleaseTaskFromLock(int32_t) override {
    if (count > 0) --count;
  }
  int count = 0;
};

// A sequence that ends only when the test calls Complete, so a node can be observed while it
// waits.
class FakeSequence final : public engine::Component, public ISequenceDriver {
 public:
  void AddCompletionCallback(const library::Delegate<void()>& pCallback) override { callbacks.push_back(pCallback); }
  void PlaySequence() override { ++plays; }
  void Complete() {
    // The callbacks are moved out before they are called, so one that registers another adds to
    // the emptied member and not to the vector being walked. Each is thereby called once per
    // registration.
    auto once = std::move(callbacks);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    callbacks.clear();
    for (auto& callback : once) callback();
  }
  std::vector<library::Delegate<void()>> callbacks;
  int plays = 0;
};

// Knows the states "open" and "closed"; another name selects fallback, or no state at all while
// fallback is empty.
class FakeStates final : public engine::Component, public IStatefulObject {
 public:
  void SetState(const std::string& pState) override {
    current = pState == "open" || pState == "closed" ? std::optional<std::string>(pState) : fallback;
  }
  std::optional<std::string> CurrentStateName() const override { return current; }
  std::optional<std::string> current;
  std::optional<std::string> fallback;
};

class FakeExecutant final : public engine::Component, public IGameFunctionExecutant {
 public:
  void Execute() override {
    // Counted before the throw, so runs includes failed calls.
    ++runs;
    if (fails) throw std::runtime_error("the action failed");
  }
  int runs = 0;
  bool fails = false;
};

// A variable whose listeners can be counted.
class ListenedVariable final : public library::ScriptableVariable<int32_t> {
 public:
  using ScriptableVariable::ScriptableVariable;
  // The event is reached through a base class member, which is why this needs a derived class.
  int32_t Listeners() const { return m_variableChangedEvent->InvocationCount(); }
};

class BehaviourTreeNodesTest : public testing::BehaviourTreeFixture {
 protected:
  void SetUp() override {
    // The base creates the inactive tree object, so it has to run before the blackboard can be
    // added to it.
    BehaviourTreeFixture::SetUp();
    blackboard = treeObject->AddComponent<TestBlackboard>();
  }
  TestBlackboard* blackboard = nullptr;
};

// Item appears only in the return type and cannot be deduced, so calls spell out both arguments,
// with void for Node.
template <class Node, class Item>
Item MakeItem(std::string pKey, BlackboardComparison pComparison, std::string pReference) {
  Item item;
  item.Key = std::move(pKey);
  item.Comparison = pComparison;
  item.StringValueComparingTo = std::move(pReference);
  return item;
}

TEST_F(BehaviourTreeNodesTest, BlackboardConditionItems) {
  using C = BlackboardComparison;
  using NumberItem = BlackboardNumberValueCondition::NumberConditionItem;
  using BoolItem = BlackboardBoolValueCondition::BoolConditionItem;
  using StringItem = BlackboardStringValueCondition::StringConditionItem;
  // These values are set before the tree is enabled and must still be readable afterwards.
  blackboard->values->insert_or_assign("three", library::Value(3));
  blackboard->values->insert_or_assign("text", library::Value("Hello"));
  blackboard->values->insert_or_assign("yes", library::Value(true));
  blackboard->values->insert_or_assign("nan", library::Value("abc"));
  Enable();
  struct Case {
    const char* what;
    bool actual;
    bool expected;
  };
  // Each Compare runs while this array is being filled; the loop below only checks the stored
  // results. Text that does not parse counts as 0 or false: "x" as reference makes 3 > 0 true, and
  // "abc" on the blackboard equals "0". An absent key fails even against an empty reference, so it
  // is not treated as empty text. Comparisons that make no sense for the type, or lie outside the
  // enumeration, give false.
  const Case cases[] = {
      {"3 == 3", MakeItem<void, NumberItem>("three", C::Equals, "3").Compare(*tree), true},
      {"3 < 4", MakeItem<void, NumberItem>("three", C::LessThan, "4").Compare(*tree), true},
      {"3 <= 3", MakeItem<void, NumberItem>("three", C::LessThanOrEqualTo, "3").Compare(*tree), true},
      {"3 > 3", MakeItem<void, NumberItem>("three", C::MoreThan, "3").Compare(*tree), false},
      {"3 >= 2.5", MakeItem<void, NumberItem>("three", C::MoreThanOrEqualTo, "2.5").Compare(*tree), true},
      {"a reference that is no number is 0", MakeItem<void, NumberItem>("three", C::MoreThan, "x").Compare(*tree), true},
      {"a blackboard text that is no number is 0", MakeItem<void, NumberItem>("nan", C::Equals, "0").Compare(*tree), true},
      {"bool equals", MakeItem<void, BoolItem>("yes", C::Equals, "True").Compare(*tree), true},
      {"bool less than is nonsensical", MakeItem<void, BoolItem>("yes", C::LessThan, "true").Compare(*tree), false},
      {"a text that is no bool is false", MakeItem<void, BoolItem>("nan", C::Equals, "false").Compare(*tree), true},
      {"strings ignore case", MakeItem<void, StringItem>("text", C::Equals, "hELLO").Compare(*tree), true},
      {"strings differ", MakeItem<void, StringItem>("text", C::Equals, "Hell").Compare(*tree), false},
      {"string more than is nonsensical", MakeItem<void, StringItem>("text", C::MoreThan, "A").Compare(*tree), false},
      {"an absent key fails with an empty reference", MakeItem<void, StringItem>("absent", C::Equals, "").Compare(*tree), false},
      {"an empty key fails", MakeItem<void, NumberItem>("", C::Equals, "0").Compare(*tree), false},
      {"an unknown comparison", MakeItem<void, NumberItem>("three", static_cast<C>(9), "3").Compare(*tree), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST_F(BehaviourTreeNodesTest, AConditionNodeEntersItsChildOnlyWhenEveryItemHolds) {
  blackboard->values->insert_or_assign("three", library::Value(3));
  // Both conditions hang directly below the tree, which enters each of them whatever the other
  // gives.
  auto* empty = Add<BlackboardNumberValueCondition>(tree);
  auto* entered = Action(empty);
  auto* twoItems = Add<BlackboardNumberValueCondition>(tree);
  using Item = BlackboardNumberValueCondition::NumberConditionItem;
  // 3 > 5 is false while 3 == 3 is true, so one failing item is enough to keep the child from
  // being entered.
  twoItems->Conditions.push_back(MakeItem<void, Item>("three", BlackboardComparison::MoreThan, "5"));
  twoItems->Conditions.push_back(MakeItem<void, Item>("three", BlackboardComparison::Equals, "3"));
  auto* notEntered = Action(twoItems);
  Enable();
  // Actions made without a tick count finish on entry, so the results can be read without stepping
  // a frame.
  EXPECT_EQ(entered->entries, 1) << "an empty list holds";
  EXPECT_TRUE(Succeeded(empty)) << "it ends as its child did";
  EXPECT_EQ(notEntered->entries, 0);
  EXPECT_TRUE(Failed(twoItems));
}

TEST_F(BehaviourTreeNodesTest, ColourNodes) {
  auto* image = engine::GameObject::Create("image")->AddComponent<engine::Image>();
  auto* text = engine::GameObject::Create("text")->AddComponent<engine::Text>();
  const engine::Vector4 red{1, 0, 0, 1};
  const engine::Vector4 start{0, 0, 1, 1};
  text->SetColor(start);
  // The sequencer enters the lerp only once the colour node has succeeded, which happens while the
  // tree is being enabled.
  auto* sequencer = Add<Sequencer>(tree);
  auto* colorize = Add<ColorizeGraphic>(sequencer);
  colorize->Target = image;
  colorize->Tint = red;
  auto* lerp = Add<LerpGraphicColor>(sequencer);
  lerp->Target = text;
  lerp->Tint = red;
  // Even with no duration the lerp takes two ticks: the first shows the starting colour and the
  // second shows Tint and ends the node.
  lerp->Duration = 0;
  Enable();
  EXPECT_EQ(image->color().x, 1.0F);
  EXPECT_EQ(image->color().z, 0.0F);
  Frame();
  EXPECT_EQ(text->color().z, 1.0F) << "the first tick shows the starting colour";
  EXPECT_TRUE(Processing(lerp));
  Frame();
  EXPECT_EQ(text->color().x, 1.0F) << "the second tick Tint";
  EXPECT_EQ(text->color().z, 0.0F);
  EXPECT_TRUE(Succeeded(lerp));
  // Half way over one second.
  auto* halfway = engine::GameObject::Create("half")->AddComponent<engine::Image>();
  halfway->SetColor(start);
  // Red goes from 0 in start to 1 in red, so a factor of 0.5 gives 0.5, and a factor of 2 is held
  // at 1.
  EXPECT_FLOAT_EQ(engine::Graphic::Lerp(start, red, 0.5F).x, 0.5F);
  EXPECT_FLOAT_EQ(engine::Graphic::Lerp(start, red, 2.0F).x, 1.0F) << "clamped";
}

TEST_F(BehaviourTreeNodesTest, LockButtonsHoldsItsLocksALittleLongerThanItsTimer) {
  auto* lockA = engine::GameObject::Create("a")->AddComponent<FakeLock>();
  auto* lockB = engine::GameObject::Create("b")->AddComponent<FakeLock>();
  auto* node = Add<LockButtons>(tree);
  // Set before the tree is enabled, because the node takes its locks on entry.
  node->ButtonLocks = {lockA, lockB};
  Enable();
  EXPECT_EQ(lockA->count, 1);
  EXPECT_EQ(lockB->count, 1);
  // Frames of 1/30 s: elapsed 0.4 is not more than 0.4; the tick after 12 frames passes it.
  Frame(13);
  EXPECT_EQ(lockA->count, 1);
  // The fourteenth frame is the first to release, and it releases both locks together.
  Frame();
  EXPECT_EQ(lockA->count, 0);
  EXPECT_EQ(lockB->count, 0);
  EXPECT_TRUE(Succeeded(node));
  // Without locks it fails at once.
  auto* holder = engine::GameObject::Create("tree2");
  // Inactive while it is put together, so that the tree starts with its node already in place.
  holder->SetActive(false);
  auto* none = Add<LockButtons>(holder->AddComponent<BehaviourTreeBase>());
  holder->SetActive(true);
  EXPECT_TRUE(Failed(none));
}

TEST_F(BehaviourTreeNodesTest, ARunOfLockButtonsCutShortReleasesItsLocks) {
  // The lock sits on an object outside the tree, so its count can still be read after the tree is
  // destroyed.
  auto* lock = engine::GameObject::Create("a")->AddComponent<FakeLock>();
  auto* node = Add<LockButtons>(tree);
  node->ButtonLocks = {lock};
  Enable();
  EXPECT_EQ(lock->count, 1);
  treeObject->SetActive(false);
  EXPECT_EQ(lock->count, 0) << "disabling the tree cuts the run short";
  // The count reads 1, 0, 1, 0 through this test; a 2 here would mean the interrupted run had kept
  // its hold.
  treeObject->SetActive(true);
  EXPECT_EQ(lock->count, 1) << "the rebuilt run locks once again";
  engine::DestroyImmediate(treeObject);
  EXPECT_EQ(lock->count, 0) << "destroying the tree releases the lock too";
}

TEST_F(BehaviourTreeNodesTest, PushBlackboardToContext) {
  auto* source = engine::GameObject::Create("source")->AddComponent<TestBlackboard>();
  auto* target = engine::GameObject::Create("target")->AddComponent<TestBlackboard>();
  auto nested = std::make_shared<library::ValueDictionary>();
  nested->insert_or_assign("inner", library::Value(1));
  source->values->insert_or_assign("nested", library::Value(nested));
  source->values->insert_or_assign("top", library::Value(2));
  auto* byKey = Add<PushBlackboardToContext>(tree);
  byKey->ContextToFetchFrom = source;
  byKey->ContextToPushTo = target;
  byKey->FetchFromKey = "nested";
  byKey->PushToKey = "pushed";
  // This node has no PushToKey either, so the source's entries land directly in the target beside
  // "pushed" and not under a key of their own.
  auto* missing = Add<PushBlackboardToContext>(tree);
  missing->ContextToFetchFrom = source;
  missing->ContextToPushTo = target;
  missing->FetchFromKey = "absent";
  Enable();
  // Both sides are shared pointers, so this compares identity and not content.
  EXPECT_EQ(target->values->at("pushed").AsDictionary(), nested) << "the same dictionary, not a copy";
  EXPECT_TRUE(target->values->contains("top")) << "a missing key pushes the whole source blackboard";
  EXPECT_TRUE(target->values->contains("nested"));
  EXPECT_TRUE(Succeeded(byKey));
}

TEST_F(BehaviourTreeNodesTest, SceneActions) {
  auto* states = engine::GameObject::Create("states")->AddComponent<FakeStates>();
  // Asking for "missing" therefore ends in "closed", and the node fails because the state reached
  // is not the one it wanted.
  states->fallback = "closed";
  auto* good = Add<SetStatefulObjectState>(tree);
  good->StatefulObject = states;
  good->DesiredState = "open";
  auto* fallingBack = Add<SetStatefulObjectState>(tree);
  fallingBack->StatefulObject = states;
  fallingBack->DesiredState = "missing";
  auto* value = Add<SetValueToContext>(tree);
  value->key = "k";
  value->value = "v";
  auto* a = engine::GameObject::Create("a");
  auto* gone = engine::GameObject::Create("gone");
  auto* b = engine::GameObject::Create("b");
  auto* toggle = Add<ToggleSceneObjectsActive>(tree);
  toggle->ToggleOn = false;
  toggle->ObjectsToToggle = {a, gone, b};
  // Destroyed only after it was listed, so the node meets a dead entry between two live ones: a is
  // switched off, b is left alone and the node fails. The nodes after it in the tree still run.
  engine::DestroyImmediate(gone);
  auto* executant = engine::GameObject::Create("executant")->AddComponent<FakeExecutant>();
  auto* runs = Add<ExecuteGameFunction>(tree);
  runs->FunctionMapExecutant = executant;
  auto* without = Add<ExecuteGameFunction>(tree);
  int customCalls = 0;
  auto* custom = Add<ExecuteCustomFunction>(tree);
  custom->Function.AddListener([&customCalls] { ++customCalls; });
  auto* sequence = engine::GameObject::Create("sequence")->AddComponent<FakeSequence>();
  auto* play = Add<PlaySequence>(tree);
  play->Sequence = sequence;
  Enable();
  EXPECT_TRUE(Succeeded(good));
  EXPECT_TRUE(Failed(fallingBack)) << "a fall-back to the default state is a failure";
  EXPECT_EQ(blackboard->values->at("k"), library::Value("v"));
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf()) << "objects after a missing entry are not switched";
  EXPECT_TRUE(Failed(toggle));
  EXPECT_EQ(executant->runs, 1);
  EXPECT_TRUE(Succeeded(runs));
  EXPECT_TRUE(Failed(without)) << "no executant fails";
  EXPECT_EQ(customCalls, 1);
  EXPECT_EQ(sequence->plays, 1);
  EXPECT_TRUE(Processing(play));
  // Completion reaches the node through its callback, so it succeeds without another frame.
  sequence->Complete();
  EXPECT_TRUE(Succeeded(play));
  // A throwing executant fails the node.
  executant->fails = true;
  // Switching the tree off and on rebuilds it and enters the nodes again, so the earlier success
  // of runs is replaced. The exception must end as a failed node and not leave SetActive.
  treeObject->SetActive(false);
  treeObject->SetActive(true);
  EXPECT_TRUE(Failed(runs));
}

TEST_F(BehaviourTreeNodesTest, OnScriptableEventWritesTheParametersAndEntersItsChild) {
  auto notification = std::make_shared<library::NotificationCenterParametersScriptableVariable>("OnBuilt");
  auto plain = std::make_shared<ListenedVariable>("Gold");
  auto* onNotification = Add<OnScriptableEvent>(tree);
  // No result key is set here, so the results go under the variable's name plus "_Result", giving
  // "OnBuilt_Result".
  onNotification->Variable = notification;
  // Needs three ticks and no frame is stepped in this test, so the child is still processing when
  // the next event arrives.
  auto* first = Action(onNotification, 3);
  auto* onGold = Add<OnScriptableEvent>(tree);
  onGold->Variable = plain;
  onGold->SetEventResultsToBlackboardKey = "gold";
  Action(onGold);
  Enable();
  EXPECT_EQ(first->entries, 0);
  // The parameters are stored as a dictionary numbered from one, here param1 to param3.
  notification->SetValue({library::Value("a"), library::Value(2), library::Value(true)});
  const auto results = blackboard->values->at("OnBuilt_Result").AsDictionary();
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->size(), 3u);
  EXPECT_EQ(results->at("param3"), library::Value(true));
  EXPECT_EQ(first->entries, 1);
  notification->SetValue({library::Value("b")});
  EXPECT_EQ(first->entries, 2) << "entered again whether or not the previous run ended";
  EXPECT_EQ(onNotification->GetExecutionState(), NodeBase::ExecutionState::Unprocessed) << "its own state never changes";
  // A variable with a single value is written the same way, as a dictionary holding just param1.
  plain->SetValue(7);
  const auto gold = blackboard->values->at("gold").AsDictionary();
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->size(), 1u);
  EXPECT_EQ(gold->at("param1"), library::Value(7));
  // A rebuild does not register twice; destruction removes the registration.
  treeObject->SetActive(false);
  treeObject->SetActive(true);
  // An empty parameter list still enters the child. The count goes from 2 to 3; a second
  // registration made by the rebuild would have taken it to 4.
  notification->SetValue({});
  EXPECT_EQ(first->entries, 3);
  EXPECT_EQ(plain->Listeners(), 1) << "registered once, rebuilds included";
  engine::DestroyImmediate(onGold->gameObject());
  EXPECT_EQ(plain->Listeners(), 0) << "the node's destruction removes its registration";
  engine::DestroyImmediate(onNotification->gameObject());
  notification->SetValue({library::Value("c")});  // must not reach the destroyed node
  // The entry comes from the earlier events: destroying the node does not take its results off the
  // blackboard.
  EXPECT_TRUE(blackboard->values->contains("OnBuilt_Result"));
}

// A window template holding a tree: its copy runs its own nodes, on its own blackboard and tick
// set, and acts on the parts copied with it, while the original goes on undisturbed.
TEST_F(BehaviourTreeNodesTest, ACopiedTreeRunsItsOwnNodesOnItsOwnParts) {
  // The sequence is wait, toggle, locks, value. Each step leaves a different trace, so the test
  // can tell how far the original and the copy have come.
  auto* root = Add<Sequencer>(tree, "root");
  auto* wait = Add<Wait>(root, "wait");
  // Long enough to hold the original in its first step for the whole test.
  wait->Duration = 1000;
  auto* toggle = Add<ToggleSceneObjectsActive>(root, "toggle");
  toggle->ToggleOn = false;
  auto* marker = engine::GameObject::Create("marker");
  // The marker is placed below the tree object so that it is copied along with the node that
  // refers to it; the lock further down is placed for the same reason.
  marker->transform()->SetParent(toggle->transform());
  toggle->ObjectsToToggle = {marker};
  auto* locks = Add<LockButtons>(root, "locks");
  auto* lock = engine::GameObject::Create("lock")->AddComponent<FakeLock>();
  lock->transform()->SetParent(locks->transform());
  locks->ButtonLocks = {lock};
  auto* value = Add<SetValueToContext>(root, "value");
  value->key = "done";
  value->value = "yes";
  // The variable is no part of the scene and is held by a shared pointer, so the original's node
  // and the copy's node listen to the same one.
  auto plain = std::make_shared<ListenedVariable>("Gold");
  auto* onGold = Add<OnScriptableEvent>(tree, "onGold");
  onGold->Variable = plain;
  auto* heard = Action(onGold);
  Enable();
  Frame();
  ASSERT_TRUE(Processing(wait));
  ASSERT_TRUE(onGold->IsRegistered());

  // Copied in the middle of its run. The copy is active and begins a run of its own, so its wait
  // is already processing below without a frame in between.
  engine::GameObject* copy = engine::Instantiate(treeObject);
  ASSERT_NE(copy, nullptr) << "a template holding a tree can be copied";
  auto* copyTree = copy->GetComponent<BehaviourTreeBase>();
  // Parts are looked up by object name, which is why the nodes above were given distinct names.
  engine::Transform* copyRoot = copy->transform()->Find("root");
  ASSERT_NE(copyRoot, nullptr);
  auto* copyWait = copyRoot->Find("wait")->gameObject()->GetComponent<Wait>();
  engine::Transform* copyToggle = copyRoot->Find("toggle");
  engine::GameObject* copyMarker = copyToggle->Find("marker")->gameObject();
  auto* copyLock = copyRoot->Find("locks")->Find("lock")->gameObject()->GetComponent<FakeLock>();
  auto* copyBlackboard = copy->GetComponent<TestBlackboard>();
  auto* copyHeard = copy->transform()->Find("onGold")->Find("action")->gameObject()->GetComponent<Scripted>();
  ASSERT_TRUE(copyWait && copyLock && copyBlackboard && copyHeard);

  EXPECT_EQ(copyTree->Blackboard, copyBlackboard) << "the copy's blackboard is its own";
  EXPECT_EQ(blackboard->clears, 0) << "the copy's build left the original's blackboard alone";
  // Equal sizes together with the loop below show that the copy listed its own nodes once and
  // holds none of the original's.
  ASSERT_EQ(copyTree->NodeList.size(), tree->NodeList.size());
  for (auto* node : copyTree->NodeList) {
    EXPECT_EQ(node->ParentBehaviourTree(), copyTree) << node->gameObject()->name();
    EXPECT_EQ(std::find(tree->NodeList.begin(), tree->NodeList.end(), node), tree->NodeList.end());
  }
  ASSERT_TRUE(Processing(copyWait));
  // Both tick sets must exist before they are compared and searched.
  ASSERT_TRUE(copyTree->OnTick && tree->OnTick);
  EXPECT_NE(copyTree->OnTick, tree->OnTick) << "each tree ticks its own nodes";
  EXPECT_TRUE(copyTree->OnTick->Contains(copyWait));
  EXPECT_FALSE(tree->OnTick->Contains(copyWait));
  EXPECT_TRUE(tree->OnTick->Contains(wait));

  // The copy's sequence goes on; the original's stays in its wait.
  copyWait->Duration = 0;
  // Two frames end the copy's wait and carry it through the toggle into the locks, where the count
  // of 1 shows it waiting.
  Frame(2);
  EXPECT_FALSE(copyMarker->activeSelf()) << "the copy switched its own marker";
  EXPECT_TRUE(marker->activeSelf()) << "not the original's";
  EXPECT_EQ(copyLock->count, 1) << "the copy locks its own lock";
  EXPECT_EQ(lock->count, 0);
  // LockButtons releases on its fourteenth frame, so fifteen more are enough for the copy to let
  // go of the lock and reach the value node.
  Frame(15);
  EXPECT_EQ(copyLock->count, 0);
  EXPECT_EQ(copyBlackboard->values->count("done"), 1u);
  EXPECT_EQ(blackboard->values->count("done"), 0u);
  EXPECT_TRUE(Processing(wait));

  // Each event node registers on the variable itself and enters its own child.
  EXPECT_EQ(plain->Listeners(), 2);
  plain->SetValue(3);
  // Neither child had been entered when the tree was copied, so both counters started at 0 and one
  // event brings each to 1.
  EXPECT_EQ(heard->entries, 1);
  EXPECT_EQ(copyHeard->entries, 1);
  engine::DestroyImmediate(copy);
  EXPECT_EQ(plain->Listeners(), 1) << "the copy's destruction removes only its own registration";
}

}  // namespace
}  // namespace vyk::quillon
