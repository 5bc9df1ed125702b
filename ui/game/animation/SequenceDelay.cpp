/*
 * Waits out the time first and the frames after it, then ends the step.
 */
#include "ui/game/animation/SequenceDelay.h"

#include "core/StringFormat.h"
#include "platform/engine/Random.h"

namespace vyk::quillon {

std::string SequenceDelay::GetDefaultDisplayName() const { return library::StringFormat::Format("Wait {0}s", Seconds); }

engine::Routine SequenceDelay::Execution() {
  // With UseRandom and both bounds at 2 this test fails and Seconds decides: a value of 1 waits
  // one second.
  if (UseRandom && MinRandomSeconds != MaxRandomSeconds) {
    co_await engine::WaitForSeconds{engine::Random::Range(MinRandomSeconds, MaxRandomSeconds)};
  } else if (Seconds > 0) {
    co_await engine::WaitForSeconds{Seconds};
  }
  for (int i = 0; i < Frames; ++i) co_await engine::WaitForNextFrame{};
  OnEnd();
}

}  // namespace vyk::quillon
