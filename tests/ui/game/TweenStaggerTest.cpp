// The components that prepare library tweens of list items and panels: the stagger of an item's
// tween delays by its place (sibling index, visible siblings only, or assigned-order index),
// recalculated from the cached template delays, and the reset and autoplay of a panel's tweens
// each time it is shown, with a delayed play that hiding drops.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binding/lists/AssignedOrderChild.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "ui/game/animation/ResetTweensOnEnable.h"
#include "ui/game/animation/SetTweenDelayFromChildIndex.h"

namespace vyk::quillon {
namespace {

// The three vectors run in parallel: index i gives an item, its tween and its stagger, so
// staggers[2] works on tweens[2] of items[2].
class TweenStaggerTest : public ::testing::Test {
 protected:
  // A list of pCount items, each with a tween of the template delay 0.2 and a stagger of 0.1,
  // built while the list is hidden (as a list fills its items before showing them).
  void MakeList(int pCount) {
    list = engine::GameObject::Create("List");
    // The list goes inactive before any item is attached, so the staggers do not act while they
    // are being built. A test can still change their fields or hide siblings, and SetActive(true)
    // then runs them all with the final settings.
    list->SetActive(false);
    for (int i = 0; i < pCount; ++i) {
      engine::GameObject* item = engine::GameObject::Create("Item" + std::to_string(i));
      item->transform()->SetParent(list->transform(), false);
      auto* made = item->AddComponent<tween::Tween>();
      made->delay = 0.2f;
      made->duration = 0.5f;
      auto* stagger = item->AddComponent<SetTweenDelayFromChildIndex>();
      stagger->Delay = 0.1f;
      // The tween has to be on the item already: Reset() collects the object's tweens into
      // TweenTargets, and called earlier it would find none.
      stagger->Reset();
      items.push_back(item);
      tweens.push_back(made);
      staggers.push_back(stagger);
    }
  }
  void Frames(int pCount, float pDelta = 0.1f) {
    for (int i = 0; i < pCount; ++i) engine.Step(pDelta);
  }

