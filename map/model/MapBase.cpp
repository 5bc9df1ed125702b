/*
 * Shows a player's base and keeps its object in step with its level. SetSceneObject finds the
 * handler and RefreshSceneHandler writes the current values to it. UpdateEntity refreshes the old
 * object at once, and on a level change also starts a load whose answer comes back through
 * SetSceneObject.
 */
#include "map/model/MapBase.h"

#include "map/scene/MapSceneHandlers.h"

namespace vyk::quillon::map {

MapBase::MapBase(int64_t pId, int32_t pRealm, int64_t pPlayerId, std::string pPlayerName, int32_t pBaseLevel,
                 AllianceDisplayPtr pAlliance, library::Point2D pLocation,
                 std::shared_ptr<IMapAssetManager> pAssetManager)
    : GenericMapEntity(MapEntityId(pId, MapEntityType::PlayerBase), pLocation, pRealm),
      playerId(pPlayerId),
      playerName(std::move(pPlayerName)),
      baseLevel(pBaseLevel),
      alliance(std::move(pAlliance)),
      loader(std::move(pAssetManager)) {}

engine::Color MapBase::ColorFromInt(int32_t pColorId) {
  // Made unsigned so the shifts do not carry a sign bit. 0xFF800000 gives red 1, green about 0.5
  // and blue 0.
  const auto bits = static_cast<uint32_t>(pColorId);
  return {static_cast<float>((bits >> 24) & 0xFFU) / 255.0F, static_cast<float>((bits >> 16) & 0xFFU) / 255.0F,
          static_cast<float>((bits >> 8) & 0xFFU) / 255.0F, 1.0F};
}

void MapBase::SetSceneObject(engine::GameObject* pSceneObject, const IMapGridMapper* pGridMapper) {
  GenericMapEntity::SetSceneObject(pSceneObject, pGridMapper);
  engine::GameObject* object = SceneObject();
  // Without an object the handler becomes null, and the refresh then does nothing.
  sceneHandler = object ? object->GetComponent<MapBaseSceneHandler>() : nullptr;
  RefreshSceneHandler();
}

void MapBase::RefreshSceneHandler() {
  if (sceneHandler == nullptr || SceneObject() == nullptr) return;
  sceneHandler->SetLevel(baseLevel);
  sceneHandler->SetName(playerName);
  if (alliance) {
    sceneHandler->SetAlliance(alliance->Tag(), ColorFromInt(alliance->ColorId()));
  } else {
    sceneHandler->SetNoAlliance();
  }
}

void MapBase::UpdateEntity(const IMapEntity& pUpdated, const IMapGridMapper* pGridMapper) {
  GenericMapEntity::UpdateEntity(pUpdated, pGridMapper);
  const auto* fresh = dynamic_cast<const MapBase*>(&pUpdated);
  if (fresh == nullptr) return;
  // Compared before baseLevel is overwritten.
  const bool levelChanged = fresh->baseLevel != baseLevel;
  baseLevel = fresh->baseLevel;
  playerName = fresh->playerName;
  alliance = fresh->alliance;
  RefreshSceneHandler();
  if (!levelChanged || !loader) return;
  // Numbers the request. If levels 6 and 7 are asked for in turn, the answer to load 1 finds the
  // counter at 2 and is returned.
  const uint64_t load = ++levelLoads;
  std::weak_ptr<GenericMapEntity> weak = weak_from_this();
  // Captured by the callback so an object can be given back even after this base is gone.
  auto assets = loader;
  loader->LoadBase(baseLevel, [weak, load, assets, pGridMapper](engine::GameObject* pNewObject) {
    auto self = std::static_pointer_cast<MapBase>(weak.lock());
    if (!self || self->IsRemoved() || load != self->levelLoads) {
      // Gone, removed or overtaken by a newer level: this object has no place on the map.
      if (pNewObject != nullptr) assets->ReturnAsset(pNewObject);
      return;
    }
    if (engine::GameObject* old = self->SceneObject()) {
      // Forgotten before it is returned, so the entity no longer refers to an object it has given
      // up.
      self->ForgetSceneObject();
      assets->ReturnAsset(old);
    }
    self->SetSceneObject(pNewObject, pGridMapper);
  });
}

bool MapBase::EqualsEntity(const IMapEntity& pOther) const {
  return &pOther == this || (dynamic_cast<const MapBase*>(&pOther) != nullptr && pOther.Id() == Id());
}

}  // namespace vyk::quillon::map
