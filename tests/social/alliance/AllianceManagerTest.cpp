// The alliance manager against the local server: the start-up fills the shared record, replies
// and pushes change it, commands fail their tasks on error replies, rank changes are checked,
// written at once and restored when refused, and refreshes wait 30 s.

#include <gtest/gtest.h>

#include <chrono>

#include "core/NotificationCenter.h"
#include "net/RequestTimeoutException.h"
#include "economy/gifts/GiftingManager.h"
#include "social/alliance/AllianceManager.h"
#include "tests/app/FakeTime.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/social/SocialTestSupport.h"
#include "tools/localserver/SocialScript.h"

namespace vyk::quillon {
namespace {

using Json = nlohmann::ordered_json;
constexpr int64_t ME = 5'000'000'001;     // above 32 bits
constexpr int64_t OTHER = 5'000'000'002;

// Builds the "$type" value of a message: full class name, a comma, then the assembly name. The
// scripted replies and pushes below need it so that the client can pick the class to read them
// into.
std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

// Counts the rally fetches the manager asks for and does nothing else, so a test can tell "not
// asked" from "asked once".
class FakeRallies final : public IRallyRefresher {
 public:
  void FetchAllRalliesFromServer() override { ++fetched; }
  int fetched = 0;
};

class AllianceManagerTest : public ::testing::Test {
 protected:
  // The player is in alliance 42 with rank 4. OTHER has rank 2 and is the target of the rank
  // tests, and 77 fills the lowest rank. Research 12 is at level 3, and 13 is given order 0. Tests
  // change single fields of this before calling Start.
  localserver::SocialOptions Options() {
    localserver::SocialOptions options;
    options.localPlayerId = ME;
    options.allianceId = 42;
    options.members = {{ME, "Me", 4, 100.5}, {OTHER, "Other", 2, 3.5}, {77, "Low", 1, 0}};
    options.researchLevels = {{12, 3}};
    options.researchOrder = {{0, 13}};
    return options;
  }
  // The script goes in before the connection opens, and the user is published before the manager
  // starts, because the own rank is found through the user in the data center. Both listeners are
  // registered before the start-up routine so that its notifications are counted. A failing ASSERT
  // here ends Start but not the test that called it.
  void Start(localserver::SocialOptions pOptions) {
    script = std::make_unique<localserver::SocialScript>(std::move(pOptions));
    script->Install(harness.protocol);
    harness.Connect();
    harness.PublishUser(ME);
    manager = std::make_shared<AllianceManager>(harness.connection, harness.dataCenter, notifications, objectives,
                                                rallies, gameData, harness.taskRunner,
                                                std::make_shared<socialtest::RankConditions>(), time);
    harness.dataCenter->RegisterOnDataChanged<AllianceSharedData>(
        AllianceSharedData::KEY,
        library::Delegate<void(const std::shared_ptr<AllianceSharedData>&)>([this](const auto&) {
          ++notified;
          // Remembers how many objective events had been raised at the latest notification. A test
          // can then prove that listeners heard of a change before the objective was raised.
          raisedAtLastNotice = objectives->raised.size();
        }));
    // The second key holds the same record but notifies on its own, so it gets a separate counter.
    harness.dataCenter->RegisterOnDataChanged<AllianceSharedData>(
        AllianceSharedData::KEY_NOMEMBERUPDATE,
        library::Delegate<void(const std::shared_ptr<AllianceSharedData>&)>([this](const auto&) { ++noMember; }));
    routine = harness.mainLoop->StartRoutine(manager->InitializeManager());
    ASSERT_TRUE(harness.RunUntil([&] { return manager->IsInitialized(); }));
  }
  // Has the server push a message: answers a request no feature sends with it.
  void Push(const Json& pMessage) {
    // Scripted for one use, so the name checks that Settle sends later are answered normally and
    // do not repeat the push.
    harness.protocol.Script("CheckAllianceNameNetRequest", {localserver::ScriptedAction::Push(pMessage)},
                            localserver::GameProtocol::Use::Once);
    harness.connection->SendMessage(std::make_shared<network::servermessages::CheckAllianceNameNetRequest>());
  }
  // Runs frames until the server has seen a marker sent after everything sent before it.
  bool Settle() {
    const size_t markers = harness.protocol.Received("CheckAllianceNameNetRequest").size();
    harness.connection->SendMessage(std::make_shared<network::servermessages::CheckAllianceNameNetRequest>());
    if (!harness.WaitForRequests(markers + 1, "CheckAllianceNameNetRequest")) return false;
    // The predicate stays false, so this spends a few frames in which the client can handle what
    // the server has already sent.
    harness.RunUntil([] { return false; }, 3);
    return true;
  }
  // The next request of the class gets an error reply.
  void RefuseOnce(const std::string& pClass, const std::string& pMessage) {
    harness.protocol.Script(pClass,
                            {localserver::ScriptedAction::Reply({{"$type", Tag("ErrorNetResponse")},
                                                                 {"errorCode", 500},
                                                                 {"errorMsg", pMessage},
                                                                 {"clazz", pClass}})},
                            localserver::GameProtocol::Use::Once);
  }
  // Looks the record up through the data center as other features would, and does not reach into
  // the manager.
  std::shared_ptr<AllianceSharedData> Record() {
    return harness.dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY);
  }

