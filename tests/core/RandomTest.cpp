#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/AshveldSharedRandom.h"
#include "core/CollectionErrors.h"
#include "core/RandomExtension.h"
#include "core/VykRandom.h"

namespace vyk::library {
namespace {

// Exposes the protected core step so the tests can count steps.
class SteppedRandom : public AshveldSharedRandom {
 public:
  using AshveldSharedRandom::AshveldSharedRandom;
  using AshveldSharedRandom::Next;
};

// Every vector below was computed with python3 from the published generator,
// independently of this code:
//   s = (seed ^ 0x5DEECE66D) & (2**48-1)
//   step(bits): s = (s*0x5DEECE66D + 0xB) & (2**48-1); return s >> (48-bits)
//   nextDouble = ((step(26) << 27) + step(27)) / 2**53
//   nextInt(n): power of two -> (n*step(31)) >> 31; else draw bits = step(31),
//               val = bits % n, redraw while bits - val + n - 1 >= 2**31.

TEST(AshveldSharedRandom, StateFollowsThePublishedStep) {
  SteppedRandom r(0);
  EXPECT_EQ(r.State(), 0x5DEECE66DULL);
  r.Next(1);
  EXPECT_EQ(r.State(), 0xBB20B4600A74ULL);
  EXPECT_EQ(r.State(), (0x5DEECE66DULL * 0x5DEECE66DULL + 0xB) & ((1ULL << 48) - 1));
}

TEST(AshveldSharedRandom, KnownSequences) {
  AshveldSharedRandom ints(42);
  std::vector<int32_t> drawn;
  for (int i = 0; i < 10; ++i) drawn.push_back(ints.NextInt(10));
  EXPECT_EQ(drawn, (std::vector<int32_t>{0, 3, 8, 4, 0, 5, 5, 8, 9, 3}));

  AshveldSharedRandom powers(42);
  drawn.clear();
  for (int i = 0; i < 5; ++i) drawn.push_back(powers.NextInt(16));
  EXPECT_EQ(drawn, (std::vector<int32_t>{11, 0, 10, 0, 4}));

  AshveldSharedRandom doubles(42);
  EXPECT_DOUBLE_EQ(doubles.NextDouble(), 0.7275636800328681);
  EXPECT_DOUBLE_EQ(doubles.NextDouble(), 0.6832234717598454);
  EXPECT_DOUBLE_EQ(doubles.NextDouble(), 0.30871945533265976);

  // A negative 32-bit seed widened with its sign.
  SteppedRandom raw(static_cast<uint64_t>(static_cast<int64_t>(-7)));
  std::vector<uint32_t> words;
  for (int i = 0; i < 4; ++i) words.push_back(raw.Next(32));
  EXPECT_EQ(words, (std::vector<uint32_t>{1155869324u, 3871902595u, 2891291180u, 4062375415u}));

  AshveldSharedRandom big(123456789);
  drawn.clear();
  for (int i = 0; i < 3; ++i) drawn.push_back(big.NextInt(1000000007));
  EXPECT_EQ(drawn, (std::vector<int32_t>{426010958, 639209593, 981296483}));

  AshveldSharedRandom range(2026);
  drawn.clear();
  for (int i = 0; i < 8; ++i) drawn.push_back(range.Range(3, 5));
  EXPECT_EQ(drawn, (std::vector<int32_t>{5, 4, 4, 3, 3, 4, 5, 4}));
}

TEST(AshveldSharedRandom, RejectedDrawIsDrawnAgain) {
  // For seed 102947 the first 31-bit draw (2114522816) falls in the rejected tail for
  // n = 1000000007; the second draw gives 670588846.
  SteppedRandom r(102947);
  SteppedRandom twin(102947);
  EXPECT_EQ(r.NextInt(1000000007), 670588846);
  twin.Next(31);
  twin.Next(31);
  EXPECT_EQ(r.State(), twin.State());
}

TEST(AshveldSharedRandom, StepCountsOfEachDraw) {
  SteppedRandom a(9), b(9);
  a.NextDouble();
  b.Next(1);
  b.Next(1);
  EXPECT_EQ(a.State(), b.State());
  EXPECT_EQ(a.NextInt(1), 0);
  b.Next(1);
  EXPECT_EQ(a.State(), b.State());
  a.value();
  b.Next(1);
  b.Next(1);
  EXPECT_EQ(a.State(), b.State());
  a.Next();  // the interface's integer draw takes two steps as well
  b.Next(1);
  b.Next(1);
  EXPECT_EQ(a.State(), b.State());
}

TEST(AshveldSharedRandom, SameSeedSameMixedSequence) {
  AshveldSharedRandom a(77), b(77);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(a.NextInt(i + 1), b.NextInt(i + 1));
    EXPECT_EQ(a.NextDouble(), b.NextDouble());
    EXPECT_EQ(a.Range(-3, 9), b.Range(-3, 9));
    EXPECT_EQ(a.Range(0.5f, 2.5f), b.Range(0.5f, 2.5f));
    EXPECT_EQ(a.Range(0.5, 2.5), b.Range(0.5, 2.5));
    EXPECT_EQ(a.RandomRange(-1.0, 1.0), b.RandomRange(-1.0, 1.0));
    EXPECT_EQ(a.RandomRangeInt(1.9, 6.9), b.RandomRangeInt(1.9, 6.9));
    EXPECT_EQ(a.Next(), b.Next());
  }
}

TEST(AshveldSharedRandom, RangesAndErrors) {
  AshveldSharedRandom r(5);
  std::set<int32_t> seen;
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(r.Range(3, 3), 3);
    seen.insert(r.Range(3, 4));
    const double v = r.RandomRangeInt(1.9, 3.9);  // truncated to 1..3
    EXPECT_GE(v, 1.0);
    EXPECT_LE(v, 3.0);
    const int32_t n = r.Next();
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 2147483647);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{3, 4}));
  for (int32_t n : {0, -3}) {
    try {
      r.NextInt(n);
      ADD_FAILURE();
    } catch (const ArgumentError& e) {
      EXPECT_EQ(std::string(e.what()), "n must be positive, was: [" + std::to_string(n) + "]");
    }
  }
  EXPECT_THROW(r.Range(5, 3), ArgumentError);
  EXPECT_NO_THROW(r.RandomRangeInt(1e300, -1e300 * 10));  // out-of-range script numbers saturate instead of being undefined
}

