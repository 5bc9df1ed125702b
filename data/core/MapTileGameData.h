#pragma once
// MapTileGameData: how the world map shows each kind of map entity ("MapTileData.bytes", the
// MapTiles table of IGameData): the object template and name text of player bases, resource
// fields, neutral army camps and armies by the entity's level, and the menu buttons of each
// entity in each state with the conditions that gate them.
//
// Guarantees:
//   - The level look-ups walk their range in order and answer the last entry whose Level is
//     not above the requested level; null when the range is empty or its first entry is
//     already above it. The range of a resource type runs from its first entry to its last in
//     the list (entries of other types between them are walked too). An absent list element
//     reads as a fresh entry (level 0, no texts), never dereferenced.
//   - The army tiles answer a fresh entry when the file has none.
//   - GetMenuButtons answers a new empty list, GetButtonConditions the one shared empty list,
//     for an entity, state or button the table lacks.
//   - GetVariantNumber never divides by 0 or overflows: a Count of 0 or below gives variant 1,
//     and the magnitude of every randomisation number (INT32_MIN included) is taken in 64 bits.
//   - Create throws GameDataLoadError with the codec's reason when the file does not decode.
//
// Built on a loader pool thread; read only on the main thread; nothing changes after Create.

#include <cstdint>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/MapTileGameDataStorage.h"

namespace vyk::quillon {

class MapTileGameData final {
 public:
  static constexpr const char* FILE_NAME = "MapTileData.bytes";

  explicit MapTileGameData(data::MapTileGameDataStorage pStorage) : storage(std::move(pStorage)) {}

  static std::shared_ptr<const MapTileGameData> Create(const std::string& pBinaryData);

  std::shared_ptr<const data::TileDataBase> GetBaseTileData(int32_t pLevel) const;
  std::shared_ptr<const data::ResourceTileData> GetResourceTileData(int32_t pResourceType, int32_t pLevel) const;
  std::shared_ptr<const data::RandomTileData> GetArmyCampTileData(int32_t pLevel) const;
  std::shared_ptr<const data::TileDataBase> GetMarchingArmyData() const;
  std::shared_ptr<const data::TileDataBase> GetStationaryArmyData() const;
  std::vector<std::string> GetMenuButtons(std::string_view pMapEntityReference, std::string_view pState) const;
  const std::vector<std::string>& GetButtonConditions(std::string_view pMapEntityReference,
                                                      std::string_view pButtonReference) const;

  // The template variant (from 1) of a camp for an entity's randomisation number:
  // |number| mod Count, plus 1.
  static int32_t GetVariantNumber(const data::RandomTileData& pTile, int32_t pRandomisation);
  // The camp's TemplateName with its {0} filled by that variant.
  static std::string GetVariantTemplateName(const data::RandomTileData& pTile, int32_t pRandomisation);

  const data::MapTileGameDataStorage& Storage() const { return storage; }
  // The tiles of the three lists.
  size_t RowCount() const {
    return storage.baseTileList.size() + storage.resourceTileList.size() + storage.npcTileList.size();
  }

 private:
  data::MapTileGameDataStorage storage;
  std::vector<std::string> noConditions;
};

}  // namespace vyk::quillon
