// The game's button over the real window stacks: its locks per task of the server actions wired to
// it (alone, over the whole screen, on shared locks and their chains), its time-out, its
// confirmation prompt, its notification, and the presses that bypass it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameWindowTestSupport.h"
#include "app/runtime/ITaskRunner.h"
#include "binding/context/SceneModelContext.h"
#include "data/text/GameText.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "logic/actions/ITechManager.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Text.h"
#include "tests/support/UIProbe.h"
#include "ui/game/PromptUI.h"
#include "ui/windows/input/AshButton.h"

namespace vyk::quillon::gametest {
namespace {

using Mode = AshButton::LockingMode;
using ::vyk::testing::UIProbe;

// Each research request waits until the test answers it.
class Research final : public ITechManager {
 public:
  // Takes the runner that creates the pending tasks, so a request stays open until a test
  // completes it.
  explicit Research(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  // Both upgrade calls end in Sent, so the tests see one list of requests whichever of the two an
  // action uses.
  std::shared_ptr<library::ITask<void>> UpgradeTech(int32_t pTechID) override { return Sent(pTechID); }
  std::shared_ptr<library::ITask<void>> UpgradeTechNow(int32_t pTechID) override { return Sent(pTechID); }
  bool IsTechQueueBusy() const override { return false; }

  // Completes the request at pIndex, counted in sending order, either normally or with an
  // exception as a refused call would. The assertion returns from this helper alone; the calling
  // test goes on with a recorded failure.
  void Answer(size_t pIndex, bool pSucceed) {
    ASSERT_LT(pIndex, requests.size());
    if (pSucceed) {
      requests[pIndex]->Done();
    } else {
      requests[pIndex]->Done(std::make_exception_ptr(std::runtime_error("refused")));
    }
  }
  std::vector<int32_t> ids;
  std::vector<std::shared_ptr<library::IDummyTask<void>>> requests;
  // Answers every request before handing it back.
  bool answerAtOnce = false;

 private:
  // Records the request before answering it, so answerAtOnce changes the timing and not the
  // bookkeeping. With it set, the caller receives a task that is already finished.
  std::shared_ptr<library::ITask<void>> Sent(int32_t pId) {
    ids.push_back(pId);
    requests.push_back(runner->CreateDummyTask());
    if (answerAtOnce) requests.back()->Done();
    return requests.back();
  }
  std::shared_ptr<library::ITaskRunner> runner;
};

// Puts game buttons on a canvas and binds the fake research manager, so a press travels through
// the real server actions while the test decides when and how each request is answered.
class GameButtonTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    container.BindInstance<library::ITaskRunner>(h.taskRunner);
    container.BindInstance<library::IMainLoopUtility>(std::static_pointer_cast<library::IMainLoopUtility>(h.mainLoop));
    container.BindInstance<ITechManager>(research);
    canvas = engine::GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  // The buttons go first: a locked one runs its response, which the fixture counts, when destroyed.
  void TearDown() override {
    engine::DestroyImmediate(canvas);
    GameWindowFixture::TearDown();
  }

