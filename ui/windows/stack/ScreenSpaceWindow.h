#pragma once
// ScreenSpaceWindow<T> and WorldSpaceWindow<T>: the window bases that take their place in the
// drawing order without cameras of their own. The stack's window order (one number per canvas or
// transform, from the start order on, never above the stack's maximum) becomes
//   - ScreenSpaceWindow<T>: the sorting orders of the window's UI canvases;
//   - WorldSpaceWindow<T>: small depth offsets (order x WINDOW_OFFSET on local z, x and y kept) of
//     the window's transforms, for windows that float in the 3D scene over what they describe.
// Each returns the next order number.
//
// The canvases and transforms are the window's own: when none are listed, the window takes every
// canvas among its children (inactive ones included), and the world-space window its own
// transform, at the first use. A copy of a window (an instance of its template) lists none of the
// original's and finds its own.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/Transform.h"
#include "ui/windows/stack/WindowUI.h"

namespace vyk::quillon {

struct WindowDrawingOrder {
  static int32_t SetCanvasOrder(engine::GameObject* pWindow, std::vector<engine::Ref<engine::Canvas>>& pCanvases,
                                int32_t pStartOrder, int32_t pOrderMax);
  static int32_t SetDepthOrder(engine::GameObject* pWindow, std::vector<engine::Ref<engine::Transform>>& pTransforms,
                               int32_t pStartOrder, int32_t pOrderMax, float pOffset);
};

template <class T>
class ScreenSpaceWindow : public WindowUI<T> {
 public:
  int32_t StackSetWindowOrder(int32_t pStartOrder, int32_t /*pWindowIndex*/, int32_t pOrderMax) override {
    return WindowDrawingOrder::SetCanvasOrder(this->gameObject(), UICanvases, pStartOrder, pOrderMax);
  }
  std::vector<engine::Ref<engine::Canvas>> UICanvases;

 protected:
  ScreenSpaceWindow() = default;
  ScreenSpaceWindow(const ScreenSpaceWindow& pOther) : WindowUI<T>(pOther) {}
};

template <class T>
class WorldSpaceWindow : public WindowUI<T> {
 public:
  static constexpr float WINDOW_OFFSET = 0.01f;
  int32_t StackSetWindowOrder(int32_t pStartOrder, int32_t /*pWindowIndex*/, int32_t pOrderMax) override {
    return WindowDrawingOrder::SetDepthOrder(this->gameObject(), UITransforms, pStartOrder, pOrderMax, WINDOW_OFFSET);
  }
  std::vector<engine::Ref<engine::Transform>> UITransforms;

 protected:
  WorldSpaceWindow() = default;
  WorldSpaceWindow(const WorldSpaceWindow& pOther) : WindowUI<T>(pOther) {}
};

}  // namespace vyk::quillon
