// The input blocker window on the system stack, reached through its service: its set-up, its
// blocking of the base and map gestures, the focus hole laid out around an element (clamped,
// following the element, on a world-space canvas, with no virtual height), the click budgets of the
// forwarded buttons, toggles and input fields, and the forwarded drags.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameWindowTestSupport.h"
#include "binding/context/SceneModelContext.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/PointerEventDispatcher.h"
#include "tests/support/UIProbe.h"
#include "ui/game/InputBlockerUI.h"
#include "ui/windows/input/AshButton.h"

namespace vyk::quillon::gametest {
namespace {

using ::testing::ElementsAre;
using ::vyk::testing::UIProbe;

// Runs the blocker as the game does: calls go in through the service, and the effects are read
// from the window's panels, the gesture reasons and the target controls. SetUp lets the window
// stack create the window, finds it by its layer name and adds a separate canvas that carries the
// elements to focus or forward to. Focus tests compare panel anchors, which are fractions of the
// screen, with elements given in pixels from its centre. Forwarding tests tap or drag at screen
// points, so an element at x -400 is hit at 960 - 400 = 560. Blocking has to start before a focus
// or a target is set, because starting clears both.
class InputBlockerUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    // The expected numbers of the tests rest on this size: the centre is (960, 540), and 192 by
    // 108 pixels are a tenth of each axis.
    engine::Screen::SetResolution(1920, 1080);
    windows->SetToInitialState();
    Settle();
    service = container.TryResolve<IInputBlockerManager>();
    ASSERT_TRUE(service->IsReady());
    WindowUIStack* system = windows->SystemStack();
    // The window is reached through its layer because the service does not expose it. Exactly one
    // window is required, so index 0 below can only be the blocker.
    const LayerData* layer =
        WindowUIStackHelper::FindLayer("InputBlocker", system->GetStackLayerIndexMap(), system->GetStackLayers());
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->windows.size(), 1u);
    blocker = dynamic_cast<InputBlockerUI*>(layer->windows[0].Get());
    ASSERT_NE(blocker, nullptr);
    ui = engine::GameObject::CreateUI("Screen");
    ui->AddComponent<engine::Canvas>()->Refresh();
  }
  void TearDown() override {
    // The screen size is static state and would carry over into later tests if it were not reset.
    engine::Screen::ResetToDefaults();
    GameWindowFixture::TearDown();
  }

  // An element of the screen's canvas: pCenter from the screen's centre, pSize in pixels.
  engine::RectTransform* Element(const std::string& pName, engine::Vector2 pCenter, engine::Vector2 pSize,
                                 engine::GameObject* pParent = nullptr) {
    // Without a pParent the element goes on the fixture's own canvas. Passing false to SetParent
    // keeps the local values instead of the world position, and size and position are set
    // afterwards, relative to the new parent.
    auto* object = engine::GameObject::CreateUI(pName);
    object->transform()->SetParent((pParent != nullptr ? pParent : ui)->transform(), false);
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->SetSizeDelta(pSize);
    rect->SetAnchoredPosition(pCenter);
    return rect;
  }
  // The edges of the hole: (left, bottom) and (right, top) of the centre panel's anchors.
  std::vector<float> Hole() const {
    // Anchors are fractions of the parent from 0 to 1, so the result does not depend on pixels.
    // The order is left, bottom, right, top, which differs from the padding order of SetFocus.
    const engine::RectTransform* center = blocker->CenterRect.Get();
    return {center->anchorMin().x, center->anchorMin().y, center->anchorMax().x, center->anchorMax().y};
  }
  static engine::PointerEventData PressAt(engine::Vector2 pScreenPoint) {
    // Press and current position are the same point, so the event describes a pointer that has not
    // moved yet; a test adds the movement through delta.
    engine::PointerEventData data;
    data.pressPosition = pScreenPoint;
    data.position = pScreenPoint;
    return data;
  }

  std::shared_ptr<IInputBlockerManager> service;
  // Both raw pointers are borrowed. The window belongs to the window stack, and this pointer must
  // not be used once its object is destroyed.
  InputBlockerUI* blocker = nullptr;
  engine::GameObject* ui = nullptr;
};

