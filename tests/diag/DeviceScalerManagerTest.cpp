// Device quality scaling: row choice, application of a row to the engine, the player's
// resolution choice, data errors and the low-end halt.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/TaskRunner.h"
#include "diag/device/DeviceScalerManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SystemInfo.h"

namespace vyk::library::device {
namespace {

using engine::PlayerPrefs;
using engine::QualitySettings;
using engine::Screen;
using engine::SystemInfo;

// Everything but the reference keeps its default, so a test names just the fields it is about.
DeviceScalerDataEntry Row(std::string pReference) {
  DeviceScalerDataEntry row;
  row.Reference = std::move(pReference);
  return row;
}
// The threshold is text, as in the table, and is parsed when a row is chosen. That is why a tier
// such as "lots" can be built here and fails later.
DeviceScalerDataEntry Tier(std::string pReference, std::string pMemory) {
  auto row = Row(std::move(pReference));
  row.Memory = std::move(pMemory);
  return row;
}
DeviceScalerDataEntry DeviceRow(std::string pReference, std::string pDeviceId, std::string pMemory = {}) {
  auto row = Row(std::move(pReference));
  row.DeviceId = std::move(pDeviceId);
  // An empty argument leaves the default Memory in place, because an empty text would be a
  // different value from one that was never set.
  if (!pMemory.empty()) row.Memory = std::move(pMemory);
  return row;
}

// A start-up manager that records the halt it is asked for.
class RecordingInitializationManager final : public quillon::IInitializationManager {
 public:
  // A reference has to be returned and this double has none to give, so a call that reaches it
  // ends the test with an exception.
  quillon::IDependencyLoader& InitializationLoader() override { throw std::logic_error("not used"); }
  void RegisterInitializingMethods(quillon::IDeclaresStartupMethods&) override {}
  void HandleServerDisconnection(int32_t) override {}
  // The factory is kept and not run, which lets a test count the halts first and create the halt
  // task itself when it wants to look at it.
  void HaltGameStartupForGameUpdate(HaltTaskFactory pOnStartupHalted) override {
    ++halts;
    factory = std::move(pOnStartupHalted);
  }
  void RestartGame() override {}
  void ShutdownGame() override {}
  std::vector<std::string> GetRegisteredBlockingJobNames() const override { return {}; }
  std::vector<std::string> GetRegisteredBlockingJobNames(int32_t) const override { return {}; }
  void FinishLoading() override {}
  void HideLoadingOverlay(bool) override {}
  int halts = 0;
  HaltTaskFactory factory;
};

class DeviceScalerManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = std::filesystem::temp_directory_path() / ("device_scaler_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    previousDataPath = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(dataDir.string());
    PlayerPrefs::Reload();
    PlayerPrefs::DeleteAll();
    // These settings are static and outlive a test, so they are reset both here and in TearDown.
    Screen::ResetToDefaults();
    SystemInfo::ResetToDefaults();
    QualitySettings::ResetToDefaults();
    // Model and memory must be set before DeviceStats::FromSystem() reads them at the end of this
    // method. The row cases rely on both: "xy-12" is a prefix of this model, and 2800 lies between
    // the tiers 2000 and 3000.
    SystemInfo::SetDeviceModel("XY-1234A");
    SystemInfo::SetSystemMemorySize(2800);
    heartbeat = engine::GameObject::Create("_Heartbeat")->AddComponent<EngineHeartbeat>();
    mainLoop = std::make_shared<MainLoopUtility>(heartbeat, heartbeat, 1000);
    runner = std::make_shared<TaskRunner>(mainLoop);
    init = std::make_shared<RecordingInitializationManager>();
    // The lambda returns the rows member as it is at the time of the call, so a test swaps the
    // table by assigning to rows and keeps the same manager.
    manager = std::make_unique<DeviceScalerManager>([this] { return rows; }, init, runner);
    manager->SetDeviceInfo(DeviceStats::FromSystem());
  }
  void TearDown() override {
    // The manager goes first, while the preferences and engine settings it works with are still
    // those of the test.
    manager.reset();
    PlayerPrefs::DeleteAll();
    engine::Application::SetPersistentDataPath(previousDataPath);
    PlayerPrefs::Reload();
    Screen::ResetToDefaults();
    SystemInfo::ResetToDefaults();
    QualitySettings::ResetToDefaults();
    std::filesystem::remove_all(dataDir);
  }
  std::string Chosen() { return manager->GetBestMatchingSetting().Reference.value_or("?"); }

