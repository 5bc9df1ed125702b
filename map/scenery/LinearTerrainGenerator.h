#pragma once
// LinearTerrainGenerator: slides terrain tiles backwards along the object's forward direction at
// Speed units a second and recycles them: a tile whose container's local z falls below its
// despawn point's local z is deactivated, pooled by its ID and brought back at its kind's spawn
// point (the same tile, from the pool). Only tiles something adds to InstantiatedTerrainTiles
// move; the editor's entry lists are kept for the scenes that carry them.
//
// The per-frame routine runs on the main-loop utility from creation and is stopped when the
// component is destroyed.
//
// Main thread only.

#include <map>
#include <memory>
#include <stack>
#include <vector>

#include "app/runtime/SceneComponentBase.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace vyk::engine {
class CloneRemap;
}

namespace vyk::library {
class IMainLoopUtility;
}

namespace vyk::quillon::map {

class LinearTerrainGenerator final : public engine::Cloneable<LinearTerrainGenerator, library::SceneComponentBase> {
 public:
  struct TerrainTile {
    int ID = 0;
    engine::Ref<engine::Transform> SpawnPoint;
    engine::Ref<engine::Transform> DespawnPoint;
    engine::Ref<engine::Transform> Endpoint;
    engine::Ref<engine::GameObject> Container;
    int PoolAmount = 3;
    std::shared_ptr<TerrainTile> Clone() const;
  };
  struct SpawnerEntry {
    std::vector<engine::Ref<engine::GameObject>> Props;
    std::vector<engine::Ref<engine::Transform>> SpawnPoints;
    float SpawnChance = 0.0F;
    int PoolAmount = 0;
  };
  using TilePtr = std::shared_ptr<TerrainTile>;

  LinearTerrainGenerator() = default;
  // A copy takes the settings only, with tile entries of its own.
  LinearTerrainGenerator(const LinearTerrainGenerator& pOther);
  // A copy's entries point at the copies of the spawn points, despawn points, end points and
  // containers copied with it.
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  // Settings.
  float Speed = 0.0F;
  std::shared_ptr<library::IMainLoopUtility> MainLoopUtil;
  std::vector<SpawnerEntry> PropEntries;
  std::vector<TilePtr> TerrainTileEntries;

  // The props pooled per spawner entry (kept for the scenes that spawn props).
  std::map<const SpawnerEntry*, std::stack<engine::Ref<engine::GameObject>>> PooledObjectsBySpawner;
  std::map<int, std::stack<TilePtr>> PooledObjectsByTerrainTileID;
  std::vector<TilePtr> InstantiatedTerrainTiles;

  void MoveTerrain();
  void Despawn(const TilePtr& pTile, bool pDoSpawnAnother);
  void Spawn(const TilePtr& pTile);
  void CreateCachedObjects() {}
  bool IsMoving() const { return moving; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine Move();

  engine::Coroutine routine;
  bool moving = false;
};

}  // namespace vyk::quillon::map
