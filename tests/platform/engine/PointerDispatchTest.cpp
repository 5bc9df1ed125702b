// Pointer events on 3D colliders: a screen point cast through a camera with a physics raycaster,
// delivered to the handlers of the object hit (or the nearest parent that has them), with drags,
// clicks and the frame's touches; UI images under a graphic raycaster come first.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputEventSystem.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PointerEventDispatcher.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"

namespace vyk::engine::testing {
namespace {

// Every pointer call as "object:event", shared by all recorders of a test.
struct Log {
  // Calls in the order they arrive. Nothing marks where one pointer action ends and the next
  // begins, so a test that compares a second action clears the list first.
  std::vector<std::string> lines;
  // Copies made at the moment of the call, so later changes to the dispatcher's own data do not
  // show here. Recorder adds one entry per line, but the other handler classes add lines without
  // data, so an index fits both lists only while recorders alone are logging and both were cleared
  // together.
  std::vector<PointerEventData> data;
};

// Takes press, click and drag events but neither enter nor exit, so hovering leaves no trace in a
// test that uses it. The handlers all go through Add, which puts the different kinds in one list
// and makes their order comparable. The Log is borrowed, not owned: log must be set before the
// first event reaches the object, because Add uses it unchecked.
class Recorder final : public Cloneable<Recorder>,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
 public:
  void OnPointerDown(const PointerEventData& pData) override { Add("down", pData); }
  void OnPointerUp(const PointerEventData& pData) override { Add("up", pData); }
  void OnPointerClick(const PointerEventData& pData) override { Add("click", pData); }
  void OnBeginDrag(const PointerEventData& pData) override { Add("begin", pData); }
  void OnDrag(const PointerEventData& pData) override { Add("drag", pData); }
  void OnEndDrag(const PointerEventData& pData) override { Add("end", pData); }
  Log* log = nullptr;

 private:
  // Writes to both lists in one go, so that log.data[0] describes the call in log.lines[0]. The
  // object's name leads: a press on "Crate" becomes "Crate:down".
  void Add(const char* pWhat, const PointerEventData& pData) {
    log->lines.push_back(name() + ":" + pWhat);
    log->data.push_back(pData);
  }
};

// Only a press handler: drags and clicks have their own targets.
class PressOnly final : public Cloneable<PressOnly>, public IPointerDownHandler, public IPointerUpHandler {
 public:
  void OnPointerDown(const PointerEventData&) override { log->lines.push_back(name() + ":down"); }
  // The release goes to the object that took the press, even when clicks and drags pass it by and
  // go to a parent.
  void OnPointerUp(const PointerEventData&) override { log->lines.push_back(name() + ":up"); }
  Log* log = nullptr;
};

using Lines = std::vector<std::string>;

// A scene seen from above: Screen turns a world point into a screen point, dispatcher casts it
// back into the scene, and the handlers hit report to log. Boxes can be hit as soon as they are
// placed, with no engine step in between.
class PointerDispatchTest : public ::testing::Test {
 protected:
  PointerDispatchTest() {
    // A camera 20 units above the origin looking straight down.
    camera = MakeCamera("Eye", 0);
  }
  // A second camera made here shares the first one's place and direction, so a point from Screen
  // gives the same ray through both and pDepth decides between them. The raycaster sits on the
  // camera's own object, where the tests look it up.
  Camera* MakeCamera(const char* pName, float pDepth) {
    GameObject* object = GameObject::Create(pName);
    object->transform()->SetPosition(Vector3(0, 20, 0));
    // A quarter turn about x tips the forward axis from +z to -y, so offsets in x and z on the
    // ground spread over the screen.
    object->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    auto* eye = object->AddComponent<Camera>();
    eye->depth = pDepth;
    object->AddComponent<PhysicsRaycaster>();
    return eye;
  }
  // A 2 x 1 x 2 box centred at pCentre with a recorder, on layer pLayer.
  Recorder* Box(const char* pName, Vector3 pCentre, int pLayer = 0) {
    // With a height of 1 the box has its top face 0.5 above pCentre.y, and that is where a ray
    // from the camera meets it: a box centred at y = 3 is hit at 3.5.
    GameObject* object = GameObject::Create(pName);
    object->SetLayer(pLayer);
    object->transform()->SetPosition(pCentre);
    object->AddComponent<BoxShapeCollider>()->size = Vector3(2, 1, 2);
    auto* recorder = object->AddComponent<Recorder>();
    recorder->log = &log;
    return recorder;
  }
  // Uses the fixture's first camera whichever one is expected to take the hit, and drops the depth
  // in p.z.
  Vector2 Screen(Vector3 pWorld) const {
    const Vector3 p = camera->WorldToScreenPoint(pWorld);
    return {p.x, p.y};
  }

