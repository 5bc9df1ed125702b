// The developer menu's pages, drawn through the menu in scripted GUI passes: the settings
// preferences (only "False" is false), the resolution fields, the log details switch; the object
// path look-up (case-sensitive, from the scene roots collected at opening); the autoplay list and
// its marking; the metrics before the game data; the message sender's list and search; the
// message-logging screen's rows and what it saves; the game version rows without a login; the
// whole-number field; the information overlay.

#if defined(VYK_DEBUG)

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/devtools/AutomatedAutoPlay.h"
#include "app/devtools/IntFieldHelper.h"
#include "app/runtime/DebugMenuController.h"
#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "diag/debugmenu/AudioDebugMenu.h"
#include "diag/debugmenu/AutomatedAutoPlayDebugMenu.h"
#include "diag/debugmenu/DebugUI.h"
#include "diag/debugmenu/MessageLoggingUI.h"
#include "diag/debugmenu/MetricsDebugMenu.h"
#include "diag/debugmenu/ObjectEnablingDebugMenu.h"
#include "diag/debugmenu/SendServerMessageDebugMenu.h"
#include "diag/debugmenu/SettingsDebugMenu.h"
#include "diag/devtools/GameVersionDebugMenu.h"
#include "diag/log/DebugLogTestComponent.h"
#include "diag/testing/DeveloperTestScenes.h"
#include "diag/testing/TestComponents.h"
#include "tests/support/UIProbe.h"
#include "log/Debug.h"
#include "net/MessageLogging.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "tests/support/TempDataFolder.h"

namespace vyk::quillon::debug {
namespace {

using engine::GUI;
using engine::PlayerPrefs;

// The menu controller, preferences, screen and log switch are static and outlive a test, so they
// are reset in SetUp or TearDown; without that, one test's choices would show up in the next.
class DebugMenuPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::DeleteAll();
    // The settings test expects its fields to start at this size.
    engine::Screen::SetResolution(1920, 1080);
    holder = engine::GameObject::Create("_DebugMenu");
    DebugMenuController::Create(holder->AddComponent<library::EngineGuiHeartbeat>(), holder);
    // The listener captures the fixture, so TearDown must remove it before the fixture goes away;
    // it keeps the text of each message and drops the other two arguments.
    logToken = engine::EngineLog::SubscribeLogMessageReceivedThreaded(
        [this](std::string_view pText, std::string_view, engine::LogType) { logged.emplace_back(pText); });
  }
  void TearDown() override {
    engine::EngineLog::Unsubscribe(logToken);
    DebugMenuController::Destroy();
    DebugMenuController::SetDebugMenuVisible(false);
    PlayerPrefs::DeleteAll();
    engine::Screen::ResetToDefaults();
    vyk::Debug::EnableLogDetails(false);
  }
  // Registers and opens a page.
  template <class T, class... Args>
  T* Open(Args&&... pArgs) {
    // A new page is added at the end of the list, so back() right after is the page just made. The
    // frame draws it once, so the caller can look at its elements straight away. Callers do not
    // delete the returned pointer.
    T* page = DebugMenuController::AddSubMenu<T>(std::string("page"), std::forward<Args>(pArgs)...);
    DebugMenuController::PushSubMenu(DebugMenuController::AvailableMenus().back());
    Frame();
    return page;
  }
  void Frame() { loop.Step(1.0F / 30); }
  // Reads the last finished pass, so a change to a page shows here after the next Frame().
  static std::vector<std::string> Drawn(const std::string& pKind) {
    std::vector<std::string> texts;
    for (const auto& element : GUI::LastPassElements()) {
      if (element.kind == pKind) texts.push_back(element.text);
    }
    return texts;
  }
  // Gives the first element with this text, of whatever kind, or null when none was drawn. The
  // pointer goes into the list of the last pass, so look it up again after each Frame().
  static const GUI::Element* Find(const std::string& pText) {
    for (const auto& element : GUI::LastPassElements()) {
      if (element.text == pText) return &element;
    }
    return nullptr;
  }
  static bool Has(const std::vector<std::string>& pList, const std::string& pText) {
    return std::find(pList.begin(), pList.end(), pText) != pList.end();
  }

