#pragma once
// The probability tree preview of the designers: a scene in which a tree of the game data is
// laid out node by node, drawn from and shown with its chances. Its layout, templates, buttons
// and inputs are scene data; the components below are wired to them.
//
//   DemoNodeGeneric               a clickable labelled item (text, background colour, a click
//                                 callback with its context); its scale becomes (1, 1, 0) one
//                                 frame after its set-up.
//   ProbabilityResultBox          one text line per description, from its line template.
//   ProbabilityDemoDisplayResults the boxes of a draw ("Type: ", "Name: ", "Value: " and, for a
//                                 chance, "Chance: " + percent with four decimals + "%") or of a
//                                 chance table (first a box "Max Returns: " + the maximum).
//   ProbabilityTreeDemoNode       one laid-out node: its name, "Weight: " (weights of 1 and more),
//                                 "Count: " with the duplicates line for a branch counting at
//                                 least once, "Value: " for a leaf, and its condition.
//   ProbabilityTreeDemo           waits for the preview installer, then lays out the tree named in
//                                 its input: columns are depths, every leaf opens its own row,
//                                 depth first; "Invalid Reference" (red) for a name the table
//                                 lacks, "Valid Reference" (green) otherwise; draws and chances
//                                 through an executor without a condition evaluator.
//
// Colours are taken from colorCycle by index modulo its length; an empty cycle gives white.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/services/IGameData.h"
#include "core/Value.h"
#include "data/ProbabilityData.h"
#include "data/ProbabilityTreeDataStorage.h"
#include "logic/probability/ProbabilityTreeExecutor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"

namespace vyk::quillon::demo {

// The colour at pIndex of a cycle (modulo its length); white for an empty cycle.
engine::Vector4 CycleColor(const std::vector<engine::Vector4>& pCycle, int64_t pIndex);

class DemoNodeGeneric final : public engine::Cloneable<DemoNodeGeneric> {
 public:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> background;
  std::function<void(const library::Value&)> OnClickAction;
  library::Value context;

  void Setup(const std::string& pDisplayText, engine::Vector4 pBackgroundColor,
             std::function<void(const library::Value&)> pOnClickAction, library::Value pNodeContext);
  void SetText(const std::string& pDisplayText);
  void OnClick();
};

class ProbabilityResultBox final : public engine::Cloneable<ProbabilityResultBox> {
 public:
  engine::Ref<engine::Text> textTemplate;
  void Display(const std::vector<std::string>& pDescriptions);
};

class ProbabilityDemoDisplayResults final : public engine::Component {
 public:
  engine::Ref<engine::Transform> contentBox;
  engine::Ref<ProbabilityResultBox> resultBox;

  void Display(const std::vector<data::ProbabilityData>& pData);
  void Display(const ProbabilityChanceResult& pData);
  void AppendData(const data::ProbabilityData& pCurrent, const float* pChance = nullptr);

 private:
  void Clear();
  void AddBox(const std::vector<std::string>& pLines);
};

class ProbabilityTreeDemoNode final : public engine::Cloneable<ProbabilityTreeDemoNode> {
 public:
  static constexpr const char* duplicatesString = "Duplicates {bool} ->";
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Text> nodeName;
  engine::Ref<engine::Text> nodeWeight;
  engine::Ref<engine::Text> nodeCount;
  engine::Ref<engine::Text> duplicates;
  engine::Ref<engine::Text> condition;

  void Setup(const data::ProbabilityTreeData& pData, engine::Vector4 pBackgroundColor);
};

class ProbabilityTreeDemo final : public engine::Component {
 public:
  engine::Ref<engine::Transform> treeStartPosition;
  engine::Ref<engine::Transform> scrollViewContentBox;  // a RectTransform
  engine::Ref<engine::Text> inputTitle;
  engine::Ref<ProbabilityTreeDemoNode> nodeTemplate;
  std::vector<engine::Vector4> colorCycle;
  engine::Ref<ProbabilityDemoDisplayResults> results;
  engine::Ref<engine::GameObject> loading;
  engine::Ref<engine::Component> installer;  // an IPreviewInstaller

  void PopulateTree(const std::string& pSourceName);
  void GenerateResults();
  void GenerateChances();
  int32_t GetNewColorCycle() { return currentColorIndex++; }

  bool IsLoaded() const { return probabilityTreeExecutor != nullptr; }
  const std::vector<engine::Ref<engine::GameObject>>& SpawnedNodes() const { return spawnedNodes; }
  float NodeWidth() const { return nodeWidth; }
  float NodeHeight() const { return nodeHeight; }
  std::string_view DebugFilter() const override { return "ProbabilityTreeDemo"; }

 protected:
  void Awake() override;

 private:
  engine::Routine LoadingRoutine();
  void SpawnNode(const data::ProbabilityTreeData& pData, int& pRow, int pColumn, int& pWidestColumn, int32_t pColorIndex);

  float nodeWidth = 0;
  float nodeHeight = 0;
  std::shared_ptr<IGameData> gameData;
  std::vector<engine::Ref<engine::GameObject>> spawnedNodes;
  std::unique_ptr<ProbabilityTreeExecutor> probabilityTreeExecutor;
  std::shared_ptr<const data::ProbabilityBranch> displayedBranch;
  std::string displayedBranchName;
  int32_t currentColorIndex = 0;
};

}  // namespace vyk::quillon::demo
