// The game installer on the hand-stepped engine (QuillonInstallerFixture.h): the developer menu's pages
// (developer builds).

#include "tests/client/installer/QuillonInstallerFixture.h"

#if defined(VYK_DEBUG)
#include "account/VykSdkReceiver.h"
#include "diag/testing/DeveloperTestScenes.h"
#include "diag/testing/TestComponents.h"
#include "diag/testing/TolvTestScenes.h"
#include "economy/devtools/MockStoreDebugMenu.h"
#include "screens/economy/store/StoreMockUI.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "tests/support/UIProbe.h"
#endif

namespace vyk::quillon {
namespace {

#if defined(VYK_DEBUG)
// Developer builds: binding the asset manager adds the debug menu's "Game Version" page, which
// draws the bundle location options and resets the stored assets version through that manager.
TEST_F(QuillonInstallerTest, TheDebugMenuGetsTheGameVersionPageOfTheBoundAssetManager) {

  InstallOffline();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  const auto titles = DebugMenuController::SubMenuTitles();
  ASSERT_NE(std::find(titles.begin(), titles.end(), "Game Version"), titles.end());
  engine::PlayerPrefs::SetInt(AshveldAssetManager::VERSION_KEY, 3);
  engine::PlayerPrefs::SetInt(AshveldAssetManager::BUILD_ID_KEY, 2);
  auto pass = [](const std::function<void()>& pScript) {
    pScript();
    engine::GUI::BeginPass();
    EXPECT_TRUE(DebugMenuController::DrawSubMenu("Game Version", 400));
    engine::GUI::EndPass();
  };
  pass([] {});
  std::vector<std::string> drawn;
  for (const auto& element : engine::GUI::LastPassElements()) drawn.push_back(element.text);
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), " Use Alternative Location"), drawn.end());
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "Reset Assets Version"), drawn.end());
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(AshveldAssetManager::VERSION_KEY)) << "nothing pressed yet";
  pass([] { engine::GUI::ScriptPress("Reset Assets Version"); });
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(AshveldAssetManager::VERSION_KEY));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(AshveldAssetManager::BUILD_ID_KEY));
  EXPECT_FALSE(DebugMenuController::DrawSubMenu("No Such Page", 400));
}

// Developer builds: choosing the "MockStore" page the first time opens nothing; every later
// choice opens a store mock window on the game stack, whose set-up leaves the page inactive.
TEST_F(QuillonInstallerTest, TheMockStorePageOpensAStoreMockWindowFromItsSecondChoiceOn) {
  std::shared_ptr<WindowUIManager> windows = StartWithTheWindowSystem();
  ASSERT_NE(windows, nullptr);
  const auto mocks = [&] {
    std::vector<StoreMockUI*> shown;
    for (const LayerData& layer : windows->CurrentStack()->GetStackLayers()) {
      for (const auto& window : layer.windows) {
        if (auto* typed = dynamic_cast<StoreMockUI*>(window.Get())) shown.push_back(typed);
      }
    }
    return shown;
  };
  const auto pressF1 = [&] {
    engine::Input::SetKeyHeld(engine::KeyCode::F1, true);
    Step();
    engine::Input::SetKeyHeld(engine::KeyCode::F1, false);
    Step();
  };
  DebugMenuController::SetDebugMenuVisible(true);
  Step();
  engine::GUI::ScriptPress(MockStoreDebugMenu::TITLE);
  Step(20);
  const MenuData* page = nullptr;
  for (const MenuData& menu : DebugMenuController::AvailableMenus()) {
    if (menu.Name == MockStoreDebugMenu::TITLE) page = &menu;
  }
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->SceneObject->activeSelf()) << "the page is shown";
  EXPECT_TRUE(mocks().empty()) << "the first choice opens nothing";
  pressF1();  // back to the main menu
  engine::GUI::ScriptPress(MockStoreDebugMenu::TITLE);
  Step(20);
  const auto first = mocks();
  ASSERT_EQ(first.size(), 1U);
  EXPECT_FALSE(page->SceneObject->activeSelf()) << "the window's set-up deactivated the page";
  pressF1();
  engine::GUI::ScriptPress(MockStoreDebugMenu::TITLE);
  Step(20);
  const auto second = mocks();
  EXPECT_EQ(second.size(), 2U) << "choosing the page again opens another mock window";
  EXPECT_FALSE(page->SceneObject->activeSelf());
  DebugMenuController::PopAll(true);
}

