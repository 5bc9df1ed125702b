#pragma once
// MapTilesJSONData: the import of the map tile table "MapTileData.bytes" (and its JSON view
// "MapTileData.json"): the scene template and name text of every kind of world map entity
// (bases by level, resource fields by resource and level, the marching and stationary army
// markers, the neutral army tiles by level with a count), the menu buttons of each map entity
// per state, and the conditions of those buttons.
//
//   MapTiles.tsv                  type (TileGroup), subType (an ArmyType for "Army" rows, a
//                                 resource of ResourceIDs.tsv for "Resource" rows), level,
//                                 randomization (empty: 1), templateName, nametextId
//   MapEntityMenuButtons.tsv      MapEntityReference, MapEntityState, ButtonReference1, 2, ...
//                                 (every numbered column, empty cells as empty texts)
//   MenuButtonConditions.tsv      EntityReference, ButtonReference, Condition (Conditions.tsv)
//
// Every row of MapTiles.tsv is a tile (an empty type fails); of two "Marching" or "Stationary"
// rows the later is kept; "Raider" rows add nothing. A later menu row of the same entity and
// state replaces the earlier buttons.
//
// Failures stop at once: a type or army sub-type that is no member, an unknown resource or
// button condition, an unreadable cell, a missing header.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/EnumNames.h"
#include "records/MapTileGameDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class CSVData;

class MapTilesJSONData : public quillon::data::MapTileGameDataStorage,
                         public IProtobufGameDataProvider,
                         public IJSONDataProvider {
 public:
  static constexpr std::string_view MAPTILES_INFO_SOURCE = "MapTiles.tsv";
  static constexpr std::string_view MAPTILES_MENU_BUTTONS = "MapEntityMenuButtons.tsv";
  static constexpr std::string_view MAPTILES_MENU_BUTTONS_CONDITIONS = "MenuButtonConditions.tsv";
  static constexpr std::string_view MAPTILES_OUTPUT = "MapTileData.json";
  static constexpr std::string_view MAPTILES_PROTO = "MapTileData.bytes";

  enum class TileGroup : int32_t { Base = 0, Resource = 1, Army = 2, Raider = 3 };
  enum class ArmyType : int32_t { Marching = 0, Stationary = 1, PvE = 2 };

  MapTilesJSONData() = default;
  explicit MapTilesJSONData(CSVDataBag& pDataBag) { Populate(pDataBag); }

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(MAPTILES_INFO_SOURCE), std::string(MAPTILES_MENU_BUTTONS),
            std::string(MAPTILES_MENU_BUTTONS_CONDITIONS)};
  }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(MAPTILES_PROTO); }
  const quillon::data::MapTileGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(MAPTILES_OUTPUT); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

  static quillon::data::ReferencesByNameThenName GetStatefulMenuButtons(CSVDataBag& pDataBag);
  static quillon::data::ReferencesByNameThenName GenerateButtonConditions(CSVDataBag& pDataBag);

 private:
  void GenerateTileData(const CSVData& pTiles, CSVDataBag& pDataBag, TileGroup pGroup, int32_t pLevel,
                        int32_t pRandomization, const std::string& pTemplateName, const std::string& pNameTextId,
                        int32_t pRow);
};

}  // namespace vyk::import

template <>
struct vyk::quillon::EnumNames<vyk::import::MapTilesJSONData::TileGroup> {
  static constexpr std::string_view kFullName = "VYK.Quillon.Data.MapTilesJSONData+TileGroup";
  static constexpr std::array<EnumMember, 4> kMembers{{{"Base", 0}, {"Resource", 1}, {"Army", 2}, {"Raider", 3}}};
};

template <>
struct vyk::quillon::EnumNames<vyk::import::MapTilesJSONData::ArmyType> {
  static constexpr std::string_view kFullName = "VYK.Quillon.Data.MapTilesJSONData+ArmyType";
  static constexpr std::array<EnumMember, 3> kMembers{{{"Marching", 0}, {"Stationary", 1}, {"PvE", 2}}};
};
