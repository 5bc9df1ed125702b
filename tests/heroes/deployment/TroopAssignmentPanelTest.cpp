// The troop panel on a hand-built view: its pool, rows and sliders, the assignment rule, the
// automatic assignment support, inventory changes, and the mission spots.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "binding/converters/ModelContextExtensions.h"
#include "core/DataCenter.h"
#include "heroes/MercenarySharedDataInternal.h"
#include "heroes/deployment/BountyMissionInfoPanel.h"
#include "heroes/deployment/TroopAssignmentPanel.h"
#include "platform/engine/PointerEvents.h"
#include "tests/binding/BindingFixture.h"
#include "tests/heroes/deployment/TroopTestSupport.h"

namespace vyk::quillon::deploymenttest {
namespace {

using library::Value;
using Entry = TroopAssignmentPanel::MercTroopTieredUIEntry;

// One assignment event as the listener received it. The field order is that of the event's
// arguments, since the tests build expected values by position, and the defaulted comparison
// checks all five fields.
struct Heard {
  int32_t merc;
  int32_t unit;
  int64_t amount;
  int64_t max;
  int64_t available;
  friend bool operator==(const Heard&, const Heard&) = default;
};

// Runs a real panel against a fake inventory and manager. The tests follow three things that must
// agree: the rows' assigned amounts, the pool that is left, and the events sent out.
class TroopPanelTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    dataCenter = std::make_shared<library::DataCenter>();
    container.BindInstance<library::IDataCenter>(dataCenter);
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<mercenary::IMercenaryManager>(manager);
    // The data center receives the same inventory object that the fixture keeps, so a test can
    // change the stock through inventory. The panel is then told through OnUnitDataChanged.
    dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(inventory));
    TroopAssignmentPanel::OnPlayerWantsToAssignTroops.Subscribe(listener);
  }
  // The event is static and outlives the fixture, while the listener captures this. Without the
  // removal a later test's event would call into a destroyed object.
  void TearDown() override {
    TroopAssignmentPanel::OnPlayerWantsToAssignTroops.Unsubscribe(listener);
    BindingFixture::TearDown();
  }
  void Own(int32_t pId, int32_t pLevel) {
    network::playerdocument::protobuf::MercenaryDTOProto record;
    record.id = pId;
    record.level = pLevel;
    roster->SetMercenary(record);
  }
  // The panel with a row template (a context, a troop item and its slider) and a spot list.
  TroopAssignmentPanel* Build() {
    // The row and the spot are switched off because they serve as templates. All references are
    // set before Setup runs, and a test should call Own and SetUnits for what it needs before the
    // steps that read them.
    engine::GameObject* root = MakeUI("TroopPanel");
    root->AddComponent<SceneModelContext>();
    engine::GameObject* rows = MakeUI("Rows", root);
    engine::GameObject* row = MakeUI("Row", rows);
    row->AddComponent<SceneModelContext>();
    auto* item = row->AddComponent<DeployTroopsItem>();
    engine::GameObject* sliderObject = MakeUI("Slider", row);
    item->UnitSlider = sliderObject->AddComponent<UISlider>();
    row->SetActive(false);
    engine::GameObject* spots = MakeUI("Spots", root);
    engine::GameObject* spot = MakeUI("Spot", spots);
    spot->AddComponent<SceneModelContext>();
    spot->SetActive(false);
    auto* panel = root->AddComponent<TroopAssignmentPanel>();
    panel->TroopTierEntryTemplate = row;
    panel->BountyMissionTroopSlotsArray = spots->AddComponent<UIArray>();
    panel->Setup(manager, gameData);
    return panel;
  }
  // Builds a new object on each call, so two calls with the same id give different pointers. Tests
  // that compare pointers or change troops keep the first result. The mercenary must be owned
  // beforehand, as its instance is dereferenced here.
  SimMercenaryPtr Member(int32_t pId) {
    const auto instance = roster->GetMercenaryInstance(pId);
    auto merc = std::make_shared<SimMercenary>(*gameData->Mercenaries()->GetMercenaryFromId(pId), instance->Level(), *gameData,
                                               instance.get(), false);
    return merc;
  }
  // Returns the table's own row, so units can be compared by address; a tier that the table lacks
  // gives null.
  const data::UnitData* Unit(int32_t pRole, int32_t pTier) const { return gameData->Unit()->GetUnitData(UnitId(pRole, pTier)); }
  static UISlider* SliderOf(const TroopAssignmentPanel::EntryPtr& pRow) { return pRow->UIReferences->GetSliderObject(); }
  // Presses the row's slider, moves it to pValue and releases it.
  static void Drag(const TroopAssignmentPanel::EntryPtr& pRow, float pValue, bool pRelease = true) {
    // Pressing before the value changes makes it a drag by the player instead of a change made by
    // code. With pRelease false the slider stays held, and the test has to send OnPointerUp
    // itself.
    engine::PointerEventData event;
    UISlider* slider = SliderOf(pRow);
    slider->OnPointerDown(event);
    slider->SetValue(pValue);
    if (pRelease) slider->OnPointerUp(event);
  }
  // Falls back to pDefault for a null context as well as for a missing key. Where a missing key
  // must fail the test, the default has to differ from the expected value.
  template <class T>
  static T Read(UIModelContextBase* pContext, const std::string& pKey, T pDefault = {}) {
    T value{};
    return pContext != nullptr && pContext->SearchWithKey(pKey, value, false) ? value : pDefault;
  }
  // Adds up a unit over every member's rows. Together with PoolOf this gives the whole stock, the
  // sum that every redistribution has to preserve.
  int64_t AssignedTotal(TroopAssignmentPanel* pPanel, const data::UnitData* pUnit) const {
    int64_t total = 0;
    for (const auto& [id, rows] : pPanel->TroopEntriesByMercIDThenTier) {
      for (const auto& [tier, row] : rows) total += row->UnitData == pUnit ? row->AssignedTroops : 0;
    }
    return total;
  }

  // The order of these fields matters: roster is built from gameData and manager from roster, and
  // members are initialised in the order they are declared.
  std::shared_ptr<TroopGameData> gameData = std::make_shared<TroopGameData>();
  std::shared_ptr<mercenary::MercenarySharedDataInternal> roster =
      std::make_shared<mercenary::MercenarySharedDataInternal>(gameData, nullptr);
  std::shared_ptr<FakeMercenaryManager> manager = std::make_shared<FakeMercenaryManager>(roster);
  std::shared_ptr<FakeInventory> inventory = std::make_shared<FakeInventory>();
  std::shared_ptr<library::DataCenter> dataCenter;
  std::vector<Heard> heard;
  // Kept as a member so that Subscribe and Unsubscribe receive the same callable. A null unit is
  // recorded as -1, since a mission spot can lack a unit.
  TroopAssignmentPanel::TroopAssignmentHandler::Callable listener =
      [this](int32_t pMerc, const data::UnitData* pUnit, int64_t pAmount, int64_t pMax, int64_t pAvailable) {
        heard.push_back({pMerc, pUnit != nullptr ? pUnit->UnitId : -1, pAmount, pMax, pAvailable});
      };
};

