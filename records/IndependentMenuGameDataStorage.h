#pragma once
// The independent menus ("IndependentMenuData.bytes"): the button references
// of each menu at each of its locations, in display order. A fresh storage
// has no map (absent), so a file without menus decodes to an absent map.

#include <optional>
#include <string>
#include <vector>

#include "records/RecordTypes.h"

namespace vyk::quillon::data {

// Menu (or map entity) -> location (or state, or button) -> references.
using ReferencesByNameThenName =
    Map<std::string, std::optional<Map<std::string, std::optional<std::vector<std::string>>>>>;

struct IndependentMenuGameDataStorage {
  std::optional<ReferencesByNameThenName> ButtonReferencesByMenuThenByLocation;
};

}  // namespace vyk::quillon::data
