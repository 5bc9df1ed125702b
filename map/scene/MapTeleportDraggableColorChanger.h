#pragma once
// MapTeleportDraggableColorChanger: tints the teleport marker's ground tile by whether the marker
// may be placed where it stands: green when available, red when not, fading through the
// transition colour between the two.
//
// What holds:
//   - The tint runs on a factor from 0 (unavailable) to 2 (available), changeSpeed factor units
//     per second of frame time toward the asked end; below 1 the colour lies between
//     unavailableColor and transitionColor, from 1 up between transitionColor and availableColor.
//     With the defaults a full change passes through clear and takes 0.5 s; a turn half-way fades
//     back from where it is.
//   - An immediate change jumps to the asked end and writes its colour at once.
//   - The colour goes to the tile's own material copy ("_TintColor"), made when the component
//     wakes, so other objects sharing the material keep theirs. Per-frame work stops at either
//     end and starts again with the next SetAvailability.
//   - A tile renderer outside the component's own hierarchy (an instance of a template naming the
//     template's tile) is replaced at wake-up by the first renderer of that hierarchy.
//   - Without a tile renderer the factor still runs; nothing is tinted.
//
// Main thread only.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class Renderer;
}

namespace vyk::quillon::map {

class MapTeleportDraggableColorChanger final : public engine::Cloneable<MapTeleportDraggableColorChanger> {
 public:
  static constexpr const char* TINT_COLOR_PROPERTY = "_TintColor";

  void SetAvailability(bool pIsAreaAvailable, bool pImmediate);
  float InterpolationFactor() const { return interpolationFactor; }
  // The colour of a factor in [0, 2].
  engine::Color ColorAt(float pFactor) const;

  // Template settings.
  engine::Color unavailableColor{1.0F, 0.0F, 0.0F, 1.0F};
  engine::Color transitionColor{0.0F, 0.0F, 0.0F, 0.0F};
  engine::Color availableColor{0.0F, 1.0F, 0.0F, 1.0F};
  engine::Ref<engine::Renderer> groundTileRenderer;
  float changeSpeed = 4.0F;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void WriteColor();

  float interpolationFactor = 0.0F;
};

}  // namespace vyk::quillon::map
