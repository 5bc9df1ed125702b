// The UI controls of the engine stand-in: scene-wired listeners and their copies, selectable looks
// and fades, button submits, scroll rect drags and coasting, label settings and effects, key
// releases, fixed-step waits, application focus, the scale tween's ease, the post-processing pass,
// the integration-test runner and scene merges.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextEffects.h"
#include "platform/engine/UIEvent.h"
#include "platform/tween/TweenScale.h"

namespace vyk::engine::testing {
namespace {

using ::testing::ElementsAre;

// Records who was called and with what, so a test can check both the order of delivery and the
// receiver.
class Target final : public Cloneable<Target> {
 public:
  // Not owned, and null turns recording off. A copied component keeps the pointer, so a copy
  // writes to the same log as its original without being wired again.
  std::vector<std::string>* log = nullptr;
  void Hit(const std::string& pWhat) {
    if (log != nullptr) log->push_back(name() + " " + pWhat);
  }
};

// A widget whose event is wired in the scene; copying it copies the wiring.
class Wired final : public Cloneable<Wired> {
 public:
  // Listeners added with AddPersistentListener travel with a copy; those added with AddListener do
  // not.
  UIEvent<int> onFire;
};

using UIControlsTest = EngineTest;

TEST_F(UIControlsTest, PersistentListenersRunFirstInOrderWhileOnAndWhileTheirTargetLives) {
  std::vector<std::string> log;
  auto* a = GameObject::Create("A")->AddComponent<Target>();
  auto* b = GameObject::Create("B")->AddComponent<Target>();
  a->log = b->log = &log;
  UIEvent<int> event;
  // Added before the persistent listeners and still called after them, so the kind of listener
  // decides, not the order of adding.
  event.AddListener([&](int v) { log.push_back("runtime " + std::to_string(v)); });
  EXPECT_EQ(event.AddPersistentListener(a, [](Target& t, int v) { t.Hit(std::to_string(v)); }), 0);
  EXPECT_EQ(event.AddPersistentListener(b, [](Target& t, int v) { t.Hit(std::to_string(v)); }), 1);
  // A null target is refused with -1 and takes no index; the count checked further down is still
  // 2.
  EXPECT_EQ(event.AddPersistentListener<Target>(nullptr, [](Target&, int) {}), -1);
  event.Invoke(1);
  EXPECT_THAT(log, ElementsAre("A 1", "B 1", "runtime 1"));

  log.clear();
  // Switching a listener off keeps its place, so the indices of the others do not shift.
  event.SetPersistentListenerState(0, false);
  event.RemoveAllListeners();  // the run-time ones only
  event.Invoke(2);
  EXPECT_THAT(log, ElementsAre("B 2"));
  EXPECT_EQ(event.GetPersistentEventCount(), 2);
  EXPECT_EQ(event.GetPersistentTarget(0), a) << "switched off, still wired";
  EXPECT_FALSE(event.GetPersistentListenerState(0));

  log.clear();
  // The listener at index 1 outlives its target. Invoke has to notice that and skip it, because
  // the callback takes the target by reference; GetPersistentTarget reports null from then on.
  DestroyImmediate(b->gameObject());
  event.SetPersistentListenerState(0, true);
  event.Invoke(3);
  EXPECT_THAT(log, ElementsAre("A 3"));
  EXPECT_EQ(event.GetPersistentTarget(1), nullptr);
}

TEST_F(UIControlsTest, AListenerMaySwitchALaterPersistentListenerOffDuringDelivery) {
  std::vector<std::string> log;
  auto* a = GameObject::Create("A")->AddComponent<Target>();
  a->log = &log;
  UIEvent<> event;
  event.AddPersistentListener(a, [&](Target& t) {
    t.Hit("first");
    // Takes effect within the running Invoke, so the state has to be read just before each call
    // and not gathered once at the start.
    event.SetPersistentListenerState(1, false);
  });
  event.AddPersistentListener(a, [](Target& t) { t.Hit("second"); });
  event.Invoke();
  EXPECT_THAT(log, ElementsAre("A first"));
}

TEST_F(UIControlsTest, ACopyKeepsItsWiringWithTargetsInsideTheCopyMovedToTheCopy) {
  std::vector<std::string> log;
  auto* root = GameObject::Create("Root");
  auto* inside = GameObject::Create("Inside");
  // Only objects below the root belong to the copied tree; this is what sets the inside target
  // apart from the outside one.
  inside->transform()->SetParent(root->transform(), false);
  auto* outside = GameObject::Create("Outside")->AddComponent<Target>();
  auto* insideTarget = inside->AddComponent<Target>();
  insideTarget->log = outside->log = &log;
  auto* wired = root->AddComponent<Wired>();
  wired->onFire.AddPersistentListener(insideTarget, [](Target& t, int v) { t.Hit(std::to_string(v)); });
  wired->onFire.AddPersistentListener(outside, [](Target& t, int v) { t.Hit(std::to_string(v)); });
  wired->onFire.SetPersistentListenerState(1, false);
  wired->onFire.AddListener([&](int) { log.push_back("runtime"); });

  // Instantiating a component copies its whole object with its children and returns the matching
  // component of the copy.
  auto* copy = Instantiate(wired);
  auto* copiedTarget = copy->transform()->Find("Inside")->gameObject()->GetComponent<Target>();
  ASSERT_NE(copiedTarget, nullptr);
  // Wiring that pointed into the original tree now points at the counterpart in the copy. Without
  // the remapping, a copied widget would drive the original's children.
  EXPECT_EQ(copy->onFire.GetPersistentTarget(0), copiedTarget);
  EXPECT_EQ(copy->onFire.GetPersistentTarget(1), outside);
  EXPECT_FALSE(copy->onFire.GetPersistentListenerState(1)) << "the call state is copied";
  // This counts run-time listeners only: two persistent ones are wired here and the result is
  // still 0.
  EXPECT_EQ(copy->onFire.listenerCount(), 0);
  copy->onFire.Invoke(7);
  // One entry out of three listeners: the inside target was remapped, the outside one is switched
  // off and the run-time one was not copied.
  EXPECT_THAT(log, ElementsAre("Inside 7"));
  EXPECT_EQ(copiedTarget->name(), "Inside");
  // Both targets bear the same name, so the log cannot tell them apart; the pointers do.
  EXPECT_NE(copiedTarget, insideTarget);
}

TEST_F(UIControlsTest, ButtonsTintTheirGraphicPerStateAndACopyTintsItsOwnGraphic) {
  auto* object = GameObject::CreateUI("Button");
  auto* image = object->AddComponent<Image>();
  auto* button = object->AddComponent<Button>();
  ColorBlock colors;
  colors.normalColor = {1, 1, 1, 1};
  colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  colors.disabledColor = {0.2f, 0.2f, 0.2f, 0.4f};
  colors.colorMultiplier = 1;
  colors.fadeDuration = 0.2f;
  button->SetColors(colors);
  button->SetTargetGraphic(image);
  Frames(1);

  button->OnPointerDown(PointerEventData{});
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
  EXPECT_TRUE(image->isFading());
  engine->time().SetTimeScale(0);  // the fade runs on unscaled time
  // Half of the 0.2 s fade from 1 to 0.5 gives 1 - 0.5 * 0.5 = 0.75. The time scale is 0, so a
  // fade on scaled time would still stand at 1.
  Frames(1, 0.1f);
  EXPECT_NEAR(image->color().x, 0.75f, 1e-4);
  Frames(1, 0.1f);
  EXPECT_NEAR(image->color().x, 0.5f, 1e-4);
  EXPECT_FALSE(image->isFading());

  button->OnPointerUp(PointerEventData{});
  button->SetInteractable(false);
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
  // 0.3 s outlasts the 0.2 s fade, so the disabled colour is reached and then held.
  Frames(3, 0.1f);
  EXPECT_NEAR(image->color().w, 0.4f, 1e-4);

  auto* copy = Instantiate(button);
  // The graphic is a reference into the copied object, so it moves to the copy's image; otherwise
  // both buttons would tint the original's.
  EXPECT_EQ(copy->targetGraphic(), copy->gameObject()->GetComponent<Image>());
}

TEST_F(UIControlsTest, ClicksAndSubmitsPressOnlyAPressableButtonAndASubmitShowsThePressedState) {
  auto* object = GameObject::CreateUI("Button");
  auto* image = object->AddComponent<Image>();
  auto* button = object->AddComponent<Button>();
  ColorBlock colors;
  colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  // With no fade the pressed colour is on the image as soon as OnSubmit returns, before a frame
  // has run, and the next frame can already bring the normal colour back.
  colors.fadeDuration = 0;
  button->SetColors(colors);
  button->SetTargetGraphic(image);
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Frames(1);

  PointerEventData right;
  right.button = InputButton::Right;
  button->OnPointerClick(right);
  EXPECT_EQ(clicks, 0) << "only the left button clicks";
  // A submit has no pointer release to end the press, so the button itself has to return from the
  // pressed look after the fade duration.
  button->OnSubmit(BaseEventData{});
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(image->color().x, 0.5f, 1e-4) << "the pressed look";
  Frames(1, 0.1f);
  EXPECT_NEAR(image->color().x, 1.0f, 1e-4) << "back to normal after the fade duration";

  button->SetInteractable(false);
  button->OnSubmit(BaseEventData{});
  // Click reports whether the press went through, and neither route raises onClick while the
  // button is not interactable.
  EXPECT_FALSE(button->Click());
  EXPECT_EQ(clicks, 1);
}

// A scroll rect 100 x 100 over a content of the given size.
ScrollRect* MakeScrollRect(Vector2 pContentSize) {
  auto* view = GameObject::CreateUI("Scroll");
  // The cast holds because CreateUI gives its objects a RectTransform.
  static_cast<RectTransform*>(view->transform())->SetSizeDelta({100, 100});
  auto* content = GameObject::CreateUI("Content");
  auto* contentRect = static_cast<RectTransform*>(content->transform());
  contentRect->SetParent(view->transform(), false);
  contentRect->SetSizeDelta(pContentSize);
  auto* scroll = view->AddComponent<ScrollRect>();
  // No separate viewport is assigned, so the view's own 100 x 100 is what the content scrolls
  // within. A content of 500 leaves a range of 400.
  scroll->SetContent(contentRect);
  return scroll;
}

PointerEventData Moved(float pDx, float pDy) {
  // Only the movement is filled in; the pointer's position keeps its default, so drags in these
  // tests work through delta alone.
  PointerEventData data;
  data.delta = {pDx, pDy};
  return data;
}

TEST_F(UIControlsTest, DragsMoveTheContentAlongTheAxesThatScroll) {
  struct Case {
    Vector2 content;
    Vector2 delta;
    Vector2 expected;  // normalised position after the drag, from (0, 1)
  };
  // The range is 500 - 100 = 400 on an axis that scrolls. A drag of 100 up is 100 / 400 = 0.25 off
  // the vertical position, 1 to 0.75; 200 to the left takes the horizontal one from 0 to 0.5. The
  // third row would leave the range and is held at the ends.
  const std::vector<Case> cases = {
      {{500, 500}, {0, 100}, {0, 0.75f}},    // finger up: toward the bottom
      {{500, 500}, {-200, 0}, {0.5f, 1}},    // finger left: toward the right end
      {{500, 500}, {50, -50}, {0, 1}},       // already at the left and top ends
      {{80, 500}, {-200, 100}, {0, 0.75f}},  // narrower than the viewport: no horizontal scroll
  };
  for (const Case& c : cases) {
    ScrollRect* scroll = MakeScrollRect(c.content);
    std::vector<Vector2> events;
    scroll->onValueChanged.AddListener([&](Vector2 v) { events.push_back(v); });
    Frames(1);
    scroll->OnBeginDrag(PointerEventData{});
    scroll->OnDrag(Moved(c.delta.x, c.delta.y));
    scroll->OnEndDrag(PointerEventData{});
    // Read before another frame runs, so coasting after the release cannot add to the distance
    // dragged.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.expected.x, 1e-5) << c.delta.x << "," << c.delta.y;
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.expected.y, 1e-5) << c.delta.x << "," << c.delta.y;
    // A drag that changes the position notifies once; one that is held at (0, 1) does not notify.
    EXPECT_EQ(events.size(), (c.expected == Vector2{0, 1}) ? 0u : 1u);
    DestroyImmediate(scroll->gameObject());
  }
}

// A copy of the scroll view scrolls the copied content; a scroll rect copied without its content
// (the content lies outside the copied tree) keeps scrolling the original's.
TEST_F(UIControlsTest, ACopiedScrollRectScrollsItsOwnCopiedContent) {
  ScrollRect* scroll = MakeScrollRect({500, 500});
  GameObject* copyObject = Instantiate(scroll->gameObject());
  auto* copy = copyObject->GetComponent<ScrollRect>();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->content(), nullptr);
  EXPECT_NE(copy->content(), scroll->content());
  EXPECT_EQ(copy->content()->parent(), copyObject->transform());
  // Moves only the copy. If both shared one content, the original's position would change with it.
  copy->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "the original did not move";

