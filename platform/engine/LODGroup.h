#pragma once
// LODGroup: the level-of-detail switcher of a model: lodCount levels, 0 the most detailed.
// Headless, no camera distance picks a level: the current level is the one forced with ForceLOD
// (clamped to the levels there are), 0 after ForceLOD(-1) (back to automatic) and at creation.
//
// Main thread only.

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::engine {

class LODGroup final : public Cloneable<LODGroup> {
 public:
  int lodCount = 1;

  void ForceLOD(int pIndex) { forced_ = pIndex < 0 ? -1 : pIndex; }
  int currentLOD() const { return forced_ < 0 ? 0 : std::min(forced_, std::max(lodCount - 1, 0)); }

 private:
  int forced_ = -1;
};

}  // namespace vyk::engine
