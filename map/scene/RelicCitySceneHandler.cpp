/*
 * Mirrors a relic city's state into its model context, with a trigger, created on the first call
 * that sets a protection time, to clear the protection flag when that time is up.
 */
#include "map/scene/RelicCitySceneHandler.h"

namespace vyk::quillon::map {

void RelicCitySceneHandler::SetRelicCityActive(bool pActive) {
  if (UIModelContextBase* context = model.Get()) context->SetValue("RelicCityActive", library::Value(pActive));
}

void RelicCitySceneHandler::SetProtectionTime(float pSeconds) {
  if (!trigger) trigger = std::make_unique<TriggerTime>([this] { ProtectionEnded(); });
  const bool isProtected = pSeconds > 0.0F;
  if (UIModelContextBase* context = model.Get()) context->SetValue("IsProtected", library::Value(isProtected));
  if (isProtected) {
    trigger->SetTrigger(pSeconds);
  } else {
    // Ends a countdown left from an earlier call.
    trigger->Stop();
  }
}

void RelicCitySceneHandler::ProtectionEnded() {
  if (UIModelContextBase* context = model.Get()) context->SetValue("IsProtected", library::Value(false));
}

void RelicCitySceneHandler::OnDestroy() {
  if (trigger) trigger->Dispose();
}

}  // namespace vyk::quillon::map
