// The gear upgrade window on a game stack: junk selection against the slot count and the junk
// limit, locked slots, the experience and level preview, the combination values, and the
// re-reading after an upgrade.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "app/services/ScriptingTag.h"
#include "binding/lists/UIArray.h"
#include "platform/engine/Transform.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GearGameData.h"
#include "data/core/SkillGameData.h"
#include "data/text/GameText.h"
#include "heroes/GearManager.h"
#include "heroes/GearSharedDataInternal.h"
#include "heroes/KnownCombos.h"
#include "logic/actions/IGearUpgrades.h"
#include "logic/conditions/IObjectiveManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Slider.h"
#include "logic/conditions/SimFluidContext.h"
#include "screens/heroes/GearUpgradeUI.h"
#include "screens/heroes/HeroWindowScenes.h"
#include "screens/heroes/MercenaryCenterUI.h"
#include "data/core/TechSharedData.h"
#include "tests/app/NullGameData.h"
#include "tests/screens/heroes/HeroScreensSupport.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon {
namespace {

using library::Value;
using gear::GearInstanceData;

// Unique id of the one gear piece the record holds. It is kept far from the gear id 7, so a
// request that carried the gear id instead would fail the comparison in the upgrade test.
constexpr int64_t PIECE = 900;

// Gear 7 (property 1, progression 70 of four levels needing 100 each); junk 101 (75 experience,
// property 3), 102 (no experience, no property) and 103 (10 experience); combination {1,3} 10%;
// tiers 5% x1.5 and 50% x2; "JunkConsumeLimit" as set; the condition rows "junkConsumeN".
class UpgradeGameData final : public testing::NullGameData {
 public:
  // Builds the tables once. Each storage object is filled first and then moved or copied into a
  // const game-data object, so a test that wants other data has to build a new object and put it
  // in the public pointer, as SetLimit does.
  UpgradeGameData() {
    data::GearGameDataStorage storage;
    auto row = std::make_shared<data::GearData>();
    row->Id = 7;
    row->ProgressionId = 70;
    row->Reference = std::string("blade");
    // The gear brings only half of the combination {1,3}. Junk 101 brings the 3, while 102 and 103
    // bring nothing, so a test chooses whether the combination is active by the junk it presses.
    row->properties = {1};
    // This 70 is a skill id and the 70 of ProgressionId is a key of the level table. The two are
    // looked up in different tables, so changing one does not require changing the other.
    row->skillIds = {70};
    storage.gear.push_back(row);
    // Junk 101 gives both experience and a property, 102 gives neither and so changes nothing but
    // the selection, and 103 gives a small plain amount that can land exactly on a level's
    // requirement.
    for (const auto& [id, xp, properties] :
         {std::tuple{101, 75, std::vector<int32_t>{3}}, std::tuple{102, 0, std::vector<int32_t>{}}, std::tuple{103, 10, std::vector<int32_t>{}}}) {
      auto junk = std::make_shared<data::JunkData>();
      junk->Id = id;
      junk->Experience = xp;
      junk->properties = properties;
      storage.junk.push_back(junk);
    }
    auto combo = std::make_shared<data::GearPropertyComboData>();
    combo->properties = {1, 3};
    combo->BonusPercentAdded = 10;
    storage.propertyCombos.push_back(combo);
    // The combination's 10% passes the 5% tier and stays below the 50% one. The current multiplier
    // is therefore 1.5 and the next one 2.0, and with no combination the current is 1 and the next
    // 1.5.
    storage.propertyComboBonuses = {{5, 1.5F}, {50, 2.0F}};
    data::GearGameDataStorage::LevelsByLevel levels;
    // Levels run from 1 to 4, which makes 4 the maximum level. The requirement is counted per
    // level rather than as a running total: going from level 1 to level 3 uses up 100 twice.
    for (int32_t level = 1; level <= 4; ++level) levels.emplace(level, data::GearLevelData{100, std::nullopt});
    storage.levelDataByReference.emplace(70, levels);
    gear = std::make_shared<const GearGameData>(std::move(storage));
    SetLimit(3);
    // The gear's skill 70 ("BLADE_SKILL_DESC"), of three levels.
    data::SkillDataRoot skillRoot;
    data::SkillData skill;
    skill.Id = 70;
    skill.ProgressionReference = std::string("bladeSkill");
    skill.DisplayPackage = herotest::Package({{"LocDescriptionReference", "BLADE_SKILL_DESC"}});
    skillRoot.skillsById[70] = skill;
    // emplace() creates the level map inside its holder and returns a reference to it, so the loop
    // below fills the stored map directly. The costs are empty lists, since only the existence of
    // the levels 1 to 3 matters here.
    auto& costs = skillRoot.skillUpgradeCostsPerLevelByReference["bladeSkill"].emplace();
    for (int32_t level = 1; level <= 3; ++level) costs[level] = std::vector<data::Obtainable>{};
    skills = std::make_shared<const SkillGameData>(std::move(skillRoot));
  }
  // Replaces the whole variables object instead of changing it. Code that asks GameVariables()
  // afterwards gets the new limit, while a pointer fetched earlier still shows the old one.
  // Nothing is announced, so a test with an open window must also notify a data container.
  void SetLimit(int64_t pLimit) {
    data::GameVariablesDataStorage storage;
    storage.PlayerVariableByName["JunkConsumeLimit"] =
        data::PlayerVariable("JunkConsumeLimit", 1, std::make_shared<data::BoostableLong>(pLimit, std::vector<int32_t>{}, "Player"));
    variables = std::make_shared<const GameVariablesGameData>(storage);
  }
  std::shared_ptr<const GearGameData> Gear() const override { return gear; }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variables; }
  std::shared_ptr<const SkillGameData> Skills() const override { return skills; }
  // Makes a row the first time a reference is asked for and returns that same row afterwards. No
  // reference is ever missing, and the row's Reference repeats exactly what the caller asked for,
  // which lets a test read from a locked slot which condition the window looked up.
  std::shared_ptr<const data::ConditionData> GetConditionData(const std::string& pReference) const override {
    auto& row = conditions[pReference];
    if (!row) {
      row = std::make_shared<data::ConditionData>();
      row->Reference = pReference;
    }
    return row;
  }
  // The pointers are public so that a test can swap a table. The tests swap gear and skills before
  // opening the window, and change variables through SetLimit.
  std::shared_ptr<const GearGameData> gear;
  std::shared_ptr<const GameVariablesGameData> variables;
  std::shared_ptr<const SkillGameData> skills;
  // Mutable because GetConditionData is const yet adds the rows it is asked for.
  mutable std::map<std::string, std::shared_ptr<data::ConditionData>> conditions;
};

