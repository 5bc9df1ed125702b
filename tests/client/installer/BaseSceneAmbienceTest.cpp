// The player base scene the client builds ("default_player_base"), loaded by the base's asset
// service and stepped by frames: its garage area shows the parked models of the units the player
// holds while the base is shown, each row's label reading the amount held, and stands still
// while it is hidden; its traffic (the factory and
// forward-base lots fed by the held vehicle units, the helicopter, the patrol) moves while it is
// shown, and so do its workers, birds and supply cart.
#include "tests/client/installer/BaseSceneAmbienceFixture.h"
#include "tests/support/TestTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vyk::quillon {
namespace {

using namespace ambiencetesting;

TEST_F(BaseSceneAmbienceTest, TheGarageShowsTheHeldVehiclesWhileTheBaseIsShown) {
  // The loaded language the amounts are written in (the client loads its texts at start-up).
  quillon::testing::UseTexts({});
  struct ForgetTexts {
    ~ForgetTexts() { GameText::Clear(); }
  } forgetTexts;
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
  EXPECT_EQ(AmountLabel(0), "30") << "each row's label reads the role's held amount";
  EXPECT_EQ(OwnedMark(0), "True");
  EXPECT_EQ(AmountLabel(2), "0");
  EXPECT_EQ(OwnedMark(2), "False");
  EXPECT_EQ(Row(3), (std::vector<std::string>(4, "Vehicle_Striker(Clone)")));
  EXPECT_EQ(AmountLabel(3), "40");
  EXPECT_EQ(OwnedMark(3), "True");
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
  EXPECT_EQ(AmountLabel(3), "0");
  EXPECT_EQ(OwnedMark(3), "False");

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
  // Its look writes the lit areas' values while the base shows.
  engine::Shader::SetGlobalFloat("_litAreaIntensityGlobal", 0.0F);
  assets->ActivateScene();
  engine.Step(0.02F);
  const auto lit = engine::Shader::GetGlobalFloat("_litAreaIntensityGlobal");
  ASSERT_TRUE(lit.has_value());
  EXPECT_FLOAT_EQ(*lit, DefaultPlayerBaseScene::LIT_AREA_INTENSITY);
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
  engine::Transform* light = crane->Find(DefaultPlayerBaseScene::WARNING_LIGHT_NAME);
  ASSERT_NE(light, nullptr);
  auto* flicker = light->gameObject()->GetComponent<FlickeringAlpha>();
  float dimmest = 2.0F;
  float brightest = -1.0F;
  for (int i = 0; i < 100; ++i) {
    engine.Step(0.02F);
    const float alpha = light->gameObject()->GetComponent<engine::Renderer>()->material()->GetColor("_TintColor").a;
    EXPECT_FLOAT_EQ(alpha, flicker->AlphaValue());
    dimmest = std::min(dimmest, alpha);
    brightest = std::max(brightest, alpha);
  }
  EXPECT_GE(dimmest, DefaultPlayerBaseScene::WARNING_LIGHT_ALPHA[0] - 1e-4F);
  EXPECT_LE(brightest, DefaultPlayerBaseScene::WARNING_LIGHT_ALPHA[1] + 1e-4F);
  EXPECT_GT(brightest - dimmest, 0.5F) << "the warning light flickers";
  auto* water = ambience->Find(DefaultPlayerBaseScene::CANAL_NAME)->gameObject()->GetComponent<CitySilverWaterStreamController>();
  ASSERT_NE(water, nullptr);
  EXPECT_LT(water->Offset().y, 0.0F) << "the canal's water streams";
  // The shadow on the ground stands under the basket (where it was at the shadow's turn in the
  // frame: before or after the basket's own move).
  engine::Transform* shadow = ambience->Find(DefaultPlayerBaseScene::BALLOON_SHADOW_NAME);
  ASSERT_NE(shadow, nullptr);
  const engine::Vector3 before = drift->Target->position();
  engine.Step(0.02F);
  const engine::Vector3 after = drift->Target->position();
  const auto under = [&](engine::Vector3 pAt) {
    return std::fabs(shadow->position().x - pAt.x) < 1e-4F && std::fabs(shadow->position().z - pAt.z) < 1e-4F;
  };
  EXPECT_TRUE(under(before) || under(after)) << "the shadow follows the basket";
  EXPECT_NEAR(shadow->position().y, 0.05F, 1e-4F) << "on the ground";
  assets->DeactivateScene();
  EXPECT_FALSE(swing->enabled());
  EXPECT_FALSE(drift->enabled());
  // The balloon's object stays active while its drift is switched off: the basket stands still.
  ASSERT_TRUE(balloon->gameObject()->activeInHierarchy());
  const engine::Vector3 parked = drift->Target->localPosition();
  for (int i = 0; i < 50; ++i) engine.Step(0.02F);
  EXPECT_EQ(drift->Target->localPosition(), parked) << "a switched-off drift leaves the basket where it is";
  assets->ActivateScene();
  EXPECT_TRUE(swing->enabled());
  // Shown again, it drifts on, at no more than its speed (one drift, not two side by side).
  engine::Vector3 last = drift->Target->localPosition();
  bool moved = false;
  for (int i = 0; i < 100; ++i) {
    engine.Step(0.02F);
    const engine::Vector3 now = drift->Target->localPosition();
    EXPECT_LE((now - last).magnitude(), drift->Speed * drift->Acceleration * 0.02F + 1e-4F) << i;
    moved = moved || (now - parked).magnitude() > 1e-3F;
    last = now;
  }
  EXPECT_TRUE(moved) << "the drift restarts when shown";
}

// The held vehicle units are shown at the two lots once the base is shown: one vehicle for any
// units of a role plus one per thousand, shared between the lots by their lane capacities. Newly
// held units bring new vehicles into the factory lot, and a factory vehicle drives out to the
// forward base, which takes it over on the same model and parks it.
TEST_F(BaseSceneAmbienceTest, TheLotsShowTheHeldVehicles_AndNewUnitsDriveInWhileOneMovesOnToTheForwardBase) {
  traffic::ParkingLotVehicleSystem* factory = Lot(BaseTrafficScene::FACTORY_LOT_NAME);
  traffic::ParkingLotVehicleSystem* fob = Lot(BaseTrafficScene::FOB_LOT_NAME);
  ASSERT_NE(factory, nullptr);
  ASSERT_NE(fob, nullptr);
  constexpr int32_t ASSAULT = 1;
  constexpr int32_t STRIKE = 4;
  held->units = {{RAIDER, 2000}, {VANGUARD, 500}, {STRIKER, 500}, {HARVESTER, 0}};
  Publish();
  engine.Step(0.05F);
  EXPECT_EQ(factory->GetVehicleQuantity(ASSAULT), 0) << "nothing is shown while the base is hidden";

  assets->ActivateScene();
  engine.Step(0.05F);
  // Assault: 2500 units, 3 vehicles, 3 * 5 / 10 = 1 at the forward base; strike: 1, at the factory.
  EXPECT_EQ(factory->GetVehicleQuantity(ASSAULT), 2);
  EXPECT_EQ(fob->GetVehicleQuantity(ASSAULT), 1);
  EXPECT_EQ(factory->GetVehicleQuantity(STRIKE), 1);
  EXPECT_EQ(fob->GetVehicleQuantity(STRIKE), 0);
  const auto parkedOnLane = [](traffic::ParkingLotVehicleSystem* pLot, int32_t pType) {
    const auto& lane = pLot->VehicleQueues().GetVehicles(pType);
    return !lane.empty() && std::all_of(lane.begin(), lane.end(), [&](traffic::IVehicle* pVehicle) {
      auto* vehicle = static_cast<traffic::ParkingLotVehicle*>(pVehicle);
      return vehicle->IsParked() && vehicle->CurrentStreet()->Name() == "ParkingLane" + std::to_string(pType);
    });
  };
  EXPECT_TRUE(parkedOnLane(factory, ASSAULT));
  EXPECT_TRUE(parkedOnLane(factory, STRIKE));
  EXPECT_TRUE(parkedOnLane(fob, ASSAULT));
  auto* head = static_cast<traffic::ParkingLotVehicle*>(factory->VehicleQueues().PeekQueuedVehicle(ASSAULT));
  engine::Transform* leaving = head->SceneObject();
  EXPECT_EQ(leaving->gameObject()->name(), std::string(BaseTrafficScene::TEMPLATE_PREFIX) + "Vehicle_Raider(Clone)");
  EXPECT_EQ(leaving->gameObject()->GetComponent<engine::BoxShapeCollider>(), nullptr) << "the traffic takes no taps";

  // 1000 more assault units: g = 2, f = 1, d = 2, l = 2: one drives out to the forward base, two
  // new ones drive in.
  held->units[RAIDER] = 3000;
  Publish();
  engine.Step(0.05F);
  EXPECT_EQ(factory->GetVehicleQuantity(ASSAULT), 3);
  ASSERT_TRUE(RunUntil([&] { return fob->GetVehicleQuantity(ASSAULT) == 2; }, 600)) << "the forward base takes the vehicle over";
  const auto& fobLane = fob->VehicleQueues().GetVehicles(ASSAULT);
  EXPECT_EQ(fobLane.back()->SceneObject(), leaving) << "on the model that left the factory";
  EXPECT_TRUE(RunUntil([&] { return parkedOnLane(fob, ASSAULT) && parkedOnLane(factory, ASSAULT); }, 600))
      << "every vehicle parks on its lane";
  // Units lost drive nothing away; hiding the base stops the lots.
  held->units[RAIDER] = 0;
  Publish();
  EXPECT_EQ(factory->GetVehicleQuantity(ASSAULT), 3);
  assets->DeactivateScene();
  EXPECT_FALSE(factory->enabled());
  EXPECT_FALSE(fob->enabled());
}

// The helicopter lifts off its pad as soon as the base shows, circles at its height, and lands
// again once its choice at the top of the circle falls on the landing street; then it waits and
// takes off once more.
TEST_F(BaseSceneAmbienceTest, TheHelicopterLiftsOffCirclesAndLandsOnItsPad) {
  engine::Transform* pad = Traffic(BaseTrafficScene::HELIPAD_NAME);
  ASSERT_NE(pad, nullptr);
  auto* helipad = pad->gameObject()->GetComponent<traffic::HelipadSystem>();
  assets->ActivateScene();
  engine.Step(0.05F);
  engine.Step(0.05F);
  traffic::HelicopterVehicle* helicopter = helipad->Helicopter();
  ASSERT_NE(helicopter, nullptr);
  using States = traffic::HelicopterVehicle::States;
  EXPECT_EQ(helicopter->CurrentState(), States::TakingOff) << "no wait on the pad first";
  engine::Transform* body = helicopter->SceneObject();
  EXPECT_EQ(body->gameObject()->name(), std::string(BaseTrafficScene::TEMPLATE_PREFIX) + std::string(BaseTrafficScene::HELICOPTER_MODEL) + "(Clone)");
  EXPECT_NE(body->Find(DefaultPlayerBaseScene::ROTOR_NAME), nullptr);
  const float ground = pad->position().y;
  ASSERT_TRUE(RunUntil([&] { return helicopter->CurrentState() == States::Travelling; }, 400));
  EXPECT_NEAR(body->position().y, ground + BaseTrafficScene::HELIPAD_HEIGHT, 0.01F) << "it flies at the circle's height";
  // Each pass of the circle lands with an even chance: 200 seconds are far more than enough.
  ASSERT_TRUE(RunUntil([&] { return helicopter->CurrentState() == States::WaitToTakeOff; }, 4000));
  EXPECT_NEAR((body->position() - pad->position()).magnitude(), 0.0F, 0.01F) << "on the pad";
  const engine::Vector3 facing = body->TransformDirection(engine::Vector3::forward()).normalized();
  EXPECT_GT(-facing.x, std::cos(3.0F * 3.14159265F / 180.0F)) << "facing its landing heading, world -X";
  EXPECT_TRUE(RunUntil([&] { return helicopter->CurrentState() == States::TakingOff; }, 100)) << "after its wait";
}

// The patrol vehicles start spread over the road around the ground and drive it while the base is
// shown; hidden, they stand.
TEST_F(BaseSceneAmbienceTest, ThePatrolDrivesTheRoadAroundTheBase) {
  engine::Transform* road = Traffic(BaseTrafficScene::PATROL_NAME);
  ASSERT_NE(road, nullptr);
  auto* patrol = road->gameObject()->GetComponent<traffic::PatrolSystem>();
  assets->ActivateScene();
  engine.Step(0.05F);
  ASSERT_EQ(patrol->PatrolVehicles().size(), static_cast<size_t>(BaseTrafficScene::PATROL_VEHICLES));
  const auto onRoad = [](engine::Vector3 pAt) {
    const float low = BaseTrafficScene::PATROL_CORNERS[0][0];
    const float high = BaseTrafficScene::PATROL_CORNERS[2][0];
    const auto near = [](float a, float b) { return std::fabs(a - b) < 0.01F; };
    return near(pAt.x, low) || near(pAt.x, high) || near(pAt.z, low) || near(pAt.z, high);
  };
  std::vector<engine::Vector3> before;
  for (const auto& vehicle : patrol->PatrolVehicles()) {
    ASSERT_NE(vehicle->SceneObject(), nullptr);
    EXPECT_TRUE(onRoad(vehicle->SceneObject()->position()));
    before.push_back(vehicle->SceneObject()->position());
  }
  std::vector<float> driven(before.size(), 0.0F);
  for (int frame = 0; frame < 40; ++frame) {
    engine.Step(0.05F);
    for (size_t i = 0; i < before.size(); ++i) {
      const engine::Vector3 now = patrol->PatrolVehicles()[i]->SceneObject()->position();
      ASSERT_TRUE(onRoad(now));
      driven[i] += (now - before[i]).magnitude();
      before[i] = now;
    }
  }
  for (float distance : driven) {
    // Two seconds' drive (a corner cut short by at most a frame's chord).
    EXPECT_NEAR(distance, 2.0F * BaseTrafficScene::VEHICLE_SPEED, 0.1F);
  }
  assets->DeactivateScene();
  for (int i = 0; i < 20; ++i) engine.Step(0.05F);
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(patrol->PatrolVehicles()[i]->SceneObject()->position(), before[i]) << "hidden, the patrol stands";
  }
  // Each has left its exhaust's full smoke trail behind it.
  for (const auto& vehicle : patrol->PatrolVehicles()) {
    engine::Transform* exhaust = vehicle->SceneObject()->Find(BaseTrafficScene::EXHAUST_NAME);
    ASSERT_NE(exhaust, nullptr);
    auto* trail = exhaust->gameObject()->GetComponent<DynamicTrail>();
    EXPECT_TRUE(trail->AllPointsAdded());
    EXPECT_EQ(exhaust->gameObject()->GetComponent<engine::LineRenderer>()->positionCount(), trail->numberOfPoints);
  }
}

