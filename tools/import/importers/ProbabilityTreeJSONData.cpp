/*
 * Reads branch rows and leaf rows into two lookup maps, then joins them into one tree per branch.
 * Populate must collect both maps in full before building, because a row may name a child that is
 * defined further down. TreeBuilder then works depth first, keeps each finished branch for reuse
 * and writes faults to the CollectedErrors it shares with Populate. Faulty branches yield no tree,
 * and the import throws after all branches have been tried.
 */
#include "tools/import/importers/ProbabilityTreeJSONData.h"

#include <algorithm>
#include <map>
#include <optional>

#include <fmt/format.h>

#include "codec/tables/TableCodec.h"
#include "core/OrderedSet.h"
#include "tools/import/importers/ConditionJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CollectedErrors.h"
#include "tools/import/tables/ImportLog.h"

namespace vyk::import {

namespace {

using namespace quillon::data;
using Node = std::shared_ptr<ProbabilityTreeData>;

// Links a leaf type to the file and column where its item must be listed.
struct ItemTable {
  std::string_view type;
  std::string_view file;
  std::string_view column;
};

// The table each leaf type's item must appear in; an empty file: no check.
constexpr ItemTable kItemTables[] = {
    {"InventoryItem", "Items.tsv", "Reference"},
    {"Resource", "ResourceIDs.tsv", "Type"},
    {"Mercenary", "Mercenary_Definitions.tsv", "Reference"},
    {"MercenaryIntel", "Mercenary_Definitions.tsv", "Reference"},
    {"Gear", "Gear_Definitions.tsv", "Reference"},
    {"Junk", "Gear_Junk.tsv", "Reference"},
    {"ProbabilityTree", "Probability_Trees.tsv", "reference"},
    {"RewardTree", "Probability_Trees.tsv", "reference"},
    {"MercenaryParty", "Mercenary_Parties.tsv", "Reference"},
    {"MarchlessMission", "Marchless_Missions.tsv", "reference"},
    {"Unit", "Unit.tsv", "Reference"},
    {"MarchlessGenerator", "Marchless_Generators.tsv", "reference"},
    {"Objective", "Objectives.tsv", "reference"},
    {"DynamicInventory", "StoreGeneric_DynamicInventory.tsv", "reference"},
    {"SquadRepresentation", "Generic_ObtainableDisplayPackage.tsv", "ObtainableReference"},
    {"LocID", "Text_Localization.tsv", "Text_ID"},
    {"RelicPlayerBoost", "RelicCity_Boosts.tsv", "Reference"},
    {"RelicAllianceBoost", "RelicCity_Boosts.tsv", "Reference"},
    {"RelicGiftData", "RelicCity_Gifts.tsv", "Reference"},
    {"Trait", "", ""},
    {"DisplayPackage", "", ""},
    {"Nothing", "", ""},
    {"Tribe", "", ""},
    {"VYKSpecial", "", ""},
    {"DemoMissionCurrency", "", ""},
    {"AllianceCurrency", "", ""},
};

// One branch row. The row number is kept so that faults found later, while building, can still
// point at their cell.
struct Child {
  std::string reference;
  int32_t count = 0;
  int32_t weight = 0;
  bool duplicates = false;
  std::string condition;
  int32_t row = 0;
};

// Children stay in row order and may repeat. Tags belong to the branch as a whole, gathered from
// all its rows, and not to a single child.
struct Branch {
  std::vector<Child> children;
  library::OrderedSet<std::string> tags;
};

struct Leaf {
  std::string type;
  std::string typeItemReference;
  float value = 0.0F;
};

// The children of a branch, built once.
struct Built {
  std::vector<Node> children;
  int32_t levels = 1;  // branch levels from this branch down, its own included
};

// Builds every branch's children once, depth first, with the branch path kept for the
// faults; a failed branch is remembered, so nothing is reported or walked twice.
class TreeBuilder {
  // A branch has a state only while it is being built or after it failed. A finished one has its
  // state erased and is found in built instead.
  static constexpr int kOnPath = 0;
  static constexpr int kFailed = 1;

