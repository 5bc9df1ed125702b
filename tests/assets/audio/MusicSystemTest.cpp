// The music player: cross-fades read frame by frame along both curves, a second request during a
// fade-out, the current event requested again, the 0.1 volume crossing and the game reset.
#include <gtest/gtest.h>

#include "tests/assets/audio/AudioFixture.h"

namespace vyk::quillon::testing {
namespace {

// Frames of 1/8 s: the curves' values are exact in binary.
constexpr float FRAME = 0.125f;

// Each test gets three events with 60 s tracks, so a track does not run out during the frames
// stepped here. Results are read from the one engine source behind musicSource, which plays
// whichever event is current, and from the preloader, which shows whose clips are still held.
class MusicSystemTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    // The player starts here with the volume setting as the base fixture leaves it. A test that
    // needs another starting volume has to call MakeAudio itself, as the quiet-start fixture below
    // does.
    MakeAudio();
    a = Music("A");
    b = Music("B");
    c = Music("C");
  }
  std::shared_ptr<VYKSimpleMusicEvent> Music(const std::string& pName) {
    auto event = std::make_shared<VYKSimpleMusicEvent>(pName);
    // Event and clip have different names: the preloader is asked for "A", the engine source
    // reports "music_A".
    event->clip = IndirectAudioClip(WriteClip("music_" + pName, 60));
    return event;
  }
  engine::AudioSource* Engine() { return musicSource->engineSource(); }
  // The checks for a missing source and a missing clip let StepUntil poll this before anything is
  // loaded.
  std::string PlayingClip() { return Engine() && Engine()->clip() ? Engine()->clip()->name() : ""; }
  void Frame() { Step(1, FRAME); }
  // The ASSERT macros need a void function, and a failure in them returns from this helper only,
  // not from the calling test.
  void StartA() {
    VYKAudio::PlayEvent(a);
    ASSERT_TRUE(StepUntil([&] { return Engine() && Engine()->isPlaying(); }));
    ASSERT_EQ(PlayingClip(), "music_A");
  }
  IndirectAudioClipPreloader& Preloader() { return VYKAudio::instance()->ClipPreloader(); }
  std::shared_ptr<VYKSimpleMusicEvent> a, b, c;
};

TEST_F(MusicSystemTest, CrossFadeFollowsTheFadeOutThenTheFadeInCurveFrameByFrame) {
  StartA();
  EXPECT_EQ(Engine()->volume(), 1);
  EXPECT_TRUE(Engine()->loop());
  EXPECT_EQ(Engine()->outputAudioMixerGroup()->path(), "Master/Music");
  EXPECT_EQ(VYKAudio::PlayEvent(b, engine::Vector3{4, 0, 0}), musicSource) << "music ignores the place";
  // The volume falls by 0.125 in each 1/8 s frame, a fade-out of 1 s: after three frames, 0.375 s,
  // it is 0.625. The old clip has to stay on through all seven values.
  const float fadeOut[] = {0.875f, 0.75f, 0.625f, 0.5f, 0.375f, 0.25f, 0.125f};
  for (float expected : fadeOut) {
    Frame();
    EXPECT_FLOAT_EQ(Engine()->volume(), expected);
    EXPECT_EQ(PlayingClip(), "music_A");
  }
  // The eighth frame completes the second. Volume 0, the clip change, the new current event and
  // the FadeIn state all belong to this one frame.
  Frame();
  EXPECT_EQ(musicSource->State(), VYKMusicSource::MusicState::FadeIn);
  EXPECT_EQ(Engine()->volume(), 0);
  EXPECT_EQ(PlayingClip(), "music_B");
  EXPECT_EQ(musicSource->currentEvent(), b);
  // The fade-in takes half as long, 0.25 a frame or 0.5 s in all, so the whole change from A to B
  // lasts 8 + 4 = 12 frames.
  const float fadeIn[] = {0.25f, 0.5f, 0.75f};
  for (float expected : fadeIn) {
    Frame();
    EXPECT_FLOAT_EQ(Engine()->volume(), expected);
  }
  Frame();
  EXPECT_EQ(Engine()->volume(), 1);
  EXPECT_EQ(musicSource->State(), VYKMusicSource::MusicState::Playing);
  Step(2);
  EXPECT_FALSE(Preloader().HasData("A")) << "the old music was released";
  EXPECT_TRUE(Preloader().IsPreloaded("B"));
}

