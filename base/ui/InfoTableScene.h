#pragma once
// The scene of a level information table as the windows build it: a header row over a scrolled
// flexible grid of pooled cells, and the cell templates whose bound views show what the columns
// write.
//
//   - BuildTableParts: under the table's object, "Headers/HeaderTemplate" (a header cell: its
//     "HeaderText" label shows the header's text, looked up as a text id when it is one),
//     "Scroll/Content/Grid" (the grid, laid out by the table) and "EmptyCellTemplate" (a cell
//     with nothing but its row state). AssignParts hands them to the table.
//   - Every cell shows its "RowState" ("SelectedRow", "OddRow", "EvenRow") by its "RowState"
//     child, one object per state.
//   - ValueCell: "Value" as it is (a level, a power, a capacity).
//   - ItemListCell: one row per item of a list key ("ProductionList", "UnlockedList",
//     "GiftList"), each showing the item's name (a text id looked up), its amount and its icon.
//   - BoostCell: the boost's "Boost/additive" and "Boost/percent".
//
// Main thread only (scene building).

#include <initializer_list>
#include <string>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/BoundStates.h"
#include "binding/views/UIModelTextView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "ui/windows/layout/FlexGridLayout.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon::infotable {

inline constexpr const char* HEADERS = "Headers";
inline constexpr const char* HEADER_TEMPLATE = "HeaderTemplate";
inline constexpr const char* HEADER_TEXT = "HeaderText";
inline constexpr const char* SCROLL = "Scroll";
inline constexpr const char* CONTENT = "Content";
inline constexpr const char* GRID = "Grid";
inline constexpr const char* EMPTY_CELL = "EmptyCellTemplate";
inline constexpr const char* ROW_STATE = "RowState";
inline constexpr const char* VALUE = "Value";
inline constexpr const char* ITEMS = "Items";
inline constexpr const char* ITEM = "Item";
inline constexpr const char* ITEM_NAME = "Name";
inline constexpr const char* ITEM_AMOUNT = "Amount";
inline constexpr const char* ITEM_ICON = "Icon";
inline constexpr const char* BOOST_ADDITIVE = "Additive";
inline constexpr const char* BOOST_PERCENT = "Percent";

struct TableParts {
  SceneModelContext* HeaderTemplate = nullptr;
  engine::Transform* HeaderRoot = nullptr;
  engine::ScrollRect* ContentScroll = nullptr;
  engine::RectTransform* ContentRootRect = nullptr;
  FlexGridLayout* FlexGrid = nullptr;
  SceneModelContext* EmptyCellTemplate = nullptr;
};

inline engine::GameObject* ChildOf(engine::GameObject* pParent, const std::string& pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

// A label of pKey below pParent (an object inside the model context it reads).
inline UIModelLabelView* AddLabel(engine::GameObject* pParent, const std::string& pName, const std::string& pKey, bool pLocalize) {
  engine::GameObject* object = ChildOf(pParent, pName);
  auto* label = object->AddComponent<UIModelLabelView>();
  label->Key = pKey;
  label->AttemptLocalizeKey = pLocalize;
  label->TextComponent = object->AddComponent<engine::Text>();
  return label;
}

// An inactive cell template pName under the table's object, with its row state.
inline SceneModelContext* NewCell(engine::GameObject* pTable, const std::string& pName) {
  engine::GameObject* cell = ChildOf(pTable, pName);
  auto* context = cell->AddComponent<SceneModelContext>();
  AddBoundStates(cell, ROW_STATE, ROW_STATE, {"OddRow", "EvenRow", "SelectedRow"});
  cell->SetActive(false);
  return context;
}

inline TableParts BuildTableParts(engine::GameObject* pTable) {
  TableParts parts;
  engine::GameObject* headers = ChildOf(pTable, HEADERS);
  engine::GameObject* header = ChildOf(headers, HEADER_TEMPLATE);
  parts.HeaderTemplate = header->AddComponent<SceneModelContext>();
  AddLabel(header, HEADER_TEXT, HEADER_TEXT, true);
  header->SetActive(false);
  parts.HeaderRoot = headers->transform();
  engine::GameObject* scroll = ChildOf(pTable, SCROLL);
  engine::GameObject* content = ChildOf(scroll, CONTENT);
  parts.ContentScroll = scroll->AddComponent<engine::ScrollRect>();
  parts.ContentRootRect = content->GetComponent<engine::RectTransform>();
  parts.ContentScroll->SetContent(parts.ContentRootRect);
  parts.FlexGrid = ChildOf(content, GRID)->AddComponent<FlexGridLayout>();
  parts.FlexGrid->AutoUpdateLayout = false;
  parts.EmptyCellTemplate = NewCell(pTable, EMPTY_CELL);
  return parts;
}

template <class Table>
void AssignParts(Table& pTable, const TableParts& pParts) {
  pTable.HeaderTemplate = pParts.HeaderTemplate;
  pTable.HeaderRoot = pParts.HeaderRoot;
  pTable.ContentScroll = pParts.ContentScroll;
  pTable.ContentRootRect = pParts.ContentRootRect;
  pTable.FlexGrid = pParts.FlexGrid;
  pTable.EmptyCellTemplate = pParts.EmptyCellTemplate;
}

// A cell that shows "Value" as it is.
inline SceneModelContext* BuildValueCell(engine::GameObject* pTable, const std::string& pName) {
  SceneModelContext* cell = NewCell(pTable, pName);
  AddLabel(cell->gameObject(), VALUE, VALUE, false);
  return cell;
}

// A cell that lists the items under pListKey, each showing pNameKey (a text id) and, when
// given, pAmountKey and the sprite named under pIconKey.
inline SceneModelContext* BuildItemListCell(engine::GameObject* pTable, const std::string& pName, const std::string& pListKey,
                                            const std::string& pNameKey, const std::string& pAmountKey,
                                            const std::string& pIconKey = std::string()) {
  SceneModelContext* cell = NewCell(pTable, pName);
  engine::GameObject* items = ChildOf(cell->gameObject(), ITEMS);
  engine::GameObject* item = ChildOf(items, ITEM);
  auto* itemContext = item->AddComponent<SceneModelContext>();
  AddLabel(item, ITEM_NAME, pNameKey, true);
  if (!pAmountKey.empty()) AddLabel(item, ITEM_AMOUNT, pAmountKey, false);
  if (!pIconKey.empty()) {
    engine::GameObject* icon = ChildOf(item, ITEM_ICON);
    auto* view = icon->AddComponent<UIModelSpriteView>();
    view->Key = pIconKey;
    view->ImageComponent = icon->AddComponent<engine::Image>();
    view->ImageComponent->SetRaycastTarget(false);
  }
  auto* list = items->AddComponent<UICollectionModelView>();
  list->Key = pListKey;
  list->ItemTemplate = engine::Ref<UIModelContextBase>(itemContext);
  return cell;
}

// A cell that shows a boost's additive and percent values.
inline SceneModelContext* BuildBoostCell(engine::GameObject* pTable, const std::string& pName) {
  SceneModelContext* cell = NewCell(pTable, pName);
  AddLabel(cell->gameObject(), BOOST_ADDITIVE, "Boost/additive", false);
  AddLabel(cell->gameObject(), BOOST_PERCENT, "Boost/percent", false);
  return cell;
}

}  // namespace vyk::quillon::infotable
