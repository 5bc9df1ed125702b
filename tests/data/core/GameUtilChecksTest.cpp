// The checks of GameUtil that answer before the player acts: free finishing, busy mercenaries
// and gear, items for a use case, and the prompts that say why not.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "app/services/IGamePrompts.h"
#include "app/services/IWindowUIManager.h"
#include "codec/tables/TableCodec.h"
#include "core/DataCenter.h"
#include "records/GameVariablesDataStorage.h"
#include "data/core/BoostSharedData.h"
#include "data/core/GameUtil.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "data/core/ConditionGameData.h"
#include "app/services/IScriptingManager.h"
#include "records/ConditionDataStorage.h"
#include "data/core/ItemGameData.h"
#include "data/core/NewMercenaryData.h"
#include "data/core/PlayerHoldings.h"
#include "tests/data/core/HeroTablesFixture.h"
#include "tests/logic/TextTableFixture.h"

namespace vyk::quillon {
namespace {

using ::testing::HasSubstr;
using testing::Hash;

// Holds one OpenPrompt call by value, so a test can read the texts and run the button actions long
// after the call has returned.
struct OpenedPrompt {
  std::string title;
  std::string content;
  std::vector<GamePromptButton> buttons;
};

// Opening a prompt here runs no action. A test decides which button is pressed by calling its
// action itself, which is how it tells "asked first" apart from "ran at once".
class RecordingPrompts final : public IGamePrompts {
 public:
  bool OpenPrompt(const std::string& pTitle, const std::string& pContent,
                  std::vector<GamePromptButton> pButtons) override {
    // Appends in call order, so opened[0] is the earliest prompt since the last clear.
    opened.push_back({pTitle, pContent, std::move(pButtons)});
    return true;
  }
  std::vector<OpenedPrompt> opened;
};

// Windows and text entries are kept apart: the log shows the order of calls, the vectors keep the
// window data itself. OpenWindow writes no log entry, so a comparison of the log says nothing
// about it.
class RecordingStack final : public IWindowUIStack {
 public:
  void OpenWindow(std::shared_ptr<WindowUIData> pWindowData) override { opened.push_back(std::move(pWindowData)); }
  void ShuffleOpen(std::shared_ptr<WindowUIData> pWindowData) override {
    // The entry has to be built before the move on the next line, which leaves pWindowData null.
    log.push_back("shuffle " + pWindowData->WindowSceneName() + " on " + pWindowData->WindowStackLayer());
    shuffled.push_back(std::move(pWindowData));
  }
  void CloseTo(const std::string& pWindowName, const std::string& pLayer, bool pIncludeTarget) override {
    log.push_back("close to " + pWindowName + " on " + pLayer + (pIncludeTarget ? " including it" : ""));
  }
  std::vector<std::shared_ptr<WindowUIData>> opened;
  std::vector<std::shared_ptr<WindowUIData>> shuffled;
  std::vector<std::string> log;
};

// Writes its own popup closing into the stack's log, so one vector shows how calls on the manager
// and calls on the stack follow each other.
class RecordingWindows final : public IWindowUIManager {
 public:
  explicit RecordingWindows(std::shared_ptr<RecordingStack> pStack) : stack(std::move(pStack)) {}
  void Reset() override {}
  IWorldUIManager* WorldUIManager() override { return nullptr; }
  IWindowUIStack* CurrentGameStack() override { return stack.get(); }
  void CloseAllPopups() override { stack->log.push_back("close popups"); }
  std::shared_ptr<RecordingStack> stack;
};

// A key given twice keeps its last value.
data::DisplayPackageData Package(std::initializer_list<std::pair<std::string, std::string>> pValues) {
  data::DisplayPackageData package;
  for (const auto& [key, value] : pValues) package.contents.insert_or_assign(key, value);
  return package;
}

// A speed-up of 3600 s (id 1, "OverflowPercentageWarning" as given, none for nullopt), a
// percent speed-up (id 2), and two teleports (ids 3 and 4).
std::shared_ptr<const ItemGameData> ItemTable(std::optional<std::string> pRatio) {
  data::ItemGameDataStorage storage;
  // The list is optional in the storage and has to be created before the first push_back.
  storage.items.emplace();
  auto hour = std::make_shared<data::PlayerAmountItemData>();
  hour->ItemId = 1;
  hour->useCaseType = static_cast<int32_t>(data::ItemUseCase::SpeedUp);
  hour->Amount = 3600;
  hour->DisplayPackage = Package({{"LocNameReference", "LOC_HOUR"}});
  // With nullopt the key is missing, while an empty string stores the key with an empty text. The
  // speed-up test covers both.
  if (pRatio) hour->DisplayPackage->contents.insert_or_assign("OverflowPercentageWarning", *pRatio);
  storage.items->push_back(hour);
  // Shares the SpeedUp use case with id 1 but has no Amount set and no display package, so it
  // stands for a speed-up that cannot be measured in seconds.
  auto percent = std::make_shared<data::PlayerPercentItemData>();
  percent->ItemId = 2;
  percent->useCaseType = static_cast<int32_t>(data::ItemUseCase::SpeedUp);
  storage.items->push_back(percent);
  // The order counts: 3 comes before 4 in the table, and the use case test relies on 3 being the
  // first teleport.
  for (int32_t id : {3, 4}) {
    auto teleport = std::make_shared<data::PlayerConsumableItemData>();
    teleport->ItemId = id;
    teleport->useCaseType = static_cast<int32_t>(data::ItemUseCase::Teleport);
    teleport->DisplayPackage = Package({{"LocNameReference", "LOC_TELEPORT"}});
    storage.items->push_back(teleport);
  }
  return std::make_shared<const ItemGameData>(storage);
}

// Game data handed to GameUtil as &tables. The getters return whatever the members hold at that
// moment, so a test can swap items or conditions between two calls.
class CheckTables final : public testing::HeroGameData {
 public:
  CheckTables() {
    auto root = testing::MercenaryRoot();
    // This row has to be Ada's: the prompt tests find her by Hash("Ada") and expect the text
    // behind LOC_ADA. The names must be set before the table is encoded, as Create is given only
    // the encoded form.
    root.mercenaries[0].DisplayPackage = Package({{"LocNameReference", "LOC_ADA"}});
    mercenaries = MercenariesGameData::Create(codec::EncodeTable(root));
    auto storage = testing::GearStorage();
    storage.gear[0]->DisplayPackage = Package({{"LocNameReference", "LOC_SWORD"}});
    gear = GearGameData::Create(codec::EncodeTable(storage));
    data::GameVariablesDataStorage variables;
    // A base of 200 that lists boost 9. No variable for research is added, which the free
    // finishing test uses as its absent case.
    variables.PlayerVariableByName.emplace(
        "FinishForFreeBuildingSeconds",
        data::PlayerVariable("FinishForFreeBuildingSeconds", 1,
                             std::make_shared<data::BoostableLong>(200, std::vector<int32_t>{9}, "Player")));
    variableTable = GameVariablesGameData::Create(codec::EncodeTable(variables));
    items = ItemTable(std::nullopt);
  }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variableTable; }
  std::shared_ptr<const ItemGameData> Items() const override { return items; }
  std::shared_ptr<const ConditionGameData> Conditions() const override { return conditions; }

