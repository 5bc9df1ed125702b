// The relic city data controller over both section tables: a city the server reports before
// its static terrain slot is placed, the merge when the slot arrives, later server updates, the
// scene object and its map info, a second load of one city, a load that arrives after the slot
// left, and the removal.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/core/DisplayPackageGameData.h"
#include "data/core/RelicCityGameData.h"
#include "data/core/StaticTerrainGameData.h"
#include "map/model/EntityDataWrappers.h"
#include "map/model/MapManager.h"
#include "map/model/MapRelicCity.h"
#include "map/model/RelicCityDataController.h"
#include "map/scenery/StaticTerrainAreaShapes.h"
#include "map/scenery/StaticTerrainDataController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/app/NullGameData.h"
#include "tests/map/MapTestSupport.h"

namespace vyk::quillon::map {
namespace {

using library::Point2D;
using library::Rectangle;
using StaticTerrainType = data::StaticTerrainData::StaticTerrainType;
// Two section controllers feed one RelicCityDataController: server carries what the server
// reports, client what the static terrain slots add and remove. The tests push records through
// ServerReports, move the visible rectangle with PlaceSlot and LeaveSlot, and answer object loads
// by hand through the fake asset manager, so they decide whether a load ends before or after its
// slot leaves. Results are read back through HeldCity, RecordedInfo and the asset manager's
// pending and returned lists. The tables, the slot and the server records meet in the same id and
// cell.
constexpr int32_t CITY = 9;  // the city's id on the map
constexpr int32_t FORT = 4242;  // its game-data id
const Point2D CELL{30, 40};

// The tables are plain public members and start out null. SetUp fills them before it builds the
// controllers that read them.
class CityGameData final : public testing::NullGameData {
 public:
  std::shared_ptr<const StaticTerrainGameData> StaticTerrain() const override { return terrain; }
  std::shared_ptr<const RelicCityGameData> RelicCity() const override { return cities; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const StaticTerrainGameData> terrain;
  std::shared_ptr<const RelicCityGameData> cities;
  std::shared_ptr<const DisplayPackageGameData> packages;
};

// The one city row, used in the tables and again inside the server records, so both sides agree on
// id and cell. It lists three overlapped tiles, while the slot built in SetUp lists only CELL.
data::RelicCityMapData Row() {
  data::RelicCityMapData row;
  row.RelicCityId = CITY;
  row.RelicCityGdId = FORT;
  row.Location = {CELL.x, CELL.y};
  row.OverlappedTiles = std::vector<library::SerializablePoint2D>{{30, 40}, {31, 40}, {30, 41}};
  return row;
}

class RelicCityDataTest : public ::testing::Test {
 protected:
  // The tables have to be in gameData before slots and controller are built with it. Both
  // controllers share client: slots reports its entities there, and controller receives them.
  void SetUp() override {
    data::RelicCityMapDataStorage map;
    map.relicCityById.emplace(CITY, Row());
    // The row is entered by cell as well as by id, because the slot below carries a position but
    // no city id.
    map.mapCoordToRelicCityId.emplace(data::RelicCityMapDataStorage::CellKey(CELL.x, CELL.y), CITY);
    data::RelicCityGameDataStorage definitions;
    gameData->cities = std::make_shared<const RelicCityGameData>(
        std::make_shared<const data::RelicCityGameDataStorage>(definitions),
        std::make_shared<const data::RelicCityMapDataStorage>(map));
    data::StaticTerrainDataStorage terrain;
    data::StaticTerrainData slot;
    // Half a cell is added to reach the cell's centre: cell (30, 40) gives x 30.5 and z 40.5. The
    // map's y runs along the scene's z.
    slot.Position = {static_cast<float>(CELL.x) + 0.5F, 0.0F, static_cast<float>(CELL.y) + 0.5F};
    slot.OverlappedTiles = std::vector<library::SerializablePoint2D>{{CELL.x, CELL.y}};
    slot.TerrainType = StaticTerrainType::RelicCitySlot;
    terrain.TerrainData = {slot};
    terrain.MapSize = {768, 768};
    gameData->terrain = std::make_shared<const StaticTerrainGameData>(std::move(terrain));
    data::DisplayPackageDataStorage packages;
    data::DisplayPackageData fort;
    fort.contents.emplace("Reference", std::string("fort"));
    // Found by the game-data id 4242. The Reference text is what the map info later shows as its
    // RelicCityGdId, in place of the number.
    packages.relicCityPackages.emplace(FORT, fort);
    gameData->packages = std::make_shared<const DisplayPackageGameData>(std::move(packages));
    slots = std::make_unique<StaticTerrainDataController>(assets, gameData, nullptr, client);
    controller = std::make_unique<RelicCityDataController>(assets, gameData, server, client);
  }
  // The controllers go in the reverse of the order they were built in, while the section
  // controllers and assets they were given are still alive.
  void TearDown() override {
    controller.reset();
    slots.reset();
  }
  // The server's record of the city: entity 500, protected until pUntil, held by pAlliance.
  void ServerReports(int64_t pUntil, int32_t pAlliance, MapViewUpdateType pType = MapViewUpdateType::FullView) {
    auto record = std::make_shared<records::RelicCityEntityData>();
    record->Basic = records::GeneralEntityData{500, CELL.x, CELL.y, {}};
    record->ProtectedTimestamp = pUntil;
    record->AllianceId = pAlliance;
    EntityWrapperList list;
    // The 4 is the city's realm as the server gives it. It is what tells a city known only from
    // the server from one that has taken the slot's realm, which is 0.
    list.push_back(std::make_unique<MapRelicCityDataWrapper>(record, Row(), 4));
    server.UpdateSection(list, pType);
  }
  // The rectangle covers CELL at (30, 40), so the slot comes into view, its city is added through
  // client and an object load starts.
  void PlaceSlot() { slots->UpdateStaticTerrainData(Rectangle({0, 0}, {100, 100})); }
  // CELL lies outside the rectangle at (500, 500), so the slot goes out of view and its city is
  // removed.
  void LeaveSlot() { slots->UpdateStaticTerrainData(Rectangle({500, 500}, {10, 10})); }
  // A relic city object carrying its map info and an overlapped-cells component.
  engine::GameObject* CityObject(float pX = 30.7F, float pZ = 40.2F) {
    engine::GameObject* object = engine::GameObject::Create("relic city");
    object->transform()->SetPosition({pX, 0.0F, pZ});
    object->AddComponent<RelicCityMapInfo>();
    object->AddComponent<StaticTerrainOverlappedTiles>();
    return object;
  }

