// The inventory's list windows over the real window stacks: the sort row, the junk provider and
// its sorts, the tabbed inventory window (pooled, opened twice), the item picker popup, the entry
// selector and the condition badge.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/ItemListDataProvider.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/SortUI.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UIFilterTree.h"
#include "binding/views/StatefulObject.h"
#include "data/core/GearGameData.h"
#include "data/core/PlayerHoldings.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/Transform.h"
#include "screens/economy/inventory/InventoryPopupUI.h"
#include "screens/economy/inventory/InventoryUI.h"
#include "screens/economy/inventory/InventoryWindowScenes.h"
#include "screens/economy/inventory/ItemDetailsPopup.h"
#include "screens/economy/inventory/ItemSelectorUI.h"
#include "screens/economy/inventory/JunkInventoryDataProvider.h"
#include "data/core/ConditionGameData.h"
#include "data/core/ItemGameData.h"
#include "data/text/GameText.h"
#include "tests/app/NullGameData.h"
#include "tests/economy/ProductionTestSupport.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;
using DisplayList = ItemListDataProvider::DisplayList;
using vyk::testing::UIProbe;

// The held obtainables in insertion order, as the inventory record gives them.
class ListedInventory final : public InventorySharedData {
 public:
  explicit ListedInventory(std::vector<data::Obtainable> pHeld) : held(std::move(pHeld)) {}
  // An entry listed with amount 0 counts as not held, the same as one that is absent.
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override { return GetObtainableQuantity(pType, pSubType) > 0; }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    // The first entry matching both type and subtype decides the amount. Duplicates are not added
    // together, so a test should list each pair once.
    for (const auto& entry : held) {
      if (entry.Type == pType && entry.SubType == pSubType) return entry.Amount;
    }
    return 0;
  }
  // Appends to the caller's vector without clearing it and skips entries whose amount is not above
  // zero. The order of the held list is kept, and the sort tests below depend on it for ties.
  void GetObtainablesForType(int32_t pType, std::vector<data::Obtainable>& pOutput) const override {
    for (const auto& entry : held) {
      if (entry.Type == pType && entry.Amount > 0) pOutput.push_back(entry);
    }
  }
  std::vector<data::Obtainable> held;
};

// Game data with a filled gear record. Each (id, rarity) pair becomes one junk row; an id that
// gets no pair has no row, which is how a test sets up an item unknown to the game data.
class JunkGameData final : public testing::NullGameData {
 public:
  explicit JunkGameData(std::vector<std::pair<int32_t, int32_t>> pIdAndRarity) {
    data::GearGameDataStorage storage;
    for (const auto& [id, rarity] : pIdAndRarity) {
      auto junk = std::make_shared<data::JunkData>();
      junk->Id = id;
      // Both names derive from the id: for 11 the row's reference is "junk11" and its name text id
      // is "JUNK_11".
      junk->Reference = "junk" + std::to_string(id);
      junk->Rarity = rarity;
      // The package holds just the name key. The junk test relies on this when it expects an entry
      // to have no "FilterTag".
      data::DisplayPackageData package;
      package.contents.insert_or_assign("LocNameReference", std::optional<std::string>("JUNK_" + std::to_string(id)));
      junk->DisplayPackage = package;
      storage.junk.push_back(junk);
    }
    gear = std::make_shared<GearGameData>(std::move(storage));
  }
  std::shared_ptr<const GearGameData> Gear() const override { return gear; }
  std::shared_ptr<GearGameData> gear;
};

// A value stored under another type reads as -1, which is none of the numbers the tests expect, so
// a wrongly typed value fails the comparison instead of crashing on a null pointer.
int32_t IntAt(const library::ValueDictionaryPtr& pEntry, const char* pKey) {
  const int32_t* value = pEntry->at(pKey).GetIf<int32_t>();
  return value != nullptr ? *value : -1;
}

// Builds a fresh entry on each call, so two lists made from it never share a dictionary. "Rank" is
// stored as int32_t because IntAt reads that type.
library::ValueDictionaryPtr Named(const std::string& pName, int32_t pRank) {
  auto entry = std::make_shared<library::ValueDictionary>();
  entry->insert_or_assign("Name", Value(pName));
  entry->insert_or_assign("Rank", Value(pRank));
  return entry;
}

// Each entry must hold "Name" as a string: the pointer from GetIf is dereferenced unchecked. That
// holds for entries made by Named.
std::vector<std::string> Names(const DisplayList& pList) {
  std::vector<std::string> names;
  for (const auto& entry : pList) names.push_back(*entry->at("Name").GetIf<std::string>());
  return names;
}

// A provider of a fixed list with a data type of the test's choosing.
class FixedProvider final : public ItemListDataProvider {
 public:
  explicit FixedProvider(std::string pType) : type(std::move(pType)) {}
  std::string DataType() const override { return type; }
  // Shown in the junk layout, whatever its type.
  std::string ClassName() const override { return JunkInventoryDataProvider::CLASS_NAME; }
  // Only counts. The list stays in place after a purge, so the same provider can be shown again by
  // a second opening.
  void Purge() override { ++purges; }
  // Null until a test assigns sorts, so by default the provider offers no sort options.
  std::shared_ptr<SortOptionList> SortOptions() const override { return sorts; }
  std::string type;
  int purges = 0;
  std::shared_ptr<SortOptionList> sorts;
};

