#pragma once
// BattlefieldTileTemplate: a tile of the battlefield as the built-in resources describe it (a
// JSON object): its paths, each with a name, tags, a weight and waypoints in the tile's own
// axes, its group positioners (a team, a position, an army position "Front", "Middle", "Rear"
// or "Any" (the default) and an optional preferred path tag) and its camera state names
// ("cameraStates") and its props ("props": a kind "Ground", "Crates" or "Recipient", a name, a
// position, a radius (default 1), for crates, the number of loose parts (default 3), the audio
// event its reaction plays ("sfx", none by default; the audio database's event of that name) and,
// for a recipient, the dialogue a knock may start: "dialoguePackage" (a display package name),
// "dialogueSide" (default "RightDialogue") and "dialogueChance" (a percentage in [0, 100],
// default 0)).
// Instantiate builds a live tile from it: one scene object named after the template with a
// BattlefieldEnvironmentTile, one child per path carrying a BasicPath with one child per
// waypoint, one child per positioner carrying a BattlefieldGroupPositioner, and a child
// "CameraStates" whose named states are its children (the first is the default; none when the
// tile names no state), a child "Ground" on GROUND_LAYER whose box's top face is the ground under
// the paths (their x and z range widened by GROUND_MARGIN on each side, at the lowest waypoint's
// height; the movers' ground probes hit it), and one child per prop: a trigger sphere of its radius that fighters drive
// into, a fixed flocking member of the same radius the movers keep away from, and its kind's
// interactible (a ground burst with its particle child, loose crate parts blown apart, or a
// recipient knocked away with its own body, switched off rather than destroyed once gone); every
// prop's reaction also plays its sequence, which shows its FLASH_NAME child for FLASH_SECONDS.
// Its volumes ("volumes": a kind "Spawn", "SpawnTrigger", "FunctionTrigger" or
// "SequenceTrigger", a name, a position and a box size (default 1 1 1)) become one child each:
// a spawn volume with its presets ("presets", as ObjectSpawnerPresets reads them; the scenery
// templates are stored first) and its "spawnChance", "minSpawnCount", "maxSpawnCount" and
// "spawnDelay"; or a trigger box ("trigger": "OnEnter" (default), "OnExit" or "OnStay";
// "randomChance", default 100) that spawns a batch of the tile's spawn volume named by
// "spawnVolume", sets off the tile's prop named by "target", or plays its own sequence (its
// SIGNAL_NAME child shown for SIGNAL_SECONDS).
//
// Guarantees:
//   - FromJson throws BattlefieldEnvironmentError naming the tile for text that is not an object,
//     a path without at least one waypoint of three numbers, an unknown army position, an unknown
//     prop kind, a radius that is not above 0, a part count outside [0, MAX_PROP_PARTS], a
//     dialogue chance outside [0, 100], dialogue members on a prop that is not a recipient, or a
//     member of the wrong kind, an unknown volume kind or trigger type, a box size not above 0, a
//     spawn trigger naming no spawn volume of the tile, a function trigger naming no prop of the
//     tile, or presets ObjectSpawnerPresets refuses.
//   - Load answers none for a path with no resource (a data fault the caller reports).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/battlefield/BattlefieldEnvironmentSettings.h"
#include "combat/battlefield/ObjectSpawnerPresets.h"
#include "records/Enumerations.h"
#include "platform/engine/Math.h"

namespace vyk::engine {
class Transform;
}

namespace vyk::quillon {

class BattlefieldEnvironmentTile;

struct BattlefieldTileTemplate {
  struct PathData {
    std::string name;
    std::vector<std::string> tags;
    float weight = 1;
    std::vector<engine::Vector3> waypoints;
  };
  struct PositionerData {
    int32_t team = 0;
    engine::Vector3 position;
    std::string preferredPath;
    HeroArmyPosition armyPosition = HeroArmyPosition::Any;
  };

  enum class PropKind { Ground, Crates, Recipient };
  struct PropData {
    PropKind kind = PropKind::Ground;
    std::string name;
    engine::Vector3 position;
    float radius = 1;
    int32_t parts = 3;
    // The audio event its reaction plays ("sfx"); none when empty.
    std::string sfx;
    // A recipient's dialogue: the display package ("dialoguePackage"), the side it is shown on
    // ("dialogueSide") and the percentage chance a knock starts it ("dialogueChance").
    std::string dialoguePackage;
    std::string dialogueSide = "RightDialogue";
    float dialogueChance = 0;
  };
  enum class VolumeKind { Spawn, SpawnTrigger, FunctionTrigger, SequenceTrigger };
  struct VolumeData {
    VolumeKind kind = VolumeKind::Spawn;
    std::string name;
    engine::Vector3 position;
    engine::Vector3 size{1, 1, 1};
    // Spawn volumes.
    std::shared_ptr<const ObjectSpawnerPresets> presets;
    float spawnChance = 1;
    int32_t minSpawnCount = 1;
    int32_t maxSpawnCount = 2;
    float spawnDelay = 0;
    // Trigger boxes: 0 OnEnter, 1 OnExit, 2 OnStay.
    int32_t trigger = 0;
    float randomChance = 100;
    std::string spawnVolume;
    std::string target;
  };
  static constexpr int32_t MAX_PROP_PARTS = 16;
  static constexpr const char* FLASH_NAME = "Flash";
  static constexpr float FLASH_SECONDS = 0.5f;
  static constexpr const char* SIGNAL_NAME = "Signal";
  static constexpr float SIGNAL_SECONDS = 1.0f;
  static constexpr const char* BURST_NAME = "Burst";
  static constexpr const char* GROUND_NAME = "Ground";
  static constexpr int GROUND_LAYER = 8;
  static constexpr float GROUND_MARGIN = 12;

  std::string name;
  std::vector<PathData> paths;
  std::vector<PositionerData> positioners;
  std::vector<std::string> cameraStates;
  std::vector<PropData> props;
  std::vector<VolumeData> volumes;

  static BattlefieldTileTemplate FromJson(std::string_view pText, std::string pName);
  static std::optional<BattlefieldTileTemplate> Load(const std::string& pPath);

  // A new live tile under pParent (inactive when pActive is false).
  BattlefieldEnvironmentTile* Instantiate(engine::Transform* pParent, bool pActive) const;

 private:
  void BuildGround(engine::Transform* pTile) const;
};

}  // namespace vyk::quillon
