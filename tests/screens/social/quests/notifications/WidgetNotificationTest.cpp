// Widget notifications on hand-driven frames over the real window stacks: the opening after more
// than 0.05 s, the closing, the event, the view's suffixes, the on-top arming of a covered window,
// and what reaches the scripts; the notification message component and the event attachments.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/IScriptingManager.h"
#include "binding/context/SceneModelContext.h"
#include "core/NotificationKey.h"
#include "core/ScriptableEvent.h"
#include "logic/actions/IQuestActions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "scripting/AshveldScriptingNotificationEvents.h"
#include "screens/economy/inventory/InventoryWindowScenes.h"
#include "screens/economy/store/BundleUI.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "social/notifications/UINotificationMessage.h"
#include "social/quests/notifications/WidgetNotifications.h"
#include "tests/support/TestTexts.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

using Keys = library::NotificationKeys;

// Keeps each scripting event as one string made of the name and the first argument in brackets,
// such as "on_widget_event(Chat)". Further arguments are dropped, and an event without arguments
// is kept with empty brackets.
class RecordingScripts final : public IScriptingManager {
 public:
  void SendGlobalEvent(const std::string& pEventName, const std::vector<library::Value>& pArguments) override {
    // The empty check has to come first, since indexing an empty vector is undefined.
    heard.push_back(pEventName + "(" + (pArguments.empty() ? std::string() : pArguments[0].ToString()) + ")");
  }
  // Holds the events in order of arrival. Tests compare the whole list, so an unexpected or
  // doubled event fails them too, and they clear it whenever earlier events should not count.
  std::vector<std::string> heard;
};

// Joins the window fixture's bus to a recording script manager through the real bridge. A widget's
// announcement is therefore checked at the far end of the path, as the text the scripts receive,
// and not at the widget itself.
class WidgetNotificationTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    InventoryWindowScenes::Register();
    // The bridge keeps to the recorder by plain address, so the recorder has to outlive it.
    bridge = std::make_unique<AshveldScriptingNotificationEvents>(h.bus, h.dataCenter, &scripts);
    bridge->ListenToEvents();
  }
  void TearDown() override {
    // The bridge stops listening and is destroyed while the fixture's bus is still in place; the
    // base teardown comes last for that reason.
    bridge->UnlistenToEvents();
    bridge.reset();
    GameWindowFixture::TearDown();
  }
  // Frames of 0.02 s each.
  void Frames(int pCount) {
    // The step is chosen around the 0.05 s opening delay: two frames give 0.04 s and stay below
    // it, three give 0.06 s and pass it.
    for (int i = 0; i < pCount; ++i) h.Frame(0.02f);
  }
  // Builds an inactive object carrying a widget, so a test can set texts and flags before its own
  // SetActive(true) runs the opening logic. A null parent leaves the object at the root. The
  // returned pointer belongs to the object and is dead once that object is destroyed.
  AshveldWidgetNotification* Widget(engine::GameObject* pParent, const char* pName) {
    engine::GameObject* object = engine::GameObject::CreateUI(pName);
    object->SetActive(false);
    object->transform()->SetParent(pParent != nullptr ? pParent->transform() : nullptr, false);
    return object->AddComponent<AshveldWidgetNotification>();
  }

  // Declared before the bridge, so it is destroyed after it; members go in reverse order of
  // declaration.
  RecordingScripts scripts;
  std::unique_ptr<AshveldScriptingNotificationEvents> bridge;
};

