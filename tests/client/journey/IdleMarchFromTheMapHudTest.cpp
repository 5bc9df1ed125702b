// The idle march and the reinforcements as a player meets them on the map: the whole client
// against the local server's sample world. The map HUD's idle march control opens the popup,
// which lists the sample's idle march option with its name and its two reward tiers (one hour,
// four hours); its start control sends the march out and the popup then shows the march's option
// and the countdown to its first tier; the end control brings it home, the rewards popup shows the
// server's 50 gold and the option list is back. The map HUD's reinforcements control opens the
// reinforcements popup, whose lists show the sample's marches: the allied member's reinforcement
// on its way to the player's base among the player's reinforcements, the player's marches out and
// the enemy's attack coming in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/flow/IGameContextManager.h"
#include "base/MainHUDData.h"
#include "binding/context/UIModelContextBase.h"
#include "data/text/GameText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "screens/armies/IdleMarchPanels.h"
#include "screens/armies/WarContentLoader.h"
#include "screens/hud/NavigationBar.h"
#include "screens/map/MapHud.h"
#include "screens/map/ReinforcementsPopup.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/IdleMarchScript.h"
#include "ui/game/VariableContentAsset.h"
#include "ui/game/VariableContentUI.h"

namespace vyk::quillon::journey {
namespace {

constexpr int WALL_CLOCK_BOUND = 1'000'000;
using testing::UIProbe;

// The session on the map: the base reached, then the navigation bar's map control pressed.
class OnTheMap : public WholeClientSession {
 protected:
  void TearDown() override { EndSession(40); }

  MapHud* EnterTheMap() {
    client->Start();
    if (!client->RunUntil([&] { return client->ReachedPlayerBase(); }, WALL_CLOCK_BOUND)) return nullptr;
    if (!client->RunUntil([&] { return client->FindWindow(MainHUDData::SCENE_NAME) != nullptr; }, WALL_CLOCK_BOUND)) return nullptr;
    IWindowUI* hud = client->FindWindow(MainHUDData::SCENE_NAME);
    if (!client->PressWhenReady(*hud, std::string("NavigationBar/") + NavigationBar::MAP_BASE_BUTTON, WALL_CLOCK_BOUND)) return nullptr;
    auto contexts = client->Container().TryResolve<library::IGameContextManager>();
    if (!contexts || !client->RunUntil([&] { return contexts->IsIdle() && client->CurrentContext() == "MapContext"; }, WALL_CLOCK_BOUND)) {
      return nullptr;
    }
    client->RunFrames(30);
    return client->Find<MapHud>("MapHud");
  }

  // The content of the shown content window holding a component T.
  template <class T>
  VariableContentAsset* ShownContentWith() const {
    for (IWindowUI* window : client->AllWindows()) {
      auto* host = dynamic_cast<VariableContentUI*>(window);
      VariableContentAsset* content = host != nullptr ? host->Contents() : nullptr;
      if (content != nullptr && content->gameObject()->activeInHierarchy() && content->GetComponent<T>() != nullptr) return content;
    }
    return nullptr;
  }

  // The content window showing the rewards popup's content, or none.
  VariableContentAsset* ShownRewards() const {
    for (IWindowUI* window : client->AllWindows()) {
      auto* host = dynamic_cast<VariableContentUI*>(window);
      VariableContentAsset* content = host != nullptr ? host->Contents() : nullptr;
      if (content != nullptr && content->gameObject()->name().rfind("RewardsCenteredPopup", 0) == 0) return content;
    }
    return nullptr;
  }