  std::shared_ptr<const GameVariablesGameData> variableTable;
  // Stays null until the condition test fills it.
  std::shared_ptr<const ConditionGameData> conditions;
  std::shared_ptr<const ItemGameData> items;
};

using Roster = testing::HeldRoster;

// Owns exactly one piece, unique id 900, the same id that Ada wears. The Piece is made anew on
// each call, so two lookups give equal values but different pointers.
class OwnedGear final : public GearSharedData {
 public:
  struct Piece final : IGearData {
    int32_t GearId() const override { return Hash("sword"); }
    int64_t UniqueId() const override { return 900; }
    int32_t Level() const override { return 1; }
  };
  std::shared_ptr<const IGearData> GetGear(int64_t pUniqueId) const override {
    return pUniqueId == 900 ? std::make_shared<Piece>() : nullptr;
  }
};

using Holdings = testing::HeldObtainables;

// Ada with the sword (unique id 900) in her first slot, in the given status.
std::shared_ptr<NewMercenaryData> Ada(MercenaryStatus pStatus) {
  // Fresh maps for each call, so mercenaries built for different statuses share no gear.
  auto gear = std::make_shared<std::map<int32_t, network::servermessages::DocumentGearData>>();
  network::servermessages::DocumentGearData sword;
  sword.Id = Hash("sword");
  // UId is what ties this entry to the owned piece 900; Id only says which kind of gear it is.
  sword.UId = 900;
  gear->emplace(0, sword);
  return std::make_shared<NewMercenaryData>(Hash("Ada"), LevelProgressData(3, 0), gear,
                                            std::make_shared<std::map<int32_t, int32_t>>(), pStatus);
}

// Gives each test its own tables, data containers and recorders. GameUtil gets some of these as
// arguments and finds the window manager through the bound container, so both routes have to lead
// to the same recorders.
class GameUtilChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the directory name keeps test processes that run at the same time from
    // writing to each other's text files.
    texts.Load(std::filesystem::temp_directory_path() / ("vyk_gameutil_checks_" + std::to_string(::getpid())),
               {{"CANNOT_EDIT_BUSY_MERCENARY_TITLE", "Busy"},
                {"CANNOT_EDIT_BUSY_MERCENARY_DESCRIPTION", "{mercenaryName} is away"},
                {"CANNOT_EDIT_BUSY_MERCENARY_GEAR_TITLE", "Gear busy"},
                {"CANNOT_EDIT_BUSY_MERCENARY_GEAR_DESCRIPTION", "{gearName} is with {mercenaryName}"},
                {"UNDER_CONSTRUCTION_PROMPT_TITLE", "Soon"},
                {"UNDER_CONSTRUCTION_PROMPT_CONTENT", "Not built yet"},
                {"NEED_ITEM_TITLE", "Missing item"},
                {"NEED_ITEM_CONTENT", "You need {0}"},
                {"TAB_STORE_TEXT", "Store"},
                {"USE_ITEM", "Use item"},
                {"EXCESSIVE_SPEED_UP_WARNING", "Waste {itemName}?"},
                {"CANCEL", "Cancel"},
                {"CONTINUE", "Continue"},
                {"LOC_ADA", "Ada"},
                {"LOC_SWORD", "Sword"},
                {"LOC_HOUR", "Speed-up {TimeAmount}"},
                {"LOC_TELEPORT", "Teleport"},
                {"ConditionFailedTitle", "Not yet"},
                {"GO_TO_TEXT", "Go"},
                {"COND_FARM", "Needs a farm"}});
    // The button actions take no arguments, so they can reach the recording stack only through
    // this binding.
    texts.container.BindInstance<IWindowUIManager>(windows);
    // The center shares these objects with the fixture: a later change to roster->held or
    // holdings->quantities is seen by the next check. Boosts are left out here and added by the
    // one test that needs them.
    center->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, roster);
    center->CreateDataContainer<GearSharedData>(GearSharedData::KEY, std::make_shared<OwnedGear>());
    center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, holdings);
  }
  void TearDown() override { texts.Unload(); }

  testing::TextTableFixture texts;
  CheckTables tables;
  std::shared_ptr<library::DataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<Roster> roster = std::make_shared<Roster>();
  std::shared_ptr<Holdings> holdings = std::make_shared<Holdings>();
  std::shared_ptr<RecordingStack> stack = std::make_shared<RecordingStack>();
  // Must be declared after stack: members are initialised in the order of declaration, and this
  // one copies the stack pointer.
  std::shared_ptr<RecordingWindows> windows = std::make_shared<RecordingWindows>(stack);
  RecordingPrompts prompts;
};

