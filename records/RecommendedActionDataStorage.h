#pragma once
// RecommendedManager::RecommendedActionDataStorage: the recommended next
// actions whose objective the player completed and those whose reward was
// collected, kept in the blob store under "RecommendedNextActions" as the
// Base64 text of the record's bytes. Ids are written one field each, 0
// included; the reader also takes them packed. A fresh record holds two empty
// lists.
//
// The recommended actions service owns the record; it is declared here,
// inside a holder named like the service, so that the codec can carry it
// without depending on that service.

#include <cstdint>
#include <vector>

namespace vyk::quillon::data {

struct RecommendedManager {
  struct RecommendedActionDataStorage;
};

struct RecommendedManager::RecommendedActionDataStorage {
  std::vector<int32_t> completedActions;
  std::vector<int32_t> collectedActions;

  friend bool operator==(const RecommendedActionDataStorage&, const RecommendedActionDataStorage&) = default;
};

}  // namespace vyk::quillon::data
