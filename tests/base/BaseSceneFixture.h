/*
 * Supplies the game data, scene objects and clocks the base tests run on, so a test needs neither
 * asset files nor a server. BaseGameData fills three tables in its constructor and then hands out
 * shared pointers to const tables, while BuildBaseScene makes the objects and returns plain
 * pointers to them. SceneAssetManager joins the two: it passes each model load to a real
 * BuildingAssetManager and answers the scene root with the pointer it was given. A load finds a
 * model only if MakeModelTemplate was called before with the name that the package template gives
 * once the level is written in.
 */
#pragma once
// A small player base for the tests: an engine, game data with a slot table (slots 1 to 4 of
// type FIELD, 9 of type YARD), a building table (FARM, movable with levels 1 to 3; MINE with
// levels 1 and 2; every level makes 100 x level an hour of the resource whose type is the building
// type, boostable by PRODUCTION_BOOST) whose display packages name the templates "Farm_{Level}" and "Mine_{Level}", a
// hand-built scene root with the slots 1 to 3 under its slots parent and a general slot
// template, model templates "Farm_01", "Farm_03" and "Mine_01" in the built-in resources, and
// the clocks the base service reads.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "base/editor/BaseBuilderCollider.h"
#include "base/scene/BuildingAssetManager.h"
#include "base/scene/IBaseCameraController.h"
#include "base/scene/PlayerBaseBuildingGraphicsHandler.h"
#include "base/scene/PlayerBaseBuildingInputHandler.h"
#include "base/scene/PlayerBaseSceneRoot.h"
#include "base/scene/PlayerBaseSlotHandler.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/SlotGameData.h"
#include "net/startup/IServerTimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon::basetesting {

// Slot types and building types share no value, so one passed in place of the other matches no row
// of these tables.
inline constexpr int32_t FIELD = 100;
inline constexpr int32_t YARD = 200;
inline constexpr int32_t FARM = 7;
inline constexpr int32_t MINE = 8;
// The boost id every building's hourly production lists.
inline constexpr int32_t PRODUCTION_BOOST = 61;
// Epoch milliseconds: ServerClock wraps the number in std::chrono::milliseconds.
inline constexpr int64_t SERVER_NOW = 1'700'000'000'000;

// Time and RealTime both read the one field below, and DeltaTime stays 0 even when a test moves
// it, so code that adds up deltas sees no time pass.
class HandClock final : public library::ITime {
 public:
  int CurrentFrame() const override { return 0; }
  float DeltaTime() const override { return 0.0f; }
  float Time() const override { return now; }
  float RealTime() const override { return now; }
  float TimeScale() const override { return 1.0f; }
  // Starting at 100 keeps a moment up to 100 s in the past from being a negative timestamp.
  float now = 100.0f;
};

// Server time stands still at SERVER_NOW, and its distance to client time is zero, so both sides
// agree on every moment.
class ServerClock final : public servertime::IServerTimeManager {
 public:
  // The delegate is dropped and never called.
  void SubscribeTimeUpdated(const TimeUpdatedEvent::SimpleDelegate&) override {}
  void UnsubscribeTimeUpdated(const TimeUpdatedEvent::SimpleDelegate&) override {}
  Clock::time_point GetCurrentServerTime() const override { return Clock::time_point(std::chrono::milliseconds(SERVER_NOW)); }
  int64_t GetCurrentServerEpochTime() const override { return SERVER_NOW; }
  // No offset is added, in keeping with the zero difference below: SERVER_NOW gives the same time
  // point as GetCurrentServerTime.
  Clock::time_point GetClientTimeFromServerEpoch(int64_t pEpoch) const override {
    return Clock::time_point(std::chrono::milliseconds(pEpoch));
  }
  std::chrono::milliseconds GetClientServerTimeDifference() const override { return std::chrono::milliseconds(0); }
};

