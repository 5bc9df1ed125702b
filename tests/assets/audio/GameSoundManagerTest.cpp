// The older sound service: its start-up job over the built-in "SoundDefinition" and the asset
// manager's bundle "audio" (clips loaded and given back through the asset manager's accounting),
// its base music, its music cross-fades and its reset, on real engine frames.
#include "assets/audio/GameSoundManager.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/TaskRunner.h"
#include "assets/bundles/AshveldAssetManager.h"
#include "log/Debug.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/assets/audio/AudioFixture.h"
#include "tests/support/BundleFixtures.h"

namespace vyk::quillon::testing {
namespace {

using library::audio::SoundManager;

// Runs the sound service against a real asset manager, with a mixer, a definition and a bundle
// written to the test's folder. The start-up job reads the definition, sets up the sound manager
// and asks for the base music; the clip then arrives from pool threads and fades in on stepped
// frames. The asset manager's reference count is the measure of ownership throughout: 1 while a
// source holds a clip, 0 once it is given back. Waiting for a clip and letting music time pass are
// separate steps, so the fade checks don't depend on how long a load takes.
constexpr const char* kDefinition = R"({"Mixer": "Audio/Mixer", "MusicMixerGroup": "Music", "SoundFXMixerGroup": "SFX",
  "SoundChannels": [{"ChannelName": "Music", "ChannelLimit": 2, "IsMusic": true},
                    {"ChannelName": "SFX", "ChannelLimit": 2, "IsMusic": false}],
  "Sounds": [{"SoundName": "Music_Base", "ChannelName": "Music", "AssetName": "music_base"},
             {"SoundName": "Music_Map", "ChannelName": "Music", "AssetName": "music_map"}]})";

class GameSoundManagerTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    previousData = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(folder.string());
    engine::PlayerPrefs::DeleteAll();
    // The sink captures the fixture, so TearDown has to put the previous one back before the
    // fixture is destroyed.
    previousSink = Debug::SetSink([this](LogLevel pLevel, std::string_view, std::string_view pText) {
      if (pLevel == LogLevel::Error) errors.emplace_back(pText);
    });
    WriteMixer();
    // The text file gives the bundle an asset that exists but is no clip, a different case from a
    // name that isn't there at all.
    vyk::testing::WriteBundle(folder / "bundles", "audio",
                {{"music_base.wav", WaveOf(60)}, {"music_map.wav", WaveOf(60)}, {"notes.txt", "not a clip"}});
    AshveldAssetManager::Options options;
    options.bundleFolder = (folder / "bundles").string();
    runner = std::make_shared<library::TaskRunner>(library::MainLoopUtility::Instance());
    assets = std::make_shared<AshveldAssetManager>(options, nullptr, runner);
    RunRoutine(assets->InitializeBundles());
    // A fatal assertion inside RunRoutine leaves only that helper, so this second check is what
    // ends SetUp when the bundles aren't ready.
    ASSERT_TRUE(assets->IsInitialized());
    sounds = std::make_shared<SoundManager>();
    manager = std::make_shared<GameSoundManager>(assets, sounds);
  }
  // Users go before what they use: the manager and the sound manager are dropped first, two frames
  // run while the asset manager and its runner still exist, and only then are those released.
  void TearDown() override {
    manager.reset();
    sounds.reset();
    Step(2);
    assets.reset();
    runner.reset();
    Debug::SetSink(previousSink);
    engine::PlayerPrefs::DeleteAll();
    engine::Application::SetPersistentDataPath(previousData);
    AudioFixture::TearDown();
  }
  void WriteDefinition(const std::string& pText) { vyk::testing::WriteBytes(folder / "resources" / "SoundDefinition.asset", pText); }
  // Steps engine frames until the routine ends.
  void RunRoutine(engine::Routine pRoutine) {
    // The routine is advanced before each frame, and no frame follows the step that ends it. The
    // limit of 50 turns a routine that never ends into a failed check instead of a hang.
    for (int frame = 0; frame < 50 && pRoutine.Step(); ++frame) Step();
    ASSERT_TRUE(pRoutine.IsDone());
  }
  // Answers null while the channel or the item is missing, so a wait can poll it from the first
  // frame on. Index 0 is where the tests find the base music, index 1 the music it fades over to.
  engine::AudioSource* MusicSource(size_t pIndex) const {
    const SoundManager::Channel* channel = sounds->FindChannel("Music");
    if (!channel || pIndex >= channel->Items().size()) return nullptr;
    library::audio::SoundItem* item = channel->Items()[pIndex].Get();
    return item ? item->Audio() : nullptr;
  }
  // Adding 0.5 before the cast rounds to the nearest frame: 1.9 s gives 190 frames of 0.01 s, and
  // a product just under a whole number doesn't lose a frame.
  void Run(float pSeconds) { Step(static_cast<int>(pSeconds * 100 + 0.5f), 0.01f); }
  // The asset manager reads on pool threads: empty frames (no time passes) until pDone holds.
  template <class F>
  bool Deliver(F pDone) {
    // Frames of zero length deliver results without using up any of a fade's delay, so the times
    // checked afterwards count from the clip's arrival. The yield gives the pool threads a turn,
    // and the limit ends a wait for something that never comes.
    for (long i = 0; i < 10'000'000 && !pDone(); ++i) {
      Step(1, 0);
      std::this_thread::yield();
    }
    return pDone();
  }

  std::string previousData;
  Debug::Sink previousSink;
  std::vector<std::string> errors;
  // Members are destroyed in reverse order of declaration, so the order runner, assets, sounds,
  // manager matches the one TearDown follows. Keep it when adding a member that uses another.
  std::shared_ptr<library::TaskRunner> runner;
  std::shared_ptr<AshveldAssetManager> assets;
  std::shared_ptr<SoundManager> sounds;
  std::shared_ptr<GameSoundManager> manager;
};

