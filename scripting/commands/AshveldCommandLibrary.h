#pragma once
// AshveldCommandLibrary: the command library of the game's script processes: the 111 game commands
// (windows and the HUD, input focus and effects, the player base, contexts and the map, battle
// replays and cinematics, media, stories, the device, script data, conditions, game flow,
// developer aids and dynamic agents) in their fixed order, followed by the 38 common commands.
// Each process gets a fresh set; no two of the 149 share a Lua name. The groups live in one file
// each (WindowCommands.cpp ... DynamicAgentCommands.cpp).
//
// Program-wide state of the commands: the layers paused by scripts (pausedLayers, never cleared;
// a layer is paused at most once by scripts) and the event a navigation bar subscribes to so that
// a tutorial can force it open (OnTutorialWantsNavBar).
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/LightweightAction.h"
#include "scripting/GameContext.h"
#include "scripting/commands/CommonCommandLibrary.h"

namespace vyk::quillon {

class AshveldCommandLibrary final : public CommonCommandLibrary {
 public:
  // The Lua names of the game commands, in registration order.
  static const std::vector<std::string>& GameCommandNames();

  std::vector<std::unique_ptr<CommandBase>> CreateCommandInstances() override;

  // The layers "UI.Windows.PauseLayer" paused and "UI.Windows.UnpauseLayer" has not released yet.
  static inline std::vector<std::string> pausedLayers;
  static library::LightweightAction<>& OnTutorialWantsNavBar();

  // The work of "UI.PushTemplate" and "UI.PopTemplate".
  static void PushTemplate(GameContext& pContext, const lua::LuaRef& pTemplate);
  static void PopTemplate(GameContext& pContext, const std::string& pTemplateName);
};

}  // namespace vyk::quillon
