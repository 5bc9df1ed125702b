// The enemy's rally on the player's base, as the player follows it on the radar (the client through
// the installer against the local server's sample world with its enemy rally, BaseHudLoopbackFixture.h):
// the server starts the rally on its own time, a second enemy joins it, and it is called off when
// its gathering ends; the radar's enemy list and the rally's member list show each step.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/client/installer/BaseHudLoopbackFixture.h"

#include "binding/views/IGameFunctionMap.h"
#include "binding/views/StatefulObject.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "platform/engine/Text.h"
#include "screens/radar/RadarDrillDowns.h"
#include "screens/radar/RadarSceneParts.h"
#include "screens/radar/RadarUI.h"
#include "social/radar/DeploymentViews.h"
#include "tools/localserver/SampleWorld.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class EnemyRallyLoopbackTest : public BaseHudLoopbackTest {
 protected:
  // The client in the base with the sample world, whose enemy starts its rally pStart after the
  // client first asks for the rallies, is joined pJoin later and ends pGathering after its start.
  void StartWithTheEnemyRally(std::chrono::milliseconds pStart, std::chrono::milliseconds pJoin,
                              std::chrono::milliseconds pGathering) {
    localserver::SampleWorldOptions options;
    options.enemyRally.emplace();
    options.enemyRally->start = pStart;
    options.enemyRally->join = pJoin;
    options.enemyRally->gathering = pGathering;
    ASSERT_NO_FATAL_FAILURE(StartInTheBase({}, [&] { world = localserver::InstallSampleWorld(server->protocol, options); }));
  }

  // The radar as a radar station opens it, its side menu slid out on the enemies' list.
  RadarUI* OpenTheEnemyList() {
    auto actions = container->TryResolve<IGameFunctionMap>();
    if (actions == nullptr) {
      ADD_FAILURE() << "no game function map";
      return nullptr;
    }
    actions->Call("OpenRadarStation");
    RadarUI* radar = nullptr;
    if (!RunUntil([&] {
          radar = OnGameStack<RadarUI>();
          return radar != nullptr && radar->gameObject()->activeInHierarchy() && radar->IsSetup();
        }, 300)) {
      ADD_FAILURE() << "the radar station opened no radar";
      return nullptr;
    }
    if (!RunUntil([&] { return ::vyk::testing::UIProbe::Press(*radar->gameObject(), "SideMenu/SlideToggle"); }, 60)) {
      ADD_FAILURE() << "the side menu's toggle takes no press";
      return nullptr;
    }
    if (!RunUntil([&] { return !radar->ListMoving() && !radar->ListHidden(); }, 300)) {
      ADD_FAILURE() << "the side menu never slid out";
      return nullptr;
    }
    // Each list's tab stands in a tab group of its own.
    engine::Transform* tab = radarscene::FindDeep(radar->transform(), std::string(RadarUI::ENEMY_DEPLOYMENT_LIST) + "Tab");
    if (tab == nullptr || !::vyk::testing::UIProbe::Press(*tab->gameObject(), "")) {
      ADD_FAILURE() << "the enemies' tab takes no press";
      return nullptr;
    }
    return radar;
  }

  static std::string TextOf(engine::GameObject* pRow, const char* pLabel) {
    engine::Transform* part = pRow->transform()->Find(pLabel);
    auto* text = part != nullptr ? part->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text() : std::string();
  }
  static std::string KindOf(engine::GameObject* pRow) {
    engine::Transform* part = pRow->transform()->Find("Kind");
    auto* states = part != nullptr ? part->gameObject()->GetComponent<StatefulObject>() : nullptr;
    return states != nullptr ? states->CurrentStateName() : std::string();
  }
  static int64_t OwnerOf(engine::GameObject* pRow) {
    auto* row = pRow->GetComponent<UIDeploymentModelView>();
    return row != nullptr && row->Context() ? row->GetOwnerID() : 0;
  }

  // The shown rally rows of the radar's enemy list.
  static std::vector<engine::GameObject*> EnemyRallyRows(RadarUI* pRadar) {
    std::vector<engine::GameObject*> rallies;
    const std::string list = std::string("SideMenu/MenuPanel/Lists/") + RadarUI::ENEMY_DEPLOYMENT_LIST;
    for (engine::GameObject* row : ShownRows(pRadar->transform(), list)) {
      if (KindOf(row) == UIDeploymentStateView::RALLY_STATE) rallies.push_back(row);
    }
    return rallies;
  }
  // The owners of the shown rows of the rally members list, in their order.
  static std::vector<int64_t> MemberOwners(RadarUI* pRadar) {
    std::vector<int64_t> owners;
    const std::string list = std::string("SideMenu/MenuPanel/Lists/") + RadarUI::RALLY_MEMBERS_LIST + "/Members";
    for (engine::GameObject* row : ShownRows(pRadar->transform(), list)) {
      if (row->GetComponent<UIDeploymentModelView>() != nullptr) owners.push_back(OwnerOf(row));
    }
    return owners;
  }

  std::shared_ptr<localserver::SampleWorldScripts> world;
};

