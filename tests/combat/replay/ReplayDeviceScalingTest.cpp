// The replay's set-up follows the device scaling service bound in the application container: the
// timeline's preload count is the battlefield's entity template count times the device's
// entity-count modifier, and a modifier that is not a number fails the set-up naming it, telling
// the waiters and running no load-complete callback. The set-up spawns the report's fighters
// under the roots of their teams and tells the director's listeners before it completes. The
// road's spawn volumes preload by the device's misc spawn modifier, and a misc modifier that is not
// a number is reported under its own field's name.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/device/IDeviceScalerManager.h"
#include "app/runtime/GameContainer.h"
#include "assets/loaders/BattleAssetManager.h"
#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/battlefield/BattlefieldSpawnVolume.h"
#include "combat/replay/BattleReplayController.h"
#include "core/VykRandom.h"
#include "log/Debug.h"
#include "records/CSVToJSONUtil.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "tests/combat/BattleReportFixture.h"

namespace vyk::quillon::testing {
namespace {

// Stands in for the device service with fixed settings. It reports no halt and ignores prompt
// subscriptions, so CurrentSettings is the one answer that varies between tests.
class FixedScaler final : public IDeviceScalerManager {
 public:
  // Both modifiers stay text, so a test can hand over "half" or "" unparsed. A misc modifier left
  // out is nullopt, which is a different input from an empty string.
  explicit FixedScaler(std::string pModifier, std::optional<std::string> pMiscModifier = std::nullopt) {
    entry.BattleEntityCountModifier = std::move(pModifier);
    entry.BattleMiscSpawnModifier = std::move(pMiscModifier);
  }
  bool IsHalting() const override { return false; }
  void SubscribeOnLowEndDevicePromptStatusChanged(const StatusDelegate&) override {}
  void UnsubscribeOnLowEndDevicePromptStatusChanged(const StatusDelegate&) override {}
  void ResumeGameFromLowEndDevicePause() override {}
  std::optional<data::DeviceScalerDataEntry> CurrentSettings() const override { return entry; }
  data::DeviceScalerDataEntry entry;
};

class ReplayOnADevice : public ReplaySceneFixture {
 protected:
  // SetUpOn's early return for a missing report skips its own reset, and the container it
  // registered lives on that call's stack. Clearing the pointer here, ahead of the base clean-up,
  // covers that path.
  void TearDown() override {
    library::GameContainer::SetDiContainer(nullptr);
    ReplaySceneFixture::TearDown();
  }
  // Plain values copied out while the scene still stands, so a test can check them after SetUpOn
  // has destroyed the director and purged the pools.
  struct Outcome {
    bool loaded = false;
    std::vector<std::string> failures;
    // Stays -1 when no director exists at the end of the run, which keeps that case apart from a
    // computed count of 0.
    int32_t preloadCount = -1;
    size_t templateVehicles = 0;
    size_t fighters = 0;          // the report's Spawned events of units other than turrets
    size_t spawned = 0;           // the battlefield's entities after the set-up
    size_t underTheirTeamRoot = 0;
    int spawnCompleteBeforeLoad = 0;
    int spawnComplete = 0;
    int32_t sceneryPooled = 0;    // idle copies in the pool of the first scenery template
    std::vector<std::string> logged;
  };
  // Runs one whole replay set-up against a device with the given modifiers: binds the services,
  // drives frames until the set-up loads or fails, records the result, then takes the scene down.
  // Each call builds its own container and pools, so one test can call it several times.
  Outcome SetUpOn(const std::string& pModifier, std::optional<std::string> pMiscModifier = std::nullopt) {
    di::Container container;
    container.BindInstance<IDeviceScalerManager>(std::make_shared<FixedScaler>(pModifier, pMiscModifier));
    auto pools = std::make_shared<BattleAssetManager>(harness.mainLoop);
    container.BindInstance<BattleAssetManager>(pools);
    pools->InitializeSystem();
    library::GameContainer::SetDiContainer(&container);
    const auto report = std::dynamic_pointer_cast<const CombatReport>(Simulated("sample-raid"));
    Outcome outcome;
    // The sink writes into the local outcome by reference, so each return below has to put the
    // previous sink back first.
    const Debug::Sink previousSink =
        Debug::SetSink([&](LogLevel, std::string_view, std::string_view pText) { outcome.logged.emplace_back(pText); });
    if (!report) {
      Debug::SetSink(previousSink);
      ADD_FAILURE() << "no sample report";
      return outcome;
    }
    BattleReplayController::RegisterOnSetupFailed([&](const std::string& pWhy) { outcome.failures.push_back(pWhy); });
    // Reports identify units by the hash of their name, so turrets are left out of the expected
    // fighter count by comparing hashes.
    const int32_t turret = CSVToJSONUtil::GetStringHash("turret");
    for (const CombatLog& log : report->logs) {
      if (log.LogType() == CombatLogType::Spawned && log.Source() && log.Source()->unit.unitId != turret) ++outcome.fighters;
    }
    BattleReplayController::RegisterOnInstanceCreation([&] {
      BattleReplayController* created = BattleReplayController::Instance();
      // The new action is added to the existing set rather than replacing it, and before Setup is
      // called, so a spawn event raised during the set-up is counted.
      created->OnEntitySpawnComplete =
          created->OnEntitySpawnComplete + library::ActionSet<>::Action([&] { ++outcome.spawnComplete; });
      created->Setup(report, std::make_shared<library::VykRandom>(7), {}, {});
    });
    // Copies the spawn count at the moment of loading. Comparing it with the final count shows
    // whether the event came before or after the load.
    BattleReplayController::RegisterOnLoadComplete([&] {
      outcome.loaded = true;
      outcome.spawnCompleteBeforeLoad = outcome.spawnComplete;
    });
    // At most 200 frames of 1/30 s, about 6.7 simulated seconds, so a set-up that never finishes
    // ends in failed expectations instead of a hang. Either a load or a first failure ends the
    // wait.
    for (int i = 0; i < 200 && !outcome.loaded && outcome.failures.empty(); ++i) harness.Frame(1.0f / 30);
    // One frame past the end gives a repeated spawn event or a second failure the chance to show
    // up in the counts.
    harness.Frame(1.0f / 30);
    // Has to be read before the purge below, which would empty the pool being measured.
    outcome.sceneryPooled = pools->IdleCount(BattlefieldSpawnVolume::SceneryTemplateNames()[0]);
    BattleReplayController* director = BattleReplayController::Instance();
    if (director) {
      outcome.preloadCount = director->CombatEventHandler()->PreloadCount;
      if (director->Battlefield() && director->Battlefield()->GetEntityTemplate()) {
        outcome.templateVehicles = static_cast<size_t>(director->Battlefield()->GetEntityTemplate()->VehicleCount);
      }
      if (BattlefieldManager* field = director->Battlefield()) {
        outcome.spawned = field->GetEntities().size();
        for (BattlefieldEntity* entity : field->GetEntities()) {
          // As an unsigned index, the team id needs just the one comparison with the root count
          // before it is used.
          const auto team = static_cast<size_t>(entity->GetTeamId());
          if (team < field->TeamEntityRoots.size() && entity->transform()->parent() == field->TeamEntityRoots[team].Get()) {
            ++outcome.underTheirTeamRoot;
          }
        }
      }
      // The director goes first, and the frame after it lets the destruction run while the pools
      // and the container are still in place.
      engine::Destroy(director->gameObject());
      harness.Frame(0.02f);
    }
    pools->Purge();
    Debug::SetSink(previousSink);
    // The container is a local of this method, so the global pointer must be dropped before
    // returning.
    library::GameContainer::SetDiContainer(nullptr);
    return outcome;
  }
};

TEST_F(ReplayOnADevice, ThePreloadCountFollowsTheEntityTemplateAndTheDevicesModifier) {
  struct Case {
    const char* modifier;
    int32_t count;
  };
  // With 5 vehicles in the template, "0.5" gives 2.5 and expects 2, while "0.7" gives 3.5 and
  // expects 4: halves round to the even neighbour. An empty modifier expects the same 5 as "1".
  for (const Case& c : {Case{"1", 5}, Case{"0.5", 2}, Case{"0.7", 4}, Case{"", 5}}) {
    const Outcome outcome = SetUpOn(c.modifier);
    EXPECT_TRUE(outcome.loaded) << c.modifier;
    EXPECT_TRUE(outcome.failures.empty()) << c.modifier;
    EXPECT_EQ(outcome.templateVehicles, 5u) << "the scene's standard entity template";
    EXPECT_EQ(outcome.preloadCount, c.count) << c.modifier;
  }
}

TEST_F(ReplayOnADevice, TheSetUpSpawnsTheReportsFightersUnderTheirTeamRootsBeforeItCompletes) {
  const Outcome outcome = SetUpOn("1");
  ASSERT_TRUE(outcome.loaded);
  // Without this guard the equalities below would also hold for a report with no fighters, as 0
  // equals 0.
  ASSERT_GT(outcome.fighters, 0u) << "the sample report spawns fighters";
  EXPECT_EQ(outcome.spawned, outcome.fighters);
  EXPECT_EQ(outcome.underTheirTeamRoot, outcome.fighters) << "each entity under the root of its team";
  EXPECT_EQ(outcome.spawnCompleteBeforeLoad, 1) << "the director's listeners hear of the spawn before the set-up ends";
  // Still one after the extra frame, so the event is not raised again once loading is done.
  EXPECT_EQ(outcome.spawnComplete, 1);
}

TEST_F(ReplayOnADevice, AModifierThatIsNotANumberFailsTheSetUpNamingIt) {
  const Outcome outcome = SetUpOn("half");
  EXPECT_FALSE(outcome.loaded) << "a failed set-up runs no load-complete callback";
  // Exactly one report of the failure; the assertion also protects the index into failures below.
  ASSERT_EQ(outcome.failures.size(), 1u);
  EXPECT_NE(outcome.failures[0].find("BattleEntityCountModifier \"half\""), std::string::npos) << outcome.failures[0];
  // The next request loads again and succeeds on a sound device.
  const Outcome next = SetUpOn("1");
  EXPECT_TRUE(next.loaded);
}

TEST_F(ReplayOnADevice, TheRoadsSpawnVolumesPreloadByTheMiscModifierAndABadOneIsNamedAsItself) {
  // The baseline leaves the misc modifier unset and must pool something, otherwise the zero
  // expected for "0" would prove nothing.
  const Outcome plain = SetUpOn("1");
  ASSERT_TRUE(plain.loaded);
  ASSERT_GT(plain.sceneryPooled, 0) << "the sample road's volumes preload their scenery";
  const Outcome none = SetUpOn("1", "0");
  ASSERT_TRUE(none.loaded);
  EXPECT_EQ(none.sceneryPooled, 0) << "a device of modifier 0 preloads no scenery";

  // The entity-count modifier stays valid, so a complaint can come from the misc field alone.
  const Outcome bad = SetUpOn("1", "lots");
  EXPECT_TRUE(bad.loaded) << "a volume's failed preload does not fail the replay";
  EXPECT_EQ(bad.sceneryPooled, 0);
  std::string all;
  // Joined into one text so the checks don't depend on which log line carries the message, and a
  // failure prints the whole log.
  for (const std::string& line : bad.logged) all += line + "\n";
  EXPECT_NE(all.find("BattleMiscSpawnModifier \"lots\" is not a decimal number"), std::string::npos) << all;
  EXPECT_EQ(all.find("BattleEntityCountModifier"), std::string::npos) << "the entity-count field is sound: " << all;
}

}  // namespace
}  // namespace vyk::quillon::testing
