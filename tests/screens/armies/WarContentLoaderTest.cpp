// The war lists: the war window's loader over published army and rally records (categories,
// filters, stale answers, scanned targets and reinforcements, rally membership), and the war
// window's go-to control.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "map/armies/ArmySharedData.h"
#include "map/armies/RallySharedData.h"
#include "map/model/MapPlayerSharedDataInternal.h"
#include "net/messages/SharedMessages.h"
#include "binding/context/SceneModelContext.h"
#include "screens/armies/WarContentLoader.h"
#include "screens/armies/WarUI.h"
#include "screens/map/MapHud.h"
#include "tests/support/UIProbe.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedData.h"
#include "map/armies/RallyData.h"
#include "tests/app/FakeTime.h"
#include "tests/app/NullGameData.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/support/TestTexts.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/SceneManager.h"

namespace vyk::quillon::gametest {
namespace {

using army::ArmyJourneyStatus;
using army::DetailedArmyData;
using army::MarchIntent;
namespace sm = network::servermessages;

constexpr int64_t ME = 1;
constexpr int64_t FRIEND = 2;
constexpr int64_t ENEMY = 3;
constexpr int64_t MY_ALLIANCE = 50;
// The local player's base cell. A march that ends here heads for the base, and the tests use that
// to tell incoming marches from others.
const library::Point2D HOME{100, 100};

// The local player's alliance, with FRIEND in it.
class StubWindow final : public engine::Cloneable<StubWindow, AshveldUI<WindowUIData>> {};

// The alliance record the loader consults. The tests rest on its IsUserAnAlly answer; the member
// map stays empty, and lookups of members, ranks and research give null or default values.
class Alliance final : public AllianceSharedData {
 public:
  int64_t MyAllianceId() const override { return MY_ALLIANCE; }
  std::shared_ptr<AllianceInfo> MyAllianceInfo() const override { return std::make_shared<AllianceInfo>(); }
  const MemberMap& MyAllianceMemberInfo() const override { return members; }
  std::shared_ptr<AllianceMemberInfo> GetMyMemberInfo(library::IDataCenter&) const override { return nullptr; }
  std::shared_ptr<AllianceMemberInfo> GetMemberInfo(int64_t) const override { return nullptr; }
  // The local player counts as an ally too, so a list that must leave out the player's own marches
  // cannot rely on this answer alone.
  bool IsUserAnAlly(int64_t pPlayerId) const override { return pPlayerId == FRIEND || pPlayerId == ME; }
  AllianceMemberRank GetMyRank(library::IDataCenter&) const override { return {}; }
  AllianceMemberRank GetMemberRank(int64_t) const override { return {}; }
  std::vector<std::shared_ptr<AllianceResearchData>> GetAllianceResearchList() const override { return {}; }
  std::shared_ptr<AllianceResearchData> GetAllianceResearch(int32_t) const override { return nullptr; }
  MemberMap members;
};

// A scan record whose "BasicInfo" entries are given as JSON texts.
class HandScan final : public IScanData {
 public:
  // Any key other than "BasicInfo" is looked up in the second map. The values are JSON texts, so a
  // name carries its own quotes, as in "\"Bob\"", while a number may stand bare. An entry that was
  // not given returns nullopt, which is how the tests play a scan that lacks a field.
  std::optional<std::string> GetEntryJson(std::string_view pInfoKey, std::string_view pData) const override {
    const auto& block = pInfoKey == "BasicInfo" ? basic : scanned;
    const auto found = block.find(std::string(pData));
    if (found == block.end()) return std::nullopt;
    return found->second;
  }
  // Basic info is reported as present even while its map is empty, so an unanswered scan and one
  // answered with nothing look the same here. Other keys count as present once anything is in the
  // second map.
  bool HasInfo(const std::string& pInfoKey) const override { return pInfoKey == "BasicInfo" || !scanned.empty(); }
  std::map<std::string, std::string> basic;
  std::map<std::string, std::string> scanned;
};

// Scans answered when the test says so; tile scans are counted.
class HandScans final : public IScanManager {
 public:
  // Notes who was scanned and returns a new record for each call, so that answering one scan
  // leaves the others untouched.
  std::shared_ptr<IScanData> ScanPlayer(int64_t pId, const std::vector<std::string>&, bool, bool, const std::string&) override {
    players.push_back(pId);
    return std::make_shared<HandScan>();
  }
  std::shared_ptr<IScanData> ScanAlliance(int64_t, const std::vector<std::string>&, bool, bool, const std::string&) override {
    return nullptr;
  }
  std::shared_ptr<IScanData> ScanMarch(int64_t, int64_t, const std::vector<std::string>&, bool, bool, const std::string&) override {
    return nullptr;
  }
  // Returns the same shared tile record on each call, and counts only the calls that force a fresh
  // scan.
  std::shared_ptr<IScanData> ScanMapTile(int32_t, library::Point2D, const std::vector<std::string>&, bool pForce, bool,
                                         const std::string&) override {
    if (pForce) ++forcedTiles;
    return tile;
  }
  std::vector<data::Obtainable> GetScanCosts(library::Point2D, library::Point2D, const IGameData*) override { return {}; }
  // Only queues the callback. Nothing completes until the test calls Answer, which lets a test
  // change the records while a scan is still open.
  void WaitForScanData(std::shared_ptr<IScanData> pScan, const std::vector<std::string>&, ScanCallback pCallback) override {
    waiting.push_back({std::move(pScan), std::move(pCallback)});
  }
  // Answers the oldest waiting scan with the given basic info.
  void Answer(std::map<std::string, std::string> pBasic) {
    // In a helper, ASSERT leaves only the helper: the test is marked as failed but carries on
    // after the call.
    ASSERT_FALSE(waiting.empty());
    // The entry is copied out and erased before its callback runs. The callback may wait for
    // another scan, and that push_back could move the vector's storage under a reference.
    auto next = waiting.front();
    waiting.erase(waiting.begin());
    // The data is filled in before the callback reads it. The shared tile record is left as it is,
    // because the answer is meant for one player scan.
    if (auto* scan = dynamic_cast<HandScan*>(next.first.get()); scan != nullptr && scan != tile.get()) scan->basic = std::move(pBasic);
    next.second(next.first);
  }
  std::vector<int64_t> players;
  int forcedTiles = 0;
  std::shared_ptr<HandScan> tile = std::make_shared<HandScan>();
  std::vector<std::pair<std::shared_ptr<IScanData>, ScanCallback>> waiting;
};

// Builds a march as the server would report it, from 0, 0 to the given cell. The defaults give a
// march under way without a target; a target of 0 leaves the pointer null. The intent is written
// both to the army and to its march data so that the two agree.
DetailedArmyData March(int64_t pId, MarchIntent pIntent, int64_t pOwner, library::Point2D pTo,
                       ArmyJourneyStatus pStatus = ArmyJourneyStatus::InProgress, int64_t pTarget = 0) {
  DetailedArmyData data;
  data.ArmyId = pId;
  data.Intent = pIntent;
  data.StartLocation = library::Point2D{0, 0};
  data.EndLocation = pTo;
  data.Status = pStatus;
  data.TimeToArrive = std::make_shared<sm::ElapsedTimeData>(10000, network::RelativeTime(5000));
  data.Owner = std::make_shared<GenericPlayerData>(pOwner, "Owner" + std::to_string(pOwner), 1, 0, nullptr);
  if (pTarget != 0) data.Target = std::make_shared<GenericPlayerData>(pTarget, "", 0, 0, nullptr);
  data.March = std::make_shared<sm::MarchData>();
  data.March->Intent = pIntent;
  return data;
}

// Runs a WarContentLoader over hand-filled records. A test fills the army, alliance or rally
// records, calls Start, and reads the published lists and counts from the context. Later changes
// to the army record need Publish to be noticed.
class WarContentLoaderTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    container.BindInstance<library::ITaskRunner>(h.taskRunner);
    container.BindInstance<IScanManager>(scans);
    container.BindInstance<IGameData>(gameData);
    UIModelContextBase::InitializeGameSystems();
    // Profile requests finish at once with no profile. The lambda keeps its own copy of the runner
    // and does not refer to the fixture.
    profiles->profileAnswer = [runner = h.taskRunner](int64_t) {
      auto task = runner->CreateDummyTask<std::optional<network::servermessages::PlayerProfileData>>();
      task->Set(std::nullopt);
      return task;
    };
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(ME));
    h.dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, std::make_shared<Alliance>());
    auto player = std::make_shared<map::MapPlayerSharedDataInternal>();
    player->SetPlayerBaseCell(HOME);
    h.dataCenter->CreateDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY, player);
    // The container is kept because Publish goes through it, while the tests change the record
    // underneath.
    armies = h.dataCenter->CreateDataContainer<army::ArmySharedData>(army::ArmySharedData::KEY, record);
    holder = engine::GameObject::CreateUI("Host");
    context = holder->AddComponent<SceneModelContext>();
    loader = holder->AddComponent<WarContentLoader>();
    // Set before Start, so that Setup sees the final definitions. The test of two definitions for
    // one category replaces them between SetUp and Start.
    loader->ItemFilterDefinitions = WarContentLoader::DefaultDefinitions();
    loader->GetPersonalArrivedReinforcements = false;
  }
  // The loader's object goes first, while the game systems and the data center it was set up with
  // still exist. Clearing the texts undoes what the war window test installs.
  void TearDown() override {
    engine::DestroyImmediate(holder);
    UIModelContextBase::ResetGameSystems();
    GameText::Clear();
    GameWindowFixture::TearDown();
  }
  // Kept out of SetUp so that each test can fill its records first; the first lists are then built
  // from them.
  void Start() { loader->Setup(context, h.dataCenter, nullptr); }
  // The ids of a published list.
  std::vector<int64_t> Ids(const std::string& pCategory) {
    // The result tells three cases apart: -99 alone means the list was never published, an empty
    // vector means it was published without entries, and -1 in place of an id means an entry has
    // no readable "ID".
    std::vector<int64_t> ids;
    library::ValueListPtr list;
    if (!context->SearchWithKey(pCategory, list, false) || !list) return {-99};
    for (const auto& entry : *list) {
      const auto* id = entry.AsDictionary() ? entry.AsDictionary()->TryGet("ID") : nullptr;
      ids.push_back(id != nullptr ? id->TryToInt64().value_or(-1) : -1);
    }
    return ids;
  }
  int32_t Count(const std::string& pKey) { return Read<int32_t>(context, pKey); }
  // Editing the record does not announce anything by itself in these tests; this tells the
  // container's listeners that it changed.
  void Publish() { armies->NotifyChange(); }
  // The shown entries of one of a war window's lists.
  static std::vector<engine::GameObject*> Entries(WarUI* pWindow, const char* pCategory) {
    std::vector<engine::GameObject*> out;
    // A missing list object gives a null transform, which the loop condition turns into an empty
    // result.
    engine::Transform* list = pWindow->transform()->Find(pCategory);
    for (int i = 0; list != nullptr && i < list->childCount(); ++i) {
      engine::GameObject* entry = list->GetChild(i)->gameObject();
      // rfind with position 0 matches only at the start of the name, so it is a prefix test.
      // Hidden entries and other children of the list are skipped.
      if (entry->activeSelf() && entry->name().rfind(WarUI::ENTRY, 0) == 0) out.push_back(entry);
    }
    return out;
  }
  // Presses the control at pPath below pOwner, as a player's tap does.
  static bool PressIn(const engine::Component* pOwner, const char* pPath) {
    return PressIn(pOwner->gameObject(), pPath);
  }
  static bool PressIn(engine::GameObject* pOwner, const char* pPath) {
    return vyk::testing::UIProbe::Press(*pOwner, pPath);
  }
  // The transition window data on the system stack, null for none.
  std::shared_ptr<TransitionUIData> Transition() const { return gametest::ShownWindowData<TransitionUIData>({windows->SystemStack()}); }

  std::shared_ptr<HandScans> scans = std::make_shared<HandScans>();
  std::shared_ptr<IGameData> gameData = std::make_shared<testing::NullGameData>();
  std::shared_ptr<army::ArmySharedDataInternal> record = std::make_shared<army::ArmySharedDataInternal>();
  std::shared_ptr<library::DataContainer<army::ArmySharedData>> armies;
  engine::GameObject* holder = nullptr;
  SceneModelContext* context = nullptr;
  WarContentLoader* loader = nullptr;
};

