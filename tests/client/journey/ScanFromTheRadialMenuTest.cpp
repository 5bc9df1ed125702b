// A scan under the player's finger: the whole client against the local server's sample world, on the
// world map by the navigation bar. A tap on a neighbour's base (a player of no alliance) opens the
// radial menu on it; its scan button shows the scan's price for that distance, and its press opens
// the scan window on that base with the logistics band the price came from and closes the menu.
// The window scans the base's cell and shows the owner the server's scan names. The map HUD's radar
// button opens the radar window, set up with its data.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "binding/context/UIModelContextBase.h"
#include "logic/actions/RadialMenu.h"
#include "logic/actions/RadialMenuFunctionMap.h"
#include "map/model/IMapManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/armies/ScanUI.h"
#include "screens/map/MapHud.h"
#include "screens/radar/RadarUI.h"
#include "screens/radial/RadialMenuUI.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon::journey {
namespace {

// The first neighbour of the sample world map (player 5000, "Neighbour 1").
constexpr library::Point2D NEIGHBOUR_CELL{16, 14};

class ScanFromTheRadialMenu : public WholeClientSession {
 protected:
  void SetUp() override { StartSession("ScanFromTheRadialMenu", "scan-from-the-radial-menu"); }
  void TearDown() override { EndSession(40); }
};

TEST_F(ScanFromTheRadialMenu, TheMenusScanButtonOnANeighboursBaseOpensTheScanOfItAndTheRadarButtonTheRadar) {
  if (!client) return;
  ASSERT_NO_FATAL_FAILURE(EnterTheMapFromTheBaseHud());
  auto maps = client->Container().TryResolve<map::IMapManager>();
  ASSERT_NE(maps, nullptr);

  // The finger on the neighbour's base, until its menu is open on it.
  radial::RadialMenuUI* menu = nullptr;
  const auto menuOnTheBase = [&] {
    menu = client->Find<radial::RadialMenuUI>("RadialMenu");
    const auto data = menu != nullptr ? std::dynamic_pointer_cast<RadialMenuData>(menu->WindowData()) : nullptr;
    return data != nullptr && data->InfoType == RadialMenuInfoType::MapEntity && data->MapEntity &&
           data->MapEntity->Location() == NEIGHBOUR_CELL;
  };
  ASSERT_TRUE(client->RunUntil([&] {
    if (menuOnTheBase()) return true;
    const map::MapEntityPtr base = maps->GetMapEntityAtLocation(NEIGHBOUR_CELL);
    engine::GameObject* object = base ? base->SceneObject() : nullptr;
    if (object != nullptr && object->activeInHierarchy()) client->TapSceneObject(*object, true);
    client->RunFrames(10);
    return menuOnTheBase();
  }, 300)) << "the tap on the neighbour's base opened no menu on it; " << client->WindowStacks();

  // The scan button shows the price of a scan at this distance, which the player can pay.
  UIModelContextBase* scan = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    menuOnTheBase();
    scan = menu != nullptr ? RingButton(*menu, "Scan") : nullptr;
    return scan != nullptr && client->CanPress(*menu, "ScreenSpaceCanvas/Content/Buttons/" + scan->gameObject()->name());
  }, 300)) << "the neighbour's menu offers no pressable scan";
  const RadialMenuFunctionMap* actions = menu->FunctionMap();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->LastLogisticsRef().has_value()) << "the scan's price was not looked up";
  const std::string band = *actions->LastLogisticsRef();
  EXPECT_FALSE(band.empty()) << "no logistics band holds the neighbour's distance";
  int64_t price = 0;
  EXPECT_TRUE(scan->SearchWithKey(radial::RadialMenuUI::COST_AMOUNT_KEY, price, false)) << "the scan button shows no price";
  EXPECT_GT(price, 0);
  bool canAfford = false;
  ASSERT_TRUE(scan->SearchWithKey("CanAfford", canAfford, false));
  ASSERT_TRUE(canAfford) << "the sample player cannot pay the scan";

  // The press: the scan window on the base, with the band of the price; the menu closes.
  const size_t scansBefore = server->protocol.Received("MapTileScanNetRequest").size();
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*scan->gameObject(), "")) << "the scan button cannot be pressed";
  ScanUI* window = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    window = client->Find<ScanUI>(ScanUIData::SCENE_NAME);
    return window != nullptr && window->gameObject()->activeInHierarchy();
  }, 300)) << "the scan button opened no scan window; " << client->WindowStacks();
  const auto data = std::dynamic_pointer_cast<ScanUIData>(window->WindowData());
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data->MapEntity, nullptr);
  EXPECT_EQ(data->MapEntity->Location(), NEIGHBOUR_CELL);
  EXPECT_EQ(data->EntryScanLogisticsRef, std::optional<std::string>(band));
  EXPECT_TRUE(client->RunUntil([&] { return client->Find<radial::RadialMenuUI>("RadialMenu") == nullptr; }, 120))
      << "the menu stayed open; " << client->WindowStacks();

  // The window scans the base's cell and shows the owner the answer names.
  ASSERT_TRUE(client->RunUntil([&] {
    for (const auto& request : server->protocol.Received("MapTileScanNetRequest")) {
      const auto coord = request.find("coord");
      if (coord != request.end() && coord->value("x", -1) == NEIGHBOUR_CELL.x && coord->value("y", -1) == NEIGHBOUR_CELL.y) return true;
    }
    return false;
  }, 600)) << "no scan of the base's cell reached the server (" << server->protocol.Received("MapTileScanNetRequest").size() - scansBefore
           << " other tile scans)";
  ASSERT_TRUE(window->InfoModelContext);
  engine::Transform* owner = window->InfoModelContext->transform()->Find("NameAndTag");
  ASSERT_NE(owner, nullptr);
  const auto* ownerLabel = owner->gameObject()->GetComponent<engine::Text>();
  ASSERT_NE(ownerLabel, nullptr);
  EXPECT_TRUE(client->RunUntil([&] { return ownerLabel->text() == "Player 77"; }, 600))
      << "the scan window names " << ownerLabel->text();
  window->CloseWindow();
  ASSERT_TRUE(client->RunUntil([&] { return client->Find<ScanUI>(ScanUIData::SCENE_NAME) == nullptr; }, 120));

  // The map HUD's radar button opens the radar, set up with its data.
  auto* hud = client->Find<MapHud>("MapHud");
  ASSERT_NE(hud, nullptr) << client->WindowStacks();
  ASSERT_TRUE(client->PressWhenReady(*hud, MapHud::RADAR_BUTTON_NAME, 120)) << "the radar button cannot be pressed";
  RadarUI* radar = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    radar = client->FindOfType<RadarUI>();
    return radar != nullptr && radar->gameObject()->activeInHierarchy();
  }, 300)) << "the radar button opened no radar; " << client->WindowStacks();
  EXPECT_TRUE(radar->IsSetup());
  EXPECT_NE(std::dynamic_pointer_cast<RadarUIData>(radar->WindowData()), nullptr);
  EXPECT_EQ(ErrorCount(), 0U) << (ErrorCount() > 0 ? ErrorsSince(0).front() : std::string());
}

}  // namespace
}  // namespace vyk::quillon::journey
