#pragma once
// A player record for window tests that answers only the player's power, which a test sets.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/UserSharedData.h"

namespace vyk::quillon::testing {

class PowerRecord final : public UserSharedData {
 public:
  explicit PowerRecord(int64_t pPower = 0) : power(pPower) {}
  std::shared_ptr<IUserInfo> CurrentUserInfo() const override { return nullptr; }
  int64_t CurrentUserPower() const override { return power; }
  std::vector<int64_t> GetBlockedPlayerIDs() const override { return {}; }
  std::shared_ptr<library::ITask<std::vector<int64_t>>> FetchBlockedPlayerIDs() override { return nullptr; }
  std::shared_ptr<library::ITask<void>> SaveBlockedPlayerIDsToBlob() override { return nullptr; }

  int64_t power = 0;
};

}  // namespace vyk::quillon::testing