// Each list gets marches that belong in it next to ones that do not, so a missing filter shows up
// as an extra id.
TEST_F(WarContentLoaderTest, TheCategoriesSplitTheMarchesAndTheCountsFollow) {
  // All three are the player's own gathering marches and differ in status: only 10 travels by
  // itself, 11 is in a rally and 12 waits for one to start.
  record->UpdatePersonalArmies({March(10, MarchIntent::Gather, ME, {5, 5}),
                                March(11, MarchIntent::Gather, ME, {6, 6}, ArmyJourneyStatus::InRally),
                                March(12, MarchIntent::Gather, ME, {7, 7}, ArmyJourneyStatus::PendingRallyStart)},
                               true, HOME);
  // The flag is false here and true above: these marches come towards the player. Both end at
  // HOME, so only the owner separates 20 from 21.
  record->UpdatePersonalArmies({March(20, MarchIntent::Explore, ENEMY, HOME), March(21, MarchIntent::Explore, FRIEND, HOME)},
                               false, HOME);
  // 31 drops out for ending at the base cell and 32 for being the player's own, which leaves 30.
  record->UpdateAllianceArmies({March(30, MarchIntent::Explore, FRIEND, {9, 9}), March(31, MarchIntent::Explore, FRIEND, HOME),
                                March(32, MarchIntent::Explore, ME, {8, 8})},
                               true);
  Start();
  EXPECT_EQ(Ids(WarContentLoader::PERSONAL_OUTGOING_MARCHES), (std::vector<int64_t>{10})) << "no march in or waiting for a rally";
  EXPECT_EQ(Ids(WarContentLoader::PERSONAL_INCOMING_MARCHES), (std::vector<int64_t>{20})) << "an ally's march is no threat";
  EXPECT_EQ(Ids(WarContentLoader::ALLIANCE_MARCHES), (std::vector<int64_t>{30})) << "none at the base cell, none of mine";
  EXPECT_EQ(Count("MyOutgoingCount"), 1);
  EXPECT_EQ(Count("MyIncomingCount"), 1);
  // One outgoing and one incoming march make 2; the alliance's one brings the total below to 3.
  EXPECT_EQ(Count("MyPersonalMarchesCount"), 2);
  EXPECT_EQ(Count("MyAllianceMarchesCount"), 1);
  EXPECT_EQ(Count("AllMarchesCount"), 3);
  // The same march is also reachable by filter tag and then category, and carries its tag in its
  // own data.
  const auto& items = loader->DataByFilterTagThenCategory().at("You").at(WarContentLoader::PERSONAL_OUTGOING_MARCHES);
  ASSERT_EQ(items.size(), 1U);
  EXPECT_EQ(items[0].Data()->at("FilterTag"), library::Value(std::string("You")));

  // The last outgoing march ends: the list and its count empty at the next publication.
  record->RemovePersonalArmies({10});
  // The removal has to be published before the filter is applied again, because the filter works
  // on what the loader last gathered.
  Publish();
  loader->FilterWarListAndSetContext("all");
  EXPECT_EQ(Ids(WarContentLoader::PERSONAL_OUTGOING_MARCHES), (std::vector<int64_t>{}));
  // The count is written as 0 and does not keep its last value when the list empties.
  EXPECT_EQ(Count("MyOutgoingCount"), 0);
}

