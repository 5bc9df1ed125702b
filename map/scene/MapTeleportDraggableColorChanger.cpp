/*
 * Fades a tile's tint along a single number, the interpolation factor, which Update moves and
 * ColorAt turns into a colour. SetAvailability chooses the direction through the sign of
 * changeSpeed and enables the component; Update disables it once an end is reached.
 */
#include "map/scene/MapTeleportDraggableColorChanger.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

namespace {
constexpr float UNAVAILABLE_FACTOR = 0.0F;
constexpr float AVAILABLE_FACTOR = 2.0F;
}  // namespace

void MapTeleportDraggableColorChanger::Awake() {
  // An instance of a template still names the template's tile: it takes the tile of its own
  // hierarchy instead.
  if (!groundTileRenderer || !groundTileRenderer->transform()->IsChildOf(transform())) {
    groundTileRenderer = GetComponentInChildren<engine::Renderer>(true);
  }
  // The tile's own material: tinting it leaves every other user of the shared one alone.
  if (engine::Renderer* tile = groundTileRenderer.Get()) tile->material();
}

void MapTeleportDraggableColorChanger::SetAvailability(bool pIsAreaAvailable, bool pImmediate) {
  // The magnitude is the speed and the sign the direction; going through fabs keeps a repeated
  // call with the same value from flipping it.
  changeSpeed = pIsAreaAvailable ? std::fabs(changeSpeed) : -std::fabs(changeSpeed);
  if (pImmediate) {
    interpolationFactor = changeSpeed > 0.0F ? AVAILABLE_FACTOR : UNAVAILABLE_FACTOR;
    WriteColor();
  }
  SetEnabled(true);
}

engine::Color MapTeleportDraggableColorChanger::ColorAt(float pFactor) const {
  if (pFactor < 1.0F) return engine::Color::Lerp(unavailableColor, transitionColor, pFactor);
  // At factor 1 this gives exactly transitionColor, so the two halves meet; 1.5 gives the midpoint
  // between transitionColor and availableColor.
  return engine::Color::Lerp(transitionColor, availableColor, pFactor - 1.0F);
}

void MapTeleportDraggableColorChanger::Update() {
  const engine::Engine* current = engine::Engine::Current();
  const float frameTime = current != nullptr ? current->time().deltaTime() : 0.0F;
  // With speed 4 and a frame of 0.1 s the step is 0.4: from 1.8 the sum is 2.2, held at 2.
  interpolationFactor = std::clamp(interpolationFactor + changeSpeed * frameTime, UNAVAILABLE_FACTOR, AVAILABLE_FACTOR);
  WriteColor();
  // Exact comparison works here because clamp returns the bound itself.
  if (interpolationFactor == UNAVAILABLE_FACTOR || interpolationFactor == AVAILABLE_FACTOR) SetEnabled(false);
}

void MapTeleportDraggableColorChanger::WriteColor() {
  if (engine::Renderer* tile = groundTileRenderer.Get()) {
    tile->material()->SetColor(TINT_COLOR_PROPERTY, ColorAt(interpolationFactor));
  }
}

}  // namespace vyk::quillon::map
