// The item table ("ItemData.bytes"): golden vectors worked out by hand from
// the wire rules (the six subtype fields, the plain-number use case, the item
// value type, the collection map), base fields read before a subtype field,
// array runs split by another field, and collection lists that stay absent.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codec/tables/TableCodec.h"
#include "tests/codec/tables/TableFixtureSupport.h"

namespace vyk::codec {
namespace {

using namespace vyk::quillon::data;
using namespace tabletest;
using testing::Hex;

std::string One(std::shared_ptr<PlayerItemData> item) {
  ItemGameDataStorage storage;
  storage.items.emplace().push_back(std::move(item));
  return EncodeTable(storage);
}

TEST(ItemTables, GoldenVectors) {
  ExpectGolden({
      {"each kind on its own subtype field, even when empty",
       [] {
         ItemGameDataStorage storage;
         auto& items = storage.items.emplace();
         items.push_back(std::make_shared<PlayerConsumableItemData>());
         items.push_back(std::make_shared<PlayerAmountItemData>());
         items.push_back(std::make_shared<PlayerPercentItemData>());
         items.push_back(std::make_shared<PlayerResourceItemData>());
         items.push_back(std::make_shared<PlayerBoostItemData>());
         items.push_back(std::make_shared<ProbabilityTreeItemData>());
         return EncodeTable(storage);
       },
       "0a 03 a2 06 00 0a 03 c2 0c 00 0a 03 e2 12 00 0a 03 82 19 00 0a 03 a2 1f 00 0a 03 c2 25 00"},
      {"a negative use case is a ten-byte int32 varint",
       [] {
         auto item = std::make_shared<PlayerItemData>();
         item->ItemId = 5;
         item->useCaseType = -1;
         return One(item);
       },
       "0a 0d 08 05 20 ff ff ff ff ff ff ff ff ff 01"},
      {"a use case past the named ones, an independent gear item",
       [] {
         auto item = std::make_shared<PlayerItemData>();
         item->useCaseType = 99;
         item->IsIndependent = true;
         item->DataValueType = ItemValueType::Gear;
         return One(item);
       },
       "0a 06 20 63 28 01 30 04"},
      {"an amount above the 32-bit range, then the base fields",
       [] {
         auto item = std::make_shared<PlayerAmountItemData>();
         item->Amount = 5000000000;
         item->ItemId = 3;
         return One(item);
       },
       "0a 0b c2 0c 06 08 80 e4 97 d0 12 08 03"},
      {"a tree item: its tree and condition inside field 600",
       [] {
         auto item = std::make_shared<ProbabilityTreeItemData>();
         item->ProbabilityTree = "t";
         item->Condition = "";
         item->ItemId = 7;
         return One(item);
       },
       "0a 0a c2 25 05 0a 01 74 12 00 08 07"},
      {"a collection with an empty, an absent and a two-name list",
       [] {
         ItemGameDataStorage storage;
         auto& collections = storage.CollectionMap.emplace();
         collections.try_emplace("a", std::vector<std::string>{});
         collections.try_emplace("b", std::nullopt);
         collections.try_emplace("c", std::vector<std::string>{"x", "y"});
         return EncodeTable(storage);
       },
       "12 03 0a 01 61 12 03 0a 01 62 12 09 0a 01 63 12 01 78 12 01 79"},
  });
}

TEST(ItemTables, ReadShapes) {
  // Base fields before the subtype field are kept by the consumable it makes.
  const auto early = DecodeHex<ItemGameDataStorage>("0a 0b 08 09 12 01 6e a2 06 03 0a 01 63");
  const auto* consumable = dynamic_cast<const PlayerConsumableItemData*>((*early.items)[0].get());
  ASSERT_NE(consumable, nullptr);
  EXPECT_EQ(consumable->ItemId, 9);
  EXPECT_EQ(consumable->DebugName, "n");
  EXPECT_EQ(consumable->Condition, "c");

  // Two runs of field 1 around field 2 make one array, first run first; a
  // collection entry without names has no list.
  const auto runs = DecodeHex<ItemGameDataStorage>("0a 02 08 01 12 03 0a 01 61 0a 02 08 02");
  ASSERT_EQ(runs.items->size(), 2U);
  EXPECT_EQ((*runs.items)[0]->ItemId, 1);
  EXPECT_EQ((*runs.items)[1]->ItemId, 2);
  EXPECT_FALSE(runs.CollectionMap->at("a").has_value());

  // The use case is carried as it stands, named or not; a gear value type reads back.
  const auto numbers = DecodeHex<ItemGameDataStorage>("0a 0f 20 ff ff ff ff ff ff ff ff ff 01 28 01 30 04");
  EXPECT_EQ((*numbers.items)[0]->useCaseType, -1);
  EXPECT_TRUE((*numbers.items)[0]->IsIndependent);
  EXPECT_EQ((*numbers.items)[0]->DataValueType, ItemValueType::Gear);
  EXPECT_EQ(DecodeHex<ItemGameDataStorage>("0a 02 20 63").items->at(0)->useCaseType, 99);

  // Nothing ties the value type to the kind: a consumable may say it is an amount.
  const auto loose = DecodeHex<ItemGameDataStorage>("0a 05 a2 06 00 30 01");
  EXPECT_EQ(typeid(*(*loose.items)[0]), typeid(PlayerConsumableItemData));
  EXPECT_EQ((*loose.items)[0]->DataValueType, ItemValueType::Amount);

  ExpectFailures({
      {"a collection named twice", Decoder<ItemGameDataStorage>(), Hex("12 03 0a 01 61 12 03 0a 01 61"),
       "repeats a key"},
      {"a collection without its name", Decoder<ItemGameDataStorage>(), Hex("12 03 12 01 78"), "no key"},
      {"a negative item value type", Decoder<ItemGameDataStorage>(),
       Hex("0a 0b 30 ff ff ff ff ff ff ff ff ff 01"), "ItemValueType has no member numbered -1"},
  });
}

}  // namespace
}  // namespace vyk::codec
