// The construction stage window's carousel as its scene builder makes it, copied as a window is
// from its template and driven by a finger through the pointer dispatcher: a held rotate button
// turns the centre item, a drag on the control area turns another item to the front.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "data/core/BuildingGameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PointerEventDispatcher.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "screens/base/BuildTurntable.h"
#include "screens/base/ConstructionStageUI.h"
#include "tests/app/NullGameData.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon {
namespace {

constexpr int32_t FIELD = 2;

// Types 10 and 11 stand on the field.
class FieldTables final : public testing::NullGameData {
 public:
  FieldTables() {
    data::BuildingDataStorage storage;
    storage.buildings.emplace();
    for (int32_t type : {10, 11}) {
      data::BuildingData row;
      row.Type = type;
      row.SlotType = FIELD;
      storage.buildings->push_back(row);
    }
    table = std::make_shared<BuildingGameData>(std::move(storage));
  }
  std::shared_ptr<const BuildingGameData> Building() const override { return table; }
  std::shared_ptr<const BuildingGameData> table;
};

class ConstructionStagePartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* original = engine::GameObject::CreateUI("StageWindow");
    original->AddComponent<engine::GraphicRaycaster>();
    auto* rect = dynamic_cast<engine::RectTransform*>(original->transform());
    rect->SetSizeDelta({static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
    ConstructionStageUI::BuildCarousel(original);
    window = engine::Instantiate(original);
    engine::Destroy(original);
    window->transform()->SetPosition({engine::Screen::width() * 0.5F, engine::Screen::height() * 0.5F, 0.0F});
    carousel = window->transform()->Find(ConstructionStageUI::CAROUSEL)->gameObject()->GetComponent<BuildTurntable>();
    carousel->SetSelectCallback([this](int32_t pFocused, int32_t, int32_t) { focused.push_back(pFocused); });
    carousel->Init(FIELD, carousel->transform()->Find("CenterItemRotate"), tables);
    engineLoop.Step(0.0F);  // start
  }
  engine::Vector2 At(const char* pPath) const {
    return ::vyk::testing::UIProbe::Centre(*window->transform()->Find(pPath)->gameObject());
  }
  float Yaw() const {
    const engine::Quaternion q = carousel->CenterItemRotateRoot()->localRotation();
    return std::atan2(2.0F * (q.w * q.y + q.x * q.z), 1.0F - 2.0F * (q.y * q.y + q.x * q.x)) * 180.0F / std::numbers::pi_v<float>;
  }

  engine::Engine engineLoop;
  std::shared_ptr<FieldTables> tables = std::make_shared<FieldTables>();
  engine::GameObject* window = nullptr;
  BuildTurntable* carousel = nullptr;
  std::vector<int32_t> focused;
  engine::PointerEventDispatcher finger;
};

TEST_F(ConstructionStagePartsTest, TheCopiedCarouselActsOnItsOwnParts) {
  ASSERT_NE(carousel, nullptr);
  EXPECT_TRUE(carousel->ItemRoot->IsChildOf(window->transform()));
  EXPECT_TRUE(carousel->CenterItem->transform()->IsChildOf(window->transform()));
  EXPECT_TRUE(carousel->ControlArea->IsChildOf(window->transform()));
  EXPECT_EQ(carousel->ItemCount(), 6U) << "three rounds of the field's two buildings";
  EXPECT_EQ(focused, std::vector<int32_t>{10}) << "the first item stands in front";
}

TEST_F(ConstructionStagePartsTest, AHeldRotateButtonTurnsTheCentreItem_AndBothHeldLeaveItStill) {
  finger.Press(At("Carousel/RotateRight"));
  EXPECT_TRUE(carousel->IsRotatingRight()) << "the finger reached the rotate button";
  engineLoop.Step(0.5F);
  EXPECT_NEAR(Yaw(), carousel->RotateSpeed * 0.5F, 1e-2F) << "up at RotateSpeed while held";
  finger.Press(At("Carousel/RotateLeft"), 1);
  EXPECT_TRUE(carousel->IsRotatingLeft());
  const float both = Yaw();
  engineLoop.Step(0.5F);
  EXPECT_NEAR(Yaw(), both, 1e-3F) << "both held: still";
  finger.Release(At("Carousel/RotateRight"));
  finger.Release(At("Carousel/RotateLeft"), 1);
  EXPECT_FALSE(carousel->IsRotatingRight());
  EXPECT_FALSE(carousel->IsRotatingLeft());
  const float lifted = Yaw();
  engineLoop.Step(0.5F);
  EXPECT_NEAR(Yaw(), lifted, 1e-3F) << "still once lifted";
}

TEST_F(ConstructionStagePartsTest, ADragToTheLeftTurnsTheNextItemToTheFront) {
  const engine::Vector2 start = At("Carousel/ControlArea");
  finger.Press(start);
  finger.Move({start.x - 60.0F, start.y});
  finger.Move({start.x - 180.0F, start.y});
  for (int i = 0; i < 10; ++i) engineLoop.Step(0.1F);  // 0.9 rad/s for a second
  finger.Release({start.x - 180.0F, start.y});
  for (int i = 0; i < 60; ++i) engineLoop.Step(0.1F);
  const float step = carousel->ItemAngleInc();
  EXPECT_NEAR(carousel->CurrentAngle(), std::numbers::pi_v<float> + step, 1e-4F) << "snapped one stop on";
  EXPECT_EQ(carousel->CurrentItem(), carousel->Item(1));
  ASSERT_FALSE(focused.empty());
  EXPECT_EQ(focused.back(), 11) << "the next building in front";
}

}  // namespace
}  // namespace vyk::quillon
