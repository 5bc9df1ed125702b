// The battlefield's environment: the weighted and seeded choice of an environment, the tile order
// tree and its rolls, and the road of tiles: joining main paths end to start, recycling past the
// middle of the chain, pooled tiles laid out again with new indices, and the data faults that
// fail a set-up naming them. Followers not placed on a tile start on the road's first tile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "assets/loaders/BattleAssetManager.h"
#include "combat/battlefield/BasicPath.h"
#include "combat/battlefield/BattlefieldEnvironmentController.h"
#include "combat/battlefield/BattlefieldEnvironmentSettings.h"
#include "combat/battlefield/BattlefieldEnvironmentTile.h"
#include "combat/battlefield/BattlefieldPathFollower.h"
#include "combat/battlefield/BattlefieldTileTemplate.h"
#include "combat/battlefield/TileOrder.h"
#include "combat/replay/BattleReplaySettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "tests/support/ScriptedFloatRandom.h"

namespace vyk::quillon::testing {
namespace {

using engine::Vector3;

// Rolls the tree once into an empty list. The result of Roll itself is dropped, so a test that
// cares about failure has to call Roll directly.
std::vector<std::string> RollOnce(TileOrder& pTree, library::IRandom& pRandom) {
  std::vector<std::string> out;
  pTree.Roll(pRandom, out);
  return out;
}

// Each case pairs a tree with the random numbers it is fed and the tiles it must give. An empty
// list of draws marks a case whose result needs no chance.
TEST(TileOrders, RollsFollowTheRunAndSelectionRules) {
  struct Case {
    const char* name;
    const char* json;
    std::vector<float> draws;
    std::vector<std::string> expected;
  };
  // The cases also pin the defaults and spellings: without settings all nodes run in sequence, a
  // missing weight counts as 1, and the run type may be written as the number 1 or as OneNode.
  const Case cases[] = {
      {"all in sequence", R"({"nodes": [{"tilePath": "A"}, {"tilePath": "B"}, {"tilePath": "C"}]})", {}, {"A", "B", "C"}},
      // Shuffle: i = 2 draws j = 0 (swap C and A), i = 1 draws j = 1.
      {"all at random", R"({"selectionType": "Random", "nodes": [{"tilePath": "A"}, {"tilePath": "B"}, {"tilePath": "C"}]})",
       {0.5f, 1.5f}, {"C", "B", "A"}},
      {"one in sequence", R"({"runType": 1, "nodes": [{"tilePath": "A"}, {"tilePath": "B"}]})", {}, {"A"}},
      // From the last node: r = 2.5 - 1 (C) = 1.5, - 1 (B) = 0.5, - 2 (A) <= 0.
      {"one at random walks from the last",
       R"({"runType": "OneNode", "selectionType": "Random",
           "nodes": [{"tilePath": "A", "weight": 2}, {"tilePath": "B"}, {"tilePath": "C"}]})",
       {2.5f}, {"A"}},
      {"a single child rolls whatever the node says",
       R"({"runType": "OneNode", "selectionType": "Random", "nodes": [{"tilePath": "Only"}]})", {}, {"Only"}},
      {"member names ignore case", R"({"NODES": [{"TilePath": "A"}], "InvokeLimit": 2})", {}, {"A"}},
  };
  for (const Case& c : cases) {
    // The tree is parsed anew for each case, because use limits are counted in the tree and last
    // from one roll to the next.
    auto tree = TileOrder::FromJson(c.json);
    ScriptedFloatRandom random(c.draws);
    EXPECT_EQ(RollOnce(*tree, random), c.expected) << c.name;
  }
}

