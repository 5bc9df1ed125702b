// The gear record the gear service publishes: the pieces of the first player document, then the
// server's gear lists, each replacing the whole record; entries that are no piece are skipped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "codec/documents/PlayerDocumentBuilders.h"
#include "heroes/GearManager.h"
#include "heroes/GearSharedDataInternal.h"
#include "tests/player/PlayerTestSupport.h"

namespace vyk::quillon::gear {
namespace {

using Json = nlohmann::ordered_json;
using Entry = library::OrderedMap<std::string, Json>;

Entry Piece(const Json& pMembers) {
  Entry entry;
  for (const auto& [key, value] : pMembers.items()) entry.insert_or_assign(key, value);
  return entry;
}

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
  ASSERT_EQ(piece != nullptr, c.isPiece) << c.label;
  if (!piece) return;
  EXPECT_EQ(piece->UniqueId(), c.entry["uid"].get<int64_t>()) << c.label;
  EXPECT_EQ(piece->GearId(), c.entry["id"].get<int32_t>()) << c.label;
  EXPECT_EQ(piece->Level(), c.entry["level"].get<int32_t>()) << c.label;
  EXPECT_EQ(piece->Experience(), c.entry["xp"].get<int64_t>()) << c.label;
  EXPECT_EQ(piece->OwnerId(), c.owner) << c.label;
}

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

class GearRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.dataCenter->CreateDataContainer<PlayerDocumentSharedData>(PlayerDocumentSharedData::KEY,
                                                                      std::shared_ptr<PlayerDocumentSharedData>(documents));
    harness.dataCenter->RegisterOnDataChanged<GearSharedData>(
        GearSharedData::KEY, library::DataContainer<GearSharedData>::Callback([this](std::shared_ptr<GearSharedData>) { ++changes; }));
  }
  void Receive(std::vector<network::playerdocument::protobuf::GearDTOProto> pGear) {
    auto document = std::make_shared<PlayerBaseDocumentDTOProto>();
    document->inventory.emplace().gear = std::move(pGear);
    documents->UpdatePlayerDocument({"inventory"}, document);
  }
  std::shared_ptr<const IGearData> Owned(int64_t pUniqueId) const {
    const auto record = harness.dataCenter->GetData<GearSharedData>(GearSharedData::KEY);
    return record ? record->GetGear(pUniqueId) : nullptr;
  }

  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<PlayerDocumentSharedDataInternal> documents = std::make_shared<PlayerDocumentSharedDataInternal>();
  int changes = 0;
};

TEST_F(GearRecordTest, TheFirstDocumentsGearIsPublished_LaterDocumentsLeaveIt) {
  Receive({::vyk::codec::builders::Gear(7, 70001, 2, 120, 101), ::vyk::codec::builders::Gear(8, 70002, 1, 0)});
  auto manager = std::make_shared<GearManager>(harness.connection, harness.dataCenter, documents);
  const auto worn = Owned(70001);
  ASSERT_NE(worn, nullptr) << "a document already held is read at once";
  EXPECT_EQ(worn->GearId(), 7);
  EXPECT_EQ(worn->Level(), 2);
  EXPECT_EQ(worn->Experience(), 120);
  EXPECT_EQ(worn->OwnerId(), 101);
  EXPECT_NE(Owned(70002), nullptr);
  const int before = changes;
  Receive({::vyk::codec::builders::Gear(9, 70003, 1, 0)});
  EXPECT_EQ(Owned(70003), nullptr) << "after start-up the gear lists tell";
  EXPECT_NE(Owned(70001), nullptr);
  EXPECT_EQ(changes, before);
  manager->Dispose();
}

TEST_F(GearRecordTest, AServerGearListReplacesTheRecordAndSkipsWhatIsNoPiece) {
  Receive({::vyk::codec::builders::Gear(7, 70001, 2, 120, 101)});
  auto manager = std::make_shared<GearManager>(harness.connection, harness.dataCenter, documents);
  harness.protocol.SetHandler("GetUserGearNetRequest", [](const Json&) {
    return std::vector<localserver::ScriptedAction>{localserver::ScriptedAction::Reply(
        {{"$type", "VYK.Quillon.Network.ServerMessages.GetUserGearNetResponse, VYK.Quillon.ServerMessages"},
         {"gear", Json::array({Json{{"uid", 80001}, {"id", 11}, {"level", 4}, {"xp", 7}},
                               Json{{"uid", "80002"}, {"id", 12}, {"level", 1}, {"xp", 0}}})}})};
  });
  harness.Connect();
  changes = 0;
  auto task = harness.connection->SendMessageTask(std::make_shared<network::servermessages::GetUserGearNetRequest>(), true);
  ASSERT_TRUE(harness.Finish(task));
  ASSERT_EQ(task->Exception(), nullptr);
  EXPECT_EQ(Owned(70001), nullptr) << "the list is the whole record";
  const auto piece = Owned(80001);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->GearId(), 11);
  EXPECT_EQ(piece->Level(), 4);
  EXPECT_EQ(piece->OwnerId(), 0);
  EXPECT_EQ(manager->SharedData()->Count(), 1U) << "the entry with a text unique id is no piece";
  EXPECT_EQ(changes, 1);

  manager->Dispose();
  auto again = harness.connection->SendMessageTask(std::make_shared<network::servermessages::GetUserGearNetRequest>(), true);
  ASSERT_TRUE(harness.Finish(again));
  EXPECT_EQ(changes, 1) << "a disposed service hears no more lists";
}

TEST(GearRecordPieces, ThePiecesOfOneGearTypeAreListedInStoredOrderAndAppendedToTheOutput) {
  GearSharedDataInternal record;
  record.ReplaceGears({std::make_shared<GearInstanceData>(900, 11, 0, 0, 1), std::make_shared<GearInstanceData>(901, 12, 0, 0, 1),
                       std::make_shared<GearInstanceData>(902, 11, 0, 0, 3)});
  std::vector<int64_t> pieces{5};
  EXPECT_TRUE(record.GetInstancesOfGear(11, pieces));
  EXPECT_EQ(pieces, (std::vector<int64_t>{5, 900, 902})) << "the output is not cleared";
  std::vector<int64_t> none;
  EXPECT_FALSE(record.GetInstancesOfGear(13, none));
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace vyk::quillon::gear
