// The readable spelling of the frames of a call stack.
#include <gtest/gtest.h>

#include <string>

#include "log/StackTrace.h"

namespace vyk {
namespace {

// Passes backtrace lines through StackTrace::ReadableFrame and compares the whole result, so only
// a mangled name inside the parentheses may change while module path, offset and address stay as
// given.
TEST(StackTraceTest, FramesNameTheirSymbolsReadably) {
  struct Case {
    const char* frame;
    const char* readable;
  };
  // Unmangled names, bare offsets, empty parentheses and a parenthesis never closed must come back
  // unchanged.
  const Case cases[] = {
      {"./client(_ZN3vyk3Hud4ShowEv+0x1c) [0x55d0c0]", "./client(vyk::Hud::Show()+0x1c) [0x55d0c0]"},
      {"./client(_ZN3vyk3HudE) [0x1]", "./client(vyk::Hud) [0x1]"},
      {"/lib/libc.so.6(__libc_start_main+0xf3) [0x7f]", "/lib/libc.so.6(__libc_start_main+0xf3) [0x7f]"},
      {"./client(+0x1234) [0x55d0c0]", "./client(+0x1234) [0x55d0c0]"},
      {"./client() [0x55d0c0]", "./client() [0x55d0c0]"},
      {"no parenthesis at all", "no parenthesis at all"},
      {"./client(_ZN3vyk", "./client(_ZN3vyk"},
  };
  for (const auto& c : cases) EXPECT_EQ(StackTrace::ReadableFrame(c.frame), c.readable) << c.frame;
}

}  // namespace
}  // namespace vyk
