#include "core/LightweightAction.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>
#include <algorithm>
#include <functional>
#include <memory>
#include <thread>

#include "core/ActionProxy.h"
#include "core/ActionSet.h"
#include "core/DelegateUtil.h"

namespace vyk::library {
namespace {

using Sub = LightweightAction<>::SimpleDelegate;

struct Recorder {
  std::vector<std::string> calls;
  Sub Make(const std::string& pName) {
    return Sub([this, pName] { calls.push_back(pName); });
  }
};

TEST(LightweightActionTest, CallsTheLastSubscribedFirst) {
  LightweightAction<> event;
  Recorder r;
  event.Invoke();  // nothing subscribed: nothing happens
  EXPECT_TRUE(event.GetAsMulticastDelegate().empty());
  Sub a = r.Make("A"), b = r.Make("B"), c = r.Make("C");
  event += a;
  event += b;
  event += c;
  event.Invoke();
  EXPECT_EQ(r.calls, (std::vector<std::string>{"C", "B", "A"}));
  ASSERT_EQ(event.GetAsMulticastDelegate().size(), 3u);
  EXPECT_EQ(event.GetAsMulticastDelegate().front(), a);
}

TEST(LightweightActionTest, DuplicatesAreCalledTwiceAndRemovedOneAtATime) {
  LightweightAction<int> event;
  int total = 0;
  LightweightAction<int>::SimpleDelegate add([&](int v) { total += v; });
  LightweightAction<int>::SimpleDelegate other([&](int) { total += 100; });
  event += add;
  event += add;
  event.Unsubscribe(other);  // not subscribed: no change
  event.Invoke(1);
  EXPECT_EQ(total, 2);
  event -= add;
  event.Invoke(1);
  EXPECT_EQ(total, 3);
  EXPECT_EQ(event.Count(), 1);
}

struct Listener {
  int calls = 0;
  LightweightAction<>* event = nullptr;
  void OnEvent() {
    ++calls;
    // A freshly made delegate for the same object and method finds the subscription.
    event->Unsubscribe(Sub::From(this, &Listener::OnEvent));
  }
};

TEST(LightweightActionTest, ASubscriberRemovingItselfWithAFreshDelegateIsNotCalledAgain) {
  LightweightAction<> event;
  Listener self{0, &event};
  Recorder r;
  event += r.Make("A");
  event += Sub::From(&self, &Listener::OnEvent);
  event += r.Make("C");
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(self.calls, 1);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"C", "A", "C", "A"}));
}