TEST_F(MusicSystemTest, SecondRequestDuringTheFadeOutReplacesTheFirst_TheCurrentAgainFadesBackIn) {
  StartA();
  VYKAudio::PlayEvent(b);
  Frame();
  Frame();
  // C arrives 0.25 s into the fade-out, at volume 0.75.
  VYKAudio::PlayEvent(c);
  EXPECT_EQ(musicSource->NextEvent(), c);
  // Frames of length 0 let the unloading of B run without moving the fade. The next real frame is
  // then the third, 0.375 s, and gives 0.625; a restarted fade would give 0.875.
  Step(2, 0);
  EXPECT_FALSE(Preloader().HasData("B")) << "B was unloaded";
  Frame();
  EXPECT_FLOAT_EQ(Engine()->volume(), 0.625f) << "the fade-out keeps its elapsed time";

  // A is still the current event, since the change to C has not happened yet. Asking for it drops
  // the pending C and turns the fade round.
  VYKAudio::PlayEvent(a);
  EXPECT_EQ(musicSource->NextEvent(), nullptr);
  EXPECT_EQ(musicSource->State(), VYKMusicSource::MusicState::FadeIn);
  Step(2, 0);
  EXPECT_FALSE(Preloader().HasData("C"));
  ASSERT_TRUE(StepUntil([&] { return musicSource->State() == VYKMusicSource::MusicState::Playing; }));
  EXPECT_EQ(Engine()->volume(), 1);
  EXPECT_EQ(PlayingClip(), "music_A");
  EXPECT_EQ(musicSource->currentEvent(), a);
}

TEST_F(MusicSystemTest, VolumeBelowOneTenthPausesAndUnloads_RisingAgainRestartsFromTheStart) {
  StartA();
  // Half a second of playing puts the position well past the 0.2 s limit checked at the end, so a
  // resume from the old position could not pass as a restart.
  Step(4, FRAME);
  EXPECT_GT(Engine()->time(), 0);
  // The pause happens inside SetValue, so it is checked without stepping a frame.
  musicVolume->SetValue(0.05f);
  EXPECT_FALSE(Engine()->isPlaying());
  Step(2);
  EXPECT_FALSE(Preloader().HasData("A")) << "paused music is unloaded";
  // 0.099 is still on the paused side and 0.1 is not: the music comes back at exactly 0.1.
  musicVolume->SetValue(0.099f);
  EXPECT_TRUE(musicSource->IsPaused());
  musicVolume->SetValue(0.1f);
  EXPECT_FALSE(musicSource->IsPaused());
  ASSERT_TRUE(StepUntil([&] { return Engine()->isPlaying(); }));
  EXPECT_EQ(PlayingClip(), "music_A");
  EXPECT_EQ(Engine()->volume(), 1);
  EXPECT_LT(Engine()->time(), 0.2f) << "from its start";
  EXPECT_EQ(Preloader().Record("A")->Requests(), 1) << "held once, not given back twice";
}

// The volume setting is already below 0.1 when the audio object starts: the player notes it and
// plays; only a later crossing of 0.1 pauses or restarts the music.
class MusicSystemQuietStartTest : public AudioFixture {};

