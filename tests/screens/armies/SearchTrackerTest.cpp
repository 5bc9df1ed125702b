// The search tracker's lists on a panel of its own: the order of the camps and of the other
// players' bases, and the lists without a content maximum level. (Its controls are pressed on the
// map HUD's search panel, tests/screens/map/MapHudTest.cpp.)

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <string>

#include "binding/context/SceneModelContext.h"
#include "data/core/GameVariablesGameData.h"
#include "log/Debug.h"
#include "map/model/IMapEntity.h"
#include "map/model/MapSharedData.h"
#include "tests/app/NullGameData.h"
#include "tests/support/LocalUserRecord.h"
#include "map/model/MapNotifications.h"
#include "platform/engine/InputField.h"
#include "screens/armies/SearchTracker.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

// A map entity at a cell, of one cell.
class Placed : public virtual map::IMapEntity {
 public:
  // The type goes into the entity's id, and that is where HandMap looks when it is asked for one
  // kind of entity.
  Placed(int64_t pId, map::MapEntityType pType, library::Point2D pCell) : id(pId, pType), cell(pCell) {}
  map::MapEntityId Id() const override { return id; }
  int32_t RealmId() const override { return 1; }
  library::Point2D Location() const override { return cell; }
  // The centre of the single cell: an entity at 2, 2 has its focus at 2.5, 2.5. Location stays the
  // whole-number cell.
  engine::Vector2 Focus() const override { return {static_cast<float>(cell.x) + 0.5F, static_cast<float>(cell.y) + 0.5F}; }
  library::Point2D Size() const override { return {1, 1}; }
  // Plain equality is enough as long as Size is 1 by 1; a larger size would need a range check
  // here.
  bool Contains(library::Point2D pCell) const override { return pCell == cell; }
  bool IsMovingEntity() const override { return false; }
  engine::GameObject* SceneObject() const override { return nullptr; }
  map::MapEntityId id;
  library::Point2D cell;
};

// A raider camp whose level is the one thing a test varies besides id and cell. Placed takes
// IMapEntity as a virtual base, so a class that also reaches that interface through another
// virtual path still has a single copy of it, answered by Placed's overrides.
class HandCamp final : public Placed, public map::IMapNeutralArmyCampEntity {
 public:
  HandCamp(int64_t pId, library::Point2D pCell, int32_t pLevel) : Placed(pId, map::MapEntityType::NeutralArmyCamp, pCell), level(pLevel) {}
  // The army id repeats the entity id, so one number identifies a camp in both roles.
  int64_t ArmyId() const override { return id.Id; }
  int32_t ArmyTypeId() const override { return 4; }
  int32_t NpcLevel() const override { return level; }
  float Health() const override { return 100.0F; }
  int32_t level;
};

// An alliance reduced to its id. Name and tag are absent and banner and colour are 0, so a test
// that passes with it cannot be leaning on the display data.
class HandAlliance final : public map::IAllianceDisplayData {
 public:
  explicit HandAlliance(int64_t pId) : id(pId) {}
  int64_t Id() const override { return id; }
  std::optional<std::string> Name() const override { return std::nullopt; }
  std::optional<std::string> Tag() const override { return std::nullopt; }
  int32_t BannerId() const override { return 0; }
  int32_t ColorId() const override { return 0; }
  int64_t id;
};

// A player's base, for which the player id doubles as the entity id. A base made with id 1 is
// therefore the local player's own in the tests that register a user record with id 1.
class HandBase final : public Placed, public map::IMapBaseEntity {
 public:
  HandBase(int64_t pPlayer, library::Point2D pCell) : Placed(pPlayer, map::MapEntityType::PlayerBase, pCell), player(pPlayer) {}
  // Delegates to the constructor without an alliance and then fills the pointer in. A base with no
  // alliance holds null, which is a different case from a base whose alliance has id 0 or -1; the
  // alliance test uses all of these.
  HandBase(int64_t pPlayer, library::Point2D pCell, int64_t pAlliance)
      : HandBase(pPlayer, pCell) {
    alliance = std::make_shared<HandAlliance>(pAlliance);
  }
  int64_t PlayerId() const override { return player; }
  const std::string& PlayerName() const override { return name; }
  int32_t BaseLevel() const override { return 3; }
  map::AllianceDisplayPtr AllianceDisplayData() const override { return alliance; }
  int64_t player;
  std::string name = "someone";
  map::AllianceDisplayPtr alliance;
};

