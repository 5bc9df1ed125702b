/*
 * Loads the blocked-player list from the blob store into one shared in-memory list, serves copies
 * of it and writes it back. Creation and early reads both go through Fetch, whose continuation
 * fills the list on the main thread, so a read never waits for it. Saving sends what the list
 * holds at that moment.
 */
#include "player/UserSharedDataInternal.h"

namespace vyk::quillon {

std::shared_ptr<UserSharedDataInternal> UserSharedDataInternal::Create(std::shared_ptr<IBlobManager> pBlobManager) {
  // The shared_ptr must own the record before Fetch runs, since weak_from_this gives an empty
  // pointer on an unowned object.
  auto record = std::shared_ptr<UserSharedDataInternal>(new UserSharedDataInternal(std::move(pBlobManager)));
  if (record->blobManager && record->blobManager->IsDataReady()) record->Fetch();
  return record;
}

std::vector<int64_t> UserSharedDataInternal::GetBlockedPlayerIDs() const {
  if (blockedPlayerIDs) return *blockedPlayerIDs;
  Fetch();
  return {};
}

std::shared_ptr<library::ITask<std::vector<int64_t>>> UserSharedDataInternal::Fetch() const {
  // Without a blob store there is nothing to fetch; callers read a null task as "no list yet".
  if (!blobManager) return nullptr;
  std::weak_ptr<const UserSharedDataInternal> weak = weak_from_this();
  return blobManager->GetData<std::vector<int64_t>>(BlockedIDsBlobKey)
      ->ThenRunInMainThread([weak](const std::vector<int64_t>& pIds) -> std::vector<int64_t> {
        auto self = weak.lock();
        // The record died while the fetch ran: the task still yields the ids, but nothing is
        // stored.
        if (!self) return pIds;
        if (self->blockedPlayerIDs) {
          self->blockedPlayerIDs->clear();
        } else {
          self->blockedPlayerIDs = std::make_shared<std::vector<int64_t>>();
        }
        self->blockedPlayerIDs->insert(self->blockedPlayerIDs->end(), pIds.begin(), pIds.end());
        return *self->blockedPlayerIDs;
      });
}

std::shared_ptr<library::ITask<void>> UserSharedDataInternal::SaveBlockedPlayerIDsToBlob() {
  if (!blockedPlayerIDs) blockedPlayerIDs = std::make_shared<std::vector<int64_t>>();
  if (!blobManager) return nullptr;  // nowhere to save: callers read a null task as "not saved"
  return blobManager->SaveData<std::vector<int64_t>>(BlockedIDsBlobKey, *blockedPlayerIDs);
}

}  // namespace vyk::quillon
