/*
 * Turns the JSON filter text into a tree of nodes and keeps the rows of tabs and the list of
 * selected tags in step with it. Setup reads the tree, links children to parents and shows the
 * first tab of each layer; a press is traced from the tab to its list, its layer and its node's
 * parent, and the rows are redrawn from that layer down. Both paths end in DisplayFilterGroup,
 * which refills activeFilters. The Filter methods look at the last tag there, so they change
 * nothing until Setup has selected a tab.
 */
#include "binding/lists/UIFilterTree.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "binding/context/UIModelContextBase.h"
#include "binding/views/StatefulObject.h"
#include "core/BoundedJson.h"
#include "core/Utf16.h"
#include "log/Debug.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

constexpr const char* LOG_FILTER = "UI";

// Builds a node and its subtree recursively, throwing on the first malformed part so that ReadTree
// drops the whole tree. The root is read at depth 0, so with the limit of 32 it may have 32 layers
// of tabs below it; a node at depth 33 throws.
std::shared_ptr<UIFilterTree::FilterData> ReadNode(const nlohmann::json& pNode, int32_t pDepth) {
  if (pDepth > UIFilterTree::MAX_FILTER_DEPTH) {
    throw std::runtime_error(fmt::format("the tree is deeper than {} layers", UIFilterTree::MAX_FILTER_DEPTH));
  }
  if (!pNode.is_object()) throw std::runtime_error("a filter is not an object");
  auto node = std::make_shared<UIFilterTree::FilterData>();
  const auto text = [&](const char* pName, std::string& pOut) {
    auto at = pNode.find(pName);
    // An absent or null member leaves the string empty, so a node may lack an ID or a tag; a
    // member of another type rejects the tree.
    if (at == pNode.end() || at->is_null()) return;
    if (!at->is_string()) throw std::runtime_error(fmt::format("the member '{}' is not a text", pName));
    pOut = at->get<std::string>();
  };
  text("ID", node->ID);
  text("filterTag", node->filterTag);
  if (auto at = pNode.find("subFilters"); at != pNode.end() && !at->is_null()) {
    if (!at->is_array()) throw std::runtime_error("the member 'subFilters' is not an array");
    for (const nlohmann::json& child : *at) node->subFilters.push_back(ReadNode(child, pDepth + 1));
  }
  return node;
}

// Sets each node's parent; the walk is as deep as the tree, which reading bounded.
void LinkParents(const std::shared_ptr<UIFilterTree::FilterData>& pNode) {
  for (size_t i = pNode->subFilters.size(); i-- > 0;) {
    const auto& child = pNode->subFilters[i];
    if (!child) continue;
    // The upward link is weak because the parent already owns the child; a strong one would form a
    // cycle that keeps the tree alive for good.
    child->parent = pNode;
    LinkParents(child);
  }
}

}  // namespace

// Only the editor fields are taken over. The tree, the selected tags, the scratch context and the
// listeners of OnFilterUpdate start empty, so a copy needs its own Setup.
UIFilterTree::UIFilterTree(const UIFilterTree& pOther)
    : Cloneable(),
      FilterSetupJson(pOther.FilterSetupJson),
      FilterGroups(pOther.FilterGroups),
      _filterTagKeyOverride(pOther._filterTagKeyOverride),
      AutomaticFilterArrayOnUpdate(pOther.AutomaticFilterArrayOnUpdate) {
  // A copy made with its rows (a window copied from its template) filters its own rows.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // The fixup runs after this constructor, when the copy may already be gone; the token is
    // tested before any member is touched.
    if (self.expired()) return;
    for (engine::Ref<UIArray>& row : FilterGroups) row = pMap.CopyOfAs(row.Get());
    AutomaticFilterArrayOnUpdate = pMap.CopyOfAs(AutomaticFilterArrayOnUpdate.Get());
  });
}

std::shared_ptr<UIFilterTree::FilterData> UIFilterTree::ReadTree(const std::string& pJson) {
  try {
    const nlohmann::json document = library::BoundedJson::Parse<nlohmann::json>(pJson);
    return ReadNode(document, 0);
  } catch (const std::exception& failure) {
    Debug::LogError(LOG_FILTER, fmt::format("The filter tree could not be read: {}", failure.what()));
    return nullptr;
  }
}

void UIFilterTree::QuickSetup() {
  // The position in FilterGroups is the layer number, so the order in which the lists are found
  // decides which row shows which layer.
  FilterGroups.clear();
  for (UIArray* row : gameObject()->GetComponentsInChildren<UIArray>(true)) FilterGroups.emplace_back(row);
}

