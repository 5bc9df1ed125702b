// The alliance research window over the real window stacks, the alliance service and the local
// server: the research and cost items, selection, proposals (taken and taken back only while what
// they add up to is affordable, sent only when there are some), level descriptions, and the research order
// with its permission.

#include <gtest/gtest.h>

#include "tests/support/UIProbe.h"

#include "binding/context/SceneModelContext.h"
#include "platform/engine/Text.h"
#include "codec/tables/TableCodec.h"
#include "platform/engine/Button.h"
#include "platform/engine/Screen.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/PrivilegeGameData.h"
#include "logic/actions/ITransactionTester.h"
#include "binding/context/UIModelViewUtils.h"
#include "screens/alliance/AllianceResearchContributionHandler.h"
#include "screens/alliance/AllianceResearchTable.h"
#include "screens/alliance/AllianceResearchUI.h"
#include "tests/binding/ConverterKeys.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/screens/alliance/AllianceScreensTestSupport.h"
#include "tests/screens/heroes/ControlReach.h"
#include "tests/social/SocialTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;
// SetUp's player record and Open's member list both use this id, which makes the local player the
// alliance member whose rank Open sets.
constexpr int64_t ME = 1001;

// A null context answers false just like a missing key, so a test that expects a key to be absent
// has to prove by other means that the context exists.
bool Has(UIModelContextBase* pContext, const std::string& pKey) {
  library::Value value;
  return pContext != nullptr && pContext->SearchWithKey(pKey, value, false);
}

// Stands in for the payment test: it gives one scripted answer whatever the cost is and keeps a
// record of each question, so tests can check both the refusal and the exact amount asked about.
class ScriptedPurse final : public ITransactionTester {
 public:
  bool TestTransaction(const std::vector<data::Obtainable>& pCosts, bool pShowPrompt) override {
    // The question is recorded before the answer is given, so refused payments are listed too. The
    // tests rely on this to read the cost behind a refused RemoveButton press.
    asked.push_back({pCosts, pShowPrompt});
    return afford;
  }
  // The answer stays as set until a test changes it, so a test that sets it to false has to set it
  // back before it expects a proposal to be taken.
  bool afford = true;
  std::vector<std::pair<std::vector<data::Obtainable>, bool>> asked;
};

// Research 1: three levels (level 1 costs cost ids 1 and 2 and boosts 11 by 25 %; level 2 costs
// cost id 1; level 3 nothing); research 2: one level; research 3: two levels. Cost 1 pays 100 of
// (1, 1) for 2.5 points, cost 2 pays 50 of (1, 2) for 1.3 points (player level 0). Reordering
// needs rank 4.
class ResearchScreenData final : public testing::NullGameData {
 public:
  // Each storage has to be complete before it becomes a game data object: the alliance storage is
  // moved away, and the privilege and display storages are encoded as tables. The accessors below
  // then hand out these same objects for the whole test.
  ResearchScreenData() {
    data::AllianceGameDataStorage storage;
    // The required points come out unchanged on the screen, with an empty list and string beside
    // them: the 100 given for cost id 1 is read back as MaxPoints 100.
    const auto target = [](int32_t pCostId, float pRequired) {
      return data::AllianceResearchCostTarget{pCostId, std::make_shared<data::BoostableFloat>(pRequired, std::vector<int32_t>{}, "")};
    };
    const auto level = [](std::vector<data::AllianceResearchCostTarget> pTargets, std::vector<data::Boost> pBoosts = {}) {
      return data::AllianceResearchLevelData{std::move(pTargets), std::move(pBoosts), {}};
    };
    data::AllianceResearch one;
    one.Id = 1;
    // The position of a target in this list becomes its index on the screen and in requests: cost
    // id 1 is index 0 and cost id 2 is index 1. The total is 100 + 50 = 150 points, and the 0.25
    // shows as 25 in the level description.
    one.dataByResearchLevel.insert_or_assign(1, level({target(1, 100), target(2, 50)}, {data::Boost(11, 0, 0.25F)}));
    // This level holds two entries for the same boost 11, and the second has both amounts at zero.
    one.dataByResearchLevel.insert_or_assign(2, level({target(1, 200)}, {data::Boost(11, 5, 0.0F), data::Boost(11, 0, 0.0F)}));
    // A level without costs or boosts still counts as a level record, which is why MaxLevel is 3
    // and the level table has three cells.
    one.dataByResearchLevel.insert_or_assign(3, level({}));
    data::AllianceResearch two;
    two.Id = 2;
    // Open puts research 2 at level 1, its last record, so it serves as the maxed research with no
    // next level and an empty cost list.
    two.dataByResearchLevel.insert_or_assign(1, level({target(1, 10)}));
    data::AllianceResearch three;
    three.Id = 3;
    three.dataByResearchLevel.insert_or_assign(1, level({target(1, 10)}));
    // Open puts research 3 at level 1, so this record is its next level. Its 5 required points
    // equal the points the server reports, which makes it the cost item that is already full.
    three.dataByResearchLevel.insert_or_assign(2, level({target(1, 5)}));
    // The researches are copied into the storage here, so their level records must be complete
    // before this loop; a later change to one, two or three would not reach the storage.
    for (auto* research : {&one, &two, &three}) storage.researchById.insert_or_assign(research->Id, *research);
    // Each tuple is a cost id, the points one contribution earns and the second number of the
    // obtainable to pay. The amount is chosen from the id below.
    for (const auto& [id, points, type] : {std::tuple{1, 2.5F, 1}, std::tuple{2, 1.3F, 2}}) {
      data::AllianceResearchCost cost;
      cost.PlayerBoostedPointContribution = std::make_shared<data::BoostableFloat>(points, std::vector<int32_t>{}, "");
      // Tests compare whole obtainables against this: two contributions at cost id 1 ask the purse
      // for {1, 1, 200}, and one at cost id 2 takes {1, 2, 50}.
      cost.Obtainable = data::Obtainable{1, type, id == 1 ? 100 : 50};
      data::TableMap<int32_t, std::optional<data::AllianceResearchCost>> byLevel;
      byLevel.insert_or_assign(0, cost);
      storage.researchCostsByCostIdThenLevel.insert_or_assign(id, byLevel);
    }
    alliance = std::make_shared<const AllianceGameData>(std::move(storage));
    data::PrivilegeGameDataStorage privilegeStorage;
    // The condition is judged by the RankConditions bound in SetUp. Tests open the window at rank
    // 5 to hold the right and at rank 2 to lack it.
    privilegeStorage.conditionByPrivilege.insert_or_assign("Research_Tech_Order", std::string("Rank4+"));
    privileges = PrivilegeGameData::Create(codec::EncodeTable(privilegeStorage));
    data::DisplayPackageDataStorage packages;
    data::DisplayPackageData boost;
    // BOOST_DESC is the key of the text that SetUp registers. That text is the pattern
    // NextLevelDesc is filled from, so the two names must stay the same.
    boost.contents = data::DisplayPackageContents({{"LocDescriptionReference", std::string("BOOST_DESC")},
                                                  {"ShowInInfoTable", std::string("yes")},
                                                  {"Reference", std::string("Attack")}});
    // The key must match the boost id 11 used in the levels of research 1, or the boost would have
    // no description to show.
    packages.boostPackages.insert_or_assign(11, boost);
    data::DisplayPackageData research;
    research.contents = data::DisplayPackageContents({{"LocNameReference", std::string("RESEARCH_ONE")}});
    // Research 1 alone gets a display package, so a test that reads LocNameReference or the
    // table's Display has to use that research.
    packages.allianceResearchPackages.insert_or_assign(1, research);
    displayPackages = DisplayPackageGameData::Create(codec::EncodeTable(packages));
  }
  std::shared_ptr<const AllianceGameData> Alliance() const override { return alliance; }
  std::shared_ptr<const PrivilegeGameData> Privileges() const override { return privileges; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return displayPackages; }
  std::shared_ptr<const AllianceGameData> alliance;
  std::shared_ptr<const PrivilegeGameData> privileges;
  std::shared_ptr<const DisplayPackageGameData> displayPackages;
};

