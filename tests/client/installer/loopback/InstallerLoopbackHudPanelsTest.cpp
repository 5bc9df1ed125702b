// The base's HUD panels of the client through the installer against the local server
// (InstallerLoopbackFixture.h), reached as a player reaches them: the timed-boosts panel and its
// popup, and the progress tracker's entry list whose speed-up control opens the speed-up window
// with its resource strip and the upgraded building's model framed from its named viewpoint.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "tests/client/installer/BaseHudLoopbackFixture.h"
#include "tests/support/UIProbe.h"

#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/UIModelContextBase.h"
#include "core/IDataCenter.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/text/GameText.h"
#include "data/core/GameUtil.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/core/DisplayPackageGameData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "records/GameVariablesDataStorage.h"
#include "logic/actions/IBuildingCommands.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "screens/economy/boosts/TimedBoostsSteps.h"
#include "screens/economy/boosts/TimedBoostsWidget.h"
#include "screens/economy/inventory/ResourcesForLocalCostsDisplayer.h"
#include "assets/bundles/UIIndirectTemplate.h"
#include "assets/input/CameraDolly.h"
#include "binding/lists/UICarousel.h"
#include "platform/engine/Camera.h"
#include "screens/economy/production/ConstructionCarouselUI.h"
#include "screens/economy/production/ItemsCarouselModelViewer.h"
#include "screens/economy/production/ItemsCarouselUI.h"
#include "screens/economy/production/SpeedUpsCarouselUI.h"
#include "screens/hud/MainHud.h"
#include "screens/hud/NavigationBar.h"
#include "screens/alliance/AllianceDonationRequestScreens.h"
#include "screens/alliance/AllianceProfileUI.h"
#include "screens/economy/store/BundleUI.h"
#include "social/alliance/AllianceManager.h"
#include "tools/localserver/EconomyScript.h"
#include "tools/localserver/SocialScript.h"
#include "tools/localserver/StartupScript.h"
#include "ui/game/TitleBar.h"
#include "app/device/BatteryAndConnectionInfo.h"
#include "platform/device/Battery.h"
#include "platform/engine/Application.h"
#include "platform/engine/Text.h"
#include "screens/map/ProgressTracker.h"
#include "screens/map/ProgressTrackerHUD.h"
#include "screens/map/ProgressTrackerUI.h"
#include "assets/input/IFingerGesturesController.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Image.h"
#include "platform/engine/Screen.h"
#include "platform/engine/PointerEventDispatcher.h"
#include "tools/localserver/BaseScript.h"
#include "tools/localserver/ProductionScript.h"
#include "ui/game/VariableContentAsset.h"
#include "ui/game/VariableContentUI.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

class HudPanelsLoopbackTest : public BaseHudLoopbackTest {
 protected:
  // The whole start-up with the client's scripts (the base scene waits for them) and the
  // production answers, up to the base's HUD on the base stack.
  void StartInTheBase(const localserver::ProductionOptions& pOptions = {},
                      const std::map<std::string, int64_t>& pPlayerVariables = {}) {
    BaseHudLoopbackTest::StartInTheBase(
        [&](const fs::path& pBundles) {
          if (!pPlayerVariables.empty()) UsePlayerVariables(pBundles, pPlayerVariables);
        },
        {}, pOptions);
  }

  // Whether the strip shows an entry of the resource pName.
  bool Shows(const ResourcesForLocalCostsDisplayer& pStrip, const char* pName) const {
    const auto types = container->Resolve<IGameData>()->GlobalTypeGameData();
    const int32_t resource = types->GetIdFromTypeName("Resource");
    const int32_t id = types->GetResourceIdFromTypeName(pName);
    for (const data::Obtainable& shown : pStrip.ResourcesToShow()) {
      if (shown.Type == resource && shown.SubType == id) return true;
    }
    return false;
  }
};

