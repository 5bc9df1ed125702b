#pragma once
// WindowUIExecutionHelper: the companion of a window component on the window's scene object. It
// relays the engine's callbacks (creation, start, enable, disable, destruction, application quit)
// to the window's early hooks through its six events, so that the window's own work on them runs
// at the helper's place in the object's component order (an editor setting of the window scenes).
//
// When created it finds the window (IWindowUI) on `window` (its own scene object when none is
// set), has the window subscribe its early hooks (SetupExecutionHelper) and raises EarlyAwake.
// A window whose object carries no helper runs its early hooks from its own callbacks instead.
//
// A copy (an instance of a window template) relays for its own object: it takes no subscriber
// and no window reference of the original.
//
// Main thread only.

#include <cstdint>

#include "core/LightweightAction.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class WindowUIExecutionHelper final : public engine::Cloneable<WindowUIExecutionHelper> {
 public:
  static constexpr int32_t EVENT_CAPACITY = 20;

  WindowUIExecutionHelper() = default;
  WindowUIExecutionHelper(const WindowUIExecutionHelper& /*pOther*/) : engine::Cloneable<WindowUIExecutionHelper>() {}

  library::LightweightAction<> EarlyAwake{EVENT_CAPACITY};
  library::LightweightAction<> EarlyStart{EVENT_CAPACITY};
  library::LightweightAction<> EarlyWhenEnabled{EVENT_CAPACITY};
  library::LightweightAction<> EarlyWhenDisabled{EVENT_CAPACITY};
  library::LightweightAction<> EarlyOnDestroy{EVENT_CAPACITY};
  library::LightweightAction<> EarlyOnApplicationQuit{EVENT_CAPACITY};

  // The scene object of the window served; null: the helper's own object.
  engine::GameObject* window = nullptr;
  engine::GameObject* WindowObject() const { return window != nullptr ? window : gameObject(); }

 protected:
  void Awake() override;
  void Start() override { EarlyStart.Invoke(); }
  void OnEnable() override { EarlyWhenEnabled.Invoke(); }
  void OnDisable() override { EarlyWhenDisabled.Invoke(); }
  void OnDestroy() override { EarlyOnDestroy.Invoke(); }
  void OnApplicationQuit() override { EarlyOnApplicationQuit.Invoke(); }
};

}  // namespace vyk::quillon
