// Field tables of the probability tree table ("ProbabilityTree.bytes"): the
// node family (a leaf on field 100, a branch on field 200, then the base
// fields), the root's map of trees, and `ProbabilityData`, one drawn result,
// as the marchless mission table stores it.
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// Describes the probability tree to the shared codec: a base node, its leaf and branch subtypes,
// and the storage that maps to the trees. Branches hold child nodes through shared pointers, so
// the codec of that list is defined here and recurses through the node codec. Writing is limited
// in depth by the guard that the telemetry events also use. ProbabilityData stands apart from the
// family and has a plain table.
constexpr FieldDescriptor kProbabilityData[] = {
    VYK_CODEC_FIELD(ProbabilityData, Type, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ProbabilityData, Reference, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ProbabilityData, Value, 3, Fixed32, Optional, Single),
};

constexpr FieldDescriptor kProbabilityTreeData[] = {
    VYK_CODEC_FIELD(ProbabilityTreeData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ProbabilityTreeData, Weight, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(ProbabilityTreeData, Condition, 3, LengthDelimited, Required, Single),
};

constexpr FieldDescriptor kProbabilityLeaf[] = {
    VYK_CODEC_FIELD(ProbabilityLeaf, Type, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ProbabilityLeaf, Value, 2, Fixed32, Optional, Single),
};

constexpr FieldDescriptor kProbabilityBranch[] = {
    VYK_CODEC_FIELD(ProbabilityBranch, children, 1, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(ProbabilityBranch, Count, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(ProbabilityBranch, Duplicates, 3, Varint, Optional, Single),
    VYK_CODEC_FIELD(ProbabilityBranch, Tags, 4, LengthDelimited, Required, List),
};

// Each subtype's members sit in a nested message, so their numbers may repeat those of the base. A
// branch with only Count 2 to write gives C2 0C 02 10 02: the tag of field 200, length 2, then
// Count.
constexpr Subtype<ProbabilityTreeData> kProbabilityTreeSubtypes[] = {
    MakeSubtype<ProbabilityTreeData, ProbabilityLeaf>(100, "ProbabilityLeaf"),
    MakeSubtype<ProbabilityTreeData, ProbabilityBranch>(200, "ProbabilityBranch"),
};

constexpr FieldDescriptor kProbabilityTreeDataStorage[] = {
    VYK_CODEC_FIELD(ProbabilityTreeDataStorage, Trees, 1, LengthDelimited, Required, Map),
};

using Node = std::shared_ptr<ProbabilityTreeData>;

}  // namespace

// Appends an empty pointer and lets the node codec fill it, since only the bytes tell whether the
// child is a leaf or a branch. One call reads one child.
void ValueCodec<std::vector<Node>>::Read(std::vector<Node>& list, WireType wire, WireReader& reader,
                                         const FieldContext& field) {
  list.emplace_back();
  ValueCodec<Node>::Read(list.back(), wire, reader, field);
}

void ValueCodec<std::vector<Node>>::Write(uint32_t number, const std::vector<Node>& list, WireWriter& writer) {
  for (const Node& child : list) {
    // A null child is refused, not passed over as in the marchless arrays. Children before it have
    // already gone to the writer by then.
    if (!child) detail::ThrowAbsentElement();
    // Opened per child, so a wide branch costs one level and only depth counts. It also stops a
    // node that is its own descendant.
    const detail::RecursiveWriteLevel level("ProbabilityTreeData");
    ValueCodec<Node>::Write(number, child, writer);
  }
}

// Hands null children on to the node codec, so visiting does not refuse them here as writing does.
void ValueCodec<std::vector<Node>>::Visit(const std::vector<Node>& list, ValueVisitor& visitor) {
  VisitLevel level(visitor);
  visitor.BeginList();
  for (const Node& child : list) ValueCodec<Node>::Visit(child, visitor);
  visitor.EndList();
}

VYK_TABLE_DESCRIPTOR(ProbabilityData, kProbabilityData, "ProbabilityData")
VYK_TABLE_DESCRIPTOR(ProbabilityTreeData, kProbabilityTreeData, "ProbabilityTreeData")
VYK_TABLE_DESCRIPTOR(ProbabilityLeaf, kProbabilityLeaf, "ProbabilityLeaf")
VYK_TABLE_DESCRIPTOR(ProbabilityBranch, kProbabilityBranch, "ProbabilityBranch")
VYK_TABLE_DESCRIPTOR(ProbabilityTreeDataStorage, kProbabilityTreeDataStorage, "ProbabilityTreeDataStorage")

template <>
const Family<ProbabilityTreeData>& FamilyOf<ProbabilityTreeData>() {
  static constexpr Family<ProbabilityTreeData> family{"ProbabilityTreeData", kProbabilityTreeSubtypes, false};
  return family;
}

}  // namespace vyk::codec