// The player's inventory, reduced to the junk amounts. Tests change amounts directly, as a server
// update would, and the window learns of it only when the container is notified or when it reads
// the inventory again by itself.
class Junk final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSub) const override { return GetObtainableQuantity(pType, pSub) > 0; }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSub) const override {
    // Only obtainable type 5 is held here, with the junk id as its sub id. Any other type counts
    // as zero, and so does a junk id that is not in the map.
    if (pType != 5) return 0;
    const auto found = amounts.find(pSub);
    return found == amounts.end() ? 0 : found->second;
  }
  // Appends to the caller's list without clearing it, in rising order of junk id because the map
  // is sorted.
  void GetObtainablesForType(int32_t pType, std::vector<data::Obtainable>& pOut) const override {
    if (pType != 5) return;
    for (const auto& [id, amount] : amounts) pOut.push_back(data::Obtainable{5, id, amount});
  }
  // Five pieces of 101 exceed the limit of 3, so a refused press in the limit test is due to the
  // limit and not to an empty stock. The single 103 serves the opposite case, where the stock runs
  // out first.
  std::map<int32_t, int64_t> amounts{{101, 5}, {102, 2}, {103, 1}};
};

// Records each reported event as one string, "event:progress:name". A level-up of the test gear
// thus reads "GearLevelUp:1:blade".
class Objectives final : public IObjectiveManager {
 public:
  SimFluidContext& FluidContext() override { return context; }
  void EvaluateEvent(const std::string& pEventName, int64_t pProgress) override {
    // The name is read from the context during the call, so the reporting code must have set it
    // before it evaluates the event. A name set afterwards would not appear in the record.
    events.push_back(pEventName + ":" + std::to_string(pProgress) + ":" + context.Get(SimFluidContext::Key::Name).ToDisplayString());
  }
  SimFluidContext context;
  std::vector<std::string> events;
};

// Opens the real window on the game stack over the fake data above. Tests change the record, the
// junk or the tables, press controls through the UI probe, let frames pass with Settle, and then
// read either the model context or the labels and states shown.
class GearUpgradeUITest : public gametest::GameWindowFixture {
 protected:
  // The base fixture comes first because the container and the data center used below belong to
  // it. Bindings, shared data, texts and window scenes are all in place before a test calls Open.
  void SetUp() override {
    GameWindowFixture::SetUp();
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<IObjectiveManager>(objectives);
    // The test keeps the internal type for its ReplaceGears, while the data container gets the
    // same object as GearSharedData. A replaced piece is therefore in the shared record at once,
    // without any notification.
    record = std::make_shared<gear::GearSharedDataInternal>(gameData);
    // The piece starts at level 1 with 20 experience. These are the 20 in the preview's 245 and in
    // the label "20/100".
    record->ReplaceGears({std::make_shared<GearInstanceData>(PIECE, 7, 20, 0, 1)});
    gearContainer = h.dataCenter->CreateDataContainer<GearSharedData>(GearSharedData::KEY, std::shared_ptr<GearSharedData>(record));
    h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(junk));
    testing::UseTexts({{"GEAR_UPGRADE_SCREEN", "Upgrade"}, {"BLADE_SKILL_DESC", "Slices twice"}});
    HeroWindowScenes::Register();
  }
  void TearDown() override {
    // The texts set by UseTexts are reached through static calls, so they would outlast this test
    // if they were not cleared here.
    GameText::Clear();
    GameWindowFixture::TearDown();
  }
  // Opens the window for PIECE and returns it, or null when it is not the top window of the "HUD"
  // layer after 20 frames. Callers assert on the result before using it. Every level-up event of
  // the window is counted in levelUps from here on.
  GearUpgradeUI* Open() {
    Stack()->OpenWindow(std::make_shared<GearUpgradeUIData>(PIECE));
    Settle(20);
    GearUpgradeUI* window = Top<GearUpgradeUI>("HUD");
    if (window != nullptr) window->OnGearLevelledUp.AddListener([this] { ++levelUps; });
    return window;
  }
  // The junk item of a junk id.
  static UIModelContextBase* Item(GearUpgradeUI* pWindow, int32_t pJunkId) {
    for (UIModelContextBase* item : pWindow->ItemList()->GetItems<UIModelContextBase>()) {
      Value context;
      if (item->SearchWithKey("Context", context, false)) {
        if (auto row = context.AsRecord<const data::JunkData>(); row && row->Id == pJunkId) return item;
      }
    }
    return nullptr;
  }
  // A press on a junk item or a slot (each is a control of its list).
  static bool PressOn(UIModelContextBase* pElement) {
    return pElement != nullptr && ::vyk::testing::UIProbe::Press(*pElement->gameObject(), "");
  }
  static std::vector<UIModelContextBase*> Slots(GearUpgradeUI* pWindow) {
    return pWindow->SequenceList()->GetItems<UIModelContextBase>();
  }
  template <class T>
  static T Read(UIModelContextBase* pContext, const std::string& pKey) {
    T value{};
    if (pContext != nullptr) pContext->SearchWithKey(pKey, value, true);
    return value;
  }

  std::shared_ptr<UpgradeGameData> gameData = std::make_shared<UpgradeGameData>();
  std::shared_ptr<gear::GearSharedDataInternal> record;
  std::shared_ptr<library::DataContainer<GearSharedData>> gearContainer;
  std::shared_ptr<Junk> junk = std::make_shared<Junk>();
  std::shared_ptr<Objectives> objectives = std::make_shared<Objectives>();
  // Raised by the listener that Open adds, so it counts only events raised after the window was
  // opened.
  int levelUps = 0;
};