TEST_F(WarContentLoaderTest, AllInAnyCaseShowsEverythingAndATagOnlyWhenSomeTagIsExactlyTheFilter) {
  record->UpdatePersonalArmies({March(10, MarchIntent::Gather, ME, {5, 5})}, true, HOME);
  record->UpdateAllianceArmies({March(30, MarchIntent::Explore, FRIEND, {9, 9})}, true);
  Start();
  struct Case {
    std::string filter;
    std::vector<int64_t> mine;
    std::vector<int64_t> alliance;
  };
  // The rows run one after another on the same loader, so each must replace what the previous
  // filter showed. An unknown filter publishes empty lists, not the -99 of an unpublished one.
  const Case cases[] = {
      {"ALL", {10}, {30}},
      {"You", {10}, {}},
      {"you", {}, {}},  // equal to "You" ignoring case, but no tag is exactly "you"
      {"Alliance", {}, {30}},
      {"nothing", {}, {}},
  };
  for (const Case& row : cases) {
    loader->FilterWarListAndSetContext(row.filter);
    EXPECT_EQ(Ids(WarContentLoader::PERSONAL_OUTGOING_MARCHES), row.mine) << row.filter;
    EXPECT_EQ(Ids(WarContentLoader::ALLIANCE_MARCHES), row.alliance) << row.filter;
  }
}

