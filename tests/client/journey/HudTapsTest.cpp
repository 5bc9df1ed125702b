// A player's taps on the HUD's panels and on the windows over them: the whole client against the
// local server's sample world. Every control of the progress tracker, with each of its groups
// shown, lies on the screen and takes the tap at its point, over the base and over the map (each
// context shows a tracker of its own); slid out, the tracker's slots take no tap. While the feed
// window stands over the base's HUD the tracker is hidden with the HUD, and each row control of
// the feed's list takes the tap at its own point; back at the HUD the tracker shows again. The
// map's HUD lays its controls out on the screen.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/flow/IGameContextManager.h"
#include "base/MainHUDData.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "screens/feed/FeedUI.h"
#include "screens/hud/NavigationBar.h"
#include "screens/map/ProgressTrackerHUD.h"
#include "screens/map/ProgressTrackerScene.h"
#include "screens/map/ProgressTrackerUI.h"
#include "social/alliance/AllianceManager.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tests/support/UIProbe.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon::journey {
namespace {

constexpr int WALL_CLOCK_BOUND = 1'000'000;

std::string PathOf(const engine::Transform* pAt) {
  std::string path;
  for (; pAt != nullptr; pAt = pAt->parent()) path = pAt->gameObject()->name() + (path.empty() ? "" : "/") + path;
  return path;
}

bool OnTheScreen(engine::Vector2 pPoint) {
  return pPoint.x >= 0 && pPoint.y >= 0 && pPoint.x <= static_cast<float>(engine::Screen::width()) &&
         pPoint.y <= static_cast<float>(engine::Screen::height());
}

// The shown controls below pRoot whose point a finger does not reach (off the screen, or the tap
// there reaches something else), each with what the tap reaches.
std::vector<std::string> Unreached(const engine::GameObject& pRoot) {
  std::vector<std::string> missed;
  for (engine::Button* button : pRoot.GetComponentsInChildren<engine::Button>(false)) {
    if (!button->gameObject()->activeInHierarchy() || !button->IsInteractable()) continue;
    const engine::Vector2 point = testing::UIProbe::Centre(*button->gameObject());
    const testing::UIProbe::TapTarget target = testing::UIProbe::TapTargetAt(point);
    if (OnTheScreen(point) && target.clicks && target.at == button->transform()) continue;
    missed.push_back(fmt::format("{} at {:.0f},{:.0f} reaches {}", PathOf(button->transform()), point.x, point.y,
                                 target.at != nullptr ? PathOf(target.at) : std::string("nothing")));
  }
  return missed;
}

class HudTaps : public WholeClientSession {
 protected:
  void SetUp() override { StartSession("HudTaps", "hud-taps"); }
  void TearDown() override { EndSession(30); }

  // The tracker on the given stack.
  ProgressTrackerHUD* TrackerOn(const WindowUIStack* pStack) const {
    for (IWindowUI* window : client->AllWindows()) {
      auto data = window->WindowData();
      if (window->WindowSceneName() == ProgressTrackerHUDData::SCENE_NAME && data && data->WindowStack() == pStack) {
        return dynamic_cast<ProgressTrackerHUD*>(window);
      }
    }
    return nullptr;
  }