 public:
  TreeBuilder(CSVDataBag& pBag, const CSVData& pTable, const Map<std::string, Branch>& pBranches,
              const Map<std::string, Leaf>& pLeaves, CollectedErrors& pErrors)
      : bag(pBag), table(pTable), branches(pBranches), leaves(pLeaves), errors(pErrors) {}

  // Returns the finished children of a branch, or null if it or something below it failed; the
  // fault is then already recorded. The reference must be a key of branches, or at() throws. For a
  // > b > c, where c holds only leaves, the calls nest down to c and return with levels 1 for c, 2
  // for b and 3 for a.
  const Built* Build(const std::string& pReference) {
    if (auto done = built.find(pReference); done != built.end()) return &done->second;
    if (auto state = states.find(pReference); state != states.end() && state->second == kFailed) return nullptr;
    // This push is undone by the pop after the loop. Faults inside the loop therefore use continue
    // and not return; an early return would leave a stale step that spoils later depth counts and
    // chains.
    path.push_back(pReference);
    states[pReference] = kOnPath;
    Built result;
    bool failed = false;
    // A fault does not end the loop, so the remaining children of the branch are still checked and
    // reported in the same run.
    for (const Child& child : branches.at(pReference).children) {
      if (!child.condition.empty() && !ConditionJSONData::Exists(bag, child.condition)) {
        errors.Add("Probability tree [" + pReference + "] child [" + child.reference +
                       "] has a bad <b>Condition</b>: [" + child.condition + "] does not exist",
                   table, ProbabilityTreeJSONData::COLUMN_CONDITION, child.row, CellExpectation::ConditionReference);
        failed = true;
      }
      if (branches.contains(child.reference)) {
        // This test has to come before the recursive call, which would otherwise never end on a
        // cycle. A branch naming itself is caught too, since its own state was set before the
        // loop.
        auto state = states.find(child.reference);
        if (state != states.end() && state->second == kOnPath) {
          errors.Add("Probability tree branch recurs on its own path: [" + Chain(child.reference) + "]", table,
                     ProbabilityTreeJSONData::COLUMN_CHILD, child.row, "a child not on its own branch's path");
          failed = true;
          continue;
        }
        // The path length counts the levels in use, this branch included. If the limit were 5, a
        // child met at path length 5 would be the sixth level and is refused before descending. A
        // child already built needs no descent, so it is left to the exact check below.
        if (static_cast<int32_t>(path.size()) >= ProbabilityTreeJSONData::MAX_TREE_LEVELS &&
            !built.contains(child.reference)) {
          errors.Add(TooDeep(child.reference), table, ProbabilityTreeJSONData::COLUMN_CHILD, child.row,
                     "a tree of at most " + std::to_string(ProbabilityTreeJSONData::MAX_TREE_LEVELS) + " levels");
          failed = true;
          continue;
        }
        const Built* below = Build(child.reference);
        if (below == nullptr) {
          failed = true;
          continue;
        }
        // Can fail only for a child built earlier from a shallower place, whose height did fit
        // there. With a limit of 5 and a path of 3, a child of 2 levels just fits and one of 3
        // does not.
        if (static_cast<int32_t>(path.size()) + below->levels > ProbabilityTreeJSONData::MAX_TREE_LEVELS) {
          errors.Add(TooDeep(child.reference), table, ProbabilityTreeJSONData::COLUMN_CHILD, child.row,
                     "a tree of at most " + std::to_string(ProbabilityTreeJSONData::MAX_TREE_LEVELS) + " levels");
          failed = true;
          continue;
        }
        // Each use gets its own node because weight, condition, count and duplicates come from the
        // row. The list below it copies only pointers, so the nodes in it are shared between trees
        // and a change to one would show in all of them.
        auto node = std::make_shared<ProbabilityBranch>();
        node->Reference = child.reference;
        node->Weight = child.weight;
        node->Condition = child.condition;
        node->Count = child.count;
        node->Duplicates = child.duplicates;
        node->Tags = Tags(child.reference);
        node->children = below->children;
        result.children.push_back(std::move(node));
        // The deepest child branch decides the height. Leaves add nothing, so a branch with leaves
        // alone stays at 1.
        result.levels = std::max(result.levels, below->levels + 1);
      } else if (auto leaf = leaves.find(child.reference); leaf != leaves.end()) {
        auto node = std::make_shared<ProbabilityLeaf>();
        // The node carries the item's reference, not the name of the leaf row. The count is folded
        // into the value: a value of 2.5 with a count of 4 gives 10.
        node->Reference = leaf->second.typeItemReference;
        node->Weight = child.weight;
        node->Condition = child.condition;
        node->Type = leaf->second.type;
        node->Value = leaf->second.value * static_cast<float>(child.count);
        result.children.push_back(std::move(node));
      } else {
        errors.Add("Probability tree [" + pReference + "] has a child that is neither a branch nor a leaf: [" +
                       child.reference + "]",
                   table, ProbabilityTreeJSONData::COLUMN_CHILD, child.row, "the Reference of a branch or a leaf");
        failed = true;
      }
    }
    path.pop_back();
    // Failure passes up to every branch on the current path, since each sees null from its child.
    // Partial results are dropped.
    if (failed) {
      states[pReference] = kFailed;
      return nullptr;
    }
    states.erase(pReference);
    return &built.try_emplace(pReference, std::move(result)).first->second;
  }

