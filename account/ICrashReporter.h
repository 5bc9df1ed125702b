#pragma once
// ICrashReporter: the few calls of the crash-reporting SDK the account platform makes. The
// diagnostics subsystem's crash SDK implements it; without one bound, nothing is recorded.

#include <string>

namespace vyk::quillon {

class ICrashReporter {
 public:
  virtual ~ICrashReporter() = default;
  // A handled exception: its name, its reason and the place it was handled (as its stack text).
  virtual void RecordCustomException(const std::string& pName, const std::string& pReason,
                                     const std::string& pStackTrace) = 0;
};

}  // namespace vyk::quillon