TEST(TileOrders, LimitsCountOverEveryRollAndALimitedDrawIsDrawnAgain) {
  auto tree = TileOrder::FromJson(R"({"nodes": [{"tilePath": "Start", "invokeLimit": 1, "tags": ["start"]},
                                                 {"tilePath": "Road"}]})");
  ScriptedFloatRandom none({});
  EXPECT_EQ(RollOnce(*tree, none), (std::vector<std::string>{"Start", "Road"}));
  // Start was used up by the roll before, so a tree that is rolled repeatedly opens the road once
  // and then gives Road alone.
  EXPECT_EQ(RollOnce(*tree, none), (std::vector<std::string>{"Road"})) << "the start tile once per tree";

  auto pick = TileOrder::FromJson(R"({"runType": "OneNode", "selectionType": "Random",
      "nodes": [{"tilePath": "A"}, {"tilePath": "B", "invokeLimit": 0}, {"tilePath": "C"}]})");
  // First draw 1.5 of [0, 3): from the last, C takes 1 -> 0.5, B takes 1 -> <= 0: B, at its limit.
  // Drawn again among A and C with 0.5 of [0, 2): C.
  ScriptedFloatRandom random({1.5f, 0.5f});
  // In the second draw C, the last candidate, takes its weight of 1 from 0.5, which falls below
  // zero, so C is chosen. B weighs in the first draw even though its limit is 0.
  EXPECT_EQ(RollOnce(*pick, random), (std::vector<std::string>{"C"}));
  ASSERT_EQ(random.ranges.size(), 2u);
  // The upper bound is the sum of the weights still in play: 1 for A and 1 for C.
  EXPECT_EQ(random.ranges[1].second, 2.0f) << "the second draw is over the two candidates left";

  auto empty = TileOrder::FromJson(R"({"runType": "OneNode", "selectionType": "Random",
      "nodes": [{"invokeLimit": 0, "tilePath": "A"}, {"invokeLimit": 0, "tilePath": "B"}]})");
  // The first draw of 0.5 lands on B, the last node, which is at its limit. A is then the one
  // candidate left and is at its limit too, so the roll gives up.
  ScriptedFloatRandom zeros({0.5f, 0.5f});
  std::vector<std::string> out;
  EXPECT_FALSE(empty->Roll(zeros, out)) << "no candidate left: false, nothing laid out";
  EXPECT_TRUE(out.empty());
}

TEST(TileOrders, MalformedTextIsAClearError) {
  // Builds balanced text with 41 lists inside one another, the innermost empty. It is not refused
  // for a missing bracket; the loader has to throw instead of building so deep a tree.
  std::string deep = "{\"nodes\": [";
  for (int i = 0; i < 40; ++i) deep += "{\"nodes\": [";
  for (int i = 0; i < 40; ++i) deep += "]}";
  deep += "]}";
  // The others are a list at the top, an unknown run type, nodes that are no list, a weight that
  // is no number, and text that is not JSON. Each must surface as TileOrderError and not as some
  // other exception.
  for (const std::string& text : {std::string("[1]"), std::string("{\"runType\": \"Sometimes\"}"),
                                  std::string("{\"nodes\": 3}"), std::string("{\"weight\": \"heavy\"}"),
                                  std::string("not json"), deep}) {
    EXPECT_THROW(TileOrder::FromJson(text), TileOrderError) << text;
  }
}

TEST(EnvironmentChoice, TheMapTileSeedsTheChoiceAndAnEmptyListIsAnError) {
  using Data = BattleReplaySettings::EnvironmentData;
  // The weights add up to 4, so over many map tiles C should get half of the choices and A and B a
  // quarter each.
  const std::vector<Data> list = {{"Env/A", 1}, {"Env/B", 1}, {"Env/C", 2}};
  EXPECT_EQ(BattleReplaySettings::GenerateEnvironmentName(list, std::nullopt, "Environments"), "Env/A")
      << "no map tile: the first";
  std::map<std::string, int> counts;
  for (int32_t x = 0; x < 40; ++x) {
    for (int32_t y = 0; y < 40; ++y) {
      const CombatReport::Point tile{x, y};
      const std::string chosen = BattleReplaySettings::GenerateEnvironmentName(list, tile, "Environments");
      // Asking twice for the same map tile must give the same answer, so a battle fought in one
      // place keeps its scenery.
      EXPECT_EQ(chosen, BattleReplaySettings::GenerateEnvironmentName(list, tile, "Environments")) << "the same place";
      ++counts[chosen];
    }
  }
  // The map tiles are 40 by 40, or 1600. A tolerance of 0.06 is 96 tiles, so C may be chosen
  // between 704 and 896 times and A between 304 and 496.
  EXPECT_NEAR(counts["Env/C"] / 1600.0, 0.5, 0.06) << "weighted 2 of 4";
  EXPECT_NEAR(counts["Env/A"] / 1600.0, 0.25, 0.06);
  // The last argument names the list in the error, so the message tells which setting is empty.
  try {
    BattleReplaySettings::GenerateEnvironmentName({}, CombatReport::Point{1, 2}, "RallyEnvironments");
    // This line is reached only if the call above did not throw.
    ADD_FAILURE() << "an empty list has no environment";
  } catch (const BattleReplaySettingsError& error) {
    EXPECT_NE(std::string(error.what()).find("RallyEnvironments"), std::string::npos) << error.what();
  }
}