  engine::Engine loop;
  engine::GameObject* holder = nullptr;
  uint64_t logToken = 0;
  std::vector<std::string> logged;
};

TEST_F(DebugMenuPagesTest, SettingsReadOnlyTheExactTextFalseAsFalseAndStoreEachClick) {
  // A fresh install: all three on.
  Open<SettingsDebugMenu>();
  auto buttons = Drawn("button");
  EXPECT_TRUE(Has(buttons, "Tutorial Enabled"));
  EXPECT_TRUE(Has(buttons, "Conditions Not Skipped"));
  EXPECT_TRUE(Has(buttons, "Allow Intro Play"));
  ASSERT_EQ(GUI::LastPassWindows().size(), 1U);
  EXPECT_EQ(GUI::LastPassWindows()[0].title, "Settings");
  // The extra parentheses keep the commas of the braces from being read as more macro arguments.
  EXPECT_EQ(GUI::LastPassWindows()[0].background, (engine::Color{0, 0, 0, 0.5F}));

  // A scripted press waits for the next pass, so it has no effect until Frame() runs.
  GUI::ScriptPress("Conditions Not Skipped");
  Frame();
  // Despite the key's name, the text says whether conditions are enabled: "False" means that they
  // are skipped, which the button's new label confirms.
  EXPECT_EQ(PlayerPrefs::GetString("skipConditions"), "False");
  EXPECT_FALSE(SettingsDebugMenu::ConditionsAreEnabled());
  Frame();
  EXPECT_TRUE(Has(Drawn("button"), "Conditions Skipped"));

  const struct {
    const char* stored;
    bool enabled;
  } cases[] = {{"False", false}, {"false", true}, {"True", true}, {"no", true}, {"", true}};
  // The comparison is exact: "false" in small letters, "no" and the empty text all leave the intro
  // on.
  for (const auto& row : cases) {
    PlayerPrefs::SetString("skipIntro", row.stored);
    EXPECT_EQ(SettingsDebugMenu::IntroIsEnabled(), row.enabled) << "\"" << row.stored << "\"";
  }
  PlayerPrefs::DeleteKey("skipIntro");
  EXPECT_TRUE(SettingsDebugMenu::IntroIsEnabled()) << "absent";
}

TEST_F(DebugMenuPagesTest, SettingsSetOnlyAWholeResolutionAndKeepTheLogDetailsChoice) {
  // Both texts must be whole numbers above zero: letters, a zero and a number with a letter after
  // it are refused, and the screen stays at 1920.
  EXPECT_FALSE(SettingsDebugMenu::SetResolution("abc", "600"));
  EXPECT_FALSE(SettingsDebugMenu::SetResolution("800", "0"));
  EXPECT_FALSE(SettingsDebugMenu::SetResolution("12a", "600"));
  EXPECT_EQ(engine::Screen::width(), 1920);
  auto* page = Open<SettingsDebugMenu>();
  EXPECT_EQ(page->WidthText(), "1920") << "the fields start at the current resolution";
  // Fields are counted from 0 in the order they are drawn: 0 is the width and 1 the height. Both
  // texts and the press are served in the same frame, and the press already uses the new texts.
  GUI::ScriptTyping(0, "1280");
  GUI::ScriptTyping(1, "720");
  GUI::ScriptPress("Set Resolution");
  Frame();
  EXPECT_EQ(engine::Screen::width(), 1280);
  EXPECT_EQ(engine::Screen::height(), 720);
  EXPECT_TRUE(engine::Screen::fullScreen());

  engine::Screen::SetResolutions({{800, 600, 60}, {1920, 1080, 30}});
  GUI::ScriptPress("Log accepted resolutions");
  Frame();
  // The resolutions go into a single log entry, one line each with the third number after the
  // dash, and the last line is ended as well.
  EXPECT_TRUE(Has(logged, "800 x 600 - 60\n1920 x 1080 - 30\n"));

  GUI::ScriptPress("Enable Log Details");
  Frame();
  EXPECT_TRUE(vyk::Debug::IsLogDetailsEnabled());
  EXPECT_EQ(PlayerPrefs::GetInt(SettingsDebugMenu::LOG_DEBUG_DETAILS_KEY), 1);
  // Turns the switch off without touching the stored 1, so only the restore can turn it on again.
  vyk::Debug::EnableLogDetails(false);
  SettingsDebugMenu::RestoreLogDetailsSettings();
  EXPECT_TRUE(vyk::Debug::IsLogDetailsEnabled()) << "restored from the preference";
  PlayerPrefs::DeleteKey(SettingsDebugMenu::LOG_DEBUG_DETAILS_KEY);
  // The switch is still on here, so an absent preference must turn it off and not merely leave it
  // alone.
  SettingsDebugMenu::RestoreLogDetailsSettings();
  EXPECT_FALSE(vyk::Debug::IsLogDetailsEnabled()) << "absent: off";
}

