// The skill previews in scenes of their own: the mercenaries at a level, and a skill's texts at
// a level read from a game data folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/runtime/GameContainer.h"
#include "core/DataCenter.h"
#include "data/core/SkillGameData.h"
#include "logic/preview/IPreviewInstaller.h"
#include "logic/preview/MercenaryModelContextConverter.h"
#include "logic/preview/SimulationGameData.h"
#include "logic/preview/SkillDemo.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/data/core/HeroTablesFixture.h"
#include "tests/logic/TextTableFixture.h"

#if defined(VYK_DEBUG)

namespace vyk::quillon {
namespace {

using namespace demo;
using testing::Hash;
namespace fs = std::filesystem;

// An installer that finishes when the test sets the flag. It is cloneable so that an instantiated
// copy of its game object carries an installer of its own.
class FakeInstaller final : public engine::Cloneable<FakeInstaller>, public IPreviewInstaller {
 public:
  bool IsFinished() const override { return finished; }
  bool finished = false;
};

// Stands for the mercenary converter: the facts of each mercenary it is given.
class RecordingConverter final : public IMercenaryModelContextConverter {
 public:
  library::ValueDictionaryPtr ToModelContext(SimMercenary& pMercenary, const IGameData&, library::IDataCenter&,
                                             bool pExpandedSkills) override {
    auto entry = std::make_shared<library::ValueDictionary>();
    (*entry)["id"] = pMercenary.mercenaryId;
    (*entry)["level"] = pMercenary.level;
    (*entry)["unit"] = pMercenary.unit.unitId;
    (*entry)["amount"] = pMercenary.unit.amount;
    // The sum shows in one number whether every skill was forced to the level: two skills at level
    // 2 give 4, at level 3 they give 6.
    int32_t skillLevels = 0;
    for (const auto& skill : pMercenary.skills) skillLevels += skill.level;
    (*entry)["skillLevels"] = skillLevels;
    (*entry)["expanded"] = pExpandedSkills;
    return entry;
  }
};

// Copies the first fixture row and changes only name, id and role, so each mercenary made here
// shares the levels and skills of that row and differs just in which unit fits it.
data::MercenaryData Mercenary(const std::string& pName, data::UnitRole pRole) {
  data::MercenaryData row = testing::MercenaryRoot().mercenaries[0];
  row.Reference = pName;
  row.Id = Hash(pName);
  row.VehicleRole = static_cast<int32_t>(pRole);
  return row;
}

// Ada (assault), Cat (heavy: no unit has that role) and Bob (recon), in that table order, all on
// the three levels of "hero" (troop limits 100, 200, 300).
class DemoGameData final : public testing::HeroGameData {
 public:
  DemoGameData() {
    auto root = testing::MercenaryRoot();
    // Cat goes between Ada and Bob, so skipping her must not stop the walk through the table or
    // disturb the order of the rest.
    root.mercenaries.push_back(Mercenary("Cat", data::UnitRole::VehicleHeavy));
    root.mercenaries.push_back(Mercenary("Bob", data::UnitRole::VehicleRecon));
    mercenaries = MercenariesGameData::Create(codec::EncodeTable(root));
  }
};

class SkillDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    container.BindInstance<IGameData>(std::shared_ptr<IGameData>(gameData));
    container.BindInstance<library::IDataCenter>(std::shared_ptr<library::IDataCenter>(std::make_shared<library::DataCenter>()));
    // Derived fixtures clear this flag before they call this method, to leave the converter
    // unbound.
    if (withConverter) {
      container.BindInstance<IMercenaryModelContextConverter>(std::shared_ptr<IMercenaryModelContextConverter>(converter));
    }
    // The container is published before the demo is activated, so the demo can resolve its
    // services from the moment it wakes.
    library::GameContainer::SetDiContainer(&container);
    auto* root = engine::GameObject::Create("skills");
    // The object stays inactive while its components are added and their fields filled; activating
    // it at the end lets the demo start with everything assigned.
    root->SetActive(false);
    installer = root->AddComponent<FakeInstaller>();
    loadingScreen = engine::GameObject::Create("loading");
    loadingScreen->SetActive(false);
    afterLoading = engine::GameObject::Create("after loading");
    afterLoading->SetActive(false);
    context = engine::GameObject::Create("context")->AddComponent<UIModelContextBase>();
    demo = root->AddComponent<SkillDemo>();
    demo->installer = installer;
    demo->loadingScreen = loadingScreen;
    demo->turnOnAfterLoading = afterLoading;
    demo->level = 2;
    demo->contextBase = context;
    root->SetActive(true);
  }
  // The global pointer refers to a member of this fixture and has to be cleared before that member
  // is destroyed.
  void TearDown() override { library::GameContainer::SetDiContainer(nullptr); }

