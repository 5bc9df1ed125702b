// The storage window and its gear lists: the gear list component's slot filter and breakdown
// mode, the gear provider's order and filters, and the window opened on a game stack.
#include <gtest/gtest.h>

#include "tests/support/UIProbe.h"
#include "platform/engine/Text.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "data/core/GearGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/text/GameText.h"
#include "data/core/IPlayerMercenary.h"
#include "heroes/GearSharedDataInternal.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Slider.h"
#include "screens/heroes/GearBackpack.h"
#include "screens/heroes/GearInventoryDataProvider.h"
#include "screens/heroes/GearInventoryUI.h"
#include "screens/heroes/GearUpgradeUI.h"
#include "screens/heroes/HeroWindowScenes.h"
#include "tests/app/NullGameData.h"
#include "tests/screens/heroes/HeroScreensSupport.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/GenericListPopupUI.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {
namespace {

using library::Value;
using gear::GearInstanceData;

// Gear 1 "weapon" rarity 2, gear 2 "armor" rarity 3, gear 3 "weapon" rarity 2; mercenary 9.
class StorageGameData final : public testing::NullGameData {
 public:
  StorageGameData() {
    data::GearGameDataStorage storage;
    // Each tuple becomes one table row. Gears 1 and 3 share both slot and rarity, so a slot filter
    // has two rows to keep and a rarity sort has a tie that the pieces' levels must settle.
    for (const auto& [id, slot, rarity] : {std::tuple{1, "weapon", 2}, std::tuple{2, "armor", 3}, std::tuple{3, "weapon", 2}}) {
      auto row = std::make_shared<data::GearData>();
      row->Id = id;
      row->GearSlot = std::string(slot);
      row->Rarity = rarity;
      storage.gear.push_back(row);
    }
    // The table is frozen behind a pointer to const once built. A test that needs other rows
    // builds a new GearGameData and replaces the public gear pointer, which Gear() then returns.
    gear = std::make_shared<const GearGameData>(std::move(storage));
    data::MercenariesData root;
    data::MercenaryData merc;
    merc.Id = 9;
    // This rarity is the holder's, not a gear's: the provider test reads it back as
    // SortEquippedRarityValue 5 for the piece that mercenary 9 wears.
    merc.Rarity = 5;
    root.mercenaries.push_back(merc);
    mercenaries = std::make_shared<const MercenariesGameData>(std::move(root));
  }
  std::shared_ptr<const GearGameData> Gear() const override { return gear; }
  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return mercenaries; }
  std::shared_ptr<const GearGameData> gear;
  std::shared_ptr<const MercenariesGameData> mercenaries;
};

// Mercenary 9 at level 7 wears piece 502.
class Wearer final : public IPlayerMercenary {
 public:
  int32_t MercenaryId() const override { return 9; }
  int64_t Experience() const override { return 0; }
  int32_t Level() const override { return 7; }
  MercenaryStatus Status() const override { return MercenaryStatus::Idle; }
  // The index is ignored here and in the next method, so every slot index reports piece 502. Only
  // the slots map and GetSlotIndexOfGear tie the piece to slot 0.
  bool HasGearAssignedToSlotIndex(int32_t) const override { return true; }
  int64_t GetGearIdAssignedToSlotIndex(int32_t) const override { return 502; }
  std::vector<int64_t> GetGearIDs() const override { return {502}; }
  bool HasGearEquipped(int64_t pUid) const override { return pUid == 502; }
  // The map is returned by reference to the member below, so it stays valid only as long as this
  // Wearer does.
  const std::map<int32_t, int64_t>& GetAllGearBySlotIndex() const override { return slots; }
  int32_t GetSlotIndexOfGear(int64_t pUid) const override { return pUid == 502 ? 0 : -1; }
  int64_t GetSkillLevel(int32_t) const override { return 0; }
  std::array<double, 2> GetPotentialStats() const override { return {0, 0}; }
  void UpdateWithDeprecatedData(const MercenaryServerDataDEPRECATED*) override {}
  // Slot 0 holds 502 and nothing else, so taking that piece off leaves an empty table, which is
  // what the take-off test compares with.
  std::map<int32_t, int64_t> slots{{0, 502}};
};

// A roster of one: each lookup hands out the same Wearer, and an id other than 9 gives false or
// null.
class Roster final : public MercenarySharedData {
 public:
  bool HasMercenary(int32_t pId) const override { return pId == 9; }
  std::shared_ptr<const IPlayerMercenary> GetMercenaryInstance(int32_t pId) const override { return pId == 9 ? wearer : nullptr; }
  bool IsMercenaryReadyToRescue(int32_t, library::IDataCenter*) const override { return false; }
  // The filter argument is ignored, so mercenary 9 is added whatever the caller asked for. The
  // output is appended to and not cleared first.
  void GetOwnedMercenaries(std::vector<std::shared_ptr<const IPlayerMercenary>>& pOutput,
                           const std::function<bool(const IPlayerMercenary&)>&) const override {
    pOutput.push_back(wearer);
  }
  std::shared_ptr<Wearer> wearer = std::make_shared<Wearer>();
};

