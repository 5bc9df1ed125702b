/*
 * Keeps the speed entries in a vector whose back is the top, so removing the top entry brings back
 * the one beneath it without any recalculation.
 */
#include "combat/replay/SpeedStack.h"

namespace vyk::quillon {

void SpeedStack::AddSpeedControl(const std::string& pId, float pSpeed) { states.emplace_back(pId, pSpeed); }

void SpeedStack::Modify(const std::string& pId, float pSpeed) {
  for (SpeedControl& state : states) {
    if (state.Id == pId) state.speed = pSpeed;
  }
}

void SpeedStack::RemoveSpeedControl(const std::string& pId) {
  // Scans from the bottom and keeps the last match: only the topmost entry of the id goes.
  std::optional<size_t> last;
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].Id == pId) last = i;
  }
  // Erasing below the top leaves the current speed as it is.
  if (last) states.erase(states.begin() + static_cast<std::ptrdiff_t>(*last));
}

float SpeedStack::GetCurrentSpeed() const { return states.empty() ? 1.0f : states.back().speed; }

std::optional<std::string> SpeedStack::GetCurrentId() const {
  if (states.empty()) return std::nullopt;
  return states.back().Id;
}

void SpeedStack::Pop() {
  if (!states.empty()) states.pop_back();
}

// With ids A, B, A, C from bottom to top, popping to A removes only C, and a second call removes
// nothing.
void SpeedStack::PopTo(const std::string& pId) {
  while (!states.empty() && states.back().Id != pId) states.pop_back();
}

void SpeedStack::PopAll() { states.clear(); }

}  // namespace vyk::quillon
