#pragma once
// ProductionWindowScenes: the scenes of the production and boost windows, registered with the
// engine's scene manager under their window scene names ("BonusDetailsUI", "ConstructionCarouselUI",
// "ItemsCarouselUI", "SpeedUpsCarouselUI", "ResearchUI"), so that the window stacks' asset
// provider loads them as it loads any window scene. Each scene's first root carries the window.
//
// Main thread only.

namespace vyk::quillon::manufacturing {

struct ProductionWindowScenes {
  // Registers (again) every scene; a later registration of a name replaces the earlier one.
  static void Register();
};

}  // namespace vyk::quillon::manufacturing
