#pragma once
// The codex table ("Codex.bytes"): the codex entries by category id, each an
// id (also the key of its display package) and the condition set that
// unlocks it. A category's entries keep their file order, the order the codex
// shows them in.
//
// Fresh state: the storage holds an empty map; a category read without
// entries holds an absent list.

#include <cstdint>
#include <optional>
#include <vector>

#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct CodexEntryData {
  int32_t Id = 0;
  Text Condition;
};

struct CodexGameDataStorage {
  Map<int32_t, std::optional<std::vector<CodexEntryData>>> codexEntriesByCategory;
};

}  // namespace vyk::quillon::data
