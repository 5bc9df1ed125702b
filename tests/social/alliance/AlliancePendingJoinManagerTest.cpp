// The pending-join service over the local server: the start-up's list requests by rank, the
// pushes that replace the lists and signal their keys, the badge counts and rows with their
// throttled actions, and the application reply's notification and objective event.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "data/core/PrivilegeGameData.h"
#include "social/alliance/AllianceManager.h"
#include "social/alliance/AlliancePendingJoinManager.h"
#include "tests/app/FakeTime.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/social/SocialTestSupport.h"
#include "tools/localserver/SocialScript.h"

namespace vyk::quillon {
namespace {

using Json = nlohmann::ordered_json;
using K = AlliancePendingJoinSharedData;
// The id does not fit in 32 bits (the unsigned limit is 4,294,967,295), so code that narrows it on
// the way would no longer match the local player.
constexpr int64_t ME = 5'000'000'001;

// Builds the "$type" value that opens each scripted message, in the form "namespace.class,
// assembly". Tag("ErrorNetResponse") gives "VYK.Quillon.Network.ServerMessages.ErrorNetResponse,
// VYK.Quillon.ServerMessages".
std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

// Accepting members from rank 4, inviting from rank 3.
class PendingJoinGameData final : public testing::NullGameData {
 public:
  // The privileges are written into a storage table, encoded and passed to Create, so the rules
  // reach the game data as an encoded table. The two thresholds differ on purpose: rank 3
  // separates the invitation right from the application right.
  PendingJoinGameData() {
    alliance = std::make_shared<const AllianceGameData>(data::AllianceGameDataStorage{});
    data::PrivilegeGameDataStorage storage;
    storage.conditionByPrivilege.insert_or_assign("Accept_Members", std::string("Rank4+"));
    storage.conditionByPrivilege.insert_or_assign("Invite_Players", std::string("Rank3+"));
    privileges = PrivilegeGameData::Create(codec::EncodeTable(storage));
  }
  std::shared_ptr<const AllianceGameData> Alliance() const override { return alliance; }
  std::shared_ptr<const PrivilegeGameData> Privileges() const override { return privileges; }
  std::shared_ptr<const AllianceGameData> alliance;
  std::shared_ptr<const PrivilegeGameData> privileges;
};

class AlliancePendingJoinManagerTest : public ::testing::Test {
 protected:
  // The list sizes are what the tests count later: two personal applications, one personal
  // invitation (to alliance 42, by player 77), three applicants and one invitee. The local player
  // comes first among the members, which makes them the leader whatever pMyRank says.
  localserver::SocialOptions Options(int32_t pMyRank) {
    localserver::SocialOptions options;
    options.localPlayerId = ME;
    options.allianceId = 42;
    options.members = {{ME, "Me", pMyRank, 1.0}, {77, "Inviter", 2, 1.0}};
    options.appliedTo = {300, 301};
    options.invitedBy = {{42, 77}};
    options.applicants = {9001, 9002, 9003};
    options.invitees = {9100};
    return options;
  }
  // Brings the whole setup up in a fixed order. The script is installed before the connection
  // opens, so the first requests already find their answers, and the alliance service is
  // initialized before the pending-join manager that receives it. The function returns void
  // because gtest's ASSERT macros need that.
  void Start(localserver::SocialOptions pOptions) {
    script = std::make_unique<localserver::SocialScript>(std::move(pOptions));
    script->Install(harness.protocol);
    harness.Connect();
    harness.PublishUser(ME);
    alliances = std::make_shared<AllianceManager>(harness.connection, harness.dataCenter, notifications, objectives,
                                                  nullptr, gameData, harness.taskRunner,
                                                  std::make_shared<socialtest::RankConditions>(), time);
    routine = harness.mainLoop->StartRoutine(alliances->InitializeManager());
    ASSERT_TRUE(harness.RunUntil([&] { return alliances->IsInitialized(); }));
    manager = std::make_shared<AlliancePendingJoinManager>(harness.connection, harness.dataCenter, gameData, objectives,
                                                           nullptr, std::make_shared<socialtest::RankConditions>(),
                                                           alliances, notifications);
    for (const char* key : {K::PERSONAL_APPLICATIONS_KEY, K::PERSONAL_INVITATIONS_KEY, K::ALLIANCE_APPLICATIONS_KEY,
                            K::ALLIANCE_INVITATIONS_KEY}) {
      // The listeners are registered before InitializeManager, so the signals of the first list
      // replies are recorded too. The key is captured by value, which gives each of the four
      // callbacks its own key to append.
      harness.dataCenter->RegisterOnDataChanged<K>(
          key, library::DataContainer<K>::Callback([this, key](const std::shared_ptr<K>&) { signalled.push_back(key); }));
    }
    manager->InitializeManager();
    ASSERT_TRUE(manager->IsInitialized()) << "the job does not wait for the replies";
  }
  size_t Sent(const std::string& pClass) { return harness.protocol.Received(pClass).size(); }
  // Uses an otherwise unrelated name check as a marker: once the server has received one more of
  // them than before, the requests sent ahead of it have had their turn. Three more frames then
  // let replies and pushes reach the client. Returns false if the marker did not arrive.
  bool Settle() {
    const size_t markers = Sent("CheckAllianceNameNetRequest");
    harness.connection->SendMessage(std::make_shared<network::servermessages::CheckAllianceNameNetRequest>());
    if (!harness.WaitForRequests(markers + 1, "CheckAllianceNameNetRequest")) return false;
    // The condition is never true, so this runs the full number of frames instead of waiting for
    // something.
    harness.RunUntil([] { return false; }, 3);
    return true;
  }
  // The server speaks only when asked, so the push is scripted as its answer to a name check,
  // which is then sent to release it. The script holds for one use; otherwise the marker that
  // Settle sends next would release the same push again and signal its key twice.
  void Push(const Json& pMessage) {
    harness.protocol.Script("CheckAllianceNameNetRequest", {localserver::ScriptedAction::Push(pMessage)},
                            localserver::GameProtocol::Use::Once);
    harness.connection->SendMessage(std::make_shared<network::servermessages::CheckAllianceNameNetRequest>());
    Settle();
  }
  // Presses a row's button as the view would, by calling the action stored under its key. A value
  // of another type fails the test here rather than being called through a null pointer.
  static void Run(const library::ValueDictionaryPtr& pRow, const char* pAction) {
    const auto* action = pRow->at(pAction).GetIf<library::ValueAction>();
    ASSERT_NE(action, nullptr) << pAction;
    (*action)();
  }