// The rally shows on the enemies' list while it gathers, under the enemy's rally name and its
// gathering countdown, with the enemy's portrait; its details list the enemy as its leader on the
// enemy's member list with no controls; the joining enemy adds a member row and a portrait; the end
// of the gathering takes the rally off both lists.
TEST_F(EnemyRallyLoopbackTest, TheRadarFollowsTheEnemysRallyOnTheBaseFromItsStartToItsEnd) {
  // Wide enough apart for a loaded machine running sanitised builds side by side to reach the
  // radar before the start and read each step before the next.
  constexpr std::chrono::seconds GATHERING = 30s;
  ASSERT_NO_FATAL_FAILURE(StartWithTheEnemyRally(25s, 12s, GATHERING));
  // The game's texts, which the rows' labels show, are loaded as in any run.
  ASSERT_TRUE(RunUntil([] { return GameText::IsInitialized(); }, 600)) << "the game's texts never loaded";
  RadarUI* radar = OpenTheEnemyList();
  ASSERT_NE(radar, nullptr) << "the radar did not open on its enemies' list";
  EXPECT_TRUE(EnemyRallyRows(radar).empty()) << "the enemy's rally is there before it started";

  // The enemy starts its rally.
  ASSERT_TRUE(RunUntil([&] { return EnemyRallyRows(radar).size() == 1; }, 100000)) << "the enemy's rally never showed";
  engine::GameObject* row = EnemyRallyRows(radar).front();
  EXPECT_EQ(OwnerOf(row), localserver::SAMPLE_ENEMY_ID);
  // Its labels show it from the frame its views start on.
  EXPECT_TRUE(RunUntil([&] { return !TextOf(row, "Name").empty() && !TextOf(row, "Time").empty(); }, 30)) << "the row shows no text";
  EXPECT_EQ(TextOf(row, "Name"),
            GameText::Get(GameTextID::GetAllegianceTextID(DeploymentAllegiance::ENEMY, true)) + " " + GameText::Get("RADAR_RALLY_TEXT"));
  // The countdown of the gathering: at most its whole length.
  bool counting = false;
  for (int32_t seconds = 0; seconds <= static_cast<int32_t>(GATHERING.count()) && !counting; ++seconds) {
    counting = TextOf(row, "Time") == GameText::FormatGet("RALLY_ENDS_IN_TEXT", GameText::GetTimeStringFrom(seconds));
  }
  EXPECT_TRUE(counting) << "the row shows \"" << TextOf(row, "Time") << "\"";
  EXPECT_EQ(ShownRows(row->transform(), "Members").size(), 1u) << "one portrait: the enemy who leads it";

  // Its details: the enemy's member list, led by the enemy, without a control to join or leave.
  ASSERT_TRUE(Press(row, "DetailsButton"));
  RadarUIRallyMembersList* members = radar->RallyMembersList.Get();
  ASSERT_NE(members, nullptr);
  ASSERT_TRUE(RunUntil([&] { return radar->ListStateObject->CurrentStateName() == RadarUI::RALLY_MEMBERS_LIST; }, 60));
  EXPECT_EQ(members->TitleLabel->text(), GameText::Get("ENEMY_RALLY_MEMBERS"));
  EXPECT_EQ(members->ButtonStateObject->CurrentStateName(), RadarUIRallyMembersList::ENEMY_RALLY_BUTTONS);
  EXPECT_EQ(MemberOwners(radar), (std::vector<int64_t>{localserver::SAMPLE_ENEMY_ID}));

  // The second enemy joins: a row of its own below the leader's.
  ASSERT_TRUE(RunUntil([&] { return MemberOwners(radar).size() == 2; }, 100000)) << "the joining enemy never showed";
  EXPECT_EQ(MemberOwners(radar), (std::vector<int64_t>{localserver::SAMPLE_ENEMY_ID, localserver::SAMPLE_ENEMY_JOINER_ID}));
  EXPECT_EQ(members->ButtonStateObject->CurrentStateName(), RadarUIRallyMembersList::ENEMY_RALLY_BUTTONS);

  // The gathering ends: the member list empties and offers nothing.
  ASSERT_TRUE(RunUntil([&] { return MemberOwners(radar).empty(); }, 100000)) << "the ended rally kept its members";
  EXPECT_EQ(members->ButtonStateObject->CurrentStateName(), RadarUIRallyMembersList::NO_BUTTONS);
  // Back on the enemies' list, the rally is gone, the enemy's attack still on its way.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*radar->gameObject(), "TitleBar/Back"));
  ASSERT_TRUE(RunUntil([&] { return radar->ListStateObject->CurrentStateName() == RadarUI::ENEMY_DEPLOYMENT_LIST; }, 60));
  EXPECT_TRUE(EnemyRallyRows(radar).empty());
  const std::string list = std::string("SideMenu/MenuPanel/Lists/") + RadarUI::ENEMY_DEPLOYMENT_LIST;
  bool attack = false;
  for (engine::GameObject* shown : ShownRows(radar->transform(), list)) attack = attack || OwnerOf(shown) == localserver::SAMPLE_ENEMY_ID;
  EXPECT_TRUE(attack) << "the enemy's attack left the list with its rally";
}

}  // namespace
}  // namespace vyk::quillon
