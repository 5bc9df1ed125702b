/*
 * Checks the rules of squads and of the roster that holds them: rows and membership, ids,
 * defensive order, cloning, the saved JSON form, and how mercenary records are merged. A squad
 * call that is given the roster also keeps the roster's membership index in step, while a null
 * roster leaves the squad standing alone. Mercenaries enter through SetMercenary or are built
 * straight from a document record, and later pushes change the same object. Each fixture test
 * starts with an empty roster over the same kind of game data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "core/DataCenter.h"
#include "core/JsonHelpers.h"
#include "heroes/MercenarySharedDataInternal.h"
#include "tests/heroes/HeroesTestSupport.h"

namespace vyk::quillon::mercenary {
namespace {

using Json = nlohmann::ordered_json;
using Position = HeroArmyPosition;
using MercenaryDTO = network::playerdocument::protobuf::MercenaryDTOProto;
using DeprecatedRecord = network::servermessages::MercenaryServerDataDEPRECATED;

// Gives a copy of one row in its stored order, which the order-sensitive expectations depend on. A
// row that is absent and a row without members both come back empty.
std::vector<int32_t> Row(const PlayerSquad& pSquad, Position pPosition) {
  for (const auto& [position, members] : pSquad.SquadData()->SquadPositionsWithMercID()) {
    if (position == pPosition) return members;
  }
  return {};
}

class SquadsTest : public ::testing::Test {
 protected:
  // Lists squad ids by defensive priority, so the front is the default defender and the back has
  // the highest index.
  std::vector<int32_t> Ids() {
    std::vector<MercenarySharedDataInternal::SquadPtr> squads;
    roster.GetAllSquadsByDefensivePrio(squads);
    std::vector<int32_t> ids;
    for (const auto& squad : squads) ids.push_back(squad->ID());
    return ids;
  }
  std::shared_ptr<heroestest::RosterGameData> gameData = std::make_shared<heroestest::RosterGameData>();
  // Declared after gameData because members initialise in declaration order and the roster takes
  // that pointer.
  MercenarySharedDataInternal roster{gameData, nullptr};
};

TEST_F(SquadsTest, ASquadTakesFiveMembersOnceEachAndRefusesTheSixth) {
  auto squad = roster.CreateAndAddNewSquad();
  // One row may hold the whole squad: ids 1 to 5 all go to Front, and the sixth is refused by the
  // limit of five members.
  for (int32_t id = 1; id <= 5; ++id) EXPECT_TRUE(squad->TryAddMemberAtPosition(id, Position::Front, &roster, gameData.get()));
  EXPECT_FALSE(squad->TryAddMemberAtPosition(6, Position::Front, &roster, gameData.get()));
  EXPECT_FALSE(squad->TryAddMemberAtPosition(1, Position::Rear, &roster, gameData.get())) << "already a member";
  EXPECT_EQ(squad->GetSquadSize(), 5);
  EXPECT_FALSE(squad->TryRemoveMember(9, &roster));
  // The roster has to be passed on removal as well, or its index would still list the squad under
  // 3. The others close up in order, from 1, 2, 3, 4, 5 to 1, 2, 4, 5.
  EXPECT_TRUE(squad->TryRemoveMember(3, &roster));
  EXPECT_EQ(Row(*squad, Position::Front), (std::vector<int32_t>{1, 2, 4, 5}));
  // The whole entry goes once a mercenary is in no squad; no empty list stays behind under its id.
  EXPECT_EQ(roster.MercsToSquads().count(3), 0U) << "the membership index lets go of the removed member";
  EXPECT_EQ(roster.MercsToSquads().at(1), std::vector<int32_t>{squad->ID()});
}

TEST_F(SquadsTest, AnyUsesThePreferredRowAndPlacingWithAnyTakesTheLeastPopulatedRow) {
  auto squad = roster.CreateAndAddNewSquad();
  // Any is a request and never the stored row: 4 % 3 is 1, which counts from Front at 0 and so
  // means Middle.
  ASSERT_TRUE(squad->TryAddMemberAtPosition(4, Position::Any, &roster, gameData.get()));
  EXPECT_EQ(squad->GetMercCurrentPosition(4), Position::Middle) << "mercenary 4 prefers row 4 % 3";
  PlayerSquad other(9);
  EXPECT_EQ(other.GetLeastPopulatedPosition(), Position::Front) << "an empty squad: the first row";
  ASSERT_TRUE(other.TryAddMemberAtPosition(1, Position::Front, nullptr, gameData.get()));
  ASSERT_TRUE(other.TryAddMemberAtPosition(2, Position::Front, nullptr, gameData.get()));
  // Here Any means the least populated row, not the preferred one. Front has members while Middle
  // and Rear have none, and the tie goes to the earlier row, so 2 moves to Middle.
  other.SetMercPosition(2, Position::Any);
  EXPECT_EQ(other.GetMercCurrentPosition(2), Position::Middle);
  ASSERT_TRUE(other.TryAddMemberAtPosition(3, Position::Rear, nullptr, gameData.get()));
  // Front holds 1, Middle 2 and Rear 3. As an answer, Any means that no row is free, so a caller
  // must not take it for a place.
  EXPECT_EQ(other.GetRandomUnoccupiedPosition(), Position::Any) << "every row holds someone";
  EXPECT_THROW(other.GetMercCurrentPosition(7), std::out_of_range);
}

// The roster as the squad reads its members (the mercenary service answers the same way).
class RosterView final : public ISquadRoster {
 public:
  // Keeps a reference, so the roster has to outlive the view.
  explicit RosterView(const MercenarySharedDataInternal& pRoster) : roster(pRoster) {}
  std::shared_ptr<const IPlayerMercenary> GetMercenaryInstance(int32_t pId) const override {
    return roster.GetMercenaryInstance(pId);
  }
  // Leaves the caller's list untouched, as the squad calls tested here only need the lookup of a
  // single mercenary.
  void GetPlayerSquads(std::vector<std::shared_ptr<const IPlayerSquad>>&) const override {}
  const MercenarySharedDataInternal& roster;
};

TEST_F(SquadsTest, AvailableMembersSkipMarchersAndDefendersAndMercenaryFormsActByTheirId) {
  const RosterView view(roster);
  // 1 idle, 2 marching, 3 defending, 4 hired; 6 is a member the player does not hold.
  for (const auto& [id, assignment] : std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {2, 2}, {3, 1}, {4, 5}}) {
    MercenaryDTO record;
    record.id = id;
    record.level = 1;
    record.assignment = assignment;
    roster.SetMercenary(record);
  }
  auto squad = roster.CreateAndAddNewSquad();
  // Id 6 is accepted although the roster has no record of it: joining a squad does not check that
  // the mercenary is held.
  for (int32_t id : {1, 2, 3, 6}) ASSERT_TRUE(squad->TryAddMemberAtPosition(id, Position::Front, &roster, gameData.get()));
  // The null entry is a marker that shows whether the call clears the list. The expected size of 2
  // is this marker plus mercenary 1; 2, 3 and 6 are left out.
  std::vector<std::shared_ptr<const IPlayerMercenary>> available{nullptr};
  squad->GetAvailableMercenaries(available, view);
  ASSERT_EQ(available.size(), 2u) << "appended, not replaced";
  EXPECT_EQ(available[1]->MercenaryId(), 1);
  PlayerSquad::MercenariesByID availableById;
  squad->GetAvailableMercenariesWithIDMap(availableById, view);
  EXPECT_EQ(availableById.size(), 1u);
  EXPECT_EQ(availableById.at(1), roster.GetMercenaryInstance(1));
  PlayerSquad::MercenariesByID all;
  squad->GetAllSquadMercenariesMappedByID(all, view);
  // Unlike the available forms, this map has an entry for every member, with null for one that is
  // not held. Callers have to check the pointer before using it.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all.at(2), roster.GetMercenaryInstance(2));
  EXPECT_EQ(all.at(6), nullptr) << "a member the player does not hold";
  EXPECT_EQ(squad->GetSquadMemberByID(3, view), roster.GetMercenaryInstance(3));
  EXPECT_EQ(squad->GetSquadMemberByID(4, view), nullptr) << "held, but not a member";

  // The mercenary forms: 4 joins at the first empty row and leaves again through the roster.
  const IPlayerMercenary& four = *roster.GetMercenaryInstance(4);
  // With 1, 2, 3 and 6 in Front, this fifth member takes the last free place. The add at the
  // preferred row further down can succeed only because 4 is removed first.
  ASSERT_TRUE(squad->TryAddMemberAtRandomPosition(four, &roster, gameData.get()));
  EXPECT_EQ(squad->GetMercCurrentPosition(4), Position::Middle) << "Front is taken";
  EXPECT_FALSE(squad->TryAddMemberAtPosition(four, Position::Rear, &roster, gameData.get())) << "already a member";
  std::vector<MercenarySharedDataInternal::SquadPtr> belongs;
  roster.GetSquadsMercBelongsTo(4, belongs);
  EXPECT_EQ(belongs.size(), 1u);
  ASSERT_TRUE(squad->TryRemoveMember(four, &roster));
  EXPECT_FALSE(squad->HasMember(4));
  // Cleared so that the empty result speaks for the second query alone.
  belongs.clear();
  roster.GetSquadsMercBelongsTo(4, belongs);
  EXPECT_TRUE(belongs.empty());
  ASSERT_TRUE(squad->TryAddMemberAtPreferredPosition(four, &roster, gameData.get()));
  EXPECT_EQ(squad->GetMercCurrentPosition(4), PlayerSquad::PreferredPositionOf(4, gameData.get()));
  EXPECT_EQ(PlayerSquad::SanitizeNameInput(" Wolves <b>"), " Wolves <b>");
}

TEST_F(SquadsTest, ARandomSkillSetDrawsEveryDefinedSkillBetweenOneAndNine) {
  // A predictable generator that records the bounds it is asked for and returns the highest value
  // they allow. For a start of 1 and an end of 10 it gives 9, which shows that the end is
  // exclusive.
  struct Fixed final : library::IRandom {
    float value() override { return 0; }
    int32_t Range(int32_t pStart, int32_t pEnd) override {
      ranges.emplace_back(pStart, pEnd);
      return pEnd - 1;
    }
    float Range(float pStart, float) override { return pStart; }
    int32_t Next() override { return 0; }
    std::vector<std::pair<int32_t, int32_t>> ranges;
  } random;
  EXPECT_EQ(roster.GenerateRandomSkillSet(*gameData, 3, random), (std::map<int32_t, int32_t>{{7, 9}}));
  EXPECT_EQ(random.ranges, (std::vector<std::pair<int32_t, int32_t>>{{1, 10}})) << "the end is left out: 1 to 9";
  EXPECT_TRUE(roster.GenerateRandomSkillSet(*gameData, 1, random).empty()) << "no skills defined";
  EXPECT_TRUE(roster.GenerateRandomSkillSet(*gameData, 99).empty()) << "not in the table";
  // This form takes no generator from the test, so the value cannot be foreseen and only its
  // bounds, 1 and 9, are checked.
  const auto drawn = roster.GenerateRandomSkillSet(*gameData, 3);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_GE(drawn.at(7), 1);
  EXPECT_LE(drawn.at(7), 9);
}

TEST_F(SquadsTest, TheEmblemsIconNameComesFromItsDisplayPackage) {
  PlayerSquad squad(0);
  // The squad stores the emblem's id only. The name is looked up through the game data passed in,
  // and without that data there is no name even for a valid id.
  squad.SetIcon(44);
  EXPECT_EQ(squad.GetSquadIconName(gameData.get()), std::optional<std::string>("emblem_wolf"));
  squad.SetIcon(45);
  EXPECT_EQ(squad.GetSquadIconName(gameData.get()), std::nullopt) << "an emblem without a package";
  EXPECT_EQ(squad.GetSquadIconName(nullptr), std::nullopt);
}

TEST_F(SquadsTest, SwitchingPlacesPutsEachAtTheEndOfTheOthersRow) {
  PlayerSquad squad(0);
  // These squads work without a roster, so no membership index is involved.
  squad.TryAddMemberAtPosition(1, Position::Front, nullptr, gameData.get());
  squad.TryAddMemberAtPosition(2, Position::Rear, nullptr, gameData.get());
  squad.TryAddMemberAtPosition(3, Position::Rear, nullptr, gameData.get());
  squad.TryAddMemberAtPosition(4, Position::Front, nullptr, gameData.get());
  // Front is 1, 4 and Rear is 2, 3 before the switch. Each mercenary leaves its row and is
  // appended to the other, giving 4, 2 and 3, 1; an exchange in place would give 2, 4 and 1, 3.
  squad.SwitchMercPlaces(1, 2);
  EXPECT_EQ(Row(squad, Position::Front), (std::vector<int32_t>{4, 2}));
  EXPECT_EQ(Row(squad, Position::Rear), (std::vector<int32_t>{3, 1}));
  squad.SwitchMercPlaces(1, 77);
  EXPECT_EQ(Row(squad, Position::Rear), (std::vector<int32_t>{3, 1})) << "a non-member changes nothing";
}

TEST_F(SquadsTest, FreshIdsCountUpFromTheNumberOfHeldSquadsToTheFirstFreeOne) {
  // Creating a squad does not add it, so each one goes through TryAddNewSquad. With 0, 1 and 3
  // held the search starts at the count, 3, finds it taken and yields 4; the gap at 2 is not
  // filled.
  for (const int32_t id : {0, 1, 3}) ASSERT_TRUE(roster.TryAddNewSquad(roster.CreateNewSquadWithForcefulID(id)));
  EXPECT_EQ(roster.CreateNewSquad()->ID(), 4);
  MercenarySharedDataInternal other{gameData, nullptr};
  // Two squads are held, so the search starts at 2, which is taken, and ends at 3. The free id 0
  // lies below the start and is never tried.
  for (const int32_t id : {1, 2}) ASSERT_TRUE(other.TryAddNewSquad(other.CreateNewSquadWithForcefulID(id)));
  EXPECT_EQ(other.CreateNewSquad()->ID(), 3);
  // A forced id is not checked on creation; the duplicate is refused only when the squad is added.
  EXPECT_FALSE(other.TryAddNewSquad(other.CreateNewSquadWithForcefulID(2))) << "an id held already";
}

TEST_F(SquadsTest, TheRosterHoldsTenSquadsAndThePriorityListMovesSquads) {
  // Each new squad takes the count as its id, here 0 to 8, and joins at the end of the priority
  // list, so the tenth gets 9.
  for (int i = 0; i < 9; ++i) ASSERT_NE(roster.CreateAndAddNewSquad(), nullptr);
  EXPECT_NE(roster.CreateAndAddNewSquad(), nullptr) << "the tenth";
  EXPECT_EQ(roster.CreateAndAddNewSquad(), nullptr) << "the eleventh";
  EXPECT_EQ(Ids().back(), 9);
  // Moving a squad shifts the others without reordering them: the list becomes 7, 0, 1 to 6, 8, 9,
  // which makes 0 the second defender.
  roster.SetSquadDefensivePriorityIndex(7, 0);
  EXPECT_EQ(Ids().front(), 7);
  EXPECT_EQ(roster.GetDefaultDefenderSquadID(), 7);
  EXPECT_EQ(roster.GetSecondDefenderSquadID(), 0);
  roster.SetSquadDefensivePriorityIndex(7, 10);
  EXPECT_EQ(Ids().back(), 7) << "a priority at the count moves it to the end";
  // A negative index also means the end. The list was 0 to 6, 8, 9, 7 and becomes 1 to 6, 8, 9, 7,
  // 0, so squad 0 now has priority 9.
  roster.SetSquadDefensivePriorityIndex(0, -1);
  EXPECT_EQ(Ids().back(), 0);
  EXPECT_EQ(roster.GetSquadDefensivePriority(0), 9);
  EXPECT_THROW(roster.SetSquadDefensivePriorityIndex(42, 0), std::out_of_range);
  // Reading is stricter than moving: index 10 with ten squads is accepted as a target for a move,
  // but no squad has that priority.
  EXPECT_THROW(roster.GetSquadByDefensivePriority(10), std::out_of_range);
  try {
    // FAIL is reached only if nothing is thrown. The message is compared word for word, so a new
    // wording has to be changed here too.
    roster.GetSquadByID(42);
    FAIL();
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "The SquadManager could not find the given squadID in the playerSquads");
  }
  std::vector<MercenarySharedDataInternal::SquadPtr> filtered;
  roster.GetAllPlayerSquads(filtered, [](const PlayerSquad& s) { return s.ID() == 4; });
  ASSERT_EQ(filtered.size(), 1U);
  EXPECT_EQ(filtered[0]->ID(), 4);
}

TEST_F(SquadsTest, DefendersOfAnEmptyOrSingleSquadRosterAreMinusOne) {
  // Without a squad the id form answers -1 and the pointer form null, so callers need a check for
  // whichever they use.
  EXPECT_EQ(roster.GetDefaultDefenderSquadID(), -1);
  EXPECT_EQ(roster.GetDefaultDefenderSquad(), nullptr);
  roster.CreateAndAddNewSquad();
  EXPECT_EQ(roster.GetSecondDefenderSquadID(), -1);
}

TEST_F(SquadsTest, ACloneWithIdMinusOneKeepsRowsDropsTheIconAndLeavesTheMembershipIndex) {
  auto squad = roster.CreateAndAddNewSquad();
  squad->SetIcon(77);
  squad->TryAddMemberAtPosition(1, Position::Rear, &roster, gameData.get());
  squad->TryAddMemberAtPosition(2, Position::Front, &roster, gameData.get());
  squad->SetPotentialPower(900.0);
  // Taken by value, so that later changes to the index show up in the comparison.
  const auto before = roster.MercsToSquads();
  // The id -1 makes a scratch copy. Its members 1 and 2 must not enter the index, or they would
  // count as belonging to a second squad. Only this id drops the icon; a clone with id 3 keeps 77.
  const auto scratch = roster.ClonePlayerSquad(*squad, gameData.get(), -1);
  EXPECT_EQ(scratch->GetSquadIcon(), 0);
  EXPECT_EQ(scratch->GetMercCurrentPosition(1), Position::Rear);
  EXPECT_EQ(scratch->GetMercCurrentPosition(2), Position::Front);
  EXPECT_EQ(scratch->GetSquadPotentialPower(), 0.0) << "power is not copied";
  EXPECT_EQ(roster.MercsToSquads(), before);
  EXPECT_EQ(roster.ClonePlayerSquad(*squad, gameData.get(), 3)->GetSquadIcon(), 77);
}

TEST_F(SquadsTest, TheSavedFormUsesTheBlobMemberNamesAndReadsBack) {
  auto squad = roster.CreateAndAddNewSquad();
  squad->SetIcon(1089638453);
  // Mercenary 4 joins first, so memberIDs reads 4, 1: the list keeps the order of joining, not
  // that of the rows.
  squad->TryAddMemberAtPosition(4, Position::Middle, &roster, gameData.get());
  squad->TryAddMemberAtPosition(1, Position::Front, &roster, gameData.get());
  squad->SetPotentialPower(12.5);
  // Larger than a 32-bit integer can hold, so the saved form has to carry the capacity in 64 bits.
  squad->SetPotentialCapacity(5'000'000'000);
  PlayerSquadsDataContainer container;
  container.SquadsData.push_back(squad->ToServerData());
  const auto& helper = library::JsonHelpers::DefaultSerializationHelper();
  // Both sides are parsed, so white space does not matter. The ordered JSON type keeps member
  // order, which is therefore part of the comparison.
  const Json written = Json::parse(helper.SerializeJson(container));
  EXPECT_EQ(written, Json::parse(R"({"squadsData":[{"iD":0,"memberIDs":[4,1],
      "positionsWithMercs":{"Front":[1],"Middle":[4],"Rear":[]},"icon":1089638453,"power":12.5,
      "capacity":5000000000}]})"));
  // Covers data that does not match the current form: rows, icon, power and capacity are missing,
  // one row name is unknown and one member is extra. Reading must go through, with the icon
  // falling back to 0.
  const auto back = helper.DeserializeJson<PlayerSquadsDataContainer>(
      R"({"squadsData":[{"iD":6,"memberIDs":[2],"positionsWithMercs":{"Rear":[2],"Sideways":[9]},"extra":1}]})");
  ASSERT_EQ(back.SquadsData.size(), 1U);
  const PlayerSquad restored(*back.SquadsData[0]);
  EXPECT_EQ(restored.ID(), 6);
  EXPECT_EQ(restored.GetMercCurrentPosition(2), Position::Rear);
  EXPECT_TRUE(Row(restored, Position::Front).empty()) << "a missing row reads empty, an unknown one is skipped";
  EXPECT_EQ(restored.GetSquadIcon(), 0);
}

// --- mercenaries ---

TEST(PlayerMercenaryTest, ADocumentRecordWithoutSkillsOrGearAnswersEmptyAndMinusOne) {
  MercenaryDTO record;
  record.id = 3;
  record.level = 4;
  record.xp = 90;
  record.assignment = 2;
  const PlayerMercenary mercenary(record);
  EXPECT_EQ(mercenary.Status(), MercenaryStatus::Marching);
  EXPECT_TRUE(mercenary.GetGearIDs().empty());
  EXPECT_FALSE(mercenary.HasGearAssignedToSlotIndex(0));
  // An empty slot and gear that is not worn both answer -1, while an unknown skill answers level
  // 0.
  EXPECT_EQ(mercenary.GetGearIdAssignedToSlotIndex(0), -1);
  EXPECT_EQ(mercenary.GetSlotIndexOfGear(5), -1);
  EXPECT_EQ(mercenary.GetSkillLevel(7), 0);
}

TEST(PlayerMercenaryTest, APushMergesSkillsReplacesGearAndWithoutProgressKeepsLevelAndExperience) {
  MercenaryDTO record;
  record.id = 3;
  record.level = 4;
  record.xp = 90;
  record.skills = {{7, 2, {}}, {9, 4, {}}};
  // Each entry is a slot followed by a gear id. Gear 500 is entered for slot 1 and then for slot
  // 0, and the lookup finds 1, so entry order decides and not the lowest slot.
  record.gear = {{1, 500, {}}, {0, 500, {}}};
  PlayerMercenary mercenary(record);
  EXPECT_EQ(mercenary.GetSlotIndexOfGear(500), 1) << "the slot added first";
  DeprecatedRecord push;
  push.MercId = 3;
  push.State = 0;
  // Skills are merged by id: 7 goes from 2 to 3, and 9, which the push does not name, keeps its 4.
  push.SkillLevels.emplace();
  push.SkillLevels->insert_or_assign(7, 3);
  push.Gear.emplace();
  mercenary.UpdateWithDeprecatedData(push);
  EXPECT_EQ(mercenary.GetSkillLevel(7), 3);
  EXPECT_EQ(mercenary.GetSkillLevel(9), 4);
  EXPECT_TRUE(mercenary.GetGearIDs().empty()) << "an empty gear map removes all gear";
  EXPECT_EQ(mercenary.Level(), 4) << "no progress: the level stays";
  EXPECT_EQ(mercenary.Experience(), 90);
  // The same push is applied again, now with progress. Its values replace the old ones: experience
  // becomes 200, not 90 plus 200.
  push.Progress = std::make_shared<network::servermessages::LevelProgressData>();
  push.Progress->Level = 6;
  push.Progress->Xp = 200;
  mercenary.UpdateWithDeprecatedData(push);
  EXPECT_EQ(mercenary.Level(), 6);
  EXPECT_EQ(mercenary.Experience(), 200);
}

TEST(PlayerMercenaryTest, TheGearBySlotViewIsReadOnlyAndShowsTheGearOfALaterPush) {
  MercenaryDTO record;
  record.id = 3;
  record.gear = {{0, 500, {}}, {2, 600, {}}};
  PlayerMercenary mercenary(record);
  // Bound by reference on purpose, since a copy would never show a later push. The update
  // therefore has to change the map in place, and the view lasts only as long as the mercenary.
  const std::map<int32_t, int64_t>& view = mercenary.GetAllGearBySlotIndex();
  static_assert(std::is_const_v<std::remove_reference_t<decltype(mercenary.GetAllGearBySlotIndex())>>);
  EXPECT_EQ(view, (std::map<int32_t, int64_t>{{0, 500}, {2, 600}}));
  DeprecatedRecord push;
  push.MercId = 3;
  push.Gear.emplace();
  push.Gear->insert_or_assign(1, 700);
  mercenary.UpdateWithDeprecatedData(push);
  // Slots 0 and 2 are gone, as gear is replaced as a whole and not merged like skills.
  EXPECT_EQ(view, (std::map<int32_t, int64_t>{{1, 700}})) << "the view held before the push shows the new gear";
}

TEST_F(SquadsTest, TurretsAreHeldButNotOwnedAndRescueNeedsTheRequiredIntel) {
  for (const int32_t id : {1, heroestest::RosterGameData::TURRET}) {
    MercenaryDTO record;
    record.id = id;
    roster.SetMercenary(record);
  }
  std::vector<std::shared_ptr<const IPlayerMercenary>> owned, defensive;
  // The roster holds both records, but the turret is reported only among the defensive ones.
  roster.GetOwnedMercenaries(owned);
  roster.GetDefensiveMercenaries(defensive);
  ASSERT_EQ(owned.size(), 1U);
  EXPECT_EQ(owned[0]->MercenaryId(), 1);
  ASSERT_EQ(defensive.size(), 1U);
  EXPECT_EQ(defensive[0]->MercenaryId(), heroestest::RosterGameData::TURRET);
  EXPECT_FALSE(roster.IsMercBusy(1));
  EXPECT_TRUE(roster.IsMercBusy(2)) << "not held";

  // The data center is global, so it has to be destroyed again before the test ends. The checks
  // from here on are EXPECT ones, which carry on after a failure and let the clean-up run.
  library::DataCenter::Create();
  auto center = library::DataCenter::Instance();
  auto inventory = std::make_shared<heroestest::FakeInventory>();
  center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(inventory));
  const int32_t rescuable = heroestest::RosterGameData::RESCUABLE;
  // Nine is one short and ten is enough, so the required amount itself counts as ready.
  inventory->held[{3, rescuable}] = 9;
  EXPECT_FALSE(roster.IsMercenaryReadyToRescue(rescuable, center.get()));
  inventory->held[{3, rescuable}] = 10;
  EXPECT_TRUE(roster.IsMercenaryReadyToRescue(rescuable, center.get()));
  inventory->held[{3, 1}] = 100;
  EXPECT_FALSE(roster.IsMercenaryReadyToRescue(1, center.get())) << "held already";
  // Lets go of the local reference first, so that it does not keep the center alive past Destroy.
  center.reset();
  library::DataCenter::Destroy();
}

}  // namespace
}  // namespace vyk::quillon::mercenary
