// The installer's three gesture sets driven by touch sequences through real engine frames: swipe,
// pinch and tilt recognition, disable reasons and the teardown.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/device/AndroidOBBDownloader.h"
#include "app/flow/GameContextManager.h"
#include "app/flow/LoadingScreenScene.h"
#include "client/installer/GameSettings.h"
#include "client/installer/QuillonInstaller.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/MainLoopUtility.h"
#include "assets/input/FingerGesturesController.h"
#include "assets/input/PinchGesture.h"
#include "assets/input/SwipeGesture.h"
#include "assets/input/TiltGesture.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "core/ScriptableVariableDatabase.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "tests/client/installer/InstallerTestSupport.h"
#include "tests/support/TempDataFolder.h"

namespace vyk::quillon {
namespace {

using engine::Input;
using engine::TouchPoint;

// Steps one gesture set inside the frame, as the context that owns it does.
class SetDriver final : public engine::Component {
 public:
  // Not owned. Something else has to keep the set alive while frames run: the container for the
  // installer's sets, and the test's own shared_ptr for the tilt sets.
  IFingerGesturesController* set = nullptr;

 protected:
  // Running inside the engine's frame lets the set work with the touches and the time of that same
  // frame. The check covers the frames before a test has chosen a set.
  void Update() override {
    if (set) set->Update();
  }
};

// What one set reported, frame by frame.
struct Recorder {
  // Detections and releases of all gestures in the set go into this one list without saying which
  // gesture sent them, so tests rely on the order.
  std::vector<std::string> events;
  std::vector<engine::Vector3> swipes;
  std::vector<float> pinches;
  std::vector<float> tilts;
};

// Runs the real installer for every test, so the sets under test are the ones it binds, not ones
// built by hand. Touches are then fed frame by frame and the outcome is read from the recorder.
class GestureSetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AndroidOBBDownloader::ResetState();
    engine = std::make_unique<engine::Engine>();
    // The expected amounts rest on this screen: pinches are scaled by width plus height, 3000, and
    // tilts by the height, 1080.
    engine::Screen::SetResolution(1920, 1080);
    engine::Screen::SetDpi(320);
    LoadingScreenScene::Register();
    container = std::make_unique<di::Container>();
    auto* templates = engine::GameObject::Create("Gestures");
    swipeTemplate = templates->AddComponent<SwipeGesture>();
    pinchTemplate = templates->AddComponent<PinchGesture>();
    auto settings = std::make_shared<GameSettings>();
    // The templates have to be in the settings, and the settings and container in the installer,
    // before InstallBindings runs, since the base set holds these very objects.
    settings->SetGestureTemplates(swipeTemplate, pinchTemplate);
    installer = engine::GameObject::Create("SceneContext")->AddComponent<QuillonInstaller>();
    installer->SetGameSettings(settings);
    installer->SetContainer(container.get());
    installer->InstallBindings();
    // Start-up takes several frames. The limit of ten makes a start that never finishes fail with
    // the installer's own text instead of looping forever.
    for (int i = 0; i < 10 && installer->Stage() != QuillonInstaller::KickoffStage::Started; ++i) Step();
    ASSERT_EQ(installer->Stage(), QuillonInstaller::KickoffStage::Started) << installer->StartupFailureText();
    driver = engine::GameObject::Create("Driver")->AddComponent<SetDriver>();
  }

  // The client and the engine go first. What follows resets state that is held outside the fixture
  // and would otherwise carry over into the next test.
  void TearDown() override {
    testing::TearDownInstalledClient(container, engine);
    library::ScriptableVariableDatabase::SetInstance(nullptr);
    AndroidOBBDownloader::ResetState();
    engine::Application::ResetToDefaults();
    engine::Screen::ResetToDefaults();
  }

  // Several tests pass the result straight to Drive and keep no pointer of their own, so they
  // count on the container holding the same set.
  std::shared_ptr<IFingerGesturesController> Set(const char* pId) {
    return container->Resolve<IFingerGesturesController>(pId);
  }

