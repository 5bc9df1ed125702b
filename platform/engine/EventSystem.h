#pragma once
// GraphicRaycaster and EventSystem: how a tap on the screen finds what it touches.
//
// A GraphicRaycaster on a UI object makes the images below it (down to the next raycaster)
// hit-testable while it is enabled. EventSystem::RaycastAll lists the images under a screen
// point, topmost first; Tap delivers a tap to the topmost one.
//
// What holds:
// - A raycast target is an Image with raycastTarget set, enabled, on an object active in the
//   hierarchy, whose rectangle contains the point, below an enabled raycaster. The rectangle is
//   met where the player sees it (RectTransformUtility::RectangleContainsScreenPointOnCanvas with
//   the image's canvas): an overlay's at the point itself, a world-space canvas's where its camera's
//   ray through the point meets the rectangle's plane (not behind the camera), a screen-space
//   camera canvas's through its camera. Its colour does not matter: a fully transparent image
//   is hit (and so blocks what lies below it).
// - Order: the higher sortingOrder of the target's nearest Canvas first; within one order,
//   the later drawn first (drawing follows the loaded scenes in load order, each depth first
//   in sibling order, a parent before its children).
// - Tap: the topmost target takes the tap; the first pointer-click handler (a Button or any
//   other IPointerClickHandler) on it or up its parent chain gets a left-button pointer click at
//   the point (a plain button does nothing when it is disabled or not interactable; a derived
//   button handles the click its own way). A target without a click handler above it swallows
//   the tap. Nothing lies below a target for a tap.
// - One object at a time is selected (per engine); selecting another replaces it.
//
// Main thread only.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::engine {

class Image;
class Button;

class GraphicRaycaster final : public Cloneable<GraphicRaycaster> {};

class EventSystem {
 public:
  EventSystem() = delete;

  // The raycast targets under the screen point, topmost first.
  static std::vector<Image*> RaycastAll(Vector2 pScreenPoint);
  // The topmost target's object (nullptr when nothing is hit); clicks the first click handler on
  // it or above it and reports it in pPressed when it is a pressable Button (nullptr otherwise).
  static GameObject* Tap(Vector2 pScreenPoint, Button** pPressed = nullptr);

  // The selected object (the one keys and submits go to); none once it is destroyed.
  static GameObject* currentSelectedGameObject();
  static void SetSelectedGameObject(GameObject* pObject);
};

}  // namespace vyk::engine
