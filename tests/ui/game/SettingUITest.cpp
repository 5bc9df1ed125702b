// The settings window opened on the current game stack as the client opens it: its keys, the
// languages, the resolution, the notification switches, the language save and its prompt.
#include <gtest/gtest.h>

#include "account/SupportPages.h"

#include <string>
#include <vector>

#include "core/NotificationKey.h"
#include "data/core/NewsGameData.h"
#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "player/UserInfo.h"
#include "player/UserSharedDataInternal.h"
#include "tests/app/NullGameData.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/SettingUI.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;
using sdk::SocialAccountTypes;

// Three push notification rows, ids 1 to 3.
class NotificationGameData final : public testing::NullGameData {
 public:
  // One number feeds the id, icon and texts of a row, so a value read on the window tells which
  // row it came from: id 3 carries icon3, TITLE_3 and DESC_3.
  NotificationGameData() {
    data::PushNotificationGameDataStorage storage;
    for (int32_t id = 1; id <= 3; ++id) {
      data::PushNotificationServerData row;
      row.Id = id;
      row.Icon = "icon" + std::to_string(id);
      row.LocTitle = "TITLE_" + std::to_string(id);
      row.LocDesc = "DESC_" + std::to_string(id);
      storage.serverDataById.try_emplace(id, row);
    }
    // The table is built once and shared as const, so repeated calls of PushNotification() return
    // the same rows.
    table = std::make_shared<const PushNotificationGameData>(std::move(storage));
  }
  std::shared_ptr<const PushNotificationGameData> PushNotification() const override { return table; }
  std::shared_ptr<const PushNotificationGameData> table;
};

// The expected values in the tests follow from this start state: player 42 with Facebook bound,
// English loaded, Deutsch as the second language, and notifications 1 and 2 of three subscribed. A
// change here moves the expectations of several tests at once.
class SettingUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    // The screen and the preferences are static state that outlives a test, so they are reset here
    // and again in TearDown. Otherwise a height or preference stored by one test would reach the
    // next, and the HasKey checks would depend on test order.
    engine::Screen::ResetToDefaults();
    engine::PlayerPrefs::DeleteAll();
    // The base fixture comes first; the game data, texts and player record below are laid on top
    // of what it sets up.
    GameWindowFixture::SetUp();
    container.BindInstance<IGameData>(std::make_shared<NotificationGameData>());
    // The order of these entries is the order of the language items: index 0 is English and index
    // 1 is Deutsch in the tests below.
    GameText::UseLanguages(GameText::GameLanguageData::Create(
        R"({"LanguageData": [{"Symbol": "En", "Text": "English", "Image": "flag_en", "LanguageID": 1},
                             {"Symbol": "De", "Text": "Deutsch", "Image": "flag_de", "LanguageID": 2}]})"));
    // The language the texts are loaded as. Its symbol matches the first entry of the list above,
    // which makes English the selected item when the window opens and the one that needs no save.
    data::GameText::LanguageData english;
    english.Name = "English";
    english.Symbol = "En";
    english.Text = "English";
    english.Image = "flag_en";
    // The titles, prompt texts and button labels expected in the tests come from this table. The
    // placeholder in the waiting text is replaced by the account's name, so binding WeChat reads
    // "Waiting for WeChat".
    GameText::UseTexts(GameText::GameTextData::Create(testing::TextTableFile(
        {{"WINDOWSTITLE_SETTINGS", "Settings"},
         {"LANGUAGE_CHANGE_DETECTED", "Language changed"},
         {"SHUT_DOWN_APP_TO_SEE_CHANGES", "Restart to see it"},
         {"YES_TEXT", "Yes"},
         {"ACCOUNT_BINDING_PROMPT_TITLE", "Accounts"},
         {"ACCOUNT_BINDING_CONFIRM_BIND", "Bind?"},
         {"ACCOUNT_BINDING_WAITING", "Waiting for {account_type}"},
         {"CANCEL_TEXT", "Cancel"}},
        english)));
    // The test keeps the internal record, through which it can write, while the window is given
    // the same data through the container made from it below.
    record = UserSharedDataInternal::Create(nullptr);
    record->SetUserInfo(std::make_shared<UserInfo>(42, "Player", 1));
    // Facebook alone is bound at the start. WeChat stays unbound so that tests can bind it while
    // the window is open and watch the change arrive.
    record->SetSocialAccountBound(SocialAccountTypes::Facebook);
    // The container is built over the same record, so a test changes the record first and then
    // calls NotifyChange() to have an open window read it again.
    userContainer = h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, record);
    *profiles->subscribed = {"1", "2"};
  }
  // The texts are static as well and are cleared before the base fixture is taken down.
  void TearDown() override {
    GameText::Clear();
    GameWindowFixture::TearDown();
    engine::Screen::ResetToDefaults();
    engine::PlayerPrefs::DeleteAll();
  }
  // Opening goes through the window stack and needs frames to finish, hence the Settle() before
  // the lookup. The result is null when no settings window is on its layer, so callers assert on
  // it first.
  SettingUI* OpenSettings() {
    Stack()->ShuffleOpen(std::make_shared<SettingUIData>());
    Settle();
    return Top<SettingUI>(SettingUIData::LAYER_NAME);
  }
  // Gives the models of the items in list order, which lets a test match index i with row i of the
  // data set up above.
  static std::vector<UIModelContextBase*> Items(UIArray* pList) { return pList->GetItems<UIModelContextBase>(); }

  std::shared_ptr<UserSharedDataInternal> record;
  std::shared_ptr<library::DataContainer<UserSharedData>> userContainer;
};

