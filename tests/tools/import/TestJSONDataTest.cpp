// The sample importer over one row of every kind of cell, and its JSON output.
#include <gtest/gtest.h>

#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/importers/TestJSONData.h"

namespace vyk::import {
namespace {

using namespace testing_support;

// Three data rows give two items. The row with an empty ID is dropped before its other cells are
// parsed, since cells such as "maybe" and "ZZZ" would stop the import.
TEST(SampleImporter, ReadsEveryKindOfCell) {
  const CSVData table = Table({{"ID", "IntNumber", "NameString", "Time", "IsBool", "MyEnum"},
                               {"1", "1,500", "First", "1d 2h 3m 4s", "TRUE", "bbb"},
                               {"", "x", "skipped", "bad", "maybe", "ZZZ"},
                               {"2", "-7", "Second", "45", "false", "4"}});
  const TestJSONData data(table);
  ASSERT_EQ(data.Items.size(), 2u);
  EXPECT_EQ(data.Items[0].ID, 1);
  EXPECT_EQ(data.Items[0].Number, 1500);
  // The cell 1d 2h 3m 4s is 86400 + 7200 + 180 + 4 = 93784 seconds. A bare number, as in the last
  // row, counts as seconds.
  EXPECT_EQ(data.Items[0].ItemTime, 93784);
  EXPECT_TRUE(data.Items[0].ItemBool);
  // An enum cell may hold a name, matched here despite its lower case, or the number of the value,
  // so "4" gives EEE.
  EXPECT_EQ(data.Items[0].ItemEnum, TestJSONData::TestEnum::BBB);
  EXPECT_EQ(data.Items[1].ItemEnum, TestJSONData::TestEnum::EEE);
  EXPECT_EQ(data.SerializeJson(),
            "{\n  \"Items\": [\n    {\n      \"ID\": 1,\n      \"Name\": \"First\",\n      \"Number\": 1500,\n"
            "      \"ItemTime\": 93784,\n      \"ItemBool\": true,\n      \"ItemEnum\": 1\n    },\n    {\n"
            "      \"ID\": 2,\n      \"Name\": \"Second\",\n      \"Number\": -7,\n      \"ItemTime\": 45,\n"
            "      \"ItemBool\": false,\n      \"ItemEnum\": 4\n    }\n  ]\n}\n");
}

TEST(SampleImporter, StopsLikeTheCellReaders) {
  const std::vector<std::string> headers = {"ID", "IntNumber", "NameString", "Time", "IsBool", "MyEnum"};
  EXPECT_THROW(TestJSONData(Table({headers, {"1", "1", "a", "1", "yes", "AAA"}})), FormatError);
  try {
    TestJSONData(Table({headers, {"1", "1", "a", "1", "true", "FFF"}}, "TestData.tsv"));
    FAIL();
  } catch (const FormatError& failure) {
    EXPECT_STREQ(failure.what(),
                 "TestData.tsv:2:MyEnum: could not parse [FFF] to enum of type [VYK.Quillon.Data.TestJSONData+TestEnum]! (value \"FFF\", expected one of AAA, BBB, CCC, DDD, EEE)");
  }
  // A missing column is an error, even when the ID can be read.
  EXPECT_THROW(TestJSONData(Table({{"ID"}, {"1"}})), FormatError);
}

}  // namespace
}  // namespace vyk::import