  playertest::TempFolder folder;
  // Members are built in the order of their declaration: the harness needs the folder's path, and
  // the notification center below needs the harness's heartbeat. Destruction runs the other way,
  // so the folder outlives the harness.
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<socialtest::FakeObjectives> objectives = std::make_shared<socialtest::FakeObjectives>();
  std::shared_ptr<PendingJoinGameData> gameData = std::make_shared<PendingJoinGameData>();
  std::shared_ptr<library::testing::FakeTime> time = std::make_shared<library::testing::FakeTime>();
  std::shared_ptr<library::INotificationCenter> notifications =
      std::make_shared<library::NotificationCenter>(harness.heartbeat);
  std::unique_ptr<localserver::SocialScript> script;
  std::shared_ptr<AllianceManager> alliances;
  std::shared_ptr<AlliancePendingJoinManager> manager;
  engine::Coroutine routine;
  // The keys in the order they were signalled, repeats included. Tests clear it after the start-up
  // to look at the later signals alone.
  std::vector<std::string> signalled;
};

// The last two fields are the numbers of list requests expected at the server, 0 or 1, and not the
// numbers of entries in those lists.
struct StartupCase {
  int64_t alliance;
  int32_t rank;
  size_t applications;
  size_t invitations;
};
// Printed by its fields (the test list shows it), never as raw bytes.
[[maybe_unused]] void PrintTo(const StartupCase& pCase, std::ostream* pOut) {
  *pOut << "alliance " << pCase.alliance << ", rank " << pCase.rank << ", " << pCase.applications
        << " applications, " << pCase.invitations << " invitations";
}
class PendingJoinStartupTest : public AlliancePendingJoinManagerTest,
                               public ::testing::WithParamInterface<StartupCase> {};

// Runs one start-up per case and compares what was asked with what is shown. The two personal
// lists are requested whatever the rank; the two alliance lists only where the case expects them.
TEST_P(PendingJoinStartupTest, TheStartupAsksForTheAllianceListsTheRankMayHandle) {
  const StartupCase c = GetParam();
  auto options = Options(c.rank);
  options.allianceId = c.alliance;
  // Without an alliance the server must have no members either, or it would still describe the
  // player as one.
  if (c.alliance == 0) options.members.clear();
  Start(options);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent("PlayerAllianceApplicationsNetRequest"), 1u);
  EXPECT_EQ(Sent("PlayerAllianceInvitationsNetRequest"), 1u);
  EXPECT_EQ(Sent("GetAllianceApplicationsNetRequest"), c.applications);
  EXPECT_EQ(Sent("GetAllianceInvitationsNetRequest"), c.invitations);
  // The personal counts follow from Options alone, two applications and one invitation, so they
  // are the same in every case.
  EXPECT_EQ(manager->GetCountForType("Noticeable.PersonalApplications"), 2);
  EXPECT_EQ(manager->GetCountForType("Noticeable.PersonalInvites"), 1);
  // A list that was not requested stays empty: the server has three applicants ready in every
  // case, yet the badge shows 3 only if the request went out.
  EXPECT_EQ(manager->GetCountForType("Noticeable.AllianceApplications"), c.applications ? 3 : 0);
  EXPECT_EQ(manager->GetCountForType("Noticeable.AllianceInvites"), c.invitations ? 1 : 0);
  EXPECT_EQ(manager->GetCountForType("Noticeable.Other"), 0);
  // An unknown type has count 0 and a null list, so a caller of FindContextItemsForType has to
  // check the pointer.
  EXPECT_EQ(manager->FindContextItemsForType("Noticeable.Other"), nullptr);
  // Each list reply signalled its own key once.
  EXPECT_EQ(std::count(signalled.begin(), signalled.end(), K::PERSONAL_APPLICATIONS_KEY), 1);
  EXPECT_EQ(static_cast<size_t>(std::count(signalled.begin(), signalled.end(), K::ALLIANCE_APPLICATIONS_KEY)),
            c.applications);
}

// Ranks 2, 3 and 4 step over both thresholds: 2 meets neither, 3 meets "Rank3+" and asks for
// invitations, 4 also meets "Rank4+" and asks for both. In the case without an alliance the rank 5
// is cleared along with the members and shows only in the case's name and printout.
INSTANTIATE_TEST_SUITE_P(ByRank, PendingJoinStartupTest,
                         ::testing::Values(StartupCase{0, 5, 0, 0}, StartupCase{42, 2, 0, 0}, StartupCase{42, 3, 0, 1},
                                           StartupCase{42, 4, 1, 1}),
                         // Names from the case's fields, stable between builds (not its bytes).
                         [](const ::testing::TestParamInfo<StartupCase>& pInfo) {
                           const StartupCase& c = pInfo.param;
                           // gtest wants unique names made of letters, digits and underscores;
                           // these read "NoAlliance_Rank5" or "Alliance42_Rank3". Two cases with
                           // the same alliance and rank would clash.
                           return (c.alliance == 0 ? std::string("NoAlliance") : "Alliance" + std::to_string(c.alliance)) +
                                  "_Rank" + std::to_string(c.rank);
                         });

// Starts at rank 4 so that all four lists are filled, which lets the test tell a replaced list
// from a merged one and an emptied list from one that was never loaded.
TEST_F(AlliancePendingJoinManagerTest, PushesReplaceTheListsAndTheDisbandPushSignalsAllFourKeys) {
  Start(Options(4));
  ASSERT_TRUE(Settle());
  signalled.clear();
  Push({{"$type", Tag("AllianceApplicationsNetPush")},
        {"applicants", Json::array({{{"userId", 1}, {"timestamp", 0}}})}});
  // Three applicants before the push and one after it: the pushed list takes the place of the old
  // one. Applicant 9001 is therefore gone, while invitee 9100, who is in another list, is
  // untouched.
  EXPECT_EQ(manager->SharedData()->GetAllianceApplicationsCount(), 1);
  EXPECT_TRUE(manager->DoesPlayerHaveAnApplicationWithAlliance(1));
  EXPECT_FALSE(manager->DoesPlayerHaveAnApplicationWithAlliance(9001));
  EXPECT_TRUE(manager->DoesPlayerHaveAnInvitationFromAlliance(9100));
  Push({{"$type", Tag("PlayerAllianceInvitationsNetPush")}});  // no list: emptied
  EXPECT_EQ(manager->SharedData()->GetPlayerInvitationsCount(), 0);
  // Comparing the whole vector checks three things at once: the order, that each push signalled
  // its key once, and that no other of the four keys was signalled.
  EXPECT_EQ(signalled, (std::vector<std::string>{K::ALLIANCE_APPLICATIONS_KEY, K::PERSONAL_INVITATIONS_KEY}));

  signalled.clear();
  Push({{"$type", Tag("AllianceDisbandedNetPush")}, {"allianceId", 42}});
  // The order is part of the expectation: the alliance's two lists first, then the personal ones.
  // The personal keys are signalled although the disband does not empty their lists, so a listener
  // must not take a signal as proof of a change.
  EXPECT_EQ(signalled, (std::vector<std::string>{K::ALLIANCE_INVITATIONS_KEY, K::ALLIANCE_APPLICATIONS_KEY,
                                                 K::PERSONAL_APPLICATIONS_KEY, K::PERSONAL_INVITATIONS_KEY}));
  EXPECT_EQ(manager->SharedData()->GetAllianceApplicationsCount(), 0);
  EXPECT_EQ(manager->SharedData()->GetAllianceInvitationsCount(), 0);
  EXPECT_EQ(manager->SharedData()->GetPlayerApplicationsCount(), 2) << "the personal lists stay";
}

// Follows one applicant's row through accept, throttle and a later press, then reads the personal
// rows for the keys they carry and for the handling of foreign mark-up.
TEST_F(AlliancePendingJoinManagerTest, RowsCarryTheirKeysAndASecondPressWithinASecondDoesNothing) {
  // Names other players chose, written with mark-up of their own.
  auto options = Options(4);
  options.name = "<color=red>Ours</color>";
  options.tag = "<b>T</b>";
  options.members[1].name = "<size=90><hyperlink:x>Inviter</hyperlink>";
  Start(options);
  ASSERT_TRUE(Settle());
  // Bound by reference, because the next check compares addresses: a second call must hand back
  // the same list object and not an equal copy.
  const auto& rows = manager->GetContextItemsForType("Noticeable.AllianceApplications");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(&rows, &manager->GetContextItemsForType("Noticeable.AllianceApplications")) << "the same list object";
  // The row is held by its own pointer, so its actions can still be pressed after the accept has
  // changed the list it came from.
  const auto row = rows[0];
  EXPECT_EQ(row->at("PlayerId"), library::Value(int64_t{9001}));
  // The player's rank 4 just meets "Rank4+".
  EXPECT_EQ(row->at("HasPermissionApplication"), library::Value(true));
  EXPECT_EQ(row->at("selfLeader"), library::Value(true)) << "the first scripted member leads";
  EXPECT_EQ(row->at("DateText"), library::Value(std::string("01/01/2018 08:00:00")));

  // Both presses happen with no frame between them, so no time passes. Accept and reject share one
  // throttle per row; if each had its own, the reject would reach the server as well.
  Run(row, "AcceptAction");
  Run(row, "RejectAction");  // the same throttle: refused
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent("AcceptAllianceApplicationNetRequest"), 1u);
  EXPECT_EQ(Sent("RejectAllianceApplicationNetRequest"), 0u);
  EXPECT_EQ(manager->SharedData()->GetAllianceApplicationsCount(), 2) << "the push that followed";
  // The accepted applicant is announced as a new member: the alliance knows them and counts them.
  const auto allianceData = harness.dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY);
  ASSERT_NE(allianceData, nullptr);
  EXPECT_TRUE(allianceData->IsUserAnAlly(9001));
  ASSERT_NE(allianceData->MyAllianceInfo(), nullptr);
  // Two scripted members, the player and the inviter, plus the accepted applicant make 3.
  EXPECT_EQ(allianceData->MyAllianceInfo()->MemberCount, 3);
  // A frame is 0.1 s here, so 11 of them are the first whole number of frames to pass the
  // one-second throttle clearly; 10 would land on its edge.
  harness.RunUntil([] { return false; }, 11);  // 1.1 s of frames
  // This is still the row of applicant 9001, who was accepted above. Only the sending is of
  // interest: the same action object works again once its second is over.
  Run(row, "RejectAction");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent("RejectAllianceApplicationNetRequest"), 1u);

  // A personal invitation row: the inviting alliance's keys once its answer arrived.
  const auto& invites = manager->GetContextItemsForType("Noticeable.PersonalInvites");
  ASSERT_EQ(invites.size(), 1u);
  ASSERT_TRUE(Settle());
  const auto invite = invites[0];
  EXPECT_EQ(invite->at("isInAlliance"), library::Value(true));
  EXPECT_EQ(invite->at("AllianceId"), library::Value(int64_t{42}));
  EXPECT_EQ(invite->at("PlayerId"), library::Value(int64_t{77}));
  // Every "<" of the players' texts is followed by a word joiner (U+2060): no tag of theirs is live.
  const std::string joiner = "\xE2\x81\xA0";
  // A missing key or a value that is no string becomes "(missing)", so the comparison fails with a
  // readable text instead of an exception or a null pointer.
  const auto text = [&](const char* pKey) {
    const auto found = invite->find(pKey);
    const std::string* value = found == invite->end() ? nullptr : found->second.GetIf<std::string>();
    return value ? *value : std::string("(missing)");
  };
  // Only "<" gets the joiner and ">" stays as it is: "<size=90>" becomes "<", joiner, "size=90>".
  // The name has three "<", the closing tag's included, and so three joiners.
  EXPECT_EQ(text("PersonName"),
            "<" + joiner + "size=90><" + joiner + "hyperlink:x>Inviter<" + joiner + "/hyperlink>");
  EXPECT_EQ(text("AllianceName"), "<" + joiner + "color=red>Ours<" + joiner + "/color>");
  EXPECT_EQ(text("AllianceTag"), "<" + joiner + "b>T<" + joiner + "/b>");
  EXPECT_EQ(invite->at("isAllianceLeader"), library::Value(false));
  // A personal application row never names a player.
  const auto& applications = manager->GetContextItemsForType("Noticeable.PersonalApplications");
  ASSERT_EQ(applications.size(), 2u);
  // The key itself must be absent, not merely null or zero; at("PlayerId") is no option for
  // reading such a row.
  EXPECT_EQ(applications[0]->count("PlayerId"), 0u);
}

