// The battle report service against the local server over loopback, with the real scripting
// bridge and our combat module: fetch, re-simulation, the in-memory cache of eight, shared
// fetches, failures and the local report store.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "combat/report/CombatReport.h"
#include "combat/reports/BattleReportManager.h"
#include "net/ServerErrorException.h"
#include "tests/combat/CombatTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/BattleReportScript.h"
#include "tests/combat/BattleReportFixture.h"
#include "tests/support/TempDataFolder.h"

namespace vyk::quillon::testing {
namespace {

using Json = nlohmann::ordered_json;
using localserver::BattleReportScript;
using localserver::GameProtocol;
using localserver::ScriptedAction;

// Gives these tests a suite name of their own; everything they use comes from the base fixture.
class BattleReports : public BattleReportsFixture {};

TEST_F(BattleReports, ASampleIdIsFetchedAndSimulatedAgain) {
  // GetBattleReport only fetches the context; GetSimulatedReport, used through Simulated below,
  // also fights the battle again.
  auto context = service->GetBattleReport("sample-raid");
  ASSERT_TRUE(harness.Finish(context));
  ASSERT_EQ(context->Exception(), nullptr);
  EXPECT_EQ(context->Result()->at("seed").ToInt64(), 7);
  EXPECT_EQ(harness.protocol.Received("BattleReportNetRequest").back().value("reportId", ""), "sample-raid");

  const auto simulated = std::dynamic_pointer_cast<CombatReport>(Simulated("sample-raid"));
  ASSERT_TRUE(simulated);
  EXPECT_EQ(simulated->Seed(), 7);
  ASSERT_EQ(simulated->finalAttacker.size(), 1u);
  EXPECT_EQ(simulated->finalAttacker[0].playerId, LOCAL);
  EXPECT_TRUE(simulated->localArmy);
  EXPECT_FALSE(simulated->logs.empty());
  // The shared data must hold the very object the task returned, so pointers are compared.
  EXPECT_EQ(LatestShared(), simulated) << "a re-simulation is the latest combat report";

  // The same context simulated twice gives the same battle.
  const auto again = std::dynamic_pointer_cast<CombatReport>(
      manager->ResimulateCombat(*context->Result()));
  ASSERT_TRUE(again);
  // The context carries the seed, so a second run has to draw the same numbers; a difference here
  // would mean that the simulation depends on something outside its context.
  EXPECT_EQ(again->Victor(), simulated->Victor());
  EXPECT_EQ(again->FinalAttackerPower(), simulated->FinalAttackerPower());
}

// Keeps the order in which the events were raised, so the comparisons below check order as well as
// content.
std::vector<std::string> Names(const std::vector<RecordingObjectives::Raised>& pRaised) {
  std::vector<std::string> names;
  for (const auto& raised : pRaised) names.push_back(raised.name);
  return names;
}

// A battle fought on the server counts for the local player's objectives when its report is
// first simulated here, and never again: not from memory, not after eviction, not in a later run.
TEST_F(BattleReports, AReportCountsItsObjectiveEventsOnceOnThisDevice) {
  // Each numbered id brings the same battle, so a difference in what is counted can only come from
  // the id.
  AnswerNumberedIds();
  ASSERT_TRUE(Simulated("r1"));
  ASSERT_EQ(Names(objectives->raised), (std::vector<std::string>{"MatchEndResult", "BattleResults"}));
  EXPECT_EQ(objectives->raised[0].progress, 1);
  EXPECT_EQ(objectives->raised[1].pvp.ToInt32(), 1) << "the defender is a player";
  // The simulation itself has to have stored the id, since nothing in this test calls
  // PutLocalBattleReport.
  auto held = service->HasLocalBattleReport("r1");
  ASSERT_TRUE(harness.Finish(held));
  EXPECT_TRUE(held->Result()) << "the counted id is kept in the local store";

  objectives->raised.clear();
  ASSERT_TRUE(Simulated("r1"));
  EXPECT_TRUE(objectives->raised.empty()) << "from memory";
  // Eight new ids with two events each make the 16 expected below. Together with r1 they are nine,
  // one more than the cache holds, so r1 drops out.
  for (int i = 2; i <= 9; ++i) ASSERT_TRUE(Simulated("r" + std::to_string(i)));
  EXPECT_EQ(objectives->raised.size(), 16u) << "each new id counts once";
  objectives->raised.clear();
  // The number of requests is taken before r1 is asked for again; it tells a real second fetch
  // from an answer out of memory, which would leave the events empty as well.
  const size_t before = Fetches();
  ASSERT_TRUE(Simulated("r1"));
  EXPECT_EQ(Fetches(), before + 1) << "evicted: fetched and simulated again";
  EXPECT_TRUE(objectives->raised.empty()) << "but not counted again";

  // A later run of the client on the same local store.
  service = std::make_shared<BattleReportManager>(harness.connection, harness.mainLoop, manager,
                                                  (temp.path / "battle_reports.db").string());
  // The new service starts with an empty cache, so r2 is fetched and simulated again and only the
  // file can tell that it was counted.
  ASSERT_TRUE(Simulated("r2"));
  EXPECT_TRUE(objectives->raised.empty());
  // An id the file does not hold still counts, so the silence on r2 is not a service that has
  // stopped raising events.
  ASSERT_TRUE(Simulated("r10"));
  EXPECT_EQ(Names(objectives->raised), (std::vector<std::string>{"MatchEndResult", "BattleResults"}));
}

// A local store that cannot be read cannot tell whether a battle was counted: the report is
// still simulated and delivered, and counts nothing rather than possibly twice.
TEST_F(BattleReports, AnUnreadableStoreDeliversTheReportAndCountsNothing) {
  AnswerNumberedIds();
  const std::filesystem::path file = temp.path / "battle_reports.db";
  // The service is released before its file is removed and replaced, so that it no longer holds
  // the database open.
  service.reset();
  std::filesystem::remove(file);
  // Puts a directory where the database file should be; a directory cannot be opened as a
  // database, and the entry inside keeps it from being empty.
  std::filesystem::create_directories(file / "not-a-database");
  service = std::make_shared<BattleReportManager>(harness.connection, harness.mainLoop, manager, file.string());
  auto held = service->HasLocalBattleReport("r1");
  ASSERT_TRUE(harness.Finish(held));
  // First makes sure that the arrangement works: the query has to end in an exception and not in a
  // plain false, which would mean a report that was not counted yet.
  ASSERT_NE(held->Exception(), nullptr) << "the store does not answer";
  const auto report = Simulated("r1");
  ASSERT_TRUE(report);
  EXPECT_EQ(LatestShared(), report);
  EXPECT_TRUE(objectives->raised.empty());
}

TEST_F(BattleReports, NineIdsKeepTheEightMostRecent) {
  AnswerNumberedIds();
  std::vector<std::string> ids;
  for (int i = 1; i <= 9; ++i) {
    ids.push_back("r" + std::to_string(i));
    ASSERT_TRUE(Simulated(ids.back()));
  }
  // The list runs from the oldest to the newest id, so after nine requests it is r2 to r9.
  EXPECT_EQ(service->CachedIds(), std::vector<std::string>(ids.begin() + 1, ids.end()));
  const size_t before = Fetches();
  // r9 is already the newest, so asking for it leaves the order as it was for the check at the
  // end.
  ASSERT_TRUE(Simulated("r9"));
  EXPECT_EQ(Fetches(), before) << "a cached id needs no server round trip";
  ASSERT_TRUE(Simulated("r1"));
  EXPECT_EQ(Fetches(), before + 1) << "the evicted first id is fetched again";
  // Fetching r1 again makes it the ninth id once more and pushes out r2, which leaves r3 in front.
  EXPECT_EQ(service->CachedIds().front(), "r3");
}

TEST_F(BattleReports, ACachedReportComesAFrameLaterAsTheSameObject) {
  const auto first = Simulated("sample-raid");
  ASSERT_TRUE(first);
  // A second report is simulated in between so that the shared data holds another object; without
  // it, a cached report that wrongly replaced the shared data would go unnoticed.
  const auto other = Simulated("sample-defense");
  ASSERT_TRUE(other);
  ASSERT_EQ(LatestShared(), other);
  auto task = service->GetSimulatedReport("sample-raid");
  // A caller can therefore attach to the task after the call, whether the report was cached or
  // not.
  EXPECT_FALSE(task->IsFinished()) << "never delivered inside the call";
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_EQ(task->Result(), first);
  EXPECT_EQ(LatestShared(), other) << "the cached report does not replace the shared data";
}

TEST_F(BattleReports, RequestsInFlightShareOneFetchAndTheIdIsQueuedOnce) {
  // Both requests are made before the harness runs a frame, so the first cannot have been answered
  // when the second arrives.
  auto first = service->GetSimulatedReport("sample-raid");
  auto second = service->GetSimulatedReport("sample-raid");
  ASSERT_TRUE(harness.Finish(first));
  ASSERT_TRUE(harness.Finish(second));
  EXPECT_EQ(Fetches(), 1u);
  // Checked before the comparison, because two failed requests would also be equal, both being
  // null.
  ASSERT_TRUE(first->Result());
  EXPECT_EQ(first->Result(), second->Result());
  EXPECT_EQ(service->CachedIds(), std::vector<std::string>{"sample-raid"});
}

TEST_F(BattleReports, FailuresFailTheTaskAndCacheNothing) {
  // Each case sets up the server's answer in arrange and then asks for id; the checks in the loop
  // are the same for all of them.
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string id;
  };
  // The scripted answers are used once, so each applies to a single request and the next case
  // meets the ordinary sample script again.
  const Case cases[] = {
      {"an unknown id: the server's error reply", [] {}, "no-such-report"},
      {"a reply of another type",
       [&] {
         harness.protocol.Script("BattleReportNetRequest",
                                 {ScriptedAction::Reply({{"$type",
                                                          "VYK.Quillon.Network.ServerMessages.SuccessNetResponse, "
                                                          "VYK.Quillon.ServerMessages"}})},
                                 GameProtocol::Use::Once);
       },
       "sample-raid"},
      {"a report that is no object",
       [&] {
         harness.protocol.Script("BattleReportNetRequest",
                                 {ScriptedAction::Reply({{"$type",
                                                          "VYK.Quillon.Network.ServerMessages.BattleReportNetResponse, "
                                                          "VYK.Quillon.ServerMessages"},
                                                         {"report", "text"}})},
                                 GameProtocol::Use::Once);
       },
       "sample-raid"},
      {"a stalled server: the request's time-out",
       [&] { harness.protocol.Script("BattleReportNetRequest", {ScriptedAction::Stall(true)}, GameProtocol::Use::Once); },
       "sample-raid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    // Taken before the request, so that the check afterwards holds whatever the shared data
    // contained, null included.
    const auto latest = LatestShared();
    auto task = service->GetSimulatedReport(c.id);
    ASSERT_TRUE(harness.Finish(task));
    // The task has to finish and carry the exception; a failure that left it pending would stop at
    // the assertion above.
    EXPECT_NE(task->Exception(), nullptr);
    EXPECT_TRUE(service->CachedIds().empty());
    EXPECT_EQ(LatestShared(), latest);
    // Lifts a stall the case may have left behind, so that a case added after the stalled one
    // still meets a server that answers.
    harness.protocol.SetStalled(false);
  }
}

TEST_F(BattleReports, AScriptErrorFailsTheTaskAndCachesNothing) {
  // The combat module fails on this context (a mercenary table that is no table).
  harness.protocol.Script("BattleReportNetRequest",
                          {ScriptedAction::Reply({{"$type",
                                                   "VYK.Quillon.Network.ServerMessages.BattleReportNetResponse, "
                                                   "VYK.Quillon.ServerMessages"},
                                                  {"report", {{"attacker", Json::array({{{"mercenaries", 5}}})}}}})},
                          GameProtocol::Use::Once);
  auto task = service->GetSimulatedReport("sample-raid");
  ASSERT_TRUE(harness.Finish(task));
  // The reply itself is well formed and the report is an object, so the failure comes from the
  // simulation, after the fetch has succeeded.
  EXPECT_NE(task->Exception(), nullptr);
  EXPECT_TRUE(service->CachedIds().empty());
  ASSERT_TRUE(Simulated("sample-raid")) << "the next request asks the server again";
  // One fetch for the failed attempt and one for the retry: a failed simulation must not leave the
  // id marked as pending or cached.
  EXPECT_EQ(Fetches(), 2u);
}

TEST_F(BattleReports, WithoutAConnectionTheFetchFails) {
  harness.connection->Disconnect();
  auto task = service->GetSimulatedReport("sample-raid");
  // The task ends with an error and does not wait for a connection to come back.
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_NE(task->Exception(), nullptr);
  EXPECT_TRUE(service->CachedIds().empty());
}

TEST_F(BattleReports, TheLocalStoreIsCreatedAndAnswersWhetherItHoldsAReport) {
  // Constructing the service is enough to create the database; nothing has been read or written
  // yet.
  EXPECT_TRUE(std::filesystem::exists(service->DatabasePath()));
  auto missing = service->HasLocalBattleReport("sample-raid");
  ASSERT_TRUE(harness.Finish(missing));
  // The false answer before the put gives the true one at the end its meaning: the row comes from
  // this test.
  EXPECT_FALSE(missing->Result());
  auto report = std::make_shared<network::servermessages::BattleReport>();
  report->ReportId = "sample-raid";
  report->OwnerId = LOCAL;
  auto put = service->PutLocalBattleReport("sample-raid", report);
  ASSERT_TRUE(harness.Finish(put));
  ASSERT_EQ(put->Exception(), nullptr);
  auto held = service->HasLocalBattleReport("sample-raid");
  ASSERT_TRUE(harness.Finish(held));
  EXPECT_TRUE(held->Result());
}

// A report the server tells from the owner's side: a raider won (no player data), the loser's
// rounds are missing, and members the record does not know are ignored.
constexpr const char* RAIDER_REPORT = R"({"reportId":"r-7","timestamp":1767225600000,"ownerId":1001,"attackerId":0,
  "location":{"coords":{"x":12,"y":345},"realmId":2,"locationType":2,"locationLevel":9},
  "victor":{"playerData":null,"reportRaiderData":{"tribeType":3,"level":15},"powerDelta":-120,
            "summary":{"totalUnits":300,"damaged":20,"destroyed":30,"survived":250,"totalKills":80},
            "initialArmy":{"mercenaries":[{"id":1,"troopCount":150,"troopType":11,"kills":40,"slot":2,
                "mercenary":{"id":5,"gear":[{"gearId":9,"experience":70,"level":2}],"skills":[{"id":4,"level":3}],
                             "level":6,"originalXp":10,"acquiredXP":90,"levelledUp":true}}],
                           "obtainables":[{"type":3,"subType":1,"amount":12}]},
            "postRoundArmy":[{"mercenaries":[]},{"mercenaries":[]}],"shiny":"ignored"},
  "loser":{"playerData":{"id":1001,"name":"Owner","avatar":4,"vipRank":1,"alliance":null},"powerDelta":-900},
  "missionReport":{"challenges":[{"obtainables":[],"description":"Win","completed":true}]},
  "unknownTopLevel":[1,2,3]})";

