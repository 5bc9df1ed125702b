#pragma once
// BattleGameData ("BattleData.bytes"): the replay's projectiles and effect loadouts by reference.
//
// Guarantees:
//   - The two look-ups are separate maps: a reference that names a projectile is no loadout.
//     A miss answers null.
//   - Create fails (GameDataLoadError naming the table) for a file that does not decode, that
//     holds no projectile or no loadout record, for a row without a reference, and for two
//     projectiles or two loadouts of one reference.
//
// Built on a loader pool thread; read-only afterwards.

#include <memory>
#include <string>
#include <string_view>

#include "records/BattleGameDataStorage.h"
#include "records/RecordTypes.h"

namespace vyk::quillon {

class BattleGameData {
 public:
  static constexpr const char* TABLE_NAME = "BattleGameData";

  BattleGameData() = default;
  static std::shared_ptr<const BattleGameData> Create(const std::string& pBinaryData);
  // Replaces both maps by those of the storage.
  void Init(const data::BattleGameDataStorage& pStorage);

  const data::ProjectileData* GetProjectileFromReference(std::string_view pReference) const;
  const data::FXLoadoutData* GetFXLoadout(std::string_view pReference) const;
  size_t RowCount() const { return projectilesByReference.size() + loadoutDataById.size(); }

  data::Map<std::string, data::ProjectileData> projectilesByReference;
  data::Map<std::string, data::FXLoadoutData> loadoutDataById;
};

}  // namespace vyk::quillon
