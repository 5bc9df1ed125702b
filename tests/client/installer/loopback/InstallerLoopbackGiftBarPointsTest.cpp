// The gift bar's points of the client started against the local server's sample world, with the
// client's shipped bundles (the sample tables with the imported sample world laid over them). The
// sample world's spring bar follows the season's calendar, which runs: the event details show the
// points the server lists, and the farm's sentries built now for gold (the order that completes
// the bar's objective "TrainUnits") bring the server's push of the new points, which the details
// show when opened again.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "tests/client/installer/InstallerLoopbackFixture.h"

#include "app/services/IWindowUIManager.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/economy/production/ConstructionCarouselUI.h"
#include "screens/hud/HudIdentityAndEvent.h"
#include "screens/hud/MainHud.h"
#include "screens/social/quests/calendar/CalendarEventDetailsUI.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/SampleWorld.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon {
namespace {

#if defined(VYK_CLIENT_BUNDLES_DIR)

constexpr int64_t FARM = 14;

class GiftBarPointsLoopbackTest : public ShippedBundlesLoopbackTest {
 protected:
  // The client up to the base's HUD, once the gift bar has started.
  void StartInTheBase() {
    ASSERT_NO_FATAL_FAILURE(ShippedBundlesLoopbackTest::StartInTheBase());
    ASSERT_TRUE(RunUntil([&] { return JobFinished("VYK.Quillon.Giftbar.GiftbarManager::InitializeManager"); }));
  }

  // The object named pName at or below pRoot, depth first.
  static engine::Transform* Named(engine::Transform* pRoot, const std::string& pName) {
    if (pRoot == nullptr) return nullptr;
    if (pRoot->gameObject()->name() == pName) return pRoot;
    for (int i = 0; i < pRoot->childCount(); ++i) {
      if (engine::Transform* found = Named(pRoot->GetChild(i), pName)) return found;
    }
    return nullptr;
  }

  // The season's event details opened, the points their gift panel reads, and the details closed.
  std::string ShownGiftPoints() {
    windows->CurrentGameStack()->OpenWindow(std::make_shared<CalendarEventDetailsUIData>("SeasonEvent"));
    CalendarEventDetailsUI* details = nullptr;
    std::string shown;
    const bool read = RunUntil([&] {
      details = OnGameStack<CalendarEventDetailsUI>();
      engine::Transform* label = details != nullptr ? Named(details->transform(), "MyGiftPoints") : nullptr;
      auto* text = label != nullptr && label->gameObject()->activeInHierarchy() ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
      shown = text != nullptr ? text->text() : std::string();
      return !shown.empty();
    }, 600);
    if (details != nullptr) details->CloseWindow();
    RunUntil([&] { return OnGameStack<CalendarEventDetailsUI>() == nullptr; }, 600);
    return read ? shown : "(not shown)";
  }

  // The featured event's part of the base's HUD, read as the player reads it: pPart of its
  // content ("" while the HUD shows no featured event).
  std::string HudEvent(const char* pPart) const {
    MainHud* hud = OnGameStack<MainHud>();
    if (hud == nullptr) return "(no HUD)";
    const std::string content = std::string(hudparts::FEATURED_EVENT) + "/" + hudparts::FEATURED_EVENT_CONTENT;
    engine::Transform* shown = hud->transform()->Find(content);
    if (shown == nullptr || !shown->gameObject()->activeInHierarchy()) return "";
    return ::vyk::testing::UIProbe::LabelText(*shown, pPart);
  }
};

TEST_F(GiftBarPointsLoopbackTest, TheSentriesBuiltNowBringTheBarsNewPointsToTheEventDetails) {
  ASSERT_NO_FATAL_FAILURE(StartInTheBase());
  // The base's HUD features the season's running event with the player's points in its bar.
  const std::string points = std::string("PointsHolder/") + hudparts::FEATURED_EVENT_POINTS;
  RunUntil([&] { return HudEvent(points.c_str()) == "10"; }, 600);
  EXPECT_EQ(HudEvent(points.c_str()), "10") << "the HUD features the season's event";
  EXPECT_NE(HudEvent(hudparts::FEATURED_EVENT_NAME), "") << "the featured event's name";
  EXPECT_EQ(ShownGiftPoints(), "10") << "the points the server lists";

  windows->CurrentGameStack()->OpenWindow(std::make_shared<ConstructionCarouselUIData>(
      "Farm", ConstructionCarouselUIData::ListKind::Production, "FarmShop", FARM, static_cast<int32_t>(FARM)));
  manufacturing::ConstructionCarouselUI* carousel = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    carousel = OnGameStack<manufacturing::ConstructionCarouselUI>();
    return carousel != nullptr && carousel->HasStartedUp();
  }, 3000)) << "the farm's carousel opens";
  RunUntil([] { return false; }, 10);
  auto* slider = carousel->transform()->Find(manufacturing::ConstructionCarouselUI::DEFAULT_STATE_SLIDER)->gameObject()->GetComponent<engine::Slider>();
  ASSERT_NE(slider, nullptr);
  slider->SetValue(5.0F);
  RunUntil([] { return false; }, 5);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*carousel->gameObject(), manufacturing::ConstructionCarouselUI::BUILD_NOW_BUTTON));
  ASSERT_TRUE(RunUntil([&] { return !server->protocol.Received("StartInstantManufacturingForBuildingNetRequest").empty(); }))
      << "no instant order";
  // The claim of the achievement the same order completed comes after the points' push.
  ASSERT_TRUE(RunUntil([&] { return !server->protocol.Received("ClaimCompletedAchievementNetRequest").empty(); }));
  carousel->CloseWindow();
  EXPECT_EQ(ShownGiftPoints(), "35") << "the objective's 25 points on top of the 10";
  RunUntil([&] { return HudEvent(points.c_str()) == "35"; }, 600);
  EXPECT_EQ(HudEvent(points.c_str()), "35") << "the HUD's featured event follows the bar's new points";
}

#endif  // VYK_CLIENT_BUNDLES_DIR

}  // namespace
}  // namespace vyk::quillon
