#include "ui/game/animation/SequenceAction.h"

#include <fmt/format.h>

#include "app/runtime/Time.h"
#include "log/Debug.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

std::string SequenceAction::GetDisplayName() const {
  return DisplayName.empty() ? GetDefaultDisplayName() : DisplayName;
}

void SequenceAction::OnStart() {
  isRunning = true;
  if (!Debug) return;
  startedAt = library::Time::Default().Time();
  Debug::Log(DEBUG_FILTER, fmt::format("Started Sequence Action {}. Expected time is {}", GetDisplayName(), GetTimeNeeded()));
}

void SequenceAction::OnEnd() {
  if (Debug) {
    Debug::Log(DEBUG_FILTER, fmt::format("Ended Sequence Action: {}. Elapsed time is {}", GetDisplayName(),
                                         library::Time::Default().Time() - startedAt));
  }
  isRunning = false;
  if (engine::GameObject* object = gameObject()) object->SetActive(false);
}

}  // namespace vyk::quillon
