// The story pieces on a headless engine: the intro's panels and the player's cuts, stories loaded
// from their templates, full-screen videos with their keep-alive on an injected clock, the video
// handler's task, the animation event relay and the codex model.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/TaskRunner.h"
#include "base/ambience/rendering/PostRenderer.h"
#include "codec/tables/TableCodec.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/NewsGameData.h"
#include "platform/di/Container.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handheld.h"
#include "platform/engine/Input.h"
#include "platform/engine/Resources.h"
#include "platform/engine/VideoPlayer.h"
#include "records/CSVToJSONUtil.h"
#include "social/quests/story/AnimationToAnimatorEventSender.h"
#include "social/quests/story/AshveldVideoHandler.h"
#include "social/quests/story/AshveldVideoPlayer.h"
#include "social/quests/story/CodexManager.h"
#include "social/quests/story/IntroSequence.h"
#include "social/quests/story/StoryHandler.h"
#include "social/quests/story/StoryUtil.h"
#include "tests/app/NullGameData.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon {
namespace {

using std::chrono::milliseconds;

// An engine with the frame heartbeat, the main-loop utility and a task runner in the container.
class StoryFixture : public ::testing::Test {
 protected:
  // Built from the bottom up: the main loop needs the heartbeat and the runner needs the main
  // loop. The container is published last, once both bindings are in it. A derived fixture calls
  // this before its own set-up.
  void SetUp() override {
    heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    runner = std::make_shared<library::TaskRunner>(mainLoop);
    container.BindInstance<library::IMainLoopUtility>(mainLoop);
    container.BindInstance<library::ITaskRunner>(runner);
    library::GameContainer::SetDiContainer(&container);
  }
  void TearDown() override {
    // GameContainer holds a plain pointer to this fixture's member, so it is cleared before that
    // member is destroyed.
    library::GameContainer::SetDiContainer(nullptr);
    // Templates are registered statically and would otherwise still be found by the next test.
    engine::Resources::ClearTemplates();
    mainLoop->Dispose();
  }
  // Ten default frames make one second of game time; the frame counts in the tests below rest on
  // that.
  void Frame(float pSeconds = 0.1f) { engine.Step(pSeconds); }
  void Frames(int pCount, float pSeconds = 0.1f) {
    for (int i = 0; i < pCount; ++i) Frame(pSeconds);
  }

  // Declared first and so destroyed last: the container, main loop and runner go while the engine
  // still exists.
  engine::Engine engine;
  di::Container container;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<library::TaskRunner> runner;
};

// --- intro -----------------------------------------------------------------------------------------

class IntroTest : public StoryFixture {
 protected:
  void SetUp() override {
    StoryFixture::SetUp();
    // Three panels with clips of 2 s. Timings in the intro tests follow from this length plus the
    // 1 s end pause.
    intro = IntroSequence::BuildScene(engine::GameObject::Create("IntroSequence"), 3, 2.0f);
    // Only the second panel's tint is set here; its bytes become 51/255 = 0.2 and 102/255 = 0.4
    // when the material is read back.
    intro->tintColor[1] = engine::Color32{51, 102, 0, 255};
    intro->onShowNext.AddListener([this] { ++shown; });
    intro->onSkipAll.AddListener([this] { ++skipped; });
    Frame();  // its start
  }
  engine::Animation* Panel(int pIndex) const { return intro->Panels[static_cast<size_t>(pIndex)].Get(); }
  bool Shown(int pIndex) const { return Panel(pIndex)->gameObject()->activeSelf(); }
  // The material belongs to the camera with the panel's index, not to the panel object itself. The
  // index is not checked.
  std::shared_ptr<engine::Material> Material(int pIndex) const {
    return intro->curCameras[static_cast<size_t>(pIndex)]->GetComponent<PostRenderer>()->_material;
  }
  // Frames until the panel no longer plays; the seconds that took.
  float PlayOut(float pLimit = 10.0f) {
    float played = 0;
    // The limit stops the loop for a panel that never ends, so such a test fails on the returned
    // time and does not hang.
    while (intro->IsPlaying() && played < pLimit) {
      Frame();
      played += 0.1f;
    }
    return played;
  }

  IntroSequence* intro = nullptr;
  int shown = 0;
  int skipped = 0;
};

TEST_F(IntroTest, PanelsPlayOneAfterAnotherWithTheirTintBrightnessAndEndPause) {
  EXPECT_EQ(IntroSequence::Instance(), intro);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(i)) << "every panel is hidden at start";
  EXPECT_EQ(intro->RemainingPanels(), 3);
  EXPECT_FALSE(intro->IsPlaying());

  // Moved before the panel is shown; the x value is expected as brightness on the material one
  // frame later.
  intro->controlMats[0]->transform()->SetLocalPosition({0.25f, 0, 0});
  ASSERT_TRUE(intro->ShowNext());
  EXPECT_TRUE(intro->IsPlaying()) << "already when ShowNext returns";
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(Shown(0));
  EXPECT_TRUE(Panel(0)->isPlaying());
  EXPECT_EQ(intro->RemainingPanels(), 2);
  Frame();
  EXPECT_FLOAT_EQ(Material(0)->GetFloat("_Brightness"), 0.25f) << "the control object's local x, on the first camera's pass";

  // A 2 s clip, then the 1 s end pause.
  const float played = PlayOut();
  // Clip and pause make 3 s, and one 0.1 s frame has already passed before the count starts, so
  // about 2.9 s are left.
  EXPECT_GT(played, 2.8f);
  EXPECT_LT(played, 3.5f);
  EXPECT_TRUE(Shown(0)) << "a finished panel stays until the next replaces it";

