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
#include "screens/base/UnitTurntable.h"

namespace vyk::quillon {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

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

engine::PointerEventData At(float pX, float pY) {
  engine::PointerEventData event;
  event.position = engine::Vector2{pX, pY};
  return event;
}

class UnitTurntableTest : public ::testing::Test {
 protected:
  // The control area's centre is at (100, 50) in canvas units; screen and canvas units agree.
  void Make(int32_t pItems) {
    auto* root = engine::GameObject::CreateUI("Turntable");
    auto* area = engine::GameObject::CreateUI("ControlArea");
    area->transform()->SetParent(root->transform(), false);
    area->transform()->SetLocalPosition(engine::Vector3{100.0F, 50.0F, 0.0F});
    auto* itemRoot = engine::GameObject::CreateUI("Items");
    itemRoot->transform()->SetParent(root->transform(), false);
    auto* itemTemplate = engine::GameObject::CreateUI("ItemTemplate");
    itemTemplate->SetActive(false);
    table = root->AddComponent<UnitTurntable>();
    table->ControlArea = dynamic_cast<engine::RectTransform*>(area->transform());
    table->ItemTemplate = itemTemplate->AddComponent<TurnTableItemUI>();
    table->ItemRoot = itemRoot->transform();
    table->CenterItem = engine::GameObject::CreateUI("Center")->AddComponent<TurnTableItemUI>();
    table->SeekSpeed = 1.0F;
    std::vector<int32_t> indices;
    for (int32_t i = 0; i < pItems; ++i) indices.push_back(i);
    table->Init(indices, Shop(pItems));
    engineLoop.Step(0.0F);  // start
  }

  engine::Engine engineLoop;
  UnitTurntable* table = nullptr;
};

TEST_F(UnitTurntableTest, FourItemsStandAQuarterTurnApart_WithTheFirstInFront) {
  Make(4);
  ASSERT_EQ(table->ItemCount(), 4U);
  EXPECT_FLOAT_EQ(table->ItemAngleInc(), PI / 2.0F);
  EXPECT_EQ(table->FocusTarget(), table->Item(0));
  const engine::Vector3 front = table->Item(0)->transform()->localPosition();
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
  table->OnDrag(At(120.0F, 10.0F));
  EXPECT_FLOAT_EQ(table->DragAmount(), 0.9F) << "180 to the left over -200";
  table->Step(1.0F);
  EXPECT_FLOAT_EQ(table->CurrentAngle(), PI + 0.9F);
  EXPECT_FLOAT_EQ(table->GoalAngle(), table->CurrentAngle()) << "the goal follows the drag";
  table->OnDragEnd(At(120.0F, 10.0F));
  EXPECT_FALSE(table->IsDragging());
  EXPECT_FLOAT_EQ(table->GoalAngle(), PI + PI / 2.0F);

  table->Step(0.5F);
  EXPECT_NEAR(table->CurrentAngle(), PI + 1.4F, 1e-5F) << "SeekSpeed 1 rad/s for half a second";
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
      {"straight above: a half turn", 100.0F, 150.0F, 2.0F},
      {"straight below: nothing", 100.0F, -50.0F, 0.0F},
      {"right: a quarter turn up", 200.0F, 50.0F, 1.0F},
      {"left: a quarter turn down", 0.0F, 50.0F, -1.0F},
      {"the centre: nothing", 100.0F, 50.0F, 0.0F},
  };
  for (const auto& c : cases) {
    Make(4);
    table->OnClicked(At(c.x, c.y));
    EXPECT_NEAR(table->GoalAngle(), PI + c.turn * PI / 2.0F, 1e-5F) << c.label;
    EXPECT_TRUE(std::isfinite(table->GoalAngle())) << c.label;
  }
  Make(4);
  table->OnDrag(At(0.0F, 0.0F));
  table->OnClicked(At(100.0F, 150.0F));
  EXPECT_FLOAT_EQ(table->GoalAngle(), PI) << "a click while dragging is ignored";
}

TEST_F(UnitTurntableTest, AnEmptyTablePlacesNothingAndKeepsItsGoal) {
  Make(0);
  EXPECT_EQ(table->ItemCount(), 0U);
  EXPECT_FLOAT_EQ(table->ItemAngleInc(), 0.0F);
  EXPECT_EQ(table->FocusTarget(), nullptr);
  table->OnDrag(At(0.0F, 0.0F));
  table->OnDrag(At(-100.0F, 0.0F));
  table->Step(1.0F);
  table->OnDragEnd(At(-100.0F, 0.0F));
  EXPECT_FLOAT_EQ(table->GoalAngle(), table->CurrentAngle());
  EXPECT_TRUE(std::isfinite(table->GoalAngle()));
  table->OnClicked(At(300.0F, 300.0F));
  EXPECT_FLOAT_EQ(table->GoalAngle(), table->CurrentAngle());
}

TEST_F(UnitTurntableTest, TheFocusEventIsRaisedOnlyForSubscribers) {
  Make(4);
  std::vector<TurnTableItemUI*> focused;
  table->OnFocusChanged.AddListener([&](TurnTableItemUI* pItem) { focused.push_back(pItem); });
  table->OnDrag(At(0.0F, 0.0F));
  table->OnDrag(At(-628.0F, 0.0F));  // 3.14 rad/s: past the second stop within a second
  table->Step(1.0F);
  table->OnDragEnd(At(-628.0F, 0.0F));
  ASSERT_FALSE(focused.empty());
  EXPECT_EQ(focused.back(), table->FocusTarget());
  EXPECT_EQ(table->CenterItem->ManufacturingMerchandiseIndex(), table->FocusTarget()->ManufacturingMerchandiseIndex());
}

}  // namespace
}  // namespace vyk::quillon
