// The settings window's logic, the account platform panel and the social-network container.
#include <gtest/gtest.h>

#include "account/FacebookContainer.h"
#include "account/SettingUI.h"
#include "account/UITOLV.h"
#include "app/runtime/GameContainer.h"
#include "platform/di/Container.h"
#include "platform/engine/Screen.h"
#include "player/UserInfo.h"
#include "player/UserSharedDataInternal.h"
#include "tests/account/AccountTestSupport.h"

namespace vyk::quillon::accounttest {
namespace {

using library::Value;
using sdk::SocialAccountTypes;

class RecordingModel final : public library::IUIModelContext {
 public:
  void SetValue(const std::string& pKey, const Value& pValue) override { values[pKey] = pValue; }
  std::map<std::string, Value> values;
};

class RecordingPrompts final : public ISettingPrompts {
 public:
  void Show(const Prompt& pPrompt) override { shown.push_back(pPrompt.content); }
  void ShowWaiting(const Prompt&) override { ++waiting; }
  void CloseWaiting() override { --waiting; }
  std::vector<std::string> shown;
  int waiting = 0;
};

class SettingUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::ResetToDefaults();
    engine::PlayerPrefs::DeleteAll();
  }
  void TearDown() override { engine::Screen::ResetToDefaults(); }
  std::shared_ptr<RecordingModel> model = std::make_shared<RecordingModel>();
  std::shared_ptr<RecordingPrompts> prompts = std::make_shared<RecordingPrompts>();
  SettingUI ui{model, prompts};
};

TEST_F(SettingUITest, TheResolutionKeepsTheScreensAspectAndAScreenWithoutHeightChangesNothing) {
  engine::Screen::SetResolution(1920, 1080);
  ui.OnSetResolution(1080);
  EXPECT_EQ(model->values["ResolutionHeight"], Value(1080));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("ResolutionHeightSetting"));
  ui.OnSetResolution(720);
  EXPECT_EQ(engine::Screen::width(), 1280);
  EXPECT_EQ(engine::Screen::height(), 720);
  EXPECT_TRUE(engine::Screen::fullScreen());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ResolutionHeightSetting"), 720);

  engine::Screen::SetResolution(1920, 0);
  ui.OnSetResolution(600);
  EXPECT_EQ(engine::Screen::width(), 1920);
  EXPECT_EQ(engine::Screen::height(), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ResolutionHeightSetting"), 720);
}

TEST_F(SettingUITest, ThePlayersKeysTheBoundAccountsAndTheNotificationSummary) {
  auto record = UserSharedDataInternal::Create(nullptr);
  record->SetUserInfo(std::make_shared<UserInfo>(42, "Player", 1));
  record->SetSocialAccountBound(SocialAccountTypes::Facebook);
  ui.SetupUser(*record);
  EXPECT_EQ(model->values["PlayerName"], Value(std::string("Player")));
  EXPECT_EQ(model->values["VYKID"], Value(std::string("PlayerID: 42")));
  EXPECT_EQ(model->values["Facebook_Account"], Value(true));
  EXPECT_FALSE(model->values.contains("WeChat_Account"));
  record->SetTOLVId(900);
  ui.SetupUser(*record);
  EXPECT_EQ(model->values["VYKID"], Value(int64_t{900}));

  ui.OnLanguageSelected("De", "En");
  EXPECT_EQ(model->values["ShowSaveCancel"], Value(true));
  ui.OnLanguageSelected("En", "En");
  EXPECT_EQ(model->values["ShowSaveCancel"], Value(false));
  EXPECT_EQ(SettingUI::AllNotificationsText(true, 2, 3), "Off");
  EXPECT_EQ(SettingUI::AllNotificationsText(true, 3, 3), "On");
  EXPECT_EQ(SettingUI::AllNotificationsText(false, 3, 3), "Off");
}