  ASSERT_TRUE(intro->ShowNext());
  EXPECT_FALSE(Shown(0));
  EXPECT_TRUE(Shown(1));
  const engine::Color tint = Material(1)->GetColor("_Tint");
  EXPECT_FLOAT_EQ(tint.r, 0.2f);
  EXPECT_FLOAT_EQ(tint.g, 0.4f);
  EXPECT_FLOAT_EQ(tint.b, 0.0f);
  EXPECT_FLOAT_EQ(tint.a, 1.0f);
  // The next panel at once during the end pause of a panel cut short: the one before hides, the
  // new one starts from its first frame, and the earlier panel's end pause no longer ends it.
  Frames(5);
  engine::Input::SetKeyDown(engine::KeyCode::Escape);
  Frame();
  // The two states differ here: the animation has stopped, yet the intro still reports playing
  // until the pause is over.
  ASSERT_FALSE(Panel(1)->isPlaying());
  ASSERT_TRUE(intro->IsPlaying()) << "in its end pause";
  ASSERT_TRUE(intro->ShowNext());
  EXPECT_FALSE(Shown(1));
  EXPECT_TRUE(Shown(2));
  EXPECT_FLOAT_EQ(Panel(2)->time(), 0.0f);
  EXPECT_EQ(intro->RemainingPanels(), 0) << "the last panel plays";
  // These 1.5 s outlast the 1 s pause of the panel cut short, so a pause still running for it
  // would have ended the new panel by now.
  Frames(15);
  EXPECT_TRUE(intro->IsPlaying()) << "1.5 s into a 2 s clip";
  PlayOut();
  EXPECT_FALSE(intro->ShowNext()) << "no panel is left";
  // The refused ShowNext raised no event, so the count stays at the three panels that were shown.
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(intro->RemainingPanels(), 0);
}

TEST_F(IntroTest, AReleasedButtonATouchOrTheBackKeyCutsThePanelShort) {
  // One way of cutting a panel short: press is applied just before a frame, release after the
  // checks. The touch needs a real release because touches stay set until they are replaced.
  struct Cut {
    const char* name;
    std::function<void()> press;
    std::function<void()> release;
  };
  const std::vector<Cut> cuts = {
      {"primary button up", [] { engine::Input::SetMouseButtonUp(0); }, [] {}},
      {"touch", [] { engine::Input::SetTouches({{0, 10, 10}}); }, [] { engine::Input::SetTouches({}); }},
      {"escape", [] { engine::Input::SetKeyDown(engine::KeyCode::Escape); }, [] {}},
  };
  for (const Cut& cut : cuts) {
    // Each case uses up one of the three panels, so a fourth case would need a reset first.
    ASSERT_TRUE(intro->ShowNext()) << cut.name;
    Frame();
    EXPECT_TRUE(Panel(intro->CurrentIndex())->isPlaying()) << cut.name;
    cut.press();
    Frame();
    EXPECT_FALSE(Panel(intro->CurrentIndex())->isPlaying()) << cut.name << ": the animation is stopped";
    EXPECT_TRUE(intro->IsPlaying()) << cut.name << ": the end pause follows";
    cut.release();
    const float played = PlayOut();
    // What is left after the cut is the 1 s end pause. A clip running on would take almost 3 s
    // with its pause.
    EXPECT_LT(played, 1.5f) << cut.name << ": long before the clip's own end";
  }
  // Neither the secondary button nor a key other than Escape cuts.
  intro->ResetState();
  // The three cuts above used up the panels, so this succeeds only because of the reset before it.
  ASSERT_TRUE(intro->ShowNext());
  engine::Input::SetMouseButtonUp(1);
  engine::Input::SetKeyDown(engine::KeyCode::Space);
  // One frame was enough for each real cut above, so an animation still playing after two shows
  // that these inputs are ignored.
  Frames(2);
  EXPECT_TRUE(Panel(0)->isPlaying());
}

TEST_F(IntroTest, AFingerHeldDownEndsEachNewPanelAfterItsEndPause) {
  // The touch is never lifted between panels, so it must cut each new panel without a fresh press.
  engine::Input::SetTouches({{3, 50, 50}});
  for (int panel = 0; panel < 3; ++panel) {
    ASSERT_TRUE(intro->ShowNext());
    const float played = PlayOut();
    // The cut comes early and the 1 s pause still runs in full, which keeps the total well below
    // the 3 s of an uncut panel.
    EXPECT_LT(played, 1.5f) << panel;
  }
  // Input state is static, so the finger is lifted before another test runs.
  engine::Input::SetTouches({});
}

TEST_F(IntroTest, SkipAllEndsTheIntroAndNothingShowsAfterIt) {
  // Before any panel: no animation is touched.
  intro->SkipAll();
  EXPECT_EQ(skipped, 1);
  EXPECT_FALSE(intro->gameObject()->activeSelf());
  // No sample was taken, which shows that skipping does not touch the clip of a panel that was
  // never shown.
  EXPECT_EQ(Panel(0)->samples(), 0);
  EXPECT_EQ(intro->RemainingPanels(), 0);
  EXPECT_FALSE(intro->ShowNext());
  EXPECT_EQ(shown, 0) << "no event after a skip";

  // The skip switched the object off and used up the panels, so activation and ResetState are both
  // done before showing again.
  intro->gameObject()->SetActive(true);
  intro->ResetState();
  EXPECT_EQ(intro->RemainingPanels(), 3);
  ASSERT_TRUE(intro->ShowNext());
  // The player's press on the intro's skip control.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(std::string("IntroSequence/") + IntroSequence::SKIP_CANVAS_NAME + "/" +
                                             IntroSequence::SKIP_BUTTON_NAME));
  EXPECT_FALSE(intro->gameObject()->activeSelf());
  EXPECT_FALSE(Panel(0)->isPlaying()) << "the shown panel's animation stops";
  EXPECT_FALSE(intro->IsPlaying());
  // The index stands one past the last panel (0 to 2), which is why no panel remains.
  EXPECT_EQ(intro->CurrentIndex(), 3);
  // The count covers both ways of skipping: the direct call at the top and the button press.
  EXPECT_EQ(skipped, 2);
}

