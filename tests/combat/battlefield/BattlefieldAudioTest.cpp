// The replay's sounds: instances pooled per template name and grown 4 at a time, clips loaded
// through the asset manager and released load for load, the effect mix's pitch following the
// engine's time scale, and the director's set-up reaching the audio controller.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/TaskRunner.h"
#include "assets/loaders/BattleAssetManager.h"
#include "combat/battlefield/BattlefieldAudioController.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/replay/BattleReplayController.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "tests/assets/audio/AudioFixture.h"
#include "tests/combat/BattleReportFixture.h"

namespace vyk::quillon::testing {
namespace {

// Clip loads answered by hand; unloads recorded by name.
class ClipLoads final : public IAshveldAssetManager {
 public:
  // The runner is needed to create the tasks that LoadEngineAsset hands out. The other load
  // methods return null, as these tests only ask for clips.
  explicit ClipLoads(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  StartupDeclarations GetStartupDeclarations() override { return {}; }
  std::shared_ptr<library::ITask<BundleAssets>> LoadBundle(const std::string&) override { return nullptr; }
  void UnloadBundle(const std::string&) override {}
  std::shared_ptr<library::ITask<std::shared_ptr<engine::TextAsset>>> LoadTextAsset(const std::string&) override {
    return nullptr;
  }
  std::shared_ptr<library::ITask<std::shared_ptr<engine::Asset>>> LoadEngineAsset(const std::string& pName) override {
    // The name and the task are pushed together, so loads[i] always belongs to pending[i].
    // AnswerAll relies on this, and so do tests that answer a single load by index.
    loads.push_back(pName);
    pending.push_back(runner->CreateDummyTask<std::shared_ptr<engine::Asset>>());
    // The task is returned unfinished and stays so until a test sets it, which lets a test decide
    // whether a clip arrives early, late or not at all.
    return pending.back();
  }
  void UnloadAsset(const std::string& pName) override { unloads.push_back(pName); }
  bool IsReadyToLoad() const override { return true; }
  // Answers every pending load with a clip of its name and one second.
  void AnswerAll() {
    for (size_t i = 0; i < pending.size(); ++i) {
      // Tasks already answered by hand are skipped, so none is set twice and AnswerAll can be
      // called again after further loads.
      if (!pending[i]->IsFinished()) pending[i]->Set(engine::AudioClip::Create(loads[i], 1.0f));
    }
  }

  std::shared_ptr<library::ITaskRunner> runner;
  std::vector<std::string> loads, unloads;
  std::vector<std::shared_ptr<library::IDummyTask<std::shared_ptr<engine::Asset>>>> pending;
};

// Builds a controller on a hand-made template, a real pool manager and the hand-answered clip
// loads. Tests call Initialize themselves, so they can first change the mixer or step the routine
// on their own.
class BattlefieldAudio : public AudioFixture {
 protected:
  void SetUp() override {
    // The base runs first because the folder used on the next line comes from it.
    AudioFixture::SetUp();
    std::filesystem::create_directories(folder / "resources" / "Audio");
    // The stream is a temporary, so the file is closed at the end of this statement and complete
    // before the controller loads it.
    std::ofstream(folder / "resources" / "Audio" / "BattleMixer.mixer")
        << R"({"groups": ["Master", "Master/SFX"], "parameters": {"SoundFXPitch": 1}})";
    runner = std::make_shared<library::TaskRunner>(library::MainLoopUtility::Instance());
    assets = std::make_shared<ClipLoads>(runner);
    pools->InitializeSystem();
    engine::GameObject* instanceTemplate = engine::GameObject::Create("DefaultInstance");
    // The template itself is inactive, while instances taken from the pool are active, which the
    // pool growth test checks.
    instanceTemplate->SetActive(false);
    instanceTemplate->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    defaultTemplate = instanceTemplate->AddComponent<AudioInstance>();
    controller = engine::GameObject::Create("Audio")->AddComponent<BattlefieldAudioController>();
    controller->DefaultAudioInstance = defaultTemplate;
    controller->Mixer = IndirectAudioMixer("Assets/Resources/Audio/BattleMixer.mixer");
    controller->SetServices(assets, pools);
  }
  void TearDown() override {
    // Members outlive TearDown, so the shared pointers are released by hand to let go of these
    // objects before the base fixture shuts down.
    pools.reset();
    assets.reset();
    runner.reset();
    AudioFixture::TearDown();
  }
  void Initialize() {
    engine::Routine routine = controller->Initialize(nullptr);
    // The set-up is a routine that waits for a load, so a frame runs between its steps to let that
    // load progress. The limit of 100 turns a routine that never ends into a failed check and not
    // a hang.
    for (int i = 0; i < 100 && routine.Step(); ++i) Step();
  }
  float Pitch() {
    // If the mixer has not loaded, the result stays -1, which matches none of the pitches expected
    // in these tests.
    float value = -1;
    auto mixer = controller->Mixer.LoadedAsset();
    if (mixer) mixer->GetFloat("SoundFXPitch", value);
    return value;
  }
  static AudioGroup Group(std::vector<std::string> pClips, AudioGroup::PlayType pType = AudioGroup::PlayType::PlayAll) {
    AudioGroup group;
    group.playType = pType;
    // The values are given by position, so a change to the field order of AudioReference changes
    // their meaning here. No template is set, so these sounds come from the DEFAULT pool.
    for (auto& clip : pClips) group.audioReferences.push_back(AudioReference{clip, "", nullptr, 1, "", 0, 0, 1});
    return group;
  }

