// The client through the installer against the local server (InstallerLoopbackFixture.h):
// the halts of the start-up (maintenance, update required), telemetry and the diagnostic outputs.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "tests/client/installer/InstallerLoopbackFixture.h"

#include "app/flow/LoadingPrompts.h"
#include "app/runtime/GameContainer.h"
#include "app/services/ITelemetryManager.h"
#include "app/startup/ErrorResponseManager.h"
#include "assets/audio/VYKMusicSource.h"
#include "assets/bundles/IndirectAsset.h"
#include "assets/input/IFingerGesturesController.h"
#include "base/PlayerBaseManager.h"
#include "base/ambience/scenery/GeneralComponentEnabler.h"
#include "client/installer/QuillonInstaller.h"
#include "combat/missions/BountyManager.h"
#include "combat/missions/StaticMissionManager.h"
#include "core/NotificationCenter.h"
#include "core/ResourceManager.h"
#include "data/core/BoostSharedData.h"
#include "data/core/GameData.h"
#include "data/core/GameUtil.h"
#include "data/text/GameText.h"
#include "data/text/TinyGameText.h"
#include "diag/device/DeviceScalerManager.h"
#include "diag/devtools/DebugStartupUI.h"
#include "diag/devtools/NetworkMessageMonitor.h"
#include "economy/boosts/BoostManager.h"
#include "economy/production/ManufacturingManager.h"
#include "economy/research/TechManager.h"
#include "economy/store/StoreGenericManager.h"
#include "economy/store/StoreManager.h"
#include "heroes/MercenaryManager.h"
#include "log/Debug.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/ErrorMessageFunctionMap.h"
#include "map/armies/ArmyManager.h"
#include "map/armies/BookmarkManager.h"
#include "map/armies/RallyManager.h"
#include "map/armies/ScanManager.h"
#include "map/model/MapManager.h"
#include "map/scene/MapDraggableSceneHandler.h"
#include "map/scene/MapTeleportDraggableColorChanger.h"
#include "net/messages/ApplicationsMessages.h"
#include "net/startup/IAppUpdateManager.h"
#include "net/startup/StartupMessages.h"
#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/BundleCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/sdk/CrashSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "player/PlayerDocumentSharedData.h"
#include "player/StandaloneLeaderboardManager.h"
#include "records/DeviceScalerDataStorage.h"
#include "records/GameVariablesDataStorage.h"
#include "screens/economy/production/SpeedUpsCarouselUI.h"
#include "screens/hud/NoticeableManager.h"
#include "screens/map/MapHud.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "social/alliance/AllianceDonationRequestManager.h"
#include "social/alliance/AllianceManager.h"
#include "social/feed/FeedManager.h"
#include "social/feed/MiniChatManager.h"
#include "social/notifications/DeviceNotificationManager.h"
#include "social/quests/objectives/ObjectiveManager.h"
#include "social/quests/objectives/RecommendedManager.h"
#include "social/quests/tasks/PlayerTaskManager.h"
#include "social/radar/RadarManager.h"
#include "tests/support/DiagnosticsServer.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/DiagnosticsScript.h"
#include "tools/localserver/EconomyScript.h"
#include "tools/localserver/LeaderboardScript.h"
#include "tools/localserver/PlayerStateScript.h"
#include "tools/localserver/QuestScript.h"
#include "tools/localserver/SocialScript.h"
#include "tools/localserver/StartupScript.h"
#include "ui/game/SettingUI.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {
namespace {

using Stage = QuillonInstaller::KickoffStage;

// --- the halts ----------------------------------------------------------------------------------

TEST_F(InstallerLoopbackTest, AMaintenanceLoginHaltsTheStartupAndShowsTheMaintenancePrompt) {
  StartClient(localserver::StartupMode::Maintenance);
  // The prompt does not exist when the client starts, so the condition looks it up again on each
  // step and tests for null before it reads the state. The view is read only after this wait; the
  // dereferences below rely on the ASSERT having ended the test otherwise.
  ASSERT_TRUE(RunUntil([&] {
    auto* prompt = UpdateMaintenancePrompt();
    return prompt != nullptr && prompt->State() == LoadingUpdateMaintenancePrompt::STATE_ON;
  })) << "the maintenance prompt never showed";
  const auto& view = UpdateMaintenancePrompt()->View();
  EXPECT_TRUE(view.IsShown());
  // The title is compared as its bare text id, while the message is compared as resolved text. A
  // change that resolves titles too would have to change this expectation.
  EXPECT_EQ(view.Title(), "MAINTENANCE_TITLE");
  // The sample texts' maintenance message, the end of the maintenance on a line of its own.
  EXPECT_EQ(view.Message().rfind("The game is down for maintenance. Please come back later.\n", 0), 0u) << view.Message();
  // The prefix check covers just the first line of the message. This one covers the rest, where a
  // text id without a text would leave its placeholder.
  EXPECT_EQ(view.Message().find("TEXT ID DOESN'T EXIST"), std::string::npos) << view.Message();
  // Maintenance gives the player nothing to press, unlike the update prompt, which shares this
  // prompt class and state but shows one button.
  EXPECT_TRUE(view.VisibleButtonLabels().empty());
  // The expected log line is built from the view's own message, because the end-of-maintenance
  // line in it is not a fixed text.
  EXPECT_TRUE(DevLogged("Maintenance prompt shown: [MAINTENANCE_TITLE] " + view.Message()));
  EXPECT_TRUE(DevLogged("The start-up halts"));
}

// A device whose row of the device-scaling table asks for the low-end prompt halts the start-up
// behind the loading screen's prompt; its Continue button resumes it, and the start-up runs
// again, loading the game data and applying the row once more, without prompting.
TEST_F(InstallerLoopbackTest, ALowEndDeviceHaltsTheStartupBehindItsPromptUntilThePlayerContinues) {
  // The tables are copied into the test's own folder, so that patching the device table leaves the
  // shared sample data as it is for other tests.
  const std::filesystem::path tables = folder / "tables";
  std::filesystem::copy(std::filesystem::path(VYK_SAMPLE_DATA_DIR) / "bundles", tables, std::filesystem::copy_options::recursive);
  // This copy has to come second: copying a directory creates the target itself but not its
  // parent, and "tables" exists only once the bundles are there.
  std::filesystem::copy(VYK_LUA_SCRIPTS_DIR, tables / "lua_scripts", std::filesystem::copy_options::recursive);
  // A fatal failure inside a helper ends just the helper. The macro ends the test as well, so the
  // client never starts on a table that was not patched.
  ASSERT_NO_FATAL_FAILURE(PatchTable<data::DeviceScalerDataStorage>(tables, "Devices.bytes", [](data::DeviceScalerDataStorage& pTable) {
    data::DeviceScalerDataEntry weak;
    weak.Reference = "WEAK";
    // The id is shorter than the model name set below: "WEAK-1X" starts with "WEAK-1" but does not
    // equal it, so the row is found by prefix and not by equality.
    weak.DeviceId = "WEAK-1";
    weak.PromptLowDeviceSpecs = "TRUE";
    pTable.deviceEntries.push_back(weak);
  }));
  assetBundleFolder = tables.string();
  // The model is process-wide state and has to be in place before the client starts and picks its
  // row.
  engine::SystemInfo::SetDeviceModel("WEAK-1X");
  // A failed ASSERT returns from the test at once, so the reset sits in a destructor, which runs
  // on that way out too. Without it the weak model would carry over into later tests.
  struct ResetDevice {
    ~ResetDevice() { engine::SystemInfo::ResetToDefaults(); }
  } resetDevice;
  StartClient(localserver::StartupMode::Normal);
  std::shared_ptr<library::device::DeviceScalerManager> scaler;
  // The manager is polled for from the first step, to catch it as soon as it is bound. Waiting for
  // a later stage would miss the first application of the row, which the counter below has to see.
  ASSERT_TRUE(RunUntil([&] { return (scaler = container->TryResolve<library::device::DeviceScalerManager>()) != nullptr; }));
  ASSERT_FALSE(scaler->CurrentSettings().has_value()) << "bound before the game data";
  int applied = 0;
  // Subscribed while no settings are in force yet, so the count starts at 0 and the first run's
  // application makes it 1.
  scaler->OnDeviceSettingsDidChange().Subscribe(library::device::DeviceScalerManager::ChangedEvent::SimpleDelegate([&] { ++applied; }));
  // Looks the prompt up afresh on each call instead of keeping a pointer, since the object may be
  // gone after the start-up resumes. It gives null when the object or its component is missing.
  const auto prompt = [] {
    auto* object = engine::GameObject::Find("LowEndDevicePrompt");
    return object != nullptr ? object->GetComponent<LoadingLowEndDevicePrompt>() : nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return prompt() != nullptr && prompt()->View().IsShown(); }))
      << "the low-end prompt never showed: " << installer->StartupFailureText();
  EXPECT_TRUE(scaler->IsHalting());
  ASSERT_TRUE(scaler->CurrentSettings().has_value());
  EXPECT_EQ(scaler->CurrentSettings()->Reference, "WEAK") << "the device row, by the start of the model's name";
  EXPECT_EQ(applied, 1);
  // Halted: the job graph was reset and waits; nothing loads again while the prompt shows.
  for (int i = 0; i < 60; ++i) engine->Step(0.05f);
  EXPECT_FALSE(JobFinished(GameData::JOB_NAME));
  // Settings in force and being initialised are separate states: the row is already applied here,
  // yet the manager does not count as initialised until the player continues.
  EXPECT_FALSE(scaler->IsInitialized());
  EXPECT_TRUE(prompt()->View().IsShown());

  engine::Button* resume = prompt()->View().ButtonFor(LoadingLowEndDevicePrompt::CONTINUE_BUTTON);
  ASSERT_NE(resume, nullptr);
  ASSERT_TRUE(resume->Click());
  // Both conditions are needed: the manager's initialisation shows that the halt is over, the map
  // job that the game data was loaded again behind it.
  ASSERT_TRUE(RunUntil([&] { return scaler->IsInitialized() && JobFinished(GameData::MAP_JOB_NAME); }))
      << installer->StartupFailureText();
  EXPECT_FALSE(scaler->IsHalting());
  // The row still asks for the prompt on the second run, so the cleared flag, not the table, goes
  // with the prompt staying away.
  EXPECT_FALSE(scaler->shouldPrompt);
  EXPECT_EQ(scaler->CurrentSettings()->Reference, "WEAK");
  // The count was 1 at the halt, so 2 means one more application. It is a lower bound, so further
  // change notices do not fail the test.
  EXPECT_GE(applied, 2) << "the start-up's second run applies the row again";
  EXPECT_TRUE(prompt() == nullptr || !prompt()->View().IsShown());
}

