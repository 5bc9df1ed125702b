// The game installer on the hand-stepped engine (QuillonInstallerFixture.h): the developer menu's pages
// (developer builds).

#include "tests/client/installer/QuillonInstallerFixture.h"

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
                                       "Feed"};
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
#endif

}  // namespace
}  // namespace vyk::quillon
