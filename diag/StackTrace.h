#pragma once
// StackTrace: the calling thread's call stack as text, one frame per line ("  at <frame>"),
// innermost first, for diagnostics (the creation trace of tasks in developer builds).
//
// Frames are named by the C library's symbol look-up (module, symbol when exported, offset);
// no line numbers. At most MAX_FRAMES frames are recorded. Safe from any thread; it allocates,
// so it is for developer builds and failure paths only.

#include <string>

namespace vyk {

struct StackTrace {
  static constexpr int MAX_FRAMES = 48;
  // pSkip: innermost frames left out (the caller's own helpers); this function is always left out.
  static std::string Current(int pSkip = 0);
};

}  // namespace vyk
