// The linear terrain generator on hand-driven frames: tiles slide against the generator's forward
// direction, are recycled at their spawn point once past their despawn point, and the routine ends
// with the component.
#include <gtest/gtest.h>

#include <memory>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "map/scenery/LinearTerrainGenerator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {
namespace {

constexpr float kEps = 1e-4F;

class LinearTerrainTest : public ::testing::Test {
 protected:
  void TearDown() override {
    mainLoop->Dispose();
    library::MainLoopUtility::SetInstance(nullptr);
  }

  LinearTerrainGenerator* Make(float pSpeed) {
    root = engine::GameObject::Create("terrain");
    root->SetActive(false);
    auto* generator = root->AddComponent<LinearTerrainGenerator>();
    generator->Speed = pSpeed;
    generator->MainLoopUtil = mainLoop;
    root->SetActive(true);
    return generator;
  }
  // A tile under the generator: its container at local z pZ, spawn at z 20, despawn at z -10.
  LinearTerrainGenerator::TilePtr Tile(float pZ) {
    auto tile = std::make_shared<LinearTerrainGenerator::TerrainTile>();
    tile->ID = 4;
    engine::GameObject* spawn = engine::GameObject::Create("spawn");
    spawn->transform()->SetParent(root->transform(), false);
    spawn->transform()->SetLocalPosition({0, 0, 20});
    engine::GameObject* despawn = engine::GameObject::Create("despawn");
    despawn->transform()->SetParent(root->transform(), false);
    despawn->transform()->SetLocalPosition({0, 0, -10});
    engine::GameObject* container = engine::GameObject::Create("tile");
    container->transform()->SetParent(root->transform(), false);
    container->transform()->SetLocalPosition({0, 0, pZ});
    tile->SpawnPoint = spawn->transform();
    tile->DespawnPoint = despawn->transform();
    tile->Container = container;
    return tile;
  }

  engine::Engine loop;
  library::EngineHeartbeat* heartbeat =
      engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
  std::shared_ptr<library::MainLoopUtility> mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
  engine::GameObject* root = nullptr;
};

TEST_F(LinearTerrainTest, TilesSlideBackAndAreRecycledAtTheirSpawnPoint) {
  LinearTerrainGenerator* generator = Make(2.0F);
  generator->MoveTerrain();  // no tile: nothing to do
  const auto tile = Tile(0.0F);
  generator->InstantiatedTerrainTiles.push_back(tile);
  loop.time().SetDeltaTime(0.5);
  generator->MoveTerrain();
  EXPECT_NEAR(tile->Container->transform()->localPosition().z, -1.0F, kEps) << "2 units a second for 0.5 s";

  // Exactly at the despawn point it stays; below it, it comes back at its spawn point.
  tile->Container->transform()->SetLocalPosition({0, 0, -9.0F});
  generator->MoveTerrain();
  EXPECT_NEAR(tile->Container->transform()->localPosition().z, -10.0F, kEps);
  EXPECT_TRUE(tile->Container->activeSelf());
  generator->MoveTerrain();
  ASSERT_EQ(generator->InstantiatedTerrainTiles.size(), 1U);
  EXPECT_EQ(generator->InstantiatedTerrainTiles[0], tile) << "the pooled tile itself comes back";
  EXPECT_TRUE(tile->Container->activeSelf());
  EXPECT_NEAR(tile->Container->transform()->localPosition().z, 20.0F, kEps);
  EXPECT_TRUE(generator->PooledObjectsByTerrainTileID[4].empty());

  // Put away without a replacement; a spawn with an empty pool makes a new tile at the spawn point.
  generator->Despawn(tile, false);
  EXPECT_FALSE(tile->Container->activeSelf());
  EXPECT_TRUE(generator->InstantiatedTerrainTiles.empty());
  generator->PooledObjectsByTerrainTileID[4].pop();
  generator->Spawn(tile);
  ASSERT_EQ(generator->InstantiatedTerrainTiles.size(), 1U);
  const auto made = generator->InstantiatedTerrainTiles[0];
  EXPECT_NE(made, tile);
  EXPECT_EQ(made->ID, 4);
  EXPECT_EQ(made->PoolAmount, 3);
  EXPECT_NE(made->Container.Get(), tile->Container.Get());
  EXPECT_EQ(made->Container->transform()->parent(), root->transform());
  EXPECT_NEAR(made->Container->transform()->localPosition().z, 20.0F, kEps);
}

TEST_F(LinearTerrainTest, TheRoutineMovesTilesEachFrameAndEndsWithTheComponent) {
  LinearTerrainGenerator* generator = Make(3.0F);
  EXPECT_TRUE(generator->IsMoving());
  const auto tile = Tile(5.0F);
  generator->InstantiatedTerrainTiles.push_back(tile);
  loop.Step(0.1F);
  loop.Step(0.1F);
  const float moved = tile->Container->transform()->localPosition().z;
  EXPECT_LT(moved, 5.0F);
  engine::Destroy(generator);
  loop.Step(0.1F);
  loop.Step(0.1F);
  EXPECT_NEAR(tile->Container->transform()->localPosition().z, moved, 0.31F) << "at most the frame of the destruction";
  const float stopped = tile->Container->transform()->localPosition().z;
  loop.Step(0.1F);
  EXPECT_EQ(tile->Container->transform()->localPosition().z, stopped);
}

// A scene template carrying the generator: each copy's tile entries are its own and point at
// the copy's spawn point, despawn point and container, so recycling in one copy never moves the
// template's objects or another copy's.
TEST_F(LinearTerrainTest, ACopyOfATemplateRecyclesItsOwnTiles) {
  LinearTerrainGenerator* generator = Make(2.0F);
  root->SetActive(false);
  const auto entry = Tile(0.0F);
  generator->TerrainTileEntries.push_back(entry);
  engine::GameObject* copy = engine::Instantiate(root);
  copy->SetActive(true);
  auto* copied = copy->GetComponent<LinearTerrainGenerator>();
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(copied->TerrainTileEntries.size(), 1U);
  const auto tile = copied->TerrainTileEntries[0];
  ASSERT_NE(tile, entry) << "an entry of its own";
  EXPECT_EQ(tile->ID, 4);
  ASSERT_NE(tile->Container.Get(), nullptr);
  EXPECT_EQ(tile->Container->transform()->parent(), copy->transform());
  EXPECT_EQ(tile->SpawnPoint->gameObject()->transform()->parent(), copy->transform());
  EXPECT_EQ(tile->DespawnPoint->gameObject()->transform()->parent(), copy->transform());
  EXPECT_EQ(entry->Container->transform()->parent(), root->transform()) << "the template's entry is untouched";

  copied->InstantiatedTerrainTiles.push_back(tile);
  tile->Container->transform()->SetLocalPosition({0, 0, -9.5F});
  loop.time().SetDeltaTime(0.5);
  copied->MoveTerrain();
  EXPECT_NEAR(tile->Container->transform()->localPosition().z, 20.0F, kEps) << "back at the copy's spawn point";
  EXPECT_NEAR(entry->Container->transform()->localPosition().z, 0.0F, kEps) << "the template's tile did not move";
  engine::DestroyImmediate(copy);
}

}  // namespace
}  // namespace vyk::quillon::map
