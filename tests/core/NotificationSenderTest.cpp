/*
 * Runs NotificationSender components on a live engine and checks which notifications reach the
 * centre, when, and with which payload. The fixture creates the centre on a hand-driven heartbeat
 * before a test body runs and destroys it afterwards. A typical test registers listeners first,
 * builds a sender on an inactive object, sets its fields and then activates the object, because
 * activation can already send. From there time moves through engine.Step, while visibility is
 * simulated by calling the sender's callbacks directly. The last tests cover listener removal, key
 * texts and copying of templates.
 */
#include "core/NotificationSender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "tests/core/ManualHeartbeat.h"

namespace vyk::library {
namespace {

constexpr float FRAME = 1.0f / 30;

class NotificationSenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The centre gets a pointer to the fixture's heartbeat. That member is built before SetUp and
    // destroyed after TearDown, so it outlives the centre's use of it.
    NotificationCenter::Create(&heartbeat);
    bus = NotificationCenter::Instance();
  }
  void TearDown() override { NotificationCenter::Destroy(); }

  // A sender on an inactive object, so its settings are in place before it wakes.
  NotificationSender* MakeSender(NotificationSender::Moment pMoment, NotificationSender::Parameter pParameter,
                                 engine::GameObject** pObject = nullptr) {
    auto* object = engine::GameObject::Create("Sender");
    object->SetActive(false);
    auto* sender = object->AddComponent<NotificationSender>();
    sender->notificationToSend = std::string("VYK.Tests.SENT");
    sender->moment = pMoment;
    sender->parameter = pParameter;
    // Tests that need to switch the object on ask for it here; the returned sender stays owned by
    // the object.
    if (pObject != nullptr) *pObject = object;
    return sender;
  }
  // Listens on the key without a parameter. A send under the same name with a payload goes to
  // another key and leaves the counter alone, which the template test relies on when an integer is
  // sent and sent stays 0. Call it before activating a sender, or a send during activation is
  // missed.
  void CountPlain() {
    bus->AddListener(NotificationKey<>("VYK.Tests.SENT"), NotifyDelegate<>([this] { ++sent; }));
  }

  engine::Engine engine;
  testing::ManualHeartbeat heartbeat;
  // Keeps a reference to the centre until the fixture itself goes. Members are destroyed in
  // reverse order, so this reference is dropped before the heartbeat and the engine.
  std::shared_ptr<INotificationCenter> bus;
  int sent = 0;
};

TEST_F(NotificationSenderTest, UpdateCountSendsOnceOnTheCountedFrame) {
  CountPlain();
  engine::GameObject* object = nullptr;
  auto* sender = MakeSender(NotificationSender::Moment::UpdateCount, NotificationSender::Parameter::None, &object);
  sender->frameCount = 3;
  object->SetActive(true);
  engine.Step(FRAME);
  engine.Step(FRAME);
  EXPECT_EQ(sent, 0);
  engine.Step(FRAME);
  EXPECT_EQ(sent, 1);
  EXPECT_FALSE(sender->enabled());
  sender->SetEnabled(true);  // counts on past frameCount without sending
  // Five further frames are more than frameCount, so a counter that restarted at zero on enabling
  // would send again and bring sent to 2.
  for (int i = 0; i < 5; ++i) engine.Step(FRAME);
  EXPECT_EQ(sent, 1);
}

TEST_F(NotificationSenderTest, UpdateCountOfZeroNeverSends) {
  CountPlain();
  engine::GameObject* object = nullptr;
  // In the test above a count of 3 sends on the third step, so the first step is frame 1 and no
  // step is frame 0.
  MakeSender(NotificationSender::Moment::UpdateCount, NotificationSender::Parameter::None, &object)->frameCount = 0;
  object->SetActive(true);
  for (int i = 0; i < 5; ++i) engine.Step(FRAME);
  EXPECT_EQ(sent, 0);
}

