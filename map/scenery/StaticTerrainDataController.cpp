/*
 * Turns static terrain records of an area into section entities and reacts to the section's own
 * added and removed events to load or give up scene objects. UpdateStaticTerrainData hands
 * wrappers to the section, which raises the events this class subscribed to in its constructor.
 * Loading finishes through a callback that holds weak pointers, so a piece may leave before its
 * object comes. The two auxiliary lists are scratch space refilled by UpdateStaticTerrainData.
 */
#include "map/scenery/StaticTerrainDataController.h"

#include <string>

#include "app/services/IGameData.h"
#include "assets/loaders/MapAssetManager.h"
#include "data/core/RelicCityGameData.h"
#include "data/core/StaticTerrainGameData.h"
#include "log/Debug.h"
#include "map/model/EntityDataWrappers.h"
#include "map/model/MapStaticTerrain.h"
#include "map/scenery/MapStaticTerrainSceneHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

namespace {

using StaticTerrainType = data::StaticTerrainData::StaticTerrainType;

// Both event handlers filter through this test, so the pieces that load an object are the same
// kind that give one back. Relic cities and null entities yield null and are passed over.
std::shared_ptr<MapStaticTerrain> DecorativePiece(const MapEntityPtr& pEntity) {
  auto piece = std::dynamic_pointer_cast<MapStaticTerrain>(pEntity);
  return piece && piece->Data().TerrainType == StaticTerrainType::Decorative ? piece : nullptr;
}

}  // namespace

StaticTerrainDataController::StaticTerrainDataController(std::shared_ptr<IMapAssetManager> pAssetManager,
                                                         std::shared_ptr<IGameData> pGameData,
                                                         DecorationDataController* pDecorationController,
                                                         MapSectionDataController& pSectionDataController)
    : assetManager(std::move(pAssetManager)),
      gameData(std::move(pGameData)),
      decorationDataController(pDecorationController),
      sectionDataController(&pSectionDataController) {
  using Handler = decltype(sectionDataController->EntitiesAdded)::SimpleDelegate;
  sectionDataController->EntitiesAdded.Subscribe(
      Handler::From(this, &StaticTerrainDataController::StaticTerrainAddedEventHandler));
  sectionDataController->EntitiesRemoved.Subscribe(
      Handler::From(this, &StaticTerrainDataController::StaticTerrainRemovedEntityHandler));
}

// Dereferences the section controller, which therefore has to outlive this object. The delegates
// are rebuilt from the same object and methods as in the constructor, which is how Unsubscribe
// finds them.
StaticTerrainDataController::~StaticTerrainDataController() {
  *alive = false;
  using Handler = decltype(sectionDataController->EntitiesAdded)::SimpleDelegate;
  sectionDataController->EntitiesAdded.Unsubscribe(
      Handler::From(this, &StaticTerrainDataController::StaticTerrainAddedEventHandler));
  sectionDataController->EntitiesRemoved.Unsubscribe(
      Handler::From(this, &StaticTerrainDataController::StaticTerrainRemovedEntityHandler));
  sectionDataController = nullptr;
}