// The unit models carry their rigs; a parked model's pieces are its own, and its driver is hidden
// until someone shows it.
TEST_F(BaseSceneAmbienceTest, AParkedUnitModelsRigPiecesAreItsOwn) {
  engine::GameObject* model = ParkedRaiderModel();
  ASSERT_NE(model, nullptr);
  auto* rig = model->GetComponent<VehicleModelController>();
  ASSERT_NE(rig, nullptr);
  engine::Transform* seat = model->transform()->Find(DefaultPlayerBaseScene::DRIVER_NAME);
  ASSERT_NE(seat, nullptr);
  auto* driver = seat->gameObject()->GetComponent<VehicleModelDriver>();
  EXPECT_EQ(driver->Controller.Get(), rig);
  EXPECT_EQ(driver->DriverObject.Get(), seat->GetChild(0)->gameObject());
  EXPECT_FALSE(seat->GetChild(0)->gameObject()->activeSelf()) << "the driver is hidden";
  rig->SetShowDriver(true);
  engine.Step(0.05F);
  EXPECT_TRUE(seat->GetChild(0)->gameObject()->activeSelf());
  auto* gun = model->transform()->Find(DefaultPlayerBaseScene::GUN_NAME)->gameObject()->GetComponent<VehicleModelGun>();
  EXPECT_EQ(gun->Controller.Get(), rig);
  auto* dust = model->GetComponent<VehicleModelWheelFX>();
  ASSERT_NE(dust, nullptr);
  EXPECT_EQ(dust->controller.Get(), rig);
  ASSERT_EQ(dust->particleFX.size(), 4U);
  for (const auto& effect : dust->particleFX) {
    ASSERT_NE(effect.Get(), nullptr);
    EXPECT_EQ(effect->transform()->parent()->parent(), model->transform()) << "a wheel of this copy";
  }
  std::vector<engine::Transform*> wheels;
  for (int i = 0; i < model->transform()->childCount(); ++i) {
    auto* wheel = model->transform()->GetChild(i)->gameObject()->GetComponent<VehicleModelWheel>();
    if (wheel != nullptr) {
      EXPECT_EQ(wheel->Controller.Get(), rig);
      wheels.push_back(wheel->transform());
    }
  }
  EXPECT_EQ(wheels.size(), 4U);
}

