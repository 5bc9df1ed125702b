/*
 * Runs an ArmyManager against a scripted server in the same process and checks what it sends, what
 * it records and when it notifies. A test fills ArmiesOptions and calls Start, which installs the
 * script, connects and starts the manager's initialisation; Started then waits until that is done.
 * Commands go out through the manager and are read back from the harness's protocol as JSON, while
 * marches come back into the ArmySharedData record held by the data center. Options and fakes have
 * to be set before Start, because the script and the manager receive them there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/core/GameVariablesGameData.h"
#include "data/core/RelicCityGameData.h"
#include "map/armies/ArmyManager.h"
#include "net/ServerErrorException.h"
#include "tests/map/ServerErrorCode.h"
#include "tests/app/NullGameData.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/ArmiesScript.h"

namespace vyk::quillon::army {
namespace {

using Json = nlohmann::ordered_json;
using localserver::ArmiesScript;
using Point = library::Point2D;

// Membership is a plain switch, while allies are decided by id alone: 100 to 199 are allies, so
// owners 150 and 151 count as allies and owner 900 does not.
class FakeAlliance final : public IAllianceMembership {
 public:
  bool IsLocalPlayerInAnAlliance() const override { return inAlliance; }
  bool IsPlayerAnAlly(int64_t pPlayerId) const override { return pPlayerId >= 100 && pPlayerId < 200; }
  bool inAlliance = false;
};

// Stands in for the player's base and keeps the listeners itself, so a test can move the base by
// hand and can also see whether the manager has unsubscribed. An empty base means the player has
// none.
class FakeBase final : public IPlayerBaseLocation {
 public:
  std::optional<Point> GetPlayerBaseLocation() const override { return base; }
  void AddBaseMovedListener(const MovedListener& pListener) override { listeners.push_back(pListener); }
  // Removal goes by equality and takes out each equal entry, so the caller must pass a listener
  // that compares equal to the one it added.
  void RemoveBaseMovedListener(const MovedListener& pListener) override { std::erase(listeners, pListener); }
  void Move(Point pTo) {
    // The new cell is stored before the listeners run, so one that asks for the location during
    // the call already gets the new value. A listener must not subscribe or unsubscribe from
    // inside the call, since that would change the vector under the loop.
    base = pTo;
    for (auto listener : listeners) listener(pTo);
  }
  std::optional<Point> base = Point(10, 10);
  std::vector<MovedListener> listeners;
};

// A map of 2 tiles per speed unit and nothing else.
class MarchGameData final : public testing::NullGameData {
 public:
  // The variable is stored as text, just as it is given, so a test can also pass something that is
  // not a number.
  explicit MarchGameData(std::string pTilesPerSpeed = "2") {
    data::GameVariablesDataStorage storage;
    storage.Variables.try_emplace("marchSpeedPerTile", std::move(pTilesPerSpeed));
    variables = std::make_shared<const GameVariablesGameData>(std::move(storage));
  }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variables; }

 private:
  std::shared_ptr<const GameVariablesGameData> variables;
};

// The error and stall switches name the request classes.
class ArmyManagerTest : public ::testing::Test {
 protected:
  // The script goes in before the connection is made, so the first requests already find their
  // replies. The initialisation routine is only started here, not awaited: a test that needs a
  // ready manager calls Started, and one that studies the start-up steps the frames itself.
  void Start(localserver::ArmiesOptions pOptions = {}) {
    ArmiesScript(std::move(pOptions)).Install(harness.protocol);
    harness.Connect();
    manager = std::make_shared<ArmyManager>(harness.connection, harness.dataCenter, gameData, objectives, alliance, base);
    // Subscribing comes before the routine starts, so that the counter also sees the change caused
    // by the very first reply.
    manager->SharedData()->SubscribeOnDataChanged(
        library::DataContainer<ArmySharedData>::Callback([this](std::shared_ptr<ArmySharedData>) { ++notifications; }));
    harness.mainLoop->StartRoutine(manager->InitializeManager());
  }
  // A failed ASSERT inside a helper leaves only the helper, so the test body still goes on after
  // this line reports the failure.
  void Started() { ASSERT_TRUE(harness.RunUntil([&] { return manager->IsInitialized(); })); }
  // Reads the record from the data center and not from the manager, which also proves that the
  // manager published it under its key.
  std::shared_ptr<ArmySharedData> Record() { return harness.dataCenter->GetData<ArmySharedData>(ArmySharedData::KEY); }
  template <class Task>
  std::exception_ptr Failure(const std::shared_ptr<Task>& pTask) {
    // Waits for the task to end before asking for its error; a null result therefore means
    // success, and the tests compare with nullptr for that.
    EXPECT_TRUE(harness.Finish(pTask));
    return pTask->Exception();
  }
  static int32_t CodeOf(std::exception_ptr pError) { return maptest::ServerErrorCodeOf(pError); }

  // One army with one platoon of 500. The sends are checked by finding that 500 again at
  // units[0].troops[0].quantity in the request.
  IArmyManager::Army Squad() {
    return {network::servermessages::HeroArmy(3, std::vector<network::servermessages::Platoon>{{12, 500}},
                                              network::servermessages::HeroArmyPosition::Front)};
  }

  // Members are built in this order and destroyed in reverse: the harness needs the folder's path,
  // and the manager, declared later, is released before the harness whose connection it was given.
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<economytest::FakeObjectives> objectives = std::make_shared<economytest::FakeObjectives>();
  std::shared_ptr<FakeAlliance> alliance = std::make_shared<FakeAlliance>();
  std::shared_ptr<FakeBase> base = std::make_shared<FakeBase>();
  std::shared_ptr<MarchGameData> gameData = std::make_shared<MarchGameData>();
  std::shared_ptr<ArmyManager> manager;
  int notifications = 0;
};

// The position in Methods matters to the checks: entry 0 is the start-up routine, which depends on
// the alliance manager being ready, and entry 1 is the reset.
TEST_F(ArmyManagerTest, DeclaresItsStartUpJobAndReset) {
  Start();
  const auto declarations = manager->GetStartupDeclarations();
  EXPECT_EQ(declarations.TypeFullName, "VYK.Quillon.Army.ArmyManager");
  ASSERT_EQ(declarations.Methods.size(), 2U);
  EXPECT_TRUE(declarations.Methods[0].IsRoutine());
  EXPECT_EQ(declarations.Methods[0].Initializing->Dependencies(), std::vector<std::string>{"ALLIANCE_MANAGER_READY"});
  EXPECT_TRUE(declarations.Methods[1].Resetting.has_value());
}

TEST_F(ArmyManagerTest, OutsideAnAllianceStartUpEndsAtOnceAndTheMarchesArriveWithOneNotification) {
  localserver::ArmiesOptions options;
  // The first arguments of March are the march id, the owner and the intent, followed by the start
  // and destination cells. March 1 belongs to player 9 and heads for the base at (10, 10), so it
  // is incoming and not returning.
  options.inbound = Json::array({ArmiesScript::March(1, 9, 2, 40, 40, 10, 10, 60000, 30000)});
  options.outbound = Json::array({ArmiesScript::March(2, 1, 1, 10, 10, 20, 20, 60000, 60000),
                                  ArmiesScript::March(3, 1, 7, 10, 10, 20, 20, 60000, 60000)});
  Start(options);
  // A single frame has to be enough here; more frames could let the reply arrive and hide a
  // start-up that waits for it.
  harness.Frame();
  EXPECT_TRUE(manager->IsInitialized()) << "no alliance: no waiting for the reply";
  ASSERT_TRUE(harness.RunUntil([&] { return Record()->HasArmyData(2); }));
  // Both lists, inbound and outbound, are taken in before the subscribers are told, so three
  // marches still make one notification.
  EXPECT_EQ(notifications, 1);
  EXPECT_FALSE(Record()->HasArmyData(3)) << "a scout has no record";
  EXPECT_TRUE(Record()->GetArmyData<IArmyData>(1)->IsReturning() == false);
  EXPECT_EQ(manager->GetCountForType("Noticeable.HasIncomingArmy"), 1);
  // Two outbound marches were sent, but number 3 has the scout intent 7 and leaves no record, so
  // the count is 1.
  EXPECT_EQ(manager->GetCountForType("Noticeable.HasOutgoingArmy"), 1);
  EXPECT_EQ(manager->GetCountForType("Noticeable.Other"), 0);
  EXPECT_TRUE(manager->GetContextItemsForType("Noticeable.HasIncomingArmy").empty());
  EXPECT_EQ(harness.protocol.Received("AllianceMarchesNetRequest").size(), 0U);
}

TEST_F(ArmyManagerTest, InAnAllianceStartUpWaitsForTheAllianceReply) {
  alliance->inAlliance = true;
  localserver::ArmiesOptions options;
  options.stalled = {"AllianceMarchesNetRequest"};
  Start(options);
  ASSERT_TRUE(harness.WaitForRequests(1, "AllianceMarchesNetRequest"));
  // The condition is never true, so this only lets the harness run up to its limit of 10. The
  // result is ignored because giving up is the expected end; the point is to give the manager time
  // to finish too early.
  harness.RunUntil([] { return false; }, 10);
  EXPECT_FALSE(manager->IsInitialized()) << "the alliance reply is still out";
}

TEST_F(ArmyManagerTest, AllianceMarchesOfAlliesAreOutgoingAndTheOthersIncoming) {
  alliance->inAlliance = true;
  localserver::ArmiesOptions options;
  // March 11 arrives in the inbound list, yet its owner 150 is an ally, so it is expected among
  // the outgoing ones, ahead of 13. Owner 900 is no ally, which leaves 12 as the only incoming
  // march.
  options.allianceInbound = Json::array({ArmiesScript::March(11, 150, 2, 0, 0, 5, 5, 1000, 1000),
                                         ArmiesScript::March(12, 900, 2, 0, 0, 5, 5, 1000, 1000)});
  options.allianceOutbound = Json::array({ArmiesScript::March(13, 151, 5, 0, 0, 5, 5, 1000, 1000)});
  Start(options);
  Started();
  std::vector<std::shared_ptr<IArmyData>> out;
  Record()->GetAllianceOutgoing<IArmyData>(out);
  ASSERT_EQ(out.size(), 2U);
  EXPECT_EQ(out[0]->ArmyId(), 11);
  EXPECT_EQ(out[1]->ArmyId(), 13);
  // The queries append to the vector they are given, so without this the two outgoing marches
  // would be counted again.
  out.clear();
  Record()->GetAllianceIncoming<IArmyData>(out);
  ASSERT_EQ(out.size(), 1U);
  EXPECT_EQ(out[0]->ArmyId(), 12);
  EXPECT_TRUE(manager->IsAllianceMarch(12));
  EXPECT_EQ(notifications, 2) << "one per reply";
}

TEST_F(ArmyManagerTest, EachOfTheSevenSendsCarriesItsIntentAndTheFourEventsAreRaisedBeforeTheReply) {
  localserver::ArmiesOptions options;
  // Each send is refused, which lets the loop show that an objective event does not depend on a
  // successful reply.
  options.failing = {"PlayerSendArmyNetRequest"};
  Start(options);
  Started();
  using Send = MarchTask (ArmyManager::*)(const IArmyManager::Army&, int32_t, Point);
  // A null event marks the sends that must raise nothing. Both attacks on raiders and on players
  // carry intent 2, so only the event tells them apart.
  struct Case {
    Send send;
    int intent;
    const char* event;
  } cases[] = {{&ArmyManager::AttackRaider, 2, "AttackRaider"},  {&ArmyManager::AttackPlayer, 2, "AttackPlayer"},
               {&ArmyManager::GatherResources, 3, "GatherResource"}, {&ArmyManager::ReinforcePlayer, 5, "ReinforcePlayer"},
               {&ArmyManager::OccupyTile, 1, nullptr},           {&ArmyManager::AttackRelicCity, 9, nullptr},
               {&ArmyManager::ReinforceRelicCity, 10, nullptr}};
  for (const auto& c : cases) {
    objectives->raised.clear();
    // No frame is run between the send and the event checks, so an event found there was raised by
    // the call itself and not by the reply.
    auto task = ((*manager).*c.send)(Squad(), 4, Point(30, 31));
    if (c.event != nullptr) {
      ASSERT_EQ(objectives->raised.size(), 1U) << c.event;
      EXPECT_EQ(objectives->raised[0].name, c.event);
      EXPECT_EQ(*objectives->raised[0].target.Unbox<Point>(), Point(30, 31));
    } else {
      EXPECT_TRUE(objectives->raised.empty());
    }
    EXPECT_EQ(CodeOf(Failure(task)), ArmiesScript::ERROR_CODE) << "the refusal still fails the task";
    // The task has ended by now, so the last request received is the one of this case.
    const auto request = harness.protocol.Received("PlayerSendArmyNetRequest").back();
    EXPECT_EQ(request["intent"], c.intent);
    EXPECT_EQ(request["kingdomId"], 4);
    EXPECT_EQ(request["isAttachedCommander"], false);
    EXPECT_EQ(request["units"][0]["troops"][0]["quantity"], 500);
  }
  // A refused send must close its objective step as well; one left open would show as a depth
  // above 1 after the seven failures.
  EXPECT_EQ(objectives->context.Depth(), 1U) << "every step is closed";
}

TEST_F(ArmyManagerTest, ASendAnswersTheMarchIdAndThePushedMarchLandsInTheRecord) {
  Start();
  Started();
  auto task = manager->OccupyTile(Squad(), 1, Point(20, 10));
  ASSERT_EQ(Failure(task), nullptr);
  EXPECT_EQ(task->Result(), 7001);
  // The task's result is only the march id. The march itself is pushed separately, so its record
  // needs a wait of its own.
  ASSERT_TRUE(harness.RunUntil([&] { return Record()->HasArmyData(7001); }));
  const auto march = Record()->GetArmyData<IStationaryArmyData>(7001);
  ASSERT_NE(march, nullptr);
  EXPECT_TRUE(march->IsOwnedByPlayer());
  EXPECT_EQ(march->FromLocation(), Point(10, 10));
  EXPECT_FLOAT_EQ(march->ElapsedTime().Total(), 30.0F);
}

TEST_F(ArmyManagerTest, DeploymentOnAnEntityPicksTheSendByReasonAndTypeOrSendsNothing) {
  Start();
  Started();
  // Deploy depends on the type of the entity, as type 3 sends nothing with it, while Encamp and
  // Collect do send on that same type. The last four reasons give a null task even on a player
  // base.
  struct Case {
    DeployReason reason;
    int32_t type;
    int intent;  // -1: nothing is sent
  } cases[] = {{DeployReason::Deploy, DeploymentTarget::NEUTRAL_ARMY_CAMP, 2},
               {DeployReason::Deploy, DeploymentTarget::PLAYER_BASE, 2},
               {DeployReason::Deploy, DeploymentTarget::STATIONARY_ARMY, 1},
               {DeployReason::Deploy, DeploymentTarget::RELIC_CITY, 9},
               {DeployReason::Deploy, 3, -1},
               {DeployReason::Encamp, 3, 1},
               {DeployReason::Reinforce, DeploymentTarget::PLAYER_BASE, 5},
               {DeployReason::Collect, 3, 3},
               {DeployReason::SetToDefense, DeploymentTarget::PLAYER_BASE, -1},
               {DeployReason::Scout, DeploymentTarget::PLAYER_BASE, -1},
               {DeployReason::Trade, DeploymentTarget::PLAYER_BASE, -1},
               {DeployReason::Rally, DeploymentTarget::PLAYER_BASE, -1}};
  // Counts only the cases that must send. A null case that sent something all the same would push
  // the received total above this number at the next sending case.
  size_t sent = 0;
  for (const auto& c : cases) {
    auto task = manager->HandleDeploymentOnMapEntity(c.reason, {c.type, Point(5, 5)}, Squad(), 1, Point(5, 5));
    if (c.intent < 0) {
      EXPECT_EQ(task, nullptr) << static_cast<int>(c.reason) << "/" << c.type;
      continue;
    }
    ASSERT_NE(task, nullptr);
    ASSERT_TRUE(harness.Finish(task));
    ++sent;
    ASSERT_EQ(harness.protocol.Received("PlayerSendArmyNetRequest").size(), sent);
    EXPECT_EQ(harness.protocol.Received("PlayerSendArmyNetRequest").back()["intent"], c.intent);
  }
}

TEST_F(ArmyManagerTest, CommandsFailOnErrorsOnRepliesOfAnotherTypeAndSucceedOnSuccess) {
  localserver::ArmiesOptions options;
  options.failing = {"ReturnReinforcementsNetRequest"};
  Start(options);
  Started();
  EXPECT_EQ(CodeOf(Failure(manager->ReturnReinforcement(5))), ArmiesScript::ERROR_CODE);
  EXPECT_EQ(Failure(manager->ReturnArmy(5)), nullptr);
  EXPECT_EQ(Failure(manager->InstantReturnArmy(5)), nullptr);
  EXPECT_EQ(harness.protocol.Received("InstantReturnArmyNetRequest").back()["marchId"], 5);
  EXPECT_EQ(Failure(manager->SpeedupArmy(5, 81)), nullptr);
  EXPECT_EQ(harness.protocol.Received("SpeedUpArmyNetRequest").back()["itemId"], 81);
  // The first argument goes out as playerID, and the second, 66, comes back as the task's result.
  auto kick = manager->KickReinforcement(1, 66);
  ASSERT_EQ(Failure(kick), nullptr);
  EXPECT_EQ(kick->Result(), 66);
  EXPECT_EQ(harness.protocol.Received("KickReinforcementNetRequest").back()["playerID"], 1);
}

TEST_F(ArmyManagerTest, AReplyOfAnotherTypeFailsWithCodeMinusOneAndATimeOutFailsTheTask) {
  localserver::ArmiesOptions options;
  options.stalled = {"SpeedUpArmyNetRequest"};
  Start(options);
  Started();
  // Scripts a bare success for the send request. A send needs a reply that carries the march id,
  // so even a success of the wrong type has to fail the task.
  harness.protocol.Script("PlayerSendArmyNetRequest",
                          {localserver::ScriptedAction::Reply(
                              {{"$type", "VYK.Quillon.Network.ServerMessages.SuccessNetResponse, VYK.Quillon.ServerMessages"}})});
  EXPECT_EQ(CodeOf(Failure(manager->AttackPlayer(Squad(), 1, Point(3, 3)))), -1);
  auto stalled = manager->SpeedupArmy(5, 81);
  // The stalled request never gets a reply, so only the passing of client time can end it; the
  // limit of 2000 leaves room for that.
  ASSERT_TRUE(harness.RunUntil([&] { return stalled->IsFinished(); }, 2000)) << "the request times out on the client clock";
  EXPECT_NE(stalled->Exception(), nullptr);
  EXPECT_EQ(CodeOf(stalled->Exception()), -2) << "a time-out, not a server error";
}

TEST_F(ArmyManagerTest, ARemovalAndABaseMoveChangeTheRecordAndOnlyTheRemovalNotifies) {
  localserver::ArmiesOptions options;
  options.outbound = Json::array({ArmiesScript::March(2, 1, 1, 10, 10, 20, 20, 60000, 60000)});
  Start(options);
  ASSERT_TRUE(harness.RunUntil([&] { return Record()->HasArmyData(2); }));
  const int before = notifications;
  // March 2 runs from (10, 10) to (20, 20). Once the base stands on (20, 20), its destination
  // equals the base, so the same march now counts as returning.
  base->Move(Point(20, 20));
  EXPECT_TRUE(Record()->GetArmyData<IArmyData>(2)->IsReturning());
  EXPECT_EQ(notifications, before);
  ASSERT_EQ(Failure(manager->ReturnArmy(2)), nullptr);
  // The record is not changed by the successful reply alone being awaited, so the test waits for
  // the removal to arrive before it counts the notification.
  ASSERT_TRUE(harness.RunUntil([&] { return !Record()->HasArmyData(2); }));
  EXPECT_EQ(notifications, before + 1);
}

TEST_F(ArmyManagerTest, AResetMarksEveryHeldMarchInvalidAndStopsListening) {
  localserver::ArmiesOptions options;
  options.outbound = Json::array({ArmiesScript::March(2, 1, 1, 10, 10, 20, 20, 60000, 60000)});
  Start(options);
  ASSERT_TRUE(harness.RunUntil([&] { return Record()->HasArmyData(2); }));
  // This pointer keeps the record alive after the manager has dropped it, which is how other
  // holders learn from the status that their march is no longer valid.
  const auto held = Record()->GetArmyData<IArmyData>(2);
  manager->ResetManager();
  EXPECT_EQ(held->DataStatus(), ArmyDataStatus::Invalid);
  EXPECT_FALSE(manager->IsInitialized());
  EXPECT_TRUE(base->listeners.empty());
}

TEST_F(ArmyManagerTest, MarchTimeIsTheSlowestSpeedAndZeroWithoutSpeedOrBase) {
  Start();
  // The arguments are distance, speed, speed mod and the game variable: 100 / (20 * 1 / 2) = 10
  // seconds. With distance 25 the same speed gives 2.5 and with 35 it gives 3.5, the two halves
  // that show the rounding to even.
  EXPECT_EQ(ArmyManager::MarchSeconds(100.0F, 20.0F, 1.0F, 2.0F), 10);
  EXPECT_EQ(ArmyManager::MarchSeconds(25.0F, 20.0F, 1.0F, 2.0F), 2) << "2.5 rounds to even";
  EXPECT_EQ(ArmyManager::MarchSeconds(35.0F, 20.0F, 1.0F, 2.0F), 4) << "3.5 rounds to even";
  EXPECT_EQ(ArmyManager::MarchSeconds(100.0F, 0.0F, 1.0F, 2.0F), 0);
  EXPECT_EQ(ArmyManager::MarchSeconds(100.0F, 20.0F, 1.0F, 0.0F), 0);
  EXPECT_EQ(ArmyManager::MarchSeconds(100.0F, 20.0F, 0.0F, 2.0F), 0) << "a speed mod of 0 is no time, not infinity";
  // 1e30 / 1e-30 is far beyond the range of a float and becomes infinity, which must be caught
  // before the conversion to an integer.
  EXPECT_EQ(ArmyManager::MarchSeconds(1e30F, 1e-30F, 1.0F, 1.0F), 0) << "not finite";

  // The place of the zero speed in the list decides the result, so the same three units are passed
  // in different orders below.
  data::UnitData fast, slow, still;
  fast.Speed = std::make_shared<data::BoostableInt>();
  fast.Speed->Value = 30;
  slow.Speed = std::make_shared<data::BoostableInt>();
  slow.Speed->Value = 20;
  still.Speed = std::make_shared<data::BoostableInt>();
  still.Speed->Value = 0;
  // From (10, 10) to (40, 50): 50 tiles.
  EXPECT_EQ(manager->GetPlayerMarchTimeToLocation({&still, &fast, &slow}, Point(40, 50)), 5)
      << "a leading 0 is skipped and the slowest speed (20) is used: 50 / (20 / 2)";
  EXPECT_EQ(manager->GetPlayerMarchTimeToLocation({&fast, &still}, Point(40, 50)), 0) << "a later 0 stops the squad";
  // A null unit is passed over, which leaves speed 30: 50 / (30 / 2) = 3.33, rounded to 3.
  EXPECT_EQ(manager->GetPlayerMarchTimeToLocation({nullptr, &fast}, Point(40, 50)), 3) << "50 / 15 = 3.33";
  base->base.reset();
  EXPECT_EQ(manager->GetPlayerMarchTimeToLocation({&still, &fast, &slow}, Point(50, 50)), 0) << "no base";
}

// A march speed the game data does not hold as a number gives no march time instead of throwing
// out of the deployment window's button that asked for it.
TEST_F(ArmyManagerTest, AMarchSpeedThatIsNoNumberGivesNoMarchTime) {
  // Replaced before Start, since the manager is handed the game data there and would otherwise
  // keep the one that holds "2".
  gameData = std::make_shared<MarchGameData>("fast");
  Start();
  data::UnitData fast;
  fast.Speed = std::make_shared<data::BoostableInt>();
  fast.Speed->Value = 30;
  // Starts at -1 so that the 0 expected below can only come from the call.
  int32_t seconds = -1;
  EXPECT_NO_THROW(seconds = manager->GetPlayerMarchTimeToLocation({&fast}, Point(40, 50)));
  EXPECT_EQ(seconds, 0);
}

}  // namespace
}  // namespace vyk::quillon::army