  auto* outside = static_cast<RectTransform*>(GameObject::CreateUI("Outside")->transform());
  // This content is not below the scroll view, so copying the view has no counterpart to point to
  // and keeps the reference.
  scroll->SetContent(outside);
  GameObject* second = Instantiate(scroll->gameObject());
  EXPECT_EQ(second->GetComponent<ScrollRect>()->content(), outside);
  DestroyImmediate(second);
  DestroyImmediate(outside->gameObject());
  DestroyImmediate(copyObject);
  DestroyImmediate(scroll->gameObject());
}

TEST_F(UIControlsTest, ADragGivesVelocityAndTheContentCoastsToAStopAfterIt) {
  // The range is 10100 - 100 = 10000 and the five drags below use 100 of it, which leaves the
  // content ample room to coast.
  ScrollRect* scroll = MakeScrollRect({100, 10100});
  scroll->horizontal = false;
  Frames(1);
  scroll->OnInitializePotentialDrag(PointerEventData{});
  scroll->OnBeginDrag(PointerEventData{});
  // Each move of 20 is followed by a frame of 0.1 s, a pace of 200 units a second, so there is
  // elapsed time to derive a velocity from.
  for (int i = 0; i < 5; ++i) {
    scroll->OnDrag(Moved(0, 20));
    Frames(1, 0.1f);
  }
  EXPECT_GT(scroll->velocity().y, 0) << "the content moves up";
  scroll->OnEndDrag(PointerEventData{});
  const float released = scroll->verticalNormalizedPosition();
  Frames(1, 0.1f);
  // The vertical position is 1 at the top and falls toward the bottom, so coasting on shows as a
  // smaller value.
  EXPECT_LT(scroll->verticalNormalizedPosition(), released) << "it coasts on";
  Frames(200, 0.1f);
  // Compared exactly: the speed has to become 0 and not merely very small, or the content would
  // creep on in the frames after.
  EXPECT_EQ(scroll->velocity().y, 0);
  const float stopped = scroll->verticalNormalizedPosition();
  Frames(1, 0.1f);
  EXPECT_EQ(scroll->verticalNormalizedPosition(), stopped);

  // Set by hand so that there is a movement to stop; the touch alone stops it, before a drag
  // begins.
  scroll->SetVelocity({0, 500});
  scroll->OnInitializePotentialDrag(PointerEventData{});
  EXPECT_EQ(scroll->velocity().y, 0) << "a potential drag stops the movement";
  scroll->SetEnabled(false);
  scroll->OnBeginDrag(PointerEventData{});
  scroll->OnDrag(Moved(0, 50));
  EXPECT_EQ(scroll->verticalNormalizedPosition(), stopped) << "a disabled scroll rect takes no drag";
}

