// A sample battle report from the local server, fetched and simulated again, replayed twice
// through the replay scene and the director's set-up: both replays schedule and execute the same
// events at the same times with the same event contexts, and nothing raises an objective event.
// Failed set-ups tell their waiters and leave the next request free to load again.

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldEnvironmentController.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/battlefield/BattlefieldPathFollower.h"
#include "combat/replay/BattleContext.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/replay/BattleReplaySession.h"
#include "core/NotificationCenter.h"
#include "core/VykRandom.h"
#include "data/text/GameText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "tests/combat/BattleReportFixture.h"
#include "binding/context/UIModelContextBase.h"
#include "core/ScriptableVariableDatabase.h"

namespace vyk::quillon::testing {
namespace {

using Wrapper = BattleReplayCombatHandler::EventHandlerWrapper;

// Replay and the reference schedule at the end of the first test both take their settings from
// here. The reference is compared with the director's schedule down to the bits of each time, so
// the two must keep using the same values.
BattleReplaySettings ReplaySettings() {
  BattleReplaySettings settings;
  settings.StartDelay = 0.5f;
  settings.EndDelay = 0.5f;
  settings.AttackMinTime = 0.2f;
  settings.AttackMaxTime = 0.6f;
  settings.BaseActionMinTime = 0.1f;
  settings.BaseActionMaxTime = 0.3f;
  settings.TimelineKey = {CombatLogType::Death, CombatLogType::Round};
  // The shipped sample environments (their tiles come from the client's built-in resources).
  settings.Environments = {{"Debug/Battlefield/Environments/Dunes", 1}, {"Debug/Battlefield/Environments/Canyon", 2}};
  return settings;
}

// What one replay showed, copied into plain values because the director is destroyed before Replay
// returns. Two runs can then be compared field by field.
struct ReplayRun {
  std::vector<std::string> scheduled;  // index, time bits, type, source and target ids
  std::vector<std::string> executed;
  std::vector<std::string> instantContexts;
  // The float's bits, so that two runs agree only when their durations are exactly equal, not
  // merely close.
  uint32_t expectedBits = 0;
  // A number drawn after play has ended. It matches between two runs when both left the generator
  // in the same state, so it catches an extra or missing draw that changed no visible event.
  int32_t laterDraw = 0;
  std::string environment;
  std::vector<std::string> tiles;  // the road after set-up: name and index of each tile, then the queue
  bool strayOnFirstTile = false;   // a follower placed on no tile starts on the road's first tile
  std::vector<std::string> entities;  // unique id, team, position bits and vehicle count after spawning
  std::vector<std::string> statuses;  // each entity's statuses (id x stacks) at the end of play
  int32_t laterPlacementDraw = 0;
  bool completed = false;
  int frames = 0;
  // The HUD's health values after each executed event (attacker, defender), the maxima written
  // at set-up, and how the instant contexts named the fighters' transforms.
  std::vector<std::pair<int64_t, int64_t>> health;
  std::pair<int64_t, int64_t> maxHealth;
  size_t sourceTransforms = 0;
  size_t sourceTransformsOnTheirVehicle = 0;
  // Shares of health lie between 0 and 1, so a remaining -1 means that nothing was read.
  float lowestPercentAtEnd = -1;
  float team1PercentAtEnd = -1;
  // Overwritten at each attack whose target has an entity, so after play it holds the health
  // following the last such hit. It stays at -1 when no attack found its target.
  std::pair<int64_t, int64_t> healthAfterHit{-1, -1};
};

// One comparable line per event. The time is written as the bits of its float: an event with index
// 3 at 0.5 s begins "3@1056964608:". Decimal output of std::to_string would round to six places
// and hide a small drift. A missing source or target is written as "-".
std::string Describe(const Wrapper& pRecord) {
  const CombatLog& log = *pRecord.log;
  return std::to_string(pRecord.index) + "@" + std::to_string(std::bit_cast<uint32_t>(pRecord.time)) + ":" +
         std::string(CombatLog::TypeName(log.LogType())) + ":" +
         (log.Source() ? std::to_string(log.Source()->uniqueId) : "-") + ">" +
         (log.Target() ? std::to_string(log.Target()->uniqueId) : "-");
}

// Flattens a context into "key=value;" pairs in the dictionary's own order. A value that is no
// dictionary gives "none", which keeps it apart from an empty dictionary, whose text is empty.
std::string DescribeContext(const library::Value& pValue) {
  const library::ValueDictionaryPtr& dictionary = pValue.AsDictionary();
  if (!dictionary) return "none";
  std::string text;
  for (const auto& [key, value] : *dictionary) text += key + "=" + value.ToDisplayString() + ";";
  return text;
}

class ReplayOfASample : public BattleReportsFixture {
 protected:
  void SetUp() override {
    BattleReportsFixture::SetUp();
    // The controller's statics outlive a single test, so they are reset before the scene is
    // registered and again in TearDown. Callbacks or state of one test would otherwise reach the
    // next.
    BattleReplayController::ResetStatics();
    BattleReplayController::RegisterReplayScene();
  }
  void TearDown() override {
    BattleReplayController::ResetStatics();
    BattleReportsFixture::TearDown();
  }

