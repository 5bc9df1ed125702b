// The audio service: the database job (and its failure), plays by name, preload counts, the
// listener's hosts and the game reset, on real frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "log/Debug.h"
#include "tests/assets/audio/AudioFixture.h"

namespace vyk::quillon::testing {
namespace {

class VYKAudioTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    // SetSink returns the sink it replaces. Just the texts at Error level are kept, so warnings
    // and information do not disturb the tests that count errors.
    previousSink = Debug::SetSink([this](LogLevel pLevel, std::string_view, std::string_view pText) {
      if (pLevel == LogLevel::Error) errors.emplace_back(pText);
    });
    WriteClip("click", 0.2f);
    WriteClip("boom", 1);
  }
  // The sink captures this fixture, so it has to be removed before the fixture goes away.
  void TearDown() override {
    Debug::SetSink(previousSink);
    AudioFixture::TearDown();
  }
  // Opening the file for writing replaces its content, so a test can swap a broken database for a
  // good one at the same path. The stream is a temporary and closes at the end of the statement,
  // so the text is on disk when this returns.
  void WriteDatabase(const std::string& pText) {
    std::filesystem::create_directories(folder / "resources" / "Audio");
    std::ofstream(folder / "resources" / "Audio" / "Database.asset") << pText;
  }
  // One event asks to be loaded at start-up and the other does not, which lets a test tell the
  // preload from a load on demand.
  static std::string GoodDatabase() {
    return R"({"entries": [
      {"kind": "VYKOneShotEvent", "name": "UI_Click", "loadAtStartup": true,
       "clips": {"entries": [{"clip": {"path": "Assets/Resources/Audio/click.wav"}}]}},
      {"kind": "VYKSimpleSoundEvent", "name": "Boom",
       "clips": {"entries": [{"clip": {"path": "Assets/Resources/Audio/boom.wav"}}]}}]})";
  }
  VYKAudio* Audio() { return VYKAudio::instance(); }
  // Needs MakeAudio first and the database path set. It steps a fixed 30 frames and does not check
  // that the job ended, so callers check the state they depend on.
  void RunJob() {
    Audio()->StartCoroutine(Audio()->PreloadDatabase());
    Step(30);
  }

  Debug::Sink previousSink;
  std::vector<std::string> errors;
};

TEST_F(VYKAudioTest, PlaysByNameBeforeTheJobAreSilent_TheJobLoadsAndPreloadsStartupEvents) {
  WriteDatabase(GoodDatabase());
  MakeAudio();
  Audio()->_database = IndirectAudioDatabase("Assets/Resources/Audio/Database.asset");
  EXPECT_EQ(VYKAudio::PlayEvent("Boom", engine::Vector3{}), nullptr);
  VYKAudio::PlayEvent("UI_Click");
  EXPECT_FALSE(VYKAudio::PreloadAudioEvent("Boom"));
  EXPECT_TRUE(errors.empty()) << "nothing is logged before the database";

  RunJob();
  ASSERT_TRUE(Audio()->IsInitialized());
  EXPECT_TRUE(Audio()->ClipPreloader().IsPreloaded("UI_Click")) << "loadAtStartup";
  // An event that does not ask for start-up loading has no preload entry, but can still be played,
  // as the next line shows.
  EXPECT_FALSE(Audio()->ClipPreloader().HasData("Boom"));
  EXPECT_NE(VYKAudio::PlayEvent("Boom", engine::Vector3{}), nullptr);
  EXPECT_EQ(VYKAudio::PlayEvent("Nope", engine::Vector3{}), nullptr);
  // Exactly one error, from "Nope": the plays before the job added none, not even for a name that
  // could not be resolved yet.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "VYKAudio could not find an id of Nope in the database");
  VYKAudio::PlayEvent("UI_Click");
  // One click, not two: the play before the job was dropped, not queued until the database
  // arrived.
  EXPECT_EQ(sfx->oneShotSource()->history(), (std::vector<std::string>{"click"}));
}

TEST_F(VYKAudioTest, PreloadTwiceUnloadOnceKeepsTheClips_TheSecondFreesThem) {
  WriteDatabase(GoodDatabase());
  MakeAudio();
  Audio()->_database = IndirectAudioDatabase("Assets/Resources/Audio/Database.asset");
  RunJob();
  EXPECT_TRUE(VYKAudio::PreloadAudioEvent("Boom"));
  EXPECT_TRUE(VYKAudio::PreloadAudioEvent("Boom"));
  // A preload returns before its clips are there, so frames are stepped until the event counts as
  // preloaded.
  ASSERT_TRUE(StepUntil([&] { return Audio()->ClipPreloader().IsPreloaded("Boom"); }));
  VYKAudio::UnloadAudioEvent("Boom");
  Step(2);
  // Two preloads share one hold on the clip's resource, so the count is 1. The event does its own
  // counting, and the resource is let go with the second unload.
  EXPECT_EQ(CountOf("Audio/boom"), 1);
  VYKAudio::UnloadAudioEvent("Boom");
  VYKAudio::UnloadAudioEvent("Nope");
  Step(2);
  EXPECT_EQ(CountOf("Audio/boom"), -1);
}

