// The notification overlay over the real window stacks and the local server's feed: a pushed
// battle report of the player's own attack asks for its report and scans the tile again when
// that costs nothing; one reported 45 s after the battle asks for nothing.

#include <gtest/gtest.h>

#include <chrono>

#include "codec/tables/TableCodec.h"
#include "combat/reports/IBattleReportManager.h"
#include "core/MapPlayerSharedData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/LogisticsGameData.h"
#include "map/armies/IScanManager.h"
#include "records/CSVToJSONUtil.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "tests/screens/feed/FeedScreensTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

using Json = nlohmann::ordered_json;

class ReportData final : public testing::NullGameData {
 public:
  ReportData() {
    data::DisplayPackageDataStorage packages;
    data::DisplayPackageData report;
    report.contents.insert_or_assign("DisplayNotification", std::string("True"));
    // The package is stored under the hash of its name, so the name here has to be exactly the one
    // the overlay looks up for a player's battle report.
    packages.generalPackages.insert_or_assign(CSVToJSONUtil::GetStringHash("PlayerBattleReport"), report);
    displayPackages = DisplayPackageGameData::Create(codec::EncodeTable(packages));
    data::LogisticsGameDataStorage bands;
    data::LogisticsData near;
    near.Reference = "Near";
    near.From = std::make_shared<data::BoostableFloat>(0.0F, std::vector<int32_t>{}, "");
    near.To = std::make_shared<data::BoostableFloat>(-1.0F, std::vector<int32_t>{}, "");
    bands.logisticsMap.insert_or_assign("Near", near);
    logistics = std::make_shared<const LogisticsGameData>(std::move(bands));
  }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return displayPackages; }
  std::shared_ptr<const LogisticsGameData> Logistics() const override { return logistics; }
  std::shared_ptr<const DisplayPackageGameData> displayPackages;
  std::shared_ptr<const LogisticsGameData> logistics;
};

