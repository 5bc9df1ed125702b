#pragma once
// SlotZoneGameData: the zones of the player base ("SlotZoneData.bytes", the SlotZone table of
// IGameData): groups of slots that start locked under rubble and are unlocked by meeting a
// requirement and waiting, or at once for a premium cost.
//
// Guarantees:
//   - Create decodes the file and indexes the zones by id and by each slot they list; a zone id
//     that repeats, or a slot listed twice (by two zones or by one), fails Create
//     (SlotDataError naming the id); a file that does not decode fails with GameDataLoadError.
//     A list element stored without a record is skipped.
//   - The look-ups answer null for an id the table lacks.
//
// Built on a loader pool thread; read only on the main thread; nothing changes after Create.

#include <cstdint>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "records/SlotZoneGameDataStorage.h"
#include "data/core/SlotGameData.h"

namespace vyk::quillon {

class SlotZoneGameData final {
 public:
  explicit SlotZoneGameData(data::SlotZoneGameDataStorage pStorage);

  static std::shared_ptr<const SlotZoneGameData> Create(const std::string& pBinaryData);

  const data::SlotZoneData* GetZoneData(int32_t pZoneId) const;
  const data::SlotZoneData* GetZoneDataForSlotId(int32_t pSlotId) const;
  bool IsZoneBuilding(int32_t pSlotId) const { return GetZoneDataForSlotId(pSlotId) != nullptr; }

  const data::SlotZoneGameDataStorage& Storage() const { return storage; }
  size_t RowCount() const { return zonesById.size(); }

 private:
  void BuildLookups();

  data::SlotZoneGameDataStorage storage;
  std::unordered_map<int32_t, const data::SlotZoneData*> zonesById;
  std::unordered_map<int32_t, const data::SlotZoneData*> zonesBySlotId;
};

}  // namespace vyk::quillon
