// The global types importer on small registries of its seven tables.
#include <gtest/gtest.h>

#include "codec/tables/TableCodec.h"
#include "records/CSVToJSONUtil.h"
#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/importers/GlobalTypesJSONData.h"
#include "tools/import/tables/CSVDataBag.h"

namespace vyk::import {
namespace {

using namespace testing_support;
using quillon::CSVToJSONUtil;
using Rows = std::vector<std::vector<std::string>>;

// Column names in the order in which the platform rows below give their cells. A row may be
// shorter than this list: the columns it does not reach read as empty, so a row of four cells
// gives Language, Platform, GameID and SecretKey.
const std::vector<std::string> kTolvHeaders = {"Language", "Platform", "GameID", "SecretKey", "TermsOfServiceURL",
                                               "PrivacyPolicyURL", "ForumURL", "LiveChatURL", "PaymentLiveChatURL",
                                               "ServiceURL"};

// The seven tables, each given or with its headers only.
struct Tables {
  Rows types{{"Id", "Type"}, {"0", "InventoryItem"}, {"1", "Resource"}};
  Rows generic{{"Type", "SubType"}};
  Rows packages{{"SubType", "Icon"}};
  Rows values{{"Type", "Reference", "ValueKey", "Value"}};
  Rows resources{{"Type", "Id"}, {"Food", "7"}};
  Rows categories{{"Reference", "BaseScale", "ScaleValue", "ScaleType"}};
  Rows buttons{{"TelemetryName", "SceneObjectName", "ScriptingTag", "FullPath"}};
  Rows tolv{kTolvHeaders};

