#pragma once
// CrashSdkReporter: the account platform's crash calls (ICrashReporter) handed to the
// crash-reporting SDK, which records each handled exception and reports it as the SDK's other
// reports go. It holds the SDK for its own life; a null SDK records nothing.
//
// Main thread only.

#include <memory>
#include <string>

#include "account/ICrashReporter.h"
#include "platform/sdk/CrashSdk.h"

namespace vyk::crashhandling {

class CrashSdkReporter final : public quillon::ICrashReporter {
 public:
  explicit CrashSdkReporter(std::shared_ptr<sdk::CrashSdk> pSdk) : sdk(std::move(pSdk)) {}

  void RecordCustomException(const std::string& pName, const std::string& pReason,
                             const std::string& pStackTrace) override {
    if (sdk) sdk->RecordCustomException(pName, pReason, pStackTrace);
  }

 private:
  std::shared_ptr<sdk::CrashSdk> sdk;
};

}  // namespace vyk::crashhandling
