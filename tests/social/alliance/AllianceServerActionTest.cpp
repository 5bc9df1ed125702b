// The alliance buttons of the server action table against the local server: the client's rank
// checks decide whether anything is sent, and error replies fail the button's task.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/runtime/GameContainer.h"
#include "app/services/ITelemetryManager.h"
#include "records/Obtainable.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "social/alliance/AllianceDonationRequestManager.h"
#include "social/alliance/AllianceManager.h"
#include "tests/app/FakeTime.h"
#include "tests/logic/ActionTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/social/SocialTestSupport.h"
#include "tools/localserver/SocialScript.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {
namespace {

using library::Value;
constexpr int64_t ME = 5'000'000'001;  // above 32 bits
// Like the local player's id, this one is above 32 bits, so the target ids compared in the sent
// messages are checked at full width.
constexpr int64_t LOWER = 5'000'000'002;
constexpr int64_t PEER = 88;
constexpr int64_t HIGHER = 99;
// The request class names serve twice: to look up what the server received, and to list in Start
// which requests it has to refuse.
constexpr const char* KICK = "RemoveAllianceMemberNetRequest";
constexpr const char* TRANSFER = "TransformAllianceLeaderNetRequest";
constexpr const char* DISBAND = "DisbandAllianceNetRequest";
constexpr const char* QUIT = "QuitAllianceMemberNetRequest";

// Keeps the events it is sent.
class RecordingTelemetry final : public ITelemetryManager {
 public:
  void SendData(const std::string& pMetricName, const library::Value&) override { events.push_back({pMetricName, {}}); }
  // The event data arrives by non-const reference and the entry keeps its own copy of the map, so
  // the caller may go on using or changing its own.
  void SendData(const std::string& pMetricName, EventData& pData) override { events.push_back({pMetricName, pData}); }
  void PreLoginSendData(const std::string&, const EventData&) override {}
  void SendPurchaseData(const std::string&, double, int32_t, const EventData&) override {}
  void SetUserData(const EventData&) override {}
  std::vector<std::pair<std::string, EventData>> events;
};

class AllianceServerActionTest : public ::testing::Test {
 protected:
  // Runs before each test body and binds what does not depend on the case. The remaining services
  // need the rank and the kick rule, so Start binds them; a button is pressed only after both.
  void SetUp() override {
    container.BindInstance<library::ITaskRunner>(harness.taskRunner);
    container.BindInstance<library::IMainLoopUtility>(
        std::static_pointer_cast<library::IMainLoopUtility>(harness.mainLoop));
  }
  // The local player has pMyRank in alliance 42; pKickRule is the kick privilege's condition.
  void Start(int32_t pMyRank, const std::string& pKickRule, std::set<std::string> pFailing = {}, bool pConnect = true) {
    // pFailing lists the request classes the server answers with an error. With pConnect false the
    // services are still built and bound, but no connection is opened and the alliance service is
    // not initialized.
    localserver::SocialOptions options;
    options.localPlayerId = ME;
    options.allianceId = 42;
    // Around a local player of rank 4, these three stand below, level and above: ranks 2, 4 and 5.
    options.members = {{ME, "Me", pMyRank, 1}, {LOWER, "Lower", 2, 1}, {PEER, "Peer", 4, 1}, {HIGHER, "High", 5, 1}};
    options.failing = std::move(pFailing);
    // The open request the donation panel gives to.
    options.donationRequests = {{LOWER, 3, 2, 1'700'000'000'000, 3'600'000, {}}};
    script = std::make_unique<localserver::SocialScript>(std::move(options));
    script->Install(harness.protocol);
    if (pConnect) harness.Connect();
    harness.PublishUser(ME);
    // The alliance service has no rule to ask: the actions test the rank rules themselves.
    auto gameData = std::make_shared<socialtest::AllianceData>(std::vector<int32_t>{}, pKickRule);
    manager = std::make_shared<AllianceManager>(harness.connection, harness.dataCenter, nullptr, objectives, nullptr, gameData,
                                                harness.taskRunner, nullptr, time);
    container.BindInstance<IAllianceCommands>(manager);
    container.BindInstance<IGameData>(gameData);
    // The actions find their condition evaluator here, in the container; the alliance service
    // itself was given none.
    container.BindInstance<ILevelConditionEvaluator>(std::make_shared<socialtest::RankConditions>());
    container.BindInstance<IAllianceDonations>(std::make_shared<AllianceDonationRequestManager>(harness.connection, harness.dataCenter, nullptr, nullptr));
    container.BindInstance<ITelemetryManager>(telemetry);
    // All bindings come before this return, so a button pressed without a connection still finds
    // its services and fails at the sending, not at the lookup.
    if (!pConnect) return;
    routine = harness.mainLoop->StartRoutine(manager->InitializeManager());
    ASSERT_TRUE(harness.RunUntil([&] { return manager->IsInitialized(); }));
    // The rank checks compare against this value, so the test stops here if the alliance's data
    // did not give the player the intended rank; a "nothing sent" result would otherwise mean
    // little.
    ASSERT_EQ(manager->SharedData()->GetMyRank(*harness.dataCenter), static_cast<AllianceMemberRank>(pMyRank));
  }
  // Makes the record a button finds under "Context". Only the id and the rank are filled in, and
  // the rank is the caller's word: it has to agree with the rank given to that member in Start.
  static Value Member(int64_t pId, int32_t pRank) {
    auto member = std::make_shared<AllianceMemberInfo>();
    member->UserId = pId;
    member->Rank = pRank;
    return Value::Record(member);
  }
  static std::shared_ptr<library::ITask<void>> Press(const std::string& pName, const library::ValueDictionary& pValues) {
    return testing::ServerButtonScope::Press(pName, pValues);
  }
  // No frame is run between the press and this check, so true means the action ended without
  // waiting for a reply. The tests read this as "declined quietly" and then confirm that the
  // server received nothing. A null task counts as false.
  static bool SucceededAtOnce(const std::shared_ptr<library::ITask<void>>& pTask) {
    return pTask && pTask->IsFinished() && pTask->Exception() == nullptr;
  }
  // The messages come in the order received, as JSON, so a test can check single fields as well as
  // the number of sends.
  std::vector<nlohmann::ordered_json> Sent(const char* pClass) { return harness.protocol.Received(pClass); }

  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<socialtest::FakeObjectives> objectives = std::make_shared<socialtest::FakeObjectives>();
  std::shared_ptr<library::testing::FakeTime> time = std::make_shared<library::testing::FakeTime>();
  std::unique_ptr<localserver::SocialScript> script;
  std::shared_ptr<AllianceManager> manager;
  engine::Coroutine routine;
  std::shared_ptr<RecordingTelemetry> telemetry = std::make_shared<RecordingTelemetry>();
  // The container below is a reference into this scope, so the scope must be declared first.
  // Buttons pressed through the scope see what the tests bind in that container.
  testing::ServerButtonScope scope;
  di::Container& container = scope.container;
};

// targetRank is what the pressed record says, and sent tells whether a request is expected to
// leave the client.
struct KickCase {
  std::string label;
  std::string kickRule;
  int64_t target;
  int32_t targetRank;
  bool sent;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const KickCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.label); }

