// The radar as a developer run shows it (client/main's "--context map"): the whole client against
// the local server's sample world, on to the map, where the installer opens the radar on the base
// cell and logs it. The window then shows what the world holds around the base: the allied
// member's base, the incoming enemy attack, the resource tiles tinted and iconed from their
// display packages, and the raider camps, the one with a display package under its name and
// portrait; the ally and enemy lists hold the incoming marches by side.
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
#include "screens/radar/RadarRunReport.h"
#include "screens/radar/RadarUI.h"
#include "screens/radar/RadarUIMap.h"
#include "social/radar/DeploymentContext.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tools/localserver/SampleWorld.h"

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
      const auto& icons = RadarUIMap::RaiderIcons();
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
}

#endif

}  // namespace
}  // namespace vyk::quillon::journey