class AllianceResearchUITest : public AllianceScreensFixture {
 protected:
  // The game data goes in before the base SetUp runs, while the bindings and the player record
  // follow it because they use the container and data center of the base fixture. All of it is in
  // place before Open starts the server.
  void SetUp() override {
    boundGameData = std::make_shared<ResearchScreenData>();
    AllianceScreensFixture::SetUp();
    // The first placeholder shows the added amount and the second the percentage, so a boost of 0
    // and 0.25 reads as [0|+25].
    testing::UseTexts({{"BOOST_DESC", "[{Boost:AdditiveShowOperation}|{Boost:PercentShowOperation}]"},
                       {"NEEDS_PERMISSION_TITLE", "No right"},
                       {"NEEDS_PERMISSION_CONTENT", "Ask a leader"}});
    // The container gets the same object the fixture holds, so a test can change the purse's
    // answer while the window is already open.
    container.BindInstance<ITransactionTester>(purse);
    container.BindInstance<ILevelConditionEvaluator>(std::make_shared<socialtest::RankConditions>());
    // The player's own id has to be known to the client, since the window judges the rights of the
    // member who carries it.
    auto record = std::make_shared<playertest::TestUserRecord>();
    record->user = std::make_shared<UserInfo>(ME, "Me", 1);
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::shared_ptr<UserSharedData>(record));
  }
  // Starts the server, waits for the research request, opens the window and stores it in the
  // member the helpers use. It reports trouble through fatal assertions, which leave this method
  // alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void Open(int32_t pRank = 5) {
    localserver::SocialOptions options;
    options.allianceId = 42;
    options.members = {{ME, "Me", pRank, 10.0}, {1002, "Other", 1, 5.0}};
    // Pairs of research id and level that cover the three states: research 1 not started, research
    // 2 at its maximum of 1, and research 3 at 1 of 2.
    options.researchLevels = {{1, 0}, {2, 1}, {3, 1}};
    // Pairs of order number and research id. The gaps at 1, 3 and 4 let the tests tell a move to a
    // free number from a swap with a neighbour.
    options.researchOrder = {{0, 1}, {2, 2}, {5, 3}};
    StartServer(std::move(options));
    // A fatal failure inside StartServer ends that call but not this one, so without this check
    // the test would go on without a server.
    if (HasFatalFailure()) return;
    // The window opens after the research request has gone out and a few frames have passed for
    // the answer, so that its items can be built from the server's data.
    ASSERT_TRUE(Pump([&] { return !Sent("AllianceResearchNetRequest").empty(); }));
    PumpFrames(5);
    Stack()->OpenWindow(std::make_shared<AllianceResearchUIData>());
    // The result of the wait is ignored on purpose of the check below, which fails the test if the
    // window has not come to the top.
    Pump([&] { return Top<AllianceResearchUI>("HUD") != nullptr; }, 60);
    window = Top<AllianceResearchUI>("HUD");
    ASSERT_NE(window, nullptr);
    PumpFrames(3);
  }
  // The item is looked up anew on each call and matched by its ID value, not by its place in the
  // array. An unknown research gives null.
  UIModelContextBase* Item(int32_t pResearchId) {
    for (auto* item : window->ResearchItemArray->GetItems<UIModelContextBase>()) {
      if (Read<int32_t>(item, "ID") == pResearchId) return item;
    }
    return nullptr;
  }
  // A cost item of a research as the scene would bind it: a context holding the entry's values.
  UIModelContextBase* CostItem(int32_t pResearchId, size_t pIndex) {
    library::ValueListPtr list;
    // The research must have an item, because the result of Item is used here without a check. A
    // missing list or an index past its end gives null below.
    Item(pResearchId)->SearchWithKey("CostList", list, false);
    if (!list || pIndex >= list->size()) return nullptr;
    // One object serves all calls, so a pointer from an earlier call shows the values of the
    // latest entry. Read what is needed before asking for another cost item.
    if (!costObject) costObject = engine::GameObject::CreateUI("CostItem")->AddComponent<SceneModelContext>();
    // Without the clearing, a key the new entry lacks would still answer with the value of the
    // entry shown before.
    costObject->ClearValues();
    // The tests call CostItem again after each press, which fills the object with the entry as it
    // then stands in the list.
    costObject->SetValues((*list)[pIndex].AsDictionary());
    return costObject;
  }
  // The tests made with the insufficient-funds prompt (the presses'; the mapping tests without).
  std::vector<std::vector<data::Obtainable>> Prompted() {
    std::vector<std::vector<data::Obtainable>> out;
    for (const auto& [costs, prompt] : purse->asked) {
      if (prompt) out.push_back(costs);
    }
    return out;
  }
  // The count runs over the whole test, so the first send is awaited as 1 and the next as 2.
  size_t Contributions() { return Sent("AllianceResearchContributionNetRequest").size(); }
  // Presses as a player's: a control of the window, of a research item, of a cost row.
  bool PressWindow(const char* pPath) { return ::vyk::testing::UIProbe::Press(*window->gameObject(), pPath); }
  // An empty control name presses the item itself, which selects or unselects its research. A
  // missing item gives false, so ASSERT_TRUE around the call reports it.
  bool PressItem(int32_t pResearchId, const char* pControl = "") {
    UIModelContextBase* item = Item(pResearchId);
    return item != nullptr && ::vyk::testing::UIProbe::Press(*item->gameObject(), pControl);
  }
  // The rows belong to the selected research and are fetched on each press. With nothing selected
  // there are none, and the press returns false.
  bool PressCostRow(size_t pRow, const char* pControl) {
    const auto rows = window->CostItemArray->GetItems<UIModelContextBase>();
    return pRow < rows.size() && ::vyk::testing::UIProbe::Press(*rows[pRow]->gameObject(), pControl);
  }

  // Created together with the fixture, so it exists by the time SetUp binds it.
  std::shared_ptr<ScriptedPurse> purse = std::make_shared<ScriptedPurse>();
  // Null until Open has succeeded. The press and item helpers use it without a check.
  AllianceResearchUI* window = nullptr;
  SceneModelContext* costObject = nullptr;
};