// Covers the limit itself, the yes or no question, and the time still to wait, which is the
// remaining time minus the limit and at least 0.
TEST_F(GameUtilChecksTest, FreeFinishingComparesWithTheBoostedPlayerVariable) {
  auto boosts = std::make_shared<BoostSharedData>();
  // Boost id 9 matches the id listed by the variable. The 100 is added to the base: 200 + 100 =
  // 300, where a rise of 100 percent would give 400.
  boosts->SetPlayerBoost(data::Boost(9, 100, 0.0F));
  center->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, boosts);
  EXPECT_EQ(GameUtil::GetFinishForFreeTime("FinishForFreeBuildingSeconds", &tables, center.get()), 300);
  // The limit is inclusive: 300 s can be finished for free, 300.5 s cannot.
  EXPECT_TRUE(GameUtil::IsBuildingFinishableForFree(300.0F, &tables, center.get()));
  EXPECT_FALSE(GameUtil::IsBuildingFinishableForFree(300.5F, &tables, center.get()));
  // 300.5 - 300 = 0.5. These values are exact in a float, so plain equality is enough.
  EXPECT_EQ(GameUtil::GetTimeUntilFreeConstruction(300.5F, &tables, center.get()), 0.5F);
  // 120 - 300 would be -180; the wait is held at 0.
  EXPECT_EQ(GameUtil::GetTimeUntilFreeConstruction(120.0F, &tables, center.get()), 0.0F);
  // The research variable is absent: it reads 0.
  EXPECT_TRUE(GameUtil::IsResearchFinishableForFree(0.0F, &tables, center.get()));
  EXPECT_FALSE(GameUtil::IsResearchFinishableForFree(0.5F, &tables, center.get()));
  EXPECT_EQ(GameUtil::GetTimeUntilFreeResearch(42.0F, &tables, center.get()), 42.0F);
}

