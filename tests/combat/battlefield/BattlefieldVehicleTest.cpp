// One battlefield vehicle: the effects its named events play (anchor, required tags, the device's
// tags, the sound's last path segment, effects kept until it lives again), its death throw and
// ten-second disappearance, and its revival.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/bundles/IndirectVFX.h"
#include "combat/battlefield/BattlefieldPathFollower.h"
#include "combat/battlefield/BattlefieldVehicle.h"
#include "combat/battlefield/ChangePropPerObjectExp.h"
#include "combat/battlefield/ModelManifest.h"
#include "combat/battlefield/PooledVFXObject.h"
#include "combat/replay/BattleReplayController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::testing {
namespace {

// Hands out a new pooled effect object per request and counts them by name.
class CountingEffects final : public IFXManager {
 public:
  void Purge() override {}
  bool Load(const std::string&, int32_t, int32_t) override { return true; }
  // Returned objects are switched off and not handed out again, so the counts in requested are
  // real requests and do not depend on reuse.
  void ReturnVFX(engine::GameObject* pInstance) override { pInstance->SetActive(false); }
  bool RequestVFXInstance(const std::string& pVFX, engine::GameObject*& pInstance, bool) override {
    // A refused request leaves pInstance untouched and is not counted. It stands for an effect
    // whose visual cannot be supplied.
    if (pVFX == "Missing") return false;
    ++requested[pVFX];
    pInstance = engine::GameObject::Create(pVFX);
    auto* pooled = pInstance->AddComponent<PooledVFXObject>();
    // Smoke gets a recycle time of 0, which makes the vehicle keep it; other effects get 2 seconds
    // and are not kept.
    pooled->SetRecycleTime(pVFX == "Smoke" ? 0.0f : 2.0f);
    pooled->SetManager(this);
    return true;
  }
  // Reading an unknown name through operator[] gives 0, so the tests can check for effects that
  // were not requested.
  std::map<std::string, int> requested;
};

// An argument without characters leaves its field unassigned, so an effect can have a sound and no
// visual, or the reverse. The pointers are dereferenced and must not be null.
data::FXData Effect(const char* pEvent, const char* pVfx, const char* pSfx, const char* pBone = "") {
  data::FXData effect;
  effect.eventName = std::string(pEvent);
  if (*pVfx) effect.vfx = std::string(pVfx);
  if (*pSfx) effect.sfx = std::string(pSfx);
  if (*pBone) effect.boneName = std::string(pBone);
  return effect;
}

class Vehicles : public ::testing::Test {
 protected:
  void SetUp() override {
    BattleReplayController::ResetStatics();
    engine::GameObject* entity = engine::GameObject::Create("Entity");
    follower = entity->AddComponent<BattlefieldPathFollower>();
    // The death test expects this speed of 4 again as the thrown body's forward velocity.
    follower->MetersPerSecond = 4;
    object = engine::GameObject::Create("Vehicle");
    object->transform()->SetParent(entity->transform(), false);
    body = object->AddComponent<engine::Rigidbody>();
    rig = object->AddComponent<VehicleModelController>();
    markers = object->AddComponent<ModelManifest>();
    engine::GameObject* barrel = engine::GameObject::Create("Barrel_L");
    barrel->transform()->SetParent(object->transform(), false);
    // The parents stay at the origin in the marker test, so the local height of 2 is also the
    // world height checked there.
    barrel->transform()->SetLocalPosition(engine::Vector3(0, 2, 1));
    markers->Markers = {barrel->transform()};
    vehicle = object->AddComponent<BattlefieldVehicle>();
    // Records sounds in the order they are played and checks that they are played at the vehicle's
    // own transform.
    vehicle->AudioPlayer = [this](const std::string& pEvent, engine::Transform* pAt) {
      sounds.push_back(pEvent);
      EXPECT_EQ(pAt, object->transform());
    };
    data::FXLoadoutData loadout;
    loadout.Reference = std::string("Tank");
    // The three onHit entries cover a visual with a sound path, a sound alone, and a sound whose
    // visual is refused. One hit should therefore give three sounds and one Spark.
    loadout.FXList = std::vector<data::FXData>{Effect("onHit", "Spark", "Battle/Hits/metal_hit"),
                                               Effect("onHit", "", "plain_hit"), Effect("onHit", "Missing", "late_hit"),
                                               Effect("startMovement", "Smoke", "", "Barrel"),
                                               Effect("onDeathExplosion", "Boom", "")};
    vehicle->Setup(follower, loadout, &effects, std::nullopt);
    engine.Step(0.02f);
  }
  void TearDown() override {
    // The clock is static and the death test installs a lambda that refers to a local variable.
    // Left in place, it would read a dead variable in a later test.
    BattlefieldVehicle::SetClock(nullptr);
    BattleReplayController::ResetStatics();
  }

