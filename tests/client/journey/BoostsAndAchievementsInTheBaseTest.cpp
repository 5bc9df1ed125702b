// What the sample world's server makes of the player's own actions, in the whole client against
// the local server's sample world, read where the player reads it:
//   - the peace shield bought for gold and used starts its 8-hour boost, which the base HUD's
//     timed-boosts panel lists with its countdown (the server's boosts push; the client asks for
//     no boost list after the use of a shield);
//   - the farm's sentries built now for gold through the carousel's own controls complete the
//     trainer achievement, whose earned notice opens over the base with its title and the
//     achievement's reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/services/IGameData.h"
#include "app/services/IWindowUIStack.h"
#include "base/MainHUDData.h"
#include "binding/context/UIModelContextBase.h"
#include "core/IDataCenter.h"
#include "data/core/AchievementGameData.h"
#include "economy/inventory/IInventoryManager.h"
#include "economy/store/StoreManager.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Transform.h"
#include "records/StringUtil.h"
#include "screens/economy/boosts/TimedBoostsSteps.h"
#include "screens/economy/boosts/TimedBoostsWidget.h"
#include "screens/economy/production/ConstructionCarouselSteps.h"
#include "screens/economy/production/ConstructionCarouselUI.h"
#include "screens/social/quests/tasks/TaskWindows.h"
#include "social/quests/tasks/AchievementManager.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/GameProtocol.h"
#include "ui/game/PromptUI.h"
#include "ui/game/VariableContentAsset.h"
#include "ui/game/VariableContentUI.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/widgets/PromptButton.h"

namespace vyk::quillon::journey {
namespace {

constexpr int WALL_CLOCK_BOUND = 1'000'000;
constexpr int64_t FARM = 14;

class InTheSampleBase : public WholeClientSession {
 protected:
  bool StartAtTheBase() {
    client->Start();
    if (!client->RunUntil([&] { return client->ReachedPlayerBase(); }, WALL_CLOCK_BOUND)) return false;
    if (!client->RunUntil([&] { return client->FindWindow(MainHUDData::SCENE_NAME) != nullptr; }, WALL_CLOCK_BOUND)) return false;
    client->RunFrames(30);
    return true;
  }
  size_t Sent(const std::string& pClass) const { return server->protocol.Received(pClass).size(); }

  bool PressPrompt(PromptButtonType pType) {
    auto* prompt = client->Find<PromptUI>("PromptUI");
    if (prompt == nullptr) return false;
    for (PromptButton* button : prompt->Buttons()) {
      auto* pressable = button->gameObject()->GetComponent<engine::Button>();
      if (button->Type() == pType && button->IsShowing() && pressable != nullptr && pressable->IsInteractable() &&
          button->gameObject()->activeInHierarchy()) {
        return pressable->Click();
      }
    }
    return false;
  }
};

class ShieldInTheBase : public InTheSampleBase {
 protected:
  void SetUp() override { StartSession("ShieldInTheBase", "shield-in-the-base"); }
  void TearDown() override { EndSession(30); }