TEST_F(IntroTest, TheInstanceIsTheIntroMadeLastAndNoneOnceDestroyed) {
  auto* later = IntroSequence::BuildScene(engine::GameObject::Create("Another"), 1);
  EXPECT_EQ(IntroSequence::Instance(), later);
  engine::DestroyImmediate(later->gameObject());
  // The fixture's own intro is still alive here, but Instance does not fall back to it.
  EXPECT_EQ(IntroSequence::Instance(), nullptr);
}

// An intro added to an object that already holds animated panels finds them, inactive ones too;
// the developers' routine then plays every panel in turn, a second apart, and ends after the last.
TEST_F(IntroTest, AnIntroAddedOverItsPanelsFindsThemAndTheDebugRoutinePlaysThemAll) {
  engine::GameObject* root = engine::GameObject::Create("Authored");
  std::vector<engine::Animation*> made;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* panel = engine::GameObject::Create("Authored" + std::to_string(i));
    panel->transform()->SetParent(root->transform(), false);
    auto* animation = panel->AddComponent<engine::Animation>();
    animation->clip = std::make_shared<engine::AnimationClip>(engine::AnimationClip{"Clip" + std::to_string(i), 0.5f, false});
    animation->AddClip(animation->clip, animation->clip->name);
    made.push_back(animation);
  }
  // Switched off before the intro is added, so a search limited to active children would find one
  // panel and not two.
  made[1]->gameObject()->SetActive(false);
  // The panels are looked up while the component is added: no frame passes before the list is
  // checked.
  auto* authored = root->AddComponent<IntroSequence>();
  ASSERT_EQ(authored->Panels.size(), 2u) << "the inactive panel included";
  EXPECT_EQ(authored->Panels[0].Get(), made[0]);
  EXPECT_EQ(authored->Panels[1].Get(), made[1]);
  EXPECT_EQ(intro->Panels.size(), 3u) << "a scene built panel by panel keeps its own list";
  // Removed before the routine starts, so from here on the fixture's intro is the one that plays.
  engine::DestroyImmediate(root);

  int started = 0;
  intro->onShowNext.AddListener([&] { ++started; });
  auto debug = intro->StartCoroutine(intro->DebugPlayRoutine());
  // Half a second, still inside the wait of one second before the first panel.
  Frames(5);
  EXPECT_EQ(started, 0) << "a second before the first panel";
  // Now 1.2 s in total, just past that wait.
  Frames(7);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(Shown(0));
  // At most 20 s of game time, so a panel that never starts fails the check below and does not
  // loop forever.
  for (int step = 0; step < 200 && started < 3; ++step) Frame();
  EXPECT_EQ(started, 3) << "every panel in turn";
  EXPECT_TRUE(Shown(2));
  // Six seconds cover the last panel's clip and pause, with time over in which a wrong extra start
  // would show.
  Frames(60);
  EXPECT_EQ(started, 3) << "nothing after the last";
  EXPECT_FALSE(intro->IsPlaying());
}

TEST_F(IntroTest, MissingCamerasAndTintsLeaveTheMaterialsAlone) {
  // Keeps the tint of index 0 alone, so index 1 has a camera but no tint.
  intro->tintColor.resize(1);
  intro->curCameras[2] = engine::Ref<engine::Camera>();
  intro->ChangeMatProperties(1);  // its tint is gone
  intro->ChangeMatProperties(2);  // its camera is gone
  // Past the end and, in the next call, below zero: neither may reach into the lists.
  intro->ChangeMatProperties(7);
  intro->ChangeMatProperties(-1);
  EXPECT_FALSE(Material(1)->HasProperty("_Tint"));
  // The counter-check: with camera and tint both present the property is written, so its absence
  // above means something.
  intro->ChangeMatProperties(0);
  EXPECT_TRUE(Material(0)->HasProperty("_Tint"));
}

// --- stories ---------------------------------------------------------------------------------------

