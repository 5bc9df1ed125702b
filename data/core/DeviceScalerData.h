#pragma once
// DeviceScalerData: the device scaling table ("Devices.bytes"): device profiles with the
// quality settings that suit them, each profile complete once its inheritance is resolved.
//
// A profile names its parent in ParentReference; every setting it leaves absent or empty comes
// from the nearest ancestor that sets it. Create resolves this once:
//   - Profiles are indexed by Reference in table order; a later profile of the same name
//     replaces the earlier one's settings but keeps the earlier one's position.
//   - Each resolved profile starts empty with the name as its Reference and takes the 17
//     inherited settings (PROMO_MEMBER_COUNT: every setting but Reference, ParentReference, GPU
//     and GraphicsMemory) from its chain, root ancestor first, so a setting set closer to the
//     profile wins and an empty setting never erases an inherited one. GPU, GraphicsMemory and
//     ParentReference stay absent in resolved profiles.
//   - A ParentReference that names no profile, or a chain that comes back to a profile already
//     on it, makes Create throw DeviceScalerDataError naming the profile (never a loop).
//   - A file that does not decode makes Create throw GameDataLoadError with the codec's reason.
//
// The device scaling service walks GetDeviceEntries in order to pick the running device's
// profile by its DeviceId, Platform and Memory.
//
// Built on a loader pool thread; read only on the main thread; nothing changes after Create.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

#include "records/DeviceScalerData.h"
#include "records/DeviceScalerDataStorage.h"

namespace vyk::quillon {

class DeviceScalerDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DeviceScalerData final : public data::DeviceScalerData {
 public:
  static constexpr int PROMO_MEMBER_COUNT = 17;

  DeviceScalerData() = default;
  // Resolves the stored profiles (the rules above).
  explicit DeviceScalerData(const data::DeviceScalerDataStorage& pStorage);

  static std::shared_ptr<const DeviceScalerData> Create(const std::string& pBinaryData);

  const std::vector<data::DeviceScalerDataEntry>& GetDeviceEntries() const { return entries; }
  size_t RowCount() const { return entries.size(); }
  const data::Map<std::string, data::DeviceScalerDataEntry>& GetEntriesByReference() const {
    return flattenEntriesByReference;
  }

  // Overwrites the setting with the value when the value is neither absent nor empty.
  static void CopyParameterIfValid(data::Text& pParameter, const data::Text& pValue);
};

}  // namespace vyk::quillon
