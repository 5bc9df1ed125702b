// The sample world's answers to the player's item uses and trained units: the peace shield's use
// pushes the player's boosts with the shield's timed boost beside those still running (and the
// next boost list holds it); the order that brings the trained units to five pushes the trainer
// achievement completed and the spring gift bar's new points, once, and the next gift bar lists
// show them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "records/StringUtil.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/SampleWorld.h"

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;

// Collects what is written; the pushes made later are kept apart, never written.
class CollectingConnection final : public TcpConnection {
 public:
  uint64_t Id() const override { return 1; }
  void Send(std::vector<uint8_t> pBytes) override { sent.insert(sent.end(), pBytes.begin(), pBytes.end()); }
  void SendAfter(std::chrono::milliseconds, std::vector<uint8_t>, std::function<void()>) override { ++later; }
  void Close() override {}

  std::vector<Json> Take() {
    std::vector<Json> messages;
    size_t at = 0;
    while (at + 12 <= sent.size()) {
      const size_t size = (size_t{sent[at + 8]} << 24) | (size_t{sent[at + 9]} << 16) | (size_t{sent[at + 10]} << 8) | size_t{sent[at + 11]};
      messages.push_back(Json::parse(sent.begin() + static_cast<std::ptrdiff_t>(at + 12),
                                     sent.begin() + static_cast<std::ptrdiff_t>(at + 12 + size))["data"]);
      at += 12 + size;
    }
    sent.clear();
    return messages;
  }
  size_t later = 0;

 private:
  std::vector<uint8_t> sent;
};

std::string Tag(const std::string& pClass) { return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages"; }

struct SampleWorld {
  SampleWorld() : scripts(InstallSampleWorld(protocol)) {}
  std::vector<Json> Ask(const std::string& pClass, Json pFields = Json::object()) {
    pFields["$type"] = Tag(pClass);
    pFields["id"] = ++lastId;
    const std::string text = Json{{"data", pFields}}.dump();
    const auto n = static_cast<uint32_t>(text.size());
    std::vector<uint8_t> frame;
    for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<uint8_t>(n >> shift));
    frame.insert(frame.end(), text.begin(), text.end());
    protocol.OnReceived(connection, frame);
    return connection.Take();
  }
  GameProtocol protocol;
  std::shared_ptr<SampleWorldScripts> scripts;
  CollectingConnection connection;
  int32_t lastId = 0;
};

// The messages of the class among pMessages.
std::vector<Json> OfClass(const std::vector<Json>& pMessages, const std::string& pClass) {
  std::vector<Json> found;
  for (const Json& message : pMessages) {
    if (GameProtocol::ClassNameOf(message) == pClass) found.push_back(message);
  }
  return found;
}