// Scripts reach the core step with any number of bits; outside 1 to 32 it is refused before
// the state moves, so the sequence goes on as if the call had not been made.
TEST(AshveldSharedRandom, TheCoreStepTakesOneToThirtyTwoBits) {
  SteppedRandom r(9);
  SteppedRandom twin(9);
  for (int bits : {0, -1, 33, 48, 49, 64, 1000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    try {
      r.Next(bits);
      ADD_FAILURE() << bits;
    } catch (const ArgumentError& e) {
      EXPECT_EQ(std::string(e.what()), "bits must be from 1 to 32, was: [" + std::to_string(bits) + "]");
    }
    EXPECT_EQ(r.State(), twin.State()) << bits;
  }
  EXPECT_EQ(r.Next(1), twin.Next(1));
  EXPECT_EQ(r.Next(32), twin.Next(32));
}

TEST(VykRandom, RepeatsForASeedAndNeverDrawsTheEnd) {
  VykRandom a(11), b(11);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    EXPECT_EQ(a.value(), b.value());
  }
  std::set<int32_t> seen;
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(a.Range(3, 3), 3);
    EXPECT_EQ(a.Range(3, 4), 3);
    seen.insert(a.Range(-2, 2));
    const float f = a.Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
    const int32_t n = a.Next();
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 2147483647);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{-2, -1, 0, 1}));
  EXPECT_THROW(a.Range(4, 3), ArgumentError);
  EXPECT_EQ(a.Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min() + 1),
            std::numeric_limits<int32_t>::min());

  VykRandom c(11);
  c.Range(0, 1000);
  c.SetSeed(11);
  VykRandom d(11);
  EXPECT_EQ(c.Range(0, 1000), d.Range(0, 1000));
  EXPECT_EQ(&VykRandom::Default(), &VykRandom::Default());
}

TEST(RandomExtension, DrawsHundredths) {
  VykRandom r(3);
  EXPECT_FLOAT_EQ(RandomExtension::Next(r, 0.5f, 0.5f), 0.5f);
  std::set<int> hundredths;
  for (int i = 0; i < 2000; ++i) {
    const float v = RandomExtension::Next(r, 0.125f, 1.0f);
    EXPECT_GE(v, 0.12f);
    EXPECT_LE(v, 0.99f + 1e-6f);
    hundredths.insert(static_cast<int>(v * 100.0f + 0.5f));
  }
  EXPECT_EQ(*hundredths.begin(), 12);
  EXPECT_EQ(*hundredths.rbegin(), 99);
  EXPECT_THROW(RandomExtension::Next(r, 1.0f, 0.5f), ArgumentError);
}

}  // namespace
}  // namespace vyk::library
