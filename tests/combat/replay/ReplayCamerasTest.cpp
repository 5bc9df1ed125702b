// The replay's battlefield cameras: the registry by tag and the rules by which one camera takes
// over from another, the default camera of the replay scene, the threshold pick among a camera's
// shots, and a log camera that switches on one event ahead of the event it films. Driven through
// the replay scene and the director's set-up on the sample report from the local server.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "combat/battlefield/BattlefieldEnvironmentController.h"
#include "combat/battlefield/BattlefieldInteractible.h"
#include "combat/battlefield/BattlefieldEnvironmentTile.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/replay/BattleReplayCameraHelpers.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/replay/BattlefieldCamera.h"
#include "combat/replay/BattlefieldCameraController.h"
#include "combat/replay/BattleReplayMomentsHandler.h"
#include "core/VykRandom.h"
#include "data/core/DisplayPackageGameData.h"
#include "records/CSVToJSONUtil.h"
#include "tests/app/NullGameData.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "platform/engine/CameraTargetGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Physics.h"
#include "ui/game/animation/SequenceAction.h"
#include "ui/game/animation/SequenceDriver.h"
#include "ui/game/animation/SequenceDriverCollection.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Camera.h"
#include "tests/combat/BattleReportFixture.h"

namespace vyk::quillon::testing {
namespace {

using Wrapper = BattleReplayCombatHandler::EventHandlerWrapper;
using EventType = BattlefieldCameraData::BattlefieldCameraEventType;

// Script table kept in a plain map. A repeated key overwrites the earlier value and an unknown key
// reads as a default-built Value, so reading does not add entries. The map is public because
// RecordingConditions copies it whole.
class RecordingTable final : public IScriptTable {
 public:
  void Set(const std::string& pKey, const library::Value& pValue) override { values[pKey] = pValue; }
  library::Value Get(const std::string& pKey) const override {
    auto found = values.find(pKey);
    return found == values.end() ? library::Value() : found->second;
  }
  std::map<std::string, library::Value> values;
};

// Supplies the tables that a camera fills for its conditions. NewTable must return a
// RecordingTable, or the cast in RecordingConditions fails and nothing is kept. Its own two checks
// answer false; the yes or no in these tests comes from RecordingConditions.
class RecordingTables final : public ISharedConditionScripting {
 public:
  bool EvaluateCondition(const std::string&, const std::shared_ptr<IScriptTable>&) override { return false; }
  bool EvaluateCondition(const std::string&, IScriptContextInjector&) override { return false; }
  std::shared_ptr<IScriptTable> NewTable() override { return std::make_shared<RecordingTable>(); }
};

// Holds the conditions in `holds`; keeps every table it was asked with.
class RecordingConditions final : public IConditionEvaluator {
 public:
  SimFluidContext& Context() override { return fluid; }
  bool EvaluateCondition(const std::string& pCondition, const std::shared_ptr<IScriptTable>& pContext) override {
    asked.push_back(pCondition);
    // The entries are copied, not the pointer, so changes made to the table after the question do
    // not alter the record. A null context or another table type adds nothing here, while the
    // condition's name is still listed in asked.
    if (auto table = std::dynamic_pointer_cast<RecordingTable>(pContext)) tables.push_back(table->values);
    return holds.count(pCondition) != 0;
  }
  bool EvaluateCondition(const std::string&, Failures*) override { return false; }
  bool EvaluateConditions(const std::vector<std::string>&, Failures*) override { return false; }
  bool EvaluateUpgrade(const IPlayerBaseBuilding&, Failures*) override { return false; }
  bool EvaluateUpgrade(int32_t, int32_t, Failures*) override { return false; }
  bool EvaluateResearch(int32_t, int32_t, Failures*) override { return false; }
  std::shared_ptr<IScriptTable> GetLuaContext() override { return nullptr; }
  std::set<std::string> holds;
  std::vector<std::string> asked;
  std::vector<std::map<std::string, library::Value>> tables;
  SimFluidContext fluid;
};

BattleReplaySettings CamerasReplaySettings() {
  BattleReplaySettings settings;
  settings.StartDelay = 0.5f;
  settings.EndDelay = 0.5f;
  settings.AttackMinTime = 0.2f;
  settings.AttackMaxTime = 0.6f;
  settings.BaseActionMinTime = 0.1f;
  settings.BaseActionMaxTime = 0.3f;
  settings.TimelineKey = {CombatLogType::Death, CombatLogType::Round};
  settings.Environments = {{"Debug/Battlefield/Environments/Dunes", 1}, {"Debug/Battlefield/Environments/Canyon", 2}};
  return settings;
}

// Fixture for the tests that need a running replay. The replay director is reached through static
// state, so that state is reset both before and after each test, and a test gets its director from
// SetUpSample.
class ReplayCameras : public BattleReportsFixture {
 protected:
  void SetUp() override {
    BattleReportsFixture::SetUp();
    BattleReplayController::ResetStatics();
    BattleReplayController::RegisterReplayScene();
  }
  void TearDown() override {
    // The instance is null when a test stopped before the director came to life. Otherwise the
    // destroy request is followed by one frame, so that it is carried out before the statics are
    // reset and the base fixture goes down.
    if (BattleReplayController* director = BattleReplayController::Instance()) engine::Destroy(director->gameObject());
    harness.Frame(0.02f);
    BattleReplayController::ResetStatics();
    BattleReportsFixture::TearDown();
  }

