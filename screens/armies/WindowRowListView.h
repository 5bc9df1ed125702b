#pragma once
// WindowRowListView<TWindow>: the list view of a window built by code whose rows each carry a
// control that runs one of the window's row handlers with that row's context. The list under
// the view's Key (dictionaries) is mapped as UICollectionModelView maps it; each mapped row's
// control (at ControlPath below the row, the row's own object when empty) is pointed at the
// window above the view (TWindow, searched from the view's object up) and Handler, replacing
// what it ran before, so a pooled row mapped again runs its new context once.
//
//   auto* rows = list->AddComponent<WindowRowListView<QuickSendUI>>();
//   rows->Key = "SquadList";
//   rows->ItemTemplate = rowContext;
//   rows->ControlPath = "SendButton";
//   rows->Handler = &QuickSendUI::OnItemClicked;
//
// Main thread only.

#include <cstdint>
#include <string>

#include "binding/lists/UICollectionModelView.h"
#include "platform/engine/GameObject.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon {

template <class TWindow>
class WindowRowListView final
    : public engine::Cloneable<WindowRowListView<TWindow>, UICollectionArrayModelViewGeneric<library::Value, library::ValueDictionaryPtr>> {
 public:
  using RowHandler = void (TWindow::*)(UIModelContextBase*);

  // Editor fields.
  std::string ControlPath;
  RowHandler Handler = nullptr;

  void MapData(UIModelContextBase* pItem, const library::ValueDictionaryPtr& pData, int32_t pIndex) override {
    (void)pIndex;
    UICollectionModelView::MapEntries(pItem, pData);
    TWindow* window = this->gameObject()->template GetComponentInParent<TWindow>(true);
    if (window == nullptr || Handler == nullptr) return;
    buttonwiring::WireItemMember(*window, pItem, ControlPath.empty() ? nullptr : ControlPath.c_str(), Handler);
  }
};

}  // namespace vyk::quillon
