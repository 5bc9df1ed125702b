/*
 * Covers device and application settings, language lookup and the listeners for low memory and
 * quitting. The settings are reached through static calls, so they are shared state that outlives
 * a single statement block and is put back with ResetToDefaults. The fixture supplies the engine
 * that raises the events and the list in which errors are collected.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace vyk::engine::testing {
namespace {

using DeviceInfoTest = EngineTest;

TEST_F(DeviceInfoTest, SettingsStartAtDefaultsAndReadBack) {
  EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
  EXPECT_TRUE(Application::isMobilePlatform());
  EXPECT_EQ(Application::targetFrameRate(), 30);
  EXPECT_TRUE(Application::isPlaying());
  Engine::SetTargetFrameRate(60);
  EXPECT_EQ(Application::targetFrameRate(), 60);

  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
  Screen::SetAutorotateToPortrait(false);
  Screen::SetOrientation(ScreenOrientation::AutoRotation);
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
  EXPECT_FALSE(Screen::autorotateToPortrait());
  // The numeric value is checked as well as the name, so reordering the enum would fail here.
  EXPECT_EQ(static_cast<int>(Screen::orientation()), 5);
  EXPECT_EQ(Screen::sleepTimeout(), -1);

  SystemInfo::SetSystemMemorySize(1024);
  SystemInfo::SetDeviceUniqueIdentifier("abc");
  EXPECT_EQ(SystemInfo::systemMemorySize(), 1024);
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "abc");
  SystemInfo::ResetToDefaults();
  EXPECT_EQ(SystemInfo::systemMemorySize(), 4096);
}

TEST_F(DeviceInfoTest, AResetRestoresTheDefaultDataFolderOnly) {
  // The default folder is itself shared state and a reset does not undo a change to it, so the
  // test has to restore it by hand.
  const std::string before = Application::persistentDataPath();
  Application::SetDefaultPersistentDataPath("/tmp/default-data");
  Application::SetPersistentDataPath("/tmp/other-data");
  Application::ResetToDefaults();
  EXPECT_EQ(Application::persistentDataPath(), "/tmp/default-data");
  Application::SetDefaultPersistentDataPath(before);
  Application::SetPersistentDataPath("/tmp/other-data");
  Application::ResetToDefaults();
  EXPECT_EQ(Application::persistentDataPath(), before);
}

TEST_F(DeviceInfoTest, LanguagesByNameAndCode) {
  EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
  EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseTraditional), 41);
  EXPECT_EQ(ToString(SystemLanguage::ChineseSimplified), "ChineseSimplified");
  EXPECT_EQ(SystemLanguageFromName("french"), SystemLanguage::French);
  // The spelling without the first N is accepted for Hungarian, and letter case does not matter.
  EXPECT_EQ(SystemLanguageFromName("HUGARIAN"), SystemLanguage::Hungarian);
  EXPECT_EQ(SystemLanguageFromName("Klingon"), std::nullopt);
  EXPECT_EQ(SystemLanguageFromName(""), std::nullopt);
}

TEST_F(DeviceInfoTest, LowMemoryAndQuittingListeners) {
  std::vector<std::string> calls;
  // Captured by reference, because the id exists only once the second listener has been added,
  // after the first one was created.
  Application::ListenerId second = 0;
  Application::AddLowMemoryListener([&] {
    calls.push_back("first");
    Application::RemoveLowMemoryListener(second);  // removed during the call: not called
  });
  second = Application::AddLowMemoryListener([&] { calls.push_back("second"); });
  // The exception must not escape RaiseLowMemory; it is recorded as the single error counted at
  // the end.
  Application::AddLowMemoryListener([&] { throw std::runtime_error("listener failed"); });
  Application::AddQuittingListener([&] { calls.push_back("quitting"); });
  engine->RaiseLowMemory();
  engine->RaiseApplicationQuit();
  // Raising the quit a second time calls no listener again, so "quitting" appears once.
  engine->RaiseApplicationQuit();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "quitting"}));
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace vyk::engine::testing
