// A player's taps on windows of the base, opened over the base's HUD in the whole client against
// the local server's sample world: the research tree (each tree chosen by a tap on its button),
// whose nodes and their speed-up and free-finish controls take the taps at their own points.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/MainHUDData.h"
#include "binding/context/UIModelContextBase.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Slider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "screens/economy/production/ConstructionCarouselSteps.h"
#include "screens/economy/production/ConstructionCarouselUI.h"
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
// slider (a drag sets its value) and too little gold, it opens the gold store and sends nothing.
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

  // Ten sentries chosen: two gold for every ten, which the sample player does not hold (the sample
  // inventory has no gold); the button tests the gold and opens the gold store, and nothing is
  // sent.
  slider->SetValue(10.0F);
  client->RunFrames(5);
  std::string canAffordGold;
  ASSERT_TRUE(selected->SearchWithKey("CanAffordGold", canAffordGold, false));
  EXPECT_EQ(canAffordGold, "False");
  int64_t cost = 0;
  ASSERT_TRUE(selected->SearchWithKey("Cost", cost, false));
  EXPECT_EQ(cost, 2) << "two gold for ten sentries";
  ASSERT_TRUE(testing::UIProbe::Press(*window->gameObject(), manufacturing::ConstructionCarouselUI::BUILD_NOW_BUTTON));
  ASSERT_TRUE(client->RunUntil([&] { return client->FindWindow(BundleUIData::SCENE_NAME) != nullptr; }, WALL_CLOCK_BOUND))
      << "the gold store opens:" << client->WindowStacks();
  client->RunFrames(10);
  EXPECT_TRUE(instantOrders().empty()) << "nothing is built without the gold";
  EXPECT_TRUE(server->protocol.Received("StartManufacturingForBuildingNetRequest").empty()) << "no timed order";
}

}  // namespace
}  // namespace vyk::quillon::journey
