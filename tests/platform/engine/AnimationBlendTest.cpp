// The animation player's blending: cross-fades, a cross-fade queued behind the playing clip,
// blending one clip toward a weight, which clip plays, and a clip sampled at a time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::engine::testing {
namespace {

class AnimationBlendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The component is created through its game object, and player is only a plain pointer to it;
    // the fixture does not delete it.
    player = GameObject::Create("Crane")->AddComponent<Animation>();
    Add("Start", 1.0F, false);
    Add("Loop", 2.0F, true);
    Add("End", 0.5F, false);
  }
  void Add(const std::string& pName, float pLength, bool pLoop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = pName;
    clip->length = pLength;
    clip->loop = pLoop;
    player->AddClip(clip, pName);
  }
  // Simulated time is count times step: 40 frames at the default 0.1 s are 4 s.
  void Frames(int pCount, float pSeconds = 0.1F) {
    for (int i = 0; i < pCount; ++i) engine.Step(pSeconds);
  }

  Engine engine;
  Animation* player = nullptr;
};

TEST_F(AnimationBlendTest, ACrossFadeStartsTheClipFromItsBeginningAndMovesTheWeightsOverTheFade) {
  player->Play("Loop");
  // Moves Loop to 0.3 s, so the time of 0 checked below can only come from the new clip's start.
  Frames(3);
  ASSERT_TRUE(player->CrossFade("Start", 0.2F));
  EXPECT_TRUE(player->IsPlaying("Start"));
  // IsPlaying switches to the new clip at once, while the weights need two 0.1 s frames to follow.
  EXPECT_FALSE(player->IsPlaying("Loop"));
  EXPECT_FLOAT_EQ(player->time(), 0.0F) << "a cross-fade starts from the beginning";
  EXPECT_FLOAT_EQ(player->TargetWeight("Start"), 1.0F);
  Frames(1);
  EXPECT_NEAR(player->Weight("Start"), 0.5F, 1e-4) << "half of a 0.2 s fade after 0.1 s";
  Frames(1);
  EXPECT_FLOAT_EQ(player->Weight("Start"), 1.0F);
  EXPECT_FLOAT_EQ(player->Weight("Loop"), 0.0F);
  EXPECT_FALSE(player->CrossFade("Missing", 0.2F));
  EXPECT_TRUE(player->IsPlaying("Start")) << "an unknown name changes nothing";
}

TEST_F(AnimationBlendTest, AQueuedCrossFadeWaitsForThePlayingClipToStop) {
  player->Play("Start");
  ASSERT_TRUE(player->CrossFadeQueued("Loop", 0.2F));
  EXPECT_EQ(player->Queued(), std::vector<std::string>{"Loop"});
  Frames(3, 0.25F);
  EXPECT_TRUE(player->IsPlaying("Start")) << "0.75 s into a 1 s clip";
  // The fourth quarter second reaches the end of the 1 s clip, and the queued one takes over
  // within the same step.
  Frames(1, 0.25F);
  EXPECT_TRUE(player->IsPlaying("Loop"));
  EXPECT_TRUE(player->Queued().empty());
  Frames(40);
  EXPECT_TRUE(player->IsPlaying("Loop")) << "a looping clip goes on";
  // With nothing playing, a queued cross-fade starts at once; Stop drops what waits.
  player->Stop();
  ASSERT_TRUE(player->CrossFadeQueued("End", 0.1F));
  EXPECT_TRUE(player->IsPlaying("End"));
  // End is playing, so Start has to wait. The 20 frames after Stop cover 2 s, enough for a
  // forgotten queue entry to show itself.
  player->CrossFadeQueued("Start", 0.1F);
  player->Stop();
  Frames(20);
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(AnimationBlendTest, BlendStartsTheClipAndMovesOnlyItsWeightTowardTheTarget) {
  player->Play("Loop");
  Frames(1);
  // Leaves nothing playing, so Blend has to start End by itself.
  player->Stop();
  // The weight climbs from 0 to 3 in 0.3 s, which is 1 per 0.1 s frame. A target above 1 is kept
  // as given.
  ASSERT_TRUE(player->Blend("End", 3.0F, 0.3F));
  EXPECT_TRUE(player->IsPlaying("End"));
  Frames(1);
  EXPECT_NEAR(player->Weight("End"), 1.0F, 1e-4) << "a third of the way to 3 after a third of 0.3 s";
  Frames(2);
  EXPECT_NEAR(player->Weight("End"), 3.0F, 1e-4);
  // Together with the three frames before, 0.6 s have passed, more than the clip's 0.5 s. Its
  // weight stays at 3 after it ends.
  Frames(3);
  EXPECT_FALSE(player->IsPlaying("End")) << "the 0.5 s clip ends";
  EXPECT_FLOAT_EQ(player->Weight("End"), 3.0F);
}

TEST_F(AnimationBlendTest, SamplingAClipPosesItWithoutPlaying) {
  // 99 s lies far beyond the 0.5 s clip, so the sampled time is cut to 0.5 and the call still
  // succeeds.
  ASSERT_TRUE(player->SampleClip("End", 99.0F));
  EXPECT_EQ(player->SampledClip(), "End");
  EXPECT_FLOAT_EQ(player->SampledTime(), 0.5F) << "clamped to the clip's end";
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->samples(), 1);
  EXPECT_FALSE(player->SampleClip("Missing", 0.0F));
}

}  // namespace
}  // namespace vyk::engine::testing

namespace vyk::engine::testing {
namespace {

TEST_F(AnimationBlendTest, PlayingAnotherClipStartsItFromItsBeginning_TheCurrentOneGoesOn) {
  player->Play("Start");
  // Four steps of 0.25 s add up to exactly 1 s, the length of Start.
  Frames(4, 0.25F);
  ASSERT_FALSE(player->isPlaying()) << "the 1 s clip has ended";
  ASSERT_TRUE(player->Play("End"));
  EXPECT_FLOAT_EQ(player->time(), 0.0F);
  Frames(1, 0.25F);
  EXPECT_TRUE(player->IsPlaying("End")) << "0.25 s into a 0.5 s clip";
  // Play on the clip that is already running leaves its time at 0.25 s; only a clip that is not
  // playing begins at 0.
  player->Play("End");
  EXPECT_FLOAT_EQ(player->time(), 0.25F) << "the playing clip is not rewound";
}

}  // namespace
}  // namespace vyk::engine::testing
