#pragma once
// NewsManager::ViewedNewsDataStorage: the ids of the news items the player has
// already been shown, kept in the blob store under "NewsBlob" as the Base64
// text of the record's bytes. Ids are written one field each, 0 included; the
// reader also takes them packed. A fresh record holds an empty list.
//
// The news service owns the record; it is declared here, inside a holder
// named like the service, so that the codec can carry it without depending
// on that service.

#include <cstdint>
#include <vector>

namespace vyk::quillon::data {

struct NewsManager {
  struct ViewedNewsDataStorage;
};

struct NewsManager::ViewedNewsDataStorage {
  std::vector<int32_t> ids;

  friend bool operator==(const ViewedNewsDataStorage&, const ViewedNewsDataStorage&) = default;
};

}  // namespace vyk::quillon::data
