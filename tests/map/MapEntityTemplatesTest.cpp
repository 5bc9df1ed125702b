// The entity objects of the world map as the client shows them: the map scene built by code
// stores the entity templates, the map service loads them for the entities of the local server's
// map view and places the copies, and each copy's labels show its own entity.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "assets/input/FaceTransform.h"
#include "assets/loaders/MapAssetManager.h"
#include "base/SceneObjectInputHandler.h"
#include "core/NotificationCenter.h"
#include "core/ScriptableVariableDatabase.h"
#include "binding/context/UIModelContextBase.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MapTileGameData.h"
#include "data/core/RelicCityGameData.h"
#include "data/core/StaticTerrainGameData.h"
#include "log/Debug.h"
#include "map/model/EntityDataWrappers.h"
#include "map/model/MapManager.h"
#include "map/scene/ArmyMarchingSceneHandler.h"
#include "map/scene/ArmyMarchingTrack.h"
#include "map/scene/MapEntityPoolHandler.h"
#include "map/scene/MapEntityPresentationHandler.h"
#include "map/scene/MapEntityTemplates.h"
#include "map/scene/MapLogicalScene.h"
#include "map/scene/MapSceneHandlers.h"
#include "map/scene/RelicCitySceneHandler.h"
#include "map/scenery/MapStaticTerrainSceneHandler.h"
#include "map/scenery/StaticTerrainAreaShapes.h"
#include "platform/di/Container.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CameraProjection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "tests/app/NullGameData.h"
#include "tests/map/MapTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/support/NamedContexts.h"
#include "tools/localserver/MapWorldScript.h"

