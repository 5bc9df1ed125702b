// The radial menu's buttons on the world map under the player's finger: the whole client against
// the local server's sample world, on the map by the navigation bar. A tap on the player's own march
// opens its menu, whose ring names and shows each button (return, instant return, speed-up and the
// view to either end of the way); the ends move the view there, the speed-up opens the speed-ups
// focused on the march, and the return calls the march back: the server turns it round for home,
// and its record then heads for the base. A tap on a neighbour's base offers the owner's profile,
// which opens on that player, and the attack, which opens the deployment against the base. A tap
// on the own base offers the radar around it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/IWindowUIStack.h"
#include "binding/context/UIModelContextBase.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "logic/actions/MapWindowUIData.h"
#include "logic/actions/ProfileUIData.h"
#include "logic/actions/RadialMenu.h"
#include "map/armies/ArmySharedData.h"
#include "map/model/IMapManager.h"
#include "map/model/MapArmyMarching.h"
#include "map/model/MapNotifications.h"
#include "map/scene/MapEntityInputHandler.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/map/MapHud.h"
#include "screens/radial/RadialMenuUI.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/SampleWorld.h"

namespace vyk::quillon::journey {
namespace {

// The first neighbour of the sample world map (player 5000, "Neighbour 1").
constexpr library::Point2D NEIGHBOUR_CELL{16, 14};
constexpr int64_t NEIGHBOUR_ID = 5000;
// The player's march under way to (14, 18).
constexpr library::Point2D MARCH_DESTINATION{14, 18};

class RadialMenuButtonsOnTheMap : public WholeClientSession {
 protected:
  void SetUp() override { StartSession("RadialMenuButtonsOnTheMap", "radial-menu-buttons-on-the-map"); }
  void TearDown() override { EndSession(40); }

  // The sprite of a ring button's icon.
  static std::string ButtonIcon(UIModelContextBase& pButton) {
    engine::Transform* icon = pButton.transform()->Find(radial::RadialMenuUI::BUTTON_ICON);
    const auto* image = icon != nullptr ? icon->gameObject()->GetComponent<engine::Image>() : nullptr;
    return image != nullptr ? image->sprite() : "<no icon>";
  }

  // Taps the scene object pObject() gives until the radial menu is open on what pOpenOnIt accepts.
  radial::RadialMenuUI* TapUntilTheMenuOpens(const std::function<engine::GameObject*()>& pObject,
                                             const std::function<bool(const RadialMenuData&)>& pOpenOnIt) {
    radial::RadialMenuUI* menu = nullptr;
    const auto open = [&] {
      menu = client->Find<radial::RadialMenuUI>("RadialMenu");
      const auto data = menu != nullptr ? std::dynamic_pointer_cast<RadialMenuData>(menu->WindowData()) : nullptr;
      return data != nullptr && pOpenOnIt(*data);
    };
    const bool opened = client->RunUntil([&] {
      if (open()) return true;
      engine::GameObject* object = pObject();
      if (object != nullptr && object->activeInHierarchy()) client->TapSceneObject(*object, true);
      client->RunFrames(10);
      return open();
    }, 300);
    return opened ? menu : nullptr;
  }

