#pragma once
// TypesUtil: finding the classes that derive from a base and carry a marker,
// and comparing two sets of classes, logging the differences as errors.
//
// C++ has no run-time listing of classes, so classes take part by registering
// themselves once in the TypeRegistry, next to their definition, with the four
// things the checks look at: short name, code module, direct base class and the
// markers declared on the class itself. Markers are registered classes too (so
// a marker derived from another counts as that one).
//
//   struct FeedCategoryAttribute {};
//   static const bool registered = TypeRegistry::Instance().Register<ChatFeedEvent>(
//       "ChatFeedEvent", "Game", TypeIdOf<BaseFeedEvent>(), {TypeIdOf<FeedCategoryAttribute>()});
//
// Sets of classes hold each class once; results come in registration order.
// The registry is filled during start-up and read afterwards; it has no lock.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Value.h"  // TypeId, TypeIdOf

namespace vyk::library {

struct TypeIdHash {
  size_t operator()(const TypeId& pId) const noexcept { return std::hash<const void*>()(pId.tag); }
};

struct RegisteredType {
  TypeId id;
  std::string shortName;
  std::string module;
  std::optional<TypeId> base;    // the direct base class (not interfaces)
  std::vector<TypeId> markers;   // markers declared on this class itself
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  // Registers (or replaces) the description of a class; returns true so that it
  // can initialise a static.
  bool Register(RegisteredType pType);
  template <typename T>
  bool Register(std::string pShortName, std::string pModule, std::optional<TypeId> pBase = std::nullopt,
                std::vector<TypeId> pMarkers = {}) {
    return Register(RegisteredType{TypeIdOf<T>(), std::move(pShortName), std::move(pModule), pBase,
                                   std::move(pMarkers)});
  }

  const RegisteredType* Find(TypeId pId) const;
  // Every registered class, in registration order.
  std::vector<const RegisteredType*> All() const;

  // Whether pType derives from pBase through registered base classes (not itself).
  bool DerivesFrom(TypeId pType, TypeId pBase) const;
  // The registered short name, or the empty string for an unknown class.
  std::string ShortName(TypeId pId) const;

  // Forgets every registration (tests).
  void Clear();

 private:
  std::deque<RegisteredType> types;
  std::unordered_map<TypeId, size_t, TypeIdHash> index;
};

struct TypesUtil {
  // The classes of T's module that derive from T (T excluded) and declare a
  // marker of type A or of a type derived from A, less those whose short name
  // equals one of pException exactly.
  template <typename T, typename A>
  static std::vector<TypeId> FindTypesWithAttribute(const std::optional<std::vector<std::string>>& pException = {}) {
    return FindTypesWithAttribute(TypeIdOf<T>(), TypeIdOf<A>(), pException);
  }
  static std::vector<TypeId> FindTypesWithAttribute(TypeId pBase, TypeId pMarker,
                                                    const std::optional<std::vector<std::string>>& pException);

  // Logs (as errors) the classes found in only one of the two sequences:
  // first those of the second set, then those of the first. Nothing when equal.
  static void CompareTypeSets(const std::vector<TypeId>& pTypeSet1, const std::vector<TypeId>& pTypeSet2,
                              std::string_view pTypeSet1Name, std::string_view pTypeSet2Name);
};

}  // namespace vyk::library