class InventoryWindowsTest : public GameWindowFixture {
 protected:
  // The base fixture is set up first, then the inventory scenes are registered so that the tests
  // can open those windows through the stack.
  void SetUp() override {
    GameWindowFixture::SetUp();
    InventoryWindowScenes::Register();
  }
  // Puts a new inventory record under the same key at each call. A provider that is already set up
  // sees a second call as a change of the inventory, and the junk test uses it that way.
  void Publish(std::vector<data::Obtainable> pHeld) {
    h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::make_shared<ListedInventory>(std::move(pHeld)));
  }
  // Tests that need their own game data bind it before opening a window, because the window's
  // contents are built from it while it opens.
  void UseGameData(std::shared_ptr<IGameData> pGameData) { container.BindInstance<IGameData>(std::move(pGameData)); }
  // A null list gives an empty vector, so a missing list shows up as a wrong size in the test
  // rather than a crash. The contexts come in row order.
  static std::vector<UIModelContextBase*> Entries(UIArray* pList) {
    std::vector<UIModelContextBase*> out;
    if (pList == nullptr) return out;
    for (engine::GameObject* item : pList->GetItems()) out.push_back(item->GetComponent<UIModelContextBase>());
    return out;
  }
};

// --- the sort row ------------------------------------------------------------------------------

class SortRow : public GameWindowFixture {
 protected:
  // The tree is built from the inside out: the option with its context and toggle is in place
  // before UIArray is added to its parent, and the whole Options branch before SortUI is added to
  // the root.
  void SetUp() override {
    GameWindowFixture::SetUp();
    root = engine::GameObject::CreateUI("SortRow");
    engine::GameObject* options = engine::GameObject::CreateUI("Options");
    options->transform()->SetParent(root->transform(), false);
    engine::GameObject* option = engine::GameObject::CreateUI("Option");
    option->transform()->SetParent(options->transform(), false);
    option->AddComponent<SceneModelContext>();
    option->AddComponent<engine::Toggle>();
    options->AddComponent<UIArray>();
    sort = root->AddComponent<SortUI>();
    // Counts every raise of the event, which lets the tests tell a change made by a press from the
    // silent set-up.
    sort->SortChangedEvent.AddListener([this] { ++changes; });
  }
  // Each sort takes the list by value and returns the sorted copy, so the caller's list changes
  // only when the result is assigned back. The third option has a null function on purpose, to
  // cover a choice that does not sort.
  std::shared_ptr<SortUI::SortOptionList> ThreeSorts() {
    auto byName = [](DisplayList pList) {
      std::stable_sort(pList.begin(), pList.end(), [](const auto& a, const auto& b) {
        return *a->at("Name").template GetIf<std::string>() < *b->at("Name").template GetIf<std::string>();
      });
      return pList;
    };
    auto byRank = [](DisplayList pList) {
      std::stable_sort(pList.begin(), pList.end(), [](const auto& a, const auto& b) { return IntAt(a, "Rank") < IntAt(b, "Rank"); });
      return pList;
    };
    return std::make_shared<SortUI::SortOptionList>(SortUI::SortOptionList{{"ByName", byName}, {"ByRank", byRank}, {"None", nullptr}});
  }
  // Toggles stand in the order of the options: 0 is ByName, 1 is ByRank, 2 is None. The use of
  // at() makes an index outside the row throw instead of reading past the end.
  engine::Toggle* ToggleAt(int pIndex) { return sort->SortToggles().at(static_cast<size_t>(pIndex)).second.Get(); }

  engine::GameObject* root = nullptr;
  SortUI* sort = nullptr;
  int changes = 0;
};

TEST_F(SortRow, WithoutADefaultTheFirstOptionIsOnAndSortsAndAPressOnTheActiveOneKeepsItOn) {
  sort->Setup(ThreeSorts());
  ASSERT_EQ(sort->SortToggles().size(), 3U);
  EXPECT_TRUE(ToggleAt(0)->isOn());
  EXPECT_FALSE(ToggleAt(1)->isOn());
  EXPECT_FALSE(ToggleAt(2)->isOn());
  EXPECT_EQ(changes, 0) << "setting the row up is not a change";
  // The names and ranks are chosen so that the given order (b, c, a), the name order (a, b, c) and
  // the rank order (c, b, a) all differ.
  DisplayList list{Named("b", 1), Named("c", 0), Named("a", 2)};
  sort->Sort(list);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "c"}));

  ToggleAt(0)->ExternalToggle();  // the player presses the option that is on
  EXPECT_TRUE(ToggleAt(0)->isOn());
  // The press counts as a change although the same option remains on.
  EXPECT_EQ(changes, 1);

  ToggleAt(1)->ExternalToggle();
  EXPECT_FALSE(ToggleAt(0)->isOn());
  EXPECT_TRUE(ToggleAt(1)->isOn());
  // One press flips two toggles, one off and one on, but raises a single change: the count goes
  // from 1 to 2, not to 3.
  EXPECT_EQ(changes, 2);
  sort->Sort(list);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"c", "b", "a"}));

  ToggleAt(2)->ExternalToggle();
  // The list still stands as the rank sort left it, so c, b, a here means that nothing was
  // reordered, neither by name nor back to the first order.
  sort->Sort(list);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"c", "b", "a"})) << "an option without a function leaves the list";
}

