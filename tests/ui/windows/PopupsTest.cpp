// The popups a component opens on the current game stack, the in-scene confirmation panel and its
// requester, and the pop-in banner's timeline and queue.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/GameContainer.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "core/NotificationCenter.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "tests/logic/ActionTestSupport.h"
#include "tests/support/UIProbe.h"
#include "ui/windows/input/AshButton.h"
#include "ui/windows/widgets/ConfirmationPopup.h"
#include "ui/windows/widgets/PopInUI.h"
#include "ui/windows/widgets/Popup.h"
#include "ui/windows/widgets/UIPopupButton.h"
#include "data/text/GameText.h"

namespace vyk::quillon {
namespace {

using ::testing::ElementsAre;
using ::vyk::testing::UIProbe;

// Fixture for popups opened through a fake window manager. No real window is built: a test calls
// the popup and then reads the command that landed on `windows->stack`, so every expectation is
// about the data handed over.
class PopupTest : public ::testing::Test {
 protected:
  // The context holds one plain string under "Reward" and one dictionary under "Details", which
  // lets the key tests tell a value of the wrong kind from a usable one. The template's object
  // name, "RewardCard", is what later comes back as the content reference.
  void SetUp() override {
    library::GameContainer::SetDiContainer(&container);
    container.BindInstance<IWindowUIManager>(windows);
    auto* object = engine::GameObject::CreateUI("Panel");
    context = object->AddComponent<SceneModelContext>();
    context->SetValue("Reward", library::Value(std::string("gold")));
    details = std::make_shared<library::ValueDictionary>();
    (*details)["Name"] = library::Value(std::string("sword"));
    context->SetValue("Details", library::Value(details));
    popup = object->AddComponent<Popup>();
    popup->template_ = engine::GameObject::CreateUI("RewardCard");
    popup->modelContextBase = context;
    popup->PopupOffset = {10, 20};
  }
  // The registered container is a member of this fixture and dies with it, so the global pointer
  // has to be cleared before the next test runs.
  void TearDown() override { library::GameContainer::SetDiContainer(nullptr); }

  // Gives null both when nothing was opened and when the newest command carries another kind of
  // data, because of the dynamic cast. Tests that dereference the result directly rely on a
  // content window having just been opened.
  std::shared_ptr<VariableContentUIData> Last() const {
    const auto& commands = windows->stack.commands;
    return commands.empty() ? nullptr : std::dynamic_pointer_cast<VariableContentUIData>(commands.back().data);
  }
  // `value` starts as false, so a flag that was never written reads the same as one written as
  // false. A test that wants proof of a write has to set the flag to true beforehand.
  bool NavigationFlag() const {
    bool value = false;
    context->SearchWithKey(Popup::NAVIGATION_FLAG_KEY, value, false);
    return value;
  }

  // Declared first, so it is constructed before the other members and destroyed after them; the
  // raw component pointers below point at objects created while it exists.
  engine::Engine engine;
  di::Container container;
  std::shared_ptr<testing::StackWindowManager> windows = std::make_shared<testing::StackWindowManager>();
  SceneModelContext* context = nullptr;
  library::ValueDictionaryPtr details;
  Popup* popup = nullptr;
};

TEST_F(PopupTest, EachPopOpensTheContentWindowWithItsLayerContextOffsetAndCamera) {
  popup->Pop();
  auto plain = Last();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->WindowStackLayer(), "StackablePopup");
  EXPECT_TRUE(plain->isBlocksGestures);
  EXPECT_EQ(plain->contentReference, "RewardCard");
  EXPECT_EQ(plain->contentContext, context->GetBlackboardObject());
  EXPECT_EQ(plain->PopupWindowOffset, (engine::Vector2{10, 20}));
  EXPECT_EQ(plain->snapShotCamera.Get(), nullptr);
  EXPECT_FALSE(NavigationFlag());

