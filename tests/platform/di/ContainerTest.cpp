/*
 * Exercises a dependency container through its public calls: binding by contract and optional id,
 * resolving, injecting, announcing binds, handling cycles and disposing. The small service types
 * double as probes: static counters tell when a constructor ran, and Inject methods resolve what
 * they need from the container that is building them. Because those counters outlive a single
 * test, a fixture's SetUp or the test body resets the ones it compares. Later groups repeat the
 * pattern with types that throw, reach back into the container or log their own disposal.
 */
#include "platform/di/Container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log/Debug.h"

namespace vyk::di {
namespace {

// --- small service fixtures ---------------------------------------------------

class IFoo {
 public:
  virtual ~IFoo() = default;
  virtual int Value() const = 0;
};

struct Foo : IFoo {
  // Counts across all Foo objects, whichever of the two constructors made them. An implicit copy
  // would not be counted.
  static inline int constructed = 0;
  Foo() { ++constructed; }
  explicit Foo(int pValue) : value(pValue) { ++constructed; }
  int Value() const override { return value; }
  int value = 1;
};

class IBar {
 public:
  virtual ~IBar() = default;
};

// Needs IFoo through its injection step.
struct Bar : IBar {
  // The count goes up before the resolve, so it also records an attempt that fails. Resolve throws
  // when IFoo is unbound, and the exception leaves through whichever container call started the
  // injection.
  void Inject(Container& pContainer) {
    ++injections;
    foo = pContainer.Resolve<IFoo>();
  }
  std::shared_ptr<IFoo> foo;
  int injections = 0;
};

class ContainerTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so container_ starts empty, but the static
  // counter would carry over from the test before.
  void SetUp() override { Foo::constructed = 0; }
  Container container_;
};

// --- bind / resolve -------------------------------------------------------------

TEST_F(ContainerTest, BindAndResolveByTypeAndById) {
  auto plain = std::make_shared<Foo>(1);
  auto server = std::make_shared<Foo>(2);
  container_.BindInstance<IFoo>(plain);
  // The id is part of the key, so this second IFoo binding stands beside the one without an id
  // instead of clashing with it.
  container_.BindInstance<IFoo>(server, "Server");

  EXPECT_EQ(container_.Resolve<IFoo>(), plain);
  EXPECT_EQ(container_.Resolve<IFoo>("Server"), server);
  // An unknown id does not fall back to the binding without an id: the result is null although
  // plain is bound.
  EXPECT_EQ(container_.TryResolve<IFoo>("Other"), nullptr);
  EXPECT_TRUE(container_.HasBinding<IFoo>());
  EXPECT_TRUE(container_.HasBinding<IFoo>("Server"));
  EXPECT_FALSE(container_.HasBinding<IFoo>("Other"));
  // By type object.
  EXPECT_EQ(std::static_pointer_cast<IFoo>(container_.TryResolve(TypeId::Of<IFoo>(), "Server")), server);
}

TEST_F(ContainerTest, UnboundResolvesToNullOrThrowsFromResolve) {
  EXPECT_EQ(container_.TryResolve<IFoo>(), nullptr);
  EXPECT_EQ(container_.TryResolve(TypeId::Of<IFoo>()), nullptr);
  EXPECT_FALSE(container_.HasBinding<IFoo>());
  // The same missing key that gives null from TryResolve is an exception here, so callers pick the
  // call by whether absence is acceptable.
  EXPECT_THROW(container_.Resolve<IFoo>(), ResolveException);
}

TEST_F(ContainerTest, KeysAreExactTypes) {
  container_.BindInstance<IFoo>(std::make_shared<Foo>());
  EXPECT_EQ(container_.TryResolve<Foo>(), nullptr);  // the class is not the contract
  // With one type argument the class is its own contract. That key is still free, because binding
  // a Foo object as IFoo registered only IFoo.
  container_.BindSingle<Foo>();
  EXPECT_NE(container_.TryResolve<Foo>(), container_.TryResolve<IFoo>());
  EXPECT_EQ(container_.TryResolve<const IFoo>(), container_.TryResolve<IFoo>());  // cv does not count
}

TEST_F(ContainerTest, SingleBindingIsCreatedOnceOnFirstResolve) {
  container_.BindSingle<IFoo, Foo>();
  // Binding has run no constructor yet. The counter goes to 1 at the first Resolve, and the
  // TryResolve after it gets the stored object.
  EXPECT_EQ(Foo::constructed, 0);
  auto first = container_.Resolve<IFoo>();
  auto second = container_.TryResolve<IFoo>();
  EXPECT_EQ(Foo::constructed, 1);
  EXPECT_EQ(first, second);
}

TEST_F(ContainerTest, NonLazyBindingIsCreatedAndInjectedAtOnce) {
  // IFoo has to be bound first, since Bar's injection resolves it inside the bind call below. The
  // value 7 differs from Foo's default of 1, so it proves that this very instance arrived.
  container_.BindInstance<IFoo>(std::make_shared<Foo>(7));
  auto bar = container_.BindSingleNonLazy<IBar, Bar>();
  // The bind returns the contract type; the cast down holds because Bar is the class bound to it.
  auto* concrete = static_cast<Bar*>(bar.get());
  EXPECT_EQ(concrete->injections, 1);
  ASSERT_NE(concrete->foo, nullptr);
  EXPECT_EQ(concrete->foo->Value(), 7);
  EXPECT_EQ(container_.Resolve<IBar>(), bar);
  // Resolving handed out the stored object without injecting it a second time.
  EXPECT_EQ(concrete->injections, 1);
}

TEST_F(ContainerTest, DoubleBindOfTheSameContractAndIdIsAnErrorAndChangesNothing) {
  auto kept = std::make_shared<Foo>(1);
  container_.BindInstance<IFoo>(kept);
  EXPECT_THROW(container_.BindInstance<IFoo>(std::make_shared<Foo>(2)), BindingException);
  // The extra parentheses keep the comma between the template arguments from being read as a
  // separator of macro arguments.
  EXPECT_THROW((container_.BindSingle<IFoo, Foo>()), BindingException);
  EXPECT_THROW((container_.BindSingleNonLazy<IFoo, Foo>()), BindingException);
  // Three rejected binds, one of each kind, have left the first instance in place.
  EXPECT_EQ(container_.Resolve<IFoo>(), kept);
  container_.BindSingle<IFoo, Foo>("another id is another binding");
  EXPECT_THROW(container_.BindInstance<IFoo>(std::shared_ptr<Foo>()), BindingException);
}

// --- creation and injection ---------------------------------------------------

TEST_F(ContainerTest, InstantiateInjectsAndDoesNotBind) {
  container_.BindInstance<IFoo>(std::make_shared<Foo>(3));
  auto bar = container_.Instantiate<Bar>();
  EXPECT_EQ(bar->injections, 1);
  EXPECT_EQ(bar->foo->Value(), 3);
  // The new object belongs to the caller alone: it is registered neither under its class nor under
  // its interface.
  EXPECT_FALSE(container_.HasBinding<Bar>());
  EXPECT_FALSE(container_.HasBinding<IBar>());

  auto withArgs = container_.Instantiate<Foo>(42);  // no injection step: made as it is
  EXPECT_EQ(withArgs->Value(), 42);
}

TEST_F(ContainerTest, InjectIntoAnExistingObject) {
  auto foo = std::make_shared<Foo>(5);
  container_.BindInstance<IFoo>(foo);
  Bar byHand;
  // Injection works on a plain reference, so the object may live on the stack and the container
  // does not own it.
  container_.Inject(byHand);
  EXPECT_EQ(byHand.injections, 1);
  EXPECT_EQ(byHand.foo, foo);
  Foo plain;
  container_.Inject(plain);  // nothing to inject: allowed, nothing happens
}

TEST_F(ContainerTest, InjectionFailurePropagatesFromInstantiate) {
  // Bar resolves IFoo in its Inject, and the exception from there reaches the caller with its type
  // unchanged.
  EXPECT_THROW(container_.Instantiate<Bar>(), ResolveException);  // IFoo unbound
}

struct Throwing : IFoo {
  // Only the first construction after a reset to 0 throws. Value returns this count, so a result
  // of 2 tells that the object came from the second attempt.
  static inline int attempts = 0;
  Throwing() {
    if (++attempts == 1) throw std::runtime_error("first construction fails");
  }
  int Value() const override { return attempts; }
};

TEST_F(ContainerTest, FailedLazyCreationLeavesNothingAndIsRetried) {
  Throwing::attempts = 0;
  container_.BindSingle<IFoo, Throwing>();
  // TryResolve gives null for an unbound key only; a constructor that fails is still reported by
  // its own exception.
  EXPECT_THROW(container_.TryResolve<IFoo>(), std::runtime_error);
  // The binding survived the failure, so this call runs the constructor again: attempts goes from
  // 1 to 2 and an object is made.
  auto made = container_.Resolve<IFoo>();
  EXPECT_EQ(made->Value(), 2);
}

TEST_F(ContainerTest, FailedNonLazyCreationRemovesTheBindingWithoutEvent) {
  Throwing::attempts = 0;
  int events = 0;
  // The returned subscription must be kept in a variable, because the listener is removed when it
  // is destroyed.
  auto sub = container_.SubscribeBind([&](const BindInfo&) { ++events; });
  // Creation happens inside the bind call, before the event. When it throws, the key is released
  // and no listener hears of it, whereas a lazy binding stays registered after a failed creation.
  EXPECT_THROW((container_.BindSingleNonLazy<IFoo, Throwing>()), std::runtime_error);
  EXPECT_FALSE(container_.HasBinding<IFoo>());
  EXPECT_EQ(events, 0);
  (void)container_.BindSingleNonLazy<IFoo, Throwing>();  // the key is free again
  EXPECT_EQ(events, 1);
}

// --- bind event -------------------------------------------------------------------

TEST_F(ContainerTest, BindEventFollowsEachBindingInOrderWithContractAndId) {
  // A snapshot taken inside the listener. The values have to be captured at that moment, since the
  // counter moves on with later binds; the id is copied into a string of its own.
  struct Seen {
    TypeId contract;
    std::string id;
    int constructedAtEvent;
    bool resolvable;
  };
  std::vector<Seen> seen;
  auto sub = container_.SubscribeBind([&](const BindInfo& info) {
    seen.push_back({info.contract, std::string(info.id), Foo::constructed,
                    container_.HasBinding(info.contract, info.id)});
  });
  // The id leaves the plain IFoo key free for the third bind. Foo::constructed reads 1 at the
  // first event (made by the test itself), still 1 at the lazy bind, and 2 at the last one, whose
  // object exists before its event.
  container_.BindInstance<IFoo>(std::make_shared<Foo>(), "given");
  container_.BindSingle<Foo>();                // lazy: not created for the event
  container_.BindSingleNonLazy<IFoo, Foo>();   // created before its event
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].contract, TypeId::Of<IFoo>());
  EXPECT_EQ(seen[0].id, "given");
  EXPECT_EQ(seen[0].constructedAtEvent, 1);
  EXPECT_EQ(seen[1].contract, TypeId::Of<Foo>());
  EXPECT_EQ(seen[1].id, "");
  EXPECT_EQ(seen[1].constructedAtEvent, 1);
  EXPECT_EQ(seen[2].contract, TypeId::Of<IFoo>());
  EXPECT_EQ(seen[2].id, "");
  EXPECT_EQ(seen[2].constructedAtEvent, 2);
  // Each listener call already found the key registered, so a listener may rely on the binding it
  // is told about.
  for (const auto& s : seen) EXPECT_TRUE(s.resolvable);
}

