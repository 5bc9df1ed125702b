#pragma once
// A string-keyed state machine: states are added under ids (ordinal comparison) and switched by
// id. Switching to an unknown id or to the current state does nothing and answers the current
// state; otherwise the old state's OnExit(new) runs before the new state's OnEnter(old), and the
// new state is answered. ClearStates empties the table but keeps the current state. Adding an
// id twice is an error (std::invalid_argument) and keeps the first state.
//
// The machine does not own its states; they outlive it (the window that creates both keeps
// them).
//
// Main thread only.

#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace vyk::quillon {

class ISimpleStateMachine;

class SimpleState {
 public:
  virtual ~SimpleState() = default;
  virtual void Setup(ISimpleStateMachine* pMachine) { stateMachine = pMachine; }
  virtual void OnEnter(SimpleState* /*pPrevious*/) {}
  virtual void OnExit(SimpleState* /*pNext*/) {}
  ISimpleStateMachine* StateMachine() const { return stateMachine; }

 protected:
  ISimpleStateMachine* stateMachine = nullptr;
};

class ISimpleStateMachine {
 public:
  virtual ~ISimpleStateMachine() = default;
  virtual SimpleState* SetState(const std::string& pStateId) = 0;
};

template <typename T>
class SimpleStateMachine final : public ISimpleStateMachine {
  static_assert(std::is_base_of_v<SimpleState, T>, "states derive from SimpleState");

 public:
  T* CurrentState() const { return currentState; }

  void AddState(const std::string& pStateId, T* pState) {
    if (pState == nullptr) throw std::invalid_argument("A state machine's state cannot be null: " + pStateId);
    if (statesById.contains(pStateId)) throw std::invalid_argument("The state machine already has a state " + pStateId);
    pState->Setup(this);
    statesById.emplace(pStateId, pState);
  }

  void ClearStates() { statesById.clear(); }

  T* SetState(const std::string& pStateId) override {
    const auto found = statesById.find(pStateId);
    if (found == statesById.end() || found->second == currentState) return currentState;
    T* previous = currentState;
    T* next = found->second;
    if (previous != nullptr) previous->OnExit(next);
    currentState = next;
    next->OnEnter(previous);
    return next;
  }

  bool HasState(const std::string& pStateId) const { return statesById.contains(pStateId); }

 private:
  T* currentState = nullptr;
  // std::string's operator< is an ordinal (byte-wise) order.
  std::map<std::string, T*> statesById;
};

}  // namespace vyk::quillon