  // The second pop differs from the first only in having a camera set, so comparing `pictured`
  // with `plain` shows that the context and offset do not depend on it.
  auto* camera = engine::GameObject::Create("Snap")->AddComponent<engine::Camera>();
  popup->snapShotCamera = camera;
  popup->Pop();
  auto pictured = Last();
  EXPECT_EQ(pictured->snapShotCamera.Get(), camera) << "the data differ only in the camera";
  EXPECT_EQ(pictured->contentContext, plain->contentContext);
  EXPECT_EQ(pictured->PopupWindowOffset, plain->PopupWindowOffset);

  // The camera is still assigned on the popup here, yet the data must carry none: this way of
  // opening leaves the snapshot out and raises the navigation flag instead.
  popup->PopNonNavigateable();
  EXPECT_TRUE(NavigationFlag());
  EXPECT_EQ(Last()->snapShotCamera.Get(), nullptr);
  EXPECT_EQ(Last()->WindowStackLayer(), "StackablePopup");
}

TEST_F(PopupTest, PopFromKeyOpensOnlyWithADictionaryUnderTheKey) {
  popup->PopFromKey("Details");
  ASSERT_EQ(windows->stack.commands.size(), 1u);
  EXPECT_EQ(Last()->contentContext, details);
  // Raised by hand so that the false read at the end can only come from the calls below. Without
  // this line a missing flag would also read as false and the last check would prove nothing.
  context->SetValue(Popup::NAVIGATION_FLAG_KEY, library::Value(true));
  // "Reward" exists but holds a string, and "Missing" has no value at all. Both must leave the
  // command count at 1.
  popup->PopFromKey("Reward");
  popup->PopFromKey("Missing");
  EXPECT_EQ(windows->stack.commands.size(), 1u) << "no dictionary, no window";
  EXPECT_FALSE(NavigationFlag()) << "the flag is set all the same";
}

TEST_F(PopupTest, PopWithNavigateablesHandsOverTheStoresOfTheListsItems) {
  // The item is parented and given its own context before the array component is added, so the
  // list already has its item child when `UIArray` arrives. Until data is mapped the array still
  // counts as empty, which the first call checks.
  auto* list = engine::GameObject::CreateUI("List");
  auto* item = engine::GameObject::CreateUI("Item");
  item->transform()->SetParent(list->transform(), false);
  item->AddComponent<SceneModelContext>();
  auto* array = list->AddComponent<UIArray>();
  popup->PopWithNavigateables(array);
  EXPECT_EQ(Last()->WindowStackLayer(), "Popup");
  EXPECT_EQ(Last()->PopupWindowOffset, (engine::Vector2{0, 0})) << "no offset";
  EXPECT_TRUE(Last()->navigateables.empty()) << "an empty list hands over none";
  array->MapData<int, UIModelContextBase>({1, 2}, [](UIModelContextBase* pContext, const int& pValue, int32_t) {
    pContext->SetValue("Value", library::Value(pValue));
  });
  popup->PopWithNavigateables(array);
  const auto items = array->GetItems<UIModelContextBase>();
  ASSERT_EQ(Last()->navigateables.size(), 2u);
  // Comparing the second entry, not just the count, ties the handed-over stores to the order of
  // the list's items.
  EXPECT_EQ(Last()->navigateables[1], items[1]->GetBlackboardObject());
  // A null array is accepted and still opens a window: the previous command carried two stores, so
  // an empty list here can only come from a new command.
  popup->PopWithNavigateables(nullptr);
  EXPECT_TRUE(Last()->navigateables.empty());
}

TEST_F(PopupTest, AnInformationButtonOpensAPromptWithOneConfirmingButton) {
  // As a window's scene wires it: the game's button on the same object runs OnClick.
  auto* infoObject = engine::GameObject::CreateUI("Info");
  auto* info = infoObject->AddComponent<UIPopupButton>();
  info->TitleLocID = "HELP_TITLE";
  info->MessageLocID = "HELP_TEXT";
  infoObject->AddComponent<AshButton>()->onClick.AddPersistentListener(info, [](UIPopupButton& pInfo) { pInfo.OnClick(); });
  ASSERT_TRUE(UIProbe::Press(*infoObject, ""));
  const auto prompts = windows->stack.Prompts();
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0]->promptType, PromptType::Normal);
  EXPECT_EQ(prompts[0]->title, GameText::Get("HELP_TITLE", true));
  EXPECT_TRUE(prompts[0]->showCloseButton);
  ASSERT_EQ(prompts[0]->buttons.size(), 1u);
  EXPECT_EQ(prompts[0]->buttons[0].type, PromptButtonType::Positive);
  EXPECT_TRUE(prompts[0]->buttons[0].text.empty()) << "the prompt button reads its default label";
  EXPECT_FALSE(prompts[0]->buttons[0].action) << "it only closes the prompt";
  // With no current manager the press must be harmless. The prompt count is read afresh from the
  // stack and stays at 1, the prompt from the first press.
  windows->current = nullptr;
  UIProbe::Press(*infoObject, "");
  EXPECT_EQ(windows->stack.Prompts().size(), 1u) << "no game stack: nothing opens";
}

