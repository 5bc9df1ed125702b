// What the player reads in the inventory and store windows of the client started against the local
// server's sample world, with the client's shipped bundles (the sample tables with the imported
// sample world laid over them, and the sprites bundle): each row shows its item's name, icon,
// count or price as the sample world's display packages and texts give them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/client/installer/InstallerLoopbackFixture.h"

#include "app/services/IWindowUIManager.h"
#include "binding/lists/UIArray.h"
#include "core/IDataCenter.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/ResourceType.h"
#include "data/text/GameText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/base/IndependentMenuUI.h"
#include "screens/economy/inventory/InventoryUI.h"
#include "screens/economy/inventory/PlayerResourceUI.h"
#include "screens/economy/store/GeneralStoreUI.h"
#include "screens/hud/MainHud.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/SampleWorld.h"
#include "ui/game/VariableContentAsset.h"
#include "ui/game/VariableContentUI.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon {
namespace {

#if defined(VYK_CLIENT_BUNDLES_DIR)

using ::vyk::testing::UIProbe;

class StoreWindowsLoopbackTest : public ShippedBundlesLoopbackTest {
 protected:
  // The first window of type T on the player's base stack or the current game stack.
  template <class T>
  T* Open() const {
    if (!windows) return nullptr;
    if (T* found = OnStack<T>(windows->PlayerBaseGameStack())) return found;
    return OnStack<T>(windows->CurrentGameStack());
  }

