// The battlefield of the replay scene the client builds, played by the client's replay session
// on the sample raid from the local server: every fighter is named after its mercenary and
// carries its team's record and colour, the scene is marked as the battle scene, the vehicles'
// headlights follow the weather, and the road tile's volumes and props react to the fighters
// driving through them while the fight plays (and only then).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "assets/loaders/BattleAssetManager.h"
#include "binding/context/UIModelContextBase.h"
#include "combat/battlefield/BattleReplayHeadlight.h"
#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldEnvironmentController.h"
#include "combat/battlefield/BattlefieldEnvironmentTile.h"
#include "combat/battlefield/BattlefieldInteractible.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/battlefield/BattlefieldMarkers.h"
#include "combat/battlefield/BattlefieldPathFollower.h"
#include "combat/battlefield/BattlefieldSpawnVolume.h"
#include "combat/battlefield/BattlefieldTileTemplate.h"
#include "combat/battlefield/BattlefieldTriggerVolume.h"
#include "combat/battlefield/BattlefieldVehicle.h"
#include "combat/battlefield/EnvironmentFXSettings.h"
#include "combat/battlefield/FXManager.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/replay/BattleReplayPostProcessing.h"
#include "combat/replay/BattleReplaySession.h"
#include "combat/replay/WorldEntity.h"
#include "core/NotificationCenter.h"
#include "data/core/MercenariesGameData.h"
#include "platform/di/Container.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/combat/BattleReportFixture.h"

namespace vyk::quillon::testing {
namespace {

// These tests load a simulated raid into the replay scene, step it frame by frame and compare what
// the scene shows with the report and the game data. The fixture binds the services the scene
// uses, then Play or LoadReplay brings the director up, and the helpers find tiles and move their
// volumes onto a fighter. Play returns once loading is done, which can be before combat runs, so a
// test of the trigger volumes calls WaitPlaying first. Directors, tiles and fighters are held as
// raw pointers into the scene and must not be used after TearDown has destroyed it.
constexpr const char* ROAD_TILE = "Debug/Battlefield/Tiles/RoadTile";

class ReplayBattlefield : public ReplaySceneFixture {
 protected:
  // The container is filled and published before the two services initialize, so a lookup through
  // GameContainer at that point already finds all three bindings.
  void SetUp() override {
    ReplaySceneFixture::SetUp();
    container.BindInstance<IFXManager>(effects);
    // The cast shares ownership with combatData, so the scene and the tests' own row lookups read
    // the same data.
    container.BindInstance<IGameData>(std::static_pointer_cast<IGameData>(combatData));
    container.BindInstance<BattleAssetManager>(pools);
    // GameContainer is handed a plain pointer to a member of this fixture, which is why TearDown
    // has to set it back to null before the fixture goes away.
    library::GameContainer::SetDiContainer(&container);
    effects->InitializeSystem();
    pools->InitializeSystem();
  }
  // Undoes SetUp from the outside in: the session first, then the scene, then the services, the
  // container pointer and the base fixture. The frame after Destroy runs while the effects and the
  // container are still in place, so clean-up done in that frame can still reach them.
  void TearDown() override {
    session.reset();
    // A test whose replay never came up has no director, so the instance is checked before it is
    // used.
    if (BattleReplayController* director = BattleReplayController::Instance()) engine::Destroy(director->gameObject());
    harness.Frame(0.02f);
    effects->Dispose();
    library::GameContainer::SetDiContainer(nullptr);
    ReplaySceneFixture::TearDown();
  }

