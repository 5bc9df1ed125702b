#pragma once
// The slot zone table ("SlotZoneData.bytes"): the zones of the player base
// that the player unlocks, each with what unlocking it requires, the ids of
// the slots it contains, its premium cost, how long the unlocking takes (in
// seconds) and the text id of its name.
//
// Fresh state: nothing is created. Every array, the slot id list and the
// requirement stay absent until their field arrives, so a zone without
// slots reads back with no list and a zone without a requirement with none.
// The arrays (`zones` and the three of `UnlockRequirement`) pass over absent
// elements when written. `SlotIdList` is a list: each id is written, 0
// included, and the reader takes it packed as well.

#include <cstdint>
#include <optional>
#include <vector>

#include "records/RecordTypes.h"
#include "records/Requirement.h"

namespace vyk::quillon::data {

struct UnlockRequirement {
  std::optional<std::vector<std::optional<requirement::Building>>> Buildings;
  std::optional<std::vector<std::optional<requirement::Technology>>> Technologies;
  std::optional<std::vector<std::optional<requirement::Resource>>> Resources;
};

struct SlotZoneData {
  int32_t Id = 0;
  std::optional<UnlockRequirement> Requirement;
  std::optional<std::vector<int32_t>> SlotIdList;
  int32_t PremiumCost = 0;
  int32_t UnlockDurationSeconds = 0;
  Text NameTextID;
};

struct SlotZoneGameDataStorage {
  std::optional<std::vector<std::optional<SlotZoneData>>> zones;
};

}  // namespace vyk::quillon::data