TEST_F(WarContentLoaderTest, ALaterDefinitionOwnsItsCategoryAndAMissingOneIsSkipped) {
  record->UpdatePersonalArmies({March(10, MarchIntent::Gather, ME, {5, 5})}, true, HOME);
  // Both definitions claim the same category. The one with 5 stands first in the vector and the
  // one with 1 last, yet "Second" wins, so being last in the vector is not what makes a definition
  // the later one.
  loader->ItemFilterDefinitions = {{WarContentLoader::PERSONAL_OUTGOING_MARCHES, 5, "Second"},
                                   {WarContentLoader::PERSONAL_OUTGOING_MARCHES, 1, "First"}};
  Start();
  EXPECT_EQ(loader->ItemFilterDefinitionsByCategory().at(WarContentLoader::PERSONAL_OUTGOING_MARCHES).FilterTag, "Second");
  EXPECT_EQ(Ids(WarContentLoader::PERSONAL_OUTGOING_MARCHES), (std::vector<int64_t>{10}));
  loader->FilterWarListAndSetContext("First");
  // The march belongs to the tag "Second", so filtering by the losing tag finds nothing, although
  // that tag was once defined for the category.
  EXPECT_EQ(Ids(WarContentLoader::PERSONAL_OUTGOING_MARCHES), (std::vector<int64_t>{})) << "the earlier tag's items are not published";
  EXPECT_EQ(Ids(WarContentLoader::ALLIANCE_MARCHES), (std::vector<int64_t>{-99})) << "no definition: never published";
}

