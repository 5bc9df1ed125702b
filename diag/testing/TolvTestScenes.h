#pragma once
// The developer scenes of the account platform harness (TolvTests.h) and the debug menu page that
// opens them.
//
//   - "TolvTest": the example screen. Its root "TolvTest" holds the label "TextResult" and, below
//     "Buttons", one button per SDK operation, named after it (AutoLogin ... AddShortCut); each
//     press runs its operation. The buttons are made not interactable; the screen makes them
//     interactable when it starts.
//   - "TolvTests_AutoLogin", "TolvTests_GuestLogin", "TolvTests_GoogleAccountLogin": one login
//     integration test each, on the root "TolvTests", of that kind; it runs when the scene loads.
//
// The page "Account Platform" has one button per scene ("Example Screen", "Auto Login Test",
// "Guest Login Test", "Google Account Login Test"): a press adds that scene to the loaded ones (a
// copy already loaded is unloaded first, so a test runs afresh) and closes the menu. "Close Test
// Scenes" unloads every loaded one. The page shows the last verdict of the login tests.
//
// The receiver of the SDK's answers (VykSdkReceiver, the object "VYKGameSDK") is made by the first
// of these screens that starts.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <array>
#include <string>
#include <string_view>

#include "app/runtime/DebugMenuController.h"
#include "diag/testing/TolvTests.h"

namespace vyk::quillon::debug {

class TolvTestScenes {
 public:
  TolvTestScenes() = delete;

  static constexpr const char* EXAMPLE_SCENE = "TolvTest";
  static constexpr const char* RESULT_LABEL = "TextResult";
  static constexpr const char* BUTTONS = "Buttons";
  static constexpr const char* LOGIN_TEST_OBJECT = "TolvTests";

  // The example screen's operations, by button name.
  struct Operation {
    const char* name;
    void (*run)();
  };
  static const std::array<Operation, 15>& Operations();

  // The login test scene of a kind.
  static std::string LoginTestScene(TolvTests::TolvTestType pType);
  static constexpr std::array<TolvTests::TolvTestType, 3> LOGIN_TEST_TYPES{
      TolvTests::TolvTestType::AutoLogin, TolvTests::TolvTestType::GuestLogin,
      TolvTests::TolvTestType::GoogleAccountLogin};

  // Registers the scenes (a name registered already is kept).
  static void Register();
  // Adds the scene to the loaded ones, unloading a loaded copy first (over the main-loop
  // utility's routines); false when no main-loop utility runs.
  static bool Open(const std::string& pScene);
  // Unloads every loaded test scene.
  static void CloseAll();
};

class TolvTestsDebugMenu final : public DebugSubMenu {
 public:
  static constexpr const char* TITLE = "Account Platform";
  static constexpr const char* EXAMPLE_BUTTON = "Example Screen";
  static constexpr const char* CLOSE_BUTTON = "Close Test Scenes";
  // The button of a login test kind.
  static std::string LoginTestButton(TolvTests::TolvTestType pType);
  // "Last login test: passed" / "... failed (reason)" / "... none yet".
  static std::string LastVerdictText();

  void Draw(float pScreenWidth) override;
};

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