class AllianceKick : public AllianceServerActionTest, public ::testing::WithParamInterface<KickCase> {};

// The local player is rank 4 throughout; the cases vary the privilege's condition and the target.
// A kick needs both the condition met and a target strictly below the player.
TEST_P(AllianceKick, IsSentOnlyForALowerRankWithThePrivilege) {
  Start(4, GetParam().kickRule);
  auto task = Press("KickAllianceMember", {{"AllianceID", Value(int64_t{42})},
                                           {"Context", Member(GetParam().target, GetParam().targetRank)}});
  ASSERT_NE(task, nullptr);
  if (!GetParam().sent) {
    EXPECT_TRUE(SucceededAtOnce(task));
    // The task has already ended, but a request could still be on its way; five frames give it
    // time to show up before the server's list is called empty.
    harness.RunUntil([] { return false; }, 5);
    EXPECT_TRUE(Sent(KICK).empty());
    return;
  }
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_EQ(task->Exception(), nullptr);
  const auto sent = Sent(KICK);
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0]["allianceId"], 42);
  EXPECT_EQ(sent[0]["targetMemberId"], GetParam().target);
}

// With own rank 4, "Rank4+" is met and a target of rank 2 is below 4, so the kick is sent. Rank 4
// is not below 4, nor is 5. The last two cases keep the valid target and fail on the privilege: an
// empty condition grants nothing, and "Rank5+" asks for more than 4.
INSTANTIATE_TEST_SUITE_P(Ranks, AllianceKick,
                         ::testing::Values(KickCase{"lowerWithRule", "Rank4+", LOWER, 2, true},
                                           KickCase{"equalRank", "Rank4+", PEER, 4, false},
                                           KickCase{"higherRank", "Rank4+", HIGHER, 5, false},
                                           KickCase{"noRule", "", LOWER, 2, false},
                                           KickCase{"ruleAboveOwnRank", "Rank5+", LOWER, 2, false}),
                         [](const ::testing::TestParamInfo<KickCase>& pInfo) { return pInfo.param.label; });

