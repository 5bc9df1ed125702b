// The progress values view's walk and moments, the slider views with their tweens on hand-driven
// frames, the position, anchor, layout, scroll focus and tween views, and the duration and
// information-table views.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "binding/views/InfoTableBase.h"
#include "binding/views/UIModelPositionViews.h"
#include "binding/views/UIModelProgressViews.h"
#include "binding/views/UIModelTimeViews.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/tween/TweenTransform.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon {
namespace {

using library::Value;
using Moment = UIModelProgressValuesView;

// Inputs are written to the panel's context, and views are added below it. The progress view
// writes its output to a second context, so a test can clear or search the results without
// touching the inputs.
class ProgressAndPositionViewsTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    // The progress text is built from this pattern: amount 50 and maximum 100 give "50/100".
    UseTexts({{"DIVIDE_SYMBOL", "{0}/{1}"}});
    panel = MakeUI("Panel");
    context = panel->AddComponent<UIModelContextBase>();
    results = MakeUI("Results", panel)->AddComponent<UIModelContextBase>();
  }
  template <class V, class F>
  V* Add(F&& pSetUp, engine::GameObject* pParent = nullptr) {
    // The object is inactive while pSetUp fills in the view's fields, so the view first becomes
    // active with its keys and targets complete. Without a given parent it goes below the panel,
    // where it can find the context.
    engine::GameObject* object = MakeUI("View", pParent ? pParent : panel);
    object->SetActive(false);
    V* view = object->AddComponent<V>();
    pSetUp(*view, *object);
    object->SetActive(true);
    return view;
  }
  UIModelProgressValuesView* AddProgress(float pFillTime) {
    return Add<UIModelProgressValuesView>([&](UIModelProgressValuesView& v, engine::GameObject&) {
      v.BaseNumberKey = "level";
      v.OriginalAmountKey = "xp";
      v.GainAmountKey = "gain";
      v.MaxAmountsListKey = "ladder";
      v.Target = results;
      // The time is in seconds; with 0 the current moment equals the final one at once.
      v.FillTime = pFillTime;
    });
  }
  static Value Ladder(std::initializer_list<int64_t> pMaxima) {
    auto list = std::make_shared<library::ValueList>();
    for (int64_t m : pMaxima) list->push_back(Value(m));
    return Value(list);
  }
  template <class T>
  T Read(const std::string& pKey) {
    // A missing key fails the test but lets it continue with a zero or empty value, so one run
    // reports every missing key.
    T value{};
    EXPECT_TRUE(results->SearchWithKey(pKey, value, false)) << pKey;
    return value;
  }

  engine::GameObject* panel = nullptr;
  UIModelContextBase* context = nullptr;
  UIModelContextBase* results = nullptr;
};

// --- the walk ---------------------------------------------------------------------------------

TEST_F(ProgressAndPositionViewsTest, TheWalkTakesEachStepWhileTheAmountIsAboveIt) {
  struct Case {
    int64_t base;
    int64_t gain;
    float progress;
    std::vector<int64_t> maxima;
    int32_t increments;
    bool finished;
    float value;
    int64_t maxValue;
  };
  // The amount is base plus gain times progress, and each step is taken off while the amount is
  // above it. In the second row 50 + 300 = 350; less 100 and 200 that leaves 50, which is not
  // above 300, so there are two increments. In the third, 500 less 100 and 200 leaves 200 with no
  // step to follow, so the walk has not finished and the last maximum stays.
  const std::vector<Case> cases = {
      {50, 300, 0, {100, 200, 300}, 0, true, 50, 100},
      {50, 300, 1, {100, 200, 300}, 2, true, 50, 300},
      {500, 0, 1, {100, 200}, 2, false, 200, 200},  // the ladder runs out
      {100, 0, 0, {100, 200}, 0, true, 100, 100},   // equal to a step is not above it
      {7, 0, 0, {}, 0, false, 7, 0},                // no ladder
  };
  for (const Case& c : cases) {
    const auto walked = Moment::GetProgressValue(c.base, c.gain, c.progress, c.maxima);
    EXPECT_EQ(walked.Increments, c.increments) << c.base;
    EXPECT_EQ(walked.HasFinished, c.finished) << c.base;
    EXPECT_FLOAT_EQ(walked.value, c.value) << c.base;
    EXPECT_EQ(walked.maxValue, c.maxValue) << c.base;
  }
  // The empty ladder gives a maximum of 0, and the result has to be a full bar rather than a
  // division by zero.
  EXPECT_FLOAT_EQ(Moment::GetProgressValue(7, 0, 0, {}).Progress(), 1.0f) << "a maximum of 0 reads as full";
}

