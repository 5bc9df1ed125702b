/*
 * Lays out probability trees as rows and columns of copied template nodes, and fills panels with
 * draws, chances and leaf totals. ProbabilityTreeDemo waits for the installer, then resolves the
 * game data and makes its executor; until then a lookup finds no tree and the two Generate methods
 * return at once. ProbabilityTreeGroupDisplay borrows the viewer's game data and colours: a click
 * on a tag lists its trees, and a click on a tree shows its totals and calls PopulateTree. Every
 * item comes from the same steps: instantiate the template, rebind its references to the copy's
 * own parts, activate it, then fill it.
 */
#include "logic/preview/ProbabilityTreeDemo.h"

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "core/StringFormat.h"
#include "core/VykRandom.h"
#include "data/core/ProbabilityTreeGameData.h"
#include "logic/preview/IPreviewInstaller.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::demo {

namespace {

const engine::Vector4 RED{1, 0, 0, 1};
const engine::Vector4 GREEN{0, 1, 0, 1};

// The reference of a copy that matches pReference of its original: the component of the same
// type on the object at the same place below the copy's root (template references are copied as
// they stand, so a copy's own parts are found this way).
template <class T>
engine::Ref<T> Rebind(const engine::Ref<T>& pReference, const engine::Component& pOriginal, const engine::Component& pCopy) {
  // The way from the component up to the original's root is noted as sibling indices and then
  // walked down from the copy's root. A label that is child 2 of the root's child 0 gives the path
  // {2, 0}, replayed as 0, then 2. A component on the root itself gives an empty path.
  T* target = pReference.Get();
  if (target == nullptr) return {};
  std::vector<int> path;
  for (engine::Transform* at = target->transform(); at != pOriginal.transform(); at = at->parent()) {
    if (at == nullptr) return pReference;  // outside the original: shared by every copy
    path.push_back(at->GetSiblingIndex());
  }
  engine::Transform* at = pCopy.transform();
  for (auto index = path.rbegin(); index != path.rend(); ++index) {
    // A copy whose children no longer match the original gives an empty reference instead of a
    // wrong part, so rebind before adding children to the copy.
    if (*index >= at->childCount()) return {};
    at = at->GetChild(*index);
  }
  return engine::Ref<T>(at->gameObject()->GetComponent<T>());
}

// Going through library::Value gives draws, nodes and totals the same number format.
std::string FloatText(float pValue) { return library::Value(pValue).ToString(); }

// A label the scene leaves unset is skipped, here and in SetText, so the callers need no null
// checks.
void SetShown(const engine::Ref<engine::Text>& pText, bool pShown) {
  if (auto* text = pText.Get()) text->gameObject()->SetActive(pShown);
}

void SetText(const engine::Ref<engine::Text>& pText, const std::string& pValue) {
  if (auto* text = pText.Get()) text->SetText(pValue);
}

}  // namespace

engine::Vector4 CycleColor(const std::vector<engine::Vector4>& pCycle, int64_t pIndex) {
  if (pCycle.empty()) return engine::Vector4::one();
  const auto size = static_cast<int64_t>(pCycle.size());
  // The remainder of a negative index is negative in C++, hence the added size: with 3 colours,
  // index -1 gives -1, then 2, and index 4 gives 1.
  return pCycle[static_cast<size_t>(((pIndex % size) + size) % size)];
}

// --- DemoNodeGeneric ----------------------------------------------------------------------------

void DemoNodeGeneric::Setup(const std::string& pDisplayText, engine::Vector4 pBackgroundColor,
                            std::function<void(const library::Value&)> pOnClickAction, library::Value pNodeContext) {
  SetText(pDisplayText);
  if (auto* image = background.Get()) image->SetColor(pBackgroundColor);
  OnClickAction = std::move(pOnClickAction);
  context = std::move(pNodeContext);
  // An inactive item keeps its text, colour and click action but not the scale change, so callers
  // activate it before Setup.
  if (!gameObject()->activeInHierarchy()) return;
  // The reference is a parameter, not a capture: parameters are copied into the coroutine's frame,
  // while captures would die with the temporary lambda before the next frame. It is looked up
  // again after the wait because the item may have been removed by then.
  StartCoroutine([](engine::Ref<DemoNodeGeneric> pSelf) -> engine::Routine {
    co_await engine::WaitForNextFrame{};
    if (auto* self = pSelf.Get()) self->transform()->SetLocalScale(engine::Vector3{1, 1, 0});
  }(engine::Ref<DemoNodeGeneric>(this)));
}

