#pragma once
// Screen: the display's size, orientation policy and sleep setting.
//
// Headless: every value is a setting (defaults below) that the client and
// tests read back; nothing is drawn. ResetToDefaults restores them.
// Main thread only.

#include <cstdint>
#include <vector>

namespace vyk::engine {

enum class ScreenOrientation : int32_t {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
};

// Values of Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

// One display mode the device offers.
struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 0;
};

class Screen {
 public:
  Screen() = delete;

  // Default 1920 x 1080.
  static int width();
  static int height();
  static void SetResolution(int pWidth, int pHeight);
  // The same, choosing full screen or a window; default full screen.
  static void SetResolution(int pWidth, int pHeight, bool pFullScreen);
  static bool fullScreen();
  // The display modes the device offers, in the device's order; default the one mode 1920 x 1080
  // at 60 Hz.
  static std::vector<Resolution> resolutions();
  static void SetResolutions(std::vector<Resolution> pModes);
  // Default 320.
  static float dpi();
  static void SetDpi(float pDpi);

  // Default LandscapeLeft.
  static ScreenOrientation orientation();
  static void SetOrientation(ScreenOrientation pOrientation);
  // Which orientations AutoRotation may turn to (defaults: all true).
  static bool autorotateToPortrait();
  static void SetAutorotateToPortrait(bool pValue);
  static bool autorotateToPortraitUpsideDown();
  static void SetAutorotateToPortraitUpsideDown(bool pValue);
  static bool autorotateToLandscapeLeft();
  static void SetAutorotateToLandscapeLeft(bool pValue);
  static bool autorotateToLandscapeRight();
  static void SetAutorotateToLandscapeRight(bool pValue);

  // Seconds, or a SleepTimeout value; default SleepTimeout::SystemSetting.
  static int sleepTimeout();
  static void SetSleepTimeout(int pValue);

  static void ResetToDefaults();
};

}  // namespace vyk::engine
