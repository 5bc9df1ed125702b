/*
 * Keeps a two-level map, from run-time type to node to component list, in one static object that
 * every function reaches through Cache(). The parent look-ups go through NodesOf, which searches
 * without inserting.
 */
#include "core/ComponentCache.h"

#include <algorithm>

namespace vyk::library {

std::unordered_map<std::type_index, ComponentCache::NodeMap>& ComponentCache::Cache() {
  static std::unordered_map<std::type_index, NodeMap> cache;
  return cache;
}

const ComponentCache::NodeMap* ComponentCache::NodesOf(std::type_index pType) {
  auto it = Cache().find(pType);
  return it == Cache().end() ? nullptr : &it->second;
}

void ComponentCache::Register(engine::Component* pComponent) {
  if (pComponent == nullptr || pComponent->gameObject() == nullptr) return;
  NodeMap& nodes = Cache()[std::type_index(typeid(*pComponent))];
  if (nodes.empty()) nodes.reserve(32);
  auto& list = nodes[pComponent->gameObject()];
  if (list.capacity() < 4) list.reserve(4);
  // Registering twice changes nothing, and appending keeps the earliest registered component at
  // the front, the one GetComponentInParents returns.
  if (std::find(list.begin(), list.end(), pComponent) == list.end()) list.push_back(pComponent);
}

void ComponentCache::Unregister(engine::Component* pComponent) {
  if (pComponent == nullptr || pComponent->gameObject() == nullptr) return;
  // Call this while the object still has its full type: inside a base class destructor typeid
  // names the base, and the entry would stay.
  auto type = Cache().find(std::type_index(typeid(*pComponent)));
  if (type == Cache().end()) return;
  auto node = type->second.find(pComponent->gameObject());
  if (node == type->second.end()) return;
  auto& list = node->second;
  list.erase(std::remove(list.begin(), list.end(), pComponent), list.end());
}

void ComponentCache::Clear() { Cache().clear(); }

}  // namespace vyk::library
