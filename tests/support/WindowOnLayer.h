#pragma once
// The first window of one type on a layer of a window stack, bottom first: how tests find a window
// the client opened, the way the stack holds it.

#include <string>

#include "ui/windows/stack/WindowUIStack.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::testing_support {

template <class T>
T* FirstWindowOn(const quillon::WindowUIStack* pStack, const std::string& pLayer) {
  if (pStack == nullptr) return nullptr;
  const quillon::LayerData* layer =
      quillon::WindowUIStackHelper::FindLayer(pLayer, pStack->GetStackLayerIndexMap(), pStack->GetStackLayers());
  if (layer == nullptr) return nullptr;
  for (const auto& window : layer->windows) {
    if (auto* typed = dynamic_cast<T*>(window.Get())) return typed;
  }
  return nullptr;
}

}  // namespace vyk::testing_support
