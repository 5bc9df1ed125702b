// The scan window on its built scene: the action buttons by allegiance, the cell it shows, the
// bookmark it raises and what closes it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "binding/context/SceneModelContext.h"
#include "map/armies/IScanManager.h"
#include "map/model/IMapEntity.h"
#include "map/model/MapEntityRadialTarget.h"
#include "map/model/MapNotifications.h"
#include "screens/armies/ScanUI.h"
#include "social/alliance/AllianceSharedData.h"
#include "tests/app/NullGameData.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/support/TestTexts.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

// A player base of another player at (7, 45).
class EnemyBase final : public IRadialMenuTarget {
 public:
  RadialTargetType IdType() const override { return RadialTargetType::PlayerBase; }
  int32_t RealmId() const override { return 1; }
  library::Point2D Location() const override { return {7, 45}; }
  engine::Vector2 Focus() const override { return {7.0F, 45.0F}; }
  bool IsMovingEntity() const override { return false; }
  std::optional<int64_t> PlayerId() const override { return owner; }
  std::optional<int64_t> ArmyId() const override { return std::nullopt; }
  std::optional<int64_t> RallyId() const override { return std::nullopt; }
  std::optional<library::Point2D> Origin() const override { return std::nullopt; }
  std::optional<library::Point2D> Destination() const override { return std::nullopt; }
  bool MarkForReturn() override { return false; }
  bool IsOccupied() const override { return false; }
  std::optional<Occupant> OccupyingArmy() const override { return std::nullopt; }
  std::optional<int32_t> RelicCityAllianceId() const override { return std::nullopt; }
  std::optional<bool> IsAvailableToTeleport() const override { return std::nullopt; }
  int64_t owner = 9;
};

class ScanUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    container.BindInstance<IGameData>(std::make_shared<testing::NullGameData>());
    UIModelContextBase::InitializeGameSystems();
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(1));
    testing::UseTexts({{"COORD_TEXT", "X:{0} Y:{1}"}});
    ScanUI::RegisterScene();
    h.bus->AddListener(map::MapNotifications::ADD_BOOKMARK, bookmarked);
  }
  void TearDown() override {
    h.bus->RemoveListener(map::MapNotifications::ADD_BOOKMARK, bookmarked);
    UIModelContextBase::ResetGameSystems();
    GameText::Clear();
    GameWindowFixture::TearDown();
  }
  ScanUI* Open(std::shared_ptr<IRadialMenuTarget> pTarget) {
    Stack()->OpenWindow(std::make_shared<ScanUIData>(1, std::move(pTarget), std::nullopt, nullptr));
    Settle();
    return Top<ScanUI>(ScanUIData::LAYER_NAME);
  }
  struct Seen {
    void Add(library::Point2D pCell, std::string) { cells.push_back(pCell); }
    std::vector<library::Point2D> cells;
  };
  std::shared_ptr<Seen> seen = std::make_shared<Seen>();
  library::NotifyDelegate<library::Point2D, std::string> bookmarked =
      library::NotifyDelegate<library::Point2D, std::string>::From(seen, &Seen::Add);
};

TEST_F(ScanUITest, AnEnemyBaseOffersAttackWithoutRallyOutsideAnAllianceAndShowsItsCellWithThreeDigits) {
  ScanUI* window = Open(std::make_shared<EnemyBase>());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->AttackButtonModelContext->gameObject()->activeSelf());
  EXPECT_EQ(Read<std::string>(window->AttackButtonModelContext.Get(), "ButtonState"), "DefaultState");
  EXPECT_TRUE(window->QuickSendButtonModelContext->gameObject()->activeSelf());
  EXPECT_FALSE(window->RallyButtonModelContext->gameObject()->activeSelf()) << "no alliance: no rally";
  EXPECT_EQ(Read<std::string>(window->InfoModelContext.Get(), "Coord"), "X:007 Y:045");
  EXPECT_EQ(Read<std::string>(window->CancelButtonModelContext.Get(), "ButtonState"), "DefaultState");

  window->OnBookmarkClicked();
  ASSERT_EQ(seen->cells.size(), 1U);
  EXPECT_EQ(seen->cells[0], (library::Point2D{7, 45}));

  // A disabled button does nothing; the map selection's reset closes the window.
  window->RallyButtonModelContext->SetValue("ButtonState", library::Value("DisabledState"));
  window->OnDataButtonPressed(window->RallyButtonModelContext.Get());
  Settle();
  ASSERT_NE(Top<ScanUI>(ScanUIData::LAYER_NAME), nullptr);
  h.bus->Notify(map::MapNotifications::RESET_SELECTION);
  Settle();
  EXPECT_EQ(Top<ScanUI>(ScanUIData::LAYER_NAME), nullptr);
}

TEST_F(ScanUITest, ThePlayersOwnBaseHasItsReinforceButtonsDisabled) {
  auto own = std::make_shared<EnemyBase>();
  own->owner = 1;
  ScanUI* window = Open(own);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Read<std::string>(window->AttackButtonModelContext.Get(), "ButtonState"), "DisabledState");
  EXPECT_TRUE(window->AttackButtonModelContext->gameObject()->activeSelf());
  EXPECT_FALSE(window->RallyButtonModelContext->gameObject()->activeSelf()) << "not reinforcing: no return button";
}

}  // namespace
}  // namespace vyk::quillon::gametest

