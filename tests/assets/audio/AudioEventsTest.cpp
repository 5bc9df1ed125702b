// The single-sound events as the game plays them (by name, from a loaded event database, through
// the audio service): the clip group's choice in turn and by weight, the pitch range effect and
// the delayed start, on real frames.
//
// The draws come from the audio service's generator (VykRandom: the standard 64-bit Mersenne
// twister, seeded with the seed as an unsigned 32-bit number; a draw in [a, b] is
// a + (b - a) x d with d the top 53 bits of one output over 2^53, rounded to single precision).
// The expected choices, pitches and delays below were computed with a separate implementation of
// that generator (checked against the standard's 10000th output of the default seed,
// 9981545732273789042), not with this program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/IRandom.h"
#include "tests/assets/audio/AudioFixture.h"
#include "tests/support/ScriptedFloatRandom.h"

namespace vyk::quillon::testing {
namespace {

class AudioEventsTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    for (const char* name : {"a", "b", "c"}) WriteClip(name, 0.2f);
    WriteClip("tone", 1);
    std::filesystem::create_directories(folder / "resources" / "Audio");
    std::ofstream(folder / "resources" / "Audio" / "Events.asset") << R"({"entries": [
      {"kind": "VYKOneShotEvent", "name": "Seq", "clips": {"playmode": "Sequential", "entries": [
        {"clip": {"path": "Assets/Resources/Audio/a.wav"}}, {"clip": {"path": "Assets/Resources/Audio/b.wav"}},
        {"clip": {"path": "Assets/Resources/Audio/c.wav"}}]}},
      {"kind": "VYKOneShotEvent", "name": "Weighted", "clips": {"playmode": "Shuffle", "entries": [
        {"clip": {"path": "Assets/Resources/Audio/a.wav"}, "weight": 1},
        {"clip": {"path": "Assets/Resources/Audio/b.wav"}, "weight": 3}]}},
      {"kind": "VYKOneShotEvent", "name": "ZeroFirst", "clips": {"entries": [
        {"clip": {"path": "Assets/Resources/Audio/a.wav"}, "weight": 0},
        {"clip": {"path": "Assets/Resources/Audio/b.wav"}, "weight": 2}]}},
      {"kind": "VYKSimpleSoundEvent", "name": "Pitched",
       "effects": [{"kind": "PitchRangeEffect", "pitchMin": 0.9, "pitchMax": 1.1}],
       "clips": {"playmode": "Sequential", "entries": [{"clip": {"path": "Assets/Resources/Audio/a.wav"}}]}},
      {"kind": "VYKSimpleSoundEvent", "name": "Late", "minDelay": 0, "maxDelay": 0.5,
       "clips": {"playmode": "Sequential", "entries": [{"clip": {"path": "Assets/Resources/Audio/tone.wav"}}]}},
      {"kind": "VYKSimpleSoundEvent", "name": "Now",
       "clips": {"playmode": "Sequential", "entries": [{"clip": {"path": "Assets/Resources/Audio/tone.wav"}}]}},
      {"kind": "VYKSimpleSoundEvent", "name": "Mixed", "minDelay": 0, "maxDelay": 0.5,
       "effects": [{"kind": "PitchRangeEffect", "pitchMin": 0.9, "pitchMax": 1.1}],
       "clips": {"entries": [{"clip": {"path": "Assets/Resources/Audio/a.wav"}},
                             {"clip": {"path": "Assets/Resources/Audio/b.wav"}}]}}]})";
    MakeAudio();
    VYKAudio::instance()->_database = IndirectAudioDatabase("Assets/Resources/Audio/Events.asset");
    VYKAudio::instance()->StartCoroutine(VYKAudio::instance()->PreloadDatabase());
    Step(30);
    ASSERT_TRUE(VYKAudio::instance()->IsInitialized());
    ASSERT_NE(VYKAudio::instance()->GetAudioEvent("Mixed"), nullptr) << "the database was read";
  }
  IndirectAudioClipPreloader& Preloader() { return VYKAudio::instance()->ClipPreloader(); }
  const std::vector<std::string>& OneShots() { return sfx->oneShotSource()->history(); }
  // Plays the one-shot by name pTimes times, once its clips are loaded.
  void PlayLoaded(const char* pName, int pTimes) {
    VYKAudio::PlayEvent(pName);
    ASSERT_TRUE(StepUntil([&] { return Preloader().IsPreloaded(pName); }));
    for (int i = 1; i < pTimes; ++i) VYKAudio::PlayEvent(pName);
  }
  // Plays the event by name at pCount positions and steps until every clip has been put on its source.
  std::vector<engine::AudioSource*> PlayAtPositions(const char* pName, int pCount) {
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < pCount; ++i) {
      VYKAudioSource* source = VYKAudio::PlayEvent(pName, engine::Vector3{static_cast<float>(i), 0, 0});
      EXPECT_NE(source, nullptr);
      if (source) sources.push_back(source->engineSource());
    }
    EXPECT_TRUE(StepUntil([&] {
      for (auto* source : sources) {
        if (!source->clip()) return false;
      }
      return true;
    }));
    return sources;
  }
};

