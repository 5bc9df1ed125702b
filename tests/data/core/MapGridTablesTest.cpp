// The decoration and static terrain tables read from small files: their bucket grids, position
// look-ups, unique terrain numbers, metadata misses and the map sizes a grid refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "data/core/DecorationGameData.h"
#include "data/core/MapDataGrid.h"
#include "data/core/StaticTerrainGameData.h"

namespace vyk::quillon {
namespace {

data::DecorationData Decoration(float pX, float pZ, int32_t pId) {
  data::DecorationData decoration;
  decoration.Position = library::SerializableVector3(pX, 0.0F, pZ);
  decoration.DecorationId = pId;
  return decoration;
}

// Every table built here carries the same metadata: kind 3 with a template name and kind 4 stored
// without a record. Rows may use other ids, since the grid checks depend on positions alone.
std::shared_ptr<const DecorationGameData> Decorations(library::SerializablePoint2D pMapSize,
                                                      std::vector<data::DecorationData> pRows) {
  data::DecorationDataStorage storage;
  storage.DecorationData = std::move(pRows);
  storage.decorationMetaData.emplace();
  data::DecorationMetaData tree;
  tree.DecorationId = 3;
  tree.TemplateName = "Tree_A";
  storage.decorationMetaData->emplace(3, tree);
  storage.decorationMetaData->emplace(4, std::nullopt);
  storage.MapSize = pMapSize;
  return DecorationGameData::Create(codec::EncodeTable(storage));
}

// Cell size is the map size divided by 256 buckets: 1024 / 256 = 4 and 2048 / 256 = 8. Row 0
// truncates to (1023, 5) and lands in bucket (255, 0). Row 1 has a negative x, and its z gives
// 4000 / 8 = 500, so the two are clamped to 0 and 255.
TEST(DecorationGameDataTest, DecorationsGoToTheBucketOfTheirTruncatedPosition) {
  const auto table = Decorations({1024, 2048}, {Decoration(1023.9F, 5.0F, 3), Decoration(-7.5F, 4000.0F, 3),
                                                Decoration(9.0F, 17.0F, 3)});
  auto* grid = table->GetDataGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->CellSize, (library::Point2D{4, 8}));
  EXPECT_EQ(grid->GridSize, (library::Point2D{256, 256}));
  // This must stay a reference: the buckets hold pointers to the table's own elements, and a
  // copied vector would have other addresses, so the pointer checks below would fail.
  const auto& rows = table->Decorations();
  EXPECT_EQ(grid->BucketOf(rows[0]), (library::Point2D{255, 0}));
  EXPECT_EQ(grid->BucketOf(rows[1]), (library::Point2D{0, 255})) << "clamped into the grid";
  ASSERT_NE(grid->GetCell(255, 0), nullptr);
  EXPECT_EQ(grid->GetCell(255, 0)->count(&rows[0]), 1U);