// The windows the named window actions open, opened as a player opens them, by the client's own
// controls: the base HUD's store button opens the bundle store, the navigation bar's alliance
// button the alliance profile and its requests button the donation requests; each is set up with
// its data and closes on its title bar's back button.
TEST_F(BaseHudLoopbackTest, TheHudAndAllianceProfileControlsOpenTheStoreAndTheDonationRequestsSetUp) {
  const int64_t me = localserver::StartupScript::StableUserId("headless-device");
  localserver::SocialOptions social;
  social.localPlayerId = me;
  social.allianceId = 42;
  social.members = {{me, "Me", 5, 10}};
  ASSERT_NO_FATAL_FAILURE(StartInTheBase({}, [&] {
    localserver::SocialScript(social).Install(server->protocol);
    localserver::EconomyScript().Install(server->protocol);
  }));
  ASSERT_TRUE(RunUntil([&] {
    return JobFinished("ALLIANCE_MANAGER_READY") && container->Resolve<AllianceManager>()->GetMyAllianceInfoFromSharedData() != nullptr;
  })) << "the player is in an alliance";
  IWindowUIStack* stack = windows->PlayerBaseGameStack();
  ASSERT_NE(stack, nullptr);
  const auto shown = [](WindowUIBase* pWindow) { return pWindow != nullptr && pWindow->gameObject()->activeInHierarchy(); };
  const auto pressBack = [](WindowUIBase& pWindow) {
    for (auto* bar : pWindow.gameObject()->GetComponentsInChildren<TitleBar>(true)) {
      if (engine::Transform* back = bar->transform()->Find("Back")) return ::vyk::testing::UIProbe::Press(*back->gameObject(), "");
    }
    return false;
  };

  ASSERT_TRUE(RunUntil([&] { return Press(hud->gameObject(), MainHud::STORE_BUTTON); }, 120)) << "the HUD's store button";
  ASSERT_TRUE(RunUntil([&] { return shown(OnStack<BundleUI>(stack)); }, 120)) << "the store button opened no bundle store";
  BundleUI* bundle = OnStack<BundleUI>(stack);
  EXPECT_TRUE(bundle->IsSetup()) << "the window read its data";
  EXPECT_NE(bundle->WindowData(), nullptr);
  ASSERT_TRUE(pressBack(*bundle));
  EXPECT_TRUE(RunUntil([&] { return OnStack<BundleUI>(stack) == nullptr; }, 120)) << "back closes the bundle store";

  ASSERT_TRUE(RunUntil([&] { return Press(hud->gameObject(), (std::string("NavigationBar/") + NavigationBar::ALLIANCE_BUTTON).c_str()); }, 120))
      << "the navigation bar's alliance button";
  ASSERT_TRUE(RunUntil([&] { return shown(OnStack<AllianceProfileUI>(stack)); }, 120)) << "the alliance button opened no profile";
  AllianceProfileUI* profile = OnStack<AllianceProfileUI>(stack);
  ASSERT_TRUE(RunUntil([&] { return Press(profile->gameObject(), "RequestsButton"); }, 120)) << "the profile's requests button";
  ASSERT_TRUE(RunUntil([&] { return shown(OnStack<AllianceDonationRequestUI>(stack)); }, 120))
      << "the requests button opened no donation requests";
  AllianceDonationRequestUI* requests = OnStack<AllianceDonationRequestUI>(stack);
  EXPECT_TRUE(requests->IsSetup()) << "the window read its data";
  EXPECT_NE(requests->WindowData(), nullptr);
  EXPECT_EQ(LogCount("does not take data of type"), 0);
  ASSERT_TRUE(pressBack(*requests));
  EXPECT_TRUE(RunUntil([&] { return OnStack<AllianceDonationRequestUI>(stack) == nullptr; }, 120)) << "back closes the requests";
}

