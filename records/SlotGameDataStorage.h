#pragma once
// The slot table ("SlotsData.bytes"): the places of the player base that
// buildings stand on, each with its id, its slot type and the condition set
// that makes it usable.
//
// Fresh state: nothing is created. A storage read from an empty file has no
// array at all (not an empty one), and a slot read without a condition has
// none. `slots` is an array: an absent element is passed over when the table
// is written, so the array read back is that much shorter. The reader tests
// no value: an id listed twice gives two elements.

#include <cstdint>
#include <optional>
#include <vector>

#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct SlotData {
  int32_t Id = 0;
  int32_t Type = 0;  // the slot type that decides which buildings may stand here
  Text Condition;
};

struct SlotGameDataStorage {
  std::optional<std::vector<std::optional<SlotData>>> slots;
};

}  // namespace vyk::quillon::data