// The login's answer is the one difference from the maintenance halt: the same prompt reaches the
// same state, and the title, the message and the button tell the two apart.
TEST_F(InstallerLoopbackTest, AnUpdateRequiredLoginShowsTheUpdatePromptWithItsButton) {
  StartClient(localserver::StartupMode::UpdateRequired);
  ASSERT_TRUE(RunUntil([&] {
    auto* prompt = UpdateMaintenancePrompt();
    return prompt != nullptr && prompt->State() == LoadingUpdateMaintenancePrompt::STATE_ON;
  })) << "the update prompt never showed";
  const auto& view = UpdateMaintenancePrompt()->View();
  EXPECT_EQ(view.Title(), "UPDATE_REQUIRED_TITLE");
  // The whole message is fixed here because no build version is set in the game variables; with
  // one set, the platform's text takes its place, as the next test shows.
  EXPECT_EQ(view.Message(), "A new version of the game is out: update it to go on playing.");
  // Comparing the whole list also rules out a second visible button.
  EXPECT_EQ(view.VisibleButtonLabels(), std::vector<std::string>{"UPDATE_BUTTON"});
  // The button's label is a boot label of its key, which fills it.
  engine::Button* update = view.ButtonFor("UPDATE_BUTTON");
  ASSERT_NE(update, nullptr);
  // GetComponent below returns a single component, so the count is checked first: with two boot
  // labels on the button, the checks could read one while the other fills the text.
  ASSERT_EQ(update->gameObject()->GetComponents<TinyGameText>().size(), 1u);
  const auto* boot = update->GetComponent<TinyGameText>();
  EXPECT_EQ(boot->TextId, "UPDATE_BUTTON");
  // The boot label has to point at the text on the button itself, or it would fill some other
  // label and leave this one as it was.
  EXPECT_EQ(boot->TextComponent.Get(), update->GetComponent<engine::Text>());
  EXPECT_TRUE(DevLogged("Update prompt shown: [UPDATE_REQUIRED_TITLE] " + view.Message()));
  EXPECT_TRUE(DevLogged("The start-up halts"));
  // Fails only when both jobs are finished. The levels may complete on their own, for example, and
  // the check still passes as long as the version check has not.
  EXPECT_FALSE(JobFinished("ALL_LOADING_LEVELS_COMPLETE") && JobFinished("APP_AND_MAINTENANCE_UP_TO_DATE"));
}

