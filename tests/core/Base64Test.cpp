#include "core/Base64.h"

#include <gtest/gtest.h>

namespace vyk::library {
namespace {

// RFC 4648 section 10.
TEST(Base64Test, RfcVectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
    std::optional<std::string> decoded = Base64::TryDecodeToString(encoded);
    ASSERT_TRUE(decoded.has_value()) << encoded;
    EXPECT_EQ(*decoded, plain);
  }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<uint8_t>(i));
  for (std::size_t len = 0; len <= bytes.size(); len += 37) {
    std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(len));
    EXPECT_EQ(Base64::Decode(Base64::Encode(part)), part);
  }
  // Bytes 0xFB 0xFF use both non-alphanumeric characters.
  EXPECT_EQ(Base64::Encode(std::vector<uint8_t>{0xFB, 0xFF}), "+/8=");
}

TEST(Base64Test, RejectsNonCanonicalText) {
  const char* bad[] = {
      "Zg=",        // length not a multiple of four
      "Zg",         // padding missing
      "Zm9v YmFy",  // white space
      "Zm9v\n",     // line break
      "Zh==",       // non-zero pad bits ('h' leaves 0001)
      "Zm9=",       // non-zero pad bits ('9' leaves 01)
      "=Zg=",       // padding first
      "Zg=a",       // padding in the middle
      "Z===",       // three padding characters
      "====",       // nothing but padding
      "Zm-v",       // URL-safe alphabet is not the standard one
      "Zm_v",
      "Zm\xC3\xA9",  // non-ASCII
  };
  for (const char* text : bad) {
    EXPECT_FALSE(Base64::TryDecode(text).has_value()) << text;
    EXPECT_THROW(Base64::Decode(text), FormatException) << text;
  }
  // A NUL inside the text is a bad character too, not an end marker.
  EXPECT_FALSE(Base64::TryDecode(std::string_view("Zm\0v", 4)).has_value());
}

}  // namespace
}  // namespace vyk::library
