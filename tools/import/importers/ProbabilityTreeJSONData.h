#pragma once
// ProbabilityTreeJSONData: the import of the probability trees "ProbabilityTree.bytes" (no JSON
// view; its flag is off, but the client loads the file, so the driver writes it).
//
//   Probability_Trees.tsv      one row per child of a branch; the rows of one "reference"
//                              form a branch: "child" (a branch of this table or a leaf of
//                              Probability_Items.tsv; a name that is both is the branch),
//                              "count", "weight" (whole numbers), "duplicates" (true/false),
//                              "condition" (optional, a set of Conditions.tsv), "groupTags"
//                              (optional, ","-separated; the branch's tags in first-seen order)
//   Probability_Items.tsv      one leaf per "reference" (a repeat is ignored): "type" (listed
//                              in Probability_ItemTypes.tsv), "typeItemReference" (checked
//                              against the table of its type), "value" (number or percentage)
//   Probability_ItemTypes.tsv  the allowed leaf types ("type")
//
// Every branch is a tree of its own (weight 100, count 1, no duplicates, no condition). A child
// branch takes weight, condition, count and duplicates from its row; a child leaf is the leaf's
// item ("typeItemReference") of its type with the value times the row's count.
//
// Each branch's children are built once and shared (the nodes are shared), so a sub-branch used
// on many paths costs one build and a diamond is fine. A branch may not occur again below
// itself: the fault names the chain ([a > b > a]). A tree may nest at most MAX_TREE_LEVELS
// branch levels, the most the game data codec reads back; a deeper tree is a fault naming it,
// and the walk never descends further, so any table is read in bounded time and stack.
//
// Failures: bad leaf types and items, children that name nothing, bad conditions, cycles and
// too deep trees are logged with their cells, then the import fails once; an unreadable cell or
// a missing header stops at once.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codec/engine/WireReader.h"
#include "records/ProbabilityTreeDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class CollectedErrors;

class ProbabilityTreeJSONData : public IProtobufGameDataProvider {
 public:
  static constexpr std::string_view BRANCHES_SOURCE = "Probability_Trees.tsv";
  static constexpr std::string_view LEAFS_SOURCE = "Probability_Items.tsv";
  static constexpr std::string_view ITEMTYPES_SOURCE = "Probability_ItemTypes.tsv";
  static constexpr std::string_view FILE_NAME = "ProbabilityTree";
  static constexpr std::string_view JSON_FILE = "ProbabilityTree.json";
  static constexpr std::string_view PROTO_FILE = "ProbabilityTree.bytes";
  static constexpr std::string_view COLUMN_REFERENCE = "reference";
  static constexpr std::string_view COLUMN_TYPE = "type";
  static constexpr std::string_view COLUMN_TYPEITEMREF = "typeItemReference";
  static constexpr std::string_view COLUMN_VALUE = "value";
  static constexpr std::string_view COLUMN_CHILD = "child";
  static constexpr std::string_view COLUMN_COUNT = "count";
  static constexpr std::string_view COLUMN_WEIGHT = "weight";
  static constexpr std::string_view COLUMN_DUPES = "duplicates";
  static constexpr std::string_view COLUMN_CONDITION = "condition";
  static constexpr std::string_view COLUMN_TAGS = "groupTags";
  // Branch levels of one tree, its own included. In the file the map entry of a tree takes a
  // nested message, every branch level two (the node and its branch part), and a leaf at the
  // bottom two more; the codec reads kMaxDepth nested messages.
  static constexpr int32_t MAX_TREE_LEVELS = (codec::WireReader::kMaxDepth - 3) / 2;

  ProbabilityTreeJSONData() = default;
  explicit ProbabilityTreeJSONData(CSVDataBag& pDataBag) { Populate(pDataBag); }

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(BRANCHES_SOURCE), std::string(LEAFS_SOURCE)};
  }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(PROTO_FILE); }
  quillon::data::ProbabilityTreeDataStorage GetProtobufSerializableObject() const;
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return false; }

  // Whether the item of a leaf exists in the table of its type (a type without a table is
  // valid, with a warning for one this build does not know).
  static bool IsItemValidReference(CSVDataBag& pDataBag, const std::string& pType, const std::string& pReference);

  quillon::data::Map<std::string, std::shared_ptr<quillon::data::ProbabilityTreeData>> trees;
};

}  // namespace vyk::import
