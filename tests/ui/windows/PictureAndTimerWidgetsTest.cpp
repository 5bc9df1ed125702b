// The greyscale and desaturation controllers (and the library's greyscale check), the countdown
// timers and the timer view, the asset image with its loads, overlaps and cull state, and the
// sprite, asset image, flexible image, character and desaturation views.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/runtime/ElapsedTime.h"
#include "app/runtime/TaskRunner.h"
#include "app/services/IAshveldAssetManager.h"
#include "assets/bundles/UIIndirectImage.h"
#include "binding/context/SceneModelContext.h"
#include "log/Debug.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Image.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/RectMask2D.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "tests/binding/BindingFixture.h"
#include "tests/support/BundleFixtures.h"
#include "ui/windows/library/UIAssetsDefinition.h"
#include "ui/windows/library/UIGreyscaleTest.h"
#include "ui/windows/library/UIUtils.h"
#include "ui/windows/views/UIModelSpriteViews.h"
#include "ui/windows/views/UIModelTimerView.h"
#include "ui/windows/widgets/UIAssetImage.h"
#include "ui/windows/widgets/UIGreyscaleController.h"
#include "ui/windows/widgets/UITextTimer.h"
#include "ui/windows/widgets/UITimer.h"

namespace vyk::quillon {
namespace {

using library::Value;
using std::chrono::seconds;

// Base of every fixture below. It registers the two effect shaders and hands their names to
// UIUtils before a test body runs, and it clears the process-wide hooks afterwards. The timer
// fixture and the picture fixtures install lambdas that capture the fixture itself, so a hook left
// behind would point into a destroyed object when the next test runs.
class WidgetFixture : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    engine::Shader::Include("UI/UIGreyscale");
    // The desaturation shader is declared with its _Saturation property because a material ignores
    // a write to a property its shader lacks. Without the name in this list the percentages set
    // below would never reach the material.
    engine::Shader::Include("UI/UIDesaturation", {"_Saturation"});
    UIUtils::InitShaders("UI/UIGreyscale", "UI/UIDesaturation", "UI/Default");
  }
  // The clock and the sprite swap are static, so they are reset here for the whole family of
  // fixtures, whether or not a test replaced them. They go before the base tear-down, while the
  // members their lambdas capture still exist.
  void TearDown() override {
    UITimer::SetClock(nullptr);
    UIUtils::SetSpriteSwap(nullptr);
    BindingFixture::TearDown();
  }
  // Adds a component the way a loaded scene would: its fields are filled before it can become
  // active. The object is switched off first, so nothing that runs on activation sees empty
  // references, and then gets its earlier state back. An object that was already inactive stays
  // inactive, and its new component waits with it.
  template <class T, class F>
  T* AddInactive(engine::GameObject* pObject, F&& pSetUp) {
    const bool wasActive = pObject->activeSelf();
    pObject->SetActive(false);
    T* made = pObject->AddComponent<T>();
    pSetUp(*made);
    pObject->SetActive(wasActive);
    return made;
  }
};

// --- greyscale and desaturation ---------------------------------------------------------------

class ControllersTest : public WidgetFixture {};

// Both images start on one material, so a controller that changed the shader in place would grey
// both. The test shows that a controller's first frame swaps in a material of its own and that
// later changes reuse it.
TEST_F(ControllersTest, TwoGreyscaleControllersOnASharedMaterialGreyOnlyTheirOwnGraphic) {
  auto shared = std::make_shared<engine::Material>("Shared");
  shared->SetShader(UIUtils::GetNormalUIShader());
  std::vector<engine::Image*> images;
  std::vector<UIGreyscaleController*> controllers;
  for (int i = 0; i < 2; ++i) {
    auto* image = MakeUI("Image")->AddComponent<engine::Image>();
    image->SetMaterial(shared);
    images.push_back(image);
    controllers.push_back(image->gameObject()->AddComponent<UIGreyscaleController>());
    // The controller is added to an active object and gets its icon only afterwards. That works
    // because it touches the graphic no earlier than its first frame, which the test runs below.
    controllers.back()->Icon = image;
  }
  controllers[0]->SetIsGrey(true);
  EXPECT_EQ(images[0]->material(), shared) << "before its first frame only the state is stored";
  Frame();
  EXPECT_NE(images[0]->material(), shared);
  EXPECT_EQ(images[0]->material()->shader()->name(), "UI/UIGreyscale");
  EXPECT_EQ(images[1]->material()->shader()->name(), "UI/Default");
  EXPECT_EQ(shared->shader()->name(), "UI/Default") << "the shared material is never touched";
  // The pointer is kept to prove identity: off and on again must end on this same material, not on
  // a new one with the same shader.
  const auto own = images[0]->material();
  controllers[0]->SetIsGrey(false);
  controllers[0]->SetIsGrey(true);
  EXPECT_EQ(images[0]->material(), own) << "a change only switches the shader";
  // Destroying the controller leaves the graphic on the engine's default material, not on the
  // shared one it was given at the start. Code that needs its earlier material back has to set it
  // again.
  engine::DestroyImmediate(controllers[0]);
  EXPECT_EQ(images[0]->material(), engine::Graphic::defaultGraphicMaterial());
}

// One controller drives a main icon and a list of further graphics through a single material, so
// one SetPercentage call reaches all of them. An Image and a RawImage are used to show that the
// kind of graphic does not matter.
TEST_F(ControllersTest, TheDesaturationControllerDrivesItsOwnMaterialAndGivesItBack) {
  auto* icon = MakeUI("Icon")->AddComponent<engine::Image>();
  auto* extra = MakeUI("Extra")->AddComponent<engine::RawImage>();
  auto* controller = AddInactive<UIColorDesaturationController>(icon->gameObject(), [&](UIColorDesaturationController& c) {
    c.Icon = icon;
    c.Icons = {extra};
  });
  Frame();
  const auto material = controller->IconMaterial();
  ASSERT_TRUE(material);
  EXPECT_EQ(icon->material(), material);
  EXPECT_EQ(extra->material(), material);
  EXPECT_EQ(material->shader()->name(), "UI/UIDesaturation");
  controller->SetPercentage(0.3f);
  EXPECT_FLOAT_EQ(material->GetFloat("_Saturation"), 0.3f);
  // Swapping the shader on the controller's own material takes the _Saturation property away. The
  // stored value therefore stays at 0.3 when 0.9 is set next.
  material->SetShader(engine::Shader::Find("UI/Default"));
  controller->SetPercentage(0.9f);
  EXPECT_FLOAT_EQ(material->GetFloat("_Saturation"), 0.3f) << "a shader without the property ignores it";
  engine::DestroyImmediate(controller);
  EXPECT_EQ(icon->material(), engine::Graphic::defaultGraphicMaterial());
  EXPECT_EQ(extra->material(), engine::Graphic::defaultGraphicMaterial());
}

