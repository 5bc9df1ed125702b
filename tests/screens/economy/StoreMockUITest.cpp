// The developer store mock: its debug menu page, one gold-package purchase at a time, and the
// entry's buy button.
#include <gtest/gtest.h>

#if defined(VYK_DEBUG)

#include <initializer_list>
#include <memory>

#include "economy/devtools/MockStoreDebugMenu.h"
#include "platform/engine/Button.h"
#include "platform/engine/GUI.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "ui/windows/widgets/UITab.h"
#include "screens/economy/production/ProductionWindowScenes.h"
#include "screens/economy/store/StoreMockUI.h"
#include "tests/support/FakeTolvManager.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

class StoreMockUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    manufacturing::ProductionWindowScenes::Register();
  }
  void Pass(MockStoreDebugMenu& pPage) {
    engine::GUI::BeginPass();
    pPage.Draw(400);
    engine::GUI::EndPass();
  }
  StoreItemMock* Entry(StoreMockUI* pWindow) {
    engine::GameObject* object = engine::GameObject::CreateUI("Entry");
    object->transform()->SetParent(pWindow->transform(), false);
    auto* entry = object->AddComponent<StoreItemMock>();
    entry->BuyGoldButton = engine::GameObject::CreateUI("Buy")->AddComponent<engine::Button>();
    sdk::TolvStoreData product;
    product.Id = "gold_1";
    product.Point = "500";
    product.Name = "Pile";
    entry->SetData(product, [pWindow](const sdk::TolvStoreData& pData, std::function<void()> pOk, std::function<void()> pFail) {
      pWindow->StoreItemGetClick(pData, std::move(pOk), std::move(pFail));
    });
    return entry;
  }
};

TEST_F(StoreMockUITest, ThePageOpensAMockWindowFromItsSecondEnablingOn) {
  MockStoreDebugMenu page;
  Pass(page);
  Settle(1);
  Pass(page);
  Settle(1);
  EXPECT_TRUE(page.hasStarted);
  EXPECT_EQ(Top<StoreMockUI>("HUD"), nullptr) << "the first enabling opens nothing, nor its drawing in the next frame";
  Settle(3);
  Pass(page);
  Settle();
  StoreMockUI* window = Top<StoreMockUI>("HUD");
  ASSERT_NE(window, nullptr) << "enabled again after a pause";
  Pass(page);
  Settle();
  EXPECT_NE(Top<StoreMockUI>("HUD"), window) << "the set-up window deactivated the page, so it opens another";
}

TEST_F(StoreMockUITest, OnePurchaseRunsAtATimeAndItsEndEnablesTheEntrysButton) {
  Stack()->OpenWindow(std::make_shared<StoreMockUIData>());
  Settle();
  StoreMockUI* window = Top<StoreMockUI>("HUD");
  ASSERT_NE(window, nullptr);
  auto platform = std::make_shared<testing::FakeTolvManager>();
  window->SetTolvManager(platform);
  StoreItemMock* first = Entry(window);
  StoreItemMock* second = Entry(window);
  first->OnBuyClicked();
  ASSERT_EQ(platform->goldPurchases.size(), 1U);
  EXPECT_EQ(platform->goldPurchases[0].id, "gold_1");
  EXPECT_EQ(platform->goldPurchases[0].gold, 500);
  EXPECT_FALSE(first->BuyGoldButton->interactable());
  second->OnBuyClicked();
  EXPECT_EQ(platform->goldPurchases.size(), 1U) << "a second click while one runs sends nothing";
  EXPECT_FALSE(second->BuyGoldButton->interactable()) << "and leaves its button disabled";
  platform->goldPurchases[0].failure("refused");
  EXPECT_FALSE(window->IsInPurchaseProcess);
  EXPECT_TRUE(first->BuyGoldButton->interactable()) << "the entry whose purchase ran";
  first->OnBuyClicked();
  platform->goldPurchases[1].success("gold_1");
  EXPECT_TRUE(first->BuyGoldButton->interactable());
}

// The window made from its scene holds its own tabs, list and entry template: a tab scrolls the
// list back to its top, and an entry made from the template shows a product and buys through the
// window.
TEST_F(StoreMockUITest, TheTabsScrollTheListToItsTopAndAMappedEntryBuysThroughTheWindow) {
  Stack()->OpenWindow(std::make_shared<StoreMockUIData>());
  Settle();
  StoreMockUI* window = Top<StoreMockUI>("HUD");
  ASSERT_NE(window, nullptr);
  auto platform = std::make_shared<testing::FakeTolvManager>();
  window->SetTolvManager(platform);
  for (engine::Component* part : std::initializer_list<engine::Component*>{
           window->StoreTab.Get(), window->InventoryTab.Get(), window->StoreScrollRect.Get(), window->StoreItemTemplate.Get()}) {
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->transform()->parent(), window->transform()) << "the window's own, not the scene template's";
  }
  window->StoreScrollRect->SetVerticalNormalizedPosition(0.25F);
  window->InventoryTab->SelectTab();
  EXPECT_FLOAT_EQ(window->StoreScrollRect->verticalNormalizedPosition(), 1.0F);
  window->StoreScrollRect->SetVerticalNormalizedPosition(0.25F);
  window->StoreTab->SelectTab();
  EXPECT_FLOAT_EQ(window->StoreScrollRect->verticalNormalizedPosition(), 1.0F);

  StoreItemMock* entry = engine::Instantiate(window->StoreItemTemplate.Get(), window->StoreItemRoot.Get());
  sdk::TolvStoreData product;
  product.Id = "gold_2";
  product.Point = "1200";
  product.Name = "Chest";
  product.PriceUsd = "9.99";
  window->MapStoreGoods(entry, product, 0);
  EXPECT_TRUE(entry->gameObject()->activeSelf());
  EXPECT_EQ(entry->NameLabel->text(), "Chest");
  EXPECT_EQ(entry->GoldLabel->text(), "1200");
  EXPECT_EQ(entry->PriceLabel->text(), "9.99");
  EXPECT_EQ(window->StoreItemTemplate->NameLabel->text(), "") << "the template keeps its own labels";
  entry->BuyGoldButton = engine::GameObject::CreateUI("Buy")->AddComponent<engine::Button>();
  entry->OnBuyClicked();
  ASSERT_EQ(platform->goldPurchases.size(), 1U);
  EXPECT_EQ(platform->goldPurchases[0].id, "gold_2");
  EXPECT_EQ(platform->goldPurchases[0].gold, 1200);
}

}  // namespace
}  // namespace vyk::quillon::gametest

#endif  // VYK_DEBUG