// Fixture for a confirmation panel and a button guarded by a requester. `sold` counts runs of the
// action wired to the button, so it tells a click that merely asked from one that was confirmed.
class ConfirmationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* panelObject = engine::GameObject::CreateUI("Panel");
    panel = panelObject->AddComponent<ConfirmationPopup>();
    // Each pair joins a child's name to the address of the panel field it fills. The names matter
    // beyond this loop: the tests press "Confirm" and "Cancel" by path under the panel.
    for (auto [name, field] : {std::pair{"Confirm", &panel->ConfirmButton}, std::pair{"Cancel", &panel->CancelButton}}) {
      auto* object = engine::GameObject::CreateUI(name);
      object->transform()->SetParent(panelObject->transform(), false);
      *field = object->AddComponent<engine::Button>();
    }
    auto* text = engine::GameObject::CreateUI("Text");
    text->transform()->SetParent(panelObject->transform(), false);
    panel->ConfirmationText = text->AddComponent<engine::Text>();
    // A known starting text, so a test can tell a panel that kept its wording from one that was
    // given an empty string.
    panel->SetCurrentConfirmationString("as it was");
    panelObject->SetActive(false);

    auto* buttonObject = engine::GameObject::CreateUI("Sell");
    // Kept inactive while the requester is wired, so each test can set the message first and then
    // activate the button with everything in place.
    buttonObject->SetActive(false);
    button = buttonObject->AddComponent<engine::Button>();
    auto* target = buttonObject->AddComponent<SceneModelContext>();
    // The target component is ignored by the lambda, which counts through the captured fixture. A
    // copy of the button therefore adds to the same `sold`.
    button->onClick.AddPersistentListener(target, [this](SceneModelContext&) { ++sold; });
    requester = buttonObject->AddComponent<ConfirmationPopupRequester>();
    requester->ConfirmPopupUI = panel;
  }
  engine::Engine engine;
  ConfirmationPopup* panel = nullptr;
  engine::Button* button = nullptr;
  ConfirmationPopupRequester* requester = nullptr;
  int sold = 0;
};