// A map that hands out a plain vector in insertion order. Nothing is sorted or dropped here, so
// any order or missing duplicate seen in the published lists comes from the tracker.
class HandMap final : public map::MapSharedData {
 public:
  // Appends and does not clear, so entries already in the caller's vector stay.
  void GetEntities(std::vector<map::MapEntityPtr>& pOutput) const override {
    pOutput.insert(pOutput.end(), entities.begin(), entities.end());
  }
  // Compares the type in the id, not the C++ class, and keeps the insertion order among the
  // matches.
  void GetEntities(std::vector<map::MapEntityPtr>& pOutput, map::MapEntityType pType) const override {
    for (const auto& entity : entities) {
      if (entity->Id().Type == pType) pOutput.push_back(entity);
    }
  }
  std::vector<map::MapEntityPtr> entities;
};

// Game data that answers only for the game variables; the rest comes from NullGameData.
// GameVariables returns null until a test assigns the field, so a test sets variables before it
// asks the tracker to rebuild.
class LimitsGameData final : public testing::NullGameData {
 public:
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variables; }
  std::shared_ptr<const GameVariablesGameData> variables;
};

// Builds a tracker by hand on a bare panel and waits until it is initialized. Each test then
// supplies game data, a user record and a map, calls PopulateSearchLists and reads the rows back
// from the panel's model context.
class SearchTrackerTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    panel = engine::GameObject::CreateUI("SearchTracker");
    // The panel is inactive while its components are added and their fields filled. It is
    // activated only after the context, the inputs, the gestures and the bookmark manager are in
    // place, so the tracker does not start up half wired.
    panel->SetActive(false);
    auto* context = panel->AddComponent<SceneModelContext>();
    tracker = panel->AddComponent<SearchTracker>();
    tracker->modelContextBase = context;
    xInput = engine::GameObject::CreateUI("X");
    yInput = engine::GameObject::CreateUI("Y");
    tracker->XLocationInput = xInput->AddComponent<engine::InputField>();
    tracker->YLocationInput = yInput->AddComponent<engine::InputField>();
    tracker->gestures = mapGestures;
    // Stored before the manager is constructed, so that the read finds this record whenever it
    // happens. It is well formed but has no filters and no bookmarks.
    h.blobs->texts[BookmarkManager::BlobKey] = R"({"_data":{"searchFilters":{},"bookmarks":[]}})";
    bookmarks = std::make_shared<BookmarkManager>(nullptr, h.dataCenter, h.blobs, h.bus, h.mainLoop);
    tracker->bookmarkManager = bookmarks;
    panel->SetActive(true);
    // The record is read off the main thread: a bounded wait for it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Each turn runs one frame, so that results can arrive on the main thread, and sleeps a
    // millisecond to give the reading thread time. The loop ends as soon as the tracker is
    // initialized, or after ten seconds.
    while (!tracker->IsInitialized() && std::chrono::steady_clock::now() < until) {
      h.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Added after the wait, so the counters start from an initialized tracker and hold nothing
    // sent during start-up.
    h.bus->AddListener(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL, moved);
    h.bus->AddListener(TrackerNotifications::ON_SEARCHTRACKER_OPENED, opened);
  }
  // Undoes SetUp while the base fixture's bus is still there: listeners first, then the objects,
  // then the bookmark manager, which the tracker held until the panel was destroyed. The base
  // TearDown comes last because the steps above use what it owns.
  void TearDown() override {
    h.bus->RemoveListener(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL, moved);
    h.bus->RemoveListener(TrackerNotifications::ON_SEARCHTRACKER_OPENED, opened);
    engine::DestroyImmediate(xInput);
    engine::DestroyImmediate(yInput);
    engine::DestroyImmediate(panel);
    bookmarks->Dispose();
    GameWindowFixture::TearDown();
  }
  struct Seen {
    void Moved(library::Point2D pCell) { cells.push_back(pCell); }
    void Opened() { ++opens; }
    std::vector<library::Point2D> cells;
    int opens = 0;
  };
  // Must be declared before the two delegates: members are initialized in declaration order, and
  // both delegates are built from this pointer. The delegates are kept as members so that TearDown
  // removes the same ones that SetUp added.
  std::shared_ptr<Seen> seen = std::make_shared<Seen>();
  library::NotifyDelegate<library::Point2D> moved = library::NotifyDelegate<library::Point2D>::From(seen, &Seen::Moved);
  library::NotifyDelegate<> opened = library::NotifyDelegate<>::From(seen, &Seen::Opened);
  engine::GameObject* panel = nullptr;
  std::shared_ptr<BookmarkManager> bookmarks;
  engine::GameObject* xInput = nullptr;
  engine::GameObject* yInput = nullptr;
  SearchTracker* tracker = nullptr;
};

}  // namespace
}  // namespace vyk::quillon::gametest