class StoryTest : public StoryFixture {
 protected:
  // A template at "Story/<pName>": the handler at its root over a disabled animator that plays
  // "Play" (pPlaySeconds) and then moves into pNext through a 0.25 s transition.
  engine::GameObject* StoryTemplate(const std::string& pName, float pPlaySeconds = 1.0f, const std::string& pNext = "Finish") {
    engine::GameObject* root = engine::GameObject::Create(pName);
    // The stored template stays inactive. Its instance is expected to be active after loading, so
    // the loader has to switch it on.
    root->SetActive(false);
    auto* animator = root->AddComponent<engine::Animator>();
    // With the defaults the transition runs from 1 s to 1.25 s; the tests place their frame counts
    // around these two moments.
    animator->AddState("Play", pPlaySeconds, pNext, 0.25f);
    animator->AddState("Finish");
    animator->AddState("Idle");
    animator->defaultState = "Play";
    // A disabled animator keeps the story at its beginning until StartStory enables it.
    animator->SetEnabled(false);
    auto* handler = root->AddComponent<StoryHandler>();
    // This reference points at the template's own animator; in an instance it has to point at the
    // copy, which the first story test checks.
    handler->animator = animator;
    engine::Resources::RegisterTemplate("Story/" + pName, root);
    return root;
  }
  // Loading takes some frames, so the engine is stepped up to five times. A failure gives an empty
  // reference and puts its message in pError when the caller passed one.
  engine::Ref<StoryHandler> Load(const std::string& pName, std::string* pError = nullptr) {
    auto task = StoryUtil::LoadStory(pName);
    EXPECT_NE(task, nullptr);
    if (!task) return {};
    for (int i = 0; i < 5 && !task->IsFinished(); ++i) Frame();
    EXPECT_TRUE(task->IsFinished());
    if (task->Exception()) {
      try {
        // The task keeps the failure as an exception pointer, and rethrowing it is the way to get
        // at its message.
        std::rethrow_exception(task->Exception());
      } catch (const std::exception& error) {
        if (pError) *pError = error.what();
      }
      return {};
    }
    return task->Result();
  }
};

TEST_F(StoryTest, ALoadedStoryPlaysWhenStartedAndFinishesOnItsTransitionIntoFinish) {
  engine::GameObject* stored = StoryTemplate("Intro");
  engine::Ref<StoryHandler> story = Load("Intro");
  ASSERT_NE(story.Get(), nullptr);
  EXPECT_NE(story->gameObject(), stored) << "an instance, not the template";
  EXPECT_TRUE(story->gameObject()->activeInHierarchy());
  EXPECT_FALSE(story->animator->enabled()) << "idle until started";
  EXPECT_EQ(story->animator->gameObject(), story->gameObject()) << "the instance's own animator";
  int finishes = 0;
  story->StoryFinished.AddListener([&] { ++finishes; });
  // Two seconds, twice the length of the Play state, pass without effect because the animator is
  // still disabled.
  Frames(20);
  EXPECT_FALSE(story->IsStoryFinished());
  story->StartStory();
  EXPECT_TRUE(story->animator->enabled());
  Frames(9);
  EXPECT_FALSE(story->IsStoryFinished()) << "0.9 s into a 1 s state";
  // At 1.2 s the transition has begun at 1 s but does not end before 1.25 s, so finishing is tied
  // to its start and not to its end.
  Frames(3);
  EXPECT_TRUE(story->IsStoryFinished()) << "the transition into Finish has begun";
  EXPECT_TRUE(story->animator->IsInTransition(0));
  EXPECT_FALSE(story->enabled());
  // Another second takes the animator well into Finish; the handler has disabled itself, so no
  // second signal follows.
  Frames(10);
  EXPECT_EQ(finishes, 1) << "signalled once";
  StoryUtil::UnloadStory("Intro", story.Get());
  // The unloaded instance is checked after a frame, since its destruction is not expected to be
  // immediate.
  Frame();
  EXPECT_EQ(story.Get(), nullptr) << "unloaded";
  EXPECT_NE(engine::Resources::LoadTemplate("Story/Intro"), nullptr) << "the template stays";
}

TEST_F(StoryTest, AStoryThatNeverMovesIntoFinishNeverFinishesAndTheAnimationEventDoesNotFinishIt) {
  // Play leads into Idle here, so a transition does happen, only not into the state that counts.
  StoryTemplate("Loop", 0.5f, "Idle");
  engine::Ref<StoryHandler> story = Load("Loop");
  ASSERT_NE(story.Get(), nullptr);
  int finishes = 0;
  story->StoryFinished.AddListener([&] { ++finishes; });
  story->StartStory();
  // Four seconds, against 0.75 s for the Play state and its transition together.
  Frames(40);
  EXPECT_FALSE(story->IsStoryFinished());
  // The animation event raises StoryFinished but leaves the finished state alone, which depends on
  // the animator's move into Finish.
  story->OnStoryFinished();
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(story->IsStoryFinished());
}

TEST_F(StoryTest, AMissingTemplateOrOneWithoutAHandlerFailsAndLeavesNoInstance) {
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  bare->SetActive(false);
  engine::Resources::RegisterTemplate("Story/Bare", bare);
  struct Case {
    std::string name;
    std::string message;
  };
  // Three ways to fail: no template at the path, a template without a handler, and an empty name.
  // The last gives the path "Story" without a trailing slash.
  for (const Case& c : {Case{"Nothing", "Could not load story handler for template Story/Nothing"},
                        Case{"Bare", "Could not load story handler for template Story/Bare"},
                        Case{"", "Could not load story handler for template Story"}}) {
    std::string error;
    EXPECT_EQ(Load(c.name, &error).Get(), nullptr) << c.name;
    EXPECT_EQ(error, c.message);
  }
  Frame();
  // Instances carry the suffix "(Clone)", so this name cannot match the template, which is still
  // registered as "Bare".
  EXPECT_EQ(engine::GameObject::Find("Bare(Clone)"), nullptr) << "the instance without a handler is destroyed";
  EXPECT_EQ(StoryUtil::StoryPath(""), "Story") << "an empty name loads the folder itself";
}

