/*
 * Hands out consecutive order numbers to a window's canvases or transforms and returns the number
 * the next window can start from. A list, once filled, is kept, so canvases added to the window
 * later are not picked up.
 */
#include "ui/windows/stack/ScreenSpaceWindow.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace vyk::quillon {

int32_t WindowDrawingOrder::SetCanvasOrder(engine::GameObject* pWindow, std::vector<engine::Ref<engine::Canvas>>& pCanvases,
                                           int32_t pStartOrder, int32_t pOrderMax) {
  if (pCanvases.empty() && pWindow != nullptr) {
    for (engine::Canvas* canvas : pWindow->GetComponentsInChildren<engine::Canvas>(true)) pCanvases.emplace_back(canvas);
  }
  int32_t order = pStartOrder;
  for (const auto& reference : pCanvases) {
    // Numbers past the maximum collapse onto it: five canvases from 98 with a maximum of 100 get
    // 98, 99, 100, 100, 100, and 101 is returned.
    order = std::min(order, pOrderMax);
    if (engine::Canvas* canvas = reference.Get()) canvas->SetSortingOrder(order);
    ++order;
  }
  return order;
}

int32_t WindowDrawingOrder::SetDepthOrder(engine::GameObject* pWindow, std::vector<engine::Ref<engine::Transform>>& pTransforms,
                                          int32_t pStartOrder, int32_t pOrderMax, float pOffset) {
  if (pTransforms.empty() && pWindow != nullptr) pTransforms.emplace_back(pWindow->transform());
  int32_t order = pStartOrder;
  for (const auto& reference : pTransforms) {
    order = std::min(order, pOrderMax);
    if (engine::Transform* transform = reference.Get()) {
      engine::Vector3 position = transform->localPosition();
      // Set from the order, not added to the old z, so repeated calls do not drift: order 7 at
      // offset 0.01 gives 0.07.
      position.z = static_cast<float>(order) * pOffset;
      transform->SetLocalPosition(position);
    }
    ++order;
  }
  return order;
}

}  // namespace vyk::quillon
