// The marches of others as the player reads them on the base HUD's war tracker, the client through
// the installer against the local server's sample world with its march play on
// (BaseHudLoopbackFixture.h): the allied member's raid on the raider camp shows on the alliance's
// list on its way out, turns back and leaves the list once home; the enemy's march on the member's
// base shows beside it on the enemy's side, is sped up and leaves the list when it arrives; the
// enemy's attack on the player, on the player's incoming list, is replaced by its sped-up self.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/client/installer/BaseHudLoopbackFixture.h"

#include "app/runtime/ElapsedTime.h"
#include "binding/context/UIModelContextBase.h"
#include "core/Point2D.h"
#include "map/armies/IArmyManager.h"
#include "platform/engine/Text.h"
#include "screens/armies/WarContentLoader.h"
#include "screens/radar/RadarSceneParts.h"
#include "screens/radar/WarTracker.h"
#include "tools/localserver/SampleWorld.h"

namespace vyk::quillon {
namespace {

using std::chrono::milliseconds;

class AllianceMarchesLoopbackTest : public BaseHudLoopbackTest {
 protected:
  // Long enough for the start-up to reach the HUD before the first change, also on a loaded
  // machine running sanitised builds side by side; every wait below is bounded by the clock, not
  // by a number of frames.
  static constexpr milliseconds START{1000};
  static constexpr milliseconds LEG{30000};
  static constexpr int FRAMES = 1'000'000;

  // The rows the tracker shows under the category.
  std::vector<engine::GameObject*> Rows(const char* pCategory) const {
    std::vector<engine::GameObject*> rows;
    engine::Transform* list = radarscene::FindDeep(tracker->transform(), pCategory);
    for (int i = 0; list != nullptr && i < list->childCount(); ++i) {
      engine::GameObject* row = list->GetChild(i)->gameObject();
      if (row->activeSelf() && row->name().rfind(WarTracker::ROW, 0) == 0) rows.push_back(row);
    }
    return rows;
  }
  engine::GameObject* Row(const char* pCategory, int64_t pId) const {
    for (engine::GameObject* row : Rows(pCategory)) {
      int64_t id = 0;
      auto* context = row->GetComponent<UIModelContextBase>();
      if (context != nullptr && context->SearchWithKey("ID", id, true) && id == pId) return row;
    }
    return nullptr;
  }
  static std::string Text(engine::GameObject* pRow, const char* pKey) {
    std::string text;
    if (pRow != nullptr) pRow->GetComponent<UIModelContextBase>()->SearchWithKey(pKey, text, true);
    return text;
  }
  static std::string OwnerName(engine::GameObject* pRow) {
    library::Value owner;
    if (pRow == nullptr || !pRow->GetComponent<UIModelContextBase>()->SearchWithKey("Owner", owner, true)) return {};
    const auto& entry = owner.AsDictionary();
    return entry && entry->TryGet("Name") != nullptr ? entry->at("Name").ToString() : std::string();
  }
  // What the row's location label shows.
  static std::string Shown(engine::GameObject* pRow) {
    engine::Transform* label = pRow != nullptr ? pRow->transform()->Find("Location") : nullptr;
    auto* text = label != nullptr ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text() : std::string();
  }
  // How far the march had come (seconds) when the client received it: its journey's length less
  // what was left of it then, whatever the client's clock has done since.
  static float ElapsedAtReceipt(engine::GameObject* pRow) {
    library::Value value;
    if (pRow == nullptr || !pRow->GetComponent<UIModelContextBase>()->SearchWithKey("ElapsedTime", value, true)) return -1;
    const auto time = value.AsRecord<const library::ElapsedTime>();
    return time ? time->Elapsed() - time->ElapsedSinceCreation() : -1;
  }

  // The alliance list's row of the march shows the march's cell on its location label.
  bool LabelShowsTheCell(int64_t pId) const {
    engine::GameObject* row = Row(WarContentLoader::ALLIANCE_MARCHES, pId);
    return row != nullptr && !Shown(row).empty() && Shown(row) == Text(row, "CurrentLocation");
  }

