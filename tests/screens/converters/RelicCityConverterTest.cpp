// The relic city converter: protection by the server clock, location, distance from the base,
// calendar keys only with a calendar manager, gifts with the alliance's cooldowns, boosts.
#include <gtest/gtest.h>

#include "app/runtime/CountdownTime.h"
#include "app/runtime/ElapsedTime.h"
#include "codec/records/RelicCityServerDataProto.h"
#include "core/IMapLocation.h"
#include "core/MapPlayerSharedData.h"
#include "economy/gifts/GiftingSharedData.h"
#include "net/startup/IServerTimeManager.h"
#include "player/ICalendarManager.h"
#include "tests/screens/converters/GameConverterFixture.h"
#include "tests/binding/ConverterKeys.h"
#include "binding/converters/ModelContextExtensions.h"

namespace vyk::quillon {
namespace {

using testing::ContentsText;

using library::Value;
namespace proto = network::servermessages::protobuf;

// A clock that stands still. Tests place the city's protection relative to now, so the results do
// not depend on how long the test runs.
class ServerClock final : public servertime::IServerTimeManager {
 public:
  void SubscribeTimeUpdated(const TimeUpdatedEvent::SimpleDelegate&) override {}
  void UnsubscribeTimeUpdated(const TimeUpdatedEvent::SimpleDelegate&) override {}
  // Built from the same field as the epoch value, in milliseconds, so the two ways of asking
  // cannot disagree.
  Clock::time_point GetCurrentServerTime() const override { return Clock::time_point(std::chrono::milliseconds(now)); }
  int64_t GetCurrentServerEpochTime() const override { return now; }
  // Server and client time are the same here, in keeping with the zero difference reported below.
  Clock::time_point GetClientTimeFromServerEpoch(int64_t pEpoch) const override {
    return Clock::time_point(std::chrono::milliseconds(pEpoch));
  }
  std::chrono::milliseconds GetClientServerTimeDifference() const override { return {}; }
  int64_t now = 1700000000000;
};

// The player's base at (117, 336). The city is at (120, 340), so the offset is (3, 4) and the
// distance a whole 5.
class Base final : public IMapLocation {
 public:
  library::Point2D Cell() const override { return {117, 336}; }
  engine::Vector3 WorldLocation() const override { return {}; }
};

class MapPlayer final : public MapPlayerSharedData {
 public:
  bool HasPlayerBaseLocation() const override { return true; }
  std::shared_ptr<const IMapLocation> GetPlayerBaseLocation() const override { return std::make_shared<Base>(); }
  int32_t GetPlayerCurrentRealm() const override { return 4; }
};

// A running cooldown with a chosen number of seconds left; its total length is not held here but
// comes from the gift's data.
class Cooldown final : public IGiftingCooldownData {
 public:
  explicit Cooldown(float pRemaining) : remaining(pRemaining) {}
  const std::string& GiftingId() const override { return id; }
  const library::CountdownTime& RemainingTime() const override { return remaining; }
  int64_t TimerId() const override { return 1; }
  std::string id = "gift";
  library::CountdownTime remaining;
};

// Answers cooldowns from a map the test fills and notes each id it is asked for, so a test can
// also prove that no lookup took place.
class Gifting final : public GiftingSharedData {
 public:
  Cooldown GetGiftingCooldown(const std::string& pId) const override {
    // Noted before the search, so a lookup that finds nothing is counted as well.
    asked.push_back(pId);
    auto found = cooldowns.find(pId);
    // Null stands for no running cooldown, which the converter turns into a gift that is ready to
    // collect.
    return found == cooldowns.end() ? nullptr : found->second;
  }
  void GetGiftingCooldownsWithPrefix(const std::string&, std::vector<Cooldown>&) const override {}
  std::map<std::string, GiftingSharedData::Cooldown> cooldowns;
  // Mutable because the lookup that records into it is const.
  mutable std::vector<std::string> asked;
  using Cooldown = GiftingSharedData::Cooldown;
};

class Calendars final : public ICalendarManager {
 public:
  // The return type is qualified because the method has the same name and would hide it inside the
  // class.
  const quillon::CalendarUtility& CalendarUtility() const override { return utility; }
  // Subscribers are dropped, so no tick reaches them; the conversion is checked as a single
  // snapshot.
  void SubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate&) override {}
  void UnsubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate&) override {}
  quillon::CalendarUtility utility;
};

