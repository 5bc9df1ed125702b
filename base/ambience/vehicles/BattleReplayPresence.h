#pragma once
// BattleReplayPresence: whether a battle replay is running, for the pieces below the replay that
// only need to know that (vehicle rigs choose their shadows by it). The replay's controller
// enters when it is made the running replay and leaves when it goes; only the owner that entered
// last can leave.
//
// Main thread only.

namespace vyk::quillon {

class BattleReplayPresence {
 public:
  static bool IsRunning() { return owner() != nullptr; }
  static void Enter(const void* pOwner) { owner() = pOwner; }
  static void Leave(const void* pOwner) {
    if (owner() == pOwner) owner() = nullptr;
  }
  static void Reset() { owner() = nullptr; }

 private:
  static const void*& owner() {
    static const void* current = nullptr;
    return current;
  }
};

}  // namespace vyk::quillon
