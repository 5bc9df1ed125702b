// A backpack's item collection filter over the sample world's game data: the collection's
// obtainable types come from the item table's collection rows (a type listed twice counts once),
// and the inventory's entries pass by their type alone. The tables are the import tool's output
// of the sample world (the CTest fixture "sample_world").

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/Backpack.h"
#include "core/DataCenter.h"
#include "data/core/GlobalTypeGameData.h"
#include "logic/preview/SimulationGameData.h"
#include "tests/binding/BindingFixture.h"
#include "tests/support/ListedInventory.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

class BackpackCollectionFilterTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    gameData = std::make_shared<SimulationGameData>((fs::path(VYK_SAMPLE_WORLD_OUT) / "game_data").string());
    engine::Routine load = gameData->Load();
    for (int frame = 0; load.Step() && frame < 400; ++frame) Frame();
    ASSERT_TRUE(gameData->AreMainDataLoaded());
    ASSERT_NE(gameData->Items(), nullptr);
    ASSERT_NE(gameData->GlobalTypeGameData(), nullptr);
    container.BindInstance<IGameData>(std::static_pointer_cast<IGameData>(gameData));
    container.BindInstance<library::IDataCenter>(std::static_pointer_cast<library::IDataCenter>(dataCenter));
    panel = MakeUI("Panel");
    context = panel->AddComponent<SceneModelContext>();
  }

  int32_t TypeId(const std::string& pName) const { return gameData->GlobalTypeGameData()->GetIdFromTypeName(pName); }

  // The types of the entries the backpack lists for the collection under the filter.
  std::multiset<int32_t> Listed(const std::string& pCollection, BackpackFilterType pFilter) {
    auto* backpack = MakeUI("Backpack", panel)->AddComponent<Backpack>();
    backpack->Context = context;
    backpack->CurrentBackpackKey = "Backpack";
    backpack->ListKey = "Items";
    backpack->CollectionReference = pCollection;
    backpack->CollectionReferenceFilterType = pFilter;
    backpack->StartPopulating();
    std::multiset<int32_t> types;
    for (const data::Obtainable& entry : backpack->BackpackInventory()) types.insert(entry.Type);
    engine::DestroyImmediate(backpack->gameObject());
    return types;
  }

  std::shared_ptr<SimulationGameData> gameData;
  std::shared_ptr<library::DataCenter> dataCenter = std::make_shared<library::DataCenter>();
  engine::GameObject* panel = nullptr;
  UIModelContextBase* context = nullptr;
};

TEST_F(BackpackCollectionFilterTest, TheRewardsCollectionIncludesResourcesAndItemsAndExcludesTheRest) {
  const int32_t item = TypeId("InventoryItem");
  const int32_t resource = TypeId("Resource");
  const int32_t junk = TypeId("Junk");
  ASSERT_NE(item, resource);
  ASSERT_NE(resource, junk);
  auto held = std::make_shared<testing::ListedInventory>();
  held->entries = {{item, 1, 2}, {resource, 3, 100}, {junk, 4, 1}, {resource, 5, 7}};
  dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(held));

  EXPECT_EQ(Listed("Rewards", BackpackFilterType::Include), (std::multiset<int32_t>{item, resource, resource}));
  EXPECT_EQ(Listed("Rewards", BackpackFilterType::Exclude), (std::multiset<int32_t>{junk}));
  EXPECT_EQ(Listed("Consumables", BackpackFilterType::Include), (std::multiset<int32_t>{item}));
  EXPECT_EQ(Listed("Junk", BackpackFilterType::Exclude), (std::multiset<int32_t>{item, resource, resource}));
}

}  // namespace
}  // namespace vyk::quillon