TEST_F(NotificationSenderTest, WakeAndStartSendOnceAndSwitchOff) {
  CountPlain();
  engine::GameObject* woken = nullptr;
  engine::GameObject* started = nullptr;
  auto* wake = MakeSender(NotificationSender::Moment::WhenWoken, NotificationSender::Parameter::None, &woken);
  auto* start = MakeSender(NotificationSender::Moment::Start, NotificationSender::Parameter::None, &started);
  // Waking happens inside SetActive, so the first notification is there without a step. The Start
  // sender is activated next but has to wait for the following engine step, which is why sent
  // stays at 1 until then.
  woken->SetActive(true);
  EXPECT_EQ(sent, 1);
  started->SetActive(true);
  EXPECT_EQ(sent, 1);
  engine.Step(FRAME);
  EXPECT_EQ(sent, 2);
  EXPECT_FALSE(wake->enabled());
  EXPECT_FALSE(start->enabled());
  // Switching the object off and on again must not repeat the wake notification, and the extra
  // step shows that nothing was merely delayed.
  woken->SetActive(false);
  woken->SetActive(true);
  engine.Step(FRAME);
  EXPECT_EQ(sent, 2);
}

TEST_F(NotificationSenderTest, EnableAndDisableMomentsSendEveryTime) {
  int enabled = 0;
  int disabled = 0;
  bus->AddListener(NotificationKey<>("VYK.Tests.ON"), NotifyDelegate<>([&] { ++enabled; }));
  bus->AddListener(NotificationKey<>("VYK.Tests.OFF"), NotifyDelegate<>([&] { ++disabled; }));
  engine::GameObject* object = nullptr;
  // Replaces the name MakeSender filled in. The object is still inactive, so nothing has been sent
  // under the old name.
  MakeSender(NotificationSender::Moment::WhenEnabled, NotificationSender::Parameter::None, &object)->notificationToSend =
      std::string("VYK.Tests.ON");
  object->AddComponent<NotificationSender>();  // inactive object: wakes with the object
  // The sender from MakeSender was added first and has index 0, so index 1 is the one just added.
  auto* off = object->GetComponents<NotificationSender>()[1];
  off->notificationToSend = std::string("VYK.Tests.OFF");
  off->moment = NotificationSender::Moment::WhenDisabled;
  // Each round gives one enable and one disable, so three rounds give 3 and 3. Unlike the wake and
  // start moments, these must leave the sender enabled, or the counts would stop at 1.
  for (int i = 0; i < 3; ++i) {
    object->SetActive(true);
    object->SetActive(false);
  }
  EXPECT_EQ(enabled, 3);
  EXPECT_EQ(disabled, 3);
}

TEST_F(NotificationSenderTest, VisibilityMomentsSendEveryTime) {
  CountPlain();
  engine::GameObject* object = nullptr;
  auto* shown = MakeSender(NotificationSender::Moment::WhenShown, NotificationSender::Parameter::None, &object);
  object->SetActive(true);
  // The callbacks are called by hand because no renderer takes part. Of the three calls two are
  // for becoming visible, and a WhenShown sender ignores the one between them, hence 2.
  shown->OnBecameVisible();
  shown->OnBecameInvisible();
  shown->OnBecameVisible();
  EXPECT_EQ(sent, 2);
}