  // The tables are built from the rows as they are at the call, so a test changes its rows first
  // and calls this afterwards. The names given here are the ones the failure messages quote.
  CSVDataBag Bag() const {
    CSVDataBag bag;
    bag.Add("Global_Types.tsv", Table(types, "Global_Types.tsv"));
    bag.Add("Generic_Obtainable.tsv", Table(generic, "Generic_Obtainable.tsv"));
    bag.Add("Generic_ObtainableDisplayPackage.tsv", Table(packages, "Generic_ObtainableDisplayPackage.tsv"));
    bag.Add("Global_TypeValues.tsv", Table(values, "Global_TypeValues.tsv"));
    bag.Add("ResourceIDs.tsv", Table(resources, "ResourceIDs.tsv"));
    bag.Add("CombatCategorization.tsv", Table(categories, "CombatCategorization.tsv"));
    bag.Add("Global_TelemetryButtons.tsv", Table(buttons, "Global_TelemetryButtons.tsv"));
    bag.Add("Global_TOLV.tsv", Table(tolv, "Global_TOLV.tsv"));
    return bag;
  }
};

TEST(GlobalTypesImport, GenericTypesAndSubtypes) {
  LogCapture log;
  Tables t;
  // The rows mix the cases: Gems a, b, a, c in that order, a row with an empty Type, a sub type
  // without a display package, and Resource, which already has a set id.
  t.generic = {{"Type", "SubType"}, {"Gems", "a"}, {"Gems", "b"}, {"", "skipped"}, {"Gems", "a"}, {"Gems", "c"},
               {"Gems", "nopackage"}, {"Resource", "a"}};
  t.packages = {{"SubType", "Icon"}, {"a", "i"}, {"b", "i"}, {"c", "i"}};
  CSVDataBag bag = t.Bag();
  GlobalTypesJSONData data(bag);
  const int32_t gems = CSVToJSONUtil::GetStringHash("Gems");
  // InventoryItem, Resource and Gems. Naming Resource in the generic table adds no second id for
  // it.
  EXPECT_EQ(data.typeById.size(), 3u);
  EXPECT_EQ(data.typeById.at(gems), "Gems");
  EXPECT_EQ(data.idByType.at("Gems"), gems);
  const auto a = CSVToJSONUtil::GetStringHash("a");
  // Row order and the repeated a are kept. The sub type nopackage is left out, as it has no row
  // among the packages.
  EXPECT_EQ(*data.genericObtainableSubTypeByType.at(gems),
            (std::vector<int32_t>{a, CSVToJSONUtil::GetStringHash("b"), a, CSVToJSONUtil::GetStringHash("c")}));
  // A set type listed as generic keeps its set id, its subtypes lie under the hash of its name.
  EXPECT_EQ(data.idByType.at("Resource"), 1);
  EXPECT_EQ(*data.genericObtainableSubTypeByType.at(CSVToJSONUtil::GetStringHash("Resource")),
            (std::vector<int32_t>{a}));
  // The sub type "skipped" has no package either but gives no warning: a row with an empty Type is
  // passed over before its sub type is checked.
  EXPECT_EQ(log.warnings, (std::vector<std::string>{"[nopackage] Generic Obtainable is missing a display package"}));
}

TEST(GlobalTypesImport, TypeValues) {
  Tables t;
  // Gems must be listed as generic here, because a value row may name only a known type; an
  // unknown one stops the import, as the failure cases show.
  t.generic = {{"Type", "SubType"}, {"Gems", "a"}};
  t.packages = {{"SubType"}, {"a"}};
  t.values = {{"Type", "Reference", "ValueKey", "Value"}, {"Resource", "Food", "1", "10"}, {"Gems", "x", "2", "5"},
              {"Resource", "Food", "1", "99"}, {"Resource", "Food", "3", "4,000,000,000"}};
  CSVDataBag bag = t.Bag();
  GlobalTypesJSONData data(bag);
  // Resources lie under their Id; the first row of a triple wins.
  const auto& food = *data.valueLookup.at(1)->at(7);
  // The later row with 99 has the same type, reference and key, so it is dropped without a
  // failure.
  EXPECT_EQ(food.at(1), 10);
  // The commas are read as digit grouping, and the value is above 2147483647, so the values have
  // to be 64-bit.
  EXPECT_EQ(food.at(3), 4000000000LL);
  // Gems is no resource, so its reference x is looked up by the hash of its name and not through
  // ResourceIDs.tsv.
  EXPECT_EQ(data.valueLookup.at(CSVToJSONUtil::GetStringHash("Gems"))->at(CSVToJSONUtil::GetStringHash("x"))->at(2), 5);
}

TEST(GlobalTypesImport, TelemetryButtonsAndPlatformRows) {
  Tables t;
  // A button is entered in a map only under a cell that is filled, and a row without a
  // TelemetryName is not entered anywhere. The last two rows share the object name Button.
  t.buttons = {{"TelemetryName", "SceneObjectName", "ScriptingTag", "FullPath"},
               {"", "ignored", "ignored", "ignored"},
               {"path_only", "", "", "A/B"},
               {"first", "Button", "", ""},
               {"second", "Button", "tag", ""}};
  // The middle row has no Language and is skipped, so three rows give two entries, with the
  // GameIDs 1 and 3.
  t.tolv = {kTolvHeaders,
            {"en", "android", "1", "secret-one", "t", "p", "f", "l", "pl", "s"},
            {"", "ios", "2", "secret-two"},
            {"en", "android", "3", "secret-three"}};
  CSVDataBag bag = t.Bag();
  GlobalTypesJSONData data(bag);
  EXPECT_EQ(data.telemetryButtonByFullPath.size(), 1u);
  EXPECT_EQ(data.telemetryButtonByFullPath.at("A/B"), "path_only");
  // One entry shows that path_only, whose object name is empty, was not stored under an empty key.
  EXPECT_EQ(data.telemetryButtonBySceneObjectName.size(), 1u);
  // For buttons the later row replaces the earlier one, unlike type values, where the first row
  // stays.
  EXPECT_EQ(data.telemetryButtonBySceneObjectName.at("Button"), "second");
  EXPECT_EQ(data.telemetryButtonByScriptingTag.at("tag"), "second");
  ASSERT_EQ(data.tolvData.size(), 2u);
  EXPECT_EQ(data.tolvData[0].GameID, 1);
  EXPECT_EQ(data.tolvData[0].ServiceURL, "s");
  EXPECT_EQ(data.tolvData[1].GameID, 3);
  // The platform secret is in neither output.
  for (const std::string& output : {data.SerializeProtobuf(), data.SerializeJson()}) {
    // The secret cells share the prefix "secret-", so one search covers the rows that were kept.
    EXPECT_EQ(output.find("secret"), std::string::npos);
  }
  Tables empty;
  CSVDataBag emptyBag = empty.Bag();
  EXPECT_TRUE(GlobalTypesJSONData(emptyBag).tolvData.empty());
}

TEST(GlobalTypesImport, CombatCategories) {
  Tables t;
  t.categories = {{"Reference", "BaseScale", "ScaleValue", "ScaleType"}, {"Tank", "50%", "2", "Compound"}, {"Air", "1", "0", "Whatever"}};
  CSVDataBag bag = t.Bag();
  GlobalTypesJSONData data(bag);
  // The names keep their row order; sorted, Air would come first.
  EXPECT_EQ(data.combatCategories, (std::vector<std::string>{"Tank", "Air"}));
  // EXPECT_EQ compares floats exactly, so the expected value is worked out with the multiplication
  // that turns 50% into a factor.
  EXPECT_EQ(data.scaleDataByCategory.at("Tank")->Value, 50.0F * 0.01F);
  EXPECT_EQ(data.scaleDataByCategory.at("Tank")->ScaleValue, 2.0F);
  // The scale type is taken as text, and an unfamiliar word is no failure.
  EXPECT_EQ(data.scaleDataByCategory.at("Air")->ScaleType, "Whatever");
}

TEST(GlobalTypesImport, Failures) {
  // The message is compared as a whole, so a change in wording, line number or hint has to be
  // repeated here.
  struct Case {
    const char* what;
    std::function<void(Tables&)> change;
    std::string message;
  };
  const Case cases[] = {
      {"repeated set id", [](Tables& t) { t.types.push_back({"1", "Other"}); },
       "[1] is listed twice under Id in Global_Types.tsv (line 4)"},
      {"repeated set type", [](Tables& t) { t.types.push_back({"5", "Resource"}); },
       "[Resource] is listed twice under Type in Global_Types.tsv (line 4)"},
      {"generic hash equal to a set id",
       [](Tables& t) {
         // A collision is made on purpose: the hash of Gems is first taken as a set id, then Gems
         // is listed as generic.
         t.types.push_back({std::to_string(CSVToJSONUtil::GetStringHash("Gems")), "Taken"});
         t.generic.push_back({"Gems", "a"});
       },
       "Incredibly unlikely collision hash with a set ID. It's not ideal, but change the Generic type of: [Gems] "
       "(Generic_Obtainable.tsv, line 2)"},
      {"value of an unknown type", [](Tables& t) { t.values.push_back({"Nope", "x", "1", "1"}); },
       "GlobalTypeValues is referencing a bad type: [Nope] (Global_TypeValues.tsv, line 2)"},
      {"resource value of an unknown resource", [](Tables& t) { t.values.push_back({"Resource", "Gold", "1", "1"}); },
       "Asked for a Cell that didn't exist in file: [ResourceIDs.tsv] name: [Gold], column: [Type]"},
      {"repeated resource", [](Tables& t) { t.resources.push_back({"Food", "8"}); },
       "[Food] is listed twice under Type in ResourceIDs.tsv (line 3)"},
      {"repeated category", [](Tables& t) {
         t.categories.push_back({"A", "1", "1", "None"});
         t.categories.push_back({"A", "1", "1", "None"});
       },
       "[A] is listed twice under Reference in CombatCategorization.tsv (line 3)"},
      {"unreadable id", [](Tables& t) { t.types.push_back({"x2", "Other"}); },
       "Global_Types.tsv:4:Id: failed to be parsed as INT! (value \"x2\", expected a whole number, as 1500 or 1,500)"},
  };
  for (const Case& c : cases) {
    Tables t;
    c.change(t);
    CSVDataBag bag = t.Bag();
    // The constructor does the whole import. The bag is built before the call, so the message
    // caught can only come from the importer.
    EXPECT_EQ(FailureOf([&] { GlobalTypesJSONData data(bag); }), c.message) << c.what;
  }
}

TEST(GlobalTypesImport, Contract) {
  // The names, flags and table list are asked of an object that holds no data yet, so they must
  // not depend on Populate.
  GlobalTypesJSONData data;
  EXPECT_EQ(data.ProtobufFileName(), "GlobalType.bytes");
  EXPECT_EQ(data.JsonFileName(), "GlobalType.json");
  EXPECT_TRUE(data.ShouldGenerateProtobuf());
  EXPECT_TRUE(data.ShouldGenerateJson());
  EXPECT_EQ(data.RelevantImportedData(),
            (std::vector<std::string>{"Global_Types.tsv", "Global_TypeValues.tsv", "Global_TOLV.tsv"}));
  // The written storage reads back with the game's codec.
  Tables t;
  // The row ends after TermsOfServiceURL. The missing cells must come back from the codec as empty
  // strings, which ForumURL checks below.
  t.tolv.push_back({"de", "android", "9", "s", "t"});
  CSVDataBag bag = t.Bag();
  data.Populate(bag);
  auto decoded = codec::DecodeTable<quillon::data::GlobalTypeGameDataStorage>(data.SerializeProtobuf());
  ASSERT_TRUE(decoded) << decoded.error().message;
  const auto& storage = decoded.value();
  EXPECT_EQ(storage.idByType.at("Resource"), 1);
  ASSERT_EQ(storage.tolvData.size(), 1u);
  EXPECT_EQ(storage.tolvData[0].TermsOfServiceURL, "t");
  EXPECT_EQ(storage.tolvData[0].ForumURL, "");
}

}  // namespace
}  // namespace vyk::import
