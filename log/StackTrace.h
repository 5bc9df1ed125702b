#pragma once
// StackTrace: the calling thread's call stack as text, one frame per line ("  at <frame>"),
// innermost first, for diagnostics (the creation trace of tasks in developer builds).
//
// Frames are named by the C library's symbol look-up (module, symbol when exported, offset),
// the symbol in its readable spelling ("binary(vyk::Hud::Show()+0x1c) [0x55d0]"); no line numbers. At most MAX_FRAMES frames are recorded. Safe from any thread; it allocates,
// so it is for developer builds and failure paths only.

#include <string>
#include <string_view>
#include <vector>

namespace vyk {

struct StackTrace {
  static constexpr int MAX_FRAMES = 48;
  // The return addresses of a call stack, innermost first: cheap to take, named later.
  using Frames = std::vector<void*>;

  // pSkip: innermost frames left out (the caller's own helpers); this function is always left out.
  static std::string Current(int pSkip = 0);
  // The frames only; Describe names them (the expensive part) when the text is wanted.
  static Frames Capture(int pSkip = 0);
  static std::string Describe(const Frames& pFrames);
  // One frame of the symbol look-up ("module(symbol+offset) [address]") with the symbol
  // demangled; a frame of another shape, or a symbol that does not demangle, as it is.
  static std::string ReadableFrame(std::string_view pFrame);
};

}  // namespace vyk
