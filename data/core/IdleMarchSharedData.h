#pragma once
// IdleMarchSharedData: the shared-data record of the player's idle march, published in the data
// centre under KEY by the idle-march service: the chosen option's display package and whether a
// march is out. This base answers "no option chosen, no march out"; the idle-march service
// publishes a record that derives from it with its state.
//
// Main thread only (it is a shared-data record).

#include <cstdint>
#include <memory>

#include "core/TypeName.h"
#include "records/DisplayPackageData.h"

namespace vyk::quillon {

class IdleMarchSharedData {
 public:
  static constexpr const char* KEY = "IdleMarchSharedData";

  virtual ~IdleMarchSharedData() = default;
  // The chosen option's display package; null when none is chosen.
  virtual std::shared_ptr<const data::DisplayPackageData> GetCurrentIdleDisplay() const { return nullptr; }
  // True while an idle march is out (its start time is above 0).
  virtual bool IsPerformingIdleMarch() const { return false; }
  // Whole seconds since the running march started, on the server clock; 0 when none runs.
  virtual int64_t GetIdleMarchElapsedTime() const { return 0; }
};
VYK_TYPE_NAME(IdleMarchSharedData, "VYK.Quillon.IdleMarchSharedData")

}  // namespace vyk::quillon