  std::vector<const data::DecorationData*> found;
  // Only row 2 is expected. It sits on tile (9, 17), which is bucket (9 / 4, 17 / 8) = (2, 2),
  // while the other rows lie in bucket rows 0 and 255.
  grid->GetDataInTileArea(library::Rectangle(0, 16, 16, 8), found);
  EXPECT_EQ(found, (std::vector<const data::DecorationData*>{&rows[2]}));
}

// With cells of 4 tiles, all four decorations share bucket (2, 0), so the look-up must also
// compare the exact truncated tile. Those tiles are (9, 2), (8, 2), (9, 2) and (10, 2); rows 0 and
// 2 tie, and the earlier one wins.
TEST(DecorationGameDataTest, FindElementByPositionTakesTheFirstOnTheCell) {
  const auto table = Decorations({1024, 1024}, {Decoration(9.9F, 2.1F, 1), Decoration(8.0F, 2.0F, 2),
                                                Decoration(9.0F, 2.9F, 3), Decoration(10.0F, 2.0F, 4)});
  auto* grid = table->GetDataGrid();
  const auto& rows = table->Decorations();
  EXPECT_EQ(grid->FindElementByPosition({9, 2}), &rows[0]) << "file order among those on the cell";
  EXPECT_EQ(grid->FindElementByPosition({8, 2}), &rows[1]);
  EXPECT_EQ(grid->FindElementByPosition({11, 2}), nullptr) << "same bucket, no decoration on the cell";
  EXPECT_EQ(grid->FindElementByPosition({500, 500}), nullptr) << "an empty bucket";
  EXPECT_EQ(grid->FindElementByPosition({-1, 2}), nullptr);
  EXPECT_EQ(grid->FindElementByPosition({5000, 2}), nullptr) << "off the map";
}

// Map sizes fall into three groups: a zero or negative side loads a table without a grid, a side
// from 1 to 255 throws, and 256 is the smallest that works, with a cell size of 1.
TEST(DecorationGameDataTest, MapSizesAndMetadata) {
  EXPECT_EQ(Decorations({0, 1024}, {Decoration(1, 1, 3)})->GetDataGrid(), nullptr);
  EXPECT_EQ(Decorations({1024, -5}, {})->GetDataGrid(), nullptr);
  // Each size is too short on one axis only, so both axes must be checked. In integer arithmetic
  // 255 / 256 is 0, which would leave a cell size that cannot be divided by.
  for (const library::SerializablePoint2D size : {library::SerializablePoint2D{255, 1024}, {1024, 1}}) {
    // A try block is used instead of EXPECT_THROW so that the message can be read: it has to name
    // the refused size, such as "255 x 1024", and the data file.
    try {
      Decorations(size, {});
      ADD_FAILURE() << "a map below 256 cells was accepted";
    } catch (const MapDataGridError& failure) {
      const std::string text = failure.what();
      EXPECT_NE(text.find(std::to_string(size.x) + " x " + std::to_string(size.y)), std::string::npos) << text;
      EXPECT_NE(text.find("DecorationData.bytes"), std::string::npos) << text;
    }
  }
  // Converting a float outside the integer range is undefined in C++, so such positions have to be
  // limited before the cast. Here infinity ends in the last bucket, 255, and -1e30 in bucket 0.
  const auto table = Decorations({256, 256}, {Decoration(std::numeric_limits<float>::infinity(), -1e30F, 3)});
  EXPECT_EQ(table->GetDataGrid()->BucketOf(table->Decorations()[0]), (library::Point2D{255, 0}))
      << "huge positions saturate, then clamp";
  EXPECT_EQ(table->GetTemplateName(3), "Tree_A");
  EXPECT_EQ(table->GetTemplateName(4), std::nullopt) << "a kind stored without metadata";
  EXPECT_EQ(table->GetStaticTerrainMetaData(9), nullptr);
  EXPECT_TRUE(DecorationGameData::Create("")->Decorations().empty());
}

// With pWithList false the tile list stays unset, which is a different stored state from an empty
// list.
data::StaticTerrainData Piece(float pX, float pZ, std::vector<library::SerializablePoint2D> pCells,
                              bool pWithList = true) {
  data::StaticTerrainData piece;
  piece.Position = library::SerializableVector3(pX, 0.0F, pZ);
  if (pWithList) piece.OverlappedTiles = std::move(pCells);
  piece.TerrainId = 8;
  return piece;
}

// The map is fixed at 1024 x 1024, so a bucket covers 4 x 4 tiles and a tile's bucket is its
// coordinates divided by 4.
std::shared_ptr<const StaticTerrainGameData> Terrain(std::vector<data::StaticTerrainData> pPieces) {
  data::StaticTerrainDataStorage storage;
  storage.TerrainData = std::move(pPieces);
  storage.terrainMetaData.emplace();
  data::StaticTerrainMetaData rock;
  rock.TerrainId = 8;
  rock.TemplateName = "Rock";
  rock.DisplayPackageGroupReference = "rocks";
  storage.terrainMetaData->emplace(8, rock);
  storage.MapSize = {1024, 1024};
  return StaticTerrainGameData::Create(codec::EncodeTable(storage));
}

// Buckets come from the overlapped tiles, not from Position. The three tiles of piece 0 all fall
// in (1, 1), where it must appear once. Piece 1 spreads over (0, 0), (1, 0) and, through tile
// (2000, -3), the clamped (255, 0). Piece 2 stands at 50 / 4 = 12 but has no tiles, so bucket (12,
// 12) stays null.
TEST(StaticTerrainGameDataTest, PiecesGoToEachBucketTheirCellsTouchOnce) {
  const auto table = Terrain({Piece(4, 4, {{4, 4}, {5, 4}, {4, 5}}), Piece(0, 0, {{3, 3}, {4, 3}, {2000, -3}}),
                              Piece(50, 50, {}, false)});
  auto* grid = table->GetDataGrid();
  const auto& pieces = table->TerrainData();
  ASSERT_NE(grid->GetCell(1, 1), nullptr);
  EXPECT_EQ(grid->GetCell(1, 1)->size(), 1U);
  EXPECT_EQ(grid->GetCell(1, 1)->count(&pieces[0]), 1U);
  EXPECT_EQ(grid->GetCell(0, 0)->count(&pieces[1]), 1U);
  EXPECT_EQ(grid->GetCell(1, 0)->count(&pieces[1]), 1U);
  EXPECT_EQ(grid->GetCell(255, 0)->count(&pieces[1]), 1U) << "an off-map cell is clamped";
  EXPECT_EQ(grid->GetCell(12, 12), nullptr) << "a piece without cells is in no bucket";
}

// The number is looked up by position: pieces 0 and 2 both stand at (1, 1) and share index 0, and
// piece 4 takes index 3 from piece 3.
TEST(StaticTerrainGameDataTest, UniqueNumbersAreTheFirstIndexAtAPosition) {
  const auto table = Terrain({Piece(1, 1, {}), Piece(2, 2, {}), Piece(1, 1, {}), Piece(-0.0F, 3, {}),
                              Piece(0.0F, 3, {}), Piece(std::numeric_limits<float>::quiet_NaN(), 0, {})});
  auto* grid = table->GetDataGrid();
  const auto& pieces = table->TerrainData();
  EXPECT_EQ(grid->GetUniqueTerrainId(pieces[0]), 0);
  EXPECT_EQ(grid->GetUniqueTerrainId(pieces[1]), 1);
  EXPECT_EQ(grid->GetUniqueTerrainId(pieces[2]), 0) << "the first piece at that position";
  EXPECT_EQ(grid->GetUniqueTerrainId(pieces[4]), 3) << "-0 and 0 are one position";
  // NaN compares unequal even to itself, so this piece cannot be found again and gets 0 although
  // its index is 5. A result of 0 can therefore mean either the first piece's position or no
  // match.
  EXPECT_EQ(grid->GetUniqueTerrainId(pieces[5]), 0) << "a NaN position equals nothing";
  EXPECT_EQ(grid->GetUniqueTerrainId(Piece(77, 77, {})), 0) << "never recorded";
}

// Metadata is available even when the table has no pieces. The two getters report an unknown id
// differently: the package group gives a fixed marker string, the template name an empty optional.
TEST(StaticTerrainGameDataTest, MetadataMisses) {
  const auto table = Terrain({});
  EXPECT_EQ(table->GetTemplateName(8), "Rock");
  EXPECT_EQ(table->GetDisplayPackageGroupReference(8), "rocks");
  EXPECT_EQ(table->GetDisplayPackageGroupReference(9), "__NOT_FOUND_");
  EXPECT_EQ(table->GetTemplateName(9), std::nullopt);
  data::StaticTerrainDataStorage small;
  // One side below 256 is enough for Create to throw, even though the other is large enough and
  // there are no pieces to place.
  small.MapSize = {100, 300};
  EXPECT_THROW(StaticTerrainGameData::Create(codec::EncodeTable(small)), MapDataGridError);
}

}  // namespace
}  // namespace vyk::quillon
