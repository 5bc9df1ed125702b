#pragma once
// BattlefieldSpawnVolume: a box on an environment tile that drops scenery objects on its tile when
// the main path follower has reached the tile before it, taking them from the battle object pools
// (or making them from its presets when a pool is empty) and scattering them in its box.
//
// Guarantees:
//   - At start a volume without presets (or with an empty list) disables itself; otherwise, once
//     the replay has loaded, round(m x MaxSpawnCount) copies of the first preset's template go
//     into the battle object pools under that template's name (m: the device's
//     BattleMiscSpawnModifier, 1 without a scaling row; halves round to even). Outside a replay
//     (no director) the volume neither preloads nor listens. A modifier that is
//     not a decimal number is a data error (std::invalid_argument naming the field and the text).
//   - Enabled: not ready; its tile is the nearest BattlefieldEnvironmentTile above it (not its
//     own object); once the replay has loaded it listens to the environment's OnFocusTile.
//     Disabled: it stops listening.
//   - A focus of the tile whose index is one below its tile's: ready, and a draw in [0, 1) on
//     channel 4 sets the timer to 0 when it is at most SpawnChance, else to SpawnDelay (so a
//     failed draw spawns at the next playing frame).
//   - Each frame while a director exists, its timeline plays and the volume is ready: a timer not
//     past SpawnDelay grows by the scaled frame time and a timer that reaches SpawnDelay spawns
//     once (the timer then stands past the delay).
//   - Spawn: a count drawn on channel 4 in [round(m x MinSpawnCount), round(m x MaxSpawnCount));
//     each object a pooled one of the first preset's name, else one made by the presets (surface
//     normal world up, channel 2) and named after that template; it is placed at the volume,
//     under the volume's parent, active, its path follower (on it or above it) set up on the
//     volume's tile; then the batch is scattered in the box on channel 2. Nothing without
//     presets or without a director.
//   - OnValidate (the editor's edit): MinSpawnCount at least 0, MaxSpawnCount at least
//     MinSpawnCount.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/battlefield/ObjectSpawnerPresets.h"
#include "combat/battlefield/PositionRandomizer.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class BattleAssetManager;
class BattlefieldEnvironmentController;
class BattlefieldEnvironmentTile;

class BattlefieldSpawnVolume final : public engine::Cloneable<BattlefieldSpawnVolume, PositionRandomizer> {
 public:
  std::shared_ptr<const ObjectSpawnerPresets> Preset;
  float SpawnChance = 1;
  int32_t MinSpawnCount = 1;
  int32_t MaxSpawnCount = 2;
  float SpawnDelay = 0;
  // The battle object pools (the container's when unset).
  std::shared_ptr<BattleAssetManager> Pools;

  // The scenery templates the tiles' volumes name (stored once per engine, under
  // SCENERY_TEMPLATES): each goes back to the pools by itself SCENERY_RECYCLE_SECONDS after it
  // is shown.
  static constexpr const char* SCENERY_TEMPLATES = "BattlefieldSceneryTemplates";
  static constexpr float SCENERY_RECYCLE_SECONDS = 30.0f;
  static const std::vector<std::string>& SceneryTemplateNames();
  static void RegisterSceneryTemplates();

  BattlefieldSpawnVolume() = default;
  BattlefieldSpawnVolume(const BattlefieldSpawnVolume& pOther);

  void Spawn();
  void OnValidate();
  bool IsReady() const { return ready; }
  float DelayTimer() const { return delayTimer; }
  BattlefieldEnvironmentTile* ParentTile() const { return parentTile.Get(); }
  // The objects of the last batch.
  const std::vector<engine::Ref<engine::GameObject>>& LastSpawned() const { return lastSpawned; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void HandleFocusTile(BattlefieldEnvironmentTile* pTile, int pIndex);
  void Listen();
  void StopListening();
  int32_t Scaled(int32_t pCount) const;
  BattleAssetManager* ResolvePools();
  std::string PoolName() const;

  float delayTimer = 0;
  bool ready = false;
  engine::Ref<BattlefieldEnvironmentTile> parentTile;
  engine::Ref<BattlefieldEnvironmentController> listenedController;
  std::vector<engine::Ref<engine::GameObject>> lastSpawned;
};

}  // namespace vyk::quillon