TEST_F(ConfirmationTest, AClickAsksFirstAndOnlyAConfirmationRunsTheWiredActionsOnce) {
  requester->ConfirmationMessageOverride = "Sell it?";
  button->gameObject()->SetActive(true);
  UIProbe::Press(*button->gameObject(), "");
  EXPECT_EQ(sold, 0);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->CurrentConfirmationString(), "Sell it?");
  // Cancelling must leave the requester ready to ask again, since the next press goes through the
  // same button and panel.
  UIProbe::Press(*panel->gameObject(), "Cancel");
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(sold, 0) << "a cancelled click runs none of them";

  UIProbe::Press(*button->gameObject(), "");
  UIProbe::Press(*panel->gameObject(), "Confirm");
  EXPECT_EQ(sold, 1);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  // Listener 0 is the wired sale. It has to be off between confirmations, otherwise the next click
  // would run it directly without asking.
  EXPECT_FALSE(button->onClick.GetPersistentListenerState(0)) << "switched off again";

  // Turning the requester off and on checks that its hooks do not pile up. One more confirmation
  // takes `sold` from 1 to 2; a doubled hook could run the sale twice and give 3.
  requester->SetEnabled(false);
  requester->SetEnabled(true);
  UIProbe::Press(*button->gameObject(), "");
  UIProbe::Press(*panel->gameObject(), "Confirm");
  EXPECT_EQ(sold, 2) << "enabled again: still one run per confirmation";
}