// Checks both ends of a research's life: one at level 0 has no description of its current level,
// and one at its maximum has no next level and nothing left to pay.
TEST_F(AllianceResearchUITest, ResearchItemsAtLevelZeroAndAtTheMaximum) {
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* zero = Item(1);
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(Read<std::string>(zero, "LevelState"), "Zero");
  EXPECT_EQ(Read<std::string>(zero, "DataType"), "AllianceResearch");
  EXPECT_EQ(Read<std::string>(zero, "LocNameReference"), "RESEARCH_ONE") << "the display package's entries";
  EXPECT_FALSE(Has(zero, "ThisLevelDesc"));
  EXPECT_EQ(Read<int32_t>(zero, "NextLevel"), 1);
  // The sum over both cost items of the first level, 100 + 50.
  EXPECT_EQ(Read<float>(zero, "TotalPointsRequiredToLevelUp"), 150.0F);
  EXPECT_EQ(Read<int32_t>(zero, "MaxLevel"), 3);
  EXPECT_EQ(Read<int32_t>(zero, "LevelsRemaining"), 3);
  // The expected text is built with the game's own number formatting, so the test fixes the signs
  // and the pattern but not how a number is written.
  const std::string plusQuarter = "[" + GameText::GetAmountStringOf(int64_t{0}) + "|+" + GameText::GetAmountStringOf(25.0) + "]";
  EXPECT_EQ(Read<std::string>(zero, "NextLevelDesc"), plusQuarter) << "no sign before 0, + before 25";
  library::ValueListPtr costs;
  ASSERT_TRUE(zero->SearchWithKey("CostList", costs, false));
  ASSERT_EQ(costs->size(), 2U);
  // Index 0 is cost id 1, so the values below are its 100 to pay, 100 points required and 2.5
  // points for each contribution.
  auto* first = CostItem(1, 0);
  EXPECT_EQ(Read<int32_t>(first, "IndexId"), 0);
  EXPECT_EQ(Read<int64_t>(first, "ContributionAmount"), 100);
  EXPECT_EQ(Read<float>(first, "MaxPoints"), 100.0F);
  EXPECT_EQ(Read<float>(first, "PointsPerContribution"), 2.5F);
  EXPECT_TRUE(Read<bool>(first, "CanAfford"));
  // What the player reads on the research: what the next level needs and brings.
  PumpFrames(1);
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*zero->transform(), "TotalPointsRequiredToLevelUp"), "150");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*zero->transform(), "NextLevelDesc"), plusQuarter);

  auto* max = Item(2);
  ASSERT_NE(max, nullptr);
  EXPECT_EQ(Read<std::string>(max, "LevelState"), "Max");
  EXPECT_TRUE(Read<bool>(max, "IsMaxLevel"));
  // At the maximum the bar is full from its base alone, so the increment is 0. This differs from a
  // research in progress, whose increment starts at its base.
  EXPECT_EQ(Read<float>(max, "PointsBase"), 1.0F);
  EXPECT_EQ(Read<float>(max, "PointsIncrement"), 0.0F);
  EXPECT_FALSE(Has(max, "NextLevel"));
  // The key stays present with an empty list at the maximum, unlike NextLevel, which is missing
  // altogether.
  ASSERT_TRUE(max->SearchWithKey("CostList", costs, false));
  EXPECT_TRUE(costs->empty());
  EXPECT_EQ(Read<std::string>(window->Context.Get(), "SelectedState"), "NoneSelected");
}

// Walks one research through the life of a proposal: select, add, be refused, take back, send and
// unselect. The counts come from the window's own tracker, and the purse shows which costs were
// tested on the way.
TEST_F(AllianceResearchUITest, ProposalsShowOnTheSelectedResearchAndGoOutOnlyWhenThereAreSome) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // The button accepts the press even when there is nothing to send, so the proof lies in the
  // request count after a few frames.
  ASSERT_TRUE(PressWindow("ContributeButton"));  // nothing selected
  PumpFrames(3);
  EXPECT_EQ(Contributions(), 0U);

  ASSERT_TRUE(PressItem(1));
  EXPECT_EQ(Read<std::string>(window->Context.Get(), "SelectedState"), "ResearchSelected");
  EXPECT_EQ(Read<int32_t>(window->Context.Get(), "SelectedResearch/ID"), 1);
  EXPECT_TRUE(Read<bool>(Item(1), "IsSelected"));
  ASSERT_TRUE(PressWindow("ContributeButton"));  // selected, nothing proposed
  PumpFrames(3);
  EXPECT_EQ(Contributions(), 0U);

  ASSERT_TRUE(PressCostRow(0, "AddButton"));
  ASSERT_TRUE(PressCostRow(0, "AddButton"));
  // Each press makes one prompted test, and each test covers the total including the new proposal
  // instead of the price of one more.
  ASSERT_EQ(Prompted().size(), 2U);
  EXPECT_EQ(Prompted()[1], (std::vector<data::Obtainable>{{1, 1, 200}})) << "the whole amount for two";
  EXPECT_EQ(window->Contributions().GetContributionsForIndex(0), 2);
  // Two contributions at 2.5 points give 5, and at 100 each they cost 200.
  EXPECT_EQ(Read<int64_t>(CostItem(1, 0), "ProposedPoints"), 5);
  EXPECT_EQ(Read<int64_t>(CostItem(1, 0), "ProposedContribution"), 200);
  EXPECT_FLOAT_EQ(Read<float>(Item(1), "PointsIncrement"), 5.0F / 150.0F);
  // The increment includes the points already there, so a research without proposals shows an
  // increment equal to its base.
  EXPECT_EQ(Read<float>(Item(3), "PointsIncrement"), Read<float>(Item(3), "PointsBase")) << "not selected";
  // Research 3 also has a cost item at index 0, so this shows that proposals are tied to the
  // selected research and not just to the index.
  EXPECT_EQ(Read<int64_t>(CostItem(3, 0), "ProposedContribution"), 0) << "another research's cost item has no proposals";
  EXPECT_EQ(Read<int64_t>(CostItem(3, 0), "ProposedPoints"), 0);

  // From here the purse refuses, which must leave the two proposals untouched whether one is added
  // or taken back.
  purse->afford = false;
  ASSERT_TRUE(PressCostRow(0, "AddButton"));
  EXPECT_EQ(window->Contributions().GetContributionsForIndex(0), 2) << "refused";
  // Taking one back tests what the proposals left would cost, with the prompt.
  ASSERT_TRUE(PressCostRow(0, "RemoveButton"));
  EXPECT_EQ(window->Contributions().GetContributionsForIndex(0), 2) << "the one left is not affordable";
  EXPECT_EQ(Prompted().back(), (std::vector<data::Obtainable>{{1, 1, 100}}));
  purse->afford = true;
  // The same press as before now succeeds, because the one proposal left is affordable.
  ASSERT_TRUE(PressCostRow(0, "RemoveButton"));
  EXPECT_EQ(window->Contributions().GetContributionsForIndex(0), 1);

  ASSERT_TRUE(PressWindow("ContributeButton"));
  ASSERT_TRUE(Pump([&] { return Contributions() == 1U; }));
  const auto sent = Sent("AllianceResearchContributionNetRequest");
  EXPECT_EQ(sent[0]["researchId"], 1);
  // The key is the index of the cost item written as a string, not its cost id, and the value is
  // the number of contributions. Cost id 1 with one proposal is sent as 0 to 1.
  EXPECT_EQ(sent[0]["contributions"], nlohmann::ordered_json({{"0", 1}}));
  EXPECT_TRUE(window->Contributions().GetContributionsMap()->empty());

  // A second click on the selected research selects nothing and drops the proposals.
  ASSERT_TRUE(PressCostRow(1, "AddButton"));
  EXPECT_EQ(window->Contributions().GetContributionsForIndex(1), 1);
  ASSERT_TRUE(PressItem(1));
  EXPECT_EQ(Read<std::string>(window->Context.Get(), "SelectedState"), "NoneSelected");
  // Unselecting removes the key itself, so a leftover value would count as a failure here.
  EXPECT_FALSE(Has(window->Context.Get(), "SelectedResearch"));
  EXPECT_TRUE(window->Contributions().GetContributionsMap()->empty());
}

