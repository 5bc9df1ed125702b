/*
 * Drives the static terrain controller with a hand-made table and a fake asset manager, and checks
 * how a moving view area turns table pieces into section entities, asset loads and returned
 * objects. Build installs the table, creates the controller and attaches counting listeners, so it
 * must run before a test uses the controller. A load stays pending until the test calls Answer,
 * which lets a piece leave the area before or after its object arrives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/core/StaticTerrainGameData.h"
#include "log/Debug.h"
#include "map/model/MapStaticTerrain.h"
#include "map/scenery/MapStaticTerrainSceneHandler.h"
#include "map/scenery/StaticTerrainDataController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/app/NullGameData.h"
#include "tests/map/MapTestSupport.h"

namespace vyk::quillon::map {
namespace {

using library::Point2D;
using library::Rectangle;
using StaticTerrainType = data::StaticTerrainData::StaticTerrainType;

class TerrainGameData final : public testing::NullGameData {
 public:
  // The table is null until Build assigns it.
  std::shared_ptr<const StaticTerrainGameData> StaticTerrain() const override { return table; }
  std::shared_ptr<const StaticTerrainGameData> table;
};

// Needs at least one cell, because the first is the anchor that sets the position. For (10, 20)
// the piece stands at the cell's centre, (10.5, 0, 20.5).
data::StaticTerrainData Piece(std::vector<Point2D> pCells, StaticTerrainType pType = StaticTerrainType::Decorative) {
  data::StaticTerrainData piece;
  piece.Position = {static_cast<float>(pCells[0].x) + 0.5F, 0.0F, static_cast<float>(pCells[0].y) + 0.5F};
  piece.Rotation = {0.0F, 90.0F, 0.0F};
  piece.Scale = {2.0F, 2.0F, 2.0F};
  // The tile list is optional and starts out absent, so it must be created before the loop appends
  // to it.
  piece.OverlappedTiles.emplace();
  for (Point2D cell : pCells) piece.OverlappedTiles->push_back({cell.x, cell.y});
  piece.TerrainType = pType;
  return piece;
}

class StaticTerrainTest : public ::testing::Test {
 protected:
  void Build(std::vector<data::StaticTerrainData> pPieces) {
    data::StaticTerrainDataStorage storage;
    storage.TerrainData = std::move(pPieces);
    storage.MapSize = {768, 768};
    gameData->table = std::make_shared<const StaticTerrainGameData>(std::move(storage));
    controller = std::make_unique<StaticTerrainDataController>(assets, gameData, nullptr, section);
    // The listeners count entities, not notifications: one call with a list of two adds 2.
    section.EntitiesAdded += decltype(section.EntitiesAdded)::SimpleDelegate(
        [this](const MapSectionDataController::EntityList& pList, MapViewUpdateType) { added += pList.size(); });
    section.EntitiesRemoved += decltype(section.EntitiesAdded)::SimpleDelegate(
        [this](const MapSectionDataController::EntityList& pList, MapViewUpdateType pType) {
          removed += pList.size();
          removalTypes.push_back(pType);
        });
  }
  void SetUp() override {
    // SetSink hands back the previous sink, which is kept for TearDown. While this one is
    // installed, messages below Error are dropped.
    oldSink = Debug::SetSink([this](LogLevel pLevel, std::string_view, std::string_view pText) {
      if (pLevel == LogLevel::Error) errors.emplace_back(pText);
    });
  }
  void TearDown() override {
    // The controller goes first, while the section and assets it was given still exist and errors
    // are still captured. The sink captures this fixture, so it must be replaced before the
    // fixture dies.
    controller.reset();
    Debug::SetSink(oldSink);
  }

  engine::Engine loop;
  MapSectionDataController section;
  std::shared_ptr<maptest::FakeAssetManager> assets = std::make_shared<maptest::FakeAssetManager>();
  std::shared_ptr<TerrainGameData> gameData = std::make_shared<TerrainGameData>();
  std::unique_ptr<StaticTerrainDataController> controller;
  size_t added = 0;
  size_t removed = 0;
  std::vector<MapViewUpdateType> removalTypes;
  std::vector<std::string> errors;
  Debug::Sink oldSink;
};

TEST_F(StaticTerrainTest, PiecesInTheAreaBecomeEntitiesAndLoadOnce) {
  Build({Piece({{10, 20}, {11, 20}}), Piece({{30, 30}})});
  controller->UpdateStaticTerrainData(Rectangle({0, 0}, {40, 40}));
  EXPECT_EQ(2U, added);
  // The fake answers nothing by itself, so both loads are still open here.
  ASSERT_EQ(2U, assets->pending.size());
  // The anchor cell's x + 65536 y, type static terrain.
  EXPECT_NE(nullptr, section.GetMapEntity({10 + 65536 * 20, MapEntityType::StaticTerrain}));
  controller->UpdateStaticTerrainData(Rectangle({0, 0}, {40, 40}));
  EXPECT_EQ(2U, added) << "the same area adds nothing";
  EXPECT_EQ(0U, removed);
  EXPECT_EQ(2U, assets->pending.size()) << "and loads nothing";

  // Cell look-ups: both cells of a piece, none elsewhere.
  auto piece = controller->GetEntityAtLocation({11, 20});
  ASSERT_NE(nullptr, piece);
  EXPECT_EQ(piece, controller->GetEntityAtLocation({10, 20}));
  EXPECT_EQ(nullptr, controller->GetEntityAtLocation({12, 20}));
}

TEST_F(StaticTerrainTest, ALoadedPieceTakesItsPoseAndGoesBackWhenItLeaves) {
  Build({Piece({{10, 20}})});
  controller->UpdateStaticTerrainData(Rectangle({0, 0}, {40, 40}));
  engine::GameObject* object = engine::GameObject::Create("rock");
  engine::GameObject* graphics = engine::GameObject::Create("graphics");
  graphics->transform()->SetParent(object->transform(), false);
  // The pose is split: the root takes the position, while the rotation and scale go to this
  // graphics child.
  object->AddComponent<MapStaticTerrainSceneHandler>()->graphicsParent = graphics;
  assets->Answer(object);
  const auto p = object->transform()->localPosition();
  EXPECT_EQ(engine::Vector3(10.5F, 0.0F, 20.5F), p);
  EXPECT_EQ(engine::Quaternion::Euler(0.0F, 90.0F, 0.0F), graphics->transform()->rotation());
  EXPECT_EQ(engine::Vector3(2.0F, 2.0F, 2.0F), graphics->transform()->localScale());

  // The new area starts at (100, 100), so the piece at (10, 20) falls outside it.
  controller->UpdateStaticTerrainData(Rectangle({100, 100}, {40, 40}));
  EXPECT_EQ(1U, removed);
  EXPECT_EQ(MapViewUpdateType::FullView, removalTypes.back());
  EXPECT_EQ((std::vector<engine::GameObject*>{object}), assets->returned);
  controller->UpdateStaticTerrainData(Rectangle({0, 0}, {40, 40}));
  // Answer had emptied the pending list, so the single entry is a fresh load.
  EXPECT_EQ(1U, assets->pending.size()) << "back in the area: loaded again";
}

TEST_F(StaticTerrainTest, APieceLeavingBeforeItsObjectArrivesHandsItBackAndClearEmptiesTheSection) {
  Build({Piece({{10, 20}}), Piece({{12, 22}})});
  controller->UpdateStaticTerrainData(Rectangle({0, 0}, {40, 40}));
  controller->UpdateStaticTerrainData(Rectangle({100, 100}, {40, 40}));
  engine::GameObject* late = engine::GameObject::Create("late");
  // The entity for this load has already left, so the object goes straight back to the asset
  // manager instead of into the scene.
  assets->Answer(late);
  EXPECT_EQ((std::vector<engine::GameObject*>{late}), assets->returned);

  controller->UpdateStaticTerrainData(Rectangle({0, 0}, {40, 40}));
  while (!assets->pending.empty()) assets->Answer(engine::GameObject::Create("piece"));
  // Emptied so that the count below covers only what Clear gives back.
  assets->returned.clear();
  controller->Clear();
  // Clear reports its own update type, which lets a listener tell it from a piece leaving the
  // view, reported as FullView.
  EXPECT_EQ(MapViewUpdateType::ClearEntities, removalTypes.back());
  EXPECT_EQ(2U, assets->returned.size());
  EXPECT_EQ(nullptr, controller->GetEntityAtLocation({10, 20}));
}

TEST_F(StaticTerrainTest, ARelicSlotTheTableLacksIsLoggedAndSkipped) {
  // The table gets no relic slot data, only a piece typed as a slot. It is listed ahead of an
  // ordinary piece, which must still be added after the error.
  Build({Piece({{50, 50}}, StaticTerrainType::RelicCitySlot), Piece({{10, 10}})});
  controller->UpdateStaticTerrainData(Rectangle({0, 0}, {100, 100}));
  EXPECT_EQ(1U, added);
  ASSERT_EQ(1U, errors.size());
  EXPECT_NE(std::string::npos, errors[0].find("(50, 50)"));
  EXPECT_EQ(1U, assets->pending.size()) << "the slot starts no static terrain load";
}

}  // namespace
}  // namespace vyk::quillon::map