TEST_F(DebugMenuPagesTest, ServerMessageLoggingOpensTheScreenAndClosesTheMenu) {
  engine::SceneManager::RegisterScene(std::string(SettingsDebugMenu::MESSAGE_LOGGING_SCENE),
                                      [](engine::Scene) { BuildMessageLoggingScene(); });
  // The screen opens over the main loop's routines.
  auto* heartbeat = holder->GetComponent<library::EngineGuiHeartbeat>();
  library::MainLoopUtility::Create(heartbeat, heartbeat);
  Open<SettingsDebugMenu>();
  GUI::ScriptPress("Server Message Logging");
  Frame();
  EXPECT_FALSE(DebugMenuController::IsDebugMenuVisible());
  EXPECT_FALSE(DebugMenuController::IsShowingAnySubMenu());
  // The scene is opened and merged over some frames, so the screen is not looked for right after
  // the press.
  for (int i = 0; i < 5; ++i) Frame();
  engine::GameObject* screen = engine::GameObject::Find("MessageLoggingDebugMenuUI");
  ASSERT_NE(screen, nullptr);
  auto* handler = screen->GetComponent<MessageLoggingUIHandler>();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->Items().size(), network::MessageLogging::GetAllMessageNames(false).size());
  EXPECT_FALSE(engine::SceneManager::GetSceneByName(SettingsDebugMenu::MESSAGE_LOGGING_SCENE).IsValid())
      << "merged into the active scene";
  library::MainLoopUtility::Destroy();
}