TEST_F(SettingUITest, TheWindowShowsThePlayerTheBoundAccountsAndTheLanguages) {
  // Set before the window opens, because the height the model shows at first is taken from the
  // screen: 1080 here.
  engine::Screen::SetResolution(1920, 1080);
  SettingUI* window = OpenSettings();
  ASSERT_NE(window, nullptr);
  UIModelContextBase* model = window->Model();
  EXPECT_EQ(Read<std::string>(model, "PlayerName"), "Player");
  EXPECT_EQ(Read<int64_t>(model, "PlayerID"), 42);
  // Without a platform id this key holds a string built from the player's id. Once there is one it
  // holds a 64-bit number instead, which is why the read at the end of this test uses another
  // type.
  EXPECT_EQ(Read<std::string>(model, "VYKID"), "PlayerID: 42") << "no platform id";
  EXPECT_TRUE(Read<bool>(model, "Facebook_Account"));
  // An account that is not bound has no key on the blackboard, rather than a key set to false, so
  // the lookup has to be TryGet and not a read of a bool.
  EXPECT_EQ(model->Blackboard().TryGet(std::string("WeChat_Account")), nullptr);
  EXPECT_EQ(Read<int32_t>(model, "ResolutionHeight"), 1080);
  EXPECT_EQ(TitleBar::Title(), "Settings");
  // The title is checked in two places: on the shared title bar and on the model of the window's
  // own title object.
  EXPECT_EQ(Read<std::string>(window->Title()->GetComponent<UIModelContextBase>(), "Title"), "Settings");
  EXPECT_EQ(Read<std::string>(model, "currentSymbol"), "En");
  EXPECT_EQ(Read<std::string>(model, "currentFlag"), "flag_en");
  EXPECT_FALSE(Read<bool>(model, "ShowSaveCancel"));
  const auto languages = Items(window->LanguagesArray());
  ASSERT_EQ(languages.size(), 2u);
  EXPECT_TRUE(Read<bool>(languages[0], "isSelected"));
  EXPECT_FALSE(Read<bool>(languages[1], "isSelected"));
  EXPECT_EQ(Read<std::string>(languages[1], "language"), "Deutsch");

  // The record changes while the window is open; after it closes the window no longer listens.
  record->SetTOLVId(900);
  // Two changes go out with one notice. The open window is checked for the new account, and the
  // new id is checked after the window is opened again.
  record->SetSocialAccountBound(SocialAccountTypes::WeChat);
  userContainer->NotifyChange();
  // Read without settling first: the listener updates the model within the notice itself.
  EXPECT_TRUE(Read<bool>(model, "WeChat_Account"));
  window->CloseWindow();
  Settle();
  EXPECT_EQ(Top<SettingUI>(SettingUIData::LAYER_NAME), nullptr);
  // No expectation follows, as the call is the check: a listener left behind would now run for a
  // window that has closed.
  userContainer->NotifyChange();

  // Opened again: the platform id now.
  SettingUI* again = OpenSettings();
  ASSERT_NE(again, nullptr);
  // Now a number and no longer the "PlayerID: 42" text, since the record has carried the id 900
  // from before this opening.
  EXPECT_EQ(Read<int64_t>(again->Model(), "VYKID"), 900);
}

