// The objective table (groups, scaled targets, telemetry trees) and the achievement,
// recommended action and task tables that name its groups.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "data/core/AchievementGameData.h"
#include "data/core/GameData.h"
#include "data/core/ObjectiveGameData.h"

namespace vyk::quillon {
namespace {

// Builds small goal tables in memory, encodes them with codec::EncodeTable and reads them back
// through each table's Create, so a look-up test also exercises the table's reader. Target and
// Node make single rows, and Objectives joins them into the table that the group and telemetry
// tests each build afresh. Scaled targets are checked through a static call that needs no table.
// Rows stored as nullopt and bytes that do not decode are part of the data, because callers must
// see the first as absent and the second as GameDataLoadError.
data::Objective Target(const char* pType, int32_t pTarget, float pScale) {
  data::Objective objective;
  objective.ObjectiveType = std::string("Build");
  objective.TargetNumber = pTarget;
  // A null pType has to become an absent text; building a string from a null pointer is undefined.
  objective.TargetScaleType = pType ? data::Text(pType) : std::nullopt;
  objective.TargetScaleValue = pScale;
  return objective;
}

TEST(ObjectiveGameDataTest, ScaledTargetsGrowWithTheLevelAndSaturate) {
  struct Case {
    const char* type;
    int32_t target;
    float scale;
    int32_t level;
    int64_t expect;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Growth starts after level 1: LinearAdd gives 10 + 2.5 x 3 = 17.5 at level 4, cut to 17, and
  // Compound gives 10 x 1.5^2 = 22.5 at level 3, cut to 22. Absolute, an unknown type and no type
  // at all leave the target at 10. The factor 1000^99 is far outside int64_t, so the result must
  // be held at the limit of its sign before the conversion, which is undefined for a value out of
  // range. NaN has no order against the limits and yields 0.
  for (const Case& c : {Case{"LinearAdd", 10, 2.5F, 4, 17}, Case{"Compound", 10, 1.5F, 3, 22},
                        Case{"Compound", 10, 1.5F, 2, 15}, Case{"Compound", 10, 1.5F, 1, 10},
                        Case{"LinearAdd", 10, 2.5F, 1, 10}, Case{"Absolute", 10, 9.0F, 7, 10},
                        Case{"Unknown", 10, 9.0F, 7, 10}, Case{nullptr, 10, 9.0F, 7, 10},
                        Case{"Compound", 10, 1000.0F, 100, std::numeric_limits<int64_t>::max()},
                        Case{"Compound", -10, 1000.0F, 100, std::numeric_limits<int64_t>::min()},
                        Case{"LinearAdd", 10, nan, 3, 0}}) {
    // The type is replaced by a text when null, since a null C string may not be streamed.
    EXPECT_EQ(ObjectiveGameData::GetScaledTargetNumber(Target(c.type, c.target, c.scale), c.level), c.expect)
        << (c.type ? c.type : "(none)") << " " << c.target << " x" << c.scale << " at " << c.level;
  }
}

// A node matches when the payload holds pKeyType under pKey. Its value is read from "amount", and
// pCanBeRoot is 1 when the node may be reported itself.
data::SimpleTelemetryEvent Node(std::string pKey, std::string pKeyType, int32_t pCanBeRoot,
                                std::vector<data::SimpleTelemetryEvent> pSubEvents = {}) {
  data::SimpleTelemetryEvent node;
  node.Key = std::move(pKey);
  node.KeyType = std::move(pKeyType);
  node.ValueKey = std::string("amount");
  node.canBeRoot = pCanBeRoot;
  node.SubEvents = std::move(pSubEvents);
  return node;
}

std::shared_ptr<const ObjectiveGameData> Objectives() {
  data::ObjectiveGameDataStorage storage;
  data::ObjectiveData group{std::string("intro"), {Target("Absolute", 3, 0), Target("LinearAdd", 1, 1)}};
  storage.objectivesByName.insert_or_assign("intro", group);
  // The key is present but its row is absent, which GetObjectives must answer with nullptr just as
  // it does for an unknown key.
  storage.objectivesByName.insert_or_assign("gone", std::nullopt);
  storage.trackedEvents.insert("Build");
  // Build -> kind Barracks (reportable) | kind Farm (not reportable) -> tier 2 (reportable)
  //       -> kind Barracks again, under another name.
  auto twice = Node("kind", "Barracks", 1);
  twice.arbitraryNameOverride = std::string("BarracksAgain");
  // The root has no key, so it matches whatever the payload holds. Event names grow along the path
  // from the event's own name: "Build", then "Farm", then "2" gives "BuildFarm2", unless a node's
  // override replaces the whole name.
  storage.simpleTelemetryByEvent.insert_or_assign(
      "Build", Node("", "", 1, {Node("kind", "Barracks", 1), Node("kind", "Farm", 0, {Node("tier", "2", 1)}), twice}));
  storage.userDataEvents.push_back({std::string("Power"), std::string("intro"), std::string()});
  return ObjectiveGameData::Create(codec::EncodeTable(storage));
}

TEST(ObjectiveGameDataTest, GroupsByReference) {
  const auto table = Objectives();
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->GetObjectives("intro"), nullptr);
  EXPECT_EQ(table->GetObjectives("intro")->objectives.size(), 2u);
  EXPECT_EQ(table->GetObjectives("gone"), nullptr) << "stored absent";
  EXPECT_EQ(table->GetObjectives("other"), nullptr);
  EXPECT_TRUE(table->GetTrackedEvents().contains("Build"));
  ASSERT_EQ(table->GetUserDataTelemetryEvents().size(), 1u);
  EXPECT_EQ(table->GetUserDataTelemetryEvents()[0].Objective, "intro");
  EXPECT_THROW(ObjectiveGameData::Create("\x0a\x05zz"), GameDataLoadError);
}

TEST(ObjectiveGameDataTest, TelemetryReportsTheMostSpecificMatchingNodes) {
  const auto table = Objectives();
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, library::Value>> payload;
    std::vector<std::pair<std::string, std::string>> expect;  // name, value text
  };
  // In the first case two siblings match and both are reported, while the root stays silent
  // because something below it answered. In the second, Farm matches but may not be reported and
  // its tier child finds no key, so the root reports. An event counts 1 unless the payload has an
  // "amount", as in the third case.
  const Case cases[] = {
      {"kind Barracks: both matching children, each once", {{"kind", library::Value(std::string("Barracks"))}},
       {{"BuildBarracks", "1"}, {"BarracksAgain", "1"}}},
      {"kind Farm, no tier: the unreportable child falls back to the root", {{"kind", library::Value(std::string("Farm"))}},
       {{"Build", "1"}}},
      {"kind Farm, tier 2, with an amount",
       {{"kind", library::Value(std::string("Farm"))}, {"tier", library::Value(std::string("2"))},
        {"amount", library::Value(int32_t{40})}},
       {{"BuildFarm2", "40"}}},
  };
  for (const Case& c : cases) {
    // The stale entry proves that the output list is replaced and not appended to.
    std::vector<SimpleTelemetry> out{{"stale", library::Value()}};
    // The returned pointer refers into the case's own payload, which outlives the call; nullptr
    // means that the payload lacks the key.
    auto lookup = [&](const std::string& pKey) -> const library::Value* {
      for (const auto& [key, value] : c.payload) {
        if (key == pKey) return &value;
      }
      return nullptr;
    };
    ASSERT_TRUE(table->GetSimpleTelemetry("Build", lookup, out)) << c.what;
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& event : out) got.emplace_back(event.eventName, event.value.ToString());
    EXPECT_EQ(got, c.expect) << c.what;
  }
  std::vector<SimpleTelemetry> out{{"stale", library::Value()}};
  // An event without a telemetry tree returns false, and the list is emptied all the same, so no
  // earlier results are left for the caller.
  EXPECT_FALSE(table->GetSimpleTelemetry("Train", [](const std::string&) { return nullptr; }, out));
  EXPECT_TRUE(out.empty());
}

