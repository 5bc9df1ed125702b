// The alliance research window in the whole client against the local server's sample world,
// opened by the alliance profile's research button: each research row says the research's name
// and shows its picture, and a press on a row lists the costs of its next level, each saying what
// it asks for and showing its picture, and its add control shows the proposal; the down control of a row moves its research one place down.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <memory>
#include <string>
#include <vector>

#include "core/IDataCenter.h"
#include "logic/actions/ProfileUIData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "screens/alliance/AllianceProfileUI.h"
#include "screens/alliance/AllianceResearchUI.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedData.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tests/support/UIProbe.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon::journey {
namespace {

constexpr int WALL_CLOCK_BOUND = 1'000'000;

class AllianceResearchFromTheProfile : public WholeClientSession {
 protected:
  void SetUp() override { StartSession("AllianceResearchFromTheProfile", "alliance-research-from-the-profile"); }
  void TearDown() override { EndSession(30); }
};

std::vector<engine::GameObject*> Rows(IWindowUI* pWindow, const char* pList) {
  auto* window = dynamic_cast<AllianceResearchUI*>(pWindow);
  engine::Transform* list = window != nullptr ? window->transform()->Find(pList) : nullptr;
  return list != nullptr ? testing::UIProbe::ShownChildren(*list) : std::vector<engine::GameObject*>{};
}

TEST_F(AllianceResearchFromTheProfile, EachResearchAndEachCostOfTheChosenOneSaysWhatItIs) {
  if (!client) return;
  ASSERT_NO_FATAL_FAILURE(ReachTheBaseHud());
  auto center = client->Container().TryResolve<library::IDataCenter>();
  ASSERT_NE(center, nullptr);
  std::shared_ptr<AllianceSharedData> alliance;
  ASSERT_TRUE(client->RunUntil([&] {
    alliance = center->GetData<AllianceSharedData>(AllianceSharedData::KEY);
    return alliance != nullptr && alliance->MyAllianceInfo() != nullptr && alliance->GetAllianceResearchList().size() == 2;
  }, WALL_CLOCK_BOUND)) << "the player's alliance and its two researches arrive";
  client->Windows()->CurrentStack()->ShuffleOpen(std::make_shared<AllianceProfileUIData>(alliance->MyAllianceInfo()->AllianceId));
  AllianceProfileUI* profile = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    profile = client->Find<AllianceProfileUI>(AllianceProfileUIData::SCENE_NAME);
    return profile != nullptr && profile->gameObject()->activeInHierarchy();
  }, WALL_CLOCK_BOUND)) << client->WindowStacks();
  ASSERT_TRUE(client->PressWhenReady(*profile, "ResearchButton", 600)) << "the profile's research button takes no press";

  AllianceResearchUI* window = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    window = client->Find<AllianceResearchUI>(AllianceResearchUIData::SCENE_NAME);
    return window != nullptr && window->gameObject()->activeInHierarchy() && Rows(window, "ResearchItemArray").size() == 2;
  }, WALL_CLOCK_BOUND)) << "the research window lists the alliance's two researches; " << client->WindowStacks();
  client->RunFrames(5);

  // Each row: the research's name and picture, in the alliance's order.
  std::vector<std::string> names;
  std::vector<std::string> icons;
  for (engine::GameObject* row : Rows(window, "ResearchItemArray")) {
    names.push_back(testing::UIProbe::LabelText(*row->transform(), "Name"));
    icons.push_back(testing::UIProbe::ShownSprite(*row->transform(), "Icon"));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Farming", "Mine"}));
  EXPECT_EQ(icons, (std::vector<std::string>{"icon_farming", "icon_metal"}));
  // And what the mine's next level grants the alliance's players: faster gathering.
  EXPECT_EQ(testing::UIProbe::LabelText(*Rows(window, "ResearchItemArray")[1]->transform(), "NextLevelDesc"), "Gathering +5%");

  // A tap on the first research (where the player sees it) chooses it and lists what its next
  // level asks for.
  engine::GameObject* first = Rows(window, "ResearchItemArray").front();
  ASSERT_EQ(testing::UIProbe::Tap(*first), first) << "a tap on the research row meets another object";
  ASSERT_TRUE(client->RunUntil([&] { return !Rows(window, "CostItemArray").empty(); }, 600))
      << "the chosen research lists no costs; state: " << testing::UIProbe::ShownStates(*window->transform(), "SelectedState");
  EXPECT_EQ(testing::UIProbe::ShownStates(*window->transform(), "SelectedState"), "ResearchSelected ");
  std::vector<std::string> costNames;
  std::vector<std::string> costIcons;
  for (engine::GameObject* row : Rows(window, "CostItemArray")) {
    costNames.push_back(testing::UIProbe::LabelText(*row->transform(), "Name"));
    costIcons.push_back(testing::UIProbe::ShownSprite(*row->transform(), "Icon"));
  }
  EXPECT_EQ(costNames, (std::vector<std::string>{"Food", "Gems"}));
  EXPECT_EQ(costIcons, (std::vector<std::string>{"icon_food", "icon_gems"}));

  // The first cost's add control proposes one contribution to it: the row shows what it adds up to.
  engine::GameObject* food = Rows(window, "CostItemArray").front();
  const std::string before = testing::UIProbe::LabelText(*food->transform(), "ProposedContribution");
  engine::Transform* add = food->transform()->Find("AddButton");
  ASSERT_NE(add, nullptr);
  ASSERT_EQ(testing::UIProbe::Tap(*add->gameObject()), add->gameObject()) << "a tap on the add control meets another object";
  ASSERT_TRUE(client->RunUntil([&] {
    const auto costs = Rows(window, "CostItemArray");
    return !costs.empty() && testing::UIProbe::LabelText(*costs.front()->transform(), "ProposedContribution") != before;
  }, 600)) << "the proposal is not shown; still " << before;
  EXPECT_EQ(before, "0");

  // The leader moves the first research down with its row's down control: the rows change places.
  engine::Transform* down = Rows(window, "ResearchItemArray").front()->transform()->Find("DownButton");
  ASSERT_NE(down, nullptr);
  ASSERT_EQ(testing::UIProbe::Tap(*down->gameObject()), down->gameObject()) << "a tap on the down control meets another object";
  client->RunFrames(3);
  std::vector<std::string> moved;
  for (engine::GameObject* row : Rows(window, "ResearchItemArray")) moved.push_back(testing::UIProbe::LabelText(*row->transform(), "Name"));
  EXPECT_EQ(moved, (std::vector<std::string>{"Mine", "Farming"}));
  EXPECT_EQ(ErrorCount(), 0U) << fmt::format("{}", fmt::join(ErrorsSince(0), "\n"));
}

}  // namespace
}  // namespace vyk::quillon::journey