// The developer scenes page opens the test scenes over the main loop's routines and closes the
// menu; their components are on the scenes and answer presses on their own controls; the
// information overlay shows its panel through its own button.
TEST_F(DebugMenuPagesTest, TheDeveloperScenesPageOpensTheTestScenesAndTheOverlay) {
  auto* heartbeat = holder->GetComponent<library::EngineGuiHeartbeat>();
  library::MainLoopUtility::Create(heartbeat, heartbeat);
  // Scenes are found by name when a button is pressed, so they must be registered first.
  DeveloperTestScenes::Register();
  Open<DeveloperScenesDebugMenu>();
  GUI::ScriptPress(DeveloperScenesDebugMenu::TEST_COMPONENTS_BUTTON);
  Frame();
  EXPECT_FALSE(DebugMenuController::IsDebugMenuVisible()) << "the menu closes";
  for (int i = 0; i < 5; ++i) Frame();
  ASSERT_TRUE(engine::SceneManager::GetSceneByName(DeveloperTestScenes::TEST_COMPONENTS_SCENE).IsValid());
  engine::GameObject* words = engine::GameObject::Find("clicktextTest");
  ASSERT_NE(words, nullptr);
  auto* click = words->GetComponent<clicktextTest>();
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(words->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->text(), clicktextTest::TEXT);
  EXPECT_EQ(click->Word(), 1);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press("clicktextTest/Check"));
  EXPECT_EQ(click->Word(), 2) << "the scene's button highlights the next word";
  for (const char* name : {"AnimationCraneTest", "AnimationTest", "UIFunctionTest", "VCTestController"}) {
    EXPECT_NE(engine::GameObject::Find(name), nullptr) << name;
  }
  // Each scene copies with its components.
  EXPECT_NE(engine::Instantiate(words), nullptr);

  // The first press closed the menu, so it is shown and its page pushed again; no page was added
  // since, so back() is still this page.
  DebugMenuController::SetDebugMenuVisible(true);
  DebugMenuController::PushSubMenu(DebugMenuController::AvailableMenus().back());
  Frame();
  GUI::ScriptPress(DeveloperScenesDebugMenu::DEBUG_LOG_BUTTON);
  for (int i = 0; i < 6; ++i) Frame();
  engine::GameObject* logTest = engine::GameObject::Find(DeveloperTestScenes::DEBUG_LOG_SCENE);
  ASSERT_NE(logTest, nullptr);
  auto* component = logTest->GetComponent<library::DebugLogTestComponent>();
  ASSERT_NE(component, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press("DebugLogTest/Buttons/LogRandom"));
  EXPECT_EQ(component->s.size(), 36u) << "one GUID";
  EXPECT_NE(engine::Instantiate(logTest), nullptr);

  // The information overlay: shown by the page, its panel by its own button.
  DebugMenuController::SetDebugMenuVisible(true);
  DebugMenuController::PushSubMenu(DebugMenuController::AvailableMenus().back());
  Frame();
  GUI::ScriptPress(DeveloperScenesDebugMenu::OVERLAY_BUTTON);
  Frame();
  Frame();
  engine::GameObject* overlay = engine::GameObject::Find(DeveloperTestScenes::OVERLAY_OBJECT);
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->activeSelf());
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(std::string(DeveloperTestScenes::OVERLAY_OBJECT) + "/" +
                                             DeveloperTestScenes::OVERLAY_TOGGLE));
  Frame();
  auto* text = overlay->transform()->Find("DisplayGroup/DisplayText")->gameObject()->GetComponent<engine::Text>();
  EXPECT_TRUE(overlay->transform()->Find("DisplayGroup")->gameObject()->activeSelf());
  // rfind with start 0 can only match at the beginning, so this is a prefix test, and the message
  // prints the text when it fails.
  EXPECT_EQ(text->text().rfind("Device: ", 0), 0u) << text->text();

  // The stand-alone scenes are registered, with no button on the page.
  for (const char* name : DeveloperTestScenes::STAND_ALONE_SCENES) {
    EXPECT_TRUE(engine::SceneManager::IsSceneRegistered(name)) << name;
  }
  DeveloperTestScenes::CloseAll();
  DeveloperTestScenes::ToggleOverlay();
  // These frames come before the main loop is destroyed, so work that the two calls leave to its
  // routines can still finish.
  for (int i = 0; i < 3; ++i) Frame();
  library::MainLoopUtility::Destroy();
}

