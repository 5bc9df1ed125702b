// The headquarters' construction sequence on hand-driven frames: one piece and one crane started
// per frame at their delays, the pause, the falling back in reverse order with the cranes'
// closing blend, the glow, and the start over after a disable.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/scene/ConstructionAnimation.h"
#include "base/scene/HQConstruction.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

// Drives an HQConstruction through hand-stepped engine frames and checks what it does to the
// animations and renderers around it. The fixture's Make builds a small scene from clips that have
// only a name, a length and a loop flag, and keeps pointers to its parts. Each test then steps
// frames and reads the state, the playing clips and the renderers in between. Start times are
// checked as narrow bands, since a start can only be seen once a step has ended.
std::shared_ptr<engine::AnimationClip> Clip(const std::string& pName, float pLength, bool pLoop = false) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = pName;
  clip->length = pLength;
  clip->loop = pLoop;
  return clip;
}

// Google Test builds a new fixture for each test, so the engine and the lists start fresh. The
// object pointers are borrowed: nothing here deletes them. pieces and renderers are filled
// together, so index i in both belongs to pDelays[i].
class HeadquartersConstructionTest : public ::testing::Test {
 protected:
  // Pieces at the delays, three cranes, a beam and a particle group under an inactive object.
  HQConstruction* Make(const std::vector<float>& pDelays, float pCraneStart, float pPieceClip = 0.3F) {
    root = engine::GameObject::Create("HQConstruction");
    // Inactive while it is being filled: the cranes, beam, particle group and first crane time
    // must be on the sequence before the activation at the end of Make starts it.
    root->SetActive(false);
    for (float delay : pDelays) {
      engine::GameObject* piece = engine::GameObject::Create("Piece");
      piece->transform()->SetParent(root->transform(), false);
      piece->AddComponent<ConstructionAnimationDelay>()->delay = delay;
      auto* animation = piece->AddComponent<engine::Animation>();
      animation->AddClip(Clip("Start", pPieceClip), "Start");
      animation->AddClip(Clip("End", pPieceClip), "End");
      pieces.push_back(animation);
      renderers.push_back(piece->AddComponent<engine::MeshRenderer>());
    }
    auto* sequence = root->AddComponent<HQConstruction>();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* crane = engine::GameObject::Create("Crane");
      crane->transform()->SetParent(root->transform(), false);
      auto* animation = crane->AddComponent<engine::Animation>();
      animation->AddClip(Clip("Start", 0.5F), "Start");
      animation->AddClip(Clip("Loop", 1.0F, true), "Loop");
      animation->AddClip(Clip("End", 0.2F), "End");
      crane->AddComponent<engine::MeshRenderer>();
      cranes.push_back(animation);
      sequence->cranes.emplace_back(crane);
    }
    engine::GameObject* beam = engine::GameObject::Create("Beam");
    beam->transform()->SetParent(root->transform(), false);
    beam->AddComponent<engine::MeshRenderer>();
    sequence->beamParticle = beam;
    particles = engine::GameObject::Create("Particles");
    particles->transform()->SetParent(root->transform(), false);
    sequence->particleGrp = particles;
    sequence->craneTimeDelayInit = pCraneStart;
    root->SetActive(true);
    return sequence;
  }
  void Frame(float pSeconds = 0.1F) { engine.Step(pSeconds); }

  engine::Engine engine;
  engine::GameObject* root = nullptr;
  engine::GameObject* particles = nullptr;
  std::vector<engine::Animation*> pieces;
  std::vector<engine::MeshRenderer*> renderers;
  std::vector<engine::Animation*> cranes;
};

TEST_F(HeadquartersConstructionTest, PiecesStartOnePerFrameEvenWhenOneFrameCoversEveryDelay) {
  // The two equal delays of 1 s must still take separate frames, and cranes due at 5 s stay out of
  // a run of about 2 s.
  HQConstruction* sequence = Make({1.0F, 0.5F, 1.0F}, 5.0F);
  EXPECT_EQ(sequence->InternalState(), HQConstruction::State::StartFirst);
  EXPECT_TRUE(particles->activeSelf());
  for (auto* renderer : renderers) EXPECT_FALSE(renderer->enabled());
  Frame(2.0F);
  int started = 0;
  for (auto* piece : pieces) started += piece->isPlaying() ? 1 : 0;
  EXPECT_EQ(started, 1) << "one piece in the frame that covers every delay";
  EXPECT_TRUE(pieces[1]->IsPlaying("Start")) << "the smallest delay first";
  Frame(0.01F);
  Frame(0.01F);
  started = 0;
  // Counted by renderer this time: 2.02 s have passed over three frames with one start in each, so
  // all three pieces must be visible.
  for (auto* renderer : renderers) started += renderer->enabled() ? 1 : 0;
  EXPECT_EQ(started, 3);
  EXPECT_GT(sequence->Glow(), 0.0F) << "the beam glows up";
}

TEST_F(HeadquartersConstructionTest, CranesStartAtTheirStaggeredDelays_InTheirOrder) {
  // Each crane waits 0.2 s longer than the one before it: 1.0, 1.2 and 1.4 s. The piece at 10 s
  // lies beyond the 2 s driven here and keeps the first phase open.
  HQConstruction* sequence = Make({10.0F}, 1.0F);
  std::vector<float> startedAt(3, -1.0F);
  float elapsed = 0;
  for (int frame = 0; frame < 40; ++frame) {
    Frame(0.05F);
    elapsed += 0.05F;
    for (size_t i = 0; i < cranes.size(); ++i) {
      if (startedAt[i] < 0 && cranes[i]->isPlaying()) startedAt[i] = elapsed;
    }
  }
  EXPECT_GT(startedAt[0], 1.0F);
  // The upper limit is the delay plus one 0.05 s frame, with 0.01 s left for float rounding in the
  // summed time.
  EXPECT_LE(startedAt[0], 1.06F);
  EXPECT_GT(startedAt[1], 1.2F);
  EXPECT_LE(startedAt[1], 1.26F);
  EXPECT_GT(startedAt[2], 1.4F);
  EXPECT_LE(startedAt[2], 1.46F);
  EXPECT_EQ(sequence->InternalState(), HQConstruction::State::StartFirst) << "the piece at 10 s has not started";
}

