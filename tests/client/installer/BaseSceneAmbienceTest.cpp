// The player base scene the client builds ("default_player_base"), loaded by the base's asset
// service and stepped by frames: its garage area shows the parked models of the units the player
// holds while the base is shown, and stands still while it is hidden.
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
#include "base/ambience/scenery/AnimatedProps.h"
#include "base/ambience/vehicles/ParkingLotPlayerBase.h"
#include "base/ambience/vehicles/ParkingLotVehicleGroup.h"
#include "base/scene/BuildingAssetManager.h"
#include "base/scene/PlayerBaseSceneRoot.h"
#include "binding/context/UIModelContextBase.h"
#include "client/world/DefaultPlayerBaseScene.h"
#include "core/DataCenter.h"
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

namespace vyk::quillon {
namespace {

constexpr int32_t UNIT = 7;
constexpr int32_t RAIDER = 3;      // assault
constexpr int32_t VANGUARD = 9;    // assault
constexpr int32_t JUGGERNAUT = 5;  // heavy
constexpr int32_t HARVESTER = 1;   // recon
constexpr int32_t STRIKER = 4;     // strike

// The sample world's vehicles, their models named as the scene's unit templates.
class Units final : public testing::NullGameData {
 public:
  Units() {
    data::UnitGameDataStorage storage;
    storage.units.emplace();
    for (auto [id, role, model] : {std::tuple{RAIDER, data::UnitRole::VehicleAssault, "Vehicle_Raider"},
                                   std::tuple{VANGUARD, data::UnitRole::VehicleAssault, "Vehicle_Vanguard"},
                                   std::tuple{JUGGERNAUT, data::UnitRole::VehicleHeavy, "Vehicle_Juggernaut"},
                                   std::tuple{HARVESTER, data::UnitRole::VehicleRecon, "Vehicle_Harvester"},
                                   std::tuple{STRIKER, data::UnitRole::VehicleStrike, "Vehicle_Striker"}}) {
      data::UnitData unit;
      unit.UnitId = id;
      unit.Role = role;
      data::DisplayPackageData package;
      package.contents[ParkingLotVehicleGroup::TEMPLATE_KEY] = std::string(model);
      unit.DisplayPackage = package;
      storage.units->push_back(unit);
    }
    units = std::make_shared<const UnitGameData>(std::move(storage));
  }
  std::shared_ptr<const UnitGameData> Unit() const override { return units; }
  std::shared_ptr<const UnitGameData> units;
};

class Held final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override { return GetObtainableQuantity(pType, pSubType) > 0; }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    return pType == UNIT && units.contains(pSubType) ? units.at(pSubType) : 0;
  }
  void GetObtainablesForType(int32_t pType, std::unordered_map<int32_t, int64_t>& pOutput) const override {
    if (pType != UNIT) return;
    for (const auto& [id, amount] : units) {
      if (amount > 0) pOutput.insert_or_assign(id, amount);
    }
  }
  std::unordered_map<int32_t, int64_t> units;
};

class BaseSceneAmbienceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library::GameContainer::SetDiContainer(&container);
    container.BindInstance<library::IDataCenter>(center);
    container.BindInstance<IGameData>(units);
    heartbeatObject = engine::GameObject::Create("_Heartbeat");
    heartbeat = heartbeatObject->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 100);
    assets = std::make_shared<BuildingAssetManager>(units, mainLoop, center);
    DefaultPlayerBaseScene::Register();
    Publish();
    mainLoop->StartRoutine(assets->LoadPlayerBaseScene());
    for (int i = 0; i < 100 && !assets->IsInitialized(); ++i) engine.Step(0.02F);
    ASSERT_TRUE(assets->IsInitialized());
    ASSERT_NE(assets->SceneSpecifier(), nullptr);
  }
  void TearDown() override {
    mainLoop->Dispose();
    library::GameContainer::SetDiContainer(nullptr);
  }
  void Publish() {
    center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(held));
    center->CreateDataContainer<InventorySharedData>(InventoryUtil::GetDataKey(UNIT), std::shared_ptr<InventorySharedData>(held));
  }
  // The model names on a parking row's slots ("" for an empty slot), read after the frame's end.
  std::vector<std::string> Row(size_t pIndex) {
    ParkingLotPlayerBase* lot = assets->ParkingLot();
    std::vector<std::string> names;
    if (lot == nullptr || pIndex >= lot->vehiclesTransformGroup.size()) return names;
    for (const auto& slot : lot->vehiclesTransformGroup[pIndex]->transformList) {
      names.push_back(slot->childCount() > 0 ? slot->GetChild(0)->gameObject()->name() : "");
    }
    return names;
  }
  std::string Label(size_t pIndex, const char* pKey) {
    library::Value value;
    UIModelContextBase* context = assets->ParkingLot()->vehiclesTransformGroup[pIndex]->contextBase.Get();
    return context != nullptr && context->SearchWithKey(pKey, value, false) ? value.ToString() : "<none>";
  }

  engine::Engine engine;
  di::Container container;
  std::shared_ptr<library::IDataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<Units> units = std::make_shared<Units>();
  std::shared_ptr<Held> held = std::make_shared<Held>();
  engine::GameObject* heartbeatObject = nullptr;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<BuildingAssetManager> assets;
};