TEST_F(ProgressAndPositionViewsTest, TheThreeMomentsMoveFromBeforeToAfterTheGain) {
  auto* view = AddProgress(2.0f);
  context->SetValue("level", int32_t{1});
  context->SetValue("xp", int64_t{50});
  context->SetValue("gain", int32_t{300});  // a 32-bit gain is widened
  context->SetValue("ladder", Ladder({100, 200, 300}));
  Frame();
  EXPECT_EQ(Read<int32_t>("Original/Number"), 1);
  EXPECT_EQ(Read<int64_t>("Original/Amount"), 50);
  EXPECT_EQ(Read<int64_t>("Original/MaxAmount"), 100);
  EXPECT_FLOAT_EQ(Read<float>("Original/Progress"), 0.5f);
  EXPECT_EQ(Read<std::string>("Original/AmountOfMaxText"), "50/100");
  EXPECT_FALSE(Read<bool>("Original/HasIncrement"));
  // The final number is the level plus the steps taken: 1 + 2 = 3.
  EXPECT_EQ(Read<int32_t>("Final/Number"), 3);
  EXPECT_EQ(Read<int32_t>("Final/Increment"), 2);
  EXPECT_TRUE(Read<bool>("Final/HasIncrement"));
  EXPECT_EQ(Read<int64_t>("Final/Amount"), 50);
  EXPECT_EQ(Read<int64_t>("Final/MaxAmount"), 300);
  // The amount left after two steps is measured against the third: 50 of 300.
  EXPECT_NEAR(Read<float>("Final/Progress"), 50.0f / 300.0f, 1e-6);
  EXPECT_EQ(Read<int32_t>("Current/Number"), 1) << "the first frame shows the before-gain moment";
  EXPECT_FALSE(view->isFilled);
  // A frame lasts a thirtieth of a second, so 30 frames add about half the gain: 50 + 150 = 200,
  // less 100 leaves 100 of 200. One frame more or less does not change the number.
  for (int i = 0; i < 30; ++i) Frame();  // one second of the two
  const int32_t halfway = Read<int32_t>("Current/Number");
  EXPECT_EQ(halfway, 2) << "50 + 150 = 200: past the first step";
  // Together with the loop above that makes 70 frames, ten more than the two seconds need.
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_TRUE(view->isFilled);
  EXPECT_EQ(Read<int32_t>("Current/Number"), 3);
  EXPECT_EQ(Read<int64_t>("Current/MaxAmount"), 300);
}

TEST_F(ProgressAndPositionViewsTest, PastTheLastStepProgressIsOneAndUnchangedInputsWriteNothing) {
  AddProgress(0);
  context->SetValue("level", int32_t{0});
  context->SetValue("xp", int64_t{500});
  context->SetValue("gain", int64_t{0});
  context->SetValue("ladder", Ladder({100, 200}));
  Frame();
  // Taking 100 and 200 from 500 leaves 200, which is also the last maximum, so the bar is full
  // although the ladder ran out.
  EXPECT_EQ(Read<int64_t>("Current/Amount"), 200);
  EXPECT_FLOAT_EQ(Read<float>("Current/Progress"), 1.0f);
  EXPECT_EQ(Read<int32_t>("Current/Number"), 2) << "FillTime 0: the current moment is the final one at once";
  // Clearing the results makes any new write visible, because the old output can no longer be
  // mistaken for it.
  results->ClearValues();
  // Level, amount and gain keep their values, and those are what the view compares to decide
  // whether to write again.
  context->SetValue("ladder", Ladder({1, 2}));  // a changed ladder alone is not noticed
  Frame();
  library::Value any;
  EXPECT_FALSE(results->SearchWithKey("Current/Amount", any, false));
}

