// The replay camera's target groups: the director publishes the controller's three groups in its
// scene context, the groups hold the fighters' main vehicles side by side, and a fighter that is
// hidden or falls fades out of the framing instead of dropping out at once. Driven through the
// replay scene and the director's set-up on the sample report from the local server.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/battlefield/BattlefieldPathFollower.h"
#include "combat/battlefield/BattlefieldMarkers.h"
#include "combat/replay/BattleReplayCloseShots.h"
#include "combat/replay/BattleReplayComponent.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/replay/BattleReplayPostProcessing.h"
#include "combat/replay/BattlefieldCamera.h"
#include "combat/replay/BattlefieldCameraController.h"
#include "combat/replay/CombatEventHandler.h"
#include "combat/replay/VirtualCameraGroup.h"
#include "combat/replay/VirtualCameraShake.h"
#include "combat/replay/VirtualCameraTag.h"
#include "combat/report/CombatLog.h"
#include "combat/report/CombatReport.h"
#include "core/VykRandom.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CameraTargetGroup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "tests/combat/BattleReportFixture.h"

namespace vyk::quillon::testing {
namespace {

using Wrapper = BattleReplayCombatHandler::EventHandlerWrapper;

BattleReplaySettings CameraReplaySettings() {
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

template <typename T>
T* RecordRef(UIModelContextBase* pContext, const std::string& pKey) {
  library::Value value;
  if (!pContext->SearchWithKey(pKey, value, false)) return nullptr;
  const auto handle = value.AsRecord<const engine::Ref<T>>();
  return handle ? handle->Get() : nullptr;
}

std::vector<float> Weights(const engine::CameraTargetGroup* pGroup) {
  std::vector<float> weights;
  for (const auto& entry : pGroup->m_Targets) weights.push_back(entry.weight);
  return weights;
}

class ReplayCameraTargets : public BattleReportsFixture {
 protected:
  void SetUp() override {
    BattleReportsFixture::SetUp();
    BattleReplayController::ResetStatics();
    BattleReplayController::RegisterReplayScene();
  }
  void TearDown() override {
    if (BattleReplayController* director = BattleReplayController::Instance()) engine::Destroy(director->gameObject());
    harness.Frame(0.02f);
    BattleReplayController::ResetStatics();
    BattleReportsFixture::TearDown();
  }

  // The director after its set-up of the sample report (none when it did not come up).
  BattleReplayController* SetUpSample(const std::string& pId = "sample-raid") {
    report = std::dynamic_pointer_cast<const CombatReport>(Simulated(pId));
    if (!report) return nullptr;
    engine::Resources::SetFolder(VYK_CLIENT_RESOURCES_DIR);
    bool loaded = false;
    BattleReplayController::RegisterOnInstanceCreation([this] {
      BattleReplayController* director = BattleReplayController::Instance();
      director->SetSettingsOverride(CameraReplaySettings());
      director->Setup(report, std::make_shared<library::VykRandom>(BattleReplayController::ReplaySeed(report->Seed())), {}, {});
    });
    BattleReplayController::RegisterOnLoadComplete([&] { loaded = true; });
    for (int i = 0; i < 200 && !loaded; ++i) harness.Frame(1.0f / 30);
    return loaded ? BattleReplayController::Instance() : nullptr;
  }

  void StartCombat(BattleReplayController* pDirector) {
    pDirector->RequestCombatPlayExecutionStart();
    for (int i = 0; i < 200 && !pDirector->IsCombatPlaying(); ++i) harness.Frame(0.02f);
  }

  std::shared_ptr<const CombatReport> report;
  std::vector<CombatLog> logs;
};

TEST_F(ReplayCameraTargets, TheDirectorPublishesTheThreeGroupsWithEveryFightersMainVehicleBySide) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  BattlefieldCameraController* camera = director->CameraController();
  ASSERT_NE(camera, nullptr);
  UIModelContextBase* scene = director->ModelContext();

  struct Key {
    const char* group;
    engine::CameraTargetGroup* expected;
  };
  for (const Key& key : {Key{"CameraEntitiesTargetGroup", camera->GetTargetGroup()},
                         Key{"CameraAlliesTargetGroup", camera->GetAlliedTargetGroup()},
                         Key{"CameraEnemiesTargetGroup", camera->GetEnemyTargetGroup()}}) {
    SCOPED_TRACE(key.group);
    ASSERT_NE(key.expected, nullptr);
    EXPECT_EQ(RecordRef<engine::CameraTargetGroup>(scene, key.group), key.expected);
    EXPECT_EQ(RecordRef<engine::Transform>(scene, std::string(key.group) + "Transform"), key.expected->transform());
  }
  EXPECT_NE(camera->GetAlliedTargetGroup(), camera->GetEnemyTargetGroup());

  // Every fighter with a main vehicle in the battlefield's order; the defender's are the enemies.
  std::vector<engine::Transform*> all;
  std::vector<engine::Transform*> allies;
  std::vector<engine::Transform*> enemies;
  for (const BattlefieldEntity* entity : director->Battlefield()->GetEntities()) {
    if (entity->GetMainVehicle() == nullptr) continue;
    all.push_back(entity->GetMainVehicle()->transform());
    (entity->GetTeamId() == 2 ? enemies : allies).push_back(entity->GetMainVehicle()->transform());
  }
  ASSERT_FALSE(allies.empty());
  ASSERT_FALSE(enemies.empty());
  for (const auto& [group, expected] : {std::pair{camera->GetTargetGroup(), &all}, std::pair{camera->GetAlliedTargetGroup(), &allies},
                                        std::pair{camera->GetEnemyTargetGroup(), &enemies}}) {
    std::vector<engine::Transform*> listed;
    for (const auto& entry : group->m_Targets) {
      listed.push_back(entry.target.Get());
      EXPECT_FLOAT_EQ(entry.weight, 1.0f);
      EXPECT_FLOAT_EQ(entry.radius, camera->CustomTargetRadius);
    }
    EXPECT_EQ(listed, *expected);
  }
  // The group's object frames its entries: it stands at their centre after a frame.
  harness.Frame(0.02f);
  engine::Vector3 centre;
  for (engine::Transform* place : enemies) centre += place->position();
  centre = centre / static_cast<float>(enemies.size());
  EXPECT_EQ(camera->GetEnemyTargetGroup()->transform()->position(), centre);
}

TEST_F(ReplayCameraTargets, HiddenFightersFadeOutOfTheFramingOnlyOnceTheCombatRunsAndFadeBackIn) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  BattlefieldCameraController* camera = director->CameraController();
  engine::CameraTargetGroup* enemies = camera->GetEnemyTargetGroup();
  engine::CameraTargetGroup* all = camera->GetTargetGroup();
  ASSERT_FALSE(enemies->m_Targets.empty());
  std::vector<BattlefieldEntity*> defenders;
  director->Battlefield()->GetEntities(2, defenders);
  ASSERT_FALSE(defenders.empty());