TEST_F(UIControlsTest, LabelsKeepTheirStyleSettingsAndAnOutlineIsAShadow) {
  auto* object = GameObject::CreateUI("Label");
  auto* text = object->AddComponent<Text>();
  auto font = std::make_shared<Font>("Body");
  text->SetFont(font);
  text->SetFontStyle(FontStyle::BoldAndItalic);
  text->SetLineSpacing(1.5f);
  text->SetResizeTextForBestFit(true);
  text->SetResizeTextMinSize(12);
  text->SetResizeTextMaxSize(30);
  // The distance is set on the component that is copied along with the label, so the copy's value
  // below shows that effects keep their settings.
  object->AddComponent<Outline>()->effectDistance = {2, 2};
  auto* copy = Instantiate(text);
  EXPECT_EQ(copy->font(), font);
  EXPECT_EQ(copy->fontStyle(), FontStyle::BoldAndItalic);
  EXPECT_EQ(copy->lineSpacing(), 1.5f);
  EXPECT_TRUE(copy->resizeTextForBestFit());
  EXPECT_EQ(copy->resizeTextMinSize(), 12);
  EXPECT_EQ(copy->resizeTextMaxSize(), 30);
  // Asking for the base type finds the outline as well. Exactly one result, still an Outline,
  // shows that the copy keeps the derived type and adds no plain shadow beside it.
  auto shadows = copy->gameObject()->GetComponents<Shadow>();
  ASSERT_EQ(shadows.size(), 1u);
  EXPECT_NE(dynamic_cast<Outline*>(shadows[0]), nullptr);
  EXPECT_EQ(shadows[0]->effectDistance, (Vector2{2, 2}));
}

