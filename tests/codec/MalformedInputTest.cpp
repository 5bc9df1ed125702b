// Malformed and hostile document bodies: each fails with a clear error, never
// a crash, an out-of-bounds read or a silently empty document.
#include <gtest/gtest.h>

#include <string>

#include "codec/DocumentCodec.h"
#include "tests/codec/CodecTestSupport.h"

namespace vyk::codec {
namespace {

using testing::Fixture;
using testing::Hex;

// Feeds the decoder bad protobuf bytes in two ways: short hand-written bodies, each tied to text
// its error must hold, and valid fixtures cut short or altered one byte at a time. The table and
// path tests fix what the message says, while the sweeps accept either outcome and ask only that a
// failure carries a message. Each body goes through DecodeBinaryBody, where the message type picks
// the document to read.
struct MalformedCase {
  const char* name;
  int32_t messageType;
  const char* hex;
  const char* expectedReason;
};

// In 12 03 0a 05 08 the outer field has its 3 bytes, but the field inside asks for 5 with 1 left.
// In 80 80 80 80 10 00 the header is 2^32; shifted right by 3 it gives field 2^29, one above the
// limit.
const MalformedCase kCases[] = {
    {"truncated varint value", 1, "08 80", "truncated varint"},
    {"truncated field header", 1, "80", "truncated varint"},
    {"varint longer than ten bytes", 1, "08 ff ff ff ff ff ff ff ff ff ff 01", "longer than ten bytes"},
    {"length past the body", 1, "12 05 0a", "runs past its frame"},
    {"nested length past its own frame", 1, "12 03 0a 05 08", "runs past its frame"},
    {"length near 2^32", 1, "12 ff ff ff ff 0f", "runs past its frame"},
    {"field number 0", 1, "00 01", "field number 0"},
    {"field number above 2^29 - 1", 1, "80 80 80 80 10 00", "out of range"},
    {"group wire type", 1, "0b", "unsupported wire type 3"},
    {"wire type 7", 1, "0f", "unsupported wire type 7"},
    {"list of records sent as a varint", 1, "10 01", "arrived as varint"},
    {"number sent length-delimited", 1, "0a 00", "arrived as length-delimited"},
    {"string sent as a varint", 1, "12 02 18 01", "arrived as varint"},
    {"float sent as a varint", 1, "22 02 58 00", "arrived as varint"},
    {"truncated fixed32", 1, "22 03 5d 00 00", "truncated fixed32"},
    {"truncated fixed64", 2, "4a 05 1a 03 19 00 00", "truncated fixed64"},
    {"double sent as fixed32", 2, "4a 07 1a 05 1d 00 00 00 00", "arrived as fixed32"},
    {"truncated unknown field", 3, "0a 02 f8 01", "truncated varint"},
    {"truncated unknown fixed64", 2, "41 00 00", "truncated fixed64"},
    {"unknown message type", 4, "", "carries no document"},
};

TEST(MalformedInput, EveryCaseFailsWithItsReason) {
  for (const MalformedCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto result = DecodeBinaryBody(c.messageType, Hex(c.hex));
    // A row that decodes ends the whole test here, because the next check reads the error; a wrong
    // reason only marks the row and lets the loop go on.
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().message.find(c.expectedReason), std::string::npos)
        << result.error().message;
  }
}

TEST(MalformedInput, ErrorNamesThePathToTheBrokenMember) {
  const auto result = DecodeBinaryBody(1, Hex("12 03 0a 05 08"));
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().message.find("MapViewData.BaseBuildings > MapBaseEntityData.Basic"),
            std::string::npos)
      << result.error().message;
}

TEST(MalformedInput, EveryTruncationOfAValidBodyDecodesOrFailsCleanly) {
  // Cutting a valid document anywhere either leaves a shorter valid document
  // (a cut between top-level fields) or fails; it never reads past the cut.
  const std::string full = Fixture("map_view_full");
  int failures = 0;
  for (size_t cut = 0; cut < full.size(); ++cut) {
    const std::string prefix = full.substr(0, cut);
    const auto result = DecodeBinaryBody(1, prefix);
    if (!result.ok()) {
      ++failures;
      EXPECT_FALSE(result.error().message.empty());
    }
  }
  // Proves the loop met errors at all: the empty prefix at cut 0 decodes, so some cut has to fall
  // inside a field.
  EXPECT_GT(failures, 0);
}

TEST(MalformedInput, CorruptedBytesNeverCrash) {
  // Each single byte of valid documents replaced by a few hostile values.
  for (const char* fixture : {"map_view_full", "player_document_full", "relic_cities_full"}) {
    const std::string original = Fixture(fixture);
    // rfind from position 0 tests for a prefix. Names that start with neither map nor player are
    // decoded as type 3, so a new fixture has to fit this choice.
    const int32_t type = std::string(fixture).rfind("map", 0) == 0 ? 1
                         : std::string(fixture).rfind("player", 0) == 0 ? 2 : 3;
    for (size_t i = 0; i < original.size(); ++i) {
      for (unsigned char value : {0x00, 0x07, 0x7f, 0x80, 0xff}) {
        std::string bytes = original;
        bytes[i] = static_cast<char>(value);
        const auto result = DecodeBinaryBody(type, bytes);
        if (!result.ok()) {
          EXPECT_FALSE(result.error().message.empty());
        }
      }
    }
  }
}

}  // namespace
}  // namespace vyk::codec
