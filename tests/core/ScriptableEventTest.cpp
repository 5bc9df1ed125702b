/*
 * Pins down how scriptable events keep their listeners, raise them and connect to the notification
 * center. Two template specialisations supply the look-up of methods by name: one for methods that
 * receive an event's raise callback, one for listeners. Tests of the binder go through the shared
 * center, which has to be created before the binder starts and is destroyed at the end; the other
 * notification tests use a local center.
 */
#include "core/ScriptableEvent.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/NotificationCenter.h"
#include "core/EngineScriptableVariables.h"
#include "core/ScriptableEventNotificationBinder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/core/ManualHeartbeat.h"

namespace vyk::library {

// A target that records how each of its generic methods was called.
struct RecordingTarget {
  // One entry per call: number of event parameter types, a colon, number of arguments, then one
  // letter per argument.
  std::vector<std::string> calls;
};

// T... is the parameter list of the event. A null result means that no such method exists, which
// the caller treats as nothing to do.
template <>
struct GenericMethods<RecordingTarget> {
  template <class... T>
  static GenericMethod<RecordingTarget> Find(std::string_view pName) {
    if (pName != "Take") return nullptr;
    return [](RecordingTarget& pTarget, std::vector<std::any>& pArgs) {
      std::string call = std::to_string(sizeof...(T)) + ":" + std::to_string(pArgs.size());
      // std::any compares exact types, so only a delegate with this event's own signature counts
      // as R. A plain string or an empty slot gives o, hence "1:2oR" for a string followed by the
      // callback.
      for (const auto& arg : pArgs) call += arg.type() == typeid(Delegate<void(T...)>) ? "R" : "o";
      pTarget.calls.push_back(call);
    };
  }
};

// A target whose listener methods events bind by name.
struct SelectionPanel {
  std::vector<std::string> log;
  void OnSelected(engine::Ref<engine::GameObject> pObject) {
    log.push_back(pObject.Get() != nullptr ? pObject.Get()->name() : "none");
  }
  void OnCleared() { log.push_back("cleared"); }
};

// An empty delegate is the answer for an unknown name or a parameter list that does not fit, and
// it makes RegisterListener return false.
template <>
struct ListenerMethods<SelectionPanel> {
  template <class... T>
  static Delegate<void(T...)> Bind(SelectionPanel& pPanel, std::string_view pName) {
    // The choice has to be made at compile time: From with a method of another signature would not
    // compile for the remaining parameter lists.
    if constexpr (std::is_same_v<std::tuple<T...>, std::tuple<engine::Ref<engine::GameObject>>>) {
      if (pName == "OnSelected") return Delegate<void(T...)>::From(&pPanel, &SelectionPanel::OnSelected);
    } else if constexpr (sizeof...(T) == 0) {
      if (pName == "OnCleared") return Delegate<void()>::From(&pPanel, &SelectionPanel::OnCleared);
    }
    return {};
  }
};

namespace {

TEST(ScriptableEventTest, ListenersAreBoundByObjectAndMethodName) {
  engine::Engine engine;
  auto* crate = engine::GameObject::Create("Crate");
  auto selected = std::make_shared<SceneObjectScriptableEvent>();
  SelectionPanel panel;
  EXPECT_TRUE(selected->RegisterListener(panel, "OnSelected"));
  // Binding the same object and method again gives an equal delegate. The call still answers true,
  // yet "Crate" is logged once.
  EXPECT_TRUE(selected->RegisterListener(panel, "OnSelected"));  // the same listener: kept once
  EXPECT_FALSE(selected->RegisterListener(panel, "OnCleared"));  // another shape
  EXPECT_FALSE(selected->RegisterListener(panel, "Missing"));
  selected->RaiseEvent(engine::Ref<engine::GameObject>(crate));
  // An empty reference is a valid argument: the listener still runs and logs "none".
  selected->RaiseEvent(engine::Ref<engine::GameObject>());
  EXPECT_EQ(panel.log, (std::vector<std::string>{"Crate", "none"}));
  // Object and name are enough to find the listener again, so the caller needs no handle.
  EXPECT_TRUE(selected->UnregisterListener(panel, "OnSelected"));
  selected->RaiseEvent(engine::Ref<engine::GameObject>(crate));
  EXPECT_EQ(panel.log.size(), 2u);

  auto cleared = std::make_shared<BasicScriptableEvent>();
  EXPECT_TRUE(cleared->RegisterListener(panel, "OnCleared"));
  cleared->RaiseEvent();
  EXPECT_EQ(panel.log.back(), "cleared");
}

TEST(ScriptableEventTest, ADestroyedEventIsReadAsMissing) {
  auto event = std::make_shared<LongScriptableEvent>();
  int64_t seen = 0;
  event->RegisterListener(LongScriptableEvent::Listener([&](int64_t v) { seen = v; }));
  std::shared_ptr<ScriptableEventParam<int64_t>> held = event;
  EXPECT_TRUE(ScriptableEventParamExtensions::TryRaiseEvent(held, int64_t{5}));
  EXPECT_EQ(seen, 5);
  // The pointer in held still keeps the object in memory, so the refusal below comes from the
  // destroyed state and not from a null pointer.
  event->Destroy();
  EXPECT_TRUE(event->IsDestroyed());
  EXPECT_FALSE(ScriptableEventParamExtensions::TryRaiseEvent(held, int64_t{6}));
  EXPECT_EQ(seen, 5);
}

TEST(ScriptableEventTest, OneParameterEventsAreSetsAndTwoParameterEventsLists) {
  auto single = std::make_shared<IntScriptableEvent>();
  int calls = 0;
  auto listener = IntScriptableEvent::Listener([&](int32_t) { ++calls; });
  // Registered twice but called once, because one-parameter events drop duplicates.
  single->RegisterListener(listener);
  single->RegisterListener(listener);
  single->RaiseEvent(1);
  EXPECT_EQ(calls, 1);

  auto pair = std::make_shared<ScriptableEventParam<int32_t, std::string>>();
  std::string log;
  auto pairListener = Delegate<void(int32_t, std::string)>([&](int32_t v, std::string s) { log += std::to_string(v) + s; });
  // Here duplicates count: two registrations give "2x2x". Unregistering takes away one of them, so
  // the next raise adds a single "3y".
  pair->RegisterListener(pairListener);
  pair->RegisterListener(pairListener);
  pair->RaiseEvent(2, "x");
  EXPECT_EQ(log, "2x2x");
  pair->UnregisterListener(pairListener);
  pair->RaiseEvent(3, "y");
  EXPECT_EQ(log, "2x2x3y");
}

TEST(ScriptableEventTest, RaiseFromInsideOwnListenerDoesNothing) {
  auto event = std::make_shared<IntScriptableEvent>();
  std::vector<int32_t> seen;
  event->RegisterListener(IntScriptableEvent::Listener([&](int32_t v) {
    seen.push_back(v);
    // The nested raise is dropped, not queued, otherwise 2 would show up in seen. The lambda holds
    // the shared pointer by reference, so the event does not own itself.
    if (v == 1) event->RaiseEvent(2);
  }));
  event->RaiseEvent(1);
  EXPECT_EQ(seen, (std::vector<int32_t>{1}));
}

TEST(ScriptableEventTest, ListRaiseWalksTheListAsItWasAndFailuresReachTheRaiser) {
  auto event = std::make_shared<ScriptableEventParam<int32_t, int32_t>>();
  int added = 0;
  Delegate<void(int32_t, int32_t)> late([&](int32_t, int32_t) { ++added; });
  // The listener grows the list while it is being walked. The raise keeps to the list as it stood
  // at the start, so late is not called in that round.
  event->RegisterListener(Delegate<void(int32_t, int32_t)>([&](int32_t, int32_t) { event->RegisterListener(late); }));
  event->RaiseEvent(0, 0);
  EXPECT_EQ(added, 0);
  event->RegisterListener(Delegate<void(int32_t, int32_t)>([](int32_t, int32_t) { throw std::runtime_error("x"); }));
  // The event does not swallow a listener's exception; whoever raises has to expect it.
  EXPECT_THROW(event->RaiseEvent(0, 0), std::runtime_error);
}

TEST(ScriptableEventTest, InvokeWithRaiseEventAsParamPlacesTheCallback) {
  RecordingTarget target;
  auto event = std::make_shared<LongScriptableEvent>();
  // The second slot is a placeholder: index 1 tells the event to put its raise callback there.
  std::vector<std::any> args{std::string("key"), std::any()};
  event->InvokeWithRaiseEventAsParamOn(target, "Take", 1, &args);
  event->InvokeWithRaiseEventAsParamOn(target, "Take", 5, &args);  // outside: the callback alone
  // Without an argument list the callback is also passed alone, as with an index outside the list.
  event->InvokeWithRaiseEventAsParamOn(target, "Take", 0, nullptr);
  event->InvokeWithRaiseEventAsParamOn(target, "Missing", 1, &args);  // no method: nothing
  // Three entries for four calls, since the unknown name neither records nor throws.
  EXPECT_EQ(target.calls, (std::vector<std::string>{"1:2oR", "1:1R", "1:1R"}));
}

TEST(ScriptableEventTest, MethodThatCannotTakeTheCallback) {
  testing::ManualHeartbeat heartbeat;
  NotificationCenter center(&heartbeat);
  // The bus's operation wants (name, action): a lone callback does not fit.
  auto one = std::make_shared<IntScriptableEvent>();
  // Index 7 with no list yields the lone callback. The one-parameter event ignores the mismatch,
  // while the parameterless one below throws, so callers cannot treat both kinds alike.
  EXPECT_NO_THROW(one->InvokeWithRaiseEventAsParam(center, "AddListenerAction", 7, nullptr));
  auto none = std::make_shared<BasicScriptableEvent>();
  EXPECT_THROW(none->InvokeWithRaiseEventAsParam(center, "AddListenerAction", 7, nullptr), GenericMethodArgumentError);
}

TEST(ScriptableEventTest, TryRaiseEvent) {
  // A null pointer is answered with false, so callers need no check of their own.
  std::shared_ptr<ScriptableEventParam<int64_t>> missing;
  EXPECT_FALSE(ScriptableEventParamExtensions::TryRaiseEvent(missing, int64_t{1}));
  auto event = std::make_shared<LongScriptableEvent>();
  int64_t seen = 0;
  event->RegisterListener(LongScriptableEvent::Listener([&](int64_t v) { seen = v; }));
  event->TestVariable = 41;
  // Test raises the event with whatever TestVariable holds at that moment.
  event->Test();
  EXPECT_EQ(seen, 41);
  auto text = std::make_shared<StringScriptableEvent>();
  std::string note;
  text->RegisterListener(StringScriptableEvent::Listener([&](std::string s) { note = s; }));
  text->m_note = "described";
  // For the string event the forced raise carries m_note as its argument.
  text->ForceThrowEvent();
  EXPECT_EQ(note, "described");
}

TEST(ScriptableEventTest, BinderRaisesEventsFromNotificationsUntilDestroyed) {
  engine::Engine engine;
  testing::ManualHeartbeat heartbeat;
  // The center must exist before the engine step below, because that step runs the binder's Start.
  NotificationCenter::Create(&heartbeat);
  auto bus = NotificationCenter::Instance();

  auto gold = std::make_shared<LongScriptableEvent>();
  auto pair = std::make_shared<ScriptableEventParam<int32_t, std::string>>();
  auto plain = std::make_shared<BasicScriptableEvent>();
  std::string log;
  gold->RegisterListener(LongScriptableEvent::Listener([&](int64_t v) { log += "g" + std::to_string(v); }));
  pair->RegisterListener(Delegate<void(int32_t, std::string)>([&](int32_t v, std::string s) { log += "p" + std::to_string(v) + s; }));
  plain->RegisterListener(BasicScriptableEvent::Listener([&] { log += "b"; }));

  auto* object = engine::GameObject::Create("Binder");
  auto* binder = object->AddComponent<ScriptableEventNotificationBinder>();
  // The last entry has no event; it must not keep the other pairs from being bound.
  binder->pairs = {{"VYK.Tests.GOLD", gold}, {"VYK.Tests.PAIR", pair}, {"VYK.Tests.PLAIN", plain}, {"", gold}, {"X", nullptr}};
  engine.Step(0.033f);  // Start binds

  bus->Notify(NotificationKey<int64_t>("VYK.Tests.GOLD"), 12);
  bus->Notify(NotificationKey<int32_t, std::string>("VYK.Tests.PAIR"), 3, std::string("z"));
  bus->Notify(NotificationKey<>("VYK.Tests.PLAIN"));
  // A notification is matched by name and parameter types together: the binding is for int64_t, so
  // this int32_t one adds nothing to the log.
  bus->Notify(NotificationKey<int32_t>("VYK.Tests.GOLD"), 5);  // other types: not this event
  EXPECT_EQ(log, "g12p3zb");

  // The events and their listeners are still alive here, so a log that stays unchanged shows that
  // the binder removed its subscriptions.
  engine::DestroyImmediate(object);
  log.clear();
  bus->Notify(NotificationKey<int64_t>("VYK.Tests.GOLD"), 13);
  bus->Notify(NotificationKey<>("VYK.Tests.PLAIN"));
  EXPECT_EQ(log, "");
  NotificationCenter::Destroy();
}

TEST(ScriptableEventTest, DestroyedEventIsNotRaisedByItsCallback) {
  testing::ManualHeartbeat heartbeat;
  NotificationCenter center(&heartbeat);
  // Outside the block because it is read after the event is gone.
  int calls = 0;
  {
    // The only owner of the event; it is released at the end of the block while the center lives
    // on.
    auto event = std::make_shared<BasicScriptableEvent>();
    event->RegisterListener(BasicScriptableEvent::Listener([&] { ++calls; }));
    std::vector<std::any> args{std::string("VYK.Tests.GONE"), std::any()};
    event->InvokeWithRaiseEventAsParam(center, "AddListenerAction", 1, &args);
    center.Notify(NotificationKey<>("VYK.Tests.GONE"));
  }
  // Nobody unsubscribed the callback, yet it must not raise the event any more. Had it kept the
  // event alive, calls would now be 2.
  center.Notify(NotificationKey<>("VYK.Tests.GONE"));
  EXPECT_EQ(calls, 1);
}


// A binder on a template is copied with its pairs, not with the original's listeners: each
// started binder adds its own listener (so a notification raises the shared event once per
// binder), and destroying one removes only its own.
TEST(ScriptableEventTest, BinderCopiesBindTheirOwnPairs) {
  engine::Engine engine;
  testing::ManualHeartbeat heartbeat;
  NotificationCenter::Create(&heartbeat);
  auto bus = NotificationCenter::Instance();
  auto gold = std::make_shared<LongScriptableEvent>();
  int raised = 0;
  gold->RegisterListener(LongScriptableEvent::Listener([&](int64_t) { ++raised; }));

  auto* original = engine::GameObject::Create("Binder");
  // Inactive, so the original does not start and bind until it is activated further down.
  original->SetActive(false);
  auto* binder = original->AddComponent<ScriptableEventNotificationBinder>();
  binder->pairs = {{"VYK.Tests.GOLD", gold}};
  engine::GameObject* copy = engine::Instantiate(original);
  ASSERT_NE(copy, nullptr) << "a template holding the binder can be copied";
  auto* copied = copy->GetComponent<ScriptableEventNotificationBinder>();
  ASSERT_EQ(copied->pairs.size(), 1u);
  // The copy points at the same event object; only the list of pairs is its own.
  EXPECT_EQ(copied->pairs[0].event, gold);
  // Nothing is bound yet, since the copy has not started.
  EXPECT_TRUE(copied->BoundPairs().empty());

  copy->SetActive(true);
  engine.Step(0.033f);
  bus->Notify(NotificationKey<int64_t>("VYK.Tests.GOLD"), 1);
  EXPECT_EQ(raised, 1) << "only the started copy is bound";
  original->SetActive(true);
  engine.Step(0.033f);
  bus->Notify(NotificationKey<int64_t>("VYK.Tests.GOLD"), 2);
  // Both binders are bound now, so one notification raises twice: 1 + 2 = 3. With the copy
  // destroyed the next one adds 1, and with both gone the count stays at 4.
  EXPECT_EQ(raised, 3);
  engine::DestroyImmediate(copy);
  bus->Notify(NotificationKey<int64_t>("VYK.Tests.GOLD"), 3);
  EXPECT_EQ(raised, 4) << "the original keeps its listener";
  engine::DestroyImmediate(original);
  bus->Notify(NotificationKey<int64_t>("VYK.Tests.GOLD"), 4);
  EXPECT_EQ(raised, 4);
  NotificationCenter::Destroy();
}

}  // namespace
}  // namespace vyk::library