namespace vyk::quillon::map {
namespace {

namespace rec = network::servermessages::protobuf;

constexpr int32_t FIELD_TYPE = 1;
constexpr int32_t FIELD_LEVEL = 2;
// A camp of neutral raiders near the bases.
constexpr int64_t CAMP = 300;
constexpr int32_t CAMP_LEVEL = 3;
// A forest piece and a relic city slot of the static terrain near the bases.
constexpr int32_t FOREST_ID = 7;
const library::Point2D FOREST_CELL{13, 8};
constexpr int32_t CITY = 9;     // the relic city's map id
constexpr int32_t FORTRESS = 4242;  // its game-data id
const library::Point2D CITY_CELL{8, 8};

// Map tiles naming the scene's own templates: the world's level-3 bases, its steel field.
class SceneTiles final : public quillon::testing::NullGameData {
 public:
  SceneTiles() {
    data::MapTileGameDataStorage storage;
    auto base = std::make_shared<data::TileDataBase>();
    base->Level = 3;
    base->TemplateName = std::string(MapEntityTemplates::BASE_TEMPLATES[1]);
    storage.baseTileList.push_back(base);
    auto field = std::make_shared<data::ResourceTileData>();
    field->Level = FIELD_LEVEL;
    field->TileResourceType = FIELD_TYPE;
    field->TemplateName = std::string(MapEntityTemplates::RESOURCE_TEMPLATES[1]);
    storage.resourceTileList.push_back(field);
    // The level-3 camps of neutral raiders.
    auto camp = std::make_shared<data::RandomTileData>();
    camp->Level = CAMP_LEVEL;
    camp->TemplateName = std::string(MapEntityTemplates::CAMP_TEMPLATES[1]);
    storage.npcTileList.push_back(camp);
    tiles = std::make_shared<const MapTileGameData>(std::move(storage));

    data::StaticTerrainDataStorage terrain;
    data::StaticTerrainData forest;
    forest.Position = {static_cast<float>(FOREST_CELL.x) + 0.5F, 0.0F, static_cast<float>(FOREST_CELL.y) + 0.5F};
    forest.Rotation = {0.0F, 90.0F, 0.0F};
    forest.Scale = {2.0F, 3.0F, 2.0F};
    forest.OverlappedTiles = std::vector<library::SerializablePoint2D>{{FOREST_CELL.x, FOREST_CELL.y}};
    forest.TerrainId = FOREST_ID;
    data::StaticTerrainData slot;
    slot.Position = {static_cast<float>(CITY_CELL.x) + 0.5F, 0.0F, static_cast<float>(CITY_CELL.y) + 0.5F};
    slot.OverlappedTiles = std::vector<library::SerializablePoint2D>{{CITY_CELL.x, CITY_CELL.y}};
    slot.TerrainType = data::StaticTerrainData::StaticTerrainType::RelicCitySlot;
    terrain.TerrainData = {forest, slot};
    data::StaticTerrainMetaData meta;
    meta.TemplateName = std::string(MapEntityTemplates::STATIC_TERRAIN_TEMPLATES[0].name);
    meta.TerrainId = FOREST_ID;
    terrain.terrainMetaData.emplace();
    terrain.terrainMetaData->try_emplace(FOREST_ID, meta);
    terrain.MapSize = {768, 768};
    staticTerrain = std::make_shared<const StaticTerrainGameData>(std::move(terrain));

    data::RelicCityMapData row;
    row.RelicCityId = CITY;
    row.RelicCityGdId = FORTRESS;
    row.Location = {CITY_CELL.x, CITY_CELL.y};
    row.OverlappedTiles = std::vector<library::SerializablePoint2D>{{CITY_CELL.x, CITY_CELL.y}};
    data::RelicCityMapDataStorage placements;
    placements.relicCityById.try_emplace(CITY, row);
    placements.mapCoordToRelicCityId.try_emplace(data::RelicCityMapDataStorage::CellKey(CITY_CELL.x, CITY_CELL.y), CITY);
    cities = std::make_shared<const RelicCityGameData>(std::make_shared<const data::RelicCityGameDataStorage>(),
                                                       std::make_shared<const data::RelicCityMapDataStorage>(placements));
    data::DisplayPackageDataStorage packageStorage;
    data::DisplayPackageData fortress;
    fortress.contents.emplace("Reference", std::string("fortress"));
    fortress.contents.emplace("MapTemplate", std::string(MapEntityTemplates::RELIC_CITY_TEMPLATE));
    packageStorage.relicCityPackages.emplace(FORTRESS, fortress);
    packages = std::make_shared<const DisplayPackageGameData>(std::move(packageStorage));
  }
  std::shared_ptr<const MapTileGameData> MapTiles() const override { return tiles; }
  std::shared_ptr<const StaticTerrainGameData> StaticTerrain() const override { return staticTerrain; }
  std::shared_ptr<const RelicCityGameData> RelicCity() const override { return cities; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const MapTileGameData> tiles;
  std::shared_ptr<const StaticTerrainGameData> staticTerrain;
  std::shared_ptr<const RelicCityGameData> cities;
  std::shared_ptr<const DisplayPackageGameData> packages;
};

rec::MapViewData World() {
  rec::MapViewData world = maptest::LoopbackWorld();
  for (auto& field : world.ResourceBuildings) {
    field.ResourceType = FIELD_TYPE;
    field.ResourceLevel = FIELD_LEVEL;
  }
  return world;
}

class MapEntityTemplatesTest : public ::testing::Test {
 protected:
  explicit MapEntityTemplatesTest(rec::MapViewData pWorld = World()) : script(std::move(pWorld)) {
    contexts->current = "MapContext";
    container.BindInstance<library::IGameContextManager>(contexts);
    library::GameContainer::SetDiContainer(&container);
    SceneObjectInputHandler::ClearSelection();
    oldSink = Debug::SetLineSink([this](const LogLine& pLine) { lines.emplace_back(pLine.message); });
    script.SetUser(1, std::nullopt);
    script.Install(harness.protocol);
    harness.Connect();
    harness.PublishUser(1);
    assets = std::make_shared<MapAssetManager>(gameData, harness.taskRunner, harness.mainLoop);
    manager = std::make_shared<MapManager>(harness.connection, harness.dataCenter, notifications, assets, nullptr,
                                           gameData, harness.taskRunner, nullptr, harness.mainLoop);
    manager->SeedLoadDelays(5);
  }
  ~MapEntityTemplatesTest() override {
    manager->Dispose();
    Debug::SetLineSink(oldSink);
    SceneObjectInputHandler::ClearSelection();
    library::GameContainer::SetDiContainer(nullptr);
  }

  // The map scene loads, the service sets up on it and the camera looks at the world's entities
  // until the bases and the field have their objects.
  void ShowTheWorld() {
    MapLogicalScene::Register();
    harness.mainLoop->StartRoutine(assets->LoadMapLogicalScene());
    ASSERT_TRUE(harness.RunUntil([&] { return assets->SceneSpecifier() != nullptr; }));
    harness.mainLoop->StartRoutine(manager->SetupManager());
    ASSERT_TRUE(harness.RunUntil([&] { return manager->IsInitialized(); }));
    assets->ActivateScene();
    assets->SceneSpecifier()->CameraController()->FocusOnPoint({11.0F, 0.0F, 6.0F});
    ASSERT_TRUE(harness.RunUntil([&] {
      manager->Update();
      for (int64_t id : {100, 101, 102}) {
        if (Object({id, MapEntityType::PlayerBase}) == nullptr) return false;
      }
      return Object({200, MapEntityType::Resource}) != nullptr;
    }));
  }
  engine::GameObject* Object(MapEntityId pId) {
    auto entity = manager->ServerAuthorativeSectionDataController().GetMapEntity(pId);
    return entity ? entity->SceneObject() : nullptr;
  }
  static std::string LabelText(const engine::Ref<engine::Text>& pLabel) { return pLabel ? pLabel->text() : "<none>"; }