  // The cast gives null when the simulated report is not a CombatReport, so the tests assert the
  // result before they use it.
  std::shared_ptr<const CombatReport> SampleReport() {
    return std::dynamic_pointer_cast<const CombatReport>(Simulated("sample-raid"));
  }

  // Runs for each executed event. The health is recorded before this handler wounds anybody, so
  // the entry of an attack still shows the bars without that attack's loss, and the loss appears
  // from the next event on. The wound is applied here by the test, which gives the bars something
  // to follow.
  void Executed(const Wrapper* pRecord) {
    run.executed.push_back(Describe(*pRecord));
    library::Value context;
    BattleReplayController::Instance()->ModelContext()->SearchWithKey("InstantContext", context, false);
    run.instantContexts.push_back(DescribeContext(context));
    BattleReplayController* director = BattleReplayController::Instance();
    int64_t first = -1;
    int64_t second = -1;
    director->GetUIContext()->SearchWithKey("Team1Health", first, false);
    director->GetUIContext()->SearchWithKey("Team2Health", second, false);
    run.health.emplace_back(first, second);
    // Every attack costs its target half its troops: the bars follow.
    if (pRecord->log->LogType() == CombatLogType::Attack && pRecord->log->Target()) {
      if (BattlefieldEntity* hit = director->Battlefield()->GetEntityObject(pRecord->log->Target()->uniqueId)) {
        // Works on a copy and hands it back to the entity. Hits on the same fighter compound, 100
        // to 50 to 25, because each starts from the record the entity holds at that moment.
        SimMercenary wounded = *hit->GetSimMercenary();
        wounded.unit.amount /= 2;
        hit->UpdateSimMercenaryReference(wounded);
        // Has to come after the new record and before the two reads below, or healthAfterHit would
        // hold the values from before the hit.
        director->UpdateHealthBars();
        director->GetUIContext()->SearchWithKey("Team1Health", run.healthAfterHit.first, false);
        director->GetUIContext()->SearchWithKey("Team2Health", run.healthAfterHit.second, false);
      }
    }
    const library::ValueDictionaryPtr& instant = context.AsDictionary();
    const auto found = instant ? instant->find(std::string("SourceTransform")) : library::ValueDictionary::const_iterator();
    // The check of the dictionary must stay first: without one, the iterator above is
    // default-constructed and may not be compared with anything.
    if (instant && found != instant->end() && pRecord->log->Source()) {
      // Counts the contexts that name a source transform. The second counter rises only when that
      // transform is the one of the source's main vehicle, so equal counters mean that no context
      // named another object.
      ++run.sourceTransforms;
      const auto handle = found->second.AsRecord<const engine::Ref<engine::Transform>>();
      BattlefieldEntity* entity = director->Battlefield()->GetEntityObject(pRecord->log->Source()->uniqueId);
      if (handle && entity && entity->GetMainVehicle() && handle->Get() == entity->GetMainVehicle()->transform()) {
        ++run.sourceTransformsOnTheirVehicle;
      }
    }
  }
  void Completed() { run.completed = true; }