// Follows one widget through its whole life, with its three texts supplied by a bound view:
// opening after the delay, then the event and the closing, both at once.
TEST_F(WidgetNotificationTest, TheViewsTextAnnouncesItsOpeningAfterFiftyMillisecondsItsEventAndItsClosing) {
  engine::GameObject* panel = engine::GameObject::CreateUI("Panel");
  auto* context = panel->AddComponent<SceneModelContext>();
  AshveldWidgetNotification* widget = Widget(panel, "Chat");
  engine::GameObject* object = widget->gameObject();
  auto* view = object->AddComponent<UIModelWidgetNotificationView>();
  view->Key = "widget";
  // With no component assigned, the view picks up the widget on its own object, which is why the
  // widget was added first.
  view->FillComponentIfMissing();
  ASSERT_EQ(view->Component.Get(), widget);
  context->SetValue("widget", library::Value(std::string("Chat")));
  object->SetActive(true);
  Frames(2);
  EXPECT_EQ(widget->onEnableTriggerText, "Chat_ON");
  EXPECT_EQ(widget->onEventTriggerText, "Chat") << "the event text carries no suffix";
  EXPECT_EQ(widget->onDisableTriggerText, "Chat_OFF");
  // Drops whatever the activation has raised so far, so that the lists compared below start from
  // the call that follows.
  scripts.heard.clear();
  // Giving the key to a widget that is already active starts an opening wait, just as enabling it
  // would. The frames below are counted from here.
  widget->SetWhenEnabledNotificationKey("Chat_ON");
  Frames(2);  // 0.04 s
  EXPECT_TRUE(scripts.heard.empty());
  EXPECT_TRUE(widget->isWaitingForEnableTimeout());
  Frames(1);  // 0.06 s: more than 0.05
  EXPECT_EQ(scripts.heard, (std::vector<std::string>{"on_widget_opened(Chat_ON)"}));
  EXPECT_FALSE(widget->isWaitingForEnableTimeout());
  widget->ExecuteEventNotification();
  // No frame runs between these two calls and the check, so neither the event nor the closing
  // waits for a timeout.
  object->SetActive(false);
  EXPECT_EQ(scripts.heard,
            (std::vector<std::string>{"on_widget_opened(Chat_ON)", "on_widget_event(Chat)", "on_widget_closed(Chat_OFF)"}));

  // A removal of the key changes nothing.
  context->ClearValue("widget");
  Frames(2);
  EXPECT_EQ(widget->onEventTriggerText, "Chat");
  engine::DestroyImmediate(panel);
}

// Covers the cases that must stay quiet: an opening cut short, empty texts, and the switches that
// turn the event and the closing off.
TEST_F(WidgetNotificationTest, AWidgetHiddenWithinTheTimeoutAnnouncesOnlyItsClosingAndEmptyTextsRaiseNothing) {
  AshveldWidgetNotification* widget = Widget(nullptr, "Quick");
  widget->onEnableTriggerText = "open";
  widget->onDisableTriggerText = "close";
  widget->gameObject()->SetActive(true);
  Frames(2);
  // Hidden at 0.04 s, before the delay is over, which cancels the pending opening.
  widget->gameObject()->SetActive(false);
  // Another 0.10 s, enough for a wait that had survived the hiding to run out and show up as
  // "open".
  Frames(5);
  EXPECT_EQ(scripts.heard, (std::vector<std::string>{"on_widget_closed(close)"}));

  scripts.heard.clear();
  AshveldWidgetNotification* silent = Widget(nullptr, "Silent");
  silent->gameObject()->SetActive(true);
  EXPECT_FALSE(silent->isWaitingForEnableTimeout()) << "an empty opening text does not arm";
  silent->ExecuteEventNotification();
  // The empty key goes through the setter here, the other way to arm an opening; the five frames
  // after it would reveal a wait.
  silent->SetWhenEnabledNotificationKey("");
  Frames(5);
  silent->gameObject()->SetActive(false);
  widget->UseOnTriggerNotification = false;
  // The text is filled in so that only the switch above can be what keeps the event quiet.
  widget->onEventTriggerText = "used";
  widget->ExecuteEventNotification();
  widget->UseWhenDisabledNotification = false;
  // Shown and hidden with no frame between, so the opening text "open" cannot fire. The closing
  // text is still "close", which leaves the switch as the only thing holding it back.
  widget->gameObject()->SetActive(true);
  widget->gameObject()->SetActive(false);
  EXPECT_TRUE(scripts.heard.empty());
  engine::DestroyImmediate(widget->gameObject());
  engine::DestroyImmediate(silent->gameObject());
}

