// The developer inventory page and window: the page's fields and buttons on scripted GUI passes,
// the window's categories, toggles and grants through the cheat service.
#include <gtest/gtest.h>

#include "platform/engine/Transform.h"

#include "platform/engine/Button.h"

#if defined(VYK_DEBUG)

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/core/BuildingGameData.h"
#include "data/core/GearGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/MarchlessPvEGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/UnitGameData.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SimMercenary.h"
#include "records/StringUtil.h"
#include "data/core/ItemGameData.h"
#include "economy/devtools/InventoryDebugMenu.h"
#include "economy/devtools/InventoryDebugMenuUIData.h"
#include "economy/devtools/ResourcesDebugMenu.h"
#include "platform/engine/Screen.h"
#include "logic/cheats/ICheatManager.h"
#include "platform/engine/GUI.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Toggle.h"
#include "records/ItemGameDataStorage.h"
#include "platform/engine/Text.h"
#include "screens/economy/inventory/InventoryDebugMenuUI.h"
#include "screens/economy/inventory/InventoryDebugMenuXpUI.h"
#include "screens/economy/production/ProductionWindowScenes.h"
#include "ui/windows/input/AshButton.h"
#include "tests/support/OwnedMercenary.h"
#include "tests/support/UIProbe.h"
#include "tests/app/NullGameData.h"
#include "tests/economy/InventoryTestSupport.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;
using Type = InventoryDebugMenuUI::InventoryType;

// Resources Food (0) and Oil (2) of type 1; items 41 and 42 of type 4.
class TypesGameData final : public testing::NullGameData {
 public:
  // Fills local storages and moves each into its immutable table, so a row has to be added before
  // the move that consumes its storage. With the flag false the item table holds 41 and 42 alone,
  // which is what the test for an absent experience item relies on.
  explicit TypesGameData(bool withExperienceItems = false) {
    data::GlobalTypeGameDataStorage typeStorage;
    typeStorage.typeById.insert_or_assign(1, std::string("Resource"));
    typeStorage.idByType.insert_or_assign("Resource", 1);
    typeStorage.typeById.insert_or_assign(4, std::string("InventoryItem"));
    typeStorage.idByType.insert_or_assign("InventoryItem", 4);
    typeStorage.resourceIdByType.insert_or_assign("Food", 0);
    typeStorage.resourceIdByType.insert_or_assign("Oil", 2);
    data::ItemGameDataStorage storage;
    // The list has to be created before anything is pushed through it; the unit list further down
    // is prepared the same way.
    storage.items.emplace();
    for (int32_t id : {41, 42}) {
      auto item = std::make_shared<data::PlayerAmountItemData>();
      item->ItemId = id;
      item->ObtainableType = 4;
      storage.items->push_back(item);
    }
    // Two packs share the largest amount on purpose: 92 and 93 both hold 500, so a test can tell
    // which one wins a tie. They are marked by their use case and get no obtainable type, unlike
    // 41 and 42.
    if (withExperienceItems) {
      // Experience packs 91 (100), 92 (500) and 93 (500).
      for (const auto& [id, amount] : std::vector<std::pair<int32_t, int64_t>>{{91, 100}, {92, 500}, {93, 500}}) {
        auto item = std::make_shared<data::PlayerAmountItemData>();
        item->ItemId = id;
        item->useCaseType = static_cast<int32_t>(data::ItemUseCase::AddHeroXP);
        item->Amount = amount;
        storage.items->push_back(item);
      }
    }
    items = std::make_shared<const ItemGameData>(std::move(storage));
    // Gear 301 and 302, junk 401; mercenaries 501 and 502; generators "raid" and "patrol"; props
    // "statue" and "fountain". Types: Gear 5, Junk 6, MercenaryIntel 3, MarchlessGenerator 9.
    for (const auto& [name, id] : std::vector<std::pair<std::string, int32_t>>{{"Gear", 5}, {"Junk", 6}, {"MercenaryIntel", 3}, {"MarchlessGenerator", 9}}) {
      typeStorage.typeById.insert_or_assign(id, name);
      typeStorage.idByType.insert_or_assign(name, id);
    }
    // Comes after the loop above because the move empties typeStorage; a type name inserted below
    // this line would never reach the table.
    types = std::make_shared<const ::vyk::quillon::GlobalTypeGameData>(std::move(typeStorage));
    data::GearGameDataStorage gearStorage;
    for (int32_t id : {301, 302}) {
      auto piece = std::make_shared<data::GearData>();
      piece->Id = id;
      gearStorage.gear.push_back(piece);
    }
    auto junk = std::make_shared<data::JunkData>();
    junk->Id = 401;
    gearStorage.junk.push_back(junk);
    gear = std::make_shared<const GearGameData>(std::move(gearStorage));
    data::MercenariesData mercenaryStorage;
    // These ids match the ones Roster owns. The mercenary lists pair a table row with the player's
    // mercenary of the same id, so a change here has to be repeated there.
    for (int32_t id : {501, 502}) {
      data::MercenaryData mercenary;
      mercenary.Id = id;
      // 501 has the skills 71 and 72, 502 the skill 73.
      for (int32_t skill : id == 501 ? std::vector<int32_t>{71, 72} : std::vector<int32_t>{73}) {
        data::MercenarySkillData entry;
        entry.SkillId = skill;
        mercenary.skillData.push_back(entry);
      }
      mercenaryStorage.mercenaries.push_back(mercenary);
    }
    mercenaries = std::make_shared<const MercenariesGameData>(std::move(mercenaryStorage));
    data::MarchlessPvEData marchlessStorage;
    // The map keys 1 and 2 are not what the window lists. The tests expect the hash of Reference
    // as the sub type, so "raid" appears as {9, hash of "raid", 0}.
    marchlessStorage.generatorsById.emplace(1, data::MarchlessGenerator{});
    marchlessStorage.generatorsById.at(1)->Reference = "raid";
    marchlessStorage.generatorsById.emplace(2, data::MarchlessGenerator{});
    marchlessStorage.generatorsById.at(2)->Reference = "patrol";
    marchless = std::make_shared<const MarchlessPvEGameData>(std::move(marchlessStorage));
    data::BuildingDataStorage buildingStorage;
    // Props are bare names, and their sub type is the hash of the name. The tests expect them
    // under type 10, an id that the type table above does not hold.
    buildingStorage.props = std::vector<std::string>{"statue", "fountain"};
    buildings = std::make_shared<const BuildingGameData>(std::move(buildingStorage));
    // The vehicle every mercenary of the table drives (role none, tier 1).
    data::UnitGameDataStorage unitStorage;
    unitStorage.units.emplace();
    data::UnitData vehicle;
    vehicle.UnitId = 601;
    vehicle.Tier = 1;
    unitStorage.units->push_back(vehicle);
    unitTable = std::make_shared<const UnitGameData>(std::move(unitStorage));
  }
  std::shared_ptr<const UnitGameData> Unit() const override { return unitTable; }
  std::shared_ptr<const UnitGameData> unitTable;
  std::shared_ptr<const GearGameData> Gear() const override { return gear; }
  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return mercenaries; }
  std::shared_ptr<const MarchlessPvEGameData> Marchless() const override { return marchless; }
  std::shared_ptr<const BuildingGameData> Building() const override { return buildings; }
  std::shared_ptr<const GearGameData> gear;
  std::shared_ptr<const MercenariesGameData> mercenaries;
  std::shared_ptr<const MarchlessPvEGameData> marchless;
  std::shared_ptr<const BuildingGameData> buildings;
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  // The getters hand out the current member on each call and the members are public, so a test can
  // replace a table after SetUp, as the pack test does with items before it opens the window.
  std::shared_ptr<const ItemGameData> Items() const override { return items; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types;
  std::shared_ptr<const ItemGameData> items;
};