  // The countdowns the base HUD's timed-boosts panel shows, one per shown row.
  std::vector<std::string> ShownCountdowns() const { return ShownLabels(boosts::TimedBoostsSteps::ELAPSED_TIME_KEY); }
  // The labels pName of the panel's shown rows.
  std::vector<std::string> ShownLabels(const char* pName) const {
    std::vector<std::string> shown;
    auto* hud = dynamic_cast<engine::Component*>(client->FindWindow(MainHUDData::SCENE_NAME));
    engine::Transform* list = hud != nullptr ? hud->transform()->Find(std::string(boosts::TimedBoostsWidget::OBJECT_NAME) + "/" +
                                                                      boosts::TimedBoostsWidget::LIST_NAME)
                                             : nullptr;
    if (list == nullptr) return shown;
    for (engine::GameObject* row : testing::UIProbe::ShownChildren(*list)) {
      shown.push_back(testing::UIProbe::LabelText(*row->transform(), pName));
    }
    return shown;
  }
  // Whether a shown countdown reads between pSeconds - 120 and pSeconds left (days, hours,
  // minutes and seconds, two digits each).
  bool ShowsAbout(int64_t pSeconds) const {
    for (const std::string& shown : ShownCountdowns()) {
      for (int64_t s = pSeconds; s >= pSeconds - 120; --s) {
        if (shown == fmt::format("{:02}d:{:02}h:{:02}m:{:02}s", s / 86400, s / 3600 % 24, s / 60 % 60, s % 60)) return true;
      }
    }
    return false;
  }
};

TEST_F(ShieldInTheBase, TheShieldBoughtAndUsedShowsItsEightHoursOnTheHudsTimedBoosts) {
  if (!client) return;
  ASSERT_TRUE(StartAtTheBase()) << "waiting:" << client->UnfinishedJobs();
  constexpr int64_t EIGHT_HOURS = 8 * 3600;
  ASSERT_TRUE(client->RunUntil([&] { return !ShownCountdowns().empty() && !ShownCountdowns().front().empty(); }, WALL_CLOCK_BOUND))
      << "the panel lists the sample player's timed boosts";
  EXPECT_FALSE(ShowsAbout(EIGHT_HOURS)) << "no boost of eight hours runs before the shield";
  // Each row describes its boost by its display package: the sample's hour-long boost adds 5.
  const auto describes = [&](const std::string& pText) {
    const std::vector<std::string> shown = ShownLabels(boosts::TimedBoostsSteps::DESCRIPTION_KEY);
    return std::find(shown.begin(), shown.end(), pText) != shown.end();
  };
  EXPECT_TRUE(describes("March capacity +5")) << fmt::format("{}", fmt::join(ShownLabels(boosts::TimedBoostsSteps::DESCRIPTION_KEY), ", "));

  // The sample store table sells the shield for 500 gold, which the sample player holds; gold
  // purchases are confirmed first.
  const int32_t shield = StringUtil::GetStringHash("Item_Shield_8h");
  const auto purchase = client->Container().Resolve<StoreManager>()->BuyItemRequest(shield, 1, "Gold");
  ASSERT_NE(purchase, nullptr);
  ASSERT_TRUE(client->RunUntil([&] { return PressPrompt(PromptButtonType::Positive); }, WALL_CLOCK_BOUND))
      << "the gold confirmation cannot be pressed:" << client->WindowStacks();
  ASSERT_TRUE(client->RunUntil([&] { return purchase->IsFinished(); }, WALL_CLOCK_BOUND));
  ASSERT_EQ(purchase->Exception(), nullptr);

  // The client's windows offer no use of a shield: it is used through the inventory service, as
  // an item's use control would.
  const size_t boostLists = Sent("GetBoostsNetRequest");
  const auto use = client->Container().Resolve<IInventoryManager>()->UseItem(shield, 1);
  ASSERT_NE(use, nullptr);
  ASSERT_TRUE(client->RunUntil([&] { return use->IsFinished(); }, WALL_CLOCK_BOUND));
  ASSERT_EQ(use->Exception(), nullptr);
  ASSERT_EQ(server->protocol.Received("ConsumeItemsNetRequest").size(), 1U);
  EXPECT_TRUE(client->RunUntil([&] { return ShowsAbout(EIGHT_HOURS); }, WALL_CLOCK_BOUND))
      << "the panel shows no eight hours' countdown:" << fmt::format(" {}", fmt::join(ShownCountdowns(), ", "));
  // Another second of frames: the row stays, from the push alone.
  client->RunFrames(20);
  EXPECT_TRUE(ShowsAbout(EIGHT_HOURS));
  EXPECT_TRUE(describes("Your base cannot be attacked")) << fmt::format("{}", fmt::join(ShownLabels(boosts::TimedBoostsSteps::DESCRIPTION_KEY), ", "));
  EXPECT_EQ(Sent("GetBoostsNetRequest"), boostLists) << "the shown boost came with the server's push, not a new list";
}

class TrainingInTheBase : public InTheSampleBase {
 protected:
  void SetUp() override { StartSession("TrainingInTheBase", "training-in-the-base"); }
  void TearDown() override { EndSession(30); }