TEST_F(BaseSceneAmbienceTest, TheGarageShowsTheHeldVehiclesWhileTheBaseIsShown) {
  ParkingLotPlayerBase* lot = assets->ParkingLot();
  ASSERT_NE(lot, nullptr) << "the scene has no parking lot";
  ASSERT_EQ(lot->vehiclesTransformGroup.size(), DefaultPlayerBaseScene::PARKING_ROWS.size());
  EXPECT_FALSE(lot->IsEnabled()) << "hidden after loading";
  held->units = {{RAIDER, 25}, {VANGUARD, 5}, {JUGGERNAUT, 7}, {STRIKER, 40}};
  Publish();
  engine.Step(0.02F);
  EXPECT_EQ(Row(0), (std::vector<std::string>{"", "", "", ""})) << "nothing parks while the base is hidden";

  assets->ActivateScene();  // as the base context does when it starts
  engine.Step(0.02F);
  EXPECT_TRUE(lot->IsEnabled());
  // Assault: 30 held, one model per ten, the smaller unit still shown.
  EXPECT_EQ(Row(0), (std::vector<std::string>{"Vehicle_Raider(Clone)", "Vehicle_Raider(Clone)", "Vehicle_Raider(Clone)",
                                              "Vehicle_Vanguard(Clone)"}));
  EXPECT_EQ(Row(1), (std::vector<std::string>{"Vehicle_Juggernaut(Clone)", "", "", ""}));
  EXPECT_EQ(Row(2), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(Label(2, "HaveAny"), "False");
  EXPECT_EQ(Row(3), (std::vector<std::string>(4, "Vehicle_Striker(Clone)")));
  EXPECT_EQ(Label(3, "HaveAny"), "True");
  // The parked models stand active on the slots; the strikers' rotors turn.
  engine::GameObject* striker = lot->vehiclesTransformGroup[3]->transformList[0]->GetChild(0)->gameObject();
  EXPECT_TRUE(striker->activeInHierarchy());
  engine::Transform* rotor = striker->transform()->Find(DefaultPlayerBaseScene::ROTOR_NAME);
  ASSERT_NE(rotor, nullptr);
  const engine::Quaternion before = rotor->rotation();
  for (int i = 0; i < 5; ++i) engine.Step(0.02F);
  EXPECT_LT(std::fabs(engine::Quaternion::Dot(before, rotor->rotation())), 0.9999F) << "the rotor turns";

  // Losing the strikers empties their row.
  held->units = {{RAIDER, 25}, {VANGUARD, 5}, {JUGGERNAUT, 7}};
  Publish();
  engine.Step(0.02F);
  EXPECT_EQ(Row(3), (std::vector<std::string>{"", "", "", ""}));

  // Hidden again: the lot stops following the inventory, and follows it once more when shown.
  assets->DeactivateScene();
  EXPECT_FALSE(lot->IsEnabled());
  held->units = {{HARVESTER, 10}};
  Publish();
  engine.Step(0.02F);
  EXPECT_EQ(Row(2), (std::vector<std::string>{"", "", "", ""}));
  assets->ActivateScene();
  engine.Step(0.02F);
  EXPECT_EQ(Row(2), (std::vector<std::string>{"Vehicle_Harvester(Clone)", "", "", ""}));
  EXPECT_EQ(Row(0), (std::vector<std::string>{"", "", "", ""}));
}

// Once the scene runs its light is the scenes' global shadow and back light.
TEST_F(BaseSceneAmbienceTest, TheBaseSetsItsShadowAndBackLightOnceItRuns) {
  engine.Step(0.02F);
  const auto shadow = engine::Shader::GetGlobalColor("_ShadowColorGlobal");
  const auto back = engine::Shader::GetGlobalColor("_BackLightGlobal");
  ASSERT_TRUE(shadow.has_value());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*shadow, DefaultPlayerBaseScene::SHADOW_COLOR);
  EXPECT_EQ(*back, DefaultPlayerBaseScene::BACK_LIGHT);
}

