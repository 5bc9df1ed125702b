#pragma once
// DecorationGameData: the decorations of the world map ("DecorationData.bytes", the Decoration
// table of IGameData): small props at a position, spread over a 256 by 256 bucket grid so the
// map scene fetches the props of the area in view.
//
// Guarantees:
//   - Create decodes the file and builds the grid: buckets of MapSize / 256 cells; a decoration
//     goes to the bucket of (truncated Position.x, truncated Position.z), clamped into the grid.
//     A map size of 0 or below leaves the grid absent; a positive size below 256 fails Create
//     (MapDataGridError naming the size); a file that does not decode fails with
//     GameDataLoadError.
//   - FindElementByPosition answers the first decoration in file order standing on the cell;
//     null for a cell off the map or with none.
//   - The metadata look-ups answer null for a kind without metadata.
//
// Built on a loader pool thread; read only on the main thread. The grid's area query uses one
// scratch set, so it is main thread only, like every read of the tables.

#include <cstdint>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Point2D.h"
#include "records/DecorationDataStorage.h"
#include "data/core/DataGrid.h"

namespace vyk::quillon {

class DecorationDataGrid final : public DataGrid<const data::DecorationData*> {
 public:
  using DataGrid::DataGrid;

  void AddToGrid(const std::vector<const data::DecorationData*>& pDecorations) override;
  const data::DecorationData* FindElementByPosition(library::Point2D pCell) const;
  // The bucket a decoration goes to.
  library::Point2D BucketOf(const data::DecorationData& pDecoration) const;
};

class DecorationGameData final {
 public:
  static constexpr const char* FILE_NAME = "DecorationData.bytes";

  explicit DecorationGameData(data::DecorationDataStorage pStorage);
  // The grid points into the storage: the table stays where it was built.
  DecorationGameData(const DecorationGameData&) = delete;
  DecorationGameData& operator=(const DecorationGameData&) = delete;

  static std::shared_ptr<const DecorationGameData> Create(const std::string& pBinaryData);

  library::Point2D MapSize() const { return dataStorage.MapSize; }
  // Null when the map size gives no grid.
  DecorationDataGrid* GetDataGrid() const { return grid.get(); }
  const std::vector<data::DecorationData>& Decorations() const;
  std::optional<std::string> GetTemplateName(int32_t pDecorationId) const;
  const data::DecorationMetaData* GetStaticTerrainMetaData(int32_t pDecorationId) const;

  const data::DecorationDataStorage& Storage() const { return dataStorage; }
  size_t RowCount() const { return Decorations().size(); }

 private:
  void CreateGrid();

  data::DecorationDataStorage dataStorage;
  std::unique_ptr<DecorationDataGrid> grid;
};

}  // namespace vyk::quillon