  // The achievement notice open on any stack, or null.
  std::shared_ptr<VariableContentUIData> Notice() const {
    std::shared_ptr<VariableContentUIData> found;
    for (IWindowUI* window : client->AllWindows()) {
      auto data = std::dynamic_pointer_cast<VariableContentUIData>(window->WindowData());
      if (data && data->contentReference == WindowUIManager::ACHIEVEMENT_CONTENT) found = data;
    }
    return found;
  }
};

TEST_F(TrainingInTheBase, TheFarmsSentriesBuiltNowCompleteTheTrainerAchievementAndItsNoticeOpens) {
  if (!client) return;
  ASSERT_TRUE(StartAtTheBase()) << "waiting:" << client->UnfinishedJobs();
  const auto achievements = client->Container().Resolve<achievement::AchievementManager>();
  const auto record = [&] { return achievements->SharedData()->Data(); };
  ASSERT_TRUE(client->RunUntil([&] { return record() && record()->IsComplete(localserver::GameProtocol::SAMPLE_ACHIEVEMENT_COMPLETED); },
                               WALL_CLOCK_BOUND))
      << "the sample document's achievements are read";
  EXPECT_FALSE(record()->IsComplete(localserver::GameProtocol::SAMPLE_ACHIEVEMENT_IN_PROGRESS));
  EXPECT_EQ(Notice(), nullptr);

  client->Windows()->CurrentStack()->OpenWindow(std::make_shared<ConstructionCarouselUIData>(
      "Farm", ConstructionCarouselUIData::ListKind::Production, "FarmShop", FARM, static_cast<int32_t>(FARM)));
  manufacturing::ConstructionCarouselUI* window = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    window = client->Find<manufacturing::ConstructionCarouselUI>(ConstructionCarouselUIData::SCENE_NAME);
    return window != nullptr && window->HasStartedUp();
  }, WALL_CLOCK_BOUND)) << "the farm's carousel opens";
  client->RunFrames(10);
  auto* slider = window->transform()->Find(manufacturing::ConstructionCarouselUI::DEFAULT_STATE_SLIDER)->gameObject()->GetComponent<engine::Slider>();
  ASSERT_NE(slider, nullptr);

  // Four sentries are not yet the five the achievement's objective asks for.
  slider->SetValue(4.0F);
  client->RunFrames(5);
  ASSERT_TRUE(testing::UIProbe::Press(*window->gameObject(), manufacturing::ConstructionCarouselUI::BUILD_NOW_BUTTON));
  ASSERT_TRUE(client->RunUntil([&] { return Sent("StartInstantManufacturingForBuildingNetRequest") == 1; }, WALL_CLOCK_BOUND))
      << "no instant order:" << client->WindowStacks();
  client->RunFrames(30);
  EXPECT_EQ(Sent("ClaimCompletedAchievementNetRequest"), 0U);
  EXPECT_EQ(Notice(), nullptr);

  // Four more bring the trained units past five: the server completes the achievement, the client
  // claims it, and its notice opens with the achievement's objective.
  slider->SetValue(4.0F);
  client->RunFrames(5);
  ASSERT_TRUE(testing::UIProbe::Press(*window->gameObject(), manufacturing::ConstructionCarouselUI::BUILD_NOW_BUTTON));
  ASSERT_TRUE(client->RunUntil([&] { return Sent("StartInstantManufacturingForBuildingNetRequest") == 2; }, WALL_CLOCK_BOUND));
  ASSERT_TRUE(client->RunUntil([&] { return Notice() != nullptr; }, WALL_CLOCK_BOUND))
      << "no achievement notice:" << client->WindowStacks();
  const auto notice = Notice();
  EXPECT_EQ(notice->WindowStackLayer(), WindowUIManager::ACHIEVEMENT_LAYER);
  ASSERT_NE(notice->contentContext, nullptr);
  EXPECT_EQ(notice->contentContext->at("objectiveRef").ToString(), "TrainUnits");
  EXPECT_EQ(notice->contentContext->at("title").ToString(), WindowUIManager::ACHIEVEMENT_TITLE);
  // What the notice shows: its title and the achievement's reward (the sample's 100 scrap).
  engine::Transform* shown = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    shown = nullptr;
    for (IWindowUI* open : client->AllWindows()) {
      auto* content = dynamic_cast<VariableContentUI*>(open);
      const auto data = content != nullptr ? std::dynamic_pointer_cast<VariableContentUIData>(content->WindowData()) : nullptr;
      if (data && data->contentReference == WindowUIManager::ACHIEVEMENT_CONTENT && content->HasContents() && content->Contents() != nullptr) {
        shown = content->Contents()->transform();
      }
    }
    return shown != nullptr && shown->gameObject()->activeInHierarchy();
  }, WALL_CLOCK_BOUND)) << "the notice shows no content";
  // Each reward by its name and icon (the sample's scrap) and its amount.
  std::string title;
  std::vector<std::string> amounts;
  std::vector<std::string> names;
  std::vector<std::string> icons;
  EXPECT_TRUE(client->RunUntil([&] {
    title = testing::UIProbe::LabelText(*shown, tasks::AchievementUI::NOTICE_TITLE);
    amounts.clear();
    names.clear();
    icons.clear();
    engine::Transform* rewards = shown->Find(tasks::AchievementUI::NOTICE_REWARDS);
    for (engine::GameObject* row : rewards != nullptr ? testing::UIProbe::ShownChildren(*rewards) : std::vector<engine::GameObject*>{}) {
      amounts.push_back(testing::UIProbe::LabelText(*row->transform(), "Amount"));
      names.push_back(testing::UIProbe::LabelText(*row->transform(), tasks::AchievementUI::NOTICE_REWARD_NAME));
      icons.push_back(testing::UIProbe::ShownSprite(*row->transform(), tasks::AchievementUI::NOTICE_REWARD_ICON));
    }
    return !title.empty() && amounts == std::vector<std::string>{"100"} && names == std::vector<std::string>{"Scrap"} &&
           icons == std::vector<std::string>{"icon_scrap"};
  }, 200)) << "the notice reads \"" << title << "\" with the rewards " << fmt::format("{}", fmt::join(amounts, ", ")) << " named "
           << fmt::format("{}", fmt::join(names, ", ")) << " with the icons " << fmt::format("{}", fmt::join(icons, ", "));
  const auto claims = server->protocol.Received("ClaimCompletedAchievementNetRequest");
  ASSERT_EQ(claims.size(), 1U);
  EXPECT_EQ(claims.front().value("achievementId", 0), localserver::GameProtocol::SAMPLE_ACHIEVEMENT_IN_PROGRESS);
  EXPECT_TRUE(record()->IsComplete(localserver::GameProtocol::SAMPLE_ACHIEVEMENT_IN_PROGRESS));
}

}  // namespace
}  // namespace vyk::quillon::journey