TEST_F(WarContentLoaderTest, AReinforcementsTargetIsScannedAndALateOlderAnswerDoesNotOverwrite) {
  // The last argument makes player 7 the target. A reinforcement's entry needs details of its
  // target, so this march starts a scan, unlike the gathering marches elsewhere.
  record->UpdatePersonalArmies({March(40, MarchIntent::Reinforcement, ME, {5, 5}, ArmyJourneyStatus::InProgress, 7)}, true, HOME);
  Start();
  ASSERT_EQ(scans->players, (std::vector<int64_t>{7}));
  EXPECT_EQ(Ids(WarContentLoader::PERSONAL_OUTGOING_MARCHES), (std::vector<int64_t>{})) << "waits for the target's scan";

  // A newer rebuild lists a gathering march at once; the first rebuild's answer then comes late.
  record->RemovePersonalArmies({40});
  record->UpdatePersonalArmies({March(41, MarchIntent::Gather, ME, {6, 6})}, true, HOME);
  // Starts the second rebuild while the first still waits in the scan queue.
  Publish();
  // Answers the oldest wait, which belongs to the first rebuild. If that result were accepted,
  // march 40 would replace 41 in the list below.
  scans->Answer({{"Name", "\"Bob\""}, {"AllianceTag", "\"BB\""}});
  loader->FilterWarListAndSetContext("all");
  EXPECT_EQ(Ids(WarContentLoader::PERSONAL_OUTGOING_MARCHES), (std::vector<int64_t>{41}));

  // A scan without "ID" gives the target id -1; a known id and alliance are read as numbers or texts.
  auto reinforcement = std::dynamic_pointer_cast<army::ReinforcementArmyData>(
      army::ArmyDataFactory::CreateData(March(42, MarchIntent::Reinforcement, ME, {5, 5}, ArmyJourneyStatus::InProgress, 7), true, HOME));
  ASSERT_NE(reinforcement, nullptr);
  bool done = false;
  // Called directly here, without a rebuild, to see what the scan writes into the army. The task
  // can only finish once Answer has run the queued callback, and done is true straight after that
  // without a frame in between.
  loader->CreateMarchContexts({reinforcement})->ThenRunInMainThread([&done] { done = true; });
  scans->Answer({{"Name", "\"Bob\""}});
  EXPECT_TRUE(done);
  EXPECT_EQ(reinforcement->Target()->Id, -1);
  EXPECT_EQ(reinforcement->Target()->Alliance->Id, -1);
  // The scan had no avatar entry either, so 1 is the fallback.
  EXPECT_EQ(reinforcement->Target()->Avatar, 1);
  // Runs again on the same army object, so the values from the first scan must be overwritten.
  loader->CreateMarchContexts({reinforcement});
  // "ID" is a quoted text and "AllianceId" a bare number; both must come out as integers.
  scans->Answer({{"ID", "\"77\""}, {"Name", "\"Bob\""}, {"AllianceId", "9"}, {"AllianceTag", "\"BB\""}});
  EXPECT_EQ(reinforcement->Target()->Id, 77);
  EXPECT_EQ(reinforcement->Target()->Alliance->Id, 9);
  EXPECT_EQ(reinforcement->Target()->Alliance->Tag, "BB");
  EXPECT_EQ(reinforcement->Target()->VipRank, 1);
}

