#pragma once
// GiftbarSharedData: the record of the running gift bars, under the data-centre key KEY
// ("GiftbarSharedData"): for a gift bar row's reference, its running instance with the player's
// points, or none while that gift bar does not run. The featured live event of the HUDs reads it
// and follows its changes.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "core/TypeName.h"

namespace vyk::quillon {

class IGiftbarInstance {
 public:
  virtual ~IGiftbarInstance() = default;
  virtual int64_t PlayerPoints() const = 0;
};

class GiftbarSharedData {
 public:
  static constexpr const char* KEY = "GiftbarSharedData";
  virtual ~GiftbarSharedData() = default;
  // The running instance of the gift bar row of that reference, or none.
  virtual std::shared_ptr<const IGiftbarInstance> GetActiveGiftBar(const std::string& pReference) const = 0;
};
VYK_TYPE_NAME(GiftbarSharedData, "VYK.Quillon.GiftbarSharedData")

}  // namespace vyk::quillon
