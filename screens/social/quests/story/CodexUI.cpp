/*
 * Turns the codex service's flat entry lists into a tree, maps that tree onto nested item lists
 * and keeps one node selected. Populate rewrites the nodes and registers them by id, while
 * MapItems registers the items made for them, so clicks and paths both go from an id to a node and
 * its item. Both routes end in SelectContext, which updates the marks on the items and the detail
 * pane. Paths run as a routine on the main loop because the items they need may appear some frames
 * later.
 */
#include "screens/social/quests/story/CodexUI.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/runtime/GameContainer.h"
#include "binding/context/SceneModelContext.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "data/core/NewsGameData.h"
#include "log/Debug.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/SceneManager.h"
#include "records/CSVToJSONUtil.h"
#include "records/DisplayPackageData.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "social/quests/story/TutorialRetriggerCompleted.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon::codex {

using namespace alliancescene;
using library::Value;
using library::ValueDictionaryPtr;
using library::ValueListPtr;

namespace {

constexpr const char* DEBUG_FILTER = "Codex";
constexpr const char* CHILDREN_LIST = "Children";
constexpr const char* ITEM_NAME = "CodexItem";
constexpr const char* EXPANDED_MARK = "ExpandedMark";
// Category, entry, sub-entry: the deepest chain a path can name.
constexpr size_t MAX_DEPTH = 3;

// Empty for a null node, a missing id or an id that does not convert to a number, so callers
// choose their own fallback.
std::optional<int32_t> IdOf(const ValueDictionaryPtr& pNode) {
  if (!pNode) return std::nullopt;
  const auto found = pNode->find(CodexManager::ID_KEY);
  if (found == pNode->end()) return std::nullopt;
  return found->second.TryToInt32();
}

// Keeps the id in its stored form for use as a parent link. Unlike IdOf, it needs a non-null node.
Value IdValueOf(const ValueDictionaryPtr& pNode) {
  const auto found = pNode->find(CodexManager::ID_KEY);
  return found == pNode->end() ? Value() : found->second;
}

ValueListPtr EntriesOf(const ValueDictionaryPtr& pNode) {
  if (!pNode) return nullptr;
  const auto found = pNode->find(CodexManager::ENTRIES_KEY);
  return found == pNode->end() ? nullptr : found->second.AsList();
}

// Whether the entry's display package marks it as a sub-entry.
bool IsChild(const ValueDictionaryPtr& pEntry) {
  const auto found = pEntry->find(CodexManager::PACKAGE_KEY);
  if (found == pEntry->end()) return false;
  const data::DisplayPackageTexts* texts = data::DisplayPackageData::TextsOf(found->second);
  if (texts == nullptr) return false;
  const auto mark = texts->find(CodexUI::CHILD_MARK_KEY);
  // A 1 anywhere in the text is enough: "1" and "0.1" both mark a sub-entry, while "0" or a
  // missing text does not.
  return mark != texts->end() && mark->second && mark->second->find('1') != std::string::npos;
}

// A label under pParent showing the name from the display package of its node.
void NameLabel(engine::GameObject* pParent, const char* pName) {
  // Items and the detail pane are both filled with a node's keys, so one key path serves both.
  auto* view = Child(pParent, pName)->AddComponent<UIModelLabelView>();
  view->Key = "package/LocNameReference";
  view->TextComponent = view->gameObject()->AddComponent<engine::Text>();
}

// Builds the item template with the templates of the deeper levels nested inside it. Called with
// 3, it makes a category item whose list holds an entry item, whose list holds a sub-entry item;
// the last one gets no list, which is where MapItems stops descending.
engine::GameObject* BuildItem(engine::GameObject* pParent, int pLevels) {
  engine::GameObject* item = Child(pParent, ITEM_NAME);
  item->SetActive(false);
  item->AddComponent<SceneModelContext>();
  buttonwiring::AddButton(item);
  // The item's name, and the mark on the selected one.
  NameLabel(item, "Name");
  auto* selected = Child(item, "SelectedView")->AddComponent<UIModelActiveView>();
  selected->Key = "selected";
  selected->Target = Child(item, "SelectedMark");
  // The mark of an open item: a category or entry the player opened, or that a path opened.
  auto* expanded = Child(item, "ExpandedView")->AddComponent<UIModelActiveView>();
  expanded->Key = CodexUI::EXPAND_KEY;
  expanded->Target = Child(item, EXPANDED_MARK);
  if (pLevels > 1) {
    engine::GameObject* children = Child(item, CHILDREN_LIST);
    BuildItem(children, pLevels - 1);
    children->AddComponent<UIArray>();
  }
  return item;
}

}  // namespace

// --- scene ------------------------------------------------------------------------------------------

void CodexUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<CodexUI>();
  pRoot->AddComponent<SceneModelContext>();
  // BindParts finds this child and the list below by name, so the names must stay the same in both
  // methods.
  engine::GameObject* display = Child(pRoot, "MainDisplay");
  display->AddComponent<SceneModelContext>();
  // The detail pane: the name of the selected category or entry.
  NameLabel(display, "Title");
  engine::GameObject* list = Child(pRoot, "RootItems");
  BuildItem(list, static_cast<int>(MAX_DEPTH));
  list->AddComponent<UIArray>();
  // The codex's guide button runs the garage's completed guided steps once more.
  engine::GameObject* replay = Child(pRoot, REPLAY_TUTORIAL_BUTTON);
  buttonwiring::AddButton(replay);
  replay->AddComponent<TutorialRetriggerCompleted>()->tutorialName = REPLAY_TUTORIAL_NAME;
}

void CodexUI::RegisterScene() {
  engine::SceneManager::RegisterScene(SCENE_NAME, [](engine::Scene) { BuildTemplate(engine::GameObject::CreateUI(SCENE_NAME)); });
}

void CodexUI::BindParts() {
  engine::Transform* root = transform();
  // The list's context is the one on the window's root object, not on a child.
  ListContext = gameObject()->GetComponent<UIModelContextBase>();
  MainDisplayContext = Part<UIModelContextBase>(root, "MainDisplay");
  RootItems = Part<UIArray>(root, "RootItems");
}

// --- window -------------------------------------------------------------------------------------

void CodexUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  // Both services may be null. Without the codex service Populate shows an empty list, and without
  // the main loop StartPath does nothing.
  mainLoopUtility = container != nullptr ? container->TryResolve<library::IMainLoopUtility>() : nullptr;
  codexManager = container != nullptr ? container->TryResolve<ICodexManager>() : nullptr;
}

// The parts are bound first because Populate writes into them, and the nodes are registered before
// a path is started because the path looks its target up among them.
void CodexUI::Setup(CodexUIData& pData) {
  BindParts();
  engine::Transform* root = transform();
  if (auto* replay = Part<TutorialRetriggerCompleted>(root, REPLAY_TUTORIAL_BUTTON)) {
    // The listener holds a reference it checks on each press, not a bare pointer that could
    // outlive the component.
    const engine::Ref<TutorialRetriggerCompleted> held(replay);
    Wire(root, REPLAY_TUTORIAL_BUTTON, [held] {
      if (TutorialRetriggerCompleted* live = held.Get()) live->RetriggerTutorial();
    });
  }
  Populate();
  if (pData.defaultPath && !pData.defaultPath->empty()) StartPath(*pData.defaultPath);
  AshveldUI::Setup(pData);
}

void CodexUI::TearDown() {
  // The routine belongs to the main loop and not to the window, so it has to be stopped here.
  // Clearing the handle afterwards keeps a later call from stopping it again.
  if (mainLoopUtility && pathRoutine) mainLoopUtility->StopRoutine(pathRoutine);
  pathRoutine = engine::Coroutine();
  AshveldUI::TearDown();
}

void CodexUI::SetCurrentlyViewed(const std::string& pCategory, const std::string& pEntry) { StartPath({pCategory, pEntry}); }

UIModelContextBase* CodexUI::ItemOf(int32_t pId) const {
  const auto found = contextComponentsById.find(pId);
  return found == contextComponentsById.end() ? nullptr : found->second.Get();
}

void CodexUI::Register(const ValueDictionaryPtr& pNode) {
  const auto id = IdOf(pNode);
  // A later node with the same id replaces the earlier one here, whereas OnEntryCreated keeps the
  // first item.
  if (id && *id != 0) contextById.insert_or_assign(*id, pNode);
}

