#pragma once
// UnbuiltScenes: the scenes the game asks for that this client does not build yet, in one list.
// Declare tells the engine about them, so that a load of one fails quietly and is counted (the
// run's summary names them in one line) instead of being logged as a fault; a scene asked for
// that is neither built nor in this list stays an error.
//
// A scene built later registers its builder under its name, which wins over the declaration; its
// name is then taken out of this list (the installer's test says when one is left behind).
//
// Main thread only, with a running engine.

#include <array>
#include <string_view>

namespace vyk::quillon {

class UnbuiltScenes {
 public:
  static constexpr std::array<std::string_view, 1> NAMES{
      "default_map_graphics",  // the map's graphics scene
  };

  static void Declare();
};

}  // namespace vyk::quillon
