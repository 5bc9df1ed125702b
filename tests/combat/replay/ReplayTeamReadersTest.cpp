// The replay's report readers over a report's display dictionary: side colours, rosters, powers,
// typed reads, the rally test, the intro sequence of the local leader and the director's team order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/replay/BattleReplaySession.h"

namespace vyk::quillon {
namespace {

using library::Value;
using library::ValueDictionary;
using library::ValueList;

// Wraps the entries in a shared list, the shape a report keeps under a side's key. The entries are
// taken as they come, so a test can mix in something that is not an army.
Value Side(std::vector<Value> pEntries) { return Value(std::make_shared<ValueList>(std::move(pEntries))); }

// An omitted argument leaves its key out of the dictionary altogether. That keeps a missing entry
// distinct from one of the wrong kind, and the roster reader answers the two differently.
Value Army(std::optional<Value> pColour, std::optional<Value> pMercenaries = std::nullopt) {
  auto army = std::make_shared<ValueDictionary>();
  if (pColour) (*army)["teamColor"] = *pColour;
  if (pMercenaries) (*army)["mercenaries"] = *pMercenaries;
  return Value(army);
}

// Only the count matters here, but every entry must be a dictionary, because a roster holding any
// other kind is rejected as a whole.
Value Roster(size_t pCount) {
  std::vector<Value> mercenaries;
  for (size_t i = 0; i < pCount; ++i) mercenaries.push_back(Value::NewDictionary());
  return Side(std::move(mercenaries));
}

TEST(ReplayTeamReaders, TheColourIsTheFirstArmysTextAndAnythingElseGivesNone) {
  ValueDictionary data;
  data["attacker"] = Side({Army(Value("AllegianceColorMe")), Army(Value("AllegianceColorAlly"))});
  data["defender"] = Side({Army(Value(7))});
  data["notAList"] = Value("attacker");
  // The first army alone would give "Blue". The stray number after it spoils the whole side, so
  // the reader has to check every entry and not just the one it reads.
  data["mixed"] = Side({Army(Value("Blue")), Value(3)});
  // A valid list with no first army must give none instead of reading past its end.
  data["empty"] = Side({});
  EXPECT_EQ(BattleReplaySession::ExtractTeamColor(data, "attacker"), "AllegianceColorMe");
  EXPECT_EQ(BattleReplaySession::ExtractTeamColor(data, "defender"), std::nullopt) << "not a text";
  EXPECT_EQ(BattleReplaySession::ExtractTeamColor(data, "missing"), std::nullopt);
  EXPECT_EQ(BattleReplaySession::ExtractTeamColor(data, "notAList"), std::nullopt);
  EXPECT_EQ(BattleReplaySession::ExtractTeamColor(data, "mixed"), std::nullopt) << "not a list of dictionaries";
  EXPECT_EQ(BattleReplaySession::ExtractTeamColor(data, "empty"), std::nullopt);
}

TEST(ReplayTeamReaders, TheRosterIsTheFirstArmysMercenariesOrAnEmptyListWithoutThem) {
  ValueDictionary data;
  data["attacker"] = Side({Army(std::nullopt, Roster(3))});
  data["defender"] = Side({Army(Value("Red"))});
  data["broken"] = Side({Army(std::nullopt, Value("three"))});
  data["mixedRoster"] = Side({Army(std::nullopt, Side({Value::NewDictionary(), Value(1)}))});
  // The assertion ends the test on a missing roster, so the dereference below it never touches an
  // empty optional.
  ASSERT_TRUE(BattleReplaySession::ExtractTeamRoster(data, "attacker"));
  EXPECT_EQ(BattleReplaySession::ExtractTeamRoster(data, "attacker")->size(), 3u);
  ASSERT_TRUE(BattleReplaySession::ExtractTeamRoster(data, "defender"));
  EXPECT_TRUE(BattleReplaySession::ExtractTeamRoster(data, "defender")->empty()) << "no mercenaries: a new empty list";
  EXPECT_FALSE(BattleReplaySession::ExtractTeamRoster(data, "broken")) << "mercenaries of another kind: no roster";
  EXPECT_FALSE(BattleReplaySession::ExtractTeamRoster(data, "mixedRoster"));
}

TEST(ReplayTeamReaders, PowersRoundHalfToEvenAndTypedReadsNeedTheExactKind) {
  ValueDictionary data;
  data["whole"] = Value(int64_t{1200});
  // The two halves together pin the rounding: 2.5 goes down to 2 and 3.5 goes up to 4. Rounding
  // halves up would give 3 for the first, and truncating would give 3 for the second.
  data["half"] = Value(2.5);
  data["upperHalf"] = Value(3.5);
  data["fraction"] = Value(7.6);
  EXPECT_EQ(BattleReplaySession::ExtractTeamPower(data, "whole"), 1200);
  EXPECT_EQ(BattleReplaySession::ExtractTeamPower(data, "half"), 2);
  EXPECT_EQ(BattleReplaySession::ExtractTeamPower(data, "upperHalf"), 4);
  EXPECT_EQ(BattleReplaySession::ExtractTeamPower(data, "fraction"), 8);
  EXPECT_EQ(BattleReplaySession::ExtractTeamPower(data, "missing"), 0);

  data["leader"] = Value(int64_t{42});
  data["smallLeader"] = Value(int32_t{42});
  int64_t id = 99;
  EXPECT_TRUE(BattleReplaySession::TryGetValue("leader", id, data));
  EXPECT_EQ(id, 42);
  // The id still holds 42 from the successful read, so the 0 expected next shows that a failed
  // read overwrites its output and does not leave the old value.
  EXPECT_FALSE(BattleReplaySession::TryGetValue("smallLeader", id, data)) << "a 32-bit number is not a 64-bit one";
  EXPECT_EQ(id, 0) << "the output starts at its default";
  // Starts non-empty so that the reset to an empty text can be seen.
  std::string text = "kept?";
  EXPECT_FALSE(BattleReplaySession::TryGetValue("missing", text, data));
  EXPECT_EQ(text, "");
}

TEST(ReplayTeamReaders, ARallyNeedsMoreEntriesThanTheParticipantCountOnEitherSide) {
  struct Case {
    size_t attackers;
    size_t defenders;
    bool rally;
  };
  // With a participant count of 5, a roster of 5 is no rally and one of 6 is. The sides are tested
  // separately, not added up: 5 against 5 makes 10 entries and is still no rally.
  for (const Case& c : {Case{5, 1, false}, Case{6, 1, true}, Case{2, 6, true}, Case{5, 5, false}}) {
    ValueDictionary data;
    data["attacker"] = Side({Army(std::nullopt, Roster(c.attackers))});
    data["defender"] = Side({Army(std::nullopt, Roster(c.defenders))});
    EXPECT_EQ(BattleReplaySession::IsRally(data, 5), c.rally) << c.attackers << " against " << c.defenders;
  }
  // The comparison is strict, so even a count of 0 is not exceeded by rosters of size 0.
  EXPECT_FALSE(BattleReplaySession::IsRally(ValueDictionary{}, 0)) << "no sides: empty rosters";
}

TEST(ReplayTeamReaders, TheIntroFollowsTheLocalLeaderAttackerFirstAndTheDirectorGetsTheDefenderFirst) {
  // Position decides the side: index 0 is the attacker and index 1 the defender. The team ids
  // serve only to recognise the teams after reordering.
  std::vector<BattleReplayController::BattleTeamData> teams(2);
  teams[0].TeamId = 1;
  teams[0].LeaderId = 7;
  teams[1].TeamId = 2;
  teams[1].LeaderId = 7;
  EXPECT_EQ(BattleReplaySession::IntroSequenceFor(7, teams), "Attacker") << "leading both sides";
  // Leader 7 now matches the second team alone, which shows that the attacker's earlier win came
  // from being checked first.
  teams[0].LeaderId = 8;
  EXPECT_EQ(BattleReplaySession::IntroSequenceFor(7, teams), "Defender");
  // A player who leads neither team gets an empty sequence name.
  EXPECT_EQ(BattleReplaySession::IntroSequenceFor(9, teams), "");
  const auto ordered = BattleReplaySession::TeamsForDirector(teams);
  EXPECT_EQ(ordered[0].TeamId, 2);
  EXPECT_EQ(ordered[1].TeamId, 1);
}

}  // namespace
}  // namespace vyk::quillon
