#pragma once
// SortUI: the row of sort toggles of a list window. It shows the named sorts a list provider
// offers (one entry of its pooled list per option, the entry's "SortName" the localised text of
// the option's name), keeps exactly one of them on, raises SortChangedEvent when the player picks
// one and applies the chosen sort to the list the window is about to show.
//
//   - Setup with null options hides the control's object, and Sort then leaves every list as it
//     is. Without a default the first option is the one on.
//   - Pressing the option that is already on keeps it on and still raises SortChangedEvent once;
//     the toggle changes the control makes itself are not taken for presses.
//   - Sort applies the option of the first recorded toggle that is on (names compared
//     ordinally); none on, an empty name or an option without a function leaves the list alone.
//
// Main thread only.
//
//   sort->Setup(provider->SortOptions());
//   sort->SortChangedEvent.AddListener([this] { Refresh(); });
//   sort->Sort(list);

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/services/ItemListDataProvider.h"
#include "binding/lists/UIArray.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class SortUI : public engine::Cloneable<SortUI> {
 public:
  using SortFunction = ItemListDataProvider::SortFunction;
  using SortOptionList = ItemListDataProvider::SortOptionList;
  static constexpr const char* SORT_NAME_KEY = "SortName";

  // Editor field: one entry per option, each carrying a toggle.
  engine::Ref<UIArray> SortSelectionArray;
  engine::UIEvent<> SortChangedEvent;

  SortUI() = default;
  // A copy shows no options until it is set up; its list is the first item list under its own
  // object (found at Setup when the field is empty).
  SortUI(const SortUI& pOther) : Cloneable(pOther), SortChangedEvent(pOther.SortChangedEvent) {}
  ~SortUI() override;

  void Setup(std::shared_ptr<SortOptionList> pSortOptions, const std::string* pDefaultSort = nullptr);
  // Bound to every option toggle's change.
  void OnSortTypeChange(engine::Toggle* pToggle);
  void Sort(ItemListDataProvider::DisplayList& pList) const;

  // The option toggles by name, in the order they were recorded.
  const std::vector<std::pair<std::string, engine::Ref<engine::Toggle>>>& SortToggles() const { return sortTogglesByID; }

 private:
  void ForgetToggles();

  std::shared_ptr<SortOptionList> sortFunctionsByID;
  std::vector<std::pair<std::string, engine::Ref<engine::Toggle>>> sortTogglesByID;
  std::vector<std::pair<engine::Ref<engine::Toggle>, uint64_t>> toggleListeners;
  bool evaluatingSort = false;
};

}  // namespace vyk::quillon