TEST_F(DebugMenuPagesTest, MessageLoggingRowsSaveEachChangeAndResetSavesNothing) {
  // The logging set is static; it is put back to the default here and at the end, so that other
  // tests do not meet this one's choices.
  network::MessageLogging::SetToDefault();
  // The connection's message processor makes the filter before any screen reads it.
  vyk::Debug::AddFilter(MessageLoggingUIHandler::SERVER_MESSAGE_FILTER, true);
  BuildMessageLoggingScene();
  Frame();
  auto* handler = engine::GameObject::Find("MessageLoggingDebugMenuUI")->GetComponent<MessageLoggingUIHandler>();
  const auto names = network::MessageLogging::GetAllMessageNames(false);
  ASSERT_EQ(handler->Items().size(), names.size());
  ASSERT_FALSE(names.empty());
  // Rows come in the order of the names, which lets the test pair row 0 with names[0] and the last
  // row with names.back().
  EXPECT_EQ(handler->Items()[0]->Name(), names[0]);
  EXPECT_TRUE(handler->Items()[0]->toggleItem->isOn());
  EXPECT_FALSE(PlayerPrefs::HasKey(network::MessageLogging::PLAYER_PREF_KEY)) << "building the rows saves nothing";

  // One row switched off: saved at once.
  handler->Items()[0]->toggleItem->SetIsOn(false);
  EXPECT_FALSE(network::MessageLogging::ShouldLog(names[0]));
  // The stored array holds the names that are switched off: one row off gives one name, all rows
  // off give names.size() entries, and all rows on give an empty array.
  EXPECT_EQ(nlohmann::json::parse(PlayerPrefs::GetString(network::MessageLogging::PLAYER_PREF_KEY)),
            nlohmann::json::array({names[0]}));
  // Deselect all: the whole set saved, every row off.
  const std::string screen = "MessageLoggingDebugMenuUI/";
  ASSERT_TRUE(vyk::testing::UIProbe::Press(screen + MessageLoggingUIHandler::DESELECT_ALL_BUTTON));
  EXPECT_EQ(nlohmann::json::parse(PlayerPrefs::GetString(network::MessageLogging::PLAYER_PREF_KEY)).size(), names.size());
  EXPECT_FALSE(handler->Items().back()->toggleItem->isOn());
  // Reset: every row on again, the stored set unchanged until the next change.
  const std::string saved = PlayerPrefs::GetString(network::MessageLogging::PLAYER_PREF_KEY);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(screen + MessageLoggingUIHandler::RESET_BUTTON));
  EXPECT_TRUE(handler->Items().back()->toggleItem->isOn());
  EXPECT_TRUE(network::MessageLogging::ShouldLog(names.back()));
  // After a reset the live set and the stored text differ: the rows are on, while the preference
  // still lists them all as off.
  EXPECT_EQ(PlayerPrefs::GetString(network::MessageLogging::PLAYER_PREF_KEY), saved);

  // The search shows the rows whose name holds it in any case.
  handler->searchInput->SetText("pInG");
  // The check goes over hidden and shown rows alike, so it also fails when a row without "ping"
  // stays visible.
  for (auto* item : handler->Items()) {
    std::string lower = item->Name();
    // std::tolower is undefined for negative values, which a plain char can hold, hence the
    // unsigned char parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_EQ(item->gameObject()->activeSelf(), lower.find("ping") != std::string::npos) << item->Name();
  }
  // The filter switch.
  EXPECT_TRUE(handler->logServerMessagesToggle->isOn());
  handler->logServerMessagesToggle->SetIsOn(false);
  EXPECT_FALSE(vyk::Debug::IsFilterEnabled(MessageLoggingUIHandler::SERVER_MESSAGE_FILTER));
  // Select all: the whole set saved, every row on.
  ASSERT_TRUE(vyk::testing::UIProbe::Press(screen + MessageLoggingUIHandler::SELECT_ALL_BUTTON));
  // The search "pInG" is still in place, yet the array is empty: the button turns on the hidden
  // rows too.
  EXPECT_TRUE(nlohmann::json::parse(PlayerPrefs::GetString(network::MessageLogging::PLAYER_PREF_KEY)).empty());
  EXPECT_TRUE(handler->Items().back()->toggleItem->isOn());
  ASSERT_TRUE(vyk::testing::UIProbe::Press(screen + MessageLoggingUIHandler::FINISH_BUTTON));
  Frame();
  EXPECT_EQ(engine::GameObject::Find("MessageLoggingDebugMenuUI"), nullptr);
  network::MessageLogging::SetToDefault();
}

