// The map's scene objects: template names from the map tables, templates from the built-in
// resources loaded once per name, pooled instances under the entities' parent, an answer for
// every load (none where the tables or resources give no template), and the game reset.
#include "assets/loaders/MapAssetManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/TaskRunner.h"
#include "records/CSVToJSONUtil.h"
#include "data/core/DecorationGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MapTileGameData.h"
#include "data/core/StaticTerrainGameData.h"
#include "log/Debug.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "core/DataCenter.h"
#include "assets/loaders/CameraSharedData.h"
#include "tests/app/NullGameData.h"
#include "tests/app/StartupDeclarationChecks.h"
#include "tests/support/BundleFixtures.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// Makes a package with a single entry, the map template. The text may be a bare name or a whole
// resource path; the tables below use both.
data::DisplayPackageData Package(const std::string& pTemplate) {
  data::DisplayPackageData package;
  package.contents.try_emplace("MapTemplate", pTemplate);
  return package;
}

// Small map tables with one or two rows of each kind. Other kinds of game data keep whatever the
// null base class gives.
class MapTables final : public testing::NullGameData {
 public:
  MapTables() {
    data::MapTileGameDataStorage tiles;
    // Only levels 1 and 5 have a row. A level takes the highest row that does not exceed it: 3 and
    // 4 give base_1, 9 gives base_5, and 0 lies below the first row and gives none.
    for (int level : {1, 5}) {
      auto row = std::make_shared<data::TileDataBase>();
      row->Level = level;
      row->TemplateName = "base_" + std::to_string(level);
      tiles.baseTileList.push_back(row);
    }
    auto field = std::make_shared<data::ResourceTileData>();
    field->Level = 1;
    field->TemplateName = "field";
    tiles.resourceTileList.push_back(field);
    // With three variants, the placeholder in the name is filled with a number from 1 to 3.
    auto camp = std::make_shared<data::RandomTileData>();
    camp->Level = 1;
    camp->Count = 3;
    camp->TemplateName = "camp_{0}";
    tiles.npcTileList.push_back(camp);
    tiles.MarchingArmyTile = std::make_shared<data::TileDataBase>();
    tiles.MarchingArmyTile->TemplateName = "march";
    mapTiles = std::make_shared<const MapTileGameData>(std::move(tiles));

    data::DecorationDataStorage decorations;
    // The map sits in an optional, so it has to be created before a row can be added. The terrain
    // table below needs the same step.
    decorations.decorationMetaData.emplace();
    decorations.decorationMetaData->try_emplace(7, data::DecorationMetaData{std::string("tree"), 7});
    decoration = std::make_shared<const DecorationGameData>(std::move(decorations));

    data::StaticTerrainDataStorage terrain;
    terrain.terrainMetaData.emplace();
    terrain.terrainMetaData->try_emplace(3, data::StaticTerrainMetaData{std::string("rock"), std::nullopt, 3});
    staticTerrain = std::make_shared<const StaticTerrainGameData>(std::move(terrain));

    data::DisplayPackageDataStorage packages;
    // General packages are stored under the hash of the id written as text, so a camp of army type
    // 42 is found under the hash of "42". Relic cities are stored under the plain number.
    packages.generalPackages.try_emplace(CSVToJSONUtil::GetStringHash("42"), Package("camp_special"));
    packages.relicCityPackages.try_emplace(9, Package("Map/RelicCities/citadel"));
    displayPackages = std::make_shared<const DisplayPackageGameData>(std::move(packages));
  }
  std::shared_ptr<const MapTileGameData> MapTiles() const override { return mapTiles; }
  std::shared_ptr<const DecorationGameData> Decoration() const override { return decoration; }
  std::shared_ptr<const StaticTerrainGameData> StaticTerrain() const override { return staticTerrain; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return displayPackages; }

  std::shared_ptr<const MapTileGameData> mapTiles;
  std::shared_ptr<const DecorationGameData> decoration;
  std::shared_ptr<const StaticTerrainGameData> staticTerrain;
  std::shared_ptr<const DisplayPackageGameData> displayPackages;
};

