// The client against the local server's sample world logs in as the world's own player: the
// alliance it leads, its own profile and the profile's alliance button all name that player, as
// a player meets them by pressing through the windows the client opens.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IWindowUIManager.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/views/IGameFunctionMap.h"
#include "core/IDataCenter.h"
#include "core/UserSharedData.h"
#include "data/text/GameText.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/ProfileUIData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "screens/alliance/AllianceProfileUI.h"
#include "screens/alliance/PlayerProfileUI.h"
#include "screens/social/LeaderboardUI.h"
#include "social/alliance/AllianceSharedData.h"
#include "tests/client/installer/InstallerLoopbackFixture.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/SampleWorld.h"
#include "tools/localserver/SocialScript.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {
namespace {

constexpr int64_t SAMPLE_ALLIANCE = 4242;  // SampleWorldOptions' alliance

class InstallerLoopbackSamplePlayerTest : public InstallerLoopbackTest {
 protected:
  void TearDown() override {
    world.reset();
    InstallerLoopbackTest::TearDown();
  }

  WindowUIStack* Stack() const {
    auto windows = container ? std::dynamic_pointer_cast<WindowUIManager>(container->TryResolve<IWindowUIManager>()) : nullptr;
    return windows ? windows->CurrentStack() : nullptr;
  }
  template <class W>
  W* Find(const char* pScene) const {
    WindowUIStack* stack = Stack();
    return stack ? dynamic_cast<W*>(WindowUIStackHelper::FindWindow(pScene, stack->GetStackLayers())) : nullptr;
  }
  template <class T>
  static T Read(UIModelContextBase* pContext, const char* pKey, T pValue) {
    if (pContext != nullptr) pContext->SearchWithKey(pKey, pValue, false);
    return pValue;
  }

  std::shared_ptr<localserver::SampleWorldScripts> world;
};

TEST_F(InstallerLoopbackSamplePlayerTest, TheLoginIsTheSampleWorldsPlayerWhoseProfileAndAllianceAgree) {
  StartClient(localserver::StartupMode::Normal);
  world = localserver::InstallSampleWorld(server->protocol);
  ASSERT_TRUE(RunUntil([&] {
    return JobFinished("UI_SYSTEM") && JobFinished("ALLIANCE_MANAGER_READY") && GameText::IsInitialized() && Stack() != nullptr;
  })) << installer->StartupFailureText();
  const auto center = container->Resolve<library::IDataCenter>();
  const auto user = center->GetData<UserSharedData>(UserSharedData::KEY)->CurrentUserInfo();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->Id(), localserver::SAMPLE_PLAYER_ID) << "the login names another player than the sample world's";
  const auto alliance = center->GetData<AllianceSharedData>(AllianceSharedData::KEY);
  ASSERT_NE(alliance, nullptr);
  EXPECT_EQ(alliance->MyAllianceId(), SAMPLE_ALLIANCE);
  EXPECT_TRUE(alliance->IsUserAnAlly(user->Id())) << "the player is no member of its own alliance";
  EXPECT_EQ(alliance->GetMyRank(*center), AllianceMemberRank::Leader);