// The item's seconds divided by the remaining seconds are compared with the item's ratio. Up to
// and including the ratio the action runs at once; above it a prompt opens and the action waits
// for Continue.
TEST_F(GameUtilChecksTest, ASpeedUpThatWouldWasteMuchOfItsTimeAsksFirst) {
  // 3600 s on 1000 s left: a ratio of 3.6.
  struct Case {
    const char* what;
    std::optional<std::string> ratio;
    float remaining;
    bool runsAtOnce;
  };
  // Without a usable ratio the limit is 2, so 3.6 asks. "5x" asks as well, which shows it is not
  // read as 5, since 3.6 would pass then. "3.6" equals the quotient and runs. With 0 s left it
  // asks even at ratio 5, and a negative time asks although -3600 / 1000 = -3.6 lies below 2.
  const Case cases[] = {
      {"ratio 5", "5", 1000.0F, true},         {"ratio 2", "2", 1000.0F, false},
      {"no ratio", std::nullopt, 1000.0F, false}, {"an empty ratio", "", 1000.0F, false},
      {"no number", "x", 1000.0F, false},      {"ratio 4", "4", 1000.0F, true},
      {"nothing left", "5", 0.0F, false},      {"exactly the ratio", "3.6", 1000.0F, true},
      {"a number with trailing text", "5x", 1000.0F, false}, {"a negative remaining time", "2", -1000.0F, false},
  };
  for (const Case& c : cases) {
    tables.items = ItemTable(c.ratio);
    prompts.opened.clear();
    // Captured by reference, so it has to outlive the button actions; these are called within the
    // same round of the loop.
    int ran = 0;
    GameUtil::ShowOverSpeedupWarning(1, c.remaining, [&ran] { ++ran; }, &tables, &prompts);
    EXPECT_EQ(ran, c.runsAtOnce ? 1 : 0) << c.what;
    // An assert, because the code below indexes opened[0] and would read past the end of an empty
    // vector.
    ASSERT_EQ(prompts.opened.size(), c.runsAtOnce ? 0u : 1u) << c.what;
    if (c.runsAtOnce) continue;
    const OpenedPrompt& prompt = prompts.opened[0];
    EXPECT_EQ(prompt.title, "Use item");
    // Two texts are nested: 3600 s fills {TimeAmount} in the item's name as "1h 0m", and that
    // name, wrapped in the colour tag, fills {itemName} in the warning.
    EXPECT_EQ(prompt.content, "Waste <color=#FFFFFF>Speed-up 1h 0m</color>?")
        << "the item's name in the highlight colour, with its time";
    ASSERT_EQ(prompt.buttons.size(), 2u);
    EXPECT_EQ(prompt.buttons[0].type, GamePromptButtonType::Negative);
    EXPECT_EQ(prompt.buttons[0].text, "Cancel");
    EXPECT_EQ(prompt.buttons[1].type, GamePromptButtonType::Positive);
    EXPECT_EQ(prompt.buttons[1].text, "Continue");
    // The stack lives through all cases, so entries from earlier rounds would break the exact
    // comparison below.
    stack->log.clear();
    // Cancel closes the prompt and leaves the action alone. Pressing both buttons of one prompt
    // works here because the recorder keeps the prompt after it is closed.
    prompt.buttons[0].action();
    EXPECT_EQ(ran, 0) << c.what;
    EXPECT_EQ(stack->log, (std::vector<std::string>{"close to PromptUI on Popup including it"}));
    prompt.buttons[1].action();
    EXPECT_EQ(ran, 1) << c.what << ": continue runs the action";
  }
}