TEST(GoalTablesTest, AchievementsAndTheirRewards) {
  data::AchievementGameDataStorage storage;
  data::AchievementData first{std::string("FirstFarm"), 11, std::string("intro"), std::string(), std::string("ach_1"),
                              std::vector<data::Obtainable>{{1, 2, 50}}};
  data::AchievementData bare{std::string("Bare"), 12, std::string("intro"), std::string(), std::string(), std::nullopt};
  // Id 12 goes in before 11, which lets the test tell the order of insertion from an order by id.
  storage.achievementById.insert_or_assign(12, bare);
  storage.achievementById.insert_or_assign(11, first);
  // An absent row is skipped by GetAll as well, hence two achievements below and not three.
  storage.achievementById.insert_or_assign(13, std::nullopt);
  const auto table = AchievementGameData::Create(codec::EncodeTable(storage));
  ASSERT_NE(table->GetFromId(11), nullptr);
  EXPECT_EQ(table->GetFromId(11)->GetRewards(), (std::vector<data::Obtainable>{{1, 2, 50}}));
  ASSERT_NE(table->GetFromId(12), nullptr);
  // A reward list stored as nullopt reads as an empty one, so callers need no separate check.
  EXPECT_TRUE(table->GetFromId(12)->GetRewards().empty());
  EXPECT_EQ(table->GetFromId(13), nullptr);
  EXPECT_EQ(table->GetFromId(99), nullptr);
  auto all = table->GetAll();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].Id, 12) << "the table's order";
  all.clear();
  EXPECT_EQ(table->GetAll().size(), 2u) << "a new list each call";
  EXPECT_THROW(AchievementGameData::Create("\xff"), GameDataLoadError);
}