  // Waits for the ring button pName of the menu to show and be pressable.
  UIModelContextBase* PressableButton(radial::RadialMenuUI& pMenu, const std::string& pName) {
    UIModelContextBase* button = nullptr;
    client->RunUntil([&] {
      button = RingButton(pMenu, pName);
      return button != nullptr && client->CanPress(pMenu, "ScreenSpaceCanvas/Content/Buttons/" + button->gameObject()->name());
    }, 300);
    return button;
  }
};

TEST_F(RadialMenuButtonsOnTheMap, TheOwnMarchsButtonsMoveTheViewSpeedItUpAndCallItHome) {
  if (!client) return;
  ASSERT_NO_FATAL_FAILURE(EnterTheMapFromTheBaseHud());
  auto* hud = client->Find<MapHud>("MapHud");
  ASSERT_NE(hud, nullptr) << client->WindowStacks();
  ASSERT_TRUE(hud->PosXYLabel);
  // The march's object on the map: the one whose touch handler carries the march.
  const auto marchObject = []() -> engine::GameObject* {
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
      for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects()) {
        for (auto* handler : root->GetComponentsInChildren<map::MapEntityInputHandler>()) {
          const auto entity = handler->MapEntity.lock();
          const auto* march = dynamic_cast<const map::MapArmyMarching*>(entity.get());
          if (march != nullptr && march->ArmyId() == localserver::SAMPLE_MARCH_ID) {
            return handler->gameObject();
          }
        }
      }
    }
    return nullptr;
  };
  ASSERT_TRUE(client->RunUntil([&] { return marchObject() != nullptr; }, 600)) << "the player's march is not on the map";
  const std::function<bool(const RadialMenuData&)> onTheMarch = [](const RadialMenuData& pData) {
    return pData.InfoType == RadialMenuInfoType::MapEntity && pData.MapEntity &&
           pData.MapEntity->ArmyId() == std::optional<int64_t>(localserver::SAMPLE_MARCH_ID);
  };
  radial::RadialMenuUI* menu = TapUntilTheMenuOpens(marchObject, onTheMarch);
  ASSERT_NE(menu, nullptr) << "the tap on the player's march opened no menu on it; " << client->WindowStacks();

  // The ring names each of the march's buttons and shows its icon.
  const struct {
    const char* function;
    const char* name;
    const char* icon;
  } shown[] = {{"ReturnTroops", "Return", "icon_return"},
               {"InstantReturnTroops", "Instant Return", "icon_instant_return"},
               {"SpeedupMarch", "Speed Up March", "icon_speedup"},
               {"GoToOrigin", "Go to Origin", "icon_origin"},
               {"GoToDestination", "Go to Destination", "icon_destination"}};
  for (const auto& button : shown) {
    UIModelContextBase* context = PressableButton(*menu, button.function);
    ASSERT_NE(context, nullptr) << "the march's menu offers no pressable " << button.function;
    EXPECT_EQ(ButtonName(*context), button.name) << button.function;
    EXPECT_EQ(ButtonIcon(*context), button.icon) << button.function;
  }

