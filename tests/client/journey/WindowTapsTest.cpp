// A player's taps on windows of the base, opened over the base's HUD in the whole client against
// the local server's sample world: the research tree (each tree chosen by a tap on its button),
// whose nodes and their speed-up and free-finish controls take the taps at their own points.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/MainHUDData.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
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

}  // namespace
}  // namespace vyk::quillon::journey
