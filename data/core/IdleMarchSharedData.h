#pragma once
// IdleMarchSharedData: the shared-data record of the player's idle march, published in the data
// centre under KEY by the idle-march service. Here only as far as the readers of its change
// notifications need it; the idle-march service derives the record with its state.
//
// Main thread only (it is a shared-data record).

#include "core/TypeName.h"

namespace vyk::quillon {

class IdleMarchSharedData {
 public:
  static constexpr const char* KEY = "IdleMarchSharedData";

  virtual ~IdleMarchSharedData() = default;
};
VYK_TYPE_NAME(IdleMarchSharedData, "VYK.Quillon.IdleMarchSharedData")

}  // namespace vyk::quillon
