// The player's marches under way on the local server's own clock: the marches reply lists them
// with the time then left and is followed by their arrivals as they fall due (an occupying march
// stays where it arrives, an attack turns home and is removed there); a speed-up with a march
// speed-up item takes its share off the remaining time, answered, pushed with the new time and
// with the item spent, and the arrival follows at the new time. Each leg's push is made when its
// timer fires: the test waits out the timer's delay, then makes the push.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/localserver/ScriptAnswers.h"
#include "tools/localserver/ArmiesScript.h"
#include "tools/localserver/EconomyScript.h"
#include "tools/localserver/GameProtocol.h"

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;
using testing::Answer;
using std::chrono::milliseconds;

constexpr int32_t SPEED_UP_ITEM = 4711;
constexpr int32_t OTHER_ITEM = 4712;

// The timers among the actions, in order.
std::vector<ScriptedAction> Timers(const std::vector<ScriptedAction>& pActions) {
  std::vector<ScriptedAction> timers;
  for (const ScriptedAction& action : pActions) {
    if (action.kind == ScriptedAction::Kind::PushMadeAfter) timers.push_back(action);
  }
  return timers;
}

// What a timer pushes once its delay has passed.
std::vector<Json> Fire(const ScriptedAction& pTimer) {
  std::this_thread::sleep_for(pTimer.delay + milliseconds(20));
  return pTimer.make();
}

Json OutboundOf(const std::vector<ScriptedAction>& pReply, int64_t pArmyId) {
  for (const Json& march : pReply.at(0).message["outbound"]) {
    if (march["armyId"] == pArmyId) return march;
  }
  return Json();
}

class MarchJourneysTest : public ::testing::Test {
 protected:
  void Install(Json pOutbound) {
    ArmiesOptions options;
    options.outbound = std::move(pOutbound);
    options.baseX = 10;
    options.baseY = 12;
    options.journeys = true;
    options.marchSpeedUps[SPEED_UP_ITEM] = 0.5;
    ArmiesScript script(options);
    EconomyOptions economy;
    economy.inventory = {{0, SPEED_UP_ITEM, 2, 0.0F}};
    economyScript = std::make_unique<EconomyScript>(economy);
    script.SetGathering([](int32_t, int32_t) { return std::nullopt; },
                        [this](const std::vector<ScriptedHolding>& pGoods) { return economyScript->Grant(pGoods); });
    script.Install(protocol);
  }

  GameProtocol protocol;
  std::unique_ptr<EconomyScript> economyScript;
};

TEST_F(MarchJourneysTest, AnOccupyingMarchStaysWhereItArrivesAndAnAttackComesHomeAndIsRemoved) {
  Install(Json::array({ArmiesScript::March(1, 1, 1, 10, 12, 14, 18, 60000, 300),
                       ArmiesScript::March(2, 1, 2, 10, 12, 20, 20, 400, 200),
                       ArmiesScript::March(3, 1, 3, 10, 12, 5, 5, 60000, 0, 6)}));
  const auto first = Answer(protocol, "MarchesNetRequest");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(GameProtocol::ClassNameOf(first[0].message), "MarchesNetResponse");
  EXPECT_EQ(OutboundOf(first, 1)["timeToArrive"]["remaining"], 300) << "the first reply gives the time the march set out with";
  EXPECT_EQ(OutboundOf(first, 3), ArmiesScript::March(3, 1, 3, 10, 12, 5, 5, 60000, 0, 6)) << "a gathering march is left as it is";
  const auto timers = Timers(first);
  // The occupying march's arrival; the attack's arrival and its homecoming a leg later.
  ASSERT_EQ(timers.size(), 3u);
  EXPECT_TRUE(timers[0].make().empty()) << "nothing arrives before its time";

  const auto stays = Fire(timers[0]);
  ASSERT_EQ(stays.size(), 1u);
  EXPECT_EQ(GameProtocol::ClassNameOf(stays[0]), "OutgoingArmyListNetResponse");
  const Json arrived = stays[0]["armyData"][0];
  EXPECT_EQ(arrived["armyId"], 1);
  EXPECT_EQ(arrived["status"], 7) << "staying";
  EXPECT_EQ(arrived["timeToArrive"]["remaining"], 0);
  EXPECT_EQ(arrived["endLocation"], (Json{{"x", 14}, {"y", 18}}));
  EXPECT_TRUE(timers[0].make().empty()) << "an arrival is pushed once";

  const auto turned = Fire(timers[1]);
  ASSERT_EQ(turned.size(), 1u);
  const Json home = turned[0]["armyData"][0];
  EXPECT_EQ(home["armyId"], 2);
  EXPECT_EQ(home["status"], 1);
  EXPECT_EQ(home["startLocation"], (Json{{"x", 20}, {"y", 20}}));
  EXPECT_EQ(home["endLocation"], (Json{{"x", 10}, {"y", 12}})) << "on its way to the base";
  EXPECT_GT(home["timeToArrive"]["remaining"].get<int64_t>(), 300) << "a leg as long as its first";
  const auto removed = Fire(timers[2]);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0], (Json{{"$type", "VYK.Quillon.Network.ServerMessages.ArmyRemovedNetResponse, VYK.Quillon.ServerMessages"},
                              {"removedArmies", Json::array({2})}}));

  // A later session's reply lists the march that stays as staying, and no longer the one home.
  const auto later = Answer(protocol, "MarchesNetRequest");
  EXPECT_EQ(OutboundOf(later, 1)["status"], 7);
  EXPECT_TRUE(OutboundOf(later, 2).is_null());
  EXPECT_TRUE(Timers(later).empty()) << "nothing is under way any more";
}

