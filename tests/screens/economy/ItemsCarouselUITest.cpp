// The item carousel window and the speed-up window on the current game stack: the provider
// binding, the screen state, the focus target, the close on an emptied list, the carousel's
// selection rules, and the speed-up window's item order.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "records/ItemGameDataStorage.h"
#include "app/services/IStoreGenericManager.h"
#include "app/services/ItemListDataProvider.h"
#include "screens/economy/production/ItemsCarouselUI.h"
#include "screens/economy/production/ProductionWindowScenes.h"
#include "screens/economy/inventory/ResourcesForLocalCostsDisplayer.h"
#include "screens/economy/production/SpeedUpsCarouselUI.h"
#include "screens/economy/store/GachaItemListDataProvider.h"
#include "app/runtime/Time.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/ObtainableProductionData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/ItemGameData.h"
#include "ui/game/PromptUI.h"
#include "economy/production/ManufacturingSharedData.h"
#include "tests/app/NullGameData.h"
#include "tests/economy/ProductionTestSupport.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "binding/lists/UICarousel.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/library/UIUtils.h"
#include "data/text/GameText.h"
#include "tests/support/TestTexts.h"
#include "platform/engine/Image.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;

// Counts the calls by which the window takes up its list and lets it go. Setup still runs the
// base, so the list gets its data as usual, while Purge does nothing but count.
class Provider final : public ItemListDataProvider {
 public:
  // The window's screen state is built on this: "Sample" shows as "SampleState", as the gacha list
  // shows as "GachaState".
  std::string DataType() const override { return "Sample"; }
  ItemListDataProvider& Setup(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData) override {
    ++setups;
    return ItemListDataProvider::Setup(std::move(pDataCenter), std::move(pGameData));
  }
  void Purge() override { ++purges; }
  int setups = 0;
  int purges = 0;
};

// Makes a new dictionary on each call, so two entries are never the same object. The id is a
// Value, which lets a test pass text or a whole number of either width.
library::ValueDictionaryPtr Entry(const char* pName, Value pId) {
  auto entry = std::make_shared<library::ValueDictionary>();
  entry->insert_or_assign("Name", Value(std::string(pName)));
  entry->insert_or_assign("UniqueID", std::move(pId));
  return entry;
}

// A null context gives an empty string, so a missing part shows up as a failed comparison and not
// as a crash.
std::string Text(UIModelContextBase* pContext, const char* pKey) {
  std::string out;
  if (pContext != nullptr) pContext->SearchWithKey(pKey, out, false);
  return out;
}

class ItemsCarouselUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    // The scenes have to be registered before a test opens a window through the stack.
    manufacturing::ProductionWindowScenes::Register();
  }
  // Fills the provider before the window opens, so the entries are there at its first binding. The
  // result is null if the carousel did not come up on top, which is why the tests assert on it
  // first.
  ItemsCarouselUI* Open(ItemListDataProvider::DisplayList pEntries) {
    provider = std::make_shared<Provider>();
    provider->SetFormattedDisplayData(std::move(pEntries));
    Stack()->OpenWindow(std::make_shared<ItemsCarouselUIData>("Offers", provider));
    // The stack needs frames to finish opening; the window is fetched after them.
    Settle();
    return Window();
  }
  // Null once the window has closed, which the closing tests rely on.
  ItemsCarouselUI* Window() const { return Top<ItemsCarouselUI>("HUD"); }
  // Reads the name from the main display, so it checks what is shown and not just the selected
  // index.
  static std::string Selected(ItemsCarouselUI* pWindow) { return Text(pWindow->Carousel()->GetMainDisplay(), "Name"); }

  std::shared_ptr<Provider> provider;
};

TEST_F(ItemsCarouselUITest, OpeningBindsTheProviderSelectsTheFirstEntryAndNamesTheScreenState) {
  ItemsCarouselUI* window = Open({Entry("a", Value(1)), Entry("b", Value(2))});
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(provider->setups, 1);
  EXPECT_EQ(TitleBar::Title(), "Offers");
  // The provider's DataType "Sample" with "State" after it.
  EXPECT_EQ(Text(window->ScreenContext(), "ScreenState"), "SampleState");
  EXPECT_EQ(Selected(window), "a");
  EXPECT_EQ(window->Carousel()->Items()->CollectionCount(), 2);

  // The title bar's back action closes the window, which purges its provider.
  window->GetTitleBar()->OnBackClicked();
  Settle();
  EXPECT_EQ(Window(), nullptr);
  // Exactly one purge: closing must neither skip it nor repeat it.
  EXPECT_EQ(provider->purges, 1);
}

