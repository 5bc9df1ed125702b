// Pushed feed events as overlay notifications: which categories announce themselves, the values
// a notification carries, and whether the local player won a reported battle.
#include <gtest/gtest.h>

#include <memory>
#include <chrono>
#include <string>
#include <vector>

#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "core/DataCenter.h"
#include "data/core/LogisticsGameData.h"
#include "map/armies/IScanManager.h"
#include "social/feed/FeedItemContents.h"

namespace vyk::quillon {
namespace {

using network::Json;

// Builds a display package with or without the "DisplayNotification" entry. A null argument leaves
// the entry out, so a test can tell a missing value from one that is present.
data::DisplayPackageData Package(const char* pAnnounce) {
  data::DisplayPackageData package;
  if (pAnnounce != nullptr) package.contents.insert_or_assign("DisplayNotification", std::string(pAnnounce));
  package.contents.insert_or_assign("Template", std::string("Row"));
  return package;
}

// Builds an event whose content is parsed from JSON by the feed's own converter. The category goes
// in twice, as pCategory and as the number inside the body, and the two must agree: the tests pair
// AllianceMemberJoined with 303 and PlayerBattleReport with 401. The timestamp is the epoch, so a
// test that depends on age has to set its own.
std::shared_ptr<feed::FeedEvent> Event(feed::FeedEventCategory pCategory, const Json& pBody) {
  auto event = std::make_shared<feed::FeedEvent>();
  event->SetContent(3, feed::FromEpochMilliseconds(0), feed::FeedGroup::PlayerNotification(), pCategory, 0, 0,
                    feed::FeedItemContentJsonConverter::ReadJson(pBody), 0);
  return event;
}

// An event is announced only if its package has the entry and the value is not "false", whatever
// its case. Other values count as yes, "yes" included, so this is not a strict boolean parse.
TEST(FeedNotificationTest, OnlyPackagesThatSayAnythingButFalseAnnounceTheirEvents) {
  const auto event = Event(feed::FeedEventCategory::AllianceMemberJoined, {{"category", 303}, {"who", "Bo"}});
  struct Case {
    const char* announce;
    bool shown;
  } cases[] = {{nullptr, false}, {"FALSE", false}, {"False", false}, {"false", false},
               {"true", true},   {"TRUE", true},   {"yes", true},     {"", true}};
  for (const auto& c : cases) {
    const auto package = Package(c.announce);
    EXPECT_EQ(NotificationOverlayUI::MakeFeedNotification(event, &package, 1) != nullptr, c.shown)
        << (c.announce ? c.announce : "(missing)");
  }
  // Without a package there is no record, just as when the entry is missing.
  EXPECT_EQ(NotificationOverlayUI::MakeFeedNotification(event, nullptr, 1), nullptr);
  const auto package = Package("true");
  const auto record = NotificationOverlayUI::MakeFeedNotification(event, &package, 1);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->DisplayData.at("NotificationType"), library::Value(std::string("FeedEvent")));
  EXPECT_EQ(record->DisplayData.at("who"), library::Value(std::string("Bo")));
  // The record carries the very event it was made from, compared by pointer, next to the values
  // copied out of its content such as "who".
  EXPECT_EQ(record->DisplayData.at("Context").AsRecord<feed::FeedEvent>(), event);
  // For events other than battle reports the key is left out instead of being set to false, so a
  // reader must check that it is there.
  EXPECT_FALSE(record->DisplayData.contains("LocalPlayerIsVictor"));
}

// The local player is 7 throughout. When a "victors" list is present it decides alone: {8, 7}
// makes 7 a winner although "victor" is 8, and an empty list makes 7 a loser although "victor" is
// 7. The single "victor" counts only when there is no list.
TEST(FeedNotificationTest, BattleReportsSayWhetherTheLocalPlayerWon) {
  const auto package = Package("True");
  struct Case {
    const char* name;
    Json body;
    bool victor;
  } cases[] = {
      {"the victor", {{"category", 401}, {"victor", 7}}, true},
      {"another victor", {{"category", 401}, {"victor", 8}}, false},
      {"among the rally's victors", {{"category", 401}, {"victor", 8}, {"victors", {8, 7}}}, true},
      {"an empty victors list", {{"category", 401}, {"victor", 7}, {"victors", Json::array()}}, false},
  };
  for (const auto& c : cases) {
    const auto record =
        NotificationOverlayUI::MakeFeedNotification(Event(feed::FeedEventCategory::PlayerBattleReport, c.body), &package, 7);
    ASSERT_NE(record, nullptr) << c.name;
    EXPECT_EQ(record->DisplayData.at("NotificationType"), library::Value(std::string("BattleReport"))) << c.name;
    EXPECT_EQ(record->DisplayData.at("LocalPlayerIsVictor"), library::Value(c.victor)) << c.name;
  }
}

// --- the re-scan after the player's own attack ---------------------------------------------

class RecordingScans final : public IScanManager {
 public:
  std::shared_ptr<IScanData> ScanPlayer(int64_t, const std::vector<std::string>&, bool, bool, const std::string&) override {
    return nullptr;
  }
  std::shared_ptr<IScanData> ScanAlliance(int64_t, const std::vector<std::string>&, bool, bool, const std::string&) override {
    return nullptr;
  }
  std::shared_ptr<IScanData> ScanMarch(int64_t, int64_t, const std::vector<std::string>&, bool, bool,
                                       const std::string&) override {
    return nullptr;
  }
  // The one call that is recorded. It returns null, so a successful RescanTile() cannot depend on
  // getting scan data back.
  std::shared_ptr<IScanData> ScanMapTile(int32_t pRealmID, library::Point2D pCoord, const std::vector<std::string>& pInfoKeys,
                                         bool pForceRefresh, bool pAuthorizeCosts, const std::string& pCondition) override {
    scans.push_back({pRealmID, pCoord, pInfoKeys, pForceRefresh, pAuthorizeCosts, pCondition});
    return nullptr;
  }
  // Reports no costs for any pair of points, so a refusal over cost in the tests cannot come from
  // here; it has to come from the bands.
  std::vector<data::Obtainable> GetScanCosts(library::Point2D, library::Point2D, const IGameData*) override { return {}; }
  // The callback is never run, so code that waits for scan data would not go on in these tests.
  void WaitForScanData(std::shared_ptr<IScanData>, const std::vector<std::string>&, ScanCallback) override {}
  // The fields stand in the order of ScanMapTile's arguments because push_back fills them by
  // position. Swapping force and authorize would still compile and mix up the two flags.
  struct Scan {
    int32_t realm;
    library::Point2D cell;
    std::vector<std::string> keys;
    bool force;
    bool authorize;
    std::string condition;
  };
  std::vector<Scan> scans;
};

// Bands: "Near" up to 50 cells scans for free, "Far" beyond costs 100 food.
std::shared_ptr<const LogisticsGameData> Bands() {
  data::LogisticsGameDataStorage storage;
  data::LogisticsData near;
  near.Reference = "Near";
  near.From = std::make_shared<data::BoostableFloat>(0.0F, std::vector<int32_t>{}, "");
  near.To = std::make_shared<data::BoostableFloat>(50.0F, std::vector<int32_t>{}, "");
  // The cost list is not empty but holds an amount of 0. The re-scan test expects this band to
  // count as free, so the amounts matter and not whether a list exists.
  near.ScanCost = std::vector<data::Obtainable>{{1, 0, 0}};
  data::LogisticsData far;
  far.Reference = "Far";
  far.From = std::make_shared<data::BoostableFloat>(50.0F, std::vector<int32_t>{}, "");
  // The -1 marks a band without an upper end, so it takes in everything past 50 cells.
  far.To = std::make_shared<data::BoostableFloat>(-1.0F, std::vector<int32_t>{}, "");
  far.ScanCost = std::vector<data::Obtainable>{{1, 0, 100}};
  storage.logisticsMap.insert_or_assign("Near", near);
  storage.logisticsMap.insert_or_assign("Far", far);
  return std::make_shared<const LogisticsGameData>(std::move(storage));
}

// Nests the cell as "tileCoord", then "coords", then "x" and "y". Without a cell the report is an
// empty dictionary, a different case from the null report that is also tested.
library::ValueDictionaryPtr Report(std::optional<std::pair<int64_t, int64_t>> pCell) {
  auto report = std::make_shared<library::ValueDictionary>();
  if (!pCell) return report;
  auto coords = std::make_shared<library::ValueDictionary>();
  coords->insert_or_assign("x", library::Value(pCell->first));
  coords->insert_or_assign("y", library::Value(pCell->second));
  auto tile = std::make_shared<library::ValueDictionary>();
  tile->insert_or_assign("coords", library::Value(coords));
  report->insert_or_assign("tileCoord", library::Value(tile));
  return report;
}

// The attacker must be the local player and the report less than 30,000 ms old: 29,999 passes and
// 30,000 does not. A negative age, when the local clock is behind the report's time, still counts
// as recent.
TEST(FeedNotificationTest, OnlyTheOwnAttackReportedWithinThirtySecondsAsksForTheReScan) {
  constexpr int64_t BATTLE_MS = 1'700'000'000'000;
  const auto at = [](int64_t pMs) { return std::chrono::system_clock::time_point(std::chrono::milliseconds(pMs)); };
  auto report = Event(feed::FeedEventCategory::PlayerBattleReport,
                      {{"category", 401}, {"attacker", {{"id", 7}, {"name", "Me"}}}, {"battleId", "b-1"}});
  // Event() stamps the epoch, so the battle time is set here for the ages in the table to count
  // from.
  report->Timestamp = feed::FromEpochMilliseconds(BATTLE_MS);
  struct Case {
    int64_t ageMs;
    int64_t me;
    bool rescan;
  } cases[] = {{20'000, 7, true}, {45'000, 7, false}, {30'000, 7, false}, {29'999, 7, true},
               {-5'000, 7, true}, {20'000, 8, false}, {20'000, -1, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(NotificationOverlayUI::IsRecentOwnAttack(*report, c.me, at(BATTLE_MS + c.ageMs)), c.rescan)
        << c.ageMs << " ms, player " << c.me;
  }
  // This event is stamped with the epoch and checked at time 0, so its age is 0 and the attacker
  // matches. Only the category can be the reason for the refusal.
  const auto other = Event(feed::FeedEventCategory::AllianceMemberJoined, {{"category", 303}, {"attacker", {{"id", 7}}}});
  EXPECT_FALSE(NotificationOverlayUI::IsRecentOwnAttack(*other, 7, at(0))) << "not a battle report";
  // The category and the age fit here; what is lacking is the attacker, which must give false and
  // not an error.
  const auto noAttacker = Event(feed::FeedEventCategory::PlayerBattleReport, {{"category", 401}});
  EXPECT_FALSE(NotificationOverlayUI::IsRecentOwnAttack(*noAttacker, 7, at(0)));
}

// From base (10, 10) the tile (20, 30) is about 22.4 cells away, the root of 10² + 20², which
// falls in the free "Near" band. The tile (200, 300) is about 347 cells away and falls in "Far",
// which costs 100.
TEST(FeedNotificationTest, TheReScanRunsOnlyWhenItCostsNothingAndTheReportNamesItsTile) {
  const auto bands = Bands();
  library::DataCenter dataCenter;
  RecordingScans scans;
  const library::Point2D base(10, 10);
  EXPECT_TRUE(NotificationOverlayUI::RescanTile(Report(std::pair<int64_t, int64_t>{20, 30}), base, bands.get(), dataCenter, scans));
  ASSERT_EQ(scans.scans.size(), 1U);
  EXPECT_EQ(scans.scans[0].realm, 0);
  EXPECT_EQ(scans.scans[0].cell, library::Point2D(20, 30));
  EXPECT_EQ(scans.scans[0].keys, std::vector<std::string>{"ScannedInfo"});
  EXPECT_TRUE(scans.scans[0].force);
  EXPECT_TRUE(scans.scans[0].authorize);
  // The condition passed with the scan is the Reference of the matching band.
  EXPECT_EQ(scans.scans[0].condition, "Near");
  // A far tile costs food: no scan. No tile, no base or no table: no scan.
  EXPECT_FALSE(NotificationOverlayUI::RescanTile(Report(std::pair<int64_t, int64_t>{200, 300}), base, bands.get(), dataCenter, scans));
  // Each of these calls changes one argument of the successful call above, so each refusal has a
  // single cause.
  EXPECT_FALSE(NotificationOverlayUI::RescanTile(Report(std::nullopt), base, bands.get(), dataCenter, scans));
  EXPECT_FALSE(NotificationOverlayUI::RescanTile(nullptr, base, bands.get(), dataCenter, scans));
  EXPECT_FALSE(NotificationOverlayUI::RescanTile(Report(std::pair<int64_t, int64_t>{20, 30}), std::nullopt, bands.get(), dataCenter, scans));
  EXPECT_FALSE(NotificationOverlayUI::RescanTile(Report(std::pair<int64_t, int64_t>{20, 30}), base, nullptr, dataCenter, scans));
  // The count is still 1, so the refused calls did not start a scan before returning false.
  EXPECT_EQ(scans.scans.size(), 1U);
}

}  // namespace
}  // namespace vyk::quillon