TEST_F(ProgressAndPositionViewsTest, AllInputsAtZeroOnTheFirstChangeWriteNothing) {
  AddProgress(1);
  // Level, amount and gain are absent and count as zero, which the view does not see as a change,
  // even with a ladder present.
  context->SetValue("ladder", Ladder({100}));
  Frame();
  library::Value any;
  EXPECT_FALSE(results->SearchWithKey("Original/Amount", any, false));
}

// --- sliders ----------------------------------------------------------------------------------

TEST_F(ProgressAndPositionViewsTest, SliderTweensFollowTheirSetting) {
  using Setting = UIModelSliderView::TweenSettings;
  // Here end is the value the slider must finally show, which differs from target in the
  // InstantInverse rows.
  struct Case {
    Setting setting;
    float start;
    float target;
    bool tweens;
    float end;
  };
  // UpwardsOnly and DownwardsOnly tween in their own direction and jump in the other.
  // InstantInverse never tweens: it shows the target, held to at most 1, less 1, so 0.25 gives
  // -0.75 and 3.0 gives 0.
  const std::vector<Case> cases = {
      {Setting::None, 0.8f, 0.3f, false, 0.3f},         {Setting::BiDirectional, 0.8f, 0.3f, true, 0.3f},
      {Setting::UpwardsOnly, 0.8f, 0.3f, false, 0.3f},  {Setting::UpwardsOnly, 0.3f, 0.8f, true, 0.8f},
      {Setting::DownwardsOnly, 0.3f, 0.8f, false, 0.8f}, {Setting::DownwardsOnly, 0.8f, 0.3f, true, 0.3f},
      {Setting::InstantInverse, 0.5f, 0.25f, false, -0.75f}, {Setting::InstantInverse, 0.5f, 3.0f, false, 0.0f},
  };
  int index = 0;
  for (const Case& c : cases) {
    auto* slider = MakeUI("Slider", panel)->AddComponent<engine::Slider>();
    // The inverse rows need values below zero; with a minimum of 0 the slider would hold -0.75 at
    // 0.
    slider->SetMinValue(-1);
    slider->SetValue(c.start);
    // Views from earlier rows stay alive below the same panel, so every row gets its own key. The
    // index is already raised here, so failure messages count rows from 1.
    const std::string key = "fill" + std::to_string(index++);
    auto* view = Add<UIModelSliderView>([&](UIModelSliderView& v, engine::GameObject&) {
      v.SliderComponent = slider;
      v.Key = key;
      v.Tween = c.setting;
      v.TweenDuration = 0.5f;
      v.TweenDelay = 0.1f;
    });
    context->SetValue(key, c.target);
    Frame();
    EXPECT_EQ(view->IsTweening(), c.tweens) << index;
    if (c.tweens) {
      EXPECT_FLOAT_EQ(slider->value(), c.start) << "the delay holds the start";
      for (int i = 0; i < 9; ++i) Frame();  // 0.3 s: 0.2 s into the half-second move
      // The slider has to be clearly away from both ends. The shape of the movement between them
      // is left open.
      EXPECT_GT(std::fabs(slider->value() - c.start), 0.01f);
      EXPECT_GT(std::fabs(slider->value() - c.target), 0.01f);
      // Delay and move take 0.6 s together, and by now about 0.97 s have passed.
      for (int i = 0; i < 20; ++i) Frame();
      EXPECT_FALSE(view->IsTweening());
    }
    EXPECT_FLOAT_EQ(slider->value(), c.end) << index;
  }
}

TEST_F(ProgressAndPositionViewsTest, TheFlexibleSliderShowsTheRatioOnZeroToOne) {
  EXPECT_FLOAT_EQ(UIModelFlexibleSliderView::Ratio(25, 100), 0.25f);
  EXPECT_FLOAT_EQ(UIModelFlexibleSliderView::Ratio(250, 100), 1.0f);
  EXPECT_FLOAT_EQ(UIModelFlexibleSliderView::Ratio(0, 0), 0.0f) << "0 over 0 is empty, not NaN";
  EXPECT_FLOAT_EQ(UIModelFlexibleSliderView::Ratio(5, 0), 1.0f) << "a positive value over 0 fills";
  auto* slider = MakeUI("Slider", panel)->AddComponent<engine::Slider>();
  // Both settings would spoil a ratio: on a 0 to 10 range 0.25 is almost empty, and whole numbers
  // would round it to 0. The view has to replace them itself.
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  Add<UIModelFlexibleSliderView>([&](UIModelFlexibleSliderView& v, engine::GameObject&) { v.SliderComponent = slider; });
  // The set-up names no keys, so this also fixes the default key names "SliderValue" and
  // "SliderMaxValue".
  context->SetValue("SliderValue", int32_t{25});
  context->SetValue("SliderMaxValue", int64_t{100});
  Frame();
  EXPECT_FALSE(slider->wholeNumbers());
  EXPECT_FLOAT_EQ(slider->maxValue(), 1.0f);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  context->SetValue("SliderMaxValue", int64_t{0});
  // A bar showing 0.25 has to return to 0 here; a NaN from 0 / 0 would fail both checks below.
  context->SetValue("SliderValue", int32_t{0});
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  EXPECT_FALSE(std::isnan(slider->value()));
}

