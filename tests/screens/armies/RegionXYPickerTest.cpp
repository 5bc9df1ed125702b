// The region position picker on an overlay canvas: where a tap lands in the diamond, what a miss
// keeps, and that a drag scrolls instead of picking.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/PointerEventDispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ScrollRect.h"
#include "screens/armies/RegionXYPicker.h"

namespace vyk::quillon {
namespace {

class RegionXYPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(1600, 900);
    engine::GameObject* root = engine::GameObject::CreateUI("Canvas");
    root->AddComponent<engine::Canvas>();
    // A 200 x 200 picture centred on the screen (800, 450).
    engine::GameObject* pictureObject = engine::GameObject::CreateUI("Picture");
    picture = dynamic_cast<engine::RectTransform*>(pictureObject->transform());
    picture->SetParent(root->transform(), false);
    picture->SetSizeDelta({200, 200});
    engine::GameObject* markObject = engine::GameObject::CreateUI("Crosshair");
    mark = dynamic_cast<engine::RectTransform*>(markObject->transform());
    mark->SetParent(picture, false);
    mark->SetLocalPosition({-7, -7, 3});
    picker = pictureObject->AddComponent<RegionXYPicker>();
    picker->pickerRect = picture;
    picker->crosshairRect = mark;
    picker->crosshair = markObject;
    picker->OnPickedEvent.AddListener([this] { ++picked; });
    picker->OnMissedEvent.AddListener([this] { ++missed; });
  }
  void TearDown() override { engine::Screen::ResetToDefaults(); }

  engine::Engine loop;
  engine::RectTransform* picture = nullptr;
  engine::RectTransform* mark = nullptr;
  RegionXYPicker* picker = nullptr;
  int picked = 0;
  int missed = 0;
};

TEST_F(RegionXYPickerTest, TapsLandOnTheDiamondsUnitSquare) {
  struct Case {
    engine::Vector2 screen;
    float b;
    float a;
    engine::Vector2 crosshair;
  };
  const Case cases[] = {
      {{800, 450}, 0.5F, 0.5F, {0, 0}},      // the centre
      {{800, 350}, 0.0F, 0.0F, {0, -100}},   // the bottom corner
      {{900, 450}, 1.0F, 0.0F, {100, 0}},    // the right corner
      {{800, 550}, 1.0F, 1.0F, {0, 100}},    // the top corner
      {{700, 450}, 0.0F, 1.0F, {-100, 0}},   // the left corner
      {{1300, 450}, 1.0F, 0.0F, {100, 0}},   // beyond the right side: clamped onto the border
      {{850, 400}, 0.5F, 0.0F, {50, -50}},   // on the lower right edge: inside
  };
  for (const Case& c : cases) {
    picker->MapPositionPicked(c.screen);
    EXPECT_NEAR(picker->touchPoint.x, c.b, 1e-4F) << c.screen.x << "," << c.screen.y;
    EXPECT_NEAR(picker->touchPoint.y, c.a, 1e-4F) << c.screen.x << "," << c.screen.y;
    EXPECT_NEAR(mark->localPosition().x, c.crosshair.x, 1e-3F);
    EXPECT_NEAR(mark->localPosition().y, c.crosshair.y, 1e-3F);
    EXPECT_EQ(mark->localPosition().z, 3.0F) << "the crosshair keeps its depth";
  }
  EXPECT_EQ(picked, 7);
  EXPECT_EQ(missed, 0);
}

TEST_F(RegionXYPickerTest, ACornerOfThePictureIsAMissThatKeepsThePick) {
  picker->MapPositionPicked({820, 470});
  const engine::Vector2 before = picker->touchPoint;
  const engine::Vector3 crosshair = mark->localPosition();
  for (const engine::Vector2 corner : {engine::Vector2{705, 355}, engine::Vector2{895, 545}, engine::Vector2{705, 545},
                                       engine::Vector2{895, 355}}) {
    picker->MapPositionPicked(corner);
  }
  EXPECT_EQ(missed, 4);
  EXPECT_EQ(picked, 1);
  EXPECT_EQ(picker->touchPoint.x, before.x);
  EXPECT_EQ(picker->touchPoint.y, before.y);
  EXPECT_EQ(mark->localPosition().x, crosshair.x);

  // A picture with no area is a miss, never a division by zero.
  picture->SetSizeDelta({0, 200});
  picker->MapPositionPicked({800, 450});
  EXPECT_EQ(missed, 5);
  EXPECT_TRUE(std::isfinite(picker->touchPoint.x));
}