// Goes through the same steps by the buttons found inside the rows, and also checks the label
// texts after each change, which the test of the values alone would not notice.
TEST_F(AllianceResearchUITest, TheSelectedResearchsCostRowsProposeAndTakeBackByTheirButtons) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // The rows are fetched anew on each use, since selecting and unselecting change what the array
  // holds.
  const auto rows = [&] { return window->CostItemArray->GetItems<UIModelContextBase>(); };
  const auto press = [&](size_t pRow, const char* pButton) {
    engine::Transform* control = rows().at(pRow)->transform()->Find(pButton);
    return control != nullptr && ::vyk::testing::UIProbe::Press(*control->gameObject(), "");
  };
  EXPECT_TRUE(rows().empty()) << "nothing selected";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*Item(1)->gameObject(), ""));
  ASSERT_EQ(rows().size(), 2U);
  // The index follows the order of the cost list, so the second row carries 1 although it stands
  // for cost id 2.
  EXPECT_EQ(Read<int32_t>(rows()[1], "IndexId"), 1);
  {
    // What the player reads on the first cost: what one contribution takes and earns, and the
    // alliance's points of those the item needs.
    PumpFrames(1);
    const engine::Transform& first = *rows()[0]->transform();
    using ::vyk::testing::UIProbe;
    EXPECT_EQ(UIProbe::LabelText(first, "ContributionAmount"), GameText::GetAmountStringOf(int64_t{100}));
    EXPECT_EQ(UIProbe::LabelText(first, "PointsPerContribution"), "2.5");
    // The expected text is taken from the row's own value, so this checks that the label follows
    // the value without fixing how many points the server holds.
    EXPECT_EQ(UIProbe::LabelText(first, "BasePoints"), GameText::GetAmountStringOf(Read<int64_t>(rows()[0], "BasePoints")));
    EXPECT_EQ(UIProbe::LabelText(first, "MaxPoints"), "100");
  }
  ASSERT_TRUE(press(0, "AddButton"));
  ASSERT_TRUE(press(0, "AddButton"));
  EXPECT_EQ(window->Contributions().GetContributionsForIndex(0), 2);
  EXPECT_EQ(Read<int64_t>(rows()[0], "ProposedPoints"), 5) << "the row follows its proposals";
  EXPECT_EQ(Read<int64_t>(rows()[0], "ProposedContribution"), 200);
  // A frame has to pass before the label is read, because the text follows the changed value
  // during the frame and not at the press.
  const auto shown = [&](size_t pRow) {
    PumpFrames(1);
    return ::vyk::testing::UIProbe::LabelText(*rows().at(pRow)->transform(), "ProposedContribution");
  };
  EXPECT_EQ(shown(0), "200") << "the row shows what its proposals add up to";
  ASSERT_TRUE(press(0, "RemoveButton"));
  EXPECT_EQ(window->Contributions().GetContributionsForIndex(0), 1);
  EXPECT_EQ(Read<int64_t>(rows()[0], "ProposedContribution"), 100);
  EXPECT_EQ(shown(0), "100");
  EXPECT_EQ(Prompted().back(), (std::vector<data::Obtainable>{{1, 1, 100}})) << "the one left, tested";
  ASSERT_TRUE(press(1, "AddButton"));
  EXPECT_EQ(window->Contributions().GetContributionsForIndex(1), 1);
  engine::Transform* contribute = window->transform()->Find("ContributeButton");
  ASSERT_NE(contribute, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*contribute->gameObject(), ""));
  ASSERT_TRUE(Pump([&] { return Contributions() == 1U; }, 100000));
  // Proposals on both rows leave in a single request, one entry for each index.
  EXPECT_EQ(Sent("AllianceResearchContributionNetRequest")[0]["contributions"], nlohmann::ordered_json({{"0", 1}, {"1", 1}}));
  // Unselecting empties the cost rows.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*Item(1)->gameObject(), ""));
  EXPECT_TRUE(rows().empty());
}

// The limit looks at the points before the new contribution: an item still below its requirement
// takes one more, even if that one goes past it, and an item that has reached it takes none.
TEST_F(AllianceResearchUITest, AFullCostItemTakesNoProposalAndOneJustBelowTakesTheOneThatFillsIt) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Research 3 at level 1: the server's 5 points fill its one cost item of 5.
  ASSERT_TRUE(PressItem(3));
  // The 5 points from the server over the 5 required give 1.0 with no proposal made.
  ASSERT_EQ(Read<float>(window->CostItemArray->GetItems<UIModelContextBase>().at(0), "PointsIncrement"), 1.0F);
  ASSERT_TRUE(PressCostRow(0, "AddButton"));
  EXPECT_EQ(window->Contributions().GetContributionsForIndex(0), 0) << "full";
  EXPECT_TRUE(Prompted().empty()) << "a full item asks for no payment";
  // Research 1 at level 0: its first cost item takes 2.5 points a contribution toward 100.
  ASSERT_TRUE(PressItem(1));
  // Pressing research 1 while research 3 is selected switched the selection directly. Now 39
  // presses at 2.5 points come to 97.5 of 100.
  for (int i = 0; i < 39; ++i) ASSERT_TRUE(PressCostRow(0, "AddButton"));
  ASSERT_EQ(window->Contributions().GetContributionsForIndex(0), 39);
  // Points are counted in whole numbers: 97.5 becomes 97, hence 0.97 and not 0.975.
  EXPECT_FLOAT_EQ(Read<float>(window->CostItemArray->GetItems<UIModelContextBase>().at(0), "PointsIncrement"), 0.97F);
  ASSERT_TRUE(PressCostRow(0, "AddButton"));
  EXPECT_EQ(window->Contributions().GetContributionsForIndex(0), 40) << "below the requirement: one more, which reaches it";
  // 40 contributions at 2.5 points make exactly 100, so the next press must change nothing.
  EXPECT_EQ(Read<float>(window->CostItemArray->GetItems<UIModelContextBase>().at(0), "PointsIncrement"), 1.0F);
  ASSERT_TRUE(PressCostRow(0, "AddButton"));
  EXPECT_EQ(window->Contributions().GetContributionsForIndex(0), 40) << "full now";
  // A cost row that lost its index is pressed in vain.
  ASSERT_TRUE(PressCostRow(1, "AddButton"));
  EXPECT_EQ(window->Contributions().GetContributionsForIndex(1), 1);
  // The window takes the index from the row's value and not from the row's position. With the
  // value gone the press cannot be booked on any cost item, so the count stays at 1.
  window->CostItemArray->GetItems<UIModelContextBase>().at(1)->ClearValue("IndexId");
  ASSERT_TRUE(PressCostRow(1, "AddButton"));
  EXPECT_EQ(window->Contributions().GetContributionsForIndex(1), 1) << "a cost item without its index";
}