// Tables other than these three are left to NullGameData.
class BaseGameData final : public testing::NullGameData {
 public:
  BaseGameData() {
    data::SlotGameDataStorage slotStorage;
    // The list is optional and has to exist before the push_back calls go through it.
    slotStorage.slots.emplace();
    for (int32_t id : {1, 2, 3, 4}) slotStorage.slots->push_back(data::SlotData{id, FIELD, std::nullopt});
    // The one YARD slot has an id that does not follow on from 4, so a test can tell a slot id
    // from a position in the list.
    slotStorage.slots->push_back(data::SlotData{9, YARD, std::nullopt});
    slots = std::make_shared<SlotGameData>(std::move(slotStorage));

    data::BuildingDataStorage buildingStorage;
    buildingStorage.buildings.emplace();
    buildingStorage.buildings->push_back(Row(FARM, "Farm", FIELD, true, 3));
    buildingStorage.buildings->push_back(Row(MINE, "Mine", FIELD, false, 2));
    buildings = std::make_shared<BuildingGameData>(std::move(buildingStorage));

    data::DisplayPackageDataStorage packageStorage;
    packageStorage.buildingPackages.try_emplace(FARM, Package("Farm_{Level}"));
    packageStorage.buildingPackages.try_emplace(MINE, Package("Mine_{Level}"));
    packages = std::make_shared<DisplayPackageGameData>(std::move(packageStorage));
  }
  std::shared_ptr<const SlotGameData> Slots() const override { return slots; }
  std::shared_ptr<const BuildingGameData> Building() const override { return buildings; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }

 private:
  // Makes one row per level from 1 up to and including pLevels, so FARM with 3 gets the keys 1, 2
  // and 3. With 0 the level map would be there but empty.
  static data::BuildingData Row(int32_t pType, std::string pName, int32_t pSlotType, bool pMoveable, int32_t pLevels) {
    data::BuildingData row;
    row.Type = pType;
    row.DebugName = std::move(pName);
    row.SlotType = pSlotType;
    row.Moveable = pMoveable;
    row.dataByLevel.emplace();
    for (int32_t level = 1; level <= pLevels; ++level) {
      data::BuildingLevelData data;
      data.LevelID = level;
      data::BuildingUpgradeRequirement requirement;
      // The third number of each cost grows with the level: level 3 gives 300 here and 30 on the
      // next line.
      requirement.costs = std::vector<data::Obtainable>{{1, 2, 100 * level}};
      requirement.premiumCosts = std::vector<data::Obtainable>{{1, 5, 10 * level}};
      data.RequirementToUpgrade = requirement;
      // Each level produces 100 x level of resource (1, type) an hour, boostable by PRODUCTION_BOOST.
      data.producedPerHour = std::vector<data::BoostableObtainable>{
          {1, pType, std::make_shared<data::BoostableLong>(100 * level, std::vector<int32_t>{PRODUCTION_BOOST}, "")}};
      // The map key and LevelID are the same number, and it is new on each pass, so try_emplace
      // inserts each row.
      row.dataByLevel->try_emplace(level, data);
    }
    return row;
  }
  // Gives a package with one entry, the name template, under the asset manager's own key constant.
  static data::DisplayPackageData Package(std::string pTemplate) {
    data::DisplayPackageData package;
    package.contents.try_emplace(std::string(BuildingAssetManager::TEMPLATE_KEY), std::move(pTemplate));
    return package;
  }
  std::shared_ptr<const SlotGameData> slots;
  std::shared_ptr<const BuildingGameData> buildings;
  std::shared_ptr<const DisplayPackageGameData> packages;
};

// A camera stand-in whose view target a test moves.
class TestCamera final : public engine::Cloneable<TestCamera>, public IBaseCameraController {
 public:
  // With no main camera there is nothing to switch on or off, which the scene root's test relies
  // on.
  engine::Camera* MainCamera() const override { return nullptr; }
  engine::GameObject* ControllerObject() const override { return gameObject(); }
  engine::Vector3 GetViewTarget() const override { return target; }
  // The move is instant and the second argument is ignored, so GetViewTarget gives the new
  // position straight away.
  void CenterOnWorldPosition(engine::Vector3 pPosition, float) override { target = pPosition; }
  void CenterOnGroundPosition(engine::Vector3 pPosition) override { target = pPosition; }
  engine::Vector3 target;
};