// A copy of the picture (a scene made from its template) picks on its own picture and moves its
// own crosshair.
TEST_F(RegionXYPickerTest, ACopyPicksOnItsOwnPictureAndCrosshair) {
  engine::GameObject* copy = engine::Instantiate(picture->parent()->gameObject());
  auto* copied = copy->transform()->Find("Picture")->gameObject()->GetComponent<RegionXYPicker>();
  ASSERT_NE(copied, nullptr);
  auto* copiedMark = dynamic_cast<engine::RectTransform*>(copy->transform()->Find("Picture/Crosshair"));
  ASSERT_NE(copiedMark, nullptr);
  EXPECT_EQ(copied->pickerRect.Get(), copy->transform()->Find("Picture"));
  EXPECT_EQ(copied->crosshair.Get(), copiedMark->gameObject());
  copied->MapPositionPicked({850, 400});
  EXPECT_NEAR(copiedMark->localPosition().x, 50.0F, 1e-3F);
  EXPECT_NEAR(copiedMark->localPosition().y, -50.0F, 1e-3F);
  EXPECT_EQ(mark->localPosition().x, -7.0F) << "the original's crosshair stays";
}

// Fingers on the screen, as a player's, through the pointer module: a tap picks where the finger
// went down, a drag across the picture scrolls the container and picks nothing.
TEST_F(RegionXYPickerTest, AFingerTapPicksWhereItWentDownAndADragOnlyScrolls) {
  picture->parent()->gameObject()->AddComponent<engine::GraphicRaycaster>();
  picture->gameObject()->AddComponent<engine::Image>();
  auto* module = engine::GameObject::Create("Input")->AddComponent<engine::PointerInputModule>();
  const auto finger = [this](std::vector<engine::TouchPoint> pFingers) {
    engine::Input::SetTouches(std::move(pFingers));
    loop.Step(1.0F / 30);
  };
  // Down at the top corner, up a pixel away: still a tap.
  finger({{1, 800, 550}});
  finger({{1, 801, 549}});
  finger({});
  EXPECT_EQ(picked, 1);
  EXPECT_NEAR(picker->touchPoint.x, 1.0F, 1e-4F) << "the press position, not the release";
  EXPECT_NEAR(picker->touchPoint.y, 1.0F, 1e-4F);

  // A scroll view whose content is ten times as wide as its viewport, scrolled to its left end.
  engine::GameObject* scrollObject = engine::GameObject::CreateUI("Scroll");
  static_cast<engine::RectTransform*>(scrollObject->transform())->SetSizeDelta({100, 100});
  engine::GameObject* content = engine::GameObject::CreateUI("Content");
  auto* contentRect = static_cast<engine::RectTransform*>(content->transform());
  contentRect->SetParent(scrollObject->transform(), false);
  contentRect->SetSizeDelta({1000, 100});
  auto* scroll = scrollObject->AddComponent<engine::ScrollRect>();
  scroll->vertical = false;
  scroll->inertia = false;
  scroll->SetContent(contentRect);
  scroll->SetHorizontalNormalizedPosition(0.0F);
  int begun = 0;
  int ended = 0;
  scroll->onBeginDrag.AddListener([&] { ++begun; });
  scroll->onEndDrag.AddListener([&] { ++ended; });
  picker->ScrollContainer = scroll;
  const float step = module->dispatcher.dragThreshold + 10.0F;
  finger({{2, 800, 450}});
  finger({{2, 800 - step, 450}});
  finger({{2, 800 - 2 * step, 450}});
  finger({});
  EXPECT_EQ(begun, 1);
  EXPECT_EQ(ended, 1);
  EXPECT_GT(scroll->horizontalNormalizedPosition(), 0.0F) << "a finger moving left scrolls toward the right end";
  EXPECT_EQ(picked, 1) << "a drag never picks";
  engine::Input::ResetInputState();
}

}  // namespace
}  // namespace vyk::quillon
