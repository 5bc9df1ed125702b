#pragma once
// SimObtainableSet: what a simulation hands out or takes: counted obtainables by type and
// subtype (the stackables), and entities with a level and experience (the instances). Plain
// records; the marchless simulation fills them and the shared scripts read them as tables.

#include <cstdint>
#include <map>
#include <vector>

namespace vyk::quillon {

// One entity of a simulated inventory: its kind, id, level and experience.
struct SimObtainableInstance {
  int32_t type = 0;
  int32_t subType = 0;
  int32_t level = 0;
  int64_t xp = 0;
  friend bool operator==(const SimObtainableInstance&, const SimObtainableInstance&) = default;
};

struct SimObtainableSet {
  std::map<int32_t, std::map<int32_t, int64_t>> stackables;
  std::vector<SimObtainableInstance> instances;
};

}  // namespace vyk::quillon
