/*
 * Sends the configured event through a manager resolved afresh on each call, checking the
 * container for null before asking it for the service.
 */
#include "scripting/TriggerAshveldScriptingEvent.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IScriptingManager.h"

namespace vyk::quillon {

void TriggerAshveldScriptingEvent::RetriggerTutorial() {
  di::Container* container = library::GameContainer::Container();
  auto manager = container != nullptr ? container->TryResolve<IScriptingManager>() : nullptr;
  if (manager) manager->SendGlobalEvent(eventName, {library::Value(payload)});
}

}  // namespace vyk::quillon