  // Declared before harness because the harness is built from folder.path, and members are
  // initialised in declaration order.
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<socialtest::FakeObjectives> objectives = std::make_shared<socialtest::FakeObjectives>();
  // The research ids that exist in the game data. The server reports a level for 12 alone, and the
  // list is still expected to hold all three.
  std::shared_ptr<socialtest::AllianceData> gameData = std::make_shared<socialtest::AllianceData>(
      std::vector<int32_t>{11, 12, 13});
  // Tests move realTime by hand, so the 30 s refresh wait and the gift cooldowns pass without real
  // waiting.
  std::shared_ptr<library::testing::FakeTime> time = std::make_shared<library::testing::FakeTime>();
  std::shared_ptr<library::INotificationCenter> notifications =
      std::make_shared<library::NotificationCenter>(harness.heartbeat);
  std::shared_ptr<FakeRallies> rallies = std::make_shared<FakeRallies>();
  std::unique_ptr<localserver::SocialScript> script;
  std::shared_ptr<AllianceManager> manager;
  engine::Coroutine routine;
  int notified = 0;
  int noMember = 0;
  size_t raisedAtLastNotice = 0;
};

TEST_F(AllianceManagerTest, TheStartupPublishesTheAllianceUnderBothKeysAndAsksForItsResearch) {
  Start(Options());
  auto record = Record();
  ASSERT_NE(record, nullptr);
  // Both keys lead to one object, not to two copies, so a change made through either key is seen
  // through the other.
  EXPECT_EQ(record.get(), harness.dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY_NOMEMBERUPDATE).get());
  EXPECT_EQ(record->MyAllianceId(), 42);
  ASSERT_NE(record->MyAllianceInfo(), nullptr);
  EXPECT_EQ(record->MyAllianceInfo()->AlliancePower, 12346) << "12345.5 rounds to even";
  EXPECT_EQ(record->MyAllianceInfo()->PowerRequired, 1000);
  EXPECT_EQ(record->MyAllianceMemberInfo().size(), 3U);
  EXPECT_EQ(record->GetMyRank(*harness.dataCenter), AllianceMemberRank::ViceLeader) << "the 64-bit id is found";
  EXPECT_TRUE(manager->IsPlayerAnAlly(OTHER));
  EXPECT_GE(notified, 1);
  EXPECT_EQ(noMember, 0) << "only alliance-data messages notify the second key";
  // The research reply is not part of what IsInitialized waits for, so frames must run until it
  // has filled the list.
  ASSERT_TRUE(harness.RunUntil([&] { return record->GetAllianceResearchList().size() == 3; }));
  EXPECT_EQ(record->GetAllianceResearch(12)->Level, 3);
  // With these orders, 12 has the highest value (2) and stands at the front, so the list runs from
  // the highest order down.
  EXPECT_EQ(record->GetAllianceResearchList().front()->Id, 12) << "13 holds order 0, 11 and 12 get 1 and 2";
}

TEST_F(AllianceManagerTest, PushesUpdateMembersAndCountsAndARemovalOfTheLocalPlayerResets) {
  Start(Options());
  auto record = Record();
  // Copied as a number, because the record is changed in place by the pushes that follow.
  const int32_t count = record->MyAllianceInfo()->MemberCount;
  const auto member = [](int64_t pId, int32_t pRank) {
    return Json{{"userId", pId}, {"userName", "N"}, {"rank", pRank}, {"userPower", 1.5}};
  };
  // Id 900 is not in the alliance yet, so this push must both add the member and raise the count
  // from 3 to 4.
  Push({{"$type", Tag("AllianceMemberAddedNetPush")}, {"memberInfo", member(900, 1)}});
  ASSERT_TRUE(harness.RunUntil([&] { return record->IsUserAnAlly(900); }));
  EXPECT_EQ(record->MyAllianceInfo()->MemberCount, count + 1);
  // The same id with another rank. The wait is for the new rank, since the member count gives no
  // sign that the push has been handled.
  Push({{"$type", Tag("AllianceMemberAddedNetPush")}, {"memberInfo", member(900, 2)}});
  ASSERT_TRUE(harness.RunUntil([&] { return record->GetMemberRank(900) == AllianceMemberRank::IntermediateMember; }));
  EXPECT_EQ(record->MyAllianceInfo()->MemberCount, count + 1) << "a known id replaces, the count stays";
  // Removing an unknown member leaves no trace in the record, so the notification is the one thing
  // the test can wait for.
  const int before = notified;
  Push({{"$type", Tag("AllianceMemberRemovedNetPush")}, {"memberId", 123456}});
  ASSERT_TRUE(harness.RunUntil([&] { return notified == before + 1; }));
  EXPECT_EQ(record->MyAllianceInfo()->MemberCount, count + 1) << "an unknown id changes nothing but notifies";
  Push({{"$type", Tag("UpdateAllianceDataNetPush")}, {"alliance", {{"allianceId", 0}}}});
  // This push is seen through the second key's counter, which was still 0 after the member pushes.
  ASSERT_TRUE(harness.RunUntil([&] { return noMember == 1; }));
  EXPECT_EQ(record->MyAllianceId(), 42) << "alliance id 0 changes nothing";
  // Removing the local player means that the player has left: the id goes back to -1 and the
  // member list is emptied, where another member's removal would take out one entry.
  Push({{"$type", Tag("AllianceMemberRemovedNetPush")}, {"memberId", ME}});
  ASSERT_TRUE(harness.RunUntil([&] { return record->MyAllianceId() == -1; }));
  EXPECT_TRUE(record->MyAllianceMemberInfo().empty());
}