// The game variables naming the store build give the update prompt the platform's text, with the
// installed and the latest version in it.
TEST_F(InstallerLoopbackTest, AnUpdateRequiredLoginNamesTheLatestVersionFromTheBuildGameVariables) {
  // The installed version and the game variables both go in before the client starts, since the
  // prompt's text is made from the two during the start-up.
  engine::Application::SetVersion("2.7.1");
  ASSERT_NO_FATAL_FAILURE(UseGameVariables({{"AndroidBuildNumber", "130"}, {"AndroidBuildVersion", "2.8.0"}}));

  StartClient(localserver::StartupMode::UpdateRequired);
  ASSERT_TRUE(RunUntil([&] {
    auto* prompt = UpdateMaintenancePrompt();
    return prompt != nullptr && prompt->State() == LoadingUpdateMaintenancePrompt::STATE_ON;
  })) << "the update prompt never showed";
  const auto& context = container->Resolve<IAppUpdateManager>()->GetModelContext();
  // The empty default turns a missing key into a failed comparison that prints "".
  EXPECT_EQ(context.value("currentVersion", ""), "2.7.1");
  EXPECT_EQ(context.value("latestVersion", ""), "2.8.0");
  // The platform's message of the sample texts, with both versions put in.
  const auto& view = UpdateMaintenancePrompt()->View();
  // The text names the latest version first and the installed one second, so swapped values would
  // fail here even though both are present.
  EXPECT_EQ(view.Message(), "Version 2.8.0 is out (this is 2.7.1): update the game to go on playing.");
}

