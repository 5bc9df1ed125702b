// The player's own base on the world map under the player's finger: the whole client against the
// local server's sample world, from the base's HUD to the map by the navigation bar. A tap on the
// base's cell opens the radial menu on the own base, which names its owner, power and head shot at
// once from the local user and its VIP rank and level once the profile answers; the owner's
// profile is asked of the server at most once for the tap, however long the menu stays open. The
// menu draws through its own camera at the depth of the map HUD's radial proxy camera. Away from
// the base the HUD's pointer toward it shows, and its tap flies the view back home.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "binding/context/UIModelContextBase.h"
#include "core/IDataCenter.h"
#include "core/IUserInfo.h"
#include "core/UserSharedData.h"
#include "core/INotificationCenter.h"
#include "map/model/MapNotifications.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "logic/actions/MapWindowUIData.h"
#include "screens/armies/BookmarkCreateUI.h"
#include "screens/heroes/NewDeploymentUI.h"
#include "screens/map/MapHud.h"
#include "screens/radial/RadialMenuUI.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon::journey {
namespace {

class OwnBaseOnTheMap : public WholeClientSession {
 protected:
  void SetUp() override { StartSession("OwnBaseOnTheMap", "own-base-on-the-map"); }
  void TearDown() override { EndSession(30); }

  // The profile requests the server got for pPlayer, singly or in a batch.
  size_t ProfileRequestsFor(int64_t pPlayer) const {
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
  }
};

TEST_F(OwnBaseOnTheMap, ATapOnTheOwnBaseOpensItsMenuAndAsksForTheProfileAtMostOnce) {
  if (!client) return;
  ASSERT_NO_FATAL_FAILURE(ReachTheBaseHud());
  auto center = client->Container().TryResolve<library::IDataCenter>();
  const auto users = center ? center->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
  ASSERT_NE(users, nullptr);
  const auto me = users->CurrentUserInfo();
  ASSERT_NE(me, nullptr);
  ASSERT_EQ(me->Id(), localserver::SAMPLE_PLAYER_ID) << "the login plays the sample world's player";

  // The navigation bar's base/map control takes the player to the world map.
  ASSERT_NO_FATAL_FAILURE(GoToTheMap());

  // The map HUD's radial proxy camera gives the menu its drawing order.
  auto* mapHud = client->Find<MapHud>("MapHud");
  ASSERT_NE(mapHud, nullptr) << client->WindowStacks();
  ASSERT_TRUE(mapHud->RadialProxyCamera);

  const size_t before = ProfileRequestsFor(me->Id());
  const library::Point2D base{localserver::SAMPLE_BASE_CELL.first, localserver::SAMPLE_BASE_CELL.second};
  ASSERT_TRUE(client->TapMapCell(base)) << "the map's ground cannot be tapped";
  radial::RadialMenuUI* menu = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    menu = client->Find<radial::RadialMenuUI>("RadialMenu");
    std::string target;
    if (menu != nullptr && menu->MainContext) menu->MainContext->SearchWithKey(radial::RadialMenuUI::TARGET_KEY, target, false);
    return target == "PlayerBase";
  }, 600)) << "the tap on the own base opened no radial menu on it; " << client->WindowStacks();
  ASSERT_TRUE(menu->ScreenSpaceCanvas);
  const engine::Camera* menuCamera = menu->ScreenSpaceCanvas->worldCamera();
  ASSERT_NE(menuCamera, nullptr) << "the menu's canvas draws through no camera";
  EXPECT_EQ(menuCamera->gameObject()->name(), "UICamera");
  EXPECT_TRUE(menuCamera->transform()->IsChildOf(menu->transform())) << "the menu draws through another window's camera";
  EXPECT_EQ(menuCamera->depth, mapHud->RadialProxyCamera->depth) << "the menu's camera did not take the map HUD's proxy depth";
  UIModelContextBase* shown = menu->MainContext.Get();
  int64_t owner = 0;
  EXPECT_TRUE(shown->SearchWithKey("PlayerID", owner, false));
  EXPECT_EQ(owner, me->Id()) << "the menu shows another base";
  std::string name;
  EXPECT_TRUE(shown->SearchWithKey("OwnerName", name, false));
  EXPECT_EQ(name, me->Name());
  int64_t power = -1;
  EXPECT_TRUE(shown->SearchWithKey("Power", power, false));
  EXPECT_EQ(power, users->CurrentUserPower());
  std::string allegiance;
  EXPECT_TRUE(shown->SearchWithKey("AllegianceColor", allegiance, false));
  EXPECT_EQ(allegiance, "PlayerSelf");
  ASSERT_TRUE(client->RunUntil([&] {
    int32_t rank = -1;
    int32_t level = -1;
    return shown->SearchWithKey("VIPRank", rank, false) && shown->SearchWithKey("PlayerLevel", level, false);
  }, 600)) << "the menu never got the owner's profile";
  // Open a while (the profile the client holds grows old meanwhile): nothing more is asked.
  client->RunFrames(700);
  ASSERT_EQ(client->Find<radial::RadialMenuUI>("RadialMenu"), menu) << "the menu closed; " << client->WindowStacks();
  EXPECT_LE(ProfileRequestsFor(me->Id()) - before, 1u)
      << "the own profile was asked for " << ProfileRequestsFor(me->Id()) - before << " times";

  // The ring offers the base's bookmark (the player is in an alliance); its press opens the
  // bookmark window on the own base.
  UIModelContextBase* bookmark = nullptr;
  for (const auto& context : menu->ButtonContexts) {
    std::string function;
    if (context && context->gameObject()->activeInHierarchy() &&
        context->SearchWithKey(radial::RadialMenuUI::FUNCTION_PATH, function, false) && function == "Bookmark") {
      bookmark = context.Get();
    }
  }
  ASSERT_NE(bookmark, nullptr) << "the own base's menu offers no bookmark";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*bookmark->gameObject(), "")) << "the bookmark button cannot be pressed";
  BookmarkCreateUI* window = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    window = client->Find<BookmarkCreateUI>(BookmarkCreateUIData::SCENE_NAME);
    return window != nullptr && window->gameObject()->activeInHierarchy();
  }, 300)) << "the bookmark button opened no bookmark window; " << client->WindowStacks();
  const auto data = std::dynamic_pointer_cast<BookmarkCreateUIData>(window->WindowData());
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data->MapEntity, nullptr) << "the window bookmarks a cell, not the base";
  EXPECT_EQ(data->MapEntity->Location(), base);
  EXPECT_EQ(ErrorCount(), 0U) << (ErrorCount() > 0 ? ErrorsSince(0).front() : std::string());
}