// The progress tracker's panel beside the base's HUD stands on the screen: a finger at its slide
// control and its tabs presses them, and the slide control's tap slides the panel.
TEST_F(HudPanelsLoopbackTest, AFingerReachesTheTrackersSlideControlAndTabsOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(StartInTheBase());
  ProgressTrackerHUD* tracker = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    tracker = OnStack<ProgressTrackerHUD>(windows->PlayerBaseGameStack());
    auto* caster = tracker != nullptr ? tracker->GetComponent<engine::GraphicRaycaster>() : nullptr;
    return caster != nullptr && caster->enabled() && tracker->gameObject()->activeInHierarchy() && tracker->Panel() != nullptr;
  })) << "the tracker's panel shows";
  for (const char* path : {"ProgressTrackerUI/ToggleButton", "ProgressTrackerUI/Tabs/ConstructionTab",
                           "ProgressTrackerUI/Tabs/ManufacturingTab", "ProgressTrackerUI/Tabs/DeploymentTab"}) {
    engine::Transform* control = tracker->transform()->Find(path);
    ASSERT_NE(control, nullptr) << path;
    const engine::Vector2 point = ::vyk::testing::UIProbe::Centre(*control->gameObject());
    EXPECT_TRUE(point.x >= 0 && point.y >= 0 && point.x <= static_cast<float>(engine::Screen::width()) &&
                point.y <= static_cast<float>(engine::Screen::height()))
        << path << " stands at " << point.x << "," << point.y;
    const auto target = ::vyk::testing::UIProbe::TapTargetAt(point);
    EXPECT_TRUE(target.clicks && target.at == control) << path << " touches "
                                                       << (target.at != nullptr ? target.at->gameObject()->name() : "nothing");
  }
  ProgressTrackerUI* panel = tracker->Panel();
  const bool shown = panel->IsShowing();
  ::vyk::testing::UIProbe::Tap(*tracker->transform()->Find("ProgressTrackerUI/ToggleButton")->gameObject());
  EXPECT_TRUE(RunUntil([&] { return panel->IsShowing() != shown; }, 120)) << "the tap slid the panel";
}

// The base HUD's timed-boosts panel lists the server's timed boosts that end soonest, each with
// its countdown, and a badge counts the ones it leaves out; its button opens the popup of every
// boost, each with its countdown too.
TEST_F(HudPanelsLoopbackTest, TheBaseHudsTimedBoostsPanelListsTheServersBoostAndItsButtonOpensThePopup) {
  localserver::ProductionOptions options;
  // Ends in 500, 300, 700 and 900 seconds.
  options.timedBoosts = {{9001, {1, 5, 0.5F}, 600000, 500000},
                         {9002, {1, 6, 0.0F}, 600000, 300000},
                         {9003, {1, 7, 0.0F}, 800000, 700000},
                         {9004, {1, 8, 0.0F}, 1000000, 900000}};
  ASSERT_NO_FATAL_FAILURE(StartInTheBase(options));
  MainHud* hud = OnStack<MainHud>(windows->PlayerBaseGameStack());
  engine::Transform* panel = hud->transform()->Find(boosts::TimedBoostsWidget::OBJECT_NAME);
  ASSERT_NE(panel, nullptr) << "the HUD holds the timed-boosts panel";
  ASSERT_TRUE(RunUntil([&] { return ShownRows(panel, boosts::TimedBoostsWidget::LIST_NAME).size() == 3; }))
      << "the three boosts that end soonest are listed";
  // A row's countdown reads the time left of its boost (a minute of slack for the start-up).
  const auto countdownOf = [](engine::GameObject* pRow) {
    return ::vyk::testing::UIProbe::LabelText(*pRow->transform(), boosts::TimedBoostsSteps::ELAPSED_TIME_KEY);
  };
  // The timer's days, hours, minutes and seconds, two digits each.
  const auto showsAbout = [](const std::string& pShown, int64_t pSeconds) {
    for (int64_t s = pSeconds; s >= pSeconds - 60; --s) {
      if (pShown == fmt::format("{:02}d:{:02}h:{:02}m:{:02}s", s / 86400, s / 3600 % 24, s / 60 % 60, s % 60)) return true;
    }
    return false;
  };
  ASSERT_TRUE(RunUntil([&] { return !countdownOf(ShownRows(panel, boosts::TimedBoostsWidget::LIST_NAME)[0]).empty(); }))
      << "the countdown shows";
  const auto rows = ShownRows(panel, boosts::TimedBoostsWidget::LIST_NAME);
  const int64_t soonest[] = {300, 500, 700};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_TRUE(showsAbout(countdownOf(rows[i]), soonest[i])) << "row " << i << " shows " << countdownOf(rows[i]);
  }
  const std::string badge = std::string(boosts::TimedBoostsWidget::HIDDEN_BADGE_NAME);
  EXPECT_TRUE(panel->Find(badge)->gameObject()->activeSelf()) << "the badge shows while boosts are left out";
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*panel, badge + "/" + boosts::TimedBoostsWidget::HIDDEN_COUNT_NAME), "1");

  ASSERT_TRUE(Press(panel->gameObject(), boosts::TimedBoostsWidget::OPEN_BUTTON_NAME));
  VariableContentUI* popup = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    popup = OnGameStack<VariableContentUI>();
    return popup != nullptr && popup->HasContents() && popup->Contents() != nullptr;
  })) << "the button opens the timed-boosts popup";
  EXPECT_EQ(popup->WindowData()->WindowStackLayer(), "Popup");
  engine::Transform* content = popup->Contents()->transform();
  ASSERT_TRUE(RunUntil([&] {
    const auto listed = ShownRows(content, boosts::TimedBoostsWidget::LIST_NAME);
    return listed.size() == 4 && !countdownOf(listed[3]).empty();
  })) << "the popup lists every boost";
  const auto all = ShownRows(content, boosts::TimedBoostsWidget::LIST_NAME);
  const int64_t ends[] = {300, 500, 700, 900};
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_TRUE(showsAbout(countdownOf(all[i]), ends[i])) << "popup row " << i << " shows " << countdownOf(all[i]);
  }
}

