#pragma once
// IScanRecordLookup: whether the local scan record of a march or a map tile already holds the
// scanned info ("ScannedInfo"). Asking finds the record or creates one without info, and sends
// nothing. The scan service implements it.
//
// Main thread only.

#include <cstdint>

#include "core/Point2D.h"

namespace vyk::quillon {

class IScanRecordLookup {
 public:
  static constexpr const char* SCANNED_INFO = "ScannedInfo";
  virtual ~IScanRecordLookup() = default;
  virtual bool IsMarchScanned(int64_t pPlayerId, int64_t pArmyId) = 0;
  virtual bool IsTileScanned(int32_t pRealmId, library::Point2D pCell) = 0;
};

}  // namespace vyk::quillon