// Changes made by a subscriber during a walk: what the walk still calls.
TEST(LightweightActionTest, ChangesDuringAWalkNeverOverrunOrRepeat) {
  struct Case {
    const char* name;
    // Runs inside B (subscribed second of A, B, C; called second, after C).
    std::function<void(LightweightAction<>&, Sub& a, Sub& c, Recorder&)> change;
    std::vector<std::string> firstWalk;
    std::vector<std::string> secondWalk;
  };
  const std::vector<Case> cases = {
      {"remove a subscriber not yet called", [](auto& e, Sub& a, Sub&, Recorder&) { e.Unsubscribe(a); },
       {"C", "B"}, {"C", "B"}},
      {"remove one already called", [](auto& e, Sub&, Sub& c, Recorder&) { e.Unsubscribe(c); },
       {"C", "B", "A"}, {"B", "A"}},
      {"clear", [](auto& e, Sub&, Sub&, Recorder&) { e.Clear(); }, {"C", "B"}, {}},
      {"dispose", [](auto& e, Sub&, Sub&, Recorder&) { e.Dispose(); }, {"C", "B"}, {}},
      {"subscribe a new one", [](auto& e, Sub&, Sub&, Recorder& r) { e.Subscribe(r.Make("D")); },
       {"C", "B", "A"}, {"D", "C", "B", "A"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    LightweightAction<> event;
    Recorder r;
    Sub a = r.Make("A"), c = r.Make("C");
    bool changed = false;
    Sub b([&] {
      r.calls.push_back("B");
      if (!changed) {
        changed = true;
        test.change(event, a, c, r);
      }
    });
    event += a;
    event += b;
    event += c;
    event.Invoke();
    EXPECT_EQ(r.calls, test.firstWalk);
    r.calls.clear();
    event.Invoke();
    EXPECT_EQ(r.calls, test.secondWalk);
  }
}

TEST(LightweightActionTest, ASubscriberMayClearTheEventAndKeepUsingItsOwnCaptures) {
  LightweightAction<> event;
  auto payload = std::make_shared<std::string>("alive");
  std::string seen;
  event += Sub([&event, &seen, payload] {
    event.Clear();
    seen = *payload;  // the callable must still exist here
  });
  payload.reset();
  event.Invoke();
  EXPECT_EQ(seen, "alive");
  EXPECT_EQ(event.Count(), 0);
}

TEST(LightweightActionTest, NestedInvocationWalksTheListAgain) {
  LightweightAction<> event;
  int outer = 0, inner = 0;
  bool nested = false;
  event += Sub([&] { ++inner; });
  event += Sub([&] {
    ++outer;
    if (!nested) {
      nested = true;
      event.Invoke();
    }
  });
  event.Invoke();
  EXPECT_EQ(outer, 2);
  EXPECT_EQ(inner, 2);
}

TEST(LightweightActionTest, AFailingSubscriberEndsTheWalkAndReachesTheCaller) {
  LightweightAction<> event;
  Recorder r;
  event += r.Make("A");
  event += r.Make("B");
  event += Sub([] { throw std::runtime_error("C failed"); });
  EXPECT_THROW(event.Invoke(), std::runtime_error);
  EXPECT_TRUE(r.calls.empty());
  // The event is unchanged and usable from another thread's point of view (lock released).
  std::thread([&] { event.Subscribe(r.Make("D")); }).join();
  EXPECT_EQ(event.Count(), 4);
}

TEST(LightweightActionTest, CapacityAndDisposal) {
  LightweightAction<> event(64);
  EXPECT_GE(event.Capacity(), 64);
  event.SetCapacity(1000);
  EXPECT_GE(event.Capacity(), 1000);
  event.Dispose();
  EXPECT_EQ(event.Capacity(), 20);
  event.Subscribe(Sub([] {}));
  EXPECT_EQ(event.Count(), 0);
  event.Subscribe(Sub());  // an empty delegate is never stored
  EXPECT_EQ(event.Count(), 0);
}

struct Owner {
  int calls = 0;
  void Hit() { ++calls; }
};

TEST(LightweightActionTest, ADestroyedWeakSubscriberIsNotCalled) {
  LightweightAction<> event;
  auto owner = std::make_shared<Owner>();
  event += Sub::FromWeak(owner, &Owner::Hit);
  event.Invoke();
  EXPECT_EQ(owner->calls, 1);
  std::weak_ptr<Owner> gone = owner;
  owner.reset();
  event.Invoke();  // must not touch the destroyed owner
  EXPECT_TRUE(gone.expired());
}

// ----- Action sets and proxies -----

TEST(ActionSetTest, MembersFormASetCalledFromASnapshot) {
  std::shared_ptr<ActionSet<int>> set;
  int total = 0;
  ActionSet<int>::Action add([&](int v) { total += v; });
  set = set + add;  // made on demand
  ASSERT_NE(set, nullptr);
  set = set + add;
  EXPECT_EQ(set->InvocationCount(), 1);
  set->Invoke(2);
  EXPECT_EQ(total, 2);
  set = set - add;
  set->Invoke(2);
  EXPECT_EQ(total, 2);

  std::shared_ptr<ActionSet<>> none;
  none = none - ActionSet<>::Action([] {});
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->InvocationCount(), 0);
}

TEST(ActionSetTest, MembersAreCalledInTheOrderTheyWereAdded) {
  ActionSet<> set;
  std::vector<int> calls;
  std::vector<ActionSet<>::Action> members;
  for (int i = 0; i < 12; ++i) members.emplace_back([&calls, i] { calls.push_back(i); });
  for (int i : {7, 3, 11, 0, 5, 9, 1, 10, 2, 8, 4, 6}) set.Add(members[static_cast<size_t>(i)]);
  set.Add(members[3]);  // already a member: keeps its place
  set.Remove(members[0]);
  set.Add(members[0]);  // removed and added again: last
  set.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{7, 3, 11, 5, 9, 1, 10, 2, 8, 4, 6, 0}));
}

TEST(ActionSetTest, NestedInvocationDoesNothingAndRemovalTakesEffectNextTime) {
  auto set = std::make_shared<ActionSet<>>();
  int firstCalls = 0, secondCalls = 0;
  ActionSet<>::Action second([&] { ++secondCalls; });
  ActionSet<>::Action first([&] {
    ++firstCalls;
    set->Invoke();           // ignored: already invoking
    set->Remove(second);     // still called in this invocation if in the snapshot
  });
  set->Add(first);
  set->Add(second);
  set->Invoke();
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 1);
  set->Invoke();
  EXPECT_EQ(firstCalls, 2);
  EXPECT_EQ(secondCalls, 1);
}

