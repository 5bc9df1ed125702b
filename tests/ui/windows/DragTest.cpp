// Draggable objects and their drop targets, and the drag controllers' timelines on fixed steps:
// holds that become drags, taps that click, scrolls that click nothing and long presses.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/PointerEventDispatcher.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ScrollRect.h"
#include "ui/windows/input/UIDraggableObject.h"
#include "ui/windows/input/UIDraggableObjectController.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon {
namespace {

using ::testing::ElementsAre;

// Plays touches to draggable objects and their controllers in 0.02 s frames and judges them by the
// strings their callbacks push into one shared events list, where order counts. The base fixture
// places objects on a 1000 x 1000 canvas and calls the begin and end of a drag directly.
// ControllerTest adds a card inside a scrolling list and lets a controller turn presses, holds and
// moves into clicks or drags. A touch set by Finger or Lift takes effect with the next Step, so
// tests step before checking it.
class DragFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(1000, 1000);
    // Equal to the frame length in Step, so one frame runs one fixed step and a count of frames
    // reads as time: Step(5) is 0.1 s, Step(10) is 0.2 s.
    engine.time().SetFixedDeltaTime(0.02);
    auto* root = engine::GameObject::CreateUI("Canvas");
    canvas = root->AddComponent<engine::Canvas>();
    canvas->Refresh();
    look = engine::GameObject::CreateUI("Dragged");
    look->SetActive(false);
  }
  void TearDown() override { engine::Screen::ResetToDefaults(); }

  // A rectangle of the canvas centred on pCenter (screen pixels).
  engine::GameObject* Rect(const std::string& pName, engine::Vector2 pCenter, engine::Vector2 pSize,
                           engine::GameObject* pParent = nullptr) {
    auto* object = engine::GameObject::CreateUI(pName);
    // Parent first, position second: the position is in screen pixels, so a nested rectangle takes
    // the same coordinates as a top-level one. A card at (500, 500) in a content at (500, 500)
    // sits there, not at their sum.
    object->transform()->SetParent((pParent != nullptr ? pParent : canvas->gameObject())->transform(), false);
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->SetSizeDelta(pSize);
    rect->SetPosition({pCenter.x, pCenter.y, 0});
    return object;
  }
  UIDraggableObjectTarget* Target(const std::string& pName, engine::Vector2 pCenter, engine::Vector2 pSize) {
    auto* target = Rect(pName, pCenter, pSize)->AddComponent<UIDraggableObjectTarget>();
    target->OverrideOnBeginHover([this, pName](UIDraggableObjectTarget*) { events.push_back("hover " + pName); });
    target->OverrideOnEndHover([this, pName](UIDraggableObjectTarget*) { events.push_back("leave " + pName); });
    return target;
  }
  // The portrait sits at (100, 100) wherever a test presses, because OnBeginDrag is called
  // directly, without a hit test. The order of pTargets decides between overlapping targets.
  UIDraggableObject* Draggable(std::vector<UIDraggableObjectTarget*> pTargets) {
    auto* object = Rect("Portrait", {100, 100}, {50, 50});
    auto* draggable = object->AddComponent<UIDraggableObject>();
    std::vector<engine::Ref<UIDraggableObjectTarget>> targets(pTargets.begin(), pTargets.end());
    draggable->Setup(targets, look, nullptr);
    draggable->SetCallbacks([this] { events.push_back("started"); },
                            [this](UIDraggableObjectTarget* pTarget) { events.push_back("dropped " + pTarget->name()); },
                            [this] { events.push_back("failed"); });
    return draggable;
  }
  // The finger at a point from the next frame on (none: lifted).
  void Finger(engine::Vector2 pAt) { engine::Input::SetTouches({{0, pAt.x, pAt.y}}); }
  void Lift() { engine::Input::SetTouches({}); }
  static LivePointer::Data Pointer(engine::Vector2 pAt) {
    auto data = std::make_shared<engine::PointerEventData>();
    data->position = pAt;
    data->pressPosition = pAt;
    return data;
  }
  void Step(int pFrames = 1) {
    for (int i = 0; i < pFrames; ++i) engine.Step(0.02f);
  }

  // Before the engine: the objects' callbacks still write here while the engine tears down.
  std::vector<std::string> events;
  engine::Engine engine;
  engine::Canvas* canvas = nullptr;
  engine::GameObject* look = nullptr;
};