  // Drives this set from now on and records what its gestures report.
  void Drive(const std::shared_ptr<IFingerGesturesController>& pSet) {
    driver->set = pSet.get();
    pSet->ListenToOnDetectedForAllGestures([this] { rec.events.push_back("detected"); });
    pSet->ListenToOnReleasedForAllGestures([this] { rec.events.push_back("released"); });
    if (auto* swipe = pSet->GetGesture<SwipeGesture>()) {
      swipe->OnGestureOccurring.Subscribe([this](engine::Vector3 v) { rec.swipes.push_back(v); });
    }
    if (auto* pinch = pSet->GetGesture<PinchGesture>()) {
      pinch->OnGestureOccurring.Subscribe([this](float v) { rec.pinches.push_back(v); });
    }
  }

  void Step(int pFrames = 1, float pDt = 1.0f / 30) {
    for (int i = 0; i < pFrames; ++i) engine->Step(pDt);
  }
  // One frame with these fingers down.
  void Frame(std::vector<TouchPoint> pFingers, float pDt = 1.0f / 30) {
    // A touch is written as finger id, x and y. An empty list lifts every finger.
    Input::SetTouches(std::move(pFingers));
    Step(1, pDt);
  }

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
  QuillonInstaller* installer = nullptr;
  SwipeGesture* swipeTemplate = nullptr;
  PinchGesture* pinchTemplate = nullptr;
  SetDriver* driver = nullptr;
  Recorder rec;
};

// --- the sets the installer binds -----------------------------------------------------------

TEST_F(GestureSetsTest, TheBaseSetHoldsTheTemplatesAndTheOthersTheirOwnCopies) {
  // The base set uses the template objects themselves, so a change to a template acts on it
  // directly. The map and radar sets each have their own pair, and so one set's gesture state does
  // not touch another's.
  auto base = Set(QuillonInstaller::BASE_GESTURE_CONTROLLER_ID);
  auto map = Set(QuillonInstaller::MAP_GESTURE_CONTROLLER_ID);
  auto radar = Set(QuillonInstaller::RADAR_GESTURE_CONTROLLER_ID);
  EXPECT_EQ(base->GetGesture<SwipeGesture>(), swipeTemplate);
  EXPECT_EQ(base->GetGesture<PinchGesture>(), pinchTemplate);
  EXPECT_EQ(base->GetGesture<TiltGesture>(), nullptr);
  for (const auto& set : {map, radar}) {
    ASSERT_NE(set->GetGesture<SwipeGesture>(), nullptr);
    ASSERT_NE(set->GetGesture<PinchGesture>(), nullptr);
    EXPECT_NE(set->GetGesture<SwipeGesture>(), swipeTemplate);
    EXPECT_NE(set->GetGesture<PinchGesture>(), pinchTemplate);
  }
  EXPECT_NE(map->GetGesture<SwipeGesture>(), radar->GetGesture<SwipeGesture>());
  // The order of the sets' gestures is swipe, then pinch.
  auto* concrete = dynamic_cast<FingerGesturesController*>(map.get());
  ASSERT_NE(concrete, nullptr);
  ASSERT_EQ(concrete->Gestures().size(), 2u);
  EXPECT_NE(dynamic_cast<SwipeGesture*>(concrete->Gestures()[0]), nullptr);
}

TEST_F(GestureSetsTest, CopiesTakeTheTemplatesSettingsButNoneOfItsSubscribers) {
  // Settings changed on the template before the copies are made reach them; subscribers do not.
  // (The copies were made at installation: a new installer run shows the rule.)
  swipeTemplate->swipeStartMinTimeThreshold = 0.5f;
  pinchTemplate->pinchScale = 7.0f;
  int calls = 0;
  swipeTemplate->OnGestureDetected.Subscribe([&] { ++calls; });
  // The copies come back in the order of the list passed in, which is why index 0 is cast to the
  // swipe and index 1 to the pinch.
  const auto copies = QuillonInstaller::CloneGestures({swipeTemplate, pinchTemplate});
  auto* swipeCopy = dynamic_cast<SwipeGesture*>(copies[0]);
  auto* pinchCopy = dynamic_cast<PinchGesture*>(copies[1]);
  ASSERT_NE(swipeCopy, nullptr);
  ASSERT_NE(pinchCopy, nullptr);
  EXPECT_FLOAT_EQ(swipeCopy->swipeStartMinTimeThreshold, 0.5f);
  EXPECT_FLOAT_EQ(pinchCopy->pinchScale, 7.0f);
  EXPECT_FALSE(swipeCopy->OnGestureDetected.HasSubscribers());
  EXPECT_TRUE(swipeCopy->Enabled());
}

