// The realm transfer's confirmation on the client's real window stacks: closing it with its close
// control ends the transfer's task without sending anything.
#include <gtest/gtest.h>

#include <memory>

#include "data/core/ItemGameData.h"
#include "map/armies/RealmManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/data/core/HeroTablesFixture.h"
#include "tests/logic/LogicTestSupport.h"
#include "net/QuillonServerConnection.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/PromptUI.h"

namespace vyk::quillon {
namespace {

constexpr int32_t TRANSFER_ITEM = 60;

class TransferTables final : public testing::HeroGameData {
 public:
  // Builds a table with a single consumable, whose use case marks it as the realm transfer item.
  // The items list is optional and has to be emplaced before anything is pushed into it. The
  // finished table is shared by every call of Items.
  TransferTables() {
    data::ItemGameDataStorage storage;
    storage.items.emplace();
    auto item = std::make_shared<data::PlayerConsumableItemData>();
    item->ItemId = TRANSFER_ITEM;
    item->useCaseType = static_cast<int32_t>(data::ItemUseCase::RealmTransfer);
    storage.items->push_back(item);
    items = std::make_shared<const ItemGameData>(storage);
  }
  std::shared_ptr<const ItemGameData> Items() const override { return items; }
  std::shared_ptr<const ItemGameData> items;
};

class NoAlliance final : public IAllianceRelations {
 public:
  std::optional<int64_t> OwnAllianceId() const override { return std::nullopt; }
  bool IsUserAnAlly(int64_t) const override { return false; }
};

class RealmTransferCloseTest : public gametest::GameWindowFixture {
 protected:
  // The connection was built on the fixture's main loop, so it is disposed of before the base
  // class tears its own state down.
  void TearDown() override {
    connection->Dispose();
    gametest::GameWindowFixture::TearDown();
  }
  // The server connection the service sends on, never connected: a send fails the task.
  std::shared_ptr<::vyk::nettest::ManualClock> clock = std::make_shared<::vyk::nettest::ManualClock>();
  // The clock is declared above because members initialise in declaration order and this
  // initialiser uses it. Time::Default returns an object this fixture does not own, hence the
  // shared pointer with a deleter that does nothing.
  std::shared_ptr<network::QuillonServerConnection> connection = std::make_shared<network::QuillonServerConnection>(
      h.mainLoop, nullptr, std::shared_ptr<library::ITime>(&library::Time::Default(), [](library::ITime*) {}), clock);
};

TEST_F(RealmTransferCloseTest, ClosingTheConfirmationWithItsCloseControlEndsTheTransfer) {
  auto held = std::make_shared<testing::HeldObtainables>();
  // One item is held under the same id the item table defines, 60, so holdings and tables agree on
  // what the transfer would use.
  held->quantities[{0, TRANSFER_ITEM}] = 1;
  h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, held);
  army::RealmManager realms(connection, h.taskRunner, h.dataCenter, std::make_shared<TransferTables>(),
                            std::make_shared<testing::TableConditionEvaluator>(), std::make_shared<NoAlliance>());
  auto task = realms.TransferRealms(7);
  Settle();
  PromptUI* prompt = Top<PromptUI>(PromptUIData::LAYER_NAME);
  ASSERT_NE(prompt, nullptr);
  EXPECT_TRUE(prompt->IsCloseButtonShown());
  // While the prompt is open the task has to stay unfinished, which shows that the transfer waits
  // for the player's answer.
  EXPECT_FALSE(task->IsFinished());
  // The click goes through the button component found under the prompt, so the wiring of the
  // control is tested too. Renaming the child object breaks this lookup.
  prompt->transform()->Find("CloseButton")->gameObject()->GetComponent<engine::Button>()->Click();
  Settle();
  // From here on the prompt pointer must not be used, as the window has left its layer.
  EXPECT_EQ(Top<PromptUI>(PromptUIData::LAYER_NAME), nullptr);
  ASSERT_TRUE(task->IsFinished());
  // A send on the unconnected connection would have failed the task, so a missing exception is the
  // evidence that nothing was sent.
  EXPECT_EQ(task->Exception(), nullptr);
}

}  // namespace
}  // namespace vyk::quillon