// Mercenaries 1, 5 and 9 lead assault vehicles (role 1).

TEST_F(TroopPanelTest, TheAssignmentRuleHoldsToTheLimitAndThePool) {
  // At this level the limit is 500 and the stock is 400, so for mercenary 1 the pool is the
  // tighter bound. Mercenary 5 later meets the opposite case, with 1000 in stock.
  Own(1, 3);
  inventory->SetUnits(UnitId(1, 1), 400);
  TroopAssignmentPanel* panel = Build();
  const auto merc = Member(1);
  panel->OnAssignedMercToSquad(merc);
  int64_t first = 100;
  EXPECT_TRUE(panel->TryAssignUnitToMerc(1, Unit(1, 1), first));
  // The panel's row and the mercenary's own troops are separate records; the test brings the
  // second in line by hand.
  merc->AssignTroopsOfTier(1, 100, *gameData);
  EXPECT_EQ(panel->PoolOf(Unit(1, 1)), 300);
  panel->ShowForSquad({merc});
  panel->OnDidSelectMerc(panel->Context.Get()->gameObject()->GetComponent<UIModelContextBase>());  // no "ID": nothing
  EXPECT_FALSE(panel->SelectedMerc);
  UIModelContextBase* item = MakeUI("Item")->AddComponent<SceneModelContext>();
  item->SetValue("ID", Value(1));
  panel->OnDidSelectMerc(item);
  ASSERT_EQ(panel->SelectedMerc, merc);
  const auto row = panel->TroopEntriesByMercIDThenTier.at(1).at(1);
  EXPECT_EQ(row->MaxTroops, 400) << "min(500, 300 + 100)";
  heard.clear();
  // The amount is passed by reference and cut to what was granted. A new amount replaces the old
  // one and is not added to it: the 100 held go up to 400, which uses the 300 left in the pool.
  int64_t desired = 450;
  EXPECT_FALSE(panel->TryAssignUnitToMerc(1, Unit(1, 1), desired));
  EXPECT_EQ(desired, 400);
  EXPECT_EQ(panel->PoolOf(Unit(1, 1)), 0);
  EXPECT_EQ(heard, (std::vector<Heard>{{1, UnitId(1, 1), 400, 400, 0}}));

  Own(5, 3);
  inventory->SetUnits(UnitId(1, 2), 1000);
  // The panel has to learn of the tier 2 stock before mercenary 5 joins and gets its rows.
  panel->OnUnitDataChanged(inventory);
  panel->OnAssignedMercToSquad(Member(5));
  int64_t big = 600;
  EXPECT_FALSE(panel->TryAssignUnitToMerc(5, Unit(1, 2), big));
  EXPECT_EQ(big, 500) << "the mercenary's limit";
  // With no row to assign to, the call returns false and leaves the amount as it was. So after
  // false the amount is not proof of a grant: here it still reads 10 although nothing was
  // assigned.
  int64_t none = 10;
  EXPECT_FALSE(panel->TryAssignUnitToMerc(5, Unit(1, 3), none)) << "no row of that tier (none in the inventory)";
  EXPECT_EQ(none, 10);
}