TEST_F(GestureSetsTest, TheTeardownDisposesTheSetsAndTheirGestureSubscriptions) {
  // Checked first so that the later result means something: the set really had subscribed to its
  // template.
  ASSERT_TRUE(swipeTemplate->OnPreGestureDetected.HasSubscribers());
  container->Dispose();
  EXPECT_FALSE(swipeTemplate->OnPreGestureDetected.HasSubscribers());
  EXPECT_FALSE(pinchTemplate->OnPreGestureReleased.HasSubscribers());
}

// --- swipe ----------------------------------------------------------------------------------

TEST_F(GestureSetsTest, APressHeldStillThenMovedOnePixelStartsTheSwipe) {
  auto base = Set(QuillonInstaller::BASE_GESTURE_CONTROLLER_ID);
  Drive(base);
  // Thirty frames are one second. Holding alone does not start a swipe, but after it a single
  // pixel of movement does.
  for (int i = 0; i < 30; ++i) Frame({{1, 500, 500}});
  EXPECT_TRUE(rec.events.empty()) << "a press that does not move never starts";
  Frame({{1, 501, 500}});
  EXPECT_EQ(rec.events, (std::vector<std::string>{"detected"}));
  EXPECT_TRUE(base->IsGestureActive());
  // One pixel exactly is not more than one: nothing reported yet; the next pixel is.
  EXPECT_TRUE(rec.swipes.empty());
  // The unreported pixel is not lost: 1 + 1 gives 2, more than one pixel, and it is reported with
  // its sign turned as -2.
  Frame({{1, 502, 500}});
  ASSERT_EQ(rec.swipes.size(), 1u);
  EXPECT_FLOAT_EQ(rec.swipes[0].x, -2.0f) << "the movement is reported reversed, accumulated";
  EXPECT_FLOAT_EQ(rec.swipes[0].y, 0.0f);
  Frame({});
  EXPECT_EQ(rec.events, (std::vector<std::string>{"detected", "released"}));
  EXPECT_FALSE(base->IsGestureActive());
}

TEST_F(GestureSetsTest, APressMovedAtOnceButLiftedWithinATenthOfASecondNeverStarts) {
  Drive(Set(QuillonInstaller::MAP_GESTURE_CONTROLLER_ID));
  // The finger goes 80 pixels in two frames, far more than the 12.8 that 0.04 inch makes on this
  // screen, so distance alone does not start a swipe. It is last seen down 2/30 s, about 0.067 s,
  // after the press.
  Frame({{1, 100, 100}});
  Frame({{1, 140, 100}});
  Frame({{1, 180, 100}});
  Frame({});
  // A few idle frames make sure that nothing is reported late.
  Step(3);
  EXPECT_TRUE(rec.events.empty());
  EXPECT_TRUE(rec.swipes.empty());
}

TEST_F(GestureSetsTest, ASecondFingerReleasesTheSwipeAndStartsThePinchThenANewSwipePressBegins) {
  auto radar = Set(QuillonInstaller::RADAR_GESTURE_CONTROLLER_ID);
  Drive(radar);
  auto* swipe = radar->GetGesture<SwipeGesture>();
  // The finger moves ten pixels a frame, from x = 300 to 390, over ten frames, enough in both
  // distance and time for the swipe to be detected.
  for (int i = 0; i < 10; ++i) Frame({{1, 300.0f + 10 * i, 300}});
  ASSERT_EQ(swipe->State(), SwipeGesture::InternalState::GestureDetected);
  ASSERT_EQ(rec.events, (std::vector<std::string>{"detected"}));

  Frame({{1, 400, 300}, {2, 600, 300}});
  // The swipe goes first in the set: its release, then the pinch's detection.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"detected", "released", "detected"}));
  EXPECT_EQ(swipe->State(), SwipeGesture::InternalState::WaitingTouch);

  // Worked out before the frame is run: that frame advances the clock by 1/30 s, and the new press
  // must carry this time rather than that of the first press.
  const float liftTime = engine->time().time() + 1.0f / 30;
  // Lifting one finger ends the pinch. The finger that stays is treated as a new press, so the
  // swipe goes back to TouchDown and must qualify again before it is detected.
  Frame({{1, 400, 300}});
  EXPECT_EQ(rec.events, (std::vector<std::string>{"detected", "released", "detected", "released"}));
  EXPECT_EQ(swipe->State(), SwipeGesture::InternalState::TouchDown);
  EXPECT_FLOAT_EQ(swipe->TouchStartTime(), liftTime) << "a new press with a new start time";
}

