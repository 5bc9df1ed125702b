#pragma once
// IState: one state of a StateMachine; it carries the behaviour, the machine only
// sequences the calls.

namespace vyk::library {

class IState {
 public:
  virtual ~IState() = default;
  virtual void OnEnter() = 0;
  virtual void OnProcess() = 0;
  virtual void OnExit() = 0;
  virtual void Dispose() = 0;
};

}  // namespace vyk::library
