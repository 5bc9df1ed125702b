// Map entities as the radial selection menu reads them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/actions/RadialMenuFunctionMap.h"
#include "map/model/MapBase.h"
#include "map/model/MapEntityRadialTarget.h"
#include "map/model/MapRelicCity.h"
#include "map/model/MapResource.h"
#include "map/model/MapTeleportDraggable.h"
#include "platform/engine/Engine.h"

namespace vyk::quillon::map {
namespace {

// Checks what the radial menu gets when it asks a map entity about itself through one uniform
// target. Most tests wrap an entity in MapEntityRadialTarget and read it back, either directly,
// through a deployment snapshot or through the radial function table. The target passes on what
// the wrapped kind knows and gives an empty optional for several questions that kind has no answer
// to. The teleport marker is tested first on its own, against a fake grid and a lookup that
// records its calls, and then through a target.
class FakeMarch final : public IMapMarchingArmyEntity {
 public:
  // The entity id 9, the player 77 and the army 500 all differ, so a target that returned the
  // wrong one would fail the checks.
  MapEntityId Id() const override { return {9, MapEntityType::MarchingArmy}; }
  int32_t RealmId() const override { return 3; }
  library::Point2D Location() const override { return {1, 2}; }
  engine::Vector2 Focus() const override { return {1.5F, 2.5F}; }
  library::Point2D Size() const override { return {1, 1}; }
  bool Contains(library::Point2D) const override { return false; }
  bool IsMovingEntity() const override { return true; }
  engine::GameObject* SceneObject() const override { return nullptr; }
  int64_t PlayerId() const override { return 77; }
  const std::string& PlayerName() const override { return name; }
  int64_t ArmyId() const override { return 500; }
  // Zero is a value here, not an absence: the target must report 0 for a march but an empty
  // optional for a base.
  int64_t RallyId() const override { return 0; }
  MarchIntent Intent() const override { return {}; }
  library::Point2D Origin() const override { return {1, 2}; }
  library::Point2D Destination() const override { return {8, 9}; }
  AllianceDisplayPtr AllianceDisplayData() const override { return nullptr; }
  bool IsMarkedForReturn() const override { return marked; }
  void MarkForReturn() override { marked = true; }
  // PlayerName() returns a reference, so the text has to live as long as the march.
  std::string name = "m";
  bool marked = false;
};

TEST(MapEntityRadialTarget, AnswersFromTheViewOfTheEntitysKind) {
  // Kept in a variable so that the mark set through the target can be read on the march itself
  // below.
  auto march = std::make_shared<FakeMarch>();
  MapEntityRadialTarget marching(march);
  EXPECT_EQ(marching.IdType(), RadialTargetType::MarchingArmy);
  EXPECT_EQ(marching.PlayerId(), 77);
  EXPECT_EQ(marching.ArmyId(), 500);
  EXPECT_EQ(marching.RallyId(), 0);
  EXPECT_EQ(marching.Destination(), library::Point2D(8, 9));
  EXPECT_EQ(marching.RelicCityAllianceId(), std::nullopt);
  EXPECT_FALSE(marching.IsOccupied());
  // The result tells whether the entity took the mark: true for this march, false for the base
  // further down.
  EXPECT_TRUE(marching.MarkForReturn());
  EXPECT_TRUE(march->marked);

  MapEntityRadialTarget base(std::make_shared<MapBase>(1, 0, 7, "a", 3, nullptr, library::Point2D(2, 2), nullptr));
  EXPECT_EQ(base.IdType(), RadialTargetType::PlayerBase);
  EXPECT_EQ(base.PlayerId(), 7);
  EXPECT_EQ(base.ArmyId(), std::nullopt);
  EXPECT_EQ(base.RallyId(), std::nullopt);
  EXPECT_FALSE(base.MarkForReturn());

  // The held city has server data with alliance -12, and the negative id must come through
  // unchanged. The one without server data must give an empty optional, not 0.
  MapEntityRadialTarget held(std::make_shared<MapRelicCity>(4, 0, std::nullopt, library::Point2D(5, 5),
                                                            std::make_shared<RelicCityServerData>(0, -12)));
  MapEntityRadialTarget unheld(std::make_shared<MapRelicCity>(5, 0, std::nullopt, library::Point2D(5, 5), nullptr));
  EXPECT_EQ(held.IdType(), RadialTargetType::RelicCity);
  EXPECT_EQ(held.RelicCityAllianceId(), -12);
  EXPECT_EQ(unheld.RelicCityAllianceId(), std::nullopt);
  EXPECT_EQ(held.PlayerId(), std::nullopt);

  EXPECT_THROW(MapEntityRadialTarget(nullptr), std::invalid_argument);
}

// The gathering window opened from the radial menu snapshots the field it was opened on: a map
// target that hid the field left its type, amount and level at 0.
TEST(MapEntityRadialTarget, AGatheringDeploymentTakesTheFieldsResourceFromIt) {
  // The 3 and the 2 among these arguments are the type and the level expected in the snapshot.
  auto field = std::make_shared<MapResource>(2001, 1, 3, library::Point2D(14, 9), 5000, 2, 0, 0, "", nullptr, 0, 0.0F, 0.0F);
  NewDeploymentUIData gather;
  // SetDeploy picks the reason from the target: this field gives Collect, the march below gives
  // Deploy.
  gather.SetDeploy(1, std::make_shared<MapEntityRadialTarget>(field));
  ASSERT_EQ(gather.DeployReason, DeployReason::Collect);
  const DeploymentMapDataContainer snapshot(gather);
  EXPECT_EQ(snapshot.ResourceType, 3);
  EXPECT_EQ(snapshot.ResourceAmount, field->CurrentResourceAmount());
  // The comparison above would also hold if both amounts were 0, so this rules that out.
  EXPECT_GT(snapshot.ResourceAmount, 0);
  EXPECT_EQ(snapshot.ResourceTileLevel, 2);
  // Another kind of entity is no field: an attack keeps the resource fields at 0.
  NewDeploymentUIData attack;
  attack.SetDeploy(1, std::make_shared<MapEntityRadialTarget>(std::make_shared<FakeMarch>()));
  EXPECT_EQ(attack.DeployReason, DeployReason::Deploy);
  const DeploymentMapDataContainer none(attack);
  EXPECT_EQ(none.ResourceAmount, 0);
  EXPECT_EQ(none.ResourceType, 0);
}

TEST(MapEntityRadialTarget, TheRadialTableReadsOwnersAndRalliesThroughIt) {
  RadialMenuFunctionMap table;
  table.Register();
  MapEntityRadialTarget march(std::make_shared<FakeMarch>());
  MapEntityRadialTarget city(std::make_shared<MapRelicCity>(4, 0, std::nullopt, library::Point2D(5, 5),
                                                            std::make_shared<RelicCityServerData>(0, -12)));
  EXPECT_EQ(table.GetOwnerID(&march), 77);
  EXPECT_EQ(table.GetArmyIdOfMapEntity(&march), 500);
  EXPECT_EQ(table.GetRallyIdOfMapEntity(&march), 0);
  // A relic city has no player id, so the owner the table reports is the alliance holding it, -12.
  EXPECT_EQ(table.GetOwnerID(&city), -12);
  EXPECT_FALSE(table.IsSelf(&city)) << "no alliance service: not the player's own";
}

// A 10 x 10 map of unit cells.
class SmallGrid final : public IMapGridMapper {
 public:
  library::Point2D GridSize() const override { return {10, 10}; }
  library::Rectangle GetGridArea(const engine::Rect&) const override { return {}; }
  library::Point2D GetCell(engine::Vector2) const override { return {}; }
  library::Point2D GetCell(engine::Vector3) const override { return {}; }
  engine::Vector2 GetCellSize() const override { return {1, 1}; }
  engine::Vector3 GetCellCenterPosition(library::Point2D) const override { return {}; }
  // Adds half a cell to the top-left corner, which is the centre of a one-cell rectangle: cell (6,
  // 7) gives (6.5, 0, 7.5). The grid's y becomes the world's z.
  engine::Vector3 GetRectangleCenterPosition(const library::Rectangle& pCells) const override {
    return {static_cast<float>(pCells.TopLeft.x) + 0.5F, 0.0F, static_cast<float>(pCells.TopLeft.y) + 0.5F};
  }
};

TEST(MapTeleportDraggable, IsAvailableInsideTheMapOnAFreeCellOnly) {
  SmallGrid grid;
  std::vector<library::Point2D> asked;
  const library::Point2D occupied(4, 4);
  // Null means a free cell. Each call is recorded, so the test can tell a cell refused by the
  // bounds from one refused by its occupant.
  auto entityAt = [&](library::Point2D pCell) -> MapEntityPtr {
    asked.push_back(pCell);
    return pCell == occupied ? std::make_shared<FakeMarch>() : nullptr;
  };
  struct Case {
    library::Point2D cell;
    bool available;
    bool asksTheMap;
  };
  // Cells 0 and 9 are the first and last inside on each axis; -1 and 10 are the nearest outside.
  // Those outside must be refused without a lookup.
  const std::vector<Case> cases = {{{3, 3}, true, true},   {{4, 4}, false, true},  {{0, 0}, true, true},
                                   {{9, 9}, true, true},   {{10, 9}, false, false}, {{9, 10}, false, false},
                                   {{-1, 0}, false, false}, {{0, -1}, false, false}};
  // There is no scene object here, so placing the marker has to work without one.
  auto marker = std::make_shared<MapTeleportDraggable>(nullptr, entityAt, 3, &grid);
  EXPECT_FALSE(marker->IsAvailableToTeleport()) << "not available before it is first shown";
  for (const Case& c : cases) {
    // One marker serves all cases, so availability must be worked out afresh each time: (4, 4) is
    // refused and (0, 0) right after it is accepted.
    asked.clear();
    marker->ShowAtPosition(c.cell);
    EXPECT_EQ(marker->IsAvailableToTeleport(), c.available) << c.cell.x << "," << c.cell.y;
    // Comparing the whole list also fixes the count: one lookup for placing the marker and reading
    // its availability together.
    EXPECT_EQ(asked, c.asksTheMap ? std::vector<library::Point2D>{c.cell} : std::vector<library::Point2D>{})
        << c.cell.x << "," << c.cell.y;
    // The marker moves even to a cell it may not be used on, such as (10, 9).
    EXPECT_EQ(marker->Location(), c.cell);
  }
  // Uses (3, 3), which was available above, so only the absent grid can explain the refusal.
  MapTeleportDraggable noMap(nullptr, entityAt, 3, nullptr);
  noMap.ShowAtPosition({3, 3});
  EXPECT_FALSE(noMap.IsAvailableToTeleport()) << "without the map's size nothing is inside it";
}

TEST(MapTeleportDraggable, TheMenuReadsTheMarkersAvailabilityAndPlace) {
  engine::Engine engine;
  SmallGrid grid;
  auto object = engine::GameObject::Create("map_teleport_draggable_template");
  // The lookup finds every cell free, so only the map's bounds decide availability in this test.
  auto marker = std::make_shared<MapTeleportDraggable>(object, [](library::Point2D) { return nullptr; }, 3, &grid);
  // Switched off first, so that finding it active afterwards proves ShowAtPosition turned it on.
  object->SetActive(false);
  marker->ShowAtPosition({6, 7});
  EXPECT_TRUE(object->activeSelf());
  // Halves are exact in floating point, so plain equality works here.
  EXPECT_EQ(object->transform()->position().x, 6.5F);
  EXPECT_EQ(object->transform()->position().z, 7.5F);
  MapEntityRadialTarget target(marker);
  EXPECT_EQ(target.IdType(), RadialTargetType::TeleportPlacement);
  EXPECT_EQ(target.IsAvailableToTeleport(), true);
  EXPECT_EQ(target.Location(), library::Point2D(6, 7));
  EXPECT_EQ(target.RealmId(), 3);
  EXPECT_EQ(target.Focus().x, 6.5F);
  // Column 10 is one past the last, and the same target must now answer false without being
  // rebuilt.
  marker->ShowAtPosition({10, 7});
  EXPECT_EQ(target.IsAvailableToTeleport(), false) << "the target follows the marker";
  marker->Hide();
  EXPECT_FALSE(object->activeSelf());
  // A march cannot answer the question at all, which the menu must be able to tell from a marker
  // that answers false.
  EXPECT_EQ(MapEntityRadialTarget(std::make_shared<FakeMarch>()).IsAvailableToTeleport(), std::nullopt);
}

}  // namespace
}  // namespace vyk::quillon::map
