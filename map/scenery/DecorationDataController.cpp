/*
 * Keeps a table from map cell to pooled decoration object and brings it in line with the area it
 * is given. An entry is null from the moment its load is requested until OnDecorationLoaded fills
 * it. Erasing a null entry is how a pending load is called off: its callback then finds no entry
 * and hands the object back. Load callbacks and waiting routines may outlive the controller, so
 * they share a flag that the destructor turns false.
 */
#include "map/scenery/DecorationDataController.h"

#include "app/services/IGameData.h"
#include "core/IMainLoopUtility.h"
#include "core/MathEx.h"
#include "data/core/DecorationGameData.h"
#include "map/model/IMapEntity.h"
#include "platform/engine/Engine.h"

namespace vyk::quillon::map {

namespace {

DecorationDataGrid* GridOf(const std::shared_ptr<IGameData>& pGameData) {
  auto decorations = pGameData ? pGameData->Decoration() : nullptr;
  return decorations ? decorations->GetDataGrid() : nullptr;
}

}  // namespace

DecorationDataController::DecorationDataController(std::shared_ptr<IMapAssetManager> pAssetManager,
                                                   std::shared_ptr<IGameData> pGameData,
                                                   std::shared_ptr<library::IMainLoopUtility> pMainLoopUtil)
    : assetManager(std::move(pAssetManager)), gameData(std::move(pGameData)), mainLoopUtil(std::move(pMainLoopUtil)) {
  // The callback holds the pool weakly through its own capture, because once the flag is false it
  // must not reach for any member of the controller.
  std::weak_ptr<IMapAssetManager> pool = assetManager;
  OnDidLoadDecoration = [this, keep = alive, pool](engine::GameObject* pObject, library::Point2D pCell) {
    if (*keep) {
      OnDecorationLoaded(pObject, pCell);
      return;
    }
    // The table is gone: only the pool can take the object.
    if (auto manager = pool.lock(); manager && pObject != nullptr) manager->ReturnAsset(pObject);
  };
  noted.reserve(16);
}

// Objects still in the table are not handed back here; Clear does that.
DecorationDataController::~DecorationDataController() { *alive = false; }

library::Point2D DecorationDataController::CellOf(const data::DecorationData& pData) {
  const engine::Vector3 position = pData.Position.ToVector3();
  // The map lies in the x-z plane, so world z becomes the cell's y: position (12.7, 0, 40.2) gives
  // cell (12, 40).
  return {library::SaturatingCast<int32_t>(position.x), library::SaturatingCast<int32_t>(position.z)};
}

void DecorationDataController::ReturnObject(engine::GameObject* pObject) {
  if (pObject != nullptr && assetManager) assetManager->ReturnAsset(pObject);
}

void DecorationDataController::UpdateDecorationData(const library::Rectangle& pArea) {
  collected.clear();
  if (DecorationDataGrid* grid = GridOf(gameData)) grid->GetDataInTileArea(pArea, collected);
  noted.clear();
  for (const auto& [cell, object] : decorationHash) {
    if (pArea.Contains(cell)) continue;
    if (object != nullptr) {
      ReturnObject(object);
      // Erasing waits until after the loop, since removing the current entry would invalidate the
      // iterator the loop stands on.
      noted.push_back(cell);
    } else {
      // The null entry stays in the table, so that the object has a place to land and the routine
      // can see it arrive.
      ReturnDecoAtPointWhenReady(cell);
    }
  }
  for (const library::Point2D& cell : noted) decorationHash.erase(cell);
  for (const data::DecorationData* record : collected) {
    if (record != nullptr) AddDecoration(*record);
  }
}

void DecorationDataController::AddDecoration(const data::DecorationData& pData) {
  const library::Point2D cell = CellOf(pData);
  if (decorationHash.contains(cell)) return;
  // Entered before the load is requested, so that a callback arriving during the call already
  // finds its entry.
  decorationHash.emplace(cell, nullptr);
  if (assetManager) assetManager->LoadDecoration(pData, OnDidLoadDecoration);
}

void DecorationDataController::OnDecorationLoaded(engine::GameObject* pObject, library::Point2D pCell) {
  auto entry = decorationHash.find(pCell);
  if (entry == decorationHash.end()) {
    // Its cell was cleared while it loaded: storing it would bring back a decoration that is gone.
    ReturnObject(pObject);
    return;
  }
  // Two loads for one cell can both land if the entry was erased and added again in between; the
  // later object stays and the earlier one goes back.
  if (entry->second != nullptr && entry->second != pObject) ReturnObject(entry->second);
  entry->second = pObject;
}

void DecorationDataController::EntityAdded(const IMapEntity& pMapEntity) {
  if (pMapEntity.Id().Type == MapEntityType::StaticTerrain) return;
  // A march passes over cells; only entities that stand on them clear them.
  if (pMapEntity.IsMovingEntity()) return;
  RemoveDecoration(pMapEntity.Location(), pMapEntity.Size(), true);
}

void DecorationDataController::RemoveDecoration(library::Point2D pPosition, library::Point2D pSize, bool pObliterate) {
  // A y size below 1 needs no test, as the inner loop then does not run.
  if (pSize.x < 1) return;
  DecorationDataGrid* grid = pObliterate ? GridOf(gameData) : nullptr;
  for (int32_t x = 0; x < pSize.x; ++x) {
    for (int32_t y = 0; y < pSize.y; ++y) {
      // Position (10, 20) with size (2, 2) covers (10, 20), (10, 21), (11, 20) and (11, 21).
      const library::Point2D cell{pPosition.x + x, pPosition.y + y};
      if (auto entry = decorationHash.find(cell); entry != decorationHash.end()) {
        ReturnObject(entry->second);
        decorationHash.erase(entry);
      }
      if (grid == nullptr) continue;
      // Done even when the table had no entry for the cell; otherwise a later UpdateDecorationData
      // would load the decoration again from its record.
      if (const data::DecorationData* record = grid->FindElementByPosition(cell)) {
        const library::Point2D tile = CellOf(*record);
        grid->RemoveElementFromGrid(record, tile.x, tile.y);
      }
    }
  }
}

void DecorationDataController::ReturnDecoAtPointWhenReady(library::Point2D pCell) {
  if (mainLoopUtil) mainLoopUtil->StartRoutine(ReturnAssetWhenReady(pCell));
}

engine::Routine DecorationDataController::ReturnAssetWhenReady(library::Point2D pCell) {
  // The routine's own share of the flag, which stays readable after the controller is destroyed
  // during a wait.
  auto keep = alive;
  float elapsed = 0.0F;
  while (*keep && elapsed < RETURN_WAIT_LIMIT) {
    auto entry = decorationHash.find(pCell);
    if (entry == decorationHash.end() || entry->second != nullptr) break;
    const engine::Engine* current = engine::Engine::Current();
    elapsed += current != nullptr ? current->time().deltaTime() : 0.0F;
    co_await engine::WaitForNextFrame{};
  }
  // The loop also ends when the controller is gone, and then the table must not be read.
  if (!*keep) co_return;
  auto entry = decorationHash.find(pCell);
  if (entry != decorationHash.end() && entry->second != nullptr) {
    // The pointer is copied out first because erase destroys the entry that holds it.
    engine::GameObject* object = entry->second;
    decorationHash.erase(entry);
    ReturnObject(object);
  }
}

void DecorationDataController::Clear() {
  // Entries still loading hold null, which ReturnObject skips.
  for (const auto& [cell, object] : decorationHash) ReturnObject(object);
  decorationHash.clear();
}

}  // namespace vyk::quillon::map
