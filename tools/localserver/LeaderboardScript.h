#pragma once
// LeaderboardScript: the local server's answers to the leaderboard requests (test scaffolding),
// installed as handlers on a GameProtocol:
//   - "GetLeaderboardRangeNetRequest": the standings of positions Start to Start + Count - 1
//     (positions count from 1; fewer at the board's end, none for Count 0) and the board's Total;
//   - "GetLeaderboardStandingNetRequest": the Rank (1-based), Score and PayoutIndex of the
//     participant (the player id in decimal); Rank 0, Score 0 and PayoutIndex -1 when it is not on
//     the board;
//   - "GetLeaderboardPayoutsNetRequest": the board's payout tiers.
// A board id no option names is the default board. Requests of a class in the failing set, and
// range requests whose Start is in failingRangeStarts, are answered with an ErrorNetResponse of
// code 500 ("SCRIPTED_FAILURE"); a range request whose Start is in shortRanges gets at most that
// many standings. SetFailing and SetBoard change the answers at run time.
//
// Thread safety: the handlers run on the server's TCP thread; the setters may come from any thread
// (one lock).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/localserver/GameProtocol.h"

namespace vyk::localserver {

struct ScriptedLeaderboard {
  // (participant id, score) in position order from position 1.
  std::vector<std::pair<int64_t, double>> standings;
  // LeaderboardPayout objects ("rank", "percent", "obtainables").
  nlohmann::ordered_json payouts = nlohmann::ordered_json::array();
};

struct LeaderboardOptions {
  std::map<std::string, ScriptedLeaderboard> boards;
  ScriptedLeaderboard defaultBoard;
  std::set<std::string> failing;
  std::set<int32_t> failingRangeStarts;
  std::map<int32_t, int32_t> shortRanges;
};

class LeaderboardScript {
 public:
  static constexpr int32_t SCRIPTED_FAILURE = 500;
  // The all-time kill board the player profile reads.
  static constexpr const char* KILL_BOARD = "dazezarIduviZediv-1514793600000";

  explicit LeaderboardScript(LeaderboardOptions pOptions = {});
  void Install(GameProtocol& pProtocol);
  void SetFailing(const std::string& pClassName, bool pFailing);
  void SetBoard(const std::string& pId, ScriptedLeaderboard pBoard);

  // A board of pCount participants: position k holds id 1000 + k (pPlayerId at pPlayerPosition,
  // when given) with score 100 × (pCount − k + 1) + 0.75, and three payout tiers (rank 1, top
  // 1%; rank 10, top 10%; rank pCount, everyone) paying 100, 50 and 10 of item 1.
  static ScriptedLeaderboard SampleBoard(int32_t pCount, int64_t pPlayerId = 0, int32_t pPlayerPosition = 0);

 private:
  struct State {
    std::mutex lock;
    LeaderboardOptions options;
  };
  std::shared_ptr<State> state;
};

}  // namespace vyk::localserver