void StaticTerrainDataController::UpdateStaticTerrainData(const library::Rectangle& pArea) {
  // Cleared before the null checks, so without a terrain table the list is empty and does not
  // still hold the pieces of the previous area.
  terrainDataAuxiliarList.clear();
  auto terrain = gameData ? gameData->StaticTerrain() : nullptr;
  if (terrain && terrain->GetDataGrid() != nullptr) terrain->GetDataGrid()->GetDataInTileArea(pArea, terrainDataAuxiliarList);
  auto relicCities = gameData ? gameData->RelicCity() : nullptr;
  entityDataWrapperAuxiliarList.clear();
  for (const data::StaticTerrainData* piece : terrainDataAuxiliarList) {
    if (piece == nullptr) continue;
    if (piece->TerrainType == StaticTerrainType::RelicCitySlot) {
      // The city table is keyed by cell, and the slot's first cell is the key.
      const library::Point2D cell = MapStaticTerrain::FirstCell(*piece);
      const data::RelicCityMapData* city = relicCities ? relicCities->GetCityMapData(cell) : nullptr;
      if (city == nullptr) {
        Debug::LogError(LOG_FILTER, "No relic city is placed at the slot cell (" + std::to_string(cell.x) + ", " +
                                        std::to_string(cell.y) + "); skipped.");
        // The wrapper below dereferences the city, so a slot without one must not get that far.
        continue;
      }
      entityDataWrapperAuxiliarList.push_back(std::make_unique<MapRelicCityDataWrapper>(nullptr, *city, 0));
    } else {
      entityDataWrapperAuxiliarList.push_back(std::make_unique<MapStaticTerrainDataWrapper>(*piece, 0));
    }
  }
  sectionDataController->UpdateSection(entityDataWrapperAuxiliarList, MapViewUpdateType::FullView);
  // The wrappers are owned by this list and are destroyed here, after the section has finished
  // with them.
  entityDataWrapperAuxiliarList.clear();
}

void StaticTerrainDataController::StaticTerrainAddedEventHandler(const MapSectionDataController::EntityList& pEntities,
                                                                 MapViewUpdateType) {
  if (!assetManager) return;
  for (const MapEntityPtr& entity : pEntities) {
    std::shared_ptr<MapStaticTerrain> piece = DecorativePiece(entity);
    if (!piece) continue;
    // Weak pointers keep a pending load from prolonging the life of a piece that has left or of
    // the asset manager.
    std::weak_ptr<MapStaticTerrain> target = piece;
    std::weak_ptr<IMapAssetManager> pool = assetManager;
    assetManager->LoadStaticTerrain(piece->Data(), [target, pool](engine::GameObject* pObject) {
      std::shared_ptr<MapStaticTerrain> owner = target.lock();
      if (!owner) {
        // The piece is gone for good: the object belongs back in the pool.
        if (auto manager = pool.lock(); manager && pObject != nullptr) manager->ReturnAsset(pObject);
        return;
      }
      owner->SetSceneObject(pObject, nullptr);
      engine::GameObject* placed = owner->SceneObject();
      // SceneObject is read back because the piece decides what it holds. Rotation and scale are
      // applied just when it holds the object that arrived.
      if (placed == nullptr || placed != pObject) return;
      const auto* handler = placed->GetComponent<MapStaticTerrainSceneHandler>();
      if (engine::GameObject* graphics = handler ? handler->GraphicsParent() : nullptr) {
        const data::StaticTerrainData& data = owner->Data();
        // The graphics parent is turned and scaled, not the root. Rotation is set in world space
        // and scale relative to the root.
        graphics->transform()->SetRotation(engine::Quaternion::Euler(data.Rotation.ToVector3()));
        graphics->transform()->SetLocalScale(data.Scale.ToVector3());
      }
    });
  }
}

void StaticTerrainDataController::StaticTerrainRemovedEntityHandler(const MapSectionDataController::EntityList& pEntities,
                                                                    MapViewUpdateType pType) {
  for (const MapEntityPtr& entity : pEntities) {
    if (std::shared_ptr<MapStaticTerrain> piece = DecorativePiece(entity)) piece->RemoveEntity(assetManager, pType);
  }
}

MapEntityPtr StaticTerrainDataController::GetEntityAtLocation(library::Point2D pPoint) const {
  // Searches all entities of the section, relic cities included. The first one containing the cell
  // wins, and null means that the cell is free.
  for (const auto& slot : sectionDataController->MapEntityData()) {
    if (slot.entity && slot.entity->Contains(pPoint)) return slot.entity;
  }
  return nullptr;
}

void StaticTerrainDataController::Clear() { sectionDataController->ClearEntities(); }

}  // namespace vyk::quillon::map
