// The gear service over the loopback server: the record from the player document and the gear
// lists, the two requests, and the known combinations in the blob store (found once, never lost
// to two upgrades in flight, cleaned at start-up).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "data/core/GearGameData.h"
#include "data/core/MercenariesGameData.h"
#include "heroes/GearManager.h"
#include "heroes/KnownCombos.h"
#include "net/ServerErrorException.h"
#include "player/ServerBlobManager.h"
#include "tests/heroes/GearTestSupport.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/ArmiesScript.h"

namespace vyk::quillon::gear {
namespace {

using geartest::Combo;
using geartest::GearGameDataFixture;
using Json = nlohmann::ordered_json;
using Combos = std::vector<data::GearPropertyComboData>;

// Builds the server's gear list message around the given entries. A null pPieces gives a message
// whose "gear" member is null, which one test uses as a list without its sequence.
Json GearList(const Json& pPieces) {
  return {{"$type", "VYK.Quillon.Network.ServerMessages.GetUserGearNetResponse, VYK.Quillon.ServerMessages"},
          {"gear", pPieces}};
}

// Fixture for a gear service talking to a scripted server. A test first sets what start-up reads,
// with Document and armies, then calls Start, acts, and calls Settle before it looks at the saved
// combinations. gtest builds a new fixture for each test, so the counters and the server state do
// not carry over.
class GearServiceTest : public ::testing::Test {
 protected:
  // Starts the blob store and the gear service; pSaved is the "KnownCombos" text the server
  // holds before (none when empty).
  void Start(const std::string& pSaved = "") {
    localserver::PlayerStateOptions state;
    if (!pSaved.empty()) {
      state.presetKvs["KnownCombos"] = pSaved;
      // The version index has to name the key as well as the value itself. Its 1 matches the
      // "_version" that SavedText writes.
      state.presetKvs["blob"] = R"({"versionByKey":{"KnownCombos":1}})";
    }
    harness = std::make_unique<playertest::LoopbackHarness>(folder.path, std::move(state));
    // The script takes armies here, before the connection opens, so a test that wants server-side
    // gear fills armies.gear before Start.
    localserver::ArmiesScript(armies).Install(harness->protocol);
    harness->Connect();
    harness->PublishUser(1001);
    notifications = std::make_shared<library::NotificationCenter>(harness->heartbeat);
    blobs = std::make_shared<ServerBlobManager>(harness->connection, harness->taskRunner, harness->dataCenter,
                                                harness->mainLoop);
    // The blob store starts as a routine that needs frames to advance. It must be ready before the
    // gear service starts, because that start-up reads and cleans the saved combinations. A fatal
    // assertion here leaves only Start, not the calling test.
    harness->mainLoop->StartRoutine(blobs->InitializeManager());
    ASSERT_TRUE(harness->RunUntil([&] { return blobs->IsInitialized(); }));
    manager = std::make_shared<GearManager>(harness->connection, harness->dataCenter, gameData, notifications,
                                            harness->mainLoop, blobs, document);
    // Both listeners are attached before InitializeManager, so the announcement made during
    // start-up is counted too; the first test expects exactly one. They capture this, so the
    // service and the notification center are disposed of in TearDown, while the fixture's members
    // still exist.
    manager->SharedDataContainer()->SubscribeOnDataChanged(
        library::DataContainer<GearSharedData>::Callback([this](std::shared_ptr<GearSharedData>) { ++changes; }));
    notifications->AddListener(GearManager::NEW_COMBO, library::NotifyDelegate<Combos>([this](const Combos& pFound) {
                                 announced.push_back(pFound);
                               }));
    manager->InitializeManager();
    // The service reports itself initialized at once, while the cleaning of the saved list can
    // still be running. The Settle that follows lets that work end, so tests begin with a stable
    // store.
    ASSERT_TRUE(manager->IsInitialized());
    ASSERT_TRUE(Settle());
  }
  void TearDown() override {
    // gtest also runs TearDown after a fatal failure, when Start may have stopped halfway, hence
    // the null checks. The service goes first and the harness last, because the service, the blob
    // store and the notification center were all built on the harness's connection, loop or
    // heartbeat.
    if (manager) manager->Dispose();
    manager.reset();
    blobs.reset();
    if (notifications) notifications->Dispose();
    harness.reset();
  }
  void Document(std::vector<network::playerdocument::protobuf::GearDTOProto> pGear) {
    // Replaces the whole document, so a second call drops the pieces of the first. Call it before
    // Start for the pieces to be in the start-up record.
    document->document = std::make_shared<PlayerBaseDocumentDTOProto>();
    document->document->inventory.emplace().gear = std::move(pGear);
  }
  // The gear id comes before the unique id. Piece(7, 70001, 2, 120, 101) is piece 70001 of gear 7,
  // at level 2 with 120 experience, assigned to 101; without the last argument the assignee is 0,
  // nobody.
  static network::playerdocument::protobuf::GearDTOProto Piece(int32_t pId, int64_t pUid, int32_t pLevel, int64_t pXp,
                                                                int32_t pAssignee = 0) {
    network::playerdocument::protobuf::GearDTOProto piece;
    piece.id = pId;
    piece.uid = pUid;
    piece.level = pLevel;
    piece.xp = pXp;
    piece.assignee = pAssignee;
    return piece;
  }
  // Waits until no update of the known list is queued or running.
  bool Settle() {
    // An upgrade's task and the update of the known list end separately, so a finished task alone
    // does not mean that the list is saved.
    return harness->RunUntil([&] { return !manager->IsUpdatingKnownCombos(); }, 3000);
  }
  // The saved known list as the server holds it (null JSON when nothing is saved).
  Json SavedCombos() {
    const auto kvs = harness->playerState.Kvs();
    const auto found = kvs.find("KnownCombos");
    if (found == kvs.end()) return nullptr;
    // Unwraps the stored text to its "_data" member. A saved empty list gives an empty array,
    // which differs from the null for nothing saved, so tests can tell whether a write took place.
    return Json::parse(found->second)["_data"];
  }
  static std::string SavedText(const Json& pList) {
    // The same wrapper that SavedCombos opens. Its text is also compared as a whole with what the
    // server holds, to show that a clean list was left untouched.
    return Json{{"_key", "KnownCombos"}, {"_version", 1}, {"_data", pList}}.dump();
  }
  // Null when the record does not hold the piece; tests use this to check that a piece is gone or
  // was skipped.
  std::shared_ptr<const IGearData> Owned(int64_t pUid) const { return manager->SharedData()->GetGear(pUid); }
  library::OrderedMap<int32_t, int64_t> Junk(std::initializer_list<std::pair<int32_t, int64_t>> pEntries) {
    library::OrderedMap<int32_t, int64_t> junk;
    // The entries keep the order given. A junk id given twice would keep only its last count, as
    // insert_or_assign overwrites.
    for (const auto& [id, count] : pEntries) junk.insert_or_assign(id, count);
    return junk;
  }
  void SendGearList(const Json& pPieces) {
    // The handler outlives this call and so captures its own copy of the entries. It stays in
    // place until the next SendGearList replaces it.
    harness->protocol.SetHandler("GetUserGearNetRequest", [pPieces](const Json&) {
      return std::vector<localserver::ScriptedAction>{localserver::ScriptedAction::Reply(GearList(pPieces))};
    });
    // The test sends the request itself, not through the service. The service still takes in the
    // reply, which shows that it listens for gear lists whoever asked for them.
    auto task = harness->connection->SendMessageTask(std::make_shared<network::servermessages::GetUserGearNetRequest>(), true);
    ASSERT_TRUE(harness->Finish(task));
  }