// Wires one game data object, one gear record and one roster into the window fixture, so that
// lists, providers and windows in a test all look at the same three pieces. A test changes the
// pieces through record and then announces the change through gearContainer; listContext belongs
// to the list that MakeList built last.
class GearInventoryTest : public gametest::GameWindowFixture {
 protected:
  void SetUp() override {
    // The harness h and the container come from the base fixture, so its setup runs before they
    // are used here, and its teardown runs last.
    GameWindowFixture::SetUp();
    container.BindInstance<IGameData>(gameData);
    // The record is kept under its concrete type because the tests call ReplaceGears on it. The
    // data container below holds the same object as GearSharedData, so both names lead to the same
    // pieces.
    record = std::make_shared<gear::GearSharedDataInternal>(gameData);
    // Pieces in record order: 501 (weapon, level 1), 502 (armor, level 2, worn), 503 (weapon, level 4).
    record->ReplaceGears({std::make_shared<GearInstanceData>(501, 1, 0, 0, 1), std::make_shared<GearInstanceData>(502, 2, 0, 9, 2),
                          std::make_shared<GearInstanceData>(503, 3, 0, 0, 4)});
    // The returned container is kept so that tests can call NotifyChange after replacing pieces,
    // which is how followers of the record are told to rebuild.
    gearContainer = h.dataCenter->CreateDataContainer<GearSharedData>(GearSharedData::KEY, std::shared_ptr<GearSharedData>(record));
    h.dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, std::shared_ptr<MercenarySharedData>(roster));
    testing::UseTexts({{"ARMORY_BUILDING_CATEGORY", "Armory"}});
  }
  void TearDown() override {
    // The texts are set through static calls and would outlast the fixture, so they are cleared
    // for the next test.
    GameText::Clear();
    GameWindowFixture::TearDown();
  }
  // A gear list on a context of its own, populating.
  GearBackpack* MakeList() {
    // Each call makes a new object and points listContext at its context, so State() describes the
    // newest list only.
    engine::GameObject* object = engine::GameObject::CreateUI("GearList");
    listContext = object->AddComponent<SceneModelContext>();
    auto* list = object->AddComponent<GearBackpack>();
    list->Context = listContext;
    list->CurrentBackpackKey = "Gear";
    list->ListKey = "Items";
    list->SetServices(h.dataCenter, gameData);
    // The context, keys and services are all in place before this call, since the tests read
    // ContextList() as soon as the helper returns, without settling first.
    list->StartPopulating();
    return list;
  }
  // Keeps the order and length of the list: an item without a "uid" shows up as 0 in the result
  // instead of dropping out, so a comparison still notices it.
  static std::vector<int64_t> Uids(const std::vector<library::ValueDictionaryPtr>& pItems) {
    std::vector<int64_t> uids;
    for (const auto& item : pItems) uids.push_back(At<int64_t>(item, "uid"));
    return uids;
  }
  // Reads one entry as T. A null item or an absent key gives T's default (0, false or an empty
  // string), so where absence itself matters a test has to ask the dictionary with contains.
  template <class T>
  static T At(const library::ValueDictionaryPtr& pItem, const std::string& pKey) {
    T value{};
    if (!pItem) return value;
    if (const library::Value* found = pItem->TryGet(pKey)) found->TryConvertTo(value);
    return value;
  }
  // The list publishes its own state as a dictionary under this key in its context. MakeList must
  // have run first, because listContext is null until then.
  library::ValueDictionaryPtr State() const {
    library::Value state;
    listContext->SearchWithKey("GearBackpackContext", state, false);
    library::ValueDictionaryPtr dictionary;
    state.TryConvertTo(dictionary);
    return dictionary;
  }

  std::shared_ptr<StorageGameData> gameData = std::make_shared<StorageGameData>();
  std::shared_ptr<gear::GearSharedDataInternal> record;
  std::shared_ptr<library::DataContainer<GearSharedData>> gearContainer;
  std::shared_ptr<Roster> roster = std::make_shared<Roster>();
  UIModelContextBase* listContext = nullptr;
};

