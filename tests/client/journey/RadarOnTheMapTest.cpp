// The radar as a developer run shows it (client/main's "--context map"): the whole client against
// the local server's sample world, on to the map, where the installer opens the radar on the base
// cell and logs it. The window then shows what the world holds around the base: the allied
// member's base, the incoming enemy attack, the resource tiles tinted and iconed from their
// display packages, and the raider camps, the one with a display package under its name and
// portrait; the ally and enemy lists hold the incoming marches by side; taps on the own base and
// on the wonder (the view panned there) fill the marker panel from the sample world's tables and
// texts. The back key closes it; on the map's HUD the war tracker's report feeds show the
// player's and the alliance's battle reports, its go-to selects the player's march on the map,
// and the allied rally's row takes the disband, leave and join presses. Last, a tap on the base on
// the player's cell opens the radial menu on it, which asks for its owner's profile once.
#include <gtest/gtest.h>
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/services/IGameColorDefinition.h"
#include "binding/context/UIModelContextBase.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "map/armies/ArmyData.h"
#include "net/JsonMessageProcessor.h"
#include "platform/engine/PlayerPrefs.h"
#include "screens/radar/RadarEntities.h"
#include "screens/radar/RadarEntitySelected.h"
#include "screens/radar/RadarRunReport.h"
#include "screens/radar/RadarUI.h"
#include "screens/radar/RadarUIMap.h"
#include "screens/radar/RadarViewHandler.h"
#include "screens/radar/RadarSceneParts.h"
#include "screens/radar/WarTracker.h"
#include "platform/engine/Button.h"
#include "social/radar/DeploymentContext.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/SampleWorld.h"
#include "core/IDataCenter.h"
#include "map/model/MapArmyMarching.h"
#include "map/model/MapSelectionSharedData.h"
#include "screens/heroes/NewDeploymentUI.h"
#include "ui/game/PromptUI.h"
#include "screens/radial/RadialMenuUI.h"
#include "ui/windows/widgets/PromptButton.h"
#include "map/armies/IRallyManager.h"
#include "screens/armies/WarContentLoader.h"
#include "social/feed/BattleReportFeedItem.h"
#include "social/feed/chat/ChatFeed.h"
#include "screens/feed/FeedUI.h"
#include "social/feed/FeedManager.h"
#include "social/feed/entries/FeedEventItemCollection.h"

namespace vyk::quillon::journey {
namespace {

namespace fs = std::filesystem;

#if defined(VYK_DEBUG)

class RadarOnTheMap : public WholeClientSession {
 protected:
  void SetUp() override {
    // A second whole-client session in one process does not get through the start-up yet (the
    // journey's session leaves process-wide state behind): this session runs as its own CTest
    // entry, radar_on_the_map (journey_tests --gtest_filter=RadarOnTheMap.*).
    if (!StartSession("RadarOnTheMap", "radar-on-the-map")) return;
    client->SetDeveloperStartContext("map");
  }