// Covers the choice made at start between keeping a material and making one. A controller keeps
// its material when its icon already draws with it; otherwise it makes a new one.
TEST_F(ControllersTest, AMaterialMadeByTheEditorsResetIsKeptAtStart) {
  engine::GameObject* object = MakeUI("Icon");
  auto* icon = object->AddComponent<engine::Image>();
  // The object is inactive while the component is added and Reset is called by hand, so the
  // material exists before the controller starts. The first active frame then has something to
  // keep.
  object->SetActive(false);
  auto* controller = object->AddComponent<UIColorDesaturationController>();
  controller->Reset();  // in the editor: the icon is taken from the object and a material made
  EXPECT_EQ(controller->Icon.Get(), icon);
  const auto authored = controller->IconMaterial();
  ASSERT_TRUE(authored);
  object->SetActive(true);
  Frame();
  EXPECT_EQ(controller->IconMaterial(), authored) << "the icon draws with it: kept";
  // The icon is cleared so that the second controller, which sits on another object but points at
  // this same icon, finds no material to keep and takes the other path.
  icon->SetMaterial(nullptr);
  auto* second = AddInactive<UIColorDesaturationController>(MakeUI("Other"), [&](UIColorDesaturationController& c) {
    c.Icon = icon;
  });
  Frame();
  EXPECT_NE(second->IconMaterial(), nullptr);
  EXPECT_EQ(icon->material(), second->IconMaterial()) << "no material of its own yet: a new one";
}

// Builds the scene that UIGreyscaleTest expects, lets it run, and reads the verdicts it files with
// the engine's IntegrationTest list.
TEST_F(ControllersTest, TheLibrarysGreyscaleCheckPassesItsSixChecks) {
  auto assets = std::make_shared<UIAssetsDefinition>();
  assets->UIGreyScaleShader = engine::Shader::Find("UI/UIGreyscale");
  assets->CreateShaders();
  UIAssetsDefinition::SetInstance(assets);
  // The result list is shared by the process and may already hold entries, so only those added
  // after this point are counted and read.
  const size_t before = engine::IntegrationTest::Results().size();
  engine::GameObject* checkObject = MakeUI("GreyscaleCheck");
  // The check stays inactive until its four graphics and controllers are wired, since it reads
  // these references once it runs.
  checkObject->SetActive(false);
  auto* check = checkObject->AddComponent<UIGreyscaleTest>();
  auto add = [&](bool pGrey, bool pRaw, engine::Ref<engine::Graphic>& pGraphic, engine::Ref<UIGreyscaleController>& pController) {
    engine::GameObject* object = MakeUI("Graphic");
    engine::Graphic* graphic = pRaw ? static_cast<engine::Graphic*>(object->AddComponent<engine::RawImage>())
                                    : static_cast<engine::Graphic*>(object->AddComponent<engine::Image>());
    auto* controller = object->AddComponent<UIGreyscaleController>();
    controller->Icon = graphic;
    // The field is written directly instead of through SetIsGrey, as a value saved in a scene
    // would be. The controller has to pick it up at its start.
    controller->isGrey = pGrey;
    pGraphic = graphic;
    pController = controller;
  };
  add(false, false, check->TestImage, check->TestImageGreyscaler);
  add(true, false, check->TestGreyImage, check->TestGreyImageGreyscaler);
  add(false, false, check->TestEarlyImage, check->TestEarlyImageGreyscaler);
  add(false, true, check->TestRawImage, check->TestRawImageGreyscaler);
  checkObject->SetActive(true);
  // The check works in steps spread over frames, so one frame is not enough; step2 below confirms
  // that it reached its later stage.
  Frame();
  Frame();
  Frame();
  const auto& results = engine::IntegrationTest::Results();
  ASSERT_EQ(results.size(), before + 6);
  for (size_t i = before; i < results.size(); ++i) EXPECT_TRUE(results[i].passed) << results[i].message;
  EXPECT_TRUE(check->step2);
  UIAssetsDefinition::SetInstance(nullptr);
}

// --- timers -----------------------------------------------------------------------------------

TEST_F(ControllersTest, ACopiedTemplatesControllersTintTheCopysGraphicsWithMaterialsOfTheirOwn) {
  // Both controllers get references to parts inside the window, so copying has to redirect them to
  // the matching parts of the copy. Were they left alone, changing a copy would recolour the
  // template.
  engine::GameObject* window = MakeUI("Window");
  auto* backing = MakeUI("Backing", window)->AddComponent<engine::Image>();
  auto* grey = backing->gameObject()->AddComponent<UIGreyscaleController>();
  grey->Icon = backing;
  grey->SetIsGrey(true);
  auto* icon = MakeUI("Icon", window)->AddComponent<engine::Image>();
  auto* extra = MakeUI("Extra", window)->AddComponent<engine::RawImage>();
  auto* faded = AddInactive<UIColorDesaturationController>(icon->gameObject(), [&](UIColorDesaturationController& c) {
    c.Icon = icon;
    c.Icons = {extra};
  });
  // Set before the first frame, so the value is held until the controller has its material. The
  // copy is later expected to start from this same 0.25.
  faded->SetPercentage(0.25f);
  // The template runs one frame before it is copied. Its graphics then already draw with the
  // controllers' materials, which is the hard case: a copy that took these for its own would share
  // them.
  Frame();
  const auto templateGrey = backing->material();
  const auto templateFaded = icon->material();
  window->SetActive(false);

  engine::GameObject* copy = engine::Instantiate(window);
  ASSERT_NE(copy, nullptr) << "the template copies";
  copy->SetActive(true);
  Frame();
  // Finds a part by its path below the copy, never below the template, so the comparisons cannot
  // pick up the original by mistake.
  const auto part = [&](const char* pName) { return copy->transform()->Find(pName)->gameObject(); };
  auto* copiedBacking = part("Backing")->GetComponent<engine::Image>();
  auto* copiedGrey = part("Backing")->GetComponent<UIGreyscaleController>();
  EXPECT_EQ(copiedGrey->Icon.Get(), copiedBacking) << "the copy greys its own graphic";
  EXPECT_TRUE(copiedGrey->IsGrey());
  EXPECT_NE(copiedBacking->material(), templateGrey) << "a material of its own";
  EXPECT_EQ(copiedBacking->material(), copiedGrey->IconMaterial());
  EXPECT_EQ(copiedBacking->material()->shader()->name(), "UI/UIGreyscale");
  copiedGrey->SetIsGrey(false);
  EXPECT_EQ(copiedBacking->material()->shader()->name(), "UI/Default");
  EXPECT_EQ(templateGrey->shader()->name(), "UI/UIGreyscale") << "the template's graphic stays grey";

  auto* copiedIcon = part("Icon")->GetComponent<engine::Image>();
  auto* copiedExtra = part("Extra")->GetComponent<engine::RawImage>();
  auto* copiedFaded = part("Icon")->GetComponent<UIColorDesaturationController>();
  EXPECT_EQ(copiedFaded->Icon.Get(), copiedIcon);
  ASSERT_EQ(copiedFaded->Icons.size(), 1U);
  EXPECT_EQ(copiedFaded->Icons[0].Get(), copiedExtra);
  EXPECT_NE(copiedFaded->IconMaterial(), templateFaded);
  EXPECT_EQ(copiedIcon->material(), copiedFaded->IconMaterial());
  EXPECT_EQ(copiedExtra->material(), copiedFaded->IconMaterial());
  EXPECT_FLOAT_EQ(copiedFaded->IconMaterial()->GetFloat("_Saturation"), 0.25f);
  // Only the copy's percentage moves, to 0.75. The template's material still reading 0.25 shows
  // that the two materials are separate objects and not just separate references.
  copiedFaded->SetPercentage(0.75f);
  EXPECT_FLOAT_EQ(templateFaded->GetFloat("_Saturation"), 0.25f) << "the template's material is its own";
  EXPECT_EQ(extra->material(), templateFaded);
}