namespace vyk::quillon::gametest {
namespace {

// Reads one key from every row of a published list, in row order, so that a whole column can be
// compared at once. A list that is missing or null gives an empty result. A row without the key
// makes at() throw, which fails the test instead of skipping the row.
std::vector<std::string> Column(UIModelContextBase* pContext, const std::string& pList, const std::string& pKey) {
  std::vector<std::string> out;
  library::ValueListPtr rows;
  if (!pContext->SearchWithKey(pList, rows, false) || !rows) return out;
  for (const auto& row : *rows) {
    const auto& cells = *row.AsDictionary();
    const library::Value& cell = cells.at(pKey);
    // The attack flag is turned into yes or no; other cells use their own text, so a level of 3 is
    // compared as "3".
    out.push_back(pKey == "playerCanAttack" ? (cell.ToBoolean() ? "yes" : "no") : cell.ToString());
  }
  return out;
}

// Raider camps around a base at 0, 0 with a limit of level 3: the attackable ones first, the
// highest level first, then the nearest; a second camp on a listed cell gives no row. Other
// players' bases: nearest first, without the player's own and repeated cells.
TEST_F(SearchTrackerTest, CampsListAttackableThenHighestThenNearestAndBasesNearestFirst) {
  auto limits = std::make_shared<LimitsGameData>();
  data::GameVariablesDataStorage storage;
  // The limit is 3 with an empty boost list. Camps of level 3, 3 and 1 are then attackable, those
  // of level 5 and 4 are not.
  storage.PlayerVariableByName.insert_or_assign(
      "RaiderCampLevelLimit",
      data::PlayerVariable("RaiderCampLevelLimit", 1, std::make_shared<data::BoostableLong>(3, std::vector<int32_t>{}, "")));
  // 30 lies above every camp level used here.
  storage.Variables.insert_or_assign("contentMaximumLevel", "30");
  limits->variables = std::make_shared<GameVariablesGameData>(std::move(storage));
  tracker->gameData = limits;
  // Player 1 is the local player, which makes the base with id 1 below the own base.
  h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(1));
  auto world = std::make_shared<HandMap>();
  // The entries are deliberately out of order. Camp 5 shares cell 2, 2 with camp 3, and bases 21
  // and 22 share 5, 5. The own base at 1, 2 would be the nearest of the bases if it were listed.
  world->entities = {
      std::make_shared<HandCamp>(1, library::Point2D{1, 1}, 5),   std::make_shared<HandCamp>(2, library::Point2D{10, 10}, 3),
      std::make_shared<HandCamp>(3, library::Point2D{2, 2}, 3),   std::make_shared<HandCamp>(4, library::Point2D{1, 0}, 1),
      std::make_shared<HandCamp>(5, library::Point2D{2, 2}, 2),   std::make_shared<HandCamp>(6, library::Point2D{0, 1}, 4),
      std::make_shared<HandBase>(20, library::Point2D{30, 0}),    std::make_shared<HandBase>(1, library::Point2D{1, 2}),
      std::make_shared<HandBase>(21, library::Point2D{5, 5}),     std::make_shared<HandBase>(22, library::Point2D{5, 5}),
      std::make_shared<HandBase>(23, library::Point2D{0, 7}),  // 49 from home, 5,5 is 50
  };
  h.dataCenter->CreateDataContainer<map::MapSharedData>(map::MapSharedData::KEY, world);
  tracker->PopulateSearchLists();
  UIModelContextBase* context = tracker->modelContextBase.Get();
  // Six camps give five rows: the level 2 camp on the repeated cell is missing. Level 5 comes
  // after level 1 because being attackable counts before level.
  EXPECT_EQ(Column(context, "raiderList", "level"), (std::vector<std::string>{"3", "3", "1", "5", "4"}));
  EXPECT_EQ(Column(context, "raiderList", "playerCanAttack"), (std::vector<std::string>{"yes", "yes", "yes", "no", "no"}));
  // Squared distances from 0, 0 decide between the equal levels: 2, 2 gives 8 and 10, 10 gives
  // 200. The farther camp stands earlier in the map's vector, so insertion order alone would give
  // the wrong row.
  EXPECT_EQ(Column(context, "raiderList", "locationString").front(), (library::Point2D{2, 2}.ToString())) << "the nearer of two level 3 camps";
  // The squared distances are 49 for base 23, 50 for base 21 and 900 for base 20. The near tie
  // shows that the true distance is used: by the longer axis alone, 5, 5 would come before 0, 7.
  EXPECT_EQ(Column(context, "playerList", "playerId"), (std::vector<std::string>{"23", "21", "20"}))
      << "the own base and the second base on 5, 5 are left out";
}

}  // namespace
}  // namespace vyk::quillon::gametest

