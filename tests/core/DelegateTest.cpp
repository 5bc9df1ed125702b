#include "core/Delegate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace vyk::library {
namespace {

struct Listener {
  int total = 0;
  void Add(int v) { total += v; }
  void Sub(int v) { total -= v; }
  int Peek(int v) const { return total + v; }
};

struct Base {
  virtual ~Base() = default;
  virtual int Id() { return 1; }
};
struct Derived : Base {
  int Id() override { return 2; }
};

int g_free_calls = 0;
void FreeA(int v) { g_free_calls += v; }
void FreeB(int v) { g_free_calls -= v; }

using IntAction = Delegate<void(int)>;

TEST(DelegateTest, MemberDelegatesOfSameObjectAndMethodAreEqual) {
  Listener a;
  Listener b;
  IntAction first = IntAction::From(&a, &Listener::Add);
  IntAction second = IntAction::From(&a, &Listener::Add);
  EXPECT_EQ(first, second);
  EXPECT_EQ(std::hash<IntAction>()(first), std::hash<IntAction>()(second));
  EXPECT_FALSE(first < second);
  EXPECT_FALSE(second < first);

  IntAction fixed = IntAction::From<&Listener::Add>(&a);
  EXPECT_EQ(first, fixed) << "the method bound at compile time is the same method";
  EXPECT_EQ(std::hash<IntAction>()(first), std::hash<IntAction>()(fixed));
  EXPECT_NE(fixed, IntAction::From<&Listener::Sub>(&a));
  fixed(0);

  EXPECT_NE(first, IntAction::From(&b, &Listener::Add)) << "other object";
  EXPECT_NE(first, IntAction::From(&a, &Listener::Sub)) << "other method";

  first(5);
  second(2);
  EXPECT_EQ(a.total, 7);
}

TEST(DelegateTest, OwningAndWeakMemberDelegatesShareIdentityWithRawOnes) {
  auto object = std::make_shared<Listener>();
  IntAction raw = IntAction::From(object.get(), &Listener::Add);
  IntAction owning = IntAction::From(object, &Listener::Add);
  IntAction weak = IntAction::FromWeak(object, &Listener::Add);
  EXPECT_EQ(raw, owning);
  EXPECT_EQ(raw, weak);
  EXPECT_EQ(std::hash<IntAction>()(raw), std::hash<IntAction>()(weak));
  EXPECT_EQ(owning.Target(), object.get());
}

TEST(DelegateTest, LambdasEqualOnlyTheirCopies) {
  int calls = 0;
  IntAction one = [&calls](int v) { calls += v; };
  IntAction two = [&calls](int v) { calls += v; };
  IntAction copy = one;
  EXPECT_NE(one, two) << "identical code, different delegates";
  EXPECT_EQ(one, copy);
  EXPECT_EQ(std::hash<IntAction>()(one), std::hash<IntAction>()(copy));
  IntAction moved = std::move(copy);
  EXPECT_EQ(one, moved);

  // Captureless lambdas are function objects too, not function pointers.
  IntAction a = [](int) {};
  IntAction b = [](int) {};
  EXPECT_NE(a, b);

  one(1);
  moved(2);
  EXPECT_EQ(calls, 3);
  EXPECT_NE(one.Target(), nullptr);
}

TEST(DelegateTest, FreeFunctionsCompareByPointer) {
  g_free_calls = 0;
  IntAction a = FreeA;
  IntAction a2 = &FreeA;
  IntAction b = FreeB;
  EXPECT_EQ(a, a2);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.Target(), nullptr);
  a(4);
  b(1);
  EXPECT_EQ(g_free_calls, 3);
}

TEST(DelegateTest, EmptyDelegate) {
  IntAction empty;
  IntAction null = nullptr;
  IntAction null_function = static_cast<void (*)(int)>(nullptr);
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_FALSE(static_cast<bool>(empty));
  EXPECT_EQ(empty, null);
  EXPECT_EQ(empty, null_function);
  EXPECT_FALSE(empty.IsAlive());
  EXPECT_THROW(empty(1), std::bad_function_call);
  Listener l;
  EXPECT_NE(empty, IntAction::From(&l, &Listener::Add));
}

TEST(DelegateTest, NullTargetIsRejected) {
  Listener* none = nullptr;
  EXPECT_THROW(IntAction::From(none, &Listener::Add), std::invalid_argument);
  std::shared_ptr<Listener> gone;
  EXPECT_THROW(IntAction::From(gone, &Listener::Add), std::invalid_argument);
}

