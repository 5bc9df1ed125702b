// Pooled visual effects: loading, handing out, returning and purging, and the life of a pooled
// effect object (emission, following, lifetime, delayed recycling).

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/battlefield/FXManager.h"
#include "combat/battlefield/PooledVFXObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Every test gets a fresh engine, one switched-off template registered as FX/Spark and a manager
// that pools its copies. Members are destroyed in reverse order, so the manager goes before the
// sweeps list its callback writes to, and the engine goes last, after everything that lives in it.
class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    spark = GameObject::Create("SparkTemplate");
    // The template is off, and the tests expect copies to be handed out off as well; placing a
    // copy on a target is what switches it on.
    spark->SetActive(false);
    auto* effect = spark->AddComponent<PooledVFXObject>();
    // With no delay a recycled effect is back in the pool within the same frame, so idle counts
    // can be read right after a step. The default would hold it for half a second.
    effect->RecycleDelay = 0;
    GameObject* particles = GameObject::Create("Particles");
    particles->transform()->SetParent(spark->transform(), false);
    // Prewarm starts out on so that the follow test can see placing an effect turn it off.
    particles->AddComponent<engine::ParticleSystem>()->main.prewarm = true;
    engine::Resources::RegisterTemplate("FX/Spark", spark);
    manager = std::make_shared<FXManager>(nullptr);
    // The callback stores the force flag of each sweep, so a test can check both how many sweeps
    // ran and how they were asked for.
    manager->SetUnloadUnusedAssets([this](bool pForce) { sweeps.push_back(pForce); });
    manager->InitializeSystem();
  }
  GameObject* Request(bool pOnDemand = true) {
    GameObject* instance = nullptr;
    // gtest's ASSERT macros need a function returning void, so a failed request is only recorded
    // here. The null check below and the callers' own assertions deal with a missing instance.
    EXPECT_TRUE(manager->RequestVFXInstance("FX/Spark", instance, pOnDemand));
    // The effect is told its manager by hand, since it gives itself back to that manager when it
    // is recycled.
    if (instance) instance->GetComponent<PooledVFXObject>()->SetManager(manager.get());
    return instance;
  }
  engine::Engine engine;
  GameObject* spark = nullptr;
  std::vector<bool> sweeps;
  std::shared_ptr<FXManager> manager;
};

TEST_F(Effects, PoolsLoadHandOutAndTakeBack) {
  // A pointer that is neither null nor valid shows that a refused request overwrites the output
  // with null instead of leaving it untouched. It is compared but not dereferenced.
  GameObject* none = reinterpret_cast<GameObject*>(1);
  EXPECT_FALSE(manager->RequestVFXInstance("FX/Spark", none, false)) << "unknown without loading on demand";
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(manager->InstanceCount(), 0u) << "and nothing is made";

  GameObject* first = Request();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(manager->InstanceCount(), 2u) << "a new name loads two instances and hands out one";
  EXPECT_EQ(manager->IdleCount("FX/Spark"), 1u) << "the spare waits in the pool";
  EXPECT_FALSE(first->activeSelf()) << "handed out still switched off";
  EXPECT_EQ(first->name(), "FX/Spark");
  EXPECT_EQ(first->transform()->parent(), manager->Root());
  // The first request made two instances and kept one idle, so this one empties the pool and the
  // next has to load.
  GameObject* second = Request();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(manager->InstanceCount(), 2u) << "the spare is handed out, nothing loaded";
  EXPECT_EQ(manager->IdleCount("FX/Spark"), 0u);
  GameObject* third = Request();
  ASSERT_NE(third, nullptr);
  EXPECT_NE(third, second);
  EXPECT_EQ(manager->InstanceCount(), 3u) << "an empty pool loads one more";
  EXPECT_EQ(manager->IdleCount("FX/Spark"), 0u);

  manager->ReturnVFX(first);
  // The repeated return must be ignored. If it were pooled again, the same object could later be
  // handed to two users at once.
  manager->ReturnVFX(first);
  EXPECT_EQ(manager->IdleCount("FX/Spark"), 1u) << "returned twice, pooled once";
  manager->ReturnVFX(second);
  // The pool now holds first and then second. It works as a queue, so first comes out and second
  // stays idle.
  EXPECT_EQ(Request(), first) << "an idle instance is handed out first come, nothing loaded";
  EXPECT_EQ(manager->InstanceCount(), 3u);
  manager->ReturnVFX(first);
  // Idle are second and first, in that order; third is still handed out.
  EXPECT_EQ(manager->IdleCount("FX/Spark"), 2u);

  EXPECT_FALSE(manager->Load("", 1, 8));
  EXPECT_FALSE(manager->Load("FX/Missing", 1, 8));
  // A failed load is not free of effects: the name now has an empty pool, so HasPool does not
  // prove that the template exists.
  EXPECT_TRUE(manager->HasPool("FX/Missing")) << "the pool made before the missing template stays";
  // Two idle instances plus six loaded make eight, which matches the limit passed as the last
  // argument. One more with the same limit is refused.
  EXPECT_TRUE(manager->Load("FX/Spark", 6, 8));
  EXPECT_EQ(manager->IdleCount("FX/Spark"), 8u);
  EXPECT_FALSE(manager->Load("FX/Spark", 1, 8)) << "the soft limit";

  manager->Purge();
  // The count falls to zero although third was not returned, so a purge also drops instances that
  // are handed out. Pointers to them must not be used afterwards.
  EXPECT_EQ(manager->InstanceCount(), 0u);
  EXPECT_FALSE(manager->HasPool("FX/Spark"));
  EXPECT_EQ(sweeps, std::vector<bool>{true}) << "a forced sweep";
  manager->Purge();
  EXPECT_EQ(sweeps.size(), 1u) << "nothing to purge: no sweep";
  engine.Step(0);
  // The purge removed the pool itself, so this request goes through loading on demand again, as
  // the very first one did.
  GameObject* again = Request();
  EXPECT_NE(again, nullptr) << "loads again after a purge";
}

