// The converters from player document records to the game's model records.
#include <gtest/gtest.h>

#include "player/PlayerDocumentProtobufDataExtensions.h"

namespace vyk::quillon {
namespace {

using X = PlayerDocumentProtobufDataExtensions;
namespace pb = network::playerdocument::protobuf;

// Leaves the record's other members, if it has any, at their defaults. The tests rely only on
// these three.
pb::InventoryItemDTOProto Item(int32_t pMain, int32_t pSub, int64_t pQuantity) {
  pb::InventoryItemDTOProto item;
  item.mainType = pMain;
  item.subType = pSub;
  item.quantity = pQuantity;
  return item;
}

// 2147483648 is 2^31, whose low 32 bits have just the sign bit set and read as -2147483648.
// 4294967297 is 2^32 + 1 and leaves 1. Ids that differ only above bit 31 therefore become the same
// boost id.
TEST(DocumentConvertersTest, BoostIdsAreNarrowedToTheirLowThirtyTwoBits) {
  struct Case {
    int64_t id;
    int32_t expected;
  };
  // python: ctypes.c_int32(v).value
  for (const Case c : {Case{7, 7}, Case{2147483648LL, -2147483648}, Case{4294967297LL, 1}, Case{-1, -1},
                       Case{0x1234567890ABLL, 0x567890AB}}) {
    pb::BoostDataDTOProto boost;
    boost.id = c.id;
    // Beyond the 32-bit range on purpose: only the id is narrowed, while the additive amount must
    // keep all its digits.
    boost.additive = 9000000000LL;
    boost.percent = 12.5f;
    EXPECT_EQ(X::ToBoostData(boost), (data::Boost{c.expected, 9000000000LL, 12.5f})) << c.id;
  }
}

TEST(DocumentConvertersTest, RecordsMapFieldByField) {
  // The members get different values, so two fields swapped in a converter would fail the
  // comparison.
  pb::GearDTOProto gear;
  gear.uid = 1LL << 40;
  gear.id = 12;
  gear.xp = 300;
  gear.assignee = 0;
  gear.level = 4;
  EXPECT_EQ(X::ToGearInstanceList({gear}), (std::vector<GearInstanceData>{{1LL << 40, 12, 300, 0, 4}}));
  EXPECT_EQ(X::ToObtainable(Item(3, 5, -2)), (data::Obtainable{3, 5, -2}));
  EXPECT_TRUE(X::ToObtainableList({}).empty());

  pb::ManufacturingDataDTOProto manufacturing;
  manufacturing.manufacturingId = "barracks:1";
  manufacturing.totalTimeInMs = 60000;
  manufacturing.remainingTimeInMs = 1500;
  manufacturing.startTime = 1767225600000;
  manufacturing.manufacturingObtainable = Item(2, 1, 50);
  auto converted = X::ToManufacturingServerData(manufacturing);
  EXPECT_EQ(converted.ManufacturingId, "barracks:1");
  EXPECT_EQ(converted.TotalTimeInMs, 60000);
  EXPECT_EQ(converted.RemainingTimeInMs, network::RelativeTime(int64_t{1500}));
  // The timer's id is taken from the record's start time.
  EXPECT_EQ(converted.TimerId, 1767225600000);
  EXPECT_EQ(converted.ManufacturingObtainable, (data::Obtainable{2, 1, 50}));
  // The cost is present but empty, so code that walks through it needs no test for a missing list.
  ASSERT_TRUE(converted.PremiumCost);
  EXPECT_TRUE(converted.PremiumCost->empty());  // no premium cost: an empty array
  manufacturing.premiumCost = {Item(0, 0, 10)};
  EXPECT_EQ(*X::ToManufacturingServerDataList({manufacturing})[0].PremiumCost, (std::vector<data::Obtainable>{{0, 0, 10}}));

  pb::CoordDTOProto coord;
  coord.x = -4;
  coord.y = 9;
  EXPECT_EQ(X::ToPoint2D(coord), library::Point2D(-4, 9));

  pb::ObjectiveProgressDTOProto progress;
  progress.id = 8;
  progress.progress = 3;
  progress.scaledTarget = 10;
  // Set to 2 here, yet NumCompleted is expected to be 0 below: the converter does not carry this
  // member over.
  progress.numCompleted = 2;
  progress.objectiveRef = "daily";
  auto tracking = X::ToObjectiveTrackingDataList({progress});
  ASSERT_EQ(tracking.size(), 1u);
  EXPECT_EQ(tracking[0].Id, 8);
  EXPECT_EQ(tracking[0].Progress, 3);
  EXPECT_EQ(tracking[0].ScaledTarget, 10);
  EXPECT_EQ(tracking[0].NumCompleted, 0);
  EXPECT_EQ(tracking[0].ObjectiveRef, "daily");

  pb::BuildingInstanceDTOProto building;
  building.buildingType = 3;
  building.currentLevel = 7;
  building.slot = 11;
  building.lastCollectTimestamp = 100;
  building.upgradeCompletionTime = 200;
  building.destroyCompletionTime = 300;
  const auto doc = X::ToBuildingInstanceData(building);
  // The expected values follow the order type, level, slot, last collection, upgrade completion,
  // destroy completion.
  EXPECT_EQ(doc, (X::BuildingDocData{3, 7, 11, 100, 200, 300}));
}

TEST(DocumentConvertersTest, TheObtainableTableSumsPerMainAndSubType) {
  // The inner map is keyed by sub type. For main type 1 the entries give 5 + 7 = 12 for sub type 0
  // and 2 + 1 = 3 for sub type 1, although the last entry stands apart from its partner.
  const auto table = X::ToObtainableTable({Item(1, 0, 5), Item(1, 0, 7), Item(1, 1, 2), Item(2, 2, 4), Item(1, 1, 1)});
  EXPECT_EQ(table, (X::ObtainableTable{{1, {{0, 12}, {1, 3}}}, {2, {{2, 4}}}}));
  EXPECT_TRUE(X::ToObtainableTable({}).empty());
}

}  // namespace
}  // namespace vyk::quillon