  std::shared_ptr<quillon::testing::NamedContexts> contexts = std::make_shared<quillon::testing::NamedContexts>();
  di::Container container;
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  localserver::MapWorldScript script;
  std::shared_ptr<library::NotificationCenter> notifications = std::make_shared<library::NotificationCenter>(harness.heartbeat);
  std::shared_ptr<SceneTiles> gameData = std::make_shared<SceneTiles>();
  std::shared_ptr<MapAssetManager> assets;
  std::shared_ptr<MapManager> manager;
  Debug::LineSink oldSink;
  std::vector<std::string> lines;
};

TEST_F(MapEntityTemplatesTest, EachBaseOnTheMapShowsItsOwnLevelAndNameOnTheLabelsOfItsCopy) {
  ShowTheWorld();
  engine::GameObject* stored = engine::Resources::LoadTemplate(MapEntityTemplates::PathOf(MapEntityTemplates::BASE_TEMPLATES[1]));
  ASSERT_NE(stored, nullptr) << "the map scene stored no base template";
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* object = Object({100 + i, MapEntityType::PlayerBase});
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object, stored);
    EXPECT_TRUE(object->activeInHierarchy());
    auto* handler = object->GetComponent<MapBaseSceneHandler>();
    ASSERT_NE(handler, nullptr) << "the base's object carries no scene handler";
    // The labels are the copy's own (children of its object), not the template's.
    ASSERT_NE(handler->levelLabel.Get(), nullptr);
    EXPECT_EQ(handler->levelLabel->transform()->parent(), object->transform());
    EXPECT_EQ(handler->playerNameLabel->transform()->parent(), object->transform());
    EXPECT_EQ(handler->allianceFlag->transform()->parent(), object->transform());
    EXPECT_EQ(LabelText(handler->levelLabel), "3");
    EXPECT_EQ(LabelText(handler->playerNameLabel), "P" + std::to_string(i));
    // No alliance: the tag is off and the flag hidden.
    EXPECT_FALSE(handler->allianceTagLabel->enabled());
    EXPECT_FALSE(handler->allianceFlag->gameObject()->activeSelf());
    EXPECT_NE(object->GetComponent<MapEntityPoolHandler>(), nullptr);
  }
  // The template itself shows nobody.
  EXPECT_EQ(LabelText(stored->GetComponent<MapBaseSceneHandler>()->playerNameLabel), "");

