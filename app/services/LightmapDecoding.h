#pragma once
// LightmapDecoding: the hook through which the game flows set the shaders' lightmap decoding
// vector when the game first enters the player base (the kickoff, right before the player-base
// context is pushed, and the first step after the intro battle). The lighting code lives above
// the flows; the installer installs its setter. Without one, Apply does nothing.
//
// Main thread only.

#include <functional>
#include <utility>

namespace vyk::quillon {

class LightmapDecoding {
 public:
  using Setter = std::function<void()>;
  static void Install(Setter pSetter) { Held() = std::move(pSetter); }
  static void Apply() {
    if (const Setter& setter = Held()) setter();
  }

 private:
  static Setter& Held() {
    static Setter setter;
    return setter;
  }
};

}  // namespace vyk::quillon