// Builds a manager on a temporary resources folder, the tables above and a real engine. Callbacks
// made by Record collect what each load answered.
class MapAssetManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(::testing::TempDir()) /
             ("map_assets_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    // What is left out matters too. Only variant 2 of the camp exists, so picking another would
    // answer none, and "tree" has no template because the decorations folder holds just a text
    // file.
    for (const char* file : {"Debug/Map/base_1.prefab", "Debug/Map/base_5.prefab", "Debug/Map/field.prefab",
                             "Debug/Map/camp_2.prefab", "Debug/Map/camp_special.prefab", "Debug/Map/march.prefab",
                             "Debug/Map/map_teleport_draggable_template.prefab", "Debug/Map/StaticTerrain/rock.prefab",
                             "Map/RelicCities/citadel.prefab", "Debug/Map/Decorations/notes.txt"}) {
      ::vyk::testing::WriteBytes(folder / file, "template");
    }
    // The resources folder is a global setting, so the old value is kept here and put back in
    // TearDown.
    previousResources = engine::Resources::Folder();
    engine::Resources::SetFolder(folder.string());
    heartbeat = GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    runner = std::make_shared<library::TaskRunner>(mainLoop);
    manager = std::make_shared<MapAssetManager>(std::make_shared<MapTables>(), runner, mainLoop);
    parent = GameObject::Create("Entities");
    // Stands in for the parent that the logical scene would otherwise supply, so most tests can
    // run without loading a scene.
    manager->SetParentObject(parent);
  }
  void TearDown() override {
    // The manager goes first, while the engine and the resources folder it works with are still in
    // place.
    manager.reset();
    engine::Resources::SetFolder(previousResources);
    fs::remove_all(folder);
  }
  // Steps the frames that an asynchronous load needs to finish and deliver its answer. Three are
  // enough for the loads in these tests.
  void Frames(int pCount = 3) {
    for (int i = 0; i < pCount; ++i) engine.Step(1.0f / 30);
  }
  // Records each answer: the template the instance copies (its name without "(Clone)") or "none".
  static std::string TemplateOf(GameObject* pInstance) {
    if (!pInstance) return "none";
    std::string name = pInstance->name();
    // Cuts from the last "(Clone)" onward: "base_1(Clone)" becomes "base_1". A name without the
    // suffix is returned unchanged.
    if (const auto clone = name.rfind("(Clone)"); clone != std::string::npos) name.erase(clone);
    return name;
  }
  // A load that gives nothing adds "none" to the answers but no entry to the instances. The two
  // lists therefore drift apart, and an index into one does not fit the other.
  IMapAssetManager::Callback Record() {
    return [this](GameObject* pInstance) {
      answers.push_back(TemplateOf(pInstance));
      if (pInstance) instances.push_back(pInstance);
    };
  }

  // The engine is the first member and so the last to be destroyed, after the main loop, the
  // runner and the manager.
  engine::Engine engine;
  fs::path folder;
  std::string previousResources;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<library::TaskRunner> runner;
  std::shared_ptr<MapAssetManager> manager;
  GameObject* parent = nullptr;
  std::vector<std::string> answers;
  std::vector<GameObject*> instances;
};

TEST_F(MapAssetManagerTest, DeclaresItsJobAndGameReset) {
  testing::ExpectMatchesTable(manager->GetStartupDeclarations(), "MapAssetManager",
                              {"LoadMapLogicalScene", "ResetManager"});
}

// The camera is filled in by the scene builder when the scene loads, so it is null before that.
class FixedCamera final : public IMapCameraController {
 public:
  engine::Camera* MainCamera() const override { return camera; }
  engine::Camera* camera = nullptr;
};