  // Each written mercenary as "id unit amount level skillLevels".
  std::vector<std::vector<int64_t>> Written() {
    std::vector<std::vector<int64_t>> rows;
    const auto found = context->Blackboard().find(SkillDemo::MERCENARIES_KEY);
    // A missing key and an empty list both come back as no rows. Tests that need to tell them
    // apart ask the blackboard for the key as well.
    if (found == context->Blackboard().end() || !found->second.AsList()) return rows;
    for (const auto& entry : *found->second.AsList()) {
      const auto& d = *entry.AsDictionary();
      EXPECT_EQ(d.at("expanded"), library::Value(true)) << "skills are always expanded";
      rows.push_back({d.at("id").ToInt64(), d.at("unit").ToInt64(), d.at("amount").ToInt64(), d.at("level").ToInt64(),
                      d.at("skillLevels").ToInt64()});
    }
    return rows;
  }
  void Step(int pFrames) {
    for (int i = 0; i < pFrames; ++i) engine.Step(1.0F / 30);
  }

  bool withConverter = true;
  // Members are destroyed in reverse order, so the engine outlives the container and the shared
  // objects declared after it.
  engine::Engine engine;
  di::Container container;
  std::shared_ptr<DemoGameData> gameData = std::make_shared<DemoGameData>();
  std::shared_ptr<RecordingConverter> converter = std::make_shared<RecordingConverter>();
  FakeInstaller* installer = nullptr;
  engine::GameObject* loadingScreen = nullptr;
  engine::GameObject* afterLoading = nullptr;
  UIModelContextBase* context = nullptr;
  SkillDemo* demo = nullptr;
};

TEST_F(SkillDemoTest, WaitsForTheInstallerThenWritesEveryMercenaryAtTheLevel) {
  // The set-up left the loading screen off, so finding it on after these frames means the demo
  // itself switched it on while waiting.
  Step(3);
  EXPECT_TRUE(loadingScreen->activeSelf());
  EXPECT_FALSE(afterLoading->activeSelf());
  EXPECT_TRUE(Written().empty());
  installer->finished = true;
  Step(2);
  EXPECT_FALSE(loadingScreen->activeSelf());
  EXPECT_TRUE(afterLoading->activeSelf());
  // Table order; Cat's role has no unit; every skill forced to the level (two skills at 2); the
  // first unit of the role in unit table order with the level's troop limit.
  EXPECT_EQ(Written(), (std::vector<std::vector<int64_t>>{{Hash("Ada"), Hash("assault_1"), 200, 2, 4},
                                                          {Hash("Bob"), Hash("recon_1"), 200, 2, 4}}));
}

TEST_F(SkillDemoTest, SetLevelTakesWholeNumbersOnly) {
  installer->finished = true;
  Step(2);
  // Blanks around the number are accepted. The rows are rewritten at once, with no frame stepped:
  // the troop limit of level 3 is 300, and two skills at 3 sum to 6.
  EXPECT_TRUE(demo->SetLevel(" 3 "));
  EXPECT_EQ(Written(), (std::vector<std::vector<int64_t>>{{Hash("Ada"), Hash("assault_1"), 300, 3, 6},
                                                          {Hash("Bob"), Hash("recon_1"), 300, 3, 6}}));
  // A word, a fraction, an empty text and a number above the 32-bit maximum of 2147483647 are all
  // refused, and both the level and the rows written for level 3 stay as they were.
  for (const char* text : {"three", "2.5", "", "99999999999"}) {
    EXPECT_FALSE(demo->SetLevel(text)) << text;
    EXPECT_EQ(demo->level, 3) << text;
    EXPECT_EQ(Written().size(), 2u) << text << ": nothing written again";
  }
  // A whole number is accepted even when no mercenary has data for it. The old rows are then
  // replaced by an empty list, and the check for the key tells that list from nothing having been
  // written.
  EXPECT_TRUE(demo->SetLevel("4"));
  EXPECT_TRUE(Written().empty()) << "no mercenary has level data at 4";
  EXPECT_TRUE(context->Blackboard().contains(SkillDemo::MERCENARIES_KEY));
}