// Zero and negative densities both fall back to 150: 0.04 * 150 = 6 pixels. A density of 320 is
// used as it is: 0.04 * 320 = 12.8.
TEST_F(GestureSetsTest, TheMovementThresholdUsesOneHundredAndFiftyDotsPerInchWhenTheScreenReportsNone) {
  engine::Screen::SetDpi(0);
  EXPECT_FLOAT_EQ(SwipeGesture::InchesToPixels(0.04f), 6.0f);
  engine::Screen::SetDpi(-3);
  EXPECT_FLOAT_EQ(SwipeGesture::InchesToPixels(0.04f), 6.0f);
  engine::Screen::SetDpi(320);
  EXPECT_FLOAT_EQ(SwipeGesture::InchesToPixels(0.04f), 12.8f);
}

// --- pinch ----------------------------------------------------------------------------------

TEST_F(GestureSetsTest, FingersMovingApartThenTogetherGivePositiveThenNegativeAmounts) {
  Drive(Set(QuillonInstaller::BASE_GESTURE_CONTROLLER_ID));
  Frame({{1, 100, 500}, {2, 200, 500}});
  Frame({{1, 90, 500}, {2, 210, 500}});   // spread 100 -> 120
  Frame({{1, 95, 500}, {2, 200, 500}});   // spread 120 -> 105
  // s = 20 / (1920 + 1080); amounts s*120 - s*100 and s*105 - s*120, by hand.
  ASSERT_EQ(rec.pinches.size(), 3u);
  EXPECT_FLOAT_EQ(rec.pinches[0], 0.0f) << "fingers that just went down have not moved";
  EXPECT_NEAR(rec.pinches[1], 0.1333333f, 1e-6);
  EXPECT_NEAR(rec.pinches[2], -0.1f, 1e-6);
}

// Disabling acts like lifting the fingers, though they stay down throughout. The release comes
// once, not once per disabled frame.
TEST_F(GestureSetsTest, DisablingDuringAPinchReleasesItOnceAndReEnablingDetectsItAtOnce) {
  auto base = Set(QuillonInstaller::BASE_GESTURE_CONTROLLER_ID);
  Drive(base);
  Frame({{1, 100, 500}, {2, 200, 500}});
  ASSERT_TRUE(base->IsGestureActive());
  base->Disable("PromptUI");
  Frame({{1, 100, 500}, {2, 210, 500}});
  Frame({{1, 100, 500}, {2, 220, 500}});
  EXPECT_EQ(rec.events, (std::vector<std::string>{"detected", "released"}));
  EXPECT_FALSE(base->IsGestureActive());
  // Remembers how many amounts there are, so that the first frame after enabling can be shown to
  // add exactly one.
  const size_t amounts = rec.pinches.size();
  base->Enable("PromptUI");
  // The fingers were never lifted, and still this one frame brings a new detection.
  Frame({{1, 100, 500}, {2, 230, 500}});
  EXPECT_EQ(rec.events, (std::vector<std::string>{"detected", "released", "detected"}));
  EXPECT_TRUE(base->IsGestureActive());
  EXPECT_EQ(rec.pinches.size(), amounts + 1);
}

// Each wheel value other than zero is passed on unscaled, and consecutive ones belong to a single
// gesture. The return to zero releases it and adds no amount.
TEST_F(GestureSetsTest, TheWheelWithoutTouchesGivesItsAxisValueAsTheAmount) {
  Drive(Set(QuillonInstaller::BASE_GESTURE_CONTROLLER_ID));
  Input::SetMousePresent(true);
  Input::SetAxis(PinchGesture::MOUSE_SCROLL_WHEEL_AXIS, 0.25f);
  Step();
  Input::SetAxis(PinchGesture::MOUSE_SCROLL_WHEEL_AXIS, -0.5f);
  Step();
  Input::SetAxis(PinchGesture::MOUSE_SCROLL_WHEEL_AXIS, 0.0f);
  Step();
  EXPECT_EQ(rec.pinches, (std::vector<float>{0.25f, -0.5f}));
  EXPECT_EQ(rec.events, (std::vector<std::string>{"detected", "released"}));
}

