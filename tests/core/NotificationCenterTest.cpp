/*
 * Drives NotificationCenter from gtest cases whose listeners append short marks to a string, so
 * one comparison checks who was called, in which order and how often. Notifications raised on the
 * main thread are delivered inside the Notify call, while those raised on a worker stay queued
 * until the test runs heartbeat.Beat(). Typed notifications are also mirrored into variables of a
 * static ScriptableVariableDatabase, which a test installs itself and the fixture clears
 * afterwards. The last cases build their own centres to check the record position remembered by
 * key objects and the lock between threads.
 */
#include "core/NotificationCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/Point2D.h"
#include "tests/core/ManualHeartbeat.h"

namespace vyk::library {
namespace {

using testing::ManualHeartbeat;

// A listener that writes its name into a shared log each time it is called.
struct Named {
  std::string name;
  std::string* log;
  void On() { *log += name; }
  void OnInt(int32_t pValue) { *log += name + std::to_string(pValue); }
};

// Gives each test a centre on a hand-driven heartbeat. Listeners made by Plain and Int write to
// one log, and Take reads it and empties it, so each expectation covers only what happened since
// the previous Take.
class NotificationCenterTest : public ::testing::Test {
 protected:
  // Some tests call this again halfway to get a centre without listeners. Only the centre is
  // replaced: the heartbeat, the named listeners, the log and the keys stay as they were.
  void SetUp() override { center = std::make_shared<NotificationCenter>(&heartbeat); }
  // Several tests have already disposed the centre when this runs, so Dispose has to accept a
  // second call. The database instance is static and would otherwise carry one test's variables
  // into the next.
  void TearDown() override {
    center->Dispose();
    ScriptableVariableDatabase::SetInstance(nullptr);
  }

  // Returns the same object for the same name. Removal depends on this: a delegate built later for
  // "A" must refer to the object that the registered one refers to.
  Named& Listener(const std::string& pName) {
    auto& slot = listeners[pName];
    if (!slot) slot = std::make_unique<Named>(Named{pName, &log});
    return *slot;
  }
  // Builds a new delegate on each call. Two delegates for one name still match, because they hold
  // the same object and the same method, so RemoveListener(KEY, Plain("A")) finds an earlier
  // registration.
  NotifyDelegate<> Plain(const std::string& pName) { return NotifyDelegate<>::From(&Listener(pName), &Named::On); }
  NotifyDelegate<int32_t> Int(const std::string& pName) {
    return NotifyDelegate<int32_t>::From(&Listener(pName), &Named::OnInt);
  }
  std::string Take() {
    std::string taken = log;
    log.clear();
    return taken;
  }

