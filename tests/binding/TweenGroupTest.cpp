// Tween groups: a play's completion one frame after its last tween disabled itself, the order of
// the completion callbacks, plays refused or stopped, the start and end of every tween, the
// registry by object and name, and the tweens a group gathers.

#include "binding/views/TweenGroup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

using ::testing::ElementsAre;

// The tests hang tweens below a panel that starts inactive, hand them to the group, and move time
// by hand with Frames, so that a completion is checked to the exact frame. A play switches its
// tweens on and waits; a tween that does not repeat disables itself when it is done, and in the
// next frame the group finds none left enabled and runs the callbacks, which write to calls.
// Progress is 0 at a tween's start and 1 at its end, whichever way it plays.
class TweenGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel = engine::GameObject::Create("Panel");
    // Creation and enabling wait until a test activates the panel, so names, numbers and
    // PlayWhenEnabled can be set before the group reads them.
    panel->SetActive(false);
    group = panel->AddComponent<TweenGroup>();
    group->TweenGroupId = 1;
  }
  tween::Tween* AddTween(const std::string& pName, float pDuration, float pDelay = 0, int pGroup = 1,
                         engine::GameObject* pParent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(pName);
    object->transform()->SetParent((pParent ? pParent : panel)->transform(), false);
    auto* made = object->AddComponent<tween::Tween>();
    made->duration = pDuration;
    made->delay = pDelay;
    made->tweenGroup = pGroup;
    return made;
  }
  void Frames(int pCount) {
    // Four frames are one second. A quarter is exact in binary, so the summed time meets a
    // duration of 1 or 2 without rounding.
    for (int i = 0; i < pCount; ++i) engine.Step(0.25f);
  }
  void Record(const std::string& pWhat) { calls.push_back(pWhat); }
  void Listen() {
    group->OnTweensCompleted->AddListener([this] { Record("event"); });
    group->AddOnFinished(library::Delegate<void()>::From(this, &TweenGroupTest::CodeListener));
  }
  void CodeListener() { Record("listener"); }

  engine::Engine engine;
  engine::GameObject* panel = nullptr;
  TweenGroup* group = nullptr;
  std::vector<std::string> calls;
};

TEST_F(TweenGroupTest, APlayCompletesOneFrameAfterItsLongestTweenAndCallsBackInOrder) {
  tween::Tween* shortOne = AddTween("Short", 1);
  tween::Tween* longOne = AddTween("Long", 2);
  panel->SetActive(true);
  group->FindTweensInChildren();
  EXPECT_EQ(group->GetLongestPossibleDuration(), 2);
  Listen();
  engine::Coroutine play = group->PlayTweens([this] { Record("play"); });
  EXPECT_TRUE(play.IsRunning());
  EXPECT_TRUE(group->IsPlaying());
  EXPECT_TRUE(shortOne->enabled() && longOne->enabled());
  // After 4 x 0.25 = 1 second the short tween is done while the long one runs, so the group must
  // still wait. Frame 8 ends the long one, and the callbacks follow in frame 9.
  Frames(4);
  EXPECT_FALSE(shortOne->enabled());
  EXPECT_TRUE(calls.empty());
  Frames(4);
  EXPECT_FALSE(longOne->enabled()) << "the 2-second tween disabled itself in this frame";
  EXPECT_TRUE(calls.empty());
  Frames(1);
  EXPECT_THAT(calls, ElementsAre("play", "event", "listener"));
  EXPECT_FALSE(group->IsPlaying());
  EXPECT_TRUE(play.IsDone());

  calls.clear();
  // The callback given to the first play belonged to that play alone, so "play" is not recorded
  // again. Nine frames are eight for the two seconds and one for the completion.
  group->PlayTweensReversed();
  Frames(9);
  EXPECT_EQ(shortOne->progress(), 0);
  EXPECT_EQ(longOne->progress(), 0);
  EXPECT_THAT(calls, ElementsAre("event", "listener")) << "the code listeners stay subscribed";
}