  engine::Engine engineInstance;
  std::filesystem::path dataDir;
  std::string previousDataPath;
  EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<MainLoopUtility> mainLoop;
  std::shared_ptr<TaskRunner> runner;
  std::shared_ptr<RecordingInitializationManager> init;
  // No value stands for a table that is not loaded, an empty vector for a loaded table without
  // rows.
  std::optional<std::vector<DeviceScalerDataEntry>> rows;
  std::unique_ptr<DeviceScalerManager> manager;
};

TEST_F(DeviceScalerManagerTest, RowChoice) {
  struct Case {
    const char* what;
    std::vector<DeviceScalerDataEntry> rows;
    const char* expected;
  };
  auto otherPlatform = Tier("OTHER", "1");
  // With a threshold of 1 this row would win as a tier below 2800, so the platform is the one
  // thing that keeps it out.
  otherPlatform.Platform = "iOS";
  // With 2800 of memory, the tiers 1000 and 2000 qualify and 3000 does not, so T2000 wins. In the
  // threshold case T1000 is taken first, the device row AB-1 does not match but lifts the
  // threshold to 2500, and T2000 no longer exceeds it, so T1000 stays.
  const Case cases[] = {
      {"device row by prefix, any case, wins over earlier tiers",
       {Row("GENERIC"), Tier("T1000", "1000"), Tier("T2000", "2000"), Tier("T3000", "3000"), DeviceRow("DEV", "xy-12")},
       "DEV"},
      {"exact device id", {Row("GENERIC"), DeviceRow("EXACT", "XY-1234A")}, "EXACT"},
      {"highest tier below the memory; the tier at or above it is skipped",
       {Row("GENERIC"), Tier("T1000", "1000"), Tier("T2000", "2000"), Tier("T3000", "3000")},
       "T2000"},
      {"a tier equal to the memory is skipped", {Row("GENERIC"), Tier("T2800", "2800")}, "GENERIC"},
      {"a non-matching device row raises the threshold",
       {Row("GENERIC"), Tier("T1000", "1000"), DeviceRow("OTHERDEV", "AB-1", "2500"), Tier("T2000", "2000")},
       "T1000"},
      {"a row of another platform is passed over", {Row("GENERIC"), otherPlatform}, "GENERIC"},
      {"no candidate: the first row", {DeviceRow("A", "ZZ"), DeviceRow("B", "QQ")}, "A"},
      {"no rows: the built-in row", {}, "DEFAULT"},
  };
  for (const auto& c : cases) {
    rows = c.rows;
    EXPECT_EQ(Chosen(), c.expected) << c.what;
  }
  rows = std::nullopt;
  EXPECT_EQ(Chosen(), "DEFAULT") << "table not loaded";
}

TEST_F(DeviceScalerManagerTest, ApplyingARowSetsTheEngine) {
  // The quality level is the position of the name in this list, so "Good" becomes 1. The list must
  // be set before the row is applied.
  QualitySettings::SetNames({"Simple", "Good", "Beautiful"});
  auto row = Row("R");
  row.QualitySettingsName = "Good";
  row.ShadowDistance = "40";
  // Shadow quality is given here by its name and shadow resolution by its number, where "3" stands
  // for VeryHigh.
  row.ShadowQuality = "HardOnly";
  row.ShadowResolution = "3";
  row.MaxMipmapLevel = "2";
  row.MaxLOD = "1";
  int changes = 0;
  manager->OnDeviceSettingsDidChange().Subscribe(LightweightAction<>::SimpleDelegate([&] { ++changes; }));
  manager->SetDeviceSettings(row);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(QualitySettings::shadowDistance(), 40.0f);
  EXPECT_EQ(QualitySettings::shadows(), engine::ShadowQuality::HardOnly);
  EXPECT_EQ(QualitySettings::shadowResolution(), engine::ShadowResolution::VeryHigh);
  EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 2);
  EXPECT_EQ(QualitySettings::maximumLODLevel(), 1);
  // A row with many settings is reported once, after a single call, and not once per setting.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(manager->CurrentSettings()->Reference, "R");
  // The row does not set AggressiveUnload, so the true read here is the default.
  EXPECT_TRUE(manager->CurrentScalingSettings()->AggressiveUnload());

