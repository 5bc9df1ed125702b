#pragma once
// IWindowUIManager: the least the start-up manager needs of the window system when it tears
// the client down (resetting every window stack, tearing down the world-space UI), and the
// current game stack on which components open their windows.
//
// Main thread only.

#include "app/IWindowUIStack.h"

namespace vyk::quillon {

class IWorldUIManager {
 public:
  virtual ~IWorldUIManager() = default;
  // Stops listening to selection, construction and map transitions; removes the building
  // information windows.
  virtual void TearDown() = 0;
};

class IWindowUIManager {
 public:
  virtual ~IWindowUIManager() = default;
  // Unregisters from the back key, deactivates the base and map stacks and resets all four.
  virtual void Reset() = 0;
  // Null when there is none.
  virtual IWorldUIManager* WorldUIManager() = 0;
  // The first active stack among the player-base, map and battle stacks, else the system
  // stack; null from a manager that has no stacks.
  virtual IWindowUIStack* CurrentGameStack() { return nullptr; }
};

}  // namespace vyk::quillon
