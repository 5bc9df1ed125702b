// The developer battle panel against the local server's developer army table over loopback.

#include <gtest/gtest.h>

#if defined(VYK_DEBUG)

#include <string>

#include "combat/devtools/BattleConnectionDebugger.h"
#include "platform/engine/GUI.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/DeveloperArmyScript.h"

namespace vyk::quillon::testing {
namespace {

namespace sm = network::servermessages;

// Drives a developer panel over a loopback connection and checks both ends of each exchange: the
// text the panel shows and the armies the server script holds. SetUp installs the script's
// handlers, connects, then creates the panel with a default unit list and hero type. A test sets
// the panel's fields, and Press calls one of its methods and runs frames until the pending request
// is answered. Two tests step outside that path, replacing handlers or sending on the connection
// directly, to get answers the buttons alone would not bring.
class DeveloperBattlePanel : public ::testing::Test {
 protected:
  void SetUp() override {
    armies.Install(harness.protocol);
    harness.Connect();
    panel = engine::GameObject::Create("Panel")->AddComponent<BattleConnectionDebugger>();
    panel->armyUnits = {sm::Platoon{1, 50}};
    panel->heroType = 7;
    panel->Init(harness.connection);
  }
  // Runs frames until the panel's request has its answer.
  bool Answered() {
    // The panel keeps the id of the request it waits for, so this condition also holds when
    // nothing has been sent. Call it after a request, or it proves nothing.
    return harness.RunUntil([&] { return panel->InProgressMessageId() == BattleConnectionDebugger::NO_EXPECTED_MESSAGE; });
  }
  void Press(void (BattleConnectionDebugger::*pButton)()) {
    (panel->*pButton)();
    // A fatal assertion in a helper returns from the helper alone, so after a missing answer the
    // calling test still runs on to its own checks.
    ASSERT_TRUE(Answered());
  }

