// The alliance's rank window in the whole client against the local server's sample world, opened
// by the client's window stack as the alliance profile's ranks option opens it: the privileges of
// the player's rank stand one below another (no row drawn over another), each row saying its
// privilege's name and description.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/IDataCenter.h"
#include "logic/actions/ProfileUIData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "screens/alliance/PromoteUI.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedData.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tests/support/UIProbe.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon::journey {
namespace {

constexpr int WALL_CLOCK_BOUND = 1'000'000;

// The edges are in the order used by the aggregate initialisers in BoxOf; y grows upwards, so
// bottom is the smaller value.
struct Box {
  float left, bottom, right, top;
};

// Takes the smallest and largest coordinates of the four corners, so their order does not matter.
// Corners (10,40), (10,60), (210,60) and (210,40) give left 10, bottom 40, right 210, top 60. An
// object without a RectTransform gives a box of no size at the origin.
Box BoxOf(const engine::GameObject& pRow) {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(pRow.transform());
  if (rect == nullptr) return {0, 0, 0, 0};
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  // Starts from a real corner and not from zero, which would stretch the box of a row far from the
  // origin back to it.
  Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const engine::Vector3& corner : corners) {
    box.left = std::min(box.left, corner.x);
    box.right = std::max(box.right, corner.x);
    box.bottom = std::min(box.bottom, corner.y);
    box.top = std::max(box.top, corner.y);
  }
  return box;
}

// The boxes must cross on both axes, and the comparisons are strict, so rows that merely touch
// stand apart. A row from 40 to 80 above one from 0 to 40 fails 40 < 40; were the lower one's top
// at 45, they would overlap.
bool Overlap(const Box& pA, const Box& pB) {
  return pA.left < pB.right && pB.left < pA.right && pA.bottom < pB.top && pB.bottom < pA.top;
}

class AllianceRanksFromTheHud : public WholeClientSession {
 protected:
  void SetUp() override { StartSession("AllianceRanksFromTheHud", "alliance-ranks-from-the-hud"); }
  void TearDown() override { EndSession(30); }
};

TEST_F(AllianceRanksFromTheHud, ThePrivilegesOfTheChosenRankStandApartEachWithItsText) {
  if (!client) return;
  // A fatal failure inside a helper ends just the helper; this macro makes it end the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(ReachTheBaseHud());
  auto center = client->Container().TryResolve<library::IDataCenter>();
  ASSERT_NE(center, nullptr);
  std::shared_ptr<AllianceSharedData> alliance;
  ASSERT_TRUE(client->RunUntil([&] {
    // Fetched anew on each try, since the record may not exist yet, and may exist before the
    // alliance info in it.
    alliance = center->GetData<AllianceSharedData>(AllianceSharedData::KEY);
    return alliance != nullptr && alliance->MyAllianceInfo() != nullptr;
  }, WALL_CLOCK_BOUND)) << "the player's alliance arrives";
  const int64_t allianceId = alliance->MyAllianceInfo()->AllianceId;
  const auto rank = static_cast<int32_t>(alliance->GetMyRank(*center));
  ASSERT_EQ(rank, 5) << "the sample's player leads the alliance";
  client->Windows()->CurrentStack()->ShuffleOpen(std::make_shared<PromoteUIData>(allianceId, rank));

  PromoteUI* window = nullptr;
  // Captures window by reference, so it follows the value set in the wait below and gives no rows
  // while that is null. Children without a PrivilegeInfoItem are not counted.
  const auto rows = [&] {
    std::vector<engine::GameObject*> shown;
    engine::Transform* items = window != nullptr ? window->transform()->Find("MainRoot/PrivilegeScroll/Items") : nullptr;
    if (items == nullptr) return shown;
    for (engine::GameObject* row : testing::UIProbe::ShownChildren(*items)) {
      if (row->GetComponent<PrivilegeInfoItem>() != nullptr) shown.push_back(row);
    }
    return shown;
  };
  // The leader's rank lists the sample's four privileges (three from lower ranks, the hand-over its own).
  ASSERT_TRUE(client->RunUntil([&] {
    // The assignment has to come first, because rows() reads the same variable.
    window = client->Find<PromoteUI>(PromoteUIData::SCENE_NAME);
    return window != nullptr && window->gameObject()->activeInHierarchy() && rows().size() == 4;
  }, WALL_CLOCK_BOUND)) << "the rank window lists the leader's privileges; rows: " << rows().size() << "; " << client->WindowStacks();
  // Rows can exist before the layout has placed them, so some frames pass before their corners are
  // measured.
  client->RunFrames(10);

  const std::vector<engine::GameObject*> shown = rows();
  ASSERT_EQ(shown.size(), 4U);
  std::vector<std::string> names;
  for (engine::GameObject* row : shown) {
    const std::string name = testing::UIProbe::LabelText(*row->transform(), "NameText");
    const std::string description = testing::UIProbe::LabelText(*row->transform(), "DescriptionText");
    names.push_back(name);
    EXPECT_FALSE(description.empty()) << name;
    EXPECT_EQ(description.find("PRIVILEGE_"), std::string::npos) << "a text id is shown: " << description;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Invite players", "Remove members", "Promote members", "Hand over leadership"}));
  std::vector<std::string> overlapping;
  // Starting j after i compares each pair once and no row with itself: four rows make six pairs.
  for (size_t i = 0; i < shown.size(); ++i) {
    for (size_t j = i + 1; j < shown.size(); ++j) {
      if (Overlap(BoxOf(*shown[i]), BoxOf(*shown[j]))) overlapping.push_back(names[i] + " / " + names[j]);
    }
  }
  EXPECT_EQ(overlapping, std::vector<std::string>{}) << "rows drawn over one another";
  EXPECT_EQ(ErrorCount(), 0U) << fmt::format("{}", fmt::join(ErrorsSince(0), "\n"));
}

}  // namespace
}  // namespace vyk::quillon::journey
