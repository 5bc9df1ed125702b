// The battle replay's audio groups and pooled instances, stepped on real frames.
#include <gtest/gtest.h>

#include "assets/audio/AudioGroup.h"
#include "assets/audio/VYKAudio.h"
#include "core/VykRandom.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {
namespace {

// Checks which clips an audio group hands out and how one pooled instance plays them. The group
// side needs no engine: references go into a list and come back whole and in order under PlayAll,
// or singly by weighted draw. The instance side needs an engine, an object with an audio source
// and stepped frames, since a play ends only as time passes. Each instance reports the end of a
// play through two callbacks, one given with that play and one set by the owner for every play.
TEST(AudioGroupTest, RandomOfNothingIsOneNone_PlayAllKeepsTheOrder) {
  AudioGroup group;
  EXPECT_EQ(group.GetAudioReferences(), (std::vector<const AudioReference*>{nullptr}));
  for (const char* name : {"a", "b", "c"}) {
    AudioReference reference;
    reference.assetName = name;
    group.audioReferences.push_back(reference);
  }
  group.playType = AudioGroup::PlayType::PlayAll;
  auto all = group.GetAudioReferences();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2]->assetName, "c");
  // With the outer weights at 0 only "b" can be drawn, so all twenty draws must agree; a draw that
  // ignored weights would soon give "a" or "c".
  group.audioReferences[0].weight = 0;
  group.audioReferences[2].weight = 0;
  VYKAudio::SetRandom(std::make_shared<library::VykRandom>(3));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(group.GetRandomAudioReference()->assetName, "b");
}

TEST(AudioInstanceTest, PlaysWaitsForTheClipAndThePostDelayThenCompletesOnce) {
  engine::Engine engine;
  auto* object = engine::GameObject::Create("Instance");
  object->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
  auto* instance = object->AddComponent<AudioInstance>();
  int current = 0, every = 0;
  instance->onPlayCompleteCallbacks = [&](AudioInstance*) { ++every; };
  AudioReference reference;
  reference.assetName = "shot";
  reference.volume = 0.5f;
  reference.postDelay = 1;
  reference.preDelay = 24000;  // half a second at 48 kHz
  instance->Play(engine::AudioClip::Create("shot", 1), reference, false, [&](AudioInstance*) { ++current; });
  engine::AudioSource* source = object->GetComponent<engine::AudioSource>();
  EXPECT_EQ(source->volume(), 0.5f);
  EXPECT_FLOAT_EQ(source->pendingDelay(), 0.5f);
  // Ten steps of 0.25 s make 2.5 s, exactly the sum of the three spans, and 0.25 has an exact
  // float form, so no rounding leaves the last step short.
  for (int i = 0; i < 10; ++i) engine.Step(0.25f);  // 0.5 s delay + 1 s clip + 1 s after
  EXPECT_EQ(current, 1);
  EXPECT_EQ(every, 1);
  EXPECT_EQ(source->clip(), nullptr);
  // Stopping after the play has completed runs the owner's callback again, taking it from 1 to 2,
  // while the callback of the finished play stays at 1.
  instance->Stop();
  EXPECT_EQ(current, 1) << "the current play's callback is called once";
  EXPECT_EQ(every, 2);
}

// The pool makes its instances as copies: a copy of an instance that has played plays on its own
// source and calls neither the original's owner nor the original's current play.
TEST(AudioInstanceTest, ACopyPlaysOnItsOwnSourceWithoutTheOriginalsCallbacks) {
  engine::Engine engine;
  auto* object = engine::GameObject::Create("Instance");
  object->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
  auto* original = object->AddComponent<AudioInstance>();
  original->minPitch = 2;
  original->maxPitch = 5;
  int originalsOwner = 0, originalsPlay = 0;
  original->onPlayCompleteCallbacks = [&](AudioInstance*) { ++originalsOwner; };
  AudioReference reference;
  reference.assetName = "engine";
  original->Play(engine::AudioClip::Create("engine", 1), reference, true, [&](AudioInstance*) { ++originalsPlay; });
  engine::AudioSource* originalSource = object->GetComponent<engine::AudioSource>();
  ASSERT_EQ(original->localAudioSource, originalSource);
  EXPECT_GE(originalSource->pitch(), 2.0f);
  EXPECT_LE(originalSource->pitch(), 3.0f) << "the range is clamped to 3";

  engine::GameObject* copyObject = engine::Instantiate(object);
  ASSERT_NE(copyObject, nullptr);
  auto* copy = copyObject->GetComponent<AudioInstance>();
  ASSERT_NE(copy, nullptr);
  // Were the pointer carried over as it stands, the copy would hold the original's source, and the
  // Stop below would take the clip off an instance that is still playing.
  EXPECT_EQ(copy->localAudioSource, copyObject->GetComponent<engine::AudioSource>()) << "its own source";
  EXPECT_EQ(copy->minPitch, 2);
  EXPECT_FALSE(copy->onPlayCompleteCallbacks) << "the owner sets its own";
  copy->Stop();
  EXPECT_EQ(originalsOwner, 0);
  EXPECT_EQ(originalsPlay, 0) << "the copy's stop ends no play of the original";
  EXPECT_NE(originalSource->clip(), nullptr) << "the original's clip stays on its source";

  // Five seconds pass, five times the length of the 1 s clip, so a completion wrongly raised at
  // the end of a loop would have shown by now.
  for (int i = 0; i < 20; ++i) engine.Step(0.25f);
  EXPECT_EQ(originalsPlay, 0) << "a looping clip never completes";
  original->Stop();
  EXPECT_EQ(originalsPlay, 1);
  EXPECT_EQ(originalsOwner, 1);
}

}  // namespace
}  // namespace vyk::quillon