  // Declared before the centre, which holds a pointer to it. Members are destroyed in reverse
  // order, so the heartbeat outlives the fixture's hold on the centre.
  ManualHeartbeat heartbeat;
  std::shared_ptr<NotificationCenter> center;
  // Delegates point at these objects, so an entry must stay in place until the centre has stopped
  // calling it.
  std::map<std::string, std::unique_ptr<Named>> listeners;
  std::string log;
  // The two keys lead to different records: the typed one has the internal value
  // "VYK.Tests.INT_KEY<System.Int32>", the plain one just its name.
  const NotificationKey<> KEY = "VYK.Tests.KEY";
  const NotificationKey<int32_t> INT_KEY = "VYK.Tests.INT_KEY";
};

// Slot order: registration order, a registration after removals takes the latest freed slot.
// Ops: "+X" permanent, "1X" single-shot, "-X" remove, "!" notify (one expected log each).
TEST_F(NotificationCenterTest, CallOrderFollowsSlots) {
  struct Case {
    std::string ops;
    std::vector<std::string> expected;
  };
  // In "+A +B +C -A -C +D +E !" the listeners A, B, C hold slots 0, 1, 2. Removing A and then C
  // frees 0 and then 2, so D takes 2 and E takes 0, which gives "EBD". A single-shot listener
  // frees its slot when it is called: in "1A +B ! +C !" C takes slot 0 and the second log is "CB".
  // With "+A +A", each "-A" takes away one registration only.
  const std::vector<Case> cases = {
      {"+A +B +C ! !", {"ABC", "ABC"}},
      {"+A +B +C -B +D !", {"ADC"}},
      {"+A +B +C -A -C +D +E !", {"EBD"}},
      {"+A +A ! -A ! -A !", {"AA", "A", ""}},
      {"1A +B ! !", {"AB", "B"}},
      {"1A -A !", {""}},
      {"+A -B -B !", {"A"}},
      {"1A +B ! +C !", {"AB", "CB"}},
      {"1A 1A +B ! !", {"AAB", "B"}},
  };
  for (const auto& c : cases) {
    // Slots freed by one case would change the order in the next, so each case starts with a new
    // centre.
    SetUp();
    log.clear();
    std::vector<std::string> got;
    std::istringstream ops(c.ops);
    std::string op;
    while (ops >> op) {
      if (op == "!") {
        center->Notify(KEY);
        got.push_back(Take());
      } else if (op[0] == '+') {
        center->AddListener(KEY, Plain(op.substr(1)));
      } else if (op[0] == '1') {
        center->AddSingleListener(KEY, Plain(op.substr(1)));
      } else {
        center->RemoveListener(KEY, Plain(op.substr(1)));
      }
    }
    // Holds one entry for each "!" in the case, and an empty string where nobody was called.
    EXPECT_EQ(got, c.expected) << c.ops;
    center->Dispose();
  }
}

TEST_F(NotificationCenterTest, RemovingFromAKeyWithoutRecordMakesNoRecord) {
  center->RemoveListener(KEY, Plain("A"));
  EXPECT_EQ(center->GetAllListeners(), "");
  // Raising a key that nobody listens to is allowed and simply calls no one.
  center->Notify(KEY);
  EXPECT_EQ(Take(), "");
}

TEST_F(NotificationCenterTest, ChangesDuringDelivery) {
  // A listener that adds another: the new one hears the next notification only.
  center->AddListener(KEY, NotifyDelegate<>([&] {
                        // Adds one more N on every call. The first delivery logs "a" and registers
                        // N; the second logs "aN" and registers another N, which that delivery
                        // does not call.
                        log += "a";
                        center->AddListener(KEY, Plain("N"));
                      }));
  center->Notify(KEY);
  EXPECT_EQ(Take(), "a");
  center->Notify(KEY);
  EXPECT_EQ(Take(), "aN");  // and a second N registered for next time
  // Drops the listener that keeps adding N, so the second half starts with an empty centre.
  SetUp();

  // A listener that removes a later one: the later one is not called again, not even in the
  // running delivery.
  center->AddListener(KEY, NotifyDelegate<>([&] {
                        log += "r";
                        // Runs in the second notification too, when B is already gone. Removing an
                        // absent listener has no effect.
                        center->RemoveListener(KEY, Plain("B"));
                      }));
  center->AddListener(KEY, Plain("B"));
  center->Notify(KEY);
  EXPECT_EQ(Take(), "r");
  center->Notify(KEY);
  EXPECT_EQ(Take(), "r");
}

TEST_F(NotificationCenterTest, ListenerRemovingItselfIsNotCalledAgain) {
  // Declared before the lambda, which captures it by reference. When the listener runs, self
  // already holds the registered delegate, and that is the one a removal has to match.
  NotifyDelegate<> self;
  self = NotifyDelegate<>([&] {
    log += "s";
    center->RemoveListener(KEY, self);
  });
  center->AddListener(KEY, self);
  center->AddListener(KEY, Plain("B"));
  center->Notify(KEY);
  center->Notify(KEY);
  // The first notification logs "sB" and the second only "B", so removing the running listener
  // does not make the delivery skip the one after it.
  EXPECT_EQ(Take(), "sBB");
}

TEST_F(NotificationCenterTest, NestedRaiseOfTheDeliveredKeyIsDroppedButMirrored) {
  // Named like the key without its type list, which is how the mirroring finds it.
  auto variable = std::make_shared<IntScriptableVariable>("VYK.Tests.INT_KEY");
  auto database = std::make_shared<ScriptableVariableDatabase>();
  database->variables.push_back(variable);
  ScriptableVariableDatabase::SetInstance(database);
  std::vector<int32_t> seen;
  variable->RegisterVariableChangeListener(IntScriptableVariable::ValueListener([&](const int32_t& v) { seen.push_back(v); }));

  center->AddListener(INT_KEY, NotifyDelegate<int32_t>([&](int32_t v) {
                        log += "L" + std::to_string(v);
                        // Raised while INT_KEY is still being delivered. The listener is not
                        // called with 2, so "L2" never appears, but the variable is set to 2
                        // before this call returns.
                        if (v == 1) center->Notify(INT_KEY, 2);
                      }));
  center->Notify(INT_KEY, 1);
  EXPECT_EQ(Take(), "L1");
  // The inner values reach the variable first; the outer values after the outer delivery.
  EXPECT_EQ(seen, (std::vector<int32_t>{2, 1}));
  // The outer value is written last and therefore stays, although 2 was raised later than 1.
  EXPECT_EQ(variable->Value(), 1);
}

TEST_F(NotificationCenterTest, RaiseOfAnotherKeyIsDeliveredInsideAndTheLoopBackIsDropped) {
  const NotificationKey<> B = "VYK.Tests.B";
  center->AddListener(KEY, NotifyDelegate<>([&] {
                        log += "A";
                        center->Notify(B);
                      }));
  center->AddListener(B, NotifyDelegate<>([&] {
                        log += "B";
                        // KEY is still in delivery here, two calls further up. Dropping this raise
                        // is what stops the two listeners from calling each other without end.
                        center->Notify(KEY);
                      }));
  center->Notify(KEY);
  EXPECT_EQ(Take(), "AB");
}

TEST_F(NotificationCenterTest, ThrowingListenerEndsDeliveryAndReachesTheRaiser) {
  bool throwNow = true;
  center->AddListener(KEY, Plain("A"));
  // Sits between A and C to show both effects of the throw: A has been called, C is not reached,
  // and this registration is used up although its call failed.
  center->AddSingleListener(KEY, NotifyDelegate<>([&] {
                              log += "T";
                              if (throwNow) throw std::runtime_error("listener failed");
                            }));
  center->AddListener(KEY, Plain("C"));

  EXPECT_THROW(center->Notify(KEY), std::runtime_error);
  EXPECT_EQ(Take(), "AT");
  throwNow = false;
  // The next notification reaches everyone; the single-shot listener was used up by its call.
  center->Notify(KEY);
  EXPECT_EQ(Take(), "AC");
}

TEST_F(NotificationCenterTest, ListenerOfOtherTypesIsSkippedAndStaysRegistered) {
  // A plain key spelled like the typed key's internal value names the same record.
  const NotificationKey<> spelled = INT_KEY.InternalValue();
  // Single-shot on purpose. The int notification passes over P without calling it, and that must
  // not use it up: the first plain notification still logs "P" and the second logs nothing.
  center->AddSingleListener(spelled, Plain("P"));
  center->AddListener(INT_KEY, Int("I"));
  center->Notify(INT_KEY, 7);
  EXPECT_EQ(Take(), "I7");
  center->Notify(spelled);
  EXPECT_EQ(Take(), "P");
  center->Notify(spelled);
  EXPECT_EQ(Take(), "");
}

TEST_F(NotificationCenterTest, TypedNotificationWithoutListenerStillSetsVariables) {
  auto variable = std::make_shared<IntScriptableVariable>("own-name");
  auto parameters = std::make_shared<NotificationCenterParametersScriptableVariable>("params");
  auto database = std::make_shared<ScriptableVariableDatabase>();
  // The mapping uses the key's name without its type list. The variable is called "own-name", so
  // only this entry can connect it to the notification.
  database->notificationKeyMapping.push_back({"VYK.Tests.INT_KEY", {variable, parameters}});
  ScriptableVariableDatabase::SetInstance(database);

  center->Notify(INT_KEY, 42);
  EXPECT_EQ(variable->Value(), 42);
  ASSERT_EQ(parameters->Value().size(), 1u);
  EXPECT_EQ(parameters->Value()[0], Value(int32_t{42}));

  // Two values: only the parameter-list variables hear them, in order.
  const NotificationKey<int32_t, std::string> PAIR = "VYK.Tests.INT_KEY";
  center->Notify(PAIR, 5, std::string("five"));
  EXPECT_EQ(variable->Value(), 42);
  EXPECT_EQ(parameters->Value(), (std::vector<Value>{Value(int32_t{5}), Value("five")}));

  // Plain notifications mirror nothing.
  int changes = 0;
  // Counts changes instead of comparing values, so that even a write of the same list would be
  // noticed if it raised a change.
  parameters->RegisterVariableChangeListener(ScriptableVariableBase::Listener([&] { ++changes; }));
  center->Notify(NotificationKey<>("VYK.Tests.INT_KEY"));
  EXPECT_EQ(changes, 0);
}

TEST_F(NotificationCenterTest, MetadataIsStoredBeforeTheValueIsWritten) {
  auto variable = std::make_shared<LongScriptableVariable>("VYK.Tests.LONG");
  auto database = std::make_shared<ScriptableVariableDatabase>();
  database->variables.push_back(variable);
  ScriptableVariableDatabase::SetInstance(database);
  // Filled from inside the change listener. If the value were written before the metadata, the
  // listener would find no dictionary for 9 and would see the old one for 10.
  ValueDictionaryPtr seenOther;
  variable->RegisterVariableChangeListener(
      ScriptableVariableBase::Listener([&] { seenOther = variable->GetMetaData().other; }));

  auto other = std::make_shared<ValueDictionary>();
  (*other)["targetPosition"] = Value(int32_t{3});
  const NotificationKey<int64_t> LONG = "VYK.Tests.LONG";
  center->Notify(LONG, 9, NotificationMetaData{{}, {}, other});
  EXPECT_EQ(variable->Value(), 9);
  EXPECT_EQ(seenOther, other);  // the listener saw this change's metadata

  center->Notify(LONG, 10);  // without metadata: cleared
  EXPECT_EQ(variable->GetMetaData().other, nullptr);
  EXPECT_EQ(seenOther, nullptr);
}

TEST_F(NotificationCenterTest, StringKeyedActions) {
  // Kept in a variable because a delegate made from a lambda matches only itself and its copies.
  // The removal further down needs this very one.
  auto action = NotifyDelegate<int32_t>([&](int32_t v) { log += "x" + std::to_string(v); });
  center->AddListenerAction<int32_t>("VYK.Tests.N", action);
  center->Notify(NotificationKey<int32_t>("VYK.Tests.N"), 3);
  center->Notify(NotificationKey<>("VYK.Tests.N"));
  // All three raises use the same name, but only the int32_t one fits the action, so the log is
  // "x3" with neither a plain call nor "x4".
  center->Notify(NotificationKey<int64_t>("VYK.Tests.N"), 4);
  EXPECT_EQ(Take(), "x3");

  // An equal-looking new action matches nothing; the very action removes it.
  center->RemoveListenerAction<int32_t>("VYK.Tests.N",
                                        NotifyDelegate<int32_t>([&](int32_t v) { log += "x" + std::to_string(v); }));
  center->Notify(NotificationKey<int32_t>("VYK.Tests.N"), 5);
  EXPECT_EQ(Take(), "x5");
  center->RemoveListenerAction<int32_t>("VYK.Tests.N", action);
  center->Notify(NotificationKey<int32_t>("VYK.Tests.N"), 6);
  EXPECT_EQ(Take(), "");

  center->AddSingleListenerAction<>("VYK.Tests.P", NotifyDelegate<>([&] { log += "p"; }));
  center->Notify(NotificationKey<>("VYK.Tests.P"));
  center->Notify(NotificationKey<>("VYK.Tests.P"));
  EXPECT_EQ(Take(), "p");
}

TEST_F(NotificationCenterTest, DestroyedSubscriberIsNotCalled) {
  // A weak subscription does nothing once its owner is gone.
  auto owner = std::make_shared<Named>(Named{"W", &log});
  center->AddListener(KEY, NotifyDelegate<>::FromWeak(owner, &Named::On));
  center->Notify(KEY);
  // The registration stays in the centre and holds no ownership, so this destroys the listener.
  // The next notification finds the owner gone and logs nothing.
  owner.reset();
  center->Notify(KEY);
  EXPECT_EQ(Take(), "W");

  // An owner that unsubscribes in its destructor, destroyed by an earlier listener of the
  // same delivery, is not called.
  struct Owner {
    std::shared_ptr<NotificationCenter> center;
    NotificationKey<> key;
    std::string* log;
    void On() { *log += "O"; }
    // Builds a delegate from its own address, which matches the one registered for this object.
    // The shared pointer to the centre keeps it alive until this call has been made.
    ~Owner() { center->RemoveListener(key, NotifyDelegate<>::From(this, &Owner::On)); }
  };
  // Constructed from a temporary whose destructor also calls RemoveListener. That removes nothing,
  // because nothing was registered for the temporary's address.
  auto doomed = std::make_unique<Owner>(Owner{center, KEY, &log});
  // Must be registered before the owner's own listener, so that the owner is destroyed while its
  // call is still ahead in the running delivery. If the delivery went on to that call, it would
  // use a destroyed object.
  center->AddListener(KEY, NotifyDelegate<>([&] { doomed.reset(); }));
  center->AddListener(KEY, NotifyDelegate<>::From(doomed.get(), &Owner::On));
  center->Notify(KEY);
  EXPECT_EQ(Take(), "");
}

TEST_F(NotificationCenterTest, WorkerThreadNotificationsWaitForTheHeartbeat) {
  center->AddListener(INT_KEY, Int("w"));
  std::thread worker([&] {
    center->Notify(INT_KEY, 1);
    center->Notify(INT_KEY, 2);
  });
  // Joining first makes sure that both raises are in the queue before it is counted.
  worker.join();
  EXPECT_EQ(Take(), "");  // never on the raising thread
  EXPECT_EQ(center->QueuedCount(), 2u);

  center->Notify(INT_KEY, 9);  // raised on the main thread: at once, ahead of the queue
  EXPECT_EQ(Take(), "w9");
  heartbeat.Beat();
  EXPECT_EQ(Take(), "w1w2");
  // The first beat emptied the queue, so nothing is delivered twice.
  heartbeat.Beat();
  EXPECT_EQ(Take(), "");
}

TEST_F(NotificationCenterTest, WorkerNotificationReachesListenersRegisteredBeforeTheHeartbeat) {
  std::thread([&] { center->Notify(KEY); }).join();
  // Registered after the raise but before the beat. Listeners are therefore looked up at delivery,
  // not when the notification is queued.
  center->AddListener(KEY, Plain("late"));
  heartbeat.Beat();
  EXPECT_EQ(Take(), "late");
}

TEST_F(NotificationCenterTest, ThrowingQueuedListenerLeavesTheRestForTheNextHeartbeat) {
  center->AddListener(INT_KEY, NotifyDelegate<int32_t>([&](int32_t v) {
                        log += std::to_string(v);
                        // Ends the first beat after value 1. That value counts as delivered and is
                        // not repeated, while 2 and 3 stay queued in order and give "23" on the
                        // next beat.
                        if (v == 1) throw std::runtime_error("boom");
                      }));
  std::thread([&] {
    for (int32_t v : {1, 2, 3}) center->Notify(INT_KEY, v);
  }).join();
  EXPECT_THROW(heartbeat.Beat(), std::runtime_error);
  EXPECT_EQ(Take(), "1");
  heartbeat.Beat();
  EXPECT_EQ(Take(), "23");
}

TEST_F(NotificationCenterTest, ManyWorkersRaisingAreAllDeliveredInEachThreadsOrder) {
  std::vector<std::vector<int32_t>> received(4);
  // The value carries both the thread and the position: 3007 is entry 7 of thread 3. The lists
  // need no lock, because the workers only queue and all calls happen in the beat on the main
  // thread.
  center->AddListener(INT_KEY, NotifyDelegate<int32_t>([&](int32_t v) { received[v / 1000].push_back(v % 1000); }));
  std::vector<std::thread> workers;
  for (int32_t t = 0; t < 4; ++t) {
    // Takes t by value, since the loop goes on changing it while the thread runs.
    workers.emplace_back([&, t] {
      for (int32_t i = 0; i < 200; ++i) center->Notify(INT_KEY, t * 1000 + i);
    });
  }
  for (auto& worker : workers) worker.join();
  // A single beat delivers all 800 queued notifications. Entries of different threads may be
  // mixed, so the order is checked per thread.
  heartbeat.Beat();
  for (const auto& list : received) {
    ASSERT_EQ(list.size(), 200u);
    for (int32_t i = 0; i < 200; ++i) EXPECT_EQ(list[i], i);
  }
}

TEST_F(NotificationCenterTest, DisposeDropsTheQueueAndRefusesFurtherUse) {
  center->AddListener(KEY, Plain("A"));
  // Taken before Dispose to show that an existing handle is refused afterwards too, not just calls
  // on the centre.
  auto handle = center->GetNotification(KEY);
  std::thread([&] { center->Notify(KEY); }).join();
  EXPECT_EQ(heartbeat.UpdateSubscribers(), 1);
  center->Dispose();
  EXPECT_EQ(heartbeat.UpdateSubscribers(), 0);
  // One notification was queued and A was registered, yet the beat calls nobody, as the centre has
  // left the heartbeat.
  heartbeat.Beat();
  EXPECT_EQ(Take(), "");
  EXPECT_THROW(center->Notify(KEY), std::logic_error);
  EXPECT_THROW(center->AddListener(KEY, Plain("B")), std::logic_error);
  EXPECT_THROW(center->RemoveListener(KEY, Plain("A")), std::logic_error);
  EXPECT_THROW(center->GetNotification(KEY), std::logic_error);
  EXPECT_THROW(handle.Notify(), std::logic_error);
}

TEST_F(NotificationCenterTest, HandleDeliversWithoutMirroring) {
  auto variable = std::make_shared<IntScriptableVariable>("VYK.Tests.INT_KEY", 0);
  auto database = std::make_shared<ScriptableVariableDatabase>();
  database->variables.push_back(variable);
  ScriptableVariableDatabase::SetInstance(database);

  // Taken before any listener exists. The handle still reaches the one added afterwards.
  auto handle = center->GetNotification(INT_KEY);
  center->AddListener(INT_KEY, Int("h"));
  handle.Notify(int32_t{4});
  EXPECT_EQ(Take(), "h4");
  // Notify on the centre would have written 4 here. A handle only calls listeners.
  EXPECT_EQ(variable->Value(), 0);
  EXPECT_EQ(handle.Key->InternalValue(), INT_KEY.InternalValue());
}

TEST_F(NotificationCenterTest, StaticLifecycle) {
  NotificationCenter::Destroy();  // nothing there: nothing happens
  EXPECT_EQ(NotificationCenter::Instance(), nullptr);
  NotificationCenter::Create(&heartbeat);
  auto first = NotificationCenter::Instance();
  ASSERT_NE(first, nullptr);
  NotificationCenter::Create(&heartbeat);
  // Neither the second Create nor this Inject replaces an existing instance. Inject takes effect
  // only after Destroy, as shown below with the fixture's centre.
  NotificationCenter::Inject(std::make_shared<NotificationCenter>(nullptr));
  EXPECT_EQ(NotificationCenter::Instance(), first);
  NotificationCenter::Destroy();
  EXPECT_EQ(NotificationCenter::Instance(), nullptr);
  // The local pointer keeps the object alive, but Destroy has disposed it, so it refuses to work.
  EXPECT_THROW(first->Notify(KEY), std::logic_error);
  NotificationCenter::Inject(center);
  EXPECT_EQ(NotificationCenter::Instance(), center);
  // Leaves no static instance behind for other tests. The fixture's centre is disposed here and
  // once more in TearDown.
  NotificationCenter::Destroy();
}

TEST_F(NotificationCenterTest, DiagnosticTexts) {
  EXPECT_EQ(center->GetAllListeners(), "");
  EXPECT_EQ(center->GetLeakReport(), "");
  center->AddListener(INT_KEY, Int("a"));
  center->AddListener(INT_KEY, Int("b"));
  center->AddListener(KEY, Plain("c"));
  // Asks for a notification without adding a listener. It must not show up in the list below.
  center->GetNotification(NotificationKey<>("VYK.Tests.EMPTY"));
  EXPECT_EQ(center->GetAllListeners(),
            "Notification VYK.Tests.INT_KEY<System.Int32> has 2 listeners.\r"
            "Notification VYK.Tests.KEY has 1 listeners.\r");
  // Searching backwards from position 0 can only match at the start, so this checks the first line
  // and leaves the rest of the report open.
  EXPECT_EQ(center->GetLeakReport().rfind("Leaking Notification Listeners\n", 0), 0u);

  auto handle = center->GetNotification(INT_KEY);
  // Never added to a centre; it only supplies a parameter list for the message. The delegate's
  // types appear in short form ('Int32'), while the notification's are printed as passed in.
  const TypedNotificationRegistration<int32_t, float> two(NotifyDelegate<int32_t, float>([](int32_t, float) {}), -1);
  const TypedNotificationRegistration<> none(NotifyDelegate<>([] {}), -1);
  EXPECT_EQ(handle.notificationData->GetAssertMessage(two, {"System.String"}),
            "Delegate does not match with the sent notification with key 'VYK.Tests.INT_KEY<System.Int32>'. "
            "Delegate params are 'Int32', 'Single'. Notification params: 'System.String'.");
  EXPECT_EQ(handle.notificationData->GetAssertMessage(none, {}),
            "Delegate does not match with the sent notification with key 'VYK.Tests.INT_KEY<System.Int32>'. "
            "Delegate params are none. Notification has no params.");
}

TEST_F(NotificationCenterTest, TypedValuesReachListenersUnchanged) {
  const NotificationKey<Point2D, std::string, int64_t> THREE = "VYK.Tests.THREE";
  std::string seen;
  center->AddListener(THREE, NotifyDelegate<Point2D, std::string, int64_t>(
                                 [&](Point2D p, std::string s, int64_t l) { seen = p.ToString() + s + std::to_string(l); }));
  // 1 << 40 does not fit in 32 bits, so a narrowing on the way to the listener would change the
  // last number.
  center->Notify(THREE, Point2D(3, 14), std::string("x"), int64_t{1} << 40);
  EXPECT_EQ(seen, "[003,014]x1099511627776");
}

}  // namespace
}  // namespace vyk::library