// Rank 5 with "Rank4+" would allow every command here, so only the missing or unsuitable values
// can be what stops them. An incomplete press is no error: its task ends without an exception.
TEST_F(AllianceServerActionTest, MissingKeysOrRecordsSendNothingAndSucceed) {
  Start(5, "Rank4+");
  const Value member = Member(LOWER, 2);
  // The right id but as a bare number; the actions need the member record, since the rank is read
  // from it.
  const Value notAMember = Value(LOWER);
  for (const char* name : {"KickAllianceMember", "TransferAllianceLeadership"}) {
    EXPECT_TRUE(SucceededAtOnce(Press(name, {{"Context", member}}))) << name << " without AllianceID";
    EXPECT_TRUE(SucceededAtOnce(Press(name, {{"AllianceID", Value(int64_t{42})}}))) << name << " without a member";
    EXPECT_TRUE(SucceededAtOnce(Press(name, {{"AllianceID", Value(int64_t{42})}, {"Context", notAMember}})))
        << name << " with a context that is no member record";
  }
  // The value is a valid alliance id under the wrong key: the command looks for "AllianceID" and
  // does not fall back to "ID".
  EXPECT_TRUE(SucceededAtOnce(Press("DisbandAlliance", {{"ID", Value(int64_t{42})}})));
  harness.RunUntil([] { return false; }, 5);
  EXPECT_TRUE(Sent(KICK).empty());
  EXPECT_TRUE(Sent(TRANSFER).empty());
  EXPECT_TRUE(Sent(DISBAND).empty());
}

// The target and the rule are those of the kick case that is sent, so the privilege and the lower
// rank are in order; what holds the request back is the player's own rank 4.
TEST_F(AllianceServerActionTest, OnlyTheLeaderHandsOverTheLeadership) {
  Start(4, "Rank4+");
  EXPECT_TRUE(SucceededAtOnce(
      Press("TransferAllianceLeadership", {{"AllianceID", Value(int64_t{42})}, {"Context", Member(LOWER, 2)}})));
  harness.RunUntil([] { return false; }, 5);
  EXPECT_TRUE(Sent(TRANSFER).empty()) << "a vice leader sends nothing";
}