TEST_F(ConfirmationTest, WithoutAnOverrideOrATextIdThePanelKeepsItsText) {
  button->gameObject()->SetActive(true);
  UIProbe::Press(*button->gameObject(), "");
  EXPECT_EQ(panel->CurrentConfirmationString(), "as it was");
  int confirmed = 0;
  // The panel can also be used without a requester: the caller passes the text and a callback, and
  // confirming runs the callback once and hides the panel.
  panel->ShowConfirmationPopup("Direct", [&] { ++confirmed; });
  EXPECT_EQ(panel->CurrentConfirmationString(), "Direct");
  UIProbe::Press(*panel->gameObject(), "Confirm");
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

// A window template holding a confirmation panel and the button it guards, copied as the window
// stacks copy their templates: the copy's button asks on the copy's panel, and only the copy's
// confirmation runs the copy's wired action.
TEST_F(ConfirmationTest, ACopiedWindowsButtonAsksOnItsOwnPanel) {
  auto* window = engine::GameObject::CreateUI("Shop");
  // Panel and button become children of one window so that the requester's reference to the panel
  // stays inside the copied tree and can be redirected to the copy's own panel.
  panel->transform()->SetParent(window->transform(), false);
  button->transform()->SetParent(window->transform(), false);
  requester->ConfirmationMessageOverride = "Sell it?";
  button->gameObject()->SetActive(true);
  // The template is inactive when copied, and the copy is switched on only after its references
  // have been checked.
  window->SetActive(false);
  engine::GameObject* copy = engine::Instantiate(window);
  ASSERT_NE(copy, nullptr) << "the template copies";
  auto* copyPanel = copy->transform()->Find("Panel")->gameObject()->GetComponent<ConfirmationPopup>();
  auto* copyRequester = copy->transform()->Find("Sell")->gameObject()->GetComponent<ConfirmationPopupRequester>();
  EXPECT_EQ(copyRequester->ConfirmPopupUI.Get(), copyPanel);
  EXPECT_EQ(copyPanel->ConfirmButton.Get(), copy->transform()->Find("Panel/Confirm")->gameObject()->GetComponent<engine::Button>());
  EXPECT_EQ(copyPanel->ConfirmationText.Get(), copy->transform()->Find("Panel/Text")->gameObject()->GetComponent<engine::Text>());
  copy->SetActive(true);
  ASSERT_TRUE(UIProbe::Press(*copy, "Sell"));
  EXPECT_TRUE(copyPanel->gameObject()->activeSelf());
  // The template's panel staying hidden shows that the copied requester holds no link back to the
  // original.
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(copyPanel->CurrentConfirmationString(), "Sell it?");
  EXPECT_EQ(sold, 0);
  ASSERT_TRUE(UIProbe::Press(*copy, "Panel/Confirm"));
  EXPECT_EQ(sold, 1) << "the copy's wired action, once";
  EXPECT_FALSE(copyPanel->gameObject()->activeSelf());
}

// A notice whose texts all derive from its title, so a test can recognise which one a banner is
// showing. `log` is borrowed from the fixture and must outlive any click on the notice.
class Notice final : public PopInUI::PopInData {
 public:
  Notice(std::string pTitle, std::vector<std::string>* pLog) : title(std::move(pTitle)), log(pLog) {}
  // Only the arrival of a notification centre is recorded; the other two services are ignored.
  void Inject(const std::shared_ptr<library::INotificationCenter>& pCenter, const std::shared_ptr<library::IDataCenter>&,
              const std::shared_ptr<IGameData>&) override {
    injected = pCenter != nullptr;
  }
  std::string GetIconSpriteName() const override { return "icon"; }
  std::string GetTitle() const override { return title; }
  std::string GetContent() const override { return title + " text"; }
  bool HasButton() const override { return true; }
  std::string GetButtonText() const override { return "Go"; }
  void OnButtonClicked() override { log->push_back("clicked " + title); }
  std::string title;
  std::vector<std::string>* log;
  bool injected = false;
};

class PopInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The queue is static and shared by all banners, so entries left by one test would be shown in
    // the next. It is cleared on both sides of each test.
    PopInUI::DataQueue().clear();
    library::GameContainer::SetDiContainer(&container);
    heartbeat = engine::GameObject::Create("_Heartbeat")->AddComponent<library::EngineHeartbeat>();
    bus = std::make_shared<library::NotificationCenter>(heartbeat);
    container.BindInstance<library::INotificationCenter>(bus);
    banner = MakeBanner("Banner");
    // A frame of zero length lets the new banner do its first-frame work without moving its
    // timeline, so the tests start from t = 0.
    engine.Step(0);
  }
  void TearDown() override {
    PopInUI::DataQueue().clear();
    library::GameContainer::SetDiContainer(nullptr);
  }
  PopInUI* MakeBanner(const std::string& pName) {
    auto* object = engine::GameObject::CreateUI(pName);
    // The object stays inactive until its fields, labels and button are wired, and is activated as
    // the last step, so the banner never comes alive half built.
    object->SetActive(false);
    auto* made = object->AddComponent<PopInUI>();
    made->HiddenX = -100;
    made->ShownX = 100;
    // With T = 0.5 and S = 2 a notice slides in until t = 0.5, holds until t = 2.5 and has slid
    // out by t = 3. The positions checked in the tests follow from these values and from the range
    // -100 to 100.
    made->TweenTime = 0.5f;
    made->ShowTime = 2;
    made->RectangleTransform = static_cast<engine::RectTransform*>(object->transform());
    for (auto [name, field] : {std::pair{"Title", &made->Title}, std::pair{"Content", &made->Content},
                               std::pair{"ButtonText", &made->ButtonText}}) {
      auto* label = engine::GameObject::CreateUI(name);
      label->transform()->SetParent(object->transform(), false);
      *field = label->AddComponent<engine::Text>();
    }
    auto* button = engine::GameObject::CreateUI("Button");
    button->transform()->SetParent(object->transform(), false);
    button->SetActive(false);
    made->Button = button;
    // As the HUD's banner: the game's button on it runs the banner's OnButtonClicked.
    button->AddComponent<AshButton>()->onClick.AddPersistentListener(made, [](PopInUI& pBanner) { pBanner.OnButtonClicked(); });
    object->SetActive(true);
    return made;
  }
  float X() const { return static_cast<engine::RectTransform*>(banner->transform())->anchoredPosition().x; }
  // Runs whole frames only, so a length that is no multiple of 0.25 is rounded up: 0.3 would take
  // two frames. The small margin keeps rounding from adding an extra frame at the end.
  void Advance(float pSeconds) {
    // The banner reads the frame's time; frames of 0.25 s keep the timeline's points exact.
    for (float done = 0; done < pSeconds - 1e-4f; done += 0.25f) engine.Step(0.25f);
  }
  // One notice object is made per push, so several banners listening on the bus receive the same
  // instance.
  void Push(const std::string& pTitle) { bus->Notify(PopInNotifications::PUSH_POPIN, std::make_shared<Notice>(pTitle, &log)); }

  engine::Engine engine;
  di::Container container;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::NotificationCenter> bus;
  PopInUI* banner = nullptr;
  std::vector<std::string> log;
};