TEST(ActionSetTest, AFailingMemberEndsTheInvocationSilently) {
  // Every member fails after it is called, so whatever the set's order exactly one member
  // runs per invocation: the first in the set's order.
  auto set = std::make_shared<ActionSet<>>();
  std::vector<int> called;
  std::vector<ActionSet<>::Action> members;
  for (int i = 0; i < 4; ++i) {
    members.emplace_back([&called, i] {
      called.push_back(i);
      throw std::runtime_error("fails");
    });
    set->Add(members.back());
  }
  EXPECT_NO_THROW(set->Invoke());
  ASSERT_EQ(called.size(), 1u);
  EXPECT_EQ(set->GetAsMulticastDelegate().front(), members[static_cast<size_t>(called[0])]);
  EXPECT_NO_THROW(set->Invoke());
  EXPECT_EQ(called.size(), 2u);
  EXPECT_EQ(set->InvocationCount(), 4);
}

TEST(ActionProxyTest, ADisabledProxyCallsNothing) {
  int total = 0;
  ActionProxy<int, int> proxy([&](int a, int b) { total += a + b; });
  EXPECT_TRUE(proxy.IsEnabled());
  proxy.Invoke(1, 2);
  proxy.SetIsEnabled(false);
  proxy.Invoke(1, 2);
  proxy.SetIsEnabled(true);
  proxy.Invoke(1, 2);
  EXPECT_EQ(total, 6);
  ActionProxy<> failing([] { throw std::logic_error("x"); });
  EXPECT_THROW(failing.Invoke(), std::logic_error);
}

// ----- Delegate listings -----

TEST(DelegateUtilTest, ListingsHaveAHeaderAndOneLinePerSubscriber) {
  LightweightAction<> event;
  EXPECT_EQ(DelegateUtil::GetDelegateListText(event.GetAsMulticastDelegate(), "Empty"), "");
  event += Sub([] {});
  event += Sub(+[] {});
  const std::string text = DelegateUtil::GetDelegateListText(event.GetAsMulticastDelegate(), "OnUpdate");
  const std::string header = "Delegate List for OnUpdate\n";
  ASSERT_EQ(text.substr(0, header.size()), header);
  const std::string body = text.substr(header.size());
  ASSERT_EQ(std::count(body.begin(), body.end(), '\n'), 2);
  EXPECT_EQ(body.rfind("\t", 0), 0u);
  EXPECT_NE(body.find(".operator()\n\t"), std::string::npos) << body;  // the function object first
  EXPECT_NE(body.find("\n\t"), std::string::npos);
  EXPECT_EQ(body.back(), '\n');
}

TEST(DelegateUtilTest, AllListingsJoinOnlyNonEmptyNeighbours) {
  using Entry = DelegateUtil::DelegateAndName;
  const std::vector<Entry> entries = {
      {{".Member.0x1"}, "A"},
      {{}, "Empty"},
      {{".Member.0x2"}, "B"},
      {{".Member.0x3"}, "C"},
  };
  EXPECT_EQ(DelegateUtil::GetAllDelegateListText(entries),
            "Delegate List for A\n\t.Member.0x1\n"
            "Delegate List for B\n\t.Member.0x2\n\n"
            "Delegate List for C\n\t.Member.0x3\n");
  EXPECT_EQ(DelegateUtil::GetAllDelegateListText({{{}, "X"}}), "");
}

TEST(DelegateUtilTest, ProfilingNamesEachSubscriberBeforeCallingIt) {
  std::vector<std::string> namesSeen;
  std::string builder;
  std::vector<Delegate<void(int)>> list;
  list.push_back(Delegate<void(int)>([&](int) { namesSeen.push_back(builder); }));
  list.push_back(Delegate<void(int)>([&](int) { namesSeen.push_back(builder); }));
  DelegateUtil::ProfileMulticastDelegate(list, builder, "group", 7);
  ASSERT_EQ(namesSeen.size(), 2u);
  EXPECT_EQ(namesSeen[0], DelegateUtil::Describe(list[0]));
  EXPECT_EQ(namesSeen[1], DelegateUtil::Describe(list[1]));
}

}  // namespace
}  // namespace vyk::library