// Calls the conversion directly on a scanned army, without Start, so no list or scan is involved.
TEST_F(WarContentLoaderTest, ArrivedReinforcementsComeFromAForcedBaseScanWithTheirUnlockedSkillsCounted) {
  data::ScanArmyData scanned;
  scanned.marchId = 88;
  scanned.OwnerId = FRIEND;
  scanned.OwnerName = "Friend";
  scanned.AllianceId = MY_ALLIANCE;
  scanned.AllianceTag = "MA";
  data::ScanAssignedMercenaryData mercenary;
  mercenary.Id = 4;
  mercenary.TroopType = 12;
  mercenary.TroopCount = 300;
  mercenary.Slot = 2;
  mercenary.MercenaryInfo.Level = 6;
  // Of the three skills set here, the one at level 0 counts as not unlocked, while those at levels
  // 2 and 3 do, which gives the 2 checked below.
  mercenary.MercenaryInfo.Skills[1] = {1, 0};
  mercenary.MercenaryInfo.Skills[2] = {2, 2};
  mercenary.MercenaryInfo.Skills[3] = {3, 3};
  mercenary.MercenaryInfo.Gear[0] = {55, 1, 1};
  scanned.Mercenaries = {mercenary};
  // The cell passed in becomes the army's destination, since the scanned data above sets none.
  const auto army = loader->ConvertScannedReinforcementToDetailedArmy(scanned, HOME);
  ASSERT_NE(army, nullptr);
  EXPECT_EQ(army->ArmyId(), 88);
  // An arrived army stays at the base, so it is given this status and not that of a march under
  // way.
  EXPECT_EQ(army->JourneyStatus(), ArmyJourneyStatus::Staying);
  EXPECT_EQ(army->Intent(), MarchIntent::Reinforcement);
  EXPECT_FALSE(army->IsOwnedByPlayer());
  EXPECT_EQ(army->ToLocation(), HOME);
  EXPECT_EQ(army->Owner()->Id, FRIEND);
  // No avatar was set in the scanned data, and the owner gets 0 here, whereas a target read
  // through a player scan falls back to 1.
  EXPECT_EQ(army->Owner()->Avatar, 0);
  EXPECT_EQ(army->Owner()->Alliance->Tag, "MA");
  const auto& mercenaries = army->DeprecatedMercenaryData();
  // ASSERTs guard the optional, the size and the pointer before the lines that read through them.
  ASSERT_TRUE(mercenaries.has_value());
  ASSERT_EQ(mercenaries->size(), 1U);
  EXPECT_EQ((*mercenaries)[0].SkillUnlockedCount, 2) << "skills at levels 0, 2 and 3";
  EXPECT_EQ((*mercenaries)[0].Level, 6);
  ASSERT_NE((*mercenaries)[0].MercenaryData, nullptr);
  EXPECT_EQ((*mercenaries)[0].MercenaryData->HeroId, 4);
}

