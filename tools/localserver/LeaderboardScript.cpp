/*
 * Answers the three leaderboard requests from boards held in memory, so that a client can meet
 * full, short and failing leaderboards. Install registers one handler per request; the handlers
 * share their state with the setters, so a later SetBoard or SetFailing shows in the next answer.
 * Each handler takes the lock, checks for a scripted failure, and only then reads the board that
 * the request's id selects.
 */
#include "tools/localserver/LeaderboardScript.h"

#include <algorithm>

namespace vyk::localserver {

namespace {
using Json = nlohmann::ordered_json;

std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

Json Failure(const std::string& pClass) {
  return {{"$type", Tag("ErrorNetResponse")},
          {"errorCode", LeaderboardScript::SCRIPTED_FAILURE},
          {"errorMsg", "SCRIPTED_FAILURE"},
          {"clazz", pClass}};
}

template <class T>
T Member(const Json& pRequest, const char* pName, T pDefault) {
  if (!pRequest.is_object() || !pRequest.contains(pName)) return pDefault;
  const Json& value = pRequest[pName];
  if constexpr (std::is_same_v<T, std::string>) {
    return value.is_string() ? value.get<std::string>() : pDefault;
  } else {
    return value.is_number_integer() ? value.get<T>() : pDefault;
  }
}

std::vector<ScriptedAction> Answer(Json pMessage) { return {ScriptedAction::Reply(std::move(pMessage))}; }
}  // namespace

LeaderboardScript::LeaderboardScript(LeaderboardOptions pOptions) : state(std::make_shared<State>()) {
  state->options = std::move(pOptions);
}

// With pCount 3 the scores run 300.75, 200.75, 100.75, so position order is also descending score
// order. A pPlayerId of 0 puts no player on the board, whatever the position.
ScriptedLeaderboard LeaderboardScript::SampleBoard(int32_t pCount, int64_t pPlayerId, int32_t pPlayerPosition) {
  ScriptedLeaderboard board;
  for (int32_t k = 1; k <= pCount; ++k) {
    const int64_t id = (pPlayerId != 0 && k == pPlayerPosition) ? pPlayerId : 1000 + k;
    board.standings.emplace_back(id, 100.0 * (pCount - k + 1) + 0.75);
  }
  const auto tier = [](int64_t pRank, double pPercent, int64_t pAmount) {
    return Json{{"rank", pRank}, {"percent", pPercent},
                {"obtainables", Json::array({{{"type", 3}, {"subType", 1}, {"amount", pAmount}}})}};
  };
  // From pCount 10 on the tiers stand in ascending rank, which the standing handler relies on: it
  // takes the first tier that reaches a rank.
  board.payouts = Json::array({tier(1, 0.01, 100), tier(10, 0.1, 50), tier(pCount, 1.0, 10)});
  return board;
}

void LeaderboardScript::SetFailing(const std::string& pClassName, bool pFailing) {
  std::lock_guard guard(state->lock);
  if (pFailing) {
    state->options.failing.insert(pClassName);
  } else {
    state->options.failing.erase(pClassName);
  }
}

void LeaderboardScript::SetBoard(const std::string& pId, ScriptedLeaderboard pBoard) {
  std::lock_guard guard(state->lock);
  state->options.boards[pId] = std::move(pBoard);
}

void LeaderboardScript::Install(GameProtocol& pProtocol) {
  auto s = state;
  // Returns a reference into the shared state, so the caller must hold the lock for as long as it
  // uses the board; SetBoard could replace it otherwise.
  const auto boardOf = [s](const Json& pRequest) -> const ScriptedLeaderboard& {
    const auto id = Member<std::string>(pRequest, "leaderboardId", "");
    auto found = s->options.boards.find(id);
    return found == s->options.boards.end() ? s->options.defaultBoard : found->second;
  };
  pProtocol.SetHandler("GetLeaderboardRangeNetRequest", [s, boardOf](const Json& pRequest) {
    std::lock_guard guard(s->lock);
    const auto start = Member<int64_t>(pRequest, "start", 0);
    if (s->options.failing.count("GetLeaderboardRangeNetRequest") || s->options.failingRangeStarts.count(static_cast<int32_t>(start))) {
      return Answer(Failure("GetLeaderboardRangeNetRequest"));
    }
    int64_t count = std::max<int64_t>(0, Member<int64_t>(pRequest, "count", 0));
    if (auto shortened = s->options.shortRanges.find(static_cast<int32_t>(start)); shortened != s->options.shortRanges.end()) {
      count = std::min<int64_t>(count, shortened->second);
    }
    const auto& board = boardOf(pRequest);
    // The full board size, reported even when shortRanges cuts the standings returned.
    const auto total = static_cast<int64_t>(board.standings.size());
    Json standings = Json::array();
    // A start below 1 is raised to 1 but the end stays at start + count: start 0 with count 10
    // yields positions 1 to 9, and start 95 with count 10 on a board of 100 yields 95 to 100.
    for (int64_t position = std::max<int64_t>(start, 1); position < start + count && position <= total; ++position) {
      const auto& [id, score] = board.standings[static_cast<size_t>(position - 1)];
      standings.push_back({{"participantId", {{"id", id}}}, {"score", score}});
    }
    return Answer({{"$type", Tag("GetLeaderboardRangeNetResponse")}, {"standings", standings}, {"total", total}});
  });
  pProtocol.SetHandler("GetLeaderboardStandingNetRequest", [s, boardOf](const Json& pRequest) {
    std::lock_guard guard(s->lock);
    if (s->options.failing.count("GetLeaderboardStandingNetRequest")) return Answer(Failure("GetLeaderboardStandingNetRequest"));
    const auto& board = boardOf(pRequest);
    const auto participant = Member<std::string>(pRequest, "participant", "");
    int64_t rank = 0;
    double score = 0.0;
    for (size_t k = 0; k < board.standings.size(); ++k) {
      if (std::to_string(board.standings[k].first) == participant) {
        rank = static_cast<int64_t>(k) + 1;
        score = board.standings[k].second;
        break;
      }
    }
    int32_t payoutIndex = -1;
    if (rank > 0) {
      for (size_t k = 0; k < board.payouts.size(); ++k) {
        // With tiers at ranks 1, 10 and 100, rank 7 gives index 1 and rank 50 gives index 2; a
        // rank beyond the last tier keeps -1.
        if (board.payouts[k].value("rank", int64_t{0}) >= rank) {
          payoutIndex = static_cast<int32_t>(k);
          break;
        }
      }
    }
    return Answer({{"$type", Tag("GetLeaderboardStandingNetResponse")},
                   {"rank", rank},
                   {"score", score},
                   {"payoutIndex", payoutIndex}});
  });
  pProtocol.SetHandler("GetLeaderboardPayoutsNetRequest", [s, boardOf](const Json& pRequest) {
    std::lock_guard guard(s->lock);
    if (s->options.failing.count("GetLeaderboardPayoutsNetRequest")) return Answer(Failure("GetLeaderboardPayoutsNetRequest"));
    return Answer({{"$type", Tag("GetLeaderboardPayoutsNetResponse")}, {"payouts", boardOf(pRequest).payouts}});
  });
}

}  // namespace vyk::localserver
