#pragma once
// UIModelContextSorter: orders the shown items of a list by one value of their model contexts
// and moves their scene objects into that order among their siblings, so a layout group shows
// them sorted. The items are those of SortArray, or, without one, the direct children of the
// sorter's own object that carry a model context.
//
// Comparison:
//   - Numeric: the key as a 64-bit integer; a missing or unconvertible value counts as 0.
//   - Text: the key as a text, compared by the collation of the current (global) locale, not
//     by bytes; Descending compares y's text with x's. Items with an empty or missing text go
//     after all others, keeping their relative order, so the ordering stays a strict weak
//     order whatever the texts are.
// Sort(context) takes the key from that context's "sortKey" (a missing one empties the key and
// sorts nothing); SetSortDirection("descending" in any case) chooses the direction.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "binding/lists/UIArray.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class UIModelContextBase;

class UIModelContextSorter : public engine::Cloneable<UIModelContextSorter> {
 public:
  static constexpr const char* SORTKEY = "sortKey";
  enum class SortOrder : int32_t { Ascending = 0, Descending = 1 };
  struct SortKeyValue {
    std::string key;
    std::string displayPackageReference;
  };

  // Editor fields.
  engine::Ref<UIArray> SortArray;
  std::vector<SortKeyValue> sortDefines;
  std::string key;
  bool Numeric = false;
  bool Alpha = false;
  SortOrder sortOrder = SortOrder::Ascending;

  // A copy of a window or row template sorts the copied list when it was copied with it.
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(SortArray, pMap); }

  void Sort();
  void Sort(UIModelContextBase* pContext);
  void SetSortDirection(const std::string& pDirection);

 private:
  std::vector<UIModelContextBase*> ContextsToSort() const;
};

}  // namespace vyk::quillon
