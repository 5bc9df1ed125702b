#pragma once
// Helpers for the game data table tests: the protoc-encoded fixtures of
// fixtures/*.txtpb, hand-written hex decoded as a whole table file, and the
// check that protoc's generated parser of the mirror proto/GameTables.proto
// reads our encoding as it reads the fixture.
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "codec/tables/TableCodec.h"
#include "tests/codec/CodecTestSupport.h"

#if VYK_CODEC_TABLE_MIRROR
#include <google/protobuf/util/message_differencer.h>

#include "GameTables.pb.h"
#endif

namespace vyk::codec::tabletest {

inline std::string TableFixture(std::string_view name) {
  const std::string path = std::string(VYK_CODEC_TABLE_FIXTURE_DIR) + "/" + std::string(name) + ".bin";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("missing fixture " + path);
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <class Root>
Root DecodeBytes(std::string_view bytes, std::string_view what) {
  auto result = DecodeTable<Root>(bytes);
  if (!result.ok()) {
    ADD_FAILURE() << what << ": " << result.error().message;
    return Root{};
  }
  return std::move(result).value();
}

template <class Root>
Root DecodeFixture(std::string_view name) {
  return DecodeBytes<Root>(TableFixture(name), name);
}

template <class Root>
Root DecodeHex(std::string_view hex) {
  return DecodeBytes<Root>(testing::Hex(hex), hex);
}

// The decode failure message, or "" when the bytes decode.
template <class Root>
std::function<std::string(std::string_view)> Decoder() {
  return [](std::string_view bytes) {
    auto result = DecodeTable<Root>(bytes);
    return result.ok() ? std::string() : result.error().message;
  };
}

struct BadFile {
  const char* name;
  std::function<std::string(std::string_view)> decode;
  std::string bytes;
  const char* reason;  // a part of the failure message
};

inline void ExpectFailures(std::initializer_list<BadFile> files) {
  for (const BadFile& file : files) {
    SCOPED_TRACE(file.name);
    const std::string message = file.decode(file.bytes);
    EXPECT_FALSE(message.empty());
    EXPECT_NE(message.find(file.reason), std::string::npos) << message;
  }
}

struct GoldenVector {
  const char* name;
  std::function<std::string()> encode;
  const char* expected;
};

inline void ExpectGolden(std::initializer_list<GoldenVector> vectors) {
  for (const GoldenVector& vector : vectors) {
    SCOPED_TRACE(vector.name);
    EXPECT_EQ(testing::ToHex(vector.encode()), vector.expected);
  }
}

// Our encoding of `root`, read by protoc's parser, equals the fixture read by
// the same parser.
template <class Mirror, class Root>
void ExpectProtocReadsTheSame(std::string_view name, const Root& root) {
#if VYK_CODEC_TABLE_MIRROR
  Mirror expected;
  ASSERT_TRUE(expected.ParseFromString(TableFixture(name)));
  Mirror actual;
  ASSERT_TRUE(actual.ParseFromString(EncodeTable(root)));
  std::string differences;
  google::protobuf::util::MessageDifferencer differencer;
  differencer.ReportDifferencesToString(&differences);
  EXPECT_TRUE(differencer.Compare(expected, actual)) << name << ":\n" << differences;
#else
  (void)name;
  (void)root;
  GTEST_SKIP() << "built without libprotobuf: the reference parser is missing";
#endif
}

#if VYK_CODEC_TABLE_MIRROR
#define VYK_TABLE_MIRROR(NAME) ::mirror::tables::NAME
#else
struct NoMirror {};
#define VYK_TABLE_MIRROR(NAME) ::vyk::codec::tabletest::NoMirror
#endif

// Boostable numbers of each class, as the tables hold them.
template <class Number>
std::shared_ptr<Number> MakeBoostable(decltype(Number::Value) value, std::string boostableBy) {
  auto number = std::make_shared<Number>();
  number->Value = value;
  number->BoostableBy = std::move(boostableBy);
  return number;
}
inline std::shared_ptr<quillon::data::BoostableInt> Int(int32_t value, std::string boostableBy = "") {
  return MakeBoostable<quillon::data::BoostableInt>(value, std::move(boostableBy));
}
inline std::shared_ptr<quillon::data::BoostableLong> Long(int64_t value, std::string boostableBy = "") {
  return MakeBoostable<quillon::data::BoostableLong>(value, std::move(boostableBy));
}
inline std::shared_ptr<quillon::data::BoostableFloat> Float(float value, std::string boostableBy = "") {
  return MakeBoostable<quillon::data::BoostableFloat>(value, std::move(boostableBy));
}

}  // namespace vyk::codec::tabletest