TEST_F(MapAssetManagerTest, TheLogicalSceneLoadsOnceHiddenWithItsCameraPublishedAndItsGraphicsMerged) {
  FixedCamera cameras;
  // The builder stands in for the scene's content and runs when the manager loads the scene. It
  // captures the local camera controller by reference, and the specifier keeps a pointer to it, so
  // the controller has to outlive both.
  engine::SceneManager::RegisterScene(MapAssetManager::SCENE_NAME, [&](engine::Scene) {
    auto* root = GameObject::Create("MapRoot");
    auto* specifier = root->AddComponent<MapSceneSpecifier>();
    cameras.camera = GameObject::Create("MapCamera")->AddComponent<engine::Camera>();
    specifier->cameraController = &cameras;
    specifier->entitiesParent = GameObject::Create("MapEntities");
    specifier->environmentEffects = GameObject::Create("Weather");
  });
  engine::SceneManager::RegisterScene(MapAssetManager::GRAPHICS_SCENE_NAME,
                                      [](engine::Scene) { GameObject::Create("Terrain"); });
  auto dataCenter = std::make_shared<library::DataCenter>();
  // Replaces the fixture's manager with one that has a data center. This one gets no parent
  // through SetParentObject, so its instances must find theirs through the scene's specifier.
  manager = std::make_shared<MapAssetManager>(std::make_shared<MapTables>(), runner, mainLoop, dataCenter);
  engine::Routine job = manager->LoadMapLogicalScene();
  // The job is stepped by hand, with an engine frame between steps so that the scene load can
  // advance. The limit of 30 turns a job that never ends into a failed check instead of a hang.
  for (int i = 0; i < 30 && job.Step(); ++i) Frames(1);
  ASSERT_TRUE(job.IsDone());
  EXPECT_TRUE(manager->IsInitialized());
  MapSceneSpecifier* specifier = manager->SceneSpecifier();
  ASSERT_NE(specifier, nullptr);
  EXPECT_FALSE(specifier->environmentEffects->activeSelf()) << "the map starts hidden";
  EXPECT_FALSE(cameras.camera->gameObject()->activeSelf());
  manager->ActivateScene();
  EXPECT_TRUE(specifier->environmentEffects->activeSelf());
  // The job put the scene's camera into the shared data under the map key, where other code can
  // find it without knowing the manager.
  auto camera = dataCenter->GetData<CameraSharedData>(CameraSharedData::MAP_KEY);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->MainCamera(), cameras.camera);

  auto graphics = manager->LoadMapGraphics();
  for (int i = 0; i < 30 && !graphics->IsFinished(); ++i) Frames(1);
  ASSERT_TRUE(graphics->IsFinished());
  EXPECT_EQ(graphics->Exception(), nullptr);
  // A second call returns the very same task, so a caller who comes late can wait on it without
  // starting another scene load.
  EXPECT_EQ(manager->LoadMapGraphics(), graphics) << "loaded at most once";
  // Gives the emptied graphics scene time to unload. Its object survives because it has been moved
  // under the specifier of the logical scene.
  Frames(2);
  ASSERT_NE(manager->GraphicsParentObject(), nullptr) << "kept after its scene was unloaded";
  EXPECT_EQ(manager->GraphicsParentObject()->transform()->parent(), specifier->transform());

  // This load is synchronous, so the instance is there without a frame being stepped.
  manager->LoadTeleportPlacement(Record());
  ASSERT_EQ(instances.size(), 1u);
  EXPECT_EQ(instances[0]->transform()->parent(), specifier->EntitiesParent()->transform());

  // After a game reset the job ends at once and the scene stays.
  manager->ResetManager();
  // The first step already reports the end, so no scene is loaded a second time. The specifier and
  // the graphics task are the same as before the reset.
  engine::Routine again = manager->LoadMapLogicalScene();
  EXPECT_FALSE(again.Step());
  EXPECT_EQ(manager->SceneSpecifier(), specifier);
  EXPECT_EQ(manager->LoadMapGraphics(), graphics);
}

TEST_F(MapAssetManagerTest, ALogicalSceneWithoutItsSpecifierFailsTheJob) {
  // The scene loads, but none of its objects carries a MapSceneSpecifier. The error leaves the job
  // as an exception thrown from Step.
  engine::SceneManager::RegisterScene(MapAssetManager::SCENE_NAME, [](engine::Scene) { GameObject::Create("Bare"); });
  engine::Routine job = manager->LoadMapLogicalScene();
  bool failed = false;
  try {
    for (int i = 0; i < 30 && job.Step(); ++i) Frames(1);
  } catch (const std::exception&) {
    failed = true;
  }
  EXPECT_TRUE(failed);
  EXPECT_FALSE(manager->IsInitialized());
}

