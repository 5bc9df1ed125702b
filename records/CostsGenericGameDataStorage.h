#pragma once
// The generic cost table ("CostsGeneric.bytes"): for every named action that
// costs something outside the other tables ("MarchReturn",
// "AllianceNameChange", ...) the obtainables it costs. A name the map lacks
// has no cost list; a name read without elements holds an absent list.
//
// Fresh state: an empty map.

#include <optional>
#include <string>
#include <vector>

#include "records/Obtainable.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct CostsGenericGameDataStorage {
  Map<std::string, std::optional<std::vector<Obtainable>>> costsByName;
};

}  // namespace vyk::quillon::data