TEST_F(SortRow, NullOptionsHideTheRowAndLeaveEveryListAsItIs) {
  sort->Setup(ThreeSorts());
  // The row is set up with real sorts first, so this also shows that a second set-up drops the
  // earlier ones. A leftover ByName would turn b, a into a, b below.
  sort->Setup(nullptr);
  EXPECT_FALSE(root->activeSelf());
  DisplayList list{Named("b", 1), Named("a", 2)};
  sort->Sort(list);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"b", "a"}));
}

TEST_F(SortRow, ANamedDefaultIsTheOptionThatIsOn) {
  const std::string byRank = "ByRank";
  // The default is passed as a pointer to a name; leaving it out, as the tests above do, means the
  // first option.
  sort->Setup(ThreeSorts(), &byRank);
  EXPECT_FALSE(ToggleAt(0)->isOn());
  EXPECT_TRUE(ToggleAt(1)->isOn());
}

// --- the junk provider -----------------------------------------------------------------------

TEST_F(InventoryWindowsTest, TheJunkSortsOrderByQuantityThenRarityAndByRarityKeepingTheInventorysOrder) {
  // Pairs of id and rarity. 13 and 14 share rarity 2 to give the rarity sort a tie.
  auto gameData = std::make_shared<JunkGameData>(std::vector<std::pair<int32_t, int32_t>>{{11, 3}, {12, 1}, {13, 2}, {14, 2}});
  // Each entry is type, subtype, amount. Type 5 is the junk kind here; the entry of type 1 must be
  // filtered out despite its large amount. 12 and 13 share the amount 9 to give the quantity sort
  // a tie.
  Publish({{5, 11, 5}, {5, 12, 9}, {5, 13, 9}, {5, 14, 1}, {1, 7, 100}});
  JunkInventoryDataProvider provider;
  int updates = 0;
  provider.OnDisplayDataUpdated.AddListener([&] { ++updates; });
  // The listener is added before this call because the set-up itself raises the first update.
  provider.Setup(h.dataCenter, gameData);
  EXPECT_TRUE(provider.IsSetup());
  EXPECT_EQ(updates, 1);
  const DisplayList& list = provider.FormattedDisplayData();
  ASSERT_EQ(list.size(), 4U) << "junk only";
  const auto options = provider.SortOptions();
  ASSERT_TRUE(options);
  ASSERT_EQ(options->size(), 3U);
  EXPECT_EQ((*options)[0].first, "Rarity");
  EXPECT_EQ((*options)[1].first, "Quantity");
  EXPECT_EQ((*options)[2].first, "Recent");
  const auto ids = [](const DisplayList& pList) {
    std::vector<int32_t> out;
    for (const auto& entry : pList) out.push_back(entry->at("Context").AsRecord<const data::Obtainable>()->SubType);
    return out;
  };
  // Amounts run downwards. 12 and 13 both have 9, and 13 goes first since its rarity 2 beats 1,
  // although the inventory lists 12 before it.
  EXPECT_EQ(ids((*options)[1].second(list)), (std::vector<int32_t>{13, 12, 11, 14})) << "9 (rarity 2), 9 (rarity 1), 5, 1";
  // Rarities run downwards: 11 has 3, 13 and 14 have 2 and stay in inventory order, 12 has 1.
  EXPECT_EQ(ids((*options)[0].second(list)), (std::vector<int32_t>{11, 13, 14, 12})) << "equal rarities keep their order";
  // The third option returns the inventory's own order, unchanged.
  EXPECT_EQ(ids((*options)[2].second(list)), (std::vector<int32_t>{11, 12, 13, 14}));
  // The amount is present twice: as text under "quantity" and as a 64-bit number under
  // "InventoryCount".
  EXPECT_NE(list[0]->at("quantity").GetIf<std::string>(), nullptr);
  EXPECT_EQ(*list[0]->at("InventoryCount").GetIf<int64_t>(), 5);
  EXPECT_FALSE(list[0]->contains("FilterTag")) << "a package without the key gives none";
  EXPECT_TRUE(list[0]->at("PropertyList").AsList() != nullptr);

  // A change of the inventory rebuilds the list until the provider is purged.
  Publish({{5, 12, 2}});
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(provider.FormattedDisplayData().size(), 1U);
  provider.Purge();
  Publish({{5, 12, 3}, {5, 11, 1}});
  // The count stays at 2 although the inventory changed again, so the purge has ended the
  // provider's listening.
  EXPECT_EQ(updates, 2);
}

