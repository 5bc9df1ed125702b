/*
 * Fills the inherited map tile storage from three tables and serializes that same object as
 * protobuf or JSON. Populate first sorts the tile rows into lists and single markers by their
 * group, then builds two nested maps: menu buttons by entity and state, and button conditions by
 * entity and button. Both maps are filled through one helper that creates missing levels on
 * demand. Failures are thrown at once, so a Populate that throws can leave the storage partly
 * filled.
 */
#include "tools/import/importers/MapTilesJSONData.h"

#include "codec/tables/TableCodec.h"
#include "tools/import/importers/ConditionJSONData.h"
#include "tools/import/importers/MapResourceJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

using namespace quillon::data;

namespace {

// The list under entity, then key, made on first use.
std::optional<std::vector<std::string>>& EntryOf(ReferencesByNameThenName& pMap, const std::string& pEntity,
                                                  const std::string& pKey) {
  // The returned optional may still hold no value: a caller must assign a list, as the menu
  // buttons do, or emplace one before appending, as the conditions do.
  auto& inner = pMap[pEntity];
  if (!inner) inner.emplace();
  return (*inner)[pKey];
}

// Sets the three fields the tile types share. The caller fills in what T adds, such as the
// resource type or the count.
template <class T>
std::shared_ptr<T> Tile(int32_t pLevel, const std::string& pTemplateName, const std::string& pNameTextId) {
  auto tile = std::make_shared<T>();
  tile->Level = pLevel;
  tile->TemplateName = pTemplateName;
  tile->NameTextID = pNameTextId;
  return tile;
}

}  // namespace

// Tiles are appended to the lists while the two button maps are assigned whole, so a second call
// on the same object would add the tiles again.
void MapTilesJSONData::Populate(CSVDataBag& pDataBag) {
  const CSVData& tiles = pDataBag.MapTiles();
  for (int32_t row = 1; row < tiles.height(); ++row) {
    // These cells are read before the group is looked at, so an unreadable level stops the import
    // even on a row that adds no tile.
    const int32_t level = tiles.GetCellAsInt("level", row);
    const auto group = tiles.GetCellAsEnum<TileGroup>("type", row);
    const int32_t randomization = tiles.IsCellEmpty("randomization", row) ? 1 : tiles.GetCellAsInt("randomization", row);
    const std::string templateName = tiles.GetCell("templateName", row);
    const std::string nameTextId = tiles.GetCell("nametextId", row);
    GenerateTileData(tiles, pDataBag, group, level, randomization, templateName, nameTextId, row);
  }
  MapTileMenuButtons = GetStatefulMenuButtons(pDataBag);
  MapButtonConditionsByEntityThenButton = GenerateButtonConditions(pDataBag);
}

// Stores one row according to its group. The meaning of "subType" depends on the group: a resource
// name for Resource, an ArmyType for Army, and not read at all for Base and Raider.
void MapTilesJSONData::GenerateTileData(const CSVData& pTiles, CSVDataBag& pDataBag, TileGroup pGroup, int32_t pLevel,
                                        int32_t pRandomization, const std::string& pTemplateName,
                                        const std::string& pNameTextId, int32_t pRow) {
  switch (pGroup) {
    case TileGroup::Base:
      baseTileList.push_back(Tile<TileDataBase>(pLevel, pTemplateName, pNameTextId));
      return;
    case TileGroup::Resource: {
      auto tile = Tile<ResourceTileData>(pLevel, pTemplateName, pNameTextId);
      tile->TileResourceType = MapResourceJSONData::ResourceTypeOfCell(pDataBag, pTiles, "subType", pRow);
      resourceTileList.push_back(std::move(tile));
      return;
    }
    case TileGroup::Army:
      switch (pTiles.GetCellAsEnum<ArmyType>("subType", pRow)) {
        case ArmyType::PvE: {
          auto tile = Tile<RandomTileData>(pLevel, pTemplateName, pNameTextId);
          // The randomization value is used only here; with an empty cell the count is 1.
          tile->Count = pRandomization;
          npcTileList.push_back(std::move(tile));
          return;
        }
        case ArmyType::Stationary:
          // Each marker is a single slot, not a list, and gets level 0 whatever the row's level
          // cell says.
          StationaryArmyTile = Tile<TileDataBase>(0, pTemplateName, pNameTextId);
          return;
        case ArmyType::Marching:
          MarchingArmyTile = Tile<TileDataBase>(0, pTemplateName, pNameTextId);
          return;
      }
      return;
    case TileGroup::Raider:
      return;
  }
}

ReferencesByNameThenName MapTilesJSONData::GetStatefulMenuButtons(CSVDataBag& pDataBag) {
  const CSVData& table = pDataBag.MapEntityMenuButtons();
  ReferencesByNameThenName buttons;
  for (int32_t row = 1; row < table.height(); ++row) {
    // Only the entity reference decides whether a row counts. The state is not checked and serves
    // as the inner key as it stands.
    if (table.IsCellEmpty("MapEntityReference", row)) continue;
    EntryOf(buttons, table.GetCell("MapEntityReference", row), table.GetCell("MapEntityState", row)) =
        table.GetColumnPairListKeys("ButtonReference", row);
  }
  return buttons;
}

// Conditions of the same entity and button are gathered in row order, unlike menu buttons, where a
// later row replaces the earlier one.
ReferencesByNameThenName MapTilesJSONData::GenerateButtonConditions(CSVDataBag& pDataBag) {
  const CSVData& table = pDataBag.MapButtonConditions();
  const CSVData& conditions = pDataBag.Conditions();
  ReferencesByNameThenName result;
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty("EntityReference", row)) continue;
    const std::string entity = table.GetCell("EntityReference", row);
    const std::string button = table.GetCell("ButtonReference", row);
    const std::string condition = table.GetCell("Condition", row);
    auto& list = EntryOf(result, entity, button);
    if (!list) list.emplace();
    // An empty condition is accepted and still appended. Rows with "" and then "C" for one button
    // give the list ["", "C"], so a button without a condition keeps an entry.
    if (!condition.empty() && !conditions.CellExistsUnderHeader(ConditionJSONData::COLUMN_REFERENCE, condition, false)) {
      throw table.Fault("Condition", row,
                        "MapEntity MenuButtons Conditions [" + entity + "] [" + button +
                            "] Error. Invalid <b>Condition</b> data: [" + condition + "] does not exist",
                        CellExpectation::ConditionReference);
    }
    list->push_back(condition);
  }
  return result;
}

std::string MapTilesJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

std::string MapTilesJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import