// Any member may move items on their own screen, even at rank 2. The right is checked when the
// order is confirmed.
TEST_F(AllianceResearchUITest, OrdersZeroTwoFiveMoveWithinTheirCountAndConfirmNeedsTheRight) {
  ASSERT_NO_FATAL_FAILURE(Open(/*rank*/ 2));
  auto& orders = window->Orders();
  EXPECT_EQ(orders.LocalOrder(3), 5);
  // Moving up lowers the order number by one. From 5 it reaches the free 4, so no other research
  // changes.
  ASSERT_TRUE(PressItem(3, "UpButton"));
  EXPECT_EQ(orders.LocalOrder(3), 4) << "no partner at 4";
  // Moving down needs the new number to be below the count of three researches. From 2 the next
  // would be 3, so nothing moves.
  ASSERT_TRUE(PressItem(2, "DownButton"));
  EXPECT_EQ(orders.LocalOrder(2), 2) << "3 is not below 3";
  ASSERT_TRUE(PressItem(3, "DownButton"));
  EXPECT_EQ(orders.LocalOrder(3), 4);
  // The row is placed by its order number, gaps included, and not by its rank among the rows:
  // research 3 has list index 4 although it is the third row.
  EXPECT_EQ(Item(3)->gameObject()->GetComponent<AssignedOrderChild>()->ListIndex(), 4);
  EXPECT_FALSE(Read<bool>(window->Context.Get(), "ShowOrderLock"));

  ASSERT_TRUE(PressWindow("ConfirmOrderButton"));
  ASSERT_EQ(prompts->titles.size(), 1U);
  EXPECT_EQ(prompts->titles[0], "No right");
  // A refused confirmation leaves the window not counted as reordered, so closing it neither sends
  // the order nor asks again.
  EXPECT_FALSE(window->IsResearchReordered());
  ASSERT_TRUE(PressWindow("TitleBar/Back"));
  PumpFrames(3);
  EXPECT_EQ(prompts->titles.size(), 1U) << "closing shows nothing";
  EXPECT_TRUE(Sent("ChangeAllianceResearchOrderNetRequest").empty());
}

// Whether there is something to send depends on the result and not on the number of moves: moves
// that cancel out send nothing. A real change goes out when the window closes, even without a
// confirmation.
TEST_F(AllianceResearchUITest, AMoveAndBackSendsNothingAndAMoveThenCloseSendsTheOrder) {
  ASSERT_NO_FATAL_FAILURE(Open(/*rank*/ 5));
  EXPECT_TRUE(Read<bool>(window->Context.Get(), "ShowOrderLock"));
  ASSERT_TRUE(PressItem(1, "UpButton"));  // the first: nothing moves
  ASSERT_TRUE(PressWindow("ConfirmOrderButton"));
  // Research 1 goes from 0 to the free 1 and back to 0, so the order equals the server's again.
  ASSERT_TRUE(PressItem(1, "DownButton"));
  ASSERT_TRUE(PressItem(1, "UpButton"));
  ASSERT_TRUE(PressWindow("ConfirmOrderButton"));
  PumpFrames(3);
  EXPECT_TRUE(Sent("ChangeAllianceResearchOrderNetRequest").empty());

  ASSERT_TRUE(PressItem(2, "UpButton"));  // from 2 to the free 1
  ASSERT_TRUE(PressWindow("TitleBar/Back"));
  ASSERT_TRUE(Pump([&] { return !Sent("ChangeAllianceResearchOrderNetRequest").empty(); }));
  // Both sides are compared as nlohmann::json, which sorts its keys, so the sequence of the
  // entries in the request does not matter. Order number 5 is sent as it is; the gap before it is
  // not closed.
  EXPECT_EQ(nlohmann::json(Sent("ChangeAllianceResearchOrderNetRequest")[0]["orders"]),
            nlohmann::json({{"0", 1}, {"1", 2}, {"5", 3}}));
  EXPECT_TRUE(prompts->titles.empty());
}

// The first pushed order meets a window without local moves and is taken over. The second comes
// after a local move and must not overwrite it, though the alliance record itself changes both
// times.
TEST_F(AllianceResearchUITest, ANewerServerOrderIsTakenWhileTheMemberHasNoUnsentMoves) {
  ASSERT_NO_FATAL_FAILURE(Open(/*rank*/ 2));
  // The selection is needed by both pushes, because each is triggered by a contribution to the
  // selected research.
  ASSERT_TRUE(PressItem(1));
  // Another member's order reaches the client as the server's research push, here right after
  // the answer to the player's next contribution; the window follows the alliance record.
  const auto pushOrder = [&](std::vector<std::pair<int32_t, int32_t>> pOrder) {
    // The order maps the number to the research id, and JSON object keys have to be strings.
    nlohmann::ordered_json order = nlohmann::ordered_json::object();
    for (const auto& [number, id] : pOrder) order[std::to_string(number)] = id;
    nlohmann::ordered_json items = nlohmann::ordered_json::object();
    for (const auto& [id, level] : std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {2, 1}, {3, 1}}) {
      // Levels and points repeat what the server already holds, 0 points for research 1 and 5 each
      // for the other two, so the order is all that changes.
      items[std::to_string(id)] = {{"id", id}, {"level", level}, {"contributions", {{"0", 5 * level}}}};
    }
    const std::string ns = "VYK.Quillon.Network.ServerMessages.";
    // The script must be set before the contribution is sent. It serves a single request, so each
    // call of pushOrder sets its own.
    protocol.Script("AllianceResearchContributionNetRequest",
                    {localserver::ScriptedAction::Reply({{"$type", ns + "SuccessNetResponse, VYK.Quillon.ServerMessages"}}),
                     localserver::ScriptedAction::Push({{"$type", ns + "AllianceResearchNetPush, VYK.Quillon.ServerMessages"},
                                                        {"research", {{"items", items}, {"order", order}}}})},
                    localserver::GameProtocol::Use::Once);
    // The helper runs twice in this test, so it waits for one request more than before instead of
    // a fixed number.
    const size_t before = Contributions();
    ASSERT_TRUE(PressCostRow(0, "AddButton"));
    ASSERT_TRUE(PressWindow("ContributeButton"));
    ASSERT_TRUE(Pump([&] { return Contributions() == before + 1; }));
    // The first entry is the sign that the push has landed, so it must name a research whose
    // number really changes. Research 1 goes from 0 to 2 in the first push and from 2 to 0 in the
    // second.
    const int32_t first = pOrder.front().second;
    ASSERT_TRUE(Pump([&] {
      for (const auto& research : h.dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY)->GetAllianceResearchList()) {
        if (research->Id == first) return research->SortOrder == pOrder.front().first;
      }
      return false;
    })) << "the push landed";
    // The record changes first; these frames give the window time to follow it, or to keep its own
    // order.
    PumpFrames(2);
  };
  ASSERT_NO_FATAL_FAILURE(pushOrder({{2, 1}, {0, 2}, {1, 3}}));
  EXPECT_EQ(window->Orders().LocalOrder(1), 2);
  EXPECT_EQ(window->Orders().LocalOrder(2), 0);
  EXPECT_FALSE(window->Orders().IsLocalOrderDifferent());
  // A move of the member's own (refused, unsent) survives the next server order.
  ASSERT_TRUE(PressItem(1, "UpButton"));
  // Research 1 moves from 2 to 1 and swaps with research 3, which goes to 2.
  EXPECT_EQ(window->Orders().LocalOrder(1), 1);
  ASSERT_NO_FATAL_FAILURE(pushOrder({{0, 1}, {1, 2}, {2, 3}}));
  // This is the line that tells the two orders apart: the server now has research 1 at 0. Research
  // 3 stands at 2 in both orders.
  EXPECT_EQ(window->Orders().LocalOrder(1), 1);
  EXPECT_EQ(window->Orders().LocalOrder(3), 2);
}

}  // namespace
}  // namespace vyk::quillon::gametest