// Tests of UITimer with two clocks that move apart. The wall clock is the member now and stands
// still unless a test moves it, while each Frame moves game time. The remaining time follows the
// first and the refresh slots follow the second.
class TimerTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    UseTexts({{"ENDS_IN", "Ends in {0}"}});
    // A fixed, whole-hour moment far from the epoch, so the timer can be given starts and ends
    // before and after now and results do not depend on the day of the run.
    now = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50));
    UITimer::SetClock([this] { return now; });
    object = MakeUI("Timer");
    label = MakeUI("Label", object)->AddComponent<engine::Text>();
    slider = MakeUI("Bar", object)->AddComponent<engine::Slider>();
    timer = AddInactive<UITimer>(object, [&](UITimer& t) {
      t.TimeLabel = label;
      t.TimerSlider = slider;
      t.OnTimerComplete.AddListener([this] { ++completes; });
      t.OnTimerUpdated.AddListener([this] { ++updates; });
    });
  }
  // Moves the wall clock before each frame, so a refresh in that frame already works with the new
  // time. With the default of one frame, Advance(seconds(1)) adds a second of wall time but only
  // one frame of game time.
  void Advance(seconds pBy, int pFrames = 1) {
    for (int i = 0; i < pFrames; ++i) {
      now += pBy;
      Frame();
    }
  }

  std::chrono::system_clock::time_point now;
  engine::GameObject* object = nullptr;
  engine::Text* label = nullptr;
  engine::Slider* slider = nullptr;
  UITimer* timer = nullptr;
  // Counted by the listeners the set-up attaches, so a test can tell how often the timer refreshed
  // and that it completed just once.
  int completes = 0;
  int updates = 0;
};

TEST_F(TimerTest, TheFormatsFillTheComponentsOfTheRemainingTime) {
  // 26 hours, 3 minutes and 4 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds. The
  // placeholders {0} to {3} stand for days, hours, minutes and seconds in that order.
  const auto remaining = std::chrono::hours(26) + std::chrono::minutes(3) + seconds(4);
  EXPECT_EQ(UITimer::FormatRemaining(remaining, UITimer::DEFAULT_FORMAT, ""), "01d:02h:03m:04s");
  // An empty format picks the units from the size of the value: 3725 s is 1 h 2 m 5 s and shows
  // only the two largest, and a value below a minute shows seconds alone. Fractions are cut, not
  // rounded, so 59.9 s reads 59s.
  EXPECT_EQ(UITimer::FormatRemaining(seconds(3725), "", ""), "1h 2m");
  EXPECT_EQ(UITimer::FormatRemaining(seconds(59) + std::chrono::milliseconds(900), "", ""), "59s");
  // The formatted time goes into the text found under the key. 65 s is 1 minute and 5 seconds, D2
  // pads the seconds to 05, and the result replaces {0} in "Ends in {0}".
  EXPECT_EQ(UITimer::FormatRemaining(seconds(65), "{2}:{3:D2}", "ENDS_IN"), "Ends in 1:05");
  // Days are the largest unit and have no upper limit, so 120 days stay 120 and do not wrap.
  EXPECT_EQ(UITimer::FormatRemaining(std::chrono::hours(24 * 120), "{0}d", ""), "120d");
}

TEST_F(TimerTest, AShownTimerRefreshesItsLabelAndBarAndStopsAtTheEnd) {
  // The period is 100 s long and half of it is gone, which gives the bar value of 0.5 checked
  // below.
  timer->SetTimer(now - seconds(50), now + seconds(50));
  timer->Show();
  Frame();
  EXPECT_EQ(label->text(), "00d:00h:00m:50s");
  EXPECT_FLOAT_EQ(slider->value(), 0.5f) << "InvertProgress: the bar drains";
  EXPECT_EQ(updates, 1);
  // Only the wall clock jumps to the end here. The timer does not notice until its next refresh
  // slot, which is why frames have to follow before completion can be seen.
  now += seconds(50);
  for (int i = 0; i < 31; ++i) Frame();  // the next refresh slot, a second of game time later
  EXPECT_FALSE(object->activeSelf()) << "HideWhenFinished";
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  EXPECT_FALSE(timer->IsRunning());
}

TEST_F(TimerTest, AnEndAlreadyPastStopsAtTheNextRefresh) {
  timer->InvertProgress = false;
  // The end lies one second back when the timer is set. Neither SetTimer nor Show completes it;
  // the first refresh does, so listeners are told in the ordinary way and only once.
  timer->SetTimer(now - seconds(10), now - seconds(1));
  timer->Show();
  Frame();
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "filling bar: full at the end";
  EXPECT_FALSE(object->activeSelf());
}

// Refreshes are due at fixed one-second slots of game time, and a frame serves at most one of
// them. Slots missed in a stall are therefore worked off over the following frames, not dropped.
TEST_F(TimerTest, RefreshSlotsCatchUpAfterAStallAndAZeroPeriodShowsTheEndValue) {
  timer->SetTimer(now - seconds(100), now + seconds(100));
  timer->Show();
  Frame();
  EXPECT_EQ(updates, 1);
  for (int i = 0; i < 10; ++i) Frame();  // a third of a second: no slot passed
  EXPECT_EQ(updates, 1);
  // Game time now stands about 5.33 s past the first refresh, so the slots at 1 to 5 s are due.
  // The stalled frame serves one and the next four frames the rest, taking the count from 1 to 6.
  // The sixth slot is still ahead.
  engine.Step(5.0f);  // a stall of five seconds
  EXPECT_EQ(updates, 2);
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(updates, 6) << "one refresh per frame until the slots caught up";
  Frame();
  EXPECT_EQ(updates, 6);
  timer->SetTimer(now + seconds(30), now + seconds(30));
  timer->InvertTime = true;  // remaining counts from the start, so it stays positive below
  // Start and end coincide, so dividing by the length of the period would give 0 / 0. The timer
  // has to answer with the bar's end value, which is 0 because the bar drains by default.
  timer->SetTimer(now - seconds(30), now - seconds(30));
  timer->Show();
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 0.0f) << "a period of zero length: the bar's end value";
  EXPECT_FALSE(std::isnan(slider->value()));
}