// Plain pointers that own nothing: they are good only as long as the objects they point to exist.
struct BaseScene {
  engine::GameObject* root = nullptr;
  PlayerBaseSceneSpecifier* specifier = nullptr;
  engine::Transform* slotsParent = nullptr;
  TestCamera* camera = nullptr;
  // In order of slot id, so index 0 is slot 1 and index 2 is slot 3.
  std::vector<PlayerBaseSlotHandler*> slots;
};

// pName is the finished name with the level in it, such as "Farm_01", not the pattern with the
// placeholder.
inline engine::GameObject* MakeModelTemplate(const std::string& pName) {
  engine::GameObject* model = engine::GameObject::Create(pName);
  // The template itself stays inactive. The models test expects the copy made from it to be
  // active.
  model->SetActive(false);
  model->AddComponent<engine::BoxShapeCollider>();
  model->AddComponent<PlayerBaseBuildingInputHandler>();
  // The registration outlasts this call and the test body, so the fixture's TearDown has to clear
  // it.
  engine::Resources::RegisterTemplate(std::string(BuildingAssetManager::RESOURCE_FOLDER) + "/" + pName, model);
  return model;
}

// Slots 1 to 3 at x = 10, 20, 30 under the slots parent; the general slot template outside it.
inline BaseScene BuildBaseScene() {
  BaseScene scene;
  scene.root = engine::GameObject::Create("Root");
  scene.specifier = scene.root->AddComponent<PlayerBaseSceneSpecifier>();
  engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
  scene.camera = cameraObject->AddComponent<TestCamera>();
  scene.specifier->SetCameraController(scene.camera);
  engine::GameObject* slots = engine::GameObject::Create("Slots");
  slots->transform()->SetParent(scene.root->transform(), false);
  scene.slotsParent = slots->transform();
  scene.specifier->SetSlotsParent(scene.slotsParent);
  // Slot 4 of the table gets no object here, which leaves the tests one FIELD slot that exists in
  // the data only.
  for (int32_t id : {1, 2, 3}) {
    engine::GameObject* slot = engine::GameObject::Create("Slot" + std::to_string(id));
    slot->transform()->SetParent(scene.slotsParent, false);
    slot->transform()->SetPosition({10.0F * static_cast<float>(id), 0.0F, 0.0F});
    // The attachment test reads this collider: it is off while a building is on the slot and on
    // again after the building is detached.
    slot->AddComponent<engine::BoxShapeCollider>();
    auto* handler = slot->AddComponent<PlayerBaseSlotHandler>();
    handler->SetSlotId(id);
    scene.slots.push_back(handler);
  }
  engine::GameObject* general = engine::GameObject::Create("GeneralSlot");
  general->AddComponent<engine::BoxShapeCollider>();
  // This handler is given no id and is not added to scene.slots.
  general->AddComponent<PlayerBaseSlotHandler>();
  general->SetActive(false);
  scene.specifier->SetGeneralSlot(general);
  return scene;
}

// An asset manager whose scene root is the hand-built one.
class SceneAssetManager final : public IBuildingAssetManager {
 public:
  // pRoot may be null, as in the fog test, and SceneSpecifier then answers null.
  SceneAssetManager(std::shared_ptr<IGameData> pGameData, PlayerBaseSceneSpecifier* pRoot)
      : models(std::move(pGameData), nullptr, nullptr), root(pRoot) {}
  bool LoadBuilding(int32_t pType, int32_t pLevel, const BuildingLoadedCallback& pCallback, int64_t pUniqueId) override {
    // Counted before the load, so a load that fails counts too.
    ++requests;
    return models.LoadBuilding(pType, pLevel, pCallback, pUniqueId);
  }
  PlayerBaseSceneSpecifier* SceneSpecifier() const override { return root; }
  // Neither call reaches the root: a test that wants the scene switched calls Activate on the
  // specifier itself.
  void ActivateScene() override {}
  void DeactivateScene() override {}
  BuildingAssetManager models;
  PlayerBaseSceneSpecifier* root;
  int requests = 0;
};

}  // namespace vyk::quillon::basetesting
