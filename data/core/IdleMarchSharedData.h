#pragma once
// IdleMarchSharedData: the shared-data record of the player's idle march, published in the data
// centre under KEY by the idle-march service; IdleMarchSharedDataInternal is its writable form.
//
//   GetCurrentIdleDisplay()    the chosen option's display package, null when none is chosen.
//   GetCurrentRewards()        the chosen option's reward tiers (ascending idle time), null when
//                              none is chosen.
//   IsPerformingIdleMarch()    the march's server start time is above 0.
//   GetIdleMarchElapsedTime()  (server clock now - start time) / 1000, whole seconds, truncated;
//                              0 when no march runs or no server clock is known.
//
// Main thread only (it is a shared-data record).

#include <cstdint>
#include <memory>
#include <vector>

#include "core/TypeName.h"
#include "records/DisplayPackageData.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

// One reward tier of an idle-march option: what a march out at least minimumSeconds returns.
struct IdleMarchRewards {
  int64_t minimumSeconds = 0;
  std::vector<data::Obtainable> rewards;
};

class IdleMarchSharedData {
 public:
  static constexpr const char* KEY = "IdleMarchSharedData";

  virtual ~IdleMarchSharedData() = default;
  virtual std::shared_ptr<const data::DisplayPackageData> GetCurrentIdleDisplay() const { return nullptr; }
  virtual std::shared_ptr<const std::vector<IdleMarchRewards>> GetCurrentRewards() const { return nullptr; }
  virtual bool IsPerformingIdleMarch() const { return false; }
  virtual int64_t GetIdleMarchElapsedTime() const { return 0; }
};
VYK_TYPE_NAME(IdleMarchSharedData, "VYK.Quillon.IdleMarchSharedData")

}  // namespace vyk::quillon