// The view receives a countdown as a length and a remainder and has to turn it into the two
// moments UITimer works with, then start or stop the timer as the value changes.
TEST_F(TimerTest, TheTimerViewTurnsACountdownIntoStartAndEnd) {
  auto* panel = MakeUI("Panel");
  auto* context = panel->AddComponent<UIModelContextBase>();
  object->transform()->SetParent(panel->transform(), false);
  // The view lives on its own object beside the timer's. Hiding the timer's object below therefore
  // does not switch off the view that must show it again.
  engine::GameObject* viewObject = MakeUI("View", panel);
  auto* view = AddInactive<UIModelTimerView>(viewObject, [&](UIModelTimerView& v) {
    v.UITimerComponent = timer;
    v.Key = "countdown";
  });
  (void)view;
  object->SetActive(false);
  // 300 s in total with 90 s left means the end is 90 s ahead and the start 300 - 90 = 210 s back.
  // The checks below allow 50 ms for the countdown's own progress.
  context->SetValue("countdown", Value::Record(std::make_shared<library::ElapsedTime>(300.0f, 90.0f)));
  Frame();
  ASSERT_TRUE(timer->IsRunning());
  EXPECT_TRUE(object->activeSelf()) << "shown";
  // The countdown's own clock has moved on by the frame that delivered it.
  using std::chrono::milliseconds;
  EXPECT_NEAR(std::chrono::duration_cast<milliseconds>(*timer->EndTimeStamp - now).count(), 90000, 50);
  EXPECT_NEAR(std::chrono::duration_cast<milliseconds>(now - *timer->StartTimeStamp).count(), 210000, 50);
  context->SetValue("countdown", Value("not a countdown"));
  Frame();
  EXPECT_TRUE(timer->IsRunning()) << "a value of another kind changes nothing";
  context->SetValue("countdown", Value::Record(std::make_shared<library::ElapsedTime>(300.0f, 0.0f)));
  Frame();
  EXPECT_FALSE(timer->IsRunning()) << "a finished countdown stops the timer";
  // The finished countdown has just cleared the timer, so it gets a new period first. Otherwise
  // the last check would pass without the null value doing anything.
  timer->SetTimer(now, now + seconds(5));
  context->SetValue("countdown", Value());
  Frame();
  EXPECT_FALSE(timer->IsRunning()) << "a null record stops it too";
}

// A copy keeps the wiring to its own label and bar but none of the running state. The original is
// really started and refreshed first, so there is a period that could leak into the copy.
TEST_F(TimerTest, ACopiedTimerShowsOnTheCopysLabelAndBarAndIsNotRunning) {
  timer->SetTimer(now - seconds(10), now + seconds(30));
  timer->Show();
  Advance(seconds(1));
  ASSERT_TRUE(timer->IsRunning());
  object->SetActive(false);
  engine::GameObject* copy = engine::Instantiate(object);
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<UITimer>();
  auto* copiedLabel = copy->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
  auto* copiedBar = copy->transform()->Find("Bar")->gameObject()->GetComponent<engine::Slider>();
  EXPECT_EQ(copied->TimeLabel.Get(), copiedLabel);
  EXPECT_EQ(copied->TimerSlider.Get(), copiedBar);
  EXPECT_FALSE(copied->IsRunning()) << "the original's period is not the copy's";
  const std::string templateText = label->text();
  // After Advance moves the clock by one second, 99 of the 100 seconds remain, which is the 1
  // minute 39 seconds expected on the copy's label.
  copied->SetTimer(now, now + seconds(100));
  copied->Show();
  Advance(seconds(1));
  EXPECT_EQ(copiedLabel->text(), "00d:00h:01m:39s");
  EXPECT_EQ(label->text(), templateText);
  copied->Stop();
  // Stop leaves the bar at its end value, 0 for a draining bar, even though 99 s were still to
  // run.
  EXPECT_FLOAT_EQ(copiedBar->value(), 0.0f);
}

// Fixture for UITextTimer, which takes a duration and a callback instead of two moments. The label
// sits on the timer's own object, so a copy of that object carries both.
class TextTimerTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    object = MakeUI("TextTimer");
    label = object->AddComponent<engine::Text>();
    timer = AddInactive<UITextTimer>(object, [&](UITextTimer& t) { t.TimeLabel = label; });
  }
  engine::GameObject* object = nullptr;
  engine::Text* label = nullptr;
  UITextTimer* timer = nullptr;
};

TEST_F(TextTimerTest, TheLabelChangesAtMostOncePerRealSecond) {
  Frame();
  timer->SetTimer(3.5f, nullptr);
  // SetTimer writes the label at once, without waiting for a frame, and cuts 3.5 s to 3.
  EXPECT_EQ(label->text(), "00d:00h:00m:03s");
  // 25 frames are about 0.83 s, so roughly 2.67 s remain and whole seconds would already read 2.
  // The label still shows 3 because it may not change within a second of its last change. Ten more
  // frames pass that limit.
  for (int i = 0; i < 25; ++i) Frame();
  EXPECT_EQ(label->text(), "00d:00h:00m:03s") << "under a second since the last change";
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(label->text(), "00d:00h:00m:02s") << "about 2.5 s left, whole seconds";
}

TEST_F(TextTimerTest, TheEndAndStopRunTheCallbackAndACallbackMayStartAgain) {
  Frame();
  int ends = 0;
  // Half a second is over after about 15 frames, so the 20 frames below include the end and a few
  // frames of the second countdown, which has 2 s and cannot finish in them.
  timer->SetTimer(0.5f, [&] {
    ++ends;
    // The callback starts the same timer again while the timer is still handling its end. A timer
    // that cleared its state after the call would wipe out this new countdown and its callback.
    if (ends == 1) timer->SetTimer(2.0f, [&] { ++ends; });
  });
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(timer->IsRunning()) << "the callback's new countdown is kept";
  timer->Stop();
  EXPECT_EQ(ends, 2) << "Stop runs the callback like the natural end";
  EXPECT_FALSE(timer->IsRunning());
  // Stopping an idle timer must do nothing. Each callback runs once, whether through the natural
  // end or through Stop, so the count stays at 2.
  timer->Stop();
  EXPECT_EQ(ends, 2) << "the callback is spent";
}

// --- the asset image --------------------------------------------------------------------------

TEST_F(TextTimerTest, ACopyCountsOnItsOwnLabelWithoutTheOriginalsCallback) {
  int ended = 0;
  // The original is given a live callback before copying. The copy has to come out without it, or
  // stopping the copy would report the end of a countdown it never ran.
  timer->SetTimer(5, [&ended] { ++ended; });
  object->SetActive(false);
  engine::GameObject* copy = engine::Instantiate(object);
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<UITextTimer>();
  EXPECT_EQ(copied->TimeLabel.Get(), copy->GetComponent<engine::Text>());
  EXPECT_FALSE(copied->IsRunning());
  EXPECT_FALSE(copied->TimerCallback);
  copied->Stop();
  EXPECT_EQ(ended, 0) << "stopping the copy runs nothing of the original's";
}

