// The sample base's building menus as a player meets them: the whole client against the local
// server's sample world. A finger on a building opens its radial menu, whose ring names each
// button, and a press on the button opens its window: the repair bay's vehicle repair opens the
// bay's carousel over its repair list (the damaged Raider), its vehicle production the bay's
// carousel over its shop's list (the Raider), its missions the bounty mission window of the bay
// with the sample's two bounty missions; the vehicle depot's repair (the depot is the one building
// its slot type allows) opens the repair window for the depot's slot.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IWindowUIStack.h"
#include "base/IPlayerBaseManager.h"
#include "binding/context/UIModelContextBase.h"
#include "core/IDataCenter.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/RadialMenu.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Image.h"
#include "screens/base/InfoUI.h"
#include "screens/combat/missions/MissionHUDManager.h"
#include "screens/combat/missions/MissionUI.h"
#include "screens/economy/production/ConstructionCarouselUI.h"
#include "screens/economy/production/ItemsCarouselUI.h"
#include "screens/radial/RadialMenuUI.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tests/support/UIProbe.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon::journey {
namespace {

using ::vyk::testing::UIProbe;

// A frame count no wait reaches: every wait ends on its thing or on the wall-clock failsafe.
constexpr int WALL_CLOCK_BOUND = 1'000'000;
// The sample player's buildings (their unique ids are their slots): the repair bay and the vehicle
// depot on slot 2, the one slot of its slot type.
constexpr int64_t REPAIR_BAY = 21;
constexpr int64_t DEPOT = 2;

class BuildingMenusInTheSampleBase : public WholeClientSession {
 protected:
  // One whole-client session per process: its own CTest entry.
  void SetUp() override { StartSession("BuildingMenusInTheSampleBase", "building-menus-in-the-sample-base"); }
  void TearDown() override { EndSession(40); }

  // Taps the building's model until its radial menu is open on it.
  radial::RadialMenuUI* OpenTheMenuOf(int64_t pBuilding) {
    auto manager = client->Container().Resolve<IPlayerBaseManager>();
    radial::RadialMenuUI* menu = nullptr;
    const auto open = [&] {
      menu = client->Find<radial::RadialMenuUI>(radial::RadialMenuUI::SCENE_NAME);
      const auto data = menu != nullptr ? std::dynamic_pointer_cast<RadialMenuData>(menu->WindowData()) : nullptr;
      return data != nullptr && data->InfoType == RadialMenuInfoType::Building && data->DataID == pBuilding;
    };
    const bool opened = client->RunUntil([&] {
      if (open()) return true;
      const auto building = manager->GetBuildingAttachedToSlot(static_cast<int32_t>(pBuilding));
      engine::GameObject* model = building ? building->SceneObject() : nullptr;
      if (model != nullptr && model->activeInHierarchy()) client->TapSceneObject(*model);
      client->RunFrames(10);
      return open();
    }, 300);
    return opened ? menu : nullptr;
  }

  // The menu's ring button of the action, once it shows and can be pressed.
  UIModelContextBase* PressableButton(radial::RadialMenuUI& pMenu, const std::string& pAction) {
    UIModelContextBase* button = nullptr;
    client->RunUntil([&] {
      button = RingButton(pMenu, pAction);
      return button != nullptr && client->CanPress(pMenu, "ScreenSpaceCanvas/Content/Buttons/" + button->gameObject()->name());
    }, 300);
    return button;
  }

  // The names the ring shows, in the ring's order.
  static std::string RingNames(radial::RadialMenuUI& pMenu) {
    std::vector<std::string> names;
    for (const auto& context : pMenu.ButtonContexts) {
      if (!context || !context->gameObject()->activeInHierarchy()) continue;
      names.push_back(UIProbe::LabelText(*context->transform(), radial::RadialMenuUI::BUTTON_LABEL));
    }
    return fmt::format("{}", fmt::join(names, ", "));
  }

  // Opens the building's menu and presses its button of the action, whose name the ring shows.
  void PressOnTheMenu(int64_t pBuilding, const std::string& pAction, const std::string& pName) {
    radial::RadialMenuUI* menu = OpenTheMenuOf(pBuilding);
    ASSERT_NE(menu, nullptr) << "a tap on building " << pBuilding << " opened no menu on it; " << client->WindowStacks();
    UIModelContextBase* button = PressableButton(*menu, pAction);
    ASSERT_NE(button, nullptr) << "building " << pBuilding << "'s menu offers no pressable " << pAction << ": " << RingNames(*menu);
    EXPECT_EQ(UIProbe::LabelText(*button->transform(), radial::RadialMenuUI::BUTTON_LABEL), pName) << pAction;
    ASSERT_TRUE(UIProbe::Press(*button->gameObject(), "")) << pAction;
  }

