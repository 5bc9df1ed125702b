/*
 * Turns JSON text into a tree of tile order nodes and rolls that tree into a list of tile paths.
 * FromJson parses the text and ReadNode builds the nodes recursively, checking kinds as it goes.
 * Roll then walks the tree, and all levels append to the same output list. Its result tells the
 * parent whether the node took part, and a random single choice uses that to try another child.
 */
#include "combat/battlefield/TileOrder.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "core/BoundedJson.h"

namespace vyk::quillon {
namespace {

using Json = nlohmann::json;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can be.
std::string Lower(std::string_view pText) {
  std::string out(pText);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Returns the first match in key order, or null when the name is absent. A member that is present
// but null is still returned, so the caller's kind check decides about it. The pointer points into
// pObject.
const Json* Member(const Json& pObject, std::string_view pName) {
  const std::string wanted = Lower(pName);
  for (auto it = pObject.begin(); it != pObject.end(); ++it) {
    if (Lower(it.key()) == wanted) return &it.value();
  }
  return nullptr;
}

// The number 1 and the text "onenode" both give RunType::OneNode. A number written as 1.0 is
// parsed as a float, so it falls through to the throw like an unknown name.
template <class E>
E ReadEnum(const Json& pValue, const char* pName, std::initializer_list<std::pair<const char*, E>> pNames) {
  if (pValue.is_number_integer()) {
    const int64_t number = pValue.get<int64_t>();
    for (const auto& [text, value] : pNames) {
      if (static_cast<int64_t>(value) == number) return value;
    }
  } else if (pValue.is_string()) {
    const std::string text = Lower(pValue.get<std::string>());
    for (const auto& [name, value] : pNames) {
      if (Lower(name) == text) return value;
    }
  }
  throw TileOrderError(std::string("tile order: ") + pName + " " + pValue.dump() + " is not a known value");
}

std::shared_ptr<TileOrder> ReadNode(const Json& pNode, int pDepth) {
  // The root has depth 0, so depth 32 is still read and 33 throws. This bounds the recursion.
  if (pDepth > TileOrder::MAX_DEPTH) throw TileOrderError("tile order: nested deeper than " + std::to_string(TileOrder::MAX_DEPTH));
  if (!pNode.is_object()) throw TileOrderError("tile order: a node is not an object");
  auto node = std::make_shared<TileOrder>();
  if (const Json* limit = Member(pNode, "invokeLimit")) {
    if (!limit->is_number_integer()) throw TileOrderError("tile order: invokeLimit is not an integer");
    node->invokeLimit = limit->get<int32_t>();
  }
  if (const Json* run = Member(pNode, "runType")) {
    node->runType = ReadEnum<TileOrder::RunType>(*run, "runType",
                                                 {{"AllNodes", TileOrder::RunType::AllNodes}, {"OneNode", TileOrder::RunType::OneNode}});
  }
  if (const Json* selection = Member(pNode, "selectionType")) {
    node->selectionType = ReadEnum<TileOrder::SelectionType>(
        *selection, "selectionType",
        {{"Sequence", TileOrder::SelectionType::Sequence}, {"Random", TileOrder::SelectionType::Random}});
  }
  if (const Json* weight = Member(pNode, "weight")) {
    if (!weight->is_number()) throw TileOrderError("tile order: weight is not a number");
    node->weight = weight->get<float>();
  }
  if (const Json* path = Member(pNode, "tilePath")) {
    // A null path is accepted and leaves tilePath empty, which makes Roll treat the node as a
    // group.
    if (!path->is_string() && !path->is_null()) throw TileOrderError("tile order: tilePath is not a text");
    if (path->is_string()) node->tilePath = path->get<std::string>();
  }
  if (const Json* tags = Member(pNode, "tags")) {
    if (!tags->is_array()) throw TileOrderError("tile order: tags is not a list");
    for (const Json& tag : *tags) {
      if (!tag.is_string()) throw TileOrderError("tile order: a tag is not a text");
      node->tags.push_back(tag.get<std::string>());
    }
  }
  if (const Json* nodes = Member(pNode, "nodes")) {
    if (!nodes->is_array()) throw TileOrderError("tile order: nodes is not a list");
    for (const Json& child : *nodes) node->nodes.push_back(ReadNode(child, pDepth + 1));
  }
  return node;
}

}  // namespace

std::shared_ptr<TileOrder> TileOrder::FromJson(std::string_view pText) {
  Json root = library::BoundedJson::TryParse<Json>(pText);
  if (root.is_discarded()) throw TileOrderError("tile order: not JSON");
  return ReadNode(root, 0);
}

// A false result means that nothing was appended, so a parent can try another child without
// undoing output.
bool TileOrder::Roll(library::IRandom& pRandom, std::vector<std::string>& pOutput) {
  // A limit of -1 means no limit. With a limit of 2, the third roll of this node returns false.
  if (invokeLimit != -1 && invokeCount >= invokeLimit) return false;
  // Counted before the outcome is known, so a roll that finds no path still uses up one
  // invocation.
  ++invokeCount;
  // A node with a path is a leaf for rolling: its children are ignored.
  if (!tilePath.empty()) {
    pOutput.push_back(tilePath);
    return true;
  }
  if (nodes.empty()) return false;
  // A single child passes its own result up, whatever the run and selection types say.
  if (nodes.size() == 1) return nodes.front()->Roll(pRandom, pOutput);
  if (runType == RunType::AllNodes) {
    if (selectionType == SelectionType::Sequence) {
      for (const auto& node : nodes) node->Roll(pRandom, pOutput);
    } else {
      // The copy is shuffled so that the node's own order stays as it was read.
      std::vector<std::shared_ptr<TileOrder>> shuffled = nodes;
      Shuffle(shuffled, pRandom);
      for (const auto& node : shuffled) node->Roll(pRandom, pOutput);
    }
    // True even when no child produced a path, unlike the single-child case above.
    return true;
  }
  if (selectionType == SelectionType::Sequence) return nodes.front()->Roll(pRandom, pOutput);
  std::vector<std::shared_ptr<TileOrder>> candidates = nodes;
  // A child that yields nothing is dropped and the draw repeats among the rest by their weights,
  // so the loop ends after at most one try per entry.
  while (!candidates.empty()) {
    std::shared_ptr<TileOrder> drawn = GetRandom(candidates, pRandom);
    if (!drawn) return false;
    if (drawn->Roll(pRandom, pOutput)) return true;
    candidates.erase(std::find(candidates.begin(), candidates.end(), drawn));
  }
  return false;
}

void TileOrder::RunActionOnNodes(const std::function<void(TileOrder&)>& pAction) {
  pAction(*this);
  for (const auto& node : nodes) node->RunActionOnNodes(pAction);
}

// With weights 1 and 3 the total is 4: a draw of 2 gives 2 - 3 = -1 and picks the last node, while
// 3.5 leaves 0.5 and then picks the first. Null comes back for an empty list, or when rounding
// leaves a remainder above zero.
std::shared_ptr<TileOrder> TileOrder::GetRandom(const std::vector<std::shared_ptr<TileOrder>>& pNodes,
                                                library::IRandom& pRandom) {
  if (pNodes.empty()) return nullptr;
  float total = 0;
  for (const auto& node : pNodes) total += node->weight;
  float r = pRandom.Range(0.0f, total);
  for (size_t i = pNodes.size(); i-- > 0;) {
    r -= pNodes[i]->weight;
    if (r <= 0) return pNodes[i];
  }
  return nullptr;
}

// With three entries, slot 2 swaps with an index from 0 to 2, then slot 1 with 0 or 1. A draw of
// 2.7 truncates to 2 and leaves slot 2 alone. Lists of fewer than two entries use no draw.
void TileOrder::Shuffle(std::vector<std::shared_ptr<TileOrder>>& pList, library::IRandom& pRandom) {
  for (size_t i = pList.size(); i-- > 1;) {
    size_t j = static_cast<size_t>(pRandom.Range(0.0f, static_cast<float>(i + 1)));
    j = std::min(j, i);  // a draw of the upper bound itself stays in range
    std::swap(pList[i], pList[j]);
  }
}

}  // namespace vyk::quillon