// The entry with the text "7" comes first, so a comparison by text would pick it for the id 7
// instead of "narrow". The id 1 << 40 needs more than 32 bits, so a narrowed comparison would miss
// "wide".
TEST_F(ItemsCarouselUITest, TheFocusTargetMatchesWholeNumbersOfEitherWidthOnly) {
  ItemsCarouselUI* window = Open({Entry("text", Value(std::string("7"))), Entry("narrow", Value(int32_t{7})),
                                  Entry("wide", Value(int64_t{1} << 40)), Entry("other", Value(int32_t{3}))});
  ASSERT_NE(window, nullptr);
  struct Case {
    int64_t id;
    const char* selected;
  };
  // One window serves the rows in order: 99 matches no entry, so "wide" stays from the row before.
  const Case cases[] = {{7, "narrow"}, {int64_t{1} << 40, "wide"}, {99, "wide"}, {3, "other"}};
  for (const Case& c : cases) {
    window->GoToFocusTarget(c.id, "UniqueID");
    EXPECT_EQ(Selected(window), c.selected) << c.id;
  }
  window->GoToFocusTarget(7, "NoSuchKey");
  EXPECT_EQ(Selected(window), "other") << "no entry holds the key: the selection stays";
}

// Follows one selection through three updates: its object is still listed, its object is gone, and
// the list is empty.
TEST_F(ItemsCarouselUITest, UpdatesKeepTheSelectionWhileItsContextIsListedAndAnEmptiedListClosesTheWindow) {
  // Entries carrying the object they show under "Context"; the selection follows that object.
  const auto withContext = [](const char* pName, const Value& pContext) {
    // The entries share the id 1, so the selection cannot be following UniqueID.
    library::ValueDictionaryPtr entry = Entry(pName, Value(1));
    entry->insert_or_assign("Context", pContext);
    return entry;
  };
  // Held outside the lists so that two of them can carry the very same object. The other contexts
  // are empty dictionaries too, so content cannot tell them apart, just identity.
  const Value contextC(std::make_shared<library::ValueDictionary>());
  ItemsCarouselUI* window = Open({withContext("a", Value(std::make_shared<library::ValueDictionary>())),
                                  withContext("b", Value(std::make_shared<library::ValueDictionary>())),
                                  withContext("c", contextC)});
  ASSERT_NE(window, nullptr);
  // Selected before the listener is added, so this choice is not counted below.
  window->Carousel()->HandleItemSelected(2);
  int selections = 0;
  window->Carousel()->OnItemSelected.AddListener([&] { ++selections; });

  // The selected item now shows another entry, but the same object is still listed: kept.
  provider->SetFormattedDisplayData({withContext("x", Value(std::make_shared<library::ValueDictionary>())),
                                     withContext("y", Value(std::make_shared<library::ValueDictionary>())),
                                     withContext("z", contextC)});
  EXPECT_EQ(Selected(window), "z");
  // The shown name went from "c" to "z", yet nobody is told of a selection, because the object
  // stayed the same.
  EXPECT_EQ(selections, 0);
  window->Carousel()->HandleItemSelected(0);
  window->Carousel()->HandleItemSelected(0);  // already selected: nothing
  // Going from index 2 to 0 counts once; the repeated 0 adds nothing.
  EXPECT_EQ(selections, 1);
  // The selected item is recycled and its object is listed no more: the first item is selected.
  provider->SetFormattedDisplayData({withContext("w", Value(std::make_shared<library::ValueDictionary>()))});
  EXPECT_EQ(Selected(window), "w");
  // The index is 0 before and after, but "x" was selected and its object is gone, so "w" counts as
  // a new selection: 1 + 1 = 2.
  EXPECT_EQ(selections, 2);
  Settle();
  // Still the same window: a list of one entry is no reason to close.
  ASSERT_EQ(Window(), window);

  provider->SetFormattedDisplayData({});
  Settle();
  EXPECT_EQ(Window(), nullptr);
  EXPECT_EQ(provider->purges, 1);
}