TEST_F(MapAssetManagerTest, TwoBasesOfOneLevelShareOneLoadAndGetTwoInstancesUnderTheParent) {
  // The second request comes while the template for the first is still loading. It waits for the
  // same load, but each request gets its own copy.
  manager->LoadBase(3, Record());
  manager->LoadBase(4, Record());  // the same row (level 1) and template
  EXPECT_TRUE(answers.empty()) << "asynchronous: answered on a later frame";
  Frames();
  ASSERT_EQ(answers, (std::vector<std::string>{"base_1", "base_1"}));
  EXPECT_EQ(manager->ResourceLoads(), 1);
  EXPECT_NE(instances[0], instances[1]);
  for (GameObject* instance : instances) {
    EXPECT_EQ(instance->transform()->parent(), parent->transform());
    EXPECT_TRUE(instance->activeSelf());
  }
  manager->LoadBase(9, Record());  // level 5's row
  Frames();
  EXPECT_EQ(answers.back(), "base_5");

  // Given back and asked again: the same instance comes back, with no new load.
  GameObject* first = instances[0];
  // Read before the return, because returning an instance moves it.
  const float height = first->transform()->position().y;
  manager->ReturnAsset(first);
  manager->ReturnAsset(nullptr);
  // Idle instances are counted by template name. The count of 1 also shows that returning null
  // added nothing.
  EXPECT_EQ(manager->IdleInstances("base_1"), 1);
  EXPECT_TRUE(first->activeSelf()) << "parked out of sight, not switched off";
  EXPECT_EQ(first->transform()->position().y, height + 2048);
  // Level 1 uses the same template, so the parked instance is taken again. The two loads counted
  // below are base_1 and base_5 from earlier.
  manager->LoadBase(1, Record());
  Frames();
  EXPECT_EQ(instances.back(), first);
  EXPECT_EQ(manager->ResourceLoads(), 2);
}

TEST_F(MapAssetManagerTest, SynchronousLoadsReuseTheirPooledInstances) {
  manager->LoadTeleportPlacement(Record());
  manager->LoadTeleportPlacement(Record());
  ASSERT_EQ(instances.size(), 2u);
  EXPECT_NE(instances[0], instances[1]);
  // Only the first instance goes back, so the next request has exactly one idle object to take.
  // The second one stays with its caller.
  manager->ReturnAsset(instances[0]);
  manager->LoadTeleportPlacement(Record());
  EXPECT_EQ(instances.back(), instances[0]) << "the same template, so the pooled instance";
}

// The objects the lightmap applier was given, by name.
class RecordingLightmaps final : public ILightmapApplier {
 public:
  // Writes "none" for a null object, so a call without an object would show up in the list instead
  // of crashing the test.
  void SetLightmaps(GameObject* pObject) override { lit.push_back(pObject ? pObject->name() : "none"); }
  std::vector<std::string> lit;
};

TEST_F(MapAssetManagerTest, NewInstancesAndTheMergedGraphicsGetTheBakedLightmaps_PooledOnesKeepTheirs) {
  auto lightmaps = std::make_shared<RecordingLightmaps>();
  // Set before the first load, so that the instances made below pass through the recorder.
  manager->SetLightmapApplier(lightmaps);
  manager->LoadTeleportPlacement(Record());
  manager->LoadTeleportPlacement(Record());
  ASSERT_EQ(instances.size(), 2u);
  EXPECT_EQ(lightmaps->lit.size(), 2u) << "each new instance once";
  manager->ReturnAsset(instances[0]);
  // Served from the pool, so the applier must not be called again and the count stays at 2.
  manager->LoadTeleportPlacement(Record());
  EXPECT_EQ(instances.back(), instances[0]);
  EXPECT_EQ(lightmaps->lit.size(), 2u) << "the pooled instance kept its lightmaps";

  engine::SceneManager::RegisterScene(MapAssetManager::GRAPHICS_SCENE_NAME,
                                      [](engine::Scene) { GameObject::Create("Terrain"); });
  auto graphics = manager->LoadMapGraphics();
  // The graphics are loaded here without a logical scene. Their object is the third one lit, after
  // the two placements.
  for (int i = 0; i < 30 && !graphics->IsFinished(); ++i) Frames(1);
  ASSERT_TRUE(graphics->IsFinished());
  EXPECT_EQ(lightmaps->lit.back(), "Terrain");
  EXPECT_EQ(lightmaps->lit.size(), 3u);
}