// The service tests no rank and no privilege (its callers do, by the rank rules): each rank change
// is sent as asked and written before any answer, and the member's rank comes back when the
// server refuses it.
TEST_F(AllianceManagerTest, RankChangesAreSentAsAskedWrittenAtOnceAndRestoredWhenTheServerRefuses) {
  auto options = Options();
  // Stays in force for the whole test, unlike RefuseOnce, so all five changes below are refused.
  options.failing = {"PromoteAllianceMemberNetRequest"};
  Start(options);
  auto record = Record();
  // The ranks cover both sides of the caller's own rank 4 and go down to 0, to show that the
  // manager filters none of them.
  struct Asked {
    int64_t rank;
    const char* what;
  } asked[] = {{3, "a promotion below the caller's rank"},
               {4, "a promotion to the caller's own rank"},
               {5, "a promotion to the leader's rank"},
               {1, "a demotion to Member"},
               {0, "a demotion below Member"}};
  std::vector<int64_t> sentRanks;
  for (const auto& c : asked) {
    auto task = manager->ChangeMemberRank(42, OTHER, c.rank);
    // Checked straight after the call with no frame run in between, so the new rank can come only
    // from the manager's own early write.
    EXPECT_EQ(record->GetMemberRank(OTHER), static_cast<AllianceMemberRank>(c.rank)) << c.what << ": written before any answer";
    ASSERT_TRUE(harness.Finish(task)) << c.what;
    EXPECT_NE(task->Exception(), nullptr) << c.what << ": an error reply fails the task";
    // The rank to return to is 2, the one held before this change. Waiting for it also gives the
    // next round of the loop a clean starting point.
    ASSERT_TRUE(harness.RunUntil([&] { return record->GetMemberRank(OTHER) == AllianceMemberRank::IntermediateMember; }))
        << c.what << ": the refused rank is restored";
    sentRanks.push_back(c.rank);
  }
  std::vector<int64_t> received;
  for (const auto& request : harness.protocol.Received("PromoteAllianceMemberNetRequest")) {
    EXPECT_EQ(request["targetMemberId"].get<int64_t>(), OTHER);
    received.push_back(request["targetRank"].get<int64_t>());
  }
  // Compares order as well as content, so a change that was dropped, sent twice or sent out of
  // turn would show.
  EXPECT_EQ(received, sentRanks) << "every change is sent, with the rank asked for";
}

TEST_F(AllianceManagerTest, AnAcceptedRankChangeStaysAndTheServersPushConfirmsIt) {
  Start(Options());
  auto task = manager->ChangeMemberRank(42, OTHER, 3);
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_EQ(task->Exception(), nullptr);
  // Extra frames let the server's push arrive and would also expose a late undo, before the rank
  // is checked.
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(Record()->GetMemberRank(OTHER), AllianceMemberRank::SeniorMember);
  ASSERT_EQ(harness.protocol.Received("PromoteAllianceMemberNetRequest").size(), 1U);
  EXPECT_EQ(harness.protocol.Received("PromoteAllianceMemberNetRequest")[0]["targetMemberId"].get<int64_t>(), OTHER);
}

TEST_F(AllianceManagerTest, QuittingRecordsLeaveFirstAndARefusedQuitFailsItsTask) {
  auto options = Options();
  // The quit and the look-up of another alliance are both refused, which covers the two ways a
  // failure is reported: through a task and through a callback.
  options.failing = {"QuitAllianceMemberNetRequest", "GetAllianceInfoNetRequest"};
  Start(options);
  auto task = manager->QuitAlliance();
  // No frame has run since QuitAlliance returned, so the event is raised inside the call, before
  // the server can have answered.
  ASSERT_EQ(objectives->raised.size(), 1U);
  EXPECT_EQ(objectives->raised[0].name, "Alliance");
  EXPECT_EQ(objectives->raised[0].target, library::Value("Leave"));
  EXPECT_EQ(objectives->raised[0].value, library::Value(int32_t{0}));
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_NE(task->Exception(), nullptr);
  EXPECT_EQ(Record()->MyAllianceId(), 42) << "the refused quit changes nothing";

  bool called = false;
  // Starts as a real object so that the null check at the end proves the callback passed null, and
  // does not pass merely because nothing was written.
  std::shared_ptr<AllianceInfo> info = std::make_shared<AllianceInfo>();
  // Alliance 99 is not the own one, so the record cannot answer and the server has to be asked.
  manager->GetAllianceData(99, [&](std::shared_ptr<AllianceInfo> pInfo, std::shared_ptr<AllianceManager::MembersList> pMembers) {
    called = true;
    info = pInfo;
    EXPECT_EQ(pMembers, nullptr);
  });
  ASSERT_TRUE(harness.RunUntil([&] { return called; }));
  EXPECT_EQ(info, nullptr) << "an error reply answers null and null";
}

TEST_F(AllianceManagerTest, RefreshesWaitThirtySecondsOfRealTime) {
  Start(Options());
  const size_t asked = harness.protocol.Received("GetMyAllianceInfoNetRequest").size();
  // Just short of the 30 s limit, so the refresh that follows must send nothing.
  time->realTime += 29.9F;
  manager->RequestRefresh();
  bool answered = false;
  // The flag is checked with no frame run, so the callback must have been called before
  // GetAllianceData returned.
  manager->GetAllianceData(42, [&](auto, auto) { answered = true; });
  EXPECT_TRUE(answered) << "the own alliance with members answers at once";
  harness.RunUntil([] { return false; }, 3);
  EXPECT_EQ(harness.protocol.Received("GetMyAllianceInfoNetRequest").size(), asked);
  // Together with the 29.9 s above this makes 30 s, which shows that the limit itself already
  // counts as stale.
  time->realTime += 0.1F;
  manager->RequestRefresh();
  ASSERT_TRUE(harness.WaitForRequests(asked + 1, "GetMyAllianceInfoNetRequest"));
}