TEST_F(SettingUITest, SelectingALanguageMarksItAndTheLoadedOneAgainHidesTheSave) {
  SettingUI* window = OpenSettings();
  ASSERT_NE(window, nullptr);
  const auto languages = Items(window->LanguagesArray());
  ASSERT_EQ(languages.size(), 2u);
  // What the player sees: the save control, shown only while another language is chosen.
  const auto saveShown = [&] {
    // The model changes at once, but the control follows it in a later frame, so frames are run
    // before looking.
    Settle();
    engine::Transform* save = window->transform()->Find(SettingUI::SAVE_LANGUAGE_BUTTON);
    // A control that cannot be found counts as hidden, so the expectations of false would hold
    // without it. The expectation of true in between proves that the path leads to a real control.
    return save != nullptr && save->gameObject()->activeInHierarchy();
  };
  EXPECT_FALSE(saveShown()) << "the loaded language is chosen";
  // The item's own model is passed, as its button would do. The selection mark moves from item 0
  // to item 1 and the current symbol becomes De.
  window->OnLanguageSelected(languages[1]);
  EXPECT_TRUE(saveShown()) << "another language is chosen";
  EXPECT_TRUE(Read<bool>(window->Model(), "ShowSaveCancel"));
  EXPECT_EQ(Read<std::string>(window->Model(), "currentSymbol"), "De");
  EXPECT_EQ(Read<std::string>(window->Model(), "currentLanguage"), "Deutsch");
  EXPECT_FALSE(Read<bool>(languages[0], "isSelected"));
  EXPECT_TRUE(Read<bool>(languages[1], "isSelected"));
  // Going back to the loaded language leaves nothing to save, so the save control goes away
  // although a selection was made.
  window->OnLanguageSelected(languages[0]);
  EXPECT_FALSE(Read<bool>(window->Model(), "ShowSaveCancel"));
  EXPECT_FALSE(saveShown()) << "the loaded language is chosen again";
  // A null item is ignored: the symbol stays En from the selection before it.
  window->OnLanguageSelected(nullptr);
  EXPECT_EQ(Read<std::string>(window->Model(), "currentSymbol"), "En");
}

TEST_F(SettingUITest, TheResolutionKeepsTheScreensAspectAndAScreenWithoutHeightChangesNothing) {
  engine::Screen::SetResolution(1920, 1080);
  SettingUI* window = OpenSettings();
  ASSERT_NE(window, nullptr);
  // The screen already has this height, so nothing is applied and no preference is written.
  window->OnSetResolution(1080);
  EXPECT_EQ(Read<int32_t>(window->Model(), "ResolutionHeight"), 1080);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("ResolutionHeightSetting"));
  // The width follows from the aspect at the time of the call: 720 * 1920 / 1080 = 1280. This time
  // the height is stored as a preference too.
  window->OnSetResolution(720);
  EXPECT_EQ(engine::Screen::width(), 1280);
  EXPECT_EQ(engine::Screen::height(), 720);
  EXPECT_TRUE(engine::Screen::fullScreen());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ResolutionHeightSetting"), 720);

  // With a height of 0 there is no aspect to compute a width from. The model still takes the
  // chosen 600, but the screen keeps 1920 by 0 and the preference keeps the 720 stored above.
  engine::Screen::SetResolution(1920, 0);
  window->OnSetResolution(600);
  EXPECT_EQ(Read<int32_t>(window->Model(), "ResolutionHeight"), 600);
  EXPECT_EQ(engine::Screen::width(), 1920);
  EXPECT_EQ(engine::Screen::height(), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ResolutionHeightSetting"), 720);
}