namespace vyk::quillon::gametest {
namespace {

// A research panel with the handler: two cost items of research 1, as a scene would map them.
TEST_F(AllianceResearchUITest, TheHandlerProposesUntilAnItemIsFullAndPublishesOnAPanelWithARequirement) {
  // The panel is built by hand to give its rows values the game data would not produce. Open is
  // still needed, since it brings up the services and the alliance record the handler works with.
  ASSERT_NO_FATAL_FAILURE(Open());
  engine::GameObject* panel = engine::GameObject::CreateUI("ResearchPanel");
  auto* context = panel->AddComponent<SceneModelContext>();
  context->SetValue("ID", Value(1));
  engine::GameObject* list = engine::GameObject::CreateUI("Costs");
  list->transform()->SetParent(panel->transform(), false);
  engine::GameObject* templateItem = engine::GameObject::CreateUI("Cost");
  templateItem->transform()->SetParent(list->transform(), false);
  // The template itself stays hidden; the rows come from the MapData call below.
  templateItem->SetActive(false);
  templateItem->AddComponent<SceneModelContext>();
  auto* costs = list->AddComponent<UIArray>();
  // The panel is switched off before the handler is added and on again once both references are
  // set, so the handler does not become enabled without its context and its rows.
  panel->SetActive(false);
  auto* handler = panel->AddComponent<AllianceResearchContributionHandler>();
  handler->Context = context;
  handler->ContributionsCollection = costs;
  panel->SetActive(true);  // enabled: services and the alliance record
  const std::vector<int32_t> rows{0, 1};
  costs->MapData<int32_t, UIModelContextBase>(rows, [](UIModelContextBase* pItem, const int32_t& pRow, int32_t) {
    pItem->SetValue("ContributionAmount", Value(int64_t{50}));
    // Row 0 starts empty and row 1 at 48 of 50, two whole points short of being full.
    pItem->SetValue("BasePoints", Value(int64_t{pRow == 0 ? 0 : 48}));
    pItem->SetValue("MaxPoints", Value(50.0F));
    // No IndexId is set on these rows, yet the handler books the second one under index 1.
    pItem->SetValue("PointsPerContribution", Value(1.3F));
    pItem->SetValue("Obtainable",
                    Value(UIModelViewUtils::ToModelViewContent(std::make_shared<data::Obtainable>(data::Obtainable{1, 2, 50}), nullptr)));
  });
  auto items = costs->GetItems<UIModelContextBase>();
  ASSERT_EQ(items.size(), 2U);
  auto& tracker = handler->GetContributionTracker();
  EXPECT_EQ(tracker.CurrentResearchID(), 1);

  handler->Contribute(items[1]);  // 48 of 50: one more passes the requirement
  EXPECT_EQ(tracker.GetContributionsForIndex(1), 1);
  EXPECT_FALSE(Has(context, "CurrentContributions")) << "no requirement on the panel";
  // The row keeps the exact 1.3 points here, while the fill is judged by whole points, 48 + 1 =
  // 49.
  EXPECT_EQ(Read<float>(items[1], "ProposedPoints"), 1.3F);
  handler->Contribute(items[1]);  // 48 + 1 of 50: still below
  EXPECT_EQ(tracker.GetContributionsForIndex(1), 2);
  handler->Contribute(items[1]);  // 48 + 2: full
  EXPECT_EQ(tracker.GetContributionsForIndex(1), 2);
  EXPECT_EQ(Read<float>(items[1], "PointsIncrement"), 1.0F);

  // With a requirement on the panel the handler also publishes the sum of the proposals there, as
  // the check for CurrentContributions below shows.
  context->SetValue("TotalPointsRequiredToLevelUp", Value(150.0F));
  purse->afford = false;
  handler->Contribute(items[0]);
  EXPECT_EQ(tracker.GetContributionsForIndex(0), 0);
  EXPECT_FALSE(Read<bool>(items[0], "CanAfford"));
  // The amount asked about comes from the row's own values. The refused contribution is not
  // counted and marks the row as not affordable.
  EXPECT_EQ(purse->asked.back().first, (std::vector<data::Obtainable>{{1, 2, 50}}));
  purse->afford = true;
  handler->Contribute(items[0]);
  EXPECT_EQ(tracker.GetContributionsForIndex(0), 1);
  EXPECT_EQ(Read<int64_t>(items[0], "ProposedContribution"), 50);
  ASSERT_TRUE(Has(context, "CurrentContributions"));
  // Each index is rounded down before the sum, giving 2 + 2 = 4; rounding the sum of 5.1 would
  // give 5. The 2.5 for index 0 comes from the game data, since the row itself says 1.3.
  EXPECT_FLOAT_EQ(Read<float>(context, "PointsIncrement"), 4.0F / 150.0F) << "index 0: 2.5 -> 2, index 1: 2.6 -> 2";
}

}  // namespace
}  // namespace vyk::quillon::gametest

namespace vyk::quillon::gametest {
namespace {

// The level column needs nothing but the level numbers, so empty level records are enough and no
// window is opened.
TEST_F(AllianceResearchUITest, TheLevelColumnHasOneChangedEntryPerLevelRecordWithTheColumnsReference) {
  data::AllianceResearch research;
  for (int32_t level : {1, 2, 3}) research.dataByResearchLevel.insert_or_assign(level, data::AllianceResearchLevelData{});
  auto* column = engine::GameObject::CreateUI("Levels")->AddComponent<AllianceResearchLevelColumn>();
  column->columnRef = "LevelRef";
  auto made = column->CalculateSingleColumn(99, research);
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->Contents.size(), 3U);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(made->Contents[i].HasChange);
    // The value is the level number, running upward from 1, so entry 0 holds level 1.
    EXPECT_EQ(made->Contents[i].Context->at("Value"), Value(static_cast<int32_t>(i + 1)));
    EXPECT_EQ(made->Contents[i].Context->at("ColumnRef"), Value(std::string("LevelRef")));
  }
}

}  // namespace
}  // namespace vyk::quillon::gametest