  std::shared_ptr<library::TaskRunner> runner;
  std::shared_ptr<ClipLoads> assets;
  std::shared_ptr<BattleAssetManager> pools = std::make_shared<BattleAssetManager>();
  // The engine objects own these two components; the fixture only points at them.
  AudioInstance* defaultTemplate = nullptr;
  BattlefieldAudioController* controller = nullptr;
};

TEST_F(BattlefieldAudio, InitializationLoadsTheMixerAndPreloadsFourDefaultInstances) {
  Initialize();
  ASSERT_TRUE(controller->Mixer.LoadedAsset()) << "the set-up waits for the mixer";
  EXPECT_EQ(pools->IdleCount("DEFAULT"), 4);
}

TEST_F(BattlefieldAudio, InitializationEndsWhenTheMixerNeverLoads) {
  controller->Mixer = IndirectAudioMixer("Assets/Resources/Audio/Missing.mixer");
  // Stepped here and not through Initialize, because the test needs the number of steps. A routine
  // that hangs would reach 100 and fail the check below.
  engine::Routine routine = controller->Initialize(nullptr);
  int steps = 0;
  for (; steps < 100 && routine.Step(); ++steps) Step();
  EXPECT_LT(steps, 100) << "a load that answers nothing does not hold up the replay";
  EXPECT_EQ(pools->IdleCount("DEFAULT"), 4);
}

TEST_F(BattlefieldAudio, TheMixPitchFollowsTheTimeScaleAndIsResetOnDisposal) {
  Initialize();
  struct Case {
    double timeScale;
    float pitch;
  };
  // All four cases fit 0.5 + timeScale / 2: a scale of 0.2 gives 0.6 and a scale of 2 gives 1.5.
  // The pitch therefore moves half as far from 1 as the time scale does, and a stopped clock still
  // leaves 0.5.
  for (const Case& c : {Case{1.0, 1.0f}, Case{0.2, 0.6f}, Case{2.0, 1.5f}, Case{0.0, 0.5f}}) {
    engine->time().SetTimeScale(c.timeScale);
    // The controller picks up the new scale during a frame, so one has to pass before the pitch is
    // read.
    Step();
    EXPECT_FLOAT_EQ(Pitch(), c.pitch) << "time scale " << c.timeScale;
  }
  engine->time().SetTimeScale(1.0);
  Step();
  EXPECT_EQ(Pitch(), 1.0f) << "exactly 1 at normal speed";
  // Slowed again so that the pitch is 0.6 when Dispose runs; at 1 the reset would not be visible.
  // No frame follows Dispose, so the reset has to happen inside the call.
  engine->time().SetTimeScale(0.2);
  Step();
  controller->Dispose();
  EXPECT_EQ(Pitch(), 1.0f) << "disposal puts the mix back";
  engine->time().SetTimeScale(1.0);
}

TEST_F(BattlefieldAudio, AFifthSimultaneousSoundGrowsTheDefaultPoolByFour) {
  Initialize();
  // One more clip than the four preloaded instances. None of the loads is answered, so all five
  // instances stay taken while the pool is counted.
  AudioGroup group = Group({"a", "b", "c", "d", "e"});
  auto started = controller->PlayAudio(&group);
  ASSERT_TRUE(started);
  ASSERT_EQ(started->size(), 5u) << "returned at once, before the clips load";
  EXPECT_EQ(pools->IdleCount("DEFAULT"), 3) << "4 preloaded, 4 more for the fifth, 5 taken";
  for (AudioInstance* instance : *started) {
    EXPECT_EQ(instance->gameObject()->name(), "DEFAULT");
    EXPECT_TRUE(instance->gameObject()->activeSelf());
  }
  EXPECT_EQ(assets->loads, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST_F(BattlefieldAudio, AReferenceWithItsOwnTemplateHasAPoolOfThatName) {
  Initialize();
  engine::GameObject* ownTemplate = engine::GameObject::Create("Explosions");
  ownTemplate->SetActive(false);
  ownTemplate->AddComponent<engine::AudioSource>();
  auto* own = ownTemplate->AddComponent<AudioInstance>();
  AudioGroup group = Group({"boom"});
  // The pool takes its name from the template's object. It does not exist until this first sound,
  // which creates four instances and takes one, leaving three.
  group.audioReferences[0].audioEffectTemplate = own;
  auto started = controller->PlayAudio(&group);
  ASSERT_TRUE(started);
  ASSERT_EQ(started->size(), 1u);
  EXPECT_EQ((*started)[0]->gameObject()->name(), "Explosions");
  EXPECT_EQ(pools->IdleCount("Explosions"), 3);
  EXPECT_EQ(pools->IdleCount("DEFAULT"), 4) << "the default pool is not touched";
}

TEST_F(BattlefieldAudio, AFinishedInstanceGoesBackAndIsHandedOutAgain) {
  Initialize();
  AudioGroup group = Group({"shot"});
  auto first = controller->PlayAudio(&group);
  ASSERT_TRUE(first && first->size() == 1);
  AudioInstance* instance = (*first)[0];
  assets->AnswerAll();
  // A few frames let the finished load reach the controller, which then records the clip and
  // starts it.
  Step(3);
  ASSERT_EQ(controller->LoadedAssets().size(), 1u);
  auto* source = instance->gameObject()->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(source);
  EXPECT_TRUE(source->isPlaying()) << "the clip plays once it has loaded";
  Step(45);  // the one-second clip ends
  EXPECT_EQ(pools->IdleCount("DEFAULT"), 4) << "back in its pool";
  auto second = controller->PlayAudio(&group);
  ASSERT_TRUE(second && second->size() == 1);
  // The pool holds four idle instances again, so getting this same one shows that the last
  // returned is the first reused.
  EXPECT_EQ((*second)[0], instance) << "the returned instance is the next one handed out";
}

TEST_F(BattlefieldAudio, EveryCompletedLoadIsReleasedOnceOnDisposal) {
  Initialize();
  AudioGroup group = Group({"shot"});
  ASSERT_TRUE(controller->PlayAudio(&group));
  // The same clip is requested twice and loaded twice, so it has to be unloaded twice. The
  // unanswered load of the third group never completes and must not show up among the releases.
  ASSERT_TRUE(controller->PlayAudio(&group));
  AudioGroup pending = Group({"never"});
  ASSERT_TRUE(controller->PlayAudio(&pending));
  // The loaded clip carries a name of its own: the release goes by the name the load was asked by.
  for (size_t i = 0; i < 2; ++i) assets->pending[i]->Set(engine::AudioClip::Create("shot.wav", 1.0f));
  Step(3);
  EXPECT_EQ(controller->LoadedAssets().size(), 2u) << "one entry per completed load";
  controller->Dispose();
  EXPECT_EQ(assets->unloads, (std::vector<std::string>{"shot", "shot"}));
  controller->Dispose();
  EXPECT_EQ(assets->unloads.size(), 2u) << "a second disposal releases nothing more";
}

TEST_F(BattlefieldAudio, ALoadAnsweredAfterTheControllerIsGoneIsStillGivenBack) {
  Initialize();
  AudioGroup group = Group({"late"});
  ASSERT_TRUE(controller->PlayAudio(&group));
  // The controller is destroyed while its load is still open. When the answer comes, the
  // completion cannot rely on the controller and has to give the clip back to the asset manager
  // directly.
  engine::DestroyImmediate(controller->gameObject());
  assets->AnswerAll();
  Step(3);
  EXPECT_EQ(assets->unloads, (std::vector<std::string>{"late"}));
}

TEST_F(BattlefieldAudio, MissingOrEmptyGroupsPlayNothing) {
  Initialize();
  // Playing nothing is reported as an empty result, not as an empty list, so callers have to test
  // the result before they use it.
  EXPECT_FALSE(controller->PlayAudio(nullptr));
  AudioGroup empty;
  EXPECT_FALSE(controller->PlayAudio(&empty));
  AudioGroup randomEmpty;
  randomEmpty.playType = AudioGroup::PlayType::PlayRandom;
  EXPECT_FALSE(controller->PlayAudio(&randomEmpty));
  AudioGroup random = Group({"x", "y"}, AudioGroup::PlayType::PlayRandom);
  auto one = controller->PlayAudio(&random);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->size(), 1u) << "a play-random group plays one reference";
}

// The director's set-up runs the audio set-up: the replay scene's controller preloads its pool.
class ReplayAudioSetup : public ReplaySceneFixture {
 protected:
  void SetUp() override {
    ReplaySceneFixture::SetUp();
    pools->InitializeSystem();
    container.BindInstance<BattleAssetManager>(pools);
    // The container is set globally, so the replay code finds this pool manager without being
    // handed it. The binding is made first, so the lookup works from the first frame on.
    library::GameContainer::SetDiContainer(&container);
  }
  void TearDown() override {
    // Cleared because the container is a member of the fixture, and the global pointer would
    // otherwise outlive it.
    library::GameContainer::SetDiContainer(nullptr);
    ReplaySceneFixture::TearDown();
  }
  di::Container container;
  std::shared_ptr<BattleAssetManager> pools = std::make_shared<BattleAssetManager>();
};

TEST_F(ReplayAudioSetup, TheDirectorsSetUpPreloadsTheReplaysSoundPool) {
  auto report = std::dynamic_pointer_cast<const CombatReport>(Simulated("sample-raid"));
  ASSERT_TRUE(report);
  bool loaded = false;
  // Both callbacks are registered before the first frame, as the director is only created while
  // frames run. They capture locals by reference, so the frame loop has to stay in this scope.
  BattleReplayController::RegisterOnInstanceCreation([&] {
    BattleReplayController* director = BattleReplayController::Instance();
    BattleReplaySettings settings;
    settings.Environments = {{"Debug/Battlefield/Environments/Dunes", 1}};
    // The override goes in before Setup, which reads the settings. With a single environment
    // listed, there is nothing to choose between.
    director->SetSettingsOverride(settings);
    // The random source is seeded from the report's own seed, so the same report gives the same
    // sequence on each run.
    director->Setup(report, std::make_shared<library::VykRandom>(BattleReplayController::ReplaySeed(report->Seed())), {}, {});
  });
  BattleReplayController::RegisterOnLoadComplete([&] { loaded = true; });
  // Ends as soon as loading completes, and after 200 frames at the latest, about 6.7 seconds of
  // replay time, so a stalled load fails the next check.
  for (int i = 0; i < 200 && !loaded; ++i) harness.Frame(1.0f / 30);
  ASSERT_TRUE(loaded);
  BattleReplayController* director = BattleReplayController::Instance();
  ASSERT_TRUE(director);
  ASSERT_TRUE(director->Battlefield()->GetAudioController()) << "the replay scene has its audio controller";
  EXPECT_EQ(pools->IdleCount(BattlefieldAudioController::DEFAULT_AUDIO_SOURCE_NAME), 4);
}

}  // namespace
}  // namespace vyk::quillon::testing