// What a player reads on the window: the name, the ids, the loaded language, the bound marks
// on the bind controls, each notification's title, text and toggle, and the summary on the
// all-notifications control; the rows' and the summary's controls, pressed, change them.
TEST_F(SettingUITest, TheWindowsLabelsAndMarksShowThePlayerTheAccountsAndTheNotifications) {
  // The name carries markup on purpose: the label has to show the tags as characters instead of
  // turning the name bold. It is set before opening so that the first fill of the label uses it.
  record->SetUserInfo(std::make_shared<UserInfo>(42, "<b>Player</b>", 1));
  record->SetSocialAccountBound(SocialAccountTypes::Facebook);
  SettingUI* window = OpenSettings();
  ASSERT_NE(window, nullptr);
  const engine::Transform& root = *window->transform();
  using vyk::testing::UIProbe;
  // The player's labels lie below the account object, so their paths start with its name.
  const std::string account = std::string(SettingUI::ACCOUNT) + "/";
  EXPECT_EQ(UIProbe::LabelText(root, account + SettingUI::PLAYER_NAME_LABEL), "<b>Player</b>") << "a player's name stays text";
  EXPECT_EQ(UIProbe::LabelText(root, account + SettingUI::PLAYER_ID_LABEL), "42");
  EXPECT_EQ(UIProbe::LabelText(root, account + SettingUI::PLATFORM_ID_LABEL), "PlayerID: 42") << "no platform id";
  EXPECT_EQ(UIProbe::LabelText(root, account + SettingUI::CURRENT_LANGUAGE_LABEL), "English");
  const auto bound = [&](const char* pControl) {
    // The mark has to be active together with its parents. The window may hide either the mark or
    // the object around it, and both count as not bound.
    engine::Transform* mark = root.Find(std::string(pControl) + "/" + SettingUI::BOUND + "/" + SettingUI::MARK);
    return mark != nullptr && mark->gameObject()->activeInHierarchy();
  };
  EXPECT_TRUE(bound("Buttons/FacebookBindButton"));
  EXPECT_FALSE(bound("Buttons/WeChatBindButton"));
  EXPECT_FALSE(bound("Buttons/GooglePlayBindButton"));
  record->SetSocialAccountBound(SocialAccountTypes::WeChat);
  userContainer->NotifyChange();
  // Unlike the model, which the notice updates at once, the mark is a scene object and is looked
  // at after a settled frame.
  Settle();
  EXPECT_TRUE(bound("Buttons/WeChatBindButton")) << "a binding made while the window is open";

  const auto rows = Items(window->NotificationsArray());
  ASSERT_EQ(rows.size(), 3u);
  const engine::Transform& third = *rows[2]->transform();
  EXPECT_EQ(UIProbe::LabelText(third, SettingUI::NOTIFICATION_TITLE), "TITLE_3");
  EXPECT_EQ(UIProbe::LabelText(third, SettingUI::NOTIFICATION_DESCRIPTION), "DESC_3");
  // The same visibility test as for the accounts, on the toggle of a single notification row.
  const auto on = [](const engine::Transform& pRow) {
    engine::Transform* mark = pRow.Find(std::string(SettingUI::NOTIFICATION_TOGGLE) + "/" + SettingUI::MARK);
    return mark != nullptr && mark->gameObject()->activeInHierarchy();
  };
  // Ids 1 and 2 were subscribed in SetUp, so row 0 is on and row 2, which has id 3, is off.
  EXPECT_TRUE(on(*rows[0]->transform()));
  EXPECT_FALSE(on(third));
  const std::string summary = std::string(SettingUI::ALL_NOTIFICATIONS_BUTTON) + "/" + SettingUI::ALL_NOTIFICATIONS_STATE;
  // The summary reads On when the whole list is subscribed. Two out of three still give Off.
  EXPECT_EQ(UIProbe::LabelText(root, summary), "Off") << "one of three is off";

  // The third row's control subscribes it; once the server agrees its toggle and the summary show it.
  ASSERT_TRUE(UIProbe::Press(*rows[2]->gameObject(), ""));
  // The press has sent a request and changed nothing yet. The answer stands for the server's
  // reply, and true accepts the request.
  profiles->Answer(true);
  Settle(2);
  EXPECT_TRUE(on(third));
  EXPECT_EQ(UIProbe::LabelText(root, summary), "On");
  // The summary's control turns every notification off.
  ASSERT_TRUE(UIProbe::Press(*window->gameObject(), SettingUI::ALL_NOTIFICATIONS_BUTTON));
  // With the three rows on, the summary's control asks to unsubscribe them together, and one
  // answer settles the whole request.
  profiles->Answer(true);
  Settle(2);
  for (auto* row : rows) EXPECT_FALSE(on(*row->transform()));
  EXPECT_EQ(UIProbe::LabelText(root, summary), "Off");
}