  // Declared before the harness, which works in this folder. Members are destroyed in reverse
  // order, so the folder outlives it.
  playertest::TempFolder folder;
  std::unique_ptr<playertest::LoopbackHarness> harness;
  std::shared_ptr<library::NotificationCenter> notifications;
  std::shared_ptr<ServerBlobManager> blobs;
  std::shared_ptr<GearGameDataFixture> gameData = std::make_shared<GearGameDataFixture>();
  std::shared_ptr<economytest::FakePlayerDocument> document = std::make_shared<economytest::FakePlayerDocument>();
  std::shared_ptr<GearManager> manager;
  // Counts the announcements of the record. Tests set it back to 0 after Start to leave out the
  // one from start-up.
  int changes = 0;
  // One entry for each NEW_COMBO notification, holding the combinations it carried.
  std::vector<Combos> announced;
  // The server's scripted gear (none: the gear requests are only answered).
  localserver::ArmiesOptions armies;
};

TEST_F(GearServiceTest, StartUpReadsTheDocumentsPiecesWithAGearRowAndAnswersTheQueries) {
  // The piece without a gear row stands second, between valid ones, so skipping it must neither
  // end the reading nor disturb the order of the rest.
  Document({Piece(7, 70001, 2, 120, 101), Piece(99, 70002, 1, 0), Piece(7, 70003, 1, 5), Piece(8, 70004, 3, 0)});
  Start();
  EXPECT_EQ(changes, 1) << "the record is announced once at start-up";
  EXPECT_EQ(manager->SharedData()->Count(), 3U) << "gear 99 has no row: skipped";
  EXPECT_EQ(Owned(70002), nullptr);
  std::vector<std::shared_ptr<const IGearData>> pieces;
  manager->SharedData()->GetGears(pieces);
  ASSERT_EQ(pieces.size(), 3U);
  EXPECT_EQ(pieces[0]->UniqueId(), 70001) << "insertion order";
  EXPECT_EQ(pieces[2]->UniqueId(), 70004);
  pieces.clear();
  // The overload with a filter keeps 70001 and 70003, the two pieces of gear 7.
  manager->SharedData()->GetGears(pieces, [](const IGearData& pPiece) { return pPiece.GearId() == 7; });
  EXPECT_EQ(pieces.size(), 2U);
  EXPECT_TRUE(manager->SharedData()->HasInstanceOfGear(7));
  EXPECT_FALSE(manager->SharedData()->HasInstanceOfGear(99));
  // The list starts with a 1 to show that found ids are appended after what the caller already
  // has.
  std::vector<int64_t> sevens{1};
  EXPECT_TRUE(manager->SharedData()->GetInstancesOfGear(7, sevens));
  EXPECT_EQ(sevens, (std::vector<int64_t>{1, 70001, 70003}));
  std::vector<int64_t> untouched{1};
  // A miss returns false and leaves the caller's list as it was.
  EXPECT_FALSE(manager->SharedData()->GetInstancesOfGear(99, untouched));
  EXPECT_EQ(untouched, (std::vector<int64_t>{1}));
  // The assignee 101 is resolved to its mercenary row, so the query gives the game data and not
  // just the id.
  const data::MercenaryData* owner = manager->SharedData()->GetOwnerOfGear(70001);
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(owner->Id, 101);
  EXPECT_TRUE(manager->SharedData()->IsGearEquipped(70001));
  EXPECT_EQ(manager->SharedData()->GetOwnerOfGear(70003), nullptr) << "assignee 0 is nobody";
  EXPECT_FALSE(manager->SharedData()->IsGearEquipped(70003));
  const auto data = Owned(70001)->GetData();
  std::vector<std::string> keys;
  for (const auto& [key, value] : *data) keys.push_back(key);
  // The order of the keys is checked as well as their presence.
  EXPECT_EQ(keys, (std::vector<std::string>{"uid", "id", "assignee", "level", "xp"}));
  // Compares pointers: the data center must hold the very object the service hands out, not an
  // equal copy.
  EXPECT_EQ(harness->dataCenter->GetData<GearSharedData>("GearSharedData").get(),
            static_cast<GearSharedData*>(manager->SharedData().get()))
      << "published under the bare key";
  EXPECT_EQ(SavedCombos(), Json::array()) << "no saved list: an empty one is saved";
}

TEST_F(GearServiceTest, AGearListReplacesTheRecord_EntriesWithoutAssigneeOrRowAreHandled) {
  Document({Piece(7, 70001, 2, 120, 101)});
  Start();
  changes = 0;
  // Four entries, of which two survive. 80001 has no assignee and is kept unworn, 80002 goes for
  // want of a gear row although it has an assignee, 80003 is kept and worn, and the last has its
  // unique id as text.
  SendGearList(Json::array({Json{{"uid", 80001}, {"id", 8}, {"level", 4}, {"xp", 7}},
                            Json{{"uid", 80002}, {"id", 99}, {"level", 1}, {"xp", 0}, {"assignee", 101}},
                            Json{{"uid", 80003}, {"id", 7}, {"level", 1}, {"xp", 0}, {"assignee", 101}},
                            Json{{"uid", "80004"}, {"id", 7}, {"level", 1}, {"xp", 0}}}));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(manager->SharedData()->Count(), 2U) << "the entry with a text unique id is no piece";
  EXPECT_EQ(Owned(70001), nullptr) << "a piece the list omits is gone";
  ASSERT_NE(Owned(80001), nullptr);
  EXPECT_EQ(Owned(80001)->OwnerId(), 0) << "no assignee: not equipped";
  EXPECT_EQ(Owned(80002), nullptr) << "no gear row: skipped";
  EXPECT_TRUE(manager->SharedData()->IsGearEquipped(80003));
  EXPECT_FALSE(manager->SharedData()->HasInstanceOfGear(99));
  EXPECT_FALSE(manager->SharedData()->IsGearEquipped(70001)) << "the old assignee entry went with the list";

  // The null list counts as a real list: it empties the record and is announced, which takes the
  // count from 1 to 2.
  SendGearList(nullptr);
  EXPECT_EQ(manager->SharedData()->Count(), 0U) << "a list without its gear sequence holds no gear";
  EXPECT_EQ(changes, 2);

  manager->ResetManager();
  EXPECT_FALSE(manager->IsInitialized());
  // The request itself still completes, so the unchanged count comes from the service no longer
  // listening and not from a lost reply.
  SendGearList(Json::array({Json{{"uid", 80001}, {"id", 8}, {"level", 4}, {"xp", 7}}}));
  EXPECT_EQ(changes, 2) << "after a reset the service hears no gear list until it starts again";
}

TEST_F(GearServiceTest, UpgradeFindsEachNewCombinationOnce_JunkKindsCountOnceWhateverTheirCount) {
  Document({Piece(7, 70001, 2, 120)});
  Start();
  changes = 0;
  // Three of junk 101 and one of 102: properties 1, 2 (gear), 3, 4, each once.
  auto task = manager->UpgradeGear(70001, Junk({{101, 3}, {102, 1}}));
  ASSERT_NE(task, nullptr);
  ASSERT_TRUE(harness->Finish(task));
  ASSERT_EQ(task->Exception(), nullptr);
  EXPECT_TRUE(task->Result().empty());
  ASSERT_TRUE(Settle());
  // The announcement is awaited on its own, as it need not have arrived by the time the list has
  // settled.
  ASSERT_TRUE(harness->RunUntil([&] { return !announced.empty(); }));
  ASSERT_EQ(announced.size(), 1U);
  // Gear 7 brings properties 1 and 2, junk 101 brings 3 and junk 102 brings 4. That completes
  // {1,3} and {2,4}, and both arrive in a single notification.
  EXPECT_EQ(announced[0], (Combos{Combo({2, 4}, 20), Combo({1, 3}, 10)})) << "reverse table order; the empty one never";
  EXPECT_EQ(SavedCombos(), Json::parse(R"([{"properties":[2,4],"bonusPercentAdded":20},
                                           {"properties":[1,3],"bonusPercentAdded":10}])"));
  EXPECT_EQ(changes, 0) << "an upgrade changes the record only through a gear list";

  // The same two kinds of junk with other counts give the same four properties, so both
  // combinations are already known.
  auto again = manager->UpgradeGear(70001, Junk({{101, 1}, {102, 5}}));
  ASSERT_TRUE(harness->Finish(again));
  ASSERT_TRUE(Settle());
  // An absent notification cannot be waited for, so a few frames give a late one the chance to
  // show up.
  for (int i = 0; i < 5; ++i) harness->Frame();
  EXPECT_EQ(announced.size(), 1U) << "nothing new: nothing announced";
  EXPECT_EQ(SavedCombos().size(), 2U);
}

TEST_F(GearServiceTest, TwoUpgradesInFlightKeepBothTheirCombinations) {
  Document({Piece(7, 70001, 2, 120), Piece(7, 70002, 1, 0)});
  Start();
  auto first = manager->UpgradeGear(70001, Junk({{101, 1}}));
  // Sent before the first upgrade is finished. Both updates read, extend and write the same saved
  // list; if the second read it before the first had written, its write would drop {1,3}.
  auto second = manager->UpgradeGear(70002, Junk({{102, 1}}));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(harness->Finish(first));
  ASSERT_TRUE(harness->Finish(second));
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(harness->RunUntil([&] { return announced.size() == 2; }));
  // Each upgrade gets its own notification, in the order the upgrades were sent.
  EXPECT_EQ(announced[0], (Combos{Combo({1, 3}, 10)}));
  EXPECT_EQ(announced[1], (Combos{Combo({2, 4}, 20)}));
  EXPECT_EQ(SavedCombos(), Json::parse(R"([{"properties":[1,3],"bonusPercentAdded":10},
                                           {"properties":[2,4],"bonusPercentAdded":20}])"))
      << "the second update read what the first saved";
}

TEST_F(GearServiceTest, StartUpCleaningDropsUnknownAndDoubledCombinations) {
  // Only the first entry stays. The second has properties that match no known combination, the
  // third repeats the first, and the fourth has the first one's properties but a bonus of 11
  // instead of 10.
  Start(SavedText(Json::parse(R"([{"properties":[1,3],"bonusPercentAdded":10},
                                  {"properties":[7,7],"bonusPercentAdded":10},
                                  {"properties":[1,3],"bonusPercentAdded":10},
                                  {"properties":[1,3],"bonusPercentAdded":11}])")));
  EXPECT_EQ(SavedCombos(), Json::parse(R"([{"properties":[1,3],"bonusPercentAdded":10}])"));
}

TEST_F(GearServiceTest, ACleanSavedListIsNotWrittenBack) {
  const std::string saved = SavedText(Json::parse(R"([{"properties":[2,4],"bonusPercentAdded":20}])"));
  Start(saved);
  // Start has already waited for the cleaning to end, so no later write is pending. This differs
  // from a store without a list, where start-up does save an empty one.
  EXPECT_EQ(harness->protocol.Received("PlayerKvsSetNetRequest").size(), 0U);
  EXPECT_EQ(harness->playerState.Kvs().at("KnownCombos"), saved);
}

TEST_F(GearServiceTest, RequestsForPiecesNotOwnedSendNothing_RepliesDecideTheTasks) {
  Document({Piece(7, 70001, 2, 120), Piece(8, 70002, 1, 0)});
  Start();
  // A refusal on the client's side is a null task, not a failed one, so callers must check the
  // pointer before they wait on it.
  EXPECT_EQ(manager->UpgradeGear(99999, Junk({{101, 1}})), nullptr);
  // The owned 70001 is not broken down on its own: one unknown id refuses the whole request.
  EXPECT_EQ(manager->BreakDownGear({70001, 99999}), nullptr) << "one unknown piece: no task";
  // Gives a message sent by mistake time to reach the server before the checks for none.
  for (int i = 0; i < 3; ++i) harness->Frame();
  EXPECT_TRUE(harness->protocol.Received("UpgradeGearNetRequest").empty());
  EXPECT_TRUE(harness->protocol.Received("GearBreakdownNetRequest").empty());

  // The items are nested maps. The outer key "2" becomes the first value of each result and the
  // inner key the second, with the count last, so "500": 4 under "2" is read as {2, 500, 4}.
  harness->protocol.SetHandler("GearBreakdownNetRequest", [](const Json&) {
    return std::vector<localserver::ScriptedAction>{localserver::ScriptedAction::Reply(
        {{"$type", "VYK.Quillon.Network.ServerMessages.GearBreakdownNetResponse, VYK.Quillon.ServerMessages"},
         {"items", {{"2", {{"500", 4}, {"501", 1}}}}}})};
  });
  changes = 0;
  auto breakdown = manager->BreakDownGear({70001, 70002});
  ASSERT_NE(breakdown, nullptr);
  ASSERT_TRUE(harness->Finish(breakdown));
  ASSERT_EQ(breakdown->Exception(), nullptr);
  EXPECT_EQ(breakdown->Result(), (std::vector<data::Obtainable>{{2, 500, 4}, {2, 501, 1}}));
  EXPECT_EQ(changes, 1) << "announced, unchanged";
  EXPECT_NE(Owned(70001), nullptr) << "the pieces stay until the next gear list";

  // This reply reports success but is not the breakdown reply, so the task must fail instead of
  // giving an empty result.
  harness->protocol.SetHandler("GearBreakdownNetRequest", [](const Json&) {
    return std::vector<localserver::ScriptedAction>{localserver::ScriptedAction::Reply(
        {{"$type", "VYK.Quillon.Network.ServerMessages.SuccessNetResponse, VYK.Quillon.ServerMessages"}})};
  });
  auto wrong = manager->BreakDownGear({70002});
  ASSERT_TRUE(harness->Finish(wrong));
  ASSERT_NE(wrong->Exception(), nullptr);
  // The task holds its error as an exception_ptr, which has to be rethrown to see its type. The
  // catch-all makes an exception of another type a test failure instead of letting it escape.
  try {
    std::rethrow_exception(wrong->Exception());
  } catch (const ServerErrorException& pError) {
    EXPECT_EQ(pError.ErrorId(), -1) << "a reply of another type";
  } catch (...) {
    ADD_FAILURE() << "not a server error";
  }

  harness->protocol.SetHandler("UpgradeGearNetRequest", [](const Json&) {
    return std::vector<localserver::ScriptedAction>{localserver::ScriptedAction::Reply(
        {{"$type", "VYK.Quillon.Network.ServerMessages.ErrorNetResponse, VYK.Quillon.ServerMessages"},
         {"errorCode", 77},
         {"errorMessage", "no"}})};
  });
  // Here the piece is owned, so a task exists and the refusal comes from the server as an
  // exception on it.
  auto refused = manager->UpgradeGear(70001, Junk({{101, 1}}));
  ASSERT_TRUE(harness->Finish(refused));
  EXPECT_NE(refused->Exception(), nullptr) << "an error reply fails the upgrade";
  ASSERT_TRUE(Settle());
  for (int i = 0; i < 5; ++i) harness->Frame();
  EXPECT_TRUE(announced.empty()) << "a refused upgrade checks no combination";
  // Still the empty list that start-up saved.
  EXPECT_EQ(SavedCombos(), Json::array());
}

}  // namespace
}  // namespace vyk::quillon::gear

namespace vyk::quillon::gear {
namespace {

// The local server keeps the scripted gear list as its own state: an upgrade pushes the piece's
// new experience and level, a breakdown the list without the pieces, and a request naming a
// piece the server lacks is refused and changes nothing.
TEST_F(GearServiceTest, TheServersGearListFollowsUpgradesAndBreakdowns) {
  // The document fills the client's record and armies.gear the server's own list. Both must
  // describe the same pieces, as the client checks a request against the first and the server
  // against the second.
  Document({Piece(7, 70001, 1, 90), Piece(8, 70002, 1, 0)});
  armies.gear = Json::array({{{"uid", 70001}, {"id", 7}, {"assignee", 0}, {"level", 1}, {"xp", 90}},
                             {{"uid", 70002}, {"id", 8}, {"assignee", 0}, {"level", 1}, {"xp", 0}}});
  Start();
  auto upgrade = manager->UpgradeGear(70001, Junk({{101, 2}, {102, 1}}));
  ASSERT_NE(upgrade, nullptr);
  ASSERT_TRUE(harness->Finish(upgrade));
  EXPECT_EQ(upgrade->Exception(), nullptr);
  // 90 + 10 x 3 items = 120: level 2 with 20 left over.
  ASSERT_TRUE(harness->RunUntil([&] { return Owned(70001) && Owned(70001)->Level() == 2; }));
  // The experience is what remains after the level was paid for, not a running total: 120 less the
  // 100 for level 2.
  EXPECT_EQ(Owned(70001)->Experience(), 20);
  auto breakdown = manager->BreakDownGear({70002});
  ASSERT_TRUE(harness->Finish(breakdown));
  EXPECT_EQ(breakdown->Exception(), nullptr);
  // The shortened list reaches the client separately from the breakdown's reply, so the test waits
  // for the piece to vanish.
  ASSERT_TRUE(harness->RunUntil([&] { return Owned(70002) == nullptr; }));
  EXPECT_NE(Owned(70001), nullptr);
  // 70002 is gone on the server too: a second breakdown of it (the client still lists it in
  // this test's own record) is refused.
  SendGearList(Json::array({{{"uid", 70001}, {"id", 7}, {"assignee", 0}, {"level", 2}, {"xp", 20}},
                            {{"uid", 70002}, {"id", 8}, {"assignee", 0}, {"level", 1}, {"xp", 0}}}));
  // The list sent above put 70002 back into the client's record only. Without it the client would
  // return a null task and send nothing, and the server's refusal would not be reached.
  auto again = manager->BreakDownGear({70002});
  ASSERT_TRUE(harness->Finish(again));
  EXPECT_NE(again->Exception(), nullptr);
  ASSERT_TRUE(Settle());
}

}  // namespace
}  // namespace vyk::quillon::gear