// Two effects share one anchor: the first is attached with no lifetime of its own and ends with
// the anchor, the second is placed once and ends by its two seconds.
TEST_F(Effects, EffectsFollowTheirTargetAndEndByTargetOrLifetime) {
  GameObject* anchor = GameObject::Create("Anchor");
  GameObject* instance = Request();
  auto* effect = instance->GetComponent<PooledVFXObject>();
  // The argument true includes switched-off objects. The instance is still off here, so the
  // particle system would not be found without it.
  auto* particles = instance->GetComponentInChildren<engine::ParticleSystem>(true);
  // AttachToTarget keeps following the target, whereas SetTarget below takes its position a single
  // time.
  effect->AttachToTarget(anchor->transform());
  EXPECT_TRUE(instance->activeSelf()) << "placing switches it on";
  EXPECT_FALSE(particles->main.prewarm) << "prewarm off, a restart begins empty";
  effect->Emit(true);
  EXPECT_TRUE(particles->isEmitting());
  anchor->transform()->SetPosition(Vector3(3, 0, 0));
  engine.Step(0.1f);
  EXPECT_EQ(instance->transform()->position(), Vector3(3, 0, 0)) << "attached: follows";

  // This takes the spare left by the first request, so the pool is empty until the attached effect
  // comes back and makes the idle count 1.
  GameObject* placed = Request();
  auto* still = placed->GetComponent<PooledVFXObject>();
  // The lifetime is set before the effect is placed, so that it applies from the moment the effect
  // is switched on.
  still->RecycleTime = 2;
  still->SetTarget(anchor->transform());
  anchor->transform()->SetPosition(Vector3(9, 0, 0));
  engine.Step(0.1f);
  EXPECT_EQ(placed->transform()->position(), Vector3(3, 0, 0)) << "placed once: stays";

  // Switching the anchor off ends just the attached effect. The placed one no longer depends on it
  // and must outlive this frame.
  anchor->SetActive(false);
  engine.Step(0.1f);
  EXPECT_FALSE(instance->activeSelf()) << "RecycleTime 0: recycled the frame its target is off";
  EXPECT_EQ(manager->IdleCount("FX/Spark"), 1u);
  EXPECT_EQ(particles->particleCount(), 0) << "cleared";
  // Two steps of 0.1 s have passed since the second effect was placed, so 17 more give 0.2 + 1.7 =
  // 1.9 s.
  for (int frame = 0; frame < 17; ++frame) engine.Step(0.1f);  // 1.9 s
  EXPECT_TRUE(placed->activeSelf()) << "2 s have not passed yet";
  // This brings the total to 2.05 s, clear of the 2 s limit, so rounding in the summed frame times
  // cannot decide the result.
  engine.Step(0.15f);
  EXPECT_FALSE(placed->activeSelf()) << "the first frame past the lifetime";
  EXPECT_EQ(manager->IdleCount("FX/Spark"), 2u);
}

