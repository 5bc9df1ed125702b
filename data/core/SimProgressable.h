#pragma once
// SimProgressable: the level and experience of a simulated record that levels up (a simulated
// mercenary, a gear piece, a generated mission), with the plain level-up rules.
//
// Guarantees:
//   - AddExp adds the amount, then levels up while the experience exceeds the requirement of the
//     current level (ExpForNextLevel; a requirement of 0 or less stops it), keeping the remainder;
//     reaching the requirement exactly gains none. True when a level was gained.
//   - LevelUp clears the experience and gives back what it held; at the highest level (CanLevel
//     false) it throws SimProgressableError and changes nothing. Otherwise the level rises by one,
//     the record's own level-up hook runs, then OnLevelUp's listeners hear the new level, once per
//     level gained, in the order they were added.
//   - Listeners belong to the record they were added to: a copy starts with none (a copy's levels
//     are not the original's), and assigning a record over another keeps the target's listeners.
//     Two records compare equal by level and experience.
//
// Main thread only.

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/Delegate.h"

namespace vyk::quillon {

class IGameData;

class SimProgressableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SimProgressable {
 public:
  using LevelUpListener = library::Delegate<void(int32_t)>;

  // The listeners of level-ups: each hears the new level once per level gained.
  class LevelUpEvent {
   public:
    LevelUpEvent() = default;
    LevelUpEvent(const LevelUpEvent&) {}
    LevelUpEvent& operator=(const LevelUpEvent&) { return *this; }

    void Add(const LevelUpListener& pListener) { listeners.push_back(pListener); }
    // Removes the last listener equal to pListener; false when none was added.
    bool Remove(const LevelUpListener& pListener);
    bool Empty() const { return listeners.empty(); }
    void Invoke(int32_t pLevel) const;

   private:
    std::vector<LevelUpListener> listeners;
  };

  static constexpr const char* MAX_LEVEL_ERROR = "Just tried to Level something already at Max Level - stopit.";

  SimProgressable() = default;
  SimProgressable(const SimProgressable&) = default;
  SimProgressable& operator=(const SimProgressable&) = default;
  virtual ~SimProgressable() = default;

  int32_t level = 0;
  int64_t exp = 0;
  LevelUpEvent OnLevelUp;

  // The experience the current level needs; 0 when no further level is possible.
  virtual int64_t ExpForNextLevel(const IGameData& pGameData) const = 0;
  // Whether a further level exists.
  virtual bool CanLevel(const IGameData& pGameData) const = 0;

  bool AddExp(int64_t pAmount, const IGameData& pGameData);
  int64_t LevelUp(const IGameData& pGameData);

  friend bool operator==(const SimProgressable& pLeft, const SimProgressable& pRight) {
    return pLeft.level == pRight.level && pLeft.exp == pRight.exp;
  }

 protected:
  // The record's own reaction to a level gained, before the listeners hear of it.
  virtual void OnLevelGained(int32_t /*pNewLevel*/) {}
};

}  // namespace vyk::quillon
