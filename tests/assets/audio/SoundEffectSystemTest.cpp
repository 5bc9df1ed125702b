// The effect player: instance limits, the pool of 100 sources with stealing, the 20 one-shots
// kept loaded in least-recently-used order, 2D plays and the game reset, on real frames.
#include <gtest/gtest.h>

#include "tests/assets/audio/AudioFixture.h"

namespace vyk::quillon::testing {
namespace {

// The 0.5 s clip is for sounds that must end during a test, the 60 s clip for loops that must keep
// their source. The tests follow a source from the pool to the spawned list and back, and ask the
// preloader whether the clips were given up with it.
class SoundEffectSystemTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    MakeAudio();
    shortClip = WriteClip("short", 0.5f);
    longClip = WriteClip("long", 60);
  }
  IndirectAudioClipPreloader& Preloader() { return VYKAudio::instance()->ClipPreloader(); }
  std::string shortClip, longClip;
};

TEST_F(SoundEffectSystemTest, MaxInstancesTwo_ThirdRefusedUntilOneFinishes) {
  auto event = GroupEvent<VYKSimpleSoundEvent>("Hit", {shortClip});
  event->maxInstances = 2;
  // Instances are counted under path and name together, here "Combat/Hit".
  event->path = "Combat";
  VYKAudioSource* a = VYKAudio::PlayEvent(event, engine::Vector3{1, 0, 0});
  VYKAudioSource* b = VYKAudio::PlayEvent(event, engine::Vector3{2, 0, 0});
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The limit counts from the request and not from the first sound: no frame has been stepped, so
  // neither of the two accepted plays has been heard yet.
  EXPECT_EQ(VYKAudio::PlayEvent(event, engine::Vector3{3, 0, 0}), nullptr);
  EXPECT_EQ(sfx->InstancesPlaying("Combat/Hit"), 2);
  ASSERT_TRUE(StepUntil([&] { return a->engineSource()->isPlaying(); }));
  EXPECT_EQ(a->engineSource()->outputAudioMixerGroup()->path(), "Master/SFX");
  EXPECT_EQ(a->engineSource()->minDistance(), 10);
  EXPECT_EQ(a->transform()->position().x, 1);
  ASSERT_TRUE(StepUntil([&] { return sfx->InstancesPlaying("Combat/Hit") == 0; }));
  EXPECT_TRUE(sfx->spawnedSources().empty()) << "finished sources went back to the pool";
  // 100 is the full pool, so both sources have come back.
  EXPECT_EQ(sfx->PooledSources(), 100);
  EXPECT_NE(VYKAudio::PlayEvent(event, engine::Vector3{}), nullptr) << "allowed again";
}

TEST_F(SoundEffectSystemTest, The101stLoopStealsTheOldestSilently) {
  auto loop = GroupEvent<VYKLoopingSoundEvent>("Fire", {longClip});
  // The limit lies far above the pool size, so it is the pool that runs out at the 101st play and
  // not the instance count.
  loop->maxInstances = 500;
  std::vector<VYKAudioSource*> sources;
  // A zero vector passed as a position still makes a 3D play with a source of its own; without a
  // position a loop would play nothing.
  for (int i = 0; i < 100; ++i) sources.push_back(VYKAudio::PlayEvent(loop, engine::Vector3{}));
  ASSERT_TRUE(StepUntil([&] { return sources.back()->engineSource()->isPlaying(); }));
  EXPECT_EQ(sfx->PooledSources(), 0);
  int finished = 0;
  auto counter = VYKAudioSource::FinishedListener([&](VYKAudioSource*, const std::shared_ptr<VYKAudioEvent>&) { ++finished; });
  sources[0]->AddFinishedListener(counter);
  VYKAudioSource* stolen = VYKAudio::PlayEvent(loop, engine::Vector3{});
  EXPECT_EQ(stolen, sources[0]) << "the oldest source is reused";
  EXPECT_EQ(finished, 0) << "no finished notice for a stolen source";
  EXPECT_EQ(sfx->spawnedSources().size(), 100u);
  // The spawned list runs from oldest to newest. The stolen source moves from the front to the
  // back, so the next one to be taken would be sources[1].
  EXPECT_EQ(sfx->spawnedSources().back(), stolen);
  EXPECT_EQ(sfx->InstancesPlaying("Fire"), 100) << "the stolen play no longer counts";
  Step(100);
  EXPECT_TRUE(sources[1]->engineSource()->isPlaying()) << "loops never stop by themselves";
  stolen->RemoveFinishedListener(counter);  // the counter lives on this stack only
}