  // Also used by Populate for the top node, so a branch shows the same tags as a root and as a
  // child.
  std::vector<std::string> Tags(const std::string& pReference) const {
    const auto& tags = branches.at(pReference).tags;
    return {tags.begin(), tags.end()};
  }

 private:
  std::string Chain(const std::string& pLast) const {
    std::string chain;
    for (const std::string& step : path) chain += step + " > ";
    return chain + pLast;
  }
  // The first step of the path is the branch Populate asked for, so the message names the whole
  // tree and not just the parent. It needs a path that is not empty, which holds inside the loop
  // of Build.
  std::string TooDeep(const std::string& pChild) const {
    return fmt::format("Probability tree [{}] nests deeper than {} levels: [{}]", path.front(),
                       ProbabilityTreeJSONData::MAX_TREE_LEVELS, Chain(pChild));
  }

  // The builder owns none of these. They must outlive it, and both maps must stay unchanged while
  // it works.
  CSVDataBag& bag;
  const CSVData& table;
  const Map<std::string, Branch>& branches;
  const Map<std::string, Leaf>& leaves;
  CollectedErrors& errors;
  std::vector<std::string> path;
  // Node-based maps: a Built handed out stays where it is while more branches are built.
  std::map<std::string, int, std::less<>> states;
  std::map<std::string, Built, std::less<>> built;
};

// Strips blanks at both ends and keeps those inside; text of blanks alone becomes empty.
std::string Trimmed(std::string_view pText) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  size_t begin = 0;
  size_t end = pText.size();
  while (begin < end && blank(pText[begin])) ++begin;
  while (end > begin && blank(pText[end - 1])) --end;
  return std::string(pText.substr(begin, end - begin));
}

}  // namespace

// The first entry with the type decides. A type without an entry only warns and passes, because
// Populate checks separately whether the type is listed at all.
bool ProbabilityTreeJSONData::IsItemValidReference(CSVDataBag& pDataBag, const std::string& pType,
                                                   const std::string& pReference) {
  for (const ItemTable& table : kItemTables) {
    if (table.type != pType) continue;
    if (table.file.empty()) return true;
    return pDataBag.GetCSVData(std::string(table.file)).CellExistsUnderHeader(table.column, pReference, false);
  }
  ImportLog::Warning("Probability Tree has a type it doesn't know how to validate! Type: [" + pType + "]");
  return true;
}

