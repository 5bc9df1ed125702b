/*
 * Holds the screen settings in one process-wide State, which the static methods of Screen read and
 * write directly. Values are stored as given, and changing one leaves the others alone:
 * SetResolution, for instance, does not consult the list of modes.
 */
#include "platform/engine/Screen.h"

#include <utility>

namespace vyk::engine {

namespace {
// The member initializers are the defaults, and ResetToDefaults relies on them, so a new setting
// needs its default here.
struct State {
  int width = 1920;
  int height = 1080;
  float dpi = 320;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  bool toPortrait = true;
  bool toPortraitUpsideDown = true;
  bool toLandscapeLeft = true;
  bool toLandscapeRight = true;
  int sleepTimeout = SleepTimeout::SystemSetting;
  bool fullScreen = true;
  std::vector<Resolution> modes{{1920, 1080, 60}};
};
// The state is created on first use, so it is ready even for a call made during static
// initialization elsewhere.
State& S() {
  static State state;
  return state;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
void Screen::SetResolution(int pWidth, int pHeight) {
  S().width = pWidth;
  S().height = pHeight;
}
void Screen::SetResolution(int pWidth, int pHeight, bool pFullScreen) {
  SetResolution(pWidth, pHeight);
  S().fullScreen = pFullScreen;
}
bool Screen::fullScreen() { return S().fullScreen; }
// Returns a copy; editing it changes nothing until it is passed to SetResolutions.
std::vector<Resolution> Screen::resolutions() { return S().modes; }
void Screen::SetResolutions(std::vector<Resolution> pModes) { S().modes = std::move(pModes); }
float Screen::dpi() { return S().dpi; }
void Screen::SetDpi(float pDpi) { S().dpi = pDpi; }
ScreenOrientation Screen::orientation() { return S().orientation; }
void Screen::SetOrientation(ScreenOrientation pOrientation) { S().orientation = pOrientation; }
bool Screen::autorotateToPortrait() { return S().toPortrait; }
void Screen::SetAutorotateToPortrait(bool pValue) { S().toPortrait = pValue; }
bool Screen::autorotateToPortraitUpsideDown() { return S().toPortraitUpsideDown; }
void Screen::SetAutorotateToPortraitUpsideDown(bool pValue) { S().toPortraitUpsideDown = pValue; }
bool Screen::autorotateToLandscapeLeft() { return S().toLandscapeLeft; }
void Screen::SetAutorotateToLandscapeLeft(bool pValue) { S().toLandscapeLeft = pValue; }
bool Screen::autorotateToLandscapeRight() { return S().toLandscapeRight; }
void Screen::SetAutorotateToLandscapeRight(bool pValue) { S().toLandscapeRight = pValue; }
int Screen::sleepTimeout() { return S().sleepTimeout; }
void Screen::SetSleepTimeout(int pValue) { S().sleepTimeout = pValue; }
// Assigns a fresh State over the old one, which resets the mode list too.
void Screen::ResetToDefaults() { S() = State{}; }

}  // namespace vyk::engine
