/*
 * Checks the map's model from server record to scene object. Wrappers turn the records of a map
 * view into entities, an entity takes a scene object once its load answers and places it through
 * the grid, and on removal it hands the object back to the asset manager. Loads and view requests
 * may answer late, so several tests pin down who gives an object back and which answer still
 * counts. Selection, player location and typed lookup are checked on the shared data records.
 * Tests that need scene objects share a fixture with an engine, a grid and a fake asset manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "app/runtime/Time.h"
#include "codec/records/MapViewData.h"
#include "core/DataCenter.h"
#include "map/model/EntityDataWrappers.h"
#include "map/model/MapArmyStationary.h"
#include "map/model/MapBase.h"
#include "map/model/MapNeutralArmyCamp.h"
#include "map/model/MapPlayerSharedDataInternal.h"
#include "map/model/MapRelicCity.h"
#include "map/model/MapResource.h"
#include "map/model/MapSelectionSharedData.h"
#include "map/model/MapSharedData.h"
#include "map/model/MapStaticTerrain.h"
#include "map/model/MapViewSequencer.h"
#include "map/scene/MapGridMapper.h"
#include "map/scene/MapSceneHandlers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/app/FakeTime.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/map/MapTestSupport.h"

namespace vyk::quillon::map {
namespace {

namespace rec = network::servermessages::protobuf;
using Type = MapEntityType;

// A marching army adds 1 << 28 to the hash, so id 5 gives (1 << 28) + 5, while a player base adds
// nothing and 42 stays 42. The 64-bit id is brought down to 32 bits: -1 comes out as 0, as it does
// when its two halves are combined by exclusive or.
TEST(MapEntityIdTest, HashesTextAndEquality) {
  struct Case {
    int64_t id;
    Type type;
    int32_t hash;
  };
  const Case cases[] = {
      {5, Type::MarchingArmy, (1 << 28) + 5},
      {-1, Type::PlayerBase, 0},
      {std::numeric_limits<int64_t>::max(), Type::RelicCity, 1 << 28},
      {42, Type::PlayerBase, 42},
  };
  for (const auto& c : cases) EXPECT_EQ(MapEntityId(c.id, c.type).GetHashCode(), c.hash) << c.id;
  EXPECT_EQ(MapEntityId(42, Type::MarchingArmy).ToString(), "[Id=42, Type=MarchingArmy]");
  // A type value outside the enum is printed as its number, so an unknown type still gives
  // readable text.
  EXPECT_EQ(MapEntityId(-3, static_cast<Type>(99)).ToString(), "[Id=-3, Type=99]");
  // The id number alone does not identify an entity: 5 as a base and 5 as a resource are
  // different.
  EXPECT_NE(MapEntityId(5, Type::PlayerBase), MapEntityId(5, Type::Resource));
  EXPECT_EQ(MapEntityId(5, Type::Resource), MapEntityId(5, Type::Resource));
}

// The cases fix the rounding at the edges. Negative coordinates go to the cell below, -0.5 to -1
// and even a whole -3.0 to -4, while -0.0 counts as 0. Cells are not limited to a map size, so 800
// stays 800. NaN becomes 0 and the infinities end at the int32 limits.
TEST(MapGridMapperTest, CellsAreaAndCentres) {
  MapGridMapper grid;
  struct Case {
    float x, z;
    library::Point2D cell;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {0.999F, 0.0F, {0, 0}},
      {-0.5F, 767.5F, {-1, 767}},
      {-3.0F, 2.0F, {-4, 2}},
      {-0.0F, 0.0F, {0, 0}},
      {800.0F, 1.0F, {800, 1}},
      {std::nanf(""), 1.0F, {0, 1}},
      {inf, -inf, {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}},
  };
  for (const auto& c : cases) {
    // The height of 5 must play no part: the three-part vector uses x and z, and the two-part one
    // carries z in its second field.
    EXPECT_EQ(grid.GetCell(engine::Vector3{c.x, 5.0F, c.z}), c.cell) << c.x << "," << c.z;
    EXPECT_EQ(grid.GetCell(engine::Vector2{c.x, c.z}), c.cell) << c.x << "," << c.z;
  }
  // The cell that holds the far edge is counted in. Along x the span 2.5 to 4.0 touches cells 2, 3
  // and 4, giving 3; along z the span 3.0 to 3.9 stays in cell 3, giving 1.
  const library::Rectangle area = grid.GetGridArea(engine::Rect{2.5F, 3.0F, 1.5F, 0.9F});
  EXPECT_EQ(area.TopLeft, library::Point2D(2, 3));
  EXPECT_EQ(area.Size(), library::Point2D(3, 1));
  EXPECT_EQ(grid.GetGridArea(engine::Rect{4.2F, 4.2F, 0.3F, 0.3F}).Size(), library::Point2D(1, 1));
  EXPECT_EQ(grid.GetCellCenterPosition({10, 20}), (engine::Vector3{10.5F, 0.0F, 20.5F}));
  // The centre is the corner plus half the size: 10 + 3 / 2 = 11.5 and 20 + 2 / 2 = 21, at height
  // 0.
  EXPECT_EQ(grid.GetRectangleCenterPosition(library::Rectangle(10, 20, 3, 2)), (engine::Vector3{11.5F, 0.0F, 21.0F}));
  EXPECT_EQ(grid.GetCellSize(), (engine::Vector2{1.0F, 1.0F}));
}

// Entities whose scene objects need an engine.
class EntityTest : public ::testing::Test {
 protected:
  engine::GameObject* Object(const char* pName = "entity") { return engine::GameObject::Create(pName); }
  engine::Engine engineLoop;
  MapGridMapper grid;
  // The fake notes the requested base levels and the returned objects, and answers a load when the
  // test calls Answer. That lets a test put a removal between request and answer.
  std::shared_ptr<maptest::FakeAssetManager> assets = std::make_shared<maptest::FakeAssetManager>();
};

TEST_F(EntityTest, FootprintFocusAndPlacement) {
  maptest::TestEntity entity({1, Type::PlayerBase}, {4, 6});
  EXPECT_TRUE(entity.Contains({4, 6}));
  EXPECT_FALSE(entity.Contains({5, 6}));
  EXPECT_FALSE(entity.Contains({3, 6}));
  EXPECT_FALSE(entity.Contains({4, 7}));
  // The focus is the middle of the cell in the ground plane, so its second part is the world z.
  // SetSceneObject puts the object at that point with height 0.
  EXPECT_EQ(entity.Focus(), (engine::Vector2{4.5F, 6.5F}));
  engine::GameObject* object = Object();
  entity.SetSceneObject(object, &grid);
  EXPECT_EQ(object->transform()->localPosition(), (engine::Vector3{4.5F, 0.0F, 6.5F}));
}

TEST_F(EntityTest, RemovalReturnsTheObjectAndALateLoadGoesStraightBack) {
  auto entity = std::make_shared<maptest::TestEntity>(MapEntityId(1, Type::PlayerBase), library::Point2D(0, 0));
  entity->RemoveEntity(assets, MapViewUpdateType::DeleteEntity);
  EXPECT_TRUE(assets->returned.empty()) << "nothing to give back yet";
  engine::GameObject* late = Object();
  // The load answers after the removal. The entity remembers that it was removed, passes the
  // object straight back and keeps no pointer to it; otherwise the object would stay on the map
  // with no owner to return it.
  entity->SetSceneObject(late, &grid);
  ASSERT_EQ(assets->returned.size(), 1U);
  EXPECT_EQ(assets->returned[0], late);
  EXPECT_EQ(entity->SceneObject(), nullptr);

  auto shown = std::make_shared<maptest::TestEntity>(MapEntityId(2, Type::PlayerBase), library::Point2D(0, 0));
  engine::GameObject* object = Object();
  shown->SetSceneObject(object, &grid);
  // A removal caused by a full view returns the object just as a deletion does.
  shown->RemoveEntity(assets, MapViewUpdateType::FullView);
  EXPECT_EQ(assets->returned.back(), object);
}

TEST_F(EntityTest, BaseLevelChangeReloadsOnceAndARemovedBaseReturnsOnlyTheNewObject) {
  auto base = std::make_shared<MapBase>(1, 0, 7, "a", 3, nullptr, library::Point2D(2, 2), assets);
  engine::GameObject* first = Object("first");
  base->SetSceneObject(first, &grid);
  // An update arrives as a second, temporary MapBase carrying the new state, and the existing
  // object copies what changed. A load is requested only when the level differs.
  base->UpdateEntity(MapBase(1, 0, 7, "a", 3, nullptr, {2, 2}, assets), &grid);
  EXPECT_TRUE(assets->baseLevels.empty()) << "3 to 3 loads nothing";
  base->UpdateEntity(MapBase(1, 0, 7, "b", 4, nullptr, {2, 2}, assets), &grid);
  EXPECT_EQ(assets->baseLevels, std::vector<int32_t>{4});
  engine::GameObject* second = Object("second");
  // Completes the load for level 4. The new object takes the place of the old one, which must be
  // returned exactly once.
  assets->Answer(second);
  EXPECT_EQ(assets->returned, std::vector<engine::GameObject*>{first});
  EXPECT_EQ(base->SceneObject(), second);
  EXPECT_EQ(base->PlayerName(), "b");

  // A level change whose load answers after removal: the old object goes back once, the new one
  // straight back, nothing twice.
  base->UpdateEntity(MapBase(1, 0, 7, "b", 5, nullptr, {2, 2}, assets), &grid);
  base->RemoveEntity(assets, MapViewUpdateType::DeleteEntity);
  engine::GameObject* third = Object("third");
  assets->Answer(third);
  EXPECT_EQ(assets->returned, (std::vector<engine::GameObject*>{first, second, third}));
  EXPECT_EQ(base->SceneObject(), nullptr);
}

TEST_F(EntityTest, BaseSceneHandlerShowsLevelNameAndAlliance) {
  engine::GameObject* object = Object();
  auto* handler = object->AddComponent<MapBaseSceneHandler>();
  handler->levelLabel = Object("level")->AddComponent<engine::Text>();
  handler->allianceTagLabel = Object("tag")->AddComponent<engine::Text>();
  engine::GameObject* flagObject = Object("flag");
  handler->allianceFlag = flagObject->AddComponent<engine::MeshRenderer>();
  auto alliance = std::make_shared<rec::MapBaseEntityData>();
  alliance->Alliance = rec::AllianceDisplayData{};
  alliance->Alliance->Tag = "";
  // The colour is packed with red in the top byte and green in the next: 0xFF gives 1.0 and 0x80
  // gives 128 / 255. As an int32_t the value is negative, so the reader must not let the sign
  // spread into the channels.
  alliance->Alliance->ColorId = static_cast<int32_t>(0xFF800000U);
  // This shared pointer points at the nested alliance but shares ownership of the whole base
  // record, so the record lives as long as the display data does.
  AllianceDisplayPtr display = std::make_shared<MapAllianceDisplayData>(
      std::shared_ptr<const rec::AllianceDisplayData>(alliance, &*alliance->Alliance));
  MapBase base(1, 0, 7, "a", 3, display, {0, 0}, assets);
  // Handing over the scene object also fills its MapBaseSceneHandler, so the labels are read
  // without any further call.
  base.SetSceneObject(object, &grid);
  EXPECT_EQ(handler->levelLabel.Get()->text(), "3");
  EXPECT_TRUE(handler->allianceTagLabel.Get()->enabled()) << "an empty tag still shows";
  EXPECT_TRUE(flagObject->activeSelf());
  const engine::Color color = handler->allianceFlag.Get()->material()->color();
  EXPECT_FLOAT_EQ(color.r, 1.0F);
  EXPECT_FLOAT_EQ(color.g, 128.0F / 255.0F);
  // The two parts are hidden differently: the tag label is disabled as a component, the flag's
  // whole game object is made inactive.
  handler->SetNoAlliance();
  EXPECT_FALSE(handler->allianceTagLabel.Get()->enabled());
  EXPECT_FALSE(flagObject->activeSelf());
}

TEST_F(EntityTest, ResourceOccupationLootAndUpdates) {
  library::testing::FakeTime time;
  // Army id and player id are both 0, so the field is free, and the loot figures that follow do
  // not change that.
  MapResource free(1, 0, 2, {0, 0}, 800, 3, 0, 0, "", nullptr, 500, 10, 20);
  EXPECT_FALSE(free.IsOccupied());
  EXPECT_EQ(free.CurrentResourceAmount(), 800);
  // A player id alone makes the field occupied, even with army id 0.
  MapResource byPlayer(1, 0, 2, {0, 0}, 800, 3, 0, 7, "p", nullptr, 500, 10, 20);
  ASSERT_TRUE(byPlayer.IsOccupied());
  EXPECT_EQ(byPlayer.OccupyingArmyInfo()->ArmyId(), 0);
  EXPECT_FLOAT_EQ(byPlayer.OccupyingArmyInfo()->ExpectedLootedAmount(), 500.0F);

  // With 10 of 20 seconds remaining, half the time has passed, which gives 0.5. The info counts
  // down against the clock it was given: after 4 seconds 6 are left, and after 104 both the time
  // and the loot stay at their limits.
  MapResourceArmyInfo info(3, 7, "p", 500.0F, 10.0F, 20.0F, &time);
  EXPECT_FLOAT_EQ(info.LootingPercentage(), 0.5F);
  time.Advance(4.0F);
  EXPECT_FLOAT_EQ(info.RemainingOccupationTime(), 6.0F);
  time.Advance(100.0F);
  EXPECT_FLOAT_EQ(info.RemainingOccupationTime(), 0.0F) << "never below 0";
  EXPECT_FLOAT_EQ(info.CurrentLootedAmount(), 500.0F);
  MapResourceArmyInfo noTotal(3, 7, "p", 500.0F, 0.0F, 0.0F, &time);
  EXPECT_FLOAT_EQ(noTotal.LootingPercentage(), 1.0F) << "a total of 0: fully looted, not NaN";

  // The same army in a newer record keeps the first info (its countdown goes on).
  MapResource field(1, 0, 2, {0, 0}, 800, 3, 5, 7, "p", nullptr, 500, 10, 20);
  auto kept = field.OccupyingArmyInfo();
  // Army 5 is still there, so the info object is kept while the resource count moves from 800 to
  // 900. Replacing it would start the countdown again.
  field.UpdateEntity(MapResource(1, 0, 2, {0, 0}, 900, 3, 5, 7, "p", nullptr, 500, 10, 20), nullptr);
  EXPECT_EQ(field.OccupyingArmyInfo(), kept);
  EXPECT_EQ(field.InitialResourceCount(), 900);
  // Another army id builds a new info, and the update after it, with neither army nor player,
  // removes it.
  field.UpdateEntity(MapResource(1, 0, 2, {0, 0}, 900, 3, 6, 7, "p", nullptr, 500, 10, 20), nullptr);
  EXPECT_NE(field.OccupyingArmyInfo(), kept);
  field.UpdateEntity(MapResource(1, 0, 2, {0, 0}, 900, 3, 0, 0, "", nullptr, 0, 0, 0), nullptr);
  EXPECT_FALSE(field.IsOccupied());
}

TEST_F(EntityTest, RelicCityServerDataProtectionAndCells) {
  // The row supplies the footprint: the city covers the tiles it lists and no rectangle is assumed
  // around them.
  data::RelicCityMapData row;
  row.RelicCityId = 4;
  row.RelicCityGdId = 9;
  row.OverlappedTiles = std::vector<library::SerializablePoint2D>{{10, 10}, {11, 10}};
  auto clock = std::make_shared<economytest::FakeServerTime>();
  auto services = std::make_shared<RelicCityServices>();
  services->serverTime = clock;
  // The protection end lies 2500 ms before the fake clock's time, so -2.5 seconds are left. Unlike
  // the resource countdown, this value is not held at 0.
  MapRelicCity city(1, 0, row, {10, 10}, std::make_shared<RelicCityServerData>(clock->nowMs - 2500, 3), services);
  EXPECT_FLOAT_EQ(city.ProtectionSecondsLeft(), -2.5F);
  EXPECT_TRUE(city.Contains({11, 10}));
  EXPECT_FALSE(city.Contains({10, 11}));
  city.UpdateEntity(MapRelicCity(1, 0, row, {10, 10}, nullptr), nullptr);
  ASSERT_TRUE(city.HasServerData()) << "an update without server data keeps the old";
  EXPECT_EQ(city.ServerData()->AllianceId(), 3);
  // An end time of 0 is the case without protection and reads as -1.
  MapRelicCity unprotected(2, 0, row, {10, 10}, std::make_shared<RelicCityServerData>(0, 3), services);
  EXPECT_FLOAT_EQ(unprotected.ProtectionSecondsLeft(), -1.0F);
}

// Builds a view with eight entries, of which six become wrappers, and follows some of them to
// their entities.
TEST(MapWrapperTest, IdsLevelsTimesAndAlliances) {
  auto view = std::make_shared<rec::MapViewData>();
  view->KingdomId = 3;
  rec::MapBaseEntityData base;
  base.Basic = rec::GeneralEntityData{11, 1, 2, {}};
  view->BaseBuildings = {base, base, base};
  // Level 0 in the record comes out as 1 in the entity, while level 2 is passed on unchanged.
  view->BaseBuildings[0].BaseLevel = 0;
  view->BaseBuildings[1].BaseLevel = 2;
  view->BaseBuildings[1].Basic->EntityId = 12;
  view->BaseBuildings[2].Basic.reset();  // dropped
  rec::MarchingArmyEntityData march;
  march.Basic = rec::GeneralEntityData{21, 0, 0, {}};
  march.RemainingTime = -1500;
  view->MarchingArmies = {march};
  rec::ResourceEntityData resource;
  resource.Basic = rec::GeneralEntityData{31, 5, 5, {}};
  resource.Alliance = rec::AllianceDisplayData{};
  resource.Alliance->Tag = "TAG";
  view->ResourceBuildings = {resource};
  rec::StationaryArmyEntityData stationary;
  stationary.Basic = rec::GeneralEntityData{41, 0, 0, {}};
  view->StationaryArmies = {stationary};
  rec::RaiderCampEntityData camp;
  camp.Basic = rec::GeneralEntityData{51, 0, 0, {}};
  view->NeutralArmyCamps = {camp};
  rec::RelicCityEntityData city;
  city.Basic = rec::GeneralEntityData{61, 0, 0, {}};
  view->RelicCities = {city};  // no relic city table: dropped

  EntityWrapperList wrappers = BuildMapViewWrappers(view, {});
  std::vector<MapEntityId> ids;
  for (const auto& w : wrappers) ids.push_back(w->EntityId());
  // Wrappers come grouped by kind, with the camp 51 ahead of the stationary army 41. This is
  // neither id order nor the order in which the test fills the view, and the indexes used below
  // depend on it.
  EXPECT_EQ(ids, (std::vector<MapEntityId>{{11, Type::PlayerBase}, {12, Type::PlayerBase}, {21, Type::MarchingArmy},
                                           {31, Type::Resource}, {51, Type::NeutralArmyCamp}, {41, Type::StationaryArmy}}));
  auto first = std::dynamic_pointer_cast<MapBase>(wrappers[0]->GetEntity());
  auto again = wrappers[0]->GetEntity();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->BaseLevel(), 1);
  // The realm is not part of the base's own record; it comes from the view's KingdomId.
  EXPECT_EQ(first->RealmId(), 3);
  EXPECT_NE(again, first) << "a server wrapper builds anew";
  EXPECT_EQ(again->Id(), first->Id());
  EXPECT_EQ(first->AllianceDisplayData(), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<MapBase>(wrappers[1]->GetEntity())->BaseLevel(), 2);
  // Index 3 is the resource field, after two bases and one march.
  auto field = std::dynamic_pointer_cast<MapResource>(wrappers[3]->GetEntity());
  view.reset();  // the alliance view keeps its document
  ASSERT_TRUE(field->AllianceDisplayData());
  EXPECT_EQ(field->AllianceDisplayData()->Tag(), "TAG");

  data::RelicCityMapData row;
  row.RelicCityId = -7;
  // Without a server record the id is taken from the table row, and a negative one is kept as it
  // is.
  MapRelicCityDataWrapper slot(nullptr, row, 0);
  EXPECT_EQ(slot.EntityId(), MapEntityId(-7, Type::RelicCity));
  EXPECT_EQ(slot.GetEntity(), slot.GetEntity()) << "a relic city wrapper answers one object";
  EXPECT_FALSE(std::dynamic_pointer_cast<MapRelicCity>(slot.GetEntity())->HasServerData());
}

// The id is y * 65536 + x in 32 bits, then widened with its sign. (3, 2) gives 131072 + 3 =
// 131075, and (65539, 1) gives the same number, so ids are distinct only while x stays below
// 65536. For y 32768 the product is 2^31, which wraps to -2147483648.
TEST(MapWrapperTest, StaticTerrainIdsWrapIn32Bits) {
  struct Case {
    int32_t x, y;
    int64_t id;
  };
  const Case cases[] = {{3, 2, 131075}, {65539, 1, 131075}, {0, 32768, -2147483648LL}, {-1, 0, -1}};
  for (const auto& c : cases) {
    data::StaticTerrainData row;
    // The first listed tile decides both the id and the location; the second one just widens the
    // footprint.
    row.OverlappedTiles = std::vector<library::SerializablePoint2D>{{c.x, c.y}, {c.x + 1, c.y}};
    EXPECT_EQ(MapStaticTerrainDataWrapper::IdOf(row), c.id) << c.x << "," << c.y;
    MapStaticTerrain terrain(MapStaticTerrainDataWrapper::IdOf(row), 0, row);
    EXPECT_EQ(terrain.Location(), library::Point2D(c.x, c.y));
    EXPECT_TRUE(terrain.Contains({c.x + 1, c.y}));
    EXPECT_FALSE(terrain.Contains({c.x, c.y + 1}));
  }
}

TEST(MapSharedDataTest, SelectionPlayerLocationAndTypedEntities) {
  MapSelectionShareDataInternal selection;
  EXPECT_FALSE(selection.HasSelection());
  // With nothing selected the cell reads (-1, -1), so callers should ask HasSelection first.
  EXPECT_EQ(selection.SelectedCell(), library::Point2D(-1, -1));
  auto entity = std::make_shared<maptest::TestEntity>(MapEntityId(1, Type::PlayerBase), library::Point2D(10, 20));
  selection.SetSelectedEntity(entity);
  EXPECT_TRUE(selection.IsMapEntitySelected(entity.get()));
  maptest::TestEntity twin(MapEntityId(1, Type::PlayerBase), {10, 20});
  EXPECT_FALSE(selection.IsMapEntitySelected(&twin)) << "objects are compared, not ids";
  // One selection replaces the other: the entity is dropped, and its old cell (10, 20) does not
  // count as a selected ground tile.
  selection.SetSelectedGroundCell({5, 5});
  EXPECT_EQ(selection.SelectedEntity(), nullptr);
  EXPECT_TRUE(selection.IsGroundTileSelected({5, 5}));
  EXPECT_FALSE(selection.IsGroundTileSelected({10, 20}));

  MapPlayerSharedDataInternal player;
  EXPECT_FALSE(player.HasPlayerBaseLocation());
  // A negative x is enough to mean that there is no base location, even though y is 7.
  player.SetPlayerBaseCell({-1, 7});
  auto location = player.GetPlayerBaseLocation();
  EXPECT_FALSE(player.HasPlayerBaseLocation());
  player.SetPlayerBaseCell({3, 4});
  EXPECT_EQ(player.GetPlayerBaseLocation(), location) << "the same object, changed in place";
  EXPECT_TRUE(player.HasPlayerBaseLocation());
  // The world location is the centre of the cell: 3 + 0.5 and 4 + 0.5, on the ground.
  EXPECT_EQ(location->WorldLocation(), (engine::Vector3{3.5F, 0.0F, 4.5F}));

  MapSharedDataInternal shared;
  shared.Data()->Insert(entity->Id(), entity);
  std::vector<MapEntityPtr> out;
  // The lookup filters by type, so the one stored base is missing from a terrain query and found
  // by a base query.
  shared.GetEntities(out, Type::StaticTerrain);
  EXPECT_TRUE(out.empty());
  shared.GetEntities(out, Type::PlayerBase);
  EXPECT_EQ(out.size(), 1U);
}

// Requests are told apart by address, so plain local variables can play their part. Applying an
// answer raises the mark below which earlier requests are stale.
TEST(MapViewSequencerTest, AnAnswerToAnOlderRequestThanTheAppliedOneIsDropped) {
  MapViewSequencer sequencer;
  int older = 0, newer = 0;
  sequencer.Issue(&older);
  sequencer.Issue(&newer);
  EXPECT_TRUE(sequencer.ShouldApply(&newer));
  EXPECT_FALSE(sequencer.ShouldApply(&older)) << "the slow answer for the old area";
  EXPECT_TRUE(sequencer.ShouldApply(nullptr)) << "pushes always apply";
  // The count covers the one late answer; the push with a null request is not a drop. Both
  // requests have left the in-flight list, the older one although it was never applied.
  EXPECT_EQ(sequencer.StaleDropped(), 1);
  EXPECT_EQ(sequencer.InFlight(), 0U);
  int third = 0;
  sequencer.Issue(&third);
  EXPECT_TRUE(sequencer.ShouldApply(&third));
}

TEST(MapViewSequencerTest, PastTheInFlightBoundALateAnswerToAForgottenRequestNeverReplacesTheNewerView) {
  MapViewSequencer sequencer;
  // One slow request, then more than the bound of newer ones, the newest answered first.
  std::vector<int> requests(MapViewSequencer::MAX_IN_FLIGHT + 3);
  for (int& request : requests) sequencer.Issue(&request);
  ASSERT_TRUE(sequencer.ShouldApply(&requests.back()));
  EXPECT_EQ(sequencer.InFlight(), 0U) << "every older request is forgotten";
  // Every request but the newest lies below the mark, which makes MAX_IN_FLIGHT + 2 of them.
  EXPECT_EQ(sequencer.ForgottenBelow(), static_cast<int64_t>(requests.size() - 1));
  // Their late answers all drop: none replaces the view on screen.
  for (size_t i = 0; i + 1 < requests.size(); ++i) EXPECT_FALSE(sequencer.ShouldApply(&requests[i])) << i;
  EXPECT_EQ(sequencer.StaleDropped(), static_cast<int32_t>(requests.size() - 1));
  // After a reset, an answer to a request sent before it drops too; new requests apply.
  int before = 0, after = 0;
  sequencer.Issue(&before);
  // After the reset the sequencer no longer knows the earlier request. An unknown address counts
  // as old and is dropped; null is what marks a push.
  sequencer.Reset();
  sequencer.Issue(&after);
  EXPECT_FALSE(sequencer.ShouldApply(&before));
  EXPECT_TRUE(sequencer.ShouldApply(&after));
  EXPECT_TRUE(sequencer.ShouldApply(nullptr)) << "pushes always apply";
}

}  // namespace
}  // namespace vyk::quillon::map
