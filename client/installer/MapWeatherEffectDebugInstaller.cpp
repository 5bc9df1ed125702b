/*
 * Sets up the weather tool scene's heartbeat, main loop and map gestures. InstallBindings
 * subscribes Step, which runs on heartbeat updates until OnDestroy removes it. Both share the
 * gesture controller and the stored delegate.
 */
#include "client/installer/MapWeatherEffectDebugInstaller.h"

#if defined(VYK_DEBUG)

#include "client/installer/QuillonInstaller.h"
#include "assets/input/FingerGesturesController.h"

namespace vyk::quillon {

void MapWeatherEffectDebugInstaller::InstallBindings() {
  library::EngineHeartbeat* heartbeat = CreateHeartbeat();
  // Kept in a field because OnDestroy unsubscribes with this same delegate; it stays empty if
  // InstallBindings never ran.
  stepDelegate = library::IHeartbeat::UpdateDelegate::From(this, &MapWeatherEffectDebugInstaller::Step);
  heartbeat->SubscribeOnUpdate(stepDelegate);
  CreateMainLoopUtility(heartbeat);
  // The map's gesture set, over copies of the settings' swipe and pinch templates.
  mapFingerGesture = FingerGesturesController::FromComponents(
      gameSettings ? QuillonInstaller::CloneGestures(gameSettings->GestureTemplates()) : std::vector<engine::Component*>{});
  RequireContainer().BindInstance<IFingerGesturesController>(mapFingerGesture, MAP_GESTURE_CONTROLLER_ID);
  BindCentres(heartbeat);
}

void MapWeatherEffectDebugInstaller::Step() {
  ++stepCount;
  if (mapFingerGesture) mapFingerGesture->Update();
}

void MapWeatherEffectDebugInstaller::OnDestroy() {
  if (library::EngineHeartbeat* heartbeat = HeartBeat(); heartbeat != nullptr && stepDelegate) {
    heartbeat->UnsubscribeOnUpdate(stepDelegate);
  }
  // Disposed after the unsubscription, so no later Step updates a disposed controller.
  if (mapFingerGesture) mapFingerGesture->Dispose();
  BasicDebugInstaller::OnDestroy();
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