  // Declared before the harness because the harness is built from temp.path; destruction runs in
  // reverse, so the harness goes before its folder.
  playertest::TempFolder temp;
  playertest::LoopbackHarness harness{temp.path};
  localserver::DeveloperArmyScript armies;
  BattleConnectionDebugger* panel = nullptr;
};

// The steps build on one another: army 1 for the defender, army 2 for the attacker, changes to
// army 1, a battle of 2 against 1, then the removal of army 1.
TEST_F(DeveloperBattlePanel, TheFiveRequestsActOnTheServersArmyTable) {
  EXPECT_EQ(panel->ConnectionStatus(), "Connected!");
  panel->army = BattleConnectionDebugger::UserId::Defender;
  Press(&BattleConnectionDebugger::CreateArmy);
  EXPECT_EQ(panel->DataReceived(), "Created army with id 1");
  EXPECT_NE(panel->DataSent().find("\"userId\":2"), std::string::npos) << "the defender's user id: " << panel->DataSent();
  ASSERT_TRUE(armies.Find(1));
  EXPECT_EQ(armies.Find(1)->userId, 2);
  EXPECT_EQ(armies.Find(1)->heroType, 7);

  panel->army = BattleConnectionDebugger::UserId::Attacker;
  panel->armyUnits = {sm::Platoon{1, 500}};
  Press(&BattleConnectionDebugger::CreateArmy);
  EXPECT_EQ(panel->DataReceived(), "Created army with id 2");
  panel->defenderArmyId = 1;
  panel->attackerArmyId = 2;
  // With the defender selected, the hero, soldier and delete requests below take defenderArmyId,
  // so they act on army 1 although army 2 is the newer one.
  panel->army = BattleConnectionDebugger::UserId::Defender;
  panel->heroType = 9;
  panel->defenderArmyId = 1;
  Press(&BattleConnectionDebugger::SetHero);
  EXPECT_EQ(panel->DataReceived(), "Army id 1 has hero of id 100 of type 9");
  // The new list replaces the old one: army 1 was created with one platoon, and after two are sent
  // the table holds 2, not 3.
  panel->armyUnits = {sm::Platoon{2, 40}, sm::Platoon{3, 5}};
  Press(&BattleConnectionDebugger::SetSoldiers);
  EXPECT_EQ(panel->DataReceived(), "Changed soldiers in army with id 1");
  EXPECT_EQ(armies.Find(1)->units.size(), 2u);

  Press(&BattleConnectionDebugger::Battle);
  // rfind with position 0 can match only at the start, so this is a prefix check.
  EXPECT_EQ(panel->DataReceived().rfind("Battle Reponse ", 0), 0u) << panel->DataReceived();
  EXPECT_NE(panel->DataReceived().find("debug-battle-1"), std::string::npos) << panel->DataReceived();
  const auto battle = harness.protocol.Received("DebugBattleRequest");
  ASSERT_EQ(battle.size(), 1u);
  // The default of 0 makes a missing field fail, since neither army has that id.
  EXPECT_EQ(battle[0].value("attackerArmyId", 0), 2) << "the attacker first, whatever side is selected";
  EXPECT_EQ(battle[0].value("defenderArmyId", 0), 1);

  Press(&BattleConnectionDebugger::DeleteArmy);
  EXPECT_EQ(panel->DataReceived(), "Deleted army with id 1");
  EXPECT_FALSE(armies.Find(1));
}

TEST_F(DeveloperBattlePanel, AnUnknownArmyGetsAnErrorReplyShownWithItsRequest) {
  struct Case {
    void (BattleConnectionDebugger::*button)();
    const char* text;
  };
  // No army is created in this test, so whichever id a request takes, 77 included, is unknown to
  // the server's table.
  panel->attackerArmyId = 77;
  for (const Case& c : {Case{&BattleConnectionDebugger::DeleteArmy, "Error response to DebugDeleteArmyRequest: code 404 message UNKNOWN_ARMY"},
                        Case{&BattleConnectionDebugger::SetSoldiers,
                             "Error response to DebugSetArmyPlatoonsRequest: code 404 message UNKNOWN_ARMY"},
                        Case{&BattleConnectionDebugger::SetHero, "Error response to DebugSetArmyHeroRequest: code 404 message UNKNOWN_ARMY"},
                        Case{&BattleConnectionDebugger::Battle, "Error response to DebugStartBattleResponse: code 404 message UNKNOWN_ARMY"}}) {
    Press(c.button);
    EXPECT_EQ(panel->DataReceived(), c.text);
  }
}

TEST_F(DeveloperBattlePanel, AnErrorForAnEarlierRequestLeavesTheReceivedText) {
  // The delete goes unanswered until the create's answer is out; then its error arrives late.
  harness.protocol.SetHandler("DebugDeleteArmyRequest", [](const nlohmann::ordered_json&) {
    return std::vector<localserver::ScriptedAction>{};
  });
  // Taken before the delete is sent, to stand for its id in the late error; a message sent in
  // between would shift the numbering.
  const int32_t deleteId = harness.connection->NextMessageId();
  harness.protocol.SetHandler("DebugCreateArmyRequest", [deleteId](const nlohmann::ordered_json&) {
    const std::string tag = ", VYK.Quillon.ServerMessages";
    // The order matters: the reply settles the create, and the error pushed after it carries the
    // delete's id.
    return std::vector<localserver::ScriptedAction>{
        localserver::ScriptedAction::Reply(
            {{"$type", "VYK.Quillon.Network.ServerMessages.DebugCreateArmyResponse" + tag}, {"armyId", 5}}),
        localserver::ScriptedAction::Push({{"$type", "VYK.Quillon.Network.ServerMessages.ErrorNetResponse" + tag},
                                           {"errorCode", 404},
                                           {"errorMsg", "UNKNOWN_ARMY"},
                                           {"clazz", "DebugDeleteArmyRequest"},
                                           {"id", deleteId}})};
  });
  // Called directly and not through Press, which would wait for an answer to the delete before the
  // create could go out.
  panel->DeleteArmy();
  panel->CreateArmy();
  ASSERT_TRUE(Answered());
  // Answered can return as soon as the create's reply is in; the extra frames let the pushed error
  // arrive, so the check below is not made too early.
  for (int i = 0; i < 5; ++i) harness.Frame();
  EXPECT_EQ(panel->DataReceived(), "Created army with id 5");
}

// No button of the panel sets a commander; a commander request sent on the panel's connection
// (by another developer tool) still shows its answer on the panel.
TEST_F(DeveloperBattlePanel, ACommanderAnswerOnThePanelsConnectionIsShown) {
  harness.connection->SendMessage(std::make_shared<sm::DebugSetArmyCommanderRequest>(2, 31));
  // Answered would hold at once here, as the panel itself has sent nothing; the wait is for the
  // text to change from its initial "none".
  ASSERT_TRUE(harness.RunUntil([&] { return panel->DataReceived() != "none"; }));
  EXPECT_EQ(panel->DataReceived(), "User id 2 has commander of type 31");
  EXPECT_EQ(armies.Commander(2), 31);
  EXPECT_FALSE(armies.Commander(1)) << "only the named user's commander changes";
  EXPECT_EQ(panel->InProgressMessageId(), BattleConnectionDebugger::NO_EXPECTED_MESSAGE);
}

TEST_F(DeveloperBattlePanel, ThePanelDrawsItsButtonsAndShowsTextsAsText) {
  engine::GUI::ScriptPress("Create Army");
  // The frames let the scripted press reach the panel's drawing code. Before that no request is
  // pending, and Answered would succeed without one.
  harness.Frame();
  harness.Frame();
  ASSERT_TRUE(Answered());
  EXPECT_EQ(panel->DataReceived(), "Created army with id 1");
  std::vector<std::string> buttons;
  for (const auto& element : engine::GUI::LastPassElements()) {
    if (element.kind == "button") buttons.push_back(element.text);
  }
  EXPECT_EQ(buttons, (std::vector<std::string>{"Create Army", "Delete Army", "Set Soldiers", "Set Hero", "Battle"}));
}

}  // namespace
}  // namespace vyk::quillon::testing

#endif  // VYK_DEBUG
