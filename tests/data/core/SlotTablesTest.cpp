// The slot and slot zone tables read from small files: their look-ups and the duplicate ids
// that refuse a table.
#include <gtest/gtest.h>

#include <string>

#include "codec/tables/TableCodec.h"
#include "data/core/SlotGameData.h"
#include "data/core/SlotZoneGameData.h"

namespace vyk::quillon {
namespace {

// Rows are put into a storage, encoded and handed to Create, so the tests see the slot and zone
// tables as they come out of a file. Create is also where the indexes are checked: a repeated slot
// id, a repeated zone id or a slot claimed twice throws SlotDataError instead of giving a table.
// The look-ups can therefore answer with a single record, and they report a miss with null, -1,
// zero or an empty list.
data::SlotData Slot(int32_t pId, int32_t pType) {
  data::SlotData slot;
  slot.Id = pId;
  slot.Type = pType;
  return slot;
}

std::shared_ptr<const SlotGameData> Slots(std::vector<std::optional<data::SlotData>> pSlots) {
  data::SlotGameDataStorage storage;
  storage.slots = std::move(pSlots);
  return SlotGameData::Create(codec::EncodeTable(storage));
}

// The slot list is optional: nullopt means the row has no list, which is not the same as an empty
// one. The text id is derived from the zone id, so zone 7 is named "ZONE_7".
data::SlotZoneData Zone(int32_t pId, std::optional<std::vector<int32_t>> pSlots) {
  data::SlotZoneData zone;
  zone.Id = pId;
  zone.SlotIdList = std::move(pSlots);
  zone.NameTextID = "ZONE_" + std::to_string(pId);
  return zone;
}

std::shared_ptr<const SlotZoneGameData> Zones(std::vector<std::optional<data::SlotZoneData>> pZones) {
  data::SlotZoneGameDataStorage storage;
  storage.zones = std::move(pZones);
  return SlotZoneGameData::Create(codec::EncodeTable(storage));
}

TEST(SlotGameDataTest, LookUpsByIdAndType) {
  const auto slots = Slots({Slot(1, 3), Slot(2, 5), Slot(3, 3)});
  // Slots of one type come back in the order of the rows, here 1 and then 3.
  EXPECT_EQ(slots->GetSlotsOfType(3), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(slots->GetSlotCountForType(5), 1);
  EXPECT_EQ(slots->GetSlotCountForType(9), 0);
  EXPECT_TRUE(slots->GetSlotsOfType(9).empty());
  // An unknown id answers -1, since there is no record to take a type from.
  EXPECT_EQ(slots->GetSlotType(9), -1);
  EXPECT_EQ(slots->GetSlotTypeFromId(2), 5);
  EXPECT_EQ(slots->GetValidSlotIds(), (std::vector<int32_t>{1, 2, 3}));
  ASSERT_NE(slots->GetSlotDataFromId(3), nullptr);
  EXPECT_EQ(slots->GetSlotDataFromId(3)->Type, 3);
  EXPECT_EQ(slots->GetSlotDataFromId(4), nullptr);
  EXPECT_EQ(slots->GetAllSlotData().size(), 3U);
  EXPECT_TRUE(SlotGameData::Create("")->GetValidSlotIds().empty());
}

TEST(SlotGameDataTest, ARepeatedSlotIdRefusesTheTable) {
  try {
    // The repeated row has another type, 4 instead of 3, so the id alone is what makes it a
    // duplicate.
    Slots({Slot(1, 3), Slot(2, 5), Slot(1, 4)});
    ADD_FAILURE() << "accepted";
  } catch (const SlotDataError& failure) {
    // The space after the number belongs to the search text: without it, a message about slot id
    // 12 would match as well.
    EXPECT_NE(std::string(failure.what()).find("slot id 1 "), std::string::npos) << failure.what();
  }
}

TEST(SlotZoneGameDataTest, ZonesByIdAndBySlot) {
  // Zero and negative slot ids are ordinary keys here, and the checks below find zone 7 by -3 and
  // by 0. Zones 8 and 9 add an empty list and an absent one, and neither may stop the table from
  // loading.
  const auto zones = Zones({Zone(7, std::vector<int32_t>{11, 0, -3}), Zone(8, std::vector<int32_t>{}),
                            Zone(9, std::nullopt)});
  ASSERT_NE(zones->GetZoneData(7), nullptr);
  EXPECT_EQ(zones->GetZoneData(7)->NameTextID, "ZONE_7");
  EXPECT_EQ(zones->GetZoneDataForSlotId(-3), zones->GetZoneData(7));
  EXPECT_TRUE(zones->IsZoneBuilding(0));
  ASSERT_NE(zones->GetZoneData(8), nullptr) << "a zone without slots is found by id";
  EXPECT_TRUE(zones->GetZoneData(8)->SlotIdList->empty());
  EXPECT_EQ(zones->GetZoneDataForSlotId(12), nullptr);
  EXPECT_FALSE(zones->IsZoneBuilding(12));
  EXPECT_EQ(zones->GetZoneData(10), nullptr);
}

TEST(SlotZoneGameDataTest, RepeatedZonesAndSlotsRefuseTheTable) {
  struct Case {
    const char* name;
    std::vector<std::optional<data::SlotZoneData>> zones;
    const char* named;
  };
  // Each case has a single clash. The repeated zones hold different slots, the shared slot sits in
  // zones with different ids, and the last case shows that a repeat inside one zone's own list is
  // refused too.
  const Case cases[] = {
      {"zone id twice", {Zone(7, std::vector<int32_t>{1}), Zone(7, std::vector<int32_t>{2})}, "zone id 7 "},
      {"slot in two zones", {Zone(7, std::vector<int32_t>{1}), Zone(8, std::vector<int32_t>{1})}, "slot 1 "},
      {"slot twice in one zone", {Zone(7, std::vector<int32_t>{4, 4})}, "slot 4 "},
  };
  for (const auto& c : cases) {
    try {
      // The returned table is dropped because the call is expected to throw; reaching the next
      // line is the failure.
      Zones(c.zones);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const SlotDataError& failure) {
      EXPECT_NE(std::string(failure.what()).find(c.named), std::string::npos) << c.name << ": " << failure.what();
    }
  }
}

}  // namespace
}  // namespace vyk::quillon
