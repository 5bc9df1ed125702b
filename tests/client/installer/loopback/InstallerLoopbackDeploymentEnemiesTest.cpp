// The deployment window of the client started against the local server's sample world, with the
// client's shipped bundles (the sample tables with the imported sample world laid over them): the
// sample player holds the right "EnemyDeployInfo" (its condition set "VipOrRich" holds on a VIP
// rank above 50% or on 1,000 food, and the player holds 8,000 food), so the window the player
// opens from the base's mission window shows the enemy squad and its loadout pane opens and
// closes by presses.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "tests/client/installer/InstallerLoopbackFixture.h"

#include "app/services/IWindowUIManager.h"
#include "binding/context/UIModelContextBase.h"
#include "heroes/deployment/LoadoutSelectionPanel.h"
#include "heroes/deployment/SquadPositionViewerPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "screens/combat/missions/MissionUI.h"
#include "screens/heroes/NewDeploymentUI.h"
#include "screens/hud/MainHud.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/SampleWorld.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon {
namespace {

#if defined(VYK_CLIENT_BUNDLES_DIR)

class DeploymentEnemiesLoopbackTest : public ShippedBundlesLoopbackTest {
 protected:
  template <class T>
  static T Read(UIModelContextBase* pContext, const char* pKey, T pValue) {
    if (pContext != nullptr) pContext->SearchWithKey(pKey, pValue, false);
    return pValue;
  }

};

// The player opens the mission window from the base's navigation bar, picks a mission and joins
// it: the deployment window grants the enemy's deployment, shows the mission's enemy squad on its
// enemy lanes, and its loadout pane, closed at first, opens at a lane's press and closes by its
// own close button.
TEST_F(DeploymentEnemiesLoopbackTest, TheSamplePlayerSeesTheEnemySquadAndTogglesTheLoadoutPane) {
  ASSERT_NO_FATAL_FAILURE(StartInTheBase());
  MainHud* hud = OnGameStack<MainHud>();
  ASSERT_TRUE(RunUntil([&] { return ::vyk::testing::UIProbe::Press(*hud->gameObject(), "NavigationBar/PVEButton"); }, 300))
      << "the navigation bar's mission button takes no press";
  MissionUI* missions = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    missions = OnGameStack<MissionUI>();
    return missions != nullptr && !missions->missionButtonList.empty();
  }, 300)) << "the mission window lists no mission";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*missions->missionButtonList.back()->gameObject(), ""));
  ASSERT_TRUE(RunUntil([&] {
    return ::vyk::testing::UIProbe::Press(*missions->gameObject(), std::string("Missions/MissionPanel/") + MissionUI::JOIN_BUTTON_NAME);
  }, 300)) << "the mission's join button takes no press";
  NewDeploymentUI* window = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    window = OnGameStack<NewDeploymentUI>();
    return window != nullptr && window->DidInitialize;
  }, 300)) << "the join button opened no deployment window";

  EXPECT_TRUE(Read(window->MasterModelContext.Get(), "CanSeeEnemies", false)) << "the right \"EnemyDeployInfo\" is denied";
  SquadPositionViewerPanel* viewer = window->MercPositionPanel.Get();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->PlayerCanViewEnemies);
  EXPECT_TRUE(RunUntil([&] { return !window->EnemySimSquad.empty() && viewer->EnemySquadUIEntries.size() == window->EnemySimSquad.size(); }, 300))
      << "the enemy lanes show " << viewer->EnemySquadUIEntries.size() << " of the mission's " << window->EnemySimSquad.size() << " enemies";
  // Each enemy stands on the enemy's lanes, as a foe, in the order of the enemy squad.
  MercPositionLanesContainer* enemyLanes = viewer->EnemyPositionLanesContainer.Get();
  ASSERT_NE(enemyLanes, nullptr);
  for (size_t i = 0; i < viewer->EnemySquadUIEntries.size() && i < window->EnemySimSquad.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& entry = viewer->EnemySquadUIEntries[i];
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->UIObject.Get(), nullptr);
    EXPECT_TRUE(entry->UIObject->transform()->IsChildOf(enemyLanes->transform())) << "an enemy stands outside the enemy's lanes";
    EXPECT_FALSE(Read(entry->Context.Get(), "Friendly", true));
    ASSERT_NE(entry->OwnerMerc, nullptr);
    ASSERT_NE(window->EnemySimSquad[i], nullptr);
    EXPECT_EQ(entry->OwnerMerc->mercenaryId, window->EnemySimSquad[i]->mercenaryId);
  }

  LoadoutSelectionPanel* pane = window->LoadoutSelectionPanel.Get();
  ASSERT_NE(pane, nullptr);
  EXPECT_TRUE(pane->CanToggle());
  EXPECT_TRUE(Read(pane->Context(), "CanToggle", false));
  engine::GameObject* close = window->transform()->Find("Loadout/CloseButton")->gameObject();
  EXPECT_FALSE(pane->IsShowing()) << "a pane that toggles starts closed";
  EXPECT_FALSE(close->activeInHierarchy());
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), "Viewer/PlayerLanes/Rear/LaneRect"));
  EXPECT_TRUE(RunUntil([&] { return pane->IsShowing() && Read(pane->Context(), "IsOpen", false) && close->activeInHierarchy(); }, 60))
      << "the lane's press opened no pane";
  EXPECT_EQ(Read(pane->Context(), "LoadoutSelectionState", std::string()), "Mercs");
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), "Loadout/CloseButton"));
  EXPECT_TRUE(RunUntil([&] { return !pane->IsShowing() && !Read(pane->Context(), "IsOpen", true) && !close->activeInHierarchy(); }, 60))
      << "the close button left the pane open";
  EXPECT_EQ(LogCount("VipOrRich"), 0) << "the right's condition set was not read whole";
}

#endif  // VYK_CLIENT_BUNDLES_DIR

}  // namespace
}  // namespace vyk::quillon
