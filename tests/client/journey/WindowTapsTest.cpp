// A player's taps on windows of the base, opened over the base's HUD in the whole client against
// the local server's sample world: the research tree (each tree chosen by a tap on its button),
// whose nodes and their speed-up and free-finish controls take the taps at their own points.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "base/MainHUDData.h"
#include "core/IDataCenter.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "data/core/SlotGameData.h"
#include "binding/context/UIModelContextBase.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Slider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/economy/production/ConstructionCarouselSteps.h"
#include "screens/economy/production/ConstructionCarouselUI.h"
#include "screens/economy/production/IConstructionUIControl.h"
#include "records/CSVToJSONUtil.h"
#include "base/IPlayerBaseManager.h"
#include "screens/base/BuildUI3D.h"
#include "screens/base/InfoUI.h"
#include "screens/base/ConstructionStageUI.h"
#include "screens/base/UnlockZoneUI.h"
#include "screens/economy/research/TechUI.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tests/screens/heroes/ControlReach.h"
#include "tests/support/UIProbe.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon::journey {
namespace {

constexpr int WALL_CLOCK_BOUND = 1'000'000;

class WindowTaps : public WholeClientSession {
 protected:
  void SetUp() override { StartSession("WindowTaps", "window-taps"); }
  void TearDown() override { EndSession(30); }

