#pragma once
// GiftbarSharedData: the record of the gift bars (the reward tracks of live events), under the
// data-centre key KEY ("GiftbarSharedData"): for a gift bar row's reference, its running
// instance with the player's points, or none while that gift bar does not run. The gift bar
// service (economy/gifts) publishes it; the featured live event of the HUDs reads it and follows
// its changes.
//
// Main thread only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/TypeName.h"
#include "net/messages/SharedMessages.h"

namespace vyk::quillon {

class IGiftbarInstance {
 public:
  using Clock = std::chrono::system_clock;
  virtual ~IGiftbarInstance() = default;
  virtual const std::string& Reference() const = 0;
  virtual const std::vector<network::servermessages::GiftbarReward>& Rewards() const = 0;
  virtual int64_t PlayerPoints() const = 0;
  virtual Clock::time_point FinishTime() const = 0;
  virtual Clock::time_point StartTime() const = 0;
  virtual int64_t CalendarTick() const = 0;
  virtual bool IsActive() const = 0;
  virtual const std::string& ObjectivesId() const = 0;
};

class GiftbarSharedData {
 public:
  static constexpr const char* KEY = "GiftbarSharedData";
  virtual ~GiftbarSharedData() = default;
  virtual std::vector<std::shared_ptr<IGiftbarInstance>>& GetActiveGiftBars(
      std::vector<std::shared_ptr<IGiftbarInstance>>& pOutput) const = 0;
  virtual std::vector<std::shared_ptr<IGiftbarInstance>> GetActiveGiftBars() const = 0;
  virtual std::shared_ptr<IGiftbarInstance> GetActiveGiftBar(const std::string& pReference) const = 0;
  virtual std::shared_ptr<IGiftbarInstance> GetGiftBar(const std::string& pReference, int64_t pCalendarTick) const = 0;
};
VYK_TYPE_NAME(GiftbarSharedData, "VYK.Quillon.GiftbarSharedData")

}  // namespace vyk::quillon
