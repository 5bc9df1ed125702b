#pragma once
// The map tile table ("MapTileData.bytes"): base tiles by level, resource
// tiles by resource type then level, neutral camp tiles by level, the
// marching and stationary army tiles, and per map entity the radial menu
// buttons and their conditions. The lists keep the file's order, on which the
// tile look-ups rely (ascending level within each group).
//
// `TileDataBase` is the (concrete) base of a record family with the subtypes
// `ResourceTileData` and `RandomTileData`. Fresh state: the storage has its
// three lists empty, both single tiles and both maps absent.

#include <cstdint>
#include <memory>
#include <vector>

#include "records/IndependentMenuGameDataStorage.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct TileDataBase {
  virtual ~TileDataBase() = default;

  int32_t Level = 0;
  Text TemplateName;
  Text NameTextID;
};

struct ResourceTileData : TileDataBase {
  int32_t TileResourceType = 0;
};

struct RandomTileData : TileDataBase {
  int32_t Count = 0;
};

struct MapTileGameDataStorage {
  std::vector<std::shared_ptr<TileDataBase>> baseTileList;
  std::vector<std::shared_ptr<ResourceTileData>> resourceTileList;
  std::shared_ptr<TileDataBase> MarchingArmyTile;
  std::shared_ptr<TileDataBase> StationaryArmyTile;
  std::vector<std::shared_ptr<RandomTileData>> npcTileList;
  std::optional<ReferencesByNameThenName> MapTileMenuButtons;
  std::optional<ReferencesByNameThenName> MapButtonConditionsByEntityThenButton;
};

}  // namespace vyk::quillon::data