// The forms that answer with the information alone or the member list alone answer from the record
// at once, before they return, and ask again only once the record is stale.
TEST_F(AllianceManagerTest, TheSingleValueLookupsAnswerFromTheRecordAndRefreshWhenStale) {
  Start(Options());
  const size_t asked = harness.protocol.Received("GetMyAllianceInfoNetRequest").size();
  std::shared_ptr<AllianceInfo> info;
  // The callback is wrapped in its named type to pick the overload: GetMyAllianceData has one form
  // for the information and one for the members, and a bare lambda would leave that choice to
  // overload resolution.
  manager->GetMyAllianceData(AllianceManager::AllianceInfoCallback([&](std::shared_ptr<AllianceInfo> pInfo) {
    info = std::move(pInfo);
  }));
  // Checked before any frame runs, so the answer came out of the record and not from a reply.
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->AllianceId, 42);
  std::shared_ptr<AllianceManager::MembersList> members;
  manager->GetMyAllianceData(AllianceManager::MembersListCallback([&](std::shared_ptr<AllianceManager::MembersList> pMembers) {
    members = std::move(pMembers);
  }));
  ASSERT_NE(members, nullptr);
  ASSERT_EQ(members->size(), 3U);
  EXPECT_EQ(members->front()->UserId, ME) << "in the member map's order";
  harness.RunUntil([] { return false; }, 3);
  EXPECT_EQ(harness.protocol.Received("GetMyAllianceInfoNetRequest").size(), asked) << "fresh: nothing asked";
  // A full 30 s with no request makes the record stale. This call still has its callback, but the
  // test looks only at the request it causes.
  time->realTime += 30.0F;
  manager->GetMyAllianceData(AllianceManager::MembersListCallback([](std::shared_ptr<AllianceManager::MembersList>) {}));
  ASSERT_TRUE(harness.WaitForRequests(asked + 1, "GetMyAllianceInfoNetRequest")) << "stale: asked again";
  // The request just sent started a new waiting time, so another 30 s must pass before the other
  // form asks again. That makes two requests beyond the first count.
  time->realTime += 30.0F;
  manager->GetMyAllianceData(AllianceManager::AllianceInfoCallback([](std::shared_ptr<AllianceInfo>) {}));
  ASSERT_TRUE(harness.WaitForRequests(asked + 2, "GetMyAllianceInfoNetRequest"));
}

TEST_F(AllianceManagerTest, WithoutAnAllianceTheRecordStaysEmptyAndResearchIsNotAsked) {
  auto options = Options();
  // The server answers that the player has no alliance. The record shows this as -1, not as the 0
  // from the wire.
  options.allianceId = 0;
  Start(options);
  EXPECT_EQ(Record()->MyAllianceId(), -1);
  EXPECT_GE(notified, 1) << "an own-alliance reply without alliance still notifies";
  // Gives a research request time to reach the server, so that the empty list below means
  // something.
  harness.RunUntil([] { return false; }, 3);
  EXPECT_TRUE(harness.protocol.Received("AllianceResearchNetRequest").empty());
  // Without an alliance there is nothing to contribute to: the task comes back already finished
  // and without an error, so callers need no special case.
  auto task = manager->ContributeToAllianceResearch(1, {});
  EXPECT_TRUE(task->IsFinished());
  EXPECT_EQ(task->Exception(), nullptr);
}