  // The sample raid played by the client's session (which starts the fight once it has loaded),
  // its fighters spawned.
  BattleReplayController* Play() {
    // The cast gives null when there is no report or it is of another type. Play then returns
    // null, and the caller's ASSERT_NE ends the test.
    report = std::dynamic_pointer_cast<const CombatReport>(Simulated("sample-raid"));
    if (!report) return nullptr;
    session = std::make_shared<BattleReplaySession>(report, std::make_shared<library::NotificationCenter>(harness.heartbeat));
    bool loaded = false;
    std::string failure;
    // The scene as it is built, before the replay sets anything up.
    BattleReplayController::RegisterOnInstanceCreation([this] {
      // Runs at instance creation, so the camera is captured before later set-up could assign one.
      // If the director or its battlefield is absent, builtCamera stays null and the comparison in
      // the first test fails.
      BattleReplayController* built = BattleReplayController::Instance();
      BattlefieldManager* field = built != nullptr ? built->Battlefield() : nullptr;
      builtCamera = field != nullptr ? field->MainCamera.Get() : nullptr;
    });
    session->Start([](const BattleReplaySession::Summary&) {}, [&](const std::string& pWhy) { failure = pWhy; });
    BattleReplayController::RegisterOnLoadComplete([&] { loaded = true; });
    // Waits at most 300 frames, 10 seconds of replay time. A reported failure ends the wait early,
    // and its text goes into the expectation below.
    for (int i = 0; i < 300 && !loaded && failure.empty(); ++i) harness.Frame(1.0f / 30);
    EXPECT_TRUE(loaded) << failure;
    BattleReplayController* director = BattleReplayController::Instance();
    // A non-null result therefore promises a loaded replay with a battlefield, so callers use
    // Battlefield() without checking it again.
    if (!loaded || director == nullptr || director->Battlefield() == nullptr) return nullptr;
    return director;
  }

  // Steps up to 300 frames until combat plays. The state is tested before each step, so a fight
  // that already runs costs no frame. The result is returned, not asserted, because a fatal
  // assertion here could not end the calling test.
  bool WaitPlaying(BattleReplayController* pDirector) {
    for (int i = 0; i < 300 && !pDirector->IsCombatPlaying(); ++i) harness.Frame(1.0f / 30);
    return pDirector->IsCombatPlaying();
  }

  // Returns the first match in the controller's list order, which need not be the lowest index.
  // Tiles are recognised by their object name, so an instance has to keep its template's path as
  // its name. A higher minimum index picks a tile the road has yet to reach.
  static BattlefieldEnvironmentTile* FirstRoadTile(BattleReplayController* pDirector, int pMinimumIndex) {
    for (BattlefieldEnvironmentTile* tile : pDirector->Battlefield()->GetEnvironmentController()->GetTileInstances()) {
      if (tile->gameObject()->name() == ROAD_TILE && tile->TileIndex() >= pMinimumIndex) return tile;
    }
    return nullptr;
  }

  // Gives null both when the tile has no such child and when the child lacks the component, so one
  // ASSERT_NE at the call covers both cases.
  template <class T>
  static T* Named(BattlefieldEnvironmentTile* pTile, const std::string& pName) {
    engine::Transform* child = pTile->transform()->Find(pName);
    return child != nullptr ? child->gameObject()->GetComponent<T>() : nullptr;
  }

  // Drives the fighter's main vehicle through the node: the node is brought onto the vehicle for
  // one frame, then far away for another.
  void DriveThrough(BattlefieldEntity* pFighter, engine::Transform* pNode) {
    // The node is moved instead of the vehicle, so the fighter's own path is left undisturbed.
    // Whatever hangs under the node moves with it.
    const engine::Vector3 home = pNode->position();
    pNode->SetPosition(pFighter->GetMainVehicle()->transform()->position());
    harness.Frame(1.0f / 30);
    // The node goes 500 units up and not straight home, because home lies on the road where a
    // fighter may still touch it. A node from (10, 0, 40) waits at (10, 500, 40) for the frame
    // that registers the exit.
    pNode->SetPosition(home + engine::Vector3(0.0f, 500.0f, 0.0f));
    harness.Frame(1.0f / 30);
    pNode->SetPosition(home);
  }