  engine::Engine engine;
  engine::GameObject* list = nullptr;
  std::vector<engine::GameObject*> items;
  std::vector<tween::Tween*> tweens;
  std::vector<SetTweenDelayFromChildIndex*> staggers;
};

TEST_F(TweenStaggerTest, AnItemsDelayGrowsWithItsPlaceAmongItsSiblings) {
  struct Case {
    const char* name;
    bool ignoreDisabled;
    bool firstHidden;
    int listIndex;  // -1: no assigned-order child
    float delay;    // of the third item
  };
  // The delay is the template's 0.2 plus 0.1 for each place. Place 2 gives 0.4; with the hidden
  // first sibling left out the third item is at place 1 and gets 0.3; list index 7 gives 0.9. The
  // last row also hides a sibling and ignores it, so 0.9 instead of 0.3 shows which source takes
  // precedence.
  const std::vector<Case> cases = {
      {"position 2", false, false, -1, 0.4f},
      {"an inactive first sibling still counts", false, true, -1, 0.4f},
      {"inactive earlier siblings left out", true, true, -1, 0.3f},
      {"the assigned-order index wins", true, true, 7, 0.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case destroyed its list, so the pointers left in these vectors no longer point
    // at live objects, and index 2 has to mean the new third item.
    items.clear();
    tweens.clear();
    staggers.clear();
    MakeList(3);
    ASSERT_EQ(staggers[2]->TweenTargets.size(), 1u) << "the editor's reset took the object's tween";
    // Only the third item gets this flag. The second keeps counting inactive siblings, which is
    // why its delay is 0.3 in every case, even with the first item hidden.
    staggers[2]->IgnoreDisabledSiblings = c.ignoreDisabled;
    if (c.firstHidden) items[0]->SetActive(false);
    if (c.listIndex >= 0) items[2]->AddComponent<AssignedOrderChild>()->SetListIndex(c.listIndex);
    list->SetActive(true);
    EXPECT_FLOAT_EQ(tweens[2]->delay, c.delay);
    EXPECT_FLOAT_EQ(tweens[1]->delay, 0.3f);
    EXPECT_FLOAT_EQ(tweens[0]->delay, 0.2f);
    // The cache must still hold 0.2 after the stagger has been written to the tween, since later
    // recalculations start from it.
    ASSERT_EQ(staggers[2]->CachedInitialDelays().size(), 1u);
    EXPECT_FLOAT_EQ(staggers[2]->CachedInitialDelays()[0], 0.2f) << "the template's delay";
    engine::DestroyImmediate(list);
  }
}

TEST_F(TweenStaggerTest, RecalculatingOnEnableStartsFromTheCachedDelayAndRestartsTheTween) {
  MakeList(5);
  staggers[1]->RecalculateWhenEnabled = true;
  list->SetActive(true);
  EXPECT_FLOAT_EQ(tweens[1]->delay, 0.3f);
  // The recalculation runs one frame after enabling. From the cached value it gives 0.2 + 0.1 =
  // 0.3 again; from the tween's current delay it would give 0.4.
  Frames(1);
  EXPECT_FLOAT_EQ(tweens[1]->delay, 0.3f) << "a frame after the first enabling: from the cache, not added twice";
  EXPECT_TRUE(tweens[1]->isPlaying());

  items[1]->SetActive(false);
  // Last of five siblings is index 4, so the next recalculation has to give 0.2 + 4 × 0.1 = 0.6.
  items[1]->transform()->SetSiblingIndex(4);
  // A progress other than 0 makes the restart visible in the check after the next frame.
  tweens[1]->SetProgress(0.7f);
  items[1]->SetActive(true);
  EXPECT_FLOAT_EQ(tweens[1]->delay, 0.3f) << "not before the next frame";
  Frames(1);
  EXPECT_FLOAT_EQ(tweens[1]->delay, 0.6f);
  EXPECT_EQ(tweens[1]->progress(), 0) << "restarted";
  EXPECT_TRUE(tweens[1]->enabled() && tweens[1]->isForward());

  // Hidden again before the frame is over: the recalculation is dropped.
  items[1]->SetActive(false);
  // At index 0 a recalculation would give 0.2, so a delay still at 0.6 after two frames proves
  // that none ran.
  items[1]->transform()->SetSiblingIndex(0);
  items[1]->SetActive(true);
  items[1]->SetActive(false);
  Frames(2);
  EXPECT_FLOAT_EQ(tweens[1]->delay, 0.6f);
}

// Reuses the engine and Frames() of the base fixture but not its list, which stays null here. The
// panel is left inactive by SetUp, so each test sets its options before the first showing.
class ResetTweensOnEnableTest : public TweenStaggerTest {
 protected:
  void SetUp() override {
    panel = engine::GameObject::Create("Panel");
    panel->SetActive(false);
    for (int i = 0; i < 2; ++i) {
      auto* made = panel->AddComponent<tween::Tween>();
      made->duration = 1;
      // The tweens start halfway, so a progress of 0 later can only come from a reset.
      made->SetProgress(0.5f);
      fades.push_back(made);
    }
    reset = panel->AddComponent<ResetTweensOnEnable>();
    // Called after both tweens were added, so that both end up in TweenTargets.
    reset->Reset();
  }
  engine::GameObject* panel = nullptr;
  ResetTweensOnEnable* reset = nullptr;
  std::vector<tween::Tween*> fades;
};

TEST_F(ResetTweensOnEnableTest, EachShowingResetsAndPlaysAndEachHidingResets) {
  ASSERT_EQ(reset->TweenTargets.size(), 2u);
  panel->SetActive(true);
  for (tween::Tween* fade : fades) {
    EXPECT_EQ(fade->progress(), 0);
    EXPECT_TRUE(fade->enabled()) << "played forward at once";
    EXPECT_TRUE(fade->isPlaying());
  }
  // Five frames of 0.1 s are half of the 1 s duration.
  Frames(5);
  EXPECT_FLOAT_EQ(fades[0]->progress(), 0.5f);
  panel->SetActive(false);
  for (tween::Tween* fade : fades) {
    EXPECT_EQ(fade->progress(), 0);
    EXPECT_FALSE(fade->enabled());
  }

  reset->Autoplay = false;
  // Hiding left both tweens at 0, so one is moved away from its start to show that showing the
  // panel resets it even without autoplay.
  fades[1]->SetProgress(0.3f);
  panel->SetActive(true);
  Frames(3);
  for (tween::Tween* fade : fades) {
    EXPECT_EQ(fade->progress(), 0) << "reset and left disabled";
    EXPECT_FALSE(fade->enabled());
  }
}

TEST_F(ResetTweensOnEnableTest, ADelayedPlayWaitsAndHidingTheObjectDropsIt) {
  reset->DelayBeforeAutoplay = 0.3f;
  panel->SetActive(true);
  EXPECT_FALSE(fades[0]->enabled());
  Frames(1);
  panel->SetActive(false);  // hidden 0.1 s after being shown
  // Shown and hidden again within one frame, so that a second pending play is started and dropped
  // on top of the first. The five frames that follow last 0.5 s, longer than the 0.3 s delay, and
  // would let either of them fire.
  panel->SetActive(true);
  panel->SetActive(false);
  Frames(5);
  for (tween::Tween* fade : fades) {
    EXPECT_EQ(fade->progress(), 0) << "at its start, never played";
    EXPECT_FALSE(fade->enabled());
  }

  panel->SetActive(true);
  Frames(2);
  EXPECT_FALSE(fades[0]->enabled()) << "0.2 s of 0.3";
  // This brings the wait to 0.4 s, clear of the 0.3 s limit, where a sum of 0.1 steps could land
  // on either side.
  Frames(2);
  EXPECT_TRUE(fades[0]->enabled() && fades[1]->enabled()) << "after 0.3 s";
  EXPECT_TRUE(fades[0]->isPlaying());
}

TEST_F(ResetTweensOnEnableTest, CreationDisablesEveryTargetAtItsStart) {
  fades[0]->SetEnabled(true);
  // An empty entry among the targets has to be passed over both when the panel is shown and when
  // it is hidden.
  reset->TweenTargets.emplace_back();
  panel->SetActive(true);
  panel->SetActive(false);
  auto* fresh = engine::GameObject::Create("Fresh");
  fresh->SetActive(false);
  auto* glow = fresh->AddComponent<tween::Tween>();
  glow->SetProgress(0.8f);
  auto* component = fresh->AddComponent<ResetTweensOnEnable>();
  component->TweenTargets.emplace_back(glow);
  // Without autoplay nothing enables the tween again, so the disabled state seen at the end is the
  // one that creation left.
  component->Autoplay = false;
  fresh->SetActive(true);
  EXPECT_EQ(glow->progress(), 0);
  EXPECT_FALSE(glow->enabled());
}

}  // namespace
}  // namespace vyk::quillon