// Id 2 is a percent speed-up, 3 is a teleport and 404 is not in the table. With 1 s left an hour's
// speed-up would ask, so the immediate run comes from the kind of item and not from the time.
TEST_F(GameUtilChecksTest, ItemsThatAreNoAmountOrUnknownRunTheActionAtOnce) {
  tables.items = ItemTable("0.1");
  for (int32_t id : {2, 3, 404}) {
    int ran = 0;
    GameUtil::ShowOverSpeedupWarning(id, 1.0F, [&ran] { ++ran; }, &tables, &prompts);
    EXPECT_EQ(ran, 1) << id;
  }
  EXPECT_TRUE(prompts.opened.empty());
}

// Needs no fixture, as the ratio is read from the display package alone. Values below 1 are kept
// as they are, and exponent notation counts as a number: "1e1" gives 10.
TEST(OverflowWarningRatioTest, AValueThatIsNoNumberReadsAsTwo) {
  struct Case {
    std::optional<std::string> value;
    float expected;
  };
  for (const Case& c : {Case{"5", 5.0F}, Case{"0.25", 0.25F}, Case{"x", 2.0F}, Case{"", 2.0F},
                        Case{std::nullopt, 2.0F}, Case{"1e1", 10.0F}}) {
    data::DisplayPackageData package;
    if (c.value) package.contents.insert_or_assign("OverflowPercentageWarning", *c.value);
    EXPECT_EQ(GameUtil::OverflowWarningRatio(&package), c.expected) << c.value.value_or("<none>");
  }
  // A null package falls back to 2 in the same way as a missing key.
  EXPECT_EQ(GameUtil::OverflowWarningRatio(nullptr), 2.0F);
}

// The bool chooses the search: false wants an item the player holds, true takes the first one in
// the table whether held or not. Either search gives -1 when it finds nothing.
TEST_F(GameUtilChecksTest, TheItemForAUseCaseIsTheFirstHeldOrTheFirstAtAll) {
  // The key is a type and a sub type; type 0 with sub type 4 stands for item 4. Item 3 is not
  // held, so the two searches give different ids.
  holdings->quantities[{0, 4}] = 3;
  EXPECT_EQ(GameUtil::GetItemForUseCase(data::ItemUseCase::Teleport, false, &tables, center.get()), 4);
  EXPECT_EQ(GameUtil::GetItemForUseCase(data::ItemUseCase::Teleport, true, &tables, center.get()), 3);
  // The table has two speed-ups, ids 1 and 2, but neither is held.
  EXPECT_EQ(GameUtil::GetItemForUseCase(data::ItemUseCase::SpeedUp, false, &tables, center.get()), -1) << "none held";
  EXPECT_EQ(GameUtil::GetItemForUseCase(data::ItemUseCase::PeaceShield, true, &tables, center.get()), -1);
  // Were the type ignored, item 3 would now count as held and, standing before 4 in the table,
  // would be the answer.
  holdings->quantities[{1, 3}] = 5;  // a resource of that sub type is no item
  EXPECT_EQ(GameUtil::GetItemForUseCase(data::ItemUseCase::Teleport, false, &tables, center.get()), 4);
}