// The subscribed set goes through four states: {1, 2} at the start, {1, 2, 3} after the accepted
// request, the same again after the refused one, and empty after the last. Each part relies on the
// state left by the one before.
TEST_F(SettingUITest, TogglesChangeOnlyWhenTheirRequestSucceeds) {
  SettingUI* window = OpenSettings();
  ASSERT_NE(window, nullptr);
  UIModelContextBase* model = window->Model();
  EXPECT_EQ(Read<std::string>(model, "allNotifications"), "Off") << "one of three is off";
  const auto items = Items(window->NotificationsArray());
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(Read<int32_t>(items[2], "Id"), 3);
  // The icon and texts sit in a nested model, hence the path with a slash, while the id and the
  // toggle state belong to the item itself.
  EXPECT_EQ(Read<std::string>(items[2], "Display/icon"), "icon3");
  EXPECT_EQ(Read<std::string>(items[2], "Display/locTitle"), "TITLE_3");
  EXPECT_TRUE(Read<bool>(items[0], "toggleState"));
  EXPECT_FALSE(Read<bool>(items[2], "toggleState"));

  // Subscribing the third from its toggle turns the summary on.
  window->ToggleStateClicked(items[2]);
  // Frames pass here without an answer, which shows that the toggle waits for the reply and not
  // just for the next update.
  Settle(2);
  EXPECT_FALSE(Read<bool>(items[2], "toggleState")) << "the request has not answered yet";
  profiles->Answer(true);
  Settle(2);
  EXPECT_TRUE(Read<bool>(items[2], "toggleState"));
  EXPECT_EQ(Read<std::string>(model, "allNotifications"), "On");

  // A refused unsubscription changes nothing.
  window->ToggleStateClicked(items[0]);
  // Exactly one request waits, because the earlier one was removed when it was answered. Index 0
  // is therefore the request of the click above.
  ASSERT_EQ(profiles->waiting.size(), 1u);
  EXPECT_EQ(profiles->waiting[0].ids, (std::vector<int32_t>{1}));
  // The direction comes from the item's present state: row 0 is on, so a click asks to unsubscribe
  // it.
  EXPECT_FALSE(profiles->waiting[0].subscribe);
  profiles->Answer(false);
  Settle(2);
  EXPECT_TRUE(Read<bool>(items[0], "toggleState"));
  EXPECT_EQ(Read<std::string>(model, "allNotifications"), "On");

  // All off at once, in row order.
  window->ToggleAllNotifications();
  // Turning the rows off makes a single request with the three ids, not one request per row, so
  // the answer applies to them together.
  ASSERT_EQ(profiles->waiting.size(), 1u);
  EXPECT_EQ(profiles->waiting[0].ids, (std::vector<int32_t>{1, 2, 3}));
  profiles->Answer(true);
  Settle(2);
  for (auto* item : items) EXPECT_FALSE(Read<bool>(item, "toggleState"));
  EXPECT_EQ(Read<std::string>(model, "allNotifications"), "Off");
}

TEST_F(SettingUITest, ASaveWhoseTextsCannotLoadAsksForNoShutdown) {
  SettingUI* window = OpenSettings();
  ASSERT_NE(window, nullptr);
  window->OnLanguageSelected(Items(window->LanguagesArray())[1]);
  window->OnClickLanguageSave();  // no asset manager here: the texts of "De" cannot load
  // 220 frames of 0.1 s give the load 22 s of game time to come to its end before the result is
  // looked at.
  for (int i = 0; i < 220; ++i) h.Frame(0.1f);
  // The failed save is dropped as a whole: the save control goes, no restart prompt appears,
  // nothing is shut down and the language preference stays unwritten.
  EXPECT_FALSE(Read<bool>(window->Model(), "ShowSaveCancel"));
  EXPECT_EQ(Top<PromptUI>(PromptUIData::LAYER_NAME), nullptr);
  EXPECT_EQ(initialization->shutdowns, 0);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Language"));
}