// A member leads one tier at a time. The 200 of tier 1 left 100 in its pool; choosing tier 2 gives
// them back, so tier 1 returns to 300 and tier 2 falls to 300 - 50 = 250.
TEST_F(TroopPanelTest, AnotherTierFirstReturnsTheActiveTiersTroops) {
  Own(1, 3);
  inventory->SetUnits(UnitId(1, 1), 300);
  inventory->SetUnits(UnitId(1, 2), 300);
  TroopAssignmentPanel* panel = Build();
  panel->OnAssignedMercToSquad(Member(1));
  int64_t amount = 200;
  panel->TryAssignUnitToMerc(1, Unit(1, 1), amount);
  EXPECT_EQ(panel->SquadActiveTroopTiersByMercID.at(1), 1);
  amount = 50;
  EXPECT_TRUE(panel->TryAssignUnitToMerc(1, Unit(1, 2), amount));
  EXPECT_EQ(panel->SquadActiveTroopTiersByMercID.at(1), 2);
  EXPECT_EQ(panel->PoolOf(Unit(1, 1)), 300) << "all of tier 1 back";
  EXPECT_EQ(panel->TroopEntriesByMercIDThenTier.at(1).at(1)->AssignedTroops, 0);
  EXPECT_EQ(panel->PoolOf(Unit(1, 2)), 250);
}