namespace vyk::quillon::gametest {
namespace {

// Finds the control by its path first and then presses the object itself. A null root or an
// unknown path gives false, so a missing control fails the surrounding assertion instead of
// crashing.
bool Press(engine::Transform* pRoot, const char* pPath) {
  engine::Transform* control = pRoot != nullptr ? pRoot->Find(pPath) : nullptr;
  return control != nullptr && ::vyk::testing::UIProbe::Press(*control->gameObject(), "");
}

// The ordering controls switch the window's ordering mode, which its "OrderState" object shows.
TEST_F(AllianceResearchUITest, TheOrderingControlsShowTheOrderingMode) {
  // The window is captured by reference and read when the lambda is called, so it may be defined
  // before Open has set it.
  const auto shown = [&] { return ::vyk::testing::UIProbe::ShownStates(*window->transform(), "OrderState"); };
  ASSERT_NO_FATAL_FAILURE(Open(/*rank*/ 5));
  PumpFrames(2);
  // The names of the shown states are joined with a space after each, so a single name also proves
  // that the other state is hidden.
  EXPECT_EQ(shown(), "OrderingInactive ");
  ASSERT_TRUE(Press(window->transform(), "OrderingOnButton"));
  PumpFrames(2);
  EXPECT_EQ(shown(), "OrderingActive ");
  ASSERT_TRUE(Press(window->transform(), "OrderingOffButton"));
  PumpFrames(2);
  EXPECT_EQ(shown(), "OrderingInactive ");
}

// The research items stand in the research order, and the up and down controls of an item move it
// among the others: orders 0, 2 and 5 show researches 1, 2, 3; research 2 moved up twice swaps
// with research 1; research 3 cannot move down past the last place.
TEST_F(AllianceResearchUITest, TheItemsStandInTheOrderTheirUpAndDownControlsMoveThemTo) {
  ASSERT_NO_FATAL_FAILURE(Open(/*rank*/ 5));
  // Reads the order from the rows as they are shown and not from the window's order numbers, so it
  // also proves that a move reaches the layout.
  const auto shownOrder = [&] {
    PumpFrames(2);
    std::vector<int32_t> ids;
    for (engine::GameObject* row : ::vyk::testing::UIProbe::ShownChildren(*window->ResearchItemArray->transform())) {
      ids.push_back(Read<int32_t>(row->GetComponent<UIModelContextBase>(), "ID"));
    }
    return ids;
  };
  EXPECT_EQ(shownOrder(), (std::vector<int32_t>{1, 2, 3}));
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*Item(2)->gameObject(), "UpButton"));
  EXPECT_EQ(shownOrder(), (std::vector<int32_t>{1, 2, 3})) << "2 to the free 1";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*Item(2)->gameObject(), "UpButton"));
  EXPECT_EQ(shownOrder(), (std::vector<int32_t>{2, 1, 3})) << "swapped with research 1 at 0";
  // Research 3 stands at 5, already past the last number of 2, so moving down leaves it there.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*Item(3)->gameObject(), "DownButton"));
  EXPECT_EQ(shownOrder(), (std::vector<int32_t>{2, 1, 3}));
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*Item(1)->gameObject(), "DownButton"));
  EXPECT_EQ(shownOrder(), (std::vector<int32_t>{2, 1, 3})) << "1 to the free 2, still before 3 at 5";
  ASSERT_TRUE(Press(window->transform(), "ConfirmOrderButton"));
  ASSERT_TRUE(Pump([&] { return !Sent("ChangeAllianceResearchOrderNetRequest").empty(); }));
  // Research 2 ends at 0, research 1 at 2 and research 3 at its old 5. Number 1 became free and is
  // left out of the request.
  EXPECT_EQ(nlohmann::json(Sent("ChangeAllianceResearchOrderNetRequest")[0]["orders"]),
            nlohmann::json({{"0", 2}, {"2", 1}, {"5", 3}}));
}

// The window's level table follows the selected research: one level cell per level record and a
// boost column for the boost of research 1.
TEST_F(AllianceResearchUITest, TheLevelTableShowsTheLevelsOfTheSelectedResearch) {
  // Follows the table from the column data through its display context to the text in the grid,
  // then selects another research to see that the table is rebuilt.
  ASSERT_NO_FATAL_FAILURE(Open());
  AllianceResearchTable* table = window->LevelTable();
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->ShownColumns().empty()) << "nothing selected";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*Item(1)->gameObject(), ""));
  ASSERT_GE(table->ShownColumns().size(), 2U) << "the level column and a boost column";
  EXPECT_EQ(table->ShownColumns()[0].ColumnRef, AllianceResearchUI::LEVEL_COLUMN);
  // This refers to the column of the current selection, so it is used before research 3 is
  // selected; the later count is taken from the table afresh.
  const auto& cells = table->ShownColumns()[0].Column->Contents;
  ASSERT_EQ(cells.size(), 3U) << "three level records";
  for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i].Context->at("Value"), Value(static_cast<int32_t>(i + 1))) << i;
  EXPECT_EQ(table->ShownColumns()[1].ColumnRef, AllianceResearchUI::BOOST_COLUMN);
  library::Value display;
  ASSERT_NE(table->DisplayContext.Get(), nullptr);
  EXPECT_TRUE(table->DisplayContext->transform()->IsChildOf(window->transform())) << "the window's own display context";
  ASSERT_TRUE(table->DisplayContext->SearchWithKey("Display", display, false)) << "the research's display package";
  EXPECT_EQ(testing::ContentsText(display, "LocNameReference"), "RESEARCH_ONE");
  // What the player reads: a grid cell per level and column, the level cells showing the levels.
  ASSERT_TRUE(table->ContentConstructor) << "the table lays its cells out on its grid";
  PumpFrames(2);
  const auto& grid = table->ContentConstructor->CellList();
  const size_t columns = table->ShownColumns().size();
  // The grid is one flat list, row by row, so the cell of a level and column is at row * columns +
  // column.
  ASSERT_EQ(grid.size(), 3U * columns);
  for (size_t row = 0; row < 3; ++row) {
    engine::Transform* value = grid[row * columns]->transform()->Find("Value");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->gameObject()->GetComponent<engine::Text>()->text(), std::to_string(row + 1)) << row;
  }
  // Cell 1 is the second column of the first row, which the check of BOOST_COLUMN above makes the
  // boost cell of level 1.
  engine::Transform* additive = grid[1]->transform()->Find("Additive");
  ASSERT_NE(additive, nullptr) << "the boost column's cell";
  EXPECT_NE(additive->gameObject()->GetComponent<engine::Text>()->text(), "") << "the first level's boost";

  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*Item(3)->gameObject(), ""));
  ASSERT_FALSE(table->ShownColumns().empty());
  // The count falls from three to two, so no cell of the research selected before is left behind.
  EXPECT_EQ(table->ShownColumns()[0].Column->Contents.size(), 2U) << "research 3 has two levels";
}

// The contribution panel of the selected research: its rows' buttons propose, the panel shows the
// fill, the send button sends what it holds once and clears it; unselecting hides the panel.
TEST_F(AllianceResearchUITest, TheContributionPanelProposesByItsButtonsAndSendsThem) {
  // The panel keeps its own tracker beside the window's, and both can send the same kind of
  // request. The test presses the panel's buttons alone and checks that the window's tracker stays
  // empty.
  ASSERT_NO_FATAL_FAILURE(Open());
  AllianceResearchContributionHandler* panel = window->ContributionPanel();
  ASSERT_NE(panel, nullptr);
  // activeSelf shows that the panel itself is switched off, and not merely hidden by a parent.
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "nothing selected";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*Item(1)->gameObject(), ""));
  ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
  const auto rows = [&] { return panel->ContributionsCollection->GetItems<UIModelContextBase>(); };
  ASSERT_EQ(rows().size(), 2U);
  EXPECT_EQ(Read<int64_t>(rows()[1], "ContributionAmount"), 50);
  ASSERT_TRUE(Press(rows()[0]->transform(), "ContributeButton"));
  ASSERT_TRUE(Press(rows()[0]->transform(), "ContributeButton"));
  ASSERT_TRUE(Press(rows()[1]->transform(), "ContributeButton"));
  auto& tracker = panel->GetContributionTracker();
  EXPECT_EQ(tracker.GetContributionsForIndex(0), 2);
  EXPECT_EQ(tracker.GetContributionsForIndex(1), 1);
  EXPECT_EQ(Read<int64_t>(rows()[0], "ProposedContribution"), 200);
  // Each index is rounded down first: 2 * 2.5 = 5 and 1.3 becomes 1, so 6 of the 150 points.
  EXPECT_FLOAT_EQ(Read<float>(panel->Context.Get(), "PointsIncrement"), 6.0F / 150.0F) << "5 points at index 0, 1 at index 1";
  EXPECT_TRUE(Has(panel->Context.Get(), "CurrentContributions"));
  EXPECT_TRUE(window->Contributions().GetContributionsMap()->empty()) << "the window's own proposals are apart";

  // The panel follows the same rule as the window's rows: a payment that is refused leaves the
  // count as it was.
  purse->afford = false;
  ASSERT_TRUE(Press(rows()[1]->transform(), "ContributeButton"));
  EXPECT_EQ(tracker.GetContributionsForIndex(1), 1) << "refused when the player cannot pay";
  EXPECT_FALSE(Read<bool>(rows()[1], "CanAfford"));
  purse->afford = true;

  ASSERT_TRUE(Press(panel->transform(), "SendButton"));
  ASSERT_TRUE(Pump([&] { return Contributions() == 1U; }));
  const auto sent = Sent("AllianceResearchContributionNetRequest");
  EXPECT_EQ(sent[0]["researchId"], 1);
  EXPECT_EQ(sent[0]["contributions"], nlohmann::ordered_json({{"0", 2}, {"1", 1}}));
  EXPECT_TRUE(tracker.GetContributionsMap()->empty()) << "cleared once sent";
  // Nothing left to send: a second press sends nothing; a later request is the marker.
  ASSERT_TRUE(Press(panel->transform(), "SendButton"));
  ASSERT_TRUE(Press(rows()[0]->transform(), "ContributeButton"));
  ASSERT_TRUE(Press(panel->transform(), "SendButton"));
  // Had the press with nothing to send made a request, that one would be the second, and the
  // contents checked below would not match.
  ASSERT_TRUE(Pump([&] { return Contributions() == 2U; }));
  EXPECT_EQ(Sent("AllianceResearchContributionNetRequest")[1]["contributions"], nlohmann::ordered_json({{"0", 1}}));

  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*Item(1)->gameObject(), ""));
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "unselected";
}

}  // namespace
}  // namespace vyk::quillon::gametest