// The screen component compares its Window object's name with the top HUD window. The test plays
// the covered and the uncovered state by renaming that object; no second window is opened.
TEST_F(WidgetNotificationTest, AWidgetOfACoveredWindowStaysSilentAndAnnouncesItselfWhenItsWindowComesBackOnTop) {
  Stack()->OpenWindow(std::make_shared<BundleUIData>());
  Settle();
  BundleUI* window = Top<BundleUI>("HUD");
  ASSERT_NE(window, nullptr);
  scripts.heard.clear();
  engine::GameObject* screenObject = engine::GameObject::CreateUI("BundleScreen");
  screenObject->transform()->SetParent(window->transform(), false);
  // A bare object that only lends its name to the comparison; it is not the opened window.
  engine::GameObject* named = engine::GameObject::CreateUI(BundleUIData::SCENE_NAME);
  auto* screen = screenObject->AddComponent<AshveldWidgetScreenOnTopNotification>();
  screen->Window = named;
  EXPECT_TRUE(screen->IsObjectOnTopScreen());
  // This object is named "BundleScreen" and sits inside the top window, yet being a child of it
  // does not count.
  screen->Window = screenObject;
  EXPECT_FALSE(screen->IsObjectOnTopScreen()) << "the window object's name decides, exactly";
  screen->Window = named;

  AshveldWidgetNotification* widget = Widget(screenObject, "Buy");
  widget->TriggerOnScreenIsOnTop = true;
  widget->onEnableTriggerText = "buy_shown";
  // Set up like the widget above but never activated, to show that the relay passes over inactive
  // widgets.
  AshveldWidgetNotification* sleeping = Widget(screenObject, "Sleeping");
  sleeping->TriggerOnScreenIsOnTop = true;
  sleeping->onEnableTriggerText = "never";

  // Another HUD-layer window covers it.
  named->SetName("SomethingElse");
  widget->gameObject()->SetActive(true);
  Frames(5);
  EXPECT_TRUE(scripts.heard.empty()) << "not the top HUD window: not armed";

  // Its window comes back on top.
  named->SetName(BundleUIData::SCENE_NAME);
  // The name is restored before this notification because the check reads it at that moment. The
  // screen component then arms the waiting widget below it.
  h.bus->Notify(Keys::ON_SCREEN_WINDOW_TOPLAYER, std::string("BundleUI"));
  EXPECT_TRUE(widget->isWaitingForEnableTimeout());
  EXPECT_FALSE(sleeping->isWaitingForEnableTimeout()) << "an inactive widget does nothing";
  Frames(1);
  h.bus->Notify(Keys::ON_SCREEN_WINDOW_TOPLAYER, std::string("BundleUI"));
  // One frame of 0.02 s has passed since arming. A restart would have put the elapsed time back to
  // zero, so a value above zero shows the second notification left the wait alone.
  EXPECT_GT(widget->WhenEnabledTimeoutElapsedTime(), 0.0f) << "an opening already pending is not re-armed";
  // Brings the wait to 0.08 s in all, past the delay, so exactly one opening follows the two
  // window notifications.
  Frames(3);
  EXPECT_EQ(scripts.heard, (std::vector<std::string>{"on_screen_window_on_top_layer(BundleUI)",
                                                     "on_screen_window_on_top_layer(BundleUI)", "on_widget_opened(buy_shown)"}));
  engine::DestroyImmediate(screenObject);
  engine::DestroyImmediate(named);
  scripts.heard.clear();
  h.bus->Notify(Keys::ON_SCREEN_WINDOW_TOPLAYER, std::string("BundleUI"));
  // The one entry is the bridge's own report of the window notification; the destroyed screen and
  // its widget add nothing.
  EXPECT_EQ(scripts.heard.size(), 1U) << "a destroyed relay no longer listens";
}

// --- the notification message component and the event attachments ----------------------------

class ShownMessages final : public INotificationPlayer {
 public:
  // Leaves no record, so the count of four checked later also proves that the component uses the
  // raw form each time.
  void PlayNotification(const std::string&, const std::optional<std::string>&, bool) override {}
  void PlayNotificationRaw(const std::string& pBodyText, const std::optional<std::string>& pTitleText, bool pForce) override {
    shown.push_back({pBodyText, pTitleText, pForce});
  }
  struct Shown {
    std::string body;
    // Kept optional so that a missing title and an empty one can be told apart.
    std::optional<std::string> title;
    bool force;
  };
  std::vector<Shown> shown;
};