class RelicCityConverterTest : public testing::GameConverterFixture {
 protected:
  void SetUp() override {
    GameConverterFixture::SetUp();
    // The first text shows the boost's additive value, giving "+2"; the second is the fallback for
    // a boost without a description.
    testing::UseTexts({{"BOOST_SPEED", "+{Boost:Additive}"}, {"Missing Boost Description!", "none"}});
    dataCenter->CreateDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY, std::make_shared<MapPlayer>());
    dataCenter->CreateDataContainer<GiftingSharedData>(GiftingSharedData::KEY, std::shared_ptr<GiftingSharedData>(gifting));
    // City 7 in realm 4. The same pair goes into the gifting ids and comes back as cityId and
    // realmId.
    city.id = proto::RelicCityIdProto{7, 4, {}};
    city.location = proto::CoordProto{120, 340, {}};
    // The strings name the boosts and gifts records of the fixture; the last test swaps them for
    // names that lead nowhere.
    city.rewards = proto::RelicCityRewardProto{std::nullopt, std::string("city_boosts"), std::string("gifts_city"), {}};
  }
  // Without a calendar manager the calendar keys are left out, so tests that are not about them
  // omit the argument.
  library::ValueDictionaryPtr Convert(bool pOwned, bool pShowLocation, ICalendarManager* pCalendars = nullptr) {
    return ModelContextExtensions::ToModelContext(city, converterData.get(), dataCenter.get(), pCalendars, clock, pOwned,
                                                  pShowLocation);
  }
  proto::RelicCityServerCityDataProto city;
  ServerClock clock;
  std::shared_ptr<Gifting> gifting = std::make_shared<Gifting>();
};

TEST_F(RelicCityConverterTest, ProtectionFollowsTheServerClock) {
  struct Case {
    int64_t protectedFor;  // ms after now
    bool isProtected;
    float remaining;
  };
  // Milliseconds in, seconds out: 600000 gives 600 and 1 gives 0.001. Protection ends exactly at
  // the timestamp, so 0 is already unprotected, and a moment long past is held at 0 instead of
  // going negative.
  const std::vector<Case> cases = {{600000, true, 600.0F}, {1, true, 0.001F}, {0, false, 0.0F}, {-5000, false, 0.0F}};
  for (const Case& c : cases) {
    city.protectedTimestamp = clock.now + c.protectedFor;
    const auto entry = Convert(false, false);
    EXPECT_EQ(entry->at("isProtected"), Value(c.isProtected)) << c.protectedFor;
    const auto safe = entry->at("safeTime").AsRecord<const library::ElapsedTime>();
    ASSERT_NE(safe, nullptr);
    // The total is a fixed hour whatever remains, even once protection has run out.
    EXPECT_FLOAT_EQ(safe->Total(), 3600.0F);
    // The tolerance is a tenth of the smallest remaining time, so the 1 ms case cannot pass as
    // zero.
    EXPECT_NEAR(safe->Remaining(), c.remaining, 1e-4) << c.protectedFor;
  }
}

TEST_F(RelicCityConverterTest, KeysByTheirConditions) {
  city.protectedTimestamp = clock.now;
  const auto plain = Convert(false, false);
  EXPECT_EQ(ContentsText(plain->at("display"), "Icon"), "city.png");
  EXPECT_EQ(plain->TryGet("Location"), nullptr);
  EXPECT_EQ(plain->TryGet("IsActive"), nullptr);
  EXPECT_EQ(plain->TryGet("Calendar"), nullptr);
  EXPECT_EQ(plain->at("allianceOwned"), Value(false));
  // The distance is written as formatted text, so the expectation goes through the same formatter.
  EXPECT_EQ(plain->at("distance"), Value(GameText::GetAmountStringOf(5.0)));  // (3, 4) from the base

  Calendars calendars;
  // Turns on location and calendar together; the entry without either is kept for the boost checks
  // below.
  const auto located = Convert(true, true, &calendars);
  const auto& location = *located->at("Location").AsDictionary();
  EXPECT_EQ(location.at("x"), Value(120));
  EXPECT_EQ(location.at("y"), Value(340));
  // The key is there because a manager was passed; only its value depends on the city's row.
  EXPECT_EQ(located->at("IsActive"), Value(false));  // the row names no calendar
  ASSERT_NE(located->TryGet("Calendar"), nullptr);

  const auto& boosts = *plain->at("boosts").AsList();
  ASSERT_EQ(boosts.size(), 2u);  // the player's boost, then the alliance's
  EXPECT_EQ(boosts[0].AsDictionary()->at("description"), Value("+2"));
  // The alliance's boost has no description of its own, so the fallback text set in SetUp appears.
  EXPECT_EQ(boosts[1].AsDictionary()->at("description"), Value("none"));
}