TEST_F(PopInTest, ANoticeSlidesInHoldsAndSlidesOutThenTheQueuedOneStartsHidden) {
  EXPECT_EQ(X(), -100) << "placed hidden";
  Push("first");
  Push("second");
  ASSERT_NE(banner->currentData(), nullptr);
  EXPECT_EQ(banner->currentData()->GetTitle(), "first");
  EXPECT_TRUE(std::static_pointer_cast<Notice>(banner->currentData())->injected);
  EXPECT_EQ(PopInUI::DataQueue().size(), 1u) << "the second waits";
  EXPECT_EQ(banner->Title.Get()->text(), "first");
  EXPECT_TRUE(banner->Button.Get()->activeSelf());
  Advance(0.25f);
  EXPECT_NEAR(X(), 0, 1e-3) << "t = 0.25 of T = 0.5: halfway in";
  Advance(0.75f);
  EXPECT_NEAR(X(), 100, 1e-3) << "t = 1: shown";
  Advance(1.75f);
  EXPECT_NEAR(X(), 0, 1e-3) << "t = 2.75: halfway out";
  Advance(0.5f);  // t = 3.25: past 2T + S
  EXPECT_EQ(banner->currentData()->GetTitle(), "second");
  EXPECT_EQ(X(), -100);
  // The frames add up to 0.25 + 0.75 + 1.75 + 0.5 = 3.25. A duration of 0 means the second notice
  // was taken in the last frame and has not yet begun to move.
  EXPECT_EQ(banner->currentDuration(), 0);
}

TEST_F(PopInTest, TheButtonRunsTheNoticesActionAndJumpsToTheSlideOut) {
  Push("only");
  Advance(0.25f);
  ASSERT_TRUE(UIProbe::Press(*banner->gameObject(), "Button"));
  EXPECT_THAT(log, ElementsAre("clicked only"));
  // The click moves the timeline from 0.25 to T + S = 0.5 + 2 = 2.5, the start of the slide-out,
  // skipping the hold.
  EXPECT_EQ(banner->currentDuration(), 2.5f);
  Advance(0.25f);
  EXPECT_NEAR(X(), 0, 1e-3) << "from almost shown, out at once";
  // This brings the timeline to 3.25, beyond its end at 3; with nothing queued the banner is left
  // without data.
  Advance(0.5f);
  EXPECT_EQ(banner->currentData(), nullptr);
}

TEST_F(PopInTest, BannersShareOneQueueAndAReEnabledBannerDropsItsNotice) {
  PopInUI* other = MakeBanner("Other");
  engine.Step(0);
  Push("first");   // both idle: each banner takes it as it hears it
  EXPECT_NE(banner->currentData(), nullptr);
  EXPECT_NE(other->currentData(), nullptr);
  // The queue does not merge duplicates, so the same notice stands in it twice, once for each busy
  // banner.
  Push("second");  // both busy: each queues it
  EXPECT_EQ(PopInUI::DataQueue().size(), 2u);
  banner->gameObject()->SetActive(false);
  banner->gameObject()->SetActive(true);
  // One frame is enough for the re-enabled banner to take the head of the queue, while the other,
  // still at t = 0.25 of its first notice, leaves the remaining entry alone.
  Advance(0.25f);
  EXPECT_EQ(banner->currentData()->GetTitle(), "second") << "the dropped notice gives way to the queue's head";
  EXPECT_EQ(PopInUI::DataQueue().size(), 1u);
}

}  // namespace
}  // namespace vyk::quillon
