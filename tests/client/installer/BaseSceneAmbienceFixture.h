/*
 * Drives the base scene from game data made in memory, so tests can change what the player holds
 * and look at the result. Units answers the look-ups of game data from tables filled in its
 * constructor, and Held answers questions about holdings from a plain map. SetUp binds both into a
 * service container or data centre, starts the loading routine and steps the engine until the
 * asset service is initialized. After that a test writes to held->units, calls Publish, activates
 * the scene, steps at least one frame and reads the outcome through the look-up helpers.
 */
#pragma once
// The player base scene the client builds ("default_player_base") for the scene tests: loaded by
// the base's asset service on a fresh engine, with the sample world's vehicle units (their models
// named as the scene's unit templates), the units the player holds (held, published by Publish),
// the main-loop utility in the service container, and frame stepping (RunUntil: at most pFrames
// frames of pStep seconds, until pDone).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/MainLoopUtility.h"
#include "base/ambience/agents/BaseCharacterManager.h"
#include "base/ambience/agents/BirdAI.h"
#include "base/ambience/agents/DynamicGateController.h"
#include "base/ambience/agents/ObjectPathFollow.h"
#include "base/ambience/scenery/AnimatedProps.h"
#include "base/ambience/scenery/SceneryEffects.h"
#include "platform/engine/Renderer.h"
#include "base/ambience/traffic/HelipadSystem.h"
#include "base/ambience/traffic/ParkingLotVehicleSystem.h"
#include "base/ambience/traffic/PatrolSystem.h"
#include "base/ambience/vehicles/VehicleModelController.h"
#include "base/ambience/vehicles/VehicleModelPart.h"
#include "client/world/BaseAgentsScene.h"
#include "client/world/BaseTrafficScene.h"
#include "platform/engine/Animator.h"
#include "base/ambience/vehicles/ParkingLotPlayerBase.h"
#include "base/ambience/vehicles/ParkingLotVehicleGroup.h"
#include "base/scene/BuildingAssetManager.h"
#include "base/scene/PlayerBaseSceneRoot.h"
#include "binding/context/UIModelContextBase.h"
#include "client/world/DefaultPlayerBaseScene.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "core/NotificationKey.h"
#include "base/scene/HQConstruction.h"
#include "base/scene/PlayerBaseBuildingAnchors.h"
#include "base/scene/PlayerBaseSlotHandler.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Text.h"
#include "ui/windows/stack/WindowUIAssetProvider.h"
#include "ui/windows/stack/WindowUIStack.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/LightmapGameData.h"
#include "data/core/UnitGameData.h"
#include "data/core/PlayerHoldings.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Camera.h"
#include "screens/base/editor/BaseBuilderUI.h"
#include "assets/input/CameraFacing.h"
#include "platform/engine/EulerAngles.h"
#include "platform/engine/Transform.h"
#include "tests/app/NullGameData.h"


