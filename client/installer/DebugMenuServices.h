#pragma once
// DebugMenuServices: the installer's debug-menu step of developer builds, once every service is
// bound. Install makes the scene object "_DebugMenu" with a GUI heartbeat, creates the debug menu
// on it, adds the blocking layer "InputBlockingCanvas" (a screen overlay at sorting order 32767
// with a full-screen image, black at alpha 0.75, that catches clicks; shown exactly while the
// menu is), adds the log filters "Notification", "Utility", "Effects" and "WWW" enabled,
// "Tutorial" and "Debug Network" disabled (a filter the log has already keeps its state, except
// "Tutorial", which is switched off), registers the pages in the menu's order ("Log Filter", "Resources", "Inventory",
// "Map Tile", "Game Version", "MockStore", "Settings", "Metrics", "Object Enabling", "Automated
// Autoplay"; "Send Messages" only inside the engine's editor, so never here), then the scene
// gizmo, decoration bundler, feed and account platform harness ("Account Platform", with the
// harness's developer scenes) pages, registers the message-logging screen's scene and restores
// the stored log-details choice. Destroy takes the menu down (installer teardown).
//
// Main thread only.

#include "platform/di/Container.h"

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon {

struct DebugMenuServices {
  static constexpr const char* OBJECT_NAME = "_DebugMenu";
  static constexpr const char* BLOCKING_LAYER_NAME = "InputBlockingCanvas";
  static constexpr int BLOCKING_SORTING_ORDER = 32767;
  // The map page's name on the menu (its window is titled "Map Tile State").
  static constexpr const char* MAP_TILE_PAGE = "Map Tile";

  // The log filters the menu starts with, enabled, in order; then the disabled ones.
  static constexpr const char* ENABLED_LOG_FILTERS[] = {"Notification", "Utility", "Effects", "WWW", "Tutorial"};
  static constexpr const char* SWITCHED_OFF_LOG_FILTER = "Tutorial";
  static constexpr const char* NETWORK_LOG_FILTER = "Debug Network";

  // Nothing outside developer builds, or when a menu exists already.
  static void Install(di::Container& pContainer);
  // The blocking layer: "InputBlockingCanvas", inactive, with its overlay canvas and the black
  // full-size image (nullptr outside developer builds).
  static engine::GameObject* CreateInputBlockingCanvas();
  static void Destroy();
  // The blocking layer of the installed menu, or nullptr.
  static engine::GameObject* BlockingLayer();
};

}  // namespace vyk::quillon
