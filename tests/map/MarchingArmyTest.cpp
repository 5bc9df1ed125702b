/*
 * Tests how marches are shown and tracked on the map. The fixture builds march records over a
 * shared data center, a fake map manager, fake allegiances and a settable clock. A test gives a
 * march its scene object, then reads the walked fraction, speed and line class back from the
 * handler or the march. Attaching a march also registers it for the entities at its ends, so the
 * order of attach, arrival, update and removal matters. Further tests drive the handler and its
 * track without a march, and the last one checks how tree coordinates are scaled and rounded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/runtime/Time.h"
#include "core/DataCenter.h"
#include "economy/production/TreeScreenSpaceDefinition.h"
#include "map/model/MapArmyMarching.h"
#include "map/model/MapBase.h"
#include "map/model/MapPlayerSharedDataInternal.h"
#include "map/scene/ArmyMarchingSceneHandler.h"
#include "map/scene/MarchingArmyTapTarget.h"
#include "app/runtime/GameContainer.h"
#include "platform/di/Container.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PointerEventDispatcher.h"
#include "platform/engine/Transform.h"
#include "tests/support/NamedContexts.h"
#include "map/scene/MapGridMapper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/app/FakeTime.h"
#include "player/UserInfo.h"
#include "tests/map/MapTestSupport.h"
#include "tests/player/PlayerTestSupport.h"

namespace vyk::quillon::map {
namespace {

// Id of the user published in the data center, so a march owned by 100 is the player's own and
// gets a Self line class.
constexpr int64_t LOCAL = 100;

// Members are built in declaration order and destroyed in reverse, so the engine exists before and
// after the records that tests attach to its objects.
class MarchTest : public ::testing::Test {
 protected:
  // Both containers are filled before a march is built, as each march receives the center. The
  // fixture keeps the player pointer, so a test can still set the base cell afterwards.
  MarchTest() {
    auto users = std::make_shared<playertest::TestUserRecord>();
    users->user = std::make_shared<UserInfo>(LOCAL, "local", 1);
    center->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::shared_ptr<UserSharedData>(users));
    center->CreateDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY, player);
  }
  // Each march starts at cell (0, 0) and holds the fixture's clock. pWalked is a fraction of the
  // route and pRemaining is in seconds: the defaults 0 and 10 mean nothing walked and ten seconds
  // to go.
  std::shared_ptr<MapArmyMarching> March(int64_t pOwner, int64_t pRally, MarchIntent pIntent, library::Point2D pTo,
                                         float pWalked = 0.0F, float pRemaining = 10.0F) {
    return std::make_shared<MapArmyMarching>(1, 0, 9, pRally, pIntent, pOwner, "p", nullptr, library::Point2D(0, 0), pTo,
                                             pWalked, pRemaining, center, mapManager, allegiance, &time);
  }
  // A marching-army object whose handler starts stepping on SetMarch.
  ArmyMarchingSceneHandler* Handler(engine::GameObject*& pObject) {
    // Returned through the reference because the caller needs the object as well, to pass it to
    // SetSceneObject.
    pObject = engine::GameObject::Create("march");
    return pObject->AddComponent<ArmyMarchingSceneHandler>();
  }

  engine::Engine engineLoop;
  library::testing::FakeTime time;
  MapGridMapper grid;
  std::shared_ptr<library::DataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<MapPlayerSharedDataInternal> player = std::make_shared<MapPlayerSharedDataInternal>();
  std::shared_ptr<maptest::FakeMapManager> mapManager = std::make_shared<maptest::FakeMapManager>();
  std::shared_ptr<maptest::FakeAllegiance> allegiance = std::make_shared<maptest::FakeAllegiance>();
};

TEST_F(MarchTest, RefreshMeasuresTheRemainingTimeFromTheRefresh) {
  auto march = March(7, 0, MarchIntent::Attack, {10, 0}, 0.5F, 10.0F);
  // The clock moves between building and attaching, so 8 of the 10 seconds remain. The unwalked
  // half over 8 seconds gives a speed of 0.5 / 8 = 0.0625, and 0.5 + 2 * 0.0625 = 0.625 is the
  // fraction shown.
  time.Advance(2.0F);
  engine::GameObject* object = nullptr;
  ArmyMarchingSceneHandler* handler = Handler(object);
  march->SetSceneObject(object, &grid);
  EXPECT_FLOAT_EQ(handler->PercentageSpeed(), 0.0625F);
  EXPECT_FLOAT_EQ(handler->CurrentPercentage(), 0.625F);
  EXPECT_FLOAT_EQ(march->WalkingPercentage(), 0.625F) << "the shown fraction is the new snapshot";
  time.Advance(2.0F);
  // The update record is built after the clock moved, so none of its time has passed and its 0.75
  // must show unchanged.
  march->UpdateEntity(*March(7, 0, MarchIntent::Attack, {10, 0}, 0.75F, 6.0F), &grid);
  EXPECT_FLOAT_EQ(handler->CurrentPercentage(), 0.75F);
  EXPECT_TRUE(handler->IsStepping());
}

TEST_F(MarchTest, ArrivalAtOrBeforeNowFinishesWithinASecondAndNothingNotFinite) {
  // None of these can be used as a divisor: with the route fully walked, 0 / 0 is already NaN, and
  // a NaN remainder spreads through arithmetic and fails every ordinary comparison. The expected
  // speed of 1 covers a whole route in one second.
  for (float remaining : {0.0F, -3.0F, std::nanf("")}) {
    auto march = March(7, 0, MarchIntent::Attack, {10, 0}, 1.0F, remaining);
    engine::GameObject* object = nullptr;
    ArmyMarchingSceneHandler* handler = Handler(object);
    march->SetSceneObject(object, &grid);
    EXPECT_FLOAT_EQ(handler->PercentageSpeed(), 1.0F) << remaining;
    EXPECT_TRUE(std::isfinite(handler->CurrentPercentage())) << remaining;
    EXPECT_TRUE(std::isfinite(march->Focus().x));
  }
}

TEST_F(MarchTest, LineClassesFollowOwnerRallyAndTarget) {
  player->SetPlayerBaseCell({50, 50});
  allegiance->allies[8] = true;
  // The key is the player first, then the rally: the local user belongs to rally 77, whoever owns
  // the march.
  allegiance->rallyMembers[{LOCAL, 77}] = true;
  struct Case {
    int64_t owner;
    int64_t rally;
    MarchIntent intent;
    library::Point2D to;
    MarchLineType expected;
  };
  // The rows fix the precedence. Membership beats a foreign owner (9 with rally 77 is RallySelf),
  // and an allied owner beats the target (8 marching on the player's base is RallyAlly). A rally
  // id of -1 counts as none, and a Gather march with rally 5 is still classed as an army.
  const Case cases[] = {
      {LOCAL, 0, MarchIntent::Gather, {1, 1}, MarchLineType::ArmySelf},
      {8, 0, MarchIntent::Attack, {1, 1}, MarchLineType::ArmyAlly},
      {9, 0, MarchIntent::Attack, {50, 50}, MarchLineType::ArmyEnemy},
      {9, -1, MarchIntent::Attack, {50, 50}, MarchLineType::ArmyEnemy},
      {9, 5, MarchIntent::Gather, {50, 50}, MarchLineType::ArmyEnemy},
      {9, 5, MarchIntent::Attack, {50, 50}, MarchLineType::RallyEnemy},
      {9, 5, MarchIntent::AttackRelicCity, {1, 1}, MarchLineType::RallyNeutral},
      {8, 5, MarchIntent::Attack, {50, 50}, MarchLineType::RallyAlly},
      {9, 77, MarchIntent::Attack, {1, 1}, MarchLineType::RallySelf},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(March(c.owner, c.rally, c.intent, c.to)->LineType(), c.expected) << c.owner << " " << c.rally;
  }
  // The player's base is at (50, 50), so here it is the reinforced cell (3, 3) that makes a
  // foreign rally hostile.
  allegiance->reinforcements[{3, 3}] = true;
  EXPECT_EQ(March(9, 5, MarchIntent::Attack, {3, 3})->LineType(), MarchLineType::RallyEnemy);
}

TEST_F(MarchTest, EndEntitiesAreAwaitedAndAChangedCellDropsTheOldOne) {
  auto march = March(LOCAL, 0, MarchIntent::Attack, {10, 0});
  engine::GameObject* object = nullptr;
  Handler(object);
  march->SetSceneObject(object, &grid);
  EXPECT_TRUE(march->IsWaitingForDestination());
  EXPECT_EQ(mapManager->RegisteredAt({10, 0}), 1U);
  auto base = std::make_shared<maptest::TestEntity>(MapEntityId(3, MapEntityType::PlayerBase), library::Point2D(10, 0));
  // Delivers the base to the waiting march, which then takes its registration back: the count at
  // the cell goes from 1 to 0.
  mapManager->Arrive({10, 0}, base);
  EXPECT_FALSE(march->IsWaitingForDestination());
  EXPECT_EQ(mapManager->RegisteredAt({10, 0}), 0U) << "the callback unregistered itself";
  // A cell maps to its centre, half a unit in on both axes, and the grid's y becomes the world's
  // z: (10, 0) gives (10.5, 0, 0.5).
  EXPECT_EQ(march->WorldDestination(), (engine::Vector3{10.5F, 0.0F, 0.5F}));

  // Set first, so the check after the update proves that the mark was cleared and not merely
  // absent.
  march->MarkForReturn();
  march->UpdateEntity(*March(LOCAL, 0, MarchIntent::Attack, {20, 0}), &grid);
  EXPECT_FALSE(march->IsMarkedForReturn()) << "a new destination clears the mark";
  EXPECT_EQ(mapManager->RegisteredAt({20, 0}), 1U) << "the new cell is awaited, not the old base kept";
  march->RemoveEntity(nullptr, MapViewUpdateType::DeleteEntity);
  EXPECT_TRUE(mapManager->registered.empty()) << "removal unregisters both ends";
}

TEST_F(MarchTest, AMarchClearsNoCellWhileStandingEntitiesClearTheirFootprint) {
  std::vector<library::Point2D> cells;
  March(LOCAL, 0, MarchIntent::Attack, {10, 0})->GetClearedCells(cells);
  EXPECT_TRUE(cells.empty()) << "the origin's decorations stay";
  maptest::TestEntity base(MapEntityId(3, MapEntityType::PlayerBase), {4, 5});
  // The vector is reused: the march added nothing, so the base's one cell must be its whole
  // content.
  base.GetClearedCells(cells);
  EXPECT_EQ(cells, std::vector<library::Point2D>{library::Point2D(4, 5)});
}

// A finger on the march's army model, cast through the map camera onto the model's own collider,
// selects the march's entity (in the map context).
TEST_F(MarchTest, TappingTheArmySelectsItsEntity) {
  auto contexts = std::make_shared<quillon::testing::NamedContexts>();
  contexts->current = "MapContext";
  di::Container container;
  container.BindInstance<library::IGameContextManager>(contexts);
  library::GameContainer::SetDiContainer(&container);
  auto march = March(LOCAL, 0, MarchIntent::Attack, {10, 0});
  engine::GameObject* object = nullptr;
  ArmyMarchingSceneHandler* handler = Handler(object);
  engine::GameObject* army = engine::GameObject::Create("Army");
  // The collider sits on a child, so a hit on it has to be led back to the march held by the
  // parent object.
  army->transform()->SetParent(object->transform(), false);
  auto* box = army->AddComponent<engine::BoxShapeCollider>();
  box->size = {1.0F, 1.0F, 1.0F};
  army->AddComponent<MarchingArmyTapTarget>();
  handler->ArmyRoot = army;
  march->SetSceneObject(object, &grid);
  engine::GameObject* cameraObject = engine::GameObject::Create("MapCamera");
  cameraObject->transform()->SetRotation(engine::Quaternion::Euler(90.0F, 0.0F, 0.0F));
  // Read after SetSceneObject, which may place the model. Pitched 90 degrees and 20 units above
  // it, the camera looks straight down on the box.
  cameraObject->transform()->SetPosition(army->transform()->position() + engine::Vector3{0.0F, 20.0F, 0.0F});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  cameraObject->AddComponent<engine::PhysicsRaycaster>();
  cameraObject->AddComponent<engine::PointerInputModule>()->dispatcher.castGraphics = false;
  engineLoop.Step(0.1F);
  const engine::Vector3 point = camera->WorldToScreenPoint(army->transform()->position());
  // A tap needs two frames: one step with the finger down, then one with no touches for the
  // release.
  engine::Input::SetTouches({{0, point.x, point.y}});
  engineLoop.Step(0.1F);
  engine::Input::SetTouches({});
  engineLoop.Step(0.1F);
  engine::Input::ResetInputState();
  // Cleared before the ASSERT, which leaves the function on failure. The container is a local, and
  // the global pointer must not outlive it.
  library::GameContainer::SetDiContainer(nullptr);
  ASSERT_EQ(mapManager->selected.size(), 1U) << "the tap did not reach the march";
  EXPECT_EQ(mapManager->selected[0], march);
}

TEST(ArmyMarchingTrackTest, PaddingRule) {
  struct Case {
    engine::Vector2 padding;
    float distance;
    engine::Vector2 expected;
  };
  // In these rows the distance plus both paddings is kept at 0.8 or more by easing the negative
  // paddings. Distance 1 with -0.3 twice would leave 0.4, so each becomes -0.1; 2 + 0.2 - 1.5
  // leaves 0.7, so -1.5 becomes -1.4. The last row gives 1.2 and stays as it is.
  const Case cases[] = {
      {{-0.3F, -0.3F}, 1.0F, {-0.1F, -0.1F}},
      {{0.2F, -1.5F}, 2.0F, {0.2F, -1.4F}},
      {{-1.5F, 0.2F}, 2.0F, {-1.4F, 0.2F}},
      {{0.1F, 0.1F}, 1.0F, {0.1F, 0.1F}},
  };
  for (const auto& c : cases) {
    const engine::Vector2 got = ArmyMarchingTrack::GetPadding(c.padding, c.distance);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5F);
    EXPECT_NEAR(got.y, c.expected.y, 1e-5F);
  }
}

TEST(ArmyMarchingTrackTest, LineStatesShortLinesAndStepping) {
  engine::Engine engineLoop;
  engine::GameObject* object = engine::GameObject::Create("march");
  auto* handler = object->AddComponent<ArmyMarchingSceneHandler>();
  auto* states = object->AddComponent<StatefulObject>();
  for (const char* name : {"NeutralMarchLine", "AllyMarchLine", "EnemyRallyLine"}) {
    engine::GameObject* stateObject = engine::GameObject::Create(name);
    auto* renderer = stateObject->AddComponent<engine::MeshRenderer>();
    // The short line takes its start colour from this material colour and fades to clear at its
    // end.
    renderer->material()->SetColor("_Color1", engine::Color{0.5F, 0.5F, 0.5F, 1.0F});
    states->stateEntries.push_back({name, stateObject});
  }
  handler->FullLineStates = states;
  auto* shortLine = engine::GameObject::Create("short")->AddComponent<engine::LineRenderer>();
  handler->ShortLineRenderers.push_back(shortLine);
  handler->Track = engine::GameObject::Create("track")->AddComponent<ArmyMarchingTrack>();

  handler->SetMarch({0, 0, 0}, {0, 0, 0}, 0.5F, 0.1F, false, MarchIntent::Attack, MarchLineType::ShortAlly);
  EXPECT_EQ(states->CurrentStateName(), "AllyMarchLine");
  EXPECT_TRUE(shortLine->enabled());
  EXPECT_EQ(shortLine->startColor, (engine::Color{0.5F, 0.5F, 0.5F, 1.0F}));
  EXPECT_EQ(shortLine->endColor, engine::Color::clear());
  EXPECT_FLOAT_EQ(handler->Track.Get()->transform()->localScale().z, 1.0F) << "a zero route is stretched to 1";

  // 42 matches no line class, which must fall back to the neutral state and hide the short line.
  // The route of length 4 repeats the texture four times.
  handler->SetMarch({0, 0, 0}, {0, 0, 4}, 0.5F, 0.1F, true, MarchIntent::Attack, static_cast<MarchLineType>(42));
  EXPECT_EQ(states->CurrentStateName(), "NeutralMarchLine");
  EXPECT_FALSE(shortLine->enabled());
  EXPECT_FLOAT_EQ(handler->CurrentMaterial()->mainTextureScale().y, 4.0F);
  // Half the route at 0.1 per second takes 5 seconds; 60 steps of 0.1 run for 6, so the handler
  // has to stop by itself.
  for (int i = 0; i < 60; ++i) engineLoop.Step(0.1F);
  EXPECT_FALSE(handler->IsStepping()) << "stops by itself at the end, 5 s later";
  EXPECT_FLOAT_EQ(handler->CurrentPercentage(), 1.0F);
  EXPECT_LT(handler->GetMarchRelativeLocation(), 1.0F) << "the model stays at the last stepped pose";
}

TEST(TreeScreenSpaceDefinitionTest, RoundsHalvesToEvenAndLeavesUnknownTypes) {
  TreeScreenSpaceDefinition definition;
  // The first entry of a type wins. It scales and then shifts: x is 2 * 1 + 0.5 = 2.5 and y is
  // 1.25 * 2 + 0 = 2.5, while the second entry would turn x = 2 into 27. Type 7 has no entry, so
  // its values come back without rounding.
  definition.TreeScreenSpaceDatas = {{1, 0.5F, 0.0F, 1.0F, 2.0F}, {1, 9.0F, 9.0F, 9.0F, 9.0F}};
  EXPECT_FLOAT_EQ(definition.ConvertX(2.0F, 1), 2.0F);   // 2.5 -> 2
  EXPECT_FLOAT_EQ(definition.ConvertX(3.0F, 1), 4.0F);   // 3.5 -> 4
  EXPECT_FLOAT_EQ(definition.ConvertX(-3.0F, 1), -2.0F); // -2.5 -> -2
  EXPECT_FLOAT_EQ(definition.ConvertY(1.25F, 1), 2.0F);  // 2.5 -> 2
  EXPECT_FLOAT_EQ(definition.ConvertX(2.5F, 7), 2.5F);
  EXPECT_FLOAT_EQ(definition.ConvertY(-2.5F, 7), -2.5F);
}

}  // namespace
}  // namespace vyk::quillon::map