// All three buttons are pressed before any reply is awaited, so each task must be completed by its
// own command's reply.
TEST_F(AllianceServerActionTest, TheLeadersCommandsAreSentAndSucceedOnTheirReplies) {
  Start(5, "Rank4+");
  auto transfer =
      Press("TransferAllianceLeadership", {{"AllianceID", Value(int64_t{42})}, {"Context", Member(LOWER, 2)}});
  auto disband = Press("DisbandAlliance", {{"AllianceID", Value(int64_t{42})}});
  // The name carries an argument in brackets and still reaches the quit command, which needs no
  // values.
  auto quit = Press("QuitAlliance(x)", {});
  for (const auto& task : {transfer, disband, quit}) {
    ASSERT_TRUE(harness.Finish(task));
    EXPECT_EQ(task->Exception(), nullptr);
  }
  ASSERT_EQ(Sent(TRANSFER).size(), 1U);
  EXPECT_EQ(Sent(TRANSFER)[0]["targetMemberId"], LOWER);
  ASSERT_EQ(Sent(DISBAND).size(), 1U);
  EXPECT_EQ(Sent(DISBAND)[0]["allianceId"], 42);
  EXPECT_EQ(Sent(QUIT).size(), 1U);
}

// Rank 5 meets "Rank5+" and outranks the target, so the client's own checks let all four commands
// through and the failure can only come from the server's error replies.
TEST_F(AllianceServerActionTest, ErrorRepliesFailEveryCommandsTask) {
  Start(5, "Rank5+", {KICK, TRANSFER, DISBAND, QUIT});
  const library::ValueDictionary target{{"AllianceID", Value(int64_t{42})}, {"Context", Member(LOWER, 2)}};
  auto kick = Press("KickAllianceMember", target);
  auto transfer = Press("TransferAllianceLeadership", target);
  auto disband = Press("DisbandAlliance", {{"AllianceID", Value(int64_t{42})}});
  auto quit = Press("QuitAlliance", {});
  for (const auto& task : {kick, transfer, disband, quit}) {
    ASSERT_TRUE(harness.Finish(task));
    EXPECT_NE(task->Exception(), nullptr);
  }
  // One request each: the command did leave the client, and it was not repeated after the error.
  EXPECT_EQ(Sent(KICK).size(), 1U);
  EXPECT_EQ(Sent(TRANSFER).size(), 1U);
  EXPECT_EQ(Sent(DISBAND).size(), 1U);
  EXPECT_EQ(Sent(QUIT).size(), 1U);
}

// Covers where the research id comes from and which forms the contributions may take, using a
// player of rank 2 without any kick rule: contributing needs no higher rank.
TEST_F(AllianceServerActionTest, AContributionGoesToTheSelectedResearchOrElseTheContextsId) {
  Start(2, "");
  auto selected = std::make_shared<library::ValueDictionary>();
  selected->insert_or_assign("ID", Value(31));
  // Contributions may come keyed by text, and their amounts as 32-bit or 64-bit numbers; this map
  // mixes both widths to show that either is read.
  auto asText = std::make_shared<library::ValueDictionary>();
  asText->insert_or_assign("12", Value(5));
  asText->insert_or_assign("14", Value(int64_t{6}));
  // The other accepted form, a boxed map with whole-number keys.
  const Value asMap = Value::Box(library::OrderedMap<int32_t, int32_t>{{7, 1}});
  auto bad = std::make_shared<library::ValueDictionary>();
  // The key "12x" starts with a number but is not one as a whole. It must stop the entire press
  // and not be sent as 12.
  bad->insert_or_assign("12x", Value(5));

  // Both ids are present: 31 in the selection and 99 beside it. The request below carries 31, so
  // the selection wins.
  auto bySelection = Press("ContributeToAllianceResearch",
                           {{"SelectedResearch", Value(selected)}, {"ID", Value(99)}, {"CurrentContributions", Value(asText)}});
  auto byId = Press("ContributeToAllianceResearch", {{"ID", Value(32)}, {"CurrentContributions", asMap}});
  for (const auto& task : {bySelection, byId}) {
    ASSERT_TRUE(harness.Finish(task));
    EXPECT_EQ(task->Exception(), nullptr);
  }
  // Three presses that must send nothing: no research id, no contributions, and contributions with
  // an unreadable key.
  for (const library::ValueDictionary& values : std::vector<library::ValueDictionary>{
           {{"CurrentContributions", asMap}}, {{"ID", Value(32)}}, {{"ID", Value(32)}, {"CurrentContributions", Value(bad)}}}) {
    EXPECT_TRUE(SucceededAtOnce(Press("ContributeToAllianceResearch", values)));
  }
  harness.RunUntil([] { return false; }, 5);
  const auto sent = Sent("AllianceResearchContributionNetRequest");
  ASSERT_EQ(sent.size(), 2U);
  EXPECT_EQ(sent[0]["researchId"], 31);
  // No press passed an alliance id; the 42 is that of the player's own alliance.
  EXPECT_EQ(sent[0]["allianceId"], 42);
  // The initializer of text-led pairs makes a JSON object, not an array. Keys are sent as text
  // whichever form came in, so the boxed key 7 appears as "7" in the second request.
  EXPECT_EQ(sent[0]["contributions"], nlohmann::ordered_json({{"12", 5}, {"14", 6}}));
  EXPECT_EQ(sent[1]["researchId"], 32);
  EXPECT_EQ(sent[1]["contributions"], nlohmann::ordered_json({{"7", 1}}));
}