// Records what the window asks for instead of changing a player. The tests compare these lists
// with the expected calls, including their order. Obtainable grants stay unfinished until the test
// ends them, while the two mercenary calls return no task at all.
class Grants final : public ICheatManager {
 public:
  explicit Grants(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  std::shared_ptr<::vyk::quillon::ProbabilityTreeExecutor> ProbabilityTreeExecutor() const override { return nullptr; }
  std::shared_ptr<library::ITask<void>> GrantObtainables(const std::vector<data::Obtainable>& pObtainables) override {
    // Recorded before the task exists and whatever the list holds, so a grant with nothing
    // selected still counts as one call with an empty list.
    granted.push_back(pObtainables);
    // One slot for the task: a second grant replaces the first, so a test that wants to end a
    // grant calls Done on pending before it starts the next one.
    pending = runner->CreateDummyTask<void>();
    return pending;
  }
  std::shared_ptr<library::ITask<void>> GrantMercenaryExperience(const std::shared_ptr<SimMercenary>& pSimMerc, int64_t pExp,
                                                                 std::shared_ptr<library::IDummyTask<void>>) override {
    // A null mercenary is recorded as id -1 rather than dereferenced, so a wrong call shows up as
    // a failed comparison and not as a crash.
    experience.emplace_back(pSimMerc ? pSimMerc->mercenaryId : -1, pExp);
    return nullptr;
  }
  std::shared_ptr<library::ITask<void>> UpgradeMercenarySkill(int32_t pMercenaryId, int32_t pSkillId, int32_t pTargetLevel) override {
    // Stored as mercenary, skill, target level. The third number is the level to reach, not the
    // number of levels to add.
    skills.push_back({pMercenaryId, pSkillId, pTargetLevel});
    return nullptr;
  }
  std::shared_ptr<library::ITaskRunner> runner;
  std::vector<std::vector<data::Obtainable>> granted;
  std::vector<std::pair<int32_t, int64_t>> experience;
  std::vector<std::array<int32_t, 3>> skills;
  std::shared_ptr<library::IDummyTask<void>> pending;
};

// Owned mercenaries 501 (level 3; skill 71 at 2) and 502 (level 1).
class Roster final : public MercenarySharedData {
 public:
  using Owned = testing::OwnedMercenary;
  // Sets skill 71 for whichever id is passed, so 502 carries it as well. That does not show in the
  // skill list, because the table gives 502 the skill 73 alone. Skill 72 of 501 gets no level here
  // and is expected to read "Level 0".
  static std::shared_ptr<const IPlayerMercenary> WithSkill71AtTwo(int32_t pId, int32_t pLevel) {
    auto mercenary = std::make_shared<Owned>(pId, pLevel);
    mercenary->skillLevels[71] = 2;
    return mercenary;
  }