// Separates the two phases of a slider: while held it only changes the label, and on release it
// assigns the troops, raises the events and marks the member as set by hand.
TEST_F(TroopPanelTest, RowsShowHighestTierFirstAndSlidersCommitOnRelease) {
  Own(1, 9);  // a limit of 999
  for (int32_t tier = 1; tier <= 3; ++tier) inventory->SetUnits(UnitId(1, tier), 2000);
  TroopAssignmentPanel* panel = Build();
  const auto merc = Member(1);
  panel->ShowForSquad({merc});
  panel->OnAssignedMercToSquad(merc);
  int32_t manual = 0;
  panel->OnPlayerAssignedTroopsManually.Subscribe([&] { ++manual; });
  UIModelContextBase* item = MakeUI("Item")->AddComponent<SceneModelContext>();
  item->SetValue("ID", Value(1));
  panel->OnDidSelectMerc(item);
  ASSERT_EQ(panel->CurrentlyInstantiatedEntries.size(), 3U);
  std::vector<int32_t> tiers;
  std::vector<bool> content;
  for (const auto& row : panel->CurrentlyInstantiatedEntries) {
    tiers.push_back(row->Tier);
    content.push_back(Read<bool>(row->Context.Get(), "HasContent"));
  }
  EXPECT_EQ(tiers, (std::vector<int32_t>{3, 2, 1}));
  // The flag alternates with the row's place on screen, not with its tier.
  EXPECT_EQ(content, (std::vector<bool>{true, false, true}));
  const auto row = panel->CurrentlyInstantiatedEntries[1];
  EXPECT_EQ(row->MaxTroops, 999);
  // The slider runs from 0 to 1000 for a limit of 999, so the middle stands for 499.5 troops,
  // which is cut to 499.
  Drag(row, 500, false);
  EXPECT_EQ(Read<int64_t>(row->Context.Get(), "Unit/AssignedTroopAmount"), 499) << "the live label while dragging";
  EXPECT_TRUE(heard.empty()) << "nothing is assigned while dragging";
  // The member still counts as automatic during the drag; only the release takes it off this list.
  EXPECT_EQ(panel->GetAutoAssignableMercIDs(), std::vector<int32_t>{1});
  engine::PointerEventData event;
  SliderOf(row)->OnPointerUp(event);
  ASSERT_EQ(heard.size(), 1U);
  EXPECT_EQ(heard[0], (Heard{1, UnitId(1, 2), 499, 999, 2000 - 499}));
  EXPECT_EQ(row->AssignedTroops, 499);
  EXPECT_EQ(Read<int64_t>(item, "TroopAmount"), 499);
  EXPECT_TRUE(panel->GetAutoAssignableMercIDs().empty()) << "set by hand";
  EXPECT_EQ(manual, 1);
  heard.clear();
  // Dragging to 0 is a choice like any other: all 2000 are back in the pool and the manual event
  // is raised again, but the tier is not given up.
  Drag(row, 0);
  EXPECT_EQ(heard, (std::vector<Heard>{{1, UnitId(1, 2), 0, 999, 2000}}));
  EXPECT_EQ(panel->SquadActiveTroopTiersByMercID.at(1), 2) << "the tier stays active with 0 troops";
  EXPECT_EQ(manual, 2);
}

// A shown row's slider follows an assigned amount in single precision; only past the integers a
// float holds exactly does that differ from the quotient taken in double precision.
TEST_F(TroopPanelTest, AnAssignedAmountMovesTheShownSliderInSinglePrecision) {
  // This level's limit is large enough to pass 16777216, the point after which a float can no
  // longer hold every integer.
  Own(1, 17);
  inventory->SetUnits(UnitId(1, 1), TroopGameData::LARGE_CAPACITY);
  TroopAssignmentPanel* panel = Build();
  std::map<int32_t, SimMercenaryPtr> squad{{1, Member(1)}};
  panel->ShowForSquad({squad[1]});
  panel->OnAssignedMercToSquad(squad[1]);
  UIModelContextBase* item = MakeUI("Item")->AddComponent<SceneModelContext>();
  item->SetValue("ID", Value(1));
  panel->OnDidSelectMerc(item);
  const auto row = panel->TroopEntriesByMercIDThenTier.at(1).at(1);
  // The row has to be on screen, hence the selection above; the test is about a slider that is
  // being shown.
  ASSERT_TRUE(row->IsDisplaying);
  // An odd number in this range lies between two floats, and 16801171 becomes 16801172 when
  // converted. The amount 5600390 is small enough to stay exact.
  ASSERT_EQ(row->MaxTroops, 16801171);
  squad[1]->AssignTroopsOfTier(1, 5600390, *gameData);
  panel->UpdateTroopDistribution(squad);
  ASSERT_EQ(row->AssignedTroops, 5600390);
  // 5600390 / 16801172 (the limit as a float) times 1000; in double precision it would be 333.333313.
  EXPECT_EQ(SliderOf(row)->value(), 333.333282f);
}

