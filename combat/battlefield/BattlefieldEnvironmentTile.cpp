/*
 * Picks the path a unit drives on, in two steps: tags narrow the tile's weighted paths to the best
 * matches, then a weighted draw on the replay director settles a tie. The draw is spent only when
 * two or more paths tie, so adding a tied path shifts later results on that channel.
 */
#include "combat/battlefield/BattlefieldEnvironmentTile.h"

#include <algorithm>

#include "combat/battlefield/BasicPath.h"
#include "combat/replay/BattleReplayController.h"

namespace vyk::quillon {

namespace {

// A path without tags scores 0 and is therefore never a match.
int MatchCount(const std::shared_ptr<TagReference>& pOwn, const std::vector<std::string>& pWanted) {
  return pOwn ? pOwn->GetMatchCount(pWanted) : 0;
}

}  // namespace

const std::vector<BattlefieldEnvironmentTile::WeightedPath>& BattlefieldEnvironmentTile::GetBestMatchingPaths(
    const std::vector<std::string>& pTags) {
  matchingPathAuxiliaryList.clear();
  int best = 0;
  for (const WeightedPath& entry : WeightedPaths) {
    if (!entry.path) continue;
    const int count = MatchCount(entry.path->Tags, pTags);
    if (count <= 0 || count < best) continue;
    // A higher score discards the weaker matches gathered so far: scores 1, 2, 2 leave the second
    // and third paths, in their original order.
    if (count > best) {
      matchingPathAuxiliaryList.clear();
      best = count;
    }
    matchingPathAuxiliaryList.push_back(entry);
  }
  return matchingPathAuxiliaryList;
}

BasicPath* BattlefieldEnvironmentTile::GetRandomBestMatchingPaths(const std::vector<std::string>& pTags) {
  const auto& matches = GetBestMatchingPaths(pTags);
  if (matches.empty()) return nullptr;
  if (matches.size() == 1 || !BattleReplayController::Instance()) return matches.front().path;
  return GetRandom(matches);
}

BasicPath* BattlefieldEnvironmentTile::GetRandom(const std::vector<WeightedPath>& pPaths) {
  if (pPaths.empty()) return nullptr;
  float total = 0;
  for (const WeightedPath& entry : pPaths) total += entry.weight;
  BattleReplayController* director = BattleReplayController::Instance();
  if (!director) return pPaths.front().path;
  // Weights 1 and 3 total 4; a draw of 2.5 leaves 1.5 after the first path and -1.5 after the
  // second, so the second is taken.
  float r = director->GetRandom(0.0f, total, BattleReplayController::RandomChannel::PATH_SELECTION_RANDOM);
  for (const WeightedPath& entry : pPaths) {
    r -= entry.weight;
    if (r <= 0) return entry.path;
  }
  return nullptr;
}

}  // namespace vyk::quillon