  // The navigation's alliance action opens the own alliance's home screen.
  container->Resolve<IGameFunctionMap>()->Call("OpenAllianceProfile");
  AllianceProfileUI* home = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    home = Find<AllianceProfileUI>(AllianceProfileUIData::SCENE_NAME);
    return home != nullptr && Read(home->ModelContext.Get(), "ShowMainRoot", false);
  }, 300));
  EXPECT_TRUE(Read(home->ModelContext.Get(), "ThisIsMyAlliance", false));
  EXPECT_EQ(Read(home->ModelContext.Get(), "LeaderPlayerID", int64_t{0}), user->Id()) << "the player leads the alliance";

  // The leader's button opens the player's own profile, with the alliance the server answers in it.
  // (the window's controls take presses once it is shown)
  ASSERT_TRUE(RunUntil([&] { return vyk::testing::UIProbe::Press(*home->gameObject(), "LeaderButton"); }, 60));
  PlayerProfileUI* profile = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    profile = Find<PlayerProfileUI>(PlayerProfileUIData::SCENE_NAME);
    return profile != nullptr && Read(profile->ModelContext.Get(), "UIState", std::string()) == "Default";
  }, 600)) << "the own profile never arrived";
  UIModelContextBase* shown = profile->ModelContext.Get();
  EXPECT_EQ(Read(shown, "PlayerID", int64_t{0}), user->Id());
  EXPECT_EQ(Read(shown, "Allegiance", std::string()), "Yourself");
  EXPECT_FALSE(Read(shown, "ShowChat", true));
  EXPECT_TRUE(Read(shown, "showLocation", false));
  EXPECT_EQ(Read(shown, "X", int32_t{0}), localserver::SAMPLE_BASE_CELL.first);
  EXPECT_EQ(Read(shown, "Y", int32_t{0}), localserver::SAMPLE_BASE_CELL.second);
  ASSERT_TRUE(Read(shown, "HasAlliance", false));
  EXPECT_EQ(Read(shown, "AllianceId", int64_t{0}), SAMPLE_ALLIANCE);
  // What the player reads on it: the name behind the alliance's tag, the level, the base's cell
  // and the alliance's name.
  using ::vyk::testing::UIProbe;
  const engine::Transform& profileRoot = *profile->transform();
  const std::string nameAndTag = GameText::FormatGet("SQUAREBRACKETS_SYMBOL", localserver::SocialOptions().tag) + Read(shown, "Name", std::string("?"));
  EXPECT_TRUE(RunUntil([&] { return UIProbe::LabelText(profileRoot, "NameAndTag") == nameAndTag; }, 60))
      << UIProbe::LabelText(profileRoot, "NameAndTag");
  EXPECT_EQ(UIProbe::LabelText(profileRoot, "Level"), std::to_string(Read(shown, "Level", int32_t{-1})));
  EXPECT_EQ(UIProbe::LabelText(profileRoot, "Location/X"),
            fmt::format("X:{} Y:{}", localserver::SAMPLE_BASE_CELL.first, localserver::SAMPLE_BASE_CELL.second));
  EXPECT_EQ(UIProbe::LabelText(profileRoot, "Alliance/AllianceName"), localserver::SocialOptions().name);

  // Its alliance button brings the player's alliance back up, the own one (the home screen
  // closed first, so the window found is the one the button opened).
  home->CloseWindow();
  ASSERT_TRUE(RunUntil([&] { return Find<AllianceProfileUI>(AllianceProfileUIData::SCENE_NAME) == nullptr; }, 300));
  ASSERT_TRUE(RunUntil([&] { return vyk::testing::UIProbe::Press(*profile->gameObject(), "AllianceButton"); }, 60));
  ASSERT_TRUE(RunUntil([&] {
    home = Find<AllianceProfileUI>(AllianceProfileUIData::SCENE_NAME);
    return home != nullptr && Read(home->ModelContext.Get(), "ShowMainRoot", false);
  }, 300)) << "the alliance button opened no alliance profile";
  EXPECT_EQ(Read(home->ModelContext.Get(), "AllianceID", int64_t{0}), SAMPLE_ALLIANCE);
  EXPECT_TRUE(Read(home->ModelContext.Get(), "ThisIsMyAlliance", false));
}

