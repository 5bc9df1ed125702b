/*
 * Records the calling thread's frames with backtrace and joins their symbol names into one text.
 */
#include "diag/StackTrace.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace vyk {

std::string StackTrace::Current(int pSkip) {
  void* frames[MAX_FRAMES];
  const int count = backtrace(frames, MAX_FRAMES);
  // backtrace_symbols returns a single allocated block, so freeing the array frees the names too.
  const std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames, count), &std::free);
  std::string text;
  // Frame 0 is this function: a skip of 2 starts at frame 3, and a negative skip counts as 0.
  for (int i = 1 + (pSkip > 0 ? pSkip : 0); i < count; ++i) {
    if (!text.empty()) text += '\n';
    text += "  at ";
    text += names ? names.get()[i] : "?";
  }
  return text;
}

}  // namespace vyk