// A resources folder of its own with environments and tiles.
class Road : public ::testing::Test {
 protected:
  // Writes the tiles and their order, then creates a controller without setting it up. Tests
  // choose the prespawn count and run the set-up themselves.
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("vyk-road-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Tiles");
    // A straight tile: main path 0 -> 10 along z; a bend: main path ends 5 to the right.
    Write("Tiles/Straight", R"({"paths": [{"tags": ["Main"], "waypoints": [[0,0,0],[0,0,10]]},
                                          {"tags": ["Lane"], "waypoints": [[3,0,0],[3,0,10]]}],
                                "positioners": [{"team": 1, "position": [0,0,2], "preferredPath": "Lane"}]})");
    // The path ends at x = 5 while it starts at x = 0, so tiles that were merely stacked along z
    // would not meet.
    Write("Tiles/Bend", R"({"paths": [{"tags": ["Main"], "waypoints": [[0,0,0],[5,0,10]]}]})");
    // The main path has no waypoints, so it has neither a start nor an end to join to another
    // tile.
    Write("Tiles/Broken", R"({"paths": [{"tags": ["Main"], "waypoints": []}]})");
    // Straight opens the road once and each later roll gives Bend, so four tiles are one Straight
    // and three Bends.
    Write("Order", R"({"nodes": [{"tilePath": "Tiles/Straight", "invokeLimit": 1, "tags": ["start"]}, {"tilePath": "Tiles/Bend"}]})");
    engine::Resources::SetFolder(folder.string());
    controllerObject = engine::GameObject::Create("Environment");
    controller = controllerObject->AddComponent<BattlefieldEnvironmentController>();
  }
  void TearDown() override {
    // The resource folder is a setting of the whole process, so it is cleared before the directory
    // behind it is deleted.
    engine::Resources::SetFolder("");
    std::filesystem::remove_all(folder);
  }
  void Write(const std::string& pName, const std::string& pText) {
    std::ofstream(folder / (pName + ".json")) << pText;
  }
  // Overwrites the one Env file with the given order and loads it. Loading already reads the
  // order, so an order that does not exist throws here, outside the catch in RunSetup.
  BattlefieldEnvironmentSettings Settings(const std::string& pOrder) {
    Write("Env", R"({"LocNameId": "env_name", "TileOrderSpawningData": ")" + pOrder + "\"}");
    return BattlefieldEnvironmentSettings::Load("Env");
  }
  // Runs the set-up to its end; the failure's text, empty on success.
  std::string RunSetup(BattlefieldEnvironmentSettings pSettings) {
    std::string failure;
    try {
      engine::Routine routine = controller->Setup(nullptr, std::move(pSettings));
      // Runs the set-up step by step. The limit of 100 steps stops the test from hanging on a
      // routine that does not end.
      for (int i = 0; i < 100 && !routine.IsDone(); ++i) routine.Step();
    } catch (const std::exception& error) {
      failure = error.what();
    }
    return failure;
  }

  engine::Engine engine;
  std::filesystem::path folder;
  engine::GameObject* controllerObject = nullptr;
  BattlefieldEnvironmentController* controller = nullptr;
};