// Developer builds: the "Feed" page makes its mock feed server when it first opens (filled, as it
// held no events) and shows its event count.
TEST_F(QuillonInstallerTest, TheFeedPageOpensOnAFilledMockFeedServer) {
  InstallOffline();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  const auto mockFile = std::filesystem::path(engine::Application::persistentDataPath()) / "mock_connection.db";
  std::filesystem::remove(mockFile);
  engine::PlayerPrefs::DeleteKey("__feed_mock_event_count__");
  EXPECT_FALSE(std::filesystem::exists(mockFile)) << "nothing is made before the page opens";
  DebugMenuController::SetDebugMenuVisible(true);
  Step();
  engine::GUI::ScriptPress("Feed");
  Step(2);
  EXPECT_TRUE(std::filesystem::exists(mockFile));
  const auto& labels = engine::GUI::LastPassLabels();
  EXPECT_NE(std::find(labels.begin(), labels.end(), "Feed Count: 6000"), labels.end());
  DebugMenuController::SetDebugMenuVisible(false);
  std::filesystem::remove(mockFile);
}

// Developer builds: the "Account Platform" page opens the account platform harness's scenes. The
// example screen's buttons send their requests to the second bridge's SDK stand-in the installer
// binds, and the stand-in's answers reach the screen through the receiver the screen made; a
// login test scene judges the stand-in's answer, and the page shows the verdict.
TEST_F(QuillonInstallerTest, TheAccountPlatformPageRunsTheHarnessOnTheSecondBridge) {
  InstallOffline();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  auto tolv = container->Resolve<ITolvManager>();
  ASSERT_TRUE(StepUntil([&] { return tolv->IsReady(); }, 300)) << "the platform service points the sender at its bridge";
  auto second = container->Resolve<sdk::ScriptedGameSdk>()->sdk;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(engine::GameObject::Find(VykSdkReceiver::OBJECT_NAME), nullptr) << "made by the first screen that starts";
  const auto open = [&](const std::string& pButton) {
    DebugMenuController::SetDebugMenuVisible(true);
    Step();
    engine::GUI::ScriptPress(debug::TolvTestsDebugMenu::TITLE);
    Step(2);
    engine::GUI::ScriptPress(pButton);
    Step(2);
  };

  // The example screen: the press goes out as the sender's SDK method, the answer comes back.
  open(debug::TolvTestsDebugMenu::EXAMPLE_BUTTON);
  EXPECT_FALSE(DebugMenuController::IsDebugMenuVisible()) << "the menu makes way for the screen";
  ASSERT_TRUE(StepUntil([] { return vyk::testing::UIProbe::Press("TolvTest/Buttons/GetProductList"); }, 60));
  EXPECT_NE(engine::GameObject::Find(VykSdkReceiver::OBJECT_NAME), nullptr);
  Step(2);
  engine::GameObject* label = vyk::testing::UIProbe::Find("TolvTest/TextResult");
  ASSERT_NE(label, nullptr);
  const auto shown = [&] { return label->GetComponent<engine::Text>()->text(); };
  EXPECT_EQ(shown(), R"(OnPurchaseItemList  :{"products":[]})");
  // A Google account switch reaches the Google account login slot.
  second->SetAnswerOnce("GoogleAccountLogin", {{"SwitchingGoogleAccountSuccessfulCallBack", "9;SECRET;player@mail;mac"}});
  ASSERT_TRUE(vyk::testing::UIProbe::Press("TolvTest/Buttons/GoogleAccountLogin"));
  Step(2);
  EXPECT_EQ(shown(), "OnGoogleAccountLoginSuccessful vykid:9--accesskey:***--AccountName:player@mail--macaddress:mac");
  // The messages without a slot change nothing; the purchase asks for the harness's product.
  second->SetAnswerOnce("BuyProduct", {{"setFailedCallBack", "x"},
                                       {"payCancelCallBack", "x"},
                                       {"TapcashViewSuccessfulCallBack", "x"},
                                       {"TapcashViewFailedCallBack", "x"}});
  ASSERT_TRUE(vyk::testing::UIProbe::Press("TolvTest/Buttons/BuyProduct"));
  Step(2);
  EXPECT_EQ(second->LastCall("BuyProduct")->arguments, (sdk::JavaArguments{std::string("10380")}));
  EXPECT_EQ(shown(), "OnGoogleAccountLoginSuccessful vykid:9--accesskey:***--AccountName:player@mail--macaddress:mac");
  ASSERT_TRUE(vyk::testing::UIProbe::Press("TolvTest/Buttons/SupportVisitForum"));
  EXPECT_EQ(second->CalledMethods().back(), "ForumLink");

  // The guest login test: the stand-in has no account for it unscripted.
  const size_t before = engine::IntegrationTest::Results().size();
  open(debug::TolvTestsDebugMenu::LoginTestButton(debug::TolvTests::TolvTestType::GuestLogin));
  ASSERT_TRUE(StepUntil([&] { return engine::IntegrationTest::Results().size() > before; }, 120));
  EXPECT_FALSE(engine::IntegrationTest::Results().back().passed);
  EXPECT_EQ(debug::TolvTestsDebugMenu::LastVerdictText(), "Last login test: failed (OnGuestLogin failed:No platform account)");
  // The auto login test with an account.
  second->SetAnswer("AutoLogin", {{"AutoLoginSuccessfulCallBack", "5;SECRET;0;mac"}});
  open(debug::TolvTestsDebugMenu::LoginTestButton(debug::TolvTests::TolvTestType::AutoLogin));
  ASSERT_TRUE(StepUntil([&] { return engine::IntegrationTest::Results().size() > before + 1; }, 120));
  EXPECT_TRUE(engine::IntegrationTest::Results().back().passed);
  DebugMenuController::SetDebugMenuVisible(true);
  Step();
  engine::GUI::ScriptPress(debug::TolvTestsDebugMenu::TITLE);
  Step(2);
  const auto& labels = engine::GUI::LastPassLabels();
  EXPECT_NE(std::find(labels.begin(), labels.end(), "Last login test: passed"), labels.end());
  engine::GUI::ScriptPress(debug::TolvTestsDebugMenu::CLOSE_BUTTON);
  Step(3);
  EXPECT_EQ(vyk::testing::UIProbe::Find("TolvTest"), nullptr);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName(debug::TolvTestScenes::EXAMPLE_SCENE).IsValid());
  DebugMenuController::SetDebugMenuVisible(false);
}

