/*
 * Keeps class descriptions in a deque in registration order, with a hash map from id to position
 * for lookup. FindTypesWithAttribute filters that list, following base links through DerivesFrom
 * for both the classes and their markers. CompareTypeSets works on the ids it is given and uses
 * the registry only to turn them into names for the log. Registration has to come before any
 * query, since a query sees just what is registered at that moment.
 */
#include "core/TypesUtil.h"

#include <algorithm>
#include <unordered_set>

#include "log/Debug.h"

namespace vyk::library {

// The local static is built on the first call, so static initialisers in other source files can
// register whatever order they run in.
TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

bool TypeRegistry::Register(RegisteredType pType) {
  auto it = index.find(pType.id);
  if (it != index.end()) {
    // Replacing in place keeps the class's position, so pointers handed out earlier now show the
    // new description.
    types[it->second] = std::move(pType);
  } else {
    index.emplace(pType.id, types.size());
    // Growing a deque at its end leaves existing elements where they are, so pointers from Find
    // and All hold until Clear. A vector would break them.
    types.push_back(std::move(pType));
  }
  return true;
}

const RegisteredType* TypeRegistry::Find(TypeId pId) const {
  auto it = index.find(pId);
  return it == index.end() ? nullptr : &types[it->second];
}

std::vector<const RegisteredType*> TypeRegistry::All() const {
  std::vector<const RegisteredType*> all;
  all.reserve(types.size());
  for (const auto& type : types) all.push_back(&type);
  return all;
}

bool TypeRegistry::DerivesFrom(TypeId pType, TypeId pBase) const {
  const RegisteredType* current = Find(pType);
  // The walk is bounded by the number of classes, so a mistaken cycle in the
  // registrations cannot loop forever.
  for (size_t steps = 0; current != nullptr && current->base && steps <= types.size(); ++steps) {
    // The base id is compared before it is looked up, so an unregistered pBase can still match,
    // but the walk cannot go past it.
    if (*current->base == pBase) return true;
    current = Find(*current->base);
  }
  return false;
}

std::string TypeRegistry::ShortName(TypeId pId) const {
  const RegisteredType* type = Find(pId);
  return type ? type->shortName : std::string();
}

void TypeRegistry::Clear() {
  types.clear();
  index.clear();
}

std::vector<TypeId> TypesUtil::FindTypesWithAttribute(TypeId pBase, TypeId pMarker,
                                                      const std::optional<std::vector<std::string>>& pException) {
  const TypeRegistry& registry = TypeRegistry::Instance();
  const RegisteredType* base = registry.Find(pBase);
  std::vector<TypeId> found;
  if (base == nullptr) return found;
  for (const RegisteredType* type : registry.All()) {
    if (type->module != base->module || type->id == pBase) continue;
    if (!registry.DerivesFrom(type->id, pBase)) continue;
    const bool marked = std::any_of(type->markers.begin(), type->markers.end(), [&](TypeId marker) {
      // DerivesFrom is false for a type and itself, so the exact marker needs its own test.
      return marker == pMarker || registry.DerivesFrom(marker, pMarker);
    });
    if (!marked) continue;
    if (pException &&
        std::find(pException->begin(), pException->end(), type->shortName) != pException->end()) {
      continue;
    }
    found.push_back(type->id);
  }
  return found;
}

namespace {
// A set in first-seen order.
std::vector<TypeId> Distinct(const std::vector<TypeId>& pTypes) {
  std::vector<TypeId> out;
  std::unordered_set<TypeId, TypeIdHash> seen;
  for (TypeId id : pTypes) {
    if (seen.insert(id).second) out.push_back(id);
  }
  return out;
}

// Keeps the order of pFrom, and its duplicates, which is why the caller passes it through Distinct
// first.
std::vector<TypeId> Without(const std::vector<TypeId>& pFrom, const std::vector<TypeId>& pOther) {
  const std::unordered_set<TypeId, TypeIdHash> other(pOther.begin(), pOther.end());
  std::vector<TypeId> out;
  for (TypeId id : pFrom) {
    if (!other.count(id)) out.push_back(id);
  }
  return out;
}

void LogMissing(const std::vector<TypeId>& pTypes, std::string_view pFoundIn, std::string_view pMissingIn) {
  std::string message = "Types found in " + std::string(pFoundIn) + ", but not found in " + std::string(pMissingIn);
  // An unregistered class has an empty short name and shows up as a blank line.
  for (TypeId id : pTypes) message += "\n" + TypeRegistry::Instance().ShortName(id);
  Debug::LogError(message);
}
}  // namespace

void TypesUtil::CompareTypeSets(const std::vector<TypeId>& pTypeSet1, const std::vector<TypeId>& pTypeSet2,
                                std::string_view pTypeSet1Name, std::string_view pTypeSet2Name) {
  const std::vector<TypeId> set1 = Distinct(pTypeSet1);
  const std::vector<TypeId> set2 = Distinct(pTypeSet2);
  const std::vector<TypeId> only1 = Without(set1, set2);
  const std::vector<TypeId> only2 = Without(set2, set1);
  // With {A, B, B} and {B, C}, only1 is {A} and only2 is {C}, so C is logged before A.
  if (!only2.empty()) LogMissing(only2, pTypeSet2Name, pTypeSet1Name);
  if (!only1.empty()) LogMissing(only1, pTypeSet1Name, pTypeSet2Name);
}

}  // namespace vyk::library
