// The garage as a player meets it in the sample base: the whole client against the local server's
// sample world. A finger on the garage area opens the garage window; its repair gauge shows the
// sample player's 300 damaged Raiders against the garage's capacity, the garage's guided step
// puts the pointing hand on the gauge's repair button, and the Raider's row shows the exhaust its
// display package names. The repair button opens the carousel of the sample base's repair bay
// over its repair list: the damaged Raider, whose unit model stands in the model display at the
// scale the model declares.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <memory>
#include <string>

#include "assets/bundles/IndirectVFX.h"
#include "assets/bundles/UIIndirectTemplate.h"
#include "base/IPlayerBaseManager.h"
#include "base/scene/IBuildingAssetManager.h"
#include "base/scene/PlayerBaseSceneRoot.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UICarousel.h"
#include "client/world/DefaultPlayerBaseScene.h"
#include "client/world/DefaultPlayerBaseSceneProps.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Transform.h"
#include "screens/base/garage/ParkingLotUI.h"
#include "screens/base/garage/VehicleRepairWidget.h"
#include "screens/economy/production/ConstructionCarouselUI.h"
#include "screens/economy/production/ItemsCarouselUI.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tests/support/UIProbe.h"
#include "ui/game/GameWindowScenes.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon::journey {
namespace {

using ::vyk::testing::UIProbe;

// A frame count no wait reaches: every wait ends on its thing or on the wall-clock failsafe.
constexpr int WALL_CLOCK_BOUND = 1'000'000;
// The sample repair bay stands on flexible slot 21 (its unique id is its slot).
constexpr int64_t REPAIR_BAY = 21;

class GarageInTheSampleBase : public WholeClientSession {
 protected:
  void SetUp() override {
    // One whole-client session per process (see RadarOnTheMap): its own CTest entry.
    StartSession("GarageInTheSampleBase", "garage-in-the-sample-base");
  }
  void TearDown() override { EndSession(30); }
};

TEST_F(GarageInTheSampleBase, TheRepairGaugeShowsTheDamagedRaiders_AndItsButtonOpensTheRepairBaysCarousel) {
  if (!client) return;
  client->Start();
  ASSERT_TRUE(client->RunUntil([&] { return client->ReachedPlayerBase(); }, WALL_CLOCK_BOUND)) << "waiting:" << client->UnfinishedJobs();
  auto manager = client->Container().Resolve<IPlayerBaseManager>();
  ASSERT_TRUE(client->RunUntil([&] {
    const auto bay = manager->GetBuildingAttachedToSlot(static_cast<int32_t>(REPAIR_BAY));
    return bay != nullptr && bay->SceneObject() != nullptr;
  }, WALL_CLOCK_BOUND)) << "the repair bay stands on its slot with its model";

  // A finger on the garage area opens the garage window.
  auto assets = client->Container().Resolve<IBuildingAssetManager>();
  engine::Transform* area = assets->SceneSpecifier()->transform()->Find(DefaultPlayerBaseScene::PARKING_LOT_NAME);
  ASSERT_NE(area, nullptr);
  ASSERT_TRUE(client->TapSceneObject(*area->gameObject()));
  ParkingLotUI* garage = nullptr;
  ASSERT_TRUE(client->RunUntil([&] { return (garage = client->Find<ParkingLotUI>(ParkingLotUIData::SCENE_NAME)) != nullptr; },
                               WALL_CLOCK_BOUND))
      << client->WindowStacks();

  // The gauge: 300 damaged Raiders of the sample world's unboosted capacity of 2000.
  engine::Transform* gauge = garage->transform()->Find(ParkingLotUI::REPAIR_WIDGET);
  ASSERT_NE(gauge, nullptr);
  EXPECT_TRUE(client->RunUntil([&] { return UIProbe::LabelText(*gauge, ParkingLotUI::GAUGE_AMOUNT) == "300"; }, 60))
      << "the damaged Raiders: " << UIProbe::LabelText(*gauge, ParkingLotUI::GAUGE_AMOUNT);
  EXPECT_EQ(UIProbe::LabelText(*gauge, ParkingLotUI::GAUGE_CAPACITY), "2000");
  EXPECT_EQ(UIProbe::ShownStates(*gauge, ParkingLotUI::GAUGE_STATE), "Default ");
  const std::string marks = std::string(ParkingLotUI::GAUGE_MARKS) + "/";
  EXPECT_FALSE(gauge->Find(marks + ParkingLotUI::GAUGE_FULL_MARK)->gameObject()->activeSelf());
  EXPECT_FALSE(gauge->Find(marks + ParkingLotUI::GAUGE_EMPTY_MARK)->gameObject()->activeSelf());

  // The garage's script points at the repair button with the client's pointing hand.
  engine::Transform* button = gauge->Find(VehicleRepairWidget::OPEN_GARAGE_BUTTON);
  ASSERT_NE(button, nullptr);
  const auto pointingHand = [&]() -> engine::GameObject* {
    for (engine::GameObject* child : UIProbe::ShownChildren(*button)) {
      if (child->name().rfind(GameWindowScenes::POINTING_HAND, 0) == 0) return child;
    }
    return nullptr;
  };
  EXPECT_TRUE(client->RunUntil([&] { return pointingHand() != nullptr; }, 120)) << "no pointing hand on the repair button";
  if (engine::GameObject* shownHand = pointingHand()) {
    EXPECT_EQ(UIProbe::ShownSprite(*button, shownHand->name()), GameWindowScenes::POINTING_HAND_SPRITE);
    // The hand only points: its picture, larger than the button, takes no taps (a tap beside the
    // button, on the hand, does not reach the button), and a tap on the button it stands on, or on
    // a control beside it, reaches that control.
    const engine::Vector2 centre = UIProbe::Centre(*button->gameObject());
    const UIProbe::TapTarget beside = UIProbe::TapTargetAt(centre + engine::Vector2{40, 40});
    EXPECT_NE(beside.at, button) << "a tap on the hand beside the button reaches the button";
    for (engine::Selectable* control : garage->gameObject()->GetComponentsInChildren<engine::Selectable>(false)) {
      if (!control->IsInteractable()) continue;
      const UIProbe::TapTarget target = UIProbe::TapTargetAt(UIProbe::Centre(*control->gameObject()));
      EXPECT_EQ(target.at, control->transform()) << "a tap on " << control->gameObject()->name() << " reaches "
                                                 << (target.at != nullptr ? target.at->gameObject()->name() : std::string("nothing"));
    }
  }

  // The Raider's row shows the exhaust its display package names.
  engine::Transform* list = garage->transform()->Find(ParkingLotUI::ITEM_LIST_KEY);
  ASSERT_NE(list, nullptr);
  engine::Transform* raider = nullptr;
  std::string rows;
  for (engine::GameObject* row : UIProbe::ShownChildren(*list)) {
    rows += UIProbe::LabelText(*row->transform(), "Name") + "; ";
    if (UIProbe::LabelText(*row->transform(), "Name") == "Raider") raider = row->transform();
  }
  ASSERT_NE(raider, nullptr) << "no row for the Raider among " << rows;
  auto* effect = raider->Find(ParkingLotUI::ROW_EFFECT)->gameObject()->GetComponent<IndirectVFX>();
  ASSERT_NE(effect, nullptr);
  ASSERT_NE(effect->Instance(), nullptr) << "the row shows no effect";
  EXPECT_EQ(effect->Instance()->gameObject()->name(), "VFX/Garage_Exhaust") << "the pooled effect of the Raider's package";

  // The repair button opens the repair bay's carousel over its repair list.
  ASSERT_TRUE(client->PressWhenReady(*garage, std::string(ParkingLotUI::REPAIR_WIDGET) + "/" + VehicleRepairWidget::OPEN_GARAGE_BUTTON));
  manufacturing::ConstructionCarouselUI* carousel = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    carousel = client->Find<manufacturing::ConstructionCarouselUI>(ConstructionCarouselUIData::SCENE_NAME);
    return carousel != nullptr && carousel->HasStartedUp();
  }, 120)) << "the press opens no carousel: " << client->WindowStacks();
  EXPECT_EQ(UIProbe::LabelText(*carousel->transform(), std::string(ItemsCarouselUI::TITLE_BAR_NAME) + "/" + TitleBar::TITLE_LABEL),
            "Repair Bay");
  int32_t count = 0;
  ASSERT_TRUE(carousel->ScreenContext()->SearchWithKey("CarouselItemCount", count, false));
  EXPECT_EQ(count, 1) << "the damaged Raiders";
  // The selected Raider's model stands in the model display, scaled as its template declares.
  engine::Transform* modelRoot =
      carousel->transform()->Find(std::string(ItemsCarouselUI::CAROUSEL_NAME) + "/" + UICarousel::MAIN_DISPLAY_NAME + "/" +
                                  ItemsCarouselUI::MODEL_VIEWER_NAME + "/" + ItemsCarouselUI::MODEL_ROOT_NAME);
  ASSERT_NE(modelRoot, nullptr);
  auto* shown = modelRoot->gameObject()->GetComponent<UIIndirectTemplate>();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(client->RunUntil([&] { return shown->enabled() && shown->ResourceInstance() != nullptr; }, 60)) << "no unit model";
  ASSERT_NE(shown->ResourceInstance(), nullptr);
  EXPECT_EQ(shown->ResourceInstance()->name().rfind("Vehicle_Raider", 0), 0U) << shown->ResourceInstance()->name();
  const float scale = DefaultPlayerBaseSceneProps::UNIT_MODEL_SCALE;
  EXPECT_EQ(modelRoot->localScale(), (engine::Vector3{scale, scale, scale}));
  EXPECT_EQ(ErrorCount(), 0U) << fmt::format("{}", fmt::join(ErrorsSince(0), "\n"));
}

}  // namespace
}  // namespace vyk::quillon::journey
