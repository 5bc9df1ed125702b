/*
 * Owns the decoded zones and builds two indexes over them, one by zone id and one from each listed
 * slot to its zone. Both point into storage, which must therefore stay unchanged once BuildLookups
 * has run.
 */
#include "data/core/SlotZoneGameData.h"

#include "data/core/TableFile.h"

namespace vyk::quillon {

SlotZoneGameData::SlotZoneGameData(data::SlotZoneGameDataStorage pStorage) : storage(std::move(pStorage)) {
  BuildLookups();
}

std::shared_ptr<const SlotZoneGameData> SlotZoneGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const SlotZoneGameData>(DecodeTableFile<data::SlotZoneGameDataStorage>(pBinaryData));
}

void SlotZoneGameData::BuildLookups() {
  if (!storage.zones) return;
  for (const auto& zone : *storage.zones) {
    if (!zone) continue;
    if (!zonesById.emplace(zone->Id, &*zone).second) {
      throw SlotDataError("SlotZoneData.bytes: the zone id " + std::to_string(zone->Id) + " is used twice");
    }
    // A zone without a slot list is still found by its id; no slot leads to it.
    if (!zone->SlotIdList) continue;
    for (const int32_t slot : *zone->SlotIdList) {
      // The map spans all zones: if zones 1 and 2 both list slot 7, the error names slot 7 and
      // zone 2, the later one.
      if (!zonesBySlotId.emplace(slot, &*zone).second) {
        throw SlotDataError("SlotZoneData.bytes: the slot " + std::to_string(slot) + " is listed twice (zone " +
                            std::to_string(zone->Id) + ")");
      }
    }
  }
}

const data::SlotZoneData* SlotZoneGameData::GetZoneData(int32_t pZoneId) const {
  auto found = zonesById.find(pZoneId);
  return found == zonesById.end() ? nullptr : found->second;
}

const data::SlotZoneData* SlotZoneGameData::GetZoneDataForSlotId(int32_t pSlotId) const {
  auto found = zonesBySlotId.find(pSlotId);
  return found == zonesBySlotId.end() ? nullptr : found->second;
}

}  // namespace vyk::quillon