TEST_F(StoryTest, TheScriptsStoryPlayerHandsOverTheHandlerAndUnloadsIt) {
  StoryTemplate("Intro");
  StoryPlayer player;
  auto loading = player.LoadStory("Intro");
  ASSERT_NE(loading, nullptr);
  for (int i = 0; i < 5 && !loading->IsFinished(); ++i) Frame();
  ASSERT_TRUE(loading->IsFinished());
  ASSERT_EQ(loading->Exception(), nullptr);
  // Unlike the engine reference from StoryUtil, this object stays usable after the unload and can
  // still be asked for its state.
  auto story = loading->Result();
  ASSERT_NE(story, nullptr);
  story->StartStory();
  // At 1.5 s both the 1 s state and the 0.25 s transition are over.
  Frames(15);
  EXPECT_TRUE(story->IsStoryFinished());
  player.UnloadStory("Intro", story);
  Frame();
  EXPECT_EQ(engine::GameObject::Find("Intro(Clone)"), nullptr);
  EXPECT_TRUE(story->IsStoryFinished()) << "a story that is gone counts as finished";
}

// --- videos ----------------------------------------------------------------------------------------

// The keep-alive's device clock, advanced by the test: each step waits until the keep-alive
// sleeps again (or has ended), so every 500 ms wake-up sees the time it is due at.
class ManualClock {
 public:
  // The runner is kept because its count of running tasks is what tells an ended job from one that
  // is merely awake.
  explicit ManualClock(library::TaskRunner& pRunner) : runner(pRunner) {}
  AshveldVideoPlayer::KeepAliveClock Clock() {
    return {[this] {
              std::lock_guard<std::mutex> guard(lock);
              // Counting the reads separates a job that has not started yet from one that has
              // ended; both are not sleeping.
              ++reads;
              return std::chrono::steady_clock::time_point() + now;
            },
            [this](milliseconds pFor) {
              std::unique_lock<std::mutex> guard(lock);
              // The wake-up time is published before the waiting test is notified, so WaitParked
              // can tell a sleeper that is due from one that is not.
              const milliseconds until = now + pFor;
              sleeping = true;
              wake = until;
              changed.notify_all();
              // The wait gives up the lock, so the test can move the time on, and the condition
              // filters out wake-ups that come too early.
              changed.wait(guard, [&] { return now >= until; });
              sleeping = false;
            }};
  }
  milliseconds Now() {
    std::lock_guard<std::mutex> guard(lock);
    return now;
  }
  // Waits until the keep-alive sleeps with a wake-up ahead, or has ended.
  void WaitParked() {
    std::unique_lock<std::mutex> guard(lock);
    // A sleeper whose time has come still counts as busy until it has really woken; otherwise the
    // clock could move on before the job has seen the moment it was due. The second half
    // recognises a job that has run and ended.
    while (!(sleeping && wake > now) && !(reads > 0 && !sleeping && runner.RunningTasksCount() == 0)) {
      // The end of a job notifies nobody here, so the state is looked at again every millisecond.
      changed.wait_for(guard, milliseconds(1));
    }
  }
  // Moves the time on in steps of 100 ms, rounding pBy up to whole steps. For a job asleep from 0
  // to 500 ms, five steps reach 500; the closing wait then lets it wake, act and fall asleep until
  // 1000 before the caller goes on.
  void Advance(milliseconds pBy) {
    for (milliseconds done{0}; done < pBy; done += STEP) {
      WaitParked();
      {
        std::lock_guard<std::mutex> guard(lock);
        now += STEP;
      }
      // Notified after the lock is released, so the woken job can take it at once.
      changed.notify_all();
    }
    WaitParked();
  }
  // Blocks until the job sleeps or has ended and then says which. It does not return before a job
  // has read the clock at least once.
  bool Ended() {
    WaitParked();
    std::lock_guard<std::mutex> guard(lock);
    return reads > 0 && !sleeping && runner.RunningTasksCount() == 0;
  }
  static constexpr milliseconds STEP{100};

 private:
  library::TaskRunner& runner;
  std::mutex lock;
  std::condition_variable changed;
  milliseconds now{0};
  milliseconds wake{0};
  bool sleeping = false;
  int reads = 0;
};

class VideoTest : public StoryFixture {
 protected:
  void SetUp() override {
    StoryFixture::SetUp();
    // A runner of its own, so that its task count covers the keep-alive and nothing else the game
    // runs.
    keepAliveRunner = std::make_shared<library::TaskRunner>(mainLoop);
    clock = std::make_unique<ManualClock>(*keepAliveRunner);
  }
  void TearDown() override {
    // The job calls into the clock by pointer, so it must be over before the fixture destroys the
    // clock.
    EXPECT_TRUE(clock->Ended()) << "the keep-alive has ended before its clock goes";
    StoryFixture::TearDown();
  }
  // Plays a movie of pMovie and steps the game (and the clock with it) until the task is done and
  // the keep-alive has ended; the clock's times of the pings, and the time the task completed.
  std::vector<milliseconds> Play(milliseconds pMovie, milliseconds* pCompleted) {
    std::vector<milliseconds> pings;
    // Pings arrive on the keep-alive's thread while the test's thread owns the list, hence the
    // lock.
    std::mutex pingLock;
    // A full-screen movie blocks the game while it plays; the callback imitates that by moving the
    // clock over the whole movie before it returns.
    engine::Handheld::SetMoviePlayback([&](const engine::MovieRequest&) { clock->Advance(pMovie); });
    AshveldVideoPlayer::Services services{keepAliveRunner, mainLoop, [&] {
                                            const milliseconds at = clock->Now();
                                            std::lock_guard<std::mutex> guard(pingLock);
                                            pings.push_back(at);
                                          },
                                          clock->Clock()};
    auto task = AshveldVideoPlayer::PlayVideo("Video/intro", services);
    EXPECT_NE(task, nullptr);
    // Each round pairs 0.1 s of game time with 100 ms on the clock, so the two stay in step. The
    // limit of 100 rounds is 10 s, more than the 4 s wait after a movie.
    for (int i = 0; task && i < 100 && !task->IsFinished(); ++i) {
      Frame(0.1f);
      clock->Advance(milliseconds(100));
    }
    EXPECT_TRUE(task && task->IsFinished());
    if (task) {
      EXPECT_EQ(task->Exception(), nullptr) << "playing has no failure path";
    }
    *pCompleted = clock->Now();
    // The job's ping callback refers to this method's local list and lock, so the job has to end
    // before they go out of scope.
    for (int i = 0; i < 20 && !clock->Ended(); ++i) clock->Advance(milliseconds(100));
    // The job looks at the finished flag when it wakes, and it sleeps for 500 ms at a time.
    EXPECT_LE(clock->Now() - *pCompleted, milliseconds(500)) << "the job ends within one sleep of the completion";
    std::lock_guard<std::mutex> guard(pingLock);
    return pings;
  }