TEST_F(SettingUITest, FlowsShowNothingForACancellationAndTheErrorOtherwise) {
  AccountHarness h;
  auto& manager = h.Start();
  // A cancelled Facebook login shows nothing; a refused GameCenter binding shows its error.
  h.social->ScriptLoginCancelled();
  h.mainLoop->StartRoutine(ui.RunAccountLoginFlow(SocialAccountTypes::Facebook,
                                                  [&](SocialAccountTypes pType) { return manager.TolvLogin(pType, false); }));
  h.Frames(4);
  EXPECT_EQ(prompts->waiting, 0);
  EXPECT_TRUE(prompts->shown.empty());
  h.mainLoop->StartRoutine(ui.RunAccountBindFlow(SocialAccountTypes::GameCenter,
                                                 [&](SocialAccountTypes pType) { return manager.AccountBind(pType); }));
  h.Frames(2);
  EXPECT_EQ(prompts->waiting, 0);
  EXPECT_EQ(prompts->shown.size(), 1u);
}

TEST(UITOLVTest, ThePanelShowsItsTargetOnlyOnceTheServiceIsReady) {
  AccountHarness h;
  di::Container container;
  library::GameContainer::SetDiContainer(&container);
  auto* target = engine::GameObject::Create("Target");
  auto* panelObject = engine::GameObject::Create("Panel");
  panelObject->SetActive(false);
  auto* panel = panelObject->AddComponent<UITOLV>();
  panel->targetObject = engine::Ref<engine::GameObject>(target);
  panelObject->SetActive(true);
  EXPECT_FALSE(target->activeSelf());
  // Disabled before the service exists: it stays hidden.
  panelObject->SetActive(false);
  auto& manager = h.Start();
  container.BindInstance<ITolvManager>(h.manager);
  h.Frames(2);
  EXPECT_FALSE(target->activeSelf());
  panelObject->SetActive(true);
  h.Frames(2);
  EXPECT_TRUE(target->activeSelf());
  EXPECT_TRUE(manager.IsReady());
  // The support pages: an empty address opens nothing.
  engine::Application::ResetToDefaults();
  panel->OpenForum();
  EXPECT_TRUE(engine::Application::OpenedURLs().empty());
  h.platformSdk->SetResult("GetServiceURL", std::string("https://service.example"));
  panel->OpenTicketSubmission();
  EXPECT_EQ(engine::Application::OpenedURLs(), (std::vector<std::string>{"https://service.example"}));
  library::GameContainer::SetDiContainer(nullptr);
}

TEST(FacebookContainerTest, LoginsWaitForTheInitialisationAndAForcedTokenLogsOutFirst) {
  engine::Engine engine;
  auto social = std::make_shared<sdk::ScriptedSocialSdk>();
  FacebookContainer facebook(social);
  EXPECT_EQ(facebook.Status(), FacebookContainer::InitializationStatus::Initializing);
  facebook.Logout();
  EXPECT_EQ(social->LogoutCalls(), 0);
  std::vector<std::string> results;
  auto record = [&](FacebookContainer::Result pResult, const std::optional<sdk::SocialAccessToken>& pToken, const std::string& pText) {
    results.push_back(std::to_string(static_cast<int>(pResult)) + ":" + (pToken ? pToken->TokenString : "-") + ":" + pText);
  };
  social->ScriptLoginCancelled();
  facebook.Login({}, true, record);
  EXPECT_EQ(social->LoginCalls(), 0);
  social->Pump();  // the initialisation completes; the login starts
  social->Pump();  // the login answers
  EXPECT_EQ(facebook.Status(), FacebookContainer::InitializationStatus::InitializationDone);
  social->ScriptNoResult();
  facebook.Login({}, true, record);
  social->Pump();
  social->SetLoggedIn({"u", "remembered"});
  facebook.Login({}, false, record);
  social->ScriptLogin({"u", "fresh"});
  facebook.Login({}, true, record);
  social->Pump();
  EXPECT_EQ(results, (std::vector<std::string>{"1:-:ERROR_FACEBOOK_CANCELLED", "2:-:ERROR_FACEBOOK_CONNECTION",
                                               "0:remembered:", "0:fresh:"}));
  EXPECT_EQ(social->LogoutCalls(), 1);
}

}  // namespace
}  // namespace vyk::quillon::accounttest
