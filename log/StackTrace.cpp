/*
 * Records raw return addresses first and turns them into text later, so that a stack can be kept
 * cheaply and named only when needed.
 */
#include "log/StackTrace.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

#include "log/Demangle.h"

namespace vyk {

StackTrace::Frames StackTrace::Capture(int pSkip) {
  void* frames[MAX_FRAMES];
  const int count = backtrace(frames, MAX_FRAMES);
  // Index 0 is Capture's own frame, hence the 1; a negative skip counts as 0.
  const int first = 1 + (pSkip > 0 ? pSkip : 0);
  return first < count ? Frames(frames + first, frames + count) : Frames{};
}

std::string StackTrace::Describe(const Frames& pFrames) {
  if (pFrames.empty()) return {};
  // The C library returns the pointers and strings in one malloc'ed block, so a single free
  // releases it; if that fails, each frame prints as "?".
  const std::unique_ptr<char*, decltype(&std::free)> names(
      backtrace_symbols(pFrames.data(), static_cast<int>(pFrames.size())), &std::free);
  std::string text;
  for (size_t i = 0; i < pFrames.size(); ++i) {
    if (!text.empty()) text += '\n';
    text += "  at ";
    text += names ? ReadableFrame(names.get()[i]) : "?";
  }
  return text;
}

std::string StackTrace::ReadableFrame(std::string_view pFrame) {
  const size_t open = pFrame.find('(');
  if (open == std::string_view::npos) return std::string(pFrame);
  size_t end = open + 1;
  while (end < pFrame.size() && pFrame[end] != '+' && pFrame[end] != ')') ++end;
  // A frame such as "module(+0x1c) [address]" has no symbol to demangle and is returned whole.
  if (end >= pFrame.size() || end == open + 1) return std::string(pFrame);
  const std::string symbol(pFrame.substr(open + 1, end - open - 1));
  return std::string(pFrame.substr(0, open + 1)) + Demangle(symbol.c_str()) + std::string(pFrame.substr(end));
}

// The added 1 leaves out Current's own frame too.
std::string StackTrace::Current(int pSkip) { return Describe(Capture(pSkip + 1)); }

}  // namespace vyk
