#pragma once
// IWindowUIStack and the window data the core components open windows with: the least of the
// window system that a component needs to open one window on a stack.
//
// OpenWindow queues, on the window data's layer, the preload of the window's scene, the
// addition of the window with its data and a forward cross transition; the window opens when
// the stack works through its queue (never inside the call).
//
// Main thread only.

#include <memory>
#include <string>
#include <utility>

#include "core/Value.h"

namespace vyk::quillon {

// The data a window is opened with: its scene and the stack layer it goes on.
struct WindowUIData {
  virtual ~WindowUIData() = default;
  std::string sceneName;
  std::string layer;
  bool isBlocksGestures = false;
};

// The generic content window (scene "VariableContentUI"): the content template named by
// contentReference, filled from contentContext; no camera override, no popup offset.
struct VariableContentUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "VariableContentUI";

  VariableContentUIData(std::string pLayer, bool pIsBlocksGestures, std::string pContentReference,
                        library::ValueDictionaryPtr pContentContext)
      : contentReference(std::move(pContentReference)), contentContext(std::move(pContentContext)) {
    sceneName = SCENE_NAME;
    layer = std::move(pLayer);
    isBlocksGestures = pIsBlocksGestures;
  }

  std::string contentReference;
  library::ValueDictionaryPtr contentContext;
};

class IWindowUIStack {
 public:
  virtual ~IWindowUIStack() = default;
  virtual void OpenWindow(std::shared_ptr<WindowUIData> pWindowData) = 0;
};

}  // namespace vyk::quillon