TEST_F(ContainerTest, BindInsideAListenerDeliversTheNestedEventFirst) {
  std::vector<std::string> order;
  auto first = container_.SubscribeBind([&](const BindInfo& info) {
    order.push_back("1:" + std::string(info.id));
    // The check on the id stops the recursion: the nested bind calls this listener again with
    // "inner", which binds nothing more.
    if (info.id == "outer") container_.BindSingle<IFoo, Foo>("inner");
  });
  auto second = container_.SubscribeBind([&](const BindInfo& info) { order.push_back("2:" + std::string(info.id)); });
  container_.BindSingle<IFoo, Foo>("outer");
  // The nested bind runs to its end inside listener 1, so both listeners hear "inner" before
  // listener 2 gets "outer". A listener can therefore see events in another order than the binds
  // were started.
  EXPECT_EQ(order, (std::vector<std::string>{"1:outer", "1:inner", "2:inner", "2:outer"}));
}

TEST_F(ContainerTest, UnsubscribedListenersAreNotCalled) {
  std::vector<int> calls;
  // Declared ahead of the first listener so that its lambda can capture it by reference; it is
  // empty until assigned below.
  Container::BindSubscription second;
  auto first = container_.SubscribeBind([&](const BindInfo&) {
    calls.push_back(1);
    second.Reset();  // removed during delivery: not called in this delivery
  });
  second = container_.SubscribeBind([&](const BindInfo&) { calls.push_back(2); });
  {
    auto scoped = container_.SubscribeBind([&](const BindInfo&) { calls.push_back(3); });
  }
  container_.BindSingle<IFoo, Foo>();
  // Listener 3 went with its scope, and listener 1 removed listener 2 before its turn came, so one
  // call remains.
  EXPECT_EQ(calls, (std::vector<int>{1}));
  EXPECT_TRUE(first.IsActive());
  EXPECT_FALSE(second.IsActive());
}