  bool StartAtTheBase() {
    client->Start();
    if (!client->RunUntil([&] { return client->ReachedPlayerBase(); }, WALL_CLOCK_BOUND)) return false;
    if (!client->RunUntil([&] { return client->FindWindow(MainHUDData::SCENE_NAME) != nullptr; }, WALL_CLOCK_BOUND)) return false;
    client->RunFrames(30);
    return true;
  }
};

TEST_F(WindowTaps, EachResearchTreesNodesAndTheirButtonsTakeTheirTaps) {
  if (!client) return;
  ASSERT_TRUE(StartAtTheBase()) << "waiting:" << client->UnfinishedJobs();
  client->Windows()->CurrentStack()->ShuffleOpen(std::make_shared<TechUIData>());
  TechUI* window = nullptr;
  const std::string treeButtons = TechUI::TREE_ITEMS;
  const auto shownTreeButtons = [&] {
    std::vector<engine::GameObject*> shown;
    engine::Transform* list = window != nullptr ? window->transform()->Find(treeButtons) : nullptr;
    if (list == nullptr) return shown;
    for (engine::GameObject* item : testing::UIProbe::ShownChildren(*list)) {
      if (item->GetComponent<engine::Button>() != nullptr) shown.push_back(item);
    }
    return shown;
  };
  ASSERT_TRUE(client->RunUntil([&] {
    window = client->Find<TechUI>(TechUIData::SCENE_NAME);
    return window != nullptr && window->gameObject()->activeInHierarchy() && !shownTreeButtons().empty();
  }, WALL_CLOCK_BOUND)) << "the research window shows its trees";
  client->RunFrames(10);
  const size_t trees = shownTreeButtons().size();
  size_t shownNodes = 0;
  for (size_t tree = 0; tree < trees; ++tree) {
    engine::GameObject* choice = shownTreeButtons().at(tree);
    ASSERT_EQ(testing::UIProbe::Tap(*choice), choice) << "tree " << tree;
    client->RunFrames(10);
    engine::Transform* nodes = window->transform()->Find(std::string("TechTreeScrollRect/TechTreeRoot/") + TechUI::TECH_ITEMS);
    ASSERT_NE(nodes, nullptr);
    shownNodes += testing::UIProbe::ShownChildren(*nodes).size();
    EXPECT_EQ(testing::UnreachedControls(*nodes->gameObject()), std::vector<std::string>{}) << "tree " << tree;
    engine::GameObject* back = window->transform()->Find("TitleBar/Back")->gameObject();
    ASSERT_EQ(testing::UIProbe::Tap(*back), back) << "back to the selection";
    client->RunFrames(5);
  }
  EXPECT_GT(shownNodes, 1U) << "the sample world's trees show their technologies";
}

// The sample farm's sentry built now for gold through the carousel's own controls: with no
// quantity chosen the build-now button does nothing; with the quantity raised on the window's
// slider (a drag sets its value), the sample player's gold pays and the instant order goes out.
TEST_F(WindowTaps, TheFarmsSentryIsBuiltNowForGoldFromTheCarouselsControls) {
  if (!client) return;
  ASSERT_TRUE(StartAtTheBase()) << "waiting:" << client->UnfinishedJobs();
  constexpr int64_t FARM = 14;
  client->Windows()->CurrentStack()->OpenWindow(std::make_shared<ConstructionCarouselUIData>(
      "Farm", ConstructionCarouselUIData::ListKind::Production, "FarmShop", FARM, static_cast<int32_t>(FARM)));
  manufacturing::ConstructionCarouselUI* window = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    window = client->Find<manufacturing::ConstructionCarouselUI>(ConstructionCarouselUIData::SCENE_NAME);
    return window != nullptr && window->HasStartedUp();
  }, WALL_CLOCK_BOUND)) << "the farm's carousel opens";
  client->RunFrames(10);
  UIModelContextBase* selected = window->Steps()->SelectedContext;
  ASSERT_NE(selected, nullptr);
  int32_t index = -1;
  ASSERT_TRUE(selected->SearchWithKey("MerchandiseIndex", index, true));
  ASSERT_EQ(index, 1) << "the sentry, the farm's last open merchandise, is shown";
  const auto instantOrders = [&] { return server->protocol.Received("StartInstantManufacturingForBuildingNetRequest"); };
  auto* slider = window->transform()->Find(manufacturing::ConstructionCarouselUI::DEFAULT_STATE_SLIDER)->gameObject()->GetComponent<engine::Slider>();
  ASSERT_NE(slider, nullptr);

  // No quantity: nothing is asked or sent.
  slider->SetValue(0.0F);
  client->RunFrames(5);
  ASSERT_TRUE(testing::UIProbe::Press(*window->gameObject(), manufacturing::ConstructionCarouselUI::BUILD_NOW_BUTTON));
  client->RunFrames(30);
  EXPECT_TRUE(instantOrders().empty());
  EXPECT_EQ(client->FindWindow("PromptUI"), nullptr);

  // Ten sentries chosen: two gold for every ten, which the sample player's gold pays (below the
  // confirmation threshold, so no prompt); the button sends the instant order for the ten at once
  // and opens no gold store.
  slider->SetValue(10.0F);
  client->RunFrames(5);
  std::string canAffordGold;
  ASSERT_TRUE(selected->SearchWithKey("CanAffordGold", canAffordGold, false));
  EXPECT_EQ(canAffordGold, "True");
  int64_t cost = 0;
  ASSERT_TRUE(selected->SearchWithKey("Cost", cost, false));
  EXPECT_EQ(cost, 2) << "two gold for ten sentries";
  ASSERT_TRUE(testing::UIProbe::Press(*window->gameObject(), manufacturing::ConstructionCarouselUI::BUILD_NOW_BUTTON));
  ASSERT_TRUE(client->RunUntil([&] { return !instantOrders().empty(); }, WALL_CLOCK_BOUND))
      << "no instant order:" << client->WindowStacks();
  client->RunFrames(10);
  ASSERT_EQ(instantOrders().size(), 1U);
  EXPECT_EQ(instantOrders().front().value("amount", int64_t{0}), 10);
  EXPECT_EQ(client->FindWindow(BundleUIData::SCENE_NAME), nullptr) << "no gold store:" << client->WindowStacks();
  EXPECT_TRUE(server->protocol.Received("StartManufacturingForBuildingNetRequest").empty()) << "no timed order";
}