namespace vyk::quillon::gametest {
namespace {

// The shown controls below pRoot that a finger reaches nowhere: off the screen, or covered there.
std::vector<std::string> Unreachable(const engine::GameObject& pRoot) {
  // Covered controls come from the shared helper; the loop adds those whose centre is outside the
  // screen. An empty result means that a finger can reach them all.
  std::vector<std::string> missed = ::vyk::testing::UnreachedControls(pRoot);
  for (const engine::Button* button : pRoot.GetComponentsInChildren<engine::Button>(false)) {
    if (!button->gameObject()->activeInHierarchy()) continue;
    const engine::Vector2 at = ::vyk::testing::UIProbe::Centre(*button->gameObject());
    // The centre alone decides, so a button that is partly cut off still passes while its middle
    // is on the screen. The edges count as inside.
    if (at.x < 0 || at.y < 0 || at.x > static_cast<float>(engine::Screen::width()) || at.y > static_cast<float>(engine::Screen::height())) {
      missed.push_back(::vyk::testing::PathBelow(button->transform(), pRoot.transform()) + " (off the screen)");
    }
  }
  return missed;
}

// A player's finger on the window: every shown control takes the tap at its own point, the
// research rows standing apart and the contribution panel beside them. A tap at a row selects its
// research, a tap at a row's up or down control moves that row, and a tap at the panel's row and
// send controls proposes and sends.
TEST_F(AllianceResearchUITest, AFingerReachesEachRowItsOrderControlsAndTheContributionPanel) {
  // The other tests press controls directly, which works even for a covered one. Here taps go to a
  // point on the screen, so overlapping rows or a panel lying over the controls would show up.
  ASSERT_NO_FATAL_FAILURE(Open(/*rank*/ 5));
  // A fatal assertion in the lambda leaves the lambda alone, so each call is wrapped to end the
  // test as well.
  const auto tap = [&](engine::GameObject* pControl) {
    ASSERT_NE(pControl, nullptr);
    ::vyk::testing::UIProbe::Tap(*pControl);
    PumpFrames(2);
  };
  // A control that is not found gives null, which tap then reports as a failure.
  const auto control = [&](int32_t pResearchId, const char* pName) {
    engine::Transform* found = Item(pResearchId)->transform()->Find(pName);
    return found != nullptr ? found->gameObject() : nullptr;
  };
  PumpFrames(2);
  EXPECT_EQ(Unreachable(*window->gameObject()), std::vector<std::string>{}) << "nothing selected";

  ASSERT_NO_FATAL_FAILURE(tap(Item(3)->gameObject()));
  EXPECT_EQ(Read<int32_t>(window->Context.Get(), "SelectedResearch/ID"), 3) << "the tap at the last row chose it";
  // What the rows show of it: the chosen one, and where each research's level stands.
  const auto shown = [&](int32_t pResearchId, const char* pStates) {
    return ::vyk::testing::UIProbe::ShownStates(*Item(pResearchId)->transform(), pStates);
  };
  EXPECT_EQ(shown(3, "SelectedState"), "Selected ");
  EXPECT_EQ(shown(1, "SelectedState"), "Default ");
  EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*window->transform(), "SelectedState"), "ResearchSelected ");
  // Research 1 is at level 0, research 2 at its only level and research 3 at 1 of 2, so the three
  // rows show the three states.
  EXPECT_EQ(shown(1, "LevelState") + shown(2, "LevelState") + shown(3, "LevelState"), "Zero Max Progress ");
  ASSERT_NO_FATAL_FAILURE(tap(Item(1)->gameObject()));
  EXPECT_EQ(Read<int32_t>(window->Context.Get(), "SelectedResearch/ID"), 1) << "the tap at the first row chose it";
  AllianceResearchContributionHandler* panel = window->ContributionPanel();
  ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
  // Checked again because the panel has appeared since the first check and could cover the rows or
  // their controls.
  EXPECT_EQ(Unreachable(*window->gameObject()), std::vector<std::string>{}) << "with the panel shown";

  // Order controls under the shown panel: research 2 from 2 to the free 1, then research 1 from
  // 0 down to 1, where it swaps with research 2.
  ASSERT_NO_FATAL_FAILURE(tap(control(2, "UpButton")));
  EXPECT_EQ(window->Orders().LocalOrder(2), 1);
  ASSERT_NO_FATAL_FAILURE(tap(control(1, "DownButton")));
  // Research 2 had just moved to 1, so research 1 meets it there and the two trade numbers.
  EXPECT_EQ(window->Orders().LocalOrder(1), 1);
  EXPECT_EQ(window->Orders().LocalOrder(2), 0);
  EXPECT_EQ(Unreachable(*window->gameObject()), std::vector<std::string>{}) << "after the moves";

  const auto rows = [&] { return panel->ContributionsCollection->GetItems<UIModelContextBase>(); };
  ASSERT_EQ(rows().size(), 2U);
  ASSERT_NO_FATAL_FAILURE(tap(rows()[1]->transform()->Find("ContributeButton")->gameObject()));
  EXPECT_EQ(panel->GetContributionTracker().GetContributionsForIndex(1), 1) << "the tap at the second row's button";
  ASSERT_NO_FATAL_FAILURE(tap(panel->transform()->Find("SendButton")->gameObject()));
  ASSERT_TRUE(Pump([&] { return Contributions() == 1U; }));
  // The tap was on the second row, so the key is 1 and index 0 does not appear in the request at
  // all.
  EXPECT_EQ(Sent("AllianceResearchContributionNetRequest")[0]["contributions"], nlohmann::ordered_json({{"1", 1}}));
}

}  // namespace
}  // namespace vyk::quillon::gametest