  // Before the combat the weights are left alone.
  for (BattlefieldEntity* entity : defenders) entity->HideVehicles();
  for (int i = 0; i < 5; ++i) harness.Frame(0.1f);
  EXPECT_EQ(Weights(enemies), std::vector<float>(enemies->m_Targets.size(), 1.0f));
  EXPECT_FALSE(camera->CombatStarted());
  for (BattlefieldEntity* entity : defenders) entity->ShowVehicles();

  StartCombat(director);
  ASSERT_TRUE(director->IsCombatPlaying());
  EXPECT_TRUE(camera->CombatStarted());
  for (BattlefieldEntity* entity : defenders) entity->HideVehicles();
  engine::Engine& engine = engine::Engine::Require();
  std::vector<float> previous = Weights(enemies);
  bool between = false;
  float faded = 0.0f;
  for (int i = 0; i < 200 && faded < 5.0f; ++i) {
    harness.Frame(0.05f);
    faded += engine.time().deltaTime();
    const std::vector<float> now = Weights(enemies);
    for (size_t k = 0; k < now.size(); ++k) {
      EXPECT_LE(now[k], previous[k]) << "entry " << k << " only falls";
      between = between || (now[k] > 0.0f && now[k] < 1.0f);
    }
    previous = now;
  }
  EXPECT_TRUE(between) << "the weights slide instead of dropping";
  EXPECT_EQ(Weights(enemies), std::vector<float>(enemies->m_Targets.size(), 0.0f));
  // The whole group no longer pulls toward the hidden side.
  for (const auto& entry : all->m_Targets) {
    for (BattlefieldEntity* entity : defenders) {
      if (entity->GetMainVehicle() && entry.target.Get() == entity->GetMainVehicle()->transform()) {
        EXPECT_EQ(entry.weight, 0.0f);
      }
    }
  }