  // One replay from the scene load to the end of play; the director is destroyed afterwards.
  ReplayRun Replay(const std::shared_ptr<const CombatReport>& pReport) {
    // The fixture's run is shared with the event handlers, so it starts afresh here. Otherwise the
    // second replay would append its events to those of the first.
    run = ReplayRun{};
    engine::Resources::SetFolder(VYK_CLIENT_RESOURCES_DIR);
    bool loaded = false;
    // This registration is also the request that gets the scene loaded; nothing else in Replay
    // asks for it. The set-up therefore runs inside the callback, as soon as a director exists.
    BattleReplayController::RegisterOnInstanceCreation([&] {
      BattleReplayController* director = BattleReplayController::Instance();
      // The override must precede Setup, which otherwise looks for the settings among the
      // resources and fails when they are not there.
      director->SetSettingsOverride(ReplaySettings());
      // A new generator from the report's seed for each replay. Sharing one between replays would
      // carry the first one's draws into the second.
      director->Setup(pReport, std::make_shared<library::VykRandom>(BattleReplayController::ReplaySeed(pReport->Seed())),
                      {}, {});
    });
    BattleReplayController::RegisterOnLoadComplete([&] { loaded = true; });
    // At most 200 frames, about 6.7 s of scene time, so a load that never finishes fails the
    // expectation below instead of hanging the test.
    for (int i = 0; i < 200 && !loaded; ++i) harness.Frame(1.0f / 30);
    EXPECT_TRUE(loaded);
    BattleReplayController* director = BattleReplayController::Instance();
    // Without a director the run is returned with completed still false, which the calling tests
    // assert before they compare anything.
    if (!director) return run;
    for (const auto& record : director->CombatEventHandler()->CombatEvents()) run.scheduled.push_back(Describe(*record));
    run.environment = director->EnvironmentName();
    if (BattlefieldManager* field = director->Battlefield()) {
      for (const BattlefieldEnvironmentTile* tile : field->GetEnvironmentController()->GetTileInstances()) {
        run.tiles.push_back(tile->gameObject()->name() + "#" + std::to_string(tile->TileIndex()));
      }
      for (const std::string& queued : field->GetEnvironmentController()->QueuedTiles()) run.tiles.push_back("queued " + queued);
    }
    run.expectedBits = std::bit_cast<uint32_t>(director->CombatEventHandler()->ExpectedDuration());
    director->GetUIContext()->SearchWithKey("Team1MaxHealth", run.maxHealth.first, false);
    director->GetUIContext()->SearchWithKey("Team2MaxHealth", run.maxHealth.second, false);
    // The fighters spawned onto the first tile's positioners, scattered on channel 1.
    if (BattlefieldManager* field = director->Battlefield()) {
      bool spawned = false;
      field->OnEntitySpawnComplete = [&] { spawned = true; };
      // Spawning is a coroutine, so it advances only while frames are stepped. It receives the
      // whole log list, and the first test checks that exactly one entity results per Spawned
      // entry.
      field->StartCoroutine(field->SpawnEntities(pReport->logs));
      for (int i = 0; i < 200 && !spawned; ++i) harness.Frame(1.0f / 30);
      EXPECT_TRUE(spawned);
      for (const BattlefieldEntity* entity : field->GetEntities()) {
        const engine::Vector3 at = entity->transform()->position();
        // A line reads id/team@x,z xVehicles, with both coordinates as float bits so that the
        // scattered positions must agree exactly. The height is not part of it.
        run.entities.push_back(std::to_string(entity->GetSimMercenary()->uniqueId) + "/" + std::to_string(entity->GetTeamId()) +
                               "@" + std::to_string(std::bit_cast<uint32_t>(at.x)) + "," +
                               std::to_string(std::bit_cast<uint32_t>(at.z)) + " x" +
                               std::to_string(entity->GetVehicleInstances().size()));
      }
    }
    // The handlers are added to those already on the director instead of replacing them. They are
    // not removed again because the director itself is destroyed at the end of this method.
    director->OnExecuteLog = director->OnExecuteLog + BattleReplayController::ExecutedAction::From(this, &ReplayOfASample::Executed);
    director->OnCombatComplete =
        director->OnCombatComplete + library::ActionSet<>::Action::From(this, &ReplayOfASample::Completed);
    auto* stray = engine::GameObject::Create("Stray")->AddComponent<BattlefieldPathFollower>();
    // Frames run between creating the follower and looking at it, so it is held through a Ref and
    // checked before each use instead of trusting the raw pointer.
    engine::Ref<BattlefieldPathFollower> strayRef(stray);
    director->RequestCombatPlayExecutionStart();
    for (int i = 0; i < 200 && !director->IsCombatPlaying(); ++i) harness.Frame(0.02f);
    if (director->Battlefield()) {
      run.strayOnFirstTile = strayRef.Get() && strayRef->GetAttachedEnvironment() &&
                             strayRef->GetAttachedEnvironment() == director->Battlefield()->GetEnvironmentController()->GetFirstInstance();
    }
    if (strayRef.Get()) engine::Destroy(strayRef->gameObject());
    // Frames of varying length: the schedule, not the frame rate, decides what runs.
    for (int i = 0; i < 20000 && !run.completed; ++i, ++run.frames) harness.Frame(i % 3 == 0 ? 0.05f : 0.02f);
    library::ScriptableVariableDatabase::TryGetVariable<float>(BattleReplayController::LOWEST_ARMY_HEALTH_VARIABLE,
                                                               run.lowestPercentAtEnd);
    director->GetUIContext()->SearchWithKey("Team1HealthPercentage", run.team1PercentAtEnd, false);
    // Both draws come after play and before the director is destroyed. The wide range, up to 2 to
    // the power of 30, makes it unlikely that two generators in different states give the same
    // number by chance.
    run.laterDraw = director->GetRandom(0, 1 << 30, BattleReplayController::RandomChannel::MISC_RANDOM);
    run.laterPlacementDraw = director->GetRandom(0, 1 << 30, 1);
    if (BattlefieldManager* field = director->Battlefield()) {
      for (const BattlefieldEntity* entity : field->GetEntities()) {
        std::string line = std::to_string(entity->GetSimMercenary()->uniqueId) + ":";
        for (const auto& status : entity->GetStatusList()) line += status.statusId + "x" + std::to_string(status.stackCount) + ";";
        run.statuses.push_back(line);
      }
    }
    engine::Destroy(director->gameObject());
    // The destruction is given a frame to take effect. The instance must be gone before the next
    // Replay, so that its request loads the scene again instead of meeting the old director.
    harness.Frame(0.02f);
    EXPECT_EQ(BattleReplayController::Instance(), nullptr);
    return run;
  }