// An empty list closes the window when it arrives as an update, not when it is there from the
// start.
TEST_F(ItemsCarouselUITest, AnEmptyListAtOpeningClosesNothingUntilTheNextUpdate) {
  ItemsCarouselUI* window = Open({});
  ASSERT_NE(window, nullptr);
  // -1 stands for no selection.
  EXPECT_EQ(window->Carousel()->SelectedIndex(), -1);
  window->Carousel()->SelectNextItem();
  EXPECT_EQ(window->Carousel()->SelectedIndex(), -1) << "nothing to move to";
  // Setting an empty list over an empty one still counts as an update and closes the window.
  provider->SetFormattedDisplayData({});
  Settle();
  EXPECT_EQ(Window(), nullptr);
}

TEST_F(ItemsCarouselUITest, TheNextItemStaysOnTheLast) {
  ItemsCarouselUI* window = Open({Entry("a", Value(1)), Entry("b", Value(2))});
  ASSERT_NE(window, nullptr);
  window->Carousel()->SelectNextItem();
  EXPECT_EQ(Selected(window), "b");
  // The second call is already at the end: the selection stops there and does not wrap round to
  // "a".
  window->Carousel()->SelectNextItem();
  EXPECT_EQ(Selected(window), "b");
  // The list holds the indices 0 and 1.
  window->Carousel()->HandleItemSelected(5);
  EXPECT_EQ(Selected(window), "b") << "an index outside the list changes nothing";
}

// The opener hands over no provider, just a name, and the window has to make the provider from it.
TEST_F(ItemsCarouselUITest, AnOpenerThatNamesTheGachaListGetsOne) {
  auto data = std::make_shared<ItemsCarouselUIData>("GACHA", nullptr);
  data->ProviderName = "GachaItemListDataProvider";
  Stack()->OpenWindow(data);
  Settle();
  ItemsCarouselUI* window = Window();
  ASSERT_NE(window, nullptr);
  // The cast gives null for a provider of another type, so this checks what was made and not
  // merely that something was.
  EXPECT_NE(std::dynamic_pointer_cast<GachaItemListDataProvider>(window->DataProvider()), nullptr);
  EXPECT_EQ(Text(window->ScreenContext(), "ScreenState"), "GachaState");
}

// Items of a kind of value with an amount or a percent.
std::shared_ptr<data::PlayerItemData> AmountItem(int64_t pSeconds) {
  auto item = std::make_shared<data::PlayerAmountItemData>();
  item->DataValueType = data::ItemValueType::Amount;
  item->Amount = pSeconds;
  return item;
}
std::shared_ptr<data::PlayerItemData> PercentItem(float pPercent) {
  auto item = std::make_shared<data::PlayerPercentItemData>();
  item->DataValueType = data::ItemValueType::Percent;
  item->Percent = pPercent;
  return item;
}

// ItemSort first asks which amounts fit into the remaining time. If just one fits, it goes first;
// if both or neither do, the longer goes first. With 1800 s left, 600 goes before 3600; with 30000
// s left, 3600 goes before 600.
TEST(SpeedUpItemOrder, ShorterThanTheRemainingTimeFirstThenTheLongerAmount) {
  struct Case {
    const char* name;
    std::shared_ptr<data::PlayerItemData> a;
    std::shared_ptr<data::PlayerItemData> b;
    float remaining;
    int32_t sign;  // of ItemSort(a, b)
  };
  const Case cases[] = {
      {"600 fits into 1800, 3600 does not", AmountItem(600), AmountItem(3600), 1800.0F, -1},
      {"both fit into 30000: the longer first", AmountItem(600), AmountItem(3600), 30000.0F, 1},
      {"neither fits into 300: the longer first", AmountItem(600), AmountItem(3600), 300.0F, 1},
      {"equal amounts", AmountItem(600), AmountItem(600), 100.0F, 0},
      {"percent: the smaller first", PercentItem(0.25F), PercentItem(0.5F), 100.0F, -1},
      {"different kinds compare equal", PercentItem(0.25F), AmountItem(600), 100.0F, 0},
  };
  for (const Case& c : cases) {
    // Just the sign of the result counts. The expression below turns a result of any size into -1,
    // 0 or 1.
    const int32_t result = SpeedUpsCarouselUI::ItemSort(*c.a, *c.b, c.remaining);
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.name;
    // A sort needs both directions to agree: swapping the items has to flip the sign, and equal
    // items have to stay at 0.
    const int32_t reverse = SpeedUpsCarouselUI::ItemSort(*c.b, *c.a, c.remaining);
    EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign) << c.name << " (reversed)";
  }
}