// The construction stage of the sample field, opened by the lots button of the second zone's
// window: the field's four building types (farm, mine, quarry, orchard) stand on the stage, the
// one in front named with its neighbours and what it makes an hour; a tap on the right arrow
// brings the next one to the front once the stage has turned.
TEST_F(WindowTaps, TheFieldsConstructionStageNamesTheBuildingInFrontItsNeighboursAndItsProduction) {
  if (!client) return;
  ASSERT_TRUE(StartAtTheBase()) << "waiting:" << client->UnfinishedJobs();
  client->Windows()->CurrentStack()->OpenWindow(std::make_shared<UnlockZoneUIData>(2));  // "Zone2"
  UnlockZoneUI* zone = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    zone = client->Find<UnlockZoneUI>(UnlockZoneUIData::SCENE_NAME);
    return zone != nullptr && zone->gameObject()->activeInHierarchy();
  }, WALL_CLOCK_BOUND)) << "the zone's window is shown";
  engine::GameObject* lots = zone->transform()->Find(UnlockZoneUI::LOTS_BUTTON)->gameObject();
  ASSERT_EQ(testing::UIProbe::Tap(*lots), lots) << "a finger on the lots button";
  ConstructionStageUI* stage = nullptr;
  const auto label = [&](const char* pName) {
    return testing::UIProbe::LabelText(*stage->transform(), std::string(ConstructionStageUI::STAGE) + "/" + pName);
  };
  ASSERT_TRUE(client->RunUntil([&] {
    stage = client->Find<ConstructionStageUI>(ConstructionStageUI::SCENE_NAME);
    return stage != nullptr && stage->gameObject()->activeInHierarchy() && !label("SelectedNameLabel").empty();
  }, WALL_CLOCK_BOUND)) << "the stage names no building: " << (stage == nullptr ? "no stage" : stage->gameObject()->activeInHierarchy() ? "shown" : "hidden")
                         << ", " << (stage != nullptr && stage->Stage() != nullptr ? stage->Stage()->BuildingDataList().size() : 0U)
                         << " building types; windows:" << client->WindowStacks();
  const auto icon = [&] {
    engine::Transform* image = stage->transform()->Find(std::string(ConstructionStageUI::STAGE) + "/SelectedBuildingIcon");
    return image != nullptr ? image->gameObject()->GetComponent<engine::Image>()->sprite() : std::string("(no image)");
  };
  // The stage opens on its third position, the fourth building of the field.
  EXPECT_EQ(label("SelectedNameLabel"), "Orchard");
  EXPECT_EQ(label("LeftBuildingNameLabel"), "Quarry");
  EXPECT_EQ(label("RightBuildingNameLabel"), "Farm");
  EXPECT_EQ(label("SelectedStatLabel"), "60/h");
  EXPECT_EQ(icon(), "icon_food");

  engine::GameObject* right = stage->transform()->Find(std::string(ConstructionStageUI::STAGE) + "/RightArrow")->gameObject();
  ASSERT_EQ(testing::UIProbe::Tap(*right), right) << "a finger on the right arrow";
  ASSERT_TRUE(client->RunUntil([&] { return label("SelectedNameLabel") == "Farm"; }, WALL_CLOCK_BOUND))
      << "the stage shows " << label("SelectedNameLabel");
  EXPECT_EQ(label("LeftBuildingNameLabel"), "Orchard");
  EXPECT_EQ(label("RightBuildingNameLabel"), "Mine");
  EXPECT_EQ(label("SelectedStatLabel"), "100/h");
  EXPECT_EQ(icon(), "icon_food");
}