TEST_F(GearUpgradeUITest, EachJunkItemIsTaggedForTheScriptsWithItsJunkId) {
  GearUpgradeUI* window = Open();
  ASSERT_NE(window, nullptr);
  for (int32_t id : {101, 102, 103}) {
    SCOPED_TRACE(id);
    UIModelContextBase* item = Item(window, id);
    ASSERT_NE(item, nullptr);
    // The tag is built from the junk id and not from the place in the list, for example
    // "JunkItem_102".
    EXPECT_TRUE(herotest::TaggedForTheScripts(item->transform(), "JunkItem_" + std::to_string(id)));
  }
}

TEST_F(GearUpgradeUITest, TheJunkLimitLocksTheLastSlotsWithTheFirstLockedConditionAndRefusesMore) {
  GearUpgradeUI* window = Open();
  ASSERT_NE(window, nullptr);
  // Four presses against a limit of 3. The stock of five would allow the fourth, so only the limit
  // can stop it.
  for (int i = 0; i < 4; ++i) PressOn(Item(window, 101));
  EXPECT_EQ(window->SelectedCount(), 3U) << "the fourth selection is refused";
  const auto slots = Slots(window);
  // The window always shows five slots here. With the limit at 3, indexes 0 to 2 are filled by the
  // presses and indexes 3 and 4 are locked.
  ASSERT_EQ(slots.size(), 5U);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Read<std::string>(slots[i], "State"), "DefaultState");
  for (int i = 3; i < 5; ++i) {
    EXPECT_EQ(Read<std::string>(slots[i], "State"), "LockedState");
    Value condition;
    slots[i]->SearchWithKey("Context", condition, false);
    const auto row = condition.AsRecord<const data::ConditionData>();
    ASSERT_NE(row, nullptr);
    // Both locked slots must name "junkConsume3", so the slot at index 4 does not ask for a
    // condition of its own.
    EXPECT_EQ(row->Reference, std::optional<std::string>("junkConsume3")) << "every locked slot names the first locked one";
  }
  // Of the five pieces of 101, three are slotted and two remain. The refused press must not have
  // taken another one.
  EXPECT_EQ(Read<int32_t>(Item(window, 101), "quantity"), 2);
  library::ValueDictionaryPtr junkMap;
  window->ModelContext()->SearchWithKey("JunkMap", junkMap, false);
  ASSERT_NE(junkMap, nullptr);
  EXPECT_EQ(Read<int64_t>(window->ModelContext(), "JunkMap/101"), 3);
}

