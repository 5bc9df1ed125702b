// The scan window on its built scene: the action buttons by allegiance, the cell it shows, the
// bookmark it raises and what closes it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "binding/context/SceneModelContext.h"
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
