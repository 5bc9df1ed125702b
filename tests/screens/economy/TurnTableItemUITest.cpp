#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/core/DisplayPackageGameData.h"
#include "screens/economy/production/TurnTableItemUI.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon {
namespace {

// Obtainable (3, 1) names the template "tank"; (3, 2) names "missing"; (3, 3) has no entry.
class ModelGameData final : public testing::NullGameData {
 public:
  ModelGameData() {
    data::DisplayPackageDataStorage storage;
    data::DisplayPackageDataStorage::Packages units;
    data::DisplayPackageData tank;
    tank.contents.try_emplace("Template", std::string("tank"));
    data::DisplayPackageData missing;
    missing.contents.try_emplace("Template", std::string("missing"));
    data::DisplayPackageData none;
    none.contents.try_emplace("Name", std::string("Scout"));
    units.try_emplace(1, tank);
    units.try_emplace(2, missing);
    units.try_emplace(3, none);
    storage.obtainablePackages.try_emplace(3, units);
    table = std::make_shared<const DisplayPackageGameData>(std::move(storage));
  }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return table; }
  std::shared_ptr<const DisplayPackageGameData> table;
};

struct RecordingMesh final : IMeshModelView {
  void SetModel(engine::GameObject* pTemplate) override { shown.push_back(pTemplate); }
  std::vector<engine::GameObject*> shown;
};

data::ManufacturingMerchandise Making(int32_t pSubType) {
  data::ManufacturingMerchandise merchandise;
  merchandise.Obtainable = data::Obtainable{3, pSubType, 1};
  return merchandise;
}

TEST(TurnTableItemUITest, AMerchandiseShowsItsModelOnTheFloorOnlyWhenTheTemplateExists) {
  engine::Engine engineLoop;
  auto* tank = engine::GameObject::Create("TankModel");
  auto* floor = engine::GameObject::Create("Floor");
  engine::Resources::RegisterTemplate("Models/tank", tank);
  EXPECT_EQ(engine::Resources::LoadTemplate("Models/tank"), tank) << "a synchronous load of a stored template";
  EXPECT_EQ(engine::Resources::LoadTemplate("Models/missing"), nullptr);

  RecordingMesh unit;
  RecordingMesh ground;
  auto* item = engine::GameObject::Create("Item")->AddComponent<TurnTableItemUI>();
  item->UnitMeshUI = &unit;
  item->FloorMeshUI = &ground;
  item->FloorModel = floor;
  item->gameData = std::make_shared<ModelGameData>();

  item->SetData(Making(3), 0);
  EXPECT_TRUE(unit.shown.empty()) << "no Template entry: a new item shows nothing";
  item->SetData(Making(1), 1);
  ASSERT_EQ(unit.shown, (std::vector<engine::GameObject*>{tank}));
  EXPECT_EQ(ground.shown, (std::vector<engine::GameObject*>{floor}));
  item->SetData(Making(2), 2);
  item->SetData(Making(3), 3);
  EXPECT_EQ(unit.shown.size(), 1U) << "a missing template or entry keeps the models shown";
  EXPECT_EQ(ground.shown.size(), 1U) << "the floor follows the unit model";
  EXPECT_EQ(item->ManufacturingMerchandiseIndex(), 3);
  ASSERT_TRUE(item->ManufacturingMerchandise());
  EXPECT_EQ(item->ManufacturingMerchandise()->Obtainable->SubType, 3);

  auto* left = engine::GameObject::Create("Left")->AddComponent<TurnTableItemUI>();
  auto* right = engine::GameObject::Create("Right")->AddComponent<TurnTableItemUI>();
  item->SetPointers(left, right);
  EXPECT_EQ(item->Prev(), left);
  EXPECT_EQ(item->Next(), right);
  engine::Resources::ClearTemplates();
}

}  // namespace
}  // namespace vyk::quillon
