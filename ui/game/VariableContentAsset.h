#pragma once
// VariableContentAsset: the component on the root of a content template that the generic content
// window (VariableContentUI) shows: the content's model context, its canvases, its exit animation
// and sound, the range of its random popup offset and the keys that name an item for paging.
//
// Filling the model context (SetModelContext(context, clear)), nothing without a model context:
//   1. the navigation-items flag is the value the model context already holds under
//      "DoDisableWindowNavigationItems"; without one, the context's own boolean under that key;
//      otherwise false. The flag thus keeps the first value the content received;
//   2. with clear the model context is emptied, then every pair of the context is copied in;
//   3. the flag is written back, and the popup offset under "WindowOffset": the host's data's
//      PopupWindowOffset when not zero; zero when OffsetBoundaries is zero or this is the first
//      window of the "StackablePopup" layer (PopupStackIndex 1); otherwise for each axis
//      b / 2 × (sign(r) + r) with r a point drawn uniformly in the unit disc (sign(0) = +1), a new
//      draw at every fill: at least half the boundary and less than all of it away from zero;
//   4. the first fill sets ContentIsLoaded and runs OnContentDidLoad once.
//
// Closing through the content (CloseWindow), nothing without a host: the backdrop fades out; the
// exit tween plays and, when it ends and the host still exists, OnWindowClosed runs and the host
// closes (without a tween, or with one that cannot play, at once); the exit sound, or the event
// "Window_Close", plays at once.
//
// Canvases: left empty, CanvasProperties is filled when the component is created with the root's
// own canvas followed by every canvas below it, each at plane distance 100.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/IRandom.h"
#include "core/Value.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class Camera;
}

namespace vyk::quillon {

class TweenGroup;
class UIModelContextBase;
class VariableContentUI;
class VYKAudioEvent;

class VariableContentAsset final : public engine::Cloneable<VariableContentAsset> {
 public:
  static constexpr const char* DO_DISABLE_NAVIGATION_ITEMS_KEY = "DoDisableWindowNavigationItems";
  static constexpr const char* WINDOW_OFFSET = "WindowOffset";
  static constexpr const char* DISABLED_NAVIGATION_ITEMS_VALUE = "True";
  static constexpr const char* ENABLED_NAVIGATION_ITEMS_VALUE = "False";
  static constexpr const char* DEFAULT_EXIT_SOUND = "Window_Close";
  static constexpr const char* STACKABLE_POPUP_LAYER = "StackablePopup";

  class ContentCanvasProperties {
   public:
    engine::Ref<engine::Canvas> ContentCanvas;
    float PlaneDistance = 100;
    // Screen-space-camera mode on the camera, at the plane distance.
    void SetCamera(engine::Camera* pCamera);
    engine::Canvas* GetCanvas() const { return ContentCanvas.Get(); }
  };

  VariableContentAsset() = default;
  VariableContentAsset(const VariableContentAsset& pOther);

  // Template data.
  engine::Ref<UIModelContextBase> ModelContext;
  bool DoesShowTitlebar = true;
  std::vector<ContentCanvasProperties> CanvasProperties;
  engine::Ref<TweenGroup> ExitTween;
  std::shared_ptr<VYKAudioEvent> ExitSound;
  engine::Vector2 OffsetBoundaries{};
  std::string _itemIDKey;
  std::string _fallbackItemIDKey;

  // Set by the host.
  engine::Ref<VariableContentUI> window;
  int32_t PopupStackIndex = 0;
  std::function<void()> OnWindowClosed;
  std::function<void()> OnContentDidLoad;
  bool ContentIsLoaded = false;

  const std::string& ItemIDKey() const { return _itemIDKey; }
  const std::string& FallbackItemIDKey() const { return _fallbackItemIDKey; }

  void SetWindow(VariableContentUI* pWindow, int32_t pPopupStackIndex);
  void SetModelContext(const library::ValueDictionary& pContext, bool pClear);
  void SetUICamera(engine::Camera* pCamera);
  engine::Canvas* GetFirstCanvas();
  // Runs a model-context action reference ("a,b=>action" or "action") on the model context.
  void Trigger(const std::string& pEvent);
  void CloseWindow();
  void NavigateNext();
  void NavigatePrevious();

  // The popup offset a fill writes (see the header comment); draws from the random source.
  engine::Vector2 ComputePopupOffset() const;
  // The source of the offsets' draws (a process-wide generator until one is set; tests seed it).
  static void SetRandom(std::shared_ptr<library::IRandom> pRandom);
  static library::IRandom& Random();

 protected:
  void Awake() override;

 private:
  // The template's parts, when its creation has not filled them yet.
  void FindParts();
  void CloseHost();

  static inline std::shared_ptr<library::IRandom> random;
};

}  // namespace vyk::quillon
