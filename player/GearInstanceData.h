#pragma once
// GearInstanceData: one gear piece the player holds, as the hero screens and the gear service
// take it from the player document. An owner id of 0 means unassigned.

#include <cstdint>

namespace vyk::quillon {

struct GearInstanceData {
  int64_t UniqueId = 0;
  int32_t GearId = 0;
  int64_t Experience = 0;
  int32_t OwnerId = 0;
  int32_t Level = 0;

  bool operator==(const GearInstanceData&) const = default;
};

}  // namespace vyk::quillon