TEST_F(InventoryWindowsTest, AJunkStackAboveTheLargest32BitNumberSortsFirstAndKeepsItsAmount) {
  auto gameData = std::make_shared<JunkGameData>(std::vector<std::pair<int32_t, int32_t>>{{11, 1}, {12, 1}});
  // This is 2147483653. Cut down to 32 bits it would wrap to -2147483643 and sort behind the stack
  // of 7.
  const int64_t huge = (int64_t{1} << 31) + 5;
  // 99 is held but has no row in the game data, so two entries are expected from three stacks.
  Publish({{5, 11, 7}, {5, 12, huge}, {5, 99, 3}});
  JunkInventoryDataProvider provider;
  provider.Setup(h.dataCenter, gameData);
  const DisplayList& list = provider.FormattedDisplayData();
  ASSERT_EQ(list.size(), 2U) << "a junk without a row is left out";
  // Index 1 is item 12, because the unsorted list follows the inventory. The full amount survives
  // here; the cap applies to the sort value alone.
  EXPECT_EQ(*list[1]->at("InventoryCount").GetIf<int64_t>(), huge);
  EXPECT_EQ(IntAt(list[1], "SortQuantityValue"), 2147483647) << "held at the largest 32-bit number, never negative";
  const DisplayList sorted = JunkInventoryDataProvider::SortByQuantity(list);
  EXPECT_EQ(sorted[0]->at("Context").AsRecord<const data::Obtainable>()->SubType, 12);
}

// --- the inventory window ----------------------------------------------------------------------

TEST_F(InventoryWindowsTest, TheWindowMakesItsNamedProvidersSkipsUnknownOnesAndShowsTheFirst) {
  // These texts outlive the window, so the test clears them at its end to keep them from other
  // tests.
  testing::UseTexts({{"Rarity", "By rarity"}, {"Quantity", "By amount"}, {"Recent", "Newest first"}});
  // The window makes its junk provider from a name, so the test cannot hand it game data directly;
  // it has to be bound before the window opens.
  UseGameData(std::make_shared<JunkGameData>(std::vector<std::pair<int32_t, int32_t>>{{11, 3}, {12, 1}}));
  Publish({{5, 11, 4}, {5, 12, 6}});
  auto data = std::make_shared<InventoryUIData>(std::vector<std::string>{"NoSuchDataProvider", "JunkInventoryDataProvider"});
  Stack()->OpenWindow(data);
  Settle();
  InventoryUI* window = Top<InventoryUI>("HUD");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(data->DataProviders.size(), 1U) << "no provider of that name in this build";
  ASSERT_NE(window->CurrentDataProvider(), nullptr);
  EXPECT_EQ(window->CurrentDataProvider()->DataType(), "Junk");
  // The screen state carries the provider's class name, while the tabs go by its data type,
  // "Junk". The two strings are separate and must not be swapped.
  EXPECT_EQ(Read<std::string>(window->GetComponent<UIModelContextBase>(), "ScreenState"), "JunkInventoryDataProvider");
  const auto entries = Entries(window->CurrentList());
  ASSERT_EQ(entries.size(), 2U);
  EXPECT_EQ(Read<int32_t>(entries[0], "listIndex"), 0);
  EXPECT_EQ(Read<int32_t>(entries[1], "listIndex"), 1);
  // Item 11 (rarity 3, amount 4) leads item 12 (rarity 1, amount 6). Sorted by amount, 12 would
  // lead.
  EXPECT_EQ(Read<int32_t>(entries[0], "SortRarityValue"), 3) << "the rarity sort is the default";
  // The sort row names its options, each by the text its name is the id of.
  std::vector<std::string> optionNames;
  for (engine::GameObject* option : UIProbe::ShownChildren(*window->transform()->Find("Sort/Options"))) {
    optionNames.push_back(UIProbe::LabelText(*option->transform(), InventoryUI::SORT_OPTION_NAME));
  }
  EXPECT_EQ(optionNames, (std::vector<std::string>{"By rarity", "By amount", "Newest first"}));

  // Pressing one entry twice leaves nothing selected.
  auto* selector = window->GetComponentInChildren<ItemSelectorUI>(true);
  ASSERT_NE(selector, nullptr);
  auto* select = entries[1]->transform()->Find("Select")->gameObject()->GetComponent<engine::Button>();
  select->Click();
  EXPECT_EQ(selector->CurrentSelection(), entries[1]->gameObject());
  // The selector's choice and the state shown by the entry are checked separately, since each
  // could change without the other.
  EXPECT_EQ(entries[1]->GetComponent<StatefulObject>()->CurrentStateName(), "SelectedState");
  select->Click();
  EXPECT_EQ(selector->CurrentSelection(), nullptr);
  GameText::Clear();
}

TEST_F(InventoryWindowsTest, APooledWindowOpenedTwiceListensToItsProviderOnceAndPurgesAtEachClose) {
  auto junk = std::make_shared<FixedProvider>("Junk");
  junk->SetFormattedDisplayData({Named("x", 1)});
  auto data = std::make_shared<InventoryUIData>(std::vector<std::shared_ptr<ItemListDataProvider>>{junk});
  for (int opening = 1; opening <= 2; ++opening) {
    Stack()->OpenWindow(data);
    Settle();
    InventoryUI* window = Top<InventoryUI>("HUD");
    ASSERT_NE(window, nullptr) << opening;
    // A reused window that added its listener at each opening without removing the old one would
    // show 2 on the second pass.
    EXPECT_EQ(junk->OnDisplayDataUpdated.listenerCount(), 1) << "opening " << opening;
    // Changing the data while the window is open must rebuild its rows at once, from one to two.
    junk->SetFormattedDisplayData({Named("x", 1), Named("y", 2)});
    EXPECT_EQ(Entries(window->CurrentList()).size(), 2U);
    window->CloseWindow();
    Settle();
    // The counter runs across both openings, so one purge for each close gives 1 and then 2.
    EXPECT_EQ(junk->purges, opening);
    EXPECT_EQ(junk->OnDisplayDataUpdated.listenerCount(), 0) << "opening " << opening;
    // Goes back to one entry, so the second opening starts as the first did. With the window
    // closed, nothing listens to this update.
    junk->SetFormattedDisplayData({Named("x", 1)});
  }
}

