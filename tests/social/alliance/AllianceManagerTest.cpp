// The alliance manager against the local server: the start-up fills the shared record, replies
// and pushes change it, commands fail their tasks on error replies, rank changes are checked,
// written at once and restored when refused, and refreshes wait 30 s.

#include <gtest/gtest.h>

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

std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

class AllianceManagerTest : public ::testing::Test {
 protected:
  localserver::SocialOptions Options() {
    localserver::SocialOptions options;
    options.localPlayerId = ME;
    options.allianceId = 42;
    options.members = {{ME, "Me", 4, 100.5}, {OTHER, "Other", 2, 3.5}, {77, "Low", 1, 0}};
    options.researchLevels = {{12, 3}};
    options.researchOrder = {{0, 13}};
    return options;
  }
  void Start(localserver::SocialOptions pOptions) {
    script = std::make_unique<localserver::SocialScript>(std::move(pOptions));
    script->Install(harness.protocol);
    harness.Connect();
    harness.PublishUser(ME);
    manager = std::make_shared<AllianceManager>(harness.connection, harness.dataCenter, nullptr, objectives, nullptr,
                                                gameData, harness.taskRunner,
                                                std::make_shared<socialtest::RankConditions>(), time);
    harness.dataCenter->RegisterOnDataChanged<AllianceSharedData>(
        AllianceSharedData::KEY,
        library::Delegate<void(const std::shared_ptr<AllianceSharedData>&)>([this](const auto&) { ++notified; }));
    harness.dataCenter->RegisterOnDataChanged<AllianceSharedData>(
        AllianceSharedData::KEY_NOMEMBERUPDATE,
        library::Delegate<void(const std::shared_ptr<AllianceSharedData>&)>([this](const auto&) { ++noMember; }));
    routine = harness.mainLoop->StartRoutine(manager->InitializeManager());
    ASSERT_TRUE(harness.RunUntil([&] { return manager->IsInitialized(); }));
  }
  // Has the server push a message: answers a request no feature sends with it.
  void Push(const Json& pMessage) {
    harness.protocol.Script("CheckAllianceNameNetRequest", {localserver::ScriptedAction::Push(pMessage)},
                            localserver::GameProtocol::Use::Once);
    harness.connection->SendMessage(std::make_shared<network::servermessages::CheckAllianceNameNetRequest>());
  }
  std::shared_ptr<AllianceSharedData> Record() {
    return harness.dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY);
  }

  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<socialtest::FakeObjectives> objectives = std::make_shared<socialtest::FakeObjectives>();
  std::shared_ptr<socialtest::AllianceData> gameData = std::make_shared<socialtest::AllianceData>(
      std::vector<int32_t>{11, 12, 13});
  std::shared_ptr<library::testing::FakeTime> time = std::make_shared<library::testing::FakeTime>();
  std::unique_ptr<localserver::SocialScript> script;
  std::shared_ptr<AllianceManager> manager;
  engine::Coroutine routine;
  int notified = 0;
  int noMember = 0;
};

TEST_F(AllianceManagerTest, TheStartupPublishesTheAllianceUnderBothKeysAndAsksForItsResearch) {
  Start(Options());
  auto record = Record();
  ASSERT_NE(record, nullptr);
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
  ASSERT_TRUE(harness.RunUntil([&] { return record->GetAllianceResearchList().size() == 3; }));
  EXPECT_EQ(record->GetAllianceResearch(12)->Level, 3);
  EXPECT_EQ(record->GetAllianceResearchList().front()->Id, 12) << "13 holds order 0, 11 and 12 get 1 and 2";
}

TEST_F(AllianceManagerTest, PushesUpdateMembersAndCountsAndARemovalOfTheLocalPlayerResets) {
  Start(Options());
  auto record = Record();
  const int32_t count = record->MyAllianceInfo()->MemberCount;
  const auto member = [](int64_t pId, int32_t pRank) {
    return Json{{"userId", pId}, {"userName", "N"}, {"rank", pRank}, {"userPower", 1.5}};
  };
  Push({{"$type", Tag("AllianceMemberAddedNetPush")}, {"memberInfo", member(900, 1)}});
  ASSERT_TRUE(harness.RunUntil([&] { return record->IsUserAnAlly(900); }));
  EXPECT_EQ(record->MyAllianceInfo()->MemberCount, count + 1);
  Push({{"$type", Tag("AllianceMemberAddedNetPush")}, {"memberInfo", member(900, 2)}});
  ASSERT_TRUE(harness.RunUntil([&] { return record->GetMemberRank(900) == AllianceMemberRank::IntermediateMember; }));
  EXPECT_EQ(record->MyAllianceInfo()->MemberCount, count + 1) << "a known id replaces, the count stays";
  const int before = notified;
  Push({{"$type", Tag("AllianceMemberRemovedNetPush")}, {"memberId", 123456}});
  ASSERT_TRUE(harness.RunUntil([&] { return notified == before + 1; }));
  EXPECT_EQ(record->MyAllianceInfo()->MemberCount, count + 1) << "an unknown id changes nothing but notifies";
  Push({{"$type", Tag("UpdateAllianceDataNetPush")}, {"alliance", {{"allianceId", 0}}}});
  ASSERT_TRUE(harness.RunUntil([&] { return noMember == 1; }));
  EXPECT_EQ(record->MyAllianceId(), 42) << "alliance id 0 changes nothing";
  Push({{"$type", Tag("AllianceMemberRemovedNetPush")}, {"memberId", ME}});
  ASSERT_TRUE(harness.RunUntil([&] { return record->MyAllianceId() == -1; }));
  EXPECT_TRUE(record->MyAllianceMemberInfo().empty());
}

