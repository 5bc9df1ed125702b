#pragma once
// UserManager::SocialAccountDataStorage: the user service's record of the
// player's social accounts, kept in the blob store under "SocialAccountData".
// It derives from the key-value store's JSON record but carries nothing of
// its own: its writer writes no field, so the inherited `json` never travels
// and the encoded record is always zero bytes (an empty Base64 text), and its
// reader skips every field, leaving the record it fills as it was.
//
// Declared beside the codec rather than in data/ because its base belongs to
// the key-value storage records that the codec carries.

#include "codec/records/KeyValueStorageRecords.h"

namespace vyk::quillon::data {

struct UserManager {
  struct SocialAccountDataStorage;
};

struct UserManager::SocialAccountDataStorage
    : ::vyk::quillon::network::servermessages::protobuf::kvs::JsonDataStorage {
  SocialAccountDataStorage() = default;
};

}  // namespace vyk::quillon::data