TEST_F(ProgressAndPositionViewsTest, TheSliderMaximumViewSetsTheMaximumAndClampsTheValue) {
  auto* slider = MakeUI("Slider", panel)->AddComponent<engine::Slider>();
  slider->SetMaxValue(100);
  slider->SetValue(80);
  Add<UIModelSliderMaximumView>([&](UIModelSliderMaximumView& v, engine::GameObject&) { v.SliderComponent = slider; });
  // The key is again the view's default. Lowering the maximum from 100 to 50 pulls the value of 80
  // down with it.
  context->SetValue("SliderMax", int32_t{50});
  Frame();
  EXPECT_FLOAT_EQ(slider->maxValue(), 50.0f);
  EXPECT_FLOAT_EQ(slider->value(), 50.0f);
}

// --- position views ---------------------------------------------------------------------------

TEST_F(ProgressAndPositionViewsTest, ThePositionViewSetsTheAnchoredPositionOfARectangle) {
  engine::GameObject* moved = MakeUI("Moved", panel);
  auto* rect = dynamic_cast<engine::RectTransform*>(moved->transform());
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  // An object made this way has a plain transform, unlike those from MakeUI, so it covers the case
  // of a target that is not a rectangle.
  engine::GameObject* plain = engine::GameObject::Create("Plain");
  Add<UIModelPositionView>([&](UIModelPositionView& v, engine::GameObject&) {
    v.Target = rect;
    v.Key = "p";
  });
  auto* skipping = Add<UIModelPositionView>([&](UIModelPositionView& v, engine::GameObject&) {
    v.Target = plain->transform();
    v.Key = "p";
    // With this flag the value goes into the local position, all three axes included. The
    // rectangle above takes x and y as its anchored position and drops the 3.
    v.DoLocal = true;
  });
  context->SetValue("p", Value::Box(engine::Vector3(10, 20, 3)));
  Frame();
  EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(10, 20));
  EXPECT_EQ(plain->transform()->localPosition(), engine::Vector3(10, 20, 3));
  (void)skipping;
}

TEST_F(ProgressAndPositionViewsTest, TheAnchorViewTakesOnlyTheHorizontalFraction) {
  engine::GameObject* marker = MakeUI("Marker", panel);
  auto* rect = dynamic_cast<engine::RectTransform*>(marker->transform());
  // Starting away from zero shows that the view also resets the offset, so the marker sits exactly
  // on its anchor.
  rect->SetAnchoredPosition({5, 5});
  Add<UIModelAnchorPositionView>([&](UIModelAnchorPositionView& v, engine::GameObject&) {
    v.Target = rect;
    v.Key = "at";
    v.anchorMinY = 0.1f;
    v.anchorMaxY = 0.9f;
  });
  // The x of 0.25 goes into both anchors. The y of 7 is ignored, since the vertical anchors come
  // from the view's own two fields.
  context->SetValue("at", Value::Box(engine::Vector3(0.25f, 7, 0)));
  Frame();
  EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.25f, 0.1f));
  EXPECT_EQ(rect->anchorMax(), engine::Vector2(0.25f, 0.9f));
  EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(0, 0));
}