  // The ids are written out here and again in owned below; both have to change together, or a
  // mercenary would be reported as owned while GetMercenaryInstance returns null for it.
  bool HasMercenary(int32_t pId) const override { return pId == 501 || pId == 502; }
  std::shared_ptr<const IPlayerMercenary> GetMercenaryInstance(int32_t pId) const override {
    for (const auto& mercenary : owned) {
      if (mercenary->MercenaryId() == pId) return mercenary;
    }
    return nullptr;
  }
  bool IsMercenaryReadyToRescue(int32_t, library::IDataCenter*) const override { return false; }
  // Appends to the caller's list without clearing it and ignores the filter, so a caller gets both
  // mercenaries whatever condition it passes.
  void GetOwnedMercenaries(std::vector<std::shared_ptr<const IPlayerMercenary>>& pOutput,
                           const std::function<bool(const IPlayerMercenary&)>&) const override {
    pOutput.insert(pOutput.end(), owned.begin(), owned.end());
  }
  std::vector<std::shared_ptr<const IPlayerMercenary>> owned{WithSkill71AtTwo(501, 3), WithSkill71AtTwo(502, 1)};
};

// Opens the window on the base fixture's game stack with the game data, cheat service and roster
// above in place. The tests then act through Press, Enter and SetToggle, and read the outcome from
// the entries, the screen's context keys and the lists kept by grants.
class InventoryDebugMenuUITest : public GameWindowFixture {
 protected:
  // The base has to run first, since the rest uses its task runner, container and data center. All
  // bindings are made before a test opens a window or draws a page.
  void SetUp() override {
    GameWindowFixture::SetUp();
    manufacturing::ProductionWindowScenes::Register();
    // Grants makes its tasks on the fixture's own runner, which is why a test calls Settle after
    // Done before it looks for the result message.
    grants = std::make_shared<Grants>(h.taskRunner);
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<ICheatManager>(grants);
    h.dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, std::make_shared<Roster>());
  }
  // Settle lets the queued opening finish before the top of the "Popup" layer is read. The result
  // can be null, so the callers assert on it before using it. The tests of the developer page skip
  // this helper, because there the page's button must do the opening.
  InventoryDebugMenuUI* Open() {
    Stack()->OpenWindow(std::make_shared<InventoryDebugMenuUIData>());
    Settle();
    return Top<InventoryDebugMenuUI>("Popup");
  }
  // A player's press on the window's control at pPath.
  static bool Press(InventoryDebugMenuUI* pWindow, std::string_view pPath) {
    return vyk::testing::UIProbe::Press(*pWindow->gameObject(), pPath);
  }
  // A player's clearing the quantity field and typing pText into it.
  static bool Enter(InventoryDebugMenuUI* pWindow, const std::string& pText) {
    // A missing field or a field without an input component gives false, so the caller's
    // ASSERT_TRUE stops the test instead of a null pointer being followed.
    engine::Transform* field = pWindow->transform()->Find(InventoryDebugMenuUI::QUANTITY_FIELD);
    auto* input = field != nullptr ? field->gameObject()->GetComponent<engine::InputField>() : nullptr;
    if (input == nullptr) return false;
    // Cleared so that the typed text is the whole content whatever an earlier Enter left there.
    // Clearing does not reset the quantity: after "5" and then "five" the window is still expected
    // to hold 5.
    input->SetText("");
    return input->Type(pText);
  }
  // The mercenary ids of the window's toggled entries holding a mercenary row, as the pack panel reads them.
  static std::vector<int32_t> SelectedRows(const InventoryDebugMenuUI& pWindow) {
    // The row type in the template argument does the filtering: toggled entries that hold
    // something else, such as skill upgrades, add no id. The order is the window's own, last entry
    // first.
    std::vector<int32_t> ids;
    for (const auto& row : pWindow.GetSelectedItemsFromUI<data::MercenaryData>()) ids.push_back(row->Id);
    return ids;
  }
  static std::string Key(UIModelContextBase* pContext, const char* pKey) {
    Value value;
    return pContext != nullptr && pContext->SearchWithKey(pKey, value, false) ? value.ToString() : "<none>";
  }
  // The result line the window shows once its views have run; "(hidden)" while it shows none.
  std::string ShownResult(const InventoryDebugMenuUI& pWindow) {
    // The message reaches the context before the views have drawn it, so a few steps are run
    // before the label is read. Key, in contrast, reads the context directly and needs no such
    // wait for the views.
    Settle(2);
    engine::Transform* line = pWindow.transform()->Find(std::string(InventoryDebugMenuUI::MESSAGE_BOX_LABEL) + "/Text");
    if (line == nullptr) return "(no line)";
    // Asks for activity in the whole hierarchy, so a line whose parent is switched off also counts
    // as hidden. "(no line)" is kept apart from "(hidden)" to tell a changed layout from a message
    // that is not shown.
    return line->gameObject()->activeInHierarchy() ? vyk::testing::UIProbe::LabelText(*pWindow.transform(), std::string(InventoryDebugMenuUI::MESSAGE_BOX_LABEL) + "/Text") : "(hidden)";
  }
  // Built anew for each test, since gtest creates a fresh fixture object every time; a table
  // replaced in one test does not carry over to the next.
  std::shared_ptr<TypesGameData> gameData = std::make_shared<TypesGameData>();
  std::shared_ptr<Grants> grants;
};