  // Closes the window of the scene on its stack and waits until it is gone and the menu's press
  // throttle has passed.
  void Close(const char* pScene) {
    IWindowUI* window = client->FindWindow(pScene);
    ASSERT_NE(window, nullptr) << pScene;
    const auto data = window->WindowData();
    ASSERT_TRUE(data && data->WindowStack());
    data->WindowStack()->CloseTo(pScene, data->WindowStackLayer(), true);
    ASSERT_TRUE(client->RunUntil([&] { return client->FindWindow(pScene) == nullptr; }, 120)) << pScene << " stays open";
    client->RunFrames(40);
  }

  manufacturing::ConstructionCarouselUI* OpenedCarousel() {
    manufacturing::ConstructionCarouselUI* carousel = nullptr;
    client->RunUntil([&] {
      carousel = client->Find<manufacturing::ConstructionCarouselUI>(ConstructionCarouselUIData::SCENE_NAME);
      return carousel != nullptr && carousel->HasStartedUp();
    }, 300);
    return carousel;
  }
  static std::string CarouselTitle(manufacturing::ConstructionCarouselUI& pCarousel) {
    return UIProbe::LabelText(*pCarousel.transform(), std::string(ItemsCarouselUI::TITLE_BAR_NAME) + "/" + TitleBar::TITLE_LABEL);
  }
};

TEST_F(BuildingMenusInTheSampleBase, TheRepairBayAndTheVehicleDepotOpenTheirWindowsFromTheirMenus) {
  if (!client) return;
  ASSERT_NO_FATAL_FAILURE(ReachTheBaseHud());
  auto manager = client->Container().Resolve<IPlayerBaseManager>();
  // The farm's upgrade first: the repair window of a slot closes at a change of the base.
  const auto base = client->Container().Resolve<library::IDataCenter>()->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY);
  ASSERT_NE(base, nullptr);
  ASSERT_TRUE(client->RunUntil([&] { return base->GetNextCompletedBuilding() == nullptr; }, WALL_CLOCK_BOUND)) << "the farm's upgrade ends";
  for (const int64_t building : {REPAIR_BAY, DEPOT}) {
    ASSERT_TRUE(client->RunUntil([&] {
      const auto held = manager->GetBuildingAttachedToSlot(static_cast<int32_t>(building));
      return held != nullptr && held->SceneObject() != nullptr;
    }, WALL_CLOCK_BOUND)) << "building " << building << " stands on its slot with its model";
  }

  // The repair bay's vehicle repair: the bay's carousel over its repair list, the damaged Raider.
  ASSERT_NO_FATAL_FAILURE(PressOnTheMenu(REPAIR_BAY, "OpenVehicleRepair", "Repair vehicles"));
  manufacturing::ConstructionCarouselUI* carousel = OpenedCarousel();
  ASSERT_NE(carousel, nullptr) << "the vehicle repair opened no carousel; " << client->WindowStacks();
  EXPECT_EQ(CarouselTitle(*carousel), "Repair Bay");
  const auto repairs = std::dynamic_pointer_cast<ConstructionCarouselUIData>(carousel->WindowData());
  ASSERT_NE(repairs, nullptr);
  EXPECT_EQ(repairs->List, ConstructionCarouselUIData::ListKind::Repair);
  int32_t count = 0;
  ASSERT_TRUE(carousel->ScreenContext()->SearchWithKey("CarouselItemCount", count, false));
  EXPECT_EQ(count, 1) << "the damaged Raiders";
  ASSERT_NO_FATAL_FAILURE(Close(ConstructionCarouselUIData::SCENE_NAME));

  // The bay's vehicle production: the bay's carousel over its shop's production list, the Raider.
  ASSERT_NO_FATAL_FAILURE(PressOnTheMenu(REPAIR_BAY, "OpenVehicleProduction", "Build vehicles"));
  carousel = OpenedCarousel();
  ASSERT_NE(carousel, nullptr) << "the vehicle production opened no carousel; " << client->WindowStacks();
  EXPECT_EQ(CarouselTitle(*carousel), "Repair Bay");
  const auto production = std::dynamic_pointer_cast<ConstructionCarouselUIData>(carousel->WindowData());
  ASSERT_NE(production, nullptr);
  EXPECT_EQ(production->List, ConstructionCarouselUIData::ListKind::Production);
  EXPECT_EQ(production->ManufacturingReference, "RepairShop");
  ASSERT_TRUE(carousel->ScreenContext()->SearchWithKey("CarouselItemCount", count, false));
  EXPECT_EQ(count, 1) << "the repair shop's Raider";
  ASSERT_NO_FATAL_FAILURE(Close(ConstructionCarouselUIData::SCENE_NAME));