TEST_F(GearInventoryTest, TheSlotFilterShowsEverySlotForAllOrEmptyAndOtherwiseExactlyOne) {
  GearBackpack* list = MakeList();
  // The list itself does not sort: 502 has the highest rarity and still stands second. Ordering is
  // the provider's part, covered further down.
  EXPECT_EQ(Uids(list->ContextList()), (std::vector<int64_t>{501, 502, 503})) << "record order";
  EXPECT_EQ(At<std::string>(State(), "SlotFilter"), "All");
  for (const char* every : {"All", ""}) {
    list->SetGearFilter(every);
    EXPECT_EQ(list->ContextList().size(), 3U) << "'" << every << "'";
  }
  list->SetGearFilter("weapon");
  EXPECT_EQ(Uids(list->ContextList()), (std::vector<int64_t>{501, 503}));
  EXPECT_EQ(At<std::string>(State(), "SlotFilter"), "weapon");
  list->SetGearFilter("Weapon");
  EXPECT_TRUE(list->ContextList().empty()) << "the slot name is compared exactly";
  list->SetGearFilter("All");
  // The items are read after the filter is back on "All", so the indexes follow the record again:
  // 0 is 501, 1 is 502 and 2 is 503.
  const auto& items = list->ContextList();
  EXPECT_EQ(At<int32_t>(items[1], "Equipped"), 1) << "piece 502 is worn";
  EXPECT_EQ(At<int32_t>(items[0], "Equipped"), 0);
  // Rarity comes from the gear table, where row 2 has 3, while the level checked next belongs to
  // the piece itself.
  EXPECT_EQ(At<int32_t>(items[1], "Rarity"), 3);
  EXPECT_EQ(At<int32_t>(items[2], "Level"), 4);
  // The tag is built from the gear id in the table, 1, and not from the unique id 501.
  EXPECT_EQ(At<std::string>(items[0], "ScriptingTagID"), "InventoryGridItem_1");
}

TEST_F(GearInventoryTest, BreakdownModeMarksEveryItemAndEachRecordChangeRebuildsOnce) {
  GearBackpack* list = MakeList();
  list->ToggleBreakdownState();
  EXPECT_TRUE(At<bool>(State(), "IsBreakDownMode"));
  for (const auto& item : list->ContextList()) EXPECT_TRUE(At<bool>(item, "IsBreakdown"));
  // Together with the first toggle this makes on, off, on: the mode is on when the record changes,
  // and the list has been through several switches by then.
  list->ToggleBreakdownState();
  list->ToggleBreakdownState();
  // The count is taken after the last toggle, so the difference checked below holds only the build
  // caused by the record change.
  const int32_t before = list->BuildCount();
  // Replacing the pieces and notifying form one change. The two calls together may cost a single
  // build.
  record->ReplaceGears({std::make_shared<GearInstanceData>(503, 3, 0, 0, 4)});
  gearContainer->NotifyChange();
  EXPECT_EQ(list->BuildCount(), before + 1) << "one build per change, however often the mode was toggled";
  EXPECT_EQ(Uids(list->ContextList()), (std::vector<int64_t>{503}));
  list->TearDown();
  EXPECT_FALSE(list->IsBreakDownMode) << "teardown leaves breakdown mode";
  // One piece is left, so index 0 is 503. Teardown has to clear the mark on the items already
  // published as well as the list's own flag.
  EXPECT_FALSE(At<bool>(list->ContextList()[0], "IsBreakdown"));
}

TEST_F(GearInventoryTest, TheProviderOrdersByRarityThenLevelAndKeepsTheRecordOrderOtherwise) {
  // Piece 504 equals 501 in gear and level, so neither rarity nor level can separate them, and
  // only the record order puts 501 first.
  record->ReplaceGears({std::make_shared<GearInstanceData>(501, 1, 0, 0, 1), std::make_shared<GearInstanceData>(502, 2, 0, 9, 2),
                        std::make_shared<GearInstanceData>(503, 3, 0, 0, 4), std::make_shared<GearInstanceData>(504, 1, 0, 0, 1)});
  GearInventoryDataProvider provider;
  provider.Setup(h.dataCenter, gameData);
  // 502 leads with rarity 3. The others share rarity 2, so level 4 puts 503 ahead of 501 and 504,
  // which are both at level 1.
  EXPECT_EQ(Uids(provider.FormattedDisplayData()), (std::vector<int64_t>{502, 503, 501, 504}));
  const auto& worn = provider.FormattedDisplayData()[0];
  EXPECT_EQ(At<int32_t>(worn, "SortEquippedValue"), 1);
  // Level 7 is the wearer's and not the piece's, which is 2. The rarity on the next line is
  // likewise the mercenary's 5 and not the gear's 3.
  EXPECT_EQ(At<int32_t>(worn, "SortEquippedLevelValue"), 7);
  EXPECT_EQ(At<int32_t>(worn, "SortEquippedRarityValue"), 5);
  // Asks for the key itself, because At would return 0 for a missing entry just as for a stored
  // zero.
  EXPECT_FALSE(provider.FormattedDisplayData()[1]->contains(std::string("SortEquippedLevelValue"))) << "only a worn piece";
  const auto sorts = provider.SortOptions();
  ASSERT_NE(sorts, nullptr);
  // Every sort option is a function from a list to an ordered list. For these pieces each one has
  // to arrive at the same order, ties included.
  for (const auto& [name, sort] : *sorts) {
    EXPECT_EQ(Uids(sort(provider.FormattedDisplayData())), (std::vector<int64_t>{502, 503, 501, 504})) << name;
  }
  // The filter sees both the piece and its table row. The slot is optional in the row, so it is
  // compared with an optional, and a row without a slot simply does not match.
  provider.ChangeFilter([](const IGearData&, const data::GearData& pRow) { return pRow.GearSlot == std::optional<std::string>("weapon"); });
  EXPECT_EQ(provider.FormattedDisplayData().size(), 4U) << "changing the filter alone does not rebuild";
  // This rebuild is what applies the new filter: the armor piece 502 drops out and the three
  // weapons keep their relative order.
  provider.ForceUpdate(record);
  EXPECT_EQ(Uids(provider.FormattedDisplayData()), (std::vector<int64_t>{503, 501, 504}));
  gearContainer->NotifyChange();
  EXPECT_EQ(provider.FormattedDisplayData().size(), 3U) << "the record's changes rebuild with the filter";
  provider.Purge();
  // The record is emptied before the notification, so a provider that was still listening would go
  // to 0 pieces. Staying at 3 shows that Purge ended the subscription.
  record->ReplaceGears({});
  gearContainer->NotifyChange();
  EXPECT_EQ(provider.FormattedDisplayData().size(), 3U) << "a purged provider no longer follows the record";
}