TEST_F(TroopPanelTest, ARowWithNothingToGiveRestsItsSliderAtZero) {
  Own(1, 3);
  // One unit is enough for a tier 1 row to be made when the member joins; a tier with no stock
  // gets none. The stock then drops to 0 and the row stays, with a limit of 0.
  inventory->SetUnits(UnitId(1, 1), 1);
  TroopAssignmentPanel* panel = Build();
  const auto merc = Member(1);
  panel->ShowForSquad({merc});
  panel->OnAssignedMercToSquad(merc);
  inventory->SetUnits(UnitId(1, 1), 0);
  inventory->SetUnits(UnitId(1, 3), 5);
  panel->OnUnitDataChanged(inventory);
  UIModelContextBase* item = MakeUI("Item")->AddComponent<SceneModelContext>();
  item->SetValue("ID", Value(1));
  panel->OnDidSelectMerc(item);
  ASSERT_FALSE(panel->CurrentlyInstantiatedEntries.empty());
  const auto row = panel->TroopEntriesByMercIDThenTier.at(1).at(1);
  EXPECT_EQ(row->MaxTroops, 0);
  // The slider value is a quotient by the limit. With a limit of 0 a plain division would give NaN
  // for 0 troops and infinity for 10, so both must come back as 0.
  EXPECT_EQ(row->SliderValueOf(0), 0.0F);
  EXPECT_EQ(row->SliderValueOf(10), 0.0F);
}

// Automatic assignment may redistribute everything except the troops of members set by hand. What
// the other members hold counts as available again, because it is going to be dealt out anew.
TEST_F(TroopPanelTest, TheAutomaticPoolLeavesOutWhatWasSetByHand) {
  for (int32_t id : {1, 5, 9}) Own(id, 3);
  inventory->SetUnits(UnitId(1, 1), 900);
  TroopAssignmentPanel* panel = Build();
  std::vector<SimMercenaryPtr> squad{Member(1), Member(5), Member(9)};
  for (const auto& merc : squad) panel->OnAssignedMercToSquad(merc);
  for (const auto& merc : squad) {
    int64_t amount = 100;
    panel->TryAssignUnitToMerc(merc->mercenaryId, Unit(1, 1), amount);
    merc->AssignTroopsOfTier(1, 100, *gameData);
  }
  // An empty optional means that nobody was set by hand. It is different from a pool that contains
  // no troops.
  EXPECT_FALSE(panel->GetAutoAssignableTroopPool(squad).has_value()) << "nobody set by hand";
  panel->ShowForSquad(squad);
  UIModelContextBase* item = MakeUI("Item")->AddComponent<SceneModelContext>();
  item->SetValue("ID", Value(5));
  panel->OnDidSelectMerc(item);
  // Only tier 1 is in stock, so the last row is its row. The member's limit is min(500, 600 + 100)
  // = 500, which the top of the slider selects.
  Drag(panel->CurrentlyInstantiatedEntries.back(), 1000);  // 500 troops
  squad[1]->unit.amount = 500;
  const auto pool = panel->GetAutoAssignableTroopPool(squad);
  ASSERT_TRUE(pool.has_value());
  // 900 - 500 = 400. The 200 held by mercenaries 1 and 9 are part of it, although the pool shown
  // in the panel has only 200 left.
  EXPECT_EQ(pool->at(UnitId(1, 1)), 400) << "the inventory less the hand-set member's troops";
  // A forced assignment forgets who was set by hand; the next listing takes everyone back.
  panel->ClearManuallySetTroopsCache();
  panel->ShowForSquad(squad);
  EXPECT_EQ(panel->GetAutoAssignableMercIDs().size(), 3U);
}