// The name holds the inputs: raw experience R = 2 x 75 = 150, multiplier M = 1.5 and present
// experience X = 20. The multiplier applies to the junk only, so the result is 150 x 1.5 + 20 =
// 245.
TEST_F(GearUpgradeUITest, ThePreviewOfR150M15X20ReachesTwoLevelsUpAndCapsThePlainExperience) {
  GearUpgradeUI* window = Open();
  ASSERT_NE(window, nullptr);
  PressOn(Item(window, 101));
  PressOn(Item(window, 101));
  UIModelContextBase* context = window->ModelContext();
  EXPECT_EQ(Read<int64_t>(context, "Combo/SelectedJunkRawXP"), 150);
  EXPECT_EQ(Read<int64_t>(context, "Combo/potentialXpWithMultiplier"), 245);
  // Without the multiplier the piece would stand at 20 + 150 = 170. This value stops at 100, the
  // requirement of the piece's present level, whereas the 245 above is not capped.
  EXPECT_EQ(Read<int64_t>(context, "Combo/SelectedJunkPotentialXP"), 100);
  EXPECT_EQ(Read<std::string>(context, "Combo/xpCurrentMultiplier"), "1.50");
  EXPECT_EQ(Read<std::string>(context, "Combo/xpMultiplier"), "2.00");
  EXPECT_TRUE(Read<bool>(context, "Combo/MultiplierIsBiggerThanOne"));
  // The two pieces of 101 both bring property 3, yet the combination {1,3} counts once.
  EXPECT_EQ(Read<std::string>(context, "comboCount"), "1");
  // The chance shown is the threshold of the tier reached, 5, and not the combination's own 10%.
  EXPECT_EQ(Read<int32_t>(context, "comboChance"), 5);
  EXPECT_EQ(Read<int32_t>(context, "potentialLevel"), 3) << "245 > 100, 145 > 100, 45 is not";
  EXPECT_EQ(Read<std::string>(context, "PotentialLevelState"), "LevelUpState");
  EXPECT_EQ(Read<std::string>(context, "CombineAvailableState"), "AvailableState");
  const auto entries = window->PropertyArray()->GetItems<UIModelContextBase>();
  // Property 1 of the gear plus property 3 from each of the two pieces gives three entries. Equal
  // properties are not merged.
  ASSERT_EQ(entries.size(), 3U) << "the gear's property, then each slotted junk's";
  EXPECT_EQ(Read<std::string>(entries[0], "CombinationState"), "ActiveState");
  // What the player reads of the preview before sending the upgrade (the labels follow at the
  // next frame).
  Settle(2);
  const engine::Transform& shown = *window->transform()->Find("ModelContext");
  const std::pair<const char*, const char*> labels[] = {
      {GearUpgradeUI::RAW_XP_LABEL, "150"},       {GearUpgradeUI::POTENTIAL_XP_LABEL, "245"},
      {GearUpgradeUI::COMBO_COUNT_LABEL, "1"},    {GearUpgradeUI::COMBO_CHANCE_LABEL, "5"},
      {GearUpgradeUI::MULTIPLIER_LABEL, "1.50"},  {GearUpgradeUI::NEXT_MULTIPLIER_LABEL, "2.00"},
      {GearUpgradeUI::POTENTIAL_LEVEL_LABEL, "3"},
  };
  for (const auto& [label, text] : labels) EXPECT_EQ(::vyk::testing::UIProbe::LabelText(shown, label), text) << label;
  // The piece's skill at the level it would reach.
  const std::vector<engine::GameObject*> skillRows = ::vyk::testing::UIProbe::ShownChildren(*shown.Find(GearUpgradeUI::POTENTIAL_SKILLS));
  ASSERT_EQ(skillRows.size(), 1U) << "one row per skill of the gear";
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*skillRows[0]->transform(), GearUpgradeUI::SKILL_DESCRIPTION_LABEL), "Slices twice");
  // The probe puts a blank after each state it names. Comparing the whole text thus checks that
  // this state is shown and that no second one is shown beside it.
  EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(shown, GearUpgradeUI::MODEL_VIEW_KEY_POTENTIAL_LEVEL_STATE), "LevelUpState ");
  EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(shown, GearUpgradeUI::MODEL_VIEW_COMBINE_AVAILABLE_STATE), "AvailableState ");
  EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*entries[0]->transform(), GearUpgradeUI::MODEL_VIEW_COMBINATION_STATE), "ActiveState ");
  // The two filled slots show their junk's raw experience; the others look empty or locked.
  const auto slots = window->SequenceList()->GetItems<UIModelContextBase>();
  ASSERT_GE(slots.size(), 3U);
  EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*slots[0]->transform(), GearUpgradeUI::SLOT_STATE), "DefaultState ");
  // The experience label sits inside the "DefaultState" child of the slot, hence the longer path.
  // The text shown is compared with the slot's own model value, so the test covers the link
  // between the two.
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*slots[0]->transform(),
                                              std::string(GearUpgradeUI::SLOT_STATE) + "/DefaultState/" + GearUpgradeUI::ITEM_RAW_XP_LABEL),
            Read<std::string>(slots[0], "RawXP"));
  // Slot 2 is within the limit of 3 but got no junk, so it must not look filled.
  EXPECT_NE(::vyk::testing::UIProbe::ShownStates(*slots[2]->transform(), GearUpgradeUI::SLOT_STATE), "DefaultState ");
}

// The gear names a skill the skill table lacks: the preview still shows the level the piece would
// reach, and the skill's row has no description rather than the refresh stopping half way.
TEST_F(GearUpgradeUITest, AGearSkillMissingFromTheSkillTableLeavesItsDescriptionEmptyAndThePreviewShown) {
  // Swapped before Open, so the window finds an empty skill table from its first refresh. The gear
  // still lists skill 70.
  gameData->skills = std::make_shared<const SkillGameData>(data::SkillDataRoot{});
  GearUpgradeUI* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(PressOn(Item(window, 101)));
  EXPECT_TRUE(PressOn(Item(window, 101)));
  Settle(2);
  const engine::Transform& shown = *window->transform()->Find("ModelContext");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(shown, GearUpgradeUI::POTENTIAL_LEVEL_LABEL), "3");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(shown, GearUpgradeUI::POTENTIAL_XP_LABEL), "245");
  const std::vector<engine::GameObject*> skillRows = ::vyk::testing::UIProbe::ShownChildren(*shown.Find(GearUpgradeUI::POTENTIAL_SKILLS));
  // The row comes from the gear's list of skill ids, so it exists even though the table has no
  // entry for that id. Only its description is empty.
  ASSERT_EQ(skillRows.size(), 1U);
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*skillRows[0]->transform(), GearUpgradeUI::SKILL_DESCRIPTION_LABEL), "");
}