TEST_F(BattleReports, ABattleReportRecordReadsTheServersFormAndGoesThroughTheLocalStore) {
  using network::servermessages::BattleLocationType;
  using network::servermessages::BattleReport;
  auto report = std::make_shared<BattleReport>();
  // Read fills an existing record, so members the JSON leaves out keep their defaults; the checks
  // on the loser depend on that.
  network::JsonTraits<BattleReport>::Read(Json::parse(RAIDER_REPORT), *report);
  EXPECT_EQ(report->ReportId, "r-7");
  EXPECT_EQ(report->Timestamp, 1767225600000);
  ASSERT_TRUE(report->Location);
  EXPECT_EQ(report->Location->Coords.x, 12);
  // The JSON holds the number 2, which has to arrive as the enum member.
  EXPECT_EQ(report->Location->LocationType, BattleLocationType::PlayerBase);
  ASSERT_TRUE(report->Victor);
  EXPECT_EQ(report->Victor->PlayerData, nullptr) << "a raider side has no player";
  ASSERT_TRUE(report->Victor->ReportRaiderData);
  EXPECT_EQ(report->Victor->ReportRaiderData->Level, 15);
  // Both rounds are empty armies, yet they count as two; an empty round is not dropped.
  EXPECT_EQ(report->Victor->PostRoundArmy->size(), 2u);
  const auto& merc = report->Victor->InitialArmy->Mercenaries->at(0);
  EXPECT_EQ(merc.Kills, 40);
  EXPECT_EQ(merc.Mercenary->AcquiredXP, 90);
  EXPECT_TRUE(merc.Mercenary->LevelledUp);
  EXPECT_EQ(merc.Mercenary->Gear->at(0).Experience, 70);
  EXPECT_EQ(report->Victor->InitialArmy->Obtainables->at(0).Amount, 12);
  ASSERT_TRUE(report->Loser);
  EXPECT_EQ(report->Loser->PlayerData->Name, "Owner");
  // The victor has a list of rounds and the loser has none, so one report covers both a present
  // and an absent optional list.
  EXPECT_FALSE(report->Loser->PostRoundArmy.has_value()) << "missing rounds read as null";
  EXPECT_EQ(report->Loser->Summary, nullptr);
  EXPECT_TRUE(report->MissionReport->Challenges->at(0).Completed);

  // The local store keeps the record as its JSON row and gives it back whole.
  auto put = service->PutLocalBattleReport("r-7", report);
  ASSERT_TRUE(harness.Finish(put));
  ASSERT_EQ(put->Exception(), nullptr);
  // Opens a second cache on the service's own file, so the row is read back from the database and
  // not from anything the service keeps in memory.
  AsyncStringKeyedDatabaseCache<BattleReportManager::StoredReport> store(service->DatabasePath(), harness.taskRunner, 100);
  auto back = store.TryGet("r-7", nullptr);
  ASSERT_TRUE(harness.Finish(back));
  ASSERT_EQ(back->Exception(), nullptr);
  ASSERT_TRUE(back->Result());
  std::string written;
  network::JsonWriter writer(written);
  // The records are compared as text from the same writer, which covers every member it writes
  // without listing them.
  network::JsonTraits<BattleReport>::Write(*back->Result(), writer);
  std::string original;
  network::JsonWriter originalWriter(original);
  network::JsonTraits<BattleReport>::Write(*report, originalWriter);
  EXPECT_EQ(written, original);
  // Equal texts alone would also pass if reading had lost a member before the put, so two deeply
  // nested values are looked for by name.
  EXPECT_NE(written.find(R"("acquiredXP":90)"), std::string::npos) << written;
  EXPECT_NE(written.find(R"("reportRaiderData":{"tribeType":3,"level":15})"), std::string::npos) << written;
}

TEST_F(BattleReports, TheLastInteractedPlayerIsForgottenOnDispose) {
  // -1 stands for no player, both at the start and after Dispose.
  EXPECT_EQ(service->GetLastInteractedPlayer(), -1);
  service->SetLastInteractedPlayer(77);
  // The second id replaces the first; only one player is remembered.
  service->SetLastInteractedPlayer(78);
  EXPECT_EQ(service->GetLastInteractedPlayer(), 78);
  service->Dispose();
  EXPECT_EQ(service->GetLastInteractedPlayer(), -1);
}

}  // namespace
}  // namespace vyk::quillon::testing
