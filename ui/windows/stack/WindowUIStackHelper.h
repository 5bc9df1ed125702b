#pragma once
// WindowUIStackHelper: queries and layer bookkeeping over a stack's layer list (bottom first) and
// its index map (layer name to position, ordinal keys). Queries never change windows; "top" is a
// layer's last window; searches run from the highest layer down, each layer top first. A null or
// empty layer name means every layer where the operation says so.
//
// Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/windows/stack/WindowUITypes.h"

namespace vyk::quillon {

using StackLayerIndexMap = std::map<std::string, int32_t, std::less<>>;
using StackLayers = std::vector<LayerData>;
using WindowDataFilter = std::function<bool(const WindowUIData&)>;

class WindowUIStackHelper {
 public:
  WindowUIStackHelper() = delete;

  // Numbers every window, lowest layer and bottom window first.
  static void AssignOrder(int32_t pOrderMin, int32_t pOrderMax, StackLayers& pLayers);
  static bool IsShown(const IWindowUI* pWindow, const StackLayerIndexMap& pMap, const StackLayers& pLayers);
  static bool IsOnTop(const IWindowUI* pWindow, const StackLayerIndexMap& pMap, const StackLayers& pLayers);
  static bool IsCommandQueueIdle(const std::string& pLayer, const StackLayerIndexMap& pMap, const StackLayers& pLayers);
  static bool LayerExists(const std::string& pLayer, const StackLayerIndexMap& pMap);
  static const LayerData* FindLayer(const std::string& pLayer, const StackLayerIndexMap& pMap, const StackLayers& pLayers);
  static LayerData* FindLayer(const std::string& pLayer, const StackLayerIndexMap& pMap, StackLayers& pLayers);
  static IWindowUI* GetTop(const std::string& pLayer, const StackLayerIndexMap& pMap, const StackLayers& pLayers);
  static IWindowUI* GetTop(const std::vector<std::string>* pIncludedLayers, const StackLayers& pLayers);
  static IWindowUI* GetTop(const StackLayers& pLayers);
  static int32_t GetWindowCount(const std::string& pLayer, const StackLayerIndexMap* pMap, const StackLayers& pLayers);
  static void GetShownList(std::vector<IWindowUI*>& pResult, const StackLayers& pLayers);
  static IWindowUI* FindWindow(const std::string& pWindowName, const StackLayers& pLayers,
                               const WindowDataFilter& pFilter = nullptr);
  static bool HasWindow(const std::string& pWindowName, const StackLayers& pLayers);
  static bool GetWindowList(std::vector<IWindowUI*>& pResult, const std::string& pLayer, const StackLayerIndexMap& pMap,
                            const StackLayers& pLayers);
  static void InitLayer(const std::string& pLayer, StackLayerIndexMap& pMap, StackLayers& pLayers,
                        bool pIsShowingWhenCovered);
  // InitLayer with its arguments in the other order.
  static void AddLayer(const std::string& pLayer, bool pIsShowingWhenCovered, StackLayerIndexMap& pMap,
                       StackLayers& pLayers) {
    InitLayer(pLayer, pMap, pLayers, pIsShowingWhenCovered);
  }
  static std::vector<std::string> GetStackLayers(const StackLayers& pLayers);
  static void Pause(const std::string& pLayer, const StackLayerIndexMap& pMap, StackLayers& pLayers);
  static void Unpause(const std::string& pLayer, const StackLayerIndexMap& pMap, StackLayers& pLayers,
                      const std::function<void()>& pUpdate = nullptr);
  static void UpdatePause(const std::string& pLayer, int32_t pValue, const StackLayerIndexMap& pMap, StackLayers& pLayers);
};

}  // namespace vyk::quillon
