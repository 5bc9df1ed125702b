#pragma once
// MapNeutralArmyCamp: a camp of neutral raiders; its level label shows the camp's level. Newer
// records bring health and level.
//
// Main thread only.

#include "map/model/GenericMapEntity.h"

namespace vyk::quillon::map {

class NpcBaseSceneHandler;

class MapNeutralArmyCamp final : public GenericMapEntity, public IMapNeutralArmyCampEntity {
 public:
  MapNeutralArmyCamp(int64_t pUniqueId, int32_t pRealm, int32_t pLevel, float pHealth, int64_t pArmyId,
                     int32_t pArmyTypeId, library::Point2D pLocation)
      : GenericMapEntity(MapEntityId(pUniqueId, MapEntityType::NeutralArmyCamp), pLocation, pRealm),
        armyId(pArmyId),
        armyTypeId(pArmyTypeId),
        health(pHealth),
        npcLevel(pLevel) {}

  int64_t ArmyId() const override { return armyId; }
  int32_t ArmyTypeId() const override { return armyTypeId; }
  float Health() const override { return health; }
  int32_t NpcLevel() const override { return npcLevel; }

  void SetSceneObject(engine::GameObject* pSceneObject, const IMapGridMapper* pGridMapper) override;
  void UpdateEntity(const IMapEntity& pUpdated, const IMapGridMapper* pGridMapper) override;

 private:
  void ShowLevel();

  int64_t armyId;
  int32_t armyTypeId;
  float health;
  int32_t npcLevel;
};

}  // namespace vyk::quillon::map