TEST_F(GearInventoryTest, TheStorageWindowOpensWithItsTitleAndItsGearListAndClosesOutOfBreakdownMode) {
  HeroWindowScenes::Register();
  Stack()->ShuffleOpen(std::make_shared<GearInventoryUIData>());
  Settle(20);
  GearInventoryUI* window = Top<GearInventoryUI>("HUD");
  ASSERT_NE(window, nullptr);
  // "Armory" is the text that SetUp registers for ARMORY_BUILDING_CATEGORY, so the title is seen
  // to come through the text table.
  EXPECT_EQ(TitleBar::Title(), "Armory");
  ASSERT_NE(window->GearList(), nullptr);
  EXPECT_EQ(window->GearList()->ContextList().size(), 3U);
  // What breakdown mode shows: the list's own mark and each shown piece's mark.
  engine::Transform* gear = window->transform()->Find("Gear");
  ASSERT_NE(gear, nullptr);
  const auto listMarked = [&] {
    engine::Transform* mark = gear->Find("BreakdownMode/Mark");
    // Asks for the state in the hierarchy, so a mark that is itself active under a hidden parent
    // counts as not shown. A missing mark counts the same way.
    return mark != nullptr && mark->gameObject()->activeInHierarchy();
  };
  const auto piecesMarked = [&] {
    int marked = 0;
    engine::Transform* rows = gear->Find("Rows");
    for (int i = 0; rows != nullptr && i < rows->childCount(); ++i) {
      engine::Transform* row = rows->GetChild(i);
      // An inactive row yields no mark and is not counted, so the total covers only pieces the
      // player can see.
      engine::Transform* mark = row->gameObject()->activeSelf() ? row->Find("BreakdownMark/Mark") : nullptr;
      if (mark != nullptr && mark->gameObject()->activeInHierarchy()) ++marked;
    }
    return marked;
  };
  // The marks are checked before the first press as well, so the later counts are known to come
  // from the mode and not from the window's starting state.
  EXPECT_FALSE(listMarked());
  EXPECT_EQ(piecesMarked(), 0);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(std::string(GearInventoryUIData::SCENE_NAME) + "/Gear/" + GearInventoryUI::BREAKDOWN_BUTTON));
  Settle(2);
  EXPECT_TRUE(window->GearList()->IsBreakDownMode);
  EXPECT_TRUE(listMarked()) << "the list shows breakdown mode";
  EXPECT_EQ(piecesMarked(), 3) << "every piece shows it may be broken down";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(std::string(GearInventoryUIData::SCENE_NAME) + "/Gear/" + GearInventoryUI::BREAKDOWN_BUTTON));
  Settle(2);
  EXPECT_FALSE(listMarked()) << "a second press leaves it";
  EXPECT_EQ(piecesMarked(), 0);
  // The mode was off again after the second press. It is switched on once more so that the final
  // check can only be met by closing the window, not by a mode that was already off.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(std::string(GearInventoryUIData::SCENE_NAME) + "/Gear/" + GearInventoryUI::BREAKDOWN_BUTTON));
  window->CloseWindow();
  Settle(20);
  EXPECT_FALSE(window->GearList()->IsBreakDownMode);
}