  engine::GameObject* field = Object({200, MapEntityType::Resource});
  auto* fieldHandler = field->GetComponent<MapResourceSceneHandler>();
  ASSERT_NE(fieldHandler, nullptr);
  EXPECT_EQ(fieldHandler->levelLabel->transform()->parent(), field->transform());
  EXPECT_EQ(LabelText(fieldHandler->levelLabel), std::to_string(FIELD_LEVEL));
#if defined(VYK_DEBUG)
  // The developer run says what each object shows.
  const std::string expected = "Map entity [Id=101, Type=PlayerBase] shown by ";
  bool logged = false;
  for (const std::string& line : lines) {
    if (line.rfind(expected, 0) == 0) {
      EXPECT_NE(line.find(": level 3, name \"P1\", no alliance"), std::string::npos) << line;
      logged = true;
    }
  }
  EXPECT_TRUE(logged) << "no log line of base 101";
#endif
}

rec::RaiderCampEntityData Camp(int32_t pLevel) {
  rec::RaiderCampEntityData camp;
  camp.Basic = rec::GeneralEntityData{CAMP, 13, 7, {}};
  camp.ArmyId = 10;
  camp.ArmyTypeId = 2;
  camp.Level = pLevel;
  camp.Health = 3000;
  return camp;
}

// The world with a camp of neutral raiders beside the bases.
class MapCampTemplatesTest : public MapEntityTemplatesTest {
 protected:
  MapCampTemplatesTest() : MapEntityTemplatesTest(WithCamp()) {}
  static rec::MapViewData WithCamp() {
    rec::MapViewData world = World();
    world.NeutralArmyCamps.push_back(Camp(CAMP_LEVEL));
    return world;
  }
};

// A camp's object is a copy of the camp template whose level label is its own and shows the
// camp's level; the label follows an update of the camp.
TEST_F(MapCampTemplatesTest, ACampShowsItsLevelOnItsCopysOwnLabelAndFollowsItsUpdates) {
  ShowTheWorld();
  ASSERT_TRUE(harness.RunUntil([&] {
    manager->Update();
    return Object({CAMP, MapEntityType::NeutralArmyCamp}) != nullptr;
  })) << "the camp got no object";
  engine::GameObject* object = Object({CAMP, MapEntityType::NeutralArmyCamp});
  engine::GameObject* stored = engine::Resources::LoadTemplate(MapEntityTemplates::PathOf(MapEntityTemplates::CAMP_TEMPLATES[1]));
  ASSERT_NE(stored, nullptr) << "the map scene stored no camp template";
  EXPECT_NE(object, stored);
  auto* handler = object->GetComponent<NpcBaseSceneHandler>();
  ASSERT_NE(handler, nullptr) << "the camp's object carries no scene handler";
  ASSERT_NE(handler->levelLabel.Get(), nullptr);
  EXPECT_EQ(handler->levelLabel->transform()->parent(), object->transform()) << "the copy's own label";
  EXPECT_EQ(LabelText(handler->levelLabel), std::to_string(CAMP_LEVEL));
  EXPECT_EQ(LabelText(stored->GetComponent<NpcBaseSceneHandler>()->levelLabel), "") << "the template shows no camp";

  // An update of the camp, as the map service applies a server's update document.
  auto update = std::make_shared<rec::MapViewData>();
  update->KingdomId = 4;
  update->NeutralArmyCamps.push_back(Camp(5));
  MapViewWrapperServices services;
  services.assetManager = assets;
  manager->ServerAuthorativeSectionDataController().UpdateSection(BuildMapViewWrappers(update, services),
                                                                  MapViewUpdateType::UpdateEntity);
  EXPECT_TRUE(harness.RunUntil([&] {
    manager->Update();
    engine::GameObject* shown = Object({CAMP, MapEntityType::NeutralArmyCamp});
    auto* label = shown != nullptr ? shown->GetComponent<NpcBaseSceneHandler>() : nullptr;
    return label != nullptr && LabelText(label->levelLabel) == "5";
  })) << "the label stays at " << LabelText(handler->levelLabel);
}

// A copy of the march template moves its own track parts, not the template's.
TEST_F(MapEntityTemplatesTest, AMarchCopyMovesItsOwnTrack) {
  MapLogicalScene::Register();
  harness.mainLoop->StartRoutine(assets->LoadMapLogicalScene());
  ASSERT_TRUE(harness.RunUntil([&] { return assets->SceneSpecifier() != nullptr; }));
  engine::GameObject* stored = engine::Resources::LoadTemplate(MapEntityTemplates::PathOf(MapEntityTemplates::MARCH_TEMPLATES[0]));
  ASSERT_NE(stored, nullptr);
  engine::GameObject* copy = engine::Instantiate(stored);
  copy->SetActive(true);
  auto* handler = copy->GetComponent<ArmyMarchingSceneHandler>();
  ASSERT_NE(handler, nullptr);
  ASSERT_NE(handler->Track.Get(), nullptr);
  EXPECT_EQ(handler->Track->transform()->parent(), copy->transform());
  EXPECT_EQ(handler->ArmyRoot->transform()->root(), copy->transform());
  handler->SetMarch({0.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 10.0F}, 0.5F, 0.0F, false, MarchIntent{}, MarchLineType::ArmySelf);
  harness.Frame();
  EXPECT_TRUE(handler->ArmyRoot->activeSelf());
  EXPECT_FALSE(handler->RallyRoot->activeSelf());
  EXPECT_NEAR(handler->Track->transform()->localScale().z, 10.0F, 1e-3);
  // The template's track is untouched.
  auto* storedTrack = stored->GetComponentInChildren<ArmyMarchingTrack>(true);
  ASSERT_NE(storedTrack, nullptr);
  EXPECT_NEAR(storedTrack->transform()->localScale().z, 1.0F, 1e-6);
  EXPECT_NEAR(storedTrack->MarchRoot->localPosition().z, 0.0F, 1e-6);
  engine::DestroyImmediate(copy);
}

// The static terrain around the view gets its objects from the map scene's templates: the forest
// piece turns and scales its own graphics part and names its place; the relic city on its slot
// writes its state into its own model context and its map info carries its row.
TEST_F(MapEntityTemplatesTest, TheStaticTerrainAndTheRelicCityShowOnTheirOwnCopies) {
  ShowTheWorld();
  engine::GameObject* forest = nullptr;
  engine::GameObject* city = nullptr;
  ASSERT_TRUE(harness.RunUntil([&] {
    manager->Update();
    auto piece = manager->StaticTerrain().GetEntityAtLocation(FOREST_CELL);
    forest = piece ? piece->SceneObject() : nullptr;
    RelicCityMapInfo* info = manager->RelicCities().RecordedInfo(CITY);
    city = info ? info->gameObject() : nullptr;
    return forest != nullptr && city != nullptr;
  })) << "forest " << (forest != nullptr) << ", city " << (city != nullptr) << ", client entities "
       << manager->ClientAuthorativeSectionDataController().MapEntityData().size() << ", held city "
       << (manager->RelicCities().HeldCity(CITY) != nullptr) << " with object "
       << (manager->RelicCities().HeldCity(CITY) && manager->RelicCities().HeldCity(CITY)->SceneObject() != nullptr);

  engine::GameObject* storedForest =
      engine::Resources::LoadTemplate(MapEntityTemplates::StaticTerrainPathOf(MapEntityTemplates::STATIC_TERRAIN_TEMPLATES[0].name));
  ASSERT_NE(storedForest, nullptr);
  EXPECT_NE(forest, storedForest);
  auto* terrain = forest->GetComponent<MapStaticTerrainSceneHandler>();
  ASSERT_NE(terrain, nullptr);
  ASSERT_NE(terrain->GraphicsParent(), nullptr);
  EXPECT_EQ(terrain->GraphicsParent()->transform()->parent(), forest->transform()) << "the copy names its own part";
  EXPECT_NEAR(forest->transform()->position().x, static_cast<float>(FOREST_CELL.x) + 0.5F, 1e-4);
  EXPECT_NEAR(forest->transform()->localScale().y, 1.0F, 1e-6) << "the root takes only the position";
  EXPECT_NEAR(terrain->GraphicsParent()->transform()->localScale().y, 3.0F, 1e-6);
  const engine::Vector3 right = terrain->GraphicsParent()->transform()->rotation() * engine::Vector3::forward();
  EXPECT_NEAR(right.x, 1.0F, 1e-4) << "turned a quarter about the up axis";
  EXPECT_NEAR(storedForest->GetComponent<MapStaticTerrainSceneHandler>()->GraphicsParent()->transform()->localScale().y, 1.0F, 1e-6);
  auto* place = forest->GetComponent<StaticTerrainUIInfo>();
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->GetDisplayPackageGroupReference(), MapEntityTemplates::STATIC_TERRAIN_TEMPLATES[0].placeName);

