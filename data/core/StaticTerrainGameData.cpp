/*
 * Holds the static terrain pieces and builds a grid over them, so that pieces can be found by the
 * area they overlap. While the grid is filled, each piece also gets a number, kept under its
 * position. Metadata is looked up separately by terrain id.
 */
#include "data/core/StaticTerrainGameData.h"

#include <bit>

#include "data/core/MapDataGrid.h"
#include "data/core/TableFile.h"

namespace vyk::quillon {

std::size_t StaticTerrainDataGrid::PositionHash::operator()(const library::SerializableVector3& pPosition) const {
  // Equal floats hash alike: -0 and 0 are one value.
  auto bits = [](float pValue) -> std::size_t { return pValue == 0.0F ? 0U : std::bit_cast<uint32_t>(pValue); };
  // Multiplying between the components makes their order count, so swapping x and z normally
  // changes the hash.
  std::size_t hash = bits(pPosition.x);
  hash = hash * 31U + bits(pPosition.y);
  return hash * 31U + bits(pPosition.z);
}

// The first piece at a position keeps its number; emplace ignores later ones there.
void StaticTerrainDataGrid::AddToUniqueIdMap(const data::StaticTerrainData& pPiece, int32_t pNumber) {
  uniqueIdDictionary.emplace(pPiece.Position, pNumber);
}

// The match is by position, not by address, so a copy of a piece gives the same number.
int32_t StaticTerrainDataGrid::GetUniqueTerrainId(const data::StaticTerrainData& pPiece) const {
  auto found = uniqueIdDictionary.find(pPiece.Position);
  return found == uniqueIdDictionary.end() ? 0 : found->second;
}

void StaticTerrainDataGrid::AddToGrid(const std::vector<const data::StaticTerrainData*>& pPieces) {
  int32_t number = 0;
  for (const data::StaticTerrainData* piece : pPieces) {
    if (piece == nullptr) continue;
    // Null pieces use up no number, but a piece at a repeated position does: positions P, P, Q
    // store 0 for P and 2 for Q.
    AddToUniqueIdMap(*piece, number++);
    if (!piece->OverlappedTiles) continue;
    for (const auto& cell : *piece->OverlappedTiles) {
      // Dividing by the cell size turns a tile into a grid cell. This runs once per tile, so a
      // piece is handed over again for each tile in the same cell.
      const library::Point2D bucket = GetClampedCellPoint(cell.x / CellSize.x, cell.y / CellSize.y);
      AddElementToGrid(piece, bucket.x, bucket.y);
    }
  }
}

StaticTerrainGameData::StaticTerrainGameData(data::StaticTerrainDataStorage pStorage) : dataStorage(std::move(pStorage)) {
  // Must follow the move into dataStorage, because the grid is built from the pieces held there.
  CreateGrid();
}

std::shared_ptr<const StaticTerrainGameData> StaticTerrainGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const StaticTerrainGameData>(DecodeTableFile<data::StaticTerrainDataStorage>(pBinaryData));
}

const std::vector<data::StaticTerrainData>& StaticTerrainGameData::TerrainData() const { return OrEmpty(dataStorage.TerrainData); }

void StaticTerrainGameData::CreateGrid() { grid = BuildMapGrid<StaticTerrainDataGrid>(MapSize(), TerrainData(), FILE_NAME); }

const data::StaticTerrainMetaData* StaticTerrainGameData::GetStaticTerrainMetaData(int32_t pTerrainId) const {
  return FindMapMetaData(dataStorage.terrainMetaData, pTerrainId);
}

std::optional<std::string> StaticTerrainGameData::GetTemplateName(int32_t pTerrainId) const {
  const auto* meta = GetStaticTerrainMetaData(pTerrainId);
  return meta ? meta->TemplateName : std::nullopt;
}

// An unknown id gives NOT_FOUND, while known metadata without a reference gives empty text.
std::string StaticTerrainGameData::GetDisplayPackageGroupReference(int32_t pTerrainId) const {
  const auto* meta = GetStaticTerrainMetaData(pTerrainId);
  if (meta == nullptr) return std::string(NOT_FOUND);
  return meta->DisplayPackageGroupReference.value_or("");
}

}  // namespace vyk::quillon
