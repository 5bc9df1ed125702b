#pragma once
// ProjectileGameData: projectiles read from JSON text (the battle table holds the same records
// at run time): {"projectiles": [{"reference", "movementTemplate", "explosiveForce"}]}.
//
// Guarantees: as FXLoadoutGameData: Init indexes by reference in array order, a repeated
// reference, malformed text or a member of the wrong kind throws JsonTableError; a look-up of
// an absent reference answers null.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "records/BattleGameDataStorage.h"
#include "data/core/JsonTableReader.h"

namespace vyk::quillon {

class ProjectileGameData final {
 public:
  static std::shared_ptr<const ProjectileGameData> Create(std::string_view pJsonData);

  void Init();
  const data::ProjectileData* GetProjectileFromReference(std::string_view pReference) const;
  const std::vector<data::ProjectileData>& Projectiles() const { return projectiles; }

 private:
  std::vector<data::ProjectileData> projectiles;
  std::unordered_map<std::string, const data::ProjectileData*> projectilesByReference;
};

}  // namespace vyk::quillon
