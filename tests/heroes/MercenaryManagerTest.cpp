/*
 * Drives a real MercenaryManager over a loopback connection to a scripted game server and checks
 * what it holds, sends, saves and announces. A test fills the player document and the server's
 * options first, then calls Start, which connects, sets up the blob store and the manager and
 * waits until the manager is initialised. Replies and pushes arrive while the harness runs frames,
 * so tests wait with Finish or RunUntil, and let some frames pass before they conclude that
 * nothing happened. The derived fixtures bind the same manager into a button scope and press
 * server buttons.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "data/core/IPlayerSquad.h"
#include "heroes/MercenaryManager.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "logic/actions/IMercenarySkillUpgrades.h"
#include "logic/actions/ITransactionTester.h"
#include "net/messages/CoreMessages.h"
#include "player/ServerBlobManager.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/heroes/HeroesTestSupport.h"
#include "tests/logic/ActionTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/ArmiesScript.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon::mercenary {
namespace {

using Json = nlohmann::ordered_json;
using MercenaryDTO = network::playerdocument::protobuf::MercenaryDTOProto;
using PlayerDoc = network::playerdocument::protobuf::PlayerBaseDocumentDTOProto;
using Position = HeroArmyPosition;

// Wraps the squads in the envelope of a stored record. The tests that preload this text also list
// its key with version 1 in their "blob" entry, the same version as here.
std::string SquadBlob(const Json& pSquads) {
  return Json{{"_key", "PlayerSquadsContainer"}, {"_version", 1}, {"_data", {{"squadsData", pSquads}}}}.dump(2);
}

// Puts the given members into the Front row and into the member list, so the squad is consistent
// as built. Tests that need other rows or contradictions overwrite single fields of the result.
Json SavedSquad(int32_t pId, std::vector<int32_t> pFront) {
  return {{"iD", pId}, {"memberIDs", pFront}, {"positionsWithMercs", {{"Front", pFront}, {"Middle", Json::array()}, {"Rear", Json::array()}}},
          {"icon", 3}, {"power", 0.0}, {"capacity", 0}};
}

// The "$type" of a server message of the given class.
std::string ServerTag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

// A blob store whose reads fail (a lost connection while the squads load).
class FailingBlobs final : public IBlobManager {
 public:
  explicit FailingBlobs(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  std::shared_ptr<library::ITask<std::string>> GetStringData(const std::string&) override {
    // The task comes back already failed. The caller sees the error on the task, as with a lost
    // connection, and not as an exception from this call.
    auto task = runner->CreateDummyTask<std::string>();
    task->SetException(std::make_exception_ptr(std::runtime_error("connection lost")));
    return task;
  }
  // Claims to be ready, so start-up goes on to the read that fails and does not wait for the
  // store.
  bool IsReady() override { return true; }
  bool IsDataReady() override { return true; }
  int saves = 0;

 protected:
  library::ITaskRunner& BlobTaskRunner() override { return *runner; }
  std::optional<std::string> GetCachedStringData(const std::string&) override { return std::nullopt; }
  // Counts the save and reports success without calling the function that would produce the text,
  // so a count of 0 means that no save was attempted.
  std::shared_ptr<library::ITask<void>> SaveStorageRecord(std::shared_ptr<IStorage>, std::function<std::string()>) override {
    ++saves;
    auto task = runner->CreateDummyTask<void>();
    task->Done();
    return task;
  }

 private:
  std::shared_ptr<library::ITaskRunner> runner;
};

class MercenaryManagerTest : public ::testing::Test {
 protected:
  // Builds everything in the order it is needed: server script, connection, user, blob store,
  // manager. The document has to be filled before the call, since both the server's mercenaries
  // and the manager's start-up are taken from it.
  void Start(localserver::PlayerStateOptions pState = {}, localserver::ArmiesOptions pArmies = {},
             bool pFailingBlobs = false) {
    harness = std::make_unique<playertest::LoopbackHarness>(folder.path, std::move(pState));
    // The server holds the document's mercenaries unless the test gives its own.
    if (pArmies.mercenaries.empty() && document->document && document->document->mercenaries) {
      pArmies.mercenaries = document->document->mercenaries->mercenaries;
    }
    // Installed before Connect, so the server can answer army requests from the first message on.
    localserver::ArmiesScript(std::move(pArmies)).Install(harness->protocol);
    harness->Connect();
    harness->PublishUser(1001);
    std::shared_ptr<IBlobManager> store;
    if (pFailingBlobs) {
      failing = std::make_shared<FailingBlobs>(harness->taskRunner);
      store = failing;
    } else {
      blobs = std::make_shared<ServerBlobManager>(harness->connection, harness->taskRunner, harness->dataCenter,
                                                  harness->mainLoop);
      harness->mainLoop->StartRoutine(blobs->InitializeManager());
      // The manager gets the store after it is ready. A failed assertion here ends Start but not
      // its caller, which is why the StartWith helpers ask for fatal failures.
      ASSERT_TRUE(harness->RunUntil([&] { return blobs->IsInitialized(); }));
      store = blobs;
    }
    manager = std::make_shared<MercenaryManager>(harness->connection, harness->dataCenter, objectives, gameData, store,
                                                 document);
    // Subscribed before the manager's start-up routine runs, so the announcement made during
    // start-up is counted too.
    manager->SharedData()->SubscribeOnDataChanged(library::DataContainer<MercenarySharedData>::Callback(
        [this](std::shared_ptr<MercenarySharedData>) { ++notifications; }));
    harness->mainLoop->StartRoutine(manager->InitializeManager());
    ASSERT_TRUE(harness->RunUntil([&] { return manager->IsInitialized(); }));
  }
  // The manager goes before the store and the harness, because it was built on the harness's
  // connection and data center.
  void TearDown() override {
    manager.reset();
    blobs.reset();
    harness.reset();
  }
  // Replaces the whole document, so it is called once and before Start. Every record is at level 3
  // with skill 7 at level 2 and skill 9 at level 4. The default of -1 matches no id the tests use,
  // so no record gets an assignment.
  void Document(const std::vector<int32_t>& pIds, int32_t pAssignmentOf = -1, int32_t pAssignment = 0) {
    document->document = std::make_shared<PlayerDoc>();
    document->document->mercenaries.emplace();
    for (const int32_t id : pIds) {
      MercenaryDTO record;
      record.id = id;
      record.level = 3;
      if (id == pAssignmentOf) record.assignment = pAssignment;
      record.skills = {{7, 2, {}}, {9, 4, {}}};
      document->document->mercenaries->mercenaries.push_back(record);
    }
  }
  // The stored squads text once a save has been through the store (empty when none came within
  // pFrames frames).
  std::string SavedText(int pFrames = 60) {
    std::string text;
    harness->RunUntil(
        [&] {
          // Asks the store afresh on each pass, because a save may still be under way. An
          // unfinished or failed read counts as not yet saved.
          auto task = blobs->GetStringData("PlayerSquadsContainer");
          if (!harness->Finish(task) || task->Exception()) return false;
          text = task->Result();
          return !text.empty();
        },
        pFrames);
    return text;
  }
  MercenarySharedDataInternal& Roster() { return *manager->Roster(); }
  // One read of the latest deployed squad under the key (answered sets whether it called back).
  MercenarySharedDataInternal::SquadPtr ReadLatest(const std::string& pKey) {
    // Held by the callback too, which may come after this read gave up waiting.
    auto result = std::make_shared<std::pair<bool, MercenarySharedDataInternal::SquadPtr>>(false, nullptr);
    Roster().TryGetLatestDeployedSquad(
        [result](MercenarySharedDataInternal::SquadPtr pSquad) { *result = {true, std::move(pSquad)}; }, pKey);
    harness->RunUntil([&] { return result->first; }, 60);
    // Separates two outcomes that both return null: the roster answered that there is no squad, or
    // it did not answer within the 60 frames.
    answered = result->first;
    return result->second;
  }
  bool answered = false;
  // Keeps the defensive order, so tests compare the sequence of the ids and not just the set.
  std::vector<int32_t> SquadIds() {
    std::vector<MercenarySharedDataInternal::SquadPtr> squads;
    Roster().GetAllSquadsByDefensivePrio(squads);
    std::vector<int32_t> ids;
    for (const auto& squad : squads) ids.push_back(squad->ID());
    return ids;
  }

  // Declared before the harness that works in it, so it is destroyed after the harness.
  playertest::TempFolder folder;
  std::unique_ptr<playertest::LoopbackHarness> harness;
  std::shared_ptr<ServerBlobManager> blobs;
  std::shared_ptr<FailingBlobs> failing;
  std::shared_ptr<economytest::FakeObjectives> objectives = std::make_shared<economytest::FakeObjectives>();
  std::shared_ptr<heroestest::RosterGameData> gameData = std::make_shared<heroestest::RosterGameData>();
  std::shared_ptr<economytest::FakePlayerDocument> document = std::make_shared<economytest::FakePlayerDocument>();
  std::shared_ptr<MercenaryManager> manager;
  // Counts the roster's change announcements since Start, including the one from start-up. Tests
  // that trigger a change compare it with a value taken just before.
  int notifications = 0;
};

TEST_F(MercenaryManagerTest, DeclaresABlockingStartUpJobAndTheRosterKey) {
  Start();
  const auto declarations = manager->GetStartupDeclarations();
  EXPECT_EQ(declarations.TypeFullName, "VYK.Quillon.Mercenary.MercenaryManager");
  ASSERT_EQ(declarations.Methods.size(), 2U);
  EXPECT_EQ(declarations.Methods[0].Initializing->Flags(), InitializingFlag::BlockingManager);
  EXPECT_EQ(declarations.Methods[0].Initializing->LoadingLevel(), 2);
  EXPECT_EQ(std::string(MercenarySharedData::KEY), "HeroSharedData");
  // The published record is the manager's own roster object, so changes made by the manager are
  // visible to readers without publishing it again.
  EXPECT_EQ(harness->dataCenter->GetData<MercenarySharedData>("HeroSharedData").get(), manager->Roster().get());
}

TEST_F(MercenaryManagerTest, AFirstStartWithThreeMercenariesMakesSquadZeroWithTheEmblemAndSavesIt) {
  Document({1, 2, 3});
  Start();
  ASSERT_EQ(SquadIds(), std::vector<int32_t>{0});
  const auto squad = Roster().GetSquadByID(0);
  EXPECT_EQ(squad->GetSquadIcon(), MercenaryManager::DEFAULT_SQUAD_EMBLEM);
  // The rows come from the preferred positions: 1 % 3 is 1 (Middle), 2 % 3 is 2 (Rear), 3 % 3 is 0
  // (Front).
  EXPECT_EQ(squad->GetMercCurrentPosition(1), Position::Middle);
  EXPECT_EQ(squad->GetMercCurrentPosition(2), Position::Rear);
  EXPECT_EQ(squad->GetMercCurrentPosition(3), Position::Front);
  const Json saved = Json::parse(SavedText());
  // Compares the stored number with a literal, so a changed constant, which the check on the squad
  // above would follow, is noticed here.
  EXPECT_EQ(saved["_data"]["squadsData"][0]["icon"], 1089638453);
  EXPECT_EQ(saved["_data"]["squadsData"][0]["memberIDs"], Json::array({1, 2, 3}));
  // Loading the roster and making the automatic squad are announced together, once.
  EXPECT_EQ(notifications, 1);
}

TEST_F(MercenaryManagerTest, TheLatestDeployedSquadGoesThroughItsOwnBlobWithItsStoredId) {
  Document({1, 2, 3});
  Start();
  PlayerSquad deployed(6);
  ASSERT_TRUE(deployed.TryAddMemberAtPosition(2, Position::Rear, nullptr, gameData.get()));
  deployed.SetIcon(44);
  Roster().SaveSquadAsLatestDeployed(deployed, MercenarySharedDataInternal::BLOB_MISSION_SQUAD_FETCH_KEY);
  // The save goes through the server's blob store; read until it has arrived.
  MercenarySharedDataInternal::SquadPtr read;
  // Each pass is a full read, which gives null until the save has arrived; the loop ends with the
  // first squad that comes back.
  ASSERT_TRUE(harness->RunUntil(
      [&] { return (read = ReadLatest(MercenarySharedDataInternal::BLOB_MISSION_SQUAD_FETCH_KEY)) != nullptr; }, 200));
  EXPECT_EQ(read->ID(), 6) << "the stored id is kept";
  EXPECT_EQ(read->GetSquadIcon(), 44);
  EXPECT_EQ(read->GetMercCurrentPosition(2), Position::Rear);
  EXPECT_FALSE(Roster().HasSquad(6)) << "free-standing: not added to the roster";

  const auto none = ReadLatest(MercenarySharedDataInternal::BLOB_LATEST_SQUAD_FETCH_KEY);
  // Makes sure the null below is an answer and not a read that timed out.
  ASSERT_TRUE(answered);
  EXPECT_EQ(none, nullptr) << "nothing saved under the other key";
}

TEST_F(MercenaryManagerTest, SavedRecordsMakeSquadsWithFreshIdsAndTheMapOfSquadsByIdHonoursTheFilter) {
  Document({1, 2, 3});
  Start();
  SquadServerData record;
  // Id 0 already belongs to the automatic squad of the three mercenaries, so keeping the stored id
  // would make two squads with the same one.
  record.ID = 0;
  record.Icon = 12;
  record.MemberIDs = {1};
  const auto added = Roster().CreateAndAddNewSquad(record);
  ASSERT_NE(added, nullptr);
  EXPECT_NE(added->ID(), 0) << "the stored id is not used";
  EXPECT_EQ(added->GetSquadIcon(), 12);
  // Built from the same record but left outside the roster; the other call builds the squad and
  // adds it.
  const auto loose = Roster().CreateNewSquad(record);
  EXPECT_FALSE(Roster().HasSquad(loose->ID()));
  // The entry 99 is there to show that the map is added to. After the filtered call it holds 99
  // and the new squad, since the automatic squad has the default emblem and not icon 12.
  std::map<int32_t, MercenarySharedDataInternal::SquadPtr> byId{{99, nullptr}};
  Roster().GetAllPlayerSquadsMappedByID(byId, [](const PlayerSquad& pSquad) { return pSquad.GetSquadIcon() == 12; });
  EXPECT_EQ(byId.size(), 2U) << "the output is not cleared";
  EXPECT_EQ(byId.at(added->ID()), added);
  Roster().GetAllPlayerSquadsMappedByID(byId);
  EXPECT_EQ(byId.count(0), 1U) << "no filter: every squad";
}

TEST_F(MercenaryManagerTest, SevenMercenariesOrFiveOwnedOnesAreNotPlacedAndNothingIsSaved) {
  Document({1, 2, 3, 4, 5, 6, 7});
  Start();
  EXPECT_TRUE(SquadIds().empty());
  // Absence can be shown only by waiting, so this gives a save ten frames to appear instead of the
  // usual sixty.
  EXPECT_EQ(SavedText(10), "");
  std::vector<int32_t> owned;
  Roster().GetOwnedMercenaryIDs(owned);
  EXPECT_EQ(owned.size(), 7U);
}

TEST_F(MercenaryManagerTest, TurretsAndHiredMercenariesAreLeftOutOfTheAutomaticSquad) {
  // Mercenary 4 is the one whose record carries the assignment Hired. Mercenary 1 is left as the
  // one candidate for the squad, while the roster itself still holds the turret.
  Document({1, heroestest::RosterGameData::TURRET, 4}, 4, static_cast<int32_t>(MercenaryStatus::Hired));
  Start();
  const auto squad = Roster().GetSquadByID(0);
  EXPECT_TRUE(squad->HasMember(1));
  EXPECT_FALSE(squad->HasMember(heroestest::RosterGameData::TURRET));
  EXPECT_FALSE(squad->HasMember(4));
  EXPECT_TRUE(Roster().HasMercenary(heroestest::RosterGameData::TURRET));
}

TEST_F(MercenaryManagerTest, StoredSquadIdsAreKeptSoTheFirstStoredSquadReceivesNewMercenaries) {
  localserver::PlayerStateOptions state;
  state.presetKvs["blob"] = R"({"versionByKey":{"PlayerSquadsContainer":1}})";
  // The list covers an id out of order, a repeated id and a negative id. Mercenary 3 is a stored
  // member but not in the document, so that squad names someone the player does not hold.
  state.presetKvs["PlayerSquadsContainer"] = SquadBlob(Json::array({SavedSquad(7, {1}), SavedSquad(4, {2}), SavedSquad(4, {3}), SavedSquad(-2, {})}));
  Document({1, 2, 5});
  Start(state);
  EXPECT_EQ(SquadIds(), (std::vector<int32_t>{7, 4, 2, 3})) << "4 and 7 kept; the repeated 4 and the -2 get fresh ids";
  // Squad 7 has the highest id but was stored first; the position in the stored list decides and
  // not the number.
  EXPECT_EQ(Roster().GetDefaultDefenderSquadID(), 7);
  const auto first = Roster().GetSquadByID(7);
  EXPECT_TRUE(first->HasMember(5)) << "the new mercenary joins the squad saved first";
  std::vector<MercenarySharedDataInternal::SquadPtr> of2;
  // Mercenary 2 is in squad 4 from the blob. The automatic placement does not look for members of
  // other squads, so 2 joins squad 7 as well.
  Roster().GetSquadsMercBelongsTo(2, of2);
  ASSERT_EQ(of2.size(), 2U) << "2 joined squad 4, then squad 7 by the automatic placement";
  EXPECT_EQ(of2[0]->ID(), 4);
  // The save writes the squads back in their stored order, so the same squad is first at the next
  // start.
  EXPECT_EQ(Json::parse(SavedText())["_data"]["squadsData"][0]["iD"], 7);
}

// A stored squad that breaks the squad rules (a member twice, more than five, a member in no row or
// in two, a row naming a stranger) is loaded as a squad that keeps them: every member once, in one row.
TEST_F(MercenaryManagerTest, AStoredSquadThatBreaksTheRowRulesLoadsWithEachMemberOnceInOneRow) {
  localserver::PlayerStateOptions state;
  state.presetKvs["blob"] = R"({"versionByKey":{"PlayerSquadsContainer":1}})";
  Json broken = SavedSquad(7, {1});
  // Holds 2 twice and six different members. Without the repeat and cut at five this gives 1, 2,
  // 3, 4, 5, and 6 is dropped.
  broken["memberIDs"] = Json::array({1, 2, 2, 3, 4, 5, 6});
  // Mercenary 1 is in two rows and stays in Front, the stranger 9 goes, and the doubled 3 is kept
  // once. 4 and 5 are in no row; they are expected in Front and Middle, which are not their
  // preferred rows Middle and Rear.
  broken["positionsWithMercs"] = {{"Front", Json::array({1, 9})}, {"Middle", Json::array({1, 2})}, {"Rear", Json::array({3, 3})}};
  state.presetKvs["PlayerSquadsContainer"] = SquadBlob(Json::array({broken}));
  Document({1, 2, 3, 4, 5, 6, 7});  // seven records: nothing is placed automatically
  Start(state);
  const auto squad = Roster().GetSquadByID(7);
  EXPECT_EQ(squad->SquadData()->MemberMercIDs(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  const std::pair<int32_t, Position> rows[] = {
      {1, Position::Front}, {2, Position::Middle}, {3, Position::Rear}, {4, Position::Front}, {5, Position::Middle}};
  for (const auto& [member, row] : rows) {
    ASSERT_NO_THROW(squad->GetMercCurrentPosition(member)) << member;
    EXPECT_EQ(squad->GetMercCurrentPosition(member), row) << member;
  }
  // The loop above looks up known members and would not notice an extra entry, so the rows are
  // also counted.
  size_t placed = 0;
  for (const auto& [position, members] : squad->SquadData()->SquadPositionsWithMercID()) placed += members.size();
  EXPECT_EQ(placed, 5U) << "no stranger, no member twice";
  const auto clone = Roster().ClonePlayerSquad(*squad, nullptr, -1);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetSquadSize(), 5) << "the squad can be opened for editing";
}

TEST_F(MercenaryManagerTest, ReadersOfTheRosterKeySeeTheStoredSquadsThroughTheSquadInterface) {
  localserver::PlayerStateOptions state;
  state.presetKvs["blob"] = R"({"versionByKey":{"PlayerSquadsContainer":1}})";
  // Starts with 1 in Front, then names 2 as a second member in Rear, so that two rows can be told
  // apart when read through the interface.
  Json rows = SavedSquad(7, {1});
  rows["memberIDs"] = Json::array({1, 2});
  rows["positionsWithMercs"]["Rear"] = Json::array({2});
  rows["power"] = 1250.5;
  rows["capacity"] = 300;
  state.presetKvs["PlayerSquadsContainer"] = SquadBlob(Json::array({rows, SavedSquad(4, {2})}));
  Document({1, 2, 3, 4, 5, 6, 7});  // seven records: nothing is placed automatically
  Start(state);
  // What a window below the mercenary service holds: the published record under its key.
  const std::shared_ptr<MercenarySharedData> roster = harness->dataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY);
  ASSERT_NE(roster, nullptr);
  // The null entry shows that GetAllSquads appends: the squads start at index 1 and the caller's
  // own entry stays.
  std::vector<std::shared_ptr<const IPlayerSquad>> squads{nullptr};
  roster->GetAllSquads(squads);
  ASSERT_EQ(squads.size(), 3U) << "appended after what the list held";
  EXPECT_EQ(squads[1]->ID(), 7);
  EXPECT_EQ(squads[2]->ID(), 4);
  const auto seven = roster->FindSquad(7);
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven, squads[1]) << "the roster's own squad, not a copy";
  EXPECT_EQ(seven->GetSquadIcon(), 3);
  EXPECT_EQ(seven->GetSquadSize(), 2);
  EXPECT_EQ(seven->GetMemberMercIDs(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(seven->GetMercCurrentPosition(1), Position::Front);
  EXPECT_EQ(seven->GetMercCurrentPosition(2), Position::Rear);
  // Asking a squad for the row of someone who is not a member throws, while FindSquad below
  // answers an unknown id with null. A reader that is unsure has to check membership first.
  EXPECT_THROW(seven->GetMercCurrentPosition(3), std::out_of_range);
  EXPECT_DOUBLE_EQ(seven->GetSquadPotentialPower(), 1250.5);
  EXPECT_EQ(seven->GetSquadPotentialCapacity(), 300);
  EXPECT_TRUE(roster->HasSquad(4));
  EXPECT_FALSE(roster->HasSquad(5));
  EXPECT_EQ(roster->FindSquad(5), nullptr) << "an unknown id is no error for a reader";
  std::vector<std::shared_ptr<const IPlayerSquad>> of2;
  roster->GetSquadsOfMerc(2, of2);
  // Mercenary 2 is in both squads, and they come in roster order, 7 before 4.
  ASSERT_EQ(of2.size(), 2U);
  EXPECT_EQ(of2[0]->ID(), 7);
  EXPECT_EQ(of2[1]->ID(), 4);
  std::vector<std::shared_ptr<const IPlayerSquad>> of3;
  roster->GetSquadsOfMerc(3, of3);
  EXPECT_TRUE(of3.empty());
}

TEST_F(MercenaryManagerTest, TheSquadListSeesTheSquadsInDefensiveOrderWithTheirHeldMembers) {
  localserver::PlayerStateOptions state;
  state.presetKvs["blob"] = R"({"versionByKey":{"PlayerSquadsContainer":1}})";
  state.presetKvs["PlayerSquadsContainer"] = SquadBlob(Json::array({SavedSquad(7, {1}), SavedSquad(4, {2}), SavedSquad(4, {3})}));
  Document({1, 2, 5});
  Start(state);
  const ISquadRoster& service = *manager;
  std::vector<std::shared_ptr<const IPlayerSquad>> squads;
  service.GetPlayerSquads(squads);
  ASSERT_EQ(squads.size(), 3U);
  // Squad 7 gains 2 and 5 by the automatic placement. The second squad stored as 4 gets the fresh
  // id 2, and its member 3 is not held, so it has no mercenaries to show.
  const std::vector<std::pair<int32_t, std::vector<int32_t>>> expected{{7, {1, 2, 5}}, {4, {2}}, {2, {}}};
  for (size_t index = 0; index < expected.size(); ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(squads[index]->ID(), expected[index].first);
    EXPECT_EQ(Roster().GetSquadDefensivePriority(squads[index]->ID()), static_cast<int32_t>(index));
    std::vector<std::shared_ptr<const IPlayerMercenary>> members{nullptr};  // appended to, not replaced
    // The squad stores ids and resolves them through the service passed in. An id for which the
    // service has no mercenary is skipped and leaves no null entry.
    squads[index]->GetAllSquadMercenaries(members, service);
    std::vector<int32_t> ids;
    for (size_t member = 1; member < members.size(); ++member) ids.push_back(members[member]->MercenaryId());
    EXPECT_EQ(ids, expected[index].second) << "3 is not held: left out";
    EXPECT_EQ(members[0], nullptr);
  }
  EXPECT_EQ(service.GetMercenaryInstance(5), Roster().GetMercenaryInstance(5));
  EXPECT_EQ(service.GetMercenaryInstance(3), nullptr);
}

TEST_F(MercenaryManagerTest, AFailedSquadReadStillEndsStartUpAndSavesNothingOverTheStoredSquads) {
  Document({1, 2});
  // Two mercenaries and no squads would normally lead to an automatic squad and a save, so the
  // count of 0 below is caused by the failed read.
  Start({}, {}, true);
  // The load counts as finished even though it failed; otherwise start-up would wait for it.
  EXPECT_TRUE(manager->HasLoadedSquads());
  EXPECT_TRUE(Roster().HasMercenary(1));
  EXPECT_EQ(failing->saves, 0) << "the automatic placement does not overwrite squads it could not read";
}

TEST_F(MercenaryManagerTest, APushRefreshesTheHeldRecordInPlaceKeepingSkillsItDoesNotName) {
  Document({1, 2, 3, 4, 5, 6, 7});
  // The server's own mercenary 3: level 6 with 40 experience, one piece worn, skill 7 at level 3
  // and no other, so its push names skill 7 alone, one level up.
  localserver::ArmiesOptions armies;
  // Differs from the client's document, where mercenary 3 is at level 3 with skill 7 at level 2
  // and skill 9 at level 4. The values checked below therefore show which side they came from.
  MercenaryDTO own;
  own.id = 3;
  own.level = 6;
  own.xp = 40;
  own.skills = {{7, 3, {}}};
  own.gear = {{1, 70001, {}}};
  armies.mercenaries = {own};
  Start({}, armies);
  // Taken before the upgrade, so that the checks can compare both the object itself and its new
  // contents.
  const auto held = Roster().GetMercenary(3);
  auto task = manager->UpgradeMercenarySkill(3, 7, 3);
  ASSERT_NE(task, nullptr);
  ASSERT_TRUE(harness->Finish(task));
  EXPECT_EQ(task->Exception(), nullptr);
  // The end of the task does not mean that the push has been applied, so the test waits for the
  // new skill level.
  ASSERT_TRUE(harness->RunUntil([&] { return held->GetSkillLevel(7) == 4; }));
  EXPECT_EQ(harness->protocol.Received("UpgradeMercSkillNetRequest").back()["targetLevel"], 4);
  EXPECT_EQ(Roster().GetMercenary(3), held) << "the record is refreshed, not rebuilt";
  EXPECT_EQ(held->GetSkillLevel(9), 4) << "a skill the push does not name keeps its level";
  EXPECT_EQ(held->Level(), 6) << "the server's own level, not a stand-in";
  EXPECT_EQ(held->Experience(), 40);
  EXPECT_EQ(held->GetAllGearBySlotIndex(), (std::map<int32_t, int64_t>{{1, 70001}})) << "the worn piece stays worn";
  // The upgrade raises one objective event: its target is the skill id, its context name the
  // skill's reference, its value the mercenary's vehicle role and its cost what was paid.
  ASSERT_EQ(objectives->raised.size(), 1U);
  EXPECT_EQ(objectives->raised[0].name, "MercenarySkillLevelUp");
  EXPECT_EQ(objectives->raised[0].target.ToInt32(), 7);
  EXPECT_EQ(objectives->raised[0].contextName.ToString(), "skill_armor");
  EXPECT_EQ(objectives->raised[0].value.ToString(), "VehicleAssault");
  ASSERT_NE(objectives->raised[0].cost.AsList(), nullptr);
  ASSERT_EQ(objectives->raised[0].cost.AsList()->size(), 1U);
  EXPECT_EQ(*objectives->raised[0].cost.AsList()->at(0).Unbox<data::Obtainable>(), (data::Obtainable{1, 2, 500}))
      << "level 3: the upgrade cost of that level";
  // Level 1 is the unlock: the mercenary's own unlock cost of the skill.
  auto unlock = manager->UpgradeMercenarySkill(3, 7, 1);
  ASSERT_TRUE(harness->Finish(unlock));
  ASSERT_EQ(objectives->raised.size(), 2U);
  ASSERT_NE(objectives->raised[1].cost.AsList(), nullptr);
  // The 50 come from mercenary 3's own skill entry. The skill's cost table has a price for level 3
  // and none for level 1.
  EXPECT_EQ(*objectives->raised[1].cost.AsList()->at(0).Unbox<data::Obtainable>(), (data::Obtainable{1, 2, 50}));
  EXPECT_EQ(manager->UpgradeMercenarySkill(55, 7, 1), nullptr) << "not held: nothing is sent";
}

TEST_F(MercenaryManagerTest, AGearChangeFailsOnAnErrorReplyAndIsNotSentForUnknownMercenaries) {
  localserver::ArmiesOptions armies;
  armies.failing = {"SetMercGearNetRequest", "InstantHireMercNetRequest"};
  Document({1});
  Start({}, armies);
  // No task is made for a mercenary the roster does not hold, so a caller has to check for null
  // before it waits.
  EXPECT_EQ(manager->SetMercenaryGear(42, {{0, 5}}), nullptr);
  auto task = manager->SetMercenaryGear(1, {{0, 5}, {2, 6}});
  ASSERT_TRUE(harness->Finish(task));
  EXPECT_NE(task->Exception(), nullptr) << "a refused gear change fails its task";
  // The slot numbers become text keys, as JSON object keys have to be strings.
  EXPECT_EQ(harness->protocol.Received("SetMercGearNetRequest").back()["slotConfig"], Json({{"0", 5}, {"2", 6}}));
  auto hire = manager->RescueMercenary(4);
  ASSERT_TRUE(harness->Finish(hire));
  // The hire reports the same kind of refusal as a false result, whereas the gear change above
  // fails its task; callers have to check each in its own way.
  EXPECT_FALSE(hire->Result());
}

// A mercenary push the server makes with no records changes none of the held mercenaries but
// still tells the roster's listeners, so a screen waiting on the push refreshes.
TEST_F(MercenaryManagerTest, AnEmptyMercenaryPushChangesNoMercenaryButStillTellsTheRostersListeners) {
  Document({1, 2});
  Start();
  const auto first = Roster().GetMercenary(1);
  ASSERT_NE(first, nullptr);
  // Lets announcements left over from start-up arrive first, so that the count taken next is a
  // steady base.
  harness->RunUntil([] { return false; }, 5);
  const int before = notifications;
  // A ping carries the push: its scripted answer is the normal reply followed by the server
  // message under test. It applies once, so later pings are answered as usual.
  harness->protocol.Script("PingNetRequest",
                           {localserver::ScriptedAction::Reply({{"$type", ServerTag("PingNetResponse")}}),
                            localserver::ScriptedAction::Push({{"$type", ServerTag("MercsUpdatedNetMessage")},
                                                               {"mercs", Json::array()}})},
                           localserver::GameProtocol::Use::Once);
  auto ping = harness->connection->SendMessageTask(std::make_shared<network::servermessages::PingNetRequest>(), false);
  ASSERT_TRUE(harness->Finish(ping));
  ASSERT_TRUE(harness->RunUntil([&] { return notifications > before; })) << "the empty push is announced";
  // A second announcement would come late, so a few more frames run before the count is compared
  // exactly.
  harness->RunUntil([] { return false; }, 5);
  EXPECT_EQ(notifications, before + 1) << "once";
  EXPECT_EQ(Roster().GetMercenary(1), first) << "the held record stays";
  EXPECT_EQ(first->Level(), 3);
  EXPECT_EQ(first->GetSkillLevel(9), 4);
  EXPECT_NE(Roster().GetMercenary(2), nullptr);
}

// A push of a mercenary the roster does not hold, while the player owns three and squads are saved,
// adds it to the roster and to the squad saved first, and saves the squads. A push that would make
// more than four owned places no one (the owned count is taken after the push is stored).
TEST_F(MercenaryManagerTest, APushOfANewMercenaryJoinsTheSquadSavedFirstWhileFourOrFewerAreOwned) {
  localserver::PlayerStateOptions state;
  state.presetKvs["blob"] = R"({"versionByKey":{"PlayerSquadsContainer":1}})";
  // Start already places mercenary 3 into squad 7 next to 1 and 2, while 3 also stays in squad 3.
  // The push of 4 then makes the squad 1, 2, 3, 4.
  state.presetKvs["PlayerSquadsContainer"] = SquadBlob(Json::array({SavedSquad(7, {1, 2}), SavedSquad(3, {3})}));
  Document({1, 2, 3});
  Start(state);
  ASSERT_FALSE(Roster().HasMercenary(4));
  // The parts both pushed records share; each copy then gets its own mercenary id.
  const Json fresh = {{"progress", {{"level", 1}, {"xp", 0}}}, {"state", 0}, {"gear", Json::object()}, {"skillLevels", Json::object()}};
  Json four = fresh;
  four["mercId"] = 4;
  Json five = fresh;
  five["mercId"] = 5;
  harness->protocol.Script("PingNetRequest",
                           {localserver::ScriptedAction::Reply({{"$type", ServerTag("PingNetResponse")}}),
                            localserver::ScriptedAction::Push({{"$type", ServerTag("MercsUpdatedNetMessage")},
                                                               {"mercs", Json::array({four})}})},
                           localserver::GameProtocol::Use::Once);
  auto ping = harness->connection->SendMessageTask(std::make_shared<network::servermessages::PingNetRequest>(), false);
  ASSERT_TRUE(harness->Finish(ping));
  ASSERT_TRUE(harness->RunUntil([&] { return Roster().HasMercenary(4); }));
  EXPECT_EQ(Roster().GetSquadByID(7)->SquadData()->MemberMercIDs(), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_FALSE(Roster().GetSquadByID(3)->HasMember(4));
  ASSERT_TRUE(harness->RunUntil([&] {
    // Parses without exceptions, because the text is empty while no save can be read. The members
    // are compared as well, since an earlier save with three members may be read first.
    const auto saved = Json::parse(SavedText(1), nullptr, false);
    return !saved.is_discarded() && saved["_data"]["squadsData"][0]["memberIDs"] == Json::array({1, 2, 3, 4});
  })) << "the squads are saved with the new member";
  harness->protocol.Script("PingNetRequest",
                           {localserver::ScriptedAction::Reply({{"$type", ServerTag("PingNetResponse")}}),
                            localserver::ScriptedAction::Push({{"$type", ServerTag("MercsUpdatedNetMessage")},
                                                               {"mercs", Json::array({five})}})},
                           localserver::GameProtocol::Use::Once);
  ping = harness->connection->SendMessageTask(std::make_shared<network::servermessages::PingNetRequest>(), false);
  ASSERT_TRUE(harness->Finish(ping));
  // Waits for the record itself, so the unchanged squad below is judged after the push was
  // handled.
  ASSERT_TRUE(harness->RunUntil([&] { return Roster().HasMercenary(5); }));
  EXPECT_EQ(Roster().GetSquadByID(7)->SquadData()->MemberMercIDs(), (std::vector<int32_t>{1, 2, 3, 4}))
      << "five owned after the push: no one is placed";
}

// After a gear change the server pushes the mercenary as it holds it: its own level, experience,
// state and skills beside the new gear table, never stock values.
TEST_F(MercenaryManagerTest, AGearChangePushesTheMercenarysOwnValues) {
  localserver::ArmiesOptions armies;
  // The server's gear list has the one piece with uid 5, assigned to no one at first. The slot
  // table names pieces by this uid and not by the gear id 7.
  armies.gear = Json::array({{{"uid", 5}, {"id", 7}, {"assignee", 0}, {"level", 1}, {"xp", 0}}});
  MercenaryDTO own;
  own.id = 1;
  own.level = 8;
  own.xp = 640;
  own.assignment = 1;
  own.skills = {{7, 2, {}}, {9, 6, {}}};
  // The server knows mercenary 1 alone, at level 8, while the client's document has 1 and 2 at
  // level 3. Level 8 after the change can therefore have come only from the push.
  armies.mercenaries = {own};
  Document({1, 2});
  Start({}, armies);
  const auto held = Roster().GetMercenary(1);
  ASSERT_NE(held, nullptr);
  auto task = manager->SetMercenaryGear(1, {{0, 5}});
  ASSERT_NE(task, nullptr);
  ASSERT_TRUE(harness->Finish(task));
  EXPECT_EQ(task->Exception(), nullptr);
  ASSERT_TRUE(harness->RunUntil([&] { return held->GetGearIdAssignedToSlotIndex(0) == 5; }));
  EXPECT_EQ(held->Level(), 8);
  EXPECT_EQ(held->Experience(), 640);
  EXPECT_EQ(held->Status(), static_cast<MercenaryStatus>(1));
  EXPECT_EQ(held->GetSkillLevel(9), 6);
  // Mercenary 2 is the client's alone: the server refuses the change and pushes nothing.
  const auto other = Roster().GetMercenary(2);
  ASSERT_NE(other, nullptr);
  auto refused = manager->SetMercenaryGear(2, {{0, 5}});
  ASSERT_NE(refused, nullptr);
  ASSERT_TRUE(harness->Finish(refused));
  EXPECT_NE(refused->Exception(), nullptr);
  // Gives an unwanted push time to arrive before mercenary 2 is checked for unchanged values.
  harness->RunUntil([] { return false; }, 5);
  EXPECT_EQ(other->Level(), 3);
  EXPECT_EQ(other->GetGearIdAssignedToSlotIndex(0), -1);
  EXPECT_EQ(held->GetGearIdAssignedToSlotIndex(0), 5) << "the refused change moved no piece";
}

TEST_F(MercenaryManagerTest, ExperienceItemsAreSentOnlyForAnExperienceItemAndAHeldMercenary) {
  Document({1});
  Start();
  // The three calls that must send nothing come before the valid one. Waiting for one request and
  // five more frames then shows any extra request.
  manager->AddExperience(1, heroestest::RosterGameData::SPEED_ITEM, 3);
  manager->AddExperience(2, heroestest::RosterGameData::XP_ITEM, 3);
  manager->AddExperience(1, 999, 3);
  manager->AddExperience(1, heroestest::RosterGameData::XP_ITEM, 3);
  ASSERT_TRUE(harness->WaitForRequests(1, "UseMercXpItemsNetRequest"));
  harness->RunUntil([] { return false; }, 5);
  const auto sent = harness->protocol.Received("UseMercXpItemsNetRequest");
  ASSERT_EQ(sent.size(), 1U) << "another use (11 only), an unheld mercenary and an unknown item send nothing";
  EXPECT_EQ(sent[0]["mercId"], 1);
  // The items go out as a map from item id, as text, to the amount.
  EXPECT_EQ(sent[0]["items"], Json({{"301", 3}}));
}

TEST_F(MercenaryManagerTest, TheRescueMarchIsAnIntelMarchAndYieldsItsId) {
  Start();
  // This overload takes armies and a target and yields the id of the march. The overload with a
  // single mercenary id, used below, is the instant hire and yields true or false.
  auto task = manager->RescueMercenary(
      std::vector<network::servermessages::HeroArmy>{
          network::servermessages::HeroArmy(3, std::vector<network::servermessages::Platoon>{{12, 500}}, Position::Any)},
      2, library::Point2D(8, 9));
  ASSERT_TRUE(harness->Finish(task));
  ASSERT_EQ(task->Exception(), nullptr);
  EXPECT_EQ(task->Result(), 7001);
  const auto request = harness->protocol.Received("PlayerSendArmyNetRequest").back();
  EXPECT_EQ(request["intent"], 6);
  // Position::Any is sent as 3, the value after Front, Middle and Rear.
  EXPECT_EQ(request["units"][0]["position"], 3);
  auto hire = manager->RescueMercenary(4);
  ASSERT_TRUE(harness->Finish(hire));
  EXPECT_TRUE(hire->Result());
}

TEST_F(MercenaryManagerTest, BadgesCountRescuableMercenariesAndReuseOneContextList) {
  Start();
  auto inventory = std::make_shared<heroestest::FakeInventory>();
  // Exactly the 10 intel that mercenary 5 requires, kept under type 3 with the mercenary's id as
  // subtype.
  inventory->held[{3, heroestest::RosterGameData::RESCUABLE}] = 10;
  harness->dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY,
                                                                std::shared_ptr<InventorySharedData>(inventory));
  EXPECT_EQ(manager->GetCountForType("Noticeable.RescueMerc"), 1);
  EXPECT_TRUE(manager->GetContextItemsForType("Noticeable.RescueMerc").empty());
  // The list comes back by reference, and its address is compared below with that of another badge
  // type: both types share one list with one entry, so a caller must not change it.
  const auto* first = &manager->GetContextItemsForType("Noticeable.SkillUpgrade");
  EXPECT_EQ(first->size(), 1U);
  EXPECT_EQ(&manager->GetContextItemsForType("Noticeable.GearEquip"), first);
}

TEST_F(MercenaryManagerTest, TheIntelCheckOnDemandAndTheItemOwnershipReadTheCurrentInventory) {
  Start();
  // A query before the inventory exists has to answer no and not fail.
  EXPECT_FALSE(manager->DoesPlayerOwnItem(heroestest::RosterGameData::XP_ITEM)) << "no inventory published";
  auto inventory = std::make_shared<heroestest::FakeInventory>();
  harness->dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY,
                                                                std::shared_ptr<InventorySharedData>(inventory));
  const int before = notifications;
  // Changed without an announcement: only an explicit check sees the intel.
  inventory->held[{3, heroestest::RosterGameData::RESCUABLE}] = 10;
  EXPECT_EQ(notifications, before);
  manager->CheckIntelData();
  // The check announces the roster when someone is ready for rescue. Once the intel is taken away
  // again the same check stays silent, so the count stays at one more than before.
  EXPECT_EQ(notifications, before + 1) << "a mercenary is ready to rescue";
  inventory->held.erase({3, heroestest::RosterGameData::RESCUABLE});
  manager->CheckIntelData();
  EXPECT_EQ(notifications, before + 1);

  // The same id under type 1 is a different thing; an item counts as owned under type 0.
  inventory->held[{1, heroestest::RosterGameData::XP_ITEM}] = 4;
  EXPECT_FALSE(manager->DoesPlayerOwnItem(heroestest::RosterGameData::XP_ITEM)) << "another obtainable type";
  inventory->held[{0, heroestest::RosterGameData::XP_ITEM}] = 1;
  EXPECT_TRUE(manager->DoesPlayerOwnItem(heroestest::RosterGameData::XP_ITEM));
  // The second argument does not change the outcome of the check.
  EXPECT_TRUE(manager->ValidateMercenary(1, "ignored prefix") == manager->ValidateMercenary(1));
}

TEST_F(MercenaryManagerTest, TheSkillBadgeCountsOwnedMercenariesWithASkillThePlayerCanPayFor) {
  // Mercenaries 1, 3 and 4 at level 3; mercenary 3 has not learned skill 7, which unlocks at
  // level 1 for 50 of resource 2. The others' definitions list no skill.
  Document({1, 3, 4});
  // Changed before Start, because the manager reads the document during start-up. Without its
  // skills mercenary 3 is an unlearned case.
  for (auto& record : document->document->mercenaries->mercenaries) {
    if (record.id == 3) record.skills.clear();
  }
  Start();
  auto inventory = std::make_shared<heroestest::FakeInventory>();
  harness->dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY,
                                                                std::shared_ptr<InventorySharedData>(inventory));
  struct Case {
    int64_t held;
    int32_t badges;
  };
  // The price is 50, so 49 is one short and 50 is just enough. With 5000 the badge is still 1, as
  // it counts mercenaries and not how often they could pay. The amount is read anew at each query.
  for (const Case c : {Case{0, 0}, Case{49, 0}, Case{50, 1}, Case{5000, 1}}) {
    inventory->held[{1, 2}] = c.held;
    EXPECT_EQ(manager->GetCountForType("Noticeable.SkillUpgrade"), c.badges) << c.held << " held";
  }
  EXPECT_EQ(manager->GetCountForType("Noticeable.GearEquip"), 0);
}

TEST_F(MercenaryManagerTest, TheSkillBadgeLeavesOutASkillAtItsMaximumLevel) {
  // Skill 7 of mercenary 3 is at level 2, past its one upgrade level; mercenary 3 is the only
  // one whose definition lists a skill.
  Document({1, 3});
  Start();
  auto inventory = std::make_shared<heroestest::FakeInventory>();
  // Far more than either price in the tables, so a badge of 0 cannot come from a lack of
  // resources.
  inventory->held[{1, 2}] = 100000;
  harness->dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY,
                                                                std::shared_ptr<InventorySharedData>(inventory));
  EXPECT_EQ(manager->GetCountForType("Noticeable.SkillUpgrade"), 0);
}

TEST_F(MercenaryManagerTest, AResetEmptiesTheMercenariesAndKeepsTheSquads) {
  Document({1, 2});
  Start();
  manager->ResetManager();
  EXPECT_FALSE(Roster().HasMercenary(1));
  // The automatic squad 0 stays although its members are gone from the roster, so code that runs
  // after a reset can meet squads whose ids resolve to no one.
  EXPECT_EQ(SquadIds(), std::vector<int32_t>{0});
  EXPECT_FALSE(manager->IsInitialized());
}


// The rescue button of the server action table on the mercenary service: its popup opens only
// after the server's success reply.
class RescueActionTest : public MercenaryManagerTest {
 protected:
  // Start uses assertions that leave just Start itself, so the failure is asked for here before
  // its harness and manager are bound. The manager is bound under the interface through which the
  // button sends its rescue.
  void StartWith(localserver::ArmiesOptions pArmies = {}) {
    Start({}, std::move(pArmies));
    if (HasFatalFailure()) return;
    scope = std::make_unique<testing::ServerButtonScope>();
    scope->container.BindInstance<library::ITaskRunner>(harness->taskRunner);
    scope->container.BindInstance<IWindowUIManager>(windows);
    scope->container.BindInstance<IMercenaryRescuer>(manager);
  }
  // The scope's container holds the manager, the task runner and the window manager, so it is
  // released before the base fixture takes those down.
  void TearDown() override {
    scope.reset();
    MercenaryManagerTest::TearDown();
  }
  // Wraps a definition as the record a panel carries under "Context". The display contents give
  // the popup something to show.
  static library::Value Mercenary(int32_t pId) {
    auto mercenary = std::make_shared<data::MercenaryData>();
    mercenary->Id = pId;
    mercenary->DisplayPackage.emplace();
    mercenary->DisplayPackage->contents.insert_or_assign("Name", std::string("MERC_NAME"));
    return library::Value::Record(mercenary);
  }
  static std::shared_ptr<library::ITask<void>> Press(const library::ValueDictionary& pValues) {
    return testing::ServerButtonScope::Press("RescueMerc", pValues);
  }
  // Picks the popups out of the window commands by their data type and keeps the order in which
  // they were opened. The list is built again on each call.
  std::vector<std::shared_ptr<VariableContentUIData>> Popups() const {
    std::vector<std::shared_ptr<VariableContentUIData>> popups;
    for (const auto& command : windows->stack.commands) {
      if (auto popup = std::dynamic_pointer_cast<VariableContentUIData>(command.data)) popups.push_back(popup);
    }
    return popups;
  }

  std::unique_ptr<testing::ServerButtonScope> scope;
  std::shared_ptr<testing::StackWindowManager> windows = std::make_shared<testing::StackWindowManager>();
};

TEST_F(RescueActionTest, ASuccessOpensThePopupWithThePanelsValuesAndTheMercenarysDisplay) {
  StartWith();
  auto task = Press({{"Context", Mercenary(4)}, {"Extra", library::Value(7)}});
  ASSERT_TRUE(harness->Finish(task));
  EXPECT_EQ(task->Exception(), nullptr);
  ASSERT_EQ(harness->protocol.Received("InstantHireMercNetRequest").size(), 1U);
  EXPECT_EQ(harness->protocol.Received("InstantHireMercNetRequest")[0]["mercId"], 4);
  const auto popups = Popups();
  ASSERT_EQ(popups.size(), 1U);
  EXPECT_EQ(popups[0]->contentReference, "MercRescuedPopup");
  EXPECT_EQ(popups[0]->WindowStackLayer(), "Popup");
  // The popup gets the panel's own values, here Extra, and in addition a Display entry taken from
  // the mercenary's display package.
  EXPECT_EQ(popups[0]->contentContext->at("Extra").ToInt32(), 7);
  ASSERT_NE(popups[0]->contentContext->at("Display").AsDictionary(), nullptr);
  EXPECT_EQ(popups[0]->contentContext->at("Display").AsDictionary()->at("Name").ToString(), "MERC_NAME");

  // With a Display already in the panel the mercenary's package is not used, so a panel can
  // override what the popup shows.
  auto own = Press({{"Context", Mercenary(5)}, {"Display", library::Value("own")}});
  ASSERT_TRUE(harness->Finish(own));
  ASSERT_EQ(Popups().size(), 2U);
  EXPECT_EQ(Popups()[1]->contentContext->at("Display").ToString(), "own") << "the panel's own Display is kept";
}

TEST_F(RescueActionTest, AnErrorReplyFailsTheTaskAndAnotherReplySucceedsWithoutThePopup) {
  localserver::ArmiesOptions armies;
  armies.failing = {"InstantHireMercNetRequest"};
  StartWith(armies);
  auto refused = Press({{"Context", Mercenary(4)}});
  ASSERT_TRUE(harness->Finish(refused));
  EXPECT_NE(refused->Exception(), nullptr);
  EXPECT_TRUE(Popups().empty());

  // Replaces the refusal for one request by a reply of another message class. That is no error, so
  // the task succeeds, but it is not the success reply that opens the popup either.
  harness->protocol.Script("InstantHireMercNetRequest",
                           {localserver::ScriptedAction::Reply(
                               {{"$type", "VYK.Quillon.Network.ServerMessages.KickReinforcementNetResponse, "
                                          "VYK.Quillon.ServerMessages"},
                                {"armyId", 3}})},
                           localserver::GameProtocol::Use::Once);
  auto other = Press({{"Context", Mercenary(4)}});
  ASSERT_TRUE(harness->Finish(other));
  EXPECT_EQ(other->Exception(), nullptr);
  EXPECT_TRUE(Popups().empty()) << "no popup without a success reply";
}

TEST_F(RescueActionTest, WithoutAMercenaryRecordNothingIsSent) {
  StartWith();
  // Two ways to have no mercenary: an empty panel and a plain number under "Context". The number 4
  // is a valid id elsewhere, but here a record is required.
  for (const auto& values : std::vector<library::ValueDictionary>{{}, {{"Context", library::Value(4)}}}) {
    auto task = Press(values);
    ASSERT_NE(task, nullptr);
    // The task exists and is already done without an error, so a button waiting on it is released
    // at once.
    EXPECT_TRUE(task->IsFinished() && task->Exception() == nullptr);
  }
  harness->RunUntil([] { return false; }, 5);
  EXPECT_TRUE(harness->protocol.Received("InstantHireMercNetRequest").empty());
}

// A cost test whose answer the test sets; it records the cost lists it was asked.
class AnsweringCosts final : public ITransactionTester {
 public:
  bool TestTransaction(const std::vector<data::Obtainable>& pCosts, bool pShowPrompt) override {
    // Both lists grow by one on each call, so equal positions belong to the same question, and the
    // number asked shows how often a cost was tested.
    asked.push_back(pCosts);
    prompted.push_back(pShowPrompt);
    return affordable;
  }
  bool affordable = true;
  std::vector<std::vector<data::Obtainable>> asked;
  std::vector<bool> prompted;
};

// The skill button of the server action table on the mercenary service (mercenary 3 holds skill
// 7 at level 2 in the document; level 3 costs 500, learning it 50 of resource 2).
class SkillActionTest : public MercenaryManagerTest {
 protected:
  // Mercenary 3 has a skill entry with an unlock cost and mercenary 4 has none, which gives the
  // tests one panel that can be priced without a learned level and one that cannot.
  void StartWith(localserver::ArmiesOptions pArmies = {}) {
    Document({3, 4});
    Start({}, std::move(pArmies));
    if (HasFatalFailure()) return;
    scope = std::make_unique<testing::ServerButtonScope>();
    scope->container.BindInstance<library::ITaskRunner>(harness->taskRunner);
    scope->container.BindInstance<IGameData>(gameData);
    scope->container.BindInstance<IMercenarySkillUpgrades>(manager);
    scope->container.BindInstance<ITransactionTester>(costs);
  }
  void TearDown() override {
    scope.reset();
    MercenaryManagerTest::TearDown();
  }
  // A skill panel of mercenary pOwner; pLevel: the learned level (none: not learned yet).
  static library::ValueDictionary Panel(int32_t pOwner, std::optional<int32_t> pLevel) {
    // Builds the three values the button reads: the skill record under "Context", the mercenary's
    // id inside "Owner" and the learned level inside "ContextInstance". A panel without the last
    // one means that the skill is not learned.
    auto skill = std::make_shared<data::SkillData>();
    skill->Id = 7;
    skill->Reference = "skill_armor";
    skill->ProgressionReference = "armor_progression";
    library::ValueDictionary values{
        {"Context", library::Value::Record(skill)},
        {"Owner", library::Value(std::make_shared<library::ValueDictionary>(library::ValueDictionary{{"ID", library::Value(pOwner)}}))}};
    if (pLevel) {
      values.insert_or_assign("ContextInstance", library::Value(std::make_shared<library::ValueDictionary>(
                                                     library::ValueDictionary{{"level", library::Value(*pLevel)}})));
    }
    return values;
  }
  // Counts the requests of the whole test, so a test that presses more than once compares it with
  // an earlier value.
  size_t Sent() { return harness->protocol.Received("UpgradeMercSkillNetRequest").size(); }

  std::unique_ptr<testing::ServerButtonScope> scope;
  std::shared_ptr<AnsweringCosts> costs = std::make_shared<AnsweringCosts>();
};

TEST_F(SkillActionTest, ALearnedSkillIsPricedAtItsNextLevelAnUnlearnedOneAtItsUnlockCost) {
  StartWith();
  struct Case {
    const char* name;
    std::optional<int32_t> level;
    data::Obtainable cost;
  };
  // Learned at level 2, the next level is 3 and costs 500 from the skill's table. Not learned, the
  // price is the 50 of mercenary 3's own skill entry.
  for (const Case& c : {Case{"learned at 2", 2, {1, 2, 500}}, Case{"not learned", std::nullopt, {1, 2, 50}}}) {
    SCOPED_TRACE(c.name);
    const size_t before = Sent();
    // The name comes with arguments in brackets here and without them in the next test; both reach
    // the same action.
    auto task = testing::ServerButtonScope::Press("UpgradeSkill(a,b)", Panel(3, c.level));
    ASSERT_NE(task, nullptr);
    ASSERT_TRUE(harness->Finish(task));
    EXPECT_EQ(task->Exception(), nullptr);
    ASSERT_FALSE(costs->asked.empty());
    EXPECT_EQ(costs->asked.back(), (std::vector<data::Obtainable>{c.cost}));
    EXPECT_TRUE(costs->prompted.back()) << "a shortfall shows the insufficient-resources prompt";
    ASSERT_EQ(Sent(), before + 1);
    const auto sent = harness->protocol.Received("UpgradeMercSkillNetRequest").back();
    EXPECT_EQ(sent["mercId"], 3);
    EXPECT_EQ(sent["skill"], 7);
  }
}

TEST_F(SkillActionTest, NothingIsSentWhenThePanelOrTheCostsDoNotAllowIt) {
  StartWith();
  struct Case {
    const char* name;
    library::ValueDictionary panel;
    bool affordable;
  };
  // Each panel starts complete and loses one value, so the case shows the effect of that value
  // alone.
  library::ValueDictionary noOwner = Panel(3, 2);
  noOwner.erase("Owner");
  library::ValueDictionary noSkill = Panel(3, 2);
  noSkill.erase("Context");
  const std::vector<Case> cases = {
      {"short of the cost", Panel(3, 2), false},
      {"no unlock entry for that mercenary", Panel(4, std::nullopt), true},
      {"a mercenary the player does not hold", Panel(55, 2), true},
      {"no owner id", noOwner, true},
      {"no skill record", noSkill, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    costs->affordable = c.affordable;
    auto task = testing::ServerButtonScope::Press("UpgradeSkill", c.panel);
    ASSERT_NE(task, nullptr);
    ASSERT_TRUE(task->IsFinished()) << "nothing to send: done at once";
    EXPECT_EQ(task->Exception(), nullptr);
  }
  // The two questions come from the first and the third case. Mercenary 55 is priced from the
  // skill's table like any learned skill and dropped only afterwards, because the roster does not
  // hold it.
  EXPECT_EQ(costs->asked.size(), 2U) << "no unlock entry, no owner or no skill: no cost to test, no prompt";
  // The tasks were done at once, so a request still on its way would show up only after some
  // frames.
  harness->RunUntil([] { return false; }, 5);
  EXPECT_EQ(Sent(), 0U);
}

TEST_F(SkillActionTest, AnErrorReplyFailsTheButtonsTask) {
  localserver::ArmiesOptions armies;
  armies.failing = {"UpgradeMercSkillNetRequest"};
  StartWith(armies);
  auto task = testing::ServerButtonScope::Press("UpgradeSkill", Panel(3, 2));
  ASSERT_TRUE(harness->Finish(task));
  EXPECT_NE(task->Exception(), nullptr);
  // The request did go out, so the failure of the task is the server's refusal and not a check on
  // the client.
  EXPECT_EQ(Sent(), 1U);
}

// The panel action "OpenRescue" sends the same rescue; its popup waits for the success reply.
class ModelContextRescueTest : public RescueActionTest {
 protected:
  // Adds what the panel action needs beyond the server button: the game data and the data center
  // of the running harness. Both are bound after the base has created the scope.
  void StartWith(localserver::ArmiesOptions pArmies = {}) {
    RescueActionTest::StartWith(std::move(pArmies));
    if (HasFatalFailure()) return;
    scope->container.BindInstance<IGameData>(gameData);
    scope->container.BindInstance<library::IDataCenter>(harness->dataCenter);
  }
  // Copies the values into a model context, ties a button to it and runs the action by name. No
  // task comes back, so the tests watch the popups and the received requests instead.
  static void PressPanel(const library::ValueDictionary& pValues) {
    auto* object = engine::GameObject::CreateUI("Panel");
    auto* context = object->AddComponent<UIModelContextBase>();
    for (const auto& [key, value] : pValues) context->SetValue(key, value);
    auto* button = object->AddComponent<ExecuteModelContextFunctionMap>();
    button->FunctionName = "OpenRescue";
    button->Context = context;
    button->Execute();
  }
};

TEST_F(ModelContextRescueTest, ASuccessReplyOpensThePopup) {
  StartWith();
  PressPanel({{"Context", Mercenary(4)}, {"Extra", library::Value(7)}});
  // The popup opens after the reply, so its appearance is also the sign that the request is
  // complete.
  ASSERT_TRUE(harness->RunUntil([&] { return !Popups().empty(); }));
  ASSERT_EQ(harness->protocol.Received("InstantHireMercNetRequest").size(), 1U);
  EXPECT_EQ(harness->protocol.Received("InstantHireMercNetRequest")[0]["mercId"], 4);
  EXPECT_EQ(Popups()[0]->contentReference, "MercRescuedPopup");
  EXPECT_EQ(Popups()[0]->contentContext->at("Extra").ToInt32(), 7);
}

TEST_F(ModelContextRescueTest, AnErrorReplyOpensNothing) {
  localserver::ArmiesOptions armies;
  armies.failing = {"InstantHireMercNetRequest"};
  StartWith(armies);
  PressPanel({{"Context", Mercenary(4)}});
  // Makes sure the request has reached the server, since an empty popup list would prove nothing
  // before that.
  ASSERT_TRUE(harness->RunUntil([&] { return harness->protocol.Received("InstantHireMercNetRequest").size() == 1U; }));
  // The reply comes a few frames after the request.
  harness->RunUntil([] { return false; }, 30);
  EXPECT_TRUE(Popups().empty());
}

}  // namespace
}  // namespace vyk::quillon::mercenary
