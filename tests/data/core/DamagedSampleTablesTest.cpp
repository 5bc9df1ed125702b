// Damaged copies of the sample research, alliance, goal, information, menu, battle, building,
// bundle and gift bar table files, built the way the game data loader builds each table of its
// bundle (CreateTable, the creator it registers per file): every cut of a file and every byte
// overwritten either builds the table or fails with a GameDataLoadError that says why, and never
// crashes, reads outside the bytes (the sanitizer build runs this too) or fails any other way.
// A table that builds answers its look-ups. One byte short of a whole file always fails.

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/FileSystem.h"
#include "data/core/AchievementGameData.h"
#include "data/core/AllianceGameData.h"
#include "data/core/BattleGameData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/BundleGameData.h"
#include "data/core/GameData.h"
#include "data/core/GiftBarGameData.h"
#include "data/core/IndependentMenuGameData.h"
#include "data/core/NewsGameData.h"
#include "data/core/ObjectiveGameData.h"
#include "data/core/TableCreation.h"
#include "data/core/TechGameData.h"
#include "log/Debug.h"

namespace vyk::quillon {
namespace {

// Feeds sample table files, whole and damaged, through one build function per table type. Builder
// hides the type: it calls CreateTable, runs that table's look-ups and reduces the outcome to a
// string, where empty means built and other text is the reason it did not. The test first proves
// that the undamaged file builds, then tries its prefixes and its single-byte changes. Results of
// damaged builds are mostly discarded, because the checks that matter sit inside the build
// function. A sample that can't be read is reported here and comes back as "", which the size
// check in the test then stops on.
std::string SampleFile(const std::string& pName) {
  auto bytes = library::FileSystem::ReadAllBytes(std::string(VYK_SAMPLE_DATA_DIR) + "/bundles/game_data/" + pName);
  EXPECT_TRUE(bytes) << pName;
  return bytes.value_or("");
}

// "" when the bytes build a table (whose look-ups then answer), else the loader's reason.
template <class Table>
std::function<std::string(const std::string&)> Builder(std::function<void(const Table&)> pLookUps) {
  // The look-ups are captured by value because the returned function outlives this call.
  return [pLookUps](const std::string& pBytes) -> std::string {
    std::shared_ptr<const Table> table;
    try {
      table = CreateTable<Table>(pBytes);
    } catch (const GameDataLoadError& failure) {
      // An empty reason would read as success to the caller, since "" stands for a built table, so
      // it is replaced by a text.
      return std::string(failure.what()).empty() ? std::string("a failure without a reason") : failure.what();
    } catch (const std::exception& failure) {
      // ADD_FAILURE records the failure and lets the function go on to its return. The ASSERT
      // macros can't be used here, because they return without a value and this function returns a
      // string.
      ADD_FAILURE() << "not a load error: " << failure.what();
      return failure.what();
    }
    if (!table) {
      ADD_FAILURE() << "no table and no error";
      return "no table";
    }
    // This runs outside the try block, so an exception from a look-up is not turned into a load
    // failure reason. It leaves the build function and fails the test.
    pLookUps(*table);
    return "";
  };
}

// The std::function erases the table type, so that tables of different classes fit in one vector.
struct SampleTable {
  const char* file;
  std::function<std::string(const std::string&)> build;
};

// Damaged objective rows log their unknown scale types: thousands of lines that say nothing here.
struct QuietLog {
  // SetLineSink hands back the sink it replaces. Keeping it lets the destructor put it back, also
  // when an ASSERT leaves the test early.
  QuietLog() : previous(Debug::SetLineSink([](const LogLine&) {})) {}
  ~QuietLog() { Debug::SetLineSink(previous); }
  Debug::LineSink previous;
};

TEST(DamagedSampleTables, BuildOrFailWithALoadError) {
  // The object needs a name: an unnamed temporary would be destroyed at the end of this statement
  // and logging would be back on before the first build.
  const QuietLog quiet;
  // To cover another table, add its file name and a Builder whose look-ups walk the rows the table
  // reports. Keys come from the built table itself, so damaged keys are looked up too.
  const std::vector<SampleTable> tables = {
      {"TechsData.bytes", Builder<TechGameData>([](const TechGameData& pTable) {
         for (const auto& tech : pTable.Techs()) {
           const int32_t max = pTable.GetMaxLevel(tech.TechId);
           (void)pTable.IsMaxTechLevel(tech.TechId, max);
           (void)pTable.GetTechLevel(tech.TechId, max);
           (void)pTable.GetTechOfType(tech.TechType);
           (void)pTable.GetTechLocalizedDescription(tech.TechId, max, nullptr);
         }
       })},
      {"TechTree.bytes", Builder<TechTreeGameData>([](const TechTreeGameData& pTable) {
         for (const auto& tree : pTable.GetTechTrees()) (void)pTable.GetTechTreeDataType(tree.TechType);
       })},
      {"AllianceData.bytes", Builder<AllianceGameData>([](const AllianceGameData& pTable) {
         for (const auto& banner : pTable.GetBannerList()) (void)pTable.GetBannerSpriteName(banner.ID);
         (void)pTable.GetVariable("MaxMercenariesPerRally");
         std::vector<int32_t> ids;
         pTable.GetAllianceResearchIDs(ids);
         for (const int32_t id : ids) {
           const auto* research = pTable.GetAllianceResearch(id);
           if (!research) continue;
           // Runs from 0 to one past the maximum, so a research with maximum level 3 is asked for
           // levels 0, 1, 2, 3 and 4. Levels without cost targets give null and are skipped.
           for (int32_t level = 0; level <= AllianceGameData::GetMaxLevel(*research) + 1; ++level) {
             const auto* targets = pTable.GetAllianceResearchCostTargets(id, level);
             if (!targets) continue;
             for (const auto& target : *targets) (void)pTable.GetAllianceResearchCost(target.CostId, 1);
           }
         }
         pTable.GetAllianceRequestBucketIds(ids);
         for (const int32_t id : ids) (void)pTable.GetRequestById(id);
       })},
      {"Objectives.bytes", Builder<ObjectiveGameData>([](const ObjectiveGameData& pTable) {
         for (const auto& [name, group] : pTable.Storage().objectivesByName) {
           const auto* found = pTable.GetObjectives(name);
           if (!found) continue;
           for (const auto& objective : found->GetObjectives()) (void)ObjectiveGameData::GetScaledTargetNumber(objective, 3);
         }
         std::vector<SimpleTelemetry> telemetry;
         // The callback answers null to whatever name it is asked for, so the telemetry look-up
         // has to cope with values it can't get.
         for (const auto& [event, root] : pTable.Storage().simpleTelemetryByEvent) {
           (void)pTable.GetSimpleTelemetry(event, [](const std::string&) { return nullptr; }, telemetry);
         }
       })},
      {"Achievements.bytes", Builder<AchievementGameData>([](const AchievementGameData& pTable) {
         (void)pTable.GetAll();
         for (const auto& [id, row] : pTable.Storage().achievementById) {
           if (const auto* achievement = pTable.GetFromId(id)) (void)achievement->GetRewards();
         }
       })},
      {"Recommended.bytes", Builder<RecommendedGameData>([](const RecommendedGameData& pTable) {
         for (const auto& action : pTable.GetAllNextActions()) (void)pTable.GetFromId(action.Id)->GetRewards();
       })},
      {"Tasks.bytes", Builder<TaskGameData>([](const TaskGameData& pTable) { (void)pTable.GetRepeatableTasks(); })},
      {"News.bytes", Builder<NewsGameData>([](const NewsGameData& pTable) { (void)pTable.GetAllNews(); })},
      {"PushNotification.bytes", Builder<PushNotificationGameData>([](const PushNotificationGameData& pTable) {
         for (const auto& kind : pTable.GetAll()) (void)pTable.GetServerData(kind.Id);
       })},
      {"Codex.bytes", Builder<CodexGameData>([](const CodexGameData& pTable) {
         for (const int32_t category : pTable.GetAllCategoryIds()) (void)pTable.GetEntriesFromCategory(category);
       })},
      {"IndependentMenuData.bytes", Builder<IndependentMenuGameData>([](const IndependentMenuGameData& pTable) {
         std::vector<std::string> buttons;
         for (const auto& [menu, locations] : pTable.ButtonReferencesByMenuThenByLocation) {
           // A menu can be stored without a location map, which has to be ruled out before the map
           // is walked.
           if (!locations) continue;
           for (const auto& [location, references] : *locations) pTable.GetButtonReferences(menu, location, buttons);
         }
       })},
      {"BattleData.bytes", Builder<BattleGameData>([](const BattleGameData& pTable) {
         (void)pTable.GetProjectileFromReference("");
         (void)pTable.GetFXLoadout("");
       })},
      {"BaseBuildingData.bytes", Builder<BuildingGameData>([](const BuildingGameData& pTable) {
         for (const auto& building : pTable.GetBuildings()) {
           (void)pTable.GetBuildingByType(building.Type);
           (void)pTable.GetBuildingDataForSlotType(building.SlotType);
         }
         (void)pTable.GetProps();
       })},
      {"BundleData.bytes", Builder<BundleGameData>([](const BundleGameData& pTable) {
         // The id and the price tier are optional in a row. A missing one is looked up as the
         // empty string.
         for (const auto& bundle : pTable.GetAllBundles()) {
           (void)pTable.GetBundleDefinitionData(bundle.BundleId.value_or(""));
           (void)pTable.GetBundleTierPriceData(bundle.RegularPriceTier.value_or(""));
         }
       })},
      {"GiftBar.bytes", Builder<GiftBarGameData>([](const GiftBarGameData& pTable) {
         for (const auto& bar : pTable.GetGiftBars()) (void)pTable.GetGiftBar(bar.Reference.value_or(""));
       })},
  };
  for (const SampleTable& table : tables) {
    SCOPED_TRACE(table.file);
    const std::string bytes = SampleFile(table.file);
    // Ends the test if the sample is missing or tiny. The subtraction of one from the size further
    // down relies on the file not being empty.
    ASSERT_GT(bytes.size(), 2U);
    // Without this baseline a broken sample or look-up would pass unnoticed, as the damaged builds
    // below may fail with a reason.
    ASSERT_EQ(table.build(bytes), "") << "the sample file itself builds";
    // Starts with the empty file and stops before the whole one: a file of 100 bytes gives
    // prefixes of 0 to 99 bytes.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
      SCOPED_TRACE("cut at " + std::to_string(cut));
      (void)table.build(bytes.substr(0, cut));
    }
    // The loop above accepts either outcome, because a prefix that ends between two rows can be a
    // valid shorter table. The last byte belongs to an unfinished row once it is missing, so here
    // a failure is required.
    EXPECT_NE(table.build(bytes.substr(0, bytes.size() - 1)), "") << "one byte short";
    for (size_t at = 0; at < bytes.size(); ++at) {
      // Two of the values have the top bit set and two have it clear. In a protobuf varint that
      // bit says whether another byte follows, so lengths and numbers get both stretched and cut
      // short.
      for (const char replacement : {'\xff', '\x00', '\x7f', '\x80'}) {
        SCOPED_TRACE("byte " + std::to_string(at));
        // A fresh copy for each value keeps the damage to one byte. Where the sample already holds
        // that value, the copy is undamaged and builds.
        std::string damaged = bytes;
        damaged[at] = replacement;
        (void)table.build(damaged);
      }
    }
  }
}

}  // namespace
}  // namespace vyk::quillon