// The same press as the successful one by id above, apart from its research being refused by the
// server: the error has to reach the task's exception.
TEST_F(AllianceServerActionTest, ARefusedContributionFailsTheTask) {
  Start(2, "", {"AllianceResearchContributionNetRequest"});
  auto task = Press("ContributeToAllianceResearch",
                    {{"ID", Value(32)}, {"CurrentContributions", Value::Box(library::OrderedMap<int32_t, int32_t>{{7, 1}})}});
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_NE(task->Exception(), nullptr);
}

// Builds the list in the shape the panel hands over: one dictionary per item, with the record
// under "Context". Each record is a fresh copy, so the list does not share the caller's items.
library::Value ObtainableList(std::vector<data::Obtainable> pItems) {
  auto list = std::make_shared<library::ValueList>();
  for (const auto& item : pItems) {
    auto entry = std::make_shared<library::ValueDictionary>();
    entry->insert_or_assign("Context", library::Value::Record(std::make_shared<data::Obtainable>(item)));
    list->push_back(library::Value(entry));
  }
  return library::Value(list);
}

// Presses one request for help and one gift, checks the fields that reach the server, then the
// single telemetry event that the gift leaves behind.
TEST_F(AllianceServerActionTest, DonationsAreSentWithThePanelsKeysAndADonationReportsTheTrade) {
  Start(2, "");
  auto ask = Press("RequestAllianceDonation", {{"RequestID", Value(3)}, {"RequestIndex", Value(1)}});
  auto give = Press("DonateToAllianceMember", {{"PlayerID", Value(LOWER)},
                                               {"RequestID", Value(3)},
                                               {"RequestIndex", Value(2)},
                                               {"CreateTime", Value(int64_t{1'700'000'000'000})},
                                               {"RequestObtainableList", ObtainableList({{2, 5, 15}, {3, 1, 2}})}});
  for (const auto& task : {ask, give}) {
    ASSERT_TRUE(harness.Finish(task));
    EXPECT_EQ(task->Exception(), nullptr);
  }
  ASSERT_EQ(Sent("SubmitAllianceRequestNetRequest").size(), 1U);
  EXPECT_EQ(Sent("SubmitAllianceRequestNetRequest")[0]["requestId"], 3);
  EXPECT_EQ(Sent("SubmitAllianceRequestNetRequest")[0]["requestIndex"], 1);
  const auto donated = Sent("DonateAllianceRequestNetRequest");
  ASSERT_EQ(donated.size(), 1U);
  EXPECT_EQ(donated[0]["targetMemberId"], LOWER);
  EXPECT_EQ(donated[0]["requestIndex"], 2);
  // Above 32 bits, so the creation time has to travel as a 64-bit number from the pressed value to
  // the message.
  EXPECT_EQ(donated[0]["createdTime"], int64_t{1'700'000'000'000});
  // The event need not be there the moment the task finishes, so the loop runs until one has
  // arrived. The count after it shows that asking for a donation reported nothing.
  ASSERT_TRUE(harness.RunUntil([&] { return !telemetry->events.empty(); }));
  ASSERT_EQ(telemetry->events.size(), 1U);
  EXPECT_EQ(telemetry->events[0].first, "AllianceTrade");
  const auto& payload = telemetry->events[0].second;
  ASSERT_EQ(payload.size(), 1U) << "no reward list: only what was requested";
  const auto requested = payload.at("Requested").AsList();
  ASSERT_NE(requested, nullptr);
  ASSERT_EQ(requested->size(), 2U);
  // Compares the record's contents, not its address: the items are unwrapped from their "Context"
  // dictionaries and keep their order.
  EXPECT_EQ(*requested->at(0).AsRecord<data::Obtainable>(), (data::Obtainable{2, 5, 15}));
}