  void TearDown() override { EndSession(30); }
};

// The rows of a list the radar map stores in its model context.
library::ValueListPtr ListOf(const RadarUIMap& pMap, const char* pKey) {
  library::ValueListPtr rows;
  if (UIModelContextBase* context = pMap.modelContextBase.Get()) context->SearchWithKey(pKey, rows, false);
  return rows;
}

std::string Text(const library::ValueDictionary& pRow, const char* pKey) {
  const auto found = pRow.find(pKey);
  return found != pRow.end() ? found->second.ToString() : std::string();
}

TEST_F(RadarOnTheMap, TheRadarOnTheBaseCellShowsTheAllyTheEnemyMarchTheResourcesAndTheMarauders) {
  client->Start();
  ASSERT_TRUE(client->RunUntil([&] { return log.Count("Radar: opened on ") > 0 || log.Count("Radar: the ") > 0; }, 3000))
      << "the radar never opened; context " << client->CurrentContext() << "; waiting:" << client->UnfinishedJobs();
  ASSERT_EQ(log.Count("Radar: opened on "), 1u) << "the run report logged no open radar";
  RadarUI* window = client->FindOfType<RadarUI>();
  ASSERT_NE(window, nullptr) << client->WindowStacks();
  const RadarUIMap* map = window->radarMap.Get();
  ASSERT_NE(map, nullptr);
  const library::Point2D base{localserver::SAMPLE_BASE_CELL.first, localserver::SAMPLE_BASE_CELL.second};
  const library::Point2D allyCell{localserver::SAMPLE_ALLY_CELL.first, localserver::SAMPLE_ALLY_CELL.second};
  EXPECT_EQ(window->CentreCell(), base);
  ASSERT_NE(map->OwnBase(), nullptr);
  EXPECT_TRUE(map->OwnBase()->IsAt(base));
  // The logged line is the window's own account of itself.
  EXPECT_EQ(log.Count(RadarRunReport::Describe(*window)), 1u) << RadarRunReport::Describe(*window);

  // The allied member's base: one marker on its cell, on the ally's side, under its name.
  const RadarPlayerBaseEntity* ally = nullptr;
  for (size_t i = 0; i < map->PlayerBases().Count(); ++i) {
    const RadarPlayerBaseEntity* marker = map->PlayerBases().At(i);
    if (marker != nullptr && marker->IsAt(allyCell)) {
      EXPECT_EQ(ally, nullptr) << "two base markers on the ally's cell";
      ally = marker;
    }
  }
  ASSERT_NE(ally, nullptr) << "no base marker at " << allyCell.ToString();
  EXPECT_EQ(ally->allegiance, DeploymentAllegiance::ALLY);

  // The enemy's attack: a march marker on the enemy's side, for the march the list shows.
  int enemyMarches = 0;
  int allyMarches = 0;
  for (size_t i = 0; i < map->Marches().Count(); ++i) {
    const RadarMarchEntity* marker = map->Marches().At(i);
    if (marker == nullptr || !marker->army || !marker->army->Owner()) continue;
    if (marker->Allegiance == DeploymentAllegiance::ENEMY) {
      ++enemyMarches;
      EXPECT_EQ(marker->army->Owner()->Id, 77);
    }
    if (marker->Allegiance == DeploymentAllegiance::ALLY) {
      ++allyMarches;
      EXPECT_EQ(marker->army->Owner()->Id, localserver::SAMPLE_ALLY_ID);
    }
  }
  EXPECT_EQ(enemyMarches, 1);
  EXPECT_EQ(allyMarches, 1);
  // The lists by side: the allied reinforcement, the enemy's attack.
  ASSERT_FALSE(window->AllyRows().empty());
  ASSERT_FALSE(window->EnemyRows().empty());
  bool allyReinforcement = false;
  for (const auto& row : window->AllyRows()) allyReinforcement = allyReinforcement || row->GetOwnerID() == localserver::SAMPLE_ALLY_ID;
  EXPECT_TRUE(allyReinforcement);
  bool enemyAttack = false;
  for (const auto& row : window->EnemyRows()) enemyAttack = enemyAttack || row->GetOwnerID() == 77;
  EXPECT_TRUE(enemyAttack);
  // The colour table the lists tint their sides with knows all four sides.
  auto colours = client->Container().TryResolve<IGameColorDefinition>();
  ASSERT_NE(colours, nullptr);
  for (const char* side : {"PlayerSelf", "PlayerAlly", "PlayerEnemy", "PlayerNeutral"}) {
    EXPECT_FALSE(colours->GetTintForColorID(side) == (RadarColor{1, 1, 1, 1})) << side << " is not in the table (white)";
  }

  // The resource tiles: each marker tinted by its package's colour id, each list row with its
  // package's icon and its tile's name (the markers without a tile stand on the player's
  // gathering march's destination and have no row).
  size_t tiles = 0;
  for (size_t i = 0; i < map->Resources().Count(); ++i) {
    const RadarResourceEntity* marker = map->Resources().At(i);
    tiles += marker != nullptr && marker->mapEntity != nullptr ? 1 : 0;
  }
  ASSERT_GT(tiles, 0u);
  const auto resources = ListOf(*map, RadarUIMap::RESOURCE_LIST_KEY);
  ASSERT_NE(resources, nullptr);
  ASSERT_EQ(resources->size(), tiles);
  for (const auto& value : *resources) {
    const library::ValueDictionary& row = *value.AsDictionary();
    EXPECT_TRUE(Text(row, "icon").rfind("icon_", 0) == 0) << Text(row, "icon");
    EXPECT_FALSE(Text(row, "resourceTitle").empty());
  }
  bool tinted = false;
  for (size_t i = 0; i < map->Resources().Count(); ++i) {
    const RadarResourceEntity* marker = map->Resources().At(i);
    if (marker == nullptr || marker->mapEntity == nullptr) continue;
    const RadarColor white{1, 1, 1, 1};
    tinted = tinted || !(marker->MainColor() == white);
  }
  EXPECT_TRUE(tinted) << "no resource marker took its package's colour";

  // The raider camps: the marauders (army type 2) under their package's name and portrait, the
  // camp without a package under the level-1 camp tile's name.
  ASSERT_GT(map->Raiders().Count(), 0u);
  const auto raiders = ListOf(*map, RadarUIMap::RAIDER_LIST_KEY);
  ASSERT_NE(raiders, nullptr);
  ASSERT_EQ(raiders->size(), map->Raiders().Count());
  int marauders = 0;
  for (const auto& value : *raiders) {
    const library::ValueDictionary& row = *value.AsDictionary();
    if (Text(row, "icon") == "headshot_marauder") {
      ++marauders;
      EXPECT_EQ(Text(row, "raiderTitle"), GameText::Get("loc_camp_marauders"));
    } else {
      EXPECT_EQ(Text(row, "raiderTitle"), GameText::Get("loc_raiders")) << Text(row, "icon");
      const auto& icons = RadarUIMap::raiderIcons;
      EXPECT_NE(std::find(icons.begin(), icons.end(), Text(row, "icon")), icons.end()) << Text(row, "icon");
    }
  }
  EXPECT_EQ(marauders, 1);
  EXPECT_NE(GameText::Get("loc_camp_marauders"), GameText::Get("loc_raiders"));

  // On the map itself the ally's base stands on an object of the map's base template, whose labels
  // show its level and name (the developer run logs what each entity object shows).
  const std::string allyShown = "Map entity [Id=" + std::to_string(localserver::SAMPLE_ALLY_BASE_ENTITY) + ", Type=PlayerBase] shown by ";
  ASSERT_TRUE(client->RunUntil([&] { return log.Count(allyShown) > 0; }, 600)) << "the ally's base got no object on the map";
  EXPECT_GT(log.Count("level 4, name \"" + std::string(localserver::SAMPLE_ALLY_NAME) + "\""), 0u);

  // A tap on a marker opens the selected-entity panel as the marker's kind fills it: the own base
  // under the headquarters' name, with the player's level and power, then the wonder, without
  // what the base had shown; each offers the go-to. The close button closes the panel.
  RadarEntitySelected* panel = window->GetComponentInChildren<RadarEntitySelected>(true);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->IsOpen());
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*map->OwnBase()->gameObject(), "")) << "the own base takes no tap";
  client->RunFrames(2);
  ASSERT_TRUE(panel->IsOpen());
  EXPECT_EQ(panel->TitleLabel->text(), GameText::Get("loc_headquarters")) << "the headquarters' name from its display package";
  EXPECT_TRUE(panel->RegularInfoRoot->activeSelf());
  EXPECT_FALSE(panel->CompactInfoRoot->activeSelf());
  EXPECT_EQ(panel->RegularHeaderLabel->text(), map->OwnBase()->Header());
  EXPECT_EQ(panel->RegularPowerLabel->text(), GameText::Get("PLAYER_STRENGTH_TEXT"));
  EXPECT_EQ(panel->RegularPowerAmountLabel->text(), GameText::GetAmountStringOf(map->OwnBase()->playerPower));
  EXPECT_EQ(panel->RegularLevelLabel->text(), GameText::Get("LEVEL_SHORT_TEXT") + " " + std::to_string(map->OwnBase()->playerLevel));
  EXPECT_TRUE(panel->CenterButtonRoot->activeSelf());
  EXPECT_FALSE(panel->LeftButtonRoot->activeSelf());
  EXPECT_EQ(panel->CenterButtonLabel->text(), GameText::Get("GO_TO_TEXT"));
  // The sample world's texts hold every text the panel shows.
  for (engine::Text* label : {panel->TitleLabel.Get(), panel->RegularAllegianceLabel.Get(), panel->RegularPowerLabel.Get(),
                              panel->RegularLevelLabel.Get(), panel->CenterButtonLabel.Get()}) {
    EXPECT_EQ(label->text().find("DOESN'T EXIST"), std::string::npos) << label->text();
  }
  // The wonder stands in the realm's middle, out of the view around the base: the panel closed,
  // the view panned there, it takes the tap.
  ASSERT_NE(map->wonderEntity.Get(), nullptr);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*panel->SelectRoot.Get(), "CloseButton"));
  client->RunFrames(2);
  const engine::Vector2 wonderCell = map->wonderEntity->GetPos();
  map->RadarView->SetView(static_cast<int32_t>(wonderCell.x), static_cast<int32_t>(wonderCell.y));
  client->RunFrames(2);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*map->wonderEntity->gameObject(), "")) << "the wonder takes no tap";
  client->RunFrames(2);
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_EQ(panel->TitleLabel->text(), GameText::Get("CENTRAL_WONDER"));
  EXPECT_EQ(panel->TitleLabel->text().find("DOESN'T EXIST"), std::string::npos) << panel->TitleLabel->text();
  EXPECT_FALSE(panel->InfoRoot->activeSelf()) << "the wonder shows no information block";
  EXPECT_TRUE(panel->CenterButtonRoot->activeSelf());
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*panel->SelectRoot.Get(), "CloseButton"));
  client->RunFrames(2);
  EXPECT_FALSE(panel->IsOpen());

  // Back on the map's HUD, its war tracker: the map's open buttons, the slide, the player's
  // marches with their go-to control, and the rally tab.
  // The device back key closes the radar (no drill-down is open).
  client->BackKey();
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<RadarUI>() == nullptr; }, 3000))
      << "the back key left the radar open; " << client->WindowStacks();
  IWindowUI* hud = client->FindWindow("MapHud");
  ASSERT_NE(hud, nullptr) << client->WindowStacks();
  WarTracker* tracker = radarscene::Part<WarTracker>(dynamic_cast<engine::Component*>(hud)->transform(), WarTracker::OBJECT_NAME);
  ASSERT_NE(tracker, nullptr) << "the map's HUD holds no war tracker";
  std::string buttons;
  tracker->MainContext->SearchWithKey(WarTracker::SHOWN_BUTTONS_STATE_KEY, buttons, false);
  EXPECT_EQ(buttons, "Map");
  ASSERT_TRUE(client->Press(*hud, std::string(WarTracker::OBJECT_NAME) + "/" + WarTracker::SLIDE_TOGGLE));
  ASSERT_TRUE(client->RunUntil([&] { return !tracker->ListMoving(); }, 3000));
  EXPECT_FALSE(tracker->ListHidden());
  const auto rowsOf = [&](const char* pCategory) {
    std::vector<engine::GameObject*> rows;
    engine::Transform* list = radarscene::FindDeep(tracker->transform(), pCategory);
    for (int i = 0; list != nullptr && i < list->childCount(); ++i) {
      engine::GameObject* row = list->GetChild(i)->gameObject();
      if (row->activeSelf() && row->name().rfind(WarTracker::ROW, 0) == 0) rows.push_back(row);
    }
    return rows;
  };
  const auto press = [](engine::GameObject* pRow, const char* pControl) { return vyk::testing::UIProbe::Press(*pRow, pControl); };
  ASSERT_TRUE(client->RunUntil([&] { return !rowsOf(WarContentLoader::PERSONAL_OUTGOING_MARCHES).empty(); }, 3000))
      << "the player's marches never got their rows";
  // Beside the lists, the two report feeds: the player's own battle reports (the sample raid)
  // and the ones shared in the alliance (the raiders' attack on the player), each only its own.
  const auto reportsOn = [](feed::ChatFeed* pFeed) {
    std::vector<std::string> ids;
    if (pFeed == nullptr || pFeed->Collection() == nullptr) return ids;
    for (const auto& row : pFeed->Collection()->FeedOrderList()) {
      auto* report = dynamic_cast<feed::BattleReportFeedItem*>(row.Get());
      ids.push_back(report != nullptr && report->ReportId() ? *report->ReportId() : std::string("(not a report)"));
    }
    return ids;
  };
  ASSERT_NE(tracker->BattleReportFeed.Get(), nullptr);
  ASSERT_NE(tracker->AllianceBattleReportFeed.Get(), nullptr);
  EXPECT_TRUE(client->RunUntil([&] { return !reportsOn(tracker->BattleReportFeed.Get()).empty(); }, 3000))
      << "the player's report feed stays empty; stored up to id "
      << client->Container().TryResolve<feed::FeedManager>()->EventStorage().GetMaxFeedId(feed::FeedGroup::PlayerNotification("BattleReports"));
  EXPECT_EQ(reportsOn(tracker->BattleReportFeed.Get()), std::vector<std::string>{"sample-raid"});
  EXPECT_TRUE(client->RunUntil([&] { return !reportsOn(tracker->AllianceBattleReportFeed.Get()).empty(); }, 3000))
      << "the alliance's report feed stays empty";
  EXPECT_EQ(reportsOn(tracker->AllianceBattleReportFeed.Get()), std::vector<std::string>{"sample-defense"});
  // Each feed's loading widget stands at the old end of its rows and rests once its page is in.
  for (feed::ChatFeed* reports : {tracker->BattleReportFeed.Get(), tracker->AllianceBattleReportFeed.Get()}) {
    ASSERT_TRUE(client->RunUntil([&] { return !reports->IsLoading(); }, 3000));
    engine::GameObject* loading = reports->LoadingWidget.Get();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->transform()->IsChildOf(reports->ItemRoot.Get())) << "the widget stands among the rows";
    EXPECT_EQ(loading->transform()->GetSiblingIndex(), 0) << "at the old end";
    auto* widget = loading->GetComponent<FeedLoadingWidget>();
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->IsLoading());
    EXPECT_FALSE(widget->Backing->activeSelf());
  }
  // The go-to of the march on its way selects that march on the map.
  engine::GameObject* marchRow = nullptr;
  for (engine::GameObject* row : rowsOf(WarContentLoader::PERSONAL_OUTGOING_MARCHES)) {
    auto* rowContext = row->GetComponent<UIModelContextBase>();
    int64_t id = 0;
    if (rowContext != nullptr && rowContext->SearchWithKey("ID", id, true) && id == localserver::SAMPLE_MARCH_ID) marchRow = row;
  }
  ASSERT_NE(marchRow, nullptr) << "no row of march " << localserver::SAMPLE_MARCH_ID;
  auto dataCenter = client->Container().TryResolve<library::IDataCenter>();
  ASSERT_NE(dataCenter, nullptr);
  const auto selectedArmy = [&]() -> int64_t {
    const auto selection = dataCenter->GetData<map::MapSelectionSharedData>(map::MapSelectionSharedData::KEY);
    const auto entity = selection ? std::dynamic_pointer_cast<map::MapArmyMarching>(selection->SelectedEntity()) : nullptr;
    return entity ? entity->ArmyId() : -1;
  };
  EXPECT_EQ(selectedArmy(), -1);
  EXPECT_TRUE(press(marchRow, WarTracker::GO_TO_BUTTON)) << "the row's go-to is a control";
  EXPECT_TRUE(client->RunUntil([&] { return selectedArmy() == localserver::SAMPLE_MARCH_ID; }, 3000))
      << "the map selected army " << selectedArmy();

  // The rally tab shows the rally lists.
  ASSERT_TRUE(client->Press(*hud, std::string(WarTracker::OBJECT_NAME) + "/Menu/Tabs/" + WarTracker::RALLIES_LIST + "Tab"));
  EXPECT_EQ(tracker->ListStateObject->CurrentStateName(), WarTracker::RALLIES_LIST);

  // The allied member's rally, which the player is not in, is on the alliance's list.
  for (const char* category : {WarContentLoader::PERSONAL_OUTGOING_RALLIES, WarContentLoader::PERSONAL_INCOMING_RALLIES,
                               WarContentLoader::ALLIANCE_INCOMING_RALLIES}) {
    EXPECT_TRUE(rowsOf(category).empty()) << category;
  }
  ASSERT_TRUE(client->RunUntil([&] { return rowsOf(WarContentLoader::ALLIANCE_OUTGOING_RALLIES).size() == 1; }, 3000))
      << "the allied rally never got its row";
  engine::GameObject* rally = rowsOf(WarContentLoader::ALLIANCE_OUTGOING_RALLIES)[0];
  {
    auto* rowContext = rally->GetComponent<UIModelContextBase>();
    ASSERT_NE(rowContext, nullptr);
    int64_t id = 0;
    std::string membership;
    EXPECT_TRUE(rowContext->SearchWithKey("ID", id, true));
    EXPECT_EQ(id, localserver::SAMPLE_RALLY_ID);
    rowContext->SearchWithKey("MembershipState", membership, true);
    EXPECT_EQ(membership, "IsNotMember");
  }
  // Disband is the leader's: the ally's rally shows no disband control (and opens no prompt,
  // checked once the deployment window below has opened). Leave sends the withdrawal once (the
  // player does not lead it), and no cancel.
  const auto sent = [&](const char* pClass) { return server->protocol.Received(pClass).size(); };
  client->RunFrames(2);  // the row's controls follow its values from its first frames on
  EXPECT_FALSE(press(rally, WarTracker::DISBAND_BUTTON));
  EXPECT_TRUE(press(rally, WarTracker::LEAVE_BUTTON));
  ASSERT_TRUE(client->RunUntil([&] { return sent("WithdrawRallyArmyNetRequest") > 0; }, 3000)) << "no withdrawal went out";
  client->RunFrames(2);
  EXPECT_EQ(sent("WithdrawRallyArmyNetRequest"), 1u);
  EXPECT_EQ(server->protocol.Received("WithdrawRallyArmyNetRequest").back().value("rallyId", int64_t{-1}),
            localserver::SAMPLE_RALLY_ID);
  EXPECT_EQ(sent("CancelRallyNetRequest"), 0u);
  // Join opens the deployment window on joining that rally.
  EXPECT_TRUE(press(rally, WarTracker::JOIN_BUTTON));
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<NewDeploymentUI>() != nullptr; }, 3000))
      << "join opened no deployment window; " << client->WindowStacks();
  NewDeploymentUI* deployment = client->FindOfType<NewDeploymentUI>();
  ASSERT_NE(deployment->Data(), nullptr);
  EXPECT_EQ(deployment->Data()->DeployReason, DeployReason::RallyJoin);
  EXPECT_EQ(deployment->Data()->RallyId, localserver::SAMPLE_RALLY_ID);
  EXPECT_EQ(sent("JoinRallyNetRequest"), 0u) << "the join is sent from the deployment window";
  // By now a prompt of the disband press pressed earlier would be open too.
  EXPECT_EQ(client->FindOfType<PromptUI>(), nullptr) << client->WindowStacks();

  // The player joins the rally with a mercenary: the server adds the player's march under the id
  // the login gave, so the rally moves to the player's own list. Its leave withdraws that march
  // and the rally goes back to the alliance's list.
  ASSERT_TRUE(client->RunUntil([&] { return deployment->MercGridPanel.Get() != nullptr && deployment->MercGridPanel->IsReady; }, 3000));
  ASSERT_FALSE(deployment->MercGridPanel->MercGridContexts.empty()) << "the roster shows no mercenary";
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*deployment->MercGridPanel->MercGridContexts.begin()->second.Get()->gameObject(), ""));
  ASSERT_TRUE(client->RunUntil([&] { return deployment->CombativeSquad && !deployment->CombativeSquad->IsEmpty(); }, 3000))
      << "the pressed mercenary joined no squad";
  ASSERT_TRUE(client->PressWhenReady(*deployment, "BattleInfo/DeployButton"));
  ASSERT_TRUE(client->RunUntil([&] { return sent("JoinRallyNetRequest") > 0; }, 3000))
      << "the deploy button sent no join (deploy error: \"" << deployment->DeploymentError << "\")";
  const auto membership = [&](engine::GameObject* pRow) {
    std::string state;
    if (auto* rowContext = pRow->GetComponent<UIModelContextBase>()) rowContext->SearchWithKey("MembershipState", state, true);
    return state;
  };
  ASSERT_TRUE(client->RunUntil([&] {
    const auto mine = rowsOf(WarContentLoader::PERSONAL_OUTGOING_RALLIES);
    return mine.size() == 1 && rowsOf(WarContentLoader::ALLIANCE_OUTGOING_RALLIES).empty();
  }, 3000)) << "the joined rally never moved to the player's list";
  engine::GameObject* joined = rowsOf(WarContentLoader::PERSONAL_OUTGOING_RALLIES)[0];
  EXPECT_EQ(membership(joined), "IsMember");
  EXPECT_TRUE(press(joined, WarTracker::LEAVE_BUTTON));
  ASSERT_TRUE(client->RunUntil([&] { return sent("WithdrawRallyArmyNetRequest") > 1; }, 3000)) << "the leave sent no withdrawal";
  ASSERT_TRUE(client->RunUntil([&] {
    return rowsOf(WarContentLoader::PERSONAL_OUTGOING_RALLIES).empty() && rowsOf(WarContentLoader::ALLIANCE_OUTGOING_RALLIES).size() == 1;
  }, 3000)) << "the rally stayed on the player's list after the withdrawal";
  EXPECT_EQ(membership(rowsOf(WarContentLoader::ALLIANCE_OUTGOING_RALLIES)[0]), "IsNotMember");
  EXPECT_EQ(sent("CancelRallyNetRequest"), 0u) << "a member leaves; only the leader disbands";

  // A rally the player starts is led by the player the login named: its disband asks first, and
  // the confirmed disband cancels it on the server, whose answer takes it off the list.
  auto rallies = client->Container().TryResolve<IRallyManager>();
  ASSERT_NE(rallies, nullptr);
  rallies->CreateRally(1, library::Point2D(30, 30), {}, false, 300, false);
  ASSERT_TRUE(client->RunUntil([&] { return rowsOf(WarContentLoader::PERSONAL_OUTGOING_RALLIES).size() == 1; }, 3000))
      << "the started rally got no row of the player's";
  engine::GameObject* led = rowsOf(WarContentLoader::PERSONAL_OUTGOING_RALLIES)[0];
  int64_t ledId = 0;
  ASSERT_TRUE(led->GetComponent<UIModelContextBase>()->SearchWithKey("ID", ledId, true));
  client->RunFrames(2);
  EXPECT_TRUE(press(led, WarTracker::DISBAND_BUTTON)) << "the leader's row shows its disband control";
  PromptButton* confirm = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    auto* prompt = client->FindOfType<PromptUI>();
    confirm = nullptr;
    for (PromptButton* button : prompt != nullptr ? prompt->Buttons() : std::vector<PromptButton*>{}) {
      auto* pressable = button->gameObject()->GetComponent<engine::Button>();
      if (button->Type() == PromptButtonType::Positive && pressable != nullptr && pressable->IsInteractable()) confirm = button;
    }
    return confirm != nullptr;
  }, 3000)) << "the leader's disband asked nothing; " << client->WindowStacks();
  EXPECT_EQ(sent("CancelRallyNetRequest"), 0u) << "nothing is sent before the confirmation";
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*confirm->gameObject(), ""));
  ASSERT_TRUE(client->RunUntil([&] { return sent("CancelRallyNetRequest") == 1; }, 3000)) << "the confirmed disband sent no cancel";
  EXPECT_EQ(server->protocol.Received("CancelRallyNetRequest").back().value("rallyId", int64_t{-1}), ledId);
  EXPECT_TRUE(client->RunUntil([&] { return rowsOf(WarContentLoader::PERSONAL_OUTGOING_RALLIES).empty(); }, 3000))
      << "the disbanded rally stayed on the list";
  EXPECT_EQ(rallies->GetRallyByID(ledId), nullptr);

  // The player taps the own base on the map, once every profile the client holds is out of date
  // (a minute on): the radial menu shows the base, and its owner's profile is asked of the server
  // once, however many parts of the client show that owner.
  const auto askedFor = [&](int64_t pPlayer) {
    size_t asked = 0;
    for (const auto& request : server->protocol.Received("GetPlayerProfileNetRequest")) {
      asked += request.value("playerId", int64_t{-1}) == pPlayer ? 1 : 0;
    }
    for (const auto& request : server->protocol.Received("GetPlayerProfilesNetRequest")) {
      const auto ids = request.find("playerIds");
      if (ids == request.end() || !ids->is_array()) continue;
      for (const auto& id : *ids) asked += id.is_number_integer() && id.get<int64_t>() == pPlayer ? 1 : 0;
    }
    return asked;
  };
  client->RunUntil([&] { return client->FindOfType<NewDeploymentUI>() == nullptr && client->FindOfType<PromptUI>() == nullptr; }, 600);
  client->RunFrames(620);
  // The sample world's map holds the base on the player's cell in the name of its leader (1001).
  const int64_t owner = 1001;
  const size_t before = askedFor(owner);
  ASSERT_TRUE(client->TapMapCell(base)) << "the map's ground cannot be tapped";
  radial::RadialMenuUI* menu = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    menu = client->Find<radial::RadialMenuUI>("RadialMenu");
    std::string target;
    if (menu != nullptr && menu->MainContext) menu->MainContext->SearchWithKey(radial::RadialMenuUI::TARGET_KEY, target, false);
    return target == "PlayerBase";
  }, 600)) << "the tap on the own base opened no radial menu on it; " << client->WindowStacks();
  int64_t shown = 0;
  EXPECT_TRUE(menu->MainContext->SearchWithKey("PlayerID", shown, false));
  EXPECT_EQ(shown, owner) << "the menu shows another base";
  ASSERT_TRUE(client->RunUntil([&] {
    int32_t rank = -1;
    return menu->MainContext->SearchWithKey("VIPRank", rank, false);
  }, 600)) << "the menu never got its owner's profile";
  client->RunFrames(120);
  EXPECT_EQ(askedFor(owner) - before, 1u) << "the owner's profile was asked for " << askedFor(owner) - before << " times";
  // The menu stays open while the world changes under it (marches move, the map is scanned) and
  // the profile it got grows old: it shows what it got and asks nothing more.
  client->RunFrames(650);
  ASSERT_EQ(client->Find<radial::RadialMenuUI>("RadialMenu"), menu) << "the menu closed; " << client->WindowStacks();
  EXPECT_EQ(askedFor(owner) - before, 1u) << "the open menu asked for the owner's profile again";
}

#endif

}  // namespace
}  // namespace vyk::quillon::journey
