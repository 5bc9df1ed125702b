#pragma once
// RelicCityGameData: the relic cities ("RelicCity.bytes", the RelicCity table of IGameData): per
// kind its reference, calendar, safe period, generation tree and attack condition, the boosts
// and gift settings by name, and, once the map step has run, the placements of the cities on
// the map ("RelicCityMap.bytes").
//
// Guarantees:
//   - The definitions come with Create; the placements come with AppendMapData (replacing any
//     earlier ones) or as a new table from WithMapData, which shares the definitions. Until
//     then every placement look-up answers null, false or an empty list.
//   - Look-ups answer null or an empty list for what the table lacks; GetCityByGdRef of a
//     reference uses the strict reference id (an empty reference throws ZeroHashError).
//   - GetCityByID of an id beyond the 32-bit range finds nothing.
//   - Create and AppendMapData throw GameDataLoadError with the codec's reason when the file
//     does not decode, and then change nothing.
//
// Built on a loader pool thread; read only on the main thread.

#include <cstdint>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Point2D.h"
#include "records/BoostableNumber.h"
#include "records/RelicCityGameDataStorage.h"
#include "records/RelicCityMapDataStorage.h"

namespace vyk::quillon {

class RelicCityGameData final {
 public:
  static constexpr const char* MAP_PROTOBUF_FILE_NAME = "RelicCityMap.bytes";

  explicit RelicCityGameData(std::shared_ptr<const data::RelicCityGameDataStorage> pStorage,
                             std::shared_ptr<const data::RelicCityMapDataStorage> pMapData = nullptr)
      : storage(std::move(pStorage)), mapDataStorage(std::move(pMapData)) {}

  static std::shared_ptr<const RelicCityGameData> Create(const std::string& pBinaryData);

  void AppendMapData(const std::string& pBinaryData);
  // A new table with these placements and this table's definitions.
  std::shared_ptr<const RelicCityGameData> WithMapData(std::shared_ptr<const data::RelicCityMapDataStorage> pMapData) const;

  const data::RelicCityData* GetCityByGdRef(int32_t pId) const;
  const data::RelicCityData* GetCityByGdRef(std::string_view pReference) const;
  std::vector<data::Boost> GetBoostsByName(std::string_view pName) const;
  const data::RelicCityGiftData* GetGiftsByName(std::string_view pName) const;
  const data::RelicCityMapData* GetCityMapData(library::Point2D pCell) const;
  bool HasCityMapData(library::Point2D pCell) const { return GetCityMapData(pCell) != nullptr; }
  const data::RelicCityMapData* GetCityMapData(int32_t pPlacementId) const;
  std::vector<data::RelicCityMapData> GetAllCities() const;
  const data::RelicCityMapData* GetCityByID(int64_t pId) const;
  bool IsCalendarPartOfRelicCities(std::string_view pCalendar) const;

  const data::RelicCityGameDataStorage& Storage() const { return *storage; }
  const std::shared_ptr<const data::RelicCityMapDataStorage>& MapData() const { return mapDataStorage; }
  // The definitions (the placements come later, with the map step).
  size_t RowCount() const { return storage->relicCityById.size(); }

 private:
  std::shared_ptr<const data::RelicCityGameDataStorage> storage;
  std::shared_ptr<const data::RelicCityMapDataStorage> mapDataStorage;
};

}  // namespace vyk::quillon