// --- telemetry ----------------------------------------------------------------------------------

// The game data's telemetry address (the local server's "/telemetry") receives the client's
// records, with the logged-in user in them.
TEST_F(InstallerLoopbackTest, TelemetryRecordsReachTheAddressOfTheGameVariables) {
  ::vyk::testing::DiagnosticsServer telemetryServer;
  auto& diagnostics = telemetryServer.diagnostics;
  // The address comes from the running server, so the server has to be up before the game
  // variables are written, and these before the client starts.
  const std::string address = telemetryServer.Url("/telemetry");
  ASSERT_NO_FATAL_FAILURE(UseGameVariables({{"telemetryClientUrl", address}}));
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; })) << installer->StartupFailureText();
  // The telemetry manager's own job is awaited besides the installer's stage, so that the record
  // below is sent through an initialised manager.
  ASSERT_TRUE(RunUntil([&] { return JobFinished("VYK.Quillon.Telemetry.TelemetryManager::InitializeManager"); }));

  ITelemetryManager::EventData payload{{"Name", library::Value(std::string("Castle"))}};
  container->Resolve<ITelemetryManager>()->SendData("ButtonPress", payload);
  // The record travels over HTTP, so it is polled for while the client keeps stepping, not
  // expected right after SendData.
  ASSERT_TRUE(RunUntil([&] { return !diagnostics.Records("/telemetry").empty(); })) << "no record reached " << address;
  // Taking the first record also holds that nothing else was posted to this address before the
  // button press.
  const auto record = diagnostics.Records("/telemetry").at(0);
  EXPECT_EQ(record["metricName"], "ButtonPress");
  EXPECT_EQ(record["payload"]["Name"], "Castle");
  EXPECT_NE(record["userId"], 0) << "the logged-in user";
  EXPECT_EQ(record["realm"], 0) << "no map player record in this client";
  EXPECT_TRUE(DevLogged("Telemetry records go to " + address));
}

