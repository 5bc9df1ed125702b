// The parts the replay scene places around its fighters, on the sample replay from the local
// server: each fighter's interface canvas rides over its main vehicle and faces the replay's
// camera whatever way the vehicle turns, the start tile's props react to a fighter driving into
// them and stand in the movers' way, and the scene's effect objects are in the effects pool,
// the death explosion filled before the first fighter needs it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "assets/bundles/IndirectVFX.h"
#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldEnvironmentController.h"
#include "combat/battlefield/BattlefieldEnvironmentTile.h"
#include "combat/battlefield/BattlefieldInteractible.h"
#include "combat/battlefield/BattlefieldMarkers.h"
#include "combat/battlefield/BattlefieldMovementController.h"
#include "combat/battlefield/BattlefieldPathFollower.h"
#include "combat/battlefield/Flocking.h"
#include "combat/battlefield/ModelManifest.h"
#include "combat/battlefield/Boid.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/battlefield/FXManager.h"
#include "combat/battlefield/PooledVFXObject.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/replay/BattleReplayEffects.h"
#include "combat/replay/FaceVirtualCamera.h"
#include "combat/replay/FollowTarget.h"
#include "core/VykRandom.h"
#include "platform/di/Container.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "tests/combat/BattleReportFixture.h"

namespace vyk::quillon::testing {
namespace {

// Adds an effects pool to the replay scene fixture and publishes it through the global container,
// so the scene's objects and the tests work with the same pool. The pool must be bound and
// initialised before a test loads the replay.
class ReplayWorldParts : public ReplaySceneFixture {
 protected:
  void SetUp() override {
    ReplaySceneFixture::SetUp();
    container.BindInstance<IFXManager>(effects);
    // The global container is a bare pointer to this fixture's member, so it has to be cleared
    // before the fixture goes away.
    library::GameContainer::SetDiContainer(&container);
    effects->InitializeSystem();
  }
  void TearDown() override {
    // The director goes first and a frame is run after it, while the pool and the container are
    // still in place for whatever its objects do as they are torn down. The rest is undone in the
    // reverse order of the set-up.
    if (BattleReplayController* director = BattleReplayController::Instance()) engine::Destroy(director->gameObject());
    harness.Frame(0.02f);
    effects->Dispose();
    library::GameContainer::SetDiContainer(nullptr);
    ReplaySceneFixture::TearDown();
  }