// The gear rows of the storage window carry their upgrade button: a press opens the upgrade
// window for that piece's unique id alone (the window describes the piece itself).
TEST_F(GearInventoryTest, AGearRowsUpgradeButtonOpensTheUpgradeWindowForItsUniqueId) {
  HeroWindowScenes::Register();
  Stack()->ShuffleOpen(std::make_shared<GearInventoryUIData>());
  Settle(20);
  GearInventoryUI* window = Top<GearInventoryUI>("HUD");
  ASSERT_NE(window, nullptr);
  engine::Transform* rows = window->transform()->Find("Gear/Rows");
  ASSERT_NE(rows, nullptr);
  engine::Transform* row = nullptr;
  int shown = 0;
  for (int i = 0; i < rows->childCount(); ++i) {
    engine::Transform* candidate = rows->GetChild(i);
    // Inactive rows are passed over before counting, so shown is the number of visible pieces and
    // not the number of child objects.
    if (!candidate->gameObject()->activeSelf()) continue;
    ++shown;
    int64_t uid = 0;
    auto* context = candidate->gameObject()->GetComponent<UIModelContextBase>();
    // The uid is reset to 0 for each row and used only if the row's context supplies one, so a row
    // without an id cannot be taken for 503.
    if (context != nullptr && context->SearchWithKey("uid", uid, false) && uid == 503) row = candidate;
  }
  EXPECT_EQ(shown, 3) << "one row per piece";
  ASSERT_NE(row, nullptr);
  // Each row is tagged for the scripts with its gear's id (the table row of the piece).
  auto* rowContext = row->gameObject()->GetComponent<UIModelContextBase>();
  std::string local;
  ASSERT_TRUE(rowContext->SearchWithKey("ScriptingTagID", local, false));
  EXPECT_TRUE(local.starts_with("InventoryGridItem_")) << local;
  // The tag is checked twice: first as a value in the row's own context, then here as what the
  // scripts find on the row object.
  EXPECT_TRUE(herotest::TaggedForTheScripts(row, local));
  engine::Transform* upgrade = row->Find(GearInventoryUI::UPGRADE_BUTTON);
  ASSERT_NE(upgrade, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*upgrade->gameObject(), ""));
  Settle(20);
  auto* opened = Top<GearUpgradeUI>("HUD");
  ASSERT_NE(opened, nullptr) << "the upgrade window";
  ASSERT_NE(opened->Data(), nullptr);
  EXPECT_EQ(opened->Data()->GearInstanceID(), 503);
  // The upgrade window gets no gear context along with the id, so it has to look the piece up for
  // itself.
  EXPECT_EQ(opened->Data()->GearContext(), nullptr) << "the unique id alone, not the piece's record";
}

// Each gear row of the storage window shows its piece's experience in its level as a bar, and
// marks a piece at its gear's maximum level.
TEST_F(GearInventoryTest, AGearRowShowsItsExperienceBarAndMarksAPieceAtItsMaximumLevel) {
  // Every gear of four levels needing 100 each.
  data::GearGameDataStorage storage = gameData->gear->Storage();
  for (auto& row : storage.gear) {
    // The copied storage still shares its row objects with the table in use, so each row is cloned
    // before its progression is set and the old table stays as it was.
    auto copy = std::make_shared<data::GearData>(*row);
    copy->ProgressionId = 70;
    row = copy;
  }
  data::GearGameDataStorage::LevelsByLevel levels;
  for (int32_t level = 1; level <= 4; ++level) levels.emplace(level, data::GearLevelData{100, std::nullopt});
  // The key 70 matches the ProgressionId given to every row above. That match links a piece's gear
  // to these four levels.
  storage.levelDataByReference.emplace(70, levels);
  // The table and the pieces are replaced before the window opens, so its rows are built from the
  // new levels from the start.
  gameData->gear = std::make_shared<const GearGameData>(std::move(storage));
  // Piece 501 is at level 1 with 30 experience, so its bar should stand at 30 / 100 = 0.3. Piece
  // 503 is at level 4, the last one defined.
  record->ReplaceGears({std::make_shared<GearInstanceData>(501, 1, 30, 0, 1), std::make_shared<GearInstanceData>(503, 3, 0, 0, 4)});
  // This sets up static state shared by all contexts. It is paired with ResetGameSystems at the
  // end of the test.
  UIModelContextBase::InitializeGameSystems();
  HeroWindowScenes::Register();
  Stack()->ShuffleOpen(std::make_shared<GearInventoryUIData>());
  Settle(20);
  GearInventoryUI* window = Top<GearInventoryUI>("HUD");
  ASSERT_NE(window, nullptr);
  engine::Transform* rows = window->transform()->Find("Gear/Rows");
  ASSERT_NE(rows, nullptr);
  std::map<int64_t, engine::Transform*> byUid;
  for (int i = 0; i < rows->childCount(); ++i) {
    engine::Transform* candidate = rows->GetChild(i);
    int64_t uid = 0;
    auto* context = candidate->gameObject()->GetComponent<UIModelContextBase>();
    if (candidate->gameObject()->activeSelf() && context != nullptr && context->SearchWithKey("uid", uid, false)) byUid[uid] = candidate;
  }
  // The size is checked before the at() calls below, which throw for an absent id.
  ASSERT_EQ(byUid.size(), 2U);
  const auto bar = [](engine::Transform* pRow) {
    engine::Transform* found = pRow->Find(GearInventoryUI::EXPERIENCE_BAR);
    auto* slider = found != nullptr ? found->gameObject()->GetComponent<engine::Slider>() : nullptr;
    // -1 lies outside the range of a bar's fill, so a missing bar or slider cannot pass for an
    // empty one.
    return slider != nullptr ? slider->value() : -1.0F;
  };
  EXPECT_FLOAT_EQ(bar(byUid.at(501)), 0.3F) << "30 of the 100 its level needs";
  // The states shown are listed by name, each followed by a space, so comparing the whole string
  // also rules out a second state being shown at once.
  EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*byUid.at(501), GearInventoryUI::LEVEL_STATE), "DefaultState ");
  EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*byUid.at(503), GearInventoryUI::LEVEL_STATE), "ReachedMaxLevelState ")
      << "level 4 of 4";
  UIModelContextBase::ResetGameSystems();
}

