#pragma once
// IdleMarchSharedDataInternal: the idle-march record the idle-march service publishes: the chosen
// option's display package and the server time (Unix milliseconds) at which the running march
// started, 0 when none runs. The elapsed time reads the server clock given at construction (the
// device clock when none is given).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "data/core/IdleMarchSharedData.h"

namespace vyk::quillon::army {

class IdleMarchSharedDataInternal final : public IdleMarchSharedData {
 public:
  using ServerNow = std::function<int64_t()>;

  explicit IdleMarchSharedDataInternal(ServerNow pServerNow = {}) : serverNow(std::move(pServerNow)) {}

  std::shared_ptr<const data::DisplayPackageData> GetCurrentIdleDisplay() const override { return CurrentDisplayPackage; }
  bool IsPerformingIdleMarch() const override { return IdleMarchServerTimestamp > 0; }
  int64_t GetIdleMarchElapsedTime() const override;

  // The current server time in Unix milliseconds.
  int64_t ServerNowMilliseconds() const;

  std::shared_ptr<const data::DisplayPackageData> CurrentDisplayPackage;
  int64_t IdleMarchServerTimestamp = 0;

 private:
  ServerNow serverNow;
};

}  // namespace vyk::quillon::army
