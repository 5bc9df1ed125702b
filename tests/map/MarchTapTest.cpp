// A tap on a marching army on the world map as the client takes it: a finger on the screen casts
// through the map scene's camera onto the army model that slides along the march's track (the
// code-built march template the map scene stores), and the march is selected; the march's own
// entity box at its origin is not what is tapped.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "assets/loaders/MapAssetManager.h"
#include "base/SceneObjectInputHandler.h"
#include "core/NotificationCenter.h"
#include "data/core/MapTileGameData.h"
#include "map/model/MapManager.h"
#include "map/model/MapNotifications.h"
#include "map/model/MapSelectionSharedData.h"
#include "map/scene/ArmyMarchingSceneHandler.h"
#include "map/scene/MapLogicalScene.h"
#include "map/scene/MarchingArmyTapTarget.h"
#include "platform/di/Container.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "tests/app/NullGameData.h"
#include "tests/map/MapSceneTouchFixture.h"
#include "tests/map/MapTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/support/NamedContexts.h"
#include "tools/localserver/MapWorldScript.h"

namespace vyk::quillon::map {
namespace {

namespace rec = network::servermessages::protobuf;

constexpr int64_t MARCH_ENTITY = 300;

// Map tiles naming the client's code-built march template for marching armies.
class MarchTiles final : public quillon::testing::NullGameData {
 public:
  MarchTiles() {
    data::MapTileGameDataStorage storage;
    auto row = std::make_shared<data::TileDataBase>();
    row->TemplateName = "march_marker";
    storage.MarchingArmyTile = row;
    tiles = std::make_shared<const MapTileGameData>(std::move(storage));
  }
  std::shared_ptr<const MapTileGameData> MapTiles() const override { return tiles; }
  std::shared_ptr<const MapTileGameData> tiles;
};

// The loopback world with one march halfway from cell (4, 12) to cell (16, 12), on empty cells.
rec::MapViewData WorldWithAMarch() {
  rec::MapViewData world = maptest::LoopbackWorld();
  rec::MarchingArmyEntityData march;
  march.Basic = rec::GeneralEntityData{MARCH_ENTITY, 4, 12, {}};
  march.ArmyId = 77;
  march.Intent = 1;
  march.PlayerId = 2;
  march.PlayerName = "Rider";
  march.DestinationX = 16;
  march.DestinationY = 12;
  march.RemainingTime = 600000;
  march.FractionTowardsDestination = 0.5F;
  world.MarchingArmies.push_back(march);
  return world;
}

class MarchTapTest : public MapSceneTouchFixture {
 protected:
  MarchTapTest() : MapSceneTouchFixture(WorldWithAMarch(), std::make_shared<MarchTiles>()) {}

  // The map scene loads, the service sets up on it, the camera looks at the march and the
  // service places it.
  MapEntityPtr ShowTheMarch() {
    if (!LoadTheMapScene()) return nullptr;
    assets->SceneSpecifier()->CameraController()->FocusOnPoint({10.0F, 0.0F, 12.0F});
    EXPECT_TRUE(harness.RunUntil([&] {
      manager->Update();
      const MapEntityPtr march = March();
      return march && march->SceneObject() != nullptr;
    }));
    return March();
  }
  MapEntityPtr March() {
    return manager->ServerAuthorativeSectionDataController().GetMapEntity({MARCH_ENTITY, MapEntityType::MarchingArmy});
  }
};

TEST_F(MarchTapTest, ATapOnTheSlidingArmyModelSelectsTheMarchOnlyInTheMapContext) {
  const MapEntityPtr march = ShowTheMarch();
  ASSERT_NE(march, nullptr);
  auto* handler = march->SceneObject()->GetComponent<ArmyMarchingSceneHandler>();
  ASSERT_NE(handler, nullptr) << "the placed march carries the march handler";
  engine::GameObject* army = handler->ArmyRoot.Get();
  ASSERT_NE(army, nullptr);
  ASSERT_TRUE(army->activeInHierarchy()) << "a single army's model is shown";
  ASSERT_NE(army->GetComponent<MarchingArmyTapTarget>(), nullptr);
  // The model is on its way, far from the march object's own box at the origin.
  const engine::Vector3 model = army->transform()->position();
  const engine::Vector3 origin = march->SceneObject()->transform()->position();
  ASSERT_GT((model - origin).magnitude(), 3.0F) << "the army model is not under way";

  // Outside the map context the model takes no tap.
  contexts->current = "MainBaseContext";
  selections.clear();
  Tap(ScreenPoint(army->transform()->position() + engine::Vector3{0.0F, 1.0F, 0.0F}));
  EXPECT_TRUE(selections.empty());
  EXPECT_FALSE(Selection()->HasSelection());

  contexts->current = "MapContext";
  Tap(ScreenPoint(army->transform()->position() + engine::Vector3{0.0F, 1.0F, 0.0F}));
  EXPECT_EQ(selections, (std::vector<std::string>{march->Id().ToString()}));
  EXPECT_EQ(Selection()->SelectedEntity(), march);
}

}  // namespace
}  // namespace vyk::quillon::map
