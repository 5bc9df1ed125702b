// The clip preloader: one record per id, each waiting callback answered once, clips released
// last first when the last request goes.
#include <gtest/gtest.h>

#include <vector>

#include "assets/audio/IndirectAudioClipPreloader.h"
#include "tests/assets/audio/AudioFixture.h"

namespace vyk::quillon::testing {
namespace {

// Drives the preloader with small clip files written by each test and watches three things: the
// callbacks, the record kept per id and the reference count of every clip. LoadClips adds a
// request to the id's record and RemoveReference takes one away, so a test must remove as many as
// it made. Clips arrive over stepped frames, one index after another, unless they are already
// held, and the record's state decides whether a callback waits or is answered inside the call.
class IndirectAudioClipPreloaderTest : public AudioFixture {
 protected:
  // Also notes each clip's resource key, "Audio/clip0" and so on, for CountOf. The keys are
  // appended, so keys[i] matches clips[i] only when a test calls this once.
  std::vector<IndirectAudioClip> Clips(int pCount) {
    std::vector<IndirectAudioClip> clips;
    for (int i = 0; i < pCount; ++i) {
      const std::string path = WriteClip("clip" + std::to_string(i), 0.1f);
      clips.emplace_back(path);
      keys.push_back("Audio/clip" + std::to_string(i));
    }
    return clips;
  }
  std::vector<std::string> keys;
  IndirectAudioClipPreloader preloader;
};

TEST_F(IndirectAudioClipPreloaderTest, SharedIdLoadsOnce_EveryCallbackOnce_LoadedRecordAnswersAtOnce) {
  auto clips = Clips(2);
  int first = 0, second = 0, third = 0;
  // A success adds 1 and a failure 100, so one comparison with 1 proves both the result and the
  // number of calls: two successes would give 2, a failure and a success 101.
  preloader.LoadClips("Ev", [&](bool ok) { first += ok ? 1 : 100; }, clips);
  preloader.LoadClips("Ev", [&](bool ok) { second += ok ? 1 : 100; }, clips);
  ASSERT_TRUE(StepUntil([&] { return preloader.IsPreloaded("Ev"); }));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(CountOf(keys[0]), 1) << "one load per id, whatever the number of requests";
  EXPECT_EQ(CountOf(keys[1]), 1);
  preloader.LoadClips("Ev", [&](bool ok) { third += ok ? 1 : 100; }, clips);
  EXPECT_EQ(third, 1) << "a loaded record answers inside the call";
  // A request answered at once counts like one that waited, which is why three removals are needed
  // for this id further down.
  EXPECT_EQ(preloader.Record("Ev")->Requests(), 3);

  // A record over clips that others already hold finishes inside LoadClips.
  int other = 0;
  preloader.LoadClips("Other", [&](bool ok) { other += ok ? 1 : 100; }, clips);
  EXPECT_EQ(other, 1);
  int empty = 0;
  // With no clips there is nothing to wait for, so the answer is an immediate success and not a
  // failure.
  preloader.LoadClips("Empty", [&](bool ok) { empty += ok ? 1 : 100; }, {});
  EXPECT_EQ(empty, 1);

  for (int i = 0; i < 3; ++i) preloader.RemoveReference("Ev");
  // "Other" holds the same clips under its own id, so their count can't reach the released value
  // of -1 until this record has gone as well.
  preloader.RemoveReference("Other");
  Step(2);
  EXPECT_FALSE(preloader.HasData("Ev"));
  EXPECT_EQ(CountOf(keys[0]), -1) << "the last request released the clips";
}

TEST_F(IndirectAudioClipPreloaderTest, LastReferenceWhileTheThirdOfFiveLoads_CancelsItAndReleasesTheFirstTwo) {
  auto clips = Clips(5);
  // Bundle art with no asset manager stays in flight, so each clip load waits its stagger.
  IndirectAudioClip pending("Assets/Art/pending.wav", "audio");
  auto pendingLoad = pending.LoadAsync({});
  int answers = 0;
  preloader.LoadClips("Ev", [&](bool) { ++answers; }, clips);
  auto record = preloader.Record("Ev");
  // The index counts from 0, so 2 while loading means that the first two clips have arrived and
  // the third is under way. This is the one moment at which the removal has both clips to release
  // and a load to cancel.
  ASSERT_TRUE(StepUntil([&] { return record->LoadIndex() == 2 && record->IsLoading(); }));
  EXPECT_EQ(CountOf(keys[0]), 1);
  EXPECT_EQ(CountOf(keys[1]), 1);
  preloader.RemoveReference("Ev");
  EXPECT_FALSE(preloader.HasData("Ev"));
  // Thirty frames leave ample room for a cancelled load to turn up after all, and for the fourth
  // and fifth clips to be started by mistake.
  Step(30);
  EXPECT_EQ(CountOf(keys[0]), -1);
  EXPECT_EQ(CountOf(keys[1]), -1);
  EXPECT_EQ(CountOf(keys[2]), -1) << "the cancelled load never arrived";
  EXPECT_EQ(IndirectAssetBase::LoadRequestCount(), 1) << "only the unrelated load is left";
  // The request count is shared by all indirect assets and not kept per fixture, so the unrelated
  // load is cancelled here to leave none behind.
  pending.CancelAsynLoadRequest(pendingLoad);
  EXPECT_EQ(answers, 0) << "nobody asks any more";
}

TEST_F(IndirectAudioClipPreloaderTest, MissingClipAnswersEveryWaiterFalse_AndLaterRequestersAtOnce) {
  auto clips = Clips(1);
  clips.emplace_back("Assets/Resources/Audio/missing.wav");
  std::vector<bool> answers;
  preloader.LoadClips("Ev", [&](bool ok) { answers.push_back(ok); }, clips);
  preloader.LoadClips("Ev", [&](bool ok) { answers.push_back(ok); }, clips);
  ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  preloader.LoadClips("Ev", [&](bool ok) { answers.push_back(ok); }, clips);
  ASSERT_EQ(answers.size(), 3u) << "a failed record answers a new requester at once";
  EXPECT_FALSE(answers[2]);
  EXPECT_EQ(CountOf(keys[0]), 1) << "the clip that arrived keeps its reference until the record goes";
  // A failed record still counts its requests, including the one answered at once, so the clip
  // that did arrive is released by the third removal.
  for (int i = 0; i < 3; ++i) preloader.RemoveReference("Ev");
  Step(2);
  EXPECT_EQ(CountOf(keys[0]), -1);
}

TEST_F(IndirectAudioClipPreloaderTest, WithoutAutoUnloadRecordsStayUntilUnloadClips) {
  auto clips = Clips(1);
  preloader.AutoUnload = false;
  preloader.LoadClips("Held", [](bool) {}, clips);
  preloader.LoadClips("Free", [](bool) {}, clips);
  ASSERT_TRUE(StepUntil([&] { return preloader.IsPreloaded("Held") && preloader.IsPreloaded("Free"); }));
  // This leaves "Free" with no request, yet its record stays because automatic unloading is off.
  // UnloadClips then tells the two records apart by their requests: none for "Free", one for
  // "Held".
  preloader.RemoveReference("Free");
  EXPECT_TRUE(preloader.HasData("Free"));
  preloader.UnloadClips();
  EXPECT_FALSE(preloader.HasData("Free"));
  EXPECT_TRUE(preloader.HasData("Held")) << "still requested";
}

}  // namespace
}  // namespace vyk::quillon::testing
