#pragma once
// BatteryAndConnectionInfo: a UI component that writes the device status into its model
// context for a status bar:
//   "ConnectionState"  the reachability's name ("NotReachable", "ReachableViaCarrierDataNetwork",
//                      "ReachableViaLocalAreaNetwork")
//   "BatteryState"     the battery status's name ("Unknown", "Charging", "Discharging",
//                      "NotCharging", "Full")
//   "BatteryValue"     the battery level as the external input manager reports it (a float)
//   "Time"             the local time, "HH:mm"
//
// Guarantees:
//   - When it starts it takes the external input manager from the service container (unless
//     one was given), subscribes to its connection and battery events and writes the current
//     connection and battery at once.
//   - "Time" is written in the first frame and then only when the shown time changes: a clock
//     change that keeps the hour and minute writes nothing, one by whole hours rewrites it.
//   - The context is the one given (SetContext), else the model context component the scene
//     names (SetContextComponent), else the first model context component on its own scene
//     object. Nothing is written while there is none. Destroying the component unsubscribes
//     both events; a destroyed component is never called.
//   - A copy (a window copied from its template) writes into the copy of the scene's context
//     component when that was copied with it, and takes its own services and events at its
//     own start.
//
// Main thread only.

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/device/IExternalInputManager.h"
#include "core/IUIModelContext.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class BatteryAndConnectionInfo : public engine::Cloneable<BatteryAndConnectionInfo> {
 public:
  BatteryAndConnectionInfo() = default;
  BatteryAndConnectionInfo(const BatteryAndConnectionInfo& pOther)
      : Cloneable(pOther), Context(pOther.Context), contextComponent(pOther.contextComponent), localTime(pOther.localTime) {}
  BatteryAndConnectionInfo& operator=(const BatteryAndConnectionInfo&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    contextComponent = engine::Ref<engine::Component>(pMap.CopyOf(contextComponent.Get()));
  }

  // The local wall-clock time (tests give their own).
  using LocalTimeSource = std::function<std::tm()>;

  static constexpr std::string_view CONNECTION_STATE_KEY = "ConnectionState";
  static constexpr std::string_view BATTERY_STATE_KEY = "BatteryState";
  static constexpr std::string_view BATTERY_VALUE_KEY = "BatteryValue";
  static constexpr std::string_view TIME_KEY = "Time";

  static std::string_view ReachabilityName(engine::NetworkReachability pReachability);
  // "HH:mm" of a local time.
  static std::string FormatTime(const std::tm& pTime);

  void SetContext(std::shared_ptr<library::IUIModelContext> pContext) { Context = std::move(pContext); }
  // A component of the scene that is a model context (ignored when it is not one).
  void SetContextComponent(engine::Component* pContext) { contextComponent = engine::Ref<engine::Component>(pContext); }
  // Where the status is written now (see above); null for nowhere.
  library::IUIModelContext* Target() const;
  void SetExternalInputManager(std::shared_ptr<IExternalInputManager> pManager) { inputManager = std::move(pManager); }
  void SetLocalTimeSource(LocalTimeSource pSource) { localTime = std::move(pSource); }

  std::string_view DebugFilter() const override { return "UI"; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnConnectionChanged(engine::NetworkReachability pReachability);
  void OnBatteryChanged(device::BatteryStatus pStatus, float pLevel);
  std::tm Now() const;

  std::shared_ptr<library::IUIModelContext> Context;
  engine::Ref<engine::Component> contextComponent;
  std::shared_ptr<IExternalInputManager> inputManager;
  LocalTimeSource localTime;
  IExternalInputManager::ConnectionChangedEvent::SimpleDelegate connectionDelegate;
  IExternalInputManager::BatteryChangedEvent::SimpleDelegate batteryDelegate;
  int minuteHand = -1;  // the minute of the day last written
};

}  // namespace vyk::quillon