namespace vyk::quillon::gametest {
namespace {

// A tile scan whose blocks are JSON texts per key; the answer comes when the test gives it.
class ScanRecord final : public IScanData {
 public:
  std::optional<std::string> GetEntryJson(std::string_view pInfoKey, std::string_view pData) const override {
    const auto& block = pInfoKey == "BasicInfo" ? basic : scanned;
    const auto found = block.find(std::string(pData));
    if (found == block.end()) return std::nullopt;
    return found->second;
  }
  bool HasInfo(const std::string& pInfoKey) const override { return answered && (pInfoKey == "BasicInfo" || !scanned.empty()); }
  float GetInfoScanTimestamp(const std::string&) const override { return answered ? 1.0F : -1.0F; }
  std::map<std::string, std::string> basic;
  std::map<std::string, std::string> scanned;
  bool answered = false;
};

class TileScans final : public IScanManager {
 public:
  std::shared_ptr<IScanData> ScanPlayer(int64_t, const std::vector<std::string>&, bool, bool, const std::string&) override {
    return nullptr;
  }
  std::shared_ptr<IScanData> ScanAlliance(int64_t, const std::vector<std::string>&, bool, bool, const std::string&) override {
    return nullptr;
  }
  std::shared_ptr<IScanData> ScanMarch(int64_t, int64_t, const std::vector<std::string>&, bool, bool, const std::string&) override {
    return nullptr;
  }
  std::shared_ptr<IScanData> ScanMapTile(int32_t, library::Point2D pCell, const std::vector<std::string>&, bool, bool,
                                         const std::string&) override {
    cells.push_back(pCell);
    return tile;
  }
  std::vector<data::Obtainable> GetScanCosts(library::Point2D, library::Point2D, const IGameData*) override { return {}; }
  void WaitForScanData(std::shared_ptr<IScanData> pScan, const std::vector<std::string>&, ScanCallback pCallback) override {
    waiting.push_back({std::move(pScan), std::move(pCallback)});
  }
  void AnswerAll() {
    tile->answered = true;
    auto pending = std::move(waiting);
    waiting.clear();
    for (auto& [scan, callback] : pending) callback(scan);
  }
  std::vector<library::Point2D> cells;
  std::shared_ptr<ScanRecord> tile = std::make_shared<ScanRecord>();
  std::vector<std::pair<std::shared_ptr<IScanData>, ScanCallback>> waiting;
};

// Another player's base on the map at (7, 45).
class MapBase final : public map::IMapBaseEntity {
 public:
  map::MapEntityId Id() const override { return {9, map::MapEntityType::PlayerBase}; }
  int32_t RealmId() const override { return 1; }
  library::Point2D Location() const override { return {7, 45}; }
  engine::Vector2 Focus() const override { return {7.5F, 45.5F}; }
  library::Point2D Size() const override { return {1, 1}; }
  bool Contains(library::Point2D pCell) const override { return pCell == Location(); }
  bool IsMovingEntity() const override { return false; }
  engine::GameObject* SceneObject() const override { return nullptr; }
  int64_t PlayerId() const override { return 9; }
  const std::string& PlayerName() const override { return name; }
  int32_t BaseLevel() const override { return 4; }
  map::AllianceDisplayPtr AllianceDisplayData() const override { return nullptr; }
  std::string name = "Bob";
};

// An enemy base scanned: its owner's name and tag, its power and its unprotected resources by
// type; the window loads until the answer comes.
TEST_F(ScanUITest, AScanAnswerFillsTheOwnerItsPowerAndItsResources) {
  auto scans = std::make_shared<TileScans>();
  container.BindInstance<IScanManager>(scans);
  testing::UseTexts({{"COORD_TEXT", "X:{0} Y:{1}"}, {"SQUAREBRACKETS_SYMBOL", "[{0}]"}});
  scans->tile->basic = {{"OwnerName", "\"Bob\""}, {"OwnerAllianceTag", "\"AB\""}};
  scans->tile->scanned = {{"Power", "120"}, {"UnprotectedResources", R"([{"Type":1,"SubType":3,"Amount":5000}])"}};
  ScanUI* window = Open(std::make_shared<map::MapEntityRadialTarget>(std::make_shared<MapBase>()));
  ASSERT_NE(window, nullptr);
  UIModelContextBase* info = window->InfoModelContext.Get();
  ASSERT_NE(info, nullptr);
  ASSERT_FALSE(scans->cells.empty());
  EXPECT_EQ(scans->cells.back(), (library::Point2D{7, 45}));
  EXPECT_EQ(Read<std::string>(info, "InfoState"), "Loading");
  ASSERT_FALSE(scans->waiting.empty()) << "the window waits for the answer";
  scans->AnswerAll();
  Settle();
  EXPECT_EQ(Read<std::string>(info, "InfoState"), "Normal");
  EXPECT_EQ(Read<std::string>(info, "ScanState"), "On");
  EXPECT_EQ(Read<std::string>(info, "Name"), "Bob");
  EXPECT_EQ(Read<std::string>(info, "NameAndTag"), "[AB]Bob");
  EXPECT_EQ(Read<int64_t>(info, "Power"), 120);
  EXPECT_EQ(Read<std::string>(info, "3/Amount"), GameText::GetAmountStringOf(int64_t{5000})) << "resources by type id without a type table";

}

}  // namespace
}  // namespace vyk::quillon::gametest
