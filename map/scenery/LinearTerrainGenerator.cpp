/*
 * Runs a treadmill of terrain tiles from one endless main-loop routine. Awake empties the runtime
 * lists and starts Move, which calls MoveTerrain once a frame; a tile that has gone far enough
 * passes through Despawn into the stack for its ID and through Spawn back into the active list.
 * Both containers hold shared pointers, so a tile stays alive while it moves between them. Without
 * a main-loop utility no routine starts and the tiles stay still unless MoveTerrain is called
 * directly.
 */
#include "map/scenery/LinearTerrainGenerator.h"

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "core/IMainLoopUtility.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

LinearTerrainGenerator::LinearTerrainGenerator(const LinearTerrainGenerator& pOther)
    : Cloneable(pOther), Speed(pOther.Speed), MainLoopUtil(pOther.MainLoopUtil), PropEntries(pOther.PropEntries) {
  // Each tile is duplicated rather than shared because RemapCopiedParts rewrites the references
  // inside it; on shared tiles that would redirect the source's entries too. Null entries stay
  // null, so indexes match the source.
  TerrainTileEntries.reserve(pOther.TerrainTileEntries.size());
  for (const TilePtr& tile : pOther.TerrainTileEntries) {
    TerrainTileEntries.push_back(tile ? std::make_shared<TerrainTile>(*tile) : nullptr);
  }
}

void LinearTerrainGenerator::RemapCopiedParts(const engine::CloneRemap& pMap) {
  for (const TilePtr& tile : TerrainTileEntries) {
    if (!tile) continue;
    engine::RemapToCopy(tile->SpawnPoint, pMap);
    engine::RemapToCopy(tile->DespawnPoint, pMap);
    engine::RemapToCopy(tile->Endpoint, pMap);
    engine::RemapToCopy(tile->Container, pMap);
  }
  // Only the spawn points are remapped here; Props keep the references taken from the source.
  for (SpawnerEntry& entry : PropEntries) {
    for (engine::Ref<engine::Transform>& point : entry.SpawnPoints) engine::RemapToCopy(point, pMap);
  }
}

std::shared_ptr<LinearTerrainGenerator::TerrainTile> LinearTerrainGenerator::TerrainTile::Clone() const {
  auto tile = std::make_shared<TerrainTile>();
  tile->PoolAmount = 3;
  tile->ID = ID;
  tile->SpawnPoint = SpawnPoint;
  tile->DespawnPoint = DespawnPoint;
  // The new tile gets a container of its own beside the original, under the same parent, while
  // both tiles keep using the same spawn and despawn points.
  if (Container) {
    engine::Transform* parent = Container->transform()->parent();
    engine::GameObject* copy = SpawnPoint ? engine::Instantiate(Container.Get(), SpawnPoint->position(), SpawnPoint->rotation(), parent)
                                          : engine::Instantiate(Container.Get(), parent, true);
    tile->Container = copy;
  }
  return tile;
}

void LinearTerrainGenerator::Awake() {
  SceneComponentBase::Awake();
  // A utility that is already set, for example one taken over by a copy, is kept; the container is
  // asked only when there is none.
  if (!MainLoopUtil && library::GameContainer::IsAvailable()) {
    if (di::Container* container = library::GameContainer::Container()) {
      MainLoopUtil = container->TryResolve<library::IMainLoopUtility>();
    }
  }
  InstantiatedTerrainTiles.clear();
  PooledObjectsBySpawner.clear();
  PooledObjectsByTerrainTileID.clear();
  if (MainLoopUtil) {
    routine = MainLoopUtil->StartRoutine(Move());
    moving = true;
  }
}

void LinearTerrainGenerator::OnDestroy() {
  // The routine belongs to the main loop, not to this object: it goes with the component.
  if (moving && MainLoopUtil) MainLoopUtil->StopRoutine(routine);
  moving = false;
}

engine::Routine LinearTerrainGenerator::Move() {
  while (true) {
    MoveTerrain();
    co_await engine::WaitForNextFrame{};
  }
}

// With no rotation, Speed 4 and a frame of 0.5 s, the step is 2 units along z: a container at
// local z 1 under an unrotated, unscaled parent lands at -1 and is recycled if its despawn point
// is at -0.5. A tile without a despawn point moves on without end.
void LinearTerrainGenerator::MoveTerrain() {
  const engine::Engine* current = engine::Engine::Current();
  const float dt = current != nullptr ? current->time().deltaTime() : 0.0F;
  const engine::Vector3 step = (transform()->rotation() * engine::Vector3::forward()) * (Speed * dt);
  // Tiles that become active during the step are not moved again in it.
  const std::vector<TilePtr> active = InstantiatedTerrainTiles;
  // The loop needs the snapshot because Despawn erases from InstantiatedTerrainTiles and Spawn
  // appends to it, which would invalidate iterators over the list itself.
  for (const TilePtr& tile : active) {
    if (!tile || !tile->Container) continue;
    engine::Transform* container = tile->Container->transform();
    container->SetPosition(container->position() - step);
    if (tile->DespawnPoint && container->localPosition().z < tile->DespawnPoint->localPosition().z) Despawn(tile, true);
  }
}

void LinearTerrainGenerator::Despawn(const TilePtr& pTile, bool pDoSpawnAnother) {
  if (!pTile) return;
  if (pTile->Container) pTile->Container->SetActive(false);
  std::erase(InstantiatedTerrainTiles, pTile);
  PooledObjectsByTerrainTileID[pTile->ID].push(pTile);
  // The push has to come first: Spawn then finds this tile on top of the stack and has no need to
  // clone.
  if (pDoSpawnAnother) Spawn(pTile);
}

void LinearTerrainGenerator::Spawn(const TilePtr& pTile) {
  if (!pTile) return;
  TilePtr tile;
  auto pooled = PooledObjectsByTerrainTileID.find(pTile->ID);
  if (pooled != PooledObjectsByTerrainTileID.end() && !pooled->second.empty()) {
    tile = pooled->second.top();
    pooled->second.pop();
    if (tile->Container) {
      tile->Container->SetActive(true);
      if (tile->SpawnPoint) {
        tile->Container->transform()->SetPosition(tile->SpawnPoint->position());
        tile->Container->transform()->SetRotation(tile->SpawnPoint->rotation());
      }
    }
  } else {
    tile = pTile->Clone();
  }
  InstantiatedTerrainTiles.push_back(tile);
}

}  // namespace vyk::quillon::map
