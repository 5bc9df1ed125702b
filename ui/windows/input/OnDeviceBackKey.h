#pragma once
// OnDeviceBackKey: the component a window or HUD element carries to react to the device back key
// with wired actions. Dependent: reached only through the window manager's search of the windows on
// screen. Independent: registers itself with the external input manager under its priority when
// created, and unregisters when destroyed.
//
// It consumes nothing while the input blocker blocks; with onlyWhenActive (the default) only while
// it is enabled and its scene object is active in the hierarchy.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/device/IDeviceBackKeyConsumer.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class ExternalInputManager;
class IInputBlockerManager;

class OnDeviceBackKey final : public engine::Cloneable<OnDeviceBackKey>, public IDeviceBackKeyConsumer {
 public:
  enum class ReferenceType : int32_t { Dependent = 0, Independent = 1 };

  int32_t _priority = 0;
  ReferenceType _referenceType = ReferenceType::Dependent;
  bool _onlyWhenActive = true;
  // What the back key does.
  std::vector<std::function<void()>> OnDeviceBackKeyPressed;

  int32_t priority() const { return _priority; }
  ReferenceType referenceType() const { return _referenceType; }
  bool onlyWhenActive() const { return _onlyWhenActive; }

  void Init();
  bool CanConsumeBackKeyPress() override;
  void InvokeBackKey() override;
  void ToggleEnabled() { SetEnabled(!enabled()); }

  OnDeviceBackKey() = default;
  // A copy starts uninitialised: it resolves and registers on its own.
  OnDeviceBackKey(const OnDeviceBackKey& pOther);

 protected:
  void Awake() override { Init(); }
  void OnDestroy() override;

 private:
  std::shared_ptr<IInputBlockerManager> inputBlockerManager;
  std::shared_ptr<ExternalInputManager> externalInputManager;
  bool hasInit = false;
};

}  // namespace vyk::quillon