// The base HUD's device status bar shows the network, the battery and the clock of the device,
// and follows a change of the battery.
TEST_F(HudPanelsLoopbackTest, TheBaseHudsDeviceStatusShowsTheNetworkTheBatteryAndTheClock) {
  device::Battery::SetBattery(device::BatteryStatus::Discharging, 0.5F);
  ASSERT_NO_FATAL_FAILURE(StartInTheBase());
  MainHud* hud = OnStack<MainHud>(windows->PlayerBaseGameStack());
  engine::Transform* status = hud->transform()->Find(MainHud::DEVICE_STATUS);
  ASSERT_NE(status, nullptr) << "the HUD holds the device status bar";
  const auto shown = [&](std::string_view pKey) {
    engine::Transform* label = status->Find(std::string(pKey));
    const engine::Text* text = label != nullptr ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text() : std::string("<no label>");
  };
  ASSERT_TRUE(RunUntil([&] { return shown(BatteryAndConnectionInfo::BATTERY_STATE_KEY) == "Discharging"; }))
      << shown(BatteryAndConnectionInfo::BATTERY_STATE_KEY);
  EXPECT_EQ(shown(BatteryAndConnectionInfo::CONNECTION_STATE_KEY),
            BatteryAndConnectionInfo::ReachabilityName(engine::Application::internetReachability()));
  EXPECT_EQ(shown(BatteryAndConnectionInfo::BATTERY_VALUE_KEY), library::Value(0.5F).ToString());
  const std::string time = shown(BatteryAndConnectionInfo::TIME_KEY);
  ASSERT_EQ(time.size(), 5u) << time;
  EXPECT_EQ(time[2], ':') << time;

  // The battery's drain beside it: none yet.
  EXPECT_EQ(shown(MainHud::DEVICE_BATTERY_DRAIN), "0.00 BAT");

  device::Battery::SetBattery(device::BatteryStatus::Charging, 0.6F);
  EXPECT_TRUE(RunUntil([&] { return shown(BatteryAndConnectionInfo::BATTERY_STATE_KEY) == "Charging"; }))
      << "the next battery poll reaches the bar";
  EXPECT_EQ(shown(BatteryAndConnectionInfo::BATTERY_VALUE_KEY), library::Value(0.6F).ToString());
  // A tenth of a charge gained: the drain label shows a rise per hour, in green.
  ASSERT_TRUE(RunUntil([&] { return shown(MainHud::DEVICE_BATTERY_DRAIN) != "0.00 BAT"; })) << "the next drain poll";
  const std::string drain = shown(MainHud::DEVICE_BATTERY_DRAIN);
  EXPECT_TRUE(drain.ends_with(" BAT") && drain.front() != '-') << drain;
  const auto* drainLabel = status->Find(MainHud::DEVICE_BATTERY_DRAIN)->gameObject()->GetComponent<engine::Text>();
  EXPECT_EQ(drainLabel->color().y, 1.0F) << "green";
  device::Battery::ResetToDefaults();
}