TEST(ContainerLifetimeTest, SubscriptionMayOutliveTheContainer) {
  // Lives outside the inner block, so it is destroyed after the container it was subscribed to.
  Container::BindSubscription sub;
  {
    Container container;
    sub = container.SubscribeBind([](const BindInfo&) {});
    EXPECT_TRUE(sub.IsActive());
  }
  EXPECT_FALSE(sub.IsActive());
  // Resetting a handle whose container is gone has to be a harmless no-op; it must not reach for
  // the destroyed container.
  sub.Reset();
}

// --- circular dependencies -----------------------------------------------------------

class IA {
 public:
  virtual ~IA() = default;
};
class IB {
 public:
  virtual ~IB() = default;
};

struct A : IA {
  static inline int constructed = 0;
  A() { ++constructed; }
  void Inject(Container& pContainer) {
    b = pContainer.TryResolve<IB>();
    // Set last, so it stays false while IB is being resolved, which includes the whole injection
    // of B.
    injectedDone = true;
  }
  std::shared_ptr<IB> b;
  bool injectedDone = false;
};

// The back reference of a cycle is weak, so the pair does not keep itself alive.
struct B : IB {
  void Inject(Container& pContainer) {
    auto got = pContainer.TryResolve<IA>();
    // Records the state of A at the moment B receives it. The null test comes first because
    // TryResolve may find nothing.
    aWasFullyInjected = got && static_cast<A*>(got.get())->injectedDone;
    a = got;
  }
  std::weak_ptr<IA> a;
  bool aWasFullyInjected = false;
};

