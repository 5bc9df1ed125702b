// The unit turntable on hand-driven time: item stops, drag speed and snapping, clicks by side,
// the focus and the empty table.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "records/ManufacturingDataStorage.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "screens/base/ConstructionStageUI.h"
#include "screens/base/UnitTurntable.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Keys run from 0 to pCount - 1 and have to match the indices that Make passes to Init. Subtypes
// start at 100, so an index cannot be mistaken for a subtype.
std::shared_ptr<const data::ManufacturingData> Shop(int32_t pCount) {
  auto shop = std::make_shared<data::ManufacturingData>();
  shop->merchandiseByIndex.emplace();
  for (int32_t i = 0; i < pCount; ++i) {
    data::ManufacturingMerchandise merchandise;
    merchandise.Obtainable = data::Obtainable{7, 100 + i, 1};
    shop->merchandiseByIndex->try_emplace(i, merchandise);
  }
  return shop;
}

// Only the position is filled in; the drag tests call the handlers directly and need nothing else
// from the event.
engine::PointerEventData At(float pX, float pY) {
  engine::PointerEventData event;
  event.position = engine::Vector2{pX, pY};
  return event;
}

class UnitTurntableTest : public ::testing::Test {
 protected:
  // The turntable as the construction stage window builds it, copied as a window is from its
  // template, on a window that covers the screen (screen and canvas units agree; the canvas's
  // origin is the screen's centre).
  void Make(int32_t pItems) {
    engine::GameObject* original = engine::GameObject::CreateUI("Window");
    // The raycaster lets taps at a screen position find the control area; without it the click
    // tests would have nothing to hit.
    original->AddComponent<engine::GraphicRaycaster>();
    auto* rect = dynamic_cast<engine::RectTransform*>(original->transform());
    rect->SetSizeDelta({static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
    original->transform()->SetLocalPosition({engine::Screen::width() * 0.5F, engine::Screen::height() * 0.5F, 0.0F});
    ConstructionStageUI::BuildUnits(original);
    // Some tests call Make repeatedly. The previous window covers the same screen area, so it has
    // to go or it could take the taps meant for the new one.
    if (window != nullptr) engine::Destroy(window);
    window = engine::Instantiate(original);
    engine::Destroy(original);
    table = window->transform()->Find(ConstructionStageUI::UNITS)->gameObject()->GetComponent<UnitTurntable>();
    // At 1 rad/s the seconds passed to Step equal the radians turned toward the goal, which keeps
    // the expected angles easy to work out.
    table->SeekSpeed = 1.0F;
    std::vector<int32_t> indices;
    for (int32_t i = 0; i < pItems; ++i) indices.push_back(i);
    table->Init(indices, Shop(pItems));
    // A step of zero length runs the start phase without moving time on, so every test begins with
    // the table at rest.
    engineLoop.Step(0.0F);  // start
  }
  // A tap at pOffset from the centre of the turntable's control area, as a player's finger.
  void TapAtOffset(engine::Vector2 pOffset) const {
    const engine::Vector2 centre = ::vyk::testing::UIProbe::Centre(*table->ControlArea->gameObject());
    ::vyk::testing::UIProbe::TapAt({centre.x + pOffset.x, centre.y + pOffset.y});
  }

  engine::GameObject* window = nullptr;
  engine::Engine engineLoop;
  // The pointer belongs to the current window and becomes stale with the next Make, so tests must
  // not keep it or its items across that call.
  UnitTurntable* table = nullptr;
};

TEST_F(UnitTurntableTest, FourItemsStandAQuarterTurnApart_WithTheFirstInFront) {
  Make(4);
  ASSERT_EQ(table->ItemCount(), 4U);
  // A full turn divided by four items is 2 pi / 4 = pi / 2. Item 0 stands in front at angle pi,
  // the angle from which the tests count their turns.
  EXPECT_FLOAT_EQ(table->ItemAngleInc(), PI / 2.0F);
  EXPECT_EQ(table->FocusTarget(), table->Item(0));
  const engine::Vector3 front = table->Item(0)->transform()->localPosition();
  // The sine of pi is not exactly zero in float arithmetic, so x needs a tolerance.
  EXPECT_NEAR(front.x, 0.0F, 1e-3F);
  EXPECT_FLOAT_EQ(front.y, -table->Height) << "at pi the item stands lowest";
  EXPECT_FLOAT_EQ(front.z, -table->Depth);
  ASSERT_TRUE(table->CenterItem->ManufacturingMerchandise());
  EXPECT_EQ(table->CenterItem->ManufacturingMerchandiseIndex(), 0);
}

TEST_F(UnitTurntableTest, ADragTurnsByItsDistance_AndItsEndSnapsToTheNearestStop) {
  Make(4);
  table->OnDrag(At(300.0F, 10.0F));
  EXPECT_FLOAT_EQ(table->DragAmount(), 0.0F) << "the first event only marks the start";
  // The pointer moved from 300 to 120, which is -180, and -180 / -200 gives 0.9. Dragging to the
  // left therefore turns the table to larger angles.
  table->OnDrag(At(120.0F, 10.0F));
  EXPECT_FLOAT_EQ(table->DragAmount(), 0.9F) << "180 to the left over -200";
  // The drag amount acts as a speed in radians per second, so one second adds 0.9 to the starting
  // angle pi.
  table->Step(1.0F);
  EXPECT_FLOAT_EQ(table->CurrentAngle(), PI + 0.9F);
  EXPECT_FLOAT_EQ(table->GoalAngle(), table->CurrentAngle()) << "the goal follows the drag";
  table->OnDragEnd(At(120.0F, 10.0F));
  EXPECT_FALSE(table->IsDragging());
  // Stops lie a quarter turn (about 1.571) apart. From 0.9 the next stop is 0.671 away and the
  // previous one 0.9, so the table snaps forward.
  EXPECT_FLOAT_EQ(table->GoalAngle(), PI + PI / 2.0F);

  table->Step(0.5F);
  EXPECT_NEAR(table->CurrentAngle(), PI + 1.4F, 1e-5F) << "SeekSpeed 1 rad/s for half a second";
  // After 1.4 rad about 0.171 is left, less than the 0.5 this step could cover, so the angle is
  // set to the goal and does not overshoot.
  table->Step(0.5F);
  EXPECT_FLOAT_EQ(table->CurrentAngle(), PI + PI / 2.0F) << "lands on the goal when closer than a step";
  EXPECT_EQ(table->FocusTarget(), table->Item(1)) << "the next item stands in front";
}

TEST_F(UnitTurntableTest, AClickTurnsTowardItsSide) {
  struct Case {
    const char* label;
    float x, y;
    float turn;  // in quarter turns, snapped
  } cases[] = {
      {"straight above: a half turn", 0.0F, 50.0F, 2.0F},
      {"straight below: nothing", 0.0F, -50.0F, 0.0F},
      {"right: a quarter turn up", 100.0F, 0.0F, 1.0F},
      {"left: a quarter turn down", -100.0F, 0.0F, -1.0F},
      {"the centre: nothing", 0.0F, 0.0F, 0.0F},
  };
  for (const auto& c : cases) {
    // A fresh table for each case starts at pi again; otherwise the turns of earlier cases would
    // add up in the goal.
    Make(4);
    TapAtOffset({c.x, c.y});
    EXPECT_NEAR(table->GoalAngle(), PI + c.turn * PI / 2.0F, 1e-5F) << c.label;
    // A tap at the exact centre has no direction, so this guards against a division by a zero
    // length turning the goal into NaN.
    EXPECT_TRUE(std::isfinite(table->GoalAngle())) << c.label;
  }
  Make(4);
  // One drag event without an end leaves the table in its dragging state. The tap that follows
  // would otherwise turn it by half a turn, as in the first case.
  table->OnDrag(At(0.0F, 0.0F));
  TapAtOffset({0.0F, 50.0F});
  EXPECT_FLOAT_EQ(table->GoalAngle(), PI) << "a click while dragging is ignored";
}

TEST_F(UnitTurntableTest, AnEmptyTablePlacesNothingAndKeepsItsGoal) {
  Make(0);
  EXPECT_EQ(table->ItemCount(), 0U);
  // With no items there is no angle to divide the circle by, so the increment is 0 and snapping
  // must not divide by it. The isfinite check below would catch that.
  EXPECT_FLOAT_EQ(table->ItemAngleInc(), 0.0F);
  EXPECT_EQ(table->FocusTarget(), nullptr);
  table->OnDrag(At(0.0F, 0.0F));
  table->OnDrag(At(-100.0F, 0.0F));
  table->Step(1.0F);
  table->OnDragEnd(At(-100.0F, 0.0F));
  // Ending the drag finds no stop to snap to, so the goal stays at the angle the drag has reached.
  EXPECT_FLOAT_EQ(table->GoalAngle(), table->CurrentAngle());
  EXPECT_TRUE(std::isfinite(table->GoalAngle()));
  TapAtOffset({200.0F, 50.0F});
  EXPECT_FLOAT_EQ(table->GoalAngle(), table->CurrentAngle());
}

TEST_F(UnitTurntableTest, TheFocusEventIsRaisedOnlyForSubscribers) {
  Make(4);
  std::vector<TurnTableItemUI*> focused;
  // The listener is added after Make, so the initial focus on the first item is not recorded and
  // the list holds changes caused by the drag alone.
  table->OnFocusChanged.AddListener([&](TurnTableItemUI* pItem) { focused.push_back(pItem); });
  table->OnDrag(At(0.0F, 0.0F));
  table->OnDrag(At(-628.0F, 0.0F));  // 3.14 rad/s: past the second stop within a second
  table->Step(1.0F);
  table->OnDragEnd(At(-628.0F, 0.0F));
  ASSERT_FALSE(focused.empty());
  // The focus may change several times during the turn, so only the last event is compared. It has
  // to agree with the item now in front and with the one shown in the centre.
  EXPECT_EQ(focused.back(), table->FocusTarget());
  EXPECT_EQ(table->CenterItem->ManufacturingMerchandiseIndex(), table->FocusTarget()->ManufacturingMerchandiseIndex());
}

}  // namespace
}  // namespace vyk::quillon
