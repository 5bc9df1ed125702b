#include "app/installer/MapWeatherEffectDebugInstaller.h"

#if defined(VYK_DEBUG)

namespace vyk::quillon {

void MapWeatherEffectDebugInstaller::InstallBindings() {
  library::EngineHeartbeat* heartbeat = CreateHeartbeat();
  stepDelegate = library::IHeartbeat::UpdateDelegate::From(this, &MapWeatherEffectDebugInstaller::Step);
  heartbeat->SubscribeOnUpdate(stepDelegate);
  CreateMainLoopUtility(heartbeat);
  // The map's gesture controller, made over copies of the settings' swipe and pinch templates,
  // binds here under MAP_GESTURE_CONTROLLER_ID once the gesture controllers exist.
  BindCentres(heartbeat);
}

void MapWeatherEffectDebugInstaller::Step() { ++stepCount; }

void MapWeatherEffectDebugInstaller::OnDestroy() {
  if (library::EngineHeartbeat* heartbeat = HeartBeat(); heartbeat != nullptr && stepDelegate) {
    heartbeat->UnsubscribeOnUpdate(stepDelegate);
  }
  BasicDebugInstaller::OnDestroy();
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