// The workers walk their loops through their animators ("Run" while a waypoint is ahead); the
// birds circle above the rooftops from one point to the next; the cart drives its road to the far
// end and back.
TEST_F(BaseSceneAmbienceTest, WorkersWalkTheirLoopsBirdsCircleAndTheCartDrivesBackAndForth) {
  engine::Transform* ambience = assets->SceneSpecifier()->transform()->Find(DefaultPlayerBaseScene::AMBIENCE_NAME);
  engine::Transform* workers = ambience->Find(BaseAgentsScene::WORKERS_NAME);
  engine::Transform* birds = ambience->Find(BaseAgentsScene::BIRDS_NAME);
  engine::Transform* cart = ambience->Find(BaseAgentsScene::SUPPLY_CART_NAME);
  ASSERT_NE(workers, nullptr);
  ASSERT_NE(birds, nullptr);
  ASSERT_NE(cart, nullptr);
  assets->ActivateScene();
  std::vector<BaseCharacterManager*> characters;
  for (int i = 0; i < workers->childCount(); ++i) {
    if (auto* character = workers->GetChild(i)->gameObject()->GetComponent<BaseCharacterManager>()) characters.push_back(character);
  }
  ASSERT_EQ(characters.size(), static_cast<size_t>(BaseAgentsScene::WORKERS));
  std::vector<BirdAI*> flock;
  for (int i = 0; i < birds->childCount(); ++i) {
    if (auto* bird = birds->GetChild(i)->gameObject()->GetComponent<BirdAI>()) flock.push_back(bird);
  }
  ASSERT_EQ(flock.size(), static_cast<size_t>(BaseAgentsScene::BIRDS));
  std::vector<int> startIndex;
  for (BirdAI* bird : flock) startIndex.push_back(bird->currentIndex);
  auto* road = cart->gameObject()->GetComponent<ObjectPathFollow>();
  ASSERT_NE(road, nullptr);

  for (int i = 0; i < 5; ++i) engine.Step(0.05F);
  for (BaseCharacterManager* character : characters) {
    // Standing on its first waypoint it moves on to the second.
    EXPECT_EQ(character->Target(), character->WayPoints[1].Get());
    EXPECT_EQ(character->gameObject()->GetComponent<engine::Animator>()->GetFloat("Run"), character->speed);
  }
  float farthest = 0.0F;
  bool turnedBack = false;
  const engine::Vector3 middle{DefaultPlayerBaseScene::GRID_SIZE / 2.0F, BaseAgentsScene::BIRD_HEIGHT, DefaultPlayerBaseScene::GRID_SIZE / 2.0F};
  for (int i = 0; i < 800; ++i) {
    engine.Step(0.05F);
    farthest = std::max(farthest, cart->position().x);
    turnedBack = turnedBack || road->DirectionSwitch() < 0;
    for (BirdAI* bird : flock) {
      const engine::Vector3 at = bird->transform()->position();
      ASSERT_NEAR(at.y, BaseAgentsScene::BIRD_HEIGHT, 0.01F) << "level flight";
      ASSERT_LT((at - middle).magnitude(), BaseAgentsScene::BIRD_CIRCLE + 6.0F) << "over the base";
    }
  }
  for (size_t i = 0; i < flock.size(); ++i) {
    EXPECT_NE(flock[i]->currentIndex, startIndex[i]) << "bird " << i << " reached its first point";
  }
  EXPECT_GT(farthest, BaseAgentsScene::CART_ROAD[2][0] - 0.2F) << "the cart reaches the road's far end";
  EXPECT_TRUE(turnedBack) << "and turns back";
  EXPECT_LT(cart->position().x, farthest - 0.5F);
  // The sentry walks its beat to the far post and back.
  engine::Transform* sentry = assets->SceneSpecifier()->transform()->Find(BaseAgentsScene::AGENTS_PARENT_NAME)->Find(BaseAgentsScene::SENTRY_NAME);
  ASSERT_NE(sentry, nullptr);
  float reach = 0.0F;
  bool back = false;
  for (int i = 0; i < 400 && !back; ++i) {
    engine.Step(0.05F);
    reach = std::max(reach, sentry->position().z);
    back = reach > BaseAgentsScene::SENTRY_BEAT[1][1] - 0.2F && sentry->position().z < BaseAgentsScene::SENTRY_BEAT[0][1] + 0.5F;
  }
  EXPECT_TRUE(back) << "reached " << reach;
  // Hidden, the workers' animators stop.
  assets->DeactivateScene();
  EXPECT_FALSE(characters[0]->gameObject()->GetComponent<engine::Animator>()->enabled());
}