// Pool and assigned troops must add up to the stock after each step: 600 at first, 300 once the
// inventory shrinks.
TEST_F(TroopPanelTest, TheDistributionAndInventoryChangesKeepThePoolWhole) {
  for (int32_t id : {1, 5}) Own(id, 3);
  inventory->SetUnits(UnitId(1, 1), 600);
  TroopAssignmentPanel* panel = Build();
  std::map<int32_t, SimMercenaryPtr> squad{{1, Member(1)}, {5, Member(5)}};
  for (const auto& [id, merc] : squad) panel->OnAssignedMercToSquad(merc);
  squad[1]->AssignTroopsOfTier(1, 400, *gameData);
  squad[5]->AssignTroopsOfTier(1, 200, *gameData);
  panel->UpdateTroopDistribution(squad);
  EXPECT_EQ(panel->PoolOf(Unit(1, 1)), 0);
  // The troops move from one member to the other in full.
  squad[1]->unit.amount = 100;
  // The pool is empty at this point, so mercenary 5 can only grow from 200 to 500 with the 300
  // that mercenary 1 gives up in the same update. If those were not returned first, 5 would be cut
  // short.
  squad[5]->unit.amount = 500;
  panel->UpdateTroopDistribution(squad);
  EXPECT_EQ(panel->TroopEntriesByMercIDThenTier.at(5).at(1)->AssignedTroops, 500);
  EXPECT_EQ(panel->PoolOf(Unit(1, 1)) + AssignedTotal(panel, Unit(1, 1)), 600);
  // The inventory drops below what the members hold: they are taken back in id order.
  heard.clear();
  inventory->SetUnits(UnitId(1, 1), 300);
  // The smaller stock is dealt out again by ascending id: mercenary 1 keeps its 100, which leaves
  // 200, and mercenary 5 wanted 500 but gets those 200. The events show the same steps, with 200
  // and then 0 still available.
  panel->OnUnitDataChanged(inventory);
  EXPECT_EQ(panel->TroopEntriesByMercIDThenTier.at(1).at(1)->AssignedTroops, 100);
  EXPECT_EQ(panel->TroopEntriesByMercIDThenTier.at(5).at(1)->AssignedTroops, 200);
  EXPECT_EQ(panel->PoolOf(Unit(1, 1)), 0);
  EXPECT_EQ(panel->PoolOf(Unit(1, 1)) + AssignedTotal(panel, Unit(1, 1)), 300);
  EXPECT_EQ(heard, (std::vector<Heard>{{1, UnitId(1, 1), 100, 500, 200}, {5, UnitId(1, 1), 200, 500, 0}}));
}

// In a mission the troops are preset by the spots and do not come from the inventory, which stays
// unset here. Members fill the spots in squad order, and there are deliberately more members than
// spots.
TEST_F(TroopPanelTest, MissionSpotsTakeMembersInOrderAndMoveThem) {
  for (int32_t id : {1, 2, 3}) Own(id, 3);
  TroopAssignmentPanel* panel = Build();
  std::vector<MissionTroopSpot> spots(2);
  spots[0].data.emplace().Tier = 3;
  spots[0].number = 500;
  spots[1].data.emplace().Tier = 2;
  spots[1].number = 200;
  panel->SetMission(spots);
  EXPECT_TRUE(panel->IsInMission);
  int32_t manual = 0;
  panel->OnPlayerAssignedTroopsManually.Subscribe([&] { ++manual; });
  std::vector<SimMercenaryPtr> squad{Member(1), Member(2), Member(3)};
  panel->SetSquad(squad);
  EXPECT_EQ(panel->SelectableMercs.size(), 2U) << "the third is not offered";
  ASSERT_EQ(panel->missionEntries.size(), 2U);
  EXPECT_EQ(panel->missionEntries[0]->AssignedMerc, squad[0]);
  EXPECT_EQ(panel->missionEntries[1]->AssignedMerc, squad[1]);
  // The unit follows from the spot's tier and role 1 alone, not from the member. That is why
  // mercenary 2, who does not lead assault vehicles, is given one as well.
  EXPECT_EQ(panel->missionEntries[0]->TroopEntry->UnitData, Unit(1, 3)) << "the assault vehicle of the tier";
  // Amount and limit are both the spot's fixed number, and INT64_MAX as the available amount says
  // that no pool restricts it.
  EXPECT_EQ(heard.back(), (Heard{2, UnitId(1, 2), 200, 200, INT64_MAX}));
  UIArray* list = panel->BountyMissionTroopSlotsArray.Get();
  ASSERT_EQ(list->CollectionCount(), 2);
  EXPECT_EQ(Read<std::string>(panel->missionEntries[0]->Context.Get(), "ContentState"), "HasContent");

  // The selected member (in the tier 3 spot) taps the tier 2 spot, which holds the other member.
  UIModelContextBase* item = MakeUI("Item")->AddComponent<SceneModelContext>();
  item->SetValue("ID", Value(1));
  panel->OnDidSelectMerc(item);
  heard.clear();
  manual = 0;
  panel->AssignSelectedMercToPresetMissionSpot(panel->missionEntries[1]->Context.Get());
  // The order matters to a listener: the occupant is emptied first, then the member's old spot,
  // and the new amount comes last. If the zero for the old spot came at the end, a listener that
  // keeps the latest amount per mercenary would finish with 0 for mercenary 1.
  EXPECT_EQ(heard, (std::vector<Heard>{{2, UnitId(1, 2), 0, 0, INT64_MAX},
                                       {1, UnitId(1, 3), 0, 0, INT64_MAX},
                                       {1, UnitId(1, 2), 200, 200, INT64_MAX}}));
  EXPECT_EQ(manual, 1);
  // The move is not a swap: the old spot stays empty and mercenary 2 is left without one.
  EXPECT_FALSE(panel->missionEntries[0]->AssignedMerc);
  EXPECT_EQ(Read<std::string>(panel->missionEntries[0]->Context.Get(), "ContentState"), "HasNoContent");
  // The "Owner" key has to be gone, not just blank. The temporary value only fills the output
  // parameter.
  EXPECT_FALSE(panel->missionEntries[0]->Context->SearchWithKey("Owner", *std::make_unique<library::Value>(), false));
  EXPECT_TRUE(Read<bool>(panel->missionEntries[1]->Context.Get(), "Selected"));

  // Tapping its own spot empties it without a manual event.
  heard.clear();
  manual = 0;
  panel->AssignSelectedMercToPresetMissionSpot(panel->missionEntries[1]->Context.Get());
  EXPECT_EQ(heard, (std::vector<Heard>{{1, UnitId(1, 2), 0, 0, INT64_MAX}}));
  EXPECT_EQ(manual, 0);
  EXPECT_FALSE(panel->missionEntries[1]->AssignedMerc);

  // Without a selection a tap changes nothing.
  panel->SelectedMerc.reset();
  heard.clear();
  panel->AssignSelectedMercToPresetMissionSpot(panel->missionEntries[0]->Context.Get());
  EXPECT_TRUE(heard.empty());
}

