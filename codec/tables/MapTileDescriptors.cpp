// Field tables of the map tile table ("MapTileData.bytes") and of the tile family.
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// Describes the map tile storage and a small class family of tiles to the shared codec. The base
// and each subtype have a field table for their own members only. The subtype list gives each
// derived type a field number, and FamilyOf hands that list to the codec.
constexpr FieldDescriptor kTileDataBase[] = {
    VYK_CODEC_FIELD(TileDataBase, Level, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(TileDataBase, TemplateName, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(TileDataBase, NameTextID, 3, LengthDelimited, Required, Single),
};
constexpr FieldDescriptor kResourceTileData[] = {
    VYK_CODEC_FIELD(ResourceTileData, TileResourceType, 1, Varint, Optional, Single),
};
constexpr FieldDescriptor kRandomTileData[] = {
    VYK_CODEC_FIELD(RandomTileData, Count, 1, Varint, Optional, Single),
};
// Subtype members travel in a nested message under these numbers, so field 1 of a subtype does not
// clash with Level, field 1 of the base. A RandomTileData with Count 3 holds C2 0C 02 08 03: the
// tag of field 200 (200 * 8 + 2 = 1602), length 2, then Count.
constexpr Subtype<TileDataBase> kTileSubtypes[] = {
    MakeSubtype<TileDataBase, ResourceTileData>(100, "ResourceTileData"),
    MakeSubtype<TileDataBase, RandomTileData>(200, "RandomTileData"),
};

constexpr FieldDescriptor kMapTileGameDataStorage[] = {
    VYK_CODEC_FIELD(MapTileGameDataStorage, baseTileList, 1, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(MapTileGameDataStorage, resourceTileList, 2, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(MapTileGameDataStorage, MarchingArmyTile, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MapTileGameDataStorage, StationaryArmyTile, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MapTileGameDataStorage, npcTileList, 5, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(MapTileGameDataStorage, MapTileMenuButtons, 6, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(MapTileGameDataStorage, MapButtonConditionsByEntityThenButton, 7, LengthDelimited,
                    Required, Map),
};

}  // namespace

VYK_TABLE_DESCRIPTOR(TileDataBase, kTileDataBase, "TileDataBase")
VYK_TABLE_DESCRIPTOR(ResourceTileData, kResourceTileData, "ResourceTileData")
VYK_TABLE_DESCRIPTOR(RandomTileData, kRandomTileData, "RandomTileData")
VYK_TABLE_DESCRIPTOR(MapTileGameDataStorage, kMapTileGameDataStorage, "MapTileGameDataStorage")

template <>
const Family<TileDataBase>& FamilyOf<TileDataBase>() {
  // Static storage keeps the family alive after the call, so callers may hold on to the reference.
  static constexpr Family<TileDataBase> family{"TileDataBase", kTileSubtypes, false};
  return family;
}

}  // namespace vyk::codec
