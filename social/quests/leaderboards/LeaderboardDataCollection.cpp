/*
 * Keeps the standings of one board as a vector of position chunks and answers range questions from
 * it. GetMissingRanges tells a caller what to fetch, AddCachedRange stores what came back, and
 * GetParticipantsForRange finds the chunks at both ends of a range and copies out of them. The gap
 * walk and the binary search both depend on the ascending order of the chunks. The queries do not
 * look at timestamps, so stale chunks count until RemoveExpiredData is called.
 */
#include "social/quests/leaderboards/LeaderboardDataCollection.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/runtime/Time.h"

namespace vyk::quillon {

namespace {
// The scratch list of IsCached, shared by every collection (main thread only).
std::vector<LeaderboardRange>& ScratchRanges() {
  static std::vector<LeaderboardRange> scratch;
  return scratch;
}
}  // namespace

std::string LeaderboardRange::ToString() const { return fmt::format("[From={}, To={}]", From, To); }

// Appends the overlap of the chunk and the range. A chunk of 10 to 19 asked for 15 to 30 gives
// positions 15 to 19, which are Data[5] to Data[9]. No overlap makes first greater than last, and
// nothing is added.
void CachedLeaderboardData::CopyData(const LeaderboardRange& pRange, std::vector<LeaderboardParticipantData>& pOutput) const {
  const int64_t first = std::max(Range.From, pRange.From);
  const int64_t last = std::min(Range.To, pRange.To);
  for (int64_t i = first; i <= last; ++i) {
    const int64_t index = i - Range.From;
    if (index < 0 || index >= static_cast<int64_t>(Data.size())) break;
    pOutput.push_back(Data[static_cast<size_t>(index)]);
  }
}

LeaderboardDataCollection::LeaderboardDataCollection(float pDataLifeTime, RealTimeSource pRealTime)
    : dataLifeTime(pDataLifeTime), realTime(std::move(pRealTime)) {}

float LeaderboardDataCollection::Now() const { return realTime ? realTime() : library::Time::Default().RealTime(); }

// Appends to pOutput without clearing it. With chunks 0 to 9 and 20 to 29, a request for 5 to 34
// yields the gaps 10 to 19 and 30 to 34.
std::vector<LeaderboardRange>& LeaderboardDataCollection::GetMissingRanges(const LeaderboardRange& pRange,
                                                                         std::vector<LeaderboardRange>& pOutput) const {
  // 64-bit cursor: a chunk ending at the largest position leaves no overflow behind it.
  int64_t cursor = pRange.From;
  for (const auto& chunk : cachedLeaderboardData) {
    if (chunk.Range.To < pRange.From) continue;
    if (chunk.Range.From > pRange.To) break;
    if (cursor < chunk.Range.From) pOutput.push_back({static_cast<int32_t>(cursor), chunk.Range.From - 1});
    cursor = static_cast<int64_t>(chunk.Range.To) + 1;
  }
  if (cursor <= pRange.To) pOutput.push_back({static_cast<int32_t>(cursor), pRange.To});
  return pOutput;
}

bool LeaderboardDataCollection::IsCached(const LeaderboardRange& pRange) const {
  auto& scratch = ScratchRanges();
  scratch.clear();
  GetMissingRanges(pRange, scratch);
  // With no chunk in the range the single gap is the whole range, which also ends at To, so the
  // range passes and reads back as an empty list.
  return scratch.empty() || (scratch.size() == 1 && scratch.front().To == pRange.To);
}

int32_t LeaderboardDataCollection::FindInclusiveChunk(int32_t i) const {
  int32_t lo = 0;
  int32_t hi = static_cast<int32_t>(cachedLeaderboardData.size()) - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const auto& range = cachedLeaderboardData[static_cast<size_t>(mid)].Range;
    if (i < range.From) {
      hi = mid - 1;
    } else if (i <= range.To) {
      return mid;
    } else {
      lo = mid + 1;
    }
  }
  return -1;
}

std::vector<LeaderboardParticipantData>& LeaderboardDataCollection::GetParticipantsForRange(
    const LeaderboardRange& pRange, std::vector<LeaderboardParticipantData>& pOutput) const {
  const int32_t first = FindInclusiveChunk(pRange.From);
  int32_t last = FindInclusiveChunk(pRange.To);
  // An end position outside the chunks falls back to the last chunk, and CopyData clips to the
  // range. With one chunk 0 to 6, a request for 0 to 9 returns seven entries.
  if (last < 0) last = static_cast<int32_t>(cachedLeaderboardData.size()) - 1;
  if (first < 0 || last < 0 || first > last) return pOutput;
  for (int32_t k = first; k <= last; ++k) cachedLeaderboardData[static_cast<size_t>(k)].CopyData(pRange, pOutput);
  return pOutput;
}

void LeaderboardDataCollection::AddCachedRange(int32_t pStart, std::vector<LeaderboardParticipantData> pList) {
  if (pList.empty()) return;
  CachedLeaderboardData chunk;
  const int64_t to = static_cast<int64_t>(pStart) + static_cast<int64_t>(pList.size()) - 1;
  chunk.Range = {pStart, static_cast<int32_t>(std::min<int64_t>(to, INT32_MAX))};
  // The list is cut together with the range, so Data keeps one element per position.
  if (to > INT32_MAX) pList.resize(static_cast<size_t>(static_cast<int64_t>(INT32_MAX) - pStart + 1));
  chunk.Data = std::move(pList);
  chunk.Timestamp = Now();
  std::erase_if(cachedLeaderboardData, [&](const CachedLeaderboardData& c) {
    return chunk.Range.IsInRange(c.Range.From) || chunk.Range.IsInRange(c.Range.To);
  });
  // The insert position is searched after the erase, which would have invalidated an earlier
  // iterator.
  auto at = std::find_if(cachedLeaderboardData.begin(), cachedLeaderboardData.end(),
                         [&](const CachedLeaderboardData& c) { return c.Range.To > chunk.Range.From; });
  cachedLeaderboardData.insert(at, std::move(chunk));
}

void LeaderboardDataCollection::RemoveExpiredData() {
  const float now = Now();
  std::erase_if(cachedLeaderboardData, [&](const CachedLeaderboardData& c) { return now >= c.Timestamp + dataLifeTime; });
}

}  // namespace vyk::quillon
