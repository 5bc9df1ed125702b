/*
 * Keeps the running state of one step of a sequence and, with Debug on, logs and times it. OnStart
 * sets isRunning and starts CountElapsedTime, which adds up frame times until OnEnd clears the
 * flag and hides the object.
 */
#include "ui/game/animation/SequenceAction.h"

#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "core/IMainLoopUtility.h"
#include "core/StringFormat.h"
#include "log/Debug.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

std::string SequenceAction::GetDisplayName() const {
  return DisplayName.empty() ? GetDefaultDisplayName() : DisplayName;
}

void SequenceAction::OnStart() {
  isRunning = true;
  if (!Debug) return;
  timeElapsed = 0;
  Debug::Log(DEBUG_FILTER, "Started Sequence Action " + GetDisplayName() + ". Expected time is " +
                               library::StringFormat::Format("{0}", GetTimeNeeded()));
  // Resolve answers none before the service container exists.
  if (auto utility = library::GameContainer::Resolve<library::IMainLoopUtility>()) {
    // Preferred because a routine on the main loop does not depend on this object being active;
    // the component's own routine is the second choice.
    utility->StartRoutine(CountElapsedTime());
  } else if (gameObject()->activeInHierarchy()) {
    StartCoroutine(CountElapsedTime());
  }
}

engine::Routine SequenceAction::CountElapsedTime() {
  // The routine may outlive the action on the main loop: it checks that the action is there.
  const engine::Ref<SequenceAction> self(this);
  // The Ref is tested before isRunning, so no member of a destroyed action is read.
  while (self.Get() != nullptr && isRunning) {
    timeElapsed += library::Time::Default().DeltaTime();
    co_await engine::WaitForNextFrame{};
  }
}

void SequenceAction::OnEnd() {
  if (Debug) {
    Debug::Log(DEBUG_FILTER, "Ended Sequence Action: " + GetDisplayName() + ". Elapsed time is " +
                                 library::StringFormat::Format("{0}", timeElapsed));
  }
  isRunning = false;
  if (engine::GameObject* object = gameObject()) object->SetActive(false);
}

}  // namespace vyk::quillon