TEST_F(RelicCityConverterTest, GiftsCarryTheAlliancesCooldownsOnlyWhenItOwnsTheCity) {
  // Only tree_b gets a running cooldown, which leaves tree_a as the ready gift in the owned case.
  gifting->cooldowns.emplace(GiftingSharedData::GetGiftingIdForRelicCity(7, 4, "tree_b"), std::make_shared<Cooldown>(500.0F));
  const auto notOwned = Convert(false, false);
  const auto& plainGifts = *notOwned->at("gifts").AsList();
  ASSERT_EQ(plainGifts.size(), 2u);
  EXPECT_EQ(plainGifts[0].AsDictionary()->at("Tree"), Value("tree_a"));
  EXPECT_EQ(plainGifts[1].AsDictionary()->at("Tree"), Value("tree_b"));
  // The gift's full cooldown of 86400 seconds, a day, and not the 500 seconds left: the running
  // cooldown matters to the owner only.
  EXPECT_EQ(plainGifts[1].AsDictionary()->at("cooldown"), Value(GameText::GetTimeAmountStringFrom(86400)));
  EXPECT_EQ(ContentsText(plainGifts[1].AsDictionary()->at("display"), "Icon"), "tree_b.png");
  EXPECT_EQ(plainGifts[1].AsDictionary()->TryGet("readyToCollect"), nullptr);
  // The cooldown must not even be asked for, which is stronger than its keys being absent.
  EXPECT_TRUE(gifting->asked.empty());

  const auto owned = Convert(true, false);
  const auto& gifts = *owned->at("gifts").AsList();
  ASSERT_EQ(gifts.size(), 2u);
  const auto& free = *gifts[0].AsDictionary();
  EXPECT_EQ(free.at("readyToCollect"), Value(true));  // no cooldown running
  // A ready gift has no countdown at all, rather than one at zero.
  EXPECT_EQ(free.TryGet("elapsedCooldown"), nullptr);
  EXPECT_EQ(free.at("cityId"), Value(7));
  EXPECT_EQ(free.at("realmId"), Value(4));
  const auto& waiting = *gifts[1].AsDictionary();
  EXPECT_EQ(waiting.at("readyToCollect"), Value(false));
  const auto countdown = waiting.at("elapsedCooldown").AsRecord<const library::ElapsedTime>();
  ASSERT_NE(countdown, nullptr);
  // The countdown joins two sources: the total from the gift's data, the remaining 500 seconds
  // from the gifting record.
  EXPECT_FLOAT_EQ(countdown->Total(), 86400.0F);
  EXPECT_FLOAT_EQ(countdown->Remaining(), 500.0F);

  // No gift record, or no reference: an empty list; a boosts reference naming nothing likewise.
  city.rewards = proto::RelicCityRewardProto{std::nullopt, std::string("nothing"), std::string("gifts_missing"), {}};
  // Converted as the owner, so the empty lists come from the missing records and not from the
  // ownership check.
  const auto bare = Convert(true, false);
  EXPECT_TRUE(bare->at("gifts").AsList()->empty());
  EXPECT_TRUE(bare->at("boosts").AsList()->empty());
  // Now the whole reward block is absent, not just a name in it; the key must still hold an empty
  // list.
  city.rewards.reset();
  EXPECT_TRUE(Convert(true, false)->at("gifts").AsList()->empty());
}

}  // namespace
}  // namespace vyk::quillon