// Uses two overloads: one takes an id and looks the mercenary up in the center, the other takes
// the mercenary itself. Of the statuses tried here only Hired blocks a change.
TEST_F(GameUtilChecksTest, AHiredMercenaryCannotBeChangedAndSaysSoWhenAsked) {
  // An id that is not held is refused silently, even though a prompt was asked for.
  EXPECT_FALSE(GameUtil::AbleToModifyMercenary(Hash("Ada"), true, &tables, center.get(), &prompts)) << "not held";
  EXPECT_TRUE(prompts.opened.empty());
  // A null mercenary may be modified, the opposite of the answer for an id that is not held.
  EXPECT_TRUE(GameUtil::AbleToModifyMercenary(nullptr, true, &tables, &prompts));
  // Marching and Defending count as free here, so being away from home is not enough to block a
  // change.
  for (MercenaryStatus free : {MercenaryStatus::Idle, MercenaryStatus::Marching, MercenaryStatus::Defending}) {
    roster->held[Hash("Ada")] = Ada(free);
    EXPECT_TRUE(GameUtil::AbleToModifyMercenary(Hash("Ada"), true, &tables, center.get(), &prompts));
  }
  EXPECT_TRUE(prompts.opened.empty());
  roster->held[Hash("Ada")] = Ada(MercenaryStatus::Hired);
  EXPECT_FALSE(GameUtil::AbleToModifyMercenary(Hash("Ada"), false, &tables, center.get(), &prompts));
  EXPECT_TRUE(prompts.opened.empty()) << "no prompt unless asked";
  EXPECT_FALSE(GameUtil::AbleToModifyMercenary(Hash("Ada"), true, &tables, center.get(), &prompts));
  ASSERT_EQ(prompts.opened.size(), 1u);
  EXPECT_EQ(prompts.opened[0].title, "Busy");
  // The name and the words after it are matched separately, so the check holds whether or not
  // markup surrounds the name.
  EXPECT_THAT(prompts.opened[0].content, HasSubstr("Ada"));
  EXPECT_THAT(prompts.opened[0].content, HasSubstr(" is away"));
  ASSERT_EQ(prompts.opened[0].buttons.size(), 1u);
  EXPECT_EQ(prompts.opened[0].buttons[0].type, GamePromptButtonType::Positive);
  EXPECT_EQ(prompts.opened[0].buttons[0].text, "");
  // The action is empty, so code that handles a press has to test it before calling it.
  EXPECT_FALSE(prompts.opened[0].buttons[0].action) << "the button only closes the prompt";
}

// Unlike the mercenary check, this one has no flag to keep it quiet. The answer depends on who
// wears the piece, found by its unique id, and on that mercenary's status.
TEST_F(GameUtilChecksTest, GearOfAHiredMercenaryCannotBeChangedAndAlwaysSaysSo) {
  EXPECT_TRUE(GameUtil::AbleToModifyGear(900, &tables, center.get(), &prompts)) << "nobody wears it";
  roster->held[Hash("Ada")] = Ada(MercenaryStatus::Idle);
  EXPECT_TRUE(GameUtil::AbleToModifyGear(900, &tables, center.get(), &prompts));
  EXPECT_TRUE(prompts.opened.empty());
  roster->held[Hash("Ada")] = Ada(MercenaryStatus::Hired);
  // Ada is hired by now, but 901 is not the piece she wears, so her status does not matter.
  EXPECT_TRUE(GameUtil::AbleToModifyGear(901, &tables, center.get(), &prompts)) << "another piece";
  EXPECT_FALSE(GameUtil::AbleToModifyGear(900, &tables, center.get(), &prompts));
  ASSERT_EQ(prompts.opened.size(), 1u);
  EXPECT_EQ(prompts.opened[0].title, "Gear busy");
  // The text needs two names from two tables: the sword's from the gear table and the wearer's
  // from the mercenaries.
  EXPECT_THAT(prompts.opened[0].content, HasSubstr("Sword"));
  EXPECT_THAT(prompts.opened[0].content, HasSubstr(" is with "));
  EXPECT_THAT(prompts.opened[0].content, HasSubstr("Ada"));
}