TEST_F(SettingUITest, BindingAsksFirstAndCancellingStartsNothing) {
  SettingUI* window = OpenSettings();
  ASSERT_NE(window, nullptr);
  window->OnWeChatBind();
  Settle();
  auto* confirm = Top<PromptUI>(PromptUIData::LAYER_NAME);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->ContentText(), "Bind?");
  // Without a close button the prompt has to be answered through one of its two buttons: index 0
  // cancels and index 1, used further down, confirms.
  EXPECT_FALSE(confirm->IsCloseButtonShown());
  ASSERT_EQ(confirm->Buttons().size(), 2u);
  EXPECT_EQ(confirm->Buttons()[0]->Label(), "Cancel");
  confirm->Buttons()[0]->OnClicked();
  Settle();
  EXPECT_EQ(Top<PromptUI>(PromptUIData::LAYER_NAME), nullptr);

  // Confirmed: the waiting prompt names the kind; with no user service bound nothing is started
  // and the waiting prompt closes again.
  auto contents = std::make_shared<std::vector<std::string>>();
  // The waiting prompt opens and closes again within one Settle(), so a look afterwards would miss
  // it. The listener notes the text of the top prompt at the moment a window opens. The list is
  // held by a shared pointer because the listener stays registered when the test body returns.
  h.bus->AddListener(library::NotificationKeys::ON_SCREEN_WINDOW_OPENED,
                     library::NotifyDelegate<std::string>([this, contents](std::string) {
                       if (auto* prompt = Top<PromptUI>(PromptUIData::LAYER_NAME)) contents->push_back(prompt->ContentText());
                     }));
  window->OnWeChatBind();
  Settle();
  Top<PromptUI>(PromptUIData::LAYER_NAME)->Buttons()[1]->OnClicked();
  Settle();
  // The order matters: the question comes first, and the waiting text appears after the
  // confirmation.
  EXPECT_EQ(*contents, (std::vector<std::string>{"Bind?", "Waiting for WeChat"}));
  EXPECT_EQ(Top<PromptUI>(PromptUIData::LAYER_NAME), nullptr);
}

TEST_F(SettingUITest, SupportPagesOpenThePlatformsAddressAndAnEmptyOneOpensNothing) {
  SettingUI* window = OpenSettings();
  ASSERT_NE(window, nullptr);
  // The list of opened addresses is static, so it is emptied before the first check and again
  // wherever a later check expects an exact list.
  engine::Application::ResetToDefaults();
  // No address has been set for the platform yet, so these two pages have nothing to open.
  window->OpenForum();
  window->OnContactUsButtonClicked();
  EXPECT_TRUE(engine::Application::OpenedURLs().empty());
  h.platformSdk->SetResult("GetServiceURL", std::string("https://service.example"));
  window->OpenTicketSubmission();
  EXPECT_EQ(engine::Application::OpenedURLs(), (std::vector<std::string>{"https://service.example"}));
  // Only https addresses are opened, whatever page or game data names them.
  for (const char* address : {"file:///data/PlayerPrefs.json", "intent://scan#Intent;scheme=x;end",
                              "javascript:alert(1)", "http://service.example", "HTTPS:service.example", "https:/x"}) {
    // An address is tried in two ways: as the platform's answer behind a support button, and
    // directly through TryOpenURL, which has to report false. The last two, HTTPS:service.example
    // and https:/x, show that the scheme alone is not enough and that both slashes are required.
    engine::Application::ResetToDefaults();
    h.platformSdk->SetResult("GetServiceURL", std::string(address));
    window->OpenTicketSubmission();
    EXPECT_TRUE(engine::Application::OpenedURLs().empty()) << address;
    EXPECT_FALSE(SupportPages::TryOpenURL(address)) << address;
    EXPECT_TRUE(engine::Application::OpenedURLs().empty()) << address;
  }
  // The scheme is compared without regard to case, and the address is opened as it was written,
  // capitals included.
  EXPECT_TRUE(SupportPages::TryOpenURL("HTTPS://service.example/terms"));
  EXPECT_EQ(engine::Application::OpenedURLs(), (std::vector<std::string>{"HTTPS://service.example/terms"}));
}

