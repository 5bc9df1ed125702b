// The events that keep state while they play, stepped on real frames: the multishot's timed
// sequence, the progression's stems chosen by its driver, ambience pauses, ambient music silences.
#include <gtest/gtest.h>

#include "assets/audio/VYKPersistentAudioEvent.h"
#include "core/VykRandom.h"
#include "tests/assets/audio/AudioFixture.h"

namespace vyk::quillon::testing {
namespace {

// 1/8 is exact in binary, so added frames hit the tested times exactly: four of them make 0.5 s
// with no rounding.
constexpr float FRAME = 0.125f;

// Only the audio object and its players are shared here. Each test builds its own event, because
// the delays, thresholds and silences under test are settings of that event.
class PersistentEventsTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    MakeAudio();
  }
  IndirectAudioClipPreloader& Preloader() { return VYKAudio::instance()->ClipPreloader(); }
};

TEST_F(PersistentEventsTest, MultishotDelaysZeroHalfZero_PlayAtTheirTimesThenDone) {
  const std::string clip = WriteClip("hit", 10);
  auto shot = std::make_shared<VYKMultishotEvent>("Volley");
  std::vector<std::shared_ptr<VYKSimpleSoundEvent>> subs;
  // Each delay counts from the entry before it, not from the start of the multishot. The entries
  // therefore play at 0, 0.5 and 0.5 s, the last two in the same frame.
  const float delays[] = {0, 0.5f, 0};
  for (int i = 0; i < 3; ++i) {
    // A name of its own for each entry lets InstancesPlaying tell the three apart, although they
    // share one clip.
    subs.push_back(GroupEvent<VYKSimpleSoundEvent>("Hit" + std::to_string(i), {clip}));
    subs.back()->maxInstances = 5;
    shot->events.push_back({subs.back(), delays[i]});
  }
  auto* target = engine::GameObject::Create("Tower");
  target->transform()->SetPosition({3, 0, 0});
  VYKAudioSource* source = VYKAudio::PlayEvent(shot, target->transform(), engine::Vector3{0, 2, 0});
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->playingEvent(), shot) << "a copy plays";
  // As the playing event is a copy, it is recognised by its name and not by its pointer.
  EXPECT_EQ(source->playingEvent()->name(), "Volley");
  auto playing = [&](int i) { return sfx->InstancesPlaying("Hit" + std::to_string(i)); };
  Step(1, FRAME);
  EXPECT_EQ(playing(0), 1) << "the first entry plays in the first stepped frame";
  EXPECT_EQ(playing(1), 0);
  // Three frames after the first entry is 0.375 s, one frame short of the delay; the fourth
  // reaches 0.5 s.
  Step(3, FRAME);
  EXPECT_EQ(playing(1), 0) << "0.375 s after the first";
  Step(1, FRAME);
  EXPECT_EQ(playing(1), 1) << "0.5 s after the first";
  EXPECT_EQ(playing(2), 1) << "with delay 0, in the same frame";
  // The list holds the multishot's own source and one for each entry. The own source is skipped,
  // and the others must hang on the tower at its height 0 plus the local offset 2.
  for (VYKAudioSource* spawned : sfx->spawnedSources()) {
    if (spawned == source) continue;
    EXPECT_TRUE(spawned->IsFollowingTarget());
    EXPECT_EQ(spawned->transform()->parent(), target->transform());
    EXPECT_FLOAT_EQ(spawned->transform()->position().y, 2) << "offset by the multishot's local position";
  }
  // The multishot is gone one frame after its last entry. The three hits remain, as their 10 s
  // clips have played for well under a second.
  Step(1, FRAME);
  EXPECT_EQ(std::count(sfx->spawnedSources().begin(), sfx->spawnedSources().end(), source), 0)
      << "done after the third: the multishot's source finished";
  EXPECT_EQ(sfx->spawnedSources().size(), 3u);
}

TEST_F(PersistentEventsTest, ProgressionSelectsTheStemByThreshold_AndKeepsThePosition) {
  // The driver starts at -5, below the lowest threshold of 0, so the first stem must also serve
  // values under the whole range.
  auto driver = std::make_shared<library::FloatScriptableVariable>("Threat", -5.0f);
  auto progression = std::make_shared<VYKMusicProgressionEvent>("Battle");
  for (int i = 0; i < 3; ++i) {
    // The thresholds are 0, 10 and 20.
    progression->clipValues.push_back({IndirectAudioClip(WriteClip("stem" + std::to_string(i), 60)), 10.0f * i});
  }
  progression->driver = driver;
  VYKAudio::PlayEvent(progression);
  engine::AudioSource* engineSource = musicSource->engineSource();
  ASSERT_TRUE(StepUntil([&] { return engineSource->isPlaying(); }));
  auto stem = [&] { return engineSource->clip() ? engineSource->clip()->name() : ""; };
  EXPECT_EQ(stem(), "stem0");
  EXPECT_TRUE(engineSource->loop());
  // One second of playing gives a position clearly different from 0, so a switch that started the
  // new stem from the beginning would show.
  Step(8, FRAME);
  const float position = engineSource->time();
  ASSERT_GT(position, 0.9f);
  struct Case {
    float value;
    const char* stem;
  };
  // A stem is chosen from its threshold on: 9.9 still gives stem0, 10 gives stem1, and 25 passes
  // 20 and gives stem2. The last case goes from the top stem to below the range in one change.
  const Case cases[] = {{0, "stem0"}, {9.9f, "stem0"}, {10, "stem1"}, {15, "stem1"}, {25, "stem2"}, {-5, "stem0"}};
  for (const auto& c : cases) {
    // The switch happens inside SetValue. No frame is stepped in this loop, so the position must
    // stay exactly the same.
    driver->SetValue(c.value);
    EXPECT_EQ(stem(), c.stem) << c.value;
    EXPECT_FLOAT_EQ(engineSource->time(), position) << "the switch keeps the play position";
    EXPECT_TRUE(engineSource->isPlaying());
  }
  musicSource->Stop(true);
  // 20 is the threshold of stem2, so a progression still listening would have reason to switch
  // here.
  driver->SetValue(20);
  EXPECT_FALSE(engineSource->isPlaying()) << "a stopped progression no longer follows its driver";
  Step(2);
  // The stems are held under the event's name, so one query covers all three.
  EXPECT_FALSE(Preloader().HasData("Battle"));
}

