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
  if (pCell.x < 0 || pCell.y < 0) return nullptr;
  const auto* bucket = GetCell(pCell.x / CellSize.x, pCell.y / CellSize.y);
  if (bucket == nullptr) return nullptr;
  // The rows point into the table's one list, so the lowest address is the first in file order.
  const data::DecorationData* first = nullptr;
  for (const data::DecorationData* decoration : *bucket) {
    if (TruncatedCell(*decoration) != pCell) continue;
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

const std::vector<data::DecorationData>& DecorationGameData::Decorations() const {
  static const std::vector<data::DecorationData> none;
  return dataStorage.DecorationData ? *dataStorage.DecorationData : none;
}

void DecorationGameData::CreateGrid() {
  const auto bucket = MapGridBucketSize(MapSize(), FILE_NAME);
  if (!bucket) return;
  auto built = std::make_unique<DecorationDataGrid>(*bucket, DecorationDataGrid::DEFAULT_GRID_SIZE);
  std::vector<const data::DecorationData*> rows;
  rows.reserve(Decorations().size());
  for (const auto& decoration : Decorations()) rows.push_back(&decoration);
  built->AddToGrid(rows);
  grid = std::move(built);
}

const data::DecorationMetaData* DecorationGameData::GetStaticTerrainMetaData(int32_t pDecorationId) const {
  if (!dataStorage.decorationMetaData) return nullptr;
  auto found = dataStorage.decorationMetaData->find(pDecorationId);
  if (found == dataStorage.decorationMetaData->end() || !found->second) return nullptr;
  return &*found->second;
}

std::optional<std::string> DecorationGameData::GetTemplateName(int32_t pDecorationId) const {
  const auto* meta = GetStaticTerrainMetaData(pDecorationId);
  return meta ? meta->TemplateName : std::nullopt;
}

}  // namespace vyk::quillon