  // Loads the sample report and steps frames until the director reports that it has loaded. It
  // returns null when the report is no CombatReport or the load does not finish in time, so
  // callers assert on the result before they use it.
  BattleReplayController* SetUpSample() {
    report = std::dynamic_pointer_cast<const CombatReport>(Simulated("sample-raid"));
    if (!report) return nullptr;
    engine::Resources::SetFolder(VYK_CLIENT_RESOURCES_DIR);
    bool loaded = false;
    BattleReplayController::RegisterOnInstanceCreation([this] {
      BattleReplayController* director = BattleReplayController::Instance();
      // The override goes in before Setup, so that Setup already works with the short test timings
      // and the two environments.
      director->SetSettingsOverride(CamerasReplaySettings());
      // The random source is seeded from the report's own seed, so the same report starts each run
      // with the same draws.
      director->Setup(report, std::make_shared<library::VykRandom>(BattleReplayController::ReplaySeed(report->Seed())), {}, {});
    });
    BattleReplayController::RegisterOnLoadComplete([&] { loaded = true; });
    // At most 200 frames of a thirtieth of a second, about 6.7 simulated seconds; the loop stops
    // on the first frame that finds the load complete.
    for (int i = 0; i < 200 && !loaded; ++i) harness.Frame(1.0f / 30);
    return loaded ? BattleReplayController::Instance() : nullptr;
  }

  // A battlefield camera with the given shots (their thresholds), made inactive so that its
  // settings are in place when it comes to life under the director.
  BattlefieldCamera* MakeCamera(const std::string& pTag, int32_t pPriority, std::vector<float> pThresholds = {100.0f},
                                EventType pType = EventType::ScriptableEvent, engine::Transform* pParent = nullptr) {
    // The name joins tag and priority, for example "EVENT#5", which tells apart cameras of one tag
    // in the failure messages.
    engine::GameObject* holder = engine::GameObject::Create(pTag + "#" + std::to_string(pPriority));
    holder->SetActive(false);
    // The parent is set while the holder is still inactive, so a tile or trigger volume above the
    // camera is already in place when the camera wakes. The false argument keeps the local
    // position instead of the world position.
    if (pParent != nullptr) holder->transform()->SetParent(pParent, false);
    auto settings = std::make_shared<BattlefieldCameraData>();
    settings->TagInfo = std::make_shared<const BattlefieldCameraTagData>(BattlefieldCameraTagData{"", pTag});
    settings->EventPriority = pPriority;
    settings->EventType = pType;
    auto* camera = holder->AddComponent<BattlefieldCamera>();
    camera->CamData = settings;
    // One child object with a virtual camera is made for each threshold, in the order given. The
    // default list {100} gives a single shot, which wins whatever the draw.
    for (size_t i = 0; i < pThresholds.size(); ++i) {
      engine::GameObject* shot = engine::GameObject::Create("Shot" + std::to_string(i));
      shot->transform()->SetParent(holder->transform(), false);
      auto* virtualCamera = shot->AddComponent<engine::VirtualCamera>();
      camera->Cameras.push_back({pThresholds[i], virtualCamera});
    }
    // Activation comes last: the settings and all shots must be in place by now, because this is
    // where the camera sets itself up and joins the registry.
    holder->SetActive(true);
    return camera;
  }

  // Held by the fixture because the instance-creation callback in SetUpSample reads it through
  // this, some frames after it was assigned.
  std::shared_ptr<const CombatReport> report;
};

// False both for a null shot and for one that is switched off, so a camera without an active entry
// also counts as not live.
bool Live(const engine::VirtualCamera* pCamera) { return pCamera != nullptr && pCamera->IsLive(); }

TEST_F(ReplayCameras, TheDefaultCameraIsLiveAfterTheSetUpAndLooksAtAllTheFighters) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  BattlefieldCameraController* controller = director->CameraController();
  BattlefieldCamera* fallback = controller->DefaultCamera.Get();
  ASSERT_NE(fallback, nullptr);
  EXPECT_TRUE(fallback->IsInit());
  EXPECT_EQ(controller->LiveCamera(), fallback);
  EXPECT_TRUE(controller->IsLiveCamera(fallback));
  ASSERT_NE(fallback->GetVirtualCamera(), nullptr);
  EXPECT_TRUE(fallback->GetVirtualCamera()->IsLive());
  // The default shot aims at one transform, that of the controller's target group, and not at a
  // single fighter.
  EXPECT_EQ(fallback->GetVirtualCamera()->LookAt.Get(), controller->GetTargetGroup()->transform());
  EXPECT_EQ(controller->RegisteredCameras(BattleReplayController::DEFAULT_CAMERA_TAG),
            std::vector<BattlefieldCamera*>{fallback});
  EXPECT_FALSE(fallback->TryActivateCamera()) << "a live camera does not restart itself";
  // The replay's real camera renders a depth texture for the post-effects.
  engine::Camera* real = director->postFXCamera->GetComponent<engine::Camera>();
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(real->depthTextureMode, engine::DepthTextureMode::Depth);
  EXPECT_EQ(director->postFXCamera->GetComponent<BattleReplayCameraSetting>()->Camera(), real);
}

TEST_F(ReplayCameras, ACameraTakesOverByTagAndPriorityAndHandsBackToTheDefault) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  BattlefieldCameraController* controller = director->CameraController();
  BattlefieldCamera* fallback = controller->DefaultCamera.Get();

  // Three cameras share a tag that differs only in case, with priorities 5, 5 and 6; the fourth
  // has another tag and the lowest priority. Together they separate the tag rule from the priority
  // rule.
  BattlefieldCamera* five = MakeCamera("Event", 5);
  BattlefieldCamera* sameFive = MakeCamera("EVENT", 5);
  BattlefieldCamera* six = MakeCamera("event", 6);
  BattlefieldCamera* other = MakeCamera("Other", 0);
  ASSERT_TRUE(five->IsInit());
  // The registry lists a tag by its exact spelling: "EVENT" and "event" are registered too, yet
  // this list holds one camera. The takeover rule below, by contrast, ignores case.
  EXPECT_EQ(controller->RegisteredCameras("Event"), std::vector<BattlefieldCamera*>{five});
  controller->RegisterCamera(five);
  EXPECT_EQ(controller->RegisteredCameras("Event").size(), 1u) << "listed once";