namespace vyk::quillon::ambiencetesting {

// The obtainable type under which Held answers; the vehicle ids below are its sub-types and the
// keys of Held's map.
constexpr int32_t UNIT = 7;
constexpr int32_t RAIDER = 3;      // assault
constexpr int32_t VANGUARD = 9;    // assault
constexpr int32_t JUGGERNAUT = 5;  // heavy
constexpr int32_t HARVESTER = 1;   // recon
constexpr int32_t STRIKER = 4;     // strike
// Building types of the sample base and their models ("Farm_{Level}", "Mine_{Level}",
// "Headquarters_{Level}").
constexpr int32_t FARM_TYPE = 21;
constexpr int32_t MINE_TYPE = 22;
constexpr int32_t HEADQUARTERS_TYPE = 23;
// The building model with baked lighting in the sample table, and its renderer's scale and offset.
inline const std::string LIGHTMAPPED_MODEL = "Farm_01";
// Four different values, each exact in binary floating point, so swapped components show up and a
// comparison needs no tolerance.
constexpr library::SerializableVector4 LIGHTMAPPED_SCALE_OFFSET{0.5F, 0.25F, 0.125F, 0.75F};

// The sample world's vehicles, their models named as the scene's unit templates.
class Units final : public testing::NullGameData {
 public:
  // Each table is filled as a local storage and then moved into a shared const object, so it
  // cannot change once the fixture hands it out.
  Units() {
    data::UnitGameDataStorage storage;
    // The list starts out absent and has to be created before push_back can reach into it; the
    // lightmap table below needs the same.
    storage.units.emplace();
    // The entries must all deduce to one tuple type for the braced list to compile, which is why
    // the models stay plain literals here and become std::string only inside the loop.
    for (auto [id, role, model] : {std::tuple{RAIDER, data::UnitRole::VehicleAssault, "Vehicle_Raider"},
                                   std::tuple{VANGUARD, data::UnitRole::VehicleAssault, "Vehicle_Vanguard"},
                                   std::tuple{JUGGERNAUT, data::UnitRole::VehicleHeavy, "Vehicle_Juggernaut"},
                                   std::tuple{HARVESTER, data::UnitRole::VehicleRecon, "Vehicle_Harvester"},
                                   std::tuple{STRIKER, data::UnitRole::VehicleStrike, "Vehicle_Striker"}}) {
      data::UnitData unit;
      unit.UnitId = id;
      unit.Role = role;
      unit.Category = data::UnitCategory::Vehicle;
      // The unit carries its model's name only inside this package, under the key the parking
      // group declares: id 3 ends up with "Vehicle_Raider".
      data::DisplayPackageData package;
      package.contents[ParkingLotVehicleGroup::TEMPLATE_KEY] = std::string(model);
      unit.DisplayPackage = package;
      storage.units->push_back(unit);
    }
    units = std::make_shared<const UnitGameData>(std::move(storage));
    // The baked lighting of one building model's graphics.
    data::RendererLightmapData graphics;
    graphics.RendererId = 0;
    graphics.lightmapScaleOffset = LIGHTMAPPED_SCALE_OFFSET;
    data::LightmapDataStorage lighting;
    lighting.lightmapDataMap.emplace();
    (*lighting.lightmapDataMap)[LIGHTMAPPED_MODEL] = LightmapGameData::MakeTemplate(LIGHTMAPPED_MODEL, {graphics});
    lightmaps = std::make_shared<const LightmapGameData>(std::move(lighting));
    // The building types whose models the base's asset service loads by their display packages.
    data::DisplayPackageDataStorage packageStorage;
    // The "{Level}" part is stored as literal text; nothing in this loop replaces it.
    for (auto [type, model] : {std::pair{FARM_TYPE, "Farm_{Level}"}, std::pair{MINE_TYPE, "Mine_{Level}"},
                               std::pair{HEADQUARTERS_TYPE, "Headquarters_{Level}"}}) {
      data::DisplayPackageData building;
      building.contents.try_emplace(std::string(BuildingAssetManager::TEMPLATE_KEY), std::string(model));
      // try_emplace keeps the first package of a type, so a second entry with the same type number
      // would be dropped silently.
      packageStorage.buildingPackages.try_emplace(type, building);
    }
    packages = std::make_shared<DisplayPackageGameData>(std::move(packageStorage));
  }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const DisplayPackageGameData> packages;
  std::shared_ptr<const UnitGameData> Unit() const override { return units; }
  std::shared_ptr<const LightmapGameData> Lightmap() const override { return lightmaps; }
  std::shared_ptr<const UnitGameData> units;
  std::shared_ptr<const LightmapGameData> lightmaps;
};

// The player's holdings as a mutable map. The data centre is given this same object, so an amount
// written by a test is what later queries return.
class Held final : public InventorySharedData {
 public:
  // Derived from the quantity, so an id listed with an amount of 0 counts as not held.
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override { return GetObtainableQuantity(pType, pSubType) > 0; }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    // With units = {{3, 10}}, type 7 and sub-type 3 give 10, while sub-type 9 or any other type
    // gives 0. The contains check comes first because at throws on an unknown id.
    return pType == UNIT && units.contains(pSubType) ? units.at(pSubType) : 0;
  }
  void GetObtainablesForType(int32_t pType, std::unordered_map<int32_t, int64_t>& pOutput) const override {
    if (pType != UNIT) return;
    for (const auto& [id, amount] : units) {
      // Adds to the caller's map without clearing it, overwriting an amount already there for the
      // same id. Entries of 0 or less are left out, in agreement with DoesPlayerHaveObtainable.
      if (amount > 0) pOutput.insert_or_assign(id, amount);
    }
  }
  std::unordered_map<int32_t, int64_t> units;
};

class BaseSceneAmbienceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The container is made the global one and filled before the asset service is created and the
    // load begins.
    library::GameContainer::SetDiContainer(&container);
    container.BindInstance<library::IDataCenter>(center);
    container.BindInstance<IGameData>(units);
    container.BindInstance<library::INotificationCenter>(notifications);
    heartbeatObject = engine::GameObject::Create("_Heartbeat");
    heartbeat = heartbeatObject->AddComponent<library::EngineHeartbeat>();
    // One heartbeat component fills both of the first two parameters.
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 100);
    container.BindInstance<library::IMainLoopUtility>(mainLoop);
    assets = std::make_shared<BuildingAssetManager>(units, mainLoop, center);
    DefaultPlayerBaseScene::Register();
    // At this point the map is empty unless a derived fixture filled it before calling this SetUp.
    Publish();
    mainLoop->StartRoutine(assets->LoadPlayerBaseScene());
    // Gives the load at most 100 frames of 0.02 seconds, 2 seconds of engine time, and stops early
    // once it is done. If it runs out, the assertion below fails, the test body is skipped and
    // TearDown still runs.
    for (int i = 0; i < 100 && !assets->IsInitialized(); ++i) engine.Step(0.02F);
    ASSERT_TRUE(assets->IsInitialized());
    ASSERT_NE(assets->SceneSpecifier(), nullptr);
  }
  void TearDown() override {
    // The main loop is disposed while the container is still registered. The global pointer is
    // then cleared because the container is a member and dies with the fixture.
    mainLoop->Dispose();
    library::GameContainer::SetDiContainer(nullptr);
  }
  // Puts the one held object under both the general key and the key for UNIT, so readers of either
  // see the same amounts. Call it again after changing held->units, as ParkedRaiderModel does.
  void Publish() {
    center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(held));
    center->CreateDataContainer<InventorySharedData>(InventoryUtil::GetDataKey(UNIT), std::shared_ptr<InventorySharedData>(held));
  }
  // The model names on a parking row's slots ("" for an empty slot), read after the frame's end.
  std::vector<std::string> Row(size_t pIndex) {
    ParkingLotPlayerBase* lot = assets->ParkingLot();
    std::vector<std::string> names;
    // A missing lot or an index past the last row gives an empty list, which differs from a row of
    // empty slots: three slots with only the first filled give one name and two empty strings.
    if (lot == nullptr || pIndex >= lot->vehiclesTransformGroup.size()) return names;
    for (const auto& slot : lot->vehiclesTransformGroup[pIndex]->transformList) {
      names.push_back(slot->childCount() > 0 ? slot->GetChild(0)->gameObject()->name() : "");
    }
    return names;
  }
  // What the row's label shows: the held amount's text, and which of its marks ("True",
  // "False") is shown ("<none>" when neither or both are).
  engine::Transform* RowLabel(size_t pIndex, const char* pPart) {
    // Needs a loaded lot and an existing row index; only a missing label or part is answered with
    // null.
    engine::Transform* row = assets->ParkingLot()->vehiclesTransformGroup[pIndex]->transform();
    engine::Transform* label = row->Find(DefaultPlayerBaseScene::PARKING_LABEL_NAME);
    return label != nullptr ? label->Find(pPart) : nullptr;
  }
  std::string AmountLabel(size_t pIndex) {
    engine::Transform* amount = RowLabel(pIndex, DefaultPlayerBaseScene::PARKING_AMOUNT_NAME);
    auto* text = amount != nullptr ? amount->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text() : "<none>";
  }
  std::string OwnedMark(size_t pIndex) {
    engine::Transform* owned = RowLabel(pIndex, DefaultPlayerBaseScene::PARKING_OWNED_NAME);
    if (owned == nullptr) return "<none>";
    std::string shown;
    for (int i = 0; i < owned->childCount(); ++i) {
      engine::GameObject* mark = owned->GetChild(i)->gameObject();
      if (!mark->activeInHierarchy()) continue;
      if (!shown.empty()) return "<none>";
      shown = mark->name();
    }
    return shown.empty() ? "<none>" : shown;
  }

  engine::Transform* Traffic(const char* pName) {
    // Walks down one level at a time and gives null as soon as a level is missing, which Lot
    // passes on to its caller.
    engine::Transform* ambience = assets->SceneSpecifier()->transform()->Find(DefaultPlayerBaseScene::AMBIENCE_NAME);
    engine::Transform* traffic = ambience != nullptr ? ambience->Find(BaseTrafficScene::TRAFFIC_NAME) : nullptr;
    return traffic != nullptr ? traffic->Find(pName) : nullptr;
  }
  traffic::ParkingLotVehicleSystem* Lot(const char* pName) {
    engine::Transform* lot = Traffic(pName);
    return lot != nullptr ? lot->gameObject()->GetComponent<traffic::ParkingLotVehicleSystem>() : nullptr;
  }
  // The model parked on the first row's first slot once the player holds ten "Raider" units and
  // the base is shown for a frame (nullptr, with a failure, when none is parked there).
  engine::GameObject* ParkedRaiderModel() {
    // Replaces the whole map, so Raiders are the only units held, whatever the test had set
    // before.
    held->units = {{RAIDER, 10}};
    Publish();
    assets->ActivateScene();
    engine.Step(0.05F);
    engine::Transform* slot = assets->ParkingLot()->vehiclesTransformGroup[0]->transformList[0].Get();
    // A non-fatal check, since the fatal assertions cannot be used in a function that returns a
    // value; callers have to handle the null.
    EXPECT_EQ(slot->childCount(), 1);
    return slot->childCount() == 1 ? slot->GetChild(0)->gameObject() : nullptr;
  }
  template <class Done>
  bool RunUntil(Done pDone, int pFrames, float pStep = 0.05F) {
    // The condition is tested before each step and once more after the loop, so one that comes
    // true in the last frame still counts, and pFrames of 0 only asks. It can be called twice
    // without a step between, so it should have no side effects. At the default step, 40 frames
    // are 2 seconds.
    for (int i = 0; i < pFrames && !pDone(); ++i) engine.Step(pStep);
    return pDone();
  }

  // Declared first so that it is built before the other members and destroyed after them; SetUp
  // creates game objects and components that need a living engine.
  engine::Engine engine;
  di::Container container;
  std::shared_ptr<library::IDataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<Units> units = std::make_shared<Units>();
  std::shared_ptr<library::NotificationCenter> notifications = std::make_shared<library::NotificationCenter>(nullptr);
  std::shared_ptr<Held> held = std::make_shared<Held>();
  // Plain pointers to what SetUp creates in the engine; the fixture does not delete them.
  engine::GameObject* heartbeatObject = nullptr;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<BuildingAssetManager> assets;
};

}  // namespace vyk::quillon::ambiencetesting
