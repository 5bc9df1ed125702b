// Map entities as the radial selection menu reads them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "logic/actions/RadialMenuFunctionMap.h"
#include "map/model/MapBase.h"
#include "map/model/MapEntityRadialTarget.h"
#include "map/model/MapRelicCity.h"

namespace vyk::quillon::map {
namespace {

class FakeMarch final : public IMapMarchingArmyEntity {
 public:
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
  int64_t RallyId() const override { return 0; }
  MarchIntent Intent() const override { return {}; }
  library::Point2D Origin() const override { return {1, 2}; }
  library::Point2D Destination() const override { return {8, 9}; }
  AllianceDisplayPtr AllianceDisplayData() const override { return nullptr; }
  bool IsMarkedForReturn() const override { return marked; }
  void MarkForReturn() override { marked = true; }
  std::string name = "m";
  bool marked = false;
};

TEST(MapEntityRadialTarget, AnswersFromTheViewOfTheEntitysKind) {
  auto march = std::make_shared<FakeMarch>();
  MapEntityRadialTarget marching(march);
  EXPECT_EQ(marching.IdType(), RadialTargetType::MarchingArmy);
  EXPECT_EQ(marching.PlayerId(), 77);
  EXPECT_EQ(marching.ArmyId(), 500);
  EXPECT_EQ(marching.RallyId(), 0);
  EXPECT_EQ(marching.Destination(), library::Point2D(8, 9));
  EXPECT_EQ(marching.RelicCityAllianceId(), std::nullopt);
  EXPECT_FALSE(marching.IsOccupied());
  EXPECT_TRUE(marching.MarkForReturn());
  EXPECT_TRUE(march->marked);

  MapEntityRadialTarget base(std::make_shared<MapBase>(1, 0, 7, "a", 3, nullptr, library::Point2D(2, 2), nullptr));
  EXPECT_EQ(base.IdType(), RadialTargetType::PlayerBase);
  EXPECT_EQ(base.PlayerId(), 7);
  EXPECT_EQ(base.ArmyId(), std::nullopt);
  EXPECT_EQ(base.RallyId(), std::nullopt);
  EXPECT_FALSE(base.MarkForReturn());

  MapEntityRadialTarget held(std::make_shared<MapRelicCity>(4, 0, std::nullopt, library::Point2D(5, 5),
                                                            std::make_shared<RelicCityServerData>(0, -12)));
  MapEntityRadialTarget unheld(std::make_shared<MapRelicCity>(5, 0, std::nullopt, library::Point2D(5, 5), nullptr));
  EXPECT_EQ(held.IdType(), RadialTargetType::RelicCity);
  EXPECT_EQ(held.RelicCityAllianceId(), -12);
  EXPECT_EQ(unheld.RelicCityAllianceId(), std::nullopt);
  EXPECT_EQ(held.PlayerId(), std::nullopt);

  EXPECT_THROW(MapEntityRadialTarget(nullptr), std::invalid_argument);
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
  EXPECT_EQ(table.GetOwnerID(&city), -12);
  EXPECT_FALSE(table.IsSelf(&city)) << "no alliance service: not the player's own";
}

}  // namespace
}  // namespace vyk::quillon::map
