#pragma once
// ICrashWrapper: the crash-report service as other subsystems use it: a custom key on the next
// report, or a handled exception recorded as a non-fatal report.
//
// Main thread only.

#include <string>

namespace vyk::crashhandling {

class ICrashWrapper {
 public:
  virtual ~ICrashWrapper() = default;
  virtual void SetKeyValue(const std::string& pKey, const std::string& pValue) = 0;
  virtual void LogCustomException(const std::string& pName, const std::string& pReason,
                                  const std::string& pStacktrace) = 0;
};

}  // namespace vyk::crashhandling
