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
  // Every view request is numbered as it is sent, so an answer to one this sequencer does not
  // know answers a request it forgot as stale, or one sent before the last reset: it is older
  // than the view on screen and must not replace it.
  if (it == sequenceOf.end()) {
    ++staleDropped;
    Debug::LogWarning("Map", fmt::format("Map view answering a forgotten request dropped (requests up to {} were "
                                         "forgotten, request {} was applied).",
                                         forgottenBelow, lastApplied));
    return false;
  }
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
    forgottenBelow = lastApplied;
  }
  return true;
}

void MapViewSequencer::Forget(const void* pRequest) { sequenceOf.erase(pRequest); }

void MapViewSequencer::Reset() {
  sequenceOf.clear();
  // Numbers go on rising across a reset, so no request sent before it is taken for a newer one.
  forgottenBelow = nextSequence;
  lastApplied = nextSequence - 1;
}

}  // namespace vyk::quillon::map
