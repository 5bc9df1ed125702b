#pragma once
// IGameContext: one game mode (player base, world map, battle) on the context stack.
//
// Start, Finish, Activate and Deactivate begin a transition; the context calls the done
// callback with itself when the transition is complete, either before returning or later
// (on the main thread).

#include <functional>
#include <string>

namespace vyk::library {

class IGameContext {
 public:
  using DoneCallback = std::function<void(IGameContext&)>;

  virtual ~IGameContext() = default;
  virtual void Start(DoneCallback pDoneCallback) = 0;
  virtual void Finish(DoneCallback pDoneCallback) = 0;
  virtual void Activate(DoneCallback pDoneCallback) = 0;
  virtual void Deactivate(DoneCallback pDoneCallback) = 0;
  virtual std::string GetName() const = 0;
};

}  // namespace vyk::library