  WarTracker* tracker = nullptr;
};

std::string CellText(std::pair<int32_t, int32_t> pCell) { return library::Point2D(pCell.first, pCell.second).ToString(); }

TEST_F(AllianceMarchesLoopbackTest, TheWarTrackerShowsTheAlliancesMarchesFromSetOutToEndAndTheSpedUpAttack) {
  std::shared_ptr<localserver::SampleWorldScripts> world;
  localserver::SampleWorldOptions options;
  options.marchPlay = localserver::MarchPlayOptions{START, LEG};
  ASSERT_NO_FATAL_FAILURE(StartInTheBase({}, [&] { world = localserver::InstallSampleWorld(server->protocol, options); }));
  tracker = radarscene::Part<WarTracker>(hud->transform(), WarTracker::OBJECT_NAME);
  ASSERT_NE(tracker, nullptr) << "the base's HUD holds no war tracker";
  ASSERT_TRUE(Press(tracker->gameObject(), WarTracker::SLIDE_TOGGLE)) << "the tracker's slide toggle takes no press";
  ASSERT_TRUE(RunUntil([&] { return !tracker->ListMoving(); }));
  EXPECT_FALSE(tracker->ListHidden());
  const char* alliance = WarContentLoader::ALLIANCE_MARCHES;
  const std::string allyCell = CellText(localserver::SAMPLE_ALLY_CELL);
  const std::string campCell = CellText(localserver::SAMPLE_CAMP_CELL);
  const std::string enemyCell = CellText(localserver::SAMPLE_ENEMY_CELL);

  // Set out: the raid on its way from the member's base to the camp, on the ally's side under the
  // member's name; the enemy's march on its way to the member's base, on the enemy's side.
  ASSERT_TRUE(RunUntil([&] { return Row(alliance, localserver::SAMPLE_ALLY_RAID_ID) != nullptr &&
                                    Row(alliance, localserver::SAMPLE_ENEMY_RAID_ID) != nullptr; }, FRAMES))
      << "the alliance's list never showed the two marches";
  engine::GameObject* raid = Row(alliance, localserver::SAMPLE_ALLY_RAID_ID);
  ASSERT_EQ(Text(raid, "StartLocation"), allyCell) << "the HUD came up after the raid had turned back";
  EXPECT_EQ(Text(raid, "EndLocation"), campCell);
  EXPECT_EQ(Text(raid, "Allegiance"), "Ally");
  EXPECT_EQ(OwnerName(raid), localserver::SAMPLE_ALLY_NAME);
  // The row's label shows where the march is, from the row's first frames on.
  EXPECT_TRUE(RunUntil([&] { return LabelShowsTheCell(localserver::SAMPLE_ALLY_RAID_ID); }))
      << "the label shows \"" << Shown(Row(alliance, localserver::SAMPLE_ALLY_RAID_ID)) << "\"";
  engine::GameObject* attack = Row(alliance, localserver::SAMPLE_ENEMY_RAID_ID);
  EXPECT_EQ(Text(attack, "StartLocation"), enemyCell);
  EXPECT_EQ(Text(attack, "EndLocation"), allyCell);
  EXPECT_EQ(Text(attack, "Allegiance"), "Enemy");
  EXPECT_NEAR(ElapsedAtReceipt(attack), 0.0F, 0.01F);
  EXPECT_EQ(Rows(alliance).size(), 2u) << "the alliance's list holds the two marches and nothing else";
  auto armies = container->Resolve<army::IArmyManager>();
  EXPECT_TRUE(armies->IsAllianceMarch(localserver::SAMPLE_ALLY_RAID_ID));
  EXPECT_FALSE(armies->IsAllianceMarch(localserver::SAMPLE_ENEMY_ATTACK_ID)) << "the attack on the player is the player's own";

  // A leg on: the raid on its way back to the member's base, the enemy's march sped up (a quarter
  // of its two legs left).
  ASSERT_TRUE(RunUntil([&] {
    return Text(Row(alliance, localserver::SAMPLE_ALLY_RAID_ID), "StartLocation") == campCell &&
           ElapsedAtReceipt(Row(alliance, localserver::SAMPLE_ENEMY_RAID_ID)) > 0.0F;
  }, FRAMES)) << "the raid never turned back, or the enemy's march was never sped up";
  raid = Row(alliance, localserver::SAMPLE_ALLY_RAID_ID);
  EXPECT_EQ(Text(raid, "EndLocation"), allyCell);
  EXPECT_TRUE(RunUntil([&] { return LabelShowsTheCell(localserver::SAMPLE_ALLY_RAID_ID); }));
  const float leg = static_cast<float>(LEG.count()) / 1000.0F;
  EXPECT_NEAR(ElapsedAtReceipt(Row(alliance, localserver::SAMPLE_ENEMY_RAID_ID)), 1.5F * leg, 0.01F);
  EXPECT_EQ(Rows(alliance).size(), 2u) << "a changed march replaces its row";

  // The enemy's march arrives and leaves the list; the raid is still on its way home.
  ASSERT_TRUE(RunUntil([&] { return Row(alliance, localserver::SAMPLE_ENEMY_RAID_ID) == nullptr; }, FRAMES))
      << "the arrived march stayed on the list";
  EXPECT_NE(Row(alliance, localserver::SAMPLE_ALLY_RAID_ID), nullptr);
  // Home: the list is empty again.
  ASSERT_TRUE(RunUntil([&] { return Rows(alliance).empty(); }, FRAMES)) << "the raid stayed on the list once home";
  EXPECT_FALSE(armies->IsAllianceMarch(localserver::SAMPLE_ALLY_RAID_ID));

  // The enemy's attack on the player: by now its row is the sped-up march's, five sixths of its
  // two minutes behind it when it came (the reply had it a quarter of the way).
  const char* incoming = WarContentLoader::PERSONAL_INCOMING_MARCHES;
  ASSERT_NE(Row(incoming, localserver::SAMPLE_ENEMY_ATTACK_ID), nullptr) << "the attack on the player is not on the player's list";
  EXPECT_NEAR(ElapsedAtReceipt(Row(incoming, localserver::SAMPLE_ENEMY_ATTACK_ID)), 100.0F, 0.01F);
  EXPECT_EQ(Text(Row(incoming, localserver::SAMPLE_ENEMY_ATTACK_ID), "Allegiance"), "Enemy");
}

}  // namespace
}  // namespace vyk::quillon
