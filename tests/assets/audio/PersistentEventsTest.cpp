// The events that keep state while they play, stepped on real frames: the multishot's timed
// sequence, the progression's stems chosen by its driver, ambience pauses.
#include <gtest/gtest.h>

#include "assets/audio/VYKPersistentAudioEvent.h"
#include "tests/assets/audio/AudioFixture.h"

namespace vyk::quillon::testing {
namespace {

constexpr float FRAME = 0.125f;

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
  const float delays[] = {0, 0.5f, 0};
  for (int i = 0; i < 3; ++i) {
    subs.push_back(GroupEvent<VYKSimpleSoundEvent>("Hit" + std::to_string(i), {clip}));
    subs.back()->maxInstances = 5;
    shot->events.push_back({subs.back(), delays[i]});
  }
  auto* target = engine::GameObject::Create("Tower");
  target->transform()->SetPosition({3, 0, 0});
  VYKAudioSource* source = VYKAudio::PlayEvent(shot, target->transform(), engine::Vector3{0, 2, 0});
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->playingEvent(), shot) << "a copy plays";
  EXPECT_EQ(source->playingEvent()->name(), "Volley");
  auto playing = [&](int i) { return sfx->InstancesPlaying("Hit" + std::to_string(i)); };
  Step(1, FRAME);
  EXPECT_EQ(playing(0), 1) << "the first entry plays in the first stepped frame";
  EXPECT_EQ(playing(1), 0);
  Step(3, FRAME);
  EXPECT_EQ(playing(1), 0) << "0.375 s after the first";
  Step(1, FRAME);
  EXPECT_EQ(playing(1), 1) << "0.5 s after the first";
  EXPECT_EQ(playing(2), 1) << "with delay 0, in the same frame";
  for (VYKAudioSource* spawned : sfx->spawnedSources()) {
    if (spawned == source) continue;
    EXPECT_TRUE(spawned->IsFollowingTarget());
    EXPECT_EQ(spawned->transform()->parent(), target->transform());
    EXPECT_FLOAT_EQ(spawned->transform()->position().y, 2) << "offset by the multishot's local position";
  }
  Step(1, FRAME);
  EXPECT_EQ(std::count(sfx->spawnedSources().begin(), sfx->spawnedSources().end(), source), 0)
      << "done after the third: the multishot's source finished";
  EXPECT_EQ(sfx->spawnedSources().size(), 3u);
}

TEST_F(PersistentEventsTest, ProgressionSelectsTheStemByThreshold_AndKeepsThePosition) {
  auto driver = std::make_shared<library::FloatScriptableVariable>("Threat", -5.0f);
  auto progression = std::make_shared<VYKMusicProgressionEvent>("Battle");
  for (int i = 0; i < 3; ++i) {
    progression->clipValues.push_back({IndirectAudioClip(WriteClip("stem" + std::to_string(i), 60)), 10.0f * i});
  }
  progression->driver = driver;
  VYKAudio::PlayEvent(progression);
  engine::AudioSource* engineSource = musicSource->engineSource();
  ASSERT_TRUE(StepUntil([&] { return engineSource->isPlaying(); }));
  auto stem = [&] { return engineSource->clip() ? engineSource->clip()->name() : ""; };
  EXPECT_EQ(stem(), "stem0");
  EXPECT_TRUE(engineSource->loop());
  Step(8, FRAME);
  const float position = engineSource->time();
  ASSERT_GT(position, 0.9f);
  struct Case {
    float value;
    const char* stem;
  };
  const Case cases[] = {{0, "stem0"}, {9.9f, "stem0"}, {10, "stem1"}, {15, "stem1"}, {25, "stem2"}, {-5, "stem0"}};
  for (const auto& c : cases) {
    driver->SetValue(c.value);
    EXPECT_EQ(stem(), c.stem) << c.value;
    EXPECT_FLOAT_EQ(engineSource->time(), position) << "the switch keeps the play position";
    EXPECT_TRUE(engineSource->isPlaying());
  }
  musicSource->Stop(true);
  driver->SetValue(20);
  EXPECT_FALSE(engineSource->isPlaying()) << "a stopped progression no longer follows its driver";
  Step(2);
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
  while (!engineSource->isPlaying() && silentFrames < 100) {
    Step(1, FRAME);
    ++silentFrames;
  }
  EXPECT_GE(silentFrames * FRAME, 2.0f);
  EXPECT_LE(silentFrames * FRAME, 3.0f + 2 * FRAME);
  EXPECT_TRUE(engineSource->isPlaying()) << "the next clip after the pause";
  EXPECT_FALSE(source->playingEvent()->isDone());
}

}  // namespace
}  // namespace vyk::quillon::testing
