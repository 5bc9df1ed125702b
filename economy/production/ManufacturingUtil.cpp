/*
 * Converts between building slot numbers and queue ids, and uses the formed id to look a
 * building's queue up in the shared data.
 */
#include "economy/production/ManufacturingUtil.h"

#include <charconv>

#include "economy/production/ManufacturingSharedData.h"

namespace vyk::quillon::manufacturing {

std::string ManufacturingUtil::GetIdForBuildingAtSlot(int32_t pSlotId) {
  return std::string(BUILDING_PREFIX) + std::to_string(pSlotId);
}

// "building_slot_12" leaves "12" and gives 12. Since unreadable ids give 0, a caller cannot tell
// them from slot 0 by the result alone.
int32_t ManufacturingUtil::GetSlotIdFromManufacturingID(std::string_view pId) {
  std::string rest;
  rest.reserve(pId.size());
  for (size_t at = 0; at < pId.size();) {
    // Near the end substr returns a shorter view, which cannot equal the prefix, so the remaining
    // characters are simply copied.
    if (pId.substr(at, BUILDING_PREFIX.size()) == BUILDING_PREFIX) {
      at += BUILDING_PREFIX.size();
    } else {
      rest.push_back(pId[at++]);
    }
  }
  // Leading and trailing white space and a leading '+' read as the number's own decoration.
  const auto first = rest.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return 0;
  const auto last = rest.find_last_not_of(" \t\r\n");
  std::string_view digits(rest.data() + first, last - first + 1);
  // from_chars accepts a minus sign but not a plus, so the plus has to go first.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Parsing must reach the end of the text: "12a" stops at the letter and gives 0.
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return 0;
  return value;
}

bool ManufacturingUtil::IsBuildingManufacturingId(std::string_view pId) { return pId.starts_with(BUILDING_PREFIX); }

std::shared_ptr<IManufacturingData> ManufacturingUtil::GetManufacturingForBuildingAtSlot(
    int32_t pSlotId, const ManufacturingSharedData& pData) {
  return pData.GetManufacturing(GetIdForBuildingAtSlot(pSlotId));
}

}  // namespace vyk::quillon::manufacturing
