#pragma once
// GenericSearchTree<T>: values stored under paths of string segments, like a directory
// tree: the value of the path x, y, z lives in the node reached by following the child x,
// then y, then z from the root (which never holds a path's value).
//
// Guarantees:
//   - Creating a path stops at its first empty segment (the value goes into the node
//     reached so far); segments compare exactly (ordinal, case-sensitive).
//   - Look-ups create nothing; a missing path reads as the default value (GetData) or as
//     no list at all (GetDataInChildren).
//   - Children keep their insertion order; listings are depth first, each node before its
//     children.
//   - Count is the number of nodes ever created; removing a subtree does not lower it.
//
// Main thread only; no lock.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vyk::library {

template <class T>
class GenericSearchTree {
 public:
  using PathList = std::vector<std::string>;

  GenericSearchTree() = default;
  explicit GenericSearchTree(std::function<T()> pDefaultDataConstructor)
      : defaultDataConstructor(std::move(pDefaultDataConstructor)) {}

  int32_t Count() const { return nodeCount; }

  void SetData(const PathList& pPathList, T pData) { CreatePath(pPathList).data = std::move(pData); }

  void EditData(const PathList& pPathList, const std::function<void(T&)>& pDataPointer) {
    Node& node = CreatePath(pPathList);
    if (pDataPointer) pDataPointer(node.data);
  }

  void RemoveData(const PathList& pPathList) {
    if (pPathList.empty()) return;
    const Node* parent = Find(pPathList, pPathList.size() - 1);
    if (parent == nullptr) return;
    auto& children = const_cast<Node*>(parent)->children;
    for (auto it = children.begin(); it != children.end(); ++it) {
      if ((*it)->id == pPathList.back()) {
        children.erase(it);
        return;
      }
    }
  }

  T GetData(const PathList& pPathList) const {
    const Node* node = Find(pPathList, pPathList.size());
    return node ? node->data : T{};
  }

  // The node's value followed by every value below it; none when the path names no node.
  std::optional<std::vector<T>> GetDataInChildren(const PathList& pPathList) const {
    const Node* node = Find(pPathList, pPathList.size());
    if (node == nullptr) return std::nullopt;
    std::vector<T> result;
    result.push_back(node->data);
    for (const auto& child : node->children) Collect(*child, result, false);
    return result;
  }

  std::vector<T> GetAllNodes() const {
    std::vector<T> result;
    for (const auto& child : root.children) Collect(*child, result, false);
    return result;
  }

  // Values of nodes without children; an empty tree reports the root's value.
  std::vector<T> GetAllLeafNodes() const {
    std::vector<T> result;
    Collect(root, result, true);
    return result;
  }

 private:
  struct Node {
    std::string id;
    T data{};
    std::vector<std::unique_ptr<Node>> children;
  };

  Node& CreatePath(const PathList& pPathList) {
    Node* current = &root;
    for (const std::string& segment : pPathList) {
      if (segment.empty()) break;
      Node* next = nullptr;
      for (const auto& child : current->children) {
        if (child->id == segment) {
          next = child.get();
          break;
        }
      }
      if (next == nullptr) {
        auto created = std::make_unique<Node>();
        ++nodeCount;
        if (defaultDataConstructor) created->data = defaultDataConstructor();
        created->id = segment;
        next = created.get();
        current->children.push_back(std::move(created));
      }
      current = next;
    }
    return *current;
  }

  // The node named by the first pLength segments, or null.
  const Node* Find(const PathList& pPathList, size_t pLength) const {
    const Node* current = &root;
    for (size_t i = 0; i < pLength; ++i) {
      const Node* next = nullptr;
      for (const auto& child : current->children) {
        if (child->id == pPathList[i]) {
          next = child.get();
          break;
        }
      }
      if (next == nullptr) return nullptr;
      current = next;
    }
    return current;
  }

  // Pre-order walk with an explicit stack, so a deep tree cannot exhaust the call stack.
  static void Collect(const Node& pStart, std::vector<T>& pOut, bool pLeavesOnly) {
    std::vector<const Node*> stack{&pStart};
    while (!stack.empty()) {
      const Node* node = stack.back();
      stack.pop_back();
      if (!pLeavesOnly || node->children.empty()) pOut.push_back(node->data);
      for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) stack.push_back(it->get());
    }
  }

  Node root;
  std::function<T()> defaultDataConstructor;
  int32_t nodeCount = 0;
};

}  // namespace vyk::library