  // The client's built-in resources and a notification centre counting "BattleReplayComplete".
  std::shared_ptr<library::NotificationCenter> ShippedSettingsAndNotifications() {
    engine::Resources::SetFolder(VYK_CLIENT_RESOURCES_DIR);
    auto notifications = std::make_shared<library::NotificationCenter>(harness.heartbeat);
    notifications->AddListener(BattleReplaySession::BATTLE_REPLAY_COMPLETE, library::NotifyDelegate<>([this] { ++announced; }));
    return notifications;
  }

  ReplayRun run;
  int announced = 0;
};

TEST_F(ReplayOfASample, TwoReplaysOfOneReportScheduleAndExecuteTheSameEvents) {
  const auto report = SampleReport();
  // Taken after the sample has been simulated, so objective events raised by the simulation itself
  // are not blamed on the replays.
  const size_t counted = objectives->raised.size();
  ASSERT_TRUE(report);
  ASSERT_FALSE(report->logs.empty());
  const ReplayRun first = Replay(report);
  const ReplayRun second = Replay(report);
  ASSERT_TRUE(first.completed);
  ASSERT_TRUE(second.completed);
  EXPECT_EQ(first.scheduled.size(), report->logs.size());
  EXPECT_EQ(first.scheduled, second.scheduled);
  EXPECT_EQ(first.expectedBits, second.expectedBits);
  EXPECT_EQ(first.executed, second.executed);
  EXPECT_EQ(first.instantContexts, second.instantContexts);
  EXPECT_EQ(first.laterDraw, second.laterDraw);
  EXPECT_EQ(first.laterPlacementDraw, second.laterPlacementDraw);
  EXPECT_EQ(first.entities, second.entities);
  EXPECT_EQ(first.statuses, second.statuses);
  size_t fighters = 0;
  for (const CombatLog& log : report->logs) fighters += log.LogType() == CombatLogType::Spawned ? 1 : 0;
  EXPECT_EQ(first.entities.size(), fighters) << "every spawn of the sample is a fighter";
  EXPECT_EQ(first.environment, second.environment);
  EXPECT_FALSE(first.environment.empty());
  EXPECT_EQ(first.tiles, second.tiles);
  ASSERT_GE(first.tiles.size(), 11u) << "ten tiles laid out and one at the follower's first arrival";
  EXPECT_EQ(first.tiles[0], "Debug/Battlefield/Tiles/StartTile#0") << "the road begins with the start tile";
  EXPECT_TRUE(first.strayOnFirstTile);
  size_t spawned = 0;
  for (const CombatLog& log : report->logs) spawned += log.LogType() == CombatLogType::Spawned ? 1 : 0;
  // Spawns are scheduled but not executed: a report of 40 entries with 2 spawns would give 40
  // scheduled and 38 executed events.
  EXPECT_EQ(first.executed.size(), report->logs.size() - spawned) << "every event but the spawns is executed";
  EXPECT_EQ(objectives->raised.size(), counted) << "a replay raises no objective events";

  // Channel 0 is a VykRandom seeded with the first Next() of the report seed's low 32 bits.
  library::VykRandom main(BattleReplayController::ReplaySeed(report->Seed()));
  library::VykRandom channel0(main.Next());
  // Builds the schedule a second time without a director, from the same entries and settings.
  // Equality shows that the director took nothing from channel 0 before scheduling, since an
  // earlier draw would shift the random times.
  BattleReplayCombatHandler reference;
  reference.Schedule(report->logs, ReplaySettings(), channel0);
  std::vector<std::string> expected;
  for (const auto& record : reference.CombatEvents()) expected.push_back(Describe(*record));
  EXPECT_EQ(first.scheduled, expected);
}

TEST_F(ReplayOfASample, TheHealthBarsFallWithTheHitsAndTheInstantContextNamesTheFightersTransforms) {
  const auto report = SampleReport();
  ASSERT_TRUE(report);
  // Installs a database with the one variable that Replay reads after play, starting at 1, so a
  // value below 1 must have been written during the replay. The instance is global and is removed
  // again before the first assertion on the run can leave the test.
  library::ScriptableVariableDatabase::SetInstance(library::ScriptableVariableDatabase::LoadFromJson(
      R"({"assets": [{"name": "LowestArmyHealthPercent", "type": "Float", "value": 1, "default": 1}],
          "variables": ["LowestArmyHealthPercent"]})"));
  const ReplayRun played = Replay(report);
  library::ScriptableVariableDatabase::SetInstance(nullptr);
  ASSERT_TRUE(played.completed);
  ASSERT_FALSE(played.health.empty());
  EXPECT_GT(played.maxHealth.first, 0) << "the attacker's troops at set-up";
  EXPECT_GT(played.maxHealth.second, 0) << "the defender's troops at set-up";
  for (const auto& after : played.health) {
    EXPECT_LE(after.first, played.maxHealth.first);
    EXPECT_LE(after.second, played.maxHealth.second);
  }
  const auto& end = played.healthAfterHit;
  ASSERT_GE(end.first, 0) << "the last attack was hit";
  // The sum of both sides is compared because the hit may fall on either of them.
  EXPECT_LT(end.first + end.second, played.maxHealth.first + played.maxHealth.second) << "the hit costs troops";
  // With 80 of 100 and 30 of 60 troops left the shares are 0.8 and 0.5, so the first side's bar
  // must show 0.8 and the shared variable 0.5. The health after the last hit can stand for the end
  // of play because the handler wounds nobody after it.
  const float first = static_cast<float>(end.first) / static_cast<float>(played.maxHealth.first);
  const float second = static_cast<float>(end.second) / static_cast<float>(played.maxHealth.second);
  EXPECT_FLOAT_EQ(played.team1PercentAtEnd, first);
  EXPECT_FLOAT_EQ(played.lowestPercentAtEnd, std::min(first, second)) << "the lower side's share";
  EXPECT_LT(played.lowestPercentAtEnd, 1.0f);
  EXPECT_GT(played.sourceTransforms, 0u);
  EXPECT_EQ(played.sourceTransformsOnTheirVehicle, played.sourceTransforms) << "each source's main vehicle";
}

TEST_F(ReplayOfASample, ASetUpWithoutSettingsFailsNamingThemAndTheNextRequestLoadsAgain) {
  const auto report = SampleReport();
  ASSERT_TRUE(report);
  engine::Resources::SetFolder("");
  std::vector<std::string> failures;
  bool loaded = false;
  // Registered before the request, so the waiter is in place whenever the set-up fails.
  BattleReplayController::RegisterOnSetupFailed([&](const std::string& pWhy) { failures.push_back(pWhy); });
  BattleReplayController::RegisterOnInstanceCreation([&] {
    BattleReplayController::Instance()->Setup(report, std::make_shared<library::VykRandom>(7), {}, {});
  });
  BattleReplayController::RegisterOnLoadComplete([&] { loaded = true; });
  for (int i = 0; i < 100 && failures.empty(); ++i) harness.Frame(1.0f / 30);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("Debug/Battlefield/BattleReplaySettings"), std::string::npos) << failures[0];
  EXPECT_FALSE(loaded) << "a failed set-up runs no load-complete callback";
  BattleReplayController* director = BattleReplayController::Instance();
  ASSERT_NE(director, nullptr);
  EXPECT_FALSE(director->IsLoading());
  EXPECT_EQ(director->LastSetupError(), failures[0]);
  // A failed set-up leaves its director in the scene. It is destroyed here so that the requests
  // below have to load the scene anew.
  engine::Destroy(director->gameObject());
  harness.Frame(0.02f);