// Sends one component four times, changing its settings between sends; entry 0 has the defaults, 1
// a localised body, 2 a localised title as well, and 3 no title.
TEST_F(WidgetNotificationTest, AMessageComponentShowsItsTextsRawWithATitleAlwaysAndLocalizesOnlyWhenAsked) {
  testing::UseTexts({{"SAVED_ID", "Saved!"}, {"TITLE_ID", "Progress"}});
  auto messages = std::make_shared<ShownMessages>();
  container.BindInstance<INotificationPlayer>(messages);
  engine::GameObject* object = engine::GameObject::CreateUI("Message");
  auto* message = object->AddComponent<UINotificationMessage>();
  message->text = "SAVED_ID";
  message->titleLocID = "TITLE_ID";
  message->ExecuteNotification();
  message->LocalizeText = true;
  message->ForceInstant = true;
  message->ExecuteNotification();
  message->LocalizeTitle = true;
  message->ExecuteNotification();
  message->titleLocID.clear();
  message->LocalizeTitle = false;
  message->ExecuteNotification();
  ASSERT_EQ(messages->shown.size(), 4U);
  EXPECT_EQ(messages->shown[0].body, "SAVED_ID");
  EXPECT_EQ(messages->shown[0].title, std::optional<std::string>("TITLE_ID")) << "the id itself as the title";
  EXPECT_FALSE(messages->shown[0].force);
  EXPECT_EQ(messages->shown[1].body, "Saved!");
  EXPECT_TRUE(messages->shown[1].force);
  EXPECT_EQ(messages->shown[2].title, std::optional<std::string>("Progress"));
  EXPECT_EQ(messages->shown[3].title, std::optional<std::string>("")) << "no title set: the empty text, never none";

  // The bound view writes its text into the component instead of a label.
  engine::GameObject* panel = engine::GameObject::CreateUI("Panel");
  auto* context = panel->AddComponent<SceneModelContext>();
  // Switched off while it is moved and given its view, so the view starts only once its key and
  // component are set.
  object->SetActive(false);
  object->transform()->SetParent(panel->transform(), false);
  auto* view = object->AddComponent<UIModelNotificationMessageView>();
  EXPECT_TRUE(view->AttemptLocalizeKey);
  view->Key = "message";
  view->FillComponentIfMissing();
  object->SetActive(true);
  context->SetValue("message", library::Value(std::string("SAVED_ID")));
  Settle(2);
  EXPECT_EQ(message->text, "Saved!") << "a known text id is localised";
  engine::DestroyImmediate(panel);
}

// A panel copied from its template (a window, a list item): each copied view fills the copy's own
// component, never the template's.
TEST_F(WidgetNotificationTest, CopiedViewsFillTheCopiedComponents) {
  engine::GameObject* panel = engine::GameObject::CreateUI("Template");
  // The template stays inactive throughout, so its own views do not run and its components can
  // only change through a wrongly linked copy.
  panel->SetActive(false);
  panel->AddComponent<SceneModelContext>();
  engine::GameObject* card = engine::GameObject::CreateUI("Card");
  card->transform()->SetParent(panel->transform(), false);
  auto* widget = card->AddComponent<AshveldWidgetNotification>();
  auto* tag = card->AddComponent<UIModelWidgetNotificationView>();
  tag->Key = "tag";
  // Links the view to the template's widget explicitly. Copying must redirect this reference to
  // the copied widget, or the copy would write into the template.
  tag->Component = widget;
  auto* message = card->AddComponent<UINotificationMessage>();
  auto* text = card->AddComponent<UIModelNotificationMessageView>();
  text->Key = "tag";
  text->notificationSenderComponent = message;
  engine::GameObject* copy = engine::Instantiate(panel);
  ASSERT_NE(copy, nullptr);
  // Set on the copy's own context before activation, so the copied views find the value when they
  // start.
  copy->GetComponent<SceneModelContext>()->SetValue("tag", library::Value(std::string("Card")));
  copy->SetActive(true);
  Frames(3);
  engine::GameObject* copiedCard = copy->transform()->Find("Card")->gameObject();
  EXPECT_EQ(copiedCard->GetComponent<AshveldWidgetNotification>()->onEventTriggerText, "Card");
  EXPECT_EQ(copiedCard->GetComponent<UINotificationMessage>()->text, "Card");
  EXPECT_TRUE(widget->onEventTriggerText.empty()) << "the template's widget is left alone";
  EXPECT_TRUE(message->text.empty()) << "the template's message is left alone";
  engine::DestroyImmediate(copy);
  engine::DestroyImmediate(panel);
}