// Opens both prompts before looking at either, so their places in opened follow the two calls.
TEST_F(GameUtilChecksTest, TheItemAndConstructionPromptsAndTheStoreButton) {
  GameUtil::OpenUnderConstructionPopup(&prompts);
  GameUtil::PromptBuyItem(3, &tables, &prompts);
  ASSERT_EQ(prompts.opened.size(), 2u);
  EXPECT_EQ(prompts.opened[0].title, "Soon");
  EXPECT_EQ(prompts.opened[0].content, "Not built yet");
  EXPECT_EQ(prompts.opened[1].title, "Missing item");
  // {0} is filled with the item's localised name, here without the colour tag that the speed-up
  // warning puts around it.
  EXPECT_EQ(prompts.opened[1].content, "You need Teleport");
  ASSERT_EQ(prompts.opened[1].buttons.size(), 1u);
  EXPECT_EQ(prompts.opened[1].buttons[0].type, GamePromptButtonType::Neutral);
  EXPECT_EQ(prompts.opened[1].buttons[0].text, "Store");
  prompts.opened[1].buttons[0].action();
  // The order is part of the check: popups are closed first, then the store is brought up on the
  // HUD layer.
  EXPECT_EQ(stack->log, (std::vector<std::string>{"close popups", "shuffle GeneralStoreUI on HUD"}));
  ASSERT_EQ(stack->shuffled.size(), 1u);
  // The stack keeps windows by their base type; the cast shows that the store's own data type was
  // passed, with its storeName.
  const auto store = std::dynamic_pointer_cast<GeneralStoreUIData>(stack->shuffled[0]);
  ASSERT_NE(store, nullptr) << "the general store's own window data";
  EXPECT_EQ(store->storeName, "") << "the default store";
}

// Called without prompts, the popup takes them from the current container; when that container has
// none bound, the call returns without opening anything.
TEST_F(GameUtilChecksTest, PromptsGoThroughTheBoundPromptsAndWithoutOneNothingBreaks) {
  auto bound = std::make_shared<RecordingPrompts>();
  texts.container.BindInstance<IGamePrompts>(bound);
  GameUtil::OpenUnderConstructionPopup();
  EXPECT_EQ(bound->opened.size(), 1u);
  di::Container empty;
  // The container is set by address and empty is a local, so the fixture's container has to be put
  // back before this test ends. Keep a fatal assertion out of the lines between, as it would leave
  // early and skip that step.
  library::GameContainer::SetDiContainer(&empty);
  GameUtil::OpenUnderConstructionPopup();  // logged, no prompt
  library::GameContainer::SetDiContainer(&texts.container);
  // Still 1: the call made under the empty container did not reach the earlier binding.
  EXPECT_EQ(bound->opened.size(), 1u);
}

// Fails the named sets; records each evaluation with its level.
class LevelConditions final : public ILevelConditionEvaluator {
 public:
  bool EvaluateAtLevel(const std::string& pCondition, int32_t pLevel) override {
    asked.push_back(pCondition + "@" + std::to_string(pLevel));
    // A set that is not named in failing passes, even if no table knows it.
    return !failing.contains(pCondition);
  }
  std::set<std::string> failing;
  std::vector<std::string> asked;
};