// Gives the tests of the speed-up window a suite name of their own while keeping the set-up and
// helpers of the carousel tests.
class SpeedUpsCarouselUITest : public ItemsCarouselUITest {};

// Opens the window once without a kind and once for manufacturing, with no queue to list in either
// round.
TEST_F(SpeedUpsCarouselUITest, TheWindowListsTheRunningTimersOfItsKindAndWithoutAKindNothing) {
  // Without services behind them the lists are empty: the window still opens, shows the
  // target list's screen state and the finish-now panel's neutral state.
  for (const auto kind : {SpeedUpsCarouselUIData::SpeedUpTargetTypes::None, SpeedUpsCarouselUIData::SpeedUpTargetTypes::Manufacturing}) {
    Stack()->OpenWindow(std::make_shared<SpeedUpsCarouselUIData>("SPEED_UP", kind, 5));
    Settle();
    auto* window = Top<SpeedUpsCarouselUI>("HUD");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Text(window->ScreenContext(), "ScreenState"), "SpeedUpTargetsState");
    EXPECT_EQ(Text(window->FinishNowContext(), "FinishNowState"), "DefaultState");
    // None even when manufacturing was asked for: the type comes from the selected target, and an
    // empty list has none.
    EXPECT_EQ(window->GetSelectedSpeedUpType(), SpeedUpsCarouselUIData::SpeedUpTargetTypes::None);
    // Closed within the round, so the next round's Top cannot find this window again.
    window->CloseWindow();
    Settle();
    EXPECT_EQ(Top<SpeedUpsCarouselUI>("HUD"), nullptr);
  }
}

// Two speed-up items of 600 and 3600 seconds and one of another use, over one manufacturing
// queue with 1500 of 2000 seconds left.
class SpeedUpItemsGameData final : public testing::NullGameData {
 public:
  SpeedUpItemsGameData() {
    data::ItemGameDataStorage storage;
    // The item list has to be created before items can be pushed into it.
    storage.items.emplace();
    // The 3600 s item is stored ahead of the 600 s one, so the expected order, 42 before 41, comes
    // from sorting and not from storage. Item 43 differs in its use, 27 against 23, and has to be
    // left out.
    for (const auto& [id, seconds, use] : {std::tuple{41, 3600, 23}, std::tuple{42, 600, 23}, std::tuple{43, 60, 27}}) {
      // The cast back needs no check because AmountItem makes this very type.
      auto item = std::static_pointer_cast<data::PlayerAmountItemData>(AmountItem(seconds));
      item->ItemId = id;
      item->ObtainableType = 4;
      item->useCaseType = use;
      storage.items->push_back(item);
    }
    items = std::make_shared<const ItemGameData>(std::move(storage));
    data::GlobalTypeGameDataStorage typeStorage;
    // Makes gold the pair (1, 2): "Resource" is type 1 and "Gold" is id 2 within it. The queue's
    // cost, the inventory and the icon packages of the tests use the same pair.
    typeStorage.typeById.insert_or_assign(1, std::string("Resource"));
    typeStorage.idByType.insert_or_assign("Resource", 1);
    typeStorage.resourceIdByType.insert_or_assign("Gold", 2);
    types = std::make_shared<const ::vyk::quillon::GlobalTypeGameData>(std::move(typeStorage));
  }
  std::shared_ptr<const ItemGameData> Items() const override { return items; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const ItemGameData> items;
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types;
  // Null until a test fills it, which has to happen before the window opens for icons to be found.
  std::shared_ptr<const DisplayPackageGameData> packages;
};

class SpeedUpItemsTest : public ItemsCarouselUITest {
 protected:
  void SetUp() override {
    ItemsCarouselUITest::SetUp();
    // Bound after the base set-up and before a window opens, so the window finds this game data
    // and the recording manager.
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<manufacturing::IManufacturingManager>(manager);
    // The queue makes 5 pieces of (7, 701) at 10 gold each, so finishing it now costs 5 x 10 = 50
    // gold. The tests open the window by the same 701.
    queues->UpdateManufacturing("building_slot_3", 2000.0F, 1500.0F, 1, data::Obtainable{7, 701, 5}, {data::Obtainable{1, 2, 10}});
    h.dataCenter->CreateDataContainer<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY, queues);
    // The container gets the object the fixture keeps, so a test can change what is held while the
    // window is open.
    h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, inventory);
  }
  // What the window should see on opening, such as the gold held, has to be set before this call.
  SpeedUpsCarouselUI* OpenForQueue() {
    Stack()->OpenWindow(std::make_shared<SpeedUpsCarouselUIData>("SPEED_UP", SpeedUpsCarouselUIData::SpeedUpTargetTypes::Manufacturing, 701));
    Settle();
    return Top<SpeedUpsCarouselUI>("HUD");
  }
  static int64_t MultiUseMax(UIModelContextBase* pEntry) {
    // Starts at -1 to keep a missing key apart from a true maximum of 0.
    int64_t out = -1;
    pEntry->SearchWithKey("MultiUseMax", out, false);
    return out;
  }

  std::shared_ptr<SpeedUpItemsGameData> gameData = std::make_shared<SpeedUpItemsGameData>();
  std::shared_ptr<productiontest::RecordingManager> manager = std::make_shared<productiontest::RecordingManager>();
  // Kept as the internal type, which has the calls that add and reset queues.
  std::shared_ptr<manufacturing::ManufacturingSharedDataInternal> queues = std::make_shared<manufacturing::ManufacturingSharedDataInternal>();
  // At the start the player holds 10 of item 42 and nothing else, so item 41 is listed but cannot
  // be used.
  std::shared_ptr<productiontest::CountedInventory> inventory = std::make_shared<productiontest::CountedInventory>(
      std::initializer_list<std::pair<const std::pair<int32_t, int32_t>, int64_t>>{{{4, 42}, 10}});
};

