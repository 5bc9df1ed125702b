#pragma once
// FeedEventUtil: the developer check that a list of feed content classes names every class that
// declares a feed category (FeedCategoryAttribute, registered in the core type registry) and
// nothing else. Developer builds only; nothing in the game calls it.
//
// Main thread only (the type registry has no lock).

#if defined(VYK_DEBUG)

#include <string>
#include <vector>

#include "core/TypesUtil.h"

namespace vyk::quillon::feed {

// The marker a feed content class declares with its category.
struct FeedCategoryAttribute {};

struct FeedEventUtil {
  // Logs an error naming the classes found in only one of the two sets: the informed ones and
  // every class derived from T that declares the marker (less the short names in pException).
  template <class T>
  static void ValidateInformedSubtypes(const std::vector<library::TypeId>& pInformedTypes,
                                       const std::vector<std::string>& pException) {
    const auto found = library::TypesUtil::FindTypesWithAttribute<T, FeedCategoryAttribute>(pException);
    library::TypesUtil::CompareTypeSets(pInformedTypes, found, "informed types", "all found types");
  }
};

}  // namespace vyk::quillon::feed

#endif