// Developer builds: the "Developer Scenes" page of the client's menu opens the test scenes, whose
// controls act on their components, and the information overlay, whose button shows its facts.
TEST_F(QuillonInstallerTest, TheDeveloperScenesPageOpensTheTestScenesAndTheOverlay) {
  InstallOffline();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  const auto open = [&](const std::string& pButton) {
    DebugMenuController::SetDebugMenuVisible(true);
    Step();
    engine::GUI::ScriptPress(debug::DeveloperScenesDebugMenu::TITLE);
    Step(2);
    engine::GUI::ScriptPress(pButton);
    Step(3);
  };
  open(debug::DeveloperScenesDebugMenu::TEST_COMPONENTS_BUTTON);
  EXPECT_FALSE(DebugMenuController::IsDebugMenuVisible()) << "the menu makes way for the scene";
  ASSERT_TRUE(StepUntil([] { return vyk::testing::UIProbe::Find("clicktextTest/Check") != nullptr; }, 60));
  auto* words = vyk::testing::UIProbe::Find("clicktextTest")->GetComponent<debug::clicktextTest>();
  ASSERT_NE(words, nullptr);
  ASSERT_TRUE(vyk::testing::UIProbe::Press("clicktextTest/Check"));
  EXPECT_EQ(words->Word(), 2);
  open(debug::DeveloperScenesDebugMenu::OVERLAY_BUTTON);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(std::string(debug::DeveloperTestScenes::OVERLAY_OBJECT) + "/" +
                                           debug::DeveloperTestScenes::OVERLAY_TOGGLE));
  Step(2);
  const std::string facts = vyk::testing::UIProbe::LabelText("DebugUI/DisplayGroup/DisplayText");
  EXPECT_NE(facts.find("Persistent File Location: "), std::string::npos) << facts;
  EXPECT_EQ(facts.rfind("Device: ", 0), 0u) << facts;
  open(debug::DeveloperScenesDebugMenu::CLOSE_BUTTON);
  Step(3);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName(debug::DeveloperTestScenes::TEST_COMPONENTS_SCENE).IsValid());
  debug::DeveloperTestScenes::ToggleOverlay();
  DebugMenuController::SetDebugMenuVisible(false);
}