  // Shown again, the living ones come back the same way.
  for (BattlefieldEntity* entity : defenders) entity->ShowVehicles();
  harness.Frame(0.05f);
  bool rising = false;
  for (size_t k = 0; k < enemies->m_Targets.size(); ++k) {
    if (defenders[k]->IsAlive()) {
      EXPECT_GT(enemies->m_Targets[k].weight, 0.0f);
      rising = rising || enemies->m_Targets[k].weight < 1.0f;
    }
  }
  EXPECT_TRUE(rising);
}

TEST_F(ReplayCameraTargets, FightersTheLogKillsFadeOutAndTheStateIsDoneOnlyOnceAtMostOneIsLeft) {
  // The defence sample, one attacker against two defenders, whose log goes on with the two
  // defenders' deaths, some blows apart: the timeline plays it and the fighters fall as it
  // reaches them.
  BattleReplayController* director = SetUpSample("sample-defense");
  ASSERT_NE(director, nullptr);
  BattlefieldCameraController* camera = director->CameraController();
  engine::CameraTargetGroup* all = camera->GetTargetGroup();
  const std::vector<BattlefieldEntity*> fighters = director->Battlefield()->GetEntities();
  ASSERT_EQ(fighters.size(), 3u);
  std::vector<BattlefieldEntity*> defenders;
  director->Battlefield()->GetEntities(2, defenders);
  ASSERT_EQ(defenders.size(), 2u);
  const CombatLog* blow = nullptr;
  for (const CombatLog& log : report->logs) {
    if (log.LogType() == CombatLogType::Attack && log.Source() && log.Target()) blow = blow != nullptr ? blow : &log;
  }
  ASSERT_NE(blow, nullptr);
  logs = report->logs;
  logs.emplace_back(CombatLogType::Death, std::nullopt, std::nullopt, 0.0, nullptr, defenders[0]->GetSimMercenary(), std::nullopt, 2);
  // Blows enough that the second death comes more than two seconds after the first.
  for (int i = 0; i < 8; ++i) logs.push_back(*blow);
  logs.emplace_back(CombatLogType::Death, std::nullopt, std::nullopt, 0.0, nullptr, defenders[1]->GetSimMercenary(), std::nullopt, 2);
  director->CombatEventHandler()->Setup(director, logs, CameraReplaySettings());

  const auto weightOf = [&](const BattlefieldEntity* pEntity) {
    for (const auto& entry : all->m_Targets) {
      if (entry.target.Get() == pEntity->GetMainVehicle()->transform()) return entry.weight;
    }
    return -1.0f;
  };
  const auto state = [&] {
    std::string text;
    director->ModelContext()->SearchWithKey("BattleReplayState", text, false);
    return text;
  };
  const auto standing = [&] {
    size_t alive = 0;
    for (const BattlefieldEntity* fighter : fighters) alive += fighter->IsAlive() ? 1 : 0;
    return alive;
  };
  std::vector<BattlefieldEntity*> fallen;
  const auto fell = [&](BattlefieldEntity* pEntity) { fallen.push_back(pEntity); };
  director->OnEntityDeath = director->OnEntityDeath + library::ActionSet<BattlefieldEntity*>::Action(fell);
  StartCombat(director);
  ASSERT_TRUE(camera->CombatStarted());

  engine::Engine& engine = engine::Engine::Require();
  float clock = 0.0f;
  float lastStanding = -1.0f;  // when at most one fighter was left
  float doneAt = -1.0f;
  bool faded = false;
  std::vector<float> fellAt;
  for (int i = 0; i < 4000 && doneAt < 0.0f; ++i) {
    const size_t before = fallen.size();
    harness.Frame(0.05f);
    clock += engine.time().deltaTime();
    if (fallen.size() > before) {
      fellAt.push_back(clock);
      ASSERT_FALSE(fallen.back()->IsAlive()) << "the fighter the log kills has fallen";
      if (before == 0) {
        // The first to fall slides out of the framing instead of dropping out; the others stay.
        EXPECT_GT(weightOf(fallen.front()), 0.0f) << "no jump to 0";
        for (const BattlefieldEntity* fighter : fighters) {
          if (fighter != fallen.front() && fighter->IsAlive()) {
            EXPECT_EQ(weightOf(fighter), 1.0f);
          }
        }
      }
    }
    if (!fallen.empty()) {
      const float weight = weightOf(fallen.front());
      faded = faded || (weight > 0.0f && weight < 1.0f);
    }
    if (standing() <= 1 && lastStanding < 0.0f) lastStanding = clock;
    if (state() == "Done") doneAt = clock;
    if (standing() >= 2) {
      EXPECT_NE(state(), "Done") << "two fighters are still alive at " << clock << " s";
    }
  }
  ASSERT_GE(fallen.size(), 2u) << "the replay's own deaths reach the director's listeners";
  EXPECT_EQ(fallen, defenders) << "in the log's order";
  ASSERT_EQ(fellAt.size(), 2u);
  EXPECT_GT(fellAt[1] - fellAt[0], 2.0f) << "the first death's check still sees two fighters";
  EXPECT_TRUE(faded) << "a fallen fighter's weight slides";
  ASSERT_GE(lastStanding, 0.0f);
  ASSERT_GE(doneAt, 0.0f) << "the state never became Done";
  // The death moment closes on "Done" at once when at most one is left, and the cameras' own
  // check two seconds after the death at the latest.
  EXPECT_GE(doneAt, lastStanding) << "not while two stand";
  EXPECT_LE(doneAt - lastStanding, 2.0f + 0.11f);
  for (int i = 0; i < 60; ++i) harness.Frame(0.05f);  // three seconds more
  for (BattlefieldEntity* fighter : fallen) EXPECT_EQ(weightOf(fighter), 0.0f) << "the fallen are out of the framing";
}

TEST_F(ReplayCameraTargets, EveryAttackTellsTheCombatEventListenersItsFightersAndTheAttackersLevel) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  struct Seen {
    std::string type;
    BattlefieldEntity* source;
    BattlefieldEntity* target;
    std::string level;
  };
  std::vector<Seen> seen;
  std::vector<Seen> expected;
  struct Watch {
    BattleReplayController* director;
    std::vector<Seen>* seen;
    std::vector<Seen>* expected;
    void Heard(const CombatActionEvent* pEvent) {
      seen->push_back({pEvent->eventType, pEvent->source, pEvent->target,
                       pEvent->display && pEvent->display->count("level") ? pEvent->display->at("level").ToDisplayString() : ""});
    }
    void Executed(const Wrapper* pRecord) {
      const CombatLog& log = *pRecord->log;
      if (log.LogType() != CombatLogType::Attack || !log.Source()) return;
      BattlefieldManager* field = director->Battlefield();
      expected->push_back({"AttackEvent", field->GetEntityObject(log.Source()->uniqueId),
                           log.Target() ? field->GetEntityObject(log.Target()->uniqueId) : nullptr,
                           std::to_string(log.Source()->level)});
    }
  } watch{director, &seen, &expected};
  director->OnCombatEvent =
      director->OnCombatEvent + library::ActionSet<const CombatActionEvent*>::Action::From(&watch, &Watch::Heard);
  director->OnExecuteLog = director->OnExecuteLog + BattleReplayController::ExecutedAction::From(&watch, &Watch::Executed);
  bool completed = false;
  director->OnCombatComplete = director->OnCombatComplete + library::ActionSet<>::Action([&] { completed = true; });
  StartCombat(director);
  for (int i = 0; i < 20000 && !completed; ++i) harness.Frame(0.05f);
  ASSERT_TRUE(completed);
  ASSERT_FALSE(expected.empty()) << "the sample has attacks";
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].type, expected[i].type);
    EXPECT_EQ(seen[i].source, expected[i].source);
    EXPECT_NE(seen[i].source, nullptr);
    EXPECT_EQ(seen[i].target, expected[i].target);
    EXPECT_EQ(seen[i].level, expected[i].level);
  }
  director->OnExecuteLog = director->OnExecuteLog - BattleReplayController::ExecutedAction::From(&watch, &Watch::Executed);
  director->OnCombatEvent =
      director->OnCombatEvent - library::ActionSet<const CombatActionEvent*>::Action::From(&watch, &Watch::Heard);
}