// Only the declarations are read here; neither method runs. The methods are taken by position, the
// start-up job first and the reset second, and each optional part is asserted before it is
// dereferenced.
TEST_F(GameSoundManagerTest, TheJobFollowsTheAssetManagerAndBlocksTheLoadingScreen_ResetOnEveryReset) {
  const StartupDeclarations declarations = manager->GetStartupDeclarations();
  EXPECT_EQ(declarations.TypeFullName, "VYK.Quillon.GameSoundManager");
  ASSERT_EQ(declarations.Methods.size(), 2u);
  const auto& job = declarations.Methods[0];
  EXPECT_EQ(job.MethodName, "InitializeManager");
  ASSERT_TRUE(job.Initializing.has_value());
  EXPECT_EQ(job.Initializing->Flags(), InitializingFlag::BlockingManager);
  EXPECT_EQ(job.Initializing->LoadingLevel(), 1);
  EXPECT_EQ(job.Initializing->Dependencies(), (std::vector<std::string>{"ASHVELD_ASSET_MANAGER"}));
  const auto& reset = declarations.Methods[1];
  EXPECT_EQ(reset.MethodName, "ResetManager");
  ASSERT_TRUE(reset.Resetting.has_value());
  EXPECT_EQ(reset.Resetting->Flags(), ResettingFlags::AnyReset);
  EXPECT_EQ(reset.Resetting->Priority(), 0);
}

TEST_F(GameSoundManagerTest, TheJobStartsTheBaseMusic_FadingInOver2sAfter1s_ResetStopsAndGivesEverythingBack) {
  WriteDefinition(kDefinition);
  RunRoutine(manager->InitializeManager());
  EXPECT_TRUE(manager->IsInitialized());
  EXPECT_FALSE(sounds->InitCheckFail());
  ASSERT_TRUE(Deliver([&] { return MusicSource(0) && MusicSource(0)->clip(); }));
  EXPECT_EQ(MusicSource(0)->clip()->name(), "music_base");
  EXPECT_EQ(assets->AssetReferenceCount("music_base"), 1);
  EXPECT_EQ(MusicSource(0)->volume(), 0);
  // The fade starts after 1 s and lasts 2 s, so at 1.9 s it is 0.9 / 2 = 0.45 of the way, inside
  // 0.5 ± 0.1. The next 1.3 s reach 3.2 s, past the end at 3 s, where the volume must be exactly
  // 1.
  Run(1.9f);
  EXPECT_NEAR(MusicSource(0)->volume(), 0.5f, 0.1f);
  Run(1.3f);
  EXPECT_EQ(MusicSource(0)->volume(), 1);

  // No frame is stepped between the reset and the checks, so the stop, the dropped definition and
  // the returned clip must all be done when the call returns.
  manager->ResetManager();
  EXPECT_FALSE(manager->IsInitialized());
  EXPECT_TRUE(sounds->InitCheckFail());
  EXPECT_EQ(sounds->GetSoundDefinition(), nullptr);
  EXPECT_EQ(assets->AssetReferenceCount("music_base"), 0) << "the stop gave the clip back";
  EXPECT_TRUE(errors.empty());

  // The next start-up pass starts it all again.
  RunRoutine(manager->InitializeManager());
  EXPECT_FALSE(sounds->InitCheckFail());
}

