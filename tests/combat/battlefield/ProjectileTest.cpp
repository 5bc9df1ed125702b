// Projectiles between two units: placement and facing, the impact marker on the target, the
// flight sounds, hit and recycle callbacks, recycling or destruction at the end of a flight, copies
// of a template; and the scene component that preloads an effect's pool.
#include "combat/battlefield/Projectile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/battlefield/FXManager.h"
#include "combat/battlefield/PooledVFXObject.h"
#include "combat/battlefield/PreloadVFX.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "binding/context/UIModelContextBase.h"
#include "ui/game/animation/SequenceDriver.h"

namespace vyk::quillon::testing {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// A flight step lasting a number of frames.
class FlightStep final : public engine::Cloneable<FlightStep, SequenceAction> {
 public:
  // The loops of engine.Step in the tests must outlast this number of waits; the shortest, in the
  // copy test, takes three steps, so a longer flight here needs longer loops there.
  int frames = 2;
  engine::Routine Execution() override {
    for (int i = 0; i < frames; ++i) co_await engine::WaitForNextFrame{};
    // Called after the last wait, so the hit cannot come before the frames have passed; with
    // frames at 0 the loop never suspends and the end comes in the routine's first run.
    OnEnd();
  }
};

// One call of the audio player, as the lambda in MakeProjectile records it. Only whether a
// transform was passed is kept, not the transform itself, so a record stays readable after the
// projectile is destroyed.
struct Sound {
  std::string event;
  bool attached = false;
  Vector3 at;
};

class ProjectileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixed seed makes the random spread around the source repeat from run to run; the checks
    // below test its bounds and not one exact place.
    engine::Random::InitState(7);
    source = GameObject::Create("Source")->transform();
    source->SetPosition(Vector3(0, 0, 0));
    target = GameObject::Create("Target")->transform();
    target->SetPosition(Vector3(0, 0, 10));
    // The turn lets the marker check tell ahead from behind: one unit ahead of z = 10 is 9 here,
    // while an unturned target would give 11.
    target->LookAt(Vector3(0, 0, 0));  // faces the source: forward is -z
    // Setup hands the first two entries out as the flight and impact sounds; the third is looked
    // up through the model context as "Display/Look".
    display.contents["SFX"] = "Whistle";
    display.contents["ImpactSFX"] = "Boom";
    display.contents["Look"] = "Rocket";
  }
  // A projectile object with its flight sequence, context, follow component and impact marker.
  GameObject* MakeProjectile(bool pActive = true, bool pWithContext = true) {
    GameObject* object = GameObject::Create("Rocket");
    // Done before any component is added, so the components of a template join an object that is
    // already inactive.
    object->SetActive(pActive);
    if (pWithContext) object->AddComponent<UIModelContextBase>();
    object->AddComponent<FollowTarget>();
    auto* driver = object->AddComponent<SequenceDriver>();
    GameObject* step = GameObject::Create("Fly");
    step->transform()->SetParent(object->transform(), false);
    // The step lives on a child object, so a copy of the projectile has a step of its own for its
    // driver to run.
    driver->AddAction(step->AddComponent<FlightStep>());
    GameObject* marker = GameObject::Create("Marker");
    marker->transform()->SetParent(object->transform(), false);
    auto* projectile = object->AddComponent<Projectile>();
    projectile->DestinationTransform = marker->transform();
    projectile->RandomDistanceVariance = 2;
    // The lambda writes into this fixture's list, so the sounds of all projectiles made here land
    // in one place, in the order they were played.
    projectile->SetAudioPlayer([this](const std::string& pEvent, Transform* pAttached, Vector3 pAt) {
      sounds.push_back({pEvent, pAttached != nullptr, pAt});
    });
    return object;
  }

  // Declared before the other members and so destroyed after them.
  engine::Engine engine;
  Transform* source = nullptr;
  Transform* target = nullptr;
  data::DisplayPackageData display;
  std::vector<Sound> sounds;
};

