#include "data/core/SimProgressable.h"

#include <algorithm>

namespace vyk::quillon {

bool SimProgressable::LevelUpEvent::Remove(const LevelUpListener& pListener) {
  auto found = std::find(listeners.rbegin(), listeners.rend(), pListener);
  if (found == listeners.rend()) return false;
  listeners.erase(std::next(found).base());
  return true;
}

void SimProgressable::LevelUpEvent::Invoke(int32_t pLevel) const {
  // A listener may add or remove listeners: this level-up goes to those present when it began.
  const std::vector<LevelUpListener> snapshot = listeners;
  for (const LevelUpListener& listener : snapshot) listener(pLevel);
}

bool SimProgressable::AddExp(int64_t pAmount, const IGameData& pGameData) {
  exp += pAmount;
  bool gained = false;
  for (int64_t need = ExpForNextLevel(pGameData); need > 0 && exp > need; need = ExpForNextLevel(pGameData)) {
    const int64_t remainder = exp - need;
    LevelUp(pGameData);
    exp = remainder;
    gained = true;
  }
  return gained;
}

int64_t SimProgressable::LevelUp(const IGameData& pGameData) {
  // Checked before anything changes, so a refused level-up loses no experience.
  if (!CanLevel(pGameData)) throw SimProgressableError(MAX_LEVEL_ERROR);
  const int64_t held = exp;
  exp = 0;
  ++level;
  OnLevelGained(level);
  OnLevelUp.Invoke(level);
  return held;
}

}  // namespace vyk::quillon