TEST_F(NotificationSenderTest, ParametersTravelWithTheirTypes) {
  std::vector<std::string> log;
  // The listeners below share one name and differ in payload type, so each hears just the sends of
  // its own type. A payload sent under the wrong type would show up as a missing or misplaced log
  // entry.
  bus->AddListener(NotificationKey<std::string>("VYK.Tests.SENT"),
                   NotifyDelegate<std::string>([&](std::string s) { log.push_back("s:" + s); }));
  bus->AddListener(NotificationKey<int32_t>("VYK.Tests.SENT"),
                   NotifyDelegate<int32_t>([&](int32_t v) { log.push_back("i:" + std::to_string(v)); }));
  bus->AddListener(NotificationKey<float>("VYK.Tests.SENT"),
                   NotifyDelegate<float>([&](float v) { log.push_back(v == 2.5f ? "f:2.5" : "f:?"); }));
  bus->AddListener(NotificationKey<>("VYK.Tests.SENT"), NotifyDelegate<>([&] { log.push_back("plain"); }));
  engine::GameObject* seenObject = nullptr;
  bus->AddListener(NotificationKey<engine::GameObject*>("VYK.Tests.SENT"),
                   NotifyDelegate<engine::GameObject*>([&](engine::GameObject* o) { seenObject = o; }));
  // Starts as false and turns true when the listener runs with a null camera, so the final check
  // proves both that the send arrived and that it carried null.
  bool cameraNone = false;
  bus->AddListener(NotificationKey<engine::Camera*>("VYK.Tests.SENT"),
                   NotifyDelegate<engine::Camera*>([&](engine::Camera* c) { cameraNone = c == nullptr; }));
  engine::Transform* seenTransform = nullptr;
  bus->AddListener(NotificationKey<engine::Transform*>("VYK.Tests.SENT"),
                   NotifyDelegate<engine::Transform*>([&](engine::Transform* t) { seenTransform = t; }));

  engine::GameObject* object = nullptr;
  auto* sender = MakeSender(NotificationSender::Moment::WhenShown, NotificationSender::Parameter::SceneName, &object);
  object->SetActive(true);
  sender->stringParameter = "Base";
  sender->intParameter = 33;
  sender->floatParameter = 2.5f;
  // The order of this list fixes the order of the log. SceneName and String both deliver
  // stringParameter, giving "s:Base" twice, and the value cast from 11 ends in the notification
  // without payload, logged as "plain". The last three kinds write to their own variables and not
  // to the log.
  for (auto parameter : {NotificationSender::Parameter::SceneName, NotificationSender::Parameter::String,
                         NotificationSender::Parameter::Integer, NotificationSender::Parameter::Float,
                         static_cast<NotificationSender::Parameter>(11), NotificationSender::Parameter::SceneObject,
                         NotificationSender::Parameter::Camera, NotificationSender::Parameter::Transform}) {
    // The parameter kind is read at the moment of sending, and a WhenShown sender stays enabled,
    // so one sender can serve the whole list.
    sender->parameter = parameter;
    sender->OnBecameVisible();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"s:Base", "s:Base", "i:33", "f:2.5", "plain"}));
  EXPECT_EQ(seenObject, object);
  EXPECT_TRUE(cameraNone);
  EXPECT_EQ(seenTransform, object->transform());
}

TEST_F(NotificationSenderTest, MissingKeyNameSwitchesOffWithoutSending) {
  CountPlain();
  engine::GameObject* object = nullptr;
  auto* sender = MakeSender(NotificationSender::Moment::WhenShown, NotificationSender::Parameter::None, &object);
  // Leaves the optional name without a value. The sender may switch itself off on waking or on the
  // callback; the checks come after both and accept either.
  sender->notificationToSend.reset();
  object->SetActive(true);
  sender->OnBecameVisible();
  EXPECT_EQ(sent, 0);
  EXPECT_FALSE(sender->enabled());
}

// A scene component that listens while it lives (the self-check components' pattern).
class ListeningComponent : public engine::Component {
 public:
  // Not owned, and OnSent dereferences it unchecked, so it must be set before the first send and
  // point to something that outlives the listening.
  int* calls = nullptr;
  void OnSent() { ++*calls; }

 protected:
  void Awake() override {
    NotificationCenter::Instance()->AddListener(NotificationSenderTestKeys::KEY_NO_PARAMETER,
                                                NotifyDelegate<>::From(this, &ListeningComponent::OnSent));
  }
  void OnDestroy() override {
    // Builds a second delegate from the same object and method. Removal works because it counts as
    // equal to the one registered in Awake; with a lambda there would be no such pair to match.
    NotificationCenter::Instance()->RemoveListener(NotificationSenderTestKeys::KEY_NO_PARAMETER,
                                                   NotifyDelegate<>::From(this, &ListeningComponent::OnSent));
  }
};

