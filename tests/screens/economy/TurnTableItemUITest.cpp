/*
 * Checks how a turntable item turns merchandise into a shown model, first alone with recording
 * mesh views, then inside a turntable copied from a built window. The merchandise's type and
 * subtype select a display package, its Template entry names a model under "Models/", and the
 * loaded template goes to the unit's mesh view, with the floor model following. Registered
 * templates and the installed container are global state, so each test undoes what it set before
 * it ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "data/core/DisplayPackageGameData.h"
#include "platform/di/Container.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Transform.h"
#include "screens/base/ConstructionStageUI.h"
#include "screens/base/UnitTurntable.h"
#include "ui/game/widgets/MeshUI.h"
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
    // This package exists but has a Name and no Template, so subtype 3 covers a missing entry, not
    // a missing package.
    none.contents.try_emplace("Name", std::string("Scout"));
    units.try_emplace(1, tank);
    units.try_emplace(2, missing);
    units.try_emplace(3, none);
    // The outer key 3 is the obtainable type that Making gives its merchandise; the inner keys are
    // the subtypes.
    storage.obtainablePackages.try_emplace(3, units);
    table = std::make_shared<const DisplayPackageGameData>(std::move(storage));
  }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return table; }
  std::shared_ptr<const DisplayPackageGameData> table;
};

// Keeps the template pointers in call order without owning them, so a test sees both which model
// was set and how often.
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
  // Declared first, so it outlives the other locals, and the game objects are created while it
  // exists.
  engine::Engine engineLoop;
  auto* tank = engine::GameObject::Create("TankModel");
  auto* floor = engine::GameObject::Create("Floor");
  // The path is "Models/" plus the Template entry: "tank" leads here, while "missing" leads to a
  // path with nothing registered.
  engine::Resources::RegisterTemplate("Models/tank", tank);
  EXPECT_EQ(engine::Resources::LoadTemplate("Models/tank"), tank) << "a synchronous load of a stored template";
  EXPECT_EQ(engine::Resources::LoadTemplate("Models/missing"), nullptr);

  RecordingMesh unit;
  RecordingMesh ground;
  auto* item = engine::GameObject::Create("Item")->AddComponent<TurnTableItemUI>();
  item->UnitMeshUI = &unit;
  item->FloorMeshUI = &ground;
  item->FloorModel = floor;
  // Assigned by hand because this test installs no container; the next one supplies the game data
  // through one.
  item->gameData = std::make_shared<ModelGameData>();

  item->SetData(Making(3), 0);
  EXPECT_TRUE(unit.shown.empty()) << "no Template entry: a new item shows nothing";
  item->SetData(Making(1), 1);
  ASSERT_EQ(unit.shown, (std::vector<engine::GameObject*>{tank}));
  EXPECT_EQ(ground.shown, (std::vector<engine::GameObject*>{floor}));
  item->SetData(Making(2), 2);
  // Neither call reaches a mesh view, so both recorders still hold the single entry from
  // Making(1).
  item->SetData(Making(3), 3);
  EXPECT_EQ(unit.shown.size(), 1U) << "a missing template or entry keeps the models shown";
  EXPECT_EQ(ground.shown.size(), 1U) << "the floor follows the unit model";
  // The index and merchandise move on to the latest SetData even though the models on show are
  // still those of the tank.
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

// The turntable as the construction stage window builds it, copied as a window is from its
// template: every item made from the item template shows its model in its own mesh views, not in
// the template's, and knows its neighbours on the ring; the centre item shows the focused one.
TEST(TurnTableItemUITest, ItemsCopiedFromTheSceneShowTheirModelsInTheirOwnMeshViews) {
  engine::Engine engineLoop;
  di::Container container;
  container.BindInstance<IGameData>(std::make_shared<ModelGameData>());
  // Installed before the window is built, so its items can get their game data. It is a raw
  // pointer to a local and has to be cleared before the container goes out of scope.
  library::GameContainer::SetDiContainer(&container);
  auto* tank = engine::GameObject::Create("TankModel");
  auto triangle = std::make_shared<engine::Mesh>();
  // One triangle with three vertices makes the vertex count a sign of the model: 3 means the tank
  // is shown, 0 means nothing is.
  triangle->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  triangle->triangles = {0, 1, 2};
  tank->AddComponent<engine::MeshFilter>()->SetSharedMesh(triangle);
  engine::Resources::RegisterTemplate("Models/tank", tank);

  engine::GameObject* original = engine::GameObject::CreateUI("Window");
  ConstructionStageUI::BuildUnits(original);
  // The copy's items must refer to mesh views inside the copy, which is what the checks below
  // establish.
  engine::GameObject* window = engine::Instantiate(original);
  auto* table = window->transform()->Find(ConstructionStageUI::UNITS)->gameObject()->GetComponent<UnitTurntable>();
  ASSERT_NE(table, nullptr);
  auto shop = std::make_shared<data::ManufacturingData>();
  // The map is optional and has to be created before entries can be added through it.
  shop->merchandiseByIndex.emplace();
  shop->merchandiseByIndex->try_emplace(0, Making(1));  // names "tank"
  shop->merchandiseByIndex->try_emplace(1, Making(3));  // names no template
  shop->merchandiseByIndex->try_emplace(2, Making(1));
  table->Init({0, 1, 2}, shop);

  // The item holds its view as an interface, so the cast gives null if the view is missing or of
  // another type.
  const auto unitMesh = [](const TurnTableItemUI* pItem) { return dynamic_cast<MeshUI*>(pItem->UnitMeshUI); };
  // A view belongs to an item when its parent is that item's transform. A reference left pointing
  // at the template's view would have a different parent and fail here.
  const auto ownViews = [&](const TurnTableItemUI* pItem) {
    auto* floorMesh = dynamic_cast<MeshUI*>(pItem->FloorMeshUI);
    return unitMesh(pItem) != nullptr && floorMesh != nullptr && unitMesh(pItem)->transform()->parent() == pItem->transform() &&
           floorMesh->transform()->parent() == pItem->transform();
  };
  ASSERT_EQ(table->ItemCount(), 3U);
  // Items 0 and 2 carry the tank with its 3 vertices; item 1 names no template and stays at 0.
  const struct {
    size_t item;
    size_t vertices;
  } cases[] = {{0, 3}, {1, 0}, {2, 3}};
  for (const auto& each : cases) {
    const TurnTableItemUI* item = table->Item(each.item);
    ASSERT_TRUE(ownViews(item)) << "item " << each.item;
    EXPECT_EQ(unitMesh(item)->meshVerts.size(), each.vertices) << "item " << each.item;
    // The ring wraps: item 0 has (0 + 2) % 3 = 2 before it and 1 after it. Adding 2 instead of
    // subtracting 1 keeps the unsigned index from going below zero.
    EXPECT_EQ(item->Prev(), table->Item((each.item + 2) % 3)) << "item " << each.item;
    EXPECT_EQ(item->Next(), table->Item((each.item + 1) % 3)) << "item " << each.item;
  }
  ASSERT_TRUE(ownViews(table->CenterItem.Get()));
  // Index 0 has the focus right after Init, so the centre repeats the tank of the first item.
  EXPECT_EQ(unitMesh(table->CenterItem.Get())->meshVerts.size(), 3U) << "the focused first item";
  EXPECT_TRUE(unitMesh(table->ItemTemplate.Get())->meshVerts.empty()) << "the template's own view shows nothing";

  engine::Destroy(window);
  engine::Destroy(original);
  engine::Resources::ClearTemplates();
  library::GameContainer::SetDiContainer(nullptr);
}

}  // namespace
}  // namespace vyk::quillon