  engine::GameObject* storedCity = engine::Resources::LoadTemplate(MapEntityTemplates::RELIC_CITY_TEMPLATE);
  ASSERT_NE(storedCity, nullptr);
  EXPECT_NE(city, storedCity);
  EXPECT_TRUE(city->activeInHierarchy());
  EXPECT_NEAR(city->transform()->position().z, static_cast<float>(CITY_CELL.y), 1e-4);
  auto* info = city->GetComponent<RelicCityMapInfo>();
  EXPECT_EQ(info->RelicCityId, CITY);
  EXPECT_EQ(info->RelicCityGdId, "fortress");
  auto* handler = city->GetComponent<RelicCitySceneHandler>();
  ASSERT_NE(handler, nullptr);
  ASSERT_NE(handler->model.Get(), nullptr);
  EXPECT_EQ(handler->model->gameObject(), city) << "the copy writes into its own model context";
  const library::ValueDictionary& shown = handler->model->Blackboard();
  ASSERT_EQ(shown.count("IsProtected"), 1U);
  EXPECT_FALSE(shown.at("IsProtected").ToBoolean()) << "no protection time";
  ASSERT_EQ(shown.count("RelicCityActive"), 1U);
  EXPECT_EQ(storedCity->GetComponent<RelicCitySceneHandler>()->model->Blackboard().count("IsProtected"), 0U)
      << "the template shows no city";
  EXPECT_NE(city->GetComponent<MapEntityPoolHandler>(), nullptr);
  // The city's cells come from its map row into the copy's own holder; the template keeps none.
  auto* cells = city->GetComponent<StaticTerrainOverlappedTiles>();
  ASSERT_NE(cells, nullptr) << "the city's cells have nowhere to go";
  ASSERT_EQ(cells->overlappedTiles->size(), 1U);
  EXPECT_EQ(cells->overlappedTiles->front(), CITY_CELL);
  EXPECT_TRUE(storedCity->GetComponent<StaticTerrainOverlappedTiles>()->overlappedTiles->empty());
}

// A copy of a static terrain template turns and scales its own graphics part.
TEST(MapStaticTerrainTemplate, ACopyNamesItsOwnGraphicsPart) {
  engine::Engine engine;
  engine::GameObject* piece = engine::GameObject::Create("Ridge");
  engine::GameObject* graphics = engine::GameObject::Create("Graphics");
  graphics->transform()->SetParent(piece->transform(), false);
  piece->AddComponent<MapStaticTerrainSceneHandler>()->graphicsParent = graphics;
  engine::GameObject* copy = engine::Instantiate(piece);
  auto* handler = copy->GetComponent<MapStaticTerrainSceneHandler>();
  ASSERT_NE(handler, nullptr);
  ASSERT_NE(handler->GraphicsParent(), nullptr);
  EXPECT_NE(handler->GraphicsParent(), graphics);
  EXPECT_EQ(handler->GraphicsParent()->transform()->parent(), copy->transform());
}

