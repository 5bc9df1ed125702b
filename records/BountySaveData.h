#pragma once
// BountySaveData: the saved level (`l`) and random seed (`s`) of one
// generated mission. It has no parameterless constructor on purpose: a saved
// mission always knows its level and seed, so its reader can only fill an
// instance it is given and fails where it would have to make one.

#include <cstdint>

namespace vyk::quillon::data {

struct BountySaveData {
  BountySaveData(int32_t level, int32_t seed) : l(level), s(seed) {}

  int32_t l;
  int32_t s;
};

}  // namespace vyk::quillon::data