// The map HUD's war control opens the war window, whose loader lists the marches and whose entries'
// go-to control reads the entry.
TEST_F(WarContentLoaderTest, TheHudsWarControlOpensTheWarWindowWhoseLoaderAndGoToControlWork) {
  testing::UseTexts({{"WAR_ICON_TEXT", "War"}});
  // Scenes must be registered before a window that uses them is opened. The transition gets a stub
  // scene, so its window can open without the real one.
  WarUI::RegisterScene();
  MapHud::RegisterScene();
  engine::SceneManager::RegisterScene(TransitionUIData::SCENE_NAME, [](engine::Scene) {
    engine::GameObject::CreateUI(TransitionUIData::SCENE_NAME)->AddComponent<StubWindow>();
  });
  record->UpdatePersonalArmies({March(10, MarchIntent::Gather, ME, {5, 5})}, true, HOME);
  // The map stack has to be in view before the HUD is put on it; Settle then lets the window
  // finish loading so that Top can find it.
  windows->ViewMap();
  windows->MapStack()->OpenWindow(std::make_shared<map::MapHUDData>());
  Settle();
  MapHud* hud = Top<MapHud>("HUD");
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*hud->gameObject(), MapHud::WAR_BUTTON_NAME));
  Settle();
  WarUI* window = Top<WarUI>(WarUIData::LAYER_NAME);
  ASSERT_NE(window, nullptr) << "the war control opens the war window";
  EXPECT_EQ(window->WindowData()->WindowStackLayer(), "HUD");
  // The rally details view sits in the window's own copy of the scene, hidden and showing nothing.
  ASSERT_NE(window->RallyPopup.Get(), nullptr);
  EXPECT_EQ(window->RallyPopup->gameObject()->transform()->parent(), window->transform());
  EXPECT_FALSE(window->RallyPopup->gameObject()->activeSelf());
  // Being uninitialized as well as hidden means that no rally has been handed to the view yet.
  EXPECT_FALSE(window->RallyPopup->IsInitialized());
  ASSERT_NE(window->ContentLoader.Get(), nullptr);
  // The window set its loader up by itself: this test never calls Start, which serves the
  // fixture's own loader.
  EXPECT_TRUE(window->ContentLoader->IsInitialized());
  library::ValueListPtr mine;
  ASSERT_TRUE(window->Context->SearchWithKey(WarContentLoader::PERSONAL_OUTGOING_MARCHES, mine, false));
  ASSERT_EQ(mine->size(), 1U);

  // The scene lists the entry with its go-to control.
  const std::vector<engine::GameObject*> shown = Entries(window, WarContentLoader::PERSONAL_OUTGOING_MARCHES);
  ASSERT_EQ(shown.size(), 1U);
  std::string location;
  // Read from the entry's own context and parsed below; the same cell is later expected as the
  // transition's map point.
  ASSERT_TRUE(shown[0]->GetComponent<UIModelContextBase>()->SearchWithKey("CurrentLocation", location, false));
  const auto cell = library::Point2D::TryParseFromString(location);
  ASSERT_TRUE(cell.has_value());
  // The entry names the march's owner and where it is going.
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*shown[0]->transform(), WarUI::OWNER), "Owner1");
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*shown[0]->transform(), WarUI::DESTINATION), library::Point2D(5, 5).ToString());

  // The filter controls: the alliance's lists hold none of mine; all shows it again.
  ASSERT_TRUE(PressIn(window, WarUI::FILTER_ALLIANCE_CONTROL));
  Settle();
  // The lists belong to different tags, so the march is hidden by the filter and not removed;
  // pressing the other control brings it back without a new publication.
  EXPECT_TRUE(Entries(window, WarContentLoader::PERSONAL_OUTGOING_MARCHES).empty());
  ASSERT_TRUE(PressIn(window, WarUI::FILTER_ALL_CONTROL));
  Settle();
  ASSERT_EQ(Entries(window, WarContentLoader::PERSONAL_OUTGOING_MARCHES).size(), 1U);

  // An entry whose location is no cell does nothing and leaves the window open.
  auto oddEntry = std::make_shared<library::ValueDictionary>();
  // This entry is written straight into the window's context, past the loader. It keeps a valid
  // id, so the unreadable location alone must stop the go-to.
  oddEntry->insert_or_assign("ID", library::Value(int64_t{10}));
  oddEntry->insert_or_assign("CurrentLocation", library::Value(std::string("nowhere")));
  auto odd = std::make_shared<library::ValueList>();
  odd->push_back(library::Value(oddEntry));
  window->Context->SetValue(WarContentLoader::PERSONAL_OUTGOING_MARCHES, library::Value(odd));
  Settle();
  ASSERT_EQ(Entries(window, WarContentLoader::PERSONAL_OUTGOING_MARCHES).size(), 1U);
  ASSERT_TRUE(PressIn(Entries(window, WarContentLoader::PERSONAL_OUTGOING_MARCHES)[0], WarUI::GO_TO_CONTROL));
  Settle();
  // The press is ignored as a whole: the window is still on top and no transition was opened.
  EXPECT_NE(Top<WarUI>(WarUIData::LAYER_NAME), nullptr);
  EXPECT_EQ(Transition(), nullptr);

  // Off the map, a march's go-to control opens the transition to the map with the march as its target.
  ASSERT_TRUE(PressIn(window, WarUI::FILTER_ALL_CONTROL));
  // Applying the filter publishes the loader's own list again, which replaces the odd entry with
  // the real march.
  Settle();
  // Taken before the press, because the go-to closes the window and the pointer to it must not be
  // used afterwards. The reference can still be tested once the loader is gone.
  const engine::Ref<WarContentLoader> windowLoader = window->ContentLoader;
  ASSERT_TRUE(PressIn(Entries(window, WarContentLoader::PERSONAL_OUTGOING_MARCHES)[0], WarUI::GO_TO_CONTROL));
  Settle();
  const auto transition = Transition();
  ASSERT_NE(transition, nullptr);
  // The target is the march itself, named by its id 10, so the map can follow it; the cell goes
  // along as the point to show.
  EXPECT_EQ(transition->AfterTransitionTarget(), TransitionTarget::MarchingArmy);
  EXPECT_EQ(transition->TargetID(), 10);
  EXPECT_EQ(transition->MapPoint(), *cell);

  // The go-to closes the windows down to the HUD: the window's loader ends its subscriptions.
  EXPECT_TRUE(!windowLoader || !windowLoader->IsInitialized());
}