  auto unknownQuality = Row("Q");
  unknownQuality.QualitySettingsName = "Ultra";
  manager->SetDeviceSettings(unknownQuality);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1) << "an unknown quality name changes nothing";
}

TEST_F(DeviceScalerManagerTest, Resolutions) {
  struct Case {
    const char* what;
    int width, height;
    std::optional<std::string> rowHeight;
    std::optional<int> playerChoice;
    int expectedWidth, expectedHeight;
  };
  // The width follows the height at the same aspect ratio: 1920 * 720 / 1080 = 1280. The player's
  // choice is applied after the row and may go up: 1280 x 720 with a choice of 900 gives 1280 *
  // 900 / 720 = 1600.
  const Case cases[] = {
      {"lowered", 1920, 1080, "720", std::nullopt, 1280, 720},
      {"never raised by the row", 1280, 720, "720", std::nullopt, 1280, 720},
      {"the player's choice may enlarge", 1280, 720, std::nullopt, 900, 1600, 900},
      {"the player's choice after the row's", 1920, 1080, "720", 900, 1600, 900},
      {"a row height of 0 changes nothing", 1920, 1080, "0", std::nullopt, 1920, 1080},
      {"a negative row height changes nothing", 1920, 1080, "-5", std::nullopt, 1920, 1080},
      {"a stored choice of 0 changes nothing", 1920, 1080, std::nullopt, 0, 1920, 1080},
  };
  for (const auto& c : cases) {
    // The case before has changed the screen and may have stored a choice, so both are set anew
    // before the row is applied.
    Screen::SetResolution(c.width, c.height);
    PlayerPrefs::DeleteAll();
    // A missing choice leaves the key absent, which is a different input from the stored 0 that
    // has its own case.
    if (c.playerChoice) PlayerPrefs::SetInt(DeviceScalerManager::RESOLUTION_HEIGHT_SETTINGS_KEY, *c.playerChoice);
    auto row = Row("R");
    row.ScreenResolutionHeight = c.rowHeight;
    manager->SetDeviceSettings(row);
    EXPECT_EQ(Screen::width(), c.expectedWidth) << c.what;
    EXPECT_EQ(Screen::height(), c.expectedHeight) << c.what;
  }
}

TEST_F(DeviceScalerManagerTest, DataErrorsFailAndApplyNothing) {
  struct Case {
    const char* what;
    DeviceScalerDataEntry row;
  };
  auto make = [](auto pSet) {
    auto row = Row("BAD");
    // Every bad row also carries this valid setting. If the manager applied fields while still
    // parsing others, the LOD level could read 3 after the exception; the 0 expected below means
    // that nothing was applied.
    row.MaxLOD = "3";
    pSet(row);
    return row;
  };
  const Case cases[] = {
      {"height", make([](auto& r) { r.ScreenResolutionHeight = "tall"; })},
      {"distance", make([](auto& r) { r.ShadowDistance = "1.5"; })},
      {"shadow name", make([](auto& r) { r.ShadowQuality = "Soft"; })},
      {"shadow number", make([](auto& r) { r.ShadowResolution = "7"; })},
      {"mip level", make([](auto& r) { r.MaxMipmapLevel = "x"; })},
      {"boolean", make([](auto& r) { r.AggressiveUnload = "yes"; })},
  };
  for (const auto& c : cases) {
    QualitySettings::ResetToDefaults();
    EXPECT_THROW(manager->SetDeviceSettings(c.row), std::invalid_argument) << c.what;
    EXPECT_EQ(QualitySettings::maximumLODLevel(), 0) << c.what;
  }
  // This error shows up when a row is chosen, since the threshold is needed there, and not when a
  // row is applied.
  rows = std::vector<DeviceScalerDataEntry>{Tier("T", "lots")};
  EXPECT_THROW(manager->GetBestMatchingSetting(), std::invalid_argument) << "memory threshold";
}

