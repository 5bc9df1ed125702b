/*
 * Checks that a tab-separated bad-word table becomes one word list per language column, and that
 * such a list becomes Protobuf bytes and a file name. CSVData holds the cells, BadWordsJSONData
 * turns the columns into entries, and BadWordDataProvider takes one entry to name and serialize
 * it. The last test pins how CSVData answers reads beyond its bounds.
 */
#include "tools/import/BadWordsImporter.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vyk::import {
namespace {

using Words = std::vector<std::optional<std::string>>;

TEST(BadWordsImport, ColumnsWithEmptyHeadersAreSkipped) {
  // The middle header is empty, so its column is dropped together with its word. The header line
  // ends in a carriage return and a newline; were the former kept, the second symbol would not
  // equal "fr".
  const CSVData table = CSVData::FromText("en\t\tfr\r\nbad\tignored\tmal\n\t\tpire\n");
  BadWordsJSONData data(table);
  ASSERT_EQ(data.GetData().size(), 2u);
  EXPECT_EQ(data.GetData()[0], library::BadWordsData("en", Words{"bad"}));
  EXPECT_EQ(data.GetData()[1], library::BadWordsData("fr", Words{"mal", "pire"}));
}

TEST(BadWordsImport, EmptyCellsLeaveNoGapsAndBlanksAreTrimmed) {
  CSVData table({{" de "}, {"eins"}, {" zwei "}, {""}, {"  "}, {"fuenf"}});
  BadWordsJSONData data(table);
  ASSERT_EQ(data.GetData().size(), 1u);
  EXPECT_EQ(data.GetData()[0], library::BadWordsData("de", Words{"eins", "zwei", "fuenf"}));
}

TEST(BadWordsImport, HeaderOnlyColumnGivesAnEmptyListWhoseFileHoldsTheSymbolOnly) {
  CSVData table({{"en", "es"}, {"word"}});
  BadWordsJSONData data(table);
  ASSERT_EQ(data.GetData().size(), 2u);
  const auto& es = data.GetData()[1];
  ASSERT_TRUE(es.badWords.has_value());
  EXPECT_TRUE(es.badWords->empty());
  // 0x0a opens field 1 and 0x02 is its length. An empty list writes no field 2 at all.
  BadWordDataProvider provider(es);
  // Bytes from protoc --encode (tests/core/fixtures/bad_words.proto): languageSymbol "es".
  EXPECT_EQ(provider.SerializeProtobuf(), std::string("\x0a\x02\x65\x73", 4));
  EXPECT_EQ(provider.ProtobufFileName(), "BadWords_es.bytes");
}

TEST(BadWordsImport, ProviderAnswers) {
  // The nullopt between the words is left out of the bytes: 4 for "fr" and 3 for each word make
  // 10.
  BadWordDataProvider provider(library::BadWordsData("fr", Words{"a", std::nullopt, "b"}));
  EXPECT_EQ(provider.ProtobufFileName(), "BadWords_fr.bytes");
  EXPECT_FALSE(provider.ShouldGenerateProtobuf());
  EXPECT_EQ(provider.RelevantImportedData(), std::vector<std::string>{"BadWords.tsv"});
  CSVDataBag bag;
  provider.Populate(bag);
  EXPECT_EQ(provider.GetProtobufSerializableObject().languageSymbol, "fr");
  // protoc --encode of {languageSymbol: "fr" badWords: "a" badWords: "b"}.
  EXPECT_EQ(provider.SerializeProtobuf(), std::string("\x0a\x02\x66\x72\x12\x01\x61\x12\x01\x62", 10));

  // With no language symbol set, both the name and the bytes are refused.
  BadWordDataProvider empty;
  EXPECT_THROW(empty.ProtobufFileName(), FormatError);
  EXPECT_THROW(empty.SerializeProtobuf(), FormatError);
}

TEST(CSVDataCells, OutsideTheTableIsAFormatError) {
  CSVData table({{"a", "b"}, {"c"}});
  EXPECT_EQ(table.width(), 2);
  EXPECT_EQ(table.height(), 2);
  EXPECT_EQ(table.GetCell(1, 1), "");  // a short row reads as empty
  EXPECT_TRUE(table.IsCellEmpty(1, 1));
  // Pairs are x, then y. In this 2 by 2 table the index 2 is already outside, as is -1.
  const std::pair<int, int> outside[] = {{2, 0}, {0, 2}, {-1, 0}, {0, -1}};
  for (auto [x, y] : outside) {
    try {
      table.GetCell(x, y);
      ADD_FAILURE() << x << ":" << y;
    } catch (const FormatError& e) {
      // The message starts with where the cell would be.
      EXPECT_NE(std::string(e.what()).find(":" + std::to_string(y + 1) + ":"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("this cell is outside the table"), std::string::npos) << e.what();
    }
  }
  EXPECT_TRUE(BadWordsJSONData(CSVData()).GetData().empty());
}

}  // namespace
}  // namespace vyk::import