class SkillDemoWithoutConverterTest : public SkillDemoTest {
 protected:
  void SetUp() override {
    // Must come before the base set-up, which reads the flag when it fills the container.
    withConverter = false;
    SkillDemoTest::SetUp();
  }
};

// The converter the installers bind: the UI binding's mercenary dictionaries.
class SkillDemoWithTheBindingsConverterTest : public SkillDemoTest {
 protected:
  void SetUp() override {
    // Keeps the recording converter out so that the interface is bound once, to the real one.
    // Binding it after the base set-up is early enough because no frame has been stepped and the
    // installer has not finished, so the demo has written nothing yet.
    withConverter = false;
    SkillDemoTest::SetUp();
    container.BindInstance<IMercenaryModelContextConverter>(
        std::shared_ptr<IMercenaryModelContextConverter>(std::make_shared<MercenaryModelContextConverter>(nullptr)));
  }
};

TEST_F(SkillDemoWithTheBindingsConverterTest, WritesTheMercenaryDictionaries) {
  installer->finished = true;
  Step(2);
  const auto found = context->Blackboard().find(SkillDemo::MERCENARIES_KEY);
  ASSERT_NE(found, context->Blackboard().end());
  ASSERT_TRUE(found->second.AsList());
  const auto& entries = *found->second.AsList();
  // Cat is left out here as well, so the entries line up with the two names below by index; the
  // size is asserted first because the loop reads one name per entry.
  ASSERT_EQ(entries.size(), 2u);
  const std::vector<std::string> names = {"Ada", "Bob"};
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& entry = *entries[i].AsDictionary();
    EXPECT_EQ(entry.at("MercenaryReference"), library::Value(names[i]));
    EXPECT_EQ(entry.at("Level"), library::Value(2));
    EXPECT_EQ(entry.at("TroopAmount"), library::Value(int64_t{200}));
    ASSERT_TRUE(entry.at("Skills").AsList());
    EXPECT_EQ(entry.at("Skills").AsList()->size(), 2u);
    EXPECT_TRUE(entry.contains("TotalPower"));  // skills expanded
  }
}

TEST_F(SkillDemoWithoutConverterTest, NothingIsWritten) {
  installer->finished = true;
  Step(2);
  // The wait still ends normally without a converter: the objects for after the loading come on,
  // and only the writing is skipped, so even the key is absent.
  EXPECT_TRUE(afterLoading->activeSelf());
  EXPECT_FALSE(context->Blackboard().contains(SkillDemo::MERCENARIES_KEY));
}

// --- skill texts ---------------------------------------------------------------------------------

// "Rally": one effect whose modifier is 10 + 5 per level above the first, 100 more at the
// skill's maximum level (3); "Mute": a skill whose progression the table lacks.
data::SkillDataRoot SkillRoot() {
  data::SkillDataRoot root;
  data::SkillData rally;
  rally.Reference = "Rally";
  rally.Id = Hash("Rally");
  rally.DisplayPackage.emplace();
  rally.DisplayPackage->contents.insert_or_assign("LocDescriptionReference", std::string("desc_rally"));
  rally.ProgressionReference = "costs";
  rally.effects = std::vector<std::string>{"Inspire"};
  root.skillsById.emplace(rally.Id, rally);
  // Copied from Rally with its description and effect intact, so the missing progression is the
  // only thing that can keep Mute from being described.
  data::SkillData mute = rally;
  mute.Reference = "Mute";
  mute.Id = Hash("Mute");
  mute.ProgressionReference = "missing";
  root.skillsById.emplace(mute.Id, mute);
  data::EffectData inspire;
  inspire.Reference = "Inspire";
  inspire.modifiers = {"Attack"};
  root.effectsByName.emplace("Inspire", inspire);
  // With these numbers level 1 gives 10, level 2 gives 10 + 5 = 15, level 3 gives 10 + 10 + 100 =
  // 120 with the bonus, and level 4 gives 10 + 15 = 25 without it.
  auto attack = std::make_shared<data::SkillModifierData>();
  attack->Value = 10;
  attack->ScaleValue = 5;
  attack->ScaleType = "LinearAdd";
  attack->LevelMaxValueBonus = 100;
  root.modifiersByName.emplace("Attack", attack);
  data::Map<int32_t, std::optional<std::vector<data::Obtainable>>> levels;
  // The costs themselves are empty lists; what counts is that levels 1 to 3 exist, which makes 3
  // the maximum level.
  for (int32_t level = 1; level <= 3; ++level) levels.emplace(level, std::vector<data::Obtainable>{});
  root.skillUpgradeCostsPerLevelByReference.emplace("costs", levels);
  return root;
}