// Each language item shows its flag and its name; the selected one's name alone is bold, and
// pressing another item moves the bold to it.
TEST_F(SettingUITest, ALanguageItemShowsItsFlagAndTheSelectedOnesNameIsBold) {
  SettingUI* window = OpenSettings();
  ASSERT_NE(window, nullptr);
  const auto languages = Items(window->LanguagesArray());
  ASSERT_EQ(languages.size(), 2u);
  // Returns null for a child that is not there, so a renamed part fails an assertion instead of
  // crashing the test.
  const auto part = [](UIModelContextBase* pItem, const char* pName) -> engine::GameObject* {
    engine::Transform* found = pItem->transform()->Find(pName);
    return found != nullptr ? found->gameObject() : nullptr;
  };
  const auto label = [&](size_t pIndex) {
    engine::GameObject* name = part(languages[pIndex], SettingUI::LANGUAGE_NAME);
    return name != nullptr ? name->GetComponent<engine::Text>() : nullptr;
  };
  // Listed in the order of the language items, so entry i describes item i.
  const struct {
    const char* flag;
    const char* name;
  } shown[] = {{"flag_en", "English"}, {"flag_de", "Deutsch"}};
  for (size_t i = 0; i < 2; ++i) {
    engine::GameObject* flag = part(languages[i], SettingUI::LANGUAGE_FLAG);
    ASSERT_NE(flag, nullptr);
    ASSERT_NE(flag->GetComponent<engine::Image>(), nullptr);
    EXPECT_EQ(flag->GetComponent<engine::Image>()->sprite(), shown[i].flag);
    ASSERT_NE(label(i), nullptr);
    EXPECT_EQ(label(i)->text(), shown[i].name);
  }
  // Pairs the item to press with the index of the name that must be bold afterwards. The steps
  // build on one another: {1, 1} moves the bold to Deutsch and {0, 0} brings it back to English.
  const struct {
    int press;  // -1: as opened
    size_t bold;
  } steps[] = {{-1, 0}, {1, 1}, {0, 0}};
  for (const auto& step : steps) {
    // The first step presses nothing, so the state in which the window opens goes through the same
    // check as the later ones.
    if (step.press >= 0) {
      auto* button = languages[static_cast<size_t>(step.press)]->GetComponent<engine::Button>();
      ASSERT_NE(button, nullptr);
      ASSERT_TRUE(button->Click());
      ASSERT_EQ(Read<bool>(languages[static_cast<size_t>(step.press)], "isSelected"), true);
    }
    // Both names are checked after a step, because the old one has to lose its bold as well: after
    // {1, 1} item 0 is Normal and item 1 is Bold.
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(label(i)->fontStyle(), i == step.bold ? engine::FontStyle::Bold : engine::FontStyle::Normal)
          << "pressed " << step.press << ", item " << i;
    }
  }
}

