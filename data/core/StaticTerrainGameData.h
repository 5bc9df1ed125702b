#pragma once
// StaticTerrainGameData: the static terrain of the world map ("StaticTerrainData.bytes", the
// StaticTerrain table of IGameData): larger pieces with a rotation and scale that cover a set of
// map cells (among them the places where relic cities stand), spread over a 256 by 256 bucket
// grid by the cells they cover.
//
// Guarantees:
//   - Create decodes the file and builds the grid: buckets of MapSize / 256 cells; a piece goes
//     to the bucket of each cell it covers (clamped into the grid), once per bucket. A map size
//     of 0 or below leaves the grid absent; a positive size below 256 fails Create
//     (MapDataGridError naming the size); a file that does not decode fails with
//     GameDataLoadError.
//   - GetUniqueTerrainId gives a piece the storage index (from 0) of the first piece standing
//     at exactly the same position (the three floats compared; 0 also for a position never
//     recorded, and for a position with a NaN, which equals nothing).
//   - GetTemplateName answers null and GetDisplayPackageGroupReference "__NOT_FOUND_" for a kind
//     without metadata.
//
// Built on a loader pool thread; read only on the main thread.

#include <cstdint>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Point2D.h"
#include "core/SerializableVector3.h"
#include "records/StaticTerrainDataStorage.h"
#include "data/core/DataGrid.h"

namespace vyk::quillon {

class StaticTerrainDataGrid final : public DataGrid<const data::StaticTerrainData*> {
 public:
  using DataGrid::DataGrid;

  void AddToGrid(const std::vector<const data::StaticTerrainData*>& pPieces) override;
  // Records the number for the piece's exact position unless that position has one.
  void AddToUniqueIdMap(const data::StaticTerrainData& pPiece, int32_t pNumber);
  int32_t GetUniqueTerrainId(const data::StaticTerrainData& pPiece) const;

 private:
  struct PositionHash {
    std::size_t operator()(const library::SerializableVector3& pPosition) const;
  };
  std::unordered_map<library::SerializableVector3, int32_t, PositionHash> uniqueIdDictionary;
};

class StaticTerrainGameData final {
 public:
  static constexpr const char* FILE_NAME = "StaticTerrainData.bytes";
  static constexpr std::string_view NOT_FOUND = "__NOT_FOUND_";

  explicit StaticTerrainGameData(data::StaticTerrainDataStorage pStorage);
  // The grid points into the storage: the table stays where it was built.
  StaticTerrainGameData(const StaticTerrainGameData&) = delete;
  StaticTerrainGameData& operator=(const StaticTerrainGameData&) = delete;

  static std::shared_ptr<const StaticTerrainGameData> Create(const std::string& pBinaryData);

  library::Point2D MapSize() const { return dataStorage.MapSize; }
  // Null when the map size gives no grid.
  StaticTerrainDataGrid* GetDataGrid() const { return grid.get(); }
  const std::vector<data::StaticTerrainData>& TerrainData() const;
  std::optional<std::string> GetTemplateName(int32_t pTerrainId) const;
  std::string GetDisplayPackageGroupReference(int32_t pTerrainId) const;
  const data::StaticTerrainMetaData* GetStaticTerrainMetaData(int32_t pTerrainId) const;

  const data::StaticTerrainDataStorage& Storage() const { return dataStorage; }
  size_t RowCount() const { return TerrainData().size(); }

 private:
  void CreateGrid();

  data::StaticTerrainDataStorage dataStorage;
  std::unique_ptr<StaticTerrainDataGrid> grid;
};

}  // namespace vyk::quillon