TEST_F(TroopPanelTest, AMissionTierWithoutAnAssaultVehicleGivesItsSpotNoUnit) {
  // Afterwards the table has no assault vehicle of tier 3. This comes before SetMission, which
  // looks the spot's unit up.
  gameData->RebuildUnits({{1, 3}});
  Own(1, 3);
  TroopAssignmentPanel* panel = Build();
  std::vector<MissionTroopSpot> spots(1);
  spots[0].data.emplace().Tier = 3;
  spots[0].number = 500;
  ASSERT_NO_THROW(panel->SetMission(spots));
  ASSERT_EQ(panel->missionEntries.size(), 1U);
  EXPECT_EQ(panel->missionEntries[0]->TroopEntry->UnitData, nullptr);
  panel->SetSquad({Member(1)});
  // The spot still takes a member and its full 500 troops without a unit, so code that reads a
  // mission row has to allow for a null UnitData.
  EXPECT_EQ(panel->missionEntries[0]->TroopEntry->AssignedTroops, 500);
}

// ---- the bounty mission panel ----

class BountyPanelTest : public TroopPanelTest {
 protected:
  // The contexts are also kept in slots because the panel shortens its own SquadContexts to the
  // mission's size, and the tests still look at those that were dropped. Each call appends five
  // more, so a test should build the panel once.
  BountyMissionInfoPanel* BuildBounty() {
    engine::GameObject* root = MakeUI("Bounty");
    root->AddComponent<SceneModelContext>();
    auto* panel = root->AddComponent<BountyMissionInfoPanel>();
    for (int i = 0; i < 5; ++i) slots.push_back(MakeUI("Slot" + std::to_string(i), root)->AddComponent<SceneModelContext>());
    for (auto* slot : slots) panel->SquadContexts.emplace_back(slot);
    panel->Setup(manager, gameData);
    return panel;
  }
  // The pairs are tier and amount, and their order becomes the order of the spots.
  static std::vector<MissionTroopSpot> Loadouts(std::vector<std::pair<int32_t, int64_t>> pRows) {
    std::vector<MissionTroopSpot> spots;
    for (const auto& [tier, amount] : pRows) {
      MissionTroopSpot spot;
      spot.data.emplace().Tier = tier;
      spot.number = amount;
      spots.push_back(spot);
    }
    return spots;
  }
  std::vector<UIModelContextBase*> slots;
};