// Follows the entries from the opening through an inventory change to a use sent to the manager.
TEST_F(SpeedUpItemsTest, TheItemsOfTheKindAreOrderedOnceAndBoundedByWhatTheRemainingTimeNeeds) {
  SpeedUpsCarouselUI* window = OpenForQueue();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetSelectedSpeedUpType(), SpeedUpsCarouselUIData::SpeedUpTargetTypes::Manufacturing);
  ASSERT_EQ(window->SortedSpeedUpItems().size(), 2U) << "the march item is of another use";
  EXPECT_EQ(window->SortedSpeedUpItems()[0]->ItemId, 42) << "600 s fits into the 1500 s left";
  EXPECT_EQ(window->SortedSpeedUpItems()[1]->ItemId, 41);
  auto entries = window->SpeedupItemsArray()->GetItems<UIModelContextBase>();
  ASSERT_EQ(entries.size(), 2U);
  // (1500 + 600) / 600 is 3.5, so three uses are the most the remaining time needs, fewer than the
  // 10 owned.
  EXPECT_EQ(MultiUseMax(entries[0]), 3) << "min(10 owned, floor((1500 + 600) / 600))";
  EXPECT_EQ(MultiUseMax(entries[1]), 0) << "none owned";
  EXPECT_EQ(Text(entries[0], "UseButtonState"), "UseButton");
  EXPECT_EQ(Text(entries[1], "UseButtonState"), "DisabledButton");
  EXPECT_EQ(Text(entries[0], "Owned"), "10");

  // An inventory change maps the entries again in the kept order.
  inventory->held[{4, 42}] = 2;
  inventory->held[{4, 41}] = 1'234;
  // Writing into held tells nobody; the notification makes the window map its entries again.
  h.dataCenter->GetDataContainer<InventorySharedData>(InventorySharedData::KEY)->NotifyChange();
  entries = window->SpeedupItemsArray()->GetItems<UIModelContextBase>();
  ASSERT_EQ(entries.size(), 2U);
  // Now the 2 owned are the limit, below the 3 that the time would take.
  EXPECT_EQ(MultiUseMax(entries[0]), 2);
  // The time is the limit here: floor((1500 + 3600) / 3600) = 1, although 1,234 are owned.
  EXPECT_EQ(MultiUseMax(entries[1]), 1);
  EXPECT_EQ(Text(entries[1], "Owned"), "1,234");

  // The use goes to the selected queue with the entry's count.
  Settle(1);  // the entry's views follow its new values at the frame's end
  engine::Transform* slider = entries[0]->transform()->Find(SpeedUpsCarouselUI::MULTI_USE_SLIDER_NAME);
  ASSERT_NE(slider, nullptr);
  // Two is the maximum after the change, so the slider can hold it, and it comes back as the count
  // of the recorded use.
  slider->gameObject()->GetComponent<engine::Slider>()->SetValue(2.0F);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*entries[0]->gameObject(), SpeedUpsCarouselUI::USE_BUTTON_NAME));
  ASSERT_EQ(manager->speedUps.size(), 1U);
  EXPECT_EQ(manager->speedUps[0], (productiontest::RecordingManager::SpeedUp{"building_slot_3", 42, 2}));
}