// The profile of the player's private chat partner ("Wide Id", the alliance's member whose id is
// above 32 bits), opened as its chat line's player button opens it: the server answers it, so
// the player reads the name behind the alliance's tag, the level, the VIP rank, the power and
// the kills.
TEST_F(InstallerLoopbackSamplePlayerTest, TheChatPartnersProfileShowsItsNameLevelVipPowerAndKills) {
  constexpr int64_t PARTNER = 5000000001;
  StartClient(localserver::StartupMode::Normal);
  world = localserver::InstallSampleWorld(server->protocol);
  ASSERT_TRUE(RunUntil([&] {
    return JobFinished("UI_SYSTEM") && JobFinished("ALLIANCE_MANAGER_READY") && GameText::IsInitialized() && Stack() != nullptr;
  })) << installer->StartupFailureText();
  Stack()->ShuffleOpen(std::make_shared<PlayerProfileUIData>(PARTNER));
  PlayerProfileUI* profile = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    profile = Find<PlayerProfileUI>(PlayerProfileUIData::SCENE_NAME);
    return profile != nullptr && Read(profile->ModelContext.Get(), "UIState", std::string()) == "Default";
  }, 600)) << "the partner's profile never arrived";
  UIModelContextBase* shown = profile->ModelContext.Get();
  EXPECT_EQ(Read(shown, "PlayerID", int64_t{0}), PARTNER);
  EXPECT_EQ(Read(shown, "Allegiance", std::string()), "Ally");
  using ::vyk::testing::UIProbe;
  const engine::Transform& root = *profile->transform();
  const std::string nameAndTag = GameText::FormatGet("SQUAREBRACKETS_SYMBOL", localserver::SocialOptions().tag) + "Wide Id";
  EXPECT_TRUE(RunUntil([&] { return UIProbe::LabelText(root, "NameAndTag") == nameAndTag; }, 60)) << UIProbe::LabelText(root, "NameAndTag");
  EXPECT_EQ(UIProbe::LabelText(root, "Level"), std::to_string(Read(shown, "Level", int32_t{-1})));
  EXPECT_EQ(UIProbe::LabelText(root, "VIP"), std::to_string(Read(shown, "VIP", int32_t{-1})));
  EXPECT_EQ(UIProbe::LabelText(root, "Power"), GameText::GetAmountStringOf(Read(shown, "Power", int64_t{-1})));
  EXPECT_TRUE(RunUntil([&] { return !UIProbe::LabelText(root, "Kills").empty(); }, 300)) << "the kills never showed";
}

// Every standing of the sample world's leaderboards names its participant: each row's name is
// the participant's profile name, as the server answers it.
TEST_F(InstallerLoopbackSamplePlayerTest, EachStandingOfTheLeaderboardNamesItsParticipant) {
  StartClient(localserver::StartupMode::Normal);
  world = localserver::InstallSampleWorld(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM") && GameText::IsInitialized() && Stack() != nullptr; }))
      << installer->StartupFailureText();
  Stack()->ShuffleOpen(std::make_shared<LeaderboardUIData>("SampleBoard"));
  const auto names = [&] {
    std::vector<std::string> shown;
    auto* board = Find<LeaderboardUI>(LeaderboardUI::SCENE_NAME);
    engine::Transform* list = board != nullptr ? board->transform()->Find("ScrollView/LeaderboardArray") : nullptr;
    if (list == nullptr) return shown;
    for (engine::GameObject* row : vyk::testing::UIProbe::ShownChildren(*list)) {
      for (engine::GameObject* item : vyk::testing::UIProbe::ShownChildren(*row->transform())) {
        shown.push_back(vyk::testing::UIProbe::LabelText(*item->transform(), "Name"));
      }
    }
    return shown;
  };
  const std::string me = container->Resolve<library::IDataCenter>()->GetData<UserSharedData>(UserSharedData::KEY)->CurrentUserInfo()->Name();
  std::vector<std::string> expected;
  for (int64_t position = 1; position <= 15; ++position) {
    // Position k is player 1000 + k, but for position 8: the player's own.
    const int64_t participant = position == 8 ? localserver::SAMPLE_PLAYER_ID : 1000 + position;
    if (participant == localserver::SAMPLE_PLAYER_ID) {
      expected.push_back(me);
    } else if (participant == localserver::SAMPLE_ALLY_ID) {
      expected.emplace_back(localserver::SAMPLE_ALLY_NAME);
    } else {
      expected.push_back("Player " + std::to_string(participant));
    }
  }
  EXPECT_TRUE(RunUntil([&] { return names() == expected; }, 600)) << ::testing::PrintToString(names());
}

}  // namespace
}  // namespace vyk::quillon