TEST_F(DragFixture, TheCopyScalesInAndTrailsTheFingerByHalfTheDistanceEachFrame) {
  UIDraggableObject* draggable = Draggable({});
  Finger({500, 300});
  Step();
  // The drag starts where the press was; the finger has moved on since.
  auto pointer = Pointer({300, 300});
  draggable->OnBeginDrag(pointer);
  ASSERT_NE(draggable->DraggedObject(), nullptr);
  EXPECT_EQ(draggable->DraggedObject()->transform()->localScale(), engine::Vector3{});
  EXPECT_EQ(draggable->DraggedObject()->transform()->position(), (engine::Vector3{300, 300, 0}));
  Step();
  // Heading for the finger plus the offset (-20, 20): half of the way from (300, 300) to (480, 320).
  const engine::Vector3 at = draggable->DraggedObject()->transform()->position();
  EXPECT_NEAR(at.x, 390, 1e-3);
  EXPECT_NEAR(at.y, 310, 1e-3);
  // That makes 21 frames, 0.42 s. The comparison is exact, so the scale has to end on one itself,
  // not merely come near it.
  Step(20);
  EXPECT_EQ(draggable->DraggedObject()->transform()->localScale(), engine::Vector3::one());
  EXPECT_THAT(events, ElementsAre("started"));
}

// First covers x from 400 to 600 and Second from 450 to 650. A finger at x = 600 is on First's
// right edge, which counts as inside, so both hold it and the earlier entry wins.
TEST_F(DragFixture, HoverAndDropGoToTheFirstTargetHoldingTheFinger) {
  UIDraggableObjectTarget* first = Target("First", {500, 500}, {200, 200});
  UIDraggableObjectTarget* second = Target("Second", {550, 500}, {200, 200});
  UIDraggableObject* draggable = Draggable({first, second});
  Finger({100, 100});
  Step();
  auto pointer = Pointer({100, 100});
  draggable->OnBeginDrag(pointer);
  draggable->OnBeginDrag(pointer);  // ignored
  Finger({600, 500});               // inside both
  Step();
  Finger({900, 900});               // out of both
  Step();
  Finger({600, 500});
  Step();
  // The event data was made for (100, 100), outside both targets, yet the drop lands on First: the
  // finger's place decides, not the event's. The hover ends before the drop is reported, hence
  // "leave First" ahead of "dropped First".
  draggable->OnEndDrag(pointer);
  EXPECT_THAT(events, ElementsAre("started", "hover First", "leave First", "hover First", "leave First", "dropped First"));
  EXPECT_FALSE(draggable->IsBeingDragged());
  Step();
  EXPECT_EQ(draggable->DraggedObject(), nullptr);
  events.clear();
  draggable->OnEndDrag(pointer);
  EXPECT_TRUE(events.empty()) << "an end without a drag does nothing";
}

// The target's own action takes the place of the draggable's success callback, so no "dropped
// Slot" is logged. The end of the hover is reported before that action and again after it, so an
// end-hover action has to bear running twice.
TEST_F(DragFixture, ATargetThatOverridesTheDropRunsItsOwnActionAndEndsItsHoverTwice) {
  UIDraggableObjectTarget* slot = Target("Slot", {500, 500}, {200, 200});
  slot->OverrideSuccessfulDragInto([this](UIDraggableObject* pObject) { events.push_back("slot takes " + pObject->name()); });
  EXPECT_TRUE(slot->DoesOverrideDragIntoAction());
  UIDraggableObject* draggable = Draggable({slot});
  Finger({500, 500});
  Step();
  auto pointer = Pointer({500, 500});
  draggable->OnBeginDrag(pointer);
  Step();
  draggable->OnEndDrag(pointer);
  EXPECT_THAT(events, ElementsAre("started", "hover Slot", "leave Slot", "slot takes Portrait", "leave Slot"));
}