void UIFilterTree::Setup() {
  filterRoot = ReadTree(FilterSetupJson);
  for (size_t i = FilterGroups.size(); i-- > 0;) {
    if (UIArray* row = FilterGroups[i].Get()) row->Initialize();
  }
  if (AutomaticFilterArrayOnUpdate.Get() != nullptr) {
    OnFilterUpdate.RemoveAllListeners();
    OnFilterUpdate.AddListener([this] {
      // The target is looked up at each event, so the handler follows a later change of the field
      // and does nothing while it is null.
      if (UIArray* target = AutomaticFilterArrayOnUpdate.Get()) {
        Filter(target);
        target->PostFilterEmptyCheck();
      }
    });
  }
  if (!filterRoot) return;
  LinkParents(filterRoot);
  DisplayFilterGroup(0, &filterRoot->subFilters, {});
}

// Shows pFilters in the row of pLayerIndex and walks down one layer per turn, following the
// selected node. pSelectionIndex gives one position per layer, and layers beyond its end take 0:
// called with layer 1 and {2}, it selects the third tab in row 1 and the first tab in row 2. It
// appends to activeFilters, so the caller must first cut that list to pLayerIndex entries.
void UIFilterTree::DisplayFilterGroup(int32_t pLayerIndex, const std::vector<std::shared_ptr<FilterData>>* pFilters,
                                      std::deque<int32_t> pSelectionIndex) {
  for (int32_t layer = pLayerIndex; layer >= 0 && static_cast<size_t>(layer) < FilterGroups.size(); ++layer) {
    int32_t selected = 0;
    if (!pSelectionIndex.empty()) {
      selected = pSelectionIndex.front();
      pSelectionIndex.pop_front();
    }
    UIArray* row = FilterGroups[static_cast<size_t>(layer)].Get();
    // This also ends the walk at a leaf: its subFilters are empty, so the default position 0 is
    // already out of range and the row is hidden.
    if (pFilters == nullptr || selected < 0 || static_cast<size_t>(selected) >= pFilters->size()) {
      if (row != nullptr) row->gameObject()->SetActive(false);
      return;
    }
    if (row == nullptr) return;
    row->gameObject()->SetActive(true);
    row->MapData<std::shared_ptr<FilterData>, engine::Transform>(
        *pFilters, std::function<void(engine::Transform*, const std::shared_ptr<FilterData>&, int32_t)>(
                       [layer](engine::Transform* pTab, const std::shared_ptr<FilterData>& pFilter, int32_t) {
                         if (pTab == nullptr) return;
                         if (auto* context = pTab->gameObject()->GetComponent<UIModelContextBase>()) {
                           context->SetValue("Context", library::Value::Record(pFilter));
                           context->SetValue("TabName", pFilter ? pFilter->ID : std::string());
                           context->SetValue("LayerIndex", layer);
                         }
                         if (auto* state = pTab->gameObject()->GetComponent<StatefulObject>()) state->SetState("Off");
                         pTab->gameObject()->SetActive(true);
                       }));
    const std::shared_ptr<FilterData>& chosen = (*pFilters)[static_cast<size_t>(selected)];
    // Has to follow MapData, whose callback has just set each tab to "Off".
    if (auto* tab = row->GetItem<StatefulObject>(selected)) tab->SetState("On");
    // A tag is pushed even when it is empty, which keeps the index in activeFilters equal to the
    // layer; FilterSelected relies on that when it cuts the list.
    activeFilters.push_back(chosen ? chosen->filterTag : std::string());
    pFilters = chosen ? &chosen->subFilters : nullptr;
  }
}

void UIFilterTree::FilterSelected(engine::Transform* pTab) {
  if (pTab == nullptr) return;
  UIArray* list = nullptr;
  // Climbs to the nearest list above the tab, since the tab need not be a direct child of the
  // object that carries it.
  for (engine::Transform* at = pTab->parent(); at != nullptr && list == nullptr; at = at->parent()) {
    list = at->gameObject()->GetComponent<UIArray>();
  }
  if (list == nullptr) return;
  int32_t position = 0;
  const std::vector<engine::GameObject*> items = list->GetItems();
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == pTab->gameObject()) position = static_cast<int32_t>(i);
  }
  int32_t layer = 0;
  for (size_t i = 0; i < FilterGroups.size(); ++i) {
    if (FilterGroups[i].Get() == list) layer = static_cast<int32_t>(i);
  }
  auto* context = pTab->gameObject()->GetComponent<UIModelContextBase>();
  std::shared_ptr<FilterData> filter;
  if (context == nullptr || !context->SearchWithKey("Context", filter, true) || !filter) return;
  // The parent's subFilters are the siblings shown in this row. Holding the parent here also keeps
  // that vector alive while DisplayFilterGroup uses a pointer into it.
  const std::shared_ptr<FilterData> parent = filter->parent.lock();
  if (!parent) return;
  // Drops the tags of this layer and those below it. With {"a", "b", "c"} and a tab pressed in
  // layer 1, {"a"} remains, and DisplayFilterGroup then appends the new tag of layer 1 and those
  // of its first descendants.
  if (static_cast<size_t>(layer) < activeFilters.size()) activeFilters.resize(static_cast<size_t>(layer));
  DisplayFilterGroup(layer, &parent->subFilters, std::deque<int32_t>{position});
  // Raised last, so that listeners filter by the new selection.
  OnFilterUpdate.Invoke();
}

