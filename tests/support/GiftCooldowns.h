/*
 * Serves gifting cooldowns from a map that the test fills directly, with each entry holding a
 * fixed id and the remaining time it was built with.
 */
#pragma once
// A gifting record for tests: the cooldowns by gifting id, each with its remaining seconds.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/CountdownTime.h"
#include "economy/gifts/GiftingSharedData.h"

namespace vyk::quillon::testing {

class GiftCooldown final : public IGiftingCooldownData {
 public:
  GiftCooldown(std::string pId, float pRemaining) : id(std::move(pId)), remaining(pRemaining) {}
  const std::string& GiftingId() const override { return id; }
  const library::CountdownTime& RemainingTime() const override { return remaining; }
  int64_t TimerId() const override { return 0; }
  std::string id;
  library::CountdownTime remaining;
};

class GiftCooldowns final : public GiftingSharedData {
 public:
  Cooldown GetGiftingCooldown(const std::string& pGiftingId) const override {
    const auto found = byId.find(pGiftingId);
    // An id without an entry gives null, not a finished cooldown.
    return found != byId.end() ? found->second : nullptr;
  }
  // Leaves the output untouched, so a prefix search finds nothing even when byId holds matching
  // ids.
  void GetGiftingCooldownsWithPrefix(const std::string&, std::vector<Cooldown>&) const override {}
  std::map<std::string, Cooldown> byId;
};

}  // namespace vyk::quillon::testing