  // A game button under the canvas with pTasks server actions that each send a request and
  // pEmpty that send none, wired in that order; each response counts in responses[name].
  AshButton* MakeButton(const std::string& pName, Mode pMode, int pTasks, int pEmpty = 0,
                        std::vector<std::shared_ptr<AshButtonLock>> pLocks = {}) {
    // Builds the whole button in code. Names have to differ within a test, as they are both the
    // path used by Press and the key in responses.
    auto* object = engine::GameObject::CreateUI(pName);
    object->transform()->SetParent(canvas->transform(), false);
    // Kept inactive while it is being wired, so that mode, locks, graphics and listeners are all
    // in place before the button is switched on at the end.
    object->SetActive(false);
    auto* context = object->AddComponent<SceneModelContext>();
    // Every action on the button is given this same context, so they all share one TechID.
    context->SetValue("TechID", library::Value(int32_t{7}));
    auto* button = object->AddComponent<AshButton>();
    button->LockMode = pMode;
    button->LocksToRespect = std::move(pLocks);
    auto graphics = engine::GameObject::CreateUI("Locked");
    graphics->transform()->SetParent(object->transform(), false);
    graphics->SetActive(false);
    button->ButtonLockGraphics = graphics;
    for (int i = 0; i < pTasks + pEmpty; ++i) {
      auto* executant = object->AddComponent<ExecuteServerMessageFunction>();
      // The first pTasks actions name the research call, the rest a name that sends nothing. With
      // pTasks 1 and pEmpty 1 a press runs two actions and yields one request.
      executant->FunctionName = i < pTasks ? "ResearchTech" : "NoSuchAction";
      executant->Context = context;
      button->onClick.AddPersistentListener(executant, [](ExecuteServerMessageFunction& pRelay) { pRelay.Execute(); });
    }
    // The name is captured by value because pName refers to the caller's string, which may be gone
    // when a response arrives.
    button->OnReceivedResponse.AddListener([this, pName] { ++responses[pName]; });
    object->SetActive(true);
    return button;
  }

  // A player's press on the button (by its path under the canvas); false when it cannot be pressed.
  bool Press(const AshButton* pButton) const { return UIProbe::Press(*canvas, pButton->gameObject()->name()); }

