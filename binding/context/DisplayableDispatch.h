#pragma once
// The display conversions of UIModelContextBase chosen by declared type (see its header):
// ToDisplayableTypeGeneric, ToDisplayableTypeListGeneric and the item lists with their display
// packages. Included by the context's header; nothing here keeps state.
//
// Main thread only.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/PublicMembers.h"
#include "records/BoostableNumber.h"
#include "records/DisplayPackageData.h"
#include "records/GearGameDataStorage.h"
#include "records/MercenariesData.h"
#include "records/Obtainable.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/ObtainableProductionData.h"
#include "data/core/ScanArmyData.h"
#include "data/core/SimMercenary.h"
#include "log/Debug.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"

namespace vyk::quillon {

namespace dispatch_detail {
// Covers bool, the character types and std::string, but not enums or C strings, which take other
// branches.
template <class T>
constexpr bool IsPrimitive = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;

// The item as a model-context value.
template <class T>
library::Value ItemValue(const T& pItem) {
  // A Value passes through as it is, so it is not wrapped a second time. Smart pointers are
  // recognised by their element_type and become records; anything else must be accepted by a Value
  // constructor.
  if constexpr (std::is_same_v<T, library::Value>) {
    return pItem;
  } else if constexpr (requires { typename T::element_type; }) {
    return library::Value::Record(pItem);
  } else {
    return library::Value(pItem);
  }
}

// An item's public members: its own member table, else the table registered for its type.
template <class T>
library::ValueDictionaryPtr Reflection(const T& pItem) {
  // Prefers the member table known at compile time, for the pointed-to type or for the item
  // itself, and otherwise wraps the item in a Value for lookup at run time. ItemWithPackage writes
  // into the result without a check, so each path has to return a dictionary, not null.
  if constexpr (requires { typename T::element_type; }) {
    using R = std::remove_const_t<typename T::element_type>;
    // The const is stripped first because lists often hold shared_ptr<const X>, while the table is
    // looked up for plain X.
    if constexpr (library::HasPublicMembers<R>) {
      auto result = std::make_shared<library::ValueDictionary>();
      // A null pointer gives an empty dictionary, so its list entry still exists and can take the
      // package and the id.
      if (pItem) library::AppendPublicMembers(*pItem, *result);
      return result;
    } else {
      return UIModelContextBase::ToDisplayableType(ItemValue(pItem));
    }
  } else if constexpr (library::HasPublicMembers<T>) {
    return UIModelContextBase::ToDisplayableTypeOf(pItem);
  } else {
    return UIModelContextBase::ToDisplayableType(ItemValue(pItem));
  }
}

inline const data::DisplayPackageData& NoPackage() {
  // The static object outlives all callers, so the reference can be bound or returned freely.
  static const data::DisplayPackageData empty;
  return empty;
}

template <class T>
library::ValueDictionaryPtr ItemWithPackage(const T& pItem, const data::DisplayPackageData& pPackage) {
  auto entry = Reflection(pItem);
  // try_emplace leaves an existing key alone: if the item has a public member of this name, the
  // member's value stays and the package is not added. The same holds for the id below.
  entry->try_emplace(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY),
                     library::Value(UIModelContextBase::ToDisplayableType(pPackage)));
  entry->try_emplace(std::string(UIModelContextBase::CONTEXT_ID), ItemValue(pItem));
  return entry;
}
}  // namespace dispatch_detail

template <class T>
library::ValueDictionaryPtr UIModelContextBase::ToDisplayableTypeGeneric(const T& pObject) {
  // The first matching branch wins and the types must match exactly, so a derived or differently
  // wrapped type ends in the reflection branch at the bottom.
  if constexpr (std::is_same_v<T, data::DisplayPackageData>) {
    return ToDisplayableType(pObject);
  } else if constexpr (std::is_same_v<T, library::StringDictionaryPtr> || std::is_same_v<T, library::StringDictionary>) {
    auto result = std::make_shared<library::ValueDictionary>();
    const library::StringDictionary* text;
    if constexpr (std::is_same_v<T, library::StringDictionaryPtr>) {
      text = pObject.get();
    } else {
      text = &pObject;
    }
    // A null dictionary pointer skips the fill and returns an empty dictionary.
    if (text != nullptr) ToDisplayableType(*text, *result);
    return result;
  } else if constexpr (std::is_same_v<T, library::ValueDictionaryPtr>) {
    return ToDisplayableType(library::Value(pObject));
  } else if constexpr (std::is_same_v<T, library::ValueDictionary>) {
    // The dictionary arrives by reference, so it is copied into shared ownership before a Value
    // can hold it.
    return ToDisplayableType(library::Value(std::make_shared<library::ValueDictionary>(pObject)));
  } else if constexpr (dispatch_detail::IsPrimitive<T>) {
    auto result = std::make_shared<library::ValueDictionary>();
    // A bare value has no member names, so it goes under a fixed key: 42 becomes {"Value": 42}.
    result->insert_or_assign("Value", library::Value(pObject));
    return result;
  } else {
    Debug::Log("UI", "is prim! False");
    return dispatch_detail::Reflection(pObject);
  }
}

