#include "map/model/MapViewSequencer.h"

#include <fmt/format.h>

#include "log/Debug.h"

namespace vyk::quillon::map {

void MapViewSequencer::Issue(const void* pRequest) {
  if (pRequest != nullptr) sequenceOf[pRequest] = nextSequence++;
}

bool MapViewSequencer::ShouldApply(const void* pAnsweredRequest) {
  if (pAnsweredRequest == nullptr) return true;  // a push describes the present
  auto it = sequenceOf.find(pAnsweredRequest);
  // An answer to a request this sequencer never numbered (or forgot as stale) is not ordered.
  if (it == sequenceOf.end()) return true;
  const int64_t sequence = it->second;
  sequenceOf.erase(it);
  if (sequence < lastApplied) {
    ++staleDropped;
    Debug::LogWarning("Map", fmt::format("Map view answering request {} dropped: request {} was applied already.",
                                         sequence, lastApplied));
    return false;
  }
  lastApplied = sequence;
  if (sequenceOf.size() > MAX_IN_FLIGHT) {
    // Requests that never got an answer: the oldest are forgotten (their answers would be stale).
    std::erase_if(sequenceOf, [this](const auto& pEntry) { return pEntry.second < lastApplied; });
  }
  return true;
}

void MapViewSequencer::Forget(const void* pRequest) { sequenceOf.erase(pRequest); }

void MapViewSequencer::Reset() {
  sequenceOf.clear();
  lastApplied = -1;
}

}  // namespace vyk::quillon::map
