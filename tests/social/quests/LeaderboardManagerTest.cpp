// The leaderboard service against the local server: standings come from the chunk cache and only
// its gaps are fetched (one request per gap, one download per board), chunks live 30 s of engine
// real time, standings 45 s by a hand-set UTC clock, payouts and counts for good; failures fail
// only their own request and the queue goes on.

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "app/runtime/TaskWaitAggregateException.h"
#include "social/quests/leaderboards/LeaderboardManager.h"
#include "social/quests/leaderboards/LeaderboardUtil.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/LeaderboardScript.h"

namespace vyk::quillon {
namespace {

using Participants = std::vector<LeaderboardParticipantData>;
constexpr const char* BOARD = "board";

// The message is read by rethrowing the stored exception, and an empty string stands for a task
// without one. Something thrown that is not a std::exception is not caught here and leaves the
// function.
std::string FailureOf(const std::shared_ptr<library::ITask<void>>& pTask) {
  if (!pTask->Exception()) return "";
  try {
    std::rethrow_exception(pTask->Exception());
  } catch (const std::exception& e) {
    return e.what();
  }
}

class LeaderboardManagerTest : public ::testing::Test {
 protected:
  // The script is installed before the harness connects and the manager is built last, on the live
  // connection. The clock lambda reads utcNow at each call, so a test ages standings just by
  // moving that field.
  void Start(localserver::LeaderboardOptions pOptions) {
    script = std::make_unique<localserver::LeaderboardScript>(std::move(pOptions));
    script->Install(harness.protocol);
    harness.Connect();
    manager = std::make_shared<LeaderboardManager>(harness.connection, harness.taskRunner, harness.dataCenter);
    manager->SetUtcClock([this] { return utcNow; });
  }
  // A failed task is reported here and turned into an empty list, because Result is read only when
  // there is no exception. Tests that expect a failure call the manager directly instead.
  Participants Get(int32_t pFrom, int32_t pTo) {
    auto task = manager->GetLeaderboardParticipants(BOARD, pFrom, pTo);
    EXPECT_TRUE(harness.Finish(task));
    EXPECT_EQ(FailureOf(task), "");
    return task->Exception() ? Participants{} : task->Result();
  }
  // The (start, count) of every range request the server saw.
  std::vector<std::pair<int64_t, int64_t>> Ranges() {
    // The -99 default makes a request without the field stand out; a default of 0 would look like
    // the real {0, 0} request that asks for a count.
    std::vector<std::pair<int64_t, int64_t>> ranges;
    for (const auto& r : harness.protocol.Received("GetLeaderboardRangeNetRequest")) {
      ranges.emplace_back(r.value("start", int64_t{-99}), r.value("count", int64_t{-99}));
    }
    return ranges;
  }
  // Lets any late traffic arrive.
  void Settle() { harness.RunUntil([] { return false; }, 5); }