// Two ways lead to the failure callback: an end with no target, and a disable in the middle of a
// drag. A new drag can begin straight after the first failure, without a frame in between.
TEST_F(DragFixture, WithoutATargetOrWhenDisabledMidDragTheDragFails) {
  UIDraggableObject* lonely = Draggable({});
  Finger({500, 500});
  Step();
  auto pointer = Pointer({500, 500});
  lonely->OnBeginDrag(pointer);
  lonely->OnEndDrag(pointer);
  EXPECT_THAT(events, ElementsAre("started", "failed"));
  events.clear();
  lonely->OnBeginDrag(pointer);
  // Reads null once its object is destroyed. The draggable's own pointer going null would not
  // prove that the copy itself is gone.
  const engine::Ref<engine::GameObject> copy(lonely->DraggedObject());
  ASSERT_NE(copy.Get(), nullptr);
  lonely->SetEnabled(false);
  EXPECT_THAT(events, ElementsAre("started", "failed"));
  EXPECT_FALSE(lonely->IsBeingDragged());
  Step();
  EXPECT_EQ(copy.Get(), nullptr) << "the copy is gone";
}

// A controller's element: a draggable with two child buttons, in a vertical list.
template <class TController>
struct Element {
  TController* controller = nullptr;
  UIDraggableObject* draggable = nullptr;
  engine::ScrollRect* list = nullptr;
  std::vector<engine::Button*> buttons;
  int clicks = 0;
};

class ControllerTest : public DragFixture {
 protected:
  // Returns with the card still inactive, so a test can set the controller's fields first and must
  // then activate the card itself. The content is 2000 high in a 400 high list that scrolls only
  // vertically, which leaves sideways moves for drags.
  template <class TController>
  Element<TController> Make() {
    Element<TController> made;
    auto* listObject = Rect("List", {500, 500}, {400, 400});
    auto* content = Rect("Content", {500, 500}, {400, 2000}, listObject);
    made.list = listObject->AddComponent<engine::ScrollRect>();
    made.list->SetContent(static_cast<engine::RectTransform*>(content->transform()));
    made.list->horizontal = false;
    auto* object = Rect("Card", {500, 500}, {100, 100}, content);
    object->SetActive(false);
    made.draggable = object->AddComponent<UIDraggableObject>();
    // There are no targets, so a drag here ends in the failure callback. That callback is the one
    // that logs "dropped"; the success callback is null.
    made.draggable->Setup({}, look, nullptr);
    made.draggable->SetCallbacks([this] { events.push_back("drag"); }, nullptr, [this] { events.push_back("dropped"); });
    for (const char* name : {"Select", "Info"}) {
      auto* button = Rect(name, {500, 500}, {50, 50}, object)->AddComponent<engine::Button>();
      button->onClick.AddListener([this, name] { events.push_back(std::string("click ") + name); });
      made.buttons.push_back(button);
    }
    made.controller = object->AddComponent<TController>();
    return made;
  }
  // Presses at pAt (the finger lands first), then holds for pSteps fixed steps.
  template <class TController>
  void Press(Element<TController>& pElement, engine::Vector2 pAt) {
    // One frame passes with the finger down before the controller hears of the press, so the touch
    // is already in Input by then. The hold lasts as long as the caller steps afterwards.
    Finger(pAt);
    Step();
    engine::PointerEventData data;
    data.position = pAt;
    data.pressPosition = pAt;
    pElement.controller->OnPointerDown(data);
  }
};

// Four frames, 0.08 s, make a tap and ten frames, 0.2 s, a drag, with the finger at rest in both.
// The buttons are disabled before and after the tap; their clicks come through the controller.
TEST_F(ControllerTest, AShortTapClicksTheChildButtonsAndAHoldBecomesADrag) {
  auto tap = Make<UIDraggableButtonController>();
  tap.controller->gameObject()->SetActive(true);
  EXPECT_EQ(tap.controller->childedButtons().size(), 2u);
  EXPECT_FALSE(tap.buttons[0]->enabled()) << "ordinary touches do not press them";
  Press(tap, {500, 500});
  Step(4);
  Lift();
  Step(2);
  EXPECT_THAT(events, ElementsAre("click Select", "click Info"));
  EXPECT_FALSE(tap.buttons[1]->enabled());

  events.clear();
  Press(tap, {500, 500});
  Step(10);
  EXPECT_TRUE(tap.draggable->IsBeingDragged());
  Lift();
  Step(2);
  EXPECT_THAT(events, ElementsAre("drag", "dropped")) << "a drag clicks nothing";
  EXPECT_FALSE(tap.draggable->IsBeingDragged());
}