TEST_F(VYKAudioTest, AFailedDatabaseEndsTheJobUninitialised_TheNextRunRetries) {
  WriteDatabase(R"({"entries": [{"kind": "VYKLaserEvent", "name": "A"}]})");
  MakeAudio();
  Audio()->_database = IndirectAudioDatabase("Assets/Resources/Audio/Database.asset");
  auto job = Audio()->PreloadDatabase();
  int steps = 0;
  // Stepped by hand so that the end of the job itself can be seen. The limit of 30 makes a job
  // that hangs fail the test instead of blocking it.
  while (!job.IsDone() && steps < 30) {
    job.Step();
    Step();
    ++steps;
  }
  EXPECT_TRUE(job.IsDone()) << "sound never blocks the start-up";
  EXPECT_FALSE(Audio()->IsInitialized());
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("unknown kind \"VYKLaserEvent\""), std::string::npos) << errors.back();
  EXPECT_EQ(VYKAudio::PlayEvent("A", engine::Vector3{}), nullptr);
  Step(2);
  // -1 stands for a resource that is not held. The retry below depends on it, as the corrected
  // file at the same path has to be read anew.
  EXPECT_EQ(CountOf("Audio/Database"), -1) << "the unreadable asset is not held";

  WriteDatabase(GoodDatabase());
  RunJob();
  EXPECT_TRUE(Audio()->IsInitialized());
}

TEST_F(VYKAudioTest, GameResetUnloadsTheDatabase_TheJobLoadsItAgain) {
  WriteDatabase(GoodDatabase());
  MakeAudio();
  Audio()->_database = IndirectAudioDatabase("Assets/Resources/Audio/Database.asset");
  RunJob();
  ASSERT_TRUE(Audio()->ClipPreloader().IsPreloaded("UI_Click"));
  // The reset takes effect in the call: database and preloaded clips are gone before another frame
  // runs, and plays are silent again until the next job.
  Audio()->OnGameReset();
  EXPECT_FALSE(Audio()->IsInitialized());
  EXPECT_FALSE(Audio()->ClipPreloader().HasData("UI_Click"));
  EXPECT_EQ(VYKAudio::PlayEvent("Boom", engine::Vector3{}), nullptr);
  RunJob();
  EXPECT_TRUE(Audio()->IsInitialized());
  EXPECT_TRUE(Audio()->ClipPreloader().IsPreloaded("UI_Click"));
}

TEST_F(VYKAudioTest, TheListenerFollowsTheLastHost_ASecondServiceStaysInert) {
  MakeAudio();
  ASSERT_NE(VYKAudio::audioListener(), nullptr);
  engine::Transform* home = audioObject->transform();
  auto* a = engine::GameObject::Create("A")->transform();
  auto* b = engine::GameObject::Create("B")->transform();
  // The listener is moved during a frame, not by the calls that add or remove a host, so each
  // check follows a Step.
  auto listenerParent = [] { return VYKAudio::audioListener()->transform()->parent(); };
  Step();
  EXPECT_EQ(listenerParent(), home);
  EXPECT_EQ(VYKAudio::audioListener()->gameObject()->name(), "Audio Listener");
  VYKAudio::AddAudioHost(a);
  VYKAudio::AddAudioHost(b);
  Step();
  EXPECT_EQ(listenerParent(), b);
  VYKAudio::AddAudioHost(a);
  Step();
  EXPECT_EQ(listenerParent(), a) << "added again: on top";
  VYKAudio::RemoveAudioHost(a);
  Step();
  EXPECT_EQ(listenerParent(), b);
  VYKAudio::RemoveAudioHost(b);
  Step();
  // "A" was added twice and removed once. Coming home after "B" goes shows that adding it again
  // moved it and left no second entry behind.
  EXPECT_EQ(listenerParent(), home);
  EXPECT_EQ(VYKAudio::audioListener()->transform()->localPosition().x, 0);

  VYKAudio* first = VYKAudio::instance();
  // The first service keeps the instance. Later ones exist as components but do not start their
  // systems.
  auto* second = engine::GameObject::Create("Later")->AddComponent<VYKAudio>();
  Step(3);
  EXPECT_EQ(VYKAudio::instance(), first);
  EXPECT_FALSE(second->SystemsReady());
}

}  // namespace
}  // namespace vyk::quillon::testing
