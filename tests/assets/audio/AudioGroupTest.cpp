// The battle replay's audio groups and pooled instances, stepped on real frames.
#include <gtest/gtest.h>

#include "assets/audio/AudioGroup.h"
#include "assets/audio/VYKAudio.h"
#include "core/VykRandom.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {
namespace {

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
  for (int i = 0; i < 10; ++i) engine.Step(0.25f);  // 0.5 s delay + 1 s clip + 1 s after
  EXPECT_EQ(current, 1);
  EXPECT_EQ(every, 1);
  EXPECT_EQ(source->clip(), nullptr);
  instance->Stop();
  EXPECT_EQ(current, 1) << "the current play's callback is called once";
  EXPECT_EQ(every, 2);
}

}  // namespace
}  // namespace vyk::quillon