// A press on a tab, as the player taps it, selects that tab: the window shows the list of the
// first provider of the tab's type; a tab whose type no provider has keeps the list shown.
TEST_F(InventoryWindowsTest, APressedTabShowsItsKindsListAndATabNamingNoProviderKeepsTheList) {
  auto first = std::make_shared<FixedProvider>("Gear");
  auto second = std::make_shared<FixedProvider>("Junk");
  auto twin = std::make_shared<FixedProvider>("Junk");
  // The three lists have 1, 2 and 3 entries, so the number of rows alone tells whose list is on
  // screen.
  first->SetFormattedDisplayData({Named("g", 1)});
  second->SetFormattedDisplayData({Named("j", 1), Named("k", 2)});
  twin->SetFormattedDisplayData({Named("t", 1), Named("u", 2), Named("v", 3)});
  Stack()->OpenWindow(std::make_shared<InventoryUIData>(std::vector<std::shared_ptr<ItemListDataProvider>>{first, second, twin}));
  Settle();
  InventoryUI* window = Top<InventoryUI>("HUD");
  ASSERT_NE(window, nullptr);
  engine::Transform* tabRow = window->transform()->Find("FilterTree/Tabs");
  ASSERT_NE(tabRow, nullptr);
  // The tabs are read again at each use because a later set-up of the filter tree replaces them; a
  // stored vector could hold stale ones.
  const auto tabs = [&] { return UIProbe::ShownChildren(*tabRow); };
  const auto shownRows = [&] {
    UIArray* list = window->CurrentList();
    return list != nullptr ? UIProbe::ShownChildren(*list->transform()).size() : 0U;
  };
  // The state a tab shows: its "On" child or its "Off" child.
  const auto tabState = [&](size_t pIndex) {
    engine::Transform* on = tabs().at(pIndex)->transform()->Find("On");
    engine::Transform* off = tabs().at(pIndex)->transform()->Find("Off");
    // A missing child, or both children being shown or hidden together, gives "?", which matches
    // neither expected state, so a half-switched tab fails the test.
    if (on == nullptr || off == nullptr || on->gameObject()->activeSelf() == off->gameObject()->activeSelf()) return std::string("?");
    return std::string(on->gameObject()->activeSelf() ? "On" : "Off");
  };
  // Three providers give two tabs: the two of type "Junk" share one.
  ASSERT_EQ(tabs().size(), 2U) << "a tab each for Gear and Junk";
  // Each tab shows its filter's name (its text id, here without a text).
  EXPECT_EQ(UIProbe::LabelText(*tabs().at(0)->transform(), InventoryUI::TAB_NAME), "GEAR_TAB");
  EXPECT_EQ(UIProbe::LabelText(*tabs().at(1)->transform(), InventoryUI::TAB_NAME), "JUNK_TAB");
  EXPECT_EQ(window->CurrentDataProvider(), first);
  EXPECT_EQ(shownRows(), 1U);
  EXPECT_EQ(tabState(0), "On");
  EXPECT_EQ(tabState(1), "Off");

  // The empty path presses the tab object itself rather than a child of it.
  ASSERT_TRUE(UIProbe::Press(*tabs().at(1), ""));  // Junk
  EXPECT_EQ(window->CurrentDataProvider(), second) << "the first provider of that type";
  // Two rows means the second provider; its twin of the same type would have given three.
  EXPECT_EQ(shownRows(), 2U) << "the junk list is shown";
  EXPECT_EQ(tabState(0), "Off");
  EXPECT_EQ(tabState(1), "On");
  ASSERT_TRUE(UIProbe::Press(*tabs().at(0), ""));  // Gear
  EXPECT_EQ(window->CurrentDataProvider(), first);
  EXPECT_EQ(shownRows(), 1U);
  EXPECT_EQ(tabState(0), "On");

  auto* tree = window->GetComponentInChildren<UIFilterTree>(true);
  ASSERT_NE(tree, nullptr);
  // Replaces the tabs by Relics and Junk, so index 0 no longer stands for Gear. The new setup
  // takes effect with the call to Setup below.
  tree->FilterSetupJson = R"({"subFilters":[{"ID":"X","filterTag":"Relics"},{"ID":"Y","filterTag":"Junk"}]})";
  tree->Setup();
  ASSERT_TRUE(UIProbe::Press(*tabs().at(0), ""));  // Relics
  EXPECT_EQ(window->CurrentDataProvider(), first) << "no provider is of that type: the list stays";
  // Still the one Gear entry: a tab without a provider neither empties the list nor switches it.
  EXPECT_EQ(shownRows(), 1U);
  ASSERT_TRUE(UIProbe::Press(*tabs().at(1), ""));  // Junk again, in the new tree
  EXPECT_EQ(window->CurrentDataProvider(), second);
  EXPECT_EQ(shownRows(), 2U);
}