TEST_F(GestureSetsTest, AScreenOfNoSizeGivesNoPinchAmount) {
  Drive(Set(QuillonInstaller::BASE_GESTURE_CONTROLLER_ID));
  // Width plus height is the divisor of the pinch scale and is now 0. The pinch is still detected,
  // but no amount is raised.
  engine::Screen::SetResolution(0, 0);
  Frame({{1, 100, 500}, {2, 200, 500}});
  Frame({{1, 90, 500}, {2, 210, 500}});
  EXPECT_EQ(rec.events, (std::vector<std::string>{"detected"}));
  EXPECT_TRUE(rec.pinches.empty());
}

// --- disable reasons ------------------------------------------------------------------------

TEST_F(GestureSetsTest, DisableReasonsAreAMultisetComparedOrdinally) {
  // Each disable adds one entry and each enable takes away at most one equal entry; the set is
  // enabled when none is left. A is added twice, the lower-case a matches nothing, the first
  // enable of A leaves one entry and the second empties the list. An enable too many changes
  // nothing and is not saved up against a later disable.
  auto map = Set(QuillonInstaller::MAP_GESTURE_CONTROLLER_ID);
  struct Step {
    const char* op;
    const char* reason;
    bool enabledAfter;
  };
  const Step steps[] = {
      {"enable", "never added", true}, {"disable", "A", false}, {"disable", "A", false},
      {"enable", "a", false},          {"enable", "A", false},  {"enable", "A", true},
      {"enable", "A", true},
  };
  for (const auto& s : steps) {
    // The text is turned into a std::string because comparing two const char pointers would
    // compare addresses.
    if (std::string(s.op) == "disable") {
      map->Disable(s.reason);
    } else {
      map->Enable(s.reason);
    }
    EXPECT_EQ(map->IsEnabled(), s.enabledAfter) << s.op << " " << s.reason;
  }
}

// --- tilt (no installer set holds one; a set of its own) ------------------------------------

TEST_F(GestureSetsTest, ATiltReportsOnlyPastOnePixelAndEndsWhenAFingerMovesTheOtherWay) {
  auto* tilt = engine::GameObject::Create("Tilt")->AddComponent<TiltGesture>();
  auto set = std::make_shared<FingerGesturesController>(std::vector<AbstractGesture*>{tilt});
  // Wired by hand because Drive records only swipe and pinch amounts.
  driver->set = set.get();
  tilt->OnGestureOccurring.Subscribe([this](float v) { rec.tilts.push_back(v); });
  set->ListenToOnDetectedForAllGestures([this] { rec.events.push_back("detected"); });
  set->ListenToOnReleasedForAllGestures([this] { rec.events.push_back("released"); });

  Frame({{1, 100, 500}, {2, 300, 500}});
  Frame({{1, 100, 500}, {2, 300, 500}});
  EXPECT_TRUE(rec.events.empty()) << "fingers at rest never start a tilt";
  // Both fingers rise by 0.6 pixels, which is enough for detection. Movement to be reported is
  // counted from this height, 500.6.
  Frame({{1, 100, 500.6f}, {2, 300, 500.6f}});
  EXPECT_EQ(rec.events, (std::vector<std::string>{"detected"}));
  Frame({{1, 100, 501.2f}, {2, 300, 501.2f}});
  EXPECT_TRUE(rec.tilts.empty()) << "0.6 px is not more than a pixel";
  // From 500.6 to 501.8 is 1.2 pixels, the first total above one, so this frame raises the first
  // value.
  Frame({{1, 100, 501.8f}, {2, 300, 501.8f}});
  ASSERT_EQ(rec.tilts.size(), 1u);
  EXPECT_NEAR(rec.tilts[0], -1.2f / 1080, 1e-6) << "the accumulated 1.2 px, upward is negative";
  Frame({{1, 100, 501.8f}, {2, 300, 503.0f}});  // one finger stops: the tilt goes on
  EXPECT_EQ(rec.events, (std::vector<std::string>{"detected"}));
  // The first finger goes up from 501.8 to 503 while the second comes down from 503 to 502. Moving
  // in opposite directions ends the tilt, whereas one finger standing still did not.
  Frame({{1, 100, 503.0f}, {2, 300, 502.0f}});  // opposite moves end it
  EXPECT_EQ(rec.events, (std::vector<std::string>{"detected", "released"}));
  // The release cancels the gesture, which starts over from waiting.
  EXPECT_EQ(tilt->State(), TiltGesture::InternalState::WaitingTwoTouches);
  set->Dispose();
}