void CodexUI::Populate() {
  contextById.clear();
  selectedContext = engine::Ref<UIModelContextBase>();
  ValueDictionaryPtr root = codexManager ? codexManager->CreateModelContext() : nullptr;
  ValueListPtr categories;
  if (root) {
    const auto found = root->find(CodexManager::CATEGORIES_KEY);
    if (found != root->end()) categories = found->second.AsList();
  }
  // With no service or no categories the window still binds an empty list instead of a null one.
  if (!categories) categories = std::make_shared<library::ValueList>();
  for (const Value& categoryValue : *categories) {
    const ValueDictionaryPtr category = categoryValue.AsDictionary();
    if (!category) continue;
    category->insert_or_assign(DEPTH_KEY, Value(0));
    Register(category);
    const ValueListPtr entries = EntriesOf(category);
    if (!entries) continue;
    const Value categoryId = IdValueOf(category);
    // The parent for the sub-entries that follow. It starts out null for every category, so a
    // sub-entry cannot join an entry of the category before it.
    ValueDictionaryPtr lastTop;
    size_t position = 0;
    // Walks the list while removing from it, so the position advances only past entries that stay.
    // With A, b, c, D, where b and c are sub-entries, A moves the position to 1; b and then c are
    // taken out at 1; D is then at 1 and ends the walk. The category keeps A, D and A holds b, c.
    while (position < entries->size()) {
      const ValueDictionaryPtr entry = (*entries)[position].AsDictionary();
      if (!entry) {
        ++position;
        continue;
      }
      // A sub-entry with no top-level entry before it has no parent: it stays top-level.
      const bool child = lastTop != nullptr && IsChild(entry);
      entry->insert_or_assign(DEPTH_KEY, Value(child ? 2 : 1));
      if (child) {
        entry->insert_or_assign(PARENT_KEY, IdValueOf(lastTop));
        ValueListPtr children = EntriesOf(lastTop);
        if (!children) {
          children = std::make_shared<library::ValueList>();
          lastTop->insert_or_assign(CodexManager::ENTRIES_KEY, Value(children));
        }
        // Appended to the parent before the erase, since after it this position names the next
        // entry.
        children->push_back((*entries)[position]);
        entries->erase(entries->begin() + static_cast<std::ptrdiff_t>(position));
      } else {
        entry->insert_or_assign(PARENT_KEY, categoryId);
        lastTop = entry;
        ++position;
      }
      Register(entry);
    }
    category->insert_or_assign(CodexManager::ENTRIES_KEY, Value(entries));
  }
  if (UIModelContextBase* list = ListContext.Get()) list->SetValue(CodexManager::CATEGORIES_KEY, Value(categories));
  if (UIModelContextBase* display = MainDisplayContext.Get()) display->SetAllKeysDirty();
  if (UIArray* items = RootItems.Get()) MapItems(items->Initialize(), categories);
}

void CodexUI::MapItems(UIArray* pList, const ValueListPtr& pNodes) {
  // A null list of nodes is mapped as an empty one, which is the case for an item whose node has
  // no entries.
  if (pList == nullptr) return;
  const std::vector<Value> nodes = pNodes ? *pNodes : std::vector<Value>{};
  const engine::Ref<CodexUI> self(this);
  pList->MapData<Value, UIModelContextBase>(nodes, [self](UIModelContextBase* pItem, const Value& pNode, int32_t) {
    CodexUI* window = self.Get();
    const ValueDictionaryPtr node = pNode.AsDictionary();
    if (window == nullptr || pItem == nullptr || !node) return;
    // Cleared first, so that an item that showed another node before keeps none of that node's
    // keys.
    pItem->ClearValues();
    pItem->SetValues(node);
    pItem->SetValue(SELECTED_KEY, Value(false));
    pItem->SetValue(EXPAND_KEY, Value(false));
    // Comes after the values are set, because registration reads the id from the item's context;
    // without an id the item would not be registered.
    window->OnEntryCreated(pItem);
    if (auto* button = pItem->GetComponent<engine::Button>()) {
      const engine::Ref<UIModelContextBase> item(pItem);
      // Mapping an item again would otherwise add a second listener, and one click would select
      // twice.
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([self, item] {
        if (CodexUI* open = self.Get(); open != nullptr && item.Get() != nullptr) open->OnEntrySelected(item.Get());
      });
    }
    // Fills the next level by the same method, down to the template level that has no child list.
    if (UIArray* children = Part<UIArray>(pItem->transform(), CHILDREN_LIST)) window->MapItems(children->Initialize(), EntriesOf(node));
  });
}

void CodexUI::OnEntryCreated(UIModelContextBase* pItemContext) {
  if (pItemContext == nullptr) return;
  int32_t id = 0;
  if (!pItemContext->SearchWithKey(CodexManager::ID_KEY, id)) return;
  if (contextComponentsById.find(id) == contextComponentsById.end()) {
    contextComponentsById.insert_or_assign(id, engine::Ref<UIModelContextBase>(pItemContext));
  }
}

void CodexUI::OnEntrySelected(UIModelContextBase* pItemContext) {
  if (pItemContext == nullptr) return;
  int32_t id = 0;
  if (!pItemContext->SearchWithKey(CodexManager::ID_KEY, id)) return;
  // The item only supplies the id; the selection uses the registered node. An item whose id is 0
  // or unknown therefore ignores the click.
  const auto node = contextById.find(id);
  if (node == contextById.end()) return;
  SelectContext(node->second);
  pItemContext->SetAllKeysDirty();
}

bool CodexUI::CategoryHolds(int32_t pCategoryId, int32_t pId) const {
  // Every entry of the category in the game data, whichever level the window gave it.
  const auto codex = gameData() ? gameData()->Codex() : nullptr;
  if (!codex) return false;
  const auto& entries = codex->GetEntriesFromCategory(pCategoryId);
  return std::any_of(entries.begin(), entries.end(), [pId](const data::CodexEntryData& pEntry) { return pEntry.Id == pId; });
}

