#pragma once
// UserSharedDataInternal: the writable form of the published user record (core/UserSharedData.h),
// owned by the user service, which publishes the one instance under UserSharedData::KEY and
// again under POWER_KEY.
//
// Guarantees:
//   - The current user is null before the first game login and after Clear; the power and the
//     blocked list are kept across resets.
//   - The blocked list is the blob "BlockedPlayerIDs" (a list of 64-bit player ids). Until it
//     was read or saved, GetBlockedPlayerIDs answers an empty list and starts a fetch; later it
//     answers a copy. A fetch replaces the list's contents in place; a failed fetch leaves the
//     list as it was and fails its task.
//   - Made while the blob store's data is ready, the record fetches the list at once.
//
// Main thread only (the fetch completes on the main thread).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IBlobManager.h"
#include "core/UserSharedData.h"
#include "player/UserInfo.h"

namespace vyk::quillon {

class UserSharedDataInternal final : public UserSharedData, public std::enable_shared_from_this<UserSharedDataInternal> {
 public:
  static constexpr const char* BlockedIDsBlobKey = "BlockedPlayerIDs";

  // Starts the first fetch when the store's data is ready.
  static std::shared_ptr<UserSharedDataInternal> Create(std::shared_ptr<IBlobManager> pBlobManager);

  std::shared_ptr<IUserInfo> CurrentUserInfo() const override { return userInfo; }
  int64_t CurrentUserPower() const override { return power; }
  std::vector<int64_t> GetBlockedPlayerIDs() const override;
  std::shared_ptr<library::ITask<std::vector<int64_t>>> FetchBlockedPlayerIDs() override { return Fetch(); }
  std::shared_ptr<library::ITask<void>> SaveBlockedPlayerIDsToBlob() override;

  void Clear() { userInfo.reset(); }
  const std::shared_ptr<UserInfo>& GetUserInfo() const { return userInfo; }
  void SetUserInfo(std::shared_ptr<UserInfo> pUserInfo) { userInfo = std::move(pUserInfo); }
  // These act on the current user, which must exist.
  void SetUserName(std::string pName) { userInfo->SetUserName(std::move(pName)); }
  void SetUserAvatar(int32_t pAvatar) { userInfo->SetUserAvatar(pAvatar); }
  void SetTOLVId(int64_t pId) { userInfo->SetVYKId(pId); }
  void SetSocialAccountBound(SocialAccountTypes pType) { userInfo->SetBoundAccount(pType); }
  bool IsSocialAccountBound(SocialAccountTypes pType) const { return userInfo->IsSocialAccountBound(pType); }
  void SetUserPower(int64_t pPower) { power = pPower; }

  // The live list; null until first read or saved.
  const std::shared_ptr<std::vector<int64_t>>& BlockedPlayerIDs() const { return blockedPlayerIDs; }

 private:
  explicit UserSharedDataInternal(std::shared_ptr<IBlobManager> pBlobManager) : blobManager(std::move(pBlobManager)) {}
  std::shared_ptr<library::ITask<std::vector<int64_t>>> Fetch() const;

  std::shared_ptr<UserInfo> userInfo;
  int64_t power = 0;
  std::shared_ptr<IBlobManager> blobManager;
  // Filled by fetches, also those a read starts.
  mutable std::shared_ptr<std::vector<int64_t>> blockedPlayerIDs;
};

}  // namespace vyk::quillon
