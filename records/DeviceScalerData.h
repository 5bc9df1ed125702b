#pragma once
// DeviceScalerData: the run-time table of device scaling entries, built by
// the game data from "Devices.bytes" (one flattened entry per reference).
// It is never stored in a file: its codec writes an empty message and its
// reader skips whatever a message holds, so a decoded one always has an
// empty entry list and an empty map.

#include <string>
#include <vector>

#include "records/DeviceScalerDataStorage.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct DeviceScalerData {
  std::vector<DeviceScalerDataEntry> entries;
  Map<std::string, DeviceScalerDataEntry> flattenEntriesByReference;  // ordinal keys
};

}  // namespace vyk::quillon::data
