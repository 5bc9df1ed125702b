// The design table reader: the file format, the cell readers with their messages, the
// searches by content, the numbered column pairs and finding a table by name.
#include <gtest/gtest.h>

#include <string>

#include "records/EnumerationNames.h"
#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/tables/CSVData.h"

namespace vyk::import {
namespace {

using namespace testing_support;

// The expected rows pin how line ends are read: "\r\n" counts as one end, and a lone "\r" or "\n"
// does too. An end closes a row and does not open another, so "a\tb\n" is one row, "\n" is one row
// with an empty cell, and "" has no rows at all. A last line without an end still counts.
TEST(DesignTableFormat, RowsCellsAndLineEnds) {
  struct Case {
    std::string text;
    std::vector<std::vector<std::string>> rows;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {{"a"}}},
      {"a\tb\n", {{"a", "b"}}},
      {"a\r\nb\rc\nd", {{"a"}, {"b"}, {"c"}, {"d"}}},
      {"\xEF\xBB\xBF" "a\tb\r\n", {{"a", "b"}}},
      // An empty line is a row of one empty cell; a trailing tab an empty last cell.
      {"h\n\nx\t\n", {{"h"}, {""}, {"x", ""}}},
      {"\n", {{""}}},
      {"a\t\t b \n", {{"a", "", " b "}}},
      // Quotes are text like any other.
      {"\"a\tb\"\n", {{"\"a", "b\""}}},
  };
  for (const Case& c : cases) {
    const CSVData table = CSVData::FromText(c.text, "T.tsv");
    // GetRows gives the stored text untrimmed, which is why " b " keeps its blanks here although
    // GetCell strips them.
    EXPECT_EQ(table.GetRows(), c.rows) << c.text;
    EXPECT_EQ(table.height(), static_cast<int32_t>(c.rows.size()));
  }
}

TEST(DesignTableFormat, WidthIsTheHeaderRowAndShortRowsReadEmpty) {
  // The rows have two, one and three cells. The width stays 2 from the first, so the third row's
  // "3" cannot be reached.
  const CSVData table = Table({{"A", "B"}, {"1"}, {"1", "2", "3"}});
  EXPECT_EQ(table.width(), 2);
  EXPECT_EQ(table.GetCell(1, 1), "");
  EXPECT_TRUE(table.IsCellEmpty("B", 1));
  // A cell past the header row's width does not exist, even in a longer row.
  EXPECT_EQ(FailureOf([&] { table.GetCell(2, 2); }), "T.tsv:3:3: this cell is outside the table (3 lines, 2 columns)");
  EXPECT_EQ(FailureOf([&] { table.GetCell(0, 3); }), "T.tsv:4:A: this cell is outside the table (3 lines, 2 columns)");
  EXPECT_EQ(CSVData().width(), 0);
}

TEST(DesignTableFormat, BadUtf8NamesFileAndLine) {
  // The line counts from 1 and the byte from 0 over the whole text: "a\tb\r\nc" fills bytes 0 to
  // 5, so the bad one is byte 6. The "\r\n" adds a single line.
  EXPECT_EQ(FailureOf([] { CSVData::FromText("a\tb\r\nc\xFF\n", "Bad.tsv"); }),
            "Design table [Bad.tsv] is not valid UTF-8 at line 2 (byte 6)");
  // An overlong form and a lone surrogate are not UTF-8 either.
  EXPECT_NE(FailureOf([] { CSVData::FromText("a\n\xC0\xAF", "Bad.tsv"); }), "");
  // Only the fact of a failure is pinned here, not its wording.
  EXPECT_NE(FailureOf([] { CSVData::FromText("\xED\xA0\x80", "Bad.tsv"); }), "");
}

TEST(DesignTableFormat, Headers) {
  const CSVData table = Table({{"Name ", "Dup", "", "Dup", " "}, {"a", "first", "x", "second", "y"}});
  // A header with a trailing blank is found only under its exact text.
  EXPECT_FALSE(table.HasHeader("Name"));
  EXPECT_TRUE(table.HasHeader("Name "));
  // The name handed back is trimmed, so it is for display: passing "Name" back to HasHeader would
  // not find this column.
  EXPECT_EQ(table.GetHeaderFromX(0), "Name");
  // The leftmost of two equal headers names the column; an empty header names none.
  EXPECT_EQ(table.GetCell("Dup", 1), "first");
  EXPECT_FALSE(table.HasHeader(""));
  // A header of one blank is not trimmed to nothing, so unlike the empty header it names its
  // column.
  EXPECT_TRUE(table.HasHeader(" "));
  EXPECT_EQ(FailureOf([&] { table.GetCell("Missing", 1); }), "Could not find header : Missing in T.tsv");
  // Asking for the header of a column that does not exist gives a placeholder and does not stop,
  // so messages can be built for such a column.
  EXPECT_EQ(CSVData().GetHeaderFromX(0), "n/a");
}

TEST(DesignTableCells, TextAndLocation) {
  // Made from rows: a file cannot hold a tab inside a cell.
  CSVData table({{"A", "B", "C"}, {"  abc  ", "   ", "\tx"}, {}, {}, {}, {"", "", "here"}});
  // Blanks around the text are stripped on reading, and a cell of blanks alone counts as empty. A
  // tab is not stripped, as the third cell shows.
  EXPECT_EQ(table.GetCell(0, 1), "abc");
  EXPECT_TRUE(table.IsCellEmpty(1, 1));
  EXPECT_EQ(table.GetCell(2, 1), "\tx");
  // No file: the location has no path; the column is named by its header.
  EXPECT_EQ(table.Location(2, 5), ":6:C");
  // Fault hands back the exception without throwing it, so its text can be read directly; the
  // caller does the throwing.
  EXPECT_EQ(std::string(table.Fault(2, 5, "wrong", "right").what()), ":6:C: wrong (value \"here\", expected right)");
  // Column 3 is past the three columns, so there is no value to quote, and the empty last argument
  // drops the expected part as well. With both gone the brackets go too.
  EXPECT_EQ(std::string(table.Fault(3, 5, "past the end", {}).what()), ":6:4: past the end");
  EXPECT_EQ(std::string(table.Fault(3, 5, "past the end", "column C").what()), ":6:4: past the end (expected column C)");
  // SetCell stores the text as given. The check goes through GetRows because GetCell would hide
  // the blanks.
  table.SetCell(1, 1, " kept ");
  EXPECT_EQ(table.GetRows()[1][1], " kept ");
  // SetCell does not widen the table: columns 0 to 2 exist, so column 3 stops just as a read
  // would.
  EXPECT_EQ(FailureOf([&] { table.SetCell(3, 1, "x"); }), ":2:4: this cell is outside the table (6 lines, 3 columns)");
}

TEST(DesignTableCells, ReadersStopWithTheCellsLocation) {
  const CSVData table = Table({{"Key", "Value"},
                               {"a", "abc"},
                               {"b", ""},
                               {"c", "1,500"},
                               {"d", "1.5h"},
                               {"e", "maybe"},
                               {"f", "Vehicle"},
                               {"g", "VehicleAssault,VehicleRecon"}});
  const std::string int1 = "T.tsv:2:Value: failed to be parsed as INT! (value \"abc\", expected a whole number, as 1500 or 1,500)";
  // Text that is no integer stops; only the empty cell reads as 0.
  EXPECT_EQ(FailureOf([&] { table.GetCellAsInt("Value", 1); }), int1);
  EXPECT_EQ(table.GetCellAsInt("Value", 2), 0);
  EXPECT_EQ(table.GetCellAsInt("Value", 3), 1500);
  // The long reader shares the integer reader's message, down to the word INT.
  EXPECT_EQ(FailureOf([&] { table.GetCellAsLong("Value", 1); }), int1);
  EXPECT_EQ(table.GetCellAsLong("Value", 2), 0);
  // An empty cell is no 0 for the float reader, unlike for the two integer readers above.
  EXPECT_EQ(FailureOf([&] { table.GetCellAsFloat("Value", 2); }),
            "T.tsv:3:Value: failed to be parsed as Float! (value \"\", expected a number, as 2.5)");
  EXPECT_EQ(FailureOf([&] { table.GetCellAsPercent(1, 1); }),
            "T.tsv:2:Value: GetCell: Asked for a Float, got something that wasn't a float or percent: abc (value \"abc\", expected a number or a percentage, as 0.25 or 25%)");
  // Amounts before a unit must be whole numbers. The message first quotes the part that failed,
  // 1.5, and then the whole cell, 1.5h.
  EXPECT_EQ(FailureOf([&] { table.GetCellAsTimeInSeconds("Value", 4); }),
            "T.tsv:5:Value: failed to parse to int for time : 1.5 (value \"1.5h\", expected seconds, or amounts with the units d, h, m and s, as 1h 30m)");
  EXPECT_EQ(FailureOf([&] { table.GetCellAsBool("Value", 5, "true", "false"); }),
            "T.tsv:6:Value: Cell could not be Parsed to bool (value \"maybe\", expected \"true\" or \"false\")");
  // With the last argument true, text that is neither word reads as false and does not stop. The
  // argument is not the value returned.
  EXPECT_FALSE(table.GetCellAsBool("Value", 5, "true", "false", true));
  EXPECT_EQ(table.GetCellAsEnum<quillon::data::UnitRole>("Value", 6), quillon::data::UnitRole::Vehicle);
  // Both names in the cell are valid by themselves, but a comma-separated list is refused and not
  // combined into one value.
  EXPECT_EQ(FailureOf([&] { table.GetCellAsEnum<quillon::data::UnitRole>("Value", 7); }),
            "T.tsv:8:Value: could not parse [VehicleAssault,VehicleRecon] to enum of type [VYK.Quillon.Data.UnitRole]! (value \"VehicleAssault,VehicleRecon\", expected one of None, VehicleAssault, VehicleRecon, VehicleStrike, VehicleHeavy, Vehicle, TrapAssault, TrapRecon, TrapHeavy, TrapGeneric, Trap)");
}

TEST(DesignTableSearches, ByContent) {
  LogCapture log;
  const CSVData table = Table({{"Name", "Other"}, {"x"}, {"y"}, {"dup"}, {"z"}, {"w"}, {""}, {"dup"}});
  // A repeated name does not stop the search: the lowest row is returned, and one error in the log
  // lists the rows, 3 and 7.
  EXPECT_EQ(table.GetFirstRowOf("Name", "dup"), 3);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(log.errors[0],
            "Multiple cells illegally sharing a name in file: [T.tsv] name: [dup], column: [Name], row indecies: [3,7]");
  EXPECT_EQ(table.GetAllRowsOf("Name", "dup"), (std::vector<int32_t>{3, 7}));
  EXPECT_EQ(table.GetFirstRowOf("Name", "x"), 1);
  // A name on many rows names the first ten and the count.
  std::vector<std::vector<std::string>> many = {{"Name"}};
  for (int i = 0; i < 5000; ++i) many.push_back({"same"});
  const CSVData repeated = Table(many);
  // The message about "dup" is still in the log and would upset the count that follows.
  log.errors.clear();
  EXPECT_EQ(repeated.GetFirstRowOf("Name", "same"), 1);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(log.errors[0], "Multiple cells illegally sharing a name in file: [T.tsv] name: [same], column: [Name], "
                           "row indecies: [1,2,3,4,5,6,7,8,9,10, ... (5000 rows in all)]");
  // The empty content is indexed like any other.
  EXPECT_TRUE(table.CellExistsUnderHeader("Name", "", false));
  // No row below the header has a cell in this column. Cells missing from short rows are indexed
  // as empty text, so the search succeeds.
  EXPECT_TRUE(table.CellExistsUnderHeader("Other", "", false));
  EXPECT_FALSE(table.CellExistsUnderHeader("Name", "q", false));
  // The last argument chooses between a quiet false, as above, and stopping when the content is
  // not found.
  EXPECT_EQ(FailureOf([&] { table.CellExistsUnderHeader("Name", "q", true); }),
            "Asked for a Cell that didn't exist in file: [T.tsv] name: [q], column: [Name]");
  EXPECT_EQ(FailureOf([&] { table.GetAllRowsOf("Name", "q"); }),
            "Asked for a Cell that didn't exist in file: [T.tsv] name: [q], column: [Name]");
  EXPECT_EQ(FailureOf([&] { table.GetFirstRowOf("Nope", "q"); }),
            "Asked for a Cell in a Header that didn't exist! FileName: [T.tsv], Header: [Nope], CellName: [q]");
  // The one error left is the one about "same": searches that stop or find nothing throw or
  // return, and log nothing.
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST(DesignTableSearches, TheContentIndexIsBuiltOnce) {
  CSVData table = Table({{"Name"}, {"a"}});
  EXPECT_TRUE(table.CellExistsUnderHeader("Name", "a", false));
  // The cell now holds "b", but searches keep answering from the index made before the change.
  // Code that edits a table after searching it must not expect searches to see the edit.
  table.SetCell(0, 1, "b");
  EXPECT_TRUE(table.CellExistsUnderHeader("Name", "a", false));
  EXPECT_FALSE(table.CellExistsUnderHeader("Name", "b", false));
}

TEST(DesignTableSearches, NumberedColumnPairs) {
  const CSVData table = Table({{"Key1", "Value1", "Key3", "Value3", "Key2"}, {"a", "1", "c", "3", "b"}});
  EXPECT_EQ(table.FindInColumnPairList("a", "Key", "Value", 1), 1);
  // Value2 is missing, so the numbering ends there: the third pair is never looked at.
  EXPECT_EQ(table.FindInColumnPairList("c", "Key", "Value", 1), -1);
  // Key2 exists, yet without Value2 it forms no pair, so its key is not matched either.
  EXPECT_EQ(table.FindInColumnPairList("b", "Key", "Value", 1), -1);
  // The key list does not ask for value columns, so Key2 and Key3 both count. The order follows
  // the numbers, not the columns: Key3 stands left of Key2 here.
  EXPECT_EQ(table.GetColumnPairListKeys("Key", 1), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(DesignTableLoading, FromADictionary) {
  CSVData table;
  // The names become the header row and the values the single row below it, hence a height of 2
  // and reads from row 1. "TRUE" matching "true" below shows that the words are compared without
  // regard to case.
  table.LoadByStringDictionary({{"Duration", "2h"}, {"Enabled", "TRUE"}});
  EXPECT_EQ(table.width(), 2);
  EXPECT_EQ(table.height(), 2);
  EXPECT_EQ(table.GetCellAsTimeInSeconds("Duration", 1), 7200);
  EXPECT_TRUE(table.GetCellAsBool("Enabled", 1, "true", "false"));
  EXPECT_FALSE(table.FileName().has_value());
}

TEST(DesignTableLoading, FileExtension) {
  std::string name = "Items";
  CSVData::CheckFileExtension(name, ".tsv");
  EXPECT_EQ(name, "Items.tsv");
  // The extension is looked for anywhere in the name, not just at its end, so nothing is appended
  // here.
  name = "a.tsv.b";
  CSVData::CheckFileExtension(name, ".tsv");
  EXPECT_EQ(name, "a.tsv.b");
  // The comma in the sample line has no influence: tab is the one delimiter returned.
  EXPECT_EQ(CSVData::GetDelimiterSet({"a,b"}), (std::set<std::string>{"\t"}));
}

class DesignTableByName : public ScratchFolder {};

TEST_F(DesignTableByName, FoundBelowTheTableFolderByExactName) {
  WriteFile(root / "TSVs" / "Global" / "Items.tsv", "Reference\nsword\n");
  // This name merely begins like the wanted one. It must neither be loaded nor count as a second
  // Items.tsv, which would make the load fail.
  WriteFile(root / "TSVs" / "Global" / "Items.tsv.bak", "Reference\nbackup\n");
  WriteFile(root / "TSVs" / "Deep" / "Er" / "units.TSV", "Reference\ntank\n");
  WriteFile(root / "TSVs" / "Direct.tsv", "Reference\nx\n");
  CSVData items;
  items.LoadByName("Items", root.string());
  EXPECT_EQ(items.FileName(), "Items.tsv");
  EXPECT_EQ(items.GetCell("Reference", 1), "sword");
  CSVData units;
  // The file is units.TSV, two folders down: letter case is ignored in both name and extension,
  // and the search goes below the first level.
  units.LoadByName("Units.tsv", root.string());
  EXPECT_EQ(units.GetCell("Reference", 1), "tank");
  // Not directly in the table folder.
  CSVData direct;
  direct.LoadByName("Direct.tsv", root.string());
  EXPECT_EQ(direct.height(), 0);
}

TEST_F(DesignTableByName, MissingFileIsAnEmptyTable) {
  LogCapture log;
  CSVData table;
  table.LoadByName("Nothing", root.string());
  // The two debug timers, the inner one stopped first.
  ASSERT_EQ(log.infos.size(), 4u);
  EXPECT_EQ(log.infos[0], "<color=cyan>Starting: Loading File: Nothing</color>");
  EXPECT_EQ(log.infos[1], "<color=cyan>Starting: Creating CSV Data: Nothing.tsv</color>");
  // The elapsed time differs from run to run, so only the text before it is compared.
  EXPECT_TRUE(log.infos[2].starts_with("<color=cyan>Creating CSV Data: Nothing.tsv ended at: ")) << log.infos[2];
  EXPECT_TRUE(log.infos[3].starts_with("<color=cyan>Loading File: Nothing ended at: ")) << log.infos[3];
  EXPECT_TRUE(log.infos[3].ends_with(" milliseconds</color>")) << log.infos[3];
  EXPECT_TRUE(log.errors.empty());
  EXPECT_EQ(table.width(), 0);
  EXPECT_EQ(table.height(), 0);
  EXPECT_FALSE(table.FileName().has_value());
  // Loading a missing table raises nothing; the first header look-up does. Its message still names
  // the table, although FileName is empty.
  EXPECT_EQ(FailureOf([&] { table.GetCell("Type", 1); }),
            "Could not find header : Type in (no design table Nothing.tsv below TSVs)");
}

TEST_F(DesignTableByName, TwoFilesOfOneNameFail) {
  WriteFile(root / "TSVs" / "A" / "Items.tsv", "x\n");
  WriteFile(root / "TSVs" / "B" / "items.tsv", "y\n");
  CSVData table;
  // The two names differ only in case, so both match. The load stops and picks neither.
  const std::string failure = FailureOf([&] { table.LoadByName("Items.tsv", root.string()); });
  EXPECT_NE(failure.find("Design table [Items.tsv] exists twice: ["), std::string::npos) << failure;
  // The paths are checked one by one, so the test passes whichever file is named first.
  EXPECT_NE(failure.find("A/Items.tsv"), std::string::npos);
  EXPECT_NE(failure.find("B/items.tsv"), std::string::npos);
}

TEST_F(DesignTableByName, BadUtf8InAFileNamesIt) {
  WriteFile(root / "TSVs" / "A" / "Bad.tsv", "ok\n\xFE\n");
  CSVData table;
  EXPECT_EQ(FailureOf([&] { table.LoadByName("Bad", root.string()); }),
            "Design table [Bad.tsv] is not valid UTF-8 at line 2 (byte 3)");
}

}  // namespace
}  // namespace vyk::import
