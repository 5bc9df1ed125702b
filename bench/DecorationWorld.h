#pragma once
// The decoration table the map benchmarks share: pCount decorations placed uniformly at random
// (drawn from pRandom, which goes on from there) over a square map of pMapSide cells, with seven
// decoration ids in turn.

#include <cstdint>

#include "core/VykRandom.h"
#include "data/core/DecorationGameData.h"

namespace bench {

inline vyk::quillon::data::DecorationDataStorage RandomDecorations(int32_t pMapSide, int32_t pCount,
                                                                    vyk::library::VykRandom& random) {
  vyk::quillon::data::DecorationDataStorage storage;
  storage.MapSize = {pMapSide, pMapSide};
  storage.DecorationData.emplace();
  storage.DecorationData->reserve(static_cast<size_t>(pCount));
  for (int32_t i = 0; i < pCount; ++i) {
    vyk::quillon::data::DecorationData decoration;
    decoration.Position = {random.Range(0.0F, static_cast<float>(pMapSide)), 0.0F,
                           random.Range(0.0F, static_cast<float>(pMapSide))};
    decoration.DecorationId = i % 7;
    storage.DecorationData->push_back(decoration);
  }
  return storage;
}

}  // namespace bench
