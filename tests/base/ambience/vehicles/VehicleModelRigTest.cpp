// The vehicle model rig on a code-built model: shadows in and out of a replay, wheels, propellers,
// guns, the driver and the wheel effects on hand-driven frames.
#include <gtest/gtest.h>

#include <cmath>

#include "base/ambience/vehicles/BattleReplayPresence.h"
#include "base/ambience/vehicles/VehicleModelController.h"
#include "base/ambience/vehicles/VehicleModelPart.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EulerAngles.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LODGroup.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Creates an object under pParent and returns it, so calls can be nested to build deeper levels.
GameObject* Child(GameObject* pParent, const char* pName) {
  auto* object = GameObject::Create(pName);
  object->transform()->SetParent(pParent->transform(), false);
  return object;
}

// tank: hull (renderer), shadow (renderer), turret/gun, wheel_l (renderer) under axle, rotor,
// driver/figure. Built inactive, set up by Reset, then shown.
class VehicleModelRigTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(); }
  // The replay state is shared by the whole process. Without this reset, a test that enters a
  // replay would leave the next one starting inside it.
  void TearDown() override { BattleReplayPresence::Reset(); }

  void Build() {
    tank = GameObject::Create("tank");
    // Inactive while it is put together, so that nothing reacts to being enabled before its
    // references are set.
    tank->SetActive(false);
    rig = tank->AddComponent<VehicleModelController>();
    lod = tank->AddComponent<engine::LODGroup>();
    // Four levels, 0 to 3, which makes 3 the farthest; the wheel test relies on that.
    lod->lodCount = 4;
    hull = Child(tank, "hull")->AddComponent<engine::MeshRenderer>();
    plane = Child(tank, "shadow");
    plane->AddComponent<engine::MeshRenderer>();
    GameObject* axle = Child(tank, "axle");
    GameObject* wheelObject = Child(axle, "wheel_l");
    wheelRenderer = wheelObject->AddComponent<engine::MeshRenderer>();
    Child(Child(tank, "deep"), "bolt")->AddComponent<engine::MeshRenderer>();  // neither: not listed
    wheel = wheelObject->AddComponent<VehicleModelWheel>();
    gun = Child(Child(tank, "turret"), "gun")->AddComponent<VehicleModelGun>();
    propeller = Child(tank, "rotor")->AddComponent<VehicleModelPropeller>();
    GameObject* seat = Child(tank, "seat");
    // Added before the driver part is reset, as that is when the part takes its figure from its
    // children.
    driverFigure = Child(seat, "figure");
    driver = seat->AddComponent<VehicleModelDriver>();
    // Reset searches the finished hierarchy, so it comes after all children exist. The parts find
    // their controller and their targets the same way.
    rig->Reset();
    for (VehicleModelPart* part : std::initializer_list<VehicleModelPart*>{wheel, gun, propeller, driver}) part->Reset();
  }

  engine::Engine engine;
  GameObject* tank = nullptr;
  GameObject* plane = nullptr;
  GameObject* driverFigure = nullptr;
  VehicleModelController* rig = nullptr;
  engine::LODGroup* lod = nullptr;
  engine::MeshRenderer* hull = nullptr;
  engine::MeshRenderer* wheelRenderer = nullptr;
  VehicleModelWheel* wheel = nullptr;
  VehicleModelGun* gun = nullptr;
  VehicleModelPropeller* propeller = nullptr;
  VehicleModelDriver* driver = nullptr;
};

// Reset fills the references that are used later on. The order of the renderer list matters here:
// the hull comes before the wheel.
TEST_F(VehicleModelRigTest, ResetListsDirectChildrenAndWheelsAndFindsThePlane) {
  EXPECT_EQ(rig->shadowPlain.Get(), plane);
  ASSERT_EQ(rig->vehicleRenderers.size(), 2u) << "hull and wheel_l; not the plane, not the deep bolt";
  EXPECT_EQ(rig->vehicleRenderers[0].Get(), hull);
  EXPECT_EQ(rig->vehicleRenderers[1].Get(), wheelRenderer);
  EXPECT_EQ(wheel->Controller.Get(), rig);
  EXPECT_EQ(wheel->RevolutionsTarget.Get(), wheel->transform()) << "no children: the wheel spins itself";
  // A wheel without children has no separate steering piece, so the turn target stays empty.
  EXPECT_EQ(wheel->TurnTarget.Get(), nullptr);
  EXPECT_EQ(driver->DriverObject.Get(), driverFigure);
}