TEST_F(AudioEventsTest, SequentialGroupChoosesInTurn_TheFirstPlayLoadsThenPlaysOnce) {
  VYKAudio::PlayEvent("Seq");
  ASSERT_TRUE(StepUntil([&] { return Preloader().IsPreloaded("Seq"); }));
  EXPECT_EQ(OneShots(), (std::vector<std::string>{"a"})) << "played once, when the load completed";
  for (int i = 0; i < 4; ++i) VYKAudio::PlayEvent("Seq");
  EXPECT_EQ(OneShots(), (std::vector<std::string>{"a", "b", "c", "a", "b"}));
}

TEST_F(AudioEventsTest, WeightedShuffleFollowsTheGeneratorsDraws) {
  VYKAudio::SetRandom(std::make_shared<library::VykRandom>(11));
  PlayLoaded("Weighted", 12);
  EXPECT_EQ(OneShots(), (std::vector<std::string>{"a", "b", "b", "b", "a", "b", "b", "b", "b", "b", "b", "a"}));
  for (int i = 0; i < 400; ++i) VYKAudio::PlayEvent("Weighted");
  ASSERT_EQ(OneShots().size(), 412u);
  const auto first = std::count(OneShots().begin() + 12, OneShots().end(), std::string("a"));
  EXPECT_EQ(first, 106) << "weights 1 and 3: about a quarter of the choices are the first entry";
}

TEST_F(AudioEventsTest, ShuffleDrawsFromZeroToTheTotalWeight_AWeightlessFirstEntryOnlyOnAZeroDraw) {
  // Draws: exactly 0, just above 0, exactly the total, and one past it (the walk ends first).
  auto scripted = std::make_shared<ScriptedFloatRandom>(std::vector<float>{0.0f, 0.0001f, 2.0f, 2.5f});
  VYKAudio::SetRandom(scripted);
  PlayLoaded("ZeroFirst", 4);
  EXPECT_EQ(OneShots(), (std::vector<std::string>{"a", "b", "b"})) << "a draw past the entries plays nothing";
  ASSERT_EQ(scripted->ranges.size(), 4u);
  for (const auto& range : scripted->ranges) EXPECT_EQ(range, (std::pair<float, float>{0.0f, 2.0f}));
}

TEST_F(AudioEventsTest, PitchRangeSetsADrawnPitchOnEveryPlay_TheCleanUpPutsItBackToOne) {
  VYKAudio::SetRandom(std::make_shared<library::VykRandom>(5));
  auto sources = PlayAtPositions("Pitched", 3);
  ASSERT_EQ(sources.size(), 3u);
  EXPECT_EQ(sources[0]->pitch(), 0x1.08dc66p+0f);
  EXPECT_EQ(sources[1]->pitch(), 0x1.d0bdeap-1f);
  EXPECT_EQ(sources[2]->pitch(), 0x1.e3de9ap-1f);
  for (auto* source : sources) {
    EXPECT_GE(source->pitch(), 0.9f);
    EXPECT_LE(source->pitch(), 1.1f);
  }
  ASSERT_TRUE(StepUntil([&] { return sfx->spawnedSources().empty(); })) << "the 0.2 s clips end";
  for (auto* source : sources) EXPECT_EQ(source->pitch(), 1) << "removed at clean-up";
}

TEST_F(AudioEventsTest, ADelayRangeStartsEachClipLateByADrawnTime_NoDelayStartsAtOnce) {
  VYKAudio::SetRandom(std::make_shared<library::VykRandom>(9));
  auto late = PlayAtPositions("Late", 3);
  ASSERT_EQ(late.size(), 3u);
  EXPECT_EQ(late[0]->pendingDelay(), 0x1.097b56p-2f);
  EXPECT_EQ(late[1]->pendingDelay(), 0x1.ff98fep-3f);
  EXPECT_EQ(late[2]->pendingDelay(), 0x1.bfba94p-2f);
  // 0.2 s later the one 0.25 s late has not started moving; 0.4 s later it has, the 0.44 s one not.
  Step(6);
  EXPECT_EQ(late[1]->time(), 0) << "still waiting";
  EXPECT_TRUE(late[1]->isPlaying()) << "a delayed start counts as playing";
  Step(6);
  EXPECT_GT(late[1]->time(), 0) << "started after its delay";
  EXPECT_EQ(late[2]->time(), 0);

  auto now = PlayAtPositions("Now", 1);
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0]->pendingDelay(), 0);
  Step();
  EXPECT_GT(now[0]->time(), 0) << "both ends 0: started at once";
}

TEST_F(AudioEventsTest, EachPlayDrawsTheEntryThenThePitchThenTheDelay) {
  VYKAudio::SetRandom(std::make_shared<library::VykRandom>(13));
  auto sources = PlayAtPositions("Mixed", 4);
  ASSERT_EQ(sources.size(), 4u);
  struct Expected {
    const char* clip;
    float pitch;
    float delay;
  };
  const Expected expected[] = {
      {"b", 0x1.f62e16p-1f, 0x1.2fd5f8p-7f},
      {"a", 0x1.ead0fcp-1f, 0x1.1932f8p-2f},
      {"b", 0x1.d8e572p-1f, 0x1.0c8bfcp-2f},
      {"b", 0x1.06aab4p+0f, 0x1.762f3ep-2f},
  };
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sources[i]->clip()->name(), expected[i].clip);
    EXPECT_EQ(sources[i]->pitch(), expected[i].pitch);
    EXPECT_EQ(sources[i]->pendingDelay(), expected[i].delay);
  }
}

}  // namespace
}  // namespace vyk::quillon::testing