// Every label of an entity's copy turns the way the map camera looks, and follows the camera when
// it turns.
TEST_F(MapEntityTemplatesTest, TheLabelsOfEachCopyFaceTheWayTheMapCameraLooks) {
  ShowTheWorld();
  engine::Camera* camera = assets->SceneSpecifier()->CameraController()->MainCamera();
  ASSERT_NE(camera, nullptr);
  const auto expectFacing = [&](const std::string& pWhen) {
    const engine::Vector3 look = camera->transform()->rotation() * engine::Vector3::forward();
    const engine::Vector3 up = camera->transform()->rotation() * engine::Vector3::up();
    ASSERT_GT(std::fabs(look.y), 0.5F) << "the camera looks down";
    for (MapEntityId id : {MapEntityId{101, MapEntityType::PlayerBase}, MapEntityId{200, MapEntityType::Resource}}) {
      engine::GameObject* object = Object(id);
      ASSERT_NE(object, nullptr) << id.ToString();
      for (engine::Text* label : object->GetComponentsInChildren<engine::Text>(true)) {
        const engine::Vector3 forward = label->transform()->rotation() * engine::Vector3::forward();
        const engine::Vector3 labelUp = label->transform()->rotation() * engine::Vector3::up();
        const std::string what = pWhen + ": " + id.ToString() + " " + label->gameObject()->name();
        EXPECT_NEAR((forward - look).magnitude(), 0.0F, 1e-3F) << what;
        EXPECT_NEAR((labelUp - up).magnitude(), 0.0F, 1e-3F) << what;
      }
    }
  };
  for (int i = 0; i < 3; ++i) harness.Frame();
  expectFacing("at the first view");
  // A turn of the camera by hand (a tilt, as an animation would give it) is followed at the
  // frame's end.
  const engine::Vector3 before = camera->transform()->rotation() * engine::Vector3::forward();
  camera->transform()->SetRotation(engine::Quaternion::Euler(45.0F, 30.0F, 0.0F));
  harness.Frame();
  ASSERT_GT((camera->transform()->rotation() * engine::Vector3::forward() - before).magnitude(), 0.1F) << "the camera did not turn";
  expectFacing("after a turn");
}

// Stands in for the nameplates over the entity objects: asked to play an entity's disappearance,
// it announces it at once where this client's nameplates announce a finished one.
class AnnouncingNameplates final : public IMapNameplates {
 public:
  void OpenNameplateOn(engine::GameObject* pHost, std::shared_ptr<IMapEntity> pEntity) override { shown[pHost] = pEntity; }
  bool NotifyNameplateOfDisappearance(engine::GameObject* pHost) override {
    const auto it = shown.find(pHost);
    std::shared_ptr<IMapEntity> entity = it != shown.end() ? it->second.lock() : nullptr;
    if (!entity) return false;
    MapEntityTemplates::EntityDespawns()->Invoke(entity);
    return true;
  }
  std::map<engine::GameObject*, std::weak_ptr<IMapEntity>> shown;
};

