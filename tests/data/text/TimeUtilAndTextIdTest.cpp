// Time conversions and the text id look-ups.
#include <gtest/gtest.h>

#include <limits>

#include "data/text/GameTextID.h"
#include "data/text/TimeUtil.h"

namespace vyk::quillon {
namespace {

using Unit = TimeUtil::TimeUnit;

TEST(TimeUtilTest, SignificantAmounts) {
  struct Case {
    int32_t seconds;
    int32_t amount;
    Unit unit;
  };
  // The largest unit that fits at least once is chosen, and the division cuts off the rest: 604799
  // is one second short of a week and gives 6 days, 2629745 is one short of a month and gives 4
  // weeks. The largest int32_t holds 68 years of 31556952 seconds. Zero and negative amounts stay
  // in seconds.
  const Case cases[] = {{59, 59, Unit::SECONDS},     {60, 1, Unit::MINUTES},         {3599, 59, Unit::MINUTES},
                        {604799, 6, Unit::DAYS},      {604800, 1, Unit::WEEKS},       {2629745, 4, Unit::WEEKS},
                        {2629746, 1, Unit::MONTHS},   {31556952, 1, Unit::YEARS},     {0, 0, Unit::SECONDS},
                        {-5, -5, Unit::SECONDS},      {std::numeric_limits<int32_t>::max(), 68, Unit::YEARS}};
  for (const auto& c : cases) {
    // Starts at a value that no case expects, so a call that leaves the amount unwritten fails the
    // check.
    int32_t amount = -1;
    EXPECT_EQ(TimeUtil::GetSignificantTimeAmount(c.seconds, amount), c.unit) << c.seconds;
    EXPECT_EQ(amount, c.amount) << c.seconds;
  }
  // A unit outside the enum gets the largest int32_t, not zero, so dividing by the result stays
  // defined.
  EXPECT_EQ(TimeUtil::GetSecondsInTimeUnit(static_cast<Unit>(8)), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(TimeUtil::GetSecondsInTimeUnit(static_cast<Unit>(-1)), std::numeric_limits<int32_t>::max());
}

TEST(TimeUtilTest, NextTimeDivisions) {
  // The result is the next full multiple of the unit after the given time. With NONE the unit
  // follows from the amount: 50 counts in seconds and gives 51, while 3540 is 59 minutes and gives
  // 60 minutes, or 3600. Close to the top the unit is years, and 69 of them would exceed int32_t.
  EXPECT_EQ(TimeUtil::GetNextTimeDivision(50, Unit::NONE), 51);
  EXPECT_EQ(TimeUtil::GetNextTimeDivision(59, Unit::NONE), 60);
  EXPECT_EQ(TimeUtil::GetNextTimeDivision(30, Unit::MINUTES), 60);
  EXPECT_EQ(TimeUtil::GetNextTimeDivision(3540, Unit::NONE), 3600);
  // Near the top of the range the sum saturates instead of wrapping.
  EXPECT_EQ(TimeUtil::GetNextTimeDivision(std::numeric_limits<int32_t>::max() - 5, Unit::NONE),
            std::numeric_limits<int32_t>::max());
}

TEST(TimeUtilTest, Conversions) {
  EXPECT_FLOAT_EQ(TimeUtil::FromMillisecondsToSeconds(1500), 1.5F);
  EXPECT_FLOAT_EQ(TimeUtil::FromMillisecondsToSeconds(-1500), -1.5F);
  const auto moment = TimeUtil::FromEpochTimeInMilliseconds(1000000);
  EXPECT_EQ(TimeUtil::GetEpochTimeInMilliseconds(moment), 1000000);
  // Whole seconds are cut off towards zero on both sides: 1999 milliseconds give 1 when the first
  // time is earlier and -1 when it is later, not -2.
  EXPECT_EQ(TimeUtil::GetTimePastBetweenInSeconds(1000000 - 1999, moment), 1);
  EXPECT_EQ(TimeUtil::GetTimePastBetweenInSeconds(1000000 + 1999, moment), -1);
  EXPECT_EQ(TimeUtil::GetEpochTimeInMilliseconds(TimeUtil::FromEpochTimeInMilliseconds(0)), 0);
  EXPECT_EQ(TimeUtil::GetTimespanFromSeconds(1.25F).count(), 1250);
  EXPECT_EQ(TimeUtil::GetTimespanFromSeconds(-1.5F).count(), -1500);
  EXPECT_GT(TimeUtil::GetTimespanFromSeconds(1e30F).count(), 0) << "saturates";
  // The distance from the smallest int64_t does not fit, so it is capped at the largest value in
  // milliseconds before the division by 1000.
  EXPECT_EQ(TimeUtil::GetTimePastBetweenInSeconds(std::numeric_limits<int64_t>::min(), moment),
            std::numeric_limits<int64_t>::max() / 1000);
}

TEST(GameTextIDTest, ConstantsAndLookUps) {
  EXPECT_EQ(GameTextID::NONE_TEXT, "NONE_TEXT");
  // A constant's name need not equal its text, and two constants may share one id, so code should
  // use the constants and not spell the ids out.
  EXPECT_EQ(GameTextID::ALL_TEXT, "ALL");
  EXPECT_EQ(GameTextID::MARCH_TITLE, GameTextID::SEND_MARCH_NAME);
  EXPECT_EQ(GameTextID::ANY_LANE_POS_LOC_ID, GameTextID::ANY_TEXT);
  EXPECT_EQ(GameTextID::CALENDAR_EVENTS_DETAILS_TITLE, "CALENDAR_EVENTS_DETAILS_TITLE");
  EXPECT_EQ(GameTextID::GetRankNumberTextID(AllianceMemberRank::None), "");
  EXPECT_EQ(GameTextID::GetRankNumberTextID(AllianceMemberRank::Leader), "RANK5_TEXT");
  EXPECT_EQ(GameTextID::GetHeroRarityID(0, false), "");
  // Rarities outside the known range give an empty id on both sides, at 0 and at 6, and
  // GameText::Get turns an empty id into an empty text.
  EXPECT_EQ(GameTextID::GetHeroRarityID(6, true), "");
  EXPECT_EQ(GameTextID::GetHeroRarityID(3, true), "RARE_RARITY_SENTENCE_TEXT");
  // When both flags are set, the owner's own colour wins over the ally colour.
  EXPECT_EQ(GameTextID::GetOwnerColorID(true, true), "MAPTILE_OWNER_SELF_COLOR");
  EXPECT_EQ(GameTextID::GetOwnerColorID(false, true), "MAPTILE_OWNER_ALLY_COLOR");
  EXPECT_EQ(GameTextID::GetAllegianceTextID(DeploymentAllegiance::YOU, true), "ARMY_ALLEGIANCE_SELF_PREFIX");
  // A number cast to the enum without a matching entry must give an empty id, not a read past a
  // table.
  EXPECT_EQ(GameTextID::GetAllegianceTextID(static_cast<DeploymentAllegiance>(9), true), "");
  EXPECT_EQ(GameTextID::GetRadarTimePrefixID(RadarTimeType::Return), "RETURNING_IN_TEXT");
  EXPECT_EQ(GameTextID::GetRadarTimePrefixID(static_cast<RadarTimeType>(10)), "");
  EXPECT_EQ(GameTextID::GetRecruitTypeTextID(RecruitType::Invitational), "ALLIANCE_INVITATION_TEXT");
  EXPECT_EQ(GameTextID::GetHeaderElementTextID(HeaderElement::NONE), "");
  EXPECT_EQ(GameTextID::GetHeaderElementTextID(HeaderElement::TAG), "HEADER_TAG_TEXT");
}

}  // namespace
}  // namespace vyk::quillon
