#pragma once
// UnusedAssetSweep: the hook through which the default game flow forces a sweep of the unused
// assets once the player base is entered. The asset layer's throttled sweep lives above the
// flows; the installer installs it. Without one, Force runs the engine's own sweep.
//
// Main thread only.

#include <functional>
#include <utility>

#include "platform/engine/Resources.h"

namespace vyk::quillon {

class UnusedAssetSweep {
 public:
  using Sweep = std::function<void()>;
  static void Install(Sweep pSweep) { Held() = std::move(pSweep); }
  static void Force() {
    if (const Sweep& sweep = Held()) {
      sweep();
    } else {
      engine::Resources::UnloadUnusedAssets();
    }
  }

 private:
  static Sweep& Held() {
    static Sweep sweep;
    return sweep;
  }
};

}  // namespace vyk::quillon