  std::shared_ptr<library::TaskRunner> keepAliveRunner;
  // Holds a reference to the runner above; declared after it, the clock is destroyed first.
  std::unique_ptr<ManualClock> clock;
};

TEST_F(VideoTest, ATwelveSecondMoviePingsAtFiveTenAndFifteenSeconds) {
  milliseconds completed{0};
  const auto pings = Play(milliseconds(12000), &completed);
  // The movie's 12 s and the 4 s after it end at 16 s, so 5, 10 and 15 s fall inside and 20 s does
  // not.
  EXPECT_EQ(pings, (std::vector<milliseconds>{milliseconds(5000), milliseconds(10000), milliseconds(15000)}))
      << "the last one during the 4 s after the movie";
  // Completion is expected at 16 s; the bounds leave a frame or two for rounding in the summed
  // frame times.
  EXPECT_GE(completed, milliseconds(15900));
  EXPECT_LE(completed, milliseconds(16200)) << "4 s of game time after the movie";
  const auto requests = engine::Handheld::movieRequests();
  ASSERT_EQ(requests.size(), 1u);
  // The path was passed without an extension, and the player added one.
  EXPECT_EQ(requests[0].path, "Video/intro.mov");
  EXPECT_EQ(requests[0].background, engine::Color::black());
  EXPECT_EQ(requests[0].controlMode, engine::FullScreenMovieControlMode::CancelOnInput);
  EXPECT_EQ(requests[0].scalingMode, engine::FullScreenMovieScalingMode::AspectFit);
}

TEST_F(VideoTest, AMovieCancelledAfterHalfASecondPingsNothing) {
  milliseconds completed{0};
  EXPECT_TRUE(Play(milliseconds(500), &completed).empty());
  // 0.5 s of movie and 4 s of waiting make 4.5 s, short of the first ping.
  EXPECT_LT(completed, milliseconds(5000)) << "done 4 s later, before the first 5 s have passed";
}

TEST_F(VideoTest, WithoutARunnerOrMainLoopNothingPlaysAndAFinishedFlagEndsTheJobAtOnce) {
  // Every service is left unset; the call gives a null task and asks for no movie.
  AshveldVideoPlayer::Services none;
  EXPECT_EQ(AshveldVideoPlayer::PlayVideo("Video/intro", none), nullptr);
  EXPECT_TRUE(engine::Handheld::movieRequests().empty());
  // Set before the job starts, so it leaves before its first sleep and its first ping.
  std::atomic<bool> finished{true};
  int pings = 0;
  int sleeps = 0;
  // Called directly on the test's thread and not through a runner, so plain integers are enough as
  // counters.
  AshveldVideoPlayer::KeepAlive(finished, [&] { ++pings; },
                                {[] { return std::chrono::steady_clock::time_point(); }, [&](milliseconds) { ++sleeps; }});
  EXPECT_EQ(pings, 0);
  EXPECT_EQ(sleeps, 0);
  // The clock of this fixture never ran a job; let its end check pass.
  keepAliveRunner->RunTask([c = clock.get()] { c->Clock().now(); })->Wait();
}

// --- video handler -----------------------------------------------------------------------------------

class VideoHandlerTest : public StoryFixture {
 protected:
  void SetUp() override {
    StoryFixture::SetUp();
    object = engine::GameObject::Create("Video");
    player = object->AddComponent<engine::VideoPlayer>();
    handler = object->AddComponent<AshveldVideoHandler>();
    // A task with no work of its own; it finishes when the handler settles it.
    task = runner->CreateDummyTask();
  }
  // An empty text means no failure, which is also true of an unfinished task, so tests check
  // IsFinished separately where that matters.
  std::string Failure() const {
    if (!task->Exception()) return {};
    try {
      std::rethrow_exception(task->Exception());
    } catch (const std::exception& error) {
      return error.what();
    }
    return {};
  }
  engine::GameObject* object = nullptr;
  // Engine references turn null once their object is destroyed, which is how the tests observe the
  // tear-down.
  engine::Ref<engine::VideoPlayer> player;
  engine::Ref<AshveldVideoHandler> handler;
  std::shared_ptr<library::IDummyTask<void>> task;
};

