#pragma once
// DebugPause: the engine's debug pause. Headless there is no debugger to stop in: a request is
// counted (and can be read by tests and developer tools) and nothing else happens.
//
// Main thread only.

namespace vyk::engine {

class DebugPause {
 public:
  static void Break() { ++Count(); }
  static int RequestCount() { return Count(); }

 private:
  static int& Count() {
    static int count = 0;
    return count;
  }
};

}  // namespace vyk::engine