TEST(GoalTablesTest, RecommendedActionsInFileOrder_AndTasks) {
  data::RecommendedGameDataStorage storage;
  storage.nextActions.push_back({std::string("BuildFarm"), 5, std::string("intro"), std::string(), std::nullopt});
  storage.nextActions.push_back({std::string("Repeat"), 5, std::string("later"), std::string(),
                                 std::vector<data::Obtainable>{{1, 1, 1}}});
  storage.nextActions.push_back({std::string("Train"), 6, std::string("train"), std::string("Skip"), std::nullopt});
  const auto table = RecommendedGameData::Create(codec::EncodeTable(storage));
  // Both rows with id 5 stay in the list; only the look-up by id has to choose between them.
  ASSERT_EQ(table->GetAllNextActions().size(), 3u);
  ASSERT_NE(table->GetFromId(5), nullptr);
  EXPECT_EQ(table->GetFromId(5)->Reference, "BuildFarm") << "the earlier of two with one id";
  EXPECT_TRUE(table->GetFromId(5)->GetRewards().empty());
  EXPECT_EQ(table->GetFromId(7), nullptr);

  data::TaskGameDataStorage tasks;
  data::TaskData daily;
  daily.Reference = std::string("DailyChores");
  daily.Calendar = std::string("Daily");
  daily.NumberSimultaneous = std::make_shared<data::BoostableInt>(3, std::vector<int32_t>{4}, "Player");
  tasks.repeatableTasks.push_back(daily);
  // A default row has no NumberSimultaneous. The null pointer must survive encoding and reading as
  // null, not come back as a value of 0.
  tasks.repeatableTasks.push_back(data::TaskData{});
  const auto taskTable = TaskGameData::Create(codec::EncodeTable(tasks));
  ASSERT_EQ(taskTable->GetRepeatableTasks().size(), 2u);
  EXPECT_EQ(taskTable->GetRepeatableTasks()[0].Calendar, "Daily");
  ASSERT_NE(taskTable->GetRepeatableTasks()[0].NumberSimultaneous, nullptr);
  EXPECT_EQ(taskTable->GetRepeatableTasks()[0].NumberSimultaneous->Value, 3);
  EXPECT_EQ(taskTable->GetRepeatableTasks()[1].NumberSimultaneous, nullptr);
}

}  // namespace
}  // namespace vyk::quillon