  ASSERT_TRUE(five->TryActivateCamera()) << "another tag takes over from the default";
  EXPECT_FALSE(Live(fallback->GetVirtualCamera()));
  EXPECT_TRUE(Live(five->GetVirtualCamera()));
  struct Case {
    BattlefieldCamera* candidate;
    bool can;
  };
  // Judged against the live camera, "Event" at 5. sameFive has the same tag and 5 is not above 5,
  // so it is refused; six wins with 6 over 5; other has a different tag, so its priority 0 does
  // not matter; five is already live itself.
  for (const Case& c : {Case{sameFive, false}, Case{six, true}, Case{other, true}, Case{five, false}}) {
    EXPECT_EQ(controller->CanCameraActivate(c.candidate), c.can) << c.candidate->gameObject()->name();
  }
  EXPECT_FALSE(sameFive->TryActivateCamera()) << "same tag in another case, same priority";
  EXPECT_EQ(controller->LiveCamera(), five);
  EXPECT_FALSE(Live(sameFive->GetVirtualCamera()));
  ASSERT_TRUE(six->TryActivateCamera()) << "same tag, higher priority";
  EXPECT_EQ(controller->LiveCamera(), six);
  EXPECT_FALSE(Live(five->GetVirtualCamera()));
  // Priority counts only within a tag: 0 takes over from 6 here because "Other" and "event"
  // differ.
  ASSERT_TRUE(other->TryActivateCamera()) << "another tag at priority 0";
  EXPECT_EQ(controller->LiveCamera(), other);
  EXPECT_FALSE(Live(six->GetVirtualCamera()));

  // Deactivating a camera that is not live only switches its shot off.
  six->GetVirtualCamera()->SetLive(true);
  six->DeactivateCamera();
  EXPECT_FALSE(Live(six->GetVirtualCamera()));
  EXPECT_EQ(controller->LiveCamera(), other);
  // Deactivating the live one hands back to the default.
  int deactivated = 0;
  // The new listener is added to the existing set and the result assigned back, which keeps
  // whatever was listening before. The same form is used for the director's events further down.
  other->OnCameraDeactivated = other->OnCameraDeactivated + library::ActionSet<>::Action([&] { ++deactivated; });
  other->DeactivateCamera();
  EXPECT_EQ(controller->LiveCamera(), fallback);
  EXPECT_TRUE(Live(fallback->GetVirtualCamera()));
  EXPECT_FALSE(Live(other->GetVirtualCamera()));
  EXPECT_EQ(other->ActiveEntry(), nullptr);
  EXPECT_EQ(deactivated, 1);

  // An unregistered camera is always refused; a tag whose list empties goes.
  const size_t tags = controller->RegisteredTagCount();
  controller->UnregisterCamera(other);
  EXPECT_EQ(controller->RegisteredTagCount(), tags - 1);
  // CanCameraActivate still says yes, since the tag differs from the default camera's. Being
  // registered is a separate condition that shows only in TryActivateCamera, so a yes here does
  // not promise a switch.
  EXPECT_TRUE(controller->CanCameraActivate(other));
  EXPECT_FALSE(other->TryActivateCamera());
  EXPECT_EQ(controller->LiveCamera(), fallback);
  // A destroyed camera leaves the registry.
  engine::DestroyImmediate(sameFive->gameObject());
  EXPECT_EQ(controller->RegisteredCameras("EVENT").size(), 0u);
}

TEST_F(ReplayCameras, ATimedCameraGoesBackToTheDefaultAfterItsDuration) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  BattlefieldCameraController* controller = director->CameraController();
  BattlefieldCamera* timed = MakeCamera("Timed", 1);
  // CamData points to const settings, but MakeCamera created the object as non-const, so casting
  // the const away and writing is well defined. The camera shares this object and therefore sees
  // the change.
  std::const_pointer_cast<BattlefieldCameraData>(timed->CamData)->EventDuration = 1.0f;
  ASSERT_TRUE(timed->TryActivateCamera());
  // Ten frames of 0.05 make 0.5 seconds, inside the duration of 1. The thirty frames that follow
  // bring the total to 2 seconds, well past it.
  for (int i = 0; i < 10; ++i) harness.Frame(0.05f);
  EXPECT_EQ(controller->LiveCamera(), timed) << "half a second in";
  for (int i = 0; i < 30; ++i) harness.Frame(0.05f);
  EXPECT_EQ(controller->LiveCamera(), controller->DefaultCamera.Get());
}