TEST_F(TweenGroupTest, AnEmptyGroupCompletesInTheNextFrameAndTheDelayIsNotPartOfTheDuration) {
  panel->SetActive(true);
  Listen();
  group->PlayTweens([this] { Record("play"); });
  // Even with nothing to wait for, the callbacks do not run inside PlayTweens, so a caller can
  // finish its own work first.
  EXPECT_TRUE(calls.empty());
  Frames(1);
  EXPECT_THAT(calls, ElementsAre("play", "event", "listener"));

  AddTween("Delayed", 1, 1);
  group->FindTweensInChildren();
  // The delay of 1 and the duration of 1 give 1 here, not 2, so this value is shorter than the
  // whole play.
  EXPECT_EQ(group->GetLongestPossibleDuration(), 1);
}

TEST_F(TweenGroupTest, AGroupNotActiveAndEnabledRefusesToPlayAndDisablingDoesNotStopAPlay) {
  tween::Tween* fade = AddTween("Fade", 1);
  group->Tweens = {fade};
  struct Case {
    const char* name;
    bool active;
    bool enabled;
  };
  for (const Case& c : {Case{"inactive object", false, true}, Case{"disabled component", true, false}}) {
    SCOPED_TRACE(c.name);
    panel->SetActive(c.active);
    group->SetEnabled(c.enabled);
    int called = 0;
    // A refused play returns a coroutine that tests false, and its callback is dropped. Six frames
    // are 1.5 seconds, longer than the tween, so a play that had started after all would have
    // called back.
    EXPECT_FALSE(group->PlayTweens([&] { ++called; }));
    EXPECT_FALSE(group->PlayTweensReversed([&] { ++called; }));
    EXPECT_FALSE(fade->isPlaying());
    Frames(6);
    EXPECT_EQ(called, 0);
  }

  group->SetEnabled(true);
  panel->SetActive(true);
  int called = 0;
  group->PlayTweens([&] { ++called; });
  group->SetEnabled(false);
  Frames(6);
  EXPECT_EQ(called, 1) << "the play runs on the component, which disabling does not stop";

  group->SetEnabled(true);
  group->PlayTweens([&] { ++called; });
  Frames(1);
  // The play is one frame old. Activating the object again does not resume it, and eight frames
  // would have been enough for it to finish.
  panel->SetActive(false);
  panel->SetActive(true);
  Frames(8);
  EXPECT_EQ(called, 1) << "deactivating the object stopped the play without its callback";
}

TEST_F(TweenGroupTest, SetToEndAndSetToBeginningStopPlaysWithoutCallbacks) {
  tween::Tween* first = AddTween("First", 1);
  tween::Tween* second = AddTween("Second", 2);
  panel->SetActive(true);
  group->FindTweensInChildren();
  group->Tweens.emplace_back();  // an empty entry is passed over
  Listen();
  group->PlayTweens([this] { Record("play"); });
  Frames(1);
  // Both tweens are disabled by this call, which is what a play waits for, so one still running
  // would call back in the next frame. SetToEnd therefore has to stop the play as well.
  group->SetToEnd();
  EXPECT_EQ(first->progress(), 1);
  EXPECT_EQ(second->progress(), 1);
  EXPECT_FALSE(first->enabled() || second->enabled());
  Frames(3);
  EXPECT_TRUE(calls.empty());

  group->PlayTweensReversed([this] { Record("play"); });
  group->PlayTweensReversed([this] { Record("play"); });
  Frames(1);
  EXPECT_EQ(group->SetToBeginning(), group);
  EXPECT_EQ(first->progress(), 0);
  EXPECT_EQ(second->progress(), 0);
  EXPECT_FALSE(first->enabled() || second->enabled());
  Frames(10);
  EXPECT_TRUE(calls.empty()) << "both plays were stopped";
}