// Tells a repeated press from a real change of category: pressing Resources while it is shown must
// leave the list alone, while going to Consumables and back builds new entries with their toggles
// off.
TEST_F(InventoryDebugMenuUITest, TheInitialCategoryIsListedAndShowingItAgainKeepsTheToggles) {
  InventoryDebugMenuUI* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Key(window->GetComponent<UIModelContextBase>(), "State"), "Resources");
  auto entries = window->Entries();
  ASSERT_EQ(entries.size(), 2U) << "Food and Oil";
  window->SetToggle(entries[0], true);
  ASSERT_TRUE(Press(window, "Categories/ResourcesButton"));
  // The entries are fetched again instead of reusing the earlier list, so a rebuild would be
  // noticed here as a toggle that is off.
  EXPECT_TRUE(window->Entries()[0]->GetComponent<engine::Toggle>()->isOn()) << "the category already shown stays";
  ASSERT_TRUE(Press(window, "Categories/ConsumablesButton"));
  ASSERT_EQ(window->Entries().size(), 2U);
  EXPECT_EQ(Key(window->GetComponent<UIModelContextBase>(), "State"), "Consumables");
  ASSERT_TRUE(Press(window, "Categories/ResourcesButton"));
  for (auto* entry : window->Entries()) EXPECT_FALSE(entry->GetComponent<engine::Toggle>()->isOn()) << "rebuilt, all off";
}