TEST_F(VehicleModelRigTest, OutsideAReplayThePlaneShowsAndRenderersStopCastingInsideTheyKeepThem) {
  // Hidden first, so that finding it active proves the controller switched it on.
  plane->SetActive(false);
  tank->SetActive(true);
  EXPECT_TRUE(plane->activeSelf());
  EXPECT_EQ(hull->shadowCastingMode, engine::ShadowCastingMode::Off);
  EXPECT_EQ(wheelRenderer->shadowCastingMode, engine::ShadowCastingMode::Off);

  // Set back to On by hand: if it is still On after the next enabling, the controller left the
  // renderer alone inside the replay.
  hull->shadowCastingMode = engine::ShadowCastingMode::On;
  int owner = 0;
  BattleReplayPresence::Enter(&owner);
  // The shadow set-up happens when the model is enabled, so it has to be switched off and on again
  // to notice the replay.
  tank->SetActive(false);
  engine::DestroyImmediate(wheelRenderer->gameObject());  // gone since set-up: skipped
  tank->SetActive(true);
  EXPECT_FALSE(plane->activeSelf());
  EXPECT_EQ(hull->shadowCastingMode, engine::ShadowCastingMode::On);
  int other = 0;
  // Leaving is matched by the owner's address; a different address has no effect.
  BattleReplayPresence::Leave(&other);
  EXPECT_TRUE(BattleReplayPresence::IsRunning()) << "only the owner leaves";
}

TEST_F(VehicleModelRigTest, WheelsSpinWithSpeedWhateverMovingSaysAndIdleAtZeroOrFarDetail) {
  tank->SetActive(true);
  rig->SetMoving(false);
  rig->SetSpeed(2);
  // The first frame runs the starts, so the angle is measured over the second one only.
  engine.Step(0.1f);  // starts
  const Quaternion before = wheel->transform()->rotation();
  engine.Step(0.1f);
  // 50 degrees per second for each unit of speed: 50 * 2 * 0.1 = 10 degrees.
  EXPECT_NEAR(Quaternion::Angle(before, wheel->transform()->rotation()), 50 * 2 * 0.1f, 0.05f);
  const Quaternion propellerStill = propeller->transform()->rotation();
  EXPECT_LT(Quaternion::Angle(propellerStill, Quaternion::identity()), 1e-3f) << "not moving: no propeller turn";

  struct Case {
    float speed;
    int level;
    bool spins;
  };
  // Speed 0 and negative speed both stand still, so wheels do not turn backwards. Detail level 2
  // still spins and level 3, the last one, does not.
  for (const Case& c : {Case{0, 0, false}, Case{-3, 0, false}, Case{2, 2, true}, Case{2, 3, false}}) {
    rig->SetSpeed(c.speed);
    lod->ForceLOD(c.level);
    const Quaternion start = wheel->transform()->rotation();
    engine.Step(0.1f);
    EXPECT_EQ(Quaternion::Angle(start, wheel->transform()->rotation()) > 1e-3f, c.spins) << c.speed << " " << c.level;
  }
}

// The propeller's speed has a floor of 20, so it turns visibly on a vehicle that stands still but
// is flagged as moving.
TEST_F(VehicleModelRigTest, PropellerTurnsAtLeastAtSpeedTwentyAndKeepsOnlyItsYaw) {
  tank->SetActive(true);
  rig->SetMoving(true);
  rig->SetSpeed(0);
  propeller->RevolutionsPerSecond = 1;
  engine.Step(0.1f);
  // Sets a tilt of 10 and 5 degrees with no yaw. The next frame must drop the tilt and add 20 * 1
  // * 0.5 = 10 degrees of yaw.
  propeller->transform()->SetRotation(Quaternion::Euler(10, 0, 5));
  engine.Step(0.5f);
  const Vector3 angles = engine::EulerAngles(propeller->transform()->rotation());
  EXPECT_NEAR(angles.x, 0, 1e-3f);
  EXPECT_NEAR(angles.z, 0, 1e-3f);
  EXPECT_NEAR(angles.y, 20 * 1 * 0.5f, 0.3f) << "speed 0 turns at the rate of 20";
}

// A copy of the model (a parked or fighting vehicle made from its template) drives its own
// pieces from its own controller; the template stays still.
TEST_F(VehicleModelRigTest, ACopyDrivesItsOwnPiecesFromItsOwnController) {
  GameObject* copy = engine::Instantiate(tank);
  // The template is inactive and so is its copy; without this the copied parts would get no
  // frames.
  copy->SetActive(true);
  auto* copyRig = copy->GetComponent<VehicleModelController>();
  // The argument true includes inactive objects in the search.
  auto* copyPropeller = copy->GetComponentInChildren<VehicleModelPropeller>(true);
  auto* copyWheel = copy->GetComponentInChildren<VehicleModelWheel>(true);
  auto* copyDriver = copy->GetComponentInChildren<VehicleModelDriver>(true);
  ASSERT_NE(copyRig, nullptr);
  ASSERT_NE(copyPropeller, nullptr);
  EXPECT_EQ(copyPropeller->Controller.Get(), copyRig);
  EXPECT_EQ(copyWheel->Controller.Get(), copyRig);
  ASSERT_NE(copyWheel->RevolutionsTarget.Get(), nullptr);
  // Comparing roots shows that the reference was redirected into the copy; one still pointing at
  // the template would have the template's root.
  EXPECT_EQ(copyWheel->RevolutionsTarget->root(), copy->transform());
  ASSERT_NE(copyDriver->DriverObject.Get(), nullptr);
  EXPECT_EQ(copyDriver->DriverObject->transform()->root(), copy->transform());
  copyRig->SetMoving(true);
  copyPropeller->RevolutionsPerSecond = 1;
  engine.Step(0.1f);
  engine.Step(0.5f);
  // The half-second step alone gives at least 20 * 1 * 0.5 = 10 degrees, well above the limit of
  // 1.
  EXPECT_GT(engine::EulerAngles(copyPropeller->transform()->rotation()).y, 1.0f) << "the copy's rotor turns";
  EXPECT_NEAR(engine::EulerAngles(propeller->transform()->rotation()).y, 0.0f, 1e-3f) << "the template's does not";
}