  // Declared first, so it is built before the other members and destroyed after them; the
  // constructor body can then create objects with an engine in place.
  Engine engine;
  Camera* camera = nullptr;
  PointerEventDispatcher dispatcher;
  Log log;
};

// A tap is a press and a release at one point, with the click following the release. The second
// box stands on the opposite side and must stay silent.
TEST_F(PointerDispatchTest, ATapOnACollidersObjectPressesReleasesAndClicksIt) {
  Box("Crate", Vector3(5, 0, 5));
  Box("Other", Vector3(-5, 0, -5));
  const Vector2 point = Screen(Vector3(5.5F, 0, 4.5F));
  dispatcher.Tap(point);
  EXPECT_EQ(log.lines, (Lines{"Crate:down", "Crate:up", "Crate:click"}));
  ASSERT_EQ(log.data.size(), 3U);
  const PointerEventData& press = log.data[0];
  EXPECT_EQ(press.pressEventCamera, camera);
  EXPECT_NEAR(press.pressPosition.x, point.x, 1e-3);
  EXPECT_NEAR(press.pressPosition.y, point.y, 1e-3);
  // The ray meets the box's top face (y = 0.5) above the tapped ground point.
  EXPECT_EQ(press.pointerPressRaycast.gameObject->name(), "Crate");
  EXPECT_NEAR(press.pointerPressRaycast.worldPosition.y, 0.5F, 1e-3);
  // The ray falls 20 units to the ground and has covered 19.5 of them at the top face, so its x
  // there is 5.5 * 19.5 / 20 = 5.3625, still within the box's range of 4 to 6.
  EXPECT_NEAR(press.pointerPressRaycast.worldPosition.x, 5.5F * 19.5F / 20.0F, 1e-2) << "on the ray from the eye";
  EXPECT_EQ(log.data[2].pointerCurrentRaycast.gameObject->name(), "Crate");
}

// Both boxes lie under the point. The roof's top at y = 3.5 is 16.5 units below the eye and the
// floor's at 0.5 is 19.5 below, so the roof is met first.
TEST_F(PointerDispatchTest, TheNearestColliderOnTheAllowedLayersTakesThePress) {
  // GetMask looks the layer up by name, so layer 9 needs its name before the mask is built.
  LayerMask::SetLayerName(9, "Roof");
  Box("Floor", Vector3(0, 0, 0));
  Box("Roof", Vector3(0, 3, 0), 9);
  const Vector2 point = Screen(Vector3(0.2F, 0, 0.2F));
  dispatcher.Tap(point);
  EXPECT_EQ(log.lines, (Lines{"Roof:down", "Roof:up", "Roof:click"}));
  log.lines.clear();
  // The complement keeps all layers except 9, so the ray passes through the roof and goes on to
  // the floor.
  camera->GetComponent<PhysicsRaycaster>()->eventMask = ~LayerMask::GetMask({"Roof"});
  dispatcher.Tap(point);
  EXPECT_EQ(log.lines, (Lines{"Floor:down", "Floor:up", "Floor:click"})) << "the roof's layer is not cast against";
  log.lines.clear();
  // The mask is still in force, so the floor is the one candidate left, and 5 units fall well
  // short of its 19.5.
  camera->GetComponent<PhysicsRaycaster>()->maxDistance = 5;
  dispatcher.Tap(point);
  EXPECT_TRUE(log.lines.empty()) << "the floor is beyond the distance";
  LayerMask::SetLayerName(9, "");
}

TEST_F(PointerDispatchTest, ACollidersObjectWithoutHandlersPassesThePointerToItsParent) {
  Recorder* parent = Box("Building", Vector3(20, 0, 20));  // far from the ray
  GameObject* part = GameObject::Create("Chimney");
  part->transform()->SetParent(parent->transform(), false);
  // A world position, set after parenting. As a local offset it would put the part near (21, 2,
  // 21), away from the ray.
  part->transform()->SetPosition(Vector3(1, 2, 1));
  part->AddComponent<BoxShapeCollider>();
  dispatcher.Tap(Screen(Vector3(1, 2, 1)));
  EXPECT_EQ(log.lines, (Lines{"Building:down", "Building:up", "Building:click"}));
  ASSERT_FALSE(log.data.empty());
  EXPECT_EQ(log.data[0].pointerPressRaycast.gameObject, part) << "the hit names the collider's own object";
}

TEST_F(PointerDispatchTest, DragsBeginAtTheThresholdAndAClickNeedsTheReleaseOnTheSameObject) {
  Box("Crate", Vector3(0, 0, 0));
  Box("Other", Vector3(6, 0, 0));
  const Vector2 start = Screen(Vector3(0, 0, 0));
  struct Case {
    const char* what;
    Vector2 move;
    Vector2 release;
    Lines expected;
  };
  const Vector2 onOther = Screen(Vector3(6, 0, 0));
  // The threshold is a length over both axes: (6, 8) is sqrt(36 + 64) = 10 pixels long and starts
  // a drag, while 9.9 along x does not. The move that starts a drag delivers begin and drag
  // together. At the release the order is up, then the click if there is one, then end.
  const Case cases[] = {
      {"a move below the threshold is no drag", start + Vector2(9.9F, 0), start + Vector2(9.9F, 0),
       {"Crate:down", "Crate:up", "Crate:click"}},
      {"at the threshold the drag begins; the release on the object still clicks", start + Vector2(6, 8),
       start + Vector2(6, 8), {"Crate:down", "Crate:begin", "Crate:drag", "Crate:up", "Crate:click", "Crate:end"}},
      {"a release on another object is no click", onOther, onOther,
       {"Crate:down", "Crate:begin", "Crate:drag", "Crate:up", "Crate:end"}},
  };
  for (const Case& c : cases) {
    log.lines.clear();
    // Each case lifts the pointer again, so the next one starts with a new press and a new
    // threshold measured from start.
    dispatcher.Press(start);
    dispatcher.Move(c.move);
    dispatcher.Release(c.release);
    EXPECT_EQ(log.lines, c.expected) << c.what;
  }
}

TEST_F(PointerDispatchTest, ADragTargetAboveThePressTargetTakesTheClickAway) {
  // Board's own box stands far from the ray, so Board can be reached through its child alone.
  Recorder* parent = Box("Board", Vector3(20, 0, 20));
  GameObject* piece = GameObject::Create("Piece");
  piece->transform()->SetParent(parent->transform(), false);
  piece->transform()->SetPosition(Vector3(0, 0, 0));
  piece->AddComponent<BoxShapeCollider>();
  auto* press = piece->AddComponent<PressOnly>();
  press->log = &log;
  const Vector2 start = Screen(Vector3(0, 0, 0));
  // Targets are looked up per kind of event, climbing from the object hit: Piece has the press
  // handlers, while the search for a click handler goes on to Board.
  dispatcher.Tap(start);
  EXPECT_EQ(log.lines, (Lines{"Piece:down", "Piece:up", "Board:click"})) << "each kind finds its own target";
  log.lines.clear();
  dispatcher.Press(start);
  // 20 pixels are past the threshold. The drag target is not the press target, so the press ends
  // at once: Piece gets its up between Board's begin and first drag, and the click is given up.
  dispatcher.Move(start + Vector2(20, 0));
  // Returning to the start does not undo that. The release there brings Board its end, with no
  // second up for Piece and no click.
  dispatcher.Move(start);
  dispatcher.Release(start);
  EXPECT_EQ(log.lines, (Lines{"Piece:down", "Board:begin", "Piece:up", "Board:drag", "Board:drag", "Board:end"}));
}

// The target is settled when the pointer goes down. A press on empty ground is tracked like any
// other but has no target, so later moves and the release have nobody to call, even over the
// crate.
TEST_F(PointerDispatchTest, APressOnNothingDeliversNothingUntilItsRelease) {
  Box("Crate", Vector3(0, 0, 0));
  const Vector2 empty = Screen(Vector3(9, 0, 9));
  const Vector2 crate = Screen(Vector3(0, 0, 0));
  dispatcher.Press(empty);
  // Press without an id uses pointer 0.
  EXPECT_TRUE(dispatcher.IsDown(0));
  dispatcher.Move(crate);
  dispatcher.Release(crate);
  EXPECT_TRUE(log.lines.empty()) << "moving onto an object presses nothing";
  dispatcher.Release(crate);  // no press: nothing
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(PointerDispatchTest, RaycastersTakeTurnsByCameraDepthAndOnlyWhileLive) {
  Box("Crate", Vector3(0, 0, 0));
  Camera* top = MakeCamera("Top", 5);
  const Vector2 point = Screen(Vector3(0, 0, 0));
  dispatcher.Tap(point);
  ASSERT_EQ(log.data.size(), 3U);
  EXPECT_EQ(log.data[0].pressEventCamera, top) << "the higher depth first";
  // Empties lines and data together, so data[0] is the next press again.
  log = {};
  // The Top camera itself stays live; with its raycaster off the cast falls to the camera of lower
  // depth.
  top->GetComponent<PhysicsRaycaster>()->SetEnabled(false);
  dispatcher.Tap(point);
  ASSERT_EQ(log.data.size(), 3U);
  EXPECT_EQ(log.data[0].pressEventCamera, camera);
  log = {};
  // Top's raycaster is still off, so now neither camera casts.
  camera->SetEnabled(false);
  dispatcher.Tap(point);
  EXPECT_TRUE(log.lines.empty()) << "a raycaster without a live camera casts nothing";
}

TEST_F(PointerDispatchTest, DisabledHandlersAndDestroyedObjectsGetNothing) {
  Recorder* crate = Box("Crate", Vector3(0, 0, 0));
  const Vector2 point = Screen(Vector3(0, 0, 0));
  // A disabled handler counts as absent, and the crate has no parent that could take the press in
  // its place.
  crate->SetEnabled(false);
  dispatcher.Tap(point);
  EXPECT_TRUE(log.lines.empty());
  crate->SetEnabled(true);
  dispatcher.Press(point);
  // The target goes away while its press is open. The 30 pixel move would otherwise start a drag
  // and the release would send an up; neither may reach the destroyed object.
  DestroyImmediate(crate->gameObject());
  dispatcher.Move(point + Vector2(30, 0));
  dispatcher.Release(point);
  EXPECT_EQ(log.lines, (Lines{"Crate:down"}));
}

// Touches are placed in Input and engine.Step lets the module compare them with the fingers it
// knows: a new id is a press, a known id a move, and an id that is gone a release.
TEST_F(PointerDispatchTest, TheInputModuleTurnsTheFramesTouchesIntoPointerEvents) {
  Box("Crate", Vector3(0, 0, 0));
  auto* module = GameObject::Create("EventSystem")->AddComponent<PointerInputModule>();
  const Vector2 point = Screen(Vector3(0, 0, 0));
  Input::SetTouches({{3, point.x, point.y}});
  engine.Step(1.0F / 30);
  EXPECT_EQ(log.lines, (Lines{"Crate:down"}));
  EXPECT_TRUE(module->dispatcher.IsDown(3));
  // Empty ground, well outside the crate's x range of -1 to 1, so the release there earns no
  // click.
  const Vector2 away = Screen(Vector3(6, 0, 0));
  Input::SetTouches({{3, away.x, away.y}});
  engine.Step(1.0F / 30);
  engine.Step(1.0F / 30);  // held still: moves to the same point
  // An empty list carries no position, so the release has to use the one remembered from the last
  // step.
  Input::SetTouches({});
  engine.Step(1.0F / 30);
  EXPECT_EQ(log.lines, (Lines{"Crate:down", "Crate:begin", "Crate:drag", "Crate:drag", "Crate:up", "Crate:end"}))
      << "the lifted finger releases where it was last, off the crate";
  // The touches live in static input state and not in the fixture, so the test clears them itself.
  Input::ResetInputState();
}

// Down, drag and click handlers on one object, whose drag clears the click mark when asked to.
class DragCancels final : public Cloneable<DragCancels>,
                          public IPointerDownHandler,
                          public IPointerClickHandler,
                          public IDragHandler,
                          public IPointerExitHandler {
 public:
  void OnPointerDown(const PointerEventData&) override { log->lines.push_back(name() + ":down"); }
  void OnPointerClick(const PointerEventData&) override { log->lines.push_back(name() + ":click"); }
  // The data comes by const reference, so this write compiles because the field is mutable. It
  // reaches the data the dispatcher consults at the release, which is how a drag handler can
  // refuse the click.
  void OnDrag(const PointerEventData& pData) override {
    log->lines.push_back(name() + ":drag");
    if (cancel) pData.eligibleForClick = false;
  }
  void OnPointerExit(const PointerEventData&) override { log->lines.push_back(name() + ":exit"); }
  Log* log = nullptr;
  // When false the handler just logs, which gives the comparison run in which the click survives
  // the drag.
  bool cancel = true;
};

TEST_F(PointerDispatchTest, ADragHandlerThatClearsTheClickMarkTakesTheClickAndLeavingTheObjectIsAnExit) {
  for (bool cancel : {true, false}) {
    log.lines.clear();
    GameObject* object = GameObject::Create(cancel ? "Cancels" : "Keeps");
    object->transform()->SetPosition(Vector3(5, 0, 5));
    // Wide enough, from 3 to 7 in x, that the 30 pixel move from 4.5 stays on the object: an exit
    // would show up in the exact lists below.
    object->AddComponent<BoxShapeCollider>()->size = Vector3(4, 1, 4);
    auto* handler = object->AddComponent<DragCancels>();
    handler->log = &log;
    handler->cancel = cancel;
    const Vector2 start = Screen(Vector3(4.5F, 0, 4.5F));
    dispatcher.Press(start);
    // Past the 10 pixel threshold, so drags start although the class has no begin handler; begin
    // is then left out and drag still arrives.
    dispatcher.Move(start + Vector2(30, 0));
    dispatcher.Release(start + Vector2(30, 0));
    const std::string n = object->name();
    if (cancel) {
      EXPECT_EQ(log.lines, (Lines{n + ":down", n + ":drag"})) << "no click after the mark was cleared";
    } else {
      EXPECT_EQ(log.lines, (Lines{n + ":down", n + ":drag", n + ":click"}));
    }
    // The next round puts its object in the same place, so this one must be gone first or two
    // boxes would lie under the point.
    DestroyImmediate(object);
    engine.Step(0.1F);
  }
  // Moving off the object while pressed: one exit, and a later press starts with the mark set.
  log.lines.clear();
  GameObject* object = GameObject::Create("Pad");
  object->transform()->SetPosition(Vector3(5, 0, 5));
  object->AddComponent<BoxShapeCollider>()->size = Vector3(2, 1, 2);
  auto* handler = object->AddComponent<DragCancels>();
  handler->log = &log;
  handler->cancel = false;
  dispatcher.Press(Screen(Vector3(5, 0, 5)));
  dispatcher.Move(Screen(Vector3(-5, 0, -5)));
  dispatcher.Move(Screen(Vector3(-6, 0, -5)));
  // The moves log drags as well, so the exits are counted instead of comparing the whole list. The
  // second move goes from empty ground to empty ground and must add none.
  EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "Pad:exit"), 1);
  dispatcher.Release(Screen(Vector3(-6, 0, -5)));
  log.lines.clear();
  dispatcher.Tap(Screen(Vector3(5, 0, 5)));
  EXPECT_EQ(log.lines, (Lines{"Pad:down", "Pad:click"}));
}

