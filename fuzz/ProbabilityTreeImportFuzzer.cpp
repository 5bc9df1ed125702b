// The probability tree import on any branch and leaf rows: the input is the data rows of
// Probability_Trees.tsv, then, after a line holding only "--", those of Probability_Items.tsv
// (both under their fixed header rows), next to small fixed tables of leaf types, items,
// resources and conditions.
//
// Properties: the import either answers or fails with FormatError / TableError (or the zero-id
// error of an empty reference), in bounded time and stack whatever cycles, diamonds or depth
// the rows make; an import that answers writes a file that the game's codec reads back with
// the same trees.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "codec/tables/TableCodec.h"
#include "records/CSVToJSONUtil.h"
#include "fuzz/FuzzSupport.h"
#include "tools/import/importers/ProbabilityTreeJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/ImportLog.h"

using vyk::import::CSVData;
using vyk::import::CSVDataBag;
using vyk::import::FormatError;
using vyk::import::TableError;

namespace {

void Add(CSVDataBag& pBag, const std::string& pName, std::string_view pText) {
  pBag.Add(pName, CSVData::FromText(pText, pName));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  static const bool quiet = [] {
    vyk::import::ImportLog::SetSink([](vyk::import::ImportLog::Level, std::string_view) {});
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(pData), pSize);
  const size_t split = text.find("\n--\n");
  const std::string_view branches = text.substr(0, split);
  const std::string_view leaves = split == std::string_view::npos ? std::string_view() : text.substr(split + 4);
  CSVDataBag bag;
  try {
    Add(bag, "Probability_Trees.tsv",
        "reference\tchild\tcount\tweight\tduplicates\tcondition\tgroupTags\n" + std::string(branches));
    Add(bag, "Probability_Items.tsv", "reference\ttype\ttypeItemReference\tvalue\n" + std::string(leaves));
  } catch (const FormatError&) {
    return 0;  // not UTF-8
  }
  Add(bag, "Probability_ItemTypes.tsv", "type\nResource\nInventoryItem\nNothing\nProbabilityTree\n");
  Add(bag, "Items.tsv", "Reference\nGem\n");
  Add(bag, "ResourceIDs.tsv", "Type\tId\nFood\t1\n");
  Add(bag, "Conditions.tsv", "Reference\nC\n");
  vyk::import::ProbabilityTreeJSONData data;
  try {
    data.Populate(bag);
  } catch (const FormatError&) {
    return 0;
  } catch (const TableError&) {
    return 0;
  } catch (const vyk::quillon::ZeroHashError&) {
    return 0;
  }
  auto decoded = vyk::codec::DecodeTable<vyk::quillon::data::ProbabilityTreeDataStorage>(data.SerializeProtobuf());
  if (!decoded) VYK_FUZZ_FAIL("an imported tree does not read back: ", decoded.error().message);
  const size_t trees = decoded.value().Trees ? decoded.value().Trees->size() : 0;
  VYK_FUZZ_CHECK(trees == data.trees.size(), "the file holds another number of trees");
  return 0;
}