// The progress tracker over the base: its entry list shows the construction slot, and the
// speed-up control of a running upgrade's entry opens the speed-up window on it, whose strip
// shows the gold.
TEST_F(HudPanelsLoopbackTest, TheTrackersConstructionEntryOpensTheSpeedUpWindowWithItsGoldStrip) {
  // The sample's tables give the player no builder: one, as the whole client's data does.
  ASSERT_NO_FATAL_FAILURE(StartInTheBase({}, {{std::string(PlayerVariableUtil::MAX_CONSTRUCTIONS_NUMBER), 1}}));
  localserver::BaseOptions base;
  base.upgradeMs = 600000;
  localserver::BaseScript(base).Install(server->protocol);
  ProgressTrackerHUD* tracker = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    tracker = OnStack<ProgressTrackerHUD>(windows->PlayerBaseGameStack());
    return tracker != nullptr;
  })) << "the base opens the tracker's HUD";
  const auto entries = [&](const char* pList) {
    std::vector<engine::GameObject*> rows;
    for (engine::GameObject* row : ShownRows(tracker->transform(), std::string(ProgressTrackerHUD::ENTRY_LISTS) + "/" + pList)) {
      if (row->name().rfind(ProgressTrackerHUD::ENTRY, 0) == 0) rows.push_back(row);
    }
    return rows;
  };
  const auto read = [](engine::GameObject* pRow, const char* pKey) {
    std::string text;
    library::Value value;
    if (pRow != nullptr && pRow->GetComponent<UIModelContextBase>()->SearchWithKey(pKey, value, false)) text = value.ToString();
    return text;
  };
  const auto described = [&](const char* pList) {
    std::string text;
    library::Value value;
    UIModelContextBase* context = tracker->GetComponent<UIModelContextBase>();
    if (context != nullptr && context->SearchWithKey(pList, value, false) && value.AsList()) {
      text += std::to_string(value.AsList()->size()) + " listed;";
    }
    engine::Transform* list = tracker->transform()->Find(std::string(ProgressTrackerHUD::ENTRY_LISTS) + "/" + pList);
    for (int i = 0; list != nullptr && i < list->childCount(); ++i) {
      engine::GameObject* child = list->GetChild(i)->gameObject();
      text += " " + child->name() + (child->activeSelf() ? "" : "(asleep)");
    }
    return text;
  };
  ASSERT_TRUE(RunUntil([&] { return !entries(ProgressTracker::BASE_SLOTS_KEY).empty(); }))
      << "the construction slot shows: " << described(ProgressTracker::BASE_SLOTS_KEY);
  const auto game = container->Resolve<IGameData>();
  const auto center = container->Resolve<library::IDataCenter>();
  ASSERT_TRUE(RunUntil([&] { return GameUtil::IsConstructionQueueFree(game.get(), center.get()); }))
      << "the sample farm's upgrade ends";
  // The entry actions a row shows: only those its slot has.
  const auto actions = [](engine::GameObject* pRow) {
    std::string shown;
    for (const char* control : {ProgressTrackerHUD::FREE_FINISH_BUTTON, ProgressTrackerHUD::SPEED_UP_BUTTON,
                                ProgressTrackerHUD::GO_TO_MANUFACTURING_BUTTON, ProgressTrackerHUD::RALLY_DETAILS_BUTTON}) {
      engine::Transform* found = pRow->transform()->Find(control);
      if (found != nullptr && found->gameObject()->activeSelf()) shown += std::string(shown.empty() ? "" : " ") + control;
    }
    return shown;
  };
  ASSERT_TRUE(RunUntil([&] {
    const auto slots = entries(ProgressTracker::BASE_SLOTS_KEY);
    return !slots.empty() && read(slots.front(), ProgressTracker::SLOT_STATE_KEY) == ProgressTracker::SLOT_STATE_OPEN_VALUE;
  }));
  EXPECT_EQ(actions(entries(ProgressTracker::BASE_SLOTS_KEY).front()), "") << "an idle builder has nothing to finish or speed up";

  // A running upgrade: the construction entry's speed-up control opens the speed-up window on it.
  auto upgrade = container->Resolve<IBuildingCommands>()->UpgradeBuilding(0, false);
  ASSERT_TRUE(RunUntil([&] {
    const auto slots = entries(ProgressTracker::BASE_SLOTS_KEY);
    return upgrade->IsFinished() && !slots.empty() && read(slots.front(), ProgressTracker::SLOT_STATE_KEY) == ProgressTracker::SLOT_STATE_USED_VALUE;
  })) << "the construction entry shows the upgrade";
  EXPECT_EQ(actions(entries(ProgressTracker::BASE_SLOTS_KEY).front()), "FreeFinishButton SpeedUpButton")
      << "a running upgrade finishes for free or speeds up; it has no production building and no rally";
  // The entry shows the building it upgrades: its name (the text of its package's text id, none
  // where the package has none), its level and that it is upgrading.
  const auto shown = [&](const char* pLabel) {
    const auto slots = entries(ProgressTracker::BASE_SLOTS_KEY);
    engine::Transform* label = slots.empty() ? nullptr : slots.front()->transform()->Find(pLabel);
    const engine::Text* text = label != nullptr ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text() : std::string("(no label)");
  };
  const auto upgraded = center->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY)->GetBuilding(0);
  ASSERT_NE(upgraded, nullptr);
  const std::string nameId = game->DisplayPackages()->GetFromBuildingId(upgraded->BuildingType()).Get("LocNameReference");
  EXPECT_TRUE(RunUntil([&] { return shown("Level") == std::to_string(upgraded->BuildingLevel()); }, 10)) << shown("Level");
  EXPECT_EQ(shown("Name"), GameText::HasID(nameId) ? GameText::Get(nameId) : nameId);
  EXPECT_EQ(shown("Status"), GameText::HasID("Upgrading") ? GameText::Get("Upgrading") : std::string("Upgrading"));
  ASSERT_TRUE(Press(entries(ProgressTracker::BASE_SLOTS_KEY).front(), ProgressTrackerHUD::SPEED_UP_BUTTON));
  SpeedUpsCarouselUI* speedUps = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    speedUps = OnGameStack<SpeedUpsCarouselUI>();
    return speedUps != nullptr;
  })) << "the speed-up control opens the speed-up window";
  EXPECT_EQ(speedUps->GetSelectedSpeedUpType(), SpeedUpsCarouselUIData::SpeedUpTargetTypes::Building);
  auto* gold = speedUps->GetComponent<ResourcesForLocalCostsDisplayer>();
  ASSERT_NE(gold, nullptr) << "the speed-up window has its resource strip";
  EXPECT_TRUE(RunUntil([&] { return Shows(*gold, "Gold"); })) << "the strip shows the gold the finish-now costs";
}