TEST_F(MusicSystemQuietStartTest, AVolumeBelowOneTenthAtStartDoesNotPause_OnlyALaterCrossingDoes) {
  musicVolume->SetValue(0.05f);
  // The setting has to be lowered before this call. With the player already running, the same
  // SetValue would be a crossing and would pause the music.
  MakeAudio();
  auto a = std::make_shared<VYKSimpleMusicEvent>("A");
  a->clip = IndirectAudioClip(WriteClip("music_A", 60));
  VYKAudio::PlayEvent(a);
  ASSERT_TRUE(StepUntil([&] { return musicSource->engineSource() && musicSource->engineSource()->isPlaying(); }));
  EXPECT_FALSE(musicSource->IsPaused());
  musicVolume->SetValue(0.08f);
  EXPECT_TRUE(musicSource->engineSource()->isPlaying()) << "no crossing";
  // This crosses 0.1 upwards while nothing is paused, and it puts the setting above the limit so
  // that the next change is a real downward crossing.
  musicVolume->SetValue(0.5f);
  EXPECT_FALSE(musicSource->IsPaused());
  musicVolume->SetValue(0.05f);
  EXPECT_TRUE(musicSource->IsPaused()) << "a crossing after the start pauses";
  EXPECT_FALSE(musicSource->engineSource()->isPlaying());
}

TEST_F(MusicSystemTest, PauseAndResumeGiveBackTheMusicsRequestOnce_OtherHoldersKeepTheirs) {
  StartA();
  a->Preload([](bool) {});  // another holder of the same clips
  ASSERT_EQ(Preloader().Record("A")->Requests(), 2);
  musicVolume->SetValue(0);
  // Of the two requests the pause gives back one, the music's own. Giving back two would reach 0
  // and take the clips from the other holder.
  EXPECT_EQ(Preloader().Record("A")->Requests(), 1);
  musicVolume->SetValue(1);
  ASSERT_TRUE(Preloader().HasData("A")) << "the other holder's request was not taken by the restart";
  // The check is for at least 1, so it holds whether or not the restart has already made its own
  // new request.
  EXPECT_GE(Preloader().Record("A")->Requests(), 1);
}

TEST_F(MusicSystemTest, PendingMusicBecomesTheResumedOne) {
  StartA();
  VYKAudio::PlayEvent(b);
  Frame();
  // The pause falls one frame into the fade from A to B, and no frame is stepped before the volume
  // rises again. B must then start directly, without the rest of the fade.
  musicVolume->SetValue(0);
  musicVolume->SetValue(1);
  ASSERT_TRUE(StepUntil([&] { return PlayingClip() == "music_B" && Engine()->isPlaying(); }));
  EXPECT_EQ(musicSource->State(), VYKMusicSource::MusicState::Playing);
  EXPECT_EQ(musicSource->NextEvent(), nullptr);
}

TEST_F(MusicSystemTest, GameResetKeepsBuiltInMusic_StopsBundleMusicAndStartsBuiltInPendingAtOnce) {
  StartA();
  VYKAudio::instance()->OnGameReset();
  EXPECT_TRUE(Engine()->isPlaying()) << "built-in music keeps playing";
  EXPECT_EQ(musicSource->currentEvent(), a);

  auto bundled = std::make_shared<VYKSimpleMusicEvent>("Bundled");
  // The second argument makes this a bundle clip, which the LoadType check confirms. WriteClip is
  // not called for it, so the test looks at which event is current, not at its sound.
  bundled->clip = IndirectAudioClip("Assets/Audio/bundled.wav", "audio");
  ASSERT_EQ(bundled->LoadType(), AssetSourceType::AssetBundle);
  music->Reset();
  // A has to be stopped outright, or the bundled event would wait behind A's fade-out instead of
  // becoming current at once.
  musicSource->Stop(true);
  VYKAudio::PlayEvent(bundled);
  EXPECT_EQ(musicSource->currentEvent(), bundled);
  // B is now pending behind the bundled music, which is the state the reset has to resolve.
  VYKAudio::PlayEvent(b);
  music->Reset();
  EXPECT_EQ(musicSource->currentEvent(), b) << "the built-in music that was coming, without a fade";
  EXPECT_EQ(musicSource->State(), VYKMusicSource::MusicState::Playing);
  EXPECT_EQ(Engine()->volume(), 1);
  ASSERT_TRUE(StepUntil([&] { return PlayingClip() == "music_B" && Engine()->isPlaying(); }));
}

}  // namespace
}  // namespace vyk::quillon::testing