void DemoNodeGeneric::SetText(const std::string& pDisplayText) {
  if (auto* label = text.Get()) label->SetText(pDisplayText);
}

void DemoNodeGeneric::OnClick() {
  // A null context makes an item inert even with an action set. The group and tree callbacks
  // ignore the value they get, but still need a non-null one to run.
  if (OnClickAction && !context.IsNull()) OnClickAction(context);
}

// --- results ------------------------------------------------------------------------------------

void ProbabilityResultBox::Display(const std::vector<std::string>& pDescriptions) {
  // Lines are only added, never cleared, so a second call on the same box would append; AddBox
  // calls this once for each new box.
  auto* line = textTemplate.Get();
  if (line == nullptr) return;
  for (const auto& description : pDescriptions) {
    auto* copy = engine::Instantiate(line, transform());
    copy->gameObject()->SetActive(true);
    copy->SetText(description);
  }
}

// All children of contentBox go, so the resultBox template must not lie below it.
void ProbabilityDemoDisplayResults::Clear() { ProbabilityTreeGroupDisplay::RemoveAllChildren(contentBox.Get()); }

void ProbabilityDemoDisplayResults::AddBox(const std::vector<std::string>& pLines) {
  auto* box = contentBox.Get();
  auto* original = resultBox.Get();
  if (box == nullptr || original == nullptr) return;
  auto* copy = engine::Instantiate(original, box);
  // Must come before Display, which makes its lines from the copy's textTemplate.
  copy->textTemplate = Rebind(original->textTemplate, *original, *copy);
  copy->gameObject()->SetActive(true);
  copy->Display(pLines);
}

void ProbabilityDemoDisplayResults::Display(const std::vector<data::ProbabilityData>& pData) {
  Clear();
  for (const auto& item : pData) AppendData(item);
}

void ProbabilityDemoDisplayResults::Display(const ProbabilityChanceResult& pData) {
  Clear();
  AddBox({"Max Returns: " + std::to_string(pData.maxAmountReturn)});
  // The pointer to the chance is used only during the call.
  for (const auto& item : pData.chances) AppendData(item, &item.Chance);
}

void ProbabilityDemoDisplayResults::AppendData(const data::ProbabilityData& pCurrent, const float* pChance) {
  std::vector<std::string> lines = {"Type: " + pCurrent.Type.value_or(""), "Name: " + pCurrent.Reference.value_or(""),
                                    "Value: " + FloatText(pCurrent.Value)};
  // Presence is told by the pointer, not the value, so a chance of 0 still gets its line. A chance
  // of 0.125 becomes "Chance: 12.5000%".
  if (pChance != nullptr) {
    lines.push_back("Chance: " + library::StringFormat::FormatValue(static_cast<double>(*pChance * 100), "N4") + "%");
  }
  AddBox(lines);
}

// --- ProbabilityTreeDemoNode --------------------------------------------------------------------

void ProbabilityTreeDemoNode::Setup(const data::ProbabilityTreeData& pData, engine::Vector4 pBackgroundColor) {
  SetText(nodeName, pData.Reference.value_or(""));
  if (auto* image = background.Get()) image->SetColor(pBackgroundColor);
  // A weight below 1 hides the label and leaves its old text in place.
  SetShown(nodeWeight, pData.Weight >= 1);
  if (pData.Weight >= 1) SetText(nodeWeight, "Weight: " + std::to_string(pData.Weight));
  SetShown(duplicates, true);
  std::string duplicatesText = duplicatesString;
  // The placeholder starts at index 11 and is 6 characters long, giving "Duplicates yes ->".
  // duplicatesString must keep "{bool}": without it find returns npos and replace throws.
  const auto place = duplicatesText.find("{bool}");
  const auto* branch = dynamic_cast<const data::ProbabilityBranch*>(&pData);
  const auto* leaf = dynamic_cast<const data::ProbabilityLeaf*>(&pData);
  if (branch != nullptr && branch->Count >= 1) {
    SetShown(nodeCount, true);
    SetText(nodeCount, "Count: " + std::to_string(branch->Count));
    SetText(duplicates, duplicatesText.replace(place, 6, branch->Duplicates ? "yes" : "no"));
  } else if (leaf != nullptr) {
    SetShown(nodeCount, true);
    SetText(nodeCount, "Value: " + FloatText(leaf->Value));
    SetShown(duplicates, false);
  } else {
    // Reached by a branch with a Count below 1, which reads "no" whatever its Duplicates flag
    // says.
    SetShown(nodeCount, false);
    SetText(duplicates, duplicatesText.replace(place, 6, "no"));
  }
  SetText(condition, pData.Condition.value_or(""));
}