// Developer builds: the debug-menu step registers the pages in the menu's order under
// "_DebugMenu", and its blocking layer covers the screen exactly while the menu shows; four
// fingers open it, the same gesture closes it again.
TEST_F(QuillonInstallerTest, TheDebugMenuStepRegistersThePagesInOrderAndBlocksInputWhileShown) {
  std::vector<std::string> added;
  const auto previous = Debug::SetSink([&](LogLevel, std::string_view, std::string_view pText) {
    constexpr std::string_view prefix = "Debug menu page added: ";
    if (pText.substr(0, prefix.size()) == prefix) added.emplace_back(pText.substr(prefix.size()));
  });
  InstallOffline();
  StepUntilStarted();
  Debug::SetSink(previous);
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  const std::vector<std::string> order{"Log Filter", "Resources",          "Inventory",    "Map Tile",
                                       "Game Version", "MockStore",        "Settings",     "Metrics",
                                       "Object Enabling", "Automated Autoplay", "Scene Gizmos", "Decoration Bundler",
                                       "Feed", "Account Platform", "Developer Scenes"};
  EXPECT_EQ(DebugMenuController::SubMenuTitles(), order);
  EXPECT_EQ(added, order) << "each page named in the log, in order";
  ASSERT_TRUE(DebugMenuController::IsInitialized());
  engine::GameObject* menuObject = engine::GameObject::Find(DebugMenuServices::OBJECT_NAME);
  ASSERT_NE(menuObject, nullptr);
  EXPECT_EQ(DebugMenuController::AvailableMenus()[0].SceneObject->transform()->parent(), menuObject->transform());
  EXPECT_EQ(DebugMenuController::AvailableMenus()[6].SceneObject->name(), "_debug_SettingsDebugMenu");
  engine::GameObject* layer = DebugMenuServices::BlockingLayer();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->name(), "InputBlockingCanvas");
  EXPECT_EQ(layer->GetComponent<engine::Canvas>()->sortingOrder(), 32767);
  EXPECT_FALSE(layer->activeSelf());

  engine::Input::SetTouches({{0, 1, 1}, {1, 2, 2}, {2, 3, 3}, {3, 4, 4}});
  Step(3);
  engine::Input::SetTouches({});
  Step();
  EXPECT_TRUE(DebugMenuController::IsDebugMenuVisible());
  EXPECT_TRUE(layer->activeSelf());
  engine::GUI::ScriptPress("Settings");
  Step(2);
  ASSERT_TRUE(DebugMenuController::IsShowingAnySubMenu());
  EXPECT_TRUE(DebugMenuController::AvailableMenus()[6].SceneObject->activeSelf());
  std::vector<std::string> buttons;
  for (const auto& element : engine::GUI::LastPassElements()) buttons.push_back(element.text);
  EXPECT_NE(std::find(buttons.begin(), buttons.end(), "Tutorial Enabled"), buttons.end());
  engine::Input::SetKeyHeld(engine::KeyCode::F1, true);
  Step();
  engine::Input::SetKeyHeld(engine::KeyCode::F1, false);
  Step();
  engine::Input::SetKeyHeld(engine::KeyCode::F1, true);
  Step();
  engine::Input::SetKeyHeld(engine::KeyCode::F1, false);
  Step();
  EXPECT_FALSE(DebugMenuController::IsDebugMenuVisible());
  EXPECT_FALSE(layer->activeSelf());
}