TEST(SampleWorldItemsAndTrainingTest, TheShieldsUsePushesItsTimedBoostBesideTheRunningOnesAndTheNextListHoldsIt) {
  SampleWorld world;
  const int32_t shield = quillon::StringUtil::GetStringHash("Item_Shield_8h");
  const int32_t shieldBoost = quillon::StringUtil::GetStringHash("ShieldBoost");
  // The client's start-up list: the sample's two timed boosts.
  const auto listed = OfClass(world.Ask("GetBoostsNetRequest"), "GetBoostsNetResponse");
  ASSERT_EQ(listed.size(), 1U);
  ASSERT_EQ(listed[0]["temporaryBoosts"].size(), 2U);

  // Another item's use begins no boost.
  const int32_t speedUp = quillon::StringUtil::GetStringHash("Item_Speedup_5m");
  auto answer = world.Ask("ConsumeItemsNetRequest", {{"consumeItems", {{std::to_string(speedUp), 1}}}});
  EXPECT_EQ(OfClass(answer, "ConsumeItemsNetResponse").size(), 1U);
  EXPECT_TRUE(OfClass(answer, "BoostsUpdatedNetResponse").empty());

  answer = world.Ask("ConsumeItemsNetRequest", {{"consumeItems", {{std::to_string(shield), 1}}}});
  ASSERT_EQ(OfClass(answer, "ConsumeItemsNetResponse").size(), 1U);
  const auto pushed = OfClass(answer, "BoostsUpdatedNetResponse");
  ASSERT_EQ(pushed.size(), 1U);
  EXPECT_EQ(pushed[0]["deltas"], Json::array({{{"id", shieldBoost}, {"additive", 0}, {"percent", 1.0F}}}));
  // The timed list replaces the client's: the sample's two (still running) and the shield's.
  const Json& timed = pushed[0]["temporaryBoosts"];
  ASSERT_EQ(timed.size(), 3U);
  EXPECT_EQ(timed[0]["itemId"], 9001);
  EXPECT_EQ(timed[1]["itemId"], 9002);
  EXPECT_EQ(timed[0]["endTime"], listed[0]["temporaryBoosts"][0]["endTime"]) << "the sample boost runs on from the first list";
  EXPECT_EQ(timed[2]["itemId"], shield);
  EXPECT_EQ(timed[2]["endTime"].get<int64_t>() - timed[2]["startTime"].get<int64_t>(), 8LL * 3600 * 1000);
  EXPECT_EQ(timed[2]["boostData"]["id"], shieldBoost);

  // A list asked for later holds the shield's boost and its time.
  const auto again = OfClass(world.Ask("GetBoostsNetRequest"), "GetBoostsNetResponse");
  ASSERT_EQ(again.size(), 1U);
  const Json& boosts = again[0]["boosts"];
  EXPECT_TRUE(std::any_of(boosts.begin(), boosts.end(), [&](const Json& pBoost) { return pBoost["id"] == shieldBoost; }));
  ASSERT_EQ(again[0]["temporaryBoosts"].size(), 3U);
  EXPECT_EQ(again[0]["temporaryBoosts"][2]["endTime"], timed[2]["endTime"]);
}

TEST(SampleWorldItemsAndTrainingTest, TheOrderThatBringsTheTrainedUnitsToFiveCompletesTheTrainerAndCountsTheBarsPoints) {
  SampleWorld world;
  const auto order = [&](int64_t pAmount) {
    return world.Ask("StartInstantManufacturingForBuildingNetRequest",
                     {{"buildingUniqueId", 14}, {"manufacturingIndex", 1}, {"amount", pAmount}});
  };
  const auto points = [&] {
    const auto bars = OfClass(world.Ask("GetCurrentGiftbarsNetRequest"), "GetCurrentGiftbarsNetResponse");
    return bars.empty() ? int64_t{-1} : bars[0]["giftbars"][0]["playerPoints"].get<int64_t>();
  };
  ASSERT_EQ(points(), 10);

  // Four units: not yet five.
  auto answer = order(4);
  ASSERT_EQ(OfClass(answer, "SuccessNetResponse").size(), 1U);
  EXPECT_TRUE(OfClass(answer, "AchievementsCompletedNetPush").empty());
  EXPECT_TRUE(OfClass(answer, "UpdatePlayerPointsNetResponse").empty());

  // Four more: the achievement is complete and the bar counts the objective's 25 points.
  answer = order(4);
  ASSERT_EQ(answer.size(), 3U);
  EXPECT_EQ(GameProtocol::ClassNameOf(answer[0]), "SuccessNetResponse");
  EXPECT_EQ(answer[1], Json({{"$type", Tag("AchievementsCompletedNetPush")},
                             {"completed", Json::array({GameProtocol::SAMPLE_ACHIEVEMENT_IN_PROGRESS})}}));
  EXPECT_EQ(answer[2],
            Json({{"$type", Tag("UpdatePlayerPointsNetResponse")}, {"giftbarReference", "SpringBar"}, {"playerPoints", 35}}));
  EXPECT_EQ(points(), 35) << "the next list shows the new points";

  // Once only.
  answer = order(10);
  EXPECT_EQ(answer.size(), 1U);
  EXPECT_EQ(points(), 35);
  EXPECT_EQ(world.connection.later, 0U) << "instant orders push nothing later";
}

}  // namespace
}  // namespace vyk::localserver