// Runs the text screen on a folder that holds nothing but the skill table, with a text table that
// has the one description the skills refer to.
class TestSkillsLocDescriptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path base = fs::temp_directory_path() / ("vyk-skill-texts-" + std::to_string(::getpid()));
    // The placeholder names a modifier and one of its fields, so the shown text depends on the
    // value computed for "Attack" at the chosen level.
    texts.Load(base / "bundles", {{"desc_rally", "Attack +{Attack:Value}"}});
    folder = base / "GameData";
    fs::create_directories(folder);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the screen starts loading. The other tables are absent, which does not stop the load from
    // ending.
    std::ofstream(folder / "Skills.bytes", std::ios::binary) << codec::EncodeTable(SkillRoot());
    auto* root = engine::GameObject::Create("texts");
    root->SetActive(false);
    screen = root->AddComponent<TestSkillsLocDescriptions>();
    screen->gameDataFolder = folder.string();
    screen->outputText = root->AddComponent<engine::Text>();
    screen->levelText = engine::GameObject::Create("level")->AddComponent<engine::Text>();
    // Activated last, once the folder and both text fields are set, because the screen begins
    // loading from that folder when it starts.
    root->SetActive(true);
  }
  void TearDown() override {
    texts.Unload();
    // The parent folder holds both the text bundles and the game data, so removing it clears
    // everything the set-up wrote; the texts are unloaded first.
    fs::remove_all(folder.parent_path());
  }
  void LoadAll() {
    // The holder is null until the screen has started, hence the check before asking it whether it
    // is loaded. The limit of 100 frames ends the wait if the load does not.
    for (int frame = 0; frame < 100 && !(screen->GameData() && screen->GameData()->AreMainDataLoaded()); ++frame) {
      engine.Step(1.0F / 30);
    }
    ASSERT_TRUE(screen->GameData()->AreMainDataLoaded());
  }
  std::string Shown() const { return screen->outputText->text(); }

  engine::Engine engine;
  testing::TextTableFixture texts;
  fs::path folder;
  TestSkillsLocDescriptions* screen = nullptr;
};

TEST_F(TestSkillsLocDescriptionsTest, ShowsTheDescriptionAtTheLevelWithTheMaximumBonus) {
  LoadAll();
  EXPECT_NE(screen->GameData()->Skills(), nullptr) << "the holder of the screen loads its folder";
  screen->DisplaySkill("Rally");
  EXPECT_EQ(Shown(), "Attack +10") << "level 1 by default";
  // Only level 3, the maximum, gets the bonus of 100; level 4 lies past it and falls back to 10 +
  // 3 * 5 = 25. Level 0 is treated like level 1 and shows the plain 10. DisplaySkill is called
  // after each change because it is what writes the text.
  for (const auto& [level, text] : std::vector<std::pair<std::string, std::string>>{
           {"2", "Attack +15"}, {"3", "Attack +120"}, {"4", "Attack +25"}, {"0", "Attack +10"}}) {
    screen->SetLevel(level);
    screen->DisplaySkill("Rally");
    EXPECT_EQ(Shown(), text) << "level " << level;
  }
}