TEST_F(ReplayCameras, AShakeMovesTheActiveShotsFollowTargetAndPutsItBackExactly) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  BattlefieldCameraController* controller = director->CameraController();
  ASSERT_NE(controller->GetCamera(), nullptr) << "the replay camera's brain";
  BattlefieldCamera* close = MakeCamera("Close", 1);
  ASSERT_TRUE(close->TryActivateCamera());
  engine::VirtualCamera* shot = close->GetVirtualCamera();
  // The shake works on the shot that the brain currently shows, so the test first makes sure that
  // it is the one whose follow target is set below.
  ASSERT_EQ(controller->GetCamera()->ActiveVirtualCamera(), shot);

  // No follow target: nothing runs, and a later shake works.
  controller->ShakeCamera(1.0f);
  EXPECT_FALSE(controller->IsShaking());
  engine::GameObject* rig = engine::GameObject::Create("Rig");
  rig->transform()->SetLocalPosition({1, 2, 3});
  shot->Follow = rig->transform();
  // The scaler weighs the shake for each axis. With 0 on y the rig may move in x and z while its
  // height stays at 2.
  controller->ShakeDirectionScaler = {1, 0, 1};
  controller->ShakeCamera(2.0f);
  ASSERT_TRUE(controller->IsShaking());
  bool moved = false;
  for (int i = 0; i < 10; ++i) {
    harness.Frame(0.05f);
    const engine::Vector3 at = rig->transform()->localPosition();
    // Latches once any frame finds the rig away from its start, because a single frame of a shake
    // might happen to land on the rest position.
    moved = moved || !(at == engine::Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(at.y, 2.0f) << "the scaler keeps the height";
  }
  EXPECT_TRUE(moved);
  // Called half a second into the first shake. The timer goes back to zero even with a strength of
  // 0, and the rest position must remain the original one, not the displaced spot the rig is in at
  // this moment.
  controller->ShakeCamera(0.0f);
  EXPECT_EQ(controller->ShakeTimer, 0.0f) << "a second shake restarts the decay";
  for (int i = 0; i < 10; ++i) harness.Frame(0.05f);
  EXPECT_TRUE(controller->IsShaking()) << "the decay began again half a second ago";
  // Twenty more frames add 1 second, so 1.5 seconds have passed since the second shake. The decay
  // therefore lasts longer than 0.5 seconds and ends by 1.5.
  for (int i = 0; i < 20; ++i) harness.Frame(0.05f);
  EXPECT_FALSE(controller->IsShaking());
  const engine::Vector3 rest = rig->transform()->localPosition();
  // Compared exactly and not within a tolerance: the stored position has to be written back, since
  // undoing the offsets one by one could leave rounding drift.
  EXPECT_EQ(rest.x, 1.0f);
  EXPECT_EQ(rest.y, 2.0f);
  EXPECT_EQ(rest.z, 3.0f);
}

TEST_F(ReplayCameras, ATileCameraIsLiveWhileTheFollowerIsOnItsTileAndIgnoresFocusWithoutOne) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  BattlefieldCameraController* controller = director->CameraController();
  BattlefieldEnvironmentController* environment = director->Battlefield()->GetEnvironmentController();
  std::vector<BattlefieldEnvironmentTile*> tiles;
  for (BattlefieldEnvironmentTile* tile : environment->GetTileInstances()) {
    // Inactive tile instances are skipped, so the three tiles used below are all active in the
    // scene, and a camera parented to one of them can wake.
    if (tile->gameObject()->activeInHierarchy()) tiles.push_back(tile);
  }
  ASSERT_GE(tiles.size(), 3u);
  // Parenting under the tile is what ties a camera to it: ParentTile finds tiles[1] for this one
  // and stays null for the loose one.
  BattlefieldCamera* onTile = MakeCamera("Tile", 2, {100.0f}, EventType::Tile, tiles[1]->transform());
  BattlefieldCamera* loose = MakeCamera("Loose", 2, {100.0f}, EventType::Tile);
  ASSERT_EQ(onTile->ParentTile(), tiles[1]);
  EXPECT_EQ(loose->ParentTile(), nullptr);

  // The attach handler is called directly, so no path follower has to travel. The calls go through
  // a tile before, the camera's own tile and one after it, which covers no switch, switching on
  // and handing back.
  environment->HandleMainPathFollowerAttachToTile(tiles[0]);
  EXPECT_EQ(controller->LiveCamera(), controller->DefaultCamera.Get()) << "another tile";
  environment->HandleMainPathFollowerAttachToTile(tiles[1]);
  EXPECT_EQ(controller->LiveCamera(), onTile);
  EXPECT_TRUE(onTile->IsFocusingTile());
  EXPECT_TRUE(Live(onTile->GetVirtualCamera()));
  environment->HandleMainPathFollowerAttachToTile(tiles[2]);
  EXPECT_EQ(controller->LiveCamera(), controller->DefaultCamera.Get()) << "the follower moved on";
  EXPECT_FALSE(Live(onTile->GetVirtualCamera()));
  EXPECT_FALSE(loose->IsFocusingTile());
  EXPECT_FALSE(Live(loose->GetVirtualCamera()));

  // Disabled, it no longer listens.
  onTile->SetEnabled(false);
  environment->HandleMainPathFollowerAttachToTile(tiles[1]);
  EXPECT_EQ(controller->LiveCamera(), controller->DefaultCamera.Get());
}

