#pragma once
// SettingsDebugMenu: the "Settings" page of the developer debug menu. Three developer preferences
// ("showTutorial", "skipConditions", "skipIntro": the text "True" or "False"; an absent value, or
// any text other than exactly "False", reads as true), the button that opens the message-logging
// screen (the scene "MessageLoggingDebugMenuUI", added to the active scene) and closes the menu,
// the log details switch (kept in the integer preference "__LogDebugDetailsSettings__", 1 on, 0
// off; RestoreLogDetailsSettings applies it at start-up), and the screen resolution: the current
// one, the device's modes written to the engine's log, and two fields with "Set Resolution"
// (numbers of at least 1 each, else nothing happens).
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <string>
#include <string_view>

#include "app/runtime/DebugMenuController.h"

namespace vyk::quillon::debug {

class SettingsDebugMenu final : public DebugSubMenu {
 public:
  static constexpr const char* TITLE = "Settings";
  static constexpr std::string_view LOG_DEBUG_DETAILS_KEY = "__LogDebugDetailsSettings__";
  static constexpr std::string_view SHOW_TUTORIAL_KEY = "showTutorial";
  static constexpr std::string_view SKIP_CONDITIONS_KEY = "skipConditions";
  static constexpr std::string_view SKIP_INTRO_KEY = "skipIntro";
  static constexpr std::string_view MESSAGE_LOGGING_SCENE = "MessageLoggingDebugMenuUI";

  // Reads the three preferences into the three flags.
  static void getPrefs();
  static bool TutorialIsEnabled() { return tutorialEnabled; }
  static bool ConditionsAreEnabled();
  static bool IntroIsEnabled();
  static void showTutorial(bool pValue);
  static void setSkipConditions(bool pValue);
  static void setSkipIntro(bool pValue);
  static void EnableDebugDetails(bool pIsEnabled);
  static void RestoreLogDetailsSettings();
  // Adds the message-logging screen to the active scene (over the main-loop utility's routine).
  static void OpenServerMessagesLogging();
  // Width and height of at least 1 each: the resolution, full screen; false otherwise.
  static bool SetResolution(const std::string& pWidth, const std::string& pHeight);
  // One line per device mode: "w x h - rate\n".
  static std::string AcceptedResolutionsText();

  const std::string& WidthText() const { return widthStr; }
  const std::string& HeightText() const { return heightStr; }
  void Draw(float pScreenWidth) override;

 protected:
  void Start() override { getPrefs(); }
  void OnEnable() override;

 private:
  static bool ReadFlag(std::string_view pKey);
  static void WriteFlag(std::string_view pKey, bool pValue);
  void DrawWindow();

  static inline bool tutorialEnabled = true;
  static inline bool conditionsEnabled = true;
  static inline bool allowPlayIntro = true;
  std::string widthStr;
  std::string heightStr;
};

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