// --- ProbabilityTreeDemo ------------------------------------------------------------------------

void ProbabilityTreeDemo::Awake() {
  if (auto* panel = results.Get()) panel->gameObject()->SetActive(false);
  if (auto* original = nodeTemplate.Get()) {
    // The node size is measured on a short-lived copy. Without a RectTransform both sizes stay 0
    // and all nodes would land on one spot.
    auto* measured = engine::Instantiate(original);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(measured->transform())) {
      nodeWidth = rect->sizeDelta().x;
      nodeHeight = rect->sizeDelta().y;
    }
    engine::DestroyImmediate(measured->gameObject());
  }
  StartCoroutine(LoadingRoutine());
}

engine::Routine ProbabilityTreeDemo::LoadingRoutine() {
  if (auto* shown = loading.Get()) shown->SetActive(true);
  while (true) {
    // The installer is looked up anew each frame. An unset reference, or a component that is no
    // IPreviewInstaller, ends the wait at once.
    auto* waitingFor = dynamic_cast<IPreviewInstaller*>(installer.Get());
    if (waitingFor == nullptr || waitingFor->IsFinished()) break;
    co_await engine::WaitForNextFrame{};
  }
  if (auto* shown = loading.Get()) shown->SetActive(false);
  // Resolved only after the wait, because the installer binds the services.
  gameData = library::GameContainer::Resolve<IGameData>();
  // The executor is built on a reference to the game data; gameData is declared before it in the
  // class and so is released after it.
  if (gameData) probabilityTreeExecutor = std::make_unique<ProbabilityTreeExecutor>(*gameData, nullptr);
}

void ProbabilityTreeDemo::PopulateTree(const std::string& pSourceName) {
  // The old nodes go before the lookup, so an unknown name leaves an empty view. A call before
  // loading has no table and also reports an invalid reference.
  for (const auto& node : spawnedNodes) engine::DestroyImmediate(node.Get());
  spawnedNodes.clear();
  const auto table = gameData ? gameData->Probability() : nullptr;
  const auto root = table ? table->GetTree(pSourceName) : nullptr;
  auto* title = inputTitle.Get();
  if (!root) {
    if (title) {
      title->SetText("Invalid Reference");
      title->SetColor(RED);
    }
    return;
  }
  if (title) {
    title->SetText("Valid Reference");
    title->SetColor(GREEN);
  }
  displayedBranchName = pSourceName;
  // A root that is a leaf is laid out too, but leaves this null, and the Generate methods then do
  // nothing.
  displayedBranch = std::dynamic_pointer_cast<const data::ProbabilityBranch>(root);
  int row = 0;
  int widestColumn = 0;
  SpawnNode(*root, row, 0, widestColumn, 0);
  if (auto* content = dynamic_cast<engine::RectTransform*>(scrollViewContentBox.Get())) {
    // Row and column are zero-based, hence the + 1. A root with branch A (two leaves) and leaf B
    // ends at row 2 and column 2, so the content is 3 widths by 3 heights.
    content->SetSizeDelta(engine::Vector2{nodeWidth * static_cast<float>(widestColumn + 1),
                                          nodeHeight * static_cast<float>(row + 1)});
  }
}

