// The construction stage window's carousel as its scene builder makes it, copied as a window is
// from its template: the copy acts on its own parts. (Its finger controls are driven on the window
// the running client opens: BaseScreensInstallerTest.)
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/core/BuildingGameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "screens/base/BuildTurntable.h"
#include "screens/base/ConstructionStageUI.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon {
namespace {

// Builds a carousel on a window object, copies that window and destroys the source, so that
// whatever the copy still took from the source would show. FieldTables supplies two building rows
// of one slot type, and the fixture initialises the copied carousel with them. The test then
// checks that the carousel's parts sit under the copied window and that its selection callback ran
// as expected.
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
    // The storage is moved into the table, so the rows have to be complete before this.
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
    // The copy is made after BuildCarousel, so it includes the carousel, and before the source is
    // destroyed.
    window = engine::Instantiate(original);
    engine::Destroy(original);
    window->transform()->SetPosition({engine::Screen::width() * 0.5F, engine::Screen::height() * 0.5F, 0.0F});
    carousel = window->transform()->Find(ConstructionStageUI::CAROUSEL)->gameObject()->GetComponent<BuildTurntable>();
    // Set before Init and the first step, so a selection reported during either is recorded. Only
    // the first argument is kept.
    carousel->SetSelectCallback([this](int32_t pFocused, int32_t, int32_t) { focused.push_back(pFocused); });
    carousel->Init(FIELD, carousel->transform()->Find("CenterItemRotate"), tables);
    engineLoop.Step(0.0F);  // start
  }

  // Declared first, so it is built before the other members and destroyed after them.
  engine::Engine engineLoop;
  std::shared_ptr<FieldTables> tables = std::make_shared<FieldTables>();
  engine::GameObject* window = nullptr;
  BuildTurntable* carousel = nullptr;
  std::vector<int32_t> focused;
};

TEST_F(ConstructionStagePartsTest, TheCopiedCarouselActsOnItsOwnParts) {
  ASSERT_NE(carousel, nullptr);
  EXPECT_TRUE(carousel->ItemRoot->IsChildOf(window->transform()));
  EXPECT_TRUE(carousel->CenterItem->transform()->IsChildOf(window->transform()));
  EXPECT_TRUE(carousel->ControlArea->IsChildOf(window->transform()));
  EXPECT_EQ(carousel->ItemCount(), 6U) << "three rounds of the field's two buildings";
  // Comparing the whole vector also proves that the callback ran exactly once; a repeated report
  // of 10 would fail.
  EXPECT_EQ(focused, std::vector<int32_t>{10}) << "the first item stands in front";
}

}  // namespace
}  // namespace vyk::quillon