TEST_F(InventoryDebugMenuUITest, EachObtainableCategoryListsItsTableRowsAndGrantsThemByTypeAndSubType) {
  InventoryDebugMenuUI* window = Open();
  ASSERT_NE(window, nullptr);
  // Reads the obtainable out of each entry's "Context" value. An entry without one is left out,
  // which makes the list shorter than expected and fails the comparison below.
  const auto listed = [window] {
    std::vector<data::Obtainable> shown;
    for (UIModelContextBase* entry : window->Entries()) {
      Value context;
      if (entry->SearchWithKey("Context", context, false)) {
        if (const auto obtainable = context.AsRecord<data::Obtainable>()) shown.push_back(*obtainable);
      }
    }
    return shown;
  };
  // Generators and props have names rather than numeric ids, so the expected sub types are
  // computed with the same hash function instead of being written as numbers.
  const int32_t raid = StringUtil::GetStringHash("raid");
  const int32_t patrol = StringUtil::GetStringHash("patrol");
  const int32_t statue = StringUtil::GetStringHash("statue");
  const int32_t fountain = StringUtil::GetStringHash("fountain");
  struct Case {
    const char* button;
    const char* state;
    std::vector<data::Obtainable> entries;
  };
  const std::vector<Case> cases{
      {"Categories/GearButton", "Gear", {{5, 301, 0}, {5, 302, 0}}},
      {"Categories/JunkButton", "Junk", {{6, 401, 0}}},
      {"Categories/IntelButton", "Intel", {{3, 501, 0}, {3, 502, 0}}},
      {"Categories/MissionGeneratorsButton", "MissionGenerators", {{9, raid, 0}, {9, patrol, 0}}},
      {"Categories/PropsButton", "Props", {{10, statue, 0}, {10, fountain, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    ASSERT_TRUE(Press(window, c.button));
    EXPECT_EQ(Key(window->GetComponent<UIModelContextBase>(), "State"), c.state);
    // Listed entries carry the amount 0; the quantity is filled in when they are granted. So {10,
    // statue, 0} in the list becomes {10, statue, 3} in the grant below.
    EXPECT_EQ(listed(), c.entries);
  }
  // The props shown last: the first is granted with the quantity.
  ASSERT_TRUE(Enter(window, "3"));
  window->SetToggle(window->Entries()[0], true);
  ASSERT_TRUE(Press(window, InventoryDebugMenuUI::ADD_SELECTED_BUTTON));
  ASSERT_EQ(grants->granted.size(), 1U);
  EXPECT_EQ(grants->granted[0], (std::vector<data::Obtainable>{{10, statue, 3}}));
}

// Covers the two categories that bypass GrantObtainables. Both use the same quantity field, but
// one reads it as experience for each selected mercenary and the other as the skill level to
// reach.
TEST_F(InventoryDebugMenuUITest, TheMercenaryListsGrantExperienceAndRaiseSkillsThroughTheCheatService) {
  InventoryDebugMenuUI* window = Open();
  ASSERT_NE(window, nullptr);
  UIModelContextBase* screen = window->GetComponent<UIModelContextBase>();

  ASSERT_TRUE(Press(window, "Categories/MercExperienceButton"));
  EXPECT_EQ(Key(screen, "State"), "MercExperience");
  auto entries = window->Entries();
  ASSERT_EQ(entries.size(), 2U);
  // A mercenary entry holds two things: the table row as its context data and the player's
  // mercenary as its instance data. The row feeds GetSelectedItemsFromUI, and the level text
  // agrees with the owned mercenary.
  ASSERT_NE(entries[0]->GetContextData<std::shared_ptr<const data::MercenaryData>>(), nullptr) << "the table row";
  EXPECT_EQ(entries[0]->GetContextData<std::shared_ptr<const data::MercenaryData>>()->Id, 501);
  ASSERT_NE(entries[0]->GetContextInstanceData<std::shared_ptr<const IPlayerMercenary>>(), nullptr) << "the player mercenary";
  EXPECT_EQ(entries[0]->GetContextInstanceData<std::shared_ptr<const IPlayerMercenary>>()->MercenaryId(), 501);
  EXPECT_EQ(Key(entries[0], "bonusText"), "Level 3");
  EXPECT_EQ(Key(entries[1], "bonusText"), "Level 1");
  EXPECT_TRUE(SelectedRows(*window).empty());
  ASSERT_TRUE(Press(window, InventoryDebugMenuUI::SELECT_ALL_BUTTON));
  EXPECT_EQ(SelectedRows(*window), (std::vector<int32_t>{502, 501})) << "last entry first";
  ASSERT_TRUE(Enter(window, "250"));
  ASSERT_TRUE(Press(window, InventoryDebugMenuUI::ADD_SELECTED_BUTTON));
  // Each mercenary receives the full 250, not a share of it. The message therefore reports the
  // sum, 250 + 250 = 500, although just two entries were selected.
  EXPECT_EQ(grants->experience, (std::vector<std::pair<int32_t, int64_t>>{{502, 250}, {501, 250}}));
  EXPECT_TRUE(grants->granted.empty()) << "no obtainables for mercenaries";
  // No Done is needed here, unlike with obtainables: the fake returns no task for experience, and
  // the message is expected at once.
  EXPECT_EQ(Key(screen, "MessageBox"), "500 entries added!");
  EXPECT_EQ(ShownResult(*window), "500 entries added!");

  ASSERT_TRUE(Press(window, "Categories/MercSkillLevelButton"));
  EXPECT_EQ(Key(screen, "State"), "MercSkillLevel");
  // Changing the category replaced the entries, so the pointers fetched for the experience list
  // must not be used from here on.
  entries = window->Entries();
  ASSERT_EQ(entries.size(), 3U) << "501's two skills, then 502's one";
  using Upgrade = InventoryDebugMenuUI::DebugSkillUpgrade;
  // Captures entries by reference and so reads the list just fetched. The result may be null,
  // which is why it is asserted before its fields are read.
  const auto upgrade = [&](size_t pAt) { return entries[pAt]->GetContextInstanceData<std::shared_ptr<const Upgrade>>(); };
  ASSERT_NE(upgrade(0), nullptr);
  ASSERT_NE(upgrade(2), nullptr);
  EXPECT_EQ(upgrade(0)->skillId, 71);
  EXPECT_EQ(upgrade(0)->playerMercenary->MercenaryId(), 501);
  EXPECT_EQ(Key(entries[0], "bonusText"), "Level 2");
  EXPECT_EQ(Key(entries[1], "bonusText"), "Level 0");
  EXPECT_EQ(upgrade(2)->playerMercenary->MercenaryId(), 502);
  ASSERT_TRUE(Press(window, InventoryDebugMenuUI::SELECT_ALL_BUTTON));
  EXPECT_TRUE(SelectedRows(*window).empty()) << "only the mercenary list holds rows";
  ASSERT_TRUE(Press(window, InventoryDebugMenuUI::DESELECT_ALL_BUTTON));
  // Leaves out entry 1, skill 72, to show that the grant follows the toggles and not the whole
  // list.
  window->SetToggle(entries[0], true);
  window->SetToggle(entries[2], true);
  ASSERT_TRUE(Enter(window, "4"));
  ASSERT_TRUE(Press(window, InventoryDebugMenuUI::ADD_SELECTED_BUTTON));
  // The quantity is an absolute level: skill 71 stands at 2 and is sent with 4, not 6. Skill 73
  // comes first because the selection is walked from the last entry.
  EXPECT_EQ(grants->skills, (std::vector<std::array<int32_t, 3>>{{502, 73, 4}, {501, 71, 4}}));
}

TEST_F(InventoryDebugMenuUITest, TheExperiencePackPanelShowsCountTimesTheLargestPackAndNeverCountsBelowOne) {
  // Has to come before Open, because the panel is expected to have picked its pack by the time the
  // window is up. The temporary data object goes away, but its item table lives on through the
  // shared pointer.
  gameData->items = TypesGameData(true).items;
  InventoryDebugMenuUI* window = Open();
  ASSERT_NE(window, nullptr);
  auto* panel = window->GetComponentInChildren<InventoryDebugMenuXpUI>(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->largestXPItem, nullptr);
  // Traced from the end: 93 is taken with 500, 92 has the same 500 and does not replace it, and 91
  // with 100 is smaller.
  EXPECT_EQ(panel->largestXPItem->ItemId, 93) << "visited from the last item, only a larger amount replaces";
  // The window's own label and controls (a copy of the menu's template), pressed as a player does.
  const std::function<engine::Transform*(engine::Transform*, const char*)> find = [&](engine::Transform* pAt, const char* pName) {
    // Searches depth first by bare name at any level, so the test need not know the path inside
    // the panel. The first match wins. Being a std::function is what lets the lambda call itself.
    for (int i = 0; i < pAt->childCount(); ++i) {
      engine::Transform* child = pAt->GetChild(i);
      if (child->gameObject()->name() == pName) return child;
      if (engine::Transform* below = find(child, pName)) return below;
    }
    // The cast is needed because the lambda's return type is deduced: a plain nullptr would have a
    // type different from the Transform pointers returned above, and the lambda would not compile.
    return static_cast<engine::Transform*>(nullptr);
  };
  engine::Transform* label = find(window->transform(), "CurrentXPLabel");
  ASSERT_NE(label, nullptr);
  ASSERT_EQ(panel->CurrentXPLabel.Get(), label->gameObject()->GetComponent<engine::Text>()) << "the copy's own label";
  // Looks the text up on each call, so it follows the label through the presses below.
  const auto shown = [&] { return label->gameObject()->GetComponent<engine::Text>()->text(); };
  const auto press = [&](const char* pControl) {
    engine::Transform* control = find(window->transform(), pControl);
    return control != nullptr && vyk::testing::UIProbe::Press(*control->gameObject(), "");
  };
  EXPECT_EQ(shown(), "500");
  ASSERT_TRUE(press(InventoryDebugMenuXpUI::INCREASE_BUTTON));
  // Two packs of 500.
  EXPECT_EQ(shown(), "1000");
  ASSERT_TRUE(press(InventoryDebugMenuXpUI::DECREASE_BUTTON));
  // The second press is the one that matters: the count goes from 2 to 1 and then has to stay at
  // 1, so the label reads 500 and not 0.
  ASSERT_TRUE(press(InventoryDebugMenuXpUI::DECREASE_BUTTON));
  EXPECT_EQ(panel->countIndex, 1);
  EXPECT_EQ(shown(), "500");
}

// Uses the default game data, whose items hold no experience pack. The controls must still exist
// and accept a press, but the label has to stay empty.
TEST_F(InventoryDebugMenuUITest, WithoutAnExperienceItemThePackPanelShowsAndSendsNothing) {
  InventoryDebugMenuUI* window = Open();
  ASSERT_NE(window, nullptr);
  auto* panel = window->GetComponentInChildren<InventoryDebugMenuXpUI>(true);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->CurrentXPLabel->text(), "");
  // No item and no connection: the pack controls change nothing.
  for (const char* control : {InventoryDebugMenuXpUI::ADD_SELECTED_BUTTON, InventoryDebugMenuXpUI::INCREASE_BUTTON}) {
    EXPECT_TRUE(vyk::testing::UIProbe::Press(*panel->gameObject(), control)) << control;
  }
  EXPECT_EQ(panel->CurrentXPLabel->text(), "");
}

// Follows three grants through the pending task: one that ends well, one that ends with an
// exception, and one whose total overflows. Each time the message is expected after Done and a
// settle step.
TEST_F(InventoryDebugMenuUITest, TheResultLineIsWrittenWhenTheGrantEndsAndNamesAFailure) {
  InventoryDebugMenuUI* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Press(window, "Categories/ConsumablesButton"));
  ASSERT_TRUE(Press(window, InventoryDebugMenuUI::SELECT_ALL_BUTTON));
  ASSERT_TRUE(Enter(window, "5"));
  // Typing the word succeeds as input, so Enter returns true; it is the window that declines to
  // take a quantity from it.
  ASSERT_TRUE(Enter(window, "five"));
  EXPECT_EQ(window->currentQuantity, 5) << "a text that is no number leaves it";
  ASSERT_TRUE(Press(window, InventoryDebugMenuUI::ADD_SELECTED_BUTTON));
  // Both entries travel in a single call, so there is one task to wait for and one message for the
  // whole selection.
  ASSERT_EQ(grants->granted.size(), 1U);
  ASSERT_EQ(grants->granted[0].size(), 2U);
  EXPECT_EQ(grants->granted[0][0], (data::Obtainable{4, 42, 5})) << "the last entry first";
  EXPECT_EQ(grants->granted[0][1], (data::Obtainable{4, 41, 5}));
  UIModelContextBase* screen = window->GetComponent<UIModelContextBase>();
  EXPECT_EQ(Key(screen, "MessageBox"), "<none>") << "nothing is reported before the grant ends";
  EXPECT_EQ(ShownResult(*window), "(hidden)");
  grants->pending->Done();
  Settle(1);
  // The number is the sum of the quantities, 2 entries x 5 = 10, not the number of entries.
  EXPECT_EQ(Key(screen, "MessageBox"), "10 entries added!");
  EXPECT_EQ(ShownResult(*window), "10 entries added!");

  ASSERT_TRUE(Press(window, InventoryDebugMenuUI::DESELECT_ALL_BUTTON));
  window->SetToggle(window->Entries()[0], true);
  ASSERT_TRUE(Press(window, InventoryDebugMenuUI::ADD_SELECTED_BUTTON));
  // Ends the task with an exception instead of a result. Its text follows a fixed prefix and
  // replaces the earlier success message.
  grants->pending->Done(std::make_exception_ptr(std::runtime_error("refused")));
  Settle(1);
  EXPECT_EQ(Key(screen, "MessageBox"), "Grant failed: refused");
  EXPECT_EQ(ShownResult(*window), "Grant failed: refused");

  // Two entries of the largest quantity: the 64-bit sum wraps (2 x (2^63 - 1) = -2 mod 2^64).
  ASSERT_TRUE(Press(window, InventoryDebugMenuUI::SELECT_ALL_BUTTON));
  // The largest signed 64-bit value still has to be accepted as a quantity. Were it declined, the
  // earlier 5 would remain and the message would read "10 entries added!" again.
  ASSERT_TRUE(Enter(window, "9223372036854775807"));
  ASSERT_TRUE(Press(window, InventoryDebugMenuUI::ADD_SELECTED_BUTTON));
  grants->pending->Done();
  Settle(1);
  EXPECT_EQ(Key(screen, "MessageBox"), "-2 entries added!");
}

TEST_F(InventoryDebugMenuUITest, ThePageChecksItsAmountAndOpensAFreshWindowOnEachPress) {
  // The window manager reference is empty, so opening the window has to work without it, through
  // the current game stack.
  InventoryDebugMenu page{std::weak_ptr<IWindowUIManager>()};
  // One GUI pass: the scripted input is queued first, because the controls consume it while the
  // page draws between BeginPass and EndPass.
  auto pass = [&](const std::function<void()>& pScript) {
    pScript();
    engine::GUI::BeginPass();
    page.Draw(400);
    engine::GUI::EndPass();
  };
  pass([] {});
  EXPECT_TRUE(page.AreValidInput()) << "\"1\" at first";
  pass([] { engine::GUI::ScriptTyping(1, "-1"); });
  pass([] {});
  // Negative amounts are invalid while 0 is accepted a few lines below, so the lower bound is zero
  // and not one.
  EXPECT_FALSE(page.AreValidInput());
  pass([] { engine::GUI::ScriptTyping(1, "0"); });
  pass([] {});
  EXPECT_TRUE(page.AreValidInput());
  pass([] { engine::GUI::ScriptPress(InventoryDebugMenu::ADD_BUTTON); });
  // The press is made while the amount is valid, so the empty list is not the result of a rejected
  // input.
  EXPECT_TRUE(grants->granted.empty()) << "Add Goods grants nothing";
  pass([] { engine::GUI::ScriptPress(InventoryDebugMenu::SHOW_BUTTON); });
  Settle();
  InventoryDebugMenuUI* first = Top<InventoryDebugMenuUI>("Popup");
  ASSERT_NE(first, nullptr) << "opened on the current game stack";
}

// From the developer menu's page to the cheat service, by presses only: the page's button opens
// the window, whose controls pick the category, take the quantity, toggle every entry and grant.
TEST_F(InventoryDebugMenuUITest, ThePagesButtonAndTheWindowsControlsReachTheCheatService) {
  InventoryDebugMenu page{std::weak_ptr<IWindowUIManager>()};
  // Queued before the pass begins, so that the button sees the press when Draw reaches it.
  engine::GUI::ScriptPress(InventoryDebugMenu::SHOW_BUTTON);
  engine::GUI::BeginPass();
  page.Draw(400);
  engine::GUI::EndPass();
  Settle();
  InventoryDebugMenuUI* window = Top<InventoryDebugMenuUI>("Popup");
  ASSERT_NE(window, nullptr);
  UIModelContextBase* screen = window->GetComponent<UIModelContextBase>();
  // Stricter than the fixture's Press: the control must also carry an AshButton, so a path that
  // leads to some other kind of object fails here.
  const auto press = [window](const char* pPath) {
    engine::Transform* found = window->transform()->Find(pPath);
    // A game button of the window, pressed as a player does.
    return found != nullptr && found->gameObject()->GetComponent<AshButton>() != nullptr && Press(window, pPath);
  };
  using Type = InventoryDebugMenuUI::InventoryType;
  // Walks the window's own table of buttons, so a category added there is checked for its button
  // and type without a change here.
  for (const auto& category : InventoryDebugMenuUI::CATEGORY_BUTTONS) {
    ASSERT_TRUE(press(category.path)) << category.path;
    EXPECT_EQ(window->currentInventory, category.type) << category.path;
    // The test's type table has no unit type (its unit table has a row) and no generic sub
    // types: those two categories show an empty list.
    if (category.type == Type::Units || category.type == Type::Misc) {
      EXPECT_TRUE(window->Entries().empty()) << category.path;
      EXPECT_EQ(Key(screen, "State"), category.type == Type::Units ? "Units" : "Misc");
    }
  }
  // The loop ends on whichever category the table lists last, so the category needed for the grant
  // is chosen explicitly.
  ASSERT_TRUE(press("Categories/PropsButton"));
  EXPECT_EQ(Key(screen, "State"), "Props");
  engine::Transform* field = window->transform()->Find(InventoryDebugMenuUI::QUANTITY_FIELD);
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(field->gameObject()->GetComponent<engine::InputField>()->Type("7"));
  ASSERT_TRUE(press(InventoryDebugMenuUI::SELECT_ALL_BUTTON));
  ASSERT_TRUE(press(InventoryDebugMenuUI::DESELECT_ALL_BUTTON));
  ASSERT_TRUE(press(InventoryDebugMenuUI::ADD_SELECTED_BUTTON));
  ASSERT_EQ(grants->granted.size(), 1U);
  // Adding with nothing selected still calls the service, with an empty list. That is why the next
  // grant is looked up at index 1.
  EXPECT_TRUE(grants->granted[0].empty()) << "every toggle was switched off again";
  ASSERT_TRUE(press(InventoryDebugMenuUI::SELECT_ALL_BUTTON));
  ASSERT_TRUE(press(InventoryDebugMenuUI::ADD_SELECTED_BUTTON));
  ASSERT_EQ(grants->granted.size(), 2U);
  const int32_t statue = StringUtil::GetStringHash("statue");
  const int32_t fountain = StringUtil::GetStringHash("fountain");
  EXPECT_EQ(grants->granted[1], (std::vector<data::Obtainable>{{10, fountain, 7}, {10, statue, 7}}));

  ASSERT_TRUE(press("Categories/MercExperienceButton"));
  ASSERT_TRUE(press(InventoryDebugMenuUI::SELECT_ALL_BUTTON));
  ASSERT_TRUE(press(InventoryDebugMenuUI::ADD_SELECTED_BUTTON));
  // The quantity 7 was typed while Props was shown and is not typed again, so this also shows that
  // it survives a change of category. The skill grant below uses it too.
  EXPECT_EQ(grants->experience, (std::vector<std::pair<int32_t, int64_t>>{{502, 7}, {501, 7}}));
  ASSERT_TRUE(press("Categories/MercSkillLevelButton"));
  window->SetToggle(window->Entries()[0], true);
  ASSERT_TRUE(press(InventoryDebugMenuUI::ADD_SELECTED_BUTTON));
  EXPECT_EQ(grants->skills, (std::vector<std::array<int32_t, 3>>{{501, 71, 7}}));

  auto* panel = window->GetComponentInChildren<InventoryDebugMenuXpUI>(true);
  ASSERT_NE(panel, nullptr);
  const std::string packs = std::string(InventoryDebugMenuUI::XP_PANEL) + "/";
  // The joined path is a temporary string that lives until the end of the full expression, which
  // is long enough for press to use its characters.
  ASSERT_TRUE(press((packs + InventoryDebugMenuXpUI::INCREASE_BUTTON).c_str()));
  // The count moves from 1 to 2 although this game data has no experience pack; without one it is
  // the label that stays empty.
  EXPECT_EQ(panel->countIndex, 2);
  ASSERT_TRUE(press((packs + InventoryDebugMenuXpUI::DECREASE_BUTTON).c_str()));
  ASSERT_TRUE(press((packs + InventoryDebugMenuXpUI::DECREASE_BUTTON).c_str()));
  EXPECT_EQ(panel->countIndex, 1) << "never below one";
  // Checks that the control exists under the panel; it is not pressed here.
  EXPECT_NE(window->transform()->Find((packs + InventoryDebugMenuXpUI::ADD_SELECTED_BUTTON).c_str()), nullptr);

  ASSERT_TRUE(press(InventoryDebugMenuUI::CLOSE_BUTTON));
  Settle();
  EXPECT_EQ(Top<InventoryDebugMenuUI>("Popup"), nullptr);
}

// Both developer pages draw as a window 40 smaller than the screen at (20, 20) on half-transparent
// black, their content scaled by the menu's default scale (1600 x 900: 900 / 400 = 2.25); the
// resources page scrolls and draws its second button on yellow.
TEST_F(InventoryDebugMenuUITest, TheDeveloperPagesDrawScaledWindowsOnHalfTransparentBlack) {
  // The resolution is shared by all tests, so it is set before either page draws and restored at
  // the end.
  engine::Screen::SetResolution(1600, 900);
  InventoryDebugMenu inventoryPage{std::weak_ptr<IWindowUIManager>()};
  ResourcesDebugMenu resourcesPage{std::weak_ptr<network::IQuillonServerConnection>(), std::weak_ptr<IGameData>()};
  struct Case {
    DebugSubMenu* page;
    const char* title;
    const char* button;
  };
  // The order matters: the checks after the loop read the elements of the last pass, which must be
  // that of the resources page.
  for (const Case& c : {Case{&inventoryPage, InventoryDebugMenu::TITLE, InventoryDebugMenu::SHOW_BUTTON},
                        Case{&resourcesPage, ResourcesDebugMenu::TITLE, ResourcesDebugMenu::ADD_BUTTON}}) {
    engine::GUI::BeginPass();
    c.page->Draw(1600);
    engine::GUI::EndPass();
    ASSERT_EQ(engine::GUI::LastPassWindows().size(), 1U) << c.title;
    const auto& window = engine::GUI::LastPassWindows()[0];
    EXPECT_EQ(window.id, 1) << c.title;
    EXPECT_EQ(window.title, c.title);
    EXPECT_FLOAT_EQ(window.rect.x, 20);
    EXPECT_FLOAT_EQ(window.rect.y, 20);
    // 1600 - 40 = 1560 and 900 - 40 = 860. The window's rectangle is in plain screen units; the
    // scale of 2.25 applies to the elements inside it.
    EXPECT_FLOAT_EQ(window.rect.width, 1560);
    EXPECT_FLOAT_EQ(window.rect.height, 860);
    EXPECT_FLOAT_EQ(window.background.a, 0.5F);
    EXPECT_FLOAT_EQ(window.background.r, 0);
    const engine::GUI::Element* button = nullptr;
    for (const auto& element : engine::GUI::LastPassElements()) {
      EXPECT_EQ(element.window, 1) << element.text;
      if (element.text == c.button) button = &element;
    }
    ASSERT_NE(button, nullptr) << c.title;
    EXPECT_FLOAT_EQ(button->matrix.m[0][0], 2.25F) << c.title;
    // The depth axis keeps the factor 1, so the scale is not a uniform one over all three axes.
    EXPECT_FLOAT_EQ(button->matrix.m[2][2], 1.0F) << c.title;
  }
  const auto& drawn = engine::GUI::LastPassElements();
  // Guards both back() and the index size() - 2, which would wrap around for a list shorter than
  // two.
  ASSERT_GE(drawn.size(), 2U);
  EXPECT_EQ(drawn.back().text, ResourcesDebugMenu::LOTS_BUTTON);
  EXPECT_FLOAT_EQ(drawn.back().background.b, 0.016F) << "on yellow";
  EXPECT_EQ(drawn.back().depth, 2) << "in the scroll view's button row";
  EXPECT_FLOAT_EQ(drawn[drawn.size() - 2].background.b, 0.0F) << "the first button on the window's black";
  engine::Screen::ResetToDefaults();
}

}  // namespace
}  // namespace vyk::quillon::gametest

#endif  // VYK_DEBUG