// An asset manager whose loads finish only when a test says so, which lets tests choose the order
// of answers and place other events between request and answer. Only engine assets get a task;
// bundle and text loads return null.
class HandLoadedAssets final : public IAshveldAssetManager {
 public:
  explicit HandLoadedAssets(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  StartupDeclarations GetStartupDeclarations() override { return {}; }
  std::shared_ptr<library::ITask<BundleAssets>> LoadBundle(const std::string&) override { return nullptr; }
  void UnloadBundle(const std::string&) override {}
  std::shared_ptr<library::ITask<std::shared_ptr<engine::TextAsset>>> LoadTextAsset(const std::string&) override {
    return nullptr;
  }
  // Every call makes its own task and queue entry, even for a name already waiting, so a repeated
  // request by the image shows up in loads as a second entry.
  std::shared_ptr<library::ITask<std::shared_ptr<engine::Asset>>> LoadEngineAsset(const std::string& pName) override {
    loads.push_back(pName);
    pending.emplace_back(pName, runner->CreateDummyTask<std::shared_ptr<engine::Asset>>());
    return pending.back().second;
  }
  void UnloadAsset(const std::string& pName) override { unloads.push_back(pName); }
  bool IsReadyToLoad() const override { return true; }

  // Answers the oldest pending load of pName with a texture of that name.
  void Answer(const std::string& pName) {
    auto it = std::find_if(pending.begin(), pending.end(), [&](const auto& p) { return p.first == pName; });
    ASSERT_NE(it, pending.end()) << pName;
    auto task = it->second;
    // The entry leaves the queue before the task is completed. Completing it may run code that
    // asks for another load, which appends to pending and would invalidate the iterator. The local
    // task pointer keeps the task alive.
    pending.erase(it);
    task->Set(std::make_shared<engine::Texture2D>(pName, ""));
  }
  // Fails the oldest pending load of pName, as the manager does for a name no bundle holds.
  void Fail(const std::string& pName) {
    auto it = std::find_if(pending.begin(), pending.end(), [&](const auto& p) { return p.first == pName; });
    ASSERT_NE(it, pending.end()) << pName;
    auto task = it->second;
    pending.erase(it);
    task->SetException(std::make_exception_ptr(std::runtime_error("Could not load asset with name '" + pName + "'")));
  }
  // Loads delivered minus unloads requested: 0 means everything was given back and a negative
  // result would mean a release too many. Only names entered in answered count, and the fixture's
  // Answer enters them, not the manager's own.
  int References(const std::string& pName) const {
    const auto loaded = std::count(answered.begin(), answered.end(), pName);
    return static_cast<int>(loaded) - static_cast<int>(std::count(unloads.begin(), unloads.end(), pName));
  }

  std::shared_ptr<library::ITaskRunner> runner;
  // The order of entries is kept, so tests can compare whole lists and not only totals.
  std::vector<std::string> loads, unloads, answered;
  std::vector<std::pair<std::string, std::shared_ptr<library::IDummyTask<std::shared_ptr<engine::Asset>>>>> pending;
};

// Connects the hand-operated manager to the game container before a test makes an image. Each test
// then drives the image through SetImage and the loads through Answer or assets->Fail.
class AssetImageTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    // The fixture's main loop exists from its set-up on.
    runner = std::make_shared<library::TaskRunner>(mainLoop);
    assets = std::make_shared<HandLoadedAssets>(runner);
    container.BindInstance<IAshveldAssetManager>(assets);
    library::GameContainer::SetDiContainer(&container);
  }
  // Builds an image with a placeholder as its child, so a copy of the image object brings its own
  // placeholder along. The member placeholder is overwritten on each call and refers to the image
  // made last.
  UIAssetImage* MakeImage(UIAssetImage::UnloadType pTrigger, engine::GameObject* pParent = nullptr) {
    engine::GameObject* object = MakeUI("Portrait", pParent);
    placeholder = MakeUI("Placeholder", object)->AddComponent<engine::CanvasGroup>();
    return AddInactive<UIAssetImage>(object, [&](UIAssetImage& i) {
      i.UnloadTrigger = pTrigger;
      i.PlaceHolderGroup = placeholder;
    });
  }
  // Completes a load, enters it for the reference count and runs one frame so that the image can
  // act on the result. Tests read the texture directly after this call.
  void Answer(const std::string& pName) {
    assets->Answer(pName);
    assets->answered.push_back(pName);
    Frame();
  }

  std::shared_ptr<library::TaskRunner> runner;
  std::shared_ptr<HandLoadedAssets> assets;
  engine::CanvasGroup* placeholder = nullptr;
};

TEST_F(AssetImageTest, ALoadShowsTheTextureAndTheSameNameLoadsOnce) {
  UIAssetImage* image = MakeImage(UIAssetImage::UnloadType::OnDestroyOnly);
  image->SetImage("hero_ada");
  // The second request comes while the first is still pending, so it is the wanted name, not a
  // shown texture, that keeps it from loading again.
  image->SetImage("hero_ada");
  EXPECT_EQ(assets->loads, std::vector<std::string>{"hero_ada"});
  Answer("hero_ada");
  ASSERT_NE(image->texture(), nullptr);
  EXPECT_EQ(image->texture()->name(), "hero_ada");
  EXPECT_FLOAT_EQ(image->color().w, 1);
  EXPECT_FLOAT_EQ(placeholder->alpha(), 0);
}

TEST_F(AssetImageTest, AnUnknownNameLoadsNothingKeepsThePlaceholderAndReportsNothing) {
  // Collects everything logged above the plain Log level. The sink refers to this local list, so
  // the former sink is put back before the list goes away.
  std::vector<std::string> reported;
  const Debug::Sink old = Debug::SetSink([&](LogLevel pLevel, std::string_view, std::string_view pText) {
    if (pLevel != LogLevel::Log) reported.emplace_back(pText);
  });
  {
    UIAssetImage* image = MakeImage(UIAssetImage::UnloadType::OnDestroyOnly);
    image->SetImage("no_such_portrait");
    // A failed load is not entered in answered, since no reference was handed out and there is
    // none to give back.
    assets->Fail("no_such_portrait");
    Frame();
    EXPECT_EQ(image->texture(), nullptr);
    EXPECT_FLOAT_EQ(placeholder->alpha(), 1) << "the placeholder stays";
    // A later name still loads.
    image->SetImage("hero_ada");
    Answer("hero_ada");
    ASSERT_NE(image->texture(), nullptr);
    EXPECT_EQ(image->texture()->name(), "hero_ada");
  }
  // One more frame before the sink is removed, so a message that comes late is still caught.
  Frame();
  Debug::SetSink(old);
  EXPECT_TRUE(reported.empty()) << ::testing::PrintToString(reported);
}