// Developer builds: the debug menu comes with its log filters: the menu's own ones on, the
// tutorial's and the network debug's off, so their lines stay out of the log.
TEST_F(QuillonInstallerTest, TheDebugMenuAddsItsLogFiltersWithTheTutorialAndTheNetworkDebugOff) {
  if (Debug::HasFilter(DebugMenuServices::SWITCHED_OFF_LOG_FILTER)) {
    Debug::SetFilterIsEnabled(DebugMenuServices::SWITCHED_OFF_LOG_FILTER, true);
  }
  InstallOffline();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  ASSERT_NE(DebugMenuServices::BlockingLayer(), nullptr);
  for (const char* filter : {"Notification", "Utility", "Effects", "WWW"}) {
    EXPECT_TRUE(Debug::HasFilter(filter)) << filter;
    EXPECT_TRUE(Debug::WouldWrite(LogLevel::Log, filter)) << filter;
  }
  for (const char* filter : {"Tutorial", "Debug Network"}) {
    EXPECT_TRUE(Debug::HasFilter(filter)) << filter;
    EXPECT_FALSE(Debug::WouldWrite(LogLevel::Log, filter)) << filter;
    EXPECT_TRUE(Debug::WouldWrite(LogLevel::Error, filter)) << "errors still pass: " << filter;
  }
  // The layer under the menu blocks input only while the menu is shown.
  engine::GameObject* layer = DebugMenuServices::BlockingLayer();
  EXPECT_EQ(layer->name(), DebugMenuServices::BLOCKING_LAYER_NAME);
  EXPECT_FALSE(layer->activeSelf());
  DebugMenuController::SetDebugMenuVisible(true);
  EXPECT_TRUE(layer->activeSelf());
  DebugMenuController::SetDebugMenuVisible(false);
  EXPECT_FALSE(layer->activeSelf());
}

// Developer builds: the frame-rate display is a copy of its built-in template under the given
// parent; without the template nothing is made.
TEST_F(QuillonInstallerTest, TheFrameRateDisplayIsACopyOfItsBuiltInTemplateWhenThereIsOne) {
  installer->InstallBindings();
  auto* parent = engine::GameObject::CreateUI("HudRoot");
  EXPECT_EQ(installer->InitializeHUDFPS(parent->transform()), nullptr);
  EXPECT_EQ(parent->transform()->childCount(), 0);

  auto* stored = engine::GameObject::CreateUI("hud_fps");
  stored->AddComponent<engine::Text>();
  stored->SetActive(false);
  engine::Resources::RegisterTemplate(QuillonInstaller::HUD_FPS_TEMPLATE_PATH, stored);
  engine::GameObject* shown = installer->InitializeHUDFPS(parent->transform());
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown, stored);
  EXPECT_EQ(shown->transform()->parent(), parent->transform());
  EXPECT_NE(shown->GetComponent<engine::Text>(), nullptr);
  EXPECT_EQ(stored->transform()->parent(), nullptr) << "the template stays where it is";
  engine::Resources::ClearTemplates();
}

#endif

}  // namespace
}  // namespace vyk::quillon
