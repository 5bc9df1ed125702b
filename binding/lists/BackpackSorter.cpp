/*
 * Orders card lists by the current sort option and publishes the options for a menu. SortDataList
 * picks the option and sorts with SortFunction, which walks its keys through Compare,
 * CompareValues and, for text, CompareText. SetSort moves the index, republishes the options and
 * then raises SortChanged, on which a running backpack rebuilds its list and so sorts again. Init
 * runs once, before the first sort or change of index, because publishing needs the game data it
 * resolves. The comparisons must stay a strict weak order, or std::stable_sort has undefined
 * behaviour.
 */
#include "binding/lists/BackpackSorter.h"

#include <algorithm>
#include <cmath>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "binding/context/UIModelContextBase.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"

namespace vyk::quillon {

using library::Value;

namespace {

// std::string::compare promises only the sign of its result, while Compare negates what it gets;
// reducing it to -1, 0 or 1 keeps that negation from overflowing.
int Sign(int pValue) { return (pValue > 0) - (pValue < 0); }

template <class T>
int Order(const T& a, const T& b) {
  // Needs only operator<. For 2 and 5 it gives 0 - 1 = -1, for 5 and 2 it gives 1, and for equal
  // values 0.
  return (b < a) - (a < b);
}

// Folds ASCII letters only and ignores the locale, so the bytes of other UTF-8 characters pass
// through unchanged.
char FoldCase(char pChar) { return (pChar >= 'A' && pChar <= 'Z') ? static_cast<char>(pChar - 'A' + 'a') : pChar; }
// Lower case ranks before upper case in the second pass.
int CaseRank(char pChar) {
  if (pChar >= 'a' && pChar <= 'z') return 0;
  if (pChar >= 'A' && pChar <= 'Z') return 1;
  // Characters without case share rank 0. This never decides an order, because the second pass
  // sees only texts that are equal once folded.
  return 0;
}

// The rank of a present value's kind among the kinds: booleans, numbers, text, the rest.
int KindRank(const Value& pValue) {
  // All numeric kinds share one rank, so that an Int32 on one card and a Double on another still
  // compare by value.
  switch (pValue.GetKind()) {
    case Value::Kind::Boolean:
      return 0;
    case Value::Kind::Int32:
    case Value::Kind::Int64:
    case Value::Kind::Single:
    case Value::Kind::Double:
    case Value::Kind::Enum:
      return 1;
    case Value::Kind::String:
      return 2;
    default:
      return 3;
  }
}

// Leaves pOut untouched when it returns false; the floating kinds are not integers here even if
// their value is whole.
bool IsInteger(const Value& pValue, int64_t& pOut) {
  if (const auto* i = pValue.GetIf<int32_t>()) {
    pOut = *i;
    return true;
  }
  if (const auto* l = pValue.GetIf<int64_t>()) {
    pOut = *l;
    return true;
  }
  if (const auto* e = pValue.GetIf<library::EnumValue>()) {
    pOut = e->number;
    return true;
  }
  return false;
}

// Used when at least one side of a pair is floating; pairs of integers are compared as int64_t.
long double AsNumber(const Value& pValue) {
  int64_t whole = 0;
  if (IsInteger(pValue, whole)) return static_cast<long double>(whole);
  if (const auto* f = pValue.GetIf<float>()) return static_cast<long double>(*f);
  if (const auto* d = pValue.GetIf<double>()) return static_cast<long double>(*d);
  return 0;
}

// The present value of a card at a key or path; false when missing or null.
bool ValueAt(const library::ValueDictionaryPtr& pCard, const std::string& pKey, Value& pValue) {
  // A null card counts as one without the key, so Compare can take null entries.
  if (!pCard) return false;
  if (!GameUtil::GetValueFromContextDictionary(pKey, *pCard, pValue)) return false;
  return !pValue.IsNull();
}

}  // namespace

// --- comparison -----------------------------------------------------------------------------------

int BackpackSortBy::CompareText(const std::string& a, const std::string& b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    // char may be signed: the UTF-8 lead byte 0xC3 would then be -61 and sort before all ASCII. As
    // unsigned char it is 195, which keeps code point order.
    const auto x = static_cast<unsigned char>(FoldCase(a[i]));
    const auto y = static_cast<unsigned char>(FoldCase(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // Length is decided before case, so a prefix comes first whatever its case: "AB" precedes "abc".
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Reached only by texts equal without case. For "Apple" and "apple" the ranks at index 0 are 1
  // and 0, so "apple" comes first.
  for (size_t i = 0; i < a.size(); ++i) {
    const int x = CaseRank(a[i]);
    const int y = CaseRank(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return Sign(a.compare(b));
}

int BackpackSortBy::CompareValues(const Value& a, const Value& b) {
  const int rankA = KindRank(a);
  const int rankB = KindRank(b);
  // Different kinds are settled here, so below both values have the same rank and the GetIf
  // results for booleans and text are not null.
  if (rankA != rankB) return rankA < rankB ? -1 : 1;
  switch (rankA) {
    case 0:
      return Order(*a.GetIf<bool>(), *b.GetIf<bool>());
    case 1: {
      int64_t x = 0;
      int64_t y = 0;
      // Compared as integers because a conversion to floating point can merge large neighbours:
      // 9007199254740993 has no exact double.
      if (IsInteger(a, x) && IsInteger(b, y)) return Order(x, y);
      const long double p = AsNumber(a);
      const long double q = AsNumber(b);
      const bool nanP = std::isnan(p);
      const bool nanQ = std::isnan(q);
      // NaN is neither less nor greater than any number, so Order would call it equal to both 1
      // and 2, which breaks the strict weak order. Comparing the flags puts NaN after the numbers
      // and makes two NaNs tie.
      if (nanP || nanQ) return Order(nanP, nanQ);
      return Order(p, q);
    }
    case 2:
      return CompareText(*a.GetIf<std::string>(), *b.GetIf<std::string>());
    default:
      return 0;
  }
}

int BackpackSortBy::Compare(const library::ValueDictionaryPtr& a, const library::ValueDictionaryPtr& b) const {
  Value x;
  Value y;
  const bool hasX = ValueAt(a, SortKey, x);
  const bool hasY = ValueAt(b, SortKey, y);
  // A missing value ranks above every present one.
  int ordered = 0;
  if (!hasX && !hasY) {
    ordered = 0;
  } else if (!hasX) {
    ordered = 1;
  } else if (!hasY) {
    ordered = -1;
  } else {
    ordered = CompareValues(x, y);
  }
  // Descending negates the whole result, the rank of missing values included. For 3 and 7 ordered
  // is -1: Accending puts 3 first, Descending returns 1 and puts 7 first.
  return SortDirectionType == BackpackSortByDirection::Accending ? ordered : -ordered;
}

int BackpackSortOption::SortFunction(const library::ValueDictionaryPtr& a, const library::ValueDictionaryPtr& b) const {
  // Later keys only break ties: if two cards both have 5 at the first key, the second key decides.
  for (const BackpackSortBy& by : SortByList) {
    if (const int result = by.Compare(a, b); result != 0) return result;
  }
  return 0;
}

// --- component ------------------------------------------------------------------------------------

BackpackSorter::BackpackSorter(const BackpackSorter& pOther)
    : Cloneable(pOther),
      SortOptionListKey(pOther.SortOptionListKey),
      SortOptionListContext(pOther.SortOptionListContext),
      CurrentSortOptionKey(pOther.CurrentSortOptionKey),
      CurrentSortOptionContext(pOther.CurrentSortOptionContext),
      SortOptionList(pOther.SortOptionList),
      currentSortIndex(pOther.currentSortIndex) {
  // A copy made with its scene publishes into the copied contexts.
  if (!engine::CloneRemap::IsCopying()) return;
  // The copy may be destroyed before the fix-up runs, hence the life token. gameData and hasInit
  // are not copied, so the copy resolves the game data in its own Init.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    SortOptionListContext = pMap.CopyOfAs(SortOptionListContext.Get());
    CurrentSortOptionContext = pMap.CopyOfAs(CurrentSortOptionContext.Get());
  });
}

void BackpackSorter::Init() {
  if (hasInit) return;
  // Must precede UpdateSortContexts, which reads display packages through gameData. Without a
  // container gameData stays null, and later calls do not try again.
  if (di::Container* container = library::GameContainer::Container()) gameData = container->TryResolve<IGameData>();
  UpdateSortContexts();
  hasInit = true;
}

void BackpackSorter::SortDataList(std::vector<library::ValueDictionaryPtr>& pList) {
  Init();
  // Also guards the clamp below, whose upper bound would be -1 for an empty list, and std::clamp
  // requires that it is not below the lower one.
  if (SortOptionList.empty()) return;
  // SortOptionList is public and may have shrunk since the index was set; the clamp then uses the
  // last option.
  const size_t index = static_cast<size_t>(std::clamp<int32_t>(currentSortIndex, 0, static_cast<int32_t>(SortOptionList.size()) - 1));
  const BackpackSortOption& option = SortOptionList[index];
  // Stable, so cards that tie on all keys keep the order in which the list was built.
  std::stable_sort(pList.begin(), pList.end(), [&option](const library::ValueDictionaryPtr& a, const library::ValueDictionaryPtr& b) {
    return option.SortFunction(a, b) < 0;
  });
}

void BackpackSorter::SetSort(int32_t pIndex) {
  Init();
  const auto count = static_cast<int32_t>(SortOptionList.size());
  if (count < 2) {
    currentSortIndex = 0;
  } else {
    // With 3 options, NextSort from 2 passes 3 and gets 0. For -1 the remainder is -1 in C++, and
    // adding 3 gives 2, the last option. Counts below 2 never get here, so there is no division by
    // zero.
    currentSortIndex = pIndex % count;
    if (currentSortIndex < 0) currentSortIndex += count;
  }
  // Published before SortChanged is raised, so listeners already find the new option in the
  // contexts.
  UpdateSortContexts();
  SortChanged.Invoke();
}

void BackpackSorter::SetSort(UIModelContextBase* pSortContext) {
  if (pSortContext == nullptr) return;
  int32_t index = 0;
  // If no index is found, the sort stays as it is and nothing is raised.
  if (pSortContext->SearchWithKey(SORT_INDEX, index, true)) SetSort(index);
}

// pIndex must be a valid option index; both callers check it. A new dictionary is made per call,
// so the current option and its entry in the list are separate objects.
library::ValueDictionaryPtr BackpackSorter::Published(size_t pIndex) const {
  const BackpackSortOption& option = SortOptionList[pIndex];
  auto published = std::make_shared<library::ValueDictionary>();
  (*published)[SORT_NAME] = Value(option.SortNameLoc);
  (*published)[SORT_INDEX] = Value(static_cast<int32_t>(pIndex));
  (*published)[SORT_SELECTED] = Value(static_cast<int32_t>(pIndex) == currentSortIndex);
  if (!option.SortDisplay.empty()) {
    // Without game data or its packages the option still gets its SortDisplay key, holding an
    // empty dictionary.
    const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
    (*published)[SORT_DISPLAY] =
        packages ? UIModelContextBase::RawContents(packages->GetFromName(option.SortDisplay)) : Value::NewStringDictionary();
  }
  return published;
}

void BackpackSorter::UpdateSortContexts() {
  if (SortOptionList.empty()) return;
  const auto current = static_cast<size_t>(currentSortIndex);
  if (UIModelContextBase* context = CurrentSortOptionContext.Get();
      context != nullptr && !CurrentSortOptionKey.empty() && currentSortIndex >= 0 && current < SortOptionList.size()) {
    context->SetValue(CurrentSortOptionKey, Value(Published(current)));
  }
  if (UIModelContextBase* context = SortOptionListContext.Get(); context != nullptr && !SortOptionListKey.empty()) {
    // Rebuilt as a whole, because a change of index alters SortSelected on two entries.
    // PublishedOptions returns the same dictionaries that go into the context's list.
    SortOptionListContextList.clear();
    auto list = std::make_shared<library::ValueList>();
    for (size_t i = 0; i < SortOptionList.size(); ++i) {
      SortOptionListContextList.push_back(Published(i));
      list->push_back(Value(SortOptionListContextList.back()));
    }
    context->SetValue(SortOptionListKey, Value(list));
  }
}

}  // namespace vyk::quillon