TEST_F(MapAssetManagerTest, CampsPickTheirVariantOrTheirArmyTypesTemplate) {
  // The sign is dropped before the remainder is taken. A signed remainder of -7 by 3 is -1, which
  // would give variant 0, outside the range from 1 to 3.
  manager->LoadNeutralArmyCamp(0, 1, -7, Record());   // level 1; |-7| mod 3 + 1 = 2
  // The package supplies the whole template name, so no variant number is filled in.
  manager->LoadNeutralArmyCamp(-4, 42, 0, Record());  // the display package of army type 42
  Frames();
  EXPECT_EQ(answers, (std::vector<std::string>{"camp_2", "camp_special"}));
}

TEST_F(MapAssetManagerTest, EveryLoadAnswersOnce_NoneWhereNoTemplateIsGiven) {
  // Loads that fail in the tables, and the synchronous ones, answer inside the call. The field,
  // the citadel and the rock need a resource load and answer after the frames, so the answers do
  // not follow the order of the calls.
  manager->LoadBase(0, Record());                     // below the first base row
  manager->LoadResource(2, 1, Record());              // a resource type the table lacks
  manager->LoadResource(0, 1, Record());              // the field
  manager->LoadRelicCity({.RelicCityId = 1, .RelicCityGdId = 9, .Location = {10, 20}, .OverlappedTiles = std::nullopt}, Record());
  manager->LoadRelicCity({.RelicCityId = 2, .RelicCityGdId = 8, .Location = {}, .OverlappedTiles = std::nullopt}, Record());  // no package
  data::StaticTerrainData rock;
  rock.TerrainId = 3;
  manager->LoadStaticTerrain(rock, Record());
  data::StaticTerrainData unknown;
  unknown.TerrainId = 4;
  manager->LoadStaticTerrain(unknown, Record());
  manager->LoadStationary(Record());                  // the file has no row: a fresh one, no name
  manager->LoadMarching(Record());                    // synchronous
  manager->LoadTeleportPlacement(Record());
  // Seven answers are in before any frame: five without a template, in call order, then the two
  // synchronous loads. The remaining three arrive below in the order they were asked for.
  EXPECT_EQ(answers, (std::vector<std::string>{"none", "none", "none", "none", "none", "march",
                                               "map_teleport_draggable_template"}));
  Frames();
  EXPECT_EQ(answers.size(), 10u);
  EXPECT_EQ(answers[7], "field");
  EXPECT_EQ(answers[8], "citadel") << "from the template at its whole path";
  EXPECT_EQ(answers[9], "rock");
  // Index 3 is the citadel, because loads without an instance add nothing to this list: march, the
  // teleport placement and the field come before it. The city's two coordinates become x and z.
  const engine::Vector3 city = instances[3]->transform()->position();
  EXPECT_EQ(city.x, 10.0f);
  EXPECT_EQ(city.z, 20.0f);
}

// A part without a copy of its own (a plain component).
class Uncopyable final : public engine::Component {};