TEST_F(SoundEffectSystemTest, The21stOneShotEvictsTheLeastRecentlyUsed) {
  std::vector<std::shared_ptr<VYKOneShotEvent>> shots;
  for (int i = 0; i < 21; ++i) shots.push_back(GroupEvent<VYKOneShotEvent>("Shot" + std::to_string(i), {shortClip}));
  for (int i = 0; i < 20; ++i) {
    VYKAudio::PlayEvent(shots[static_cast<size_t>(i)]);
    // Waiting for each shot to load means each has really played before the next, which makes the
    // history count of 20 exact.
    ASSERT_TRUE(StepUntil([&] { return Preloader().IsPreloaded(shots[static_cast<size_t>(i)]->name()); }));
  }
  EXPECT_EQ(sfx->oneShotSource()->history().size(), 20u);
  EXPECT_EQ(sfx->oneShotSource()->spatialBlend(), 0) << "2D";
  // Playing Shot0 again moves it to the end of the order, which now runs Shot1 to Shot19 and then
  // Shot0. Shot1 is the next to go, although Shot0 was loaded first.
  VYKAudio::PlayEvent(shots[0]);  // now the most recent
  EXPECT_EQ(sfx->oneShotsLoaded().back(), shots[0]);
  EXPECT_EQ(sfx->oneShotSource()->history().size(), 21u) << "a loaded one-shot plays at once";
  VYKAudio::PlayEvent(shots[20], engine::Vector3{5, 0, 0});
  EXPECT_EQ(sfx->oneShotsLoaded().size(), 20u);
  EXPECT_FALSE(Preloader().HasData("Shot1")) << "Shot1 was the least recently used";
  EXPECT_TRUE(Preloader().HasData("Shot0"));
  // Shot20 is new and has to load before it sounds. The 22 entries are 20 first plays, the repeat
  // of Shot0 and this one.
  ASSERT_TRUE(StepUntil([&] { return sfx->oneShotSource()->history().size() == 22u; }));
  EXPECT_EQ(sfx->oneShotSource()->spatialBlend(), 1) << "3D at a position";
  EXPECT_EQ(sfx->oneShotSource()->transform()->position().x, 5);
  EXPECT_TRUE(sfx->spawnedSources().empty()) << "one-shots use the shared source";
}

TEST_F(SoundEffectSystemTest, TwoDimensionalPlaysOfOtherKindsAreSilent_ResetReturnsEverything) {
  auto simple = GroupEvent<VYKSimpleSoundEvent>("Simple", {shortClip});
  auto loop = GroupEvent<VYKLoopingSoundEvent>("Loop", {longClip});
  // Neither call gives a position. These kinds have no 2D form, so they take no source and leave
  // no clip data behind.
  VYKAudio::PlayEvent(simple);
  VYKAudio::PlayEvent(loop);
  Step(5);
  EXPECT_TRUE(sfx->spawnedSources().empty());
  EXPECT_FALSE(Preloader().HasData("Simple"));
  EXPECT_FALSE(Preloader().HasData("Loop"));

  auto* target = engine::GameObject::Create("Target");
  target->transform()->SetPosition({10, 0, 0});
  // The source hangs on the target at a local offset, so its height is 0 + 1.
  VYKAudioSource* attached = VYKAudio::PlayEvent(loop, target->transform(), engine::Vector3{0, 1, 0});
  ASSERT_NE(attached, nullptr);
  EXPECT_TRUE(attached->IsFollowingTarget());
  EXPECT_EQ(attached->transform()->position().y, 1);
  auto shot = GroupEvent<VYKOneShotEvent>("Shot", {shortClip});
  VYKAudio::PlayEvent(shot);
  // The reset is meant to find both a sounding loop and a loaded one-shot, so both are waited for.
  ASSERT_TRUE(StepUntil([&] { return attached->engineSource()->isPlaying() && Preloader().IsPreloaded("Shot"); }));

  sfx->Reset();
  EXPECT_TRUE(sfx->oneShotsLoaded().empty());
  EXPECT_TRUE(sfx->spawnedSources().empty());
  EXPECT_FALSE(attached->engineSource()->isPlaying());
  // The reset empties the lists and silences the loop at once. The return to the pool and the
  // unloading are checked only after these frames.
  Step(2);
  EXPECT_EQ(sfx->PooledSources(), 100);
  EXPECT_FALSE(attached->IsFollowingTarget()) << "back under the player";
  EXPECT_FALSE(Preloader().HasData("Shot"));
  EXPECT_FALSE(Preloader().HasData("Loop"));
}

TEST_F(SoundEffectSystemTest, DisablingTheTargetStopsWithTheNotice_RecycledAfterTheFrame) {
  auto loop = GroupEvent<VYKLoopingSoundEvent>("Loop", {longClip});
  auto* target = engine::GameObject::Create("Target");
  VYKAudioSource* attached = VYKAudio::PlayEvent(loop, target->transform(), engine::Vector3{});
  ASSERT_TRUE(StepUntil([&] { return attached->engineSource()->isPlaying(); }));
  // SetActive itself stops the attached sound, so the spawned list is empty before a frame is
  // stepped.
  target->SetActive(false);
  EXPECT_TRUE(sfx->spawnedSources().empty());
  // The source is in neither place for the moment: off the spawned list, but not yet one of the
  // 100 in the pool.
  EXPECT_EQ(sfx->PooledSources(), 99) << "queued until the frame's late update";
  Step();
  EXPECT_EQ(sfx->PooledSources(), 100);
  // A pooled source waits with its object inactive.
  EXPECT_FALSE(attached->gameObject()->activeSelf());
}

}  // namespace
}  // namespace vyk::quillon::testing