// With the threshold (1, 0.5) a move of (40, 5) drags while (20, 2) does not, so distance counts
// as well as direction. (5, 40) runs along the list and is left to it. A zero threshold rules out
// the drag even for (40, 5).
TEST_F(ControllerTest, AScrollableElementDragsOnlyAlongTheDragDirectionInItsTimeWindow) {
  struct Case {
    const char* name;
    engine::Vector2 threshold;
    engine::Vector2 move;  // made after 0.1 s
    bool drags;
  };
  const std::vector<Case> cases = {
      {"sideways", {1, 0.5f}, {40, 5}, true},
      {"too short", {1, 0.5f}, {20, 2}, false},
      {"along the list", {1, 0.5f}, {5, 40}, false},
      {"no threshold", {0, 0}, {40, 5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    auto element = Make<UIDraggableScrollableButtonController>();
    element.controller->DragThreshold = c.threshold;
    element.controller->gameObject()->SetActive(true);
    EXPECT_EQ(element.controller->ScrollableContainer.Get(), element.list);
    Press(element, {500, 500});
    Step(5);
    Finger({500 + c.move.x, 500 + c.move.y});
    Step(5);
    EXPECT_EQ(element.draggable->IsBeingDragged(), c.drags);
    EXPECT_EQ(element.list->enabled(), !c.drags) << "a drag holds the list still";
    Lift();
    Step(2);
    EXPECT_TRUE(element.list->enabled());
    EXPECT_EQ(std::count(events.begin(), events.end(), "click Select"), 0) << "held past the hold time: no click";
    // The next case builds its list in the same place; without this the old card would still be
    // there under the same finger.
    engine::DestroyImmediate(element.list->gameObject());
  }
}

// The holds last 0.04 to 0.06 s, short enough for a tap, so time is not what stops the clicks in
// the last two rounds: in one the finger moves, in the other only the list does.
TEST_F(ControllerTest, AScrollableTapClicksUnlessTheFingerMovedAlongTheListOrTheListFlings) {
  auto element = Make<UIDraggableScrollableButtonController>();
  element.controller->DragThreshold = {1, 0.5f};
  element.controller->gameObject()->SetActive(true);
  Press(element, {500, 500});
  Step(3);
  Lift();
  Step(2);
  EXPECT_THAT(events, ElementsAre("click Select", "click Info"));
  events.clear();
  Press(element, {500, 500});
  Finger({500, 560});
  Step(2);
  Lift();
  Step(2);
  EXPECT_TRUE(events.empty()) << "moved 60 along the list: a scroll";
  Press(element, {500, 500});
  Step(2);
  // Set just before the lift, so the list is moving when the controller decides. A check for
  // positive speed alone would let this tap through.
  element.list->SetVelocity({0, -900});
  Lift();
  Step(2);
  EXPECT_TRUE(events.empty()) << "a fast fling the other way is a scroll as well";
}

// A drag keeps the list disabled. If the controller stopped without undoing that, the list would
// stay stuck. The result is read without a further frame, so the list has to come back during the
// disabling itself.
TEST_F(ControllerTest, DisablingAScrollableControllerMidDragEnablesTheListAgain) {
  auto element = Make<UIDraggableScrollableButtonController>();
  element.controller->DragThreshold = {1, 0.5f};
  element.controller->gameObject()->SetActive(true);
  Press(element, {500, 500});
  Step(5);
  Finger({560, 505});
  Step(5);
  ASSERT_FALSE(element.list->enabled());
  element.controller->SetEnabled(false);
  EXPECT_TRUE(element.list->enabled());
}

// The long-press button is a child of the card like Select and Info, but a tap leaves it out: the
// last round clicks those two only. It fires with the finger still down, and lifting adds no
// click.
TEST_F(ControllerTest, AHoldControllerTellsLongPressesScrollsAndTapsApart) {
  auto element = Make<UIDragScrollHoldButtonController>();
  auto* longPress = Rect("LongPress", {500, 500}, {50, 50}, element.controller->gameObject())->AddComponent<engine::Button>();
  longPress->onClick.AddListener([this] { events.push_back("long press"); });
  auto* highlight = Rect("Highlight", {0, 0}, {10, 10});
  element.controller->LongPressButton = longPress;
  element.controller->LongPressVisualsObject = highlight;
  element.controller->ScrollableContainer = element.list;
  element.controller->DragThreshold = {1, 0.5f};
  element.controller->gameObject()->SetActive(true);
  // The highlight was created active, so it is the controller's activation that hides it.
  EXPECT_FALSE(highlight->activeSelf());

  Press(element, {500, 500});
  Step(10);
  EXPECT_TRUE(highlight->activeSelf()) << "the finger rests on the element";
  Step(52);  // past 1 s
  EXPECT_THAT(events, ElementsAre("long press")) << "at once, and only it";
  EXPECT_FALSE(highlight->activeSelf());
  Lift();
  Step(2);
  EXPECT_THAT(events, ElementsAre("long press"));

  events.clear();
  Press(element, {500, 500});
  Step(2);
  // Six pixels already count as scrolling, though the move is sideways. They are too few for a
  // drag, so the log stays empty.
  Finger({506, 500});
  Step(3);
  EXPECT_TRUE(element.controller->IsScrolling());
  Lift();
  Step(2);
  EXPECT_TRUE(events.empty()) << "a scroll clicks nothing";

  Press(element, {500, 500});
  Step(3);
  Lift();
  Step(2);
  EXPECT_THAT(events, ElementsAre("click Select", "click Info"));
}

// A window template holding a list of draggable cards with a hold controller and their drop
// target, copied as the window stacks copy their templates: a finger on the copy (its press
// through the UI's pointer dispatch) works the copy's own buttons, highlight, list, look and
// target, and the hover actions code gave the template's target stay with it.
TEST_F(ControllerTest, ACopiedWindowsCardDragsAndPressesOnItsOwnParts) {
  auto* window = Rect("Window", {500, 500}, {1000, 1000});
  window->AddComponent<engine::GraphicRaycaster>();
  auto* windowCanvas = window->AddComponent<engine::Canvas>();
  windowCanvas->Refresh();
  auto* listObject = Rect("List", {300, 500}, {400, 400}, window);
  auto* content = Rect("Content", {300, 500}, {400, 2000}, listObject);
  auto* list = listObject->AddComponent<engine::ScrollRect>();
  list->SetContent(static_cast<engine::RectTransform*>(content->transform()));
  list->horizontal = false;
  UIDraggableObjectTarget* slot = nullptr;
  {
    auto* slotObject = Rect("Slot", {800, 500}, {200, 200}, window);
    slot = slotObject->AddComponent<UIDraggableObjectTarget>();
    slot->RectOverride = static_cast<engine::RectTransform*>(Rect("SlotArea", {800, 500}, {200, 200}, slotObject)->transform());
    // Must not travel with the copy: if it did, "template hover" would show up in the last log.
    slot->OverrideOnBeginHover([this](UIDraggableObjectTarget*) { events.push_back("template hover"); });
  }
  auto* dragLook = Rect("Look", {0, 0}, {50, 50}, window);
  dragLook->SetActive(false);
  auto* card = Rect("Card", {300, 500}, {100, 100}, content);
  card->SetActive(false);
  card->AddComponent<engine::Image>();
  card->AddComponent<UIDraggableObject>()->Setup({slot}, dragLook, windowCanvas);
  Rect("Select", {300, 500}, {50, 50}, card)->AddComponent<engine::Button>();
  auto* longPress = Rect("LongPress", {300, 500}, {50, 50}, card)->AddComponent<engine::Button>();
  auto* highlight = Rect("Highlight", {0, 0}, {10, 10}, window);
  auto* controller = card->AddComponent<UIDragScrollHoldButtonController>();
  controller->LongPressButton = longPress;
  controller->LongPressVisualsObject = highlight;
  controller->ScrollableContainer = list;
  controller->DragThreshold = {1, 0.5f};
  // The card is activated while its window is still live, so the template's controller has hidden
  // its highlight before the copy is made. The window then goes inactive, and the copy is
  // activated separately.
  card->SetActive(true);
  window->SetActive(false);

  engine::GameObject* copy = engine::Instantiate(window, canvas->transform(), false);
  ASSERT_NE(copy, nullptr) << "the template copies";
  copy->SetActive(true);
  Step();
  engine::Transform* copyCard = copy->transform()->Find("List/Content/Card");
  auto* copyController = copyCard->gameObject()->GetComponent<UIDragScrollHoldButtonController>();
  auto* copyDraggable = copyCard->gameObject()->GetComponent<UIDraggableObject>();
  auto* copyList = copy->transform()->Find("List")->gameObject()->GetComponent<engine::ScrollRect>();
  auto* copySlot = copy->transform()->Find("Slot")->gameObject()->GetComponent<UIDraggableObjectTarget>();
  // From here each reference is compared with the part found by path inside the copy. One left
  // pointing into the template would make a finger on the copy work hidden parts.
  EXPECT_EQ(copyController->LongPressButton.Get(), copyCard->Find("LongPress")->gameObject()->GetComponent<engine::Button>());
  EXPECT_EQ(copyController->LongPressVisualsObject.Get(), copy->transform()->Find("Highlight")->gameObject());
  EXPECT_EQ(copyController->ScrollableContainer.Get(), copyList);
  ASSERT_EQ(copyDraggable->GetTargets().size(), 1u);
  EXPECT_EQ(copyDraggable->GetTargets()[0].Get(), copySlot);
  EXPECT_EQ(copyDraggable->GetDraggingImageTemplate(), copy->transform()->Find("Look")->gameObject());
  EXPECT_EQ(copyDraggable->GetParentCanvas(), copy->GetComponent<engine::Canvas>());
  EXPECT_EQ(copySlot->RectOverride.Get(), copy->transform()->Find("Slot/SlotArea"));
  // The start callback is null, so a drag on the copy logs nothing until it ends.
  copyDraggable->SetCallbacks(nullptr, [this](UIDraggableObjectTarget* pTarget) { events.push_back("dropped on " + pTarget->name()); },
                              [this] { events.push_back("failed"); });
  for (const char* name : {"Select", "LongPress"}) {
    copyCard->Find(name)->gameObject()->GetComponent<engine::Button>()->onClick.AddListener(
        [this, name] { events.push_back(std::string("copy ") + name); });
  }

  // Delivers a press to what lies at the point instead of calling OnPointerDown directly. Finger
  // is still needed beside it, since the hold and the moves are followed through Input.
  engine::PointerEventDispatcher pointers;
  const engine::Vector2 onCard = vyk::testing::UIProbe::Centre(*copyCard->gameObject());
  ASSERT_FALSE(engine::EventSystem::RaycastAll(onCard).empty());
  // A finger resting on the copy's card: the copy's highlight, then its long press.
  Finger(onCard);
  Step();
  pointers.Press(onCard);
  Step(10);
  EXPECT_TRUE(copy->transform()->Find("Highlight")->gameObject()->activeSelf());
  EXPECT_FALSE(highlight->activeSelf());
  Step(52);
  EXPECT_THAT(events, ElementsAre("copy LongPress"));
  Lift();
  pointers.Release(onCard);
  Step(2);
  // A quick tap clicks the copy's own button.
  events.clear();
  Finger(onCard);
  Step();
  pointers.Press(onCard);
  Step(3);
  Lift();
  pointers.Release(onCard);
  Step(2);
  EXPECT_THAT(events, ElementsAre("copy Select"));
  // A sideways drag carries the copy's look onto the copy's slot.
  events.clear();
  Finger(onCard);
  Step();
  pointers.Press(onCard);
  for (int i = 1; i <= 12; ++i) {
    Finger(onCard + engine::Vector2{10.0f * static_cast<float>(i), 0});
    Step();
  }
  ASSERT_TRUE(copyDraggable->IsBeingDragged());
  EXPECT_FALSE(copyList->enabled()) << "the copy's list holds still";
  EXPECT_TRUE(list->enabled());
  ASSERT_NE(copyDraggable->DraggedObject(), nullptr);
  EXPECT_TRUE(copyDraggable->DraggedObject()->transform()->IsChildOf(copy->transform()));
  const engine::Vector2 onSlot = vyk::testing::UIProbe::Centre(*copySlot->gameObject());
  Finger(onSlot);
  Step(2);
  Lift();
  pointers.Release(onSlot);
  Step(2);
  EXPECT_THAT(events, ElementsAre("dropped on Slot")) << "no hover of the template's";
  EXPECT_TRUE(copyList->enabled());
}

}  // namespace
}  // namespace vyk::quillon