namespace vyk::quillon::gametest {
namespace {

// Other players' bases are listed unless they belong to the player's own alliance: a base with
// no alliance, or with alliance id 0 or below, is listed whatever the player's alliance.
TEST_F(SearchTrackerTest, BasesOfThePlayersAllianceAreLeftOutAndBasesWithoutOneAreListed) {
  auto limits = std::make_shared<LimitsGameData>();
  data::GameVariablesDataStorage storage;
  storage.Variables.insert_or_assign("contentMaximumLevel", "30");
  limits->variables = std::make_shared<GameVariablesGameData>(std::move(storage));
  tracker->gameData = limits;
  h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(1));
  auto world = std::make_shared<HandMap>();
  // The bases stand at rising distances along one axis, so nearest first is also the order of the
  // ids and the expected lists can be read straight from this table.
  world->entities = {
      std::make_shared<HandBase>(1, library::Point2D{1, 0}, 9),    // the player's own
      std::make_shared<HandBase>(30, library::Point2D{2, 0}, 9),   // an alliance member
      std::make_shared<HandBase>(31, library::Point2D{3, 0}, 5),   // another alliance
      std::make_shared<HandBase>(32, library::Point2D{4, 0}),      // no alliance
      std::make_shared<HandBase>(33, library::Point2D{5, 0}, 0),   // alliance id 0
      std::make_shared<HandBase>(34, library::Point2D{6, 0}, -1),  // alliance id -1
  };
  h.dataCenter->CreateDataContainer<map::MapSharedData>(map::MapSharedData::KEY, world);

  struct Case {
    bool inAlliance;
    std::vector<std::string> listed;
  } cases[] = {
      {true, {"31", "32", "33", "34"}},
      {false, {"30", "31", "32", "33", "34"}},
  };
  // Both cases run on the same tracker and map. Each one publishes a fresh alliance record under
  // the same key and rebuilds, so base 30 can only come back in the second case if membership is
  // read anew at each rebuild.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inAlliance ? "in alliance 9" : "in no alliance");
    auto alliance = std::make_shared<AllianceSharedDataInternal>();
    if (c.inAlliance) {
      // The id 9 matches bases 1 and 30. Without this call the record exists but holds no alliance
      // info, which is how the second case expresses a player in no alliance.
      alliance->ReceiveMyAllianceInfo(std::make_shared<AllianceInfo>(9, "TAG", "Alliance", "", 1, "me", 1, 0, 0, 0,
                                                                     RecruitType::Public, 0, 1, 0, 2, 50, 0, 0, nullptr));
    }
    h.dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, alliance);
    tracker->PopulateSearchLists();
    // Base 1 is absent in both cases. In the second one the player has no alliance to match, so it
    // is left out for belonging to the player.
    EXPECT_EQ(Column(tracker->modelContextBase.Get(), "playerList", "playerId"), c.listed);
  }
}

}  // namespace
}  // namespace vyk::quillon::gametest

namespace vyk::quillon::gametest {
namespace {

// Game variables without "contentMaximumLevel": the rebuild still lists the camps and says once
// what is missing, however often it runs.
TEST_F(SearchTrackerTest, WithoutAContentMaximumLevelTheListsAreStillBuiltAndTheGapLoggedOnce) {
  auto limits = std::make_shared<LimitsGameData>();
  data::GameVariablesDataStorage storage;
  storage.PlayerVariableByName.insert_or_assign(
      "RaiderCampLevelLimit",
      data::PlayerVariable("RaiderCampLevelLimit", 1, std::make_shared<data::BoostableLong>(3, std::vector<int32_t>{}, "")));
  limits->variables = std::make_shared<GameVariablesGameData>(std::move(storage));
  tracker->gameData = limits;
  h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(1));
  auto world = std::make_shared<HandMap>();
  // With the limit of 3, the level 2 camp is attackable and the level 5 camp is not. The expected
  // order is therefore the reverse of the order here, which shows that sorting still happens.
  world->entities = {std::make_shared<HandCamp>(1, library::Point2D{1, 1}, 5), std::make_shared<HandCamp>(2, library::Point2D{3, 3}, 2)};
  h.dataCenter->CreateDataContainer<map::MapSharedData>(map::MapSharedData::KEY, world);
  std::vector<std::string> errors;
  // Collects only the error texts. The lambda refers to the local vector, so the sink must not
  // stay installed beyond this test.
  auto oldSink = Debug::SetSink([&](LogLevel pLevel, std::string_view, std::string_view pText) {
    if (pLevel == LogLevel::Error) errors.emplace_back(pText);
  });
  tracker->PopulateSearchLists();
  // The second rebuild is what tests the once: a message logged on each rebuild would leave two
  // errors.
  tracker->PopulateSearchLists();
  // The former sink is restored before the checks, because a failing ASSERT returns from the test
  // at once and would leave the capturing sink installed.
  Debug::SetSink(oldSink);
  EXPECT_EQ(Column(tracker->modelContextBase.Get(), "raiderList", "level"), (std::vector<std::string>{"2", "5"}));
  // An ASSERT, since the next line reads the first element.
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_NE(errors[0].find("contentMaximumLevel"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace vyk::quillon::gametest