// With no army there is nothing to wait for, so the task must be complete already: no scan is
// answered and no frame is run before the check.
TEST_F(WarContentLoaderTest, AnEmptyArmyListCompletesAtOnce) {
  Start();
  bool done = false;
  loader->RetrieveRallyArmiesData({})->ThenRunInMainThread([&done] { done = true; });
  EXPECT_TRUE(done);
}

// Three rallies on the map: one a friend leads against the local player, one a stranger leads
// against the local player, one a friend leads against a stranger. Without a rally service the
// local player is in none of them.
TEST_F(WarContentLoaderTest, RalliesSortIntoTheirListsOnceTheirPlayersHaveLoaded) {
  constexpr int64_t STRANGER = 555;
  library::testing::FakeTime time;
  auto rallies = std::make_shared<rally::RallySharedDataInternal>();
  // Builds a pending rally from its leader and target and adds it to the record. The last argument
  // is the absent rally service, so membership cannot be looked up.
  auto add = [&](int64_t pId, int64_t pLeader, int64_t pTarget) {
    network::servermessages::ServerRallyData data;
    data.RallyId = pId;
    data.LeaderId = pLeader;
    data.State = network::servermessages::RallyState::Pending;
    data.Destination = std::make_shared<network::servermessages::MarchCoord>(pTarget, 0, 4, 4);
    rallies->AddRally(std::make_shared<rally::RallyData>(data, time, nullptr));
  };
  // 71 involves the player and an ally, 72 the player and a stranger, 73 an ally and a stranger.
  // Each of the three should therefore land in a different set of lists.
  add(71, FRIEND, ME);
  add(72, STRANGER, ME);
  add(73, FRIEND, STRANGER);
  h.dataCenter->CreateDataContainer<RallySharedData>(RallySharedData::KEY, rallies);
  Start();
  // Loading may go through several steps, where an answer leads to new scans after some frames.
  // Each round empties the queue and lets the follow-up work run; the fixed number of rounds keeps
  // a loader that never finishes from hanging the test.
  for (int round = 0; round < 20; ++round) {
    while (!scans->waiting.empty()) scans->Answer({});
    Settle(2);
  }
  // Rally 71 appears in two lists: it is aimed at the player and led by an ally. 72 is only
  // incoming, and 73 only the alliance's.
  EXPECT_EQ(Ids(WarContentLoader::PERSONAL_INCOMING_RALLIES), (std::vector<int64_t>{71, 72}));
  EXPECT_EQ(Ids(WarContentLoader::ALLIANCE_OUTGOING_RALLIES), (std::vector<int64_t>{71, 73}));
  // The player leads none of the rallies and is a member of none, so this list is published empty.
  EXPECT_EQ(Ids(WarContentLoader::PERSONAL_OUTGOING_RALLIES), (std::vector<int64_t>{}));
  EXPECT_EQ(Ids(WarContentLoader::ALLIANCE_INCOMING_RALLIES), (std::vector<int64_t>{})) << "the stranger is no ally";
  library::ValueListPtr list;
  // One combined ASSERT, so that the list is known to be there and to have an entry before front()
  // is called.
  ASSERT_TRUE(context->SearchWithKey(WarContentLoader::ALLIANCE_OUTGOING_RALLIES, list, false) && list && !list->empty());
  EXPECT_EQ(list->front().AsDictionary()->at("MembershipState"), library::Value("IsNotMember"));
}

}  // namespace
}  // namespace vyk::quillon::gametest