TEST_F(Effects, AnEffectWaitsHalfASecondBeforeItIsRecycledUnlessToldOtherwise) {
  GameObject* fresh = GameObject::Create("Fresh");
  auto* effect = fresh->AddComponent<PooledVFXObject>();
  EXPECT_EQ(effect->RecycleDelay, 0.5F);
  // A clone of a template that keeps the default waits too.
  GameObject* templateObject = GameObject::Create("DefaultTemplate");
  templateObject->SetActive(false);
  templateObject->AddComponent<PooledVFXObject>();
  engine::Resources::RegisterTemplate("FX/Default", templateObject);
  GameObject* instance = nullptr;
  ASSERT_TRUE(manager->RequestVFXInstance("FX/Default", instance, true));
  ASSERT_NE(instance, nullptr);
  // The instance is switched on by hand because it has no target to place it. Recycling a
  // switched-off effect finishes at once and would skip the delay under test.
  instance->SetActive(true);
  auto* cloned = instance->GetComponent<PooledVFXObject>();
  cloned->SetManager(manager.get());
  EXPECT_EQ(cloned->RecycleDelay, 0.5F);
  // Ten seconds keep the lifetime from ending the effect during the test, which leaves the recycle
  // delay as the cause of the switch-off.
  cloned->RecycleTime = 10;
  cloned->Recycle();
  engine.Step(0.4f);
  EXPECT_TRUE(instance->activeSelf()) << "still inside the half second";
  // The waiting time is now 0.4 + 0.2 = 0.6 s, past the half second.
  engine.Step(0.2f);
  EXPECT_FALSE(instance->activeSelf());
}

TEST_F(Effects, ADelayedRecycleIgnoresASecondRequestAndARecycleWhileOffEndsAtOnce) {
  GameObject* anchor = GameObject::Create("Anchor");
  GameObject* instance = Request();
  auto* effect = instance->GetComponent<PooledVFXObject>();
  effect->RecycleDelay = 0.5f;
  effect->RecycleTime = 10;
  effect->AttachToTarget(anchor->transform());
  engine.Step(0.1f);
  // Recycle with a delay marks the effect as recycling and leaves it active. The wait runs in the
  // frames that follow: 0.3 s is too short, 0.6 s is past the 0.5 s.
  effect->Recycle();
  EXPECT_TRUE(effect->IsRecycling());
  effect->Recycle();
  engine.Step(0.3f);
  EXPECT_TRUE(instance->activeSelf()) << "still waiting for the delay";
  engine.Step(0.3f);
  EXPECT_FALSE(instance->activeSelf());
  EXPECT_FALSE(effect->IsRecycling());
  EXPECT_EQ(manager->IdleCount("FX/Spark"), 2u) << "returned once, beside the first request's spare";

  GameObject* idle = Request();
  auto* off = idle->GetComponent<PooledVFXObject>();
  off->RecycleDelay = 5;
  // No frame runs between this call and the checks, so the five-second delay is skipped
  // altogether. The idle count goes from 2 to 1 on the request and back to 2 here.
  off->Recycle();
  EXPECT_FALSE(off->IsRecycling()) << "switched off: finished at once";
  EXPECT_EQ(manager->IdleCount("FX/Spark"), 2u);
  GameObject* reused = Request();
  EXPECT_NE(reused, nullptr) << "and usable again";
}


// Objects authored beside the lines go on and off with them; a pooled copy switches its own copy
// of each, never the template's.
TEST_F(Effects, AuthoredLineObjectsFollowTheLinesAndACopySwitchesItsOwn) {
  GameObject* beam = GameObject::Create("BeamTemplate");
  beam->SetActive(false);
  auto* effect = beam->AddComponent<PooledVFXObject>();
  effect->RecycleDelay = 0;
  GameObject* holder = GameObject::Create("LineHolder");
  holder->transform()->SetParent(beam->transform(), false);
  GameObject* line = GameObject::Create("Line");
  line->transform()->SetParent(holder->transform(), false);
  line->AddComponent<engine::LineRenderer>();
  // The entry points at the template's own child. Cloning has to turn it into a reference to the
  // matching child of the copy, or all copies would switch the template's holder.
  effect->LineRendererParentObjects.push_back(holder);
  engine::Resources::RegisterTemplate("FX/Beam", beam);

  GameObject* instance = nullptr;
  ASSERT_TRUE(manager->RequestVFXInstance("FX/Beam", instance, true));
  ASSERT_NE(instance, nullptr);
  auto* copy = instance->GetComponent<PooledVFXObject>();
  copy->SetManager(manager.get());
  ASSERT_EQ(copy->LineRendererParentObjects.size(), 1u);
  GameObject* ownHolder = copy->LineRendererParentObjects[0].Get();
  ASSERT_NE(ownHolder, nullptr);
  EXPECT_NE(ownHolder, holder) << "the copy refers to its own holder";
  EXPECT_EQ(ownHolder->transform()->parent(), instance->transform());

  // Both holders are on before the lines are switched off, so a copy still tied to the template
  // would show by turning this one off.
  holder->SetActive(true);
  instance->SetActive(true);
  EXPECT_TRUE(ownHolder->activeSelf());
  copy->Emit(false);
  EXPECT_FALSE(ownHolder->activeSelf()) << "off with the lines";
  EXPECT_TRUE(holder->activeSelf()) << "the template's holder is left alone";
  copy->Emit(true);
  EXPECT_TRUE(ownHolder->activeSelf()) << "on with the lines";
}