void ProbabilityTreeDemo::SpawnNode(const data::ProbabilityTreeData& pData, int& pRow, int pColumn, int& pWidestColumn,
                                    int32_t pColorIndex) {
  auto* original = nodeTemplate.Get();
  auto* parent = treeStartPosition.Get();
  if (original == nullptr || parent == nullptr) return;
  auto* node = engine::Instantiate(original, parent);
  // Without this the copy's labels would still be those of the template, and each Setup would
  // overwrite the same texts. A new label on the node must be added to this list.
  for (auto field : {&ProbabilityTreeDemoNode::nodeName, &ProbabilityTreeDemoNode::nodeWeight,
                      &ProbabilityTreeDemoNode::nodeCount, &ProbabilityTreeDemoNode::duplicates,
                      &ProbabilityTreeDemoNode::condition}) {
    node->*field = Rebind(original->*field, *original, *node);
  }
  node->background = Rebind(original->background, *original, *node);
  node->gameObject()->SetActive(true);
  spawnedNodes.emplace_back(node->gameObject());
  // Rows grow downwards, so y is negative.
  node->transform()->SetLocalPosition(
      engine::Vector3{static_cast<float>(pColumn) * nodeWidth, -static_cast<float>(pRow) * nodeHeight, 0});
  node->Setup(pData, CycleColor(colorCycle, pColorIndex));
  const auto* branch = dynamic_cast<const data::ProbabilityBranch*>(&pData);
  if (branch == nullptr) return;
  if (pWidestColumn < pColumn + 1) pWidestColumn = pColumn + 1;
  // All children of one branch share a colour. The counter is not reset between trees, so the next
  // tree goes on from where this one stopped.
  const int32_t childColor = GetNewColorCycle();
  bool first = true;
  for (const auto& child : branch->children) {
    if (!child) continue;
    // The first child stays on its parent's row and each later one opens a new row below
    // everything its siblings took up, since pRow is shared by the whole recursion. In the example
    // of A and B, A and its first leaf sit on row 0, its second leaf on row 1 and B on row 2. Null
    // children take no row.
    if (!first) ++pRow;
    first = false;
    SpawnNode(*child, pRow, pColumn + 1, pWidestColumn, childColor);
  }
}

void ProbabilityTreeDemo::GenerateResults() {
  if (!displayedBranch || !probabilityTreeExecutor) return;
  auto* panel = results.Get();
  if (panel == nullptr) return;
  panel->gameObject()->SetActive(true);
  // The tree is drawn by name through the executor, not from displayedBranch, which only tells
  // that a branch is on view.
  panel->Display(probabilityTreeExecutor->Generate(displayedBranchName));
}

void ProbabilityTreeDemo::GenerateChances() {
  if (!displayedBranch || !probabilityTreeExecutor) return;
  auto* panel = results.Get();
  if (panel == nullptr) return;
  panel->gameObject()->SetActive(true);
  panel->Display(probabilityTreeExecutor->GenerateChances(displayedBranchName));
}

// --- ProbabilityTreeGroupDisplay ----------------------------------------------------------------

std::vector<engine::Vector4> ProbabilityTreeGroupDisplay::Colors() const {
  // Without a viewer the list is empty and CycleColor falls back to white.
  auto* viewer = demo.Get();
  return viewer ? viewer->colorCycle : std::vector<engine::Vector4>{};
}

void ProbabilityTreeGroupDisplay::OnEnable() {
  auto* viewer = demo.Get();
  if (viewer == nullptr || !viewer->gameData || !viewer->gameData->AreMainDataLoaded()) {
    // Nothing here switches the display on again; it has to be enabled once the viewer has loaded,
    // which then fills the groups.
    SetEnabled(false);
    return;
  }
  const auto& groups = GetGroups();
  RemoveAllChildren(groupContainer.Get());
  RemoveAllChildren(treeContainer.Get());
  RemoveAllChildren(contentContainer.Get());
  const auto colors = Colors();
  int64_t index = 0;
  for (const auto& [tag, branches] : groups) {
    // Sorted as a copy, which the click callback then owns, so branchByTag keeps the table's
    // order. Branches without a reference sort first, as empty strings.
    auto sorted = branches;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
      return a->Reference.value_or("") < b->Reference.value_or("");
    });
    AddItem(groupContainer.Get(), tag, CycleColor(colors, index++),
            [self = engine::Ref<ProbabilityTreeGroupDisplay>(this), sorted](const library::Value&) {
              if (auto* display = self.Get()) display->DisplayTrees(sorted);
            },
            library::Value(tag));
  }
}