// The badge depends on two things, the stored list and the player's membership. Only the
// membership is taken away here, so the zeros can come from nothing else.
TEST_F(AlliancePendingJoinManagerTest, TheAllianceBadgesCountNothingWithoutAnAlliance) {
  Start(Options(4));
  ASSERT_TRUE(Settle());
  // Fixes the starting point: without a count of 3 first, the zeros below would also pass with a
  // list that never arrived.
  ASSERT_EQ(manager->GetCountForType("Noticeable.AllianceApplications"), 3);
  // Done on the client's shared data with no message from the server, so no push empties the
  // pending lists; the manager has to look at the membership when it is asked.
  alliances->SharedData()->ResetMyAllianceInfo();  // the player left
  EXPECT_EQ(manager->SharedData()->GetAllianceApplicationsCount(), 3) << "the stored list stays";
  EXPECT_EQ(manager->GetCountForType("Noticeable.AllianceApplications"), 0);
  EXPECT_EQ(manager->GetCountForType("Noticeable.AllianceInvites"), 0);
  EXPECT_TRUE(manager->GetContextItemsForType("Noticeable.AllianceApplications").empty());
}

// Sends two applications, one answered normally and one with an error, and compares the notices
// and objective events after each.
TEST_F(AlliancePendingJoinManagerTest, AnApplicationReplyShowsTheNoticeAndReportsJoinAndAnErrorDoesNeither) {
  auto options = Options(4);
  options.joinOnApply = false;
  Start(options);
  ASSERT_TRUE(Settle());
  std::vector<std::string> shown;
  // The listener's key and delegate name the same argument types, text, text and flag. Only the
  // body is kept, as the test counts the notices and does not check their wording.
  notifications->AddListener(library::NotificationKey<std::string, std::string, bool>{"NOTIFICATION_UI_NOTIFY_RAW"},
                             library::NotifyDelegate<std::string, std::string, bool>(
                                 [&shown](std::string pBody, std::string, bool) { shown.push_back(pBody); }));
  // The start-up may have raised events of its own, so the test compares with the number before
  // the application instead of with zero.
  const size_t raised = objectives->raised.size();
  // Alliance 500 is not among the two already applied to (300 and 301), so the personal list grows
  // from 2 to 3.
  manager->PlayerSendApplication(500);
  ASSERT_TRUE(Settle());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(manager->SharedData()->GetPlayerApplicationsCount(), 3) << "the push that followed";
  // At least one new event is required, and the latest must carry "Join"; others raised in between
  // would not fail the test.
  ASSERT_GT(objectives->raised.size(), raised);
  EXPECT_EQ(objectives->raised.back().target, library::Value(std::string("Join")));

  // Takes the place of the server's usual answer for the next application only. The "clazz" field
  // names the request the error belongs to.
  harness.protocol.Script("AllianceApplicationNetRequest",
                          {localserver::ScriptedAction::Reply({{"$type", Tag("ErrorNetResponse")},
                                                               {"errorCode", 500},
                                                               {"clazz", "AllianceApplicationNetRequest"}})},
                          localserver::GameProtocol::Use::Once);
  const size_t before = objectives->raised.size();
  manager->PlayerSendApplication(501);
  ASSERT_TRUE(Settle());
  // The one notice is still that of the first application, and the event count has not moved: the
  // error reply went through neither path.
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(objectives->raised.size(), before);
}

}  // namespace
}  // namespace vyk::quillon