void ProbabilityTreeJSONData::Populate(CSVDataBag& pDataBag) {
  // Starting empty lets a second call replace the earlier trees instead of keeping them, as
  // try_emplace below never overwrites.
  trees.clear();
  CollectedErrors errors;
  const CSVData& table = pDataBag.ProbabilityBranches();
  Map<std::string, Branch> branches;
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    Child child;
    const std::string reference = table.GetCell(COLUMN_REFERENCE, row);
    child.reference = table.GetCell(COLUMN_CHILD, row);
    child.count = table.GetCellAsInt(COLUMN_COUNT, row);
    child.weight = table.GetCellAsInt(COLUMN_WEIGHT, row);
    child.duplicates = table.GetCellAsBool(COLUMN_DUPES, row, "true", "false");
    child.condition = table.GetCell(COLUMN_CONDITION, row);
    child.row = row;
    Branch& branch = branches.try_emplace(reference).first->second;
    if (!table.IsCellEmpty(COLUMN_TAGS, row)) {
      const std::string tags = table.GetCell(COLUMN_TAGS, row);
      // For "a, b" the comma is at 1, so the first piece is "a" and start moves to 2. The next
      // search finds no comma, the rest " b" is trimmed to "b", and the loop ends.
      for (size_t start = 0;;) {
        const size_t end = tags.find(',', start);
        branch.tags.Add(Trimmed(std::string_view(tags).substr(start, end == std::string::npos ? end : end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
      }
    }
    branch.children.push_back(std::move(child));
  }

  const CSVData& leafTable = pDataBag.ProbabilityLeafs();
  const CSVData& types = pDataBag.ProbabilityItemTypes();
  Map<std::string, Leaf> leaves;
  for (int32_t row = 1; row < leafTable.height(); ++row) {
    if (leafTable.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string reference = leafTable.GetCell(COLUMN_REFERENCE, row);
    // The first row wins. Repeats are skipped before the checks, so a fault in a repeated row is
    // not reported.
    if (leaves.contains(reference)) continue;
    Leaf leaf;
    leaf.type = leafTable.GetCell(COLUMN_TYPE, row);
    if (!types.CellExistsUnderHeader(COLUMN_TYPE, leaf.type, false)) {
      errors.Add("Probability leaf [" + reference + "] has a type that " + std::string(ITEMTYPES_SOURCE) +
                     " does not list: [" + leaf.type + "]",
                 leafTable, COLUMN_TYPE, row, "a type " + std::string(ITEMTYPES_SOURCE) + " lists");
    }
    leaf.typeItemReference = leafTable.GetCell(COLUMN_TYPEITEMREF, row);
    if (!IsItemValidReference(pDataBag, leaf.type, leaf.typeItemReference)) {
      errors.Add("Probability leaf [" + reference + "] names a " + leaf.type + " that does not exist: [" +
                     leaf.typeItemReference + "]",
                 leafTable, COLUMN_TYPEITEMREF, row, "the Reference of a " + leaf.type);
    }
    leaf.value = leafTable.GetCellAsPercent(COLUMN_VALUE, row);
    // A leaf with a bad type or item is stored all the same. Otherwise each branch using it would
    // also report a child that is neither a branch nor a leaf.
    leaves.try_emplace(reference, std::move(leaf));
  }

  TreeBuilder builder(pDataBag, table, branches, leaves, errors);
  // Build leaves its path empty on return, so depth is counted afresh from each root. Branches
  // already built as part of another tree come straight from the builder's store.
  for (const auto& [reference, branch] : branches) {
    const Built* built = builder.Build(reference);
    if (built == nullptr) continue;
    auto tree = std::make_shared<ProbabilityBranch>();
    tree->Reference = reference;
    tree->Weight = 100;
    tree->Count = 1;
    tree->Duplicates = false;
    tree->Tags = builder.Tags(reference);
    tree->children = built->children;
    trees.try_emplace(reference, std::move(tree));
  }
  errors.ThrowIfAny("Probability.json had Data Errors - Invalid JSON. Please see above errors and fix any found");
}

ProbabilityTreeDataStorage ProbabilityTreeJSONData::GetProtobufSerializableObject() const {
  ProbabilityTreeDataStorage storage;
  // Copies the map but shares the nodes it points to.
  storage.Trees = trees;
  return storage;
}

std::string ProbabilityTreeJSONData::SerializeProtobuf() const {
  return codec::EncodeTable(GetProtobufSerializableObject());
}

}  // namespace vyk::import
