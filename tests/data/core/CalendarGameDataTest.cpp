// The calendar table read from a small file: look-ups by reference and the seconds maker.
#include "data/core/CalendarGameData.h"

#include <gtest/gtest.h>

#include "codec/tables/TableCodec.h"
#include "data/core/GameData.h"

namespace vyk::quillon {
namespace {

// Encodes calendars made by CalendarData::FromSeconds, reads them back through
// CalendarGameData::Create, and checks the look-ups and the stored times. FromSeconds takes the
// start in milliseconds but the duration and the cooldown in seconds, and multiplies only those
// two by 1000. References are compared exactly, and the first match in table order wins.
TEST(CalendarGameDataTest, LookUpTakesTheFirstExactReference) {
  data::CalendarGameDataStorage storage;
  storage.calendars.push_back(data::CalendarData::FromSeconds("weekly", 1700000000000LL, 3600, 4, 60));
  storage.calendars.push_back(data::CalendarData::FromSeconds("Weekly", 1, 1, 1, 1));
  storage.calendars.push_back(data::CalendarData::FromSeconds("weekly", 2, 2, 2, 2));
  // The row without a reference still takes a place in the table but cannot be found by look-up.
  storage.calendars.emplace_back();  // no reference
  const auto table = CalendarGameData::Create(codec::EncodeTable(storage));
  ASSERT_EQ(table->GetAllCalendars().size(), 4U);
  const data::CalendarData* weekly = table->GetFromReference("weekly");
  ASSERT_NE(weekly, nullptr);
  EXPECT_EQ(weekly, &table->GetAllCalendars()[0]) << "the earlier of two";
  EXPECT_EQ(weekly->DurationMilliseconds, 3600000);
  EXPECT_EQ(weekly->RepeatCooldownMilliseconds, 60000);
  EXPECT_EQ(table->GetFromReference("Weekly"), &table->GetAllCalendars()[1]) << "case-sensitive";
  EXPECT_EQ(table->GetFromReference("monthly"), nullptr);
  EXPECT_EQ(table->GetFromReference(""), nullptr) << "an absent reference is not the empty one";
}

TEST(CalendarGameDataTest, SecondsBecomeMillisecondsBeyondThirtyTwoBits) {
  // The 30LL keeps the arithmetic in 64 bits. Thirty days are 2592000 seconds, or 2592000000
  // milliseconds, which is above the int32_t maximum of 2147483647.
  const int64_t thirtyDays = 30LL * 24 * 60 * 60;
  const auto calendar = data::CalendarData::FromSeconds("c", 5, thirtyDays, 2147483647, thirtyDays);
  EXPECT_EQ(calendar.RepeatCooldownMilliseconds, 2592000000LL);
  EXPECT_EQ(calendar.DurationMilliseconds, 2592000000LL);
  EXPECT_EQ(calendar.StartTimeMillisecondsEpochUTC, 5);
  EXPECT_EQ(calendar.RepeatNumber, 2147483647);
  // The encoded form must carry 64 bits as well, so the value is checked again after a round trip.
  const auto decoded = CalendarGameData::Create(codec::EncodeTable(data::CalendarGameDataStorage{{calendar}}));
  EXPECT_EQ(decoded->GetFromReference("c")->RepeatCooldownMilliseconds, 2592000000LL);
}

TEST(CalendarGameDataTest, ACorruptFileFailsCreate) {
  // Damaged bytes raise GameDataLoadError instead of yielding a partly filled table.
  EXPECT_THROW(CalendarGameData::Create(std::string("\x0a\x7f\x08\x07", 4)), GameDataLoadError);
  EXPECT_TRUE(CalendarGameData::Create("")->GetAllCalendars().empty());
}

}  // namespace
}  // namespace vyk::quillon
