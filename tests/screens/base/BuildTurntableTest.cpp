// The construction carousel on hand-driven time: three copies of the slot type's buildings, the
// near-half alpha, the focus with its neighbours, drag snapping and the centre item's turning.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "data/core/BuildingGameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "screens/base/BuildTurntable.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon {
namespace {

// Drives a turntable built by hand from a root, an item template and a centre item, and checks
// angles, alpha values and reported selections. Init fills the ring from the building table, drag
// events set a turning speed or a goal, and Step moves the ring by the time it is given. The angle
// starts at pi with item 0 in front. Each selection arrives as focused, left and right type, and
// the centre item passes the matching model to a recording mesh.
constexpr float PI = std::numbers::pi_v<float>;
constexpr int32_t FIELD = 2;

// A solar plant (14) and a house (17) stand on the field; a farm (40) elsewhere.
class FieldTables final : public testing::NullGameData {
 public:
  FieldTables() {
    data::BuildingDataStorage storage;
    storage.buildings.emplace();
    // The type on the other slot type must stay out of the ring. If it were let in, three copies
    // would give 9 items and not 6.
    for (const auto& [type, slot] : {std::pair{14, FIELD}, std::pair{17, FIELD}, std::pair{40, FIELD + 1}}) {
      data::BuildingData row;
      row.Type = type;
      row.SlotType = slot;
      storage.buildings->push_back(row);
    }
    table = std::make_shared<BuildingGameData>(std::move(storage));
  }
  std::shared_ptr<const BuildingGameData> Building() const override { return table; }
  std::shared_ptr<const BuildingGameData> table;
};

// Keeps each model it is shown in order, so a test can tell the latest one with back(). The
// pointers are not owned.
struct RecordingMesh final : IMeshModelView {
  void SetModel(engine::GameObject* pTemplate) override { shown.push_back(pTemplate); }
  std::vector<engine::GameObject*> shown;
};

// Only x is set, because the drags in these tests are horizontal.
engine::PointerEventData At(float pX) {
  engine::PointerEventData event;
  event.position = engine::Vector2{pX, 0.0F};
  return event;
}

class BuildTurntableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* root = engine::GameObject::CreateUI("Carousel");
    auto* itemRoot = engine::GameObject::CreateUI("Items");
    itemRoot->transform()->SetParent(root->transform(), false);
    auto* itemTemplate = engine::GameObject::CreateUI("ItemTemplate");
    itemTemplate->AddComponent<engine::CanvasGroup>();
    auto* templateItem = itemTemplate->AddComponent<BuildingItem>();
    templateItem->ItemCanvasGroup = itemTemplate->GetComponent<engine::CanvasGroup>();
    // The template is switched off so that it does not show beside the items made from it.
    itemTemplate->SetActive(false);
    auto* centre = engine::GameObject::CreateUI("Centre");
    centreItem = centre->AddComponent<BuildingItem>();
    centreItem->BuildingMeshUI = &centreMesh;
    centreItem->SolarModel = engine::GameObject::Create("Solar");
    centreItem->HouseModel = engine::GameObject::Create("House");
    centreItem->FarmModel = engine::GameObject::Create("Farm");
    rotate = engine::GameObject::Create("Rotate")->transform();
    table = root->AddComponent<BuildTurntable>();
    table->ItemTemplate = templateItem;
    table->ItemRoot = itemRoot->transform();
    table->CenterItem = centreItem;
    table->SeekSpeed = 1.0F;
    // Set before Init so that the choice of the starting item is recorded too. The first test
    // expects exactly that one selection.
    table->SetSelectCallback([this](int32_t pFocused, int32_t pLeft, int32_t pRight) { selections.push_back({pFocused, pLeft, pRight}); });
    table->Init(FIELD, rotate, tables);
    // Runs one frame with no time passing, so the ring has not turned when a test begins.
    engineLoop.Step(0.0F);
  }

  engine::Engine engineLoop;
  std::shared_ptr<FieldTables> tables = std::make_shared<FieldTables>();
  RecordingMesh centreMesh;
  BuildingItem* centreItem = nullptr;
  engine::Transform* rotate = nullptr;
  BuildTurntable* table = nullptr;
  std::vector<std::vector<int32_t>> selections;
};

