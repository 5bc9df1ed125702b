#pragma once
// MarchIntent: what a march sets out to do (a 32-bit value in the server's records).

#include <cstdint>

namespace vyk::quillon {

enum class MarchIntent : int32_t {
  Standard = 0,
  Explore = 1,
  Attack = 2,
  Gather = 3,
  Rally = 4,
  Reinforcement = 5,
  Intel = 6,
  Scout = 7,
  Supply = 8,
  AttackRelicCity = 9,
  ReinforceRelicCity = 10,
};

}  // namespace vyk::quillon
