#pragma once
// MapLocation and MapPlayerSharedDataInternal: the writable form of the map's record of the local
// player's base (MapPlayerSharedData, published by the map service).
//
//   SetGridMapper       kept for locations made later (none: centres from the unit grid).
//   SetPlayerBaseCell   makes the location on first use and then changes that same object.
//   ResetPlayerLocation forgets the location.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "core/MapPlayerSharedData.h"
#include "assets/loaders/IMapGridMapper.h"

namespace vyk::quillon::map {

class MapLocation final : public IMapLocation {
 public:
  explicit MapLocation(const IMapGridMapper* pMapper) : mapper(pMapper) {}
  library::Point2D Cell() const override { return cell; }
  void SetCell(library::Point2D pCell) { cell = pCell; }
  engine::Vector3 WorldLocation() const override {
    if (mapper != nullptr) return mapper->GetCellCenterPosition(cell);
    return {static_cast<float>(cell.x) + 0.5F, 0.0F, static_cast<float>(cell.y) + 0.5F};
  }

 private:
  const IMapGridMapper* mapper;
  library::Point2D cell{-1, -1};
};

class MapPlayerSharedDataInternal final : public MapPlayerSharedData {
 public:
  bool HasPlayerBaseLocation() const override {
    return playerBaseLocation && playerBaseLocation->Cell().x != -1 && playerBaseLocation->Cell().y != -1;
  }
  std::shared_ptr<const IMapLocation> GetPlayerBaseLocation() const override { return playerBaseLocation; }
  int32_t GetPlayerCurrentRealm() const override { return playerCurrentRealm; }

  void SetGridMapper(const IMapGridMapper* pMapper) { mapper = pMapper; }
  void SetPlayerBaseCell(library::Point2D pCell) {
    if (!playerBaseLocation) playerBaseLocation = std::make_shared<MapLocation>(mapper);
    playerBaseLocation->SetCell(pCell);
  }
  void ResetPlayerLocation() { playerBaseLocation.reset(); }

  int32_t playerCurrentRealm = 0;

 private:
  std::shared_ptr<MapLocation> playerBaseLocation;
  const IMapGridMapper* mapper = nullptr;
};

}  // namespace vyk::quillon::map