void CodexUI::SelectContext(const ValueDictionaryPtr& pNode) {
  if (!pNode) return;
  if (UIModelContextBase* previous = selectedContext.Get()) previous->SetValue(SELECTED_KEY, Value(false));
  selectedContext = engine::Ref<UIModelContextBase>();
  const auto selection = IdOf(pNode).value_or(0);
  if (UIModelContextBase* already = ItemOf(selection)) {
    bool selected = false;
    if (already->SearchWithKey(SELECTED_KEY, selected, false) && selected) {
      if (UIModelContextBase* display = MainDisplayContext.Get()) display->SetValues(pNode);
      return;
    }
  }
  if (UIArray* items = RootItems.Get()) {
    for (UIModelContextBase* category : items->GetItems<UIModelContextBase>()) {
      int32_t categoryId = 0;
      if (category == nullptr || !category->SearchWithKey(CodexManager::ID_KEY, categoryId, false)) continue;
      // A category is not among its own entries, so selecting one normally collapses it here as
      // well; the step after the loop opens it again. That step must stay behind the loop.
      if (!CategoryHolds(categoryId, selection)) category->SetValue(EXPAND_KEY, Value(false));
      category->SetValue(SELECTED_KEY, Value(false));
    }
  }
  selectedContext = engine::Ref<UIModelContextBase>(ItemOf(selection));
  if (UIModelContextBase* chosen = selectedContext.Get()) {
    chosen->SetValue(SELECTED_KEY, Value(true));
    // The presence of the key decides, even if its list is empty. For a leaf reached by a path
    // this turns off the mark that ShowPath had set on it.
    chosen->SetValue(EXPAND_KEY, Value(pNode->find(CodexManager::ENTRIES_KEY) != pNode->end()));
  }
  if (UIModelContextBase* display = MainDisplayContext.Get()) display->SetValues(pNode);
}

void CodexUI::StartPath(std::vector<std::string> pPath) {
  if (!mainLoopUtility) return;
  // The running path is stopped before the new one starts, so two routines never compete for the
  // selection.
  if (pathRoutine) mainLoopUtility->StopRoutine(pathRoutine);
  pathRoutine = mainLoopUtility->StartRoutine(ShowPath(std::move(pPath)));
}

// The path is taken by value because the routine outlives the call that started it, and a
// reference could dangle after the first wait.
engine::Routine CodexUI::ShowPath(std::vector<std::string> pPath) {
  const engine::Ref<CodexUI> self(this);
  co_await engine::WaitForNextFrame{};
  // Dropping empty names lets a category be shown alone: "A" with an empty entry becomes just "A".
  // Only the last remaining name is looked up; the names before it are not compared with the
  // parents found.
  std::erase_if(pPath, [](const std::string& pElement) { return pElement.empty(); });
  if (pPath.empty() || self.Get() == nullptr) co_return;
  int32_t target = 0;
  try {
    target = CSVToJSONUtil::GetStringHash(pPath.back());
  } catch (const std::exception& error) {
    Debug::LogWarning(DEBUG_FILTER, std::string("The codex path is not shown: ") + error.what());
    co_return;
  }
  const auto found = contextById.find(target);
  if (found == contextById.end()) co_return;
  // The chain from the target up to its category, bounded by the tree's depth.
  std::vector<ValueDictionaryPtr> chain{found->second};
  // A category has no parent link and ends the climb. From a sub-entry the chain grows to 1, 2 and
  // then 3 nodes; a further link at that point is refused, which also stops a loop of links from
  // running forever.
  while (true) {
    const ValueDictionaryPtr& last = chain.back();
    const auto parent = last->find(PARENT_KEY);
    if (parent == last->end()) break;
    const auto parentId = parent->second.TryToInt32();
    const auto up = parentId ? contextById.find(*parentId) : contextById.end();
    if (up == contextById.end() || chain.size() >= MAX_DEPTH) {
      Debug::LogWarning(DEBUG_FILTER, "The codex path names an entry whose parents are not all known: nothing is selected.");
      co_return;
    }
    chain.push_back(up->second);
  }
  // Parents are opened before the routine waits for the items below them.
  std::reverse(chain.begin(), chain.end());
  for (const ValueDictionaryPtr& node : chain) {
    const int32_t id = IdOf(node).value_or(0);
    while (self.Get() != nullptr && self.Get()->ItemOf(id) == nullptr) co_await engine::WaitForNextFrame{};
    // The window may have gone during a wait, so it is fetched again after each one. If it is
    // still there, the wait ended because the item exists.
    CodexUI* window = self.Get();
    if (window == nullptr) co_return;
    window->ItemOf(id)->SetValue(EXPAND_KEY, Value(true));
  }
  if (CodexUI* window = self.Get()) window->SelectContext(chain.back());
}

}  // namespace vyk::quillon::codex