// One fade by itself: a timer of LERP_TIME that moves twice a frame once the fade runs.
TEST(CameraGroupTargetingHelperTest, AFadeFollowsItsTimerAndEndsExactlyOnTheWantedWeight) {
  engine::Engine engine;
  engine::GameObject* holder = engine::GameObject::Create("Group");
  auto* group = holder->AddComponent<engine::CameraTargetGroup>();
  engine::GameObject* vehicle = engine::GameObject::Create("Vehicle");
  CameraGroupTargetingHelper helper(group);
  helper.Add(vehicle, nullptr);
  helper.CompileGroup(2.0f);
  ASSERT_EQ(group->m_Targets.size(), 1u);
  EXPECT_EQ(group->m_Targets[0].radius, 2.0f);

  vehicle->SetActive(false);
  const float delta = 0.25f;
  // Frame k of the fade: timer (2k - 1) * delta, weight 1 - timer / 3, until the timer reaches 3.
  for (int k = 1; k <= 7; ++k) {
    helper.UpdateWeights(delta);
    const float timer = static_cast<float>(2 * k - 1) * delta;
    if (timer >= CameraGroupTargetingHelper::LERP_TIME) {
      EXPECT_EQ(group->m_Targets[0].weight, 0.0f) << k;
      EXPECT_EQ(helper.FadeOf(vehicle), nullptr);
    } else {
      EXPECT_FLOAT_EQ(group->m_Targets[0].weight, 1.0f - timer / CameraGroupTargetingHelper::LERP_TIME) << k;
      ASSERT_NE(helper.FadeOf(vehicle), nullptr);
    }
  }
  EXPECT_EQ(group->m_Targets[0].weight, 0.0f);
  // Settled: nothing moves, and coming back fades in from 0.
  helper.UpdateWeights(delta);
  EXPECT_EQ(group->m_Targets[0].weight, 0.0f);
  vehicle->SetActive(true);
  helper.UpdateWeights(delta);
  EXPECT_FLOAT_EQ(group->m_Targets[0].weight, delta / CameraGroupTargetingHelper::LERP_TIME);
  helper.Clear();
  EXPECT_TRUE(group->m_Targets.empty());
  EXPECT_EQ(helper.Count(), 0u);
}

