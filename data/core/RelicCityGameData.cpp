/*
 * Answers look-ups over two shared, read-only storages: the city definitions, which are there from
 * the start, and the map placements, which may still be null. Each storage has a relicCityById,
 * but the keys differ: a reference hash in the definitions, a placement id in the map data.
 * Entries in these tables can be present without a record, and the look-ups treat such an entry as
 * a miss. Returned pointers lead into the storages and live only as long as those do.
 */
#include "data/core/RelicCityGameData.h"

#include "records/CSVToJSONUtil.h"
#include "data/core/TableFile.h"

namespace vyk::quillon {

std::shared_ptr<const RelicCityGameData> RelicCityGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const RelicCityGameData>(
      std::make_shared<const data::RelicCityGameDataStorage>(DecodeTableFile<data::RelicCityGameDataStorage>(pBinaryData)));
}

// The file is decoded in full before the member is assigned, so a throw leaves the earlier
// placements in place. Replacing them can free the old storage, and with it every record that
// GetCityMapData or GetCityByID handed out. Create returns a pointer to const, so its holders go
// through WithMapData instead.
void RelicCityGameData::AppendMapData(const std::string& pBinaryData) {
  mapDataStorage =
      std::make_shared<const data::RelicCityMapDataStorage>(DecodeTableFile<data::RelicCityMapDataStorage>(pBinaryData));
}

std::shared_ptr<const RelicCityGameData> RelicCityGameData::WithMapData(
    std::shared_ptr<const data::RelicCityMapDataStorage> pMapData) const {
  return std::make_shared<const RelicCityGameData>(storage, std::move(pMapData));
}

const data::RelicCityData* RelicCityGameData::GetCityByGdRef(int32_t pId) const {
  auto found = storage->relicCityById.find(pId);
  return found == storage->relicCityById.end() || !found->second ? nullptr : &*found->second;
}

const data::RelicCityData* RelicCityGameData::GetCityByGdRef(std::string_view pReference) const {
  return GetCityByGdRef(CSVToJSONUtil::GetStringHash(pReference));
}

// A name may be in both tables, and then the lists are joined, player boosts first: two player
// boosts and one alliance boost give three entries.
std::vector<data::Boost> RelicCityGameData::GetBoostsByName(std::string_view pName) const {
  std::vector<data::Boost> boosts;
  for (const auto* byName : {&storage->playerBoostsByName, &storage->allianceBoostsByName}) {
    auto found = byName->find(pName);
    if (found != byName->end() && found->second) boosts.insert(boosts.end(), found->second->begin(), found->second->end());
  }
  return boosts;
}

const data::RelicCityGiftData* RelicCityGameData::GetGiftsByName(std::string_view pName) const {
  auto found = storage->giftsByName.find(pName);
  return found == storage->giftsByName.end() || !found->second ? nullptr : &*found->second;
}

// Works in two steps, from the cell to a placement id and from that id to the record, so a cell
// whose id has no record also answers null.
const data::RelicCityMapData* RelicCityGameData::GetCityMapData(library::Point2D pCell) const {
  if (!mapDataStorage) return nullptr;
  auto placement = mapDataStorage->mapCoordToRelicCityId.find(data::RelicCityMapDataStorage::CellKey(pCell.x, pCell.y));
  if (placement == mapDataStorage->mapCoordToRelicCityId.end()) return nullptr;
  return GetCityMapData(placement->second);
}

const data::RelicCityMapData* RelicCityGameData::GetCityMapData(int32_t pPlacementId) const {
  if (!mapDataStorage) return nullptr;
  auto found = mapDataStorage->relicCityById.find(pPlacementId);
  return found == mapDataStorage->relicCityById.end() || !found->second ? nullptr : &*found->second;
}

// The records are copied, so the list stays valid after the placements are replaced.
std::vector<data::RelicCityMapData> RelicCityGameData::GetAllCities() const {
  std::vector<data::RelicCityMapData> cities;
  if (!mapDataStorage) return cities;
  for (const auto& entry : mapDataStorage->relicCityById) {
    if (entry.second) cities.push_back(*entry.second);
  }
  return cities;
}

// Compares the RelicCityId field rather than the map key, hence the scan over all placements. pId
// is not narrowed, so 4294967297 does not match a city with id 1.
const data::RelicCityMapData* RelicCityGameData::GetCityByID(int64_t pId) const {
  if (!mapDataStorage) return nullptr;
  for (const auto& entry : mapDataStorage->relicCityById) {
    if (entry.second && entry.second->RelicCityId == pId) return &*entry.second;
  }
  return nullptr;
}

// A city without a calendar matches nothing, not even an empty pCalendar.
bool RelicCityGameData::IsCalendarPartOfRelicCities(std::string_view pCalendar) const {
  for (const auto& entry : storage->relicCityById) {
    if (entry.second && entry.second->Calendar && *entry.second->Calendar == pCalendar) return true;
  }
  return false;
}

}  // namespace vyk::quillon