TEST_F(ProjectileTest, SetupPlacesFacesMarksTheTargetAndTakesTheLook) {
  GameObject* object = MakeProjectile();
  auto* projectile = object->GetComponent<Projectile>();
  // Taken before Setup, so the checks below show that this same marker was moved to the target,
  // not that a new one was made there.
  Transform* marker = projectile->GetDestinationTransform();
  projectile->Setup(source, target, nullptr, &display);

  const Vector3 at = object->transform()->position();
  EXPECT_FLOAT_EQ(at.y, 0.0f) << "the spread is flat";
  EXPECT_LE(std::sqrt(at.x * at.x + at.z * at.z), 2.0f + 1e-4f) << "within the variance of the source";
  const Vector3 facing = object->transform()->TransformDirection(Vector3::forward());
  // The direction is measured from the spread position and not from the source. A projectile
  // placed at (2, 0, 0) must face about (-0.196, 0, 0.981), not straight along z.
  const Vector3 toTarget = (target->position() - at).normalized();
  EXPECT_NEAR(facing.x, toTarget.x, 1e-4f);
  EXPECT_NEAR(facing.z, toTarget.z, 1e-4f);

  EXPECT_EQ(marker->parent(), target) << "the marker rides on the target";
  const Vector3 mark = marker->position();
  EXPECT_NEAR(mark.x, 0.0f, 1e-4f);
  EXPECT_NEAR(mark.y, 0.5f, 1e-4f);
  EXPECT_NEAR(mark.z, 9.0f, 1e-4f) << "one unit ahead of the target, half a unit up";
  EXPECT_EQ(projectile->FlightSFX(), "Whistle");
  EXPECT_EQ(projectile->ImpactSFX(), "Boom");
  library::Value look;
  ASSERT_TRUE(object->GetComponent<UIModelContextBase>()->SearchWithKey("Display/Look", look, false));
  EXPECT_EQ(look, library::Value(std::string("Rocket")));

  data::DisplayPackageData silent;
  // A second Setup on the same projectile must overwrite the sounds of the first; otherwise a
  // reused projectile would keep playing "Whistle" and "Boom".
  projectile->Setup(source, target, nullptr, &silent);
  EXPECT_EQ(projectile->FlightSFX(), "") << "absent sounds are none";
  EXPECT_EQ(projectile->ImpactSFX(), "");
}

TEST_F(ProjectileTest, AFlightHitsOnceThenRecyclesOrDestroysItself) {
  struct Case {
    const char* name;
    bool recycled;
  };
  for (const Case c : {Case{"with a recycle function", true}, Case{"without one", false}}) {
    // The recycled case runs first and leaves the sounds of its flights in the list; without this
    // the second case would not find exactly one sound after Play.
    sounds.clear();
    GameObject* object = MakeProjectile();
    // The reference reads as null once the object is destroyed, which a plain pointer could not
    // show.
    engine::Ref<GameObject> kept(object);
    auto* projectile = object->GetComponent<Projectile>();
    Transform* marker = projectile->GetDestinationTransform();
    int hits = 0;
    std::vector<Projectile*> recycled;
    projectile->Setup(source, target, nullptr, &display)->Play();
    EXPECT_TRUE(projectile->IsPlaying()) << c.name;
    // The callbacks are added after Play on purpose: on an idle projectile they would run at once,
    // and hits would not be 0 during the flight.
    projectile->AddOnHitCallback([&] { ++hits; });
    // The second form of callback receives the projectile; each of the two adds one, so a single
    // impact brings hits to 2.
    projectile->AddOnHitCallback([&](Projectile* pHit) { EXPECT_EQ(pHit, projectile); ++hits; });
    if (c.recycled) projectile->SetRecycleCallback([&](Projectile* pDone) { recycled.push_back(pDone); });
    EXPECT_EQ(hits, 0) << c.name << ": in flight, the hit waits for the impact";
    EXPECT_TRUE(recycled.empty());
    // A fatal check, since the next lines index into the list.
    ASSERT_EQ(sounds.size(), 1u) << c.name;
    EXPECT_EQ(sounds[0].event, "Whistle");
    EXPECT_TRUE(sounds[0].attached) << "the flight sound rides on the projectile";

    // Four steps leave room for the two frames of FlightStep and for the end handling after them.
    for (int frame = 0; frame < 4; ++frame) engine.Step(0.1f);
    EXPECT_EQ(hits, 2) << c.name;
    ASSERT_EQ(sounds.size(), 2u) << c.name;
    EXPECT_EQ(sounds[1].event, "Boom");
    EXPECT_FALSE(sounds[1].attached) << "the impact sound plays where the projectile is";
    // Only the recycled case may go on using the plain pointers; in the other the projectile is on
    // its way to being destroyed, and only the reference is read.
    if (c.recycled) {
      EXPECT_FALSE(projectile->IsPlaying());
      EXPECT_EQ(recycled, std::vector<Projectile*>{projectile});
      EXPECT_EQ(marker->parent(), object->transform()) << "the marker is back under the projectile";
      EXPECT_FALSE(object->GetComponent<SequenceDriver>()->IsRunning());
      EXPECT_EQ(object->GetComponent<SequenceDriver>()->GetCurrentActionIndex(), 0) << "reset for the next flight";
      projectile->AddOnHitCallback([&] { ++hits; });
      EXPECT_EQ(hits, 3) << "a hit given after the flight runs at once";
      // A destruction asked for at the end of the flight would have taken effect by the end of
      // this step, as the other case shows.
      engine.Step(0.1f);
      EXPECT_NE(kept.Get(), nullptr) << "a recycled projectile stays";
      // The recycle callback set before the first flight serves this one too, while hit callbacks
      // last for one flight: had the first two been kept, hits would go from 3 to 5.
      projectile->Setup(source, target, nullptr, &display)->Play();
      for (int frame = 0; frame < 4; ++frame) engine.Step(0.1f);
      EXPECT_EQ(recycled.size(), 2u) << "the next flight ended";
      EXPECT_EQ(hits, 3) << "a hit that ran at once is not run again by a later flight";
    } else {
      engine.Step(0.1f);
      EXPECT_EQ(kept.Get(), nullptr) << "without a recycle function the projectile is destroyed";
    }
    EXPECT_NE(target->gameObject(), nullptr);
  }
}

