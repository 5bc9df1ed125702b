/*
 * Turns the text of a probability tree table into typed nodes in two stages: a bounded parse into
 * a JSON document, then a recursive walk that makes one object for each JSON node. Small helpers
 * fetch a member by name, take an absent or null one as unset and throw on one of the wrong kind.
 * No state is shared between calls. The storage is filled locally and moved into the result as the
 * last step, so a throw on the way leaves the caller without a half-read table.
 */
#include "logic/preview/ProbabilityTreeJson.h"

#include <nlohmann/json.hpp>

#include "core/BoundedJson.h"

namespace vyk::quillon {

namespace {

using Json = nlohmann::ordered_json;

// The member under its declared name, else under the name with a lower-case first letter.
const Json* Member(const Json& pObject, std::string pName) {
  // The declared spelling wins: with both "Weight" and "weight" in one object, "Weight" is read.
  // The pointer returned points into pObject and is good only while that document lives.
  if (auto found = pObject.find(pName); found != pObject.end()) return &*found;
  // The fallback works one way: "Trees" also finds "trees", but "children", already lower case,
  // does not find "Children". The unsigned char cast is needed because tolower is undefined for
  // negative values.
  pName[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(pName[0])));
  if (auto found = pObject.find(pName); found != pObject.end()) return &*found;
  return nullptr;
}

// Absent and null both give an empty optional, while "" comes back as a present, empty text.
std::optional<std::string> Text(const Json& pObject, const char* pName) {
  const Json* member = Member(pObject, pName);
  if (member == nullptr || member->is_null()) return std::nullopt;
  if (!member->is_string()) throw ProbabilityTreeJsonError(std::string("'") + pName + "' is not a text");
  return member->get<std::string>();
}

// Absent or null reads as zero, so a node without "Weight" weighs 0.
template <class N>
N Number(const Json& pObject, const char* pName) {
  const Json* member = Member(pObject, pName);
  if (member == nullptr || member->is_null()) return N{};
  if (!member->is_number()) throw ProbabilityTreeJsonError(std::string("'") + pName + "' is not a number");
  if constexpr (std::is_integral_v<N>) {
    // The library keeps 3.0 as a floating-point number, so it is refused here although 3 is
    // accepted.
    if (!member->is_number_integer()) throw ProbabilityTreeJsonError(std::string("'") + pName + "' is not a whole number");
    const auto value = member->get<int64_t>();
    // Compared in 64 bits before narrowing: 3000000000 for an int32_t throws instead of wrapping
    // to a negative number.
    if (value < std::numeric_limits<N>::min() || value > std::numeric_limits<N>::max()) {
      throw ProbabilityTreeJsonError(std::string("'") + pName + "' is out of range");
    }
    return static_cast<N>(value);
  } else {
    return member->get<N>();
  }
}

enum class NodeClass { Plain, Leaf, Branch };

NodeClass ClassOf(const Json& pNode) {
  if (auto type = pNode.find("$type"); type != pNode.end()) {
    if (!type->is_string()) throw ProbabilityTreeJsonError("'$type' is not a text");
    std::string name = type->get<std::string>();
    // Cuts the assembly part and the spaces before the comma: "VYK.Quillon.ProbabilityLeaf , Game"
    // is matched as "VYK.Quillon.ProbabilityLeaf".
    if (auto comma = name.find(','); comma != std::string::npos) name.erase(comma);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name == "VYK.Quillon.ProbabilityTreeData") return NodeClass::Plain;
    if (name == "VYK.Quillon.ProbabilityLeaf") return NodeClass::Leaf;
    if (name == "VYK.Quillon.ProbabilityBranch") return NodeClass::Branch;
    throw ProbabilityTreeJsonError("'$type' names a type that is no probability tree node: '" + type->get<std::string>() + "'");
  }
  // The branch test comes first, so a node with both "Count" and "Value" is a branch and its
  // "Value" is not read. Presence is enough: "children": null still makes a branch, one without
  // children.
  if (Member(pNode, "children") || Member(pNode, "Count")) return NodeClass::Branch;
  if (Member(pNode, "Type") || Member(pNode, "Value")) return NodeClass::Leaf;
  return NodeClass::Plain;
}