TEST_F(ReplayCameras, TheBlenderWaitsForTheBattleAndTheFollowTargetTakesTheReplayCamera) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  engine::VirtualCameraBrain* brain = director->CameraController()->GetCamera();
  ASSERT_NE(brain, nullptr);
  const float before = brain->DefaultBlend.time;

  engine::GameObject* holder = engine::GameObject::Create("Blender");
  // Inactive until the fields are set, because the blender looks at them when it is enabled.
  holder->SetActive(false);
  auto* blender = holder->AddComponent<BattlefieldCameraBlender>();
  blender->WaitForBattleReady = true;
  blender->blendDefinition.time = before + 0.5f;
  blender->DisableAfterTime = 1.0f;
  holder->SetActive(true);
  EXPECT_EQ(brain->DefaultBlend.time, before) << "not before the battle plays";
  // Forty frames of 0.05 are 2 seconds, twice DisableAfterTime. The object staying active shows
  // that the countdown has not started.
  for (int i = 0; i < 40; ++i) harness.Frame(0.05f);
  EXPECT_TRUE(holder->activeSelf()) << "no countdown before the battle plays";

  director->RequestCombatPlayExecutionStart();
  for (int i = 0; i < 200 && !director->IsCombatPlaying(); ++i) harness.Frame(0.02f);
  ASSERT_TRUE(director->IsCombatPlaying());
  // Switching the object off and on enables the blender again, this time with the battle playing.
  // The new blend time must be in place at once, with no frame in between.
  holder->SetActive(false);
  holder->SetActive(true);
  EXPECT_EQ(brain->DefaultBlend.time, before + 0.5f);
  for (int i = 0; i < 40 && holder->activeSelf(); ++i) harness.Frame(0.05f);
  EXPECT_FALSE(holder->activeSelf()) << "switched off after its time";

  auto* follower = engine::GameObject::Create("Follower")->AddComponent<BattleReplayFollowTarget>();
  follower->SpecialBattleTargetType = BattleReplayFollowTarget::SpecialTargetTypes::MainCamera;
  // The follower was added to an active object and got its target type only afterwards, so the
  // load handler is called by hand to make it choose its target.
  follower->HandleReplayLoaded();
  EXPECT_EQ(follower->Target.Get(), brain->transform());
  auto* plain = engine::GameObject::Create("Plain")->AddComponent<BattleReplayFollowTarget>();
  EXPECT_EQ(plain->Target.Get(), nullptr) << "no special target: left alone at load";
  // Enabled after the load, a main-camera follower takes the replay camera at once.
  engine::GameObject* late = engine::GameObject::Create("Late");
  // Here the target type must be set before the component is enabled, hence the inactive object.
  // Activating it is then enough, with no call to the load handler.
  late->SetActive(false);
  auto* lateFollower = late->AddComponent<BattleReplayFollowTarget>();
  lateFollower->SpecialBattleTargetType = BattleReplayFollowTarget::SpecialTargetTypes::MainCamera;
  late->SetActive(true);
  EXPECT_EQ(lateFollower->Target.Get(), brain->transform());
}

TEST(BattlefieldCameraTouchTest, TheFirstTouchCountsOnlyWithMultiTouchOnElseTheMouse) {
  engine::Engine engine;
  engine::Input::SetMousePosition({10, 20, 0});
  struct Case {
    bool multiTouch;
    bool touches;
    engine::Vector3 expected;
  };
  // With multi-touch on and two touches, the first at 100, 200 wins and not the one at 300, 400.
  // With multi-touch off, or on without a touch, the mouse position 10, 20 is the answer.
  for (const Case& c : {Case{true, true, {100, 200, 0}}, Case{false, true, {10, 20, 0}}, Case{true, false, {10, 20, 0}}}) {
    engine::Input::SetMultiTouchEnabled(c.multiTouch);
    engine::Input::SetTouches(c.touches ? std::vector<engine::TouchPoint>{{7, 100, 200}, {8, 300, 400}}
                                        : std::vector<engine::TouchPoint>{});
    engine.Step(0.02f);  // the fed fingers are the next frame's
    EXPECT_EQ(BattlefieldCameraController::GetTouchPosition(), c.expected) << c.multiTouch << c.touches;
  }
  // Input is fed through static calls, so the fingers and mouse position set here are cleared for
  // the tests that follow.
  engine::Input::ResetInputState();
}

TEST_F(ReplayCameras, ATriggerVolumeSwitchesItsCameraOnForAMarkedFighterOnceAndAimsItAtIt) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  BattlefieldCameraController* controller = director->CameraController();
  engine::GameObject* volumeObject = engine::GameObject::Create("Volume");
  volumeObject->SetActive(false);
  volumeObject->transform()->SetPosition(engine::Vector3(200, 0, 0));
  auto* box = volumeObject->AddComponent<engine::BoxShapeCollider>();
  // Centred on x = 200 with size 4, the box covers x from 198 to 202; the positions of the spheres
  // below are chosen against these faces.
  box->size = engine::Vector3(4, 4, 4);
  box->SetIsTrigger(true);
  auto* volume = volumeObject->AddComponent<BattlefieldCameraTriggerVolume>();
  volume->DoAssignIncomingTransformAsLookAt = true;
  volume->DoOnceOnly = true;
  // The camera is parented to the still inactive volume, so that the volume finds it among its
  // children on activation and needs no explicit reference.
  BattlefieldCamera* camera = MakeCamera("Volume", 1, {100.0f}, EventType::CollisionVolume, volumeObject->transform());
  volumeObject->SetActive(true);
  ASSERT_EQ(volume->CameraContainer.Get(), camera) << "the first camera among its children";

  // Spheres with bodies, driven through the volume by hand; the physics layer tells the volume.
  auto mover = [](const char* pName, bool pMarked) {
    engine::GameObject* object = engine::GameObject::Create(pName);
    object->transform()->SetPosition(engine::Vector3(300, 0, 0));
    object->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    object->AddComponent<engine::Rigidbody>();
    if (pMarked) object->AddComponent<BattlefieldCollisionSender>();
    return object;
  };
  engine::GameObject* stray = mover("Stray", false);
  engine::GameObject* fighter = mover("Fighter", true);
  stray->transform()->SetPosition(engine::Vector3(201, 0, 0));
  harness.Frame(0.02f);
  // The stray is physically inside, so the volume stays quiet because the mark is missing and not
  // because the overlap went unnoticed.
  EXPECT_EQ(box->Inside().size(), 1u);
  EXPECT_FALSE(volume->DidRun()) << "unmarked objects do not count";
  EXPECT_EQ(controller->LiveCamera(), controller->DefaultCamera.Get());
  // The centre lies outside the box, but the sphere reaches down to 202.3 - 0.5 = 201.8, which is
  // inside the face. Touching with the surface is enough to trigger.
  fighter->transform()->SetPosition(engine::Vector3(202.3f, 0, 0));  // the face at 202, radius 0.5
  harness.Frame(0.02f);
  EXPECT_TRUE(volume->DidRun());
  EXPECT_EQ(controller->LiveCamera(), camera);
  EXPECT_EQ(camera->GetVirtualCamera()->LookAt.Get(), fighter->transform());
  EXPECT_EQ(camera->GetVirtualCamera()->Follow.Get(), nullptr) << "following was not asked for";
  fighter->transform()->SetPosition(engine::Vector3(300, 0, 0));
  harness.Frame(0.02f);
  EXPECT_EQ(controller->LiveCamera(), controller->DefaultCamera.Get()) << "it left";
  // Back to the very centre, so the overlap is certain; DoOnceOnly alone keeps the camera off this
  // time.
  fighter->transform()->SetPosition(engine::Vector3(200, 0, 0));
  harness.Frame(0.02f);
  EXPECT_EQ(controller->LiveCamera(), controller->DefaultCamera.Get()) << "once only";
}

