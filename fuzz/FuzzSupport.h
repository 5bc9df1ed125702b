#pragma once
// What every fuzz target shares (include it once per target):
//   - property checks: a broken property prints what broke and aborts, so libFuzzer keeps the
//     input as a crash artifact together with the reason;
//   - LLVMFuzzerInitialize, which sends the log to a sink that drops it: the readers log every
//     malformed input, and writing millions of lines would only slow the search down (the
//     lines are still formatted, so that code is exercised too).

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "log/Debug.h"

namespace vyk::fuzz {

[[noreturn]] inline void Fail(std::string_view pWhat, std::string_view pDetail = {}) {
  std::fprintf(stderr, "fuzz property broken: %.*s%.*s\n", static_cast<int>(pWhat.size()), pWhat.data(),
               static_cast<int>(pDetail.size()), pDetail.data());
  std::abort();
}

}  // namespace vyk::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vyk::Debug::SetSink([](vyk::LogLevel, std::string_view, std::string_view) {});
  return 0;
}

#define VYK_FUZZ_FAIL(...) ::vyk::fuzz::Fail(__VA_ARGS__)
#define VYK_FUZZ_CHECK(cond, what)         \
  do {                                     \
    if (!(cond)) ::vyk::fuzz::Fail(what);  \
  } while (0)