TEST_F(UIControlsTest, AKeyReleaseCountsForOneFrame) {
  // Set between two frames, the release becomes visible with the next frame and is gone with the
  // one after.
  Input::SetKeyUp(KeyCode::Space);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

// Notes the fixed time at each resumption, so the list shows both how often the routine ran and at
// which step.
class FixedStepper final : public Component {
 public:
  std::vector<float> steps;
  Routine Run() {
    // The loop has no end of its own; the wait inside hands control back, and without it
    // StartCoroutine would not return.
    while (true) {
      steps.push_back(Engine::Require().time().fixedTime());
      co_await WaitForFixedUpdate{};
    }
  }
};

TEST_F(UIControlsTest, ARoutineWaitingForFixedStepsStepsAfterEachOfThem) {
  engine->time().SetFixedDeltaTime(0.02);
  auto* stepper = GameObject::Create("Stepper")->AddComponent<FixedStepper>();
  stepper->StartCoroutine(stepper->Run());
  // StartCoroutine runs the body up to its first wait, so one entry exists before a frame has
  // passed.
  ASSERT_EQ(stepper->steps.size(), 1u) << "the first step runs at once";
  // 0.05 s holds two steps of 0.02 s, with 0.01 s left over.
  Frames(1, 0.05f);  // two fixed steps
  ASSERT_EQ(stepper->steps.size(), 3u);
  EXPECT_NEAR(stepper->steps[1], 0.02f, 1e-6);
  EXPECT_NEAR(stepper->steps[2], 0.04f, 1e-6);
  // Even together with the 0.01 s left over this makes 0.015 s, less than a step, so the routine
  // is not resumed.
  Frames(1, 0.005f);  // none
  EXPECT_EQ(stepper->steps.size(), 3u);
}

class FocusListener final : public Component {
 public:
  // One entry for each call, holding the state passed in, so repeated and missing notifications
  // both show.
  std::vector<bool> calls;

 protected:
  void OnApplicationFocus(bool pFocused) override { calls.push_back(pFocused); }
};

TEST_F(UIControlsTest, FocusChangesReachActiveComponentsOnce) {
  auto* listener = GameObject::Create("Focus")->AddComponent<FocusListener>();
  auto* hidden = GameObject::Create("Hidden");
  auto* asleep = hidden->AddComponent<FocusListener>();
  hidden->SetActive(false);
  EXPECT_TRUE(engine->IsApplicationFocused());
  engine->SetApplicationFocused(false);
  // Repeats the state already set and must not be delivered again: two entries result from three
  // calls.
  engine->SetApplicationFocused(false);
  engine->SetApplicationFocused(true);
  EXPECT_THAT(listener->calls, ElementsAre(false, true));
  // A component on an inactive object is not told, and nothing is delivered to it later in this
  // test.
  EXPECT_TRUE(asleep->calls.empty());
}

TEST_F(UIControlsTest, TheOutBackEaseOvershootsAndEndsOnTheTarget) {
  // With q = t - 1 and overshoot 2.5 the curve is q * q * (3.5 * q + 2.5) + 1. At t = 0, q = -1
  // gives -1 + 1 = 0; at t = 1, q = 0 leaves 1.
  EXPECT_FLOAT_EQ(tween::Evaluate(tween::Ease::OutBack, 0, 2.5f), 0);
  EXPECT_FLOAT_EQ(tween::Evaluate(tween::Ease::OutBack, 1, 2.5f), 1);
  // q = -0.5: 0.25 * (3.5 * -0.5 + 2.5) + 1
  EXPECT_FLOAT_EQ(tween::Evaluate(tween::Ease::OutBack, 0.5f, 2.5f), 1.1875f);
  auto* object = GameObject::Create("Scaled");
  tween::TweenScale::Begin(object, 0.3f, Vector3{}, Vector3::one(), tween::Ease::OutBack, 2.5f);
  // Begin applies the starting scale at once, so the object does not show its former scale until
  // the first frame.
  EXPECT_EQ(object->transform()->localScale(), Vector3{});
  // 0.15 of 0.3 s is the halfway point worked out above, where the scale is already past its
  // target.
  Frames(1, 0.15f);
  EXPECT_NEAR(object->transform()->localScale().x, 1.1875f, 1e-4);
  // The total of 0.35 s passes the end at 0.3 s; the time is held there, so the scale lands
  // exactly on the target.
  Frames(1, 0.2f);
  EXPECT_EQ(object->transform()->localScale(), Vector3::one());
}

class Effect final : public Component {
 public:
  // Created per component, so the pass count of one effect does not mix with another's.
  std::shared_ptr<Material> material = std::make_shared<Material>("Effect");

 protected:
  void OnRenderImage(const RenderTexture* pSource, const RenderTexture* pDestination) override {
    // Counted before the blit so that the values recorded with it include this pass. It relies on
    // an unset float reading as 0: the first pass records 1.
    material->SetFloat("Pass", material->GetFloat("Pass") + 1);
    Graphics::Blit(pSource, pDestination, material.get());
  }
};

TEST_F(UIControlsTest, ARenderPassesTheCameraImageThroughItsEffectsInComponentOrder) {
  auto* object = GameObject::Create("Camera");
  auto* camera = object->AddComponent<Camera>();
  auto* first = object->AddComponent<Effect>();
  auto* off = object->AddComponent<Effect>();
  // A disabled effect takes no part in the chain, which leaves one blit for two effects.
  off->SetEnabled(false);
  camera->targetTexture = std::make_shared<RenderTexture>(64, 32, 24);
  camera->Render();
  ASSERT_EQ(Graphics::Blits().size(), 1u);
  // The only enabled effect is also the last, so it writes straight into the camera's target
  // texture.
  EXPECT_EQ(Graphics::Blits()[0].destination, camera->targetTexture.get());
  ASSERT_NE(Graphics::Blits()[0].material, nullptr);
  EXPECT_EQ(Graphics::Blits()[0].material->GetFloat("Pass"), 1) << "a copy of the values at the blit";
  // Changes the live material after the render. The recorded blit must still read 1, so it cannot
  // simply refer to this material.
  first->material->SetFloat("Pass", 9);
  EXPECT_EQ(Graphics::Blits()[0].material->GetFloat("Pass"), 1);
}

TEST_F(UIControlsTest, TheTestRunnerKeepsResultsInOrder) {
  // Any component would do here; the runner needs one only to name the source of a result.
  auto* check = GameObject::Create("Check")->AddComponent<FocusListener>();
  IntegrationTest::Pass(check);
  // A failed assertion is stored as a result and execution goes on, so this deliberate failure
  // does not fail the test itself.
  IntegrationTest::Assert(check, false, "went wrong");
  ASSERT_EQ(IntegrationTest::Results().size(), 2u);
  EXPECT_TRUE(IntegrationTest::Results()[0].passed);
  EXPECT_FALSE(IntegrationTest::Results()[1].passed);
  EXPECT_EQ(IntegrationTest::Results()[1].message, "went wrong");
  // The source is the name of the component's object.
  EXPECT_EQ(IntegrationTest::Results()[1].source, "Check");
}

TEST_F(UIControlsTest, MergingAScenesMovesItsRootsInOrderAndDropsIt) {
  const Scene main = SceneManager::GetActiveScene();
  // Lands in the active scene and is there before the merge, so it has to stay ahead of the roots
  // moved in.
  GameObject::Create("Resident");
  const Scene window = SceneManager::CreateScene("Window");
  auto* first = GameObject::Create("First");
  auto* second = GameObject::Create("Second");
  SceneManager::MoveGameObjectToScene(first, window);
  SceneManager::MoveGameObjectToScene(second, window);
  // Merging a scene into itself is refused and leaves it intact, as the next merge still succeeds.
  EXPECT_FALSE(SceneManager::MergeScenes(window, window));
  EXPECT_TRUE(SceneManager::MergeScenes(window, main));
  // The handle is a const local that nobody assigns to, so its validity is looked up and not
  // stored in it.
  EXPECT_FALSE(window.IsValid());
  std::vector<std::string> names;
  for (GameObject* root : main.GetRootGameObjects()) names.push_back(root->name());
  EXPECT_THAT(names, ElementsAre("Resident", "First", "Second"));
  // The dropped scene's old handle is refused as a source rather than merged a second time.
  EXPECT_FALSE(SceneManager::MergeScenes(window, main)) << "gone";
}

}  // namespace
}  // namespace vyk::engine::testing
