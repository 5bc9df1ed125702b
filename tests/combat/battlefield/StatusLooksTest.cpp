// Status looks on vehicle models: the model-effect cycle through property blocks, the shader's
// global values and the status switches.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "combat/battlefield/ChangePropPerObjectExp.h"
#include "data/core/BattleGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "tests/app/NullGameData.h"
#include "tests/combat/LooksGameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MaterialPropertyBlock.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"

namespace vyk::quillon::testing {
namespace {

namespace fs = std::filesystem;

class StatusLooks : public ::testing::Test {
 protected:
  void SetUp() override {
    // The resource folder is a global setting, so the old value is remembered here and put back in
    // TearDown.
    previousFolder = engine::Resources::Folder();
    // ctest runs every case in a process of its own, side by side, and heap addresses repeat across
    // processes: the process id keeps one case's tear-down off another's files.
    folder = fs::temp_directory_path() / ("status_looks_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder / "Debug/VFX/VFXSettings");
    // posX differs between the two files so that a test can tell which look is shown: it arrives
    // in the property blocks as "_IndexX", 1 for Burn and 2 for Frost.
    Write("Burn", R"({"mainColor": [1, 0, 0, 1], "edge": 0.5, "posX": 1})");
    Write("Frost", R"({"mainColor": [0, 0, 1, 1], "edge": 0.25, "posX": 2})");
    Write("Broken", R"({"edge": "wide"})");
    engine::Resources::SetFolder(folder.string());
    // Sized for the tile counts: with tiles of 128 pixels, 1280 gives exactly 10, while 720 does
    // not divide evenly and shows the rounding down.
    engine::Screen::SetResolution(1280, 720);
    model = engine::GameObject::Create("Tank");
    auto* vehicle = model->AddComponent<VehicleModelController>();
    // Two renderers, so that each check on a property sees two values and a look applied to only
    // one of them fails.
    for (const char* part : {"Hull", "Turret"}) {
      engine::GameObject* piece = engine::GameObject::Create(part);
      piece->transform()->SetParent(model->transform(), false);
      auto* renderer = piece->AddComponent<engine::MeshRenderer>();
      renderer->SetSharedMaterial("TankMaterial");
      vehicle->vehicleRenderers.push_back(renderer);
    }
    looks = model->AddComponent<ChangePropPerObjectExp>();
  }
  void TearDown() override {
    engine::Resources::SetFolder(previousFolder);
    engine::Screen::SetResolution(1920, 1080);
    // The overload with an error code does not throw, so a folder that cannot be deleted does not
    // fail a test that has otherwise passed.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  void Write(const std::string& pName, const std::string& pText) {
    // The stream is a temporary and closes at the end of the statement, so the file is complete on
    // disk before anything loads it.
    std::ofstream(folder / "Debug/VFX/VFXSettings" / (pName + ".json")) << pText;
  }
  std::vector<engine::Renderer*> Renderers() const {
    std::vector<engine::Renderer*> renderers;
    for (const auto& renderer : model->GetComponent<VehicleModelController>()->vehicleRenderers) {
      renderers.push_back(renderer.Get());
    }
    return renderers;
  }
  // Reads the named value back from each renderer's property block, in the order of the vehicle's
  // list. A value that was never set comes back as -1, which keeps it apart from a real 0.
  std::vector<float> Property(const char* pName) const {
    std::vector<float> values;
    for (engine::Renderer* renderer : Renderers()) {
      engine::MaterialPropertyBlock block;
      engine::PropertyBlocks::Get(*renderer, block);
      values.push_back(block.GetFloat(pName).value_or(-1));
    }
    return values;
  }
  engine::Engine engine;
  std::string previousFolder;
  fs::path folder;
  engine::GameObject* model = nullptr;
  ChangePropPerObjectExp* looks = nullptr;
};

TEST_F(StatusLooks, NoStatusesSwitchTheEdgeOffAndTheScreenIsCountedInWholeTiles) {
  engine.Step(0.1f);
  // Nothing has called UpdateStatuses yet, so the step itself must write the 0; without that write
  // the result would be -1.
  EXPECT_EQ(Property("_DisplayCheck"), (std::vector<float>{0, 0}));
  EXPECT_EQ(engine::Shader::GetGlobalFloat("_ScreenTileWidth"), 10.0f);
  EXPECT_EQ(engine::Shader::GetGlobalFloat("_ScreenTileHeight"), 5.0f) << "720 / 128 = 5.625: 5";
  EXPECT_TRUE(engine::Shader::GetGlobalFloat("_GameTime").has_value());
  // Looks go through property blocks alone: writing to the shared material would change every
  // other model that uses it.
  for (engine::Renderer* renderer : Renderers()) {
    EXPECT_EQ(renderer->sharedMaterial(), "TankMaterial") << "the shared material is untouched";
  }
}

TEST_F(StatusLooks, ModelEffectsAlternateEveryTwoSecondsAndARemovalWaitsForTheNextStep) {
  const std::map<int32_t, std::vector<std::string>> loadouts = {{7, {"Burn"}}, {9, {"Frost", "Missing"}}};
  // Stands in for the look-up of a status's effects; an id without an entry, such as 12 below,
  // gives an empty list.
  const auto effectsOf = [&](int32_t pId) {
    auto found = loadouts.find(pId);
    return found == loadouts.end() ? std::vector<std::string>{} : found->second;
  };
  looks->UpdateStatuses({7, 9, 12}, effectsOf);
  // The lists are joined in the order of the ids, and "Missing" is kept although no settings exist
  // for it; that only matters when its turn comes.
  EXPECT_EQ(looks->ModelVFXNames(), (std::vector<std::string>{"Burn", "Frost", "Missing"}));
  engine.Step(0.1f);  // the first step shows entry 0
  EXPECT_EQ(Property("_IndexX"), (std::vector<float>{1, 1}));
  EXPECT_EQ(Property("_DisplayCheck"), (std::vector<float>{1, 1}));
  // One second into Burn's turn; the next step completes the two seconds and brings Frost.
  engine.Step(1.0f);
  EXPECT_EQ(Property("_IndexX"), (std::vector<float>{1, 1})) << "2 seconds each";
  engine.Step(1.0f);
  EXPECT_EQ(Property("_IndexX"), (std::vector<float>{2, 2}));
  // The turn passes to "Missing". It has no settings file, so nothing is written and Frost's value
  // of 2 remains.
  engine.Step(2.0f);
  EXPECT_EQ(Property("_IndexX"), (std::vector<float>{2, 2})) << "no settings resource: the previous look stays";

  // The index stands at 2 and the new list has one entry, so the old index no longer fits.
  looks->UpdateStatuses({9}, effectsOf);
  EXPECT_EQ(Property("_IndexX"), (std::vector<float>{2, 2})) << "not at once";
  engine.Step(2.0f);
  // The index has to be checked by itself: Frost at index 0 also shows 2, the value left over from
  // before, so the property alone could not prove the restart.
  EXPECT_EQ(looks->CurrentDisplayIndex(), 0) << "a shorter list restarts at 0";
  EXPECT_EQ(Property("_IndexX"), (std::vector<float>{2, 2}));

  looks->UpdateStatuses({}, effectsOf);
  // With the list empty, the next change switches the display off; as with a removal,
  // UpdateStatuses does not do it by itself.
  engine.Step(2.0f);
  EXPECT_EQ(Property("_DisplayCheck"), (std::vector<float>{0, 0}));
  EXPECT_THROW(BattleReplayEffectSettings::FromJson("Broken", R"({"edge": "wide"})"), std::runtime_error);
}

// Game data holding status display packages and the battle data's effect loadouts.
class StatusGameData final : public LooksGameData {
 public:
  StatusGameData() {
    data::DisplayPackageDataStorage packages;
    const auto withLoadout = [](const char* pReference) {
      data::DisplayPackageData package;
      package.contents["FXLoadoutReference"] = pReference;
      return package;
    };
    packages.generalPackages[7] = withLoadout("Burning");
    packages.generalPackages[8] = withLoadout("NoSuchLoadout");
    packages.generalPackages[9] = data::DisplayPackageData{};  // no reference
    packages.generalPackages[10] = withLoadout("Chilled");
    // The storage is moved from here, so all packages must have been added before this line.
    displayPackages = std::make_shared<DisplayPackageGameData>(std::move(packages));
    data::BattleGameDataStorage battle;
    // A row's model effect is optional; a row without one must be skipped when names are
    // collected, not end the walk through its loadout.
    const auto effect = [](std::optional<std::string> pModel) {
      data::FXData row;
      row.modelVFX = std::move(pModel);
      return row;
    };
    // Both loadouts name "BurnEdge", so two statuses together can yield the same effect twice.
    battle.fxLoadout = std::vector<data::FXLoadoutData>{
        {std::string("Burning"), std::vector<data::FXData>{effect("BurnEdge"), effect(std::nullopt), effect("SmokeEdge")}},
        {std::string("Chilled"), std::vector<data::FXData>{effect(""), effect("BurnEdge")}}};
    HoldBattle(battle);
  }
};

TEST_F(StatusLooks, StatusesNameTheirModelEffectsThroughDisplayPackagesAndLoadouts) {
  auto gameData = std::make_shared<StatusGameData>();
  // 7: two model effects (the row without one is skipped); 8: a reference without a loadout; 9:
  // no reference; 11: no package; 10: a loadout repeating an effect already shown.
  looks->UpdateStatuses({7, 8, 9, 11, 10}, gameData);
  // Statuses 8, 9 and 11 contribute nothing but do not stop the walk, so the effect of 10 still
  // follows. Repeats are kept: "BurnEdge" is listed once for 7 and once for 10.
  EXPECT_EQ(looks->ModelVFXNames(), (std::vector<std::string>{"BurnEdge", "SmokeEdge", "BurnEdge"}));
  looks->UpdateStatuses({}, gameData);
  EXPECT_TRUE(looks->ModelVFXNames().empty());
  // The null pointer is given its full type to select the overload that takes game data rather
  // than the one that takes a function.
  looks->UpdateStatuses({7}, std::shared_ptr<const IGameData>());  // no game data bound: nothing
  EXPECT_TRUE(looks->ModelVFXNames().empty());
}

TEST_F(StatusLooks, OppositeSwitchesExcludeEachOther) {
  // The settings are named so that the list can be checked for which entry it holds and not only
  // for its length.
  BattleReplayEffectSettings up;
  up.name = "up";
  BattleReplayEffectSettings down;
  down.name = "down";
  looks->attackColorSettings = up;
  looks->attackDownColorSettings = down;
  looks->burnSettings = BattleReplayEffectSettings{};
  looks->attackDown = true;
  looks->burn = true;
  // The switches are plain fields; changing them has no effect on the list until this call
  // compares them with it.
  looks->ApplyStatusSwitches();
  ASSERT_EQ(looks->StatusList().size(), 2u);
  // Set while attackDown is still on, so both opposites are requested at once and the newly
  // switched one has to win.
  looks->attackUp = true;
  looks->ApplyStatusSwitches();
  ASSERT_EQ(looks->StatusList().size(), 2u);
  // The length stays at 2 because "down" leaves as "up" joins. The burn entry was there first and
  // "up" is appended after it, hence the look at the back.
  EXPECT_EQ(looks->StatusList().back()->name, "up");
  // The losing switch is cleared as well as its entry; left on, it would ask for "down" again at
  // the next call.
  EXPECT_FALSE(looks->attackDown);
  looks->burn = false;
  looks->ApplyStatusSwitches();
  ASSERT_EQ(looks->StatusList().size(), 1u);
  EXPECT_EQ(looks->StatusList().front()->name, "up");
}

}  // namespace
}  // namespace vyk::quillon::testing

#include "combat/battlefield/FXManager.h"
#include "combat/replay/BattleReplayCombatHandler.h"
#include "records/CSVToJSONUtil.h"

namespace vyk::quillon::testing {
namespace {

// The timeline's preloading: a status effect's display package names a loadout per key; its
// visual effects are loaded into the effect pools with the count as buffer and limit.
TEST(TimelinePreloading, EffectsOfTheLoggedStatusesFillTheirPools) {
  // Declared first so that it is destroyed last, after the manager and the other locals that
  // depend on it.
  engine::Engine engine;
  engine::GameObject* spark = engine::GameObject::Create("SparkTemplate");
  spark->SetActive(false);
  engine::Resources::RegisterTemplate("FX/Spark", spark);
  engine::GameObject* smoke = engine::GameObject::Create("SmokeTemplate");
  smoke->SetActive(false);
  engine::Resources::RegisterTemplate("FX/Smoke", smoke);

  data::DisplayPackageDataStorage packages;
  data::DisplayPackageData burn;
  burn.contents["FXLoadoutReference"] = "BurnLoadout";
  // Two keys of one package point at different loadouts, so the idle counts below show which key
  // was followed.
  burn.contents["SourceActionFXLoadReference"] = "SourceLoadout";
  // Packages are stored under the hash of the status name, whereas the timeline is given plain
  // names; both sides must use the same hash to meet.
  packages.generalPackages[CSVToJSONUtil::GetStringHash("Burn")] = burn;
  data::BattleGameDataStorage battle;
  data::FXData sparkRow;
  sparkRow.vfx = "FX/Spark";
  data::FXData smokeRow;
  smokeRow.vfx = "FX/Smoke";
  battle.fxLoadout = std::vector<data::FXLoadoutData>{{std::string("BurnLoadout"), std::vector<data::FXData>{sparkRow}},
                                                      {std::string("SourceLoadout"), std::vector<data::FXData>{smokeRow}}};
  // The class fills itself with its own packages and loadouts; both are replaced below, so only
  // the data of this test is in play.
  auto gameData = std::make_shared<StatusGameData>();
  gameData->displayPackages = std::make_shared<DisplayPackageGameData>(std::move(packages));
  auto table = std::make_shared<BattleGameData>();
  table->Init(battle);
  gameData->battleData = table;

  FXManager effects(nullptr);
  effects.SetUnloadUnusedAssets([](bool) {});
  effects.InitializeSystem();
  engine::GameObject* holder = engine::GameObject::Create("Timeline");
  auto* timeline = holder->AddComponent<BattleReplayCombatHandler>();
  timeline->SetPreloadServices(gameData, &effects);

  // "Unknown" has no package and is passed over. The second "Burn" finds 5 idle effects, already
  // the limit, and adds none; without the limit the pool would hold 10.
  timeline->PreloadVFXForReferences({"Burn", "Unknown", "Burn"}, "FXLoadoutReference", 5);
  EXPECT_EQ(effects.IdleCount("FX/Spark"), 5u) << "met twice, the pool already holds the limit";
  EXPECT_EQ(effects.IdleCount("FX/Smoke"), 0u) << "another key's loadout";
  timeline->PreloadVFXForReferences({"Burn"}, "SourceActionFXLoadReference", 2);
  EXPECT_EQ(effects.IdleCount("FX/Smoke"), 2u);
  timeline->PreloadVFXForReferences({"Burn"}, "TargetActionFXLoadReference", 2);
  // 5 sparks and 2 smokes: the total over all pools is unchanged by the call with the absent key.
  EXPECT_EQ(effects.InstanceCount(), 7u) << "a key the package lacks loads nothing";
  EXPECT_TRUE(timeline->AudioEventsPreloaded().empty()) << "no sounds without an audio system";
  // Empties the pools while the engine that holds their objects is still alive.
  effects.Purge();
}

}  // namespace
}  // namespace vyk::quillon::testing