// Entering and leaving, nothing else.
class Hoverable final : public Cloneable<Hoverable>,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler {
 public:
  void OnPointerEnter(const PointerEventData&) override { log->lines.push_back(name() + ":enter"); }
  void OnPointerExit(const PointerEventData&) override { log->lines.push_back(name() + ":exit"); }
  // Shows that a press arrived, beside the enter lines that must not repeat.
  void OnPointerDown(const PointerEventData&) override { log->lines.push_back(name() + ":down"); }
  Log* log = nullptr;
};

// A mouse over the screen, no button down: the object it comes over is entered and the one it
// leaves exited, once per change; pressing where it hovers enters nothing twice.
TEST_F(PointerDispatchTest, APointerThatIsNotDownEntersAndLeavesWhatItHovers) {
  for (const char* name : {"Left", "Right"}) {
    GameObject* object = GameObject::Create(name);
    // Goes through std::string to compare the text; comparing the bare pointers would compare
    // addresses.
    object->transform()->SetPosition(Vector3(std::string(name) == "Left" ? -5.0F : 5.0F, 0, 0));
    object->AddComponent<BoxShapeCollider>()->size = Vector3(2, 1, 2);
    object->AddComponent<Hoverable>()->log = &log;
  }
  dispatcher.Hover(Screen(Vector3(-5, 0, 0)));
  // Left covers x from -6 to -4 and z from -1 to 1, so this point is still on it.
  dispatcher.Hover(Screen(Vector3(-5.5F, 0, 0.5F)));
  EXPECT_EQ(log.lines, (Lines{"Left:enter"})) << "moving inside the object is no new entry";
  // One move delivers both calls, the exit of the old object before the entry of the new one.
  dispatcher.Hover(Screen(Vector3(5, 0, 0)));
  EXPECT_EQ(log.lines, (Lines{"Left:enter", "Left:exit", "Right:enter"}));
  dispatcher.Hover(Screen(Vector3(0, 0, 0)));
  EXPECT_EQ(log.lines.back(), "Right:exit") << "over nothing";
  log.lines.clear();
  dispatcher.Hover(Screen(Vector3(5, 0, 0)));
  dispatcher.Press(Screen(Vector3(5, 0, 0)));
  EXPECT_EQ(log.lines, (Lines{"Right:enter", "Right:down"})) << "the press enters nothing a second time";
  dispatcher.Release(Screen(Vector3(5, 0, 0)));
  log.lines.clear();
  // No Right:exit appears in the list below, so the release on Right has already ended that hover.
  dispatcher.Hover(Screen(Vector3(-5, 0, 0)));
  dispatcher.Leave();
  dispatcher.Leave();
  EXPECT_EQ(log.lines, (Lines{"Left:enter", "Left:exit"})) << "leaving the screen exits once";
}

}  // namespace
}  // namespace vyk::engine::testing

