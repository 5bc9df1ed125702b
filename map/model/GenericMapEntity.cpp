/*
 * Holds the state shared by map entities and manages the scene object from arrival to return. An
 * object comes in through SetSceneObject, is placed and reset, and leaves through ReturnAsset,
 * either directly on removal or later through ReturnSceneObject once a nameplate's disappearance
 * is done. The removed flag and the stored asset manager link the two ends: they let an object
 * that loads after removal be given back.
 */
#include "map/model/GenericMapEntity.h"

#include "map/scene/IMapEntityPresentation.h"

namespace vyk::quillon::map {

GenericMapEntity::GenericMapEntity(MapEntityId pId, library::Point2D pLocation, int32_t pRealmId)
    : id(pId), realmId(pRealmId), location(pLocation) {}

// A (1, 1) footprint at (10, 20) has its focus at (10.5, 20.5).
engine::Vector2 GenericMapEntity::Focus() const {
  return {static_cast<float>(location.x) + static_cast<float>(size.x) * 0.5F,
          static_cast<float>(location.y) + static_cast<float>(size.y) * 0.5F};
}

bool GenericMapEntity::Contains(library::Point2D pCell) const {
  // 64-bit differences: a cell far from the entity never wraps into its footprint.
  const int64_t dx = static_cast<int64_t>(pCell.x) - location.x;
  const int64_t dy = static_cast<int64_t>(pCell.y) - location.y;
  return dx >= 0 && dy >= 0 && dx < size.x && dy < size.y;
}

// Appends to pOutput without emptying it, so cells of several entities can be gathered in one
// list.
void GenericMapEntity::GetClearedCells(std::vector<library::Point2D>& pOutput) const {
  if (IsMovingEntity()) return;
  for (int32_t x = 0; x < size.x; ++x) {
    for (int32_t y = 0; y < size.y; ++y) pOutput.push_back(location + library::Point2D(x, y));
  }
}

bool GenericMapEntity::AcceptSceneObject(engine::GameObject* pSceneObject) {
  // A null object is stored even after removal, as there is nothing to hand back, and the result
  // is then true.
  if (removed && pSceneObject != nullptr) {
    if (assetManager) {
      assetManager->ReturnAsset(pSceneObject);
    } else {
      // Without an asset manager there is nobody to return the object to, so it is destroyed
      // instead of being left in the scene.
      engine::Destroy(pSceneObject);
    }
    return false;
  }
  sceneObject = pSceneObject;
  return true;
}

void GenericMapEntity::PlaceOnFootprint(const IMapGridMapper* pGridMapper) {
  engine::GameObject* object = sceneObject.Get();
  if (object == nullptr || pGridMapper == nullptr) return;
  object->transform()->SetLocalPosition(pGridMapper->GetRectangleCenterPosition(library::Rectangle(location, size)));
}

void GenericMapEntity::ResetPresentation() {
  engine::GameObject* object = sceneObject.Get();
  if (object == nullptr) return;
  if (auto* presentation = object->GetComponent<IMapEntityPresentation>()) presentation->ResetPresentation();
}

void GenericMapEntity::SetSceneObject(engine::GameObject* pSceneObject, const IMapGridMapper* pGridMapper) {
  if (!AcceptSceneObject(pSceneObject)) return;
  PlaceOnFootprint(pGridMapper);
  ResetPresentation();
}

void GenericMapEntity::UpdateEntity(const IMapEntity& pUpdated, const IMapGridMapper* pGridMapper) {
  // The id is not compared or changed; matching pUpdated to this entity is up to the caller.
  if (pUpdated.RealmId() != realmId) realmId = pUpdated.RealmId();
  if (pUpdated.Location() != location) {
    location = pUpdated.Location();
    engine::GameObject* object = sceneObject.Get();
    // With no object or mapper only the cell changes; a later SetSceneObject then places the
    // object at the new cell.
    if (object != nullptr && pGridMapper != nullptr) {
      object->transform()->SetLocalPosition(pGridMapper->GetCellCenterPosition(location));
    }
  }
}

bool GenericMapEntity::HasNameplate() const {
  switch (id.Type) {
    case MapEntityType::PlayerBase:
    case MapEntityType::StationaryArmy:
    case MapEntityType::Resource:
    case MapEntityType::NeutralArmyCamp:
      return true;
    default:
      return false;
  }
}

void GenericMapEntity::SetupNameplate(std::shared_ptr<IMapNameplates> pNameplates) {
  if (!nameplates) nameplates = std::move(pNameplates);
  if (!nameplates || !HasNameplate() || sceneObject.Get() == nullptr) return;
  // shared_from_this needs the entity to be owned by a shared_ptr already, otherwise it throws.
  nameplates->OpenNameplateOn(sceneObject.Get(), shared_from_this());
}

bool GenericMapEntity::NotifyNameplate(const std::shared_ptr<IMapNameplates>& pNameplates) {
  if (!pNameplates || !HasNameplate() || sceneObject.Get() == nullptr) return false;
  return pNameplates->NotifyNameplateOfDisappearance(sceneObject.Get());
}

// The manager and the removed flag are set first, so that a late object finds both in
// AcceptSceneObject. For ClearEntities and FullView the condition short-circuits and the nameplate
// is not notified at all. For other updates, a true answer from NotifyNameplate leaves the object
// in place.
void GenericMapEntity::RemoveEntity(std::shared_ptr<IMapAssetManager> pAssetManager, MapViewUpdateType pUpdateType) {
  if (!assetManager) assetManager = std::move(pAssetManager);
  removed = true;
  if (pUpdateType == MapViewUpdateType::ClearEntities || pUpdateType == MapViewUpdateType::FullView ||
      !NotifyNameplate(nameplates)) {
    ReturnAsset();
  }
}

// True means an asset manager was there, not that an object was: it is also the answer when none
// was held.
bool GenericMapEntity::ReturnSceneObject() {
  if (!assetManager) return false;
  ReturnAsset();
  return true;
}

void GenericMapEntity::ReturnAsset() {
  if (!assetManager) return;
  // Without an object the load is still under way: AcceptSceneObject hands it back on arrival.
  if (engine::GameObject* object = sceneObject.Get()) {
    // The reference is cleared before the object is handed over, so a repeated call finds nothing
    // and cannot return it twice.
    sceneObject = {};
    assetManager->ReturnAsset(object);
  }
}

}  // namespace vyk::quillon::map