TEST_F(MapAssetManagerTest, ATemplateThatCannotBeCopiedStillAnswersItsLoadsWithNoInstance) {
  // With the file gone, the template registered below under the same path is the one the load
  // finds.
  fs::remove(folder / "Debug/Map/field.prefab");
  GameObject* stored = GameObject::Create("field");
  // This component derives straight from Component and not from Cloneable, so copying the object
  // fails although the template itself was found.
  stored->AddComponent<Uncopyable>();
  stored->SetActive(false);
  engine::Resources::RegisterTemplate("Debug/Map/field", stored);
  std::vector<std::string> errors;
  // Collects error messages only. The sink holds a reference to a local list, so the old one has
  // to be put back before the test ends.
  const auto oldSink = Debug::SetSink([&](LogLevel pLevel, std::string_view, std::string_view pText) {
    if (pLevel == LogLevel::Error) errors.emplace_back(pText);
  });
  // Two requests wait on one template. The failed copy for the first must not keep the second from
  // getting its answer.
  manager->LoadResource(0, 1, Record());
  manager->LoadResource(0, 1, Record());
  Frames();
  Debug::SetSink(oldSink);
  // Registered templates are shared by the whole process, so they are cleared to keep "field" from
  // reaching later tests.
  engine::Resources::ClearTemplates();
  EXPECT_EQ(answers, (std::vector<std::string>{"none", "none"}));
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("'field' cannot be copied"), std::string::npos) << errors.front();
}

TEST_F(MapAssetManagerTest, DecorationsGetTheirCell_AlsoWithoutAnInstance) {
  std::vector<std::pair<std::string, library::Point2D>> seen;
  const auto record = [&](GameObject* pInstance, library::Point2D pCell) {
    seen.emplace_back(TemplateOf(pInstance), pCell);
  };
  // The cell comes from x and z. For the tree, 3.9 gives 3 and -2.5 gives -2, where rounding down
  // would give -3. The unknown one gets 1 and 8.
  data::DecorationData tree{{3.9f, 0, -2.5f}, 7};      // the template "tree" is no resource
  data::DecorationData unknown{{1.2f, 0, 8.7f}, 99};  // an id the table lacks
  manager->LoadDecoration(tree, record);
  manager->LoadDecoration(unknown, record);
  Frames();
  // The unknown id was asked for second but answers first: it fails in the table, while "tree" has
  // to wait for its resource load to fail.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, "none");
  EXPECT_EQ(seen[0].second, (library::Point2D{1, 8}));
  EXPECT_EQ(seen[1].first, "none") << "a missing template answers none";
  EXPECT_EQ(seen[1].second, (library::Point2D{3, -2})) << "truncated toward zero";
  // The manager remembers that "tree" gave no template. The load count therefore stays at 1 after
  // this third request.
  manager->LoadDecoration(tree, record);
  Frames();
  EXPECT_EQ(seen.size(), 3u) << "a failed name answers at once from then on";
  EXPECT_EQ(manager->ResourceLoads(), 1);
}

TEST_F(MapAssetManagerTest, AResetEmptiesThePoolAndTheCache_LateReturnsAreDestroyed) {
  manager->LoadBase(1, Record());
  manager->LoadResource(0, 1, Record());
  Frames();
  // The resource tile is idle in the pool when the reset comes, while the base stays with the
  // caller. That covers both states an instance can be in.
  manager->ReturnAsset(instances[1]);
  manager->LoadBase(9, Record());  // base_5: in flight across the reset
  // Three things end here: the pool, the cached templates and the load of base_5 that has not
  // arrived yet.
  manager->ResetManager();
  Frames();
  EXPECT_EQ(answers.back(), "none") << "a load cut by the reset still answers";
  // The handle is needed to see the destruction, since a raw pointer would still look valid
  // afterwards.
  engine::Ref<GameObject> late(instances[0]);
  // This instance belongs to the pool from before the reset. The new pool does not take it in, and
  // the object is gone after one frame.
  manager->ReturnAsset(instances[0]);
  Frames(1);
  EXPECT_EQ(late.Get(), nullptr) << "the new pool does not know it";
  manager->LoadBase(1, Record());
  Frames();
  EXPECT_EQ(answers.back(), "base_1");
  // The four loads are base_1, field, base_5 and base_1 again. With the cache kept, the last one
  // would not have counted and the total would be 3.
  EXPECT_EQ(manager->ResourceLoads(), 4) << "the cache was emptied";
}

}  // namespace
}  // namespace vyk::quillon