  engine::Engine engine;
  CountingEffects effects;
  BattlefieldPathFollower* follower = nullptr;
  engine::GameObject* object = nullptr;
  engine::Rigidbody* body = nullptr;
  VehicleModelController* rig = nullptr;
  ModelManifest* markers = nullptr;
  BattlefieldVehicle* vehicle = nullptr;
  std::vector<std::string> sounds;
};

TEST_F(Vehicles, AnEventPlaysItsEffectsAndTheSoundNamedByTheLastPathSegment) {
  EXPECT_TRUE(body->isKinematic()) << "set up: kinematic";
  EXPECT_TRUE(vehicle->IsAlive());
  vehicle->RegisterAttacked();
  EXPECT_EQ(sounds, (std::vector<std::string>{"metal_hit", "plain_hit", "late_hit"}))
      << "several segments: the last; one segment: whole; a missing effect still sounds";
  EXPECT_EQ(effects.requested["Spark"], 1);
  EXPECT_EQ(vehicle->PersistentFXCount(), 0u) << "a timed effect is not kept";

  // The effect is passed in directly, so its event name does not have to match an entry of the
  // loadout.
  const auto started = vehicle->PlayFX(Effect("any", "Smoke", "", "Barrel"));
  ASSERT_EQ(started.size(), 1u);
  auto* smoke = dynamic_cast<PooledVFXObject*>(started[0]);
  ASSERT_NE(smoke, nullptr);
  EXPECT_EQ(smoke->transform()->position().y, 2.0f) << "placed at the marker whose name starts with the bone name";
  EXPECT_EQ(vehicle->PersistentFXCount(), 1u) << "no recycle time: kept until it lives again";
  vehicle->SetLiving();
  EXPECT_EQ(vehicle->PersistentFXCount(), 1u) << "the kept ones recycle and startMovement plays a new kept smoke";
  // One Smoke comes from the direct PlayFX call and one from SetLiving; Setup itself plays none.
  EXPECT_EQ(effects.requested["Smoke"], 2);
}

TEST_F(Vehicles, RequiredTagsOfTheEffectAndTheDeviceGateVisualsAndSounds) {
  data::FXData tagged = Effect("x", "Flame", "flame_sound");
  tagged.vfxRequireTag = std::string("MainVehicle");
  tagged.sfxRequireTag = std::string("MainVehicle");
  vehicle->PlayFX(tagged);
  EXPECT_EQ(effects.requested["Flame"], 0);
  EXPECT_TRUE(sounds.empty()) << "the vehicle lacks the tag";
  // AddTag fills the vehicle's own tags, which the effect's required tags are checked against. The
  // device's tag is looked for in the engine object's tag instead, as the later part shows.
  vehicle->AddTag("MainVehicle");
  vehicle->PlayFX(tagged);
  EXPECT_EQ(effects.requested["Flame"], 1);
  EXPECT_EQ(sounds.size(), 1u);

  data::DeviceScalerDataEntry device;
  device.BattleVFXRequiredTag = std::string("HighEnd");
  data::FXLoadoutData loadout;
  loadout.FXList = std::vector<data::FXData>{Effect("onHit", "Spark", "hit")};
  // A second Setup replaces the loadout: the next hit adds one sound, not the three of the
  // fixture's loadout.
  vehicle->Setup(follower, loadout, &effects, device);
  vehicle->RegisterAttacked();
  EXPECT_EQ(effects.requested["Spark"], 0) << "the device asks for a tag the vehicle object lacks";
  EXPECT_EQ(sounds.size(), 2u) << "the sound still plays";
  // The match is by containment, so HighEnd is found inside Vehicle_HighEnd.
  object->SetTag("Vehicle_HighEnd");
  vehicle->RegisterAttacked();
  EXPECT_EQ(effects.requested["Spark"], 1) << "the object's tag contains it";

  vehicle->Setup(follower, std::nullopt, &effects, std::nullopt);
  vehicle->RegisterAttacked();
  // The third sound came from the previous hit. Setup without a loadout must drop the old one, or
  // this hit would have added a fourth.
  EXPECT_EQ(sounds.size(), 3u) << "no loadout: no effects";
  markers->Markers.clear();
  engine::Destroy(markers);
  engine.Step(0.02f);
  // Spark names no bone here, yet without the marker table even such an effect is not started.
  EXPECT_TRUE(vehicle->PlayFX(Effect("x", "Spark", "hit")).empty()) << "no marker table: nothing";
}

TEST_F(Vehicles, EachDeathIsCountedThrowsTheBodyAndRestartsTheTenSecondDisappearance) {
  // Starting 1000 hours from the default time point means that a time of death left unset could
  // not produce the 2 seconds expected below.
  auto now = BattlefieldVehicle::Clock::time_point{} + std::chrono::hours(1000);
  // This clock drives the seconds since death. The disappearance follows engine steps instead: now
  // advances by just 2 seconds in the whole test, yet the object vanishes after 10 stepped
  // seconds.
  BattlefieldVehicle::SetClock([&] { return now; });
  object->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // forward is +x
  // The explosion sits 1 unit straight below the body, so it adds upward speed and leaves the
  // forward speed of 4 along x unchanged.
  EXPECT_EQ(vehicle->OnDeath(object->transform()->position() - engine::Vector3(0, 1, 0), 10), vehicle);
  EXPECT_EQ(vehicle->DeathCount(), 1);
  EXPECT_EQ(vehicle->GetCurrentState(), BattlefieldVehicle::State::Dead);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_FALSE(rig->GetShowDriver());
  EXPECT_EQ(rig->GetSpeed(), 0.0f);
  EXPECT_NEAR(body->velocity().x, 4.0f, 1e-4) << "forward at the follower's speed";
  EXPECT_GT(body->velocity().y, 0.0f) << "thrown up by the explosion below";
  now += std::chrono::seconds(2);
  EXPECT_NEAR(vehicle->TotalSecondsSinceDeath(), 2.0, 1e-9);

  for (int i = 0; i < 400; ++i) engine.Step(0.02f);  // 8 s
  // Called while already dead and without an explosion, it still counts as a death and starts the
  // wait again.
  vehicle->OnDeath();
  EXPECT_EQ(vehicle->DeathCount(), 2);
  for (int i = 0; i < 400; ++i) engine.Step(0.02f);  // 8 s after the second death
  // By now 16 seconds have passed since the first death, so a timer that was not restarted would
  // already have hidden the object.
  EXPECT_TRUE(object->activeSelf()) << "the second death restarted the ten seconds";
  // 110 steps of 0.02 add 2.2 seconds, which makes 10.2 since the second death and passes the
  // limit.
  for (int i = 0; i < 110; ++i) engine.Step(0.02f);
  EXPECT_FALSE(object->activeSelf());

  // Revival takes two calls: this one just marks the vehicle as pending, and SetLiving then shows
  // the object, makes the body kinematic and brings the driver back.
  vehicle->PrepareRevival();
  EXPECT_EQ(vehicle->GetCurrentState(), BattlefieldVehicle::State::RevivalPending);
  vehicle->SetLiving();
  EXPECT_TRUE(object->activeSelf());
  EXPECT_TRUE(vehicle->IsAlive());
  EXPECT_TRUE(body->isKinematic());
  EXPECT_TRUE(rig->GetShowDriver());
}

}  // namespace
}  // namespace vyk::quillon::testing