TEST_F(GearUpgradeUITest, WithoutACombinationTheMultiplierIsOneAndTheNextIsTheFirstTier) {
  GearUpgradeUI* window = Open();
  ASSERT_NE(window, nullptr);
  // Junk 102 has no property to pair with the gear's 1 and no experience, so one piece is selected
  // and yet the preview stays at the piece's present state.
  PressOn(Item(window, 102));
  UIModelContextBase* context = window->ModelContext();
  EXPECT_EQ(Read<std::string>(context, "comboCount"), "0");
  EXPECT_EQ(Read<int32_t>(context, "comboChance"), 0);
  // Here the multipliers are read as numbers at the top of the context. The preview test reads
  // them as texts with two decimals under "Combo/".
  EXPECT_FLOAT_EQ(Read<float>(context, "xpCurrentMultiplier"), 1.0F);
  EXPECT_FLOAT_EQ(Read<float>(context, "xpMultiplier"), 1.5F);
  EXPECT_FALSE(Read<bool>(context, "Combo/MultiplierIsBiggerThanOne"));
  // The total is 20 + 0 x 1 = 20, which is not above 100, so the potential level equals the
  // present level 1.
  EXPECT_EQ(Read<int32_t>(context, "potentialLevel"), 1);
  EXPECT_EQ(Read<std::string>(context, "PotentialLevelState"), "DefaultState");
}

TEST_F(GearUpgradeUITest, TheLastPieceLocksItsItemAndItsSlotGivesItBack) {
  GearUpgradeUI* window = Open();
  ASSERT_NE(window, nullptr);
  UIModelContextBase* single = Item(window, 103);
  PressOn(single);
  EXPECT_EQ(Read<int32_t>(single, "quantity"), 0);
  EXPECT_EQ(Read<std::string>(single, "SelectableState"), "LockedState");
  // The only piece of 103 is already slotted, so this press must change nothing, although two more
  // slots are open under the limit.
  PressOn(single);
  EXPECT_EQ(window->SelectedCount(), 1U) << "nothing left to select";
  PressOn(Slots(window)[0]);
  EXPECT_EQ(window->SelectedCount(), 0U);
  // Giving the piece back restores the amount and unlocks the item again. As the selection is now
  // empty, combining is no longer available either.
  EXPECT_EQ(Read<int32_t>(single, "quantity"), 1);
  EXPECT_EQ(Read<std::string>(single, "SelectableState"), "DefaultState");
  EXPECT_EQ(Read<std::string>(window->ModelContext(), "CombineAvailableState"), "UnavailableState");
}

// While open the window follows the player's junk and research: a change of the junk held lists
// the new amounts (less what is slotted), and a technology that raises the junk limit unlocks the
// next slot at once. Its equip button puts the mercenary centre in its place.
TEST_F(GearUpgradeUITest, TheWindowFollowsTheHeldJunkAndTheLimitAndItsEquipButtonOpensTheCentre) {
  GearUpgradeUI* window = Open();
  ASSERT_NE(window, nullptr);
  PressOn(Item(window, 101));
  ASSERT_EQ(window->SelectedCount(), 1U);
  // The server's inventory after more of junk 101 came in.
  junk->amounts[101] = 9;
  // Changing the amounts does not reach the window by itself; the notification makes it read the
  // inventory again. The slotted piece must survive that reading.
  h.dataCenter->GetDataContainer<InventorySharedData>(InventorySharedData::KEY)->NotifyChange();
  Settle(2);
  EXPECT_DOUBLE_EQ(Read<double>(Item(window, 101), "quantity"), 8.0) << "9 held, 1 slotted";
  EXPECT_EQ(Read<int64_t>(Item(window, 102), "quantity"), 2) << "an unselected kind shows what is held";

  // One piece is slotted already, so the first two presses fill the limit of 3 and the third is
  // refused.
  for (int i = 0; i < 3; ++i) PressOn(Item(window, 101));
  EXPECT_EQ(window->SelectedCount(), 3U) << "the limit of 3";
  EXPECT_EQ(Read<std::string>(Slots(window)[3], "State"), "LockedState");
  // A finished research raises the limit to 4: the fourth slot opens without another press.
  gameData->SetLimit(4);
  // SetLimit only swaps the table. The notification of the research data is what makes the open
  // window read the limit again.
  h.dataCenter->GetDataContainer<TechSharedData>(TechSharedData::KEY)->NotifyChange();
  Settle(2);
  // The slot at index 3 turns from locked to empty and not to filled, since the press refused
  // earlier is not made up for. Index 4 stays locked under a limit of 4.
  EXPECT_EQ(Read<std::string>(Slots(window)[3], "State"), "EmptyState");
  EXPECT_EQ(Read<std::string>(Slots(window)[4], "State"), "LockedState");
  PressOn(Item(window, 101));
  EXPECT_EQ(window->SelectedCount(), 4U) << "the raised limit takes a fourth piece";

  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), GearUpgradeUI::EQUIP_BUTTON));
  Settle(20);
  EXPECT_NE(Top<MercenaryCenterUI>("HUD"), nullptr) << "the mercenary centre opened";
  EXPECT_EQ(Top<GearUpgradeUI>("HUD"), nullptr) << "in the upgrade window's place";
}