// Replacing a texture has two steps: the image lets go of it immediately, and the manager is told
// only when the frame is over. Unloading in the first step could free a texture that is still
// queued for drawing.
TEST_F(AssetImageTest, AReplacedTextureLeavesAtOnceAndIsReleasedAtTheEndOfTheFrame) {
  UIAssetImage* image = MakeImage(UIAssetImage::UnloadType::OnDestroyOnly);
  image->SetImage("a");
  Answer("a");
  image->SetImage("b");
  EXPECT_EQ(image->texture(), nullptr) << "off the image at once";
  EXPECT_FLOAT_EQ(placeholder->alpha(), 1);
  EXPECT_TRUE(assets->unloads.empty()) << "the frame may still draw it";
  Frame();
  EXPECT_EQ(assets->unloads, std::vector<std::string>{"a"});
  Answer("b");
  EXPECT_EQ(image->texture()->name(), "b");
}

TEST_F(AssetImageTest, OfTwoOverlappingLoadsTheStaleOneIsReleasedAndNeverShown) {
  UIAssetImage* image = MakeImage(UIAssetImage::UnloadType::OnDestroyOnly);
  image->SetImage("a");
  image->SetImage("b");
  // The answers arrive in the opposite order to the requests. When "a" comes last it no longer
  // matches the wanted name, so it must not replace "b", but its reference still has to be
  // returned: 1 delivered - 1 unloaded = 0.
  Answer("b");
  Answer("a");
  ASSERT_NE(image->texture(), nullptr);
  EXPECT_EQ(image->texture()->name(), "b") << "the wanted name stays shown";
  EXPECT_EQ(assets->References("a"), 0) << "the stale load's reference is given back";
  EXPECT_EQ(assets->References("b"), 1);
}

TEST_F(AssetImageTest, ALoadThatFinishesAfterDestructionIsReleasedWithoutShowing) {
  UIAssetImage* image = MakeImage(UIAssetImage::UnloadType::OnDestroyOnly);
  image->SetImage("late");
  engine::Destroy(image->gameObject());
  // Destroy takes effect with the frame, so the image is gone before its load is answered.
  // Whatever handles the answer must still return the reference without touching the image.
  Frame();
  Answer("late");
  EXPECT_EQ(assets->References("late"), 0);
}

TEST_F(AssetImageTest, OnVisibleGivesTheTextureBackWhenMaskedOutAndReloadsWhenBack) {
  engine::GameObject* viewport = MakeUI("Viewport");
  auto* viewRect = dynamic_cast<engine::RectTransform*>(viewport->transform());
  viewRect->SetSizeDelta({100, 100});
  viewport->AddComponent<engine::RectMask2D>();
  UIAssetImage* image = MakeImage(UIAssetImage::UnloadType::OnVisible, viewport);
  auto* rect = dynamic_cast<engine::RectTransform*>(image->transform());
  rect->SetSizeDelta({20, 20});
  image->SetImage("portrait");
  Answer("portrait");
  ASSERT_NE(image->texture(), nullptr);
  // With half widths of 50 for the mask and 10 for the image, the two overlap only while their
  // centres are less than 60 apart, so 500 is well outside.
  rect->SetAnchoredPosition({500, 0});  // scrolled out of the mask
  Frame();
  EXPECT_TRUE(image->culled());
  EXPECT_EQ(image->texture(), nullptr);
  EXPECT_FLOAT_EQ(placeholder->alpha(), 1);
  // The frame that culls the image only takes the texture off it. The release follows at the end
  // of a frame, so the count is read after one more.
  Frame();
  EXPECT_EQ(assets->References("portrait"), 0);
  rect->SetAnchoredPosition({0, 0});
  Frame();
  EXPECT_FALSE(image->culled());
  EXPECT_EQ(assets->loads.size(), 2u) << "reloaded when visible again";
  // The second load makes 2 delivered and 1 unloaded, which leaves the single reference expected
  // below.
  Answer("portrait");
  EXPECT_NE(image->texture(), nullptr);
  EXPECT_EQ(assets->References("portrait"), 1);
}

// A copied image must start empty. If it took over the texture or the name, destroying it would
// release a reference that belongs to the original, which would then show an unloaded texture.
TEST_F(AssetImageTest, ACopyHoldsNoReferenceItDidNotTake) {
  UIAssetImage* image = MakeImage(UIAssetImage::UnloadType::OnDestroyOnly);
  image->SetImage("hero");
  Answer("hero");
  engine::GameObject* copy = engine::Instantiate(image->gameObject());
  auto* copied = copy->GetComponent<UIAssetImage>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->texture(), nullptr);
  EXPECT_EQ(copied->ImageName(), "");
  EXPECT_EQ(copied->PlaceHolderGroup.Get(), copy->transform()->Find("Placeholder")->gameObject()->GetComponent<engine::CanvasGroup>())
      << "the copy's own placeholder";
  // The same name is loaded again for the copy, because each image holds its own reference. After
  // the answer two are out: one for the original and one for the copy.
  copied->SetImage("hero");
  Answer("hero");
  EXPECT_FLOAT_EQ(copied->PlaceHolderGroup->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(placeholder->alpha(), 0.0f);
  copied->SetImageEmpty();
  Frame();
  EXPECT_FLOAT_EQ(copied->PlaceHolderGroup->alpha(), 1.0f) << "the copy's placeholder shows";
  EXPECT_FLOAT_EQ(placeholder->alpha(), 0.0f) << "the original still shows its texture";
  // The copy already returned its reference when it was emptied, so destroying it must not return
  // another. The count is 2 - 1 = 1 here and reaches 0 only when the original goes.
  engine::DestroyImmediate(copy);
  Frame();
  EXPECT_EQ(assets->References("hero"), 1) << "only the original's reference, still held";
  engine::DestroyImmediate(image->gameObject());
  Frame();
  EXPECT_EQ(assets->References("hero"), 0);
}

TEST_F(AssetImageTest, SequenceStacksObjectsInCallOrder) {
  engine::GameObject* parent = MakeUI("Parent");
  std::vector<engine::GameObject*> children;
  for (int i = 0; i < 3; ++i) children.push_back(MakeUI("Child" + std::to_string(i), parent));
  int32_t index = 0;
  // Sequence puts the object at the given sibling position and moves the index on by one. Walking
  // backwards puts Child2 at 0, Child1 at 1 and Child0 at 2 and leaves the index at 3.
  for (auto it = children.rbegin(); it != children.rend(); ++it) UIUtilityExtension::Sequence(index, *it);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(parent->transform()->GetChild(0)->gameObject(), children[2]);
  EXPECT_EQ(parent->transform()->GetChild(2)->gameObject(), children[0]);
}

TEST_F(AssetImageTest, ARectangleIsOnScreenWhenAllItsCornersAreInsideTheRootCanvas) {
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  // The resolution is shared by the process, so the earlier size is read first and restored at the
  // end; the numbers below need 800 by 600.
  engine::Screen::SetResolution(800, 600);
  engine::GameObject* root = MakeUI("Canvas");
  root->AddComponent<engine::Canvas>();
  engine::GameObject* panel = MakeUI("Panel", root);
  auto* rect = dynamic_cast<engine::RectTransform*>(panel->transform());
  rect->SetSizeDelta({100, 100});
  EXPECT_TRUE(UIUtilityExtension::IsRectTransformOnScreen(rect));
  // The panel now spans 330 to 430 from the centre while the canvas ends at 400. Its left corners
  // are inside and its right ones are not, and a single corner outside is enough to fail.
  rect->SetAnchoredPosition({380, 0});  // the right half beyond the screen's edge
  EXPECT_FALSE(UIUtilityExtension::IsRectTransformOnScreen(rect));
  rect->SetAnchoredPosition({0, 0});
  panel->SetActive(false);
  EXPECT_FALSE(UIUtilityExtension::IsRectTransformOnScreen(rect)) << "not active in the scene";
  engine::Screen::SetResolution(width, height);
}