namespace vyk::library {
namespace {

TEST_F(NotificationCenterTest, QueuedNotificationOfTheKeyBeingDeliveredWaitsInsteadOfBeingDropped) {
  // A listener that runs the heartbeat update (as a nested engine step would).
  std::vector<int32_t> seen;
  center->AddListener(INT_KEY, NotifyDelegate<int32_t>([&](int32_t v) {
                        seen.push_back(v);
                        // Beats only for value 0, while INT_KEY is in delivery. The queued 1
                        // cannot be delivered at that moment and stays in the queue, unlike a
                        // direct nested raise, which would be lost for listeners.
                        if (v == 0) heartbeat.Beat();
                      }));
  std::thread([&] { center->Notify(INT_KEY, 1); }).join();
  center->Notify(INT_KEY, 0);
  EXPECT_EQ(seen, (std::vector<int32_t>{0}));
  heartbeat.Beat();
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 1}));
}

}  // namespace
}  // namespace vyk::library

namespace vyk::library {
namespace {

// A key object remembers where a centre keeps its record. Another centre, even one made at the
// same address after the first is gone, keeps its records in another order and must not use
// that memory of the first.
TEST(NotificationCenterRecordHintTest, AKeyRaisedInOneCentreFindsTheRightRecordInTheNext) {
  ManualHeartbeat heartbeat;
  const NotificationKey<int32_t> first = "VYK.Tests.FIRST";
  const NotificationKey<int32_t> second = "VYK.Tests.SECOND";
  std::string log;
  // The letter tells which centre and which key answered: capitals for the first centre, "s" and
  // "f" for the next, "o" for the one beside it.
  auto listener = [&log](const char* pName) {
    return NotifyDelegate<int32_t>([&log, pName](int32_t v) { log += pName + std::to_string(v); });
  };
  struct Case {
    const char* name;
    bool secondCentreHasSecondFirst;  // its records: SECOND then FIRST; otherwise SECOND only
    const char* expected;              // after raising FIRST with 7 in the second centre
  };
  for (const Case& c : {Case{"records in the other order", true, "f7"}, Case{"no record of the key", false, ""}}) {
    auto one = std::make_unique<NotificationCenter>(&heartbeat);
    one->AddListener(first, listener("F"));
    one->AddListener(second, listener("S"));
    // Raising both keys here gives them a remembered position in this centre, where FIRST was
    // registered before SECOND.
    one->Notify(first, 1);
    one->Notify(second, 2);
    EXPECT_EQ(log, "F1S2") << c.name;
    log.clear();
    // Frees the memory before the next centres are made, so one of them may get the same address.
    one.reset();
    for (int attempt = 0; attempt < 2; ++attempt) {
      // Made twice, the second time with the first alive (two centres at once, one key).
      auto other = std::make_unique<NotificationCenter>(&heartbeat);
      auto two = std::make_unique<NotificationCenter>(&heartbeat);
      // Registered first, so SECOND takes the place FIRST had in the earlier centre. Following the
      // old position would log "s7".
      two->AddListener(second, listener("s"));
      if (c.secondCentreHasSecondFirst) two->AddListener(first, listener("f"));
      other->AddListener(first, listener("o"));
      // Raises the same key object alternately in both centres, so the remembered position belongs
      // to the other centre each time. The expected log is "o0f7o0f7", or "o0o0" where the second
      // centre has no record of FIRST.
      other->Notify(first, 0);
      two->Notify(first, 7);
      other->Notify(first, 0);
      two->Notify(first, 7);
      const std::string expected = std::string("o0") + c.expected + "o0" + c.expected;
      EXPECT_EQ(log, expected) << c.name << ", attempt " << attempt;
      log.clear();
    }
  }
}

// A copy starts without the hint, and assigning another key's value drops it.
TEST(NotificationCenterRecordHintTest, AssignedAndCopiedKeysFindTheirOwnRecord) {
  ManualHeartbeat heartbeat;
  NotificationCenter center(&heartbeat);
  std::string log;
  NotificationKey<int32_t> a = "VYK.Tests.A";
  NotificationKey<int32_t> b = "VYK.Tests.B";
  center.AddListener(a, NotifyDelegate<int32_t>([&](int32_t v) { log += "a" + std::to_string(v); }));
  center.AddListener(b, NotifyDelegate<int32_t>([&](int32_t v) { log += "b" + std::to_string(v); }));
  // Makes b remember the record of its present value, so that the assignment below has something
  // to drop.
  center.Notify(b, 1);
  b = a;
  // Must reach the listener of a. With the old position kept, it would log "b2".
  center.Notify(b, 2);
  const NotificationKey<int32_t> copy = b;
  center.Notify(copy, 3);
  EXPECT_EQ(log, "b1a2a3");
}

// A worker raising while the main thread is inside a delivery waits for the lock, and its
// notification is queued, never delivered on the worker.
TEST(NotificationCenterLockTest, AWorkerRaisingDuringADeliveryWaitsAndIsQueued) {
  ManualHeartbeat heartbeat;
  NotificationCenter center(&heartbeat);
  const NotificationKey<int32_t> key = "VYK.Tests.KEY";
  std::vector<int32_t> seen;
  std::atomic<bool> workerStarted{false};
  std::atomic<bool> workerRaised{false};
  std::thread worker;
  std::thread::id deliveredOn;
  // Starts as true, so the test fails if the listener never gets as far as setting it.
  bool raisedWhileInside = true;
  center.AddListener(key, NotifyDelegate<int32_t>([&](int32_t v) {
                       seen.push_back(v);
                       deliveredOn = std::this_thread::get_id();
                       // Later deliveries only record their value. Without this return, each of
                       // them would start another thread over one that may still be joinable.
                       if (v != 0) return;
                       worker = std::thread([&] {
                         workerStarted = true;
                         center.Notify(key, 1);
                         workerRaised = true;
                       });
                       while (!workerStarted) std::this_thread::yield();
                       // Gives the worker time to finish its raise if nothing held it back. The
                       // flag is read only after that.
                       for (int i = 0; i < 2000; ++i) std::this_thread::yield();
                       raisedWhileInside = workerRaised;
                     }));
  center.Notify(key, 0);
  // Has to come after Notify has returned. Joining inside the listener would never end, because
  // the worker waits for the lock that the delivery holds.
  worker.join();
  EXPECT_FALSE(raisedWhileInside);
  EXPECT_EQ(seen, (std::vector<int32_t>{0}));
  EXPECT_EQ(center.QueuedCount(), 1u);
  heartbeat.Beat();
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  // The main thread goes on raising at once after the worker has been there.
  for (int32_t v = 2; v < 2 + 2 * static_cast<int32_t>(ReentrantLock::FAVOURED_RETURN_RUN); ++v) center.Notify(key, v);
  // The loop raises twice FAVOURED_RETURN_RUN values, and the 0 and 1 from before make up the
  // other two.
  EXPECT_EQ(seen.size(), 2 + 2 * ReentrantLock::FAVOURED_RETURN_RUN);
}

}  // namespace
}  // namespace vyk::library