TEST_F(BuildTurntableTest, ThreeCopiesOfTheSlotTypesBuildings_OnlyTheNearHalfShowing) {
  ASSERT_EQ(table->ItemCount(), 6U);
  // Six items share the full circle: 2 pi / 6 is pi / 3.
  EXPECT_FLOAT_EQ(table->ItemAngleInc(), PI / 3.0F);
  EXPECT_EQ(table->Item(0)->GetID(), 14);
  EXPECT_EQ(table->Item(1)->GetID(), 17);
  EXPECT_EQ(table->Item(2)->GetID(), 14);
  EXPECT_EQ(table->CurrentItem(), table->Item(0));
  EXPECT_FLOAT_EQ(table->Item(0)->Alpha(), 0.0F) << "the focused item is shown by the centre item";
  EXPECT_FLOAT_EQ(table->Item(1)->Alpha(), 1.0F) << "cos(pi - pi/3) is -0.5: fully shown";
  EXPECT_FLOAT_EQ(table->Item(3)->Alpha(), 0.0F) << "at the back";
  ASSERT_EQ(selections.size(), 1U);
  // Item 0 has items 5 and 1 beside it, and odd items are type 17, so both neighbours report 17.
  EXPECT_EQ(selections[0], (std::vector<int32_t>{14, 17, 17})) << "left wraps to the last item";
  ASSERT_FALSE(centreMesh.shown.empty());
  EXPECT_EQ(centreMesh.shown.back(), centreItem->SolarModel.Get()) << "type 14 shows the solar model";
}

TEST_F(BuildTurntableTest, ADragEndRestsOnAnItemStop_AndFocusesTheItemInFront) {
  table->OnDrag(At(400.0F));
  // The pointer is 220 units from where the drag began, which gives 1.1 rad/s, or 0.005 for each
  // unit. One second later the ring stands at pi + 1.1.
  table->OnDrag(At(180.0F));  // 1.1 rad/s
  table->Step(1.0F);
  EXPECT_FLOAT_EQ(table->CurrentAngle(), PI + 1.1F);
  table->OnDragEnd(At(180.0F));
  // Stops lie pi / 3, about 1.047, apart. An offset of 1.1 is 1.05 stops, so the nearest is the
  // first one.
  EXPECT_FLOAT_EQ(table->GoalAngle(), PI + PI / 3.0F);
  // The ring is about 0.053 rad past the stop and has to turn back. The steps go on after it
  // arrives, so the next check also shows that it neither overshoots nor drifts.
  for (int i = 0; i < 10; ++i) table->Step(0.1F);
  EXPECT_FLOAT_EQ(table->CurrentAngle(), PI + PI / 3.0F);
  EXPECT_EQ(table->CurrentItem(), table->Item(1));
  ASSERT_FALSE(selections.empty());
  // Item 1 is type 17 and sits between items 0 and 2, which are both type 14.
  EXPECT_EQ(selections.back(), (std::vector<int32_t>{17, 14, 14}));
  EXPECT_EQ(centreMesh.shown.back(), centreItem->HouseModel.Get());

  const float before = table->CurrentAngle();
  table->OnDrag(At(50.0F));
  // The second event equals the first, so the distance from the start point is 0 and so is the
  // speed. A full second then leaves the angle unchanged.
  table->OnDrag(At(50.0F));
  table->Step(1.0F);
  EXPECT_FLOAT_EQ(table->CurrentAngle(), before) << "a drag back at its start point stops turning";
}

TEST_F(BuildTurntableTest, TheCentreItemTurnsOnlyWhileOneRotateButtonIsHeld) {
  table->RotateSpeed = 90.0F;
  const engine::Quaternion start = rotate->localRotation();
  table->OnRotateLeft(true);
  table->OnRotateRight(true);
  table->Step(1.0F);
  EXPECT_EQ(rotate->localRotation(), start) << "both held: still";
  // Releasing left leaves only right held, so the turning starts without a new press.
  table->OnRotateLeft(false);
  table->Step(1.0F);
  EXPECT_FALSE(rotate->localRotation() == start);
  // 90 degrees per second for one second is a quarter turn, which takes the forward axis from z to
  // x. Checking x as positive also fixes the direction of the right button.
  const engine::Vector3 forward = rotate->localRotation() * engine::Vector3{0.0F, 0.0F, 1.0F};
  EXPECT_NEAR(forward.x, 1.0F, 1e-4F) << "a quarter turn up about y";
}

}  // namespace
}  // namespace vyk::quillon
