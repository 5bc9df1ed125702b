// The pieces of the gear record: entries of a server gear list that are no piece are skipped, and
// the pieces of one gear type are listed in stored order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "heroes/GearSharedDataInternal.h"
#include "tests/heroes/GearTestSupport.h"

namespace vyk::quillon::gear {
namespace {

using Json = nlohmann::ordered_json;
using Entry = library::OrderedMap<std::string, Json>;

// Copies each member into the ordered map that FromServer takes. ordered_json iterates in the
// order the members were written, so the entry keeps that order.
Entry Piece(const Json& pMembers) {
  Entry entry;
  for (const auto& [key, value] : pMembers.items()) entry.insert_or_assign(key, value);
  return entry;
}

// One row of the table. owner is compared only for an accepted entry, so the rejected rows just
// carry 0 there.
struct EntryCase {
  const char* label;
  Json entry;
  bool isPiece;
  int64_t owner;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const EntryCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.label); }

class GearListEntries : public ::testing::TestWithParam<EntryCase> {};

TEST_P(GearListEntries, AreReadAsPiecesOnlyWhenEveryValueIsAnIntegerInRange) {
  const EntryCase& c = GetParam();
  const auto piece = GearInstanceData::FromServer(Piece(c.entry));
  // ASSERT_EQ leaves the test on a mismatch. Past it, a null piece means the entry was rightly
  // rejected, and the return below keeps the value checks from dereferencing it.
  ASSERT_EQ(piece != nullptr, c.isPiece) << c.label;
  if (!piece) return;
  // c is const, and operator[] on a const JSON object needs the key to exist. An accepted row must
  // therefore hold uid, id, level and xp; the assignee may be missing, which is why the expected
  // owner has its own field.
  EXPECT_EQ(piece->UniqueId(), c.entry["uid"].get<int64_t>()) << c.label;
  EXPECT_EQ(piece->GearId(), c.entry["id"].get<int32_t>()) << c.label;
  EXPECT_EQ(piece->Level(), c.entry["level"].get<int32_t>()) << c.label;
  EXPECT_EQ(piece->Experience(), c.entry["xp"].get<int64_t>()) << c.label;
  EXPECT_EQ(piece->OwnerId(), c.owner) << c.label;
}

// The numbers sit at type limits. 9000000001 does not fit 32 bits, so a unique id must be read as
// 64 bits. 4294967296 is 2^32 and would become 0 if cut to 32 bits; 18446744073709551615 is 2^64 -
// 1 and would become -1 as a signed 64-bit value. A missing assignee gives owner 0, but an
// assignee that is present and null rejects the entry. Tests are named by index, Case0 to Case7,
// because gtest names allow no spaces and the labels have them.
INSTANTIATE_TEST_SUITE_P(
    Entries, GearListEntries,
    ::testing::Values(
        EntryCase{"a worn piece", {{"uid", 9000000001LL}, {"id", 7}, {"level", 3}, {"xp", 40}, {"assignee", 101}}, true, 101},
        EntryCase{"no assignee is nobody", {{"uid", 5}, {"id", 7}, {"level", 1}, {"xp", 0}}, true, 0},
        EntryCase{"a float unique id", {{"uid", 5.5}, {"id", 7}, {"level", 1}, {"xp", 0}}, false, 0},
        EntryCase{"a text gear id", {{"uid", 5}, {"id", "7"}, {"level", 1}, {"xp", 0}}, false, 0},
        EntryCase{"a level beyond 32 bits", {{"uid", 5}, {"id", 7}, {"level", 4294967296LL}, {"xp", 0}}, false, 0},
        EntryCase{"a unique id beyond 64 bits", {{"uid", 18446744073709551615ULL}, {"id", 7}, {"level", 1}, {"xp", 0}}, false, 0},
        EntryCase{"no experience", {{"uid", 5}, {"id", 7}, {"level", 1}}, false, 0},
        EntryCase{"a null assignee", {{"uid", 5}, {"id", 7}, {"level", 1}, {"xp", 0}, {"assignee", nullptr}}, false, 0}),
    [](const ::testing::TestParamInfo<EntryCase>& pInfo) { return "Case" + std::to_string(pInfo.index); });

TEST(GearRecordPieces, ThePiecesOfOneGearTypeAreListedInStoredOrderAndAppendedToTheOutput) {
  GearSharedDataInternal record(std::make_shared<geartest::GearGameDataFixture>());
  // Piece 901 of type 12 stands between the two of type 11, so the result shows both the filtering
  // and the kept order.
  record.ReplaceGears({std::make_shared<GearInstanceData>(900, 11, 0, 0, 1), std::make_shared<GearInstanceData>(901, 12, 0, 0, 1),
                       std::make_shared<GearInstanceData>(902, 11, 0, 0, 3)});
  std::vector<int64_t> pieces{5};
  EXPECT_TRUE(record.GetInstancesOfGear(11, pieces));
  EXPECT_EQ(pieces, (std::vector<int64_t>{5, 900, 902})) << "the output is not cleared";
  std::vector<int64_t> none;
  EXPECT_FALSE(record.GetInstancesOfGear(13, none));
  EXPECT_TRUE(none.empty());
}

// A removed piece is gone from every query, not only from the owned pieces: no gear type still
// lists it and it is no longer worn.
TEST(GearRecordPieces, ARemovedPieceIsGoneFromEveryQuery) {
  GearSharedDataInternal record(std::make_shared<geartest::GearGameDataFixture>());
  record.ReplaceGears({std::make_shared<GearInstanceData>(900, 11, 0, 101, 1), std::make_shared<GearInstanceData>(902, 11, 0, 0, 3)});
  // 777 is not in the record; an unknown id must not stop 900 from being removed.
  record.RemoveGears({900, 777});
  EXPECT_FALSE(record.HasGear(900));
  EXPECT_FALSE(record.IsGearEquipped(900));
  EXPECT_EQ(record.GetOwnerOfGear(900), nullptr);
  std::vector<int64_t> pieces;
  // 902 shares type 11 with the removed piece, so the type must keep its entry and lose only 900.
  EXPECT_TRUE(record.GetInstancesOfGear(11, pieces));
  EXPECT_EQ(pieces, (std::vector<int64_t>{902}));
  record.RemoveGears({902});
  EXPECT_FALSE(record.HasInstanceOfGear(11)) << "no piece of the type is left";
}

}  // namespace
}  // namespace vyk::quillon::gear