TEST_F(InventoryWindowsTest, TheBreakdownControlsTickEntriesByUidAndADataChangeReturnsTheEntriesToTheirDefault) {
  auto junk = std::make_shared<FixedProvider>("Junk");
  // The uid equals the name, so the expected selections can be written as names.
  const auto withUid = [](const char* pUid, int32_t pRank) {
    auto entry = Named(pUid, pRank);
    entry->insert_or_assign("uid", Value(std::string(pUid)));
    return entry;
  };
  // The third entry has no uid on purpose: it must be left out of every selection while still
  // changing its state with the others.
  junk->SetFormattedDisplayData({withUid("a", 1), withUid("b", 2), Named("plain", 3)});
  auto byRankDown = [](DisplayList pList) {
    std::stable_sort(pList.begin(), pList.end(), [](const auto& a, const auto& b) { return IntAt(a, "Rank") > IntAt(b, "Rank"); });
    return pList;
  };
  // The first option has no function and is the default, so the rows start as a, b, plain. The
  // second gives ranks 3, 2, 1, that is plain, b, a.
  junk->sorts = std::make_shared<SortUI::SortOptionList>(SortUI::SortOptionList{{"AsGiven", nullptr}, {"ByRankDown", byRankDown}});
  Stack()->OpenWindow(std::make_shared<InventoryUIData>(std::vector<std::shared_ptr<ItemListDataProvider>>{junk}));
  Settle();
  InventoryUI* window = Top<InventoryUI>("HUD");
  ASSERT_NE(window, nullptr);
  engine::GameObject& root = *window->gameObject();
  auto* screens = root.transform()->Find("ScreenStates")->gameObject()->GetComponent<StatefulObject>();
  // The three paths run through the state that owns each control, so a control can be pressed only
  // while its state is shown.
  const std::string breakdown = std::string("ScreenStates/DefaultState/") + InventoryUI::BREAKDOWN_BUTTON;
  const std::string selectAll = std::string("ScreenStates/BreakdownState/") + InventoryUI::SELECT_ALL_BUTTON;
  const std::string done = std::string("ScreenStates/BreakdownState/") + InventoryUI::DEFAULT_STATE_BUTTON;
  const auto entryStates = [&] {
    std::vector<std::string> states;
    for (UIModelContextBase* entry : Entries(window->CurrentList())) states.push_back(entry->GetComponent<StatefulObject>()->CurrentStateName());
    return states;
  };
  // The search includes inactive children, so the toggle is found even while its state is hidden.
  const auto toggleOf = [](UIModelContextBase* pEntry) {
    return pEntry->transform()->Find(InventoryUI::TOGGLE_STATE_NAME)->gameObject()->GetComponentInChildren<engine::Toggle>(true);
  };
  // One state for each of the three entries, the one without a uid included.
  const std::vector<std::string> plain(3, "DefaultState");
  const std::vector<std::string> ticking(3, InventoryUI::TOGGLE_STATE_NAME);
  EXPECT_FALSE(UIProbe::Press(root, selectAll)) << "the breakdown's controls are hidden in the default screen";

  ASSERT_TRUE(UIProbe::Press(root, breakdown));
  EXPECT_EQ(screens->CurrentStateName(), InventoryUI::SCREEN_STATE_BREAKDOWN);
  EXPECT_EQ(entryStates(), ticking);
  auto entries = Entries(window->CurrentList());
  ASSERT_EQ(entries.size(), 3U);
  toggleOf(entries[1])->OnPointerClick(engine::PointerEventData{});  // the player ticks "b"
  EXPECT_EQ(window->SelectedItemIDs(), (std::vector<std::string>{"b"}));
  ASSERT_TRUE(UIProbe::Press(root, selectAll));
  // "b" was ticked by hand and comes first. Selecting everything appends the missing "a" and does
  // not add "b" a second time.
  EXPECT_EQ(window->SelectedItemIDs(), (std::vector<std::string>{"b", "a"})) << "entries without a uid are left";
  EXPECT_EQ(window->GetSelectedItemsList().size(), 2U);

  // The title bar's back leaves the breakdown (the window stays); pressed again it closes.
  ASSERT_TRUE(UIProbe::Press(root, "TitleBar/Back"));
  Settle();
  // The same window must still be on top, which shows that back was used up by leaving the
  // breakdown.
  ASSERT_EQ(Top<InventoryUI>("HUD"), window);
  EXPECT_EQ(screens->CurrentStateName(), "DefaultState");

  // Back in the breakdown, the ticks of the selected uids are shown again after a sort.
  ASSERT_TRUE(UIProbe::Press(root, breakdown));
  ASSERT_EQ(window->SortModule->SortToggles().size(), 2U);
  window->SortModule->SortToggles()[1].second->OnPointerClick(engine::PointerEventData{});  // by rank, descending
  // The entries are fetched again after the sort, because an index now stands for another item.
  entries = Entries(window->CurrentList());
  ASSERT_EQ(Read<std::string>(entries[0], "Name"), "plain");
  EXPECT_EQ(entryStates(), ticking);
  // Before the sort the first row showed "a", which was ticked. The tick must follow the uid, not
  // the row.
  EXPECT_FALSE(toggleOf(entries[0])->isOn()) << "an entry without a uid is never shown ticked, whatever its row showed before";
  EXPECT_TRUE(toggleOf(entries[1])->isOn()) << "b";
  EXPECT_TRUE(toggleOf(entries[2])->isOn()) << "a";
  EXPECT_EQ(window->GetSelectedItemsList().size(), 2U);

  // Done returns every entry to its default and forgets the selection.
  ASSERT_TRUE(UIProbe::Press(root, done));
  EXPECT_EQ(screens->CurrentStateName(), "DefaultState");
  EXPECT_EQ(entryStates(), plain);
  EXPECT_TRUE(window->SelectedItemIDs().empty());

  // A change of the provider's data returns the screen and its entries to their default while
  // the uids stay; the manage options' toggle, turned off, keeps them, turned on, clears them
  // and the selector.
  ASSERT_TRUE(UIProbe::Press(root, breakdown));
  ASSERT_TRUE(UIProbe::Press(root, selectAll));
  // The same uids arrive in newly made entries, so what survives the change is the list of ids,
  // not the entries themselves.
  junk->SetFormattedDisplayData({withUid("a", 1), withUid("b", 2), Named("plain", 3)});
  EXPECT_EQ(screens->CurrentStateName(), "DefaultState");
  EXPECT_EQ(entryStates(), plain);
  ASSERT_EQ(window->SelectedItemIDs().size(), 2U) << "the uids stay";
  auto* manage = root.transform()->Find(std::string("ScreenStates/DefaultState/") + InventoryUI::MANAGE_OPTIONS_TOGGLE)
                     ->gameObject()->GetComponent<engine::Toggle>();
  ASSERT_NE(manage, nullptr);
  entries = Entries(window->CurrentList());
  // Fills the selector too, so that both the uids and the selection have something to lose when
  // the toggle is turned on.
  ASSERT_TRUE(UIProbe::Press(*entries[0]->gameObject(), "Select"));
  auto* selector = window->GetComponentInChildren<ItemSelectorUI>(true);
  ASSERT_EQ(selector->CurrentSelection(), entries[0]->gameObject());
  manage->OnPointerClick(engine::PointerEventData{});  // on
  EXPECT_TRUE(window->SelectedItemIDs().empty());
  EXPECT_EQ(selector->CurrentSelection(), nullptr);
  EXPECT_EQ(entryStates(), plain);
  ASSERT_TRUE(UIProbe::Press(root, breakdown));
  ASSERT_TRUE(UIProbe::Press(root, selectAll));
  // Brings the screen back to its default with two uids still selected, the same starting point as
  // before the first click on the toggle.
  junk->SetFormattedDisplayData({withUid("a", 1), withUid("b", 2), Named("plain", 3)});
  manage->OnPointerClick(engine::PointerEventData{});  // off
  EXPECT_EQ(window->SelectedItemIDs().size(), 2U) << "turning the toggle off changes nothing";
}