template <class T>
library::ValueListPtr UIModelContextBase::ToDisplayableTypeListGeneric(const T& pObject) {
  using library::ValueListPtr;
  // Constness of the element is part of the match: a list of shared_ptr<const data::Obtainable>
  // does not take the shared_ptr<data::Obtainable> branch.
  if constexpr (std::is_same_v<T, std::vector<VolatileObtainable>>) {
    return ToDisplayableType(pObject);
  } else if constexpr (std::is_same_v<T, std::vector<data::DisplayPackageData>>) {
    return ToDisplayableType(pObject);
  } else if constexpr (std::is_same_v<T, std::vector<std::shared_ptr<data::Obtainable>>>) {
    return UIModelViewUtils::ToDisplayableType(pObject, false, nullptr, nullptr);
  } else if constexpr (std::is_same_v<T, std::vector<std::shared_ptr<const data::BoostableObtainable>>>) {
    return UIModelViewUtils::ToDisplayableType(&pObject);
  } else if constexpr (std::is_same_v<T, std::vector<std::shared_ptr<const data::GearData>>>) {
    return ToDisplayableType(pObject);
  } else if constexpr (std::is_same_v<T, std::vector<std::shared_ptr<const IGearData>>>) {
    return ToDisplayableType(pObject, nullptr);
  } else if constexpr (std::is_same_v<T, std::vector<std::shared_ptr<const data::MercenaryData>>>) {
    return UIModelViewUtils::ToDisplayableType(pObject, nullptr, -1);
  } else if constexpr (std::is_same_v<T, std::vector<std::shared_ptr<const IPlayerMercenary>>>) {
    return UIModelViewUtils::ToDisplayableType(pObject, nullptr, -1);
  } else if constexpr (std::is_same_v<T, std::vector<SimMercenary>>) {
    return ToDisplayableType(pObject, nullptr);
  } else if constexpr (std::is_same_v<T, std::vector<data::ScanAssignedMercenaryData>>) {
    return ToDisplayableType(&pObject, nullptr);
  } else if constexpr (std::is_same_v<T, std::vector<data::GearPropertyComboData>>) {
    return ToDisplayableType(pObject, nullptr);
  } else {
    (void)pObject;
    // A list type without a branch compiles and gives an empty list whatever it holds, so
    // supporting a new element type means adding a branch above.
    return std::make_shared<library::ValueList>();
  }
}

template <class T>
library::ValueListPtr UIModelContextBase::ToDisplayableType(const std::vector<T>& pItems,
                                                            const std::vector<data::DisplayPackageData>& pDisplayPackages) {
  auto result = std::make_shared<library::ValueList>();
  result->reserve(pItems.size());
  for (size_t i = 0; i < pItems.size(); ++i) {
    // Packages pair with items by index. With 5 items and 3 packages, items 3 and 4 get the empty
    // package; surplus packages are ignored. Both operands are const lvalues, so nothing is
    // copied.
    const data::DisplayPackageData& package =
        i < pDisplayPackages.size() ? pDisplayPackages[i] : dispatch_detail::NoPackage();
    result->push_back(library::Value(dispatch_detail::ItemWithPackage(pItems[i], package)));
  }
  return result;
}

template <class T>
library::ValueListPtr UIModelContextBase::ToDisplayableType(
    const std::vector<T>& pItems, const std::function<data::DisplayPackageData(const T&)>& pRetrieveDisplayPackage) {
  auto result = std::make_shared<library::ValueList>();
  result->reserve(pItems.size());
  for (const T& item : pItems) {
    // An empty callback is allowed and gives each item the empty package. The callback returns by
    // value, so the package is held as a local object here, not a reference.
    const data::DisplayPackageData package =
        pRetrieveDisplayPackage ? pRetrieveDisplayPackage(item) : dispatch_detail::NoPackage();
    result->push_back(library::Value(dispatch_detail::ItemWithPackage(item, package)));
  }
  return result;
}

}  // namespace vyk::quillon
