// The developer store mock window: one gold-package purchase at a time through the entries' buy
// buttons, its tabs and its entry template. (Its debug menu page is tested with the installer.)
#include <gtest/gtest.h>

#if defined(VYK_DEBUG)

#include <initializer_list>
#include <memory>

#include "platform/engine/Button.h"
#include "platform/engine/GUI.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "ui/windows/widgets/UITab.h"
#include "screens/economy/production/ProductionWindowScenes.h"
#include "screens/economy/store/StoreMockUI.h"
#include "tests/support/FakeTolvManager.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

class StoreMockUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    manufacturing::ProductionWindowScenes::Register();
  }
  // An entry made from the window's own template and filled by the window, as the window fills
  // a product of its list.
  StoreItemMock* Entry(StoreMockUI* pWindow, const char* pId, const char* pGold) {
    StoreItemMock* entry = engine::Instantiate(pWindow->StoreItemTemplate.Get(), pWindow->StoreItemRoot.Get());
    sdk::TolvStoreData product;
    product.Id = pId;
    product.Point = pGold;
    product.Name = "Pile";
    pWindow->MapStoreGoods(entry, product, 0);
    return entry;
  }
  static bool Buy(StoreItemMock* pEntry) {
    return vyk::testing::UIProbe::Press(*pEntry->gameObject(), StoreItemMock::BUY_GOLD_BUTTON);
  }
};

TEST_F(StoreMockUITest, OnePurchaseRunsAtATimeAndItsEndEnablesTheEntrysButton) {
  Stack()->OpenWindow(std::make_shared<StoreMockUIData>());
  Settle();
  StoreMockUI* window = Top<StoreMockUI>("HUD");
  ASSERT_NE(window, nullptr);
  auto platform = std::make_shared<testing::FakeTolvManager>();
  window->SetTolvManager(platform);
  StoreItemMock* first = Entry(window, "gold_1", "500");
  StoreItemMock* second = Entry(window, "gold_2", "900");
  ASSERT_TRUE(Buy(first));
  ASSERT_EQ(platform->goldPurchases.size(), 1U);
  EXPECT_EQ(platform->goldPurchases[0].id, "gold_1");
  EXPECT_EQ(platform->goldPurchases[0].gold, 500);
  EXPECT_FALSE(first->BuyGoldButton->interactable());
  Buy(second);
  EXPECT_EQ(platform->goldPurchases.size(), 1U) << "a second click while one runs sends nothing";
  EXPECT_FALSE(second->BuyGoldButton->interactable()) << "and leaves its button disabled";
  platform->goldPurchases[0].failure("refused");
  EXPECT_FALSE(window->IsInPurchaseProcess);
  EXPECT_TRUE(first->BuyGoldButton->interactable()) << "the entry whose purchase ran";
  EXPECT_FALSE(second->BuyGoldButton->interactable());
  ASSERT_TRUE(Buy(first));
  ASSERT_EQ(platform->goldPurchases.size(), 2U);
  platform->goldPurchases[1].success("gold_1");
  EXPECT_FALSE(window->IsInPurchaseProcess);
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
  EXPECT_TRUE(IsOwnPart(entry->BuyGoldButton.Get(), entry)) << "the entry's own buy button";
  ASSERT_TRUE(Buy(entry));
  ASSERT_EQ(platform->goldPurchases.size(), 1U);
  EXPECT_EQ(platform->goldPurchases[0].id, "gold_2");
  EXPECT_EQ(platform->goldPurchases[0].gold, 1200);
}

}  // namespace
}  // namespace vyk::quillon::gametest

#endif  // VYK_DEBUG