void ExpectEdges(const std::vector<float>& pActual, const std::vector<float>& pExpected) {
  // A fatal check only leaves this helper, but that is enough to keep the loop from reading past
  // the shorter list. The tolerance of 1e-4 is about 0.19 pixels on a width of 1920.
  ASSERT_EQ(pActual.size(), pExpected.size());
  for (size_t i = 0; i < pActual.size(); ++i) EXPECT_NEAR(pActual[i], pExpected[i], 1e-4) << "edge " << i;
}

TEST_F(InputBlockerUITest, ItIsHiddenAfterItsSetUpAndBlocksTheBaseAndMapGesturesWhileBlocking) {
  EXPECT_FALSE(service->IsBlocking());
  // Hiding works on the window's children, so the window object can stay in its layer while
  // nothing of it is shown.
  for (int i = 0; i < blocker->transform()->childCount(); ++i) {
    EXPECT_FALSE(blocker->transform()->GetChild(i)->gameObject()->activeSelf());
  }
  EXPECT_TRUE(baseGestures->DisableReasons().empty());
  service->StartBlocking();
  EXPECT_TRUE(service->IsBlocking());
  EXPECT_TRUE(blocker->LeftRect.Get()->gameObject()->activeSelf());
  EXPECT_THAT(baseGestures->DisableReasons(), ElementsAre("Input is Blocked"));
  EXPECT_THAT(mapGestures->DisableReasons(), ElementsAre("Input is Blocked"));
  // Reasons are kept as a list, so a second entry would survive a single EndBlocking and leave the
  // gestures disabled.
  service->StartBlocking();
  EXPECT_THAT(baseGestures->DisableReasons(), ElementsAre("Input is Blocked")) << "blocking twice disables once";
  service->EndBlocking();
  EXPECT_FALSE(service->IsBlocking());
  EXPECT_TRUE(baseGestures->DisableReasons().empty());
  EXPECT_TRUE(mapGestures->DisableReasons().empty());
  EXPECT_FALSE(blocker->LeftRect.Get()->gameObject()->activeSelf());
}

