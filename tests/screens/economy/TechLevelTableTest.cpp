// The technology level table: its level column lists the level ids in row order, and the table
// builds only from a technology row, choosing its columns by their behaviour and order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "screens/economy/research/TechLevelTable.h"

namespace vyk::quillon {
namespace {

using library::Value;

// Checks one level column by itself and then a table that picks and orders several of them. This
// helper makes a technology row with the given level ids; its level list exists even when no ids
// are given. The fixture adds columns to the table's own object and reads back the headers the
// table shows. Columns have to be added before SetDataObject, after which the tests compare the
// headers.
std::shared_ptr<data::TechData> Tech(const std::vector<int32_t>& pLevelIds) {
  auto tech = std::make_shared<data::TechData>();
  tech->TechId = 41;
  tech->Levels.emplace();
  for (int32_t id : pLevelIds) {
    data::TechLevelData level;
    level.LevelId = id;
    tech->Levels->push_back(level);
  }
  return tech;
}

class TechLevelTableTest : public ::testing::Test {
 protected:
  // Adding the component to the table's object is all the registration a column gets. With
  // pWithTemplate false the cell template stays unset, which keeps the column out of the table.
  TechLevelColumn* Column(const std::string& pRef, int32_t pOrder, InfoColumnBehavoir pBehavoir, bool pWithTemplate = true) {
    auto* column = table->gameObject()->AddComponent<TechLevelColumn>();
    column->columnRef = pRef;
    column->header = pRef + "_HEADER";
    column->order = pOrder;
    column->columnBehavoir = pBehavoir;
    if (pWithTemplate) column->cellTemplate = cellTemplate;
    return column;
  }
  // Keeps the order of the table's headers, so a comparison checks both the choice and the sorting
  // of the columns.
  std::vector<std::string> Shown() const {
    std::vector<std::string> refs;
    for (const InfoTableHeader& header : table->TableHeaders) refs.push_back(header.HeaderRef);
    return refs;
  }

  // Members are initialised in declaration order, and the two below create game objects, so the
  // engine must stay first.
  engine::Engine engine;
  TechLevelTable* table = engine::GameObject::Create("Table")->AddComponent<TechLevelTable>();
  SceneModelContext* cellTemplate = engine::GameObject::Create("Cell")->AddComponent<SceneModelContext>();
};

TEST_F(TechLevelTableTest, TheLevelColumnHoldsOneChangingCellPerLevelRowWithItsReferenceAndLevelId) {
  TechLevelColumn* column = Column("Level", 0, InfoColumnBehavoir::ShowAlways);
  const auto tech = Tech({1, 2, 5});
  for (int32_t level : {0, 3}) {  // the level argument changes nothing
    const auto columns = column->GetColumns(level, *tech);
    ASSERT_EQ(columns.size(), 1U);
    ASSERT_TRUE(columns[0]);
    ASSERT_TRUE(columns[0]->Header);
    EXPECT_EQ(columns[0]->Header->HeaderRef, "Level");
    EXPECT_EQ(columns[0]->Header->HeaderLoc, "Level_HEADER");
    ASSERT_EQ(columns[0]->Contents.size(), 3U);
    const std::vector<int32_t> expected{1, 2, 5};
    for (size_t i = 0; i < 3; ++i) {
      const InfoTableEntry& entry = columns[0]->Contents[i];
      ASSERT_TRUE(entry.Context);
      EXPECT_EQ(entry.Context->at("ColumnRef"), Value(std::string("Level")));
      // The expected value is built from an int32_t, so the number's type is compared along with
      // the number.
      EXPECT_EQ(entry.Context->at("Value"), Value(expected[i])) << "a 32-bit level id";
      EXPECT_TRUE(entry.HasChange);
      EXPECT_TRUE(entry.ContextData.IsNull());
    }
  }
  // A default row has no level list at all, unlike Tech({}), whose list is empty. The column still
  // returns an object, only without contents.
  const auto none = column->GetColumns(1, data::TechData{});
  ASSERT_TRUE(none[0]);
  EXPECT_FALSE(none[0]->HasContents()) << "a technology without level rows";
}

TEST_F(TechLevelTableTest, TheTableBuildsFromATechnologyRowWithItsColumnsInOrderAndByBehaviour) {
  // Added out of order, with orders 5, 1, 2, 3, 4 and -1. Order 1 drops out by its behaviour and
  // order 2 for want of a template, which leaves -1, 3, 4, 5.
  Column("Late", 5, InfoColumnBehavoir::ShowAlways);
  Column("Hidden", 1, InfoColumnBehavoir::HideAways);
  Column("NoTemplate", 2, InfoColumnBehavoir::ShowAlways, false);
  Column("IfValue", 3, InfoColumnBehavoir::ShowIfHasValue);
  Column("IfChanging", 4, InfoColumnBehavoir::ShowIfChangingValues);
  Column("Early", -1, InfoColumnBehavoir::ShowAlways);

  table->SetDataObject(Value(int32_t{2}), Value::Record(Tech({1, 2})), nullptr);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Early", "IfValue", "IfChanging", "Late"}));
  ASSERT_EQ(table->ShownColumns().size(), 4U);
  EXPECT_EQ(table->ShownColumns()[0].ColumnRef, "Early");

  // A technology without levels: the columns that need a value or a change stay out.
  table->SetDataObject(Value(int32_t{1}), Value::Record(Tech({})), nullptr);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Early", "Late"}));

  // Anything but a technology row (or a level that is not a 32-bit number) leaves the table.
  table->SetDataObject(Value(int32_t{1}), Value(std::string("tech")), nullptr);
  // The row itself is valid and has levels. Had the 64-bit level been accepted, "IfValue" and
  // "IfChanging" would be back in the list.
  table->SetDataObject(Value(int64_t{1}), Value::Record(Tech({1, 2})), nullptr);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Early", "Late"}));
}

}  // namespace
}  // namespace vyk::quillon
