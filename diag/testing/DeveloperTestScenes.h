#pragma once
// The developer test scenes that hold the test components, the storage tests and the stand-alone
// connection screens, and the debug menu page that opens those a running client can hold.
//
// Scenes (registered by Register; a name registered already is kept):
//   - "DebugLogTest": the root "DebugLogTest" with DebugLogTestComponent, its template "ToSpawn"
//     and, under "Buttons", "ForceCrash", "ForceNonFatal" and "LogRandom" (GotoTestScene would
//     replace the running client's scenes and InfiniteWhileCrash grows the scene until the process
//     dies: neither has a control here).
//   - "TestComponents": the roots "AnimationCraneTest" (an animation "Crane" under it),
//     "AnimationTest" (particle systems "StartParticle" and "EndParticle"), "clicktextTest" (the
//     label "Text", the highlight "Container" and the button "Check", which calls check()),
//     "UIFunctionTest" and "VCTestController".
//   - "StorageTests": the roots "FeedEventStorageTest", "FeedEventRangeStorageTest" and
//     "AsyncDatabaseCacheDebugger".
//   - Stand-alone scenes, one root each, named after their component: "ServerConnectionDebugger",
//     "TcpServerConnectionDebugger", "LoginConnectionDebugger", "UIDebugEntryScene",
//     "UIGeneralDebugEntryScene", "BaseMessageDebugger", "FeedSystemDebugUI" and
//     "GameDataDebugger". They replace the start-up: the connection screens make the process's
//     main-loop utility and a connection of their own, the entry scenes delete every local
//     preference, the feed client connects the game's connection straight to a server, and the
//     game data screen loads the game data (GameDataDebugger, given the container's IGameData
//     when the scene is built) and the texts (GameTextLoader, on the same root) by itself. A
//     running client never opens them; the page has no button for them.
//
// The page "Developer Scenes": "Debug Log Test", "Test Components" and "Storage Tests" add their
// scene to the loaded ones (a loaded copy is unloaded first) and close the menu; "Close Developer
// Scenes" unloads them; "Information Overlay" shows or hides the developer information overlay
// (DebugUI on the object "DebugUI", which survives scene loads): its button "ToggleButton" shows and
// hides the panel "DisplayGroup" with the text "DisplayText".
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <array>
#include <string>

#include "app/runtime/DebugMenuController.h"

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon::debug {

class DeveloperTestScenes {
 public:
  DeveloperTestScenes() = delete;

  static constexpr const char* DEBUG_LOG_SCENE = "DebugLogTest";
  static constexpr const char* TEST_COMPONENTS_SCENE = "TestComponents";
  static constexpr const char* STORAGE_SCENE = "StorageTests";
  static constexpr std::array<const char*, 3> OPENABLE_SCENES{DEBUG_LOG_SCENE, TEST_COMPONENTS_SCENE, STORAGE_SCENE};
  static constexpr const char* GAME_DATA_SCENE = "GameDataDebugger";
  static constexpr std::array<const char*, 8> STAND_ALONE_SCENES{
      "ServerConnectionDebugger", "TcpServerConnectionDebugger", "LoginConnectionDebugger", "UIDebugEntryScene",
      "UIGeneralDebugEntryScene", "BaseMessageDebugger",         "FeedSystemDebugUI",       GAME_DATA_SCENE};
  static constexpr const char* OVERLAY_OBJECT = "DebugUI";
  static constexpr const char* OVERLAY_TOGGLE = "ToggleButton";

  static void Register();
  // Adds the scene to the loaded ones, unloading a loaded copy first; false without a main-loop
  // utility.
  static bool Open(const std::string& pScene);
  static void CloseAll();
  // Shows the information overlay (made at the first call) when hidden, hides it when shown;
  // answers the overlay's object.
  static engine::GameObject* ToggleOverlay();
};

class DeveloperScenesDebugMenu final : public DebugSubMenu {
 public:
  static constexpr const char* TITLE = "Developer Scenes";
  static constexpr const char* DEBUG_LOG_BUTTON = "Debug Log Test";
  static constexpr const char* TEST_COMPONENTS_BUTTON = "Test Components";
  static constexpr const char* STORAGE_BUTTON = "Storage Tests";
  static constexpr const char* OVERLAY_BUTTON = "Information Overlay";
  static constexpr const char* CLOSE_BUTTON = "Close Developer Scenes";

  void Draw(float pScreenWidth) override;
};

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