TEST_F(InputBlockerUITest, TheHoleIsCutAroundTheElementWithItsPaddingsAndClampedToTheEdges) {
  // The paddings stand in the argument order of SetFocus, right, top, left, bottom, while the hole
  // is listed as left, bottom, right, top. Mixing them up would still compile.
  struct Case {
    const char* name;
    engine::Vector2 center;
    engine::Vector2 size;
    float right, top, left, bottom;
    std::vector<float> hole;  // left, bottom, right, top
  };
  // Centred, 192 of 1920 pixels span 0.45 to 0.55. A right padding of 96 adds 0.05 and gives 0.6.
  // Centred on the right edge, the element would reach 1.05 and is cut to 1. At x -1200 its right
  // edge lies at 960 - 1200 + 96 = -144, so both horizontal edges clamp to 0, and the vertical
  // ones do likewise.
  const std::vector<Case> cases = {
      {"centred", {0, 0}, {192, 108}, 0, 0, 0, 0, {0.45f, 0.45f, 0.55f, 0.55f}},
      {"padded", {0, 0}, {192, 108}, 96, 54, 0, 0, {0.45f, 0.45f, 0.6f, 0.6f}},
      {"half off the right", {960, 0}, {192, 108}, 0, 0, 0, 0, {0.95f, 0.45f, 1, 0.55f}},
      {"off the bottom left", {-1200, -700}, {192, 108}, 0, 0, 0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::RectTransform* element = Element(c.name, c.center, c.size);
    // Blocking is not ended between the cases; starting again drops the previous focus, so no case
    // inherits a hole from the one before.
    service->StartBlocking();
    service->SetFocus(element, c.right, c.top, c.left, c.bottom);
    ExpectEdges(Hole(), c.hole);
    // The four outer panels have to meet the hole's edges exactly. A gap would let input through
    // beside the element, and an overlap would cover part of it.
    const engine::RectTransform* left = blocker->LeftRect.Get();
    EXPECT_NEAR(left->anchorMax().x, c.hole[0], 1e-4);
    EXPECT_NEAR(blocker->RightRect.Get()->anchorMin().x, c.hole[2], 1e-4);
    EXPECT_NEAR(blocker->TopRect.Get()->anchorMin().y, c.hole[3], 1e-4);
    EXPECT_NEAR(blocker->BottomRect.Get()->anchorMax().y, c.hole[1], 1e-4);
  }
}

TEST_F(InputBlockerUITest, TheHoleFollowsAMovingElementAndStartingAgainClearsIt) {
  engine::RectTransform* element = Element("Moving", {0, 0}, {192, 108});
  service->StartBlocking();
  service->SetFocus(element, 0, 0, 0, 0);
  // 192 pixels are a tenth of the width, so the horizontal edges move from 0.45 and 0.55 to 0.55
  // and 0.65. SetFocus is not called again: the frame stepped below brings the new layout.
  element->SetAnchoredPosition({192, 0});
  Settle(1);
  ExpectEdges(Hole(), {0.55f, 0.45f, 0.65f, 0.55f});
  service->EndBlocking();
  service->StartBlocking();
  // A cleared hole is a point at the centre: left equals right and bottom equals top, so it has no
  // area that input could pass.
  ExpectEdges(Hole(), {0.5f, 0.5f, 0.5f, 0.5f});
  EXPECT_FALSE(blocker->interactionArea().has_value());
  element->SetAnchoredPosition({0, 0});
  Settle(1);
  // No area: nothing follows.
  ExpectEdges(Hole(), {0.5f, 0.5f, 0.5f, 0.5f});
}

TEST_F(InputBlockerUITest, AnElementOnAWorldSpaceCanvasGetsAHoleAtItsScreenPositionWithItsOwnSize) {
  auto* cameraObject = engine::GameObject::Create("WorldCamera");
  // Camera and canvas share x 960 and y 540, and the element is moved 100 along z, in front of the
  // camera. It is therefore seen at the middle of the screen, and the expected hole equals that of
  // a centred element on the screen's canvas.
  cameraObject->transform()->SetPosition({960, 540, 0});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  auto* world = engine::GameObject::CreateUI("World");
  // A world-space canvas keeps the place it is given: here, in front of the camera.
  world->transform()->SetPosition({960, 540, 0});
  auto* canvas = world->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  canvas->SetWorldCamera(camera);
  engine::RectTransform* element = Element("InWorld", {0, 0}, {192, 108}, world);
  element->SetLocalPosition({0, 0, 100});
  service->StartBlocking();
  service->SetFocus(element, 0, 0, 0, 0);
  ExpectEdges(Hole(), {0.45f, 0.45f, 0.55f, 0.55f});
}

TEST_F(InputBlockerUITest, AVirtualScreenWithoutHeightCutsNoHole) {
  engine::RectTransform* element = Element("Element", {0, 0}, {192, 108});
  // Only the reference height is zero while the width stays valid, yet neither axis gets an edge:
  // the hole remains the empty point at 0.5, and the left panel still ends there.
  blocker->BlockerCanvasScaler.Get()->referenceResolution = {1920, 0};
  service->StartBlocking();
  service->SetFocus(element, 0, 0, 0, 0);
  ExpectEdges(Hole(), {0.5f, 0.5f, 0.5f, 0.5f});
  EXPECT_NEAR(blocker->LeftRect.Get()->anchorMax().x, 0.5f, 1e-6);
}

TEST_F(InputBlockerUITest, NoArrowsStretchesTheHolesPanelOverTheWindow) {
  service->StartBlocking();
  service->NoArrows();
  // Anchors from 0 to 1 on both axes make the centre panel as large as its parent, which leaves no
  // width or height for a cut-out.
  ExpectEdges(Hole(), {0, 0, 1, 1});
}

TEST_F(InputBlockerUITest, ForwardedClicksKeepToTheirBudgetAndReachTheControlUnderThePress) {
  // With 100 pixels of width, the button covers x 510 to 610, the toggle 910 to 1010 and the field
  // 1310 to 1410. The taps at 560, 960 and 1360 hit their centres, and 760 lies between the first
  // two.
  engine::RectTransform* buttonRect = Element("Button", {-400, 0}, {100, 100});
  auto* button = buttonRect->gameObject()->AddComponent<engine::Button>();
  int pressed = 0;
  button->onClick.AddListener([&] { ++pressed; });
  engine::RectTransform* toggleRect = Element("Toggle", {0, 0}, {100, 100});
  auto* toggle = toggleRect->gameObject()->AddComponent<engine::Toggle>();
  engine::RectTransform* fieldRect = Element("Field", {400, 0}, {100, 100});
  auto* field = fieldRect->gameObject()->AddComponent<engine::InputField>();

  service->StartBlocking();
  service->AddButtonForward(button, 1);
  // Forwarding a known control again neither adds an entry nor raises its budget: the second tap
  // below would count if the 5 had replaced the 1.
  service->AddButtonForward(button, 5);
  service->AddButtonForward(toggle, 2);
  service->AddButtonForward(field, 1);
  EXPECT_EQ(blocker->targetButtonList().size(), 3u) << "the same button is forwarded once";
  Settle();
  // A finger's taps land on the blocker's panels, which hand them on.
  UIProbe::TapAt({560, 540});
  UIProbe::TapAt({560, 540});
  EXPECT_EQ(pressed, 1) << "a budget of one click";
  UIProbe::TapAt({760, 540});
  EXPECT_EQ(pressed, 1) << "a press beside the button reaches nothing";
  UIProbe::TapAt({960, 540});
  EXPECT_TRUE(toggle->isOn());
  UIProbe::TapAt({960, 540});
  UIProbe::TapAt({960, 540});
  EXPECT_FALSE(toggle->isOn()) << "flipped twice, then out of clicks";
  UIProbe::TapAt({1360, 540});
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(engine::EventSystem::currentSelectedGameObject(), field->gameObject());

  // Blocking is still on here, so the list is emptied by the start itself and does not depend on
  // an EndBlocking before it.
  service->StartBlocking();
  EXPECT_TRUE(blocker->targetButtonList().empty()) << "starting again drops the forwarded targets";
}

// A finger on the blocking window: the tap lands on its panels, which hand it to the forwarded
// button under it; a control that is not forwarded hears nothing.
TEST_F(InputBlockerUITest, ATapOnTheBlockingPanelsReachesOnlyTheForwardedButtonUnderIt) {
  // The raycaster and the image let a finger hit the button directly. The first tap proves that it
  // does, so silence after StartBlocking can only come from the blocker.
  ui->AddComponent<engine::GraphicRaycaster>();
  engine::RectTransform* rect = Element("Button", {-400, 0}, {100, 100});
  rect->gameObject()->AddComponent<engine::Image>();
  auto* button = rect->gameObject()->AddComponent<engine::Button>();
  int pressed = 0;
  button->onClick.AddListener([&] { ++pressed; });
  engine::PointerEventDispatcher finger;
  finger.Tap({560, 540});
  ASSERT_EQ(pressed, 1) << "not blocking: the button takes the tap";
  service->StartBlocking();
  Settle();
  // The first hit is the topmost one, which is the object that receives the tap. The list is
  // checked before front is called, since front on an empty vector is undefined.
  const std::vector<engine::Image*> under = engine::EventSystem::RaycastAll({560, 540});
  ASSERT_FALSE(under.empty());
  EXPECT_NE(under.front()->gameObject()->GetComponent<InputBlockerPanel>(), nullptr)
      << "the tap lands on " << under.front()->gameObject()->name();
  finger.Tap({560, 540});
  EXPECT_EQ(pressed, 1) << "a control that is not forwarded";
  // A target can be added while blocking is already on; the next tap reaches it without another
  // start. The count rises by exactly one, so the button does not also hear the tap directly.
  service->AddButtonForward(button, 1);
  finger.Tap({560, 540});
  EXPECT_EQ(pressed, 2);
  finger.Tap({560, 540});
  EXPECT_EQ(pressed, 2) << "a budget of one click";
}

TEST_F(InputBlockerUITest, AForwardedGameButtonRunsItsClickEventWithoutItsLock) {
  engine::RectTransform* rect = Element("GameButton", {0, 0}, {100, 100});
  // The object stays inactive until the timeout is set, so the button is never active with another
  // value. With a timeout of 5, a lock taken by the click would still hold when it is checked
  // below.
  rect->gameObject()->SetActive(false);
  auto* button = rect->gameObject()->AddComponent<AshButton>();
  button->OfflineButtonLockTimeout = 5;
  rect->gameObject()->SetActive(true);
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  service->StartBlocking();
  service->AddButtonForward(button, 1);
  Settle();
  EXPECT_NE(UIProbe::TapAt({960, 540}), nullptr) << "the tap lands on the blocker";
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->isLocked());
}

