// The headless audio layer: clip lengths from WAV headers, sources stepped frame by frame, the
// mixer's groups and parameters.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/support/TempDataFolder.h"

namespace vyk::engine {
namespace {

// Turns each pair of hex digits into one byte, "41" becoming the letter A. A lone last digit is
// ignored, and std::stoi throws on a pair that does not start with a hex digit. Writing the bound
// as i + 1 avoids an unsigned wrap on empty text.
std::string FromHex(const std::string& pHex) {
  std::string out;
  for (size_t i = 0; i + 1 < pHex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(pHex.substr(i, 2), nullptr, 16)));
  return out;
}

// Headers written by python3's wave module (independent of this code).
TEST(AudioClipTest, LengthRateAndChannelsComeFromTheWaveHeader) {
  struct Case {
    const char* header;
    size_t dataBytes;
    int frequency;
    int channels;
    float length;
  };
  const Case cases[] = {
      // 8000 Hz, mono, 8 bits, 4 frames.
      {"524946462800000057415645666d74201000000001000100401f0000401f0000010008006461746104000000", 4, 8000, 1, 0.0005f},
      // 22050 Hz, stereo, 16 bits, half a second.
      {"5249464668ac000057415645666d742010000000010002002256000088580100040010006461746144ac0000", 44100, 22050, 2,
       0.5f},
  };
  for (const auto& c : cases) {
    // The header is followed by silent data of the given size. Length is data bytes divided by
    // rate, channels and bytes per sample: 44100 / (22050 * 2 * 2) is 0.5 s, and 4 / 8000 is
    // 0.0005 s.
    AudioClip clip("clip", FromHex(c.header) + std::string(c.dataBytes, '\0'));
    EXPECT_EQ(clip.frequency(), c.frequency);
    EXPECT_EQ(clip.channels(), c.channels);
    EXPECT_FLOAT_EQ(clip.length(), c.length);
  }
  // A header that claims more data than the file holds counts what is there; no header, no length.
  AudioClip truncated("cut", FromHex(cases[1].header) + std::string(22050, '\0'));
  // The header promises 44100 bytes but 22050 follow, so the length is half of 0.5 s.
  EXPECT_FLOAT_EQ(truncated.length(), 0.25f);
  EXPECT_EQ(AudioClip("text", "not a wave").length(), 0);
  EXPECT_EQ(AudioClip("short", "RIFF").length(), 0);
  // 2.5 s at 100 samples per second make 250.
  EXPECT_EQ(AudioClip::Create("made", 2.5f, 100)->samples(), 250);
}

TEST(AudioSourceTest, PlayAdvancesByPitchedTime_StopsAtTheEndUnlessLooping) {
  Engine engine;
  auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
  source->Play();
  EXPECT_FALSE(source->isPlaying()) << "nothing to play without a clip";
  source->SetClip(AudioClip::Create("one", 1.0f));
  source->SetPitch(2);
  source->Play();
  // At pitch 2 a step of 0.25 s moves the clip by 0.5 s. The next one reaches the end at 1 s,
  // which stops the source and puts its time back to 0.
  engine.Step(0.25f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  engine.Step(0.25f);
  EXPECT_FALSE(source->isPlaying()) << "the end of a clip that does not loop";
  EXPECT_EQ(source->time(), 0);

  source->SetLoop(true);
  source->Play();
  engine.Step(0.375f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.75f);
  // From 0.75 s the pitched step adds 0.5 s; 1.25 s wraps to 0.25 s in the 1 s clip.
  engine.Step(0.25f);
  EXPECT_TRUE(source->isPlaying()) << "a looping clip wraps";
  EXPECT_FLOAT_EQ(source->time(), 0.25f);

  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying()) << "a disabled source stops";
}

TEST(AudioSourceTest, DelayedStartWaitsUnpitchedTime_OneShotsRingOutOverTheClip) {
  Engine engine;
  auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
  source->SetClip(AudioClip::Create("music", 10));
  source->SetPitch(0.5f);
  source->PlayDelayed(0.5f);
  engine.Step(0.25f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->pendingDelay(), 0.25f);
  EXPECT_EQ(source->time(), 0);
  // The first 0.25 s of this step uses up the remaining delay, which pitch does not stretch. The
  // other 0.5 s plays at half pitch and gives 0.25 s of clip.
  engine.Step(0.75f);
  EXPECT_FLOAT_EQ(source->time(), 0.25f) << "half a second after the start, at half pitch";

  source->PlayOneShot(AudioClip::Create("click", 0.2f), 0.5f);
  // A null clip is ignored: it adds neither a one-shot nor a history entry.
  source->PlayOneShot(nullptr);
  ASSERT_EQ(source->oneShots().size(), 1u);
  EXPECT_EQ(source->oneShots()[0].volumeScale, 0.5f);
  engine.Step(0.5f);
  EXPECT_TRUE(source->oneShots().empty()) << "0.2 s of clip at half pitch is over after 0.4 s";
  EXPECT_TRUE(source->isPlaying());
  source->Pause();
  engine.Step(1);
  EXPECT_TRUE(source->isPaused());
  // The step before the pause brought the music from 0.25 to 0.5 s (0.5 s at half pitch); the full
  // second spent paused adds nothing.
  EXPECT_FLOAT_EQ(source->time(), 0.5f) << "a paused source keeps its place";
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  // Starts are listed in order, and resuming with UnPause does not count as a new one.
  EXPECT_EQ(source->history(), (std::vector<std::string>{"music", "click"}));
}

TEST(AudioMixerTest, GroupsByPathAndExposedParameters) {
  AudioMixer mixer("Main", R"({"groups": ["Master", "Master/Music", "Master/SFX", "Master/SFX/UI"],
                               "parameters": {"MusicVolume": -10}})");
  // Master/SFX/UI contains the same segment further up its path, yet only the group that ends in
  // SFX is found.
  ASSERT_EQ(mixer.FindMatchingGroups("SFX").size(), 1u);
  EXPECT_EQ(mixer.FindMatchingGroups("SFX")[0]->path(), "Master/SFX");
  EXPECT_EQ(mixer.FindMatchingGroups("Master/SFX/UI")[0]->name(), "UI");
  EXPECT_TRUE(mixer.FindMatchingGroups("FX").empty()) << "whole segments only";
  // Starts at a value the mixer does not hold, so the check below proves that GetFloat wrote to
  // it.
  float value = 1;
  EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
  EXPECT_EQ(value, -10);
  EXPECT_TRUE(mixer.SetFloat("MusicVolume", -80));
  EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
  EXPECT_EQ(value, -80);
  EXPECT_FALSE(mixer.SetFloat("Unknown", 0));
  // Clearing drops the value set at run time, and the -10 from the mixer's own data shows again.
  EXPECT_TRUE(mixer.ClearFloat("MusicVolume"));
  EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
  EXPECT_EQ(value, -10);

  AudioMixer broken("Broken", "{\"groups\": 3}");
  ASSERT_EQ(broken.groups().size(), 1u) << "an unreadable mixer still has its master group";
  EXPECT_EQ(broken.groups()[0]->path(), "Master");
}

}  // namespace
}  // namespace vyk::engine