TEST_F(GearUpgradeUITest, APieceAtItsMaximumLevelCannotBeCombined) {
  // Level 4 is the last one in the level table. The record is replaced before Open so that the
  // window reads the piece at its maximum from the start.
  record->ReplaceGears({std::make_shared<GearInstanceData>(PIECE, 7, 0, 0, 4)});
  GearUpgradeUI* window = Open();
  ASSERT_NE(window, nullptr);
  PressOn(Item(window, 101));
  // A piece of 101 was pressed first, so an empty selection is not what makes combining
  // unavailable; the level is.
  EXPECT_EQ(Read<std::string>(window->ModelContext(), "CombineAvailableState"), "UnavailableState");
}

}  // namespace
}  // namespace vyk::quillon

namespace vyk::quillon {
namespace {

// Takes the place of the upgrade request. It notes what was sent and returns a task that stays
// open until the test calls answer->Set, which lets a test look at the window while the request is
// still running.
class Upgrades final : public IGearUpgrades {
 public:
  std::shared_ptr<library::ITask<std::vector<data::Obtainable>>> UpgradeGear(
      int64_t pUid, const library::OrderedMap<int32_t, int64_t>& pJunk) override {
    // The junk is copied into a sorted map, so the comparison with the expected amounts does not
    // depend on the order in which the pieces were selected.
    sent.emplace_back(pUid, std::map<int32_t, int64_t>(pJunk.begin(), pJunk.end()));
    // Each request replaces the previous answer, so the test has to complete one request before it
    // causes the next.
    answer = runner->CreateDummyTask<std::vector<data::Obtainable>>();
    return answer;
  }
  // Must be set before the window sends anything, because UpgradeGear creates its task on this
  // runner.
  std::shared_ptr<library::TaskRunner> runner;
  std::vector<std::pair<int64_t, std::map<int32_t, int64_t>>> sent;
  std::shared_ptr<library::IDummyTask<std::vector<data::Obtainable>>> answer;
};

// The window's controls: a junk item's press selects a piece of it, a slot's press gives it back,
// the clear button empties the selection, and the upgrade button sends "UpgradeGear" for the
// piece's unique id with the slotted junk, then reads the piece again once the request answered.
TEST_F(GearUpgradeUITest, TheItemsSlotsClearAndUpgradeButtonsArePressable) {
  auto upgrades = std::make_shared<Upgrades>();
  upgrades->runner = h.taskRunner;
  container.BindInstance<IGearUpgrades>(upgrades);
  // The three tests that send upgrades bind their fake first, call this next and open the window
  // last. The setup is static, so each of them ends with ResetGameSystems to keep it from reaching
  // the next test.
  UIModelContextBase::InitializeGameSystems();
  GearUpgradeUI* window = Open();
  ASSERT_NE(window, nullptr);
  const auto press = [](engine::Component* pElement) {
    return pElement != nullptr && ::vyk::testing::UIProbe::Press(*pElement->gameObject(), "");
  };
  const auto pressNamed = [&](const char* pName) {
    engine::Transform* control = window->transform()->Find(pName);
    return control != nullptr && press(control);
  };
  ASSERT_TRUE(press(Item(window, 101)));
  ASSERT_TRUE(press(Item(window, 101)));
  ASSERT_TRUE(press(Item(window, 103)));
  EXPECT_EQ(window->SelectedCount(), 3U);
  // The slots fill in the order of the presses, so slot 0 holds a piece of 101. That leaves one
  // 101 and the 103 selected, and 5 - 1 = 4 pieces of 101 in the list.
  ASSERT_TRUE(press(Slots(window)[0]));
  EXPECT_EQ(window->SelectedCount(), 2U) << "the slot gave one piece of 101 back";
  EXPECT_EQ(Read<int32_t>(Item(window, 101), "quantity"), 4);
  ASSERT_TRUE(pressNamed(GearUpgradeUI::CLEAR_BUTTON));
  EXPECT_EQ(window->SelectedCount(), 0U);
  ASSERT_TRUE(press(Item(window, 101)));
  ASSERT_TRUE(press(Item(window, 101)));
  ASSERT_TRUE(pressNamed(GearUpgradeUI::UPGRADE_BUTTON));
  Settle(2);
  ASSERT_EQ(upgrades->sent.size(), 1U);
  EXPECT_EQ(upgrades->sent[0].first, PIECE) << "the piece's unique id";
  EXPECT_EQ(upgrades->sent[0].second, (std::map<int32_t, int64_t>{{101, 2}}));
  // The result of this press is not checked, as a locked button may refuse it. What counts is that
  // no second request is sent.
  pressNamed(GearUpgradeUI::UPGRADE_BUTTON);
  Settle(2);
  EXPECT_EQ(upgrades->sent.size(), 1U) << "the button stays locked until the request answers";
  // The raised piece is put in the record before the answer, as the window reads the record when
  // the answer arrives. In the reverse order it would still find level 1 and report no level-up.
  record->ReplaceGears({std::make_shared<GearInstanceData>(PIECE, 7, 50, 0, 2)});
  EXPECT_EQ(levelUps, 0);
  upgrades->answer->Set({});
  Settle(3);
  EXPECT_EQ(levelUps, 1) << "the answered upgrade had the window read the piece again";
  EXPECT_EQ(Read<int32_t>(window->ModelContext(), "level"), 2);
  UIModelContextBase::ResetGameSystems();
}

// An answered upgrade has the window read the piece again: only a raised level raises the
// window's level-up event and reports "GearLevelUp"; the selection is rebuilt from what the
// inventory still holds.
TEST_F(GearUpgradeUITest, AnUpgradeReportsALevelUpOnlyWhenTheLevelRoseAndKeepsTheSelection) {
  auto upgrades = std::make_shared<Upgrades>();
  upgrades->runner = h.taskRunner;
  container.BindInstance<IGearUpgrades>(upgrades);
  UIModelContextBase::InitializeGameSystems();
  GearUpgradeUI* window = Open();
  ASSERT_NE(window, nullptr);
  // Sends one upgrade with the current selection and answers it. Every call needs at least one
  // slotted piece. The ASSERT leaves only this lambda, so the test body goes on after a failure.
  const auto upgrade = [&] {
    const size_t sent = upgrades->sent.size();
    EXPECT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), GearUpgradeUI::UPGRADE_BUTTON));
    Settle(2);
    ASSERT_EQ(upgrades->sent.size(), sent + 1);
    upgrades->answer->Set({});
    Settle(3);
  };
  PressOn(Item(window, 101));
  // The record is unchanged here, so the window reads level 1 again and must stay silent. The
  // second call below needs no new press, because the selection is kept across the answer.
  upgrade();
  EXPECT_EQ(levelUps, 0);
  EXPECT_TRUE(objectives->events.empty()) << "the level did not rise";
  record->ReplaceGears({std::make_shared<GearInstanceData>(PIECE, 7, 5, 0, 2)});
  // The inventory is changed without a notification. That the list later shows 4 - 1 = 3 proves
  // that the answered upgrade itself made the window read the inventory.
  junk->amounts[101] = 4;
  upgrade();
  EXPECT_EQ(levelUps, 1);
  EXPECT_EQ(objectives->events, (std::vector<std::string>{"GearLevelUp:1:blade"}));
  EXPECT_EQ(window->CachedGearLevel(), 2);
  EXPECT_EQ(Read<int32_t>(window->ModelContext(), "level"), 2);
  EXPECT_EQ(window->SelectedCount(), 1U) << "the selection is rebuilt";
  EXPECT_EQ(Read<int32_t>(Item(window, 101), "quantity"), 3);
  UIModelContextBase::ResetGameSystems();
}