TEST_F(AllianceManagerTest, SearchAnswersTheFoundAlliancesAndItsPagesAndAnErrorReplyCallsNothing) {
  auto options = Options();
  // The first id lies above 32 bits, and the second alliance does not match the search text, so
  // exactly one result is expected.
  options.otherAlliances = {{7'000'000'003, {"OTH", "Other Folk"}}, {8, {"XY", "Xylo"}}};
  Start(options);
  std::vector<std::shared_ptr<AllianceInfo>> found;
  // Starting at -1 keeps an unset value apart from any number the reply carries.
  int32_t count = -1, page = -1, pages = -1;
  bool answered = false;
  manager->GetAllianceList({{"idTagName", "Other"}}, 2, [&](auto pList, int32_t pCount, int32_t pPage, int32_t pPages) {
    answered = true;
    found = std::move(pList);
    count = pCount;
    page = pPage;
    pages = pPages;
  });
  ASSERT_TRUE(harness.RunUntil([&] { return answered; }));
  const auto sent = harness.protocol.Received("FindAlliancesNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0]["parameters"], (Json{{"idTagName", "Other"}}));
  EXPECT_EQ(sent[0]["pageIndex"], 2);
  ASSERT_EQ(found.size(), 1U);
  EXPECT_EQ(found[0]->AllianceId, 7'000'000'003) << "64-bit ids survive";
  EXPECT_EQ(found[0]->Tag, "OTH");
  EXPECT_EQ(found[0]->AlliancePower, 10) << "10.5 rounds to even";
  EXPECT_EQ(count, 1);
  // The page asked for, 2, is handed back although the reply counts one page in total. The manager
  // passes both numbers on as they are.
  EXPECT_EQ(page, 2);
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(Record()->MyAllianceId(), 42) << "search results are not the own alliance";

  // With nobody to receive the result, the manager sends no request. The final count of 2 proves
  // it: the first search and the refused one.
  manager->GetAllianceList({}, 0, nullptr);
  RefuseOnce("FindAlliancesNetRequest", "no");
  // Cleared because the first search set it; otherwise the last check could not tell the two
  // searches apart.
  answered = false;
  manager->GetAllianceList({}, 0, [&](auto, int32_t, int32_t, int32_t) { answered = true; });
  ASSERT_TRUE(harness.WaitForRequests(2, "FindAlliancesNetRequest"));
  // A missing callback can be judged only after the error reply has had time to arrive.
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(answered) << "an error reply calls nothing";
  EXPECT_EQ(harness.protocol.Received("FindAlliancesNetRequest").size(), 2U) << "no callback, nothing sent";
}

TEST_F(AllianceManagerTest, ACreateReplyStoresTheAllianceAndItsLeaderThenRecordsCreate) {
  auto options = Options();
  options.allianceId = 0;
  // Above 32 bits, so the id in the create reply must survive without being cut down.
  options.createdAllianceId = 6'000'000'900;
  Start(options);
  AllianceInfo info;
  info.Tag = "NEW";
  info.Name = "New Ones";
  // Carries markup on purpose, to show that the text is neither escaped nor stripped on its way
  // out or back.
  info.Description = "<b>hi</b>";
  info.RecruitType = RecruitType::Invitational;
  info.LanguageID = 3;
  info.BannerId = 5;
  info.ColorId = 6;

  // Refuses the first attempt alone. The second one below reaches the normal script and is
  // accepted.
  RefuseOnce("CreateAllianceNetRequest", "TAG_TAKEN");
  auto refused = manager->TryCreateAlliance(info);
  ASSERT_TRUE(harness.Finish(refused));
  EXPECT_NE(refused->Exception(), nullptr) << "an error reply fails the task";
  EXPECT_EQ(Record()->MyAllianceId(), -1);
  // The Create event belongs to an accepted request, so a refused one must leave the objectives
  // untouched.
  EXPECT_EQ(objectives->Count("Alliance"), 0U);

  const int before = notified;
  auto task = manager->TryCreateAlliance(info);
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_EQ(task->Exception(), nullptr);
  const auto sent = harness.protocol.Received("CreateAllianceNetRequest");
  ASSERT_EQ(sent.size(), 2U);
  // Reads sent[1], the accepted second request. The recruit type travels as a number, with
  // Invitational as 2.
  for (const auto& [field, value] : std::vector<std::pair<const char*, Json>>{{"tag", "NEW"},
                                                                            {"name", "New Ones"},
                                                                            {"description", "<b>hi</b>"},
                                                                            {"allianceType", 2},
                                                                            {"languageId", 3},
                                                                            {"bannerId", 5},
                                                                            {"colorId", 6}}) {
    EXPECT_EQ(sent[1][field], value) << field;
  }
  // The objective event comes last, so once it is there the record and the notification can be
  // checked without further waiting.
  ASSERT_TRUE(harness.RunUntil([&] { return objectives->Count("Alliance") == 1; }));
  auto record = Record();
  EXPECT_EQ(record->MyAllianceId(), 6'000'000'900);
  EXPECT_EQ(record->MyAllianceInfo()->Description, "<b>hi</b>") << "players' text is kept as received";
  ASSERT_EQ(record->MyAllianceMemberInfo().size(), 1U);
  EXPECT_EQ(record->GetMyRank(*harness.dataCenter), AllianceMemberRank::Leader) << "the leader's record is stored";
  EXPECT_GT(notified, before);
  EXPECT_EQ(raisedAtLastNotice, 0U) << "notified before the objective event";
  EXPECT_EQ(objectives->raised[0].target, library::Value("Create"));
  EXPECT_EQ(objectives->raised[0].value, library::Value(int32_t{1}));
}

TEST_F(AllianceManagerTest, AJoiningApplicationReplyRecordsJoinAndFetchesTheRallies) {
  auto options = Options();
  options.allianceId = 0;
  Start(options);
  // Prepares one reply with the given outcome and then sends the application. The request goes out
  // over the connection and not through a manager method, so the manager has to react to the reply
  // itself.
  auto apply = [&](bool pJoined) {
    harness.protocol.Script(
        "AllianceApplicationNetRequest",
        {localserver::ScriptedAction::Reply({{"$type", Tag("AllianceApplicationNetResponse")}, {"isJoinedAlliance", pJoined}})},
        localserver::GameProtocol::Use::Once);
    auto request = std::make_shared<network::servermessages::AllianceApplicationNetRequest>();
    request->AllianceId = 42;
    harness.connection->SendMessage(request);
  };
  apply(false);
  ASSERT_TRUE(harness.WaitForRequests(1, "AllianceApplicationNetRequest"));
  // Lets the reply be handled first; otherwise the two "nothing happened" checks would pass simply
  // by being early.
  ASSERT_TRUE(Settle());
  EXPECT_EQ(objectives->Count("Alliance"), 0U) << "an application that did not join records nothing";
  EXPECT_EQ(rallies->fetched, 0);
  apply(true);
  ASSERT_TRUE(harness.RunUntil([&] { return rallies->fetched == 1; }));
  // Still one event in total, which confirms that the earlier application without a join added
  // none.
  ASSERT_EQ(objectives->Count("Alliance"), 1U);
  EXPECT_EQ(objectives->raised[0].target, library::Value("Join"));
  EXPECT_EQ(objectives->raised[0].value, library::Value(int32_t{1}));
  EXPECT_EQ(Record()->MyAllianceId(), -1) << "the record waits for the server's alliance data";
}

TEST_F(AllianceManagerTest, ADisbandPushResetsTheAllianceWhateverIdItNames) {
  Start(Options());
  const int before = notified;
  // 777 is not the player's alliance 42, yet the reset happens: the push itself is taken as the
  // news, and its id is not compared.
  Push({{"$type", Tag("AllianceDisbandedNetPush")}, {"allianceId", 777}});
  ASSERT_TRUE(harness.RunUntil([&] { return Record()->MyAllianceId() == -1; }));
  EXPECT_TRUE(Record()->MyAllianceMemberInfo().empty());
  EXPECT_GT(notified, before);

  // The local server still reports alliance 42, so asking again fills the emptied record and gives
  // the second half of the test something to disband.
  auto refresh = manager->RequestMyAllianceInfo();
  ASSERT_TRUE(harness.Finish(refresh));
  ASSERT_EQ(Record()->MyAllianceId(), 42);
  auto disband = manager->DisbandAlliance(42);
  ASSERT_TRUE(harness.Finish(disband));
  EXPECT_EQ(disband->Exception(), nullptr);
  // The finished task does not promise an empty record. The reset comes with the push, which may
  // be handled in a later frame.
  ASSERT_TRUE(harness.RunUntil([&] { return Record()->MyAllianceId() == -1; })) << "the server's push resets";
}

// Each key the windows raise and the request it sends, with the fields that request must carry.
TEST_F(AllianceManagerTest, NotificationKeysSendTheirRequestsUntilDisposedAndSurviveAReset) {
  Start(Options());
  using N = AllianceNotifications;
  auto& bus = *notifications;
  // raise sends the notification as a window would, request names the message class expected at
  // the server, and fields lists what must be in it. Fields not listed are not checked.
  struct Case {
    std::function<void()> raise;
    const char* request;
    Json fields;
  };
  // The order matters. Requests take their alliance id from the record, so the entries that end
  // the membership stand at the bottom. The power of 5'000'000'000 lies above 32 bits, and the
  // Private recruit type travels as 1.
  const std::vector<Case> cases = {
      {[&] { bus.Notify(N::REMOVE_ALLIANCE_MEMBER_REQUEST, int64_t{42}, OTHER); }, "RemoveAllianceMemberNetRequest",
       {{"allianceId", 42}, {"targetMemberId", OTHER}}},
      {[&] { bus.Notify(N::UPDATE_ALLIANCE_LEADER_MESSAGE_REQUEST, std::string("Hello <i>all</i>")); },
       "UpdateAllianceDescriptionNetRequest", {{"allianceId", 42}, {"description", "Hello <i>all</i>"}}},
      {[&] { bus.Notify(N::UPDATE_ALLIANCE_NAME_REQUEST, std::string("Renamed")); }, "UpdateAllianceNameNetRequest",
       {{"allianceId", 42}, {"name", "Renamed"}}},
      {[&] { bus.Notify(N::UPDATE_ALLIANCE_TAG_REQUEST, std::string("RN")); }, "UpdateAllianceTagNetRequest",
       {{"allianceId", 42}, {"tag", "RN"}}},
      {[&] { bus.Notify(N::UPDATE_ALLIANCE_RECRUIT_TYPE_REQUEST, RecruitType::Private); },
       "ChangeAllianceTypeNetRequest", {{"allianceId", 42}, {"allianceType", 1}}},
      {[&] { bus.Notify(N::UPDATE_ALLIANCE_BANNER_REQUEST, 5, 6); }, "UpdateAllianceBannerNetRequest",
       {{"allianceId", 42}, {"bannerId", 5}, {"colorId", 6}}},
      {[&] { bus.Notify(N::UPDATE_ALLIANCE_LANGUAGE_REQUEST, 9); }, "UpdateAllianceLanguageNetRequest",
       {{"allianceId", 42}, {"languageId", 9}}},
      {[&] { bus.Notify(N::TRANSFORM_ALLIANCE_LEADER_REQUEST, int64_t{42}, OTHER); },
       "TransformAllianceLeaderNetRequest", {{"allianceId", 42}, {"targetMemberId", OTHER}}},
      {[&] { bus.Notify(N::UPDATE_ALLIANCE_POWER_REQUIRED_REQUEST, int64_t{5'000'000'000}); },
       "SetAllianceRequirementsNetRequest", {{"minPlayerPower", 5'000'000'000.0}}},
      {[&] { bus.Notify(N::DISBAND_ALLIANCE_REQUEST, int64_t{42}); }, "DisbandAllianceNetRequest",
       {{"allianceId", 42}}},
      // Last: the quit reply leaves the alliance, and later settings would carry -1.
      {[&] { bus.Notify(N::QUIT_ALLIANCE_MEMBER_REQUEST); }, "QuitAllianceMemberNetRequest", Json::object()},
  };
  for (const auto& c : cases) {
    c.raise();
    ASSERT_TRUE(harness.WaitForRequests(1, c.request)) << c.request;
    const auto sent = harness.protocol.Received(c.request);
    // Exactly one request per key, so a listener registered twice would be caught here.
    ASSERT_EQ(sent.size(), 1U) << c.request;
    // Compares the listed fields one by one. The quit entry has an empty object, so for it the
    // arrival of the request is the whole check.
    for (const auto& [field, value] : c.fields.items()) EXPECT_EQ(sent[0][field], value) << c.request << " " << field;
    if (std::string(c.request) == "SetAllianceRequirementsNetRequest") {
      EXPECT_FALSE(sent[0].contains("allianceId")) << "the requirement carries no alliance id";
    }
  }
  EXPECT_EQ(objectives->Count("Alliance"), 1U) << "the quit key records Leave";

  // The create and accept keys have no listener.
  bus.Notify(N::CREATE_ALLIANCE_REQUEST, std::make_shared<AllianceInfo>());
  bus.Notify(N::ACCEPT_ALLIANCE_MEMBER_REQUEST, int64_t{42}, OTHER);
  // Waits for the server to catch up, because nothing arriving is the expected result for these
  // two keys.
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(harness.protocol.Received("CreateAllianceNetRequest").empty());

  // The disband push and the quit reply have reset the record: settings requests still go,
  // with alliance id -1.
  ASSERT_TRUE(harness.RunUntil([&] { return Record()->MyAllianceId() == -1; }));
  // A reset ends the manager's session state but not its notification listeners. Dispose, further
  // down, is what removes those.
  manager->ResetManager();
  bus.Notify(N::UPDATE_ALLIANCE_NAME_REQUEST, std::string("Again"));
  ASSERT_TRUE(harness.WaitForRequests(2, "UpdateAllianceNameNetRequest")) << "a reset keeps the key listeners";
  // Index 1 is the request sent after the reset; index 0 is the one from the table, which still
  // carried 42.
  EXPECT_EQ(harness.protocol.Received("UpdateAllianceNameNetRequest")[1]["allianceId"], -1);

  manager->Dispose();
  bus.Notify(N::UPDATE_ALLIANCE_NAME_REQUEST, std::string("Gone"));
  // Gives a request time to show up, so that an unchanged count of 2 means the notification
  // reached no listener.
  ASSERT_TRUE(Settle());
  EXPECT_EQ(harness.protocol.Received("UpdateAllianceNameNetRequest").size(), 2U) << "disposed: no listener";
}

// The gift service's relic-city badge reads the owned cities from the alliance record, as the
// installer wires it.
TEST_F(AllianceManagerTest, TheGiftBadgeCountsTheAlliancesRelicCitiesWhoseGiftsAllEnded) {
  auto options = Options();
  // City 4 is there beside 40 to 43 because its number is the start of theirs. A badge that
  // matched ids by prefix would mix up their gift records.
  options.ownedRelicCities = {{40, 3}, {41, 3}, {42, 3}, {43, 3}, {4, 3}};
  Start(options);
  auto gifts = std::make_shared<GiftingManager>(harness.connection, harness.mainLoop, harness.dataCenter, nullptr,
                                                nullptr, nullptr, nullptr, nullptr, harness.taskRunner, time.get());
  // Captures the data center and reads the record at each count, not once, so the badge follows
  // later changes in the alliance's cities.
  gifts->SetOwnedRelicCities([center = harness.dataCenter] { return AllianceSharedData::GetOwnedRelicCities(*center); });
  auto& table = *gifts->Gifts();
  // City 40 has one running cooldown of 100 s, so it is not counted yet.
  table.UpdateGiftCooldown(GiftingSharedData::GetGiftingIdForRelicCity(40, 3, "A"), "A", 100.0F, 1);
  table.UpdateGiftCooldown(GiftingSharedData::GetGiftingIdForRelicCity(41, 3, "A"), "A", 100.0F, 2);
  // City 41 has one running and one ended cooldown. A single running one is enough to keep the
  // city out of the count.
  table.UpdateGiftCooldown(GiftingSharedData::GetGiftingIdForRelicCity(41, 3, "B"), "B", -1.0F, 3);
  table.UpdateGiftCooldown(GiftingSharedData::GetGiftingIdForRelicCity(42, 3, "A"), "A", -1.0F, 4);
  // A building record for slot 4 shares the number of city 4. It is still running, so confusing
  // the two would wrongly take city 4 out of the count.
  table.UpdateGiftCooldown(GiftingUtil::GetGiftingIdForBuildingAtSlot(4, "A"), "A", 100.0F, 5);
  INoticeableSource& badge = *gifts;
  // 42 (ended), 43 (none) and 4 (city 40's records are not city 4's, nor is building slot 4).
  EXPECT_EQ(badge.GetCountForType("Noticeable.GiftReady"), 3);
  EXPECT_EQ(badge.GetCountForType("Noticeable.Other"), 0);
  EXPECT_TRUE(badge.GetContextItemsForType("Noticeable.GiftReady").empty());
  // Compares addresses: both types get the same empty list object back, not two separate ones.
  EXPECT_EQ(&badge.GetContextItemsForType("Noticeable.GiftReady"), &badge.GetContextItemsForType("Noticeable.Other"));
  // Exactly 100 s later the cooldowns of cities 40 and 41 are over too, so the count goes from 3
  // to all 5 owned cities.
  time->realTime += 100.0F;
  EXPECT_EQ(badge.GetCountForType("Noticeable.GiftReady"), 5) << "every cooldown has run out";

  // Leaving the alliance empties the list of owned cities, and the badge drops to 0 although the
  // gift records are still held.
  Push({{"$type", Tag("AllianceMemberRemovedNetPush")}, {"memberId", ME}});
  ASSERT_TRUE(harness.RunUntil([&] { return Record()->MyAllianceId() == -1; }));
  EXPECT_EQ(badge.GetCountForType("Noticeable.GiftReady"), 0) << "no alliance, no city";
}

// The server never answers: the first request fails its task once its time-out has passed (not
// before) and the connection is dropped with the rest; a look-up answers "no alliance" (its
// window would wait for good otherwise), no callback of a search runs, and the record stays as
// it was.
TEST_F(AllianceManagerTest, RequestsTheServerNeverAnswersFailTheirTasksAfterTheirTimeOut) {
  auto options = Options();
  // Silent requests are received but get no answer, unlike failing ones, which are answered with
  // an error.
  options.silent = {"QuitAllianceMemberNetRequest", "GetAllianceInfoNetRequest", "FindAlliancesNetRequest",
                    "PromoteAllianceMemberNetRequest"};
  Start(options);
  // Sent first, so its time-out runs out first. That is why the exception type is checked on this
  // task, and on the promotion only that it failed.
  auto quit = manager->QuitAlliance();
  auto promote = manager->ChangeMemberRank(42, OTHER, 3);
  bool looked = false;
  bool lookedUpNothing = false;
  bool searched = false;
  manager->GetAllianceData(99, [&](auto pInfo, auto pMembers) {
    looked = true;
    lookedUpNothing = pInfo == nullptr && pMembers == nullptr;
  });
  manager->GetAllianceList({}, 0, [&](auto, int32_t, int32_t, int32_t) { searched = true; });
  // Makes sure the requests have reached the server, so that the failures below come from missing
  // answers and not from messages left unsent.
  ASSERT_TRUE(harness.WaitForRequests(1, "FindAlliancesNetRequest"));
  ASSERT_TRUE(harness.WaitForRequests(1, "QuitAllianceMemberNetRequest"));
  // Five seconds of frames: well inside the time-out.
  harness.RunUntil([] { return false; }, 50);
  // Shows that the task did not fail early for some other reason, before its time-out could have
  // passed.
  EXPECT_FALSE(quit->IsFinished()) << "a request still within its time-out waits";

  ASSERT_TRUE(harness.Finish(quit));
  ASSERT_TRUE(harness.Finish(promote));
  ASSERT_NE(quit->Exception(), nullptr);
  EXPECT_THROW(std::rethrow_exception(quit->Exception()), network::RequestTimeoutException);
  // The time-out drops the connection, which fails whatever still waits with it.
  EXPECT_NE(promote->Exception(), nullptr);
  // The rank 3 was written at once when the change was asked for. A lost connection has to bring
  // back rank 2 just as an error reply does.
  EXPECT_EQ(Record()->GetMemberRank(OTHER), AllianceMemberRank::IntermediateMember) << "an unanswered rank change is undone";
  // The callbacks may run some frames after the tasks have failed, and the search needs the same
  // time to show that its callback is not run.
  harness.RunUntil([] { return false; }, 20);
  EXPECT_TRUE(looked) << "a failed look-up answers";
  EXPECT_TRUE(lookedUpNothing) << "with (null, null)";
  EXPECT_FALSE(searched) << "a failed search calls nothing";
  EXPECT_EQ(Record()->MyAllianceId(), 42);
  ASSERT_EQ(objectives->raised.size(), 1U) << "the leave is recorded whatever the answer";
  EXPECT_EQ(objectives->raised[0].target, library::Value("Leave"));
}

// An own-alliance request left unanswered at start-up: the start-up still ends once it has
// failed, the player stays in no alliance, research is not asked, and the failed request
// counts for staleness once the client is connected again.
TEST_F(AllianceManagerTest, AStartupTheServerNeverAnswersEndsInNoAllianceAndCountsForStaleness) {
  auto options = Options();
  // Start still has to see IsInitialized become true, so the wait inside it lasts until this
  // request has failed.
  options.silent = {"GetMyAllianceInfoNetRequest"};
  Start(options);
  EXPECT_EQ(Record()->MyAllianceId(), -1);
  EXPECT_FALSE(manager->IsLocalPlayerInAnAlliance());
  harness.RunUntil([] { return false; }, 3);
  EXPECT_TRUE(harness.protocol.Received("AllianceResearchNetRequest").empty());
  const size_t asked = harness.protocol.Received("GetMyAllianceInfoNetRequest").size();
  // One request and no repeat: the failed start-up does not ask again by itself.
  EXPECT_EQ(asked, 1U);
  harness.Connect();  // the time-out dropped the connection
  // Counted from the failed request. If the failure did not count as an attempt, this refresh
  // would already send a second one.
  time->realTime += 29.9F;
  manager->RequestRefresh();
  harness.RunUntil([] { return false; }, 3);
  EXPECT_EQ(harness.protocol.Received("GetMyAllianceInfoNetRequest").size(), asked);
  // Reaches the 30 s in total, at which the record is stale and the next refresh asks again.
  time->realTime += 0.1F;
  manager->RequestRefresh();
  EXPECT_TRUE(harness.WaitForRequests(asked + 1, "GetMyAllianceInfoNetRequest"));
}

// A push the server sends on its own time, well after the reply it follows, while the client
// asks for nothing: it lands in the record and stays there. (Sent right behind the reply, the
// start-up request's own second application of that reply can reset it away.)
TEST_F(AllianceManagerTest, APushSentLaterOnTheServersOwnTimeUpdatesTheRecord) {
  constexpr int64_t NEWCOMER = 6'000'000'009;
  // Real time, not the fixture's hand-driven clock, because the delay is kept by the server.
  constexpr auto DELAY = std::chrono::milliseconds(400);
  auto options = Options();
  options.pushAfterMyAlliance = {{{"$type", Tag("AllianceMemberAddedNetPush")},
                                  {"memberInfo", {{"userId", NEWCOMER}, {"userName", "New"}, {"rank", 1}}}}};
  options.pushAfterMyAllianceDelay = DELAY;
  // Taken before Start, so the time measured covers the whole delay and the lower bound below
  // holds however slow the machine is.
  const auto began = std::chrono::steady_clock::now();
  Start(options);
  // The start-up reply does not contain this member, so finding it proves that the push was
  // handled.
  ASSERT_TRUE(harness.RunUntil([&] { return Record()->IsUserAnAlly(NEWCOMER); }));
  // The timer never fires early, and the reply it follows went out after the start began.
  EXPECT_GE(std::chrono::steady_clock::now() - began, DELAY);
  EXPECT_EQ(Record()->MyAllianceInfo()->MemberCount, 4) << "the added member is counted";
  EXPECT_EQ(harness.protocol.Received("GetMyAllianceInfoNetRequest").size(), 1U) << "nothing asked for it";
}

// Another alliance's members are listed under the player ids their map is keyed by, in the map's
// order, whatever ids their records carry; the same conversion serves a member list reply.
TEST_F(AllianceManagerTest, AnotherAlliancesMembersTakeTheirMapKeysAsTheirIds) {
  Start(Options());
  // The keys stand in descending order and the inner ids, 0 and 9, disagree with them.
  // ordered_json keeps the order of insertion, so both sorting the members and trusting the inner
  // ids would change the result.
  const Json members = {{"5002", {{"userId", 0}, {"userName", "Keyed"}, {"rank", 5}}},
                        {"5001", {{"userId", 9}, {"userName", "Other id"}, {"rank", 1}}}};
  harness.protocol.Script(
      "GetAllianceInfoNetRequest",
      {localserver::ScriptedAction::Reply({{"$type", Tag("GetAllianceInfoNetResponse")},
                                           {"alliance", {{"allianceId", 77}, {"tag", "OTH"}, {"members", members}}}})},
      localserver::GameProtocol::Use::Once);
  std::shared_ptr<AllianceManager::MembersList> listed;
  bool answered = false;
  manager->GetAllianceData(77, [&](std::shared_ptr<AllianceInfo> pInfo, std::shared_ptr<AllianceManager::MembersList> pMembers) {
    // Set only for a real alliance, so a look-up that answers null leaves the wait below to run
    // out and fail.
    answered = pInfo != nullptr;
    listed = std::move(pMembers);
  });
  ASSERT_TRUE(harness.RunUntil([&] { return answered; }));
  ASSERT_NE(listed, nullptr);
  std::vector<std::pair<int64_t, std::string>> seen;
  for (const auto& member : *listed) seen.emplace_back(member->UserId, member->UserName);
  // The ids come from the map keys, 5002 and 5001, while names and order stay as the server sent
  // them.
  EXPECT_EQ(seen, (std::vector<std::pair<int64_t, std::string>>{{5002, "Keyed"}, {5001, "Other id"}}));

  // The same rule checked on the conversion directly, without the server in between: the record
  // says 3, its key says 44, and 44 is expected.
  library::OrderedMap<int64_t, network::servermessages::AllianceMemberData> map;
  network::servermessages::AllianceMemberData record;
  record.UserId = 3;
  map.insert_or_assign(int64_t{44}, record);
  const auto converted = AllianceManager::ConvertServerMembers(network::servermessages::GetAllianceMemberListNetResponse(map));
  ASSERT_EQ(converted->size(), 1U);
  EXPECT_EQ(converted->front()->UserId, 44);
  // A reply without a member map gives an empty list and not a null pointer, so callers can go
  // through the result without a check.
  EXPECT_TRUE(AllianceManager::ConvertServerMembers(network::servermessages::GetAllianceMemberListNetResponse(std::nullopt))->empty());
}

}  // namespace
}  // namespace vyk::quillon