namespace vyk::engine::testing {
namespace {

// A UI image over the collider the camera sees at the screen point: the UI is cast first and
// hides what lies below it.
class UIPointerDispatchTest : public PointerDispatchTest {
 public:
  using PointerDispatchTest::dispatcher;

 protected:
  // Lines up two targets at one screen point: the crate where the camera's ray lands, and a panel
  // centred on the same pixel.
  void SetUp() override {
    Box("Crate", Vector3(0, 0, 0));
    point = Screen(Vector3(0, 0, 0));
    canvasObject = GameObject::CreateUI("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    raycaster = canvasObject->AddComponent<GraphicRaycaster>();
    GameObject* panel = GameObject::CreateUI("Panel");
    panel->transform()->SetParent(canvasObject->transform(), false);
    // Relies on CreateUI giving its objects a RectTransform.
    auto* rect = static_cast<RectTransform*>(panel->transform());
    rect->SetSizeDelta({40, 40});
    // A world position, so it is set after parenting. On an overlay canvas at scale 1 world units
    // are screen pixels, so point needs no conversion and the panel reaches 20 pixels to either
    // side of it.
    rect->SetPosition({point.x, point.y, 0});
    image = panel->AddComponent<Image>();
    panel->AddComponent<Recorder>()->log = &log;
  }

 public:
  // Public, like dispatcher above, because the lambdas in the cases reach the members through a
  // reference to this class. From the test class derived from it, protected access through such a
  // reference would not compile.
  Vector2 point;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  GraphicRaycaster* raycaster = nullptr;
  Image* image = nullptr;
};

TEST_F(UIPointerDispatchTest, AnImageUnderTheFingerTakesThePointerAndHidesTheColliderBelow) {
  struct Case {
    const char* name;
    std::function<void(UIPointerDispatchTest&)> arrange;
    Lines lines;
  };
  // The cast flags choose who may be called, while hiding is decided separately: with castGraphics
  // off the image gets nothing yet still blocks the crate. To uncover the crate, the image has to
  // stop being a raycast target, or the raycaster or the UI input has to be off.
  const Case cases[] = {
      {"both casts: the image", [](UIPointerDispatchTest&) {}, {"Panel:down", "Panel:up", "Panel:click"}},
      {"physics only: hidden by the image", [](UIPointerDispatchTest& t) { t.dispatcher.castGraphics = false; }, {}},
      {"graphics only, the image off: nothing", [](UIPointerDispatchTest& t) {
         // Without physics the crate is out of reach, so switching the image off leaves no target.
         t.dispatcher.castPhysics = false;
         t.image->SetEnabled(false);
       }, {}},
      {"no raycast target: the collider", [](UIPointerDispatchTest& t) { t.image->SetRaycastTarget(false); },
       {"Crate:down", "Crate:up", "Crate:click"}},
      {"raycaster off: the collider", [](UIPointerDispatchTest& t) { t.raycaster->SetEnabled(false); },
       {"Crate:down", "Crate:up", "Crate:click"}},
      {"UI input off: the collider", [](UIPointerDispatchTest&) {
         // This object stays in the scene and the loop does not undo it, so the row has to come
         // last; rows after it would run with UI input off.
         GameObject::Create("Events")->AddComponent<InputEventSystem>()->SetEnabled(false);
       }, {"Crate:down", "Crate:up", "Crate:click"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    log.lines.clear();
    // A new dispatcher has its cast flags at their defaults and no pointer left over from the
    // previous row.
    dispatcher = PointerEventDispatcher{};
    image->SetEnabled(true);
    image->SetRaycastTarget(true);
    raycaster->SetEnabled(true);
    row.arrange(*this);
    dispatcher.Tap(point);
    EXPECT_EQ(log.lines, row.lines);
  }
}

TEST_F(UIPointerDispatchTest, AUIPressCarriesItsCanvasCameraAndThePressedImage) {
  dispatcher.Press(point);
  ASSERT_EQ(log.data.size(), 1U);
  EXPECT_EQ(log.data[0].pointerPressRaycast.gameObject, image->gameObject());
  EXPECT_EQ(log.data[0].pressEventCamera, nullptr) << "an overlay canvas has no camera";
  // Both presses use pointer 0, so the first has to be lifted before the second.
  dispatcher.Release(point);
  log.data.clear();
  // With a camera assigned to the canvas, the press reports that camera, which a handler can use
  // to convert the screen point.
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  dispatcher.Press(point);
  ASSERT_EQ(log.data.size(), 1U);
  EXPECT_EQ(log.data[0].pressEventCamera, camera);
  dispatcher.Release(point);
}

}  // namespace
}  // namespace vyk::engine::testing

namespace vyk::engine::testing {
namespace {

// A module switched off and on again forgets the finger it held but keeps what it casts.
TEST_F(UIPointerDispatchTest, AModuleSwitchedOffAndOnKeepsItsCastsAndForgetsItsPointers) {
  // The module owns a dispatcher of its own; the fixture's is not used in this test.
  auto* module = GameObject::Create("Module")->AddComponent<PointerInputModule>();
  module->dispatcher.castGraphics = false;
  Input::SetTouches({{1, point.x, point.y}});
  engine.Step(1.0F / 30);
  // Down although nothing was hit, since a finger is tracked whether or not its press found a
  // target.
  EXPECT_TRUE(module->dispatcher.IsDown(1));
  EXPECT_TRUE(log.lines.empty()) << "the image hides the crate from a module that does not cast graphics";
  module->SetEnabled(false);
  EXPECT_FALSE(module->dispatcher.IsDown(1));
  module->SetEnabled(true);
  EXPECT_FALSE(module->dispatcher.castGraphics);
  EXPECT_TRUE(module->dispatcher.castPhysics);
  // Finger 1 is still set in Input. Had the switch put castGraphics back to true, this step could
  // press the panel and leave a line.
  engine.Step(1.0F / 30);
  EXPECT_TRUE(log.lines.empty()) << "still not casting graphics after the switch";
  Input::ResetInputState();
}

}  // namespace
}  // namespace vyk::engine::testing