TEST_F(DebugMenuPagesTest, TheSenderListsRequestsOnlyAndSendsOnlyMessages) {
  auto* page = Open<SendServerMessageDebugMenu>();
  const auto all = page->ShownClasses();
  std::vector<std::string> names;
  for (const auto* type : all) names.emplace_back(type->SimpleName());
  EXPECT_TRUE(Has(names, "BaseMessage"));
  EXPECT_TRUE(Has(names, "PingNetRequest"));
  EXPECT_FALSE(Has(names, "PingNetResponse")) << "no reply class";
  EXPECT_FALSE(Has(names, "ErrorNetResponse"));
  page->SetSelectionString("PiNg");
  for (const auto* type : page->ShownClasses()) {
    std::string lower(type->SimpleName());
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_NE(lower.find("ping"), std::string::npos);
  }
  // The loop above would pass on an empty list, so this makes sure that something was compared.
  EXPECT_FALSE(page->ShownClasses().empty());
  Frame();
  EXPECT_TRUE(Has(Drawn("button"), "PingNetRequest"));
  page->OnEdited(nullptr);  // nothing handed back: nothing sent, no connection touched
}

TEST_F(DebugMenuPagesTest, ObjectPathsStartAtASceneRootAndAreCaseSensitive) {
  engine::GameObject* root = engine::GameObject::Create("root");
  engine::GameObject* child = engine::GameObject::Create("Child");
  child->transform()->SetParent(root->transform(), false);
  auto* page = Open<ObjectEnablingDebugMenu>();
  // Blanks around the path are dropped, and the first part must name a root; the rest is looked up
  // below it.
  EXPECT_EQ(page->FindTransform(" root/Child "), child->transform());
  EXPECT_EQ(page->FindTransform("Root/Child"), nullptr);
  EXPECT_EQ(page->FindTransform("root/child"), nullptr);
  EXPECT_EQ(page->FindTransform("Child"), nullptr) << "a child is no root";
  EXPECT_FALSE(page->ObjectExists("   "));

  page->SetPath("Root/Child");
  Frame();
  ASSERT_NE(Find("Enable"), nullptr);
  // A path that finds nothing does not take the buttons away: Enable is still drawn, but switched
  // off, and Disable is drawn in red.
  EXPECT_FALSE(Find("Enable")->enabled);
  EXPECT_EQ(Find("Disable")->content, (engine::Color{1, 0, 0, 1}));
  page->SetPath("root/Child");
  Frame();
  EXPECT_TRUE(Find("Disable")->enabled);
  GUI::ScriptPress("Disable");
  Frame();
  EXPECT_FALSE(child->activeSelf());
  // An object made while the page is open is found after it opens again.
  engine::GameObject::Create("later");
  EXPECT_EQ(page->FindTransform("later"), nullptr);
  DebugMenuController::PopSubMenu();
  // Pushing the page again makes it gather the scene roots anew.
  DebugMenuController::PushSubMenu(DebugMenuController::AvailableMenus().back());
  EXPECT_NE(page->FindTransform("later"), nullptr);
}

