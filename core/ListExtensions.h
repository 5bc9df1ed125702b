#pragma once
// ListExtensions: helpers on FasterList<T> and on standard lists.
//
// Stateless; each takes the list it works on first. The walks use the list's
// value enumerator and the removal helpers remove in constant time by moving the
// last element into the hole, so they allocate nothing and do not keep the order
// of the remaining elements. Errors raised by a condition, action or callback
// pass through; what was already added or removed stays so.
//
//   ListExtensions::FastRemoveUnless(list, [](int v) { return v % 2 != 0; });

#include <cstdint>
#include <functional>
#include <vector>

#include "core/FasterList.h"

namespace vyk::library {

namespace detail {
// The count of any indexable list: Count() of the program's own lists, size() of others.
template <typename List>
int64_t ListCount(const List& pList) {
  if constexpr (requires { pList.Count(); }) {
    return static_cast<int64_t>(pList.Count());
  } else {
    return static_cast<int64_t>(std::size(pList));
  }
}
}  // namespace detail

struct ListExtensions {
  // Calls pAction with the first element for which pCondition holds, then stops.
  template <typename T, typename Cond, typename Action>
  static void ApplyToFirst(const FasterList<T>& pList, Cond&& pCondition, Action&& pAction) {
    for (auto e = pList.GetEnumerator(); e.MoveNext();) {
      if (std::invoke(pCondition, e.Current())) {
        std::invoke(pAction, e.Current());
        return;
      }
    }
  }

  // Keeps the elements for which pCondition holds; the order of the rest changes.
  template <typename T, typename Cond>
  static void FastRemoveUnless(FasterList<T>& pList, Cond&& pCondition) {
    RemoveLoop(pList, [&](const T& v) { return std::invoke(pCondition, v); }, [](const T&) {});
  }

  template <typename T, typename PARAM, typename Cond>
  static void FastRemoveUnless(FasterList<T>& pList, Cond&& pCondition, const PARAM& pConditionParameters) {
    RemoveLoop(
        pList, [&](const T& v) { return std::invoke(pCondition, v, pConditionParameters); }, [](const T&) {});
  }

  // As FastRemoveUnless; pOnRemoveCallback sees each removed element once,
  // while it is still in the list.
  template <typename T, typename Cond, typename Callback>
  static void WithCallbackFastRemoveUnless(FasterList<T>& pList, Cond&& pCondition, Callback&& pOnRemoveCallback) {
    RemoveLoop(
        pList, [&](const T& v) { return std::invoke(pCondition, v); },
        [&](const T& v) { std::invoke(pOnRemoveCallback, v); });
  }

  template <typename T, typename PARAM, typename Cond, typename Callback>
  static void WithCallbackFastRemoveUnless(FasterList<T>& pList, Cond&& pCondition, const PARAM& pConditionParameter,
                                           Callback&& pOnRemoveCallback) {
    RemoveLoop(
        pList, [&](const T& v) { return std::invoke(pCondition, v, pConditionParameter); },
        [&](const T& v) { std::invoke(pOnRemoveCallback, v); });
  }

  // Reserves room for the whole source, then appends (converted to T) each
  // source element for which pCondition holds, in source order.
  template <typename T, typename Source, typename Cond>
  static void AddRangeIf(FasterList<T>& pList, const Source& pSource, Cond&& pCondition) {
    pList.PrepareToAdd(static_cast<int32_t>(detail::ListCount(pSource)));
    for (int64_t i = 0; i < detail::ListCount(pSource); ++i) {
      T element = static_cast<T>(pSource[static_cast<size_t>(i)]);
      if (std::invoke(pCondition, std::as_const(element))) pList.Add(element);
    }
  }

  template <typename T, typename Source, typename PARAM, typename Cond>
  static void AddRangeIf(FasterList<T>& pList, const Source& pSource, Cond&& pCondition,
                         const PARAM& pConditionParameters) {
    pList.PrepareToAdd(static_cast<int32_t>(detail::ListCount(pSource)));
    for (int64_t i = 0; i < detail::ListCount(pSource); ++i) {
      T element = static_cast<T>(pSource[static_cast<size_t>(i)]);
      if (std::invoke(pCondition, std::as_const(element), pConditionParameters)) pList.Add(element);
    }
  }

  // Raises the capacity at most once (to count + pCount), then appends pValue pCount times.
  template <typename T>
  static void PadWith(std::vector<T>& pList, int32_t pCount, const T& pValue) {
    if (pCount <= 0) return;
    const size_t count = static_cast<size_t>(pCount);
    if (pList.capacity() - pList.size() < count) pList.reserve(pList.size() + count);
    for (size_t i = 0; i < count; ++i) pList.push_back(pValue);
  }

  // Reverses any indexable list in place through its own indexer.
  template <typename List>
  static void Reverse_NoHeapAlloc(List& list) {
    const int64_t n = detail::ListCount(list);
    for (int64_t i = 0; i < n / 2; ++i) {
      using std::swap;
      swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(n - 1 - i)]);
    }
  }

  template <typename T>
  static std::vector<T> ToArray(const FasterList<T>& pList) {
    std::vector<T> out;
    out.reserve(static_cast<size_t>(pList.Count()));
    for (int32_t i = 0; i < pList.Count(); ++i) out.push_back(pList[i]);
    return out;
  }

  template <typename T>
  static std::vector<T> ToArray(const std::vector<T>& pList) {
    return pList;
  }

  template <typename T, typename Action>
  static void ForEach(const FasterList<T>& pList, Action&& pAction) {
    for (auto e = pList.GetEnumerator(); e.MoveNext();) std::invoke(pAction, e.Current());
  }

 private:
  template <typename T, typename Keep, typename OnRemove>
  static void RemoveLoop(FasterList<T>& pList, Keep&& keep, OnRemove&& onRemove) {
    int32_t i = 0;
    while (i < pList.Count()) {
      if (keep(pList[i])) {
        ++i;
        continue;
      }
      onRemove(pList[i]);
      pList.RemoveAtIgnoreOrdering(i);
    }
  }
};

}  // namespace vyk::library