TEST_F(PersistentEventsTest, AmbiencePausesBetweenClipsWithinItsDelays) {
  auto ambience = std::make_shared<VYKAmbienceEvent>("Birds");
  ambience->clips.entries.push_back({IndirectAudioClip(WriteClip("birds", 0.5f)), 1, 1});
  ambience->minNextClipDelay = 2;
  ambience->maxNextClipDelay = 3;
  VYKAudioSource* source = VYKAudio::PlayEvent(ambience, engine::Vector3{});
  ASSERT_NE(source, nullptr);
  engine::AudioSource* engineSource = source->engineSource();
  ASSERT_TRUE(StepUntil([&] { return engineSource->isPlaying(); }));
  EXPECT_EQ(engineSource->minDistance(), 3);
  ASSERT_TRUE(StepUntil([&] { return !engineSource->isPlaying(); }));
  int silentFrames = 0;
  // The limit of 100 frames, 12.5 s, ends the loop if no clip follows; the upper bound below then
  // fails instead of the test hanging.
  while (!engineSource->isPlaying() && silentFrames < 100) {
    Step(1, FRAME);
    ++silentFrames;
  }
  EXPECT_GE(silentFrames * FRAME, 2.0f);
  // The pause is counted in whole frames, so two frames are allowed on top of the maximum: 3.25 s
  // in all.
  EXPECT_LE(silentFrames * FRAME, 3.0f + 2 * FRAME);
  EXPECT_TRUE(engineSource->isPlaying()) << "the next clip after the pause";
  EXPECT_FALSE(source->playingEvent()->isDone());
}

// The silences come from the audio service's generator (VykRandom, seed 21): its first two draws
// from [30, 60] are 38.56052017 and 48.55485535 s, computed with a separate implementation of the
// 64-bit Mersenne twister (see AudioEventsTest.cpp). In frames of 1/8 s the next track starts in
// the first frame after the silence has run out: 309 and 389 frames after the track ended.
TEST_F(PersistentEventsTest, AmbientMusicPausesByTheDrawnSilences_TheVolumeFollowsEachTrackThenGoesBackToOne) {
  // The generator is replaced before the event plays, because the expected silences are the first
  // two numbers drawn from this seed.
  VYKAudio::SetRandom(std::make_shared<library::VykRandom>(21));
  auto radio = std::make_shared<VYKAmbientMusicEvent>("Radio");
  // Playing in sequence fixes the order track1, track2, track1 that the arrays below expect.
  radio->clips.playmode = VYKAudioGroup::PlayMode::Sequential;
  radio->clips.entries.push_back({IndirectAudioClip(WriteClip("track1", 0.5f)), 0.6f, 1});
  radio->clips.entries.push_back({IndirectAudioClip(WriteClip("track2", 0.5f)), 0.9f, 1});
  VYKAudio::PlayEvent(radio);
  engine::AudioSource* engineSource = musicSource->engineSource();
  ASSERT_NE(engineSource, nullptr);
  ASSERT_TRUE(StepUntil([&] { return engineSource->isPlaying(); }));
  auto track = [&] { return engineSource->clip() ? engineSource->clip()->name() : ""; };
  EXPECT_EQ(track(), "track1") << "the first track starts as soon as the group has loaded";
  EXPECT_FLOAT_EQ(engineSource->volume(), 0.6f);
  EXPECT_FALSE(engineSource->loop());
  // 38.5605 s is 308.48 frames and 48.5549 s is 388.44 frames; both round up to the next whole
  // frame.
  const int expectedSilences[] = {309, 389};
  const char* nextTracks[] = {"track2", "track1"};
  const float nextVolumes[] = {0.9f, 0.6f};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(StepUntil([&] { return !engineSource->isPlaying(); }));
    int silentFrames = 0;
    // The longest silence of 60 s is 480 frames, so the limit of 1000 is reached only if the next
    // track fails to start.
    while (!engineSource->isPlaying() && silentFrames < 1000) {
      Step(1, FRAME);
      ++silentFrames;
      if (silentFrames == 1) {
        EXPECT_EQ(engineSource->clip(), nullptr) << "the ended track is taken off";
      }
    }
    EXPECT_EQ(silentFrames, expectedSilences[i]);
    EXPECT_EQ(track(), nextTracks[i]);
    EXPECT_FLOAT_EQ(engineSource->volume(), nextVolumes[i]);
    EXPECT_FALSE(musicSource->playingEvent()->isDone()) << "it never ends by itself";
  }
  // The loop ends while track1 plays at 0.6, so the 1 read after this can only come from the
  // clean-up of the stop.
  musicSource->Stop(true);
  EXPECT_EQ(engineSource->volume(), 1) << "back to 1 after the clean-up";
}

}  // namespace
}  // namespace vyk::quillon::testing