// --- picture views ----------------------------------------------------------------------------

class PictureViewsTest : public AssetImageTest {
 protected:
  void SetUp() override {
    AssetImageTest::SetUp();
    panel = MakeUI("Panel");
    context = panel->AddComponent<UIModelContextBase>();
    // Replaces the sprite look-up with a list of known names. Each request is recorded before it
    // is judged, so failed look-ups count too, and returning false tells the caller that no such
    // sprite exists.
    UIUtils::SetSpriteSwap([this](engine::Image* pImage, const std::string& pName) {
      lookups.push_back(pName);
      if (std::find(knownSprites.begin(), knownSprites.end(), pName) == knownSprites.end()) return false;
      pImage->SetSprite(pName);
      return true;
    });
  }
  engine::GameObject* panel = nullptr;
  UIModelContextBase* context = nullptr;
  std::vector<std::string> knownSprites{"Sword", "Shield"};
  std::vector<std::string> lookups;
};

TEST_F(PictureViewsTest, TheSpriteViewSkipsTheLookUpForTheSameNameInOtherCaseAndYieldsToAvatar) {
  auto* image = MakeUI("Icon", panel)->AddComponent<engine::Image>();
  AddInactive<UIModelSpriteView>(MakeUI("View", panel), [&](UIModelSpriteView& v) {
    v.ImageComponent = image;
    v.Key = "icon";
  });
  context->SetValue("icon", "Sword");
  Frame();
  EXPECT_EQ(image->sprite(), "Sword");
  EXPECT_TRUE(image->enabled());
  // "SWORD" is not among the known sprites, so a look-up would fail and hide the image. That it
  // stays visible confirms, together with the list, that the view compared the names first.
  context->SetValue("icon", "SWORD");
  Frame();
  EXPECT_EQ(lookups, std::vector<std::string>{"Sword"}) << "same name ignoring case: no look-up";
  EXPECT_TRUE(image->enabled());
  context->SetValue("icon", "Dragon");
  Frame();
  EXPECT_FALSE(image->enabled()) << "a failed look-up hides the image";
  context->SetValue("icon", "Shield");
  Frame();
  EXPECT_TRUE(image->enabled());
  // The view watches the avatar value beside its own key. The sprite is known and was just shown,
  // so only the avatar can be what hides it.
  context->SetValue("avatar", "commander_3");
  Frame();
  EXPECT_FALSE(image->enabled()) << "an animated character shows instead";
  context->SetValue("icon", "");
  Frame();
  EXPECT_FALSE(image->enabled());
}

TEST_F(PictureViewsTest, TheAssetImageViewShowsTheNameAfterTheLastSlash) {
  UIAssetImage* image = MakeImage(UIAssetImage::UnloadType::OnDestroyOnly, panel);
  AddInactive<UIModelAssetImageView>(MakeUI("View", panel), [&](UIModelAssetImageView& v) {
    v.ImageComponent = image;
    v.Key = "art";
    v.overrideKey = "hide";
  });
  // Only "ada_portrait" is passed to the image; the folders before the last slash are dropped.
  context->SetValue("art", "Characters/Heroes/ada_portrait");
  Frame();
  EXPECT_EQ(image->ImageName(), "ada_portrait");
  Answer("ada_portrait");
  // The override empties the image although the art value is unchanged, and it does so after the
  // texture was shown, so the view has to undo a finished load.
  context->SetValue("hide", true);
  Frame();
  EXPECT_EQ(image->ImageName(), "");
  EXPECT_EQ(image->texture(), nullptr);
}

TEST_F(PictureViewsTest, TheCharacterViewStepsAsideForACharacterModel) {
  UIAssetImage* image = MakeImage(UIAssetImage::UnloadType::OnDestroyOnly, panel);
  auto* view = AddInactive<UIModelCharacterView>(MakeUI("View", panel), [&](UIModelCharacterView& v) {
    v.ImageComponent = image;
    v.Key = "portrait";
  });
  context->SetValue("portrait", "bea");
  Frame();
  EXPECT_EQ(image->ImageName(), "bea");
  // While a character object is set, the view ignores new names and leaves the image as it was, so
  // "cid" never reaches it.
  view->character = MakeUI("Model", panel);
  context->SetValue("portrait", "cid");
  Frame();
  EXPECT_EQ(image->ImageName(), "bea");
  view->character = nullptr;
  // A number is no name. With the character gone the view acts again and empties the image instead
  // of keeping "bea".
  context->SetValue("portrait", int32_t{4});
  Frame();
  EXPECT_EQ(image->ImageName(), "") << "anything but a non-empty text empties it";
}

// The view is fed a record with two entries and tries them in order: Image as a texture file below
// ResourcePath, then Icon as a sprite name. At most one of the two graphics is left enabled.
TEST_F(PictureViewsTest, TheFlexibleViewPrefersALoadableTextureThenTheIcon) {
  // The process id keeps test runs that share the temporary folder from removing each other's
  // files.
  const auto folder = std::filesystem::temp_directory_path() / ("h72_flexible_" + std::to_string(::getpid()));
  ::vyk::testing::WriteBytes(folder / "Heroes" / "ada.png", "ada");
  const std::string previous = engine::Resources::Folder();
  engine::Resources::SetFolder(folder.string());
  engine::GameObject* holder = MakeUI("Flexible", panel);
  engine::GameObject* rawObject = MakeUI("Raw", holder);
  auto* raw = rawObject->AddComponent<engine::RawImage>();
  auto* indirect = rawObject->AddComponent<UIIndirectImage>();
  auto* icon = MakeUI("Icon", holder)->AddComponent<engine::Image>();
  AddInactive<UIModelFlexibleImageView>(MakeUI("View", holder), [&](UIModelFlexibleImageView& v) {
    v.RawImageComponent = indirect;
    v.SpriteImageComponent = icon;
    v.ResourcePath = "Heroes";
  });
  auto display = testing::Dict({{"Image", Value("ada")}, {"Icon", Value("Sword")}});
  context->SetValue("Display", Value(display));
  Frame();
  EXPECT_TRUE(indirect->enabled());
  EXPECT_TRUE(raw->enabled());
  EXPECT_FALSE(icon->enabled()) << "only the texture shows";
  // No file is named "missing", so the view falls back to the icon. It also has to switch off the
  // texture pair that the previous value enabled.
  context->SetValue("Display", Value(testing::Dict({{"Image", Value("missing")}, {"Icon", Value("Shield")}})));
  Frame();
  EXPECT_FALSE(indirect->enabled());
  EXPECT_FALSE(raw->enabled());
  EXPECT_TRUE(icon->enabled());
  EXPECT_EQ(icon->sprite(), "Shield");
  context->SetValue("Display", Value(testing::Dict({{"Icon", Value("Dragon")}})));
  Frame();
  EXPECT_FALSE(icon->enabled()) << "an icon that is not found hides both";
  engine::Resources::SetFolder(previous);
  std::filesystem::remove_all(folder);
}