// The social-network SDK of the client hears telemetry's events once it has initialised: the
// creation event waits for it, the loading events follow.
TEST_F(InstallerLoopbackTest, TelemetryEventsReachTheClientsSocialSdk) {
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; }));
  // Resolved as the scripted SDK type, whose list of received events the test can read back.
  auto social = container->Resolve<sdk::ScriptedSocialSdk>();
  ASSERT_TRUE(RunUntil([&] {
    const auto& events = social->AppEvents();
    return std::any_of(events.begin(), events.end(), [](const auto& e) { return e.name == "TelemetryManagerCreated"; });
  })) << "the creation event never reached the social SDK";
  EXPECT_TRUE(social->IsInitialized());
  const auto& events = social->AppEvents();
  // The three conditions stand in one predicate, so a single event has to meet them all: a
  // "Loading" event with an "Event" parameter and no value to sum.
  EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& e) {
    return e.name == "Loading" && e.parameters.contains("Event") && !e.valueToSum;
  }));
}

// --- diagnostics (rows 20, 83 and 93) -----------------------------------------------------------

// The telemetry, device scaling and crash rows are bound; the device row is in force after the
// game data; the crash reports reach their address; and no output of the session (the log, the
// crash reports and keys, the message monitor's file) holds the auth key or the access key.
TEST_F(InstallerLoopbackTest, ASessionsDiagnosticOutputsHoldNoLoginKey) {
  ::vyk::testing::DiagnosticsServer reports;
  auto& diagnostics = reports.diagnostics;
  // Set before the client starts, so that the reports of the start-up itself already go to the
  // test's server.
  crashReportUrl = reports.Url("/crash");
#if defined(VYK_DEBUG)
  // Drops what earlier tests in the process recorded, so the file read below holds this session
  // alone.
  debug::NetworkMessageMonitor::Clear();
#endif
  StartClient(localserver::StartupMode::Normal);
  // Waits for a crash report as well as for the start-up job: with no report received, the search
  // through the reports would pass without having looked at anything.
  ASSERT_TRUE(RunUntil([&] { return JobFinished("APP_AND_MAINTENANCE_UP_TO_DATE") && !diagnostics.Records("/crash").empty(); }))
      << installer->StartupFailureText();

  const auto& bound = installer->BoundRows();
  for (int32_t row : {20, 83, 93}) EXPECT_NE(std::find(bound.begin(), bound.end(), row), bound.end()) << row;
  auto scaler = container->Resolve<library::device::DeviceScalerManager>();
  ASSERT_TRUE(RunUntil([&] { return scaler->IsInitialized(); }));
  EXPECT_TRUE(scaler->CurrentSettings().has_value()) << "a row is in force after the game data";

  auto crash = container->Resolve<sdk::CrashSdk>();
  // Proves that the login request did reach the crash keys. Otherwise the absence of the login
  // keys below would say nothing about them.
  EXPECT_NE(crash->CustomKey("Request History").find("AuthNetRequest"), std::string::npos);
  std::string everything;
  {
    // The log lines are shared with the code that records them, so they are copied under their
    // lock. The inner scope releases it before the remaining outputs are gathered.
    std::lock_guard guard(logLock);
    for (const auto& line : logLines) everything += line + "\n";
  }
  for (const auto& record : diagnostics.Records("/crash")) everything += record.dump() + "\n";
  // Names and values are both gathered, so a login key used as the name of a custom key would be
  // found too.
  for (const auto& [key, value] : crash->CustomKeys()) everything += key + "=" + value + "\n";
#if defined(VYK_DEBUG)
  std::ifstream monitorFile(debug::NetworkMessageMonitor::SessionFileName(), std::ios::binary);
  // A file that did not open would read as an empty string and slip through the search below.
  ASSERT_TRUE(monitorFile.good());
  // The extra parentheses around the first iterator matter: without them the line would declare a
  // function instead of a string.
  const std::string monitor((std::istreambuf_iterator<char>(monitorFile)), std::istreambuf_iterator<char>());
  // The masked value has to be present: it shows that the login was written to the file with its
  // key replaced, not that it was left out.
  EXPECT_NE(monitor.find("\"authKey\": \"***\""), std::string::npos) << "the login pair is recorded, masked";
  everything += monitor;
  // Clears the monitor only after its text has been copied into the collected output, and leaves
  // nothing of this session to later tests.
  debug::NetworkMessageMonitor::Clear();
#endif
  // One substring search covers all the collected outputs, so a key is found even in the middle of
  // a longer line or a JSON dump. An output added to the client later has to be appended above to
  // be covered.
  EXPECT_EQ(everything.find("local-auth-key"), std::string::npos);
  EXPECT_EQ(everything.find("session-key"), std::string::npos);
}

}  // namespace
}  // namespace vyk::quillon
