/*
 * Answers questions about a stack's layers and makes small changes to them, keeping no state:
 * callers pass in the layer list and the name-to-index map. Named lookups go through FindLayer, so
 * the map must match the list's positions, which InitLayer sets up. The list runs from the lowest
 * layer to the highest and each layer's windows from bottom to top, so searches for a top walk
 * both backwards. Window references can be empty, so several results may hold null.
 */
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {

namespace {
// Null has two causes: the layer holds no windows, or its last reference no longer leads to one.
IWindowUI* TopOf(const LayerData& pLayer) { return pLayer.windows.empty() ? nullptr : pLayer.windows.back().Get(); }
}  // namespace

void WindowUIStackHelper::AssignOrder(int32_t pOrderMin, int32_t pOrderMax, StackLayers& pLayers) {
  int32_t order = pOrderMin;
  int32_t index = 0;
  for (LayerData& layer : pLayers) {
    for (const WindowRef& window : layer.windows) {
      // Each window takes the running order and answers where the next one starts. If the first
      // gets 0 and answers 10, the second starts at 10 with index 1, even when it lies in the next
      // layer. A missing window uses up an index but no order.
      if (IWindowUI* live = window.Get()) order = live->StackSetWindowOrder(order, index, pOrderMax);
      ++index;
    }
  }
}

const LayerData* WindowUIStackHelper::FindLayer(const std::string& pLayer, const StackLayerIndexMap& pMap,
                                                const StackLayers& pLayers) {
  const auto found = pMap.find(pLayer);
  // The range test keeps an index that does not fit the given list from reading outside it; such a
  // layer counts as unknown.
  if (found == pMap.end() || found->second < 0 || static_cast<size_t>(found->second) >= pLayers.size()) return nullptr;
  return &pLayers[static_cast<size_t>(found->second)];
}

LayerData* WindowUIStackHelper::FindLayer(const std::string& pLayer, const StackLayerIndexMap& pMap, StackLayers& pLayers) {
  // The static_cast selects the const overload, which avoids calling this one again. Casting const
  // away is allowed because the caller's list is not const.
  return const_cast<LayerData*>(FindLayer(pLayer, pMap, static_cast<const StackLayers&>(pLayers)));
}

// Means the top of its own layer. Windows in higher layers do not matter here, and the window's
// active state is not asked.
bool WindowUIStackHelper::IsShown(const IWindowUI* pWindow, const StackLayerIndexMap& pMap, const StackLayers& pLayers) {
  if (pWindow == nullptr || !pWindow->WindowData()) return false;
  const LayerData* layer = FindLayer(pWindow->WindowData()->WindowStackLayer(), pMap, pLayers);
  return layer != nullptr && TopOf(*layer) == pWindow;
}

bool WindowUIStackHelper::IsOnTop(const IWindowUI* pWindow, const StackLayerIndexMap& pMap, const StackLayers& pLayers) {
  if (pWindow == nullptr || !pWindow->WindowData()) return false;
  const std::string layerName = pWindow->WindowData()->WindowStackLayer();
  // Walks down from the highest layer until it meets the window's own. Empty layers above are
  // passed over; one that holds windows settles the answer as false.
  for (auto layer = pLayers.rbegin(); layer != pLayers.rend(); ++layer) {
    if (layer->layerName == layerName) return IsShown(pWindow, pMap, pLayers);
    if (!layer->windows.empty()) return false;
  }
  return false;
}

bool WindowUIStackHelper::IsCommandQueueIdle(const std::string& pLayer, const StackLayerIndexMap& pMap,
                                             const StackLayers& pLayers) {
  const LayerData* layer = FindLayer(pLayer, pMap, pLayers);
  // An unknown layer counts as idle, as it has no commands to wait for.
  return layer == nullptr || layer->commands.empty();
}

bool WindowUIStackHelper::LayerExists(const std::string& pLayer, const StackLayerIndexMap& pMap) {
  return pMap.find(pLayer) != pMap.end();
}

IWindowUI* WindowUIStackHelper::GetTop(const std::string& pLayer, const StackLayerIndexMap& pMap,
                                       const StackLayers& pLayers) {
  if (pLayer.empty()) return nullptr;
  const LayerData* layer = FindLayer(pLayer, pMap, pLayers);
  return layer != nullptr ? TopOf(*layer) : nullptr;
}

IWindowUI* WindowUIStackHelper::GetTop(const std::vector<std::string>* pIncludedLayers, const StackLayers& pLayers) {
  if (pIncludedLayers == nullptr) return nullptr;
  for (auto layer = pLayers.rbegin(); layer != pLayers.rend(); ++layer) {
    if (layer->windows.empty()) continue;
    if (std::find(pIncludedLayers->begin(), pIncludedLayers->end(), layer->layerName) == pIncludedLayers->end()) continue;
    // The first included layer with windows decides, even if its top reference is empty and gives
    // null; lower layers are not tried.
    return TopOf(*layer);
  }
  return nullptr;
}

IWindowUI* WindowUIStackHelper::GetTop(const StackLayers& pLayers) {
  for (auto layer = pLayers.rbegin(); layer != pLayers.rend(); ++layer) {
    if (!layer->windows.empty()) return TopOf(*layer);
  }
  return nullptr;
}

int32_t WindowUIStackHelper::GetWindowCount(const std::string& pLayer, const StackLayerIndexMap* pMap,
                                            const StackLayers& pLayers) {
  // An empty name asks for the total over all layers and needs no map. Layers with 2, 0 and 3
  // windows give 5. The count is of references, including those whose window is gone.
  if (pLayer.empty()) {
    size_t count = 0;
    for (const LayerData& layer : pLayers) count += layer.windows.size();
    return static_cast<int32_t>(count);
  }
  if (pMap == nullptr) return 0;
  const LayerData* layer = FindLayer(pLayer, *pMap, pLayers);
  return layer != nullptr ? static_cast<int32_t>(layer->windows.size()) : 0;
}

void WindowUIStackHelper::GetShownList(std::vector<IWindowUI*>& pResult, const StackLayers& pLayers) {
  pResult.clear();
  for (const LayerData& layer : pLayers) {
    // At most one entry per layer, lowest layer first; empty layers add none.
    if (!layer.windows.empty()) pResult.push_back(TopOf(layer));
  }
}

IWindowUI* WindowUIStackHelper::FindWindow(const std::string& pWindowName, const StackLayers& pLayers,
                                           const WindowDataFilter& pFilter) {
  // Goes from the highest layer down and from the top window down, so the topmost match wins.
  // Windows without data are skipped, as the name and the filter are both checked against the
  // data.
  for (auto layer = pLayers.rbegin(); layer != pLayers.rend(); ++layer) {
    for (auto window = layer->windows.rbegin(); window != layer->windows.rend(); ++window) {
      IWindowUI* live = window->Get();
      if (live == nullptr) continue;
      const auto data = live->WindowData();
      if (!data || data->WindowSceneName() != pWindowName) continue;
      if (pFilter && !pFilter(*data)) continue;
      return live;
    }
  }
  return nullptr;
}

bool WindowUIStackHelper::HasWindow(const std::string& pWindowName, const StackLayers& pLayers) {
  return FindWindow(pWindowName, pLayers) != nullptr;
}

bool WindowUIStackHelper::GetWindowList(std::vector<IWindowUI*>& pResult, const std::string& pLayer,
                                        const StackLayerIndexMap& pMap, const StackLayers& pLayers) {
  // Cleared before the lookup, so the caller gets an empty list along with false for an unknown
  // layer. A known layer is listed from its top window down and gives true even when empty.
  pResult.clear();
  const LayerData* layer = FindLayer(pLayer, pMap, pLayers);
  if (layer == nullptr) return false;
  for (auto window = layer->windows.rbegin(); window != layer->windows.rend(); ++window) pResult.push_back(window->Get());
  return true;
}

void WindowUIStackHelper::InitLayer(const std::string& pLayer, StackLayerIndexMap& pMap, StackLayers& pLayers,
                                    bool pIsShowingWhenCovered) {
  // A known layer keeps its place, windows and covered setting; the new flag is ignored.
  if (pMap.find(pLayer) != pMap.end()) return;
  pLayers.emplace_back(pLayer, pIsShowingWhenCovered);
  // The index is that of the layer just appended, so the third layer gets 2. Appending must come
  // first for size minus one to be right.
  pMap.emplace(pLayer, static_cast<int32_t>(pLayers.size() - 1));
}

std::vector<std::string> WindowUIStackHelper::GetStackLayers(const StackLayers& pLayers) {
  std::vector<std::string> names;
  names.reserve(pLayers.size());
  for (const LayerData& layer : pLayers) names.push_back(layer.layerName);
  return names;
}

void WindowUIStackHelper::Pause(const std::string& pLayer, const StackLayerIndexMap& pMap, StackLayers& pLayers) {
  UpdatePause(pLayer, 1, pMap, pLayers);
}

void WindowUIStackHelper::Unpause(const std::string& pLayer, const StackLayerIndexMap& pMap, StackLayers& pLayers,
                                  const std::function<void()>& pUpdate) {
  UpdatePause(pLayer, -1, pMap, pLayers);
  // Called after the count has been lowered, so the callback already sees the new pause state.
  if (pUpdate) pUpdate();
}

void WindowUIStackHelper::UpdatePause(const std::string& pLayer, int32_t pValue, const StackLayerIndexMap& pMap,
                                      StackLayers& pLayers) {
  // An empty name applies the change to every layer; an unknown name changes nothing.
  // ProcessCommands passes over a layer while its pauseCount is 1 or more.
  if (pLayer.empty()) {
    for (LayerData& layer : pLayers) layer.UpdatePause(pValue);
    return;
  }
  if (LayerData* layer = FindLayer(pLayer, pMap, pLayers)) layer->UpdatePause(pValue);
}

}  // namespace vyk::quillon