struct ContainerCycleTest : ::testing::Test {
  void SetUp() override {
    A::constructed = 0;
    // Both bindings are lazy, so SetUp creates nothing and the cycle closes only when a test
    // resolves one of them.
    container.BindSingle<IA, A>();
    container.BindSingle<IB, B>();
  }
  Container container;
};

TEST_F(ContainerCycleTest, CheckOnMakesTheCycleAClearErrorAndCreatesNothing) {
  ASSERT_TRUE(container.IsCircularDependencyCheckEnabled());
  try {
    // Resolving IA builds A, whose injection asks for IB; B's injection asks for IA again while
    // that is still being made, and there the check throws.
    container.Resolve<IA>();
    FAIL() << "no exception";
  } catch (const CircularDependencyException& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(" -> "), std::string::npos) << what;
    EXPECT_NE(what.find("IA"), std::string::npos) << what;
    EXPECT_NE(what.find("IB"), std::string::npos) << what;
  }
  // Entering the cycle from the other end fails as well, and TryResolve does not turn the error
  // into null.
  EXPECT_THROW(container.TryResolve<IB>(), CircularDependencyException);
  // Nothing half-made is kept: switching the check off, the next resolve builds afresh.
  container.SetCircularDependencyCheck(false);
  auto a = container.Resolve<IA>();
  EXPECT_NE(a, nullptr);
}

TEST_F(ContainerCycleTest, CheckOffHandsOutThePartlyInjectedInstance) {
  container.SetCircularDependencyCheck(false);
  // A is constructed and can be handed out before its injection runs. Its Inject resolves IB, B's
  // Inject gets the same unfinished A, B completes, and only then does A set injectedDone.
  auto a = container.Resolve<IA>();
  auto* concreteA = static_cast<A*>(a.get());
  ASSERT_NE(concreteA->b, nullptr);
  auto* concreteB = static_cast<B*>(concreteA->b.get());
  EXPECT_EQ(concreteB->a.lock(), a);            // B got the same A ...
  EXPECT_FALSE(concreteB->aWasFullyInjected);   // ... before A's injection had finished
  EXPECT_TRUE(concreteA->injectedDone);
  // The inner request for IA reused the object in progress; a second construction would make this
  // 2.
  EXPECT_EQ(A::constructed, 1);
  EXPECT_EQ(container.Resolve<IB>(), concreteA->b);
}