TEST_F(VideoHandlerTest, EachOutcomeSettlesTheTaskOnceAndTearsTheObjectDown) {
  // An outcome acts on the player or on the handler; an empty failure text stands for a task that
  // completes normally.
  struct Case {
    const char* name;
    std::function<void(engine::VideoPlayer&, AshveldVideoHandler&)> outcome;
    const char* failure;
  };
  const std::vector<Case> cases = {
      {"clip end", [](engine::VideoPlayer& p, AshveldVideoHandler&) { p.ReachEnd(); }, ""},
      {"player error", [](engine::VideoPlayer& p, AshveldVideoHandler&) { p.RaiseError("codec broke"); }, "codec broke"},
      {"game reset", [](engine::VideoPlayer&, AshveldVideoHandler& h) { h.GameResetEventHandler(); },
       "Game was reset. Video Execution was halted."},
      {"closed", [](engine::VideoPlayer&, AshveldVideoHandler& h) { h.CloseVideo(); }, ""},
  };
  for (const Case& c : cases) {
    // Every case needs a new object and task, since the one before has torn its object down and
    // settled its task.
    object = engine::GameObject::Create("Video");
    player = object->AddComponent<engine::VideoPlayer>();
    handler = object->AddComponent<AshveldVideoHandler>();
    task = runner->CreateDummyTask();
    handler->Initialize(task);
    player->Play();
    c.outcome(*player.Get(), *handler.Get());
    EXPECT_TRUE(task->IsFinished()) << c.name;
    EXPECT_EQ(Failure(), c.failure) << c.name;
    // The tear-down is spread over frames, so a few are stepped before the object is expected to
    // be gone.
    Frames(3);
    EXPECT_EQ(handler.Get(), nullptr) << c.name << ": the object is torn down";
    // Destroying an object whose task is still open would fail that task, so this shows that the
    // settled result is not overwritten.
    EXPECT_EQ(Failure(), c.failure) << c.name << ": the destruction changes nothing";
  }
}

// Reads a player's stop count late in each frame, before the frame's destructions take it away.
class StopProbe final : public engine::Component {
 public:
  engine::Ref<engine::VideoPlayer> watched;
  // A copy of the count, which can still be read after the player is gone.
  int stops = 0;

 protected:
  void LateUpdate() override {
    // In later frames the reference is null and the last count seen is kept.
    if (engine::VideoPlayer* video = watched.Get()) stops = video->stops();
  }
};

TEST_F(VideoHandlerTest, ClosingAfterTheClipsEndLeavesTheTaskAndStopsAPlayingPlayer) {
  engine::GameObject* probeObject = engine::GameObject::Create("Probe");
  StopProbe* probe = probeObject->AddComponent<StopProbe>();
  probe->watched = player;
  handler->Initialize(task);
  player->ReachEnd();
  ASSERT_TRUE(task->IsFinished());
  player->Play();  // played again meanwhile
  // Either call would settle an open task, the reset with a failure. Here the clip's end came
  // first and its result stands.
  handler->GameResetEventHandler();
  handler->CloseVideo();
  EXPECT_EQ(task->Exception(), nullptr) << "already completed";
  // A single frame lets the probe read the count before the player is destroyed.
  Frame();
  EXPECT_GE(probe->stops, 1) << "the tear-down stops the playing player";
  Frames(2);
  EXPECT_EQ(handler.Get(), nullptr);
  engine::DestroyImmediate(probeObject);
}

TEST_F(VideoHandlerTest, DestroyingTheObjectBeforeTheEndFailsTheTaskAndANeverInitialisedHandlerReportsNothing) {
  handler->Initialize(task);
  // The task is still open at this moment, so the destruction itself has to report the failure.
  engine::DestroyImmediate(object);
  EXPECT_EQ(Failure(), "VideoPlayer was destroyed unexpectedly.");
  engine::GameObject* other = engine::GameObject::Create("Other");
  other->AddComponent<engine::VideoPlayer>();
  // Never initialised, so this handler has no task when its object is destroyed.
  other->AddComponent<AshveldVideoHandler>();
  engine::DestroyImmediate(other);  // nothing to report, nothing to crash on
  auto later = runner->CreateDummyTask();
  engine::GameObject* third = engine::GameObject::Create("Third");
  auto* thirdPlayer = third->AddComponent<engine::VideoPlayer>();
  auto* thirdHandler = third->AddComponent<AshveldVideoHandler>();
  thirdHandler->Initialize(later);
  // Starts the tear-down without settling anything. No frame is stepped before the end is reached
  // below, so the raw player pointer is still valid there.
  thirdHandler->DestroyVideoPlayer();
  EXPECT_FALSE(later->IsFinished()) << "the tear-down alone leaves the task";
  thirdPlayer->ReachEnd();
  EXPECT_TRUE(later->IsFinished());
  EXPECT_EQ(later->Exception(), nullptr);
  // Gives the tear-down of the third object time to finish inside the test.
  Frames(3);
}

// --- animation event relay -------------------------------------------------------------------------

TEST_F(StoryFixture, TheRelaySetsTriggersAndTheIntegerByTheHashTakenAtStart) {
  auto* relay = engine::GameObject::Create("Relay")->AddComponent<AnimationToAnimatorEventSender>();
  // No target is set yet, so this trigger is lost; that is why "Open" appears once and not twice
  // at the end.
  relay->SetTrigger("Open");
  relay->SetInt(3);  // no target: nothing
  auto* animator = engine::GameObject::Create("Target")->AddComponent<engine::Animator>();
  relay->target = animator;
  relay->integerParameterName = "Phase";
  Frame();  // the relay's start hashes the name
  // Renamed after the start, so a value written under "Other" would betray a hash taken at the
  // time of the call.
  relay->integerParameterName = "Other";
  relay->SetTrigger("Open");
  relay->SetInt(4);
  EXPECT_EQ(animator->triggers(), (std::vector<std::string>{"Open"}));
  EXPECT_EQ(animator->GetInteger("Phase"), 4) << "the name hashed at start";
  EXPECT_EQ(animator->GetInteger(engine::Animator::StringToHash("Phase")), 4);
  // An integer that was never set comes back as an empty optional, not as 0.
  EXPECT_FALSE(animator->GetInteger("Other").has_value());
  auto* fresh = engine::GameObject::Create("Fresh")->AddComponent<AnimationToAnimatorEventSender>();
  fresh->target = animator;
  Frame();
  fresh->SetInt(9);
  EXPECT_EQ(animator->GetInteger("State"), 9) << "the default parameter name";
}