// The layout editor's cursor panel turns to stand parallel to the base camera's picture.
TEST_F(BaseSceneAmbienceTest, TheEditorsCursorFacesTheBaseCamera) {
  assets->ActivateScene();  // the editor opens over the shown base
  engine.Step(0.02F);
  engine::GameObject* window = engine::GameObject::CreateUI("BaseBuilderUI");
  BaseBuilderUI::BuildTemplate(window);
  engine::Transform* cursor = window->transform()->Find(BaseBuilderUI::CURSOR_OBJECT);
  ASSERT_NE(cursor, nullptr);
  engine::Camera* camera = assets->SceneSpecifier()->CameraController()->MainCamera();
  ASSERT_NE(camera, nullptr);
  // Shown over the base as an object is picked (here out of the window, which stays closed).
  cursor->SetParent(nullptr, true);
  cursor->gameObject()->SetActive(true);
  engine.Step(0.02F);
  auto* facer = cursor->gameObject()->GetComponent<CameraFacing>();
  ASSERT_NE(facer, nullptr);
  ASSERT_TRUE(cursor->gameObject()->activeInHierarchy());
  ASSERT_EQ(facer->referenceCamera.Get(), camera) << "the base camera is the marked one";
  const engine::Vector3 facing = cursor->rotation() * engine::Vector3::forward();
  const engine::Vector3 viewing = camera->transform()->rotation() * engine::Vector3::forward();
  EXPECT_NEAR(engine::Vector3::Dot(facing, viewing), -1.0F, 1e-3F) << "it looks back at the camera";
  engine::DestroyImmediate(cursor->gameObject());
  engine::DestroyImmediate(window);
}

// The yard's crane swings out to its angle and back again, and the balloon drifts, while the base
// is shown; hiding the base switches both off.
TEST_F(BaseSceneAmbienceTest, TheCraneSwingsOutAndBackAndTheBalloonDriftsWhileTheBaseIsShown) {
  engine::Transform* ambience = assets->SceneSpecifier()->transform()->Find(DefaultPlayerBaseScene::AMBIENCE_NAME);
  ASSERT_NE(ambience, nullptr);
  engine::Transform* crane = ambience->Find(DefaultPlayerBaseScene::CRANE_NAME);
  engine::Transform* balloon = ambience->Find(DefaultPlayerBaseScene::BALLOON_NAME);
  ASSERT_NE(crane, nullptr);
  ASSERT_NE(balloon, nullptr);
  auto* swing = crane->gameObject()->GetComponent<CraneMovement>();
  auto* drift = balloon->gameObject()->GetComponent<SmoothMoveRandomly>();
  ASSERT_NE(swing, nullptr);
  ASSERT_NE(drift, nullptr);
  assets->ActivateScene();
  const auto yaw = [&] {
    const float y = engine::EulerAngles(crane->localRotation()).y;
    return y > 180.0F ? y - 360.0F : y;
  };
  float widest = 0.0F;
  const engine::Vector3 start = drift->Target->localPosition();
  bool drifted = false;
  // Out over about ten seconds (one second's wait first), then back.
  for (int i = 0; i < 1500; ++i) {
    engine.Step(0.02F);
    widest = std::max(widest, yaw());
    drifted = drifted || (drift->Target->localPosition() - start).magnitude() > 0.5F;
    if (widest > swing->rotationAngle - swing->threshold - 0.5F && yaw() < swing->threshold + 0.5F) break;
  }
  EXPECT_GT(widest, swing->rotationAngle - swing->threshold - 0.5F) << "the swing out";
  EXPECT_LT(yaw(), swing->threshold + 0.5F) << "and back";
  EXPECT_TRUE(drifted);
  assets->DeactivateScene();
  EXPECT_FALSE(swing->enabled());
  EXPECT_FALSE(drift->enabled());
  assets->ActivateScene();
  EXPECT_TRUE(swing->enabled());
}

}  // namespace
}  // namespace vyk::quillon