// Starts with 20 gold against a price of 50, then raises the gold and finishes the queue through
// the prompt.
TEST_F(SpeedUpItemsTest, TheFinishNowCostIsThePremiumCostOfTheQueueAndShortGoldDisablesTheButton) {
  inventory->held[{1, 2}] = 20;
  SpeedUpsCarouselUI* window = OpenForQueue();
  ASSERT_NE(window, nullptr);
  library::ValueListPtr costs;
  ASSERT_TRUE(window->FinishNowContext()->SearchWithKey("FinishNowCost", costs, false));
  ASSERT_EQ(costs->size(), 1U);
  const auto cost = (*costs)[0].AsDictionary()->at("Obtainable").AsRecord<data::Obtainable>();
  ASSERT_NE(cost, nullptr);
  EXPECT_EQ(cost->Amount, 50) << "10 gold per piece, 5 pieces";
  const auto falling = (*costs)[0].AsDictionary()->at("VolatileObtainable").AsRecord<VolatileObtainable>();
  ASSERT_NE(falling, nullptr);
  // Next to the fixed cost of 50 stands one that falls with the countdown. Frames have already
  // passed, so it is at most 50.
  EXPECT_LE(falling->Amount(), 50);
  EXPECT_EQ(Text(window->FinishNowContext(), "FinishNowState"), "DisabledButton") << "20 gold of 50";
  library::ValueDictionaryPtr shownCost;
  EXPECT_TRUE(window->FinishNowContext()->SearchWithKey("Cost", shownCost, false)) << "the cost the gold lacks";
  // The frames that follow keep the cost as it was written while it stands.
  Settle(3);
  library::ValueDictionaryPtr laterCost;
  ASSERT_TRUE(window->FinishNowContext()->SearchWithKey("Cost", laterCost, false));
  // Compares the pointers: an equal cost written anew would be another object and fail here.
  EXPECT_EQ(laterCost, shownCost) << "the same cost is not written again each frame";

  // With the gold the panel shows the kind's own state in the next frames, and the finish-now
  // goes out for the queue once the gold confirmation is answered.
  inventory->held[{1, 2}] = 100;
  Settle(2);
  // Not the "DisabledButton" of the missing gold any more.
  EXPECT_EQ(Text(window->FinishNowContext(), "FinishNowState"), "DisabledState");
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), std::string(SpeedUpsCarouselUI::FINISH_NOW_NAME) + "/" +
                                                                        SpeedUpsCarouselUI::FINISH_NOW_BUTTON_NAME));
  Settle();
  EXPECT_TRUE(manager->premiums.empty()) << "nothing before the confirmation";
  PromptUI* prompt = Top<PromptUI>(PromptUIData::LAYER_NAME);
  ASSERT_NE(prompt, nullptr);
  // The last button of the prompt is the one that confirms.
  prompt->Buttons().back()->OnClicked();
  // One finish-now, sent for the queue the window was opened on.
  EXPECT_EQ(manager->premiums, std::vector<std::string>{"building_slot_3"});
}

// Sprites set by name and the game's texts loaded, as the client has them, for one test.
struct ShownAsInTheClient {
  ShownAsInTheClient() {
    testing::UseTexts({});
    UIUtils::SetSpriteSwap([](engine::Image* pImage, const std::string& pName) {
      pImage->SetSprite(pName);
      return true;
    });
  }
  ~ShownAsInTheClient() {
    UIUtils::SetSpriteSwap(nullptr);
    GameText::Clear();
  }
  // Not copyable, since the end of a copy would clear the shared texts and swap while the first is
  // still in use.
  ShownAsInTheClient(const ShownAsInTheClient&) = delete;
  ShownAsInTheClient& operator=(const ShownAsInTheClient&) = delete;
};