  static std::vector<engine::GameObject*> Rows(const engine::Transform& pRoot, const std::string& pList) {
    engine::Transform* list = pRoot.Find(pList);
    return list != nullptr ? UIProbe::ShownChildren(*list) : std::vector<engine::GameObject*>{};
  }
  // The label's text once it reads pExpected (rows' labels fill in on the frames after the rows
  // are made), else what it reads after the wait.
  std::string LabelOnceItReads(const engine::Transform& pRoot, const std::string& pPath, const std::string& pExpected) {
    client->RunUntil([&] { return UIProbe::LabelText(pRoot, pPath) == pExpected; }, 120);
    return UIProbe::LabelText(pRoot, pPath);
  }
  static bool Shown(const engine::Transform& pRoot, const std::string& pPath) {
    engine::Transform* found = pRoot.Find(pPath);
    return found != nullptr && found->gameObject()->activeInHierarchy();
  }
};

class IdleMarchFromTheMapHud : public OnTheMap {
 protected:
  void SetUp() override { StartSession("IdleMarchFromTheMapHud", "idle-march-from-the-map-hud"); }
};

TEST_F(IdleMarchFromTheMapHud, TheHudsControlOpensTheOptionsWhoseStartSendsTheMarchOutAndWhoseEndBringsItHome) {
  if (!client) return;
  MapHud* hud = EnterTheMap();
  ASSERT_NE(hud, nullptr) << "the map was not reached; context " << client->CurrentContext() << "; waiting:" << client->UnfinishedJobs();
  ASSERT_TRUE(client->JobFinished("VYK.Quillon.IdleMarch.IdleMarchManager::InitializeInventory"));
  EXPECT_EQ(server->protocol.Received("GetIdleMarchStatusNetRequest").size(), 1U) << "asked once at start-up";

  // The HUD's control opens the popup with the option list: the sample's one option, by its name,
  // with its two tiers by their idle times.
  ASSERT_TRUE(UIProbe::Press(*hud->gameObject(), MapHud::IDLE_MARCH_BUTTON_NAME));
  VariableContentAsset* popup = nullptr;
  ASSERT_TRUE(client->RunUntil([&] { return (popup = ShownContentWith<IdleMarchInfo>()) != nullptr; }, 300)) << client->WindowStacks();
  const engine::Transform& shown = *popup->transform();
  const std::string options = std::string("Choose/") + IdleMarchPopup::OPTIONS_NAME;
  ASSERT_TRUE(client->RunUntil([&] { return Rows(shown, options).size() == 1; }, 300)) << Rows(shown, options).size() << " options";
  EXPECT_FALSE(Shown(shown, std::string("Out/") + IdleMarchPopup::MARCH_NAME)) << "no march is out";
  EXPECT_EQ(UIProbe::ShownStates(shown, IdleMarchPopup::STATUS_NAME), "NotIdling ");
  engine::GameObject* option = Rows(shown, options).front();
  EXPECT_EQ(LabelOnceItReads(*option->transform(), "Name", GameText::Get("loc_idle_scout")), GameText::Get("loc_idle_scout"));
  EXPECT_EQ(GameText::Get("loc_idle_scout"), "Scouting expedition") << "the sample's texts name the option";
  ASSERT_TRUE(client->RunUntil([&] { return Rows(*option->transform(), IdleMarchPopup::REWARDS_NAME).size() == 2; }, 300));
  const auto tiers = Rows(*option->transform(), IdleMarchPopup::REWARDS_NAME);
  EXPECT_EQ(LabelOnceItReads(*tiers[0]->transform(), "Time", GameText::GetTimeAmountStringFrom(3600)),
            GameText::GetTimeAmountStringFrom(3600));
  EXPECT_EQ(LabelOnceItReads(*tiers[1]->transform(), "Time", GameText::GetTimeAmountStringFrom(14400)),
            GameText::GetTimeAmountStringFrom(14400));
  // Each tier's rewards by name: the sample's tree draws food, which has no package of its own in
  // the sample world and is named by the resources' general package, and items named by theirs.
  for (engine::GameObject* tier : tiers) {
    const auto rewards = Rows(*tier->transform(), "Obtainables");
    EXPECT_FALSE(rewards.empty()) << "a tier without rewards";
    for (engine::GameObject* reward : rewards) {
      std::string name;
      client->RunUntil([&] { return !(name = UIProbe::LabelText(*reward->transform(), "Name")).empty(); }, 120);
      EXPECT_FALSE(name.empty()) << "a reward without a name";
      EXPECT_EQ(name.find("DOESN'T EXIST"), std::string::npos) << name;
    }
  }
  EXPECT_EQ(GameText::Get("loc_resource"), "Resources") << "the sample's general name of the resources";

  // Start: the choice is saved, the server sends the march out, and the popup shows it.
  ASSERT_TRUE(UIProbe::Press(*option, IdleMarchPopup::START_BUTTON_NAME));
  const std::string march = std::string("Out/") + IdleMarchPopup::MARCH_NAME;
  ASSERT_TRUE(client->RunUntil([&] { return Shown(shown, march); }, 600)) << "the march never showed as out";
  EXPECT_EQ(server->protocol.Received("StartIdleMarchNetRequest").size(), 1U);
  bool saved = false;
  for (const auto& request : server->protocol.Received("PlayerKvsSetNetRequest")) saved = saved || request.value("key", "") == "IdleMarch";
  EXPECT_TRUE(saved) << "the choice was not saved in the blob";
  EXPECT_FALSE(Shown(shown, options)) << "the options hide while the march is out";
  EXPECT_EQ(UIProbe::ShownStates(shown, IdleMarchPopup::STATUS_NAME), "Idling ");
  EXPECT_EQ(LabelOnceItReads(shown, march + "/Name", GameText::Get("loc_idle_scout")), GameText::Get("loc_idle_scout"));
  ASSERT_TRUE(client->RunUntil([&] { return !UIProbe::LabelText(shown, march + "/NextIn").empty(); }, 300)) << "no countdown to the first tier";
  EXPECT_TRUE(Rows(shown, march + "/Earned").empty()) << "nothing is earned before the first hour";

  // End: the server brings it home with its gold, shown in the rewards popup; the options are back.
  ASSERT_TRUE(UIProbe::Press(*popup->gameObject(), march + "/" + IdleMarchPopup::END_BUTTON_NAME));
  ASSERT_TRUE(client->RunUntil([&] { return !Shown(shown, march) && Shown(shown, options); }, 600)) << "the march never came home";
  EXPECT_EQ(server->protocol.Received("EndIdleMarchNetRequest").size(), 1U);
  EXPECT_EQ(UIProbe::ShownStates(shown, IdleMarchPopup::STATUS_NAME), "NotIdling ");
  VariableContentAsset* rewards = nullptr;
  ASSERT_TRUE(client->RunUntil([&] { return (rewards = ShownRewards()) != nullptr; }, 300)) << client->WindowStacks();
  library::ValueListPtr obtainables;
  ASSERT_TRUE(rewards->ModelContext && rewards->ModelContext->SearchWithKey("obtainables", obtainables, false));
  ASSERT_EQ(obtainables ? obtainables->size() : 0U, 1U);
  ASSERT_TRUE(client->RunUntil([&] { return !Rows(*rewards->transform(), "Obtainables").empty(); }, 300)) << "the rewards popup lists nothing";
  const std::string gold = std::to_string(localserver::SAMPLE_IDLE_MARCH_GOLD);
  EXPECT_EQ(LabelOnceItReads(*Rows(*rewards->transform(), "Obtainables").front()->transform(), "Amount", gold), gold);
  EXPECT_EQ(LabelOnceItReads(*Rows(*rewards->transform(), "Obtainables").front()->transform(), "Name", "Gold"), "Gold")
      << "the reward's name, from the gold's display package";
  EXPECT_EQ(ErrorCount(), 0U) << (ErrorCount() > 0 ? ErrorsSince(0).front() : std::string());
}

class ReinforcementsFromTheMapHud : public OnTheMap {
 protected:
  void SetUp() override { StartSession("ReinforcementsFromTheMapHud", "reinforcements-from-the-map-hud"); }
};

TEST_F(ReinforcementsFromTheMapHud, TheHudsControlOpensThePopupListingTheAlliedReinforcement) {
  if (!client) return;
  MapHud* hud = EnterTheMap();
  ASSERT_NE(hud, nullptr) << "the map was not reached; context " << client->CurrentContext() << "; waiting:" << client->UnfinishedJobs();
  ASSERT_TRUE(UIProbe::Press(*hud->gameObject(), MapHud::REINFORCEMENTS_BUTTON_NAME));
  VariableContentAsset* popup = nullptr;
  ASSERT_TRUE(client->RunUntil([&] { return (popup = ShownContentWith<ReinforcementsPopup>()) != nullptr; }, 300)) << client->WindowStacks();
  const engine::Transform& shown = *popup->transform();
  // The lists by category, each row by its owner's name.
  const auto listed = [&] {
    std::string text;
    for (const WarTrackerFilter& category : WarContentLoader::DefaultDefinitions()) {
      text += category.FilterCategory + ":";
      for (engine::GameObject* row : Rows(shown, category.FilterCategory)) {
        text += " [" + UIProbe::LabelText(*row->transform(), "Owner") + "|" + UIProbe::LabelText(*row->transform(), "Intent") + "|" +
                UIProbe::LabelText(*row->transform(), "Location") + "]";
      }
      text += "\n";
    }
    return text;
  };
  // The player's reinforcements: the allied member's march on its way to the player's base.
  const std::string reinforcements = WarContentLoader::MY_REINFORCEMENTS_KEY;
  ASSERT_TRUE(client->RunUntil([&] { return Rows(shown, reinforcements).size() == 1; }, 600)) << listed();
  const engine::Transform& ally = *Rows(shown, reinforcements).front()->transform();
  EXPECT_EQ(LabelOnceItReads(ally, "Intent", "AllyReinforcement"), "AllyReinforcement") << listed();
  EXPECT_NE(UIProbe::LabelText(ally, "Owner").find(std::to_string(localserver::SAMPLE_ALLY_ID)), std::string::npos) << listed();
  EXPECT_FALSE(UIProbe::LabelText(ally, "Location").empty()) << listed();
  // Beside it the player's own marches out and the enemy's attack coming in.
  EXPECT_EQ(Rows(shown, WarContentLoader::PERSONAL_OUTGOING_MARCHES).size(), 2U) << listed();
  EXPECT_EQ(Rows(shown, WarContentLoader::PERSONAL_INCOMING_MARCHES).size(), 1U) << listed();
  EXPECT_EQ(ErrorCount(), 0U) << (ErrorCount() > 0 ? ErrorsSince(0).front() : std::string());
}

}  // namespace
}  // namespace vyk::quillon::journey