  // The ends of the way: the view goes where a move to the destination's, then the origin's,
  // cell takes it.
  auto bus = client->Container().TryResolve<library::INotificationCenter>();
  ASSERT_NE(bus, nullptr);
  const auto settledView = [&] {
    std::string last;
    int still = 0;
    client->RunUntil([&] {
      const std::string now = hud->PosXYLabel->text();
      still = now == last ? still + 1 : 0;
      last = now;
      return still >= 30;
    }, 900);
    return last;
  };
  // The march's ends as the map knows them: the cell it is shown from and its destination.
  const auto data = std::dynamic_pointer_cast<RadialMenuData>(menu->WindowData());
  ASSERT_TRUE(data && data->MapEntity);
  const std::optional<library::Point2D> origin = data->MapEntity->Origin();
  ASSERT_TRUE(origin.has_value());
  EXPECT_EQ(data->MapEntity->Destination(), std::optional<library::Point2D>(MARCH_DESTINATION));
  std::map<std::string, std::string> viewOf;
  for (const auto& [function, cell] : {std::pair{"GoToDestination", MARCH_DESTINATION}, std::pair{"GoToOrigin", *origin}}) {
    bus->Notify(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL, cell);
    viewOf[function] = settledView();
  }
  ASSERT_NE(viewOf["GoToDestination"], viewOf["GoToOrigin"]);
  for (const char* function : {"GoToDestination", "GoToOrigin"}) {
    menu = TapUntilTheMenuOpens(marchObject, onTheMarch);
    ASSERT_NE(menu, nullptr) << "the march's menu did not open for " << function << "; " << client->WindowStacks();
    UIModelContextBase* button = PressableButton(*menu, function);
    ASSERT_NE(button, nullptr) << function;
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*button->gameObject(), "")) << function;
    EXPECT_TRUE(client->RunUntil([&] { return hud->PosXYLabel->text() == viewOf[function]; }, 600))
        << function << " took the view to " << hud->PosXYLabel->text() << ", not " << viewOf[function];
    client->RunFrames(40);  // past the menu's press throttle
  }

  // The speed-up: the speed-ups of the marches, focused on this one.
  {
    menu = TapUntilTheMenuOpens(marchObject, onTheMarch);
    ASSERT_NE(menu, nullptr) << "the march's menu did not open again; " << client->WindowStacks();
    UIModelContextBase* button = PressableButton(*menu, "SpeedupMarch");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*button->gameObject(), ""));
    const auto data = OpenedWindowData<SpeedUpsCarouselUIData>(SpeedUpsCarouselUIData::SCENE_NAME);
    ASSERT_NE(data, nullptr) << "the speed-up opened no speed-ups; " << client->WindowStacks();
    EXPECT_EQ(data->SpeedUpType, SpeedUpsCarouselUIData::SpeedUpTargetTypes::March);
    EXPECT_EQ(data->FocusTarget, localserver::SAMPLE_MARCH_ID);
    CloseWindowOf(SpeedUpsCarouselUIData::SCENE_NAME);
    ASSERT_TRUE(client->RunUntil([&] { return client->FindWindow(SpeedUpsCarouselUIData::SCENE_NAME) == nullptr; }, 120));
    client->RunFrames(40);
  }

  // The return: the server is asked to call the march back and turns it round for home; the menu
  // closes.
  menu = TapUntilTheMenuOpens(marchObject, onTheMarch);
  ASSERT_NE(menu, nullptr) << "the march's menu did not open again; " << client->WindowStacks();
  UIModelContextBase* back = PressableButton(*menu, "ReturnTroops");
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*back->gameObject(), ""));
  ASSERT_TRUE(client->RunUntil([&] {
    for (const auto& request : server->protocol.Received("ReturnArmyNetRequest")) {
      if (request.value("armyId", int64_t{-1}) == localserver::SAMPLE_MARCH_ID) return true;
    }
    return false;
  }, 600)) << "no return of the march reached the server";
  EXPECT_TRUE(client->RunUntil([&] { return client->Find<radial::RadialMenuUI>("RadialMenu") == nullptr; }, 120))
      << "the menu stayed open; " << client->WindowStacks();
  auto center = client->Container().TryResolve<library::IDataCenter>();
  ASSERT_NE(center, nullptr);
  const library::Point2D base{localserver::SAMPLE_BASE_CELL.first, localserver::SAMPLE_BASE_CELL.second};
  EXPECT_TRUE(client->RunUntil([&] {
    const auto armies = center->GetData<army::ArmySharedData>(army::ArmySharedData::KEY);
    const auto march = armies ? armies->GetArmyData<army::IArmyData>(localserver::SAMPLE_MARCH_ID) : nullptr;
    return march != nullptr && march->ToLocation() == base;
  }, 600)) << "the called-back march does not head for the base";
  EXPECT_EQ(ErrorCount(), 0U) << (ErrorCount() > 0 ? ErrorsSince(0).front() : std::string());
}