TEST_F(AllianceManagerTest, RankChangesAreCheckedWrittenAtOnceAndRestoredWhenTheServerRefuses) {
  auto options = Options();
  options.failing = {"PromoteAllianceMemberNetRequest"};
  Start(options);
  auto record = Record();
  struct Refused {
    int64_t member;
    int64_t rank;
    const char* why;
  } refused[] = {{OTHER, 5, "outside 1-4"}, {OTHER, 0, "outside 1-4"}, {OTHER, 4, "not below the own rank 4"},
                 {OTHER, 1, "demotion needs rank 5"}};
  for (const auto& c : refused) {
    auto task = manager->ChangeMemberRank(42, c.member, c.rank);
    ASSERT_TRUE(task->IsFinished()) << c.why;
    EXPECT_NE(task->Exception(), nullptr) << c.why;
  }
  harness.RunUntil([] { return false; }, 3);
  EXPECT_TRUE(harness.protocol.Received("PromoteAllianceMemberNetRequest").empty()) << "nothing was sent";

  auto task = manager->ChangeMemberRank(42, OTHER, 3);
  EXPECT_EQ(record->GetMemberRank(OTHER), AllianceMemberRank::SeniorMember) << "written before any answer";
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_NE(task->Exception(), nullptr) << "an error reply fails the task";
  ASSERT_TRUE(harness.RunUntil([&] { return record->GetMemberRank(OTHER) == AllianceMemberRank::IntermediateMember; }))
      << "the refused rank is restored";
}

TEST_F(AllianceManagerTest, AnAcceptedRankChangeStaysAndTheServersPushConfirmsIt) {
  Start(Options());
  auto task = manager->ChangeMemberRank(42, OTHER, 3);
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_EQ(task->Exception(), nullptr);
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(Record()->GetMemberRank(OTHER), AllianceMemberRank::SeniorMember);
  ASSERT_EQ(harness.protocol.Received("PromoteAllianceMemberNetRequest").size(), 1U);
  EXPECT_EQ(harness.protocol.Received("PromoteAllianceMemberNetRequest")[0]["targetMemberId"].get<int64_t>(), OTHER);
}

TEST_F(AllianceManagerTest, QuittingRecordsLeaveFirstAndARefusedQuitFailsItsTask) {
  auto options = Options();
  options.failing = {"QuitAllianceMemberNetRequest", "GetAllianceInfoNetRequest"};
  Start(options);
  auto task = manager->QuitAlliance();
  ASSERT_EQ(objectives->raised.size(), 1U);
  EXPECT_EQ(objectives->raised[0].name, "Alliance");
  EXPECT_EQ(objectives->raised[0].target, library::Value("Leave"));
  EXPECT_EQ(objectives->raised[0].value, library::Value(int32_t{0}));
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_NE(task->Exception(), nullptr);
  EXPECT_EQ(Record()->MyAllianceId(), 42) << "the refused quit changes nothing";

  bool called = false;
  std::shared_ptr<AllianceInfo> info = std::make_shared<AllianceInfo>();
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
  time->realTime += 29.9F;
  manager->RequestRefresh();
  bool answered = false;
  manager->GetAllianceData(42, [&](auto, auto) { answered = true; });
  EXPECT_TRUE(answered) << "the own alliance with members answers at once";
  harness.RunUntil([] { return false; }, 3);
  EXPECT_EQ(harness.protocol.Received("GetMyAllianceInfoNetRequest").size(), asked);
  time->realTime += 0.1F;
  manager->RequestRefresh();
  ASSERT_TRUE(harness.WaitForRequests(asked + 1, "GetMyAllianceInfoNetRequest"));
}

TEST_F(AllianceManagerTest, WithoutAnAllianceTheRecordStaysEmptyAndResearchIsNotAsked) {
  auto options = Options();
  options.allianceId = 0;
  Start(options);
  EXPECT_EQ(Record()->MyAllianceId(), -1);
  EXPECT_GE(notified, 1) << "an own-alliance reply without alliance still notifies";
  harness.RunUntil([] { return false; }, 3);
  EXPECT_TRUE(harness.protocol.Received("AllianceResearchNetRequest").empty());
  auto task = manager->ContributeToAllianceResearch(1, {});
  EXPECT_TRUE(task->IsFinished());
  EXPECT_EQ(task->Exception(), nullptr);
}

}  // namespace
}  // namespace vyk::quillon