// --- the item picker popup ---------------------------------------------------------------------

TEST_F(InventoryWindowsTest, ThePickerHandsThePressedEntryToTheCallerAndStaysOpen) {
  auto junk = std::make_shared<FixedProvider>("Junk");
  junk->SetFormattedDisplayData({Named("a", 1), Named("b", 2)});
  std::vector<std::string> picked;
  std::vector<int32_t> customised;
  // The first callback receives the context of the pressed entry; the second is called with each
  // entry and its index as the popup fills its list.
  Stack()->OpenWindow(std::make_shared<InventoryPopupUIData>(
      "PICK", junk, [&](UIModelContextBase* pContext) { picked.push_back(Read<std::string>(pContext, "Name")); },
      [&](UIModelContextBase*, int32_t pIndex) { customised.push_back(pIndex); }));
  Settle();
  InventoryPopupUI* popup = Top<InventoryPopupUI>("Popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Read<std::string>(popup->GetComponent<UIModelContextBase>(), "title"), "PICK");
  EXPECT_EQ(UIProbe::LabelText(*popup->transform(), InventoryPopupUI::TITLE_LABEL), "PICK") << "the popup shows its caller's title";
  // One call for each entry, in order, before anything is pressed.
  EXPECT_EQ(customised, (std::vector<int32_t>{0, 1}));
  // The layout is found by the provider's class name, which is why FixedProvider gives the junk
  // provider's name as its own.
  UIArray* list = popup->transform()->Find("LayoutStates/JunkInventoryDataProvider/List")->gameObject()->GetComponent<UIArray>();
  const auto entries = Entries(list);
  ASSERT_EQ(entries.size(), 2U);
  entries[1]->transform()->Find("Action")->gameObject()->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(picked, (std::vector<std::string>{"b"}));
  Settle();
  // Picking an entry does not close the popup; the caller or the player has to do that.
  EXPECT_EQ(Top<InventoryPopupUI>("Popup"), popup);
  popup->OnClosePressed();
  Settle();
  EXPECT_EQ(Top<InventoryPopupUI>("Popup"), nullptr);
  // Closing the popup purges the caller's provider once and drops the listener, as the inventory
  // window does.
  EXPECT_EQ(junk->purges, 1);
  EXPECT_EQ(junk->OnDisplayDataUpdated.listenerCount(), 0);
}

// --- the condition badge of an entry -----------------------------------------------------------

// Items 70 (a chest of use 54 behind "Tier2"), 71 (a realm transfer of use 55 behind "Open") and
// 72 (no condition); the condition "Tier2" with its description.
class BadgeGameData final : public testing::NullGameData {
 public:
  BadgeGameData() {
    data::ItemGameDataStorage storage;
    // The list of items is optional and starts empty, so it has to be created before anything can
    // be pushed into it.
    storage.items.emplace();
    auto chest = std::make_shared<data::ProbabilityTreeItemData>();
    chest->ItemId = 70;
    chest->useCaseType = static_cast<int32_t>(data::ItemUseCase::ProbabilityTree);
    chest->Condition = std::string("Tier2");
    auto transfer = std::make_shared<data::PlayerConsumableItemData>();
    transfer->ItemId = 71;
    transfer->useCaseType = static_cast<int32_t>(data::ItemUseCase::RealmTransfer);
    transfer->Condition = std::string("Open");
    auto plain = std::make_shared<data::PlayerConsumableItemData>();
    plain->ItemId = 72;
    // Has the chest's use case but no condition, so the badge must depend on the condition and not
    // on the use.
    plain->useCaseType = static_cast<int32_t>(data::ItemUseCase::ProbabilityTree);
    storage.items->push_back(chest);
    storage.items->push_back(transfer);
    storage.items->push_back(plain);
    items = std::make_shared<const ItemGameData>(std::move(storage));
    auto rows = std::make_shared<data::ConditionDataStorage>();
    data::ConditionData tier;
    tier.Reference = std::string("Tier2");
    data::DisplayPackageData package;
    package.contents.insert_or_assign("LocDescriptionReference", std::optional<std::string>("TIER2_DESC"));
    tier.DisplayPackage = package;
    // The row is stored under the same reference the chest names. "Open" has no row, so its result
    // comes from the evaluator alone.
    rows->conditionsByRef.insert_or_assign("Tier2", tier);
    conditions = std::make_shared<const ConditionGameData>(rows);
  }
  std::shared_ptr<const ItemGameData> Items() const override { return items; }
  std::shared_ptr<const ConditionGameData> Conditions() const override { return conditions; }
  std::shared_ptr<const ItemGameData> items;
  std::shared_ptr<const ConditionGameData> conditions;
};

TEST_F(InventoryWindowsTest, AnEntrysBadgeShowsAFailedConditionWithItsReasonAndAMetOrMissingOneNot) {
  testing::UseTexts({{"TIER2_DESC", "Reach tier two"}});
  UseGameData(std::make_shared<BadgeGameData>());
  auto evaluator = std::make_shared<productiontest::SetEvaluator>();
  // "Open" is met and "Tier2" is not, so the chest fails its condition and the transfer passes.
  evaluator->met = {"Open"};
  container.BindInstance<IConditionEvaluator>(evaluator);
  auto junk = std::make_shared<FixedProvider>("Junk");
  const auto entry = [](int32_t pItem) {
    auto values = Named("item" + std::to_string(pItem), pItem);
    // The item is identified by the obtainable in the context: type 0, the item id as subtype,
    // amount 1. The entry's name plays no part in finding the condition.
    values->insert_or_assign("Context", Value::Record(std::make_shared<const data::Obtainable>(data::Obtainable{0, pItem, 1})));
    return values;
  };
  junk->SetFormattedDisplayData({entry(70), entry(71), entry(72)});
  Stack()->OpenWindow(std::make_shared<InventoryUIData>(std::vector<std::shared_ptr<ItemListDataProvider>>{junk}));
  Settle();
  InventoryUI* window = Top<InventoryUI>("HUD");
  ASSERT_NE(window, nullptr);
  const auto entries = Entries(window->CurrentList());
  ASSERT_EQ(entries.size(), 3U);
  const auto badge = [](UIModelContextBase* pEntry) {
    return pEntry->transform()->Find(InventoryUI::CONDITION_BADGE_NAME)->gameObject()->GetComponent<StatefulObject>()->CurrentStateName();
  };
  const auto reason = [](UIModelContextBase* pEntry) {
    std::string text = "<none>";
    pEntry->SearchWithKey(ItemDetailsPopup::CONDITION_REASON_KEY, text, false);
    return text;
  };
  // The state names read the other way round from the condition: "True" is the badge shown for a
  // failed condition, "False" the one for a met or absent condition.
  EXPECT_EQ(badge(entries[0]), "True") << "the chest's condition fails";
  EXPECT_EQ(reason(entries[0]), "Reach tier two");
  EXPECT_EQ(badge(entries[1]), "False") << "the transfer's condition holds";
  EXPECT_EQ(badge(entries[2]), "False");
  EXPECT_EQ(reason(entries[2]), "") << "an item without a condition clears the reason";
  GameText::Clear();
}

}  // namespace
}  // namespace vyk::quillon::gametest