  // The bay's missions: the bounty mission window of the bay, one entry per bounty mission.
  ASSERT_NO_FATAL_FAILURE(PressOnTheMenu(REPAIR_BAY, "OpenMissionUI", "Missions"));
  MissionUI* missions = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    missions = client->Find<MissionUI>(MissionUI::SCENE_NAME);
    return missions != nullptr && !missions->missionButtonList.empty();
  }, 300)) << "the missions opened no mission window listing missions; " << client->WindowStacks();
  const auto missionData = std::dynamic_pointer_cast<MissionUIData>(missions->WindowData());
  ASSERT_NE(missionData, nullptr);
  EXPECT_EQ(missionData->BuildingID, REPAIR_BAY);
  EXPECT_EQ(missionData->WindowStack(), client->Windows()->PlayerBaseStack()) << "on the player base's stack";
  EXPECT_EQ(missions->missionButtonList.size(), 2u) << "the sample's two bounty missions";
  // Each entry shows its mission's level.
  std::vector<std::string> levels;
  EXPECT_TRUE(client->RunUntil([&] {
    levels.clear();
    for (const auto& entry : missions->missionButtonList) {
      if (entry.Get() != nullptr) levels.push_back(UIProbe::LabelText(*entry->transform(), MissionUI::MISSION_LEVEL));
    }
    return !levels.empty() && std::all_of(levels.begin(), levels.end(), [](const std::string& pLevel) { return pLevel.rfind("Lvl. ", 0) == 0; });
  }, 120)) << "the entries read: " << fmt::format("{}", fmt::join(levels, " | "));
  ASSERT_NO_FATAL_FAILURE(Close(MissionUI::SCENE_NAME));

  // The bay's information: its description, its current level's power and, in its level table, the
  // vehicle its shop makes with the vehicle's icon.
  ASSERT_NO_FATAL_FAILURE(PressOnTheMenu(REPAIR_BAY, "OpenInfoScreen", "Info"));
  InfoUI* info = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    info = client->Find<InfoUI>(InfoUI::SCENE_NAME);
    return info != nullptr && info->HasRunDelayedStartup();
  }, 300)) << "the information opened no window; " << client->WindowStacks();
  EXPECT_EQ(UIProbe::LabelText(*info->transform(), "BuildingInfo/BuildingDescriptionLabel"),
            "Mends the vehicles your battles damaged and builds new ones.");
  EXPECT_TRUE(client->RunUntil([&] { return UIProbe::LabelText(*info->transform(), "CurrentLevel/Power") == "40"; }, 60))
      << "the current level's power reads " << UIProbe::LabelText(*info->transform(), "CurrentLevel/Power");
  std::vector<std::string> unlocked;
  EXPECT_TRUE(client->RunUntil([&] {
    unlocked.clear();
    for (engine::Image* image : info->gameObject()->GetComponentsInChildren<engine::Image>()) {
      if (image->gameObject()->name() != "Icon" || image->transform()->parent()->gameObject()->name() != "Item(Clone)") continue;
      unlocked.push_back(UIProbe::ShownSprite(*image->transform()->parent(), "Icon"));
    }
    return !unlocked.empty();
  }, 120)) << "the level table shows no unlocked item";
  EXPECT_EQ(unlocked, (std::vector<std::string>{"icon_raider"}));
  ASSERT_NO_FATAL_FAILURE(Close(InfoUI::SCENE_NAME));

  // The depot's repair: the repair window for the depot's slot, naming the depot.
  ASSERT_NO_FATAL_FAILURE(PressOnTheMenu(DEPOT, "RepairDamagedBuilding", "Repair"));
  InfoUI* repair = nullptr;
  ASSERT_TRUE(client->RunUntil([&] { return (repair = client->Find<InfoUI>(InfoUI::SCENE_NAME)) != nullptr; }, 300))
      << "the repair opened no window; " << client->WindowStacks();
  const auto repairData = std::dynamic_pointer_cast<InfoUIData>(repair->WindowData());
  ASSERT_NE(repairData, nullptr);
  EXPECT_EQ(repairData->IDType, InfoUIData::IDInfoUIType::SlotID);
  EXPECT_EQ(repairData->ID, DEPOT);
  EXPECT_FALSE(repairData->IsInfoState);
  EXPECT_TRUE(client->RunUntil([&] { return UIProbe::LabelText(*repair->transform(), std::string("TitleBar/") + TitleBar::TITLE_LABEL) == "Repair"; }, 60))
      << "the title reads " << UIProbe::LabelText(*repair->transform(), std::string("TitleBar/") + TitleBar::TITLE_LABEL);
  EXPECT_EQ(UIProbe::LabelText(*repair->transform(), "BuildingInfo/BuildingNameLabel"), "Vehicle Depot");
  EXPECT_EQ(UIProbe::LabelText(*repair->transform(), "BuildingInfo/BuildingDescriptionLabel"), "Houses the vehicles your base keeps in store.");
  client->RunFrames(5);
  EXPECT_FALSE(repair->transform()->Find("CurrentLevel/Power")->gameObject()->activeInHierarchy())
      << "a building still to repair shows no current level's power: " << UIProbe::LabelText(*repair->transform(), "CurrentLevel/Power");

  EXPECT_EQ(ErrorCount(), 0U) << fmt::format("{}", fmt::join(ErrorsSince(0), "\n"));
}

}  // namespace
}  // namespace vyk::quillon::journey
