#include "app/device/ExternalInputManager.h"

#include <utility>

namespace vyk::quillon {

ExternalInputManager::ExternalInputManager(std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility)
    : mainLoopUtility(std::move(pMainLoopUtility)),
      connection(engine::Application::internetReachability()),
      batteryStatus(device::Battery::batteryStatus()),
      batteryLevel(device::Battery::batteryLevel()) {
  pollDelegate = library::IHeartbeat::UpdateDelegate::From(this, &ExternalInputManager::Poll);
  if (mainLoopUtility) mainLoopUtility->SubscribeOnUpdate(pollDelegate);
}

ExternalInputManager::~ExternalInputManager() { Dispose(); }

void ExternalInputManager::Poll() {
  const engine::NetworkReachability nowConnection = engine::Application::internetReachability();
  if (nowConnection != connection) {
    connection = nowConnection;
    connectionChanged.Invoke(connection);
  }
  const device::BatteryStatus nowStatus = device::Battery::batteryStatus();
  const float nowLevel = device::Battery::batteryLevel();
  if (nowStatus != batteryStatus || nowLevel != batteryLevel) {
    batteryStatus = nowStatus;
    batteryLevel = nowLevel;
    batteryChanged.Invoke(batteryStatus, batteryLevel);
  }
}

void ExternalInputManager::Dispose() {
  if (mainLoopUtility) {
    mainLoopUtility->UnsubscribeOnUpdate(pollDelegate);
    mainLoopUtility.reset();
  }
}

}  // namespace vyk::quillon
