// The hero detail window's skill upgrade in the started client against the local server: the
// player presses a learned skill's upgrade button, the server answers and pushes the mercenary,
// and the mercenary keeps its own level, experience and worn gear, with the skill one level up.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/LoadingScreenScene.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "client/installer/GameSettings.h"
#include "client/installer/QuillonInstaller.h"
#include "codec/tables/TableCodec.h"
#include "core/IDataCenter.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/engine/GameObject.h"
#include "records/Enumerations.h"
#include "records/MercenariesData.h"
#include "records/SkillDataRoot.h"
#include "records/UnitGameDataStorage.h"
#include "screens/heroes/HeroDetailSkillsUI.h"
#include "screens/heroes/HeroDetailUI.h"
#include "tests/client/installer/BundleClientFixture.h"
#include "tests/client/installer/InstallerTestSupport.h"
#include "tests/client/installer/LoopbackClient.h"
#include "tests/net/LocalStartupServer.h"
#include "tests/support/TestPlatformSettings.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/ArmiesScript.h"
#include "tools/localserver/BaseScript.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

// A mercenary of the game data with one skill (unlocked at level 1): a recon vehicle on a
// progression of its own, with recon units of tier 1; the skill's levels 1 to 3 each cost
// 10 x level of resource 1 (the player document holds 8000).
constexpr int32_t HERO = 4201;
// Same number as HERO, but it keys a different table: the level data is looked up by progression,
// the mercenary by its id. As the two are equal, this test would not notice code that mixes them
// up.
constexpr int32_t HERO_PROGRESSION = 4201;
constexpr int32_t HERO_SKILL = 4202;

// The rows link up by value: the mercenary names the skill by SkillId, the skill names its cost
// list by ProgressionReference, and the mercenary's ProgressionId leads to its level data. Change
// one end of a link and the other has to follow.
void AddHeroRows(const fs::path& pBundles) {
  testing::PatchBundleTable<data::MercenariesData>(pBundles, "Mercenaries.bytes", [](data::MercenariesData& pTable) {
    data::MercenaryData row;
    row.Reference = "merc_skilled";
    row.ProgressionReference = "prog_skilled";
    row.Id = HERO;
    row.ProgressionId = HERO_PROGRESSION;
    row.VehicleRole = static_cast<int32_t>(data::UnitRole::VehicleRecon);
    row.Rarity = 1;
    data::MercenarySkillData skill;
    skill.SkillId = HERO_SKILL;
    skill.LevelUnlocked = 1;
    row.skillData = {skill};
    pTable.mercenaries.push_back(row);
    // Indexing creates the entry for the progression and emplace() gives it an empty level map,
    // which the loop then fills for levels 1 to 20; the mercenary held in the test, at level 3,
    // lies inside that range.
    auto& levels = pTable.levelDataByProgressionId[HERO_PROGRESSION].emplace();
    for (int32_t level = 1; level <= 20; ++level) levels[level] = data::MercenaryLevelData{1000, 400, std::nullopt};
  });
  testing::PatchBundleTable<data::SkillDataRoot>(pBundles, "Skills.bytes", [](data::SkillDataRoot& pTable) {
    data::SkillData skill;
    skill.Id = HERO_SKILL;
    skill.Reference = std::string("skill_skilled");
    skill.ProgressionReference = std::string("skilled_costs");
    pTable.skillsById[HERO_SKILL] = skill;
    // The key has to equal the skill's ProgressionReference above.
    auto& costs = pTable.skillUpgradeCostsPerLevelByReference["skilled_costs"].emplace();
    // Gives 10, 20 and 30 for levels 1, 2 and 3: 60 in all, far below the 8000 held, so the cost
    // cannot be what stops the upgrade.
    for (int32_t level = 1; level <= 3; ++level) costs[level] = std::vector<data::Obtainable>{{1, 1, 10 * level}};
  });
  testing::PatchBundleTable<data::UnitGameDataStorage>(pBundles, "UnitStatsData.bytes", [](data::UnitGameDataStorage& pTable) {
    // The unit list is optional in the table; it is made only when absent, so units already there
    // are kept.
    if (!pTable.units) pTable.units.emplace();
    data::UnitData unit;
    unit.UnitId = 4203;
    unit.Name = "Recon 1";
    // The same role as the mercenary row's VehicleRole.
    unit.Role = data::UnitRole::VehicleRecon;
    unit.Category = data::UnitCategory::Vehicle;
    unit.Tier = 1;
    pTable.units->push_back(unit);
  });
}

class HeroDetailSkillUpgradeInstallerTest : public testing::BundleClientTest {
 protected:
  HeroDetailSkillUpgradeInstallerTest() : BundleClientTest("vyk-hero-detail-skills") {}

  // Hides the base class's StartClient, so the call inside must be qualified: unqualified, it
  // would find only this one-argument version.
  void StartClient(const std::function<void(::vyk::nettest::Server&)>& pServer) {
    BundleClientTest::StartClient(pServer, [](const fs::path& pBundles) { AddHeroRows(pBundles); });
  }
  // Answers null while there is no stack, no "HUD" layer or no hero window that has finished its
  // setup, so a test can poll it from the first frame on.
  HeroDetailUI* FindWindow() const {
    WindowUIStack* stack = Stack();
    const LayerData* layer = stack != nullptr ? WindowUIStackHelper::FindLayer("HUD", stack->GetStackLayerIndexMap(), stack->GetStackLayers()) : nullptr;
    for (size_t i = 0; layer != nullptr && i < layer->windows.size(); ++i) {
      if (auto* typed = dynamic_cast<HeroDetailUI*>(layer->windows[i].Get()); typed != nullptr && typed->IsSetup()) return typed;
    }
    return nullptr;
  }
  // Looked up afresh at each call and possibly null until the roster is published; the first wait
  // in the test checks for that.
  std::shared_ptr<MercenarySharedData> Roster() const {
    return container->Resolve<library::IDataCenter>()->GetData<MercenarySharedData>(MercenarySharedData::KEY);
  }
};