// --- codex model -----------------------------------------------------------------------------------

class CodexTables final : public testing::NullGameData {
 public:
  std::shared_ptr<const CodexGameData> Codex() const override { return codex; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  // Both tables are null until a test fills them, which is the state the empty manager at the end
  // is given.
  std::shared_ptr<const CodexGameData> codex;
  std::shared_ptr<const DisplayPackageGameData> packages;
};

// Evaluates conditions by name from a set that the test can change between calls; the checks not
// tied to a single condition answer true.
class HoldingConditions final : public IConditionEvaluator {
 public:
  SimFluidContext& Context() override { return context; }
  bool EvaluateCondition(const std::string& pCondition, const std::shared_ptr<IScriptTable>&) override { return Holds(pCondition); }
  bool EvaluateCondition(const std::string& pCondition, Failures*) override { return Holds(pCondition); }
  bool EvaluateConditions(const std::vector<std::string>&, Failures*) override { return true; }
  bool EvaluateUpgrade(const IPlayerBaseBuilding&, Failures*) override { return true; }
  bool EvaluateUpgrade(int32_t, int32_t, Failures*) override { return true; }
  bool EvaluateResearch(int32_t, int32_t, Failures*) override { return true; }
  std::shared_ptr<IScriptTable> GetLuaContext() override { return nullptr; }
  // An empty condition holds. Any other holds only once its name has been put into the set.
  bool Holds(const std::string& pCondition) const { return pCondition.empty() || holding.count(pCondition) != 0; }
  SimFluidContext context;
  std::set<std::string> holding;
};

// Reads the name text from each node's display package. A package without that text gives "?", so
// the gap shows up in the comparison.
std::vector<std::string> Names(const library::ValueListPtr& pNodes) {
  std::vector<std::string> names;
  for (const auto& node : *pNodes) {
    const auto* texts = data::DisplayPackageData::TextsOf(node.AsDictionary()->at("package"));
    names.push_back(texts && texts->contains("LocNameReference") ? texts->at("LocNameReference").value_or("") : "?");
  }
  return names;
}

TEST(CodexManagerTest, CategoriesInTableOrderWithTheirUnlockedEntriesRebuiltOnEachCall) {
  auto tables = std::make_shared<CodexTables>();
  data::CodexGameDataStorage storage;
  // Categories, entries and display packages are joined by these hashes, so the same values serve
  // as keys in both tables.
  const int32_t units = CSVToJSONUtil::GetStringHash("Units");
  const int32_t tank = CSVToJSONUtil::GetStringHash("Tank");
  const int32_t jet = CSVToJSONUtil::GetStringHash("Jet");
  // The tank hangs on a condition that does not hold yet; the jet has none and is unlocked from
  // the start.
  storage.codexEntriesByCategory.try_emplace(units, std::vector<data::CodexEntryData>{{tank, std::string("HasTank")}, {jet, std::nullopt}});
  // The storage goes through the table encoding, so the test also covers reading it back.
  tables->codex = CodexGameData::Create(codec::EncodeTable(storage));
  data::DisplayPackageDataStorage packages;
  for (const auto& [id, name] : {std::pair{units, "loc_units"}, std::pair{tank, "loc_tank"}, std::pair{jet, "loc_jet"}}) {
    data::DisplayPackageData package;
    package.contents.try_emplace("LocNameReference", std::string(name));
    packages.codexPackages.try_emplace(id, package);
  }
  tables->packages = DisplayPackageGameData::Create(codec::EncodeTable(packages));
  auto conditions = std::make_shared<HoldingConditions>();
  CodexManager manager(tables, conditions);

  const auto root = manager.CreateModelContext();
  const auto categories = root->at("categories").AsList();
  ASSERT_EQ(categories->size(), 1u);
  EXPECT_EQ(Names(categories), (std::vector<std::string>{"loc_units"}));
  const auto category = categories->at(0).AsDictionary();
  EXPECT_EQ(category->at("id").ToInt32(), units);
  // The tank comes first in the table but is left out altogether, not listed as locked.
  EXPECT_EQ(Names(category->at("entries").AsList()), (std::vector<std::string>{"loc_jet"})) << "the tank is locked";

  // The manager shares this evaluator, so the change is seen by the next call without making a new
  // manager.
  conditions->holding.insert("HasTank");
  const auto again = manager.CreateModelContext();
  EXPECT_EQ(again, root) << "the same root, refilled";
  // The tank appears before the jet: table order decides, not the order of unlocking.
  EXPECT_EQ(Names(again->at("categories").AsList()->at(0).AsDictionary()->at("entries").AsList()),
            (std::vector<std::string>{"loc_tank", "loc_jet"}));

  // With no codex table there is no entry to check, so the null evaluator does no harm here.
  CodexManager empty(std::make_shared<CodexTables>(), nullptr);
  EXPECT_TRUE(empty.CreateModelContext()->at("categories").AsList()->empty()) << "no codex table yet";
}

}  // namespace
}  // namespace vyk::quillon