TEST_F(ProgressAndPositionViewsTest, TheLayoutElementViewSetsOnlyTheSizesItFinds) {
  auto* element = MakeUI("Element", panel)->AddComponent<engine::LayoutElement>();
  // The context never gets a value for "h", so this height has to survive the update.
  element->SetMinHeight(33);
  Add<UIModelLayoutElementView>([&](UIModelLayoutElementView& v, engine::GameObject&) {
    v.Target = element;
    v.MinWidthKey = "w";
    v.MinHeightKey = "h";
    v.PrefHeightKey = "ph";
  });
  context->SetValue("w", int32_t{120});
  context->SetValue("ph", "44.5");
  Frame();
  EXPECT_FLOAT_EQ(element->minWidth(), 120);
  EXPECT_FLOAT_EQ(element->minHeight(), 33) << "missing: unchanged";
  EXPECT_FLOAT_EQ(element->preferredHeight(), 44.5f);
}

TEST_F(ProgressAndPositionViewsTest, TheTweenViewSetsEndStartAndDelayButNeverPlays) {
  engine::GameObject* moving = MakeUI("Moving", panel);
  auto* tween = moving->AddComponent<tween::TweenPosition>();
  // With the tween switched off, any movement of the object has to come from the view's snap.
  tween->SetEnabled(false);
  tween->to = engine::Vector3(1, 1, 1);
  tween->delay = 0.5f;
  Add<UIModelTweenView>([&](UIModelTweenView& v, engine::GameObject&) {
    v.TargetTween = tween;
    v.Key = "to";
    v.NewFromKey = "from";
    v.NewDelayKey = "delay";
    v.DoSnapToStartPositionOnNewFromKey = true;
  });
  // A two-dimensional value is accepted and its z becomes 0, replacing the 1 set above.
  context->SetValue("to", Value::Box(engine::Vector2(4, 5)));
  context->SetValue("from", Value::Box(engine::Vector2(-2, 3)));
  context->SetValue("delay", -1.0f);
  Frame();
  EXPECT_EQ(tween->to, engine::Vector3(4, 5, 0));
  EXPECT_EQ(tween->from, engine::Vector3(-2, 3, 0));
  EXPECT_EQ(moving->transform()->localPosition(), engine::Vector3(-2, 3, 0)) << "snapped to its start";
  EXPECT_FLOAT_EQ(tween->delay, 0.5f) << "a negative delay is ignored";
  EXPECT_FALSE(tween->isPlaying());
  // A valid delay is taken by the same view, so the earlier refusal concerned the value and not
  // the key.
  context->SetValue("delay", 0.25f);
  Frame();
  EXPECT_FLOAT_EQ(tween->delay, 0.25f);
}

// --- scroll focus -----------------------------------------------------------------------------

class ScrollFocusTest : public ProgressAndPositionViewsTest {
 protected:
  // The scene is a 400 high content in a 100 high view, holding four items of 100 stacked from the
  // top. The range to scroll is therefore 300.
  void SetUp() override {
    ProgressAndPositionViewsTest::SetUp();
    engine::GameObject* viewport = MakeUI("Scroll", panel);
    viewportRect = dynamic_cast<engine::RectTransform*>(viewport->transform());
    viewportRect->SetSizeDelta({100, 100});
    scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::GameObject* content = MakeUI("Content", viewport);
    contentRect = dynamic_cast<engine::RectTransform*>(content->transform());
    // The content hangs from the top edge with its pivot there, so a normalised position of 1
    // shows its top and 0 its bottom.
    contentRect->SetAnchorMin({0, 1});
    contentRect->SetAnchorMax({1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetSizeDelta({0, 400});
    scroll->SetContent(contentRect);
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* item = MakeUI("Item" + std::to_string(i), content);
      auto* rect = dynamic_cast<engine::RectTransform*>(item->transform());
      rect->SetAnchorMin({0.5f, 1});
      rect->SetAnchorMax({0.5f, 1});
      rect->SetPivot({0.5f, 1});
      rect->SetSizeDelta({100, 100});
      rect->SetAnchoredPosition({0, -100.0f * static_cast<float>(i)});
      // With the second item switched off, index 1 means the third child and index 2 the fourth.
      // Counting all the children would scroll to the wrong place.
      if (i == 1) item->SetActive(false);
    }
    Add<UIModelScrollFocusView>([&](UIModelScrollFocusView& v, engine::GameObject&) {
      v.ScrollComponent = scroll;
      v.ItemRootComponent = contentRect;
      v.Key = "focus";
      // Two zeros line up the item's leading edge with the leading edge of the view: top to top
      // here, left to left in the horizontal list.
      v.TargetPositionInScroll = 0;
      v.TargetItemAnchor = 0;
    });
  }
  engine::RectTransform* viewportRect = nullptr;
  engine::RectTransform* contentRect = nullptr;
  engine::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollFocusTest, TheNthActiveChildIsScrolledToAfterTwoFrameEnds) {
  scroll->SetVerticalNormalizedPosition(1);
  context->SetValue("focus", int32_t{2});  // active children: 0, 2, 3 -> the fourth child
  // The view moves the content one frame end after the value arrives, so a test that checks
  // earlier sees the old position.
  Frame();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "the first frame end only";
  Frame();
  // The fourth child's top edge at y 300 of a 400 high content in a 100 high view: offset 300
  // of a range of 300, normalised position 0.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5);
}

TEST_F(ScrollFocusTest, AnIndexBeyondTheActiveChildrenOrNegativeScrollsNothing) {
  // Three children are active, so the valid indexes are 0 to 2. Index 3 would still be valid if
  // the inactive child were counted.
  for (const int32_t index : {3, -1}) {
    // No item of this list lies at 0.5: the active ones belong at 1, one third and 0. Any
    // scrolling would show.
    scroll->SetVerticalNormalizedPosition(0.5f);
    context->SetValue("focus", index);
    Frame();
    Frame();
    // This is one frame more than a scroll needs, so a late one would be caught too.
    Frame();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f) << index;
  }
}

