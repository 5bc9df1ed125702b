/*
 * Places decorations in coarse buckets of the map grid and answers exact-cell look-ups by scanning
 * a single bucket. Building and searching share TruncatedCell, so both agree on which cell a
 * fractional position belongs to. The grid holds pointers into the stored rows, so the storage
 * must be filled before the grid is built and must not change afterwards.
 */
#include "data/core/DecorationGameData.h"

#include <functional>

#include "core/SaturatingCast.h"
#include "data/core/MapDataGrid.h"
#include "data/core/TableFile.h"

namespace vyk::quillon {

namespace {

library::Point2D TruncatedCell(const data::DecorationData& pDecoration) {
  return {library::SaturatingCast<int32_t>(pDecoration.Position.x),
          library::SaturatingCast<int32_t>(pDecoration.Position.z)};
}

}  // namespace

library::Point2D DecorationDataGrid::BucketOf(const data::DecorationData& pDecoration) const {
  const library::Point2D cell = TruncatedCell(pDecoration);
  // With buckets of 4 cells, a position of 10.7 truncates to cell 10 and lands in bucket 2.
  return GetClampedCellPoint(cell.x / CellSize.x, cell.y / CellSize.y);
}

void DecorationDataGrid::AddToGrid(const std::vector<const data::DecorationData*>& pDecorations) {
  for (const data::DecorationData* decoration : pDecorations) {
    if (decoration == nullptr) continue;
    const library::Point2D bucket = BucketOf(*decoration);
    AddElementToGrid(decoration, bucket.x, bucket.y);
  }
}

const data::DecorationData* DecorationDataGrid::FindElementByPosition(library::Point2D pCell) const {
  // Integer division rounds toward zero, so without this test cell -1 could be looked up in bucket
  // 0.
  if (pCell.x < 0 || pCell.y < 0) return nullptr;
  const auto* bucket = GetCell(pCell.x / CellSize.x, pCell.y / CellSize.y);
  if (bucket == nullptr) return nullptr;
  // The rows point into the table's one list, so the lowest address is the first in file order.
  const data::DecorationData* first = nullptr;
  // A bucket can cover several cells, so each candidate's own cell is compared again.
  for (const data::DecorationData* decoration : *bucket) {
    if (TruncatedCell(*decoration) != pCell) continue;
    // std::less guarantees a total order over pointers, which the plain operator does not promise
    // in general.
    if (first == nullptr || std::less<>()(decoration, first)) first = decoration;
  }
  return first;
}

DecorationGameData::DecorationGameData(data::DecorationDataStorage pStorage) : dataStorage(std::move(pStorage)) {
  CreateGrid();
}

std::shared_ptr<const DecorationGameData> DecorationGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const DecorationGameData>(DecodeTableFile<data::DecorationDataStorage>(pBinaryData));
}

const std::vector<data::DecorationData>& DecorationGameData::Decorations() const { return OrEmpty(dataStorage.DecorationData); }

void DecorationGameData::CreateGrid() { grid = BuildMapGrid<DecorationDataGrid>(MapSize(), Decorations(), FILE_NAME); }

const data::DecorationMetaData* DecorationGameData::GetStaticTerrainMetaData(int32_t pDecorationId) const {
  return FindMapMetaData(dataStorage.decorationMetaData, pDecorationId);
}

std::optional<std::string> DecorationGameData::GetTemplateName(int32_t pDecorationId) const {
  const auto* meta = GetStaticTerrainMetaData(pDecorationId);
  return meta ? meta->TemplateName : std::nullopt;
}

}  // namespace vyk::quillon