// An effect drives the parts its template lists, a copy its own copies of them; a template that
// lists none drives its children, leaving out a particle system its author switched off.
TEST_F(Effects, AnEffectDrivesTheSystemsItListsAndACopyItsOwn) {
  // Adds a named child carrying a particle system and returns the component, so the caller can
  // list it on the effect or reach its object.
  const auto child = [](GameObject* pParent, const char* pName) {
    GameObject* object = GameObject::Create(pName);
    object->transform()->SetParent(pParent->transform(), false);
    return object->AddComponent<engine::ParticleSystem>();
  };
  GameObject* smoke = GameObject::Create("SmokeTemplate");
  smoke->SetActive(false);
  auto* listed = smoke->AddComponent<PooledVFXObject>();
  listed->RecycleDelay = 0;
  listed->ParticleSystems.emplace_back(child(smoke, "Drawn"));
  // Spare is a child like Drawn but is not listed. A list with entries is taken as complete, so
  // Spare must stay silent.
  child(smoke, "Spare");
  engine::Resources::RegisterTemplate("FX/Smoke", smoke);

  GameObject* glow = GameObject::Create("GlowTemplate");
  glow->SetActive(false);
  glow->AddComponent<PooledVFXObject>()->RecycleDelay = 0;
  child(glow, "Lit");
  // Unlit's own switch is off. The whole template is inactive too, so it must be this own switch,
  // not the inherited state, that leaves Unlit out while Lit is still driven.
  child(glow, "Unlit")->gameObject()->SetActive(false);
  engine::Resources::RegisterTemplate("FX/Glow", glow);

  GameObject* anchor = GameObject::Create("Anchor");
  struct Case {
    const char* effect;
    const char* driven;
    const char* left;
  };
  for (const Case c : {Case{"FX/Smoke", "Drawn", "Spare"}, Case{"FX/Glow", "Lit", "Unlit"}}) {
    SCOPED_TRACE(c.effect);
    GameObject* instance = nullptr;
    ASSERT_TRUE(manager->RequestVFXInstance(c.effect, instance, true));
    auto* effect = instance->GetComponent<PooledVFXObject>();
    effect->SetManager(manager.get());
    effect->AttachToTarget(anchor->transform());
    // The glow template lists nothing, so by the time the copy is placed its list has been filled
    // with the one child that counts. The smoke copy keeps its single listed entry.
    ASSERT_EQ(effect->ParticleSystems.size(), 1u);
    engine::ParticleSystem* driven = effect->ParticleSystems[0].Get();
    ASSERT_NE(driven, nullptr);
    EXPECT_EQ(driven->gameObject()->name(), c.driven);
    EXPECT_EQ(driven->transform()->parent(), instance->transform()) << "the copy drives its own part";
    engine::ParticleSystem* left = nullptr;
    // Switched-off children are included, as Unlit could not be found otherwise.
    for (auto* system : instance->GetComponentsInChildren<engine::ParticleSystem>(true)) {
      if (system->gameObject()->name() == c.left) left = system;
    }
    ASSERT_NE(left, nullptr);
    effect->Emit(true);
    EXPECT_TRUE(driven->isEmitting());
    EXPECT_FALSE(left->isPlaying()) << "not part of the effect";
    effect->Emit(false);
    EXPECT_FALSE(driven->isEmitting());
  }
}

}  // namespace
}  // namespace vyk::quillon::testing
