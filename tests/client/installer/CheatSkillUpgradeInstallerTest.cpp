// The developer skill cheat in the started client against the local server: each pass grants one
// level's cost through the developer give request and buys that level through the normal upgrade
// request, until the target or the skill's last level; a skill already there costs nothing.
#include <gtest/gtest.h>

#if defined(VYK_DEBUG)

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/IDataCenter.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/PlayerHoldings.h"
#include "logic/cheats/ICheatManager.h"
#include "records/MercenariesData.h"
#include "records/SkillDataRoot.h"
#include "tests/client/installer/BundleClientFixture.h"
#include "tools/localserver/ArmiesScript.h"
#include "tools/localserver/DeveloperGrantsScript.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

// A mercenary with one skill: unlocking it costs 50 of resource 1, its levels 2 and 3 cost 20 and
// 30 of resource 2; level 3 is its last.
constexpr int32_t HERO = 4301;
constexpr int32_t HERO_PROGRESSION = 4301;
constexpr int32_t HERO_SKILL = 4302;

void AddHeroRows(const fs::path& pBundles) {
  testing::PatchBundleTable<data::MercenariesData>(pBundles, "Mercenaries.bytes", [](data::MercenariesData& pTable) {
    data::MercenaryData row;
    row.Reference = "merc_cheat";
    row.ProgressionReference = "prog_cheat";
    row.Id = HERO;
    row.ProgressionId = HERO_PROGRESSION;
    row.Rarity = 1;
    data::MercenarySkillData skill;
    skill.SkillId = HERO_SKILL;
    skill.LevelUnlocked = 1;
    skill.unlockCost = {data::Obtainable{1, 1, 50}};
    row.skillData = {skill};
    pTable.mercenaries.push_back(row);
    auto& levels = pTable.levelDataByProgressionId[HERO_PROGRESSION].emplace();
    for (int32_t level = 1; level <= 20; ++level) levels[level] = data::MercenaryLevelData{1000, 400, std::nullopt};
  });
  testing::PatchBundleTable<data::SkillDataRoot>(pBundles, "Skills.bytes", [](data::SkillDataRoot& pTable) {
    data::SkillData skill;
    skill.Id = HERO_SKILL;
    skill.Reference = std::string("skill_cheat");
    skill.ProgressionReference = std::string("cheat_costs");
    pTable.skillsById[HERO_SKILL] = skill;
    auto& costs = pTable.skillUpgradeCostsPerLevelByReference["cheat_costs"].emplace();
    for (int32_t level = 1; level <= 3; ++level) costs[level] = std::vector<data::Obtainable>{{1, 2, 10 * level}};
  });
}

class CheatSkillUpgradeInstallerTest : public testing::BundleClientTest {
 protected:
  CheatSkillUpgradeInstallerTest() : BundleClientTest("vyk-cheat-skills") {}

  std::shared_ptr<MercenarySharedData> Roster() const {
    return container->Resolve<library::IDataCenter>()->GetData<MercenarySharedData>(MercenarySharedData::KEY);
  }
  int64_t SkillLevel() const {
    const auto roster = Roster();
    const auto held = roster ? roster->GetMercenaryInstance(HERO) : nullptr;
    return held ? held->GetSkillLevel(HERO_SKILL) : -1;
  }
  // The amounts of the give requests sent so far, as "type/subtype=amount" per request.
  std::vector<std::string> Given() const {
    std::vector<std::string> given;
    for (const auto& request : server->protocol.Received("DebugGiveItemsNetRequest")) {
      std::string line;
      for (const auto& [type, bySubType] : request["giveItems"].items()) {
        for (const auto& [subType, amount] : bySubType.items()) {
          line += (line.empty() ? "" : " ") + type + "/" + subType + "=" + std::to_string(amount.get<int64_t>());
        }
      }
      given.push_back(line);
    }
    return given;
  }

  localserver::DeveloperGrantsScript grants;
};

TEST_F(CheatSkillUpgradeInstallerTest, EachPassPaysOneLevelAndBuysItUntilTheTargetOrTheLastLevel) {
  network::playerdocument::protobuf::MercenaryDTOProto held;
  held.id = HERO;
  held.level = 3;
  ASSERT_NO_FATAL_FAILURE(BundleClientTest::StartClient(
      [&](::vyk::nettest::Server& pServer) {
        pServer.protocol.AddDocumentPatch([held](network::playerdocument::protobuf::PlayerBaseDocumentDTOProto& pDocument) {
          if (!pDocument.mercenaries) pDocument.mercenaries.emplace();
          pDocument.mercenaries->mercenaries.push_back(held);
        });
        localserver::ArmiesOptions armies;
        armies.mercenaries = {held};
        localserver::ArmiesScript(armies).Install(pServer.protocol);
        grants.Install(pServer.protocol);
      },
      [](const fs::path& pBundles) { AddHeroRows(pBundles); }));
  ASSERT_TRUE(RunUntil([&] { return SkillLevel() == 0; })) << "the roster holds the mercenary, its skill not learned";
  auto cheats = container->Resolve<ICheatManager>();

  // To level 2: the unlock cost, then level 2's cost; one upgrade request per level.
  auto toTwo = cheats->UpgradeMercenarySkill(HERO, HERO_SKILL, 2);
  ASSERT_NE(toTwo, nullptr);
  ASSERT_TRUE(RunUntil([&] { return toTwo->IsFinished(); }));
  EXPECT_EQ(toTwo->Exception(), nullptr) << toTwo->FailureReport();
  EXPECT_EQ(SkillLevel(), 2);
  EXPECT_EQ(Given(), (std::vector<std::string>{"1/1=50", "1/2=20"}));
  EXPECT_EQ(server->protocol.Received("UpgradeMercSkillNetRequest").size(), 2U);

  // A target at or below the level: done at once, nothing sent.
  auto already = cheats->UpgradeMercenarySkill(HERO, HERO_SKILL, 2);
  ASSERT_NE(already, nullptr);
  EXPECT_TRUE(already->IsFinished());
  EXPECT_EQ(already->Exception(), nullptr);

  // A target beyond the last level stops there.
  auto beyond = cheats->UpgradeMercenarySkill(HERO, HERO_SKILL, 9);
  ASSERT_TRUE(RunUntil([&] { return beyond->IsFinished(); }));
  EXPECT_EQ(beyond->Exception(), nullptr) << beyond->FailureReport();
  EXPECT_EQ(SkillLevel(), 3);
  EXPECT_EQ(Given(), (std::vector<std::string>{"1/1=50", "1/2=20", "1/2=30"}));
  EXPECT_EQ(server->protocol.Received("UpgradeMercSkillNetRequest").size(), 3U);

  // At the last level: done at once, nothing sent.
  auto atMaximum = cheats->UpgradeMercenarySkill(HERO, HERO_SKILL, 9);
  EXPECT_TRUE(atMaximum->IsFinished());
  EXPECT_EQ(atMaximum->Exception(), nullptr);
  EXPECT_EQ(Given().size(), 3U);
  EXPECT_EQ(server->protocol.Received("UpgradeMercSkillNetRequest").size(), 3U);
}

}  // namespace
}  // namespace vyk::quillon

#endif  // VYK_DEBUG