TEST(DelegateTest, WeakDelegateDoesNotCallADestroyedObject) {
  auto object = std::make_shared<Listener>();
  IntAction weak = IntAction::FromWeak(object, &Listener::Add);
  auto peek = Delegate<int(int)>::FromWeak(object, &Listener::Peek);
  weak(3);
  EXPECT_EQ(object->total, 3);
  EXPECT_EQ(peek(1), 4);
  EXPECT_TRUE(weak.IsAlive());
  object.reset();
  EXPECT_FALSE(weak.IsAlive());
  EXPECT_NO_THROW(weak(3));
  EXPECT_EQ(peek(1), 0) << "a gone target gives the default result";
}

TEST(DelegateTest, OwningDelegateKeepsTargetAlive) {
  auto object = std::make_shared<Listener>();
  std::weak_ptr<Listener> watch = object;
  IntAction owning = IntAction::From(object, &Listener::Add);
  object.reset();
  ASSERT_FALSE(watch.expired());
  owning(2);
  EXPECT_EQ(watch.lock()->total, 2);
  owning = nullptr;
  EXPECT_TRUE(watch.expired());
}

TEST(DelegateTest, VirtualAndConstMethods) {
  Derived d;
  auto id = Delegate<int()>::From(static_cast<Base*>(&d), &Base::Id);
  EXPECT_EQ(id(), 2) << "dispatches virtually";
  EXPECT_EQ(id, Delegate<int()>::From(static_cast<Base*>(&d), &Base::Id));

  const Listener c{10};
  auto peek = Delegate<int(int)>::From(&c, &Listener::Peek);
  EXPECT_EQ(peek(5), 15);
  EXPECT_EQ(peek, Delegate<int(int)>::From(&c, &Listener::Peek));
}

TEST(DelegateTest, MoveOnlyCallablesAndReferenceArguments) {
  auto box = std::make_unique<int>(41);
  Delegate<int()> read = [box = std::move(box)] { return *box + 1; };
  Delegate<int()> copy = read;
  EXPECT_EQ(copy(), 42);

  Delegate<void(std::string&)> append = [](std::string& s) { s += "!"; };
  std::string text = "hi";
  append(text);
  EXPECT_EQ(text, "hi!");
}

TEST(DelegateTest, RemoveListenerWithAFreshlyMadeDelegate) {
  Listener a;
  Listener b;
  std::vector<IntAction> listeners{IntAction::From(&a, &Listener::Add), IntAction::From(&b, &Listener::Add),
                                   IntAction::From(&a, &Listener::Sub)};
  auto it = std::find(listeners.begin(), listeners.end(), IntAction::From(&a, &Listener::Add));
  ASSERT_NE(it, listeners.end());
  listeners.erase(it);
  for (auto& l : listeners) l(1);
  EXPECT_EQ(a.total, -1);
  EXPECT_EQ(b.total, 1);

  std::unordered_set<IntAction> set(listeners.begin(), listeners.end());
  EXPECT_EQ(set.count(IntAction::From(&b, &Listener::Add)), 1U);
  std::map<IntAction, int> map;
  map[IntAction::From(&a, &Listener::Sub)] = 1;
  map[IntAction::From(&a, &Listener::Sub)] = 2;
  EXPECT_EQ(map.size(), 1U);
}

TEST(DelegateTest, OrderIsAStrictWeakOrderConsistentWithEquality) {
  std::vector<Listener> objects(4);
  std::vector<IntAction> all;
  for (auto& o : objects) {
    all.push_back(IntAction::From(&o, &Listener::Add));
    all.push_back(IntAction::From(&o, &Listener::Sub));
  }
  all.push_back(FreeA);
  all.push_back(FreeB);
  all.push_back([](int) {});
  all.push_back(IntAction());
  for (const auto& x : all) {
    EXPECT_FALSE(x < x);
    for (const auto& y : all) {
      bool equivalent = !(x < y) && !(y < x);
      EXPECT_EQ(equivalent, x == y);
      if (x < y) {
        EXPECT_FALSE(y < x);
      }
      for (const auto& z : all) {
        if (x < y && y < z) {
          EXPECT_TRUE(x < z);
        }
      }
    }
  }
  std::set<IntAction> unique(all.begin(), all.end());
  EXPECT_EQ(unique.size(), all.size());
}

