#pragma once
// StaticMissionSaveData: the static missions the player completed and, per
// mission still being fought, the remaining health of its enemy party, kept
// in the blob store under "StaticMissionBlob" as the Base64 text of the
// record's bytes.
//
// Each list of `healthByMission` holds one fraction per enemy mercenary, in
// the party's order: remaining troops over maximum troop capacity, 0 for a
// mercenary with none left. Its floats travel one fixed32 field each inside
// the entry (also read packed); an entry without values reads back with no
// list. A mission id given twice fails the decode. A fresh record holds an
// empty list and an empty map; the map keeps its entries' order.

#include <cstdint>
#include <optional>
#include <vector>

#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct StaticMissionSaveData {
  std::vector<int32_t> completed;
  Map<int32_t, std::optional<std::vector<float>>> healthByMission;

  friend bool operator==(const StaticMissionSaveData&, const StaticMissionSaveData&) = default;
};

}  // namespace vyk::quillon::data