struct SelfNeeding : IFoo {
  void Inject(Container& pContainer) { self = pContainer.TryResolve<IFoo>(); }
  int Value() const override { return 0; }
  // Weak, because a shared pointer to itself would keep the object alive for good.
  std::weak_ptr<IFoo> self;
};

TEST_F(ContainerTest, SelfDependencyIsACycleToo) {
  container_.BindSingle<IFoo, SelfNeeding>();
  EXPECT_THROW(container_.Resolve<IFoo>(), CircularDependencyException);
  container_.SetCircularDependencyCheck(false);
  auto made = container_.Resolve<IFoo>();
  EXPECT_EQ(static_cast<SelfNeeding*>(made.get())->self.lock(), made);
}

// A constructor that reaches back through a static accessor, as scene code may.
Container* gAccessor = nullptr;
// gAccessor must point to a live container before one of these is built. The findings are static,
// so they can be read without casting the resolved object.
struct ReachesBackInConstructor : IFoo {
  static inline std::shared_ptr<IFoo> seenTry;
  static inline bool resolveThrew = false;
  ReachesBackInConstructor() {
    // No finished object exists while the constructor runs, so there is nothing to hand out even
    // with the check off: TryResolve gives null and Resolve throws. Catching that exception lets
    // the construction complete.
    seenTry = gAccessor->TryResolve<IFoo>();
    try {
      gAccessor->Resolve<IFoo>();
    } catch (const CircularDependencyException&) {
      resolveThrew = true;
    }
  }
  int Value() const override { return 9; }
};

TEST_F(ContainerTest, CheckOffCycleFromAConstructorSeesNull) {
  gAccessor = &container_;
  container_.SetCircularDependencyCheck(false);
  container_.BindSingle<IFoo, ReachesBackInConstructor>();
  auto made = container_.Resolve<IFoo>();
  EXPECT_EQ(made->Value(), 9);
  EXPECT_EQ(ReachesBackInConstructor::seenTry, nullptr);
  EXPECT_TRUE(ReachesBackInConstructor::resolveThrew);
  // container_ ends with the fixture, so the global pointer would dangle if it were left set.
  gAccessor = nullptr;
}

// --- disposal ----------------------------------------------------------------------

struct Recorder : IDisposable, IFoo {
  // The log is borrowed, so it has to outlive each container that may dispose the recorder; the
  // tests declare it before the container.
  Recorder(std::vector<std::string>* pLog, std::string pName, bool pThrows = false)
      : log(pLog), name(std::move(pName)), throws(pThrows) {}
  void Dispose() override {
    // Logged before the throw, so a failing disposal still shows that it was tried.
    log->push_back(name);
    if (throws) throw std::runtime_error(name + " failed");
  }
  int Value() const override { return 0; }
  std::vector<std::string>* log;
  std::string name;
  bool throws;
};

class ILazyDisposable {
 public:
  virtual ~ILazyDisposable() = default;
};
// The contract it is bound under does not derive from IDisposable, so the container has to find
// that interface through the bound class.
struct LazyDisposable : ILazyDisposable, IDisposable {
  static inline int constructed = 0;
  static inline int disposed = 0;
  LazyDisposable() { ++constructed; }
  void Dispose() override { ++disposed; }
};

TEST(ContainerDisposalTest, DisposesOnlyRegisteredDisposablesInRegistrationOrder) {
  std::vector<std::string> log;
  LazyDisposable::constructed = LazyDisposable::disposed = 0;
  {
    // The inner block makes the destructor do the disposing, while the log and the counters stay
    // readable afterwards.
    Container container;
    container.BindInstance<IFoo>(std::make_shared<Recorder>(&log, "first bound"), "1");
    container.BindInstance<IFoo>(std::make_shared<Recorder>(&log, "second bound"), "2");
    container.BindInstance<IFoo>(std::make_shared<Recorder>(&log, "never registered"), "3");
    container.BindSingle<ILazyDisposable, LazyDisposable>();
    container.BindSingle<IFoo, Foo>();
    int events = 0;
    auto sub = container.SubscribeBind([&](const BindInfo&) { ++events; });
    container.BindDisposable<IFoo>("2");
    container.BindDisposable<ILazyDisposable>();  // never resolved
    container.BindDisposable<IFoo>("1");
    // Refused at registration, although no Foo has been created under this lazy binding.
    EXPECT_THROW(container.BindDisposable<IFoo>(), BindingException);   // Foo is no IDisposable
    EXPECT_THROW(container.BindDisposable<IFoo>("1"), BindingException);  // registered already
    EXPECT_THROW(container.BindDisposable<IBar>(), BindingException);   // unbound
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(events, 0);  // a disposal registration is not a new binding
  }  // teardown
  // Registration went 2, lazy, 1, and the log follows that order and not the order of binding. The
  // third recorder was never registered, so it is destroyed without a Dispose.
  EXPECT_EQ(log, (std::vector<std::string>{"second bound", "first bound"}));
  EXPECT_EQ(LazyDisposable::constructed, 0);  // not created just to be disposed
  EXPECT_EQ(LazyDisposable::disposed, 0);
}