// The speed-up window the tracker's construction entry opens on the farm's running upgrade shows
// the farm's model at its level and frames it from the viewpoint the carousel's main display
// names ("Default"): the window's rig takes the model's stored viewpoints, stands where the named
// one stands and draws through its own camera; the model's other viewpoint ("Front") is
// registered to go to as well.
TEST_F(HudPanelsLoopbackTest, TheSpeedUpWindowFramesTheUpgradedBuildingsModelFromItsNamedViewpoint) {
  ASSERT_NO_FATAL_FAILURE(StartInTheBase({}, {{std::string(PlayerVariableUtil::MAX_CONSTRUCTIONS_NUMBER), 1}}));
  // The upgrades answer as the sample document's buildings: the headquarters (slot 0) and the
  // farm (slot 14, level 2 once the upgrade it runs at the start is over).
  localserver::BaseOptions base;
  base.upgradeMs = 600000;
  base.known = {{0, {-1110236352, 5}}, {14, {1963910821, 2}}};
  localserver::BaseScript(base).Install(server->protocol);
  ProgressTrackerHUD* tracker = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    tracker = OnStack<ProgressTrackerHUD>(windows->PlayerBaseGameStack());
    return tracker != nullptr;
  })) << "the base opens the tracker's HUD";
  const auto constructionEntry = [&]() -> engine::GameObject* {
    for (engine::GameObject* row : ShownRows(tracker->transform(), std::string(ProgressTrackerHUD::ENTRY_LISTS) + "/" +
                                                                       ProgressTracker::BASE_SLOTS_KEY)) {
      if (row->name().rfind(ProgressTrackerHUD::ENTRY, 0) == 0) return row;
    }
    return nullptr;
  };
  const auto game = container->Resolve<IGameData>();
  const auto center = container->Resolve<library::IDataCenter>();
  ASSERT_TRUE(RunUntil([&] { return constructionEntry() != nullptr && GameUtil::IsConstructionQueueFree(game.get(), center.get()); }))
      << "the construction entry shows and the sample farm's upgrade ends";
  auto upgrade = container->Resolve<IBuildingCommands>()->UpgradeBuilding(14, false);
  const auto shownAction = [&] {
    engine::GameObject* row = constructionEntry();
    engine::Transform* control = row != nullptr ? row->transform()->Find(ProgressTrackerHUD::SPEED_UP_BUTTON) : nullptr;
    return control != nullptr && control->gameObject()->activeInHierarchy() ? control->gameObject() : nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return upgrade->IsFinished() && shownAction() != nullptr; })) << "the entry offers the speed-up";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*constructionEntry(), ProgressTrackerHUD::SPEED_UP_BUTTON));
  SpeedUpsCarouselUI* speedUps = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    speedUps = OnGameStack<SpeedUpsCarouselUI>();
    return speedUps != nullptr;
  })) << "the speed-up control opens the speed-up window";

  engine::Transform* viewerObject = speedUps->transform()->Find(std::string(ItemsCarouselUI::CAROUSEL_NAME) + "/" +
                                                                UICarousel::MAIN_DISPLAY_NAME + "/" + ItemsCarouselUI::MODEL_VIEWER_NAME);
  ASSERT_NE(viewerObject, nullptr);
  auto* viewer = viewerObject->gameObject()->GetComponent<ItemsCarouselModelViewer>();
  ASSERT_NE(viewer, nullptr);
  engine::GameObject* model = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    model = viewer->ModelRoot.Get() != nullptr ? viewer->ModelRoot->ResourceInstance() : nullptr;
    return model != nullptr;
  }, 60)) << "the window shows the upgraded building's model, not \""
           << (viewer->ModelRoot.Get() != nullptr ? viewer->ModelRoot->TemplateReference().LoadablePath() : std::string("no model root"))
           << "\"";
  const auto farm = center->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY)->GetBuilding(14);
  ASSERT_NE(farm, nullptr);
  EXPECT_EQ(viewer->ModelRoot->TemplateReference().LoadablePath(), "Debug/Building/Farm_0" + std::to_string(farm->BuildingLevel()))
      << "the farm's model at its level";
  const auto* viewpoints = model->GetComponentInChildren<CameraCollection>(true);
  ASSERT_NE(viewpoints, nullptr) << "the model carries its viewpoints";
  const auto viewpoint = [&](const std::string& pName) -> engine::Camera* {
    for (engine::Camera* camera : viewpoints->GetCameraReferences()) {
      if (camera != nullptr && camera->gameObject()->name() == pName) return camera;
    }
    return nullptr;
  };
  engine::Camera* named = viewpoint(ItemsCarouselUI::DEFAULT_VIEWPOINT_NAME);
  ASSERT_NE(named, nullptr);
  CameraDolly* rig = viewer->cameraDolly.Get();
  ASSERT_NE(rig, nullptr);
  ASSERT_TRUE(RunUntil([&] { return rig->GetCurrentCameraReference() == named; }, 10))
      << "the rig frames the model from the viewpoint the main display names";
  RunUntil([] { return false; }, 3);
  EXPECT_EQ(rig->GetCurrentCameraReference(), named) << "and stays there";
  EXPECT_LT((rig->transform()->position() - named->transform()->position()).magnitude(), 1e-3F) << "standing where it stands";
  EXPECT_LT(engine::Quaternion::Angle(rig->transform()->rotation(), named->transform()->rotation()), 0.1F) << "looking where it looks";
  EXPECT_TRUE(named->transform()->IsChildOf(model->transform())) << "the shown model's own viewpoint";
  ASSERT_NE(viewpoint("Front"), nullptr);
  EXPECT_EQ(rig->GetCameraByName("Front"), viewpoint("Front")) << "the model's other viewpoint is registered too";
  ASSERT_NE(rig->Viewer.Get(), nullptr);
  EXPECT_TRUE(rig->Viewer->isActiveAndEnabled()) << "the rig's own camera draws the model";
  EXPECT_TRUE(rig->Viewer->transform()->IsChildOf(speedUps->transform())) << "the window's own rig";
  EXPECT_FALSE(named->isActiveAndEnabled()) << "the viewpoint itself stays switched off";
}

