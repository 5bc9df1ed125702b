#pragma once
// BackpackSorter: the sort options a backpack's list can be ordered by, each a chain of keys with
// directions, published to model contexts for a sort menu, and applied to every list the
// backpack publishes (BackpackBase::SetData calls SortDataList).
//
// Options: SortOptionList in menu order; the current one is currentSortIndex (0 at first).
// Published forms (UpdateSortContexts, after the first-use set-up and after every SetSort):
//   - the current option under CurrentSortOptionKey of CurrentSortOptionContext;
//   - every option, in order, as a list under SortOptionListKey of SortOptionListContext.
// Each is a dictionary of "SortName" (the option's text id), "SortIndex" (int), "SortSelected"
// (bool) and, only for an option with a SortDisplay name, "SortDisplay" (that display package's
// contents). Nothing is published without options, without the context or with an empty key.
//
// Comparison of one key (BackpackSortBy::Compare): the card's value at SortKey (a "/" path into
// nested dictionaries). A missing key or a null value is missing, and a missing value ranks
// above every present one: last in an Accending option, first in a Descending one. Present
// values compare by their own order: numbers by value (integers exactly, NaN above every
// number), booleans false before true, enumeration members by value, and text by a fixed
// collation that does not depend on the machine's locale: letters compared without their
// ASCII case first (code point order otherwise), then lower case before upper case, then
// byte for byte. Values of different kinds rank booleans, numbers, text, then everything
// else (all equal). The comparison is a strict weak order for any cards.
// An option compares its keys in order; the first non-zero result decides (0 without keys).
//
// SetSort(index): 0 with fewer than two options, else index modulo the option count (a
// negative index counts from the end); republishes and raises SortChanged even when the index
// stays. NextSort wraps after the last option; ResetSort goes to 0.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class IGameData;
class UIModelContextBase;

// "Accending" is spelled as the scenes spell it.
enum class BackpackSortByDirection : int32_t { Descending = 0, Accending = 1 };

struct BackpackSortBy {
  std::string SortKey;
  BackpackSortByDirection SortDirectionType = BackpackSortByDirection::Descending;

  // Negative when a comes first, positive when b does, 0 when they tie.
  int Compare(const library::ValueDictionaryPtr& a, const library::ValueDictionaryPtr& b) const;
  // The fixed collation of texts: negative, 0 or positive.
  static int CompareText(const std::string& a, const std::string& b);
  // The order of two present values (see the top of this file): negative, 0 or positive.
  static int CompareValues(const library::Value& a, const library::Value& b);
};

struct BackpackSortOption {
  std::string SortNameLoc;
  std::string SortDisplay;
  std::vector<BackpackSortBy> SortByList;

  int SortFunction(const library::ValueDictionaryPtr& a, const library::ValueDictionaryPtr& b) const;
};

class BackpackSorter : public engine::Cloneable<BackpackSorter> {
 public:
  static constexpr const char* SORT_NAME = "SortName";
  static constexpr const char* SORT_DISPLAY = "SortDisplay";
  static constexpr const char* SORT_INDEX = "SortIndex";
  static constexpr const char* SORT_SELECTED = "SortSelected";

  BackpackSorter() = default;
  // A copy takes the settings and the current index; it has not run its set-up. Made with its
  // scene, it publishes into the copied contexts.
  BackpackSorter(const BackpackSorter& pOther);

  // Scene settings.
  std::string SortOptionListKey = "SortOptionList";
  engine::Ref<UIModelContextBase> SortOptionListContext;
  std::string CurrentSortOptionKey = "CurrentSortOption";
  engine::Ref<UIModelContextBase> CurrentSortOptionContext;
  std::vector<BackpackSortOption> SortOptionList;
  engine::UIEvent<> SortChanged;

  void Init();
  void SortDataList(std::vector<library::ValueDictionaryPtr>& pList);
  void SetSort(int32_t pIndex);
  void NextSort() { SetSort(currentSortIndex + 1); }
  void ResetSort() { SetSort(0); }
  // A sort menu entry: its context's (or a parent's) "SortIndex".
  void SetSort(UIModelContextBase* pSortContext);

  int32_t CurrentSortIndex() const { return currentSortIndex; }
  const std::vector<library::ValueDictionaryPtr>& PublishedOptions() const { return SortOptionListContextList; }

 protected:
  void Start() override { Init(); }

 private:
  void UpdateSortContexts();
  library::ValueDictionaryPtr Published(size_t pIndex) const;

  int32_t currentSortIndex = 0;
  std::shared_ptr<IGameData> gameData;
  bool hasInit = false;
  std::vector<library::ValueDictionaryPtr> SortOptionListContextList;
};

}  // namespace vyk::quillon