// The finish-now panel's cost cell, as the player reads it: the gold price of finishing now,
// falling frame by frame with the countdown (50 gold over the queue's 2000 s: 10 gold less after
// 400 s), beside the cost's icon.
TEST_F(SpeedUpItemsTest, TheFinishNowCostCellShowsTheFallingPriceAndItsIcon) {
  const ShownAsInTheClient shown;
  data::DisplayPackageDataStorage packageStorage;
  data::DisplayPackageDataStorage::Packages resources;
  data::DisplayPackageData gold;
  gold.contents["Icon"] = std::string("icon_gold");
  resources[2] = gold;
  // Filed under type 1 and id 2, the pair for gold, so the cost cell finds this icon.
  packageStorage.obtainablePackages[1] = resources;
  gameData->packages = std::make_shared<const DisplayPackageGameData>(packageStorage);
  // More than the 50 needed, so the panel is not in its short-of-gold state.
  inventory->held[{1, 2}] = 100;
  SpeedUpsCarouselUI* window = OpenForQueue();
  ASSERT_NE(window, nullptr);
  const auto shownCells = [&] {
    std::vector<engine::Transform*> out;
    // If the cells' parent is not found the list stays empty, and the size check fails instead of
    // the loop crashing.
    engine::Transform* cells = window->transform()->Find(std::string(SpeedUpsCarouselUI::FINISH_NOW_NAME) + "/" +
                                                         SpeedUpsCarouselUI::FINISH_NOW_COST_CELLS);
    for (int i = 0; cells != nullptr && i < cells->childCount(); ++i) {
      // Inactive cells are not seen by the player, so they are left out of the count.
      if (cells->GetChild(i)->gameObject()->activeSelf()) out.push_back(cells->GetChild(i));
    }
    return out;
  };
  const auto price = [](engine::Transform* pCell) {
    engine::Transform* amount = pCell->Find(SpeedUpsCarouselUI::FINISH_NOW_COST_AMOUNT_NAME);
    return amount != nullptr ? amount->gameObject()->GetComponent<engine::Text>()->text() : std::string("<no amount>");
  };
  auto cells = shownCells();
  ASSERT_EQ(cells.size(), 1U) << "one cost: the gold";
  EXPECT_EQ(price(cells[0]), "50");
  engine::Transform* icon = cells[0]->Find(SpeedUpsCarouselUI::FINISH_NOW_COST_ICON_NAME);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->gameObject()->GetComponent<engine::Image>()->sprite(), "icon_gold");

  // One long frame of 400 s, then a short one for the views to follow. The price falls by 50 x 400
  // / 2000 = 10. The rate comes from the queue's full 2000 s; over the 1500 s left it would be
  // about 13.
  h.Frame(400.0F);
  Settle(1);
  cells = shownCells();
  ASSERT_EQ(cells.size(), 1U);
  EXPECT_EQ(price(cells[0]), "40") << "the price falls with the countdown, with no new listing";
}

// The player's gold, growing between server updates: 12,000 at the start, 100 more a second.
class GrowingGold final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override { return GetObtainableQuantity(pType, pSubType) > 0; }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    // Any other pair counts as not owned.
    return pType == 1 && pSubType == 2 ? gold->Quantity() : 0;
  }
  VolatileObtainable GetVolatileObtainable(int32_t pType, int32_t pSubType) override {
    // Built on the same production record that GetObtainableQuantity reads, so the shown amount
    // and the owned amount grow together.
    return pType == 1 && pSubType == 2 ? VolatileObtainable(1, 2, gold) : VolatileObtainable::NIL();
  }
  // Growth counts from the clock's reading at construction, so the object should be made shortly
  // before the window opens.
  std::shared_ptr<ObtainableProductionData> gold = std::make_shared<ObtainableProductionData>(
      12'000, 100.0F, library::Time::Default().RealTime(), &library::Time::Default());
};