// A march called back on its way out turns round where it is: it heads for the base as far from
// home as it has come, and is removed when it gets there; a march the server does not have under
// way is removed at once.
TEST_F(MarchJourneysTest, AReturnTurnsAMarchOnItsWayOutRoundForHomeAndRemovesItThere) {
  Install(Json::array({ArmiesScript::March(1, 1, 2, 10, 12, 14, 18, 3'000, 2'600), ArmiesScript::March(3, 1, 3, 10, 12, 5, 5, 60000, 0, 6)}));
  ASSERT_FALSE(Answer(protocol, "MarchesNetRequest").empty());

  const auto back = Answer(protocol, "ReturnArmyNetRequest", {{"armyId", 1}});
  ASSERT_GE(back.size(), 2u);
  EXPECT_EQ(back[0].kind, ScriptedAction::Kind::Reply);
  EXPECT_EQ(GameProtocol::ClassNameOf(back[0].message), "SuccessNetResponse");
  ASSERT_EQ(GameProtocol::ClassNameOf(back[1].message), "OutgoingArmyListNetResponse");
  const Json home = back[1].message["armyData"][0];
  EXPECT_EQ(home["armyId"], 1);
  EXPECT_EQ(home["startLocation"], (Json{{"x", 14}, {"y", 18}}));
  EXPECT_EQ(home["endLocation"], (Json{{"x", 10}, {"y", 12}})) << "on its way to the base";
  const int64_t left = home["timeToArrive"]["remaining"].get<int64_t>();
  EXPECT_GE(left, 390) << "as long as the 400 ms (and the moments since) it had come";
  EXPECT_LT(left, 2'600) << "not the way out it had left";
  const auto timers = Timers(back);
  ASSERT_EQ(timers.size(), 1u) << "only the homecoming is due";
  const auto removed = Fire(timers[0]);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0], (Json{{"$type", "VYK.Quillon.Network.ServerMessages.ArmyRemovedNetResponse, VYK.Quillon.ServerMessages"},
                              {"removedArmies", Json::array({1})}}));
  EXPECT_TRUE(OutboundOf(Answer(protocol, "MarchesNetRequest"), 1).is_null()) << "the march is home";

  // The gathering march is not under way: its return removes it.
  const auto gathered = Answer(protocol, "ReturnArmyNetRequest", {{"armyId", 3}});
  ASSERT_EQ(gathered.size(), 2u);
  EXPECT_EQ(GameProtocol::ClassNameOf(gathered[1].message), "ArmyRemovedNetResponse");
}

TEST_F(MarchJourneysTest, ASpeedUpHalvesTheTimeLeftSpendsTheItemAndBringsTheArrivalForward) {
  Install(Json::array({ArmiesScript::March(1, 1, 1, 10, 12, 14, 18, 3'600'000, 1'200'000)}));
  const auto first = Answer(protocol, "MarchesNetRequest");
  ASSERT_EQ(Timers(first).size(), 1u);
  EXPECT_GE(Timers(first)[0].delay, milliseconds(1'199'000));

  const auto spedUp = Answer(protocol, "SpeedUpArmyNetRequest", {{"armyId", 1}, {"itemId", SPEED_UP_ITEM}});
  ASSERT_GE(spedUp.size(), 3u);
  EXPECT_EQ(spedUp[0].kind, ScriptedAction::Kind::Reply);
  EXPECT_EQ(GameProtocol::ClassNameOf(spedUp[0].message), "SuccessNetResponse");
  EXPECT_EQ(GameProtocol::ClassNameOf(spedUp[1].message), "OutgoingArmyListNetResponse");
  const int64_t left = spedUp[1].message["armyData"][0]["timeToArrive"]["remaining"].get<int64_t>();
  EXPECT_LE(left, 600'000);
  EXPECT_GT(left, 590'000) << "half of the twenty minutes left";
  EXPECT_EQ(spedUp[1].message["armyData"][0]["timeToArrive"]["total"], 3'600'000);
  EXPECT_EQ(GameProtocol::ClassNameOf(spedUp[2].message), "UpdatePlayerInventoryNetResponse");
  EXPECT_EQ(spedUp[2].message["updatedInventory"]["0"][std::to_string(SPEED_UP_ITEM)]["quantity"], 1) << "one of the two items spent";
  ASSERT_EQ(Timers(spedUp).size(), 1u);
  EXPECT_LE(Timers(spedUp)[0].delay, milliseconds(600'000)) << "the arrival comes at the new time";
  const auto later = Answer(protocol, "MarchesNetRequest");
  EXPECT_LE(OutboundOf(later, 1)["timeToArrive"]["remaining"].get<int64_t>(), 600'000) << "the server keeps the new time";

  // Another item, or a march the server has not under way, is refused.
  for (const auto& [army, item] : std::vector<std::pair<int64_t, int32_t>>{{1, OTHER_ITEM}, {99, SPEED_UP_ITEM}}) {
    const auto refused = Answer(protocol, "SpeedUpArmyNetRequest", {{"armyId", army}, {"itemId", item}});
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(GameProtocol::ClassNameOf(refused[0].message), "ErrorNetResponse") << army << " " << item;
  }
}

}  // namespace
}  // namespace vyk::localserver
