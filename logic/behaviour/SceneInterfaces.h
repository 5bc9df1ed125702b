#pragma once
// What the behaviour tree's action nodes drive in the scene, as small interfaces that the window
// system and the game windows implement on their components: a button lock, a sequence driver,
// a state object and a named-action executant. A node holds the scene component and uses it
// through the interface; a component that does not implement it counts as missing.
//
// Main thread only.

#include <optional>
#include <string>

#include "core/Delegate.h"

namespace vyk::quillon::behaviourtree {

// A lock that the buttons bound to it respect: locked while its count of tasks is above zero.
class IAshButtonLock {
 public:
  virtual ~IAshButtonLock() = default;
  virtual void AddTaskToLock(int32_t pTaskAmount) = 0;
  virtual void ReleaseTaskFromLock(int32_t pTaskAmount) = 0;
};

// Plays a sequence of actions; a completion callback runs once, when the current play completes.
class ISequenceDriver {
 public:
  virtual ~ISequenceDriver() = default;
  virtual void AddCompletionCallback(const library::Delegate<void()>& pCallback) = 0;
  virtual void PlaySequence() = 0;
};

// Shows one of its named states; SetState may fall back to a default state.
class IStatefulObject {
 public:
  virtual ~IStatefulObject() = default;
  virtual void SetState(const std::string& pState) = 0;
  // The name of the current state, none when there is none.
  virtual std::optional<std::string> CurrentStateName() const = 0;
};

// Runs its named action (a scene component of the named actions).
class IGameFunctionExecutant {
 public:
  virtual ~IGameFunctionExecutant() = default;
  virtual void Execute() = 0;
};

}  // namespace vyk::quillon::behaviourtree