  // Presses pPath below pRoot (again while the press is not taken, as a control that has only
  // just appeared ignores it) until pOpened holds.
  bool PressUntil(const std::function<engine::GameObject*()>& pRoot, const std::string& pPath, const std::function<bool()>& pOpened) {
    for (int attempt = 0; attempt < 20; ++attempt) {
      engine::GameObject* root = nullptr;
      if (!RunUntil([&] { return (root = pRoot()) != nullptr && UIProbe::Press(*root, pPath); }, 600)) return false;
      if (RunUntil(pOpened, 60)) return true;
    }
    return false;
  }
};

// The main menu's workshop entry opens the inventory on the sample player's gear: the cannon's row
// shows the cannon's name and icon.
TEST_F(StoreWindowsLoopbackTest, TheWorkshopsInventoryRowsShowEachPiecesNameAndIcon) {
  ASSERT_NO_FATAL_FAILURE(StartInTheBase());
  const auto hud = [&]() -> engine::GameObject* { return Open<MainHud>() != nullptr ? Open<MainHud>()->gameObject() : nullptr; };
  const auto menu = [&]() -> engine::GameObject* {
    auto* found = Open<menus::IndependentMenuUI>();
    return found != nullptr ? found->gameObject() : nullptr;
  };
  ASSERT_TRUE(PressUntil(hud, MainHud::MENU_BUTTON, [&] { return menu() != nullptr; }));
  ASSERT_TRUE(PressUntil(menu, "ScreenSpaceCanvas/Locations/left/Button(Clone)", [&] { return Open<InventoryUI>() != nullptr; }));
  std::map<std::string, std::string> rows;  // name → icon
  const bool shown = RunUntil([&] {
    InventoryUI* window = Open<InventoryUI>();
    UIArray* list = window != nullptr ? window->CurrentList() : nullptr;
    if (list == nullptr) return false;
    rows.clear();
    for (engine::GameObject* row : list->GetItems()) {
      rows[UIProbe::LabelText(*row->transform(), InventoryUI::ENTRY_NAME)] = UIProbe::ShownSprite(*row->transform(), InventoryUI::ENTRY_ICON);
    }
    return rows.contains("Cannon") && rows["Cannon"] == "icon_cannon";
  }, 3000);
  EXPECT_TRUE(shown) << ::testing::PrintToString(rows);
}

// The general store lists the sample world's market with its name and icon; the market's details
// list its offers, each with its item's name and icon and its price's icon and amount.
TEST_F(StoreWindowsLoopbackTest, TheGeneralStoreShowsItsStoresAndTheirOffersPrices) {
  ASSERT_NO_FATAL_FAILURE(StartInTheBase());
  windows->CurrentGameStack()->OpenWindow(std::make_shared<GeneralStoreUIData>(std::string()));
  std::map<std::string, std::string> stores;
  const bool listed = RunUntil([&] {
    GeneralStoreUI* window = Open<GeneralStoreUI>();
    engine::Transform* list = window != nullptr ? window->transform()->Find(std::string("MainContext/") + GeneralStoreUI::STORE_LIST) : nullptr;
    if (list == nullptr) return false;
    stores.clear();
    for (engine::GameObject* row : UIProbe::ShownChildren(*list)) {
      stores[UIProbe::LabelText(*row->transform(), GeneralStoreUI::ROW_NAME)] = UIProbe::ShownSprite(*row->transform(), GeneralStoreUI::ROW_ICON);
    }
    return stores.contains("Market");
  }, 3000);
  ASSERT_TRUE(listed) << ::testing::PrintToString(stores);
  EXPECT_EQ(stores["Market"], "icon_gold");

  // The market's entry opens its details; each offer row shows its item and its price.
  const auto market = [&]() -> engine::GameObject* {
    GeneralStoreUI* window = Open<GeneralStoreUI>();
    engine::Transform* list = window != nullptr ? window->transform()->Find(std::string("MainContext/") + GeneralStoreUI::STORE_LIST) : nullptr;
    if (list == nullptr) return nullptr;
    for (engine::GameObject* row : UIProbe::ShownChildren(*list)) {
      if (UIProbe::LabelText(*row->transform(), GeneralStoreUI::ROW_NAME) == "Market") return row;
    }
    return nullptr;
  };
  const auto details = [&]() -> VariableContentAsset* {
    auto* popup = OnStack<VariableContentUI>(windows->CurrentGameStack());
    return popup != nullptr ? popup->Contents() : nullptr;
  };
  ASSERT_TRUE(PressUntil(market, GeneralStoreUI::OPEN_BUTTON, [&] { return details() != nullptr; }));
  // Each offer: its name, its icon, what it gives (the crate 5000 food) and its price's cells
  // (icon and amount).
  using Shown = std::vector<std::string>;
  std::map<std::string, Shown> offers;
  const std::map<std::string, Shown> expected = {{"Food Crate", {"icon_food", "icon_food", GameText::GetAmountStringOf(5000), "icon_gold", "20"}}};
  const bool priced = RunUntil([&] {
    VariableContentAsset* content = details();
    engine::Transform* list = content != nullptr ? content->transform()->Find(GeneralStoreUI::OFFER_LIST) : nullptr;
    if (list == nullptr) return false;
    offers.clear();
    for (engine::GameObject* row : UIProbe::ShownChildren(*list)) {
      Shown shown = {UIProbe::ShownSprite(*row->transform(), GeneralStoreUI::ROW_ICON)};
      for (const char* cells : {GeneralStoreUI::OFFER_OBTAINABLES, GeneralStoreUI::OFFER_PRICE}) {
        engine::Transform* list = row->transform()->Find(cells);
        for (engine::GameObject* cell : list != nullptr ? UIProbe::ShownChildren(*list) : std::vector<engine::GameObject*>{}) {
          shown.push_back(UIProbe::ShownSprite(*cell->transform(), GeneralStoreUI::ROW_ICON));
          shown.push_back(UIProbe::LabelText(*cell->transform(), GeneralStoreUI::COST_AMOUNT));
        }
      }
      offers[UIProbe::LabelText(*row->transform(), GeneralStoreUI::ROW_NAME)] = shown;
    }
    return offers.contains("Food Crate") && offers["Food Crate"] == expected.at("Food Crate");
  }, 3000);
  EXPECT_TRUE(priced) << ::testing::PrintToString(offers);
}

// The base's resource bar shows gold, the currency the stores price in, with its name's icon.
TEST_F(StoreWindowsLoopbackTest, TheResourceBarShowsTheGoldIcon) {
  ASSERT_NO_FATAL_FAILURE(StartInTheBase());
  const std::string gold = std::string("WindowStacks/PlayerBaseStack/MainHud/") + MainHud::RESOURCE_BAR + "/Gold";
  std::string shown;
  const bool found = RunUntil([&] {
    engine::GameObject* root = UIProbe::Find(gold);
    shown = root != nullptr ? UIProbe::ShownSprite(*root->transform(), MainHud::RESOURCE_ICON) : "";
    return shown == "icon_gold";
  }, 600);
  EXPECT_TRUE(found) << shown;
}

// Each entry of the bar shows the amount the server holds of its resource, by the resource's
// number: the imported resource table numbers the resources as the client does (Food 0 ... Gold 5),
// so the server's 500 gold, resource 5, is what the gold entry shows.
TEST_F(StoreWindowsLoopbackTest, TheResourceBarShowsWhatTheServerHoldsOfEachResource) {
  static_assert(localserver::GameProtocol::SAMPLE_GOLD_ID == static_cast<int32_t>(ResourceType::Gold));
  ASSERT_NO_FATAL_FAILURE(StartInTheBase());
  const std::string bar = std::string("WindowStacks/PlayerBaseStack/MainHud/") + MainHud::RESOURCE_BAR;
  const auto held = [&](ResourceType pType) {
    const auto center = container->Resolve<library::IDataCenter>();
    const auto inventory = center->FindContainer(InventorySharedData::KEY) ? center->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
    return inventory ? inventory->GetObtainableQuantity(1, static_cast<int32_t>(pType)) : int64_t{-1};
  };
  // The resources that hold still (food grows while the test runs).
  const struct {
    const char* name;
    ResourceType type;
  } entries[] = {{"Energy", ResourceType::Energy}, {"Metal", ResourceType::Metal}, {"Oil", ResourceType::Oil}, {"Gold", ResourceType::Gold}};
  for (const auto& resource : entries) {
    SCOPED_TRACE(resource.name);
    std::string shown;
    int64_t amount = -1;
    EXPECT_TRUE(RunUntil([&] {
      engine::GameObject* entry = UIProbe::Find(bar + "/" + resource.name);
      const auto* label = entry != nullptr ? entry->GetComponent<engine::Text>() : nullptr;
      shown = label != nullptr ? label->text() : "";
      amount = held(resource.type);
      return amount > 0 && shown == GameText::GetAmountStringOf(amount);
    }, 600)) << "shown " << shown << ", held " << amount;
  }
  EXPECT_EQ(held(ResourceType::Gold), localserver::GameProtocol::SAMPLE_GOLD);
}

// Each resource's entry of the bar shows, beside its amount, its protected amount and two gauges:
// the share of the protected amount the player holds, and the overflow above it (a fifth of the
// protected amount fills it once). The protected amounts are the variables of the resources 0 to
// 3, food, energy, metal and oil ("ProtectedFood" 1000, "ProtectedEnergy" 2000, "ProtectedMetal"
// 600, "ProtectedOil" 300 in the sample); gold is a resource above 3, which has none and shows none.
TEST_F(StoreWindowsLoopbackTest, TheResourceBarShowsEachResourcesProtectedAmountAndItsGauges) {
  ASSERT_NO_FATAL_FAILURE(StartInTheBase());
  const std::string bar = std::string("WindowStacks/PlayerBaseStack/MainHud/") + MainHud::RESOURCE_BAR;
  const auto width = [](const engine::Transform& pEntry, const char* pGauge) {
    engine::Transform* gauge = pEntry.Find(pGauge);
    const auto* element = gauge != nullptr ? gauge->gameObject()->GetComponent<engine::LayoutElement>() : nullptr;
    return element != nullptr ? element->flexibleWidth() : -2.0f;
  };
  const struct {
    const char* name;
    int64_t protectedAmount;
  } resources[] = {{"Food", 1000}, {"Energy", 2000}, {"Metal", 600}, {"Oil", 300}};
  for (const auto& resource : resources) {
    SCOPED_TRACE(resource.name);
    const auto guarded = static_cast<float>(resource.protectedAmount);
    std::string shown;
    float held = -1;
    float over = -1;
    int64_t owned = -1;
    EXPECT_TRUE(RunUntil([&] {
      engine::GameObject* entry = UIProbe::Find(bar + "/" + resource.name);
      const auto* amount = entry != nullptr ? entry->GetComponent<PlayerResourceUI>() : nullptr;
      if (amount == nullptr || amount->CurrentResourceAmount() <= 0) return false;
      owned = amount->CurrentResourceAmount();
      shown = UIProbe::LabelText(*entry->transform(), MainHud::PROTECTED_LABEL);
      held = width(*entry->transform(), MainHud::PROTECTED_GAUGE);
      over = width(*entry->transform(), MainHud::OVERFLOW_GAUGE);
      const float share = std::clamp(static_cast<float>(owned) / guarded, 0.0f, 1.0f);
      const bool overflowShown = owned > resource.protectedAmount
                                     ? over == static_cast<float>(owned - resource.protectedAmount) / (guarded * 0.2f)
                                     : (over == 0.0f || over == 1.0f);
      return entry->transform()->Find(MainHud::PROTECTED_LABEL)->gameObject()->activeInHierarchy() &&
             shown == GameText::GetAmountStringOf(resource.protectedAmount) && held == share && overflowShown;
    }, 600)) << "owned " << owned << ", protected shown " << shown << ", gauges " << held << " " << over;
  }
  engine::GameObject* gold = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (gold = UIProbe::Find(bar + "/Gold")) != nullptr; }, 60));
  EXPECT_FALSE(gold->transform()->Find(MainHud::PROTECTED_LABEL)->gameObject()->activeInHierarchy()) << "no protected amount";
  EXPECT_EQ(width(*gold->transform(), MainHud::PROTECTED_GAUGE), 0.0f);
}

#endif  // VYK_CLIENT_BUNDLES_DIR

}  // namespace
}  // namespace vyk::quillon