class Reports final : public IBattleReportManager {
 public:
  explicit Reports(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  std::shared_ptr<library::ITask<bool>> HasLocalBattleReport(const std::string&) override { return nullptr; }
  // Notes the id and returns a task that is already set, so the caller has its report without a
  // server round trip. The report holds nothing but tileCoord.coords with x 21 and y 22, which is
  // where the expected scan cell (21, 22) comes from.
  std::shared_ptr<library::ITask<library::ValueDictionaryPtr>> GetBattleReport(const std::string& pId) override {
    asked.push_back(pId);
    auto coords = std::make_shared<library::ValueDictionary>();
    coords->insert_or_assign("x", library::Value(int64_t{21}));
    coords->insert_or_assign("y", library::Value(int64_t{22}));
    auto tile = std::make_shared<library::ValueDictionary>();
    tile->insert_or_assign("coords", library::Value(coords));
    auto report = std::make_shared<library::ValueDictionary>();
    report->insert_or_assign("tileCoord", library::Value(tile));
    auto task = runner->CreateDummyTask<library::ValueDictionaryPtr>();
    task->Set(report);
    return task;
  }
  std::shared_ptr<library::ITask<std::shared_ptr<SimCombatReport>>> GetSimulatedReport(const std::string&) override {
    return nullptr;
  }
  void SetLastInteractedPlayer(int64_t) override {}
  int64_t GetLastInteractedPlayer() const override { return -1; }
  std::vector<std::string> asked;
  std::shared_ptr<library::ITaskRunner> runner;
};

class Scans final : public IScanManager {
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
  // Only the requested cell matters here. No scan data is returned, so the test ends at the
  // request and never follows a scan result.
  std::shared_ptr<IScanData> ScanMapTile(int32_t, library::Point2D pCoord, const std::vector<std::string>&, bool, bool,
                                         const std::string&) override {
    cells.push_back(pCoord);
    return nullptr;
  }
  // An empty list is a scan without a price, the condition under which the overlay scans again by
  // itself.
  std::vector<data::Obtainable> GetScanCosts(library::Point2D, library::Point2D, const IGameData*) override { return {}; }
  void WaitForScanData(std::shared_ptr<IScanData>, const std::vector<std::string>&, ScanCallback) override {}
  std::vector<library::Point2D> cells;
};

// The player's base is given by its cell (10, 12) alone, in the same realm as the pushed items.
struct BaseAt final : MapPlayerSharedData {
  bool HasPlayerBaseLocation() const override { return true; }
  std::shared_ptr<const IMapLocation> GetPlayerBaseLocation() const override { return nullptr; }
  int32_t GetPlayerCurrentRealm() const override { return FEED_REALM; }
  std::optional<library::Point2D> GetPlayerBaseCell() const override { return library::Point2D(10, 12); }
};

class FeedEventNotificationTest : public FeedScreensFixture {
 protected:
  void SetUp() override {
    // Assigned before the base SetUp runs, so that the tables are already there when the base sets
    // up the game around them.
    boundGameData = std::make_shared<ReportData>();
    FeedScreensFixture::SetUp();
  }
  // Sends one battle report whose age is taken off the current wall clock: 20'000 gives an item
  // stamped twenty seconds ago. The local player is attacker, victor and recipient, which makes it
  // a report of an own attack.
  void Push(int64_t pId, int64_t pAgeMs, const std::string& pBattle) {
    const int64_t now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    localserver::ScriptedFeedItem item;
    item.id = pId;
    item.timestampMs = now - pAgeMs;
    item.category = 401;
    item.recipient = FEED_ME;
    item.body = {{"category", 401},
                 {"attacker", {{"id", FEED_ME}, {"name", "Me"}}},
                 {"defender", {{"id", 2002}, {"name", "Other"}}},
                 {"battleId", pBattle},
                 {"victor", FEED_ME}};
    const Json push = {{"$type", "VYK.Quillon.Network.ServerMessages.FeedItemNetResponse, VYK.Quillon.ServerMessages"},
                       {"item", localserver::SocialScript::ItemJson(item, "PlayerNotification", 0, FEED_REALM)}};
    // The request is only a trigger: the server answers it with the scripted push. Use::Once
    // spends the script on a single request, so a second Push delivers its own item and not the
    // first one again.
    protocol.Script("CheckAllianceNameNetRequest", {localserver::ScriptedAction::Push(push)},
                    localserver::GameProtocol::Use::Once);
    connection->SendMessage(std::make_shared<network::servermessages::CheckAllianceNameNetRequest>());
  }
  // Member initialisers run after the base class is constructed, so h can already be read here.
  std::shared_ptr<Reports> reports = std::make_shared<Reports>(h.taskRunner);
  std::shared_ptr<Scans> scans = std::make_shared<Scans>();
};

TEST_F(FeedEventNotificationTest, AnOwnAttackReportedAfterTwentySecondsIsScannedAgainAfterFortyFiveNot) {
  // Both recorders are bound before the feed starts and the overlay opens, so that whatever
  // resolves the managers from then on gets these.
  container.BindInstance<IBattleReportManager>(reports);
  container.BindInstance<IScanManager>(scans);
  h.dataCenter->CreateDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY, std::make_shared<BaseAt>());
  StartFeed({});
  ASSERT_FALSE(HasFatalFailure());
  NotificationOverlayUI::RegisterScene();
  ASSERT_TRUE(NotificationOverlayUI::OpenOn(*Stack()));
  // The overlay has to be on top of its stack before the first item is pushed, or there would be
  // nothing to react to it.
  ASSERT_TRUE(Pump([&] { return Top<NotificationOverlayUI>("TopMost") != nullptr; }, 30));
  PumpFrames(3);

  Push(70, 20'000, "battle-20");
  // The scan cell is read from the report, so once a cell is noted the report must have been asked
  // for too, and one wait covers both lists.
  ASSERT_TRUE(Pump([&] { return !scans->cells.empty(); }));
  EXPECT_EQ(reports->asked, std::vector<std::string>{"battle-20"});
  EXPECT_EQ(scans->cells, std::vector<library::Point2D>{library::Point2D(21, 22)});

  Push(71, 45'000, "battle-45");
  // Nothing should happen now, so there is no condition to wait for. Twenty frames give a wrong
  // request time to appear, and both lists must still hold just the entries of the first push.
  PumpFrames(20);
  EXPECT_EQ(reports->asked, std::vector<std::string>{"battle-20"}) << "45 s after the battle: no re-scan";
  EXPECT_EQ(scans->cells.size(), 1U);
}

}  // namespace
}  // namespace vyk::quillon::gametest