void UIFilterTree::SelectOnPress(engine::UIEvent<>& pClick, engine::Transform* pTab) {
  // The listener captures nothing and finds the tree from the pressed tab, so a copied tab reaches
  // the tree it sits under.
  pClick.AddPersistentListener(pTab, [](engine::Transform& pPressed) {
    if (auto* tree = pPressed.gameObject()->GetComponentInParent<UIFilterTree>(true)) tree->FilterSelected(&pPressed);
  });
}

void UIFilterTree::FilterSelected(const std::string& pFilterTag, int32_t pFilterGroupIndex) {
  if (!filterRoot || pFilterGroupIndex < 0 || static_cast<size_t>(pFilterGroupIndex) >= FilterGroups.size()) return;
  const auto& filters = filterRoot->subFilters;
  for (size_t p = 0; p < filters.size(); ++p) {
    if (!filters[p] || filters[p]->filterTag != pFilterTag) continue;
    UIArray* row = FilterGroups[static_cast<size_t>(pFilterGroupIndex)].Get();
    UIArray* first = FilterGroups.front().Get();
    if (row == nullptr || first == nullptr || static_cast<int32_t>(p) >= row->CollectionCount()) return;
    if (auto* tab = first->GetItem<engine::Transform>(static_cast<int32_t>(p))) FilterSelected(tab);
    return;
  }
}

engine::Transform* UIFilterTree::TryGetTabOfFilterTag(const std::string& pFilterTag, int32_t pFilterGroupIndex) const {
  if (pFilterGroupIndex < 0 || static_cast<size_t>(pFilterGroupIndex) >= FilterGroups.size() || !filterRoot) return nullptr;
  UIArray* row = FilterGroups[static_cast<size_t>(pFilterGroupIndex)].Get();
  if (row == nullptr) return nullptr;
  const auto& filters = filterRoot->subFilters;
  for (size_t p = 0; p < filters.size(); ++p) {
    if (filters[p] && filters[p]->filterTag == pFilterTag) return row->GetItem<engine::Transform>(static_cast<int32_t>(p));
  }
  return nullptr;
}

bool UIFilterTree::DoesItemPassFilter(const std::string& pFilter, const library::ValueDictionary& pItem) {
  if (pFilter.empty()) return true;
  UIModelContextBase* context = currentContext.Get();
  if (context == nullptr) {
    // The scratch context is added to the tree's own object on first use and kept for later tests.
    context = gameObject()->AddComponent<UIModelContextBase>();
    currentContext = context;
  }
  context->ClearValues();
  context->SetValues(pItem);
  std::string tags;
  if (!context->SearchWithKey(FilterTagKey(), tags, true)) return true;
  size_t start = 0;
  // Compares the list part by part. For "red,Blue" and the filter "blue", the first part is "red"
  // and start moves to 4; the second part "Blue" matches. Spaces are not trimmed here, so "red,
  // blue" yields " blue" as its second part.
  while (true) {
    const size_t comma = tags.find(',', start);
    const std::string part = tags.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (library::EqualsIgnoreCaseAscii(part, pFilter)) return true;
    if (comma == std::string::npos) return false;
    start = comma + 1;
  }
}

void UIFilterTree::Filter(std::vector<library::ValueDictionaryPtr>& pItems) {
  if (activeFilters.empty()) return;
  const std::string active = activeFilters.back();
  std::erase_if(pItems, [&](const library::ValueDictionaryPtr& pItem) {
    // A null entry is tested as an empty dictionary instead of being dereferenced.
    return !DoesItemPassFilter(active, pItem ? *pItem : library::ValueDictionary());
  });
}

void UIFilterTree::Filter(UIArray* pArray) {
  if (activeFilters.empty() || pArray == nullptr) return;
  const std::string active = activeFilters.back();
  pArray->RunActionOnItems<UIModelContextBase>([&](UIModelContextBase* pContext) {
    // Works on a copy of the values, as the test clears and refills another context with them.
    const library::ValueDictionary values = pContext->Blackboard();
    pContext->gameObject()->SetActive(DoesItemPassFilter(active, values));
  });
}

void UIFilterTree::RunActionOnTabsContexts(const std::function<void(UIModelContextBase*)>& pAction) {
  for (const auto& group : FilterGroups) {
    if (UIArray* row = group.Get()) row->RunActionOnItems<UIModelContextBase>(pAction);
  }
}

}  // namespace vyk::quillon