std::shared_ptr<data::ProbabilityTreeData> ReadNode(const Json& pNode, int pDepth) {
  // Roots are read at depth 1, so 64 levels pass and a node on the 65th throws. This also bounds
  // the recursion and with it the stack used.
  if (pDepth > ProbabilityTreeJson::MAX_DEPTH) throw ProbabilityTreeJsonError("the tree is nested too deep");
  if (pNode.is_null()) return nullptr;
  if (!pNode.is_object()) throw ProbabilityTreeJsonError("a tree node is not an object");
  std::shared_ptr<data::ProbabilityTreeData> node;
  switch (ClassOf(pNode)) {
    case NodeClass::Plain:
      node = std::make_shared<data::ProbabilityTreeData>();
      break;
    case NodeClass::Leaf: {
      auto leaf = std::make_shared<data::ProbabilityLeaf>();
      leaf->Type = Text(pNode, "Type");
      leaf->Value = Number<float>(pNode, "Value");
      node = leaf;
      break;
    }
    case NodeClass::Branch: {
      auto branch = std::make_shared<data::ProbabilityBranch>();
      branch->Count = Number<int32_t>(pNode, "Count");
      if (const Json* duplicates = Member(pNode, "Duplicates"); duplicates && !duplicates->is_null()) {
        if (!duplicates->is_boolean()) throw ProbabilityTreeJsonError("'Duplicates' is not a boolean");
        branch->Duplicates = duplicates->get<bool>();
      }
      if (const Json* children = Member(pNode, "children"); children && !children->is_null()) {
        if (!children->is_array()) throw ProbabilityTreeJsonError("'children' is not a list");
        // A null child is stored as a null pointer, so the list keeps the positions of the JSON
        // array and its readers must check each entry.
        for (const auto& child : *children) branch->children.push_back(ReadNode(child, pDepth + 1));
      }
      if (const Json* tags = Member(pNode, "Tags"); tags && !tags->is_null()) {
        if (!tags->is_array()) throw ProbabilityTreeJsonError("'Tags' is not a list");
        // Engaged before the loop, so an empty array gives a present, empty list, unlike an absent
        // "Tags".
        auto& list = branch->Tags.emplace();
        for (const auto& tag : *tags) {
          if (!tag.is_string()) throw ProbabilityTreeJsonError("a tag is not a text");
          list.push_back(tag.get<std::string>());
        }
      }
      node = branch;
      break;
    }
  }
  // These members belong to the base class and are read once here for all three classes.
  node->Reference = Text(pNode, "Reference");
  node->Weight = Number<int32_t>(pNode, "Weight");
  node->Condition = Text(pNode, "Condition");
  return node;
}

}  // namespace

std::shared_ptr<const ProbabilityTreeGameData> ProbabilityTreeJson::Read(std::string_view pText) {
  Json document;
  try {
    // Parser failures are rethrown as ProbabilityTreeJsonError, so callers get the same error type
    // for bad text as for a bad node.
    document = library::BoundedJson::Parse(std::string(pText));
  } catch (const std::exception& failure) {
    throw ProbabilityTreeJsonError(std::string("the text is no JSON document: ") + failure.what());
  }
  if (!document.is_object()) throw ProbabilityTreeJsonError("the document is not an object");
  data::ProbabilityTreeDataStorage storage;
  if (const Json* trees = Member(document, "Trees"); trees && !trees->is_null()) {
    if (!trees->is_object()) throw ProbabilityTreeJsonError("'Trees' is not a map");
    auto& map = storage.Trees.emplace();
    for (const auto& [name, root] : trees->items()) map.insert_or_assign(name, ReadNode(root, 1));
  }
  return std::make_shared<const ProbabilityTreeGameData>(std::move(storage));
}

}  // namespace vyk::quillon