TEST_F(InputBlockerUITest, DragsReachTheForwardedScrollRectsUnderThePressOnly) {
  // The content is 1000 high in a view of 200, which leaves 800 to scroll. Without that surplus a
  // drag could not change the normalized position, which is 1 at the top.
  auto makeScroll = [&](const std::string& pName, engine::Vector2 pCenter) {
    engine::RectTransform* view = Element(pName, pCenter, {200, 200});
    engine::RectTransform* content = Element(pName + "Content", {0, 0}, {200, 1000}, view->gameObject());
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    return scroll;
  };
  engine::ScrollRect* under = makeScroll("Under", {0, 0});
  // Centred at x 960 + 500 = 1460 and 200 wide, it covers 1360 to 1560, so the press at 960 misses
  // it although it is forwarded too.
  engine::ScrollRect* beside = makeScroll("Beside", {500, 0});
  service->StartBlocking();
  service->AddScrollRectForward(under);
  service->AddScrollRectForward(under);
  service->AddScrollRectForward(beside);
  EXPECT_EQ(blocker->scrollRectList().size(), 3u) << "a scroll rect forwarded twice is listed twice";
  engine::PointerEventData drag = PressAt({960, 540});
  // The callbacks run in the order of a real gesture, and the delta is filled in only for the drag
  // itself. An upward delta moves the content up, which lowers the position below 1.
  blocker->OnAreaPotentialDrag(drag);
  blocker->OnAreaStartDrag(drag);
  drag.delta = {0, 80};
  blocker->OnAreaDrag(drag);
  blocker->OnAreaEndDrag(drag);
  EXPECT_LT(under->verticalNormalizedPosition(), 1.0f);
  EXPECT_EQ(beside->verticalNormalizedPosition(), 1.0f);
  blocker->OnAreaDrag(drag);
  const float after = under->verticalNormalizedPosition();
  blocker->OnAreaDrag(drag);
  EXPECT_EQ(under->verticalNormalizedPosition(), after) << "no drag after the end";
}

TEST_F(InputBlockerUITest, TheGuidesContextTakesTheGivenValues) {
  library::ValueDictionary given;
  given["Title"] = library::Value(std::string("Tap here"));
  blocker->ModelContext.Get()->SetValue("Old", library::Value(1));
  // The second argument asks for the context to be emptied before the new values go in. Reading
  // the removed key then yields the integer default 0 instead of the 1 stored above.
  service->SetModelContext(given, true);
  EXPECT_EQ(Read<std::string>(blocker->ModelContext.Get(), "Title"), "Tap here");
  EXPECT_EQ(Read<int32_t>(blocker->ModelContext.Get(), "Old"), 0) << "cleared first";
}

TEST_F(InputBlockerUITest, AGoneWindowLeavesTheServiceNotReady) {
  // The immediate form destroys the window within this call, so the service is asked in the same
  // frame. From here on it has to accept calls and do nothing, as a start without a window shows.
  engine::DestroyImmediate(blocker->gameObject());
  EXPECT_FALSE(service->IsReady());
  service->StartBlocking();
  EXPECT_FALSE(service->IsBlocking());
}

}  // namespace
}  // namespace vyk::quillon::gametest