// The target is set on the controller, and the gun picks it up from there in each frame. Seen from
// the gun at the origin it lies 45 degrees up along the x axis.
TEST_F(VehicleModelRigTest, GunsAimAlongUnlockedAxesAndKeepTheirRotationWhenCleared) {
  tank->SetActive(true);
  GameObject* target = GameObject::Create("target");
  target->transform()->SetPosition({10, 10, 0});
  rig->SetAimTarget(target->transform());
  engine.Step(0.1f);
  // Both axes are locked by default, so a gun that was not configured does not move.
  EXPECT_LT(Quaternion::Angle(gun->transform()->rotation(), Quaternion::identity()), 1e-3f) << "both locks: kept";
  gun->LockVertical = true;
  gun->LockHorizontal = false;
  engine.Step(0.1f);
  // The x axis is a yaw of 90 from the forward z axis.
  EXPECT_NEAR(engine::EulerAngles(gun->transform()->rotation()).y, 90, 0.05f);
  EXPECT_NEAR(engine::EulerAngles(gun->transform()->rotation()).x, 0, 0.05f) << "vertical lock: only a yaw";
  gun->LockVertical = false;
  engine.Step(0.1f);
  const Vector3 forward = gun->transform()->rotation() * Vector3::forward();
  // The direction (10, 10, 0) has a length of sqrt(200), so its y part is 10 / 14.14 = sqrt(0.5).
  EXPECT_NEAR(forward.y, std::sqrt(0.5f), 1e-3f) << "no lock: straight at the target";
  const Quaternion aimed = gun->transform()->rotation();
  rig->SetAimTarget(nullptr);
  // The old target moves away after being cleared; a gun that still followed it would turn.
  target->transform()->SetPosition({-5, 0, 0});
  engine.Step(0.1f);
  EXPECT_LT(Quaternion::Angle(aimed, gun->transform()->rotation()), 1e-3f);
}

TEST_F(VehicleModelRigTest, DriverFollowsTheFlag_DirectionFallsBackToForward_EffectsFadeWithSpeed) {
  // Turned by 90 degrees, the model's forward axis is x, which tells it apart from the world's z
  // axis.
  tank->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  tank->SetActive(true);
  EXPECT_NEAR(rig->GetVelocityDirection().x, 1, 1e-4f) << "never set: the model's forward axis";
  rig->SetVelocityDirection({0, 0, 5});
  // The length of 5 is gone: the direction comes back normalized.
  EXPECT_NEAR(rig->GetVelocityDirection().z, 1, 1e-6f);
  rig->SetShowDriver(true);
  // The flag only reaches the figure with the next frame, when the driver part reads it from the
  // controller.
  engine.Step(0.1f);
  EXPECT_TRUE(driverFigure->activeSelf());
  rig->SetShowDriver(false);
  engine.Step(0.1f);
  EXPECT_FALSE(driverFigure->activeSelf());

  GameObject* dust = Child(tank, "dust");
  auto* particles = dust->AddComponent<engine::ParticleSystem>();
  auto* fx = tank->AddComponent<VehicleModelWheelFX>();
  // This part is added after Build and is not reset, so its references are set by hand before its
  // first frame.
  fx->controller = rig;
  fx->particleFX = {dust};
  // Alpha is speed / 8, held between 0 and 1: 4 gives 0.5, 20 stays at 1 and -1 at 0.
  for (const auto& [speed, alpha] : {std::pair{0.0f, 0.0f}, {4.0f, 0.5f}, {8.0f, 1.0f}, {20.0f, 1.0f}, {-1.0f, 0.0f}}) {
    rig->SetSpeed(speed);
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(particles->main.startColor.a, alpha) << speed;
    // Only the alpha changes; the colour itself is kept.
    EXPECT_FLOAT_EQ(particles->main.startColor.r, 1.0f);
  }
}

}  // namespace
}  // namespace vyk::quillon