// A finger dragged across the tracker's slot panel keeps the base's and the map's gestures off,
// under the panel's one reason, until it is lifted; a tap on it leaves them on.
TEST_F(HudPanelsLoopbackTest, ADragOnTheTrackersSlotPanelBlocksTheBaseAndMapGesturesUntilItEnds) {
  ASSERT_NO_FATAL_FAILURE(StartInTheBase());
  ProgressTrackerHUD* tracker = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    tracker = OnStack<ProgressTrackerHUD>(windows->PlayerBaseGameStack());
    return tracker != nullptr && tracker->Panel() != nullptr && tracker->Panel()->gameObject()->activeInHierarchy();
  })) << "the base shows the tracker's HUD";
  engine::GameObject* panel = tracker->Panel()->gameObject();
  engine::Transform* content = panel->transform()->Find("Content");
  ASSERT_NE(content, nullptr);
  // The panel starts slid out of sight, where it takes no touch; the player slides it in.
  auto* area = dynamic_cast<engine::RectTransform*>(content);
  ASSERT_NE(area, nullptr);
  if (area->pivot().x > 0.5F) {
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*panel, "ToggleButton"));
    ASSERT_TRUE(RunUntil([&] { return area->pivot().x < 1e-4F; })) << "the panel slides in";
  }
  const auto base = container->Resolve<IFingerGesturesController>(IFingerGesturesController::BASE_ID);
  const auto map = container->Resolve<IFingerGesturesController>(IFingerGesturesController::MAP_ID);
  ASSERT_TRUE(base && map);
  // Where a finger lands on the panel's content, on the screen.
  const engine::Rect shape = area->rect();
  engine::Vector2 point{-1.0F, -1.0F};
  for (float y = shape.y + 5.0F; y < shape.y + shape.height; y += 5.0F) {
    const engine::Vector2 at = ::vyk::testing::UIProbe::ScreenPoint(*content->gameObject(), {shape.center().x, y});
    if (at.y < 5.0F || at.y > static_cast<float>(engine::Screen::height()) - 90.0F) continue;
    const std::vector<engine::Image*> hits = engine::EventSystem::RaycastAll(at);
    if (!hits.empty() && (hits.front()->transform() == content || hits.front()->transform()->IsChildOf(content))) {
      point = at;
      break;
    }
  }
  ASSERT_GE(point.x, 0.0F) << "no point of the panel's content can be touched";
  ASSERT_TRUE(base->IsEnabled() && map->IsEnabled());

  engine::PointerEventDispatcher finger;
  finger.castPhysics = false;
  finger.Tap(point);
  EXPECT_TRUE(base->IsEnabled() && map->IsEnabled()) << "a tap is no drag";
  finger.Press(point);
  finger.Move({point.x, point.y + 40.0F});
  EXPECT_FALSE(base->IsEnabled()) << "the drag blocks the base's gestures";
  EXPECT_FALSE(map->IsEnabled()) << "and the map's";
  EXPECT_TRUE(tracker->Panel()->IsBlocking());
  finger.Move({point.x, point.y + 80.0F});
  finger.Release({point.x, point.y + 80.0F});
  EXPECT_TRUE(base->IsEnabled()) << "the end of the drag gives the base's gestures back";
  EXPECT_TRUE(map->IsEnabled());
  EXPECT_FALSE(tracker->Panel()->IsBlocking());
}

}  // namespace
}  // namespace vyk::quillon