TEST_F(RadialMenuButtonsOnTheMap, ANeighboursBaseOffersItsOwnersProfileAndTheAttackAndTheOwnBaseTheRadar) {
  if (!client) return;
  ASSERT_NO_FATAL_FAILURE(EnterTheMapFromTheBaseHud());
  auto maps = client->Container().TryResolve<map::IMapManager>();
  ASSERT_NE(maps, nullptr);
  const auto baseAt = [&](library::Point2D pCell) {
    return [&maps, pCell]() -> engine::GameObject* {
      const map::MapEntityPtr base = maps->GetMapEntityAtLocation(pCell);
      return base ? base->SceneObject() : nullptr;
    };
  };
  const auto onTheCell = [](library::Point2D pCell) {
    return [pCell](const RadialMenuData& pData) {
      return pData.InfoType == RadialMenuInfoType::MapEntity && pData.MapEntity && pData.MapEntity->Location() == pCell;
    };
  };

  // The neighbour's profile and the attack on the base.
  const struct {
    const char* function;
    const char* name;
    const char* icon;
  } shown[] = {{"OpenProfile", "Profile", "icon_profile"}, {"Attack", "Attack", "icon_attack"}};
  for (const auto& button : shown) {
    radial::RadialMenuUI* menu = TapUntilTheMenuOpens(baseAt(NEIGHBOUR_CELL), onTheCell(NEIGHBOUR_CELL));
    ASSERT_NE(menu, nullptr) << "the tap on the neighbour's base opened no menu on it; " << client->WindowStacks();
    UIModelContextBase* context = PressableButton(*menu, button.function);
    ASSERT_NE(context, nullptr) << "the neighbour's menu offers no pressable " << button.function;
    EXPECT_EQ(ButtonName(*context), button.name);
    EXPECT_EQ(ButtonIcon(*context), button.icon);
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*context->gameObject(), "")) << button.function;
    if (std::string(button.function) == "OpenProfile") {
      const auto data = OpenedWindowData<PlayerProfileUIData>(PlayerProfileUIData::SCENE_NAME);
      ASSERT_NE(data, nullptr) << "the profile button opened no profile; " << client->WindowStacks();
      EXPECT_EQ(data->PlayerID, NEIGHBOUR_ID);
      // The server answers the neighbour's profile: the window shows its name and level.
      ASSERT_TRUE(client->RunUntil(
          [&] {
            IWindowUI* profile = client->FindWindow(PlayerProfileUIData::SCENE_NAME);
            return profile != nullptr && ::vyk::testing::UIProbe::LabelText(*profile->transform(), "NameAndTag") == "Neighbour 1";
          },
          600))
          << "the neighbour's profile shows no name";
      EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*client->FindWindow(PlayerProfileUIData::SCENE_NAME)->transform(), "Level"), "10");
      CloseWindowOf(PlayerProfileUIData::SCENE_NAME);
      ASSERT_TRUE(client->RunUntil([&] { return client->FindWindow(PlayerProfileUIData::SCENE_NAME) == nullptr; }, 120));
    } else {
      const auto data = OpenedWindowData<NewDeploymentUIData>(NewDeploymentUIData::SCENE_NAME);
      ASSERT_NE(data, nullptr) << "the attack opened no deployment; " << client->WindowStacks();
      CloseWindowOf(NewDeploymentUIData::SCENE_NAME);
      ASSERT_TRUE(client->RunUntil([&] { return client->FindWindow(NewDeploymentUIData::SCENE_NAME) == nullptr; }, 120));
    }
    if (auto* open = client->Find<radial::RadialMenuUI>("RadialMenu")) open->CloseWindow();
    client->RunFrames(40);
  }

  // The own base's radar, around the base.
  const library::Point2D base{localserver::SAMPLE_BASE_CELL.first, localserver::SAMPLE_BASE_CELL.second};
  ASSERT_TRUE(client->TapMapCell(base));
  radial::RadialMenuUI* menu = TapUntilTheMenuOpens(baseAt(base), onTheCell(base));
  ASSERT_NE(menu, nullptr) << "the tap on the own base opened no menu on it; " << client->WindowStacks();
  UIModelContextBase* radar = PressableButton(*menu, "Radar");
  ASSERT_NE(radar, nullptr) << "the own base's menu offers no pressable radar";
  EXPECT_EQ(ButtonName(*radar), "Radar");
  EXPECT_EQ(ButtonIcon(*radar), "icon_radar");
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*radar->gameObject(), ""));
  const auto data = OpenedWindowData<RadarUIData>(RadarUIData::SCENE_NAME);
  ASSERT_NE(data, nullptr) << "the radar button opened no radar; " << client->WindowStacks();
  EXPECT_EQ(data->Coord, base);
  EXPECT_FALSE(data->SelectCoord);
  EXPECT_EQ(ErrorCount(), 0U) << (ErrorCount() > 0 ? ErrorsSince(0).front() : std::string());
}

}  // namespace
}  // namespace vyk::quillon::journey
