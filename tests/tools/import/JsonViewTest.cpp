// The JSON views written from the codec's field tables.
#include <gtest/gtest.h>

#include <memory>

#include "codec/tables/TableDescriptors.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {
namespace {

using namespace quillon::data;

// Builds a storage that puts a present value beside an absent one in several maps and compares the
// whole text, so order, indentation and number form count too.
TEST(JsonViews, MembersMapsListsAndAbsentValues) {
  GlobalTypeGameDataStorage storage;
  storage.typeById.try_emplace(10, "B");
  storage.typeById.try_emplace(-2, std::nullopt);
  // "z" goes in before "a" and is expected first: the view keeps insertion order and does not sort
  // keys.
  storage.idByType.try_emplace("z", 1);
  storage.idByType.try_emplace("a", 2);
  auto inner = std::make_optional<Map<int32_t, std::optional<Map<int64_t, int64_t>>>>();
  inner->try_emplace(5, std::nullopt);
  storage.valueLookup.try_emplace(1, std::move(inner));
  auto scale = std::make_shared<SkillScaleData>();
  // Expected as 0.1, not as the longer decimal that the float gives once widened to double.
  scale->Value = 0.1F;
  storage.scaleDataByCategory.try_emplace("c", scale);
  storage.scaleDataByCategory.try_emplace("none", nullptr);
  TOLVData tolv;
  // An empty string is a present value, so it is written as "" and not left out.
  tolv.Platform = "";
  tolv.GameID = 3;
  storage.tolvData.push_back(tolv);
  // Members in field order, map entries in map order, absent members left out, absent values null.
  EXPECT_EQ(JsonView::Text(JsonView::Of(storage)),
            R"({
  "typeById": {
    "10": "B",
    "-2": null
  },
  "idByType": {
    "z": 1,
    "a": 2
  },
  "resourceIdByType": {},
  "valueLookup": {
    "1": {
      "5": null
    }
  },
  "combatCategories": [],
  "scaleDataByCategory": {
    "c": {
      "Value": 0.1,
      "ScaleValue": 0.0,
      "LevelMaxValueBonus": 0.0
    },
    "none": null
  },
  "genericObtainableSubTypeByType": {},
  "telemetryButtonBySceneObjectName": {},
  "telemetryButtonByScriptingTag": {},
  "telemetryButtonByFullPath": {},
  "tolvData": [
    {
      "Platform": "",
      "GameID": 3
    }
  ]
}
)");
}

TEST(JsonViews, EnumerationsAsNumbersAndFamilies) {
  auto subtype = std::make_shared<PlayerAmountItemData>();
  subtype->ItemId = 4;
  subtype->DataValueType = ItemValueType::Amount;
  // The view is asked for through the base pointer, yet must show the members of the record behind
  // it, such as Amount.
  const auto json = JsonView::Of(std::shared_ptr<PlayerItemData>(subtype));
  EXPECT_EQ(json["DataValueType"], 1);
  EXPECT_EQ(json["ItemId"], 4);
  EXPECT_TRUE(json.contains("Amount"));
  // 1.1F widened to double is about 1.10000002; the helper gives the double 1.1 instead.
  EXPECT_EQ(JsonView::ShortestDouble(1.1F), 1.1);
}

TEST(JsonViews, SelfHoldingRecordsAreRefused) {
  auto branch = std::make_shared<ProbabilityBranch>();
  branch->children.push_back(branch);
  EXPECT_THROW(JsonView::Of(std::shared_ptr<ProbabilityTreeData>(branch)), codec::CodecError);
  // The branch owns itself through its child list; without this the shared pointer count would not
  // reach zero and the record would leak.
  branch->children.clear();
}

}  // namespace
}  // namespace vyk::import
