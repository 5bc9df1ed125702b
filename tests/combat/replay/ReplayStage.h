#pragma once
// The replay tests' stage: a director object with its timeline and controller over a battlefield
// with its environment controller, on which one tile stands: a main path along z and a
// positioner per team; and the Lua prelude their combat logs are written with.

#include <memory>
#include <optional>

#include "combat/battlefield/BattlefieldEnvironmentController.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/battlefield/BattlefieldTileTemplate.h"
#include "combat/replay/BattleReplayCombatHandler.h"
#include "combat/replay/BattleReplayController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::testing {

// A Lua prelude for combat log entries: merc(id, unique) is a fighter of ten troops of type 1 led by
// the level 1 mercenary id.
inline constexpr const char* REPLAY_MERC_LUA = R"(
  local function merc(id, unique)
    return { troopType = 1, troopCount = 10, uniqueId = unique, mercenary = { id = id, level = 1, xp = 0 } }
  end
)";

struct ReplayStage {
  engine::GameObject* root = nullptr;
  BattlefieldManager* field = nullptr;
  BattlefieldEnvironmentController* environment = nullptr;
  BattleReplayController* director = nullptr;
};

// The battlefield takes pFieldData as its game data.
inline ReplayStage BuildReplayStage(std::shared_ptr<const IGameData> pFieldData) {
  ReplayStage stage;
  stage.root = engine::GameObject::Create("Director");
  stage.root->AddComponent<BattleReplayCombatHandler>();
  engine::GameObject* fieldObject = engine::GameObject::Create("Battlefield");
  fieldObject->transform()->SetParent(stage.root->transform(), false);
  stage.field = fieldObject->AddComponent<BattlefieldManager>();
  stage.environment = fieldObject->AddComponent<BattlefieldEnvironmentController>();
  stage.field->EnvironmentController = stage.environment;
  stage.director = stage.root->AddComponent<BattleReplayController>();
  stage.field->SetServices(std::move(pFieldData), std::nullopt);
  const auto tile = BattlefieldTileTemplate::FromJson(
      R"({"paths": [{"name": "Main", "tags": ["Main"], "waypoints": [[0,0,0],[0,0,10]]}],
          "positioners": [{"team": 1, "position": [0,0,4]}, {"team": 2, "position": [0,0,26]}]})",
      "Tile");
  stage.environment->AppendToEnd(tile.Instantiate(stage.environment->transform(), true));
  return stage;
}

}  // namespace vyk::quillon::testing
