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
//   ProbabilityTreeGroupDisplay   the trees grouped by their tags (tags in ordinal order), a group's
//                                 trees by reference; a tree's click shows the totals of its leaves
//                                 by type and reference and lays the tree out in the viewer. It
//                                 switches itself off while the viewer's game data is not loaded.
//
// Colours are taken from colorCycle by index modulo its length; an empty cycle gives white.
//
// Copies (Instantiate): each component keeps its scene settings, pointed at the copies of the parts
// copied with it; what it made or loaded at run time (laid-out nodes, executor, groups, boxes'
// state) the copy makes afresh.
//
// Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/services/IGameData.h"
#include "core/Value.h"
#include "records/ProbabilityData.h"
#include "records/ProbabilityTreeDataStorage.h"
#include "logic/probability/ProbabilityTreeExecutor.h"
#include "platform/engine/CloneRemap.h"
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

class ProbabilityDemoDisplayResults final : public engine::Cloneable<ProbabilityDemoDisplayResults> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap);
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

class ProbabilityTreeDemo final : public engine::Cloneable<ProbabilityTreeDemo> {
 public:
  ProbabilityTreeDemo() = default;
  ProbabilityTreeDemo(const ProbabilityTreeDemo& pOther);
  ProbabilityTreeDemo& operator=(const ProbabilityTreeDemo&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap);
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

  friend class ProbabilityTreeGroupDisplay;
  float nodeWidth = 0;
  float nodeHeight = 0;
  std::shared_ptr<IGameData> gameData;
  std::vector<engine::Ref<engine::GameObject>> spawnedNodes;
  std::unique_ptr<ProbabilityTreeExecutor> probabilityTreeExecutor;
  std::shared_ptr<const data::ProbabilityBranch> displayedBranch;
  std::string displayedBranchName;
  int32_t currentColorIndex = 0;
};

class ProbabilityTreeGroupDisplay final : public engine::Cloneable<ProbabilityTreeGroupDisplay> {
 public:
  ProbabilityTreeGroupDisplay() = default;
  ProbabilityTreeGroupDisplay(const ProbabilityTreeGroupDisplay& pOther);
  ProbabilityTreeGroupDisplay& operator=(const ProbabilityTreeGroupDisplay&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap);
  struct TreeContent {
    std::string type;
    std::string subType;
    int32_t references = 0;
    float totalValue = 0;
  };

  engine::Ref<ProbabilityTreeDemo> demo;
  engine::Ref<DemoNodeGeneric> nodeTemplate;
  engine::Ref<engine::Transform> groupContainer;
  engine::Ref<engine::Transform> treeContainer;
  engine::Ref<engine::Transform> contentContainer;

  // Tag to its branches, built once from the viewer's game data.
  const std::map<std::string, std::vector<std::shared_ptr<const data::ProbabilityBranch>>>& GetGroups();
  void DisplayTrees(const std::vector<std::shared_ptr<const data::ProbabilityBranch>>& pTrees);
  void HandleTreeClicked(const std::shared_ptr<const data::ProbabilityBranch>& pBranch);
  void DisplayContent(const data::ProbabilityBranch& pRoot);
  static void RemoveAllChildren(engine::Transform* pContainer);

 protected:
  void OnEnable() override;

 private:
  DemoNodeGeneric* AddItem(engine::Transform* pContainer, const std::string& pText, engine::Vector4 pColor,
                           std::function<void(const library::Value&)> pOnClick, library::Value pContext);
  std::vector<engine::Vector4> Colors() const;

  bool groupsBuilt = false;
  std::map<std::string, std::vector<std::shared_ptr<const data::ProbabilityBranch>>> branchByTag;
};

}  // namespace vyk::quillon::demo