TEST_F(HeadquartersConstructionTest, AfterThePauseThePiecesCloseInReverseOrder_ThenTheSequenceRests) {
  // Each piece closes for 1 s, longer than the half second between the delays: a piece is hidden
  // only once its own closing has played.
  HQConstruction* sequence = Make({0.0F, 0.5F, 1.0F}, 0.0F, 1.0F);
  // One counter caps both waits, at 100 frames for the first phase and 200 by the end of the
  // pause, so a stuck sequence fails an assertion instead of hanging the test.
  int frames = 0;
  while (sequence->InternalState() == HQConstruction::State::StartFirst && frames++ < 100) Frame();
  ASSERT_EQ(sequence->InternalState(), HQConstruction::State::FirstPhaseFinished);
  float paused = 0;
  while (sequence->InternalState() == HQConstruction::State::FirstPhaseFinished && frames++ < 200) {
    Frame();
    paused += 0.1F;
  }
  ASSERT_EQ(sequence->InternalState(), HQConstruction::State::StartSecond);
  // At 0.1 s a frame the band admits 26 or 27 frames, the second for a sum that rounding leaves
  // just short of 2.6 s.
  EXPECT_GE(paused, 2.55F) << "the pause lasts 2.6 s";
  EXPECT_LE(paused, 2.75F);
  // Counting down from the largest delay, the latest piece closes first.
  std::vector<int> closedAt(3, -1);
  int frame = 0;
  while (sequence->InternalState() == HQConstruction::State::StartSecond && frame < 100) {
    Frame();
    ++frame;
    for (size_t i = 0; i < pieces.size(); ++i) {
      // Records the first frame after which End plays. The countdown starts at 1.0 s, so the
      // delays 1.0, 0.5 and 0.0 come due after 0, 0.5 and 1.0 s, which the limits below allow one
      // frame of slack.
      if (closedAt[i] < 0 && pieces[i]->IsPlaying("End")) closedAt[i] = frame;
    }
  }
  EXPECT_EQ(sequence->InternalState(), HQConstruction::State::SecondPhaseFinished);
  EXPECT_EQ(closedAt[2], 1) << "at once: the largest delay";
  EXPECT_GE(closedAt[1], 5) << "about 0.5 s later";
  EXPECT_LE(closedAt[1], 6);
  EXPECT_GE(closedAt[0], 10) << "about 1 s later";
  EXPECT_LE(closedAt[0], 11);
  for (auto* renderer : renderers) EXPECT_FALSE(renderer->enabled()) << "every piece hidden";
  for (auto* crane : cranes) EXPECT_FLOAT_EQ(crane->TargetWeight("End"), 3.0F) << "each crane blended to its end";
  for (auto* crane : cranes) EXPECT_FALSE(crane->gameObject()->GetComponent<engine::MeshRenderer>()->enabled());
}

TEST_F(HeadquartersConstructionTest, ADisableResetsTheSequence_AndTheCranesStartFromZeroAfterwards) {
  HQConstruction* sequence = Make({0.5F}, 1.0F);
  ASSERT_EQ(sequence->Cranes().size(), 3U);
  EXPECT_FLOAT_EQ(sequence->Cranes()[0].delay, 1.0F) << "the scene's start value";
  sequence->SetEnabled(false);
  EXPECT_TRUE(sequence->Cranes().empty());
  EXPECT_FALSE(particles->activeSelf());
  EXPECT_FLOAT_EQ(sequence->Glow(), 0.0F);
  sequence->SetEnabled(true);
  ASSERT_EQ(sequence->Cranes().size(), 3U);
  // The scene's start value applies to the first run only. The rebuilt cranes count from 0 with
  // the same 0.2 s between them, so the third gets 0.4.
  EXPECT_FLOAT_EQ(sequence->Cranes()[0].delay, 0.0F);
  EXPECT_NEAR(sequence->Cranes()[2].delay, 0.4F, 1e-5);
  EXPECT_EQ(sequence->InternalState(), HQConstruction::State::StartFirst);
}

TEST_F(HeadquartersConstructionTest, APieceWithoutAnAnimationLeavesNoGapInTheLists) {
  HQConstruction* sequence = Make({0.1F, 0.2F}, 0.0F);
  // A third piece, made without an animation: counted for its delay, never recorded.
  root->SetActive(false);
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  bare->transform()->SetParent(root->transform(), false);
  // The largest delay of the three, so the reverse pass, which counts down from the largest, would
  // reach this piece first.
  bare->AddComponent<ConstructionAnimationDelay>()->delay = 0.3F;
  bare->AddComponent<engine::MeshRenderer>();
  root->SetActive(true);
  EXPECT_EQ(sequence->Pieces().size(), 2U);
  int frames = 0;
  while (sequence->InternalState() != HQConstruction::State::SecondPhaseFinished && frames++ < 300) Frame();
  EXPECT_EQ(sequence->InternalState(), HQConstruction::State::SecondPhaseFinished) << "runs to its rest without a missing record";
}

}  // namespace
}  // namespace vyk::quillon