TEST_F(Road, TilesJoinMainPathsEndToStartAndTheChainRecyclesPastItsMiddle) {
  controller->PrespawnCount = 4;
  ASSERT_EQ(RunSetup(Settings("Order")), "");
  // This is a reference to the controller's live list, so the sizes and indices read further down
  // follow each change to the road.
  const auto& chain = controller->GetTileInstances();
  ASSERT_EQ(chain.size(), 4u);
  EXPECT_EQ(chain[0]->gameObject()->name(), "Tiles/Straight");
  for (size_t i = 1; i < chain.size(); ++i) {
    EXPECT_EQ(chain[i]->gameObject()->name(), "Tiles/Bend");
    const Vector3 end = chain[i - 1]->GetMainPath()->GetEndWaypoint()->position();
    const Vector3 start = chain[i]->GetMainPath()->GetStartWaypoint()->position();
    // Both points are world positions, so this tests where the tiles really stand and not just the
    // data they were made from.
    EXPECT_LT(Vector3::Distance(end, start), 1e-3f) << "tile " << i << " starts where the one before ends";
    EXPECT_EQ(chain[i]->GetPrevious(), chain[i - 1]);
    EXPECT_EQ(chain[i - 1]->GetNext(), chain[i]);
    EXPECT_EQ(chain[i]->TileIndex(), static_cast<int>(i));
  }
  ASSERT_EQ(chain[0]->GetPositioners().size(), 1u);
  EXPECT_EQ(chain[0]->GetPositioners()[0].preferredPath, "Lane");

  std::vector<int> focused;
  controller->OnFocusTile += library::Delegate<void(BattlefieldEnvironmentTile*, int)>(
      [&](BattlefieldEnvironmentTile*, int pIndex) { focused.push_back(pIndex); });
  // Kept as a pointer because the chain soon drops this tile, and the test still has to look at it
  // afterwards.
  BattlefieldEnvironmentTile* oldest = chain[0];
  // Each arrival appends one tile. The oldest is recycled as well once the position of the reached
  // tile is at least half the length of the chain, measured before the append.
  controller->HandleMainPathFollowerAttachToTile(chain[1]);
  EXPECT_EQ(chain.size(), 5u) << "1 < half of 4: nothing recycled, one appended";
  controller->HandleMainPathFollowerAttachToTile(chain[2]);
  EXPECT_EQ(chain.size(), 6u) << "2 < half of 5: still growing";
  EXPECT_EQ(chain.front(), oldest);
  // Position 3 against a length of 6 meets the limit exactly. The front tile goes and a new one
  // comes, so the length holds at 6 while the road moves on.
  controller->HandleMainPathFollowerAttachToTile(chain[3]);
  EXPECT_EQ(chain.size(), 6u) << "3 reaches half of 6: one recycled, one appended";
  EXPECT_EQ(focused, (std::vector<int>{1, 2, 3}));
  EXPECT_NE(chain.front(), oldest);
  EXPECT_FALSE(oldest->gameObject()->activeSelf()) << "recycled tiles are switched off, not destroyed";
  EXPECT_EQ(chain.front()->GetPrevious(), nullptr);
  // Four tiles were laid out at the start and three were added, numbered 0 to 6. Recycling the
  // first does not free its number.
  EXPECT_EQ(chain.back()->TileIndex(), 6) << "indices only grow";

  controller->Purge();
  EXPECT_TRUE(controller->GetTileInstances().empty());
}

TEST_F(Road, APurgeHandsTheChainToTheBattlePoolsAndTheNextSetUpTakesItsTilesBack) {
  // With an asset manager set, tiles outlive a purge of the controller and can be used by its next
  // set-up.
  auto pools = std::make_shared<BattleAssetManager>();
  pools->InitializeSystem();
  controller->SetAssetManager(pools);
  controller->PrespawnCount = 4;
  ASSERT_EQ(RunSetup(Settings("Order")), "");
  // The start tile is made anew; of the three bends two come from the controller's precache.
  BattlefieldEnvironmentTile* start = controller->GetTileInstances().front();
  controller->Purge();
  EXPECT_TRUE(controller->GetTileInstances().empty());
  // The idle counts match the purged chain of one Straight and three Bends, so no tile was lost or
  // handed over twice.
  EXPECT_EQ(pools->IdleCount("Tiles/Straight"), 1);
  EXPECT_EQ(pools->IdleCount("Tiles/Bend"), 3);
  EXPECT_FALSE(start->gameObject()->IsDestroyed()) << "handed over, not destroyed";
  EXPECT_FALSE(start->gameObject()->activeSelf());

  // The second set-up runs on the same controller and reads the order again, so the start tile's
  // limit of one use begins anew.
  ASSERT_EQ(RunSetup(Settings("Order")), "");
  const auto& chain = controller->GetTileInstances();
  ASSERT_EQ(chain.size(), 4u);
  EXPECT_EQ(chain.front(), start) << "the idle start tile is taken back from the pools";
  EXPECT_TRUE(start->gameObject()->activeSelf());
  EXPECT_EQ(start->transform()->parent(), controller->transform());
  EXPECT_EQ(pools->IdleCount("Tiles/Straight"), 0);
  // The chain needs three Bends. Two come from the fresh precache and one from the three idle
  // ones, which leaves two.
  EXPECT_EQ(pools->IdleCount("Tiles/Bend"), 2) << "two bends precached anew, the third from the pools";
  for (size_t i = 1; i < chain.size(); ++i) {
    const Vector3 end = chain[i - 1]->GetMainPath()->GetEndWaypoint()->position();
    const Vector3 begin = chain[i]->GetMainPath()->GetStartWaypoint()->position();
    // The tiles taken from the pools still stood where the first road left them, so they must be
    // laid out again to meet their neighbours.
    EXPECT_LT(Vector3::Distance(end, begin), 1e-3f) << "tile " << i << " joins the one before";
  }
  // Without pools the chain's tiles are destroyed.
  controller->SetAssetManager(nullptr);
  controller->Purge();
  EXPECT_TRUE(start->gameObject()->IsDestroyed());
  // The pools still hold the two idle Bends, which the controller's last purge did not touch.
  pools->Purge();
}