TEST_F(NotificationSenderTest, DestroyedListeningComponentIsNotCalled) {
  int calls = 0;
  auto* listenerObject = engine::GameObject::Create("Listener");
  listenerObject->AddComponent<ListeningComponent>()->calls = &calls;
  engine::GameObject* object = nullptr;
  auto* sender = MakeSender(NotificationSender::Moment::WhenShown, NotificationSender::Parameter::None, &object);
  sender->notificationToSend = NotificationSenderTestKeys::KEY_NO_PARAMETER.OriginalValue();
  object->SetActive(true);
  sender->OnBecameVisible();
  engine::Destroy(listenerObject);
  // The step lets a destruction that waits for the frame take place, so OnDestroy has removed the
  // listener before the second send. One call before and none after gives calls == 1.
  engine.Step(FRAME);
  sender->OnBecameVisible();
  EXPECT_EQ(calls, 1);
}

TEST_F(NotificationSenderTest, SelfCheckKeysAndPickerOptions) {
  // The internal value carries the payload type after the name, while the original value, checked
  // next, is the name alone. A sender is given the original value and its parameter kind supplies
  // the type.
  EXPECT_EQ(NotificationSenderTestKeys::KEY_INTEGER_PARAMETER.InternalValue(),
            "VYK.Tests.NotificationSenderTestKeysKEY_INTEGER_PARAMETER<System.Int32>");
  EXPECT_EQ(NotificationSenderTestKeys::KEY_SCENEOBJECT_PARAMETER.OriginalValue(),
            "VYK.Tests.NotificationSenderTestKeysKEY_SCENEOBJECT_PARAMETER");
  NotificationSender plain;
  // The qualifier is needed: inside this test the bare name means the fixture, while library::
  // finds the sender class of the same name declared outside the unnamed namespace.
  library::NotificationSenderTest test;
  EXPECT_FALSE(plain.ShouldShowTestOptions());
  EXPECT_FALSE(plain.ShouldShowExampleOptions());
  EXPECT_TRUE(test.ShouldShowTestOptions());
}


// A sender on a template is copied with its settings: the copy sends on its own moments, the
// self-check sender stays a self-check sender, and the copy counts its own frames.
TEST_F(NotificationSenderTest, CopiesOfATemplateSendWithTheTemplatesSettings) {
  std::vector<int32_t> values;
  bus->AddListener(NotificationKey<int32_t>("VYK.Tests.SENT"), NotifyDelegate<int32_t>([&](int32_t v) { values.push_back(v); }));
  CountPlain();
  engine::GameObject* original = nullptr;
  auto* sender = MakeSender(NotificationSender::Moment::WhenEnabled, NotificationSender::Parameter::Integer, &original);
  sender->intParameter = 7;
  auto* counter = original->AddComponent<library::NotificationSenderTest>();
  // This sender is added directly and not through MakeSender, so its name has to be set here. Its
  // parameter keeps the default, which sends the plain notification that CountPlain counts.
  counter->notificationToSend = std::string("VYK.Tests.SENT");
  counter->moment = NotificationSender::Moment::UpdateCount;
  counter->frameCount = 2;

  engine::GameObject* copy = engine::Instantiate(original);
  ASSERT_NE(copy, nullptr) << "a template holding senders can be copied";
  const auto senders = copy->GetComponents<NotificationSender>();
  // Stops the test before senders[1] is read if a component was lost in copying.
  ASSERT_EQ(senders.size(), 2u);
  auto* copiedCounter = dynamic_cast<library::NotificationSenderTest*>(senders[1]);
  ASSERT_NE(copiedCounter, nullptr) << "the self-check sender is copied as one";
  EXPECT_TRUE(copiedCounter->ShouldShowTestOptions());
  EXPECT_EQ(copiedCounter->frameCount, 2);

  // Activation makes the copied WhenEnabled sender deliver its integer 7 at once. The copied
  // counter still needs two steps, so sent is 0 after the first and 1 after the second.
  copy->SetActive(true);  // the template stays switched off
  EXPECT_EQ(values, (std::vector<int32_t>{7}));
  engine.Step(FRAME);
  EXPECT_EQ(sent, 0);
  engine.Step(FRAME);
  EXPECT_EQ(sent, 1) << "the copy counted its own two frames";
  EXPECT_EQ(counter->CurrentFrame(), 0) << "the template counted nothing";
}

}  // namespace
}  // namespace vyk::library