// Runs the real player and overlay logic against a hand-made panel, to see the values a message
// finally hands to the display.
TEST_F(WidgetNotificationTest, AMessageReachesTheOverlayAsARawNotificationWithItsTitle) {
  class Panel final : public INotificationOverlay {
   public:
    void SetNotificationValues(const library::ValueDictionary* pDisplayData) override {
      if (pDisplayData != nullptr) shown.push_back(*pDisplayData);
    }
    bool IsOnCurrentGameStack() const override { return true; }
    bool IsCurrentStackBattleOrSystem() const override { return false; }
    std::vector<Layer> CurrentGameStackLayers() const override { return {}; }
    std::vector<library::ValueDictionary> shown;
  } panel;
  // The overlay keeps state at class level, so what earlier tests left there is cleared before a
  // new one is built.
  NotificationUI::ResetClassState();
  auto overlay = std::make_shared<NotificationUI>(panel);
  overlay->Setup();
  container.BindInstance<INotificationPlayer>(std::make_shared<NotificationPlayer>());
  engine::GameObject* object = engine::GameObject::CreateUI("Message");
  auto* message = object->AddComponent<UINotificationMessage>();
  message->text = "Hello";
  message->ForceInstant = true;
  message->ExecuteNotification();
  // The overlay is stepped by hand here. Several steps also give a message time to appear twice,
  // which the count of one rules out.
  for (int i = 0; i < 3; ++i) overlay->Step();
  ASSERT_EQ(panel.shown.size(), 1U);
  EXPECT_EQ(panel.shown[0].at("MessageText").ToString(), "Hello");
  ASSERT_TRUE(panel.shown[0].contains("TitleText")) << "the title value is always there";
  EXPECT_EQ(panel.shown[0].at("TitleText").ToString(), "");
  // The overlay refers to a panel local to this test, so it is taken down and the class state
  // cleared before the panel goes out of scope.
  overlay->TearDown();
  NotificationUI::ResetClassState();
  engine::DestroyImmediate(object);
}

TEST_F(WidgetNotificationTest, AttachedEventsAreRaisedByTheirNotificationsUntilTheyAreDetached) {
  auto onGold = std::make_shared<library::LongScriptableEvent>();
  auto onPair = std::make_shared<library::ScriptableEventParam<std::string, int32_t>>();
  auto unused = std::make_shared<library::BasicScriptableEvent>();
  std::vector<int64_t> golds;
  std::vector<std::string> pairs;
  onGold->RegisterListener(library::ScriptableEventParam<int64_t>::Listener([&](int64_t pValue) { golds.push_back(pValue); }));
  onPair->RegisterListener(library::ScriptableEventParam<std::string, int32_t>::Listener(
      [&](std::string pName, int32_t pCount) { pairs.push_back(pName + ":" + std::to_string(pCount)); }));
  engine::GameObject* object = engine::GameObject::Create("Attach");
  auto* attach = object->AddComponent<AttachEventsToNotifications>();
  // Two usable entries and two that Setup has to pass over without failing: one with an empty
  // notification name and one with no event.
  attach->Items = {{"VYK.Quillon.GOLD", onGold}, {"VYK.Quillon.PAIR", onPair}, {"", unused}, {"VYK.Quillon.NONE", nullptr}};
  attach->Setup(*h.bus);
  // Built separately from the attachment, so it is the equal name that links the two; the
  // parameter types match those of the attached event.
  const library::NotificationKey<int64_t> gold{"VYK.Quillon.GOLD"};
  const library::NotificationKey<std::string, int32_t> pair{"VYK.Quillon.PAIR"};
  h.bus->Notify(gold, int64_t{7});
  h.bus->Notify(pair, std::string("x"), int32_t{2});
  EXPECT_EQ(golds, (std::vector<int64_t>{7}));
  EXPECT_EQ(pairs, (std::vector<std::string>{"x:2"})) << "two parameters attach through the two-parameter form";
  // Takes the same bus as Setup, the one on which the subscriptions were made.
  attach->Teardown(*h.bus);
  h.bus->Notify(gold, int64_t{8});
  h.bus->Notify(pair, std::string("y"), int32_t{3});
  EXPECT_EQ(golds.size(), 1U) << "nothing left behind after Teardown";
  EXPECT_EQ(pairs.size(), 1U);

  // A stand-alone one takes the bus from the container at start.
  engine::GameObject* standAlone = engine::GameObject::Create("StandAlone");
  // Inactive until the flag is set, because the component looks at it when it starts.
  standAlone->SetActive(false);
  auto* injected = standAlone->AddComponent<AttachEventsToNotifications>();
  injected->IsStandAlone = true;
  standAlone->SetActive(true);
  Settle(1);
  EXPECT_EQ(injected->notificationCenter, h.bus);
  engine::DestroyImmediate(object);
  engine::DestroyImmediate(standAlone);
}

}  // namespace
}  // namespace vyk::quillon::gametest
