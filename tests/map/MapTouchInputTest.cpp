// Touches on the world map as the client takes them: fingers on the screen cast through the map
// scene's camera onto the ground and onto the entity objects that the map service placed from the
// local server's map view, and what they select.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "assets/loaders/MapAssetManager.h"
#include "base/SceneObjectInputHandler.h"
#include "core/NotificationCenter.h"
#include "data/core/MapTileGameData.h"
#include "map/model/EntityDataWrappers.h"
#include "map/model/MapManager.h"
#include "map/model/MapNotifications.h"
#include "map/model/MapSelectionSharedData.h"
#include "map/scene/MapEntityInputHandler.h"
#include "map/scene/MapGroundInputHandler.h"
#include "map/scene/MapLogicalScene.h"
#include "map/scene/MapSelectionGraphicHandler.h"
#include "map/tools/MapDebugMenu.h"
#include "platform/di/Container.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GUI.h"
#include "platform/engine/Input.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "tests/app/NullGameData.h"
#include "tests/map/MapSceneTouchFixture.h"
#include "tests/map/MapTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/support/BundleFixtures.h"
#include "tests/support/NamedContexts.h"
#include "tools/localserver/MapWorldScript.h"

namespace vyk::quillon::map {
namespace {

namespace fs = std::filesystem;
namespace rec = network::servermessages::protobuf;

// Map tiles that name the base template of the world's level-3 bases.
class BaseTiles final : public quillon::testing::NullGameData {
 public:
  BaseTiles() {
    data::MapTileGameDataStorage storage;
    auto row = std::make_shared<data::TileDataBase>();
    row->Level = 3;
    row->TemplateName = "base_3";
    storage.baseTileList.push_back(row);
    tiles = std::make_shared<const MapTileGameData>(std::move(storage));
  }
  std::shared_ptr<const MapTileGameData> MapTiles() const override { return tiles; }
  std::shared_ptr<const MapTileGameData> tiles;
};

class MapTouchInputTest : public MapSceneTouchFixture {
 protected:
  MapTouchInputTest()
      : MapSceneTouchFixture(maptest::LoopbackWorld(), std::make_shared<BaseTiles>(),
                             {"Debug/Map/base_3.prefab", "Debug/Map/map_teleport_draggable_template.prefab"}) {}

