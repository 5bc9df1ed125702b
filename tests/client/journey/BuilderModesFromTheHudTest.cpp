// The base builder's three list modes as a player opens them from the base's HUD: the whole
// client against the local server's sample world. Each of the HUD's build controls (with the
// mercenaries, the draws, the junk) opens the builder on its own list, whose tray shows a row per
// thing of that list the sample player has: the owned mercenaries the tables know, the draws on
// offer, the junk held. The builder's back control brings the HUD back for the next mode.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/MainHUDData.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "records/GachaDataStorage.h"
#include "records/MercenariesData.h"
#include "records/Obtainable.h"
#include "screens/base/editor/BaseBuilderUI.h"
#include "screens/hud/MainHud.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon::journey {
namespace {

// A frame count no wait reaches: every wait ends on its thing or on the wall-clock failsafe.
constexpr int WALL_CLOCK_BOUND = 1'000'000;

class BuilderModesFromTheHud : public WholeClientSession {
 protected:
  void SetUp() override {
    // One whole-client session per process (see RadarOnTheMap): its own CTest entry.
    StartSession("BuilderModesFromTheHud", "builder-modes-from-the-hud");
  }
  void TearDown() override { EndSession(30); }

  // What each shown tray row holds, as "kind:what" (the row's record).
  static std::vector<std::string> TrayRows(const BaseBuilderUI& pBuilder) {
    std::vector<std::string> rows;
    UIArray* tray = pBuilder.TrayItems();
    if (tray == nullptr) return rows;
    for (engine::GameObject* row : tray->GetItems()) {
      if (row == nullptr || !row->activeSelf()) continue;
      auto* context = row->GetComponent<UIModelContextBase>();
      library::Value record;
      if (context == nullptr || !context->SearchWithKey(std::string(UIModelContextBase::CONTEXT_ID), record, false)) {
        rows.push_back("none");
      } else if (auto mercenary = record.AsRecord<data::MercenaryData>()) {
        rows.push_back("mercenary:" + mercenary->Reference.value_or(""));
      } else if (auto gacha = record.AsRecord<data::Gacha>()) {
        rows.push_back("draw:" + gacha->Reference.value_or(""));
      } else if (auto item = record.AsRecord<data::Obtainable>()) {
        rows.push_back(fmt::format("item:{}:{}", item->Type, item->SubType));
      } else {
        rows.push_back("other");
      }
    }
    return rows;
  }
};

TEST_F(BuilderModesFromTheHud, EachBuildControlOpensTheBuilderOnATrayOfItsOwnList) {
  if (!client) return;
  client->Start();
  ASSERT_TRUE(client->RunUntil([&] { return client->ReachedPlayerBase(); }, WALL_CLOCK_BOUND)) << "waiting:" << client->UnfinishedJobs();
  struct Case {
    const char* control;
    std::string kind;  // the prefix every row of the tray has
  };
  const std::vector<Case> cases = {
      {MainHud::BUILD_WITH_MERCENARIES_BUTTON, "mercenary:"},
      {MainHud::BUILD_WITH_DRAWS_BUTTON, "draw:"},
      {MainHud::BUILD_WITH_JUNK_BUTTON, "item:5:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    ASSERT_TRUE(client->RunUntil([&] { return client->FindWindow(MainHUDData::SCENE_NAME) != nullptr; }, WALL_CLOCK_BOUND))
        << client->WindowStacks();
    IWindowUI* hud = client->FindWindow(MainHUDData::SCENE_NAME);
    ASSERT_TRUE(client->PressWhenReady(*hud, c.control, WALL_CLOCK_BOUND));
    ASSERT_TRUE(client->RunUntil([&] {
      auto* builder = client->Find<BaseBuilderUI>(BaseBuilderUIData::SCENE_NAME);
      return builder != nullptr && builder->DidInitialize();
    }, WALL_CLOCK_BOUND)) << client->WindowStacks();
    auto* builder = client->Find<BaseBuilderUI>(BaseBuilderUIData::SCENE_NAME);
    client->RunFrames(3);
    const std::vector<std::string> rows = TrayRows(*builder);
    EXPECT_FALSE(rows.empty()) << "the tray is empty";
    for (const std::string& row : rows) EXPECT_EQ(row.rfind(c.kind, 0), 0U) << fmt::format("{}", rows);
    if (c.kind == "mercenary:") {
      // The sample player's mercenary of the mercenary table.
      EXPECT_NE(std::find(rows.begin(), rows.end(), "mercenary:Scout"), rows.end()) << fmt::format("{}", rows);
    }
    if (c.kind == "item:5:") {
      EXPECT_EQ(rows.size(), 2U) << "the sample junk: ScrapMetal and OldGear; " << fmt::format("{}", rows);
    }

    // The builder's back control closes it and brings the HUD back.
    ASSERT_TRUE(testing::UIProbe::Press(*builder->gameObject(), "TitleBar/Back"));
    ASSERT_TRUE(client->RunUntil([&] { return client->FindWindow(BaseBuilderUIData::SCENE_NAME) == nullptr; }, WALL_CLOCK_BOUND))
        << client->WindowStacks();
    client->RunFrames(5);
  }
}

// The layout editor's tray item of the farm tells what the farm's next level changes: among its
// rows the gift the level brings, by its name.
TEST_F(BuilderModesFromTheHud, TheFarmsTrayItemNamesTheGiftItsNextLevelBrings) {
  if (!client) return;
  client->Start();
  ASSERT_TRUE(client->RunUntil([&] { return client->ReachedPlayerBase(); }, WALL_CLOCK_BOUND)) << "waiting:" << client->UnfinishedJobs();
  ASSERT_TRUE(client->RunUntil([&] { return client->FindWindow(MainHUDData::SCENE_NAME) != nullptr; }, WALL_CLOCK_BOUND))
      << client->WindowStacks();
  IWindowUI* hud = client->FindWindow(MainHUDData::SCENE_NAME);
  ASSERT_TRUE(client->PressWhenReady(*hud, MainHud::EDIT_BASE_BUTTON, WALL_CLOCK_BOUND));
  ASSERT_TRUE(client->RunUntil([&] {
    auto* builder = client->Find<BaseBuilderUI>(BaseBuilderUIData::SCENE_NAME);
    return builder != nullptr && builder->DidInitialize() && builder->TrayItems() != nullptr && !builder->TrayItems()->GetItems().empty();
  }, WALL_CLOCK_BOUND)) << client->WindowStacks();
  auto* builder = client->Find<BaseBuilderUI>(BaseBuilderUIData::SCENE_NAME);
  client->RunFrames(3);
  // The rows the information panel shows, as "name | value | next value".
  const auto statRows = [&] {
    std::vector<std::string> shown;
    engine::Transform* rows = builder->transform()->Find("BuildingInfo/StatRows");
    for (int i = 0; rows != nullptr && i < rows->childCount(); ++i) {
      engine::GameObject* row = rows->GetChild(i)->gameObject();
      if (!row->activeInHierarchy()) continue;
      shown.push_back(testing::UIProbe::LabelText(*row->transform(), "DifferenceName") + " | " +
                      testing::UIProbe::LabelText(*row->transform(), "Value") + " | " +
                      testing::UIProbe::LabelText(*row->transform(), "NextValue"));
    }
    return shown;
  };
  std::vector<std::string> rows;
  for (engine::GameObject* item : builder->TrayItems()->GetItems()) {
    if (item == nullptr || !item->activeInHierarchy()) continue;
    testing::UIProbe::Press(*item, "");
    client->RunFrames(5);
    rows = statRows();
    if (std::find(rows.begin(), rows.end(), "Gifts | Unclaimed | Harvest Gift") != rows.end()) break;
  }
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Gifts | Unclaimed | Harvest Gift"), rows.end()) << fmt::format("{}", rows);
}

}  // namespace
}  // namespace vyk::quillon::journey