  // A scene that fails to load tells the waiters; the request after it loads again.
  engine::SceneManager::FailNextLoad(BattleReplayController::BATTLE_REPLAY_WORLD_SCENENAME, "disk gone");
  bool created = false;
  // A new waiter is needed for the second failure. The count of exactly 2 also shows that the
  // first waiter was dropped once told, as it would otherwise add a third entry.
  BattleReplayController::RegisterOnSetupFailed([&](const std::string& pWhy) { failures.push_back(pWhy); });
  BattleReplayController::RegisterOnInstanceCreation([&] { created = true; });
  for (int i = 0; i < 20 && failures.size() < 2; ++i) harness.Frame(1.0f / 30);
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_NE(failures[1].find("disk gone"), std::string::npos) << failures[1];
  EXPECT_FALSE(created);
  // The failed load ran no creation callback, and this second request succeeds because the
  // arranged failure applies to one load only.
  BattleReplayController::RegisterOnInstanceCreation([&] { created = true; });
  for (int i = 0; i < 20 && !created; ++i) harness.Frame(1.0f / 30);
  EXPECT_TRUE(created);
}

TEST_F(ReplayOfASample, AnEnvironmentThatCannotBeLaidOutFailsTheSetUpNamingIt) {
  const auto report = SampleReport();
  ASSERT_TRUE(report);
  engine::Resources::SetFolder(VYK_CLIENT_RESOURCES_DIR);
  // Each case replaces only the environments of otherwise working settings, so the failure can be
  // traced to them. The text in named must appear in the reported reason: the empty list is named
  // as such, the unknown environment by its path.
  struct Case {
    std::vector<BattleReplaySettings::EnvironmentData> environments;
    const char* named;
  };
  for (const Case& c : {Case{{}, "Environments is empty"},
                        Case{{{"Debug/Battlefield/Environments/Nowhere", 1}}, "Debug/Battlefield/Environments/Nowhere"}}) {
    std::vector<std::string> failures;
    bool loaded = false;
    BattleReplayController::RegisterOnSetupFailed([&](const std::string& pWhy) { failures.push_back(pWhy); });
    BattleReplayController::RegisterOnInstanceCreation([&] {
      BattleReplaySettings settings = ReplaySettings();
      settings.Environments = c.environments;
      BattleReplayController::Instance()->SetSettingsOverride(settings);
      BattleReplayController::Instance()->Setup(report, std::make_shared<library::VykRandom>(7), {}, {});
    });
    BattleReplayController::RegisterOnLoadComplete([&] { loaded = true; });
    for (int i = 0; i < 100 && failures.empty(); ++i) harness.Frame(1.0f / 30);
    ASSERT_EQ(failures.size(), 1u) << c.named;
    EXPECT_NE(failures[0].find(c.named), std::string::npos) << failures[0];
    EXPECT_FALSE(loaded);
    BattleReplayController* director = BattleReplayController::Instance();
    ASSERT_NE(director, nullptr);
    EXPECT_FALSE(director->IsLoading());
    // The next case needs a director of its own, so the failed one is removed and a frame is run
    // before the loop goes on.
    engine::Destroy(director->gameObject());
    harness.Frame(0.02f);
  }
}

TEST_F(ReplayOfASample, ASessionPlaysTheReportFromTheBuiltInSettingsAndAnnouncesItsEnd) {
  const auto report = SampleReport();
  ASSERT_TRUE(report);
  auto notifications = ShippedSettingsAndNotifications();
  auto session = std::make_shared<BattleReplaySession>(report, notifications);
  std::optional<BattleReplaySession::Summary> summary;
  std::string failure;
  session->Start([&](const BattleReplaySession::Summary& pSummary) { summary = pSummary; },
                 [&](const std::string& pWhy) { failure = pWhy; });
  // Stops at the summary or at the first failure, after at most 150 s of scene time. The assertion
  // below prints the reason when the session failed.
  for (int i = 0; i < 3000 && !summary && failure.empty(); ++i) harness.Frame(0.05f);
  ASSERT_TRUE(summary) << failure;
  EXPECT_EQ(summary->scheduledEvents, report->logs.size());
  EXPECT_EQ(summary->executed.size(), summary->executedEvents);
  // Play advances in whole frames of 0.05 s, so it may end a little after the expected duration
  // but not before it.
  EXPECT_GE(summary->playedTime, summary->expectedDuration);
  // The health the run's log prints after every executed event: the sides lose troops as the
  // attacks land, and never regain them in the sample.
  ASSERT_EQ(summary->health.size(), summary->executed.size());
  ASSERT_FALSE(summary->health.empty());
  for (size_t i = 1; i < summary->health.size(); ++i) {
    EXPECT_LE(summary->health[i].first, summary->health[i - 1].first) << i;
    EXPECT_LE(summary->health[i].second, summary->health[i - 1].second) << i;
  }
  EXPECT_LT(summary->health.back().first + summary->health.back().second,
            summary->health.front().first + summary->health.front().second);
  harness.Frame(0.05f);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(BattleReplayController::Instance(), nullptr) << "closing destroys the director";
  // The session has already closed itself at the end of play, so this second closing must neither
  // announce again nor need a director.
  session->CloseWindow();
  harness.Frame(0.05f);
  EXPECT_EQ(announced, 1) << "closed once";

  // Needs only the report, so it works here although the director is already gone.
  const auto teams = BattleReplaySession::BuildTeams(*report);
  ASSERT_EQ(teams.size(), 2u);
  EXPECT_EQ(teams[0].TeamId, 1);
  EXPECT_EQ(teams[0].TeamName, GameText::Get("CombatAttacker")) << "the localised name";
  EXPECT_EQ(teams[0].LeaderId, 1001);
  EXPECT_TRUE(teams[0].Valid);
  // The record's display copy holds its own fields and the side's roster and powers.
  for (const char* key : {"TeamId", "TeamName", "LeaderId", "TeamColor", "Valid", "ModelContextData", "Roster", "InitialPower",
                          "FinalPower"}) {
    EXPECT_TRUE(teams[0].ModelContextData->count(key)) << key;
  }
  // Asserted, not expected, because the next line dereferences the list.
  ASSERT_TRUE(teams[0].ModelContextData->at("Roster").AsList());
  EXPECT_FALSE(teams[0].ModelContextData->at("Roster").AsList()->empty());
  EXPECT_EQ(teams[1].TeamId, 2);
  EXPECT_EQ(teams[1].LeaderId, 2002);
}

TEST_F(ReplayOfASample, ASessionDroppedDuringPlayLeavesTheDirectorsEvents) {
  const auto report = SampleReport();
  ASSERT_TRUE(report);
  auto notifications = ShippedSettingsAndNotifications();
  auto session = std::make_shared<BattleReplaySession>(report, notifications);
  session->Start(nullptr, nullptr);
  for (int i = 0; i < 200 && !(BattleReplayController::Instance() && BattleReplayController::Instance()->IsCombatPlaying()); ++i) {
    harness.Frame(0.05f);
  }
  BattleReplayController* director = BattleReplayController::Instance();
  ASSERT_TRUE(director);
  // Gives up the test's hold on the session in the middle of play. The director must carry on
  // without calling into it, and since the session makes the announcement, none may follow.
  session.reset();
  bool completed = false;
  // Subscribed only after the session is gone, so the end of play is observed by the test's own
  // handler.
  director->OnCombatComplete = director->OnCombatComplete + library::ActionSet<>::Action([&] { completed = true; });
  for (int i = 0; i < 400 && !completed; ++i) harness.Frame(0.05f);
  EXPECT_TRUE(completed) << "play ends with nobody holding the session";
  EXPECT_EQ(announced, 0);
  engine::Destroy(director->gameObject());
  harness.Frame(0.05f);
}

TEST_F(ReplayOfASample, TheBattleContextReplaysItsReportAndItsFinishClosesAReplayStillOpen) {
  const auto report = SampleReport();
  ASSERT_TRUE(report);
  auto notifications = ShippedSettingsAndNotifications();
  BattleContext context(nullptr, notifications);
  EXPECT_EQ(context.GetName(), "BattleContext");
  context.Setup(report);
  int started = 0;
  context.Start([&](library::IGameContext&) { ++started; });
  // No frame has run since Start, so the context calls back immediately and does not wait for the
  // scene to load.
  EXPECT_EQ(started, 1);
  ASSERT_TRUE(context.Session());
  // Popped while the replay still plays: the replay closes and announces its end once.
  for (int i = 0; i < 200 && !(BattleReplayController::Instance() && BattleReplayController::Instance()->IsSetUp()); ++i) {
    harness.Frame(0.05f);
  }
  ASSERT_TRUE(BattleReplayController::Instance());
  EXPECT_TRUE(BattleReplayController::Instance()->IsCombatPlaying());
  int finished = 0;
  context.Finish([&](library::IGameContext&) { ++finished; });
  // Finish also calls back at once, while the announcement and the removal of the director are
  // checked only after a further frame.
  EXPECT_EQ(finished, 1);
  harness.Frame(0.05f);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(BattleReplayController::Instance(), nullptr);

  // Started without Setup, the context still calls back, which brings started to 2, but it creates
  // no session.
  BattleContext empty(nullptr, notifications);
  empty.Start([&](library::IGameContext&) { ++started; });
  EXPECT_EQ(started, 2);
  EXPECT_FALSE(empty.Session()) << "no report: nothing is replayed";
}

}  // namespace
}  // namespace vyk::quillon::testing