// A worn piece's take-off button sends its holder's gear table without the piece; a free piece's
// sends nothing.
TEST_F(GearInventoryTest, AGearRowsTakeOffButtonSendsTheHoldersTableWithoutThePiece) {
  auto requests = std::make_shared<herotest::Service>();
  requests->runner = h.taskRunner;
  // The recording service is bound before the window opens, so the presses below end up in
  // requests->gear.
  container.BindInstance<mercenary::IMercenaryManager>(requests);
  HeroWindowScenes::Register();
  Stack()->ShuffleOpen(std::make_shared<GearInventoryUIData>());
  Settle(20);
  GearInventoryUI* window = Top<GearInventoryUI>("HUD");
  ASSERT_NE(window, nullptr);
  engine::Transform* rows = window->transform()->Find("Gear/Rows");
  ASSERT_NE(rows, nullptr);
  // Looks the row up again on each call and does not hold on to a pointer, so a press that
  // rebuilds the rows leaves nothing stale. Gives null when no shown row has the id.
  const auto rowOf = [&](int64_t pUid) -> engine::Transform* {
    for (engine::GameObject* candidate : ::vyk::testing::UIProbe::ShownChildren(*rows)) {
      int64_t uid = 0;
      auto* context = candidate->GetComponent<UIModelContextBase>();
      if (context != nullptr && context->SearchWithKey("uid", uid, false) && uid == pUid) return candidate->transform();
    }
    return nullptr;
  };
  ASSERT_NE(rowOf(501), nullptr);
  // The press itself must succeed even on a free piece: the button is there, and only the request
  // is held back.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*rowOf(501)->gameObject(), GearInventoryUI::UNEQUIP_BUTTON));
  EXPECT_TRUE(requests->gear.empty()) << "nobody wears 501";
  ASSERT_NE(rowOf(502), nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*rowOf(502)->gameObject(), GearInventoryUI::UNEQUIP_BUTTON));
  ASSERT_EQ(requests->gear.size(), 1U);
  // The request is a mercenary id with its complete slot table. The holder's table {0: 502}
  // without 502 is empty, hence the pair of 9 and an empty map.
  EXPECT_EQ(requests->gear[0], (std::pair<int32_t, std::map<int32_t, int64_t>>{9, {}})) << "mercenary 9 without its one piece";
}

