// The marchless missions and the storage as a player reaches them in the base: the whole client
// against the local server's sample world. The base holds the local mission manager and the
// marker of the sample static mission "Outpost", whose tap opens its preview; the navigation
// bar's mission button opens the bounty mission window with the sample's bounty missions, one
// button each, and its join button opens the deployment window for the selected mission. The
// storage button opens the storage window, whose junk list shows the sample player's
// "ScrapMetal" and "OldGear".
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

#include "base/MainHUDData.h"
#include "binding/context/UIModelContextBase.h"
#include "combat/missions/MissionManager.h"
#include "log/Debug.h"
#include "logic/actions/BaseWindowUIData.h"
#include "net/JsonMessageProcessor.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"
#include "records/Obtainable.h"
#include "records/StringUtil.h"
#include "screens/combat/missions/MissionUI.h"
#include "screens/combat/missions/StaticMissionPreviewUI.h"
#include "screens/heroes/GearInventoryUI.h"
#include "screens/heroes/NewDeploymentUI.h"
#include "screens/hud/NavigationBar.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tools/localserver/SampleWorld.h"

namespace vyk::quillon::journey {
namespace {

namespace fs = std::filesystem;

class StorageAndMissionsInTheBase : public WholeClientSession {
 protected:
  void SetUp() override {
    // One whole-client session per process (see RadarOnTheMap): its own CTest entry.
    StartSession("StorageAndMissionsInTheBase", "storage-and-missions");
  }
  void TearDown() override { EndSession(30); }
  IWindowUI* Hud() {
    client->RunUntil([this] { return client->FindWindow(MainHUDData::SCENE_NAME) != nullptr; }, 100);
    return client->FindWindow(MainHUDData::SCENE_NAME);
  }
  size_t Sent(const std::string& pClass) const { return server->protocol.Received(pClass).size(); }

};

TEST_F(StorageAndMissionsInTheBase, TheBaseOffersTheStaticMissionTheBountyMissionsAndTheStorage) {
  client->Start();
  ASSERT_TRUE(client->RunUntil([&] { return client->ReachedPlayerBase(); })) << "waiting:" << client->UnfinishedJobs();
  ASSERT_NE(MissionManager::instance(), nullptr) << "the base holds the local mission manager";

  // The storage: the junk list shows the sample player's junk.
  IWindowUI* hud = Hud();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(client->PressWhenReady(*hud, "NavigationBar/GearOrItemsButton"));
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<GearInventoryUI>() != nullptr; }, 60));
  GearInventoryUI* storage = client->FindOfType<GearInventoryUI>();
  std::set<int32_t> junk;
  ASSERT_TRUE(client->RunUntil([&] {
    junk.clear();
    library::ValueListPtr items;
    auto* context = storage->transform()->Find("Junk")->gameObject()->GetComponent<UIModelContextBase>();
    if (context == nullptr || !context->SearchWithKey("Items", items, false) || !items) return false;
    for (const library::Value& item : *items) {
      const auto& entry = item.AsDictionary();
      const library::Value* held = entry ? entry->TryGet("Context") : nullptr;
      if (held == nullptr) continue;
      if (const auto* boxed = held->Unbox<data::Obtainable>()) junk.insert(boxed->SubType);
      if (const auto shared = held->AsRecord<data::Obtainable>()) junk.insert(shared->SubType);
    }
    return !junk.empty();
  }, 60)) << "the junk list stays empty";
  EXPECT_TRUE(junk.contains(StringUtil::GetStringHash("ScrapMetal")));
  EXPECT_TRUE(junk.contains(StringUtil::GetStringHash("OldGear")));
  storage->CloseWindow();
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<GearInventoryUI>() == nullptr; }, 60));

  // The static mission's marker: a tap opens its preview, whose close button closes it.
  engine::GameObject* marker = engine::GameObject::Find("StaticMission_Outpost");
  ASSERT_NE(marker, nullptr) << "the marker of the sample static mission";
  for (int taps = 0; taps < 2 && client->FindOfType<StaticMissionPreviewUI>() == nullptr; ++taps) {
    ASSERT_TRUE(client->TapSceneObject(*marker));
    client->RunUntil([&] { return client->FindOfType<StaticMissionPreviewUI>() != nullptr; }, 20);
  }
  StaticMissionPreviewUI* preview = client->FindOfType<StaticMissionPreviewUI>();
  ASSERT_NE(preview, nullptr) << "the marker's tap opened no preview";
  ASSERT_NE(preview->Data(), nullptr);
  EXPECT_EQ(preview->Data()->MissionReference, "Outpost");
  ASSERT_TRUE(client->PressWhenReady(*preview, StaticMissionPreviewUI::CLOSE_BUTTON_NAME));
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<StaticMissionPreviewUI>() == nullptr; }, 30));

  // The bounty missions: the navigation bar's mission button.
  hud = Hud();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(client->PressWhenReady(*hud, "NavigationBar/PVEButton"));
  ASSERT_TRUE(client->RunUntil([&] {
    auto* window = client->FindOfType<MissionUI>();
    return window != nullptr && !window->missionButtonList.empty();
  }, 100)) << "the mission window lists no mission";
  MissionUI* missions = client->FindOfType<MissionUI>();
  library::ValueListPtr listed;
  ASSERT_TRUE(missions->MissionLoadoutContext->SearchWithKey(MissionUI::MISSIONS_KEY, listed, false));
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(missions->missionButtonList.size(), listed->size()) << "one button per listed mission";
  MissionInfo* last = missions->missionButtonList.back().Get();
  ASSERT_NE(last, nullptr);
  ASSERT_TRUE(last->GetComponent<engine::Button>()->Click());
  client->RunFrames(2);
  ASSERT_TRUE(MissionManager::instance()->HasCurrentMission());
  EXPECT_EQ(MissionManager::instance()->CurrentMission()->Id(), last->myMarchlessInfo.Id()) << "the pressed mission is current";

  // The join button opens the deployment window for it; a mercenary with troops is sent.
  ASSERT_TRUE(client->PressWhenReady(*missions, std::string("Missions/MissionPanel/") + MissionUI::JOIN_BUTTON_NAME));
  ASSERT_TRUE(client->RunUntil([&] {
    auto* window = client->FindOfType<NewDeploymentUI>();
    return window != nullptr && window->MercGridPanel.Get() != nullptr && window->MercGridPanel->IsReady;
  }, 200)) << "the join button opened no deployment window";
  NewDeploymentUI* deployment = client->FindOfType<NewDeploymentUI>();
  ASSERT_EQ(deployment->Data()->DeployReason, DeployReason::Mission);
  EXPECT_EQ(deployment->Data()->PresetLoadoutSpots.size(), last->myMarchlessInfo.playerTroops.size())
      << "the selected mission's troop spots";

}

}  // namespace
}  // namespace vyk::quillon::journey