// The resource construction carousel of an empty field slot of the sample base (slot 1): once
// the farm's upgrade has left the construction queue free, one building chosen on the slider and
// the build control pressed construct the first field type, the farm, on that slot.
TEST_F(WindowTaps, TheFieldSlotsCarouselBuildsTheChosenTypeOnTheSlot) {
  if (!client) return;
  ASSERT_TRUE(StartAtTheBase()) << "waiting:" << client->UnfinishedJobs();
  constexpr int32_t EMPTY_FIELD_SLOT = 1;
  auto gameData = client->Container().Resolve<IGameData>();
  const int32_t field = gameData->Slots()->GetSlotType(EMPTY_FIELD_SLOT);
  // The farm's upgrade first: a carousel shown while it runs closes when it ends.
  const auto base = client->Container().Resolve<library::IDataCenter>()->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY);
  ASSERT_NE(base, nullptr);
  ASSERT_TRUE(client->RunUntil([&] { return base->GetNextCompletedBuilding() == nullptr; }, WALL_CLOCK_BOUND)) << "the farm's upgrade ends";
  client->Windows()->CurrentStack()->OpenWindow(std::make_shared<ConstructionCarouselUIData>("Build", field, EMPTY_FIELD_SLOT));
  manufacturing::ConstructionCarouselUI* window = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    window = client->Find<manufacturing::ConstructionCarouselUI>(ConstructionCarouselUIData::SCENE_NAME);
    return window != nullptr && window->HasStartedUp();
  }, WALL_CLOCK_BOUND)) << "the carousel opens";
  auto* controls = window->Steps()->WindowControls();
  ASSERT_NE(controls, nullptr);
  EXPECT_FALSE(controls->IsConstructionInProgress());
  auto* slider = window->transform()->Find(manufacturing::ConstructionCarouselUI::DEFAULT_STATE_SLIDER)->gameObject()->GetComponent<engine::Slider>();
  ASSERT_NE(slider, nullptr);
  slider->SetValue(1.0F);
  client->RunFrames(5);
  ASSERT_TRUE(testing::UIProbe::Press(*window->gameObject(), manufacturing::ConstructionCarouselUI::BUILD_BUTTON));
  ASSERT_TRUE(client->RunUntil([&] { return !server->protocol.Received("ConstructBuildingNetRequest").empty(); }, WALL_CLOCK_BOUND))
      << "the build control sent nothing";
  const auto request = server->protocol.Received("ConstructBuildingNetRequest").front();
  EXPECT_EQ(request.value("buildingId", 0), CSVToJSONUtil::GetStringHash("Farm")) << request.dump();
  EXPECT_EQ(request.value("destinationSlotId", -1), EMPTY_FIELD_SLOT);
  EXPECT_TRUE(server->protocol.Received("InstantConstructBuildingNetRequest").empty());

  // The server's reply puts the new farm on the slot, its construction running and its model in
  // the scene, and the farm's information window opens on it.
  InfoUI* info = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    info = client->Find<InfoUI>(InfoUIData::SCENE_NAME);
    return info != nullptr && info->HasRunDelayedStartup();
  }, WALL_CLOCK_BOUND)) << "no information window opened; windows:" << client->WindowStacks();
  const auto manager = client->Container().Resolve<IPlayerBaseManager>();
  const auto built = manager->GetBuildingAttachedToSlot(EMPTY_FIELD_SLOT);
  ASSERT_NE(built, nullptr) << "no building stands on the slot";
  EXPECT_EQ(built->BuildingType(), CSVToJSONUtil::GetStringHash("Farm"));
  EXPECT_EQ(built->BuildingLevel(), 0);
  EXPECT_TRUE(built->IsBeingUpgraded());
  EXPECT_NE(built->SceneObject(), nullptr);
  EXPECT_EQ(base->GetBuilding(built->UniqueId()), built) << "the base record names it";
  EXPECT_EQ(info->BuildingUid(), built->UniqueId());
  EXPECT_EQ(testing::UIProbe::LabelText(*info->transform(), "BuildingInfo/BuildingNameLabel"), "Farm");
}

}  // namespace
}  // namespace vyk::quillon::journey