TEST_F(TweenGroupTest, ResetTweensLeavesEachAtItsStartOrEndFacingTheWayAndDisabled) {
  tween::Tween* first = AddTween("First", 1);
  tween::Tween* second = AddTween("Second", 1);
  panel->SetActive(true);
  group->FindTweensInChildren();
  second->PlayReverse();
  second->SetProgress(0.4f);
  group->ResetTweens(false);
  for (tween::Tween* each : {first, second}) {
    EXPECT_EQ(each->progress(), 1);
    EXPECT_FALSE(each->isForward());
    EXPECT_FALSE(each->enabled());
  }
  EXPECT_EQ(group->ResetTweens(true), group);
  for (tween::Tween* each : {first, second}) {
    EXPECT_EQ(each->progress(), 0) << "the start, although the tween faced backward";
    EXPECT_TRUE(each->isForward());
    EXPECT_FALSE(each->enabled());
  }

  // ResetOnPlay: a reversed play begins at the end of every tween.
  first->SetProgress(0.5f);
  group->ResetOnPlay = true;
  group->PlayTweensReversed();
  // Read before a frame has passed, so 1 comes from the reset; without it the play would go on
  // from 0.5.
  EXPECT_EQ(first->progress(), 1);
  EXPECT_TRUE(first->enabled());
  EXPECT_FALSE(first->isForward());
}

TEST_F(TweenGroupTest, ARepeatingTweenKeepsTheGroupPlayingForever) {
  AddTween("Once", 0.5f);
  tween::Tween* spinner = AddTween("Spinner", 0.5f);
  spinner->style = tween::Style::PingPong;
  panel->SetActive(true);
  group->FindTweensInChildren();
  Listen();
  group->PlayTweens();
  // Ten seconds are twenty times either duration. The ping-pong tween never disables itself, so
  // the play does not end and its callbacks do not run.
  Frames(40);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(group->IsPlaying());
}

TEST_F(TweenGroupTest, TheFirstGroupOfANameKeepsItAndDestroyingAnyOfThemRemovesIt) {
  group->TweenGroupName = "Open";
  auto* second = panel->AddComponent<TweenGroup>();
  second->TweenGroupName = "Open";
  auto* other = panel->AddComponent<TweenGroup>();
  other->TweenGroupName = "Close";
  EXPECT_EQ(TweenGroup::GetTweenGroup(panel, "Open"), nullptr) << "registered at creation, when first active";
  // Activation registers the three in the order they were added, so group takes Open and second,
  // finding it taken, is left out.
  panel->SetActive(true);
  EXPECT_EQ(TweenSceneObjectExtensions::GetTweenGroup(panel, "Open"), group);
  EXPECT_EQ(TweenGroup::GetTweenGroup(panel, "Close"), other);
  EXPECT_EQ(TweenGroup::GetTweenGroup(panel, "open"), nullptr) << "ordinal names";
  EXPECT_EQ(TweenGroup::GetTweenGroup(nullptr, "Open"), nullptr);
  engine::GameObject* elsewhere = engine::GameObject::Create("Elsewhere");
  EXPECT_EQ(TweenGroup::GetTweenGroup(elsewhere, "Open"), nullptr);

  // The lookup never gave second for this name, yet destroying it removes the entry that pointed
  // to group. After that group still exists but cannot be found by name.
  engine::DestroyImmediate(second);
  EXPECT_EQ(TweenGroup::GetTweenGroup(panel, "Open"), nullptr) << "whichever group of the name goes, the name goes";
  EXPECT_EQ(TweenGroup::GetTweenGroup(panel, "Close"), other);

  auto* unnamed = elsewhere->AddComponent<TweenGroup>();
  EXPECT_EQ(TweenGroup::GetTweenGroup(elsewhere, ""), nullptr);
  engine::DestroyImmediate(unnamed);
  engine::DestroyImmediate(panel);
  engine::GameObject* later = engine::GameObject::Create("Later");
  EXPECT_EQ(TweenGroup::GetTweenGroup(later, "Close"), nullptr);
}