// The height is the divisor of the tilt value. While it is 0 the gesture goes on but reports
// nothing, and the movement adds up until the screen has a height again.
TEST_F(GestureSetsTest, ATiltOnAScreenWithoutHeightRaisesNoValue) {
  auto* tilt = engine::GameObject::Create("Tilt")->AddComponent<TiltGesture>();
  auto set = std::make_shared<FingerGesturesController>(std::vector<AbstractGesture*>{tilt});
  driver->set = set.get();
  tilt->OnGestureOccurring.Subscribe([this](float v) { rec.tilts.push_back(v); });
  engine::Screen::SetResolution(1920, 0);
  Frame({{1, 100, 500}, {2, 300, 500}});
  // The tilt is detected here, at 502, so later movement is measured from this height.
  Frame({{1, 100, 502}, {2, 300, 502}});
  Frame({{1, 100, 510}, {2, 300, 510}});
  EXPECT_EQ(tilt->State(), TiltGesture::InternalState::GestureDetected) << "the drag is seen";
  EXPECT_TRUE(rec.tilts.empty()) << "no fraction of a zero height (no division by zero)";
  engine::Screen::SetResolution(1920, 1080);
  // The 8 pixels up to 510 were never reported, so this frame covers 520 - 502 = 18 pixels, and
  // the value is -18 / 1080.
  Frame({{1, 100, 520}, {2, 300, 520}});
  ASSERT_EQ(rec.tilts.size(), 1u) << "the movement kept for a screen with a height";
  EXPECT_NEAR(rec.tilts[0], -18.0f / 1080, 1e-6) << "from the last reported height, 502 to 520";
  set->Dispose();
}

TEST_F(GestureSetsTest, AGesturePresentForThreeFramesRaisesOnePairAndThreeSteps) {
  // The base's contract on a gesture of its own.
  class Counting final : public engine::Cloneable<Counting, AbstractGesture> {
   public:
    int present = 0;
    int ongoing = 0;

   protected:
    // Counts down on each call: starting from 3 it answers true three times and false from then
    // on. The value goes on below zero, so the test sets it anew before its next use.
    bool WasDetected() override { return present-- > 0; }
    void ProcessOngoingGesture() override { ++ongoing; }
  };
  auto* gesture = engine::GameObject::Create("Counting")->AddComponent<Counting>();
  std::vector<std::string> order;
  gesture->OnPreGestureDetected.Subscribe([&](AbstractGesture* g) { order.push_back(g == gesture ? "pre-detected" : "?"); });
  gesture->OnGestureDetected.Subscribe([&] { order.push_back("detected"); });
  gesture->OnPreGestureReleased.Subscribe([&](AbstractGesture*) { order.push_back("pre-released"); });
  gesture->OnGestureReleased.Subscribe([&] { order.push_back("released"); });
  gesture->CancelGesture();
  EXPECT_TRUE(order.empty()) << "cancelling a gesture that is not present raises nothing";
  gesture->present = 3;
  // The gesture is run directly, without a set or an engine frame. Call one raises both detection
  // events, calls one to three each do an ongoing step, call four raises both release events, and
  // call five does nothing.
  for (int i = 0; i < 5; ++i) gesture->ProcessGesture();
  EXPECT_EQ(gesture->ongoing, 3);
  EXPECT_EQ(order, (std::vector<std::string>{"pre-detected", "detected", "pre-released", "released"}));
  // Switched off, it keeps its state and raises nothing.
  gesture->present = 2;
  gesture->SetGestureEnabled(false);
  // The gesture would answer as present, but while it is switched off processing does no ongoing
  // step, so the count stays at 3.
  gesture->ProcessGesture();
  EXPECT_EQ(gesture->ongoing, 3);
  // The report lists events as class name, dot, event name. The text searched for uses the base
  // class's name, not that of the derived gesture.
  const std::string report = gesture->GetAllDelegatesListText();
  EXPECT_NE(report.find("AbstractGesture.OnGestureDetected"), std::string::npos);
  EXPECT_NE(report.find("AbstractGesture.OnPreGestureReleased"), std::string::npos);
}

}  // namespace
}  // namespace vyk::quillon
