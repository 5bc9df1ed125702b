#pragma once
// ScriptingServices: the binding of the game scripting manager (service row 64) and of the
// command targets its game commands reach above the scripting bridge.
//
//   - BindGameScripting: the script texts of the "lua_scripts" bundle (made and bound here when
//     none are), the game scripting manager bound as IScriptingManager and
//     AshveldScriptingManager (its row registers it for disposal), then its Init with those texts. Its start-up
//     jobs wait for the player base's PLAYER_BASE_BUILDINGS: while no service registers that job
//     they are not registered either (logged once), so the loading screen is not held for good.
//   - BindCommandTargets: the command targets of the services this client has, each looking its
//     service up when a command calls it: the map's entity selection (IMapEntitySelection), the
//     building gifts (IBuildingGifts), the battle replay contexts (IBattleContextLauncher) and
//     the running replay's controls (IBattleReplayControls, on the director present at each call)
//     and the player base's slots and tagged tap targets (IBaseCommandTargets, from the base's
//     slot record and the scene's tags at each call) and the static missions' markers
//     (IStaticMissionTargets, from the published static mission record at each call). The
//     others (dynamic agents, effects, content windows, stories) are bound by their owners once
//     they exist.
//
// Main thread only.

#include <memory>

#include "platform/di/Container.h"
#include "scripting/AshveldScriptingManager.h"

namespace vyk::quillon {

struct ScriptingServices {
  static std::shared_ptr<AshveldScriptingManager> BindGameScripting(di::Container& pContainer);
  static void BindCommandTargets(di::Container& pContainer);
};

}  // namespace vyk::quillon