// The window's resource strip as the player reads it: the gold's icon and the player's gold in the
// game's short amount text as it grows, frame by frame, with no new inventory record (13,000 and
// more 10 s later).
TEST_F(SpeedUpItemsTest, TheResourceStripShowsThePlayersGoldAsItGrows) {
  const ShownAsInTheClient shown;
  data::DisplayPackageDataStorage packageStorage;
  data::DisplayPackageDataStorage::Packages resources;
  data::DisplayPackageData gold;
  gold.contents["Icon"] = std::string("icon_gold");
  resources[2] = gold;
  packageStorage.obtainablePackages[1] = resources;
  gameData->packages = std::make_shared<const DisplayPackageGameData>(packageStorage);
  // Replaces the fixed inventory of the set-up, before the window opens and reads it.
  h.dataCenter->GetDataContainer<InventorySharedData>(InventorySharedData::KEY)->SetData(std::make_shared<GrowingGold>());
  SpeedUpsCarouselUI* window = OpenForQueue();
  ASSERT_NE(window, nullptr);
  const auto shownCells = [&] {
    std::vector<engine::Transform*> out;
    engine::Transform* cells = window->transform()->Find(SpeedUpsCarouselUI::RESOURCE_STRIP_NAME);
    for (int i = 0; cells != nullptr && i < cells->childCount(); ++i) {
      if (cells->GetChild(i)->gameObject()->activeSelf()) out.push_back(cells->GetChild(i));
    }
    return out;
  };
  const auto owned = [](engine::Transform* pCell) {
    engine::Transform* amount = pCell->Find(ResourcesForLocalCostsDisplayer::STRIP_AMOUNT_NAME);
    return amount != nullptr ? amount->gameObject()->GetComponent<engine::Text>()->text() : std::string("<no amount>");
  };
  auto cells = shownCells();
  ASSERT_EQ(cells.size(), 1U) << "the gold, which the finish-now cost needs too";
  // The short text drops the hundreds, so "12k" holds until the gold reaches 13,000, ten seconds
  // of growth.
  EXPECT_EQ(owned(cells[0]), "12k") << "12,000 and 100 a second over the opening's frames";
  engine::Transform* icon = cells[0]->Find(ResourcesForLocalCostsDisplayer::STRIP_ICON_NAME);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->gameObject()->GetComponent<engine::Image>()->sprite(), "icon_gold");

  // Ten seconds add 10 x 100 = 1,000. With the little that grew while opening, the gold is past
  // 13,000 and well short of 14,000.
  h.Frame(10.0F);
  Settle(1);
  cells = shownCells();
  ASSERT_EQ(cells.size(), 1U);
  EXPECT_EQ(owned(cells[0]), "13k");
}

// Asks about the gold it is shown, never confirms.
class AskingStore final : public IStoreGenericManager {
 public:
  library::ValueDictionaryPtr GetModelContextForStore(const std::string&) override { return nullptr; }
  bool ShowPremiumCurrencyPrompt(int64_t pCost) override {
    asked.push_back(pCost);
    // False says that no prompt was put up, so the window goes straight on to the finish-now.
    return false;
  }
  std::vector<int64_t> asked;
};

TEST_F(SpeedUpItemsTest, TheGoldQuestionOfTheFinishNowIsAboutTheCurrentFinishNowCost) {
  auto store = std::make_shared<AskingStore>();
  // Bound before the window opens, so that its question about the gold goes to this store.
  container.BindInstance<IStoreGenericManager>(store);
  inventory->held[{1, 2}] = 100;
  SpeedUpsCarouselUI* window = OpenForQueue();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), std::string(SpeedUpsCarouselUI::FINISH_NOW_NAME) + "/" +
                                                                        SpeedUpsCarouselUI::FINISH_NOW_BUTTON_NAME));
  // One press asks once.
  ASSERT_EQ(store->asked.size(), 1U);
  // The price falls by 50 / 2000 = 0.025 gold a second, so it would take some 200 s to lose 5
  // gold, far more than the opening takes.
  EXPECT_GT(store->asked[0], 45) << "the falling gold cost of 50, not a number found under some key";
  EXPECT_LE(store->asked[0], 50);
  EXPECT_EQ(manager->premiums, std::vector<std::string>{"building_slot_3"}) << "below the threshold: finished at once";
}

TEST_F(SpeedUpItemsTest, TheWindowClosesWhenTheLastQueueOfItsKindEnds) {
  SpeedUpsCarouselUI* window = OpenForQueue();
  ASSERT_NE(window, nullptr);
  // Empties the queues behind the open window; the notification that follows makes the window look
  // again and close.
  queues->Reset();
  h.dataCenter->GetDataContainer<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY)->NotifyChange();
  Settle();
  EXPECT_EQ(Top<SpeedUpsCarouselUI>("HUD"), nullptr);
}

}  // namespace
}  // namespace vyk::quillon::gametest