TEST_F(TweenGroupTest, AGroupGathersItsOwnNumberAndItemsMadeLaterJoinIt) {
  engine::GameObject* list = engine::GameObject::Create("List");
  list->transform()->SetParent(panel->transform(), false);
  tween::Tween* fade = AddTween("Fade", 1, 0, 1, list);
  AddTween("Other", 1, 0, 2, list);
  fade->gameObject()->SetActive(false);
  panel->SetActive(true);
  group->FindTweensInChildren();
  ASSERT_EQ(group->Tweens.size(), 1u) << "inactive ones included, other numbers left out";
  EXPECT_EQ(group->Tweens[0].Get(), fade);
  auto* inner = list->AddComponent<TweenGroup>();
  inner->TweenGroupId = 2;

  engine::GameObject* item = engine::GameObject::Create("Item");
  item->SetActive(false);
  item->transform()->SetParent(list->transform(), false);
  auto* slide = item->AddComponent<tween::Tween>();
  slide->tweenGroup = 1;
  auto* pop = item->AddComponent<tween::Tween>();
  pop->tweenGroup = 2;
  item->AddComponent<AddTweenToGroupOnCreation>();
  group->AddTweenIfGroupIDMatches(slide);  // already there: not added twice
  // Creation runs here with the numbers already set. The panel's group is offered slide again and
  // holds it once; pop has number 2 and joins only inner, the group on List.
  item->SetActive(true);
  Frames(1);
  ASSERT_EQ(group->Tweens.size(), 2u);
  EXPECT_EQ(group->Tweens[1].Get(), slide);
  ASSERT_EQ(inner->Tweens.size(), 1u);
  EXPECT_EQ(inner->Tweens[0].Get(), pop);

  group->Tweens.emplace_back();
  std::vector<const tween::Tween*> seen;
  group->RunActionOnTweens([&](tween::Tween* pTween) { seen.push_back(pTween); });
  EXPECT_THAT(seen, ElementsAre(fade, slide, nullptr)) << "empty entries are handed over";
}

TEST_F(TweenGroupTest, PlayWhenEnabledPlaysAtEveryEnablingAndACopyPlaysItsOwnTweens) {
  tween::Tween* fade = AddTween("Fade", 0.5f);
  group->PlayWhenEnabled = true;
  group->TweenGroupName = "Show";
  // Gathered before the activation, because PlayWhenEnabled starts the play there with whatever
  // the list holds.
  group->FindTweensInChildren();
  panel->SetActive(true);
  EXPECT_TRUE(fade->enabled());
  EXPECT_TRUE(group->IsPlaying());
  Frames(3);
  EXPECT_FALSE(group->IsPlaying());

  // Copied while inactive, so the copy does not play before the checks on its list. Its reference
  // points to its own child, not to the original's tween.
  panel->SetActive(false);
  engine::GameObject* copy = engine::Instantiate(panel);
  auto* copied = copy->GetComponent<TweenGroup>();
  ASSERT_EQ(copied->Tweens.size(), 1u);
  tween::Tween* copiedFade = copied->Tweens[0].Get();
  ASSERT_NE(copiedFade, nullptr);
  EXPECT_NE(copiedFade, fade);
  EXPECT_EQ(copiedFade->gameObject()->transform()->parent(), copy->transform());
  fade->SetProgress(0.25f);
  copy->SetActive(true);
  // Both panels use the name Show and each finds its own group, because a name is unique only
  // within its object.
  EXPECT_EQ(TweenGroup::GetTweenGroup(copy, "Show"), copied);
  EXPECT_EQ(TweenGroup::GetTweenGroup(panel, "Show"), group);
  EXPECT_TRUE(copiedFade->enabled());
  EXPECT_FALSE(fade->isPlaying()) << "the original is not played by the copy";
}

}  // namespace
}  // namespace vyk::quillon
