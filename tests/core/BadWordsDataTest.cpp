#include "core/BadWordsData.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vyk::library {
namespace {

// Expected bytes from protoc --encode=BadWordsData fixtures/bad_words.proto with the
// text fixtures next to it (fixtures/bad_words_*.txtpb), never from this code.
std::string Bytes(std::initializer_list<unsigned char> b) { return std::string(b.begin(), b.end()); }

const std::string kFr = Bytes({0x0a, 0x02, 0x66, 0x72, 0x12, 0x01, 0x61, 0x12, 0x01, 0x62});
const std::string kEnEmpty = Bytes({0x0a, 0x02, 0x65, 0x6e});
const std::string kRu = Bytes({0x0a, 0x02, 0x72, 0x75, 0x12, 0x0a, 0xd0, 0xb4, 0xd1, 0x83, 0xd1, 0x80, 0xd0, 0xb0,
                               0xd0, 0xba, 0x12, 0x00, 0x12, 0x03, 0x78, 0x20, 0x79});

using Words = std::vector<std::optional<std::string>>;

TEST(BadWordsDataWrite, MatchesProtocBytes) {
  EXPECT_EQ(BadWordsData("fr", Words{"a", std::nullopt, "b"}).Serialize(), kFr);  // absent words are skipped
  EXPECT_EQ(BadWordsData("en", Words{}).Serialize(), kEnEmpty);                   // field 1 only
  EXPECT_EQ(BadWordsData("en", std::nullopt).Serialize(), kEnEmpty);
  EXPECT_EQ(BadWordsData("ru", Words{"\xd0\xb4\xd1\x83\xd1\x80\xd0\xb0\xd0\xba", "", "x y"}).Serialize(), kRu);
  EXPECT_EQ(BadWordsData().Serialize(), "");
  EXPECT_EQ(BadWordsData(std::nullopt, Words{"a"}).Serialize(), Bytes({0x12, 0x01, 0x61}));
}

TEST(BadWordsDataRead, ReadsProtocBytes) {
  EXPECT_EQ(BadWordsData::Deserialize(kFr), BadWordsData("fr", Words{"a", "b"}));
  const BadWordsData en = BadWordsData::Deserialize(kEnEmpty);
  EXPECT_EQ(en.languageSymbol, "en");
  EXPECT_FALSE(en.badWords.has_value());  // no field 2: no list
  EXPECT_EQ(BadWordsData::Deserialize(kRu).badWords->size(), 3u);
  const BadWordsData none = BadWordsData::Deserialize("");
  EXPECT_FALSE(none.languageSymbol.has_value());
  EXPECT_FALSE(none.badWords.has_value());
}

TEST(BadWordsDataRead, AnyOrderLastSymbolAndUnknownFieldsSkipped) {
  // word "a", symbol "xx", unknown varint field 3 = 150, word "b", symbol "fr",
  // unknown fixed32 field 4, unknown fixed64 field 5, word "c".
  const std::string bytes = Bytes({0x12, 0x01, 0x61, 0x0a, 0x02, 0x78, 0x78, 0x18, 0x96, 0x01, 0x12, 0x01, 0x62,
                                   0x0a, 0x02, 0x66, 0x72, 0x25, 1, 2, 3, 4, 0x29, 1, 2, 3, 4, 5, 6, 7, 8,
                                   0x12, 0x01, 0x63});
  EXPECT_EQ(BadWordsData::Deserialize(bytes), BadWordsData("fr", Words{"a", "b", "c"}));
}

TEST(BadWordsDataRead, CorruptInputIsAClearError) {
  const std::string cases[] = {
      Bytes({0x0a, 0x05, 0x66}),                    // length beyond the end
      Bytes({0x0a}),                                // tag without a value
      Bytes({0x08, 0x01}),                          // field 1 as a varint
      Bytes({0x15, 1, 2, 3, 4}),                    // field 2 as fixed32
      Bytes({0x1b}),                                // unknown field with a group wire type
      Bytes({0x18, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01}),  // varint too long
      Bytes({0x00, 0x01}),                          // tag 0
      Bytes({0x1a, 0x80}),                          // truncated length varint
  };
  for (const std::string& bytes : cases) {
    EXPECT_THROW(BadWordsData::Deserialize(bytes), BadWordsFormatError) << testing::PrintToString(bytes);
  }
}

}  // namespace
}  // namespace vyk::library
