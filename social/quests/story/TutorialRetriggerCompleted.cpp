/*
 * Sends one global script event per call and keeps no manager between calls, so each click uses
 * whichever container exists at that moment.
 */
#include "social/quests/story/TutorialRetriggerCompleted.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IScriptingManager.h"
#include "core/Value.h"
#include "platform/di/Container.h"

namespace vyk::quillon {

void TutorialRetriggerCompleted::RetriggerTutorial() {
  di::Container* container = library::GameContainer::Container();
  auto scripting = container ? container->TryResolve<IScriptingManager>() : nullptr;
  if (scripting) scripting->SendGlobalEvent(RETRIGGER_EVENT, {library::Value(tutorialName)});
}

}  // namespace vyk::quillon