  // Each tab of the tracker tapped in turn: the tab's group slides in, and every shown control of
  // the tracker takes the tap at its point. Then the show/hide button slides the slots out, and
  // they take no tap.
  void TapEveryGroup(ProgressTrackerHUD& pTracker, const std::string& pWhere) {
    ProgressTrackerUI* panel = pTracker.Panel();
    ASSERT_NE(panel, nullptr) << pWhere;
    engine::Transform* content = pTracker.transform()->Find(std::string(ProgressTrackerScene::OBJECT_NAME) + "/Content");
    ASSERT_NE(content, nullptr) << pWhere;
    const std::vector<std::pair<const char*, const char*>> groups = {
        {ProgressTrackerScene::CONSTRUCTION_GROUP, "ConstructionSlot/BuilderSlot/GoToButton"},
        {ProgressTrackerScene::MANUFACTURING_GROUP, "ManufacturingSlot/Slots/Manufacturing(Clone)/Buttons/GoToButton"},
        {ProgressTrackerScene::DEPLOYMENT_GROUP, "DeploymentSlot/Slot4/AvailableButton"}};
    for (const auto& [group, control] : groups) {
      const std::string tab = fmt::format("{}/Tabs/{}Tab", ProgressTrackerScene::OBJECT_NAME, group);
      engine::Transform* tabControl = pTracker.transform()->Find(tab);
      ASSERT_NE(tabControl, nullptr) << pWhere << ": " << tab;
      ASSERT_EQ(testing::UIProbe::Tap(*tabControl->gameObject()), tabControl->gameObject()) << pWhere << ": the tap on " << tab;
      ASSERT_TRUE(client->RunUntil([&] { return panel->IsShowing() && !panel->IsMoving(); }, 120)) << pWhere << ": " << tab;
      // The group's slots (the production buildings' slots are made as the base's record arrives).
      ASSERT_TRUE(client->RunUntil([&, control = control] {
        engine::Transform* shown = content->Find(control);
        return shown != nullptr && shown->gameObject()->activeInHierarchy();
      }, WALL_CLOCK_BOUND)) << pWhere << ": " << tab << " shows " << control;
      EXPECT_EQ(Unreached(*pTracker.gameObject()), std::vector<std::string>{}) << pWhere << ", " << group << " shown";
    }
    const std::string toggle = std::string(ProgressTrackerScene::OBJECT_NAME) + "/ToggleButton";
    ASSERT_NE(testing::UIProbe::Tap(*pTracker.transform()->Find(toggle)->gameObject()), nullptr);
    ASSERT_TRUE(client->RunUntil([&] { return !panel->IsShowing() && !panel->IsMoving(); }, 120)) << pWhere;
    EXPECT_FALSE(content->gameObject()->activeSelf()) << pWhere << ": slid out, the slots take no tap";
  }
};

TEST_F(HudTaps, TheTrackerAndTheFeedRowsTakeTheirTapsWhereAPlayerSeesThem) {
  if (!client) return;
  client->Start();
  ASSERT_TRUE(client->RunUntil([&] { return client->ReachedPlayerBase(); }, WALL_CLOCK_BOUND)) << "waiting:" << client->UnfinishedJobs();
  WindowUIManager* windows = client->Windows();
  ASSERT_NE(windows, nullptr);
  ProgressTrackerHUD* baseTracker = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    baseTracker = TrackerOn(windows->PlayerBaseStack());
    return baseTracker != nullptr && baseTracker->Panel() != nullptr && client->FindWindow(MainHUDData::SCENE_NAME) != nullptr;
  }, WALL_CLOCK_BOUND));
  client->RunFrames(30);
  ASSERT_NO_FATAL_FAILURE(TapEveryGroup(*baseTracker, "over the base"));

  // The feed window over the HUD: the tracker goes with the HUD, and each row's control takes the
  // tap at its own point.
  auto alliances = client->Container().TryResolve<AllianceManager>();
  ASSERT_NE(alliances, nullptr);
  ASSERT_TRUE(client->RunUntil([&] { return alliances->IsLocalPlayerInAnAlliance(); }, WALL_CLOCK_BOUND));
  IWindowUI* hud = client->FindWindow(MainHUDData::SCENE_NAME);
  ASSERT_TRUE(client->PressWhenReady(*hud, std::string("NavigationBar/") + NavigationBar::MY_FEED_BUTTON, WALL_CLOCK_BOUND));
  FeedUI* feedWindow = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    feedWindow = client->Find<FeedUI>(FeedUI::SCENE_NAME);
    if (feedWindow == nullptr) return false;
    size_t rows = 0;
    for (engine::Button* button : feedWindow->gameObject()->GetComponentsInChildren<engine::Button>(false)) {
      if (button->gameObject()->activeInHierarchy() && button->gameObject()->name() == "HeroButton") ++rows;
    }
    return rows >= 2;
  }, WALL_CLOCK_BOUND)) << "the alliance feed lists its rows";
  client->RunFrames(30);
  EXPECT_FALSE(baseTracker->ShownWithTheHud());
  EXPECT_FALSE(baseTracker->transform()->Find(ProgressTrackerScene::OBJECT_NAME)->gameObject()->activeSelf())
      << "the tracker is hidden under the feed window";
  EXPECT_EQ(Unreached(*feedWindow->gameObject()), std::vector<std::string>{});
  std::set<std::pair<int, int>> points;
  size_t rowControls = 0;
  for (engine::Button* button : feedWindow->gameObject()->GetComponentsInChildren<engine::Button>(false)) {
    const std::string& name = button->gameObject()->name();
    if (!button->gameObject()->activeInHierarchy() || (name != "HeroButton" && name != "ReportButton")) continue;
    ++rowControls;
    const engine::Vector2 point = testing::UIProbe::Centre(*button->gameObject());
    points.emplace(static_cast<int>(point.x), static_cast<int>(point.y));
  }
  EXPECT_EQ(points.size(), rowControls) << "each row's control stands at a point of its own";
  windows->CloseCurrentToHUD();
  EXPECT_TRUE(client->RunUntil([&] { return baseTracker->ShownWithTheHud() && client->Find<FeedUI>(FeedUI::SCENE_NAME) == nullptr; }, 300))
      << "back at the HUD, the tracker shows again";

  // Over the map: its own tracker, and the map's HUD on the screen.
  client->RunAction("EnterMap");
  auto contexts = client->Container().TryResolve<library::IGameContextManager>();
  ASSERT_TRUE(client->RunUntil([&] { return contexts && contexts->IsIdle() && client->CurrentContext() == "MapContext"; }, WALL_CLOCK_BOUND));
  ProgressTrackerHUD* mapTracker = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    mapTracker = TrackerOn(windows->MapStack());
    return mapTracker != nullptr && mapTracker->Panel() != nullptr && client->FindWindow("MapHud") != nullptr;
  }, WALL_CLOCK_BOUND));
  client->RunFrames(30);
  ASSERT_NO_FATAL_FAILURE(TapEveryGroup(*mapTracker, "over the map"));
  auto* mapHud = dynamic_cast<engine::Component*>(client->FindWindow("MapHud"));
  ASSERT_NE(mapHud, nullptr);
  for (engine::Button* button : mapHud->gameObject()->GetComponentsInChildren<engine::Button>(false)) {
    if (!button->gameObject()->activeInHierarchy()) continue;
    const engine::Vector2 point = testing::UIProbe::Centre(*button->gameObject());
    EXPECT_TRUE(OnTheScreen(point)) << PathOf(button->transform()) << " stands at " << point.x << "," << point.y;
  }
}

}  // namespace
}  // namespace vyk::quillon::journey
