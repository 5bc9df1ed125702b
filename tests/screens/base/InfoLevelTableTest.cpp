// The building level table's columns: level and power per level, and the boost columns shown by
// their display packages, with what changes from one level to the next; the research table's
// boost column gives the boost as its context data; the grid lays the shown columns out as
// pooled cells row by row and marks the current level's row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "data/core/DisplayPackageGameData.h"
#include "platform/engine/Engine.h"
#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "ui/windows/layout/FlexGridLayout.h"
#include "records/TechDataStorage.h"
#include "screens/alliance/AllianceResearchTable.h"
#include "screens/base/InfoLevelTable.h"
#include "screens/economy/research/TechLevelTable.h"

namespace vyk::quillon {
namespace {

using library::Value;

// The packages of Packages() and the boosts in the tests share these ids; a boost gets its column
// through the package stored under the same id.
constexpr int32_t ATTACK = 11;
constexpr int32_t HIDDEN = 12;
constexpr int32_t DEFENCE = 13;

// The flag "ShowInInfoTable" comes in three forms, "YES", absent and "yes", so one table covers
// the shown, the hidden and the letter-case variant. The name text is the reference with "_NAME"
// added, which lets a test tell a header's text ("defence_NAME") from its reference ("defence").
std::shared_ptr<const DisplayPackageGameData> Packages() {
  data::DisplayPackageDataStorage storage;
  const auto add = [&](int32_t pId, const char* pReference, const char* pShow) {
    data::DisplayPackageData package;
    package.contents["Reference"] = std::string(pReference);
    package.contents["LocNameReference"] = std::string(pReference) + "_NAME";
    // A null pShow leaves the key out altogether rather than storing an empty text; the hidden
    // package is the one built that way.
    if (pShow != nullptr) package.contents["ShowInInfoTable"] = std::string(pShow);
    storage.boostPackages.insert_or_assign(pId, package);
  };
  add(ATTACK, "attack", "YES");
  add(HIDDEN, "hidden", nullptr);
  add(DEFENCE, "defence", "yes");
  return std::make_shared<const DisplayPackageGameData>(std::move(storage));
}

// Three levels with power 10, 20, 30; attack only from the third level on; defence at levels 1
// and 2 with one value.
data::BuildingData Barracks() {
  // The level map is optional and starts out unset, so it is emplaced before the loop inserts
  // through it.
  data::BuildingData building;
  building.Type = 9;
  building.dataByLevel.emplace();
  for (int32_t level : {1, 2, 3}) {
    data::BuildingLevelData row;
    row.LevelID = level;
    row.Power = level * 10;
    std::vector<data::Boost> boosts;
    // The lists come out as {defence, hidden} for levels 1 and 2 and {hidden, attack} for level 3.
    // The order of first meeting is thus defence then attack, the reverse of their ids 13 and 11,
    // so a column order taken from the ids would fail the test.
    if (level < 3) boosts.emplace_back(DEFENCE, 5, 0.0F);
    boosts.emplace_back(HIDDEN, 1, 0.0F);
    // Attack carries only a percentage. 0.25 has an exact float form, so the test can compare it
    // with plain equality.
    if (level == 3) boosts.emplace_back(ATTACK, 0, 0.25F);
    row.boosts = boosts;
    building.dataByLevel->insert_or_assign(level, row);
  }
  return building;
}

// The index is a row counted from 0, not a level: row 2 belongs to level 3. A row past the end
// throws from at() and so fails the test. The result refers into the entry's context, so the
// column has to stay alive while it is used.
const library::ValueDictionary& Cell(const InfoTableColumn& pColumn, size_t pIndex) { return *pColumn.Contents.at(pIndex).Context; }

TEST(InfoLevelTableTest, LevelAndPowerColumnsListEveryLevel) {
  // The engine stands before the first GameObject is created. The tests hold objects and
  // components as raw pointers and leave their clean-up to it.
  engine::Engine engine;
  engine::GameObject* object = engine::GameObject::Create("Table");
  auto* level = object->AddComponent<InfoLevelColumn>();
  level->columnRef = "Level";
  auto* power = object->AddComponent<InfoPowerColumn>();
  power->columnRef = "Power";
  // The columns are asked directly, without a table around them. The current level given here, 2,
  // does not shorten the list: the entries cover all three levels of the building.
  const auto levels = level->CalculateSingleColumn(2, Barracks());
  const auto powers = power->CalculateSingleColumn(2, Barracks());
  ASSERT_EQ(levels->Contents.size(), 3U);
  ASSERT_EQ(powers->Contents.size(), 3U);
  EXPECT_EQ(Cell(*levels, 2).at("Value"), Value(int32_t{3}));
  // Row 1 is level 2, whose power is 2 x 10 = 20.
  EXPECT_EQ(Cell(*powers, 1).at("Value"), Value(int32_t{20}));
  EXPECT_EQ(Cell(*powers, 1).at("ColumnRef"), Value(std::string("Power")));
  // The powers 10, 20 and 30 differ from level to level, which is what this call reports.
  EXPECT_TRUE(powers->HasLevelDifferences());
}

TEST(InfoLevelTableTest, BoostColumnsFollowTheirPackagesAndMarkWhatChanges) {
  const data::BuildingData barracks = Barracks();
  std::vector<const std::vector<data::Boost>*> levels;
  // The pointers collected next aim into the boost lists of these rows. The rows therefore need a
  // named variable that lives until the last BoostColumns call at the end of the test; pointers
  // into a temporary list would dangle.
  const auto rows = barracks.GetLevelDataList();
  for (const auto& row : rows) levels.push_back(&*row.boosts);
  // The flag tells the two uses apart: false gives the building table's columns, without context
  // data, and true the research table's, which carry the boost as well.
  const auto columns = BoostColumns(levels, false, Packages());
  ASSERT_EQ(columns.size(), 2U) << "the package without ShowInInfoTable is not shown";
  EXPECT_EQ(columns[0]->Header->HeaderRef, "defence") << "in the order first met";
  EXPECT_EQ(columns[0]->Header->HeaderLoc, "defence_NAME");
  EXPECT_EQ(columns[1]->Header->HeaderRef, "attack") << "\"YES\" shows, in any case";
  const InfoTableColumn& defence = *columns[0];
  // Defence runs 5, 5, absent over the three levels. A change is counted against the level before,
  // so the entries read changed, unchanged, changed, and the last one still exists with a null
  // "Boost".
  EXPECT_TRUE(defence.Contents[0].HasChange) << "first met";
  EXPECT_FALSE(defence.Contents[1].HasChange) << "the same values";
  EXPECT_TRUE(defence.Contents[2].HasChange) << "gone";
  EXPECT_TRUE(Cell(defence, 2).at("Boost").IsNull());
  const InfoTableColumn& attack = *columns[1];
  // Attack runs absent, absent, 0.25. A boost that has not appeared yet gives a null entry with no
  // change, so only the third level is marked.
  EXPECT_TRUE(Cell(attack, 0).at("Boost").IsNull());
  EXPECT_FALSE(attack.Contents[0].HasChange);
  EXPECT_FALSE(attack.Contents[1].HasChange);
  EXPECT_TRUE(attack.Contents[2].HasChange);
  // The cell gets the boost as a nested dictionary, read by key. The assertion after this stops
  // the test before a null result could be followed.
  const auto boost = Cell(attack, 2).at("Boost").AsDictionary();
  ASSERT_TRUE(boost);
  EXPECT_EQ(boost->at("percent"), Value(0.25F));
  EXPECT_FALSE(attack.Contents[2].ContextData.AsRecord<data::Boost>()) << "the building column gives no context data";

  // The same lists with the flag set keep the same column order, so index 1 is attack again, and
  // its row 2 now yields the whole boost record.
  const auto research = BoostColumns(levels, true, Packages());
  ASSERT_TRUE(research[1]->Contents[2].ContextData.AsRecord<data::Boost>());
  EXPECT_EQ(research[1]->Contents[2].ContextData.AsRecord<data::Boost>()->id, ATTACK);
}

TEST(InfoLevelTableTest, AllianceResearchBoostColumnsReadPlayerThenAllianceBoosts_WithTheBoostAsContextData) {
  engine::Engine engine;
  data::AllianceResearch research;
  data::AllianceResearchLevelData first;
  first.playerBoosts = {data::Boost(DEFENCE, 5, 0.0F)};
  // Attack stands first in the alliance list while defence is in the player list, so defence can
  // lead the columns only if the player boosts are read before the alliance ones. The hidden boost
  // adds no column here either.
  first.allianceBoosts = {data::Boost(ATTACK, 0, 0.1F), data::Boost(HIDDEN, 1, 0.0F)};
  data::AllianceResearchLevelData third;
  third.allianceBoosts = {data::Boost(ATTACK, 0, 0.2F)};
  research.dataByResearchLevel.insert_or_assign(1, first);
  // The level must still take up a row. Attack then runs 0.1, absent, 0.2, which makes all three
  // entries changes; skipping the level would leave two entries and shift level 3 into row 1.
  research.dataByResearchLevel.insert_or_assign(2, std::nullopt);  // a level stored without a record
  research.dataByResearchLevel.insert_or_assign(3, third);
  auto* component = engine::GameObject::Create("Table")->AddComponent<AllianceResearchBoostColumn>();
  // GetColumns chooses and names its columns by these packages, so they are set before the call.
  component->Packages = Packages();
  const auto columns = component->GetColumns(1, research);
  ASSERT_EQ(columns.size(), 2U);
  EXPECT_EQ(columns[0]->Header->HeaderRef, "defence") << "the player boosts come first";
  EXPECT_EQ(columns[1]->Header->HeaderRef, "attack");
  const InfoTableColumn& attack = *columns[1];
  ASSERT_EQ(attack.Contents.size(), 3U);
  EXPECT_TRUE(attack.Contents[0].HasChange);
  EXPECT_TRUE(attack.Contents[1].HasChange) << "gone at level 2";
  EXPECT_TRUE(Cell(attack, 1).at("Boost").IsNull());
  EXPECT_FALSE(attack.Contents[1].ContextData.AsRecord<data::Boost>());
  EXPECT_TRUE(attack.Contents[2].HasChange);
  ASSERT_TRUE(attack.Contents[2].ContextData.AsRecord<data::Boost>());
  EXPECT_FLOAT_EQ(attack.Contents[2].ContextData.AsRecord<data::Boost>()->percent, 0.2F);
}

// A column of given entries: "Value" per level, changed as listed.
class GivenColumn final : public engine::Cloneable<GivenColumn, InfoColumnBase<data::BuildingData>> {
 public:
  // One flag per entry, and the length of the list is also the number of entries the column gives.
  std::vector<bool> changes;
  // Level and data are ignored, so a test can hand out fewer entries than the building has levels:
  // {true} against three levels leaves rows 1 and 2 of that column without an entry. The values
  // count from 1, so {true, false, true} gives 1, 2, 3 with the middle one unchanged.
  std::shared_ptr<InfoTableColumn> CalculateSingleColumn(int32_t /*pLevel*/, const data::BuildingData& /*pData*/) override {
    auto column = std::make_shared<InfoTableColumn>();
    for (size_t i = 0; i < changes.size(); ++i) {
      // Each entry needs a dictionary of its own. Entries sharing one would all show the value
      // written last.
      auto values = std::make_shared<library::ValueDictionary>();
      values->insert_or_assign("ColumnRef", Value(columnRef));
      values->insert_or_assign("Value", Value(static_cast<int32_t>(i + 1)));
      column->AddEntry(values, changes[i]);
    }
    return column;
  }
};

// Only the level ids are filled in, for levels 1 to pCount. The grid tests take their cell
// contents from GivenColumn, so this data has to supply no more than the rows.
data::BuildingData Levels(int32_t pCount) {
  data::BuildingData building;
  building.dataByLevel.emplace();
  for (int32_t level = 1; level <= pCount; ++level) {
    data::BuildingLevelData row;
    row.LevelID = level;
    building.dataByLevel->insert_or_assign(level, row);
  }
  return building;
}

// A null cell gives an empty text, and so does a key the cell does not have. The grid tests rely
// on the second case to recognise an empty cell by its "Value".
std::string Key(UIModelContextBase* pCell, const char* pKey) {
  std::string value;
  if (pCell != nullptr) pCell->SearchWithKey(pKey, value, false);
  return value;
}

// A null parent leaves the object at the top of the hierarchy, as for the table's own root.
engine::GameObject* UI(const char* pName, engine::GameObject* pParent, engine::Vector2 pSize) {
  engine::GameObject* made = engine::GameObject::CreateUI(pName);
  if (pParent != nullptr) made->transform()->SetParent(pParent->transform(), false);
  made->GetComponent<engine::RectTransform>()->SetSizeDelta(pSize);
  return made;
}

// A table over a header row and a scrolled grid (a 100 x 50 view over a 100 x 400 content),
// with cells of 40 x 20.
struct Grid {
  // The members are initialised in the order they are declared, and many use one above them: the
  // content needs the scroll object, the cells need the content, the components need their
  // objects. Moving a line above the one it depends on would pass an uninitialised pointer on.
  engine::GameObject* root = UI("Table", nullptr, {100, 500});
  engine::GameObject* headers = UI("Headers", root, {100, 20});
  engine::GameObject* scroll = UI("Scroll", root, {100, 50});
  engine::GameObject* content = UI("Content", scroll, {100, 400});
  engine::GameObject* cells = UI("Cells", content, {100, 400});
  FlexGridLayout* flex = cells->AddComponent<FlexGridLayout>();
  SceneModelContext* headerTemplate = UI("Header", headers, {40, 20})->AddComponent<SceneModelContext>();
  // The cell templates hang from the root and not from the grid object, so the children of "Cells"
  // are the laid-out cells alone and can be counted.
  SceneModelContext* cellTemplate = UI("Cell", root, {40, 20})->AddComponent<SceneModelContext>();
  SceneModelContext* emptyTemplate = UI("Empty", root, {40, 20})->AddComponent<SceneModelContext>();
  engine::ScrollRect* scrollRect = scroll->AddComponent<engine::ScrollRect>();
  InfoLevelTable* table = root->AddComponent<InfoLevelTable>();
  Grid() {
    // The layout takes its track sizes from these preferred sizes. The width of 40 that the
    // headers are later given comes from here.
    for (SceneModelContext* cell : {cellTemplate, emptyTemplate}) {
      auto* element = cell->gameObject()->AddComponent<engine::LayoutElement>();
      element->SetPreferredWidth(40);
      element->SetPreferredHeight(20);
    }
    scrollRect->SetContent(content->GetComponent<engine::RectTransform>());
    // The grid hangs from the content's top edge.
    auto* gridRect = cells->GetComponent<engine::RectTransform>();
    // Both anchors and the pivot are the same point, the middle of the top edge. With no offset,
    // row r starts r x 20 below the content's top, which the scroll positions tested further down
    // count on.
    gridRect->SetAnchorMin({0.5F, 1.0F});
    gridRect->SetAnchorMax({0.5F, 1.0F});
    gridRect->SetPivot({0.5F, 1.0F});
    gridRect->SetAnchoredPosition({0.0F, 0.0F});
    // The table gets the header and empty templates itself; the template for filled cells is set
    // on each column in Add().
    table->HeaderTemplate = headerTemplate;
    table->HeaderRoot = headers->transform();
    table->ContentScroll = scrollRect;
    table->ContentRootRect = content->GetComponent<engine::RectTransform>();
    table->FlexGrid = flex;
    table->EmptyCellTemplate = emptyTemplate;
  }
  // The column goes on the same object as the table, and root->GetComponents<GivenColumn>() hands
  // the columns back in the order they were added. The tests use those indices to change a column
  // afterwards.
  GivenColumn* Add(const char* pRef, int32_t pOrder, std::vector<bool> pChanges,
                   InfoColumnContentBehavoir pContent = InfoColumnContentBehavoir::ShowAll) {
    auto* column = root->AddComponent<GivenColumn>();
    column->columnRef = pRef;
    column->order = pOrder;
    column->columnContentBehavoir = pContent;
    // Every column is given the same template, so their filled cells come out of one shared pool.
    column->cellTemplate = cellTemplate;
    column->changes = std::move(pChanges);
    return column;
  }
  // The cells are read in list order, row by row: with three columns, row r and column c are found
  // at index r x 3 + c.
  std::vector<std::string> Rows(const char* pKey) const {
    std::vector<std::string> values;
    for (UIModelContextBase* cell : table->ContentConstructor->CellList()) values.push_back(Key(cell, pKey));
    return values;
  }
};

TEST(InfoLevelTableTest, TheGridMarksTheCurrentLevelsRow_AndAlternatesTheOthers) {
  engine::Engine engine;
  struct Case {
    int32_t levels;
    int32_t level;
    std::vector<std::string> rows;
    size_t target;
  };
  // Rows alternate from "OddRow" at row 0, and the current level's row replaces its own state
  // without shifting the others: level 5 of 5 turns the fifth row, otherwise odd, into the
  // selected one. Level 9 of 3 and level 0 select no row and aim at the last and the first. With a
  // single column, the target's row number is also its cell index.
  for (const Case& c : std::vector<Case>{{3, 2, {"OddRow", "SelectedRow", "OddRow"}, 1},
                                         {5, 5, {"OddRow", "EvenRow", "OddRow", "EvenRow", "SelectedRow"}, 4},
                                         {3, 9, {"OddRow", "EvenRow", "OddRow"}, 2},
                                         {3, 0, {"OddRow", "EvenRow", "OddRow"}, 0}}) {
    SCOPED_TRACE(c.level);
    // A new grid per case keeps cells pooled for one case out of the next.
    Grid grid;
    grid.Add("Level", 0, std::vector<bool>(static_cast<size_t>(c.levels), true));
    // With no main loop given, the cells are in place when SetData returns, so no engine step is
    // needed before reading them.
    grid.table->SetData(c.level, Levels(c.levels), nullptr);
    EXPECT_EQ(grid.table->AxisCount(), 1);
    EXPECT_EQ(grid.Rows("RowState"), c.rows);
    ASSERT_EQ(grid.table->ContentConstructor->CellList().size(), c.rows.size());
    EXPECT_EQ(grid.table->TargetCell(), grid.table->ContentConstructor->CellList()[c.target]) << "a level past the rows aims at the last";
  }
}

TEST(InfoLevelTableTest, TheGridFillsMissingAndUnchangedCellsWithEmptyOnes_AndReusesItsPools) {
  engine::Engine engine;
  Grid grid;
  grid.Add("Level", 0, {true, true, true});
  // Only this column hides unchanged values. Its flags leave rows 0 and 2 filled and turn row 1
  // into an empty cell.
  grid.Add("Same", 1, {true, false, true}, InfoColumnContentBehavoir::HideSameValues);
  grid.Add("Short", 2, {true});
  grid.table->SetData(1, Levels(3), nullptr);
  ASSERT_EQ(grid.table->AxisCount(), 3);
  EXPECT_EQ(grid.Rows("ColumnRef"), (std::vector<std::string>{"Level", "Same", "Short", "Level", "Same", "Short", "Level", "Same", "Short"}));
  // Index 4 is row 1, column 1: the entry holds the value 2 but is marked unchanged, so the cell
  // leaves it out.
  EXPECT_EQ(grid.Rows("Value")[4], "") << "an unchanged value of a column that hides them: an empty cell with its reference only";
  EXPECT_EQ(grid.Rows("Value")[5], "") << "a row past a column's entries";
  // The nine cells split into 3 for "Level", 2 for "Same" and 1 for "Short", 6 filled in all, and
  // 3 empty ones: row 1 of "Same" and rows 1 and 2 of "Short".
  EXPECT_EQ(grid.table->ContentConstructor->PoolSize(grid.cellTemplate), 6U) << "the three columns share their template's pool";
  EXPECT_EQ(grid.table->ContentConstructor->PoolSize(grid.emptyTemplate), 3U);
  EXPECT_EQ(grid.cells->transform()->childCount(), 9);
  EXPECT_EQ(grid.flex->AxisCount, 3) << "one grid column per header";
  UIModelContextBase* first = grid.table->ContentConstructor->CellList()[0];
  // Fewer columns and levels: the surplus cells go, the first is reused.
  grid.root->GetComponents<GivenColumn>()[1]->columnBehavoir = InfoColumnBehavoir::HideAways;
  // Index 2 is "Short", and "Same" was hidden the same way just before, so one column is left for
  // the next fill.
  grid.root->GetComponents<GivenColumn>()[2]->columnBehavoir = InfoColumnBehavoir::HideAways;
  // The entries are cut to two, matching the two levels handed over next.
  grid.root->GetComponents<GivenColumn>()[0]->changes = {true, true};
  grid.table->SetData(2, Levels(2), nullptr);
  EXPECT_EQ(grid.table->AxisCount(), 1);
  EXPECT_EQ(grid.Rows("RowState"), (std::vector<std::string>{"OddRow", "SelectedRow"}));
  EXPECT_EQ(grid.table->ContentConstructor->CellList()[0], first);
  // The pools shrink with the table, from 6 to 2 and from 3 to 0; cells no longer shown are not
  // kept as spares.
  EXPECT_EQ(grid.table->ContentConstructor->PoolSize(grid.cellTemplate), 2U);
  EXPECT_EQ(grid.table->ContentConstructor->PoolSize(grid.emptyTemplate), 0U);
}

// The header list is followed without a check, so the table goes through SetData before this is
// called. The values come in header order.
std::vector<std::string> Headers(const Grid& pGrid, const char* pKey) {
  std::vector<std::string> values;
  for (UIModelContextBase* header : pGrid.table->headerItemList->Items()) values.push_back(Key(header, pKey));
  return values;
}

// The table fed with a real main loop: the grid lays itself out for 4 frames once its object is
// active, then reports its widths to the headers and the view scrolls to the current level.
class InfoLevelTableLayoutTest : public ::testing::Test {
 protected:
  // The heartbeat is a component on an object of the engine, so stepping the engine is what drives
  // the main loop. It fills two of the loop's parameters.
  void SetUp() override {
    heartbeat = engine::GameObject::Create("_Heartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
  }
  void TearDown() override { mainLoop->Dispose(); }
  // Each frame is one engine step of a thirtieth of a second. The tests ask for 8, which leaves
  // room beyond the 4 frames the grid needs to lay itself out.
  void Frames(int pCount) {
    for (int i = 0; i < pCount; ++i) engine.Step(1.0F / 30);
  }

  // Members are destroyed in reverse order, so the engine, declared first, outlasts the main loop
  // that works on its heartbeat.
  engine::Engine engine;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
};

TEST_F(InfoLevelTableLayoutTest, TheHeadersGetTheGridsColumnWidthsOnceTheInactiveGridIsLaidOut) {
  Grid grid;
  // Automatic layout starts switched off, so that finding it off again at the end shows the table
  // turned it on for its few frames only.
  grid.flex->AutoUpdateLayout = false;
  grid.Add("Level", 0, {true, true, true});
  grid.root->GetComponents<GivenColumn>()[0]->header = "LEVEL_TEXT";
  grid.Add("Power", 1, {true, true, true});
  grid.root->GetComponents<GivenColumn>()[1]->header = "POWER_TEXT";
  // The table is made inactive before it gets its data. Frames then pass without any headers, and
  // it takes the activation below, not a second SetData, to produce them.
  grid.root->SetActive(false);
  grid.table->SetData(2, Levels(3), mainLoop);
  EXPECT_FALSE(grid.headerTemplate->gameObject()->activeSelf()) << "the templates are hidden";
  Frames(8);
  EXPECT_TRUE(grid.table->headerItemList->Items().empty()) << "an inactive grid waits";
  grid.root->SetActive(true);
  Frames(8);
  EXPECT_EQ(Headers(grid, "HeaderText"), (std::vector<std::string>{"LEVEL_TEXT", "POWER_TEXT"}));
  EXPECT_EQ(Headers(grid, "HeaderReference"), (std::vector<std::string>{"Level", "Power"}));
  float width = 0;
  // Item 1 is the "Power" header, and its width is the 40 the cell template asks for.
  ASSERT_TRUE(grid.table->headerItemList->Items()[1]->SearchWithKey("HeaderWidth", width, false));
  EXPECT_FLOAT_EQ(width, 40.0F);
  EXPECT_FALSE(grid.flex->AutoUpdateLayout) << "the grid laid itself out for a few frames only";

  // One column fewer: the header cells are trimmed to the headers.
  grid.root->GetComponents<GivenColumn>()[0]->columnBehavoir = InfoColumnBehavoir::HideAways;
  // The same table is filled again with its first column hidden, so the header list has to drop
  // from two items to one and show the remaining column's text in the first place.
  grid.table->SetData(2, Levels(3), mainLoop);
  Frames(8);
  EXPECT_EQ(Headers(grid, "HeaderText"), std::vector<std::string>{"POWER_TEXT"});
}

TEST_F(InfoLevelTableLayoutTest, TheViewScrollsTheCurrentLevelsRowNearItsTop) {
  struct Case {
    int32_t level;
    float lowest, highest;
  };
  // 20 rows of 20 in a 400 high content seen through 50: the row's middle at 15% of the view.
  for (const Case& c : std::vector<Case>{{1, 0.99F, 1.0F}, {10, 0.4F, 0.6F}, {20, 0.0F, 0.0F}}) {
    SCOPED_TRACE(c.level);
    Grid grid;
    grid.flex->AutoUpdateLayout = false;
    grid.Add("Level", 0, std::vector<bool>(20, true));
    // Starting halfway makes the cases for levels 1 and 20 show a real movement, to the top and to
    // the bottom.
    grid.scrollRect->SetVerticalNormalizedPosition(0.5F);
    grid.table->SetData(c.level, Levels(20), mainLoop);
    Frames(8);
    ASSERT_NE(grid.table->TargetRowRect(), nullptr);
    EXPECT_GE(grid.scrollRect->verticalNormalizedPosition(), c.lowest);
    EXPECT_LE(grid.scrollRect->verticalNormalizedPosition(), c.highest);
  }
}

}  // namespace
}  // namespace vyk::quillon
