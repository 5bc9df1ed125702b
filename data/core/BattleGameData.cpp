/*
 * Decodes a table file into two maps keyed by reference and answers look-ups with pointers into
 * them. Create turns away a file whose projectile or loadout list is absent or empty, then hands
 * the decoded storage to Init, which builds the maps. The pointers stay good while the table lives
 * and Init is not run again.
 */
#include "data/core/BattleGameData.h"

#include "data/core/TableIndex.h"

namespace vyk::quillon {

std::shared_ptr<const BattleGameData> BattleGameData::Create(const std::string& pBinaryData) {
  const auto storage = DecodeTableFile<data::BattleGameDataStorage>(pBinaryData);
  if (!storage.projectiles || storage.projectiles->empty()) {
    throw GameDataLoadError(std::string(TABLE_NAME) + ": the file holds no projectile");
  }
  if (!storage.fxLoadout || storage.fxLoadout->empty()) {
    throw GameDataLoadError(std::string(TABLE_NAME) + ": the file holds no effect loadout");
  }
  auto table = std::make_shared<BattleGameData>();
  table->Init(storage);
  return table;
}

// Unlike Create, this accepts an absent list and reads it as an empty one, which gives an empty
// map.
void BattleGameData::Init(const data::BattleGameDataStorage& pStorage) {
  data::Map<std::string, data::ProjectileData> projectiles;
  data::Map<std::string, data::FXLoadoutData> loadouts;
  for (const auto& projectile : pStorage.projectiles.value_or(std::vector<data::ProjectileData>{})) {
    if (!projectile.Reference) throw GameDataLoadError(std::string(TABLE_NAME) + ": a projectile has no reference");
    AddUnique(projectiles, *projectile.Reference, projectile, TABLE_NAME);
  }
  for (const auto& loadout : pStorage.fxLoadout.value_or(std::vector<data::FXLoadoutData>{})) {
    if (!loadout.Reference) throw GameDataLoadError(std::string(TABLE_NAME) + ": an effect loadout has no reference");
    AddUnique(loadouts, *loadout.Reference, loadout, TABLE_NAME);
  }
  // Both maps are complete before either member changes, so a throw in the loops above leaves the
  // earlier contents in place.
  projectilesByReference = std::move(projectiles);
  loadoutDataById = std::move(loadouts);
}

const data::ProjectileData* BattleGameData::GetProjectileFromReference(std::string_view pReference) const {
  auto found = projectilesByReference.find(pReference);
  return found == projectilesByReference.end() ? nullptr : &found->second;
}

const data::FXLoadoutData* BattleGameData::GetFXLoadout(std::string_view pReference) const {
  auto found = loadoutDataById.find(pReference);
  return found == loadoutDataById.end() ? nullptr : &found->second;
}

}  // namespace vyk::quillon