TEST_F(ProjectileTest, ACallbackWhileIdleRunsAtOnceAndADestroyedFlightTakesItsMarker) {
  GameObject* object = MakeProjectile();
  auto* projectile = object->GetComponent<Projectile>();
  int recycles = 0;
  projectile->SetRecycleCallback([&](Projectile*) { ++recycles; });
  EXPECT_EQ(recycles, 1) << "no flight running: at once";

  projectile->Setup(source, target, nullptr, &display)->Play();
  // Held by reference because the marker is expected to disappear, and a plain pointer could not
  // be tested afterwards.
  engine::Ref<Transform> marker(projectile->GetDestinationTransform());
  ASSERT_EQ(marker->parent(), target);
  // No step has run since Play, so the flight is still under way and the marker is a child of the
  // target. Destroying the projectile's own children would miss it, so it has to be removed
  // separately.
  engine::Destroy(object);
  engine.Step(0.1f);
  EXPECT_EQ(marker.Get(), nullptr) << "the marker left on the target goes with the projectile";
  EXPECT_EQ(target->childCount(), 0);
}

TEST_F(ProjectileTest, ACopyOfATemplateUsesItsOwnParts) {
  GameObject* templateObject = MakeProjectile(false, false);  // model contexts are not copied
  GameObject* copy = engine::Instantiate(templateObject);
  // The template is inactive and so is its copy; it has to be switched on before it can fly.
  copy->SetActive(true);
  auto* projectile = copy->GetComponent<Projectile>();
  ASSERT_NE(projectile->GetDestinationTransform(), nullptr);
  // The copy's references must point at its own children and components. A marker shared with the
  // template would be carried off to the target by the copy's Setup, which the last check of this
  // test rules out.
  EXPECT_EQ(projectile->GetDestinationTransform()->parent(), copy->transform());
  EXPECT_EQ(projectile->Sequence.Get(), copy->GetComponent<SequenceDriver>());
  EXPECT_EQ(projectile->Follow.Get(), copy->GetComponent<FollowTarget>());
  int hits = 0;
  projectile->Setup(source, target, nullptr, &display)->Play();
  projectile->AddOnHitCallback([&] { ++hits; });
  for (int frame = 0; frame < 3; ++frame) engine.Step(0.1f);
  EXPECT_EQ(hits, 1) << "the copy flies its own sequence";
  EXPECT_EQ(templateObject->GetComponent<Projectile>()->GetDestinationTransform()->parent(), templateObject->transform())
      << "the template's marker is untouched";
}

TEST_F(ProjectileTest, APreloadFillsThePoolOnceWithinTheSoftLimit) {
  GameObject* spark = GameObject::Create("SparkTemplate");
  spark->SetActive(false);
  spark->AddComponent<PooledVFXObject>();
  engine::Resources::RegisterTemplate("FX/Spark", spark);
  FXManager manager(nullptr);
  manager.SetUnloadUnusedAssets([](bool) {});
  manager.InitializeSystem();

  // The fields are filled in after AddComponent but before the next Step, which is when the
  // component loads. It goes on using the manager it was given, so the manager has to be alive
  // during that step.
  auto preload = [&](const std::string& pPath, int pCount) {
    auto* component = GameObject::Create("Preload")->AddComponent<PreloadVFX>();
    component->vfx.Setup(pPath);
    component->count = pCount;
    component->SetManager(&manager);
  };
  preload("FX/Spark", 5);
  EXPECT_EQ(manager.IdleCount("FX/Spark"), 0u) << "loads when its scene starts, not before";
  engine.Step(0.1f);
  EXPECT_EQ(manager.IdleCount("FX/Spark"), 5u);
  // With 5 idle the limit of 8 is not yet reached, so the whole batch goes in and the pool ends at
  // 10, above the limit; from there even a batch of one is refused.
  preload("FX/Spark", 5);
  engine.Step(0.1f);
  EXPECT_EQ(manager.IdleCount("FX/Spark"), 10u) << "the soft limit is checked before the batch";
  preload("FX/Spark", 1);
  engine.Step(0.1f);
  EXPECT_EQ(manager.IdleCount("FX/Spark"), 10u) << "8 or more idle: refused";
  preload("", 3);
  engine.Step(0.1f);
  EXPECT_EQ(manager.InstanceCount(), 10u) << "no reference: nothing";
  manager.Purge();
}

}  // namespace
}  // namespace vyk::quillon::testing