TEST_F(Road, DataFaultsFailTheSetUpNamingThem) {
  // One node in sequence means the first node, here with a limit of 0. The set-up does not move on
  // to the second node, though that one could be used, so no tile is laid out.
  Write("NoTiles", R"({"runType": "OneNode", "nodes": [{"invokeLimit": 0, "tilePath": "Tiles/Bend"}, {"tilePath": "Tiles/Bend"}]})");
  Write("Missing", R"({"nodes": [{"tilePath": "Tiles/Nowhere"}]})");
  Write("Bad", R"({"nodes": [{"tilePath": "Tiles/Broken"}]})");
  struct Case {
    const char* order;
    const char* named;
  };
  // These orders exist and load well; their faults come to light during the set-up, so the error
  // is read from RunSetup.
  for (const Case c : {Case{"NoTiles", "laid out no tile"}, Case{"Missing", "Tiles/Nowhere"}, Case{"Bad", "Tiles/Broken"}}) {
    const std::string failure = RunSetup(Settings(c.order));
    EXPECT_NE(failure.find(c.named), std::string::npos) << c.order << ": " << failure;
  }
  Write("Env", R"({"LocNameId": "no order"})");
  // An environment without an order still loads and fails in the set-up. One that names an order
  // which cannot be found fails while loading, as checked further down.
  EXPECT_NE(RunSetup(BattlefieldEnvironmentSettings::Load("Env")).find("no tile order"), std::string::npos);
  EXPECT_THROW(BattlefieldEnvironmentSettings::Load("Nowhere"), BattlefieldEnvironmentError);
  Write("Env", R"({"TileOrderSpawningData": "NoSuchOrder"})");
  EXPECT_THROW(BattlefieldEnvironmentSettings::Load("Env"), BattlefieldEnvironmentError);
  // A text in place of a flag is refused and not read as true.
  Write("Env", R"({"autoStartCombat": "yes"})");
  EXPECT_THROW(BattlefieldEnvironmentSettings::Load("Env"), BattlefieldEnvironmentError);
}

TEST_F(Road, AFollowerOffTheRoadStartsOnTheFirstTileWithoutADirector) {
  controller->PrespawnCount = 4;
  auto* main = engine::GameObject::Create("Main")->AddComponent<BattlefieldPathFollower>();
  // The follower is assigned before the set-up, which is what places it on the first tile. It has
  // no tile of its own at this point.
  controller->MainPathFollower = main;
  ASSERT_EQ(RunSetup(Settings("Order")), "");
  EXPECT_EQ(main->GetAttachedEnvironment(), controller->GetFirstInstance()) << "the main follower starts on the road";
  // Arriving at position 0 of four is below the middle, so one tile is appended and none recycled.
  EXPECT_EQ(controller->GetTileInstances().size(), 5u) << "its arrival laid out one more tile";
  EXPECT_EQ(controller->CurrentTileIndex(), 0) << "and the count restarts";
}

}  // namespace
}  // namespace vyk::quillon::testing