TEST_F(GameSoundManagerTest, PlayMusicWithNoCrossFadeFadesOver1sAfter1s) {
  WriteDefinition(kDefinition);
  RunRoutine(manager->InitializeManager());
  ASSERT_TRUE(Deliver([&] { return MusicSource(0) && MusicSource(0)->clip(); }));
  // The base music's own fade ends at 3 s. Waiting past it makes the volume a steady 1, so any
  // later drop comes from the change of music.
  Run(3.2f);
  ASSERT_EQ(MusicSource(0)->volume(), 1);

  manager->PlayMusic("Music_Map", 0, false);
  // The second source is dereferenced without a null check, so the channel must already have its
  // second item when PlayMusic returns; only the clip may come later.
  ASSERT_TRUE(Deliver([&] { return MusicSource(1)->clip() != nullptr; }));
  EXPECT_EQ(MusicSource(1)->clip()->name(), "music_map");
  // At 0.8 s the 1 s delay still holds both volumes. At 1.5 s the fade is halfway, with both near
  // 0.5. At 2.3 s it has passed its end at 2 s, so the old source has lost its clip and the count
  // has moved to the new one.
  Run(0.8f);
  EXPECT_EQ(MusicSource(0)->volume(), 1);
  EXPECT_EQ(MusicSource(1)->volume(), 0);
  Run(0.7f);
  EXPECT_NEAR(MusicSource(0)->volume(), 0.5f, 0.1f);
  EXPECT_NEAR(MusicSource(1)->volume(), 0.5f, 0.1f);
  Run(0.8f);
  EXPECT_EQ(MusicSource(0)->clip(), nullptr);
  EXPECT_EQ(assets->AssetReferenceCount("music_base"), 0);
  EXPECT_EQ(assets->AssetReferenceCount("music_map"), 1);
  EXPECT_EQ(MusicSource(1)->volume(), 1);
}

TEST_F(GameSoundManagerTest, AMissingOrUnreadableDefinitionStartsNothing_TheJobStillEnds) {
  RunRoutine(manager->InitializeManager());
  // The two flags differ on purpose: the manager counts as initialised once its job has ended,
  // while the sound manager still fails its check for lack of a definition. The job blocks the
  // loading screen, so it has to end in this case too.
  EXPECT_TRUE(manager->IsInitialized());
  EXPECT_TRUE(sounds->InitCheckFail());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"SoundDefinition\" is missing"), std::string::npos);
  manager->ResetManager();

  // This text is valid JSON with the wrong shape, an object where a list is expected, so it
  // reaches a later check than a missing file does. The reset before it lets the job run again,
  // and the error list keeps the first message, hence a count of 2.
  WriteDefinition(R"({"SoundChannels": {}})");
  RunRoutine(manager->InitializeManager());
  EXPECT_TRUE(manager->IsInitialized());
  EXPECT_TRUE(sounds->InitCheckFail());
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find("\"SoundChannels\" is not a list"), std::string::npos);
  Step(5);
  EXPECT_EQ(assets->AssetReferenceCount("music_base"), 0) << "no music";
}

TEST_F(GameSoundManagerTest, TheClipSourceCountsEveryClipOnce_OtherKindsAndUnknownNamesAnswerNone) {
  GameSoundManager::GameSoundLoader loader(assets);
  EXPECT_TRUE(loader.HasClip("music_base"));
  EXPECT_FALSE(loader.HasClip("music_none"));

  std::map<std::string, std::shared_ptr<engine::AudioClip>> answers;
  int calls = 0;
  auto keep = [&](const char* pName) {
    // The name is captured by value because the parameter is gone once keep returns, while the
    // callback runs on a later frame. The counter and the map are locals of the test and outlive
    // the calls, so references to them are enough.
    return [&, pName](std::shared_ptr<engine::AudioClip> pClip) {
      ++calls;
      answers[pName] = std::move(pClip);
    };
  };
  loader.GetClip("music_base", keep("music_base"));
  loader.GetClip("notes", keep("notes"));
  loader.GetClip("music_none", keep("music_none"));
  // This second request for the same clip passes no callback. The count below is still expected to
  // be 1, so it must leave no reference of its own behind.
  loader.GetClip("music_base", nullptr);
  ASSERT_TRUE(Deliver([&] { return calls == 3; }));
  // The wait stops at the third call; two more frames give a surplus fourth one the chance to
  // show.
  Step(2);
  EXPECT_EQ(calls, 3) << "each callback once; none without a callback";
  ASSERT_EQ(answers.size(), 3u);
  ASSERT_NE(answers["music_base"], nullptr);
  EXPECT_EQ(answers["music_base"]->name(), "music_base");
  EXPECT_EQ(answers["notes"], nullptr) << "a text is no clip";
  EXPECT_EQ(answers["music_none"], nullptr);
  EXPECT_EQ(assets->AssetReferenceCount("music_base"), 1);
  EXPECT_EQ(assets->AssetReferenceCount("notes"), 0) << "the load of another kind was given back";

  auto* object = engine::GameObject::Create("Source");
  auto* source = object->AddComponent<engine::AudioSource>();
  // The clip to release is found through the source, so a source that holds none and a null source
  // both have to leave the count at 1.
  loader.ReturnClip(source);
  loader.ReturnClip(nullptr);
  EXPECT_EQ(assets->AssetReferenceCount("music_base"), 1) << "a source without a clip releases nothing";
  source->SetClip(answers["music_base"]);
  // Giving back does two things in one call: it takes the clip off the source and lowers the count
  // from 1 to 0.
  loader.ReturnClip(source);
  EXPECT_EQ(source->clip(), nullptr);
  EXPECT_EQ(assets->AssetReferenceCount("music_base"), 0);
}

}  // namespace
}  // namespace vyk::quillon::testing
