// The tween transitioner: group selection, the completion of an empty group inside the call, the
// wait for playing tweens (a one-shot tween disables itself at its end) and backward transitions.

#include "ui/windows/stack/WindowUITweenTransitioner.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

class WindowUITransitionerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* root = engine::GameObject::Create("Window");
    transitioner = root->AddComponent<WindowUITweenTransitioner>();
    transitioner->TransitionDelay = 0;
    transitioner->PopSettings = {2, false};
    auto* child = engine::GameObject::Create("Panel");
    child->transform()->SetParent(root->transform(), false);
    // The child is inactive while its tween is added, so group and duration are set before the
    // tween becomes active.
    child->SetActive(false);
    fade = child->AddComponent<tween::Tween>();
    fade->tweenGroup = 1;
    fade->duration = 0.5f;
    child->SetActive(true);
    transitioner->OnTransitionCompleteCallback = [this] { ++completions; };
    transitioner->Initialize();
  }
  void Frame(int pFrames = 1) {
    for (int i = 0; i < pFrames; ++i) {
      engine.Step(0.1f);
      ++frames;
    }
  }

  engine::Engine engine;
  WindowUITweenTransitioner* transitioner = nullptr;
  tween::Tween* fade = nullptr;
  int completions = 0;
  int frames = 0;
};

TEST_F(WindowUITransitionerTest, TheTweensOfTheGroupPlayAndTheCompletionWaitsForThem) {
  EXPECT_EQ(transitioner->Tweens(WindowUITransitioner::TransitionType::Push).size(), 1u) << "an inactive child counts";
  EXPECT_TRUE(transitioner->Tweens(WindowUITransitioner::TransitionType::Pop).empty());
  transitioner->StartTransition(WindowUITransitioner::TransitionType::Push);
  EXPECT_TRUE(transitioner->IsTransitioning());
  EXPECT_TRUE(fade->isPlaying()) << "no delay: the tweens start in the call";
  while (completions == 0 && frames < 20) Frame();
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(fade->progress(), 1.0f);
  EXPECT_FALSE(fade->enabled()) << "a one-shot tween disables itself at its end";
  EXPECT_GE(frames, 6) << "five frames of playing, then one more";
  EXPECT_FALSE(transitioner->IsTransitioning());
}

TEST_F(WindowUITransitionerTest, AnEmptyGroupCompletesInsideTheCallWithTheCallbackSetThen) {
  transitioner->StartTransition(WindowUITransitioner::TransitionType::Pop);
  // No frame has been stepped, so the completion can only have come from within StartTransition.
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(transitioner->IsTransitioning());
}

TEST_F(WindowUITransitionerTest, ABackwardTransitionStartsFromTheEnd) {
  // Starting from 0 makes the 1 checked below the work of StartTransition, which moves the tween
  // to its end before playing it back to 0.
  fade->SetProgress(0.0f);
  transitioner->StartTransition(WindowUITransitioner::TransitionType::Return);
  EXPECT_FLOAT_EQ(fade->progress(), 1.0f);
  EXPECT_FALSE(fade->isForward());
  while (completions == 0 && frames < 20) Frame();
  EXPECT_FLOAT_EQ(fade->progress(), 0.0f);
}

}  // namespace
}  // namespace vyk::quillon
