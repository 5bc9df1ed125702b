// Switching an object's moving parts off and back on (only what was running comes back), the
// tagger's two targets, and the two lifetime components on hand-driven frames.
#include "base/ambience/scenery/GeneralComponentEnabler.h"

#include <gtest/gtest.h>

#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Transform.h"
#include "ui/game/animation/UITweenDriverBase.h"

namespace vyk::quillon {
namespace {

using engine::GameObject;

// Checks that moving parts can be switched off and on again as a group, and that two timers remove
// or hide their object. Switching off collects the running parts below the root into one list per
// kind and stops them; switching on restarts from those lists, not from the parts' state at that
// time. The fixture therefore mixes running, silent and inactive parts. This helper hangs a new
// object below a parent, which is what puts it within the enabler's search.
GameObject* Child(GameObject* pParent, const char* pName) {
  auto* object = GameObject::Create(pName);
  object->transform()->SetParent(pParent->transform(), false);
  return object;
}

class GeneralComponentEnablerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = GameObject::Create("base");
    enabler = root->AddComponent<GeneralComponentEnabler>();
    auto* part = Child(root, "part");
    animation = part->AddComponent<engine::Animation>();
    animator = part->AddComponent<engine::Animator>();
    tween = part->AddComponent<UITweenDriverBase>();
    emitting = part->AddComponent<engine::ParticleSystem>();
    // Played without its children, because "quiet" hangs below the same object and has to stay
    // silent.
    emitting->Play(false);
    quiet = Child(part, "quiet")->AddComponent<engine::ParticleSystem>();
    hidden = Child(root, "hidden");
    hiddenAnimation = hidden->AddComponent<engine::Animation>();
    // Only the object is switched off; its Animation keeps its own enabled flag, which the first
    // test reads.
    hidden->SetActive(false);
  }

  engine::Engine engine;
  GameObject* root = nullptr;
  GameObject* hidden = nullptr;
  GeneralComponentEnabler* enabler = nullptr;
  // These pointers own nothing. Once a test destroys the part object, those to its components must
  // not be used any more.
  engine::Animation* animation = nullptr;
  engine::Animation* hiddenAnimation = nullptr;
  engine::Animator* animator = nullptr;
  UITweenDriverBase* tween = nullptr;
  engine::ParticleSystem* emitting = nullptr;
  engine::ParticleSystem* quiet = nullptr;
};

TEST_F(GeneralComponentEnablerTest, SwitchOffStopsWhatRunsAndSwitchOnRestartsOnlyThat) {
  animator->SetEnabled(false);  // already stopped: stays stopped
  enabler->Enable(false);
  EXPECT_FALSE(enabler->IsEnabled());
  EXPECT_FALSE(animation->enabled());
  EXPECT_FALSE(tween->enabled());
  // Paused, not stopped, so that switching on can play it further.
  EXPECT_TRUE(emitting->isPaused());
  EXPECT_EQ(enabler->CollectedParticleEmitters().size(), 1u) << "the system that did not emit is not collected";
  EXPECT_TRUE(enabler->CollectedAnimators().empty());
  EXPECT_TRUE(hiddenAnimation->enabled()) << "inactive objects are not searched";

  // The part is in the list since the switch-off, so its flag being cleared again in between makes
  // no difference.
  animation->SetEnabled(false);  // other code meanwhile: still restarted
  enabler->Enable(true);
  EXPECT_TRUE(enabler->IsEnabled());
  EXPECT_TRUE(animation->enabled());
  EXPECT_TRUE(tween->enabled());
  EXPECT_FALSE(animator->enabled());
  EXPECT_TRUE(emitting->isPlaying());
  EXPECT_FALSE(quiet->isPlaying()) << "a system that did not emit at switch-off is not played";
  // Switching on empties these lists, so a later cycle starts from what is running then.
  EXPECT_TRUE(enabler->CollectedAnimations().empty());
  EXPECT_TRUE(enabler->CollectedParticleEmitters().empty());
}