// The flag must be exactly "TRUE" to prompt. A prompting row halts the start-up and reports a
// status change, resuming finishes the halt task and reports another, and a later run applies the
// row without halting again.
TEST_F(DeviceScalerManagerTest, LowEndHaltAndResume) {
  auto low = Row("LOW");
  low.PromptLowDeviceSpecs = "TRUE";
  auto lowerCase = Row("LOWER");
  lowerCase.PromptLowDeviceSpecs = "true";
  int statusChanges = 0;
  manager->SubscribeOnLowEndDevicePromptStatusChanged(
      quillon::IDeviceScalerManager::StatusDelegate([&] { ++statusChanges; }));

  rows = std::vector<DeviceScalerDataEntry>{lowerCase};
  manager->InitializeManager();
  EXPECT_EQ(init->halts, 0) << "\"true\" in lower case does not prompt";
  EXPECT_TRUE(manager->IsInitialized());

  manager->ResumeGame();
  EXPECT_EQ(statusChanges, 0) << "resume without a halt does nothing";

  // The manager has already been initialized once, so it is reset before the second table is
  // tried.
  manager->ResetManager();
  rows = std::vector<DeviceScalerDataEntry>{low};
  manager->InitializeManager();
  EXPECT_EQ(init->halts, 1);
  EXPECT_TRUE(manager->IsHalting());
  EXPECT_EQ(statusChanges, 1);
  ASSERT_TRUE(init->factory);
  // The start-up would wait on this task. It stays unfinished until the game is resumed, which is
  // checked on the same task object below.
  auto halt = init->factory();
  EXPECT_FALSE(halt->IsFinished());

  manager->ResumeGameFromLowEndDevicePause();
  EXPECT_FALSE(manager->IsHalting());
  EXPECT_TRUE(halt->IsFinished());
  EXPECT_EQ(statusChanges, 2);

  int changes = 0;
  manager->OnDeviceSettingsDidChange().Subscribe(LightweightAction<>::SimpleDelegate([&] { ++changes; }));
  // The reset lets the row be applied again but does not forget that the prompt was answered, so
  // the halt count stays at 1.
  manager->ResetManager();
  manager->InitializeManager();
  EXPECT_EQ(changes, 1) << "the re-run applies the row again";
  EXPECT_EQ(init->halts, 1) << "and does not prompt again";
}

// The text form fixes the order of the fields and an indent of two spaces. The platform is not set
// by the test, so "Android" is its default.
TEST(DeviceStatsTest, TextFormIsIndentedJson) {
  DeviceStats stats;
  stats.deviceModel = "M";
  stats.memory = 3;
  stats.maxTextureSize = 4;
  stats.graphicsDeviceName = "G";
  stats.graphicsDeviceType = 11;
  stats.graphicsMemorySize = 5;
  EXPECT_EQ(stats.ToString(),
            "{\n  \"deviceModel\": \"M\",\n  \"memory\": 3,\n  \"maxTextureSize\": 4,\n  \"graphicsDeviceName\": \"G\",\n"
            "  \"graphicsDeviceType\": 11,\n  \"graphicsMemorySize\": 5,\n  \"currentPlatform\": \"Android\"\n}");
}

}  // namespace
}  // namespace vyk::library::device
