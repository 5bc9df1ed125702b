// The donation request service over the local server: the start-up list, the four pushes, the
// two player operations, client-side expiry on a hand-driven clock, the key format and the two
// badges.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/core/AllianceGameData.h"
#include "data/core/EnergyGameData.h"
#include "social/alliance/AllianceDonationRequestManager.h"
#include "tests/app/FakeTime.h"
#include "tests/app/NullGameData.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/SocialScript.h"

namespace vyk::quillon {
namespace {

using Json = nlohmann::ordered_json;
using Record = AllianceDonationRequestSharedData;
// Above the 32-bit range, so an id cut to 32 bits somewhere on the way would come back as
// 705'032'705 and the lookups by ME would miss.
constexpr int64_t ME = 5'000'000'001;
constexpr int64_t ALLY = 77;

// Builds the "$type" value that tells the receiver which message class a JSON object holds: full
// class name, a comma, then the assembly name.
std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

// One request in the server's wire form. The nested map reads type 1, id 2, amount 300, with
// string keys because JSON objects allow no others. timeToExpire is a remaining span in
// milliseconds, not a point in time.
Json RequestJson(int64_t pUser, int32_t pBucket, int32_t pIndex, int64_t pCreated, int64_t pExpireMs) {
  return {{"userId", pUser}, {"requestId", pBucket}, {"requestIndex", pIndex},
          {"requestedObtainable", {{"1", {{"2", 300}}}}}, {"createdTime", pCreated}, {"timeToExpire", pExpireMs}};
}

// Buckets 10 (energy 1), 11 (energy 2) and 12 (energy 99, which the energy table lacks).
class DonationGameData final : public testing::NullGameData {
 public:
  // Both tables are filled as plain storage first and then moved into const objects, so a test
  // changes the game data by swapping a whole table, not by editing a row.
  DonationGameData() {
    data::AllianceGameDataStorage storage;
    for (const auto& [bucket, energy] : std::map<int32_t, int32_t>{{10, 1}, {11, 2}, {12, 99}}) {
      data::AllianceRequestBucket row;
      row.EnergyId = energy;
      storage.requestById.insert_or_assign(bucket, row);
    }
    alliance = std::make_shared<const AllianceGameData>(std::move(storage));
    data::EnergyGameDataStorage energies;
    energies.energyById.insert_or_assign(1, data::EnergyData{});
    energies.energyById.insert_or_assign(2, data::EnergyData{});
    energy = std::make_shared<const EnergyGameData>(std::move(energies));
  }
  // Returns whatever table the field holds at the time of the call, which lets a test replace it
  // after the manager has been built.
  std::shared_ptr<const AllianceGameData> Alliance() const override { return alliance; }
  std::shared_ptr<const EnergyGameData> Energy() const override { return energy; }
  std::shared_ptr<const AllianceGameData> alliance;
  std::shared_ptr<const EnergyGameData> energy;
};

class EnergyInventory final : public IInventoryManager {
 public:
  std::shared_ptr<network::ResponseTask> UseItem(int32_t, int32_t) override { return nullptr; }
  std::shared_ptr<network::ResponseTask> UseItems(const std::vector<data::ItemAmount>&) override { return nullptr; }
  int64_t GetCurrentEnergyAmount(int32_t pEnergyId) override {
    const auto found = amounts.find(pEnergyId);
    return found != amounts.end() ? found->second : 0;
  }
  std::map<int32_t, int64_t> amounts;
};

class AllianceDonationRequestManagerTest : public ::testing::Test {
 protected:
  // Three open requests whose remaining times differ (60 s, 120 s and 30 s), so that moving the
  // clock expires them one by one. The first two differ in nothing but creation time, 100 and 101,
  // and the own one asks for two things at once and has a negative creation time.
  localserver::SocialOptions Options() {
    localserver::SocialOptions options;
    options.localPlayerId = ME;
    options.allianceId = 42;
    options.donationRequests = {{ALLY, 10, 0, 100, 60'000, {{1, {{2, 300}}}}},
                                {ALLY, 10, 0, 101, 120'000, {{1, {{2, 300}}}}},
                                {ME, 11, 1, -7, 30'000, {{1, {{2, 50}, {3, 60}}}}}};
    options.submittedExpireMs = 90'000;
    return options;
  }
  // Brings the fixture up in a fixed order: server script, connection, manager, change listener,
  // start-up routine. The script must be in place before the manager asks for its list. The final
  // ASSERT leaves this helper but not the calling test, which runs on after a failed start.
  void Start(localserver::SocialOptions pOptions) {
    script = std::make_unique<localserver::SocialScript>(std::move(pOptions));
    script->Install(harness.protocol);
    harness.Connect();
    // The manager gets the clock as a raw pointer. The time member is declared before manager, and
    // members are destroyed in reverse order, so the clock outlives the fixture's reference to the
    // manager.
    manager = std::make_shared<AllianceDonationRequestManager>(harness.connection, harness.dataCenter, gameData,
                                                               inventory, &time);
    // Registered before the start-up routine runs, so the announcement made by the first list is
    // counted too.
    harness.dataCenter->RegisterOnDataChanged<Record>(
        Record::KEY, library::DataContainer<Record>::Callback([this](const std::shared_ptr<Record>&) { ++changes; }));
    routine = harness.mainLoop->StartRoutine(manager->InitializeManager());
    ASSERT_TRUE(harness.RunUntil([&] { return manager->IsInitialized(); }));
  }
  // Uses a harmless name check as a marker: once the server's count of them has grown, a few more
  // frames run so that replies and pushes already under way can be handled. Returns false when the
  // marker does not arrive.
  bool Settle() {
    const size_t markers = harness.protocol.Received("CheckAllianceNameNetRequest").size();
    harness.connection->SendMessage(std::make_shared<network::servermessages::CheckAllianceNameNetRequest>());
    if (!harness.WaitForRequests(markers + 1, "CheckAllianceNameNetRequest")) return false;
    // The predicate cannot become true, so this simply spends its small frame budget.
    harness.RunUntil([] { return false; }, 3);
    return true;
  }
  // The client cannot make the server push on demand, so the push is scripted as the one-time
  // answer to a name check, which is then sent. Use::Once hands later name checks back to the
  // normal handling.
  void Push(const Json& pMessage) {
    harness.protocol.Script("CheckAllianceNameNetRequest", {localserver::ScriptedAction::Push(pMessage)},
                            localserver::GameProtocol::Use::Once);
    harness.connection->SendMessage(std::make_shared<network::servermessages::CheckAllianceNameNetRequest>());
    Settle();
  }
  // Keys of the requests the query returns, in its order. Expired requests are left out, so this
  // can list fewer than GetDonationRequestCount reports.
  std::vector<std::string> OpenKeys() {
    Record::RequestList open;
    manager->SharedData()->GetAllianceDonationRequests(open);
    std::vector<std::string> keys;
    for (const auto& request : open) keys.push_back(request->ComplexKey);
    return keys;
  }
  // True once the task has ended in either way. Success or failure has to be read from Exception()
  // afterwards.
  bool Finish(const std::shared_ptr<library::ITask<void>>& pTask) {
    return harness.RunUntil([&] { return pTask->IsFinished(); });
  }

  // Must stay ahead of harness: members are initialised in declaration order, and the harness is
  // built from folder.path.
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  library::testing::FakeTime time;
  std::shared_ptr<DonationGameData> gameData = std::make_shared<DonationGameData>();
  std::shared_ptr<EnergyInventory> inventory = std::make_shared<EnergyInventory>();
  std::unique_ptr<localserver::SocialScript> script;
  std::shared_ptr<AllianceDonationRequestManager> manager;
  engine::Coroutine routine;
  int changes = 0;
};

// The parts are user id, bucket, index and creation time, joined by colons. Digits are not grouped
// and minus signs are kept, so -5, -1, 2, -7 gives "-5:-1:2:-7".
TEST(DonationRequestKeyTest, TheKeyIsTheFourNumbersInPlainDecimal) {
  EXPECT_EQ(DonationRequestData::CreateComplexKey(5'000'000'001, 10, 0, 1'700'000'000'000),
            "5000000001:10:0:1700000000000");
  EXPECT_EQ(DonationRequestData::CreateComplexKey(-5, -1, 2, -7), "-5:-1:2:-7");
}

TEST_F(AllianceDonationRequestManagerTest, TheStartUpMirrorsTheServersOpenRequestsAndFinishes) {
  Start(Options());
  EXPECT_EQ(harness.protocol.Received("GetAllAllianceRequestsNetRequest").size(), 1u);
  EXPECT_EQ(OpenKeys(), (std::vector<std::string>{"77:10:0:100", "77:10:0:101", "5000000001:11:1:-7"}))
      << "two requests of one member for one option are two entries";
  EXPECT_EQ(changes, 1);
  Record::RequestList mine;
  manager->SharedData()->GetAllianceDonationRequestsForUser(ME, mine);
  ASSERT_EQ(mine.size(), 1u);
  // The nested map is flattened to one entry per innermost amount: type 1 with {2: 50, 3: 60}
  // becomes {1, 2, 50} and {1, 3, 60}.
  EXPECT_EQ(mine[0]->requestedObtainables, (std::vector<data::Obtainable>{{1, 2, 50}, {1, 3, 60}}));
  // The span of 30'000 ms becomes an absolute time on the client's clock: 0 s now plus 30 s.
  EXPECT_FLOAT_EQ(mine[0]->ExpireTimestamp, 30.0F);
  // The creation time must match exactly: 101 is the ally's second request, while 102 belongs to
  // none.
  EXPECT_TRUE(manager->SharedData()->HasAllianceDonationRequestForUserAtTime(ALLY, 101));
  EXPECT_FALSE(manager->SharedData()->HasAllianceDonationRequestForUserAtTime(ALLY, 102));
}

TEST_F(AllianceDonationRequestManagerTest, AFailedStartUpListStillFinishesTheJobAndKeepsTheRecordEmpty) {
  auto options = Options();
  options.failing = {"GetAllAllianceRequestsNetRequest"};
  Start(options);
  EXPECT_TRUE(OpenKeys().empty());
  EXPECT_EQ(changes, 0) << "an error reply announces nothing";
}

TEST_F(AllianceDonationRequestManagerTest, EachPushChangesTheRecordAndAnnouncesOnce) {
  Start(Options());
  // Drops the announcement made by the start-up list, so that the total at the end counts the
  // pushes alone.
  changes = 0;
  time.Advance(20);
  // A submitted push for a held request replaces it: its countdown restarts.
  Push({{"$type", Tag("AllianceRequestSubmittedNetPush")}, {"allianceRequest", RequestJson(ME, 11, 1, -7, 30'000)}});
  Record::RequestList mine;
  manager->SharedData()->GetAllianceDonationRequestsForUser(ME, mine);
  ASSERT_EQ(mine.size(), 1u);
  // The clock stands at 20 s and the push grants a fresh 30 s, so the end moves from 30 to 50.
  EXPECT_FLOAT_EQ(mine[0]->ExpireTimestamp, 50.0F);
  // The pushed request has the same key as the held one, 5000000001:11:1:-7, so three entries stay
  // three.
  EXPECT_EQ(manager->SharedData()->GetDonationRequestCount(), 3);
  // The donated push closes exactly the request it names.
  Push({{"$type", Tag("AllianceRequestDonatedNetPush")}, {"donatorId", ME}, {"allianceRequest", RequestJson(ALLY, 10, 0, 100, 0)}});
  EXPECT_EQ(OpenKeys(), (std::vector<std::string>{"77:10:0:101", "5000000001:11:1:-7"}));
  // A member-removed push for a member without requests still announces.
  Push({{"$type", Tag("AllianceMemberRemovedNetPush")}, {"memberId", 999}});
  EXPECT_EQ(manager->SharedData()->GetDonationRequestCount(), 2);
  Push({{"$type", Tag("AllianceMemberRemovedNetPush")}, {"memberId", ALLY}});
  EXPECT_EQ(OpenKeys(), (std::vector<std::string>{"5000000001:11:1:-7"}));
  // A full list with an empty map empties the record.
  Push({{"$type", Tag("AllAllianceRequestsNetPush")}, {"allianceRequests", Json::object()}});
  EXPECT_EQ(manager->SharedData()->GetDonationRequestCount(), 0);
  // Five pushes were sent: submitted, donated, two member removals and the full list. The removal
  // of member 999 changed no entry and still counts.
  EXPECT_EQ(changes, 5);
}

TEST_F(AllianceDonationRequestManagerTest, AnExpiredRequestLeavesTheQueriesAndTheBadgeButStaysHeld) {
  Start(Options());
  EXPECT_EQ(manager->GetCountForType("Noticeable.AllianceDonationRequests"), 3);
  // Just past the own request's end at 30 s, while the ally's two run until 60 s and 120 s.
  time.Advance(30.5F);
  EXPECT_EQ(OpenKeys(), (std::vector<std::string>{"77:10:0:100", "77:10:0:101"}));
  EXPECT_FALSE(manager->SharedData()->HasAllianceDonationRequestForUserAtTime(ME, -7));
  EXPECT_EQ(manager->SharedData()->GetDonationRequestCount(), 3) << "held until a push or a full list removes it";
  EXPECT_EQ(manager->GetCountForType("Noticeable.AllianceDonationRequests"), 2) << "expired ones ask for nothing";
  // The clock now reads 130.5 s, beyond the last end at 120 s.
  time.Advance(100);
  EXPECT_EQ(manager->GetCountForType("Noticeable.AllianceDonationRequests"), 0);
  EXPECT_TRUE(manager->GetContextItemsForType("Noticeable.AllianceDonationRequests").empty());
}

TEST_F(AllianceDonationRequestManagerTest, SubmittingAndDonatingTravelThroughTheServersPushes) {
  Start(Options());
  // Bucket 12 has no energy row, which matters to the available badge but does not stop a request
  // from being submitted.
  auto submit = manager->RequestDonation(12, 3);
  ASSERT_TRUE(Finish(submit));
  EXPECT_EQ(submit->Exception(), nullptr);
  // The finished task covers the server's reply. The record changes through the push, so the test
  // gives that time to arrive before looking.
  ASSERT_TRUE(Settle());
  const auto sent = harness.protocol.Received("SubmitAllianceRequestNetRequest");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["requestId"], 12);
  EXPECT_EQ(sent[0]["requestIndex"], 3);
  // The client sent no creation time; this value is the one the local server put on the new
  // request.
  EXPECT_TRUE(manager->SharedData()->HasAllianceDonationRequestForUserAtTime(ME, 1'700'000'000'000));

  auto donate = manager->DonateToRequest(ALLY, 10, 0, 101);
  ASSERT_TRUE(Finish(donate));
  EXPECT_EQ(donate->Exception(), nullptr);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(manager->SharedData()->HasAllianceDonationRequestForUserAtTime(ALLY, 101));
  EXPECT_TRUE(manager->SharedData()->HasAllianceDonationRequestForUserAtTime(ALLY, 100));

  auto refused = manager->DonateToRequest(ALLY, 10, 0, 101);  // already closed
  ASSERT_TRUE(Finish(refused));
  EXPECT_NE(refused->Exception(), nullptr) << "an error reply fails the task";
  // Three at the start, plus the submitted one, minus the donated one. The refused donation takes
  // nothing away.
  EXPECT_EQ(manager->SharedData()->GetDonationRequestCount(), 3);
}

TEST_F(AllianceDonationRequestManagerTest, TheAvailableBadgeSumsTheBucketEnergiesIn64BitsAndSaturates) {
  Start(Options());
  EXPECT_EQ(manager->GetCountForType("Noticeable.AllianceDonationRequestsAvailable"), 0);
  // Buckets 10 and 11 give 5 + 7 = 12. The 1000 units of energy 99 are there to show up in the sum
  // if the missing row were ignored.
  inventory->amounts = {{1, 5}, {2, 7}, {99, 1000}};
  EXPECT_EQ(manager->GetCountForType("Noticeable.AllianceDonationRequestsAvailable"), 12)
      << "bucket 12's energy row is missing: it counts 0";
  // The sum of 6'000'000'000 does not fit the 32-bit count. Plain truncation would give
  // 1'705'032'704, which looks plausible, so the test asks for the exact maximum.
  inventory->amounts = {{1, 3'000'000'000}, {2, 3'000'000'000}};
  EXPECT_EQ(manager->GetCountForType("Noticeable.AllianceDonationRequestsAvailable"),
            std::numeric_limits<int32_t>::max());
  // Here even a 64-bit sum would overflow, so the limit has to be applied before or while adding,
  // not just to the finished total.
  inventory->amounts = {{1, std::numeric_limits<int64_t>::max()}, {2, std::numeric_limits<int64_t>::max()}};
  EXPECT_EQ(manager->GetCountForType("Noticeable.AllianceDonationRequestsAvailable"),
            std::numeric_limits<int32_t>::max());
  EXPECT_EQ(manager->GetCountForType("Noticeable.Other"), 0);

  // The amounts are still at their maximum, so a count of 0 can come only from the empty bucket
  // table. It also shows that the table is read anew for each count.
  gameData->alliance = std::make_shared<const AllianceGameData>(data::AllianceGameDataStorage{});
  EXPECT_EQ(manager->GetCountForType("Noticeable.AllianceDonationRequestsAvailable"), 0) << "no buckets";
}

TEST_F(AllianceDonationRequestManagerTest, AResetStopsListeningUntilTheNextStartUp) {
  Start(Options());
  manager->ResetManager();
  EXPECT_FALSE(manager->IsInitialized());
  // A listening manager would drop the ally's two requests and be left with 1, so a count of 3
  // proves that the push was not handled.
  Push({{"$type", Tag("AllianceMemberRemovedNetPush")}, {"memberId", ALLY}});
  EXPECT_EQ(manager->SharedData()->GetDonationRequestCount(), 3) << "not listening; the requests stay";
}

}  // namespace
}  // namespace vyk::quillon
