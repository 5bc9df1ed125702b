/*
 * Puts the camp's level on its scene object's label whenever the object or the record changes, so
 * either may arrive first.
 */
#include "map/model/MapNeutralArmyCamp.h"

#include "map/scene/MapSceneHandlers.h"

namespace vyk::quillon::map {

void MapNeutralArmyCamp::ShowLevel() {
  engine::GameObject* object = SceneObject();
  // Without an object or handler nothing is shown; npcLevel stays stored for the next
  // SetSceneObject.
  if (auto* handler = object ? object->GetComponent<NpcBaseSceneHandler>() : nullptr) handler->SetLevel(npcLevel);
}

void MapNeutralArmyCamp::SetSceneObject(engine::GameObject* pSceneObject, const IMapGridMapper* pGridMapper) {
  GenericMapEntity::SetSceneObject(pSceneObject, pGridMapper);
  ShowLevel();
}

void MapNeutralArmyCamp::UpdateEntity(const IMapEntity& pUpdated, const IMapGridMapper* pGridMapper) {
  GenericMapEntity::UpdateEntity(pUpdated, pGridMapper);
  const auto* fresh = dynamic_cast<const MapNeutralArmyCamp*>(&pUpdated);
  // A record of another type has already gone through the base update, but leaves health and level
  // unchanged.
  if (fresh == nullptr) return;
  health = fresh->health;
  npcLevel = fresh->npcLevel;
  ShowLevel();
}

}  // namespace vyk::quillon::map