TEST(CameraTargetGroupTest, TheGroupStandsAtTheWeightedCentreOfItsCountingEntries) {
  engine::Engine engine;
  auto* group = engine::GameObject::Create("Group")->AddComponent<engine::CameraTargetGroup>();
  engine::GameObject* a = engine::GameObject::Create("A");
  engine::GameObject* b = engine::GameObject::Create("B");
  engine::GameObject* gone = engine::GameObject::Create("Gone");
  a->transform()->SetPosition({0, 0, 0});
  b->transform()->SetPosition({4, 0, 0});
  gone->transform()->SetPosition({100, 0, 0});
  group->transform()->SetPosition({7, 7, 7});
  EXPECT_TRUE(group->IsEmpty());
  group->DoUpdate();
  EXPECT_EQ(group->transform()->position(), engine::Vector3(7, 7, 7)) << "no entry: the group stays";
  group->m_Targets = {{a->transform(), 1.0f, 1.0f}, {b->transform(), 3.0f, 2.0f}, {gone->transform(), 1.0f, 1.0f},
                      {b->transform(), -1.0f, 9.0f}};
  engine::DestroyImmediate(gone);
  EXPECT_FALSE(group->IsEmpty());
  group->DoUpdate();
  EXPECT_EQ(group->transform()->position(), engine::Vector3(3, 0, 0)) << "(0*1 + 4*3) / 4";
  EXPECT_FLOAT_EQ(group->BoundingRadius(), 3.0f + 1.0f) << "entry A: 3 away, radius 1";
  group->m_Targets[1].weight = 0.0f;
  group->DoUpdate();
  EXPECT_EQ(group->transform()->position(), engine::Vector3(0, 0, 0));
}

