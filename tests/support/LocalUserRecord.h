#pragma once
// A user record for tests that need a current user and nothing of the user service.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/IUserInfo.h"
#include "core/UserSharedData.h"

namespace vyk::quillon::testing {

// The local user record with only a current user of that id (named "local").
class LocalUserRecord final : public UserSharedData, public IUserInfo {
 public:
  explicit LocalUserRecord(int64_t pId) : id(pId) {}
  std::shared_ptr<IUserInfo> CurrentUserInfo() const override {
    return std::shared_ptr<IUserInfo>(std::shared_ptr<IUserInfo>{}, const_cast<LocalUserRecord*>(this));
  }
  int64_t CurrentUserPower() const override { return 0; }
  std::vector<int64_t> GetBlockedPlayerIDs() const override { return {}; }
  std::shared_ptr<library::ITask<std::vector<int64_t>>> FetchBlockedPlayerIDs() override { return nullptr; }
  std::shared_ptr<library::ITask<void>> SaveBlockedPlayerIDsToBlob() override { return nullptr; }
  int64_t Id() const override { return id; }
  std::string Name() const override { return "local"; }
  int32_t Avatar() const override { return 0; }
  int64_t VYKId() const override { return 0; }
  bool IsSocialAccountBound(SocialAccountTypes) const override { return false; }
  std::vector<SocialAccountTypes> GetBoundAccountTypes() const override { return {}; }
  void SetBoundAccount(SocialAccountTypes) override {}
  int64_t id;
};

}  // namespace vyk::quillon::testing
