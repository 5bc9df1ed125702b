#pragma once
// IWindowUIStack and the window data the core components open windows with: the least of the
// window system that a component needs to open one window on a stack.
//
// OpenWindow queues, on the window data's layer, the preload of the window's scene, the
// addition of the window with its data and a forward cross transition; the window opens when
// the stack works through its queue (never inside the call).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/Value.h"

namespace vyk::quillon {

class IWindowUIStack;

// The frame rates the client asks of the engine; window data asks for one while its window is on
// top (STANDARD_FPS is also the rate the window manager falls back to).
struct GameFrameRates {
  static constexpr int32_t STANDARD_FPS = 30;
  static constexpr int32_t REDUCED_FPS = 20;
  static constexpr int32_t LOW_FPS = 15;
  static constexpr int32_t VERY_LOW_FPS = 10;
};

// The data a window is opened with: its scene and the stack layer it goes on. A stack finds its
// windows by the scene name (ordinal, case-sensitive); a command for a layer the stack lacks is
// dropped. A data object is handed over, never copied: the stack and the created window keep it.
struct WindowUIData {
  virtual ~WindowUIData() = default;
  std::string sceneName;
  std::string layer;
  bool isBlocksGestures = false;

  // The window's scene name: the name it is loaded, pooled and found by.
  virtual std::string WindowSceneName() const { return sceneName; }
  // The name of the layer the window goes on.
  virtual std::string WindowStackLayer() const { return layer; }
  // True keeps the window's instance for reuse when it leaves its stack.
  virtual bool EnablePooling() const { return false; }
  // The frame rate asked for while this window is the top one of the frame-rate layers.
  virtual int32_t ScreenFPS() const { return GameFrameRates::REDUCED_FPS; }

  // The stack that opened the window; none until a stack starts adding it.
  IWindowUIStack* WindowStack() const { return windowStack; }
  void SetStack(IWindowUIStack* pStack) { windowStack = pStack; }

 private:
  IWindowUIStack* windowStack = nullptr;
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