// A base's object is placed in its appearance's first pose by its own presentation; when a server
// push deletes the base, that object (not its neighbours', not the template's) plays its own
// disappearance and goes back to the pool, parked above the map, only when the clip has ended.
TEST_F(MapEntityTemplatesTest, ADeletedBasePlaysItsOwnDisappearanceAndGoesBackWhenItEnds) {
  auto nameplates = std::make_shared<AnnouncingNameplates>();
  manager->SetNameplates(nameplates);
  ShowTheWorld();
  engine::GameObject* stored = engine::Resources::LoadTemplate(MapEntityTemplates::PathOf(MapEntityTemplates::BASE_TEMPLATES[1]));
  ASSERT_NE(stored, nullptr);
  auto* storedPresentation = stored->GetComponent<MapEntityPresentationHandler>();
  ASSERT_NE(storedPresentation, nullptr) << "the base template has no presentation";
  const MapEntityId gone{101, MapEntityType::PlayerBase};
  const MapEntityId stays{100, MapEntityType::PlayerBase};
  engine::Ref<engine::GameObject> object(Object(gone));
  engine::GameObject* neighbour = Object(stays);
  ASSERT_NE(object.Get(), nullptr);
  ASSERT_NE(neighbour, nullptr);
  ASSERT_EQ(nameplates->shown.count(object.Get()), 1U) << "the base got no nameplate";
  auto* presentation = object->GetComponent<MapEntityPresentationHandler>();
  ASSERT_NE(presentation, nullptr) << "the base's object has no presentation";
  ASSERT_NE(presentation, storedPresentation);
  EXPECT_EQ(presentation->MapEntity(), manager->ServerAuthorativeSectionDataController().GetMapEntity(gone));
  engine::Animation* player = presentation->animationComponent.Get();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->gameObject(), object.Get()) << "the copy plays on its own player";
  // Placed: rewound, sampled once and stopped on the appearance's first frame.
  EXPECT_EQ(player->samples(), 1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_FLOAT_EQ(player->time(), 0.0F);
  engine::Animation* neighbourPlayer = neighbour->GetComponent<MapEntityPresentationHandler>()->animationComponent.Get();
  ASSERT_NE(neighbourPlayer, nullptr);

  rec::MapViewData deleted;
  deleted.KingdomId = 4;
  deleted.BaseBuildings.push_back(World().BaseBuildings[1]);
  ASSERT_EQ(deleted.BaseBuildings.front().Basic->EntityId, gone.Id);
  script.QueuePush(localserver::ScriptedAction::Raw(localserver::MapWorldScript::Push(rec::MapViewUpdateType::DeleteEntity, deleted)));
  manager->SectionAreaController()->ForceUpdate();  // the push follows the answer of the next view request
  ASSERT_TRUE(harness.RunUntil([&] {
    manager->Update();
    return manager->ServerAuthorativeSectionDataController().GetMapEntity(gone) == nullptr;
  })) << "the pushed deletion never arrived";
  ASSERT_NE(object.Get(), nullptr);
  EXPECT_TRUE(player->IsPlaying(MapEntityTemplates::DESPAWN_CLIP)) << "playing " << player->playingClip();
  EXPECT_LT(object->transform()->position().y, 1.0F) << "still shown while it disappears";
  EXPECT_FALSE(neighbourPlayer->isPlaying()) << "a neighbour with another id does nothing";
  EXPECT_FALSE(storedPresentation->animationComponent->isPlaying()) << "the template's player stays still";
  float waited = 0.0F;
  ASSERT_TRUE(harness.RunUntil([&] {
    waited += 0.1F;  // each try runs one frame of 0.1 s
    return object->transform()->position().y > 2000.0F;
  })) << "the object never went back";
  EXPECT_GE(waited + 0.15F, MapEntityTemplates::DESPAWN_SECONDS) << "given back before its clip ended";
  EXPECT_NE(Object(stays), nullptr);
}