TEST_F(ScrollFocusTest, AContentShorterThanTheViewScrollsNothing) {
  // A content of 80 in a view of 100 leaves no distance to scroll, and the range of -20 must not
  // be used as a divisor.
  contentRect->SetSizeDelta({0, 80});
  scroll->SetVerticalNormalizedPosition(0.5f);
  context->SetValue("focus", int32_t{0});
  Frame();
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
}

// A horizontal list: four items 100 wide side by side from the left end of a 400 wide content
// in a 100 wide view (the second inactive); each index scrolls to its own place.
class HorizontalScrollFocusTest : public ProgressAndPositionViewsTest {
 protected:
  // This is the vertical set-up turned on its side. Left is the start, so positions count from 0
  // upwards instead of from 1 down.
  void SetUp() override {
    ProgressAndPositionViewsTest::SetUp();
    engine::GameObject* viewport = MakeUI("Scroll", panel);
    dynamic_cast<engine::RectTransform*>(viewport->transform())->SetSizeDelta({100, 100});
    scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    engine::GameObject* content = MakeUI("Content", viewport);
    auto* contentRect = dynamic_cast<engine::RectTransform*>(content->transform());
    contentRect->SetAnchorMin({0, 0});
    contentRect->SetAnchorMax({0, 1});
    contentRect->SetPivot({0, 0.5f});
    contentRect->SetSizeDelta({400, 0});
    scroll->SetContent(contentRect);
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* item = MakeUI("Item" + std::to_string(i), content);
      auto* rect = dynamic_cast<engine::RectTransform*>(item->transform());
      rect->SetAnchorMin({0, 0.5f});
      rect->SetAnchorMax({0, 0.5f});
      rect->SetPivot({0, 0.5f});
      rect->SetSizeDelta({100, 100});
      // Item i has its left edge at 100 * i, which puts the active ones at 0, 200 and 300.
      rect->SetAnchoredPosition({100.0f * static_cast<float>(i), 0});
      if (i == 1) item->SetActive(false);
    }
    Add<UIModelScrollFocusView>([&](UIModelScrollFocusView& v, engine::GameObject&) {
      v.ScrollComponent = scroll;
      v.ItemRootComponent = contentRect;
      v.Key = "focus";
      v.TargetPositionInScroll = 0;
      v.TargetItemAnchor = 0;
    });
  }
  engine::ScrollRect* scroll = nullptr;
};

TEST_F(HorizontalScrollFocusTest, EachActiveItemIsScrolledToItsOwnPlaceFromTheLeftEnd) {
  // Active children 0, 2, 3 at x 0, 200 and 300; the range is 400 - 100 = 300.
  const std::pair<int32_t, float> cases[] = {{2, 1.0f}, {0, 0.0f}, {1, 200.0f / 300}};
  for (const auto& [index, expected] : cases) {
    // Starting from the middle each time means that even index 0 needs a real movement to reach
    // its place.
    scroll->SetHorizontalNormalizedPosition(0.5f);
    context->SetValue("focus", index);
    Frame();
    Frame();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), expected, 1e-5) << index;
  }
}