TEST_F(HeroDetailSkillUpgradeInstallerTest, AnUpgradePressedInTheWindowKeepsTheMercenarysLevelExperienceAndGear) {
  // The mercenary at level 3 with 40 experience, its skill learned at level 1 and a piece worn in
  // its first slot.
  network::playerdocument::protobuf::MercenaryDTOProto held;
  held.id = HERO;
  held.level = 3;
  held.xp = 40;
  held.skills = {{HERO_SKILL, 1, {}}};
  held.gear = {{0, 70001, {}}};
  // A fatal failure inside a helper only leaves the helper; this wrapper ends the test as well.
  ASSERT_NO_FATAL_FAILURE(StartClient([&](::vyk::nettest::Server& pServer) {
    // The patch holds its own copy of the mercenary and so does not depend on this local.
    pServer.protocol.AddDocumentPatch([held](network::playerdocument::protobuf::PlayerBaseDocumentDTOProto& pDocument) {
      if (!pDocument.mercenaries) pDocument.mercenaries.emplace();
      pDocument.mercenaries->mercenaries.push_back(held);
    });
    localserver::ArmiesOptions armies;
    // The script starts from the same record as the player document, so both agree on level 3, 40
    // experience and the worn piece.
    armies.mercenaries = {held};
    localserver::ArmiesScript(armies).Install(pServer.protocol);
  }));
  ASSERT_TRUE(RunUntil([&] { return Roster() && Roster()->GetMercenaryInstance(HERO) != nullptr; })) << "the roster holds the mercenary";
  const data::MercenaryData* record = container->Resolve<IGameData>()->Mercenaries()->GetMercenaryFromId(HERO);
  ASSERT_NE(record, nullptr);
  ASSERT_NE(Stack(), nullptr);
  Stack()->OpenWindow(std::make_shared<HeroDetailUIData>(record, Roster()->GetMercenaryInstance(HERO)));
  engine::GameObject* upgrade = nullptr;
  std::string rows;
  ASSERT_TRUE(RunUntil([&] {
    // Cleared on each poll, so the failure message lists only the rows of the last pass.
    rows.clear();
    HeroDetailUI* window = FindWindow();
    UIArray* list = window != nullptr && window->SkillsModule.Get() != nullptr ? window->SkillsModule->SkillArray.Get() : nullptr;
    for (UIModelContextBase* row : list != nullptr ? list->GetItems<UIModelContextBase>() : std::vector<UIModelContextBase*>{}) {
      int32_t skill = 0;
      std::string progress;
      row->SearchWithKey("ProgressState", progress, false);
      row->SearchWithKey("SkillId", skill, false);
      rows += std::to_string(skill) + " " + progress + "; ";
      // Skipped after the row was noted, so that hidden rows and other skills still appear in the
      // failure message.
      if (!row->gameObject()->activeInHierarchy() || skill != HERO_SKILL) continue;
      engine::Transform* control =
          row->transform()->Find(std::string(HeroDetailUI::SKILL_PROGRESS_STATES) + "/Default/" + HeroDetailUI::UPGRADE_SKILL_BUTTON);
      // The button sits under the "Default" progress state; finding it is not enough, as it counts
      // only when it and its parents are active.
      if (control != nullptr && control->gameObject()->activeInHierarchy()) upgrade = control->gameObject();
    }
    return upgrade != nullptr;
  })) << "the window shows no upgrade button of the skill (rows: " << rows << ")";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*upgrade, ""));
  // Waits on the client's own roster, not on the request, and fetches the mercenary again each
  // frame, so a replaced instance is seen too.
  ASSERT_TRUE(RunUntil([&] { return Roster()->GetMercenaryInstance(HERO)->GetSkillLevel(HERO_SKILL) == 2; }))
      << server->protocol.Received("UpgradeMercSkillNetRequest").size() << " upgrade requests sent";
  // One press, one request. This must be fatal, since the next lines read element 0.
  ASSERT_EQ(server->protocol.Received("UpgradeMercSkillNetRequest").size(), 1U);
  EXPECT_EQ(server->protocol.Received("UpgradeMercSkillNetRequest")[0]["mercId"], HERO);
  EXPECT_EQ(server->protocol.Received("UpgradeMercSkillNetRequest")[0]["skill"], HERO_SKILL);
  const auto after = Roster()->GetMercenaryInstance(HERO);
  EXPECT_EQ(after->Level(), 3) << "the push keeps the mercenary's level";
  EXPECT_EQ(after->Experience(), 40);
  // The parentheses around the map keep the macro from splitting its arguments at the commas
  // inside.
  EXPECT_EQ(after->GetAllGearBySlotIndex(), (std::map<int32_t, int64_t>{{0, 70001}})) << "and its worn gear";
}

}  // namespace
}  // namespace vyk::quillon