// Keeps the path and parameters of each start and does not call the return callback, so nothing
// that waits for a script's end happens in these tests.
class StartedScripts final : public IScriptingManager {
 public:
  void SendGlobalEvent(const std::string&, const std::vector<library::Value>&) override {}
  void StartScriptProcess(const std::string& pScriptPath, const library::ValueDictionaryPtr& pParameters,
                          const ReturnCallback&) override {
    started.emplace_back(pScriptPath, pParameters);
  }
  std::vector<std::pair<std::string, library::ValueDictionaryPtr>> started;
};

// Mind the meaning of the result: true says a condition failed and was prompted, false says
// nothing stands in the way.
TEST_F(GameUtilChecksTest, TheFirstFailedConditionIsPromptedWithAGoToItsSet) {
  data::ConditionDataStorage storage;
  data::ConditionData farm;
  farm.Reference = "needs_farm";
  farm.DisplayPackage = Package({{"LocDescriptionReference", "COND_FARM"}});
  // Only needs_farm gets a row. needs_more fails as well but is missing from the table, which the
  // last part of the test depends on.
  storage.conditionsByRef.insert_or_assign("needs_farm", farm);
  tables.conditions = std::make_shared<const ConditionGameData>(std::make_shared<const data::ConditionDataStorage>(storage));
  auto scripts = std::make_shared<StartedScripts>();
  // The Go button finds the scripting manager through the container, so it has to be bound before
  // the button is pressed.
  texts.container.BindInstance<IScriptingManager>(scripts);
  LevelConditions evaluator;
  evaluator.failing = {"needs_farm", "needs_more"};

  EXPECT_FALSE(GameUtil::CheckAndPromptFailedCondition({"passes", "also"}, 4, &evaluator, &prompts, &tables));
  EXPECT_TRUE(prompts.opened.empty());
  EXPECT_EQ(evaluator.asked, (std::vector<std::string>{"passes@4", "also@4"}));
  // Drops the two entries from level 4, so the next comparison shows only the questions asked at
  // level 7.
  evaluator.asked.clear();
  EXPECT_TRUE(GameUtil::CheckAndPromptFailedCondition({"passes", "needs_farm", "needs_more"}, 7, &evaluator, &prompts,
                                                      &tables));
  EXPECT_EQ(evaluator.asked, (std::vector<std::string>{"passes@7", "needs_farm@7"})) << "it stops at the first failure";
  ASSERT_EQ(prompts.opened.size(), 1u);
  EXPECT_EQ(prompts.opened[0].title, "Not yet");
  EXPECT_EQ(prompts.opened[0].content, "Needs a farm");
  ASSERT_EQ(prompts.opened[0].buttons.size(), 1u);
  EXPECT_EQ(prompts.opened[0].buttons[0].type, GamePromptButtonType::Positive);
  EXPECT_EQ(prompts.opened[0].buttons[0].text, "Go");
  prompts.opened[0].buttons[0].action();
  ASSERT_EQ(scripts->started.size(), 1u);
  EXPECT_EQ(scripts->started[0].second->at("requirementType"), library::Value("ConditionData"));
  // The button hands over the condition record itself, so the started script receives the set that
  // failed and not just its text.
  EXPECT_EQ(scripts->started[0].second->at("requirement").AsRecord<const data::ConditionData>()->Reference, "needs_farm");

  // A set the table lacks still says no, with nothing to go to.
  EXPECT_TRUE(GameUtil::CheckAndPromptFailedCondition({"needs_more"}, 1, &evaluator, &prompts, &tables));
  ASSERT_EQ(prompts.opened.size(), 2u);
  EXPECT_EQ(prompts.opened[1].content, "");
  // The button can still be pressed, but it starts no script: the count stays at the 1 from the
  // farm prompt.
  prompts.opened[1].buttons[0].action();
  EXPECT_EQ(scripts->started.size(), 1u) << "no request to hand over";
  // Without an evaluator nothing is checked.
  EXPECT_FALSE(GameUtil::CheckAndPromptFailedCondition({"needs_farm"}, 1, nullptr, &prompts, &tables));
  EXPECT_EQ(prompts.opened.size(), 2u);
}

}  // namespace
}  // namespace vyk::quillon
