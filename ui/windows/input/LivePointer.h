#pragma once
// LivePointer: the pointer data of one touch kept up to date while the touch lasts, for the drag
// code that follows a finger across frames. Refresh moves the data's position (and its movement)
// to where its finger is now: the touch of the data's pointer id, else the mouse while its left
// button is held; nothing when neither is down. AnyDown: a touch is on the screen or the left
// mouse button is held.
//
// Main thread only.

#include <memory>

#include "platform/engine/Input.h"
#include "platform/engine/PointerEvents.h"

namespace vyk::quillon {

struct LivePointer {
  using Data = std::shared_ptr<engine::PointerEventData>;

  static void Refresh(engine::PointerEventData& pData) {
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
      const engine::Touch touch = engine::Input::GetTouch(i);
      if (touch.fingerId == pData.pointerId) {
        Move(pData, touch.position);
        return;
      }
    }
    if (engine::Input::GetMouseButton(0)) {
      const engine::Vector3 mouse = engine::Input::mousePosition();
      Move(pData, {mouse.x, mouse.y});
    }
  }

  static bool AnyDown() { return engine::Input::touchCount() > 0 || engine::Input::GetMouseButton(0); }

 private:
  static void Move(engine::PointerEventData& pData, engine::Vector2 pTo) {
    pData.delta = pTo - pData.position;
    pData.position = pTo;
  }
};

}  // namespace vyk::quillon