// The replay scene's close shots: a camera group around all fighters whose shots stay off until a
// moment of their kind cuts to one: a fighter's death to the death shot, a skill that lands to
// the explosion shot. The cut takes the brain, shakes the shot and eases in; after its hold the
// brain is back on the battlefield camera. The audio listener rides with the live camera.
TEST_F(ReplayCameraTargets, TheCloseShotsCircleTheFightersAndTakeTheBrainWhenTheirMomentCuts) {
  // The tags' active kind is process-wide: later tests start from Idle again.
  struct ResetTags {
    ~ResetTags() { VirtualCameraTag::ResetStatics(); }
  } resetTags;
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  // The sample's log, then the attacker's skill on the defender, another blow and the defender's
  // fall, scheduled and played by the timeline.
  const CombatLog* blow = nullptr;
  for (const CombatLog& log : report->logs) {
    if (log.LogType() == CombatLogType::Attack && log.Source() && log.Target()) blow = blow != nullptr ? blow : &log;
  }
  ASSERT_NE(blow, nullptr);
  logs = report->logs;
  logs.emplace_back(CombatLogType::Action, std::string("Skill"), std::string("Cast"), 5.0, nullptr, blow->Source(), blow->Target(), 1);
  logs.push_back(*blow);
  logs.emplace_back(CombatLogType::Death, std::nullopt, std::nullopt, 0.0, nullptr, blow->Target(), std::nullopt, 2);
  director->CombatEventHandler()->Setup(director, logs, CameraReplaySettings());
  StartCombat(director);
  // The play waits while the shots take their places.
  director->CombatEventHandler()->PauseExecution(true);
  BattlefieldCameraController* cameras = director->CameraController();
  engine::Transform* shots = director->transform()->Find(BattleReplayController::SHOT_CAMERAS_NAME);
  ASSERT_NE(shots, nullptr);
  auto* group = shots->gameObject()->GetComponent<VirtualCameraGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->targetGroup.Get(), cameras->GetTargetGroup());
  ASSERT_EQ(group->entries.size(), 2U);
  // The fighters halt on the road, so the eased shots can reach their places around them.
  for (BattlefieldEntity* fighter : director->Battlefield()->GetEntities()) {
    if (BattlefieldPathFollower* follower = fighter->GetPathFollower()) follower->EnableMovement(false);
  }
  engine::VirtualCameraBrain* brain = cameras->GetCamera();
  ASSERT_NE(brain, nullptr);
  // The moments that cut, as the play executes them.
  int deaths = 0;
  int actions = 0;
  const auto died = library::ActionSet<BattlefieldEntity*>::Action([&](BattlefieldEntity*) { ++deaths; });
  const auto executed = BattleReplayController::ExecutedAction([&](const Wrapper* pEvent) {
    if (pEvent != nullptr && pEvent->log && pEvent->log->LogType() == CombatLogType::Action) ++actions;
  });
  director->OnEntityDeath = director->OnEntityDeath + died;
  director->OnExecuteLog = director->OnExecuteLog + executed;
  const auto live = [&] { return brain->ActiveVirtualCamera(); };
  const auto named = [&](engine::VirtualCamera* pCamera) { return pCamera != nullptr ? pCamera->gameObject()->name() : std::string("(none)"); };
  for (int i = 0; i < 60; ++i) harness.Frame(1.0f / 30);
  std::map<std::string, engine::VirtualCamera*> byName;
  for (const auto& entry : group->entries) {
    ASSERT_NE(entry.camera.Get(), nullptr);
    SCOPED_TRACE(entry.camera->gameObject()->name());
    byName[entry.camera->gameObject()->name()] = entry.camera.Get();
    EXPECT_EQ(entry.camera->LookAt.Get(), cameras->GetTargetGroup()->transform());
    EXPECT_NE(live(), entry.camera.Get()) << "off until its moment";
    // Kept at its place around the fighters' centre.
    const engine::Vector3 goal = cameras->GetTargetGroup()->transform()->position() +
                                 entry.direction * (group->cloudRadius * entry.distanceFromCenter);
    EXPECT_LT((entry.camera->transform()->position() - goal).magnitude(), 0.5f);
  }
  engine::VirtualCamera* death = byName[BattleReplayController::DEATH_SHOT_NAME];
  engine::VirtualCamera* explosion = byName[BattleReplayController::EXPLOSION_SHOT_NAME];
  ASSERT_NE(death, nullptr);
  ASSERT_NE(explosion, nullptr);
  director->CombatEventHandler()->PauseExecution(false);

  // Each moment: the frame after it the brain is on its kind's shot, shaking; the shot lets go
  // after its hold and the tags are idle again.
  struct Kind {
    const char* name;
    engine::VirtualCamera* shot;
    int* counter;
    int seen = 0;
    int cuts = 0;
  };
  Kind kinds[] = {{"death", death, &deaths}, {"skill", explosion, &actions}};
  std::set<std::string> liveOn;
  float heldLongest = 0;
  float held = 0;
  engine::VirtualCamera* holding = nullptr;
  for (int i = 0; i < 4000 && director->IsCombatPlaying(); ++i) {
    const int deathsBefore = deaths;
    harness.Frame(1.0f / 30);
    liveOn.insert(named(live()));
    for (Kind& kind : kinds) {
      if (*kind.counter == kind.seen) continue;
      kind.seen = *kind.counter;
      // A death holds its shot against a skill of the same moment or its hold.
      if (kind.shot == explosion && (deaths != deathsBefore || holding == death)) continue;
      SCOPED_TRACE(kind.name);
      EXPECT_EQ(live(), kind.shot) << "live on " << named(live());
      auto* shake = kind.shot->gameObject()->GetComponent<VirtualCameraShake>();
      auto* noise = kind.shot->gameObject()->GetComponent<engine::CameraNoise>();
      ASSERT_NE(shake, nullptr);
      ASSERT_NE(noise, nullptr);
      EXPECT_GT(shake->ShakeTime, 0.0f);
      harness.Frame(1.0f / 30);  // the shake raises the gains on its next frame
      EXPECT_FLOAT_EQ(noise->AmplitudeGain, shake->CameraShakeAmplitudeGain) << "the cut shakes its shot";
      EXPECT_FLOAT_EQ(brain->DefaultBlend.time, BattleReplayController::SHOT_BLEND_IN) << "the cut eases in";
      ++kind.cuts;
    }
    if (live() == death || live() == explosion) {
      if (holding != live()) held = 0;
      holding = live();
      held += 1.0f / 30;
      heldLongest = std::max(heldLongest, held);
    } else {
      holding = nullptr;
    }
  }
  EXPECT_GT(kinds[0].cuts, 0) << "the sample raid has deaths";
  EXPECT_GT(kinds[1].cuts, 0) << "the sample raid's attacker casts a skill";
  EXPECT_LE(heldLongest, 2 * BattleReplayController::SHOT_HOLD + 0.2f) << "a cut holds its time (a second moment may renew it)";
  for (int i = 0; i < 60; ++i) harness.Frame(1.0f / 30);
  EXPECT_NE(live(), death);
  EXPECT_NE(live(), explosion);
  EXPECT_EQ(VirtualCameraTag::ActiveType(), VirtualCameraTag::TagType::Idle) << "the shots' kind goes back to idle";
  EXPECT_EQ(brain->DefaultBlend, engine::CameraBlendDefinition{}) << "the blend out of the cut is the brain's default again";
  EXPECT_TRUE(liveOn.count("DefaultVirtualCamera")) << "between the cuts the battlefield camera films";
  director->OnEntityDeath = director->OnEntityDeath - died;
  director->OnExecuteLog = director->OnExecuteLog - executed;

  // The listener stands where the live camera is.
  engine::Transform* listener = director->transform()->Find(BattleReplayController::AUDIO_LISTENER_NAME);
  ASSERT_NE(listener, nullptr);
  harness.Frame(1.0f / 30);
  EXPECT_LT((listener->position() - brain->transform()->position()).magnitude(), 1e-3f);
}

