/*
 * Draws the settings page and keeps its choices in the player preferences. The three flags are
 * static; getPrefs refreshes all of them from storage, while a button flips its flag and writes it
 * back in the same step. Log details and the resolution bypass these flags and act on the logger
 * and the screen directly. The message-logging screen is loaded by a routine started on the main
 * loop, not on the page, which is closed right after.
 */
#include "diag/debugmenu/SettingsDebugMenu.h"

#if defined(VYK_DEBUG)

#include <charconv>

#include "app/runtime/MainLoopUtility.h"
#include "log/Debug.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GUI.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"

namespace vyk::quillon::debug {

using engine::GUI;
using engine::PlayerPrefs;

namespace {
// 0 for a text that is not a whole number.
int ParseInt(const std::string& pText) {
  int value = 0;
  const char* begin = pText.data();
  const char* end = begin + pText.size();
  const auto [rest, error] = std::from_chars(begin, end, value);
  // The whole text has to be used up: "12a" stops at "a" and gives 0, as do " 12", "+5" and a
  // number too large for int.
  return error == std::errc() && rest == end ? value : 0;
}

engine::Routine AddMessageLoggingScene() {
  // The target is taken before the load starts, so a change of active scene during the waits does
  // not alter where the screen ends up.
  const engine::Scene active = engine::SceneManager::GetActiveScene();
  auto load = engine::SceneManager::LoadSceneAsync(SettingsDebugMenu::MESSAGE_LOGGING_SCENE, engine::LoadSceneMode::Additive);
  if (load) co_await load;
  const engine::Scene loaded = engine::SceneManager::GetSceneByName(SettingsDebugMenu::MESSAGE_LOGGING_SCENE);
  co_await engine::WaitForNextFrame{};
  // Both handles are checked after the waits, since the load may have failed or the target scene
  // may be gone by then.
  if (loaded.IsValid() && active.IsValid()) engine::SceneManager::MergeScenes(loaded, active);
}
}  // namespace

bool SettingsDebugMenu::ReadFlag(std::string_view pKey) {
  // Only the exact text "False" is false.
  return PlayerPrefs::GetString(pKey, "True") != "False";
}

void SettingsDebugMenu::WriteFlag(std::string_view pKey, bool pValue) {
  // The spelling has to match ReadFlag exactly: a stored "false" in lower case would read back as
  // true.
  PlayerPrefs::SetString(pKey, pValue ? "True" : "False");
}

void SettingsDebugMenu::getPrefs() {
  tutorialEnabled = ReadFlag(SHOW_TUTORIAL_KEY);
  // The sense is the reverse of the key name: "False" under "skipConditions" clears
  // conditionsEnabled, which the page shows as "Conditions Skipped". The intro key works the same
  // way.
  conditionsEnabled = ReadFlag(SKIP_CONDITIONS_KEY);
  allowPlayIntro = ReadFlag(SKIP_INTRO_KEY);
}

bool SettingsDebugMenu::ConditionsAreEnabled() {
  // Storage is read first, so the answer is current even if the page was never started.
  getPrefs();
  return conditionsEnabled;
}

bool SettingsDebugMenu::IntroIsEnabled() {
  getPrefs();
  return allowPlayIntro;
}

void SettingsDebugMenu::showTutorial(bool pValue) { WriteFlag(SHOW_TUTORIAL_KEY, pValue); }
void SettingsDebugMenu::setSkipConditions(bool pValue) { WriteFlag(SKIP_CONDITIONS_KEY, pValue); }
void SettingsDebugMenu::setSkipIntro(bool pValue) { WriteFlag(SKIP_INTRO_KEY, pValue); }

void SettingsDebugMenu::EnableDebugDetails(bool pIsEnabled) {
  vyk::Debug::EnableLogDetails(pIsEnabled);
  // The switch takes effect at once; the stored 1 or 0 serves RestoreLogDetailsSettings, where an
  // absent value counts as off.
  PlayerPrefs::SetInt(LOG_DEBUG_DETAILS_KEY, pIsEnabled ? 1 : 0);
}

void SettingsDebugMenu::RestoreLogDetailsSettings() {
  vyk::Debug::EnableLogDetails(PlayerPrefs::GetInt(LOG_DEBUG_DETAILS_KEY, 0) > 0);
}

void SettingsDebugMenu::OpenServerMessagesLogging() {
  auto* loop = library::MainLoopUtility::HasInstance() ? library::MainLoopUtility::Instance().get() : nullptr;
  if (loop == nullptr) {
    engine::EngineLog::DeviceDebugLog("Application needs to be running to open Message Logging Settings!");
    return;
  }
  loop->StartRoutine(AddMessageLoggingScene());
}

bool SettingsDebugMenu::SetResolution(const std::string& pWidth, const std::string& pHeight) {
  const int width = ParseInt(pWidth);
  const int height = ParseInt(pHeight);
  // A text that ParseInt rejects arrives here as 0, so "1280" with "abc" returns false and leaves
  // the screen alone.
  if (width < 1 || height < 1) return false;
  engine::Screen::SetResolution(width, height, true);
  return true;
}

std::string SettingsDebugMenu::AcceptedResolutionsText() {
  std::string text;
  for (const engine::Resolution& mode : engine::Screen::resolutions()) {
    text += std::to_string(mode.width) + " x " + std::to_string(mode.height) + " - " + std::to_string(mode.refreshRate) + "\n";
  }
  return text;
}

void SettingsDebugMenu::OnEnable() {
  widthStr = std::to_string(engine::Screen::width());
  heightStr = std::to_string(engine::Screen::height());
}

void SettingsDebugMenu::Draw(float /*pScreenWidth*/) { DrawCommonWindow(TITLE, [this] { DrawWindow(); }); }

void SettingsDebugMenu::DrawWindow() {
  GUI::Space(20);
  // Button draws and reports the press in one call, so the label shows the state from before the
  // press; the new one appears at the next draw.
  if (GUI::Button(tutorialEnabled ? "Tutorial Enabled" : "Tutorial Disabled", 350)) {
    tutorialEnabled = !tutorialEnabled;
    showTutorial(tutorialEnabled);
  }
  GUI::Label("Note: Re-enabling Tutorial requires creating a New User!");
  GUI::Space(20);
  if (GUI::Button(conditionsEnabled ? "Conditions Not Skipped" : "Conditions Skipped", 350)) {
    conditionsEnabled = !conditionsEnabled;
    setSkipConditions(conditionsEnabled);
  }
  GUI::Label("Note: Re-enabling Conditions requires creating a New User!");
  if (GUI::Button(allowPlayIntro ? "Allow Intro Play" : "Intro Skipped (On Next Reset)", 350)) {
    allowPlayIntro = !allowPlayIntro;
    setSkipIntro(allowPlayIntro);
  }
  GUI::Label("Note: Press this button THEN reset to disable intro!");
  if (GUI::Button("Server Message Logging", 350)) {
    OpenServerMessagesLogging();
    DebugMenuController::PopAll(true);
  }
  GUI::Space(10);
  const bool details = vyk::Debug::IsLogDetailsEnabled();
  // Toggle returns the state after a click; only a difference from the logger's own state is
  // written, so an idle draw stores nothing.
  if (GUI::Toggle(details, "Enable Log Details") != details) EnableDebugDetails(!details);
  GUI::Label("Screen Resolution");
  GUI::BeginHorizontal();
  GUI::Label("Current Res: " + std::to_string(engine::Screen::width()) + " x " + std::to_string(engine::Screen::height()));
  if (GUI::Button("Log accepted resolutions", 0)) engine::EngineLog::DeviceDebugLog(AcceptedResolutionsText());
  GUI::FlexibleSpace();
  GUI::EndHorizontal();
  GUI::BeginHorizontal();
  GUI::Label("width");
  widthStr = GUI::TextField(widthStr, 100);
  GUI::Label("height");
  heightStr = GUI::TextField(heightStr, 100);
  if (GUI::Button("Set Resolution", 0)) SetResolution(widthStr, heightStr);
  GUI::EndHorizontal();
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
