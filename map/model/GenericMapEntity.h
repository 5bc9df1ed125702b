#pragma once
// GenericMapEntity: the base of every map entity but the teleport marker: identity, realm,
// top-left cell, a (1, 1) footprint, the focus point at the footprint's centre, the half-open cell
// test, the placement of its scene object and its removal.
//
// Guarantees:
//   - SetSceneObject places the object at the centre of the footprint and resets its
//     presentation. An object that arrives after the entity was removed (a late load) goes
//     straight back to the asset manager and is never kept.
//   - RemoveEntity returns the scene object at once for a whole-view replacement or a table
//     clear, or when no nameplate plays a disappearance; otherwise the presentation gives it back
//     when the disappearance ends. A removed entity whose object never arrives waits for nothing.
//   - Only player bases, stationary armies, resource fields and neutral army camps have
//     nameplates.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "assets/loaders/MapAssetManager.h"
#include "map/model/IMapEntity.h"
#include "map/model/IMapNameplates.h"
#include "map/model/MapViewUpdateType.h"
#include "assets/loaders/IMapGridMapper.h"

namespace vyk::quillon::map {

class GenericMapEntity : public virtual IMapEntity, public std::enable_shared_from_this<GenericMapEntity> {
 public:
  GenericMapEntity(MapEntityId pId, library::Point2D pLocation, int32_t pRealmId);

  MapEntityId Id() const override { return id; }
  int32_t RealmId() const override { return realmId; }
  library::Point2D Location() const override { return location; }
  engine::Vector2 Focus() const override;
  library::Point2D Size() const override { return size; }
  bool Contains(library::Point2D pCell) const override;
  bool IsMovingEntity() const override { return false; }
  engine::GameObject* SceneObject() const override { return sceneObject.Get(); }

  virtual void SetSceneObject(engine::GameObject* pSceneObject, const IMapGridMapper* pGridMapper);
  // Merges a fresh entity built from a newer record: the base takes its realm and location.
  virtual void UpdateEntity(const IMapEntity& pUpdated, const IMapGridMapper* pGridMapper);
  virtual void RemoveEntity(std::shared_ptr<IMapAssetManager> pAssetManager, MapViewUpdateType pUpdateType);

  // Kinds with a nameplate open one over the scene object (the first nameplate service given is
  // kept).
  void SetupNameplate(std::shared_ptr<IMapNameplates> pNameplates);
  bool NotifyNameplate(const std::shared_ptr<IMapNameplates>& pNameplates);
  bool HasNameplate() const;
  bool IsRemoved() const { return removed; }
  // Gives the scene object back to the asset service the entity was removed with; false (the
  // object kept) when it has none.
  bool ReturnSceneObject();
  // Forgets the scene object without giving it back (whoever takes it back does that).
  void ReleaseSceneObject() { sceneObject = {}; }

  // Appends the cells whose decorations the entity clears when it is added: its footprint. A
  // moving entity clears none (a march passing by must not wipe its origin's decorations).
  virtual void GetClearedCells(std::vector<library::Point2D>& pOutput) const;

  // Entity equality beyond identity: only player bases compare by id.
  virtual bool EqualsEntity(const IMapEntity& pOther) const { return &pOther == this; }

 protected:
  void SetLocation(library::Point2D pLocation) { location = pLocation; }
  void SetRealm(int32_t pRealm) { realmId = pRealm; }
  // False (and the object handed straight back) when the entity was removed already; otherwise
  // stores the object.
  bool AcceptSceneObject(engine::GameObject* pSceneObject);
  void PlaceOnFootprint(const IMapGridMapper* pGridMapper);
  void ResetPresentation();
  void ReturnAsset();
  const std::shared_ptr<IMapAssetManager>& AssetManager() const { return assetManager; }
  void ForgetSceneObject() { sceneObject = {}; }

 private:
  MapEntityId id;
  int32_t realmId;
  engine::Ref<engine::GameObject> sceneObject;
  library::Point2D location;
  library::Point2D size{1, 1};
  std::shared_ptr<IMapNameplates> nameplates;
  std::shared_ptr<IMapAssetManager> assetManager;
  bool removed = false;
};

}  // namespace vyk::quillon::map