const std::map<std::string, std::vector<std::shared_ptr<const data::ProbabilityBranch>>>&
ProbabilityTreeGroupDisplay::GetGroups() {
  if (groupsBuilt) return branchByTag;
  auto* viewer = demo.Get();
  const auto table = viewer && viewer->gameData ? viewer->gameData->Probability() : nullptr;
  if (!table) return branchByTag;
  // Set only once a table was found, so a call before loading is tried again later instead of
  // keeping an empty result.
  groupsBuilt = true;
  for (const auto& [name, root] : table->Trees()) {
    auto branch = std::dynamic_pointer_cast<const data::ProbabilityBranch>(root);
    if (!branch || !branch->Tags) continue;
    // A branch with several tags is listed under each of them. Only roots are looked at; tags on
    // nested branches do not count.
    for (const auto& tag : *branch->Tags) branchByTag[tag].push_back(branch);
  }
  return branchByTag;
}

void ProbabilityTreeGroupDisplay::DisplayTrees(const std::vector<std::shared_ptr<const data::ProbabilityBranch>>& pTrees) {
  // The totals below are cleared too, as they belong to a tree of the former group. groupContainer
  // must be left alone: it holds the clicked item, whose callback is still running and owns
  // pTrees.
  RemoveAllChildren(treeContainer.Get());
  RemoveAllChildren(contentContainer.Get());
  const auto colors = Colors();
  const int32_t start = library::VykRandom::Default().Range(0, static_cast<int32_t>(colors.size()));
  int64_t index = 0;
  for (const auto& branch : pTrees) {
    // The random start only shifts the colours, and CycleColor wraps them: with 4 colours and a
    // start of 3, the items take colours 3, 0, 1.
    AddItem(treeContainer.Get(), branch->Reference.value_or(""), CycleColor(colors, start + index++),
            [self = engine::Ref<ProbabilityTreeGroupDisplay>(this), branch](const library::Value&) {
              if (auto* display = self.Get()) display->HandleTreeClicked(branch);
            },
            library::Value(branch->Reference.value_or("")));
  }
}

void ProbabilityTreeGroupDisplay::HandleTreeClicked(const std::shared_ptr<const data::ProbabilityBranch>& pBranch) {
  if (!pBranch) return;
  DisplayContent(*pBranch);
  // The viewer gets the name only and looks the tree up again in the table.
  if (auto* viewer = demo.Get()) viewer->PopulateTree(pBranch->Reference.value_or(""));
}

void ProbabilityTreeGroupDisplay::DisplayContent(const data::ProbabilityBranch& pRoot) {
  RemoveAllChildren(contentContainer.Get());
  // Leaf totals by type, then reference, in the order first seen; the walk is bounded by the
  // codec's nesting bound of the tree it was read from.
  std::vector<TreeContent> contents;
  // A std::function, because the lambda has to call itself by name.
  std::function<void(const data::ProbabilityTreeData&)> build = [&](const data::ProbabilityTreeData& pNode) {
    if (const auto* branch = dynamic_cast<const data::ProbabilityBranch*>(&pNode)) {
      for (const auto& child : branch->children) {
        if (child) build(*child);
      }
    } else if (const auto* leaf = dynamic_cast<const data::ProbabilityLeaf*>(&pNode)) {
      const std::string type = leaf->Type.value_or("");
      const std::string reference = leaf->Reference.value_or("");
      auto found = std::find_if(contents.begin(), contents.end(),
                                [&](const TreeContent& c) { return c.type == type && c.subType == reference; });
      if (found == contents.end()) {
        contents.push_back({type, reference, 0, 0});
        found = std::prev(contents.end());
      }
      // Each leaf counts once with its plain value; weights and branch counts play no part. Two
      // leaves of the same type and reference with values 5 and 3 give 2 items and a total of 8.
      ++found->references;
      found->totalValue += leaf->Value;
    }
  };
  build(pRoot);
  std::stable_sort(contents.begin(), contents.end(), [&](const TreeContent& a, const TreeContent& b) {
    auto firstOf = [&](const std::string& pType) {
      return std::find_if(contents.begin(), contents.end(), [&](const TreeContent& c) { return c.type == pType; }) -
             contents.begin();
    };
    return firstOf(a.type) < firstOf(b.type);
  });
  const auto colors = Colors();
  int64_t index = library::VykRandom::Default().Range(0, static_cast<int32_t>(colors.size()));
  for (const auto& content : contents) {
    // No action and a null context: these items only show text.
    AddItem(contentContainer.Get(),
            "Type: " + content.type + "\nSubType: " + content.subType + "\nTotal Items: " + std::to_string(content.references) +
                "\nTotal Value: " + FloatText(content.totalValue),
            CycleColor(colors, index++), nullptr, library::Value());
  }
}