TEST_F(DebugMenuPagesTest, AutoplayListsFilesAndMarksTheirSequenceWhileNotRecording) {
  auto* page = Open<AutomatedAutoPlayDebugMenu>();
  const std::filesystem::path folder = AutomatedAutoPlay::FilePath();
  EXPECT_TRUE(std::filesystem::is_directory(folder)) << "made when the page opens";
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // next frame lists the folder.
  std::ofstream(folder / "smoke.txt") << "a\n";
  std::ofstream(folder / "notes.md") << "b\n";
  std::ofstream(folder / "long.run.txt") << "c\n";
  EXPECT_EQ(AutomatedAutoPlayDebugMenu::SequenceNameOf("plain"), "plain");
  // Only the last extension is cut, so a dot inside the name stays.
  EXPECT_EQ(AutomatedAutoPlayDebugMenu::SequenceNameOf("long.run.txt"), "long.run");
  Frame();
  EXPECT_EQ(page->SequenceName(), "tutorial");
  auto buttons = Drawn("button");
  // The files were written after the page had opened, so the list is read again later than that;
  // notes.md, which is no .txt file, is left out.
  EXPECT_TRUE(Has(buttons, "smoke.txt"));
  EXPECT_FALSE(Has(buttons, "notes.md"));
  GUI::ScriptPress("smoke.txt");
  Frame();
  EXPECT_EQ(page->LastLoadedSequence(), "smoke");
  // The press is handled in the pass before; the mark on the file is looked for in the next pass.
  Frame();
  EXPECT_EQ(Find("smoke.txt")->background, (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(Find("long.run.txt")->background, (engine::Color{0, 0, 0, 0.5F}));

  // While recording, play and stop do nothing.
  AutomatedAutoPlay::ImportFileFromContent("x y");
  GUI::ScriptPress("Start Recording");
  Frame();
  ASSERT_TRUE(page->IsRecording());
  GUI::ScriptPress("Play Sequence");
  Frame();
  EXPECT_EQ(page->LastLoadedSequence(), "smoke");
  // The two parts of "x y" are still queued, so the press on play neither loaded a file nor
  // cleared the queue.
  EXPECT_EQ(AutomatedAutoPlay::PlaybackTagsQueue().size(), 2U);
  EXPECT_EQ(Find("Stop Recording")->background, (engine::Color{1, 0, 0, 1}));
  GUI::ScriptPress("Stop Recording");
  Frame();
  // With an empty name, play clears the queue and marks nothing.
  GUI::ScriptTyping(0, "");
  GUI::ScriptPress("Play Sequence");
  Frame();
  EXPECT_TRUE(AutomatedAutoPlay::PlaybackTagsQueue().empty());
  EXPECT_EQ(page->LastLoadedSequence(), "");
  Frame();
  EXPECT_EQ(Find("smoke.txt")->background, (engine::Color{0, 0, 0, 0.5F}));
  std::error_code ignored;
  // The error_code form reports a failure without throwing, so a folder that cannot be removed
  // does not fail the test.
  std::filesystem::remove_all(folder, ignored);
}

TEST_F(DebugMenuPagesTest, MetricsBeforeTheGameDataAndTheVersionRowsWithoutALogin) {
  Open<MetricsDebugMenu>();
  GUI::ScriptPress("Print Game Data Metrics");
  Frame();
  EXPECT_TRUE(Has(logged, "Game Data is not loaded"));
  GUI::ScriptPress("Print Message Serialization Metrics");
  Frame();  // no real connection: nothing, and no failure

  // Closes the metrics page first, so the labels counted below come from the version page.
  DebugMenuController::PopSubMenu();
  // An empty weak_ptr stands for a missing asset manager; the page must cope with that and show
  // its placeholder.
  Open<GameVersionDebugMenu>(std::weak_ptr<AshveldAssetManager>());
  const auto labels = Drawn("label");
  const auto rows = std::count(labels.begin(), labels.end(), std::string(GameVersionDebugMenu::NOT_AVAILABLE));
  EXPECT_EQ(rows, 5) << "server version, download address, stored version, build id, commit";
  EXPECT_TRUE(Has(labels, "Server Version:"));
  GUI::ScriptPress("Print on Log");
  Frame();
  // Counts entries that consist of this text alone, so a placeholder inside a longer line would
  // not be counted.
  EXPECT_EQ(std::count(logged.begin(), logged.end(), std::string("<not available>")), 2);
}

// The audio page placed on a scene template: a copy of the template (Instantiate) holds a page of
// its own, which starts and draws its sliders like the original.
TEST_F(DebugMenuPagesTest, ACopyOfASceneTemplateHoldingTheAudioPageHoldsAPageOfItsOwn) {
  engine::GameObject* stored = engine::GameObject::Create("AudioPageTemplate");
  // Switched off before the page is added, so the copy is switched off too and has to be turned on
  // below before it starts.
  stored->SetActive(false);
  auto* original = stored->AddComponent<AudioDebugMenu>();
  engine::GameObject* copy = engine::Instantiate(stored);
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<AudioDebugMenu>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, original);
  copy->SetActive(true);
  Frame();
  // The page is not registered with the menu, so the test opens and closes the GUI pass around
  // Draw itself.
  GUI::BeginPass();
  copied->Draw(1920);
  GUI::EndPass();
  EXPECT_TRUE(Has(Drawn("label"), "Music"));
  EXPECT_TRUE(Has(Drawn("label"), "SFX"));
  // Removes both objects at once, without waiting for a frame that this test no longer steps.
  engine::DestroyImmediate(copy);
  engine::DestroyImmediate(stored);
}

TEST(IntFieldHelperTest, TextsAndTheirValues) {
  IntFieldHelper field;
  field.SetText("7");
  field.SetText("12a");
  EXPECT_FALSE(field.IsValid());
  // Two kinds of bad text differ: "12a" leaves the last number, 7, while empty text sets 0.
  // Neither is valid.
  EXPECT_EQ(field.Value, 7) << "keeps the last number";
  field.SetText("");
  EXPECT_FALSE(field.IsValid());
  EXPECT_EQ(field.Value, 0);
  field.SetText(" 42 ");
  EXPECT_TRUE(field.IsValid());
  EXPECT_EQ(field.Value, 42);
  // The largest 32-bit signed value is 2147483647, so this text has only digits and is still
  // refused.
  field.SetText("99999999999");
  EXPECT_FALSE(field.IsValid()) << "beyond 32 bits";
  field.Validator = [](int32_t pValue) { return pValue >= 0; };
  field.SetText("-5");
  EXPECT_FALSE(field.IsValid());
  // The validator's refusal does not undo the value: -5 is stored although the field is not valid.
  // Code that uses Value must ask IsValid() first.
  EXPECT_EQ(field.Value, -5);
  // Drawn red while not valid; a field never typed into reads as empty and 0.
  IntFieldHelper fresh;
  GUI::BeginPass();
  fresh.Draw(100);
  field.Draw(100);
  GUI::EndPass();
  ASSERT_EQ(GUI::LastPassElements().size(), 2U);
  EXPECT_EQ(GUI::LastPassElements()[0].content, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(GUI::LastPassElements()[1].content, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(fresh.Value, 0);
  // Draw puts the colour back after drawing in red; otherwise whatever is drawn next would be red
  // as well.
  EXPECT_EQ(GUI::contentColor(), engine::Color::white());
}

TEST_F(DebugMenuPagesTest, TheOverlayStartsHiddenAndListsTheDeviceAndTheRunningJobs) {
  engine::GameObject* object = engine::GameObject::Create("DebugUI");
  engine::GameObject* group = engine::GameObject::Create("Group");
  auto* label = group->AddComponent<engine::Text>();
  auto* overlay = object->AddComponent<DebugUI>();
  EXPECT_FALSE(object->activeSelf()) << "deactivates itself when made";
  // Set while the object is switched off, so that both are in place by its first frame.
  overlay->DisplayGroup = group;
  overlay->DisplayText = label;
  object->SetActive(true);
  Frame();
  // The first frame hides the group; ToggleDisplayGroup then shows it.
  EXPECT_FALSE(group->activeSelf());
  overlay->ToggleDisplayGroup();
  EXPECT_TRUE(group->activeSelf());
  // Two jobs start and one ends, so LOGIN is the one left to list.
  overlay->HandleJobStarted("GAME_DATA_LOADED");
  overlay->HandleJobStarted("LOGIN");
  overlay->HandleJobFinished("GAME_DATA_LOADED");
  Frame();
  const std::string& text = label->text();
  EXPECT_NE(text.find("Persistent File Location: " + engine::Application::persistentDataPath() + "\n"), std::string::npos);
  EXPECT_NE(text.find("Graphics Memory: "), std::string::npos) << "no device-scaling row";
  EXPECT_NE(text.find("Ashveld Bundle Location: False\n"), std::string::npos);
  // The line breaks on both sides show that LOGIN follows the heading directly and that the
  // finished job left no empty line behind.
  EXPECT_NE(text.find("\nLoading State\nLOGIN\n"), std::string::npos);
  EXPECT_EQ(text.find("GAME_DATA_LOADED"), std::string::npos);
  EXPECT_EQ(text.find("Latency="), std::string::npos) << "no connection known";
}

}  // namespace
}  // namespace vyk::quillon::debug

#endif