// The headquarters' model, as the base's asset service copies it into a slot, carries its own
// anchors, tap guard and construction sequence (each pointing into the copy, not the scene's
// template); the sequence plays as the model shows, and while the layout editor is open the
// headquarters takes no tap.
TEST_F(BaseSceneAmbienceTest, TheHeadquartersModelGuardsItsTapWhileTheLayoutEditorIsOpen) {
  engine::GameObject* model = assets->LoadSceneObject("Headquarters_{Level}", 5);
  ASSERT_NE(model, nullptr) << "the fifth level falls back on the first model";
  engine::Transform* slot = assets->SceneSpecifier()->transform()->Find("Slots")->GetChild(0);
  auto* slotHandler = slot->gameObject()->GetComponent<PlayerBaseSlotHandler>();
  ASSERT_NE(slotHandler, nullptr);
  model->transform()->SetParent(slotHandler->graphicsParent.Get(), false);
  const auto inModel = [&](const engine::Transform* pPart) {
    for (const engine::Transform* at = pPart; at != nullptr; at = at->parent()) {
      if (at == model->transform()) return true;
    }
    return false;
  };
  auto* anchors = model->GetComponent<PlayerBaseBuildingAnchors>();
  ASSERT_NE(anchors, nullptr);
  EXPECT_FLOAT_EQ(anchors->MenuSize, DefaultPlayerBaseScene::MENU_SIZE);
  for (const auto* anchor : {anchors->MenuAnchor.Get(), anchors->TimerAnchor.Get(), anchors->ActionButtonAnchor.Get()}) {
    ASSERT_NE(anchor, nullptr);
    EXPECT_TRUE(inModel(anchor)) << anchor->gameObject()->name() << " is the template's";
  }
  auto* guard = model->GetComponent<HQClickableHandler>();
  ASSERT_NE(guard, nullptr);
  engine::Collider* collider = guard->targetCollider.Get();
  ASSERT_NE(collider, nullptr);
  EXPECT_EQ(collider->gameObject(), model) << "the copy's own box takes the taps";
  auto* sequence = model->GetComponentInChildren<HQConstruction>(true);
  ASSERT_NE(sequence, nullptr);
  ASSERT_NE(sequence->HQScaffold.Get(), nullptr);
  EXPECT_TRUE(inModel(sequence->HQScaffold->transform()));
  EXPECT_TRUE(inModel(sequence->beamParticle->transform()));
  EXPECT_TRUE(inModel(sequence->particleGrp->transform()));
  ASSERT_EQ(sequence->cranes.size(), 1U);
  EXPECT_TRUE(inModel(sequence->cranes[0]->transform()));
  EXPECT_EQ(sequence->Pieces().size(), DefaultPlayerBaseScene::HQ_PIECE_DELAYS.size()) << "the pieces of this copy's scaffold";
  EXPECT_EQ(sequence->InternalState(), HQConstruction::State::StartFirst);
  EXPECT_TRUE(RunUntil([&] { return sequence->InternalState() == HQConstruction::State::SecondPhaseFinished; }, 400))
      << "the sequence rises, pauses and falls back";

  // The slot's stack, as the base's world windows set it up.
  WindowUIAssetProvider provider;
  auto* stack = slot->gameObject()->GetComponentInChildren<WindowUIStack>(true);
  ASSERT_NE(stack, nullptr);
  stack->Init(&provider);
  notifications->Notify(library::NotificationKeys::ON_SCREEN_WINDOW_OPENED, std::string("InfoUI"));
  EXPECT_TRUE(collider->enabled()) << "another window leaves it tappable";
  notifications->Notify(library::NotificationKeys::ON_SCREEN_WINDOW_OPENED, std::string(HQClickableHandler::EDITOR_SCENE));
  EXPECT_FALSE(collider->enabled()) << "the editor's opening guards the headquarters";
  notifications->Notify(library::NotificationKeys::ON_SCREEN_WINDOW_CLOSED, std::string(HQClickableHandler::EDITOR_SCENE));
  EXPECT_TRUE(collider->enabled());
  engine::DestroyImmediate(model);
}

}  // namespace
}  // namespace vyk::quillon
