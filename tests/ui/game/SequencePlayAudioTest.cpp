// The sequence step that plays an audio event: one-shots without a target play 2D, everything else
// attached to the target or the parent of the step's object; the step ends at once either way.
#include "ui/game/animation/SequencePlayAudio.h"

#include <gtest/gtest.h>

#include "tests/assets/audio/AudioFixture.h"

namespace vyk::quillon::testing {
namespace {

class SequencePlayAudioTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    MakeAudio();
    sequence = engine::GameObject::Create("Sequence");
    auto* stepObject = engine::GameObject::Create("PlayAudio");
    stepObject->transform()->SetParent(sequence->transform(), false);
    action = stepObject->AddComponent<SequencePlayAudio>();
  }
  // Starts the step as the driver does and runs its routine; true when it ended at once.
  bool Run() {
    action->OnStart();
    action->gameObject()->SetActive(true);
    engine::Routine routine = action->Execution();
    routine.Step();
    return routine.IsDone() && !action->IsRunning();
  }

  engine::GameObject* sequence = nullptr;
  SequencePlayAudio* action = nullptr;
};

TEST_F(SequencePlayAudioTest, WithoutAnEventItEndsAtOncePlayingNothing) {
  EXPECT_TRUE(action->IsBlockingAction());
  EXPECT_EQ(action->GetDisplayName(), "");
  EXPECT_TRUE(Run());
  EXPECT_FALSE(action->gameObject()->activeSelf()) << "its object is switched off at the end";
  Step(3);
  EXPECT_TRUE(sfx->spawnedSources().empty());
  EXPECT_TRUE(sfx->oneShotSource()->history().empty());
}

TEST_F(SequencePlayAudioTest, AOneShotWithoutATargetPlays2D_OtherEventsFollowTheTargetOrTheParent) {
  auto shot = GroupEvent<VYKOneShotEvent>("Whoosh", {WriteClip("whoosh", 0.5f)});
  action->audioEvent = shot;
  EXPECT_EQ(action->GetDisplayName(), "Play Sound Whoosh");
  action->DisplayName = "Swoosh in";
  EXPECT_EQ(action->GetDisplayName(), "Swoosh in");
  EXPECT_TRUE(Run());
  ASSERT_TRUE(StepUntil([&] { return !sfx->oneShotSource()->history().empty(); }));
  EXPECT_EQ(sfx->oneShotSource()->history(), (std::vector<std::string>{"whoosh"}));
  EXPECT_TRUE(sfx->spawnedSources().empty());

  auto hum = GroupEvent<VYKLoopingSoundEvent>("Hum", {WriteClip("hum", 10)});
  action->audioEvent = hum;
  EXPECT_TRUE(Run()) << "it does not wait for the sound";
  ASSERT_EQ(sfx->spawnedSources().size(), 1u);
  EXPECT_EQ(sfx->spawnedSources().back()->transform()->parent(), sequence->transform()) << "the step's parent";

  auto* target = engine::GameObject::Create("Target");
  action->target = target->transform();
  EXPECT_TRUE(Run());
  ASSERT_EQ(sfx->spawnedSources().size(), 2u);
  EXPECT_EQ(sfx->spawnedSources().back()->transform()->parent(), target->transform());
}

// A sequence on a window template: the copied step plays attached to the copy of its target.
TEST_F(SequencePlayAudioTest, ACopiedStepFollowsTheCopyOfItsTarget) {
  auto* target = engine::GameObject::Create("Target");
  target->transform()->SetParent(sequence->transform(), false);
  action->target = target->transform();
  action->audioEvent = GroupEvent<VYKLoopingSoundEvent>("Hum", {WriteClip("hum", 10)});
  engine::GameObject* copy = engine::Instantiate(sequence);
  ASSERT_NE(copy, nullptr) << "a sequence holding the step copies";
  action = copy->transform()->Find("PlayAudio")->gameObject()->GetComponent<SequencePlayAudio>();
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->target.Get(), copy->transform()->Find("Target"));
  EXPECT_TRUE(Run());
  ASSERT_EQ(sfx->spawnedSources().size(), 1u);
  EXPECT_EQ(sfx->spawnedSources().back()->transform()->parent(), copy->transform()->Find("Target"));
}

}  // namespace
}  // namespace vyk::quillon::testing
