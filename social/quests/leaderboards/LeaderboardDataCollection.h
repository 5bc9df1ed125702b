#pragma once
// The standings cache of one leaderboard: contiguous chunks of positions, each stamped with the
// real time it was cached.
//
//   LeaderboardRange         positions From to To, both ends included; text "[From=a, To=b]"
//   CachedLeaderboardData    one chunk; element k of Data holds position Range.From + k
//   LeaderboardDataCollection
//     GetMissingRanges(r)    the gaps of r that no chunk covers, in ascending order
//     IsCached(r)            nothing of r is missing but, at most, one tail that ends at r.To
//                            (the positions past the last participant the server returned)
//     GetParticipantsForRange(r)
//                            the cached standings of r in position order
//     AddCachedRange(start, list)
//                            caches the list as the chunk [start, start + n - 1]; chunks with an
//                            end inside it are dropped first; an empty list caches nothing
//     RemoveExpiredData()    drops every chunk at least dataLifeTime seconds old
//
// Chunks stay in ascending order of From and never overlap. The real-time clock is the
// engine's (Time::Default) unless another is given. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "logic/actions/ILeaderboardManager.h"

namespace vyk::quillon {

struct LeaderboardRange {
  int32_t From = 0;
  int32_t To = 0;
  bool IsInRange(int32_t i) const { return From <= i && i <= To; }
  bool IsInRange(const LeaderboardRange& pOther) const { return From <= pOther.From && pOther.To <= To; }
  std::string ToString() const;
  bool operator==(const LeaderboardRange&) const = default;
};

struct CachedLeaderboardData {
  LeaderboardRange Range;
  std::vector<LeaderboardParticipantData> Data;
  float Timestamp = 0.0F;
  void CopyData(const LeaderboardRange& pRange, std::vector<LeaderboardParticipantData>& pOutput) const;
};

class LeaderboardDataCollection {
 public:
  static constexpr float DEFAULT_DATA_LIFETIME_IN_SECS = 30.0F;
  using RealTimeSource = std::function<float()>;

  explicit LeaderboardDataCollection(float pDataLifeTime = DEFAULT_DATA_LIFETIME_IN_SECS, RealTimeSource pRealTime = nullptr);

  std::vector<LeaderboardRange>& GetMissingRanges(const LeaderboardRange& pRange, std::vector<LeaderboardRange>& pOutput) const;
  bool IsCached(const LeaderboardRange& pRange) const;
  int32_t FindInclusiveChunk(int32_t i) const;
  std::vector<LeaderboardParticipantData>& GetParticipantsForRange(const LeaderboardRange& pRange,
                                                                   std::vector<LeaderboardParticipantData>& pOutput) const;
  void AddCachedRange(int32_t pStart, std::vector<LeaderboardParticipantData> pList);
  void RemoveExpiredData();
  bool IsEmpty() const { return cachedLeaderboardData.empty(); }
  const std::vector<CachedLeaderboardData>& Chunks() const { return cachedLeaderboardData; }

 private:
  float Now() const;

  std::vector<CachedLeaderboardData> cachedLeaderboardData;
  float dataLifeTime;
  RealTimeSource realTime;
};

}  // namespace vyk::quillon