  // Declared first, so it is built before the other members and destroyed after them.
  engine::Engine loop;
  MapSectionDataController server;
  MapSectionDataController client;
  std::shared_ptr<maptest::FakeAssetManager> assets = std::make_shared<maptest::FakeAssetManager>();
  std::shared_ptr<CityGameData> gameData = std::make_shared<CityGameData>();
  std::unique_ptr<StaticTerrainDataController> slots;
  std::unique_ptr<RelicCityDataController> controller;
};

TEST_F(RelicCityDataTest, AServerCityHeldBeforeItsSlotIsMergedIntoTheSlotWhichThenTakesTheUpdates) {
  ServerReports(1'000, 3);
  auto held = controller->HeldCity(CITY);
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(held->HasServerData());
  EXPECT_EQ(held->RealmId(), 4);

  PlaceSlot();
  // held still points to the first entity after the controller has changed its holder, so the two
  // can be compared and the old one's realm read.
  auto slot = controller->HeldCity(CITY);
  ASSERT_NE(slot, nullptr);
  EXPECT_NE(slot, held) << "the slot (which owns the scene object) becomes the holder";
  ASSERT_TRUE(slot->HasServerData()) << "the slot took the server's data";
  EXPECT_EQ(slot->ServerData()->AllianceId(), 3);
  EXPECT_EQ(slot->RealmId(), 0) << "the held entity takes the slot's realm first, so both carry it";
  EXPECT_EQ(held->RealmId(), 0);

  // A later server record flows into the slot.
  ServerReports(2'000, 7, MapViewUpdateType::UpdateEntity);
  // slot is not looked up again. The entity read before the second report has to show the new
  // values, so the update happened in place.
  ASSERT_TRUE(slot->HasServerData());
  EXPECT_EQ(slot->ServerData()->AllianceId(), 7);
  EXPECT_EQ(slot->ServerData()->ProtectedTimestamp(), 2'000);
}

TEST_F(RelicCityDataTest, TheLoadedObjectCarriesTheCitysInfoAndASlotThatLeavesHandsItBack) {
  PlaceSlot();
  // Placing the slot only asks for the object. The load stays pending until Answer, and there is
  // no map info before that.
  ASSERT_EQ(assets->pending.size(), 1U);
  engine::GameObject* first = CityObject();
  assets->Answer(first);
  RelicCityMapInfo* info = controller->RecordedInfo(CITY);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->gameObject(), first);
  EXPECT_EQ(info->RelicCityId, CITY);
  EXPECT_EQ(info->RelicCityGdId, "fort") << "the display package's reference";
  EXPECT_EQ(info->Position(), Point2D(30, 40)) << "scene x and z truncated";
  // The tiles come from the city's table row. Taken from the slot they would be the single cell
  // (30, 40).
  EXPECT_EQ(*first->GetComponent<StaticTerrainOverlappedTiles>()->overlappedTiles,
            (std::vector<Point2D>{{30, 40}, {31, 40}, {30, 41}}));
  EXPECT_EQ(controller->HeldCity(CITY)->SceneObject(), first);

  // The slot leaves and comes back: the object goes back, the info is forgotten, and the
  // new load is recorded.
  LeaveSlot();
  EXPECT_EQ(controller->RecordedInfo(CITY), nullptr);
  // The list holds first alone: it went back once, when the slot left.
  EXPECT_EQ(assets->returned, (std::vector<engine::GameObject*>{first}));
  PlaceSlot();
  engine::GameObject* second = CityObject();
  assets->Answer(second);
  EXPECT_EQ(controller->RecordedInfo(CITY)->gameObject(), second);
}

TEST_F(RelicCityDataTest, ALoadOfTheSameCityWhileOneIsRecordedGivesTheOlderObjectBack) {
  PlaceSlot();
  engine::GameObject* first = CityObject();
  assets->Answer(first);
  // A second entity of the same city is added without the first leaving: its object replaces
  // the first, which goes back to the asset manager.
  MapSectionDataController::EntityList again{std::make_shared<MapRelicCity>(CITY, 0, Row(), CELL, nullptr)};
  // Raised directly on client, past slots, so no removal of the first entity comes before it.
  client.EntitiesAdded.Invoke(again, MapViewUpdateType::AddEntity);
  // Only the new load is pending, because the first one left the list when it was answered.
  ASSERT_EQ(assets->pending.size(), 1U);
  engine::GameObject* second = CityObject();
  assets->Answer(second);
  EXPECT_EQ(controller->RecordedInfo(CITY)->gameObject(), second);
  EXPECT_EQ(assets->returned, (std::vector<engine::GameObject*>{first}));
  // The entity added last is the holder, although the slot's own entity was never removed.
  EXPECT_EQ(controller->HeldCity(CITY), again.front());
}

TEST_F(RelicCityDataTest, ALoadArrivingAfterItsSlotLeftOrAfterClearGoesBackAndAFailedLoadRecordsNothing) {
  PlaceSlot();
  LeaveSlot();
  engine::GameObject* late = CityObject();
  // The city is gone when its object arrives. Nothing would own the object or give it back later,
  // so it is returned at once and no info is recorded.
  assets->Answer(late);
  EXPECT_EQ(controller->RecordedInfo(CITY), nullptr);
  EXPECT_EQ(assets->returned, (std::vector<engine::GameObject*>{late}));

  PlaceSlot();
  // Clear forgets the city but does not stop its load. The answer still arrives and has to be
  // turned away like the late one above.
  controller->Clear();
  EXPECT_EQ(controller->HeldCity(CITY), nullptr);
  engine::GameObject* cleared = CityObject();
  assets->Answer(cleared);
  EXPECT_EQ(controller->RecordedInfo(CITY), nullptr);
  EXPECT_EQ(assets->returned.back(), cleared);

  // Clear was called on the relic city controller alone. The slot is taken out and placed again so
  // that client reports a new entity and a new load starts.
  LeaveSlot();
  PlaceSlot();
  // A null object stands for a failed load: the city stays held, but without a scene object or map
  // info.
  assets->Answer(nullptr);
  EXPECT_EQ(controller->RecordedInfo(CITY), nullptr);
  EXPECT_EQ(controller->HeldCity(CITY)->SceneObject(), nullptr);
}

// The record and its row both say cell (1, 1), while the tables place the city at (30, 40). The
// city is looked up by its cell, so the familiar id in the row is not enough to have it held.
TEST_F(RelicCityDataTest, AServerCityTheTableDoesNotKnowAtItsCellIsSkipped) {
  auto record = std::make_shared<records::RelicCityEntityData>();
  record->Basic = records::GeneralEntityData{501, 1, 1, {}};
  data::RelicCityMapData elsewhere = Row();
  elsewhere.Location = {1, 1};
  EntityWrapperList list;
  list.push_back(std::make_unique<MapRelicCityDataWrapper>(record, elsewhere, 4));
  server.UpdateSection(list, MapViewUpdateType::FullView);
  EXPECT_EQ(controller->HeldCity(CITY), nullptr);
}

// In the map service the relic city records come first: a server record of a city whose slot
// is placed has reached the slot's city when the service's own handlers see the batch.
TEST_F(RelicCityDataTest, TheMapServicesHandlersSeeTheServersDataAlreadyOnTheSlotsCity) {
  // The manager works with its own section and city controllers. Of the fixture only assets and
  // gameData are used, so the slot has to be placed again through the manager.
  MapManager manager(nullptr, nullptr, nullptr, assets, nullptr, gameData, nullptr, nullptr, nullptr);
  manager.StaticTerrain().UpdateStaticTerrainData(Rectangle({0, 0}, {100, 100}));
  ASSERT_NE(manager.RelicCities().HeldCity(CITY), nullptr) << "the slot's city";
  std::vector<int32_t> seenAlliances;
  // The ASSERT inside leaves only the lambda, not the test. A missing city then leaves
  // seenAlliances empty, which the comparison at the end also reports.
  const IMapManager::EntityCallback waiting([&](MapEntityPtr) {
    auto city = std::dynamic_pointer_cast<IMapRelicCityEntity>(manager.GetMapEntityAtLocation(CELL));
    ASSERT_NE(city, nullptr);
    // The -1 marks a call that found the city without server data, so a wrong order shows as a
    // value in the list and not as a missing entry.
    seenAlliances.push_back(city->HasServerData() ? city->ServerData()->AllianceId() : -1);
  });
  manager.RegisterForEntityAddedAtLocation(CELL, waiting);

  auto record = std::make_shared<records::RelicCityEntityData>();
  record->Basic = records::GeneralEntityData{500, CELL.x, CELL.y, {}};
  record->ProtectedTimestamp = 1'000;
  record->AllianceId = 3;
  EntityWrapperList list;
  list.push_back(std::make_unique<MapRelicCityDataWrapper>(record, Row(), 4));
  manager.ServerAuthorativeSectionDataController().UpdateSection(list, MapViewUpdateType::AddEntity);
  // One entry also means that the callback ran once for the batch.
  EXPECT_EQ(seenAlliances, std::vector<int32_t>{3}) << "the waiting callback saw the slot's city without the server's data";
  // seenAlliances, which the callback writes to, is destroyed before manager, as it was declared
  // later. Dispose runs while both still exist.
  manager.Dispose();
}

}  // namespace
}  // namespace vyk::quillon::map