// The window's controls, pressed as a player presses them: a language item selects its language,
// a notification item toggles its own notification, the window's buttons run their handlers.
TEST_F(SettingUITest, TheControlsRunTheirHandlersWithTheirOwnItem) {
  SettingUI* window = OpenSettings();
  ASSERT_NE(window, nullptr);
  const auto press = [](engine::Component* pHolder, const char* pPath) {
    // A null path means that the button sits on the holder itself, as with the list items;
    // otherwise it is looked up below the holder. The result is false when the object or its
    // button is absent or the click is refused, so a single assertion covers these cases.
    engine::Transform* found = pPath == nullptr ? pHolder->transform() : pHolder->transform()->Find(pPath);
    auto* button = found != nullptr ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
    return button != nullptr && button->Click();
  };
  const auto languages = Items(window->LanguagesArray());
  ASSERT_EQ(languages.size(), 2u);
  ASSERT_TRUE(press(languages[1], nullptr));
  EXPECT_TRUE(Read<bool>(window->Model(), "ShowSaveCancel"));
  EXPECT_EQ(Read<std::string>(window->Model(), "currentSymbol"), "De");
  EXPECT_TRUE(Read<bool>(languages[1], "isSelected"));
  EXPECT_FALSE(Read<bool>(languages[0], "isSelected"));
  ASSERT_TRUE(press(languages[0], nullptr));
  EXPECT_FALSE(Read<bool>(window->Model(), "ShowSaveCancel"));

  const auto notifications = Items(window->NotificationsArray());
  ASSERT_EQ(notifications.size(), 3u);
  ASSERT_TRUE(press(notifications[2], nullptr));
  ASSERT_EQ(profiles->waiting.size(), 1u);
  // The request names id 3 alone, which shows that the handler was given the pressed item and not
  // another row.
  EXPECT_EQ(profiles->waiting[0].ids, (std::vector<int32_t>{3}));
  EXPECT_TRUE(profiles->waiting[0].subscribe);
  profiles->Answer(true);
  Settle(2);
  EXPECT_TRUE(Read<bool>(notifications[2], "toggleState"));
  // Notification 3 has just joined 1 and 2, so the list is fully on and this press asks to turn
  // the three off.
  ASSERT_TRUE(press(window, SettingUI::ALL_NOTIFICATIONS_BUTTON));
  ASSERT_EQ(profiles->waiting.size(), 1u);
  EXPECT_EQ(profiles->waiting[0].ids, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_FALSE(profiles->waiting[0].subscribe) << "all were on";
  profiles->Answer(true);
  Settle(2);

  // A resolution item sets its height: the device's own and the standard ones below it.
  const auto resolutions = Items(window->ResolutionsArray());
  // The item count follows from the height of the device's screen. The first item is the device's
  // own 1080, and the second one, pressed below, sets 720.
  ASSERT_EQ(resolutions.size(), 3u);
  EXPECT_EQ(resolutions[0]->transform()->Find(SettingUI::RESOLUTION_LABEL)->gameObject()->GetComponent<engine::Text>()->text(),
            "1080p");
  ASSERT_TRUE(press(resolutions[1], nullptr));
  // The aspect is kept here too: 720 lines of a 1920 by 1080 screen give a width of 1280.
  EXPECT_EQ(engine::Screen::width(), 1280);
  EXPECT_EQ(engine::Screen::height(), 720);
  EXPECT_EQ(Read<int32_t>(window->Model(), "ResolutionHeight"), 720);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(SettingUI::RESOLUTION_PREFERENCE), 720);
  ASSERT_TRUE(press(resolutions[0], nullptr));
  EXPECT_EQ(engine::Screen::height(), 1080);
  engine::Screen::SetResolutions({{2400, 1440, 60}, {1920, 1080, 60}});
  // The tallest mode, 1440, leads, and the standard heights below it follow. 1080 is both a device
  // mode and a standard height but is listed once.
  EXPECT_EQ(SettingUI::OfferedResolutionHeights(), (std::vector<int32_t>{1440, 1080, 720, 540}));

  // A support button opens its page.
  engine::Application::ResetToDefaults();
  h.platformSdk->SetResult("GetServiceURL", std::string("https://service.example"));
  ASSERT_TRUE(press(window, "Buttons/TicketSubmissionButton"));
  EXPECT_EQ(engine::Application::OpenedURLs(), (std::vector<std::string>{"https://service.example"}));
  // The account platform panel of the window's copy: its pages show, the platform being ready,
  // and its own buttons open their pages.
  engine::Transform* pages = window->transform()->Find("PlatformPanel/SupportPages");
  ASSERT_NE(pages, nullptr);
  EXPECT_TRUE(pages->gameObject()->activeSelf());
  engine::Application::ResetToDefaults();
  // This page has its own address, different from the ticket page's, so opening the wrong page
  // would show in the list.
  h.platformSdk->SetResult("GetLivechatURL", std::string("https://chat.example"));
  ASSERT_TRUE(press(window, "PlatformPanel/SupportPages/LiveChatButton"));
  EXPECT_EQ(engine::Application::OpenedURLs(), (std::vector<std::string>{"https://chat.example"}));
  // The bind button asks first.
  ASSERT_TRUE(press(window, "Buttons/WeChatBindButton"));
  Settle();
  auto* confirm = Top<PromptUI>(PromptUIData::LAYER_NAME);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->ContentText(), "Bind?");
}

}  // namespace
}  // namespace vyk::quillon::gametest