// Small function objects live inside the delegate; the cases below are the edges of that
// storage: what must stay shared, what cannot go inside, and calls that outlive their slot.
TEST(DelegateTest, StatefulCallablesStillShareOneObjectBetweenCopies) {
  // A mutable lambda can tell copies apart: its copies must keep sharing one state.
  Delegate<int()> counter = [n = 0]() mutable { return ++n; };
  Delegate<int()> copy = counter;
  EXPECT_EQ(counter(), 1);
  EXPECT_EQ(copy(), 2);
  EXPECT_EQ(counter.Target(), copy.Target());

  // A callable whose copy can throw is never copied by the delegate (shared, not copied).
  struct ThrowingCopy {
    int* calls;
    ThrowingCopy(int* pCalls) : calls(pCalls) {}
    ThrowingCopy(const ThrowingCopy& pOther) : calls(pOther.calls) {
      if (*calls > 0) throw std::runtime_error("copy");
    }
    void operator()(int v) const { *calls += v; }
  };
  int calls = 0;
  IntAction throwing = ThrowingCopy(&calls);
  throwing(1);
  IntAction shared = throwing;
  std::vector<IntAction> many(8, throwing);
  EXPECT_EQ(shared, throwing);
  EXPECT_EQ(many.back(), throwing);
  shared(2);
  EXPECT_EQ(calls, 3);
}

TEST(DelegateTest, OverAlignedAndLargeCallablesAreCalledOnAlignedObjects) {
  struct alignas(64) Wide {
    int* seen;
    void operator()(int v) const {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(this) % 64, 0U);
      *seen += v;
    }
  };
  int seen = 0;
  IntAction wide = Wide{&seen};
  IntAction wideCopy = wide;
  wideCopy(2);
  EXPECT_EQ(wide, wideCopy);

  std::array<int, 6> numbers{1, 2, 3, 4, 5, 6};
  IntAction large = [numbers, &seen](int v) { seen += numbers[5] * v; };
  IntAction largeCopy = large;
  EXPECT_EQ(large, largeCopy);
  largeCopy(1);
  EXPECT_EQ(seen, 8);
}

TEST(DelegateTest, InlineCallablesKeepIdentityAcrossCopiesMovesAndContainers) {
  int total = 0;
  IntAction one = [&total](int v) { total += v; };
  IntAction two = [&total](int v) { total += v; };
  std::vector<IntAction> list;
  for (int i = 0; i < 100; ++i) list.push_back(i % 2 == 0 ? one : two);  // grows: moves them
  EXPECT_EQ(list.front(), one);
  EXPECT_EQ(list.back(), two);
  EXPECT_NE(list.front(), list.back());
  EXPECT_EQ(std::hash<IntAction>()(list[98]), std::hash<IntAction>()(one));
  IntAction moved = std::move(list[0]);
  EXPECT_EQ(moved, one);
  IntAction assigned;
  assigned = two;
  EXPECT_EQ(assigned, two);
  assigned = one;
  EXPECT_EQ(assigned, one);
  for (const auto& d : list) d(1);
  EXPECT_EQ(total, 100);
}

TEST(DelegateTest, ACallOutlivesTheDelegateItWasMadeThrough) {
  // The call overwrites, then frees, the very slot it runs from; its captures stay readable.
  struct State {
    std::vector<IntAction> slots = std::vector<IntAction>(1);
    int total = 0;
    int factor = 7;
  } state;
  state.slots[0] = [s = &state](int v) {
    s->slots[0] = IntAction();
    s->slots.clear();
    s->slots.shrink_to_fit();
    s->total += v * s->factor;
  };
  IntAction copy = state.slots[0];
  ASSERT_NE(copy.Target(), state.slots[0].Target()) << "a small lambda is kept inside each copy";
  state.slots[0](1);
  EXPECT_EQ(state.total, 7);
  EXPECT_TRUE(state.slots.empty());
  int& total = state.total;

  // A callable that throws leaves its delegate as it was.
  IntAction failing = [&total](int v) {
    if (v < 0) throw std::runtime_error("negative");
    total += v;
  };
  EXPECT_THROW(failing(-1), std::runtime_error);
  failing(3);
  EXPECT_EQ(total, 10);
}

}  // namespace
}  // namespace vyk::library