DemoNodeGeneric* ProbabilityTreeGroupDisplay::AddItem(engine::Transform* pContainer, const std::string& pText,
                                                      engine::Vector4 pColor,
                                                      std::function<void(const library::Value&)> pOnClick,
                                                      library::Value pContext) {
  auto* original = nodeTemplate.Get();
  if (original == nullptr || pContainer == nullptr) return nullptr;
  auto* item = engine::Instantiate(original, pContainer);
  // Both references must point into the copy before Setup, which writes the text and colour
  // through them.
  item->text = Rebind(original->text, *original, *item);
  item->background = Rebind(original->background, *original, *item);
  // Has to precede Setup, which starts its scale coroutine only on an item active in the
  // hierarchy.
  item->gameObject()->SetActive(true);
  item->Setup(pText, pColor, std::move(pOnClick), std::move(pContext));
  return item;
}

void ProbabilityTreeGroupDisplay::RemoveAllChildren(engine::Transform* pContainer) {
  if (pContainer == nullptr) return;
  // Runs from the last child to the first, because immediate destruction moves the later siblings
  // down and a forward loop would skip some.
  for (int i = pContainer->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(pContainer->GetChild(i)->gameObject());
}

// --- copies -----------------------------------------------------------------------------------

void ProbabilityDemoDisplayResults::RemapCopiedParts(const engine::CloneRemap& pMap) {
  engine::RemapToCopy(contentBox, pMap);
  engine::RemapToCopy(resultBox, pMap);
}

// Members not named here start from their defaults. A new scene setting must be added to this
// list, and to RemapCopiedParts if it is a reference.
ProbabilityTreeDemo::ProbabilityTreeDemo(const ProbabilityTreeDemo& pOther)
    : engine::Cloneable<ProbabilityTreeDemo>(pOther),
      treeStartPosition(pOther.treeStartPosition),
      scrollViewContentBox(pOther.scrollViewContentBox),
      inputTitle(pOther.inputTitle),
      nodeTemplate(pOther.nodeTemplate),
      colorCycle(pOther.colorCycle),
      results(pOther.results),
      loading(pOther.loading),
      installer(pOther.installer) {}

void ProbabilityTreeDemo::RemapCopiedParts(const engine::CloneRemap& pMap) {
  // colorCycle is absent because it holds plain values, not references to parts.
  engine::RemapToCopy(treeStartPosition, pMap);
  engine::RemapToCopy(scrollViewContentBox, pMap);
  engine::RemapToCopy(inputTitle, pMap);
  engine::RemapToCopy(nodeTemplate, pMap);
  engine::RemapToCopy(results, pMap);
  engine::RemapToCopy(loading, pMap);
  engine::RemapToCopy(installer, pMap);
}

// groupsBuilt starts false with an empty map, so the copy groups the trees of the viewer it ends
// up with.
ProbabilityTreeGroupDisplay::ProbabilityTreeGroupDisplay(const ProbabilityTreeGroupDisplay& pOther)
    : engine::Cloneable<ProbabilityTreeGroupDisplay>(pOther),
      demo(pOther.demo),
      nodeTemplate(pOther.nodeTemplate),
      groupContainer(pOther.groupContainer),
      treeContainer(pOther.treeContainer),
      contentContainer(pOther.contentContainer) {}

void ProbabilityTreeGroupDisplay::RemapCopiedParts(const engine::CloneRemap& pMap) {
  engine::RemapToCopy(demo, pMap);
  engine::RemapToCopy(nodeTemplate, pMap);
  engine::RemapToCopy(groupContainer, pMap);
  engine::RemapToCopy(treeContainer, pMap);
  engine::RemapToCopy(contentContainer, pMap);
}

}  // namespace vyk::quillon::demo