// The storage window's gear list carries its sorter and its multiple selection: the sort control
// steps through rarity then level, and each row's selection toggle adds or removes its piece from
// the "SelectedItems" the breakdown action reads in the gear list's context, which the disassemble
// control asks about.
TEST_F(GearInventoryTest, TheGearListsSortSelectAndDisassembleControlsOrderSelectAndAskAboutThePieces) {
  // The sort labels need texts of their own here, because sortName compares the text key in the
  // context while sortShown compares the translated label.
  testing::UseTexts({{"ARMORY_BUILDING_CATEGORY", "Armory"}, {"SORT_BY_RARITY", "By rarity"}, {"SORT_BY_LEVEL", "By level"}});
  HeroWindowScenes::Register();
  Stack()->ShuffleOpen(std::make_shared<GearInventoryUIData>());
  Settle(20);
  GearInventoryUI* window = Top<GearInventoryUI>("HUD");
  ASSERT_NE(window, nullptr);
  engine::Transform* gear = window->transform()->Find("Gear");
  ASSERT_NE(gear, nullptr);
  auto* gearContext = gear->gameObject()->GetComponent<UIModelContextBase>();
  // Walks the children in sibling order and skips inactive rows, so the result is the order on
  // screen. The other helpers build on it and see the current rows at each call.
  const auto shownRows = [&] {
    std::vector<std::pair<int64_t, engine::Transform*>> rows;
    engine::Transform* holder = gear->Find("Rows");
    for (int i = 0; holder != nullptr && i < holder->childCount(); ++i) {
      engine::Transform* row = holder->GetChild(i);
      if (!row->gameObject()->activeSelf()) continue;
      int64_t uid = 0;
      row->gameObject()->GetComponent<UIModelContextBase>()->SearchWithKey("uid", uid, false);
      rows.emplace_back(uid, row);
    }
    return rows;
  };
  const auto order = [&] {
    std::vector<int64_t> uids;
    for (const auto& [uid, row] : shownRows()) uids.push_back(uid);
    return uids;
  };
  const auto press = [](engine::Transform* pHolder, const char* pName) {
    return ::vyk::testing::UIProbe::Press(*pHolder->gameObject(), pName);
  };
  const auto sortName = [&] {
    library::ValueDictionaryPtr current;
    gearContext->SearchWithKey("CurrentSortOption", current, false);
    return At<std::string>(current, "SortName");
  };
  // The sort button names the order the player sees.
  const auto sortShown = [&] {
    return ::vyk::testing::UIProbe::LabelText(*gear, std::string(GearInventoryUI::SORT_BUTTON) + "/" + GearInventoryUI::SORT_NAME_LABEL);
  };
  // Rarity 3 first, then the two of rarity 2 by level (503 at level 4 before 501 at level 1).
  EXPECT_EQ(order(), (std::vector<int64_t>{502, 503, 501}));
  EXPECT_EQ(sortName(), GearInventoryUI::SORT_BY_RARITY_TEXT);
  EXPECT_EQ(sortShown(), "By rarity");
  ASSERT_TRUE(press(gear, GearInventoryUI::SORT_BUTTON));
  Settle(2);
  // The levels alone decide now: 4, 2 and 1 give 503, 502, 501. The armor piece loses the lead
  // that its rarity gave it.
  EXPECT_EQ(order(), (std::vector<int64_t>{503, 502, 501})) << "by level";
  EXPECT_EQ(sortName(), GearInventoryUI::SORT_BY_LEVEL_TEXT);
  EXPECT_EQ(sortShown(), "By level");
  // The piece a mercenary wears looks worn (502 is worn by 9).
  for (const auto& [uid, row] : shownRows()) {
    // This runs while sorting by level, so the worn look has to have followed piece 502 to its new
    // row.
    EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*row, GearInventoryUI::EQUIPPED_STATE), uid == 502 ? "IsEquipped " : "NotEquipped ")
        << uid;
  }

  const auto selected = [&] {
    std::vector<int64_t> uids;
    library::ValueListPtr items;
    gearContext->SearchWithKey("SelectedItems", items, false);
    // A null list is replaced by an empty one, so no selection reads as no ids. The ids are then
    // sorted, because the order in which pieces were picked is not part of the check.
    for (const library::Value& item : items ? *items : library::ValueList{}) uids.push_back(At<int64_t>(item.AsDictionary(), "uid"));
    std::sort(uids.begin(), uids.end());
    return uids;
  };
  const auto toggle = [&](int64_t pUid) {
    for (const auto& [uid, row] : shownRows()) {
      if (uid == pUid) return press(row, GearInventoryUI::SELECT_BUTTON);
    }
    // An id with no shown row gives false, which makes the surrounding assertion fail instead of
    // passing over the press.
    return false;
  };
  ASSERT_TRUE(toggle(501));
  Settle(2);
  ASSERT_TRUE(toggle(503));
  Settle(2);
  EXPECT_EQ(selected(), (std::vector<int64_t>{501, 503})) << "both";
  EXPECT_EQ(gametest::Read<int32_t>(gearContext, "SelectedCount"), 2);
  // What the player sees of it: the chosen rows' marks and the list's count.
  const auto marked = [&] {
    std::vector<int64_t> uids;
    for (const auto& [uid, row] : shownRows()) {
      engine::Transform* mark = row->Find("SelectedMark/Mark");
      if (mark != nullptr && mark->gameObject()->activeInHierarchy()) uids.push_back(uid);
    }
    std::sort(uids.begin(), uids.end());
    return uids;
  };
  // The placeholder keeps a missing label apart from one that is present but blank.
  const auto countShown = [&] {
    engine::Transform* label = gear->Find("SelectedCount");
    return label != nullptr ? label->gameObject()->GetComponent<engine::Text>()->text() : std::string("(no label)");
  };
  EXPECT_EQ(marked(), (std::vector<int64_t>{501, 503}));
  EXPECT_EQ(countShown(), "2");
  // The total counts the pieces that could be selected, so it reads 3 while only two are chosen.
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*gear, "SelectableTotal"), "3") << "of the three pieces";
  ASSERT_TRUE(toggle(501));
  Settle(2);
  EXPECT_EQ(selected(), (std::vector<int64_t>{503})) << "a second press unselects";
  EXPECT_EQ(marked(), (std::vector<int64_t>{503}));
  EXPECT_EQ(countShown(), "1");

  // The disassemble control asks about the selection: one entry per selected piece.
  testing::UseTexts({{"ARMORY_BUILDING_CATEGORY", "Armory"}, {"DISASSEMBLE_GEAR", "Disassemble"}});
  // Only 503 is still selected at this point. Adding 501 back gives the popup two entries, so it
  // can be told apart from one that lists a single piece or all three.
  ASSERT_TRUE(toggle(501));
  Settle(2);
  ASSERT_TRUE(press(gear, GearInventoryUI::DISASSEMBLE_BUTTON));
  Settle(20);
  // The confirmation is looked for on the "Popup" stack, while the storage window stays on "HUD".
  auto* popup = Top<GenericListPopupUI>("Popup");
  ASSERT_NE(popup, nullptr) << "the breakdown confirmation";
  ASSERT_NE(popup->Data(), nullptr);
  EXPECT_EQ(popup->Data()->TitleText, "Disassemble");
  EXPECT_EQ(popup->Data()->ContentList.size(), 2U) << "pieces 501 and 503";
}