TEST_F(ReplayCameras, AHeldTapSetsOffTheNearestInteractibleWithinFiveUnitsOfTheHitPoint) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  BattlefieldCameraController* controller = director->CameraController();
  engine::VirtualCameraBrain* brain = controller->MainCamera.Get();
  ASSERT_NE(brain, nullptr);
  engine::Camera* real = brain->GetComponent<engine::Camera>();
  ASSERT_NE(real, nullptr);
  // The brain drives the real camera. If it moved on between frames, the screen point computed
  // below would no longer lead to the same spot on the plate.
  brain->SetEnabled(false);  // the real camera holds still while the tap is aimed
  harness.Frame(0.02f);
  // A floor far below the replay's own scenery, on the tap layer, right under the camera's view.
  const engine::Vector3 ahead = real->transform()->position() + real->transform()->TransformDirection(engine::Vector3::forward()) * 30.0f;
  engine::GameObject* floor = engine::GameObject::Create("TapFloor");
  floor->transform()->SetPosition(ahead);
  floor->transform()->SetRotation(real->transform()->rotation());
  auto* plate = floor->AddComponent<engine::BoxShapeCollider>();
  plate->size = engine::Vector3(40, 40, 0.01f);  // facing the camera
  auto prop = [&](const char* pName, engine::Vector3 pAt, int pCount) {
    engine::GameObject* object = engine::GameObject::Create(pName);
    object->transform()->SetPosition(pAt);
    auto* interactible = object->AddComponent<BattlefieldInteractibleGround>();
    interactible->TriggerCount = pCount;
    return interactible;
  };
  // The ray meets the plate's front face, half of its 0.01 thickness nearer to the camera than the
  // centre, hence the step back of 0.005.
  const engine::Vector3 hitPoint = ahead - real->transform()->TransformDirection(engine::Vector3::forward()) * 0.005f;
  // Distances from the hit point are 3, 2 and 6 against a reach of 5, so Nearer wins, Near comes
  // second and Far is out. The trigger counts 2, 1 and unlimited show which prop was set off.
  BattlefieldInteractible* near = prop("Near", hitPoint + engine::Vector3(3, 0, 0), 2);
  BattlefieldInteractible* nearer = prop("Nearer", hitPoint + engine::Vector3(0, 2, 0), 1);
  BattlefieldInteractible* far = prop("Far", hitPoint + engine::Vector3(0, 0, 6), BattlefieldInteractible::UNLIMITED);
  const engine::Vector3 screen = real->WorldToScreenPoint(ahead);

  engine::Input::SetMousePosition(screen);
  harness.Frame(0.02f);
  EXPECT_EQ(nearer->TriggerCount, 1) << "no button held, no tap";
  // The button stays down from here on, and each later frame counts as another tap at the same
  // point.
  engine::Input::SetMouseButton(0, true);
  harness.Frame(0.02f);
  EXPECT_EQ(nearer->TriggerCount, 0) << "the nearest";
  EXPECT_EQ(near->TriggerCount, 2);
  // The nearest prop is picked first and only then asked to trigger. Nearer is at 0 and does
  // nothing, and the tap does not pass on to Near.
  harness.Frame(0.02f);
  EXPECT_EQ(near->TriggerCount, 2) << "held: the nearest again, which is spent and does nothing";
  // With Nearer inactive, Near becomes the closest candidate. Two held frames take its count from
  // 2 to 1 and then to 0.
  nearer->gameObject()->SetActive(false);
  harness.Frame(0.02f);
  harness.Frame(0.02f);
  EXPECT_EQ(near->TriggerCount, 0) << "a disabled prop is no candidate; held over two frames";
  near->gameObject()->SetActive(false);
  // HandleTap is called directly, without a frame, and its null result says that no prop was
  // chosen. Far still has triggers left, so distance alone rules it out.
  EXPECT_EQ(controller->HandleTap(screen), nullptr) << "6 units away is out of reach";
  plate->SetEnabled(false);
  EXPECT_EQ(controller->HandleTap(screen), nullptr) << "a ray that hits nothing";
  (void)far;
  engine::Input::ResetInputState();
}

// Display packages only: "Burn" = {"FXLoadoutReference": "Burning"}.
class DialogueData final : public NullGameData {
 public:
  DialogueData() {
    data::DisplayPackageDataStorage storage;
    data::DisplayPackageData burn;
    burn.contents["FXLoadoutReference"] = std::string("Burning");
    // Packages are stored under the hash of their name, so a lookup by "Burn" finds this entry
    // only if it hashes the name in the same way.
    storage.generalPackages[CSVToJSONUtil::GetStringHash("Burn")] = burn;
    packages = std::make_shared<const DisplayPackageGameData>(std::move(storage));
  }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const DisplayPackageGameData> packages;
};