TEST_F(PictureViewsTest, TheDesaturationViewFeedsTheController) {
  auto* icon = MakeUI("Icon", panel)->AddComponent<engine::Image>();
  auto* controller = AddInactive<UIColorDesaturationController>(icon->gameObject(), [&](UIColorDesaturationController& c) {
    c.Icon = icon;
  });
  AddInactive<UIModelDesaturationView>(MakeUI("View", panel), [&](UIModelDesaturationView& v) {
    v.DesaturationController = controller;
    v.Key = "grey";
    v.Invert = true;
  });
  // Invert turns the value into 1 - 0.25 = 0.75, and the check on the material shows that it gets
  // through the controller to the shader property.
  context->SetValue("grey", 0.25f);
  Frame();
  EXPECT_FLOAT_EQ(controller->Percentage(), 0.75f);
  EXPECT_FLOAT_EQ(controller->IconMaterial()->GetFloat("_Saturation"), 0.75f);
}

// A card template with each picture view, copied twice: every copy shows its own context's
// pictures on its own parts, and the template's parts stay as built.
TEST_F(PictureViewsTest, EachCopiedCardShowsItsOwnPictures) {
  engine::GameObject* list = MakeUI("Cards");
  engine::GameObject* card = MakeUI("Card", list);
  // The card is off while it is built, so its views do not start half wired and can be filled in
  // directly, without AddInactive.
  card->SetActive(false);
  card->AddComponent<SceneModelContext>();
  engine::GameObject* icon = MakeUI("Icon", card);
  auto* sprite = icon->AddComponent<UIModelSpriteView>();
  sprite->Key = "icon";
  sprite->ImageComponent = icon->AddComponent<engine::Image>();
  UIAssetImage* portrait = MakeImage(UIAssetImage::UnloadType::OnDestroyOnly, card);
  auto* art = MakeUI("Art", card)->AddComponent<UIModelAssetImageView>();
  art->Key = "art";
  art->ImageComponent = portrait;
  UIAssetImage* bust = MakeImage(UIAssetImage::UnloadType::OnDestroyOnly, card);
  // MakeImage names every image "Portrait". The second is renamed so that looking up each path in
  // a copy finds the right one.
  bust->gameObject()->SetName("Bust");
  auto* character = MakeUI("Character", card)->AddComponent<UIModelCharacterView>();
  character->Key = "bust";
  character->ImageComponent = bust;
  engine::GameObject* flexible = MakeUI("Flexible", card);
  engine::GameObject* raw = MakeUI("Raw", flexible);
  raw->AddComponent<engine::RawImage>();
  auto* flexibleView = flexible->AddComponent<UIModelFlexibleImageView>();
  flexibleView->RawImageComponent = raw->AddComponent<UIIndirectImage>();
  flexibleView->SpriteImageComponent = MakeUI("FlexIcon", flexible)->AddComponent<engine::Image>();
  engine::GameObject* grey = MakeUI("Grey", card);
  auto* controller = grey->AddComponent<UIColorDesaturationController>();
  controller->Icon = grey->AddComponent<engine::Image>();
  auto* desaturation = MakeUI("GreyView", card)->AddComponent<UIModelDesaturationView>();
  desaturation->Key = "grey";
  desaturation->DesaturationController = controller;

  // Makes one card and fills its own context before any frame has run, so the views get all their
  // values in the shared Frame below. The flexible record has no Image entry, which leads straight
  // to the icon without any file.
  auto copy = [&](const char* pIcon, const char* pArt, const char* pBust, const char* pFlexIcon, float pGrey) {
    engine::GameObject* made = engine::Instantiate(card, list->transform(), false);
    made->SetActive(true);
    auto* context = made->GetComponent<UIModelContextBase>();
    context->SetValue("icon", pIcon);
    context->SetValue("art", pArt);
    context->SetValue("bust", pBust);
    context->SetValue("Display", Value(testing::Dict({{"Icon", Value(std::string(pFlexIcon))}})));
    context->SetValue("grey", pGrey);
    return made;
  };
  // The two cards use the same sprites in opposite places. If the copies shared a part or a
  // context, the later values would overwrite the earlier ones and the first card's checks would
  // fail.
  engine::GameObject* first = copy("Sword", "Heroes/ada", "ada_bust", "Shield", 0.25f);
  engine::GameObject* second = copy("Shield", "Heroes/bea", "bea_bust", "Sword", 0.75f);
  Frame();
  auto part = [](engine::GameObject* pCard, const char* pPath) { return pCard->transform()->Find(pPath)->gameObject(); };
  struct Expected {
    engine::GameObject* card;
    std::string icon, art, bust, flexIcon;
    float grey;
  };
  // No load is answered in this test, so the asset images are compared by the name they were asked
  // to show and not by a texture. The greys pass through unchanged, as this view does not invert.
  for (const Expected& e : {Expected{first, "Sword", "ada", "ada_bust", "Shield", 0.25f},
                            Expected{second, "Shield", "bea", "bea_bust", "Sword", 0.75f}}) {
    SCOPED_TRACE(e.art);
    EXPECT_EQ(part(e.card, "Icon")->GetComponent<engine::Image>()->sprite(), e.icon);
    EXPECT_EQ(part(e.card, "Portrait")->GetComponent<UIAssetImage>()->ImageName(), e.art);
    EXPECT_EQ(part(e.card, "Bust")->GetComponent<UIAssetImage>()->ImageName(), e.bust);
    EXPECT_EQ(part(e.card, "Flexible/FlexIcon")->GetComponent<engine::Image>()->sprite(), e.flexIcon);
    EXPECT_TRUE(part(e.card, "Flexible/FlexIcon")->GetComponent<engine::Image>()->enabled());
    EXPECT_FLOAT_EQ(part(e.card, "Grey")->GetComponent<UIColorDesaturationController>()->Percentage(), e.grey);
  }
  EXPECT_EQ(sprite->ImageComponent->sprite(), "") << "the template's image stays as built";
  EXPECT_EQ(portrait->ImageName(), "");
  // A copied sprite view remembers nothing of its original: the same name on a new copy is set.
  first->GetComponent<UIModelContextBase>()->SetValue("avatar", "commander_1");
  Frame();
  EXPECT_FALSE(part(first, "Icon")->GetComponent<engine::Image>()->enabled());
  EXPECT_TRUE(part(second, "Icon")->GetComponent<engine::Image>()->enabled()) << "only the copy with an avatar hides its sprite";
}

}  // namespace
}  // namespace vyk::quillon