// The client's shipped variable database mirrors every teleport into the entity objects: a pushed
// teleport of a player whose id no base carries leaves every object alone; one whose id is a
// base's marks that base's object, and only it, as teleported for its delay of game time.
TEST_F(MapEntityTemplatesTest, APushedTeleportMarksOnlyTheTeleportedBasesObjectForItsDelay) {
  const std::filesystem::path resources =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "client" / "main" / "resources";
  library::ScriptableVariableDatabase::SetInstance(nullptr);
  library::ScriptableVariableDatabase::SetResourceLoader([resources](std::string_view pName) -> std::optional<std::string> {
    std::ifstream in(resources / (std::string(pName) + ".json"));
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  struct Restore {
    ~Restore() {
      library::ScriptableVariableDatabase::SetResourceLoader(nullptr);
      library::ScriptableVariableDatabase::SetInstance(nullptr);
    }
  } restore;
  ShowTheWorld();
  const auto presentationOf = [&](int64_t pId) {
    engine::GameObject* object = Object({pId, MapEntityType::PlayerBase});
    return object != nullptr ? object->GetComponent<MapEntityPresentationHandler>() : nullptr;
  };
  MapEntityPresentationHandler* teleported = presentationOf(101);
  MapEntityPresentationHandler* neighbour = presentationOf(100);
  ASSERT_NE(teleported, nullptr);
  ASSERT_NE(neighbour, nullptr);
  ASSERT_NE(teleported->EntityTeleported, nullptr) << "the base's object hears no teleports";
  EXPECT_EQ(teleported->EntityTeleported, neighbour->EntityTeleported) << "one variable for every object";
  const auto teleport = [&](int64_t pUser) {
    script.QueuePush(localserver::ScriptedAction::Push(
        {{"$type", "VYK.Quillon.Network.ServerMessages.TeleportPlayerBaseNetResponse, VYK.Quillon.ServerMessages"},
         {"realmId", 4}, {"x", 40}, {"y", 40}, {"userId", pUser}}));
    manager->SectionAreaController()->ForceUpdate();  // the push follows the next view's answer
    return harness.RunUntil([&] {
      manager->Update();
      return teleported->EntityTeleported->GetValue() == pUser;
    });
  };
  ASSERT_TRUE(teleport(7)) << "the first teleport never arrived";
  EXPECT_FALSE(teleported->IsTeleported());
  EXPECT_FALSE(neighbour->IsTeleported());
  ASSERT_TRUE(teleport(101)) << "the second teleport never arrived";
  EXPECT_TRUE(teleported->IsTeleported());
  EXPECT_FALSE(neighbour->IsTeleported()) << "another base's object took it";
  for (int i = 0; i < 5; ++i) harness.Frame();
  EXPECT_TRUE(teleported->IsTeleported()) << "cleared before its delay";
  EXPECT_TRUE(harness.RunUntil([&] { return !teleported->IsTeleported(); }, 10)) << "never cleared";
}

// The map camera's view is off-centre: what lies straight ahead shows above the screen's middle.
TEST_F(MapEntityTemplatesTest, TheMapCamerasVanishingPointSitsAboveTheScreensMiddle) {
  MapLogicalScene::Register();
  harness.mainLoop->StartRoutine(assets->LoadMapLogicalScene());
  ASSERT_TRUE(harness.RunUntil([&] { return assets->SceneSpecifier() != nullptr; }));
  engine::Camera* camera = assets->SceneSpecifier()->CameraController()->MainCamera();
  ASSERT_NE(camera, nullptr);
  auto* projection = camera->GetComponent<engine::CameraProjection>();
  ASSERT_NE(projection, nullptr) << "the map camera keeps the symmetric view";
  const engine::Matrix4x4 m = projection->projectionMatrix();
  // A point d ahead on the view axis (-z in view space): clip = m * (0, 0, -d, 1).
  const float d = 10.0F;
  const float w = m.m[3][2] * -d + m.m[3][3];
  const float x = (m.m[0][2] * -d + m.m[0][3]) / w;
  const float y = (m.m[1][2] * -d + m.m[1][3]) / w;
  EXPECT_NEAR(x, 0.0F, 1e-5F) << "centred across";
  const float h = 2.0F * camera->nearClipPlane * std::tan(camera->fieldOfView * 0.5F * 3.14159265F / 180.0F);
  EXPECT_NEAR(y, 2.0F * MapLogicalScene::VIEW_OFFSET_Y * 0.01F / h, 1e-3F) << "raised by the offset's share of the window";
  EXPECT_GT(y, 0.0F);
}

// The map camera turns over the rotation zone of the scene and back once the view leaves it.
TEST_F(MapEntityTemplatesTest, TheMapCameraTurnsOverItsRotationZone) {
  MapLogicalScene::Register();
  harness.mainLoop->StartRoutine(assets->LoadMapLogicalScene());
  ASSERT_TRUE(harness.RunUntil([&] { return assets->SceneSpecifier() != nullptr; }));
  assets->ActivateScene();
  auto* controller = assets->SceneSpecifier()->CameraController();
  engine::Camera* camera = controller->MainCamera();
  ASSERT_NE(camera, nullptr);
  const auto yaw = [&] {
    const engine::Vector3 forward = camera->transform()->rotation() * engine::Vector3::forward();
    return std::atan2(forward.x, forward.z) * 180.0F / 3.14159265F;
  };
  const auto viewAt = [&](float pX, float pZ) {
    controller->FocusOnPoint({pX, 0.0F, pZ});
    for (int i = 0; i < 150; ++i) harness.Frame();
  };
  // The zone turns the camera about its own up axis, which the pitch tilts: a turn t shows as the
  // heading atan(tan t / cos pitch) on the ground.
  const auto heading = [](float pTurn) {
    const float rad = 3.14159265F / 180.0F;
    return std::atan(std::tan(pTurn * rad) / std::cos(MapLogicalScene::DEFAULT_PITCH * rad)) / rad;
  };
  viewAt(MapLogicalScene::DEFAULT_VIEW_TARGET_X, MapLogicalScene::DEFAULT_VIEW_TARGET_Z);
  EXPECT_NEAR(yaw(), 0.0F, 0.01F);
  viewAt(MapLogicalScene::ROTATION_ZONE_CENTRE, MapLogicalScene::ROTATION_ZONE_CENTRE);
  EXPECT_NEAR(yaw(), heading(MapLogicalScene::ROTATION_ZONE_YAW), 0.05F) << "inside the zone";
  // Half-way across the border the turn is half blended in (3t^2 - 2t^3 at t = 1/2).
  const float border = MapLogicalScene::ROTATION_ZONE_CENTRE - MapLogicalScene::ROTATION_ZONE_SIZE / 2.0F;
  viewAt(border - MapLogicalScene::ROTATION_ZONE_BLEND / 2.0F, MapLogicalScene::ROTATION_ZONE_CENTRE);
  EXPECT_NEAR(yaw(), heading(MapLogicalScene::ROTATION_ZONE_YAW / 2.0F), 0.05F) << "on the border";
  viewAt(MapLogicalScene::DEFAULT_VIEW_TARGET_X, MapLogicalScene::DEFAULT_VIEW_TARGET_Z);
  EXPECT_NEAR(yaw(), 0.0F, 0.01F) << "back out of the zone";
}

}  // namespace
}  // namespace vyk::quillon::map