TEST_F(TestSkillsLocDescriptionsTest, BadNamesAndLevels) {
  LoadAll();
  // "rally" differs from a known skill by its first letter's case alone, so names are matched
  // exactly.
  for (const char* name : {"Nobody", "rally", ""}) {
    screen->DisplaySkill(name);
    EXPECT_EQ(Shown(), TestSkillsLocDescriptions::BAD_SKILL_REFERENCE) << name;
  }
  screen->SetLevel("3");
  EXPECT_EQ(screen->level, 3);
  // Text that is not a number resets the level to 0 and shows it, whereas the SkillDemo keeps its
  // previous level in that case.
  screen->SetLevel("max");
  EXPECT_EQ(screen->level, 0);
  EXPECT_EQ(screen->levelText->text(), "0");
  // A marker text, so that an untouched output can be told from one rewritten with the same words.
  screen->outputText->SetText("before");
  screen->DisplaySkill("Mute");
  EXPECT_EQ(Shown(), "before") << "a skill the tables cannot describe is logged and leaves the text";
}

TEST_F(TestSkillsLocDescriptionsTest, BeforeItsDataAreLoadedEverySkillIsUnknown) {
  // One frame is enough for the screen to create its holder but not for the holder to read its
  // files, which gives the state this test needs.
  engine.Step(1.0F / 30);
  ASSERT_NE(screen->GameData(), nullptr);
  ASSERT_FALSE(screen->GameData()->AreMainDataLoaded());
  screen->DisplaySkill("Rally");
  EXPECT_EQ(Shown(), TestSkillsLocDescriptions::BAD_SKILL_REFERENCE);
}

// Copies of the skill previews: each waits for, loads and writes through its own parts.
TEST_F(SkillDemoTest, ACopyWaitsForItsOwnInstaller) {
  engine::GameObject* copy = engine::Instantiate(demo->gameObject());
  ASSERT_NE(copy, nullptr) << "the preview can be copied";
  auto* copyDemo = copy->GetComponent<SkillDemo>();
  // References to parts inside the copied object are redirected to the copy's own parts, while
  // those that point outside it, such as the context, are kept.
  EXPECT_EQ(copyDemo->installer.Get(), copy->GetComponent<FakeInstaller>());
  EXPECT_EQ(copyDemo->contextBase.Get(), context) << "a context outside the copy stays";
  EXPECT_EQ(copyDemo->level, 2);
  Step(2);
  EXPECT_TRUE(Written().empty());
  // Only the copy's installer finishes. Both demos write to the same context, so the check that
  // the original installer is still unfinished shows that the rows came from the copy.
  copy->GetComponent<FakeInstaller>()->finished = true;
  Step(2);
  EXPECT_FALSE(Written().empty()) << "the copy went on when its own installer finished";
  EXPECT_FALSE(installer->finished);
}

TEST_F(TestSkillsLocDescriptionsTest, ACopyLoadsItsOwnHolderAndWritesItsOwnText) {
  LoadAll();
  engine::GameObject* copy = engine::Instantiate(screen->gameObject());
  ASSERT_NE(copy, nullptr) << "the screen can be copied";
  auto* copyScreen = copy->GetComponent<TestSkillsLocDescriptions>();
  // The loaded holder is not carried over with the copy, although the original has finished
  // loading by now.
  EXPECT_EQ(copyScreen->GameData(), nullptr) << "the copy loads a holder of its own when it starts";
  EXPECT_EQ(copyScreen->outputText.Get(), copy->GetComponent<engine::Text>());
  // The same wait as in LoadAll, which watches the original screen only.
  for (int frame = 0; frame < 100 && !(copyScreen->GameData() && copyScreen->GameData()->AreMainDataLoaded()); ++frame) {
    engine.Step(1.0F / 30);
  }
  ASSERT_NE(copyScreen->GameData(), nullptr);
  EXPECT_NE(copyScreen->GameData(), screen->GameData());
  // Marks the original's text, so a copy that wrote through the wrong reference would overwrite
  // the marker and be noticed below.
  screen->outputText->SetText("original");
  copyScreen->DisplaySkill("Rally");
  EXPECT_EQ(copyScreen->outputText->text(), "Attack +10");
  EXPECT_EQ(Shown(), "original") << "the copy writes into its own text";
}

}  // namespace
}  // namespace vyk::quillon

#endif  // VYK_DEBUG
