#include "logic/preview/ProbabilityTreeDemo.h"

#include "app/runtime/GameContainer.h"
#include "core/StringFormat.h"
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
  T* target = pReference.Get();
  if (target == nullptr) return {};
  std::vector<int> path;
  for (engine::Transform* at = target->transform(); at != pOriginal.transform(); at = at->parent()) {
    if (at == nullptr) return pReference;  // outside the original: shared by every copy
    path.push_back(at->GetSiblingIndex());
  }
  engine::Transform* at = pCopy.transform();
  for (auto index = path.rbegin(); index != path.rend(); ++index) {
    if (*index >= at->childCount()) return {};
    at = at->GetChild(*index);
  }
  return engine::Ref<T>(at->gameObject()->GetComponent<T>());
}

std::string FloatText(float pValue) { return library::Value(pValue).ToString(); }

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
  return pCycle[static_cast<size_t>(((pIndex % size) + size) % size)];
}

// --- DemoNodeGeneric ----------------------------------------------------------------------------

void DemoNodeGeneric::Setup(const std::string& pDisplayText, engine::Vector4 pBackgroundColor,
                            std::function<void(const library::Value&)> pOnClickAction, library::Value pNodeContext) {
  SetText(pDisplayText);
  if (auto* image = background.Get()) image->SetColor(pBackgroundColor);
  OnClickAction = std::move(pOnClickAction);
  context = std::move(pNodeContext);
  if (!gameObject()->activeInHierarchy()) return;
  StartCoroutine([](engine::Ref<DemoNodeGeneric> pSelf) -> engine::Routine {
    co_await engine::WaitForNextFrame{};
    if (auto* self = pSelf.Get()) self->transform()->SetLocalScale(engine::Vector3{1, 1, 0});
  }(engine::Ref<DemoNodeGeneric>(this)));
}

void DemoNodeGeneric::SetText(const std::string& pDisplayText) {
  if (auto* label = text.Get()) label->SetText(pDisplayText);
}

void DemoNodeGeneric::OnClick() {
  if (OnClickAction && !context.IsNull()) OnClickAction(context);
}

// --- results ------------------------------------------------------------------------------------

void ProbabilityResultBox::Display(const std::vector<std::string>& pDescriptions) {
  auto* line = textTemplate.Get();
  if (line == nullptr) return;
  for (const auto& description : pDescriptions) {
    auto* copy = engine::Instantiate(line, transform());
    copy->gameObject()->SetActive(true);
    copy->SetText(description);
  }
}

void ProbabilityDemoDisplayResults::Clear() {
  auto* box = contentBox.Get();
  if (box == nullptr) return;
  for (int i = box->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(box->GetChild(i)->gameObject());
}

void ProbabilityDemoDisplayResults::AddBox(const std::vector<std::string>& pLines) {
  auto* box = contentBox.Get();
  auto* original = resultBox.Get();
  if (box == nullptr || original == nullptr) return;
  auto* copy = engine::Instantiate(original, box);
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
  for (const auto& item : pData.chances) AppendData(item, &item.Chance);
}

void ProbabilityDemoDisplayResults::AppendData(const data::ProbabilityData& pCurrent, const float* pChance) {
  std::vector<std::string> lines = {"Type: " + pCurrent.Type.value_or(""), "Name: " + pCurrent.Reference.value_or(""),
                                    "Value: " + FloatText(pCurrent.Value)};
  if (pChance != nullptr) {
    lines.push_back("Chance: " + library::StringFormat::FormatValue(static_cast<double>(*pChance * 100), "N4") + "%");
  }
  AddBox(lines);
}

// --- ProbabilityTreeDemoNode --------------------------------------------------------------------

void ProbabilityTreeDemoNode::Setup(const data::ProbabilityTreeData& pData, engine::Vector4 pBackgroundColor) {
  SetText(nodeName, pData.Reference.value_or(""));
  if (auto* image = background.Get()) image->SetColor(pBackgroundColor);
  SetShown(nodeWeight, pData.Weight >= 1);
  if (pData.Weight >= 1) SetText(nodeWeight, "Weight: " + std::to_string(pData.Weight));
  SetShown(duplicates, true);
  std::string duplicatesText = duplicatesString;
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
    SetShown(nodeCount, false);
    SetText(duplicates, duplicatesText.replace(place, 6, "no"));
  }
  SetText(condition, pData.Condition.value_or(""));
}

// --- ProbabilityTreeDemo ------------------------------------------------------------------------

void ProbabilityTreeDemo::Awake() {
  if (auto* panel = results.Get()) panel->gameObject()->SetActive(false);
  if (auto* original = nodeTemplate.Get()) {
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
    auto* waitingFor = dynamic_cast<IPreviewInstaller*>(installer.Get());
    if (waitingFor == nullptr || waitingFor->IsFinished()) break;
    co_await engine::WaitForNextFrame{};
  }
  if (auto* shown = loading.Get()) shown->SetActive(false);
  gameData = library::GameContainer::Resolve<IGameData>();
  if (gameData) probabilityTreeExecutor = std::make_unique<ProbabilityTreeExecutor>(*gameData, nullptr);
}

void ProbabilityTreeDemo::PopulateTree(const std::string& pSourceName) {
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
  displayedBranch = std::dynamic_pointer_cast<const data::ProbabilityBranch>(root);
  int row = 0;
  int widestColumn = 0;
  SpawnNode(*root, row, 0, widestColumn, 0);
  if (auto* content = dynamic_cast<engine::RectTransform*>(scrollViewContentBox.Get())) {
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
  for (auto field : {&ProbabilityTreeDemoNode::nodeName, &ProbabilityTreeDemoNode::nodeWeight,
                      &ProbabilityTreeDemoNode::nodeCount, &ProbabilityTreeDemoNode::duplicates,
                      &ProbabilityTreeDemoNode::condition}) {
    node->*field = Rebind(original->*field, *original, *node);
  }
  node->background = Rebind(original->background, *original, *node);
  node->gameObject()->SetActive(true);
  spawnedNodes.emplace_back(node->gameObject());
  node->transform()->SetLocalPosition(
      engine::Vector3{static_cast<float>(pColumn) * nodeWidth, -static_cast<float>(pRow) * nodeHeight, 0});
  node->Setup(pData, CycleColor(colorCycle, pColorIndex));
  const auto* branch = dynamic_cast<const data::ProbabilityBranch*>(&pData);
  if (branch == nullptr) return;
  if (pWidestColumn < pColumn + 1) pWidestColumn = pColumn + 1;
  const int32_t childColor = GetNewColorCycle();
  bool first = true;
  for (const auto& child : branch->children) {
    if (!child) continue;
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
  panel->Display(probabilityTreeExecutor->Generate(displayedBranchName));
}

void ProbabilityTreeDemo::GenerateChances() {
  if (!displayedBranch || !probabilityTreeExecutor) return;
  auto* panel = results.Get();
  if (panel == nullptr) return;
  panel->gameObject()->SetActive(true);
  panel->Display(probabilityTreeExecutor->GenerateChances(displayedBranchName));
}

}  // namespace vyk::quillon::demo