// The clash band across the road: the first fighter that drives into it is filmed by the clash
// shot, looking at that fighter, for the shot's time; then the battlefield camera films again and
// the band does not fire a second time.
TEST_F(ReplayCameraTargets, TheFirstFighterInTheClashBandIsFilmedForAMomentAndOnlyOnce) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  engine::Transform* band = director->Battlefield()->transform()->Find(BattleReplayController::CLASH_VOLUME_NAME);
  ASSERT_NE(band, nullptr) << "the battlefield has no clash band";
  auto* trigger = band->gameObject()->GetComponent<BattlefieldCameraTriggerVolume>();
  ASSERT_NE(trigger, nullptr);
  ASSERT_NE(trigger->CameraContainer.Get(), nullptr);
  engine::VirtualCamera* clash = trigger->CameraContainer->DefaultEntry()->Camera.Get();
  ASSERT_NE(clash, nullptr);
  engine::VirtualCameraBrain* brain = director->CameraController()->GetCamera();
  StartCombat(director);
  float liveFor = 0;
  int takeOvers = 0;
  bool wasLive = false;
  engine::Transform* watched = nullptr;
  // The attackers drive up the road into the band (also after the short sample's combat).
  for (int i = 0; i < 600; ++i) {
    harness.Frame(1.0f / 30);
    const bool isLive = brain->ActiveVirtualCamera() == clash;
    if (isLive && !wasLive) {
      ++takeOvers;
      watched = clash->LookAt.Get();
    }
    if (isLive) liveFor += 1.0f / 30;
    wasLive = isLive;
  }
  EXPECT_TRUE(trigger->DidRun()) << "no fighter drove into the band";
  ASSERT_EQ(takeOvers, 1) << "the band films its first fighter once";
  ASSERT_NE(watched, nullptr);
  EXPECT_NE(watched->gameObject()->GetComponent<BattlefieldCollisionSender>(), nullptr) << "it looks at the fighter's vehicle";
  // Its time, less what a close shot cut into it.
  EXPECT_LE(liveFor, BattleReplayController::CLASH_SHOT_SECONDS + 0.1f);
  EXPECT_GT(liveFor, 0.2f);
}

