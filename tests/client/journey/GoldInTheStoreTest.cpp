// The sample player's gold in the whole client against the local server's sample world: the HUD's
// gold entry shows what the served document holds, and an item bought from the item store for gold
// (confirmed on the gold prompt) takes the table's price off the player's gold.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/services/IGameData.h"
#include "base/MainHUDData.h"
#include "binding/context/UIModelContextBase.h"
#include "core/IDataCenter.h"
#include "data/core/StoreGameData.h"
#include "data/core/PlayerHoldings.h"
#include "economy/store/StoreManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "records/StringUtil.h"
#include "screens/hud/MainHud.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tools/localserver/GameProtocol.h"
#include "ui/game/PromptUI.h"
#include "ui/windows/widgets/PromptButton.h"

namespace vyk::quillon::journey {
namespace {

constexpr int WALL_CLOCK_BOUND = 1'000'000;

class GoldInTheStore : public WholeClientSession {
 protected:
  void SetUp() override { StartSession("GoldInTheStore", "gold-in-the-store"); }
  void TearDown() override { EndSession(30); }

  // The text of the HUD's gold entry, or "(none)" while the HUD or the entry is not there.
  std::string ShownGold() {
    auto* window = dynamic_cast<engine::Component*>(client->FindWindow(MainHUDData::SCENE_NAME));
    engine::Transform* entry =
        window != nullptr ? window->transform()->Find(std::string(MainHud::RESOURCE_BAR) + "/Gold") : nullptr;
    auto* label = entry != nullptr ? entry->gameObject()->GetComponent<engine::Text>() : nullptr;
    return label != nullptr ? label->text() : std::string("(none)");
  }

  // The amount the HUD's gold entry writes for its views, or -1.
  int64_t EntryValue() {
    auto* window = dynamic_cast<engine::Component*>(client->FindWindow(MainHUDData::SCENE_NAME));
    engine::Transform* entry =
        window != nullptr ? window->transform()->Find(std::string(MainHud::RESOURCE_BAR) + "/Gold") : nullptr;
    auto* context = entry != nullptr ? entry->gameObject()->GetComponent<UIModelContextBase>() : nullptr;
    library::Value shown;
    if (context == nullptr || !context->SearchWithKey("calculatedValue", shown, false)) return -1;
    return shown.TryToInt64().value_or(-1);
  }

  bool PressPrompt(PromptButtonType pType) {
    auto* prompt = client->Find<PromptUI>("PromptUI");
    if (prompt == nullptr) return false;
    for (PromptButton* button : prompt->Buttons()) {
      auto* pressable = button->gameObject()->GetComponent<engine::Button>();
      if (button->Type() == pType && button->IsShowing() && pressable != nullptr && pressable->IsInteractable() &&
          button->gameObject()->activeInHierarchy()) {
        return pressable->Click();
      }
    }
    return false;
  }
};

TEST_F(GoldInTheStore, TheHudShowsTheSampleGoldAndAnItemBoughtForGoldTakesItsPrice) {
  if (!client) return;
  client->Start();
  ASSERT_TRUE(client->RunUntil([&] { return client->ReachedPlayerBase(); }, WALL_CLOCK_BOUND)) << client->UnfinishedJobs();
  ASSERT_TRUE(client->RunUntil([&] { return ShownGold() == "500"; }, WALL_CLOCK_BOUND))
      << "the HUD's gold entry shows " << ShownGold();
  EXPECT_EQ(localserver::GameProtocol::SAMPLE_GOLD, 500);

  // The sample store table sells the five-minute speed-up for 20 gold.
  const int32_t speedUp = StringUtil::GetStringHash("Item_Speedup_5m");
  const auto data = client->Container().Resolve<IGameData>();
  ASSERT_TRUE(data && data->Store());
  const data::StoreGood* good = data->Store()->GetStoreGood(speedUp);
  ASSERT_NE(good, nullptr) << "the sample store sells the speed-up";
  EXPECT_EQ(good->Price, 20);

  const auto store = client->Container().Resolve<StoreManager>();
  ASSERT_NE(store, nullptr);
  const auto purchase = store->BuyItemRequest(speedUp, 1, "Gold");
  ASSERT_NE(purchase, nullptr);
  // Gold purchases are confirmed first; nothing goes out before.
  ASSERT_TRUE(client->RunUntil([&] { return client->FindWindow("PromptUI") != nullptr; }, WALL_CLOCK_BOUND))
      << "no gold confirmation:" << client->WindowStacks();
  EXPECT_TRUE(server->protocol.Received("BuyItemNetRequest").empty());
  ASSERT_TRUE(client->RunUntil([&] { return PressPrompt(PromptButtonType::Positive); }, WALL_CLOCK_BOUND))
      << "the confirmation cannot be pressed";
  ASSERT_TRUE(client->RunUntil([&] { return purchase->IsFinished(); }, WALL_CLOCK_BOUND));
  EXPECT_EQ(purchase->Exception(), nullptr);
  ASSERT_EQ(server->protocol.Received("BuyItemNetRequest").size(), 1U);
  // The server's inventory push: the player holds 480 gold, and the HUD's gold entry writes it.
  const auto center = client->Container().Resolve<library::IDataCenter>();
  const auto held = [&] {
    const auto inventory = center->GetData<InventorySharedData>(InventorySharedData::KEY);
    return inventory ? inventory->GetObtainableQuantity(1, localserver::GameProtocol::SAMPLE_GOLD_ID) : -1;
  };
  EXPECT_TRUE(client->RunUntil([&] { return held() == 480; }, WALL_CLOCK_BOUND)) << "the player holds " << held();
  EXPECT_TRUE(client->RunUntil([&] { return EntryValue() == 480; }, WALL_CLOCK_BOUND))
      << "the HUD's gold entry holds " << EntryValue() << " after the purchase";
}

}  // namespace
}  // namespace vyk::quillon::journey