  // Declared before the services and the session, so it is destroyed after them.
  di::Container container;
  std::shared_ptr<FXManager> effects = std::make_shared<FXManager>(nullptr);
  std::shared_ptr<BattleAssetManager> pools = std::make_shared<BattleAssetManager>();
  // Kept beside the session so that a test can pick a log entry out of it and feed it to the
  // battlefield again.
  std::shared_ptr<const CombatReport> report;
  // Held by the fixture so that the replay's session outlives Play; TearDown releases it before
  // the scene is destroyed.
  std::shared_ptr<BattleReplaySession> session;
  // The battlefield's camera when the replay scene came to life.
  engine::Camera* builtCamera = nullptr;
};

TEST_F(ReplayBattlefield, EveryFighterIsNamedAfterItsMercenaryAndShowsItsTeamsRecordAndColour) {
  BattleReplayController* director = Play();
  ASSERT_NE(director, nullptr);
  BattlefieldManager* field = director->Battlefield();
  EXPECT_NE(director->GetComponent<BattleSceneSpecifier>(), nullptr) << "the replay scene's root is marked as the battle scene";
  EXPECT_EQ(field->GetComponent<BattleSceneSpecifier>(), nullptr) << "one mark, on the root";
  engine::Camera* camera = director->postFXCamera->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(builtCamera, camera) << "the scene gives the battlefield the replay's camera";
  EXPECT_EQ(field->MainCamera.Get(), camera);
  const auto& fighters = field->GetEntities();
  ASSERT_GE(fighters.size(), 2U);
  // Collected over the whole loop, since only the full set can show that both sides appear.
  std::vector<std::string> colours;
  for (BattlefieldEntity* fighter : fighters) {
    const int32_t team = fighter->GetTeamId();
    const auto* record = director->GetTeamData(team);
    ASSERT_NE(record, nullptr) << team;
    ASSERT_FALSE(record->TeamColor.empty()) << "the sample's side " << team << " has a colour";
    const data::MercenaryData* row = combatData->Mercenaries()->GetMercenaryFromId(fighter->GetSimMercenary()->mercenaryId);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(fighter->gameObject()->name(), *row->Reference);
    UIModelContextBase* context = fighter->AsWorldEntity()->GetModelContext();
    ASSERT_NE(context, nullptr);
    std::string colour;
    ASSERT_TRUE(context->SearchWithKey("AllegianceColor", colour, false)) << fighter->gameObject()->name();
    EXPECT_EQ(colour, record->TeamColor) << "team " << team << ": the team's colour, not its allegiance's";
    std::string healthBar;
    ASSERT_TRUE(context->SearchWithKey("HealthBarColor", healthBar, false));
    EXPECT_EQ(healthBar, record->TeamColor);
    int32_t teamId = 0;
    ASSERT_TRUE(context->SearchWithKey("TeamId", teamId, false)) << "the team record's values are copied in";
    EXPECT_EQ(teamId, team);
    std::string teamColour;
    ASSERT_TRUE(context->SearchWithKey("TeamColor", teamColour, false));
    EXPECT_EQ(teamColour, record->TeamColor);
    // The context stores a record holding a Ref to the camera, not the camera itself, so it is
    // unpacked in two steps. A value of another kind gives a null record and stops at the
    // assertion.
    library::Value facing;
    ASSERT_TRUE(context->SearchWithKey(BattlefieldManager::FACING_CAMERA_KEY, facing, false));
    const auto faced = facing.AsRecord<const engine::Ref<engine::Camera>>();
    ASSERT_NE(faced, nullptr);
    EXPECT_EQ(faced->Get(), camera) << "the entities face the replay's camera";
    colours.push_back(colour);
  }
  // The team colours compared here are key names, not colour values. One fighter on each side is
  // enough to pass.
  EXPECT_NE(std::find(colours.begin(), colours.end(), "AllegianceColorMe"), colours.end()) << "the local side shows as the player's";
  EXPECT_NE(std::find(colours.begin(), colours.end(), "AllegianceColorEnemy"), colours.end());

  // A later spawn of the same fighter starts from an empty context again.
  BattlefieldEntity* first = fighters.front();
  // The key is planted by the test and belongs to no record, so it can only vanish if the spawn
  // empties the context before filling it.
  first->AsWorldEntity()->GetModelContext()->SetValue("Stray", library::Value(std::string("left over")));
  // Matched by uniqueId and not by mercenaryId, because two fighters may be the same mercenary.
  // Source is checked first, as a log entry may have none.
  const auto spawn = std::find_if(report->logs.begin(), report->logs.end(), [&](const CombatLog& pLog) {
    return pLog.LogType() == CombatLogType::Spawned && pLog.Source() && pLog.Source()->uniqueId == first->GetSimMercenary()->uniqueId;
  });
  ASSERT_NE(spawn, report->logs.end());
  // Getting the same pointer back shows that the spawn reuses the fighter already on the field
  // instead of adding a second one.
  EXPECT_EQ(field->SpawnEntity(*spawn), first);
  std::string stray;
  EXPECT_FALSE(first->AsWorldEntity()->GetModelContext()->SearchWithKey("Stray", stray, false));
  EXPECT_EQ(field->GetEntityCount([](const BattlefieldEntity*) { return true; }), static_cast<int32_t>(fighters.size()));
}

TEST_F(ReplayBattlefield, TheVehiclesHeadlightsAreTheirOwnAndFollowTheWeather) {
  BattleReplayController* director = Play();
  ASSERT_NE(director, nullptr);
  for (int i = 0; i < 5; ++i) harness.Frame(1.0f / 30);
  auto* post = director->postFXCamera->GetComponent<BattleReplayPostProcessing>();
  ASSERT_NE(post, nullptr);
  // Counts the lights that are switched on. A vehicle without a headlight gives -1, which matches
  // neither 0 nor 2, so the caller's comparison fails too. EXPECT is used because ASSERT cannot
  // return from a lambda that yields an int.
  const auto lightsOn = [&](BattlefieldVehicle* pVehicle) {
    BattleReplayHeadlight* headlight = pVehicle->Headlight();
    EXPECT_NE(headlight, nullptr) << pVehicle->gameObject()->name();
    if (headlight == nullptr) return -1;
    int on = 0;
    for (const auto& light : headlight->headlights) {
      EXPECT_EQ(light->transform()->parent(), pVehicle->transform()) << "a copy switches its own lights";
      // activeSelf adds 0 or 1, so a vehicle with both lights lit gives 2.
      on += light->activeSelf();
    }
    return on;
  };
  std::vector<BattlefieldVehicle*> vehicles;
  for (BattlefieldEntity* fighter : director->Battlefield()->GetEntities()) {
    for (engine::GameObject* vehicle : fighter->GetVehicleInstances()) vehicles.push_back(vehicle->GetComponent<BattlefieldVehicle>());
  }
  // Without this check an empty list would let the loops below pass with nothing tested.
  ASSERT_FALSE(vehicles.empty());
  for (BattlefieldVehicle* vehicle : vehicles) EXPECT_EQ(lightsOn(vehicle), post->day ? 0 : 2) << "the replay's own weather";

  engine::GameObject* rig = engine::GameObject::Create("Rig");
  auto* setting = rig->AddComponent<BattleReplayPostFXSetting>();
  // Night, day, night covers switching off and switching on again, whichever weather the replay
  // began with.
  for (const bool day : {false, true, false}) {
    setting->day = day;
    // No frame runs between this call and the check, so the setting has to reach the lights at
    // once.
    post->SetEnvironmentSetting(setting);
    for (BattlefieldVehicle* vehicle : vehicles) EXPECT_EQ(lightsOn(vehicle), day ? 0 : 2) << (day ? "day" : "night");
  }
}

// Checks three kinds of trigger volume on one road tile, each against the object it acts on.
// Combat must be playing first, since the volumes ignore fighters until then.
TEST_F(ReplayBattlefield, TheRoadsTriggerVolumesReactToAFighterOnlyWhileTheFightPlays) {
  BattleReplayController* director = Play();
  ASSERT_NE(director, nullptr);
  ASSERT_TRUE(WaitPlaying(director));
  BattlefieldEnvironmentTile* road = FirstRoadTile(director, 0);
  ASSERT_NE(road, nullptr) << "the sample's road has a road tile";
  BattlefieldEntity* fighter = director->Battlefield()->GetEntities().front();

  // The spawn trigger drops a batch of its tile's spawn volume.
  auto* fall = Named<BattlefieldSpawnTriggerVolume>(road, "RockFall");
  auto* spill = Named<BattlefieldSpawnVolume>(road, "RockSpill");
  ASSERT_NE(fall, nullptr);
  ASSERT_NE(spill, nullptr);
  EXPECT_EQ(fall->spawnVolume.Get(), spill);
  // Only the trigger is moved; the spawn volume it points to stays at its place on the tile.
  DriveThrough(fighter, fall->transform());
  ASSERT_FALSE(spill->LastSpawned().empty()) << "entering the trigger spawned";
  // Together with the check above, this allows a batch of one or two.
  EXPECT_LT(spill->LastSpawned().size(), 3U) << "the count is drawn below the maximum";
  for (const auto& rock : spill->LastSpawned()) {
    ASSERT_NE(rock.Get(), nullptr);
    EXPECT_TRUE(rock->activeSelf());
    EXPECT_EQ(rock->transform()->parent(), road->transform()) << "under the volume's parent";
    EXPECT_EQ(rock->name(), BattlefieldSpawnVolume::SceneryTemplateNames()[0]) << "named for the volume's pool";
    EXPECT_NE(rock->GetComponent<BattlefieldRecyclable>(), nullptr);
  }

  // The function trigger sets off its prop; with no chance it never does.
  auto* splash = Named<BattlefieldFunctionTriggerVolume>(road, "PuddleSplash");
  auto* puddle = Named<BattlefieldInteractible>(road, "Puddle");
  ASSERT_NE(splash, nullptr);
  ASSERT_NE(puddle, nullptr);
  // The second field is a flag, not an exact count: 0 demands an untouched counter, 1 accepts a
  // range.
  struct Case {
    float chance;
    int fired;
  };
  for (const Case c : {Case{0.0f, 0}, Case{100.0f, 1}}) {
    // The counter runs down with each firing. Starting both cases at 50 keeps them independent and
    // leaves plenty for a fighter with several vehicles.
    puddle->TriggerCount = 50;
    splash->RandomChance = c.chance;
    DriveThrough(fighter, splash->transform());
    if (c.fired == 0) {
      EXPECT_EQ(puddle->TriggerCount, 50) << "no chance: never";
    } else {
      // Every vehicle of the fighter that drives in sets it off once.
      EXPECT_LT(puddle->TriggerCount, 50);
      // With three vehicles the counter may end anywhere from 47 to 49, as not all of them need to
      // touch the volume.
      EXPECT_GE(puddle->TriggerCount, 50 - static_cast<int>(fighter->GetVehicleInstances().size()));
    }
  }

  // The sequence trigger fires when the fighter leaves it: its signal shows, then goes.
  auto* checkpoint = Named<BattlefieldSequenceTriggerVolume>(road, "Checkpoint");
  ASSERT_NE(checkpoint, nullptr);
  engine::Transform* signal = checkpoint->transform()->Find(BattlefieldTileTemplate::SIGNAL_NAME);
  ASSERT_NE(signal, nullptr);
  // Done by hand and not through DriveThrough, because the signal has to be checked between the
  // entering frame and the leaving one.
  const engine::Vector3 home = checkpoint->transform()->position();
  checkpoint->transform()->SetPosition(fighter->GetMainVehicle()->transform()->position());
  harness.Frame(1.0f / 30);
  EXPECT_FALSE(signal->gameObject()->activeSelf()) << "entering an exit trigger does nothing";
  checkpoint->transform()->SetPosition(home + engine::Vector3(0.0f, 500.0f, 0.0f));
  harness.Frame(1.0f / 30);
  EXPECT_TRUE(signal->gameObject()->activeSelf()) << "leaving it plays the sequence";
  // Forty frames are about 1.33 seconds, the longest the sequence may take to hide its signal.
  for (int i = 0; i < 40; ++i) harness.Frame(1.0f / 30);
  EXPECT_FALSE(signal->gameObject()->activeSelf()) << "the sequence hides the signal again";
}

// Drives the same fighter through the same trigger twice, with only the combat state changed in
// between. It uses LoadReplay because the session behind Play starts the fight by itself.
TEST_F(ReplayBattlefield, NothingTriggersBeforeTheFightPlays) {
  BattleReplayController* director = LoadReplay();  // set up, the fight not yet started
  ASSERT_NE(director, nullptr);
  ASSERT_FALSE(director->IsCombatPlaying());
  BattlefieldEnvironmentTile* road = FirstRoadTile(director, 0);
  ASSERT_NE(road, nullptr);
  auto* fall = Named<BattlefieldSpawnTriggerVolume>(road, "RockFall");
  auto* spill = Named<BattlefieldSpawnVolume>(road, "RockSpill");
  ASSERT_NE(fall, nullptr);
  ASSERT_NE(spill, nullptr);
  BattlefieldEntity* fighter = director->Battlefield()->GetEntities().front();
  DriveThrough(fighter, fall->transform());
  EXPECT_TRUE(spill->LastSpawned().empty()) << "not playing: no trigger";
  // This is only a request; the frames stepped by WaitPlaying let it take effect before the second
  // drive.
  director->RequestCombatPlayExecutionStart();
  ASSERT_TRUE(WaitPlaying(director));
  DriveThrough(fighter, fall->transform());
  EXPECT_FALSE(spill->LastSpawned().empty()) << "playing: the same drive triggers";
}

// Moves the path follower from tile to tile by hand with no frames in between, so readiness is
// tested apart from the delay, which needs frames to pass.
TEST_F(ReplayBattlefield, ASpawnVolumeDropsItsBatchWhenTheRoadReachesTheTileBeforeIt) {
  BattleReplayController* director = Play();
  ASSERT_NE(director, nullptr);
  ASSERT_TRUE(WaitPlaying(director));
  BattlefieldEnvironmentController* environment = director->Battlefield()->GetEnvironmentController();
  // A volume is ready once the current tile is the one before its own. A tile with index 1 would
  // be ready with the road still at tile 0, so index 2 is the lowest that lets the test see the
  // unready state first.
  BattlefieldEnvironmentTile* road = FirstRoadTile(director, 2);
  ASSERT_NE(road, nullptr);
  ASSERT_LE(road->TileIndex(), 5) << "reached before the chain recycles it";
  auto* spill = Named<BattlefieldSpawnVolume>(road, "RockSpill");
  ASSERT_NE(spill, nullptr);
  EXPECT_EQ(spill->ParentTile(), road);
  const std::string pool = BattlefieldSpawnVolume::SceneryTemplateNames()[0];
  EXPECT_GE(pools->IdleCount(pool), 3) << "the volumes' pools are filled once the replay has loaded";
  // Taken before either volume has spawned, as the baseline for the count further down.
  const int32_t idle = pools->IdleCount(pool);
  EXPECT_FALSE(spill->IsReady());
  // Two volumes of the tile: one that wins its chance draw waits its delay; one that loses it
  // spawns at the next frame whatever its delay.
  auto* wreck = Named<BattlefieldSpawnVolume>(road, "Wreckage");
  ASSERT_NE(wreck, nullptr);
  // A chance of 1 makes the draw a sure win and 0 a sure loss, so the outcome does not hang on the
  // random numbers. The values are set while the volumes are not yet ready, ahead of their draws.
  spill->SpawnChance = 1;
  spill->SpawnDelay = 0.5f;
  wreck->SpawnChance = 0;
  wreck->SpawnDelay = 2;

  // The main path follower reaches tile after tile; the volume is ready once it reaches the tile
  // before the volume's own.
  BattlefieldPathFollower* main = environment->MainPathFollower;
  ASSERT_NE(main, nullptr);
  // For a road tile at index 3 and a start at 0, the follower is attached to tile 1 and then to
  // tile 2, where 2 + 1 is no longer below 3. The next tile is looked up by index, not by list
  // position, and a missing one ends the test instead of looping on.
  while (environment->CurrentTileIndex() + 1 < road->TileIndex()) {
    EXPECT_FALSE(spill->IsReady()) << environment->CurrentTileIndex();
    BattlefieldEnvironmentTile* next = nullptr;
    for (BattlefieldEnvironmentTile* tile : environment->GetTileInstances()) {
      if (tile->TileIndex() == environment->CurrentTileIndex() + 1) next = tile;
    }
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(main->AttachTo(next));
  }
  // Becoming ready does not spawn by itself: the batch is still empty until a frame runs.
  EXPECT_TRUE(spill->IsReady());
  EXPECT_TRUE(wreck->IsReady());
  EXPECT_TRUE(spill->LastSpawned().empty());
  harness.Frame(1.0f / 30);
  EXPECT_EQ(wreck->LastSpawned().size(), 1U) << "a lost draw spawns at the next frame";
  EXPECT_TRUE(spill->LastSpawned().empty()) << "a won draw waits its delay";
  // With the frame above this makes 13 frames, about 0.43 seconds and short of the 0.5 delay. The
  // six that follow bring it to 19, about 0.63 seconds, which is past it.
  for (int i = 0; i < 12; ++i) harness.Frame(1.0f / 30);
  EXPECT_TRUE(spill->LastSpawned().empty()) << "not before half a second";
  for (int i = 0; i < 6; ++i) harness.Frame(1.0f / 30);
  ASSERT_FALSE(spill->LastSpawned().empty());
  const size_t count = spill->LastSpawned().size();
  // Taken from the pool (the fighters driving on may set off the tile's spawn trigger meanwhile).
  EXPECT_LE(pools->IdleCount(pool), idle - static_cast<int32_t>(count)) << "taken from the pool";
  const engine::Vector3 centre = spill->transform()->position();
  // Only x and z are compared; the height is left open.
  EXPECT_FLOAT_EQ(spill->LastSpawned()[0]->transform()->position().x, centre.x) << "the first lands on the centre";
  EXPECT_FLOAT_EQ(spill->LastSpawned()[0]->transform()->position().z, centre.z);
  const engine::GameObject* firstRock = spill->LastSpawned()[0].Get();
  for (int i = 0; i < 10; ++i) harness.Frame(1.0f / 30);
  EXPECT_EQ(spill->LastSpawned()[0].Get(), firstRock) << "one focus, one batch";
}

// Unlike the trigger volume tests, this one does not wait for combat to play: the prop has to
// react as soon as Play has returned. The patch is looked up on the chain's first tile, not on a
// road tile.
TEST_F(ReplayBattlefield, AFighterDrivingIntoAPropPlaysThePropsSequence) {
  BattleReplayController* director = Play();
  ASSERT_NE(director, nullptr);
  BattlefieldEnvironmentTile* start = director->Battlefield()->GetEnvironmentController()->GetFirstInstance();
  ASSERT_NE(start, nullptr);
  auto* patch = Named<BattlefieldInteractible>(start, "SandPatch");
  ASSERT_NE(patch, nullptr);
  ASSERT_NE(patch->OnTriggerSequence.Get(), nullptr);
  // The sequence must hang under this very patch, so that each tile's prop shows its own flash.
  EXPECT_EQ(patch->OnTriggerSequence->transform()->parent(), patch->transform());
  engine::Transform* flash = patch->transform()->Find(BattlefieldTileTemplate::FLASH_NAME);
  ASSERT_NE(flash, nullptr);
  EXPECT_FALSE(flash->gameObject()->activeSelf());
  BattlefieldEntity* fighter = director->Battlefield()->GetEntities().front();
  // The patch is left on the vehicle for the rest of the test, so the flash has to go out although
  // the fighter was never moved away from it.
  patch->transform()->SetPosition(fighter->GetMainVehicle()->transform()->position());
  harness.Frame(1.0f / 30);
  // The single touch is expected to use the counter up within one frame.
  EXPECT_EQ(patch->TriggerCount, 0) << "the fighter set it off";
  EXPECT_TRUE(flash->gameObject()->activeSelf()) << "its sequence shows the flash";
  // Thirty frames give the sequence one second to show and hide the flash.
  for (int i = 0; i < 30; ++i) harness.Frame(1.0f / 30);
  EXPECT_FALSE(flash->gameObject()->activeSelf()) << "and hides it after its hold";
}

}  // namespace
}  // namespace vyk::quillon::testing