// The storage window's slot filter, as a player works it: one control per gear slot of the gear
// table, each showing that slot's pieces only, and "All" every piece again; the list names the
// slot it shows.
TEST_F(GearInventoryTest, TheStoragesSlotFilterShowsOneSlotAndAllShowsEverySlotAgain) {
  HeroWindowScenes::Register();
  Stack()->ShuffleOpen(std::make_shared<GearInventoryUIData>());
  Settle(20);
  GearInventoryUI* window = Top<GearInventoryUI>("HUD");
  ASSERT_NE(window, nullptr);
  engine::Transform* gear = window->transform()->Find("Gear");
  ASSERT_NE(gear, nullptr);
  // The shown rows' levels, in order: a player reads each row's level label.
  const auto levels = [&] {
    // The three pieces have different levels, so a level label is enough to identify each: "1" is
    // 501, "2" is 502 and "4" is 503.
    std::vector<std::string> shown;
    for (engine::GameObject* row : ::vyk::testing::UIProbe::ShownChildren(*gear->Find("Rows"))) {
      shown.push_back(::vyk::testing::UIProbe::LabelText(*row->transform(), "Level"));
    }
    return shown;
  };
  // The filter's controls, by the slot each names.
  const auto filter = [&](const std::string& pSlot) -> engine::GameObject* {
    // Finds a control by the slot name written on it, as a player would, so the check does not
    // depend on the position of the controls.
    for (engine::GameObject* row : ::vyk::testing::UIProbe::ShownChildren(*gear->Find(GearInventoryUI::SLOT_FILTERS))) {
      if (::vyk::testing::UIProbe::LabelText(*row->transform(), "SlotName") == pSlot) return row;
    }
    return nullptr;
  };
  std::vector<std::string> slots;
  for (engine::GameObject* row : ::vyk::testing::UIProbe::ShownChildren(*gear->Find(GearInventoryUI::SLOT_FILTERS))) {
    slots.push_back(::vyk::testing::UIProbe::LabelText(*row->transform(), "SlotName"));
  }
  // Gears 1 and 3 both name "weapon", yet it is listed once, at its first appearance and ahead of
  // "armor".
  EXPECT_EQ(slots, (std::vector<std::string>{"weapon", "armor"})) << "each slot of the gear table once, in its order";
  EXPECT_EQ(levels(), (std::vector<std::string>{"2", "4", "1"})) << "every slot, by rarity then level";
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*gear, "ShownSlot"), "All");
  struct Case {
    const char* press;  // a slot's control, or null for "All"
    std::vector<std::string> levels;
    const char* shownSlot;
  };
  // The cases run one after the other in the same window. Armor is pressed while weapon is still
  // the filter, so its "2" appears only if the new slot replaces the old one; combining both would
  // leave no rows. The last case then starts from a filtered list.
  for (const Case& c : {Case{"weapon", {"4", "1"}, "weapon"}, Case{"armor", {"2"}, "armor"}, Case{nullptr, {"2", "4", "1"}, "All"}}) {
    // Names the case in a failure message, since all three share the same checks.
    SCOPED_TRACE(c.press != nullptr ? c.press : "All");
    if (c.press != nullptr) {
      engine::GameObject* row = filter(c.press);
      ASSERT_NE(row, nullptr);
      ASSERT_TRUE(::vyk::testing::UIProbe::Press(*row, GearInventoryUI::SLOT_FILTER_BUTTON));
    } else {
      ASSERT_TRUE(::vyk::testing::UIProbe::Press(*gear->gameObject(), GearInventoryUI::ALL_SLOTS_BUTTON));
    }
    Settle(2);
    EXPECT_EQ(levels(), c.levels);
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*gear, "ShownSlot"), c.shownSlot);
  }
}

}  // namespace
}  // namespace vyk::quillon