// --- durations and tables ---------------------------------------------------------------------

TEST_F(ProgressAndPositionViewsTest, TheDurationViewShowsTheShortDurationText) {
  auto* label = MakeUI("Label", panel)->AddComponent<engine::Text>();
  Add<UIModelNumberAsTimeView>([&](UIModelNumberAsTimeView& v, engine::GameObject&) {
    v.Label = label;
    v.Key = "seconds";
  });
  struct Case {
    Value value;
    const char* shown;
  };
  // The text shows at most two units and drops the rest: 694800 s is one week, one day and one
  // hour, shown as "1w 1d". Fractions are cut, so 59.9 gives "59s". The huge float is limited to
  // the largest 32-bit number, 2147483647 s, which is 3550 weeks and 5 days.
  const std::vector<Case> cases = {{Value(59.9f), "59s"},         {Value(int32_t{3600}), "1h 0m"},
                                   {Value(694800.0), "1w 1d"},    {Value(int32_t{-5}), "-5s"},
                                   {Value("90"), "1m 30s"},       {Value(1e12f), "3550w 5d"}};
  for (const Case& c : cases) {
    context->SetValue("seconds", c.value);
    Frame();
    EXPECT_EQ(label->text(), c.shown) << c.value.ToDisplayString();
  }
}

// Keeps every pair the view hands over and counts the set-up calls, so the tests can check both
// how often the table is fed and with what.
class RecordingTable : public InfoTableBase {
 public:
  int inits = 0;
  std::vector<std::pair<Value, Value>> updates;
  void SetDataObject(const Value& pLevel, const Value& pDataObject,
                     const std::shared_ptr<library::IMainLoopUtility>& pLoop) override {
    updates.emplace_back(pLevel, pDataObject);
    loop = pLoop;
  }
  std::shared_ptr<library::IMainLoopUtility> loop;

 protected:
  // Init calls this hook; the count shows whether a second Init runs it again.
  void OnInit() override { ++inits; }
};

TEST_F(ProgressAndPositionViewsTest, TheInfoTableIsFedOnceBothKeysHoldValuesWhicheverComesLast) {
  // Both orders of arrival are tried, because the view must wait for the second value whichever
  // key it belongs to.
  for (const bool levelFirst : {true, false}) {
    engine::GameObject* holder = MakeUI("Table", panel);
    auto* table = holder->AddComponent<RecordingTable>();
    auto* view = Add<UIModelInfoTableView>([&](UIModelInfoTableView& v, engine::GameObject&) {
      v.Table = table;
      v.Key = "building";
    });
    // The table is already initialised before any value arrives.
    EXPECT_EQ(table->inits, 1);
    table->Init();
    EXPECT_EQ(table->inits, 1) << "OnInit runs once";
    // Only one of the two keys gets a value here, so the table must stay empty after the frame.
    context->SetValue(levelFirst ? "Level" : "building", levelFirst ? Value(int32_t{4}) : Value("Barracks"));
    Frame();
    EXPECT_TRUE(table->updates.empty());
    context->SetValue(levelFirst ? "building" : "Level", levelFirst ? Value("Barracks") : Value(int32_t{4}));
    Frame();
    ASSERT_EQ(table->updates.size(), 1u) << levelFirst;
    EXPECT_EQ(table->updates[0].first, Value(int32_t{4}));
    EXPECT_EQ(table->updates[0].second, Value("Barracks"));
    EXPECT_EQ(table->loop, mainLoop);
    // The level has to be a 32-bit number. Unlike the gain of the progress view, it is not
    // converted, so the table keeps its single update.
    context->SetValue("Level", int64_t{5});
    Frame();
    EXPECT_EQ(table->updates.size(), 1u) << "a 64-bit level never reaches the table";
    // The old view and both values are removed before the next round; otherwise the new view would
    // find its two keys filled from the start.
    engine::DestroyImmediate(view->gameObject());
    context->ClearValues();
    Frame();
  }
}

}  // namespace
}  // namespace vyk::quillon