  engine::GameObject* canvas = nullptr;
  // Created together with the fixture, before SetUp runs, so h.taskRunner is read at that moment.
  std::shared_ptr<Research> research = std::make_shared<Research>(h.taskRunner);
  // Reading a name that has not been counted inserts 0, so a test can check for no response
  // without preparing an entry.
  std::map<std::string, int> responses;
};

TEST_F(GameButtonTest, EveryLockModeHoldsTheButtonPerTaskWaitedForAndReleasesItWhenAllHaveAnswered) {
  // One row is one press. The responses column counts per press and not per task, so two
  // successful tasks still give 1.
  struct Case {
    const char* name;
    Mode mode;
    int tasks;
    int empty;
    std::vector<bool> answers;  // per request, in order
    bool runOnFailure;
    bool lockedAfterPress;
    int responses;
  };
  // A single refusal among several tasks withholds the response, unless runOnFailure is set. Rows
  // without a real task expect no lock at all, since there is nothing to wait for.
  const std::vector<Case> cases = {
      {"this-none", Mode::ThisButton, 0, 1, {}, false, false, 0},
      {"this-one", Mode::ThisButton, 1, 0, {true}, false, true, 1},
      {"this-failing", Mode::ThisButton, 1, 0, {false}, false, true, 0},
      {"this-failing-run", Mode::ThisButton, 1, 0, {false}, true, true, 1},
      {"this-two", Mode::ThisButton, 2, 0, {true, true}, false, true, 1},
      {"this-two-one-failing", Mode::ThisButton, 2, 0, {true, false}, false, true, 0},
      {"this-one-and-empty", Mode::ThisButton, 1, 1, {true}, false, true, 1},
      {"screen-one", Mode::WholeScreen, 1, 0, {true}, false, true, 1},
      {"screen-none", Mode::WholeScreen, 0, 2, {}, false, false, 0},
      {"custom-none", Mode::CustomLocks, 0, 1, {}, false, false, 0},
      {"custom-one", Mode::CustomLocks, 1, 0, {true}, false, true, 1},
      {"custom-failing", Mode::CustomLocks, 1, 0, {false}, false, true, 0},
      {"custom-two", Mode::CustomLocks, 2, 0, {true, true}, false, true, 1},
      {"custom-one-and-empty", Mode::CustomLocks, 1, 1, {true}, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Answer works by index, so the list has to start at 0 again for each case. Buttons of earlier
    // cases stay on the canvas under their own names.
    research->requests.clear();
    // A fresh lock per case keeps counts from carrying over. It is passed in every mode, but the
    // count after the press is checked for CustomLocks.
    auto lock = std::make_shared<AshButtonLock>(std::string("lock-") + c.name);
    AshButton* button = MakeButton(c.name, c.mode, c.tasks, c.empty, {lock});
    button->DoRunResponseCallbacksOnFailedTask = c.runOnFailure;
    Press(button);
    EXPECT_EQ(button->isLocked(), c.lockedAfterPress);
    EXPECT_EQ(research->requests.size(), static_cast<size_t>(c.tasks));
    if (c.mode == Mode::CustomLocks) {
      EXPECT_EQ(lock->GetValue(), c.tasks) << "one count per task waited for";
    }
    // For "custom-two" the lock stands at 2 after the press, the button is still locked before
    // answer 1, and that last answer brings the lock to 0 and runs the one response.
    for (size_t i = 0; i < c.answers.size(); ++i) {
      EXPECT_TRUE(button->isLocked()) << "still waiting before answer " << i;
      research->Answer(i, c.answers[i]);
    }
    EXPECT_FALSE(button->isLocked());
    EXPECT_EQ(lock->GetValue(), 0);
    EXPECT_EQ(responses[c.name], c.responses);
    EXPECT_FALSE(button->ButtonLockGraphics.Get()->activeSelf());
  }
}

TEST_F(GameButtonTest, TasksAnsweredBeforeThePressEndsReleaseTheButtonAtOnce) {
  // The request is finished before the press has returned, so the button has to cope with a task
  // it will not see completing later. It must still run its response and must not stay locked.
  research->answerAtOnce = true;
  AshButton* button = MakeButton("Quick", Mode::ThisButton, 1);
  Press(button);
  EXPECT_FALSE(button->isLocked());
  EXPECT_EQ(responses["Quick"], 1);
}

TEST_F(GameButtonTest, APressOnALockedButtonIsIgnoredAndTheLockGraphicsShowWhileLocked) {
  AshButton* button = MakeButton("Button", Mode::ThisButton, 1);
  Press(button);
  EXPECT_TRUE(button->ButtonLockGraphics.Get()->activeSelf());
  Press(button);
  Press(button);
  EXPECT_EQ(research->requests.size(), 1u) << "no second request while the first waits";
  // The answer frees the button, and the press after it sends request number two, which shows that
  // the ignored presses were dropped and not queued.
  research->Answer(0, true);
  Press(button);
  EXPECT_EQ(research->requests.size(), 2u);
}

// A hidden control takes no press: not with its own object inactive, not under an inactive
// parent, not switched off; shown again it takes the next one.
TEST_F(GameButtonTest, AHiddenOrSwitchedOffButtonTakesNoPress) {
  AshButton* button = MakeButton("Hidden", Mode::ThisButton, 1);
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // Checks the three things a press could have caused: the click event, a request and a lock. The
  // text passed in names the way of hiding that failed.
  const auto nothingRan = [&](const char* pHow) {
    EXPECT_EQ(clicks, 0) << pHow;
    EXPECT_TRUE(research->requests.empty()) << pHow;
    EXPECT_FALSE(button->isLocked()) << pHow;
  };
  button->gameObject()->SetActive(false);
  EXPECT_FALSE(Press(button));
  nothingRan("its object hidden");
  button->gameObject()->SetActive(true);
  // The button's own object is active again here; the inactive canvas above it is what has to
  // refuse the press.
  canvas->SetActive(false);
  EXPECT_FALSE(Press(button));
  nothingRan("under a hidden parent");
  canvas->SetActive(true);
  button->SetEnabled(false);
  EXPECT_FALSE(Press(button));
  nothingRan("switched off");
  button->SetEnabled(true);
  // The listener and the action do work once the button is usable, so the zeros above come from
  // the refusal and not from faulty wiring.
  EXPECT_TRUE(Press(button));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(research->requests.size(), 1u);
  EXPECT_TRUE(button->isLocked());
}

TEST_F(GameButtonTest, ASubmitWithoutTasksHoldsTheLockForTheTimeOutOnGameTime) {
  // With no tasks to wait for, the time-out alone decides how long the button stays locked.
  AshButton* held = MakeButton("Held", Mode::ThisButton, 0);
  held->OfflineButtonLockTimeout = 2;
  AshButton* free = MakeButton("Free", Mode::ThisButton, 0);
  Press(held);
  Press(free);
  EXPECT_TRUE(held->isLocked());
  EXPECT_FALSE(free->isLocked()) << "a time-out of 0 locks nothing";
  h.Frames(19);  // 1.9 s of game time
  EXPECT_TRUE(held->isLocked());
  // Now 21 frames, or 2.1 s, have passed, which is beyond the time-out of 2; the check before it
  // stood just short at 1.9 s.
  h.Frames(2);
  EXPECT_FALSE(held->isLocked());
  // Running out of time counts as a response, while the button that was not locked at all gets
  // none.
  EXPECT_EQ(responses["Held"], 1);
  EXPECT_EQ(responses["Free"], 0);
}

TEST_F(GameButtonTest, ButtonsRespectingOneLockLockTogetherAndOnlyThePressedOneHearsTheResponse) {
  auto lock = std::make_shared<AshButtonLock>("Shared");
  AshButton* pressed = MakeButton("Pressed", Mode::CustomLocks, 1, 0, {lock});
  AshButton* other = MakeButton("Other", Mode::CustomLocks, 1, 0, {lock});
  Press(pressed);
  EXPECT_TRUE(pressed->isLocked());
  EXPECT_TRUE(other->isLocked());
  // This button was not pressed before; the count on the shared lock is what refuses it, so the
  // first request stays the only one.
  Press(other);
  EXPECT_EQ(research->requests.size(), 1u);
  research->Answer(0, true);
  EXPECT_FALSE(pressed->isLocked());
  EXPECT_FALSE(other->isLocked());
  EXPECT_EQ(responses["Pressed"], 1);
  EXPECT_EQ(responses["Other"], 0);
}

TEST_F(GameButtonTest, ALockAboveHoldsTheButtonsOfTheLockBelowEvenWhenOneOfThemIsGone) {
  auto above = std::make_shared<AshButtonLock>("Above");
  auto below = std::make_shared<AshButtonLock>("Below", above);
  AshButton* first = MakeButton("First", Mode::CustomLocks, 0, 0, {below});
  AshButton* second = MakeButton("Second", Mode::CustomLocks, 0, 0, {below});
  // Destroying one button takes its listener off the lower lock. The other button still listens
  // there, and it must go on hearing changes from above.
  engine::DestroyImmediate(first->gameObject());
  above->AddTaskToLock(1);
  // The lower lock's own count is untouched; its concatenated value adds the one above, 0 + 1 = 1,
  // and that sum is what locks the button.
  EXPECT_EQ(below->GetValue(), 0);
  EXPECT_EQ(below->ConcatenatedValue(), 1);
  EXPECT_TRUE(second->isLocked()) << "the link to the lock above stays while a listener remains";
  std::vector<int32_t> heard;
  // Registered after the task was added above, so the list holds just the two releases that
  // follow.
  below->RegisterVariableChangeListener(
      library::IntScriptableVariable::ValueListener([&](const int32_t& pValue) { heard.push_back(pValue); }));
  above->ReleaseTaskFromLock(1);
  EXPECT_FALSE(second->isLocked());
  // The lower lock has nothing to release. Its value stays at 0 instead of falling to -1, and
  // listeners are notified all the same.
  below->ReleaseTaskFromLock(1);
  EXPECT_THAT(heard, ::testing::ElementsAre(0, 0)) << "the change above and the release at 0 both notify with 0";
}

TEST_F(GameButtonTest, ALockChainThatComesBackOnItselfIsCountedOnce) {
  auto a = std::make_shared<AshButtonLock>("A");
  auto b = std::make_shared<AshButtonLock>("B", a);
  auto c = std::make_shared<AshButtonLock>("C", b);
  a->AddTaskToLock(1);
  b->AddTaskToLock(1);
  // C rests on B and B on A. Nothing is added to C itself, so both readings come to 1 + 1 = 2.
  EXPECT_EQ(c->SupersedingValue(), 2);
  EXPECT_EQ(c->ConcatenatedValue(), 2);
}

TEST_F(GameButtonTest, ACustomButtonWithoutLocksActsAsThisButton) {
  AshButton* button = MakeButton("Lonely", Mode::CustomLocks, 1);
  // The mode is changed on the button itself, and already before any press: with no lock to
  // respect, CustomLocks would have nothing to hold it.
  EXPECT_EQ(button->LockMode, Mode::ThisButton);
  Press(button);
  EXPECT_TRUE(button->isLocked());
  research->Answer(0, true);
  EXPECT_EQ(responses["Lonely"], 1);
}

TEST_F(GameButtonTest, AButtonEnabledAgainComesBackUnlockedAndItsLateAnswerChangesNothing) {
  AshButton* button = MakeButton("Button", Mode::ThisButton, 1);
  Press(button);
  button->SetEnabled(false);
  // Switching off and on again drops the lock although request 0 is still open. From here on the
  // button must tell that old request from those of later presses.
  button->SetEnabled(true);
  EXPECT_FALSE(button->isLocked());
  EXPECT_FALSE(button->ButtonLockGraphics.Get()->activeSelf());
  Press(button);
  ASSERT_EQ(research->requests.size(), 2u);
  research->Answer(0, true);
  EXPECT_TRUE(button->isLocked()) << "the first press's answer does not release the second";
  research->Answer(1, true);
  EXPECT_FALSE(button->isLocked());
  // Two presses, a forced unlock and two answers together lead to one response.
  EXPECT_EQ(responses["Button"], 1);
}

TEST_F(GameButtonTest, TheWholeScreenCoverGoesOnTopAndBackAndTheGesturesFollowEvenOnAForcedRelease) {
  AshButton* button = MakeButton("Screen", Mode::WholeScreen, 1);
  auto* cover = engine::GameObject::CreateUI("Cover");
  cover->AddComponent<engine::Canvas>();
  // The cover starts as an inactive child of the button, and that is the state the release must
  // bring back.
  cover->transform()->SetParent(button->transform(), false);
  cover->SetActive(false);
  button->ScreenLockGraphics = cover;
  Press(button);
  EXPECT_TRUE(cover->activeSelf());
  // While locked, the cover hangs directly under the canvas as its last child. Later siblings are
  // drawn over earlier ones, so it lies on top of the other controls.
  EXPECT_EQ(cover->transform()->parent(), canvas->transform());
  EXPECT_EQ(cover->transform()->GetSiblingIndex(), canvas->transform()->childCount() - 1);
  EXPECT_THAT(baseGestures->DisableReasons(), ::testing::ElementsAre("ScreenButtonLock"));
  // The request is still unanswered here, so the release comes from enabling the button again.
  // Leaving any part undone would keep the screen covered or the gestures disabled.
  button->SetEnabled(false);
  button->SetEnabled(true);
  EXPECT_FALSE(button->isLocked());
  EXPECT_EQ(cover->transform()->parent(), button->transform());
  EXPECT_FALSE(cover->activeSelf());
  EXPECT_TRUE(baseGestures->DisableReasons().empty());
}

TEST_F(GameButtonTest, APressRaisesTheClickNotificationWithTheButton) {
  std::vector<engine::GameObject*> clicked;
  // The delegate is built from an object and a member function, hence a small struct in place of a
  // lambda.
  struct Listener {
    std::vector<engine::GameObject*>* out;
    void On(engine::GameObject* pObject) { out->push_back(pObject); }
  } listener{&clicked};
  h.bus->AddListener(AshButton::BUTTON_CLICKED, library::NotifyDelegate<engine::GameObject*>::From(&listener, &Listener::On));
  // The button has no server actions, so the notification must come from the press itself and not
  // from a request.
  AshButton* button = MakeButton("Button", Mode::ThisButton, 0);
  Press(button);
  EXPECT_THAT(clicked, ::testing::ElementsAre(button->gameObject()));
  EXPECT_EQ(AshButton::BUTTON_CLICKED.OriginalValue(), "VYK.Quillon.AshButton.BUTTON_CLICKED");
}

TEST_F(GameButtonTest, ForwardedClicksAndEngineSubmitsRunTheClickEventWithoutTheLock) {
  AshButton* button = MakeButton("Button", Mode::ThisButton, 1);
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // The forwarded click is made through the base type, as code that knows nothing of game buttons
  // would make it.
  DepressingButton* plain = button;
  plain->ExternalClick();
  EXPECT_EQ(clicks, 1);
  // The server action really ran and its request is open, yet the button stays free, because the
  // lock belongs to the player's press and not to the click event.
  EXPECT_EQ(research->requests.size(), 1u);
  EXPECT_FALSE(button->isLocked());
  button->OnSubmit(engine::BaseEventData{});
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(button->isLocked());
}

TEST_F(GameButtonTest, AConfirmedButtonAsksFirstAndOnlyThePromptsButtonSubmits) {
  AshButton* button = MakeButton("Button", Mode::ThisButton, 1);
  button->doConfirmActionThroughPromptUI = true;
  button->ConfirmationPromptDescriptionLocID = "ARE_YOU_SURE";
  Press(button);
  EXPECT_TRUE(research->requests.empty());
  // The prompt opens through the window stack, so it can be looked up once the stacks have
  // settled.
  Settle();
  PromptUI* prompt = Top<PromptUI>("Popup");
  ASSERT_NE(prompt, nullptr);
  ASSERT_EQ(prompt->Buttons().size(), 1u);
  EXPECT_EQ(prompt->Config()->title, GameText::Get("WARNING_TEXT", true));
  EXPECT_EQ(prompt->Buttons()[0]->Label(), GameText::Get("OK_TEXT", true));
  // The close button is not among the prompt's Buttons(), which hold just the confirming one. It
  // is pressed by its name in the prompt.
  ASSERT_TRUE(UIProbe::Press(*prompt->gameObject(), "CloseButton"));
  Settle();
  EXPECT_TRUE(research->requests.empty()) << "the close button runs nothing";
  Press(button);
  Settle();
  // Looked up again because the first prompt was closed; the old pointer must not be used.
  prompt = Top<PromptUI>("Popup");
  ASSERT_NE(prompt, nullptr);
  ASSERT_TRUE(UIProbe::Press(*prompt->Buttons()[0]->gameObject(), ""));
  EXPECT_EQ(research->requests.size(), 1u);
  // Confirming continues as an ordinary press would: the request goes out and the button locks
  // until it is answered.
  EXPECT_TRUE(button->isLocked());
}

TEST_F(GameButtonTest, AnswersAfterTheButtonIsDestroyedDoNothing) {
  AshButton* button = MakeButton("Gone", Mode::ThisButton, 1);
  Press(button);
  // Destroyed while its request is open, so button must not be used from here on; the checks read
  // the fixture's own counter.
  engine::DestroyImmediate(button->gameObject());
  EXPECT_EQ(responses["Gone"], 1) << "destroying a locked button releases it with its response";
  // The task outlives the button. Its completion must neither reach the destroyed object nor count
  // a second response.
  research->Answer(0, true);
  EXPECT_EQ(responses["Gone"], 1);
}

}  // namespace
}  // namespace vyk::quillon::gametest
