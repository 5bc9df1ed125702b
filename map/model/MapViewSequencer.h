#pragma once
// MapViewSequencer: keeps a slow answer for an old area from replacing a newer view. Requests for
// map views are not cancelled, so their answers can arrive out of order; each request gets the
// next number of a client counter (message ids restart with every connection and cannot order
// them), and an answer to a request older than the last one applied is stale.
//
//   Issue(request)      numbers a request as it is sent.
//   ShouldApply(reply)  true for a push (no request) and for an answer to a request at least as
//                       new as the last applied one (which it then becomes); false, logged, for a
//                       stale answer and for an answer to a request it does not know.
//   Forget(request)     drops the number of a request that failed (an error or no answer).
// Once more than MAX_IN_FLIGHT requests wait, those older than the last applied one are forgotten:
// the watermark rises to the last applied number, and their late answers are dropped as stale.
// A reset forgets every waiting request the same way.
//
// Main thread only.

#include <cstdint>
#include <cstddef>
#include <unordered_map>

namespace vyk::quillon::map {

class MapViewSequencer {
 public:
  static constexpr size_t MAX_IN_FLIGHT = 64;

  void Issue(const void* pRequest);
  void Forget(const void* pRequest);
  bool ShouldApply(const void* pAnsweredRequest);
  void Reset();
  size_t InFlight() const { return sequenceOf.size(); }
  int64_t LastApplied() const { return lastApplied; }
  // Requests numbered below it are forgotten; answers to them never apply.
  int64_t ForgottenBelow() const { return forgottenBelow; }
  int32_t StaleDropped() const { return staleDropped; }

 private:
  std::unordered_map<const void*, int64_t> sequenceOf;
  int64_t nextSequence = 0;
  int64_t lastApplied = -1;
  int64_t forgottenBelow = 0;
  int32_t staleDropped = 0;
};

}  // namespace vyk::quillon::map