// The window's panel of known combinations lists what the blob store holds, and lists again
// when a new combination is announced.
TEST_F(GearUpgradeUITest, TheKnownCombinationsPanelListsTheSavedCombinationsAndFollowsNewOnes) {
  container.BindInstance<IBlobManager>(h.blobs);
  data::GearPropertyComboData first;
  first.properties = {1, 3};
  first.BonusPercentAdded = 10;
  // Saved before the window opens, so the panel has one combination to list from the beginning.
  ASSERT_NE(h.blobs->SaveData(gear::KnownCombos::BLOB_KEY, gear::KnownComboList{{first}}), nullptr);
  GearUpgradeUI* window = Open();
  ASSERT_NE(window, nullptr);
  engine::Transform* panel = window->transform()->Find(GearUpgradeUI::KNOWN_COMBOS);
  ASSERT_NE(panel, nullptr);
  auto* context = panel->gameObject()->GetComponent<UIModelContextBase>();
  ASSERT_NE(context, nullptr);
  const auto listed = [&] {
    library::ValueListPtr items;
    // The search fills items and therefore has to come before the test of the pointer. The
    // condition covers both parts: a failed search or a null list counts as zero entries.
    return context->SearchWithKey("Items", items, false) && items ? items->size() : size_t{0};
  };
  // The blob store answers on its task runner's threads: frames until the list is in (at most 2 s).
  const auto waitFor = [&](size_t pCount) {
    for (int i = 0; i < 400 && listed() != pCount; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Settle(1);
    }
  };
  waitFor(1);
  EXPECT_EQ(listed(), 1U) << "the saved combination, in the window's own panel";
  Settle(1);
  const std::vector<engine::GameObject*> rows = ::vyk::testing::UIProbe::ShownChildren(*panel->Find("Rows"));
  ASSERT_EQ(rows.size(), 1U) << "one row per known combination";
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*rows[0]->transform(), GearUpgradeUI::COMBO_BONUS_LABEL), "10");
  data::GearPropertyComboData second;
  second.properties = {2};
  second.BonusPercentAdded = 5;
  // Saved before the announcement because the panel reads the store when it hears of a new
  // combination. The announcement carries only the second one, while the list must show both.
  h.blobs->SaveData(gear::KnownCombos::BLOB_KEY, gear::KnownComboList{{first, second}});
  h.bus->Notify(gear::GearManager::NEW_COMBO, std::vector<data::GearPropertyComboData>{second});
  waitFor(2);
  EXPECT_EQ(listed(), 2U) << "a new combination lists the saved ones again";
}