// The base of the allied member on the map: a tap on its cell opens the radial menu on it, whose
// reinforcement button opens the deployment window to reinforce that base.
TEST_F(OwnBaseOnTheMap, TheAlliedMembersBaseOffersReinforcementsWhichOpenTheDeploymentToIt) {
  if (!client) return;
  ASSERT_NO_FATAL_FAILURE(EnterTheMapFromTheBaseHud());

  const library::Point2D ally{localserver::SAMPLE_ALLY_CELL.first, localserver::SAMPLE_ALLY_CELL.second};
  radial::RadialMenuUI* menu = nullptr;
  UIModelContextBase* reinforce = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    menu = client->Find<radial::RadialMenuUI>("RadialMenu");
    int64_t owner = 0;
    if (menu == nullptr || !menu->MainContext || !menu->MainContext->SearchWithKey("PlayerID", owner, false) ||
        owner != localserver::SAMPLE_ALLY_ID) {
      client->TapMapCell(ally);
      client->RunFrames(10);
      return false;
    }
    for (const auto& context : menu->ButtonContexts) {
      std::string function;
      if (context && context->gameObject()->activeInHierarchy() &&
          context->SearchWithKey(radial::RadialMenuUI::FUNCTION_PATH, function, false) && function == "SendReinforcements") {
        reinforce = context.Get();
      }
    }
    return reinforce != nullptr;
  }, 600)) << "the allied member's base offers no reinforcements; " << client->WindowStacks();
  const size_t errorsBefore = ErrorCount();
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*reinforce->gameObject(), "")) << "the reinforcement button cannot be pressed";
  NewDeploymentUI* deployment = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    deployment = client->Find<NewDeploymentUI>(NewDeploymentUIData::SCENE_NAME);
    return deployment != nullptr && deployment->gameObject()->activeInHierarchy();
  }, 600)) << "the reinforcement button opened no deployment window; " << client->WindowStacks();
  const auto data = std::dynamic_pointer_cast<NewDeploymentUIData>(deployment->WindowData());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->DeployReason, DeployReason::Reinforce);
  EXPECT_EQ(data->Destination, ally);
  EXPECT_EQ(ErrorCount(), errorsBefore) << (ErrorCount() > errorsBefore ? ErrorsSince(errorsBefore).front() : std::string());
}

// The view centre's cell as the map HUD writes it ("COORD_TEXT" with three digits each).
std::string CellText(library::Point2D pCell) { return fmt::format("X: {:03} Y: {:03}", pCell.x, pCell.y); }

// Away from the base the HUD's pointer toward it shows; its tap flies the camera back to the base.
TEST_F(OwnBaseOnTheMap, ThePointerTowardTheBaseShowsAwayFromItAndItsTapFliesTheViewHome) {
  if (!client) return;
  ASSERT_NO_FATAL_FAILURE(EnterTheMapFromTheBaseHud(0));
  auto* hud = client->Find<MapHud>("MapHud");
  ASSERT_NE(hud, nullptr) << client->WindowStacks();
  ASSERT_TRUE(hud->PosXYLabel);
  const library::Point2D base{localserver::SAMPLE_BASE_CELL.first, localserver::SAMPLE_BASE_CELL.second};
  auto bus = client->Container().TryResolve<library::INotificationCenter>();
  ASSERT_NE(bus, nullptr);
  // The view as a move to the base's cell leaves it.
  bus->Notify(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL, base);
  client->RunFrames(60);
  const std::string home = hud->PosXYLabel->text();
  ASSERT_NE(home, CellText({base.x + 60, base.y + 60}));
  const std::string pointer = std::string(MapHud::LOCATE_WIDGET_NAME) + "/OnTrack";

  // The view goes far from the base (as a go-to of the search panel sends it).
  const library::Point2D far{base.x + 60, base.y + 60};
  bus->Notify(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL, far);
  ASSERT_TRUE(client->RunUntil([&] { return hud->PosXYLabel->text() != home; }, 600))
      << "the view did not leave the base; the label reads " << hud->PosXYLabel->text();
  client->RunFrames(60);
  ASSERT_TRUE(client->PressWhenReady(*hud, pointer, 100)) << "the pointer toward the base never became pressable";
  EXPECT_TRUE(client->RunUntil([&] { return hud->PosXYLabel->text() == home; }, 600))
      << "the pointer's tap did not fly the view home; the label reads " << hud->PosXYLabel->text();
}

}  // namespace
}  // namespace vyk::quillon::journey