TEST_F(GeneralComponentEnablerTest, AClearedFlagLeavesItsKindRunning_ASecondSwitchOffDoesNothing) {
  enabler->ProcessTweens = false;
  enabler->Enable(false);
  EXPECT_TRUE(tween->enabled());
  EXPECT_TRUE(enabler->CollectedTweeners().empty());
  // A second switch-off must not collect again (the stopped parts would be dropped and never
  // come back).
  enabler->Enable(false);
  EXPECT_EQ(enabler->CollectedAnimations().size(), 1u);
  enabler->Enable(true);
  EXPECT_TRUE(animation->enabled());
  // With the lists already empty, a second switch-on has nothing to restart and must leave running
  // parts as they are.
  enabler->Enable(true);
  EXPECT_TRUE(animation->enabled());
}

TEST_F(GeneralComponentEnablerTest, DestroyedEntriesAreSkipped_TaggersSwitchTheirBehaviourOrTheirObject) {
  auto* marked = Child(root, "marked");
  auto* withBehaviour = marked->AddComponent<ComponentEnablerTagger>();
  auto* light = Child(root, "light");
  // The behaviour is on another object than its tagger, which shows that the tagger's reference is
  // followed.
  withBehaviour->behaviour = light->AddComponent<engine::Animator>();
  auto* selfTagged = Child(root, "lamp")->AddComponent<ComponentEnablerTagger>();
  // Otherwise the Animator on "light" would be stopped as an animator too, and the test could not
  // tell that the tagger did it.
  enabler->ProcessAnimators = false;
  enabler->Enable(false);
  EXPECT_FALSE(withBehaviour->behaviour.Get()->enabled());
  EXPECT_TRUE(marked->activeSelf()) << "a tagger with a behaviour leaves its object on";
  EXPECT_FALSE(selfTagged->gameObject()->activeSelf());
  EXPECT_EQ(enabler->CollectedTaggedComponents().size(), 2u);
  // Takes the whole part away, with its animation, animator, tween and particles, while the lists
  // still hold entries for it. Switching on has to pass over them and still reach the taggers.
  engine::DestroyImmediate(animation->gameObject());
  enabler->Enable(true);
  EXPECT_TRUE(selfTagged->gameObject()->activeSelf());
  EXPECT_TRUE(withBehaviour->behaviour.Get()->enabled());
  EXPECT_EQ(enabler->CollectedTaggedComponents().size(), 2u) << "the tagger list stays until the next switch-off";
}

TEST(LifetimeComponentsTest, DestroyAtTimeZeroAtTheFirstFrame_TurnOffCountsOnlyActiveFramesAndNeverResets) {
  engine::Engine engine;
  auto* gone = GameObject::Create("gone")->AddComponent<DestroyAfterTime>();
  gone->Time = 0;
  // The reference turns null when its object is destroyed, which a plain pointer could not show.
  engine::Ref<GameObject> goneObject(gone->gameObject());
  auto* lamp = GameObject::Create("lamp");
  auto* off = lamp->AddComponent<TurnOffAfterTime>();
  // Steps of 0.125 are exact in binary: the timer reads 0.125, 0.25, then 0.375, so the third
  // active frame is the first past 0.3.
  off->Time = 0.3f;
  engine.Step(0.125f);
  EXPECT_EQ(goneObject.Get(), nullptr);
  engine.Step(0.125f);
  EXPECT_TRUE(lamp->activeSelf());
  lamp->SetActive(false);
  // One second would be far past the limit if inactive frames were counted.
  engine.Step(1.0f);
  lamp->SetActive(true);
  EXPECT_FLOAT_EQ(off->Timer(), 0.25f) << "inactive frames do not count";
  engine.Step(0.125f);
  EXPECT_FALSE(lamp->activeSelf());
  lamp->SetActive(true);
  // The timer already stands past 0.3, so the first active frame switches the lamp off again.
  engine.Step(0.125f);
  EXPECT_FALSE(lamp->activeSelf()) << "the count is never reset";
}

}  // namespace
}  // namespace vyk::quillon