  // The map scene loads, the service sets up on it and the scene is shown.
  void StartMap() { ASSERT_TRUE(LoadTheMapScene()); }
  // The camera looks at the world's bases; the service downloads the area and places them.
  void ShowTheBases() {
    assets->SceneSpecifier()->CameraController()->FocusOnPoint({11.0F, 0.0F, 6.0F});
    ASSERT_TRUE(harness.RunUntil([&] {
      manager->Update();
      auto base = Entity(101);
      return base && base->SceneObject() != nullptr && Entity(100) && Entity(100)->SceneObject() != nullptr;
    }));
  }
  MapEntityPtr Entity(int64_t pId) {
    return manager->ServerAuthorativeSectionDataController().GetMapEntity({pId, MapEntityType::PlayerBase});
  }
  // Down at one point, moved far, lifted.
  void Drag(engine::Vector2 pFrom, engine::Vector2 pTo) {
    engine::Input::SetTouches({{0, pFrom.x, pFrom.y}});
    harness.Frame();
    engine::Input::SetTouches({{0, pTo.x, pTo.y}});
    harness.Frame();
    engine::Input::SetTouches({});
    harness.Frame();
  }
  // The top of an entity object's box: where a finger meets it.
  static engine::Vector3 TopOf(const MapEntityPtr& pEntity) {
    return pEntity->SceneObject()->transform()->position() + engine::Vector3{0.0F, 1.0F, 0.0F};
  }
};

TEST_F(MapTouchInputTest, ATapOnABasesObjectSelectsThatBaseAndASecondTapEndsTheSelection) {
  StartMap();
  ShowTheBases();
  const MapEntityPtr base = Entity(101);
  auto* input = base->SceneObject()->GetComponent<MapEntityInputHandler>();
  ASSERT_NE(input, nullptr) << "the placed object carries the entity touch handler";
  EXPECT_EQ(input->MapEntity.lock(), base);
  selections.clear();
  Tap(ScreenPoint(TopOf(base)));
  EXPECT_EQ(selections, (std::vector<std::string>{base->Id().ToString()}));
  EXPECT_EQ(Selection()->SelectedEntity(), base);
  EXPECT_FALSE(Selection()->IsGroundSelected());
  Tap(ScreenPoint(TopOf(base)));
  EXPECT_EQ(selections, (std::vector<std::string>{base->Id().ToString(), "none"}));
  EXPECT_FALSE(Selection()->HasSelection());
  // A tap on another base's object selects that one.
  Tap(ScreenPoint(TopOf(Entity(100))));
  EXPECT_EQ(Selection()->SelectedEntity(), Entity(100));
}

TEST_F(MapTouchInputTest, OutsideTheMapContextAnEntitysObjectTakesNoTap) {
  StartMap();
  ShowTheBases();
  contexts->current = "MainBaseContext";
  selections.clear();
  Tap(ScreenPoint(TopOf(Entity(101))));
  EXPECT_TRUE(selections.empty());
  EXPECT_FALSE(Selection()->HasSelection());
}

TEST_F(MapTouchInputTest, ATapOnTheGroundSelectsTheCellAndMovesTheMarkerOntoIt) {
  StartMap();
  ShowTheBases();
  auto* marker = assets->SceneSpecifier()->SelectionHandlerObject()->GetComponent<MapSelectionGraphicHandler>();
  ASSERT_NE(marker, nullptr);
  engine::GameObject* groundMarker = marker->groundSelectionRenderer.Get()->gameObject();
  selections.clear();
  Tap(ScreenPoint({8.3F, 0.0F, 7.6F}));
  EXPECT_EQ(selections, (std::vector<std::string>{"ground"}));
  EXPECT_TRUE(Selection()->IsGroundSelected());
  EXPECT_EQ(Selection()->SelectedCell(), library::Point2D(8, 7));
  EXPECT_TRUE(marker->groundSelectionRenderer.Get()->enabled());
  const engine::Vector3 at = groundMarker->transform()->position();
  EXPECT_NEAR(at.x, 8.5F, 1e-4);
  EXPECT_NEAR(at.y, MapLogicalScene::SELECTION_MARKER_HEIGHT, 1e-4);
  EXPECT_NEAR(at.z, 7.5F, 1e-4);
  // Tapped again: the selection ends and the marker hides where it was.
  Tap(ScreenPoint({8.3F, 0.0F, 7.6F}));
  EXPECT_FALSE(Selection()->HasSelection());
  EXPECT_FALSE(marker->groundSelectionRenderer.Get()->enabled());
  EXPECT_NEAR(groundMarker->transform()->position().x, 8.5F, 1e-4);
}

#if defined(VYK_DEBUG)
// A developer build's map offers its troop-sending panel stub while the ground is selected.
TEST_F(MapTouchInputTest, ADeveloperBuildOffersTheTroopPanelWhileTheGroundIsSelected) {
  container.BindInstance<library::IDataCenter>(harness.dataCenter);
  StartMap();
  ShowTheBases();
  const auto offered = [] {
    for (const auto& element : engine::GUI::LastPassElements()) {
      if (element.text == MapMarchCreationDebugGUI::OPEN_BUTTON) return true;
    }
    return false;
  };
  harness.Frame();
  EXPECT_FALSE(offered()) << "nothing selected";
  Tap(ScreenPoint({8.3F, 0.0F, 7.6F}));
  ASSERT_TRUE(Selection()->IsGroundSelected());
  harness.Frame();
  EXPECT_TRUE(offered()) << "the ground is selected";
  Tap(ScreenPoint(TopOf(Entity(101))));
  ASSERT_EQ(Selection()->SelectedEntity(), Entity(101));
  harness.Frame();
  EXPECT_FALSE(offered()) << "a base is selected";
}

// A developer build's map shows the panel of a base while the base is selected.
TEST_F(MapTouchInputTest, ADeveloperBuildShowsTheSelectedBasesPanelUntilTheSelectionEnds) {
  container.BindInstance<library::IDataCenter>(harness.dataCenter);
  StartMap();
  ShowTheBases();
  const auto drew = [](const std::string& pText) {
    const auto& labels = engine::GUI::LastPassLabels();
    return std::find(labels.begin(), labels.end(), pText) != labels.end();
  };
  harness.Frame();
  EXPECT_FALSE(drew("Map Building")) << "nothing selected";
  const MapEntityPtr base = Entity(101);
  Tap(ScreenPoint(TopOf(base)));
  ASSERT_EQ(Selection()->SelectedEntity(), base);
  harness.Frame();
  EXPECT_TRUE(drew("Map Building"));
  EXPECT_TRUE(drew("Id: 101"));
  EXPECT_TRUE(drew("Coord: " + base->Location().ToString()));
  Tap(ScreenPoint({8.3F, 0.0F, 7.6F}));
  ASSERT_NE(Selection()->SelectedEntity(), base);
  harness.Frame();
  EXPECT_FALSE(drew("Map Building")) << "the base is no longer selected";
}
#endif

TEST_F(MapTouchInputTest, ADragOnTheGroundEndsTheSelectionUnlessTheTeleportMarkerIsSelected) {
  StartMap();
  ShowTheBases();
  Tap(ScreenPoint(TopOf(Entity(101))));
  ASSERT_TRUE(Selection()->HasSelection());
  const engine::Vector2 from = ScreenPoint({8.3F, 0.0F, 7.6F});
  Drag(from, from + engine::Vector2{60.0F, 0.0F});
  EXPECT_FALSE(Selection()->HasSelection()) << "the drag deselected";
  EXPECT_EQ(selections.back(), "none");

  ASSERT_NE(manager->TeleportDraggableEntity(), nullptr);
  notifications->Notify(MapNotifications::MAP_SHOW_TELEPORT_AT_POSITION, library::Point2D(30, 30));
  ASSERT_EQ(Selection()->SelectedEntity(), MapEntityPtr(manager->TeleportDraggableEntity()));
  Drag(from, from + engine::Vector2{60.0F, 0.0F});
  EXPECT_EQ(Selection()->SelectedEntity(), MapEntityPtr(manager->TeleportDraggableEntity())) << "kept";
}

TEST_F(MapTouchInputTest, AResetLetsTheGroundGoAndAnObjectOfARemovedEntitySelectsNothing) {
  StartMap();
  ShowTheBases();
  const MapEntityPtr base = Entity(101);
  engine::GameObject* object = base->SceneObject();
  auto* input = object->GetComponent<MapEntityInputHandler>();
  // The table drops the base; its handler still names it, but the table no longer does.
  rec::MapViewData gone;
  gone.KingdomId = 4;
  gone.BaseBuildings.push_back(maptest::LoopbackWorld().BaseBuildings[1]);
  auto view = std::make_shared<rec::MapViewData>(gone);
  auto& table = manager->ServerAuthorativeSectionDataController();
  table.UpdateSection(BuildMapViewWrappers(view, {}), MapViewUpdateType::DeleteEntity);
  selections.clear();
  input->ObjectClickedEvent.Invoke(input, ClickData{});
  EXPECT_TRUE(selections.empty()) << "a removed entity is not selected through its old object";
  // Back under the same id as a new entity (its own object still to come): the old object is not
  // the new entity's.
  table.UpdateSection(BuildMapViewWrappers(view, {}), MapViewUpdateType::AddEntity);
  ASSERT_NE(Entity(101), nullptr);
  ASSERT_NE(Entity(101), base);
  input->ObjectClickedEvent.Invoke(input, ClickData{});
  EXPECT_TRUE(selections.empty()) << "the new entity is not selected through the old entity's object";

  manager->ResetManager();
  EXPECT_EQ(manager->GroundInputHandler(), nullptr);
  auto* ground = assets->SceneSpecifier()->GroundInputObject()->GetComponent<MapGroundInputHandler>();
  EXPECT_EQ(ground->ObjectClickedEvent.Count(), 0);
  EXPECT_EQ(ground->ObjectDraggedEvent.Count(), 0);
}

}  // namespace
}  // namespace vyk::quillon::map