// A sequence step that lasts a number of frames.
class FramesStep final : public engine::Cloneable<FramesStep, SequenceAction> {
 public:
  int frames = 0;
  engine::Routine Execution() override {
    for (int i = 0; i < frames; ++i) co_await engine::WaitForNextFrame{};
    // OnEnd must come after the waits, since it marks the step as finished and lets the sequence
    // end. With frames at 0 no wait is made.
    OnEnd();
  }
};

TEST_F(ReplayCameras, AnInjectedDialogueShowsItsPackagePausesUntilItsSequenceEndsAndIsRefusedWhileOnePlays) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  BattleReplayMomentsHandler* moments = director->MomentsHandler();
  ASSERT_NE(moments, nullptr);
  SequenceDriverCollection* sequences = director->Sequences();
  ASSERT_NE(sequences, nullptr);
  BattleReplayCombatHandler* timeline = director->CombatEventHandler();
  const std::string package = "Burn";
  director->SetGameData(std::make_shared<DialogueData>());
  SequenceDriver* right = sequences->GetSequence("RightDialogue");
  ASSERT_NE(right, nullptr) << "the replay scene has both side dialogue sequences";
  ASSERT_NE(sequences->GetSequence("LeftDialogue"), nullptr);
  engine::GameObject* stepObject = engine::GameObject::Create("Line");
  stepObject->transform()->SetParent(right->transform(), false);
  auto* step = stepObject->AddComponent<FramesStep>();
  step->frames = 3;
  // Only the right sequence gets a step, so it stays running for some frames. The left one is left
  // without an added step, which the last part of the test relies on.
  right->AddAction(step);

  EXPECT_FALSE(moments->TryInjectDialogue("NoSuchPackage", "RightDialogue"));
  EXPECT_FALSE(moments->TryInjectDialogue(package, "NoSuchSide")) << "no sequence would release the pause";
  moments->SetTauntsEnabled(false);
  EXPECT_FALSE(moments->TryInjectDialogue(package, "RightDialogue"));
  moments->SetTauntsEnabled(true);
  EXPECT_FALSE(timeline->IsPaused()) << "refusals leave the timeline alone";

  // Called without a side, the dialogue plays in the right sequence, as the running check below
  // confirms.
  ASSERT_TRUE(moments->TryInjectDialogue(package));
  EXPECT_TRUE(timeline->IsPaused());
  EXPECT_TRUE(right->IsRunning());
  library::Value shown;
  ASSERT_TRUE(director->GetUIContext()->SearchWithKey("FXLoadoutReference", shown, false));
  EXPECT_EQ(shown.ToDisplayString(), "Burning") << "the package's entries are in the UI context";
  // The right sequence is still running here, so even a valid package on the other side is
  // refused.
  EXPECT_FALSE(moments->TryInjectDialogue(package, "LeftDialogue")) << "one side dialogue at a time";
  for (int i = 0; i < 10 && right->IsRunning(); ++i) harness.Frame(0.02f);
  EXPECT_FALSE(right->IsRunning());
  EXPECT_FALSE(timeline->IsPaused()) << "the end of the sequence releases the pause";
  // The injection succeeds, yet the timeline is free again on return: the pause must be taken
  // before the sequence plays, or an immediate end would release nothing and leave the pause
  // standing.
  ASSERT_TRUE(moments->TryInjectDialogue(package, "LeftDialogue"));
  EXPECT_FALSE(timeline->IsPaused()) << "an empty sequence ends inside its play and releases at once";
}

TEST(BattlefieldCameraPickTest, TheThresholdsAscendOnAHundredScaleAndTheLastEntryTakesTheRest) {
  engine::Engine engine;
  // A bare camera without a game object or director is enough, and the shots may be null, because
  // the pick goes by the thresholds alone.
  BattlefieldCamera camera;
  camera.Cameras = {{30.0f, nullptr}, {70.0f, nullptr}, {100.0f, nullptr}};
  struct Case {
    float draw;
    size_t entry;
  };
  // Thresholds are upper limits and inclusive: 30 still gives entry 0, 30.5 gives entry 1 and 70
  // is still entry 1. The widths 30, 40 and 30 are thus the chances of the three shots. A draw of
  // 150 exceeds them all and falls to the last.
  for (const Case& c : {Case{0.0f, 0}, Case{30.0f, 0}, Case{30.5f, 1}, Case{70.0f, 1}, Case{99.0f, 2}, Case{150.0f, 2}}) {
    EXPECT_EQ(camera.PickRandomCameraEntry(c.draw), &camera.Cameras[c.entry]) << c.draw;
  }
  camera.Cameras = {{0.0f, nullptr}};
  // A draw of 99 lies above the only threshold, 0, and still gets that entry, by the same rule
  // that the last one takes the rest.
  EXPECT_EQ(camera.PickRandomCameraEntry(99.0f), &camera.Cameras[0]) << "a single entry whatever the draw";
  camera.Cameras.clear();
  EXPECT_EQ(camera.PickRandomCameraEntry(1.0f), nullptr);
}