TEST(ContainerDisposalTest, LazyDisposableCreatedLaterIsDisposed) {
  LazyDisposable::constructed = LazyDisposable::disposed = 0;
  Container container;
  container.BindSingle<ILazyDisposable, LazyDisposable>();
  // Registering comes before the object exists; the Resolve below creates it, and from then on
  // disposal includes it.
  container.BindDisposable<ILazyDisposable>();
  container.Resolve<ILazyDisposable>();
  container.Dispose();
  EXPECT_EQ(LazyDisposable::disposed, 1);
  container.Dispose();  // once only
  EXPECT_EQ(LazyDisposable::disposed, 1);
  EXPECT_TRUE(container.IsDisposed());
}

TEST(ContainerDisposalTest, ObjectUnderTwoContractsIsDisposedOnce) {
  std::vector<std::string> log;
  auto shared = std::make_shared<Recorder>(&log, "shared");
  Container container;
  container.BindInstance<IFoo>(shared);
  container.BindInstance<IDisposable>(shared);
  container.BindDisposable<IFoo>();
  // Both registrations are accepted since their keys differ, yet they lead to one object, which
  // must be disposed a single time.
  container.BindDisposable<IDisposable>();
  container.Dispose();
  EXPECT_EQ(log, (std::vector<std::string>{"shared"}));
}

TEST(ContainerDisposalTest, AThrowingDisposeIsLoggedTheRestStillRunAndTheFirstIsRethrown) {
  std::vector<std::string> log;
  std::vector<std::string> errors;
  // Collects only the text of error entries. The lambda refers to a local vector, so the old sink
  // has to be put back before the test returns.
  auto oldSink = Debug::SetSink([&](LogLevel l, std::string_view, std::string_view t) {
    if (l == LogLevel::Error) errors.emplace_back(t);
  });
  Container container;
  container.BindInstance<IFoo>(std::make_shared<Recorder>(&log, "a", true), "a");
  container.BindInstance<IFoo>(std::make_shared<Recorder>(&log, "b", true), "b");
  container.BindInstance<IFoo>(std::make_shared<Recorder>(&log, "c"), "c");
  for (const char* id : {"a", "b", "c"}) container.BindDisposable<IFoo>(id);
  try {
    container.Dispose();
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    // All three disposals run first; then the exception of the earliest failure, "a", is thrown
    // again. The one from "b" shows up only in the log.
    EXPECT_STREQ(e.what(), "a failed");
  }
  Debug::SetSink(oldSink);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("a failed"), std::string::npos);
}

TEST(ContainerDisposalTest, DisposedContainerTakesNoBindingsAndCreatesNothingNew) {
  Container container;
  auto kept = std::make_shared<Foo>();
  container.BindInstance<IFoo>(kept);
  container.BindSingle<IBar, Bar>();
  container.Dispose();
  // Disposal ends creation and binding, not lookup: an instance that already exists can still be
  // resolved. Bar was never created, so asking for it throws, even through TryResolve.
  EXPECT_EQ(container.Resolve<IFoo>(), kept);
  EXPECT_THROW(container.TryResolve<IBar>(), DiException);
  EXPECT_THROW(container.BindSingle<Foo>(), DiException);
}

TEST(TypeIdTest, IdentityIsPerTypeAndTheNameIsReadable) {
  EXPECT_EQ(TypeId::Of<IFoo>(), TypeId::Of<IFoo>());
  EXPECT_NE(TypeId::Of<IFoo>(), TypeId::Of<Foo>());
  EXPECT_EQ(TypeId::Of<const IFoo>(), TypeId::Of<IFoo>());
  // Searched for as a part of the name, since the text may also carry the namespace.
  EXPECT_NE(TypeId::Of<IFoo>().DebugName().find("IFoo"), std::string_view::npos);
}

}  // namespace
}  // namespace vyk::di