TEST_F(BountyPanelTest, SlotIShowsLoadoutI) {
  BountyMissionInfoPanel* panel = BuildBounty();
  EXPECT_EQ(panel->AvailableEntriesCount(), 5);
  // No member has been assigned yet, so the answer turns on the argument alone: 4 is accepted with
  // five entries available and 5 is not.
  EXPECT_TRUE(panel->RequestMercAssignment(4));
  EXPECT_FALSE(panel->RequestMercAssignment(5));
  panel->SetMission(Loadouts({{1, 100}, {2, 200}, {3, 0}}));
  EXPECT_EQ(panel->AvailableEntriesCount(), 3);
  EXPECT_EQ(Read<std::string>(slots[3], "AssignmentState"), "Unavailable");
  EXPECT_EQ(Read<std::string>(slots[4], "AssignmentState"), "Unavailable");
  // Three loadouts leave three slots in the panel. The two others are marked "Unavailable" before
  // they drop out, otherwise they would keep their old state on screen.
  ASSERT_EQ(panel->SquadContexts.size(), 3U);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Read<std::string>(slots[i], "AssignmentState"), "Preset") << i;
    EXPECT_EQ(Read<int32_t>(slots[i], "AvailableUnit/Tier"), i + 1) << i;
    EXPECT_EQ(Read<std::string>(slots[i], "AvailableUnit/RarityColor"), "rarity_" + std::to_string(UnitId(1, i + 1))) << i;
  }
  EXPECT_EQ(Read<int64_t>(slots[1], "AvailableUnit/MaxTroopAmount"), 200);
  // An amount of 0 locks the slot, yet the loop above has shown that it still displays its tier as
  // "Preset".
  EXPECT_TRUE(panel->GetPresetSlotOfEntry(slots[2])->IsLocked) << "no troops: locked";
  EXPECT_TRUE(panel->GetPresetSlotOfEntry(slots[0])->IsPresetWithLoadout);
}

// A slot has two layers, the mission's preset and the member placed on it. Changing the squad
// replaces the second and must leave the first intact.
TEST_F(BountyPanelTest, ASquadSetAgainFillsTheSlotsFromTheFirst) {
  for (int32_t id : {1, 2, 3}) Own(id, 3);
  BountyMissionInfoPanel* panel = BuildBounty();
  panel->SetMission(Loadouts({{1, 100}, {2, 200}, {3, 300}}));
  panel->SetSquad({Member(1), Member(2)});
  EXPECT_EQ(Read<int32_t>(slots[0], "MercID"), 1);
  EXPECT_EQ(Read<std::string>(slots[1], "AssignmentState"), "Assigned");
  panel->SetSquad({Member(3)});
  EXPECT_EQ(Read<int32_t>(slots[0], "MercID"), 3) << "the old values are gone";
  EXPECT_EQ(Read<std::string>(slots[1], "AssignmentState"), "Preset");
  EXPECT_EQ(Read<int32_t>(slots[1], "AvailableUnit/Tier"), 2) << "the preset is shown again";
  // The 100 belongs to the slot, not to the member, so mercenary 3 takes over what mercenary 1 had
  // there.
  EXPECT_EQ(panel->GetSlotOfMerc(3)->PresetTroopAmount, 100);
  const auto troops = Member(3);
  troops->AssignTroopsOfTier(1, 0, *gameData);
  panel->UpdateTroopVisualizationForMerc(troops);
  EXPECT_EQ(Read<std::string>(slots[0], "TroopAssignmentState"), "Unavailable");
  // With no troops left the state changes, but the capacity still shows the preset 100.
  EXPECT_EQ(Read<int64_t>(slots[0], "TroopCapacity"), 100);
  // This is not the object that was passed to SetSquad, as Member builds a new one each time; the
  // slot is found by mercenary id.
  panel->OnUnassignedMercToSquad(troops);
  EXPECT_EQ(Read<std::string>(slots[0], "AssignmentState"), "Preset");
  EXPECT_TRUE(panel->GetAllPresetSlotsByMercID().empty());
}

}  // namespace
}  // namespace vyk::quillon::deploymenttest