TEST_F(ReplayCameras, ALogCameraSwitchesOnOneEventAheadWithTheEarlierEventsFightersInItsContext) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  BattlefieldCameraController* controller = director->CameraController();
  // What was executed, in order; this listener runs before the camera's.
  std::vector<const Wrapper*> executed;
  struct Watch {
    std::vector<const Wrapper*>* executed;
    // A named member function is used instead of a lambda so that an equal action can be built
    // again later to remove the listener.
    void Executed(const Wrapper* pRecord) { executed->push_back(pRecord); }
  } watch{&executed};
  // This has to stay above MakeCamera. Listeners run in the order they were added, so when the
  // camera reacts, the current event is already the last one in executed.
  director->OnExecuteLog = director->OnExecuteLog + BattleReplayController::ExecutedAction::From(&watch, &Watch::Executed);

  auto conditions = std::make_shared<RecordingConditions>();
  conditions->holds = {"AttackCameraCondition", "Second"};
  BattlefieldCamera* camera = MakeCamera("Attack", 3, {100.0f}, EventType::Log);
  auto settings = std::const_pointer_cast<BattlefieldCameraData>(camera->CamData);
  settings->LogType = CombatLogType::Attack;
  // The camera is already alive at this point. The settings can still be changed because it shares
  // this object and no event has been played yet.
  settings->ConditionRefs = {"AttackCameraCondition", "Second"};
  camera->ConditionEvaluator = conditions;
  camera->ScriptTables = std::make_shared<RecordingTables>();
  std::vector<const Wrapper*> switchedOnAt;
  // Notes which event had just been executed when the camera switched on, or null if none had, so
  // that the test can look at that event's successor.
  camera->OnCameraActivated = camera->OnCameraActivated + library::ActionSet<>::Action([&] {
    switchedOnAt.push_back(executed.empty() ? nullptr : executed.back());
  });

  director->RequestCombatPlayExecutionStart();
  bool completed = false;
  director->OnCombatComplete = director->OnCombatComplete + library::ActionSet<>::Action([&] { completed = true; });
  // The bound of 20000 frames is 1000 simulated seconds; it only ends a replay that would not
  // complete, which the assertion after it reports.
  for (int i = 0; i < 20000 && !completed; ++i) harness.Frame(0.05f);
  ASSERT_TRUE(completed);
  ASSERT_FALSE(switchedOnAt.empty());
  const Wrapper* before = switchedOnAt.front();
  ASSERT_NE(before, nullptr);
  ASSERT_NE(before->next, nullptr);
  EXPECT_EQ(before->next->log->LogType(), CombatLogType::Attack) << "switched on by the event before an attack";
  EXPECT_NE(before->log->LogType(), CombatLogType::Attack) << "the sample's first attack follows its round";
  ASSERT_FALSE(conditions->tables.empty());
  const auto& context = conditions->tables.front();
  // Two conditions are asked for each event considered, so the total is even. An odd number would
  // mean that a check stopped after the first answer.
  EXPECT_EQ(conditions->asked.size() % 2, 0u) << "both conditions are asked every time";
  EXPECT_EQ(context.at("EventType").ToDisplayString(), "Log");
  EXPECT_EQ(context.at("Environment").ToDisplayString(), director->EnvironmentName());
  // The context mixes two events: EventContext describes the coming attack that is filmed, while
  // Source belongs to the event just executed and is present only if that event has one.
  EXPECT_EQ(context.at("EventContext").ToDisplayString(), before->next->log->ToString());
  EXPECT_EQ(context.count("Source") != 0, before->log->Source().has_value()) << "the earlier event's source";

  // The second attack: the camera is live already with the same tag and priority, so it stays.
  EXPECT_EQ(controller->LiveCamera(), camera);
  // The watcher is a local object and the director lives on until TearDown, so the listener is
  // removed before the object goes out of scope.
  director->OnExecuteLog = director->OnExecuteLog - BattleReplayController::ExecutedAction::From(&watch, &Watch::Executed);
}

TEST_F(ReplayCameras, ALogCameraWhoseConditionFailsOrWithoutAnEvaluatorStaysOff) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  auto conditions = std::make_shared<RecordingConditions>();
  // "Second" holds and "First" does not, so one failing condition out of two must be enough to
  // keep the camera off.
  conditions->holds = {"Second"};
  BattlefieldCamera* failing = MakeCamera("Attack", 3, {100.0f}, EventType::Log);
  auto settings = std::const_pointer_cast<BattlefieldCameraData>(failing->CamData);
  settings->LogType = CombatLogType::Attack;
  settings->ConditionRefs = {"First", "Second"};
  failing->ConditionEvaluator = conditions;
  failing->ScriptTables = std::make_shared<RecordingTables>();
  BattlefieldCamera* blind = MakeCamera("Blind", 3, {100.0f}, EventType::Log);
  auto blindSettings = std::const_pointer_cast<BattlefieldCameraData>(blind->CamData);
  blindSettings->LogType = CombatLogType::Attack;
  blindSettings->ConditionRefs = {"First"};
  // Without an evaluator the conditions cannot be answered, and that counts as a refusal, not as a
  // pass.
  blind->ConditionEvaluator = nullptr;
  int switchedOn = 0;
  failing->OnCameraActivated = failing->OnCameraActivated + library::ActionSet<>::Action([&] { ++switchedOn; });
  blind->OnCameraActivated = blind->OnCameraActivated + library::ActionSet<>::Action([&] { ++switchedOn; });
  director->RequestCombatPlayExecutionStart();
  bool completed = false;
  director->OnCombatComplete = director->OnCombatComplete + library::ActionSet<>::Action([&] { completed = true; });
  for (int i = 0; i < 20000 && !completed; ++i) harness.Frame(0.05f);
  ASSERT_TRUE(completed);
  EXPECT_EQ(switchedOn, 0);
  // Shows that the first camera was really considered during the replay; without this, a count of
  // zero could also mean that no attack ever reached it.
  ASSERT_FALSE(conditions->asked.empty());
  EXPECT_EQ(conditions->asked.size() % 2, 0u) << "the second condition is asked after the first failed";
  EXPECT_EQ(director->CameraController()->LiveCamera(), director->CameraController()->DefaultCamera.Get());
}

}  // namespace
}  // namespace vyk::quillon::testing