// The replay scene's own components copy with their parts: each copy acts on its own objects.
TEST_F(ReplayCameraTargets, TheReplayScenesComponentsCopyWithTheirOwnParts) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  const auto inside = [](const engine::Object* pPart, engine::GameObject* pCopy) {
    const auto* component = dynamic_cast<const engine::Component*>(pPart);
    const auto* object = dynamic_cast<const engine::GameObject*>(pPart);
    const engine::Transform* at = component ? component->transform() : object ? object->transform() : nullptr;
    return at != nullptr && at->IsChildOf(pCopy->transform());
  };
  struct Case {
    std::string path;
    std::function<std::vector<const engine::Object*>(engine::GameObject*)> parts;
  };
  const Case cases[] = {
      {BattleReplayController::CLASH_VOLUME_NAME,
       [](engine::GameObject* pCopy) -> std::vector<const engine::Object*> {
         auto* trigger = pCopy->GetComponent<BattlefieldCameraTriggerVolume>();
         if (trigger == nullptr || trigger->CameraContainer.Get() == nullptr) return {nullptr};
         return {trigger->CameraContainer.Get(), trigger->CameraContainer->DefaultEntry()->Camera.Get()};
       }},
      {BattleReplayController::SHOT_CAMERAS_NAME,
       [](engine::GameObject* pCopy) -> std::vector<const engine::Object*> {
         auto* cutter = pCopy->GetComponent<BattleReplayCloseShots>();
         return {cutter != nullptr ? cutter->CutBlend.Get() : nullptr};
       }},
      {std::string("PostFXCamera/") + BattleReplayController::DUST_EFFECT_NAME,
       [](engine::GameObject* pCopy) -> std::vector<const engine::Object*> {
         auto* cloud = pCopy->GetComponent<BattleReplayCloudColorUpdate>();
         if (cloud == nullptr || cloud->particleCloud.empty()) return {nullptr};
         std::vector<const engine::Object*> parts;
         for (const auto& layer : cloud->particleCloud) parts.push_back(layer.Get());
         return parts;
       }},
      {BattleReplayController::START_COMBAT_CONTROL,
       [](engine::GameObject* pCopy) -> std::vector<const engine::Object*> {
         auto* events = pCopy->GetComponent<BattleReplayEvent>();
         return {events != nullptr && events->OnLoadComplete.size() == 1 ? pCopy : nullptr};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::Transform* original = director->transform()->Find(c.path);
    if (original == nullptr) original = director->Battlefield()->transform()->Find(c.path);
    ASSERT_NE(original, nullptr);
    engine::GameObject* copy = engine::Instantiate(original->gameObject(), original->parent());
    ASSERT_NE(copy, nullptr) << "the object cannot be copied";
    for (const engine::Object* part : c.parts(copy)) {
      ASSERT_NE(part, nullptr);
      EXPECT_TRUE(inside(part, copy)) << "a copy's part is the original's";
    }
    engine::Destroy(copy);
    harness.Frame(1.0f / 30);
  }
}

}  // namespace
}  // namespace vyk::quillon::testing
