/*
 * Checks how scenery objects are loaded, kept and given back as the viewed area moves and entities
 * settle on the map. A test fills the record table with Build, passes an area to
 * UpdateDecorationData and then answers the pending loads by hand, which lets it choose whether an
 * object arrives before or after its cell has gone. The controller's table holds null for a cell
 * that is still loading and the object once it has come. Objects given back collect in the fake
 * asset manager, in order. Frames moves the main loop on for the case where a running load is
 * watched over time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "data/core/DecorationGameData.h"
#include "map/model/IMapEntity.h"
#include "map/scenery/DecorationDataController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/app/NullGameData.h"
#include "tests/map/MapTestSupport.h"

namespace vyk::quillon::map {
namespace {

using library::Point2D;
using library::Rectangle;

// Supplies just the decoration table. It stays null until Build sets it, so Build has to come
// before the controller is used.
class DecorationGameDataFixture final : public testing::NullGameData {
 public:
  std::shared_ptr<const DecorationGameData> Decoration() const override { return table; }
  std::shared_ptr<const DecorationGameData> table;
};

// An entity with a chosen type, place, size and movement, and fixed answers for the rest. Contains
// is false for each point, so the cells to clear can only come from Location and Size.
class StandingEntity final : public IMapEntity {
 public:
  StandingEntity(MapEntityType pType, Point2D pLocation, Point2D pSize, bool pMoving)
      : type(pType), location(pLocation), size(pSize), moving(pMoving) {}
  MapEntityId Id() const override { return {1, type}; }
  int32_t RealmId() const override { return 1; }
  Point2D Location() const override { return location; }
  engine::Vector2 Focus() const override { return {}; }
  Point2D Size() const override { return size; }
  bool Contains(Point2D) const override { return false; }
  bool IsMovingEntity() const override { return moving; }
  engine::GameObject* SceneObject() const override { return nullptr; }

 private:
  MapEntityType type;
  Point2D location;
  Point2D size;
  bool moving;
};

data::DecorationData At(float pX, float pZ, int32_t pId = 1) {
  data::DecorationData record;
  record.Position = {pX, 0.0F, pZ};
  record.DecorationId = pId;
  return record;
}

class DecorationTest : public ::testing::Test {
 protected:
  // The table is set before the controller is made, because the controller receives the game data
  // in its constructor.
  void Build(std::vector<data::DecorationData> pRecords) {
    data::DecorationDataStorage storage;
    storage.DecorationData = std::move(pRecords);
    storage.MapSize = {768, 768};
    gameData->table = std::make_shared<const DecorationGameData>(std::move(storage));
    controller = std::make_unique<DecorationDataController>(assets, gameData, mainLoop);
  }
  // The controller goes first, while the main loop it was given is still usable. The static
  // instance is emptied so that the next test does not reach a disposed loop.
  void TearDown() override {
    controller.reset();
    mainLoop->Dispose();
    library::MainLoopUtility::SetInstance(nullptr);
  }
  void Frames(int pCount, float pDelta) {
    for (int i = 0; i < pCount; ++i) loop.Step(pDelta);
  }
  // True for a cell that is still loading as well, since its entry exists with a null object.
  bool Holds(Point2D pCell) const { return controller->Table().contains(pCell); }

  // Fields are initialised in this order, so the loop exists before the heartbeat's object is
  // created, and the heartbeat before the main loop that takes it.
  engine::Engine loop;
  library::EngineHeartbeat* heartbeat =
      engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
  std::shared_ptr<library::MainLoopUtility> mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
  std::shared_ptr<maptest::FakeAssetManager> assets = std::make_shared<maptest::FakeAssetManager>();
  std::shared_ptr<DecorationGameDataFixture> gameData = std::make_shared<DecorationGameDataFixture>();
  std::unique_ptr<DecorationDataController> controller;
};

TEST_F(DecorationTest, CellsAreTruncatedPositionsAndEachCellLoadsOnce) {
  struct Case {
    float x;
    float z;
    Point2D cell;
  };
  // Truncation goes towards zero, so -0.5 gives cell 0 where rounding down would give -1, and
  // 5.999 stays in cell 5.
  const Case cases[] = {{12.9F, 7.2F, {12, 7}}, {-0.5F, 3.0F, {0, 3}}, {5.0F, 5.999F, {5, 5}}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.cell, DecorationDataController::CellOf(At(c.x, c.z))) << c.x << ", " << c.z;
  }
  Build({At(12.9F, 7.2F), At(12.1F, 7.8F, 2), At(20.5F, 20.5F)});
  controller->UpdateDecorationData(Rectangle({0, 0}, {30, 30}));
  // The first two records both fall in cell (12, 7), the third in (20, 20).
  ASSERT_EQ(2U, assets->decorationLoads.size()) << "two records in one cell: one load";
  // Neither load has been answered yet, so it is the null entries that keep the cells from being
  // requested again.
  controller->UpdateDecorationData(Rectangle({0, 0}, {30, 30}));
  EXPECT_EQ(2U, assets->decorationLoads.size()) << "the same area again starts nothing";
  EXPECT_EQ(nullptr, controller->Table().at({12, 7}));
  while (!assets->decorationLoads.empty()) assets->AnswerDecoration();
  EXPECT_NE(nullptr, controller->Table().at({12, 7}));
  EXPECT_NE(nullptr, controller->Table().at({20, 20}));
}

TEST_F(DecorationTest, CellsLeavingTheAreaGiveTheirObjectsBack) {
  Build({At(1.5F, 1.5F), At(40.5F, 40.5F)});
  controller->UpdateDecorationData(Rectangle({0, 0}, {10, 10}));
  engine::GameObject* near = assets->AnswerDecoration();
  // The new area covers 35 up to 45 on both axes: cell (1, 1) drops out and (40, 40) comes in.
  controller->UpdateDecorationData(Rectangle({35, 35}, {10, 10}));
  EXPECT_EQ((std::vector<engine::GameObject*>{near}), assets->returned);
  EXPECT_FALSE(Holds({1, 1}));
  ASSERT_EQ(1U, assets->decorationLoads.size());
  EXPECT_EQ(Point2D(40, 40), assets->decorationLoads[0].cell);
  // The area's edge is outside: [TopLeft, TopLeft + size).
  assets->AnswerDecoration();
  // The area now ends at 30 + 10 = 40, so cell 40 is the first one outside it.
  controller->UpdateDecorationData(Rectangle({30, 30}, {10, 10}));
  EXPECT_FALSE(Holds({40, 40}));
}

TEST_F(DecorationTest, ALoadStillRunningWhenItsCellLeavesIsHandedBackOnArrival) {
  Build({At(1.5F, 1.5F), At(2.5F, 2.5F)});
  controller->UpdateDecorationData(Rectangle({0, 0}, {10, 10}));
  controller->UpdateDecorationData(Rectangle({100, 100}, {10, 10}));
  EXPECT_TRUE(Holds({1, 1})) << "the loading entry stays while it is watched";
  // Ten frames of 0.1 s make one second, well inside the watch, so the object that comes next is
  // still expected.
  Frames(10, 0.1F);
  engine::GameObject* first = assets->AnswerDecoration();
  // The watch looks once per frame, so the object goes back in the frame after its arrival.
  Frames(1, 0.1F);
  EXPECT_EQ((std::vector<engine::GameObject*>{first}), assets->returned);
  EXPECT_FALSE(Holds({1, 1}));

  // The second arrives after the 5 s watch gave up: stored, and handed back by the next update.
  Frames(60, 0.1F);
  engine::GameObject* late = assets->AnswerDecoration();
  EXPECT_EQ(late, controller->Table().at({2, 2}));
  // The same area again starts no loads, but the update still sweeps out entries that lie outside
  // it. That is how the late object is given back.
  controller->UpdateDecorationData(Rectangle({100, 100}, {10, 10}));
  EXPECT_EQ((std::vector<engine::GameObject*>{first, late}), assets->returned);
  EXPECT_FALSE(Holds({2, 2}));
}

TEST_F(DecorationTest, StandingEntitiesClearTheirCellsForGoodAndOthersClearNothing) {
  Build({At(100.5F, 200.5F), At(100.5F, 201.5F), At(101.5F, 200.5F), At(101.5F, 201.5F), At(102.5F, 200.5F)});
  const Rectangle area({90, 190}, {20, 20});
  controller->UpdateDecorationData(area);
  while (!assets->decorationLoads.empty()) assets->AnswerDecoration();
  const std::vector<Point2D> cleared{{100, 200}, {100, 201}, {101, 200}, {101, 201}};
  // The objects of the four cells, in the order they are cleared.
  std::vector<engine::GameObject*> expected;
  // The objects are looked up now, because the entries are gone once the cells are cleared.
  for (Point2D cell : cleared) expected.push_back(controller->Table().at(cell));

  struct Case {
    const char* name;
    MapEntityType type;
    Point2D size;
    bool moving;
  };
  // Each case differs from the clearing entity below in type, movement or size. A width of 0
  // covers no cell, whatever the other side is.
  const Case untouched[] = {
      {"static terrain", MapEntityType::StaticTerrain, {2, 2}, false},
      {"a march passing over", MapEntityType::MarchingArmy, {1, 1}, true},
      {"size 0 in x", MapEntityType::PlayerBase, {0, 2}, false},
  };
  for (const Case& c : untouched) {
    controller->EntityAdded(StandingEntity(c.type, {100, 200}, c.size, c.moving));
    EXPECT_TRUE(assets->returned.empty()) << c.name;
    EXPECT_EQ(5U, controller->Table().size()) << c.name;
  }

  const auto* decorations = gameData->table.get();
  // A size of 2 by 2 at (100, 200) reaches x 101 and z 201, so the decoration at (102, 200) stands
  // just outside.
  controller->EntityAdded(StandingEntity(MapEntityType::PlayerBase, {100, 200}, {2, 2}, false));
  // (100, 200), (100, 201), (101, 200), (101, 201): x outer, y inner.
  EXPECT_EQ(expected, assets->returned);
  for (Point2D cell : cleared) {
    EXPECT_FALSE(Holds(cell));
    EXPECT_EQ(nullptr, decorations->GetDataGrid()->FindElementByPosition(cell)) << "the record is gone";
  }
  EXPECT_TRUE(Holds({102, 200}));

  // Away and back: the cleared cells stay bare.
  controller->UpdateDecorationData(Rectangle({300, 300}, {10, 10}));
  // Emptied so that the count below covers only what the return to the area starts.
  assets->decorationLoads.clear();
  controller->UpdateDecorationData(area);
  // Of the five records four were removed with their cells, so only one is left to load.
  ASSERT_EQ(1U, assets->decorationLoads.size());
  EXPECT_EQ(Point2D(102, 200), assets->decorationLoads[0].cell);
}

TEST_F(DecorationTest, ALoadLandingAfterItsCellWasClearedIsHandedBack) {
  Build({At(5.5F, 5.5F), At(6.5F, 6.5F)});
  controller->UpdateDecorationData(Rectangle({0, 0}, {10, 10}));
  // The load for (5, 5) is still running here, so there is no object to give back until it lands.
  controller->EntityAdded(StandingEntity(MapEntityType::PlayerBase, {5, 5}, {1, 1}, false));
  engine::GameObject* late = assets->AnswerDecoration(Point2D{5, 5});
  EXPECT_EQ((std::vector<engine::GameObject*>{late}), assets->returned);
  EXPECT_FALSE(Holds({5, 5}));

  // Clear: present objects go back; a load landing afterwards goes back too.
  engine::GameObject* loaded = nullptr;
  // Cell (6, 6) is still waiting from the first update, so its one load is the one answered after
  // Clear.
  controller->UpdateDecorationData(Rectangle({0, 0}, {10, 10}));
  controller->Clear();
  EXPECT_TRUE(controller->Table().empty());
  loaded = assets->AnswerDecoration(Point2D{6, 6});
  EXPECT_EQ(loaded, assets->returned.back());
  EXPECT_TRUE(controller->Table().empty());
}

TEST_F(DecorationTest, ClearHandsEveryObjectBack) {
  Build({At(1.5F, 1.5F), At(2.5F, 2.5F), At(3.5F, 3.5F)});
  controller->UpdateDecorationData(Rectangle({0, 0}, {10, 10}));
  // Two of the three loads are answered, which leaves the third entry null when Clear runs.
  assets->AnswerDecoration();
  assets->AnswerDecoration();
  controller->Clear();
  EXPECT_EQ(2U, assets->returned.size()) << "the loading entry hands nothing back";
  EXPECT_TRUE(controller->Table().empty());
}

}  // namespace
}  // namespace vyk::quillon::map