  // The folder must stay declared before the harness, which is initialised from its path; members
  // are built in declaration order and destroyed in reverse.
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::unique_ptr<localserver::LeaderboardScript> script;
  std::shared_ptr<LeaderboardManager> manager;
  // A fixed point, not the machine's time, so ages come out exact to the second.
  std::chrono::system_clock::time_point utcNow = std::chrono::system_clock::time_point{} + std::chrono::hours(1000);
};

localserver::LeaderboardOptions Board(int32_t pCount) {
  localserver::LeaderboardOptions options;
  options.boards[BOARD] = localserver::LeaderboardScript::SampleBoard(pCount);
  return options;
}

std::vector<int64_t> Ids(const Participants& pList) {
  std::vector<int64_t> ids;
  for (const auto& p : pList) ids.push_back(p.ParticipantId);
  return ids;
}

// Both ends are inclusive, and rank k of a sample board has the id 1000 + k: IdsOf(3, 4) gives
// 1003 and 1004.
std::vector<int64_t> IdsOf(int64_t pFrom, int64_t pTo) {
  std::vector<int64_t> ids;
  for (int64_t k = pFrom; k <= pTo; ++k) ids.push_back(1000 + k);
  return ids;
}

TEST_F(LeaderboardManagerTest, TheBoardsEndCountsAsCachedAndOnlyTheTailIsAskedAgain) {
  Start(Board(10));
  // Fifteen ranks are asked of a board of ten, so the request is {1, 15} but the stored chunk
  // covers only 1 to 10.
  auto first = Get(1, 15);
  ASSERT_EQ(Ids(first), IdsOf(1, 10));
  EXPECT_EQ(first[0].Score, 1000.75);
  EXPECT_EQ(Ranges(), (std::vector<std::pair<int64_t, int64_t>>{{1, 15}}));

  // The chunk 1 to 10 leaves 11 to 15 missing, hence {11, 5}. That answer is empty, and the call
  // still succeeds with the ten standings there are.
  EXPECT_EQ(Ids(Get(1, 15)), IdsOf(1, 10));
  EXPECT_EQ(Ranges(), (std::vector<std::pair<int64_t, int64_t>>{{1, 15}, {11, 5}})) << "the tail only";
  EXPECT_EQ(Ids(Get(1, 10)), IdsOf(1, 10));
  EXPECT_EQ(Ids(Get(3, 4)), IdsOf(3, 4));
  Settle();
  EXPECT_EQ(Ranges().size(), 2U) << "a cached range sends nothing";

  // Chunks live 30 s of real time.
  for (int i = 0; i < 28; ++i) harness.Frame(1.0F);
  // After 28 frames of one second the chunk is still within its lifetime, so this read must not
  // add a request.
  Get(1, 10);
  EXPECT_EQ(Ranges().size(), 2U);
  // Three more frames bring the total to 31 s, past the limit. The whole chunk is gone by then, so
  // the next request starts at 1 again rather than at a tail.
  for (int i = 0; i < 3; ++i) harness.Frame(1.0F);
  Get(1, 10);
  EXPECT_EQ(Ranges().back(), (std::pair<int64_t, int64_t>{1, 10})) << "expired, fetched again";
}

TEST_F(LeaderboardManagerTest, AGapBetweenChunksIsOneRequestAndTheAnswerSpansThreeChunks) {
  Start(Board(60));
  Get(1, 15);
  Get(31, 45);
  // With 1 to 15 and 31 to 45 cached, only 16 to 30 is missing from 10 to 40: start 16, count 30 -
  // 16 + 1 = 15.
  auto spanning = Get(10, 40);
  EXPECT_EQ(Ranges(), (std::vector<std::pair<int64_t, int64_t>>{{1, 15}, {31, 15}, {16, 15}}));
  EXPECT_EQ(Ids(spanning), IdsOf(10, 40));
  // Neighbouring chunks are kept apart, not merged, and they are ordered by rank: the one fetched
  // last sits in the middle, at index 1.
  ASSERT_EQ(manager->GetLeaderboardInternalData(BOARD).CachedLeaderboardData.Chunks().size(), 3U);
  EXPECT_EQ(manager->GetLeaderboardInternalData(BOARD).CachedLeaderboardData.Chunks()[1].Range,
            (LeaderboardRange{16, 30}));
}

TEST_F(LeaderboardManagerTest, AnEmptyBoardAnswersAnEmptyListAndCachesNothing) {
  Start(Board(0));
  // Get also returns an empty list for a failed task, but then its own check on the failure text
  // fails, so this really is a successful empty answer.
  EXPECT_TRUE(Get(1, 15).empty());
  EXPECT_TRUE(manager->GetLeaderboardInternalData(BOARD).CachedLeaderboardData.IsEmpty());
}

TEST_F(LeaderboardManagerTest, RequestsOfOneBoardQueueAndTheSecondFetchesOnlyWhatIsStillMissing) {
  Start(Board(40));
  auto a = manager->GetLeaderboardParticipants(BOARD, 1, 15);
  auto b = manager->GetLeaderboardParticipants(BOARD, 1, 20);
  auto other = manager->GetLeaderboardParticipants("other", 1, 5);  // the default board: empty
  // The first request is already running and is not counted in the queue, so only the second one
  // waits there. The other board has its own data and does not add to this queue.
  EXPECT_TRUE(manager->GetLeaderboardInternalData(BOARD).IsDownloading);
  EXPECT_EQ(manager->GetLeaderboardInternalData(BOARD).leaderboardRequests.size(), 1U);
  ASSERT_TRUE(harness.Finish(a));
  ASSERT_TRUE(harness.Finish(b));
  ASSERT_TRUE(harness.Finish(other));
  EXPECT_EQ(Ids(a->Result()), IdsOf(1, 15));
  EXPECT_EQ(Ids(b->Result()), IdsOf(1, 20));
  std::vector<std::pair<int64_t, int64_t>> boardRanges;
  for (const auto& r : harness.protocol.Received("GetLeaderboardRangeNetRequest")) {
    // The request for the other board is recorded in the same list, so it has to be filtered out
    // before comparing.
    if (r.value("leaderboardId", "") == BOARD) boardRanges.emplace_back(r.value("start", 0), r.value("count", 0));
  }
  // The second request works out its gaps only when its turn comes. By then 1 to 15 is cached and
  // 16 to 20 is left; computed at the call, it would have been {1, 20}.
  EXPECT_EQ(boardRanges, (std::vector<std::pair<int64_t, int64_t>>{{1, 15}, {16, 5}}));
  EXPECT_FALSE(manager->GetLeaderboardInternalData(BOARD).IsDownloading);
}

TEST_F(LeaderboardManagerTest, AFailedGapFailsItsRequestKeepsTheOtherChunksAndTheQueueGoesOn) {
  auto options = Board(60);
  // Any range request starting at rank 16 is refused, which hits the gap between the two chunks
  // loaded below and leaves the other requests alone.
  options.failingRangeStarts = {16};
  Start(std::move(options));
  Get(1, 15);
  Get(31, 45);
  auto failed = manager->GetLeaderboardParticipants(BOARD, 10, 50);  // gaps [16, 30] (fails) and [46, 50]
  auto next = manager->GetLeaderboardParticipants(BOARD, 46, 50);
  ASSERT_TRUE(harness.Finish(failed));
  EXPECT_EQ(FailureOf(failed), "One or more Tasks have failed.");
  try {
    std::rethrow_exception(failed->Exception());
  } catch (const library::TaskWaitAggregateException& e) {
    // One entry per gap request, in gap order: the refused [16, 30] holds its exception, and the
    // successful [46, 50] holds null. Code reading this list must allow for null entries.
    ASSERT_EQ(e.Exceptions().size(), 2U);
    EXPECT_NE(e.Exceptions()[0], nullptr);
    EXPECT_EQ(e.Exceptions()[1], nullptr);
  } catch (...) {
    ADD_FAILURE() << "not the aggregate failure";
  }
  ASSERT_TRUE(harness.Finish(next));
  EXPECT_EQ(Ids(next->Result()), IdsOf(46, 50));
  // The four are the requests starting at 1, 31, 16 and 46. The queued request for 46 to 50 adds
  // none, because it finds that chunk in the cache.
  EXPECT_EQ(Ranges().size(), 4U) << "the chunk [46, 50] of the failed request stayed cached";
}

TEST_F(LeaderboardManagerTest, AShortAnswerInsideTheRangeFailsWithTheCacheMessage) {
  auto options = Board(60);
  // The answer for the gap starting at 16 falls short of its 15 standings, so a hole remains
  // before the chunk at 31. Every request succeeds, yet 10 to 40 is still not fully cached.
  options.shortRanges = {{16, 10}};
  Start(std::move(options));
  Get(1, 15);
  Get(31, 45);
  auto short_ = manager->GetLeaderboardParticipants(BOARD, 10, 40);
  ASSERT_TRUE(harness.Finish(short_));
  EXPECT_EQ(FailureOf(short_), "Leaderboard data for range '[From=10, To=40]' was expected to be cached.");
  // The flag must be cleared on this failure path too, or later requests for the board would wait
  // behind a download that has ended.
  EXPECT_FALSE(manager->GetLeaderboardInternalData(BOARD).IsDownloading);
}

TEST_F(LeaderboardManagerTest, ALongAnswerKeepsOnlyTheCountAskedForAndTheRestIsAskedAgain) {
  Start(Board(20));
  // The first range answer carries all twenty standings although fifteen were asked for.
  auto standings = nlohmann::ordered_json::array();
  // The ids follow the sample board's 1000 + k, so IdsOf describes this hand-made answer as well.
  for (int64_t k = 1; k <= 20; ++k) standings.push_back({{"participantId", {{"id", 1000 + k}}}, {"score", 1.5}});
  harness.protocol.Script("GetLeaderboardRangeNetRequest",
                          {localserver::ScriptedAction::Reply(
                              {{"$type", "VYK.Quillon.Network.ServerMessages.GetLeaderboardRangeNetResponse, "
                                         "VYK.Quillon.ServerMessages"},
                               {"standings", standings},
                               {"total", 20}})},
                          localserver::GameProtocol::Use::Once);
  EXPECT_EQ(Ids(Get(1, 15)), IdsOf(1, 15));
  // Read before the next Get, which changes the chunks of this same cache.
  const auto& chunks = manager->GetLeaderboardInternalData(BOARD).CachedLeaderboardData.Chunks();
  ASSERT_EQ(chunks.size(), 1U);
  EXPECT_EQ(chunks[0].Range, (LeaderboardRange{1, 15}));
  EXPECT_EQ(Ids(Get(16, 20)), IdsOf(16, 20));
  EXPECT_EQ(Ranges(), (std::vector<std::pair<int64_t, int64_t>>{{1, 15}, {16, 5}})) << "the five beyond the count";
}

TEST_F(LeaderboardManagerTest, AStandingLivesFortyFiveSecondsByItsUtcAge) {
  localserver::LeaderboardOptions options;
  // Participant 77 is placed at rank 8 of 40.
  options.boards[BOARD] = localserver::LeaderboardScript::SampleBoard(40, 77, 8);
  Start(std::move(options));
  const auto standing = [&] {
    auto task = manager->GetPlayerRankScore(BOARD, 77);
    EXPECT_TRUE(harness.Finish(task));
    return task->Result();
  };
  auto first = standing();
  EXPECT_EQ(first.Rank, 8);
  // Fits the sample score (count - rank + 1) * 100 + 0.75: here 33 * 100 + 0.75, and 1000.75 for
  // rank 1 of the board of ten.
  EXPECT_EQ(first.Score, 3300.75);
  // The index is zero-based; the sample tier at index 1 has Rank 10, which takes in rank 8.
  EXPECT_EQ(first.PayoutIndex, 1);
  EXPECT_EQ(first.CreationTime, utcNow);
  auto sent = harness.protocol.Received("GetLeaderboardStandingNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0].value("participant", ""), "77") << "the plain id, not a participant id";
  // Exactly 45 s old still counts as fresh; the extra second further down is what makes the
  // standing stale. Settling before the count gives an unwanted request time to show up.
  utcNow += std::chrono::seconds(45);
  standing();
  Settle();
  EXPECT_EQ(harness.protocol.Received("GetLeaderboardStandingNetRequest").size(), 1U);
  utcNow += std::chrono::seconds(1);
  standing();
  EXPECT_EQ(harness.protocol.Received("GetLeaderboardStandingNetRequest").size(), 2U);
}

TEST_F(LeaderboardManagerTest, TheLocalStandingNeedsAUserAndAFailedStandingCachesNothing) {
  Start(Board(40));
  // Without an id the manager takes the local user. None is published yet, so the task is already
  // finished and failed on return, with nothing sent.
  auto none = manager->GetPlayerRankScore(BOARD);
  ASSERT_TRUE(none->IsFinished());
  EXPECT_EQ(FailureOf(none), "Cannot find user id");

  // Id 1005 is rank 5 on the sample board, which is the rank expected at the end.
  harness.PublishUser(1005);
  script->SetFailing("GetLeaderboardStandingNetRequest", true);
  auto failed = manager->GetPlayerRankScore(BOARD);
  ASSERT_TRUE(harness.Finish(failed));
  EXPECT_NE(FailureOf(failed).find("SCRIPTED_FAILURE"), std::string::npos);
  script->SetFailing("GetLeaderboardStandingNetRequest", false);
  auto mine = manager->GetPlayerRankScore(BOARD);
  ASSERT_TRUE(harness.Finish(mine));
  EXPECT_EQ(mine->Result().Rank, 5);
  // The failed attempt and the retry make two. A cached failure would have left one, and the call
  // without a user would have made three had it reached the server.
  EXPECT_EQ(harness.protocol.Received("GetLeaderboardStandingNetRequest").size(), 2U);
}

TEST_F(LeaderboardManagerTest, PayoutsAndCountsAreFetchedOnceAndTheCountNeverShrinks) {
  Start(Board(40));
  auto payouts = manager->GetLeaderboardPayout(BOARD);
  ASSERT_TRUE(harness.Finish(payouts));
  ASSERT_EQ(payouts->Result().size(), 3U);
  EXPECT_EQ(payouts->Result()[1].Rank, 10);
  ASSERT_TRUE(payouts->Result()[1].Obtainables);
  EXPECT_EQ((*payouts->Result()[1].Obtainables)[0], (data::Obtainable{3, 1, 50}));
  auto again = manager->GetLeaderboardPayout(BOARD);
  EXPECT_TRUE(again->IsFinished());
  Settle();
  EXPECT_EQ(harness.protocol.Received("GetLeaderboardPayoutsNetRequest").size(), 1U);

  auto count = manager->GetLeaderboardParticipantCount(BOARD);
  ASSERT_TRUE(harness.Finish(count));
  EXPECT_EQ(count->Result(), 40);
  // The count has no request of its own: it is a range request for zero standings, of which only
  // the total matters.
  EXPECT_EQ(Ranges(), (std::vector<std::pair<int64_t, int64_t>>{{0, 0}}));
  // The board shrinks on the server, so the next range reply carries a total of 20, below the
  // stored 40, and must not replace it.
  script->SetBoard(BOARD, localserver::LeaderboardScript::SampleBoard(20));
  Get(1, 5);  // Total 20 now
  auto kept = manager->GetLeaderboardParticipantCount(BOARD);
  EXPECT_TRUE(kept->IsFinished());
  EXPECT_EQ(kept->Result(), 40);

  // A range reply sets the count of a board never counted.
  script->SetBoard("second", localserver::LeaderboardScript::SampleBoard(120));
  auto filled = manager->GetLeaderboardParticipants("second", 1, 3);
  ASSERT_TRUE(harness.Finish(filled));
  auto counted = manager->GetLeaderboardParticipantCount("second");
  // Finished without running a frame: the total of 120 came with the reply for ranks 1 to 3.
  ASSERT_TRUE(counted->IsFinished());
  EXPECT_EQ(counted->Result(), 120);

  script->SetFailing("GetLeaderboardPayoutsNetRequest", true);
  auto failedPayouts = manager->GetLeaderboardPayout("third");
  ASSERT_TRUE(harness.Finish(failedPayouts));
  EXPECT_NE(FailureOf(failedPayouts), "");
  // After a failure the payouts stay unset instead of becoming an empty list, which would pass for
  // a fetched result.
  EXPECT_FALSE(manager->GetLeaderboardInternalData("third").Payouts.has_value());
}

TEST(LeaderboardUtil, ParticipantIdsAndPayoutTiers) {
  EXPECT_EQ(LeaderboardUtil::GetParticipantIdForPlayer(42), "player-42");
  EXPECT_EQ(LeaderboardUtil::GetParticipantIdForAlliance(7), "alliance-7");
  // An id beyond 32 bits must come through whole.
  EXPECT_EQ(LeaderboardUtil::GetParticipantIdForPlayer(5'000'000'001), "player-5000000001");
  const auto tier = [](int64_t pRank, double pPercent, int64_t pAmount) {
    return LeaderboardPayout(pRank, pPercent, std::vector<data::Obtainable>{{1, 0, pAmount}});
  };
  // Tiers run from best to broadest, and the first that fits wins. A rank must be within the
  // tier's rank and its share of the total within the tier's percentage, where 0.1 means a tenth.
  const std::vector<LeaderboardPayout> tiers{tier(1, 0.01, 100), tier(10, 0.1, 50), tier(100, 1.0, 10)};
  struct Case {
    int64_t rank, total;
    std::optional<int64_t> amount;
  };
  // Rank 5 of 1000 misses the first tier by rank and gets 50. Rank 5 of 20 is a share of 0.25,
  // over 0.1, so it drops to 10. Rank 10 shows the limit is inclusive, rank 101 is past the last
  // tier, and a total of 0 pays nothing.
  for (const auto& c : {Case{5, 1000, 50}, Case{1, 1000, 100}, Case{10, 1000, 50}, Case{11, 1000, 10},
                        Case{5, 20, 10}, Case{101, 1000, std::nullopt}, Case{5, 0, std::nullopt}}) {
    auto paid = LeaderboardUtil::GetPayoutForRanking(tiers, c.rank, c.total);
    // Must be an ASSERT: past it, a payout implies an expected amount, so the dereference of
    // c.amount below has a value.
    ASSERT_EQ(paid.has_value(), c.amount.has_value()) << c.rank << "/" << c.total;
    if (paid) {
      EXPECT_EQ(paid->at(0).Amount, *c.amount) << c.rank << "/" << c.total;
    }
  }
}

TEST(LeaderboardDataCollection, MissingRangesAndTheOverlapRule) {
  float now = 0.0F;
  LeaderboardDataCollection cache(30.0F, [&] { return now; });
  // The entries are all alike because only their number matters: a chunk's end is its start plus
  // the size minus one, so 15 entries from 31 cover 31 to 45.
  const auto list = [](int n) { return Participants(static_cast<size_t>(n), LeaderboardParticipantData(1, 1.0)); };
  cache.AddCachedRange(1, list(15));
  cache.AddCachedRange(31, list(15));
  std::vector<LeaderboardRange> missing;
  cache.GetMissingRanges({10, 50}, missing);
  EXPECT_EQ(missing, (std::vector<LeaderboardRange>{{16, 30}, {46, 50}}));
  EXPECT_FALSE(cache.IsCached({10, 50}));
  // A range running past the last chunk still counts as cached if its start is covered, which is
  // how a board's end is tolerated. GetMissingRanges still reports such a tail, as [46, 50] shows.
  // The range 10 to 50 fails because of its inner hole.
  EXPECT_TRUE(cache.IsCached({40, 50}));
  // The result is a chunk index, with both ends of a chunk belonging to it; rank 20 lies in the
  // gap and gives -1.
  EXPECT_EQ(cache.FindInclusiveChunk(31), 1);
  EXPECT_EQ(cache.FindInclusiveChunk(20), -1);
  // A new chunk drops every chunk with an end inside it.
  now = 10.0F;
  // Thirty entries from 10 cover 10 to 39. The old chunk 1 to 15 ends inside that and 31 to 45
  // starts inside it, so both go, and ranks 1 to 9 and 40 to 45 are lost with them.
  cache.AddCachedRange(10, list(30));
  ASSERT_EQ(cache.Chunks().size(), 1U);
  EXPECT_EQ(cache.Chunks()[0].Range, (LeaderboardRange{10, 39}));
  now = 39.9F;
  cache.RemoveExpiredData();
  EXPECT_FALSE(cache.IsEmpty());
  // The chunk was added at 10.0, so this is an age of exactly 30 s, and it is already expired. A
  // standing, by contrast, is still valid at exactly its limit.
  now = 40.0F;
  cache.RemoveExpiredData();
  EXPECT_TRUE(cache.IsEmpty());
  EXPECT_EQ((LeaderboardRange{3, 17}).ToString(), "[From=3, To=17]");
}

}  // namespace
}  // namespace vyk::quillon
