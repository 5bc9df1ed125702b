#pragma once
// StateMachine<TStateId>: a table of states keyed by an identifier, one current state, and
// a change request that takes effect at the owner's next UpdateMachine.
//
// Guarantees:
//   - A change happens only inside UpdateMachine, never inside ChangeToState; the update
//     that performs it processes no state (the new state's first OnProcess comes with the
//     next update).
//   - Order of a change: LeavingState(old), old.OnExit, StateLeft(old), then
//     EnteringState(new), new.OnEnter, StateEntered(new).
//   - Several requests before one update: the last wins. A request made while the old
//     state is being left replaces the target of the change in progress; one made while the
//     new state is being entered stays pending for the next update.
//   - A request for the current state's own identifier exits and re-enters it.
//   - Unregistered identifiers are ignored.
//   - Failures are not caught: a failure while leaving leaves the machine changing with
//     the old state current (the next update repeats the leave phase); a failure while
//     entering leaves the new state current and processed from the next update.
// Event subscribers run in subscription order.
//
// Main thread only; no lock.
//
// Dispose disposes every registered state (a state registered under two identifiers
// twice), clears the current and pending states and stops the machine without OnExit or
// events; the table and the subscribers stay, so the machine can be started again.

#include <string>
#include <string_view>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/runtime/IState.h"
#include "app/runtime/MulticastDelegate.h"
#include "app/runtime/Time.h"
#include "core/DelegateUtil.h"
#include "log/Debug.h"

namespace vyk::library {

template <class TStateId>
class StateMachine {
 public:
  using StateChangeEventCallback = Delegate<void(IState*)>;
  enum class InternalState { None = 0, Processing = 1, Changing = 2 };

  static constexpr std::string_view DEBUG_FILTER = "AI";

  IState* CurrentState() const { return currentState; }
  bool IsChangingState() const { return internalState != InternalState::Processing; }
  float StartTimestamp() const { return startTimestamp; }
  void SetStartTimestamp(float pValue) { startTimestamp = pValue; }

  // Replaces any state stored under the identifier; a current or pending state taken from
  // the table before stays as it is.
  void AddState(const TStateId& pId, IState* pState) {
    auto it = std::find_if(stateMap.begin(), stateMap.end(), [&](const auto& pEntry) { return pEntry.first == pId; });
    if (it != stateMap.end()) {
      it->second = pState;
    } else {
      stateMap.emplace_back(pId, pState);
    }
  }

  IState* GetState(const TStateId& pId) const {
    for (const auto& entry : stateMap) {
      if (entry.first == pId) return entry.second;
    }
    return nullptr;
  }

  void StartMachine(const TStateId& pId) {
    IState* state = GetState(pId);
    if (state == nullptr) return;
    nextState = state;
    internalState = InternalState::Changing;
    startTimestamp = Time::Default().RealTime();
  }

  void ChangeToState(const TStateId& pId) {
    IState* state = GetState(pId);
    if (state == nullptr) return;
    nextState = state;
    internalState = InternalState::Changing;
  }

  void UpdateMachine() {
    switch (internalState) {
      case InternalState::None:
        return;
      case InternalState::Processing:
        if (currentState != nullptr) currentState->OnProcess();
        return;
      case InternalState::Changing:
        break;
    }
    if (currentState != nullptr) {
      Raise(LeavingState, currentState);
      currentState->OnExit();
      Raise(StateLeft, currentState);
    }
    currentState = nextState;
    internalState = InternalState::Processing;
    nextState = nullptr;
    if (currentState != nullptr) {
      IState* entered = currentState;
      Raise(EnteringState, entered);
      entered->OnEnter();
      Raise(StateEntered, entered);
    }
  }

  void Dispose() {
    for (const auto& entry : stateMap) {
      if (entry.second != nullptr) entry.second->Dispose();
    }
    internalState = InternalState::None;
    currentState = nullptr;
    nextState = nullptr;
  }

  void SubscribeEnteringState(const StateChangeEventCallback& pCallback) { EnteringState.Subscribe(pCallback); }
  void UnsubscribeEnteringState(const StateChangeEventCallback& pCallback) { EnteringState.Unsubscribe(pCallback); }
  void SubscribeStateEntered(const StateChangeEventCallback& pCallback) { StateEntered.Subscribe(pCallback); }
  void UnsubscribeStateEntered(const StateChangeEventCallback& pCallback) { StateEntered.Unsubscribe(pCallback); }
  void SubscribeLeavingState(const StateChangeEventCallback& pCallback) { LeavingState.Subscribe(pCallback); }
  void UnsubscribeLeavingState(const StateChangeEventCallback& pCallback) { LeavingState.Unsubscribe(pCallback); }
  void SubscribeStateLeft(const StateChangeEventCallback& pCallback) { StateLeft.Subscribe(pCallback); }
  void UnsubscribeStateLeft(const StateChangeEventCallback& pCallback) { StateLeft.Unsubscribe(pCallback); }

  std::string GetAllDelegatesListText() const {
    return DelegateUtil::GetAllDelegateListText({
        DelegateUtil::MakeDelegateAndName(EnteringState.GetInvocationList(), "StateMachine.EnteringState"),
        DelegateUtil::MakeDelegateAndName(StateEntered.GetInvocationList(), "StateMachine.StateEntered"),
        DelegateUtil::MakeDelegateAndName(LeavingState.GetInvocationList(), "StateMachine.LeavingState"),
        DelegateUtil::MakeDelegateAndName(StateLeft.GetInvocationList(), "StateMachine.StateLeft"),
    });
  }

  void PrintLeakedDelegates() const {
    const std::string listing = GetAllDelegatesListText();
    if (!listing.empty()) Debug::LogWarning(DEBUG_FILTER, "State machine has subscribers left:\n" + listing);
  }

 private:
  static void Raise(const MulticastDelegate<IState*>& pEvent, IState* pState) {
    if (pEvent.HasSubscribers()) pEvent.Invoke(pState);
  }

  MulticastDelegate<IState*> EnteringState;
  MulticastDelegate<IState*> StateEntered;
  MulticastDelegate<IState*> LeavingState;
  MulticastDelegate<IState*> StateLeft;
  float startTimestamp = 0;
  // Registration order is the table's enumeration order (Dispose walks it).
  std::vector<std::pair<TStateId, IState*>> stateMap;
  InternalState internalState = InternalState::None;
  IState* currentState = nullptr;
  IState* nextState = nullptr;
};

}  // namespace vyk::library