  di::Container container;
  // Kept here as the concrete type, since the tests ask it for idle counts while the container
  // hands it out as `IFXManager`.
  std::shared_ptr<FXManager> effects = std::make_shared<FXManager>(nullptr);
};

// The node's viewing direction in world space: its rotation applied to the forward axis.
engine::Vector3 Forward(const engine::Transform* pNode) { return pNode->rotation() * engine::Vector3::forward(); }

// Compares component by component within 0.001, so it serves for positions as well as for
// directions.
void ExpectSameDirection(engine::Vector3 pActual, engine::Vector3 pExpected, const std::string& pWhat) {
  EXPECT_NEAR(pActual.x, pExpected.x, 1e-3f) << pWhat;
  EXPECT_NEAR(pActual.y, pExpected.y, 1e-3f) << pWhat;
  EXPECT_NEAR(pActual.z, pExpected.z, 1e-3f) << pWhat;
}

TEST_F(ReplayWorldParts, EachFightersCanvasRidesOverItsMainVehicleAndFacesTheReplayCamera) {
  BattleReplayController* director = LoadReplay();
  ASSERT_NE(director, nullptr);
  const auto& fighters = director->Battlefield()->GetEntities();
  ASSERT_GE(fighters.size(), 2U);
  // Gives the camera brain some frames to settle on a live camera before it is asked for one.
  for (int i = 0; i < 10; ++i) harness.Frame(1.0f / 30);
  engine::VirtualCameraBrain* brain = director->postFXCamera->GetComponent<engine::VirtualCameraBrain>();
  ASSERT_NE(brain, nullptr);
  ASSERT_NE(brain->ActiveVirtualCamera(), nullptr) << "the replay films with no live camera";
  // The live camera looks down at an angle (held there by hand) and every vehicle turns a quarter:
  // the canvases face the camera, neither unturned nor with their vehicles.
  engine::VirtualCamera* live = brain->ActiveVirtualCamera();
  // With a target still set, the camera could turn itself back toward it and undo the rotation set
  // by hand below.
  live->LookAt = nullptr;
  live->Follow = nullptr;
  live->transform()->SetRotation(engine::Quaternion::Euler(30.0f, 45.0f, 0.0f));
  for (BattlefieldEntity* fighter : fighters) {
    for (engine::GameObject* vehicle : fighter->GetVehicleInstances()) {
      vehicle->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    }
  }
  // The new camera pose has to reach the brain first and the canvases after it, so a few frames
  // pass before anything is compared.
  for (int i = 0; i < 3; ++i) harness.Frame(1.0f / 30);
  const engine::Vector3 nowView = Forward(brain->transform());
  // These two checks guard the test itself. A view near +Z would match a canvas that never turned,
  // and one near +X a canvas that turned a quarter with its vehicle. For the angles set above the
  // view is about (0.61, -0.5, 0.61), roughly 0.88 away from both.
  ASSERT_GT((nowView - engine::Vector3::forward()).magnitude(), 0.1f) << "the view does not tell a turned canvas";
  ASSERT_GT((nowView - engine::Vector3(1.0f, 0.0f, 0.0f)).magnitude(), 0.1f) << "the view does not tell the vehicles'";
  for (BattlefieldEntity* fighter : fighters) {
    const std::string name = fighter->gameObject()->name();
    engine::GameObject* canvas = fighter->WorldCanvas.Get();
    ASSERT_NE(canvas, nullptr) << name;
    // The canvas hangs under the fighter and not under the vehicle, so a turning vehicle does not
    // turn it. Its place over the vehicle comes from `FollowTarget`, its direction from
    // `FaceVirtualCamera`.
    EXPECT_EQ(canvas->transform()->parent(), fighter->transform()) << name << ": the copy's own canvas";
    ASSERT_NE(canvas->GetComponent<FaceVirtualCamera>(), nullptr) << name;
    engine::GameObject* main = fighter->GetMainVehicle();
    ASSERT_NE(main, nullptr) << name;
    EXPECT_EQ(canvas->GetComponent<FollowTarget>()->GetTarget(), main->transform()) << name;
    // The expected place is a fixed height straight up in world space, whatever the vehicle's
    // rotation.
    const engine::Vector3 over = main->transform()->position() + engine::Vector3(0.0f, BattlefieldEntity::WORLD_CANVAS_HEIGHT, 0.0f);
    ExpectSameDirection(canvas->transform()->position(), over, name + ": over the main vehicle");
    ExpectSameDirection(Forward(canvas->transform()), nowView, name + ": facing the camera");
  }
}

TEST_F(ReplayWorldParts, TheSceneStoresItsEffectsAndFillsTheDeathExplosionsPool) {
  BattleReplayController* director = LoadReplay();
  ASSERT_NE(director, nullptr);
  const std::string explosion(BattleReplayEffects::PRELOADED_EFFECT);
  // Read before the test runs any frames or requests an effect of its own, so the four idle copies
  // come from loading the scene.
  EXPECT_EQ(effects->IdleCount(explosion), 4U) << "the scene's preload fills the pool as the scene starts";
  ASSERT_FALSE(director->Battlefield()->GetEntities().empty());
  engine::GameObject* vehicle = director->Battlefield()->GetEntities().front()->GetMainVehicle();
  ASSERT_NE(vehicle, nullptr);

  // A one-shot effect placed once at a vehicle ends itself and goes back to its pool.
  engine::GameObject* spark = nullptr;
  ASSERT_TRUE(effects->RequestVFXInstance("vfx_sparks", spark, true)) << "no stored template of the loadouts' spark";
  auto* oneShot = spark->GetComponent<PooledVFXObject>();
  ASSERT_NE(oneShot, nullptr);
  // Counted after the spark was taken out, so its return must raise the number by exactly one.
  const size_t idle = effects->IdleCount("vfx_sparks");
  oneShot->SetTarget(vehicle->transform());
  oneShot->Emit(true);
  EXPECT_TRUE(spark->activeSelf());
  // At 30 frames a second the limit is 4 s. The loop leaves early once the spark has switched
  // itself off.
  for (int i = 0; i < 120 && spark->activeSelf(); ++i) harness.Frame(1.0f / 30);
  EXPECT_FALSE(spark->activeSelf()) << "the spark did not end";
  EXPECT_EQ(effects->IdleCount("vfx_sparks"), idle + 1) << "and is back in its pool";

  // A lasting one (a burning status) rides with its vehicle until the vehicle goes.
  engine::GameObject* burn = nullptr;
  ASSERT_TRUE(effects->RequestVFXInstance("vfx_burn", burn, true));
  auto* lasting = burn->GetComponent<PooledVFXObject>();
  // Attached instead of merely placed, so the effect's life is bound to the vehicle's and not to
  // its own length.
  lasting->AttachToTarget(vehicle->transform());
  lasting->Emit(true);
  // Runs the full 4 s without leaving early, the same span that was the limit for the one-shot
  // spark.
  for (int i = 0; i < 120; ++i) harness.Frame(1.0f / 30);
  EXPECT_TRUE(burn->activeSelf()) << "the burning ended while its vehicle lives";
  // Switching the vehicle off is enough to count as its going, and the effect then has 2 s to end.
  vehicle->SetActive(false);
  for (int i = 0; i < 60 && burn->activeSelf(); ++i) harness.Frame(1.0f / 30);
  EXPECT_FALSE(burn->activeSelf()) << "the burning outlived its vehicle";
}

// The start tile of the shipped road: a sand patch bursts where a fighter drives in, the crates'
// loose parts fly, the camel is knocked away and gone after its delay (kept for the pooled tile);
// each stands in the flock's way at its place.
TEST_F(ReplayWorldParts, TheStartTilesPropsReactToAFighterDrivingIntoThem) {
  BattleReplayController* director = LoadReplay();
  ASSERT_NE(director, nullptr);
  BattlefieldEnvironmentTile* tile = director->Battlefield()->GetEnvironmentController()->GetFirstInstance();
  ASSERT_NE(tile, nullptr);
  // Turns a missing prop into a null pointer, so the ASSERTs below can report it before it is
  // used.
  const auto prop = [&](const char* pName) -> engine::GameObject* {
    engine::Transform* found = tile->transform()->Find(pName);
    return found != nullptr ? found->gameObject() : nullptr;
  };
  engine::GameObject* sand = prop("SandPatch");
  engine::GameObject* crates = prop("SupplyCrates");
  engine::GameObject* camel = prop("Camel");
  ASSERT_NE(sand, nullptr);
  ASSERT_NE(crates, nullptr);
  ASSERT_NE(camel, nullptr);
  const auto& flock = BoidUtility::GetBoidInstances();
  for (engine::GameObject* object : {sand, crates, camel}) {
    auto* boid = object->GetComponent<Boid>();
    ASSERT_NE(boid, nullptr) << object->name();
    // The list holds `IBoid` pointers, and converting to a base class may change the address, so
    // the component is cast before it is searched for.
    EXPECT_NE(std::find(flock.begin(), flock.end(), static_cast<IBoid*>(boid)), flock.end()) << object->name();
    ExpectSameDirection(boid->Position(), object->transform()->position(), object->name() + ": the obstacle's place");
    // The colliders start as triggers: they notice a vehicle entering without blocking it.
    EXPECT_TRUE(object->GetComponent<engine::SphereCollider>()->isTrigger()) << object->name();
  }
  auto* burst = sand->GetComponent<BattlefieldInteractibleGround>();
  auto* loose = crates->GetComponent<BattlefieldInteractibleRigidbody>();
  auto* recipient = camel->GetComponent<BattlefieldCollisionRecipent>();
  ASSERT_NE(burst, nullptr);
  ASSERT_NE(loose, nullptr);
  ASSERT_NE(recipient, nullptr);
  ASSERT_EQ(loose->Rigidbodies.size(), 3U);
  EXPECT_NE(camel->GetComponent<BattlefieldRecyclable>(), nullptr);

  engine::GameObject* vehicle = director->Battlefield()->GetEntities().front()->GetMainVehicle();
  ASSERT_NE(vehicle, nullptr);
  // Remembered so that the vehicle can leave each prop again and drive into the next one as a
  // fresh contact.
  const engine::Vector3 home = vehicle->transform()->position();
  const auto driveInto = [&](engine::GameObject* pProp) {
    // Half a unit beside the prop's centre is close enough to overlap it. Two frames follow for
    // the contact to be noticed, and one more after the vehicle is back at its place.
    vehicle->transform()->SetPosition(pProp->transform()->position() + engine::Vector3(0.5f, 0.0f, 0.0f));
    harness.Frame(1.0f / 30);
    harness.Frame(1.0f / 30);
    vehicle->transform()->SetPosition(home);
    harness.Frame(1.0f / 30);
  };
  // `TriggerCount` counts down the triggers still left, so it reads 1 before the contact and 0
  // once the prop is spent.
  EXPECT_EQ(burst->TriggerCount, 1) << "nothing set the sand off before a fighter came";
  driveInto(sand);
  EXPECT_EQ(burst->TriggerCount, 0);
  EXPECT_NEAR(burst->Particle->transform()->position().y, sand->transform()->position().y + 0.1f, 1e-3f) << "burst at the point";

  driveInto(crates);
  EXPECT_EQ(loose->TriggerCount, 0);
  // A kinematic body is not moved by forces, so each part must have been released before it can
  // fly.
  for (const auto& body : loose->Rigidbodies) EXPECT_FALSE(body->isKinematic()) << "a loose part stayed put";

  driveInto(camel);
  EXPECT_EQ(recipient->TriggerCount, 0);
  EXPECT_FALSE(camel->GetComponent<engine::Rigidbody>()->isKinematic()) << "knocked away";
  EXPECT_FALSE(camel->GetComponent<engine::SphereCollider>()->isTrigger()) << "solid once spent";
  // The reference reads null once its object is destroyed. That separates a camel that was only
  // switched off, as the tile needs for its next use, from one that is gone for good.
  const engine::Ref<engine::GameObject> kept(camel);
  // The limit of 330 frames is 11 s, and the loop ends sooner if the camel is switched off.
  for (int i = 0; i < 330 && camel->activeSelf(); ++i) harness.Frame(1.0f / 30);
  ASSERT_NE(kept.Get(), nullptr) << "the tile's camel was destroyed";
  EXPECT_FALSE(camel->activeSelf()) << "gone after its delay";
}

// The fighters drive the road: each vehicle's movement, placed at spawn, chases its fighter's
// path follower over the tiles' ground and steers by its model's three flocking rules, which keep
// the fighter's vehicles apart though they all chase one point; their effect markers are the
// copy's own.
TEST_F(ReplayWorldParts, EachFightersVehiclesDriveAfterItsPathFollowerAndKeepApart) {
  BattleReplayController* director = LoadReplay();
  ASSERT_NE(director, nullptr);
  const auto& fighters = director->Battlefield()->GetEntities();
  ASSERT_GE(fighters.size(), 2U);
  // The model holds its rules by their base type, so the kind of each is found by casting. The
  // names let the test compare the set and its order in one step.
  const auto kindOf = [](const SteeringRule* pRule) -> std::string {
    if (dynamic_cast<const Seperation*>(pRule) != nullptr) return "separation";
    if (dynamic_cast<const Cohesion*>(pRule) != nullptr) return "cohesion";
    if (dynamic_cast<const Alignment*>(pRule) != nullptr) return "alignment";
    return "other";
  };
  // One flat list over the fighters and their vehicles. The check after the drive walks both loops
  // in the same order to pair each vehicle with its start.
  std::vector<engine::Vector3> starts;
  for (BattlefieldEntity* fighter : fighters) {
    const std::string name = fighter->gameObject()->name();
    BattlefieldPathFollower* follower = fighter->GetPathFollower();
    ASSERT_NE(follower, nullptr) << name;
    // With fewer than two vehicles there would be no pair whose distance could be checked later.
    ASSERT_GE(fighter->GetVehicleInstances().size(), 2U) << name;
    for (engine::GameObject* vehicle : fighter->GetVehicleInstances()) {
      auto* movement = vehicle->GetComponent<BattlefieldMovementController>();
      ASSERT_NE(movement, nullptr) << vehicle->name();
      EXPECT_EQ(movement->GetPathFollower(), follower) << vehicle->name();
      EXPECT_FALSE(movement->IsIndependent()) << vehicle->name() << ": flocks as a member of its fighter";
      std::vector<std::string> kinds;
      for (const SteeringRule* rule : movement->Rules) kinds.push_back(kindOf(rule));
      EXPECT_EQ(kinds, (std::vector<std::string>{"separation", "cohesion", "alignment"})) << vehicle->name();
      auto* manifest = vehicle->GetComponent<ModelManifest>();
      ASSERT_NE(manifest, nullptr) << vehicle->name();
      for (const char* marker : {BattlefieldEntity::MUZZLE_MARKER, BattlefieldEntity::EXHAUST_MARKER}) {
        engine::Transform* found = nullptr;
        ASSERT_TRUE(manifest->TryGetMarker(marker, found)) << vehicle->name() << " " << marker;
        // A marker that still belonged to the model's template would have another parent, and
        // effects placed on it would not move with this vehicle.
        EXPECT_EQ(found->parent(), vehicle->transform()) << vehicle->name() << " " << marker << ": the copy's own marker";
      }
      // The exhaust raises the copy's own dust from the effects pool and trails its tracks.
      engine::Transform* exhaust = vehicle->transform()->Find(BattlefieldEntity::EXHAUST_MARKER);
      ASSERT_NE(exhaust, nullptr) << vehicle->name();
      auto* dust = exhaust->gameObject()->GetComponent<IndirectVFX>();
      ASSERT_NE(dust, nullptr) << vehicle->name();
      // The exhaust component only refers to the dust. The visible object is an instance taken
      // from the pool, which must already be there when the replay has loaded.
      ASSERT_NE(dust->Instance(), nullptr) << vehicle->name() << ": no dust from the pool";
      EXPECT_TRUE(dust->Instance()->gameObject()->activeInHierarchy()) << vehicle->name();
      EXPECT_NE(exhaust->gameObject()->GetComponent<engine::TrailRenderer>(), nullptr) << vehicle->name();
      EXPECT_NEAR(vehicle->transform()->position().y, 0.0f, 1e-3f) << vehicle->name() << ": placed on the ground";
      starts.push_back(vehicle->transform()->position());
    }
  }

  director->RequestCombatPlayExecutionStart();
  // Driving on for three seconds of the replay's clock (bounded by the wall clock).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Time counts only from the moment the combat has started, so frames spent waiting for it are
  // not taken for driving. If it never starts, the deadline ends the loop and the ASSERT below
  // reports it.
  float driven = 0;
  while (driven < 3.0f && std::chrono::steady_clock::now() < deadline) {
    harness.Frame(1.0f / 30);
    if (director->HasCombatStarted()) driven += 1.0f / 30;
  }
  ASSERT_GE(driven, 3.0f) << "the fight did not start";
  // Runs on across the fighters and is raised in the loop header, so a vehicle skipped by
  // `continue` still uses up its place in `starts`.
  size_t index = 0;
  for (BattlefieldEntity* fighter : fighters) {
    const std::string name = fighter->gameObject()->name();
    const auto& vehicles = fighter->GetVehicleInstances();
    // The large start value means that a fighter with fewer than two active vehicles passes the
    // spacing check, as there is no pair to measure.
    float closest = 1e9f;
    for (size_t i = 0; i < vehicles.size(); ++i, ++index) {
      const engine::Vector3 at = vehicles[i]->transform()->position();
      // Vehicles that were switched off during the fight are left out, since they no longer drive.
      if (!vehicles[i]->activeInHierarchy()) continue;
      EXPECT_GT((at - starts[index]).magnitude(), 1.0f) << vehicles[i]->name() << ": drove";
      EXPECT_NEAR(at.y, 0.0f, 0.05f) << vehicles[i]->name() << ": on the ground";
      engine::Transform* exhaust = vehicles[i]->transform()->Find(BattlefieldEntity::EXHAUST_MARKER);
      const VFXObject* dust = exhaust->gameObject()->GetComponent<IndirectVFX>()->Instance();
      ASSERT_NE(dust, nullptr) << vehicles[i]->name();
      // The dust comes from the pool, so its distance to the exhaust is measured to show that it
      // kept up through the drive.
      EXPECT_NEAR((dust->transform()->position() - exhaust->position()).magnitude(), 0.0f, 1e-3f)
          << vehicles[i]->name() << ": the dust rides with the exhaust";
      // Starting at i + 1 measures each pair once and never a vehicle against itself.
      for (size_t j = i + 1; j < vehicles.size(); ++j) {
        if (vehicles[j]->activeInHierarchy()) closest = std::min(closest, (vehicles[j]->transform()->position() - at).magnitude());
      }
    }
    EXPECT_GT(closest, BattlefieldEntity::VEHICLE_SPACING) << name << ": the fighter's vehicles kept apart";
  }
}

}  // namespace
}  // namespace vyk::quillon::testing