// Two ways to end without a trade: a press that lacks a key succeeds without sending, and a
// complete one that the server refuses fails its task.
TEST_F(AllianceServerActionTest, DonationsWithAMissingKeySendNothingAndRefusedOnesFailWithoutTelemetry) {
  Start(2, "", {"SubmitAllianceRequestNetRequest", "DonateAllianceRequestNetRequest"});
  // The four keys a donation cannot do without. The list of requested items is left out, since it
  // matters only for the telemetry.
  const library::ValueDictionary donation{{"PlayerID", Value(LOWER)},
                                          {"RequestID", Value(3)},
                                          {"RequestIndex", Value(2)},
                                          {"CreateTime", Value(int64_t{5})}};
  for (const char* key : {"PlayerID", "RequestID", "RequestIndex", "CreateTime"}) {
    // A fresh copy for each round, so exactly one key is missing every time.
    auto values = donation;
    values.erase(key);
    EXPECT_TRUE(SucceededAtOnce(Press("DonateToAllianceMember", values))) << "without " << key;
  }
  EXPECT_TRUE(SucceededAtOnce(Press("RequestAllianceDonation", {{"RequestID", Value(3)}})));
  EXPECT_TRUE(SucceededAtOnce(Press("RequestAllianceDonation", {{"RequestIndex", Value(3)}})));
  harness.RunUntil([] { return false; }, 5);
  // Checked before the complete presses below, whose requests would otherwise be counted too.
  EXPECT_TRUE(Sent("SubmitAllianceRequestNetRequest").empty());
  EXPECT_TRUE(Sent("DonateAllianceRequestNetRequest").empty());

  auto ask = Press("RequestAllianceDonation", {{"RequestID", Value(3)}, {"RequestIndex", Value(1)}});
  auto give = Press("DonateToAllianceMember", donation);
  for (const auto& task : {ask, give}) {
    ASSERT_TRUE(harness.Finish(task));
    EXPECT_NE(task->Exception(), nullptr);
  }
  // Gives a late event time to appear; without these frames the empty list would prove little.
  harness.RunUntil([] { return false; }, 5);
  EXPECT_TRUE(telemetry->events.empty()) << "a refused donation is no trade";
}

// Rank and rule are in order and the services are bound, so the missing connection is the only
// thing left to fail on. The task must carry the error itself; it must not hang or pass as a quiet
// refusal.
TEST_F(AllianceServerActionTest, WithoutAConnectionTheTaskFailsAtOnce) {
  Start(5, "Rank5+", {}, false);
  auto disband = Press("DisbandAlliance", {{"AllianceID", Value(int64_t{42})}});
  ASSERT_TRUE(harness.Finish(disband));
  ASSERT_NE(disband->Exception(), nullptr);
  // An exception pointer shows its contents only by being thrown again. Something not derived from
  // std::exception would leave this block and fail the test.
  try {
    std::rethrow_exception(disband->Exception());
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "No connection established with server to send messages");
  }
}

}  // namespace
}  // namespace vyk::quillon
