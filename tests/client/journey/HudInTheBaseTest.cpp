// The main HUD as a player uses it in the base: the whole client against the local server's
// sample world. The HUD's menu control opens the world's main independent menu above the HUD
// with its title and closes it again; the VIP control opens the VIP window, whose title bar
// closes it; the quest tracker announces itself to the scripts while the HUD is on top, and again
// when the HUD comes back on top; a finger dragging over the base fades the resource bar out of
// the way and lifting it brings the bar back. The menu's workshop entry opens the inventory
// window, whose breakdown controls tick the player's gear. The resource bar shows every resource
// the sample player holds; a tap on the base's supply crate opens its menu and pans the camera to
// it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/MainHUDData.h"
#include "binding/context/UIModelContextBase.h"
#include "core/INotificationCenter.h"
#include "core/NotificationKey.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "logic/actions/IndependentMenuUI.h"
#include "screens/base/IndependentMenuUI.h"
#include "screens/hud/MainHud.h"
#include "app/services/IGameData.h"
#include "assets/loaders/CameraSharedData.h"
#include "base/scene/BaseCameraNotifications.h"
#include "client/world/DefaultPlayerBaseSceneProps.h"
#include "core/IDataCenter.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/PlayerHoldings.h"
#include "binding/lists/UIArray.h"
#include "screens/economy/inventory/InventoryUI.h"
#include "screens/economy/research/TechUI.h"
#include "screens/economy/inventory/ResourceCollectorTarget.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "screens/social/quests/calendar/CalendarEventListUI.h"
#include "screens/social/quests/hud/RecommendedQuestWidget.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon::journey {
namespace {

// A frame count no wait reaches: every wait ends on its thing or on the wall-clock failsafe.
constexpr int WALL_CLOCK_BOUND = 1'000'000;

class HudInTheBase : public WholeClientSession {
 protected:
  void SetUp() override {
    // One whole-client session per process (see RadarOnTheMap): its own CTest entry.
    StartSession("HudInTheBase", "hud-in-the-base");
  }
  void TearDown() override { EndSession(30); }
  IWindowUI* Hud() {
    client->RunUntil([this] { return client->FindWindow(MainHUDData::SCENE_NAME) != nullptr; }, WALL_CLOCK_BOUND);
    return client->FindWindow(MainHUDData::SCENE_NAME);
  }
  engine::GameObject* HudPart(const std::string& pPath) {
    auto* window = dynamic_cast<engine::Component*>(Hud());
    engine::Transform* found = window != nullptr ? window->transform()->Find(pPath) : nullptr;
    return found != nullptr ? found->gameObject() : nullptr;
  }
  float ResourceBarAlpha() {
    engine::GameObject* bar = HudPart(MainHud::RESOURCE_BAR);
    auto* group = bar != nullptr ? bar->GetComponent<engine::CanvasGroup>() : nullptr;
    return group != nullptr ? group->alpha() : -1.0F;
  }
};

TEST_F(HudInTheBase, TheHudsMenuVipTrackerAndInputTransitionsWorkFromThePlayersHands) {
  if (!client) return;
  std::vector<std::string> opened;
  client->Start();
  ASSERT_TRUE(client->RunUntil([&] { return client->ReachedPlayerBase(); }, WALL_CLOCK_BOUND)) << "waiting:" << client->UnfinishedJobs();
  auto bus = client->Container().TryResolve<library::INotificationCenter>();
  ASSERT_NE(bus, nullptr);
  bus->AddListener(library::NotificationKeys::ON_WIDGET_OPENED,
                   library::NotifyDelegate<std::string>([&opened](std::string pText) { opened.push_back(pText); }));
  const auto trackerShown = [&opened] {
    return std::count(opened.begin(), opened.end(), std::string(recommended::RecommendedQuestWidget::OBJECT_NAME) + "_ON");
  };
  ASSERT_NE(Hud(), nullptr);

  // The menu control: the world's main menu with the HUD's title, closed by the next press.
  ASSERT_TRUE(client->PressWhenReady(*Hud(), MainHud::MENU_BUTTON, WALL_CLOCK_BOUND));
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<menus::IndependentMenuUI>() != nullptr; }, WALL_CLOCK_BOUND))
      << client->WindowStacks();
  auto* menu = client->FindOfType<menus::IndependentMenuUI>();
  const auto menuData = std::dynamic_pointer_cast<IndependentMenuUIData>(menu->WindowData());
  ASSERT_NE(menuData, nullptr);
  EXPECT_EQ(menuData->menuId, MainHud::HUD_MENU_ID);
  std::string title;
  EXPECT_TRUE(menu->TopInfoContext->SearchWithKey("Title", title, false));
  EXPECT_EQ(title, MainHud::HUD_MENU_TITLE);
  // Its top and left locations show the table's buttons in row order (the repeated one twice),
  // each with its display package; a press on the close button runs its action and the menu goes.
  std::vector<std::string> functions;
  engine::Button* closeButton = nullptr;
  client->RunUntil([&] { return !client->Buttons(*menu, "Button(Clone)").empty(); }, WALL_CLOCK_BOUND);
  for (engine::Button* button : client->Buttons(*menu, "Button(Clone)")) {
    auto* context = button->GetComponent<UIModelContextBase>();
    std::string function;
    if (context != nullptr) context->SearchWithKey("Display/Function", function, false);
    functions.push_back(function);
    if (function == "CloseMenu") closeButton = button;
  }
  EXPECT_EQ(functions, (std::vector<std::string>{"Nothing", "Nothing", "CloseMenu", "OpenWorkshopScreen", "OpenSubMenu(SideMenu)"}))
      << "the menu's buttons";
  ASSERT_NE(closeButton, nullptr);
  ASSERT_TRUE(closeButton->Click());
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<menus::IndependentMenuUI>() == nullptr; }, WALL_CLOCK_BOUND))
      << client->WindowStacks();

  // The menu's workshop entry opens the inventory window on the sample player's gear; its
  // breakdown control and its select-all tick every piece by its uid; the title bar's back
  // leaves the breakdown, and pressed again closes the window.
  client->RunFrames(2);  // past the opener's 0.1 s
  ASSERT_TRUE(client->PressWhenReady(*Hud(), MainHud::MENU_BUTTON, WALL_CLOCK_BOUND));
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<menus::IndependentMenuUI>() != nullptr; }, WALL_CLOCK_BOUND))
      << client->WindowStacks();
  ASSERT_TRUE(client->PressWhenReady(*client->FindOfType<menus::IndependentMenuUI>(), "ScreenSpaceCanvas/Locations/left/Button(Clone)",
                                     WALL_CLOCK_BOUND));
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<InventoryUI>() != nullptr; }, WALL_CLOCK_BOUND)) << client->WindowStacks();
  InventoryUI* workshop = client->FindOfType<InventoryUI>();
  ASSERT_NE(workshop->CurrentDataProvider(), nullptr);
  EXPECT_EQ(workshop->CurrentDataProvider()->DataType(), "Gear") << "the gear list first, the junk list second";
  const auto shownPieces = [&] {
    UIArray* list = workshop->CurrentList();
    return list != nullptr ? list->GetItems().size() : size_t{0};
  };
  ASSERT_TRUE(client->RunUntil([&] { return shownPieces() > 0; }, WALL_CLOCK_BOUND)) << "the sample player's gear";
  const std::string screens = "ScreenStates/";
  ASSERT_TRUE(client->PressWhenReady(*workshop, screens + "DefaultState/" + InventoryUI::BREAKDOWN_BUTTON, WALL_CLOCK_BOUND));
  ASSERT_TRUE(client->PressWhenReady(*workshop, screens + InventoryUI::SCREEN_STATE_BREAKDOWN + "/" + InventoryUI::SELECT_ALL_BUTTON,
                                     WALL_CLOCK_BOUND));
  EXPECT_EQ(workshop->SelectedItemIDs().size(), shownPieces()) << "every piece ticked";
  EXPECT_EQ(workshop->GetSelectedItemsList().size(), shownPieces());
  ASSERT_TRUE(client->PressWhenReady(*workshop, "TitleBar/Back", WALL_CLOCK_BOUND));
  ASSERT_TRUE(client->PressWhenReady(*workshop, screens + "DefaultState/" + InventoryUI::BREAKDOWN_BUTTON, WALL_CLOCK_BOUND))
      << "back in the default screen";
  ASSERT_TRUE(client->PressWhenReady(*workshop, "TitleBar/Back", WALL_CLOCK_BOUND));
  ASSERT_TRUE(client->PressWhenReady(*workshop, "TitleBar/Back", WALL_CLOCK_BOUND));
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<InventoryUI>() == nullptr; }, WALL_CLOCK_BOUND)) << client->WindowStacks();
  if (client->FindOfType<menus::IndependentMenuUI>() != nullptr) {
    client->RunFrames(2);
    ASSERT_TRUE(client->PressWhenReady(*Hud(), MainHud::MENU_BUTTON, WALL_CLOCK_BOUND));
  }
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<menus::IndependentMenuUI>() == nullptr; }, WALL_CLOCK_BOUND))
      << client->WindowStacks();

  // The main menu's side-menu entry opens the side menu above it on the same layer, the main menu
  // staying open under it; the side menu's close-all entry closes both, and its research entry
  // opens the research tree and closes every menu of the layer.
  const auto menuOf = [&](const std::string& pId) -> menus::IndependentMenuUI* {
    menus::IndependentMenuUI* found = nullptr;
    for (IWindowUI* window : client->AllWindows()) {
      auto* menu = dynamic_cast<menus::IndependentMenuUI*>(window);
      const auto data = menu != nullptr ? std::dynamic_pointer_cast<IndependentMenuUIData>(menu->WindowData()) : nullptr;
      if (data != nullptr && data->menuId == pId) found = menu;
    }
    return found;
  };
  const auto pressEntry = [&](const std::string& pMenuId, const std::string& pFunction) {
    for (engine::Button* button : client->Buttons(*menuOf(pMenuId), "Button(Clone)")) {
      auto* context = button->GetComponent<UIModelContextBase>();
      std::string function;
      if (context != nullptr && context->SearchWithKey("Display/Function", function, false) && function == pFunction) {
        return ::vyk::testing::UIProbe::Press(*button->gameObject(), "");
      }
    }
    return false;
  };
  for (const char* sideEntry : {"CloseAllMenu", "OpenResearch"}) {
    SCOPED_TRACE(sideEntry);
    client->RunFrames(2);  // past the opener's 0.1 s
    ASSERT_TRUE(client->PressWhenReady(*Hud(), MainHud::MENU_BUTTON, WALL_CLOCK_BOUND));
    ASSERT_TRUE(client->RunUntil([&] {
      return menuOf(MainHud::HUD_MENU_ID) != nullptr && !client->Buttons(*menuOf(MainHud::HUD_MENU_ID), "Button(Clone)").empty();
    }, WALL_CLOCK_BOUND)) << client->WindowStacks();
    ASSERT_TRUE(pressEntry(MainHud::HUD_MENU_ID, "OpenSubMenu(SideMenu)"));
    ASSERT_TRUE(client->RunUntil([&] {
      return menuOf("SideMenu") != nullptr && !client->Buttons(*menuOf("SideMenu"), "Button(Clone)").empty();
    }, WALL_CLOCK_BOUND)) << client->WindowStacks();
    EXPECT_NE(menuOf(MainHud::HUD_MENU_ID), nullptr) << "the main menu stays open under the side menu";
    ASSERT_TRUE(pressEntry("SideMenu", sideEntry));
    ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<menus::IndependentMenuUI>() == nullptr; }, WALL_CLOCK_BOUND))
        << client->WindowStacks();
  }
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<TechUI>() != nullptr; }, WALL_CLOCK_BOUND)) << client->WindowStacks();
  ASSERT_TRUE(client->PressWhenReady(*client->FindOfType<TechUI>(), "TitleBar/Back", WALL_CLOCK_BOUND)) << client->WindowStacks();
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<TechUI>() == nullptr; }, WALL_CLOCK_BOUND)) << client->WindowStacks();

  // Opened again, the menu control's next press closes it.
  client->RunFrames(2);  // past the opener's 0.1 s
  ASSERT_TRUE(client->PressWhenReady(*Hud(), MainHud::MENU_BUTTON, WALL_CLOCK_BOUND));
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<menus::IndependentMenuUI>() != nullptr; }, WALL_CLOCK_BOUND))
      << client->WindowStacks();
  client->RunFrames(2);  // past the opener's 0.1 s
  ASSERT_TRUE(client->PressWhenReady(*Hud(), MainHud::MENU_BUTTON, WALL_CLOCK_BOUND));
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<menus::IndependentMenuUI>() == nullptr; }, WALL_CLOCK_BOUND))
      << client->WindowStacks();

  // The tracker announced itself while the HUD was on top; the VIP window covers the HUD, and
  // when its title bar closes it the HUD is on top again and the tracker announces itself anew.
  ASSERT_TRUE(client->RunUntil([&] { return trackerShown() >= 1; }, WALL_CLOCK_BOUND)) << "the tracker never announced itself";
  const auto before = trackerShown();
  ASSERT_TRUE(client->PressWhenReady(*Hud(), MainHud::VIP_BUTTON, WALL_CLOCK_BOUND));
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<VipUI>() != nullptr; }, WALL_CLOCK_BOUND)) << client->WindowStacks();
  ASSERT_TRUE(client->PressWhenReady(*client->FindOfType<VipUI>(), "TitleBar/Back", WALL_CLOCK_BOUND)) << client->WindowStacks();
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<VipUI>() == nullptr; }, WALL_CLOCK_BOUND)) << client->WindowStacks();
  EXPECT_TRUE(client->RunUntil([&] { return trackerShown() > before; }, WALL_CLOCK_BOUND)) << "back on top, the tracker announces itself again";

  // The tracker's daily list: one row per task of the sample world's daily task, the sample
  // player's task first with its objective's text; a press on that row marks the task seen, and
  // the row shows it.
  using recommended::RecommendedQuestWidget;
  const std::string fade = std::string(RecommendedQuestWidget::OBJECT_NAME) + "/Fade/";
  const std::string card = fade + RecommendedQuestWidget::TASK_LIST + "/Row(Clone)";
  const auto cardShowsSeen = [&] {
    engine::GameObject* mark = HudPart(card + "/" + RecommendedQuestWidget::TASK_SEEN_MARK + "/Mark");
    return mark != nullptr && mark->activeInHierarchy();
  };
  ASSERT_TRUE(client->PressWhenReady(*Hud(), fade + RecommendedQuestWidget::TOGGLE_BUTTON, WALL_CLOCK_BOUND));
  ASSERT_TRUE(client->RunUntil([&] {
    engine::GameObject* shown = HudPart(card);
    return shown != nullptr && shown->activeInHierarchy();
  }, WALL_CLOCK_BOUND)) << "the daily list shows the sample task's card";
  engine::GameObject* shownCard = HudPart(card);
  const std::string taskText = ::vyk::testing::UIProbe::LabelText(*shownCard->transform(), RecommendedQuestWidget::TASK_TEXT);
  auto* cardContext = shownCard->GetComponent<UIModelContextBase>();
  std::string description;
  ASSERT_TRUE(cardContext->SearchWithKey("description", description, false));
  EXPECT_FALSE(taskText.empty()) << "the card shows its objective's text";
  EXPECT_EQ(taskText, description);
  // Every card names its daily task, by the task's display package.
  for (engine::GameObject* row : ::vyk::testing::UIProbe::ShownChildren(*HudPart(fade + RecommendedQuestWidget::TASK_LIST)->transform())) {
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*row->transform(), RecommendedQuestWidget::TASK_NAME), "Daily Task");
  }
  // The recommended objective (the sample's first, the farm's upgrade) shows its text and its
  // progress, and the achievement nearest completion its name, text and progress, each by its
  // display package.
  const std::string objective = fade + RecommendedQuestWidget::OBJECTIVE_PANEL + "/";
  const auto shownText = [&](const std::string& pPath) {
    return ::vyk::testing::UIProbe::LabelText(*dynamic_cast<engine::Component*>(Hud())->transform(), pPath);
  };
  EXPECT_EQ(shownText(objective + RecommendedQuestWidget::OBJECTIVE_TEXT), "Upgrade the farm");
  EXPECT_THAT(shownText(objective + RecommendedQuestWidget::OBJECTIVE_PROGRESS), ::testing::MatchesRegex("[0-9]+/[0-9]+"));
  const std::string achievement = fade + RecommendedQuestWidget::ACHIEVEMENT_PANEL + "/False/";
  EXPECT_THAT(shownText(achievement + RecommendedQuestWidget::ACHIEVEMENT_NAME), ::testing::AnyOf("First Farm", "Trainer"));
  EXPECT_THAT(shownText(achievement + RecommendedQuestWidget::ACHIEVEMENT_TEXT), ::testing::AnyOf("Upgrade the farm", "Train units"));
  EXPECT_THAT(shownText(achievement + RecommendedQuestWidget::ACHIEVEMENT_PROGRESS_TEXT), ::testing::MatchesRegex("[0-9]+/[0-9]+"));
  EXPECT_FALSE(cardShowsSeen());
  ASSERT_TRUE(client->PressWhenReady(*Hud(), card, WALL_CLOCK_BOUND));
  EXPECT_TRUE(client->RunUntil([&] { return cardShowsSeen(); }, WALL_CLOCK_BOUND)) << "the pressed card shows its task seen";
  ASSERT_TRUE(client->PressWhenReady(*Hud(), fade + RecommendedQuestWidget::TOGGLE_BUTTON, WALL_CLOCK_BOUND));

  // The resource bar shows the resources the sample player holds: each of its entries is a
  // resource of the game data, registers as the landing point of that resource's reward icons and
  // shows the held amount; the world's player holds some of each, gold too.
  const auto data = client->Container().TryResolve<IGameData>();
  ASSERT_TRUE(data && data->GlobalTypeGameData());
  const auto& resources = data->GlobalTypeGameData()->Storage().resourceIdByType;
  const auto center = client->Container().TryResolve<library::IDataCenter>();
  ASSERT_NE(center, nullptr);
  const auto inventory = center->GetData<InventorySharedData>(InventorySharedData::KEY);
  ASSERT_NE(inventory, nullptr);
  std::vector<data::Obtainable> heldResources;
  inventory->GetObtainablesForType(1, heldResources);
  std::string heldText;
  for (const auto& held : heldResources) heldText += " " + std::to_string(held.SubType) + ":" + std::to_string(held.Amount);
  for (const char* name : MainHud::RESOURCE_BAR_ENTRIES) {
    SCOPED_TRACE(std::string(name) + " (held resources:" + heldText + ")");
    ASSERT_NE(resources.find(std::string(name)), resources.end()) << "the sample data lists the HUD's resource";
    const int32_t id = data->GlobalTypeGameData()->GetResourceIdFromTypeName(name);
    engine::GameObject* entry = HudPart(std::string(MainHud::RESOURCE_BAR) + "/" + name);
    ASSERT_NE(entry, nullptr);
    auto* counter = entry->GetComponent<ResourceCollectorTarget>();
    EXPECT_TRUE(client->RunUntil([&] { return NotificationUI::FindCollector(1, id) == counter; }, WALL_CLOCK_BOUND))
        << "the entry takes its resource's reward icons";
    const int64_t held = inventory->GetObtainableQuantity(1, id);
    EXPECT_GT(held, 0) << "the sample player holds it";
    EXPECT_TRUE(client->RunUntil([&] {
      library::Value shown;
      auto* context = entry->GetComponent<UIModelContextBase>();
      return context != nullptr && context->SearchWithKey("calculatedValue", shown, false) &&
             shown.TryToInt64().value_or(-1) >= held;
    }, WALL_CLOCK_BOUND)) << "the entry shows the held amount";
  }

  // The base's supply crate: a tap opens its menu on the base stack, following the base camera,
  // and pans the camera to the crate; the next tap closes the menu and pans nothing.
  engine::GameObject* crate = engine::GameObject::Find(DefaultPlayerBaseSceneProps::CRATE_NAME);
  ASSERT_NE(crate, nullptr);
  std::vector<engine::Vector3> pans;
  int panned = 0;
  bus->AddListener(BaseCameraNotifications::START_PANNING,
                   library::NotifyDelegate<engine::Vector3, float, float>([&pans](engine::Vector3 pTarget, float pDistance, float pTime) {
                     EXPECT_EQ(pDistance, -1.0F) << "the camera keeps its distance";
                     EXPECT_EQ(pTime, 1.0F);
                     pans.push_back(pTarget);
                   }));
  bus->AddListener(BaseCameraNotifications::PANNING_STARTED_TO,
                   library::NotifyDelegate<engine::Vector3>([&panned](engine::Vector3) { ++panned; }));
  client->RunFrames(2);
  ASSERT_TRUE(client->TapSceneObject(*crate));
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<menus::IndependentMenuUI>() != nullptr; }, WALL_CLOCK_BOUND))
      << client->WindowStacks();
  auto* crateMenu = client->FindOfType<menus::IndependentMenuUI>();
  const auto crateData = std::dynamic_pointer_cast<IndependentMenuUIData>(crateMenu->WindowData());
  ASSERT_NE(crateData, nullptr);
  EXPECT_EQ(crateData->menuId, DefaultPlayerBaseSceneProps::CRATE_MENU_ID);
  EXPECT_EQ(crateData->CameraSharedDataKey, CameraSharedData::BASE_KEY);
  ASSERT_EQ(pans.size(), 1U) << "the camera is asked to pan to the crate";
  EXPECT_EQ(panned, 1) << "the base camera's panner takes it";
  EXPECT_NEAR(pans.front().x, crate->transform()->position().x, 1e-3F);
  EXPECT_NEAR(pans.front().z, crate->transform()->position().z, 1e-3F);
  client->RunFrames(4);  // past the opener's 0.1 s
  ASSERT_TRUE(client->TapSceneObject(*crate));
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<menus::IndependentMenuUI>() == nullptr; }, WALL_CLOCK_BOUND))
      << client->WindowStacks();
  EXPECT_EQ(pans.size(), 1U) << "closing pans nothing";
  EXPECT_EQ(panned, 1);

  // A finger dragging over the middle of the base fades the resource bar; lifting it brings the
  // bar back.
  ASSERT_FLOAT_EQ(ResourceBarAlpha(), 1.0F);
  const float x = static_cast<float>(engine::Screen::width()) * 0.5F;
  const float y = static_cast<float>(engine::Screen::height()) * 0.5F;
  float step = 0;
  const bool faded = client->RunUntil([&] {
    step += 12.0F;
    engine::Input::SetTouches({engine::TouchPoint{11, x + step, y}});
    return ResourceBarAlpha() <= MainHud::RESOURCE_BAR_FADED_ALPHA + 1e-3F;
  }, WALL_CLOCK_BOUND);
  engine::Input::SetTouches({});
  EXPECT_TRUE(faded) << "the bar's alpha stayed " << ResourceBarAlpha();
  EXPECT_TRUE(client->RunUntil([&] { return ResourceBarAlpha() >= 1.0F - 1e-3F; }, WALL_CLOCK_BOUND))
      << "the bar's alpha stayed " << ResourceBarAlpha();
}

}  // namespace
}  // namespace vyk::quillon::journey