// A slot emptied by giving its piece back still holds the junk it showed: pressing it gives
// back nothing, and the piece in the other slot stays selected.
TEST_F(GearUpgradeUITest, PressingAnEmptiedSlotGivesBackNothing) {
  GearUpgradeUI* window = Open();
  ASSERT_NE(window, nullptr);
  const auto press = [](UIModelContextBase* pElement) {
    return pElement != nullptr && ::vyk::testing::UIProbe::Press(*pElement->gameObject(), "");
  };
  ASSERT_TRUE(press(Item(window, 101)));
  ASSERT_TRUE(press(Item(window, 103)));
  ASSERT_TRUE(press(Slots(window)[0])) << "gives the piece of 101 back";
  ASSERT_EQ(window->SelectedCount(), 1U);
  // After slot 0 is given back, the piece of 103 moves up from slot 1 to slot 0. Slot 1 is then
  // empty but was the last to show 103, which is the case this test presses.
  EXPECT_EQ(Read<std::string>(Slots(window)[1], "State"), "EmptyState");
  press(Slots(window)[1]);
  EXPECT_EQ(window->SelectedCount(), 1U) << "the empty slot gave nothing back";
  EXPECT_EQ(Read<int32_t>(Item(window, 103), "quantity"), 0);
  // Had the empty slot acted on the junk it showed before, the 103 now in slot 0 would have been
  // given back and this amount would be gone.
  EXPECT_EQ(Read<int64_t>(window->ModelContext(), "JunkMap/103"), 1);
}

// The window shows the piece's experience in its level as a bar and as "current/next" (the gear
// table's requirement of the piece's level), and shows it again once an answered upgrade had it
// read the piece anew.
TEST_F(GearUpgradeUITest, ThePiecesExperienceBarAndLabelFollowThePieceThroughAnUpgrade) {
  auto upgrades = std::make_shared<Upgrades>();
  upgrades->runner = h.taskRunner;
  container.BindInstance<IGearUpgrades>(upgrades);
  // Level 2 needs 200 to go on (the other levels 100 each).
  auto storage = gameData->gear->Storage();
  (*storage.levelDataByReference.at(70))[2] = data::GearLevelData{200, std::nullopt};
  // The table is const, so a changed copy becomes a new object. Level 2 differs from level 1 on
  // purpose: with 50 experience the label must read "50/200" and the bar 0.25, while the
  // requirement of the old level would give 0.5.
  gameData->gear = std::make_shared<const GearGameData>(std::move(storage));
  UIModelContextBase::InitializeGameSystems();
  GearUpgradeUI* window = Open();
  ASSERT_NE(window, nullptr);
  Settle(2);
  // Returns -1 when the bar or its slider is not found. No real fill has that value, so a missing
  // control fails the comparison instead of ending the test run.
  const auto bar = [&] {
    engine::Transform* found = window->transform()->Find(std::string("ModelContext/") + GearUpgradeUI::EXPERIENCE_BAR);
    auto* slider = found != nullptr ? found->gameObject()->GetComponent<engine::Slider>() : nullptr;
    return slider != nullptr ? slider->value() : -1.0F;
  };
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->transform(), std::string("ModelContext/") + GearUpgradeUI::EXPERIENCE_LABEL), "20/100");
  EXPECT_FLOAT_EQ(bar(), 0.2F);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*Item(window, 101)->gameObject(), ""));
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), GearUpgradeUI::UPGRADE_BUTTON));
  Settle(2);
  ASSERT_EQ(upgrades->sent.size(), 1U);
  record->ReplaceGears({std::make_shared<GearInstanceData>(PIECE, 7, 50, 0, 2)});
  upgrades->answer->Set({});
  Settle(3);
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->transform(), std::string("ModelContext/") + GearUpgradeUI::EXPERIENCE_LABEL), "50/200");
  EXPECT_FLOAT_EQ(bar(), 0.25F);
  UIModelContextBase::ResetGameSystems();
}

// The edge of the level rule: a level is gained only when the experience is above the requirement.
// The piece has 90 and junk 103 adds 10 at multiplier 1, which gives exactly 100.
TEST_F(GearUpgradeUITest, ExperienceExactlyAtTheRequirementDoesNotRaiseThePotentialLevel) {
  record->ReplaceGears({std::make_shared<GearInstanceData>(PIECE, 7, 90, 0, 1)});
  GearUpgradeUI* window = Open();
  ASSERT_NE(window, nullptr);
  PressOn(Item(window, 103));
  EXPECT_EQ(Read<int64_t>(window->ModelContext(), "Combo/potentialXpWithMultiplier"), 100);
  EXPECT_EQ(Read<int32_t>(window->ModelContext(), "potentialLevel"), 1) << "100 is not above 100";
}

}  // namespace
}  // namespace vyk::quillon
